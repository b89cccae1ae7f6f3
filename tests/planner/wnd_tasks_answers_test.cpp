// The tasks page's refusals, its questions answered No or Cancel and its cancelled dialogs on the
// school plan: each asks or says what it should, and leaves the document as a save would write
// it byte for byte, with no undo step.
#include "tasks_fixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <regex>
#include <vector>

#include "../model/document_text.h"
#include "model/activity_group.h"
#include "model/clipboard_fragments.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

namespace {

// The texts asked or told, a line each.
std::string Texts(const std::vector<CString>& asked) {
    // Each text ends in a newline, so no message gives an empty string and two messages give two
    // lines; the test's pattern counts on both.
    std::string lines;
    for (const CString& text : asked) lines += text.ToUtf8() + "\n";
    return lines;
}

// The language pack's text as a pattern, its counts ("%d") filled in with any number and its
// names ("%s") with any text (a sentence that names what goes along may be empty).
std::string TextPattern(UINT id) {
    // For example "Remove %d lessons of %s?" becomes "Remove [0-9]+ lessons of .*\?". The dot
    // stops at a line end, so a name's placeholder cannot swallow a further message on the next
    // line of Texts.
    const std::string format = LoadResString(id).ToUtf8();
    std::string pattern;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "%d") == 0 || format.compare(i, 2, "%s") == 0) {
            pattern += format[i + 1] == 'd' ? "[0-9]+" : ".*";
            // Steps over the letter after the percent sign, which would otherwise be added as
            // literal text.
            ++i;
            continue;
        }
        // Punctuation of the sentence must match itself: an unescaped question mark would make the
        // character before it optional.
        if (std::strchr(".^$|()[]{}*+?\\", format[i])) pattern += '\\';
        pattern += format[i];
    }
    return pattern;
}

// Picks the tasks to act on from the rows the diary shows at the moment of the call, so the plan
// must be open and its teacher current first; no activity ids are written into the cases.
class TasksAnswersTest : public TasksTest {
protected:
    int RowActivity(std::size_t index) { return Diary().m_arrRows.at(index).m_nActivity; }
    // The activities of the first two rows of different groups; 0 for those not found.
    std::pair<int, int> RowsOfTwoGroups() {
        // Rows of groups 0, 5, 5, 8 give the first row of 5 and the first row of 8: the ungrouped
        // row and the second member of 5 are passed over.
        std::pair<int, int> found{0, 0};
        int group = 0;
        for (const CDiaryRow& row : Diary().m_arrRows) {
            if (row.m_nGroup == 0) continue;
            if (group == 0) {
                group = row.m_nGroup;
                found.first = row.m_nActivity;
            } else if (row.m_nGroup != group && found.second == 0) {
                found.second = row.m_nActivity;
            }
        }
        return found;
    }
    // Activities with at least one timetable entry, in row order. Callers take the first with
    // at(0), which throws when there is none, so a case cannot pass by acting on nothing.
    std::vector<int> RowsWithLessons() {
        std::vector<int> ids;
        for (const CDiaryRow& row : Diary().m_arrRows)
            if (std::any_of(Data().m_arrEntries.begin(), Data().m_arrEntries.end(),
                            [&](const CTimetableEntry& e) { return e.m_nActivity == row.m_nActivity; }))
                ids.push_back(row.m_nActivity);
        return ids;
    }
    // The parameter excludes one activity rather than starting behind it. Passing the result of a
    // first call therefore yields the next ungrouped task, or 0 when there is no other.
    int FirstUngroupedRow(int after = 0) {
        for (const CDiaryRow& row : Diary().m_arrRows)
            if (row.m_nGroup == 0 && row.m_nActivity != after) return row.m_nActivity;
        return 0;
    }
};

struct TasksAnswerCase {
    const char* name;
    // Runs only inside the loop, after the plan is loaded, so row lookups see that case's fresh
    // document.
    std::function<void()> act;
    UINT asked;  // the question or refusal shown; 0 when nothing is said
    MessageAnswer answer;
};

// Every case reloads the plan, notes its text, runs one command with one scripted answer, then
// compares the messages, the undo state and the text again.
TEST_F(TasksAnswersTest, RefusalsNoCancelAndCancelledDialogsLeaveTheDocumentAsItWas) {
    int dialogs = 0;
    const TasksAnswerCase cases[] = {
        {"remove the lessons, Cancel",
         [&] {
             FlagRows({RowsWithLessons().at(0)});
             Command(ID_REMOVE_TASK_ENTRIES);
         },
         IDS_CONFIRM_REMOVE_TASK_ENTRIES, MessageAnswer::Cancel},
        {"remove the lessons, No",
         [&] {
             FlagRows({RowsWithLessons().at(0)});
             Command(ID_REMOVE_TASK_ENTRIES);
         },
         IDS_CONFIRM_REMOVE_TASK_ENTRIES, MessageAnswer::No},
        {"remove the lessons of no task",
         [&] {
             // The scripted answer is Yes, so a question in place of the refusal would be agreed
             // to and the lessons would go.
             Diary().ClearSelection();
             Command(ID_REMOVE_TASK_ENTRIES);
         },
         IDS_SELECT_TASKS_FIRST, MessageAnswer::Yes},
        {"dissolve the groups, No",
         [&] {
             // One flagged member is enough for the command to ask about its group.
             FlagRows({RowsOfTwoGroups().first});
             Command(ID_DISSOLVE_GROUPS);
         },
         IDS_CONFIRM_DISSOLVE_GROUPS, MessageAnswer::No},
        {"dissolve the groups of a task without one",
         [&] {
             FlagRows({FirstUngroupedRow()});
             Command(ID_DISSOLVE_GROUPS);
         },
         IDS_TASKS_NO_GROUP, MessageAnswer::Ok},
        {"dissolve the groups of no task",
         [&] {
             Diary().ClearSelection();
             Command(ID_DISSOLVE_GROUPS);
         },
         IDS_SELECT_TASKS_FIRST, MessageAnswer::Ok},
        {"the room pairs of two tasks",
         [&] {
             const int first = FirstUngroupedRow();
             FlagRows({first, FirstUngroupedRow(first)});
             Command(ID_TASK_ASSOCIATIONS);
         },
         IDS_SELECT_ONE_TASK, MessageAnswer::Ok},
        {"people pasted with no task to join",
         [&] {
             SetClipboardText(Data().Clipboard(), BuildTasksEntityFragment(Data(), {Data().m_arrEntities.front().m_nId}));
             Diary().ClearSelection();
             Command(ID_EDIT_PASTE);
         },
         IDS_PASTE_PEOPLE_NEEDS_TASKS, MessageAnswer::Ok},
        {"group a single task",
         [&] {
             FlagRows({FirstUngroupedRow()});
             Command(ID_GROUP_TASKS);
         },
         IDS_SELECT_TWO_TASKS, MessageAnswer::Ok},
        {"group tasks of two groups",
         [&] {
             const auto [a, b] = RowsOfTwoGroups();
             FlagRows({a, b});
             Command(ID_GROUP_TASKS);
         },
         0, MessageAnswer::Ok},
        {"group two tasks, the new group's dialog cancelled",
         [&] {
             CWndTasks::s_dialogs.editGroup = [&](CActivityGroup&) {
                 ++dialogs;
                 return FALSE;
             };
             const int first = FirstUngroupedRow();
             FlagRows({first, FirstUngroupedRow(first)});
             Command(ID_GROUP_TASKS);
         },
         0, MessageAnswer::Ok},
        {"the quota of one task",
         [&] {
             FlagRows({RowActivity(0)});
             Command(ID_TASK_QUOTA);
         },
         IDS_SELECT_TWO_TASKS_FOR_QUOTA, MessageAnswer::Ok},
        {"the room pairs of a task with fewer than two rooms",
         [&] {
             const int id = FirstUngroupedRow();
             // The minimum keeps a task without rooms at none; a plain resize to one would add a
             // room.
             Data().FindActivity(id)->m_arrRooms.resize(std::min<std::size_t>(1, Data().FindActivity(id)->m_arrRooms.size()));
             FlagRows({id});
             Command(ID_TASK_ASSOCIATIONS);
         },
         IDS_TASK_NEEDS_TWO_ROOMS, MessageAnswer::Ok},
        {"a new task, its dialog cancelled",
         [&] {
             CWndTasks::s_dialogs.editTask = [&](CActivity& a, UINT) {
                 ++dialogs;
                 // The name is changed before the dialog reports Cancel, so the case also shows
                 // that a cancelled edit does not reach the document.
                 a.m_strName = L"Robotics";
                 return FALSE;
             };
             Diary().ClearSelection();
             Command(ID_CONTACTS_ADD);
         },
         0, MessageAnswer::Ok},
    };
    for (const TasksAnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTeacher();
        // Drops the dialogs an earlier case installed, so they cannot answer for this one.
        CWndTasks::s_dialogs = CTasksDialogs();
        // Clears any undo step left from the setup; one found after the command is then its own.
        Data().DiscardUndo();
        const std::wstring before = DocumentText(Data());
        answers.asked.clear();
        answers.captions.clear();
        answers.script = {c.answer};
        c.act();
        answers.script.clear();
        // The whole text has to match, so an extra message fails too, and a case with 0 passes
        // only if nothing was said.
        EXPECT_TRUE(std::regex_match(Texts(answers.asked), std::regex(c.asked ? TextPattern(c.asked) + "\n" : "")))
            << Texts(answers.asked);
        // A question of a command is captioned with the command, never with another one's name.
        for (const CString& caption : answers.captions) {
            EXPECT_FALSE(caption.IsEmpty());
            EXPECT_NE(caption, LoadResString(IDS_SAVE_CAPTION));
        }
        EXPECT_FALSE(Data().HasUndoSnapshot());
        // Compared inside EXPECT_TRUE so that a failure does not print two whole documents.
        EXPECT_TRUE(DocumentText(Data()) == before) << "the document changed";
    }
    // One count comes from the new group and one from the new task. Without this check a command
    // that never opened its dialog would pass, as it also changes nothing.
    EXPECT_EQ(dialogs, 2) << "both cancelled dialogs opened";
}

}  // namespace
