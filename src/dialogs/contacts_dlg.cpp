/*
 * Builds a tree of rows for one entity and, on OK, collects what the rows hold into a
 * CEntityRowValues that WriteEntityRows applies. OnInitDialog picks single or multiple mode from
 * m_multiple, so the caller sets it before DoModal. A row that the type and mode do not call for
 * leaves its pointer null, and OnBnClickedOk then leaves the matching value unset. The reward
 * names are loaded before the rows are built, because the reward rows, their starting texts and
 * the error message share one index. OK checks the name and the rewards first and writes last.
 */
#include "dialogs/contacts_dlg.h"

#include <algorithm>

#include "controls/option_tree_item_check_box.h"
#include "controls/option_tree_item_color.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_date.h"
#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_image.h"
#include "controls/option_tree_item_radio.h"
#include "dialogs/entity_row_values.h"
#include "model/entity.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/ui/message_box.h"
#include "resource_ids.h"

namespace {

// The ids that depend on the entity's type: caption, general group label, name label.
struct TypeTexts {
    // Zero means that the type has no caption text; users of this id test for that before
    // formatting with it.
    UINT caption;
    UINT general;
    // The name row's help text is read from this id plus one, so the two resource ids must stay
    // consecutive for each type.
    UINT name;
};

// Types 1 and 2 share one set of texts. An unknown type borrows the row labels of type 0 but gets
// no caption.
TypeTexts TextsOfType(int type) {
    switch (type) {
        case 0: return {IDS_DLG_CONTACTS_CAPTION_0, IDS_DLG_CONTACTS_GENERAL_0, IDS_DLG_CONTACTS_NAME_0};
        case 1:
        case 2: return {IDS_DLG_CONTACTS_CAPTION_STAFF, IDS_DLG_CONTACTS_GENERAL_STAFF, IDS_DLG_CONTACTS_NAME_STAFF};
        case 3: return {IDS_DLG_CONTACTS_CAPTION_3, IDS_DLG_CONTACTS_GENERAL_3, IDS_DLG_CONTACTS_NAME_3};
        case 4: return {IDS_DLG_CONTACTS_CAPTION_ROOM, IDS_DLG_CONTACTS_GENERAL_ROOM, IDS_DLG_CONTACTS_NAME_ROOM};
        case 5: return {IDS_DLG_CONTACTS_CAPTION_5, IDS_DLG_CONTACTS_GENERAL_5, IDS_DLG_CONTACTS_NAME_5};
        default: return {0, IDS_DLG_CONTACTS_GENERAL_0, IDS_DLG_CONTACTS_NAME_0};
    }
}

CString Number(int n) {
    CString text;
    text.Format(L"%d", n);
    return text;
}

// Keeps two cases apart: a row that was not built gives no value at all, while a built row gives
// its text, which may be empty. A row without a window also counts as empty text. It is a template
// because both edit rows and combo box rows are read through it.
template <class Row>
std::optional<CString> TextIfRow(const Row* row) {
    if (!row) return std::nullopt;
    CString text;
    if (row->m_hWnd) row->GetWindowText(text);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CContactsDlg, CRecordDialog)
    ON_BN_CLICKED(IDOK, &CContactsDlg::OnBnClickedOk)
END_MESSAGE_MAP()

CContactsDlg::CContactsDlg(CEntity* pEntity, CWnd* pParentWnd)
    : CRecordDialog(IDD_CONTACTS, pParentWnd, kTreeId), m_record(pEntity) {}

// Sets up the dialog in a fixed order: the tree must exist before rows are added, and
// m_rewardNames must be filled before either build method runs, since BuildRewardRows adds nothing
// for an empty list.
BOOL CContactsDlg::OnInitDialog() {
    CRecordDialog::OnInitDialog();
    // If the tree cannot be created no row is built, and OnBnClickedOk later recognises this state
    // by the missing tree window.
    if (!CreateTree()) return FALSE;
    SetCaption();
    SetUpButtons();
    PrepareTree(150);
    m_rewardNames = Document().Settings().GetWordList(WordList::Rewards);
    if (m_multiple) BuildMultipleRows();
    else BuildSingleRows();
    m_tree.ExpandAllItems();
    // The group is null when the plan has no reward names. Collapsing has to follow
    // ExpandAllItems, which would open the group again, and the scroll range is then recomputed
    // for the shorter tree.
    if (m_pRewardGroup && !m_multiple) {
        m_pRewardGroup->SetExpanded(FALSE);
        m_tree.UpdateScrollRange();
    }
    LayoutControls();
    return TRUE;
}

// In single mode the caption is a format text that takes the entity's name. For a type without a
// caption id the string stays empty and the title is blanked.
void CContactsDlg::SetCaption() {
    CString caption;
    if (m_multiple) {
        caption = Res(IDS_DLG_CONTACTS_CAPTION_MULTIPLE);
    } else if (const UINT id = TextsOfType(m_record->m_nType).caption) {
        caption.Format(id, m_record->m_strName.GetString());
    }
    SetWindowText(caption);
}

// Adds the rows for one entity, each starting from its stored value. Several members serve more
// than one type: m_pAddress for rooms and equipment, m_pCode for classes and for staff or
// assistants. The type tests around them must stay exclusive, or a later row would replace the
// pointer to an earlier one and that row would no longer be read.
void CContactsDlg::BuildSingleRows() {
    CScheduleData& data = Document();
    CEntity& e = *m_record;
    const int type = e.m_nType;
    const TypeTexts texts = TextsOfType(type);

    COptionTreeItem* general = AddGroup(nullptr, Res(texts.general), Res(IDS_DLG_CONTACTS_GENERAL_INFO));
    m_pName = AddText(general, Res(texts.name), Res(texts.name + 1), e.m_strName);
    // The choice counts from 0 and the staff types from 1, so type 1 checks the first answer and
    // type 2 the second.
    if (IsStaffEntityType(type))
        m_pStaffType = AddChoice(general, Res(IDS_DLG_CONTACTS_STAFF_TYPE), Res(IDS_DLG_CONTACTS_STAFF_TYPE_INFO),
                                 {Res(IDS_DLG_STAFF_TYPE_TEACHING), Res(IDS_DLG_STAFF_TYPE_OTHER)}, type - 1);
    m_pCompany = AddText(general, Res(IDS_DLG_CONTACTS_COMPANY), Res(IDS_DLG_CONTACTS_COMPANY_INFO), e.m_strCompany);
    // The row appears only while the entity has no activity. Otherwise the pointer stays null and
    // OK passes no value for the flag.
    if (e.HasNoActivity(data))
        m_pUnavailable = AddCheck(general, Res(IDS_DLG_CONTACTS_UNAVAILABLE), Res(IDS_DLG_CONTACTS_UNAVAILABLE_INFO),
                                  e.m_bUnavailable);
    if (type == kEntityAssistant) {
        m_pJob = AddText(general, Res(IDS_DLG_CONTACTS_JOB), Res(IDS_DLG_CONTACTS_JOB_INFO), e.m_strJob);
        // The assistant's company is read back from this row, unless only the first one was changed.
        m_pFirstCompany = m_pCompany;
        // From here m_pCompany means the second company row and m_pFirstCompany the first. Both
        // start with the same stored text, which is what lets OnBnClickedOk find out which of them
        // was changed.
        m_pCompany = AddText(general, Res(IDS_DLG_CONTACTS_COMPANY_3), Res(IDS_DLG_CONTACTS_COMPANY_3_INFO),
                             e.m_strCompany);
    }
    if (type == kEntityRoom)
        m_pAddress = AddText(general, Res(IDS_DLG_CONTACTS_ADDRESS_ROOM), Res(IDS_DLG_CONTACTS_ADDRESS_ROOM_INFO),
                             e.m_strAddress);
    if (type == kEntityEquipment)
        m_pAddress = AddLongText(general, Res(IDS_DLG_CONTACTS_ADDRESS_5), Res(IDS_DLG_CONTACTS_ADDRESS_5_INFO),
                                 e.m_strAddress);
    if (type == kEntityClass) {
        m_pDepartment = AddText(general, Res(IDS_DLG_CONTACTS_DEPARTMENT), Res(IDS_DLG_CONTACTS_DEPARTMENT_INFO),
                                e.m_strDepartment);
        m_pCode = AddText(general, Res(IDS_DLG_CONTACTS_CLASS_CODE), Res(IDS_DLG_CONTACTS_CLASS_CODE_INFO), e.m_strCode);
    }
    if (IsStaffEntityType(type) || type == kEntityAssistant) {
        m_pPhone = AddText(general, Res(IDS_DLG_CONTACTS_PHONE), Res(IDS_DLG_CONTACTS_PHONE_INFO), e.m_strPhone);
        m_pCode = AddText(general, Res(IDS_DLG_CONTACTS_STAFF_CODE), Res(IDS_DLG_CONTACTS_STAFF_CODE), e.m_strCode);
        m_pEmail = AddText(general, Res(IDS_DLG_CONTACTS_EMAIL), Res(IDS_DLG_CONTACTS_EMAIL_INFO), e.m_strEmail);
    }
    if (type == kEntityAssistant || type == kEntityEquipment)
        m_pOverlaps = AddCount(general, Res(IDS_DLG_CONTACTS_OVERLAPS), Res(IDS_DLG_CONTACTS_OVERLAPS_INFO),
                              Number(e.m_nOverlaps));

    COptionTreeItem* colours = AddGroup(nullptr, Res(IDS_DLG_CONTACTS_COLOURS), Res(IDS_DLG_CONTACTS_COLOURS_INFO));
    m_pBackground =
        AddColour(colours, Res(IDS_DLG_CONTACTS_BACKGROUND), Res(IDS_DLG_CONTACTS_BACKGROUND_INFO), e.m_crBackground);
    m_pForeground =
        AddColour(colours, Res(IDS_DLG_CONTACTS_FOREGROUND), Res(IDS_DLG_CONTACTS_FOREGROUND_INFO), e.m_crForeground);
    m_pHatch = AddHatch(colours, Res(IDS_DLG_CONTACTS_HATCH), Res(IDS_DLG_CONTACTS_HATCH_INFO), e.m_nHatch);

    if (type == kEntityClass) {
        COptionTreeItem* group = AddGroup(nullptr, Res(IDS_DLG_CONTACTS_CLASS), Res(IDS_DLG_CONTACTS_CLASS_INFO));
        m_pEducator =
            AddText(group, Res(IDS_DLG_CONTACTS_EDUCATOR), Res(IDS_DLG_CONTACTS_EDUCATOR_INFO), e.m_strEducator);
        std::vector<CString> rooms;
        data.CollectKind4Names(rooms, FALSE);
        // The entity stores the room by id and the row shows it by name. An id that finds no
        // entity shows as an empty choice.
        const auto room = data.FindEntity(e.m_nDefaultPlace);
        m_pRoom = AddListText(group, Res(IDS_DLG_CONTACTS_ROOM), Res(IDS_DLG_CONTACTS_ROOM_INFO), rooms,
                              room != data.m_arrEntities.end() ? room->m_strName : CString());
        std::vector<CString> sets;
        data.CollectChimeNames(sets);
        // The end test must come before the iterator is used, and a stored id of 0 shows as empty
        // whatever the search returned.
        const auto set = data.FindChimeSet(e.m_nChimeSet);
        m_pChimeSet = AddListText(group, Res(IDS_DLG_CONTACTS_CHIME_SET), Res(IDS_DLG_CONTACTS_CHIME_SET_INFO), sets,
                                  e.m_nChimeSet != 0 && set != data.m_arrChimeSets.end() ? set->m_strName : CString());
    }
    if (IsStaffEntityType(type)) {
        COptionTreeItem* week = AddGroup(nullptr, Res(IDS_DLG_CONTACTS_WEEK), Res(IDS_DLG_CONTACTS_WEEK_INFO));
        m_pDoors = AddCount(week, Res(IDS_DLG_CONTACTS_DOORS), Res(IDS_DLG_CONTACTS_DOORS_INFO), Number(e.m_nAllowedDoors));
        m_pWindows =
            AddCount(week, Res(IDS_DLG_CONTACTS_WINDOWS), Res(IDS_DLG_CONTACTS_WINDOWS_INFO), Number(e.m_nAllowedWindows));
        m_pDays = AddCount(week, Res(IDS_DLG_CONTACTS_DAYS), Res(IDS_DLG_CONTACTS_DAYS_INFO), Number(e.m_nDays));
        // Passing true shows the entity's own reward amounts; multiple mode passes false and
        // starts with blank rows.
        BuildRewardRows(true);
    }
    if (type == kEntityClass) {
        COptionTreeItem* dates = AddGroup(nullptr, Res(IDS_DLG_CONTACTS_DATES), Res(IDS_DLG_CONTACTS_DATES_INFO));
        m_pRegistration = AddDate(dates, Res(IDS_DLG_CONTACTS_REGISTRATION), Res(IDS_DLG_CONTACTS_REGISTRATION_INFO),
                                  e.m_dtRegistration);
        m_pCompletion = AddDate(dates, Res(IDS_DLG_CONTACTS_COMPLETION), Res(IDS_DLG_CONTACTS_COMPLETION_INFO),
                                e.m_dtCompletion);
    }
}

// Adds the rows for a template that stands for several entities. The rows depend on the template's
// type: classes get a department, a chime set and two dates, staff get the long list below, and
// other types get just the choice about the week hours.
void CContactsDlg::BuildMultipleRows() {
    CEntity& e = *m_record;
    const int type = e.m_nType;
    COptionTreeItem* general = AddGroup(nullptr, Res(IDS_DLG_CONTACTS_MULTIPLE_GENERAL), CString());
    // Answer 0, which keeps the hours, is checked at the start, so pressing OK without touching
    // the row asks for no change of hours.
    m_pScheduleChoice =
        AddChoice(general, Res(IDS_DLG_CONTACTS_WEEK_HOURS), Res(IDS_DLG_CONTACTS_WEEK_HOURS_INFO),
                  {Res(IDS_DLG_CONTACTS_KEEP), Res(IDS_DLG_CONTACTS_TAKE_WEEK_HOURS)}, 0);
    if (type == kEntityClass) {
        // The class rows start empty or with the unplaced date instead of the template's values,
        // so what stands in them at OK was entered for the whole group.
        m_pDepartment = AddText(general, Res(IDS_DLG_CONTACTS_MULTIPLE_DEPARTMENT),
                                Res(IDS_DLG_CONTACTS_MULTIPLE_DEPARTMENT_INFO), CString());
        std::vector<CString> sets;
        Document().CollectChimeNames(sets);
        m_pChimeSet = AddListText(general, Res(IDS_DLG_CONTACTS_CHIME_SET), Res(IDS_DLG_CONTACTS_CHIME_SET_INFO), sets,
                                  CString());
        const COleDateTime unset = GetUnplacedDate();
        m_pRegistration =
            AddDate(general, Res(IDS_DLG_CONTACTS_REGISTRATION), Res(IDS_DLG_CONTACTS_REGISTRATION_INFO), unset);
        m_pCompletion = AddDate(general, Res(IDS_DLG_CONTACTS_COMPLETION), Res(IDS_DLG_CONTACTS_COMPLETION_INFO), unset);
    }
    // Everything below is for staff only. For other types the colour, count and reward pointers
    // stay null, and OK passes no values for them.
    if (!IsStaffEntityType(type)) return;
    // A third answer, at index 2, is added to the two of single mode and checked first, so that a
    // group of mixed staff keeps its types unless the planner picks one.
    m_pStaffType = AddChoice(general, Res(IDS_DLG_CONTACTS_STAFF_TYPE), Res(IDS_DLG_CONTACTS_STAFF_TYPE_INFO),
                             {Res(IDS_DLG_STAFF_TYPE_TEACHING), Res(IDS_DLG_STAFF_TYPE_OTHER), Res(IDS_DLG_CONTACTS_KEEP)},
                             2);
    m_pCompany = AddText(general, Res(IDS_DLG_CONTACTS_COMPANY), Res(IDS_DLG_CONTACTS_COMPANY_INFO), e.m_strCompany);
    m_pUnavailable = AddCheck(general, Res(IDS_DLG_CONTACTS_UNAVAILABLE), Res(IDS_DLG_CONTACTS_UNAVAILABLE_INFO),
                              e.m_bUnavailable);

    COptionTreeItem* colours = AddGroup(nullptr, Res(IDS_DLG_CONTACTS_COLOURS), Res(IDS_DLG_CONTACTS_COLOURS_INFO));
    m_pResetColours =
        AddCheck(colours, Res(IDS_DLG_CONTACTS_RESET_COLOURS), Res(IDS_DLG_CONTACTS_RESET_COLOURS_INFO), FALSE);
    // The colours start as white and black rather than the template's own, unlike the hatch row,
    // which starts from the template.
    m_pBackground =
        AddColour(colours, Res(IDS_DLG_CONTACTS_BACKGROUND), Res(IDS_DLG_CONTACTS_BACKGROUND), RGB(255, 255, 255));
    m_pForeground = AddColour(colours, Res(IDS_DLG_CONTACTS_FOREGROUND), Res(IDS_DLG_CONTACTS_FOREGROUND_INFO), RGB(0, 0, 0));
    m_pHatch = AddHatch(colours, Res(IDS_DLG_CONTACTS_HATCH), Res(IDS_DLG_CONTACTS_HATCH_INFO), e.m_nHatch, 2);

    m_pDoors = AddCount(general, Res(IDS_DLG_CONTACTS_DOORS), Res(IDS_DLG_CONTACTS_DOORS_INFO), Number(e.m_nAllowedDoors));
    m_pWindows =
        AddCount(general, Res(IDS_DLG_CONTACTS_WINDOWS), Res(IDS_DLG_CONTACTS_WINDOWS_INFO), Number(e.m_nAllowedWindows));
    m_pDays = AddCount(general, Res(IDS_DLG_CONTACTS_DAYS), Res(IDS_DLG_CONTACTS_DAYS_INFO), Number(e.m_nDays));
    BuildRewardRows(false);
}

// Adds one text row for each reward name. m_rewardRows and m_shownRewardTexts grow together in the
// order of m_rewardNames, so index 2 means the same reward in all three; skipping a name here
// would shift every later one.
void CContactsDlg::BuildRewardRows(bool showFunds) {
    if (m_rewardNames.empty()) return;
    m_pRewardGroup = AddGroup(nullptr, Res(IDS_DLG_CONTACTS_REWARDS), Res(IDS_DLG_CONTACTS_REWARDS_INFO));
    for (const CString& name : m_rewardNames) {
        CString shown;
        if (showFunds) {
            // A reward for which the entity has no fund shows as a zero length of time, formatted
            // like the others.
            shown = FormatRewardText(COleDateTimeSpan(0.0));
            // The first fund with the name wins; later ones with the same name are not shown.
            for (const CFund& fund : m_record->m_arrFunds)
                if (fund.m_strName == name) {
                    shown = FormatRewardText(fund.m_tsLength);
                    break;
                }
        }
        m_rewardRows.push_back(AddText(m_pRewardGroup, name, name, shown));
        // The starting text is kept beside the row because OK hands both the shown and the current
        // texts to WriteEntityRows.
        m_shownRewardTexts.push_back(shown);
    }
}

// Compares the name without regard to case and skips the record itself by its id, so an unchanged
// name does not clash with its own stored entry. For example, "Smith" on a type 1 record clashes
// with "SMITH" on a type 2 record, but not with a room of that name.
bool CContactsDlg::KeepsSharedName(const CString& name) {
    // Two records of one kind under one name cannot be told apart in lists and reports: the
    // planner decides whether that is meant. Staff of either type count as one kind.
    const auto kind = [](int type) { return type == 2 ? 1 : type; };
    const CScheduleData& data = Document();
    const bool shared = std::any_of(data.m_arrEntities.begin(), data.m_arrEntities.end(), [&](const CEntity& other) {
        return other.m_nId != m_record->m_nId && kind(other.m_nType) == kind(m_record->m_nType) &&
               other.m_strName.CompareNoCase(name) == 0;
    });
    if (!shared) return true;
    CString named, text, caption;
    // The question names the record the way the caption does; a type without a caption uses the
    // bare name.
    if (const UINT id = TextsOfType(m_record->m_nType).caption) named.Format(id, name.GetString());
    else named = name;
    text.Format(Res(IDS_DLG_CONTACTS_NAME_TAKEN), named.GetString());
    GetWindowText(caption);
    // The second button, No, is the default, so pressing Enter without reading leaves the dialog
    // open. Only an explicit Yes keeps the shared name.
    return MessageBox(text, caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// Gathers the rows first, then asks about the name, then checks the rewards, and only then lets
// AcceptEdit run the write. Each early return leaves the dialog open with the typed values still
// in the rows.
void CContactsDlg::OnBnClickedOk() {
    // Without a tree there are no rows to read, so OK ends the dialog as a cancel and the caller
    // does not take over an entity nobody edited.
    if (!m_tree.m_hWnd) return EndDialog(IDCANCEL);
    CEntityRowValues rows;
    rows.hasStaffTypeRow = m_pStaffType != nullptr;
    rows.checkedStaffType = CheckedIndexOf(m_pStaffType);
    rows.name = TextIfRow(m_pName);
    rows.address = TextIfRow(m_pAddress);
    rows.company = TextIfRow(m_pCompany);
    // With "A" stored, changing the second row to "B" gives "B". If the second row still says "A"
    // the first row is read, so "C" typed there gives "C". When both were changed the second row
    // wins.
    if (m_pFirstCompany && rows.company == m_record->m_strCompany) rows.company = TextIfRow(m_pFirstCompany);
    rows.department = TextIfRow(m_pDepartment);
    rows.email = TextIfRow(m_pEmail);
    rows.job = TextIfRow(m_pJob);
    rows.code = TextIfRow(m_pCode);
    rows.phone = TextIfRow(m_pPhone);
    // Assigned only when the row exists, so that an absent row is not mistaken for a cleared tick
    // box.
    if (m_pUnavailable) rows.unavailable = IsTicked(m_pUnavailable);
    if (m_pResetColours) rows.resetColours = IsTicked(m_pResetColours);
    COleDateTime date;
    // An empty date row is a date that is not set.
    if (m_pCompletion) rows.completion = m_pCompletion->GetTime(date) ? date : GetUnplacedDate();
    if (m_pRegistration) rows.registration = m_pRegistration->GetTime(date) ? date : GetUnplacedDate();
    rows.room = TextIfRow(m_pRoom);
    rows.educator = TextIfRow(m_pEducator);
    rows.chimeSet = TextIfRow(m_pChimeSet);
    rows.doors = TextIfRow(m_pDoors);
    rows.windows = TextIfRow(m_pWindows);
    rows.days = TextIfRow(m_pDays);
    if (m_pBackground) rows.background = m_pBackground->GetColor();
    if (m_pForeground) rows.foreground = m_pForeground->GetColor();
    if (m_pHatch) rows.hatch = m_pHatch->GetSelected();
    for (COptionTreeItemEdit* row : m_rewardRows) rows.rewardTexts.push_back(TextOf(row));
    rows.shownRewardTexts = m_shownRewardTexts;
    rows.overlaps = TextIfRow(m_pOverlaps);
    rows.checkedScheduleChoice = CheckedIndexOf(m_pScheduleChoice);

    // The name is tested for presence before it is dereferenced. Multiple mode has no name row and
    // skips the question.
    if (!m_multiple && rows.name && !KeepsSharedName(*rows.name)) return;
    // A reward that is no time is refused by its row's name before anything is written.
    if (const int bad = FindRewardThatIsNoTime(rows); bad >= 0 && bad < static_cast<int>(m_rewardNames.size())) {
        CString text;
        text.Format(IDS_DLG_CONTACTS_BAD_REWARD, m_rewardNames[bad].GetString());
        MessageBox(text, Res(IDS_ERROR_CAPTION), MB_ICONHAND);
        return;
    }
    CEntityDialogChoices choices;
    // The rows are written into the entity that AcceptEdit passes in, and the choices that are not
    // part of an entity come back through the captured variable.
    if (!AcceptEdit(m_record, [&](CEntity& edited) {
            return WriteEntityRows(Document(), rows, m_rewardNames, m_multiple, edited, choices);
        }))
        return;
    // Reached only after an accepted edit, so a refused OK leaves the earlier results as they
    // were.
    m_newStaffType = choices.newStaffType;
    m_resetColours = choices.resetColours;
    m_scheduleChoice = choices.scheduleChoice;
}
