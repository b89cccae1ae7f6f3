// The absence, activity-group and remark dialogs driven as a user drives them.
#include <gtest/gtest.h>

#include "controls/option_tree_color_popup.h"
#include "controls/option_tree_item_color.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_image.h"
#include "controls/option_tree_item_radio.h"
#include "dialog_fixture.h"
#include "dialogs/absence_dlg.h"
#include "dialogs/activity_group_dlg.h"
#include "dialogs/comment_dlg.h"
#include "model/absence.h"
#include "model/activity_group.h"
#include "../platform/ui/frame_picture.h"

// Drives the absence, activity-group and remark dialogs through clicks and keys, then compares the
// record each one was given, or the remark's own text, with what was entered. RunModal opens a
// dialog, runs the test's steps while it is up and returns the id it closed with, so checks on
// stored values come after it. SetUp fills the word lists before a test body constructs its
// dialog. The tests cover three outcomes: OK stores, a refused OK leaves the dialog open, and
// Cancel leaves the record as it was.
class SmallRecordDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        settings.GetWordList(WordList::Categories) = {L"Illness", L"Training"};
        settings.GetWordList(WordList::Funders) = {L"School", L"Trust"};
    }
    // Jury duty is missing from the Categories list on purpose, while School is one of the
    // Funders. The record is returned by value, so a test can change its copy without touching
    // another's.
    static CAbsence Absence() {
        CAbsence a;
        a.m_strCategory = L"Jury duty";
        a.m_strReason = L"Court";
        a.m_strFund = L"School";
        a.m_bPaid = 1;
        return a;
    }
};

TEST_F(SmallRecordDlgTest, AbsenceShowsItsCategoryAndStoresTheRows) {
    CAbsence absence = Absence();
    absence.m_bApproved = 7;  // any non-zero flag shows as yes
    CAbsenceDlg dlg(L"Add", &absence, nullptr);
    const INT_PTR result = RunModal(dlg, [&] {
        // A category outside the list is its last entry, selected.
        ASSERT_EQ(dlg.m_pCategory->GetCount(), 3);
        // Illness and Training take indexes 0 and 1, so the category taken from the record lands
        // at 2.
        EXPECT_EQ(dlg.m_pCategory->GetCurSel(), 2);
        // Index 0 is no and 1 is yes; the flag 7 has to select 1 rather than be used as an index.
        EXPECT_EQ(CRecordDialog::CheckedIndexOf(dlg.m_pApproved), 1);
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption, Text(IDS_DLG_ABSENCE_CAPTION));
        EXPECT_EQ(dlg.OkButton().GetWindowTextLength(), Text(IDS_DLG_BUTTON_OK).GetLength());
        SaveWindowPicture(&dlg, "absence.png");
        // Parents is not among the Funders, so this also shows that the row takes free text. The
        // surrounding spaces are gone once it is stored.
        EnterText(dlg, dlg.m_pFund, L"  Parents ");
        ClickOption(dlg, dlg.m_pPaid, 0);
        PressButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(absence.m_strCategory, CString(L"Jury duty"));
    EXPECT_EQ(absence.m_strFund, CString(L"Parents"));
    EXPECT_EQ(absence.m_bPaid, 0);
    // The row knows just yes and no, so the 7 that went in comes back as 1 although nobody touched
    // the row.
    EXPECT_EQ(absence.m_bApproved, 1);
}

TEST_F(SmallRecordDlgTest, AbsenceWithoutCategoryIsRefusedAndCancelLeavesIt) {
    CAbsence absence = Absence();
    CAbsenceDlg dlg(L"Add", &absence, nullptr);
    bool stayed = false;
    const INT_PTR result = RunModal(dlg, [&] {
        // Spaces alone count as no category, so the OK below is refused.
        EnterText(dlg, dlg.m_pCategory, L"   ");
        // A second, valid edit shows that a refused OK does not store part of the rows: the reason
        // must still be Court at the end.
        EnterText(dlg, dlg.m_pReason, L"Changed");
        PressButton(dlg, IDOK);
        // Read before Cancel closes the dialog; afterwards the answer would be lost.
        stayed = IsOpen(dlg);
        PressButton(dlg, IDCANCEL);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Refusals(), std::vector<CString>{Text(IDS_DLG_ABSENCE_NO_CATEGORY)});
    EXPECT_EQ(absence.m_strCategory, CString(L"Jury duty"));
    EXPECT_EQ(absence.m_strReason, CString(L"Court"));
}

TEST_F(SmallRecordDlgTest, EscapeAndEnterDoNothingInTheAbsenceAndGroupDialogs) {
    CAbsence absence = Absence();
    CAbsenceDlg absenceDlg(L"Add", &absence, nullptr);
    const INT_PTR absenceResult = RunModal(absenceDlg, [&] {
        ClickValue(absenceDlg, absenceDlg.m_pRemark);
        Type(L"a");
        Key(Qt::Key_Return);  // no new line
        Type(L"b");
        Key(Qt::Key_Escape);
        // With the focus on OK, Return would normally press the button, which is the case the next
        // keys rule out.
        absenceDlg.GetDlgItem(IDOK)->SetFocus();
        vorn_test::ProcessEvents();
        Key(Qt::Key_Return);
        Key(Qt::Key_Escape);
        EXPECT_TRUE(IsOpen(absenceDlg));
        PressButton(absenceDlg, IDOK);
    });
    EXPECT_EQ(absenceResult, IDOK);
    // Both letters arrived with no line break between them, and Escape did not throw the typed
    // text away.
    EXPECT_EQ(absence.m_strRemark, CString(L"ab"));

    CActivityGroup group;
    group.m_strName = L"Languages";
    CActivityGroupDlg groupDlg(&group, nullptr);
    const INT_PTR groupResult = RunModal(groupDlg, [&] {
        // The same check with the focus on Cancel: if Return pressed it, the dialog would be gone
        // before IsOpen is asked.
        groupDlg.GetDlgItem(IDCANCEL)->SetFocus();
        vorn_test::ProcessEvents();
        Key(Qt::Key_Return);
        Key(Qt::Key_Escape);
        EXPECT_TRUE(IsOpen(groupDlg));
        PressButton(groupDlg, IDCANCEL);
    });
    EXPECT_EQ(groupResult, IDCANCEL);
}

// Return on a row's label opens its editor and Return takes the value walked to, in the dialogs
// on which Return closes nothing as in the others: a drop-down, a choice row, a colour and a
// pattern row's popup. The dialog stays open and OK stores what the keys chose.
TEST_F(SmallRecordDlgTest, ReturnWorksTheRowsOfTheAbsenceAndGroupDialogs) {
    // A click on a row's label selects it, with no editor open.
    const auto clickLabel = [](CRecordDialog& dlg, COptionTreeItem* row) {
        COptionTree& tree = dlg.Tree();
        // The row's position is measured in the whole content, so the scroll offset is taken off
        // to get a point in the list window. A row at 100 in a list scrolled by 30 is clicked at
        // 100 - 30 + 8 = 78, a little below its top edge.
        vorn_test::Click(&tree.GetList(), CPoint(20, row->GetContentY() - tree.GetScrollPosition() + 8));
        vorn_test::ProcessEvents();
    };
    // Return, the walk, Return.
    const auto walk = [](std::vector<int> keys) {
        // The first Return opens the editor of the row selected by clickLabel, and the last one
        // takes the value reached. Without a selected row the keys would have nothing to work on.
        Key(Qt::Key_Return);
        for (int key : keys) Key(key);
        Key(Qt::Key_Return);
        vorn_test::ProcessEvents();
    };
    // A popup row: Return opens its cell, Return there its popup, which Right and Return answer.
    const auto walkPopup = [](COptionTreeItem* row) {
        Key(Qt::Key_Return);
        // The row is also a window, but its item type does not say so, hence the cross-cast to
        // CWnd. The key goes straight to that cell.
        vorn_test::KeyPress(dynamic_cast<CWnd*>(row), Qt::Key_Return);
        // The open popup holds the mouse capture, which is how the test gets hold of it without a
        // member of the row.
        CWnd* popup = CWnd::GetCapture();
        // A failed ASSERT leaves this lambda alone; the steps that called it carry on.
        ASSERT_NE(popup, nullptr);
        vorn_test::KeyPress(popup, Qt::Key_Right);
        vorn_test::KeyPress(popup, Qt::Key_Return);
        vorn_test::ProcessEvents();
    };
    // Jury duty (the third in its list), fund School (shown, none of the list chosen), paid, not approved.
    CAbsence absence = Absence();
    CAbsenceDlg absenceDlg(L"Add", &absence, nullptr);
    bool absenceOpen = false;
    const INT_PTR absenceResult = RunModal(absenceDlg, [&] {
        struct Case {
            COptionTreeItem* row;
            std::vector<int> keys;
        };
        // Category goes up from 2 to 1, Training. Fund starts with nothing chosen, so two steps
        // down pass School and reach Trust. Paid goes up from yes to no, and approved down from no
        // to yes.
        const Case cases[] = {
            {absenceDlg.m_pCategory, {Qt::Key_Up}},
            {absenceDlg.m_pFund, {Qt::Key_Down, Qt::Key_Down}},
            {absenceDlg.m_pPaid, {Qt::Key_Up}},
            {absenceDlg.m_pApproved, {Qt::Key_Down}},
        };
        for (const Case& c : cases) {
            clickLabel(absenceDlg, c.row);
            walk(c.keys);
        }
        absenceOpen = IsOpen(absenceDlg);
        PressButton(absenceDlg, IDOK);
    });
    EXPECT_TRUE(absenceOpen);
    ASSERT_EQ(absenceResult, IDOK);
    EXPECT_EQ(absence.m_strCategory, CString(L"Training"));
    EXPECT_EQ(absence.m_strFund, CString(L"Trust"));
    EXPECT_EQ(absence.m_bPaid, 0);
    EXPECT_EQ(absence.m_bApproved, 1);

    CActivityGroup group;
    group.m_strName = L"Languages";
    // The starting values are picked so that one step right has a known result: colour 16 becomes
    // 17 and hatch 4 becomes 5.
    group.m_crForeground = COptionTreeColorPopup::TableColor(16);
    group.m_nHatch = 4;
    CActivityGroupDlg groupDlg(&group, nullptr);
    bool groupOpen = false;
    const INT_PTR groupResult = RunModal(groupDlg, [&] {
        clickLabel(groupDlg, groupDlg.m_pForeground);
        walkPopup(groupDlg.m_pForeground);
        clickLabel(groupDlg, groupDlg.m_pHatch);
        walkPopup(groupDlg.m_pHatch);
        groupOpen = IsOpen(groupDlg);
        PressButton(groupDlg, IDOK);
    });
    EXPECT_TRUE(groupOpen);
    ASSERT_EQ(groupResult, IDOK);
    EXPECT_EQ(group.m_crForeground, COptionTreeColorPopup::TableColor(17));
    EXPECT_EQ(group.m_nHatch, 5);
}

TEST_F(SmallRecordDlgTest, GroupStoresItsLookAndRefusesAnEmptyName) {
    CActivityGroup group;
    group.m_strName = L"Languages";
    group.m_nHatch = 6;
    CActivityGroupDlg dlg(&group, nullptr);
    const INT_PTR result = RunModal(dlg, [&] {
        SaveWindowPicture(&dlg, "activity_group.png");
        EnterText(dlg, dlg.m_pName, L" Sciences");  // not trimmed
        // Colour and hatch are set on their rows directly, without a popup, because this test is
        // about what OK stores.
        dlg.m_pBackground->SetColor(RGB(200, 230, 255));
        dlg.m_pHatch->SetSelected(9);
        PressButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(group.m_strName, CString(L" Sciences"));
    EXPECT_EQ(group.m_crBackground, RGB(200, 230, 255));
    EXPECT_EQ(group.m_nHatch, 9);

    // Copied after the first OK, so the refused round is measured against the name with its
    // leading space and hatch 9, not against the values the test began with.
    const CActivityGroup before = group;
    CActivityGroupDlg again(&group, nullptr);
    bool stayed = false;
    const INT_PTR refused = RunModal(again, [&] {
        EnterText(again, again.m_pName, L"");
        again.m_pHatch->SetSelected(2);
        PressButton(again, IDOK);
        stayed = IsOpen(again);
    });
    EXPECT_TRUE(stayed);
    // No Cancel is pressed in these steps: a dialog still open when they end comes back as
    // IDCANCEL.
    EXPECT_EQ(refused, IDCANCEL);
    EXPECT_EQ(Refusals(), std::vector<CString>{Text(IDS_DLG_GROUP_NO_NAME)});
    EXPECT_EQ(group.m_strName, before.m_strName);
    EXPECT_EQ(group.m_nHatch, before.m_nHatch);
}

TEST_F(SmallRecordDlgTest, RemarkDialogRefusesOnlyAnEmptyText) {
    struct Case { const wchar_t* typed; bool accepted; };
    for (const Case& c : {Case{L"", false}, Case{L"   ", true}, Case{L"Bring the key", true}}) {
        // The answerer outlives the loop's rounds, so an earlier refusal would otherwise be
        // counted again.
        answerer.m_messageBoxes.clear();
        CCommentDlg dlg(nullptr);
        // The old text makes the empty case a real deletion: select all and Delete must clear it
        // before anything is typed.
        dlg.m_text = L"old";
        const INT_PTR result = RunModal(dlg, [&] {
            dlg.m_edit.SetFocus();
            Key(Qt::Key_A, Qt::ControlModifier);
            Key(Qt::Key_Delete);
            Type(c.typed);
            // Picks the one case starting with B for the picture. For the empty text this reads
            // the terminating zero, which does not match.
            if (*c.typed == L'B') SaveWindowPicture(&dlg, "comment.png");
            PressButton(dlg, IDOK);
        });
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << CString(c.typed).ToUtf8();
        // Three spaces are accepted and stored untrimmed, unlike the category of an absence.
        if (c.accepted) EXPECT_EQ(dlg.m_text, CString(c.typed));
        else EXPECT_EQ(Refusals(), std::vector<CString>{Text(IDS_DLG_COMMENT_EMPTY)});
    }
}
