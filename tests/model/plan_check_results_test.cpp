// The whole outcome of the plan check on the shared documents, against the outcome saved beside
// this test (plan_check_results/<document>.txt): the problems in the order the check lists them
// with their texts from the English pack, every entry's stored state, state in force and check
// flags, and every activity's derived chime set; after the first check of the loaded plan and
// after a second one. A faster check must leave every line as it is.
//
// When the outcome differs, the outcome found is written to <document>.found.txt in the test's
// temporary folder, to compare with the saved one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model_test_support.h"
#include "platform/core/language_pack.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Writes "<value> x<count>" for each run of equal values, so that a long timetable whose entries
// mostly share one outcome stays short, yet every entry's outcome is told.
class CRuns {
public:
    explicit CRuns(std::ostringstream& out) : m_out(out) {}
    ~CRuns() { Flush(); }
    void Add(const std::string& value) {
        if (value != m_value) Flush();
        m_value = value;
        ++m_count;
    }

private:
    void Flush() {
        if (m_count) m_out << "  " << m_value << " x" << m_count << "\n";
        m_count = 0;
    }
    std::ostringstream& m_out;
    std::string m_value;
    int m_count = 0;
};

std::string Date(const COleDateTime& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g/%d", date.m_dt, static_cast<int>(date.GetStatus()));
    return text;
}

// The outcome of one check as lines of text.
std::string DescribeOutcome(const CScheduleData& data) {
    std::ostringstream out;
    out << "problems " << data.m_arrProblems.size() << "\n";
    for (const CProblem& problem : data.m_arrProblems)
        out << "  " << problem.m_nKind << " " << problem.m_nRecord << " " << Date(problem.m_dtDate) << " "
            << problem.m_strText.ToUtf8() << "\n";
    // Each entry as: activity, stored state, state in force, flags 3, 6 and linked.
    out << "entries " << data.m_arrEntries.size() << "\n";
    {
        CRuns runs(out);
        for (const CTimetableEntry& entry : data.m_arrEntries)
            runs.Add(std::to_string(entry.m_nState) + "/" + std::to_string(entry.GetState(data)) + " " +
                     std::to_string(entry.m_bState3) + std::to_string(entry.m_bState6) +
                     std::to_string(entry.m_bLinked));
    }
    out << "derived chime sets of " << data.m_arrActivities.size() << " activities\n";
    {
        CRuns runs(out);
        for (const CActivity& activity : data.m_arrActivities) runs.Add(std::to_string(activity.m_nDerivedChimeSet));
    }
    return out.str();
}

// The check as every edit runs it, without the publication that sorts the problems for the panel.
void CheckOnce(CScheduleData& data) {
    data.m_arrProblems.clear();
    const bool sameStart = IsSameDay(data.GetStartDate(), data.GetFirstWeekdayDate());
    if (!sameStart) data.RebuildReplacementIndex();
    CheckPlan(data, nullptr, sameStart);
}

class PlanCheckResults : public ::testing::TestWithParam<std::string> {
protected:
    PlanCheckResults() {
        m_settings.m_dtDefaultPlanDate = COleDateTime(2000, 1, 3, 0, 0, 0);
        m_data.SetServices({&m_host, &m_settings, &m_answerer, nullptr});
    }
    void SetUp() override {
        const fs::path pack = fs::path(VORN_TEST_DIR) / "../../locale/English.rc";
        ASSERT_TRUE(m_pack.Load(CString(pack.c_str())).ok) << pack;
        CLanguagePack::SetCurrent(&m_pack);
    }
    void TearDown() override { CLanguagePack::SetCurrent(nullptr); }

    CPinnedTimeZone m_zone{"Europe/Berlin"};
    CLanguagePack m_pack;
    CRecordingHost m_host;
    CMemoryAppSettings m_settings;
    CScriptedMessageAnswerer m_answerer;
    CScheduleData m_data;
};

TEST_P(PlanCheckResults, TheCheckFindsWhatItFoundBefore) {
    const fs::path document = fs::path(VORN_SHARED_DIR) / "fixtures/documents" / (GetParam() + ".xml");
    ASSERT_TRUE(m_data.Load(CString(document.c_str()), FALSE));
    std::string found = "first check\n";
    CheckOnce(m_data);
    found += DescribeOutcome(m_data);
    found += "second check\n";
    CheckOnce(m_data);
    found += DescribeOutcome(m_data);

    const fs::path saved = fs::path(VORN_TEST_DIR) / "plan_check_results" / (GetParam() + ".txt");
    const std::string expected = ReadFile(saved);
    if (found == expected) return;
    const fs::path written = fs::temp_directory_path() / (GetParam() + ".found.txt");
    std::ofstream(written, std::ios::binary) << found;
    // The first line that differs, to say where.
    std::istringstream a(expected), b(found);
    std::string lineA, lineB;
    int line = 0;
    while (true) {
        ++line;
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA) lineA = "(end)";
        if (!moreB) lineB = "(end)";
        if (lineA != lineB || (!moreA && !moreB)) break;
    }
    ADD_FAILURE() << "the outcome differs from " << saved << " at line " << line << ":\n  saved: " << lineA
                  << "\n  found: " << lineB << "\nthe outcome found is in " << written;
}

INSTANTIATE_TEST_SUITE_P(Documents, PlanCheckResults,
                         ::testing::Values("small-template", "small-dated", "small-clashes", "school-template",
                                           "school-dated", "school-clashes", "large-template"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
