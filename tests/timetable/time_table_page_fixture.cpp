/*
 * Builds the running main frame with the timetable page for the page tests, fills its document and
 * offers ways to find and drag items. SetUp comes first, then Load or ShowWeek puts a plan into
 * the document, runs the check and brings the tab forward. The finders return indexes into the
 * first pane's current item list, so an index should be looked up again after anything that
 * rebuilds or sorts the items. Window events are processed after steps that change the display, so
 * that the tests see the settled state.
 */
#include "time_table_page_fixture.h"

#include "controls/main_tab_ctrl.h"
#include "controls/my_list_ctrl.h"
#include "model/time_values.h"
#include "plan_builder.h"
#include "timetable_test_support.h"
#include "timetable/time_table_ctrl_title.h"

void TimeTablePageTest::SetUp() {
    RegisterFramePage(kPageTimeTable, [] { return std::make_unique<CWndTimeTable>(); });
    FrameTest::SetUp();
    // The page factory is needed while the base SetUp runs and is emptied right after it, so that
    // the registration does not carry over to other tests.
    RegisterFramePage(kPageTimeTable, {});
    settings.m_dtDefaultPlanDate = COleDateTime(2000, 1, 3, 0, 0, 0);
    application.data.SetServices(ModelServices{&host, &settings, &answers, &clipboard});
    SetAppDocument(&application.data);
    frame->MoveWindow(0, 0, 1200, 800);
    vorn_test::ProcessEvents();
}

// The frame is taken down while the document is still set, and the global pointer is cleared
// afterwards, before the fixture's own document goes away. The dialogs are static, so any
// replacements a test installed are reset for the next one.
void TimeTablePageTest::TearDown() {
    FrameTest::TearDown();
    SetAppDocument(nullptr);
    CWndTimeTable::s_dialogs = CTimeTableDialogs();
}

// A failed load leaves this function only; the calling test goes on unless it checks for the fatal
// failure itself.
void TimeTablePageTest::Load(const char* name) {
    const std::string path = std::string(VORN_SHARED_DIR) + "/fixtures/documents/" + name;
    ASSERT_TRUE(application.data.Load(CString(path), TRUE)) << path;
    RecheckAndRefresh(application.data, TRUE);
    ShowTimeTable();
}

void TimeTablePageTest::ShowTimeTable() {
    // The tab is recognised by the window handle of its page, so its position and caption do not
    // matter.
    for (TabCtrlItem* item : frame->GetTabCtrl().GetItems())
        if (item->pageWnd == Page().GetSafeHwnd()) frame->GetTabCtrl().SelectTab(item);
    vorn_test::ProcessEvents();
}

void TimeTablePageTest::ShowWeek(bool sport) {
    CScheduleData& data = Data();
    data.ResetToNew(FALSE);
    data.SetStartDate(COleDateTime(2000, 1, 3, 0, 0, 0));
    data.m_nDays = 5;
    data.m_tDayStart = MakeTimeOfDay(7, 0);
    AddTestEntity(data, 1, 1, L"Ada Brook");
    AddTestEntity(data, 2, 0, L"1a");
    AddTestEntity(data, 3, 0, L"1b");
    AddTestEntity(data, 4, 0, L"1c");
    AddTestEntity(data, 5, 1, L"Ben Cole");
    AddTestEntity(data, 6, 2, L"Cy Dunn");
    AddTestActivity(data, 10, L"Maths", {1, 2});
    AddTestActivity(data, 11, L"Art", {1, 3, 6});
    AddTestActivity(data, 12, L"Music", {1, 4});
    AddTestActivity(data, 13, L"Sport", {5, 6});
    maths = AddTestEntry(data, 10, At(2000, 1, 3, 8, 0), 60);
    art = AddTestEntry(data, 11, At(2000, 1, 3, 10, 0), 60);
    music = AddTestEntry(data, 12, At(2000, 1, 4, 8, 0), 60);
    // Activity 13 exists either way; the flag adds just its entry, which overlaps Maths by half an
    // hour and occupies entity 6, also a member of Art.
    if (sport) AddTestEntry(data, 13, At(2000, 1, 3, 8, 30), 60);
    // The current entity is set before the refresh, so that the page is filled for teacher 1.
    data.m_nCurrentEntity = 1;
    RecheckAndRefresh(data, TRUE);
    ShowTimeTable();
    // This comes last so that no undo step from building the week remains.
    data.DiscardUndo();
}

// Items with an empty rectangle are skipped because they are not drawn and could not be clicked.
int TimeTablePageTest::FindEntryItem(int state) {
    const auto& items = Pane().m_arrItems;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].m_bGroupItem && items[i].m_nState == state && !items[i].m_rect.IsRectEmpty()) return static_cast<int>(i);
    return -1;
}

void TimeTablePageTest::SaveFramePicture(const char* name) {
    vorn_test::ProcessEvents();
    const CString path = vorn_test::PicturePath(name);
    frame->GetWidget()->grab().save(QString::fromStdWString(path.GetString()));
}

// The messages follow the order of a real drag. Drag-over takes screen coordinates, but the drop
// takes a pointer to the body point, so the conversion works on a copy. Passing the address of a
// parameter works because SendMessage returns after the message has been handled.
void TimeTablePageTest::DropFromPanel(int id, CPoint at) {
    Body().SendMessage(CMyListCtrl::kDragPrepare, 0, 0);
    Body().SendMessage(CMyListCtrl::kDragBegin, static_cast<WPARAM>(id), 0);
    CPoint screen = at;
    Body().ClientToScreen(&screen);
    Body().SendMessage(CMyListCtrl::kDragOver, static_cast<WPARAM>(screen.x), screen.y);
    Body().SendMessage(CMyListCtrl::kDrop, reinterpret_cast<WPARAM>(&at), 0);
    vorn_test::ProcessEvents();
}

// Unlike FindEntryItem, this also finds items that are not drawn, so check the rectangle before
// using it for a click.
int TimeTablePageTest::FindItemOf(std::uint64_t serial) {
    const auto& items = Pane().m_arrItems;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].m_nSource == serial) return static_cast<int>(i);
    return -1;
}

// The text may be any part of the title, and day is the day of the month, not the plan's index:
// Music on Tuesday is day 4, hour 8. Minutes are ignored, and the first match wins.
int TimeTablePageTest::FindItemAt(const wchar_t* text, int day, int hour) {
    const auto& items = Pane().m_arrItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CTimeTableItem& item = items[i];
        if (item.m_bGroupItem || item.m_strTitle.Find(text) < 0) continue;
        if (item.m_dtStart.GetDay() == day && item.m_dtStart.GetHour() == hour) return static_cast<int>(i);
    }
    return -1;
}

// The day of the month selects the column, whose own date completes the time. The point lies in
// the middle of the column's width, and a day that no column shows gives (-1, -1).
CPoint TimeTablePageTest::PointAt(int day, int hour, int minute) {
    const auto& columns = Page().GetControl().GetTitle().GetColumns();
    const CTimeTableCtrlTitle& title = Page().GetControl().GetTitle();
    for (const CTimeTableDayColumn& column : columns) {
        if (column.m_dtRangeStart[0].GetDay() != day) continue;
        const COleDateTime& d = column.m_dtRangeStart[0];
        const COleDateTime at(d.GetYear(), d.GetMonth(), d.GetDay(), hour, minute, 0);
        return CPoint(title.GetColumnLeft(column) + column.GetEffectiveWidth() / 2, Pane().GetHeader().TimeToY(at));
    }
    return CPoint(-1, -1);
}
