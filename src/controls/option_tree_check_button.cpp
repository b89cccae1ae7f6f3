/*
 * Paints a check box with an optional caption and flips its state when the left button is released
 * over it. The state lives in m_bChecked: SetCheck and clicks change it and request a repaint, and
 * OnPaint draws the box and picks the caption from it. No notification is sent; whoever needs the
 * value asks GetCheck.
 */
#include "controls/option_tree_check_button.h"

#include "controls/option_tree.h"
#include "platform/core/colors.h"
#include "platform/core/load_res_string.h"
#include "controls/buffered_paint_dc.h"
#include "resource_ids.h"

BEGIN_MESSAGE_MAP(COptionTreeCheckButton, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

COptionTreeCheckButton::COptionTreeCheckButton()
    : m_uncheckedText(LoadResString(IDS_OPTION_TREE_UNCHECKED)), m_checkedText(LoadResString(IDS_OPTION_TREE_CHECKED)) {}

void COptionTreeCheckButton::SetCheck(BOOL bChecked) {
    m_bChecked = bChecked;
    if (m_hWnd) Invalidate(FALSE);
}

// OnPaint fills the whole client area, so erasing first would just add flicker.
BOOL COptionTreeCheckButton::OnEraseBkgnd(CDC*) { return TRUE; }

void COptionTreeCheckButton::OnPaint() {
    CBufferedPaintDC dc(this);
    if (!m_pButtonTree) return;
    const CRect client = dc.Client();
    dc.FillSolidRect(&client, ::GetSysColor(m_pButtonTree->IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    CRect box(kBox);
    UINT state = DFCS_BUTTONCHECK | (m_bChecked ? DFCS_CHECKED : 0);
    if (GetStyle() & 0x8000) state |= DFCS_FLAT;
    dc.DrawFrameControl(&box, DFC_BUTTON, state);
    if (m_dwCheckOptions & OT_CHECKBOX_SHOWTEXT) {
        CFont* oldFont = dc.SelectObject(COptionTree::NormalFont());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
        CRect text(19, 0, client.right, client.bottom);
        dc.DrawText(m_bChecked ? m_checkedText : m_uncheckedText, &text, DT_SINGLELINE | DT_VCENTER);
        dc.SelectObject(oldFont);
    }
}

CRect COptionTreeCheckButton::HitRect() const {
    CRect hit(kBox);
    if (m_dwCheckOptions & OT_CHECKBOX_SHOWTEXT) {
        CRect client;
        GetClientRect(&client);
        // The box covers x 0 to 13; with the caption shown, a click at x = 60 toggles too, still
        // within the box's height.
        hit.right = client.right;
    }
    return hit;
}

void COptionTreeCheckButton::OnLButtonUp(UINT, CPoint point) {
    if (!HitRect().PtInRect(point)) return;
    m_bChecked = !m_bChecked;
    Invalidate(FALSE);
}
