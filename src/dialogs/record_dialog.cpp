/*
 * Carries the frame shared by dialogs whose fields are rows of an option tree. A derived
 * OnInitDialog goes through CreateTree, PrepareTree, the row builders and FinishRows in that
 * order, since each step works on what the one before left in m_tree. The builders hand their work
 * to COptionRows, and the static readers fetch the values back when the dialog is accepted.
 * LayoutControls runs both from FinishRows and on a size change, while m_keyFilter decides whether
 * a key goes to a row or to the dialog.
 */
#include "dialogs/record_dialog.h"

#include "dialogs/option_rows.h"

#include "controls/app_document.h"
#include "controls/key_filter.h"
#include "controls/option_tree_item_check_box.h"
#include "controls/option_tree_item_color.h"
#include "controls/option_tree_item_combo_box.h"
#include "controls/option_tree_item_date.h"
#include "controls/option_tree_item_edit.h"
#include "controls/option_tree_item_image.h"
#include "controls/option_tree_item_radio.h"
#include "controls/option_tree_item_spinner.h"
#include "controls/option_tree_item_static.h"
#include "model/schedule_data.h"
#include "platform/core/load_res_string.h"
#include "platform/core/window_styles.h"
#include "platform/ui/window_api.h"
#include "resource_ids.h"

namespace {

constexpr DWORD kTreeStyle = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kTreeOptions = OT_OPTIONS_SHOWINFOWINDOW | OT_OPTIONS_SHADEEXPANDCOLUMN | OT_OPTIONS_SHADEROOTITEMS;

}  // namespace

BEGIN_MESSAGE_MAP(CRecordDialog, CHoverButtonDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRecordDialog::CRecordDialog(UINT nIDTemplate, CWnd* pParentWnd, UINT treeId)
    : CHoverButtonDialog(nIDTemplate, pParentWnd), m_treeId(treeId) {}

// The tree gets its real size later, from LayoutControls. A derived dialog has to stop on FALSE,
// because the rows need a tree window to live in.
BOOL CRecordDialog::CreateTree() { return m_tree.Create(kTreeStyle, CRect(), this, m_treeId, kTreeOptions); }

// Needs the tree window, so CreateTree must have succeeded. m_keyFilter must be set before this
// call: the tree is told about Escape once, here, while PreTranslateMessage reads the field for
// each message.
void CRecordDialog::PrepareTree(int columnWidth) {
    m_tree.SetNotify(TRUE, this);
    // A dialog on which Escape does nothing leaves an open edit alone too.
    m_tree.SetEscapeCancelsEdit(m_keyFilter != KeyFilter::SwallowEscapeEnter);
    CRect client;
    m_tree.GetClientRect(&client);
    m_tree.ResizeControls(client.Height(), client.Width());
    m_tree.Invalidate();
    m_tree.UpdateWindow();
    m_tree.SetColumnWidth(columnWidth);
}

// The result is a reference, so callers can loop over the document without a null test. The
// fallback is a single static object shared by all callers: anything written into it would still
// be there for the next dialog.
CScheduleData& CRecordDialog::Document() {
    // Without a document installed the dialogs show an empty one.
    static CScheduleData empty;
    CScheduleData* data = GetAppDocument();
    return data ? *data : empty;
}

// Belongs after the last row, because a group added later would miss the expanding done here.
void CRecordDialog::FinishRows() {
    m_tree.ExpandAllItems();
    LayoutControls();
}

void CRecordDialog::LayoutControls() {
    CRect client;
    GetClientRect(&client);
    // A size message can arrive while the dialog is being created, before CreateTree has run, so
    // the tree may have no window yet.
    if (m_tree.m_hWnd) m_tree.MoveWindow(&client);
    PlaceButtons(client);
    Invalidate(TRUE);
}

void CRecordDialog::OnSize(UINT nType, int cx, int cy) {
    CHoverButtonDialog::OnSize(nType, cx, cy);
    // The call is virtual: an override in a derived dialog also runs on early size messages and
    // must cope with controls that do not exist yet.
    LayoutControls();
}

bool CRecordDialog::IsInTree(HWND hwnd) const {
    if (!m_tree.m_hWnd) return false;
    // Climbs from the window through its parents, so an editor nested at any depth in the tree is
    // found. The OK button climbs to the dialog and past it without meeting the tree, which gives
    // false. A popup owned by the dialog also misses the tree, which is why PreTranslateMessage
    // tests the owner separately.
    for (HWND h = hwnd; h; h = ::GetParent(h))
        if (h == m_tree.m_hWnd) return true;
    return false;
}

BOOL CRecordDialog::PreTranslateMessage(MSG* pMsg) {
    if (m_keyFilter == KeyFilter::SwallowEscapeEnter) {
        // Return typed in the rows (or in a row's popup, a window the dialog owns) works them as in
        // the other record dialogs: it opens the row's editor and takes the value walked to. A
        // text of several lines gets no new line from it.
        const bool rowsReturn = pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
                                (IsInTree(pMsg->hwnd) || ::GetWindow(pMsg->hwnd, GW_OWNER) == m_hWnd) &&
                                !(::GetWindowLong(pMsg->hwnd, GWL_STYLE) & ES_WANTRETURN);
        // This test must come before SwallowEscapeAndEnter, which would otherwise take the key.
        // FALSE without calling the base class lets the message be dispatched to the focused
        // window instead of being treated as a press of the default button.
        if (rowsReturn) return FALSE;
        if (SwallowEscapeAndEnter(pMsg)) return TRUE;
    } else if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR) && IsInTree(pMsg->hwnd)) {
        // Skipping the base class keeps the dialog's keyboard handling away from these keys, so
        // Tab, Enter, Escape and the arrows arrive at the row's editor. Messages such as
        // WM_SYSKEYDOWN are not covered and still take the usual way.
        return FALSE;
    }
    return CHoverButtonDialog::PreTranslateMessage(pMsg);
}

// Row builders

CString CRecordDialog::Res(UINT id) { return LoadResString(id); }

// The COptionRows object lives only for this call, here and in the builders below; what has to
// last is kept by the tree and the returned row.
COptionTreeItem* CRecordDialog::AddGroup(COptionTreeItem* parent, const CString& label, const CString& info) {
    return COptionRows(m_tree).AddGroup(parent, label, info);
}

COptionTreeItemEdit* CRecordDialog::AddText(COptionTreeItem* parent, const CString& label, const CString& info,
                                            const CString& value) {
    return COptionRows(m_tree).AddText(parent, label, info, value);
}

COptionTreeItemEdit* CRecordDialog::AddCount(COptionTreeItem* parent, const CString& label, const CString& info,
                                             const CString& value) {
    return COptionRows(m_tree).AddCount(parent, label, info, value);
}

COptionTreeItemEdit* CRecordDialog::AddLongText(COptionTreeItem* parent, const CString& label, const CString& info,
                                                const CString& value) {
    return COptionRows(m_tree).AddLongText(parent, label, info, value);
}

COptionTreeItemComboBox* CRecordDialog::AddListText(COptionTreeItem* parent, const CString& label,
                                                    const CString& info, const std::vector<CString>& list,
                                                    const CString& value, bool select) {
    return COptionRows(m_tree).AddListText(parent, label, info, list, value, select);
}

COptionTreeItemRadio* CRecordDialog::AddChoice(COptionTreeItem* parent, const CString& label, const CString& info,
                                               const std::vector<CString>& options, int checked) {
    return COptionRows(m_tree).AddChoice(parent, label, info, options, checked);
}

// The "no" text must come first, since the index of the checked option is what CheckedIndexOf
// reads back. A flag of 2 or -1 checks option 1 and therefore comes back as 1, not as its old
// value.
COptionTreeItemRadio* CRecordDialog::AddYesNo(COptionTreeItem* parent, const CString& label, const CString& info,
                                              UINT noId, UINT yesId, int flag) {
    return AddChoice(parent, label, info, {Res(noId), Res(yesId)}, flag != 0 ? 1 : 0);
}

COptionTreeItemCheckBox* CRecordDialog::AddCheck(COptionTreeItem* parent, const CString& label, const CString& info,
                                                 BOOL checked) {
    return COptionRows(m_tree).AddCheck(parent, label, info, checked);
}

COptionTreeItemColor* CRecordDialog::AddColour(COptionTreeItem* parent, const CString& label, const CString& info,
                                               COLORREF colour) {
    return COptionRows(m_tree).AddColour(parent, label, info, colour);
}

COptionTreeItemSpinner* CRecordDialog::AddNumber(COptionTreeItem* parent, const CString& label, const CString& info,
                                                 int value, int minimum, int maximum) {
    return COptionRows(m_tree).AddNumber(parent, label, info, value, minimum, maximum);
}

COptionTreeItemDate* CRecordDialog::AddDate(COptionTreeItem* parent, const CString& label, const CString& info,
                                            const COleDateTime& date) {
    return COptionRows(m_tree).AddDate(parent, label, info, date);
}

COptionTreeItemImage* CRecordDialog::AddHatch(COptionTreeItem* parent, const CString& label, const CString& info,
                                              int hatch, int columns) {
    return COptionRows(m_tree).AddHatch(parent, label, info, hatch, columns);
}

COptionTreeItemStatic* CRecordDialog::AddStatic(COptionTreeItem* parent, const CString& label, const CString& info,
                                                const CString& value) {
    return COptionRows(m_tree).AddStatic(parent, label, info, value);
}

// Values

CString CRecordDialog::TextOf(const CWnd* row) {
    CString text;
    // A row object can exist although its window was not created, so both are tested; such a row
    // reads as empty text.
    if (row && row->m_hWnd) row->GetWindowText(text);
    return text;
}

int CRecordDialog::CheckedIndexOf(const COptionTreeItemRadio* row) { return row ? row->GetCheckedIndex() : -1; }

// The && turns the check state into 0 or 1, so callers can rely on those two values.
BOOL CRecordDialog::IsTicked(const COptionTreeItemCheckBox* row) { return row && row->GetCheck(); }

// The result of GetIntValue is not looked at; value starts at 0 so that there is a defined number
// to return if the row leaves it alone.
int CRecordDialog::NumberOf(const COptionTreeItemSpinner* row) {
    int value = 0;
    if (row) row->GetIntValue(value);
    return value;
}
