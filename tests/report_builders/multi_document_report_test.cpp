// The balance of staff time over several plan files: persons matched by name and CODE, stand-ins
// and absences in the window, the report filter, the totals of each person; a damaged file is
// reported and skipped, and the open document stays as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/load_res_string.h"
#include "report_builders/multi_document_report.h"
#include "report_builders/report_event_filter.h"
#include "report_event_fixture.h"
#include "resource_ids.h"

namespace {

// Works with two documents: m_data, which the constructor writes to m_file for the report to read
// as a plan file, and m_open, the document the report is built for. Their ids need not agree, so a
// person of m_open finds events in the file only through name and CODE.
class MultiDocumentReport : public ReportEventFixture {
protected:
    MultiDocumentReport() {
        // This absence would add a fourth table if persons were matched by name alone, since
        // m_open also has a Dana, with the CODE D9.
        AddEntity(30, kEntityTeacher, L"Dana").m_strCode = L"X7";
        AddAbsence(30, 0, 9, 0, 60, false);
        MoveToDatedWeek();
        // The process id in the name keeps test processes that run at the same time from writing
        // to each other's file.
        m_file = (std::filesystem::temp_directory_path() / ("multi_document_" + std::to_string(::getpid()) + ".xml")).string();
        // The file is a snapshot: a test that changes m_data afterwards has to write it again
        // before the report can see the change.
        WriteDocument(m_file);

        // The open document: the same people, partly with other ids, one with another CODE.
        m_open.SetServices({&m_host, &m_settings, &m_answerer, nullptr});
        AddPerson(1, L"Ames", L"a1", L"North");  // CODE compared ignoring case
        AddPerson(2, L"Baker", L"B2", L"South");
        AddPerson(3, L"Cole", L"C3", L"North");  // the other file has no CODE for Cole
        AddPerson(4, L"Dana", L"D9", L"North");  // another Dana there
        // These are ids of m_open, not of the plan file.
        m_filter.entityIds = {1, 2, 3, 4};
    }
    ~MultiDocumentReport() override { std::filesystem::remove(m_file); }

    // Adds to m_open only; the people in the plan file come from the fixture's m_data.
    void AddPerson(int id, const wchar_t* name, const wchar_t* code, const wchar_t* company) {
        CEntity person;
        person.m_nId = id;
        person.m_nType = kEntityTeacher;
        person.m_strName = name;
        person.m_strCode = code;
        person.m_strCompany = company;
        m_open.m_arrEntities.push_back(person);
    }
    // Days count from Monday, 8 January 2024, so the defaults cover Monday to Friday and (1, 3)
    // covers the 9th to the 11th. The last day is included up to 23:59.
    CString Report(std::vector<CString> paths, int firstDay = 0, int lastDay = 4) {
        CString out;
        BuildMultiDocumentReport(m_open, Options(11, {}), m_filter, COleDateTime(2024, 1, 8 + firstDay, 0, 0, 0),
                                 COleDateTime(2024, 1, 8 + lastDay, 23, 59, 0), paths, out);
        return out;
    }
    // Per table: the heading, the number of event rows and the last row's three texts.
    struct PersonTable {
        std::wstring heading;
        std::size_t events;
        std::wstring balance, minus, plus;
        bool operator==(const PersonTable&) const = default;
    };
    // Pairs the headings with the outermost tables by position. Markup that does not parse gives
    // an empty list, which a caller expecting tables sees as a difference.
    std::vector<PersonTable> Tables(const CString& report) {
        std::vector<PersonTable> result;
        auto root = Parse(report);
        if (!root) return result;
        const auto headings = root->FindAll(L"h1");
        const auto tables = TopTables(*root);
        EXPECT_EQ(headings.size(), tables.size());
        // The loop stops at the shorter list, so a surplus heading or table fails the expectation
        // above without an access past the end.
        for (std::size_t k = 0; k < tables.size() && k < headings.size(); ++k) {
            const auto rows = tables[k]->Rows();
            const auto cells = CellTexts(*rows.back());
            // The header row and this closing row are not events: a table of four rows has two.
            result.push_back({headings[k]->Text(), rows.size() - 2, cells[5], cells[6], cells[7]});
        }
        return result;
    }
    CString File() const { return CString(m_file.c_str()); }
    static CString Damaged() { return CString(VORN_TEST_DIR "/multi_document_report/damaged_plan.xml"); }

    std::string m_file;
    // Records the messages, so a test can check what would have been said. It is declared before
    // m_open, which is given its address, and so is destroyed after it.
    CScriptedMessageAnswerer m_answerer;
    CScheduleData m_open;
    CReportFilter m_filter;
};

TEST_F(MultiDocumentReport, BalancesEachPersonFoundByNameAndCode) {
    const std::vector<PersonTable> expected = {
        {L"Time balance of: Ames a1", 1, L"Balance: -6:00", L"6:00", L"0:00"},    // a whole working day 8-14
        {L"Time balance of: Baker B2", 2, L"Balance: -0:30", L"1:30", L"1:00"},   // paid hour, unapproved 90 minutes
        {L"Time balance of: Cole C3", 2, L"Balance: 0:00", L"0:00", L"0:00"},     // unpaid stand-ins
    };
    EXPECT_EQ(Tables(Report({File()})), expected) << "Dana's CODE differs: nothing of the other Dana";
    EXPECT_TRUE(m_answerer.m_asked.empty());
}

TEST_F(MultiDocumentReport, ADamagedFileIsReportedAndSkipped) {
    const std::size_t entities = m_open.m_arrEntities.size();
    // The damaged file comes first, so the tables prove that reading goes on after the failure.
    // The good file is given twice to stand for two files with the same person.
    const std::vector<PersonTable> tables = Tables(Report({Damaged(), File(), File()}));
    ASSERT_EQ(tables.size(), 3u);
    // Each figure is double that of a single file: 2 + 2 events, 2 x 1:30 = 3:00 minus, 2 x 1:00 =
    // 2:00 plus, which leaves -1:00.
    EXPECT_EQ(tables[1], (PersonTable{L"Time balance of: Baker B2", 4, L"Balance: -1:00", L"3:00", L"2:00"}))
        << "a person found in two files has one table with the events of both";
    ASSERT_EQ(m_answerer.m_asked.size(), 1u);
    EXPECT_NE(m_answerer.m_asked[0].Find(Damaged()), -1) << "the message names the damaged file";
    EXPECT_EQ(m_open.m_arrEntities.size(), entities) << "the open document is not changed";
    // m_open starts without entries, so any that were merged in from a plan file would show here.
    EXPECT_TRUE(m_open.m_arrEntries.empty());
    EXPECT_EQ(m_open.m_arrEntities[1].m_strName, L"Baker");
}

// Only headings are compared: a person whose events all fall outside the window or the filter has
// no table, while losing one event of several goes unnoticed. In the case with the filter off both
// all-flags are 0 and the lists empty, yet all three persons are expected, so filterOn outranks
// them.
TEST_F(MultiDocumentReport, TheWindowAndTheFilterChooseTheEvents) {
    struct Case {
        const char* name;
        int firstDay, lastDay;
        int filterOn, allCompanies, allCategories;
        std::vector<const wchar_t*> companies, categories;
        std::vector<std::wstring> headings;
    } const cases[] = {
        {"one day: Tuesday", 1, 1, 0, 1, 1, {}, {}, {L"Time balance of: Ames a1", L"Time balance of: Cole C3"}},
        {"Wednesday on", 2, 4, 0, 1, 1, {}, {}, {L"Time balance of: Baker B2"}},
        {"company South", 0, 4, 1, 0, 1, {L"South"}, {}, {L"Time balance of: Baker B2"}},
        {"filter off ignores the lists", 0, 4, 0, 0, 0, {}, {},
         {L"Time balance of: Ames a1", L"Time balance of: Baker B2", L"Time balance of: Cole C3"}},
        {"category Illness: Baker keeps his stand-in", 0, 4, 1, 1, 0, {}, {L"Illness"},
         {L"Time balance of: Ames a1", L"Time balance of: Baker B2", L"Time balance of: Cole C3"}},
    };
    for (const Case& c : cases) {
        // All the cases share one filter object, so each case sets every field it varies;
        // otherwise the lists of the case before would still apply.
        m_filter.filterOn = c.filterOn;
        m_filter.allCompanies = c.allCompanies;
        m_filter.allCategories = c.allCategories;
        m_filter.companies.assign(c.companies.begin(), c.companies.end());
        m_filter.categories.assign(c.categories.begin(), c.categories.end());
        std::vector<std::wstring> headings;
        for (const PersonTable& table : Tables(Report({File()}, c.firstDay, c.lastDay))) headings.push_back(table.heading);
        EXPECT_EQ(headings, c.headings) << c.name;
    }
}

// An id of 0 means no match. Names and CODEs ignore case, and two CODEs that differ rule a person
// out. Cole has no CODE in the file and is found with "C3" as well as with none, while an empty
// name finds nobody.
TEST_F(MultiDocumentReport, PersonsAreMatchedByNameAndCode) {
    struct Case {
        const wchar_t* name;
        const wchar_t* code;
        int id;
    } const cases[] = {
        {L"ames", L"A1", kAmes}, {L"Ames", L"Z", 0}, {L"Cole", L"C3", kCole}, {L"Cole", L"", kCole},
        {L"Dana", L"D9", 0},     {L"", L"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FindPersonByNameAndCode(m_data, c.name, c.code), c.id) << c.name << " " << c.code;
}

TEST_F(MultiDocumentReport, AWholeDayBeyondTheDaysAnEntityKeepsCountsItsStoredLength) {
    // Day 30 of the plan: the entity keeps no working day for it.
    CAbsence late;
    // 7 February is 30 days after 8 January. Within the kept days a whole-day absence counts the
    // working day, as Ames's 6:00 shows; here the stored 60 minutes have to serve, hence 1:00.
    late.m_dtStart = COleDateTime(2024, 2, 7, 1, 0, 0);
    late.m_tsLength = Minutes(60);
    late.m_bWholeDay = 1;
    Entity(kCole).m_arrAbsences.push_back(late);
    // Replaces the file from the constructor, which does not have the new absence.
    WriteDocument(m_file);
    CString out;
    // Called directly because Report builds its dates as days of January, which end before this
    // one.
    BuildMultiDocumentReport(m_open, Options(11, {}), m_filter, COleDateTime(2024, 2, 7, 0, 0, 0),
                             COleDateTime(2024, 2, 7, 23, 59, 0), {File()}, out);
    const std::vector<PersonTable> tables = Tables(out);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0], (PersonTable{L"Time balance of: Cole C3", 1, L"Balance: -1:00", L"1:00", L"0:00"}));
}

// The report names the dates it covers, and says why it lists nobody: week templates have no
// stand-ins or absences at all, whatever the dates.
TEST_F(MultiDocumentReport, TheReportNamesItsDatesAndWhyItIsEmpty) {
    // The same people in a week template, which keeps no stand-ins or absences.
    const std::string weekTemplate = m_file + ".template.xml";
    m_data.m_dtStartDate = COleDateTime(2000, 1, 3, 0, 0, 0);
    for (CEntity& entity : m_data.m_arrEntities) entity.m_arrAbsences.clear();
    for (CTimetableEntry& entry : m_data.m_arrEntries) entry.m_arrReplacements.clear();
    WriteDocument(weekTemplate);
    // The file behind File() was written by the constructor, before m_data was changed, so it
    // still holds the dated week with its events.
    const CString datedFile = File(), undated(weekTemplate.c_str());
    struct Case {
        const char* name;
        std::vector<CString> files;
        bool withPersons;
        UINT notice;
    } const cases[] = {
        {"no plan file", {}, true, IDS_REPORT_NO_PLAN_FILES},
        {"nobody ticked", {datedFile}, false, IDS_REPORT_NO_BALANCE_EVENTS},
        {"week templates only", {undated, undated}, true, IDS_REPORT_BALANCE_TEMPLATES},
        // A file that cannot be read is no week template: only the dates are named.
        {"a plan file that cannot be read", {CString((m_file + ".missing.xml").c_str())}, true, IDS_REPORT_NO_BALANCE_EVENTS},
        {"a week template beside a dated plan", {undated, datedFile}, true, 0},
        {"events of the persons", {datedFile}, true, 0},
    };
    // The template notice needs every file to be a template: two templates bring it, one beside a
    // dated plan does not. A notice of 0 means that tables are expected and no paragraph.
    for (const Case& c : cases) {
        m_filter.entityIds = c.withPersons ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{};
        const auto root = Parse(Report(c.files, 1, 3));
        ASSERT_TRUE(root) << c.name;
        EXPECT_EQ(root->FindAll(L"h2").at(0)->Text(), L"Balance of staff time from 09/01/2024 to 11/01/2024") << c.name;
        CString notice;
        // Only this text has places for the two dates; the other notices are compared as they are
        // loaded.
        if (c.notice == IDS_REPORT_NO_BALANCE_EVENTS) notice.Format(c.notice, L"09/01/2024", L"11/01/2024");
        else if (c.notice != 0) notice = LoadResString(c.notice);
        const auto paragraphs = root->FindAll(L"p");
        EXPECT_EQ(paragraphs.empty() ? std::wstring() : paragraphs[0]->Text(), notice.str()) << c.name;
        // Notice and tables exclude each other: a report has either a reason for being empty or at
        // least one table.
        EXPECT_EQ(TopTables(*root).empty(), c.notice != 0) << c.name;
    }
    // The destructor removes only m_file, so the second file is removed here.
    std::filesystem::remove(weekTemplate);
}

// A stand-in that names nobody it replaces reads as the lesson alone, not "Maths (for )".
TEST_F(MultiDocumentReport, StandInsSayWhomTheyReplaceOnlyWhenTheyDo) {
    const auto root = Parse(Report({File()}));
    ASSERT_TRUE(root);
    const auto tables = TopTables(*root);
    ASSERT_EQ(tables.size(), 3u);
    const auto rows = tables[2]->Rows();  // Cole
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(CellTexts(*rows[1])[2], L"Maths");
    EXPECT_EQ(CellTexts(*rows[2])[2], L"Meeting (for Ames)");
}

}  // namespace
