/*
 * Folds overlapping magnets of a row into one shown magnet, finds the magnet under a point and
 * tells whether two rows look the same. Normalise replaces the magnet list, so an index from
 * ItemAt holds only until its next call. The comparisons include rectangles and go element by
 * element, so both rows must be laid out first and the same items in another order count as
 * different.
 */
#include "planner/magnet_row.h"

#include <algorithm>
#include <iterator>

#include "model/merge_sort.h"
#include "model/time_values.h"

namespace {

bool SameBlocks(const std::vector<CItemTime>& a, const std::vector<CItemTime>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CItemTime& x, const CItemTime& y) {
        return x.m_dtStart == y.m_dtStart && x.m_tsDuration == y.m_tsDuration;
    });
}

bool SameMerged(const CMergedEntry& a, const CMergedEntry& b) {
    return a.m_nEntry == b.m_nEntry && a.m_nActivity == b.m_nActivity && a.m_nState == b.m_nState &&
           a.m_dtStart == b.m_dtStart && a.m_tsLength == b.m_tsLength && a.m_bGroupItem == b.m_bGroupItem &&
           a.m_nGroup == b.m_nGroup;
}

bool SameMagnet(const CMagnetItem& a, const CMagnetItem& b) {
    return a.m_rect == b.m_rect && a.m_nEntry == b.m_nEntry && a.m_nActivity == b.m_nActivity &&
           a.m_nGroup == b.m_nGroup && a.m_bGroupItem == b.m_bGroupItem && a.m_nState == b.m_nState &&
           a.m_bSelected == b.m_bSelected && a.m_nSwapMark == b.m_nSwapMark && a.m_bCurrentEntity == b.m_bCurrentEntity &&
           a.m_crBackground == b.m_crBackground && a.m_crForeground == b.m_crForeground && a.m_nHatch == b.m_nHatch &&
           a.m_dtEntryStart == b.m_dtEntryStart && a.m_tsEntryLength == b.m_tsEntryLength &&
           a.m_strTitle == b.m_strTitle && a.m_strRemark == b.m_strRemark &&
           std::equal(a.m_arrMerged.begin(), a.m_arrMerged.end(), b.m_arrMerged.begin(), b.m_arrMerged.end(), SameMerged);
}

}  // namespace

CMagnetRow::CMagnetRow(int entityId, const CString& name, int entityType)
    : m_nEntityId(entityId), m_strName(name), m_nEntityType(entityType) {}

// One sweep over the sorted list compares each magnet with the last one kept, whose shown end
// covers what it has absorbed. With 8:00-9:00, 8:30-10:00 and 9:30-10:30, the second joins the
// first, which then reaches 10:00, so the third joins it too.
void CMagnetRow::Normalise() {
    StableMergeSort(m_arrMagnets, &CMagnetItem::LessByStart);
    std::vector<CMagnetItem> shown;
    shown.reserve(m_arrMagnets.size());
    for (CMagnetItem& magnet : m_arrMagnets) {
        if (!shown.empty()) {
            CMagnetItem& previous = shown.back();
            if (IntervalsOverlap(previous.m_dtEntryStart, previous.GetShownEnd(), magnet.m_dtEntryStart,
                                 magnet.GetShownEnd())) {
                // Only these values outlive the merge; the absorbed magnet's title, remark,
                // colours and selection go with the old list.
                previous.m_arrMerged.push_back(
                    {magnet.m_nEntry, magnet.m_nActivity, magnet.m_nState, magnet.m_dtEntryStart, magnet.m_tsEntryLength,
                     magnet.m_bGroupItem, magnet.m_nGroup});
                // Entries it had absorbed earlier move up to the same level, so the list stays
                // flat and normalising a row again loses none.
                for (const CMergedEntry& inner : magnet.m_arrMerged) previous.m_arrMerged.push_back(inner);
                continue;
            }
        }
        shown.push_back(std::move(magnet));
    }
    m_arrMagnets = std::move(shown);
}

void CMagnetRow::ClearSelection() {
    for (CMagnetItem& magnet : m_arrMagnets) magnet.m_bSelected = 0;
}

// Only x is shifted: x 40 with offset 200 is tested at content x 240. PtInRect leaves out the
// right and bottom edges, so the shared edge of two touching magnets belongs to the right-hand
// one.
int CMagnetRow::ItemAt(int x, int y, int offset) const {
    const CPoint point(x + offset, y);
    for (std::size_t i = 0; i < m_arrMagnets.size(); ++i)
        if (m_arrMagnets[i].m_rect.PtInRect(point)) return static_cast<int>(i);
    return -1;
}

// CWndMagnet::RefreshChangedRows repaints only the rows for which this is false, so a value that
// starts to affect painting must be compared here too.
bool CMagnetRow::LooksLike(const CMagnetRow& other) const {
    return m_nEntityId == other.m_nEntityId && m_rect == other.m_rect && m_strName == other.m_strName &&
           std::equal(std::begin(m_tDayStart), std::end(m_tDayStart), std::begin(other.m_tDayStart)) &&
           std::equal(std::begin(m_tDayEnd), std::end(m_tDayEnd), std::begin(other.m_tDayEnd)) &&
           SameBlocks(m_arrAbsences, other.m_arrAbsences) && SameBlocks(m_arrOpenPlaces, other.m_arrOpenPlaces) &&
           std::equal(m_arrMagnets.begin(), m_arrMagnets.end(), other.m_arrMagnets.begin(), other.m_arrMagnets.end(),
                      SameMagnet);
}
