#pragma once
// The text of a time slot of the grid: the plan day's title and the caption of the hour slot in
// which a block starts, shown in the status bar while items are dragged.
#include "platform/core/cstring.h"

class CItemTime;
class COleDateTime;
class CScheduleData;

// "day - slot" for a block that starts in the first 12 hours from the document's day-start hour
// of its day, the slot's caption counted from the plan's hour index; empty otherwise.
CString FormatSlotText(const CScheduleData& data, const CItemTime& block);

// The swap chooser's lines, each led by a day and slot. A lesson to swap with: the day and slot
// where it stands, which tell two lessons of one title apart, and its title. A free hour: the
// hour's day and slot and the lesson that moves there (the one the drop displaces, not the
// dragged one).
CString FormatSwapPartnerText(const CScheduleData& data, const CString& title, const COleDateTime& start);
CString FormatFreeHourText(const CScheduleData& data, const CString& movedTitle, const COleDateTime& start);
