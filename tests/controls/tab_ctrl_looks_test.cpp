// The tab control looks of the main tab control: which look a setting picks, the measurements
// and colours each look gives, the pixels that tell the families apart, and a sheet of every look.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "controls/main_tab_ctrl.h"
#include "controls/tab_style_drawing.h"
#include "controls/tab_style_flat.h"
#include "platform/core/colors.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/client_dc.h"
#include "platform/ui/test_support.h"
#include "language_pack_fixture.h"
#include "memory_canvas.h"
#include "picture_page.h"
#include "recording_wnd.h"

namespace {

// Positions of the looks in CMainTabCtrl::GetLooks().
enum LookIndex {
    // The values are positions in the looks vector, so each family's first entry is pinned by
    // number and the rest count on from it: flat runs from 10 to 17, glossy from 18 to 21, and
    // kLookCount comes out as 22. A look added or moved in the main tab control has to be matched
    // here and in kLookNames.
    kSlantedSilverInitial = 0,
    kSimple = 1,
    kRaised1 = 2,
    kRaised2,
    kRaised3,
    kRaised4,
    kSlantedSystem = 6,
    kSlantedBlue,
    kSlantedSilver,
    kSlantedOlive,
    kFlat1 = 10,
    kFlat2,
    kFlat3,
    kFlat4,
    kFlat5,
    kFlat6,
    kFlat7,
    kFlat8,
    kGlossyFocus = 18,
    kGlossyOrange,
    kGlossyGrey,
    kGlossyWhite,
    kLookCount
};

// Indexed by LookIndex, so the order must match the enum. A surplus name would not compile, but a
// forgotten one leaves a null pointer at the end, and the tests build strings from these entries.
const char* const kLookNames[kLookCount] = {
    "slanted silver (initial)", "simple",          "raised 1",          "raised 2",        "raised 3",
    "raised 4",                 "slanted system",  "slanted blue",      "slanted silver",  "slanted olive",
    "flat 1 system",            "flat 2 system, frame", "flat 3 blue",  "flat 4 blue, frame", "flat 5 silver",
    "flat 6 silver, frame",     "flat 7 olive",    "flat 8 olive, frame", "glossy focus",  "glossy orange",
    "glossy grey",              "glossy white"};

// Read at run time, so an expectation written with it follows whatever system colours the test
// runs under. Looks with fixed colours are compared with RGB literals.
COLORREF Sys(int index) { return GetSysColor(index); }

// QRgb holds red in the high colour byte and COLORREF in the low one, so the channels are repacked
// and the alpha is dropped. The point must lie inside the picture.
COLORREF PixelAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Comparing text instead of numbers makes a failed check print the channels, as in "137,140,149".
// The longest result, "255,255,255", takes 12 bytes with its terminator and fits the buffer.
std::string Rgb(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%d,%d,%d", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// A 16 x 16 image list of square pictures and a 12 x 12 one of the seven black button glyphs, both
// with magenta as the transparent colour.
struct TabImages {
    CImageList pictures, buttons;
    TabImages() {
        pictures.Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 1);
        // Each square leaves a border of two pixels in magenta, which the list treats as
        // transparent, so the tab behind stays visible round the picture.
        for (COLORREF colour : {RGB(200, 60, 60), RGB(60, 150, 60), RGB(60, 90, 200), RGB(220, 160, 30)})
            Add(pictures, 16, [colour](CDC& dc) { dc.FillSolidRect(2, 2, 12, 12, colour); });
        buttons.Create(12, 12, ILC_COLOR32 | ILC_MASK, 7, 1);
        // A cross for close, a bar for the others.
        Add(buttons, 12, [](CDC& dc) {
            // The two diagonals run from (2, 2) to (9, 9) and from (9, 2) to (2, 9). The raised
            // button test samples (2, 2), (3, 3) and the empty spot at (1, 5), so changing this
            // shape breaks its points.
            for (int k = 2; k < 10; ++k) dc.SetPixel(k, k, 0), dc.SetPixel(11 - k, k, 0);
        });
        for (int i = 1; i < 7; ++i) Add(buttons, 12, [](CDC& dc) { dc.FillSolidRect(2, 5, 8, 2, 0); });
    }
    // Paints one picture on a magenta square and appends it to the list, where the magenta left
    // over becomes the transparent part. The size has to be the list's own picture size. The
    // slanted caption test calls this too, for a list of 32-pixel pictures.
    template <typename Paint>
    static void Add(CImageList& list, int size, Paint paint) {
        CBitmap bitmap;
        bitmap.CreateBitmap(size, size, 1, 32, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, size, size, RGB(255, 0, 255));
        paint(dc);
        // The bitmap is taken out of the device context before the list reads it, because GDI lets
        // a bitmap be used elsewhere only once no context holds it.
        dc.SelectObject(old);
        list.Add(&bitmap, RGB(255, 0, 255));
    }
};

// Members are destroyed from last to first, so the pages go before the host window. A control from
// Make is handed pointers to the font, the image lists and a look; as a local of the test it goes
// before all of them, and that order has to stay.
struct LooksFixture : EnglishPackTest {
    RecordingWnd host{700, 400};
    CMainTabCtrl looks;  // never created: it only holds the looks
    TabImages images;
    CFont font;
    std::vector<std::unique_ptr<CWnd>> pages;

    void SetUp() override {
        EnglishPackTest::SetUp();
        // The size is in tenths of a point, so 90 is 9 points.
        font.CreatePointFont(90, L"Tahoma");
    }

    // Tabs "Alpha", "Beta" (current), "Gamma" (hot) and "Delta" (disabled). Their pages lie in
    // the host, so that a picture of the control shows only what the look paints, or, as in the
    // program, inside the control with the close and menu buttons beside the tabs.
    std::unique_ptr<TabCtrl> Make(int look, int tabPosition = 0, CRect place = CRect(0, 0, 360, 90),
                                  bool asInProgram = false) {
        pages.clear();  // the pages of an earlier control would lie over this one
        auto tabs = std::make_unique<TabCtrl>();
        // The control gets a plain pointer and the look stays owned by the looks member, so one
        // look can serve many controls in turn.
        tabs->SetStyle(looks.GetLooks()[look].get());
        tabs->SetTabPosition(tabPosition);
        // A failed creation comes back as null, which the callers turn into a test failure with
        // ASSERT_TRUE before they touch the control.
        if (!tabs->Create(&host, WS_CHILD | WS_VISIBLE, place, 1)) return nullptr;
        tabs->SetNormalFont(&font);
        // With the same font for both states, a caption is equally wide whether or not its tab is
        // current.
        tabs->SetSelectedFont(&font);
        tabs->SetImageLists(&images.pictures, &images.pictures);
        if (asInProgram) tabs->SetButtonImageList(&images.buttons);
        int i = 0;
        for (const wchar_t* caption : {L"Alpha", L"Beta", L"Gamma", L"Delta"}) {
            pages.push_back(std::make_unique<PicturePage>(CString(L"The ") + caption + L" page"));
            // The page is already in the vector when its id is worked out, so the four ids are 101
            // to 104. The parent matters for pictures: grabbing a widget also draws its children,
            // so a page inside the control would show in them.
            pages.back()->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), asInProgram ? static_cast<CWnd*>(tabs.get()) : &host,
                                 100 + static_cast<UINT>(pages.size()));
            // Only the first two tabs get a picture, numbers 0 and 1. Gamma and Delta get -1 for
            // none, which is what lets the width check on Gamma count the caption and padding
            // alone.
            tabs->AddTab(i, pages.back()->m_hWnd, caption, i < 2 ? i : -1);
            ++i;
        }
        // The flag is written straight into the item, so the layout is worked out again
        // afterwards.
        tabs->GetItems()[3]->disabled = true;
        tabs->RecalcLayout(FALSE);
        tabs->SelectTab(tabs->GetItems()[1]);
        tabs->RecalcLayout(FALSE);
        // The hot state comes from a simulated mouse move, not from a flag. It is the last step
        // because the point is taken from Gamma's rectangle, which the layout before it may have
        // changed.
        vorn_test::MouseMove(tabs.get(), tabs->GetItems()[2]->rect.CenterPoint());
        return tabs;
    }

    // Returns the control as it looks now. Waiting events are handled first, so that their effects
    // are in the picture, and then the whole window is repainted and grabbed along with any child
    // widgets.
    static QImage Picture(CWnd* wnd) {
        vorn_test::ProcessEvents();
        wnd->Invalidate();
        wnd->UpdateWindow();
        return wnd->GetWidget()->grab().toImage();
    }
};

}  // namespace

TEST_F(LooksFixture, TheSettingPicksOneOfFiveLooksAnyOtherValueTheSecondSilver) {
    // This must stop the test on failure, since the checks below index the looks by the enum and
    // would run past the end of a shorter list.
    ASSERT_EQ(looks.GetLooks().size(), static_cast<size_t>(kLookCount));
    struct SettingCase {
        int setting;
        int look;
    };
    // 1 to 4 each have their own look. 0, 5 and -1 stand for a value just below the range, one
    // just above it and a negative one; all three must give position 8, not the silver look at
    // position 0.
    const SettingCase cases[] = {{1, kSlantedBlue}, {2, kSlantedOlive}, {3, kGlossyOrange}, {4, kGlossyGrey},
                                 {0, kSlantedSilver}, {5, kSlantedSilver}, {-1, kSlantedSilver}};
    // Pointers are compared, so the setting has to return the very look held in the list and not
    // an equal one.
    for (const auto& c : cases)
        EXPECT_EQ(looks.GetStyleForSetting(c.setting), looks.GetLooks()[c.look].get()) << c.setting;
    // Without this the fallback checks would prove less: if both positions held the same object,
    // they could not tell the first silver look from the second.
    EXPECT_NE(looks.GetLooks()[kSlantedSilverInitial].get(), looks.GetLooks()[kSlantedSilver].get());
}

// Asks the metrics directly, on controls that have no window, so nothing here depends on fonts or
// on a finished layout.
TEST_F(LooksFixture, EachLookMeasuresTheControl) {
    struct MetricsCase {
        int look;
        int tabPosition;
        int border;
        CRect rowMargins, pageMargins, padding;
    };
    // Rectangles read left, top, right, bottom. Tabs below the page swap top and bottom: raised 4
    // has row margins 4, 1, 2, 0 above and 4, 0, 2, 1 below, and its page margins turn from 1, 0,
    // 1, 1 into 1, 1, 1, 0.
    const MetricsCase cases[] = {
        {kSimple, 0, 1, {3, 1, 3, 2}, {0, 0, 0, 0}, {5, 3, 5, 3}},  // the built-in metrics
        {kRaised1, 0, 1, {5, 2, 3, 0}, {2, 3, 2, 2}, {6, 3, 6, 3}},
        {kRaised2, 1, 1, {5, 0, 3, 2}, {2, 2, 2, 3}, {6, 3, 6, 3}},
        {kRaised3, 0, 0, {5, 2, 3, 2}, {0, 0, 0, 0}, {6, 2, 6, 2}},
        {kRaised4, 0, 0, {4, 1, 2, 0}, {1, 0, 1, 1}, {6, 2, 6, 2}},
        {kRaised4, 1, 0, {4, 0, 2, 1}, {1, 1, 1, 0}, {6, 2, 6, 2}},
        {kFlat1, 0, 0, {0, 1, 0, 2}, {0, 0, 0, 0}, {3, 4, 3, 2}},
        {kFlat2, 0, 0, {0, 1, 0, 0}, {1, 0, 1, 1}, {3, 4, 3, 2}},
        {kFlat7, 1, 0, {0, 2, 0, 1}, {0, 0, 0, 0}, {3, 2, 3, 4}},
        {kFlat8, 1, 0, {0, 0, 0, 1}, {1, 1, 1, 0}, {3, 2, 3, 4}},
        {kGlossyWhite, 0, 0, {0, 0, 3, 0}, {0, 0, 0, 0}, {5, 2, 5, 2}},
    };
    for (const auto& c : cases) {
        // A new control for each case keeps the style and tab position of one case out of the
        // next.
        TabCtrl tabs;
        tabs.SetStyle(looks.GetLooks()[c.look].get());
        tabs.SetTabPosition(c.tabPosition);
        TabCtrlMetrics* metrics = tabs.GetMetrics();
        TabCtrlMetrics* builtIn = tabs.GetBuiltInMetrics();
        const std::string name = std::string(kLookNames[c.look]) + (c.tabPosition ? ", tabs below" : "");
        EXPECT_EQ(metrics->GetBorderWidth(&tabs, builtIn), c.border) << name;
        EXPECT_EQ(metrics->GetRowMargins(&tabs, builtIn), c.rowMargins) << name;
        EXPECT_EQ(metrics->GetPageMargins(&tabs, builtIn), c.pageMargins) << name;
        EXPECT_EQ(metrics->GetTabPadding(&tabs, builtIn), c.padding) << name;
    }
}

TEST_F(LooksFixture, TheSimpleLookLaysOutWithTheBuiltInMetrics) {
    auto tabs = Make(kSimple, 0, CRect(0, 0, 400, 90));
    ASSERT_TRUE(tabs);
    // The same object is expected, not just equal numbers, so the simple look brings no metrics of
    // its own.
    EXPECT_EQ(tabs->GetMetrics(), tabs->GetBuiltInMetrics());
    // Border 1 and row margins 3, 1, 3, 2 round the tabs area; the page follows the row.
    const CRect row = tabs->GetTabRowRect(), area = tabs->GetTabsAreaRect();
    EXPECT_EQ(row.left, 1);
    EXPECT_EQ(row.top, 1);
    // The four gaps are packed into one rectangle to compare them at once. Right and bottom are
    // subtracted the other way round, so every gap counts inwards as a positive number.
    EXPECT_EQ(CRect(area.left - row.left, area.top - row.top, row.right - area.right, row.bottom - area.bottom),
              CRect(3, 1, 3, 2));
    // The control is 400 by 90 with a border of 1, which gives the right edge 399 and the bottom
    // 89. The page margins are 0, so the page starts exactly where the row ends.
    EXPECT_EQ(tabs->GetPageRect(), CRect(1, row.bottom, 399, 89));
    // A tab without an image is its caption and the padding of 5 on either side wide.
    CClientDC dc(tabs.get());
    // The caption must be measured in the font the control draws with; the context's default font
    // would give another width. The old font goes back in afterwards, so the context is not left
    // holding the fixture's font.
    CFont* old = dc.SelectObject(&font);
    const int caption = dc.GetTextExtent(L"Gamma").cx;
    dc.SelectObject(old);
    EXPECT_EQ(tabs->GetItems()[2]->rect.Width(), caption + 10);
}

TEST_F(LooksFixture, EachLookColoursItsSlots) {
    const COLORREF raisedRow = tab_drawing::Blend(Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNFACE), 45);
    // These two do not follow the system colours: the line belongs to the framed flat look and the
    // navy to the glossy one.
    const COLORREF fixedLine = RGB(137, 140, 149), navy = RGB(46, 64, 94);
    struct ColourCase {
        int look;
        COLORREF border, line, row, currentTab, page, pageSideMargin, emptyPage;
    };
    // The glossy look is the exception in the last column: its empty page takes the navy of its
    // row, where the others use the system's workspace colour.
    const ColourCase cases[] = {
        {kSimple, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW),
         Sys(COLOR_WINDOW), Sys(COLOR_APPWORKSPACE)},
        {kRaised1, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT), raisedRow, Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW),
         Sys(COLOR_WINDOW), Sys(COLOR_APPWORKSPACE)},
        {kRaised2, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT), raisedRow, Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW),
         Sys(COLOR_WINDOW), Sys(COLOR_APPWORKSPACE)},
        {kRaised3, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNTEXT), raisedRow, Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW),
         Sys(COLOR_WINDOW), Sys(COLOR_APPWORKSPACE)},
        {kRaised4, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNSHADOW), raisedRow, Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW),
         Sys(COLOR_WINDOW), Sys(COLOR_APPWORKSPACE)},
        {kFlat1, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW), Sys(COLOR_WINDOW),
         Sys(COLOR_WINDOW), Sys(COLOR_APPWORKSPACE)},
        {kFlat4, Sys(COLOR_BTNSHADOW), fixedLine, Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW), Sys(COLOR_WINDOW),
         Sys(COLOR_WINDOW), Sys(COLOR_APPWORKSPACE)},
        {kGlossyWhite, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNSHADOW), navy, Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW),
         Sys(COLOR_WINDOW), navy},
    };
    // One control without a window serves all cases. The look is asked directly and never set on
    // the control, so no state carries over.
    TabCtrl tabs;
    for (const auto& c : cases) {
        auto* look = looks.GetLooks()[c.look].get();
        const char* name = kLookNames[c.look];
        EXPECT_EQ(Rgb(look->GetBorderColor(&tabs)), Rgb(c.border)) << name;
        EXPECT_EQ(Rgb(look->GetLineColor(&tabs)), Rgb(c.line)) << name;
        EXPECT_EQ(Rgb(look->GetRowColor(&tabs)), Rgb(c.row)) << name;
        EXPECT_EQ(Rgb(look->GetCurrentTabColor(&tabs)), Rgb(c.currentTab)) << name;
        EXPECT_EQ(Rgb(look->GetPageColor(&tabs)), Rgb(c.page)) << name;
        EXPECT_EQ(Rgb(look->GetPageSideMarginColor(&tabs)), Rgb(c.pageSideMargin)) << name;
        EXPECT_EQ(Rgb(look->GetEmptyPageColor(&tabs)), Rgb(c.emptyPage)) << name;
    }
}

TEST_F(LooksFixture, FlatColourSetsGiveTheTabColours) {
    using Set = CTabStyleFlat::ColorSet;
    const COLORREF white = RGB(255, 255, 255);
    struct FlatCase {
        Set set;
        const char* name;
        COLORREF outline, light, dark, hot;
    };
    // The system set is derived from system colours and so varies with them. The other three share
    // the light and dark colours, 252 and 207 grey, and differ only in the outline and the hot
    // colour.
    const FlatCase cases[] = {
        {Set::System, "system", Sys(COLOR_3DDKSHADOW), Sys(COLOR_WINDOW), tab_drawing::Blend(white, Sys(COLOR_BTNSHADOW), 55),
         tab_drawing::Blend(white, Sys(COLOR_BTNSHADOW), 75)},
        {Set::Blue, "blue", RGB(60, 127, 177), RGB(252, 252, 252), RGB(207, 207, 207), RGB(167, 217, 245)},
        {Set::Silver, "silver", RGB(119, 119, 146), RGB(252, 252, 252), RGB(207, 207, 207), RGB(180, 179, 202)},
        {Set::Olive, "olive", RGB(143, 158, 116), RGB(252, 252, 252), RGB(207, 207, 207), RGB(182, 198, 141)},
    };
    for (const auto& c : cases) {
        // The look is built here from its colour set instead of being taken from the list, so this
        // test does not depend on the positions in LookIndex.
        CTabStyleFlat look(c.set, false);
        EXPECT_EQ(Rgb(look.GetDarkOutlineColor()), Rgb(c.outline)) << c.name;
        EXPECT_EQ(Rgb(look.GetLightColor()), Rgb(c.light)) << c.name;
        EXPECT_EQ(Rgb(look.GetDarkColor(false)), Rgb(c.dark)) << c.name;
        // The argument chooses between the plain and the hot shade, so the same method is checked
        // twice.
        EXPECT_EQ(Rgb(look.GetDarkColor(true)), Rgb(c.hot)) << c.name;
    }
}

// Raised captions dim the current tab while a focus-watching control lacks the focus; flat
// captions keep it dark.
TEST_F(LooksFixture, CaptionsOfTabsOtherThanTheCurrentOneAreDimmed) {
    const COLORREF dim = tab_drawing::Blend(RGB(0, 0, 0), Sys(COLOR_BTNSHADOW), 55);
    struct CaptionCase {
        int look;
        bool watchFocus;
        COLORREF current, other, disabled;
    };
    // Make never gives the control the focus, so watching it means seeing it absent. Raised 3 then
    // dims even its current tab, flat 5 does not, and disabled tabs are grey in every case.
    const CaptionCase cases[] = {
        {kRaised1, false, Sys(COLOR_BTNTEXT), dim, Sys(COLOR_GRAYTEXT)},
        {kRaised3, true, dim, dim, Sys(COLOR_GRAYTEXT)},
        {kFlat5, true, Sys(COLOR_BTNTEXT), dim, Sys(COLOR_GRAYTEXT)},
    };
    for (const auto& c : cases) {
        auto tabs = Make(c.look);
        ASSERT_TRUE(tabs);
        // Set after Make, which is early enough: the colours are asked from the look below, not
        // read from a painted picture.
        tabs->SetWatchFocus(c.watchFocus);
        auto* look = looks.GetLooks()[c.look].get();
        const auto& items = tabs->GetItems();
        const std::string name = std::string(kLookNames[c.look]) + (c.watchFocus ? ", watching the focus" : "");
        EXPECT_EQ(Rgb(look->GetCaptionColor(tabs.get(), items[1])), Rgb(c.current)) << name;
        EXPECT_EQ(Rgb(look->GetCaptionColor(tabs.get(), items[0])), Rgb(c.other)) << name;
        EXPECT_EQ(Rgb(look->GetCaptionColor(tabs.get(), items[3])), Rgb(c.disabled)) << name;
    }
}

// Pixels that tell each family apart, at points given relative to the current tab ("Cur"), the
// first tab, the hot third tab, the disabled last tab, the tab row and the page area. With the
// tabs below the page, "Top" is still the outer edge and "Bottom" the page side.
TEST_F(LooksFixture, EachFamilyPaintsItsTabsRowAndPage) {
    // Right and bottom edges of a rectangle lie one past its last pixel. An offset of -1 from
    // CurRight is therefore the tab's last column, while 0 from CurBottom is already the first
    // pixel beyond the tab on the page side.
    enum Anchor { CurLeft, CurRight, CurTop, CurBottom, FirstLeft, FirstRight, HotLeft, HotRight, LastRight, RowEnd,
                  PageLeft, PageBottom };
    struct Probe {
        const char* what;
        Anchor x, y;
        // A positive dy always points towards the page. The offsets are written for tabs above the
        // page, and the loop turns their sign when the tabs are below.
        int dx, dy;
        COLORREF colour;
    };
    struct PixelCase {
        int look;
        int tabPosition;
        std::vector<Probe> probes;
    };
    const COLORREF shadow = Sys(COLOR_BTNSHADOW), face = Sys(COLOR_BTNFACE), window = Sys(COLOR_WINDOW);
    const COLORREF light = Sys(COLOR_BTNHIGHLIGHT), text = Sys(COLOR_BTNTEXT), white = RGB(255, 255, 255);
    const COLORREF raisedRow = tab_drawing::Blend(light, face, 45);
    const COLORREF fixedLine = RGB(137, 140, 149), navy = RGB(46, 64, 94);
    // Used for both tab positions, which also checks that the look mirrors exactly. The outline is
    // probed at -1 from CurLeft because the current tab reaches one pixel over its left neighbour.
    const std::vector<Probe> simple = {
        {"current tab filled with the page colour", CurLeft, CurBottom, 2, -2, window},
        {"current tab outline over the left neighbour", CurLeft, CurBottom, -1, -4, shadow},
        {"cut corner shows the row", CurLeft, CurTop, -1, 0, face},
        {"current tab opens through the divider", CurLeft, CurBottom, 2, 0, window},
        {"divider between row and page-side strip", RowEnd, CurBottom, -2, 0, shadow},
        {"page-side strip", RowEnd, CurBottom, -2, 1, window},
        {"separator before the first tab", FirstLeft, CurTop, 0, 6, shadow},
        {"separator after the last tab", LastRight, CurTop, -1, 6, shadow},
        {"no separator in a tab", LastRight, CurTop, -3, 6, face},
        {"hot tab outline", HotLeft, CurBottom, 0, -4, shadow}};
    // Offsets follow from the measured margins. Raised 1 has a page margin of 2 on the left:
    // column 0 shows the tab colour, column 1 the outline, and the page window starts at 2. Flat 1
    // keeps 2 pixels of row below its tabs, so its line lies at CurBottom itself, while the framed
    // flat looks draw theirs one pixel higher, on the row's edge.
    const PixelCase cases[] = {
        {kSimple, 0, simple},
        {kSimple, 1, simple},
        {kRaised1, 0, {{"current tab fill", CurLeft, CurBottom, 2, -2, face},
                       {"current tab outer edge in the line colour", CurLeft, CurTop, 2, 0, light},
                       {"current tab left edge", CurLeft, CurBottom, 0, -3, light},
                       {"current tab right edge", CurRight, CurBottom, -1, -3, text},
                       {"row colour", RowEnd, CurTop, -1, 2, raisedRow},
                       {"light line on the page side of the row", RowEnd, CurBottom, -1, -1, light},
                       {"current tab covers the light line", CurLeft, CurBottom, 2, -1, face},
                       {"separator of another tab", FirstRight, CurTop, -1, 6, shadow},
                       {"page area in the tab colour", PageLeft, PageBottom, 0, -1, face},
                       {"outline one pixel outside the page window", PageLeft, PageBottom, 1, -2, shadow}}},
        {kRaised3, 0, {{"current tab outer edge in the line colour", CurLeft, CurTop, 2, 0, text},
                       {"current tab left edge", CurLeft, CurBottom, 0, -3, light},
                       {"current tab right edge in the line colour", CurRight, CurBottom, -1, -3, text}}},
        {kRaised4, 0, {{"current tab outer edge", CurLeft, CurTop, 2, 0, shadow},
                       {"current tab right edge", CurRight, CurBottom, -1, -3, shadow},
                       {"line on the page's outer sides", PageLeft, PageBottom, 0, -1, shadow},
                       {"page filled inside the line", PageLeft, PageBottom, 1, -2, window}}},
        {kFlat1, 0, {{"current tab filled with the page colour", CurLeft, CurBottom, 2, -1, window},
                     {"current tab outline", CurLeft, CurBottom, 0, -3, Sys(COLOR_3DDKSHADOW)},
                     {"outline ends on the row-to-page line", CurLeft, CurBottom, 0, 0, Sys(COLOR_3DDKSHADOW)},
                     {"current tab breaks the line", CurLeft, CurBottom, 2, 0, window},
                     {"row-to-page line two pixels inside the row", RowEnd, CurBottom, -1, 0, shadow},
                     {"page-side pixel line", RowEnd, CurBottom, -1, 1, window},
                     {"tab left of the current one outlined on its left", FirstLeft, CurBottom, 0, -4, shadow},
                     {"with a light line inside", FirstLeft, CurBottom, 1, -4, window},
                     {"tab right of the current one outlined on its right", HotRight, CurBottom, -1, -4, shadow},
                     {"with a light line inside", HotRight, CurBottom, -2, -4, window}}},
        {kFlat4, 0, {{"current tab outline", CurLeft, CurBottom, 0, -3, RGB(60, 127, 177)},
                     {"row-to-page line on the row's edge", RowEnd, CurBottom, -1, -1, fixedLine},
                     {"current tab covers the line", CurLeft, CurBottom, 2, -1, window},
                     {"page outline, left side", PageLeft, PageBottom, 0, -3, fixedLine},
                     {"page outline, far side", PageLeft, PageBottom, 3, -1, fixedLine}}},
        {kFlat8, 1, {{"current tab outline", CurLeft, CurBottom, 0, -3, RGB(143, 158, 116)},
                     {"row-to-page line on the row's edge", RowEnd, CurBottom, -1, -1, fixedLine},
                     {"page outline, far side", PageLeft, PageBottom, 3, -1, fixedLine}}},
        {kGlossyWhite, 0, {{"white current tab", CurLeft, CurBottom, 3, -2, white},
                           {"its rounded corner", CurLeft, CurTop, 0, 0, tab_drawing::Blend(white, navy, 85)},
                           {"hot tab outline", HotLeft, CurBottom, 0, -3, RGB(155, 167, 183)},
                           {"dark row", RowEnd, CurTop, -1, 2, navy},
                           {"disabled tab leaves the row", LastRight, CurBottom, -2, -2, navy}}},
    };
    for (const auto& c : cases) {
        auto tabs = Make(c.look, c.tabPosition, CRect(0, 0, 360, 120));
        ASSERT_TRUE(tabs);
        const QImage picture = Picture(tabs.get());
        const auto& items = tabs->GetItems();
        const CRect cur = items[1]->rect, row = tabs->GetTabRowRect(), page = tabs->GetPageRect();
        const bool top = c.tabPosition == 0;
        // Turns an anchor into a pixel position for this case's control. With tabs below, the
        // outer edge is the last line inside the tab, bottom - 1, and the page side is the first
        // line outside it, top - 1, so both mean the same as with tabs above.
        auto coordinate = [&](Anchor a) -> int {
            switch (a) {
            case CurLeft: return cur.left;
            case CurRight: return cur.right;
            case CurTop: return top ? cur.top : cur.bottom - 1;
            case CurBottom: return top ? cur.bottom : cur.top - 1;
            case FirstLeft: return items[0]->rect.left;
            case FirstRight: return items[0]->rect.right;
            case HotLeft: return items[2]->rect.left;
            case HotRight: return items[2]->rect.right;
            case LastRight: return items[3]->rect.right;
            case RowEnd: return row.right;
            case PageLeft: return page.left;
            case PageBottom: return top ? page.bottom : page.top - 1;
            }
            // No anchor gets here; it only gives the function a value on every path.
            return 0;
        };
        for (const Probe& p : c.probes) {
            const int x = coordinate(p.x) + p.dx;
            // With tabs below, a dy of -3 from CurBottom becomes top - 1 + 3, the third line
            // inside the tab. That is the same depth as bottom - 3 with tabs above.
            const int y = coordinate(p.y) + (top ? p.dy : -p.dy);
            EXPECT_EQ(Rgb(PixelAt(picture, x, y)), Rgb(p.colour))
                << kLookNames[c.look] << (top ? "" : ", tabs below") << ": " << p.what << " at " << x << "," << y;
        }
    }
}

// Raised 1 and 3 edge their buttons and move a pressed button's glyph; raised 2 and 4 take the
// system-colour face of the slanted looks.
// The slanted tabs lie over the tab before them. With the program's 32-pixel pictures that
// slant reaches far into the tab: a caption there must still show whole, as it does on the last
// tab, which no other tab covers.
TEST_F(LooksFixture, ASlantedTabLeavesTheCaptionOfTheTabBeforeItWhole) {
    CImageList pictures;
    pictures.Create(32, 32, ILC_COLOR32 | ILC_MASK, 1, 1);
    TabImages::Add(pictures, 32, [](CDC& dc) { dc.FillSolidRect(4, 4, 24, 24, RGB(60, 90, 200)); });
    // The pixels in the caption colour of a tab that is not current: its caption's, and only those.
    auto captionPixels = [&](bool captionFirst) {
        TabCtrl tabs;
        tabs.SetStyle(looks.GetLooks()[kSlantedSilver].get());
        // EXPECT is used because the ASSERT macros return without a value and this function has to
        // return a count.
        EXPECT_TRUE(tabs.Create(&host, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 60), 1));
        tabs.SetNormalFont(&font);
        tabs.SetSelectedFont(&font);
        tabs.SetImageLists(&pictures, &pictures);
        CWnd first, second;
        first.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &host, 101);
        second.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &host, 102);
        // The measured caption is the same in both runs and only its place changes: first, where
        // the current tab lies over its end, or last, where nothing does.
        tabs.AddTab(0, first.m_hWnd, captionFirst ? L"Magnet board" : L"Contacts", 0);
        tabs.AddTab(1, second.m_hWnd, captionFirst ? L"Contacts" : L"Magnet board", 0);
        TabCtrlItem* other = tabs.GetItems()[captionFirst ? 1 : 0];
        tabs.SelectTab(other);
        tabs.RecalcLayout(FALSE);
        // Asked only after the selection, since the colour depends on which tab is current, and
        // the measured tab must not be.
        const COLORREF colour = looks.GetLooks()[kSlantedSilver]->GetCaptionColor(&tabs, tabs.GetItems()[captionFirst ? 0 : 1]);
        const QImage picture = Picture(&tabs);
        const QRgb wanted = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        // Only exact matches count, so pixels blended at the edges of the letters are left out.
        // That is the same in both runs, as the text and the font are the same.
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) count += (picture.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
        // The window is closed here, before the two page windows, which as later locals are
        // destroyed first when the function ends.
        tabs.DestroyWindow();
        return count;
    };
    const int whole = captionPixels(false);
    // Guards the comparison below: if the colour were not found at all, both counts would be 0 and
    // the test would pass without showing anything.
    ASSERT_GT(whole, 0);
    EXPECT_EQ(captionPixels(true), whole);
}

TEST_F(LooksFixture, RaisedButtonsAreEdgedOrSystemColoured) {
    // An odd near-black that the expected colours are unlikely to share, so a pixel still holding
    // it was not painted over.
    const COLORREF background = RGB(1, 2, 3);
    const COLORREF light = Sys(COLOR_BTNHIGHLIGHT), shadow = Sys(COLOR_BTNSHADOW), select = Sys(COLOR_HIGHLIGHT);
    struct ButtonCase {
        int look;
        bool hot, pushed;
        COLORREF corner, inside;  // the top left pixel and one beside the glyph
        bool glyphMoved;
    };
    // For raised 1 and 3 the dark edge and the moved glyph need both flags: pushed without hot
    // still gives the light edge and a glyph in place. Raised 2 and 4 fill the inside with a blend
    // and never move the glyph.
    const ButtonCase cases[] = {
        {kRaised1, false, false, background, background, false},
        {kRaised1, true, false, light, background, false},
        {kRaised1, true, true, shadow, background, true},
        {kRaised1, false, true, light, background, false},  // pushed, the mouse elsewhere
        {kRaised3, true, true, shadow, background, true},
        {kRaised2, true, false, select, tab_drawing::Blend(Sys(COLOR_WINDOW), select, 30), false},
        {kRaised4, true, true, select, tab_drawing::Blend(Sys(COLOR_WINDOW), select, 22), false},
    };
    TabCtrl tabs;
    ASSERT_TRUE(tabs.SetButtonImageList(&images.buttons));
    for (const auto& c : cases) {
        const std::string name = std::string(kLookNames[c.look]) + (c.hot ? " hot" : "") + (c.pushed ? " pushed" : "");
        // A new canvas for each case, so that no earlier button shows through where this one
        // paints nothing.
        MemoryCanvas canvas(30, 30, background);
        // The button is 12 by 12 like its glyph, so glyph pixel (2, 2) falls on (12, 12) of the
        // canvas, and (11, 15) lies beside the cross.
        const CRect button(10, 10, 22, 22);
        auto* look = looks.GetLooks()[c.look].get();
        look->DrawCloseButton(&tabs, &canvas.dc, button, c.hot, c.pushed);
        const COLORREF glyph = look->GetGlyphColor(&tabs, c.hot, c.pushed);
        EXPECT_EQ(Rgb(canvas.dc.GetPixel(10, 10)), Rgb(c.corner)) << name;
        EXPECT_EQ(Rgb(canvas.dc.GetPixel(11, 15)), Rgb(c.inside)) << name;
        // The cross starts at (2, 2) of the glyph.
        EXPECT_EQ(Rgb(canvas.dc.GetPixel(12, 12)), Rgb(c.glyphMoved ? c.inside : glyph)) << name;
        // This point is on the cross either way: it is glyph pixel (3, 3) in place and (2, 2)
        // after a move by one pixel. It proves that the glyph was drawn, and the check before it
        // tells whether it moved.
        EXPECT_EQ(Rgb(canvas.dc.GetPixel(13, 13)), Rgb(glyph)) << name;
    }
}

// Every look the main tab control holds, each with a current, a hot and a disabled tab and the
// close and menu buttons, on one sheet.
TEST_F(LooksFixture, SheetOfEveryLook) {
    constexpr int kWidth = 330, kHeight = 78, kLabel = 16, kGap = 8, kColumns = 2;
    // Rounds up, so an odd number of looks still gets its last row. With 22 looks in 2 columns
    // that is 11 rows, and the sheet measures 684 by 1130 pixels.
    const int rows = (kLookCount + kColumns - 1) / kColumns;
    QImage sheet(kColumns * (kWidth + kGap) + kGap, rows * (kHeight + kLabel + kGap) + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 236));
    QPainter painter(&sheet);
    for (int look = 0; look < kLookCount; ++look) {
        auto tabs = Make(look, 0, CRect(0, 0, kWidth, kHeight), true);
        ASSERT_TRUE(tabs);
        // The three checks make sure that the states the sheet is meant to show are really there,
        // since nothing compares the finished picture.
        EXPECT_EQ(tabs->GetCurrentTab(), tabs->GetItems()[1]) << kLookNames[look];
        EXPECT_TRUE(tabs->IsHotTab(tabs->GetItems()[2])) << kLookNames[look];
        EXPECT_FALSE(tabs->GetCloseRect().IsRectEmpty()) << kLookNames[look];
        // Looks fill the sheet row by row. Look 3 goes to column 1 of row 1, at x = 8 + 338 = 346
        // and y = 8 + 102 = 110.
        const int x = kGap + (look % kColumns) * (kWidth + kGap), y = kGap + (look / kColumns) * (kHeight + kLabel + kGap);
        painter.setPen(Qt::black);
        // The y given to drawText is the baseline, so the 4 pixels keep the letters' descenders
        // off the picture below.
        painter.drawText(x, y + kLabel - 4, QString::fromUtf8(kLookNames[look]));
        painter.drawImage(x, y + kLabel, Picture(tabs.get()));
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    EXPECT_TRUE(sheet.save(QString::fromStdWString(vorn_test::PicturePath("tab_ctrl_every_look.png").GetString()), "PNG"));
}
