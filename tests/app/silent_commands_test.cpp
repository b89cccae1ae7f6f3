// Every command of each page's explorer bar and of the main menu, on a new empty plan, a week
// template and a dated plan with nothing selected, and on the reports page before its first page
// has loaded: a command the program
// draws enabled does something the user sees or says why it does not. What it did is read from what the user
// meets: a question or a file, print or colour dialog, a dialog of the program, the status
// text, the page on show, the window's picture, the document, the clipboard and the command's check mark.
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <sstream>

#include "../dialogs/option_tree_input.h"
#include "../frame/explorer_commands.h"
#include "program_pages_fixture.h"
#include "every_dialog_closer.h"
#include "controls/new_project_wzd.h"
#include "controls/option_tree_item_check_box.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_radio.h"
#include "dialogs/install_record_dialogs.h"
#include "dialogs/pallete_dlg.h"
#include "dialogs/select_by_dlg.h"
#include "controls/vertical_tab_ctrl.h"
#include "frame/frame_page.h"
#include "frame/wnd_contacts.h"
#include "frame/wnd_panel.h"
#include "model/clipboard_fragments.h"
#include "planner/magnet_ctrl.h"
#include "planner/wnd_magnet.h"
#include "planner/wnd_tasks.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/cmd_ui_state.h"
#include "platform/ui/dialog.h"
#include "program_pages.h"
#include "reports/wnd_html.h"
#include "resource_ids.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/wnd_time_table.h"

namespace {

namespace input = option_tree_input;

// What the user can see of the program's answer to a command.
struct Seen {
    std::size_t questions = 0;
    int dialogs = 0;
    CString status;
    int tab = -1;
    QImage picture;
    bool undo = false;
    bool modified = false;
    std::uint64_t document = 0;
    std::size_t problems = 0;
    int check = 0;
    CString report;  // the reports page's report, zoom and colours, which the browser draws
    CString clipboard;
};

// The commands of the main menu and its toolbar that a page may handle; the file commands
// always open their dialog or question and end the program's run, so they are left to their own tests.
const UINT kMainMenuCommands[] = {ID_EDIT_UNDO,          ID_EDIT_COPY,           ID_EDIT_PASTE,
                                  ID_FILE_PRINT,         ID_SHOW_PANEL_LIST,     ID_SHOW_PANEL_ENTITIES,
                                  ID_SHOW_PANEL_ROOMS,   ID_SHOW_PANEL_EXTRA_LIST, ID_APPLY_PANEL_SELECTION,
                                  ID_SHOW_PROBLEMS};

struct PlanCase {
    const char* name;
    const char* fixture;  // nullptr: the new-plan wizard's empty plan
};
const PlanCase kPlans[] = {
    {"new empty plan", nullptr},
    {"week template", "small-template.xml"},
    {"dated plan", "small-dated.xml"},
};

class SilentCommandsTest : public ProgramPagesTest {
protected:
    void StartOn(const PlanCase& plan) { StartOnPlan(plan.fixture); }
    Seen Look(UINT id, const EveryDialogCloser& closer) {
        vorn_test::ProcessEvents();
        auto* reports = dynamic_cast<CWndHTML*>(Frame().FindPage(kPageReports));
        if (reports) {
            // The report is built on a timer after the command, a print is laid out in the
            // background before its preview shows, and the page the browser loads (its first,
            // blank one while it starts) changes the picture by itself.
            vorn_test::ProcessEventsUntil([reports] { return reports->m_timerId == 0; });
            if (reports->IsWindowVisible()) {
                reports->GetBrowser().GetBrowser();
                reports->GetBrowser().WaitForDocument(vorn_test::kPatienceMs);
                reports->GetBrowser().WaitForPrint(vorn_test::kPatienceMs);
                // A command that only moves the focus into the browser has not answered.
                Frame().SetFocus();
                vorn_test::ProcessEvents();
            }
        }
        Seen seen;
        seen.questions = answerer.m_messageBoxes.size() + answerer.m_fileDialogs.size() +
                         answerer.m_folderDialogs.size() + answerer.m_colorDialogs.size() +
                         answerer.m_printDialogs.size() + answerer.m_previews.size();
        seen.dialogs = closer.closed;
        seen.status = Frame().GetStatusText();
        seen.tab = Frame().GetCurrentTabIndex();
        seen.picture = Frame().GetWidget()->grab().toImage();
        seen.undo = Data().HasUndoSnapshot();
        seen.modified = Data().IsModified();
        seen.document = Data().RecordsDigest();
        seen.problems = Data().m_arrProblems.size();
        CCmdUIState state;
        state.m_nID = id;
        state.DoUpdate(&Frame(), TRUE);
        seen.check = state.m_nCheck;
        GetClipboardText(Data().Clipboard(), seen.clipboard);
        // Zoom and colours are drawn only on a report.
        if (reports && !reports->m_html.IsEmpty())
            seen.report.Format(L"%s|%g|%d", reports->m_html.GetString(), reports->m_zoom, reports->m_useColours);
        return seen;
    }
    static bool Differs(const Seen& a, const Seen& b) {
        return a.questions != b.questions || a.dialogs != b.dialogs || a.status != b.status || a.tab != b.tab ||
               a.picture != b.picture || a.undo != b.undo || a.modified != b.modified ||
               a.document != b.document || a.problems != b.problems ||
               a.check != b.check || a.report != b.report || a.clipboard != b.clipboard;
    }
    // The user gives a command in the program's active window (a dialog closed before may
    // have left none active); the browser copies only with the focus in an active window.
    void ShowTab(TabCtrlItem* item) {
        Frame().GetWidget()->activateWindow();
        Frame().GetTabCtrl().SelectTab(item);
        vorn_test::ProcessEvents();
    }
    TabCtrlItem* TabOf(int page) {
        for (TabCtrlItem* item : Frame().GetTabCtrl().GetItems())
            if (item->pageWnd == Frame().FindPage(page)->GetSafeHwnd()) return item;
        return nullptr;
    }
    // The page's commands: its explorer bar's, then the main menu's.
    std::vector<UINT> CommandsOf(TabCtrlItem* tab) {
        ShowTab(tab);
        std::vector<UINT> commands = ExplorerCommands(Frame());
        commands.insert(commands.end(), std::begin(kMainMenuCommands), std::end(kMainMenuCommands));
        std::vector<UINT> once;
        for (const UINT id : commands)
            if (std::find(once.begin(), once.end(), id) == once.end()) once.push_back(id);
        return once;
    }
    // An enabled command changes something the user sees.
    void ExpectSeen(const char* state, TabCtrlItem* tab, UINT id, EveryDialogCloser& closer) {
        const CString where = CString(std::string(state)) + L", " + tab->caption + L": " + LoadCommandName(id) +
                              L" (" + CString(std::to_string(id)) + L")";
        if (!CCmdUIState::IsEnabled(&Frame(), id)) return;
        const Seen before = Look(id, closer);
        closer.Forget();
        Frame().SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        const Seen after = Look(id, closer);
        EXPECT_TRUE(Differs(before, after)) << where.ToUtf8() << " is enabled and does nothing";
    }

};

// The pages whose commands the user gives on a plan, each in a run of its own so
// that what one command leaves behind (an undo step, a list) does not stand for another's answer.
const int kPages[] = {kPageTimeTable, kPageTasks, kPageContacts, kPageMagnet, kPageOptions, kPageReports};

TEST_F(SilentCommandsTest, EveryEnabledCommandDoesOrSaysSomething) {
    for (const PlanCase& plan : kPlans) {
        for (const int page : kPages) {
            ASSERT_NO_FATAL_FAILURE(StartOn(plan));
            EXPECT_FALSE(Data().HasUndoSnapshot()) << plan.name;
            EveryDialogCloser closer;
            TabCtrlItem* tab = TabOf(page);
            ASSERT_NE(tab, nullptr);
            for (const UINT id : CommandsOf(tab)) {
                // Each command starts from its page, as the user gives it there.
                ShowTab(tab);
                ExpectSeen(plan.name, tab, id, closer);
            }
            Stop();
        }
    }
}

// The reports page shows no report until one is asked for, and its browser starts on the first
// visit: each command is given at once after that visit, in a run of its own, as the first
// thing the user does there.
TEST_F(SilentCommandsTest, ReportsPageCommandsBeforeItsFirstPage) {
    ASSERT_NO_FATAL_FAILURE(StartOn(kPlans[2]));
    const std::vector<UINT> commands = CommandsOf(TabOf(kPageReports));
    Stop();
    for (const UINT id : commands) {
        ASSERT_NO_FATAL_FAILURE(StartOn(kPlans[2]));
        EveryDialogCloser closer;
        TabCtrlItem* tab = TabOf(kPageReports);
        ShowTab(tab);
        ExpectSeen("reports page before its first page", tab, id, closer);
        Stop();
    }
}

// The dialogs that apply a text or criteria to the records that match them refuse OK while
// nothing matches, saying so, and stay open for the criteria to be put right; nothing changes.
// Beside each, a filter that matches closes the dialog and acts.
TEST_F(SilentCommandsTest, FiltersThatMatchNothingAreRefused) {
    struct FilterCase {
        const char* name;
        int page;
        int contactsTab;      // the contacts page's tab, or -1
        int timetableMode;    // the timetable's selection, or -1
        UINT command;
        std::function<void(CDialog&)> fill;
        UINT refusal;         // 0: OK is taken
        bool saysWhatItDid = false;  // a box afterwards says what the command did
    };
    const auto palette = [](const wchar_t* text) {
        return [text](CDialog& d) {
            auto& dlg = dynamic_cast<CPalleteDlg&>(d);
            input::EnterText(dlg.Tree(), dlg.m_pText, text);
        };
    };
    const auto selectBy = [](std::function<void(CSelectByDlg&)> fill) {
        return [fill](CDialog& d) { fill(dynamic_cast<CSelectByDlg&>(d)); };
    };
    const UINT paletteRefusal = IDS_PALETTE_NO_MATCH, selectRefusal = IDS_SELECT_BY_NO_MATCH;
    const FilterCase kCases[] = {
        {"activity colours, no name holds the text", kPageOptions, -1, -1, ID_ACTIVITY_PALETTE,
         palette(L"Nothing is called this"), paletteRefusal},
        {"activity colours, a name holds it", kPageOptions, -1, -1, ID_ACTIVITY_PALETTE, palette(L"Art"), 0, true},
        {"classes, no class teacher so named", kPageContacts, 0, -1, ID_SELECT_BY,
         selectBy([](CSelectByDlg& dlg) { input::EnterText(dlg.Tree(), dlg.m_pName, L"Nobody"); }), selectRefusal},
        {"classes, a class teacher so named", kPageContacts, 0, -1, ID_SELECT_BY,
         selectBy([](CSelectByDlg& dlg) { input::EnterText(dlg.Tree(), dlg.m_pName, L"Roth"); }), 0},
        {"staff, nothing filled in", kPageContacts, 1, -1, ID_SELECT_BY, selectBy([](CSelectByDlg&) {}), selectRefusal},
        {"staff, teaching staff", kPageContacts, 1, -1, ID_SELECT_BY,
         selectBy([](CSelectByDlg& dlg) { input::ClickOption(dlg.Tree(), dlg.m_pStaffType, 1); }), 0},
        {"lessons, nobody so named takes part", kPageTimeTable, -1, CTimeTableCtrlView::kSelectItems, ID_SELECT_BY,
         selectBy([](CSelectByDlg& dlg) { input::EnterText(dlg.Tree(), dlg.m_pName, L"Nobody"); }), selectRefusal},
        {"lessons, the class takes part", kPageTimeTable, -1, CTimeTableCtrlView::kSelectItems, ID_SELECT_BY,
         selectBy([](CSelectByDlg& dlg) { input::EnterText(dlg.Tree(), dlg.m_pName, L"5a"); }), 0},
        {"time, no day ticked", kPageTimeTable, -1, CTimeTableCtrlView::kSelectRanges, ID_SELECT_BY,
         selectBy([](CSelectByDlg& dlg) { input::ToggleTick(dlg.Tree(), dlg.m_hourRows.at(0)); }), selectRefusal},
        {"time, a day and an hour ticked", kPageTimeTable, -1, CTimeTableCtrlView::kSelectRanges, ID_SELECT_BY,
         selectBy([](CSelectByDlg& dlg) {
             input::ToggleTick(dlg.Tree(), dlg.m_dayRows.at(0));
             input::ToggleTick(dlg.Tree(), dlg.m_hourRows.at(0));
         }),
         0},
    };
    for (const FilterCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartOn(kPlans[1]));
        ShowTab(TabOf(c.page));
        if (c.contactsTab >= 0)
            Frame().FindPage(kPageContacts)->SendMessage(CMyVerticalTabCtrl::kSelected, c.contactsTab, 0);
        CTimeTableCtrlView* pane = nullptr;
        if (c.timetableMode >= 0) {
            pane = dynamic_cast<CWndTimeTable*>(Frame().FindPage(kPageTimeTable))->GetControl().GetActivePane();
            ASSERT_NE(pane, nullptr);
            pane->m_nSelectionMode = c.timetableMode;
        }
        vorn_test::ProcessEvents();
        ASSERT_TRUE(CCmdUIState::IsEnabled(&Frame(), c.command));
        const std::uint64_t document = Data().RecordsDigest();
        const std::size_t boxes = answerer.m_messageBoxes.size();
        bool stayed = false;
        const auto run = [&](auto& dlg) {
            c.fill(dlg);
            CWnd* ok = dlg.GetDlgItem(IDOK);
            CRect r;
            ok->GetClientRect(&r);
            vorn_test::Click(ok, r.CenterPoint());
            vorn_test::ProcessEvents();
            stayed = dlg.IsWindowVisible() && !dlg.IsEnding();
            if (stayed) dlg.EndDialog(IDCANCEL);
        };
        if (c.command == ID_ACTIVITY_PALETTE)
            WhenModal<CPalleteDlg>(run);
        else
            WhenModal<CSelectByDlg>(run);
        Frame().SendMessage(WM_COMMAND, c.command, 0);
        vorn_test::ProcessEvents();
        if (c.refusal == 0) {
            EXPECT_FALSE(stayed);
            EXPECT_EQ(answerer.m_messageBoxes.size(), boxes + (c.saysWhatItDid ? 1 : 0));
        } else {
            EXPECT_TRUE(stayed);
            CString refusal = LoadResString(c.refusal);
            if (c.refusal == IDS_PALETTE_NO_MATCH) refusal.Format(LoadResString(c.refusal), L"Nothing is called this");
            EXPECT_EQ(answerer.m_messageBoxes.size(), boxes + 1);
            if (answerer.m_messageBoxes.size() > boxes) EXPECT_EQ(answerer.m_messageBoxes.back().text, refusal);
            EXPECT_EQ(Data().RecordsDigest(), document);
        }
        Stop();
    }
}

}  // namespace
