// The swap chooser: its two groups, the preview messages to the grid that started the drag, and
// the choice it returns.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/swap_chooser_dlg.h"
#include "../platform/ui/frame_picture.h"

namespace {

// The grid that started the drag: records the preview messages.
class RecordingOwner : public CWnd {
public:
    // A real window is created because the dialog sends its previews as window messages, which
    // need a handle to arrive at.
    RecordingOwner() {
        CreateEx(0, nullptr, L"grid", WS_OVERLAPPED | WS_CAPTION, 0, 0, 300, 200, nullptr, nullptr);
    }
    // The defaulted comparison lets whole message lists be checked with EXPECT_EQ.
    struct Message {
        UINT id;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> messages;
    std::vector<COleDateTime> previewedTimes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Records the three preview messages and still passes them on to the base class, as it
        // does with the rest.
        if (message >= WM_USER + 37 && message <= WM_USER + 39) {
            messages.push_back({message, wParam, lParam});
            // With lParam 1, wParam is the address of a start time, so the time is copied while
            // the message is being handled. With lParam 0 it is a swap's plain value and must not
            // be read through.
            if (message == WM_USER + 39 && lParam == 1) previewedTimes.push_back(*reinterpret_cast<COleDateTime*>(wParam));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

constexpr UINT kShow = WM_USER + 37, kHide = WM_USER + 38, kTarget = WM_USER + 39;

}  // namespace

// Gives the chooser two swaps and two free times, with an owner that records what the dialog
// sends. The rows of the list run through both groups: 0 and 1 are the swaps, 2 and 3 the times.
// Owner and vectors are fixture members, so they outlive the dialogs made in the test bodies,
// which hold their addresses.
class SwapChooserTest : public DialogTest {
protected:
    // A click on a row of the list, as the user makes it.
    static void ClickRow(CSwapChooserDlg& dlg, int row, bool twice = false) {
        CRect r;
        // A failure here leaves just ClickRow; the calling test goes on with its next step.
        ASSERT_TRUE(dlg.m_list.GetItemRect(row, &r, LVIR_BOUNDS));
        if (twice) vorn_test::DoubleClick(&dlg.m_list, r.CenterPoint());
        else vorn_test::Click(&dlg.m_list, r.CenterPoint());
        vorn_test::ProcessEvents();
    }
    std::vector<CSwapRecord> swaps{{L"Maths 7b, Tuesday 09:00", 501}, {L"French 8a, Tuesday 10:00", 502}};
    std::vector<CFreeTimeRecord> times{{L"Wednesday 11:00", COleDateTime(2024, 3, 6, 11, 0, 0)},
                                       {L"Friday 08:00", COleDateTime(2024, 3, 8, 8, 0, 0)}};
    RecordingOwner owner;
};

TEST_F(SwapChooserTest, PreviewFollowsTheHighlightedRowAndOkTakesIt) {
    CSwapChooserDlg dlg(&swaps, &times, &owner, nullptr);
    const INT_PTR result = RunModal(dlg, [&] {
        EXPECT_EQ(dlg.m_swapCount, 2);
        EXPECT_EQ(dlg.m_list.GetItemCount(), 4);
        SaveWindowPicture(&dlg, "swap_chooser.png");
        // Drops whatever was sent while the dialog opened, so the counts below start at the first
        // click.
        owner.messages.clear();
        ClickRow(dlg, 1);
        // Row 3 comes after two swaps, so it is time 3 - 2 = 1, Friday 08:00.
        ClickRow(dlg, 3);
        SaveWindowPicture(&dlg, "swap_chooser_time.png");
        // Swapping first (its value), then moving (the start's address); each followed by "show".
        std::vector<RecordingOwner::Message> previews;
        // Hide messages between two previews are left out, so the test does not fix whether moving
        // the highlight sends one.
        for (const auto& m : owner.messages)
            if (m.id != kHide) previews.push_back(m);
        ASSERT_EQ(previews.size(), 4u);
        EXPECT_EQ(previews[0], (RecordingOwner::Message{kTarget, 502, 0}));
        EXPECT_EQ(previews[1], (RecordingOwner::Message{kShow, 0, 0}));
        EXPECT_EQ(previews[2].id, kTarget);
        // The address in wParam is not compared; the time copied by the owner is checked instead.
        EXPECT_EQ(previews[2].lParam, 1);
        EXPECT_EQ(previews[3], (RecordingOwner::Message{kShow, 0, 0}));
        EXPECT_EQ(owner.previewedTimes, std::vector<COleDateTime>{times[1].start});
        owner.messages.clear();
        PressButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    // The list was cleared just before OK, so closing sends a single hide and no further preview.
    EXPECT_EQ(owner.messages, (std::vector<RecordingOwner::Message>{{kHide, 0, 0}}));
    EXPECT_EQ(dlg.m_choseSwap, 0);
    // The choice is readable from the dialog's members after it has closed.
    EXPECT_EQ(dlg.m_chosenTime, times[1].start);
}

TEST_F(SwapChooserTest, SwapChosenLeavesTheTimeAtItsStart) {
    CSwapChooserDlg dlg(&swaps, &times, &owner, nullptr);
    ASSERT_EQ(RunModal(dlg, [&] {
        ClickRow(dlg, 0);
        Key(Qt::Key_Return);  // Enter presses OK
    }),
              IDOK);
    EXPECT_EQ(dlg.m_choseSwap, 1);
    EXPECT_EQ(dlg.m_chosenValue, 501u);
    // Choosing a swap leaves the time at its initial value, so callers have to look at m_choseSwap
    // before using m_chosenTime.
    EXPECT_EQ(dlg.m_chosenTime, COleDateTime(2000, 1, 1, 0, 0, 0));
    EXPECT_EQ(owner.messages.back(), (RecordingOwner::Message{kHide, 0, 0}));
}

TEST_F(SwapChooserTest, OkWithoutARowStaysAndSaysNothing) {
    CSwapChooserDlg dlg(&swaps, &times, &owner, nullptr);
    bool stayed = false;
    EXPECT_EQ(RunModal(dlg, [&] {
        // Nothing has been highlighted yet. Clearing here means a message from the refused OK
        // would show up in the check two steps on.
        owner.messages.clear();
        PressButton(dlg, IDOK);
        stayed = IsOpen(dlg);
        EXPECT_TRUE(owner.messages.empty());
        Key(Qt::Key_Escape);  // Escape cancels and hides the preview
    }),
              IDCANCEL);
    EXPECT_TRUE(stayed);
    // The one hide comes from Escape, since the OK without a row sent nothing.
    EXPECT_EQ(owner.messages, (std::vector<RecordingOwner::Message>{{kHide, 0, 0}}));
}

// Where the reason stands: above the list, or nowhere when there is none.
struct RefusalShown {
    // These defaults are also the answer when the dialog has no such control: not visible, with no
    // text.
    bool visible = false;
    CString text;
    int listTop = 0, textBottom = 0;  // in the dialog's client area
};

static RefusalShown ShownRefusal(CSwapChooserDlg& dlg) {
    RefusalShown shown;
    CWnd* refusal = dlg.GetDlgItem(CSwapChooserDlg::kRefusalId);
    if (!refusal) return shown;
    shown.visible = refusal->IsWindowVisible();
    refusal->GetWindowText(shown.text);
    CRect text, list;
    refusal->GetWindowRect(&text);
    dlg.m_list.GetWindowRect(&list);
    // GetWindowRect gives screen coordinates; both rectangles are moved to the dialog's client
    // area so that 0 means its top edge wherever the window stands.
    dlg.ScreenToClient(&text);
    dlg.ScreenToClient(&list);
    shown.listTop = list.top;
    shown.textBottom = text.bottom;
    return shown;
}

TEST_F(SwapChooserTest, WithSwapsTheListStandsAloneUnderNoReason) {
    CSwapChooserDlg dlg(&swaps, &times, &owner, nullptr);
    RunModal(dlg, [&] {
        EXPECT_EQ(dlg.m_list.GetGroupCount(), 2);
        const RefusalShown shown = ShownRefusal(dlg);
        EXPECT_FALSE(shown.visible);
        // With swaps on offer no space is kept for a reason, and the list begins at the very top.
        EXPECT_EQ(shown.listTop, 0);
        Key(Qt::Key_Escape);
    });
}

TEST_F(SwapChooserTest, OnlyFreeTimesSaysWhyAndADoubleClickTakesOne) {
    const std::vector<CSwapRecord> none;
    CSwapChooserDlg dlg(&none, &times, &owner, nullptr);
    // Set before RunModal, so the text is there when the dialog lays itself out.
    dlg.m_strRefusal = L"Maths 7b cannot take the hour of French 8a: Anna Weber teaches Science 5b then, "
                       L"and the reason goes on long enough to take more than one line.";
    ASSERT_EQ(RunModal(dlg, [&] {
        EXPECT_EQ(dlg.m_swapCount, 0);
        // No empty "Swap with an entry" heading; the reason is read above the list.
        EXPECT_EQ(dlg.m_list.GetGroupCount(), 1);
        const RefusalShown shown = ShownRefusal(dlg);
        EXPECT_TRUE(shown.visible);
        EXPECT_EQ(shown.text, dlg.m_strRefusal);
        EXPECT_GT(shown.textBottom, 20);  // two lines at least
        EXPECT_GE(shown.listTop, shown.textBottom);
        SaveWindowPicture(&dlg, "swap_chooser_refusal.png");
        // Without swaps, row 0 is the first free time. The double click both chooses it and closes
        // the dialog with IDOK; no button is pressed.
        ClickRow(dlg, 0, true);
    }),
              IDOK);
    EXPECT_EQ(dlg.m_choseSwap, 0);
    EXPECT_EQ(dlg.m_chosenTime, times[0].start);
    EXPECT_EQ(owner.messages.back(), (RecordingOwner::Message{kHide, 0, 0}));
}
