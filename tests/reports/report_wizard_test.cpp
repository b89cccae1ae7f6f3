// The report wizard driven page by page as a user does, for each report choice, with what it
// appends to the report page or writes to disk; Cancel; the rules of the days, filter and events
// pages; and a picture of the events page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QWidget>

#include <filesystem>

#include "../report_builders/report_event_fixture.h"
#include "model/xml_document.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/test_support.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_api.h"
#include "platform/ui_web/html_view.h"
#include "report_builders/report_event_filter.h"
#include "report_builders/report_options.h"
#include "reports/report_wizard.h"
#include "reports/report_wizard_dlg.h"
#include "resource_ids.h"

namespace {

// The report page as the driver sees it.
class CRecordingReportPage : public IReportWizardHost {
public:
    // Adds to what is already there, so a test that runs the wizard more than once must empty
    // m_body between runs; m_appends tells one append apart from several.
    void AppendReportHtml(const CString& html) override { m_body += html; ++m_appends; }
    CReportFilter& GetReportFilter() override { return m_filter; }
    // Built afresh at every call, so a test may change m_separatePages up to the moment the report
    // is built.
    CReportOptions GetReportOptions() const override {
        CReportOptions options;
        options.m_fontName = L"DejaVu Sans";
        options.m_fontSize = 12;
        options.m_separatePages = m_separatePages;
        return options;
    }
    // Empty unless a test sets m_feedPath, and choice two then refuses to leave the first page.
    CString GetFeedPath() const override { return m_feedPath; }
    void SetReportKind(int kind) override { m_kind = kind; }

    CString m_body;
    int m_appends = 0;
    CReportFilter m_filter;
    CString m_feedPath;
    bool m_separatePages = false;
    // Starts at a value other than the 1 that the tests expect, so those checks fail unless
    // SetReportKind was really called.
    int m_kind = 11;
};

// A test runs the wizard in a fixed order: Open, Choose, the days and filter pages, the events
// page, then Finish, which hands the result to m_page. The page helpers assert which page is
// active after Next, so a step left out shows up at once. An ASSERT that fails inside a helper
// leaves that helper, not the test that called it.
class ReportWizard : public ReportEventFixture {
protected:
    void SetUp() override {
        AfxSetResourcePack(&m_pack);
        // The answerer takes the place of real message boxes: what the wizard says is recorded in
        // m_asked, and no box waits for a user.
        m_data.SetServices({&m_host, &m_settings, &m_answerer, nullptr});
        // The process id in the name keeps two test processes running at the same time out of each
        // other's files.
        m_temp = std::filesystem::temp_directory_path() / ("report_wizard_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_temp);
    }
    // The window goes first, while the resource pack, the document and the page that it was built
    // with still stand. Tests that have already destroyed the window skip that call, and a test
    // that never opened a wizard has a null pointer here.
    void TearDown() override {
        if (m_wizard && m_wizard->GetSafeHwnd()) m_wizard->DestroyWindow();
        m_wizard.reset();
        AfxSetResourcePack(nullptr);
        std::filesystem::remove_all(m_temp);
    }

    // What RunReportWizard does before its modal loop, with the wizard shown modeless so that the
    // test presses its buttons.
    void Open() {
        // The wizard gets the page's own filter, and its pages write into it as the user presses
        // Next, so tests can read m_page.m_filter before Finish. Since the filter belongs to
        // m_page, it also outlives the wizard when a test opens a second one.
        m_wizard = std::make_unique<CReplacementWzd>(m_data, m_page.m_filter);
        // The feed path is taken over here, once: a test has to set m_page.m_feedPath before it
        // calls Open.
        m_wizard->m_select.m_feedPath = m_page.GetFeedPath();
        ASSERT_TRUE(m_wizard->Create(IDD_REPORT_WIZARD, nullptr));
        m_wizard->ShowWindow(SW_SHOW);
        vorn_test::ProcessEvents();
    }
    void Press(CWnd* parent, UINT id) {
        CWnd* button = parent->GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsWindowEnabled()) << id;
        // A button 100 wide and 20 high is clicked at (8, 10), one that is 10 wide at x = 5, so
        // the point stays inside narrow buttons too.
        CRect r;
        button->GetClientRect(&r);
        // Near the left edge: check boxes and radio buttons take clicks on their mark and text only.
        vorn_test::Click(button, CPoint(std::min(8, r.Width() / 2), r.Height() / 2));
        vorn_test::ProcessEvents();
    }
    // Without a modal loop nothing returns which button ended the wizard, so the flag both picks
    // the button and is passed on as the outcome. ConcludeReportWizard is given the wizard object
    // itself, so m_wizard must not be reset before this call.
    void Finish(bool finished = true) {
        Press(m_wizard.get(), finished ? ID_WIZFINISH : IDCANCEL);
        ConcludeReportWizard(m_data, m_page, *m_wizard, finished);
    }
    // Choice page: clicks the choice's radio button, then Next.
    void Choose(int choice) {
        // The radio buttons have consecutive ids from 1048 in the order of the choices: choice 3
        // presses 1051.
        Press(&m_wizard->m_select, 1048 + choice);
        Press(m_wizard.get(), ID_WIZNEXT);
        ASSERT_EQ(m_wizard->GetActivePage(), &m_wizard->m_days);
    }
    // Days page: a double click on the list ticks every day (none is ticked: today is not a plan
    // day), then Next; filter page as it stands, Next.
    void AllDaysNoFilter() {
        CListCtrl& list = m_wizard->m_days.m_list;
        CRect row;
        // The label's rectangle, not the whole row's, gives the point to click, so the double
        // click lands on the text and not on the check mark.
        ASSERT_TRUE(list.GetItemRect(0, &row, LVIR_LABEL));
        vorn_test::DoubleClick(&list, row.CenterPoint());
        vorn_test::ProcessEvents();
        // The double click toggles, so it ends with every day ticked only because none was ticked
        // before; this loop catches a start from another state.
        for (int k = 0; k < list.GetItemCount(); ++k) EXPECT_TRUE(list.GetCheck(k)) << k;
        Press(m_wizard.get(), ID_WIZNEXT);
        ASSERT_EQ(m_wizard->GetActivePage(), &m_wizard->m_filter);
        Press(m_wizard.get(), ID_WIZNEXT);
        ASSERT_EQ(m_wizard->GetActivePage(), &m_wizard->m_eventsPage);
    }
    // Events page: the texts of the rows, and ticks every row.
    std::vector<std::wstring> TickAllRows() {
        // Ticks are set through the list control, not by mouse. The texts go back to the caller,
        // who can check the number and order of the rows as well.
        CListCtrl& list = m_wizard->m_eventsPage.m_list;
        std::vector<std::wstring> rows;
        for (int k = 0; k < list.GetItemCount(); ++k) {
            rows.push_back(list.GetItemText(k, 0).str());
            list.SetCheck(k, TRUE);
        }
        return rows;
    }
    void SavePicture(const char* name) {
        // Waiting events and then pending painting are dealt with before the grab, so the picture
        // shows the page in its latest state.
        vorn_test::ProcessEvents();
        m_wizard->UpdateWindow();
        m_wizard->GetWidget()->grab().toImage().save(QString::fromStdWString(vorn_test::PicturePath(name).GetString()),
                                                     "PNG");
    }

    CScriptedMessageAnswerer m_answerer;
    CRecordingReportPage m_page;
    std::unique_ptr<CReplacementWzd> m_wizard;
    std::filesystem::path m_temp;
};

TEST_F(ReportWizard, ChoiceZeroAppendsTheEventsByEntity) {
    Open();
    Choose(0);
    AllDaysNoFilter();
    const std::vector<std::wstring> rows = TickAllRows();
    // Choice one lists 8 rows for the same document, so 3 of its events are left out here.
    EXPECT_EQ(rows.size(), 5u) << "stand-ins and absences only: cancelled, moved and new lessons have no entity";
    // The date is day first: 3 January 2000, a Monday.
    EXPECT_EQ(rows[0], L"Maths (7a), 03/01/2000");
    Finish();
    EXPECT_EQ(m_page.m_appends, 1);
    auto root = Parse(m_page.m_body);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->FindAll(L"h1").size(), 3u) << "Ames, Baker, Cole";
    EXPECT_EQ(m_page.m_kind, 1);
}

TEST_F(ReportWizard, ChoiceOneAppendsTheTickedEventsByDay) {
    Open();
    Choose(1);
    AllDaysNoFilter();
    CListCtrl& list = m_wizard->m_eventsPage.m_list;
    ASSERT_EQ(list.GetItemCount(), 8);
    // The first stand-in row selected and double-clicked ticks both stand-ins and nothing else.
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Called directly in place of a double click. It works from the selected row, which is why the
    // row is selected first.
    m_wizard->m_eventsPage.ToggleSelectedKind();
    std::vector<int> ticked;
    for (int k = 0; k < list.GetItemCount(); ++k)
        if (list.GetCheck(k)) ticked.push_back(k);
    // Row 1 was not selected and is ticked all the same, because it is of the same kind as row 0.
    EXPECT_EQ(ticked, (std::vector<int>{0, 1}));
    Finish();
    auto root = Parse(m_page.m_body);
    ASSERT_TRUE(root);
    const auto headings = root->FindAll(L"h1");
    ASSERT_EQ(headings.size(), 1u) << "both stand-ins are on Monday";
    EXPECT_EQ(headings[0]->Text(), L"Events on " + m_data.FormatDayTitle(0).str());
    EXPECT_EQ(TopTables(*root)[0]->Rows().size(), 5u) << "caption, header, two stand-ins, a remark";
}

TEST_F(ReportWizard, ChoiceTwoWritesTheFeedAndSaysWhere) {
    // Set before Open, which copies the path into the first page.
    m_page.m_feedPath = CString((m_temp / "feed.xml").c_str());
    Open();
    Choose(2);
    AllDaysNoFilter();
    const std::vector<std::wstring> rows = TickAllRows();
    ASSERT_EQ(rows.size(), 8u);
    Finish();
    // The events go to the file; the report page gets a single piece of HTML, with the notice that
    // names the count and the path.
    EXPECT_EQ(m_page.m_appends, 1);
    CString written;
    written.Format(IDS_REPORT_FEED_WRITTEN, 8, m_page.m_feedPath.GetString());
    auto said = Parse(m_page.m_body);
    ASSERT_TRUE(said);
    EXPECT_EQ(said->FindAll(L"p").at(0)->Text(), written.str());
    CXmlDocument feed;
    ASSERT_TRUE(feed.LoadFile(m_page.m_feedPath));
    // FindElement stops on an element and EnterElement goes down into it, so this chain must run
    // in this order to stand inside channel, where the items are.
    ASSERT_TRUE(feed.FindElement(L"rss") && feed.EnterElement() && feed.FindElement(L"channel") && feed.EnterElement());
    int items = 0;
    while (feed.FindElement(L"item")) ++items;
    // One item for each of the 8 ticked rows.
    EXPECT_EQ(items, 8);
    EXPECT_EQ(m_page.m_kind, 1);
}

TEST_F(ReportWizard, ChoiceTwoWithoutAFeedPathSaysSoOnTheFirstPageAndStaysThere) {
    Open();
    // The buttons are pressed one by one here, because Choose asserts that the days page follows,
    // and in this case it does not.
    Press(&m_wizard->m_select, 1048 + 2);
    Press(m_wizard.get(), ID_WIZNEXT);
    EXPECT_EQ(m_wizard->GetActivePage(), &m_wizard->m_select);
    ASSERT_EQ(m_answerer.m_asked.size(), 1u);
    EXPECT_EQ(m_answerer.m_asked[0], LoadResString(IDS_FEED_NO_PATH));
    // Another choice goes on as before.
    Choose(0);
    // Still the one message from before: choice zero needs no feed path and raises no second
    // message.
    EXPECT_EQ(m_answerer.m_asked.size(), 1u);
}

// An event report with no event to list says why on the events page, in place of an empty
// list.
TEST_F(ReportWizard, AnEventsPageWithoutEventsSaysWhy) {
    struct Case {
        const char* name;
        bool dated;
        UINT note;
    };
    // The week template has to come first: MoveToDatedWeek changes the document that both cases
    // share, and nothing moves it back.
    for (const Case& c : {Case{"week template", false, IDS_EVENTS_NEED_DATED_PLAN},
                          Case{"dated plan", true, IDS_EVENTS_NONE_CHOSEN}}) {
        SCOPED_TRACE(c.name);
        if (c.dated) MoveToDatedWeek();
        // Events come from two places, the lessons and the absences kept with each entity, so both
        // are emptied. This follows the move, so that the dated document is the one left without
        // events.
        m_data.m_arrEntries.clear();
        for (CEntity& entity : m_data.m_arrEntities) entity.m_arrAbsences.clear();
        Open();
        Choose(1);
        AllDaysNoFilter();
        CWzdPageEvents& page = m_wizard->m_eventsPage;
        // The list and the note exclude each other: with nothing to list, the note is shown and
        // the list is hidden.
        EXPECT_FALSE(page.m_list.IsWindowVisible());
        ASSERT_TRUE(page.m_note.IsWindowVisible());
        CString note;
        page.m_note.GetWindowText(note);
        EXPECT_EQ(note, LoadResString(c.note));
        if (!c.dated) SavePicture("report_wizard_events_week_template.png");
        // The next Open replaces the wizard object, so its window is closed first.
        m_wizard->DestroyWindow();
    }
}

TEST_F(ReportWizard, ChoiceThreeBalancesTheListedFilesForOneDay) {
    // Moved before the document is written, so that the plan file on disk holds the dated week
    // that the balance is asked for.
    MoveToDatedWeek();
    const std::string file = (m_temp / "week.xml").string();
    WriteDocument(file);
    Open();
    Choose(3);
    CWzdPageReportDays& days = m_wizard->m_days;
    // The balance asks for a span of dates, so the days page shows its two date fields in place of
    // the list of days.
    EXPECT_FALSE(days.m_list.IsWindowVisible());
    EXPECT_TRUE(days.m_from.IsWindowVisible());
    // Tuesday alone: Ames is away all day, Cole stands in while busy.
    days.m_from.SetTime(COleDateTime(2024, 1, 9, 10, 0, 0));
    // From and to on the same date make a window of one day, not an empty one: the last day
    // counts.
    days.m_to.SetTime(COleDateTime(2024, 1, 9, 10, 0, 0));
    // The first Next leaves the days page, the second passes the filter page as it stands.
    Press(m_wizard.get(), ID_WIZNEXT);
    Press(m_wizard.get(), ID_WIZNEXT);
    CWzdPageEvents& events = m_wizard->m_eventsPage;
    ASSERT_EQ(m_wizard->GetActivePage(), &events);
    EXPECT_TRUE(events.m_files.IsWindowVisible());
    EXPECT_FALSE(events.m_list.IsWindowVisible());
    // Puts the path straight into the list, with no file dialog. The balance reads the plan files
    // listed here.
    events.m_files.AddString(CString(file.c_str()));
    Finish();
    auto root = Parse(m_page.m_body);
    ASSERT_TRUE(root);
    std::vector<std::wstring> headings;
    for (const CHtmlNode* heading : root->FindAll(L"h1")) headings.push_back(heading->Text());
    // Baker has no heading, although the filter below names him: being in the filter does not by
    // itself give a person a balance. The blank after Cole is part of the heading's text.
    EXPECT_EQ(headings, (std::vector<std::wstring>{L"Time balance of: Ames A1", L"Time balance of: Cole "}));
    // The list of entities is filled even while the filter is off.
    EXPECT_EQ(m_page.m_filter.filterOn, 0);
    EXPECT_EQ(m_page.m_filter.entityIds, (std::vector<int>{kAmes, kBaker, kCole})) << "the staff of the open document";
}

// An event report with nothing in it says why: a week template has no events at all; in a dated
// plan without events, no day was ticked or no event is on the days ticked.
TEST_F(ReportWizard, AnEventReportWithoutEventsSaysWhy) {
    struct Case {
        const char* name;
        bool dated;
        int choice;
        bool tickDays;
        UINT notice;
    } const cases[] = {
        {"week template, by person, no day ticked", false, 0, false, IDS_EVENTS_NEED_DATED_PLAN},
        {"week template, by day, days ticked", false, 1, true, IDS_EVENTS_NEED_DATED_PLAN},
        {"dated plan, by person, no day ticked", true, 0, false, IDS_REPORT_NO_EVENT_DAYS},
        {"dated plan, by day, no day ticked", true, 1, false, IDS_REPORT_NO_EVENT_DAYS},
        {"dated plan, by person, days ticked", true, 0, true, IDS_REPORT_NO_EVENTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Skips the move once the document has a start date of its own, so the later dated cases
        // do not repeat it.
        if (c.dated && m_data.HasDefaultStartDate()) MoveToDatedWeek();
        if (c.dated) {
            m_data.m_arrEntries.clear();
            for (CEntity& entity : m_data.m_arrEntities) entity.m_arrAbsences.clear();
        }
        // Appends add up in m_body: without this the second case would find two paragraphs where
        // one is expected.
        m_page.m_body.Empty();
        Open();
        Choose(c.choice);
        // Ticks every day, since a newly opened days page has none ticked here.
        if (c.tickDays) m_wizard->m_days.ToggleAllDays();
        Press(m_wizard.get(), ID_WIZNEXT);
        Press(m_wizard.get(), ID_WIZNEXT);
        Finish();
        auto root = Parse(m_page.m_body);
        ASSERT_TRUE(root);
        const auto paragraphs = root->FindAll(L"p");
        // The notice is the only paragraph, so nothing else was reported beside it.
        ASSERT_EQ(paragraphs.size(), 1u);
        EXPECT_EQ(paragraphs[0]->Text(), LoadResString(c.notice).str());
        m_wizard->DestroyWindow();
    }
}

// The balance's dates read and show day first and open on the plan's days; the plan files of
// the last run are offered again.
TEST_F(ReportWizard, TheBalanceOpensOnThePlanDaysAndKeepsItsFiles) {
    MoveToDatedWeek();
    const std::string file = (m_temp / "week.xml").string();
    WriteDocument(file);
    Open();
    Choose(3);
    CWzdPageReportDays& days = m_wizard->m_days;
    CString from, to;
    days.m_from.GetWindowText(from);
    days.m_to.GetWindowText(to);
    // Monday 8 to Friday 12 January 2024, the days of the dated week.
    EXPECT_EQ(from, L"08/01/2024");
    EXPECT_EQ(to, L"12/01/2024");
    // A date set day first comes back as that day.
    days.m_from.SetTime(COleDateTime(2024, 1, 5, 0, 0, 0));
    days.m_from.GetWindowText(from);
    EXPECT_EQ(from, L"05/01/2024");
    Press(m_wizard.get(), ID_WIZNEXT);
    Press(m_wizard.get(), ID_WIZNEXT);
    m_wizard->m_eventsPage.m_files.AddString(CString(file.c_str()));
    Finish();
    // The start is the date set above, the end the one the page opened with, so a field left alone
    // keeps its plan day.
    EXPECT_NE(m_page.m_body.Find(L"Balance of staff time from 05/01/2024 to 12/01/2024"), -1);
    m_wizard->DestroyWindow();

    // This is a new wizard object, so the file it lists must come from what the first run stored
    // outside the wizard.
    Open();
    Choose(3);
    Press(m_wizard.get(), ID_WIZNEXT);
    Press(m_wizard.get(), ID_WIZNEXT);
    CXmlFileListBox& files = m_wizard->m_eventsPage.m_files;
    std::vector<CString> listed;
    for (int line = 0; line < files.GetCount(); ++line) {
        CString path;
        files.GetText(line, path);
        // Leaves out blank lines and the line marked with kLastItemData, which holds no file, so
        // that real paths alone are compared.
        if (!path.IsEmpty() && files.GetItemData(line) != CListBoxEx::kLastItemData) listed.push_back(path);
    }
    EXPECT_EQ(listed, std::vector<CString>{CString(file.c_str())});
}

TEST_F(ReportWizard, CancelAppendsNothing) {
    Open();
    Choose(0);
    AllDaysNoFilter();
    // With every row ticked there is something to report, so the zero below is due to Cancel and
    // not to an empty choice.
    TickAllRows();
    Finish(false);
    EXPECT_EQ(m_page.m_appends, 0);
    // The report kind is set even when the wizard is cancelled; only the append is left out.
    EXPECT_EQ(m_page.m_kind, 1);
}

TEST_F(ReportWizard, PagesRebuildWhenShownAgain) {
    Open();
    Choose(1);
    AllDaysNoFilter();
    // Back to the filter page: everything is ticked again; switch the filter on and untick the
    // first class and the first fund.
    Press(m_wizard.get(), ID_WIZBACK);
    CWzdPageReportFilter& filter = m_wizard->m_filter;
    // The tree cannot be used until the check box with id 1028 switches the filter on.
    EXPECT_FALSE(filter.m_tree.IsWindowEnabled());
    Press(&filter, 1028);
    EXPECT_TRUE(filter.m_tree.IsWindowEnabled());
    // The groups are the tree's top rows, in the order classes, categories, funds; the entries to
    // tick are their children.
    HTREEITEM classes = filter.m_tree.GetRootItem();
    HTREEITEM categories = filter.m_tree.GetNextSiblingItem(classes);
    HTREEITEM funds = filter.m_tree.GetNextSiblingItem(categories);
    ASSERT_NE(funds, nullptr);
    EXPECT_EQ(filter.m_tree.GetItemText(funds), LoadResString(IDS_FILTER_GROUP_FUNDS));
    EXPECT_EQ(filter.m_tree.GetNextSiblingItem(funds), nullptr) << "companies only for the balance";
    filter.m_tree.SetCheck(filter.m_tree.GetChildItem(classes), FALSE);  // 7a
    Press(m_wizard.get(), ID_WIZNEXT);
    // Read before Finish: leaving the filter page with Next has already stored the ticked classes,
    // here 7b alone.
    EXPECT_EQ(m_page.m_filter.entityIds, std::vector<int>{kClassB});
    // The flag drops to 0 as soon as one entry of its group is unticked; the funds, left alone,
    // keep 1.
    EXPECT_EQ(filter.m_bAllEntities, 0);
    EXPECT_EQ(filter.m_bAllFunds, 1);
    // The events page is built again from the filter each time it is reached by Next: 8 rows
    // before, 2 now.
    EXPECT_EQ(m_wizard->m_eventsPage.m_list.GetItemCount(), 2) << "the two Art lessons of 7b";

    // Back to the days page: only today's day (none) is ticked again.
    Press(m_wizard.get(), ID_WIZBACK);
    Press(m_wizard.get(), ID_WIZBACK);
    CListCtrl& days = m_wizard->m_days.m_list;
    // The ticks set earlier by AllDaysNoFilter are gone, because the days page fills its list anew
    // when it is shown.
    for (int k = 0; k < days.GetItemCount(); ++k) EXPECT_FALSE(days.GetCheck(k)) << k;
}

TEST_F(ReportWizard, WithoutFundsTheTreeHasNoFundGroupAndADoubleClickTogglesAGroup) {
    m_data.m_arrEntries[0].m_arrReplacements[0].m_strFund.Empty();
    Entity(kBaker).m_arrAbsences[0].m_strFund.Empty();
    Open();
    Choose(0);
    m_wizard->m_days.ToggleAllDays();
    Press(m_wizard.get(), ID_WIZNEXT);
    CWzdPageReportFilter& filter = m_wizard->m_filter;
    Press(&filter, 1028);
    HTREEITEM classes = filter.m_tree.GetRootItem();
    HTREEITEM categories = filter.m_tree.GetNextSiblingItem(classes);
    EXPECT_EQ(filter.m_tree.GetNextSiblingItem(categories), nullptr) << "no fund group";
    // A class row selected: the double click unticks every class; the group's own row does nothing.
    filter.m_tree.SelectItem(filter.m_tree.GetChildItem(classes));
    // One selected child is enough to untick its whole group.
    filter.ToggleSelectedGroup();
    filter.m_tree.SelectItem(categories);
    // Here the selected row is the group itself, so nothing changes; m_bAllCategories still being
    // 1 below confirms it.
    filter.ToggleSelectedGroup();
    Press(m_wizard.get(), ID_WIZNEXT);
    // Together with m_bAllEntities at 0, an empty list means that no class was chosen, not that
    // there is no limit.
    EXPECT_TRUE(m_page.m_filter.entityIds.empty());
    EXPECT_EQ(filter.m_bAllEntities, 0);
    EXPECT_EQ(filter.m_bAllCategories, 1);
    // A group that is missing from the tree counts as fully ticked, so a document without funds
    // loses no events for that reason.
    EXPECT_EQ(filter.m_bAllFunds, 1);
    EXPECT_EQ(m_wizard->m_eventsPage.m_list.GetItemCount(), 0)
        << "no class ticked: no lesson, and the absences of the people not ticked go too";
}

// A window that ends before it starts balances nothing, and the page says why with both dates.
TEST_F(ReportWizard, ChoiceThreeWithToBeforeFromSaysWhyNothingIsBalanced) {
    Open();
    Choose(3);
    // From is 10 January and to is 9 January, one day too early.
    m_wizard->m_days.m_from.SetTime(COleDateTime(2024, 1, 10, 10, 0, 0));
    m_wizard->m_days.m_to.SetTime(COleDateTime(2024, 1, 9, 10, 0, 0));
    Press(m_wizard.get(), ID_WIZNEXT);
    Press(m_wizard.get(), ID_WIZNEXT);
    Finish();
    // The explanation is itself appended as the report, so the page is not left unchanged.
    EXPECT_EQ(m_page.m_appends, 1);
    EXPECT_EQ(m_page.m_kind, 1);
    CString why;
    // The text takes the end date first and the start date second.
    why.Format(IDS_REPORT_BALANCE_TO_BEFORE_FROM, L"09/01/2024", L"10/01/2024");
    EXPECT_NE(m_page.m_body.Find(why), -1) << m_page.m_body.GetString();
    EXPECT_EQ(m_page.m_body.Find(L"<table"), -1);
}

// The pages a report body prints on, saved as pictures build/test-pictures/<name>-<n>.png.
int PrintToPictures(const CString& body, const char* name) {
    CWnd frame;
    CHtmlView view;
    // The view needs a parent window, and it is destroyed before that parent at the end.
    EXPECT_TRUE(frame.CreateEx(0, nullptr, L"page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 700), nullptr, 0));
    EXPECT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &frame, 59648));
    vorn_test::ProcessEvents();
    // A report body is only a fragment, so it is wrapped in a full document that states its
    // character set.
    EXPECT_EQ(view.WriteHtml(L"<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + body + L"</body></html>", vorn_test::kPatienceMs),
              S_OK);
    const QString pdf = QString::fromStdString(vorn_test::PicturePath(name).ToUtf8()) + QStringLiteral(".pdf");
    // Removes the PDF of an earlier run, so a print that fails cannot leave an old file to be
    // converted.
    QFile::remove(pdf);
    EXPECT_TRUE(view.PrintToPdf(CString(pdf.toStdWString()), vorn_test::kPatienceMs));
    const QFileInfo info(pdf);
    // The result is a count of files, so old pictures must go: a fourth page left from an earlier
    // run would turn a right answer of 3 into 4.
    for (const QString& old : info.dir().entryList({info.completeBaseName() + QStringLiteral("-*.png")}))
        QFile::remove(info.dir().filePath(old));
    QProcess converter;
    // Chopping the 4 characters of ".pdf" gives the prefix for the pictures:
    // report_wizard_days.pdf yields report_wizard_days-1.png and so on, one file for each page.
    converter.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                 pdf.chopped(4)});
    EXPECT_TRUE(converter.waitForFinished(60000));
    view.DestroyWindow();
    frame.DestroyWindow();
    // One picture was written for each printed page, so the number of files is the number of
    // pages.
    return static_cast<int>(info.dir().entryList({info.completeBaseName() + QStringLiteral("-*.png")}).size());
}

TEST_F(ReportWizard, TheDayReportPrintsADayOnEachPageWhenPagesAreSeparate) {
    // Reaches the report through GetReportOptions, so it has to be set before Finish.
    m_page.m_separatePages = true;
    Open();
    Choose(1);
    AllDaysNoFilter();
    TickAllRows();
    Finish();
    m_wizard->DestroyWindow();
    // The ticked events fall on three days, and each day starts a page of its own.
    EXPECT_EQ(PrintToPictures(m_page.m_body, "report_wizard_days"), 3);
}

TEST_F(ReportWizard, EventsPagePicture) {
    Open();
    Choose(1);
    AllDaysNoFilter();
    CListCtrl& list = m_wizard->m_eventsPage.m_list;
    // Ticks some rows and leaves others, so the picture shows both states.
    for (int k : {0, 2, 6}) list.SetCheck(k, TRUE);
    SavePicture("report_wizard_events_page.png");
    // The 8 rows are spread over 6 groups, so some rows share a group.
    EXPECT_EQ(list.GetGroupCount(), 6);
}

}  // namespace
