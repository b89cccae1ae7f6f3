/*
 * Holds the time arithmetic, edge hit test, ordering and drawing of a single magnet. Drags change
 * the magnet's own start and length through the setters, and its end is derived from those two, so
 * moving the start moves the end as well. Drawing uses m_rect, which must have been set by a
 * layout pass beforehand. Draw and DrawInRect differ in their rectangles and fills and share
 * DrawFace for the block and title.
 */
#include "planner/magnet_item.h"

#include <algorithm>

#include "controls/app_document.h"
#include "model/schedule_data.h"
#include "model/time_values.h"
#include "model/timetable_entry.h"
#include "platform/core/readable_text_colour.h"
#include "platform/ui/dc.h"
#include "platform/ui/icon.h"
#include "report_builders/report_markup.h"
#include "timetable/block_drawing.h"

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

COLORREF StateColour(int state) {
    const CScheduleData* data = GetAppDocument();
    // Black stands in when there is no document to take the state colours from.
    return data ? GetStateColour(*data, state) : RGB(0, 0, 0);
}

COleDateTimeSpan Minutes(int minutes) { return COleDateTimeSpan(0, 0, minutes, 0); }

}  // namespace

COleDateTime TruncateToHour(const COleDateTime& time) {
    if (time.GetStatus() != COleDateTime::valid) return time;
    return COleDateTime(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), 0, 0);
}

int SetDragCursor(int kind) {
    if (kind == CMagnetItem::kEdgeResize) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return kind;
    }
    if (kind == CMagnetItem::kEdgeMove) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        return kind;
    }
    return 0;
}

CMagnetItem::CMagnetItem(const CString& title, COLORREF background, COLORREF foreground, int hatch,
                         const COleDateTime& start, const COleDateTimeSpan& length, int state, int groupItem)
    : m_bGroupItem(groupItem),
      m_nState(state),
      m_strTitle(title),
      m_crBackground(background),
      m_crForeground(foreground),
      m_nHatch(hatch),
      m_dtEntryStart(start),
      m_tsEntryLength(length) {}

bool CMagnetItem::IsActive() const {
    return m_nState != kStateFixed && m_nState != kStateSubstituted && m_nState != kStateLinked &&
           m_nState != kStateRemark;
}

COleDateTime CMagnetItem::GetShownEnd() const {
    COleDateTime end = GetEntryEnd();
    // An own end of 10:00 with merged ends of 10:45 and 10:30 gives 10:45; the magnet's stored
    // length is untouched.
    for (const CMergedEntry& merged : m_arrMerged)
        if (CompareTimesApprox(merged.GetEnd(), end) == 1) end = merged.GetEnd();
    return end;
}

bool CMagnetItem::ShowsClash() const {
    return std::any_of(m_arrMerged.begin(), m_arrMerged.end(), [this](const CMergedEntry& merged) {
        return !(m_bGroupItem && merged.m_bGroupItem && merged.m_nGroup == m_nGroup);
    });
}

// The length stays, so 9:00 to 10:30 moved to 14:20 becomes 14:00 to 15:30.
void CMagnetItem::SetStartHour(const COleDateTime& time) { m_dtEntryStart = TruncateToHour(time); }

bool CMagnetItem::SetEnd(const COleDateTime& end, int minMinutes) {
    const COleDateTimeSpan length = end - m_dtEntryStart;
    // A refused end leaves the old length in place: from 9:00, an end of 9:45 fails a minimum of
    // 60.
    if (WholeMinutes(length) < minMinutes) return false;
    m_tsEntryLength = length;
    return true;
}

void CMagnetItem::SetEndTimeOfDay(const COleDateTime& time) {
    const COleDateTime end(m_dtEntryStart.GetYear(), m_dtEntryStart.GetMonth(), m_dtEntryStart.GetDay(),
                           time.GetHour(), time.GetMinute(), 0);
    // The date of the given time is dropped. From 9:00, 9:30 gives 30 minutes, while 9:05 or 8:00
    // changes nothing.
    if (end > m_dtEntryStart + Minutes(10)) m_tsEntryLength = end - m_dtEntryStart;
}

// The saved length starts at zero, so it must be stored when a drag begins, or a magnet with a
// normal length counts as changed.
bool CMagnetItem::HasLengthChanged() const {
    return WholeMinutes(m_tsEntryLength) != WholeMinutes(m_tsSavedLength);
}

void CMagnetItem::SnapToHours() {
    m_dtEntryStart = TruncateToHour(m_dtEntryStart);
    // The old length is added to the start already cut. 9:40 with 90 minutes becomes 9:00, then
    // 10:30 cut to 10:00, so 60 minutes remain; with 45 minutes the cut leaves 0 and the next step
    // makes it 60.
    const COleDateTime end = TruncateToHour(m_dtEntryStart + m_tsEntryLength);
    m_tsEntryLength = end - m_dtEntryStart;
    if (WholeMinutes(m_tsEntryLength) < 60) m_tsEntryLength = Minutes(60);
}

int CMagnetItem::HitTestEdge(int x, int offset) const {
    if (!m_bSelected || m_nState == kStateFixed || m_nState == kStateLinked) return kEdgeNone;
    // x is a drawn position; adding the offset turns it into content pixels, as in m_rect. The
    // test uses the rectangle's middle height, so the pointer's y plays no part.
    const int px = x + offset;
    if (!m_rect.PtInRect(CPoint(px, (m_rect.top + m_rect.bottom) / 2))) return kEdgeNone;
    // With a rectangle from 100 to 200, 105 moves and 195 resizes. On a magnet narrower than 20
    // pixels the zones overlap and the move zone wins, as it is tested first.
    if (px < m_rect.left + 10 && m_nState != kStateSubstituted && m_nState != kStateRemark) return kEdgeMove;
    if (px > m_rect.right - 10) return kEdgeResize;
    return kEdgeNone;
}

bool CMagnetItem::LessByStart(const CMagnetItem& a, const CMagnetItem& b) {
    // Comparing integers rather than times with a tolerance keeps the order transitive, which
    // sorting relies on.
    const int as = WholeMinutes(a.m_dtEntryStart), bs = WholeMinutes(b.m_dtEntryStart);
    if (as != bs) return as < bs;
    const int al = WholeMinutes(a.m_tsEntryLength), bl = WholeMinutes(b.m_tsEntryLength);
    if (al != bl) return al > bl;
    return a.m_nEntry < b.m_nEntry;
}

CString CMagnetItem::FormatTitle(CScheduleData& data) const {
    if (m_bGroupItem) return m_strTitle;
    // A temporary entry carries the times and activity to the formatter; m_strTitle is neither
    // used nor updated here.
    CTimetableEntry entry(m_dtEntryStart, m_tsEntryLength);
    entry.m_nActivity = m_nActivity;
    return entry.FormatTitle(data, 0, m_nChimeSet);
}

void CMagnetItem::DrawFace(CDC* dc, const CRect& outline, const CRect& textBox, int maxRight) const {
    CPen pen(PS_SOLID, 2, StateColour(m_nState));
    CPen* oldPen = dc->SelectObject(&pen);
    CBlockShape shape;
    shape.outline = outline;
    shape.corner = CSize(12, 12);
    shape.hatchCorner = shape.gradientCorner = CSize(16, 16);
    shape.gradient = CRect(outline.left + 1, outline.top + 1, outline.right, outline.bottom);
    DrawBlock(dc, shape, CBlockLook{m_crBackground, m_crForeground, m_nHatch});
    // The pen is local, so it must leave the device context before it is destroyed.
    dc->SelectObject(oldPen);
    // Measures again when the width changes. Draw and DrawInRect both take 11 pixels off the
    // width, so a ghost as wide as the magnet reuses the size.
    if (m_nTitleWidth != textBox.Width()) {
        m_szTitle = MeasureBlockTitle(dc, m_strTitle, textBox);
        m_nTitleWidth = textBox.Width();
    }
    const CRect label = BlockLabelBox(textBox, m_szTitle, 0, maxRight, outline.bottom - 3);
    // For these hatch values the text gets a plain background of the magnet's own colour.
    if (m_nHatch < 6) dc->FillSolidRect(&label, m_crBackground);
    // The board's text colour, unless it cannot be read on this magnet's background.
    const COLORREF oldText = dc->SetTextColor(ReadableTextColour(m_crBackground, dc->GetTextColor()));
    CRect text = label;
    dc->DrawText(m_strTitle, &text, DT_WORDBREAK | DT_NOPREFIX);
    dc->SetTextColor(oldText);
}

void CMagnetItem::Draw(CDC* dc, int offset, bool showMarks, bool showSelection) const {
    const CRect& r = m_rect;
    const CRect fill(r.left - offset, r.top + 1, r.right - offset, r.bottom);
    if (m_bCurrentEntity && showMarks) dc->FillSolidRect(&fill, kMagenta);
    // Covers the same area as the mark fill, so selection wins when both apply. The face drawn
    // next starts 6 pixels lower, leaving a band of the fill visible along the top.
    if (m_bSelected && showSelection) dc->FillSolidRect(&fill, GetSysColor(COLOR_ACTIVECAPTION));
    DrawFace(dc, CRect(r.left - offset, r.top + 7, r.right - 2 - offset, r.bottom - 1),
             CRect(r.left + 6 - offset, r.top + 9, r.right - 5 - offset, r.bottom - 2), r.right - 5 - offset);
}

void CMagnetItem::DrawInRect(CDC* dc, const CRect& r) const {
    // The outline fills the whole rectangle here, and the label's right limit is 3 pixels inside
    // it, as in Draw.
    DrawFace(dc, r, CRect(r.left + 6, r.top + 9, r.right - 5, r.bottom - 2), r.right - 3);
}
