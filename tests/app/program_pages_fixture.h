#pragma once
// The program started with its own pages and the dialogs they open, as the program has them;
// the tests after one of these get back the page makers and dialog hooks they had.
#include <functional>

#include "app_fixture.h"
#include "dialogs/install_record_dialogs.h"
#include "frame/frame_page.h"
#include "frame/wnd_contacts.h"
#include "frame/wnd_panel.h"
#include "planner/magnet_ctrl.h"
#include "planner/wnd_magnet.h"
#include "planner/wnd_tasks.h"
#include "program_pages.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/wnd_time_table.h"

class ProgramPagesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterProgramPages();
        InstallRecordDialogs();
    }
    void TearDown() override {
        AppTest::TearDown();
        for (int page : {kPageContacts, kPageTimeTable, kPageTasks, kPageReports, kPageOptions, kPageMagnet})
            RegisterFramePage(page, {});
        CWndContacts::s_dialogs = m_contacts;
        CWndPanel::s_editRecord = m_editRecord;
        CTimeTableCtrlView::s_swapChooser = m_timeTableSwaps;
        CMagnetCtrl::s_swapChooser = m_magnetSwaps;
        CWndTasks::s_dialogs = m_tasks;
        CWndTimeTable::s_dialogs = m_timeTable;
        CWndMagnet::SetDialogs(m_magnet);
    }

private:
    CContactsDialogs m_contacts = CWndContacts::s_dialogs;
    std::function<BOOL(CWndPanel&, int)> m_editRecord = CWndPanel::s_editRecord;
    SwapChooserFn m_timeTableSwaps = CTimeTableCtrlView::s_swapChooser;
    SwapChooserFn m_magnetSwaps = CMagnetCtrl::s_swapChooser;
    CTasksDialogs m_tasks = CWndTasks::s_dialogs;
    CTimeTableDialogs m_timeTable = CWndTimeTable::s_dialogs;
    CMagnetPageDialogs m_magnet = CWndMagnet::GetDialogs();
};
