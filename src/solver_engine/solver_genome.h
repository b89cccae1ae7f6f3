#pragma once
// What the genetic mode breeds from and how its result goes into the plan: the start
// individuals of a run, built on the rules' model of the tree search so that every one keeps
// its rules, and the writing of an individual into the live entries.
#include <vector>

class CExhaustiveSearch;
class CPlacementModel;
class CScheduleData;
class CSolverControl;
class CSolverWork;

class CSolverGenome {
public:
    // Reads the placement the run begins with from the rules' model. A stop request while the
    // current placement is completed leaves the rest of it out: Stopped() tells so.
    CSolverGenome(CScheduleData& data, const CSolverWork& work, CExhaustiveSearch& rules, CSolverControl& control);

    CPlacementModel& Model() const;
    // The option of each variable that its entry held when the run began, -1 for none.
    const std::vector<int>& Placed() const { return m_arrPlaced; }
    bool AnyPlaced() const;
    // The current placement: the entries where they are and the rest where they fit.
    const std::vector<int>& FromCurrentPlacement() const { return m_arrCurrent; }
    bool Stopped() const { return !m_control.IsRunning(); }
    // The starts of a run. Both genetic modes start from the current placement when anything open
    // is placed; a search from nothing would move what is placed. Mode 1 adds a greedy descent
    // with what else fits and, when nothing open is placed, before it the best complete placement
    // of a short tree search (else the deepest it reached); mode 2 starts from the current
    // placement alone. A stop request leaves what is not reached out.
    std::vector<std::vector<int>> Starts(int mode);
    // Writes the individual's options into the live entries (an entry left out goes back to where
    // it was before the run) and gives the hard faults of the timetable then.
    int Apply(const std::vector<int>& options) const;

private:
    CScheduleData& m_data;
    const CSolverWork& m_work;
    CExhaustiveSearch& m_rules;
    CSolverControl& m_control;
    std::vector<int> m_arrPlaced;
    std::vector<int> m_arrCurrent;
};
