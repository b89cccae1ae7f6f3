#pragma once
// The genetic mode's search. Every individual (CChromosome) is a placement of the model's
// variables that breaks none of its rules (an option per variable, -1 left out), so every
// individual is a result the run may keep. One is better than another when it leaves fewer
// entries out (those placed before the run first), then when it costs less (CSolverFitness),
// then when it moved fewer of those placed before the run. Only the first two make a better
// placement (CChromosome::Improves: a cost lower by a minute of idle time at least): a run counts
// its generations without one, and fewer moved, or a share of allowed idle time less, ends no
// such count.
//
// The population starts from the given placements (CSolverGenome) and variations of the best
// of them. Its best kCoreSize individuals, the core, breed: a larger population only keeps the
// next best besides them, and the individuals drawn as parents widen to the best k once
// k * limit offspring in a row brought no better placement. So a larger population breeds
// exactly as a smaller one (at the same pace) until the smaller one would end by itself, and
// then searches on for longer.
// An offspring has two parents, each the better of two drawn individuals: it keeps the first one's
// options but for a drawn entry and those that share a participant or its activity with it,
// which take the second one's where they fit; now and then a mutation moves a few entries to
// other free options. What is left out is then put where it fits, then by ejection (unless
// only what the starts' completion could not place is left out), and a local
// search moves entries and swaps neighbours while that costs no more. An offspring better than
// the worst individual, and unlike every other, takes its place: the best is never lost, so more
// generations never give a worse result, nor one worse than a start, and a larger population
// never one worse than a smaller one at the same point of the run.
#include <cstdint>
#include <random>
#include <vector>

#include "solver_engine/chromosome.h"

class CPlacementModel;
class CSolverControl;
class CSolverFitness;
class ISolverSink;

class CGeneticSolver {
public:
    // The model holds nothing placed, before and after.
    CGeneticSolver(CPlacementModel& model, CSolverFitness& cost, CSolverControl& control, ISolverSink& sink,
                   std::uint32_t seed);

    // Breeds from the starts (each an option per variable; what does not fit together is left
    // out, then completed) until `limit` generations of `population` offspring in a row bring
    // no better placement, one leaves nothing out at no cost and moved nothing placed before
    // the run, or a stop. Tells the sink of each
    // better placement. Gives the generations
    // without improvement at the end: the limit when the run ended by itself. A run stopped
    // before it began keeps nothing. The progress shows the generations without improvement.
    int Run(const std::vector<std::vector<int>>& starts, int population, int limit);
    bool HasBest() const { return !m_arrPopulation.empty(); }
    const CChromosome& Best() const { return m_arrPopulation[m_nBest]; }
    // The variables with an option in `placed` (those placed before the run) weigh more when left
    // out than all others together: put back where they were, they could clash with what moved.
    // They leave that option only where that lowers the cost: of two individuals that leave as
    // many out at the same cost the one that moved fewer is better, and the local search moves
    // none of them away at no gain.
    void KeepPlaced(const std::vector<int>& placed);
    // Puts every variable whose option differs from `start` back to its start where that leaves
    // no more entries out and costs no more; the best then moves only what lowers its cost.
    void KeepStartsWherePossible(const std::vector<int>& start);

    // Local search moves tried per offspring, per variable.
    static constexpr double kMovesPerVariable = 2.0;
    // Ejection steps per variable that complete an offspring that leaves out more than the starts.
    static constexpr long long kEjectionsPerVariable = 4;
    // The individuals that breed until the search stalls, and the offspring of a round between
    // two looks at the stall: the smallest population the wizard offers.
    static constexpr int kCoreSize = 100;

private:
    void Load(const std::vector<int>& options);
    void Unload(const std::vector<int>& options);
    // Puts what is left out where it fits, then by ejection; the model holds the options before
    // and after.
    void Complete(std::vector<int>& options, long long ejections);
    // The moves of the local search; the model and the live entries hold the options.
    void Improve(std::vector<int>& options, long long moves);
    // Moves the variable to the option, or swaps the starts of two variables, when that fits and
    // costs no more; an entry left out takes any place that fits. True when done.
    bool TryMove(std::vector<int>& options, int v, int option);
    bool TrySwap(std::vector<int>& options, int v, int w);
    // Moves up to `count` drawn entries to drawn options that fit, whatever the cost.
    void Mutate(std::vector<int>& options, int count);
    // Costs the individual, improves it by `moves` local search moves and counts what it leaves out.
    void Finish(CChromosome& individual, long long moves);
    long long LeftOut(const std::vector<int>& options) const;
    int Moved(const std::vector<int>& options) const;
    // Whether the variable stands at the option it had before the run.
    bool AtPlaced(int v, int option) const {
        return static_cast<std::size_t>(v) < m_arrPlaced.size() && m_arrPlaced[static_cast<std::size_t>(v)] >= 0 &&
               m_arrPlaced[static_cast<std::size_t>(v)] == option;
    }
    // The i-th member: the core's individuals first, then the reserve's.
    const CChromosome& Member(std::size_t i) const {
        return i < m_arrPopulation.size() ? m_arrPopulation[i] : m_arrReserve[i - m_arrPopulation.size()];
    }
    // The better of two drawn among the first `window` members.
    std::size_t Tournament(std::size_t window);
    // Keeps the child in the core in place of its worst individual (below `size` individuals:
    // besides them), which goes to the reserve, unless the child is a duplicate or no better; a
    // child no better goes to the reserve. True when it is a better placement than the best
    // (CChromosome::Improves); one that only moved fewer becomes the best all the same.
    bool Insert(CChromosome&& child, std::size_t size);
    // Keeps the individual in the reserve, best first, unless it is full and the individual no
    // better than its last.
    void Reserve(CChromosome&& individual);

    CPlacementModel& m_model;
    CSolverFitness& m_cost;
    CSolverControl& m_control;
    ISolverSink& m_sink;
    std::mt19937 m_random;
    std::vector<CChromosome> m_arrPopulation;  // the core, in no order
    std::size_t m_nBest = 0;
    // The next best individuals of the population, best first; never better than the core's worst.
    std::vector<CChromosome> m_arrReserve;
    std::size_t m_nReserveSize = 0;
    std::vector<int> m_arrMoved;  // reused
    std::vector<int> m_arrLeftOutWeight;  // per variable; empty: 1 each
    // Whether the variable is one that the best start left out after its long completion.
    bool IsUnplaceable(int v) const {
        return static_cast<std::size_t>(v) < m_arrUnplaceable.size() && m_arrUnplaceable[static_cast<std::size_t>(v)] != 0;
    }
    std::vector<char> m_arrUnplaceable;  // per variable; empty before the starts are complete
    std::vector<int> m_arrPlaced;  // per variable: its option before the run, -1 none; empty: none
};
