// The rows the magnet board builds again after an edit: those of the entities that take part in
// a changed lesson, and for a group's lesson those of the whole group; and the edits after which
// the whole board must be built.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "magnet_plan_fixture.h"
#include "model/page_content.h"
#include "planner/magnet_board_source.h"
#include "planner/magnet_build.h"

namespace {

// Tests which rows have to be built again after an edit to the plan, and which edits call for the
// whole board. SetUp builds a small plan, its magnets and the matching page content, then hands
// them to m_source.Take, so that each test starts from a board that agrees with its document. A
// test then takes an undo snapshot, changes entries and asks FindRowsToBuild for the rows. The
// snapshot has to come before the change, since it holds the state before the edit.
class MagnetBoardSourceTest : public MagnetPlanTest {
public:
    void SetUp() override {
        MagnetPlanTest::SetUp();
        // Classes 1 to 3 are the rows; teacher 4 teaches class 1. Group 7 runs activity 20 for
        // class 1 and 21 for class 3 in parallel.
        for (const int id : {1, 2, 3}) AddEntity(id, kEntityClass);
        AddEntity(4, kEntityTeacher);
        AddGroup(7);
        AddActivity(10, 0, {1, 4});
        AddActivity(11, 0, {2});
        AddActivity(20, 7, {1});
        AddActivity(21, 7, {3});
        AddEntry(10, 0, 8, 60);
        AddEntry(11, 0, 9, 60);
        AddEntry(20, 1, 10, 60, kStateGrouped);
        AddEntry(21, 1, 10, 60, kStateGrouped);
        // Teacher 4 gets no row, so an edit to lesson 10 can only ask for row 1 although the
        // teacher takes part too.
        for (const int id : {1, 2, 3}) m_content.m_arrMagnetRows.push_back({id, CString(L"row"), kEntityClass});
        m_rows = Rows({1, 2, 3});
        BuildMagnets(m_data, m_rows, false);
        m_source.Take(m_data, false, m_content);
    }
    // The activity must have an entry, because the lookup's result is dereferenced. The start is
    // searched afresh on each call, so an entry already moved is still found.
    CTimetableEntry& EntryOf(int activity) { return *m_data.FindEntryAt(activity, FindStart(activity)); }
    COleDateTime FindStart(int activity) {
        for (const CTimetableEntry& entry : m_data.m_arrEntries)
            if (entry.m_nActivity == activity) return entry.m_dtStart;
        return COleDateTime();
    }
    // The case lambdas are not members of the fixture and reach the document through this.
    CScheduleData& Data() { return m_data; }
    void MoveByAnHour(int activity) {
        CTimetableEntry& entry = EntryOf(activity);
        // Only the start changes: lesson 10 goes from 08:00 to 09:00 with its activity and length
        // kept.
        m_data.UpdateEntry(&entry, activity, entry.m_dtStart + COleDateTimeSpan(0, 1, 0, 0), entry.m_tsLength, 4, CString());
    }

    CPageContent m_content;
    std::vector<CMagnetRow> m_rows;
    CMagnetBoardSource m_source;
};


struct Case {
    const char* edit;
    std::function<void(MagnetBoardSourceTest&)> make;
    std::optional<std::vector<int>> rows;  // none: the whole board is built
};

// gtest finds this by argument type and prints the edit's text for a failing case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.edit; }

class MagnetBoardSourceCases : public MagnetBoardSourceTest, public testing::WithParamInterface<Case> {};

TEST_P(MagnetBoardSourceCases, FindsTheRowsAnEditCanChange) {
    const Case& c = GetParam();
    c.make(*this);
    std::vector<int> rows;
    const bool found = m_source.FindRowsToBuild(m_data, false, m_content, m_rows, rows);
    EXPECT_EQ(found, c.rows.has_value());
    // The vectors are compared element by element, so the rows must also come in the listed order,
    // without duplicates.
    if (found && c.rows) EXPECT_EQ(rows, *c.rows);
}

// Cases are named by index because gtest names cannot hold the spaces in the edit texts.
INSTANTIATE_TEST_SUITE_P(Edits, MagnetBoardSourceCases, testing::ValuesIn(std::vector<Case>{
        {"a lesson of class 1 and its teacher moved",
         [](MagnetBoardSourceTest& t) {
             t.Data().SaveUndoOfEntries();
             t.MoveByAnHour(10);
         },
         std::vector<int>{1}},
        {"a lesson of class 2 given to class 1's activity",
         [](MagnetBoardSourceTest& t) {
             t.Data().SaveUndoOfEntries();
             CTimetableEntry& entry = t.EntryOf(11);
             // The entry leaves activity 11 for 10: row 2 loses a magnet and row 1 gains one, so
             // the members before and after the edit both count.
             t.Data().UpdateEntry(&entry, 10, entry.m_dtStart, entry.m_tsLength, 4, CString());
         },
         std::vector<int>{1, 2}},
        {"class 1's lesson of the group fixed: class 3's parallel lesson shows the group's state",
         [](MagnetBoardSourceTest& t) {
             t.Data().SaveUndoOfEntries();
             CTimetableEntry& entry = t.EntryOf(20);
             t.Data().UpdateEntry(&entry, 20, entry.m_dtStart, entry.m_tsLength, kStateFixed, CString());
         },
         std::vector<int>{1, 3}},
        {"a lesson of class 2 that books class 3 as a room moved",
         [](MagnetBoardSourceTest& t) {
             t.EntryOf(11).m_arrRooms = {3};
             t.Data().SaveUndoOfEntries();
             // The room was booked after SetUp's Take, so the board is taken again and the move is
             // the only change left to find.
             t.m_source.Take(t.Data(), false, t.m_content);
             t.MoveByAnHour(11);
         },
         std::vector<int>{2, 3}},
        {"class 3 stands in for class 2 in its lesson",
         [](MagnetBoardSourceTest& t) {
             t.Data().SaveUndoOfEntries();
             CReplacement replacement;
             replacement.m_nEntity = 3;
             replacement.m_nReplacing = 2;
             t.EntryOf(11).m_arrReplacements.push_back(replacement);
         },
         std::vector<int>{2, 3}},
        {"an edit of more than entries", [](MagnetBoardSourceTest& t) {
             t.Data().SaveUndo();
             // The same move as in the first case, which asks for row 1 alone; only the kind of
             // snapshot differs.
             t.MoveByAnHour(10);
         },
         std::nullopt},
        {"an edit without an undo snapshot", [](MagnetBoardSourceTest& t) {
             t.Data().DiscardUndo();
             t.MoveByAnHour(10);
         },
         std::nullopt},
        {"a second edit the board did not show the first of",
         [](MagnetBoardSourceTest& t) {
             t.Data().SaveUndoOfEntries();
             t.MoveByAnHour(10);
             // This snapshot already contains the first move. Compared with it only lesson 11
             // differs, so building row 2 alone would leave row 1 showing lesson 10 at its old
             // time.
             t.Data().SaveUndoOfEntries();
             t.MoveByAnHour(11);
         },
         std::nullopt},
        {"a lesson of an activity that is gone",
         [](MagnetBoardSourceTest& t) {
             t.Data().SaveUndoOfEntries();
             // No activity 99 exists, so the entry's members cannot be looked up.
             t.EntryOf(11).m_nActivity = 99;
         },
         std::nullopt},
        {"another class among the rows",
         [](MagnetBoardSourceTest& t) {
             t.Data().SaveUndoOfEntries();
             t.MoveByAnHour(10);
             t.m_content.m_arrMagnetRows.push_back({4, CString(L"row"), kEntityClass});
         },
         std::nullopt},
}),
                         [](const testing::TestParamInfo<Case>& info) { return "Edit" + std::to_string(info.index); });

// With the current entity's marks the board is built whole when the marks were not shown or the
// current entity changed.
TEST_F(MagnetBoardSourceTest, MarksOfAnotherEntityBuildTheWholeBoard) {
    m_data.SaveUndoOfEntries();
    MoveByAnHour(10);
    std::vector<int> rows;
    EXPECT_FALSE(m_source.FindRowsToBuild(m_data, true, m_content, m_rows, rows));
    // Taken with marks this time, so the check below no longer fails for their absence but depends
    // on the current entity.
    m_source.Take(m_data, true, m_content);
    m_data.SaveUndoOfEntries();
    MoveByAnHour(10);
    m_data.m_nCurrentEntity = 2;
    EXPECT_FALSE(m_source.FindRowsToBuild(m_data, true, m_content, m_rows, rows));
}

}  // namespace
