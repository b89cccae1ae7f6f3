/*
 * Turns mouse input on a board pane into selecting, moving, resizing and swapping magnets. The
 * press state lives in the shared CMagnetCtrl, not in this window: a press fills it in, mouse
 * moves update it, and the release works out the drop from it before EndPress clears it. Losing
 * the mouse capture also leads to EndPress, but without an edit. A finished change goes to the
 * page as WM_MB_MAGNETS_EDITED. The x values kept for a press are content pixels, that is client x
 * plus the pane's horizontal offset.
 */
#include "planner/magnet_ctrl_body.h"

#include <algorithm>
#include <cstdlib>

#include "controls/app_document.h"
#include "frame/refusal_report.h"
#include "model/model_host.h"
#include "model/placement_refusal.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "planner/board_tool_tip.h"
#include "planner/magnet_ctrl.h"
#include "planner/magnet_ctrl_view.h"
#include "planner/magnet_messages.h"
#include "platform/core/load_res_string.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/window_api.h"
#include "resource_ids.h"
#include "timetable/grid_scale.h"
#include "timetable/swap_rules.h"

BEGIN_MESSAGE_MAP(CMagnetCtrlBody, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_SET_STATE_0, &CMagnetCtrlBody::OnSetState0)
    ON_COMMAND(ID_SET_STATE_1, &CMagnetCtrlBody::OnSetState1)
    ON_COMMAND(ID_SET_STATE_2, &CMagnetCtrlBody::OnSetState2)
    ON_UPDATE_COMMAND_UI(ID_SET_STATE_0, &CMagnetCtrlBody::OnUpdateSetState0)
    ON_UPDATE_COMMAND_UI(ID_SET_STATE_1, &CMagnetCtrlBody::OnUpdateSetState1)
    ON_UPDATE_COMMAND_UI(ID_SET_STATE_2, &CMagnetCtrlBody::OnUpdateSetState2)
END_MESSAGE_MAP()

CMagnetCtrlBody::~CMagnetCtrlBody() { DestroyWindow(); }

int CMagnetCtrlBody::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // PaintRowMagnets uses a swap mark's number directly as an index into this list and centres
    // the picture by 8 pixels, so the image order and the width of 16 must stay as they are.
    m_images.Create(IDB_PANEL_IMAGES, 16, 1, RGB(255, 0, 255));
    CreateGridFont(m_font, ScaleGridPixels(12, GetGridScale()), 0, 6, L"Arial");
    // The position in this array is the brush number: it must match the Brush enum of the painting
    // code, where 0 is the plain background and 5 an open place.
    const UINT bitmaps[6] = {IDB_GRID_OUTSIDE, IDB_GRID_WORKING, IDB_GRID_OUTSIDE_SECOND,
                             IDB_GRID_WORKING_SECOND, IDB_GRID_ABSENCE, IDB_GRID_FREED};
    for (int i = 0; i < 6; ++i) m_brushes[i].Load(bitmaps[i]);
    CreateBoardToolTip(m_toolTip, this, 23);
    return 0;
}

BOOL CMagnetCtrlBody::PreTranslateMessage(MSG* msg) {
    // Messages can arrive before OnCreate has made the tip window, hence the handle test.
    if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

CMagnetCtrlView* CMagnetCtrlBody::GetPane() const {
    CWnd* owner = GetOwner();
    // The owner comes before the parent. The cast gives null when neither is a CMagnetCtrlView, so
    // callers have to test the result.
    return dynamic_cast<CMagnetCtrlView*>(owner ? owner : GetParent());
}

CMagnetCtrl* CMagnetCtrlBody::GetControl() const {
    CMagnetCtrlView* pane = GetPane();
    return pane ? pane->GetControl() : nullptr;
}

const CMagnetCtrlTitle* CMagnetCtrlBody::GetTitle() const {
    const CMagnetCtrlView* pane = GetPane();
    return pane ? &pane->GetTitle() : nullptr;
}

int CMagnetCtrlBody::RowAt(CPoint point) const {
    const CMagnetCtrl* control = GetControl();
    return control ? control->RowAtY(point.y) : CMagnetCtrl::kNone;
}

int CMagnetCtrlBody::MagnetAt(CPoint point, int& row) const {
    const CMagnetCtrl* control = GetControl();
    const CMagnetCtrlView* pane = GetPane();
    // The row is written before the tests, so a caller gets it even when no magnet lies under the
    // point.
    row = RowAt(point);
    if (!control || !pane || row == CMagnetCtrl::kNone) return CMagnetCtrl::kNone;
    // ItemAt takes x in client pixels together with the horizontal offset, but y already in
    // content pixels.
    return control->GetRows()[row].ItemAt(point.x, point.y + control->GetVerticalOffset(),
                                           pane->GetHorizontalOffset());
}

BOOL CMagnetCtrlBody::OnMouseWheel(UINT, short delta, CPoint) {
    CMagnetCtrl* control = GetControl();
    return control ? control->ScrollByWheel(delta) : FALSE;
}

// Press and release -----------------------------------------------------------------------------------

void CMagnetCtrlBody::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    CMagnetCtrl* control = GetControl();
    CMagnetCtrlView* pane = GetPane();
    if (!control || !pane || pane->GetTitle().GetColumns().empty() || control->GetRows().empty()) return;
    // A press or drag is already running: its state must not be overwritten, so the new press only
    // gets the default handling.
    if (control->m_bPressed || control->m_nDragMode != CMagnetCtrl::kDragNone) {
        CWnd::OnLButtonDown(flags, point);
        return;
    }
    if (control->m_bDragActive) return;
    const int rowIndex = RowAt(point);
    if (rowIndex == CMagnetCtrl::kNone) return;
    // A press in another row makes it current and goes on to the magnet under it, so that a
    // press and a move drag it at once.
    const int entityId = control->GetRows()[rowIndex].m_nEntityId;
    if (entityId != control->GetCurrentRowId()) control->SelectRow(entityId);
    // The row may not have become current. The rest works on the current row, so going on would
    // pick a magnet from the wrong one.
    if (!control->GetCurrentRow() || control->GetCurrentRowId() != entityId) return;
    CMagnetRow& row = *control->GetCurrentRow();
    const int offset = pane->GetHorizontalOffset();
    const int index = row.ItemAt(point.x, point.y + control->GetVerticalOffset(), offset);
    if (index < 0) return;
    CMagnetItem& magnet = row.m_arrMagnets[index];
    const bool toggle = (flags & (MK_SHIFT | MK_CONTROL)) != 0;
    // The press state is kept only while the body holds the mouse, so that a press that ends
    // elsewhere leaves none behind.
    control->m_bPressed = 1;
    control->m_pPressPane = pane;
    // Only x is stored in content pixels. With an offset of 200, a press at client x 50 is kept as
    // 250; y stays a client value.
    control->m_ptPress = CPoint(point.x + offset, point.y);
    control->m_bPressPending = 1;
    // Besides its own use, this flag keeps the Shift or Ctrl state of the press, which
    // StartPendingMove hands to StartDrag as toggle.
    control->m_bRelativeResize = toggle ? 1 : 0;
    // No pending move yet; the index is set below only if the magnet ends up selected and may
    // move.
    control->m_nPendingMove = -1;
    const int kind = SetDragCursor(magnet.HitTestEdge(point.x, offset));
    // The press is on neither the grip nor the right edge, so it only changes the selection. A
    // Ctrl press on a selected magnet deselects it, which also rules out a pending move.
    if (kind == 0) {
        if (!toggle) control->ClearSelection();
        magnet.m_bSelected = toggle ? !magnet.m_bSelected : 1;
        // The drag items are a copy of the selection, so this has to follow the change of
        // m_bSelected.
        control->CopySelectionToDrag();
        // A magnet that may move (its grip answers as a move) follows a press and a move.
        if (magnet.m_bSelected && magnet.HitTestEdge(magnet.m_rect.left - offset, offset) == CMagnetItem::kEdgeMove)
            control->m_nPendingMove = index;
    } else {
        // A drag begins: a move at the grip of a selected magnet, a resize at its right edge.
        StartDrag(*control, *pane, magnet, kind, point, toggle);
    }
    control->RepaintCurrentRow();
    // Capture brings the release here even when the pointer has left the window, so the press is
    // always matched by OnLButtonUp or OnCaptureChanged.
    SetCapture();
}

void CMagnetCtrlBody::StartDrag(CMagnetCtrl& control, CMagnetCtrlView& pane, CMagnetItem& magnet, int kind,
                                CPoint point, bool toggle) {
    const int offset = pane.GetHorizontalOffset();
    // With Shift or Ctrl the selection stays as it is, and no swap targets, move feedback or
    // latest end are worked out.
    if (!toggle) {
        control.SelectSingle(magnet);
        // Swap marks and move feedback are needed only for a move. They come after SelectSingle,
        // which settles what is being dragged.
        if (kind == CMagnetItem::kEdgeMove) {
            control.MarkSwapTargets();
            control.CollectMoveFeedback(magnet);
        }
        control.ComputeLatestEnd();
    }
    // A move is measured from the time at the left end of the dragged magnets.
    control.m_dtDragStart = pane.GetTitle().XToTime(control.GetDragOrigin(offset).x + offset);
    control.m_tLastPointerTime = pane.GetTitle().XToTimeOfDay(point.x + offset);
    // Keeps the length from before the drag. The drag items are copies, so the first one gets the
    // value separately.
    magnet.m_tsSavedLength = magnet.m_tsEntryLength;
    if (!control.m_arrDragItems.empty()) control.m_arrDragItems.front().m_tsSavedLength = magnet.m_tsEntryLength;
    control.SetDragAnchor(point.x, point.y, offset);
    control.m_ptDrag = CPoint(point.x + offset, point.y);
    // The edge kind is stored as the drag mode, so the numbers of CMagnetItem's edge kinds and
    // CMagnetCtrl's drag modes have to agree.
    control.m_nDragMode = kind;
    // A resize never sets m_bDragActive here, so PaintRow shows neither the green band nor ghosts
    // for it.
    if (kind == CMagnetItem::kEdgeMove) {
        control.StartBlinkTimer();
        control.m_bDragActive = 1;
    }
}

void CMagnetCtrlBody::StartPendingMove(CMagnetCtrl& control, CMagnetCtrlView& pane, CPoint point) {
    const int offset = pane.GetHorizontalOffset();
    // Back to client pixels, to compare with the pointer and to pass on to StartDrag, which adds
    // the offset again.
    const CPoint press(control.m_ptPress.x - offset, control.m_ptPress.y);
    // The move waits while both distances are below the system's drag size. With a size of 4 by 4,
    // going 3 pixels each way does nothing, and 4 pixels in one direction starts it.
    if (std::abs(point.x - press.x) < GetSystemMetrics(SM_CXDRAG) && std::abs(point.y - press.y) < GetSystemMetrics(SM_CYDRAG))
        return;
    CMagnetRow* row = control.GetCurrentRow();
    const int index = control.m_nPendingMove;
    // Cleared before the checks, so that a failed start is not tried again on the next mouse move.
    control.m_nPendingMove = -1;
    if (!row || index < 0 || index >= static_cast<int>(row->m_arrMagnets.size())) return;
    CMagnetItem& magnet = row->m_arrMagnets[static_cast<std::size_t>(index)];
    if (!magnet.m_bSelected) return;
    SetDragCursor(CMagnetItem::kEdgeMove);
    // Starts from the press point, not the present pointer position, so the pixels already
    // travelled count towards the move. TrackDrag then brings the drag up to the pointer.
    StartDrag(control, pane, magnet, CMagnetItem::kEdgeMove, press, control.m_bRelativeResize != 0);
    // The magnets move as far as the pointer goes from where it took them.
    control.m_dtDragStart = pane.GetTitle().XToTime(control.m_ptPress.x);
}

void CMagnetCtrlBody::OnMouseMove(UINT flags, CPoint point) {
    CMagnetCtrl* control = GetControl();
    CMagnetCtrlView* pane = GetPane();
    CMagnetRow* row = control ? control->GetCurrentRow() : nullptr;
    const int y = point.y + (control ? control->GetVerticalOffset() : 0);
    // A drag is tracked only while the pointer is within the height of the current row. Outside it
    // TrackDrag is not called from here.
    if (row && pane && y >= row->m_rect.top && y < row->m_rect.bottom) {
        if (control->m_bPressed) {
            if (control->m_nDragMode == CMagnetCtrl::kDragNone && control->m_nPendingMove >= 0)
                StartPendingMove(*control, *pane, point);
            control->TrackDrag(point.x, point.y, *pane);
            return;
        }
        // The grip and the right edge of a selected magnet show where a move and a resize start.
        const int offset = pane->GetHorizontalOffset();
        if (const int index = row->ItemAt(point.x, y, offset); index >= 0) {
            SetDragCursor(row->m_arrMagnets[index].HitTestEdge(point.x, offset));
            return;
        }
    }
    CWnd::OnMouseMove(flags, point);
}

bool CMagnetCtrlBody::DropMovedMagnets(CMagnetCtrl& control, int& chooserTarget, CProblem& refusal) {
    CMagnetRow* row = control.GetCurrentRow();
    CMagnetCtrlView* pane = GetPane();
    if (!row || !pane || control.m_arrDragItems.empty()) return false;
    const int dragged = control.FindDraggedInRow();
    const int target = control.ItemAtDragPoint();
    // Decides between moving and swapping. The order of the tests matters: dragged and target are
    // used as indexes only after kNone and negative values are ruled out. A swap needs one dragged
    // magnet that is no group magnet, dropped on a different magnet that does not share its
    // nonzero group.
    const bool move = control.m_arrDragItems.size() > 1 || dragged == CMagnetCtrl::kNone || target < 0 ||
                      row->m_arrMagnets[dragged].m_bGroupItem || target == dragged ||
                      (row->m_arrMagnets[target].m_nGroup != 0 &&
                       row->m_arrMagnets[target].m_nGroup == row->m_arrMagnets[dragged].m_nGroup);
    if (!move) {
        // One magnet dropped on another: they exchange places where this drag's marks allow it;
        // a rotation is chosen once the mouse is given back.
        const int mark = row->m_arrMagnets[target].m_nSwapMark;
        if (mark == kSwapDirect) {
            control.SwapStarts(target, dragged);
            return true;
        }
        if (mark == kSwapIndirect) {
            chooserTarget = target;
            return false;
        }
        // No exchange: the message panel names what stands in the way.
        if (const CScheduleData* data = GetAppDocument(); data && !row->m_arrMagnets[target].m_bGroupItem)
            refusal = DescribeSwapRefusal(*data, row->m_arrMagnets[dragged].m_nEntry, row->m_arrMagnets[target].m_nEntry);
        return false;
    }
    int startX = 0, unused = 0;
    // The five minutes only serve to turn the start time into an x position; the right end is not
    // used. If the time has no position, nothing is moved.
    if (!pane->GetTitle().TimeSpanToX(control.m_dtDragStart, COleDateTimeSpan(0, 0, 5, 0), startX, unused)) return false;
    // The travel in content pixels: a start at 300 and a drag point at 380 give 80.
    const int dx = control.m_ptDrag.x - startX;
    bool changed = false;
    for (CMagnetItem& magnet : row->m_arrMagnets) {
        if (!magnet.m_bSelected) continue;
        // The same pixel distance is converted anew for each selected magnet, counted from its own
        // start.
        const COleDateTimeSpan span = pane->GetTitle().WidthToSpan(magnet.m_dtEntryStart, dx);
        if (WholeMinutes(span) == 0) continue;
        const COleDateTime before = magnet.m_dtEntryStart;
        magnet.SetStartHour(before + span);
        // A short move that the whole hour takes back is no change.
        changed |= WholeMinutes(magnet.m_dtEntryStart - before) != 0;
    }
    // The copies still hold the old starts, so they are taken again from the moved magnets.
    control.CopySelectionToDrag();
    return changed;
}

bool CMagnetCtrlBody::EndResize(CMagnetCtrl& control) {
    CMagnetRow* row = control.GetCurrentRow();
    if (!row) return false;
    bool changed = false;
    for (CMagnetItem& magnet : row->m_arrMagnets) {
        if (!magnet.m_bSelected) continue;
        magnet.SnapToHours();
        // Collected with |=, so the loop goes on and snaps the remaining selected magnets after
        // the first change.
        changed |= magnet.HasLengthChanged();
    }
    return changed;
}

void CMagnetCtrlBody::OnLButtonUp(UINT flags, CPoint point) {
    CMagnetCtrl* control = GetControl();
    if (control && control->m_bPressed) {
        // The drop is worked out first: giving the mouse back ends the press.
        int chooserTarget = CMagnetCtrl::kNone;
        CProblem refusal;
        // A plain click leaves the mode at kDragNone, so neither branch runs and the page gets no
        // message.
        bool changed =
            (control->m_nDragMode == CMagnetCtrl::kDragMove && DropMovedMagnets(*control, chooserTarget, refusal)) ||
            (control->m_nDragMode == CMagnetCtrl::kDragResize && EndResize(*control));
        // ReleaseCapture sends WM_CAPTURECHANGED at once, so OnCaptureChanged has normally run
        // EndPress before this returns. The call below covers a release without capture, and
        // running it twice does no harm.
        if (GetCapture() == this) ReleaseCapture();
        EndPress(*control);
        // EndPress leaves the drag items alone, so the dragged magnet can still be found here.
        if (chooserTarget != CMagnetCtrl::kNone) changed = control->ChooseSwap(chooserTarget, control->FindDraggedInRow());
        if (changed) {
            if (CWnd* page = control->GetPage()) page->SendMessage(WM_MB_MAGNETS_EDITED, 0, 0);
        }
        if (CScheduleData* data = GetAppDocument(); data && !refusal.m_strText.IsEmpty()) ReportRefusal(*data, refusal);
        Invalidate(FALSE);
    }
    CWnd::OnLButtonUp(flags, point);
}

void CMagnetCtrlBody::OnCaptureChanged(CWnd* wnd) {
    // The mouse was taken away: the press ends without an edit.
    if (CMagnetCtrl* control = GetControl(); control && control->m_bPressed && wnd != this) EndPress(*control);
    CWnd::OnCaptureChanged(wnd);
}

void CMagnetCtrlBody::EndPress(CMagnetCtrl& control) {
    // Clears the press but not the selection or the drag items, which the context menu needs
    // afterwards.
    control.m_bPressed = 0;
    control.m_bPressPending = 0;
    control.m_nPendingMove = -1;
    control.m_bDragActive = 0;
    control.m_pPressPane = nullptr;
    control.m_ptPress = CPoint(0, 0);
    control.m_nDragMode = CMagnetCtrl::kDragNone;
    if (CScheduleData* data = GetAppDocument()) data->Host().SetStatusText(LoadResString(AFX_IDS_IDLEMESSAGE));
    // The swap marks belong to this drag: a later one that computes none must not swap by them.
    if (CMagnetRow* row = control.GetCurrentRow())
        for (CMagnetItem& magnet : row->m_arrMagnets) magnet.m_nSwapMark = 0;
    if (control.m_nTimerId) control.KillTimer(control.m_nTimerId);
    // Zero means no timer, so a second call does not kill one again.
    control.m_nTimerId = 0;
    for (int i = 0; i < 2; ++i) {
        // The loop covers both panes, as the press may have left highlights in either; one without
        // a window is skipped.
        if (!control.GetPane(i).GetSafeHwnd()) continue;
        control.GetPane(i).GetTitle().SendMessage(WM_MB_HIGHLIGHT, 0, 0);
        // The drag's tip told what the dragged magnet would meet; it says nothing once it is dropped.
        if (CHtmlToolTip& tip = control.GetPane(i).GetBody().GetToolTip(); tip.GetSafeHwnd()) tip.Pop();
    }
}
