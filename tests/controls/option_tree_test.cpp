// The option tree: its structure and notifications, the list window's layout, selection,
// keyboard navigation over the drawn rows, the editing protocol and the splitter.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/option_tree_item_check_box.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_date.h"
#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_radio.h"
#include "controls/option_tree_item_spinner.h"
#include "controls/option_tree_item_static.h"
#include "option_tree_fixture.h"
#include "platform/ui/edit.h"

namespace {

// The fallback text "(none)" makes a lost selection show up as a readable mismatch, where calling
// GetLabel on a null item would bring the test down.
std::wstring SelectedLabel(COptionTree& tree) {
    COptionTreeItem* item = tree.GetSelectedItem();
    return item ? std::wstring(item->GetLabel().GetString()) : L"(none)";
}

}  // namespace

// The fixture records what the tree sends its owner: notifications holds the codes, and items
// holds the rows they were about, in the same order. The ids show that numbering starts at 1 with
// the first row added and runs on across levels.
TEST_F(OptionTreeTest, ItemsAreNumberedInInsertionOrderAndOwnedByTheTree) {
    COptionTreeItem* group = Add<COptionTreeItem>(nullptr, L"Group");
    COptionTreeItem* first = Add<COptionTreeItem>(group, L"First");
    COptionTreeItem* second = Add<COptionTreeItem>(group, L"Second");
    EXPECT_EQ(group->GetId(), 1);
    EXPECT_EQ(first->GetId(), 2);
    EXPECT_EQ(second->GetId(), 3);
    EXPECT_EQ(group->GetFirstChild(), first);
    EXPECT_EQ(first->GetNextSibling(), second);
    // One -1101 for each insert and nothing else, because the whole vector is compared.
    EXPECT_EQ(notifications, (std::vector<int>{-1101, -1101, -1101}));
    // The group already stands in the tree, and this call hands back null instead of a row.
    EXPECT_EQ(tree->InsertItem(group, nullptr), nullptr);
    // A kind of each family.
    EXPECT_EQ(first->GetKind(), 1);
    // A static row shares kind 1 with the plain row, so GetKind alone cannot tell these two apart.
    EXPECT_EQ(Add<COptionTreeItemStatic>(group, L"Static")->GetKind(), 1);
    EXPECT_EQ(Add<COptionTreeItemCheckBox>(group, L"Check")->GetKind(), 2);
}

TEST_F(OptionTreeTest, DeletingSendsParentFirstAndDropsTheSelection) {
    COptionTreeItem* group = Add<COptionTreeItem>(nullptr, L"Group");
    COptionTreeItem* row = Add<COptionTreeItem>(group, L"Row");
    tree->ExpandAllItems();
    vorn_test::Click(&List(), LabelPoint(row));
    ASSERT_EQ(tree->GetSelectedItem(), row);
    // Drops what the inserts and the click recorded, in items as well as in notifications, so that
    // the exact comparisons below see the deletion alone.
    TakeNotifications();
    tree->DeleteItem(group);
    EXPECT_EQ(tree->GetSelectedItem(), nullptr);
    EXPECT_EQ(notifications, (std::vector<int>{-1102, -1102}));
    // Only the addresses are compared. The rows have left the tree by now, so group and row must
    // not be dereferenced from here on.
    EXPECT_EQ(items, (std::vector<COptionTreeItem*>{group, row}));
    EXPECT_EQ(tree->GetRootItem()->GetFirstChild(), nullptr);
    // Clearing from the root tells with no item first.
    Add<COptionTreeItem>(nullptr, L"Again");
    TakeNotifications();
    // A null item means the whole tree. Two entries follow, null for the clearing itself and then
    // the row "Again", which is why the size is checked before front() is read.
    tree->DeleteItem(nullptr);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.front(), nullptr);
}

TEST_F(OptionTreeTest, EnumItemsSkipsTheChildrenOfARefusedRow) {
    COptionTreeItem* a = Add<COptionTreeItem>(nullptr, L"A");
    Add<COptionTreeItem>(a, L"A1");
    COptionTreeItem* b = Add<COptionTreeItem>(nullptr, L"B");
    Add<COptionTreeItem>(b, L"B1");
    // Static so that the lambda below can reach it without a capture, since only a lambda that
    // captures nothing converts to a plain function pointer. It outlives the test body, hence the
    // clear before use.
    static std::vector<std::wstring> visited;
    visited.clear();
    const int result = tree->EnumItems(nullptr, [](COptionTree*, COptionTreeItem* item, LPARAM) -> int {
        visited.push_back(item->GetLabel().GetString());
        // Gives 0 for A and 1 for the others. The 0 shuts out A1 but does not end the walk: B, the
        // next sibling, and its child B1 are still visited.
        return item->GetLabel() != CString(L"A");
    }, 0);
    // The single refusal at A decides the result, although the later calls for B and B1 returned
    // 1. A null callback, tried below, gives 0 as well.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(visited, (std::vector<std::wstring>{L"A", L"B", L"B1"}));
    EXPECT_EQ(tree->EnumItems(nullptr, nullptr, 0), 0);
}

TEST_F(OptionTreeTest, ColumnWidthStaysBetween16AndTheClientWidthLess16) {
    CRect client;
    List().GetClientRect(&client);
    struct Case { int asked; int stored; };
    // One width below the range, one inside it, one exactly on the upper limit and one beyond it.
    // 5 is raised to 16, and 5000 is cut to the client width less 16.
    const Case cases[] = {{5, 16}, {100, 100}, {client.Width() - 16, client.Width() - 16}, {5000, client.Width() - 16}};
    for (const Case& c : cases) {
        tree->SetColumnWidth(c.asked);
        EXPECT_EQ(tree->GetColumnWidth(), c.stored) << c.asked;
    }
    // Without a window any width from 16 up is stored.
    COptionTree unplaced;
    unplaced.SetColumnWidth(900);
    EXPECT_EQ(unplaced.GetColumnWidth(), 900);
}

TEST_F(OptionTreeTest, InfoPaneTakesTheBottom50Pixels) {
    tree->MoveWindow(0, 0, 300, 300);
    CRect info, list;
    tree->GetInfo().GetWindowRect(&info);
    // GetWindowRect answers in screen coordinates, so both rectangles are brought into the tree's
    // own before they are compared with positions inside it.
    tree->ScreenToClient(&info);
    List().GetWindowRect(&list);
    tree->ScreenToClient(&list);
    // With a height of 300 the pane runs from 300 - 50 = 250 down to 300, and the list keeps the
    // 250 pixels above it.
    EXPECT_EQ(info, CRect(0, 250, 300, 300));
    EXPECT_EQ(list.Height(), 250);
    // Texts: the selection's label and description; with bit 0x4 a hint when nothing is selected.
    CString title, body;
    tree->GetInfo().GetTexts(title, body);
    EXPECT_TRUE(title.IsEmpty());
    COptionTree hinting;
    // A second tree under the same host, because the hint depends on the bits given at creation.
    // The fixture's tree has just shown an empty title in the same state, with nothing selected.
    ASSERT_TRUE(hinting.Create(WS_VISIBLE, CRect(0, 0, 200, 200), host.get(), 102, 0x1 | 0x4));
    hinting.GetInfo().GetTexts(title, body);
    EXPECT_EQ(title, CString(L"No Item Selected"));
    EXPECT_EQ(body, CString(L"Select an item to see its description."));
}

TEST_F(OptionTreeTest, LayoutPlacesRowsAndValueCells) {
    COptionTreeItem* group = Add<COptionTreeItem>(nullptr, L"Group");
    COptionTreeItem* a = Add<COptionTreeItem>(group, L"A");
    COptionTreeItem* sub = Add<COptionTreeItem>(a, L"Under A");
    COptionTreeItem* b = Add<COptionTreeItem>(group, L"B");
    tree->ExpandAllItems();
    struct Case { COptionTreeItem* item; int y; int indent; };
    // Rows follow each other every 21 pixels: 0, 21, 42, 63. A and B lie directly under the top
    // group and still have indent 0; the first step of 16 comes one level deeper, at "Under A".
    const Case cases[] = {{group, 0, 0}, {a, 21, 0}, {sub, 42, 16}, {b, 63, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->GetContentY(), c.y) << c.item->GetLabel().ToUtf8();
        EXPECT_EQ(c.item->GetIndent(), c.indent) << c.item->GetLabel().ToUtf8();
    }
    CRect client;
    List().GetClientRect(&client);
    // The cell is 20 pixels high, 63 to 83, one less than the distance between rows, and it
    // reaches to the right edge of the client area.
    EXPECT_EQ(b->GetValueRect(), CRect(155, 63, client.right, 83));
    // A box of 8 by 8 pixels whose top is 5 below the top of A's row (21 + 5 = 26). B has no
    // children, so its box is empty.
    EXPECT_EQ(a->GetExpandBox(), CRect(4, 26, 12, 34));
    EXPECT_TRUE(b->GetExpandBox().IsRectEmpty());
    // Collapsing A takes its child out of the drawn rows.
    a->SetExpanded(FALSE);
    // Row positions are read again only after this call. With "Under A" gone from the layout, B
    // moves up by one row, from 63 to 42.
    tree->UpdateScrollRange();
    EXPECT_EQ(b->GetContentY(), 42);
    int drawn = 0;
    // GetNextDrawn runs through the rows across levels, so the group, A and B are counted and the
    // collapsed child is not.
    for (COptionTreeItem* d = tree->GetFirstDrawn(); d; d = d->GetNextDrawn()) ++drawn;
    EXPECT_EQ(drawn, 3);
}

TEST_F(OptionTreeTest, ClicksNotifyInOrderAndRefusalsHold) {
    COptionTreeItem* group = Add<COptionTreeItem>(nullptr, L"Group");
    auto* edit = Add<COptionTreeItemEdit>(group, L"Name");
    edit->CreateEditWindow(0, 0);
    COptionTreeItem* parent = Add<COptionTreeItem>(group, L"Parent");
    Add<COptionTreeItem>(parent, L"Child");
    tree->ExpandAllItems();
    struct Case {
        const char* what;
        std::vector<int> refused;
        std::vector<int> expected;
        bool editing;
        bool parentExpanded;
    };
    // In these cases -1107 goes with selecting a row, -1110 with starting an edit and -1108 with
    // the expand box. A value click selects first and asks for the edit second, so a refused edit
    // still leaves both codes. The box sends -1108 alone, and refusing it keeps the parent
    // expanded.
    const Case cases[] = {
        {"value click", {}, {-1107, -1110}, true, true},
        {"refused edit start", {-1110}, {-1107, -1110}, false, true},
        {"expand box", {}, {-1108}, false, false},
        {"refused expand box", {-1108}, {-1108}, false, true},
    };
    for (const Case& c : cases) {
        // Every case starts from the same state. Without a cleared selection, a click on the row
        // still selected from the case before would not be a fresh selection, and the parent has
        // to be opened again after the case that collapses it.
        tree->SelectItem(nullptr);
        parent->SetExpanded(TRUE);
        tree->UpdateScrollRange();
        // Ends the edit that the first case leaves open, so that IsEditing below speaks for the
        // current click.
        edit->CommitChanges();
        List().SetFocus();
        // The codes the owner is to refuse during this case; an empty list lets everything pass.
        // Clearing the record afterwards keeps the notifications of the reset out of the
        // comparison.
        refuse = c.refused;
        TakeNotifications();
        const std::string what = c.what;
        // The case's name decides where the click goes: a name containing "box" hits the parent's
        // expand box, any other the value cell. Keep that in mind when renaming a case. The point
        // (8, row top + 9) lies inside the box, which spans 4 to 12 across and 5 to 13 below the
        // row's top.
        if (what.find("box") != std::string::npos)
            vorn_test::Click(&List(), CPoint(8, parent->GetContentY() - tree->GetScrollPosition() + 9));
        else
            vorn_test::Click(&List(), ValuePoint(edit));
        std::vector<int> got = TakeNotifications();
        // A commit of the row being left may come between; only the order of these counts.
        got.erase(std::remove(got.begin(), got.end(), -1105), got.end());
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(edit->IsEditing() != FALSE, c.editing) << c.what;
        EXPECT_EQ(parent->IsExpanded() != FALSE, c.parentExpanded) << c.what;
    }
    // The expand box never selects its row.
    EXPECT_NE(tree->GetSelectedItem(), parent);
}

TEST_F(OptionTreeTest, KeyboardMovesOverTheDrawnRows) {
    COptionTreeItem* g1 = Add<COptionTreeItem>(nullptr, L"G1");
    Add<COptionTreeItem>(g1, L"a");
    Add<COptionTreeItem>(g1, L"b");
    COptionTreeItem* g2 = Add<COptionTreeItem>(nullptr, L"G2");
    Add<COptionTreeItem>(g2, L"c");
    tree->ExpandAllItems();
    struct Step { int key; const wchar_t* selected; };
    struct Case { const char* what; std::vector<Step> steps; };
    // Each step gives a key and the label selected after it. In the "left" case, Left on the open
    // G2 collapses it and keeps it selected, Down then has no row below to go to, and the second
    // Left moves to b, the row drawn above. In the "right" case, Down from the collapsed G1 lands
    // on G2 because a and b are not drawn; the first Right opens G1 and the second steps to a.
    const Case cases[] = {
        {"down from nothing, then on", {{Qt::Key_Down, L"G1"}, {Qt::Key_Down, L"a"}, {Qt::Key_Down, L"b"}}},
        {"up from nothing is the last", {{Qt::Key_Up, L"c"}, {Qt::Key_Up, L"G2"}}},
        {"home and end", {{Qt::Key_End, L"c"}, {Qt::Key_Home, L"G1"}, {Qt::Key_Up, L"G1"}}},
        {"last row stays", {{Qt::Key_End, L"c"}, {Qt::Key_Down, L"c"}}},
        {"left collapses, then moves up", {{Qt::Key_End, L"c"}, {Qt::Key_Up, L"G2"}, {Qt::Key_Left, L"G2"},
                                          {Qt::Key_Down, L"G2"}, {Qt::Key_Left, L"b"}}},
        {"right expands, then moves down", {{Qt::Key_Home, L"G1"}, {Qt::Key_Left, L"G1"}, {Qt::Key_Down, L"G2"},
                                           {Qt::Key_Up, L"G1"}, {Qt::Key_Right, L"G1"}, {Qt::Key_Right, L"a"}}},
    };
    for (const Case& c : cases) {
        // Undoes the collapsing of the case before. Clearing the selection as well is what gives
        // the "from nothing" cases their start.
        tree->ExpandAllItems();
        tree->SelectItem(nullptr);
        List().SetFocus();
        for (const Step& s : c.steps) {
            Key(s.key);
            EXPECT_EQ(SelectedLabel(*tree), s.selected) << c.what << " key " << s.key;
        }
    }
    // Left on a row without children still asks the owner first.
    tree->ExpandAllItems();
    Key(Qt::Key_Home);
    Key(Qt::Key_Down);
    TakeNotifications();
    Key(Qt::Key_Left);
    // Row a has nothing to collapse, yet -1108 is sent for it; then the selection moves up to G1,
    // which sends -1107.
    EXPECT_EQ(TakeNotifications(), (std::vector<int>{-1108, -1107}));
    EXPECT_EQ(SelectedLabel(*tree), L"G1");
}

TEST_F(OptionTreeTest, EditingCarriesOnOverRowsAndCommitsOnce) {
    COptionTreeItem* group = Add<COptionTreeItem>(nullptr, L"Group");
    auto* first = Add<COptionTreeItemEdit>(group, L"First");
    first->CreateEditWindow(0, 0);
    auto* second = Add<COptionTreeItemEdit>(group, L"Second");
    second->CreateEditWindow(0, 0);
    auto* locked = Add<COptionTreeItemEdit>(group, L"Locked");
    locked->CreateEditWindow(0, 0);
    locked->m_bReadOnly = TRUE;
    tree->ExpandAllItems();
    // Enter starts editing the selected value row; its editor covers the cell and has the focus.
    vorn_test::Click(&List(), LabelPoint(first));
    // A click on the label only selects the row; it takes Enter, or a click in the value cell, to
    // open the editor.
    EXPECT_FALSE(first->IsEditing());
    Key(Qt::Key_Return);
    ASSERT_TRUE(first->IsEditing());
    // The row object is itself the edit window, so the focus is compared with its CWnd part.
    EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(first));
    TakeNotifications();
    // Typing and moving down: the first row commits once, the second goes on editing.
    vorn_test::KeyPress(first, Qt::Key_A, QStringLiteral("a"));
    // The key goes to the editor, which has the focus, and not to the list. The editor passes the
    // movement on, so the selection changes and the next row opens for editing at once.
    vorn_test::KeyPress(first, Qt::Key_Down);
    EXPECT_EQ(SelectedLabel(*tree), L"Second");
    EXPECT_TRUE(second->IsEditing());
    EXPECT_FALSE(first->IsEditing());
    CString text;
    first->GetWindowText(text);
    EXPECT_EQ(text, CString(L"a"));
    std::vector<int> got = TakeNotifications();
    // Leaving the row both moves the selection and takes the focus away from the editor, and each
    // of these can end an edit. Exactly one -1105 shows that the second finds nothing left to
    // commit.
    EXPECT_EQ(std::count(got.begin(), got.end(), -1105), 1);
    // A read-only row is never edited, by click or Enter.
    vorn_test::Click(&List(), ValuePoint(locked));
    Key(Qt::Key_Return);
    EXPECT_FALSE(locked->IsEditing());
    EXPECT_FALSE(locked->IsWindowVisible());
    // Focus moving to a window outside the row commits; a second loss sends nothing more.
    CEdit outside;
    ASSERT_TRUE(outside.Create(WS_CHILD | WS_VISIBLE, CRect(0, 390, 100, 410), host.get(), 55));
    tree->ResizeControls(300, 420);
    vorn_test::Click(&List(), ValuePoint(first));
    ASSERT_TRUE(first->IsEditing());
    TakeNotifications();
    // The first loss of focus ends the edit and commits. Giving the focus back with SetFocus does
    // not start a new edit, so the second loss has nothing to report and the count stays at one.
    outside.SetFocus();
    first->SetFocus();
    outside.SetFocus();
    got = TakeNotifications();
    EXPECT_EQ(std::count(got.begin(), got.end(), -1105), 1);
    EXPECT_FALSE(first->IsEditing());
}

TEST_F(OptionTreeTest, CheckRowCommitsWhenDeselectedAndSpaceToggles) {
    COptionTreeItem* group = Add<COptionTreeItem>(nullptr, L"Group");
    auto* check = Add<COptionTreeItemCheckBox>(group, L"Available");
    check->CreateCheckWindow(FALSE, 0x400);
    COptionTreeItem* other = Add<COptionTreeItem>(group, L"Other");
    tree->ExpandAllItems();
    vorn_test::Click(&List(), ValuePoint(check));
    ASSERT_TRUE(check->IsEditing());
    vorn_test::KeyPress(check, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(check->GetCheck());
    // Whatever the click and the toggle sent is dropped here, so the single -1105 counted below
    // belongs to leaving the row.
    TakeNotifications();
    vorn_test::Click(&List(), LabelPoint(other));
    std::vector<int> got = TakeNotifications();
    EXPECT_EQ(std::count(got.begin(), got.end(), -1105), 1);
    EXPECT_FALSE(check->IsEditing());
    EXPECT_TRUE(check->GetCheck());
}

TEST_F(OptionTreeTest, SplitterDragIsLimitedAndRefusable) {
    COptionTreeItem* group = Add<COptionTreeItem>(nullptr, L"Group");
    COptionTreeItem* row = Add<COptionTreeItem>(group, L"Row");
    tree->ExpandAllItems();
    CRect client;
    List().GetClientRect(&client);
    // Any height inside the row will do, since the drag is judged by x alone.
    const int y = row->GetContentY() + 8;
    struct Case { int releaseX; int width; bool refused; };
    // Dragging has tighter limits than SetColumnWidth: releasing at 30 gives 41, and releasing 5
    // pixels from the right edge gives the client's right less 25. In between, the width is the
    // pointer's x itself: 200 gives 200, although the press at 151 was one pixel off the width of
    // 150.
    const Case cases[] = {{30, 41, false}, {200, 200, false}, {client.right - 5, client.right - 25, false},
                          {200, 150, true}};
    for (const Case& c : cases) {
        // The press at 151 has to land on the splitter, which the case before has moved, so the
        // width goes back to 150 first.
        tree->SetColumnWidth(150);
        refuse = c.refused ? std::vector<int>{-1109} : std::vector<int>{};
        vorn_test::MousePress(&List(), CPoint(151, y));
        // A refused -1109 stops the drag at the press, so the move and the release that follow
        // leave the width at 150.
        EXPECT_EQ(List().IsDragging(), !c.refused) << c.releaseX;
        vorn_test::MouseMove(&List(), CPoint(c.releaseX, y), Qt::LeftButton);
        vorn_test::MouseRelease(&List(), CPoint(c.releaseX, y));
        EXPECT_EQ(tree->GetColumnWidth(), c.width) << c.releaseX;
    }
}

TEST_F(OptionTreeTest, WheelScrollsOneLineOnlyWhenTheContentIsTall) {
    COptionTreeItem* group = Add<COptionTreeItem>(nullptr, L"Group");
    tree->ExpandAllItems();
    vorn_test::Wheel(&List(), CPoint(100, 10), -360);
    EXPECT_EQ(tree->GetScrollPosition(), 0);  // everything fits
    // With the group this makes 41 rows of 21 pixels, 861 in all, more than the list can show.
    for (int i = 0; i < 40; ++i) Add<COptionTreeItem>(group, L"Row");
    tree->ExpandAllItems();
    vorn_test::Wheel(&List(), CPoint(100, 10), -360);
    // -360 is three wheel notches of 120, but the list moves by a single row of 21 pixels. One
    // notch the other way is therefore enough to return to 0.
    EXPECT_EQ(tree->GetScrollPosition(), 21);
    vorn_test::Wheel(&List(), CPoint(100, 10), 120);
    EXPECT_EQ(tree->GetScrollPosition(), 0);
    // Selecting the last row brings it into view, one row above the bottom edge.
    Key(Qt::Key_End);
    COptionTreeItem* last = tree->GetSelectedItem();
    CRect client;
    List().GetClientRect(&client);
    // The position that would leave one empty row below the last one. The scroll range may end
    // before that, so the smaller of the two values is expected.
    const int wanted = last->GetContentY() + 2 * 21 - client.Height();
    const int limit = List().ContentHeight() - (client.Height() + 1);
    EXPECT_EQ(tree->GetScrollPosition(), std::min(wanted, limit));
    // 20 is the height of the value cell. The row's 21st pixel may fall below the edge when the
    // scroll limit decides.
    EXPECT_GE(tree->GetScrollPosition() + client.Height(), last->GetContentY() + 20);
}

// Down from the last row in view scrolls the new row in so that it ends one row above the
// bottom edge; rows in view do not scroll, and Up past the top edge brings the row to the top.
TEST_F(OptionTreeTest, ArrowKeysScrollTheSelectedRowIntoView) {
    COptionTreeItem* group = Add<COptionTreeItem>(nullptr, L"Group");
    for (int i = 0; i < 40; ++i) Add<COptionTreeItem>(group, L"Row");
    tree->ExpandAllItems();
    CRect client;
    List().GetClientRect(&client);
    Key(Qt::Key_Home);
    ASSERT_EQ(tree->GetScrollPosition(), 0);
    // Down to the last row that is wholly in view: nothing scrolls.
    for (;;) {
        COptionTreeItem* row = tree->GetSelectedItem();
        COptionTreeItem* below = row->GetNextDrawn();
        ASSERT_NE(below, nullptr);
        // Stops before the key that would have to scroll. The null check above keeps the loop from
        // running past the last row if the list were tall enough for all of them.
        if (below->GetContentY() + below->GetRowHeight() > client.Height()) break;
        Key(Qt::Key_Down);
        ASSERT_EQ(tree->GetScrollPosition(), 0) << "row at " << below->GetContentY();
    }
    Key(Qt::Key_Down);
    COptionTreeItem* row = tree->GetSelectedItem();
    // For example, with a client height of 340 the first row not wholly in view starts at 336. The
    // position becomes 336 + 42 - 340 = 38, and the row ends at 357 - 38 = 319, one row above the
    // edge.
    EXPECT_EQ(tree->GetScrollPosition(), row->GetContentY() + 2 * row->GetRowHeight() - client.Height());
    EXPECT_LE(row->GetContentY() + row->GetRowHeight() - tree->GetScrollPosition(), client.Height() - row->GetRowHeight());
    // Once scrolled, Up over the rows in view keeps the position; past the top the row leads.
    const int scrolled = tree->GetScrollPosition();
    // Goes on while the row above still starts at or below the top edge. With a position of 38, Up
    // from 63 to 42 scrolls nothing; the next row starts at 21, above the edge, so the last Up
    // sets the position to 21.
    while (tree->GetSelectedItem()->GetContentY() - row->GetRowHeight() >= scrolled) {
        Key(Qt::Key_Up);
        ASSERT_EQ(tree->GetScrollPosition(), scrolled);
    }
    Key(Qt::Key_Up);
    EXPECT_EQ(tree->GetScrollPosition(), tree->GetSelectedItem()->GetContentY());
}

// Escape in an open editor of any row kind cancels the edit: the row shows the value it had when
// the edit began, its editor closes and the rows have the keys again; nothing is reported.
TEST_F(OptionTreeTest, EscapeInAnOpenEditorCancelsTheEdit) {
    COptionTreeItem* group = Add<COptionTreeItem>(nullptr, L"Group");
    auto* text = Add<COptionTreeItemEdit>(group, L"Text");
    ASSERT_TRUE(text->CreateEditWindow(0, 0));
    text->SetWindowText(L"kept");
    auto* count = Add<COptionTreeItemEdit>(group, L"Count");
    ASSERT_TRUE(count->CreateEditWindow(0, OT_EDIT_NUMERICAL));
    count->SetWindowText(L"4");
    auto* number = Add<COptionTreeItemSpinner>(group, L"Number");
    ASSERT_TRUE(number->CreateSpinnerWindow(0x40400, 30, 1, 99));
    auto* date = Add<COptionTreeItemDate>(group, L"Date");
    ASSERT_TRUE(date->CreateDateWindow(L"dd/MM/yyyy", 0));
    date->SetTime(COleDateTime(2026, 1, 28, 0, 0, 0));
    auto* list = Add<COptionTreeItemComboBox>(group, L"List");
    ASSERT_TRUE(list->CreateComboWindow(CBS_DROPDOWNLIST));
    // Names a planner typed may differ in case alone: the entry itself comes back, not its namesake.
    for (const wchar_t* entry : {L"one", L"One", L"two"}) list->AddString(entry);
    // Picks "One", whose namesake "one" comes before it. Restoring by a search that ignores case
    // would stop at entry 0, and the exact comparison of the texts below would catch that.
    list->SetCurSel(1);
    auto* choice = Add<COptionTreeItemRadio>(group, L"Choice");
    ASSERT_TRUE(choice->CreateRadioWindow());
    choice->AddOption(TRUE, L"first");
    choice->AddOption(FALSE, L"second");
    auto* tick = Add<COptionTreeItemCheckBox>(group, L"Tick");
    ASSERT_TRUE(tick->CreateCheckWindow(FALSE, 0));
    tree->ExpandAllItems();
    const auto shown = [](CWnd* wnd) {
        CString value;
        wnd->GetWindowText(value);
        return value;
    };
    // Replaces the whole content as a user would: select all, delete, then one key for each
    // character. The focus is asked for at every key because the window that takes the keys need
    // not be the row object itself, as with the spinner.
    const auto typeInto = [](const wchar_t* typed) {
        vorn_test::KeyPress(CWnd::GetFocus(), Qt::Key_A, QString(), Qt::ControlModifier);
        vorn_test::KeyPress(CWnd::GetFocus(), Qt::Key_Delete);
        for (const wchar_t* k = typed; *k; ++k)
            vorn_test::KeyPress(CWnd::GetFocus(), Qt::Key_unknown, QString(QChar(static_cast<char16_t>(*k))));
    };
    // The rows share no common way to change or read a value, so each case brings its own pair of
    // functions. They capture the local pointers by reference and must not outlive this test.
    struct Case {
        COptionTreeItem* row;
        std::function<void()> change;
        std::function<CString()> value;
    };
    // Every change gives a value different from the starting one. "3x" is no whole number, so the
    // count row also shows that Escape drops such a text without reporting anything; 77 lies
    // within the spinner's range of 1 to 99.
    const Case cases[] = {
        {text, [&] { typeInto(L"typed"); }, [&] { return shown(text); }},
        {count, [&] { typeInto(L"3x"); }, [&] { return shown(count); }},
        {number, [&] { typeInto(L"77"); }, [&] { return number->GetText(); }},
        {date, [&] { vorn_test::KeyPress(CWnd::GetFocus(), Qt::Key_Up); }, [&] { return shown(date); }},
        {list, [&] { vorn_test::KeyPress(CWnd::GetFocus(), Qt::Key_Down); }, [&] { return shown(list); }},
        {choice, [&] { vorn_test::KeyPress(CWnd::GetFocus(), Qt::Key_Down); },
         [&] { return CString(choice->GetCheckedIndex() == 0 ? L"first" : L"second"); }},
        {tick, [&] { vorn_test::KeyPress(CWnd::GetFocus(), Qt::Key_Space, QStringLiteral(" ")); },
         [&] { return CString(tick->GetCheck() ? L"ticked" : L"clear"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row->GetLabel().ToUtf8());
        const CString before = c.value();
        vorn_test::Click(&List(), ValuePoint(c.row));
        ASSERT_TRUE(c.row->IsEditing());
        c.change();
        // Without this check, an editor that ignored the key would pass the comparison after
        // Escape for the wrong reason.
        ASSERT_NE(c.value(), before) << "the editor took the change";
        TakeNotifications();
        vorn_test::KeyPress(CWnd::GetFocus(), Qt::Key_Escape);
        // Lets queued events run first, so that a commit or a change of focus arriving late would
        // still be seen by the checks below.
        vorn_test::ProcessEvents();
        EXPECT_EQ(c.value(), before);
        EXPECT_FALSE(c.row->IsEditing());
        // COptionTreeItem is not a window by itself; the cast crosses over to the CWnd side of the
        // concrete row. A new row kind added to the cases must have that side too, or the cast
        // gives null.
        EXPECT_FALSE(dynamic_cast<CWnd*>(c.row)->IsWindowVisible()) << "the editor closed";
        EXPECT_EQ(CWnd::GetFocus(), &List());
        EXPECT_TRUE(TakeNotifications().empty());
    }
}
