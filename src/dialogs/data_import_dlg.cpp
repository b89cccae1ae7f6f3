/*
 * Asks how an import is to be read and returns the answers as a CImportOptions. OnInitDialog takes
 * m_nKind, set by the caller beforehand, to choose the rows and their starting values. OnOK copies
 * the rows into the members, ValidateColumns checks those members through GetOptions, and an
 * accepted set is stored by LastAnswers for the next dialog of the same kind. The stored answers
 * are shared by all instances and last until ForgetLastAnswers clears them.
 */
#include "dialogs/data_import_dlg.h"

#include <algorithm>
#include <optional>

#include "controls/option_tree_item_check_box.h"
#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_file.h"
#include "controls/option_tree_item_radio.h"
#include "controls/option_tree_item_spinner.h"
#include "dialogs/mark_tree_item.h"
#include "dialogs/option_rows.h"
#include "options_engine/import_columns.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

namespace {

constexpr int kMaxField = 99;
constexpr int kButtonStrip = 50;  // the buttons' height and their margins
// This is also the highest kind: the caption table covers the kinds below it, and the remembered
// answers need one slot more.
constexpr int kTimetableKind = 4;

UINT CaptionOf(int kind) {
    static constexpr UINT kCaptions[] = {IDS_IMPORT_CAPTION_ENTITIES, IDS_IMPORT_CAPTION_STAFF, IDS_IMPORT_CAPTION_ROOMS,
                                         IDS_IMPORT_CAPTION_ACTIVITIES};
    return kind >= 0 && kind < kTimetableKind ? kCaptions[kind] : 0;  // 0: the template's own
}

// The answers given last to each import kind in this session: a second import of a term's lists
// starts where the first one left off.
std::optional<CImportOptions>& LastAnswers(int kind) {
    static std::optional<CImportOptions> s_answers[kTimetableKind + 1];
    // A kind outside 0 to 4 uses the last slot, so the index stays inside the array.
    return s_answers[kind >= 0 && kind <= kTimetableKind ? kind : kTimetableKind];
}

}  // namespace

CDataImportDlg::CDataImportDlg(CWnd* pParentWnd) : CRecordDialog(IDD_DATA_IMPORT, pParentWnd) {}

void CDataImportDlg::ForgetLastAnswers() {
    for (int kind = 0; kind <= kTimetableKind; ++kind) LastAnswers(kind).reset();
}

BOOL CDataImportDlg::OnInitDialog() {
    CRecordDialog::OnInitDialog();
    if (!CreateTree()) return FALSE;
    SetUpButtons();
    if (const UINT caption = CaptionOf(m_nKind)) SetWindowText(Res(caption));
    PrepareTree(150);

    // The rows start from the last answers of this kind, else from the kind's defaults.
    const std::vector<CImportColumnRow>& columnRows = ImportColumnRows(m_nKind);
    // These are the defaults for a first import: the timetable skips 2 lines, the other kinds
    // none, and each column takes the field number from its table entry.
    CImportOptions start;
    start.m_nSkip = m_nKind == kTimetableKind ? 2 : 0;
    start.m_bCheck = 1;
    start.m_strText = Res(IDS_IMPORT_TIMETABLE_MARKER);
    // Both limits matter: a kind may have fewer rows than kColumns, and a longer table must not
    // run past the array.
    for (size_t k = 0; k < columnRows.size() && k < kColumns; ++k) start.m_nColumns[k] = columnRows[k].m_nField;
    // Remembered answers replace the defaults as a whole, so this has to follow the lines that
    // fill them in and precede the rows that show them.
    if (const std::optional<CImportOptions>& last = LastAnswers(m_nKind)) start = *last;

    COptionRows rows(m_tree);
    COptionTreeItem* group = rows.AddGroup(nullptr, Res(IDS_IMPORT_GROUP), Res(IDS_IMPORT_GROUP_INFO));
    m_pSource = rows.AddChoice(group, Res(IDS_IMPORT_SOURCE), Res(IDS_IMPORT_SOURCE_INFO),
                               {Res(IDS_IMPORT_SOURCE_CLIPBOARD), Res(IDS_IMPORT_SOURCE_FILE)}, start.m_bFromFile ? 1 : 0);
    m_pFile = rows.AddOpenFile(group, Res(IDS_IMPORT_FILE), Res(IDS_IMPORT_FILE_INFO), start.m_strPath, CString(),
                               L"All files|*.*|");
    m_pSkip = rows.AddNumber(group, Res(IDS_IMPORT_SKIP),
                             Res(m_nKind == kTimetableKind ? IDS_IMPORT_SKIP_INFO_TIMETABLE : IDS_IMPORT_SKIP_INFO),
                             start.m_nSkip, 0, kMaxField);
    // The timetable gets no separator row. Its pointer stays null, and OnOK then leaves
    // m_nSeparator alone.
    if (m_nKind != kTimetableKind) {
        m_pSeparator = rows.AddChoice(group, Res(IDS_IMPORT_SEPARATOR), Res(IDS_IMPORT_SEPARATOR_INFO),
                                      {Res(IDS_IMPORT_SEPARATOR_TAB), Res(IDS_IMPORT_SEPARATOR_COMMA),
                                       Res(IDS_IMPORT_SEPARATOR_SEMICOLON), Res(IDS_IMPORT_SEPARATOR_HASH)},
                                      start.m_nSeparator);
    }
    if (m_nKind == 3)
        m_pCheck = rows.AddCheck(group, Res(IDS_IMPORT_RANDOM_COLOURS), Res(IDS_IMPORT_RANDOM_COLOURS_INFO), start.m_bCheck);
    if (m_nKind == kTimetableKind)
        m_pText = rows.AddText(group, Res(IDS_IMPORT_MARKER), Res(IDS_IMPORT_MARKER_INFO), start.m_strText);
    if (!columnRows.empty()) {
        COptionTreeItem* columns = rows.AddGroup(nullptr, Res(IDS_IMPORT_COLUMNS), Res(IDS_IMPORT_COLUMNS_INFO));
        for (size_t k = 0; k < columnRows.size() && k < kColumns; ++k) {
            const CImportColumnRow& column = columnRows[k];
            m_pColumns[k] = rows.AddNumber(columns, Res(column.m_nLabel), Res(column.m_nInfo), start.m_nColumns[k], 0,
                                           kMaxField);
        }
    }
    FinishRows();
    return TRUE;
}

void CDataImportDlg::LayoutControls() {
    CRect client;
    GetClientRect(&client);
    CRect tree = client;
    // A client 400 high gives the tree 350. In a client lower than the strip, say 30, the
    // subtraction gives -20 and the tree is held at height 0 instead of being turned upside down.
    tree.bottom = std::max(tree.top, client.bottom - kButtonStrip);
    if (m_tree.m_hWnd) m_tree.MoveWindow(&tree);
    PlaceButtons(client);
    Invalidate(TRUE);
}

CImportOptions CDataImportDlg::GetOptions() const {
    CImportOptions options;
    options.m_bFromFile = m_bFromFile;
    options.m_strPath = m_strPath;
    options.m_strText = m_strText;
    options.m_nSkip = m_nSkip;
    options.m_nSeparator = m_nSeparator;
    for (int k = 0; k < kColumns; ++k) options.m_nColumns[k] = m_nColumns[k];
    options.m_bCheck = m_bCheck;
    return options;
}

// Checks the members rather than the rows, so OnOK must have copied the rows before calling it.
BOOL CDataImportDlg::ValidateColumns() {
    const CImportColumnMark mark = ValidateImportColumns(m_nKind, GetOptions());
    if (mark.m_nTextId == 0) return TRUE;
    // Column rows are counted from 1 in the mark, so row 1 is m_pColumns[0]; the marker text has a
    // value of its own.
    COptionTreeItem* row = mark.m_nRow == CImportColumnMark::kMarkerRow
                               ? static_cast<COptionTreeItem*>(m_pText)
                               : static_cast<COptionTreeItem*>(m_pColumns[mark.m_nRow - 1]);
    MarkTreeItem(m_tree, row, Res(mark.m_nTextId));
    return FALSE;
}

// Rows that this kind does not show are skipped and their members keep their values. The members
// are overwritten even when the answers are then refused, so they count as results only after
// IDOK.
void CDataImportDlg::OnOK() {
    m_bFromFile = CheckedIndexOf(m_pSource) != 0 ? 1 : 0;
    m_strPath = m_pFile ? m_pFile->GetPath() : CString();
    // A chosen file is read whatever the source row says.
    if (!m_strPath.IsEmpty()) m_bFromFile = 1;
    if (m_pText) m_strText = TextOf(m_pText);
    m_nSkip = NumberOf(m_pSkip);
    if (m_pCheck) m_bCheck = IsTicked(m_pCheck);
    if (m_pSeparator) m_nSeparator = CheckedIndexOf(m_pSeparator);
    for (int k = 0; k < kColumns; ++k)
        if (m_pColumns[k]) m_nColumns[k] = NumberOf(m_pColumns[k]);
    // Marks from an earlier refused attempt are removed first, or a corrected row would still look
    // wrong.
    m_tree.m_markManager.RemoveAllMarks(TRUE);
    if (ValidateColumns()) {
        // Only accepted answers are remembered; a refused or cancelled dialog leaves the earlier
        // ones in place.
        LastAnswers(m_nKind) = GetOptions();
        CDialog::OnOK();
        return;
    }
    ShowRefusal(IDS_IMPORT_REFUSED);
}
