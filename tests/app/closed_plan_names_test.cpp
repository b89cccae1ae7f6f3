// Nothing that a user can read anywhere in the program names a record of a plan that was closed:
// after File > New and File > Open, every page, each of its side lists and every wizard shows only
// the plan now open, whatever report was left on the Reports page. A New whose wizard is
// cancelled closes nothing: the plan stays, with its file, unchanged, and its names show.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/folder_tab_ctrl.h"
#include "controls/wizard_dlg.h"
#include "controls/wizard_page.h"
#include "dialogs/absence_wzd_dlg.h"
#include "frame/my_view.h"
#include "model/chime_set.h"
#include "model/schedule_data.h"
#include "platform/ui/cmd_ui_state.h"
#include "program_pages_fixture.h"
#include "report_builders/report_event_collection.h"
#include "report_builders/report_event_filter.h"
#include "report_builders/report_options.h"
#include "reports/report_wizard.h"
#include "reports/report_wizard_dlg.h"
#include "reports/report_wizard_host.h"
#include "reports/wnd_html.h"
#include "resource_ids.h"
#include "solver/solver_wzd_dlg.h"
#include "visible_texts.h"

namespace {

// The names a user reads for the records of a plan: people, groups, rooms and the rest, the
// activities and the bell schedules.
std::set<QString> NamesOf(const CScheduleData& data) {
    std::set<QString> names;
    const auto add = [&names](const CString& name) {
        const QString text = QString::fromStdWString(name.GetString()).trimmed();
        if (!text.isEmpty()) names.insert(text);
    };
    for (const CEntity& entity : data.m_arrEntities) add(entity.m_strName);
    for (const CActivity& activity : data.m_arrActivities) add(activity.m_strName);
    for (const CChimeSet& set : data.m_arrChimeSets) add(set.m_strName);
    return names;
}

// True when the name stands in the text as a whole word (not inside a longer word or number).
bool Names(const QString& text, const QString& name) {
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        const bool wordBefore = at > 0 && text[at - 1].isLetterOrNumber();
        const bool wordAfter = end < text.size() && text[end].isLetterOrNumber();
        if (!wordBefore && !wordAfter) return true;
    }
    return false;
}

// Each shown text that names one of the names: where it shows, the name and the text.
std::vector<std::string> Naming(const std::vector<ShownText>& texts, const std::set<QString>& names) {
    std::vector<std::string> found;
    for (const ShownText& shown : texts)
        for (const QString& name : names)
            if (Names(shown.text, name))
                found.push_back(shown.where + " shows \"" + name.toStdString() + "\" in \"" +
                                shown.text.left(160).simplified().toStdString() + "\"");
    return found;
}

// A report left on the Reports page before the plan is replaced: one of the explorer's kinds or
// one of the report wizard's reports.
struct LeftReport {
    const char* name;
    UINT explorerKind;  // 0: the wizard's
    int wizardChoice;
    // The report names records of the plan: not the weights of a plan whose activities all have
    // their hours, nor the news feed's page, which says where the feed went.
    bool namesRecords = true;
};
const LeftReport kLeftReports[] = {
    {"the explorer's pages of each person", ID_REPORT_ENTITY_PAGES, -1},
    {"the explorer's pages of each day", ID_REPORT_DAY_PAGES, -1},
    {"the explorer's grid by rows", ID_REPORT_GRID_ROWS, -1},
    {"the explorer's grid by columns", ID_REPORT_GRID_COLUMNS, -1},
    {"the explorer's statistics", ID_REPORT_STATISTICS, -1},
    {"the explorer's activity matrix", ID_REPORT_ACTIVITY_MATRIX, -1},
    {"the explorer's activity weights", ID_REPORT_ACTIVITY_WEIGHTS, -1, false},
    {"the explorer's entity weights", ID_REPORT_ENTITY_WEIGHTS, -1, false},
    {"the explorer's free slots", ID_REPORT_FREE_SLOTS, -1},
    {"the explorer's problems", ID_REPORT_PROBLEMS, -1},
    {"the explorer's end of the day", ID_REPORT_DAY_END, -1},
    {"the wizard's events by person", 0, 0},
    {"the wizard's events by day", 0, 1},
    {"the wizard's news feed", 0, 2, false},
    {"the wizard's balance of staff time", 0, 3},
};

// A way another plan may come: fresh starts the program on the plan it brings, as a user
// would; keepsThePlan when it leaves the plan that was open.
struct Way {
    const char* name;
    std::function<void()> replace;
    std::function<void()> fresh;
    bool keepsThePlan = false;
};

class ClosedPlanNames : public ProgramPagesTest {
protected:
    const std::string closedPlan = SharedDocumentPath("small-dated.xml");
    // Plans with names of their own: a dated one, for which the absence wizard opens, and a week
    // template, for which the placement wizard shows its pages (for a dated plan only a notice).
    const std::string datedPlan = std::string(VORN_TEST_DIR) + "/dated_plan_of_its_own.xml";
    const std::string weekPlan = std::string(VORN_TEST_DIR) + "/week_plan_of_its_own.xml";

    void NewPlan() {
        WhenModal<CNewProjectWzd>([](CNewProjectWzd& wizard) {
            wizard.choice = 0;
            wizard.EndDialog(ID_WIZFINISH);
        });
        Command(ID_FILE_NEW);
    }
    void OpenPlan(const std::string& plan) {
        answerer.AnswerFile(CopyInto(files, plan, "other.xml"));
        Command(ID_FILE_OPEN);
    }
    Way OpenOf(const char* name, const std::string& plan) {
        return {name, [this, plan] { OpenPlan(plan); },
                [this, plan] { ASSERT_TRUE(Start({CopyInto(files, plan, "fresh.xml")})); }};
    }

    // Every text a user can read on the pages, side lists and wizards.
    std::vector<ShownText> WhatEverythingShows() {
        std::vector<ShownText> shown = WhatEveryPageShows();
        for (ShownText& text : WhatEveryWizardShows()) shown.push_back(std::move(text));
        return shown;
    }

    // For each report left on the Reports page: the plan replaced the way says, then nothing
    // shown names a record that only the closed plan had. The names that the program started
    // afresh on the plan that came shows too (a word of the program's own, a font, a language)
    // are no trace of the closed plan.
    void Check(const Way& way) {
        std::set<QString> shownAnyway;
        if (!way.keepsThePlan) {
            ASSERT_TRUE(Start({CopyInto(files, closedPlan, "names.xml")}));
            const std::set<QString> closedNames = NamesOf(Data());
            Stop();
            way.fresh();
            Frame().MoveWindow(0, 0, 1200, 750);
            const std::vector<ShownText> fresh = WhatEverythingShows();
            for (const QString& name : closedNames)
                if (!Naming(fresh, {name}).empty()) shownAnyway.insert(name);
            Stop();
        }
        for (const LeftReport& report : kLeftReports) {
            SCOPED_TRACE(std::string(way.name) + ", " + report.name + " left on the Reports page");
            ASSERT_TRUE(Start({CopyInto(files, closedPlan, "plan.xml")}));
            Frame().MoveWindow(0, 0, 1200, 750);
            WorkOnThePlan(report);
            if (HasFatalFailure()) return;
            const std::set<QString> closedNames = NamesOf(Data());
            if (report.namesRecords) {
                EXPECT_FALSE(Naming({{"the report", QString::fromStdWString(Reports().m_html.GetString())}}, closedNames).empty());
            }
            const CString path = Data().GetFilePath();
            const std::uint64_t records = Data().RecordsDigest();
            way.replace();
            if (way.keepsThePlan) {
                EXPECT_TRUE(Data().GetFilePath() == path);
                EXPECT_EQ(Data().RecordsDigest(), records);
                EXPECT_FALSE(Data().IsModified());
                // The plan's own names are still there to read, and the report left with them.
                EXPECT_FALSE(Naming(WhatEveryPageShows(), closedNames).empty());
                EXPECT_FALSE(Reports().m_html.IsEmpty());
                Stop();
                continue;
            }
            ASSERT_TRUE(Data().GetFilePath() != path);
            std::set<QString> onlyClosed = closedNames;
            const std::set<QString> openNames = NamesOf(Data());
            for (const QString& name : openNames) onlyClosed.erase(name);
            for (const QString& name : shownAnyway) onlyClosed.erase(name);
            ASSERT_FALSE(onlyClosed.empty());
            const std::vector<ShownText> shown = WhatEverythingShows();
            for (const std::string& found : Naming(shown, onlyClosed)) ADD_FAILURE() << found;
            // The walk reads the pages: the plan that came shows its own names.
            if (!Data().m_arrEntities.empty()) {
                EXPECT_FALSE(Naming(shown, openNames).empty());
            }
            Stop();
        }
    }

    void TearDown() override {
        ProgramPagesTest::TearDown();
        CWndHTML::s_reportWizard = RunPageReportWizard;
    }

    template <typename Page>
    Page& PageOf(int id) {
        return *dynamic_cast<Page*>(Frame().FindPage(id));
    }
    CWndHTML& Reports() { return PageOf<CWndHTML>(kPageReports); }
    void ShowTab(int pageId) {
        for (TabCtrlItem* item : Frame().GetTabCtrl().GetItems())
            if (item->pageWnd == Frame().FindPage(pageId)->GetSafeHwnd()) Frame().GetTabCtrl().SelectTab(item);
        vorn_test::ProcessEvents();
        if (pageId == kPageReports) WaitForReport();
    }
    void Command(UINT id) {
        Frame().SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        vorn_test::ProcessEvents();
    }
    bool Enabled(CWnd* page, UINT id) { return CCmdUIState::IsEnabled(page, id); }
    // The report asked for is built (after the page's delay) and the browser has shown it.
    void WaitForReport() {
        CWndHTML& page = Reports();
        EXPECT_TRUE(vorn_test::ProcessEventsUntil([&] {
            return page.m_timerId == 0 && page.GetBrowser().HasDocument() && !page.GetBrowser().IsLoading();
        }));
        vorn_test::ProcessEvents(50);
    }

    // The contacts page's tab of the key, as a click on it shows it.
    static constexpr int kContactsTabs = 6, kChimeSetsTab = 5;
    void ShowContactsTab(int key) {
        CWndContacts& contacts = PageOf<CWndContacts>(kPageContacts);
        contacts.GetTabs().SelectTabByKey(key);
        contacts.SendMessage(CMyVerticalTabCtrl::kSelected, key, 0);
        vorn_test::ProcessEvents();
    }

    // Leaves the report on the Reports page, built from the plan open now.
    void LeaveReport(const LeftReport& report) {
        ShowTab(kPageReports);
        // Every person, group and room is chosen for the report, as a planner ticks them on
        // the report's board.
        std::vector<int> everyone;
        for (const CEntity& entity : Data().m_arrEntities) everyone.push_back(entity.m_nId);
        Reports().m_entityIds = everyone;
        if (report.explorerKind) {
            Command(report.explorerKind);
        } else {
            const std::string plan = closedPlan;
            const CString feed(std::string(files / "feed.xml"));
            CWndHTML::s_reportWizard = [this, report, plan, feed, everyone](CWndHTML& page, CString& body) {
                // The report page as the program hosts the wizard, the news feed going to a file of
                // the test.
                CPageWizardHost host(page, body, feed);
                page.m_wizardFilter.allEntities = TRUE;
                page.m_wizardFilter.entityIds = everyone;
                CReplacementWzd wizard(Data(), page.m_wizardFilter);
                wizard.m_select.m_nChoice = report.wizardChoice;
                wizard.m_days.m_dayFlags.assign(Data().m_nDays, 1);
                wizard.m_days.m_dtFrom = Data().GetDayDate(0);
                wizard.m_days.m_dtTo = Data().GetDayDate(Data().m_nDays - 1);
                wizard.m_paths = {CString(plan)};
                CollectReportEvents(Data(), wizard.m_events);
                FilterReportEvents(Data(), wizard.m_days.m_dayFlags, CReportFilter(), wizard.m_events);
                ConcludeReportWizard(Data(), host, wizard, true);
            };
            Command(ID_REPORT_WIZARD);
            CWndHTML::s_reportWizard = RunPageReportWizard;
        }
        WaitForReport();
        ASSERT_FALSE(Reports().m_html.IsEmpty()) << "no report was left on the page";
    }

    // A user's work on the plan: every page visited, its side lists opened and pinned, the cards
    // of the chime sets' tab selected, and a report left on the Reports page.
    void WorkOnThePlan(const LeftReport& report) {
        for (const int page : {kPageTimeTable, kPageTasks}) {
            ShowTab(page);
            Command(ID_SHOW_PANEL_ENTITIES);
            PageOf<CMyView>(page).GetPanel().m_bPinned = 1;
        }
        // The timetable split, its folder tab of the person in the second pane pinned.
        ShowTab(kPageTimeTable);
        Command(ID_TOGGLE_SPLIT);
        CFolderTabCtrl& tabs = PageOf<CWndTimeTable>(kPageTimeTable).GetControl().GetFolderTabs();
        ASSERT_FALSE(tabs.GetTabs().empty());
        tabs.SendMessage(WM_COMMAND, ID_FOLDER_TAB_PIN, 0);
        ASSERT_TRUE(tabs.GetTabs()[tabs.GetSelectedIndex()].pinned);
        ShowTab(kPageMagnet);
        Command(ID_MAGNET_SHOW_SELECTION_BOARD);
        PageOf<CWndMagnet>(kPageMagnet).GetBoard().m_pinned = 1;
        ShowTab(kPageContacts);
        ShowContactsTab(kChimeSetsTab);
        Command(ID_SELECT_ALL_CARDS);
        ShowTab(kPageOptions);
        LeaveReport(report);
        Command(ID_REPORT_BOARD);
        Reports().GetBoard().m_pinned = 1;
    }

    // What the program shows on each page with each of its side lists (the timetable split in
    // two at last, the contacts page on each of its tabs), the report page's HTML (what print,
    // copy and save use) among it.
    std::vector<ShownText> WhatEveryPageShows() {
        std::vector<ShownText> texts;
        const auto take = [&texts](const std::string& where) {
            for (ShownText& shown : VisibleTexts()) texts.push_back({where + ": " + shown.where, shown.text});
        };
        const struct {
            int page;
            const char* name;
            std::vector<UINT> commands;  // its side lists, one after the other
        } pages[] = {
            {kPageContacts, "Contacts", {}},
            {kPageTimeTable, "Timetable",
             {ID_SHOW_PANEL_LIST, ID_SHOW_PANEL_ENTITIES, ID_SHOW_PANEL_ROOMS, ID_SHOW_PANEL_EXTRA_LIST, ID_TOGGLE_SPLIT}},
            {kPageTasks, "Tasks", {ID_SHOW_PANEL_LIST, ID_SHOW_PANEL_ENTITIES, ID_SHOW_PANEL_ROOMS, ID_SHOW_PANEL_EXTRA_LIST}},
            {kPageReports, "Reports", {ID_REPORT_BOARD}},
            {kPageOptions, "Options", {}},
            {kPageMagnet, "Magnet board", {ID_SHOW_PANEL_LIST, ID_MAGNET_SHOW_SELECTION_BOARD}},
        };
        for (const auto& page : pages) {
            ShowTab(page.page);
            take(std::string(page.name) + " as left");
            if (page.page == kPageContacts) {
                for (int key = 0; key < kContactsTabs; ++key) {
                    ShowContactsTab(key);
                    take("Contacts tab " + std::to_string(key));
                }
            }
            if (page.page == kPageReports)
                texts.push_back({"Reports: the HTML print, copy and save use", QString::fromStdWString(Reports().m_html.GetString())});
            for (const UINT command : page.commands) {
                if (!Enabled(Frame().FindPage(page.page), command)) continue;
                Command(command);
                take(std::string(page.name) + " after command " + std::to_string(command));
            }
        }
        return texts;
    }

    // Walks the wizard of the type once the program opens it: each page (Next up to the given
    // number of pages) and then Cancel. Tells whether it opened.
    template <typename Wizard>
    std::shared_ptr<bool> Walk(const std::string& name, std::size_t pages, std::vector<ShownText>& texts) {
        auto opened = std::make_shared<bool>(false);
        WhenModal<Wizard>([name, pages, opened, &texts](Wizard& wizard) {
            *opened = true;
            for (std::size_t step = 0; step < std::min(pages, wizard.m_pages.size()); ++step) {
                vorn_test::ProcessEvents();
                for (ShownText& shown : VisibleTexts(wizard.GetWidget()))
                    texts.push_back({name + " page " + std::to_string(step + 1) + ": " + shown.where, shown.text});
                CWizardPage* before = wizard.GetActivePage();
                wizard.OnWizardNext();
                if (wizard.GetActivePage() == before) break;
            }
            wizard.EndDialog(IDCANCEL);
        });
        return opened;
    }

    // Each wizard the menus open, as far as it goes without making anything: New's wizard only
    // shows its first page (a step on makes the plan it offers), the placement wizard the pages
    // before its run. The absence wizard is the chosen person's.
    std::vector<ShownText> WhatEveryWizardShows() {
        std::vector<ShownText> texts;
        const auto newWizard = Walk<CNewProjectWzd>("New's wizard", 1, texts);
        Command(ID_FILE_NEW);
        EXPECT_TRUE(*newWizard);
        ShowTab(kPageReports);
        const auto reportWizard = Walk<CReplacementWzd>("the report wizard", 4, texts);
        Command(ID_REPORT_WIZARD);
        EXPECT_TRUE(*reportWizard);
        ShowTab(kPageTimeTable);
        const auto person = std::find_if(Data().m_arrEntities.begin(), Data().m_arrEntities.end(),
                                         [](const CEntity& entity) { return entity.m_nType == kEntityTeacher; });
        if (person != Data().m_arrEntities.end() && !Data().HasDefaultStartDate()) {
            Data().m_nCurrentEntity = person->m_nId;
            const auto absenceWizard = Walk<CAbsenceWzdDlg>("the absence wizard", 4, texts);
            Command(ID_ABSENCE_WIZARD);
            EXPECT_TRUE(*absenceWizard);
        }
        if (!Data().m_arrActivities.empty()) {
            ShowTab(kPageOptions);
            const auto placementWizard = Walk<CSolverWzdDlg>("the placement wizard", 3, texts);
            Command(ID_RUN_SOLVER);
            EXPECT_TRUE(*placementWizard);
        }
        return texts;
    }
};

TEST_F(ClosedPlanNames, NothingShowsTheClosedPlanAfterANewEmptyPlan) {
    Check({"File > New, a new, empty plan", [this] { NewPlan(); }, [this] { StartOnPlan(nullptr); }});
}

TEST_F(ClosedPlanNames, NothingShowsTheClosedPlanAfterOpenOfADatedPlan) {
    Check(OpenOf("File > Open of another, dated plan", datedPlan));
}

TEST_F(ClosedPlanNames, NothingShowsTheClosedPlanAfterOpenOfAWeekTemplate) {
    Check(OpenOf("File > Open of a week template", weekPlan));
}

TEST_F(ClosedPlanNames, ACancelledNewLeavesThePlanWithItsNamesOnShow) {
    Check({"File > New, the wizard cancelled",
           [this] {
               WhenModal<CNewProjectWzd>([](CNewProjectWzd& wizard) { wizard.EndDialog(IDCANCEL); });
               Command(ID_FILE_NEW);
           },
           {}, true});
}

}  // namespace
