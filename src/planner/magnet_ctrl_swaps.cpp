// Swaps of the magnet board: the swap marks of a drag, direct exchanges, three-way rotations
// through the swap chooser and its preview. The rules are the timetable's (timetable/swap_rules):
// a press works out once, with a plan index, each magnet's latest end and the entries over its
// slot, so that marking a row costs what the entries near its magnets cost rather than the
// whole timetable per pair of magnets.
#include <cstdint>
#include <optional>
#include <vector>

#include "controls/app_document.h"
#include "frame/refusal_report.h"
#include "model/model_host.h"
#include "model/placement_refusal.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "planner/magnet_ctrl.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"
#include "timetable/slot_text.h"
#include "timetable/swap_rules.h"

// While this is empty, ChooseSwap returns false before it touches the preview state.
SwapChooserFn CMagnetCtrl::s_swapChooser;

namespace {

// The piece holds the entry's own start and length, taken by value, so it keeps describing the old
// place after the magnet is moved.
CSwapPiece PieceOf(const CMagnetItem& magnet) {
    CSwapPiece piece;
    piece.m_nEntry = magnet.m_nEntry;
    piece.m_bGroupItem = magnet.m_bGroupItem;
    piece.m_nActivity = magnet.m_nActivity;
    piece.m_nGroup = magnet.m_nGroup;
    piece.m_nState = magnet.m_nState;
    piece.m_dtStart = magnet.m_dtEntryStart;
    piece.m_tsLength = magnet.m_tsEntryLength;
    return piece;
}

// A rotation through another lesson of the dragged activity would put that activity twice on
// the dragged lesson's day and move the target to the other lesson's day: no exchange of the two.
bool RepeatsDraggedActivity(const CSwapPiece& p, const CSwapPiece& dragged) {
    // As soon as one of the two is a group item the answer is false, whatever their activity
    // numbers say.
    return !p.m_bGroupItem && !dragged.m_bGroupItem && p.m_nActivity == dragged.m_nActivity;
}

// The row's last magnet of the entry; null for none.
CMagnetItem* FindByEntry(CMagnetRow& row, std::uint64_t entry) {
    // The loop runs to the end, so a later match replaces an earlier one. The pointer leads into
    // the row's own magnets and must be fetched again after the row may have changed, as
    // ChooseSwap does after its chooser.
    CMagnetItem* found = nullptr;
    for (CMagnetItem& magnet : row.m_arrMagnets)
        if (magnet.m_nEntry == entry) found = &magnet;
    return found;
}

}  // namespace

// The result is empty when no document is open or the current row's entity is no longer in it;
// callers then simply find no free hour to try.
std::vector<COleDateTime> CMagnetCtrl::CollectRowFreeHours(const CPlanIndex* index) const {
    const CScheduleData* data = GetAppDocument();
    if (!data) return {};
    const auto entity = data->FindEntity(m_nCurrentRowId);
    if (entity == data->m_arrEntities.end()) return {};
    // Only hours of the plan's days: the entity's day slots reach past them.
    std::vector<COleDateTime> hours = CollectFreeHours(*data, *entity, index);
    std::erase_if(hours, [this](const COleDateTime& t) { return !m_firstPane.GetTitle().HasDay(t); });
    return hours;
}

// The pieces keep the order of the row's magnets, so pieces[i] belongs to m_arrMagnets[i].
// MarkSwapTargets and ChooseSwap rely on this and use one number for both; leaving a magnet out
// here would shift their results. Without an index the pieces carry no kept answers.
std::vector<CSwapPiece> CMagnetCtrl::RowPieces(const CPlanIndex* index) const {
    std::vector<CSwapPiece> pieces;
    const CScheduleData* data = GetAppDocument();
    const int row = FindRow(m_nCurrentRowId);
    if (!data || row == kNone) return pieces;
    for (const CMagnetItem& magnet : m_arrRows[row].m_arrMagnets) {
        pieces.push_back(PieceOf(magnet));
        // Worked out once: every mark and rotation asks for them.
        if (index) KeepSwapAnswers(pieces.back());
    }
    return pieces;
}

void CMagnetCtrl::MarkSwapTargets() {
    CScheduleData* data = GetAppDocument();
    CMagnetRow* row = GetRow(m_nCurrentRowId);
    if (!data || !row) return;
    // The drag items must be filled before the dragged piece is read from their front below.
    CopySelectionToDrag();
    IModelHost& host = data->Host();
    IProgress& bar = host.ShowProgress(LoadResString(IDS_SWAP_MARKS_PROGRESS));
    bar.SetRange(0, static_cast<int>(row->m_arrMagnets.size()));
    bar.SetPos(0);
    bar.SetStep(1);
    host.BeginWaitCursor();

    // One index serves the whole marking and is handed down to each rule, so it has to outlive the
    // loop. It describes the timetable as it stands now, and nothing in the loop moves an entry.
    const CPlanIndex index(*data);
    const std::vector<COleDateTime> freeHours = CollectRowFreeHours(&index);
    const std::vector<CSwapPiece> pieces = RowPieces(&index);
    std::optional<CSwapPiece> dragged;
    // A group magnet's release always moves it, so its drag offers no swaps.
    if (!m_arrDragItems.empty() && !m_arrDragItems.front().m_bGroupItem) {
        // Only the first drag item counts, also when several magnets are selected.
        dragged = PieceOf(m_arrDragItems.front());
        KeepSwapAnswers(*dragged);
    }
    for (std::size_t i = 0; i < row->m_arrMagnets.size(); ++i) {
        CMagnetItem& magnet = row->m_arrMagnets[i];
        // No mark of an earlier drag stays behind.
        magnet.m_nSwapMark = 0;
        // Selected magnets and fixed ones keep the mark 0 set just above, as does the whole row
        // when there is no dragged piece.
        if (dragged && !magnet.m_bSelected && magnet.m_nState != kStateFixed)
            magnet.m_nSwapMark = MarkOf(pieces[i], *dragged, pieces, freeHours, &index);
        bar.StepIt();
    }

    // The early return stands before the progress bar and the wait cursor are shown, so both are
    // paired with their ends here.
    host.HideProgress();
    host.EndWaitCursor();
}

// For a single question: the row's pieces are built anew at each call and without kept answers.
// MarkSwapTargets calls MarkOf directly to avoid paying for that at each magnet.
int CMagnetCtrl::GetSwapMark(const CMagnetItem* m, const CMagnetItem* d, const std::vector<COleDateTime>& freeHours,
                             const CPlanIndex* index) const {
    if (!m || !d) return 0;
    return MarkOf(PieceOf(*m), PieceOf(*d), RowPieces(nullptr), freeHours, index);
}

// Skips the direct test, so the answer speaks only of a rotation or a free hour, even where the
// two could exchange directly.
int CMagnetCtrl::GetIndirectSwapMark(const CMagnetItem& m, const CMagnetItem& d,
                                     const std::vector<COleDateTime>& freeHours, const CPlanIndex* index) const {
    return IndirectMark(PieceOf(m), PieceOf(d), RowPieces(nullptr), freeHours, index);
}

int CMagnetCtrl::MarkOf(const CSwapPiece& m, const CSwapPiece& d, const std::vector<CSwapPiece>& row,
                        const std::vector<COleDateTime>& freeHours, const CPlanIndex* index) const {
    const CScheduleData* data = GetAppDocument();
    if (!data) return 0;
    // The direct rule decides first. Only its verdict that a third place is needed starts the
    // costlier search; other verdicts are returned as they are.
    const int mark = DirectSwapMark(*data, m, d, index);
    return mark == kSwapNeedsThirdPlace ? IndirectMark(m, d, row, freeHours, index) : mark;
}

// Looks for a third place: d takes m's slot and m goes either to the slot of a row piece p, which
// takes d's, or to a free hour. The search ends at the first hit, since the mark says only that a
// way exists. 0 means the pair may not rotate at all, kSwapNotFound that it may but no place was
// found.
int CMagnetCtrl::IndirectMark(const CSwapPiece& m, const CSwapPiece& d, const std::vector<CSwapPiece>& row,
                              const std::vector<COleDateTime>& freeHours, const CPlanIndex* index) const {
    const CScheduleData* data = GetAppDocument();
    if (!data || m.m_nEntry == d.m_nEntry) return 0;
    if (!MayRotate(*data, m, d, SwapEndTest::kStrict, index)) return 0;
    // This end depends on d alone, so it is worked out before the loop rather than for each p.
    const COleDateTime latestD = SwapLatestEnd(*data, d, index);
    for (const CSwapPiece& p : row) {
        // The third piece must be a real third one: neither of the pair, not in a state that stays
        // out of swaps, and no repeat of the dragged activity.
        if (p.m_nEntry == m.m_nEntry || p.m_nEntry == d.m_nEntry || StaysOutOfSwaps(p.m_nState) ||
            RepeatsDraggedActivity(p, d))
            continue;
        if (CanRotate(*data, m, d, p, latestD, SwapEndTest::kStrict, index)) return kSwapIndirect;
    }
    // Tried after the row's pieces. No third lesson moves here, so the test needs just the pair
    // and the hour.
    for (const COleDateTime& t : freeHours)
        if (FreeHourTakes(*data, m, d, t, index)) return kSwapIndirect;
    return kSwapNotFound;
}

int CMagnetCtrl::ItemAtDragPoint() const {
    const int row = FindRow(m_nCurrentRowId);
    if (row == kNone) return kNone;
    // The vertical offset turns the window's y into the y of the scrolled rows: y 40 with an
    // offset of 100 asks for 140. Negative answers of ItemAt are folded into kNone, so callers
    // test one value.
    const int item = m_arrRows[row].ItemAt(m_ptDrag.x, m_ptDrag.y + m_nVerticalOffset, 0);
    return item < 0 ? kNone : item;
}

void CMagnetCtrl::SwapStarts(int a, int b) {
    CMagnetRow* row = GetRow(m_nCurrentRowId);
    if (!row) return;
    const int count = static_cast<int>(row->m_arrMagnets.size());
    // Indexes outside the row change nothing.
    if (a < 0 || b < 0 || a >= count || b >= count) return;
    CMagnetItem& first = row->m_arrMagnets[a];
    CMagnetItem& second = row->m_arrMagnets[b];
    // Held as a copy so that the second magnet gets the old start, not the one just given to the
    // first. With starts of 8:00 and 10:00, the first is passed 10:00 and the second 8:00.
    const COleDateTime firstStart = first.m_dtEntryStart;
    first.SetStartHour(second.m_dtEntryStart);
    second.SetStartHour(firstStart);
}

// Offers the third places for an exchange and carries out the choice. Both arguments are indexes
// into the current row's magnets and must differ. On false no start has been changed, because each
// check comes before the first SetStartHour; true means that two or three magnets were given new
// starts.
bool CMagnetCtrl::ChooseSwap(int target, int dragged) {
    CScheduleData* data = GetAppDocument();
    CMagnetRow* row = GetRow(m_nCurrentRowId);
    if (!data || !row) return false;
    const int count = static_cast<int>(row->m_arrMagnets.size());
    if (target < 0 || dragged < 0 || target >= count || dragged >= count || target == dragged) return false;
    const auto entity = data->FindEntity(m_nCurrentRowId);
    if (entity == data->m_arrEntities.end()) return false;
    // Copies: the magnets are found again by their entries once the chooser has closed.
    const CMagnetItem m = row->m_arrMagnets[target], d = row->m_arrMagnets[dragged];
    const CPlanIndex index(*data);
    const std::vector<CSwapPiece> pieces = RowPieces(&index);
    // x and w refer into pieces, which must not grow or shrink from here on.
    const CSwapPiece& x = pieces[target];
    const CSwapPiece& w = pieces[dragged];
    if (!MayRotate(*data, x, w, SwapEndTest::kStrict, &index)) return false;

    const COleDateTime latestD = SwapLatestEnd(*data, w, &index);
    std::vector<CSwapCandidate> candidates;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const CSwapPiece& p = pieces[i];
        // The same pieces are passed over as in IndirectMark, but here the search goes on after a
        // hit, to list the choices.
        if (p.m_nEntry == x.m_nEntry || p.m_nEntry == w.m_nEntry || StaysOutOfSwaps(p.m_nState) ||
            RepeatsDraggedActivity(p, w))
            continue;
        // A partner on a day the first pane's title does not have is not offered.
        if (!m_firstPane.GetTitle().HasDay(p.m_dtStart)) continue;
        if (CanRotate(*data, x, w, p, latestD, SwapEndTest::kStrict, &index))
            candidates.push_back({p.m_nEntry, FormatSwapPartnerText(*data, row->m_arrMagnets[i].FormatTitle(*data),
                                                                     p.m_dtStart)});
    }
    std::vector<CSwapFreeSlot> freeSlots;
    for (const COleDateTime& t : CollectRowFreeHours(&index))
        if (FreeHourTakes(*data, x, w, t, &index))
            freeSlots.push_back({t, FormatFreeHourText(*data, m.FormatTitle(*data), t)});
    if ((candidates.empty() && freeSlots.empty()) || !s_swapChooser) return false;
    // Only free hours to offer: the chooser, and the message panel behind it, say why the two
    // lessons cannot exchange.
    CString refusal;
    if (candidates.empty()) {
        // The dragged lesson comes first and the target second, which is the reverse of this
        // method's own arguments.
        const CProblem problem = DescribeSwapRefusal(*data, w.m_nEntry, x.m_nEntry);
        refusal = problem.m_strText;
        ReportRefusal(*data, problem);
    }

    // GetSwapPreviewPoints reads these three while the chooser is open. The third stays kNone
    // until OnSetSwapCandidate names a magnet, so they must be set before the chooser starts.
    m_nSwapTarget = target;
    m_nThirdMagnet = kNone;
    m_nDraggedMagnet = dragged;
    SetBodyToolTips(0);
    const CSwapChoice choice = s_swapChooser(*this, candidates, freeSlots, refusal);
    // Cleared whichever way the chooser was closed, so that a preview left showing does not
    // outlast it.
    m_bSwapPreview = 0;
    SetBodyToolTips(1);

    // Neither the old row pointer nor the indexes target and dragged are used after this point; a
    // magnet that has gone ends the exchange.
    row = GetRow(m_nCurrentRowId);
    CMagnetItem* mi = row ? FindByEntry(*row, m.m_nEntry) : nullptr;
    CMagnetItem* di = row ? FindByEntry(*row, d.m_nEntry) : nullptr;
    if (!choice.m_bOk || !mi || !di) return false;
    // The rotation works from the starts before it. With d on Monday 8:00, m on Tuesday 9:00 and p
    // on Wednesday 10:00, d gets Tuesday 9:00, m Wednesday 10:00 and p Monday 8:00. The start of p
    // is read before p itself is moved.
    const COleDateTime mStart = mi->m_dtEntryStart, dStart = di->m_dtEntryStart;
    if (choice.m_bCandidate) {
        CMagnetItem* pi = FindByEntry(*row, choice.m_nEntry);
        if (!pi) return false;
        di->SetStartHour(mStart);
        mi->SetStartHour(pi->m_dtEntryStart);
        pi->SetStartHour(dStart);
        return true;
    }
    // An invalid time and midnight of 1 January 2000 both count as no hour chosen.
    if (choice.m_dtFreeTime.GetStatus() != COleDateTime::valid ||
        CompareTimesApprox(choice.m_dtFreeTime, COleDateTime(2000, 1, 1, 0, 0, 0)) == 0)
        return false;
    // With a free hour just two magnets move, and the dragged lesson's old slot is left empty by
    // them.
    di->SetStartHour(mStart);
    mi->SetStartHour(choice.m_dtFreeTime);
    return true;
}

CString CMagnetCtrl::FormatFreeTimeText(const CItemTime& block) const {
    const CScheduleData* data = GetAppDocument();
    return data ? FormatSlotText(*data, block) : CString();
}

// The chooser's preview --------------------------------------------------------------------------------

void CMagnetCtrl::SetBodyToolTips(int on) {
    for (int i = 0; i < 2; ++i) {
        CMagnetCtrlBody& body = GetPane(i).GetBody();
        body.m_bToolTips = on;
        // Clearing the flag alone would leave a tip that is already on screen, so it is hidden at
        // once. The handle test covers a tip window that has not been created.
        if (!on && body.GetToolTip().GetSafeHwnd()) body.GetToolTip().HideNow();
    }
}

LRESULT CMagnetCtrl::OnShowSwapPreview(WPARAM, LPARAM) {
    // The flag is set before the repaint so that the repaint finds it.
    m_bSwapPreview = 1;
    RepaintBodiesAndHeader();
    SetBodyToolTips(0);
    return 0;
}

LRESULT CMagnetCtrl::OnHideSwapPreview(WPARAM, LPARAM) {
    m_bSwapPreview = 0;
    RepaintBodiesAndHeader();
    SetBodyToolTips(1);
    return 0;
}

// lParam decides how wParam is read: 0 makes it an entry number, another value makes it the
// address of a COleDateTime. The time is copied here, so it has to live only until the message
// returns.
LRESULT CMagnetCtrl::OnSetSwapCandidate(WPARAM wParam, LPARAM lParam) {
    // Reset first: after a free hour, or an entry the row does not hold, the preview falls back to
    // the free time.
    m_nThirdMagnet = kNone;
    if (lParam != 0) {
        if (wParam) m_dtPreviewFreeTime = *reinterpret_cast<const COleDateTime*>(wParam);
        return 0;
    }
    const int row = FindRow(m_nCurrentRowId);
    if (row == kNone) return 0;
    const auto& magnets = m_arrRows[row].m_arrMagnets;
    for (std::size_t i = 0; i < magnets.size(); ++i)
        if (magnets[i].m_nEntry == static_cast<std::uint64_t>(wParam)) m_nThirdMagnet = static_cast<int>(i);
    return 0;
}

// Gives the three centres between which the preview is drawn. On false the points are left as they
// were. The stored indexes are checked against the present number of magnets, because the row may
// have changed since ChooseSwap set them.
bool CMagnetCtrl::GetSwapPreviewPoints(CPoint& target, CPoint& choice, CPoint& dragged) const {
    const int index = FindRow(m_nCurrentRowId);
    if (index == kNone) return false;
    const CMagnetRow& row = m_arrRows[index];
    const int count = static_cast<int>(row.m_arrMagnets.size());
    const auto valid = [count](int i) { return i >= 0 && i < count; };
    if (!valid(m_nSwapTarget) || !valid(m_nDraggedMagnet)) return false;
    target = row.m_arrMagnets[m_nSwapTarget].m_rect.CenterPoint();
    dragged = row.m_arrMagnets[m_nDraggedMagnet].m_rect.CenterPoint();
    // Without a valid third magnet the chosen place is the free hour, which has no magnet to take
    // a centre from.
    choice = valid(m_nThirdMagnet) ? row.m_arrMagnets[m_nThirdMagnet].m_rect.CenterPoint()
                                   : GetFreeTimePoint(m_dtPreviewFreeTime);
    return true;
}

CPoint CMagnetCtrl::GetFreeTimePoint(const COleDateTime& time) const {
    const int index = FindRow(m_nCurrentRowId);
    if (index == kNone) return CPoint(0, 0);
    const CRect& rect = m_arrRows[index].m_rect;
    int left = 0, right = 0;
    // Just the left edge is used, so the five minutes merely give the call a span. When the day
    // has no column the call writes nothing and left stays 0.
    m_firstPane.GetTitle().TimeSpanToX(time, COleDateTimeSpan(0, 0, 5, 0), left, right);
    // Halfway down the row: a row from 100 to 140 gives 120.
    return CPoint(left, (rect.top + rect.bottom) / 2);
}
