#pragma once
// The maintenance commands of the options page that delete or recolour records: each takes the
// undo snapshot before it changes anything, so one Undo brings the records back; one that changes
// nothing leaves the undo level as it was.
#include <vector>

#include "platform/core/colors.h"
#include "platform/core/cstring.h"
#include "platform/core/win_types.h"

class CScheduleData;

enum class CleanUp {
    ActivitiesWithoutEntries,
    EntitiesWithoutEntries,
    EntitiesWithoutActivities,
    ActivitiesWithoutMembers,
};

// The records the clean-up would delete.
struct CleanUpTargets {
    std::vector<int> entities, activities;
};
CleanUpTargets FindCleanUpTargets(const CScheduleData& data, CleanUp kind);
// How many records the clean-up would delete.
int CountCleanUp(const CScheduleData& data, CleanUp kind);
// Asks first, naming how many records go and each kind of record that goes along with them, with
// its count; says so when there is nothing to delete.
void RunCleanUp(CScheduleData& data, CleanUp kind);
// The palette's colours and hatch for every activity whose name contains the text; says how
// many of them it recoloured, or that none needed it. Gives how many it recoloured.
int ApplyPalette(CScheduleData& data, const CString& text, BOOL setBackground, COLORREF background,
                 BOOL setForeground, COLORREF foreground, BOOL setHatch, int hatch);
