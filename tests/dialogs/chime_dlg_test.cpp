// The chime dialogs: the check of a set's lessons against the other sets, OK with its refusals,
// the default row, the reload from the plan's default set, and a picture of a school day.
#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <memory>
#include <initializer_list>
#include <utility>

#include "plan_times.h"
#include "../controls/language_pack_fixture.h"
#include "../platform/core/pinned_time_zone.h"
#include "controls/app_document.h"
#include "dialog_picture.h"
#include "controls/option_tree_item_check_box.h"
#include "controls/option_tree_item_edit.h"
#include "dialogs/chime_dlg.h"
#include "dialogs/day_schedule_dlg.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/scripted_answerer.h"
#include "platform/ui/test_support.h"
#include "resource_ids.h"

namespace {

// The tests build chime sets from lists of start times, then either call the dialog's check
// directly or run the dialog while a lambda edits its schedule and sends commands. The dialog
// works on the CChimeSet passed by pointer, so the outcome is read from that record after OK. An
// entry with an empty label is a lesson and a labelled one a break; each lasts until the next
// start, and the last entry only marks the end of the day.
struct Pair {
    int hour, minute;
    const wchar_t* label;
};

// The starts are taken as given, neither sorted nor checked, so they must be listed in ascending
// order.
CChimeSet MakeSet(const wchar_t* name, int id, std::initializer_list<Pair> pairs) {
    CChimeSet set;
    set.m_strName = name;
    set.m_nId = id;
    for (const Pair& p : pairs) set.m_arrIntervals.push_back({At(p.hour, p.minute), p.label});
    return set;
}

// Runs a dialog modally while the action drives it; the action ends it (OK or Cancel), and a
// dialog still open a few seconds later is cancelled so that a failing test does not hang.
template <class Dialog>
INT_PTR RunModal(Dialog& dlg, std::function<void(Dialog&)> action) {
    // The five-second timer can fire after RunModal has returned and the dialog is gone. The
    // shared flag outlives this call and tells the timer not to touch the dialog then.
    auto open = std::make_shared<bool>(true);
    // Queued now but run only once DoModal processes events, so the action finds the dialog open.
    QTimer::singleShot(0, [&dlg, action] { action(dlg); });
    QTimer::singleShot(5000, [&dlg, open] {
        if (*open) dlg.EndDialog(IDCANCEL);
    });
    const INT_PTR result = dlg.DoModal();
    *open = false;
    return result;
}

class ChimeDlgTest : public EnglishPackTest {
protected:
    void SetUp() override {
        EnglishPackTest::SetUp();
        data.m_tDayStart = At(8, 0);
        // Lesson 1 runs from 08:00 to 08:45 and lesson 2 from 09:00 to 09:45, with a break
        // between; the cases below are measured against these times.
        data.m_arrChimeSets.push_back(MakeSet(L"Main", 1, {{8, 0, L""}, {8, 45, L"Break"}, {9, 0, L""}, {9, 45, L""}}));
        data.m_arrChimeSets.InvalidateIndex();
        SetAppDocument(&data);
    }
    void TearDown() override {
        SetAppDocument(nullptr);
        EnglishPackTest::TearDown();
    }
    static void SetName(CChimeDlg& dlg, const wchar_t* name) { dlg.m_pNameItem->SetWindowText(name); }
    // The dialog is kept in the fixture so that m_bMakeDefault can be read after it has closed;
    // another call replaces it.
    CChimeDlg& dlg_for(CChimeSet& record) {
        m_dlg = std::make_unique<CChimeDlg>(&record);
        return *m_dlg;
    }
    std::unique_ptr<CChimeDlg> m_dlg;

    CPinnedTimeZone zone{"Europe/Berlin"};
    CScheduleData data;
    CScriptedAnswerer answerer;
};

TEST_F(ChimeDlgTest, LessonsMustMeetTheSameLessonOfEveryOtherSet) {
    struct Case {
        const char* what;
        std::initializer_list<Pair> pairs;
        UINT text;  // 0: accepted
        int lesson;
    };
    // Lessons are compared by number, with breaks left out of the count. Main's lesson 1 ends at
    // 08:45: a start at 08:50 is five minutes late and refused, one at 08:47 only two and
    // accepted. In the fourth case lesson 2 runs from 08:20 to 08:50 and is over ten minutes
    // before Main's begins at 09:00.
    const Case cases[] = {
        {"lesson 1 from 08:50 begins after Main's first lesson ended", {{8, 50, L""}, {9, 35, L""}}, IDS_CHIME_LESSON_AFTER, 1},
        {"08:47 is within 3 minutes of Main's 08:45", {{8, 47, L""}, {9, 30, L""}}, 0, 0},
        {"the same times", {{8, 0, L""}, {8, 45, L"Break"}, {9, 0, L""}, {9, 45, L""}}, 0, 0},
        {"lesson 2 ends before Main's lesson 2 starts", {{8, 0, L""}, {8, 20, L""}, {8, 50, L""}}, IDS_CHIME_LESSON_BEFORE, 2},
        {"no lesson at all", {{8, 0, L"Break"}, {8, 30, L""}}, IDS_CHIME_NO_LESSON, 0},
    };
    for (const auto& c : cases) {
        CChimeSet record = MakeSet(L"New", 2, c.pairs);
        CChimeDlg dlg(&record);
        CString expected;
        // The text for a set without lessons has nothing to fill in; the other two name the lesson
        // and the other set. An empty result means the set is accepted.
        if (c.text == IDS_CHIME_NO_LESSON) expected = LoadResString(c.text);
        else if (c.text) expected.Format(c.text, c.lesson, L"Main");
        EXPECT_EQ(dlg.CheckAgainstOtherSets(), expected) << c.what;
    }
    // The set itself is never compared with its stored copy.
    CChimeSet self = MakeSet(L"Main", 1, {{10, 0, L""}, {11, 0, L""}});
    // Lesson 1 at 10:00 starts long after the stored copy's ended at 08:45, so a comparison with
    // that copy would have given a message.
    EXPECT_EQ(CChimeDlg(&self).CheckAgainstOtherSets(), L"");
}

TEST_F(ChimeDlgTest, OkWritesTheSetAndStaysOpenWhileAChecksFails) {
    CChimeSet record = MakeSet(L"", 2, {});
    std::vector<int> stepsOpen;
    const INT_PTR result = RunModal<CChimeDlg>(dlg_for(record), [&](CChimeDlg& dlg) {
        EXPECT_EQ(dlg.m_schedule.m_model.m_tDayStart, At(8, 0)) << "a new set starts at the plan's day start";
        EXPECT_EQ(dlg.m_schedule.m_model.GetCount(), 1u);
        // Lengths are in seconds: a new set opens with one interval of 480 minutes, from 08:00 to
        // 16:00.
        EXPECT_EQ(dlg.m_schedule.m_model.m_arrIntervals[0].m_tLength, 480 * 60);
        ASSERT_TRUE(dlg.m_pDefaultItem) << "the set is not the default: the row is there";
        // The name is still empty, so this OK is refused. SendMessage returns after the command
        // has been handled, and the window handle then tells whether the dialog stayed.
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        stepsOpen.push_back(dlg.GetSafeHwnd() != nullptr);
        SetName(dlg, L"Short day");
        dlg.m_schedule.m_model.Clear();
        dlg.m_schedule.m_model.m_tDayStart = At(8, 0);
        // The lengths add up from the day start: 45, 15 and 45 minutes from 08:00 give starts at
        // 08:00, 08:45 and 09:00 and an end at 09:45. These are Main's times, so the check passes.
        dlg.m_schedule.AddInterval(45, L"");
        dlg.m_schedule.AddInterval(15, L"Break");
        dlg.m_schedule.AddInterval(45, L"");
        dlg.m_pDefaultItem->SetCheck(TRUE);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK) << record.m_strName.ToUtf8() << " boxes " << answerer.m_messageBoxes.size() << " unanswered " << answerer.m_unanswered;
    EXPECT_EQ(stepsOpen, std::vector<int>{1});
    ASSERT_EQ(answerer.m_messageBoxes.size(), 1u);
    EXPECT_EQ(answerer.m_messageBoxes[0].text, LoadResString(IDS_CHIME_NO_NAME));
    EXPECT_EQ(record.m_strName, L"Short day");
    // Three intervals were added but four entries are stored, the last one holding the end.
    ASSERT_EQ(record.m_arrIntervals.size(), 4u);
    EXPECT_EQ(record.m_arrIntervals[1].m_strBreak, L"Break");
    EXPECT_EQ(record.m_arrIntervals[3].m_tStart, At(9, 45));
    EXPECT_EQ(m_dlg->m_bMakeDefault, 1);
    EXPECT_EQ(record.m_nId, 2);
}

TEST_F(ChimeDlgTest, TheDefaultSetHasNoDefaultRowAndStaysDefault) {
    // A copy of the plan's only set under the same id, which the dialog recognises as the default.
    CChimeSet record = data.m_arrChimeSets.front();
    RunModal<CChimeDlg>(dlg_for(record), [&](CChimeDlg& dlg) {
        EXPECT_EQ(dlg.m_pDefaultItem, nullptr);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    // There is no row to tick, so the 1 comes from the set being the default already.
    EXPECT_EQ(m_dlg->m_bMakeDefault, 1);
    EXPECT_TRUE(answerer.m_messageBoxes.empty());
}

TEST_F(ChimeDlgTest, ReloadLoadsTheDefaultSetWithoutRenumberingIt) {
    data.m_arrChimeSets.front().m_nId = 7;
    data.m_arrChimeSets.InvalidateIndex();
    // A new set numbered as the caller numbers it: one past the largest id.
    CChimeSet record = MakeSet(L"", data.GetNextChimeSetId(), {});
    RunModal<CChimeDlg>(dlg_for(record), [&](CChimeDlg& dlg) {
        dlg.SendMessage(WM_COMMAND, ID_SCHEDULE_RELOAD, 0);
        std::vector<CString> lines;
        dlg.m_schedule.GetLessonList(lines);
        // A break's line begins with "!" and ends with its label; the last line is the end of the
        // day, not a lesson.
        EXPECT_EQ(lines, (std::vector<CString>{L"08:00", L"!08:45 Break", L"09:00", L"09:45"}));
        EXPECT_EQ(data.m_arrChimeSets.front().m_nId, 7) << "the open dialog leaves the ids alone";
        SetName(dlg, L"Copy");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(answerer.m_messageBoxes.empty()) << "the stored set is still another set, and the copy meets it";
    // One past the 7 given above: reloading takes over Main's times but not its id.
    EXPECT_EQ(record.m_nId, 8);
    EXPECT_EQ(record.m_arrIntervals.size(), 4u);
}

TEST_F(ChimeDlgTest, DayScheduleDialogForwardsTheToolbarCommands) {
    CDayScheduleDlg dlg;
    dlg.m_schedule.m_model.m_tDayStart = At(8, 0);
    dlg.m_schedule.AddInterval(60, L"");
    RunModal<CDayScheduleDlg>(dlg, [](CDayScheduleDlg& d) {
        d.m_schedule.m_model.SelectOnly(0);
        // The commands go to the dialog, while the checks look at the schedule inside it, so they
        // hold only if the dialog passes them on.
        d.SendMessage(WM_COMMAND, ID_SCHEDULE_SPLIT, 0);
        d.SendMessage(WM_COMMAND, ID_SCHEDULE_ZOOM_IN, 0);
        EXPECT_EQ(d.m_schedule.m_model.GetCount(), 2u);
        EXPECT_EQ(d.m_schedule.m_model.m_nMinutesPerRow, 15);
        d.SendMessage(WM_COMMAND, ID_SCHEDULE_RELOAD, 0);
        // GetCount leaves out the closing entry: Main's four entries count as three intervals,
        // which replace the two left by the split.
        EXPECT_EQ(d.m_schedule.m_model.GetCount(), 3u) << "the plan's default set";
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(ChimeDlgTest, PictureOfASchoolDay) {
    CChimeSet record = MakeSet(L"Weekdays", 2,
                               {{8, 0, L""}, {8, 45, L""}, {9, 30, L"Break"}, {9, 50, L""}, {10, 35, L""}, {11, 20, L"Lunch"},
                                {12, 0, L""}, {12, 45, L""}, {13, 30, L""}});
    RunModal<CChimeDlg>(dlg_for(record), [&](CChimeDlg& dlg) {
        dlg.SetWindowPos(nullptr, 0, 0, 420, 640, SWP_NOMOVE | SWP_NOZORDER);
        dlg.m_schedule.m_model.SelectOnly(2);
        // The selection was changed in the model directly, so the schedule is told to repaint, and
        // the events are run before the picture is taken.
        dlg.m_schedule.Invalidate(FALSE);
        vorn_test::ProcessEvents();
        SavePng(GrabWindow(&dlg), "chime_dialog.png");
        dlg.EndDialog(IDCANCEL);
    });
}

}  // namespace
