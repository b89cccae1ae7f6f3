/*
 * Decides whether lessons can trade places: two directly, three in a ring, or one by way of a free
 * hour. The swap tests ask how late a lesson may end in its new slot, then which entries other
 * than the swapped ones lie over that slot and whether the activity can stand beside them. Answers
 * about a piece can be kept in its m_answers and are reused without a check, so they must not
 * outlive a change of the document's entries. The plan index is optional and narrows the search
 * for entries.
 */
#include "timetable/swap_rules.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "model/lesson_hours.h"
#include "model/plan_index.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "timetable/can_place_activity_at.h"
#include "timetable/can_place_item.h"

namespace {

const COleDateTimeSpan kHour(0, 1, 0, 0);

// Later by 3 minutes or more.
bool Later(const COleDateTime& a, const COleDateTime& b) { return CompareTimesApprox(a, b) == 1; }

// kStrict refuses an end that is later by any amount; otherwise an overrun of less than 3 minutes
// passes.
bool EndsLater(const COleDateTime& end, const COleDateTime& latest, SwapEndTest test) {
    return test == SwapEndTest::kStrict ? end > latest : Later(end, latest);
}

struct Slot {
    COleDateTime start, end;
};

Slot SlotOf(const CSwapPiece& piece) { return {piece.m_dtStart, piece.GetEnd()}; }

// Serial 0 stands for no entry, so such a piece excludes nothing.
bool StandsFor(const CSwapPiece& piece, const CTimetableEntry& entry) {
    return piece.m_nEntry != 0 && entry.GetSerial() == piece.m_nEntry;
}

using EntryList = std::vector<const CTimetableEntry*>;

// The document positions of the entries that overlap the slot by more than 5 minutes, in
// document order.
std::vector<std::size_t> PositionsOverSlot(const CScheduleData& data, const Slot& slot, const CPlanIndex* index) {
    auto over = [&](const CTimetableEntry& entry) {
        return IntervalsOverlap(entry.m_dtStart, entry.GetEndTime(), slot.start, slot.end);
    };
    std::vector<std::size_t> positions;
    if (!index) {
        for (std::size_t p = 0; p < data.m_arrEntries.size(); ++p)
            if (over(data.m_arrEntries[p])) positions.push_back(p);
        return positions;
    }
    // The index only proposes entries near the slot; the same overlap test as in the full scan
    // decides.
    index->GetEntriesNear(slot.start, slot.end, positions);
    std::erase_if(positions, [&](std::size_t p) { return !over(data.m_arrEntries[p]); });
    return positions;
}

// The document's entries over the piece's slot, but those the excluded pieces stand for, in
// document order. The rules ask each activity about the entries over the slot it would take
// only: the entries over the other slots of a swap play no part there.
EntryList EntriesOverSlot(const CScheduleData& data, const CSwapPiece& piece,
                          std::initializer_list<const CSwapPiece*> excluded, const CPlanIndex* index) {
    std::optional<std::vector<std::size_t>> own;
    // Refers to the shared answer when the piece keeps one, else to a local that ends with the
    // call. The positions are stored before anything is excluded, so one stored list serves calls
    // that exclude different pieces.
    std::optional<std::vector<std::size_t>>& kept = piece.m_answers ? piece.m_answers->entriesOverSlot : own;
    if (!kept) kept = PositionsOverSlot(data, SlotOf(piece), index);
    const std::vector<std::size_t>& positions = *kept;
    EntryList list;
    list.reserve(positions.size());
    for (std::size_t p : positions) {
        const CTimetableEntry& entry = data.m_arrEntries[p];
        if (std::none_of(excluded.begin(), excluded.end(), [&](const CSwapPiece* e) { return StandsFor(*e, entry); }))
            list.push_back(&entry);
    }
    return list;
}

bool ActivityOverlapsSlot(const CScheduleData& data, int activityId, const Slot& slot, const CPlanIndex* index) {
    auto overlaps = [&](const CTimetableEntry& entry) {
        return entry.m_nActivity == activityId && IntervalsOverlap(entry.m_dtStart, entry.GetEndTime(), slot.start, slot.end);
    };
    if (!index) return std::any_of(data.m_arrEntries.begin(), data.m_arrEntries.end(), overlaps);
    for (std::size_t p : index->EntriesOfActivity(activityId))
        if (overlaps(data.m_arrEntries[p])) return true;
    return false;
}

}  // namespace

bool StaysOutOfSwaps(int state) {
    return state == kStateFixed || state == kStateSubstituted || state == kStateLinked || state == kStateRemark;
}

std::vector<COleDateTime> CollectFreeHours(const CScheduleData& data, const CEntity& entity, const CPlanIndex* index) {
    std::vector<COleDateTime> hours;
    // Only the plan's days: the entity's day slots reach past them, and a lesson moved beyond the
    // plan's last day would be removed by the next plan check.
    const int days = std::min(kMaxPlanDays, data.m_nDays);
    for (int i = 0; i < days; ++i) {
        // No free hour lies past the last lesson of the entity's bell schedule.
        const __time64_t dayEnd = GetLessonDayEnd(data, entity, i);
        // A day whose lessons do not end at least 3 minutes after its start offers no hours.
        if (CompareTime64Approx(dayEnd, entity.m_tDayStart[i]) != 1) continue;
        const COleDateTime day = data.GetDayDate(i);
        // Only hour and minute are taken from the entity's day start; the date is that of the plan
        // day.
        const COleDateTime from(day.GetYear(), day.GetMonth(), day.GetDay(), GetLocalHour(entity.m_tDayStart[i]),
                                GetLocalMinute(entity.m_tDayStart[i]), 0);
        const COleDateTime to(day.GetYear(), day.GetMonth(), day.GetDay(), GetLocalHour(dayEnd),
                              GetLocalMinute(dayEnd), 0);
        // Only the start of an hour has to lie before the end of the day: from 8:00 to 12:30 the
        // hours tried begin at 8, 9, 10, 11 and 12.
        for (COleDateTime t = from; Later(to, t); t += kHour) {
            const CTimetableEntry probe(t, kHour);
            if (entity.CanTakeEntry(data, probe, index)) hours.push_back(t);
        }
    }
    return hours;
}

// Call this before the piece is copied: a copy made earlier has no share in the answers.
void KeepSwapAnswers(CSwapPiece& piece) {
    if (!piece.m_answers) piece.m_answers = std::make_shared<CSwapPiece::Answers>();
}

COleDateTime SwapLatestEnd(const CScheduleData& data, const CSwapPiece& piece, const CPlanIndex* index) {
    if (piece.m_answers && piece.m_answers->latestEnd) return *piece.m_answers->latestEnd;
    const auto entry = data.FindEntryBySerial(piece.m_nEntry);
    // A piece without an entry, or whose entry is gone, asks with a null source and its own end.
    const CTimetableEntry* source = piece.m_nEntry == 0 || entry == data.m_arrEntries.end() ? nullptr : &*entry;
    const COleDateTime latest = data.GetLatestEndTime(source, piece.GetEnd(), index);
    if (piece.m_answers) piece.m_answers->latestEnd = latest;
    return latest;
}

int DirectSwapMark(const CScheduleData& data, const CSwapPiece& x, const CSwapPiece& w, const CPlanIndex* index) {
    if (x.m_nActivity == w.m_nActivity || StaysOutOfSwaps(x.m_nState) || x.m_bGroupItem) return 0;
    if (!CanPlaceActivityAt(data, x, w, index)) return 0;
    const COleDateTime latestW = SwapLatestEnd(data, w, index);
    const COleDateTime latestX = SwapLatestEnd(data, x, index);
    // The lengths may differ, so each lesson is measured in the other's slot. If x lasts two hours
    // and w starts at 10:00 with a latest end of 11:00, x would end at 12:00 and the swap is
    // refused.
    if (Later(w.m_dtStart + x.m_tsLength, latestW) || Later(x.m_dtStart + w.m_tsLength, latestX)) return 0;
    if (CompareTimesApprox(x.m_dtStart, w.m_dtStart) == 0) return 0;
    // No entry is excluded here, so w's own entry counts as well as the other lessons of its
    // activity: a w that already reaches into x's slot by more than 5 minutes is refused.
    if (ActivityOverlapsSlot(data, w.m_nActivity, SlotOf(x), index)) return 0;

    const EntryList overX = EntriesOverSlot(data, x, {&x, &w}, index);
    const EntryList overW = EntriesOverSlot(data, w, {&x, &w}, index);
    // With no other entries over either slot, it is left to test w's activity in x's slot, over
    // x's length.
    if (overX.empty() && overW.empty()) {
        if (data.FindActivity(w.m_nActivity) == data.m_arrActivities.end()) return 0;
        CTimetableEntry probe(x.m_dtStart, x.m_tsLength);
        probe.m_nActivity = w.m_nActivity;
        return data.CanPlaceEntryByOverlaps(w.m_nActivity, probe) ? kSwapDirect : 0;
    }
    // The order decides the mark: when w's activity cannot stand in x's slot the answer is 0, but
    // when only x's activity fails in w's slot, x may still go to a third place.
    if (!CanPlaceActivity(data, w.m_nActivity, overX, x.m_dtStart, x.GetEnd())) return 0;
    if (CanPlaceActivity(data, x.m_nActivity, overW, w.m_dtStart, w.GetEnd())) return kSwapDirect;
    return kSwapNeedsThirdPlace;
}

bool MayRotate(const CScheduleData& data, const CSwapPiece& x, const CSwapPiece& w, SwapEndTest test,
               const CPlanIndex* index) {
    // Two group items are compared by group and two single items by activity; a mixed pair passes
    // both tests.
    if (x.m_bGroupItem && w.m_bGroupItem && x.m_nGroup == w.m_nGroup) return false;
    if (!x.m_bGroupItem && !w.m_bGroupItem && x.m_nActivity == w.m_nActivity) return false;
    if (CompareTimesApprox(x.m_dtStart, w.m_dtStart) == 0) return false;
    return !EndsLater(x.m_dtStart + w.m_tsLength, SwapLatestEnd(data, x, index), test);
}

// The ring moves w to x's slot, x to p's and p to w's. Whether w ends in time in x's slot is not
// tested here: MayRotate does that for the same x and w, and so has to be asked as well.
bool CanRotate(const CScheduleData& data, const CSwapPiece& x, const CSwapPiece& w, const CSwapPiece& p,
               const COleDateTime& latestW, SwapEndTest test, const CPlanIndex* index) {
    if (EndsLater(p.m_dtStart + x.m_tsLength, SwapLatestEnd(data, p, index), test) ||
        EndsLater(w.m_dtStart + p.m_tsLength, latestW, test))
        return false;
    // Each list is made only when it is asked about: most rotations fail on the first slot.
    const EntryList overX = EntriesOverSlot(data, x, {&x, &w, &p}, index);
    std::optional<EntryList> overW, overP;
    // Only a clear first slot makes the short way out possible, so the other two lists are made
    // early just then. If one of them has entries, both are used again below.
    if (overX.empty()) {
        overW = EntriesOverSlot(data, w, {&x, &w, &p}, index);
        overP = EntriesOverSlot(data, p, {&x, &w, &p}, index);
        if (overW->empty() && overP->empty()) return true;
    }
    if (!CanPlaceActivity(data, w.m_nActivity, overX, x.m_dtStart, x.GetEnd())) return false;
    if (!overP) overP = EntriesOverSlot(data, p, {&x, &w, &p}, index);
    if (!CanPlaceActivity(data, x.m_nActivity, *overP, p.m_dtStart, p.GetEnd())) return false;
    if (!overW) overW = EntriesOverSlot(data, w, {&x, &w, &p}, index);
    return CanPlaceActivity(data, p.m_nActivity, *overW, w.m_dtStart, w.GetEnd());
}

// Tries x's activity at t for as long as w lasts, with a temporary entry that never joins the
// document.
bool FreeHourTakes(const CScheduleData& data, const CSwapPiece& x, const CSwapPiece& w, const COleDateTime& t,
                   const CPlanIndex* index) {
    CTimetableEntry probe(t, w.m_tsLength);
    probe.m_nActivity = x.m_nActivity;
    return data.CanPlaceEntry(x.m_nActivity, 0, probe, index) != 0;
}
