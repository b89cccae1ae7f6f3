// Controls that show an image list their owner handed them: the owner may destroy the list first
// (a page's members go before its child windows), and the control then shows no images instead
// of reading the freed list.
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <vector>

#include "notify_host.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/native_control.h"
#include "platform/ui/test_support.h"
#include "platform/ui/tool_bar_ctrl.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/window_api.h"

namespace {

void MakeRedList(CImageList& images) {
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    std::vector<std::uint32_t> pixels(16 * 16, 0x00FF0000u);
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(16, 16, 1, 32, pixels.data()));
    ASSERT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
}

HIMAGELIST Held(HWND control, UINT get, WPARAM slot) {
    return reinterpret_cast<HIMAGELIST>(::SendMessage(control, get, slot, 0));
}

TEST(ImageListHolders, AListDestroyedByItsOwnerIsNoLongerHeld) {
    NotifyHost host;
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 120), &host, 1));
    list.InsertColumn(0, L"Name", LVCFMT_LEFT, 150);
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 130, 200, 250), &host, 2));
    CToolBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | TBSTYLE_FLAT, CRect(210, 0, 400, 24), &host, 3));
    TBBUTTON button{};
    button.iBitmap = 0;
    button.idCommand = 100;
    button.fsState = TBSTATE_ENABLED;
    bar.AddButtons(1, &button);

    struct Slot {
        const char* what;
        CWnd* control;
        UINT set, get;
        WPARAM slot;
    } cases[] = {
        {"list, small images", &list, LVM_SETIMAGELIST, LVM_GETIMAGELIST, LVSIL_SMALL},
        {"list, normal images", &list, LVM_SETIMAGELIST, LVM_GETIMAGELIST, LVSIL_NORMAL},
        {"list, state images", &list, LVM_SETIMAGELIST, LVM_GETIMAGELIST, LVSIL_STATE},
        {"tree, images", &tree, TVM_SETIMAGELIST, TVM_GETIMAGELIST, TVSIL_NORMAL},
        {"tree, state images", &tree, TVM_SETIMAGELIST, TVM_GETIMAGELIST, TVSIL_STATE},
        {"tool bar, images", &bar, TB_SETIMAGELIST, TB_GETIMAGELIST, 0},
        {"tool bar, hot images", &bar, TB_SETHOTIMAGELIST, TB_GETHOTIMAGELIST, 0},
        {"tool bar, disabled images", &bar, TB_SETDISABLEDIMAGELIST, TB_GETDISABLEDIMAGELIST, 0},
    };
    for (const Slot& s : cases) {
        const HWND h = s.control->GetSafeHwnd();
        auto owned = std::make_unique<CImageList>();
        MakeRedList(*owned);
        CImageList kept;
        MakeRedList(kept);
        // Setting a slot answers the list it held before, whichever slot it is.
        ::SendMessage(h, s.set, s.slot, reinterpret_cast<LPARAM>(kept.GetSafeHandle()));
        EXPECT_EQ(reinterpret_cast<HIMAGELIST>(::SendMessage(h, s.set, s.slot, reinterpret_cast<LPARAM>(owned->GetSafeHandle()))),
                  kept.GetSafeHandle())
            << s.what;
        list.InsertItem(0, L"row", 0);
        tree.InsertItem(L"item", 0, 0);
        vorn_test::ProcessEvents();
        owned.reset();
        EXPECT_EQ(Held(h, s.get, s.slot), nullptr) << s.what;
        // Rows added and a paint afterwards ask the control for its images.
        list.InsertItem(1, L"row", 0);
        tree.InsertItem(L"item", 0, 0);
        s.control->Invalidate();
        vorn_test::ProcessEvents();
        (void)s.control->GetWidget()->grab();
        // The slot takes a list again, and holds it until its own end.
        ::SendMessage(h, s.set, s.slot, reinterpret_cast<LPARAM>(kept.GetSafeHandle()));
        EXPECT_EQ(Held(h, s.get, s.slot), kept.GetSafeHandle()) << s.what;
        ::SendMessage(h, s.set, s.slot, 0);
        list.DeleteAllItems();
        tree.DeleteAllItems();
    }
}

// A copy of a held list is a list of its own: destroying the original leaves the copy held.
TEST(ImageListHolders, ACopyOfAHeldListStaysHeldWhenTheOriginalGoes) {
    NotifyHost host;
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 120), &host, 1));
    auto original = std::make_unique<CImageList>();
    MakeRedList(*original);
    list.SetImageList(original.get(), LVSIL_SMALL);
    CImageList copy;
    ASSERT_TRUE(copy.Create(original.get()));
    list.SetImageList(&copy, LVSIL_STATE);
    original.reset();
    EXPECT_EQ(Held(list.GetSafeHwnd(), LVM_GETIMAGELIST, LVSIL_SMALL), nullptr);
    EXPECT_EQ(Held(list.GetSafeHwnd(), LVM_GETIMAGELIST, LVSIL_STATE), copy.GetSafeHandle());
}

}  // namespace
