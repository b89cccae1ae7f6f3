// The timetable page's refusals and cancelled dialogs on a small week plan: each says what was
// refused, or asks nothing, and leaves the document as a save would write it byte for byte, with
// no undo step.
#include "time_table_page_fixture.h"

#include <functional>

#include "../model/document_text.h"
#include "model/time_values.h"
#include "plan_builder.h"
#include "timetable_test_support.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

namespace {

// The texts asked or told, a line each.
std::string Texts(const std::vector<CString>& asked) {
    std::string lines;
    for (const CString& text : asked) lines += text.ToUtf8() + "\n";
    return lines;
}

class TimeTableAnswersTest : public TimeTablePageTest {
protected:
    void Command(UINT id) {
        Page().SendMessage(WM_COMMAND, id, 0);
        vorn_test::ProcessEvents();
    }
    // Drops the side panel's item of the mode onto the lesson.
    void DropOnLesson(UINT panelMode, int id, std::uint64_t lesson) {
        Command(panelMode);
        const int item = FindItemOf(lesson);
        ASSERT_GE(item, 0);
        DropFromPanel(id, InItem(item, 20, 20));
    }
    void AddRoom() {
        AddTestEntity(Data(), 7, 4, L"Lab");
        RecheckAndRefresh(Data(), TRUE);
    }
    // Group 20 with French (Ada, 1a), whose one hour is placed, and German (Ben, 1b); with Ben
    // busy, Sport takes Friday 11:00.
    void AddLanguages(bool benBusy) {
        AddTestGroup(Data(), 20, L"Languages");
        AddTestActivity(Data(), 14, L"French", {1, 2}, 20).m_tsDuration = COleDateTimeSpan(0, 1, 0, 0);
        AddTestActivity(Data(), 15, L"German", {5, 3}, 20);
        AddTestEntry(Data(), 14, At(2000, 1, 5, 11, 0), 60);
        if (benBusy) AddTestEntry(Data(), 13, At(2000, 1, 7, 11, 0), 60);
        RecheckAndRefresh(Data(), TRUE);
    }
};

struct AnswerCase {
    const char* name;
    bool sport;  // the week with Sport (Ben and Cy) on Monday 08:30
    std::function<void()> prepare;
    std::function<void()> act;
    UINT told;  // the refusal shown; 0 when nothing is said
};

TEST_F(TimeTableAnswersTest, RefusalsAndCancelledDialogsLeaveTheDocumentAsItWas) {
    bool opened = false;
    const AnswerCase cases[] = {
        {"absence wizard in a week template", false, {},
         [&] { Command(ID_ABSENCE_WIZARD); }, IDS_TT_ABSENCE_UNDATED},
        {"absence wizard for equipment", false,
         [&] {
             AddTestEntity(Data(), 8, 5, L"Minibus");
             RecheckAndRefresh(Data(), TRUE);
             ASSERT_TRUE(Data().SetCurrentEntity(8));
             vorn_test::ProcessEvents();
         },
         [&] { Command(ID_ABSENCE_WIZARD); }, IDS_TT_ABSENCE_WRONG_TYPE},
        {"absences removed in a week template", false,
         [&] {
             CAbsence absence;
             absence.m_dtStart = COleDateTime(2000, 1, 3, 0, 0, 0);
             absence.m_tsLength = COleDateTimeSpan(1, 0, 0, 0);
             absence.m_bWholeDay = 1;
             Data().FindEntity(1)->m_arrAbsences.push_back(absence);
             answers.script = {MessageAnswer::Yes};  // what a question about removing them would get
         },
         [&] { Command(ID_REMOVE_ABSENCES); }, IDS_TT_ABSENCE_REMOVE_UNDATED},
        {"a room dropped on a lesson held elsewhere", false,
         [&] {
             Data().FindActivity(10)->m_strLocation = L"Museum";
             AddRoom();
         },
         [&] { DropOnLesson(ID_SHOW_PANEL_ROOMS, 7, maths); }, IDS_TT_ROOM_HAS_LOCATION},
        {"a room dropped on a lesson while another lesson has it", true,
         [&] {
             AddRoom();
             for (CTimetableEntry& entry : Data().m_arrEntries)
                 if (entry.m_nActivity == 13) entry.m_arrRooms.push_back(7);
             RecheckAndRefresh(Data(), TRUE);
         },
         [&] { DropOnLesson(ID_SHOW_PANEL_ROOMS, 7, maths); }, IDS_TT_ROOM_NOT_FREE},
        {"a person dropped on a lesson of an activity with a lesson at a time they teach", false,
         [&] {
             AddTestEntry(Data(), 10, At(2000, 1, 5, 9, 0), 60);
             AddTestEntry(Data(), 13, At(2000, 1, 5, 9, 0), 60);
             RecheckAndRefresh(Data(), TRUE);
         },
         [&] { DropOnLesson(ID_SHOW_PANEL_ENTITIES, 5, maths); }, IDS_TT_CANNOT_JOIN},
        {"a group dropped where the activity without all its time cannot go", false,
         [&] { AddLanguages(true); },
         [&] {
             Command(ID_SHOW_PANEL_EXTRA_LIST);
             DropFromPanel(20, PointAt(7, 11, 20));
         },
         IDS_TT_GROUP_ALREADY_COMPLETE},
        {"a group dropped and its chooser cancelled", false,
         [&] {
             AddLanguages(false);
             CWndTimeTable::s_dialogs.chooseActivities = [&](std::vector<int>&, std::vector<int>&, std::vector<int>&,
                                                            std::vector<int>&) {
                 opened = true;
                 return FALSE;
             };
         },
         [&] {
             Command(ID_SHOW_PANEL_EXTRA_LIST);
             DropFromPanel(20, PointAt(7, 9, 20));
         },
         0},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWeek(c.sport);
        opened = false;
        CWndTimeTable::s_dialogs = CTimeTableDialogs();
        // The absence wizard would enter a whole-day absence on Monday.
        CWndTimeTable::s_dialogs.absenceWizard = [&](BOOL, CAbsenceWizardAnswers& wizard) {
            opened = true;
            wizard.days.assign(5, 1);
            return TRUE;
        };
        if (c.prepare) c.prepare();
        Data().DiscardUndo();
        const std::wstring before = DocumentText(Data());
        answers.asked.clear();
        c.act();
        answers.script.clear();
        EXPECT_EQ(Texts(answers.asked), c.told ? LoadResString(c.told).ToUtf8() + "\n" : "");
        EXPECT_EQ(opened, c.told == 0) << "the dialog opens only when nothing was refused";
        EXPECT_FALSE(Data().HasUndoSnapshot());
        EXPECT_TRUE(DocumentText(Data()) == before) << "the document changed";
    }
}

}  // namespace
