/*
 * Shows the selected image of a row and lets the user choose another in a popup. AddImage fills
 * three parallel stores, the image list, the tips and the icons, and m_nSelected indexes all of
 * them. A click or key leads to OpenPopup, the popup reports to OnPopupSelect, and its last report
 * commits the edit. CreateImageWindow has to come before AddImage, as it makes the image list and
 * sets the size at which icons are loaded.
 */
#include "controls/option_tree_item_image.h"

#include "controls/option_tree.h"
#include "controls/grayscale_icon.h"
#include "controls/option_tree_image_popup.h"
#include "platform/core/colors.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/icon.h"
#include "platform/ui/resources.h"
#include "platform/ui/window_class.h"
#include "resource_ids.h"

BEGIN_MESSAGE_MAP(COptionTreeItemImage, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(OT_IMAGE_SELCHANGE, &COptionTreeItemImage::OnPopupSelect)
END_MESSAGE_MAP()

COptionTreeItemImage::COptionTreeItemImage() { m_kind = kImage; }

COptionTreeItemImage::~COptionTreeItemImage() {
    // The image list keeps copies of its own, so the icons held for grey drawing are freed here.
    for (HICON icon : m_icons) ::DestroyIcon(icon);
}

BOOL COptionTreeItemImage::CreateImageWindow(DWORD dwOptions, int imageWidth, int imageHeight, int columns) {
    // A second call is refused before it could empty a list already in use.
    if (!m_pTree || m_hWnd) return FALSE;
    m_images.DeleteImageList();
    if (!m_images.Create(imageWidth, imageHeight, ILC_COLORDDB | ILC_MASK, 1, 100)) return FALSE;
    if (!CreateOwnEditor(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)) return FALSE;
    m_dwOptions = dwOptions;
    m_nImageWidth = imageWidth;
    m_nImageHeight = imageHeight;
    m_nColumns = columns;
    // DrawImage starts 10 pixels below the top of the cell, so 20 extra leave the same space
    // underneath: a 16-pixel image gives a row of 36.
    m_nRowHeight = imageHeight + 20;
    return TRUE;
}

BOOL COptionTreeItemImage::AddImage(UINT iconId, const CString& tip) {
    HICON icon = static_cast<HICON>(::LoadImage(AfxGetInstanceHandle(), MAKEINTRESOURCE(iconId), IMAGE_ICON,
                                                m_nImageWidth, m_nImageHeight, LR_DEFAULTCOLOR));
    return AddImage(icon, tip);
}

BOOL COptionTreeItemImage::AddImage(HICON icon, const CString& tip) {
    // An icon that LoadImage could not load arrives here as null.
    if (!icon) return FALSE;
    // On failure the icon is destroyed, as the item took ownership of it, and no tip is stored, so
    // the indices of the three stores stay in step.
    if (m_images.Add(icon) < 0) {
        ::DestroyIcon(icon);
        return FALSE;
    }
    m_tips.push_back(tip);
    m_icons.push_back(icon);
    return TRUE;
}

void COptionTreeItemImage::DrawImage(CDC* pDC, const CRect& cell) {
    const int count = m_images.GetImageCount();
    // The selection starts at -1 and SetSelected does not check its index, so both cases end in
    // the placeholder text.
    if (m_nSelected < 0 || m_nSelected >= count) {
        CRect text(cell.left + 1, cell.top, cell.right, cell.bottom);
        pDC->DrawText(LoadResString(IDS_OPTION_TREE_NO_VALUE), &text, DT_SINGLELINE | DT_VCENTER);
        return;
    }
    const CPoint at(cell.left + 1, cell.top + 10);
    const bool grey = m_bReadOnly || (m_pTree && !m_pTree->IsWindowEnabled());
    if (grey && m_nSelected < static_cast<int>(m_icons.size())) {
        // A grey copy: every non-black pixel becomes its grey level.
        HICON copy = CreateGrayscaleIcon(m_icons[static_cast<size_t>(m_nSelected)]);
        pDC->DrawState(at, CSize(m_nImageWidth, m_nImageHeight), copy, DST_ICON | DSS_NORMAL);
        ::DestroyIcon(copy);
    } else {
        m_images.Draw(pDC, m_nSelected, at, ILD_TRANSPARENT);
    }
    if ((m_dwOptions & OT_IMAGE_SHOWTEXT) && m_nSelected < static_cast<int>(m_tips.size())) {
        // The tip starts 5 pixels right of the image: with a width of 16, at cell.left + 22.
        CRect text(cell.left + 1 + m_nImageWidth + 5, cell.top, cell.right, cell.bottom);
        pDC->DrawText(m_tips[static_cast<size_t>(m_nSelected)], &text, DT_SINGLELINE | DT_VCENTER);
    }
}

void COptionTreeItemImage::DrawValue(CDC* pDC, const RECT& rcValue) {
    if (!BeginValueDrawing(pDC, m_bFocus || m_bPopupOpen, m_hWnd != nullptr)) return;
    DrawImage(pDC, rcValue);
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL COptionTreeItemImage::OnEraseBkgnd(CDC*) { return TRUE; }

void COptionTreeItemImage::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crValueBack);
    // Without the focus the cell window shows its background alone.
    if (!m_bFocus) return;
    dc.SelectObject(COptionTree::NormalFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ValueTextColor());
    DrawImage(&dc, client);
}

void COptionTreeItemImage::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    m_bFocus = TRUE;
}

void COptionTreeItemImage::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    m_bFocus = FALSE;
    // While the popup is open, OnPopupSelect is the one to commit.
    if (!m_bPopupOpen) CommitChanges();
}

void COptionTreeItemImage::OnLButtonUp(UINT, CPoint) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // OpenPopup takes a screen point, so the cursor position goes in unconverted.
    OpenPopup(cursor);
}

// Asks a dialog for every key; otherwise it would keep arrows, Tab and Return for its own
// navigation.
UINT COptionTreeItemImage::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; }

// The keys open the popup under the cell.
void COptionTreeItemImage::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!PopupCellKey(nChar, [this] { OpenPopup(BelowEditor()); })) CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COptionTreeItemImage::OpenPopup(CPoint at) {
    // Marked first: hiding the focused cell moves the focus, which must not commit a half-chosen value.
    m_bPopupOpen = TRUE;
    HideEditor();
    new COptionTreeImagePopup(at.x, at.y, m_nImageWidth, m_nImageHeight, m_nColumns, &m_images, m_pTree, m_tips,
                              m_nSelected, this);
    if (m_pTree) m_pTree->Repaint();
}

LRESULT COptionTreeItemImage::OnPopupSelect(WPARAM wParam, LPARAM lParam) {
    // Each report sets the selection, so the row can follow the popup before the choice is final.
    m_nSelected = static_cast<int>(lParam);
    HideEditor();
    m_bFocus = FALSE;
    // The popup's last report ends the edit: only then is the choice committed.
    if (wParam == 1 && m_bPopupOpen) {
        // Cleared before the commit, so a second closing report does not commit again.
        m_bPopupOpen = FALSE;
        CommitChanges();
    }
    if (m_pTree) m_pTree->Repaint();
    return 0;
}
