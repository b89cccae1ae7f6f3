/*
 * Checks how COptionsModel takes changed plan settings back into the document. Build fills m_data,
 * LoadFromDocument copies its settings into the model, the test changes some fields, and Apply
 * either writes them or lists a mark for each refused row, asking through the scripted answerer
 * where records would be lost. State taken before and after shows what changed. The table tests
 * reuse one m_data for all their cases, so each round must clear the records and restore the start
 * date before it calls Build.
 */
#include "options_engine/options_model.h"

#include "import_fixture.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "resource_ids.h"

namespace {

using Mark = COptionsModel::Mark;
using Row = COptionsModel::Row;

// A dated plan of five days from Monday 7 September 2026 with one entry per day at 08:00, or
// the fixture's week template; with absences when asked.
class OptionsModelTest : public ImportFixture {
public:
    // Entries and the absence are placed relative to m_dtStartDate. When dated is false the start
    // is left as it stands, so a caller that loops has to reset it first.
    void Build(bool dated, bool entries, bool absence = false) {
        // Replaces the fixture's services: only the message answerer is set, and the host,
        // settings and clipboard are null.
        m_data.SetServices({nullptr, nullptr, &m_answerer, nullptr});
        CEntity& staff = AddEntity(1, kEntityTeacher, L"Ada");
        AddActivity(10, L"Maths", {1});
        if (dated) m_data.m_dtStartDate = COleDateTime(2026, 9, 7, 0, 0, 0);
        if (absence) {
            CAbsence away;
            // The second plan day from 08:00 to 10:00.
            away.m_dtStart = m_data.m_dtStartDate + COleDateTimeSpan(1, 8, 0, 0);
            away.m_tsLength = COleDateTimeSpan(0, 2, 0, 0);
            staff.m_arrAbsences.push_back(away);
        }
        for (int d = 0; entries && d < 5; ++d) {
            CTimetableEntry entry(m_data.m_dtStartDate + COleDateTimeSpan(d, 8, 0, 0), COleDateTimeSpan(0, 1, 0, 0));
            entry.m_nActivity = 10;
            // Equal starts mean a lesson that was not moved, so a fresh entry is saved without the
            // mark of a move.
            entry.m_dtUnmovedStart = entry.m_dtStart;
            m_data.m_arrEntries.push_back(entry);
        }
    }

    // What an apply may change: start, days, hour index, entry starts and absences.
    std::vector<double> State() const {
        // The order matters: tests read the day count at index 1 and the hour index at index 2.
        // Entries and absences follow, so a deleted entry also shows as a shorter list.
        std::vector<double> state = {m_data.m_dtStartDate.m_dt, double(m_data.m_nDays), double(m_data.m_nHourIndex)};
        for (const CTimetableEntry& entry : m_data.m_arrEntries) state.push_back(entry.m_dtStart.m_dt);
        for (const CEntity& entity : m_data.m_arrEntities) state.push_back(double(entity.m_arrAbsences.size()));
        return state;
    }

    CScriptedMessageAnswerer m_answerer;
};

// A refused row keeps the document's value; the rows that pass (here the hour index) are applied.
TEST_F(OptionsModelTest, RefusedRowsKeepTheDocumentAndTheOthersApply) {
    struct Case {
        const char* name;
        bool dated, entries, absence;
        int planKind, days, shiftDays;
        std::vector<MessageAnswer> answers;
        std::vector<Mark> marks;
    };
    // Any new day count is refused while there are entries, even 6 instead of 5, and 30 days
    // breaks two rules, so the same row is marked twice, in this order. Ten days is no whole
    // number of weeks and is refused with or without entries.
    const Case cases[] = {
        {"no days", false, false, false, 0, 0, 0, {}, {{Row::Days, IDS_OPTIONS_MARK_DAYS_TOO_FEW}}},
        {"22 days", false, false, false, 0, 22, 0, {}, {{Row::Days, IDS_OPTIONS_MARK_DAYS_TOO_MANY}}},
        {"days with entries", false, true, false, 0, 6, 0, {}, {{Row::Days, IDS_OPTIONS_MARK_DAYS_WITH_ENTRIES}}},
        {"days with entries and too many", true, true, false, 1, 30, 0, {},
         {{Row::Days, IDS_OPTIONS_MARK_DAYS_WITH_ENTRIES}, {Row::Days, IDS_OPTIONS_MARK_DAYS_TOO_MANY}}},
        {"ten days later", true, false, false, 1, 5, 10, {}, {{Row::StartDate, IDS_OPTIONS_MARK_WHOLE_WEEKS}}},
        {"ten days later with entries", true, true, false, 1, 5, 10, {},
         {{Row::StartDate, IDS_OPTIONS_MARK_WHOLE_WEEKS}}},
        {"reference week", true, false, false, 1, 5,
         -static_cast<int>((COleDateTime(2026, 9, 7, 0, 0, 0) - COleDateTime(2000, 1, 3, 0, 0, 0)).GetDays()), {},
         {{Row::StartDate, IDS_OPTIONS_MARK_REFERENCE_WEEK}}},
        {"week template keeping absences", true, true, true, 0, 5, 0, {MessageAnswer::No},
         {{Row::PlanKind, IDS_OPTIONS_MARK_WEEK_TEMPLATE}}},
        {"week template asked with a day count refused", true, true, true, 0, 6, 0, {MessageAnswer::Yes},
         {{Row::Days, IDS_OPTIONS_MARK_DAYS_WITH_ENTRIES}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_data.m_arrEntities.clear();
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        m_data.m_dtStartDate = COleDateTime(2000, 1, 3, 0, 0, 0);
        Build(c.dated, c.entries, c.absence);
        m_answerer.m_script.assign(c.answers.begin(), c.answers.end());
        COptionsModel model(m_data);
        // Loading comes first, so the fields set below are the only ones that can differ from the
        // document.
        model.LoadFromDocument();
        model.m_nPlanKind = c.planKind;
        model.m_nDays = c.days;
        model.m_nHourIndex = 3;
        // The reference week case shifts by -9744 days, which is exactly 1392 weeks. The
        // whole-weeks rule is therefore met, and the mark can only come from landing on 3 January
        // 2000.
        model.m_dtChosenStart = m_data.m_dtStartDate + COleDateTimeSpan(c.shiftDays, 0, 0, 0);
        std::vector<double> expected = State();
        expected[2] = 3;  // the hour index
        // A scripted Yes lets the change to a week template through, which moves the start and
        // entries and deletes the absence, so the state from before no longer serves as the
        // expected one.
        const bool reset = !c.answers.empty() && c.answers.front() == MessageAnswer::Yes;
        std::vector<Mark> marks;
        EXPECT_FALSE(model.Apply(marks));
        EXPECT_EQ(marks, c.marks);
        if (reset) {
            // The week template was accepted with its question: only the day count stays.
            EXPECT_TRUE(m_data.HasDefaultStartDate());
            EXPECT_EQ(m_data.m_nDays, static_cast<int>(expected[1]));
            EXPECT_EQ(m_data.m_nHourIndex, 3);
        } else {
            EXPECT_EQ(State(), expected);
        }
    }
}

TEST_F(OptionsModelTest, AcceptedSettingsMoveRemoveOrResetWithOneUndo) {
    struct Case {
        const char* name;
        bool dated, absence;
        int planKind, shiftDays;
        MessageAnswer answer;
        COleDateTime start;
        std::size_t entries;
        double firstEntry;  // days after the old first entry
        bool undoable;      // records or settings changed: one Undo takes the whole apply back
    };
    const COleDateTime september(2026, 9, 7, 0, 0, 0);
    const COleDateTime reference(2000, 1, 3, 0, 0, 0);
    // With a start 14 days later the plan runs from 21 to 25 September, so the entries of 7 to 11
    // September either move along (Yes) or all fall outside and go (No). Cancel drops only the new
    // start; other changed settings still apply. The Sunday case scripts Cancel too, yet the start
    // moves, from Monday 3 to Sunday 2 January, which puts the first entry one day earlier.
    const Case cases[] = {
        {"moved with the start", true, false, 1, 14, MessageAnswer::Yes, september + COleDateTimeSpan(14, 0, 0, 0), 5, 14,
         true},
        {"outside the plan removed", true, false, 1, 14, MessageAnswer::No, september + COleDateTimeSpan(14, 0, 0, 0), 0, 0,
         true},
        {"start kept on cancel, the hour index changed", true, false, 1, 14, MessageAnswer::Cancel, september, 5, 0,
         true},
        {"start kept on cancel, nothing else changed", true, false, 1, 14, MessageAnswer::Cancel, september, 5, 0,
         false},
        {"week template moved to a Sunday start silently", false, false, 0, 0, MessageAnswer::Cancel,
         COleDateTime(2000, 1, 2, 0, 0, 0), 5, -1, true},
        {"week template resets a dated plan", true, true, 0, 0, MessageAnswer::Yes, reference, 5,
         (reference - september).GetTotalDays(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_data.m_arrEntities.clear();
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        m_data.m_dtStartDate = reference;
        m_data.m_dtFirstWeekday = reference;
        // Without this a snapshot left by the case before would spoil the check that an unchanged
        // plan takes none.
        m_data.DiscardUndo();
        Build(c.dated, true, c.absence);
        const std::vector<double> before = State();
        const double oldFirst = m_data.m_arrEntries.front().m_dtStart.m_dt;
        m_answerer.m_script.assign({c.answer});
        COptionsModel model(m_data);
        model.LoadFromDocument();
        model.m_nPlanKind = c.planKind;
        model.m_dtChosenStart = m_data.m_dtStartDate + COleDateTimeSpan(c.shiftDays, 0, 0, 0);
        // In the first Cancel case this is the only change left to apply, and it alone must take
        // the undo snapshot.
        if (c.undoable) model.m_nHourIndex = 2;
        // A week template gets its start from the chosen first weekday; the chosen start date
        // stays at the document's value here.
        if (!c.dated) model.m_dtFirstWeekday = COleDateTime(2000, 1, 2, 0, 0, 0);
        std::vector<Mark> marks;
        ASSERT_TRUE(model.Apply(marks));
        EXPECT_TRUE(IsSameDay(m_data.m_dtStartDate, c.start));
        ASSERT_EQ(m_data.m_arrEntries.size(), c.entries);
        // With No the list is empty and has no first entry to read.
        if (c.entries > 0) {
            // Dates count in days, so the tolerance is less than a tenth of a second. After the
            // undo below the start is compared exactly, as the old value itself has to come back.
            EXPECT_NEAR(m_data.m_arrEntries.front().m_dtStart.m_dt - oldFirst, c.firstEntry, 1e-6);
        }
        if (c.absence) {
            EXPECT_TRUE(m_data.m_arrEntities.front().m_arrAbsences.empty());
        }
        if (c.undoable) {
            EXPECT_EQ(m_data.m_nHourIndex, 2);
            ASSERT_TRUE(m_data.HasUndoSnapshot()) << "a change takes the snapshot";
            m_data.Undo(FALSE);
            EXPECT_EQ(m_data.m_arrEntries.size(), 5u);
            EXPECT_EQ(m_data.m_arrEntries.front().m_dtStart.m_dt, oldFirst);
            EXPECT_EQ(State(), before) << "the start date, days and hour index go back with the entries";
            EXPECT_EQ(m_data.m_dtFirstWeekday, reference);
        } else {
            EXPECT_FALSE(m_data.HasUndoSnapshot()) << "nothing changed: the previous undo level stays";
        }
    }
}

// A dated plan without lessons given more days and a start a week later in one apply: the
// question counts the absences that go with the plan's new days, as the move then deletes them.
// Kept over 14 days, Ada's absence twelve days in stays; over the old 5 (and the solver's 10) it
// would go.
TEST_F(OptionsModelTest, TheStartDateQuestionCountsWithTheNewNumberOfDays) {
    Build(true, false);
    // Differs from both the old 5 days and the new 14, so counting with the wrong number shows up.
    m_data.m_nDuration = 10;
    CAbsence away;
    away.m_dtStart = m_data.m_dtStartDate + COleDateTimeSpan(12, 8, 0, 0);
    away.m_tsLength = COleDateTimeSpan(0, 2, 0, 0);
    m_data.FindEntity(1)->m_arrAbsences = {away};
    m_answerer.m_script.assign({MessageAnswer::Yes});
    COptionsModel model(m_data);
    model.LoadFromDocument();
    // Allowed only because the plan has no entries; with them the Days row would be refused.
    model.m_nDays = 14;
    model.m_dtChosenStart = m_data.m_dtStartDate + COleDateTimeSpan(7, 0, 0, 0);
    std::vector<Mark> marks;
    EXPECT_TRUE(model.Apply(marks));
    ASSERT_EQ(m_answerer.m_asked.size(), 1u);
    // Find gives -1 when the text is not there. This checks the count in the question, the next
    // line what was really deleted; the two must agree.
    EXPECT_GE(m_answerer.m_asked[0].Find(L"Deleted: 0 absences"), 0) << m_answerer.m_asked[0].ToUtf8();
    EXPECT_EQ(m_data.FindEntity(1)->m_arrAbsences.size(), 1u);
}

// A dated plan made a week template: the question names how many absences and stand-in records
// go, and how many lessons lose the mark of their move, and exactly those go on Yes; any other
// answer keeps them and marks the row.
TEST_F(OptionsModelTest, TheWeekTemplateQuestionCountsTheAbsencesStandInsAndMovedMarksItDeletes) {
    // The marks of moved lessons the saved plan holds.
    const auto movedMarks = [this] {
        // Counts the attributes in the written XML rather than comparing fields, so it covers what
        // a saved plan would hold.
        CXmlDocument doc;
        m_data.WriteXml(doc);
        const std::wstring text = doc.GetDoc().str();
        int marks = 0;
        for (std::size_t at = text.find(L"ORIGINAL=\""); at != std::wstring::npos; at = text.find(L"ORIGINAL=\"", at + 1))
            ++marks;
        return marks;
    };
    // Here No and Cancel both refuse the change, unlike the question about a new start date, where
    // No accepts the date and removes entries.
    for (MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        m_data.m_arrEntities.clear();
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        // A Yes in the round before left the start in the reference week; the dated build sets it
        // back to September.
        Build(true, true, true);
        CEntity& bob = AddEntity(2, kEntityTeacher, L"Bob");
        // Ada has one absence and Bob gets two copies of it, three in all for two people, so
        // counting people instead of absences would give 2.
        bob.m_arrAbsences = m_data.FindEntity(1)->m_arrAbsences;
        bob.m_arrAbsences.push_back(bob.m_arrAbsences.front());
        // One record on the first lesson and two on the second: three records on two lessons, so
        // the question must count records.
        for (int i : {0, 1, 1}) m_data.m_arrEntries[i].m_arrReplacements.push_back(CReplacement{2, 1, 0, 0, {}, {}});
        // One lesson moved from an hour earlier, one placed from the unplaced lessons.
        m_data.m_arrEntries[3].m_dtUnmovedStart = m_data.m_arrEntries[3].m_dtStart - COleDateTimeSpan(0, 1, 0, 0);
        // A lesson placed from the unplaced ones counts as moved as well, which makes two marks
        // among five lessons.
        m_data.m_arrEntries[4].m_dtUnmovedStart = GetUnplacedDate();
        ASSERT_EQ(movedMarks(), 2);
        m_answerer.m_asked.clear();
        m_answerer.m_script.assign({answer});
        COptionsModel model(m_data);
        model.LoadFromDocument();
        model.m_nPlanKind = 0;
        std::vector<Mark> marks;
        // The returned value is not needed: an empty list of marks says that the change was
        // accepted.
        model.Apply(marks);
        ASSERT_EQ(m_answerer.m_asked.size(), 1u);
        const CString& asked = m_answerer.m_asked[0];
        EXPECT_GE(asked.Find(L"Deleted: absences (3), stand-in records (3), the \"moved\" mark of lessons (2)."), 0)
            << asked.ToUtf8();
        const bool yes = answer == MessageAnswer::Yes;
        EXPECT_EQ(m_data.HasAbsences(), !yes);
        EXPECT_EQ(m_data.HasReplacements(), !yes);
        EXPECT_EQ(movedMarks(), yes ? 0 : 2);
        EXPECT_EQ(marks.empty(), yes);
    }
}

}  // namespace
