// The list view in report mode: groups, per-item colours asked with NM_CUSTOMDRAW, state
// changes told with LVN_ITEMCHANGED (also for the program's changes), clicks and check boxes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "notify_host.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/native_control.h"
#include "platform/ui/test_support.h"
#include "platform/ui/window_api.h"

namespace {

// Drives a report-mode list through its list-view calls and checks the results from three sides:
// the values it returns, the notifications its parent records, and what the Qt widget inside it
// shows or paints. The fixture gives a test a new parent and a two-column list. Tests that judge
// notifications clear the parent's record just before the action, so that messages from filling
// the list do not count. Tests that judge the view let pending events run first, because rows may
// reach the view later than the call that changed them. The walk test builds its fixtures by hand,
// as it destroys windows between its steps.
constexpr UINT kListCtrlId = 50;

// A list that can be made to answer every search with the row the search starts from, as a list
// that no longer moves on would.
struct StuckableList : CListCtrl {
    // Switched on only after a live walk has been checked, so one list object serves for both the
    // normal and the stuck answer.
    bool stuck = false;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The wParam of this message is the row the search starts from, so a search from 2 gets 2
        // and a search from -1 gets -1, the answer for no row. Going through int first keeps -1
        // negative instead of turning it into a huge row number.
        if (stuck && message == LVM_GETNEXTITEM) return static_cast<LRESULT>(static_cast<int>(wParam));
        return CListCtrl::WindowProc(message, wParam, lParam);
    }
};

// The list is declared after the host, so it is destroyed first, while the parent object it was
// created on still exists. SetUp is public here because the walk test calls it directly.
struct ListFixture : ::testing::Test {
    NotifyHost host;
    StuckableList list;
    void SetUp() override {
        ASSERT_TRUE(list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(10, 10, 410, 250), &host, kListCtrlId));
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        // Tests rely on these widths: the colour test samples 120 pixels into the 160 of this
        // column, the header test expects 80 for the second, and the tip test needs a text too
        // long for either.
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 160);
        list.InsertColumn(1, L"Hours", LVCFMT_RIGHT, 80);
    }
    // The id is handed over twice: as the position to insert at and as the number that a row's
    // iGroupId refers to. Callers therefore add groups in rising order of id.
    void AddGroup(int id, const wchar_t* header) {
        LVGROUP g{};
        g.cbSize = sizeof(LVGROUP);
        g.mask = LVGF_HEADER | LVGF_ALIGN | LVGF_GROUPID;
        g.pszHeader = const_cast<LPWSTR>(header);
        g.iGroupId = id;
        g.uAlign = LVGA_HEADER_CENTER;
        list.InsertGroup(id, &g);
    }
    // Appends, since the index asked for is the current count, and returns the index the list
    // reports. LVIF_GROUPID is set on each call, so tests without groups pass 0. The data value is
    // what later identifies a row in notifications and searches, whatever its index has become.
    int AddItem(const wchar_t* text, int group, LPARAM data) {
        LVITEM item{};
        item.mask = LVIF_TEXT | LVIF_GROUPID | LVIF_PARAM;
        item.iItem = list.GetItemCount();
        item.pszText = const_cast<LPTSTR>(text);
        item.iGroupId = group;
        item.lParam = data;
        return list.InsertItem(&item);
    }
    // Gives a point in client coordinates, at half the row's height and 40 pixels in, which lies
    // within the first column. The rectangle is asked for at the time of the call, so the point is
    // right only until rows are moved or scrolled.
    CPoint ItemPoint(int index) {
        CRect rc;
        list.GetItemRect(index, &rc, LVIR_BOUNDS);
        return CPoint(rc.left + 40, rc.CenterPoint().y);
    }
};

}  // namespace

TEST_F(ListFixture, GroupsShowTheirItemsAndColoursComeFromCustomDraw) {
    list.EnableGroupView(TRUE);
    AddGroup(1, L"Teachers");
    AddGroup(2, L"Classes");
    const std::map<LPARAM, COLORREF> colours = {{11, RGB(255, 220, 220)}, {22, RGB(220, 255, 220)}};
    std::vector<DWORD> stages;
    host.onNotify = [&](NMHDR* hdr) -> LRESULT {
        if (static_cast<int>(hdr->code) != NM_CUSTOMDRAW) return 0;
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
        stages.push_back(cd->nmcd.dwDrawStage);
        // This answer asks for the per-item stages. With CDRF_DODEFAULT here the parent would hear
        // of the list's own prepaint only, and no row would get a colour.
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            // Colours are looked up by the row's data, not its index. Ada carries 11 and gets the
            // red tint; Ben carries 0, which is not in the map, and gets the window colour, so a
            // colour left over from the row before cannot stay.
            auto it = colours.find(cd->nmcd.lItemlParam);
            cd->clrTextBk = it != colours.end() ? it->second : GetSysColor(COLOR_WINDOW);
        }
        return CDRF_DODEFAULT;
    };
    AddItem(L"Ada", 1, 11);
    AddItem(L"Ben", 1, 0);
    AddItem(L"4B", 2, 22);
    AddItem(L"Nowhere", 99, 33);  // in no group: not shown in group view
    list.SetItemText(0, 1, L"24");
    list.SetItemText(2, 1, L"31");
    EXPECT_EQ(list.GetGroupCount(), 2);
    // Nowhere still counts as a row although group view gives it no place; only its rectangle
    // shows the difference, further down.
    EXPECT_EQ(list.GetItemCount(), 4);
    vorn_test::ProcessEvents();
    const QImage picture = host.GetWidget()->grab().toImage();
    EXPECT_TRUE(picture.save(QString::fromStdWString(vorn_test::PicturePath("list_view_groups.png").str())));
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front(), CDDS_PREPAINT);
    // The coloured items show their colour at the start of their rows.
    CRect ada, ben;
    list.GetItemRect(0, &ada, LVIR_BOUNDS);
    list.GetItemRect(1, &ben, LVIR_BOUNDS);
    const QImage face = list.GetWidget()->grab().toImage();
    // The sample is taken 120 pixels in, still inside the 160 pixel column but well past the end
    // of a three-letter name, so it hits background and not text.
    EXPECT_EQ(face.pixelColor(ada.left + 120, ada.CenterPoint().y), QColor(255, 220, 220));
    EXPECT_EQ(face.pixelColor(ben.left + 120, ben.CenterPoint().y), QColor(255, 255, 255));
    CRect nowhere;
    // Either answer will do for a row that is not shown: the call fails, or it succeeds with an
    // empty rectangle.
    EXPECT_TRUE(!list.GetItemRect(3, &nowhere, LVIR_BOUNDS) || nowhere.IsRectEmpty());
    // Without group view every item shows.
    list.EnableGroupView(FALSE);
    EXPECT_TRUE(list.GetItemRect(3, &nowhere, LVIR_BOUNDS));
    EXPECT_FALSE(nowhere.IsRectEmpty());
}

TEST_F(ListFixture, ClickSelectsThenTellsTheParent) {
    AddItem(L"one", 0, 100);
    AddItem(L"two", 0, 200);
    host.Clear();
    vorn_test::Click(&list, ItemPoint(1));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    ASSERT_FALSE(host.listChanges.empty());
    const NMLISTVIEW& gained = host.listChanges.back();
    EXPECT_EQ(gained.iItem, 1);
    EXPECT_EQ(gained.lParam, 200);
    EXPECT_TRUE(gained.uNewState & LVIS_SELECTED);
    EXPECT_FALSE(gained.uOldState & LVIS_SELECTED);
    // The click is the last notification, after the change of selection, so a parent that handles
    // NM_CLICK can already ask the list for the new selection.
    EXPECT_EQ(host.NotifyCodes().back(), NM_CLICK);
    // Another row: the old one loses its selection first.
    host.Clear();
    vorn_test::Click(&list, ItemPoint(0));
    // Moving the selection makes at least two changes: row 1 loses it, then row 0 gains it. A
    // parent that acts on the first alone would see a list with nothing selected, hence the check
    // of both ends of the record.
    ASSERT_GE(host.listChanges.size(), 2u);
    EXPECT_EQ(host.listChanges.front().iItem, 1);
    EXPECT_FALSE(host.listChanges.front().uNewState & LVIS_SELECTED);
    EXPECT_EQ(host.listChanges.back().iItem, 0);
    // The program's changes are told too.
    host.Clear();
    // Sets the bit on row 1 without touching row 0, unlike a plain click. That gives exactly one
    // notification, and two selected rows, which this list allows as it lacks LVS_SINGLESEL.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(host.listChanges.size(), 1u);
    EXPECT_EQ(host.listChanges[0].iItem, 1);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
}

TEST_F(ListFixture, DoubleClickAndColumnClick) {
    AddItem(L"one", 0, 1);
    host.Clear();
    vorn_test::DoubleClick(&list, ItemPoint(0));
    const auto codes = host.NotifyCodes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), NM_DBLCLK), codes.end());
    host.Clear();
    auto* tree = list.GetWidget()->findChild<QTreeView*>();
    ASSERT_NE(tree, nullptr);
    // The signal is raised directly instead of by a mouse click on the header. No events are run
    // before the check, so the parent must have been told by the time the signal returns.
    emit tree->header()->sectionClicked(1);
    ASSERT_FALSE(host.notifications.empty());
    EXPECT_EQ(host.notifications.back().code, LVN_COLUMNCLICK);
}

TEST_F(ListFixture, CheckBoxesAreStateImages) {
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    AddItem(L"one", 0, 1);
    EXPECT_FALSE(list.GetCheck(0));
    host.Clear();
    list.SetCheck(0, TRUE);
    EXPECT_TRUE(list.GetCheck(0));
    ASSERT_EQ(host.listChanges.size(), 1u);
    // The check mark lives in the state image bits: image 1 is the empty box and image 2 the
    // ticked one. Ticking goes from 1 (0x1000) to 2 (0x2000), and the space key below brings it
    // back to 1.
    EXPECT_EQ(host.listChanges[0].uOldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
    EXPECT_EQ(host.listChanges[0].uNewState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));
    // The user's change by the keyboard (space on the current row).
    list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    list.SetFocus();
    host.Clear();
    vorn_test::KeyPress(&list, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(list.GetCheck(0));
    ASSERT_FALSE(host.listChanges.empty());
    EXPECT_EQ(host.listChanges.back().uNewState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
}

TEST_F(ListFixture, TextsDataAndDeletion) {
    AddItem(L"one", 0, 1);
    AddItem(L"two", 0, 2);
    list.SetItemText(1, 1, L"7");
    EXPECT_EQ(list.GetItemText(1, 1), CString(L"7"));
    EXPECT_EQ(list.GetItemText(1, 0), CString(L"two"));
    EXPECT_FALSE(list.SetItemText(1, 5, L"x"));  // no such column
    LVFINDINFO find{};
    find.flags = LVFI_PARAM;
    find.lParam = 2;
    EXPECT_EQ(list.FindItem(&find), 1);
    EXPECT_TRUE(list.DeleteItem(0));
    // Deleting row 0 moves the second row up, so index 0 now holds the data value 2. One row is
    // left, which makes the next deletion, of index 3, out of range.
    EXPECT_EQ(list.GetItemData(0), 2u);
    EXPECT_FALSE(list.DeleteItem(3));
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListFixture, SmallImagesShowBesideTheText) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1));
    std::vector<std::uint32_t> pixels(32 * 16, 0x00FF0000u);  // red, then magenta (the mask colour)
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) pixels[static_cast<std::size_t>(y * 32 + x)] = 0x00FF00FFu;
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(32, 16, 1, 32, pixels.data()));
    // One call adds two images, since the strip is twice the image width. The result is the index
    // of the first of them, so red is image 0 and the masked one is image 1.
    ASSERT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
    list.SetImageList(&images, LVSIL_SMALL);
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.pszText = const_cast<LPTSTR>(L"with image");
    item.iImage = 0;
    list.InsertItem(&item);
    item.iItem = 1;
    item.iImage = 1;  // the transparent image
    list.InsertItem(&item);
    vorn_test::ProcessEvents();
    const QImage face = list.GetWidget()->grab().toImage();
    CRect first, second;
    list.GetItemRect(0, &first, LVIR_BOUNDS);
    list.GetItemRect(1, &second, LVIR_BOUNDS);
    // Red, perhaps under the tint of the current row.
    auto isRed = [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    int red = 0, redInSecond = 0;
    for (int x = first.left; x < first.left + 30; ++x) {
        if (isRed(face.pixelColor(x, first.CenterPoint().y))) ++red;
        if (isRed(face.pixelColor(x, second.CenterPoint().y))) ++redInSecond;
    }
    // Half of the 16 pixel icon is enough, which leaves room for an indent before it and for
    // blending at its edges. The zero for the second row shows that it did not get the first row's
    // image.
    EXPECT_GT(red, 8);
    EXPECT_EQ(redInSecond, 0);
}

// A row's icon is made once per image and kept while the image list stays as it is; after any
// change of the list, or another list, a new row shows the image as the list holds it now.
TEST_F(ListFixture, RowIconsFollowEveryChangeOfTheImageList) {
    // Builds a strip of 16 by 16 tiles, one per colour. For red and green each of the 16 lines
    // gets 16 red and then 16 green pixels, so the bitmap is 32 wide and holds 512 pixels.
    auto strip = [](CBitmap& bitmap, std::initializer_list<std::uint32_t> colours) {
        std::vector<std::uint32_t> pixels;
        const int count = static_cast<int>(colours.size());
        for (int y = 0; y < 16; ++y)
            for (std::uint32_t c : colours) pixels.insert(pixels.end(), 16, c);
        // One image after the other: rows of the strip hold 16 pixels of each colour in turn.
        return bitmap.CreateBitmap(16 * count, 16, 1, 32, pixels.data());
    };
    CImageList images, other;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1));
    ASSERT_TRUE(other.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    CBitmap redGreen, blue, yellow;
    ASSERT_TRUE(strip(redGreen, {0x00FF0000u, 0x0000FF00u}));
    ASSERT_TRUE(strip(blue, {0x000000FFu}));
    ASSERT_TRUE(strip(yellow, {0x00FFFF00u}));
    images.Add(&redGreen, RGB(255, 0, 255));
    other.Add(&yellow, RGB(255, 0, 255));
    list.SetImageList(&images, LVSIL_SMALL);

    struct Edit {
        const char* what;
        std::function<void()> apply;
        // The image list that new rows must match once the edit has been made; the loop also takes
        // its image count from here.
        CImageList* shown;
    };
    // The edits build on one another, so their order matters. The first list goes from red, green
    // to blue, green, then blue, green, yellow, then green, yellow, and is then grown to four
    // images. The second list holds yellow at first and blue after it is made anew.
    const Edit edits[] = {
        {"as created", [] {}, &images},
        {"an image replaced", [&] { images.Replace(0, &blue, nullptr); }, &images},
        {"an image added", [&] { images.Add(&yellow, RGB(255, 0, 255)); }, &images},
        {"an image removed", [&] { images.Remove(0); }, &images},
        {"the count grown", [&] { images.SetImageCount(4); }, &images},
        {"another list", [&] { list.SetImageList(&other, LVSIL_SMALL); }, &other},
        {"the list made anew", [&] {
             // The same object is emptied and refilled, and again holds one image. An icon
             // remembered by object and index alone would still be yellow here, while the list now
             // holds blue.
             other.DeleteImageList();
             other.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
             other.Add(&blue, RGB(255, 0, 255));
             list.SetImageList(&other, LVSIL_SMALL);
         }, &other},
    };
    auto* tree = list.GetWidget()->findChild<QTreeView*>();
    ASSERT_NE(tree, nullptr);
    // Both sides of the comparison are brought to one pixel format, because images with the same
    // picture in different formats do not compare equal.
    auto pixels = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); };
    for (const Edit& edit : edits) {
        edit.apply();
        for (int image = 0; image < edit.shown->GetImageCount(); ++image) {
            LVITEM item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = list.GetItemCount();
            item.pszText = const_cast<LPTSTR>(L"row");
            item.iImage = image;
            const int row = list.InsertItem(&item);
            vorn_test::ProcessEvents();
            // The expected image takes the trip through QPixmap as well, so whatever that
            // conversion does to the pixels happens on both sides.
            const QImage fresh = QPixmap::fromImage(vorn_ui::ImageOfList(*edit.shown, image)).toImage()
                                     .convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(pixels(tree->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>()), fresh) << edit.what << ", image " << image;
        }
    }
}

namespace {

TEST_F(ListFixture, SelectedItemWalkVisitsEverySelectedRowInOrder) {
    for (const wchar_t* s : {L"a", L"b", L"c", L"d"}) AddItem(s, 0, 0);
    std::vector<int> visited;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) visited.push_back(list.GetNextSelectedItem(pos));
    EXPECT_TRUE(visited.empty());
    // The last row is selected first and the others afterwards, so the expected 0, 2, 3 shows that
    // the walk follows the row order and not the order of selecting.
    vorn_test::Click(&list, ItemPoint(3));
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) visited.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ(visited, (std::vector<int>{0, 2, 3}));
}

// A list whose window is gone answers nothing, and one that answers the row a search starts from
// does not move on: every walk over its rows ends at once instead of taking a row again and again
// (a side list walked while the main window closed grew its list of selected ids until memory ran
// out). A live list's walk from past its end ends too.
TEST(ListWalks, EveryWalkOverTheRowsEndsWhenTheListNoLongerAnswersOrMovesOn) {
    // The test base class is abstract until TestBody is defined. The empty body lets the fixture
    // be made as an ordinary local object, as often as the loops need one.
    struct Plain : ListFixture {
        void TestBody() override {}
    };
    using Walk = std::function<std::vector<int>(const CListCtrl&)>;
    // Makes a walk that feeds each answer in as the next start and ends at a negative one. The
    // start row itself is not visited, so from 0 the walk gives 1, 2, 3. The limit of 100, far
    // above the four rows, turns a walk that never ends into a failed comparison instead of a
    // hang.
    const auto byNextItem = [](int from, int flags) {
        return [from, flags](const CListCtrl& l) {
            std::vector<int> seen;
            for (int i = l.GetNextItem(from, flags); i >= 0 && seen.size() < 100; i = l.GetNextItem(i, flags)) seen.push_back(i);
            return seen;
        };
    };
    const Walk bySelectedPositions = [](const CListCtrl& l) {
        std::vector<int> seen;
        for (POSITION pos = l.GetFirstSelectedItemPosition(); pos && seen.size() < 100;) seen.push_back(l.GetNextSelectedItem(pos));
        return seen;
    };
    // The expected rows assume four rows with 0 and 2 selected. LVNI_ABOVE walks backwards, so
    // from 3 it gives 2, 1, 0, and only 2, 0 when selected rows are asked for. Row 7 does not
    // exist, and the walk from it must be empty even on a live list.
    const struct {
        const char* walk;
        Walk run;
        std::vector<int> live;  // what the walk visits while the list is live
    } kWalks[] = {
        {"selected rows", byNextItem(-1, LVNI_SELECTED), {0, 2}},
        {"all rows", byNextItem(-1, LVNI_ALL), {0, 1, 2, 3}},
        {"rows below the first", byNextItem(0, LVNI_ALL), {1, 2, 3}},
        {"rows above the last", byNextItem(3, LVNI_ABOVE), {2, 1, 0}},
        {"selected rows above the last", byNextItem(3, LVNI_ABOVE | LVNI_SELECTED), {2, 0}},
        {"rows after one past the end", byNextItem(7, LVNI_ALL), {}},
        {"selected positions", bySelectedPositions, {0, 2}},
    };
    const struct {
        const char* how;
        std::function<void(Plain&)> end;
    } kEnds[] = {
        {"the list's window destroyed", [](Plain& f) { f.list.DestroyWindow(); }},
        {"its parent destroyed", [](Plain& f) { f.host.DestroyWindow(); }},
        {"the list answering the row each search starts from", [](Plain& f) { f.list.stuck = true; }},
    };
    for (const auto& end : kEnds) {
        for (const auto& walk : kWalks) {
            SCOPED_TRACE(std::string(walk.walk) + ", " + end.how);
            // A destroyed window cannot be used for the next walk, so each pair of ending and walk
            // gets its own fixture. SetUp is called by hand because the test framework runs it
            // only for the tests it starts itself.
            Plain f;
            f.SetUp();
            for (const wchar_t* s : {L"a", L"b", L"c", L"d"}) f.AddItem(s, 0, 0);
            f.list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            f.list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
            EXPECT_EQ(walk.run(f.list), walk.live);
            end.end(f);
            // For the stuck list a walk from 0 is told 0 again. GetNextItem must take an answer
            // equal to its start as the end; otherwise the walk would collect a hundred zeros.
            EXPECT_EQ(walk.run(f.list), std::vector<int>{});
        }
    }
}

// What the view shows: each group's caption with its rows below it, each row's texts, and which
// row is selected and current.
std::vector<std::string> ShownRows(CListCtrl& list) {
    auto* view = list.GetWidget()->findChild<QTreeView*>();
    const QAbstractItemModel* model = view->model();
    const QItemSelectionModel* selection = view->selectionModel();
    std::vector<std::string> lines;
    // Writes one row as text, for example "  Ada|24| selected current" for a row in a group.
    // Selection and current row are part of the text, so a view that lost either while following a
    // change differs from the fresh one.
    auto addRow = [&](const QModelIndex& row, const std::string& indent) {
        std::string line = indent;
        for (int c = 0; c < model->columnCount(row.parent()); ++c) line += row.siblingAtColumn(c).data().toString().toStdString() + "|";
        if (selection->isSelected(row)) line += " selected";
        if (row == selection->currentIndex()) line += " current";
        lines.push_back(line);
    };
    // Group view without any group is read as a flat list. When grouped, the model's top level
    // holds the captions and the rows are their children, so the two cases are walked differently.
    const bool grouped = list.IsGroupViewEnabled() && list.GetGroupCount() > 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex top = model->index(r, 0);
        if (!grouped) {
            addRow(top, "");
            continue;
        }
        lines.push_back("group " + top.data().toString().toStdString());
        for (int c = 0; c < model->rowCount(top); ++c) addRow(model->index(c, 0, top), "  ");
    }
    return lines;
}

// The view follows each change of the rows one by one; what it shows after every kind of change
// is what a list filled afresh with the same rows shows.
TEST_F(ListFixture, TheViewAfterEachChangeIsTheViewOfTheSameRowsFilledAfresh) {
    // Keeps the groups beside the list, because the fresh list is given its groups from here and
    // not by asking the list under test. An edit that adds or removes a group must change both.
    std::vector<std::pair<int, std::wstring>> groups;
    auto addGroup = [&](int id, const wchar_t* caption) {
        AddGroup(id, caption);
        groups.emplace_back(id, caption);
    };
    auto insertAt = [&](int index, const wchar_t* text, int group) {
        LVITEM item{};
        item.mask = LVIF_TEXT | LVIF_GROUPID;
        item.iItem = index;
        item.pszText = const_cast<LPTSTR>(text);
        item.iGroupId = group;
        return list.InsertItem(&item);
    };
    // Only the group is named in the mask, so the row keeps its text, selection and focus while it
    // moves.
    auto regroup = [&](int index, int group) {
        LVITEM item{};
        item.mask = LVIF_GROUPID;
        item.iItem = index;
        item.iGroupId = group;
        list.SetItem(&item);
    };
    struct Edit {
        const char* what;
        std::function<void()> apply;
    };
    const Edit edits[] = {
        {"groups made, group view on", [&] {
             list.EnableGroupView(TRUE);
             addGroup(1, L"Teachers");
             addGroup(2, L"Classes");
         }},
        {"rows added at the end", [&] {
             AddItem(L"Ada", 1, 0);
             AddItem(L"4B", 2, 0);
             AddItem(L"Ben", 1, 0);
             AddItem(L"Nowhere", 99, 0);
             AddItem(L"5C", 2, 0);
         }},
        {"a row put in the middle", [&] { insertAt(1, L"3A", 2); }},
        {"a row's text changed", [&] { list.SetItemText(2, 1, L"24"); }},
        {"a row selected and focused", [&] { list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }},
        {"a row moved to another group", [&] { regroup(0, 2); }},
        {"a selected row moved to another group", [&] { regroup(3, 2); }},
        {"a row deleted", [&] { list.DeleteItem(1); }},
        {"a row in no group deleted", [&] { list.DeleteItem(list.GetItemCount() - 2); }},
        {"a group added, and a row in it", [&] {
             addGroup(3, L"Rooms");
             AddItem(L"Lab", 3, 0);
         }},
        {"rows added, then one put before them", [&] {
             AddItem(L"Cid", 1, 0);
             insertAt(0, L"Dee", 1);
         }},
        {"rows added, then one put among them before the view heard of them", [&] {
             AddItem(L"Jon", 2, 0);
             AddItem(L"Kim", 2, 0);
             // No events run between these three calls. With nine rows at this point, Jon is at 7
             // and Kim at 8, so Lou goes in at 8 and pushes Kim to 9 while the view may still be
             // waiting to show both.
             insertAt(list.GetItemCount() - 1, L"Lou", 2);
         }},
        {"a row added selected and focused", [&] {
             LVITEM item{};
             item.mask = LVIF_TEXT | LVIF_GROUPID | LVIF_STATE;
             item.iItem = list.GetItemCount();
             item.pszText = const_cast<LPTSTR>(L"Mia");
             item.iGroupId = 2;
             item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
             list.InsertItem(&item);
         }},
        {"a group removed with its rows", [&] {
             list.RemoveGroup(1);
             // Group 1 was recorded first, so dropping the first entry keeps this record in step
             // with the list.
             groups.erase(groups.begin());
         }},
        {"group view off", [&] { list.EnableGroupView(FALSE); }},
        {"rows added at the end, flat", [&] {
             AddItem(L"Eve", 2, 0);
             AddItem(L"Fay", 3, 0);
         }},
        {"a row put in the middle, flat", [&] { insertAt(2, L"Gus", 3); }},
        {"rows added, then one put among them before the view heard of them, flat", [&] {
             AddItem(L"Ned", 2, 0);
             AddItem(L"Oda", 3, 0);
             insertAt(list.GetItemCount() - 1, L"Pia", 3);
         }},
        {"a row deleted, flat", [&] { list.DeleteItem(0); }},
        {"another row selected and focused, flat", [&] { list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }},
        {"group view on again", [&] { list.EnableGroupView(TRUE); }},
        {"every row deleted", [&] { list.DeleteAllItems(); }},
        {"rows added again", [&] {
             AddItem(L"Hal", 3, 0);
             AddItem(L"Ivy", 2, 0);
         }},
    };
    for (const Edit& edit : edits) {
        // The edits run on one list without a reset, so an error in following one change can also
        // show in later steps. The indices in an edit count on the rows that the edits before it
        // left.
        edit.apply();
        CListCtrl fresh;
        ASSERT_TRUE(fresh.Create(WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(10, 260, 410, 500), &host, kListCtrlId + 1));
        fresh.InsertColumn(0, L"Name", LVCFMT_LEFT, 160);
        fresh.InsertColumn(1, L"Hours", LVCFMT_RIGHT, 80);
        fresh.EnableGroupView(list.IsGroupViewEnabled());
        for (const auto& [id, caption] : groups) {
            LVGROUP g{};
            g.cbSize = sizeof(LVGROUP);
            g.mask = LVGF_HEADER | LVGF_GROUPID;
            g.pszHeader = const_cast<LPWSTR>(caption.c_str());
            g.iGroupId = id;
            fresh.InsertGroup(id, &g);
        }
        for (int i = 0; i < list.GetItemCount(); ++i) {
            wchar_t text[64] = {};
            LVITEM item{};
            item.mask = LVIF_TEXT | LVIF_GROUPID | LVIF_STATE;
            item.iItem = i;
            item.pszText = text;
            item.cchTextMax = 64;
            // The mask names the state bits to be read. The same structure is then inserted in the
            // fresh list, which carries selection and focus over together with text and group.
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            ASSERT_TRUE(list.GetItem(&item));
            item.iItem = fresh.GetItemCount();
            fresh.InsertItem(&item);
            // Inserting a row brings only the text of its first column; the second has to be
            // copied on its own.
            fresh.SetItemText(i, 1, list.GetItemText(i, 1));
        }
        // Lets both views catch up before they are compared, as changes to the rows may still be
        // on their way to them.
        vorn_test::ProcessEvents();
        EXPECT_EQ(ShownRows(list), ShownRows(fresh)) << edit.what;
        fresh.DestroyWindow();
    }
}

TEST_F(ListFixture, HeaderControlCountsAndDescribesTheColumns) {
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    // Asking twice must give the same object, so a caller may keep the pointer. The count after
    // the new column shows that this object follows the list instead of holding a copy.
    EXPECT_EQ(list.GetHeaderCtrl(), header);
    EXPECT_EQ(header->GetItemCount(), 2);
    list.InsertColumn(2, L"Room", LVCFMT_LEFT, 70);
    EXPECT_EQ(header->GetItemCount(), 3);
    wchar_t text[32] = {};
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = text;
    item.cchTextMax = 32;
    ASSERT_TRUE(header->GetItem(1, &item));
    EXPECT_EQ(std::wstring(text), L"Hours");
    EXPECT_EQ(item.cxy, 80);
    EXPECT_FALSE(header->GetItem(5, &item));
    // The header is part of the list and shows nothing of its own.
    EXPECT_FALSE(header->IsWindowVisible());
    EXPECT_EQ(header->GetParent(), &list);
}

}  // namespace

// With LVS_EX_LABELTIP a cell that its column cuts short shows its whole text in a tip; a text that
// fits, and a list without the style, show none.
TEST_F(ListFixture, ACellCutShortShowsItsWholeTextInATip) {
    const std::wstring longText = L"Swap with Mathematics 5a on Thursday at 10:00 in the chemistry lab B113";
    AddItem(L"Ada", 0, 0);
    AddItem(longText.c_str(), 0, 0);
    list.SetItemText(0, 1, longText.c_str());
    struct TipCase {
        const char* what;
        int row, column;
        bool labelTips;
        std::wstring tip;
    };
    const TipCase cases[] = {
        {"a first column cut short", 1, 0, true, longText},
        {"a second column cut short", 0, 1, true, longText},
        {"a text that fits", 0, 0, true, L""},
        {"no label tips asked for", 1, 0, false, L""},
    };
    auto* tree = list.GetWidget()->findChild<QTreeView*>();
    ASSERT_TRUE(tree);
    for (const TipCase& c : cases) {
        // The style is set anew for each case, so the last one really runs without the label tips
        // that the cases before it had.
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | (c.labelTips ? LVS_EX_LABELTIP : 0));
        // A tip goes a moment after it is hidden.
        QToolTip::hideText();
        vorn_test::ProcessEventsUntil([] { return !QToolTip::isVisible(); });
        CRect row;
        list.GetItemRect(c.row, &row, LVIR_BOUNDS);
        // Aims 20 pixels into the cell. For the second column the first one's width is added, so
        // with 160 the point lies 180 pixels from the row's left edge.
        POINT screen{row.left + 20 + (c.column ? list.GetColumnWidth(0) : 0), row.CenterPoint().y};
        ClientToScreen(list.m_hWnd, &screen);
        const QPoint global(screen.x, screen.y);
        // The position goes through screen coordinates because the view's viewport has an origin
        // of its own, which need not be that of the list's client area. Sending the event directly
        // replaces the wait of a resting mouse.
        QHelpEvent e(QEvent::ToolTip, tree->viewport()->mapFromGlobal(global), global);
        QCoreApplication::sendEvent(tree->viewport(), &e);
        // A tip that is not visible counts as an empty text, which is what the cases without a tip
        // expect.
        const std::wstring shown = QToolTip::isVisible() ? QToolTip::text().toStdWString() : L"";
        EXPECT_EQ(shown, c.tip) << c.what;
    }
    // The tip belongs to the whole application, so one left open here could be seen by a later
    // test.
    QToolTip::hideText();
}
