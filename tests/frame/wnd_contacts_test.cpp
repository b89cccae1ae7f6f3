// The contacts page: cards by tab, the current entity, select-by, multiple edit, the commands
// that the chime tab must not run, and copying and pasting records between two documents.
#include "frame/wnd_contacts.h"
#include "model/deletion_toll.h"

#include <cstdint>
#include <functional>

#include "model/chime_set.h"
#include "model/clipboard_fragments.h"
#include "model/entity.h"
#include "model/participation_rules.h"
#include "model/time_values.h"
#include "report_builders/week_grid.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/cmd_ui_state.h"
#include "platform/ui/dc.h"
#include "shell_fixture.h"

namespace {

CEntity Entity(int type) {
    CEntity e;
    e.m_nType = type;
    return e;
}

struct SelectCase {
    const char* what;
    void (*filter)(CSelectByFilter&);
    void (*entity)(CEntity&);
    bool match;
};
const SelectCase kSelect[] = {
    {"nothing filled", [](CSelectByFilter&) {}, [](CEntity&) {}, false},
    {"company", [](CSelectByFilter& f) { f.m_nMode = 1, f.m_strCompany = L"Acme"; },
     [](CEntity& e) { e.m_strCompany = L"Acme"; }, true},
    {"company is case-sensitive", [](CSelectByFilter& f) { f.m_nMode = 1, f.m_strCompany = L"acme"; },
     [](CEntity& e) { e.m_strCompany = L"Acme"; }, false},
    {"staff type 2", [](CSelectByFilter& f) { f.m_nMode = 1, f.m_nStaffType = 2; },
     [](CEntity& e) { e.m_nType = kEntityOtherStaff; }, true},
    {"staff type 1 of a type 2", [](CSelectByFilter& f) { f.m_nMode = 1, f.m_nStaffType = 1; },
     [](CEntity& e) { e.m_nType = kEntityOtherStaff; }, false},
    {"not available", [](CSelectByFilter& f) { f.m_nMode = 1, f.m_nAvailability = 1; },
     [](CEntity& e) { e.m_bUnavailable = 1; }, true},
    {"available", [](CSelectByFilter& f) { f.m_nMode = 1, f.m_nAvailability = 2; },
     [](CEntity& e) { e.m_bUnavailable = 1; }, false},
    {"department", [](CSelectByFilter& f) { f.m_strDepartment = L"North"; },
     [](CEntity& e) { e.m_strDepartment = L"North"; }, true},
    {"educator part", [](CSelectByFilter& f) { f.m_strText = L"Lee"; }, [](CEntity& e) { e.m_strEducator = L"Ms Lee"; },
     true},
    {"registered in time", [](CSelectByFilter& f) { f.m_dtRegistration = COleDateTime(2024, 9, 1, 0, 0, 0); },
     [](CEntity& e) { e.m_dtRegistration = COleDateTime(2024, 9, 2, 0, 0, 0); }, true},
    {"registered too early", [](CSelectByFilter& f) { f.m_dtRegistration = COleDateTime(2024, 9, 1, 0, 0, 0); },
     [](CEntity& e) { e.m_dtRegistration = COleDateTime(2024, 8, 1, 0, 0, 0); }, false},
    {"completes too late", [](CSelectByFilter& f) { f.m_dtCompletion = COleDateTime(2025, 6, 1, 0, 0, 0); },
     [](CEntity& e) { e.m_dtCompletion = COleDateTime(2025, 7, 1, 0, 0, 0); }, false},
    {"a date of 2000 is not set", [](CSelectByFilter& f) { f.m_dtRegistration = COleDateTime(2000, 1, 1, 0, 0, 0); },
     [](CEntity& e) { e.m_dtRegistration = COleDateTime(2024, 8, 1, 0, 0, 0); }, false},
};

}  // namespace

TEST(SelectBy, EachCriterionSelectsOnItsOwnAndAnEmptyFilterNothing) {
    for (const SelectCase& c : kSelect) {
        CSelectByFilter filter;
        c.filter(filter);
        CEntity entity = Entity(filter.m_nMode == 1 ? 1 : 0);
        c.entity(entity);
        EXPECT_EQ(MatchesSelectBy(filter, entity), c.match) << c.what;
    }
}

TEST(MultipleEdit, TheTemplateSetsWhatItHoldsByTheRulesOfTheType) {
    CScheduleData data;
    CEntity templ = Entity(2);
    templ.m_strCompany = L"Acme";
    templ.m_crBackground = RGB(255, 255, 255);  // white: keep the entity's own
    templ.m_crForeground = RGB(10, 20, 30);
    templ.m_nHatch = 7;                         // 6 and above: keep
    templ.m_nDays = 40;
    templ.m_nAllowedWindows = 2;
    templ.m_arrFunds = {CFund{COleDateTimeSpan(0, 2, 0, 0), L"bonus"}, CFund{COleDateTimeSpan(), L"travel"},
                        CFund{COleDateTimeSpan(0, 1, 0, 0), L"new"}};
    CEntity staff = Entity(1);
    staff.m_crBackground = RGB(1, 2, 3);
    staff.m_nHatch = 3;
    staff.m_arrFunds = {CFund{COleDateTimeSpan(0, 5, 0, 0), L"BONUS"}, CFund{COleDateTimeSpan(0, 5, 0, 0), L"Travel"}};
    CMultipleEditOptions options;
    options.chosenType = 2;
    MergeMultipleEdit(data, Entity(2), templ, options, staff);
    EXPECT_EQ(staff.m_nType, 2);
    EXPECT_EQ(staff.m_strCompany, L"Acme");
    EXPECT_EQ(staff.m_crBackground, RGB(1, 2, 3));
    EXPECT_EQ(staff.m_crForeground, RGB(10, 20, 30));
    EXPECT_EQ(staff.m_nHatch, 3);
    EXPECT_EQ(staff.m_nDays, 40);
    EXPECT_EQ(staff.m_nAllowedWindows, 2);
    ASSERT_EQ(staff.m_arrFunds.size(), 2u);  // bonus takes 2 hours, travel goes, new comes
    EXPECT_EQ(WholeMinutes(static_cast<double>(staff.m_arrFunds[0].m_tsLength)), 120);
    EXPECT_EQ(staff.m_arrFunds[1].m_strName, L"new");

    CEntity pupilClass = Entity(0);  // type 0 takes no company and no type
    templ.m_strDepartment = L"North";
    MergeMultipleEdit(data, Entity(2), templ, options, pupilClass);
    EXPECT_EQ(pupilClass.m_nType, 0);
    EXPECT_TRUE(pupilClass.m_strCompany.IsEmpty());
    EXPECT_EQ(pupilClass.m_strDepartment, L"North");
}

// A bell schedule with the bells at the hours and minutes given.
CChimeSet HourlyBells(int id, const wchar_t* name, std::vector<std::pair<int, int>> starts) {
    CChimeSet set;
    set.m_nId = id;
    set.m_strName = name;
    for (const auto& [hour, minute] : starts) set.m_arrIntervals.push_back({MakeTimeOfDay(hour, minute), CString()});
    return set;
}

// An empty week plan from Monday 3 January 2000, whose days start at 07:00, with the bell
// schedules given.
void StartWeekPlan(CScheduleData& data, CChimeSetArray chimeSets) {
    data.ResetToNew(FALSE);
    data.SetStartDate(COleDateTime(2000, 1, 3, 0, 0, 0));
    data.m_nDays = 5;
    data.m_tDayStart = MakeTimeOfDay(7, 0);
    data.m_arrChimeSets = std::move(chimeSets);
}

class ContactsTest : public ShellTest {
protected:
    std::vector<CString> CardTitles() {
        std::vector<CString> titles;
        for (const auto& card : Contacts().GetCards().m_wndBody.m_arrCards) titles.push_back(card->m_strTitle);
        return titles;
    }
    // As a click on the strip does: the tab goes to the top and the page hears its key.
    void ChooseTab(int key) {
        Contacts().GetTabs().SelectTabByKey(key);
        Contacts().SendMessage(CMyVerticalTabCtrl::kSelected, static_cast<WPARAM>(key), 0);
        vorn_test::ProcessEvents();
    }
};

TEST_F(ContactsTest, TheMainWindowShowsTheSchoolsClassesAsCards) {
    Load("school-dated.xml");
    std::size_t classes = 0;
    for (const CEntity& e : application.data.m_arrEntities) classes += e.m_nType == kEntityClass;
    EXPECT_EQ(Contacts().GetCards().m_wndBody.m_arrCards.size(), classes);
    SaveScreenPicture(frame, "contacts_page_school.png");
}

// Staff tabs make the tab's current card current; rooms and the chime tab leave it alone.
TEST_F(ContactsTest, TabsShowTheirKindsAndOnlyTheFirstThreeMoveTheCurrentEntity) {
    Load("school-dated.xml");
    CScheduleData& data = application.data;
    const int before = data.m_nCurrentEntity;
    ChooseTab(3);
    EXPECT_EQ(Contacts().GetKindMask(), 16);
    for (const auto& card : Contacts().GetCards().m_wndBody.m_arrCards) EXPECT_EQ(card->m_nKind, 4);
    EXPECT_EQ(data.m_nCurrentEntity, before);
    ChooseTab(1);
    const CContactCard* card = Contacts().GetCards().GetCurrentCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(data.m_nCurrentEntity, card->m_nId);
    SaveScreenPicture(frame, "contacts_page_staff.png");
}

// On the chime tab the ids of the cards are chime-set ids: the entity commands stay off.
TEST_F(ContactsTest, TheChimeTabDisablesTheEntityCommandsAndTheirHandlersRefuse) {
    Load("school-dated.xml");
    ChooseTab(5);
    ASSERT_EQ(Contacts().GetKindMask(), CWndContacts::kChimeMask);
    ASSERT_FALSE(Contacts().GetCards().m_wndBody.m_arrCards.empty());
    answers.script.assign(10, MessageAnswer::Yes);
    const auto entities = application.data.m_arrEntities.size();
    for (UINT id : {ID_REMOVE_FROM_ACTIVITIES, ID_REMOVE_ENTRIES, ID_EDIT_MULTIPLE, ID_REMOVE_REPLACEMENTS, ID_RESET_WEEK_HOURS}) {
        EXPECT_FALSE(CCmdUIState::IsEnabled(&Contacts(), id)) << id;
        Contacts().SendMessage(WM_COMMAND, id);
    }
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(application.data.m_arrEntities.size(), entities);
    EXPECT_TRUE(CCmdUIState::IsEnabled(&Contacts(), ID_RESET_CHIME_TIMES));
}

TEST_F(ContactsTest, CommandsWhoseDialogIsMissingAreDisabled) {
    Load("school-dated.xml");
    for (UINT id : {ID_CONTACTS_ADD, ID_CONTACTS_EDIT, ID_EDIT_MULTIPLE, ID_SELECT_BY})
        EXPECT_FALSE(CCmdUIState::IsEnabled(&Contacts(), id)) << id;
    CWndContacts::s_dialogs.editEntity = [](CEntity&, UINT, bool, CMultipleEditOptions&) { return FALSE; };
    EXPECT_TRUE(CCmdUIState::IsEnabled(&Contacts(), ID_CONTACTS_ADD));
}

// A record made from a tab starts with that tab's type: the Teachers tab makes teaching staff.
TEST_F(ContactsTest, ANewRecordStartsWithTheTypeOfItsTab) {
    Load("school-dated.xml");
    int type = -1;
    CWndContacts::s_dialogs.editEntity = [&](CEntity& e, UINT, bool, CMultipleEditOptions&) {
        type = e.m_nType;
        return FALSE;
    };
    const std::pair<int, int> tabTypes[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}};
    for (const auto& [tab, expected] : tabTypes) {
        ChooseTab(tab);
        type = -1;
        Contacts().SendMessage(WM_COMMAND, ID_CONTACTS_ADD);
        EXPECT_EQ(type, expected) << "tab " << tab;
    }
}

// Multiple edit: the first selected card is the template, and nothing selected is refused.
TEST_F(ContactsTest, MultipleEditTakesTheFirstSelectedCardAsItsTemplate) {
    Load("school-dated.xml");
    ChooseTab(1);
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    ASSERT_GE(body.m_arrCards.size(), 3u);
    int templateId = 0;
    CWndContacts::s_dialogs.editEntity = [&](CEntity& e, UINT, bool multiple, CMultipleEditOptions&) {
        EXPECT_TRUE(multiple);
        templateId = e.m_nId;
        e.m_strCompany = L"Shared";
        return TRUE;
    };
    const int first = body.m_arrCards[2]->m_nId, second = body.m_arrCards[1]->m_nId;
    body.m_arrSelection = {first, second};
    Contacts().SendMessage(WM_COMMAND, ID_EDIT_MULTIPLE);
    EXPECT_EQ(templateId, first);
    for (int id : {first, second}) EXPECT_EQ(application.data.FindEntity(id)->m_strCompany, L"Shared") << id;
    // With no card selected only the current card is meant: one is not several.
    body.m_arrSelection.clear();
    templateId = 0;
    Contacts().SendMessage(WM_COMMAND, ID_EDIT_MULTIPLE);
    EXPECT_EQ(templateId, 0);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0], LoadResString(IDS_SELECT_TWO_OR_MORE));
}

TEST_F(ContactsTest, SelectByChoosesTheMatchingCards) {
    Load("school-dated.xml");
    ChooseTab(1);
    CScheduleData& data = application.data;
    std::vector<int> staff2;
    for (const CEntity& e : data.m_arrEntities)
        if (e.m_nType == kEntityOtherStaff) staff2.push_back(e.m_nId);
    CWndContacts::s_dialogs.selectBy = [](CSelectByFilter& f) {
        EXPECT_EQ(f.m_nMode, 1);
        f.m_nStaffType = 2;
        return TRUE;
    };
    Contacts().SendMessage(WM_COMMAND, ID_SELECT_BY);
    std::vector<int> selected = Contacts().GetCards().m_wndBody.m_arrSelection;
    std::sort(selected.begin(), selected.end());
    std::sort(staff2.begin(), staff2.end());
    EXPECT_EQ(selected, staff2);
}

// The report of the selection: the reports page is asked for the selected cards' entities, or
// the current entity with none selected; only on the classes' and staff tabs.
TEST_F(ContactsTest, TheReportOfTheSelectionAsksForTheSelectedEntities) {
    Load("school-dated.xml");
    CScheduleData& data = application.data;
    const auto report = [&] {
        data.m_nViewType = 0;
        data.m_arrReportIds.clear();
        Contacts().SendMessage(WM_COMMAND, ID_REPORT_SELECTED);
    };
    ASSERT_EQ(Contacts().GetKindMask(), 1);
    ASSERT_TRUE(CCmdUIState::IsEnabled(&Contacts(), ID_REPORT_SELECTED));
    report();
    EXPECT_EQ(data.m_nViewType, 5);
    EXPECT_EQ(data.m_arrReportIds, std::vector<int>{data.m_nCurrentEntity});

    ChooseTab(1);
    const auto& cards = Contacts().GetCards().m_wndBody.m_arrCards;
    ASSERT_GE(cards.size(), 2u);
    const std::vector<int> chosen = {cards[1]->m_nId, cards[0]->m_nId};
    for (const int id : chosen) Contacts().GetCards().SelectCardById(1, id);
    report();
    EXPECT_EQ(data.m_nViewType, 5);
    EXPECT_EQ(data.m_arrReportIds, Contacts().GetCards().m_wndBody.m_arrSelection);
    EXPECT_EQ(data.m_arrReportIds.size(), 2u);

    ChooseTab(3);  // rooms
    EXPECT_FALSE(CCmdUIState::IsEnabled(&Contacts(), ID_REPORT_SELECTED));
    report();
    EXPECT_EQ(data.m_nViewType, 0);
    EXPECT_TRUE(data.m_arrReportIds.empty());
}

// Copy in one document, paste in another: the records arrive with their fields.
TEST_F(ContactsTest, CopiedCardsPasteIntoAnotherDocument) {
    Load("small-dated.xml");
    ChooseTab(1);
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    ASSERT_GE(body.m_arrCards.size(), 2u);
    body.m_arrSelection = {body.m_arrCards[0]->m_nId, body.m_arrCards[1]->m_nId};
    const CEntity first = *application.data.FindEntity(body.m_arrCards[0]->m_nId);
    Contacts().SendMessage(WM_COMMAND, ID_EDIT_COPY);
    CString text;
    ASSERT_TRUE(clipboard.GetText(text));
    EXPECT_GE(text.Find(L"PERIOD"), 0);

    Load("school-template.xml");
    const auto before = application.data.m_arrEntities.size();
    answers.script.assign(4, MessageAnswer::Yes);
    EXPECT_TRUE(CCmdUIState::IsEnabled(&Contacts(), ID_EDIT_PASTE));
    Contacts().SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(application.data.m_arrEntities.size(), before + 2);
    const auto pasted = std::find_if(application.data.m_arrEntities.begin(), application.data.m_arrEntities.end(),
                                     [&](const CEntity& e) { return e.m_strName == first.m_strName && e.m_nType == first.m_nType; });
    ASSERT_NE(pasted, application.data.m_arrEntities.end());
    EXPECT_EQ(pasted->m_strEmail, first.m_strEmail);
    EXPECT_TRUE(application.data.HasUndoSnapshot());
}

// Delete keeps the records still in use. A selection of nothing else is told so and neither asks
// nor takes an undo step; one with a free record asks, deletes that one and keeps the other.
TEST_F(ContactsTest, DeleteSaysWhenEveryChosenRecordIsInUse) {
    struct Case {
        const char* name;
        bool used, free;
        bool asked;  // the question, or else the error
    };
    const Case cases[] = {
        {"a teacher of an activity", true, false, false},
        {"a teacher of nothing", false, true, true},
        {"both", true, true, true},
    };
    for (const Case& c : cases) {
        Load("school-dated.xml");
        CScheduleData& data = application.data;
        const auto used = std::find_if(data.m_arrEntities.begin(), data.m_arrEntities.end(),
                                       [&](const CEntity& e) { return e.m_nType == kEntityTeacher && !data.CanDeleteEntity(e.m_nId); });
        ASSERT_NE(used, data.m_arrEntities.end());
        const int usedId = used->m_nId;
        const int freeId = data.AppendEntity(Entity(1));
        data.DiscardUndo();
        ChooseTab(1);
        CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
        body.m_arrSelection.clear();
        if (c.used) body.m_arrSelection.push_back(usedId);
        if (c.free) body.m_arrSelection.push_back(freeId);
        answers.asked.clear();
        answers.script = {MessageAnswer::Yes};
        Contacts().SendMessage(WM_COMMAND, ID_CONTACTS_DELETE);

        ASSERT_EQ(answers.asked.size(), 1u) << c.name;
        if (c.asked) {
            EXPECT_EQ(answers.asked[0].ToUtf8(), LoadResString(IDS_CONFIRM_DELETE).ToUtf8()) << c.name;
        } else {
            // The refusal names the teacher and what to do.
            EXPECT_GE(answers.asked[0].Find(L"\"" + data.FindEntity(usedId)->m_strName + L"\""), 0) << c.name;
            EXPECT_GE(answers.asked[0].Find(L"Take them out of their activities"), 0) << c.name;
        }
        EXPECT_EQ(data.HasUndoSnapshot() != FALSE, c.asked) << c.name;
        EXPECT_NE(data.FindEntity(usedId), data.m_arrEntities.end()) << c.name;
        EXPECT_EQ(data.FindEntity(freeId) == data.m_arrEntities.end(), c.free) << c.name;
    }
}

// The question names what goes with a person (absences, rewards, their name on stand-in
// records, keys), also when only a key goes with them; the refusal for a person who stands in
// names the lesson and Remove replacements.
TEST_F(ContactsTest, DeleteNamesWhatGoesWithAPersonAndTheLessonTheyStandInAt) {
    Load("school-dated.xml");
    CScheduleData& data = application.data;
    ASSERT_FALSE(data.m_arrEntries.empty());
    const int awayId = data.AppendEntity(Entity(1));
    const int standInId = data.AppendEntity(Entity(1));
    auto away = data.FindEntity(awayId);
    away->m_arrAbsences.resize(2);
    away->m_arrFunds.resize(1);
    data.FindEntity(standInId)->m_strName = L"Stand-in teacher";
    const int keyHolderId = data.AppendEntity(Entity(1));
    for (const int holder : {awayId, keyHolderId}) {
        CActivityKey key;
        key.m_nActivity = data.m_arrActivities.front().m_nId;
        key.m_nEntity = holder;
        key.m_strCode = L"K1";
        data.m_arrKeys.push_back(key);
    }
    const std::size_t keys = data.m_arrKeys.size();
    CTimetableEntry& lesson = data.m_arrEntries.front();
    CReplacement replacement;
    replacement.m_nEntity = standInId;
    replacement.m_nReplacing = awayId;
    lesson.m_arrReplacements.push_back(replacement);
    const CString activityName = data.FindActivity(lesson.m_nActivity)->m_strName;
    const CString day = lesson.m_dtStart.Format(L"%d/%m/%Y");
    data.DiscardUndo();
    ChooseTab(1);
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;

    body.m_arrSelection = {standInId};
    answers.asked.clear();
    answers.script = {MessageAnswer::Yes};
    Contacts().SendMessage(WM_COMMAND, ID_CONTACTS_DELETE);
    ASSERT_EQ(answers.asked.size(), 1u);
    const CString refusal = answers.asked[0];
    for (const CString& part : {CString(L"\"Stand-in teacher\""), L"\"" + activityName + L"\"", day, CString(L"Remove replacements")})
        EXPECT_GE(refusal.Find(part), 0) << refusal.ToUtf8() << " lacks " << part.ToUtf8();
    EXPECT_NE(data.FindEntity(standInId), data.m_arrEntities.end());

    struct Case {
        int id;
        int absences, rewards, standInNames, keys;
    };
    for (const Case& c : {Case{awayId, 2, 1, 1, 1}, Case{keyHolderId, 0, 0, 0, 1}}) {
        body.m_arrSelection = {c.id};
        answers.asked.clear();
        answers.script = {MessageAnswer::No};
        Contacts().SendMessage(WM_COMMAND, ID_CONTACTS_DELETE);
        ASSERT_EQ(answers.asked.size(), 1u);
        CDeletionToll toll;
        toll.absences = c.absences;
        toll.rewards = c.rewards;
        toll.standInNames = c.standInNames;
        toll.keys = c.keys;
        const CString expected = LoadResString(IDS_CONFIRM_DELETE) + DeletionTollText(toll);
        EXPECT_EQ(answers.asked[0].ToUtf8(), expected.ToUtf8());
        EXPECT_NE(data.FindEntity(c.id), data.m_arrEntities.end()) << "No keeps the person";
        EXPECT_EQ(data.m_arrKeys.size(), keys) << "and their keys";
    }
    answers.script = {MessageAnswer::Yes};
    Contacts().SendMessage(WM_COMMAND, ID_CONTACTS_DELETE);
    EXPECT_EQ(data.FindEntity(keyHolderId), data.m_arrEntities.end());
    EXPECT_EQ(data.m_arrKeys.size(), keys - 1) << "Yes deletes the key the question named";
}

TEST_F(ContactsTest, AnUnreadableClipboardChangesNothingAndLeavesNoUndoStep) {
    Load("small-dated.xml");
    application.data.DiscardUndo();
    clipboard.SetText(L"not a fragment");
    const auto before = application.data.m_arrEntities.size();
    Contacts().SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(application.data.m_arrEntities.size(), before);
    EXPECT_FALSE(application.data.HasUndoSnapshot());
}

// Each bulk edit of the selected or current card is one undo step, and one that leaves the plan as
// it was takes none: run a second time it changes nothing, and one Undo then gives back the plan
// as it was before the first run.
TEST_F(ContactsTest, ABulkEditIsOneUndoStepAndOneThatChangesNothingTakesNone) {
    const struct {
        const char* name;
        UINT command;
        std::function<void(CEntity&)> prepare;  // so that the first run changes the plan
        MessageAnswer go = MessageAnswer::Yes;  // the answer that lets the command go ahead
    } kEdits[] = {
        {"create rooms", ID_CREATE_ROOMS, [](CEntity& e) { e.m_nDefaultPlace = 0; }},
        {"reset colours", ID_RESET_COLOURS, [](CEntity& e) { e.m_crBackground = RGB(1, 2, 3); }},
        {"reset week hours", ID_RESET_WEEK_HOURS, [](CEntity& e) { e.m_tDayEnd[0] = e.m_tDayStart[0]; }},
        {"remove from activities", ID_REMOVE_FROM_ACTIVITIES, [](CEntity&) {}, MessageAnswer::Ok},
        {"remove lessons", ID_REMOVE_ENTRIES, [](CEntity&) {}},
    };
    for (const auto& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        Load("school-dated.xml");
        ChooseTab(0);
        CScheduleData& data = application.data;
        const CContactCard* card = Contacts().GetCards().GetCurrentCard();
        ASSERT_NE(card, nullptr);
        const int id = card->m_nId;
        Contacts().GetCards().m_wndBody.m_arrSelection = {id};
        edit.prepare(*data.FindEntity(id));
        RecheckAndRefresh(data, TRUE);  // as after an edit of the card
        data.DiscardUndo();
        const std::uint64_t before = data.RecordsDigest();
        // Each run asks first, naming the cards, and then says what it did.
        answers.script = {edit.go, MessageAnswer::Ok, edit.go, MessageAnswer::Ok};
        Contacts().SendMessage(WM_COMMAND, edit.command);
        const std::uint64_t changed = data.RecordsDigest();
        ASSERT_NE(changed, before);
        ASSERT_TRUE(data.HasUndoSnapshot());
        Contacts().SendMessage(WM_COMMAND, edit.command);
        ASSERT_EQ(data.RecordsDigest(), changed) << "the second run changes nothing";
        ASSERT_TRUE(data.HasUndoSnapshot());
        data.Undo(TRUE);
        EXPECT_EQ(data.RecordsDigest(), before);
    }
}

// Resetting the bell times of the selected sets is one undo step, checked and shown again.
TEST_F(ContactsTest, ResettingChimeTimesTakesTheSnapshotAndRechecks) {
    Load("school-dated.xml");
    ChooseTab(5);
    CScheduleData& data = application.data;
    data.DiscardUndo();
    settings.m_wordLists[0] = {L"08:00-08:45", L"09:00-09:45"};
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    ASSERT_FALSE(body.m_arrCards.empty());
    const int id = body.m_arrCards[0]->m_nId;
    body.m_arrSelection = {id};
    data.m_arrProblems.clear();
    answers.script = {MessageAnswer::Yes};
    Contacts().SendMessage(WM_COMMAND, ID_RESET_CHIME_TIMES);
    EXPECT_TRUE(data.HasUndoSnapshot());
    const auto set = std::find_if(data.m_arrChimeSets.begin(), data.m_arrChimeSets.end(),
                                  [id](const CChimeSet& s) { return s.m_nId == id; });
    EXPECT_EQ(set->m_arrIntervals.size(), 2u);
    EXPECT_EQ(Contacts().GetCards().m_wndBody.m_arrCards.size(), data.m_arrChimeSets.size());
}

// A Lessons list without readable times in order gives no bell times: resetting a set to it is
// refused with a message, and the sets and the undo level stay as they were.
TEST_F(ContactsTest, ChimeCommandsRefuseALessonsListWithoutTimesInOrder) {
    Load("school-dated.xml");
    ChooseTab(5);
    CScheduleData& data = application.data;
    data.DiscardUndo();
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    ASSERT_FALSE(body.m_arrCards.empty());
    body.m_arrSelection = {body.m_arrCards[0]->m_nId};
    const auto starts = [&] {
        std::vector<std::vector<__time64_t>> all;
        for (const CChimeSet& set : data.m_arrChimeSets) {
            all.emplace_back();
            for (const CChimeInterval& interval : set.m_arrIntervals) all.back().push_back(interval.m_tStart);
        }
        return all;
    };
    const auto before = starts();
    for (const std::vector<CString>& lessons : {std::vector<CString>{L"lunch", L"later"},
                                                std::vector<CString>{L"10:00", L"08:00"}}) {
        settings.m_wordLists[0] = lessons;
        answers.asked.clear();
        Contacts().SendMessage(WM_COMMAND, ID_RESET_CHIME_TIMES);
        EXPECT_EQ(answers.asked, std::vector<CString>{LoadResString(IDS_LESSONS_UNREADABLE)});
        EXPECT_EQ(starts(), before);
        EXPECT_FALSE(data.HasUndoSnapshot());
    }
}

// A card's tip is its entity's week grid, shown by the HTML-lite tooltip.
TEST_F(ContactsTest, ACardTipShowsTheWeekGridOfItsEntity) {
    Load("school-dated.xml");
    ChooseTab(1);
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    body.LayoutCards();
    const CContactCard& card = *body.m_arrCards[0];
    CPoint point((card.m_nLeft + card.m_nRight) / 2, card.m_nTop + 5);
    body.ClientToScreen(&point);
    CHtmlToolInfo tool;
    NMHTMLTOOLTIP request{};
    request.hdr.code = HTTN_NEEDTEXT;
    request.hdr.hwndFrom = body.m_wndToolTip.m_hWnd;
    request.pParam = &point;
    request.pToolInfo = &tool;
    body.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(tool.m_text, BuildWeekGrid(application.data, card.m_nId, true));
    ASSERT_FALSE(tool.m_text.IsEmpty());
    // The tip's text as its drawer lays it out, on the tip's colour.
    CHtmlLiteDrawer& drawer = body.m_wndToolTip.m_drawer;
    CDC measure;
    measure.CreateCompatibleDC(nullptr);
    CBitmap one;
    one.CreateBitmap(1, 1, 1, 32, nullptr);
    CBitmap* oldOne = measure.SelectObject(&one);
    const CSize size = drawer.Measure(&measure, tool.m_text);
    measure.SelectObject(oldOne);
    ASSERT_GT(size.cx, 50);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap picture;
    picture.CreateBitmap(size.cx + 24, size.cy + 24, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&picture);
    dc.FillSolidRect(0, 0, size.cx + 24, size.cy + 24, RGB(240, 247, 255));
    drawer.Measure(&dc, tool.m_text);
    drawer.Render(CRect(12, 12, 12 + size.cx, 12 + size.cy), &dc);
    EXPECT_TRUE(vorn_test::SavePicture(&dc, "card_tip_week_grid.png"));
    dc.SelectObject(old);
    Contacts().GetCards().m_bToolTips = 0;  // the chime tab's switch: no tip
    tool.m_text = L"x";
    body.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_TRUE(tool.m_text.IsEmpty());
}

// A plan that loads with people over their limit still takes bell-schedule edits that put nobody
// new over a limit: a rename that changes no time is kept, with its undo step and no message.
TEST_F(ContactsTest, AChimeEditIsKeptWhenOnlyThoseOverALimitBeforeAreOverIt) {
    Load("school-clashes.xml");
    CScheduleData& data = application.data;
    ASSERT_FALSE(data.FindEntitiesOverLimit().empty()) << "the plan must load with people over their limit";
    ChooseTab(5);
    data.DiscardUndo();
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    ASSERT_FALSE(body.m_arrCards.empty());
    const int id = body.m_arrCards[0]->m_nId;
    body.m_nCurrent = 0;
    body.m_arrSelection = {id};
    CWndContacts::s_dialogs.editChimeSet = [](CChimeSet& set, UINT, bool&) {
        set.m_strName = L"Renamed";
        return TRUE;
    };
    answers.asked.clear();
    Contacts().SendMessage(WM_COMMAND, ID_CONTACTS_EDIT);
    EXPECT_TRUE(answers.asked.empty()) << answers.asked.front().ToUtf8();
    const auto set = std::find_if(data.m_arrChimeSets.begin(), data.m_arrChimeSets.end(),
                                  [id](const CChimeSet& s) { return s.m_nId == id; });
    ASSERT_NE(set, data.m_arrChimeSets.end());
    EXPECT_EQ(set->m_strName, L"Renamed");
    EXPECT_TRUE(data.HasUndoSnapshot());
}

// Class Z is over its limit from the start. Renaming bell schedule B keeps the edit; moving B's
// third lesson to 08:00 puts teacher T, in A's 08:00 lesson and B's third lesson, over the limit
// too: that edit is refused and taken back.
TEST_F(ContactsTest, AChimeEditIsRefusedOnlyWhenItPutsSomeoneNewOverALimit) {
    struct Case {
        const char* what;
        CChimeSet edited;
        bool kept;
    };
    const Case cases[] = {
        {"a rename", HourlyBells(2, L"B renamed", {{7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}}), true},
        {"a lesson moved onto T's other lesson", HourlyBells(2, L"B", {{7, 0}, {7, 30}, {8, 0}, {9, 0}, {10, 0}}), false},
    };
    for (const Case& c : cases) {
        CScheduleData& data = application.data;
        StartWeekPlan(data, {HourlyBells(1, L"A", {{7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}}),
                             HourlyBells(2, L"B", {{7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}})});
        const auto entity = [&](int id, int type, const wchar_t* name, int chimeSet) {
            CEntity e(MakeTimeOfDay(7, 0), 5);
            e.m_nId = id;
            e.m_nType = type;
            e.m_strName = name;
            e.m_nChimeSet = chimeSet;
            data.m_arrEntities.push_back(e);
        };
        entity(1, 1, L"T", 0);
        entity(2, 0, L"X", 1);
        entity(3, 0, L"Y", 2);
        entity(4, 0, L"Z", 1);
        const auto activity = [&](int id, std::vector<int> members, int hour) {
            CActivity a;
            a.m_nId = id;
            a.m_strName.Format(L"A%d", id);
            a.m_arrMembers = std::move(members);
            a.m_tsDuration = COleDateTimeSpan(0, 4, 0, 0);
            a.m_tsMeeting = COleDateTimeSpan(0, 1, 0, 0);
            data.m_arrActivities.push_back(a);
            CTimetableEntry entry(COleDateTime(2000, 1, 3, hour, 0, 0), COleDateTimeSpan(0, 1, 0, 0));
            entry.m_nActivity = id;
            entry.m_nState = kStateMovable;
            data.m_arrEntries.push_back(entry);
        };
        activity(10, {1, 2}, 8);  // T and X in A's 08:00 lesson
        activity(11, {1, 3}, 9);  // T and Y in B's third lesson, 09:00
        activity(12, {4}, 10);    // Z twice at 10:00
        activity(13, {4}, 10);
        for (CActivity& a : data.m_arrActivities) a.DeriveChimeSet(data);
        RecheckAndRefresh(data, TRUE);
        vorn_test::ProcessEvents();
        ASSERT_EQ(data.FindEntitiesOverLimit(), std::vector<int>{4}) << c.what;
        ChooseTab(5);
        data.DiscardUndo();
        CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
        const auto card = std::find_if(body.m_arrCards.begin(), body.m_arrCards.end(),
                                       [](const auto& card) { return card->m_nId == 2; });
        ASSERT_NE(card, body.m_arrCards.end()) << c.what;
        body.m_nCurrent = static_cast<int>(card - body.m_arrCards.begin());
        body.m_arrSelection = {2};
        CWndContacts::s_dialogs.editChimeSet = [&](CChimeSet& set, UINT, bool&) {
            set = c.edited;
            return TRUE;
        };
        answers.asked.clear();
        Contacts().SendMessage(WM_COMMAND, ID_CONTACTS_EDIT);
        const CChimeSet& stored = *data.FindChimeSet(2);
        EXPECT_EQ(stored.m_strName, c.kept ? c.edited.m_strName : CString(L"B")) << c.what;
        EXPECT_EQ(stored.m_arrIntervals[2].m_tStart, c.kept ? c.edited.m_arrIntervals[2].m_tStart : MakeTimeOfDay(9, 0))
            << c.what;
        EXPECT_EQ(answers.asked, c.kept ? std::vector<CString>{} : std::vector<CString>{LoadResString(IDS_CHIME_OVER_LIMIT)})
            << c.what;
        EXPECT_EQ(data.HasUndoSnapshot() != FALSE, c.kept) << c.what;
    }
}

// A class given the short bell schedule in its record dialog, or two classes in Edit several:
// from that edit on the lessons of their activities keep to it, and the plan check names it.
TEST_F(ContactsTest, AClassGivenAShorterBellScheduleKeepsToItAtOnce) {
    struct Case {
        const char* what;
        std::vector<int> selection;  // one card: Edit; two: Edit several
    };
    const Case cases[] = {{"the record dialog", {2}}, {"Edit several", {2, 3}}};
    for (const Case& c : cases) {
        CScheduleData& data = application.data;
        StartWeekPlan(data, {HourlyBells(1, L"Long", {{7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 0}}),
                             HourlyBells(2, L"Short", {{7, 0}, {8, 0}, {9, 0}})});
        data.m_nDefaultChimeSet = 1;
        for (const auto& [id, type, name] : {std::tuple{1, 1, L"T"}, {2, 0, L"X"}, {3, 0, L"Y"}}) {
            CEntity e(MakeTimeOfDay(7, 0), 5);
            e.m_nId = id;
            e.m_nType = type;
            e.m_strName = name;
            data.m_arrEntities.push_back(e);
        }
        for (const auto& [id, members] : {std::pair{10, std::vector<int>{1, 2}}, {11, {3}}}) {
            CActivity a;
            a.m_nId = id;
            a.m_strName.Format(L"A%d", id);
            a.m_arrMembers = members;
            a.m_tsDuration = a.m_tsMeeting = COleDateTimeSpan(0, 1, 0, 0);
            data.m_arrActivities.push_back(a);
        }
        // A10's lesson in the fourth lesson, which the short schedule does not have.
        CTimetableEntry entry(COleDateTime(2000, 1, 3, 10, 0, 0), COleDateTimeSpan(0, 1, 0, 0));
        entry.m_nActivity = 10;
        entry.m_nState = kStateMovable;
        data.m_arrEntries.push_back(entry);
        data.RebuildEntityItems(1);
        RecheckAndRefresh(data, TRUE);
        vorn_test::ProcessEvents();
        ChooseTab(0);
        CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
        Contacts().GetCards().SelectCardById(0, c.selection.front());
        body.m_arrSelection = c.selection;
        CWndContacts::s_dialogs.editEntity = [](CEntity& e, UINT, bool, CMultipleEditOptions&) {
            e.m_nChimeSet = 2;
            return TRUE;
        };
        Contacts().SendMessage(WM_COMMAND, ID_CONTACTS_EDIT);
        for (int id : c.selection) EXPECT_EQ(data.FindEntity(id)->m_nChimeSet, 2) << c.what;
        for (const CActivity& a : data.m_arrActivities)
            EXPECT_EQ(a.m_nDerivedChimeSet, GetCommonChimeSetId(data, a.m_arrMembers)) << c.what << ", A" << a.m_nId;
        for (const int id : c.selection == std::vector<int>{2} ? std::vector<int>{10} : std::vector<int>{10, 11}) {
            CTimetableEntry probe(COleDateTime(2000, 1, 4, 10, 0, 0), COleDateTimeSpan(0, 1, 0, 0));
            probe.m_nActivity = id;
            EXPECT_EQ(data.CanPlaceEntry(id, 0, probe), 0) << c.what << ", A" << id;
        }
        const bool named = std::any_of(data.m_arrProblems.begin(), data.m_arrProblems.end(),
                                       [](const CProblem& p) { return p.m_strText.Find(L"Short") >= 0; });
        EXPECT_TRUE(named) << c.what;
    }
}

namespace {

// What a command of the Tools group leaves of a record: zero once it has acted on it.
struct SelectionCommandCase {
    const char* name;
    UINT command;
    MessageAnswer yes;  // the answer that lets the command go ahead
    int (*left)(const CScheduleData& data, int id);
};
const SelectionCommandCase kSelectionCommands[] = {
    {"remove timetable entries", ID_REMOVE_ENTRIES, MessageAnswer::Yes,
     [](const CScheduleData& data, int id) { return data.CountEntriesOfEntities({id}); }},
    {"take out of activities", ID_REMOVE_FROM_ACTIVITIES, MessageAnswer::Ok,
     [](const CScheduleData& data, int id) { return data.CountActivitiesOf({id}); }},
    {"remove replacements", ID_REMOVE_REPLACEMENTS, MessageAnswer::Yes,
     [](const CScheduleData& data, int id) { return data.CountReplacementsOf({id}); }},
    {"reset colours", ID_RESET_COLOURS, MessageAnswer::Yes,
     [](const CScheduleData& data, int id) {
         const auto e = data.FindEntity(id);
         return static_cast<int>(e->m_crBackground != RGB(255, 255, 255) || e->m_crForeground != RGB(0, 0, 0));
     }},
    {"reset week hours", ID_RESET_WEEK_HOURS, MessageAnswer::Yes,
     [](const CScheduleData& data, int id) {
         const auto e = data.FindEntity(id);
         return static_cast<int>(e->m_tDayStart[0] != data.m_tDayStart);
     }},
};

}  // namespace

// Each command of the Tools group acts on every card shown selected and on no other, asks first
// naming them, and says afterwards what it did (or that nothing needed it), naming them again;
// with one card selected it names that one.
TEST_F(ContactsTest, ToolsCommandsActOnEverySelectedCardAndNameThem) {
    const struct {
        const char* what;
        std::vector<int> ids;
        const wchar_t* named;
    } selections[] = {{"one", {2}, L"5b"}, {"several", {1, 2, 3}, L"5a, 5b and 6a"}};
    constexpr int kLeftAlone = 5;  // 7a, never selected
    for (const SelectionCommandCase& c : kSelectionCommands) {
        for (const auto& selection : selections) {
            SCOPED_TRACE(std::string(c.name) + ", " + selection.what);
            Load("small-dated.xml");
            CScheduleData& data = application.data;
            // Every class's records differ from what the resets give, so each has something to lose.
            for (CEntity& e : data.m_arrEntities) {
                e.m_crBackground = RGB(10, 20, 30);
                e.m_tDayStart[0] = data.m_tDayStart + 3600;
            }
            CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
            body.m_nCurrent = static_cast<int>(body.m_arrCards.size()) - 1;  // the last card clicked is 9b
            body.m_arrSelection = selection.ids;
            const int aloneBefore = c.left(data, kLeftAlone);
            const bool anything = std::any_of(selection.ids.begin(), selection.ids.end(),
                                              [&](int id) { return c.left(data, id) > 0; });
            answers.asked.clear();
            answers.script = {c.yes, MessageAnswer::Ok};
            ASSERT_TRUE(CCmdUIState::IsEnabled(&Contacts(), c.command));
            Contacts().SendMessage(WM_COMMAND, c.command);
            for (int id : selection.ids) EXPECT_EQ(c.left(data, id), 0) << "record " << id;
            EXPECT_EQ(c.left(data, kLeftAlone), aloneBefore);
            // A question and what was done, or only that nothing needed it.
            EXPECT_EQ(answers.asked.size(), anything ? 2u : 1u);
            for (const CString& text : answers.asked) EXPECT_GE(text.Find(selection.named), 0) << text.ToUtf8();
            EXPECT_EQ(answers.asked.back().Find(L"9b"), -1) << "the last card clicked is not selected";
        }
    }
}

// With no card selected the commands act on the current card, which is shown as selected; a
// current card left out of a selection is not acted on.
TEST_F(ContactsTest, TheCurrentCardIsActedOnOnlyWhileNoCardIsSelected) {
    Load("small-dated.xml");
    CScheduleData& data = application.data;
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    body.m_nCurrent = 1;  // 5b
    body.m_arrSelection.clear();
    EXPECT_EQ(Contacts().SelectedIds(), std::vector<int>{2});
    body.m_arrSelection = {3};
    answers.script = {MessageAnswer::Yes, MessageAnswer::Ok};
    Contacts().SendMessage(WM_COMMAND, ID_REMOVE_ENTRIES);
    EXPECT_EQ(data.CountEntriesOfEntities({3}), 0);
    EXPECT_GT(data.CountEntriesOfEntities({2}), 0);
}

// Resetting bell times asks first, naming the sets and the times they get; No keeps the times and
// takes no undo step; afterwards it says what it did, or that the sets had these times already.
TEST_F(ContactsTest, ResettingBellTimesAsksNamingTheSetsAndSaysWhatItDid) {
    Load("small-dated.xml");
    ChooseTab(5);
    CScheduleData& data = application.data;
    data.DiscardUndo();
    settings.m_wordLists[0] = {L"08:00-08:45", L"09:00-09:45"};
    CCardsCtrlBody& body = Contacts().GetCards().m_wndBody;
    ASSERT_FALSE(body.m_arrCards.empty());
    const CString name = body.m_arrCards[0]->m_strTitle;
    const auto before = data.RecordsDigest();
    answers.asked.clear();
    Contacts().SendMessage(WM_COMMAND, ID_RESET_CHIME_TIMES);  // answered No
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_GE(answers.asked[0].Find(name), 0);
    EXPECT_GE(answers.asked[0].Find(L"08:00 and 09:00"), 0) << answers.asked[0].ToUtf8();
    EXPECT_EQ(data.RecordsDigest(), before);
    EXPECT_FALSE(data.HasUndoSnapshot());
    for (const UINT said : {IDS_DONE_RESET_CHIME_TIMES, IDS_NONE_RESET_CHIME_TIMES}) {
        answers.asked.clear();
        answers.script = {MessageAnswer::Yes, MessageAnswer::Ok};
        Contacts().SendMessage(WM_COMMAND, ID_RESET_CHIME_TIMES);
        ASSERT_EQ(answers.asked.size(), 2u);
        CString expected;
        expected.Format(LoadResString(said), name.GetString());
        EXPECT_EQ(answers.asked[1], expected);
    }
}

// Create rooms lists what it made and refused beside the plan check's rows: the panel keeps what
// a check of the plan finds.
TEST_F(ContactsTest, CreateRoomsSaysWhatItDidBesideThePlanChecksRows) {
    Load("small-dated.xml");
    CScheduleData& data = application.data;
    ASSERT_FALSE(data.m_arrProblems.empty());
    Contacts().GetCards().m_wndBody.m_arrSelection = {1, 2};
    Contacts().SendMessage(WM_COMMAND, ID_CREATE_ROOMS);
    const std::vector<CProblem> listed = data.m_arrProblems;
    RecheckProblems(data, TRUE);
    std::vector<CString> texts;
    for (const CProblem& p : listed) texts.push_back(p.m_strText);
    for (const CProblem& p : data.m_arrProblems)
        EXPECT_NE(std::find(texts.begin(), texts.end(), p.m_strText), texts.end()) << p.m_strText.ToUtf8();
    EXPECT_GT(listed.size(), data.m_arrProblems.size()) << "nothing said about the rooms";
}


// Pasted bell times replace those of the chime set of the same name: the paste asks first naming
// the sets, and one that would change nothing says so. A set of a new name is added as it is.
TEST_F(ContactsTest, PastedBellTimesReplaceASetsTimesOnlyAfterAQuestionNamingIt) {
    struct Case {
        const char* what;
        CChimeSet pasted;
        std::vector<MessageAnswer> answers;
        std::vector<CString> asked;
        bool changed;
    };
    const CChimeSet standard = HourlyBells(1, L"Standard", {{8, 0}, {9, 0}, {10, 0}});
    const Case cases[] = {
        {"the same bell times", HourlyBells(7, L"standard", {{8, 0}, {9, 0}, {10, 0}}), {MessageAnswer::Ok},
         {L"The bell times pasted are those of Standard already: nothing was changed."}, false},
        {"other bell times, No", HourlyBells(7, L"Standard", {{8, 15}, {9, 15}}), {MessageAnswer::No},
         {L"Replace the bell times of Standard with those pasted?"}, false},
        {"other bell times, Yes", HourlyBells(7, L"Standard", {{8, 15}, {9, 15}}), {MessageAnswer::Yes},
         {L"Replace the bell times of Standard with those pasted?"}, true},
        {"a set of a new name", HourlyBells(7, L"Short day", {{8, 0}}), {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScheduleData other;
        StartWeekPlan(other, {c.pasted});
        clipboard.SetText(BuildContactsChimeSetFragment(other, {c.pasted.m_nId}));
        CScheduleData& data = application.data;
        StartWeekPlan(data, {standard});
        data.DiscardUndo();
        ChooseTab(5);
        const auto before = data.RecordsDigest();
        answers.asked.clear();
        answers.script.assign(c.answers.begin(), c.answers.end());
        Contacts().SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        vorn_test::ProcessEvents();
        EXPECT_EQ(answers.asked, c.asked);
        EXPECT_EQ(data.RecordsDigest() != before, c.changed);
        EXPECT_EQ(data.HasUndoSnapshot(), c.changed);
        const auto pasted = data.FindChimeSetByName(c.pasted.m_strName);
        if (c.changed) {
            ASSERT_NE(pasted, data.m_arrChimeSets.end());
            EXPECT_EQ(pasted->m_arrIntervals.size(), c.pasted.m_arrIntervals.size());
        }
    }
}
