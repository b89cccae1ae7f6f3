#pragma once
// CHtmlView: a child window that shows HTML in the browser engine (Qt WebEngine, Chromium).
// It writes HTML text into its page, calls script functions of the page and waits for their
// value, turns links with the scheme "app:" (any letter case) into commands of its parent,
// prints the page (to a printer or a PDF file) and shows a print preview. The engine's own
// context menu never shows; right-button input goes through the message filter first, as
// messages of the inner browser window (class HTMLVIEW_BROWSER_CLASS).
//
// Printing goes through the engine's own PDF: the engine lays the page out in the background,
// with vector text, while the window goes on answering; the preview shows the PDF's pages and a
// printer that writes a PDF file gets it as it is. One print runs at a time; it can be cancelled.
// The sheets are A4 with margins of 10 mm, turned where the page is wider than an upright one;
// the print dialog starts from the sheets laid out, and sheets it changes are laid out anew, as
// are the sheets it chooses to print of them.
// Just before the engine lays a page out for print, the page hears the document event
// "vornprintlayout", laid out at the width it prints at, with the height of a sheet in its own
// pixels in the root element's attribute "data-sheet-height".
//
// CHtmlView::PrepareEngine() must run before the Qt application is made.
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageRanges>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/ui/wnd.h"

class QByteArray;
class QWebEngineUrlRequestJob;
class QWebEngineView;

namespace vorn_web {
class CHtmlPage;
class CShowWatcher;
class CHtmlPageHandler;
}  // namespace vorn_web

// The class name of the window that receives the browser's input.
inline constexpr const wchar_t* HTMLVIEW_BROWSER_CLASS = L"Internet Explorer_Server";

// Commands of ExecWB and how they ask the user.
enum OLECMDID {
    OLECMDID_PRINT = 6,
    OLECMDID_PRINTPREVIEW = 7,
    OLECMDID_COPY = 12,
    OLECMDID_SELECTALL = 17,
    OLECMDID_CLEARSELECTION = 18,
};
enum OLECMDEXECOPT {
    OLECMDEXECOPT_DODEFAULT = 0,
    OLECMDEXECOPT_PROMPTUSER = 1,
    OLECMDEXECOPT_DONTPROMPTUSER = 2,
};

class CHtmlView : public CWnd {
public:
    // One "app:" link name and the command it posts to the parent; a table ends with a null name.
    struct AppCommand {
        LPCTSTR name;
        int command;
    };

    CHtmlView();
    ~CHtmlView() override;

    // Registers the engine's URL schemes, has the engine draw in software into the window that
    // holds the view, keeps the engine from launching the template process of helpers without
    // a sandbox, and switches its sandbox off when the program runs as root (which the engine
    // refuses otherwise). Call once before the QApplication exists.
    static void PrepareEngine();

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, void* pContext = nullptr) override;

    // Loads an address ("about:blank" for the empty page) and returns at once.
    void Navigate(LPCTSTR lpszURL);
    void Navigate2(LPCTSTR lpszURL) { Navigate(lpszURL); }
    // Replaces the page with the HTML text and waits until it is shown (at most timeoutMs).
    // Files named in the text by "file:" addresses may be loaded. S_OK when the page loaded.
    // The texts of its inert script elements (type "text/html") reach the page once the view
    // has painted it, or before a print, select all or copy if one comes first; the document then
    // hears "vornlatertexts" (see later_texts.h).
    HRESULT WriteHtml(const CString& html, int timeoutMs = 30000);
    // True once a page has finished loading (and until the next load starts).
    BOOL HasDocument() const { return m_documentReady ? TRUE : FALSE; }
    // Waits for a load under way; FALSE when none finishes within the time.
    BOOL WaitForDocument(int timeoutMs = 30000);
    // True from a load's start (for a view not started yet: from its start) until it ends.
    BOOL IsLoading() const { return m_loading || !m_pendingUrl.isEmpty() ? TRUE : FALSE; }
    // Called when a load ends, with whether it succeeded.
    std::function<void(bool ok)> m_onLoadEnded;
    // Calls the page's script function with the strings as arguments and waits for its value
    // (its text form, at most timeoutMs). FALSE when there is no page, no such function, the
    // call failed or took too long.
    BOOL CallScript(const CString& function, const std::vector<CString>& args, CString* result = nullptr,
                    int timeoutMs = 15000);
    // The same call without waiting for it; scripts run in the order they are asked for.
    void PostScript(const CString& function, const std::vector<CString>& args);
    // Print, print preview, copy, select all, clear selection. FALSE when the command did not
    // run: a print or preview refused (no page, one under way) or cancelled in the print dialog.
    BOOL ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt);
    // The page as a PDF file (waits at most timeoutMs); FALSE on failure. The file is replaced
    // only by a complete one.
    BOOL PrintToPdf(const CString& path, int timeoutMs = 60000);

    // The steps of a print that the owner hears of (m_onPrint).
    enum class PrintStep { Started, LaidOut, Printed, Failed, Cancelled };
    // Lays the page out as PDF in the background and hands the bytes to use, after the engine
    // is done and outside its call; use tells whether it succeeded. FALSE, and use is never
    // called, when there is no page or a print is under way. The sheets are given, or else
    // chosen for the page (see PrintedSheets); of the sheets laid out, the PDF holds those
    // chosen (none: all).
    BOOL BeginPrintToPdf(std::function<bool(const QByteArray& pdf)> use, const QPageLayout* sheets = nullptr,
                         const QPageRanges& chosen = {});
    // The sheets the last print was laid out on.
    const QPageLayout& PrintedSheets() const { return m_printedSheets; }
    // From BeginPrintToPdf until its use has returned (a preview: until it is closed).
    BOOL IsPrinting() const { return m_printUse != nullptr || m_printUsing ? TRUE : FALSE; }
    // Drops the print under way before its use. The engine cannot stop a layout it has begun:
    // the page that lays it out goes, and its process with it, and the view shows its page again
    // from a fresh one, scrolled where it was.
    void CancelPrint();
    // Waits until no print is under way; FALSE when one still is after timeoutMs.
    BOOL WaitForPrint(int timeoutMs = 60000);
    // The page's title; empty when the page has none (the engine would give its address).
    CString GetDocumentTitle() const;
    // Called with each step of a print.
    std::function<void(PrintStep)> m_onPrint;

    // The table of "app:" links (not owned; null: every such link is dropped).
    const AppCommand* m_commandMap = nullptr;

    // Before a navigation: set *pbCancel to stop it. The default cancels "app:" addresses
    // and hands their name to OnAppCmd.
    virtual void OnBeforeNavigate2(LPCTSTR lpszURL, BOOL* pbCancel);
    virtual void OnDocumentComplete(LPCTSTR lpszURL);
    // An "app:" link with the text after "app:": posts WM_COMMAND to the parent for each entry
    // of m_commandMap whose name equals it without regard to case.
    virtual void OnAppCmd(LPCTSTR lpszName);

    // Starts the engine unless it runs already (it starts once the view is first shown and
    // painted); false when the view has no window.
    bool EnsureBrowser();
    // The note the view's place shows from its first paint until the engine shows its first
    // page, while the engine starts (empty: none). Set before the view is first shown.
    void SetStartingNote(const CString& note) { m_browserWnd.m_note = note; }
    // Called once, after the engine's first page has loaded and been painted: the owner may
    // prepare its own work there. Work done while the engine starts would hold the page back,
    // as the engine's start needs the event loop too.
    std::function<void()> m_onFirstPageShown;
    // For tests: when set, called with each request for a written page or the empty page that
    // starts a page process ahead (see StartSpareHost), and for what such pages load; true: the
    // test answers it, when it will, in place of the view.
    static inline std::function<bool(QWebEngineUrlRequestJob* job)> s_takeRequest;
    // For tests: called as the engine begins to lay the view's page out for a print.
    static inline std::function<void(CHtmlView& view)> s_onLayingOut;
    // The engine's widget (tests and printing); starts the engine.
    QWebEngineView* GetBrowser();
    CWnd* GetBrowserWindow() { return &m_browserWnd; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class vorn_web::CHtmlPage;
    void LoadFinished(bool ok);
    // Has a hidden page load an empty page from a new host, so that the page process of the
    // view's next host has started before a page is written there.
    void StartSpareHost();
    // Loads the text written for the view from its host, under a new address.
    void LoadWrittenPage();
    // Has the view show the spare page, whose process has started, in place of its page, which
    // goes with its process; false (and nothing changes) when there is none.
    bool TakeSparePage();
    // Has the view show the page in place of its own, which goes with its process; with
    // endProcess that process stops as soon as the engine allows (it may be laying out a print
    // that the engine would otherwise finish first).
    void ReplacePage(vorn_web::CHtmlPage* page, bool endProcess = false);
    // Shows the view's page again on a page of its own host (the spare page if it is ready),
    // scrolled to where it was: the page that laid out a cancelled print goes.
    void ShowAgainOnFreshPage();
    // Has the view hear of the ends of its page's loads.
    void WatchLoads();
    // Lets a page go: it no longer reaches the view (its loads and prints are not heard of).
    static void LetGo(vorn_web::CHtmlPage* page);
    // Lets a page go and has it deleted.
    static void DropPage(vorn_web::CHtmlPage* page);
    void NavigationAccepted(const QUrl& url);
    // Gives the written page the texts held back from it, unless it has them; with wait, returns
    // once the page has them (or after kLaterTextsWaitMs).
    void GiveLaterTexts(bool wait = false);
    static constexpr int kLaterTextsWaitMs = 10000;
    // Turns the wheel of a WM_MOUSEWHEEL or WM_MOUSEHWHEEL over the engine's page.
    void ScrollByWheel(UINT message, WPARAM wParam, LPARAM lParam);
    // The engine answers each wheel before it takes the next, and a wheel that reaches a page
    // before it has drawn its first frames can go unanswered: the page would never scroll by the
    // wheel again. After each load the view hands the wheel on only once the page's animation
    // frames run.
    void AwaitFirstFrames();
    void PollFirstFrames(int serial, QElapsedTimer since);
    static constexpr int kFramePollMs = 30;
    static constexpr qint64 kFirstFramesWaitMs = 5000;
    BOOL RunPrint(bool preview, bool prompt);
    // Has the engine lay the page out on the sheets (chosen for the page when none are given)
    // and calls done with the PDF of the sheets chosen (none: all) and the sheets, unless the
    // page has gone meanwhile; with an empty PDF, and nothing laid out, when dropped says so
    // once the page is arranged for its sheets.
    void LayOutPdf(const std::optional<QPageLayout>& sheets, const QPageRanges& chosen,
                   std::function<void(const QByteArray& pdf, const QPageLayout& sheets)> done,
                   std::function<bool()> dropped = {});
    // Lays the page out on the sheets and waits for the PDF of those chosen (empty on failure).
    QByteArray LayOutAgain(const QPageLayout& sheets, const QPageRanges& chosen, int timeoutMs = 300000);
    void StartEnginePrint();
    void EnginePrinted(int serial, const QByteArray& pdf);
    void Notify(PrintStep step);

    // The window that holds the engine's view; it draws the starting note until the view shows.
    class CBrowserWindow : public CWnd {
    public:
        CString m_note;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };
    // Shows the engine's view in place of the starting note.
    void ShowEngineView();

    CBrowserWindow m_browserWnd;
    QPointer<QWebEngineView> m_view;
    QPointer<vorn_web::CHtmlPage> m_page;
    QPointer<vorn_web::CShowWatcher> m_showWatcher;
    QUrl m_pendingUrl;  // asked for before the engine started
    bool m_documentReady = false;
    bool m_loading = false;
    bool m_lastLoadOk = false;
    QUrl m_expectedUrl;  // the address of the load under way
    // The texts held back from the written page (see later_texts.h); empty once given. Those
    // of the page written last, and the bytes of the page and its texts, for a page shown again.
    QStringList m_laterTexts;
    QStringList m_writtenLaterTexts;
    qsizetype m_writtenBytes = 0;
    // Where the page shown again is scrolled to once it has loaded.
    std::optional<QPointF> m_scrollAfterLoad;
    // From a page's write until the page has been given the texts held back from it.
    bool m_laterUnderWay = false;
    // The host that written pages come from (0: none yet) and the bytes of the pages written
    // to it: the page process that shows them holds on to them.
    int m_pageHost = 0;
    qsizetype m_pageHostBytes = 0;
    // The hidden page that has started the next host's process (see StartSpareHost), that
    // host (0: none ahead), and whether one is to start once the current page has drawn.
    QPointer<vorn_web::CHtmlPage> m_sparePage;
    int m_spareHost = 0;
    // The spare page while the empty page it loads first has not ended its load.
    QPointer<vorn_web::CHtmlPage> m_spareLoading;
    bool m_spareWanted = false;
    // The print that waits for the engine, and whether its use runs.
    std::function<bool(const QByteArray&)> m_printUse;
    bool m_printUsing = false;
    // The sheets the print under way was asked for on (none: chosen for the page), and those
    // the last one was laid out on.
    std::optional<QPageLayout> m_askedSheets;
    QPageRanges m_chosenSheets;
    QPageLayout m_printedSheets;
    // From the page's arrangement for a print until the engine's PDF of it (a cancelled print's
    // page goes at once): a print asked for meanwhile starts when that one ends.
    bool m_engineBusy = false;
    bool m_wheelReady = false;
    int m_frameWaitSerial = 0;
    int m_printSerial = 0;
};
