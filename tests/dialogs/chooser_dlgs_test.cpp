// The activity chooser and the activity resolver driven as a user drives them.
#include <gtest/gtest.h>

#include "controls/option_tree_item_check_box.h"
#include "controls/option_tree_item_radio.h"
#include "dialog_fixture.h"
#include "dialogs/activity_chooser.h"
#include "dialogs/activity_resolve_dlg.h"
#include "model/entity.h"
#include "../platform/ui/frame_picture.h"

namespace {

// The labels of the rows under the root, depth-first, groups in brackets.
std::vector<CString> RowLabels(COptionTree& tree) {
    // The explicit stack stands in for recursion. Rows are popped from the back, so each set of
    // siblings goes on in reverse and comes off in tree order, with a row's children ahead of its
    // next sibling.
    std::vector<CString> labels;
    std::vector<COptionTreeItem*> stack;
    for (COptionTreeItem* i = tree.GetRootItem()->GetFirstChild(); i; i = i->GetNextSibling()) stack.push_back(i);
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        COptionTreeItem* item = stack.back();
        stack.pop_back();
        // A row of the plain kind gets brackets even when it has no children. That is how a row
        // without a tick box shows in the result, such as "[Drama]" in the first test.
        labels.push_back(item->GetFirstChild() || item->GetKind() == COptionTreeItem::kPlain
                             ? L"[" + item->GetLabel() + L"]" : item->GetLabel());
        std::vector<COptionTreeItem*> children;
        for (COptionTreeItem* c = item->GetFirstChild(); c; c = c->GetNextSibling()) children.push_back(c);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return labels;
}

}  // namespace

class ChooserDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        plan.AddEntity(1, kEntityClass, L"7b");
        plan.AddEntity(2, kEntityTeacher, L"Ada");
        plan.AddEntity(3, kEntityTeacher, L"Grace");
        plan.AddActivity(10, L"Maths", {1, 2});
        plan.AddActivity(11, L"French", {1, 3});
        plan.AddActivity(12, L"Chess", {3});
        plan.AddActivity(13, L"Drama", {1});
        // Entity 1 takes part in Maths, French and Drama, and the expected labels leave it out:
        // Maths with {1, 2} reads "Maths: Ada", while Drama with {1} alone reads just "Drama".
        data.m_nCurrentEntity = 1;
    }
};

TEST_F(ChooserDlgTest, GroupsByListAndUntickedIdsLeaveTheLists) {
    // The first list holds id 10 twice and id 404, which has no activity. The duplicate gets a row
    // of its own and 404 gets none; the empty blocked list adds no group.
    std::vector<int> first{10, 11, 10, 404}, filled{13}, blocked{}, others{12};
    CActivityChooser dlg(&first, &filled, &blocked, &others, nullptr);
    const INT_PTR result = RunModal(dlg, [&] {
        SaveWindowPicture(&dlg, "activity_chooser.png");
        const CString A = L"[" + Text(IDS_DLG_CHOOSER_PLACEABLE) + L"]",
                      A1 = L"[" + Text(IDS_DLG_CHOOSER_WITH_ENTITY) + L"]",
                      A2 = L"[" + Text(IDS_DLG_CHOOSER_OTHERS) + L"]",
                      B = L"[" + Text(IDS_DLG_CHOOSER_NOT_PLACEABLE) + L"]",
                      B2 = L"[" + Text(IDS_DLG_CHOOSER_FILLED) + L"]";
        EXPECT_EQ(RowLabels(dlg.Tree()),
                  (std::vector<CString>{A, A1, L"Maths: Ada", L"French: Grace", L"Maths: Ada", A2, L"Chess: Grace", B, B2,
                                        L"[Drama]"}));
        // Three rows from the first list and one from the others carry ticks, 3 + 1 = 4. Drama
        // sits in a not placeable group and has no tick box, so it is not counted.
        ASSERT_EQ(dlg.m_checkItems.size(), 4u);
        // Unticking one row takes its id out wherever it occurs in the list: {10, 11, 10, 404}
        // becomes {11, 404}, although the other Maths row is still ticked.
        ToggleTick(dlg, dlg.m_checkItems[2]);  // the second Maths row
        PressButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(first, (std::vector<int>{11, 404}));  // both Maths gone; an id without activity stays
    EXPECT_EQ(others, std::vector<int>{12});
    EXPECT_EQ(filled, std::vector<int>{13});
}

TEST_F(ChooserDlgTest, CancelAndTheNotPlaceableListsAloneChangeNothing) {
    std::vector<int> first{10}, filled{13}, blocked{12}, others{11};
    CActivityChooser dlg(&first, &filled, &blocked, &others, nullptr);
    EXPECT_EQ(RunModal(dlg, [&] {
        // Every tick is changed before Cancel, so both placeable lists would come back different
        // if the dialog wrote to them before OK.
        for (COptionTreeItemCheckBox* row : dlg.m_checkItems) ToggleTick(dlg, row);
        PressButton(dlg, IDCANCEL);
    }),
              IDCANCEL);
    EXPECT_EQ(first, std::vector<int>{10});
    EXPECT_EQ(others, std::vector<int>{11});

    // With both placeable lists empty their group is left out, and the tree starts with the not
    // placeable one. OK then has no ticks to apply and leaves filled and blocked as they were.
    std::vector<int> none, none2;
    CActivityChooser onlyB(&none, &filled, &blocked, &none2, nullptr);
    EXPECT_EQ(RunModal(onlyB, [&] {
        EXPECT_EQ(RowLabels(onlyB.Tree()).front(), L"[" + Text(IDS_DLG_CHOOSER_NOT_PLACEABLE) + L"]");
        PressButton(onlyB, IDOK);
    }),
              IDOK);
    EXPECT_EQ(filled, std::vector<int>{13});
    EXPECT_EQ(blocked, std::vector<int>{12});
}

TEST_F(ChooserDlgTest, ResolverReturnsTheChosenCandidatesActivity) {
    // The option counts the rows shown, whereas the result is an activity id. A cancelled dialog
    // is expected to leave the result at 0 even after another option was clicked.
    struct Case { const char* what; int option; int result; bool ok; bool keys = false; };
    const Case cases[] = {
        {"unchanged: the first candidate", 0, 10, true},
        {"the third option is the candidate after the missing one", 2, 12, true},
        {"the third option walked to with the keys", 2, 12, true, true},
        {"cancel", 1, 0, false},
    };
    for (const Case& c : cases) {
        // The options are 10, 11 and 12, so option 2 must give 12. Using the option number as an
        // index into this list would give 11, because 505 still takes up a place here.
        const std::vector<int> candidates{10, 505, 11, 12};  // 505 has no activity: no option
        const CEntity& teacher = *data.FindEntity(3);
        // Both texts arrive with stray characters around them. The dialog is expected to strip the
        // blanks and the tab from the first, and the leading colon, blank and line end from the
        // second.
        CActivityResolveDlg dlg(&candidates, &teacher, L" 7b \t", L": Chess\r\n", nullptr);
        const INT_PTR result = RunModal(dlg, [&] {
            EXPECT_EQ(dlg.m_cellText, CString(L"7b"));
            EXPECT_EQ(dlg.m_detailText, CString(L"Chess"));
            ASSERT_EQ(dlg.m_choiceItem->Options().size(), 3u);
            // The first option is checked from the start, which is why the unchanged case can
            // press OK without a click and still get activity 10.
            EXPECT_EQ(CRecordDialog::CheckedIndexOf(dlg.m_choiceItem), 0);
            if (c.keys) {
                // Return on the row's label opens it, Down walks, Return takes the option.
                COptionTree& tree = dlg.Tree();
                // The row's position is in content coordinates, so the scroll position is taken
                // off to get a point in the list window; 8 more pixels land inside the row.
                vorn_test::Click(&tree.GetList(),
                                 CPoint(20, dlg.m_choiceItem->GetContentY() - tree.GetScrollPosition() + 8));
                Key(Qt::Key_Return);
                // The walk starts at the checked option 0, so the number of Down presses equals
                // the option wanted: two presses reach option 2.
                for (int k = 0; k < c.option; ++k) Key(Qt::Key_Down);
                Key(Qt::Key_Return);
                vorn_test::ProcessEvents();
                EXPECT_EQ(CRecordDialog::CheckedIndexOf(dlg.m_choiceItem), c.option) << c.what;
            } else if (c.option) {
                ClickOption(dlg, dlg.m_choiceItem, c.option);
            }
            // Enter and Escape do nothing; only the buttons close it.
            Key(Qt::Key_Return);
            Key(Qt::Key_Escape);
            EXPECT_TRUE(IsOpen(dlg));
            if (c.option == 2) SaveWindowPicture(&dlg, "activity_resolve.png");
            PressButton(dlg, c.ok ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL) << c.what;
        EXPECT_EQ(dlg.m_result, c.result) << c.what;
    }
}
