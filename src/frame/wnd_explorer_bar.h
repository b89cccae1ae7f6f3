#pragma once
// CWndExplorerBar: the task pane at the left of the main frame. It shows the commands of the
// selected page as groups built from a menu, each command with its toolbar image; a click sends
// the command to the main window. Items whose command is disabled are drawn grey; their states
// follow each edit when the program next falls idle, as the toolbar's do. Groups that do not fit
// scroll, by the wheel and by a scroll bar that shows while they do not fit.
#include <memory>
#include <vector>

#include "frame/explorer_bar_parts.h"
#include "htmllite/html_tool_tip.h"
#include "platform/ui/font.h"
#include "platform/ui/image_list.h"
#include "platform/ui/message_map.h"
#include "platform/ui/wnd.h"

class CDC;

// tint(x, colour): each channel c becomes c + x (255 - c); x outside (0, 1] leaves it.
COLORREF TintColour(double x, COLORREF colour);

class CWndExplorerBar : public CWnd {
public:
    CWndExplorerBar();
    ~CWndExplorerBar() override;

    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    BOOL BuildFromMenu(UINT menuId);
    BOOL SetImagesFromToolBar(UINT toolBarId);
    BOOL SetStyle(int style);
    // Greys the items whose command the main window's route disables; TRUE when one changed.
    BOOL UpdateItemStates();
    // Places groups and items as painting draws them (also for hit tests and tests), shifted up
    // by the scroll position.
    void Layout(CDC& dc);
    // The height of every group with the margins, that is the height that shows them all.
    int GetContentHeight();
    int GetScrollPosition() const { return m_nScrollPos; }
    // Scrolls to a position (kept within the content) and repaints; TRUE when it moved.
    BOOL ScrollTo(int position);
    // The tip of the hot item, as the tooltip shows it.
    CString BuildTipText(const CExplorerBarItem& item) const;
    void ShowMenu(CPoint screen);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const std::vector<std::unique_ptr<CExplorerBarGroup>>& Groups() const { return m_arrGroups; }
    int GetStyle() const { return m_nStyle; }
    CExplorerBarItem* GetHotItem() const { return m_pHotItem; }
    CExplorerBarGroup* GetHotGroup() const { return m_pHotGroup; }
    UINT GetMenuId() const { return m_nMenuId; }
    CImageList& Images() { return m_imlImages; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

private:
    int TitleHeight() const;
    void MeasureGroup(CExplorerBarGroup& group);
    void DrawGroup(CDC& dc, CExplorerBarGroup& group);
    void DrawItem(CDC& dc, CExplorerBarItem& item, const CRect& row, COLORREF back);
    void DrawChevrons(CDC& dc, const CRect& button, bool up, COLORREF colour);
    CFont& BoldFont();
    // Range and page of the scroll bar from the content and the client height.
    void UpdateScrollBar();
    int LineHeight() const;

    int m_nStyle = 4;
    CImageList m_imlImages;
    HCURSOR m_hHand = nullptr;
    CExplorerBarItem* m_pHotItem = nullptr;
    int m_nBuild = 0;  // counts the builds of the groups
    CExplorerBarGroup* m_pHotGroup = nullptr;
    CHtmlToolTip m_wndToolTip;
    UINT m_nMenuId = 0;
    std::vector<std::unique_ptr<CExplorerBarGroup>> m_arrGroups;
    CFont m_fontText, m_fontBold;
    int m_nScrollPos = 0;
    int m_nIdleHook = -1;
};
