#pragma once
// What a finished solver run did for the entries it was to place.
class CScheduleData;
class CSolverWork;

class CPlacementTally {
public:
    int m_nPlaced = 0;    // unplaced when the run began, with a time now
    int m_nUnplaced = 0;  // still without a time, or erased as the run's own unplaced entries
};

// Counts, among the entries the run could move that had no time when it began, those that have
// one now and those that do not.
CPlacementTally TallyPlacement(const CScheduleData& data, const CSolverWork& work);
