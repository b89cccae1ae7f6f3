// The entity dialog's write-back without its window: reward texts, the overlaps rule and what
// OK writes into an entity.
#include <gtest/gtest.h>

#include "plan_times.h"
#include "dialogs/entity_row_values.h"
#include "model/entity.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "resource_ids.h"

// Checks in two layers how the dialog's typed texts turn into entity data, with no window
// involved. The first tests call the text and number helpers directly, each with a table of inputs
// and expected results. The later ones share a fixture: it fills a set of row values, as the
// dialog would hand them over, and passes them with a copy of an entity to WriteEntityRows. That
// call answers 0 or the id of a refusal message and writes into the copy, so the untouched
// original stays at hand for comparison.
TEST(RewardText, ShowsWholeHoursAndMinutes) {
    struct Case { double minutes; const wchar_t* text; };
    // 59.996 minutes is 59 minutes and 59.76 seconds. It lies less than half a second short of the
    // hour, so it has to show as 01:00; plain truncation would give 00:59.
    const Case cases[] = {
        {0, L"00:00"},          {90, L"01:30"},      {24 * 60, L"24:00"},  // a whole day stays 24 hours
        {25 * 60, L"25:00"},    {100 * 60, L"100:00"}, {59.996, L"01:00"},  // the half-second bias
        {-90, L"-01:30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatRewardText(Minutes(c.minutes)), CString(c.text)) << c.minutes;
}

TEST(RewardText, ReadsHoursAndMinutes) {
    struct Case { const wchar_t* text; double minutes; bool valid; };
    // Parsing is lenient: text without digits gives a valid zero, "1:xx" keeps its hour, and a
    // figure without a colon counts as hours. Validity here speaks only of the range, so refusing
    // bad text is left to FindRewardThatIsNoTime. "-01:30" must give -(60 + 30) = -90 and not -60
    // + 30 = -30, and "-0:30" needs its sign read apart from the hours, because an integer zero
    // has none.
    const Case cases[] = {
        {L"0:00", 0, true},       {L"1:30", 90, true},     {L"24:00", 24 * 60, true},
        {L"100:00", 6000, true},  {L"25", 25 * 60, true},  {L" 2 : 15 ", 135, true},
        {L"", 0, true},           {L"abc", 0, true},       {L"1:xx", 60, true},
        {L"99999999:00", 0, false},  // beyond the range of spans
        // The minus signs the whole duration, minutes included.
        {L"-01:30", -90, true},   {L" -0:30", -30, true},  {L"-2", -120, true},
    };
    for (const Case& c : cases) {
        const COleDateTimeSpan span = ParseRewardText(c.text);
        EXPECT_EQ(span.GetStatus() == COleDateTimeSpan::valid, c.valid) << CString(c.text).ToUtf8();
        // The minutes of an invalid span mean nothing, so the 0 in that table row is not compared.
        if (c.valid) {
            EXPECT_EQ(WholeMinutes(span.m_span), c.minutes) << CString(c.text).ToUtf8();
        }
    }
    // What is shown reads back as the same duration.
    for (double minutes : {0.0, 95.0, 24 * 60.0, 25 * 60.0, 100 * 60.0 + 5, -90.0, -30.0, -25 * 60.0 - 5})
        EXPECT_EQ(WholeMinutes(ParseRewardText(FormatRewardText(Minutes(minutes))).m_span), minutes) << minutes;
}

TEST(EntityOverlaps, RuleByTypeAndPlan) {
    // n is the typed figure and most the number it must not fall below. A stored value of -1 means
    // that the output was left alone.
    struct Case { int type; int n; int most; UINT refusal; int stored; };
    // The limit itself is allowed: for type 3 with most = 3, a 2 is refused and a 3 is stored.
    // Zero is judged apart from the other figures: equipment may have it even with most = 3, while
    // type 3 is refused it even with most = 0, and with a message of its own.
    const Case cases[] = {
        {5, 0, 3, 0, 0},                               // equipment: 0 is no limit
        {3, 0, 0, IDS_DLG_CONTACTS_NO_OVERLAPS, -1},  // an assistant needs at least one
        {3, 2, 3, IDS_DLG_CONTACTS_TOO_FEW_OVERLAPS, -1},
        {3, 3, 3, 0, 3},
        {5, 4, 0, 0, 4},
        {5, -1, 0, IDS_DLG_CONTACTS_TOO_FEW_OVERLAPS, -1},
    };
    for (const Case& c : cases) {
        // Starting from -1, a figure no accepted case stores, shows whether a refusal wrote to the
        // output.
        int stored = -1;
        EXPECT_EQ(CheckOverlapsFigure(c.type, c.n, c.most, stored), c.refusal) << c.type << " " << c.n;
        EXPECT_EQ(stored, c.stored) << c.type << " " << c.n;
    }
    // The two messages have ids of their own, apart from the rows' descriptions.
    EXPECT_NE(IDS_DLG_CONTACTS_NO_OVERLAPS, IDS_DLG_CONTACTS_MULTIPLE_DEPARTMENT_INFO);
}

TEST(EntityNumbers, LeadingInteger) {
    struct Case { const wchar_t* text; int value; };
    // Leading blanks and a sign are read, then digits up to the first other character; no digits
    // give 0, and a figure too large stops at the highest 32-bit int. This is looser than the
    // number rows of WriteEntityRows, which refuse a text such as "2 days".
    const Case cases[] = {{L"12", 12}, {L"  7 days", 7}, {L"-3", -3}, {L"x5", 0}, {L"", 0}, {L"99999999999", 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(LeadingInteger(c.text), c.value) << CString(c.text).ToUtf8();
}

class EntityWriteBack : public ::testing::Test {
protected:
    // Shown and typed texts start out equal, which means that the user changed nothing; a test
    // then overwrites rewardTexts to play the typing. The copy into shownRewardTexts must come
    // before the move, which leaves the argument's content unspecified.
    CEntityRowValues TeacherRows(std::vector<CString> rewards) {
        CEntityRowValues rows;
        rows.name = L"Ada";
        rows.hasStaffTypeRow = true;
        rows.checkedStaffType = 0;
        rows.shownRewardTexts = rewards;
        rows.rewardTexts = std::move(rewards);
        return rows;
    }
    CScheduleData data;
    // The reward rows in their order: text i of the row values belongs to name i here.
    const std::vector<CString> names{L"Mentor", L"Library"};
};

TEST_F(EntityWriteBack, RewardRowsReplaceTheirFundsAndKeepTheOthers) {
    CEntity teacher;
    teacher.m_nType = kEntityTeacher;
    // Mentor holds 25 hours and 24 seconds, which its row shows as 25:00. Coach has no row and
    // lies between the two that do, so the test also sees where such a fund ends up.
    teacher.m_arrFunds = {Fund(L"Mentor", 25 * 60 + 0.4), Fund(L"Coach", 30), Fund(L"Library", 60)};
    struct Case {
        const char* what;
        std::vector<CString> typed;
        std::vector<std::pair<CString, double>> funds;  // name and whole minutes
    };
    // The funds with a row come first, in the order of the names, and Coach follows them, although
    // it was second before.
    const Case cases[] = {
        {"nothing changed: every fund as it was",
         {L"25:00", L"01:00"}, {{L"Mentor", 1500}, {L"Library", 60}, {L"Coach", 30}}},
        {"a changed row", {L"1:30", L"01:00"}, {{L"Mentor", 90}, {L"Library", 60}, {L"Coach", 30}}},
        {"0:00 and an empty text drop the fund", {L"0:00", L""}, {{L"Coach", 30}}},
    };
    for (const Case& c : cases) {
        CEntity edited = teacher;
        CEntityRowValues rows = TeacherRows({L"25:00", L"01:00"});
        rows.rewardTexts = c.typed;
        CEntityDialogChoices choices;
        ASSERT_EQ(WriteEntityRows(data, rows, names, FALSE, edited, choices), 0u) << c.what;
        // A wrong count has to stop the test here, because the loop below indexes both lists by
        // the expected size.
        ASSERT_EQ(edited.m_arrFunds.size(), c.funds.size()) << c.what;
        for (size_t i = 0; i < c.funds.size(); ++i) {
            EXPECT_EQ(edited.m_arrFunds[i].m_strName, c.funds[i].first) << c.what;
            EXPECT_EQ(WholeMinutes(edited.m_arrFunds[i].m_tsLength.m_span), c.funds[i].second) << c.what;
        }
    }
    // Unchanged rows keep the funds exactly, seconds included.
    CEntity edited = teacher;
    CEntityDialogChoices choices;
    WriteEntityRows(data, TeacherRows({L"25:00", L"01:00"}), names, FALSE, edited, choices);
    // Compares the exact spans, since the whole minutes used above would hide a loss. Writing the
    // shown 25:00 back would turn 1500.4 minutes into 1500.
    EXPECT_EQ(edited.m_arrFunds[0].m_tsLength, teacher.m_arrFunds[0].m_tsLength);
}

// A typed reward that is no time is refused, naming its row, and takes no fund away; a row left
// as it was shown is never refused.
TEST_F(EntityWriteBack, ARewardThatIsNoTimeIsRefused) {
    struct Case {
        std::vector<CString> typed;
        int refusedRow;
    };
    // The rule is stricter than ParseRewardText, which reads "1:xx" as 60 minutes. An empty text,
    // a negative time and a bare hour figure such as "7" still pass. The number is the index of
    // the refused row, -1 for none.
    const Case cases[] = {
        {{L"lots", L"01:00"}, 0},        {{L"25:00", L"1:xx"}, 1},  {{L"25:00", L"2 hours"}, 1},
        {{L"99999999:00", L"01:00"}, 0},  // beyond the range of spans
        {{L" 2 : 15 ", L""}, -1},        {{L"-1:30", L"7"}, -1},    {{L"25:00", L"01:00"}, -1},
    };
    for (const Case& c : cases) {
        const CString what = c.typed[0] + L" / " + c.typed[1];
        CEntity teacher;
        teacher.m_nType = kEntityTeacher;
        teacher.m_arrFunds = {Fund(L"Mentor", 25 * 60), Fund(L"Library", 60)};
        CEntityRowValues rows = TeacherRows({L"25:00", L"01:00"});
        rows.rewardTexts = c.typed;
        EXPECT_EQ(FindRewardThatIsNoTime(rows), c.refusedRow) << what.ToUtf8();
        CEntity edited = teacher;
        CEntityDialogChoices choices;
        const UINT refusal = WriteEntityRows(data, rows, names, FALSE, edited, choices);
        EXPECT_EQ(refusal, c.refusedRow >= 0 ? UINT(IDS_DLG_CONTACTS_BAD_REWARD) : 0u) << what.ToUtf8();
        if (refusal) {
            // Both funds must survive, including the one whose row held a good text, so a refusal
            // may not leave half of the rows written.
            EXPECT_EQ(edited.m_arrFunds.size(), 2u) << what.ToUtf8();
        }
    }
    // A stored reward shown as it was reads as it was, whatever a row would refuse.
    CEntityRowValues rows = TeacherRows({L"lots", L"01:00"});
    // "lots" stands in both the shown and the typed texts here, so the row counts as unchanged and
    // its text is not judged.
    EXPECT_EQ(FindRewardThatIsNoTime(rows), -1);
}

TEST_F(EntityWriteBack, MultipleModeListsOnlyTypedRewardsAndMapsTheStaffType) {
    CEntity templateEntity;
    templateEntity.m_nType = kEntityOtherStaff;
    templateEntity.m_strName = L"Template";
    templateEntity.m_arrFunds = {Fund(L"Coach", 30)};
    struct Case { int checked; int newType; };
    // The staff type options 0 and 1 give the types 1 and 2; option 2 and no choice at all both
    // give 0.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{-1, 0}}) {
        CEntity edited = templateEntity;
        CEntityRowValues rows = TeacherRows({L"", L""});
        rows.name.reset();
        // The rows were shown empty, so "0:00" differs and counts as typed, while the second row
        // does not. The result holds Mentor alone: the template's own Coach fund is not passed on,
        // and the zero is kept, where the single mode would drop the fund.
        rows.rewardTexts = {L"0:00", L""};
        rows.checkedStaffType = c.checked;
        rows.checkedScheduleChoice = 1;
        CEntityDialogChoices choices;
        EXPECT_EQ(WriteEntityRows(data, rows, names, TRUE, edited, choices), 0u);
        EXPECT_EQ(choices.newStaffType, c.newType) << c.checked;
        EXPECT_EQ(edited.m_nType, 2) << "the template keeps its type";
        EXPECT_EQ(choices.scheduleChoice, 1);
        ASSERT_EQ(edited.m_arrFunds.size(), 1u);  // a zero reward is handed on: it erases
        EXPECT_EQ(edited.m_arrFunds[0].m_strName, CString(L"Mentor"));
        EXPECT_EQ(WholeMinutes(edited.m_arrFunds[0].m_tsLength.m_span), 0);
    }
}

TEST_F(EntityWriteBack, RoomsAlwaysAllowOneEntryAndKeepTheirDayTimes) {
    CEntity room(MakeTimeOfDay(8, 0), 5);
    room.m_nType = kEntityRoom;
    room.m_nOverlaps = 7;
    // One day ends at a time of its own, so writing a single time over all the days would be
    // noticed.
    room.m_tDayEnd[2] = MakeTimeOfDay(12, 30);
    CEntity edited = room;
    CEntityRowValues rows;
    rows.name = L"Lab";
    rows.address = L"East wing";
    CEntityDialogChoices choices;
    ASSERT_EQ(WriteEntityRows(data, rows, names, FALSE, edited, choices), 0u);
    // The rows carry no overlaps text, so the 1 comes from the type of the entity and replaces the
    // 7 set above.
    EXPECT_EQ(edited.m_nOverlaps, 1);
    EXPECT_EQ(edited.m_strAddress, CString(L"East wing"));
    for (int day = 0; day < kMaxPlanDays; ++day) {
        EXPECT_EQ(edited.m_tDayStart[day], room.m_tDayStart[day]) << day;
        EXPECT_EQ(edited.m_tDayEnd[day], room.m_tDayEnd[day]) << day;
    }
}

// Every number row of the record dialogs takes a whole number of 0 or more, blanks around it
// aside, and refuses anything else by the row's name, changing nothing: "3x" is not 3, nor
// "01/09/20200" 1.
TEST_F(EntityWriteBack, ANumberRowTakesAWholeNumberOrIsRefusedByName) {
    const struct {
        const wchar_t* typed;
        int value;  // -1: refused
    } typings[] = {{L"3", 3}, {L" 12 ", 12}, {L"", 0}, {L"0", 0}, {L"3x", -1}, {L"01/09/20200", -1},
                   {L"-1", -1}, {L"x5", -1}, {L"2 days", -1}, {L"7.5", -1}};
    // Pairs a text row with the entity field it fills through member pointers, so one loop can
    // serve all four rows.
    struct Row {
        const char* name;
        int type;
        std::optional<CString> CEntityRowValues::*row;
        int CEntity::*field;
        UINT refusal;
    };
    // Overlaps are tried on equipment because it may have 0. For "-1" the expected message is the
    // one for a bad number, not the "too few" of CheckOverlapsFigure, so the text is judged before
    // the figure.
    const Row rows[] = {
        {"late starts", kEntityTeacher, &CEntityRowValues::doors, &CEntity::m_nAllowedDoors, IDS_DLG_CONTACTS_BAD_DOORS},
        {"free periods", kEntityTeacher, &CEntityRowValues::windows, &CEntity::m_nAllowedWindows,
         IDS_DLG_CONTACTS_BAD_WINDOWS},
        {"working days", kEntityOtherStaff, &CEntityRowValues::days, &CEntity::m_nDays, IDS_DLG_CONTACTS_BAD_DAYS},
        {"at the same time", kEntityEquipment, &CEntityRowValues::overlaps, &CEntity::m_nOverlaps,
         IDS_DLG_CONTACTS_BAD_OVERLAPS},
    };
    for (const Row& row : rows) {
        for (const auto& typing : typings) {
            const std::string what = std::string(row.name) + ": " + CString(typing.typed).ToUtf8();
            CEntity entity;
            entity.m_nType = row.type;
            // 9 is none of the accepted values, so a field that was never written cannot pass.
            entity.*row.field = 9;
            CEntityRowValues values = TeacherRows({L"", L""});
            values.hasStaffTypeRow = row.type != kEntityEquipment;
            // The checked option matches the entity's own type, and the rewards are empty and
            // unchanged, so the number row is the only one that can cause a refusal.
            values.checkedStaffType = row.type == kEntityOtherStaff ? 1 : 0;
            values.*row.row = CString(typing.typed);
            CEntity edited = entity;
            CEntityDialogChoices choices;
            const UINT refusal = WriteEntityRows(data, values, names, FALSE, edited, choices);
            if (typing.value < 0) {
                EXPECT_EQ(refusal, row.refusal) << what;
                continue;
            }
            EXPECT_EQ(refusal, 0u) << what;
            EXPECT_EQ(edited.*row.field, typing.value) << what;
        }
    }
}
