// The keys of every kind of list: a flat list view, a list view in group view and a list box move
// their selection with the arrows, Home, End, the page keys and type-ahead, and Return does what a
// double click does. A press on a list's scroll bar is on no row: dragging its thumb scrolls.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "notify_host.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window_api.h"

namespace {

constexpr UINT kListId = 60;
constexpr int kRows = 40;
constexpr int kTypedRow = 25;  // the only row whose text begins with "Z"

std::wstring RowText(int i) {
    if (i == kTypedRow) return L"Zoe";
    wchar_t text[16];
    swprintf(text, 16, L"Row %02d", i);
    return text;
}

// One kind of list: made on the host, with kRows rows, it tells which row is selected and
// whether the host heard of a double click's action.
struct ListKind {
    const char* name;
    std::function<CWnd*(NotifyHost&)> make;
    std::function<void(CWnd*, int)> select;
    std::function<int(CWnd*)> selected;
    std::function<bool(const NotifyHost&)> actedOn;
};

CWnd* MakeListView(NotifyHost& host, bool grouped) {
    auto* list = new CListCtrl;
    list->Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, CRect(10, 10, 300, 250), &host,
                 kListId);
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // As wide as the list, as the side lists make it: the column runs on under the scroll bar.
    list->InsertColumn(0, L"Name", LVCFMT_LEFT, 290);
    if (grouped) {
        list->EnableGroupView(TRUE);
        for (int id : {1, 2}) {
            LVGROUP g{};
            g.cbSize = sizeof(LVGROUP);
            g.mask = LVGF_HEADER | LVGF_GROUPID;
            g.pszHeader = const_cast<LPWSTR>(id == 1 ? L"First" : L"Second");
            g.iGroupId = id;
            list->InsertGroup(id, &g);
        }
    }
    for (int i = 0; i < kRows; ++i) {
        const std::wstring text = RowText(i);
        LVITEM item{};
        item.mask = LVIF_TEXT | (grouped ? LVIF_GROUPID : 0);
        item.iItem = i;
        item.pszText = const_cast<LPTSTR>(text.c_str());
        item.iGroupId = i < kRows / 2 ? 1 : 2;
        list->InsertItem(&item);
    }
    return list;
}

ListKind ListViewKind(const char* name, bool grouped) {
    return ListKind{
        name,
        [grouped](NotifyHost& host) { return MakeListView(host, grouped); },
        [](CWnd* w, int row) {
            static_cast<CListCtrl*>(w)->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        },
        [](CWnd* w) { return static_cast<CListCtrl*>(w)->GetNextItem(-1, LVNI_SELECTED); },
        [](const NotifyHost& host) {
            const std::vector<int> codes = host.NotifyCodes();
            return std::find(codes.begin(), codes.end(), NM_RETURN) != codes.end();
        },
    };
}

ListKind ListBoxKind() {
    return ListKind{
        "list box",
        [](NotifyHost& host) -> CWnd* {
            auto* list = new CListBox;
            list->Create(WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, CRect(10, 10, 300, 250), &host, kListId);
            for (int i = 0; i < kRows; ++i) list->AddString(RowText(i).c_str());
            return list;
        },
        [](CWnd* w, int row) { static_cast<CListBox*>(w)->SetCurSel(row); },
        [](CWnd* w) { return static_cast<CListBox*>(w)->GetCurSel(); },
        [](const NotifyHost& host) {
            const std::vector<int> codes = host.CommandCodes(kListId);
            return std::find(codes.begin(), codes.end(), LBN_DBLCLK) != codes.end();
        },
    };
}

std::vector<ListKind> Kinds() { return {ListViewKind("list view", false), ListViewKind("list view in groups", true), ListBoxKind()}; }

// Where a key leaves the selection, from a start row; a page key moves by more than one row.
struct KeyCase {
    const char* what;
    int key;
    const char* text;
    int start;
    std::function<bool(int)> lands;
};

const KeyCase kKeys[] = {
    {"Down", Qt::Key_Down, "", 3, [](int r) { return r == 4; }},
    {"Down across the groups' border", Qt::Key_Down, "", kRows / 2 - 1, [](int r) { return r == kRows / 2; }},
    {"Up", Qt::Key_Up, "", 3, [](int r) { return r == 2; }},
    {"Home", Qt::Key_Home, "", 12, [](int r) { return r == 0; }},
    {"End", Qt::Key_End, "", 3, [](int r) { return r == kRows - 1; }},
    {"Page Down", Qt::Key_PageDown, "", 3, [](int r) { return r > 4; }},
    {"Page Up", Qt::Key_PageUp, "", 30, [](int r) { return r >= 0 && r < 29; }},
    {"a typed first letter", 0, "z", 3, [](int r) { return r == kTypedRow; }},
};

}  // namespace

TEST(ListKeys, EveryListMovesItsSelectionWithTheKeysAndReturnActsAsADoubleClick) {
    for (const ListKind& kind : Kinds()) {
        for (const KeyCase& key : kKeys) {
            NotifyHost host;
            std::unique_ptr<CWnd> list(kind.make(host));
            kind.select(list.get(), key.start);
            list->SetFocus();
            vorn_test::ProcessEvents();
            vorn_test::KeyPress(list.get(), key.key ? key.key : Qt::Key_Z, QString::fromUtf8(key.text));
            vorn_test::ProcessEvents();
            const int row = kind.selected(list.get());
            EXPECT_TRUE(key.lands(row)) << kind.name << ", " << key.what << ": row " << row;
            list->DestroyWindow();
        }
        NotifyHost host;
        std::unique_ptr<CWnd> list(kind.make(host));
        kind.select(list.get(), 5);
        list->SetFocus();
        host.Clear();
        vorn_test::KeyPress(list.get(), Qt::Key_Return, QStringLiteral("\r"));
        vorn_test::ProcessEvents();
        EXPECT_TRUE(kind.actedOn(host)) << kind.name << ": Return";
        EXPECT_EQ(kind.selected(list.get()), 5) << kind.name << ": Return keeps the selection";
        list->DestroyWindow();
    }
}

namespace {

QScrollBar* VerticalBarOf(CWnd* list) {
    for (auto* area : list->GetWidget()->findChildren<QAbstractScrollArea*>()) return area->verticalScrollBar();
    return nullptr;
}

// The middle of a scroll bar's thumb, in the list's client coordinates.
CPoint ThumbPoint(CWnd* list, QScrollBar* bar) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    const QPoint global = bar->mapToGlobal(thumb.center());
    POINT p{global.x(), global.y()};
    ScreenToClient(list->m_hWnd, &p);
    return CPoint(p.x, p.y);
}

}  // namespace

// After the wheel has scrolled a list, its thumb stands beside a row: a press on it is on the
// scroll bar, not on that row, so a drag moves the thumb and the rows instead of a row.
TEST(ListKeys, AfterTheWheelTheThumbOfEveryListFollowsADrag) {
    for (const ListKind& kind : Kinds()) {
        NotifyHost host;
        std::unique_ptr<CWnd> list(kind.make(host));
        kind.select(list.get(), 0);
        vorn_test::ProcessEvents();
        QScrollBar* bar = VerticalBarOf(list.get());
        ASSERT_TRUE(bar && bar->isVisible()) << kind.name;
        CRect client;
        list->GetClientRect(&client);
        vorn_test::Wheel(list.get(), client.CenterPoint(), -240);
        vorn_test::ProcessEvents();
        const int wheeled = bar->value();
        EXPECT_GT(wheeled, 0) << kind.name << ": the wheel scrolls";
        host.Clear();
        const CPoint thumb = ThumbPoint(list.get(), bar);
        vorn_test::MousePress(list.get(), thumb);
        for (int dy = 10; dy <= 60; dy += 10) vorn_test::MouseMove(list.get(), thumb + CPoint(0, dy), Qt::LeftButton);
        vorn_test::MouseRelease(list.get(), thumb + CPoint(0, 60));
        vorn_test::ProcessEvents();
        EXPECT_GT(bar->value(), wheeled) << kind.name << ": the thumb follows the drag";
        const std::vector<int> codes = host.NotifyCodes();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), LVN_BEGINDRAG), 0) << kind.name << ": no row is dragged";
        EXPECT_EQ(kind.selected(list.get()), 0) << kind.name << ": the selection stays";
        list->DestroyWindow();
    }
}

// Space on a list with check boxes ticks every selected row as the focused one goes, and clears
// them all on the next press; the rows not selected keep their ticks. One selected row is ticked
// alone, as before.
TEST(ListKeys, SpaceTicksEverySelectedRowOfACheckList) {
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "in groups" : "flat");
        NotifyHost host;
        auto list = std::make_unique<CListCtrl>();
        list->Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(10, 10, 300, 250), &host, kListId);
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
        list->InsertColumn(0, L"Name", LVCFMT_LEFT, 290);
        if (grouped) {
            list->EnableGroupView(TRUE);
            LVGROUP g{};
            g.cbSize = sizeof(LVGROUP);
            g.mask = LVGF_HEADER | LVGF_GROUPID;
            g.pszHeader = const_cast<LPWSTR>(L"All");
            g.iGroupId = 1;
            list->InsertGroup(1, &g);
        }
        for (int i = 0; i < 6; ++i) {
            LVITEM item{};
            item.mask = LVIF_TEXT | (grouped ? LVIF_GROUPID : 0);
            item.iItem = i;
            item.iGroupId = 1;
            const std::wstring text = RowText(i);
            item.pszText = const_cast<LPWSTR>(text.c_str());
            list->InsertItem(&item);
        }
        list->SetCheck(5, TRUE);
        const auto checks = [&] {
            std::string ticks;
            for (int i = 0; i < 6; ++i) ticks += list->GetCheck(i) ? 'x' : '.';
            return ticks;
        };
        for (int i = 1; i <= 3; ++i) list->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        list->SetItemState(3, LVIS_FOCUSED, LVIS_FOCUSED);
        list->SetFocus();
        vorn_test::ProcessEvents();
        vorn_test::KeyPress(list.get(), Qt::Key_Space, QStringLiteral(" "));
        vorn_test::ProcessEvents();
        EXPECT_EQ(checks(), ".xxx.x");
        vorn_test::KeyPress(list.get(), Qt::Key_Space, QStringLiteral(" "));
        vorn_test::ProcessEvents();
        EXPECT_EQ(checks(), ".....x");
        for (int i = 1; i <= 2; ++i) list->SetItemState(i, 0, LVIS_SELECTED);
        vorn_test::ProcessEvents();
        vorn_test::KeyPress(list.get(), Qt::Key_Space, QStringLiteral(" "));
        vorn_test::ProcessEvents();
        EXPECT_EQ(checks(), "...x.x");
        list->DestroyWindow();
    }
}
