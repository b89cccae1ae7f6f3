// The magnet board after an edit, its undo and its redo, as the main window's page shows them on
// a dated school plan (groups, replacements, absences, open places): the rows, the painted board
// and the current row's selection and swap marks are those of a board built anew from the
// document. An edit of entries alone builds and repaints only the rows it changes, which keeps
// the board's horizontal scroll where it was.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "../frame/shell_fixture.h"
#include "model/placement_refusal.h"
#include "planner/magnet_messages.h"
#include "planner/wnd_magnet.h"

namespace {

class MagnetRefreshTest : public ShellTest {
public:
    static constexpr int kScrolled = 40;

    void SetUp() override {
        RegisterFramePage(kPageMagnet, [] { return std::make_unique<CWndMagnet>(); });
        ShellTest::SetUp();
        RegisterFramePage(kPageMagnet, {});
        frame->MoveWindow(0, 0, 1400, 900);
        Load("small-dated.xml");
        for (TabCtrlItem* item : frame->GetTabCtrl().GetItems())
            if (item->pageWnd == Page().GetSafeHwnd()) frame->GetTabCtrl().SelectTab(item);
        vorn_test::ProcessEvents();
        ASSERT_TRUE(Page().IsWindowVisible());
        RecheckAndRefresh(Data(), TRUE);
        Scroll();
    }
    CWndMagnet& Page() { return *static_cast<CWndMagnet*>(frame->FindPage(kPageMagnet)); }
    CMagnetCtrl& Control() { return Page().GetControl(); }
    CScheduleData& Data() { return application.data; }
    CMagnetCtrlView& Pane() { return Control().GetPane(0); }
    void Scroll() {
        Pane().SetHorizontalOffset(kScrolled);
        vorn_test::ProcessEvents();
    }

    // The first pane's body as the screen shows it: what has been painted into the window.
    QImage ShownBody() {
        vorn_test::ProcessEvents();
        QWidget* body = Pane().GetBody().GetWidget();
        QWidget* top = body->window();
        const QPoint at = body->mapTo(top, QPoint(0, 0));
        return QGuiApplication::primaryScreen()->grabWindow(top->winId(), at.x(), at.y(), body->width(), body->height()).toImage();
    }

    // Compares the board with the board built anew from the document, scrolled alike; then the
    // page builds it from a plan check again, as after any edit, and the board is scrolled.
    void ExpectAsBuiltAnew(const std::string& step) {
        SCOPED_TRACE(step);
        const int offset = Pane().GetHorizontalOffset();
        const QImage shown = ShownBody();
        const std::vector<CMagnetRow> rows = Control().GetRows();
        const int current = Control().GetCurrentRowId();
        Page().Update(kUpdateRecords);
        Pane().SetHorizontalOffset(offset);
        const QImage anew = ShownBody();
        EXPECT_EQ(Control().GetCurrentRowId(), current);
        ASSERT_EQ(Control().GetRows().size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_TRUE(rows[i].LooksLike(Control().GetRows()[i])) << "row of entity " << rows[i].m_nEntityId;
        EXPECT_TRUE(shown == anew) << "the painted board differs";
        RecheckAndRefresh(Data(), TRUE);
        Scroll();
    }

    // An edit of the entry alone, as another page makes it: the activity and the state change.
    void ChangeEntry(CTimetableEntry& entry, int activity, int state) {
        Data().SaveUndoOfEntries();
        Data().UpdateEntry(&entry, activity, entry.m_dtStart, entry.m_tsLength, state, entry.m_strRemark);
        RecheckAndRefresh(Data(), TRUE);
    }

    // The rows the body shows whole.
    std::vector<CMagnetRow*> RowsInView() {
        CRect client;
        Pane().GetBody().GetClientRect(&client);
        std::vector<CMagnetRow*> rows;
        for (CMagnetRow& row : Control().GetRows())
            if (row.m_rect.bottom - Control().GetVerticalOffset() <= client.bottom) rows.push_back(&row);
        return rows;
    }
    // Whether the body shows the magnet whole.
    bool InView(const CMagnetItem& magnet) {
        CRect client;
        Pane().GetBody().GetClientRect(&client);
        const int offset = Pane().GetHorizontalOffset();
        return !magnet.m_rect.IsRectEmpty() && magnet.m_rect.left - offset >= 0 && magnet.m_rect.right - offset <= client.right;
    }

    // A lesson of one class alone, in view in a row that is not the current one, fixed by
    // another page; the current row (the first row in view when none is) takes no part in it.
    bool FixALessonOutsideTheCurrentRow() {
        const std::vector<CMagnetRow*> rows = RowsInView();
        if (rows.size() < 2) return false;
        if (!Control().GetCurrentRow()) Control().SelectRow(rows.front()->m_nEntityId);
        const int current = Control().GetCurrentRowId();
        for (const CMagnetRow* row : rows) {
            if (row->m_nEntityId == current) continue;
            for (const CMagnetItem& magnet : row->m_arrMagnets) {
                if (magnet.m_bGroupItem || magnet.HasMergedEntries() || magnet.m_nState != kStateMovable || !InView(magnet))
                    continue;
                const auto entry = Data().FindEntryBySerial(magnet.m_nEntry);
                const auto activity = Data().FindActivity(magnet.m_nActivity);
                if (entry == Data().m_arrEntries.end() || activity == Data().m_arrActivities.end() ||
                    activity->HasEntityId(Data(), current))
                    continue;
                ChangeEntry(*entry, entry->m_nActivity, kStateFixed);
                return true;
            }
        }
        return false;
    }

    // A click on a magnet in view of the current row selects it, and its swap marks show as a
    // drag of it shows them.
    void SelectInTheCurrentRow() {
        CMagnetRow* row = Control().GetCurrentRow();
        ASSERT_NE(row, nullptr);
        const auto magnet = std::find_if(row->m_arrMagnets.begin(), row->m_arrMagnets.end(),
                                         [&](const CMagnetItem& m) { return !m.m_bGroupItem && InView(m); });
        ASSERT_NE(magnet, row->m_arrMagnets.end()) << "no magnet in view in the current row";
        const CPoint at((magnet->m_rect.left + magnet->m_rect.right) / 2 - Pane().GetHorizontalOffset(),
                        row->m_rect.top + 20 - Control().GetVerticalOffset());
        vorn_test::Click(&Pane().GetBody(), at);
        ASSERT_TRUE(magnet->m_bSelected);
        Control().MarkSwapTargets();
        vorn_test::ProcessEvents();
    }

    // A drag of a lesson that puts someone over their limit: refused, its refusal listed, and
    // taken back whole.
    void RefuseADrag() {
        Data().SaveUndoOfEntries();
        Data().m_arrEntries[0].m_dtStart += COleDateTimeSpan(0, 1, 0, 0);
        CProblem refusal;
        refusal.m_nKind = 13;
        refusal.m_strText = L"refused";
        Data().m_arrProblems = {refusal};
        Data().RollBackEdit();
        RecheckAndRefresh(Data(), FALSE);
        Scroll();
    }

    // The educator of the first classes changed: one class's in its record dialog, or several at
    // once; false when the plan has too few classes.
    bool EditClassRecords(std::size_t count) {
        CScheduleData& data = Data();
        std::vector<int> classes;
        for (const CEntity& entity : data.m_arrEntities)
            if (entity.m_nType == kEntityClass && classes.size() < count) classes.push_back(entity.m_nId);
        if (classes.size() < count) return false;
        data.SaveUndo();
        if (count == 1) {
            CEntity edited = *data.FindEntity(classes[0]);
            edited.m_strEducator = L"Ada Park";
            data.ApplyEntityEdit(edited, *data.FindEntity(classes[0]));
            return true;
        }
        for (const int id : classes) data.FindEntity(id)->m_strEducator = L"Noor Bell";
        RecheckAndRefresh(data, TRUE);
        return true;
    }

    // Whether the entry can go the hours on: onto a plan day, not past the last bell, and no one
    // new over their limit.
    bool CanMove(const CTimetableEntry& entry, int hours) {
        CTimetableEntry later(entry.m_dtStart + COleDateTimeSpan(0, hours, 0, 0), entry.m_tsLength);
        later.m_nActivity = entry.m_nActivity;
        const int day = Data().GetDayIndex(later.m_dtStart);
        if (day < 0 || day >= Data().m_nDays) return false;
        if (!DescribeAfterLastBell(Data(), entry.m_nActivity, later).m_strText.IsEmpty()) return false;
        auto live = Data().FindEntryBySerial(entry.GetSerial());
        const std::vector<int> before = Data().FindEntitiesOverLimit();
        const COleDateTime start = live->m_dtStart;
        live->m_dtStart = later.m_dtStart;
        const bool free = Data().FindEntitiesOverLimit() == before;
        live->m_dtStart = start;
        return free;
    }

    // Moves a magnet in view (a group's when group) of a row as a drag does, by the first of the
    // hours that one can go, and lets the page write it back; false when none can go.
    bool MoveMagnet(bool group, std::initializer_list<int> tries) {
        CRect client;
        Pane().GetBody().GetClientRect(&client);
        std::vector<std::pair<int, std::uint64_t>> candidates;  // row, entry
        for (const CMagnetRow& row : Control().GetRows()) {
            if (row.m_rect.bottom > client.bottom) break;
            for (const CMagnetItem& magnet : row.m_arrMagnets)
                // A group's parallel lessons make up one magnet.
                if ((magnet.m_bGroupItem != 0) == group && (group || !magnet.HasMergedEntries()) &&
                    !magnet.m_rect.IsRectEmpty() && (magnet.m_nState == kStateMovable || magnet.m_nState == kStateGrouped))
                    candidates.emplace_back(row.m_nEntityId, magnet.m_nEntry);
        }
        for (const int hours : tries)
            for (const auto& [row, serial] : candidates) {
                const auto entry = Data().FindEntryBySerial(serial);
                if (entry == Data().m_arrEntries.end() || !CanMove(*entry, hours)) continue;
                const COleDateTime wanted = entry->m_dtStart + COleDateTimeSpan(0, hours, 0, 0);
                Control().SelectRow(row);
                for (CMagnetItem& moved : Control().GetCurrentRow()->m_arrMagnets)
                    if (moved.m_nEntry == serial) moved.m_dtEntryStart += COleDateTimeSpan(0, hours, 0, 0);
                Page().SendMessage(WM_MB_MAGNETS_EDITED, 0, 0);
                if (Data().FindEntryBySerial(serial)->m_dtStart == wanted) return true;
                // Refused (another lesson of the group stood in the way): the board is built anew.
                RecheckAndRefresh(Data(), TRUE);
                Scroll();
            }
        return false;
    }
};

struct Edit {
    const char* name;
    // Makes the edit; false when the plan offers no such edit.
    std::function<bool(MagnetRefreshTest&)> make;
    bool entriesAlone;
};

TEST_F(MagnetRefreshTest, TheBoardAfterAnEditItsUndoAndItsRedoIsTheBoardBuiltAnew) {
    const std::vector<Edit> edits = {
        {"a lesson moved an hour in its row", [](MagnetRefreshTest& t) { return t.MoveMagnet(false, {1, -1}); }, true},
        {"a lesson moved to another day",
         [](MagnetRefreshTest& t) { return t.MoveMagnet(false, {24, 25, 23, 26, 22, -24, -23, -25}); }, true},
        {"a group's lesson moved, in the rows of all its classes",
         [](MagnetRefreshTest& t) { return t.MoveMagnet(true, {1, -1, 2, -2}); }, true},
        {"a magnet fixed in its place",
         [](MagnetRefreshTest& t) {
             for (CMagnetRow& row : t.Control().GetRows())
                 for (CMagnetItem& magnet : row.m_arrMagnets) {
                     if (magnet.m_bGroupItem || magnet.m_nState != kStateMovable) continue;
                     const std::uint64_t serial = magnet.m_nEntry;
                     t.Control().SelectRow(row.m_nEntityId);
                     for (CMagnetItem& m : t.Control().GetCurrentRow()->m_arrMagnets)
                         if (m.m_nEntry == serial) m.m_nState = kStateFixed;
                     t.Page().SendMessage(WM_MB_MAGNETS_EDITED, 0, 0);
                     return t.Data().FindEntryBySerial(serial)->m_nState == kStateFixed;
                 }
             return false;
         },
         true},
        {"a lesson given to another class, so it leaves one row for another",
         [](MagnetRefreshTest& t) {
             CScheduleData& data = t.Data();
             const auto classOnly = [&](const CActivity& activity) {
                 if (activity.m_nGroup != 0 || activity.m_arrMembers.empty()) return 0;
                 const auto entity = data.FindEntity(activity.m_arrMembers.front());
                 return entity != data.m_arrEntities.end() && entity->m_nType == kEntityClass ? entity->m_nId : 0;
             };
             for (CTimetableEntry& entry : data.m_arrEntries) {
                 const auto from = data.FindActivity(entry.m_nActivity);
                 if (from == data.m_arrActivities.end() || !classOnly(*from)) continue;
                 for (const CActivity& to : data.m_arrActivities) {
                     if (!classOnly(to) || classOnly(to) == classOnly(*from)) continue;
                     t.ChangeEntry(entry, to.m_nId, entry.m_nState);
                     return true;
                 }
             }
             return false;
         },
         true},
        {"one lesson of a group fixed, which a class of a parallel lesson of the group shows too",
         [](MagnetRefreshTest& t) {
             CScheduleData& data = t.Data();
             // A grouped lesson and a parallel one of its group; a class that is not in the first
             // (nor the current row, which is always built again) joins the second, an edit of its
             // own.
             for (CTimetableEntry& entry : data.m_arrEntries) {
                 const auto activity = data.FindActivity(entry.m_nActivity);
                 if (activity == data.m_arrActivities.end() || activity->m_nGroup == 0 ||
                     entry.GetState(data) != kStateGrouped)
                     continue;
                 const auto parallel =
                     std::find_if(data.m_arrEntries.begin(), data.m_arrEntries.end(), [&](const CTimetableEntry& other) {
                         const auto of = data.FindActivity(other.m_nActivity);
                         return other.m_nActivity != entry.m_nActivity && of != data.m_arrActivities.end() &&
                                of->m_nGroup == activity->m_nGroup && other.m_dtStart == entry.m_dtStart;
                     });
                 if (parallel == data.m_arrEntries.end()) continue;
                 const auto other = data.FindActivity(parallel->m_nActivity);
                 const auto outside =
                     std::find_if(data.m_arrEntities.begin(), data.m_arrEntities.end(), [&](const CEntity& e) {
                         return e.m_nType == kEntityClass && e.m_nId != t.Control().GetCurrentRowId() &&
                                !activity->HasEntity(e) && !other->HasEntity(e);
                     });
                 if (outside == data.m_arrEntities.end()) continue;
                 data.SaveUndo();
                 other->AddEntity(data, outside->m_nId);
                 RecheckAndRefresh(data, TRUE);
                 t.Scroll();
                 t.ChangeEntry(entry, entry.m_nActivity, kStateFixed);
                 return true;
             }
             return false;
         },
         true},
        {"a lesson fixed in a row that is not the current one",
         [](MagnetRefreshTest& t) { return t.FixALessonOutsideTheCurrentRow(); }, true},
        {"a class taken off a task it shares with a teacher, as the tasks page does it",
         [](MagnetRefreshTest& t) {
             CScheduleData& data = t.Data();
             const auto ofType = [&](int id, int type) {
                 const auto entity = data.FindEntity(id);
                 return entity != data.m_arrEntities.end() && entity->m_nType == type;
             };
             for (const CTimetableEntry& entry : data.m_arrEntries) {
                 const auto activity = data.FindActivity(entry.m_nActivity);
                 if (activity == data.m_arrActivities.end() || activity->m_nGroup != 0) continue;
                 const auto& members = activity->m_arrMembers;
                 const auto schoolClass =
                     std::find_if(members.begin(), members.end(), [&](int id) { return ofType(id, kEntityClass); });
                 if (schoolClass == members.end() ||
                     std::none_of(members.begin(), members.end(), [&](int id) { return ofType(id, kEntityTeacher); }))
                     continue;
                 data.SaveUndo();
                 activity->RemoveEntity(data, *schoolClass);
                 RecheckAndRefresh(data, TRUE);
                 return true;
             }
             return false;
         },
         false},
        {"a class's record edited in its dialog", [](MagnetRefreshTest& t) { return t.EditClassRecords(1); }, false},
        {"three classes' records edited at once", [](MagnetRefreshTest& t) { return t.EditClassRecords(3); }, false},
        {"one plan day fewer, as the options page applies it",
         [](MagnetRefreshTest& t) {
             CScheduleData& data = t.Data();
             data.SaveUndo();
             --data.m_nDays;
             RecheckAndRefresh(data, TRUE);
             return true;
         },
         false},
        {"a new class, one row more",
         [](MagnetRefreshTest& t) {
             CScheduleData& data = t.Data();
             const std::size_t rows = t.Control().GetRows().size();
             data.SaveUndo();
             CEntity entity;
             entity.m_nId = data.GetNextEntityId();
             entity.m_nType = kEntityClass;
             entity.m_strName = L"1Z";
             data.m_arrEntities.push_back(entity);
             RecheckAndRefresh(data, TRUE);
             return t.Control().GetRows().size() == rows + 1;
         },
         false},
    };
    // Each edit alone, then each with a drag between it and its undo that is refused and taken
    // back whole (the undo then builds the whole board).
    for (const bool refusedDrag : {false, true})
        for (const Edit& edit : edits) {
            SCOPED_TRACE(std::string(edit.name) + (refusedDrag ? ", a refused drag between" : ""));
            const std::size_t rows = Control().GetRows().size();
            ASSERT_TRUE(edit.make(*this)) << "the plan offers no such edit";
            if (edit.entriesAlone) EXPECT_EQ(Pane().GetHorizontalOffset(), kScrolled) << "the whole board was built";
            ExpectAsBuiltAnew("the edit");
            if (refusedDrag) RefuseADrag();
            SelectInTheCurrentRow();
            Data().Undo(TRUE);
            if (edit.entriesAlone && !refusedDrag)
                EXPECT_EQ(Pane().GetHorizontalOffset(), kScrolled) << "the whole board was built";
            ExpectAsBuiltAnew("its undo");
            Data().Undo(TRUE);
            ExpectAsBuiltAnew("its redo");
            Data().Undo(TRUE);
            EXPECT_EQ(Control().GetRows().size(), rows);
            ExpectAsBuiltAnew("back as it was");
        }
}

}  // namespace
