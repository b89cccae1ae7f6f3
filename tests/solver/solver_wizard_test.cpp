// The solver wizard driven page by page as a user does, in each mode, on a plan with open
// entries: a run to its end, a run the user stops, Finish and Cancel, and a wizard that cannot
// be ended while its worker runs.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>

#include "../solver_engine/solver_fixture.h"
#include "model/plan_check.h"
#include "model/xml_document.h"
#include "platform/core/language_pack.h"
#include "platform/core/load_res_string.h"
#include "controls/option_tree_item_radio.h"
#include "controls/option_tree_item_spinner.h"
#include "platform/ui/test_support.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_record.h"
#include "resource_ids.h"
#include "solver/solver_wizard_launch.h"
#include "solver/solver_wzd_dlg.h"
#include "solver_engine/placement_tally.h"
#include "solver_engine/solver_sink.h"

namespace {

class SolverWizardTest : public SolverFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pack.Load(CString(std::string(VORN_BIN_DIR) + "/Locale/English.rc")).ok);
        AfxSetResourcePack(&m_pack);
        m_data.SetServices({&m_host, &m_settings, &m_answerer, nullptr});
    }
    void TearDown() override {
        if (m_wizard && m_wizard->GetSafeHwnd()) {
            m_wizard->m_solver.StopAndJoin();
            m_wizard->DestroyWindow();
        }
        m_wizard.reset();
        AfxSetResourcePack(nullptr);
    }

    // What RunSolverWizard does before its modal loop, with the wizard shown modeless so that
    // the test presses its buttons.
    void Open() {
        m_before = CSolverSettings::Of(m_data);
        m_data.SaveUndo();
        m_wizard = std::make_unique<CSolverWzdDlg>(m_data);
        ASSERT_TRUE(m_wizard->Create(IDD_SOLVER_WIZARD, nullptr));
        m_wizard->ShowWindow(SW_SHOW);
        m_dlg = m_wizard.get();
        vorn_test::ProcessEvents();
    }
    // RunSolverWizard itself: the user's steps run on the modal wizard inside its loop, and a
    // wizard they leave open is stopped and cancelled.
    void RunModal(const std::function<void()>& steps) {
        QTimer user, watchdog;
        int tries = 0;
        user.setInterval(10);
        watchdog.setSingleShot(true);
        QObject::connect(&user, &QTimer::timeout, [&] {
            m_dlg = ShownWizard();
            if (!m_dlg && ++tries < vorn_test::kPatienceMs / 10) return;
            user.stop();
            ASSERT_NE(m_dlg, nullptr);
            steps();
            EndIfOpen();
        });
        QObject::connect(&watchdog, &QTimer::timeout, [&] { EndIfOpen(); });
        user.start();
        watchdog.start(vorn_test::kPatienceMs);
        RunSolverWizard(m_data, nullptr);
        m_dlg = nullptr;
    }
    static CSolverWzdDlg* ShownWizard() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                if (auto* wizard = dynamic_cast<CSolverWzdDlg*>(CWnd::FromHandlePermanent(vorn_ui::RecordOfWidget(top))))
                    return wizard;
        return nullptr;
    }
    void EndIfOpen() {
        CSolverWzdDlg* wizard = ShownWizard();
        if (!wizard || wizard->IsEnding()) return;
        wizard->m_solver.StopAndJoin();
        wizard->EndDialog(IDCANCEL);
    }
    void Conclude(bool finished) {
        if (!finished) m_before.RestoreTo(m_data);
        ConcludeSolverWizard(m_data, finished, finished && m_dlg->GetApplyFlag());
    }
    bool Enabled(CWnd* parent, UINT id) const { return parent->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    void Press(CWnd* parent, UINT id) {
        CWnd* button = parent->GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsWindowEnabled()) << id;
        CRect r;
        button->GetClientRect(&r);
        vorn_test::Click(button, r.CenterPoint());
        vorn_test::ProcessEvents();
    }
    // Welcome -> parameters (mode, limit) -> filter -> run page.
    void GoToRunPage(int mode, int limit) {
        Press(m_dlg, ID_WIZNEXT);
        ASSERT_EQ(m_dlg->GetActivePage(), &m_dlg->m_params);
        m_dlg->m_params.m_pMode->SetCheckedIndex(mode);
        m_dlg->m_params.m_pPopulation->SetCheckedIndex(0);
        m_dlg->m_params.m_pLimit->SetIntText(limit);
        Press(m_dlg, ID_WIZNEXT);
        ASSERT_EQ(m_dlg->GetActivePage(), &m_dlg->m_filter);
        Press(m_dlg, ID_WIZNEXT);
        ASSERT_EQ(m_dlg->GetActivePage(), &m_dlg->m_solver);
    }
    void Start() { Press(&m_dlg->m_solver, 12325); }
    // Opens the wizard on the plan as it stands, runs it in the mode with a limit of 5 and gives
    // the result page's text (empty when the run did not end); CloseWizard ends it.
    CString ResultOfRun(int mode) {
        m_data.DiscardUndo();
        Open();
        GoToRunPage(mode, 5);
        Start();
        CString result;
        EXPECT_TRUE(WaitForSummary());
        if (m_dlg->GetActivePage() == &m_dlg->m_summary) m_dlg->m_summary.GetDlgItem(1021)->GetWindowText(result);
        return result;
    }
    // Whether the result page's text, scrolled as far as it goes, shows its last line; `scrolls`
    // tells whether it had to scroll for that.
    bool ResultShowsItsLastLine(bool& scrolls) {
        auto* text = m_dlg->m_summary.GetDlgItem(1021)->GetWidget()->findChild<QPlainTextEdit*>();
        if (!text) return false;
        vorn_test::ProcessEvents();
        QScrollBar* bar = text->verticalScrollBar();
        scrolls = bar->maximum() > 0;
        bar->setValue(bar->maximum());
        QTextCursor end(text->document());
        end.movePosition(QTextCursor::End);
        // A text that scrolls shows its bar.
        return text->isVisible() && (!scrolls || bar->isVisible()) &&
               text->cursorRect(end).bottom() <= text->viewport()->height();
    }
    void CloseWizard() {
        m_wizard->DestroyWindow();
        m_wizard.reset();
    }
    // Handles events until the summary page shows (the run has ended).
    bool WaitForSummary() {
        return vorn_test::ProcessEventsUntil([this] { return m_dlg->GetActivePage() == &m_dlg->m_summary; });
    }
    // The wizard as the user sees it, children included.
    void SavePicture(const char* name) {
        vorn_test::ProcessEvents();
        m_dlg->UpdateWindow();
        m_dlg->GetWidget()->grab().toImage().save(QString::fromStdWString(vorn_test::PicturePath(name).GetString()),
                                                     "PNG");
    }
    std::vector<CString> LogLines() {
        std::vector<CString> lines;
        CListBox& log = m_dlg->m_solver.m_log;
        for (int k = 0; k < log.GetCount(); ++k) {
            CString line;
            log.GetText(k, line);
            lines.push_back(line);
        }
        return lines;
    }
    // The first line of the log that begins as the string does, -1 for none.
    int LoggedAt(UINT id) {
        const CString text = LoadResString(id);
        const int p = text.Find(L'%');
        const CString head = p < 0 ? text : text.Left(p);
        const std::vector<CString> lines = LogLines();
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (lines[k].Find(head) >= 0) return static_cast<int>(k);
        return -1;
    }
    bool Logged(UINT id) { return LoggedAt(id) >= 0; }
    // The saved text the document would have after a plan check (which drops the entries that
    // are not placed), leaving the document itself as it is.
    std::wstring TextAfterPlanCheck() {
        m_data.SaveUndo();
        RecheckAndRefresh(m_data, TRUE);
        const std::wstring text = SavedText();
        m_data.Undo(FALSE);
        m_data.DiscardUndo();
        return text;
    }
    std::wstring SavedText() {
        CXmlDocument doc;
        m_data.WriteXml(doc);
        return doc.GetDoc().str();
    }

    CLanguagePack m_pack;
    CScriptedMessageAnswerer m_answerer;
    CSolverSettings m_before;
    std::unique_ptr<CSolverWzdDlg> m_wizard;
    CSolverWzdDlg* m_dlg = nullptr;  // the wizard the steps drive: opened modeless, or found modal
};

struct ModeCase {
    int mode;
    int limit;
    const char* name;
};

class SolverWizardModes : public SolverWizardTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SolverWizardModes, ARunToItsEndIsKeptByFinish) {
    PlantTimetable(4, 2, 3);
    ASSERT_EQ(CountUnplaced(), 3);
    Open();
    GoToRunPage(GetParam().mode, GetParam().limit);
    EXPECT_FALSE(Enabled(m_dlg, ID_WIZNEXT));
    Start();
    ASSERT_TRUE(WaitForSummary());
    EXPECT_FALSE(m_dlg->m_solver.HasWorker());
    // The preparation's lines come first, in their order, then the search's.
    const std::vector<int> order = {LoggedAt(IDS_SOLVER_PREPARATION_STARTED), LoggedAt(IDS_SOLVER_COLLECTING_WORK),
                                    LoggedAt(IDS_SOLVER_WEIGHING_CONFLICTS), LoggedAt(IDS_SOLVER_PREPARATION_FINISHED),
                                    LoggedAt(GetParam().mode == 0 ? IDS_SOLVER_SEARCH_STARTED : IDS_SOLVER_GENETIC_STARTED)};
    EXPECT_EQ(order.front(), 0);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()) && order.back() > order.front())
        << ::testing::PrintToString(order);
    EXPECT_EQ(m_data.m_nMode, GetParam().mode);
    if (GetParam().mode == 0) {
        CString result;
        m_dlg->m_summary.GetDlgItem(1021)->GetWindowText(result);
        EXPECT_NE(result.Find(L"Lessons placed: 3. Left unplaced: 0."), -1) << "the summary counts the lessons placed";
    }
    EXPECT_TRUE(Enabled(m_dlg, ID_WIZFINISH));
    EXPECT_TRUE(Enabled(m_dlg, IDCANCEL));

    m_host.m_calls.clear();
    Press(m_dlg, ID_WIZFINISH);
    Conclude(true);
    EXPECT_EQ(CountUnplaced(), 0) << "the planted timetable has room for every open entry";
    EXPECT_EQ(m_data.m_arrEntries.size(), 72u);
    EXPECT_NE(std::find(m_host.m_calls.begin(), m_host.m_calls.end(), "message panel"), m_host.m_calls.end())
        << "the problems are refreshed";
}

INSTANTIATE_TEST_SUITE_P(Modes, SolverWizardModes,
                         ::testing::Values(ModeCase{0, 50, "Exhaustive"}, ModeCase{1, 5, "GeneticFromRandom"},
                                           ModeCase{2, 5, "GeneticFromCurrent"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The summary says whether the search changed an entry against the plan before the wizard. A
// lesson the user had moved by hand stands away from its unmoved start, which is no change of
// the search's; lessons placed by the run are.
TEST_F(SolverWizardTest, TheSummarySaysWhetherTheSearchChangedAnEntry) {
    struct Case {
        const char* what;
        int mode;
        int open;
        bool changed;
    };
    const Case cases[] = {
        {"exhaustive, nothing to place", 0, 0, false},
        {"genetic, nothing to place", 2, 0, false},
        {"exhaustive, lessons placed", 0, 3, true},
    };
    const CString unchanged = LoadResString(IDS_SUMMARY_UNCHANGED), changed = LoadResString(IDS_SUMMARY_CHANGED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        PlantTimetable(3, 2, c.open);
        m_data.m_arrEntries[5].m_dtUnmovedStart = At(1, kFirstHour);  // moved by hand before
        const CString result = ResultOfRun(c.mode);
        EXPECT_EQ(result.Find(unchanged) >= 0, !c.changed) << result.ToUtf8();
        EXPECT_EQ(result.Find(changed) >= 0, c.changed) << result.ToUtf8();
        CloseWizard();
    }
}

// The result page says what the run left, as its log does: the rules the plan still breaks,
// however the people and classes stand to their overlap limits; the lessons placed before the
// run that it moved, which Undo puts back; and activity time without entries, which only the
// scope that adds them places; and each activity with a lesson the run could not place, with
// the member in the way.
CString ActivityWaits(int) {
    return L"1 activity still lacks lessons of 2 hours: \"Place every activity's missing entries\" places them.";
}

TEST_F(SolverWizardTest, TheSummarySaysWhatTheRunLeft) {
    enum Plan { kOverDailyLimit, kTeacherGaps, kActivityWithoutEntries, kLessonWithoutTime, kElevenWithoutTime };
    struct Case {
        const char* what;
        int mode;
        Plan plan;
        CString (*said)(int moved);
    };
    const Case cases[] = {
        // The Spread is the placement's own setting, named with its activity and day, and no rule
        // of the plan that the plan check would list.
        {"a fixed lesson over its activity's limit a day", 1, kOverDailyLimit,
         [](int) { return CString(L", more than the 2 a day that its Spread allows."); }},
        {"placed lessons moved to close teachers' gaps", 2, kTeacherGaps,
         [](int moved) {
             CString text;
             text.Format(L"%d lessons placed before the wizard now stand elsewhere. Edit > Undo after Finish puts them "
                         L"back.",
                         moved);
             return text;
         }},
        {"an activity without entries", 2, kActivityWithoutEntries, &ActivityWaits},
        {"an activity without entries, exhaustive search", 0, kActivityWithoutEntries, &ActivityWaits},
        {"a lesson of a class busy every hour", 0, kLessonWithoutTime,
         [](int) { return CString(L"Extra: 1 without a time. E1 is busy or away at every time it may take."); }},
        // Ten activities are named one by one, the rest counted.
        {"eleven activities with a lesson of a class busy every hour", 0, kElevenWithoutTime,
         [](int) { return CString(L"\n1 more activities have lessons without a time."); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        if (c.plan == kTeacherGaps) {
            PlanTeacherGaps(3);
        } else {
            const bool without = c.plan == kLessonWithoutTime || c.plan == kElevenWithoutTime;
            PlantTimetable(3, 2, without ? 0 : 2);
            for (int i = 0; i < (c.plan == kElevenWithoutTime ? 11 : without ? 1 : 0); ++i) {
                // Long names: each of the eleven lines takes two on the page.
                AddActivity(9000 + i, {1, 101}, 1).m_strName =
                    c.plan == kElevenWithoutTime ? L"Extra lessons of the upper school's evening science club" : L"Extra";
                AddOpenEntry(9000 + i);
            }
            // Three on the first day.
            if (c.plan == kOverDailyLimit) m_data.FindActivity(ActivityId(0, 0))->m_nDispersion = 2;
            if (c.plan == kActivityWithoutEntries) AddActivity(9000, {1, 101}, 2);
        }
        const CString result = ResultOfRun(c.mode);
        if (c.mode != 0) {
            EXPECT_NE(result.Find(LoadResString(IDS_SUMMARY_WITHIN_LIMITS)), -1) << result.ToUtf8();
        }
        EXPECT_EQ(result.Find(L"\n\r\n"), -1) << "no empty line: " << result.ToUtf8();
        const int moved = CountPlacedLessonsMoved(*m_data.GetUndoEntries(), m_data.m_arrEntries);
        EXPECT_NE(result.Find(c.said(moved)), -1) << result.ToUtf8();
        // However long, the text can be read to its last line.
        bool scrolls = false;
        EXPECT_TRUE(ResultShowsItsLastLine(scrolls));
        if (c.plan == kElevenWithoutTime) EXPECT_TRUE(scrolls) << "the longest text overflows its box";
        CloseWizard();
    }
}

TEST_F(SolverWizardTest, ARunningWizardCannotBeEndedAndAStoppedRunCanBeRolledBack) {
    PlantTimetable(8, 5, 40);
    // Lessons beyond the week's hours: no placement is free of clashes, so the run goes on until
    // it is stopped.
    AddActivity(9000, {1, 101}, 10);
    for (int k = 0; k < 10; ++k) AddOpenEntry(9000);
    const std::wstring before = TextAfterPlanCheck();
    Open();
    GoToRunPage(1, 1000);
    Start();
    ASSERT_TRUE(m_dlg->m_solver.IsRunning());
    for (UINT id : {ID_WIZFINISH, IDCANCEL, ID_WIZNEXT, ID_WIZBACK}) EXPECT_FALSE(Enabled(m_dlg, id)) << id;

    // Escape, the close box and Cancel's command are refused; no question is even asked.
    vorn_test::KeyPress(m_dlg, Qt::Key_Escape);
    m_dlg->SendMessage(WM_CLOSE);
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED));
    // Whatever they posted has come by now.
    vorn_test::DeliverPostedEvents();
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    EXPECT_EQ(m_dlg->GetActivePage(), &m_dlg->m_solver);
    EXPECT_TRUE(m_answerer.m_asked.empty());
    EXPECT_TRUE(m_dlg->m_solver.HasWorker());
    SavePicture("solver_run_page_running.png");

    ASSERT_TRUE(m_dlg->m_solver.IsRunning());
    Start();  // the same button stops
    ASSERT_TRUE(WaitForSummary());
    EXPECT_TRUE(Logged(IDS_SOLVER_STOPPING));
    EXPECT_TRUE(Enabled(m_dlg, IDCANCEL)) << "a stopped run can be rolled back";

    m_answerer.m_script = {MessageAnswer::Yes};
    Press(m_dlg, IDCANCEL);
    EXPECT_EQ(m_answerer.m_asked.size(), 1u);
    Conclude(false);
    EXPECT_EQ(SavedText(), before) << "Cancel leaves the document as it was";
}

TEST_F(SolverWizardTest, TheParametersStartFromTheStoredValuesAndCancelKeepsThem) {
    PlantTimetable(3, 1, 2);
    m_data.m_nMode = 2;
    m_data.m_nPopulation = 500;
    m_data.m_nDuration = 77;
    m_data.m_nSolverOption = 0;
    const std::wstring before = TextAfterPlanCheck();
    Open();
    Press(m_dlg, ID_WIZNEXT);
    CWzdPageParams& params = m_dlg->m_params;
    EXPECT_EQ(params.m_pMode->GetCheckedIndex(), 2);
    EXPECT_EQ(params.m_pPopulation->GetCheckedIndex(), 2);
    int limit = 0;
    ASSERT_TRUE(params.m_pLimit->GetIntValue(limit));
    EXPECT_EQ(limit, 77);
    EXPECT_EQ(params.m_pRules->GetCheckedIndex(), 0);
    SavePicture("solver_parameters_page.png");

    params.m_pMode->SetCheckedIndex(0);
    Press(m_dlg, ID_WIZNEXT);
    EXPECT_EQ(m_data.m_nMode, 0);
    EXPECT_EQ(m_data.m_nDuration, 77);

    m_answerer.m_script = {MessageAnswer::No, MessageAnswer::Yes};
    Press(m_dlg, IDCANCEL);
    EXPECT_TRUE(m_dlg->IsWindowVisible()) << "No keeps the wizard open";
    Press(m_dlg, IDCANCEL);
    Conclude(false);
    EXPECT_EQ(m_data.m_nMode, 2);
    EXPECT_EQ(SavedText(), before);
}

// The parameters' info pane shows the label and description of each row whole.
TEST_F(SolverWizardTest, TheParametersDescribeEveryRowWhole) {
    PlantTimetable(3, 1, 1);
    Open();
    Press(m_dlg, ID_WIZNEXT);
    COptionTree& tree = m_dlg->m_params.m_tree;
    COptionTreeInfo& info = tree.GetInfo();
    CRect pane;
    info.GetClientRect(&pane);
    std::vector<COptionTreeItem*> rows;
    tree.EnumItems(nullptr, [](COptionTree*, COptionTreeItem* item, LPARAM list) {
        reinterpret_cast<std::vector<COptionTreeItem*>*>(list)->push_back(item);
        return 1;
    }, reinterpret_cast<LPARAM>(&rows));
    for (COptionTreeItem* row : rows)
        EXPECT_LE(info.HeightFor(row->GetLabel(), row->GetInfoText()), pane.Height()) << row->GetLabel().ToUtf8();
    EXPECT_EQ(rows.size(), 5u);
    SavePicture("solver-wizard-parameters.png");
}

TEST_F(SolverWizardTest, TheFilterPreviewLeavesTheTimetableAloneAndNextStoresTheSelection) {
    PlantTimetable(4, 2, 6);
    const size_t entries = m_data.m_arrEntries.size();
    Open();
    Press(m_dlg, ID_WIZNEXT);
    Press(m_dlg, ID_WIZNEXT);
    CWzdPageFilter& filter = m_dlg->m_filter;
    ASSERT_EQ(m_dlg->GetActivePage(), &filter);
    EXPECT_FALSE(filter.m_list.IsWindowEnabled());
    filter.m_kind.SetCurSel(1);
    filter.SendMessage(WM_COMMAND, MAKEWPARAM(1028, CBN_SELCHANGE), reinterpret_cast<LPARAM>(filter.m_kind.GetSafeHwnd()));
    EXPECT_TRUE(filter.m_list.IsWindowEnabled());
    ASSERT_GT(filter.m_list.GetItemCount(), 0) << "the activities of the open entries are weighed";
    EXPECT_TRUE(filter.m_list.GetCheck(0));
    EXPECT_EQ(m_data.m_arrEntries.size(), entries) << "the preview removes no entry";
    EXPECT_EQ(CountUnplaced(), 6);
    Press(m_dlg, ID_WIZNEXT);
    EXPECT_EQ(m_data.m_nSolverSelection, 1);
    EXPECT_EQ(static_cast<int>(m_data.m_arrSolverIds.size()), std::min(filter.m_list.GetItemCount(), 11));
}

// The modal wizard as the solver command runs it: a finished run is kept as one undo step.
TEST_F(SolverWizardTest, RunSolverWizardKeepsAFinishedRunAsOneUndoStep) {
    PlantTimetable(4, 2, 3);
    RunModal([&] {
        GoToRunPage(0, 50);
        Start();
        ASSERT_TRUE(WaitForSummary());
        Press(m_dlg, ID_WIZFINISH);
    });
    EXPECT_EQ(CountUnplaced(), 0);
    ASSERT_TRUE(m_data.HasUndoSnapshot());
    m_data.Undo(FALSE);
    EXPECT_EQ(CountUnplaced(), 3) << "the snapshot holds the plan before the run";
}

TEST_F(SolverWizardTest, RunSolverWizardCancelledLeavesTheDocumentAsItWas) {
    PlantTimetable(3, 1, 2);
    const std::wstring before = TextAfterPlanCheck();
    RunModal([&] {
        Press(m_dlg, ID_WIZNEXT);
        m_dlg->m_params.m_pMode->SetCheckedIndex(1);
        m_dlg->m_params.m_pLimit->SetIntText(9);
        Press(m_dlg, ID_WIZNEXT);
        ASSERT_EQ(m_data.m_nMode, 1) << "the page wrote its values";
        m_answerer.m_script = {MessageAnswer::Yes};
        Press(m_dlg, IDCANCEL);
    });
    EXPECT_EQ(m_answerer.m_asked.size(), 1u);
    EXPECT_EQ(SavedText(), before);
    EXPECT_FALSE(m_data.HasUndoSnapshot());
}

// A run the user cancels takes itself back and leaves the one undo level to the edit before it.
TEST_F(SolverWizardTest, RunSolverWizardCancelledAfterARunKeepsTheEarlierEditUndoable) {
    PlantTimetable(4, 2, 3);
    m_data.m_arrEntities.front().m_strName = L"Renamed by the user";
    const std::wstring edited = TextAfterPlanCheck();
    m_data.m_arrEntities.front().m_strName = L"E1";
    m_data.SaveUndo();  // the user's edit, undoable
    m_data.m_arrEntities.front().m_strName = L"Renamed by the user";
    RunModal([&] {
        GoToRunPage(0, 50);
        Start();
        ASSERT_TRUE(WaitForSummary());
        m_answerer.m_script = {MessageAnswer::Yes};
        Press(m_dlg, IDCANCEL);
    });
    EXPECT_EQ(SavedText(), edited) << "the run is taken back";
    ASSERT_TRUE(m_data.CanUndo()) << "the earlier edit's level stays";
    m_data.Undo(TRUE);
    EXPECT_EQ(m_data.m_arrEntities.front().m_strName, CString(L"E1")) << "Undo takes back the earlier edit";
}

// A second run in the same wizard starts from the plan as the first run left it: the wizard's
// one snapshot still holds the plan before both, and the Finish keeps every activity's entries
// its own. A week template whose activities are planned shorter than their durations: the first
// run places the open entries (none), the second every activity's missing entries.
// Every stage of a run ends on Stop, held there by the run's own check: the preparation, the
// search's model and set-up, the genetic mode's clash count, first placement and starts, the
// search, the exhaustive mode's partial placement after a search without a complete one (the
// repair of the deepest placement, a greedy descent, the ejection walk) and the readying of the
// result. The page answers while the worker is held, a stop before anything was searched or
// placed leaves every lesson where it was, a stop in the search keeps what it had placed with
// what fits beside it, and a stop once the search has ended keeps its placement, a partial one as
// far as it had got. Closing the wizard at any stage ends the run too.
struct StageCase {
    SolverStage stage;
    int mode;
    bool placed;  // the open lessons have a time after the stop
    const char* name;
    // Open lessons beyond the free hours: the search finds no complete placement.
    int extra = 0;
    int check = 1;  // the run is held at this check of the stage
    int bar = -1;   // the run's progress while it is held there; -1: not looked at
};

const StageCase kStages[] = {
    {SolverStage::Preparation, 0, false, "preparation"},
    {SolverStage::ModelBuild, 0, false, "model"},
    {SolverStage::SearchSetup, 0, false, "set-up"},
    {SolverStage::Search, 0, false, "tree search"},
    // Once the search has placed a lesson, a stop fills in what fits beside it.
    {SolverStage::Search, 0, true, "tree search, a lesson placed", 0, 2},
    // Four open lessons for three free hours: the search places none (one class has fewer free
    // hours than lessons), the repair of its deepest placement asks before each of the four, the
    // greedy descent before each of its steps, then the ejection walk before each of its own. The
    // bar shows the placement only from the walk on, which starts from the three placed.
    {SolverStage::Partial, 0, false, "partial placement, nothing placed yet", 1, 1, 0},
    {SolverStage::Partial, 0, true, "partial placement, greedy descent", 1, 5, 0},
    {SolverStage::Partial, 0, true, "partial placement, ejection walk", 1, 100, 3},
    {SolverStage::Merge, 0, true, "result, exhaustive"},
    {SolverStage::Preparation, 1, false, "preparation, genetic"},
    {SolverStage::ClashRatio, 1, false, "clash count"},
    {SolverStage::SearchSetup, 1, false, "rules' set-up"},
    {SolverStage::FirstPlacement, 2, false, "first placement"},
    {SolverStage::Starts, 1, false, "starts"},
    {SolverStage::Search, 1, false, "generations"},
    {SolverStage::Merge, 2, true, "result, genetic"},
    {SolverStage::Account, 0, true, "account"},
};

class SolverWizardStages : public SolverWizardTest {
protected:
    void TearDown() override {
        // The worker is joined first: the hold lives until then.
        SolverWizardTest::TearDown();
        CSolverControl::s_onCheck = nullptr;
    }
    // The run waits at the check of the stage (the first by default) until it is asked to stop.
    void HoldAt(SolverStage stage, int check = 1) {
        m_reached = false;
        m_heldOnPageThread = false;
        m_checks = 0;
        const std::thread::id page = std::this_thread::get_id();
        CSolverControl::s_onCheck = [this, stage, check, page](SolverStage at, CSolverControl& control) {
            if (at != stage || ++m_checks != check || m_reached.exchange(true)) return;
            if (std::this_thread::get_id() == page) {
                m_heldOnPageThread = true;
                return;
            }
            while (control.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
    }
    std::map<std::uint64_t, double> Starts() const {
        std::map<std::uint64_t, double> starts;
        for (const CTimetableEntry& entry : m_data.m_arrEntries) starts[entry.GetSerial()] = entry.m_dtStart.m_dt;
        return starts;
    }

    std::atomic<bool> m_reached{false};
    std::atomic<bool> m_heldOnPageThread{false};
    std::atomic<int> m_checks{0};
};

TEST_F(SolverWizardStages, StopEndsARunAtEveryStage) {
    for (const bool close : {false, true}) {
        for (const StageCase& c : kStages) {
            SCOPED_TRACE(std::string(c.name) + (close ? ", wizard closed" : ", Stop"));
            m_data.ResetToNew(FALSE);
            m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
            PlantTimetable(4, 2, 3);
            // More lessons of an open lesson's activity than its class has free hours.
            int activity = 0;
            for (const CTimetableEntry& entry : m_data.m_arrEntries)
                if (IsUnplacedDate(entry.m_dtStart)) activity = entry.m_nActivity;
            for (int i = 0; i < c.extra; ++i) AddOpenEntry(activity);
            const auto before = Starts();
            m_data.DiscardUndo();
            Open();
            GoToRunPage(c.mode, 5);
            HoldAt(c.stage, c.check);
            Start();
            CWzdPageSolver& page = m_dlg->m_solver;
            ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return m_reached.load(); }));
            EXPECT_FALSE(m_heldOnPageThread) << "the stage runs on the worker";
            if (c.bar >= 0) {
                EXPECT_EQ(page.m_control.m_nProgress.load(), c.bar) << "the part of the stage it is held in";
            }
            EXPECT_EQ(Starts(), before) << "the plan is untouched while the worker works";
            // The page handles what is posted to it while the worker is held.
            page.PostMessage(WM_SOLVER_IMPROVED, 0, 0);
            EXPECT_TRUE(vorn_test::ProcessEventsUntil(
                [&] { return Logged(c.mode == 0 ? IDS_SOLVER_SEARCH_IMPROVED : IDS_SOLVER_GENETIC_IMPROVED_ONE); }));
            EXPECT_TRUE(page.IsRunning());
            if (close) {
                CloseWizard();
            } else {
                Start();  // the same button stops
                ASSERT_TRUE(WaitForSummary());
                EXPECT_TRUE(Logged(IDS_SOLVER_STOPPING));
                EXPECT_FALSE(page.HasWorker());
                EXPECT_TRUE(Enabled(m_dlg, IDCANCEL));
                EXPECT_EQ(page.GetTally().m_nPlaced, c.placed ? 3 : 0);
                EXPECT_TRUE(page.GetTally().m_arrUnplaced.empty()) << "a stopped run gives no account";
            }
            // A closed wizard's run is rolled back whole, so only a stop's placement counts.
            if (!close) EXPECT_EQ(CountUnplaced(), (c.placed ? 0 : 3) + c.extra);
            if (!c.placed) EXPECT_EQ(Starts(), before) << "every lesson stays where it was";
            EXPECT_EQ(m_data.m_arrEntries.size(), 72u + static_cast<std::size_t>(c.extra));
            if (!close) CloseWizard();
            CSolverControl::s_onCheck = nullptr;
        }
    }
}

// The account of the lessons left is the last step of the worker; the button stops it as it stops
// the search, and the result page shows without it. A run left to its end gives the whole
// account, as a fresh one of the plan.
TEST_F(SolverWizardStages, TheButtonStopsTheAccountOfTheLessonsLeft) {
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopped" : "to its end");
        m_data.ResetToNew(FALSE);
        m_data.m_dtStartDate = COleDateTime(2024, 3, 4, 0, 0, 0);
        // Class 1 is busy every hour: the eleven extra lessons stay without a time.
        PlantTimetable(3, 2, 0);
        for (int i = 0; i < 11; ++i) {
            AddActivity(9000 + i, {1, 101}, 1);
            AddOpenEntry(9000 + i);
        }
        m_data.DiscardUndo();
        Open();
        GoToRunPage(0, 5);
        if (stop) HoldAt(SolverStage::Account);
        Start();
        CWzdPageSolver& page = m_dlg->m_solver;
        if (stop) {
            ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return m_reached.load(); }));
            vorn_test::DeliverPostedEvents();
            EXPECT_EQ(m_dlg->GetActivePage(), &page) << "the result waits for the account";
            EXPECT_TRUE(Enabled(&page, 12325));
            EXPECT_FALSE(Enabled(m_dlg, IDCANCEL));
            Start();
        }
        ASSERT_TRUE(WaitForSummary());
        EXPECT_EQ(Logged(IDS_SOLVER_STOPPING), stop);
        EXPECT_FALSE(page.HasWorker());
        EXPECT_TRUE(Enabled(m_dlg, IDCANCEL));
        const CPlacementTally& tally = page.GetTally();
        EXPECT_EQ(tally.m_nUnplaced, 11);
        if (stop) {
            EXPECT_TRUE(tally.m_arrUnplaced.empty());
        } else {
            ASSERT_EQ(tally.m_arrUnplaced.size(), 11u);
            for (const CUnplacedLessons& left : tally.m_arrUnplaced) {
                EXPECT_EQ(left.m_nBlocker, 1) << left.m_nActivity;
                EXPECT_GT(left.m_nTimes, 0);
                EXPECT_EQ(left.m_nBlocked, left.m_nTimes);
            }
        }
        CloseWizard();
        CSolverControl::s_onCheck = nullptr;
    }
}

// A second run in the same wizard that is stopped while it prepares leaves the plan as the first
// run left it: nothing of its half-prepared copy comes into the plan, the entries' slot options
// among it.
TEST_F(SolverWizardStages, ASecondRunStoppedWhileItPreparesLeavesThePlanAsTheFirstLeftIt) {
    PlantTimetable(4, 2, 3);
    m_data.DiscardUndo();
    Open();
    GoToRunPage(0, 5);
    Start();
    ASSERT_TRUE(WaitForSummary());
    const auto slotCounts = [this] {
        std::vector<std::size_t> counts;
        for (const CTimetableEntry& entry : m_data.m_arrEntries) counts.push_back(entry.m_arrSlots.size());
        return counts;
    };
    const std::wstring saved = SavedText();
    const std::vector<std::size_t> slotsAfterFirst = slotCounts();
    Press(m_dlg, ID_WIZBACK);
    ASSERT_EQ(m_dlg->GetActivePage(), &m_dlg->m_solver);
    HoldAt(SolverStage::Preparation);
    Start();
    ASSERT_TRUE(vorn_test::ProcessEventsUntil([&] { return m_reached.load(); }));
    Start();  // the same button stops
    ASSERT_TRUE(WaitForSummary());
    EXPECT_TRUE(SavedText() == saved) << "the saved plan changed";
    EXPECT_EQ(slotCounts(), slotsAfterFirst);
    CloseWizard();
}

struct RerunCase {
    int mode;
    int limit;
    bool keepsPlacedLessons;  // the exhaustive search moves no placed lesson
    const char* name;
};

class SolverWizardRerun : public SolverWizardTest, public ::testing::WithParamInterface<RerunCase> {
protected:
    void PlanWeekTemplate() {
        m_data.m_dtStartDate = COleDateTime(2000, 1, 3, 0, 0, 0);
        m_data.m_dtFirstWeekday = m_data.m_dtStartDate;
        m_data.m_nDays = 5;
        for (int id : {1, 2}) AddEntity(id, kEntityClass);
        for (int id : {3, 4}) AddEntity(id, kEntityTeacher);
        AddActivity(kMaths, {1, 3}, 3);
        AddActivity(kEnglish, {2, 4}, 2);
        AddActivity(kMusic, {1, 4}, 2);
        AddActivity(kScience, {2, 3}, 1);
        AddLesson(kMaths, 0, 8);
        AddLesson(kMusic, 1, 9);
    }
    void AddLesson(int activity, int day, int hour) {
        CTimetableEntry entry(COleDateTime(2000, 1, 3 + day, hour, 0, 0), Minutes(60));
        entry.m_nActivity = activity;
        entry.m_nState = kStateMovable;
        m_data.m_arrEntries.push_back(entry);
    }
    void ChooseWhatToPlace(int kind) {
        CWzdPageFilter& filter = m_dlg->m_filter;
        filter.m_kind.SetCurSel(kind);
        filter.SendMessage(WM_COMMAND, MAKEWPARAM(1028, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(filter.m_kind.GetSafeHwnd()));
    }
    static constexpr int kMaths = 1, kEnglish = 2, kMusic = 3, kScience = 4;
};

TEST_P(SolverWizardRerun, ASecondRunKeepsEveryActivitysEntriesItsOwn) {
    const RerunCase c = GetParam();
    PlanWeekTemplate();
    struct Lesson {
        std::uint64_t serial;
        int activity;
        COleDateTime start;
    };
    std::vector<Lesson> lessons;
    for (const CTimetableEntry& entry : m_data.m_arrEntries)
        lessons.push_back({entry.GetSerial(), entry.m_nActivity, entry.m_dtStart});

    Open();
    GoToRunPage(c.mode, c.limit);
    Start();
    ASSERT_TRUE(WaitForSummary());
    EXPECT_EQ(m_data.m_arrEntries.size(), lessons.size()) << "the open entries' run makes no entry";
    Press(m_dlg, ID_WIZBACK);
    Press(m_dlg, ID_WIZBACK);
    ASSERT_EQ(m_dlg->GetActivePage(), &m_dlg->m_filter);
    // Through every choice, as the arrow keys go, so that the preview weighs the plan too.
    for (int kind : {1, 2, 3}) ChooseWhatToPlace(kind);
    Press(m_dlg, ID_WIZNEXT);
    ASSERT_EQ(m_dlg->GetActivePage(), &m_dlg->m_solver);
    Start();
    ASSERT_TRUE(WaitForSummary());
    Press(m_dlg, ID_WIZFINISH);
    Conclude(true);

    std::map<int, int> minutes;
    for (const CTimetableEntry& entry : m_data.m_arrEntries) {
        EXPECT_FALSE(IsUnplacedDate(entry.m_dtStart)) << "activity " << entry.m_nActivity;
        minutes[entry.m_nActivity] += WholeMinutes(entry.m_tsLength.m_span);
    }
    EXPECT_EQ(minutes, (std::map<int, int>{{kMaths, 180}, {kEnglish, 120}, {kMusic, 120}, {kScience, 60}}));
    for (const Lesson& lesson : lessons) {
        const auto entry = m_data.FindEntryBySerial(lesson.serial);
        ASSERT_NE(entry, m_data.m_arrEntries.end()) << "a lesson of the plan is never dropped";
        EXPECT_EQ(entry->m_nActivity, lesson.activity);
        if (c.keepsPlacedLessons) EXPECT_EQ(CompareTimesApprox(entry->m_dtStart, lesson.start), 0);
    }
    ASSERT_TRUE(m_data.HasUndoSnapshot());
    m_data.Undo(FALSE);
    ASSERT_EQ(m_data.m_arrEntries.size(), lessons.size()) << "one Undo takes back both runs";
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        EXPECT_EQ(m_data.m_arrEntries[i].m_nActivity, lessons[i].activity);
        EXPECT_EQ(CompareTimesApprox(m_data.m_arrEntries[i].m_dtStart, lessons[i].start), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SolverWizardRerun,
                         ::testing::Values(RerunCase{0, 50, true, "Exhaustive"},
                                           RerunCase{2, 5, false, "GeneticFromCurrent"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
