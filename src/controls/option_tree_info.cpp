/*
 * Paints the panel that shows the title and description of the tree's selected row, or a fixed
 * text when nothing is selected and the option for it is set. GetTexts picks the strings and
 * LayOut measures them. OnPaint and HeightFor share LayOut, so a measured height fits what is
 * drawn. The panel stores no text: each paint asks the tree again, so a new selection shows only
 * after a repaint.
 */
#include "controls/option_tree_info.h"

#include "controls/option_tree.h"
#include "platform/core/colors.h"
#include "platform/core/load_res_string.h"
#include "controls/buffered_paint_dc.h"
#include "platform/ui/client_dc.h"
#include "resource_ids.h"

BEGIN_MESSAGE_MAP(COptionTreeInfo, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL COptionTreeInfo::Create(const RECT& rect, CWnd* pParent, UINT nID) {
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, pParent, nID);
}

// Both strings come back empty without a tree, or without a selection when the option is off.
void COptionTreeInfo::GetTexts(CString& title, CString& body) const {
    title.Empty();
    body.Empty();
    if (!m_pTree) return;
    if (COptionTreeItem* item = m_pTree->GetSelectedItem()) {
        title = item->GetLabel();
        body = item->GetInfoText();
    } else if (m_pTree->GetOptions() & OT_OPTIONS_DEFINFOTEXTNOSEL) {
        title = LoadResString(IDS_OPTION_TREE_NO_SELECTION_TITLE);
        body = LoadResString(IDS_OPTION_TREE_NO_SELECTION_TEXT);
    }
}

BOOL COptionTreeInfo::OnEraseBkgnd(CDC*) { return TRUE; }

// DT_CALCRECT only sizes the rectangles and draws nothing. The title is measured in the bold font
// and the body in the normal one, as OnPaint draws them, and the body starts where the title ends.
void COptionTreeInfo::LayOut(CDC& dc, const CRect& client, const CString& title, const CString& body, CRect& titleRect,
                             CRect& bodyRect) {
    CRect text = client;
    text.DeflateRect(4, 4);
    CFont* oldFont = dc.SelectObject(COptionTree::BoldFont());
    titleRect = text;
    dc.DrawText(title, &titleRect, DT_SINGLELINE | DT_CALCRECT);
    dc.SelectObject(COptionTree::NormalFont());
    bodyRect = CRect(text.left, titleRect.bottom, text.right, text.bottom);
    dc.DrawText(body, &bodyRect, DT_WORDBREAK | DT_CALCRECT);
    dc.SelectObject(oldFont);
}

int COptionTreeInfo::HeightFor(const CString& title, const CString& body) {
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRect titleRect, bodyRect;
    LayOut(dc, client, title, body, titleRect, bodyRect);
    // The 4 repeats the top margin below the text: a body that ends 43 pixels below the client's
    // top needs a height of 47.
    return bodyRect.bottom - client.top + 4;
}

void COptionTreeInfo::OnPaint() {
    CBufferedPaintDC dc(this);
    const CRect client = dc.Client();

    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CRect edge = client;
    dc.DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT);
    const bool enabled = m_pTree && m_pTree->IsWindowEnabled();
    dc.SetTextColor(::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    dc.SetBkMode(TRANSPARENT);
    CString title, body;
    GetTexts(title, body);
    CRect titleRect, bodyRect;
    LayOut(dc, client, title, body, titleRect, bodyRect);
    CFont* oldFont = dc.SelectObject(COptionTree::BoldFont());
    dc.DrawText(title, &titleRect, DT_SINGLELINE);
    dc.SelectObject(COptionTree::NormalFont());
    // Measuring shrank the rectangle to the text; stretching it to the margins again clips a body
    // taller than the panel 4 pixels inside its edge.
    bodyRect.right = client.right - 4;
    bodyRect.bottom = client.bottom - 4;
    dc.DrawText(body, &bodyRect, DT_WORDBREAK);
    dc.SelectObject(oldFont);
}
