// Every command that deletes records and takes others along asks first, and its question names
// each kind that goes along with its count: after Yes, the saved plan has lost exactly those.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../frame/shell_fixture.h"
#include "model/xml_document.h"
#include "options_engine/clean_ups.h"
#include "planner/wnd_tasks.h"
#include "platform/core/load_res_string.h"

namespace {

std::size_t Occurrences(const std::wstring& text, const std::wstring& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

class DeleteQuestionsTest : public ShellTest {
public:
    using ShellTest::Contacts;
    void SetUp() override {
        RegisterFramePage(kPageTasks, [] { return std::make_unique<CWndTasks>(); });
        ShellTest::SetUp();
        RegisterFramePage(kPageTasks, {});
    }
    CScheduleData& Data() { return application.data; }
    CWndTasks& Tasks() { return *static_cast<CWndTasks*>(frame->FindPage(kPageTasks)); }
    std::wstring SavedText() {
        CXmlDocument doc;
        Data().WriteXml(doc);
        return doc.GetDoc().str();
    }
    int AddEntity(int type, const wchar_t* name) {
        CEntity entity;
        entity.m_nType = type;
        entity.m_strName = name;
        return Data().AppendEntity(entity);
    }
    // The plan the cases start from: the small plan with people who take part in nothing but
    // stand in, are away, have rewards and keys, an activity without lessons that has members and
    // a key, and one without members that has lessons with stand-ins.
    void LoadPlan() {
        Load("small-dated.xml");
        CScheduleData& data = Data();
        const int standIn = AddEntity(kEntityAssistant, L"Ida Stand");
        const int away = AddEntity(kEntityTeacher, L"Kai Away");
        const int clubMember = AddEntity(kEntityTeacher, L"Jon Club");
        for (const int id : {standIn, away, clubMember}) {
            CAbsence absence;
            absence.m_dtStart = data.m_dtStartDate;
            absence.m_tsLength = COleDateTimeSpan(1.0 / 24);
            data.FindEntity(id)->m_arrAbsences.push_back(absence);
            CFund fund;
            fund.m_strName = L"Class teacher";
            fund.m_tsLength = COleDateTimeSpan(1.0 / 24);
            data.FindEntity(id)->m_arrFunds.push_back(fund);
        }
        for (int k = 0; k < 2; ++k) {
            CReplacement replacement;
            replacement.m_nEntity = standIn;
            replacement.m_nReplacing = away;
            data.m_arrEntries[static_cast<std::size_t>(k) * 7].m_arrReplacements.push_back(replacement);
        }
        CActivity club;
        club.m_nId = data.GetNextActivityId();
        club.m_strName = L"Club";
        club.m_arrMembers = {clubMember, data.m_arrActivities.front().m_arrMembers.front()};
        data.m_arrActivities.push_back(club);
        CActivity empty;
        empty.m_nId = data.GetNextActivityId();
        empty.m_strName = L"Empty";
        data.m_arrActivities.push_back(empty);
        for (int k = 0; k < 2; ++k) {
            CTimetableEntry lesson = data.m_arrEntries[static_cast<std::size_t>(k)];
            lesson.m_nActivity = empty.m_nId;
            CReplacement replacement;
            replacement.m_nEntity = standIn;
            lesson.m_arrReplacements = {replacement};
            data.m_arrEntries.push_back(lesson);
        }
        for (const auto& [activity, entity] : {std::pair{club.m_nId, clubMember}, std::pair{empty.m_nId, standIn},
                                               std::pair{data.m_arrActivities.front().m_nId, away}}) {
            CActivityKey key;
            key.m_nActivity = activity;
            key.m_nEntity = entity;
            key.m_strCode = L"K";
            data.m_arrKeys.push_back(key);
        }
        RecheckAndRefresh(data, TRUE);
        data.DiscardUndo();
        vorn_test::ProcessEvents();
    }
    void ChooseContacts(int tab, const std::vector<int>& ids) {
        Contacts().GetTabs().SelectTabByKey(tab);
        Contacts().SendMessage(CMyVerticalTabCtrl::kSelected, static_cast<WPARAM>(tab), 0);
        vorn_test::ProcessEvents();
        Contacts().GetCards().m_wndBody.m_arrSelection = ids;
    }
    void ShowTasksOf(int entity, const std::function<bool(const CDiaryRow&)>& flag) {
        for (TabCtrlItem* item : frame->GetTabCtrl().GetItems())
            if (item->pageWnd == Tasks().GetSafeHwnd()) frame->GetTabCtrl().SelectTab(item);
        Data().SetCurrentEntity(entity);
        vorn_test::ProcessEvents();
        CDiaryCtrl& diary = Tasks().GetDiary();
        diary.ClearSelection();
        for (std::size_t r = 0; r < diary.m_arrRows.size(); ++r)
            if (flag(diary.m_arrRows[r])) diary.SelectRow(diary.CountFlaggedRows() > 0, static_cast<int>(r));
        ASSERT_GT(diary.CountFlaggedRows(), 0);
    }
    int EntityNamed(const wchar_t* name) {
        for (const CEntity& e : Data().m_arrEntities)
            if (e.m_strName == name) return e.m_nId;
        return 0;
    }
    // A teacher with lessons that have stand-in records, and one of their lessons' tasks.
    int TeacherWithStandIns(int* task = nullptr) {
        for (const CTimetableEntry& entry : Data().m_arrEntries) {
            if (entry.m_arrReplacements.empty()) continue;
            const auto activity = Data().FindActivity(entry.m_nActivity);
            if (activity == Data().m_arrActivities.end()) continue;
            for (const int id : activity->m_arrMembers)
                if (Data().FindEntity(id)->m_nType == kEntityTeacher) {
                    if (task) *task = activity->m_nId;
                    return id;
                }
        }
        return 0;
    }
};

struct Kind {
    UINT text;
    const wchar_t* tag;  // what the saved plan holds one of per record of the kind
};
const Kind kKinds[] = {
    {IDS_TOLL_LESSONS, L"<ENTRY "},   {IDS_TOLL_STAND_INS, L"<REPLACE "}, {IDS_TOLL_ABSENCES, L"<ABSENCE "},
    {IDS_TOLL_REWARDS, L"<FUND "},    {IDS_TOLL_KEYS, L"<KEY "},          {IDS_TOLL_STAND_IN_NAMES, L"REPLACING=\""},
    {IDS_TOLL_ENROLMENTS, L"<ENROLEMENT"},
};

}  // namespace

TEST_F(DeleteQuestionsTest, EachDeleteNamesWhatGoesAlongWithItsCount) {
    struct Case {
        const char* name;
        std::function<void(DeleteQuestionsTest&)> command;
        bool namesLessons;  // its own sentence counts the lessons
    };
    const Case cases[] = {
        {"activities without lessons", [](DeleteQuestionsTest& t) { RunCleanUp(t.Data(), CleanUp::ActivitiesWithoutEntries); }, false},
        {"people without lessons", [](DeleteQuestionsTest& t) { RunCleanUp(t.Data(), CleanUp::EntitiesWithoutEntries); }, false},
        {"people in no activity", [](DeleteQuestionsTest& t) { RunCleanUp(t.Data(), CleanUp::EntitiesWithoutActivities); }, false},
        {"activities without members", [](DeleteQuestionsTest& t) { RunCleanUp(t.Data(), CleanUp::ActivitiesWithoutMembers); }, false},
        {"contacts: delete a teacher",
         [](DeleteQuestionsTest& t) {
             t.ChooseContacts(1, {t.EntityNamed(L"Kai Away")});
             t.Contacts().SendMessage(WM_COMMAND, ID_CONTACTS_DELETE);
         },
         false},
        {"contacts: remove a teacher's lessons",
         [](DeleteQuestionsTest& t) {
             t.ChooseContacts(1, {t.TeacherWithStandIns()});
             t.Contacts().SendMessage(WM_COMMAND, ID_REMOVE_ENTRIES);
         },
         true},
        {"tasks: remove the lessons of a task",
         [](DeleteQuestionsTest& t) {
             int task = 0;
             const int teacher = t.TeacherWithStandIns(&task);
             t.ShowTasksOf(teacher, [task](const CDiaryRow& r) { return r.m_nActivity == task; });
             t.Tasks().SendMessage(WM_COMMAND, ID_REMOVE_TASK_ENTRIES);
         },
         true},
        {"tasks: dissolve a group",
         [](DeleteQuestionsTest& t) {
             const auto grouped = std::find_if(t.Data().m_arrActivities.begin(), t.Data().m_arrActivities.end(),
                                               [](const CActivity& a) { return a.m_nGroup != 0; });
             ASSERT_NE(grouped, t.Data().m_arrActivities.end());
             const int task = grouped->m_nId;
             t.ShowTasksOf(grouped->GetMainMemberId(t.Data()), [task](const CDiaryRow& r) { return r.m_nActivity == task; });
             t.Tasks().SendMessage(WM_COMMAND, ID_DISSOLVE_GROUPS);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadPlan();
        const std::wstring before = SavedText();
        std::vector<int> activities;
        for (const CActivity& a : Data().m_arrActivities) activities.push_back(a.m_nId);
        std::vector<std::size_t> enrolments;  // of each activity
        for (const CActivity& a : Data().m_arrActivities) enrolments.push_back(a.m_arrMembers.size() + a.m_arrRooms.size());
        answers.asked.clear();
        answers.script = {MessageAnswer::Yes};
        c.command(*this);
        vorn_test::ProcessEvents();
        ASSERT_FALSE(answers.asked.empty());
        const CString question = answers.asked.front();
        const std::wstring after = SavedText();
        ASSERT_TRUE(after != before) << "Yes deleted nothing";
        // What went, kind by kind, as the saved plan tells.
        std::size_t goneWithActivities = 0;
        for (std::size_t k = 0; k < activities.size(); ++k)
            if (Data().FindActivity(activities[k]) == Data().m_arrActivities.end()) goneWithActivities += enrolments[k];
        const std::size_t replacesGone = Occurrences(before, L"<REPLACE ") - Occurrences(after, L"<REPLACE ");
        for (const Kind& kind : kKinds) {
            std::size_t gone = Occurrences(before, kind.tag) - Occurrences(after, kind.tag);
            if (kind.text == IDS_TOLL_ENROLMENTS) gone -= goneWithActivities;
            if (kind.text == IDS_TOLL_STAND_IN_NAMES && replacesGone) continue;  // gone with the records
            if (kind.text == IDS_TOLL_LESSONS && c.namesLessons) continue;
            CString named;
            named.Format(LoadResString(kind.text), static_cast<int>(gone));
            const CString label = named.Left(named.Find(L'(') + 1);
            if (gone == 0) {
                EXPECT_EQ(question.Find(label), -1) << question.ToUtf8() << " names " << label.ToUtf8();
            } else {
                EXPECT_GE(question.Find(named), 0) << question.ToUtf8() << " lacks " << named.ToUtf8();
            }
        }
    }
}
