// The vertical tab strip: the order after clicks and menu choices, what the parent is told,
// and the picture with its captions running upwards.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/vertical_tab_ctrl.h"
#include "language_pack_fixture.h"
#include "platform/core/colors.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/menu.h"
#include "platform/ui/test_support.h"
#include "recording_wnd.h"
#include "resource_ids.h"

namespace {

struct VerticalTabFixture : EnglishPackTest {
    RecordingWnd host{300, 900};
    CImageList images;
    CMyVerticalTabCtrl strip{&images};

    void SetUp() override {
        EnglishPackTest::SetUp();
        // The pictures of the six kinds, in key order, as the strip's menu shows them.
        images.Create(IDR_VERTICAL_TAB_MENU, 16, 1, RGB(255, 0, 255));
        ASSERT_TRUE(strip.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 42, 860), &host, 7));
        const COLORREF fills[] = {RGB(166, 211, 252), RGB(171, 235, 99), RGB(255, 255, 124),
                                  RGB(254, 157, 62), RGB(255, 116, 88), RGB(194, 138, 245)};
        const COLORREF borders[] = {RGB(114, 158, 203), RGB(102, 144, 34), RGB(190, 171, 51),
                                    RGB(208, 89, 0), RGB(223, 49, 25), RGB(129, 80, 195)};
        for (int i = 0; i < 6; ++i) {
            CString caption;
            caption.LoadString(IDS_CONTACTS_CLASSES + i);
            strip.AddTab(caption, i, fills[i], borders[i]);
        }
        strip.UpdateWindow();
    }
    void ClickKey(int key) {
        for (const auto& tab : strip.GetTabs())
            if (tab.key == key) vorn_test::Click(&strip, tab.rect.CenterPoint());
        vorn_test::ProcessEvents();
        strip.UpdateWindow();
    }
    void ChooseKey(int key) {
        const UINT commands[] = {ID_CONTACTS_SHOW_CLASSES, ID_CONTACTS_SHOW_STAFF, ID_CONTACTS_SHOW_ASSISTANTS,
                                 ID_CONTACTS_SHOW_ROOMS, ID_CONTACTS_SHOW_EQUIPMENT, ID_CONTACTS_SHOW_CHIME_SETS};
        SetMenuChooser([&](CMenuTrackRequest&) { return commands[key]; });
        vorn_test::Click(&strip, CPoint(16, 20), Qt::RightButton);
        SetMenuChooser({});
        vorn_test::ProcessEvents();
        strip.UpdateWindow();
    }
    // The colour at the middle of an arrow button: its glyph, drawn grey while the arrow can
    // scroll no further.
    std::string ArrowGlyph(const CRect& arrow) {
        vorn_test::ProcessEvents();
        strip.UpdateWindow();
        const QImage picture = strip.GetWidget()->grab().toImage();
        return picture.pixelColor((arrow.left + arrow.right - 1) / 2, (arrow.top + arrow.bottom - 1) / 2).name().toStdString();
    }
    // Each arrow click and each wheel step scrolls to where the next tab starts, or the one
    // before, and no further than the last tab at the foot of what shows; an arrow that can go
    // no further is grey.
    void ExpectTabAtATimeBothWays() {
        const int last = strip.GetTabs().back().rect.bottom + strip.GetScroll() - strip.GetVisibleHeight();
        std::vector<int> down;  // the scroll after each step down from the top
        for (const auto& tab : strip.GetTabs()) {
            const int start = tab.rect.top + strip.GetScroll();
            if (start > 0 && start < last) down.push_back(start);
        }
        down.push_back(last);
        std::vector<int> up(down.rbegin() + 1, down.rend());  // and back up from the last
        up.push_back(0);
        const auto sysColor = [](int index) {
            const COLORREF c = ::GetSysColor(index);
            return QColor(GetRValue(c), GetGValue(c), GetBValue(c)).name().toStdString();
        };
        const std::string active = sysColor(COLOR_BTNTEXT), grey = sysColor(COLOR_GRAYTEXT);
        const auto expectArrows = [&](const char* where) {
            const int scroll = strip.GetScroll();
            EXPECT_EQ(ArrowGlyph(strip.GetUpArrow()), scroll == 0 ? grey : active) << where << " at " << scroll;
            EXPECT_EQ(ArrowGlyph(strip.GetDownArrow()), scroll == last ? grey : active) << where << " at " << scroll;
        };
        struct Way {
            const char* name;
            std::function<void(bool forward)> step;
        };
        const Way ways[] = {
            {"arrows", [&](bool forward) { vorn_test::Click(&strip, (forward ? strip.GetDownArrow() : strip.GetUpArrow()).CenterPoint()); }},
            {"wheel", [&](bool forward) { vorn_test::Wheel(&strip, CPoint(16, 40), forward ? -120 : 120); }},
        };
        // The paints of the strip: a step that scrolls paints it again.
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                paints += e->type() == QEvent::Paint;
                return false;
            }
        } counter;
        strip.GetWidget()->installEventFilter(&counter);
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            strip.SelectTabByKey(strip.GetKeys().front());  // back at the top
            strip.UpdateWindow();
            ASSERT_EQ(strip.GetScroll(), 0);
            expectArrows("top");
            for (const bool forward : {true, false}) {
                std::vector<int> stops;
                for (std::size_t step = 0; step <= down.size(); ++step) {
                    const int before = strip.GetScroll();
                    counter.paints = 0;
                    way.step(forward);
                    vorn_test::ProcessEvents();
                    strip.UpdateWindow();
                    stops.push_back(strip.GetScroll());
                    if (strip.GetScroll() != before) EXPECT_GT(counter.paints, 0) << "not painted after a step to " << strip.GetScroll();
                    if (step == 0) expectArrows(forward ? "a step down" : "a step up");
                }
                std::vector<int> expected = forward ? down : up;
                expected.resize(down.size() + 1, forward ? last : 0);  // then it stays
                EXPECT_EQ(stops, expected) << (forward ? "down" : "up");
                expectArrows(forward ? "bottom" : "top again");
            }
        }
        strip.GetWidget()->removeEventFilter(&counter);
    }
    std::vector<WPARAM> Told() const {
        std::vector<WPARAM> keys;
        for (const auto& m : host.messages)
            if (m.message == CMyVerticalTabCtrl::kSelected) keys.push_back(m.wParam);
        return keys;
    }
};

}  // namespace

TEST_F(VerticalTabFixture, ClicksSortTheRestMenuChoicesOnlySwap) {
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<int> order;
        std::vector<WPARAM> told;
    };
    const Step steps[] = {
        {"click on the first tab", [&] { ClickKey(0); }, {0, 1, 2, 3, 4, 5}, {}},
        {"click on tab 3", [&] { ClickKey(3); }, {3, 0, 1, 2, 4, 5}, {3}},
        {"menu chooses 5", [&] { ChooseKey(5); }, {5, 0, 1, 2, 4, 3}, {5}},
        {"menu chooses the first again", [&] { ChooseKey(5); }, {5, 0, 1, 2, 4, 3}, {5}},
        {"click on tab 4 sorts the others", [&] { ClickKey(4); }, {4, 0, 1, 2, 3, 5}, {4}},
        {"click below the last tab", [&] {
             ASSERT_LT(strip.GetTabs().back().rect.bottom, 840);
             vorn_test::Click(&strip, CPoint(16, 845));
         },
         {4, 0, 1, 2, 3, 5}, {}},
    };
    for (const auto& s : steps) {
        host.messages.clear();
        s.act();
        EXPECT_EQ(strip.GetKeys(), s.order) << s.name;
        EXPECT_EQ(Told(), s.told) << s.name;
    }
}

TEST_F(VerticalTabFixture, PictureWithCaptionsRunningUpwards) {
    ClickKey(1);
    EXPECT_TRUE(vorn_test::SavePicture(&strip, "vertical_tab_ctrl.png"));
    // The first tab starts at the top and the next one follows below it.
    const auto& tabs = strip.GetTabs();
    EXPECT_EQ(tabs[0].rect.top, 0);
    EXPECT_EQ(tabs[1].rect.top, tabs[0].rect.bottom);
    // Each tab is a tongue in its colour, edged in its border colour where it is the chosen one,
    // under a line of that border across the top of the strip.
    const QImage picture = strip.GetWidget()->grab().toImage();
    const auto colour = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)).name().toStdString(); };
    const auto shown = [&picture](int x, int y) { return picture.pixelColor(x, y).name().toStdString(); };
    for (std::size_t i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(shown(1, tabs[i].rect.CenterPoint().y), colour(i == 0 ? tabs[i].border : tabs[i].fill)) << "tab " << i;
    EXPECT_EQ(shown(16, 1), colour(tabs[0].border));
}

// At every height the contacts page takes, every tab can be brought into view whole and chosen
// with a click, its caption written at a size that reads: a strip too short for the tabs writes
// them smaller, down to the least readable size, and then shows two arrows at its foot that
// scroll the tabs (as the wheel does); a tall strip keeps the full size and no arrows.
TEST_F(VerticalTabFixture, EveryTabIsReadableAndReachableAtEveryHeight) {
    for (const int height : {850, 700, 600, 500, 400, 300, 200}) {
        SCOPED_TRACE(height);
        strip.MoveWindow(10, 10, 32, height);
        strip.UpdateWindow();
        const bool arrows = !strip.GetUpArrow().IsRectEmpty();
        EXPECT_GE(strip.GetCaptionHeight(), CMyVerticalTabCtrl::kLeastCaptionHeight);
        if (height == 850) {
            EXPECT_EQ(strip.GetCaptionHeight(), CMyVerticalTabCtrl::kCaptionHeight);
        }
        if (arrows) {
            EXPECT_EQ(strip.GetCaptionHeight(), CMyVerticalTabCtrl::kLeastCaptionHeight) << "arrows only where smaller captions do not do";
            EXPECT_EQ(strip.GetDownArrow().bottom, height);
            EXPECT_EQ(strip.GetVisibleHeight(), strip.GetUpArrow().top);
        } else {
            EXPECT_LE(strip.GetTabs().back().rect.bottom, height) << "every tab whole without arrows";
        }
        for (int key = 5; key >= 0; --key) {
            const auto find = [&] {
                for (const auto& tab : strip.GetTabs())
                    if (tab.key == key) return tab;
                return strip.GetTabs().front();
            };
            // The arrows bring the tab into view, a tab at a time.
            for (int step = 0; step < 8; ++step) {
                const CRect rect = find().rect;
                if (rect.top >= 0 && rect.bottom <= strip.GetVisibleHeight()) break;
                ASSERT_TRUE(arrows) << "tab " << key << " out of view without arrows";
                vorn_test::Click(&strip, (rect.top < 0 ? strip.GetUpArrow() : strip.GetDownArrow()).CenterPoint());
                vorn_test::ProcessEvents();
                strip.UpdateWindow();
            }
            const CRect rect = find().rect;
            EXPECT_TRUE(rect.top >= 0 && rect.bottom <= strip.GetVisibleHeight()) << "tab " << key << " whole in view";
            host.messages.clear();
            ClickKey(key);
            EXPECT_EQ(strip.GetKeys().front(), key);
            EXPECT_EQ(strip.GetScroll(), 0) << "the chosen tab is shown at the top";
        }
        if (arrows) {
            // The wheel scrolls as the arrows do, and not past the last tab.
            for (int turn = 0; turn < 8; ++turn) vorn_test::Wheel(&strip, CPoint(16, 40), -120);
            strip.UpdateWindow();
            EXPECT_GT(strip.GetScroll(), 0);
            EXPECT_EQ(strip.GetTabs().back().rect.bottom, strip.GetVisibleHeight());
            if (height == 300) vorn_test::SavePicture(&strip, "vertical_tab_ctrl_scrolled.png");
            ExpectTabAtATimeBothWays();
        }
    }
}

// A caption is written in the font its tab was measured in, at full size and smaller alike: the
// chosen tab's black caption runs the length measured for it (above its picture).
TEST_F(VerticalTabFixture, EachCaptionIsWrittenInTheSizeItsTabWasMeasuredFor) {
    for (const int height : {850, 600, 400, 200}) {
        SCOPED_TRACE(height);
        strip.MoveWindow(10, 10, 32, height);
        strip.UpdateWindow();
        const auto& tab = strip.GetTabs().front();
        const QImage picture = strip.GetWidget()->grab().toImage();
        int first = -1, last = -1;
        for (int y = std::max(0, tab.rect.top); y < std::min(picture.height(), tab.rect.bottom - 20); ++y)
            for (int x = 2; x < picture.width() - 2; ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.red() < 90 && c.green() < 90 && c.blue() < 90) {
                    if (first < 0) first = y;
                    last = y;
                }
            }
        const int measured = tab.length - 40;
        ASSERT_GE(first, 0) << "no caption drawn";
        EXPECT_GE(last - first + 1, measured * 85 / 100) << "caption " << first << "-" << last << ", measured " << measured;
        EXPECT_LE(last - first + 1, measured + 2) << "caption " << first << "-" << last << ", measured " << measured;
    }
}
