#pragma once
// Why a lesson dragged on the timetable grid snapped back: it was dropped on a clash block.
#include "model/problem.h"

class CItemTime;
class COleDateTime;
class CScheduleData;
class CTimeTableItem;

// The line that says why the moved item's lesson cannot start at start: the stored entry behind
// the clash block it was dropped on names the lesson and who both share; without one, the first
// member of the lesson who is busy or away then.
CProblem DescribeRefusedMove(const CScheduleData& data, const CTimeTableItem& moved, const COleDateTime& start,
                             const CItemTime& block);
