#pragma once
// The state codes of a timetable entry (CTimetableEntry::GetState). Stored states 0, 1, 2 and 9
// are what the user sets; the others follow from the plan. The numbers are written to the
// document and index the state colours and patterns, so they never change.

enum EntryState : int {
    kStateFixed = 0,          // stays where it is
    kStateTentative = 1,
    kStateMovable = 2,        // the placement may move it
    kStateFaulty = 3,         // too short, unstaffed, or its activity is missing
    kStateMoved = 4,          // moved from its unmoved start in a dated plan
    kStateSubstituted = 5,    // a staff member stands in
    kStateMemberAway = 6,     // a participant is not available
    kStateLinked = 7,         // its participants are absent: it does not take place
    kStateGrouped = 8,        // a lesson of a grouped activity that is not fixed
    kStateRemark = 9,         // carries a remark
};
