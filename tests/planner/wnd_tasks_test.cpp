// The tasks page on the school plan: the refill for a teacher, updates while hidden, a drag from
// the side panel onto a task row, every command with scripted dialog answers (its effect, one undo level and the
// plan check), entity navigation, the tooltip's highlight, and copy and paste between two
// documents.
#include <QPainter>

#include <algorithm>
#include <vector>

#include "model/activity_group.h"
#include "model/clipboard_fragments.h"
#include "model/deletion_toll.h"
#include "model/description_texts.h"
#include "model/entity.h"
#include "model/time_values.h"
#include "model/xml_document.h"
#include "planner/diary_messages.h"
#include "platform/core/load_res_string.h"
#include "tasks_fixture.h"

namespace {

// The plan is a parameter, not the fixture's current one, so that the same count also works on a
// plan read back from a saved document. An id that no entry names gives 0.
int CountEntries(const CScheduleData& data, int activityId) {
    return static_cast<int>(std::count_if(data.m_arrEntries.begin(), data.m_arrEntries.end(),
                                          [&](const CTimetableEntry& e) { return e.m_nActivity == activityId; }));
}

}  // namespace

// Helpers for the tests below, on top of the fixture that loads plans, sends commands and scripts
// answers. They find rows and activities by id at the moment of the call, because a command, a
// plan check or an undo can rebuild the diary's rows and the plan's arrays. Keep ids across such
// steps rather than references or iterators.
class TasksPageTest : public TasksTest {
public:
    // The sentence that names the stand-in records going with the lessons of the activities.
    CString StandInsText(const std::vector<int>& activities) {
        CDeletionToll toll;
        for (const CTimetableEntry& e : Data().m_arrEntries)
            if (std::find(activities.begin(), activities.end(), e.m_nActivity) != activities.end())
                toll.standIns += static_cast<int>(e.m_arrReplacements.size());
        return DeletionTollText(toll);
    }

protected:
    // The point in the diary's client area on the caption line of the activity's row.
    CPoint RowPoint(int activityId) {
        // The activity must have a row in the diary: the index from FindRow is used without a
        // check.
        const CDiaryRow& row = Diary().m_arrRows[Diary().FindRow(activityId)];
        // Row rectangles are measured from the top of the scrolled content, so the title's height
        // is added and the scroll offset taken off. With a title of 40, a row top of 100 and an
        // offset of 30 the point lies at 40 + 100 - 30 + 5 = 115, five pixels into the caption
        // line.
        return CPoint(40, Diary().GetTitleHeight() + row.m_rect.top - Diary().GetVerticalOffset() + 5);
    }
    // The index is a position in the diary as it stands now, so the same index can mean another
    // activity after a refill. An index past the end throws and fails the test instead of reading
    // beyond the array.
    int RowActivity(std::size_t index) { return Diary().m_arrRows.at(index).m_nActivity; }
    // Starts dragging the side list's entry of the entity, as the mouse does: a press on the
    // entry and a move a little beyond it.
    void StartPanelDrag(int entity) {
        // The first half of a drag; DropOnRow completes it. The panel must already show a list
        // that holds the entity, so the tests switch the panel's mode beforehand.
        CMyListCtrl& list = Tasks().GetPanel().m_wndList;
        int index = -1;
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (static_cast<int>(list.GetItemData(i)) == entity) index = i;
        // A fatal failure in a helper leaves the helper alone, and the calling test goes on
        // without a drag under way. Its later expectations then fail as well, so read this failure
        // first.
        ASSERT_GE(index, 0);
        // The entry is scrolled into view and the events are processed before its rectangle is
        // read. Otherwise the rectangle could lie outside the list's visible part and the press
        // would miss the entry.
        list.EnsureVisible(index, FALSE);
        vorn_test::ProcessEvents();
        CRect r;
        list.GetItemRect(index, &r, LVIR_BOUNDS);
        const CPoint from(r.left + 30, r.CenterPoint().y);
        vorn_test::MouseMove(&list, from);
        vorn_test::MousePress(&list, from);
        // The second move reports the left button as held, which tells a drag from mere hovering.
        // The button stays down when this helper returns, so a test can look at the diary in the
        // middle of the drag.
        vorn_test::MouseMove(&list, from + CPoint(12, 0), Qt::LeftButton);
    }
    // Moves the dragged entry over the caption line of the activity's row and lets it go there.
    void DropOnRow(int activityId) {
        // Needs a drag begun by StartPanelDrag. The move and the release go to the list, where the
        // press happened, although the pointer is over the diary by then.
        CMyListCtrl& list = Tasks().GetPanel().m_wndList;
        CPoint to = RowPoint(activityId);
        // The row's point is in the diary's coordinates while the list expects its own, so it goes
        // by way of the screen. The result may well lie outside the list's client area, which is
        // what a drop elsewhere looks like to the list.
        Diary().ClientToScreen(&to);
        list.ScreenToClient(&to);
        vorn_test::MouseMove(&list, to, Qt::LeftButton);
        vorn_test::MouseRelease(&list, to);
        vorn_test::ProcessEvents();
    }
    // An activity of the current entity alone, without entries.
    int AddBareActivity(const wchar_t* name) {
        CActivity activity;
        activity.m_nId = Data().GetNextActivityId();
        activity.m_strName = name;
        activity.AddEntity(Data(), Data().m_nCurrentEntity);
        // The id is read before the activity is moved into the array, so the result does not
        // depend on what a moved-from object still holds.
        const int id = activity.m_nId;
        Data().m_arrActivities.push_back(std::move(activity));
        // The activity was put into the plan directly, without a command, so the plan check and
        // refresh are asked for here. They give the new activity its row in the diary, which the
        // callers need to flag or select it.
        RecheckAndRefresh(Data(), TRUE);
        vorn_test::ProcessEvents();
        return id;
    }
    // The id must exist, because the result of the search is dereferenced at once. The reference
    // holds until the activities are added to, removed or replaced by an undo or a load.
    CActivity& Activity(int id) { return *Data().FindActivity(id); }
};

TEST_F(TasksPageTest, TeacherDiaryShowsEveryActivityWithItsMembersAndRooms) {
    OpenTeacher();
    const int teacher = Data().m_nCurrentEntity;
    ASSERT_NE(teacher, 0);
    // The index counts the teacher's activities from the plan itself, independently of the diary,
    // so a row too many or too few shows up in the comparison.
    const CPlanIndex index(Data());
    ASSERT_EQ(Diary().m_arrRows.size(), index.ActivitiesOf(teacher).size());
    for (const CDiaryRow& row : Diary().m_arrRows) {
        const CActivity& activity = Activity(row.m_nActivity);
        // People and rooms share one list in a row: an activity with 3 members and 2 rooms has to
        // show 5 member lines.
        EXPECT_EQ(row.m_arrMembers.size(), activity.m_arrMembers.size() + activity.m_arrRooms.size()) << row.m_nActivity;
        // The number is a member's position in the diary's list of entity times, so a negative one
        // would mean a member line without any times to draw.
        for (const CDiaryMember& member : row.m_arrMembers) EXPECT_GE(member.m_nTimes, 0);
    }
    EXPECT_FALSE(Diary().m_arrCurrentTimes.empty());
    SaveScreenPicture(frame, "tasks_page_teacher.png");
    // Split, with the second task collapsed and an hour range selected in the first.
    Command(ID_TOGGLE_SPLIT);
    EXPECT_TRUE(Diary().IsSplit());
    Diary().ToggleCollapsed(RowActivity(1));
    // The first row gets a range of two hours, from 9:00 to 11:00 on the plan's first day.
    // Together with the collapsed second row, the picture then shows both states at once.
    Diary().SelectRange(0, Data().GetDayDate(0) + COleDateTimeSpan(0, 9, 0, 0), COleDateTimeSpan(0, 2, 0, 0), false);
    Diary().Relayout();
    SaveScreenPicture(frame, "tasks_page_split.png");
}

TEST_F(TasksPageTest, HiddenPageOnlyMarksItselfAndRefillsWhenShown) {
    Load("school-dated.xml");
    // The tasks page has not been shown yet. The change of entity therefore has to leave the diary
    // empty and set the dirty mark, and the mark is cleared by the refill when the page appears.
    MakeCurrent(BusiestEntity(1));
    EXPECT_TRUE(Diary().IsEmpty());
    EXPECT_EQ(Tasks().m_bDirty, 1);
    ShowTasks();
    EXPECT_EQ(Tasks().m_bDirty, 0);
    EXPECT_FALSE(Diary().IsEmpty());
}

TEST_F(TasksPageTest, DropOfAPersonFromTheSidePanelJoinsTheRowAndKeepsCollapsedRows) {
    OpenTeacher();
    int activity = 0, person = 0;
    // Takes the first pair of a row and a person or class outside it whom the rules let join. The
    // inner break ends the search in this row, and the nonzero person ends the outer loop.
    for (std::size_t r = 0; r < Diary().m_arrRows.size() && !person; ++r)
        for (const CEntity& e : Data().m_arrEntities)
            if (e.m_nType != kEntityRoom && !Activity(RowActivity(r)).HasEntity(e) &&
                Data().CanAddEntityToActivity(RowActivity(r), e.m_nId)) {
                activity = RowActivity(r);
                person = e.m_nId;
                break;
            }
    ASSERT_NE(person, 0);
    // Any row but the target will do: row 1 when the target is row 0, otherwise row 0. It is
    // collapsed as a marker, since a refill of the diary would expand it again.
    const int other = RowActivity(Diary().FindRow(activity) == 0 ? 1 : 0);
    Diary().ToggleCollapsed(other);
    Command(ID_SHOW_PANEL_ENTITIES);
    ASSERT_EQ(Diary().m_nMode, 2);
    Diary().ClearSelection();
    StartPanelDrag(person);
    // Looked at while the button is still down: the drag marks the rows by whether the dragged
    // entity may join, and 0 is expected for a row that takes the person.
    EXPECT_EQ(Diary().m_arrRows[Diary().FindRow(activity)].m_nAvailability, 0);
    DropOnRow(activity);
    EXPECT_TRUE(Activity(activity).HasEntityId(Data(), person));
    EXPECT_TRUE(Data().HasUndoSnapshot());
    EXPECT_FALSE(Diary().IsExpanded(other));  // synchronised, not refilled
    const CDiaryRow& row = Diary().m_arrRows[Diary().FindRow(activity)];
    // The plan already holds the new member; this checks that the row on the screen has also
    // gained a line for the person.
    EXPECT_TRUE(std::any_of(row.m_arrMembers.begin(), row.m_arrMembers.end(),
                            [&](const CDiaryMember& m) { return m.m_nEntity == person; }));
    Data().Undo(TRUE);
    // The activity is looked up again, because the undo puts back the plan's earlier records.
    EXPECT_FALSE(Data().FindActivity(activity)->HasEntityId(Data(), person));
}

// A person who cannot join the row's task is refused, and the message panel says so.
// People who fit opens with the people who may join; on a plan without people the list opens empty
// and says why.
TEST_F(TasksPageTest, PeopleWhoFitOpenedEmptySaysWhy) {
    OpenTeacher();
    // Questions and messages are collected from the start of the test, so the list is emptied to
    // make the next checks speak of this command alone.
    answers.asked.clear();
    Command(ID_SHOW_PANEL_FITTING_ENTITIES);
    EXPECT_GT(Tasks().GetPanel().m_wndList.GetItemCount(), 0);
    EXPECT_TRUE(answers.asked.empty());
    Data().ResetToNew(TRUE);
    vorn_test::ProcessEvents();
    Command(ID_SHOW_PANEL_FITTING_ENTITIES);
    EXPECT_EQ(Tasks().GetPanel().m_wndList.GetItemCount(), 0);
    // The whole list is compared, so a second message beside the expected one would fail too.
    EXPECT_EQ(answers.asked, std::vector<CString>{LoadResString(IDS_NOTHING_FITS_TASKS)});
}

TEST_F(TasksPageTest, DropOfAPersonWhoCannotJoinIsRefusedWithAMessage) {
    OpenTeacher();
    // Dropping the undo level first gives HasUndoSnapshot below a clear meaning: a level found
    // after the drop could only come from the drop.
    Data().DiscardUndo();
    int activity = 0, person = 0;
    for (std::size_t r = 0; r < Diary().m_arrRows.size() && !person; ++r)
        for (const CEntity& e : Data().m_arrEntities)
            if (e.m_nType != kEntityRoom && !Activity(RowActivity(r)).HasEntity(e) && !Data().CanAddEntityToActivity(RowActivity(r), e.m_nId)) {
                activity = RowActivity(r);
                person = e.m_nId;
                break;
            }
    ASSERT_NE(person, 0);
    Command(ID_SHOW_PANEL_ENTITIES);
    StartPanelDrag(person);
    DropOnRow(activity);
    EXPECT_FALSE(Activity(activity).HasEntityId(Data(), person));
    EXPECT_FALSE(Data().HasUndoSnapshot());
    const CString name = Data().FindEntity(person)->m_strName;
    // The problem has to begin with the person's name, which is why the position found is compared
    // with 0 and not merely with -1.
    EXPECT_TRUE(std::any_of(Data().m_arrProblems.begin(), Data().m_arrProblems.end(),
                            [&](const CProblem& p) { return p.m_strText.Find(name.GetString()) == 0; }));
}

// A room cannot join a task whose Location is set: a drop on its row and the side list's apply
// both say so and how to go on, and change nothing.
TEST_F(TasksPageTest, ARoomOnATaskWithALocationIsRefusedWithTheReason) {
    OpenTeacher();
    Data().DiscardUndo();
    int activity = 0, room = 0;
    for (std::size_t r = 0; r < Diary().m_arrRows.size() && !room; ++r)
        for (const CEntity& e : Data().m_arrEntities)
            if (e.m_nType == kEntityRoom && !e.m_bUnavailable && !Activity(RowActivity(r)).HasEntity(e) &&
                Data().CanAddEntityToActivity(RowActivity(r), e.m_nId)) {
                activity = RowActivity(r);
                room = e.m_nId;
                break;
            }
    ASSERT_NE(room, 0);
    Activity(activity).m_strLocation = L"Sports field";
    const CString name = Data().FindEntity(room)->m_strName;
    // Accepts one problem that starts with the room's name and has the reason somewhere after it.
    // It is used for both ways of adding the room, so the two must give the same wording.
    const auto refusedWithReason = [&] {
        return std::any_of(Data().m_arrProblems.begin(), Data().m_arrProblems.end(), [&](const CProblem& p) {
            return p.m_strText.Find(name.GetString()) == 0 &&
                   p.m_strText.Find(L": the task has a Location. Clear its Location first.") > 0;
        });
    };
    Command(ID_SHOW_PANEL_ROOMS);
    StartPanelDrag(room);
    DropOnRow(activity);
    EXPECT_FALSE(Activity(activity).HasEntityId(Data(), room));
    EXPECT_FALSE(Data().HasUndoSnapshot());
    EXPECT_TRUE(refusedWithReason()) << "dropped on the row";

    // The refusal of the drop is still listed. Without clearing it the check after the apply
    // command would pass on the old problem.
    Data().m_arrProblems.clear();
    FlagRows({activity});
    Command(ID_SHOW_PANEL_ROOMS);
    CMyListCtrl& list = Tasks().GetPanel().m_wndList;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (static_cast<int>(list.GetItemData(i)) == room) list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    // The entry must have been found and be the only one selected; otherwise the apply would do
    // nothing, or concern other rooms as well.
    ASSERT_EQ(list.GetSelectedCount(), 1);
    Command(ID_APPLY_PANEL_SELECTION);
    EXPECT_FALSE(Activity(activity).HasEntityId(Data(), room));
    EXPECT_TRUE(refusedWithReason()) << "applied from the side list";
}

TEST_F(TasksPageTest, NewTaskJoinsTheCurrentEntityAndUndoTakesItAway) {
    OpenTeacher();
    const std::size_t before = Data().m_arrActivities.size();
    // A function stands in for the edit dialog. It fills in the task as a user would, and its
    // return value plays the button: TRUE for accepted, FALSE for cancelled.
    CWndTasks::s_dialogs.editTask = [](CActivity& a, UINT) {
        a.m_strName = L"Robotics";
        return TRUE;
    };
    // The same command adds a task or a timetable entry depending on what is selected. With
    // nothing selected it adds a task; the next test selects a range and gets an entry.
    Diary().ClearSelection();
    Command(ID_CONTACTS_ADD);
    ASSERT_EQ(Data().m_arrActivities.size(), before + 1);
    // A reference into the activities array, good until the undo below replaces or shrinks it, so
    // it is not used after that.
    const CActivity& added = Data().m_arrActivities.back();
    EXPECT_TRUE(added.HasEntityId(Data(), Data().m_nCurrentEntity));
    // The status bar says whose task it became.
    CString joined;
    joined.Format(LoadResString(IDS_NEW_TASK_JOINED), L"Robotics", Data().FindCurrentEntity()->m_strName.GetString());
    EXPECT_EQ(frame->GetStatusText(), joined);
    EXPECT_TRUE(Diary().HasRow(added.m_nId));
    Data().Undo(TRUE);
    EXPECT_EQ(Data().m_arrActivities.size(), before);

    // The cancelled dialog comes second, with the undo level dropped first: a command that adds
    // nothing must not leave a level behind either.
    CWndTasks::s_dialogs.editTask = [](CActivity&, UINT) { return FALSE; };
    Data().DiscardUndo();
    Command(ID_CONTACTS_ADD);
    EXPECT_EQ(Data().m_arrActivities.size(), before);
    EXPECT_FALSE(Data().HasUndoSnapshot());
}

TEST_F(TasksPageTest, NewEntryFromARangeInADatedPlanIsUnplacedWithState4) {
    OpenTeacher();
    // A fresh activity has no entries, so the count after the command is exactly what the command
    // added.
    const int id = AddBareActivity(L"Extra");
    const int row = Diary().FindRow(id);
    // One hour from 10:00 on the plan's second day; days are counted from 0.
    const COleDateTime start = Data().GetDayDate(1) + COleDateTimeSpan(0, 10, 0, 0);
    Diary().SelectRange(row, start, COleDateTimeSpan(0, 1, 0, 0), false);
    // A copy of the text, since the refresh after the command rewrites the rows.
    const CString before = Diary().m_arrRows[row].m_strSecondText;
    Command(ID_CONTACTS_ADD);
    ASSERT_EQ(CountEntries(Data(), id), 1);
    const auto entry = std::find_if(Data().m_arrEntries.begin(), Data().m_arrEntries.end(),
                                    [&](const CTimetableEntry& e) { return e.m_nActivity == id; });
    EXPECT_EQ(entry->m_nState, 4);
    EXPECT_TRUE(IsUnplacedDate(entry->m_dtUnmovedStart));
    // The plan check refreshed the page: the row tells the placed time.
    EXPECT_NE(Diary().m_arrRows[Diary().FindRow(id)].m_strSecondText, before);
    Data().Undo(TRUE);
    EXPECT_EQ(CountEntries(Data(), id), 0);
}

TEST_F(TasksPageTest, DoubleClickEditsTheTaskOnlyWhenTheDialogIsAccepted) {
    OpenTeacher();
    const int id = RowActivity(0);
    Data().DiscardUndo();
    // The name is changed and the dialog then cancelled. The plan must keep the old name, so the
    // command may not let the dialog's changes through before it is accepted.
    CWndTasks::s_dialogs.editTask = [](CActivity& a, UINT) {
        a.m_strName = L"Renamed";
        return FALSE;
    };
    Diary().SendMessage(WM_DIARY_DBLCLK, static_cast<WPARAM>(id), 1);
    EXPECT_NE(Activity(id).m_strName, CString(L"Renamed"));
    EXPECT_FALSE(Data().HasUndoSnapshot());
    CWndTasks::s_dialogs.editTask = [](CActivity& a, UINT) {
        a.m_strName = L"Renamed";
        return TRUE;
    };
    // The first double click was sent to the diary and this one to the page that holds it. The
    // message must lead to the edit by either way.
    Tasks().SendMessage(WM_DIARY_DBLCLK, static_cast<WPARAM>(id), 1);
    EXPECT_EQ(Activity(id).m_strName, CString(L"Renamed"));
    EXPECT_TRUE(Data().HasUndoSnapshot());
    EXPECT_NE(Diary().m_arrRows[Diary().FindRow(id)].m_strCaption.Find(L"Renamed"), -1);
    // A moment later the edited task's row is selected and in view.
    vorn_test::ProcessEventsUntil([this] { return Diary().m_nSelectionKind == CDiaryCtrl::kSelectRows; });
    // The selection comes with a delay, so the events are run until it appears. The condition is
    // then tested again, because a wait that ends without it should fail the test.
    EXPECT_EQ(Diary().m_nSelectionKind, CDiaryCtrl::kSelectRows);
    EXPECT_TRUE(Diary().m_arrRows[Diary().FindRow(id)].m_bFlagged);
}

TEST_F(TasksPageTest, DeleteKeepsTasksWithEntriesListsThemAndRemovesTheOthersFromTheDiary) {
    OpenTeacher();
    const int placed = RowActivity(0);
    ASSERT_GT(CountEntries(Data(), placed), 0);
    const int bare = AddBareActivity(L"Unplaced");
    // Both kinds are flagged for one command: a task with entries, which has to stay and be listed
    // as a problem, and one without, which has to go.
    FlagRows({placed, bare});
    Command(ID_CONTACTS_DELETE);
    EXPECT_NE(Data().FindActivity(placed), Data().m_arrActivities.end());
    EXPECT_EQ(Data().FindActivity(bare), Data().m_arrActivities.end());
    EXPECT_FALSE(Diary().HasRow(bare));
    EXPECT_TRUE(std::any_of(Data().m_arrProblems.begin(), Data().m_arrProblems.end(),
                            [](const CProblem& p) { return p.m_nKind == 13; }));
    Data().Undo(TRUE);
    EXPECT_NE(Data().FindActivity(bare), Data().m_arrActivities.end());
}

TEST_F(TasksPageTest, DeleteOfAMemberLineOrARangeChangesOnlyThat) {
    OpenTeacher();
    const int id = RowActivity(0);
    const int row = Diary().FindRow(id);
    // Copied, because the deletion refills the diary and the row's member list with it. The last
    // member line is used, whose index is the number of members less one.
    const CDiaryMember member = Diary().m_arrRows[row].m_arrMembers.back();
    Diary().SelectMember(row, static_cast<int>(Diary().m_arrRows[row].m_arrMembers.size()) - 1, false);
    Command(ID_CONTACTS_DELETE);
    EXPECT_FALSE(Activity(id).HasEntityId(Data(), member.m_nEntity));

    const auto entry = std::find_if(Data().m_arrEntries.begin(), Data().m_arrEntries.end(),
                                    [&](const CTimetableEntry& e) { return e.m_nActivity == id; });
    ASSERT_NE(entry, Data().m_arrEntries.end());
    const int entries = CountEntries(Data(), id);
    // The range is exactly as long as the entry and starts with it, so one entry falls within it
    // and the count drops by one. The row is looked up again, as the first deletion may have
    // rebuilt the rows.
    Diary().SelectRange(Diary().FindRow(id), entry->m_dtStart, entry->m_tsLength, false);
    Command(ID_CONTACTS_DELETE);
    EXPECT_EQ(CountEntries(Data(), id), entries - 1);
    Data().Undo(TRUE);
    EXPECT_EQ(CountEntries(Data(), id), entries);
}

// Both questions name how many timetable entries (and groups) go.
TEST_F(TasksPageTest, RemoveEntriesAndDissolveGroupsAskFirst) {
    OpenTeacher();
    const int id = RowActivity(0);
    ASSERT_GT(CountEntries(Data(), id), 0);
    FlagRows({id});
    answers.asked.clear();
    // The script holds the answers in the order in which questions come up. The first round says
    // No, to show that the entries survive, and the second Yes.
    answers.script = {MessageAnswer::No};
    Command(ID_REMOVE_TASK_ENTRIES);
    EXPECT_GT(CountEntries(Data(), id), 0);
    CString question;
    question.Format(LoadResString(IDS_CONFIRM_REMOVE_TASK_ENTRIES), CountEntries(Data(), id),
                    Data().FindActivity(id)->GetDisplayName().GetString(), StandInsText({id}).GetString());
    EXPECT_EQ(answers.asked, std::vector<CString>{question});
    FlagRows({id});  // the plan check after the answer refilled the diary
    answers.script = {MessageAnswer::Yes};
    Command(ID_REMOVE_TASK_ENTRIES);
    EXPECT_EQ(CountEntries(Data(), id), 0);

    const auto grouped = std::find_if(Diary().m_arrRows.begin(), Diary().m_arrRows.end(),
                                      [](const CDiaryRow& r) { return r.m_nGroup != 0; });
    ASSERT_NE(grouped, Diary().m_arrRows.end());
    const int group = grouped->m_nGroup;
    // The group's entries are counted over the whole plan, not just over the rows in the diary,
    // since a group can hold activities that the current teacher has no part in. The first task
    // has lost its entries by now and adds 0 if it belongs to the group.
    int groupEntries = 0;
    for (const CActivity& a : Data().m_arrActivities)
        if (a.m_nGroup == group) groupEntries += CountEntries(Data(), a.m_nId);
    std::vector<int> ofGroup;
    for (const CActivity& a : Data().m_arrActivities)
        if (a.m_nGroup == group) ofGroup.push_back(a.m_nId);
    const CString standIns = StandInsText(ofGroup);
    FlagRows({grouped->m_nActivity});
    answers.asked.clear();
    answers.script = {MessageAnswer::Yes};
    Command(ID_DISSOLVE_GROUPS);
    // The 1 is the number of groups dissolved: one row is flagged, so one group goes, however many
    // activities it has.
    question.Format(LoadResString(IDS_CONFIRM_DISSOLVE_GROUPS), 1, groupEntries, standIns.GetString());
    EXPECT_EQ(answers.asked, std::vector<CString>{question});
    for (const CActivity& a : Data().m_arrActivities) EXPECT_NE(a.m_nGroup, group) << a.m_nId;
    Data().Undo(TRUE);
    EXPECT_TRUE(std::any_of(Data().m_arrActivities.begin(), Data().m_arrActivities.end(),
                            [&](const CActivity& a) { return a.m_nGroup == group; }));
}

TEST_F(TasksPageTest, GroupTasksMakesANewGroupReusesOneOrRefusesTwo) {
    OpenTeacher();
    const int a = AddBareActivity(L"A"), b = AddBareActivity(L"B");
    int dialogs = 0;
    CWndTasks::s_dialogs.editGroup = [&](CActivityGroup& g) {
        ++dialogs;
        EXPECT_EQ(g.m_strName, CString(L"A/B"));
        return TRUE;
    };
    FlagRows({a, b});
    Command(ID_GROUP_TASKS);
    const int group = Activity(a).m_nGroup;
    EXPECT_NE(group, 0);
    EXPECT_EQ(Activity(b).m_nGroup, group);
    EXPECT_EQ(Diary().m_nSelectionKind, CDiaryCtrl::kSelectGroup);
    EXPECT_EQ(dialogs, 1);

    const int c = AddBareActivity(L"C");
    // One flagged task has a group and the other has none, so there is no doubt about which group
    // is meant.
    FlagRows({a, c});
    Command(ID_GROUP_TASKS);
    EXPECT_EQ(Activity(c).m_nGroup, group);  // the one group is reused without a dialog
    EXPECT_EQ(dialogs, 1);

    // A group other than the new one, with a task that has a row in the diary, for only a task
    // with a row can be flagged.
    const auto other = std::find_if(Data().m_arrActivities.begin(), Data().m_arrActivities.end(), [&](const CActivity& x) {
        return x.m_nGroup != 0 && x.m_nGroup != group && Diary().HasRow(x.m_nId);
    });
    ASSERT_NE(other, Data().m_arrActivities.end());
    // Both numbers are copied before the command, which may rebuild the array the iterator points
    // into.
    const int otherGroup = other->m_nGroup, otherId = other->m_nId;
    FlagRows({a, otherId});
    Command(ID_GROUP_TASKS);
    // With two groups among the flagged tasks the command has no single one to reuse. Both tasks
    // keep their own group and the refusal is listed as a problem.
    EXPECT_EQ(Activity(a).m_nGroup, group);
    EXPECT_EQ(Activity(otherId).m_nGroup, otherGroup);
    EXPECT_FALSE(Data().m_arrProblems.empty());
}

TEST_F(TasksPageTest, AssociationsChangeTheEntriesOnlyWhenAccepted) {
    OpenTeacher();
    const int id = RowActivity(0);
    CActivity& activity = Activity(id);
    for (const CEntity& e : Data().m_arrEntities)
        if (e.m_nType == kEntityRoom && activity.m_arrRooms.size() < 2 && !activity.HasEntity(e)) activity.m_arrRooms.push_back(e.m_nId);
    const auto entry = std::find_if(Data().m_arrEntries.begin(), Data().m_arrEntries.end(),
                                    [&](const CTimetableEntry& e) { return e.m_nActivity == id; });
    ASSERT_NE(entry, Data().m_arrEntries.end());
    // An association on a single entry gives the command something to change: accepted, it moves
    // to the task as a whole, and cancelled, it has to stay.
    entry->m_arrPairs.push_back(CRoomPair{activity.m_arrRooms[0], Data().m_nCurrentEntity});
    FlagRows({id});
    Data().DiscardUndo();
    CWndTasks::s_dialogs.associations = [](const std::vector<int>& rooms, const std::vector<int>&,
                                           std::vector<CRoomPair>& pairs) {
        // One pair is added before the cancel. If the command worked on the entry's own list, the
        // entry would now have two pairs instead of one.
        pairs.push_back(CRoomPair{rooms[1], 1});
        return FALSE;
    };
    Command(ID_TASK_ASSOCIATIONS);
    EXPECT_EQ(entry->m_arrPairs.size(), 1u);
    EXPECT_FALSE(Data().HasUndoSnapshot());
    CWndTasks::s_dialogs.associations = [](const std::vector<int>& rooms, const std::vector<int>&,
                                           std::vector<CRoomPair>& pairs) {
        pairs.assign(1, CRoomPair{rooms[1], 1});
        return TRUE;
    };
    Command(ID_TASK_ASSOCIATIONS);
    // The accepted pair is kept by the task, and the entry's own pairs are emptied so that they no
    // longer differ from it.
    EXPECT_TRUE(entry->m_arrPairs.empty());
    EXPECT_EQ(Activity(id).m_arrPairs.size(), 1u);
    EXPECT_TRUE(Data().HasUndoSnapshot());
}

TEST_F(TasksPageTest, QuotaOpensForTheDiaryUnlessOneRowIsFlaggedAndLeavesAnUndoStepOnlyForAChange) {
    OpenTeacher();
    const int id = RowActivity(0);
    int opened = 0;
    bool change = false;
    CWndTasks::s_dialogs.taskQuota = [&](CDiaryCtrl& diary, CWnd*) {
        ++opened;
        EXPECT_EQ(&diary, &Diary());
        if (change) Data().FindActivity(id)->m_tsDuration = COleDateTimeSpan(0, 7, 0, 0);
    };
    FlagRows({id});
    Command(ID_TASK_QUOTA);
    // A single flagged row gets a message instead of the dialog, so the dialog count stays at 0
    // while one message has been asked.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(answers.asked.size(), 1u);
    Data().DiscardUndo();
    FlagRows({id, RowActivity(1)});
    Command(ID_TASK_QUOTA);
    EXPECT_EQ(opened, 1);
    // The dialog was opened and closed with nothing altered. An undo level here would make the
    // user's next undo appear to do nothing.
    EXPECT_FALSE(Data().HasUndoSnapshot());
    const COleDateTimeSpan duration = Activity(id).m_tsDuration;
    change = true;
    FlagRows({id, RowActivity(1)});
    Command(ID_TASK_QUOTA);
    EXPECT_EQ(Activity(id).m_tsDuration, COleDateTimeSpan(0, 7, 0, 0));
    Data().Undo(TRUE);
    EXPECT_EQ(Activity(id).m_tsDuration, duration);
}

TEST_F(TasksPageTest, NavigationNextAndBackReturnsToTheEntityLeft) {
    OpenTeacher();
    const int teacher = Data().m_nCurrentEntity;
    // The commands are sent to the pane's body, the window that has the keyboard when someone
    // works in the diary, so that their way from there up to the page is covered too.
    CWnd& body = Diary().GetPane(0).GetBody();
    body.SendMessage(WM_COMMAND, ID_NEXT_ENTITY, 0);
    vorn_test::ProcessEvents();
    ASSERT_NE(Data().m_nCurrentEntity, teacher);
    // The entity just left is kept in the diary's first slot, and the next command is expected to
    // bring it back.
    EXPECT_EQ(Diary().m_nFirstSlot, teacher);
    body.SendMessage(WM_COMMAND, ID_NAVIGATE_FORWARD, 0);
    vorn_test::ProcessEvents();
    EXPECT_EQ(Data().m_nCurrentEntity, teacher);
}

TEST_F(TasksPageTest, TooltipOfAnotherCommitmentHighlightsItsBox) {
    OpenTeacher();
    CDiaryCtrlBody& body = Diary().GetPane(0).GetBody();
    const CDiaryCtrlTitle& title = Diary().GetPane(0).GetTitle();
    CRect client;
    body.GetClientRect(&client);
    // A member line's commitment of another activity, in view.
    CPoint point(-1, -1);
    for (const CDiaryRow& row : Diary().m_arrRows)
        for (std::size_t m = 0; m < row.m_arrMembers.size() && point.x < 0; ++m)
            for (const CDiaryTimeRecord& r : Diary().m_arrEntityTimes[row.m_arrMembers[m].m_nTimes].m_arrTimes) {
                int l = 0, rr = 0;
                const int y = row.m_rect.top + static_cast<int>(m + 1) * Diary().GetLineHeight() + 8;
                if (r.m_nActivity == row.m_nActivity || r.m_nActivity == 0 || y >= client.bottom ||
                    !title.TimeSpanToX(r.m_dtStart, r.m_tsLength, l, rr) || rr >= client.right)
                    continue;
                int member = 0, hitRow = 0;
                CDiaryTimeRecord hit;
                // The diary's own hit test has the last word on whether a commitment lies at the
                // middle of the box. A candidate it does not confirm is passed over, and the
                // search goes on.
                if (!Diary().HitTestCommitment(Diary().GetPane(0), CPoint((l + rr) / 2, y), hitRow, member, hit)) continue;
                point = CPoint((l + rr) / 2, y);
                break;
            }
    // A plan without such a commitment in view stops the test here, so that a missing box is not
    // mistaken for a fault of the tooltip.
    ASSERT_GE(point.x, 0);
    // The pointer rests there: the tip asks for its text.
    CPoint screen = point;
    body.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    // The message is made by hand and passed to the step that sees mouse messages before they are
    // dispatched. It carries the point twice: in the body's coordinates in the parameter and in
    // the screen's at the end.
    MSG msg{body.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y), 0, screen};
    body.PreTranslateMessage(&msg);
    // The tip's show timer is fired directly, which spares the test the real delay and keeps it
    // independent of the machine's speed.
    body.GetToolTip().SendMessage(WM_TIMER, CHtmlToolTip::TIMER_SHOW, 0);
    vorn_test::ProcessEvents();
    EXPECT_TRUE(body.GetToolTip().IsWindowVisible());
    ASSERT_TRUE(body.GetHighlight().shown);
    EXPECT_TRUE(body.GetHighlight().box.PtInRect(point));
    // The picture: the main window with the tip where it stands on the screen.
    QImage picture = frame->GetWidget()->grab().toImage();
    CRect frameRect, tipRect;
    frame->GetWindowRect(&frameRect);
    body.GetToolTip().GetWindowRect(&tipRect);
    QPainter painter(&picture);
    // The tip is a window of its own and missing from the grab of the frame, so it is painted in
    // afterwards. Its place is the difference of the two screen positions: a tip at 500 over a
    // frame at 100 goes to 400.
    painter.drawPixmap(tipRect.left - frameRect.left, tipRect.top - frameRect.top, body.GetToolTip().GetWidget()->grab());
    painter.end();
    picture.save(QString::fromStdWString(vorn_test::PicturePath("tasks_tooltip_highlight.png").GetString()));
    // Told away, the tip takes its highlight along.
    body.GetToolTip().HideNow();
    vorn_test::ProcessEvents();
    EXPECT_FALSE(body.GetHighlight().shown);
}

TEST_F(TasksPageTest, TasksAndMembersCopiedFromOneDocumentPasteIntoAnother) {
    OpenTeacher();
    const int first = RowActivity(0), second = RowActivity(1);
    // The name is copied now, as the next load replaces the plan that the ids belong to.
    const CString firstName = Activity(first).m_strName;
    FlagRows({first, second});
    Command(ID_EDIT_COPY);
    CString text;
    ASSERT_TRUE(clipboard.GetText(text));
    EXPECT_NE(text.Find(L"<ACTIVITY"), -1);

    Load("small-dated.xml");
    MakeCurrent(BusiestEntity(1));
    const std::size_t before = Data().m_arrActivities.size();
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Data().m_arrActivities.size(), before + 2);
    // Pasted activities are appended in the order they were copied, so the first one stands at the
    // old count: with 10 before, at index 10.
    const CActivity& pasted = Data().m_arrActivities[before];
    EXPECT_EQ(pasted.m_strName, firstName);
    EXPECT_TRUE(pasted.HasEntityId(Data(), Data().m_nCurrentEntity));
    EXPECT_TRUE(Data().HasUndoSnapshot());
}

// A task pasted for a class over a similar one it shares with others: the question says that the
// class leaves the old task, whose lessons stay with the others, and the saved plan holds that.
// A task pasted from another plan: each member this plan lacks is named with the task in the
// message panel; a class it had is left anyway when it is pasted for another class.
TEST_F(TasksPageTest, APasteSaysWhatItTakesFromASimilarTaskAndWhomItLeavesOut) {
    Load("small-dated.xml");
    ShowTasks();
    // Gives the id of the first entity with that name. A missing name is reported as a failure and
    // gives 0, so the message names the cause ahead of the failures that follow from it.
    const auto named = [this](const wchar_t* name) {
        for (const CEntity& e : Data().m_arrEntities)
            if (e.m_strName == name) return e.m_nId;
        ADD_FAILURE() << "no " << CString(name).ToUtf8();
        return 0;
    };
    const int form = named(L"5a");
    // A task of 5a with others and lessons, whose name no other task of 5a is like.
    int shared = 0;
    for (const CActivity& a : Data().m_arrActivities) {
        if (shared || !a.HasEntityId(Data(), form) || a.m_arrMembers.size() < 2 || a.m_arrRooms.empty() ||
            CountEntries(Data(), a.m_nId) == 0)
            continue;
        // Two names count as alike when either contains the other, as Art and Art Club do. Ruling
        // that out for the other tasks of 5a leaves the copied task as the one similar task the
        // paste can ask about.
        const bool alone = std::none_of(Data().m_arrActivities.begin(), Data().m_arrActivities.end(), [&](const CActivity& b) {
            return b.m_nId != a.m_nId && b.HasEntityId(Data(), form) &&
                   (b.m_strName.Find(a.m_strName) >= 0 || a.m_strName.Find(b.m_strName) >= 0);
        });
        if (alone) shared = a.m_nId;
    }
    ASSERT_NE(shared, 0);
    // A full copy, since both cases below load the plan anew and still compare with the members
    // and rooms as they were at the time of copying.
    const CActivity copied = Activity(shared);
    const int lessons = CountEntries(Data(), shared);
    MakeCurrent(form);
    FlagRows({shared});
    // Copied once for both cases; the clipboard keeps the text while the plans are reloaded.
    Command(ID_EDIT_COPY);

    enum Target { kSamePlan, kOtherPlan };
    struct Case {
        const char* name;
        Target target;
        const wchar_t* pastedFor;
    };
    const Case cases[] = {
        {"over the similar task its class shares", kSamePlan, L"5a"},
        {"into a plan without its people, for another class", kOtherPlan, L"5b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the file, so nothing pasted or renamed in one reaches the next.
        // The ids found above stay valid because it is the same file.
        Load("small-dated.xml");
        ShowTasks();
        // The other plan knows none of the task's people, rooms and class by their names.
        std::vector<CString> missing;
        if (c.target == kOtherPlan)
            for (CEntity& e : Data().m_arrEntities)
                if (copied.HasEntity(e)) {
                    // The suffix breaks the match by name. It has 7 characters, which the next
                    // line cuts off again to get back the name that stands in the copied text. The
                    // class is renamed as well but not expected among the messages, because a
                    // paste for another class leaves it out in any case.
                    e.m_strName += L" (left)";
                    if (e.m_nType != kEntityClass) missing.push_back(e.m_strName.Left(e.m_strName.GetLength() - 7));
                }
        MakeCurrent(named(c.pastedFor));
        const std::size_t activities = Data().m_arrActivities.size();
        // Taken before the paste, because the question describes the similar task as it still is,
        // with 5a in it.
        const CString similar = FormatActivityPlainText(Data(), Activity(shared), 0);
        answers.asked.clear();
        // Over the similar task Yes; in the other plan its own tasks stay.
        if (c.target == kSamePlan)
            answers.script = {MessageAnswer::Yes};
        else
            answers.script.assign(Data().m_arrActivities.size(), MessageAnswer::No);
        Command(ID_EDIT_PASTE);
        // Answers the paste did not use are thrown away, so that they cannot answer a question of
        // the next case.
        answers.script.clear();
        ASSERT_EQ(Data().m_arrActivities.size(), activities + 1);
        const CActivity& pasted = Data().m_arrActivities.back();
        EXPECT_TRUE(pasted.HasEntityId(Data(), Data().m_nCurrentEntity));
        // The lines of the message panel that name someone a paste left out, each with the warning
        // mark of a record lost (image 13).
        std::vector<std::string> left;
        CListCtrl& messages = frame->GetMessagePanel().m_wndList;
        for (int i = 0; i < messages.GetItemCount(); ++i) {
            // Other messages, such as those of the plan check, may stand in the same list and are
            // passed over.
            if (messages.GetItemText(i, 0).Find(L"left out of the pasted activity") < 0) continue;
            left.push_back(messages.GetItemText(i, 0).ToUtf8());
            LVITEM item{};
            item.mask = LVIF_IMAGE;
            item.iItem = i;
            ASSERT_TRUE(messages.GetItem(&item));
            EXPECT_EQ(item.iImage, 13) << left.back();
        }
        if (c.target == kSamePlan) {
            CString question;
            question.Format(LoadResString(IDS_PASTE_ACTIVITY_SIMILAR_SHARED), similar.GetString(), L"5a", L"5a", lessons);
            ASSERT_FALSE(answers.asked.empty());
            EXPECT_EQ(answers.asked.front().ToUtf8(), question.ToUtf8());
            EXPECT_TRUE(left.empty());
            // The saved plan: 5a left the old task, which keeps its other members and its lessons;
            // the pasted one has 5a and no lessons.
            CXmlDocument doc;
            Data().WriteXml(doc);
            CScheduleData saved;
            saved.ReadXml(doc);
            const auto old = saved.FindActivity(shared);
            ASSERT_NE(old, saved.m_arrActivities.end());
            std::vector<int> others = copied.m_arrMembers;
            // What the old task should have left: its members as copied, in the same order,
            // without 5a. Its rooms and lessons are compared unchanged.
            std::erase(others, form);
            EXPECT_EQ(old->m_arrMembers, others);
            EXPECT_EQ(old->m_arrRooms, copied.m_arrRooms);
            EXPECT_EQ(CountEntries(saved, shared), lessons);
            const auto added = saved.FindActivity(pasted.m_nId);
            ASSERT_NE(added, saved.m_arrActivities.end());
            EXPECT_TRUE(added->HasEntityId(saved, form));
            EXPECT_EQ(CountEntries(saved, pasted.m_nId), 0);
            continue;
        }
        std::vector<std::string> expected;
        for (const CString& name : missing) {
            CString line;
            line.Format(LoadResString(IDS_PASTED_MEMBER_MISSING), name.GetString(), pasted.GetDisplayName().GetString());
            expected.push_back(line.ToUtf8());
        }
        // Without this, two empty lists would compare as equal and the case would pass with
        // nothing tested.
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(frame->IsMessagePanelShown());
        // Both lists are sorted, so the order in which the left-out members are reported does not
        // matter.
        std::sort(expected.begin(), expected.end());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, expected);
    }
}

// A paste or a group command refused, or cancelled at its question, before it changed anything
// keeps the earlier undo level (Undo still takes back the edit before it) and the problem list as
// they were.
TEST_F(TasksPageTest, ACommandThatChangesNothingKeepsTheUndoLevelAndTheProblems) {
    // What is set up ahead of the command. The text of a case is used with kTextOnClipboard alone
    // and is null in the others.
    enum Before { kCopyATask, kTextOnClipboard, kFlagAnUngroupedTask, kFlagNothing };
    struct Case {
        const char* name;
        UINT command;
        Before before;
        const wchar_t* text;
        MessageAnswer answer;
    };
    const Case cases[] = {
        {"paste, Cancel at the question over the similar task", ID_EDIT_PASTE, kCopyATask, nullptr, MessageAnswer::Cancel},
        {"paste of a text that is no document", ID_EDIT_PASTE, kTextOnClipboard, L"German 5a", MessageAnswer::Ok},
        {"paste of a document with nothing to paste", ID_EDIT_PASTE, kTextOnClipboard, L"<DOCUMENT></DOCUMENT>",
         MessageAnswer::Ok},
        {"dissolve groups with no task flagged", ID_DISSOLVE_GROUPS, kFlagNothing, nullptr, MessageAnswer::Ok},
        {"dissolve groups of a task in none", ID_DISSOLVE_GROUPS, kFlagAnUngroupedTask, nullptr, MessageAnswer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load("small-dated.xml");
        ShowTasks();
        const int form = BusiestEntity(kEntityClass);
        MakeCurrent(form);
        switch (c.before) {
        case kCopyATask:
            FlagRows({RowActivity(0)});
            Command(ID_EDIT_COPY);
            break;
        case kTextOnClipboard: SetClipboardText(clipboard, c.text); break;
        case kFlagAnUngroupedTask:
            for (const CDiaryRow& row : Diary().m_arrRows)
                if (Activity(row.m_nActivity).m_nGroup == 0) {
                    FlagRows({row.m_nActivity});
                    break;
                }
            // Catches a plan in which no ungrouped row was found: nothing would be flagged and the
            // case would quietly repeat the one with no task flagged.
            ASSERT_EQ(Diary().CountFlaggedRows(), 1);
            break;
        case kFlagNothing: Diary().ClearSelection(); break;
        }
        // The edit before the command, under its own undo level; a problem the check listed.
        CEntity& renamed = *Data().FindEntity(form);
        const CString name = renamed.m_strName;
        // The level is saved first and the name changed after it, so undoing this level gives the
        // old name back. Had the command saved a level of its own, the undo would return to the
        // changed name and the last check would fail.
        Data().SaveUndo();
        renamed.m_strName += L" (renamed)";
        CProblem earlier;
        earlier.m_strText = L"an earlier problem";
        Data().m_arrProblems.push_back(earlier);
        // The digest is taken after the rename, so it stands for the plan as the command finds it.
        const std::uint64_t plan = Data().RecordsDigest();
        // Copies the texts out, so that the list from before the command can be compared with the
        // one after it, in content and in order.
        const auto texts = [this] {
            std::vector<std::string> listed;
            for (const CProblem& problem : Data().m_arrProblems) listed.push_back(problem.m_strText.ToUtf8());
            return listed;
        };
        const std::vector<std::string> problems = texts();

        answers.asked.clear();
        answers.script = {c.answer};
        Command(c.command);
        answers.script.clear();
        // Each case shows exactly one box, be it the question that is cancelled or the message
        // that tells why nothing happened.
        EXPECT_EQ(answers.asked.size(), 1u);
        EXPECT_EQ(Data().RecordsDigest(), plan);
        EXPECT_EQ(texts(), problems);
        Data().Undo(FALSE);
        EXPECT_EQ(Data().FindEntity(form)->m_strName, name);
    }
}

TEST_F(TasksPageTest, PastedMemberJoinsFlaggedRowsByNameAndType) {
    OpenTeacher();
    const int id = RowActivity(0);
    const int row = Diary().FindRow(id);
    const CDiaryMember member = Diary().m_arrRows[row].m_arrMembers.front();
    Diary().SelectMember(row, 0, false);
    Command(ID_EDIT_COPY);

    Load("small-dated.xml");
    ShowTasks();
    MakeCurrent(BusiestEntity(1));
    // This document's only namesake has another id.
    for (CEntity& e : Data().m_arrEntities)
        if (e.m_strName == member.m_strName) e.m_strName += L" (old)";
    const auto sameType = std::find_if(Data().m_arrEntities.begin(), Data().m_arrEntities.end(),
                                       [&](const CEntity& e) { return e.m_nType == member.m_nType; });
    ASSERT_NE(sameType, Data().m_arrEntities.end());
    // The new entity is a copy of one of the same type with just the name replaced, so name and
    // type both match the copied member.
    CEntity namesake = *sameType;
    namesake.m_strName = member.m_strName;
    const int namesakeId = Data().AppendEntity(namesake);
    // The ids have to differ. If they were equal, a paste that went by id would pass this test as
    // well.
    ASSERT_NE(namesakeId, member.m_nEntity);
    int target = 0;
    for (const CDiaryRow& r : Diary().m_arrRows)
        if (!target && Data().CanAddEntityToActivity(r.m_nActivity, namesakeId)) target = r.m_nActivity;
    // The paste joins the rows that are flagged, so there must be a row whose task the namesake
    // may join under the rules.
    ASSERT_NE(target, 0);
    FlagRows({target});
    Command(ID_EDIT_PASTE);
    EXPECT_TRUE(Activity(target).HasEntityId(Data(), namesakeId));
}

// A pasted person joins every selected task the rules let them join; for each other one the
// problem list names who and why, the lesson that keeps them out by its day and time.
TEST_F(TasksPageTest, PastedPeopleJoinWhereTheyMayAndTheProblemsSayWhyNotElsewhere) {
    OpenTeacher();
    const int teacher = Data().m_nCurrentEntity;
    const CString name = Data().FindEntity(teacher)->m_strName;
    // The activity's first entry, or the end of the array when it has none; the loop below passes
    // over such activities.
    const auto lessonOf = [&](int activity) {
        return std::find_if(Data().m_arrEntries.begin(), Data().m_arrEntries.end(),
                            [&](const CTimetableEntry& e) { return e.m_nActivity == activity; });
    };
    // Tasks of other people, each with lessons: one the teacher may join, one whose lesson meets
    // one of theirs, and one they may join but for an absence at its first lesson.
    int free = 0, clash = 0, away = 0;
    for (const CActivity& a : Data().m_arrActivities) {
        if (a.HasEntityId(Data(), teacher) || lessonOf(a.m_nId) == Data().m_arrEntries.end()) continue;
        // The first task that lets the teacher in becomes free and the second becomes away. A task
        // that refuses them counts as clash only if one of its lessons really meets one of theirs,
        // because a refusal can have other reasons.
        const bool may = Data().CanAddEntityToActivity(a.m_nId, teacher) != 0;
        if (may && !free) free = a.m_nId;
        else if (may && !away) away = a.m_nId;
        else if (!may && !clash) {
            bool meets = false;
            for (const CTimetableEntry& e : Data().m_arrEntries)
                if (e.m_nActivity == a.m_nId && Data().EntityHasClash(teacher, a.m_nId, e, 0)) meets = true;
            if (meets) clash = a.m_nId;
        }
    }
    ASSERT_TRUE(free && clash && away);
    // The absence covers exactly the first lesson of a task the teacher could join until now. It
    // is added after the search, so it has no part in the sorting above.
    CAbsence absence;
    absence.m_dtStart = lessonOf(away)->m_dtStart;
    absence.m_tsLength = lessonOf(away)->m_tsLength;
    Data().FindEntity(teacher)->m_arrAbsences.push_back(absence);
    const int own = RowActivity(0);
    // The fragment is put on the clipboard directly instead of by a copy command, which leaves the
    // selection in the diary out of it.
    clipboard.SetText(BuildTasksEntityFragment(Data(), {teacher}));

    struct Case {
        const char* name;
        int activity;
        const wchar_t* why;  // nullptr: joins
    };
    const Case cases[] = {
        {"may join", free, nullptr},
        {"in it already", own, L"they are in it already"},
        {"a lesson meets one of theirs", clash, L"meets another lesson of theirs"},
        {"away at a lesson", away, L"they are away at its lesson on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row can be flagged only in the diary of someone who has the task, so its main member
        // is made current. The teacher's own task is shown in the teacher's diary instead. The
        // cases share one plan, so what one changes stays for the next.
        MakeCurrent(Data().FindActivity(c.activity)->GetMainMemberId(Data()));
        if (c.activity == own) MakeCurrent(teacher);
        FlagRows({c.activity});
        ASSERT_EQ(Diary().CountFlaggedRows(), 1);
        // The refusal quotes the row's caption, which is read before the command can refresh the
        // row.
        const CString caption = Diary().m_arrRows[Diary().FindRow(c.activity)].m_strCaption;
        Command(ID_EDIT_PASTE);
        const bool member = Activity(c.activity).HasEntityId(Data(), teacher);
        // The paste's own problems, among those of the plan check that follows it.
        std::vector<CString> refusals;
        for (const CProblem& p : Data().m_arrProblems)
            if (p.m_strText.Find(name + L" cannot join ") == 0) refusals.push_back(p.m_strText);
        if (!c.why) {
            EXPECT_TRUE(member);
            EXPECT_TRUE(refusals.empty());
            continue;
        }
        // After a refusal the teacher is in the task only if they were in it before.
        EXPECT_EQ(member, c.activity == own);
        ASSERT_EQ(refusals.size(), 1u);
        const CString said = refusals[0];
        EXPECT_EQ(said.Find(name + L" cannot join " + caption + L": "), 0) << said.ToUtf8();
        EXPECT_GE(said.Find(c.why), 0) << said.ToUtf8();
        if (c.activity != own) {
            // For the clash and the absence the text must also give the day and time of a lesson
            // of that task. Any of its lessons is accepted, as the test does not fix which one is
            // reported.
            bool dated = false;  // it names one of the task's lessons
            for (const CTimetableEntry& e : Data().m_arrEntries)
                if (e.m_nActivity == c.activity && said.Find(e.m_dtStart.Format(L"on %d/%m/%Y at %H:%M")) >= 0) dated = true;
            EXPECT_TRUE(dated) << said.ToUtf8();
        }
    }
}

TEST_F(TasksPageTest, ForeignTextIsRefusedWithAMessageAndAddsNothing) {
    OpenTeacher();
    Data().DiscardUndo();
    // The text is well formed and even has an activity in it, but under a root element of another
    // kind. The tag alone must not be enough for a paste.
    clipboard.SetText(L"<NOTES><ACTIVITY NAME=\"x\"/></NOTES>");
    const std::size_t before = Data().m_arrActivities.size();
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Data().m_arrActivities.size(), before);
    EXPECT_FALSE(answers.asked.empty());
    EXPECT_FALSE(Data().HasUndoSnapshot());
}

TEST_F(TasksPageTest, GroupDeletionThatOverloadsAnEntityIsTakenBackWhole) {
    Load("school-dated.xml");
    ShowTasks();
    // A group that no activity names: a clean-up after the deletion would take it away.
    CActivityGroup unused;
    unused.m_nId = Data().GetNextGroupId();
    unused.m_strName = L"Unused";
    Data().m_arrGroups.push_back(unused);
    // A class whose parallel group lessons overlap: without the group it is in two places at once.
    bool rolledBack = false, undone = false;
    // The classes' ids first: an undo below replaces the plan's entity list.
    std::vector<int> classes;
    for (const CEntity& entity : Data().m_arrEntities)
        if (entity.m_nType == kEntityClass) classes.push_back(entity.m_nId);
    // Tries the groups of one class after another until a deletion is refused. Which group that is
    // depends on the plan, so the test searches for it instead of naming it.
    for (const int id : classes) {
        if (rolledBack) continue;
        MakeCurrent(id);
        for (std::size_t g = 0; g < Diary().m_arrGroups.size() && !rolledBack; ++g) {
            const int group = Diary().m_arrGroups[g].m_nGroup;
            Diary().SelectGroupAt(false, static_cast<int>(g));
            Command(ID_CONTACTS_DELETE);
            // The group is gone, so this deletion was accepted. It is undone before the next try,
            // so that each group is tested against the full plan.
            if (Data().FindGroup(group) == Data().m_arrGroups.end()) {
                Data().Undo(TRUE);  // this one was deleted for good; look further
                undone = true;
                vorn_test::ProcessEvents();
                continue;
            }
            rolledBack = true;
            // With no accepted deletion so far there was no level, and the refused one must not
            // leave any. After an undo there is one to go back over, and it must still be there.
            EXPECT_EQ(Data().HasUndoSnapshot(), undone) << "the level before the refused deletion stays";
            EXPECT_NE(Data().FindGroup(unused.m_nId), Data().m_arrGroups.end());
            EXPECT_FALSE(Data().m_arrProblems.empty());
            EXPECT_TRUE(std::any_of(Diary().m_arrRows.begin(), Diary().m_arrRows.end(),
                                    [&](const CDiaryRow& r) { return r.m_nGroup == group; }));
        }
    }
    // Fails when no class had such a group, since none of the checks inside the loop would have
    // run.
    EXPECT_TRUE(rolledBack);
}

// Dee teaches Choir and Band at one hour: over her limit before anything is deleted. Taking
// away 5b's group leaves its two lessons at different hours, which puts nobody new over a limit
// and goes ahead; taking away 5a's group leaves 5a in two lessons at once and is refused whole.
TEST_F(TasksPageTest, GroupDeletionIsRefusedOnlyWhenItPutsSomeoneNewOverALimit) {
    // Each case names the class to show, the group to delete and whether the deletion goes
    // through.
    const struct {
        int schoolClass;
        int group;
        bool deleted;
    } cases[] = {{2, 2, true}, {1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        ASSERT_TRUE(Data().Load(CString(VORN_TEST_DIR "/plans/group_deletion.xml"), TRUE));
        RecheckAndRefresh(Data(), TRUE);
        // The starting point both cases rest on: entity 14 is over the limit before anything is
        // deleted, and nobody else is. A change to the plan file that breaks this stops the test
        // here.
        ASSERT_EQ(Data().FindEntitiesOverLimit(), std::vector<int>{14});
        ShowTasks();
        MakeCurrent(c.schoolClass);
        ShowTasks();
        ASSERT_EQ(Diary().m_arrRows.size(), 2u) << "the class's two grouped lessons";
        const auto shown = std::find_if(Diary().m_arrGroups.begin(), Diary().m_arrGroups.end(),
                                        [&](const CDiaryGroup& g) { return g.m_nGroup == c.group; });
        ASSERT_NE(shown, Diary().m_arrGroups.end());
        // The selection goes by position in the diary's groups, which is the distance of the found
        // group from the first.
        Diary().SelectGroupAt(false, static_cast<int>(shown - Diary().m_arrGroups.begin()));
        ASSERT_EQ(Diary().m_nSelectionKind, CDiaryCtrl::kSelectGroup);
        Data().SaveUndo();  // an earlier edit of the user's
        Data().FindEntity(14)->m_strName = L"Dee Renamed";
        Command(ID_CONTACTS_DELETE);

        EXPECT_EQ(Data().FindGroup(c.group) == Data().m_arrGroups.end(), c.deleted);
        // True when each activity of the class is in the group. A deletion takes both of its
        // lessons out and makes this false; a refused one must leave both of them in, not just
        // some.
        const bool grouped = std::all_of(Data().m_arrActivities.begin(), Data().m_arrActivities.end(),
                                         [&](const CActivity& a) { return !a.HasEntityId(Data(), c.schoolClass) || a.m_nGroup == c.group; });
        EXPECT_EQ(grouped, !c.deleted);
        // The same in both cases: an accepted deletion adds nobody to the list, and a refused one
        // is taken back before it can.
        EXPECT_EQ(Data().FindEntitiesOverLimit(), std::vector<int>{14});
        if (!c.deleted)
            EXPECT_TRUE(std::any_of(Data().m_arrProblems.begin(), Data().m_arrProblems.end(),
                                    [&](const CProblem& p) { return p.m_nRecord == c.schoolClass; }))
                << "the problems name the class the deletion would put over its limit";
        // Undo takes back the deletion, or after a refused one the earlier edit.
        ASSERT_TRUE(Data().CanUndo());
        Data().Undo(TRUE);
        EXPECT_NE(Data().FindGroup(c.group), Data().m_arrGroups.end());
        // The name tells which level was undone. After an accepted deletion the undo brings the
        // group back and the name stays Dee Renamed; after a refused one it goes back to Dee.
        EXPECT_EQ(Data().FindEntity(14)->m_strName == L"Dee", !c.deleted);
    }
}

TEST_F(TasksPageTest, PanelListsOfferOnlyWhatFitsTheCurrentEntityOrTheFlaggedRows) {
    OpenTeacher();
    const int teacher = Data().m_nCurrentEntity;
    Command(ID_SHOW_PANEL_LIST);
    ASSERT_EQ(Tasks().GetPanel().m_nMode, 1);
    // With the teacher current, each task offered must be one they are not in yet and may join, so
    // that any entry of the list can be applied.
    for (const CPanelItem& item : Tasks().GetPanel().m_arrItems) {
        EXPECT_FALSE(Activity(item.m_nId).HasEntityId(Data(), teacher)) << item.m_nId;
        EXPECT_TRUE(Data().CanAddEntityToActivity(item.m_nId, teacher)) << item.m_nId;
    }
    const int id = RowActivity(0);
    FlagRows({id});
    Command(ID_SHOW_PANEL_FITTING_ENTITIES);
    ASSERT_EQ(Tasks().GetPanel().m_nMode, 2);
    EXPECT_EQ(Diary().m_nMode, 2);
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(Tasks().GetPanel().m_arrItems.empty());
    for (const CPanelItem& item : Tasks().GetPanel().m_arrItems) {
        EXPECT_TRUE(Data().CanAddEntityToActivity(id, item.m_nId)) << item.m_nId;
        EXPECT_NE(Data().FindEntity(item.m_nId)->m_nType, 4);
    }
}

TEST_F(TasksPageTest, SchoolDiaryAnswersClicksDragsAndTheToggleBox) {
    OpenTeacher();
    CDiaryCtrl& d = Diary();
    // Grouped rows come first, ordered by their groups' names.
    bool ungrouped = false;
    // Starts empty, which sorts before any name. Equal names are allowed, because the rows of one
    // group follow each other.
    CString lastGroup;
    for (const CDiaryRow& row : d.m_arrRows) {
        if (!row.m_nGroup) {
            ungrouped = true;
            continue;
        }
        EXPECT_FALSE(ungrouped) << row.m_nActivity;
        const CString name = Data().FindGroup(row.m_nGroup)->m_strName;
        EXPECT_LE(lastGroup.Compare(name), 0);
        lastGroup = name;
    }
    CWnd* header = &d.GetHeader();
    CWnd* body = &d.GetPane(0).GetBody();
    const int line = d.GetLineHeight();
    const CDiaryRow& first = d.m_arrRows[0];
    // Five pixels into the row is its caption line and selects the row; one line height further
    // down is the first member line and selects the member.
    vorn_test::Click(header, CPoint(60, first.m_rect.top + 5));
    EXPECT_EQ(d.m_nSelectionKind, CDiaryCtrl::kSelectRows);
    vorn_test::Click(header, CPoint(60, first.m_rect.top + line + 5));
    EXPECT_EQ(d.m_nSelectionKind, CDiaryCtrl::kSelectMembers);
    ASSERT_FALSE(d.m_arrGroups.empty());
    vorn_test::Click(body, CPoint(200, d.m_arrGroups[0].m_rect.top + 5));
    EXPECT_EQ(d.m_nSelectionKind, CDiaryCtrl::kSelectGroup);

    // A range dragged from the last hour of the first day towards the second day stays in the first.
    const CDiaryCtrlTitle& title = d.GetPane(0).GetTitle();
    const CDayColumn& monday = title.GetColumns()[0];
    const int hw = title.GetHourWidth();
    const int y = first.m_rect.top + line + 5;
    // The drag begins half an hour's width before the right edge of the first day and ends half an
    // hour's width beyond it. The range must stop at the edge, which leaves the one hour that was
    // pressed.
    vorn_test::MousePress(body, CPoint(monday.m_nRight - hw / 2, y));
    vorn_test::MouseMove(body, CPoint(monday.m_nRight + hw / 2, y), Qt::LeftButton);
    vorn_test::MouseRelease(body, CPoint(monday.m_nRight + hw / 2, y));
    EXPECT_EQ(d.m_nSelectionKind, CDiaryCtrl::kSelectRange);
    EXPECT_TRUE(IsSameDay(d.m_dtRangeStart, monday.m_dtDate));
    EXPECT_EQ(WholeMinutes(d.m_tsRangeLength), 60);

    // The toggle box collapses the row; the next row moves up.
    const int secondTop = d.m_arrRows[1].m_rect.top;
    // The toggle box is at the left end of the caption line. A click at x = 60 on the same line
    // selected the row above, so the two are told apart by x alone.
    vorn_test::Click(header, CPoint(6, first.m_rect.top + 4));
    EXPECT_FALSE(d.IsExpanded(first.m_nActivity));
    EXPECT_LT(d.m_arrRows[1].m_rect.top, secondTop);
}

// The question of Remove timetable entries names the tasks whose entries go, in the diary's
// order: a task of a selected group by the group's name; past six names, how many more. Flagged
// tasks without entries are left out of it; with none having any, nothing is asked and the page
// says that nothing was removed.
TEST_F(TasksPageTest, RemoveEntriesNamesTheTasksWhoseEntriesGo) {
    struct Case {
        const char* name;
        int withEntries;     // flagged rows with entries, from the diary's first
        int withoutEntries;  // flagged rows whose entries are removed beforehand
        bool group;          // the first grouped row's group selected, not its row flagged
    };
    const Case cases[] = {
        {"one task", 1, 0, false},  {"two tasks", 2, 0, false},  {"three tasks", 3, 0, false},
        {"nine tasks", 9, 0, false}, {"two tasks and one without entries", 2, 1, false},
        {"one task without entries", 0, 1, false}, {"a group", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened again for each case, which also brings back the entries that an earlier case took
        // away.
        OpenTeacher();
        std::vector<int> with, without;
        int group = 0;
        for (const CDiaryRow& row : Diary().m_arrRows) {
            if (row.m_nActivity == 0 || CountEntries(Data(), row.m_nActivity) == 0) continue;
            // Rows with entries are dealt out in the diary's order: first to those that keep them,
            // then to those that lose them. In the case with 2 and 1, the third such row is
            // emptied.
            if (static_cast<int>(with.size()) < c.withEntries)
                with.push_back(row.m_nActivity);
            else if (static_cast<int>(without.size()) < c.withoutEntries)
                without.push_back(row.m_nActivity);
        }
        // Stops a case for which the plan has too few rows with entries, as its question would not
        // have the intended length.
        ASSERT_EQ(static_cast<int>(with.size()), c.withEntries);
        ASSERT_EQ(static_cast<int>(without.size()), c.withoutEntries);
        // Removed from the plan directly and without a refresh, so the row is still in the diary
        // and can be flagged.
        for (const int id : without)
            Data().m_arrEntries.erase(std::remove_if(Data().m_arrEntries.begin(), Data().m_arrEntries.end(),
                                                     [&](const CTimetableEntry& e) { return e.m_nActivity == id; }),
                                      Data().m_arrEntries.end());
        int entries = 0;
        std::vector<CString> names;
        for (const int id : with) {
            entries += CountEntries(Data(), id);
            names.push_back(Data().FindActivity(id)->GetDisplayName());
        }
        Diary().ClearSelection();
        if (c.group) {
            const auto grouped = std::find_if(Diary().m_arrRows.begin(), Diary().m_arrRows.end(),
                                              [](const CDiaryRow& r) { return r.m_nGroup != 0; });
            ASSERT_NE(grouped, Diary().m_arrRows.end());
            group = grouped->m_nGroup;
            Diary().SelectGroup(group);
            ASSERT_EQ(Diary().CountSelectedGroups(), 1);
            for (const CActivity& a : Data().m_arrActivities)
                if (a.m_nGroup == group) entries += CountEntries(Data(), a.m_nId);
            ASSERT_GT(entries, 0);
            // The group stands in the question under its own name, while the entries of all its
            // activities go into the count.
            names.push_back(Data().FindGroup(group)->m_strName);
        }
        // The first argument adds the row to the selection instead of replacing it, so that the
        // rows pile up after the selection was cleared.
        for (const int id : with) Diary().SelectRow(true, Diary().FindRow(id));
        for (const int id : without) Diary().SelectRow(true, Diary().FindRow(id));
        std::string listed;
        // At most six names are written out. Two give "A and B" and three "A, B and C". The last
        // comma becomes "and" only at the end of the full list, so nine give "A, B, C, D, E, F and
        // 3 more".
        const std::size_t shown = names.size() > 6 ? 6 : names.size();
        for (std::size_t i = 0; i < shown; ++i)
            listed += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i].ToUtf8();
        if (names.size() > shown) listed += " and " + std::to_string(names.size() - shown) + " more";
        const std::size_t before = Data().m_arrEntries.size();
        answers.asked.clear();
        // The answer is No throughout, so each case can end with the check that the number of
        // entries is unchanged.
        answers.script = {MessageAnswer::No};
        Command(ID_REMOVE_TASK_ENTRIES);
        answers.script.clear();
        ASSERT_EQ(answers.asked.size(), 1u);
        if (entries == 0) {
            std::string none;
            for (std::size_t i = 0; i < without.size(); ++i)
                none += (i == 0 ? "" : ", ") + Data().FindActivity(without[i])->GetDisplayName().ToUtf8();
            EXPECT_EQ(answers.asked[0].ToUtf8(), "No timetable entry belongs to " + none + ": nothing was removed.");
        } else {
            std::vector<int> going = with;
            for (const CActivity& a : Data().m_arrActivities)
                if (group && a.m_nGroup == group) going.push_back(a.m_nId);
            EXPECT_EQ(answers.asked[0].ToUtf8(), "Remove the " + std::to_string(entries) + " timetable entries of " +
                                                     listed + "?" + StandInsText(going).ToUtf8());
        }
        EXPECT_EQ(Data().m_arrEntries.size(), before);
    }
}
