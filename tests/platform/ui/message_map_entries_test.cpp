// Message-map entries for control notifications, WM_NOTIFY that a handler passes on, owner
// drawing handed back to the control's class and control colours reflected to the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QWidget>

#include "platform/ui/client_dc.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_map.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window_api.h"

namespace {

// Child ids shared by the map and the tests. CMapHost neither maps nor special-cases kOtherList,
// so its drawing goes on to the base class.
constexpr UINT kMappedCombo = 60, kMappedList = 61, kMappedEdit = 62, kOtherList = 63;

class CMapHost : public CWnd {
public:
    CMapHost() {
        CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    }
    std::vector<const char*> calls;
    // Chooses what OnFirstClick returns: true gives FALSE, which lets the search go on to the next
    // matching entry, and false gives TRUE, which ends it.
    bool passNotify = true;
    std::vector<int> drawnIds;

    void OnComboChange() { calls.push_back("combo selchange"); }
    void OnEditChange() { calls.push_back("edit change"); }
    BOOL OnFirstClick(UINT, NMHDR*, LRESULT*) {
        calls.push_back("notify ex");
        return passNotify ? FALSE : TRUE;
    }
    void OnSecondClick(NMHDR*, LRESULT*) { calls.push_back("notify"); }
    std::vector<UINT> rangeIds;
    void OnCommandInRange(UINT id) { rangeIds.push_back(id); }
    void OnClickInRange(UINT id, NMHDR*, LRESULT*) { rangeIds.push_back(id); }
    // Draws list kMappedList itself and leaves the others to their classes.
    void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* dis) {
        // Recorded before the branch, so the ids of lists that are handed on appear here too.
        drawnIds.push_back(nIDCtl);
        if (nIDCtl == static_cast<int>(kMappedList)) return;
        // The base handler passes the request to the control itself, where it ends in the
        // control's DrawItem override.
        CWnd::OnDrawItem(nIDCtl, dis);
    }
    DECLARE_MESSAGE_MAP()
};
// Entries are searched from the top, so for NM_CLICK from id 5 the ON_NOTIFY_EX entry must stand
// before the ON_NOTIFY one to get the first say. Both ends of a range belong to it: 200 and 209
// match, 210 does not.
BEGIN_MESSAGE_MAP(CMapHost, CWnd)
    ON_CBN_SELCHANGE(kMappedCombo, &CMapHost::OnComboChange)
    ON_EN_CHANGE(kMappedEdit, &CMapHost::OnEditChange)
    ON_NOTIFY_EX(NM_CLICK, 5, &CMapHost::OnFirstClick)
    ON_NOTIFY(NM_CLICK, 5, &CMapHost::OnSecondClick)
    ON_WM_DRAWITEM()
    ON_COMMAND_RANGE(200, 209, &CMapHost::OnCommandInRange)
    ON_NOTIFY_RANGE(NM_DBLCLK, 300, 309, &CMapHost::OnClickInRange)
END_MESSAGE_MAP()

TEST(MessageMapEntries, ControlNotificationsReachTheirHandlers) {
    CMapHost host;
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 200, 200), &host, kMappedCombo));
    combo.AddString(L"one");
    combo.AddString(L"two");
    // Selecting from code sends no CBN_SELCHANGE, so the one call expected below comes from the
    // Down key, which moves from item 0 to item 1.
    combo.SetCurSel(0);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(10, 50, 200, 75), &host, kMappedEdit));
    combo.SetFocus();
    vorn_test::KeyPress(&combo, Qt::Key_Down);
    edit.SetFocus();
    vorn_test::KeyPress(&edit, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(host.calls, (std::vector<const char*>{"combo selchange", "edit change"}));
}

TEST(MessageMapEntries, NotifyExHandlerThatReturnsFalsePassesTheNotificationOn) {
    CMapHost host;
    // No sending window is named, so there is no control to reflect to and the host's map is
    // matched on id and code alone.
    NMHDR hdr{nullptr, 5, static_cast<UINT>(NM_CLICK)};
    host.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ(host.calls, (std::vector<const char*>{"notify ex", "notify"}));
    host.calls.clear();
    host.passNotify = false;
    host.SendMessage(WM_NOTIFY, 5, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ(host.calls, (std::vector<const char*>{"notify ex"}));
}

TEST(MessageMapEntries, RangeEntriesGiveTheHandlerTheId) {
    CMapHost host;
    // 199 and 210 lie just outside the command range and must leave no trace in rangeIds. The high
    // word 0 makes each a plain command, not a control's notification.
    for (UINT id : {199u, 200u, 205u, 209u, 210u}) host.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    // 300 is the first id of the notify range; 311 is past its end at 309.
    for (UINT id : {300u, 311u}) {
        NMHDR hdr{nullptr, id, static_cast<UINT>(NM_DBLCLK)};
        host.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&hdr));
    }
    EXPECT_EQ(host.rangeIds, (std::vector<UINT>{200, 205, 209, 300}));
}

// A class without a handler for a message, one derived from it with one, and one whose handler
// waits for a message number given while the program runs.
UINT g_laterMessage = 0;
constexpr UINT kPlainMessage = WM_USER + 75;

class CUnhandling : public CWnd {
public:
    CUnhandling() { CreateEx(0, nullptr, L"plain", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr); }
    int handled = 0;
    // Defined here although this class's own map has no entry for it, so it runs only through the
    // maps of the derived classes. The result 7 shows the sender that the handler really answered.
    LRESULT OnPlain(WPARAM, LPARAM) {
        ++handled;
        return 7;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CUnhandling, CWnd)
END_MESSAGE_MAP()

class CHandling : public CUnhandling {
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHandling, CUnhandling)
    ON_MESSAGE(kPlainMessage, &CHandling::OnPlain)
END_MESSAGE_MAP()

class CHandlingLater : public CUnhandling {
    DECLARE_MESSAGE_MAP()
};
// The entry refers to the variable and not to the value it had when the map was built, so a number
// stored in g_laterMessage later still takes effect.
BEGIN_MESSAGE_MAP(CHandlingLater, CUnhandling)
    ON_REGISTERED_MESSAGE(g_laterMessage, &CHandlingLater::OnPlain)
END_MESSAGE_MAP()

// A message that no entry names is passed by quickly the next time; what reaches a handler is
// still what its class's entries name, whatever was sent before and to whom.
TEST(MessageMapEntries, AMessageNoEntryNamesIsStillHandledWhereAnEntryNamesIt) {
    CUnhandling plain;
    CHandling handling;
    CHandlingLater later;
    const UINT registered = RegisterWindowMessage(L"vorn-test-later-message");
    struct Send {
        CUnhandling* to;
        UINT message;
        // Running total for the receiving window after this send, not the number of calls this
        // send made.
        int handledAfter;
    };
    // The order matters. The plain window misses the message twice, which must not hide it from
    // the derived class (totals 1, then 2), and those hits must not make the plain window handle
    // it afterwards. The last two sends miss because g_laterMessage is still 0.
    const Send sends[] = {
        {&plain, kPlainMessage, 0},       {&plain, kPlainMessage, 0},      {&handling, kPlainMessage, 1},
        {&handling, kPlainMessage, 2},    {&plain, kPlainMessage, 0},      {&later, registered, 0},
        {&later, registered, 0},
    };
    for (std::size_t i = 0; i < std::size(sends); ++i) {
        sends[i].to->SendMessage(sends[i].message, 0, 0);
        EXPECT_EQ(sends[i].to->handled, sends[i].handledAfter) << "send " << i;
    }
    // The entry is given its number only now.
    g_laterMessage = registered;
    // The same window has already missed this number twice; a miss remembered from then must not
    // keep the entry from being found now.
    EXPECT_EQ(later.SendMessage(registered, 0, 0), 7);
    EXPECT_EQ(later.handled, 1);
}

// An owner-drawn list that paints its items itself when its parent hands them back.
class CSelfDrawnList : public CListBox {
public:
    int drawn = 0;
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        // Counts the requests that reach the control's class, which tells the two lists apart in
        // the test below.
        ++drawn;
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(0, 128, 0));
    }
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 18; }
};

TEST(MessageMapEntries, ParentDrawItemHandsOtherControlsBackToTheirClass) {
    CMapHost host;
    CSelfDrawnList own, other;
    const DWORD style = WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    ASSERT_TRUE(own.Create(style, CRect(10, 10, 150, 120), &host, kMappedList));
    ASSERT_TRUE(other.Create(style, CRect(160, 10, 300, 120), &host, kOtherList));
    own.AddString(L"a");
    other.AddString(L"b");
    vorn_test::ProcessEvents();
    // Grabbing renders the widget at once, so the owner-draw requests have been sent before the
    // counts are checked.
    own.GetWidget()->grab();
    other.GetWidget()->grab();
    EXPECT_EQ(own.drawn, 0);  // the parent drew it
    EXPECT_GT(other.drawn, 0);
    // The other list's request also went through the parent first, so its id is recorded there
    // before the list draws.
    EXPECT_NE(std::find(host.drawnIds.begin(), host.drawnIds.end(), static_cast<int>(kOtherList)), host.drawnIds.end());
}

// An edit that chooses its own background.
class CTintedEdit : public CEdit {
public:
    // A member, because the handle that CtlColor returns is used after the call and must stay
    // valid as long as the control may be painted.
    CBrush brush;
    CTintedEdit() { brush.CreateSolidBrush(RGB(255, 255, 200)); }
    // A brush that is not null counts as the answer, so the parent's own colour handling is not
    // asked.
    HBRUSH CtlColor(CDC* pDC, UINT) {
        pDC->SetBkColor(RGB(255, 255, 200));
        return static_cast<HBRUSH>(brush.GetSafeHandle());
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTintedEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST(MessageMapEntries, ControlColourIsReflectedToTheControl) {
    CMapHost host;
    CTintedEdit tinted;
    CEdit plain;
    ASSERT_TRUE(tinted.Create(WS_VISIBLE, CRect(10, 10, 150, 30), &host, kMappedEdit));
    ASSERT_TRUE(plain.Create(WS_VISIBLE, CRect(10, 40, 150, 60), &host, kMappedEdit + 10));
    CClientDC dc(&host);
    // Sent the way an edit asks its parent for colours: the DC in wParam and the control's window
    // in lParam. That window decides which control gets the reflected call.
    const LRESULT tintedBrush = host.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(tinted.m_hWnd));
    EXPECT_EQ(tintedBrush, reinterpret_cast<LRESULT>(tinted.brush.GetSafeHandle()));
    // The control set the colour on the DC that was passed in, so it is visible through the
    // caller's object.
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 200));
    const LRESULT plainBrush = host.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(plain.m_hWnd));
    // A plain edit has no reflect entry, so the default answer, the window colour brush, comes
    // back.
    EXPECT_EQ(plainBrush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)));
}

}  // namespace
