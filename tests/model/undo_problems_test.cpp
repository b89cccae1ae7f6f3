// Undo lists the problems of the plan it brings back without checking that plan again when the
// check's result for it is known, and builds anew only the item lists of the entities whose
// lessons differ. The list, the states and check flags of the entries, who is missing from each
// lesson and every entity's item list must be those a fresh check of the plan gives, after an
// undo, its redo and the undo after that, whatever came between the edit and its undo.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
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

using Item = std::tuple<std::uint64_t, int, double, double, int, int, int>;

std::vector<std::vector<Item>> ItemLists(const CScheduleData& data) {
    std::vector<std::vector<Item>> lists;
    for (const CEntity& entity : data.m_arrEntities) {
        lists.emplace_back();
        for (const CEntityItem& item : entity.m_arrItems)
            lists.back().emplace_back(item.m_nEntry, item.m_nActivity, item.m_dtStart.m_dt, item.m_dtEnd.m_dt,
                                      item.m_nKind, item.m_nState, item.m_bMember);
    }
    return lists;
}

// The members missing from each lesson: away, or standing in elsewhere at its hour.
std::vector<std::vector<int>> MissingMembers(const CScheduleData& data) {
    std::vector<std::vector<int>> lists;
    for (const CTimetableEntry& entry : data.m_arrEntries) entry.GetMissingMembers(data, lists.emplace_back());
    return lists;
}

const COleDateTimeSpan kHour(0, 1, 0, 0);

bool IsTeacher(const CScheduleData& data, int id) {
    const auto entity = data.FindEntity(id);
    return entity != data.m_arrEntities.end() && entity->m_nType == kEntityTeacher;
}

// A teacher of a lesson stands in at another lesson that starts at the same time.
void StandInAtTheSameHour(CScheduleData& data) {
    for (const CTimetableEntry& own : data.m_arrEntries) {
        const auto activity = data.FindActivity(own.m_nActivity);
        if (activity == data.m_arrActivities.end()) continue;
        for (const int teacher : activity->m_arrMembers) {
            if (!IsTeacher(data, teacher)) continue;
            for (CTimetableEntry& other : data.m_arrEntries) {
                const auto of = data.FindActivity(other.m_nActivity);
                if (other.m_nActivity == own.m_nActivity || other.m_dtStart != own.m_dtStart || other.m_bLinked ||
                    of == data.m_arrActivities.end() || of->HasEntityId(data, teacher))
                    continue;
                CReplacement replacement;
                replacement.m_nEntity = teacher;
                other.m_arrReplacements.push_back(replacement);
                return;
            }
        }
    }
    ADD_FAILURE() << "no two lessons at the same hour";
}

// A teacher taken off a task that has lessons, as the tasks page does it.
void TakeATeacherOffATask(CScheduleData& data) {
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        const auto activity = data.FindActivity(entry.m_nActivity);
        if (activity == data.m_arrActivities.end()) continue;
        for (const int member : activity->m_arrMembers)
            if (IsTeacher(data, member)) {
                activity->RemoveEntity(data, member);
                return;
            }
    }
    ADD_FAILURE() << "no task with a teacher and lessons";
}

// The first teachers made away: one in its record dialog, which the store applies, or several
// at once, as the edit of several records sets the field in each.
void EditTeacherRecords(CScheduleData& data, std::size_t count) {
    std::vector<int> ids;
    for (const CEntity& entity : data.m_arrEntities)
        if (entity.m_nType == kEntityTeacher && ids.size() < count) ids.push_back(entity.m_nId);
    if (ids.size() == 1) {
        CEntity edited = *data.FindEntity(ids[0]);
        edited.m_bUnavailable = 1;
        data.ApplyEntityEdit(edited, *data.FindEntity(ids[0]));
        return;
    }
    for (const int id : ids) data.FindEntity(id)->m_bUnavailable = 1;
}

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
    // On a dated plan whose start is not its first weekday the teacher is missing from their own
    // lesson; after the undo they are there again.
    {"a stand-in at the hour of the person's own lesson", false, StandInAtTheSameHour},
    {"a teacher taken off a task", false, TakeATeacherOffATask},
    {"a teacher's record edited", false, [](CScheduleData& d) { EditTeacherRecords(d, 1); }},
    {"three teachers' records edited at once", false, [](CScheduleData& d) { EditTeacherRecords(d, 3); }},
    {"a task's record edited: longer lessons", false, [](CScheduleData& d) {
         CActivity edited = d.m_arrActivities[2];
         edited.m_tsMeeting = COleDateTimeSpan(0, 3, 0, 0);
         d.m_arrActivities[2] = edited;
     }},
    // The options page's calendar settings: a dated plan starts on its first weekday, a week
    // template's first weekday moves.
    {"the plan's first weekday moved", false, [](CScheduleData& d) {
         d.m_dtFirstWeekday = IsSameDay(d.m_dtStartDate, d.m_dtFirstWeekday) ? d.m_dtFirstWeekday - COleDateTimeSpan(1.0)
                                                                             : d.m_dtStartDate;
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
public:
    void Load(const char* document) {
        m_settings = CMemoryAppSettings();
        m_data = std::make_unique<CScheduleData>();
        m_data->SetServices({&m_host, &m_settings, nullptr, nullptr});
        const fs::path path = fs::path(VORN_SHARED_DIR) / "fixtures/documents" / document;
        ASSERT_TRUE(m_data->Load(CString(path.wstring().c_str()), FALSE)) << document;
        // The item lists as the first check of an opened plan builds them.
        m_data->RebuildEntityItems(1);
        RecheckAndRefresh(*m_data, TRUE);
    }
    // What the store holds against a fresh check of a copy of its plan and a fresh build of the
    // copy's item lists.
    void ExpectFreshCheck(const std::string& what) {
        CScheduleData fresh;
        fresh.CopyPlanFrom(*m_data);
        RecheckProblems(fresh, TRUE);
        fresh.RebuildEntityItems(1);
        EXPECT_EQ(Problems(*m_data), Problems(fresh)) << what;
        EXPECT_EQ(EntryChecks(*m_data), EntryChecks(fresh)) << what;
        EXPECT_EQ(MissingMembers(*m_data), MissingMembers(fresh)) << what;
        EXPECT_EQ(ItemLists(*m_data), ItemLists(fresh)) << what;
    }
    // A drag of a lesson that is refused and taken back whole, its refusal listed above the
    // problems of a check of the plan.
    void RefuseADrag() {
        m_data->SaveUndoOfEntries();
        m_data->m_arrEntries[0].m_dtStart += kHour;
        CProblem refusal;
        refusal.m_nKind = 13;
        refusal.m_strText = L"refused";
        m_data->m_arrProblems = {refusal};
        m_data->RollBackEdit();
        RecheckProblems(*m_data, FALSE);
    }
    // The edit as a page makes it, then what comes between, then undo, redo and undo again.
    void EditAndUndo(const PlanEdit& edit, void (*between)(UndoProblems&)) {
        if (edit.entriesOnly)
            m_data->SaveUndoOfEntries();
        else
            m_data->SaveUndo();
        edit.apply(*m_data);
        // The over-limit check of a page's edit builds the item lists of the edited plan.
        m_data->FindEntitiesOverLimit();
        RecheckAndRefresh(*m_data, TRUE);
        if (between) between(*this);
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

// What may come between an edit and its undo. The check reads settings that are not part of the
// plan, so a change of them changes what it finds.
struct Between {
    const char* name;
    void (*apply)(UndoProblems& test);
};

const Between kBetween[] = {
    {"nothing between", nullptr},
    {"a refused drag between", [](UndoProblems& t) { t.RefuseADrag(); }},
    {"every plan day made a holiday between", [](UndoProblems& t) {
         for (int day = 0; day < 400; ++day)
             t.m_settings.m_holidays.push_back(COleDateTime(2000, 1, 1, 0, 0, 0) + COleDateTimeSpan(day));
     }},
    {"the lessons named between", [](UndoProblems& t) {
         t.m_settings.m_wordLists[static_cast<int>(WordList::Lessons)] = {L"First", L"!Break", L"Second", L"Third"};
     }},
};

TEST_F(UndoProblems, AreThoseAFreshCheckGives) {
    for (const char* document : kDocuments)
        for (const Between& between : kBetween)
            for (const PlanEdit& edit : kEdits) {
                Load(document);
                m_document = std::string(document) + ", " + between.name;
                EditAndUndo(edit, between.apply);
            }
}

// A refused edit is taken back whole and its refusal listed above the problems of a check of the
// plan; the undo of the next edit lists only what a check of the plan finds.
TEST_F(UndoProblems, AreThoseAFreshCheckGivesAfterARefusedEdit) {
    for (const PlanEdit& edit : kEdits) {
        m_document = "small-clashes.xml, after a refused edit";
        Load("small-clashes.xml");
        RefuseADrag();
        EditAndUndo(edit, nullptr);
    }
}

}  // namespace
