/*
 * Drives toolbars in a frame, in a dialog and on their own, and checks their layout, button
 * states, commands, tips and drawing. The fixture builds a new frame with a loaded bar for each of
 * its tests. A click goes from the bar to the message map of the window it serves, whose handlers
 * append an id to one global list that the tests compare. Update handlers set the enabled and
 * checked states when the idle hooks run, so a test that relies on them calls RunIdleHooks first.
 * The tests of the bare control use a plain popup as parent instead.
 */
#include "platform/ui/tool_bar.h"

#include "platform/ui/common_control_defs.h"
#include "platform/ui/dc.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <string>
#include <vector>

#include "platform/core/resource_types.h"
#include "platform/ui/dialog.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/idle_hooks.h"
#include "platform/ui/message_map.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window_api.h"

#include "frame_pack_fixture.h"
#include "frame_picture.h"

namespace {

// Commands in the order they arrived. Tests compare the whole list, so a stray or repeated command
// fails as well as a missing one. It outlives the single test, hence the clear in SetUp.
std::vector<UINT> g_commands;

// A frame that handles New, enables Open only through its update handler (here: disabled),
// checks Save, and has no handler at all for the other buttons.
class CToolFrame : public CFrameWnd {
public:
    CToolBar bar;
    void OnNew() { g_commands.push_back(ID_TEST_NEW); }
    void OnOpen() { g_commands.push_back(ID_TEST_OPEN); }
    void OnUpdateOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnSave() { g_commands.push_back(ID_TEST_SAVE); }
    void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void OnAbout() { g_commands.push_back(ID_TEST_ABOUT); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CToolFrame, CFrameWnd)
    ON_COMMAND(ID_TEST_NEW, &CToolFrame::OnNew)
    ON_COMMAND(ID_TEST_OPEN, &CToolFrame::OnOpen)
    ON_UPDATE_COMMAND_UI(ID_TEST_OPEN, &CToolFrame::OnUpdateOpen)
    ON_COMMAND(ID_TEST_SAVE, &CToolFrame::OnSave)
    ON_UPDATE_COMMAND_UI(ID_TEST_SAVE, &CToolFrame::OnUpdateSave)
    ON_COMMAND(ID_TEST_ABOUT, &CToolFrame::OnAbout)
END_MESSAGE_MAP()

class ToolBarTest : public FramePackTest {
protected:
    void SetUp() override {
        FramePackTest::SetUp();
        g_commands.clear();
        // On the heap because a CFrameWnd deletes itself once its window is gone; TearDown
        // destroys the window and must not delete the object.
        frame = new CToolFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Tools", WS_OVERLAPPEDWINDOW, CRect(40, 40, 560, 240)));
        ASSERT_TRUE(Bar().CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS));
        ASSERT_TRUE(Bar().LoadToolBar(IDR_TESTFRAME));
        frame->ShowWindow(SW_SHOW);
        // The bar gets its place in the frame here, and pending events run before a test asks for
        // rectangles or clicks.
        frame->RecalcLayout();
        vorn_test::ProcessEvents();
    }
    void TearDown() override {
        // The frame goes before the base fixture is taken down, the reverse of the order in SetUp.
        frame->DestroyWindow();
        FramePackTest::TearDown();
    }
    CToolBar& Bar() { return frame->bar; }
    // The point is in the bar's own coordinates, as the mouse helpers take it. The id must be on
    // the bar, since the index goes into GetItemRect unchecked.
    CPoint Centre(UINT id) {
        CRect rc;
        Bar().GetItemRect(Bar().CommandToIndex(id), &rc);
        return rc.CenterPoint();
    }

    CToolFrame* frame = nullptr;
};

TEST_F(ToolBarTest, LoadsButtonsSeparatorsAndImagesFromThePack) {
    ASSERT_EQ(Bar().GetCount(), 12);
    // A 0 stands for a separator. Separators count as items, so Undo is item 4.
    const UINT expected[] = {ID_TEST_NEW, ID_TEST_OPEN, ID_TEST_SAVE, 0, ID_TEST_UNDO, 0,
                             ID_TEST_COPY, ID_TEST_PASTE, 0, ID_TEST_PRINT, 0, ID_TEST_ABOUT};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Bar().GetItemID(i), expected[i]) << i;
    // Images are numbered over the commands only.
    CToolBarCtrl& ctrl = Bar().GetToolBarCtrl();
    // Undo is item 4 with one separator before it, so its image is 3; About is item 11 with four
    // before it, which gives 7. The 12 items less 4 separators leave the 8 images expected below.
    EXPECT_EQ(ctrl.SendMessage(TB_GETBITMAP, ID_TEST_UNDO), 3);
    EXPECT_EQ(ctrl.SendMessage(TB_GETBITMAP, ID_TEST_ABOUT), 7);
    // An id that is not on the bar has no image number and gives -1.
    EXPECT_EQ(ctrl.SendMessage(TB_GETBITMAP, 4242), -1);
    EXPECT_EQ(ctrl.GetImageList()->GetImageCount(), 8);
    // The width is in the low word and the height in the high word.
    EXPECT_EQ(ctrl.GetButtonSize(), static_cast<DWORD>(MAKELONG(39, 39)));
    CRect first, sep;
    Bar().GetItemRect(0, &first);
    Bar().GetItemRect(3, &sep);
    EXPECT_EQ(first.Size(), CSize(39, 39));
    EXPECT_EQ(sep.Width(), 8);
    // The bar docks at the top of the frame, as high as its buttons.
    CRect bar;
    Bar().GetWindowRect(&bar);
    // In the frame's client coordinates a top of 0 means that nothing lies between the client edge
    // and the bar.
    frame->ScreenToClient(&bar);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.Height(), 39);
}

TEST_F(ToolBarTest, IdleUpdateDisablesCommandsWithoutHandlerAndRunsUpdateHandlers) {
    // Before this call the buttons do not yet reflect the handlers; it asks the command route
    // about each one and sets its state.
    RunIdleHooks();
    struct Case { UINT id; bool enabled; bool checked; };
    const Case cases[] = {
        {ID_TEST_NEW, true, false},    // handler
        {ID_TEST_OPEN, false, false},  // its update handler disables it
        {ID_TEST_SAVE, true, true},    // handler, update handler checks it
        {ID_TEST_UNDO, false, false},  // no handler on the route
        {ID_TEST_PASTE, false, false},
        {ID_TEST_ABOUT, true, false},
    };
    CToolBarCtrl& ctrl = Bar().GetToolBarCtrl();
    for (const Case& c : cases) {
        EXPECT_EQ(ctrl.IsButtonEnabled(static_cast<int>(c.id)) != FALSE, c.enabled) << c.id;
        EXPECT_EQ(ctrl.IsButtonChecked(static_cast<int>(c.id)) != FALSE, c.checked) << c.id;
    }
    // A click on a disabled button sends nothing; on an enabled one its command.
    vorn_test::Click(&Bar(), Centre(ID_TEST_UNDO));
    // Undo was clicked first, so a command from it would stand ahead of New in the list and fail
    // the comparison.
    vorn_test::Click(&Bar(), Centre(ID_TEST_NEW));
    vorn_test::ProcessEvents();
    EXPECT_EQ(g_commands, std::vector<UINT>{ID_TEST_NEW});
    SaveWindowPicture(frame, "toolbar_after_idle.png");
}

TEST_F(ToolBarTest, AClickSendsTheCommandOnlyWhenReleasedOverTheButton) {
    vorn_test::MousePress(&Bar(), Centre(ID_TEST_ABOUT));
    EXPECT_TRUE(Bar().GetToolBarCtrl().IsButtonPressed(ID_TEST_ABOUT));
    // The move carries the left button as held, which makes it a drag: About loses its pressed
    // look when the mouse leaves it. The release over New then sends neither command, because the
    // press did not start there.
    vorn_test::MouseMove(&Bar(), Centre(ID_TEST_NEW), Qt::LeftButton);
    EXPECT_FALSE(Bar().GetToolBarCtrl().IsButtonPressed(ID_TEST_ABOUT));
    vorn_test::MouseRelease(&Bar(), Centre(ID_TEST_NEW));
    EXPECT_TRUE(g_commands.empty());
    vorn_test::Click(&Bar(), Centre(ID_TEST_ABOUT));
    EXPECT_EQ(g_commands, std::vector<UINT>{ID_TEST_ABOUT});
}

TEST_F(ToolBarTest, CheckButtonsToggleAndCheckGroupsKeepOneChecked) {
    // Neighbouring buttons of this style form one group. New and Open are items 0 and 1, so
    // checking one unchecks the other; About with BTNS_CHECK toggles by itself.
    for (UINT id : {ID_TEST_NEW, ID_TEST_OPEN}) Bar().SetButtonStyle(Bar().CommandToIndex(id), BTNS_CHECKGROUP);
    Bar().SetButtonStyle(Bar().CommandToIndex(ID_TEST_ABOUT), BTNS_CHECK);
    CToolBarCtrl& ctrl = Bar().GetToolBarCtrl();
    vorn_test::Click(&Bar(), Centre(ID_TEST_ABOUT));
    EXPECT_TRUE(ctrl.IsButtonChecked(ID_TEST_ABOUT));
    vorn_test::Click(&Bar(), Centre(ID_TEST_ABOUT));
    EXPECT_FALSE(ctrl.IsButtonChecked(ID_TEST_ABOUT));
    vorn_test::Click(&Bar(), Centre(ID_TEST_NEW));
    // Open takes this click because the test has not run the idle hooks, which would disable it
    // through OnUpdateOpen.
    vorn_test::Click(&Bar(), Centre(ID_TEST_OPEN));
    EXPECT_FALSE(ctrl.IsButtonChecked(ID_TEST_NEW));
    EXPECT_TRUE(ctrl.IsButtonChecked(ID_TEST_OPEN));
    // Every click sends its command, including the one that unchecks About, which is why About is
    // listed twice.
    EXPECT_EQ(g_commands, (std::vector<UINT>{ID_TEST_ABOUT, ID_TEST_ABOUT, ID_TEST_NEW, ID_TEST_OPEN}));
}

TEST_F(ToolBarTest, TooltipsComeFromTheCommandStrings) {
    CToolBarCtrl& ctrl = Bar().GetToolBarCtrl();
    // GetButtonTip takes the index of the item, not the command id.
    EXPECT_EQ(ctrl.GetButtonTip(0), CString(L"New"));
    EXPECT_EQ(ctrl.GetButtonTip(3), CString());  // a separator
    vorn_test::MouseMove(&Bar(), Centre(ID_TEST_SAVE));
    EXPECT_EQ(ctrl.GetHotItem(), Bar().CommandToIndex(ID_TEST_SAVE));
    // The button turns hot with the move itself, but the tip appears after a delay, so events have
    // to run until there is a text.
    vorn_test::ProcessEventsUntil([] { return !QToolTip::text().isEmpty(); });
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Save"));
    // The tip belongs to the whole application; left showing, it could reach the next test, which
    // expects an empty text at first.
    QToolTip::hideText();
}

// A bar docked in a dialog gets its style after creation; the mouse then shows the tips. With
// the fly-by style a frame's status bar shows the prompt of the button under the mouse.
TEST_F(ToolBarTest, TooltipsAndPromptsFollowTheBarStyleSetAfterCreation) {
    CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    // A single separator entry gives the bar one pane, index 0, where the frame's messages appear.
    const UINT indicator = ID_SEPARATOR;
    status.SetIndicators(&indicator, 1);
    // This replaces the style from SetUp, including CBRS_TOOLTIPS, so the first half runs with
    // neither tips nor prompts.
    Bar().SetBarStyle(CBRS_ALIGN_TOP);
    frame->SetMessageText(L"Idle");
    vorn_test::MouseMove(&Bar(), Centre(ID_TEST_SAVE));
    // Past the moment a bar with tips would have shown one (its delay is well under this).
    ASSERT_TRUE(vorn_test::ProcessEventsUntilTimer(700));
    EXPECT_TRUE(QToolTip::text().isEmpty());
    EXPECT_EQ(status.GetPaneText(0), L"Idle");
    // Ends the hover, so that the same move below enters Save anew under the changed style.
    Bar().SendMessage(WM_MOUSELEAVE);

    Bar().SetBarStyle(CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY);
    vorn_test::MouseMove(&Bar(), Centre(ID_TEST_SAVE));
    // The prompt is there right after the move, while the tip still waits for its delay.
    EXPECT_EQ(status.GetPaneText(0), L"Save the plan");
    vorn_test::ProcessEventsUntil([] { return !QToolTip::text().isEmpty(); });
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Save"));
    vorn_test::MouseMove(&Bar(), Centre(ID_TEST_NEW));
    EXPECT_EQ(status.GetPaneText(0), L"Start a new plan");
    Bar().SendMessage(WM_MOUSELEAVE);
    // Leaving the bar must remove the prompt; which text takes its place is left open.
    EXPECT_NE(status.GetPaneText(0), L"Start a new plan");
    QToolTip::hideText();
}

TEST_F(ToolBarTest, AVerticalBarStacksItsButtons) {
    Bar().SetBarStyle(CBRS_ALIGN_LEFT | CBRS_TOOLTIPS);
    // The new alignment takes effect in the frame's layout, so this must run before the rectangles
    // are read.
    frame->RecalcLayout();
    CRect first, second;
    Bar().GetItemRect(0, &first);
    Bar().GetItemRect(1, &second);
    EXPECT_EQ(first.left, second.left);
    // The second button starts exactly where the first ends, and the bar is one button, 39 pixels,
    // wide.
    EXPECT_EQ(second.top, first.bottom);
    CRect bar;
    Bar().GetWindowRect(&bar);
    frame->ScreenToClient(&bar);
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.Width(), 39);
}

// A dialog owned by the frame, with its own bar: it handles Open itself (which the frame
// disables) and disables New (which the frame handles).
class CBarDialog : public CDialog {
public:
    CToolBar bar;
    // The added 1000 tells this handler's entry from the frame's Open in the shared list.
    void OnOpen() { g_commands.push_back(ID_TEST_OPEN + 1000); }
    void OnUpdateNew(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBarDialog, CDialog)
    ON_COMMAND(ID_TEST_OPEN, &CBarDialog::OnOpen)
    ON_UPDATE_COMMAND_UI(ID_TEST_NEW, &CBarDialog::OnUpdateNew)
END_MESSAGE_MAP()

TEST_F(ToolBarTest, ABarInADialogServesTheDialogNotTheFrameThatOwnsIt) {
    CDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.cx = 200;
    t.cy = 80;
    CBarDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t, frame));
    ASSERT_TRUE(dialog.bar.CreateEx(&dialog, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(dialog.bar.LoadToolBar(IDR_TESTFRAME));
    // The dialog does not lay out its bars as the frame does in RecalcLayout, so the bar is placed
    // by hand before its button is clicked.
    RepositionBars(&dialog, AFX_IDW_TOOLBAR, 0xE8FF, 0);
    vorn_test::ProcessEvents();
    EXPECT_EQ(dialog.bar.GetCommandTarget(), &dialog);
    RunIdleHooks();
    CToolBarCtrl& ctrl = dialog.bar.GetToolBarCtrl();
    // The frame's handlers do not count here: Save has none in the dialog.
    EXPECT_TRUE(ctrl.IsButtonEnabled(ID_TEST_OPEN));
    EXPECT_FALSE(ctrl.IsButtonEnabled(ID_TEST_NEW));
    EXPECT_FALSE(ctrl.IsButtonEnabled(ID_TEST_SAVE));
    CRect rc;
    dialog.bar.GetItemRect(dialog.bar.CommandToIndex(ID_TEST_OPEN), &rc);
    vorn_test::Click(&dialog.bar, rc.CenterPoint());
    vorn_test::ProcessEvents();
    EXPECT_EQ(g_commands, std::vector<UINT>{ID_TEST_OPEN + 1000});
    // The frame's own bar still serves the frame.
    EXPECT_EQ(Bar().GetCommandTarget(), frame);
    // The dialog object is on the stack, so its window has to go before the object does, and
    // before TearDown destroys the owner.
    dialog.DestroyWindow();
}

TEST(ToolBarCtrl, TextButtonsInTheListStyleSizeToTheirText) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 60), nullptr, 0));
    CToolBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE, CRect(0, 0, 400, 30), &parent, 1));
    bar.SetBitmapSize(CSize(1, 1));
    // The list ends with an empty string: the written \0 closes the second text and the literal's
    // own terminator closes the list. The result is the index of the first new string, hence first
    // + i below.
    const int first = bar.AddStrings(L"&File\0&Edit with a long name\0");
    TBBUTTON buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        buttons[i].iBitmap = -1;
        // Ids equal indexes here, so 1 names the same button whichever of the two a call takes.
        buttons[i].idCommand = i;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_AUTOSIZE;
        buttons[i].iString = first + i;
    }
    ASSERT_TRUE(bar.AddButtons(2, buttons));
    CRect a, b;
    bar.GetItemRect(0, &a);
    bar.GetItemRect(1, &b);
    EXPECT_LT(a.Width(), b.Width());
    EXPECT_EQ(b.left, a.right);
    CString text;
    // The 22 characters include the ampersand but not the terminator.
    EXPECT_EQ(bar.GetButtonText(1, text), 22);
    EXPECT_EQ(text, CString(L"&Edit with a long name"));
    POINT inside{b.left + 2, b.top + 2};
    EXPECT_EQ(bar.HitTest(&inside), 1);
    // x = 399 is still inside the 400 wide bar but past the last button, so no item is hit.
    POINT outside{399, 2};
    EXPECT_EQ(bar.HitTest(&outside), -1);
    parent.DestroyWindow();
}

}  // namespace

namespace {

// A bar that draws its hot button itself and leaves the others to the control.
class CSelfDrawnBar : public CToolBarCtrl {
public:
    std::vector<UINT> itemStates;
    // Gets an entry at every notification, also at the one for the whole bar, so it is longer than
    // itemStates.
    std::vector<COLORREF> textColours;
    // The control's notification to its parent is reflected back to this object. The first call of
    // a paint covers the whole bar and must answer CDRF_NOTIFYITEMDRAW, or no calls for single
    // buttons would follow.
    void OnCustomDraw(NMHDR* header, LRESULT* result) {
        // The toolbar's record carries its colours after the common part.
        auto* tbcd = reinterpret_cast<NMTBCUSTOMDRAW*>(header);
        textColours.push_back(tbcd->clrText);
        auto* cd = &tbcd->nmcd;
        if (cd->dwDrawStage == CDDS_PREPAINT) {
            *result = CDRF_NOTIFYITEMDRAW;
            return;
        }
        itemStates.push_back(cd->uItemState);
        if (cd->uItemState & CDIS_HOT) {
            // CDRF_SKIPDEFAULT keeps the control from drawing its own button over this fill.
            CDC::FromHandle(cd->hdc)->FillSolidRect(&cd->rc, RGB(255, 0, 0));
            *result = CDRF_SKIPDEFAULT;
        } else {
            *result = CDRF_DODEFAULT;
        }
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfDrawnBar, CToolBarCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CSelfDrawnBar::OnCustomDraw)
END_MESSAGE_MAP()

TEST(ToolBarCtrl, CustomDrawLetsTheOwnerDrawSingleButtons) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 40), nullptr, 0));
    CSelfDrawnBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | TBSTYLE_FLAT | CCS_NORESIZE, CRect(0, 0, 200, 30), &parent, 1));
    TBBUTTON buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        buttons[i].iBitmap = -1;
        // Ids 10 and 11 differ from the indexes 0 and 1; SetHotItem and GetItemRect below take
        // indexes.
        buttons[i].idCommand = 10 + i;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].iString = -1;
    }
    bar.AddButtons(2, buttons);
    // Makes the second button hot without any mouse input. It has to come before the picture,
    // whose drawing triggers the notifications.
    bar.SetHotItem(1);
    const QImage picture = SaveWindowPicture(&bar, "toolbar_custom_draw.png");
    CRect first, second;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(1, &second);
    EXPECT_EQ(QColor(picture.pixel(second.CenterPoint().x, second.CenterPoint().y)), QColor(255, 0, 0));
    EXPECT_NE(QColor(picture.pixel(first.CenterPoint().x, first.CenterPoint().y)), QColor(255, 0, 0));
    // A second paint would add more entries, so 2 is a lower bound; the first two belong to
    // buttons 0 and 1 of the first paint.
    ASSERT_GE(bar.itemStates.size(), 2u);
    EXPECT_EQ(bar.itemStates[0] & CDIS_HOT, 0u);
    EXPECT_EQ(bar.itemStates[1] & CDIS_HOT, CDIS_HOT);
    for (COLORREF c : bar.textColours) EXPECT_EQ(c, GetSysColor(COLOR_BTNTEXT));
    parent.DestroyWindow();
}

}  // namespace
