// Undo lists the problems of the plan it brings back without checking that plan again when the
// check's result for it is known: the list, and the states and check flags of the entries, must
// be those a fresh check of the plan gives, after an undo, its redo and the undo after that.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "model_test_support.h"

namespace {

namespace fs = std::filesystem;

using Problem = std::tuple<int, int, double, std::string>;
using EntryCheck = std::tuple<int, int, int>;

std::vector<Problem> Problems(const CScheduleData& data) {
    std::vector<Problem> list;
    for (const CProblem& p : data.m_arrProblems)
        list.emplace_back(p.m_nKind, p.m_nRecord, p.m_dtDate.m_dt, p.m_strText.ToUtf8());
    return list;
}

std::vector<EntryCheck> EntryChecks(const CScheduleData& data) {
    std::vector<EntryCheck> list;
    for (const CTimetableEntry& e : data.m_arrEntries) list.emplace_back(e.m_nState, e.m_bState3, e.m_bState6);
    return list;
}

const COleDateTimeSpan kHour(0, 1, 0, 0);

struct PlanEdit {
    const char* name;
    bool entriesOnly;  // taken with SaveUndoOfEntries, as the drags do
    void (*apply)(CScheduleData& data);
};

const PlanEdit kEdits[] = {
    {"a lesson an hour later", true, [](CScheduleData& d) { d.m_arrEntries[0].m_dtStart += kHour; }},
    {"a lesson an hour earlier", true, [](CScheduleData& d) { d.m_arrEntries[3].m_dtStart -= kHour; }},
    {"a lesson longer", true, [](CScheduleData& d) { d.m_arrEntries[1].m_tsLength += COleDateTimeSpan(0, 0, 45, 0); }},
    {"a lesson cancelled", true, [](CScheduleData& d) { d.m_arrEntries[2].SetState(kStateLinked); }},
    {"a lesson with a remark", true, [](CScheduleData& d) {
         d.m_arrEntries[4].SetState(kStateRemark);
         d.m_arrEntries[4].m_strRemark = L"Trip";
     }},
    // One lesson fewer: its activity is planned too short.
    {"a lesson taken out", false, [](CScheduleData& d) { d.m_arrEntries.erase(d.m_arrEntries.begin()); }},
    // The same lesson twice: its activity is planned too long, its members double-booked.
    {"a lesson doubled", false, [](CScheduleData& d) {
         CTimetableEntry copy(d.m_arrEntries[5].m_dtStart, d.m_arrEntries[5].m_tsLength);
         copy.m_nActivity = d.m_arrEntries[5].m_nActivity;
         copy.m_nState = kStateMovable;
         d.m_arrEntries.push_back(copy);
     }},
    {"an activity's week shorter", false, [](CScheduleData& d) {
         for (CActivity& a : d.m_arrActivities) a.m_tsDuration = COleDateTimeSpan(0, 0, 30, 0);
     }},
    {"every entity away", false, [](CScheduleData& d) {
         for (CEntity& e : d.m_arrEntities) e.m_bUnavailable = true;
     }},
};

// Texts that show every value a problem is made with.
const std::map<UINT, std::wstring> kTexts = {
    {60371, L"load %s"},          {60373, L"member %s|%s|%s"}, {60374, L"stand-in %s|%s|%s"},
    {60375, L"short %s|%s"},      {60376, L"unstaffed %s|%s"}, {60377, L"long %s|%s"},
    {60378, L"too short %s|%s"},  {60379, L"nobody %s"},       {60380, L"no room %s|%s"},
    {61677, L"%d removed"},       {63101, L"after %s|%s|%s"},
    {60481, L"%s %s-%s h"},       {60482, L"%s %s-%s l"},      {60483, L"%s %s h"},
    {60484, L"%s %s l"},          {60485, L"%s %s-%s"},        {60486, L"%s %s"},
};

const char* const kDocuments[] = {"small-template.xml", "small-clashes.xml", "small-dated.xml"};

class UndoProblems : public ::testing::Test {
protected:
    void Load(const char* document) {
        m_data = std::make_unique<CScheduleData>();
        m_data->SetServices({&m_host, &m_settings, nullptr, nullptr});
        const fs::path path = fs::path(VORN_SHARED_DIR) / "fixtures/documents" / document;
        ASSERT_TRUE(m_data->Load(CString(path.wstring().c_str()), FALSE)) << document;
        RecheckAndRefresh(*m_data, TRUE);
    }
    // The problem list and entries of the store against a fresh check of a copy of its plan.
    void ExpectFreshCheck(const std::string& what) {
        CScheduleData fresh;
        fresh.CopyPlanFrom(*m_data);
        RecheckProblems(fresh, TRUE);
        EXPECT_EQ(Problems(*m_data), Problems(fresh)) << what;
        EXPECT_EQ(EntryChecks(*m_data), EntryChecks(fresh)) << what;
    }
    // The edit as a page makes it, then undo, redo and undo again.
    void EditAndUndo(const PlanEdit& edit, void (*between)(CMemoryAppSettings&) = nullptr) {
        if (edit.entriesOnly)
            m_data->SaveUndoOfEntries();
        else
            m_data->SaveUndo();
        edit.apply(*m_data);
        RecheckAndRefresh(*m_data, TRUE);
        if (between) between(m_settings);
        for (const char* step : {"undone", "redone", "undone again"}) {
            m_data->Undo(TRUE);
            ExpectFreshCheck(m_document + ", " + edit.name + ", " + step);
        }
    }

    CTestStrings m_strings{kTexts};
    CRecordingHost m_host;
    CMemoryAppSettings m_settings;
    std::unique_ptr<CScheduleData> m_data;
    std::string m_document;
};

TEST_F(UndoProblems, AreThoseAFreshCheckGives) {
    for (const char* document : kDocuments) {
        m_document = document;
        for (const PlanEdit& edit : kEdits) {
            Load(document);
            EditAndUndo(edit);
        }
    }
}

// A refused edit is taken back whole and its refusal listed above the problems of a check of the
// plan; the undo of the next edit lists only what a check of the plan finds.
TEST_F(UndoProblems, AreThoseAFreshCheckGivesAfterARefusedEdit) {
    for (const PlanEdit& edit : kEdits) {
        m_document = "small-clashes.xml, after a refused edit";
        Load("small-clashes.xml");
        m_data->SaveUndoOfEntries();
        kEdits[6].apply(*m_data);
        CProblem refusal;
        refusal.m_nKind = 13;
        refusal.m_strText = L"refused";
        m_data->m_arrProblems = {refusal};
        m_data->RollBackEdit();
        RecheckProblems(*m_data, FALSE);
        EditAndUndo(edit);
    }
}

// The check reads settings that are not part of the plan; a change of them between the edit
// and its undo changes what the check finds.
struct SettingsChange {
    const char* name;
    void (*apply)(CMemoryAppSettings& settings);
};

const SettingsChange kSettingsChanges[] = {
    {"every plan day a holiday", [](CMemoryAppSettings& s) {
         for (int day = 0; day < 400; ++day) s.m_holidays.push_back(COleDateTime(2000, 1, 1, 0, 0, 0) + COleDateTimeSpan(day));
     }},
    {"lesson names", [](CMemoryAppSettings& s) {
         s.m_wordLists[static_cast<int>(WordList::Lessons)] = {L"First", L"!Break", L"Second", L"Third"};
     }},
};

TEST_F(UndoProblems, FollowSettingsChangedSinceTheCheck) {
    for (const SettingsChange& change : kSettingsChanges) {
        m_settings = CMemoryAppSettings();
        Load("small-clashes.xml");
        m_document = std::string("small-clashes.xml, ") + change.name;
        EditAndUndo(kEdits[0], change.apply);
    }
}

}  // namespace
