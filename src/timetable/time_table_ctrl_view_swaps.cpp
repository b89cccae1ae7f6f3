// Swaps of a timetable pane: the swap marks of a press on an item, the three-way rotations, the
// swap chooser and its preview.
//
// The rules look at the document entries that share time with two or three spans. A press
// works out once, with a plan index, each item's latest end and the entries over its slot, so
// the marks of a press cost what the items near each other cost, not the whole timetable per
// pair or triple of items.
#include <algorithm>

#include "controls/app_document.h"
#include "frame/refusal_report.h"
#include "model/description_texts.h"
#include "model/placement_refusal.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"
#include "timetable/slot_text.h"
#include "timetable/swap_rules.h"
#include "timetable/time_table_ctrl_view.h"

SwapChooserFn CTimeTableCtrlView::s_swapChooser;

namespace {

CSwapPiece PieceOf(const CTimeTableItem& item) {
    CSwapPiece piece;
    piece.m_nEntry = item.m_bGroupItem ? 0 : item.m_nSource;
    piece.m_bGroupItem = item.m_bGroupItem;
    piece.m_nActivity = item.m_nActivity;
    piece.m_nGroup = item.m_nGroup;
    piece.m_nState = item.m_nState;
    piece.m_dtStart = item.m_dtStart;
    piece.m_tsLength = item.m_tsLength;
    return piece;
}

std::vector<CSwapPiece> PiecesOf(const std::vector<CTimeTableItem>& items) {
    std::vector<CSwapPiece> pieces;
    pieces.reserve(items.size());
    for (const CTimeTableItem& item : items) pieces.push_back(PieceOf(item));
    return pieces;
}

// The piece of an item among the pieces of the items; own, the item's own piece, for an item
// that is not one of them.
const CSwapPiece& PieceAmong(const std::vector<CTimeTableItem>& items, const std::vector<CSwapPiece>& pieces,
                             const CTimeTableItem* item, const CSwapPiece& own) {
    const bool among = !items.empty() && item >= items.data() && item < items.data() + items.size();
    return among ? pieces[static_cast<std::size_t>(item - items.data())] : own;
}

// 18 when w, x and another of the pieces (the pieces x and w themselves passed over) can
// rotate, or when x can take a free hour for w's length; else 0.
int ThreeWayMark(const CScheduleData& data, const CSwapPiece& x, const CSwapPiece& w,
                 const std::vector<CSwapPiece>& pieces, const std::vector<COleDateTime>& freeHours,
                 const CPlanIndex* index) {
    if (!MayRotate(data, x, w, SwapEndTest::kApprox, index)) return 0;
    const COleDateTime latestW = SwapLatestEnd(data, w, index);
    for (const CSwapPiece& p : pieces) {
        if (&p == &x || &p == &w || StaysOutOfSwaps(p.m_nState)) continue;
        if (CanRotate(data, x, w, p, latestW, SwapEndTest::kApprox, index)) return kSwapIndirect;
    }
    for (const COleDateTime& t : freeHours)
        if (FreeHourTakes(data, x, w, t, index)) return kSwapIndirect;
    return 0;
}

}  // namespace

std::vector<COleDateTime> CTimeTableCtrlView::CollectFreeHours(const CScheduleData& data,
                                                               const CPlanIndex* index) const {
    const auto entity = data.FindCurrentEntity();
    if (entity == data.m_arrEntities.end()) return {};
    return ::CollectFreeHours(data, *entity, index);
}

const CPlanIndex& CTimeTableCtrlView::SwapIndex(const CScheduleData& data) {
    if (!m_swapIndex) m_swapIndex = std::make_unique<CPlanIndexCache>();
    return m_swapIndex->Get(data);
}

void CTimeTableCtrlView::ComputeSwapMarks() {
    CScheduleData* data = GetAppDocument();
    if (!data) return;
    IModelHost& host = data->Host();
    IProgress& bar = host.ShowProgress(LoadResString(IDS_SWAP_MARKS_PROGRESS));
    // The full count: a plan may hold more items than a 16-bit range takes.
    bar.SetRange(0, static_cast<int>(m_arrItems.size()));
    bar.SetPos(0);
    bar.SetStep(1);
    host.BeginWaitCursor();

    const CPlanIndex& index = SwapIndex(*data);
    const std::vector<COleDateTime> freeHours = CollectFreeHours(*data, &index);
    std::vector<CSwapPiece> pieces = PiecesOf(m_arrItems);
    for (CSwapPiece& piece : pieces) KeepSwapAnswers(piece);
    const CTimeTableItem* current = GetCurrentItem();
    const CSwapPiece* w = current ? &pieces[static_cast<std::size_t>(current - m_arrItems.data())] : nullptr;
    for (std::size_t i = 0; i < m_arrItems.size(); ++i) {
        CTimeTableItem& item = m_arrItems[i];
        // A selected item moves with the current one, so it offers no swap, whatever it offered before.
        item.m_nSwapMark = 0;
        if (w && !item.m_bSelected && item.m_nState != kStateFixed) {
            const int mark = DirectSwapMark(*data, pieces[i], *w, &index);
            item.m_nSwapMark =
                mark == kSwapNeedsThirdPlace ? ThreeWayMark(*data, pieces[i], *w, pieces, freeHours, &index) : mark;
        }
        bar.StepIt();
    }

    host.HideProgress();
    host.EndWaitCursor();
}

void CTimeTableCtrlView::ClearSwapMarks() {
    for (CTimeTableItem& item : m_arrItems) item.m_nSwapMark = 0;
}

int CTimeTableCtrlView::GetSwapMark(const CTimeTableItem* x, const CTimeTableItem* w,
                                    const std::vector<COleDateTime>& freeHours, const CPlanIndex* index) const {
    const CScheduleData* data = GetAppDocument();
    if (!data || !x || !w) return 0;
    const int mark = DirectSwapMark(*data, PieceOf(*x), PieceOf(*w), index);
    return mark == kSwapNeedsThirdPlace ? FindThreeWaySwap(x, w, freeHours, index) : mark;
}

int CTimeTableCtrlView::FindThreeWaySwap(const CTimeTableItem* x, const CTimeTableItem* w,
                                         const std::vector<COleDateTime>& freeHours, const CPlanIndex* index) const {
    const CScheduleData* data = GetAppDocument();
    if (!data || !x || !w || x == w) return 0;
    const std::vector<CSwapPiece> pieces = PiecesOf(m_arrItems);
    const CSwapPiece ownX = PieceOf(*x), ownW = PieceOf(*w);
    return ThreeWayMark(*data, PieceAmong(m_arrItems, pieces, x, ownX), PieceAmong(m_arrItems, pieces, w, ownW), pieces,
                        freeHours, index);
}

void CTimeTableCtrlView::SwapStarts(CTimeTableItem* a, CTimeTableItem* b) {
    if (a && b) std::swap(a->m_dtStart, b->m_dtStart);
}

int CTimeTableCtrlView::ChooseSwap(CTimeTableItem* x, CTimeTableItem* w) {
    m_bSwapApplied = 0;
    CScheduleData* data = GetAppDocument();
    if (!data || !x || !w || x == w) return 0;
    const CPlanIndex& index = SwapIndex(*data);
    std::vector<CSwapPiece> pieces = PiecesOf(m_arrItems);
    for (CSwapPiece& piece : pieces) KeepSwapAnswers(piece);
    const CSwapPiece ownX = PieceOf(*x), ownW = PieceOf(*w);
    const CSwapPiece& xp = PieceAmong(m_arrItems, pieces, x, ownX);
    const CSwapPiece& wp = PieceAmong(m_arrItems, pieces, w, ownW);
    if (!MayRotate(*data, xp, wp, SwapEndTest::kApprox, &index)) return 0;

    const COleDateTime latestW = SwapLatestEnd(*data, wp, &index);
    std::vector<CSwapCandidate> candidates;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const CSwapPiece& p = pieces[i];
        if (&p == &xp || &p == &wp || StaysOutOfSwaps(p.m_nState)) continue;
        if (::CanRotate(*data, xp, wp, p, latestW, SwapEndTest::kApprox, &index))
            candidates.push_back({m_arrItems[i].m_nSource, FormatSwapPartnerText(*data, m_arrItems[i].m_strTitle, p.m_dtStart)});
    }
    std::vector<CSwapFreeSlot> freeSlots;
    for (const COleDateTime& t : CollectFreeHours(*data, &index))
        if (FreeHourTakes(*data, xp, wp, t, &index))
            freeSlots.push_back({t, FormatFreeHourText(*data, x->m_strTitle, t)});
    if ((candidates.empty() && freeSlots.empty()) || !s_swapChooser) return 0;
    // Only free hours to offer: the chooser, and the message panel behind it, say why the two
    // lessons cannot exchange.
    CString refusal;
    if (candidates.empty() && !x->m_bGroupItem && !w->m_bGroupItem) {
        const CProblem problem = DescribeSwapRefusal(*data, w->m_nSource, x->m_nSource);
        refusal = problem.m_strText;
        ReportRefusal(*data, problem);
    }

    m_nSwapTarget = static_cast<int>(x - m_arrItems.data());
    m_nSwapSource = static_cast<int>(w - m_arrItems.data());
    m_body.SetToolTipsOn(0);
    const CSwapChoice choice = s_swapChooser(*this, candidates, freeSlots, refusal);

    bool applied = false;
    if (choice.m_bOk && choice.m_bCandidate) {
        CTimeTableItem* chosen = nullptr;
        for (CTimeTableItem& item : m_arrItems)
            if (!item.m_bGroupItem && item.m_nSource == choice.m_nEntry) chosen = &item;
        if (chosen) {
            const COleDateTime xStart = x->m_dtStart, chosenStart = chosen->m_dtStart, wStart = w->m_dtStart;
            w->m_dtStart = xStart;
            x->m_dtStart = chosenStart;
            chosen->m_dtStart = wStart;
            applied = true;
        }
    } else if (choice.m_bOk && CompareTimesApprox(choice.m_dtFreeTime, COleDateTime(2000, 1, 1, 0, 0, 0)) != 0 &&
               choice.m_dtFreeTime.GetStatus() == COleDateTime::valid) {
        const COleDateTime xStart = x->m_dtStart;
        w->m_dtStart = xStart;
        x->m_dtStart = choice.m_dtFreeTime;
        applied = true;
    }
    m_bSwapApplied = applied ? 1 : 0;
    // After an applied choice the tips stay off until the page refills the pane.
    if (!applied) m_body.SetToolTipsOn(1);
    if (m_body.GetSafeHwnd()) m_body.Invalidate(FALSE);
    return 1;
}

LRESULT CTimeTableCtrlView::OnSwapPreviewOn(WPARAM, LPARAM) {
    m_bSwapPreview = 1;
    if (m_body.GetSafeHwnd()) m_body.Invalidate(FALSE);
    return 0;
}

LRESULT CTimeTableCtrlView::OnSwapPreviewOff(WPARAM, LPARAM) {
    m_bSwapPreview = 0;
    if (m_body.GetSafeHwnd()) m_body.Invalidate(FALSE);
    return 0;
}

LRESULT CTimeTableCtrlView::OnSwapChoice(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0) {
        m_nSwapChoice = kNone;
        for (std::size_t i = 0; i < m_arrItems.size(); ++i)
            if (!m_arrItems[i].m_bGroupItem && m_arrItems[i].m_nSource == static_cast<std::uint64_t>(wParam))
                m_nSwapChoice = static_cast<int>(i);
    } else {
        m_nSwapChoice = kNone;
        if (wParam) m_dtSwapFreeTime = *reinterpret_cast<const COleDateTime*>(wParam);
    }
    return 0;
}
