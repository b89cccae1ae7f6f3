// The report page on the offscreen platform: report kinds chosen by command with the board's
// selection, the combo boxes, zoom, print preview, copy, save as HTML, the background picture,
// the timer of other pages' report requests, the report wizard command, a page whose browser
// cannot be created, and the main window on the reports tab.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "frame/page_report_request.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/font.h"
#include "platform/ui/scripted_answerer.h"
#include "report_builders/report_options.h"
#include "report_builders/report_page.h"
#include "report_page_fixture.h"
#include "reports/report_wizard.h"
#include "reports/report_wizard_dlg.h"
#include "reports/report_wizard_host.h"
#include "resource_ids.h"

namespace {

bool Contains(const CString& text, const CString& part) { return text.Find(part) >= 0; }

// The Qt box of a combo control, which a user's pick goes through.
QComboBox* QtBox(CComboBox& combo) { return combo.GetWidget()->findChild<QComboBox*>(); }

// Ticks the board's items whose data is among the ids, as a click on their check boxes does.
void Tick(CWndBoard& board, const std::vector<int>& data) {
    for (int i = 0; i < board.m_list.GetItemCount(); ++i)
        if (std::find(data.begin(), data.end(), static_cast<int>(board.m_list.GetItemData(i))) != data.end())
            board.m_list.SetCheck(i, TRUE);
}

class ReportPageKinds : public ReportPageTest {};

TEST_F(ReportPageKinds, EachKindShowsInTheBrowserWithTheBoardSelection) {
    const int classId = FirstOfType(0, 2)[0], otherClass = FirstOfType(0, 2)[1], staffId = FirstOfType(1, 1)[0];
    Command(ID_REPORT_BOARD);
    CWndBoard& board = Page().GetBoard();
    ASSERT_EQ(board.m_mode, 3);
    ASSERT_GT(board.m_list.GetItemCount(), 0);
    Tick(board, {staffId, classId});
    vorn_test::ProcessEvents();
    // The selection is rebuilt from the ticks, in id order.
    std::vector<int> expected = {classId, staffId};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Page().m_entityIds, expected);

    const CString difficulty = LoadResString(IDS_WEIGHT_DIFFICULTY);
    // Each report is named after itself in its page's title, which names its print preview and
    // the PDF file proposed (the command 0 stands for a kind that only another page asks for).
    const struct {
        UINT command;
        int kind;
        std::vector<CString> shown;
        const wchar_t* name;
    } kCases[] = {
        {ID_REPORT_ENTITY_PAGES, 1, {NameOf(classId), NameOf(staffId)}, L"Pages per person"},
        {ID_REPORT_DAY_PAGES, 2, {Data().FormatDayTitle(0), NameOf(staffId)}, L"Pages per day"},
        {ID_REPORT_GRID_ROWS, 3, {NameOf(classId), NameOf(staffId)}, L"Grid by rows"},
        {ID_REPORT_GRID_COLUMNS, 4, {NameOf(classId), NameOf(staffId)}, L"Grid by columns"},
        {ID_REPORT_STATISTICS, 5, {NameOf(classId)}, L"Statistics"},
        {ID_REPORT_ACTIVITY_MATRIX, 6, {NameOf(classId)}, L"Activity matrix"},
        // Every activity of the school has its time: the weights say so.
        {ID_REPORT_ACTIVITY_WEIGHTS, 7, {LoadResString(IDS_REPORT_ALL_TIME_PLACED)}, L"Activity weights"},
        {ID_REPORT_ENTITY_WEIGHTS, 8, {LoadResString(IDS_REPORT_NO_ENTITY_WEIGHTS)}, L"Entity weights"},
        {ID_REPORT_FREE_SLOTS, 9, {difficulty}, L"Free slots"},
        {ID_REPORT_PROBLEMS, 10, {LoadResString(IDS_REPORT_PROBLEMS)}, L"Problems"},
        {ID_REPORT_DAY_END, 12, {LoadResString(IDS_REPORT_DAY_ENDS)}, L"End of the day"},
        {0, 13, {NameOf(classId), NameOf(staffId)}, L"Contact details"},
    };
    for (const auto& c : kCases) {
        if (c.command != 0) {
            Command(c.command);
        } else {
            Page().m_reportKind = c.kind;
            Page().Render();
        }
        EXPECT_EQ(Page().m_reportKind, c.kind);
        const CString text = ShownText();
        for (const CString& part : c.shown) EXPECT_TRUE(Contains(text, part)) << c.kind << ": " << part.ToUtf8();
        EXPECT_EQ(Page().GetBrowser().GetDocumentTitle(), c.name) << c.kind;
        // The page keeps exactly what the builders made of its choices.
        EXPECT_EQ(Page().m_html, BuildReportPage(Data(), Page().BuildOptions())) << c.kind;
    }
    // The entity pages show the ticked entities only.
    Command(ID_REPORT_ENTITY_PAGES);
    EXPECT_FALSE(Contains(ShownText(), L"- " + NameOf(otherClass)));
    // The report command closes the unpinned board.
    EXPECT_EQ(board.m_mode, 0);
}

TEST_F(ReportPageKinds, BoardListsEntitiesByGroupAndTheTickedDays) {
    Page().m_entityIds = {FirstOfType(4, 1)[0]};
    Page().m_dayIndexes = {1};
    Command(ID_REPORT_BOARD);
    CWndBoard& board = Page().GetBoard();
    std::vector<int> rooms, days, checkedDays;
    board.GetCheckedIds(2, rooms);
    board.GetCheckedIds(4, checkedDays);
    EXPECT_EQ(rooms, std::vector<int>{FirstOfType(4, 1)[0]});
    EXPECT_EQ(checkedDays, std::vector<int>{CWndHTML::kDayItemBase + 1});
    // Ticking a day sets the document's report day flags to the ticked days alone.
    Tick(board, {CWndHTML::kDayItemBase + 3});
    vorn_test::ProcessEvents();
    std::vector<int> ticked = Page().m_dayIndexes;
    std::sort(ticked.begin(), ticked.end());
    EXPECT_EQ(ticked, (std::vector<int>{1, 3}));
    for (int d = 0; d < CScheduleData::kReportSwitches; ++d)
        EXPECT_EQ(Data().m_bReportSwitches[d], d == 1 || d == 3 ? 1 : 0) << d;
}

TEST_F(ReportPageKinds, ChoicesOfTheComboRowRebuildTheReport) {
    Page().m_entityIds = {FirstOfType(0, 1)[0]};
    Command(ID_REPORT_ENTITY_PAGES);
    const auto tableFont = [this] { return Eval(L"document.querySelector('table table').style.font"); };
    EXPECT_TRUE(Contains(tableFont(), L"12px"));

    // The size box lists the usual sizes and the size in force (32 is none of them), shows the
    // one in force and keeps it when its list opens and closes without a choice; each size picked
    // is stored, shown, and the report is rebuilt in it.
    CFontSizeComboBox& size = Page().GetFontSizeCombo();
    for (const int inForce : {12, 32}) {
        settings.m_nFontSize = inForce;
        size.ShowSetting();
        const int rows = inForce == 32 ? 16 : 15;
        CString shown;
        size.GetWindowText(shown);
        EXPECT_EQ(shown.GetString(), std::to_wstring(inForce));
        const CString before = Page().m_html;
        size.ShowDropDown(TRUE);
        EXPECT_EQ(size.GetCount(), rows) << inForce;
        size.ShowDropDown(FALSE);
        size.GetWindowText(shown);
        EXPECT_EQ(shown.GetString(), std::to_wstring(inForce));
        EXPECT_EQ(Page().m_html, before);
        for (int row = 0; row < rows; ++row) {
            CString offered;
            size.GetLBText(row, offered);
            const int pixels = std::stoi(offered.GetString());
            size.ShowDropDown(TRUE);
            QtBox(size)->setCurrentIndex(row);
            size.ShowDropDown(FALSE);
            vorn_test::ProcessEvents();
            EXPECT_EQ(settings.m_nFontSize, pixels);
            size.GetWindowText(shown);
            EXPECT_EQ(shown, offered) << inForce << " " << pixels;
            EXPECT_EQ(size.GetCount(), rows) << inForce << " " << pixels;
            CString px;
            px.Format(L"%dpx", pixels);
            EXPECT_TRUE(Contains(tableFont(), px)) << pixels;
        }
    }

    // The face box selects by the beginning of a name in any case; a choice is stored and shown.
    CFontNameComboBox& face = Page().GetFontNameCombo();
    ASSERT_GT(face.GetCount(), 2);
    face.SelectFace(L"dejavu s");
    CString faceText;
    face.GetLBText(face.GetCurSel(), faceText);
    EXPECT_EQ(faceText.Left(11), L"DejaVu Sans");
    face.SelectFace(L"No such face at all");
    EXPECT_EQ(face.GetCurSel(), 0);
    // "Arial" is not installed here: the box shows the face that the reports get in its place.
    face.SelectFace(L"Arial");
    face.GetLBText(face.GetCurSel(), faceText);
    EXPECT_EQ(faceText.Left(GetSubstituteFaceName(L"Arial").GetLength()), GetSubstituteFaceName(L"Arial"));
    const int serif = face.FindStringExact(-1, L"DejaVu Serif");
    ASSERT_GE(serif, 0);
    QtBox(face)->setCurrentIndex(serif);
    vorn_test::ProcessEvents();
    EXPECT_EQ(settings.m_strFontName, L"DejaVu Serif");
    EXPECT_TRUE(Contains(tableFont(), L"DejaVu Serif"));

    // Detail: without participants the staff names leave the activity cells.
    QtBox(Page().GetDetailCombo())->setCurrentIndex(0);
    vorn_test::ProcessEvents();
    EXPECT_EQ(Page().m_detailChoice, 0);
    EXPECT_EQ(Page().m_html, BuildReportPage(Data(), Page().BuildOptions()));
    // The time axis is the application's and is stored there.
    QtBox(Page().GetTimeAxisCombo())->setCurrentIndex(2);
    vorn_test::ProcessEvents();
    EXPECT_EQ(settings.m_nTimeAxisMode, 2);
}

TEST_F(ReportPageKinds, ZoomStaysWithinItsLimits) {
    // Before a report the page has no zoom script; the call fails quietly.
    Command(ID_REPORT_ZOOM_IN);
    Page().m_entityIds = {FirstOfType(0, 1)[0]};
    Command(ID_REPORT_ENTITY_PAGES);
    EXPECT_EQ(Page().m_zoom, 1.0);
    for (int i = 0; i < 7; ++i) Command(ID_REPORT_ZOOM_IN);
    EXPECT_NEAR(Page().m_zoom, std::pow(1.1, 7), 1e-9);
    EXPECT_NEAR(std::stod(Eval(L"document.body.style.zoom").GetString()), 1.948717, 1e-5);
    Command(ID_REPORT_ZOOM_IN);
    EXPECT_EQ(Page().m_zoom, 2.0);
    Command(ID_REPORT_ZOOM_IN);
    EXPECT_EQ(Page().m_zoom, 2.0);
    Page().m_zoom = 0.33;
    Command(ID_REPORT_ZOOM_OUT);
    EXPECT_EQ(Page().m_zoom, 0.3);
    EXPECT_NEAR(std::stod(Eval(L"document.body.style.zoom").GetString()), 0.3, 1e-9);
    // A rebuilt report starts at 1.0 again.
    Command(ID_REPORT_ENTITY_PAGES);
    EXPECT_EQ(Page().m_zoom, 1.0);
    EXPECT_EQ(Eval(L"document.body.style.zoom"), L"");
}

TEST_F(ReportPageKinds, PrintPreviewPrintsAndCopyPutsHtmlAndText) {
    Page().m_entityIds = {FirstOfType(0, 1)[0]};
    Command(ID_REPORT_ENTITY_PAGES);
    QGuiApplication::clipboard()->clear();
    // Both commands reach the page through the frame while the reports tab is on show.
    frame->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    const auto copied = [] { return QGuiApplication::clipboard()->mimeData(); };
    vorn_test::ProcessEventsUntil([&copied] { return copied() && copied()->hasHtml(); });
    ASSERT_NE(copied(), nullptr);
    const QString name = QString::fromStdWString(NameOf(FirstOfType(0, 1)[0]).GetString());
    EXPECT_TRUE(copied()->hasHtml());
    EXPECT_TRUE(copied()->html().contains(QStringLiteral("<table")));
    EXPECT_TRUE(copied()->text().contains(name));
    // The selection is cleared again (the engine does it in the page's own time).
    vorn_test::ProcessEventsUntil([this] { return Eval(L"String(window.getSelection())") == L""; });
    EXPECT_EQ(Eval(L"String(window.getSelection())"), L"");

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    CScriptedAnswerer dialogs;
    dialogs.AnswerPreviewToPdf(CString(pdf.toStdWString()));
    host.shown.clear();
    host.hidden = 0;
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    // The pages are laid out in the background, with the status bar saying so.
    EXPECT_TRUE(Page().GetBrowser().IsPrinting());
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], LoadResString(IDS_PRINT_PREPARING));
    ASSERT_TRUE(Page().GetBrowser().WaitForPrint(vorn_test::kPatienceMs));
    EXPECT_EQ(host.hidden, 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(5), QByteArray("%PDF-"));
    ASSERT_EQ(dialogs.m_previews.size(), 1u);
    // The preview and the PDF name it offers carry the report's name, not the page's address.
    EXPECT_EQ(dialogs.m_previews[0].documentName, L"Pages per person - " + NameOf(FirstOfType(0, 1)[0]));

    // Escape cancels a print while its pages are laid out: no preview, the bar goes. The report
    // comes again in place of the page that was laid out, with its zoom.
    frame->SendMessage(WM_COMMAND, ID_REPORT_ZOOM_IN, 0);
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([this] { return Eval(L"document.body.style.zoom").Left(3) == L"1.1"; }));
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    ASSERT_TRUE(Page().GetBrowser().IsPrinting());
    MSG escape{Page().GetBrowser().GetBrowserWindow()->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(Page().PreTranslateMessage(&escape));
    EXPECT_FALSE(Page().GetBrowser().IsPrinting());
    EXPECT_EQ(host.hidden, 2);

    // A PDF that cannot be written is reported. The print asked for while the report comes again
    // runs once it has come; only its preview is added.
    dialogs.AnswerPreviewToPdf(L"/nonexistent-folder/report.pdf");
    dialogs.AnswerMessageBox(IDOK);
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return dialogs.m_messageBoxes.size() == 1; }));
    EXPECT_EQ(Eval(L"document.body.style.zoom").Left(3), L"1.1");
    EXPECT_EQ(dialogs.m_previews.size(), 2u) << "the cancelled print was shown";
    ASSERT_EQ(dialogs.m_messageBoxes.size(), 1u);
    EXPECT_EQ(dialogs.m_messageBoxes[0].text, LoadResString(IDS_PRINT_FAILED));
}

// Print, copy and zoom given while the browser still loads the report (or starts) wait for it
// and act on it, rather than on the page before it or on none.
TEST_F(ReportPageKinds, OutputCommandsGivenWhileTheReportLoadsActOnIt) {
    const int id = FirstOfType(0, 1)[0];
    Page().m_entityIds = {id};
    QTemporaryDir dir;
    CScriptedAnswerer dialogs;
    dialogs.AnswerPreviewToPdf(CString(dir.filePath(QStringLiteral("report.pdf")).toStdWString()));
    const struct {
        UINT command;
        std::function<bool()> acted;
    } kCases[] = {
        {ID_EDIT_COPY, [&] { return QGuiApplication::clipboard()->text().contains(QString::fromStdWString(NameOf(id).GetString())); }},
        {ID_REPORT_ZOOM_IN, [&] { return Page().m_zoom > 1.0 && Eval(L"document.body.style.zoom").Left(3) == L"1.1"; }},
        {ID_FILE_PRINT, [&] { return Page().GetBrowser().WaitForPrint(vorn_test::kPatienceMs) && dialogs.m_previews.size() == 1; }},
    };
    for (const auto& c : kCases) {
        QGuiApplication::clipboard()->clear();
        dialogs.m_previews.clear();
        // The user's next command arrives while the report is written into the browser.
        Page().PostMessage(WM_COMMAND, ID_REPORT_ENTITY_PAGES, 0);
        Page().PostMessage(WM_COMMAND, c.command, 0);
        vorn_test::DeliverPostedEvents();
        ASSERT_TRUE(Page().GetBrowser().WaitForDocument(vorn_test::kPatienceMs));
        EXPECT_TRUE(vorn_test::ProcessEventsUntil(c.acted)) << LoadCommandName(c.command).ToUtf8();
    }
}

// When the browser could not show the report (its load failed), print, copy and zoom say so
// instead of acting on nothing.
TEST_F(ReportPageKinds, OutputCommandsSayWhenTheBrowserCouldNotShowTheReport) {
    Page().m_entityIds = {FirstOfType(0, 1)[0]};
    Command(ID_REPORT_ENTITY_PAGES);
    CScriptedAnswerer dialogs;
    for (const UINT command : {ID_EDIT_COPY, ID_REPORT_ZOOM_IN, ID_FILE_PRINT}) {
        // A load that fails: nothing listens there.
        Page().GetBrowser().Navigate(L"http://127.0.0.1:1/");
        ASSERT_TRUE(Page().GetBrowser().WaitForDocument(vorn_test::kPatienceMs));
        ASSERT_FALSE(Page().GetBrowser().HasDocument());
        dialogs.AnswerMessageBox(IDOK);
        const std::size_t before = dialogs.m_messageBoxes.size();
        Command(command);
        ASSERT_EQ(dialogs.m_messageBoxes.size(), before + 1) << LoadCommandName(command).ToUtf8();
        EXPECT_EQ(dialogs.m_messageBoxes.back().text, LoadResString(IDS_REPORT_NOT_ON_SHOW));
        EXPECT_FALSE(Page().GetBrowser().IsPrinting());
    }
}

// Copy takes the whole report, the pages and sections far below the window that the screen has
// not laid out yet among them, and nothing the page hides.
TEST_F(ReportPageKinds, CopyOfALongReportHoldsEveryPageAndSection) {
    const std::vector<int> classes = FirstOfType(0, 100);
    Page().m_entityIds = classes;
    for (int d = 0; d < Data().m_nDays; ++d) Data().m_bReportSwitches[d] = 1;
    QStringList names, days;
    for (int id : classes) names.push_back(QString::fromStdWString(NameOf(id).GetString()));
    for (int d = 0; d < Data().m_nDays; ++d) days.push_back(QString::fromStdWString(Data().FormatDayTitle(d).GetString()));
    const QString title = QString::fromStdWString(LoadResString(IDS_REPORT_PLAN).GetString()) + QStringLiteral(" - ");
    const struct {
        UINT command;
        QStringList pages;  // what each page's title names
        bool lazy;          // laid out as the pages come near the window
    } kinds[] = {{ID_REPORT_ENTITY_PAGES, names, true},
                 {ID_REPORT_DAY_PAGES, days, true},
                 {ID_REPORT_GRID_ROWS, {}, false},
                 {ID_REPORT_GRID_COLUMNS, {}, false}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(LoadCommandName(kind.command).ToUtf8());
        Command(kind.command);
        if (kind.lazy) EXPECT_NE(Page().m_html.Find(L"class=\"screen-lazy"), -1);
        QGuiApplication::clipboard()->clear();
        frame->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
        const auto copied = [] { return QGuiApplication::clipboard()->mimeData(); };
        vorn_test::ProcessEventsUntil([&copied] { return copied() && copied()->hasText() && copied()->hasHtml(); });
        ASSERT_NE(copied(), nullptr);
        const QString text = copied()->text();
        for (const QString& page : kind.pages) EXPECT_TRUE(text.contains(title + page)) << page.toStdString();
        // What is pasted elsewhere holds only rows the page shows: nothing hidden that another
        // program would show as empty rows.
        const QString html = copied()->html();
        EXPECT_TRUE(html.contains(QStringLiteral("<table")));
        for (const char* hidden : {"visibility: collapse", "visibility: hidden", "display: none"})
            EXPECT_FALSE(html.contains(QLatin1String(hidden))) << hidden;
    }
}

TEST_F(ReportPageKinds, SavedHtmlLoadsBackWithTheSameTextInAnyScript) {
    const int id = FirstOfType(0, 1)[0];
    Data().FindEntity(id)->m_strName = L"כיתה <ז> & Ünterstufe";
    Page().m_entityIds = {id};
    Command(ID_REPORT_ENTITY_PAGES);
    const CString shown = ShownText();
    ASSERT_TRUE(Contains(shown, L"כיתה <ז> & Ünterstufe")) << shown.ToUtf8();

    QTemporaryDir dir;
    const CString path(dir.filePath(QStringLiteral("report.html")).toStdWString());
    ASSERT_TRUE(QFile(QString::fromStdWString(path.GetString())).open(QIODevice::WriteOnly));  // an older file
    CScriptedAnswerer dialogs;
    dialogs.AnswerFile(path);
    Command(ID_REPORT_SAVE_HTML);
    ASSERT_EQ(dialogs.m_fileDialogs.size(), 1u);
    EXPECT_FALSE(dialogs.m_fileDialogs[0].open);
    EXPECT_TRUE(dialogs.m_fileDialogs[0].flags & OFN_OVERWRITEPROMPT);
    EXPECT_TRUE(dialogs.m_messageBoxes.empty());
    QFile saved(QString::fromStdWString(path.GetString()));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains("<meta charset=\"utf-8\">"));
    EXPECT_EQ(QString::fromUtf8(bytes).toStdWString(), Page().m_html.GetString());
    // A bare name gets ".html".
    const CString bare(dir.filePath(QStringLiteral("plain")).toStdWString());
    dialogs.AnswerFile(bare);
    Command(ID_REPORT_SAVE_HTML);
    EXPECT_TRUE(QFile::exists(QString::fromStdWString((bare + L".html").GetString())));
    EXPECT_FALSE(QFile::exists(QString::fromStdWString(bare.GetString())));

    Page().GetBrowser().Navigate(CString(L"file://" + path).GetString());
    ASSERT_TRUE(Page().GetBrowser().WaitForDocument(vorn_test::kPatienceMs));
    EXPECT_EQ(ShownText(), shown);

    // A file that cannot be written is reported; the page keeps its text.
    const CString html = Page().m_html;
    dialogs.AnswerFile(path + L".missing/report.html");
    dialogs.AnswerMessageBox(IDOK);
    Command(ID_REPORT_SAVE_HTML);
    ASSERT_EQ(dialogs.m_messageBoxes.size(), 1u);
    EXPECT_EQ(dialogs.m_messageBoxes[0].text, LoadResString(IDS_HTML_WRITE_FAILED));
    EXPECT_EQ(dialogs.m_messageBoxes[0].caption, LoadResString(IDS_ERROR_CAPTION));
    EXPECT_EQ(Page().m_html, html);
}

TEST_F(ReportPageKinds, BackgroundPathIsStoredWithForwardSlashes) {
    CScriptedAnswerer dialogs;
    dialogs.AnswerFile(L"/tmp\\pictures\\back.png");
    Command(ID_REPORT_BACKGROUND);
    EXPECT_EQ(Page().m_background, L"/tmp/pictures/back.png");
    EXPECT_TRUE(Contains(Eval(L"document.body.style.backgroundImage"), L"/tmp/pictures/back.png"));
}

TEST_F(ReportPageKinds, BuildersShowTheirProgressInTheStatusBarUntilTheEnd) {
    Page().m_entityIds = FirstOfType(0, 3);
    host.shown.clear();
    host.hidden = 0;
    Command(ID_REPORT_ENTITY_PAGES);
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.front(), LoadResString(IDS_PROGRESS_ENTITY_PAGES));
    EXPECT_GE(host.hidden, 1);
    EXPECT_FALSE(frame->GetStatusBar().IsProgressShown());
}

class ReportPageRequests : public ReportPageTest {};

// Before any report, the page rehearses one: it loads a report page whose sample text is drawn
// white on white. The page still looks empty, and Copy takes none of that text.
TEST_F(ReportPageRequests, TheRehearsalLeavesThePageEmptyForCopy) {
    Page().GetBrowser().EnsureBrowser();
    const auto rehearsed = [this] {
        return Page().GetBrowser().HasDocument() &&
               Page().GetBrowser().GetBrowser()->url().scheme() == QStringLiteral("vornpage");
    };
    ASSERT_TRUE(vorn_test::ProcessEventsUntil(rehearsed));
    EXPECT_TRUE(Page().m_html.IsEmpty());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    frame->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    vorn_test::ProcessEvents(500);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_FALSE(copied.contains(QStringLiteral("0123456789"))) << copied.toStdString();
    EXPECT_FALSE(copied.contains(QChar(0x2605))) << copied.toStdString();
}

// The rehearsal begins once the browser's first page is drawn, which it would hold back, and
// its page takes the place of its own once before any report, so that the first report is not
// the first page to take the place of a report page in the browser.
TEST_F(ReportPageRequests, TheRehearsalPageTakesThePlaceOfItsOwnBeforeAnyReport) {
    CHtmlCtrl& browser = Page().GetBrowser();
    int reportPages = 0;
    std::string shownFirst;
    browser.m_onLoadEnded = [&, previous = browser.m_onLoadEnded](bool ok) {
        if (previous) previous(ok);
        if (ok && browser.GetBrowser()->url().scheme() == QStringLiteral("vornpage")) ++reportPages;
    };
    browser.m_onFirstPageShown = [&, previous = browser.m_onFirstPageShown] {
        // The page on its way to the browser (the rehearsal's, had it begun already).
        shownFirst = browser.GetBrowser()->page()->requestedUrl().scheme().toStdString();
        if (previous) previous();
    };
    browser.EnsureBrowser();
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return reportPages == 2; }));
    EXPECT_NE(shownFirst, "vornpage");
    EXPECT_TRUE(Page().m_html.IsEmpty());
}

// A report asked for while the rehearsal's page loads stays on show: the rehearsal ends there.
TEST_F(ReportPageRequests, AReportAskedForDuringTheRehearsalStaysOnShow) {
    CHtmlCtrl& browser = Page().GetBrowser();
    browser.m_onFirstPageShown = [&, previous = browser.m_onFirstPageShown] {
        if (previous) previous();
        // Posted after the rehearsal: handled while the rehearsal waits for its page.
        Page().PostMessage(WM_COMMAND, ID_REPORT_ACTIVITY_WEIGHTS, 0);
    };
    browser.EnsureBrowser();
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] {
        return !Page().m_html.IsEmpty() && browser.HasDocument() && browser.GetDocumentTitle() == L"Activity weights";
    }));
    EXPECT_TRUE(Contains(ShownText(), LoadResString(IDS_REPORT_ALL_TIME_PLACED)));
}

TEST_F(ReportPageRequests, ViewTypesChooseKindAndEntities) {
    const std::vector<int> listed = {FirstOfType(0, 3)[2], FirstOfType(0, 3)[0]};
    Data().m_arrReportIds = listed;
    Data().SetCurrentEntity(FirstOfType(1, 1)[0]);
    const struct {
        int viewType;
        int kind;
        std::vector<int> entities;
    } kCases[] = {
        {0, 10, {}}, {1, 6, FirstOfType(0, 1000)}, {2, 1, {FirstOfType(1, 1)[0]}}, {3, 7, {}}, {4, 3, listed},
        {5, 13, listed},
    };
    for (const auto& c : kCases) {
        Page().m_entityIds = {99999};
        Data().m_nViewType = c.viewType;
        Page().Update(kUpdateReport);
        EXPECT_EQ(Page().m_reportKind, c.kind) << c.viewType;
        EXPECT_EQ(Page().m_entityIds, c.entities) << c.viewType;
    }
    // Without a current entity the entity pages get the id 0.
    Data().m_nCurrentEntity = 0;
    Data().m_nViewType = 2;
    Page().Update(kUpdateReport);
    EXPECT_EQ(Page().m_entityIds, std::vector<int>{0});
    // Another view type keeps the kind.
    Data().m_nViewType = 9;
    Page().Update(kUpdateReport);
    EXPECT_EQ(Page().m_reportKind, 1);
    EXPECT_TRUE(Page().m_entityIds.empty());
}

TEST_F(ReportPageRequests, TwoRequestsWithinTheDelayBuildOnceForTheSecond) {
    Data().SetCurrentEntity(FirstOfType(0, 1)[0]);
    // The second request comes at two fifths of the first one's delay (the delay's timer comes at
    // most a twentieth of it early or late) and restarts it: at three quarters of a delay after
    // it, past the end of the first delay and before the end of its own, nothing is built yet.
    // Each moment is a precise timer started before the delay it is measured against, as the
    // timers of a thread fire in the order they come due, however slow the machine.
    constexpr int kDelay = static_cast<int>(CWndHTML::kRenderDelayMs);
    bool builtAtSecond = true, builtAtFirstEnd = true, secondAsked = false, firstEnded = false;
    QTimer second, firstEnd;
    for (QTimer* timer : {&second, &firstEnd}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    QObject::connect(&second, &QTimer::timeout, [&] {
        builtAtSecond = !Page().m_html.IsEmpty();
        firstEnd.start(kDelay * 3 / 4);
        RequestPageReport(Data(), 0);
        secondAsked = true;
    });
    QObject::connect(&firstEnd, &QTimer::timeout, [&] {
        firstEnded = true;
        builtAtFirstEnd = !Page().m_html.IsEmpty();
    });
    second.start(kDelay * 2 / 5);
    RequestPageReport(Data(), 2);
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([&secondAsked] { return secondAsked; }));
    // The request selects the reports tab and builds nothing yet.
    EXPECT_EQ(frame->GetCurrentTabIndex(), 4);
    EXPECT_FALSE(builtAtSecond);
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([&firstEnded] { return firstEnded; }));
    EXPECT_FALSE(builtAtFirstEnd) << "the second request did not restart the delay";
    EXPECT_TRUE(Shows(LoadResString(IDS_REPORT_PROBLEMS)));
    EXPECT_EQ(Page().m_reportKind, 10);
}

TEST_F(ReportPageRequests, RenamedEntityShowsAfterTheTimer) {
    const int id = FirstOfType(0, 1)[0];
    Data().SetCurrentEntity(id);
    RequestPageReport(Data(), 2);
    const CString heading = LoadResString(IDS_REPORT_PLAN) + L" - ";
    const CString name = heading + NameOf(id);
    ASSERT_TRUE(Shows(name));
    // The timetable page's print command: the current entity's pages, after the timer.
    Data().FindEntity(id)->m_strName = L"Renamed class";
    RequestPageReport(Data(), 2);
    // Until the timer comes the report is not built again (what the browser shows is asked for
    // through its event loop, where the timer may come: the built text is looked at).
    vorn_test::DeliverPostedEvents();
    EXPECT_TRUE(Contains(Page().m_html, name));
    EXPECT_TRUE(Shows(heading + L"Renamed class"));
    EXPECT_FALSE(Contains(ShownText(), name));
    // A plain update leaves a report on show as it is.
    Page().Update(kUpdateRecords);
    EXPECT_TRUE(Contains(ShownText(), heading + L"Renamed class"));
}

// An edit keeps the people chosen and rebuilds the report on show; another plan starts afresh.
TEST_F(ReportPageRequests, AnEditKeepsTheChoiceAndRebuildsTheReport) {
    const int current = FirstOfType(0, 2)[0], chosen = FirstOfType(0, 2)[1];
    Data().SetCurrentEntity(current);
    RequestPageReport(Data(), 2);  // brings the reports page forward
    const CString heading = LoadResString(IDS_REPORT_PLAN) + L" - ";
    ASSERT_TRUE(Shows(heading + NameOf(current)));
    Page().m_entityIds = {chosen};
    Command(ID_REPORT_ENTITY_PAGES);
    ASSERT_TRUE(Contains(ShownText(), heading + NameOf(chosen)));

    Data().FindEntity(chosen)->m_strName = L"Renamed class";
    RecheckAndRefresh(Data(), TRUE);
    EXPECT_EQ(Page().m_entityIds, std::vector<int>{chosen});
    EXPECT_TRUE(Shows(heading + L"Renamed class"));
    Command(ID_REPORT_ENTITY_PAGES);
    EXPECT_TRUE(Contains(ShownText(), heading + L"Renamed class"));
    EXPECT_FALSE(Contains(ShownText(), heading + NameOf(current)));

    ASSERT_TRUE(Data().Load(SharedDocument("school-template.xml"), TRUE));
    EXPECT_TRUE(Page().m_entityIds.empty());
}

TEST_F(ReportPageRequests, WizardCommandAsksToSaveAChangedPlan) {
    QTemporaryDir dir;
    const CString path(dir.filePath(QStringLiteral("plan.xml")).toStdWString());
    Data().m_fileStatus.m_szFullName = path;
    ASSERT_TRUE(Data().Save(FALSE));
    ASSERT_EQ(Data().IsModified(), 0);
    int runs = 0;
    CWndHTML::s_reportWizard = [&runs](CWndHTML& page, CString& body) {
        ++runs;
        body += L"<p id='wizard'>Wizard report</p>";
        page.m_reportKind = 1;
    };
    // No changes: no question; the wizard's report is shown.
    Command(ID_REPORT_WIZARD);
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Contains(ShownText(), L"Wizard report"));
    EXPECT_EQ(Page().GetBrowser().GetDocumentTitle(), L"Absences and stand-ins");

    Data().m_arrEntities.front().m_strName = L"Changed";
    ASSERT_NE(Data().IsModified(), 0);
    const struct {
        MessageAnswer answer;
        int runs;
        int saves;
    } kCases[] = {{MessageAnswer::Cancel, 1, 0}, {MessageAnswer::No, 2, 0}, {MessageAnswer::Yes, 3, 1}};
    for (const auto& c : kCases) {
        answers.asked.clear();
        answers.script = {c.answer};
        Command(ID_REPORT_WIZARD);
        ASSERT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(answers.asked[0], LoadResString(IDS_REPORT_SAVE_FIRST));
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(application.saves, c.saves);
    }
}

// The report wizard cancelled (on whichever page: it ends the same way) leaves the page as it
// was: the report on show, its title, its kind and what print gets.
TEST_F(ReportPageRequests, ACancelledWizardLeavesTheReportOnShow) {
    const CString feed(QDir::temp().filePath(QStringLiteral("cancelled-feed.xml")).toStdWString());
    const auto wizard = [&](bool finished) {
        return [&, finished](CWndHTML& page, CString& body) {
            CPageWizardHost host(page, body, feed);
            CReplacementWzd dialog(Data(), page.m_wizardFilter);
            dialog.m_select.m_nChoice = 1;
            ConcludeReportWizard(Data(), host, dialog, finished);
        };
    };
    Page().m_entityIds = FirstOfType(0, 2);
    const struct {
        const char* before;
        std::function<void()> show;
    } kCases[] = {
        {"a report of the page", [&] { Command(ID_REPORT_GRID_ROWS); }},
        {"the wizard's report", [&] {
             CWndHTML::s_reportWizard = wizard(true);
             Command(ID_REPORT_WIZARD);
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.before);
        c.show();
        ASSERT_TRUE(vorn_test::ProcessEventsUntil([this] { return !Page().GetBrowser().IsLoading(); }));
        const CString html = Page().m_html, shown = ShownText(), title = Page().GetBrowser().GetDocumentTitle();
        const int kind = Page().m_reportKind;
        ASSERT_FALSE(shown.IsEmpty());
        CWndHTML::s_reportWizard = wizard(false);
        Command(ID_REPORT_WIZARD);
        EXPECT_EQ(Page().m_html, html);
        EXPECT_EQ(Page().m_reportKind, kind);
        EXPECT_EQ(ShownText(), shown);
        EXPECT_EQ(Page().GetBrowser().GetDocumentTitle(), title);
    }
}

// The statistics are far wider than the window: their title shows where the window opens on
// them, not in the middle of the table, which would leave an empty dark bar in view.
TEST_F(ReportPageRequests, TheStatisticsShowTheirTitleInTheWindow) {
    settings.m_nFontSize = 32;
    Page().m_entityIds = FirstOfType(0, 3);
    Command(ID_REPORT_STATISTICS);
    ASSERT_TRUE(Shows(LoadResString(IDS_REPORT_NAME_STATISTICS)));
    EXPECT_GT(std::stod(Eval(L"document.querySelector('table').getBoundingClientRect().width / window.innerWidth")
                            .GetString()),
              2)
        << "the case needs a table whose middle lies beyond the window";
    const double right = std::stod(
        Eval(L"(function(){var r=document.createRange();r.selectNodeContents(document.querySelector('td big'));"
             L"return r.getBoundingClientRect().right;})()")
            .GetString());
    EXPECT_LT(right, std::stod(Eval(L"window.innerWidth").GetString()));
}

TEST_F(ReportPageRequests, ShowReportBodyWrapsTheBodyInThePage) {
    Page().ShowReportBody(L"<p>Appended</p>");
    EXPECT_TRUE(Contains(ShownText(), L"Appended"));
    EXPECT_TRUE(Contains(Page().m_html, L"function zoom"));
    Command(ID_REPORT_ZOOM_IN);
    EXPECT_NEAR(std::stod(Eval(L"document.body.style.zoom").GetString()), 1.1, 1e-9);
}

TEST_F(ReportPageRequests, MainWindowOnTheReportsTabWithEntityPages) {
    const int id = FirstOfType(0, 1)[0];
    Data().SetCurrentEntity(id);
    RequestPageReport(Data(), 2);
    ASSERT_TRUE(Shows(LoadResString(IDS_REPORT_PLAN) + L" - " + NameOf(id)));
    Command(ID_REPORT_BOARD);
    Tick(Page().GetBoard(), {id});
    vorn_test::ProcessEvents(300);
    ASSERT_TRUE(Shows(NameOf(id)));
    // The browser fills its place beside the combo row and the board.
    CRect place;
    Page().GetBrowser().GetClientRect(&place);
    EXPECT_EQ(Page().GetBrowser().GetBrowser()->size(), QSize(place.Width(), place.Height()));
    EXPECT_GT(place.Width(), 400);
    SaveWindowWithReport(frame, Page().GetBrowser(), "report_page_main_window.png");
}

// A page whose browser cannot be created.
class CBrowserlessPage : public CWndHTML {
protected:
    BOOL CreateBrowser() override { return FALSE; }
};

TEST_F(ReportPageRequests, PageWithoutItsBrowserSaysSoAndStaysEmpty) {
    CScriptedAnswerer dialogs;
    dialogs.AnswerMessageBox(IDOK);
    CBrowserlessPage page;
    ASSERT_TRUE(page.CreatePage(frame, 0));
    ASSERT_EQ(dialogs.m_messageBoxes.size(), 1u);
    EXPECT_EQ(dialogs.m_messageBoxes[0].text, LoadResString(IDS_REPORT_PAGE_BROKEN));
    EXPECT_FALSE(page.IsReady());
    EXPECT_EQ(page.GetMainWnd(), nullptr);
    EXPECT_EQ(page.GetFontNameCombo().GetSafeHwnd(), nullptr);
    EXPECT_EQ(page.GetDetailCombo().GetSafeHwnd(), nullptr);
    for (UINT id : {ID_REPORT_ENTITY_PAGES, ID_REPORT_ZOOM_IN, ID_FILE_PRINT, ID_EDIT_COPY, ID_REPORT_SAVE_HTML,
                    ID_REPORT_BOARD, ID_REPORT_WIZARD})
        page.SendMessage(WM_COMMAND, id, 0);
    page.Update(kUpdateReport);
    page.Update(kUpdateRecords);
    // Past the end of the delay a report would be built after (its timer comes at most a
    // twentieth of it late), with every command posted delivered.
    ASSERT_TRUE(vorn_test::ProcessEventsUntilTimer(static_cast<int>(CWndHTML::kRenderDelayMs) * 11 / 10));
    EXPECT_TRUE(page.m_html.IsEmpty());
    EXPECT_EQ(dialogs.m_fileDialogs.size(), 0u);
    page.DestroyWindow();
}

}  // namespace
