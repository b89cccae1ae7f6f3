/*
 * Collects a text, two colours and a pattern and hands them back through the record pointer given
 * to the constructor; no activity is changed here. OnInitDialog builds the rows and keeps pointers
 * to them, and OnBnClickedOk reads them into a local choice. The caller's record is written only
 * after all checks pass, so a cancelled or refused dialog leaves it as it was. The record must
 * live until the dialog closes.
 */
#include "dialogs/pallete_dlg.h"

#include <algorithm>

#include "controls/option_tree_item_color.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_image.h"
#include "controls/option_tree_item_radio.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

BEGIN_MESSAGE_MAP(CPalleteDlg, CRecordDialog)
    ON_BN_CLICKED(IDOK, &CPalleteDlg::OnBnClickedOk)
END_MESSAGE_MAP()

CPalleteDlg::CPalleteDlg(CPaletteChoice* pChoice, CWnd* pParentWnd)
    : CRecordDialog(IDD_PALETTE, pParentWnd), m_record(pChoice) {}

BOOL CPalleteDlg::OnInitDialog() {
    CRecordDialog::OnInitDialog();
    SetUpButtons();
    // FALSE from OnInitDialog does not close a dialog, it only concerns the focus; OnBnClickedOk
    // therefore tests for the tree's window itself.
    if (!CreateTree()) return FALSE;
    PrepareTree(150);
    // The rows start from fresh defaults, not from what the caller's record holds.
    const CPaletteChoice defaults;
    // The order matters: index 0 means apply, and OnBnClickedOk compares with 0.
    const std::vector<CString> apply{Res(IDS_DLG_PALETTE_APPLY), Res(IDS_DLG_PALETTE_LEAVE)};
    COptionTreeItem* group = AddGroup(nullptr, Res(IDS_DLG_PALETTE_GROUP), Res(IDS_DLG_PALETTE_GROUP_INFO));
    m_pText = AddListText(group, Res(IDS_DLG_PALETTE_TEXT), Res(IDS_DLG_PALETTE_TEXT_INFO),
                          Document().Settings().GetWordList(WordList::Activities), CString());
    m_pApplyFirst = AddChoice(group, Res(IDS_DLG_PALETTE_APPLY_FIRST), Res(IDS_DLG_PALETTE_APPLY_FIRST_INFO), apply, 0);
    m_pFirstColour =
        AddColour(group, Res(IDS_DLG_PALETTE_FIRST), Res(IDS_DLG_PALETTE_FIRST_INFO), defaults.firstColour);
    m_pApplySecond =
        AddChoice(group, Res(IDS_DLG_PALETTE_APPLY_SECOND), Res(IDS_DLG_PALETTE_APPLY_SECOND_INFO), apply, 0);
    m_pSecondColour =
        AddColour(group, Res(IDS_DLG_PALETTE_SECOND), Res(IDS_DLG_PALETTE_SECOND_INFO), defaults.secondColour);
    m_pApplyHatch = AddChoice(group, Res(IDS_DLG_PALETTE_APPLY_HATCH), Res(IDS_DLG_PALETTE_APPLY_HATCH_INFO), apply, 0);
    m_pHatch = AddHatch(group, Res(IDS_DLG_PALETTE_HATCH), Res(IDS_DLG_PALETTE_HATCH_INFO), defaults.hatch);
    FinishRows();
    return TRUE;
}

void CPalleteDlg::OnBnClickedOk() {
    if (!m_tree.m_hWnd) return EndDialog(IDCANCEL);
    // When the validation fails, the dialog stays open and nothing is read.
    if (!UpdateData(TRUE)) return;
    CPaletteChoice choice;
    choice.text = TextOf(m_pText);
    // Only blanks at the ends go, so a text of nothing but blanks becomes empty and is refused
    // below.
    choice.text.Trim(L' ');
    choice.firstColour = m_pFirstColour->GetColor();
    choice.secondColour = m_pSecondColour->GetColor();
    choice.applyFirstColour = CheckedIndexOf(m_pApplyFirst) == 0 ? 1 : 0;
    choice.applySecondColour = CheckedIndexOf(m_pApplySecond) == 0 ? 1 : 0;
    choice.applyHatch = CheckedIndexOf(m_pApplyHatch) == 0 ? 1 : 0;
    choice.hatch = m_pHatch->GetSelected();
    if (choice.text.IsEmpty()) {
        ShowRefusal(IDS_DLG_PALETTE_NO_TEXT);
        return;
    }
    // A text that no activity's name contains would change nothing: the dialog stays, so that
    // the text can be put right.
    const auto& activities = Document().m_arrActivities;
    // Find gives the position of the text or -1, so 0, a match at the start, counts too. Without
    // any activities none_of is true and the text is refused.
    if (std::none_of(activities.begin(), activities.end(),
                     [&](const CActivity& activity) { return activity.m_strName.Find(choice.text) >= 0; })) {
        CString refusal;
        refusal.Format(LoadResString(IDS_PALETTE_NO_MATCH), choice.text.GetString());
        ShowRefusal(refusal);
        return;
    }
    *m_record = choice;
    CDialog::OnOK();
}
