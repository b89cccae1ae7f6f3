// The task dialog driven as a user drives it.
#include <gtest/gtest.h>

#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_radio.h"
#include "controls/option_tree_item_spinner.h"
#include "dialog_fixture.h"
#include "dialogs/task_dlg.h"
#include "model/activity.h"
#include "../platform/ui/frame_picture.h"

// Edits a copy of a sample task through the task dialog and checks which fields OK rewrites and
// which keep their old value. Physics() supplies that task with durations that are not whole
// hours, because the spinners show hours while the record holds finer spans. SetUp provides the
// names offered by the drop-down and the chime set the task refers to by id. The tests also cover
// a position outside the options, a blank name, and a name that has to survive clicks on the rows.
class TaskDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        settings.GetWordList(WordList::Activities) = {L"Physics 2", L"Art-1", L"123", L"Physics 3"};
        plan.AddChimeSet(7, L"Short day");
    }
    static CActivity Physics() {
        CActivity a;
        a.m_nId = 5;
        a.m_strName = L"Physics";
        a.m_strLevel = L"2";
        // A span counts in days, and a day has 1440 minutes: 90 minutes are 90 / 1440 = 0.0625.
        // MinutesOf goes the other way.
        a.m_tsMeeting = COleDateTimeSpan(90 / 1440.0);
        a.m_tsDuration = COleDateTimeSpan(150 / 1440.0);
        a.m_nPosition = 3;
        a.m_nDispersion = 4;
        a.m_strSupervisor = L"Ada Byron";
        a.m_nChimeSet = 7;
        return a;
    }
    static double MinutesOf(const COleDateTimeSpan& span) { return span.m_span * 1440; }
};

TEST_F(TaskDlgTest, PictureAndTheNameList) {
    CActivity task = Physics();
    CTaskDlg dlg(&task, nullptr);
    RunModal(dlg, [&] {
        ClickValue(dlg, dlg.m_pName);
        SaveWindowPicture(&dlg, "task.png");
        // The Activities list without its trailing numbers, duplicates kept.
        std::vector<CString> offered;
        for (int i = 0; i < dlg.m_pName->GetCount(); ++i) {
            CString text;
            dlg.m_pName->GetLBText(i, text);
            offered.push_back(text);
        }
        // Physics 2 and Physics 3 both become Physics, Art-1 loses its dash too, and 123 is
        // nothing but a number, so an empty entry remains.
        EXPECT_EQ(offered, (std::vector<CString>{L"Physics", L"Art", L"", L"Physics"}));
        EXPECT_EQ(CRecordDialog::TextOf(dlg.m_pName), CString(L"Physics"));
        // The task stores the id 7; the row shows the name belonging to it.
        EXPECT_EQ(CRecordDialog::TextOf(dlg.m_pChimeSet), CString(L"Short day"));
        EXPECT_EQ(CRecordDialog::CheckedIndexOf(dlg.m_pPosition), 3);
        EXPECT_EQ(dlg.m_pMeeting->GetText(), CString(L"1"));  // 90 minutes show as one hour
    });
}

TEST_F(TaskDlgTest, EditedTaskKeepsTheMinutesItWasNotAskedAbout) {
    CActivity task = Physics();
    CTaskDlg dlg(&task, nullptr);
    const INT_PTR result = RunModal(dlg, [&] {
        EnterText(dlg, dlg.m_pName, L"  Chemistry ");
        ClickValue(dlg, dlg.m_pDuration);
        // The 150 minutes show as 2 hours. Two steps up make 4, stored as 240 minutes, so an
        // edited row loses its odd 30 minutes while the untouched meeting row keeps its own.
        Key(Qt::Key_Up);
        Key(Qt::Key_Up);
        ClickOption(dlg, dlg.m_pPosition, 4);
        EnterText(dlg, dlg.m_pChimeSet, L"");
        EnterText(dlg, dlg.m_pRemark, L"Lab coats");
        PressButton(dlg, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(task.m_strName, CString(L"Chemistry"));
    EXPECT_DOUBLE_EQ(MinutesOf(task.m_tsMeeting), 90);    // shown as 1 hour and left: 90 minutes stay
    EXPECT_DOUBLE_EQ(MinutesOf(task.m_tsDuration), 240);  // 2 hours stepped to 4
    EXPECT_EQ(task.m_nPosition, 4);
    // Emptying the row means no chime set, which is stored as id 0.
    EXPECT_EQ(task.m_nChimeSet, 0);
    EXPECT_EQ(task.m_strRemark, CString(L"Lab coats"));
    // Rows that were not touched must write back what they were given, here the supervisor and the
    // dispersion.
    EXPECT_EQ(task.m_strSupervisor, CString(L"Ada Byron"));
    EXPECT_EQ(task.m_nDispersion, 4);
}

TEST_F(TaskDlgTest, PositionBeyondTheOptionsShowsNoneAndStaysUnset) {
    CActivity task = Physics();
    task.m_nPosition = 7;
    CTaskDlg dlg(&task, nullptr);
    ASSERT_EQ(RunModal(dlg, [&] {
        EXPECT_EQ(CRecordDialog::CheckedIndexOf(dlg.m_pPosition), -1);
        PressButton(dlg, IDOK);
    }),
              IDOK);
    // The 7 is not kept: with no option checked, OK writes -1 even though the user changed
    // nothing.
    EXPECT_EQ(task.m_nPosition, -1);
}

TEST_F(TaskDlgTest, BlankNameRefusedThenCancelLeavesTheTask) {
    CActivity task = Physics();
    CTaskDlg dlg(&task, nullptr);
    bool stayed = false;
    const INT_PTR result = RunModal(dlg, [&] {
        EnterText(dlg, dlg.m_pName, L"   ");
        EnterText(dlg, dlg.m_pSupervisor, L"Nobody");
        // Steps the meeting up as well, so a refused OK that stored part of the rows would be
        // noticed in the span compared below.
        ClickValue(dlg, dlg.m_pMeeting);
        Key(Qt::Key_Up);
        PressButton(dlg, IDOK);
        stayed = IsOpen(dlg);
        PressButton(dlg, IDCANCEL);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Refusals(), std::vector<CString>{Text(IDS_DLG_TASK_NO_NAME)});
    // A fresh sample serves as the reference, since the task was built from the same function and
    // has not been changed outside the dialog.
    const CActivity before = Physics();
    EXPECT_EQ(task.m_strName, before.m_strName);
    EXPECT_EQ(task.m_strSupervisor, before.m_strSupervisor);
    EXPECT_EQ(task.m_tsMeeting, before.m_tsMeeting);
}

// An existing task keeps its name through clicks on its rows, whether the Activities list is
// empty, lacks the name or offers it: OK takes it as it was, without asking for a name.
TEST_F(TaskDlgTest, TheNameStaysWhenRowsAreClickedAndIsTakenByOk) {
    const struct {
        const char* what;
        std::vector<CString> activities;
    } cases[] = {
        {"no Activities list", {}},
        {"a list without the name", {L"Art-1"}},
        {"a list with the name", {L"Physics 2", L"Art-1"}},
    };
    for (const auto& c : cases) {
        // Replaced before the dialog is constructed, so it works with this case's list.
        settings.GetWordList(WordList::Activities) = c.activities;
        CActivity task = Physics();
        // The remark goes from old to new, which shows that OK really stored the rows and that the
        // name was not kept merely because nothing was written.
        task.m_strRemark = L"old";
        CTaskDlg dlg(&task, nullptr);
        CString shown, afterClicks;
        const INT_PTR result = RunModal(dlg, [&] {
            shown = CRecordDialog::TextOf(dlg.m_pName);
            ClickValue(dlg, dlg.m_pName);
            // Moving to another row closes the name's editor without a choice. This is where a
            // name missing from the list could be replaced or emptied.
            ClickValue(dlg, dlg.m_pLevel);
            EnterText(dlg, dlg.m_pRemark, L"new");
            afterClicks = CRecordDialog::TextOf(dlg.m_pName);
            PressButton(dlg, IDOK);
        });
        EXPECT_EQ(shown, CString(L"Physics")) << c.what;
        EXPECT_EQ(afterClicks, CString(L"Physics")) << c.what;
        EXPECT_EQ(result, IDOK) << c.what;
        // The refusals are not cleared between the cases, so this covers the earlier rounds as
        // well.
        EXPECT_TRUE(Refusals().empty()) << c.what;
        EXPECT_EQ(task.m_strName, CString(L"Physics")) << c.what;
        EXPECT_EQ(task.m_strRemark, CString(L"new")) << c.what;
    }
}
