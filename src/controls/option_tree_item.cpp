/*
 * Runs the edit cycle shared by the row kinds and gives them common help for drawing and placing
 * an editor. BeginEdit keeps the value and activates the row; then CommitChanges ends the edit
 * through EndEdit and notifies the tree, or CancelEdit puts the value back and closes the editor.
 * Once either has set m_bCommitted, further commits report nothing until the next BeginEdit.
 */
#include "controls/option_tree_item.h"

#include "controls/option_tree.h"
#include "platform/core/colors.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"

COptionTreeItem::COptionTreeItem()
    : m_crValueBack(::GetSysColor(COLOR_WINDOW)),
      m_crValueText(::GetSysColor(COLOR_BTNTEXT)),
      m_crCategory(::GetSysColor(COLOR_BTNFACE)),
      m_crLabelText(::GetSysColor(COLOR_BTNTEXT)),
      m_crLabelBack(::GetSysColor(COLOR_WINDOW)) {}

COptionTreeItem::~COptionTreeItem() = default;

bool COptionTreeItem::IsCategory() const { return m_pTree && m_pParent == m_pTree->GetRootItem(); }

void COptionTreeItem::BeginEdit() {
    // A second BeginEdit during an open edit must not replace the kept value with a half-entered
    // one, or CancelEdit would restore the wrong value.
    if (!m_bEditing) KeepValue();
    m_bEditing = TRUE;
    m_bCommitted = FALSE;
    Activate();
}

bool COptionTreeItem::CancelEdit() {
    if (!m_bEditing) return false;
    PutBackValue();
    // Both flags change before the editor closes: hiding a focused editor can set off its focus
    // handler, whose CommitChanges then returns 1 and notifies nobody.
    m_bEditing = FALSE;
    m_bCommitted = TRUE;
    CloseEditor();
    return true;
}

void COptionTreeItem::KeepValue() {}
void COptionTreeItem::PutBackValue() {}
void COptionTreeItem::CloseEditor() { EndEdit(); }

int COptionTreeItem::CommitChanges() {
    m_bEditing = FALSE;
    if (m_bCommitted) return 1;
    // Set before EndEdit, which may hide the focused editor and so lead back into this method; the
    // inner call then stops at the test above.
    m_bCommitted = TRUE;
    if (!m_pTree) return 0;
    EndEdit();
    // Notified after EndEdit, so the receiver reads the value as it stands once the row has
    // accepted it or put it back.
    m_pTree->Notify(OTN_ITEMCHANGED, this);
    // The row and its subtree may have moved (a row height can change with the value).
    m_pTree->EnumItems(this, [](COptionTree*, COptionTreeItem* item, LPARAM) -> int {
        item->MoveEditor();
        return 1;
    }, 0);
    m_pTree->UpdateScrollRange();
    m_pTree->Repaint();
    return 0;
}

void COptionTreeItem::SetExpanded(BOOL bExpanded) {
    if (!m_pTree) return;
    m_bExpanded = bExpanded;
    m_pTree->EnumItems(this, [](COptionTree*, COptionTreeItem* item, LPARAM state) -> int {
        item->OnExpand(static_cast<BOOL>(state));
        return 1;
    }, bExpanded);
}

COLORREF COptionTreeItem::ValueTextColor() const {
    if (m_bReadOnly || (m_pTree && !m_pTree->IsWindowEnabled())) return ::GetSysColor(COLOR_GRAYTEXT);
    return m_crValueText;
}

bool COptionTreeItem::BeginValueDrawing(CDC* pDC, bool editorFocused, bool editorExists) const {
    // A focused editor covers the cell and shows the value itself, so the row draws only while the
    // editor is idle.
    if (editorFocused || !m_pTree || !editorExists) return false;
    pDC->SelectObject(COptionTree::NormalFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetBkColor(m_crValueBack);
    pDC->SetTextColor(ValueTextColor());
    return true;
}

void COptionTreeItem::DrawValue(CDC*, const RECT&) {}
void COptionTreeItem::Activate() {}
void COptionTreeItem::LayoutChanged() {}
void COptionTreeItem::MoveEditor() {}
void COptionTreeItem::EndEdit() {}
void COptionTreeItem::DestroyEditor() {}
void COptionTreeItem::OnDeselect() {}
void COptionTreeItem::OnSelect() {}
void COptionTreeItem::OnExpand(BOOL) {}

bool COptionTreeItem::IsInside(CWnd* pWnd, CWnd* pContainer) {
    // The handles are compared as well because IsChild is false for the container itself.
    return pWnd && pContainer && (pWnd->m_hWnd == pContainer->m_hWnd || pContainer->IsChild(pWnd));
}

CWnd* COptionTreeItem::TreeOwner() const { return m_pTree ? m_pTree->GetParent() : nullptr; }

void COptionTreeItem::ForwardKey(UINT vk) const {
    // SendMessage returns only after the list has handled the key, so the selection may already
    // have changed when the caller goes on.
    if (m_pTree && m_pTree->GetList().m_hWnd) m_pTree->GetList().SendMessage(WM_KEYDOWN, vk, 0);
}

void COptionTreeItem::PlaceEditor(CWnd* pEditor, bool show, int extraHeight) const {
    if (!pEditor || !pEditor->m_hWnd) return;
    const CRect target(m_rcValue.left, m_rcValue.top, m_rcValue.right, m_rcValue.bottom + extraHeight);
    // A hidden editor of a row out of view is put on its cell when the row comes into view.
    bool inView = true;
    if (!show && m_pTree && m_pTree->GetList().m_hWnd) {
        CRect client;
        m_pTree->GetList().GetClientRect(&client);
        inView = target.bottom > client.top && target.top < client.bottom;
    }
    // A visible editor is moved even when its row is out of view, or it would stay behind at its
    // old place. m_rcPlaced changes only with a real move, so a hidden editor passed over here
    // still differs from its target and is moved later. With a cell from 40 to 61 and extraHeight
    // 100, the target runs from 40 to 161.
    if ((show || inView || pEditor->IsWindowVisible()) && target != m_rcPlaced) {
        pEditor->MoveWindow(target.left, target.top, target.Width(), target.Height());
        m_rcPlaced = target;
    }
    if (show) {
        pEditor->ShowWindow(SW_SHOW);
        pEditor->SetFocus();
    }
}
