// System values: the non-client fonts and keyboard settings, screens and their work areas, the
// desktop window, the screen DC, the installed fonts and the locale.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/font_enum.h"
#include "platform/ui/locale_info.h"
#include "platform/ui/monitor.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window_api.h"
#include "platform/ui/wnd.h"

namespace {

TEST(SystemParametersTest, NonClientMetricsCarryUsableFonts) {
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = 500;  // callers pass sizes of other layouts; the whole structure is filled anyway
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0));
    const LOGFONT* fonts[] = {&ncm.lfMenuFont, &ncm.lfMessageFont, &ncm.lfStatusFont, &ncm.lfCaptionFont};
    for (const LOGFONT* lf : fonts) {
        // A negative height asks for a character height; a positive one would mean the cell
        // height, which includes the internal leading.
        EXPECT_LT(lf->lfHeight, 0);
        EXPECT_GT(std::wstring(lf->lfFaceName).size(), 0u);
        // A font made from it measures text.
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(lf));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // The earlier font goes back at the end of the round, so that this one is not still
        // selected in a DC when it is destroyed.
        CFont* old = dc.SelectObject(&font);
        EXPECT_GT(dc.GetTextExtent(L"Menu").cx, 10);
        dc.SelectObject(old);
    }
    EXPECT_EQ(ncm.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_EQ(ncm.lfMenuFont.lfWeight, FW_NORMAL);
}

struct IntParameterCase {
    UINT action;
    int expected;
};

TEST(SystemParametersTest, KeyboardAndMenuSettingsHaveTheClassicValues) {
    const IntParameterCase cases[] = {
        {SPI_GETKEYBOARDDELAY, 1},
        {SPI_GETKEYBOARDSPEED, 31},
        {SPI_GETFLATMENU, FALSE},
        {SPI_GETKEYBOARDCUES, TRUE},
    };
    for (const auto& c : cases) {
        // -7 is none of the expected values, so a call that reports success without writing
        // anything fails the comparison.
        int value = -7;
        EXPECT_TRUE(SystemParametersInfo(c.action, 0, &value, 0)) << c.action;
        EXPECT_EQ(value, c.expected) << c.action;
    }
    // A refused action returns FALSE and leaves the caller's buffer as it was, which the odd start
    // value shows.
    int untouched = -7;
    EXPECT_FALSE(SystemParametersInfo(0x7777, 0, &untouched, 0));
    EXPECT_EQ(untouched, -7);
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
}

// expected is an index into the list of screens, or -1 for none. With mustTouch set, a rectangle
// that meets no screen gets -1 instead of the nearest one.
struct ScreenCase {
    const char* what;
    RECT rc;
    bool mustTouch;
    int expected;
};

TEST(MonitorTest, RectangleBelongsToTheScreenItOverlapsMostOrTheNearest) {
    // Two screens side by side, the second one lower.
    const std::vector<RECT> screens = {{0, 0, 1920, 1080}, {1920, 200, 3200, 1224}};
    // The larger overlap decides: from 1900 to 2100 there are 20 columns on the first screen and
    // 180 on the second, so the answer is 1; from 1800 to 1940 there are 120 and 20, so it is 0.
    // Right edges are exclusive, which puts the empty rectangle at x = 1920 on the second screen.
    const ScreenCase cases[] = {
        {"inside the first", {10, 10, 50, 50}, true, 0},
        {"inside the second", {2000, 300, 2100, 400}, true, 1},
        {"mostly on the second", {1900, 300, 2100, 400}, true, 1},
        {"mostly on the first", {1800, 300, 1940, 400}, true, 0},
        {"a point on the border belongs to the right one", {1920, 500, 1920, 500}, true, 1},
        {"off to the right, nearest", {4000, 500, 4100, 600}, false, 1},
        {"above the second but nearer the first", {1000, -500, 1100, -400}, false, 0},
        {"off screen with no default", {4000, 500, 4100, 600}, true, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(vorn_ui::ScreenForRect(screens, c.rc, c.mustTouch), c.expected) << c.what;
    // Without screens there is no nearest one either, so -1 comes back although the rectangle need
    // not touch.
    EXPECT_EQ(vorn_ui::ScreenForRect({}, RECT{0, 0, 1, 1}, false), -1);
}

TEST(MonitorTest, MonitorOfAPointGivesTheScreenAndItsWorkArea) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect g = screen->geometry();
    HMONITOR inside = MonitorFromPoint(POINT{g.left() + 5, g.top() + 5}, MONITOR_DEFAULTTONULL);
    ASSERT_NE(inside, nullptr);
    // The size has to be set before the call, as GetMonitorInfo tells the structure's layout by
    // it.
    MONITORINFO mi{sizeof(MONITORINFO), {}, {}, 0};
    ASSERT_TRUE(GetMonitorInfo(inside, &mi));
    // QRect::right() is the last pixel inside, 1919 for a width of 1920 from 0, while a RECT ends
    // one past it. The edges are therefore built from left plus width and top plus height.
    EXPECT_EQ(CRect(mi.rcMonitor), CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height()));
    const QRect w = screen->availableGeometry();
    EXPECT_EQ(CRect(mi.rcWork), CRect(w.left(), w.top(), w.left() + w.width(), w.top() + w.height()));
    EXPECT_EQ(mi.dwFlags, MONITORINFOF_PRIMARY);

    // The nearest lookups expect the primary screen, so they rely on no other screen lying closer
    // to this point at the lower right.
    const POINT far{g.right() + 5000, g.bottom() + 5000};
    EXPECT_EQ(MonitorFromPoint(far, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromPoint(far, MONITOR_DEFAULTTONEAREST), inside);
    const RECT farRect{far.x, far.y, far.x + 10, far.y + 10};
    EXPECT_EQ(MonitorFromRect(&farRect, MONITOR_DEFAULTTONEAREST), inside);
    EXPECT_EQ(MonitorFromRect(&farRect, MONITOR_DEFAULTTOPRIMARY), inside);
    // The address of a local structure is no monitor handle and has to be refused.
    EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(&mi), &mi));
}

TEST(MonitorTest, DesktopWindowSpansTheScreensAndStaysHidden) {
    HWND desktop = GetDesktopWindow();
    ASSERT_TRUE(IsWindow(desktop));
    EXPECT_EQ(GetDesktopWindow(), desktop);
    EXPECT_FALSE(IsWindowVisible(desktop));
    CRect rc;
    GetWindowRect(desktop, &rc);
    // The virtual screen is the rectangle around all screens; its left edge is negative when a
    // screen lies to the left of the primary one.
    EXPECT_EQ(rc.left, GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(rc.Width(), GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(rc.Height(), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    // The trailing 0 is MONITOR_DEFAULTTONULL. The window as a whole and its top left corner have
    // to give the same monitor.
    EXPECT_EQ(MonitorFromWindow(desktop, MONITOR_DEFAULTTONULL), MonitorFromPoint(POINT{rc.left, rc.top}, 0));
}

TEST(ScreenDcTest, ScreenDcMeasuresTextAndIsGivenBack) {
    HDC dc = ::GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    CDC* cdc = CDC::FromHandle(dc);
    // Point sizes become pixels through this value: at 96 dots per inch, 9 points are 9 * 96 / 72
    // = 12 pixels.
    EXPECT_EQ(cdc->GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_GT(cdc->GetTextExtent(L"Screen").cx, 0);
    // Bitmaps made to match it are in colour.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(cdc, 4, 4));
    BITMAP info{};
    bitmap.GetBitmap(&info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // 1 means that the DC was released; each GetDC needs its own ReleaseDC.
    EXPECT_EQ(::ReleaseDC(nullptr, dc), 1);
}

// Enumeration callback: param carries the address of the vector that collects the names, and a
// nonzero return asks for the next font. Its expectations run for every font it is handed.
int CollectFamilies(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD type, LPARAM param) {
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    EXPECT_GT(tm->tmHeight, 0);
    reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(lf->lfFaceName);
    return 1;
}

// Returning 0 ends the enumeration, and the enumerating call passes that 0 on to its caller.
int StopAtFirst(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM param) {
    ++*reinterpret_cast<int*>(param);
    return 0;
}

TEST(FontEnumTest, FamiliesAreListedOnceAndFoundByNameInAnyCase) {
    std::vector<std::wstring> all;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_EQ(EnumFonts(dc.m_hDC, nullptr, &CollectFamilies, reinterpret_cast<LPARAM>(&all)), 1);
    // The build installs these families.
    for (const wchar_t* needed : {L"Liberation Sans", L"DejaVu Sans"})
        EXPECT_EQ(std::count(all.begin(), all.end(), std::wstring(needed)), 1) << std::string(needed, needed + wcslen(needed));
    // Each by the name the font system and a report's style know it by: a family that several
    // foundries make (as the URW fonts of a usual desktop) is listed once, without Qt's mark of
    // the foundry, which no web engine knows.
    // Every family is found again by the name it is listed by, a foundry's family too.
    for (const std::wstring& family : all) {
        // toStdString gives UTF-8, so names outside ASCII survive into the failure messages.
        const std::string name = QString::fromStdWString(family).toStdString();
        EXPECT_EQ(std::count(all.begin(), all.end(), family), 1) << name;
        EXPECT_FALSE(family.ends_with(L"]")) << name;
        std::vector<std::wstring> found;
        // Given a family, the enumeration calls back once for each style, so found may hold
        // several entries; all must carry the listed name.
        EnumFontFamilies(dc.m_hDC, family.c_str(), &CollectFamilies, reinterpret_cast<LPARAM>(&found));
        EXPECT_FALSE(found.empty()) << name;
        for (const auto& f : found) EXPECT_EQ(f, family) << name;
    }

    // The request is in lower case, but the names that come back keep the spelling of the font.
    std::vector<std::wstring> styles;
    EnumFontFamilies(dc.m_hDC, L"liberation sans", &CollectFamilies, reinterpret_cast<LPARAM>(&styles));
    ASSERT_GE(styles.size(), 2u);  // regular, bold, ...
    for (const auto& s : styles) EXPECT_EQ(s, L"Liberation Sans");

    std::vector<std::wstring> none;
    // No match means no callback, and the result is still 1. The return value therefore does not
    // tell whether a font was found; the empty vector does.
    EXPECT_EQ(EnumFontFamilies(dc.m_hDC, L"No Such Face", &CollectFamilies, reinterpret_cast<LPARAM>(&none)), 1);
    EXPECT_TRUE(none.empty());

    // A null name lists the families, and at least two are known to exist from the checks above,
    // so a count of 1 proves the early stop.
    int calls = 0;
    EXPECT_EQ(EnumFontFamilies(dc.m_hDC, nullptr, &StopAtFirst, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 1);
}

TEST(FontEnumTest, CharsetComesFromTheSelectedFont) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    LOGFONT lf{};
    lf.lfHeight = -12;
    lf.lfCharSet = 177;  // Hebrew
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    FONTSIGNATURE sig;
    // The test looks at the returned charset alone, so sig needs no start value.
    EXPECT_EQ(GetTextCharsetInfo(dc.m_hDC, &sig, 0), 177);
    dc.SelectObject(old);
}


TEST(LocaleInfoTest, FirstDayOfTheWeekIsADigitFromMondayAsNought) {
    // A length of 0 asks for the size needed, in characters: one digit and the terminator make 2.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, nullptr, 0), 2);
    wchar_t day[2] = {L'x', L'x'};
    ASSERT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, day, 2), 2);
    EXPECT_EQ(day[1], L'\0');
    // Qt numbers the days from Monday = 1 to Sunday = 7, the digit starts at 0: a week that begins
    // on Sunday gives 7 - 1 = 6.
    EXPECT_EQ(day[0] - L'0', static_cast<int>(QLocale::system().firstDayOfWeek()) - Qt::Monday);
    // One character cannot hold the digit and its terminator, so the call fails with 0, as it does
    // for an unknown kind of value.
    wchar_t small[1] = {L'x'};
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, small, 1), 0);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, 0x1234, day, 2), 0);
}

}  // namespace
