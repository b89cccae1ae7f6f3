/*
 * Exercises popup menus from three sides: loading and editing them, tracking them under an owner
 * window, and drawing owner-drawn items. No real user is needed, because a chooser installed
 * through SetMenuChooser is called while TrackPopupMenu runs. It either answers with a command id
 * at once or uses DriveMenu to send key events to the open popup. The owner window logs the menu
 * messages it receives, and the tests compare that log with the value tracking returned. The
 * chooser and the message filter hook outlive a single call, so each test that installs one takes
 * it out again.
 */
#include "platform/ui/menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <map>
#include <memory>
#include <vector>

#include "platform/core/colors.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_object.h"
#include "platform/ui/message_map.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window_api.h"
#include "platform/ui/wnd.h"

#include "frame_pack_fixture.h"

namespace {

// One logged message with its raw parameters. For WM_MEASUREITEM and WM_DRAWITEM lParam points to
// a structure that is valid only while the message is handled, so later code may count those
// entries but must not follow the pointer.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// An owner window that records the menu messages it gets; it draws owner-drawn items itself
// when asked to.
class CMenuOwner : public CWnd {
public:
    // Kept in order of arrival and added to across several tracks, so a test that counts messages
    // of a second track has to clear it first.
    std::vector<Seen> log;
    bool drawsItems = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Logging comes before any handling, so a message answered early below is recorded as
        // well.
        switch (message) {
        case WM_INITMENUPOPUP:
        case WM_COMMAND:
        case WM_MENUSELECT:
        case WM_ENTERMENULOOP:
        case WM_EXITMENULOOP:
        case WM_MEASUREITEM:
        case WM_DRAWITEM: log.push_back({message, wParam, lParam}); break;
        default: break;
        }
        // Answering TRUE without going on to CWnd marks the item as drawn and keeps the menu's own
        // DrawItem from being called. With the flag off the message takes the base class route and
        // the menu draws.
        if (drawsItems && message == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(0, 0, 255));
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // Returns copies in order of arrival, so a result stays usable after the log is cleared or
    // grows.
    std::vector<Seen> Of(UINT message) const {
        std::vector<Seen> out;
        for (const Seen& s : log)
            if (s.message == message) out.push_back(s);
        return out;
    }
};

// Ties the chooser to a scope, since the lambdas capture locals of the test by reference and must
// not be called after it ends. It does not nest: a second instance replaces the first chooser, and
// the end of either leaves none installed.
class ScopedMenuChooser {
public:
    explicit ScopedMenuChooser(MenuChooser chooser) { SetMenuChooser(std::move(chooser)); }
    ~ScopedMenuChooser() { SetMenuChooser({}); }
};

// A key press and release sent to the popup that is open now, as the user types it.
void TypeInMenu(int key, const QString& text = QString()) {
    // Looked up again for every key, so once a key has opened a submenu the next key goes to that
    // submenu and not to its parent.
    QMenu* popup = GetOpenPopup();
    // ASSERT leaves only this helper; the calling test carries on, marked as failed.
    ASSERT_NE(popup, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(popup, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(popup, &release);
    // Lets whatever the key has queued happen before the next key is sent.
    QCoreApplication::processEvents();
}

// Gives each test a visible owner window and a freshly loaded context menu, so edits and logged
// messages do not carry over from one test to the next.
class MenuTest : public FramePackTest {
protected:
    void SetUp() override {
        FramePackTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(50, 50, 250, 200), nullptr, 0));
        ASSERT_TRUE(context.LoadMenu(IDR_CONTEXT));
        // The loaded menu is only the container; its first entry holds the popup that gets
        // tracked. That popup belongs to context and must not be used after it.
        popup = context.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        owner.DestroyWindow();
        FramePackTest::TearDown();
    }
    // Tracks the fixture's popup under the fixture's owner. With TPM_RETURNCMD the result is the
    // chosen id, or 0 for no choice; without it the result only tells success. Events are
    // processed before returning, so a posted WM_COMMAND is already in the owner's log when the
    // test reads it.
    UINT Track(UINT flags) {
        const UINT r = static_cast<UINT>(popup->TrackPopupMenu(flags, 100, 100, &owner));
        vorn_test::ProcessEvents();
        return r;
    }

    CMenuOwner owner;
    CMenu context;
    CMenu* popup = nullptr;
};

TEST_F(MenuTest, LoadsPopupsSeparatorsAndStatesFromThePack) {
    ASSERT_EQ(popup->GetMenuItemCount(), 7);
    // A separator reports id 0 and an item with a submenu reports -1. The state of a submenu item
    // carries its flags in the low byte and the number of entries in the next one, so "More" with
    // two entries gives MF_POPUP | 0x200.
    struct Expected { int pos; UINT id; const wchar_t* text; UINT state; };
    const Expected items[] = {
        {0, ID_CTX_CUT, L"Cu&t\tCtrl+X", 0},
        {1, ID_CTX_COPY, L"&Copy", MF_CHECKED},
        {2, 0, L"", MF_SEPARATOR},
        {3, ID_CTX_PASTE, L"&Paste", MF_GRAYED},
        {4, static_cast<UINT>(-1), L"&More", MF_POPUP | (2u << 8)},
        {5, ID_CTX_ORPHAN, L"&Orphan", 0},
    };
    for (const Expected& e : items) {
        CString text;
        popup->GetMenuString(static_cast<UINT>(e.pos), text, MF_BYPOSITION);
        EXPECT_EQ(popup->GetMenuItemID(e.pos), e.id) << e.pos;
        EXPECT_EQ(text, CString(e.text)) << e.pos;
        EXPECT_EQ(popup->GetMenuState(static_cast<UINT>(e.pos), MF_BYPOSITION), e.state) << e.pos;
    }
    // By command, items of submenus are found too.
    EXPECT_EQ(popup->GetMenuState(ID_CTX_BETA, MF_BYCOMMAND), 0u);
    // An unknown id yields -1, which has all bits set, so it has to be compared whole before
    // single flags are tested.
    EXPECT_EQ(popup->GetMenuState(9999, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(popup->GetSubMenu(4)->GetMenuItemID(1), static_cast<UINT>(ID_CTX_BETA));
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(12345));
}

TEST(MenuEditing, AppendInsertModifyRemoveAndDelete) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 20, L"Inner");
    menu.AppendMenu(MF_STRING, 1, L"One");
    menu.AppendMenu(MF_SEPARATOR);
    // Detach hands the submenu over to the parent menu. If sub kept the handle, its destructor
    // would destroy a menu that the parent still uses.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"Sub");
    menu.InsertMenu(0, MF_BYPOSITION | MF_STRING | MF_GRAYED, 2, L"Zero");
    menu.InsertMenu(1, MF_BYCOMMAND | MF_STRING, 3, L"Before one");
    // By position, 2 went to the front; by command, 3 went in front of item 1. The order is now 2,
    // 3, 1, separator, submenu.
    ASSERT_EQ(menu.GetMenuItemCount(), 5);
    EXPECT_EQ(menu.GetMenuItemID(0), 2u);
    EXPECT_EQ(menu.GetMenuItemID(1), 3u);
    EXPECT_EQ(menu.GetMenuItemID(2), 1u);

    // The item's id changes along with its text and state, so from here on it is found as 30 and
    // no longer as 3.
    EXPECT_TRUE(menu.ModifyMenu(3, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 30, L"Renamed"));
    CString text;
    menu.GetMenuString(30, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString(L"Renamed"));
    EXPECT_EQ(menu.GetMenuState(30, MF_BYCOMMAND), MF_CHECKED);
    // Both calls return the state from before the change, so these lines check the old value and
    // not the new one.
    EXPECT_EQ(menu.CheckMenuItem(30, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(2, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(menu.EnableMenuItem(999, MF_ENABLED), static_cast<UINT>(-1));

    // RemoveMenu keeps the submenu alive, DeleteMenu destroys it.
    HMENU inner = menu.GetSubMenu(4)->GetSafeHmenu();
    EXPECT_TRUE(menu.RemoveMenu(4, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(inner));
    // Removing left four items, so the same submenu lands at position 4 again and the delete below
    // acts on it.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(inner), L"Sub again");
    EXPECT_TRUE(menu.DeleteMenu(4, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(inner));
    EXPECT_FALSE(menu.DeleteMenu(77, MF_BYCOMMAND));
    // Items 2, 30 and 1 and the separator remain; the failed delete of 77 changed nothing.
    EXPECT_EQ(menu.GetMenuItemCount(), 4);

    // Saved first, because the CMenu no longer gives the handle once the menu is destroyed.
    HMENU handle = menu.GetSafeHmenu();
    menu.DestroyMenu();
    EXPECT_FALSE(IsMenu(handle));
    EXPECT_EQ(CMenu::FromHandle(handle), nullptr);
}

// Owner-drawing an item that opens a submenu (its id passed as -1) must keep the submenu.
TEST(MenuEditing, OwnerDrawingASubmenuItemKeepsItsSubmenu) {
    CMenu menu;
    menu.CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 5, L"Inside");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Sub");
    // For an owner-drawn item the text argument carries the item data. 0x1234 is just a number
    // here, read back below as dwItemData and not used as a pointer.
    EXPECT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION | MF_OWNERDRAW, static_cast<UINT_PTR>(-1),
                                reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(0x1234))));
    EXPECT_EQ(GetSubMenu(menu, 0), sub);
    EXPECT_TRUE(IsMenu(sub));
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & (MF_POPUP | MF_OWNERDRAW), MF_POPUP | MF_OWNERDRAW);
    // The size and the mask must be set before the call; the mask selects which fields are filled
    // in.
    MENUITEMINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    ASSERT_TRUE(menu.GetMenuItemInfo(0, &info, TRUE));
    EXPECT_EQ(info.dwItemData, 0x1234u);
    // Any other id replaces the submenu, which goes.
    EXPECT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION | MF_STRING, 6, L"Plain"));
    EXPECT_FALSE(IsMenu(sub));
}

TEST(MenuEditing, CheckMenuRadioItemChecksOneOfTheRange) {
    CMenu menu;
    menu.CreatePopupMenu();
    // All four start checked, so the test can tell items the call cleared (10 and 12) from one it
    // left alone (13).
    for (UINT id = 10; id <= 13; ++id) menu.AppendMenu(MF_STRING | MF_CHECKED, id, L"x");
    EXPECT_TRUE(menu.CheckMenuRadioItem(10, 12, 11, MF_BYCOMMAND));
    EXPECT_EQ(menu.GetMenuState(10, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(menu.GetMenuState(11, MF_BYCOMMAND), MF_CHECKED | MFT_RADIOCHECK);
    EXPECT_EQ(menu.GetMenuState(12, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(menu.GetMenuState(13, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);  // outside the range
    EXPECT_FALSE(menu.CheckMenuRadioItem(10, 12, 99, MF_BYCOMMAND));
}

TEST_F(MenuTest, ReturnCmdGivesTheChosenCommandAndPostsNothing) {
    std::vector<UINT> statesSeen;
    // Runs inside TrackPopupMenu, so these checks see the menu as it is being tracked. The count
    // of 7 includes separators, which are actions of the QMenu too.
    ScopedMenuChooser chooser([&](CMenuTrackRequest& request) {
        EXPECT_EQ(request.hMenu, popup->GetSafeHmenu());
        EXPECT_EQ(request.hWndOwner, owner.GetSafeHwnd());
        EXPECT_EQ(request.menu->actions().size(), 7);
        return static_cast<UINT>(ID_CTX_ORPHAN);
    });
    EXPECT_EQ(Track(TPM_RIGHTBUTTON | TPM_RETURNCMD), static_cast<UINT>(ID_CTX_ORPHAN));
    // Track has already processed pending events, so a posted command would have shown up by now.
    EXPECT_TRUE(owner.Of(WM_COMMAND).empty());
    // The owner heard the popup open and the menu loop start and end.
    ASSERT_EQ(owner.Of(WM_INITMENUPOPUP).size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(owner.Of(WM_INITMENUPOPUP)[0].wParam), popup->GetSafeHmenu());
    EXPECT_EQ(owner.Of(WM_ENTERMENULOOP).size(), 1u);
    EXPECT_EQ(owner.Of(WM_EXITMENULOOP).size(), 1u);
}

TEST_F(MenuTest, WithoutReturnCmdTheChoiceIsPostedToTheOwner) {
    ScopedMenuChooser chooser([](CMenuTrackRequest&) { return static_cast<UINT>(ID_CTX_ALPHA); });
    EXPECT_EQ(Track(TPM_RIGHTBUTTON), static_cast<UINT>(TRUE));
    const std::vector<Seen> commands = owner.Of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // The low word holds the command id; a high word of 0 marks the command as coming from a menu.
    EXPECT_EQ(LOWORD(commands[0].wParam), ID_CTX_ALPHA);
    EXPECT_EQ(HIWORD(commands[0].wParam), 0);
}

TEST_F(MenuTest, OnlyAnEnabledCommandOfTheMenuCanBeChosen) {
    // The chooser's answer is checked against the menu before it becomes the result. For example,
    // ID_CTX_PASTE is in the menu but grayed, so tracking gives 0, the same as for a cancelled
    // menu.
    struct Case { UINT answer; UINT expected; };
    const Case cases[] = {
        {ID_CTX_CUT, ID_CTX_CUT},
        {ID_CTX_BETA, ID_CTX_BETA},  // in the submenu
        {ID_CTX_PASTE, 0},           // grayed
        {9999, 0},                   // not in the menu
        {0, 0},                      // cancelled
    };
    for (const Case& c : cases) {
        ScopedMenuChooser chooser([&](CMenuTrackRequest&) { return c.answer; });
        EXPECT_EQ(Track(TPM_RETURNCMD | TPM_NONOTIFY), c.expected) << c.answer;
    }
    // TPM_NONOTIFY: the owner heard nothing.
    EXPECT_TRUE(owner.log.empty());
}

TEST_F(MenuTest, KeysChooseItemsAndOpenSubmenus) {
    // Nothing is highlighted when the popup opens, so one Down lands on the first item, "Cut", and
    // Return chooses it.
    ScopedMenuChooser down([](CMenuTrackRequest& request) {
        return DriveMenu(request, [](QMenu*) {
            TypeInMenu(Qt::Key_Down);
            TypeInMenu(Qt::Key_Return);
        });
    });
    EXPECT_EQ(Track(TPM_RETURNCMD), static_cast<UINT>(ID_CTX_CUT));

    // The message counts below are meant for the second track alone.
    owner.log.clear();
    // Replaces the chooser above, although that object is still in scope.
    ScopedMenuChooser mnemonic([](CMenuTrackRequest& request) {
        return DriveMenu(request, [](QMenu*) {
            TypeInMenu(Qt::Key_M, QStringLiteral("m"));  // opens "More"
            TypeInMenu(Qt::Key_B, QStringLiteral("b"));  // chooses "Beta" inside it
        });
    });
    EXPECT_EQ(Track(TPM_RETURNCMD), static_cast<UINT>(ID_CTX_BETA));
    // The submenu's own WM_INITMENUPOPUP came with its handle and position.
    const std::vector<Seen> inits = owner.Of(WM_INITMENUPOPUP);
    // The first message is for the popup itself, the second for the submenu opened by its
    // mnemonic.
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(reinterpret_cast<HMENU>(inits[1].wParam), popup->GetSubMenu(4)->GetSafeHmenu());
    EXPECT_EQ(LOWORD(inits[1].lParam), 4);
    EXPECT_FALSE(owner.Of(WM_MENUSELECT).empty());
}

TEST_F(MenuTest, StateSetWhileThePopupOpensIsWhatTheUserSees) {
    // The owner's WM_INITMENUPOPUP handling grays "Cut": Return on it then chooses nothing.
    class CGrayingOwner : public CMenuOwner {
    public:
        // Grays the item before passing the message on. The chooser is called after this message,
        // so it already finds the item disabled.
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_INITMENUPOPUP)
                EnableMenuItem(reinterpret_cast<HMENU>(wParam), ID_CTX_CUT, MF_BYCOMMAND | MF_GRAYED);
            return CMenuOwner::WindowProc(message, wParam, lParam);
        }
    } graying;
    ASSERT_TRUE(graying.CreateEx(0, nullptr, L"g", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    // Starts as true, so the final check passes only if the chooser really ran and saw a disabled
    // action.
    bool enabledShown = true;
    ScopedMenuChooser chooser([&](CMenuTrackRequest& request) {
        enabledShown = request.menu->actions()[0]->isEnabled();
        return static_cast<UINT>(ID_CTX_CUT);
    });
    // The chooser still answers ID_CTX_CUT; the result is 0 because the item was grayed in the
    // meantime.
    EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 10, 10, &graying), 0);
    EXPECT_FALSE(enabledShown);
    graying.DestroyWindow();
}

TEST_F(MenuTest, CancelModeToTheOwnerClosesThePopup) {
    ScopedMenuChooser chooser([this](CMenuTrackRequest& request) {
        return DriveMenu(request, [this](QMenu* menu) {
            TypeInMenu(Qt::Key_Down);
            // SendMessage returns only after the owner has handled the message, so the popup must
            // already be hidden on the next line. The highlighted "Cut" does not count as chosen,
            // and tracking returns 0.
            owner.SendMessage(WM_CANCELMODE);
            EXPECT_FALSE(menu->isVisible());
        });
    });
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
}

// A window that captured the mouse (a header button lit under it) loses the capture to the menu
// and hears so; after the menu nothing holds the mouse, whether a command was chosen or not.
TEST_F(MenuTest, TheMenuTakesTheCaptureFromTheWindowThatHadIt) {
    class CCapturer : public CWnd {
    public:
        int captureChanges = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_CAPTURECHANGED) ++captureChanges;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } button;
    ASSERT_TRUE(button.CreateEx(0, nullptr, L"b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &owner, 1));
    // One round with a chosen command and one that is cancelled, since the capture must be gone
    // after both.
    for (UINT answer : {static_cast<UINT>(ID_CTX_CUT), 0u}) {
        button.SetCapture();
        // Reset after SetCapture, so only changes caused by the menu are counted.
        button.captureChanges = 0;
        HWND heldDuringMenu = nullptr;
        ScopedMenuChooser chooser([&](CMenuTrackRequest&) {
            heldDuringMenu = ::GetCapture();
            return answer;
        });
        EXPECT_EQ(Track(TPM_RETURNCMD), answer);
        EXPECT_EQ(heldDuringMenu, nullptr) << answer;
        EXPECT_EQ(::GetCapture(), nullptr) << answer;
        // Exactly one: the window hears of the loss once, and the end of the menu does not report
        // it a second time.
        EXPECT_EQ(button.captureChanges, 1) << answer;
    }
    // This child has to go before its parent, which TearDown destroys.
    button.DestroyWindow();
}

// A WM_MSGFILTER hook sees the keys of the menu loop first and may keep them from the menu.
LRESULT KeepRightFromMenus(int code, WPARAM, LPARAM lParam);
// A hook procedure is a plain function without an object to hold state, so the keys it sees and
// its own handle are kept in globals.
std::vector<UINT> g_filtered;
HHOOK g_filterHook = nullptr;
LRESULT KeepRightFromMenus(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == MSGF_MENU && msg->message == WM_KEYDOWN) {
        // Recorded before the decision below, so a key that is held back still appears in the
        // list.
        g_filtered.push_back(static_cast<UINT>(msg->wParam));
        // A nonzero result swallows the message and the menu does not see the key. Other messages
        // go on to the next hook.
        if (msg->wParam == VK_RIGHT) return 1;
    }
    return CallNextHookEx(g_filterHook, code, wParam, lParam);
}

TEST_F(MenuTest, MessageFilterHookSeesMenuKeysFirst) {
    g_filtered.clear();
    g_filterHook = SetWindowsHookEx(WH_MSGFILTER, &KeepRightFromMenus, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_filterHook, nullptr);
    // Starts as true, so the check below fails if the chooser was not run.
    bool submenuOpened = true;
    ScopedMenuChooser chooser([&](CMenuTrackRequest& request) {
        return DriveMenu(request, [&](QMenu* menu) {
            // The four steps are "Cut", "Copy", "Paste" and "More"; the grayed "Paste" still takes
            // a step.
            for (int i = 0; i < 4; ++i) TypeInMenu(Qt::Key_Down);  // to "More" (the separator is skipped)
            TypeInMenu(Qt::Key_Right);
            submenuOpened = GetOpenPopup() != menu;
        });
    });
    EXPECT_EQ(Track(TPM_RETURNCMD), 0u);
    // Left installed, the hook would go on swallowing the Right key in later menus of this thread.
    UnhookWindowsHookEx(g_filterHook);
    EXPECT_FALSE(submenuOpened);
    EXPECT_EQ(g_filtered, (std::vector<UINT>{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT}));
}

// A menu that measures and draws its owner-drawn items itself.
class CSwatchMenu : public CMenu {
public:
    // One entry for each paint of an item, so an item painted twice appears twice.
    std::vector<UINT> drawnStates;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        mis->itemWidth = 140;
        // The item data serves as the height in pixels: the items appended with 24 and 40 get
        // those heights.
        mis->itemHeight = static_cast<UINT>(mis->itemData);
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        drawnStates.push_back(dis->itemState);
        CDC* dc = CDC::FromHandle(dis->hDC);
        const bool selected = dis->itemState & ODS_SELECTED;
        dc->FillSolidRect(&dis->rcItem, selected ? RGB(200, 0, 0) : RGB(0, 160, 0));
    }
};

TEST_F(MenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheMenuUnlessTheOwnerDoes) {
    CSwatchMenu swatches;
    ASSERT_TRUE(swatches.CreatePopupMenu());
    swatches.AppendMenu(MF_OWNERDRAW, 11, reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(24)));
    swatches.AppendMenu(MF_OWNERDRAW | MF_GRAYED, 12, reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(40)));
    QImage picture;
    QRect firstItem;
    ScopedMenuChooser chooser([&](CMenuTrackRequest& request) {
        return DriveMenu(request, [&](QMenu* menu) {
            // Highlights the first item before the picture is taken, so it is painted in the
            // selected colour, red.
            TypeInMenu(Qt::Key_Down);
            firstItem = menu->actionGeometry(menu->actions()[0]);
            picture = menu->grab().toImage();
        });
    });
    EXPECT_EQ(swatches.TrackPopupMenu(TPM_RETURNCMD, 60, 60, &owner), 0);
    EXPECT_EQ(firstItem.height(), 24);
    ASSERT_FALSE(picture.isNull());
    picture.save(QString::fromStdWString(vorn_test::PicturePath("menu_owner_drawn.png").GetString()));
    EXPECT_EQ(QColor(picture.pixel(firstItem.center())), QColor(200, 0, 0));  // selected
    ASSERT_FALSE(swatches.drawnStates.empty());
    bool sawGrayed = false;
    // The list mixes the states of both items, so one grayed entry anywhere is enough.
    for (UINT s : swatches.drawnStates) sawGrayed = sawGrayed || (s & ODS_GRAYED);
    EXPECT_TRUE(sawGrayed);
    // One message for each of the two items: the owner is sent the measure request even though the
    // menu supplies the size.
    EXPECT_EQ(owner.Of(WM_MEASUREITEM).size(), 2u);

    // An owner that draws the items itself leaves the menu's DrawItem out.
    swatches.drawnStates.clear();
    // The chooser is still installed, so the second track repeats the same steps and overwrites
    // picture and firstItem. The first item is selected again, but now shows the owner's blue in
    // place of red.
    owner.drawsItems = true;
    EXPECT_EQ(swatches.TrackPopupMenu(TPM_RETURNCMD, 60, 60, &owner), 0);
    EXPECT_TRUE(swatches.drawnStates.empty());
    EXPECT_EQ(QColor(picture.pixel(firstItem.center())), QColor(0, 0, 255));
}

}  // namespace

namespace {

// The context-menu pattern of the program: a popup made owner-drawn item by item, its states
// brought up to date through the receiving window's command route, then tracked.
struct CItemRecord {
    UINT id;
    // A copy of the text, because turning the item into an owner-drawn one puts a pointer in the
    // place of its string.
    CString text;
};

class CConvertedMenu : public CMenu {
public:
    // The menu items hold raw pointers to these records. Each record has its own allocation, so
    // its address stays the same while the vector grows; the records must live as long as the menu
    // can be drawn.
    std::vector<std::unique_ptr<CItemRecord>> records;
    // The last state painted for each id; a later paint of the same item overwrites it.
    std::map<UINT, UINT> drawnStates;

    // Reads id, state and text of each item before replacing it in place, since the change
    // discards the text. Positions do not shift, while the records end up in reverse order of the
    // items.
    void ConvertToOwnerDraw() {
        for (int i = GetMenuItemCount() - 1; i >= 0; --i) {
            const UINT id = GetMenuItemID(i);
            const UINT state = GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
            CString text;
            GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            records.push_back(std::make_unique<CItemRecord>(CItemRecord{id, text}));
            // The flags given here replace the old state, so checked, grayed and disabled are
            // passed on explicitly; without them an item appended as checked would lose its mark.
            // An id of -1 is passed through unchanged, which lets an item keep its submenu.
            ModifyMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_OWNERDRAW | (state & (MF_CHECKED | MF_GRAYED | MF_DISABLED)),
                       id, reinterpret_cast<LPCTSTR>(records.back().get()));
        }
    }
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        mis->itemWidth = 120;
        mis->itemHeight = 22;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        auto* record = reinterpret_cast<CItemRecord*>(dis->itemData);
        // An item without a record has no text to show and is left undrawn.
        if (!record) return;
        drawnStates[record->id] = dis->itemState;
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, GetSysColor((dis->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_MENU));
        CRect text = dis->rcItem;
        // Leaves room for the check mark, which takes up x from 6 to 13.
        text.left += 24;
        // Keeps the text from painting a background box over the highlight colour filled in above.
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSysColor((dis->itemState & ODS_GRAYED) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        dc->DrawText(record->text, &text, DT_SINGLELINE | DT_VCENTER);
        // Centred in the item height of 22: 7 pixels above, 8 for the mark, 7 below.
        if (dis->itemState & ODS_CHECKED) dc->FillSolidRect(6, dis->rcItem.top + 7, 8, 8, RGB(0, 0, 0));
    }
};

// The command target the menu states are asked from. Its update handlers set opposite check marks,
// Alpha off and Beta on, so a state that comes from elsewhere shows up in the test.
class CReceiver : public CCmdTarget {
public:
    void OnAlpha() {}
    void OnBeta() {}
    void OnUpdateAlpha(CCmdUI* pCmdUI) { pCmdUI->SetCheck(0); }
    void OnUpdateBeta(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};
// ID_CTX_ORPHAN has no entry here on purpose of the test below: a command without a handler must
// end up grayed.
BEGIN_MESSAGE_MAP(CReceiver, CCmdTarget)
    ON_COMMAND(ID_CTX_ALPHA, &CReceiver::OnAlpha)
    ON_COMMAND(ID_CTX_BETA, &CReceiver::OnBeta)
    ON_UPDATE_COMMAND_UI(ID_CTX_ALPHA, &CReceiver::OnUpdateAlpha)
    ON_UPDATE_COMMAND_UI(ID_CTX_BETA, &CReceiver::OnUpdateBeta)
END_MESSAGE_MAP()

TEST_F(MenuTest, UpdatedStatesOfConvertedItemsAreWhatTheyDraw) {
    CConvertedMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING | MF_CHECKED, ID_CTX_ALPHA, L"Alpha");  // appended checked
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_CTX_BETA, L"Beta");
    menu.AppendMenu(MF_STRING, ID_CTX_ORPHAN, L"Orphan");
    menu.ConvertToOwnerDraw();
    CReceiver receiver;
    for (int i = menu.GetMenuItemCount() - 1; i >= 0; --i) {
        const UINT id = menu.GetMenuItemID(i);
        // Separators (0) and submenu items (-1) have no command that could be sent to the
        // receiver.
        if (id == 0 || id == static_cast<UINT>(-1)) continue;
        CCmdUI state;
        state.m_pMenu = &menu;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(menu.GetMenuItemCount());
        state.m_nID = id;
        // The TRUE asks for the item to be disabled when the receiver has no handler for its id,
        // which is what grays "Orphan".
        state.DoUpdate(&receiver, TRUE);
    }
    QImage picture;
    ScopedMenuChooser chooser([&](CMenuTrackRequest& request) {
        // Only takes the picture, which makes the items draw themselves; nothing is chosen, so
        // tracking returns 0.
        return DriveMenu(request, [&](QMenu* shown) { picture = shown->grab().toImage(); });
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, 80, 80, &owner), 0);
    picture.save(QString::fromStdWString(vorn_test::PicturePath("menu_converted.png").GetString()));
    // Has to come before the lookups below: operator[] adds a zero state for an item that was not
    // drawn, and zero would pass the test for "not checked".
    ASSERT_EQ(menu.drawnStates.count(ID_CTX_ALPHA), 1u);
    EXPECT_EQ(menu.drawnStates[ID_CTX_ALPHA] & ODS_CHECKED, 0u);  // the handler's state, not the appended one
    EXPECT_EQ(menu.drawnStates[ID_CTX_BETA] & ODS_CHECKED, ODS_CHECKED);
    EXPECT_EQ(menu.drawnStates[ID_CTX_ORPHAN] & ODS_GRAYED, ODS_GRAYED);  // no handler
    EXPECT_EQ(menu.drawnStates[ID_CTX_BETA] & ODS_GRAYED, 0u);
}

}  // namespace
