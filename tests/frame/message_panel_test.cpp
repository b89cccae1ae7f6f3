// The frame's message panel: the plan check's problems, filtered by when they happen, and the
// Filter setting that only this panel writes.
#include <algorithm>
#include <utility>

#include "../platform/core/temp_folder.h"
#include "model/update_kind.h"
#include "platform/ui/window_api.h"
#include "shell_fixture.h"

namespace {

CProblem Problem(int kind, const wchar_t* text, int entity, const COleDateTime& date) {
    CProblem problem;
    problem.m_nKind = kind;
    problem.m_strText = text;
    problem.m_nRecord = entity;
    problem.m_dtDate = date;
    return problem;
}

int Rows(CMainFrame* frame) { return frame->GetMessagePanel().m_wndList.GetItemCount(); }

}  // namespace

TEST_F(ShellTest, TheMessagePanelListsTheProblemsOfTheClashesPlan) {
    Load("school-clashes.xml");
    ASSERT_FALSE(application.data.m_arrProblems.empty());
    EXPECT_TRUE(frame->IsMessagePanelShown());
    EXPECT_TRUE(frame->GetMessagePanel().IsWindowVisible());
    EXPECT_EQ(Rows(frame), static_cast<int>(application.data.m_arrProblems.size()));
    EXPECT_EQ(frame->GetMessagePanel().m_wndList.GetItemText(0, 0), application.data.m_arrProblems[0].m_strText);
    // The column follows the panel's width when the window grows.
    CRect window;
    frame->GetWindowRect(&window);
    frame->MoveWindow(window.left, window.top, window.Width() + 700, window.Height());
    vorn_test::ProcessEvents();
    CRect panel;
    frame->GetMessagePanel().GetWindowRect(&panel);
    EXPECT_GT(panel.Width(), 1000);
    EXPECT_EQ(frame->GetMessagePanel().m_wndList.GetColumnWidth(0), panel.Width());
    SaveScreenPicture(frame, "message_panel_clashes.png");
}

// A dated plan's problems are today (1), later (2) or earlier (4); the Filter setting chooses.
TEST_F(ShellTest, ADatedPlanListsTheProblemsOfTheFilterAndHidesWhenNoneIsLeft) {
    Load("small-dated.xml");
    ASSERT_FALSE(application.data.HasDefaultStartDate());
    const COleDateTime today = COleDateTime::GetCurrentTime();
    const COleDateTimeSpan day(1, 0, 0, 0);
    struct Case {
        int filter;
        int rows;
        bool shown;
    };
    const Case cases[] = {{15, 4, true}, {1, 1, true}, {2, 2, true}, {4, 1, true}, {6, 3, true}, {8, 0, false}};
    for (const Case& c : cases) {
        application.data.m_arrProblems = {Problem(13, L"today", 0, today), Problem(13, L"tomorrow", 0, today + day),
                                          Problem(13, L"next week", 0, today + day * 7.0),
                                          Problem(13, L"yesterday", 0, today - day)};
        application.filter = c.filter;
        frame->FillMessagePanel();
        EXPECT_EQ(frame->IsMessagePanelShown() != FALSE, c.shown) << c.filter;
        if (c.shown) {
            EXPECT_EQ(Rows(frame), c.rows) << c.filter;
            EXPECT_EQ(frame->GetMessagePanel().m_wndList.m_nMenuOptions, 15);
        }
    }
}

TEST_F(ShellTest, AWeekTemplateListsEveryProblemWithoutTheKindMenu) {
    Load("small-template.xml");
    ASSERT_TRUE(application.data.HasDefaultStartDate());
    application.filter = 4;
    application.data.m_arrProblems = {Problem(13, L"one", 0, COleDateTime()), Problem(15, L"two", 0, COleDateTime())};
    frame->FillMessagePanel();
    EXPECT_TRUE(frame->IsMessagePanelShown());
    EXPECT_EQ(Rows(frame), 2);
    EXPECT_EQ(frame->GetMessagePanel().m_wndList.m_nMenuOptions, 0);
    application.data.m_arrProblems.clear();
    frame->FillMessagePanel();
    EXPECT_FALSE(frame->IsMessagePanelShown());
}

// The panel takes its place under the pages when it shows again, and keeps it while it is
// filled anew.
TEST_F(ShellTest, TheMessagePanelTakesItsPlaceWhenItShowsAndKeepsItWhileShown) {
    Load("small-template.xml");
    const auto place = [&] {
        CRect panel, pages;
        frame->GetMessagePanel().GetWindowRect(&panel);
        frame->GetTabCtrl().GetWindowRect(&pages);
        return std::pair<CRect, CRect>(panel, pages);
    };
    application.data.m_arrProblems = {Problem(13, L"one", 0, COleDateTime())};
    frame->FillMessagePanel();
    const auto shown = place();
    ASSERT_LT(shown.second.bottom, shown.first.top);
    application.data.m_arrProblems.clear();
    frame->FillMessagePanel();
    EXPECT_FALSE(frame->GetMessagePanel().IsWindowVisible());
    EXPECT_GT(place().second.bottom, shown.first.top);  // the pages take the room
    for (const wchar_t* text : {L"two", L"three"}) {
        application.data.m_arrProblems = {Problem(13, text, 0, COleDateTime()), Problem(15, L"more", 0, COleDateTime())};
        frame->FillMessagePanel();
        EXPECT_TRUE(frame->GetMessagePanel().IsWindowVisible()) << text;
        EXPECT_EQ(place(), shown) << text;
        EXPECT_EQ(Rows(frame), 2) << text;
        EXPECT_EQ(frame->GetMessagePanel().m_wndList.GetItemText(0, 0), CString(text));
    }
}

// Changing the kinds in the message panel's menu is the Filter setting; a page's side list
// changes only its own list.
TEST_F(ShellTest, OnlyTheMessagePanelWritesTheFilterSetting) {
    application.filter = 15;
    CWndPanel pagePanel;
    ASSERT_TRUE(pagePanel.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 200, 200), frame, 4321));
    pagePanel.m_bShowPinButton = 1;
    pagePanel.m_wndList.m_nDisplayMode = 2;
    pagePanel.SendMessage(CMyListCtrl::kDisplayMode, 0, 0);
    EXPECT_EQ(application.filter, 15);
    frame->GetMessagePanel().m_wndList.m_nDisplayMode = 4;
    frame->GetMessagePanel().SendMessage(CMyListCtrl::kDisplayMode, 0, 0);
    EXPECT_EQ(application.filter, 4);
    pagePanel.DestroyWindow();
}

TEST_F(ShellTest, DoubleClickingAProblemMakesItsEntityCurrentAndIgnoresAMissingOne) {
    Load("small-dated.xml");
    const int first = application.data.m_arrEntities.front().m_nId;
    const int last = application.data.m_arrEntities.back().m_nId;
    application.data.SetCurrentEntity(first);
    CWndPanel& panel = frame->GetMessagePanel();
    panel.SendMessage(CMyListCtrl::kDoubleClicked, static_cast<WPARAM>(last), 0);
    EXPECT_EQ(application.data.m_nCurrentEntity, last);
    panel.SendMessage(CMyListCtrl::kDoubleClicked, 987654, 0);
    EXPECT_EQ(application.data.m_nCurrentEntity, last);
}

// A save numbers the records afresh. The message panel's rows still name the entities of their
// problems: as the save leaves them, when the kind filter rebuilds them from the panel's items,
// and when the frame fills the panel again from the problem list.
TEST_F(ShellTest, AfterASaveThatRenumbersEveryRowNamesTheEntityOfItsProblem) {
    TempFolder folder;
    const std::string path = folder / "plan.xml";
    CopyWritable("small-dated.xml", path);
    CScheduleData& data = application.data;
    ASSERT_TRUE(data.Load(CString(path), TRUE));
    CEntity added;
    added.m_strName = L"1 new class";  // sorts first: every id moves
    added.m_nType = kEntityClass;
    const int oldId = data.AddEntity(added);
    // One problem per entity, its text the entity's name.
    data.m_arrProblems.clear();
    for (const CEntity& entity : data.m_arrEntities)
        data.m_arrProblems.push_back(Problem(13, entity.m_strName, entity.m_nId, COleDateTime::GetCurrentTime()));
    application.filter = 15;
    frame->FillMessagePanel();
    CMyListCtrl& list = frame->GetMessagePanel().m_wndList;
    const auto rowsNamingAnother = [&] {
        std::vector<std::string> wrong;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const auto entity = data.FindEntity(static_cast<int>(list.GetItemData(row)));
            if (entity == data.m_arrEntities.end() || entity->m_strName != list.GetItemText(row, 0))
                wrong.push_back(list.GetItemText(row, 0).ToUtf8());
        }
        return wrong;
    };
    ASSERT_EQ(Rows(frame), static_cast<int>(data.m_arrEntities.size()));
    ASSERT_EQ(rowsNamingAnother(), std::vector<std::string>{});

    ASSERT_TRUE(data.Save(TRUE));
    const auto moved = std::find_if(data.m_arrEntities.begin(), data.m_arrEntities.end(),
                                    [&](const CEntity& entity) { return entity.m_strName == added.m_strName; });
    ASSERT_NE(moved, data.m_arrEntities.end());
    ASSERT_NE(moved->m_nId, oldId) << "the fixture must move the ids";
    EXPECT_EQ(rowsNamingAnother(), std::vector<std::string>{}) << "after the save";
    list.m_nDisplayMode = 1;
    frame->GetMessagePanel().SendMessage(CMyListCtrl::kDisplayMode, 0, 0);
    EXPECT_EQ(Rows(frame), static_cast<int>(data.m_arrEntities.size()));
    EXPECT_EQ(rowsNamingAnother(), std::vector<std::string>{}) << "refiltered";
    frame->FillMessagePanel();
    EXPECT_EQ(Rows(frame), static_cast<int>(data.m_arrEntities.size()));
    EXPECT_EQ(rowsNamingAnother(), std::vector<std::string>{}) << "refreshed";
}

// A row clicked in the message panel makes its entity current; the panel's list keeps the focus,
// so Down and End go on through the messages. The focus returns to the main window from the
// entity chooser alone.
TEST_F(ShellTest, TheMessagePanelKeepsTheFocusAsItsRowsMakeEntitiesCurrent) {
    Load("school-clashes.xml");
    CMyListCtrl& list = frame->GetMessagePanel().m_wndList;
    ASSERT_GE(list.GetItemCount(), 2);
    CRect first;
    list.GetItemRect(0, &first, LVIR_BOUNDS);
    vorn_test::Click(&list, CPoint(first.left + 40, first.CenterPoint().y));
    vorn_test::ProcessEvents();
    ASSERT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(GetFocus(), list.m_hWnd);
    vorn_test::KeyPress(&list, Qt::Key_Down);
    vorn_test::ProcessEvents();
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    vorn_test::KeyPress(&list, Qt::Key_End);
    vorn_test::ProcessEvents();
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), list.GetItemCount() - 1);
    // From the chooser's filter field an update gives the focus back to the main window.
    CEntityComboBox& chooser = frame->GetEntityCombo();
    chooser.GetFilterEdit().SetFocus();
    application.data.Host().BroadcastUpdate(kUpdateCurrentEntity);
    EXPECT_EQ(GetFocus(), frame->m_hWnd);
}

// Counts the page updates that follow a side list's selection, and passes every call on.
class CFollowCountingHost : public CMainFrameHost {
public:
    void BroadcastUpdate(int kind) override {
        follows += kind == kUpdateFollowPanel;
        CMainFrameHost::BroadcastUpdate(kind);
    }
    int follows = 0;
};

// The list tells of each row whose selection changed; the pages follow a selection of many rows
// once, as they follow a single row.
TEST_F(ShellTest, TheMessagePanelUpdatesThePagesOnceForASelectionOfManyRows) {
    Load("small-template.xml");
    application.data.m_arrProblems.clear();
    for (int i = 0; i < 20; ++i) application.data.m_arrProblems.push_back(Problem(13, L"clash", 0, COleDateTime()));
    frame->FillMessagePanel();
    vorn_test::ProcessEvents();
    CFollowCountingHost counting;
    application.data.SetServices(ModelServices{&counting, &settings, &answers, &clipboard});
    CMyListCtrl& list = frame->GetMessagePanel().m_wndList;
    ASSERT_EQ(list.GetItemCount(), 20);
    CRect first;
    list.GetItemRect(0, &first, LVIR_BOUNDS);
    vorn_test::Click(&list, CPoint(first.left + 40, first.CenterPoint().y));
    vorn_test::ProcessEvents();
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(counting.follows, 1);
    counting.follows = 0;
    vorn_test::KeyPress(&list, Qt::Key_End, QString(), Qt::ShiftModifier);
    vorn_test::ProcessEvents();
    EXPECT_EQ(static_cast<int>(list.GetSelectedCount()), list.GetItemCount());
    EXPECT_EQ(counting.follows, 1);
    application.data.SetServices(ModelServices{&host, &settings, &answers, &clipboard});
}
