// Every enabled command of a page's menus (its explorer bar, the main menu and the right-click
// menu of its cards, tasks, lessons or magnets), given with nothing, one and several entries
// selected (cards, tasks, lessons, magnets, people ticked for a report, a row of the options) on
// a small plan, an empty plan and a dated plan, on every page of the main window. A command the
// program draws enabled shows something; one that overwrites or discards records asks first or
// opens its dialog; one given on several entries acts on each of them, and a report names each
// person ticked. The commands are read from the menus themselves, so a command added to a menu
// is held too.
#include <QImage>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../frame/explorer_commands.h"
#include "controls/option_tree.h"
#include "controls/option_tree_list.h"
#include "dialogs/wnd_options.h"
#include "every_dialog_closer.h"
#include "program_pages_fixture.h"
#include "controls/vertical_tab_ctrl.h"
#include "frame/cards_ctrl.h"
#include "frame/contact_card.h"
#include "frame/wnd_contacts.h"
#include "model/activity_group.h"
#include "model/clipboard_fragments.h"
#include "model/schedule_data.h"
#include "model/xml_text_writer.h"
#include "planner/diary_ctrl.h"
#include "planner/wnd_tasks.h"
#include "platform/core/load_res_string.h"
#include "reports/wnd_html.h"
#include "platform/ui/cmd_ui_state.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "resource_ids.h"
#include "timetable/time_table_ctrl.h"
#include "timetable/time_table_ctrl_view.h"
#include "timetable/wnd_time_table.h"

namespace {

// Answers every question with its first button (Yes, OK), as a planner who goes ahead does.
class GoAheadAnswerer : public CScriptedAnswerer {
public:
    int AskMessageBox(const CMessageBoxQuestion& question) override {
        m_messageBoxes.push_back(question);
        int buttons[4];
        MessageBoxButtons(question.type, buttons);
        return buttons[0];
    }
};

std::string WrittenText(const CXmlTextWriter& out) {
    const std::u16string_view units = out.GetText();
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toStdString();
}

std::string EntryText(const CTimetableEntry& entry) {
    std::string text = std::to_string(entry.m_nActivity) + " " + entry.m_dtStart.Format(L"%d/%m/%Y %H:%M").ToUtf8() + " " +
                       std::to_string(entry.m_tsLength.GetTotalMinutes()) + " state " + std::to_string(entry.m_nState) +
                       " " + entry.m_strRemark.ToUtf8() + " linked " + std::to_string(entry.m_bLinked) + " rooms";
    for (const int room : entry.m_arrRooms) text += " " + std::to_string(room);
    for (const CReplacement& r : entry.m_arrReplacements)
        text += " replaced " + std::to_string(r.m_nEntity) + "/" + std::to_string(r.m_nReplacing) + "/" +
                std::to_string(r.m_bPaid) + "/" + std::to_string(r.m_bExtending) + "/" + r.m_strRemark.ToUtf8() + "/" +
                r.m_strFund.ToUtf8();
    return text;
}

// Every record of the plan as text, each once per copy: a record missing afterwards was
// changed or removed.
std::multiset<std::string> Records(const CScheduleData& data) {
    std::multiset<std::string> records;
    for (const CEntity& entity : data.m_arrEntities) {
        CXmlTextWriter out;
        entity.WriteXml(out, data);
        records.insert(WrittenText(out));
    }
    for (const CActivity& activity : data.m_arrActivities) {
        CXmlTextWriter out;
        activity.WriteXml(out, data);
        records.insert(WrittenText(out));
    }
    for (const CChimeSet& chimes : data.m_arrChimeSets) {
        CXmlTextWriter out;
        chimes.WriteXml(out, chimes.m_nId);
        records.insert(WrittenText(out));
    }
    for (const CActivityGroup& group : data.m_arrGroups) {
        CXmlTextWriter out;
        group.WriteXml(out);
        records.insert(WrittenText(out));
    }
    for (const CTimetableEntry& entry : data.m_arrEntries) records.insert("entry " + EntryText(entry));
    return records;
}

bool SomethingLost(const std::multiset<std::string>& before, const std::multiset<std::string>& after) {
    for (auto it = before.begin(); it != before.end(); it = before.upper_bound(*it))
        if (after.count(*it) < before.count(*it)) return true;
    return false;
}

// What a selected entry stands for in the plan: a card its entity with every activity, lesson
// and stand-in that names it, or its chime set; a task its activities with their lessons; a
// lesson or a magnet its entry; a person ticked for a report whether the report on show names
// them.
struct Footprint {
    enum Kind { kEntity, kChimeSet, kActivity, kGroup, kEntry, kReportName } kind;
    int id = 0;
    std::string entry;  // a lesson's entry as text, a person's name
};
const char kNamed[] = "named";

std::string FootprintText(const CScheduleData& data, const Footprint& f, const std::string& report) {
    std::string text;
    const auto activityText = [&](const CActivity& activity) {
        CXmlTextWriter out;
        activity.WriteXml(out, data);
        text += WrittenText(out);
        for (const CTimetableEntry& entry : data.m_arrEntries)
            if (entry.m_nActivity == activity.m_nId) text += EntryText(entry) + "\n";
    };
    switch (f.kind) {
    case Footprint::kEntity: {
        const auto entity = data.FindEntity(f.id);
        if (entity == data.m_arrEntities.end()) return "gone";
        CXmlTextWriter out;
        entity->WriteXml(out, data);
        text = WrittenText(out);
        for (const CActivity& activity : data.m_arrActivities)
            if (activity.HasEntity(*entity)) activityText(activity);
        for (const CTimetableEntry& entry : data.m_arrEntries)
            for (const CReplacement& r : entry.m_arrReplacements)
                if (r.m_nEntity == f.id || r.m_nReplacing == f.id) text += "stands in " + EntryText(entry) + "\n";
        return text;
    }
    case Footprint::kChimeSet: {
        const auto chimes = data.FindChimeSet(f.id);
        if (chimes == data.m_arrChimeSets.end()) return "gone";
        CXmlTextWriter out;
        chimes->WriteXml(out, chimes->m_nId);
        return WrittenText(out);
    }
    case Footprint::kReportName:
        return report.find(f.entry) != std::string::npos ? kNamed : "not named";
    case Footprint::kActivity: {
        const auto activity = data.FindActivity(f.id);
        if (activity == data.m_arrActivities.end()) return "gone";
        activityText(*activity);
        return text;
    }
    case Footprint::kGroup:
        for (const CActivity& activity : data.m_arrActivities)
            if (activity.m_nGroup == f.id) activityText(activity);
        return text.empty() ? "gone" : text;
    case Footprint::kEntry: {
        int copies = 0;
        for (const CTimetableEntry& entry : data.m_arrEntries) copies += EntryText(entry) == f.entry;
        return std::to_string(copies);
    }
    }
    return text;
}

struct PlanOnShow {
    const char* name;
    const char* fixture;  // nullptr: the new-plan wizard's empty plan
};
const PlanOnShow kPlansOnShow[] = {
    {"small plan", "small-template.xml"},
    {"empty plan", nullptr},
    {"dated plan", "small-dated.xml"},
};

// The commands of the main menu that a page may handle; the file commands open their dialog
// or question and replace or end the plan, and are left to their own tests.
const UINT kMenuBarCommands[] = {ID_EDIT_COPY,        ID_EDIT_PASTE,         ID_FILE_PRINT,
                                  ID_SHOW_PANEL_LIST,  ID_SHOW_PANEL_ENTITIES, ID_SHOW_PANEL_ROOMS,
                                  ID_SHOW_PANEL_EXTRA_LIST, ID_APPLY_PANEL_SELECTION, ID_SHOW_PROBLEMS};

struct PageOnShow {
    const char* name;
    int page;
    int contactsTab;  // the contacts page's tab, or -1
};
// The pages in groups, a test case each, so that they run side by side.
const PageOnShow kContactsTasksAndTimetable[] = {
    {"Contacts, classes", kPageContacts, 0},
    {"Contacts, staff", kPageContacts, 1},
    {"Contacts, rooms", kPageContacts, 3},
    {"Tasks", kPageTasks, -1},
    {"Timetable", kPageTimeTable, -1},
};
const PageOnShow kOtherContactsTabs[] = {
    {"Contacts, assistants", kPageContacts, 2},
    {"Contacts, equipment", kPageContacts, 4},
    {"Contacts, chime sets", kPageContacts, 5},
};
const PageOnShow kMagnetBoard[] = {{"Magnet board", kPageMagnet, -1}};
const PageOnShow kOptions[] = {{"Options", kPageOptions, -1}};
const PageOnShow kReports[] = {{"Reports", kPageReports, -1}};

const int kSelectionSizes[] = {0, 1, 3};
// The options page's tree selects one row at a time: a click with Ctrl held moves the selection.
const int kOptionRowSelections[] = {0, 1};

class CommandsOnSelection : public ProgramPagesTest {
protected:
    void TearDown() override {
        SetMenuChooser({});
        ProgramPagesTest::TearDown();
    }

    void StartOn(const PlanOnShow& plan) { StartOnPlan(plan.fixture); }
    void ShowPage(const PageOnShow& page) {
        Frame().GetWidget()->activateWindow();
        for (TabCtrlItem* item : Frame().GetTabCtrl().GetItems())
            if (item->pageWnd == Frame().FindPage(page.page)->GetSafeHwnd()) Frame().GetTabCtrl().SelectTab(item);
        vorn_test::ProcessEvents();
        if (page.contactsTab >= 0)
            Frame().FindPage(kPageContacts)->SendMessage(CMyVerticalTabCtrl::kSelected, page.contactsTab, 0);
        vorn_test::ProcessEvents();
    }

    // Clicks the page's entries of those places (in the page's order), Ctrl held after the first,
    // as a planner selects; gives what each selected entry stands for and where the right button
    // opens its menu.
    std::vector<Footprint> Select(const PageOnShow& page, const std::vector<int>& places, CWnd*& menuWindow,
                                  CPoint& menuPoint) {
        const int count = static_cast<int>(places.size());
        std::vector<Footprint> selected;
        menuWindow = nullptr;
        menuPoint = CPoint(3, 3);
        const auto modifiers = [](int i) { return i == 0 ? Qt::NoModifier : Qt::ControlModifier; };
        if (page.page == kPageContacts) {
            CCardsCtrlBody& body = dynamic_cast<CWndContacts*>(Frame().FindPage(kPageContacts))->GetCards().m_wndBody;
            for (int i = 0; i < count && places[i] < static_cast<int>(body.m_arrCards.size()); ++i) {
                const CContactCard& card = *body.m_arrCards[places[i]];
                vorn_test::Click(&body, CPoint(card.m_nLeft - body.m_nScroll + 20, card.m_nTop + 5), Qt::LeftButton,
                                 modifiers(i));
                selected.push_back({page.contactsTab == 5 ? Footprint::kChimeSet : Footprint::kEntity, card.m_nId, {}});
            }
            vorn_test::ProcessEvents();
            if (count > 0) {
                EXPECT_EQ(body.m_arrSelection.size(), selected.size());
            }
        } else if (page.page == kPageTasks) {
            CDiaryCtrl& diary = dynamic_cast<CWndTasks*>(Frame().FindPage(kPageTasks))->GetDiary();
            CWnd& body = diary.GetPane(0).GetBody();
            menuWindow = &body;
            for (int i = 0; i < count && places[i] < static_cast<int>(diary.m_arrRows.size()); ++i) {
                const CDiaryRow& row = diary.m_arrRows[places[i]];
                const CPoint at(5, row.m_rect.top - diary.GetVerticalOffset() + 3);
                vorn_test::Click(&body, at, Qt::LeftButton, modifiers(i));
                if (i == 0) menuPoint = at;
                selected.push_back(row.m_nActivity ? Footprint{Footprint::kActivity, row.m_nActivity, {}}
                                                   : Footprint{Footprint::kGroup, row.m_nGroup, {}});
            }
            vorn_test::ProcessEvents();
            if (count > 0) {
                EXPECT_EQ(diary.CountFlaggedRows(), static_cast<int>(selected.size()));
            }
        } else if (page.page == kPageMagnet) {
            SelectMagnets(places, selected, menuWindow, menuPoint);
        } else if (page.page == kPageOptions) {
            SelectOptionRows(count);
        } else if (page.page == kPageReports) {
            TickPeople(count, selected);
        } else {
            CTimeTableCtrlView& pane = dynamic_cast<CWndTimeTable*>(Frame().FindPage(kPageTimeTable))->GetControl().GetPane(0);
            menuWindow = &pane.GetBody();
            int taken = 0, place = -1;
            for (const CTimeTableItem& item : pane.m_arrItems) {
                if (taken == count) break;
                if (item.m_bGroupItem || item.m_rect.IsRectEmpty()) continue;
                const auto entry = Data().FindEntryBySerial(item.m_nSource);
                if (entry == Data().m_arrEntries.end()) continue;
                if (++place != places[taken]) continue;
                vorn_test::Click(&pane.GetBody(), item.m_rect.CenterPoint(), Qt::LeftButton, modifiers(taken));
                if (taken == 0) menuPoint = item.m_rect.CenterPoint();
                selected.push_back({Footprint::kEntry, 0, EntryText(*entry)});
                ++taken;
            }
            vorn_test::ProcessEvents();
            if (count > 0) {
                int shown = 0;
                for (const CTimeTableItem& item : pane.m_arrItems) shown += item.m_bSelected != 0;
                EXPECT_EQ(shown, static_cast<int>(selected.size()));
            }
        }
        return selected;
    }

    CMagnetCtrl& Board() { return dynamic_cast<CWndMagnet*>(Frame().FindPage(kPageMagnet))->GetControl(); }
    CWndHTML& Reports() { return dynamic_cast<CWndHTML&>(*Frame().FindPage(kPageReports)); }

    // Clicks the magnets of those places (in row order) where they are in sight, Ctrl held after
    // the first, in one row of the board whatever the places: the first row with as many lesson
    // magnets as the most selected, else the row with the most.
    void SelectMagnets(const std::vector<int>& places, std::vector<Footprint>& selected, CWnd*& menuWindow,
                       CPoint& menuPoint) {
        const int most = *std::max_element(std::begin(kSelectionSizes), std::end(kSelectionSizes));
        CMagnetCtrl& board = Board();
        CMagnetCtrlView& pane = board.GetPane(0);
        CWnd& body = pane.GetBody();
        menuWindow = &body;
        CRect client;
        body.GetClientRect(&client);
        std::vector<CPoint> best;
        std::vector<std::uint64_t> bestEntries;
        for (const CMagnetRow& row : board.GetRows()) {
            std::vector<CPoint> points;
            std::vector<std::uint64_t> entries;
            for (const CMagnetItem& magnet : row.m_arrMagnets) {
                if (magnet.m_bGroupItem || Data().FindEntryBySerial(magnet.m_nEntry) == Data().m_arrEntries.end()) continue;
                const CPoint at(magnet.m_rect.CenterPoint().x - pane.GetHorizontalOffset(),
                                magnet.m_rect.CenterPoint().y - board.GetVerticalOffset());
                if (!client.PtInRect(at)) continue;
                points.push_back(at);
                entries.push_back(magnet.m_nEntry);
            }
            if (points.size() > best.size()) {
                best = points;
                bestEntries = entries;
            }
            if (static_cast<int>(best.size()) >= most) break;
        }
        for (std::size_t i = 0; i < places.size() && places[i] < static_cast<int>(best.size()); ++i) {
            const CPoint at = best[static_cast<std::size_t>(places[i])];
            vorn_test::Click(&body, at, Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
            if (i == 0) menuPoint = at;
            selected.push_back(
                {Footprint::kEntry, 0, EntryText(*Data().FindEntryBySerial(bestEntries[static_cast<std::size_t>(places[i])]))});
        }
        vorn_test::ProcessEvents();
        if (!places.empty()) {
            int shown = 0;
            if (const CMagnetRow* row = board.GetCurrentRow())
                for (const CMagnetItem& magnet : row->m_arrMagnets) shown += magnet.m_bSelected != 0;
            EXPECT_EQ(shown, static_cast<int>(selected.size()));
        }
    }

    // Clicks the labels of the first rows of the options tree, Ctrl held after the first.
    void SelectOptionRows(int count) {
        COptionTreeList& list = dynamic_cast<CWndOptions&>(*Frame().FindPage(kPageOptions)).Tree().GetList();
        CRect client;
        list.GetClientRect(&client);
        std::vector<COptionTreeItem*> clicked;
        for (int y = 1; y < client.bottom && static_cast<int>(clicked.size()) < count; ++y) {
            for (int x = 1; x < client.right / 2; x += 4) {
                COptionTreeItem* row = nullptr;
                if (list.RegionAt(CPoint(x, y), &row) != COptionTreeList::kLabel || !row) continue;
                if (std::find(clicked.begin(), clicked.end(), row) != clicked.end()) break;
                vorn_test::Click(&list, CPoint(x, y), Qt::LeftButton, clicked.empty() ? Qt::NoModifier : Qt::ControlModifier);
                clicked.push_back(row);
                break;
            }
        }
        vorn_test::ProcessEvents();
        EXPECT_EQ(static_cast<int>(clicked.size()), count);
    }

    // Opens the reports page's board and ticks its first people.
    void TickPeople(int count, std::vector<Footprint>& selected) {
        if (count == 0) return;
        Reports().SendMessage(WM_COMMAND, MAKEWPARAM(ID_REPORT_BOARD, 0), 0);
        vorn_test::ProcessEvents();
        CWndBoard& board = Reports().GetBoard();
        for (int i = 0; i < board.m_list.GetItemCount() && static_cast<int>(selected.size()) < count; ++i) {
            const int id = static_cast<int>(board.m_list.GetItemData(i));
            const auto entity = Data().FindEntity(id);
            if (id >= CWndHTML::kDayItemBase || entity == Data().m_arrEntities.end()) continue;
            board.m_list.SetCheck(i, TRUE);
            selected.push_back({Footprint::kReportName, id, entity->m_strName.ToUtf8()});
        }
        vorn_test::ProcessEvents();
        EXPECT_EQ(Reports().m_entityIds.size(), selected.size());
    }

    std::string ReportOnShow() { return Reports().m_html.ToUtf8(); }

    // The enabled items of the right-click menu at the point, with the command chosen (0: none).
    std::vector<UINT> RightClick(CWnd* window, CPoint point, UINT choose, std::vector<UINT>* checked = nullptr) {
        std::vector<UINT> items;
        if (!window) return items;
        SetMenuChooser([&items, choose, checked](CMenuTrackRequest& request) -> UINT {
            for (int i = 0; i < GetMenuItemCount(request.hMenu); ++i) {
                const UINT id = GetMenuItemID(request.hMenu, i);
                if (id == 0 || id == static_cast<UINT>(-1)) continue;
                if (GetMenuState(request.hMenu, i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) continue;
                items.push_back(id);
                if (checked && (GetMenuState(request.hMenu, i, MF_BYPOSITION) & MF_CHECKED)) checked->push_back(id);
            }
            return std::find(items.begin(), items.end(), choose) != items.end() ? choose : 0;
        });
        vorn_test::Click(window, point, Qt::RightButton);
        vorn_test::ProcessEvents();
        SetMenuChooser({});
        return items;
    }

    std::vector<UINT> MenuCommands() {
        std::vector<UINT> commands = ExplorerCommands(Frame());
        commands.insert(commands.end(), std::begin(kMenuBarCommands), std::end(kMenuBarCommands));
        std::vector<UINT> once;
        for (const UINT id : commands)
            if (std::find(once.begin(), once.end(), id) == once.end() && CCmdUIState::IsEnabled(&Frame(), id))
                once.push_back(id);
        return once;
    }

    std::size_t Asked() const {
        return go.m_messageBoxes.size() + go.m_fileDialogs.size() + go.m_folderDialogs.size() +
               go.m_colorDialogs.size() + go.m_printDialogs.size() + go.m_previews.size();
    }

    // A command given from a page: from the menus, or from the right-click menu where it shows
    // with its check mark on or off.
    struct Given {
        UINT id;
        bool rightClick = false;
        bool checked = false;
    };
    // What the command did.
    struct Outcome {
        bool enabled = false;
        bool asked = false;    // a question, a file, colour or print dialog, or a dialog of the program
        bool changed = false;  // the plan's records
        bool lost = false;     // some record was changed or removed, not only added to
        bool shown = false;    // the status line, the title, the window's picture, the clipboard or the check mark
        std::vector<std::string> before, after;  // the selected entries' footprints
    };

    // Gives the command on the plan as it was read, the entries of those places selected afresh.
    Outcome Give(const PlanOnShow& plan, const PageOnShow& page, const std::vector<int>& places, const Given& command) {
        Outcome outcome;
        // The command before is undone (the program keeps one step); a plan that does not come
        // back so is read again.
        if (Data().RecordsDigest() != m_readDigest && Data().HasUndoSnapshot()) {
            Data().Undo(TRUE);
            vorn_test::ProcessEvents();
        }
        if (Data().RecordsDigest() != m_readDigest) {
            Stop();
            StartOn(plan);
            m_readDigest = Data().RecordsDigest();
            m_closer.Forget();
        }
        CWnd* menuWindow = nullptr;
        CPoint menuPoint;
        ShowPage(page);
        ClearSelection(page);
        const std::vector<Footprint> selected = Select(page, places, menuWindow, menuPoint);
        outcome.enabled = command.rightClick || CCmdUIState::IsEnabled(&Frame(), command.id);
        if (!outcome.enabled) return outcome;
        const std::multiset<std::string> records = Records(Data());
        const std::uint64_t digest = Data().RecordsDigest();
        for (const Footprint& f : selected) outcome.before.push_back(FootprintText(Data(), f, ReportOnShow()));
        // A copy shows as a clipboard that changed; a paste takes what the plan's own copy left.
        if (command.id != ID_EDIT_PASTE) Data().Clipboard().SetText(L"before the command");
        const std::size_t asked = Asked();
        const int dialogs = m_closer.closed;
        const std::string shown = Shown(command.id);
        const QImage picture = Frame().GetWidget()->grab().toImage();
        m_closer.Forget();
        if (command.rightClick) {
            const std::vector<UINT> offered = RightClick(menuWindow, menuPoint, command.id);
            outcome.enabled = std::find(offered.begin(), offered.end(), command.id) != offered.end();
        } else {
            Frame().SendMessage(WM_COMMAND, MAKEWPARAM(command.id, 0), 0);
        }
        vorn_test::ProcessEvents();
        outcome.asked = Asked() != asked || m_closer.closed != dialogs;
        outcome.changed = Data().RecordsDigest() != digest;
        outcome.lost = outcome.changed && SomethingLost(records, Records(Data()));
        outcome.shown = Shown(command.id) != shown || Frame().GetWidget()->grab().toImage() != picture;
        for (const Footprint& f : selected) outcome.after.push_back(FootprintText(Data(), f, ReportOnShow()));
        return outcome;
    }
    std::string Shown(UINT id) {
        CString title, clipboard;
        Frame().GetWindowText(title);
        GetClipboardText(Data().Clipboard(), clipboard);
        CCmdUIState state;
        state.m_nID = id;
        state.DoUpdate(&Frame(), TRUE);
        // The report on show, as the reports page's browser shows it.
        return (Frame().GetStatusText() + L"|" + title + L"|" + clipboard).ToUtf8() + "|" + std::to_string(state.m_nCheck) +
               "|" + ReportOnShow();
    }

    // Nothing shown selected, as Escape leaves the page.
    void ClearSelection(const PageOnShow& page) {
        if (page.page == kPageContacts) {
            dynamic_cast<CWndContacts*>(Frame().FindPage(kPageContacts))->GetCards().m_wndBody.m_arrSelection.clear();
        } else if (page.page == kPageTasks) {
            dynamic_cast<CWndTasks*>(Frame().FindPage(kPageTasks))->GetDiary().ClearSelection();
        } else if (page.page == kPageMagnet) {
            Board().ClearSelection();
        } else if (page.page == kPageReports) {
            CWndBoard& board = Reports().GetBoard();
            for (int i = 0; i < board.m_list.GetItemCount(); ++i) board.m_list.SetCheck(i, FALSE);
            Reports().m_entityIds.clear();
        } else if (page.page == kPageOptions) {
            // A row of the options tree is selected by the next click; no command acts on it.
        } else {
            CTimeTableCtrl& grid = dynamic_cast<CWndTimeTable*>(Frame().FindPage(kPageTimeTable))->GetControl();
            grid.GetPane(0).ClearSelection();
            grid.GetPane(1).ClearSelection();
        }
        Frame().FindPage(page.page)->Invalidate();
        vorn_test::ProcessEvents();
    }

    template <std::size_t N>
    void RunTable(const PlanOnShow& plan, const PageOnShow (&pages)[N]) {
        for (const PageOnShow& page : pages) RunPage(plan, page);
    }
    void RunPage(const PlanOnShow& plan, const PageOnShow& page);

    GoAheadAnswerer go;
    EveryDialogCloser m_closer;
    std::uint64_t m_readDigest = 0;
};

// Commands that set the entries to what the command names (a lesson's state): a click on what the
// planner sees and can click back, not an overwrite to ask about.
const UINT kSetsWhatItNames[] = {ID_SET_STATE_0, ID_SET_STATE_1, ID_SET_STATE_2};

// The table of one plan and page: the number of entries selected and the commands on offer.
void CommandsOnSelection::RunPage(const PlanOnShow& plan, const PageOnShow& page) {
    {
        {
            const bool options = page.page == kPageOptions;
            for (const int count : options ? std::vector<int>(std::begin(kOptionRowSelections), std::end(kOptionRowSelections))
                                           : std::vector<int>(std::begin(kSelectionSizes), std::end(kSelectionSizes))) {
                const std::string where = std::string(plan.name) + ", " + page.name + ", " + std::to_string(count) + " selected";
                SCOPED_TRACE(where);
                std::vector<int> places;
                for (int i = 0; i < count; ++i) places.push_back(i);
                ASSERT_NO_FATAL_FAILURE(StartOn(plan));
                m_readDigest = Data().RecordsDigest();
                // The commands on offer with this selection: the menus', then the right-click menu's.
                CWnd* menuWindow = nullptr;
                CPoint menuPoint;
                ShowPage(page);
                ClearSelection(page);
                Select(page, places, menuWindow, menuPoint);
                std::vector<Given> commands;
                for (const UINT id : MenuCommands()) commands.push_back({id});
                std::vector<UINT> checked;
                for (const UINT id : RightClick(menuWindow, menuPoint, 0, &checked))
                    commands.push_back({id, true, std::find(checked.begin(), checked.end(), id) != checked.end()});
                for (const Given& command : commands) {
                    const std::string what = LoadCommandName(command.id).ToUtf8() + " (" + std::to_string(command.id) +
                                             (command.rightClick ? ", right-click menu)" : ")");
                    const Outcome outcome = Give(plan, page, places, command);
                    if (!outcome.enabled) continue;
                    // A right-click item shown checked is what the entries are already.
                    if (!outcome.changed && !outcome.asked) {
                        EXPECT_TRUE(outcome.shown || command.checked) << what << " is enabled and does nothing";
                        continue;
                    }
                    const bool setsWhatItNames = std::count(std::begin(kSetsWhatItNames), std::end(kSetsWhatItNames), command.id);
                    EXPECT_TRUE(!outcome.lost || outcome.asked || setsWhatItNames)
                        << what << " changed or removed records without a question";
                    // A command that only adds (a paste) acts on no entry; a report acts on the
                    // people ticked when it names them.
                    const int selectedCount = static_cast<int>(outcome.before.size());
                    const bool report = page.page == kPageReports;
                    if ((!outcome.lost && !report) || selectedCount < 2) continue;
                    for (int i = 0; i < selectedCount; ++i) {
                        if (report ? outcome.after[i] == kNamed : outcome.after[i] != outcome.before[i]) continue;
                        // Left as it was: fine when the command leaves it so on its own too (it
                        // needed nothing), a fault when on its own it changes.
                        const Outcome alone = Give(plan, page, {places[i]}, command);
                        if (!alone.enabled) continue;
                        EXPECT_EQ(alone.before.size(), 1u) << what << ": entry " << i + 1 << " was not selected on its own";
                        if (alone.before.size() != 1) continue;
                        if (report) {
                            EXPECT_NE(alone.after[0], kNamed) << what << " leaves out ticked person " << i + 1 << " of "
                                                              << selectedCount << ", whom it names when ticked alone";
                            continue;
                        }
                        EXPECT_TRUE(alone.after[0] == alone.before[0])
                            << what << " left selected entry " << i + 1 << " of " << selectedCount
                            << " as it was, which it changes when that entry is selected on its own: " << outcome.before[i]
                            << "; alone it became " << alone.after[0];
                    }
                }
                Stop();
            }
        }
    }
}

TEST_F(CommandsOnSelection, OnASmallPlanEachCommandIsGreyedAsksOrActsOnEverySelectedEntry) {
    RunTable(kPlansOnShow[0], kContactsTasksAndTimetable);
}
TEST_F(CommandsOnSelection, OnAnEmptyPlanEachCommandIsGreyedAsksOrActsOnEverySelectedEntry) {
    RunTable(kPlansOnShow[1], kContactsTasksAndTimetable);
}
TEST_F(CommandsOnSelection, OnADatedPlanEachCommandIsGreyedAsksOrActsOnEverySelectedEntry) {
    RunTable(kPlansOnShow[2], kContactsTasksAndTimetable);
}
TEST_F(CommandsOnSelection, OnTheOtherContactsTabsEachCommandIsGreyedAsksOrActsOnEverySelectedCard) {
    for (const PlanOnShow& plan : kPlansOnShow) RunTable(plan, kOtherContactsTabs);
}
TEST_F(CommandsOnSelection, OnTheMagnetBoardEachCommandIsGreyedAsksOrActsOnEverySelectedMagnet) {
    for (const PlanOnShow& plan : kPlansOnShow) RunTable(plan, kMagnetBoard);
}
TEST_F(CommandsOnSelection, OnTheOptionsPageEachCommandIsGreyedAsksOrShowsWhatItDid) {
    for (const PlanOnShow& plan : kPlansOnShow) RunTable(plan, kOptions);
}
TEST_F(CommandsOnSelection, OnTheReportsPageEachCommandIsGreyedOrShowsAReportOfEveryPersonTicked) {
    for (const PlanOnShow& plan : kPlansOnShow) RunTable(plan, kReports);
}

}  // namespace
