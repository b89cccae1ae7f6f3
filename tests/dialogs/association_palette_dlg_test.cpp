// The association and palette dialogs driven as a user drives them.
#include <gtest/gtest.h>

#include "controls/option_tree_item_check_box.h"
#include "controls/option_tree_item_color.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_image.h"
#include "controls/option_tree_item_radio.h"
#include "dialog_fixture.h"
#include "dialogs/association_dlg.h"
#include "dialogs/pallete_dlg.h"
#include "../platform/ui/frame_picture.h"

// Each test builds a dialog over a local result object and hands RunModal a lambda that works the
// rows and buttons while the dialog is open, then checks the object once it has closed. The
// association dialog takes room and staff ids and rewrites a vector of pairs on OK; the palette
// dialog fills a CPaletteChoice. Both draw on the plan and settings kept by DialogTest. Refused
// input shows as a dialog that stays open and a new entry in Refusals().
class AssociationDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The job appears as the info text of Ada's rows.
        plan.AddEntity(1, kEntityTeacher, L"Ada").m_strJob = L"Physics";
        plan.AddEntity(2, kEntityOtherStaff, L"Grace");
        plan.AddEntity(3, kEntityClass, L"7b");
        plan.AddEntity(4, kEntityAssistant, L"Sam");
        plan.AddEntity(11, kEntityRoom, L"Lab");
        plan.AddEntity(12, kEntityRoom, L"Hall");
    }
    // Of these rooms 0 and 77 are no entities, and among the staff 3 is a class, 4 an assistant
    // and 99 unknown. Two rooms and two people remain, which makes four rows.
    const std::vector<int> rooms{11, 0, 77, 12};
    const std::vector<int> staff{1, 3, 4, 99, 2};
};

TEST_F(AssociationDlgTest, OneRowPerRoomAndStaffMemberAndTheTickedPairsOnOk) {
    // A pair is room first, then person. Hall comes before Lab here, unlike in the rows.
    std::vector<CRoomPair> pairs{{12, 2}, {11, 1}};
    CAssociationDlg dlg(&rooms, &staff, &pairs, nullptr);
    const INT_PTR result = RunModal(dlg, [&] {
        SaveWindowPicture(&dlg, "association.png");
        // Lab and Hall, each with Ada and Grace; other types and unknown ids have no rows.
        ASSERT_EQ(dlg.m_checkRows.size(), 4u);
        // The columns are entity, room and tick; the rows run room by room, so the two given pairs
        // tick the last row and the first.
        const int expected[][3] = {{1, 11, 1}, {2, 11, 0}, {1, 12, 0}, {2, 12, 1}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(dlg.m_checkRows[i].entity, expected[i][0]) << i;
            EXPECT_EQ(dlg.m_checkRows[i].room, expected[i][1]) << i;
            EXPECT_EQ(dlg.m_checkRows[i].item->GetCheck(), expected[i][2]) << i;
        }
        EXPECT_EQ(dlg.m_checkRows[0].item->GetInfoText(), CString(L"Physics"));
        ToggleTick(dlg, dlg.m_checkRows[2].item);  // Ada in the hall as well
        ToggleTick(dlg, dlg.m_checkRows[3].item);  // Grace no longer
        PressButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    // The pairs come back in row order, not in the order given: {11, 1} was kept, {12, 1} added
    // and {12, 2} dropped.
    EXPECT_EQ(pairs, (std::vector<CRoomPair>{{11, 1}, {12, 1}}));  // rooms first, then staff
}

TEST_F(AssociationDlgTest, CancelLeavesThePairs) {
    std::vector<CRoomPair> pairs{{12, 2}};
    CAssociationDlg dlg(&rooms, &staff, &pairs, nullptr);
    EXPECT_EQ(RunModal(dlg, [&] {
        // With OK this tick would have added {11, 1}.
        ToggleTick(dlg, dlg.m_checkRows[0].item);
        PressButton(dlg, IDCANCEL);
    }),
              IDCANCEL);
    EXPECT_EQ(pairs, (std::vector<CRoomPair>{{12, 2}}));
}

class PalleteDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        settings.GetWordList(WordList::Activities) = {L"Physics", L"Art"};
        // Ceramics is an activity of the plan but not in the word list, so it can only be entered
        // by typing.
        plan.AddActivity(1, L"Ceramics", {});
    }
};

TEST_F(PalleteDlgTest, StartsAtTheDefaultsAndFillsTheChoice) {
    for (int run = 0; run < 2; ++run) {  // a second run starts from the same defaults
        CPaletteChoice choice;
        // Neither this text nor the hatch value below is a default, so the checks in the lambda
        // show that the dialog does not start from what the choice held.
        choice.text = L"left";
        choice.applyHatch = 7;
        CPalleteDlg dlg(&choice, nullptr);
        const INT_PTR result = RunModal(dlg, [&] {
            EXPECT_TRUE(CRecordDialog::TextOf(dlg.m_pText).IsEmpty());
            EXPECT_EQ(dlg.m_pFirstColour->GetColor(), RGB(255, 255, 255));
            EXPECT_EQ(dlg.m_pSecondColour->GetColor(), RGB(0, 0, 0));
            EXPECT_EQ(dlg.m_pHatch->GetSelected(), 6);
            if (run == 0) SaveWindowPicture(&dlg, "palette.png");
            EnterText(dlg, dlg.m_pText, L" Ceramics ");  // not in the list: taken as typed, trimmed
            // The option's index is the reverse of the stored flag: option 1 gives 0 here, while
            // the untouched first colour comes back as 1.
            ClickOption(dlg, dlg.m_pApplySecond, 1);
            ClickOption(dlg, dlg.m_pApplyHatch, 1);
            dlg.m_pFirstColour->SetColor(RGB(250, 200, 120));
            PressButton(dlg, IDOK);
        });
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(choice.text, CString(L"Ceramics"));
        EXPECT_EQ(choice.applyFirstColour, 1);
        EXPECT_EQ(choice.applySecondColour, 0);
        EXPECT_EQ(choice.applyHatch, 0);
        EXPECT_EQ(choice.firstColour, RGB(250, 200, 120));
        // The hatch is filled in even though applyHatch is 0, so a reader of the choice has to
        // look at the flag first.
        EXPECT_EQ(choice.hatch, 6);
    }
}

// A blank text, and one that no activity's name contains (capitals count), would colour
// nothing: OK says so and the dialog stays.
TEST_F(PalleteDlgTest, TextThatFindsNoActivityIsRefused) {
    const struct {
        const wchar_t* text;
        UINT refusal;
    } kCases[] = {{L"   ", IDS_DLG_PALETTE_NO_TEXT}, {L"ceramics", IDS_PALETTE_NO_MATCH}};
    for (const auto& c : kCases) {
        CPaletteChoice choice;
        CPalleteDlg dlg(&choice, nullptr);
        bool stayed = false;
        // Refusals() keeps growing over both cases, so each one expects a single entry more than
        // before.
        const std::size_t before = Refusals().size();
        EXPECT_EQ(RunModal(dlg, [&] {
            EnterText(dlg, dlg.m_pText, c.text);
            PressButton(dlg, IDOK);
            // Read inside the lambda, right after OK, because RunModal closes the dialog before it
            // returns IDCANCEL.
            stayed = IsOpen(dlg);
        }),
                  IDCANCEL);
        EXPECT_TRUE(stayed) << CString(c.text).ToUtf8();
        CString refusal = Text(c.refusal);
        // This message quotes the text that was searched for; the one for a blank text has nothing
        // to fill in.
        if (c.refusal == IDS_PALETTE_NO_MATCH) refusal.Format(Text(c.refusal), L"ceramics");
        ASSERT_EQ(Refusals().size(), before + 1);
        EXPECT_EQ(Refusals().back(), refusal);
    }
}
