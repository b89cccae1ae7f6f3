// The absence wizard driven page by page: what each page lists, what Next and Finish hand to
// the command (Finish reads every page as it shows), the refused category, Cancel, range mode,
// what the result makes of the plan's entities, and a picture of each page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../controls/language_pack_fixture.h"
#include "../platform/core/pinned_time_zone.h"
#include "controls/app_document.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_radio.h"
#include "dialog_picture.h"
#include "dialogs/absence_wzd_days.h"
#include "dialogs/absence_wzd_details.h"
#include "dialogs/absence_wzd_dlg.h"
#include "dialogs/absence_wzd_entities.h"
#include "dialogs/absence_wzd_summary.h"
#include "model/absence.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/scripted_answerer.h"
#include "platform/ui/test_support.h"
#include "option_tree_input.h"
#include "platform/ui/client_dc.h"
#include "resource_ids.h"

namespace {

// SetUp fills a small plan, Start builds the wizard over its pages, and each test then presses the
// wizard's buttons and sets the pages' controls directly. The page constructors take no plan, so
// it must be registered with SetAppDocument before Start. The entity page writes to ids and the
// details page to absence, both owned by the fixture; the day flags and the summary's choices stay
// in the page objects. All of them can still be read after the wizard has ended, because its
// window goes but the objects remain.
class AbsenceWzdTest : public EnglishPackTest {
protected:
    void SetUp() override {
        EnglishPackTest::SetUp();
        data.m_nDays = 5;
        // A Monday, so the five plan days end on Friday 6 September, the date the hand-over test
        // expects for day index 4.
        data.SetStartDate(COleDateTime(2024, 9, 2, 0, 0, 0));
        // Types 0 to 5 are each present, and type 0 twice: with 5a current, 5b is still there to
        // be offered as another class.
        const struct {
            int id, type;
            const wchar_t* name;
        } entities[] = {{1, 0, L"5a"}, {2, 0, L"5b"}, {3, 1, L"Ms Green"}, {4, 2, L"Mr Lee"},
                        {5, 3, L"Helper"}, {6, 4, L"Room 12"}, {7, 5, L"Projector"}};
        for (const auto& e : entities) {
            CEntity entity;
            entity.m_nId = e.id;
            entity.m_nType = e.type;
            entity.m_strName = e.name;
            data.m_arrEntities.push_back(entity);
        }
        // The entities were pushed straight into the array, so its index is dropped before
        // anything looks an entity up by id.
        data.m_arrEntities.InvalidateIndex();
        // The current entity is not listed on the entity page, yet it comes first in ids.
        data.m_nCurrentEntity = 1;
        data.Settings().GetWordList(WordList::Categories) = {L"Illness", L"Training"};
        data.Settings().GetWordList(WordList::Funders) = {L"School"};
        SetAppDocument(&data);
    }
    void TearDown() override {
        if (wizard && wizard->GetSafeHwnd()) wizard->DestroyWindow();
        // The wizard holds plain pointers to the pages, so it goes here, before the fixture's
        // members are destroyed. The plan is unregistered next, while data still exists.
        wizard.reset();
        SetAppDocument(nullptr);
        EnglishPackTest::TearDown();
    }
    // Without dayMode the day page object is still created but not added to m_pages, so days may
    // be used in either mode. A failed ASSERT here leaves only Start, not the test that called it.
    void Start(bool dayMode, const wchar_t* person = L"") {
        // On a second Start this replaces the old wizard first, before the pages it points to are
        // replaced below.
        wizard = std::make_unique<CAbsenceWzdDlg>();
        wizard->m_strPerson = person;
        days = std::make_unique<CWzdPageAbsenceDays>();
        entities = std::make_unique<CWzdPageAbsenceEntities>(&ids);
        details = std::make_unique<CWzdPageAbsenceDetails>(&absence);
        summary = std::make_unique<CWzdPageAbsenceSummery>();
        if (dayMode) wizard->m_pages.push_back(days.get());
        // The order in m_pages is the order Next follows. The casts give the braced list one
        // element type, since three different pointer types would not compile there.
        for (CWizardPage* page : {static_cast<CWizardPage*>(entities.get()), static_cast<CWizardPage*>(details.get()),
                                  static_cast<CWizardPage*>(summary.get())})
            wizard->m_pages.push_back(page);
        ASSERT_TRUE(wizard->Create(IDD_ABSENCE_WIZARD, nullptr));
        wizard->ShowWindow(SW_SHOW);
        vorn_test::ProcessEvents();
    }
    // Presses a wizard button as the user does; a disabled one does nothing.
    void Press(UINT id) {
        // The click lands in the middle of the button's client area and the pending events are
        // run, so a page change has happened by the time Press returns.
        CWnd* button = wizard->GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        CRect r;
        button->GetClientRect(&r);
        vorn_test::Click(button, r.CenterPoint());
        vorn_test::ProcessEvents();
    }
    CWizardPage* Active() const { return wizard->GetActivePage(); }
    // The end is read from the window's visibility, which serves for Finish and Cancel alike.
    bool Ended() const { return !wizard->IsWindowVisible(); }
    // Rows are plan day indices counted from 0. This sets only the list's ticks; the tests read
    // dayFlags after a button press has taken them over.
    void TickDays(std::initializer_list<int> rows) {
        for (int row : rows) days->m_list.SetCheck(row, TRUE);
    }
    // Items are matched by the entity id in their item data, not by name. An id that is not
    // listed, such as the current entity's, ticks nothing and reports no failure.
    void TickEntity(int id, BOOL tick = TRUE) {
        for (HTREEITEM group : entities->m_hGroups)
            for (HTREEITEM item = entities->m_tree.GetChildItem(group); item; item = entities->m_tree.GetNextSiblingItem(item))
                if (static_cast<int>(entities->m_tree.GetItemData(item)) == id) entities->m_tree.SetCheck(item, tick);
    }
    // Names come group by group and from top to bottom within a group, so comparing the result
    // also checks the grouping.
    std::vector<CString> Listed() {
        std::vector<CString> names;
        for (HTREEITEM group : entities->m_hGroups)
            for (HTREEITEM item = entities->m_tree.GetChildItem(group); item; item = entities->m_tree.GetNextSiblingItem(item))
                names.push_back(entities->m_tree.GetItemText(item));
        return names;
    }
    // Sets the rows' texts without opening their editors; the path through an editor has its own
    // test, ACategoryTypedIntoTheListStaysOnTab.
    void FillDetails(const wchar_t* category, const wchar_t* reason) {
        details->m_pCategory->SetWindowText(category);
        details->m_pReason->SetWindowText(reason);
    }
    std::vector<int> Flags() const { return std::vector<int>(days->dayFlags.begin(), days->dayFlags.end()); }

    // Declared first, so the zone is pinned before the plan and its dates are made, and released
    // after they are gone.
    CPinnedTimeZone zone{"Europe/Berlin"};
    CScheduleData data;
    CScriptedAnswerer answerer;
    // The entity page keeps a pointer to ids and the details page one to absence, so both are
    // declared before the pages and outlive them.
    std::vector<int> ids;
    CAbsence absence;
    std::unique_ptr<CAbsenceWzdDlg> wizard;
    std::unique_ptr<CWzdPageAbsenceDays> days;
    std::unique_ptr<CWzdPageAbsenceEntities> entities;
    std::unique_ptr<CWzdPageAbsenceDetails> details;
    std::unique_ptr<CWzdPageAbsenceSummery> summary;
};

TEST_F(AbsenceWzdTest, PagesListThePlanDaysAndTheOtherClassesAndStaff) {
    Start(true);
    EXPECT_EQ(days->m_list.GetItemCount(), 5);
    EXPECT_EQ(days->m_list.GetItemText(0, 0), data.FormatDayTitle(0));
    TickDays({1, 3});
    Press(ID_WIZNEXT);
    // The flags cover the largest possible plan, not just this one: rows 1 and 3 set entries 1 and
    // 3, and entries past the fifth day stay 0.
    EXPECT_EQ(Flags(), (std::vector<int>{0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Active(), entities.get());
    EXPECT_EQ(Listed(), (std::vector<CString>{L"5b", L"Ms Green", L"Mr Lee"}))
        << "the current entity and types 3 to 5 are not offered";
    Press(ID_WIZNEXT);
    EXPECT_EQ(ids, std::vector<int>{1}) << "with nothing ticked, the current entity alone";
    // Back on the first page every day starts unticked again.
    Press(ID_WIZBACK);
    Press(ID_WIZBACK);
    EXPECT_EQ(Active(), days.get());
    EXPECT_FALSE(days->m_list.GetCheck(1));
}

TEST_F(AbsenceWzdTest, NextAndFinishHandTheResultsOver) {
    Start(true);
    TickDays({0, 4});
    Press(ID_WIZNEXT);
    // The staff member is ticked before the class, yet ids ends up as 1, 2, 3: the order comes
    // from the tree, not from the ticking.
    TickEntity(3);
    TickEntity(2);
    Press(ID_WIZNEXT);
    struct Refused {
        const wchar_t* category;
    };
    // A category of blanks counts as empty. The recorded boxes are cleared in each round, so
    // exactly one new message is expected each time.
    for (const Refused& c : {Refused{L""}, Refused{L"   "}}) {
        answerer.m_messageBoxes.clear();
        FillDetails(c.category, L"Course");
        Press(ID_WIZNEXT);
        EXPECT_EQ(Active(), details.get()) << "an empty category keeps the page";
        ASSERT_EQ(answerer.m_messageBoxes.size(), 1u);
        EXPECT_EQ(answerer.m_messageBoxes[0].text, LoadResString(IDS_DLG_ABSENCE_NO_CATEGORY));
    }
    // The blanks around the word are trimmed on the way to the absence, which ends up with
    // "Training".
    FillDetails(L" Training ", L"Course");
    details->m_pPaid->SetCheckedIndex(1);
    Press(ID_WIZNEXT);
    EXPECT_EQ(Active(), summary.get());
    EXPECT_TRUE(summary->IsDlgButtonChecked(1068));
    EXPECT_TRUE(summary->IsDlgButtonChecked(1069));
    // Both boxes start ticked. After 1069 is cleared, Finish leaves forceAbsence at 0, while
    // cancelEntries is 1.
    summary->CheckDlgButton(1069, BST_UNCHECKED);
    Press(ID_WIZFINISH);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Flags()[0], 1);
    EXPECT_EQ(Flags()[4], 1);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3})) << "the current entity, then the classes, then the staff";
    EXPECT_EQ(absence.m_strCategory, L"Training");
    EXPECT_EQ(absence.m_strReason, L"Course");
    EXPECT_EQ(absence.m_bPaid, 1);
    EXPECT_EQ(absence.m_bApproved, 0);
    EXPECT_EQ(summary->cancelEntries, 1);
    EXPECT_EQ(summary->forceAbsence, 0);

    // What the command makes of it: a whole-day absence per entity and ticked day.
    for (int id : ids)
        for (int day = 0; day < CWzdPageAbsenceDays::kMaxDays; ++day)
            if (days->dayFlags[static_cast<std::size_t>(day)])
                data.FindEntity(id)->SetWholeDayAbsence(data, day, true, absence, summary->forceAbsence != 0);
    // Days 0 and 4 were ticked, so each entity gets two absences in day order; index 1 is 2
    // September plus four days, the 6th.
    for (int id : {1, 2, 3}) {
        const CEntity& entity = *data.FindEntity(id);
        ASSERT_EQ(entity.m_arrAbsences.size(), 2u) << id;
        EXPECT_EQ(entity.m_arrAbsences[0].m_strCategory, L"Training");
        EXPECT_EQ(entity.m_arrAbsences[1].m_dtStart.GetDay(), 6) << "Friday, the fifth plan day";
    }
    // Mr Lee was offered on the entity page but not ticked, so he gets nothing.
    EXPECT_TRUE(data.FindEntity(4)->m_arrAbsences.empty());
}

// Each case walks to the summary, so the earlier pages have handed over once, then goes back,
// changes one control and finishes from there. Results kept from the first pass would show: the
// entity case would give 1, 3 instead of 1, 3, 4.
TEST_F(AbsenceWzdTest, FinishFromAnEarlierPageTakesWhatThatPageShowsNow) {
    enum class Change { Entities, Reason, Category };
    struct Case {
        const char* what;
        Change change;
        bool ends;
    };
    const Case cases[] = {
        {"another staff member ticked on the entity page", Change::Entities, true},
        {"the reason cleared on the details page", Change::Reason, true},
        {"the category cleared on the details page: refused", Change::Category, false},
    };
    for (const auto& c : cases) {
        Start(true);
        // No day is ticked here, and the day page still lets Next through.
        Press(ID_WIZNEXT);
        TickEntity(3);
        Press(ID_WIZNEXT);
        FillDetails(L"Illness", L"Flu");
        Press(ID_WIZNEXT);
        ASSERT_EQ(Active(), summary.get()) << c.what;
        Press(ID_WIZBACK);
        answerer.m_messageBoxes.clear();
        switch (c.change) {
        case Change::Entities:
            Press(ID_WIZBACK);
            // Entity 3 is still ticked after going back, so this adds to the choice instead of
            // replacing it.
            TickEntity(4);
            break;
        case Change::Reason: details->m_pReason->SetWindowText(L""); break;
        case Change::Category: details->m_pCategory->SetWindowText(L""); break;
        }
        Press(ID_WIZFINISH);
        EXPECT_EQ(Ended(), c.ends) << c.what;
        switch (c.change) {
        case Change::Entities: EXPECT_EQ(ids, (std::vector<int>{1, 3, 4})) << c.what; break;
        case Change::Reason: EXPECT_EQ(absence.m_strReason, L"") << c.what; break;
        case Change::Category: EXPECT_EQ(answerer.m_messageBoxes.size(), 1u) << c.what; break;
        }
        // The refused case leaves its window open, so the window is destroyed here before the next
        // Start replaces the wizard and pages.
        wizard->DestroyWindow();
        // The absence belongs to the fixture and also serves as the details page's template, so
        // the last case's values would otherwise carry over.
        absence = CAbsence();
    }
}

TEST_F(AbsenceWzdTest, AnEmptyTemplateShowsNoCategory) {
    Start(false);
    Press(ID_WIZNEXT);
    // The plan's category list has entries, but the row starts blank and does not fall back on the
    // first one, "Illness". Next is therefore refused until the user chooses.
    CString category;
    details->m_pCategory->GetWindowText(category);
    EXPECT_EQ(category, L"");
    Press(ID_WIZNEXT);
    EXPECT_EQ(Active(), details.get()) << "nothing is chosen for the planner";
}

TEST_F(AbsenceWzdTest, CancelEndsWithoutResults) {
    Start(true);
    TickDays({2});
    // The day page has handed over by now but the entity page has not, so ids lacks even the
    // current entity when Cancel comes.
    Press(ID_WIZNEXT);
    Press(IDCANCEL);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(absence.m_strCategory, L"");
    for (const CEntity& entity : data.m_arrEntities) EXPECT_TRUE(entity.m_arrAbsences.empty());
}

TEST_F(AbsenceWzdTest, RangeModeStartsOnTheEntityPage) {
    Start(false);
    EXPECT_EQ(wizard->m_pages.size(), 3u);
    EXPECT_EQ(Active(), entities.get());
    // Finish is disabled on this first visit, although the same page accepts it once the user has
    // been to the summary and come back.
    EXPECT_FALSE(wizard->GetDlgItem(ID_WIZFINISH)->IsWindowEnabled());
    EXPECT_FALSE(days->GetSafeHwnd()) << "the day page is never made";
}

// The wizard names whose absence it records, in its caption and in the notes of its pages, and
// each note shows whole under its list.
TEST_F(AbsenceWzdTest, TheWizardNamesThePersonAndItsNotesShowWhole) {
    Start(true, L"5a");
    CString caption;
    wizard->GetWindowText(caption);
    EXPECT_EQ(caption, L"Absence of 5a");
    // Control 1069 is the note on both the day and the entity page; on the summary page the same
    // number is a check box, so this helper does not fit there.
    const auto noteOf = [](CWizardPage& page, UINT textId) {
        CString note, expected;
        page.GetDlgItemText(1069, note);
        expected.Format(LoadResString(textId), L"5a");
        EXPECT_EQ(note, expected);
        // The note's box holds its wrapped text and lies inside the page.
        CWnd* box = page.GetDlgItem(1069);
        CRect rect, client;
        box->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, so the box is converted to the page's own before
        // its bottom is compared with the client area.
        page.ScreenToClient(&rect);
        page.GetClientRect(&client);
        CClientDC dc(box);
        // The text is measured in the box's own font, since another font would wrap at other
        // places and give another height.
        CFont* old = dc.SelectObject(box->GetFont());
        // Starts with the box's width and no height. DT_CALCRECT draws nothing but extends the
        // rectangle to the wrapped text, so a note of two lines needs a box at least two lines
        // high.
        CRect needed(0, 0, rect.Width(), 0);
        dc.DrawText(note, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        dc.SelectObject(old);
        EXPECT_GE(rect.Height(), needed.Height()) << note.ToUtf8();
        EXPECT_LE(rect.bottom, client.bottom) << note.ToUtf8();
    };
    noteOf(*days, IDS_ABSENCE_DAYS_NOTE_OF);
    Press(ID_WIZNEXT);
    noteOf(*entities, IDS_ABSENCE_ALWAYS_INCLUDED);
    SavePng(GrabWindow(wizard.get()), "absence_wizard_named.png");
}

// A category typed into the list (one it does not hold) stays when Tab leaves the row, and is
// the absence's category.
TEST_F(AbsenceWzdTest, ACategoryTypedIntoTheListStaysOnTab) {
    Start(false);
    Press(ID_WIZNEXT);
    ASSERT_EQ(Active(), details.get());
    option_tree_input::EnterText(details->m_tree, details->m_pCategory, L"Jury duty");
    option_tree_input::Key(Qt::Key_Tab);
    vorn_test::ProcessEvents();
    CString category;
    details->m_pCategory->GetWindowText(category);
    EXPECT_EQ(category, L"Jury duty");
    // With its editor gone the row draws the text itself (it went blank).
    EXPECT_FALSE(details->m_pCategory->IsWindowVisible());
    // The list inside the tree is grabbed, since the value rectangle below is used as pixel
    // coordinates in this picture.
    const QImage picture = GrabWindow(&details->m_tree.GetList());
    const CRect cell = details->m_pCategory->GetValueRect();
    // Counts the pixels in the value cell darker than mid-grey, stopping at the picture's edge. A
    // blank cell stays near 0; the limit of 20 leaves room for a few stray dark pixels.
    int dark = 0;
    for (int y = cell.top; y < cell.bottom && y < picture.height(); ++y)
        for (int x = cell.left; x < cell.right && x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20) << "the typed category shows in its row";
    Press(ID_WIZNEXT);
    EXPECT_EQ(Active(), summary.get());
    EXPECT_EQ(absence.m_strCategory, L"Jury duty");
}

TEST_F(AbsenceWzdTest, PicturesOfEachPage) {
    // The category must be set before the walk: the details page starts from this absence, and
    // with an empty category Next would stay there and the fourth picture would show the wrong
    // page.
    absence.m_strCategory = L"Training";
    absence.m_strReason = L"First aid course";
    Start(true);
    TickDays({0, 2});
    SavePng(GrabWindow(wizard.get()), "absence_wizard_1_days.png");
    Press(ID_WIZNEXT);
    TickEntity(3);
    SavePng(GrabWindow(wizard.get()), "absence_wizard_2_entities.png");
    Press(ID_WIZNEXT);
    SavePng(GrabWindow(wizard.get()), "absence_wizard_3_details.png");
    Press(ID_WIZNEXT);
    SavePng(GrabWindow(wizard.get()), "absence_wizard_4_summary.png");
}

}  // namespace
