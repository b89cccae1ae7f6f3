#pragma once
// CMyVerticalTabCtrl: a narrow strip of coloured tongues stacked from the top, each with an
// image and a caption written upwards. Where the strip is too short for all of them, the
// captions are written smaller, down to a size that still reads; where that is not enough, two
// arrow buttons at the foot of the strip (and the mouse wheel) scroll the tongues, a tab at a
// time, so that every tab can be brought into view whole. The selected tab is always the first;
// clicking a tab or choosing it from the strip's menu moves it to the top, scrolls back there
// and tells the parent its key.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/ui/font.h"
#include "platform/ui/image_list.h"
#include "platform/ui/message_map.h"
#include "platform/ui/runtime_class.h"
#include "platform/ui/wnd.h"

class CDC;

class CMyVerticalTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CMyVerticalTabCtrl)

public:
    struct Tab {
        CString caption;
        int image = 0;
        COLORREF fill = 0;
        COLORREF border = 0;
        int length = 0;  // caption width + 40, measured at every paint
        int key = 0;     // position when added; the tab's identity
        CRect rect;      // where it lies, scrolled, by the last layout (it may reach past the view)
    };
    // The captions' font height: full, and the least one a strip too short writes them at.
    static constexpr int kCaptionHeight = 22, kLeastCaptionHeight = 16;
    // The height of each of the two scroll buttons.
    static constexpr int kArrowHeight = 18;
    static constexpr UINT kSelected = WM_USER + 27;

    explicit CMyVerticalTabCtrl(CImageList* images);

    void AddTab(const CString& caption, int image, COLORREF fill, COLORREF border);
    void SelectTabByKey(int key);
    const std::vector<Tab>& GetTabs() const { return m_tabs; }
    std::vector<int> GetKeys() const;
    // Lays the tabs out for the strip's height and scroll: fonts, tab and arrow rectangles.
    void RecalcLayout();
    // The font height the captions are written at, after the last layout.
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    // The part of the strip that shows tabs (above the arrows), and the two arrows (empty while
    // every tab fits).
    int GetVisibleHeight() const { return m_nVisible; }
    const CRect& GetUpArrow() const { return m_upArrow; }
    const CRect& GetDownArrow() const { return m_downArrow; }
    int GetScroll() const { return m_nScroll; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnShowKey(UINT id);
    void OnUpdateShowKey(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void NotifyParent();
    // Measures each tab's length in the DC's font; gives their sum.
    int MeasureTabs(CDC& dc);
    void Layout(CDC& dc);
    // Scrolls to the start of the next tab (forward) or of the one before; true when it moved.
    bool ScrollByTab(bool forward);
    CFont& CaptionFont() { return m_nCaptionHeight == kCaptionHeight ? m_font : m_fitFont; }

    CImageList* m_images;
    CFont m_font;
    CFont m_fitFont;  // the smaller captions of a strip too short for m_font
    int m_nFitHeight = 0;
    int m_nCaptionHeight = kCaptionHeight;
    std::vector<Tab> m_tabs;
    int m_nTotal = 0;    // the tabs' lengths together
    int m_nVisible = 0;  // the height that shows tabs
    int m_nScroll = 0;   // pixels of the tabs scrolled past the top
    CRect m_upArrow, m_downArrow;
};
