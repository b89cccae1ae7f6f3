// Every way another plan takes the place of the open one leaves each page, side list and command
// with the plan that is now open: what a frame made afresh on that plan shows, with the same
// side lists open. Nothing of the plan before is shown, listed or acted on; a New whose wizard is
// cancelled leaves the plan that was open, with every page, side list and selection as it was.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "controls/folder_tab_ctrl.h"
#include "controls/main_tab_ctrl.h"
#include "controls/new_project_wzd.h"
#include "frame/frame_page.h"
#include "frame/wnd_contacts.h"
#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "planner/wnd_magnet.h"
#include "planner/wnd_tasks.h"
#include "reports/wnd_html.h"
#include "platform/ui/cmd_ui_state.h"
#include "resource_ids.h"
#include "timetable/time_table_messages.h"
#include "timetable/wnd_time_table.h"

namespace {

std::string Utf8(const CString& text) { return text.ToUtf8(); }

// The side lists of the four pages that have one, as a user left them.
struct OpenLists {
    // The numbers are the panels' own modes. The lists opened in these tests have mode 2 on the
    // timetable and tasks pages and mode 3 on the board, which WhatAFreshFrameShows checks before
    // it opens them again.
    int timetable = 0, tasks = 0, board = 0, reports = 0;  // mode, 0 for closed
};

// Describes the frame as lines of text, so that two states can be compared as plain lists.
// WorkOnThePlan fills the pages with things that could be left over, ListsOpen notes the side
// lists, WhatThePagesShow writes down what is visible, and WhatAFreshFrameShows rebuilds the frame
// and writes the same lines for it. The fresh frame has no past, so a line found in only one of
// the two lists points to something not refreshed.
class ShownAfterReplace : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The pages are registered before a test calls Start, so that the frame made there can
        // build them. TearDown puts an empty function in the place of each one.
        RegisterFramePage(kPageContacts, [] { return std::make_unique<CWndContacts>(); });
        RegisterFramePage(kPageTimeTable, [] { return std::make_unique<CWndTimeTable>(); });
        RegisterFramePage(kPageTasks, [] { return std::make_unique<CWndTasks>(); });
        RegisterFramePage(kPageMagnet, [] { return std::make_unique<CWndMagnet>(); });
        RegisterFramePage(kPageReports, [] { return std::make_unique<CWndHTML>(); });
    }
    void TearDown() override {
        AppTest::TearDown();
        for (int page : {kPageContacts, kPageTimeTable, kPageTasks, kPageMagnet, kPageReports}) RegisterFramePage(page, {});
    }

    template <typename Page>
    Page& PageOf(int id) {
        // The page must already exist and be of the type asked for, because the result of the cast
        // is used without a check.
        return *dynamic_cast<Page*>(Frame().FindPage(id));
    }
    void ShowTab(int pageId) {
        // A tab is found by the window it holds and not by its position, so the order of the tabs
        // does not matter.
        for (TabCtrlItem* item : Frame().GetTabCtrl().GetItems())
            if (item->pageWnd == Frame().FindPage(pageId)->GetSafeHwnd()) Frame().GetTabCtrl().SelectTab(item);
        vorn_test::ProcessEvents();
    }
    void Command(UINT id) {
        // SendMessage returns when the command has been handled. The events are then run as well,
        // so that work the command only posted is done before the caller looks at the result.
        Frame().SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        vorn_test::ProcessEvents();
    }

    // A user's morning on the plan: every page visited, lessons, tasks and cards selected, the
    // side lists open (pinned or not) and a row of the board unticked.
    void WorkOnThePlan(bool pinned) {
        ShowTab(kPageTimeTable);
        PageOf<CWndTimeTable>(kPageTimeTable).SendMessage(WM_TT_SELECT_KEY, 0, 1);
        Command(ID_SHOW_PANEL_ENTITIES);
        PageOf<CWndTimeTable>(kPageTimeTable).GetPanel().m_bPinned = pinned;
        // Without lessons on the grid nothing could be left over from this plan, and the later
        // comparison would pass without testing anything. The checks on the diary and on the two
        // boards serve the same purpose.
        ASSERT_FALSE(PageOf<CWndTimeTable>(kPageTimeTable).GetControl().GetPane(0).m_arrItems.empty());
        ShowTab(kPageTasks);
        Command(ID_SELECT_ALL_CARDS);
        Command(ID_SHOW_PANEL_ENTITIES);
        PageOf<CWndTasks>(kPageTasks).GetPanel().m_bPinned = pinned;
        ASSERT_FALSE(PageOf<CWndTasks>(kPageTasks).GetDiary().IsEmpty());
        ShowTab(kPageMagnet);
        Command(ID_MAGNET_SHOW_SELECTION_BOARD);
        CWndBoard& board = PageOf<CWndMagnet>(kPageMagnet).GetBoard();
        board.m_pinned = pinned;
        // More than one row is required, so that with the first one unticked the list still has
        // others. The missing tick is the trace a replaced plan must not inherit.
        ASSERT_GT(board.m_list.GetItemCount(), 1);
        board.m_list.SetCheck(0, FALSE);
        vorn_test::ProcessEvents();
        ShowTab(kPageReports);
        Command(ID_REPORT_BOARD);
        PageOf<CWndHTML>(kPageReports).GetBoard().m_pinned = pinned;
        ASSERT_GT(PageOf<CWndHTML>(kPageReports).GetBoard().m_list.GetItemCount(), 1);
        // The contacts page comes last here, so the caller has to choose the page on show after
        // this method and not before it.
        ShowTab(kPageContacts);
        Command(ID_SELECT_ALL_CARDS);
    }

    // Only reads the modes and changes no tab, so it can be called straight after a replacement
    // without causing the refresh that showing a page brings.
    OpenLists ListsOpen() {
        OpenLists open;
        open.timetable = PageOf<CWndTimeTable>(kPageTimeTable).GetPanel().m_nMode;
        open.tasks = PageOf<CWndTasks>(kPageTasks).GetPanel().m_nMode;
        open.board = PageOf<CWndMagnet>(kPageMagnet).GetBoard().m_mode;
        open.reports = PageOf<CWndHTML>(kPageReports).GetBoard().m_mode;
        return open;
    }

    // What each page shows when it is on show, and what its commands offer.
    std::vector<std::string> WhatThePagesShow() {
        std::vector<std::string> lines;
        const auto add = [&lines](const std::string& line) { lines.push_back(line); };
        // Writes one line per row with its text, its item data and its tick, such as "board side
        // list row Ann #3 ticked". The number tells apart two records of the same name, for
        // instance one from each plan.
        const auto listRows = [&add](const char* name, const CListCtrl& list) {
            for (int row = 0; row < list.GetItemCount(); ++row)
                add(std::string(name) + " row " + Utf8(list.GetItemText(row, 0)) + " #" +
                    std::to_string(list.GetItemData(row)) + (list.GetCheck(row) ? " ticked" : ""));
        };

        // Each page is brought to the front before it is read, because a hidden page is brought up
        // to date only when it is next shown. As a side effect the contacts page is the one on
        // show when this method returns.
        ShowTab(kPageTimeTable);
        CWndTimeTable& timetable = PageOf<CWndTimeTable>(kPageTimeTable);
        CTimeTableCtrl& grid = timetable.GetControl();
        add("timetable split " + std::to_string(grid.IsSplit()));
        for (const CFolderTabCtrl::Tab& tab : grid.GetFolderTabs().GetTabs())
            add("timetable tab " + Utf8(tab.caption) + " #" + std::to_string(tab.data));
        // The second pane is read only when the grid is split; otherwise just pane 0 is described.
        for (int p = 0; p < (grid.IsSplit() ? 2 : 1); ++p) {
            const CTimeTableCtrlView& pane = grid.GetPane(p);
            add("pane " + std::to_string(p) + " of #" + std::to_string(pane.m_nEntity) + ", selection " +
                std::to_string(pane.m_nSelectionMode));
            // A grouped item is named by its group number and a single lesson by its source
            // number. The activity, start time and selection mark follow, so a lesson kept from
            // the plan before shows up even if it stands in the same place.
            for (const CTimeTableItem& item : pane.m_arrItems)
                add("  " + (item.m_bGroupItem ? "group " + std::to_string(item.m_nGroup) : "lesson " + std::to_string(item.m_nSource)) +
                    " activity " + std::to_string(item.m_nActivity) + " at " + Utf8(item.m_dtStart.Format(L"%d/%m/%Y %H:%M")) +
                    (item.m_bSelected ? " selected" : ""));
        }
        // Edit and Remove depend on the selection. A command still on after the lessons were
        // replaced would act on something the user no longer sees.
        add(std::string("Lessons > Edit ") + (CCmdUIState::IsEnabled(&timetable, CWndPanel::kEditCommand) ? "on" : "off"));
        add(std::string("Lessons > Remove ") + (CCmdUIState::IsEnabled(&timetable, CWndPanel::kRemoveCommand) ? "on" : "off"));
        add("timetable side list " + std::to_string(timetable.GetPanel().m_nMode));
        listRows("timetable side list", timetable.GetPanel().m_wndList);

        ShowTab(kPageTasks);
        CWndTasks& tasks = PageOf<CWndTasks>(kPageTasks);
        for (const CDiaryRow& row : tasks.GetDiary().m_arrRows)
            add("task " + Utf8(row.m_strCaption) + " #" + std::to_string(row.m_nActivity) + (row.m_bFlagged ? " flagged" : ""));
        add("tasks side list " + std::to_string(tasks.GetPanel().m_nMode));
        listRows("tasks side list", tasks.GetPanel().m_wndList);

        ShowTab(kPageMagnet);
        CWndMagnet& magnet = PageOf<CWndMagnet>(kPageMagnet);
        // The magnets are joined in the order the row holds them, so a different order or a
        // repeated activity also makes the lines differ.
        for (const CMagnetRow& row : magnet.GetControl().GetRows()) {
            std::string magnets;
            for (const CMagnetItem& item : row.m_arrMagnets) magnets += " " + std::to_string(item.m_nActivity);
            add("board row " + Utf8(row.m_strName) + " #" + std::to_string(row.m_nEntityId) + ":" + magnets);
        }
        for (const CDayColumn& day : magnet.GetControl().GetPane(0).GetTitle().GetColumns())
            add("board day " + Utf8(day.m_dtDate.Format(L"%d/%m/%Y")));
        add("board side list " + std::to_string(magnet.GetBoard().m_mode));
        listRows("board side list", magnet.GetBoard().m_list);

        ShowTab(kPageReports);
        CWndHTML& reports = PageOf<CWndHTML>(kPageReports);
        add("reports side list " + std::to_string(reports.GetBoard().m_mode));
        listRows("reports side list", reports.GetBoard().m_list);

        ShowTab(kPageContacts);
        CWndContacts& contacts = PageOf<CWndContacts>(kPageContacts);
        for (const auto& card : contacts.GetCards().m_wndBody.m_arrCards)
            add("card " + Utf8(card->m_strTitle) + " #" + std::to_string(card->m_nId));
        for (const int id : contacts.GetCards().m_wndBody.m_arrSelection) add("card selected #" + std::to_string(id));

        // The message panel, the entity chooser and the window title belong to the frame and not
        // to a page, so they are read without another change of tab.
        listRows("message panel", Frame().GetMessagePanel().m_wndList);
        CString chosen;
        Frame().GetEntityCombo().GetWindowText(chosen);
        add("entity chooser " + Utf8(chosen));
        // GetWindowText fills a variable instead of returning the text. The lambda, called on the
        // spot, supplies that variable within the expression.
        add("title " + Utf8([this] {
                CString title;
                Frame().GetWindowText(title);
                return title;
            }()));
        return lines;
    }

    // The frame made again from nothing on the plan as it is, with the side lists opened that are
    // open in the frame it replaces.
    std::vector<std::string> WhatAFreshFrameShows(const OpenLists& open) {
        // The frame under test ends here, so whatever is to be compared with the fresh one must
        // have been collected before this method is called.
        Frame().DestroyWindow();
        vorn_test::ProcessEvents();
        auto* frame = new CMainFrame(*app);
        // The program's main window pointer must name the new frame, since the old one is
        // destroyed and the steps below reach the window through Frame().
        app->m_pMainWnd = frame;
        EXPECT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        frame->ShowWindow(SW_SHOW);
        vorn_test::ProcessEvents();
        // As at the program's start on the plan: checked afresh, so the message panel lists what
        // a check of this plan finds.
        RecheckAndRefresh(Data(), TRUE);
        const std::pair<int, int> lists[] = {{kPageTimeTable, open.timetable}, {kPageTasks, open.tasks}};
        for (const auto& [page, mode] : lists) {
            // A closed list is left closed, so the fresh frame has the same lists open as the one
            // it replaces.
            if (mode == 0) continue;
            ShowTab(page);
            // The command below opens the list of mode 2. Had the replaced frame shown another
            // mode, the two frames would not be comparable, and this line says so before the long
            // lists differ.
            EXPECT_EQ(mode, 2);
            Command(ID_SHOW_PANEL_ENTITIES);
        }
        if (open.board != 0) {
            ShowTab(kPageMagnet);
            // The same condition for the board, whose selection list has mode 3.
            EXPECT_EQ(open.board, 3);
            Command(ID_MAGNET_SHOW_SELECTION_BOARD);
        }
        if (open.reports != 0) {
            ShowTab(kPageReports);
            Command(ID_REPORT_BOARD);
        }
        return WhatThePagesShow();
    }
};

// A plan file whose plan has no records at all.
CString PlanWithoutRecords(const TempFolder& folder) {
    return CopyInto(folder, std::string(VORN_TEST_DIR) + "/no_records.xml", "empty.xml");
}

// Puts another file in the place of the open plan's file, as a second program's save does.
void ReplaceFileOnDisk(const CString& path, const std::string& from) {
    const std::filesystem::path target(path.ToUtf8());
    // The time is read before the copy, which changes it. The new time is counted from this one.
    const auto time = std::filesystem::last_write_time(target);
    std::filesystem::copy_file(from, target, std::filesystem::copy_options::overwrite_existing);
    // The copy may bring the source's permissions along. Adding read and write for the owner keeps
    // a read-only source from leaving the plan's file unwritable.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // Ten seconds later than before is a difference that survives a file system with coarse times,
    // so the change can be noticed without waiting.
    std::filesystem::last_write_time(target, time + std::chrono::seconds(10));
}

TEST_F(ShownAfterReplace, EveryWayAnotherPlanComesShowsThatPlanOnEveryPageAndSideList) {
    // The plan with records is a different document from small-dated.xml, the one opened in each
    // round, so its rows can be told from those left over.
    const std::string withRecords = SharedDocumentPath("small-clashes.xml");
    const std::string withoutRecords = std::string(VORN_TEST_DIR) + "/no_records.xml";
    // The ways below capture this variable by reference. It gets its value at the start of each
    // round, before the way runs, so the reloads replace the file of their own round.
    CString planPath;

    // The last field is false unless a row sets it, so only the cancelled wizard has to name it.
    struct Way {
        const char* name;
        std::function<void()> replace;
        bool keepsThePlan = false;  // the plan that was open stays, as the user left it
    };
    // Choice 0 makes an empty plan, 1 opens an existing one and 2 starts from a week template. The
    // offset is in days from 2 March 2026: the 7 used with the template file gives 9 March. The
    // answer is prepared before the command is sent, because the command does not return until the
    // dialog has closed.
    const auto wizard = [this](int choice, const CString& path, double startOffset) {
        WhenModal<CNewProjectWzd>([choice, path, startOffset](CNewProjectWzd& wizard) {
            wizard.choice = choice;
            wizard.SetFilePath(path);
            wizard.startDate = COleDateTime(2026, 3, 2, 0, 0, 0) + COleDateTimeSpan(startOffset);
            wizard.EndDialog(ID_WIZFINISH);
        });
        Command(ID_FILE_NEW);
    };
    const Way ways[] = {
        {"File > New, a new, empty plan", [&] { wizard(0, CString(), 0); }},
        {"File > New, the wizard cancelled",
         [&] {
             WhenModal<CNewProjectWzd>([](CNewProjectWzd& wizard) { wizard.EndDialog(IDCANCEL); });
             Command(ID_FILE_NEW);
         },
         true},
        {"File > Open of a plan with records",
         [&] {
             // The file answer is likewise set first, since the dialog asks for it while the
             // command runs.
             answerer.AnswerFile(CopyInto(files, withRecords, "other.xml"));
             Command(ID_FILE_OPEN);
         }},
        {"File > Open of a plan without records",
         [&] {
             answerer.AnswerFile(PlanWithoutRecords(files));
             Command(ID_FILE_OPEN);
         }},
        {"the new-plan wizard's existing plan, with records", [&] { wizard(1, CopyInto(files, withRecords, "other.xml"), 0); }},
        {"the new-plan wizard's existing plan, without records", [&] { wizard(1, PlanWithoutRecords(files), 0); }},
        {"the new-plan wizard's plan from a week template",
         [&] { wizard(2, CopyInto(files, SharedDocumentPath("small-template.xml"), "week.xml"), 7); }},
        {"the new-plan wizard's week template without records", [&] { wizard(2, PlanWithoutRecords(files), 0); }},
        {"a reload of the file another program saved, with records",
         [&] {
             ReplaceFileOnDisk(planPath, withRecords);
             answerer.AnswerMessageBox(IDYES);
             Frame().CheckFileChanged();
             vorn_test::ProcessEvents();
         }},
        {"a reload of the file another program saved, without records",
         [&] {
             ReplaceFileOnDisk(planPath, withoutRecords);
             answerer.AnswerMessageBox(IDYES);
             Frame().CheckFileChanged();
             vorn_test::ProcessEvents();
         }},
        {"the save question's No: the file another program saved is loaded",
         [&] {
             // The file changes on disk behind the open plan, and the save command then runs into
             // that change. Answering No must load the other program's file instead of writing
             // over it.
             ReplaceFileOnDisk(planPath, withRecords);
             answerer.AnswerMessageBox(IDNO);
             Command(ID_FILE_SAVE);
         }},
    };
    // The page on show when the plan is replaced is refreshed at once, the others when they are
    // next shown; side lists pinned in every second round stay open, the others close.
    const int onShow[] = {kPageTimeTable, kPageMagnet, kPageTasks, kPageContacts, kPageReports};
    // The round number decides the file name, the pinning and the page on show. Five pages and two
    // pin states share no factor, so ten rounds in a row meet each pairing: the timetable is on
    // show unpinned in round 0 and pinned in round 5.
    int round = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        planPath = CopyInto(files, SharedDocumentPath("small-dated.xml"), "plan" + std::to_string(round) + ".xml");
        ASSERT_TRUE(Start({planPath}));
        Frame().MoveWindow(0, 0, 1200, 750);
        const bool pinned = round % 2 == 1;
        WorkOnThePlan(pinned);
        // This has to follow WorkOnThePlan, which leaves the contacts page in front.
        ShowTab(onShow[round % 5]);
        const CString path = Data().GetFilePath();
        const COleDateTime start = Data().GetStartDate();
        const std::uint64_t records = Data().RecordsDigest();
        // The description is taken only where the plan is to stay. Taking it walks through the
        // pages and ends on contacts, which in the other rounds would undo the choice of the page
        // on show just made.
        const std::vector<std::string> before = way.keepsThePlan ? WhatThePagesShow() : std::vector<std::string>();
        way.replace();
        if (way.keepsThePlan) {
            // The same plan, file and pages, side lists and selections as they were.
            EXPECT_TRUE(Data().GetFilePath() == path);
            EXPECT_EQ(Data().RecordsDigest(), records);
            EXPECT_EQ(WhatThePagesShow(), before);
            // The continue below skips the end of the loop, so this branch has to stop the program
            // and count the round itself.
            Stop();
            ++round;
            continue;
        }
        // A reload keeps the path and is recognised by its start date, while an opened or new plan
        // is recognised by its path. If both were unchanged, the comparison below would merely
        // compare the old plan with itself.
        ASSERT_TRUE(Data().GetFilePath() != path || Data().GetStartDate() != start) << "the plan was not replaced";
        // Nothing leads back to the plan before.
        EXPECT_FALSE(Data().HasUndoSnapshot());
        // The side lists are noted right after the replacement, while the frame that went through
        // it still exists. Only lists that were pinned may have stayed open.
        const OpenLists open = ListsOpen();
        EXPECT_EQ(open.timetable != 0, pinned);
        EXPECT_EQ(open.board != 0, pinned);
        EXPECT_EQ(open.reports != 0, pinned);
        // The lines of the used frame must be complete before the next statement, because building
        // the fresh frame destroys it. The fresh frame gets the same side lists, so any difference
        // comes from the replaced plan.
        const std::vector<std::string> shown = WhatThePagesShow();
        EXPECT_EQ(shown, WhatAFreshFrameShows(open));
        Stop();
        ++round;
    }
}

}  // namespace
