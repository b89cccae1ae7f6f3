// Dialogs built from the templates of the English pack: every control exists, the dialog
// manager moves the focus and presses buttons, and the modal loop ends as the keys say.
#include <gtest/gtest.h>

#include <QTimer>
#include <QImage>
#include <QWidget>

#include <vector>

#include "platform/core/language_pack.h"
#include "platform/ui/common_control_defs.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/test_support.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_api.h"
#include "resource_ids.h"

namespace {

// Builds dialogs from templates read out of a resource script, drives them with simulated clicks
// and keys, and checks the commands, focus and window relations that follow. The fixture makes the
// loaded pack current before a test body runs, because the dialogs are created by template id
// alone. A recording dialog notes button commands and then passes them to its base class, and a
// derived form swaps its Cancel button for an owner-drawn one. Modal tests queue their input on a
// zero timer before DoModal, which returns only once the dialog has ended.
constexpr int kBack = 12323, kNext = 12324, kFinish = 12325, kPlaceholder = 1280;

class EnglishPackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs against a
        // half-loaded pack.
        const CPackResult r = pack.Load(CString(std::string(VORN_TEST_DIR) + "/../../../locale/English.rc"));
        ASSERT_TRUE(r.ok) << r.Describe().ToUtf8();
        CLanguagePack::SetCurrent(&pack);
    }
    // SetCurrent was given the address of a member, so the pointer is cleared here, before the
    // fixture and its pack are destroyed.
    void TearDown() override { CLanguagePack::SetCurrent(nullptr); }
    CLanguagePack pack;
};

// A dialog that records the commands it receives and closes on none of them.
class RecordingDialog : public CDialog {
public:
    explicit RecordingDialog(UINT id) : CDialog(id) {}
    std::vector<int> commands;
    int inits = 0;
    BOOL OnInitDialog() override {
        ++inits;
        return CDialog::OnInitDialog();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The command is noted before the base class sees it, because the base handling of IDOK or
        // IDCANCEL can end the dialog. The high word of wParam holds the notification code and the
        // low word the control id.
        if (HIWORD(wParam) == BN_CLICKED) commands.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
};

// Gives 0 when no window has the focus. Only the id is compared, so a page and its surrounding
// dialog need different ids for the controls a test looks at.
int FocusId() { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }

// The two colours differ in all three channels, so a frame pixel can't pass for a face pixel.
constexpr COLORREF kFlatFace = RGB(40, 120, 200), kFlatFrame = RGB(200, 40, 40);

// A button class that draws itself flat: it makes any button it takes over owner-drawn.
class FlatButton : public CButton {
public:
    // Holds copies, since the structure that comes with the message is only good while the message
    // is handled.
    std::vector<STYLESTRUCT> styleChanges;

protected:
    void PreSubclassWindow() override {
        // The button type is one number in the low four bits, not a set of flags, so the whole
        // mask is cleared before the new type goes in. Or-ing onto an old type could give another
        // value: 4 | 0xB is 0xF.
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
        CButton::PreSubclassWindow();
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        CDC* dc = CDC::FromHandle(dis->hDC);
        // The face is filled first and the frame drawn over its outermost pixels; the other way
        // round the fill would paint the frame out.
        dc->FillSolidRect(&dis->rcItem, kFlatFace);
        CBrush frame(kFlatFrame);
        dc->FrameRect(&dis->rcItem, &frame);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Only for this message does lParam point to a STYLESTRUCT. wParam tells a change of the
        // normal style from one of the extended style, and GWL_STYLE is negative, hence the cast
        // before comparing.
        if (message == WM_STYLECHANGED && wParam == static_cast<WPARAM>(GWL_STYLE))
            styleChanges.push_back(*reinterpret_cast<STYLESTRUCT*>(lParam));
        return CButton::WindowProc(message, wParam, lParam);
    }
};

// Takes the template's Cancel button over through data exchange.
class FlatCancelDialog : public RecordingDialog {
public:
    FlatCancelDialog() : RecordingDialog(IDD_NEW_PROJECT_WIZARD) {}
    FlatButton cancel;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        RecordingDialog::DoDataExchange(pDX);
        // The first exchange, run from the base OnInitDialog, attaches the member to the control
        // the template has already made. PreSubclassWindow of the button runs as part of that, so
        // the style has changed by the time Create returns.
        DDX_Control(pDX, IDCANCEL, cancel);
    }
};

}  // namespace

using DialogTemplates = EnglishPackFixture;

TEST_F(DialogTemplates, EveryControlOfTheTemplateIsThereWhereItsDialogUnitsSay) {
    for (UINT id : {IDD_NEW_PROJECT_WIZARD}) {
        const CDialogTemplate* t = pack.FindDialog(id);
        ASSERT_NE(t, nullptr);
        RecordingDialog dlg(id);
        ASSERT_TRUE(dlg.Create(id, nullptr));
        EXPECT_EQ(dlg.inits, 1);
        CRect client;
        dlg.GetClientRect(&client);
        // Template sizes are in dialog units, which depend on the dialog's font, and MapDialogRect
        // turns them into pixels in place. Horizontally a unit is a quarter of the base width, so
        // with a base of 6 pixels 50 units become 75. The result is the client area, without
        // caption or borders.
        CRect expected(0, 0, t->cx, t->cy);
        dlg.MapDialogRect(&expected);
        EXPECT_EQ(client.Size(), expected.Size());
        for (const CDialogControl& c : t->controls) {
            // Static labels share this id, so GetDlgItem could not tell which of them is meant.
            if (c.id == IDC_STATIC) continue;
            CWnd* item = dlg.GetDlgItem(c.id);
            ASSERT_NE(item, nullptr) << c.id;
            wchar_t cls[64];
            GetClassName(item->m_hWnd, cls, 64);
            EXPECT_EQ(CString(cls).CompareNoCase(c.className), 0) << c.id;
            CRect rc;
            item->GetWindowRect(&rc);
            // GetWindowRect answers in screen coordinates, while the template positions count from
            // the dialog's client corner.
            dlg.ScreenToClient(&rc);
            // Both edges are converted, so the width compared below is the difference of two
            // converted edges. Heights are not compared.
            CRect want(c.x, c.y, c.x + c.cx, c.y + c.cy);
            dlg.MapDialogRect(&want);
            EXPECT_EQ(rc.TopLeft(), want.TopLeft()) << c.id;
            EXPECT_EQ(rc.Width(), want.Width()) << c.id;
        }
        CString text;
        dlg.GetDlgItemText(kNext, text);
        // The window text keeps the ampersand; it turns into an underline only when the button is
        // drawn.
        EXPECT_EQ(text, CString(L"&Next >"));
        dlg.DestroyWindow();
    }
}

TEST_F(DialogTemplates, TemplateButtonsLieOverAChildCreatedLater) {
    RecordingDialog dlg(IDD_NEW_PROJECT_WIZARD);
    ASSERT_TRUE(dlg.Create(IDD_NEW_PROJECT_WIZARD, nullptr));
    dlg.ShowWindow(SW_SHOW);
    CRect button;
    dlg.GetDlgItem(IDCANCEL)->GetWindowRect(&button);
    dlg.ScreenToClient(&button);
    // A list created after the template covers the button.
    CListBox list;
    // Twenty pixels more on each side make the list overlap the whole button, its centre included,
    // so only the stacking order decides who gets the click.
    CRect cover = button;
    cover.InflateRect(20, 20);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, cover, &dlg, 4001));
    // The stacking walk runs from the first template control down to the newest child.
    EXPECT_EQ(::GetDlgCtrlID(::GetWindow(dlg.m_hWnd, GW_CHILD)), pack.FindDialog(IDD_NEW_PROJECT_WIZARD)->controls.front().id);
    HWND last = nullptr;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one beneath it, so the loop ends with
    // the lowest window in last.
    for (HWND c = ::GetWindow(dlg.m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) last = c;
    EXPECT_EQ(last, list.m_hWnd);
    // The button, lying on top, takes the click.
    POINT onScreen = button.CenterPoint();
    dlg.ClientToScreen(&onScreen);
    EXPECT_EQ(::WindowFromPoint(onScreen), dlg.GetDlgItem(IDCANCEL)->m_hWnd);
    // The click goes to the dialog in the dialog's own coordinates, not straight to the button, so
    // finding the right child is part of what is tested.
    vorn_test::Click(&dlg, button.CenterPoint());
    EXPECT_EQ(dlg.commands, std::vector<int>{IDCANCEL});
    dlg.DestroyWindow();
}

TEST_F(DialogTemplates, TemplateButtonTakenOverAsOwnerDrawnShowsOnlyItsOwnersDrawing) {
    FlatCancelDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_NEW_PROJECT_WIZARD, nullptr));
    dlg.ShowWindow(SW_SHOW);
    vorn_test::ProcessEvents();
    EXPECT_EQ(dlg.cancel.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    // Exactly one change is expected, the one made in PreSubclassWindow. The assertion stops the
    // test here because the next line reads element 0.
    ASSERT_EQ(dlg.cancel.styleChanges.size(), 1u);
    EXPECT_EQ(dlg.cancel.styleChanges[0].styleNew & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    // What the user sees of the button: the owner's face and frame, nothing of the toolkit's button.
    const QImage seen = dlg.cancel.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    dlg.GetWidget()->grab().save(QString::fromStdWString(vorn_test::PicturePath("flat_cancel_button.png").str()));
    // A null image has no rows or columns, so the loop below would count no wrong pixel and the
    // test would pass without looking at anything.
    ASSERT_FALSE(seen.isNull());
    int wrong = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) {
            // The frame is one pixel wide, so just the first and last row and column take its
            // colour.
            const bool edge = x == 0 || y == 0 || x == seen.width() - 1 || y == seen.height() - 1;
            const COLORREF want = edge ? kFlatFrame : kFlatFace;
            const QRgb p = seen.pixel(x, y);
            if (qRed(p) != GetRValue(want) || qGreen(p) != GetGValue(want) || qBlue(p) != GetBValue(want)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    // Still a button: a click reaches the dialog.
    vorn_test::Click(&dlg.cancel, CPoint(5, 5));
    EXPECT_EQ(dlg.commands, std::vector<int>{IDCANCEL});
    dlg.DestroyWindow();
}

TEST_F(DialogTemplates, TabWalksTheTabStopsInTemplateOrderAndShiftTabBack) {
    RecordingDialog dlg(IDD_NEW_PROJECT_WIZARD);
    ASSERT_TRUE(dlg.Create(IDD_NEW_PROJECT_WIZARD, nullptr));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(FocusId(), kBack);  // the first tab stop takes the focus after OnInitDialog
    // Starting from Back, three Tabs reach Cancel and the fourth wraps round to Back.
    const int forward[] = {kNext, kFinish, IDCANCEL, kBack};
    for (int id : forward) {
        vorn_test::KeyPress(&dlg, Qt::Key_Tab);
        EXPECT_EQ(FocusId(), id);
    }
    // Going backwards from the first tab stop wraps to the last one.
    vorn_test::KeyPress(&dlg, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(FocusId(), IDCANCEL);
    // A disabled button is passed over.
    dlg.GetDlgItem(kFinish)->EnableWindow(FALSE);
    // The focus is on Cancel, and the button before it is now disabled, so the step back lands on
    // Next.
    vorn_test::KeyPress(&dlg, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(FocusId(), kNext);
    // Moving the focus alone must not press a button.
    EXPECT_TRUE(dlg.commands.empty());
    dlg.DestroyWindow();
}

TEST_F(DialogTemplates, EnterPressesTheDefaultButtonOrTheFocusedOne) {
    RecordingDialog dlg(IDD_NEW_PROJECT_WIZARD);
    ASSERT_TRUE(dlg.Create(IDD_NEW_PROJECT_WIZARD, nullptr));
    dlg.ShowWindow(SW_SHOW);
    // GetDefID packs two values: the default button's id in the low word and, in the high word, a
    // mark that there is such a button.
    EXPECT_EQ(LOWORD(dlg.GetDefID()), kNext);
    EXPECT_EQ(HIWORD(dlg.GetDefID()), DC_HASDEFID);
    // The focus on a push button: Enter presses that button.
    dlg.GotoDlgCtrl(dlg.GetDlgItem(kBack));
    vorn_test::KeyPress(&dlg, Qt::Key_Return, QStringLiteral("\r"));
    // The focus on a control that is no push button: Enter presses the default button.
    CDialog page(IDD_WZD_RECENT);
    ASSERT_TRUE(page.Create(IDD_WZD_RECENT, &dlg));
    page.ShowWindow(SW_SHOW);
    page.GotoDlgCtrl(page.GetDlgItem(1062));
    ASSERT_EQ(FocusId(), 1062);
    vorn_test::KeyPress(&dlg, Qt::Key_Return, QStringLiteral("\r"));
    // One command for each Enter: Back while it had the focus, then Next while the page's edit had
    // it. The page has no say in the second, as the default button belongs to the dialog around
    // it.
    EXPECT_EQ(dlg.commands, (std::vector<int>{kBack, kNext}));
    // Nothing was typed into the edit.
    CString path;
    page.GetDlgItemText(1062, path);
    EXPECT_TRUE(path.IsEmpty());
    // A disabled default button is not pressed.
    dlg.GetDlgItem(kNext)->EnableWindow(FALSE);
    // The focus is still in the edit, so this Enter looks for the default button again and finds
    // it disabled; the count stays at 2.
    vorn_test::KeyPress(&dlg, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(dlg.commands.size(), 2u);
    page.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(DialogTemplates, TabEntersAControlParentPageInOrder) {
    RecordingDialog dlg(IDD_NEW_PROJECT_WIZARD);
    ASSERT_TRUE(dlg.Create(IDD_NEW_PROJECT_WIZARD, nullptr));
    dlg.ShowWindow(SW_SHOW);
    CDialog page(IDD_WZD_RECENT);
    ASSERT_TRUE(page.Create(IDD_WZD_RECENT, &dlg));
    page.ShowWindow(SW_SHOW);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDCANCEL));
    // The page was created after the buttons: its controls follow Cancel.
    const int order[] = {1061, 1062, 1063, kBack};
    // Cancel is the last stop of the dialog itself, so the first Tab steps into the page. After
    // its three stops the walk leaves the page and wraps to the dialog's first button.
    for (int id : order) {
        vorn_test::KeyPress(&dlg, Qt::Key_Tab);
        EXPECT_EQ(FocusId(), id);
    }
    page.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(DialogTemplates, ModalDialogEndsWithEscapeAsCancelAndWithEndDialog) {
    {
        RecordingDialog dlg(IDD_NEW_PROJECT_WIZARD);
        // The timer can't fire before DoModal runs its event loop, and by then the dialog has its
        // window. Capturing by reference works because dlg outlives that loop.
        QTimer::singleShot(0, [&] { vorn_test::KeyPress(&dlg, Qt::Key_Escape, QStringLiteral("\x1b")); });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.commands, std::vector<int>{IDCANCEL});
        EXPECT_EQ(dlg.m_hWnd, nullptr);
    }
    {
        RecordingDialog dlg(IDD_NEW_PROJECT_WIZARD);
        // EndDialog takes any result, here a button id without a click, and DoModal hands it back
        // unchanged.
        QTimer::singleShot(0, [&] { dlg.EndDialog(kFinish); });
        EXPECT_EQ(dlg.DoModal(), kFinish);
    }
    // IDOK reaches OnOK, which ends the dialog.
    {
        RecordingDialog dlg(IDD_NEW_PROJECT_WIZARD);
        QTimer::singleShot(0, [&] { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
        // The timer is tied to this object and is dropped with it. Being declared after dlg, the
        // guard is destroyed first, so a late timer can't touch a dead dialog. The -5 matches no
        // expected result, so a timeout shows up as a failed comparison.
        QObject guard;  // the watchdog goes with the test
        QTimer::singleShot(vorn_test::kPatienceMs, &guard, [&] { dlg.EndDialog(-5); });  // never hang
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
}

TEST_F(DialogTemplates, ModalDialogDisablesItsOwnerWhileItRuns) {
    // With a parent the dialog is owned by the parent's window; without one by the main window.
    for (const bool withParent : {true, false}) {
        CWinApp app(L"Planner");
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        app.m_pMainWnd = &owner;
        RecordingDialog dlg(IDD_NEW_PROJECT_WIZARD);
        // The constructor of the recording dialog takes no parent, so the member is set directly;
        // it has to be in place before DoModal.
        if (withParent) dlg.m_pParentWnd = &owner;
        // Each flag starts at the opposite of what is expected below, so the test fails if the
        // timer callback never runs.
        bool ownerEnabled = true, dialogEnabled = false, blocksOwner = false;
        HWND dialogOwner = nullptr;
        QTimer::singleShot(0, [&] {
            ownerEnabled = owner.IsWindowEnabled();
            // The state is checked twice, once through the window API and once on the Qt widget,
            // because the two could disagree.
            dialogEnabled = dlg.IsWindowEnabled() && dlg.GetWidget()->isEnabled();
            dialogOwner = ::GetWindow(dlg.m_hWnd, GW_OWNER);
            blocksOwner = dlg.GetWidget()->isModal() && dlg.GetWidget()->parentWidget() == owner.GetWidget();
            vorn_test::Click(dlg.GetDlgItem(IDCANCEL), CPoint(10, 10));  // the mouse works in the dialog
        });
        QObject guard;  // the watchdog goes with the test
        QTimer::singleShot(vorn_test::kPatienceMs, &guard, [&] { dlg.EndDialog(-5); });  // never hang
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << withParent;
        EXPECT_FALSE(ownerEnabled) << withParent;
        EXPECT_TRUE(dialogEnabled) << withParent;
        EXPECT_EQ(dialogOwner, owner.m_hWnd) << withParent;
        EXPECT_TRUE(blocksOwner) << withParent;
        // The owner must accept input again once DoModal has returned.
        EXPECT_TRUE(owner.IsWindowEnabled()) << withParent;
        owner.DestroyWindow();
    }
}

TEST_F(DialogTemplates, DialogWithoutAParentOpenedFromAModalDialogBlocksThatDialog) {
    CWinApp app(L"Planner");
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"frame", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    app.m_pMainWnd = &frame;
    RecordingDialog outer(IDD_NEW_PROJECT_WIZARD), inner(IDD_NEW_PROJECT_WIZARD);
    bool frameEnabled = true, outerEnabled = true;
    HWND innerOwner = nullptr, outerWindow = nullptr;
    INT_PTR innerResult = 0;
    // This callback runs inside the outer dialog's modal loop. It queues a second callback for the
    // inner loop and then blocks in inner.DoModal, so the line that ends the outer dialog is
    // reached only after the inner one has closed.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            frameEnabled = frame.IsWindowEnabled();
            outerEnabled = outer.IsWindowEnabled();
            innerOwner = ::GetWindow(inner.m_hWnd, GW_OWNER);
            // The handles are read while both dialogs are open, because a dialog's m_hWnd is null
            // again once its DoModal is over.
            outerWindow = outer.m_hWnd;
            inner.EndDialog(IDOK);
        });
        innerResult = inner.DoModal();
        outer.EndDialog(IDABORT);
    });
    QObject guard;  // the watchdog goes with the test
    QTimer::singleShot(vorn_test::kPatienceMs, &guard, [&] {  // never hang
        // The inner dialog is ended first: the outer DoModal can't return while the inner loop
        // still runs within it.
        inner.EndDialog(-5);
        outer.EndDialog(-5);
    });
    EXPECT_EQ(outer.DoModal(), IDABORT);
    EXPECT_EQ(innerResult, IDOK);
    EXPECT_EQ(innerOwner, outerWindow);
    EXPECT_FALSE(frameEnabled);
    EXPECT_FALSE(outerEnabled);
    EXPECT_TRUE(frame.IsWindowEnabled());
    frame.DestroyWindow();
}

TEST_F(DialogTemplates, MissingTemplateFailsWithoutAWindow) {
    CDialog dlg(4242);
    // A missing template shows as -1 from DoModal, which is no button id, and as FALSE from
    // Create.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(4242, nullptr));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTemplates, WizardPicture) {
    RecordingDialog dlg(IDD_NEW_PROJECT_WIZARD);
    ASSERT_TRUE(dlg.Create(IDD_NEW_PROJECT_WIZARD, nullptr));
    CDialog page(IDD_WZD_RECENT);
    ASSERT_TRUE(page.Create(IDD_WZD_RECENT, &dlg));
    page.SetDlgItemText(1043, L"Pick a plan that you worked on lately, or browse for one.");
    page.SetDlgItemText(1062, L"/home/teacher/plans/spring.xml");
    CWnd* list = page.GetDlgItem(1061);
    // The fields are, in order, mask, format, width, text, text length and subitem. The text field
    // is a writable pointer, hence the cast, although inserting only reads it.
    LVCOLUMN col{LVCF_TEXT | LVCF_WIDTH, 0, 200, const_cast<LPTSTR>(L"Plan"), 0, 0};
    list->SendMessage(LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&col));
    col.pszText = const_cast<LPTSTR>(L"Last changed");
    col.cx = 180;
    list->SendMessage(LVM_INSERTCOLUMN, 1, reinterpret_cast<LPARAM>(&col));
    // Without group view the list would show its items without the group headers.
    list->SendMessage(LVM_ENABLEGROUPVIEW, TRUE);
    const wchar_t* groups[] = {L"Today", L"This week"};
    for (int g = 0; g < 2; ++g) {
        // Group ids are g + 1, so Today is 1 and This week is 2.
        LVGROUP group{sizeof(LVGROUP), LVGF_HEADER | LVGF_GROUPID | LVGF_ALIGN, const_cast<LPWSTR>(groups[g]), 0, nullptr, 0, g + 1, 0, 0, LVGA_HEADER_CENTER};
        list->SendMessage(LVM_INSERTGROUP, static_cast<WPARAM>(g), reinterpret_cast<LPARAM>(&group));
    }
    const wchar_t* names[] = {L"spring", L"autumn", L"exams"};
    for (int i = 0; i < 3; ++i) {
        LVITEM item{};
        item.mask = LVIF_TEXT | LVIF_GROUPID;
        item.iItem = i;
        item.pszText = const_cast<LPTSTR>(names[i]);
        // The first plan goes to Today and the other two to This week.
        item.iGroupId = i == 0 ? 1 : 2;
        list->SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        // The same structure now fills the second column. The group belongs to the item as a
        // whole, so its flag is dropped, and the message takes the row from wParam.
        item.mask = LVIF_TEXT;
        item.iSubItem = 1;
        item.pszText = const_cast<LPTSTR>(L"10:15 10/12/2026");
        list->SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    CRect area;
    dlg.GetDlgItem(kPlaceholder)->GetWindowRect(&area);
    dlg.ScreenToClient(&area);
    // The page moves to the placeholder's corner but keeps its template size: SWP_NOSIZE makes the
    // two zeros count for nothing.
    page.SetWindowPos(nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    page.ShowWindow(SW_SHOW);
    dlg.ShowWindow(SW_SHOW);
    vorn_test::ProcessEvents();
    const QImage picture = dlg.GetWidget()->grab().toImage();
    // Apart from the windows being created, saving the picture is all that is checked; its content
    // is left for a person to look at.
    EXPECT_TRUE(picture.save(QString::fromStdWString(vorn_test::PicturePath("dialog_wizard.png").str())));
    page.DestroyWindow();
    dlg.DestroyWindow();
}

TEST_F(DialogTemplates, EscapeAndEnterInAMultiLineEditAnswerTheDialog) {
    RecordingDialog dlg(IDD_NEW_PROJECT_WIZARD);
    ASSERT_TRUE(dlg.Create(IDD_NEW_PROJECT_WIZARD, nullptr));
    dlg.ShowWindow(SW_SHOW);
    CDialog page(IDD_WZD_SOLVER_SUMMARY);
    ASSERT_TRUE(page.Create(IDD_WZD_SOLVER_SUMMARY, &dlg));
    page.ShowWindow(SW_SHOW);
    CWnd* text = page.GetDlgItem(1021);
    page.GotoDlgCtrl(text);
    ASSERT_EQ(FocusId(), 1021);
    // The keys go to the edit itself here, not to the dialog, so the edit must not keep them.
    vorn_test::KeyPress(text, Qt::Key_Escape, QStringLiteral("\x1b"));
    vorn_test::KeyPress(text, Qt::Key_Return, QStringLiteral("\r"));
    // The dialog is modeless, and the Cancel command from Escape must leave it able to answer the
    // Enter that follows.
    EXPECT_EQ(dlg.commands, (std::vector<int>{IDCANCEL, kNext}));
    page.DestroyWindow();
    dlg.DestroyWindow();
}
