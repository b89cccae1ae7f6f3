/*
 * Shows entities in an owner-drawn combo box that looks like a tree with a filter field. Opening
 * it lays an edit over the field and fills the list by group; typing rebuilds it. Closing applies
 * the choice to the document and shrinks the list to an empty row and one entity. The entries
 * vector runs parallel to the list rows, so rows must be added and removed through AddEntry and
 * DeleteEntry. Changes made by the user are posted and carried out after the notification has
 * returned.
 */
#include "controls/entity_combo_box.h"

#include "controls/app_document.h"
#include "controls/entity_tip.h"
#include "model/entities_as_read.h"
#include "model/schedule_data.h"
#include "platform/core/colors.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/find_nls_string.h"
#include "platform/ui/gdi_object.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_api.h"
#include "resource_ids.h"

namespace {
// Posted to itself, so that a choice is applied after the notification that made it: the
// list is never rebuilt from inside its own notifications.
constexpr UINT kApplyChoice = WM_APP + 0x318;
// Separate from kApplyChoice because closing also has to hide the filter field and shrink the
// list.
constexpr UINT kClosedUp = WM_APP + 0x319;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

}  // namespace

BEGIN_MESSAGE_MAP(CEntityComboBox, CComboBox)
    ON_WM_CREATE()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(CEntityFilterEdit::kTyped, &CEntityComboBox::OnFilterTyped)
    ON_MESSAGE(kApplyChoice, &CEntityComboBox::OnApplyChoice)
    ON_MESSAGE(kClosedUp, &CEntityComboBox::OnClosedUp)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, &CEntityComboBox::OnDropDown)
    ON_CONTROL_REFLECT(CBN_CLOSEUP, &CEntityComboBox::OnCloseUp)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, &CEntityComboBox::OnSelChange)
END_MESSAGE_MAP()

CEntityComboBox::CEntityComboBox() { ReadColors(); }

// System colours are cached here and read again when the user changes them, or rows would go on
// being painted in the old scheme.
void CEntityComboBox::ReadColors() {
    m_background = GetSysColor(COLOR_WINDOW);
    m_highlight = GetSysColor(COLOR_HIGHLIGHT);
    m_text = GetSysColor(COLOR_WINDOWTEXT);
    m_highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_frame = RGB(0, 0, 0);
}

void CEntityComboBox::OnSysColorChange() {
    CComboBox::OnSysColorChange();
    ReadColors();
}

int CEntityComboBox::OnCreate(LPCREATESTRUCT cs) {
    if (CComboBox::OnCreate(cs) == -1) return -1;
    // Created without size and not visible; it gets its place each time the list drops down.
    m_filterEdit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, kFilterEditId);
    m_images.Create(IDB_ENTITY_TYPES, 16, 1, kMagenta);

    SetUpEntityTip(m_toolTip, this);
    return 0;
}

BOOL CEntityComboBox::PreTranslateMessage(MSG* msg) {
    // The tip sees mouse messages only if they are relayed to it, and messages can arrive before
    // it has a window.
    if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
    return CComboBox::PreTranslateMessage(msg);
}

bool CEntityComboBox::Matches(const CString& name, const CString& filter) {
    if (filter.IsEmpty()) return true;
    // Case is folded and letters compared as the user's language does, so that "ä" finds "Ärzte".
    const DWORD where = filter.GetLength() == 1 ? FIND_STARTSWITH : FIND_FROMSTART;
    return FindNLSString(LOCALE_USER_DEFAULT, where | LINGUISTIC_IGNORECASE, name.GetString(), name.GetLength(),
                         filter.GetString(), filter.GetLength(), nullptr) >= 0;
}

// Inserts a row at the same position in the vector and the list and returns it. A parent index of
// -1 appends a top-level row; otherwise the row goes behind the parent's existing descendants,
// which keeps siblings in the order they were added.
int CEntityComboBox::AddEntry(const CString& text, int image, int entityId, int parentIndex) {
    Entry entry;
    entry.key = static_cast<short>(m_entries.size());
    entry.image = static_cast<unsigned char>(image);
    entry.entityId = entityId;
    int at = static_cast<int>(m_entries.size());
    if (parentIndex >= 0) {
        const Entry& parent = m_entries[parentIndex];
        entry.parentKey = parent.key;
        entry.level = static_cast<unsigned char>(parent.level + 1);
        // With a heading at 0, its child at 1 and another heading at 2, adding below 0 starts at
        // 1, passes the child and stops at 2, so the new row lands before the second heading.
        at = parentIndex + 1;
        while (at < static_cast<int>(m_entries.size()) && m_entries[at].level > parent.level) ++at;
    }
    m_entries.insert(m_entries.begin() + at, entry);
    InsertString(at, text);
    return at;
}

// Descendants are the following rows with a higher level. They are removed first, while the row
// they belong to still marks where they begin.
void CEntityComboBox::DeleteEntry(int index) {
    const int level = m_entries[index].level;
    while (index + 1 < static_cast<int>(m_entries.size()) && m_entries[index + 1].level > level) DeleteEntry(index + 1);
    m_entries.erase(m_entries.begin() + index);
    DeleteString(static_cast<UINT>(index));
}

void CEntityComboBox::DeleteAll() {
    while (!m_entries.empty()) DeleteEntry(0);
}

// Rebuilds the full list from the document and the text typed so far. Redrawing is off meanwhile,
// so the many single deletions and insertions do not show.
void CEntityComboBox::Filter() {
    CString filter;
    if (m_filterEdit.GetSafeHwnd()) m_filterEdit.GetWindowText(filter);
    SetRedraw(FALSE);
    DeleteAll();
    CScheduleData* data = GetAppDocument();
    struct Group {
        UINT heading;
        bool (*member)(const CEntity&);
    };
    const Group groups[] = {
        {IDS_GROUP_CLASSES, [](const CEntity& e) { return e.m_nType == kEntityClass; }},
        {IDS_GROUP_STAFF, [](const CEntity& e) { return IsStaffEntityType(e.m_nType) && !e.m_bUnavailable; }},
        {IDS_GROUP_ASSISTANTS, [](const CEntity& e) { return e.m_nType == kEntityAssistant; }},
        {IDS_CONTACTS_EQUIPMENT, [](const CEntity& e) { return e.m_nType == kEntityEquipment; }},
    };
    for (const Group& group : groups) {
        // Each heading is added even when no entity matches or no document is open, so the groups
        // stay visible.
        const int heading = AddEntry(LoadResString(group.heading), kHeadingImage, 0, -1);
        if (!data) continue;
        for (const CEntity& entity : EntitiesAsRead(*data))
            if (group.member(entity) && Matches(entity.m_strName, filter))
                AddEntry(entity.m_strName, entity.m_nType, entity.m_nId, heading);
    }
    SetRedraw(TRUE);
    Invalidate();
    // Keeps the caret in the filter field, so that typing can go on after each rebuild.
    if (m_filterEdit.GetSafeHwnd() && m_filterEdit.IsWindowVisible()) m_filterEdit.SetFocus();
}

// Having no focus window in this thread counts as holding it, so the focus then goes to the main
// window as well.
bool CEntityComboBox::HoldsFocus() const {
    const HWND focus = ::GetFocus();
    return !focus || focus == m_hWnd || ::IsChild(m_hWnd, focus);
}

// Shrinks the list to an empty row and one entity and selects the row with the requested id. An
// unknown id falls back to showing the current entity, but as no row carries the requested id,
// nothing is selected. An id of 0 matches the empty row, which comes first.
void CEntityComboBox::Reset(int entityId) {
    DeleteAll();
    const int empty = AddEntry(L"", kEmptyImage, 0, -1);
    if (CScheduleData* data = GetAppDocument()) {
        auto entity = entityId ? data->FindEntity(entityId) : data->m_arrEntities.end();
        if (entity == data->m_arrEntities.end()) entity = data->FindCurrentEntity();
        if (entity != data->m_arrEntities.end()) AddEntry(entity->m_strName, entity->m_nType, entity->m_nId, empty);
    }
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].entityId != entityId) continue;
        SetCurSel(static_cast<int>(i));
        m_rememberedId = entityId;
        // The focus returns from the chooser to the main window; a window elsewhere that has it
        // (a side list the user moves through) keeps it.
        if (HoldsFocus())
            if (CWnd* main = AfxGetMainWnd()) main->SetFocus();
        return;
    }
}

// Follows changes of the document. Display updates are ignored, changed records rebuild the list
// and forget the remembered entity, and in the end the box shows the current entity if there is
// one.
void CEntityComboBox::OnDocumentUpdate(int kind) {
    if (kind == kUpdateDisplay) return;
    if (kind == kUpdateRecords || m_entries.empty()) {
        Filter();
        m_rememberedId = 0;
    }
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    const auto current = data->FindCurrentEntity();
    if (current != data->m_arrEntities.end()) Reset(current->m_nId);
}

LRESULT CEntityComboBox::OnFilterTyped(WPARAM, LPARAM) {
    Filter();
    return 0;
}

void CEntityComboBox::OnDropDown() {
    CRect client;
    GetClientRect(&client);
    // Covers the text field from 2 pixels in and ends 20 pixels before the right edge, which
    // leaves the drop-down arrow free.
    m_filterEdit.MoveWindow(2, 2, client.Width() - 22, client.Height() - 2);
    // Emptied before Filter runs, because Filter reads this text and would otherwise open with the
    // last search applied.
    m_filterEdit.SetWindowText(L"");
    m_filterEdit.ShowWindow(SW_SHOW);
    m_filterEdit.SetFont(GetFont());
    Filter();
}

// Headings and the empty row have id 0, so choosing one of them falls back to the entity
// remembered last. A chosen id is remembered only if the document still has it.
int CEntityComboBox::ChosenEntity() {
    const int selected = GetCurSel();
    if (selected < 0 || selected >= static_cast<int>(m_entries.size()) || !m_entries[selected].entityId)
        return m_rememberedId;
    const int id = m_entries[selected].entityId;
    CScheduleData* data = GetAppDocument();
    if (data && data->FindEntity(id) != data->m_arrEntities.end()) m_rememberedId = id;
    return id;
}

// Makes the selected entity the document's current one. Headings, the empty row and entities no
// longer in the document are ignored, so selecting them changes nothing.
void CEntityComboBox::ApplyChoice() {
    const int selected = GetCurSel();
    if (selected < 0 || selected >= static_cast<int>(m_entries.size())) return;
    const int id = m_entries[selected].entityId;
    CScheduleData* data = GetAppDocument();
    if (!data || !id) return;
    const auto entity = data->FindEntity(id);
    if (entity == data->m_arrEntities.end()) return;
    const CString name = entity->m_strName;
    m_rememberedId = id;
    if (m_filterEdit.GetSafeHwnd()) m_filterEdit.SetWindowText(name);
    data->SetCurrentEntity(id);
}

void CEntityComboBox::OnCloseUp() { PostMessage(kClosedUp); }

LRESULT CEntityComboBox::OnClosedUp(WPARAM, LPARAM) {
    // The choice made in the open list is applied here, once, after the list has closed.
    ApplyChoice();
    m_filterEdit.SetWindowText(L"");
    m_filterEdit.MoveWindow(0, 0, 0, 0);
    m_filterEdit.ShowWindow(SW_HIDE);
    // Must come after ApplyChoice: Reset rebuilds the rows and so destroys the selection that
    // ApplyChoice reads.
    Reset(ChosenEntity());
    Invalidate();
    return 0;
}

void CEntityComboBox::OnSelChange() {
    // Moving through the open list only moves the selection; a change while the list is
    // closed is applied after this notification, so the list is never rebuilt inside it.
    if (!GetDroppedState()) PostMessage(kApplyChoice);
}

LRESULT CEntityComboBox::OnApplyChoice(WPARAM, LPARAM) {
    ApplyChoice();
    return 0;
}

// An item id of -1 asks for the height of the closed field, other ids for that of a list row.
void CEntityComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = mis->itemID == static_cast<UINT>(-1) ? 16 : 18; }

void CEntityComboBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    const int index = static_cast<int>(dis->itemID);
    // The field without a selection is drawn with item id -1, which has no entry.
    if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    const Entry& entry = m_entries[index];
    CRect r = dis->rcItem;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    COLORREF textColour = m_text;
    // A disabled box is grey and keeps the normal text colour, whatever the selection.
    if (!IsWindowEnabled()) {
        dc->FillSolidRect(&r, RGB(192, 192, 192));
        textColour = GetSysColor(COLOR_WINDOWTEXT);
    } else if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        dc->FillSolidRect(&r, m_background);
        textColour = selected ? m_highlightText : m_text;
    }
    // Level 0 covers the headings and also the empty row, so both get the raised bar.
    if (entry.level == 0) {
        CRect bar(r.left, r.top, r.right + 1, r.bottom);
        dc->FillSolidRect(&bar, GetSysColor(COLOR_BTNFACE));
        dc->Draw3dRect(&bar, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
    // The empty entry (nothing shown yet, as in a new plan) has no picture.
    if (entry.image != kEmptyImage && m_images.GetSafeHandle() && m_images.GetImageCount() > 0)
        m_images.Draw(dc, entry.image, CPoint(r.left + 2, r.top), ILD_TRANSPARENT);
    // The highlight starts 18 pixels in, so the picture at the left keeps its own background.
    if (selected && entry.level > 0) {
        CRect mark(r.left + 18, r.top, r.right, r.bottom);
        dc->FillSolidRect(&mark, m_highlight);
        CBrush frame(m_frame);
        dc->FrameRect(&mark, &frame);
    }
    CString text;
    GetLBText(index, text);
    CRect textRect(r.left + 20, r.top, r.right, r.bottom);
    dc->SetBkMode(TRANSPARENT);
    // The image test tells a heading from the empty row, which shares its level and id.
    // DT_NOPREFIX draws an ampersand in a name as it is and does not turn it into an underline.
    if (entry.level == 0 && entry.entityId == 0 && entry.image == kHeadingImage) {
        dc->SetTextColor(RGB(0, 0, 128));
        dc->DrawText(text, &textRect, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    } else {
        dc->SetTextColor(textColour);
        dc->DrawText(text, &textRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

BOOL CEntityComboBox::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Only the common header may be read before the code is checked, since other notifications
    // carry different structures.
    auto* nm = reinterpret_cast<NMHTMLTOOLTIP*>(lParam);
    if (nm->hdr.code != HTTN_NEEDTEXT) return CComboBox::OnNotify(wParam, lParam, result);
    *result = 0;
    CScheduleData* data = GetAppDocument();
    // No tip is supplied while the list is open, where it would describe the current entity and
    // not the row under the mouse.
    if (!nm->pToolInfo || !data || GetDroppedState()) return TRUE;
    const auto current = data->FindCurrentEntity();
    if (current == data->m_arrEntities.end() || current->m_bUnavailable) return TRUE;
    nm->pToolInfo->m_text = current->BuildInfoTip(*data);
    return TRUE;
}
