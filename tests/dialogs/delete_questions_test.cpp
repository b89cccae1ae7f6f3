// Every command that deletes records and takes others along asks first, and its question names
// each kind that goes along with its count: after Yes, the saved plan has lost exactly those, and
// each lesson that stays shows the state it has when the saved plan is opened again.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "../frame/shell_fixture.h"
#include "frame/wnd_panel.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "options_engine/clean_ups.h"
#include "options_engine/options_model.h"
#include "planner/wnd_magnet.h"
#include "planner/wnd_tasks.h"
#include "platform/core/load_res_string.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/time_table_messages.h"
#include "timetable/wnd_time_table.h"

namespace {

// Counts matches that do not overlap, because each search resumes behind the whole match: "aa" is
// found twice in "aaaa", not three times. The text searched for must not be empty, since the
// position would then never move on and the loop would not end.
std::size_t Occurrences(const std::wstring& text, const std::wstring& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Holds the live frame, the pages under test and the plan they share, with helpers that select
// things as a user would. A case runs as LoadPlan, its own additions, OpenAgain, then one command.
// The using-declarations make inherited members public because the lambdas in the case table reach
// them through a DeleteQuestionsTest reference, which protected access would not allow from the
// test's derived class.
class DeleteQuestionsTest : public ShellTest {
public:
    using ShellTest::Contacts;
    using ShellTest::answers;
    // The page factories have to be registered before the base class sets up, so that the pages
    // exist for the casts in Tasks, TimeTable and Board.
    void SetUp() override {
        RegisterFramePage(kPageTasks, [] { return std::make_unique<CWndTasks>(); });
        RegisterFramePage(kPageTimeTable, [] { return std::make_unique<CWndTimeTable>(); });
        RegisterFramePage(kPageMagnet, [] { return std::make_unique<CWndMagnet>(); });
        ShellTest::SetUp();
        // An empty factory replaces each of the three again, so the registrations do not outlast
        // this set-up.
        for (const int page : {kPageTasks, kPageTimeTable, kPageMagnet}) RegisterFramePage(page, {});
    }
    CScheduleData& Data() { return application.data; }
    // The cast is unchecked here and in the two accessors below. It holds because SetUp ties each
    // page number to exactly this class, so a changed registration needs the same change here.
    CWndTasks& Tasks() { return *static_cast<CWndTasks*>(frame->FindPage(kPageTasks)); }
    CWndTimeTable& TimeTable() { return *static_cast<CWndTimeTable*>(frame->FindPage(kPageTimeTable)); }
    CWndMagnet& Board() { return *static_cast<CWndMagnet*>(frame->FindPage(kPageMagnet)); }
    // The tab is found by comparing window handles, then the entity is made current, and pending
    // events run last so that helpers reading the page's rows or items afterwards see them for
    // that entity.
    void ShowPage(int page, int entity) {
        for (TabCtrlItem* item : frame->GetTabCtrl().GetItems())
            if (item->pageWnd == frame->FindPage(page)->GetSafeHwnd()) frame->GetTabCtrl().SelectTab(item);
        Data().SetCurrentEntity(entity);
        vorn_test::ProcessEvents();
    }
    // Writes the plan to XML in memory only. The test counts records in this text rather than in
    // the model, so a record that is gone from memory but would still be saved counts as still
    // there.
    std::wstring SavedText() {
        CXmlDocument doc;
        Data().WriteXml(doc);
        return doc.GetDoc().str();
    }
    // Returns what AppendEntity gives, which LoadPlan uses as the id for FindEntity and in the
    // records it adds.
    int AddEntity(int type, const wchar_t* name) {
        CEntity entity;
        entity.m_nType = type;
        entity.m_strName = name;
        return Data().AppendEntity(entity);
    }
    // The plan the cases start from: the small plan with people who take part in nothing but
    // stand in, are away, have rewards and keys, an activity without lessons that has members and
    // a key, and one without members that has lessons with stand-ins.
    void LoadPlan(const char* plan) {
        Load(plan);
        CScheduleData& data = Data();
        // The roles are kept apart on purpose: Ida only stands in, Kai is only replaced, and Jon
        // only belongs to an activity. None of the three is a member of an activity that has
        // lessons, so the clean-ups of people have something to find.
        const int standIn = AddEntity(kEntityAssistant, L"Ida Stand");
        const int away = AddEntity(kEntityTeacher, L"Kai Away");
        const int clubMember = AddEntity(kEntityTeacher, L"Jon Club");
        // Each of the three gets one absence and one fund, so deleting one person should cost
        // exactly one of each. A span counts in days, so 1.0 / 24 is one hour.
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
        // Puts Ida's records on entries 0 and 7, so the plan file must hold at least eight
        // entries. Both name Kai as the person replaced: deleting him can then take the name out
        // of two records that themselves stay.
        for (int k = 0; k < 2; ++k) {
            CReplacement replacement;
            replacement.m_nEntity = standIn;
            replacement.m_nReplacing = away;
            data.m_arrEntries[static_cast<std::size_t>(k) * 7].m_arrReplacements.push_back(replacement);
        }
        // Club needs two things that later cases rely on. Its last member is also the first member
        // of the plan's first activity, so one person's diary shows both tasks. It is also
        // appended just before Empty, so it is found at size() - 2 as long as a case appends no
        // activity of its own.
        CActivity club;
        club.m_nId = data.GetNextActivityId();
        club.m_strName = L"Club";
        club.m_arrMembers = {clubMember, data.m_arrActivities.front().m_arrMembers.front()};
        data.m_arrActivities.push_back(club);
        CActivity empty;
        empty.m_nId = data.GetNextActivityId();
        empty.m_strName = L"Empty";
        data.m_arrActivities.push_back(empty);
        // Empty gets copies of the first two entries at the same times. Each copy is a value of
        // its own, so growing the vector by push_back does not disturb it. The record list is
        // assigned, not extended, because the copy of entry 0 brings along the record added above;
        // each copy ends with one record, and Ida with four in all from this function.
        for (int k = 0; k < 2; ++k) {
            CTimetableEntry lesson = data.m_arrEntries[static_cast<std::size_t>(k)];
            lesson.m_nActivity = empty.m_nId;
            CReplacement replacement;
            replacement.m_nEntity = standIn;
            lesson.m_arrReplacements = {replacement};
            data.m_arrEntries.push_back(lesson);
        }
        // Three keys, each reachable in two ways: through its activity or through its person.
        // Deleting Jon, Ida or Kai, or the activity in question, can each take one key along, and
        // the question then has to count it.
        for (const auto& [activity, entity] : {std::pair{club.m_nId, clubMember}, std::pair{empty.m_nId, standIn},
                                               std::pair{data.m_arrActivities.front().m_nId, away}}) {
            CActivityKey key;
            key.m_nActivity = activity;
            key.m_nEntity = entity;
            key.m_strCode = L"K";
            data.m_arrKeys.push_back(key);
        }
        // The additions above went straight into the plan's vectors, so the plan is rechecked and
        // its undo steps dropped before a case builds on it.
        RecheckAndRefresh(data, TRUE);
        data.DiscardUndo();
        vorn_test::ProcessEvents();
    }
    // Selecting the tab by key is followed by the message that tells the window of the selection.
    // The ids are written into the card list last, after the events have run. They must belong to
    // the tab: the cases use 1 for teachers and 2 for the assistant.
    void ChooseContacts(int tab, const std::vector<int>& ids) {
        Contacts().GetTabs().SelectTabByKey(tab);
        Contacts().SendMessage(CMyVerticalTabCtrl::kSelected, static_cast<WPARAM>(tab), 0);
        vorn_test::ProcessEvents();
        Contacts().GetCards().m_wndBody.m_arrSelection = ids;
    }
    // Selects every row that the callback accepts. The first accepted row starts a new selection,
    // because no row is flagged yet, and each later one is added to it.
    void ShowTasksOf(int entity, const std::function<bool(const CDiaryRow&)>& flag) {
        ShowPage(kPageTasks, entity);
        CDiaryCtrl& diary = Tasks().GetDiary();
        diary.ClearSelection();
        for (std::size_t r = 0; r < diary.m_arrRows.size(); ++r)
            if (flag(diary.m_arrRows[r])) diary.SelectRow(diary.CountFlaggedRows() > 0, static_cast<int>(r));
        // A failed ASSERT in a helper leaves only the helper. The caller goes on with the failure
        // recorded, which holds for the other void helpers here as well.
        ASSERT_GT(diary.CountFlaggedRows(), 0);
    }
    // Cases look people up by name because the ids LoadPlan got are not kept. The first match
    // wins, and 0 means nobody has that name.
    int EntityNamed(const wchar_t* name) {
        for (const CEntity& e : Data().m_arrEntities)
            if (e.m_strName == name) return e.m_nId;
        return 0;
    }
    // A member of that type of a task whose lessons have stand-in records, the task and such a
    // lesson.
    int MemberWithStandIns(int type, int* task = nullptr, const CTimetableEntry** lesson = nullptr) {
        // Takes the first fitting lesson in plan order. Empty's lessons have records too but can
        // never match, as the activity has no members. Without a match the result is 0 and the
        // outputs stay as they were. The lesson handed out points into the plan's entries, so it
        // must be used before a command changes them or the plan is loaded again.
        for (const CTimetableEntry& entry : Data().m_arrEntries) {
            if (entry.m_arrReplacements.empty()) continue;
            const auto activity = Data().FindActivity(entry.m_nActivity);
            if (activity == Data().m_arrActivities.end()) continue;
            for (const int id : activity->m_arrMembers)
                if (Data().FindEntity(id)->m_nType == type) {
                    if (task) *task = activity->m_nId;
                    if (lesson) *lesson = &entry;
                    return id;
                }
        }
        return 0;
    }
    int TeacherWithStandIns(int* task = nullptr) { return MemberWithStandIns(kEntityTeacher, task); }
    // A stand-in record of Ida Stand on the entry.
    void AddStandIn(CTimetableEntry& entry) {
        // The person replaced is left as constructed, so this adds a record without naming anybody
        // in REPLACING.
        CReplacement replacement;
        replacement.m_nEntity = EntityNamed(L"Ida Stand");
        entry.m_arrReplacements.push_back(replacement);
    }
    // The entries of grouped activities, block by block: the first block of the first group
    // that has two, then its second block. A block is its group's entries at one start.
    std::vector<std::vector<CTimetableEntry*>> TwoGroupBlocks() {
        // The map sorts by group and start, which would lose the order in the plan, so the keys
        // are also kept in the order they first turn up. Starts are compared as exact doubles. The
        // pointers handed out are good only while the plan's entries are not added to, removed or
        // reloaded.
        std::map<std::pair<int, double>, std::vector<CTimetableEntry*>> blocks;
        std::vector<std::pair<int, double>> order;
        for (CTimetableEntry& entry : Data().m_arrEntries) {
            const auto activity = Data().FindActivity(entry.m_nActivity);
            if (activity == Data().m_arrActivities.end() || activity->m_nGroup == 0) continue;
            const std::pair key{activity->m_nGroup, static_cast<double>(entry.m_dtStart)};
            // Indexing creates an empty block for a new key, so emptiness here means the key is
            // seen for the first time. The test must come before the push, or no key would ever be
            // recorded.
            if (blocks[key].empty()) order.push_back(key);
            blocks[key].push_back(&entry);
        }
        // The second block is the group's next one in plan order, as an earlier one would already
        // have been taken as the first. With keys (3, 10.5), (5, 10.5), (3, 11.5) the result is
        // the first and third block.
        for (const auto& first : order)
            for (const auto& second : order)
                if (second.first == first.first && second.second != first.second) return {blocks[first], blocks[second]};
        ADD_FAILURE() << "no group with two blocks";
        return {{}, {}};
    }
    void StandInsInTheFirstBlock(int count) {
        // All the records go on the last entry of the block. If the block has several entries, a
        // count that looks at just its front entry misses them.
        CTimetableEntry* entry = TwoGroupBlocks()[0].back();
        for (int k = 0; k < count; ++k) AddStandIn(*entry);
    }
    // A member of the block's group whose grid or board row shows the block.
    int BlockMember(const std::vector<CTimetableEntry*>& block) {
        return Data().FindActivity(block.front()->m_nActivity)->GetMainMemberId(Data());
    }
    // The block selected on the magnet board's row of a member, and its magnets deleted.
    void DeleteBlockOnTheBoard(const std::vector<CTimetableEntry*>& block) {
        // Group, start and member are copied out of the block first, so that nothing after the
        // page change depends on its pointers.
        const int group = Data().FindActivity(block.front()->m_nActivity)->m_nGroup;
        const COleDateTime start = block.front()->m_dtStart;
        const int member = BlockMember(block);
        ShowPage(kPageMagnet, member);
        CMagnetCtrl& board = Board().GetControl();
        board.SelectRow(member);
        ASSERT_NE(board.GetCurrentRow(), nullptr);
        bool found = false;
        // A group's block is one magnet, so it has no single entry to be matched by. The group
        // flag, group number and start identify it together; the start is needed because the group
        // has at least two blocks.
        for (CMagnetItem& magnet : board.GetCurrentRow()->m_arrMagnets)
            if (magnet.m_bGroupItem && magnet.m_nGroup == group && magnet.m_dtEntryStart == start) {
                board.SelectSingle(magnet);
                found = true;
            }
        ASSERT_TRUE(found) << "the block's magnet";
        // OnDeleteMagnets is called directly, without a message, and each board case copies the
        // selection to the drag first. Keep that order.
        board.CopySelectionToDrag();
        Board().OnDeleteMagnets();
    }
    // The block selected on the timetable's grid of a member and deleted.
    void DeleteBlockOnTheGrid(const std::vector<CTimetableEntry*>& block) {
        const int group = Data().FindActivity(block.front()->m_nActivity)->m_nGroup;
        const COleDateTime start = block.front()->m_dtStart;
        ShowPage(kPageTimeTable, BlockMember(block));
        CTimeTableCtrlView& pane = TimeTable().GetControl().GetPane(0);
        bool found = false;
        // The same match as on the board, but the grid selects by index in m_arrItems, so the
        // index is what is passed on.
        for (std::size_t i = 0; i < pane.m_arrItems.size(); ++i)
            if (pane.m_arrItems[i].m_bGroupItem && pane.m_arrItems[i].m_nGroup == group && pane.m_arrItems[i].m_dtStart == start) {
                pane.SelectItem(static_cast<int>(i));
                found = true;
            }
        ASSERT_TRUE(found) << "the block on the grid";
        // SendMessage returns only once the page has handled the message, so the question has been
        // asked and answered from the script by then.
        TimeTable().SendMessage(WM_TT_DELETE_KEY, 0, 0);
    }
    // A lesson without stand-in records of an activity that has another lesson with them, before
    // it in the plan: a count that takes the wrong lesson of the activity shows.
    CTimetableEntry& LessonBesideStandIns() {
        // With entries A (activity 3, one record) and B (activity 3, none), in this order, B is
        // returned. In the order B, A, B does not qualify, as the lesson with records has to come
        // first.
        for (CTimetableEntry& entry : Data().m_arrEntries) {
            if (!entry.m_arrReplacements.empty()) continue;
            for (CTimetableEntry& other : Data().m_arrEntries) {
                // The comparison is by address, which works because both loops walk the same
                // vector by reference. It limits the search to entries before this one.
                if (&other == &entry) break;
                if (other.m_nActivity == entry.m_nActivity && !other.m_arrReplacements.empty()) return entry;
            }
        }
        ADD_FAILURE() << "no lesson beside one with stand-ins";
        return Data().m_arrEntries.front();
    }
    // The plan written to a file of its own and opened again, as a planner who saves and reopens
    // it sees it.
    void OpenAgain() {
        // The process id in the name keeps test processes that run side by side from writing the
        // same file. Loading replaces the plan in memory, so entry and activity pointers or
        // references taken before this call must not be used after it.
        const std::string path = ::testing::TempDir() + "delete_questions_reopened_" + std::to_string(getpid()) + ".xml";
        ASSERT_TRUE(CXmlDocument::WriteFileText(CString(path), CString(SavedText())));
        ASSERT_TRUE(Data().Load(CString(path), TRUE));
        RecheckAndRefresh(Data(), TRUE);
        vorn_test::ProcessEvents();
        std::filesystem::remove(path);
    }
    // Each lesson's state as the program shows it, with its activity and times, in one order.
    std::vector<std::string> LessonStates() {
        // Each lesson becomes one line of text, and sorting makes two lists comparable even if the
        // entries are held in a different order. Lessons that look alike stay as separate lines,
        // so a lost duplicate still shows in the size. A lesson whose activity is not found gets
        // an empty name. Lengths are in days: a span of 1.0 / 24 reads as 60 min.
        std::vector<std::string> states;
        for (const CTimetableEntry& entry : Data().m_arrEntries) {
            const auto activity = Data().FindActivity(entry.m_nActivity);
            const CString name = activity == Data().m_arrActivities.end() ? CString() : activity->GetDisplayName();
            states.push_back(name.ToUtf8() + " " + entry.m_dtStart.Format(L"%d/%m/%Y %H:%M").ToUtf8() + " " +
                             std::to_string(WholeMinutes(entry.m_tsLength.m_span)) + " min: state " +
                             std::to_string(entry.GetState(Data())));
        }
        std::sort(states.begin(), states.end());
        return states;
    }
    // The row of the task in the tasks page's diary, shown for that member.
    int TaskRow(int task) {
        // The diary must already show a member of the task, which ShowTasksOf sees to. A missing
        // row records a failure and gives row 0.
        const CDiaryCtrl& diary = Tasks().GetDiary();
        for (std::size_t r = 0; r < diary.m_arrRows.size(); ++r)
            if (diary.m_arrRows[r].m_nActivity == task) return static_cast<int>(r);
        ADD_FAILURE() << "no row of task " << task;
        return 0;
    }
};

// Ties the sentence for one kind of record to the piece of XML by which its records are counted.
struct Kind {
    // A format string that takes the count as its one number.
    UINT text;
    const wchar_t* tag;  // what the saved plan holds one of per record of the kind
};
const Kind kKinds[] = {
    {IDS_TOLL_LESSONS, L"<ENTRY "},   {IDS_TOLL_STAND_INS, L"<REPLACE "}, {IDS_TOLL_ABSENCES, L"<ABSENCE "},
    {IDS_TOLL_REWARDS, L"<FUND "},    {IDS_TOLL_KEYS, L"<KEY "},          {IDS_TOLL_STAND_IN_NAMES, L"REPLACING=\""},
    {IDS_TOLL_ENROLMENTS, L"<ENROLEMENT"}, {IDS_TOLL_TASKS, L"<ACTIVITY "},
};

}  // namespace

// The table holds commands, not expected totals: the loop counts each kind in the saved plan
// before and after and derives what the question must say. A new case therefore needs only its
// command and, in named, the kinds that the question's main sentence already covers.
TEST_F(DeleteQuestionsTest, EachDeleteNamesWhatGoesAlongWithItsCount) {
    // Negative, so that it cannot be mistaken for a number of records.
    constexpr int kAll = -1;
    struct Case {
        const char* name;
        // Takes the fixture as a parameter because the table is built once, while the plan is
        // loaded anew for each case. Ids and lessons have to be looked up when the command runs.
        std::function<void(DeleteQuestionsTest&)> command;
        // The records of a kind that the question's own sentence names (kAll: all of them),
        // rather than the sentence of what goes along.
        std::map<UINT, int> named = {};
        // The magnet board cases use small-template.xml instead. LoadPlan makes the same additions
        // to both.
        const char* plan = "small-dated.xml";
        std::function<void(DeleteQuestionsTest&)> prepare = {};
        // Taking members out of activities is the one case answered with Ok.
        MessageAnswer yes = MessageAnswer::Yes;  // the answer that lets the command go ahead
        bool asks = true;  // false: it takes only what the planner chose, without a question
    };
    // The cases are filled in by position, so the order of the fields in Case matters, and a case
    // that sets a late field such as the answer has to write out the plan and the preparation
    // before it.
    const Case cases[] = {
        {"activities without lessons", [](DeleteQuestionsTest& t) { RunCleanUp(t.Data(), CleanUp::ActivitiesWithoutEntries); },
         {{IDS_TOLL_TASKS, kAll}}},
        {"people without lessons", [](DeleteQuestionsTest& t) { RunCleanUp(t.Data(), CleanUp::EntitiesWithoutEntries); }},
        {"people in no activity", [](DeleteQuestionsTest& t) { RunCleanUp(t.Data(), CleanUp::EntitiesWithoutActivities); }},
        // Jon, without lessons, is the only member of a task without lessons.
        {"people without lessons, one a task's only member",
         [](DeleteQuestionsTest& t) { RunCleanUp(t.Data(), CleanUp::EntitiesWithoutEntries); }, {}, "small-dated.xml",
         [](DeleteQuestionsTest& t) {
             // Club keeps its other member when Jon goes, but Chess would be left with none. If it
             // stays in the plan, it calls for the sentence about emptied activities without
             // lessons.
             CActivity chess;
             chess.m_nId = t.Data().GetNextActivityId();
             chess.m_strName = L"Chess";
             chess.m_arrMembers = {t.EntityNamed(L"Jon Club")};
             t.Data().m_arrActivities.push_back(chess);
         }},
        {"activities without members", [](DeleteQuestionsTest& t) { RunCleanUp(t.Data(), CleanUp::ActivitiesWithoutMembers); },
         {{IDS_TOLL_TASKS, kAll}}},
        {"contacts: delete a teacher",
         [](DeleteQuestionsTest& t) {
             t.ChooseContacts(1, {t.EntityNamed(L"Kai Away")});
             t.Contacts().SendMessage(WM_COMMAND, ID_CONTACTS_DELETE);
         }},
        {"contacts: remove a teacher's lessons",
         [](DeleteQuestionsTest& t) {
             t.ChooseContacts(1, {t.TeacherWithStandIns()});
             t.Contacts().SendMessage(WM_COMMAND, ID_REMOVE_ENTRIES);
         },
         {{IDS_TOLL_LESSONS, kAll}}},
        {"contacts: remove the replacements of a stand-in",
         [](DeleteQuestionsTest& t) {
             t.ChooseContacts(2, {t.EntityNamed(L"Ida Stand")});
             t.Contacts().SendMessage(WM_COMMAND, ID_REMOVE_REPLACEMENTS);
         },
         {{IDS_TOLL_STAND_INS, kAll}}},
        // Kai and Jon are the only members of a task with two lessons; Jon stays in the club.
        {"contacts: take the members of a task out of activities",
         [](DeleteQuestionsTest& t) {
             t.ChooseContacts(1, {t.EntityNamed(L"Kai Away"), t.EntityNamed(L"Jon Club")});
             t.Contacts().SendMessage(WM_COMMAND, ID_REMOVE_FROM_ACTIVITIES);
         },
         {{IDS_TOLL_ENROLMENTS, kAll}}, "small-dated.xml",
         [](DeleteQuestionsTest& t) {
             // If Duo stays without members, it adds one activity and two lessons to the emptied
             // sentence, which is the form with two numbers.
             CScheduleData& data = t.Data();
             CActivity duo;
             duo.m_nId = data.GetNextActivityId();
             duo.m_strName = L"Duo";
             duo.m_arrMembers = {t.EntityNamed(L"Kai Away"), t.EntityNamed(L"Jon Club")};
             data.m_arrActivities.push_back(duo);
             for (int k = 2; k < 4; ++k) {
                 CTimetableEntry lesson = data.m_arrEntries[static_cast<std::size_t>(k)];
                 lesson.m_nActivity = duo.m_nId;
                 lesson.m_arrReplacements.clear();
                 data.m_arrEntries.push_back(lesson);
             }
         },
         MessageAnswer::Ok},
        // Absences and stand-in records go, and the lessons moved in the dated plan lose that mark.
        {"options: the dated plan becomes a week template",
         [](DeleteQuestionsTest& t) {
             // The three counts must be taken before Apply, which removes what they count.
             const std::size_t absences = Occurrences(t.SavedText(), L"<ABSENCE ");
             const std::size_t standIns = Occurrences(t.SavedText(), L"<REPLACE ");
             const std::size_t marks = Occurrences(t.SavedText(), L"ORIGINAL=\"");
             ASSERT_GT(marks, 0u);
             COptionsModel options(t.Data());
             options.LoadFromDocument();
             options.m_nPlanKind = 0;
             std::vector<COptionsModel::Mark> refused;
             EXPECT_TRUE(options.Apply(refused));
             ASSERT_FALSE(t.answers.asked.empty());
             EXPECT_EQ(Occurrences(t.SavedText(), L"ORIGINAL=\""), 0u);
             CString question;
             question.Format(LoadResString(IDS_CONFIRM_NEW_START_DATE), static_cast<int>(absences),
                             static_cast<int>(standIns), static_cast<int>(marks));
             EXPECT_EQ(t.answers.asked.front().ToUtf8(), question.ToUtf8());
         },
         {{IDS_TOLL_ABSENCES, kAll}, {IDS_TOLL_STAND_INS, kAll}}},
        {"tasks: remove the lessons of a task",
         [](DeleteQuestionsTest& t) {
             // The task must be filled in before the next lambda is made, as that captures it by
             // value.
             int task = 0;
             const int teacher = t.TeacherWithStandIns(&task);
             t.ShowTasksOf(teacher, [task](const CDiaryRow& r) { return r.m_nActivity == task; });
             t.Tasks().SendMessage(WM_COMMAND, ID_REMOVE_TASK_ENTRIES);
         },
         {{IDS_TOLL_LESSONS, kAll}}},
        {"tasks: dissolve a group",
         [](DeleteQuestionsTest& t) {
             const auto grouped = std::find_if(t.Data().m_arrActivities.begin(), t.Data().m_arrActivities.end(),
                                               [](const CActivity& a) { return a.m_nGroup != 0; });
             ASSERT_NE(grouped, t.Data().m_arrActivities.end());
             // The id is copied because the iterator may not survive the command.
             const int task = grouped->m_nId;
             t.ShowTasksOf(grouped->GetMainMemberId(t.Data()), [task](const CDiaryRow& r) { return r.m_nActivity == task; });
             t.Tasks().SendMessage(WM_COMMAND, ID_DISSOLVE_GROUPS);
         },
         {{IDS_TOLL_LESSONS, kAll}}},
        // Delete on the tasks page deletes, besides the selection, every task then without members.
        {"tasks: delete a task without lessons",
         [](DeleteQuestionsTest& t) {
             // With Club and Empty both gone, the plan has two tasks fewer. The question's own
             // sentence names one, so the sentence of what goes along must say 1, for Empty.
             const int club = t.Data().m_arrActivities[t.Data().m_arrActivities.size() - 2].m_nId;
             t.ShowTasksOf(t.EntityNamed(L"Jon Club"), [club](const CDiaryRow& r) { return r.m_nActivity == club; });
             t.Tasks().SendMessage(WM_COMMAND, ID_CONTACTS_DELETE);
         },
         {{IDS_TOLL_TASKS, 1}}},
        // A selected task with lessons is not deleted, and then neither are tasks without members.
        {"tasks: delete a task without lessons beside one with lessons",
         [](DeleteQuestionsTest& t) {
             // Club's last member is in the first activity too, so both rows are in that diary and
             // can be selected together. Only Club may go: one task fewer, less the one named,
             // leaves 0, and the question must then not mention further tasks.
             const CActivity& club = t.Data().m_arrActivities[t.Data().m_arrActivities.size() - 2];
             const int clubId = club.m_nId, withLessons = t.Data().m_arrActivities.front().m_nId;
             t.ShowTasksOf(club.m_arrMembers.back(),
                           [=](const CDiaryRow& r) { return r.m_nActivity == clubId || r.m_nActivity == withLessons; });
             t.Tasks().SendMessage(WM_COMMAND, ID_CONTACTS_DELETE);
         },
         {{IDS_TOLL_TASKS, 1}}},
        {"tasks: delete every member of a task",
         [](DeleteQuestionsTest& t) {
             int task = 0;
             const int teacher = t.TeacherWithStandIns(&task);
             t.ShowTasksOf(teacher, [task](const CDiaryRow& r) { return r.m_nActivity == task; });
             CDiaryCtrl& diary = t.Tasks().GetDiary();
             const int row = t.TaskRow(task);
             // The first member starts a new selection and the others are added to it, so in the
             // end every member of the row is selected.
             for (int m = 0; m < static_cast<int>(diary.m_arrRows[row].m_arrMembers.size()); ++m)
                 diary.SelectMember(row, m, m > 0);
             t.Tasks().SendMessage(WM_COMMAND, ID_CONTACTS_DELETE);
             EXPECT_EQ(t.Data().FindActivity(task), t.Data().m_arrActivities.end()) << "the task left without members";
         }},
        {"tasks: delete the time of a lesson",
         [](DeleteQuestionsTest& t) {
             int task = 0;
             const CTimetableEntry* lesson = nullptr;
             const int teacher = t.MemberWithStandIns(kEntityTeacher, &task, &lesson);
             t.ShowTasksOf(teacher, [task](const CDiaryRow& r) { return r.m_nActivity == task; });
             // The range is exactly one lesson, start and length, read from the entry while it
             // still exists. One lesson belongs to the question's own sentence, and any further
             // one would have to be named as going along.
             t.Tasks().GetDiary().SelectRange(t.TaskRow(task), lesson->m_dtStart, lesson->m_tsLength, false);
             t.Tasks().SendMessage(WM_COMMAND, ID_CONTACTS_DELETE);
         },
         {{IDS_TOLL_LESSONS, 1}}},
        {"tasks: paste a task over its class's own",
         [](DeleteQuestionsTest& t) {
             const CActivity& solo = t.Data().m_arrActivities.back();
             const int id = solo.m_nId;
             t.ShowTasksOf(solo.m_arrMembers.front(), [id](const CDiaryRow& r) { return r.m_nActivity == id; });
             t.Tasks().SendMessage(WM_COMMAND, ID_EDIT_COPY);
             t.Tasks().SendMessage(WM_COMMAND, ID_EDIT_PASTE);
         },
         {}, "small-dated.xml",
         [](DeleteQuestionsTest& t) {
             // A task of one class alone, with lessons, a stand-in and a key.
             CScheduleData& data = t.Data();
             // The copy is cut down to one member and no rooms, pairs or group. The main member is
             // worked out from the copied list before the assignment replaces that list, so the
             // order within that statement matters.
             CActivity solo = data.m_arrActivities.front();
             solo.m_nId = data.GetNextActivityId();
             solo.m_strName = L"Solo";
             solo.m_nGroup = 0;
             solo.m_arrMembers = {solo.GetMainMemberId(data)};
             solo.m_arrRooms.clear();
             solo.m_arrPairs.clear();
             data.m_arrActivities.push_back(solo);
             for (int k = 2; k < 4; ++k) {
                 CTimetableEntry lesson = data.m_arrEntries[static_cast<std::size_t>(k)];
                 lesson.m_nActivity = solo.m_nId;
                 // Entry 0 has at least the record LoadPlan gave it, so there is a first one to
                 // copy.
                 lesson.m_arrReplacements = {data.m_arrEntries.front().m_arrReplacements.front()};
                 data.m_arrEntries.push_back(lesson);
             }
             CActivityKey key;
             key.m_nActivity = solo.m_nId;
             key.m_nEntity = solo.m_arrMembers.front();
             key.m_strCode = L"S";
             data.m_arrKeys.push_back(key);
         }},
        {"timetable: take a lesson off a teacher's grid",
         [](DeleteQuestionsTest& t) {
             const CTimetableEntry* lesson = nullptr;
             t.ShowPage(kPageTimeTable, t.MemberWithStandIns(kEntityTeacher, nullptr, &lesson));
             CTimeTableCtrlView& pane = t.TimeTable().GetControl().GetPane(0);
             // A grid item remembers its lesson by serial, not by position, so the match goes
             // through GetSerial. Board magnets are matched in the same way through m_nEntry.
             for (std::size_t i = 0; i < pane.m_arrItems.size(); ++i)
                 if (pane.m_arrItems[i].m_nSource == lesson->GetSerial()) pane.SelectItem(static_cast<int>(i));
             t.TimeTable().SendMessage(WM_TT_DELETE_KEY, 0, 0);
         },
         {{IDS_TOLL_LESSONS, kAll}}},
        {"timetable: the time of a stand-in's lessons on her grid",
         [](DeleteQuestionsTest& t) {
             // Entry 0 and its copy under Empty have the same time and both carry a record of
             // Ida's, so this one range holds two of her lessons.
             const CTimetableEntry& lesson = t.Data().m_arrEntries.front();
             t.ShowPage(kPageTimeTable, t.EntityNamed(L"Ida Stand"));
             CTimeTableCtrlView& pane = t.TimeTable().GetControl().GetPane(0);
             CItemTime range;
             range.Init(t.Data(), lesson.m_dtStart, lesson.m_tsLength, 0);
             pane.m_arrSelectedRanges = {range};
             // The ranges are set without the mouse, so the selection mode has to be set with
             // them.
             pane.m_nSelectionMode = CTimeTableCtrlView::kSelectRanges;
             const std::size_t records = Occurrences(t.SavedText(), L"<REPLACE ");
             t.TimeTable().SendMessage(WM_TT_DELETE_KEY, 0, 0);
             // The lessons stay: the question names the records that go, not lessons.
             ASSERT_FALSE(t.answers.asked.empty());
             CString question;
             // The number expected is the difference between the count taken before the command
             // and the one now, so it follows what was really removed.
             question.Format(LoadResString(IDS_CONFIRM_REMOVE_REPLACEMENTS), L"Ida Stand",
                             static_cast<int>(records - Occurrences(t.SavedText(), L"<REPLACE ")));
             EXPECT_EQ(t.answers.asked.front(), question);
         },
         {{IDS_TOLL_STAND_INS, kAll}}},
        {"magnet board: delete a class's lesson",
         [](DeleteQuestionsTest& t) {
             const CTimetableEntry* lesson = nullptr;
             const int form = t.MemberWithStandIns(kEntityClass, nullptr, &lesson);
             t.ShowPage(kPageMagnet, form);
             CMagnetCtrl& board = t.Board().GetControl();
             board.SelectRow(form);
             ASSERT_NE(board.GetCurrentRow(), nullptr);
             for (CMagnetItem& magnet : board.GetCurrentRow()->m_arrMagnets)
                 if (magnet.m_nEntry == lesson->GetSerial()) board.SelectSingle(magnet);
             board.CopySelectionToDrag();
             t.Board().OnDeleteMagnets();
         },
         {{IDS_TOLL_LESSONS, kAll}}, "small-template.xml"},
        // The lessons of a delete on the magnet board and on the timetable, a single lesson and a
        // group's block, with stand-in records and without them beside lessons that have them.
        {"magnet board: a class's lesson without stand-ins",
         [](DeleteQuestionsTest& t) {
             // The reference points into the plan and is good only up to the delete, so its serial
             // and member are read before that.
             const CTimetableEntry& lesson = t.LessonBesideStandIns();
             const int form = t.Data().FindActivity(lesson.m_nActivity)->GetMainMemberId(t.Data());
             t.ShowPage(kPageMagnet, form);
             CMagnetCtrl& board = t.Board().GetControl();
             board.SelectRow(form);
             ASSERT_NE(board.GetCurrentRow(), nullptr);
             for (CMagnetItem& magnet : board.GetCurrentRow()->m_arrMagnets)
                 if (magnet.m_nEntry == lesson.GetSerial()) board.SelectSingle(magnet);
             board.CopySelectionToDrag();
             t.Board().OnDeleteMagnets();
         },
         {{IDS_TOLL_LESSONS, kAll}}, "small-template.xml",
         [](DeleteQuestionsTest& t) { t.AddStandIn(t.Data().m_arrEntries.front()); }},
        {"magnet board: a group's block with stand-ins",
         [](DeleteQuestionsTest& t) { t.DeleteBlockOnTheBoard(t.TwoGroupBlocks()[0]); },
         {{IDS_TOLL_LESSONS, kAll}}, "small-template.xml",
         [](DeleteQuestionsTest& t) { t.StandInsInTheFirstBlock(2); }},
        // The block after one with stand-ins: a range that starts too early counts them.
        {"magnet board: a group's block without stand-ins",
         [](DeleteQuestionsTest& t) { t.DeleteBlockOnTheBoard(t.TwoGroupBlocks()[1]); },
         {{IDS_TOLL_LESSONS, kAll}}, "small-template.xml",
         [](DeleteQuestionsTest& t) { t.StandInsInTheFirstBlock(1); }},
        // The side list of a lesson's people: its stand-in chosen there and removed.
        {"timetable side list: the stand-in of a lesson",
         [](DeleteQuestionsTest& t) {
             const CTimetableEntry& lesson = t.Data().m_arrEntries.front();
             const int standIn = t.EntityNamed(L"Ida Stand");
             t.ShowPage(kPageTimeTable, standIn);
             CTimeTableCtrlView& pane = t.TimeTable().GetControl().GetPane(0);
             for (std::size_t i = 0; i < pane.m_arrItems.size(); ++i)
                 if (pane.m_arrItems[i].m_nSource == lesson.GetSerial()) pane.SelectItem(static_cast<int>(i));
             t.TimeTable().SendMessage(WM_TT_ENTRY_PEOPLE, 0, 0);
             CWndPanel& panel = t.TimeTable().GetPanel();
             ASSERT_EQ(panel.m_nMode, 5);
             // The list keeps entity ids as item data, which lets the row be found without relying
             // on its text or position.
             for (int i = 0; i < panel.m_wndList.GetItemCount(); ++i)
                 if (static_cast<int>(panel.m_wndList.GetItemData(i)) == standIn)
                     panel.m_wndList.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
             // Makes sure that Ida is the only one selected, so the remove command cannot take
             // anybody else off the lesson.
             ASSERT_EQ(panel.GetSelectedIds(), std::vector<int>{standIn});
             panel.SendMessage(WM_COMMAND, CWndPanel::kRemoveCommand, 0);
         },
         {}, "small-dated.xml", {}, MessageAnswer::Yes, false},
        {"timetable: a class's lesson without stand-ins",
         [](DeleteQuestionsTest& t) {
             const CTimetableEntry& lesson = t.LessonBesideStandIns();
             t.ShowPage(kPageTimeTable, t.Data().FindActivity(lesson.m_nActivity)->GetMainMemberId(t.Data()));
             CTimeTableCtrlView& pane = t.TimeTable().GetControl().GetPane(0);
             for (std::size_t i = 0; i < pane.m_arrItems.size(); ++i)
                 if (pane.m_arrItems[i].m_nSource == lesson.GetSerial()) pane.SelectItem(static_cast<int>(i));
             t.TimeTable().SendMessage(WM_TT_DELETE_KEY, 0, 0);
         },
         {{IDS_TOLL_LESSONS, kAll}}},
        {"timetable: a group's block with stand-ins",
         [](DeleteQuestionsTest& t) { t.DeleteBlockOnTheGrid(t.TwoGroupBlocks()[0]); },
         {{IDS_TOLL_LESSONS, kAll}}, "small-dated.xml",
         [](DeleteQuestionsTest& t) { t.StandInsInTheFirstBlock(2); }},
        {"timetable: a group's block without stand-ins",
         [](DeleteQuestionsTest& t) { t.DeleteBlockOnTheGrid(t.TwoGroupBlocks()[1]); },
         {{IDS_TOLL_LESSONS, kAll}}, "small-dated.xml",
         [](DeleteQuestionsTest& t) { t.StandInsInTheFirstBlock(1); }},
        // A day of a teacher's grid: her own lessons go with their stand-ins, and she leaves a
        // lesson that stays, where she stands in.
        {"timetable: lessons and a stand-in's own record in one delete",
         [](DeleteQuestionsTest& t) {
             const CTimetableEntry* lesson = nullptr;
             const int teacher = t.MemberWithStandIns(kEntityTeacher, nullptr, &lesson);
             t.ShowPage(kPageTimeTable, teacher);
             CTimeTableCtrlView& pane = t.TimeTable().GetControl().GetPane(0);
             const COleDateTime& start = lesson->m_dtStart;
             CItemTime day;
             day.Init(t.Data(), COleDateTime(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0),
                      COleDateTimeSpan(1, 0, 0, 0), 0);
             pane.m_arrSelectedRanges = {day};
             pane.m_nSelectionMode = CTimeTableCtrlView::kSelectRanges;
             t.TimeTable().SendMessage(WM_TT_DELETE_KEY, 0, 0);
         },
         {{IDS_TOLL_LESSONS, kAll}}, "small-dated.xml",
         [](DeleteQuestionsTest& t) {
             // The teacher stands in at a lesson of that day that is not hers.
             const CTimetableEntry* lesson = nullptr;
             const int teacher = t.MemberWithStandIns(kEntityTeacher, nullptr, &lesson);
             // Skips lessons of other days, without an activity, of the teacher herself or of a
             // group, and stops after one, so exactly one record is added. It goes into that
             // lesson's own list; the plan's entries do not move, and the lesson pointer stays
             // good during the loop.
             for (CTimetableEntry& entry : t.Data().m_arrEntries) {
                 const auto activity = t.Data().FindActivity(entry.m_nActivity);
                 if (!IsSameDay(entry.m_dtStart, lesson->m_dtStart) || activity == t.Data().m_arrActivities.end() ||
                     activity->HasEntityId(t.Data(), teacher) || activity->m_nGroup != 0)
                     continue;
                 CReplacement replacement;
                 replacement.m_nEntity = teacher;
                 entry.m_arrReplacements.push_back(replacement);
                 return;
             }
             ADD_FAILURE() << "no lesson of another teacher that day";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh plan for each case, so no case sees what an earlier one deleted.
        LoadPlan(c.plan);
        if (c.prepare) c.prepare(*this);
        // The plan as it reads from its file: a lesson with a stand-in has that state stored.
        OpenAgain();
        const std::wstring before = SavedText();
        // Kept by id because positions shift when activities are deleted. An activity that the
        // command itself creates is not in the map and reads as false, so it never counts as
        // emptied.
        std::map<int, bool> hadMembers;  // of each activity
        for (const CActivity& a : Data().m_arrActivities) hadMembers[a.m_nId] = !a.m_arrMembers.empty();
        std::vector<int> activities;
        for (const CActivity& a : Data().m_arrActivities) activities.push_back(a.m_nId);
        // Runs parallel to the ids above: entry k of both lists belongs to the same activity.
        // Members and rooms both count as enrolments.
        std::vector<long> enrolments;  // of each activity
        for (const CActivity& a : Data().m_arrActivities)
            enrolments.push_back(static_cast<long>(a.m_arrMembers.size() + a.m_arrRooms.size()));
        // Questions asked while loading would otherwise be taken for the command's. The script
        // holds a single answer.
        answers.asked.clear();
        answers.script = {c.yes};
        c.command(*this);
        vorn_test::ProcessEvents();
        const std::wstring after = SavedText();
        if (!c.asks) {
            // The streamed text is evaluated only when the check fails, and then there is a first
            // question, so front() is not called on an empty list.
            EXPECT_TRUE(answers.asked.empty()) << answers.asked.front().ToUtf8();
            EXPECT_NE(after, before) << "nothing was taken";
        } else if (answers.asked.empty() || after == before) {
            ADD_FAILURE() << (answers.asked.empty() ? "nothing asked" : "Yes deleted nothing");
            // Without a question or a change there is nothing to compare, so the case ends here
            // and the next one runs.
            continue;
        } else {
            const CString question = answers.asked.front();
            // What went, kind by kind, as the saved plan tells.
            long goneWithActivities = 0;
            // Enrolments of a deleted activity go with it and are not reported separately. If the
            // saved plan has 5 fewer and a deleted activity had 3, the question has to name 2.
            for (std::size_t k = 0; k < activities.size(); ++k)
                if (Data().FindActivity(activities[k]) == Data().m_arrActivities.end()) goneWithActivities += enrolments[k];
            const long replacesGone =
                static_cast<long>(Occurrences(before, L"<REPLACE ")) - static_cast<long>(Occurrences(after, L"<REPLACE "));
            for (const Kind& kind : kKinds) {
                // Both counts are made signed before subtracting, because a command may also add
                // records, and an unsigned difference would wrap round to a huge number.
                long gone = static_cast<long>(Occurrences(before, kind.tag)) - static_cast<long>(Occurrences(after, kind.tag));
                if (kind.text == IDS_TOLL_ENROLMENTS) gone -= goneWithActivities;
                if (kind.text == IDS_TOLL_STAND_IN_NAMES && replacesGone) continue;  // gone with the records
                // A kind marked kAll is not checked further, since its number stands in the
                // question's own sentence. Otherwise only the rest is expected: 2 gone and 1 named
                // leaves 1.
                if (const auto own = c.named.find(kind.text); own != c.named.end()) {
                    if (own->second == kAll) continue;
                    gone -= own->second;
                }
                CString named;
                named.Format(LoadResString(kind.text), static_cast<int>(gone));
                // Keeps the text up to and including the bracket before the number. Searching for
                // that finds the sentence with any count, so a kind that lost nothing must not be
                // mentioned even with a wrong number or 0.
                const CString label = named.Left(named.Find(L'(') + 1);
                if (gone <= 0) {
                    EXPECT_EQ(question.Find(label), -1) << question.ToUtf8() << " names " << label.ToUtf8();
                } else {
                    EXPECT_GE(question.Find(named), 0) << question.ToUtf8() << " lacks " << named.ToUtf8();
                }
            }
            // Activities that stay but lose their last member are named with their lessons.
            std::vector<int> emptied;
            // Empty had no members to begin with, so it is not listed here. Deleted activities are
            // not either, as only those still in the plan are looked at.
            for (const CActivity& a : Data().m_arrActivities)
                if (a.m_arrMembers.empty() && hadMembers[a.m_nId]) emptied.push_back(a.m_nId);
            const auto emptiedLessons = std::count_if(Data().m_arrEntries.begin(), Data().m_arrEntries.end(),
                                                      [&](const CTimetableEntry& e) {
                                                          return std::find(emptied.begin(), emptied.end(), e.m_nActivity) !=
                                                                 emptied.end();
                                                      });
            CString left;
            // There are two wordings, because an emptied activity without lessons has no second
            // number to give. When nothing was emptied the first wording is formatted with 0, and
            // its text up to the colon must not occur in the question.
            if (emptiedLessons == 0)
                left.Format(LoadResString(IDS_TOLL_EMPTIED_ACTIVITIES_NO_LESSONS), static_cast<int>(emptied.size()));
            else
                left.Format(LoadResString(IDS_TOLL_EMPTIED_ACTIVITIES), static_cast<int>(emptied.size()),
                            static_cast<int>(emptiedLessons));
            if (emptied.empty())
                EXPECT_EQ(question.Find(left.Left(left.Find(L':'))), -1) << question.ToUtf8();
            else
                EXPECT_GE(question.Find(left), 0) << question.ToUtf8() << " lacks " << left.ToUtf8();
        }
        // Each lesson that stays has the state a reading of the saved plan gives it.
        const std::vector<std::string> states = LessonStates();
        OpenAgain();
        const std::vector<std::string> reopened = LessonStates();
        // The sizes have to agree before the lists are compared index by index. Unlike a failed
        // EXPECT, this one ends the whole test, so the remaining cases do not run.
        ASSERT_EQ(states.size(), reopened.size());
        for (std::size_t i = 0; i < states.size(); ++i)
            EXPECT_EQ(states[i], reopened[i]) << "the lesson's state differs from that of the plan opened again";
    }
}
