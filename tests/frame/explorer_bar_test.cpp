// The explorer bar: groups from a menu, images from a toolbar, items greyed by their update
// handlers, the looks, collapsing, the tips and the clicks.
#include "frame/wnd_explorer_bar.h"

#include <set>

#include "platform/core/load_res_string.h"
#include "shell_fixture.h"

namespace {

struct TintCase {
    double x;
    COLORREF in, out;
};
const TintCase kTints[] = {
    {0.5, RGB(0, 100, 255), RGB(127, 177, 255)},
    {1.0, RGB(10, 20, 30), RGB(255, 255, 255)},
    {0.0, RGB(10, 20, 30), RGB(10, 20, 30)},  // outside (0, 1]: unchanged
    {1.5, RGB(10, 20, 30), RGB(10, 20, 30)},
};

class ExplorerBarTest : public ShellTest {
protected:
    CWndExplorerBar& Bar() { return frame->GetExplorerBar(); }
    CExplorerBarItem* Item(UINT command) {
        for (const auto& group : Bar().Groups())
            for (const auto& item : group->m_arrItems)
                if (item->m_nCommand == static_cast<int>(command)) return item.get();
        return nullptr;
    }
    void Paint() {
        Bar().Invalidate();
        Bar().UpdateWindow();
    }
};

}  // namespace

TEST(ExplorerBarTint, EachChannelMovesTowardsWhite) {
    for (const TintCase& c : kTints) EXPECT_EQ(TintColour(c.x, c.in), c.out) << c.x;
}

TEST_F(ExplorerBarTest, ThePageMenuGivesGroupsWithToolbarImagesAndGreyedCommands) {
    Load("school-dated.xml");
    ASSERT_EQ(Bar().GetMenuId(), static_cast<UINT>(IDR_CONTACTS_EXPLORER));
    ASSERT_EQ(Bar().Groups().size(), 4u);
    EXPECT_EQ(Bar().Groups()[0]->m_strTitle, L"Records");
    EXPECT_EQ(Bar().Groups()[0]->m_arrItems.size(), 4u);
    // The toolbar's first image is an image like any other.
    EXPECT_EQ(Item(ID_CONTACTS_ADD)->m_nImage, 0);
    EXPECT_EQ(Item(ID_CONTACTS_DELETE)->m_nImage, 2);
    EXPECT_EQ(Item(ID_CONTACTS_DELETE)->m_strTip, LoadResString(ID_CONTACTS_DELETE));
    Bar().UpdateItemStates();
    EXPECT_TRUE(Item(ID_CONTACTS_ADD)->m_nFlags & CExplorerBarItem::kDisabled);  // its dialog is not there
    EXPECT_FALSE(Item(ID_CONTACTS_DELETE)->m_nFlags & CExplorerBarItem::kDisabled);
    CWndContacts::s_dialogs.editEntity = [](CEntity&, UINT, bool, CMultipleEditOptions&) { return FALSE; };
    EXPECT_TRUE(Bar().UpdateItemStates());
    EXPECT_FALSE(Item(ID_CONTACTS_ADD)->m_nFlags & CExplorerBarItem::kDisabled);
}

TEST_F(ExplorerBarTest, ASeparatorEndsAGroupAndAMissingMenuLeavesTheBarEmpty) {
    ASSERT_TRUE(Bar().BuildFromMenu(IDR_MAINFRAME));
    ASSERT_FALSE(Bar().Groups().empty());
    EXPECT_EQ(Bar().Groups()[0]->m_arrItems.size(), 4u);  // New, Open, Save, Save As
    EXPECT_FALSE(Bar().BuildFromMenu(4242));
    EXPECT_TRUE(Bar().Groups().empty());
    EXPECT_FALSE(Bar().SetImagesFromToolBar(4242));
}

// A click on a command that its update handler has disabled since does nothing.
TEST_F(ExplorerBarTest, AClickRunsTheCommandOnlyWhileItIsEnabled) {
    Load("school-dated.xml");
    int asked = 0;
    CWndContacts::s_dialogs.selectBy = [&asked](CSelectByFilter&) {
        ++asked;
        return FALSE;
    };
    Contacts().GetTabs().SelectTabByKey(3);
    Contacts().SendMessage(CMyVerticalTabCtrl::kSelected, 3, 0);  // rooms: select-by is off there
    Item(ID_SELECT_BY)->OnClick(0, 0, 0, 0);
    vorn_test::ProcessEvents();
    EXPECT_EQ(asked, 0);
    Contacts().GetTabs().SelectTabByKey(0);
    Contacts().SendMessage(CMyVerticalTabCtrl::kSelected, 0, 0);
    Item(ID_SELECT_BY)->OnClick(0, 0, 0, 0);
    vorn_test::ProcessEvents();
    EXPECT_EQ(asked, 1);
}

TEST_F(ExplorerBarTest, TheTitleRowCollapsesAGroupExceptInThePlainLook) {
    Load("school-dated.xml");
    Bar().SetStyle(3);
    Paint();
    CExplorerBarGroup& group = *Bar().Groups()[0];
    const CPoint title(group.m_rcButton.left + 5, group.m_rcButton.CenterPoint().y);  // left of the button
    vorn_test::MouseMove(&Bar(), title);
    vorn_test::Click(&Bar(), title);
    EXPECT_EQ(group.m_bCollapsed, 1);
    Paint();
    SaveScreenPicture(&Bar(), "explorer_bar_classic_collapsed.png");
    Bar().SetStyle(2);
    EXPECT_EQ(group.m_bCollapsed, 0);
    Paint();
    vorn_test::MouseMove(&Bar(), title);
    vorn_test::Click(&Bar(), title);
    EXPECT_EQ(group.m_bCollapsed, 0);
    Bar().SetStyle(3);
    EXPECT_EQ(group.m_bCollapsed, 0);
}

// The states are not polled: the idle that follows an edit, and the one after its undo, shows
// the new state at once.
TEST_F(ExplorerBarTest, AnItemsStateFollowsAnEditAndItsUndoAtTheNextIdle) {
    CScheduleData& data = application.data;
    auto copyOn = [this] {
        application.OnIdle(0);
        return !(Item(ID_EDIT_COPY)->m_nFlags & CExplorerBarItem::kDisabled);
    };
    ASSERT_FALSE(copyOn());  // no class to copy yet
    data.SaveUndo();
    CEntity pupil;
    pupil.m_strName = L"1a";
    data.AppendEntity(pupil);
    RecheckAndRefresh(data, TRUE);
    EXPECT_TRUE(copyOn());
    data.Undo(TRUE);
    EXPECT_FALSE(copyOn());
}

TEST_F(ExplorerBarTest, TheWheelScrollsGroupsThatDoNotFitUpToTheLast) {
    Load("school-dated.xml");
    frame->MoveWindow(0, 0, 1100, 420);
    Paint();
    CRect client;
    Bar().GetClientRect(&client);
    const int bottom = Bar().GetContentHeight() - client.Height();
    ASSERT_GT(bottom, 0);
    const int lastTop = Bar().Groups().back()->m_rcButton.top;
    vorn_test::Wheel(&Bar(), CPoint(40, 40), -120 * 50);
    Paint();
    EXPECT_EQ(Bar().GetScrollPosition(), bottom);
    EXPECT_EQ(Bar().GetScrollPos(SB_VERT), bottom);
    EXPECT_EQ(Bar().Groups().back()->m_rcButton.top, lastTop - bottom);
    vorn_test::Wheel(&Bar(), CPoint(40, 40), 120 * 50);
    Paint();
    EXPECT_EQ(Bar().GetScrollPosition(), 0);
    EXPECT_EQ(Bar().Groups().back()->m_rcButton.top, lastTop);
}

TEST_F(ExplorerBarTest, TipsShowTheHeadingAndWithHashesTheHelpTable) {
    CExplorerBarItem item;
    // The short name after the prompt is the entry's own text: the tip does not say it again.
    for (const wchar_t* tip : {L"Copy the cards", L"Copy the cards\nCopy"}) {
        item.m_strTip = tip;
        EXPECT_EQ(Bar().BuildTipText(item), L"<h1>Copy the cards </h1><ilst index=0 width=16 height=16>");
    }
    item.m_strTip = L"#Reset#";
    const CString help = Bar().BuildTipText(item);
    EXPECT_EQ(help.Find(L"<h1>Reset </h1>"), 0);
    EXPECT_GE(help.Find(LoadResString(60946)), 0);
    EXPECT_GE(help.Find(L"<ilst index=11 width=16 height=16>"), 0);
    item.m_strTip.Empty();
    EXPECT_EQ(Bar().BuildTipText(item), L"<h1> </h1><ilst index=0 width=16 height=16>");
}

// At the bar's least width some entries end with an ellipsis; their tips name them whole.
TEST_F(ExplorerBarTest, AnEntryTheBarCutsOffIsNamedWholeInItsTip) {
    Load("school-dated.xml");
    CRect bar;
    Bar().GetWindowRect(&bar);
    Bar().SetWindowPos(nullptr, 0, 0, 120, bar.Height(), SWP_NOMOVE | SWP_NOZORDER);
    Paint();
    int cut = 0, whole = 0;
    for (const auto& group : Bar().Groups())
        for (const auto& item : group->m_arrItems) {
            const CString tip = Bar().BuildTipText(*item);
            EXPECT_LT(tip.Find(L'\n'), 0) << WideToUtf8(item->m_strText.GetString());
            if (item->m_bCut) {
                ++cut;
                EXPECT_EQ(tip.Find(L"<h1>" + item->m_strText + L"<br>"), 0) << WideToUtf8(item->m_strText.GetString());
            } else {
                ++whole;
                EXPECT_LT(tip.Find(item->m_strText + L"<br>"), 0) << WideToUtf8(item->m_strText.GetString());
            }
        }
    EXPECT_GT(cut, 0);
    EXPECT_GT(whole, 0);
    // Wide enough, nothing is cut and the tips are the plain ones.
    Bar().SetWindowPos(nullptr, 0, 0, 600, bar.Height(), SWP_NOMOVE | SWP_NOZORDER);
    Paint();
    for (const auto& group : Bar().Groups())
        for (const auto& item : group->m_arrItems) EXPECT_FALSE(item->m_bCut) << WideToUtf8(item->m_strText.GetString());
}

// A cut entry's text runs to the row's edge in the plain look and stops a margin short of it in
// the looks that frame their groups.
TEST_F(ExplorerBarTest, ACutEntryEndsAtTheRowsEdgeOnlyInThePlainLook) {
    Load("school-dated.xml");
    CRect bar;
    Bar().GetWindowRect(&bar);
    Bar().SetWindowPos(nullptr, 0, 0, 120, bar.Height(), SWP_NOMOVE | SWP_NOZORDER);
    for (int style = 1; style <= 4; ++style) {
        Bar().SetStyle(style);
        Paint();
        CRect client;
        Bar().GetClientRect(&client);
        const int rowRight = client.Width() - 10 - 1;
        int cut = 0;
        for (const auto& group : Bar().Groups())
            for (const auto& item : group->m_arrItems) {
                if (!item->m_bCut || group->m_bCollapsed) continue;
                ++cut;
                EXPECT_EQ(item->m_rect.right, style == 2 ? rowRight : rowRight - 10)
                    << style << " " << WideToUtf8(item->m_strText.GetString());
            }
        EXPECT_GT(cut, 0) << style;
    }
}

// In every look each group's entries lie below the entries of the group before, a margin apart.
TEST_F(ExplorerBarTest, GroupsFollowOneAnotherAMarginApart) {
    Load("school-dated.xml");
    for (int style = 1; style <= 4; ++style) {
        Bar().SetStyle(style);
        Paint();
        int lastBottom = -1, groups = 0;
        for (const auto& group : Bar().Groups()) {
            if (group->m_bCollapsed || group->m_arrItems.empty()) continue;
            if (lastBottom >= 0)
                EXPECT_GE(group->m_arrItems.front()->m_rect.top, lastBottom + 10)
                    << style << " " << WideToUtf8(group->m_strTitle.GetString());
            lastBottom = group->m_arrItems.back()->m_rect.bottom;
            ++groups;
        }
        EXPECT_GT(groups, 1) << style;
    }
}

// The options page's four delete commands read whole at the bar's usual width, each unlike the
// others.
TEST_F(ExplorerBarTest, TheDeleteCommandsReadWholeAtTheUsualWidth) {
    Load("school-dated.xml");
    ASSERT_TRUE(Bar().BuildFromMenu(IDR_OPTIONS_EXPLORER));
    CRect bar;
    Bar().GetWindowRect(&bar);
    Bar().SetWindowPos(nullptr, 0, 0, frame->GetExplorerWidth(), bar.Height(), SWP_NOMOVE | SWP_NOZORDER);
    Paint();
    std::set<std::wstring> texts;
    for (const UINT command : {ID_DELETE_ACTIVITIES_WITHOUT_ENTRIES, ID_DELETE_ACTIVITIES_WITHOUT_MEMBERS,
                               ID_DELETE_ENTITIES_WITHOUT_ENTRIES, ID_DELETE_ENTITIES_WITHOUT_ACTIVITIES}) {
        const CExplorerBarItem* item = Item(command);
        ASSERT_NE(item, nullptr) << command;
        EXPECT_FALSE(item->m_bCut) << WideToUtf8(item->m_strText.GetString());
        texts.insert(item->m_strText.str());
    }
    EXPECT_EQ(texts.size(), 4u);
}

TEST_F(ExplorerBarTest, PicturesOfTheFourLooks) {
    Load("school-dated.xml");
    for (int style = 1; style <= 4; ++style) {
        Bar().SetStyle(style);
        Paint();
        vorn_test::MouseMove(&Bar(), Item(ID_CONTACTS_DELETE)->m_rect.CenterPoint());
        Paint();
        const std::string name = "explorer_bar_look_" + std::to_string(style) + ".png";
        SaveScreenPicture(&Bar(), name.c_str());
    }
}
