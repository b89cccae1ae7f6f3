// What the frame shows of the plan after each kind of edit (the message panel's rows, the
// contacts page's cards) is what a frame made afresh on the same plan shows: the rows and cards
// the frame keeps between checks hold nothing of the plan before.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../platform/core/temp_folder.h"
#include "shell_fixture.h"

namespace {

// Holds copies, not pointers into the windows, because the frame it was read from is destroyed
// before two of these are compared.
struct Shown {
    bool panel = false;
    std::vector<std::tuple<std::string, DWORD_PTR, int>> rows;  // text, record, image
    int tab = -1;
    std::vector<std::pair<std::string, int>> cards;  // title, id
    bool operator==(const Shown& o) const {
        return panel == o.panel && rows == o.rows && tab == o.tab && cards == o.cards;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shown; a
// failed comparison then prints both snapshots readably.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << (s.panel ? "panel, " : "no panel, ") << s.rows.size() << " rows";
    for (const auto& [text, record, image] : s.rows) *os << "\n  " << text << " #" << record << " i" << image;
    *os << "\ntab " << s.tab << ":";
    for (const auto& [title, id] : s.cards) *os << " " << title << "#" << id;
}

class ShownAfterEdits : public ShellTest {
protected:
    Shown WhatTheFrameShows() {
        // Lets pending events run first, so a refresh still in the queue is counted as shown.
        vorn_test::ProcessEvents();
        Shown s;
        s.panel = frame->IsMessagePanelShown() != FALSE;
        CMyListCtrl& list = frame->GetMessagePanel().m_wndList;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            LVITEM item{};
            item.mask = LVIF_IMAGE;
            item.iItem = row;
            list.GetItem(&item);
            s.rows.emplace_back(list.GetItemText(row, 0).ToUtf8(), list.GetItemData(row), item.iImage);
        }
        const std::vector<int> keys = Contacts().GetTabs().GetKeys();
        s.tab = keys.empty() ? -1 : keys.front();
        for (const auto& card : Contacts().GetCards().m_wndBody.m_arrCards)
            s.cards.emplace_back(card->m_strTitle.ToUtf8(), card->m_nId);
        return s;
    }

    // The frame made again from nothing, on the plan and its problems as they are, showing the same
    // contacts tab.
    Shown WhatAFreshFrameShows(int tab) {
        // The old frame goes first, and its events are run, before the fixture's frame pointer is
        // replaced; Contacts() and the later edits then work on the new frame.
        frame->DestroyWindow();
        vorn_test::ProcessEvents();
        // The page factory is registered only around the making of the frame and emptied again
        // afterwards, as in ShellTest::SetUp.
        RegisterFramePage(kPageContacts, [] { return std::make_unique<CWndContacts>(); });
        frame = new CMainFrame(application);
        application.m_pMainWnd = frame;
        EXPECT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        RegisterFramePage(kPageContacts, {});
        frame->ShowWindow(SW_SHOW);
        frame->MoveWindow(0, 0, 1100, 700);
        // The plan's problems as its last check left them: a check now would not tell again what
        // the last one did (lessons it removed).
        application.data.PublishProblems();
        RefreshAllPages(application.data);
        Contacts().GetTabs().SelectTabByKey(tab);
        Contacts().SendMessage(CMyVerticalTabCtrl::kSelected, static_cast<WPARAM>(tab), 0);
        return WhatTheFrameShows();
    }
};

// Takes the first entity of that name and gives 0 when there is none.
int IdNamed(const CScheduleData& data, const wchar_t* name) {
    for (const CEntity& entity : data.m_arrEntities)
        if (entity.m_strName == name) return entity.m_nId;
    return 0;
}

TEST_F(ShownAfterEdits, AfterEveryKindOfEditTheFrameShowsWhatAFreshFrameShows) {
    TempFolder folder;
    const std::string path = folder / "plan.xml";
    CopyWritable("school-clashes.xml", path);
    CScheduleData& data = application.data;
    ASSERT_TRUE(data.Load(CString(path), TRUE));
    RecheckAndRefresh(data, TRUE);
    ASSERT_FALSE(data.m_arrProblems.empty());

    struct Edit {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters, since each edit starts from the plan the one before left: the rename
    // looks up the added record by name, and the second Undo(TRUE) acts as redo only directly
    // after the first.
    const Edit edits[] = {
        {"a record added, as its dialog adds it (sorting first)",
         [&] {
             data.SaveUndo();
             CEntity added;
             added.m_strName = L"1 new class";
             added.m_nType = kEntityClass;
             data.AddEntity(added);
             RecheckAndRefresh(data, TRUE);
         }},
        {"a record renamed",
         [&] {
             data.SaveUndo();
             data.FindEntity(IdNamed(data, L"1 new class"))->m_strName = L"Zz renamed class";
             RecheckAndRefresh(data, TRUE);
         }},
        {"undo", [&] { data.Undo(TRUE); }},
        {"redo", [&] { data.Undo(TRUE); }},
        {"several records deleted at once",
         [&] {
             std::vector<int> unused;
             // Ids are gathered before anything is deleted, so the loop never walks a list that is
             // changing; three at most are taken.
             for (const CEntity& entity : data.m_arrEntities)
                 if (data.CanDeleteEntity(entity.m_nId) && unused.size() < 3) unused.push_back(entity.m_nId);
             ASSERT_FALSE(unused.empty());
             data.SaveUndo();
             // No RecheckAndRefresh follows, unlike after the add and the rename, so the frame
             // must be brought up to date by DeleteEntities itself.
             data.DeleteEntities(unused);
         }},
        {"a refused deletion: records still in use",
         [&] {
             std::vector<int> used;
             for (const CEntity& entity : data.m_arrEntities)
                 if (!data.CanDeleteEntity(entity.m_nId)) used.push_back(entity.m_nId);
             ASSERT_FALSE(used.empty());
             data.DeleteEntities(used);
         }},
        {"a setting: one day fewer",
         [&] {
             // The next entry in the table undoes this step, so the snapshot must be taken before
             // the day count changes.
             data.SaveUndo();
             data.m_nDays -= 1;
             RecheckAndRefresh(data, TRUE);
         }},
        {"undo of the setting", [&] { data.Undo(TRUE); }},
        {"a save that numbers the records afresh", [&] { ASSERT_TRUE(data.Save(TRUE)); }},
    };
    for (const Edit& edit : edits) {
        // An ASSERT that fails inside an edit leaves only its lambda, so the comparison below
        // still runs for that edit.
        edit.apply();
        // Must be read before the fresh frame is made, which destroys this one. That fresh frame
        // then stays and is the kept frame of the next edit.
        const Shown kept = WhatTheFrameShows();
        EXPECT_EQ(kept, WhatAFreshFrameShows(kept.tab)) << edit.what;
    }
}

}  // namespace
