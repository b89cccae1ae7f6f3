/*
 * Runs the page that shows the plan's entities and chime sets as cards, tab by tab, with commands
 * that act on the selected cards. m_nKindMask says which kinds the tab shows; FillCards turns
 * records of those kinds into cards, and SelectedIds gives back record ids, which mean chime sets
 * on the chime tab and entities on the others. A typical command reads the ids, asks the user,
 * takes an undo step, changes the data and reports the result. The current entity lives in the
 * document, and Update and ShowCurrentEntity make the page follow it.
 */
#include "frame/wnd_contacts.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "controls/app_document.h"
#include "frame/entity_delete_texts.h"
#include "frame/main_frame.h"
#include "report_builders/name_list.h"
#include "frame/page_report_request.h"
#include "model/chime_set.h"
#include "model/clipboard_fragments.h"
#include "model/document_values.h"
#include "model/entity.h"
#include "model/id_renumbering.h"
#include "model/plan_check.h"
#include "model/deletion_toll.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "platform/core/window_styles.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/cmd_ui_state.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/win_app.h"
#include "resource_ids.h"

namespace {

constexpr COLORREF kContactsImagesMask = RGB(255, 0, 255);

struct ContactsTab {
    UINT caption;
    int image;
    COLORREF fill, border;
    // One bit for each entity type the tab shows, bit n for type n: the staff tab's 6 is 2 + 4, so
    // types 1 and 2.
    int mask;
    UINT background;
};
// A tab's place in this table is its key everywhere on the page. kTabOfType and the plain 5 in
// EditChimeSet rely on the order, so moving a row means changing them too.
const ContactsTab kTabs[] = {
    {IDS_CONTACTS_CLASSES, 0, RGB(166, 211, 252), RGB(114, 158, 203), 1, IDB_CONTACTS_BACK_0},
    {IDS_CONTACTS_STAFF, 9, RGB(171, 235, 99), RGB(102, 144, 34), 6, IDB_CONTACTS_BACK_1},
    {IDS_CONTACTS_ASSISTANTS, 3, RGB(255, 255, 124), RGB(190, 171, 51), 8, IDB_CONTACTS_BACK_2},
    {IDS_CONTACTS_ROOMS, 4, RGB(254, 157, 62), RGB(208, 89, 0), 16, IDB_CONTACTS_BACK_3},
    {IDS_CONTACTS_EQUIPMENT, 5, RGB(255, 116, 88), RGB(223, 49, 25), 32, IDB_CONTACTS_BACK_4},
    {IDS_CONTACTS_CHIME_SETS, 6, RGB(194, 138, 245), RGB(129, 80, 195), CWndContacts::kChimeMask, IDB_CONTACTS_BACK_5},
};
// Leads from an entity type to the key of its tab: types 1 and 2 share tab 1, and type 5 is on tab
// 4. No type leads to tab 5, which holds the chime sets.
constexpr int kTabOfType[6] = {0, 1, 1, 2, 3, 4};

CString DateLine(const COleDateTime& date) {
    // A year up to 2000 counts as no date, so an unset date gives an empty text.
    if (date.GetStatus() != COleDateTime::valid || date.GetYear() <= 2000) return CString();
    return date.Format(L"%d/%m/%Y");
}

void ShowError(CScheduleData& data, UINT text) {
    data.Answerer().Ask(LoadResString(text), LoadResString(IDS_ERROR_CAPTION), MessageButtons::Ok, MessageIcon::Stop);
}

// What a command did, or that nothing needed it.
void Tell(CScheduleData& data, const CString& text) {
    data.Answerer().Ask(text, LoadResString(IDS_APP_CAPTION), MessageButtons::Ok, MessageIcon::Information);
}

bool AskYes(CScheduleData& data, const CString& question) {
    return data.Answerer().Ask(question, LoadResString(IDS_CONFIRM_CAPTION), MessageButtons::YesNo,
                               MessageIcon::Question) == MessageAnswer::Yes;
}

// The arguments go through CString::Format unchecked against the resource text, so their number,
// order and types must fit its placeholders. Strings are passed as GetString(). The order differs
// between texts: some take the names first, others the count.
template <typename... Args>
CString Text(UINT format, const Args&... args) {
    CString text;
    text.Format(LoadResString(format), args...);
    return text;
}

}  // namespace

// One set of dialog functions shared by all pages of this class. The update handlers grey a
// command whose dialog is null.
CContactsDialogs CWndContacts::s_dialogs;

BEGIN_MESSAGE_MAP(CWndContacts, CFramePage)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_MESSAGE(CMyVerticalTabCtrl::kSelected, &CWndContacts::OnTabChanged)
    ON_MESSAGE(CCardsCtrl::kCurrentChanged, &CWndContacts::OnCardSelected)
    ON_MESSAGE(CCardsCtrl::kDoubleClicked, &CWndContacts::OnCardDblClk)
    ON_COMMAND(ID_CONTACTS_ADD, &CWndContacts::OnAdd)
    ON_UPDATE_COMMAND_UI(ID_CONTACTS_ADD, &CWndContacts::OnUpdateAdd)
    ON_COMMAND(ID_CONTACTS_EDIT, &CWndContacts::OnEdit)
    ON_UPDATE_COMMAND_UI(ID_CONTACTS_EDIT, &CWndContacts::OnUpdateEdit)
    ON_COMMAND(ID_CONTACTS_DELETE, &CWndContacts::OnDelete)
    ON_UPDATE_COMMAND_UI(ID_CONTACTS_DELETE, &CWndContacts::OnUpdateDelete)
    ON_COMMAND(ID_EDIT_MULTIPLE, &CWndContacts::OnEditMultiple)
    ON_UPDATE_COMMAND_UI(ID_EDIT_MULTIPLE, &CWndContacts::OnUpdateEditMultiple)
    ON_COMMAND(ID_REMOVE_FROM_ACTIVITIES, &CWndContacts::OnRemoveFromActivities)
    ON_UPDATE_COMMAND_UI(ID_REMOVE_FROM_ACTIVITIES, &CWndContacts::OnUpdateEntityCommand)
    ON_COMMAND(ID_REMOVE_ENTRIES, &CWndContacts::OnRemoveEntries)
    ON_UPDATE_COMMAND_UI(ID_REMOVE_ENTRIES, &CWndContacts::OnUpdateEntityCommand)
    ON_COMMAND(ID_REMOVE_REPLACEMENTS, &CWndContacts::OnRemoveReplacements)
    ON_UPDATE_COMMAND_UI(ID_REMOVE_REPLACEMENTS, &CWndContacts::OnUpdateEntityCommand)
    ON_COMMAND(ID_RESET_WEEK_HOURS, &CWndContacts::OnResetWeekHours)
    ON_UPDATE_COMMAND_UI(ID_RESET_WEEK_HOURS, &CWndContacts::OnUpdateEntityCommand)
    ON_COMMAND(ID_RESET_COLOURS, &CWndContacts::OnResetColours)
    ON_UPDATE_COMMAND_UI(ID_RESET_COLOURS, &CWndContacts::OnUpdateEntityCommand)
    ON_COMMAND(ID_CREATE_ROOMS, &CWndContacts::OnCreateRooms)
    ON_UPDATE_COMMAND_UI(ID_CREATE_ROOMS, &CWndContacts::OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_SELECT_ALL_CARDS, &CWndContacts::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_SELECT_ALL_CARDS, &CWndContacts::OnUpdateSelectAll)
    ON_COMMAND(ID_RESET_CHIME_TIMES, &CWndContacts::OnResetChimeTimes)
    ON_UPDATE_COMMAND_UI(ID_RESET_CHIME_TIMES, &CWndContacts::OnUpdateResetChimeTimes)
    ON_COMMAND(ID_SELECT_BY, &CWndContacts::OnSelectBy)
    ON_UPDATE_COMMAND_UI(ID_SELECT_BY, &CWndContacts::OnUpdateSelectBy)
    ON_COMMAND(ID_REPORT_SELECTED, &CWndContacts::OnReportSelected)
    ON_UPDATE_COMMAND_UI(ID_REPORT_SELECTED, &CWndContacts::OnUpdateReportSelected)
    ON_COMMAND(ID_EDIT_COPY, &CWndContacts::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CWndContacts::OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CWndContacts::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CWndContacts::OnUpdateEditPaste)
END_MESSAGE_MAP()

CWndContacts::CWndContacts() : m_wndTabs(&m_imlTabs) {}
CWndContacts::~CWndContacts() = default;

int CWndContacts::OnCreate(LPCREATESTRUCT cs) {
    if (CFramePage::OnCreate(cs) == -1) return -1;
    CBitmap strip;
    // A picture that cannot be loaded leaves the tabs without images but the page is still
    // created; a missing tab strip or card control makes the creation fail.
    if (m_imlTabs.Create(16, 16, ILC_COLOR32 | ILC_MASK, 9, 1) && strip.LoadBitmap(IDB_ENTITY_TYPES))
        m_imlTabs.Add(&strip, kContactsImagesMask);
    if (!m_wndTabs.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTabsId)) return -1;
    // The tabs are added in table order, which makes the table index usable as the tab key.
    for (const ContactsTab& tab : kTabs) m_wndTabs.AddTab(LoadResString(tab.caption), tab.image, tab.fill, tab.border);
    if (!m_wndCards.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCardsId)) return -1;
    m_wndCards.SetOwner(this);
    // Eleven labels, 0 to 10, for the line numbers that FillCards passes to AddLine. Their string
    // ids must therefore stay consecutive and in that order.
    for (UINT id = IDS_CARD_LABEL_FIRST; id <= IDS_CARD_LABEL_FIRST + 10; ++id)
        m_wndCards.m_wndBody.m_arrLabels.push_back(LoadResString(id));
    m_wndCards.m_wndBody.m_bRightToLeft = LoadResString(IDS_RTL_LAYOUT) == L"Y";
    m_wndCards.ShowWindow(SW_SHOW);
    return 0;
}

void CWndContacts::OnSize(UINT, int cx, int cy) {
    // A size message that arrives before OnCreate has made the tab strip is passed over.
    if (!m_wndTabs.GetSafeHwnd()) return;
    m_wndTabs.MoveWindow(0, 0, 30, cy);
    m_wndCards.MoveWindow(30, 0, std::max(0, cx - 30), cy);
}

void CWndContacts::OnPaint() {
    CPaintDC dc(this);
    m_wndTabs.Invalidate();
    m_wndCards.Invalidate();
}

void CWndContacts::OnSetFocus(CWnd*) {
    if (m_wndCards.GetSafeHwnd()) m_wndCards.SetFocus();
}

void CWndContacts::OnKeyDown(UINT key, UINT repeat, UINT flags) { m_wndCards.m_wndBody.OnKeyDown(key, repeat, flags); }

std::vector<int> CWndContacts::SelectedIds() const {
    std::vector<int> ids;
    m_wndCards.m_wndBody.GetSelectedIds(ids);
    return ids;
}

// Runs the command's own update handler and reads the outcome, so that a command started by a
// double-click or by other code obeys the same rule as its menu item.
bool CWndContacts::IsEnabled(UINT id) { return CCmdUIState::IsEnabled(this, id) != FALSE; }

// An edit that leaves the plan as it was (nothing to remove, colours already reset, a dialog
// confirmed unchanged, a paste whose every card was skipped) gives back its undo step, so that
// Undo goes back over the last real change instead of doing nothing.
bool CWndContacts::EditUnderUndo(CScheduleData& data, const std::function<void()>& edit) {
    // The digest before the edit is compared with the one after it. The edit must therefore make
    // all its changes before it returns, and callers show their dialog first, so that Cancel never
    // takes an undo step.
    const std::uint64_t before = data.RecordsDigest();
    data.SaveUndo();
    edit();
    if (data.RecordsDigest() != before) return true;
    data.RestorePreviousUndo();
    return false;
}

// The names come from the cards, in the order of ids, and an id without a card is left out.
// Commands call this before their edit, while the cards still show the records it is about to
// touch.
CString CWndContacts::CardNames(const std::vector<int>& ids) const {
    std::vector<CString> names;
    for (int id : ids)
        for (const auto& card : m_wndCards.m_wndBody.m_arrCards)
            if (card->m_nId == id) {
                names.push_back(card->m_strTitle);
                break;
            }
    return NameList(names);
}

// The common course of the reset commands: question, edit under one undo step, then a message.
// Whether the digest changed picks the done or the none text, and both are given the card names.
// Without a selection or a Yes nothing happens.
void CWndContacts::ResetSelected(CScheduleData& data, const CString& question, UINT done, UINT none,
                                 const std::function<void(const std::vector<int>&)>& edit) {
    const std::vector<int> ids = SelectedIds();
    if (ids.empty() || !AskYes(data, question)) return;
    const CString names = CardNames(ids);
    const bool changed = EditUnderUndo(data, [&] { edit(ids); });
    Tell(data, Text(changed ? done : none, names.GetString()));
}

// Filling ----------------------------------------------------------------------------------------

void CWndContacts::FillCards() {
    CScheduleData* data = GetAppDocument();
    CCardsCtrlBody& body = m_wndCards.m_wndBody;
    // The scroll position has to be read before the cards are removed.
    m_wndCards.m_nSavedScroll = body.m_nScroll;
    body.RemoveAllCards();
    // One card for each id, the first; placed together once all are made.
    std::vector<std::unique_ptr<CContactCard>> cards;
    std::unordered_set<int> ids;
    auto insert = [&](std::unique_ptr<CContactCard> card) {
        if (ids.insert(card->m_nId).second) cards.push_back(std::move(card));
    };
    if (data && OnChimeTab()) {
        // The sole chime set is the default one; its id stays as it is.
        const int defaultId = data->GetDefaultChimeSetId();
        for (const CChimeSet& set : data->m_arrChimeSets) {
            auto card = std::make_unique<CContactCard>();
            card->m_strTitle = set.m_strName;
            card->m_nKind = 6;
            card->m_nId = set.m_nId;
            card->m_bGrey = set.m_nId == defaultId;
            insert(std::move(card));
        }
        body.InsertCards(std::move(cards));
    } else if (data && !data->m_arrEntities.empty()) {
        for (const CEntity& entity : data->m_arrEntities) {
            // The range test comes first because the type is used as a shift count. On the staff
            // tab, with mask 6, type 2 gives 1 << 2 = 4, which is in the mask, and type 3 gives 8,
            // which is not.
            if (entity.m_nType < kEntityClass || entity.m_nType > kEntityEquipment ||
                !(m_nKindMask & (1 << entity.m_nType)))
                continue;
            auto card = std::make_unique<CContactCard>();
            card->m_strTitle = entity.m_strName;
            card->m_nKind = entity.m_nType;
            card->m_nId = entity.m_nId;
            // For entities the grey look means unavailable; for chime sets above it marks the
            // default one.
            card->m_bGrey = entity.m_bUnavailable;
            card->AddLine(0, entity.m_strJob);
            card->AddLine(1, entity.m_strCompany);
            card->AddLine(2, entity.m_strOffice);
            card->AddLine(3, entity.m_strPhone);
            card->AddLine(4, entity.m_strPhone2);
            card->AddLine(5, entity.GetFullCode());
            card->AddLine(6, entity.m_strFax);
            card->AddLine(7, entity.m_strEmail);
            card->AddLine(8, DateLine(entity.m_dtRegistration));
            card->AddLine(9, DateLine(entity.m_dtCompletion));
            if (entity.m_nType == kEntityClass) card->AddLine(10, entity.m_strEducator);
            insert(std::move(card));
        }
        body.InsertCards(std::move(cards));
        // The document's current entity may belong to another tab; then there is no card to scroll
        // to.
        if (m_wndCards.SelectCardById(0, data->m_nCurrentEntity)) m_wndCards.EnsureCurrentVisible();
    }
    if (m_wndCards.GetSafeHwnd()) {
        m_wndCards.m_wndBody.LayoutCards();
        m_wndCards.m_wndBody.Invalidate(FALSE);
    }
    Invalidate();
}

BOOL CWndContacts::ShowCurrentEntity() {
    if (OnChimeTab()) return FALSE;
    CScheduleData* data = GetAppDocument();
    // Without a document this is only a default iterator, which must not be compared. The test
    // below therefore asks for data first.
    const auto current = data ? data->FindCurrentEntity() : CEntityArray::iterator();
    CCardsCtrlBody& body = m_wndCards.m_wndBody;
    if (!data || data->m_arrEntities.empty() || current == data->m_arrEntities.end()) {
        // With no current entity the page falls back to the tab of classes. The cards are not
        // filled here.
        m_nKindMask = 1;
        m_wndTabs.SelectTabByKey(0);
        body.m_nBackground = IDB_CONTACTS_BACK_0;
        return FALSE;
    }
    // The clamp keeps an odd type inside the table. An assistant of type 3, for example, gives key
    // 2, whose mask is 8.
    const int key = kTabOfType[std::clamp(current->m_nType, 0, 5)];
    // The entity is on another tab. Only the tab, mask and background change here; the cards still
    // show the old tab until FillCards runs, as Update does for kind 2.
    if (kTabs[key].mask != m_nKindMask) {
        body.m_nBackground = kTabs[key].background;
        m_nKindMask = kTabs[key].mask;
        m_wndTabs.SelectTabByKey(key);
        body.m_arrSelection.clear();
        return TRUE;
    }
    const CContactCard* card = m_wndCards.GetCurrentCard();
    if (!card || card->m_nId == current->m_nId) return FALSE;
    body.m_arrSelection.clear();
    m_wndCards.SelectCardById(0, current->m_nId);
    return TRUE;
}

void CWndContacts::Update(int kind) {
    CScheduleData* data = GetAppDocument();
    switch (kind) {
    case 1: FillCards(); break;
    case 2: {
        const CContactCard* card = m_wndCards.GetCurrentCard();
        // Nothing is rebuilt when the current card already shows the current entity, which is the
        // case after a click on this page has set it.
        if (!data || (card && card->m_nId == data->m_nCurrentEntity)) break;
        if (data->FindCurrentEntity() != data->m_arrEntities.end()) {
            ShowCurrentEntity();
            FillCards();
        }
        break;
    }
    case 3:
    case 4:
        ShowCurrentEntity();
        m_wndCards.m_wndBody.m_arrSelection.clear();
        break;
    default: break;
    }
}

void CWndContacts::FollowRenumbering(const CIdRenumbering& ids) {
    // The cards are made again with the new ids; the current card stays the current entity's
    // (a chime set card keeps its place), and the selected cards stay selected.
    CCardsCtrlBody& body = m_wndCards.m_wndBody;
    // The selection is copied before FillCards removes the cards, and its old ids are mapped with
    // the table for the tab's kind of record, since chime sets and entities are numbered
    // separately.
    std::vector<int> selection = body.m_arrSelection;
    (OnChimeTab() ? ids.m_chimeSets : ids.m_entities).MapList(selection);
    const int current = body.m_nCurrent;
    FillCards();
    // A chime set has no counterpart to the current entity, so its card is found by position,
    // provided the position still exists.
    if (OnChimeTab() && current < static_cast<int>(body.m_arrCards.size())) body.m_nCurrent = current;
    body.m_arrSelection = std::move(selection);
    if (body.GetSafeHwnd()) body.Invalidate(FALSE);
}

void CWndContacts::ForgetDocument() {
    // The selected cards are records of the document before: the commands must not act on the
    // new records that happen to have their ids.
    m_wndCards.m_wndBody.m_arrSelection.clear();
}

// Tabs and cards ---------------------------------------------------------------------------------

void CWndContacts::SwitchTab(int key) {
    if (key < 0 || key >= static_cast<int>(std::size(kTabs))) return;
    m_nKindMask = kTabs[key].mask;
    m_wndCards.m_bToolTips = m_nKindMask != kChimeMask;
    // The selected ids belong to the tab being left. On the chime tab the same number would mean
    // another record, so they must go before a command can use them.
    m_wndCards.m_wndBody.m_arrSelection.clear();
    m_wndCards.m_wndBody.m_nBackground = kTabs[key].background;
    FillCards();
}

LRESULT CWndContacts::OnTabChanged(WPARAM key, LPARAM) {
    CWaitCursor wait;
    SwitchTab(static_cast<int>(key));
    CScheduleData* data = GetAppDocument();
    // Only the class, staff and assistant tabs hand their current card to the document. Looking at
    // rooms, equipment or chime sets leaves the current entity as it was.
    if (data && key <= 2) {
        const CContactCard* card = m_wndCards.GetCurrentCard();
        if (card && card->m_nId != data->m_nCurrentEntity) data->SetCurrentEntity(card->m_nId);
    }
    return 0;
}

LRESULT CWndContacts::OnCardSelected(WPARAM, LPARAM) {
    CScheduleData* data = GetAppDocument();
    if (OnChimeTab() || !data) return 0;
    const CContactCard* card = m_wndCards.GetCurrentCard();
    if (!card) return 0;
    // The entity is looked up because the card carries only an id and a kind. A room does not
    // become the current entity by being picked; the other types do.
    const auto entity = data->FindEntity(card->m_nId);
    if (entity != data->m_arrEntities.end() && entity->m_nType != kEntityRoom && entity->m_nId != data->m_nCurrentEntity)
        data->SetCurrentEntity(entity->m_nId);
    return 0;
}

LRESULT CWndContacts::OnCardDblClk(WPARAM, LPARAM) {
    if (!m_wndCards.m_wndBody.m_arrCards.empty() && !m_wndCards.m_wndBody.m_arrSelection.empty() &&
        IsEnabled(ID_CONTACTS_EDIT))
        OnEdit();
    return 0;
}

// Add and edit -----------------------------------------------------------------------------------

void CWndContacts::OnUpdateAdd(CCmdUI* cmdUI) {
    cmdUI->Enable(OnChimeTab() ? s_dialogs.editChimeSet != nullptr : s_dialogs.editEntity != nullptr);
}

void CWndContacts::OnAdd() {
    CScheduleData* data = GetAppDocument();
    if (!data || !IsEnabled(ID_CONTACTS_ADD)) return;
    if (OnChimeTab()) {
        CChimeSet set;
        // A new chime set starts from the lesson times in the settings; when they cannot be read,
        // nothing is added.
        if (!set.LoadLessonTimes(data->Settings())) {
            ShowError(*data, IDS_LESSONS_UNREADABLE);
            return;
        }
        unsigned largest = 0;
        // The new id is one above the largest in use: sets 1 and 4 give 5, and an empty list gives
        // 1.
        for (const CChimeSet& other : data->m_arrChimeSets) largest = std::max(largest, static_cast<unsigned>(other.m_nId));
        set.m_nId = static_cast<int>(largest + 1);
        bool makeDefault = false;
        if (!s_dialogs.editChimeSet(set, IDS_EDIT_RECORD_CAPTION, makeDefault)) return;
        // The step is taken only after the dialog is confirmed, so Cancel leaves the undo steps
        // alone.
        data->SaveUndo();
        const int id = data->AddOrReplaceChimeSet(set);
        if (makeDefault) data->m_nDefaultChimeSet = id == 0 ? 1 : id;
        return;
    }
    CEntity entity;
    entity.m_crBackground = GetSysColor(COLOR_WINDOW);
    entity.m_crForeground = GetSysColor(COLOR_WINDOWTEXT);
    entity.m_nHatch = 6;
    // A record made from a tab starts with that tab's type: the Teachers tab (types 1 and 2)
    // makes teaching staff, which the dialog can still turn into other staff.
    entity.m_nType = m_nKindMask == 1    ? kEntityClass
                     : m_nKindMask == 6  ? kEntityTeacher
                     : m_nKindMask == 8  ? kEntityAssistant
                     : m_nKindMask == 16 ? kEntityRoom
                                         : kEntityEquipment;
    // Only a class keeps the chime set that a new CEntity comes with.
    if (entity.m_nType != kEntityClass) entity.m_nChimeSet = 0;
    entity.m_nDays = 100;
    entity.m_bUnavailable = 0;
    entity.m_nAllowedWindows = entity.m_nAllowedDoors = 0;
    entity.m_nOverlaps = 1;
    CMultipleEditOptions options;
    if (!s_dialogs.editEntity(entity, IDS_NEW_ENTITY_CAPTION, false, options)) return;
    data->SaveUndo();
    data->AddEntity(entity);
}

void CWndContacts::OnUpdateEdit(CCmdUI* cmdUI) {
    const bool dialog = OnChimeTab() ? s_dialogs.editChimeSet != nullptr : s_dialogs.editEntity != nullptr;
    cmdUI->Enable(dialog && m_wndCards.GetCurrentCard() != nullptr && !SelectedIds().empty());
}

void CWndContacts::OnEdit() {
    CScheduleData* data = GetAppDocument();
    if (!data || !IsEnabled(ID_CONTACTS_EDIT)) return;
    if (m_wndCards.m_wndBody.m_arrSelection.size() > 1) {
        OnEditMultiple();
        return;
    }
    if (OnChimeTab()) {
        EditChimeSet();
        return;
    }
    // The card is used without a null test because IsEnabled has run OnUpdateEdit, which demands a
    // current card. Loosening that handler would break this line and EditChimeSet.
    const CContactCard* card = m_wndCards.GetCurrentCard();
    const auto stored = data->FindEntity(card->m_nId);
    if (stored == data->m_arrEntities.end()) return;
    // The dialog works on a copy, so the stored record stays untouched until the edit is
    // confirmed.
    CEntity copy = *stored;
    CMultipleEditOptions options;
    if (!s_dialogs.editEntity(copy, IDS_EDIT_RECORD_CAPTION, false, options)) return;
    EditUnderUndo(*data, [&] {
        // The dialog may have run code that changed the store; find the entity again.
        const auto again = data->FindEntity(card->m_nId);
        if (again != data->m_arrEntities.end()) data->ApplyEntityEdit(copy, *again);
    });
}

void CWndContacts::EditChimeSet() {
    CScheduleData* data = GetAppDocument();
    const int id = m_wndCards.GetCurrentCard()->m_nId;
    auto stored = std::find_if(data->m_arrChimeSets.begin(), data->m_arrChimeSets.end(),
                               [id](const CChimeSet& s) { return s.m_nId == id; });
    if (stored == data->m_arrChimeSets.end()) return;
    CChimeSet copy = *stored;
    bool makeDefault = false;
    if (!s_dialogs.editChimeSet(copy, IDS_EDIT_RECORD_CAPTION, makeDefault)) return;
    // Someone over a limit already (an imported plan, a clash made elsewhere) does not block the
    // edit; only new times that put someone new over a limit are refused.
    const std::vector<int> overLimit = data->FindEntitiesOverLimit();
    // The order matters: those over a limit are listed under the old times, then the undo step is
    // taken, and only then do the new times go in, so that RollBackEdit has a state to return to.
    data->SaveUndo();
    stored = std::find_if(data->m_arrChimeSets.begin(), data->m_arrChimeSets.end(),
                          [id](const CChimeSet& s) { return s.m_nId == id; });
    if (stored == data->m_arrChimeSets.end()) return;
    data->ApplyChimeSetEdit(copy, *stored);
    // If entity 3 was over its limit before and entities 3 and 8 are now, it is 8 that refuses the
    // edit. The cards are filled again from the restored records before the message appears.
    if (data->PutsNewEntityOverLimit(overLimit)) {
        data->RollBackEdit();
        FillCards();
        ShowError(*data, IDS_CHIME_OVER_LIMIT);
        return;
    }
    if (makeDefault && data->GetDefaultChimeSetId() != id) data->m_nDefaultChimeSet = id == 0 ? 1 : id;
    RecheckAndRefresh(*data, TRUE);
    // 5 is the key of the chime tab; switching to it again clears the selection and makes the
    // cards anew.
    SwitchTab(5);
}

void CWndContacts::OnUpdateEditMultiple(CCmdUI* cmdUI) {
    cmdUI->Enable(!OnChimeTab() && s_dialogs.editEntity != nullptr && !m_wndCards.m_wndBody.m_arrCards.empty());
}

void CWndContacts::OnEditMultiple() {
    CScheduleData* data = GetAppDocument();
    if (!data || !IsEnabled(ID_EDIT_MULTIPLE)) return;
    const std::vector<int> ids = SelectedIds();
    if (ids.size() < 2) {
        ShowError(*data, IDS_SELECT_TWO_OR_MORE);
        return;
    }
    // The first selected card is the template.
    const auto first = data->FindEntity(ids.front());
    if (first == data->m_arrEntities.end()) return;
    // The dialog changes templ, so the values it started from are kept apart. MergeMultipleEdit
    // gets both, with the options, for each selected entity, the template's own included.
    const CEntity shown = *first;
    CEntity templ = shown;
    CMultipleEditOptions options;
    if (!s_dialogs.editEntity(templ, IDS_EDIT_RECORD_CAPTION, true, options)) return;
    EditUnderUndo(*data, [&] {
        for (int id : ids) {
            const auto entity = data->FindEntity(id);
            if (entity != data->m_arrEntities.end()) MergeMultipleEdit(*data, shown, templ, options, *entity);
        }
    });
    RecheckAndRefresh(*data, TRUE);
}

// Delete and the bulk commands ----------------------------------------------------------------

void CWndContacts::OnUpdateDelete(CCmdUI* cmdUI) {
    const auto& cards = m_wndCards.m_wndBody.m_arrCards;
    CScheduleData* data = GetAppDocument();
    // Delete works on the selected cards, or the current one; with neither it is greyed.
    if (cards.size() != 1 || !data) {
        cmdUI->Enable(data != nullptr && !SelectedIds().empty());
        return;
    }
    // With a single card the answer is known beforehand: the sole chime set cannot be deleted, and
    // an entity greys the command while it may not be. With more cards the command stays on, and
    // OnDelete explains a refusal.
    cmdUI->Enable(!OnChimeTab() && !SelectedIds().empty() && data->CanDeleteEntity(cards.front()->m_nId));
}

void CWndContacts::OnDelete() {
    CScheduleData* data = GetAppDocument();
    if (!data || !IsEnabled(ID_CONTACTS_DELETE)) return;
    const std::vector<int> ids = SelectedIds();
    const bool chimes = OnChimeTab();
    // The deletes skip the records still in use. When that is every selected one, the user is
    // told why instead of being asked a question whose Yes would change nothing and take the
    // undo step of the last real edit.
    const bool deletable = std::any_of(ids.begin(), ids.end(), [&](int id) {
        return chimes ? data->FindChimeSet(id) != data->m_arrChimeSets.end() && data->CanDeleteChimeSet(id)
                      : data->FindEntity(id) != data->m_arrEntities.end() && data->CanDeleteEntity(id);
    });
    if (!deletable) {
        if (ids.empty()) return;
        const CString refusal =
            chimes ? LoadResString(IDS_DELETE_CHIME_SETS_IN_USE) : EntityDeleteRefusal(*data, ids);
        data->Answerer().Ask(refusal, LoadResString(IDS_ERROR_CAPTION), MessageButtons::Ok, MessageIcon::Stop);
        return;
    }
    // The question names what goes with the entities: their absences, rewards, stand-in records...
    const CString question = chimes ? LoadResString(IDS_CONFIRM_DELETE) : EntityDeleteQuestion(*data, ids);
    const MessageAnswer answer = data->Answerer().Ask(question, LoadResString(IDS_CONFIRM_CAPTION),
                                                      MessageButtons::YesNo, MessageIcon::Question);
    if (answer != MessageAnswer::Yes) return;
    // The digest test of EditUnderUndo is not needed here, because deletable has shown that at
    // least one selected record can go.
    data->SaveUndo();
    if (chimes)
        data->DeleteChimeSets(ids);
    else
        data->DeleteEntities(ids);
}

// The entity commands would take chime-set ids for entity ids on the chime tab. Each acts on
// every card shown selected (or the current card, shown as such, while none is).
void CWndContacts::OnUpdateEntityCommand(CCmdUI* cmdUI) {
    bool on = !OnChimeTab() && !SelectedIds().empty();
    // On the rooms tab, mask 16, there are no week hours to reset.
    if (cmdUI->m_nID == ID_RESET_WEEK_HOURS) on = on && m_nKindMask != 16;
    cmdUI->Enable(on);
}

void CWndContacts::OnRemoveFromActivities() {
    CScheduleData* data = GetAppDocument();
    const std::vector<int> ids = SelectedIds();
    if (!data || ids.empty() || !IsEnabled(ID_REMOVE_FROM_ACTIVITIES)) return;
    const CString names = CardNames(ids);
    // Counting first lets the command say that there is nothing to remove, without a question or
    // an undo step. OnRemoveEntries and OnRemoveReplacements begin in the same way.
    const int activities = data->CountActivitiesOf(ids);
    if (activities == 0) {
        Tell(*data, Text(IDS_NONE_REMOVE_FROM_ACTIVITIES, names.GetString()));
        return;
    }
    if (data->Answerer().Ask(Text(IDS_CONFIRM_REMOVE_FROM_ACTIVITIES, names.GetString(), activities,
                                  EmptiedActivitiesText(*data, ids).GetString()),
                             LoadResString(IDS_CONFIRM_CAPTION), MessageButtons::OkCancel,
                             MessageIcon::Question) != MessageAnswer::Ok)
        return;
    int changed = 0;
    EditUnderUndo(*data, [&] { changed = data->RemoveEntitiesFromActivities(ids); });
    // The number told is what the removal returned, not the count shown in the question. This text
    // takes the names before the number; the other two removal texts take them the other way
    // round.
    Tell(*data, Text(IDS_DONE_REMOVE_FROM_ACTIVITIES, names.GetString(), changed));
}

void CWndContacts::OnRemoveEntries() {
    CScheduleData* data = GetAppDocument();
    const std::vector<int> ids = SelectedIds();
    if (!data || data->m_arrEntities.empty() || ids.empty() || !IsEnabled(ID_REMOVE_ENTRIES)) return;
    const CString names = CardNames(ids);
    const int entries = data->CountEntriesOfEntities(ids);
    if (entries == 0) {
        Tell(*data, Text(IDS_NONE_REMOVE_ENTRIES, names.GetString()));
        return;
    }
    // Their stand-in records go with the lessons: the question names them too.
    std::vector<const CTimetableEntry*> lessons;
    // These pointers lead into m_arrEntries and serve only to word the question. The removal below
    // changes that array, so they must not be used after it.
    for (const CTimetableEntry& entry : data->m_arrEntries)
        if (data->IsEntryOfEntities(entry, ids)) lessons.push_back(&entry);
    if (!AskYes(*data, Text(IDS_CONFIRM_REMOVE_ENTRIES, names.GetString(), entries, LessonTollText(*data, lessons).GetString())))
        return;
    int removed = 0;
    EditUnderUndo(*data, [&] { removed = data->RemoveEntriesOfEntities(ids); });
    Tell(*data, Text(IDS_DONE_REMOVE_ENTRIES, removed, names.GetString()));
}

void CWndContacts::OnRemoveReplacements() {
    CScheduleData* data = GetAppDocument();
    const std::vector<int> ids = SelectedIds();
    if (!data || data->m_arrEntities.empty() || ids.empty() || !IsEnabled(ID_REMOVE_REPLACEMENTS)) return;
    const CString names = CardNames(ids);
    const int replacements = data->CountReplacementsOf(ids);
    if (replacements == 0) {
        Tell(*data, Text(IDS_NONE_REMOVE_REPLACEMENTS, names.GetString()));
        return;
    }
    if (!AskYes(*data, Text(IDS_CONFIRM_REMOVE_REPLACEMENTS, names.GetString(), replacements))) return;
    int removed = 0;
    EditUnderUndo(*data, [&] { removed = data->RemoveEntityReplacements(ids); });
    // The plan is checked again before the closing message, so that the pages are up to date while
    // it is shown.
    RecheckAndRefresh(*data, TRUE);
    Tell(*data, Text(IDS_DONE_REMOVE_REPLACEMENTS, removed, names.GetString()));
}

void CWndContacts::OnResetWeekHours() {
    CScheduleData* data = GetAppDocument();
    if (!data || !IsEnabled(ID_RESET_WEEK_HOURS)) return;
    // The question needs the names before ResetSelected starts, so the selection is read here and
    // once more there.
    ResetSelected(*data, Text(IDS_CONFIRM_RESET_WEEK_HOURS, CardNames(SelectedIds()).GetString()),
                  IDS_DONE_RESET_WEEK_HOURS, IDS_NONE_RESET_WEEK_HOURS,
                  [&](const std::vector<int>& ids) { data->ResetEntityWeekHours(ids); });
}

void CWndContacts::OnResetColours() {
    CScheduleData* data = GetAppDocument();
    if (!data || !IsEnabled(ID_RESET_COLOURS)) return;
    ResetSelected(*data, Text(IDS_CONFIRM_RESET_COLOURS, CardNames(SelectedIds()).GetString()),
                  IDS_DONE_RESET_COLOURS, IDS_NONE_RESET_COLOURS,
                  [&](const std::vector<int>& ids) { data->ResetEntityColours(ids); });
}

void CWndContacts::OnCreateRooms() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    // The command is not greyed on the other tabs; it explains there that rooms are made only for
    // classes.
    if (m_nKindMask != 1) {
        ShowError(*data, IDS_ROOMS_ONLY_FOR_CLASSES);
        return;
    }
    std::vector<int> ids = SelectedIds();
    // With no id from the cards, the document's current entity is used, unless it is 0.
    if (ids.empty() && data->m_nCurrentEntity != 0) ids.push_back(data->m_nCurrentEntity);
    if (ids.empty()) {
        ShowError(*data, IDS_CREATE_ROOMS_NEEDS_CLASSES);
        return;
    }
    // The data takes its own undo step; rooms that exist already or classes that have one change
    // nothing, and that step is given back.
    const std::uint64_t before = data->RecordsDigest();
    data->CreateRoomsForEntities(ids);
    if (data->RecordsDigest() == before) data->RestorePreviousUndo();
}

// Greyed while every card is acted on already: all selected, or a lone card current.
void CWndContacts::OnUpdateSelectAll(CCmdUI* cmdUI) {
    const CCardsCtrlBody& body = m_wndCards.m_wndBody;
    std::vector<int> actedOn;
    body.GetSelectedIds(actedOn);
    // For a tab without cards all_of gives true, so the command is greyed there as well.
    const bool all = std::all_of(body.m_arrCards.begin(), body.m_arrCards.end(), [&](const auto& card) {
        return std::find(actedOn.begin(), actedOn.end(), card->m_nId) != actedOn.end();
    });
    cmdUI->Enable(!all);
}

void CWndContacts::OnSelectAll() { m_wndCards.m_wndBody.SelectAll(); }

void CWndContacts::OnUpdateResetChimeTimes(CCmdUI* cmdUI) { cmdUI->Enable(OnChimeTab() && !SelectedIds().empty()); }

void CWndContacts::OnResetChimeTimes() {
    CScheduleData* data = GetAppDocument();
    if (!data || !IsEnabled(ID_RESET_CHIME_TIMES)) return;
    CChimeSet lessons;
    if (!lessons.LoadLessonTimes(data->Settings())) {
        ShowError(*data, IDS_LESSONS_UNREADABLE);
        return;
    }
    // The question names the sets and the times they get; what they have now goes.
    std::vector<CString> times;
    // Intervals with a break text are left out of the question, which lists only the start times
    // of lessons.
    for (const CChimeInterval& interval : lessons.m_arrIntervals)
        if (interval.m_strBreak.IsEmpty()) times.push_back(FormatClockTime64(interval.m_tStart));
    const CString question =
        Text(IDS_CONFIRM_RESET_CHIME_TIMES, CardNames(SelectedIds()).GetString(), NameList(times).GetString());
    ResetSelected(*data, question, IDS_DONE_RESET_CHIME_TIMES, IDS_NONE_RESET_CHIME_TIMES,
                  [&](const std::vector<int>& ids) {
                      // The whole interval list is replaced, breaks included, while each set keeps
                      // its name and id. A set that had these times already adds no change to the
                      // digest.
                      for (CChimeSet& set : data->m_arrChimeSets)
                          if (std::find(ids.begin(), ids.end(), set.m_nId) != ids.end()) set.m_arrIntervals = lessons.m_arrIntervals;
                  });
    // Entries placed by the old bell times are checked again under the new ones.
    RecheckAndRefresh(*data, TRUE);
    FillCards();
}

void CWndContacts::OnUpdateSelectBy(CCmdUI* cmdUI) {
    cmdUI->Enable((m_nKindMask == 1 || m_nKindMask == 6) && s_dialogs.selectBy != nullptr);
}

void CWndContacts::OnSelectBy() {
    CScheduleData* data = GetAppDocument();
    if (!data || !IsEnabled(ID_SELECT_BY)) return;
    CSelectByFilter filter;
    // MatchesSelectBy tests department, text and dates in mode 0, and company, staff type and
    // availability in mode 1.
    filter.m_nMode = m_nKindMask == 1 ? 0 : 1;
    CCardsCtrlBody& body = m_wndCards.m_wndBody;
    const auto matches = [&](const CSelectByFilter& f, int id) {
        const auto entity = data->FindEntity(id);
        return entity != data->m_arrEntities.end() && MatchesSelectBy(f, *entity);
    };
    // The function refers to locals of this method, so the dialog may call it only while selectBy
    // runs; a kept copy of the filter must not use it later.
    filter.m_selectsAny = [&](const CSelectByFilter& f) {
        return std::any_of(body.m_arrCards.begin(), body.m_arrCards.end(),
                           [&](const auto& card) { return matches(f, card->m_nId); });
    };
    if (!s_dialogs.selectBy(filter)) return;
    // The old selection goes only after the dialog is confirmed, so Cancel keeps it. The matches
    // replace it and are not added to it.
    body.m_arrSelection.clear();
    for (const auto& card : body.m_arrCards)
        if (matches(filter, card->m_nId)) m_wndCards.SelectCardById(1, card->m_nId);
    m_wndCards.m_wndBody.Invalidate(FALSE);
}

// The report of the selected entities, or of the current one with none selected, on the reports
// page; only on the tabs of classes and of staff.
void CWndContacts::OnUpdateReportSelected(CCmdUI* cmdUI) {
    const CScheduleData* data = GetAppDocument();
    cmdUI->Enable((m_nKindMask == 1 || m_nKindMask == 6) && data && !data->m_arrEntities.empty());
}

void CWndContacts::OnReportSelected() {
    CScheduleData* data = GetAppDocument();
    if (!data || (m_nKindMask != 1 && m_nKindMask != 6)) return;
    std::vector<int> ids = SelectedIds();
    if (ids.empty()) ids.push_back(data->m_nCurrentEntity);
    RequestPageReport(*data, 5, ids);
}

// Clipboard ------------------------------------------------------------------------------------

// Copy with no card selected would put an empty fragment over what the clipboard held.
void CWndContacts::OnUpdateEditCopy(CCmdUI* cmdUI) { cmdUI->Enable(!SelectedIds().empty()); }

void CWndContacts::OnEditCopy() {
    CScheduleData* data = GetAppDocument();
    const std::vector<int> ids = SelectedIds();
    if (!data || ids.empty()) return;
    // The tab decides how the ids are read, and so which kind of fragment goes to the clipboard.
    const CString text =
        OnChimeTab() ? BuildContactsChimeSetFragment(*data, ids) : BuildContactsEntityFragment(*data, ids);
    SetClipboardText(data->Clipboard(), text);
}

void CWndContacts::OnUpdateEditPaste(CCmdUI* cmdUI) {
    CScheduleData* data = GetAppDocument();
    CString text;
    // Any text that is not empty enables the command; its content is looked at only when
    // OnEditPaste asks for the preview.
    cmdUI->Enable(data && GetClipboardText(data->Clipboard(), text) && !text.IsEmpty());
}

void CWndContacts::OnEditPaste() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    // Pasted bell times replace those of the chime sets of the same names: asked first, and a
    // paste that would change nothing says so.
    const ContactsPastePreview preview = PreviewContactsPaste(*data);
    if (preview.changesNothing) {
        Tell(*data, Text(IDS_NONE_PASTE_CHIME_SETS, NameList(preview.unchangedChimeSets).GetString()));
        return;
    }
    // A paste that only adds records goes ahead without a question. A refusal here comes before
    // the undo step, so nothing has to be taken back.
    if (!preview.replacedChimeSets.empty() &&
        !AskYes(*data, Text(IDS_CONFIRM_PASTE_CHIME_SETS, NameList(preview.replacedChimeSets).GetString())))
        return;
    EditUnderUndo(*data, [&] { PasteContactsFragment(*data); });
    FillCards();
}
