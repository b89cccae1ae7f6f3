/*
 * Places the open entries by depth-first search with forward checking, and falls back on walks
 * from partial placements when that finds nothing complete. Each choice loads the model, strikes
 * options that no longer fit from the other entries and records the strikes on a trail, so going
 * back restores the exact earlier state. Counts of usable and needed units per resource are kept
 * along with the strikes and cut off branches early. The run function orders the phases: a search
 * with a node mark, a conflict walk, the search again, then a partial placement; it writes the
 * result or puts the old starts back.
 */
#include "solver_engine/exhaustive_search.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "model/schedule_data.h"
#include "model/time_clash.h"
#include "model/time_values.h"
#include "solver_engine/conflict_repair.h"
#include "solver_engine/ejection_repair.h"
#include "solver_engine/partial_placements.h"
#include "solver_engine/solver_costs.h"
#include "solver_engine/solver_log.h"
#include "solver_engine/solver_sink.h"
#include "solver_engine/solver_work.h"

namespace {
using Option = CPlacementModel::Option;
}  // namespace

// The model is built with the control's own stop test, so a stop can fall inside the build or
// between the setup steps below. After such a stop the tables are only partly filled; the caller
// has to ask Stopped() before it searches.
CExhaustiveSearch::CExhaustiveSearch(CScheduleData& data, const CSolverWork& work, CSolverControl& control,
                                     ISolverSink& sink, int limit)
    : m_data(data), m_work(work), m_control(control), m_sink(sink), m_nLimit(limit),
      m_model(data, true, [&control] { return control.GoesOn(SolverStage::ModelBuild); }) {
    m_bStopped = m_model.Stopped();
    if (m_bStopped) return;
    const int count = m_model.VariableCount();
    // An assigned value of -1 means open and 0 or more is the option taken; the greedy pass also
    // uses -2 for an entry decided without an option.
    m_arrAssigned.assign(static_cast<std::size_t>(count), -1);
    m_arrStruck.resize(static_cast<std::size_t>(count));
    m_arrLive.assign(static_cast<std::size_t>(count), 0);
    m_arrFailures.assign(static_cast<std::size_t>(count), 0);
    m_arrClassSeen.assign(static_cast<std::size_t>(count), -1);
    // Options that clash with what stays go for good; an entry left with none is not searched.
    for (int v = 0; v < count; ++v) {
        if (!m_control.GoesOn(SolverStage::SearchSetup)) {
            m_bStopped = true;
            return;
        }
        const auto options = m_model.GetVariable(v).m_arrOptions.size();
        auto& struck = m_arrStruck[static_cast<std::size_t>(v)];
        struck.assign(options, 0);
        int live = 0;
        for (std::size_t o = 0; o < options; ++o) {
            if (m_model.Fits(v, static_cast<int>(o)))
                ++live;
            else
                struck[o] = -1;
        }
        m_arrLive[static_cast<std::size_t>(v)] = live;
    }
    // Starts of a link that one of its full activities cannot take go for good from all its entries.
    m_arrBlockNeed.assign(static_cast<std::size_t>(m_model.BlockCount()), 0);
    m_arrIsDirty.assign(static_cast<std::size_t>(m_model.ResourceCount()), 0);
    // The first pass strikes starts that the links cannot support, which can leave an entry
    // without options. The second pass then recomputes the searched entries, the spare counts and
    // the unit counts from what is left, and stops there.
    for (int pass = 0; pass < 2; ++pass) {
        if (!m_control.GoesOn(SolverStage::SearchSetup)) {
            m_bStopped = true;
            return;
        }
        m_arrSearched.clear();
        for (int v = 0; v < count; ++v)
            if (m_arrLive[static_cast<std::size_t>(v)] > 0) m_arrSearched.push_back(v);
        // A full activity of a link that cannot place all its entries need not fill every start.
        m_arrSpare.assign(m_data.m_arrActivities.size(), 0);
        for (int link = 0; link < m_model.LinkCount(); ++link) {
            for (int a : m_model.GetLink(link).m_arrFull) {
                int& spare = m_arrSpare[static_cast<std::size_t>(a)];
                // Spare is the number of the link's starts the activity may leave unfilled. With 5
                // starts, 1 filled already by what stays and 3 entries that still have options, it
                // is 5 - 1 - 3 = 1; at 0 the activity has to be present at each start of the link.
                spare = m_model.GetLink(link).m_nStarts;
                for (int step : m_model.LinkSteps(link)) spare -= m_model.Starts(a, step);
                for (int v : m_model.ActivityVariables(a)) spare -= m_arrLive[static_cast<std::size_t>(v)] > 0;
            }
        }
        RecountUnits();
        if (pass == 1) break;
        // Strike queues a start only when it takes an option away, so before the first strike the
        // queue has to be seeded with the starts that the links' entries could take.
        for (int link = 0; link < m_model.LinkCount(); ++link)
            for (int v : m_model.GetLink(link).m_arrVariables)
                for (const auto& option : m_model.GetVariable(v).m_arrOptions) m_arrSupport.emplace_back(link, option.m_nStep);
        HoldSupport();
        if (!m_control.GoesOn(SolverStage::SearchSetup)) {
            m_bStopped = true;
            return;
        }
        // These strikes hold whatever the search does later, so they become -1 and leave the
        // trail; otherwise an undo down to mark 0 would bring them back to life.
        for (const auto& [v, o] : m_arrTrail) m_arrStruck[static_cast<std::size_t>(v)][static_cast<std::size_t>(o)] = -1;
        m_arrTrail.clear();
    }
    if (!m_control.GoesOn(SolverStage::SearchSetup)) {
        m_bStopped = true;
        return;
    }
    // Entries without a single live option are left out of the count of open ones, so a placement
    // counts as complete when the remaining entries are placed.
    m_nUnplaceable = count - static_cast<int>(m_arrSearched.size());
    m_nOpen = static_cast<int>(m_arrSearched.size());
    // A class in a full activity of a link holds its block of the group at every start the
    // activity gets.
    for (int link = 0; link < m_model.LinkCount(); ++link) {
        for (int a : m_model.GetLink(link).m_arrFull) {
            // With 5 starts and a spare of 1 the activity is sure of 4, so its blocks need units
            // at 4 steps. Several full activities may share a block, hence the maximum and not the
            // sum.
            const int starts = m_model.GetLink(link).m_nStarts - m_arrSpare[static_cast<std::size_t>(a)];
            for (int v : m_model.ActivityVariables(a))
                for (const auto& use : m_model.GetVariable(v).m_arrUses)
                    if (use.m_nBlock >= 0)
                        m_arrBlockNeed[static_cast<std::size_t>(use.m_nBlock)] =
                            std::max(m_arrBlockNeed[static_cast<std::size_t>(use.m_nBlock)], starts);
        }
    }
    // The reverse of an entry's uses: NextDecision finds through it the entries that could fill a
    // free step of a resource.
    m_arrResourceVariables.assign(static_cast<std::size_t>(m_model.ResourceCount()), {});
    for (int v : m_arrSearched)
        for (const auto& use : m_model.GetVariable(v).m_arrUses)
            m_arrResourceVariables[static_cast<std::size_t>(use.m_nResource)].push_back(v);
    RecountUnits();
    m_order.Build(m_model, m_arrSearched, m_arrAssigned);
    for (int r = 0; r < m_model.ResourceCount(); ++r) {
        // Fewer usable units than needed on one resource already rules out a complete placement.
        // The exact flag stays true only when no resource has a unit over; the run function picks
        // its first node mark by the two flags.
        m_bUnitsSuffice = m_bUnitsSuffice && m_arrAvail[static_cast<std::size_t>(r)] >= m_arrDemand[static_cast<std::size_t>(r)];
        m_bUnitsExact = m_bUnitsExact && m_arrAvail[static_cast<std::size_t>(r)] == m_arrDemand[static_cast<std::size_t>(r)];
    }
}

// The flag beside the list keeps a resource from being queued twice, however many strikes touch it
// before the next UnitsSuffice.
void CExhaustiveSearch::MarkDirty(int resource) {
    if (m_arrIsDirty[static_cast<std::size_t>(resource)]) return;
    m_arrIsDirty[static_cast<std::size_t>(resource)] = 1;
    m_arrDirty.push_back(resource);
}

// Keeps, for each resource and step, how many live options of open entries lie over it. The
// available units of a resource are the free units of the steps with such a count above zero,
// since a step that nothing can reach is of no use.
void CExhaustiveSearch::Cover(int v, int option, int sign) {
    const auto& var = m_model.GetVariable(v);
    const int step = var.m_arrOptions[static_cast<std::size_t>(option)].m_nStep;
    const int steps = static_cast<int>(m_model.StepCount());
    for (const auto& use : var.m_arrUses) {
        const int r = use.m_nResource;
        // The part of an option outside the grid is cut off: a use of 3 steps from step -1 counts
        // at steps 0 and 1.
        for (int k = std::max(step, 0); k < step + use.m_nSteps && k < steps; ++k) {
            int& cover = m_arrCover[static_cast<std::size_t>(r) * static_cast<std::size_t>(steps) + static_cast<std::size_t>(k)];
            // Only the change between no cover and some cover moves the available units. At a step
            // with 2 free units, going from 1 option to 0 takes 2 away, while going from 2 options
            // to 1 changes nothing.
            if (sign < 0 ? --cover == 0 : cover++ == 0)
                m_arrAvail[static_cast<std::size_t>(r)] += sign * std::max(0, m_model.Free(r, k));
        }
        MarkDirty(r);
    }
}

// Takes an entry out of the counts (sign -1) or puts it back (+1), both its live options and its
// need. The struck marks of the entry have to be the same at both calls, or the cover counts
// drift. Uses with a block are left out of the need here, because LoadUnits counts that per block.
void CExhaustiveSearch::Release(int v, int sign) {
    const auto& var = m_model.GetVariable(v);
    const auto& struck = m_arrStruck[static_cast<std::size_t>(v)];
    for (std::size_t o = 0; o < struck.size(); ++o)
        if (struck[o] == 0) Cover(v, static_cast<int>(o), sign);
    for (const auto& use : var.m_arrUses)
        if (use.m_nBlock < 0) m_arrDemand[static_cast<std::size_t>(use.m_nResource)] += sign * use.m_nSteps;
}

// Places or unplaces the option in the model and carries the change in free units over to the
// available and needed units. The old free units are taken off before the model changes and the
// new ones added after it, so the model call has to stay between the two loops.
void CExhaustiveSearch::LoadUnits(int v, int option, int sign) {
    const auto& var = m_model.GetVariable(v);
    const int step = var.m_arrOptions[static_cast<std::size_t>(option)].m_nStep;
    const int steps = static_cast<int>(m_model.StepCount());
    const auto covered = [&](int r, int k) {
        return m_arrCover[static_cast<std::size_t>(r) * static_cast<std::size_t>(steps) + static_cast<std::size_t>(k)] > 0;
    };
    std::vector<char>& held = m_arrHeld;
    held.clear();
    for (const auto& use : var.m_arrUses) {
        for (int k = std::max(step, 0); k < step + use.m_nSteps && k < steps; ++k) {
            if (covered(use.m_nResource, k))
                m_arrAvail[static_cast<std::size_t>(use.m_nResource)] -= std::max(0, m_model.Free(use.m_nResource, k));
            // Remembers whether the block was loaded at this step before the change. The loop
            // after the model call reads these flags by a running index, so both loops have to
            // visit uses and steps in the same order.
            if (use.m_nBlock >= 0) held.push_back(m_model.BlockLoad(use.m_nBlock, k) > 0);
        }
    }
    if (sign > 0)
        m_model.Place(v, option);
    else
        m_model.Unplace(v, option);
    std::size_t i = 0;
    for (const auto& use : var.m_arrUses) {
        const int r = use.m_nResource;
        for (int k = std::max(step, 0); k < step + use.m_nSteps && k < steps; ++k) {
            if (covered(r, k)) m_arrAvail[static_cast<std::size_t>(r)] += std::max(0, m_model.Free(r, k));
            if (use.m_nBlock < 0) continue;
            const bool now = m_model.BlockLoad(use.m_nBlock, k) > 0;
            if (now == static_cast<bool>(held[i++])) continue;
            const int need = m_arrBlockNeed[static_cast<std::size_t>(use.m_nBlock)];
            int& n = m_arrBlockSteps[static_cast<std::size_t>(use.m_nBlock)];
            // A block's open need is the steps it needs less those it holds, but not below zero.
            // With a need of 4, going from 3 held steps to 4 lowers the need from 1 to 0; going
            // from 4 to 5 leaves it at 0.
            const int before = std::max(0, need - n);
            n += now ? 1 : -1;
            m_arrDemand[static_cast<std::size_t>(r)] += std::max(0, need - n) - before;
        }
        MarkDirty(r);
    }
}

// The entry's own options leave the cover first, so that the units it loads are weighed only
// against what the other open entries can still reach. Vacate runs the same two steps backwards.
void CExhaustiveSearch::Occupy(int v, int option) {
    Release(v, -1);
    LoadUnits(v, option, +1);
}

void CExhaustiveSearch::Vacate(int v, int option) {
    LoadUnits(v, option, -1);
    Release(v, +1);
}

// Computes from nothing the same counts that Cover, Release and LoadUnits keep up step by step. It
// is needed after changes that went past them, and it reads the assignments, struck marks and
// model loads, so these have to be in their final state first.
void CExhaustiveSearch::RecountUnits() {
    const std::size_t steps = m_model.StepCount();
    const std::size_t resources = static_cast<std::size_t>(m_model.ResourceCount());
    m_arrCover.assign(resources * steps, 0);
    m_arrAvail.assign(resources, 0);
    m_arrDemand.assign(resources, 0);
    m_arrBlockSteps.assign(static_cast<std::size_t>(m_model.BlockCount()), 0);
    for (int v : m_arrSearched) {
        if (m_arrAssigned[static_cast<std::size_t>(v)] != -1) continue;
        const auto& var = m_model.GetVariable(v);
        const auto& struck = m_arrStruck[static_cast<std::size_t>(v)];
        for (std::size_t o = 0; o < struck.size(); ++o) {
            if (struck[o] != 0) continue;
            const int step = var.m_arrOptions[o].m_nStep;
            for (const auto& use : var.m_arrUses)
                for (int k = std::max(step, 0); k < step + use.m_nSteps && static_cast<std::size_t>(k) < steps; ++k)
                    ++m_arrCover[static_cast<std::size_t>(use.m_nResource) * steps + static_cast<std::size_t>(k)];
        }
        for (const auto& use : var.m_arrUses)
            if (use.m_nBlock < 0) m_arrDemand[static_cast<std::size_t>(use.m_nResource)] += use.m_nSteps;
    }
    for (std::size_t r = 0; r < resources; ++r)
        for (std::size_t k = 0; k < steps; ++k)
            if (m_arrCover[r * steps + k] > 0)
                m_arrAvail[r] += std::max(0, m_model.Free(static_cast<int>(r), static_cast<int>(k)));
    for (int b = 0; b < m_model.BlockCount(); ++b) {
        int& n = m_arrBlockSteps[static_cast<std::size_t>(b)];
        for (std::size_t k = 0; k < steps; ++k) n += m_model.BlockLoad(b, static_cast<int>(k)) > 0;
        m_arrDemand[static_cast<std::size_t>(m_model.BlockResource(b))] +=
            std::max(0, m_arrBlockNeed[static_cast<std::size_t>(b)] - n);
    }
    // The fresh counts leave nothing pending, so the next UnitsSuffice looks only at resources
    // touched from here on.
    for (int r : m_arrDirty) m_arrIsDirty[static_cast<std::size_t>(r)] = 0;
    m_arrDirty.clear();
}

// Tests only the resources touched since the last call. The loop does not stop at the first
// shortage, as the flags of the whole list have to be cleared with it; taking a failed choice back
// marks its resources again.
bool CExhaustiveSearch::UnitsSuffice() {
    bool suffice = true;
    for (int r : m_arrDirty) {
        m_arrIsDirty[static_cast<std::size_t>(r)] = 0;
        if (m_arrAvail[static_cast<std::size_t>(r)] < m_arrDemand[static_cast<std::size_t>(r)]) suffice = false;
    }
    m_arrDirty.clear();
    return suffice;
}

// A best cost below zero means that no complete placement is known yet, so the node mark ends a
// run only before the first one. The counter is of complete placements in a row that were not
// cheaper, and a cost of zero ends the search at once.
bool CExhaustiveSearch::ShouldStop() const {
    return !m_control.GoesOn(SolverStage::Search) || m_dBestCost == 0.0 || m_nCounter > m_nLimit ||
           m_nNodesSinceComplete > kNodesPerLimit * std::max(m_nLimit, 1) ||
           (m_nStopAt >= 0 && m_dBestCost < 0.0 && m_nNodes >= m_nStopAt);
}

// The optional hook hears the choice, or -1 when no entry is open, and does not alter it.
int CExhaustiveSearch::ChooseVariable() {
    const int best = m_order.First(m_arrLive, m_arrFailures);
    if (m_onChoice) m_onChoice(best);
    return best;
}

// Finds the next entry by a plain walk over the searched ones, without the kept order. The look
// number is new at each call, so the class stamps need no clearing in between.
int CExhaustiveSearch::ChoiceByScan() {
    const long long look = ++m_nLooks;
    int best = -1;
    for (int v : m_arrSearched) {
        if (m_arrAssigned[static_cast<std::size_t>(v)] != -1) continue;
        // The first open entry of a class stands for the others, which have the same options.
        long long& seen = m_arrClassSeen[static_cast<std::size_t>(m_model.GetVariable(v).m_nClass)];
        if (seen == look) continue;
        seen = look;
        if (best < 0) {
            best = v;
            continue;
        }
        // Fewest options left first, for each time the entry took part in a dead end; among
        // equals the entry under the most pressure.
        const long long a = static_cast<long long>(m_arrLive[static_cast<std::size_t>(v)]) *
                            (1 + m_arrFailures[static_cast<std::size_t>(best)]);
        // The products compare options left per (1 + failures) without dividing. An entry with 6
        // options and 2 failures meets one with 3 options and none: 6 * 1 = 6 is below 3 * 3 = 9,
        // so the first goes ahead, as 2 is below 3.
        const long long b = static_cast<long long>(m_arrLive[static_cast<std::size_t>(best)]) *
                            (1 + m_arrFailures[static_cast<std::size_t>(v)]);
        if (a < b || (a == b && m_model.GetVariable(v).m_dPressure > m_model.GetVariable(best).m_dPressure))
            best = v;
    }
    return best;
}

// Compares the kept order with one built from scratch. They differ when a change of live options,
// failures or assignments was not passed on through Touch, Open or Close.
bool CExhaustiveSearch::OrderIsFresh() {
    CVariableOrder fresh;
    fresh.Build(m_model, m_arrSearched, m_arrAssigned);
    return m_order.Keys(m_arrLive, m_arrFailures) == fresh.Keys(m_arrLive, m_arrFailures);
}

// Assignments go through here so that the order learns of them. A value of -2 closes an entry just
// as an option does, and going back to -1 opens it again.
void CExhaustiveSearch::SetAssigned(int v, int option) {
    int& assigned = m_arrAssigned[static_cast<std::size_t>(v)];
    const bool wasOpen = assigned == -1;
    assigned = option;
    if (wasOpen && option != -1)
        m_order.Close(v);
    else if (!wasOpen && option == -1)
        m_order.Open(v);
}

// The order ranks entries by their failures too, hence the Touch. The counts are not reset by a
// restart: they are what one dive hands on to the next.
void CExhaustiveSearch::CountFailure(int v) {
    ++m_arrFailures[static_cast<std::size_t>(v)];
    m_order.Touch(v);
}

// Fills the frame with the alternatives of the next level: the options of one entry, or the
// entries that could fill one start or step. Returns false when such a start or step has no taker
// left, which makes the placement so far a dead end.
bool CExhaustiveSearch::NextDecision(Frame& frame) {
    frame.m_arrOrder.clear();
    const int best = ChooseVariable();
    // Fills, when they have no more alternatives than the best entry has options: the start of
    // a link that a full activity lacks, and a free step of a resource whose open entries need
    // every unit it has left. Either must get one of the entries that can take it.
    std::size_t most = best >= 0 ? static_cast<std::size_t>(m_arrLive[static_cast<std::size_t>(best)]) : m_arrLive.size();
    bool filling = false;
    const auto collect = [&](int v, int option, long long look) {
        if (m_arrAssigned[static_cast<std::size_t>(v)] != -1 || m_arrLive[static_cast<std::size_t>(v)] == 0 || option < 0 ||
            m_arrStruck[static_cast<std::size_t>(v)][static_cast<std::size_t>(option)] != 0)
            return;
        long long& seen = m_arrClassSeen[static_cast<std::size_t>(m_model.GetVariable(v).m_nClass)];
        if (seen == look) return;
        seen = look;
        m_arrFill.emplace_back(v, option);
    };
    for (int link = 0; link < m_model.LinkCount() && most > 1; ++link) {
        const auto& steps = m_model.LinkSteps(link);
        if (steps.empty()) continue;
        for (int a : m_model.GetLink(link).m_arrFull) {
            // An activity with starts to spare may stay away from this one, so the start does not
            // force a choice.
            if (m_arrSpare[static_cast<std::size_t>(a)] > 0) continue;
            for (int step : steps) {
                if (m_model.Starts(a, step)) continue;
                const long long look = ++m_nLooks;
                m_arrFill.clear();
                for (int v : m_model.ActivityVariables(a)) collect(v, m_model.OptionAt(v, step), look);
                if (m_arrFill.empty()) return false;
                // The first fill wins already at equal size, later ones only when smaller. If the
                // best entry has 3 options, a start with 3 takers is used, another with 3 is
                // passed over and one with 2 replaces it.
                if (m_arrFill.size() > most || (filling && m_arrFill.size() == most)) continue;
                most = m_arrFill.size();
                filling = true;
                frame.m_arrOrder.swap(m_arrFill);
            }
        }
    }
    // The resource step with the fewest live options of open entries over it.
    const std::size_t steps = m_model.StepCount();
    int resource = -1, at = -1;
    for (int r = 0; r < m_model.ResourceCount() && most > 1; ++r) {
        // Only a resource without a unit to spare forces its steps to be filled; with one unit
        // over, a given step might stay free.
        if (m_arrDemand[static_cast<std::size_t>(r)] == 0 ||
            m_arrAvail[static_cast<std::size_t>(r)] != m_arrDemand[static_cast<std::size_t>(r)])
            continue;
        for (std::size_t k = 0; k < steps; ++k) {
            const int cover = m_arrCover[static_cast<std::size_t>(r) * steps + k];
            // A step without cover was not counted among the available units, so leaving it free
            // costs nothing. The cover counts interchangeable entries separately.
            if (cover == 0 || static_cast<std::size_t>(cover) >= most || m_model.Free(r, static_cast<int>(k)) <= 0) continue;
            most = static_cast<std::size_t>(cover);
            resource = r;
            at = static_cast<int>(k);
        }
    }
    if (resource >= 0) {
        const long long look = ++m_nLooks;
        m_arrFill.clear();
        for (int v : m_arrResourceVariables[static_cast<std::size_t>(resource)]) {
            const auto& var = m_model.GetVariable(v);
            int length = 1;
            for (const auto& use : var.m_arrUses)
                if (use.m_nResource == resource) length = use.m_nSteps;
            for (int step = std::max(at - length + 1, 0); step <= at; ++step) collect(v, m_model.OptionAt(v, step), look);
        }
        if (m_arrFill.empty()) return false;
        filling = true;
        frame.m_arrOrder.swap(m_arrFill);
    }
    if (filling) {
        // The entries with the fewest options first: they have the least choice elsewhere.
        m_arrKeys.resize(std::max(m_arrKeys.size(), m_arrLive.size()));
        for (const auto& [v, option] : frame.m_arrOrder) {
            double key = m_arrLive[static_cast<std::size_t>(v)];
            // The random part stays below 1, so it reorders only entries with the same number of
            // live options. It is drawn once per alternative before the sort, since a comparison
            // that drew anew would contradict itself.
            if (m_nRestarts > 0) key += static_cast<double>(m_random() % 1000) / 1000.0;
            m_arrKeys[static_cast<std::size_t>(v)] = key;
        }
        std::stable_sort(frame.m_arrOrder.begin(), frame.m_arrOrder.end(), [&](const auto& x, const auto& y) {
            return m_arrKeys[static_cast<std::size_t>(x.first)] < m_arrKeys[static_cast<std::size_t>(y.first)];
        });
    } else if (best >= 0) {
        OrderOptions(best, frame.m_arrOrder);
    }
    return true;
}

// Lists the live options of one entry in the order to try them. Live does not always mean fitting:
// an option placed without forward checking strikes nothing, and callers that place that way ask
// for fitting options only.
void CExhaustiveSearch::OrderOptions(int v, std::vector<std::pair<int, int>>& order, bool fittingOnly) {
    const auto& struck = m_arrStruck[static_cast<std::size_t>(v)];
    // Where the entry's link starts already first: such a start needs an entry of each full
    // activity anyway, a new one takes one of the link's starts. Then the options that clash
    // least with the other entries' options; after a restart, options of nearly the same weight
    // come in a new order. Options alike in both keep their own order. Each option's keys are
    // found once, not at every comparison.
    const auto& var = m_model.GetVariable(v);
    const auto& options = var.m_arrOptions;
    const std::vector<int>* linkSteps = var.m_nLink >= 0 ? &m_model.LinkSteps(var.m_nLink) : nullptr;
    m_arrOptionKeys.clear();
    for (std::size_t o = 0; o < struck.size(); ++o) {
        if (struck[o] != 0) continue;
        const Option& option = options[o];
        double key = option.m_dWeight;
        // The shift stays under 0.5: weights 2.0 and 2.4 may change places, 2.0 and 2.6 cannot.
        if (m_nRestarts > 0) key += 0.5 * static_cast<double>(m_random() % 1000) / 1000.0;
        if (fittingOnly && !m_model.Fits(v, static_cast<int>(o))) continue;
        const bool opens =
            linkSteps && std::find(linkSteps->begin(), linkSteps->end(), option.m_nStep) == linkSteps->end();
        m_arrOptionKeys.emplace_back(opens, key, static_cast<int>(o));
    }
    // False sorts before true, so starts the link has already come first; the option index as last
    // key settles what is equal in weight.
    std::sort(m_arrOptionKeys.begin(), m_arrOptionKeys.end());
    order.clear();
    for (const auto& [opens, key, o] : m_arrOptionKeys) order.emplace_back(v, o);
}

// The option has to be live and its entry open, or the live and cover counts go wrong. Nothing is
// propagated here: the start is only queued, and the caller has to run HoldSupport once its
// strikes are done.
void CExhaustiveSearch::Strike(int v, int option) {
    m_arrStruck[static_cast<std::size_t>(v)][static_cast<std::size_t>(option)] = m_nDepth + 1;  // above 0 also outside the search
    m_arrTrail.emplace_back(v, option);
    --m_arrLive[static_cast<std::size_t>(v)];
    m_order.Touch(v);
    Cover(v, option, -1);
    const auto& var = m_model.GetVariable(v);
    // With starts to spare the activity may miss this one, so only at a spare of 0 can the lost
    // option leave the start unsupported.
    if (var.m_bLinkFull && m_arrSpare[static_cast<std::size_t>(var.m_nActivity)] == 0)
        m_arrSupport.emplace_back(var.m_nLink, var.m_arrOptions[static_cast<std::size_t>(option)].m_nStep);
}

// Works off the queued starts. When a full activity can no longer be present at a start, the start
// goes from the other open entries of the link as well; that may queue more, and it ends because
// each strike uses up an option. False means a dead end, with the strikes made so far left on the
// trail for the caller to undo.
bool CExhaustiveSearch::HoldSupport() {
    while (!m_arrSupport.empty()) {
        const auto [link, step] = m_arrSupport.back();
        m_arrSupport.pop_back();
        const auto supported = [&](int a) {
            if (m_arrSpare[static_cast<std::size_t>(a)] > 0 || m_model.Starts(a, step)) return true;
            for (int w : m_model.ActivityVariables(a)) {
                if (m_arrAssigned[static_cast<std::size_t>(w)] != -1 || m_arrLive[static_cast<std::size_t>(w)] == 0) continue;
                const int o = m_model.OptionAt(w, step);
                if (o >= 0 && m_arrStruck[static_cast<std::size_t>(w)][static_cast<std::size_t>(o)] == 0) return true;
            }
            return false;
        };
        const auto& full = m_model.GetLink(link).m_arrFull;
        if (std::all_of(full.begin(), full.end(), supported)) continue;
        const auto& steps = m_model.LinkSteps(link);
        // A start the link uses already cannot be given up, so a full activity that cannot reach
        // it is a contradiction. A start not yet used is simply struck.
        bool held = std::find(steps.begin(), steps.end(), step) == steps.end();
        for (int w : m_model.GetLink(link).m_arrVariables) {
            if (!held) break;
            if (m_arrAssigned[static_cast<std::size_t>(w)] != -1 || m_arrLive[static_cast<std::size_t>(w)] == 0) continue;
            const int o = m_model.OptionAt(w, step);
            if (o < 0 || m_arrStruck[static_cast<std::size_t>(w)][static_cast<std::size_t>(o)] != 0) continue;
            Strike(w, o);
            held = m_arrLive[static_cast<std::size_t>(w)] > 0;
        }
        if (!held) {
            // Starts left in the queue belong to a state about to be undone and must not be judged
            // in the next one.
            m_arrSupport.clear();
            return false;
        }
    }
    return true;
}

// Brings back the strikes made since the mark, latest first, with their live and cover counts.
// Permanent strikes are not on the trail and stay.
void CExhaustiveSearch::UndoTrail(std::size_t mark) {
    m_arrSupport.clear();
    while (m_arrTrail.size() > mark) {
        const auto [n, o] = m_arrTrail.back();
        m_arrTrail.pop_back();
        m_arrStruck[static_cast<std::size_t>(n)][static_cast<std::size_t>(o)] = 0;
        ++m_arrLive[static_cast<std::size_t>(n)];
        m_order.Touch(n);
        Cover(n, o, +1);
    }
}

// Places the option and follows up its consequences. On success its strikes stay on the trail
// above the mark until TakeBack; on failure everything is taken back here, and only the failure
// counts remain.
bool CExhaustiveSearch::Choose(int v, int option) {
    const std::size_t mark = m_arrTrail.size();
    const auto& var = m_model.GetVariable(v);
    const Option& chosen = var.m_arrOptions[static_cast<std::size_t>(option)];
    // Read before Occupy, because afterwards the link's starts include the chosen one and it would
    // no longer look new.
    const bool opens = var.m_nLink >= 0 && m_model.LinkSteps(var.m_nLink).end() ==
                                               std::find(m_model.LinkSteps(var.m_nLink).begin(),
                                                         m_model.LinkSteps(var.m_nLink).end(), chosen.m_nStep);
    Occupy(v, option);
    SetAssigned(v, option);
    ++m_nDepth;
    const auto fail = [&](int n) {
        CountFailure(n);
        CountFailure(v);
        TakeBack(v, option, mark);
        return false;
    };
    for (int n : var.m_arrNeighbours) {
        if (m_arrAssigned[static_cast<std::size_t>(n)] != -1 || m_arrLive[static_cast<std::size_t>(n)] == 0) continue;
        // Loads, starts and the per-day limit are all of one day: the options of the day, which
        // come together as the options go by start.
        const auto& options = m_model.GetVariable(n).m_arrOptions;
        const auto& struck = m_arrStruck[static_cast<std::size_t>(n)];
        // The binary search relies on options sorted by day. An entry with options on days 0, 0,
        // 2, 2, 3 and a choice on day 2 is tested only at the third and fourth.
        const auto day = std::lower_bound(options.begin(), options.end(), chosen.m_nDay,
                                          [](const Option& x, int d) { return x.m_nDay < d; });
        for (auto o = static_cast<std::size_t>(day - options.begin()); o < options.size() && options[o].m_nDay == chosen.m_nDay; ++o) {
            if (struck[o] != 0 || m_model.Fits(n, static_cast<int>(o))) continue;
            Strike(n, static_cast<int>(o));
            // Stops at the first entry left empty. Both it and the chosen entry are charged with
            // the failure, which moves them forward in later choices.
            if (m_arrLive[static_cast<std::size_t>(n)] == 0) return fail(n);
        }
    }
    // A link with all its starts: its open entries take no other.
    if (opens && static_cast<int>(m_model.LinkSteps(var.m_nLink).size()) >= m_model.GetLink(var.m_nLink).m_nStarts) {
        // The walk above saw just the chosen day, but a used-up number of starts rules out new
        // starts on the other days too. This is due only when the choice opened the last start;
        // later choices at known starts change nothing about it.
        for (int n : m_model.GetLink(var.m_nLink).m_arrVariables) {
            if (m_arrAssigned[static_cast<std::size_t>(n)] != -1 || m_arrLive[static_cast<std::size_t>(n)] == 0) continue;
            const auto& struck = m_arrStruck[static_cast<std::size_t>(n)];
            for (std::size_t o = 0; o < struck.size(); ++o) {
                if (struck[o] != 0 || m_model.Fits(n, static_cast<int>(o))) continue;
                Strike(n, static_cast<int>(o));
                if (m_arrLive[static_cast<std::size_t>(n)] == 0) return fail(n);
            }
        }
    }
    // Runs before the unit test, since its strikes can take cover away and lower the available
    // units that UnitsSuffice compares.
    if (!HoldSupport()) {
        CountFailure(v);
        TakeBack(v, option, mark);
        return false;
    }
    if (!UnitsSuffice()) {
        CountFailure(v);
        TakeBack(v, option, mark);
        return false;
    }
    return true;
}

// Strikes an option that was tried in vain, for the entry and for the open ones of its class in
// the same activity: with the same options, trying them in its place would repeat the same branch.
// The strikes lie above the level's base mark and last until the level ends. False means that
// nothing is left to try there.
bool CExhaustiveSearch::Refute(int v, int option) {
    const auto& var = m_model.GetVariable(v);
    const auto refute = [&](int w) {
        if (m_arrAssigned[static_cast<std::size_t>(w)] != -1 ||
            m_arrStruck[static_cast<std::size_t>(w)][static_cast<std::size_t>(option)] != 0)
            return true;
        Strike(w, option);
        return m_arrLive[static_cast<std::size_t>(w)] > 0;
    };
    if (var.m_nActivity < 0) return refute(v) && HoldSupport();
    for (int w : m_model.ActivityVariables(var.m_nActivity))
        if (m_model.GetVariable(w).m_nClass == var.m_nClass && !refute(w)) return false;
    return HoldSupport();
}

// Undoes Choose in reverse: first the strikes it caused, then the load and the entry's own counts.
// The mark is the trail length before the choice; a later one would leave strikes standing.
void CExhaustiveSearch::TakeBack(int v, int option, std::size_t mark) {
    UndoTrail(mark);
    Vacate(v, option);
    SetAssigned(v, -1);
    --m_nDepth;
}

// Writes the starts into the data itself and works out the cost from there, so the entries hold
// this placement afterwards.
double CExhaustiveSearch::CostOfCurrent() {
    m_model.WriteStarts(m_arrAssigned);
    if (m_arrMoving.empty() && m_dFixedCost < 0.0) {
        // Only the entities in open entries can cost differently from one placement to the next:
        // the rest is taken once.
        std::unordered_set<int> moving;
        for (int v = 0; v < m_model.VariableCount(); ++v) {
            const auto activity = m_data.FindActivity(m_model.GetVariable(v).m_pEntry->m_nActivity);
            if (activity != m_data.m_arrActivities.end())
                moving.insert(activity->m_arrMembers.begin(), activity->m_arrMembers.end());
        }
        RefreshEntityItems(m_data);
        m_dFixedCost = 0.0;
        for (CEntity& entity : m_data.m_arrEntities) {
            if (moving.count(entity.m_nId) != 0) {
                m_arrMoving.push_back(&entity);
                // An entity's planned time is summed once and passed to the later cost calls, as
                // placements differ in starts and not in length.
                m_arrMovingPlanned.push_back(entity.SumActivityTime(m_data));
            } else
                m_dFixedCost += CostEntityHoursOf(m_data, entity, 100.0);
        }
        for (const CGroupHourLimit& limit : m_work.m_arrGroupHourLimits) {
            if (moving.count(limit.m_nEntity) != 0)
                m_arrMovingLimits.push_back(&limit);
            else
                m_dFixedCost += CostGroupHoursOverLimitOf(m_data, limit, 500.0);
        }
    }
    double cost = m_dFixedCost;
    for (std::size_t i = 0; i < m_arrMoving.size(); ++i) {
        CEntity& entity = *m_arrMoving[i];
        // The items were built with the fixed part; here their times alone are brought up to date
        // and sorted again for the new starts.
        entity.RefreshItemTimes(m_data);
        SortEntityItems(entity);
        cost += CostEntityHoursOf(m_data, entity, 100.0, m_arrMovingPlanned[i]);
    }
    for (const CGroupHourLimit* limit : m_arrMovingLimits) cost += CostGroupHoursOverLimitOf(m_data, *limit, 500.0);
    return cost;
}

// Walks the tree with its own stack, one frame per level. It prunes by dead ends and units, not by
// cost, and after a complete placement goes on for a cheaper one. Returns whether a complete
// placement is known. A second call keeps the failure counts, the node counts and the best found
// so far.
bool CExhaustiveSearch::SolverBranchAndBound(long long stopAt) {
    m_nStopAt = stopAt;
    std::vector<Frame> stack;
    int placed = 0;
    // The deepest placement is copied only as the search leaves it, not at each step of a dive.
    bool deepestPending = false;
    // Has to run before an entry is taken back, since the copy is of the current assignments. The
    // deepest placement is also kept when no complete one is found, as a start for the partial
    // ones.
    const auto keepDeepest = [&] {
        if (!deepestPending) return;
        m_arrDeepest = m_arrAssigned;
        deepestPending = false;
    };
    auto complete = [&] {
        // Reset by a dearer placement too: the node limit guards against long stretches without a
        // complete placement, the counter against those without a gain.
        m_nNodesSinceComplete = 0;
        const double cost = CostOfCurrent();
        if (m_dBestCost < 0.0 || cost < m_dBestCost) {
            m_arrBest = m_arrAssigned;
            m_dBestCost = cost;
            m_nCounter = 0;
            m_sink.OnImproved(0, static_cast<long long>(cost));
        } else {
            ++m_nCounter;
        }
    };
    auto push = [&] {
        Frame frame;
        // Taken before the level makes a strike, so that undoing to it also removes what Refute
        // struck on this level.
        frame.m_nBaseMark = m_arrTrail.size();
        // A start no entry can fill any more: the choice above led to a dead end.
        if (!NextDecision(frame) && !stack.empty() && stack.back().m_nVariable >= 0)
            CountFailure(stack.back().m_nVariable);
        stack.push_back(std::move(frame));
    };
    auto unwind = [&] {
        keepDeepest();
        // Goes from the deepest level up: the choice of each level lies above its own base mark on
        // the trail and has to go first.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (it->m_nVariable >= 0) TakeBack(it->m_nVariable, it->m_nChosen, it->m_nTrailMark);
            UndoTrail(it->m_nBaseMark);
        }
        stack.clear();
        placed = 0;
    };
    if (m_nOpen == 0) {
        // Nothing to place: the plan as it stands is the only placement, so there is no cost
        // to weigh it by.
        m_arrBest = m_arrAssigned;
        m_dBestCost = 0.0;
        m_sink.OnImproved(0, 0);
        return true;
    }
    // Until the first complete placement the search starts again now and then with what the
    // dead ends taught it: a search that went wrong near the root rarely recovers by going back.
    long long restartLength = kFirstRestart;
    // The mark counts on the nodes since the last complete placement, which are not reset before
    // the first. Each stretch is half as long again: one of 1000 nodes would be followed by 1500
    // and then 2250.
    long long restartAt = restartLength;
    push();
    while (!stack.empty()) {
        ++m_nNodes;
        ++m_nNodesSinceComplete;
        m_control.m_nEvaluations.fetch_add(1, std::memory_order_relaxed);
        if (ShouldStop()) break;
        if (m_dBestCost < 0.0 && m_nNodesSinceComplete >= restartAt) {
            unwind();
            ++m_nRestarts;
            restartLength += restartLength / 2;
            restartAt = m_nNodesSinceComplete + restartLength;
            push();
            continue;
        }
        // The reference is good only until push(), which can move the stack's frames.
        Frame& frame = stack.back();
        if (frame.m_nVariable >= 0) {
            // Back from the alternative placed: it is struck for the rest of the level, with the
            // same option of the entries interchangeable with it.
            const int v = frame.m_nVariable, option = frame.m_nChosen;
            keepDeepest();
            TakeBack(v, option, frame.m_nTrailMark);
            frame.m_nVariable = frame.m_nChosen = -1;
            --placed;
            // When the refuted option leaves an entry without options, the rest of the level
            // cannot succeed either; moving the index to the end lets the step below close it.
            if (!Refute(v, option)) frame.m_nNext = frame.m_arrOrder.size();
        }
        if (frame.m_nNext >= frame.m_arrOrder.size()) {
            UndoTrail(frame.m_nBaseMark);
            stack.pop_back();
            continue;
        }
        const auto [v, option] = frame.m_arrOrder[frame.m_nNext++];
        // An alternative can be struck after the list was made, by a refutation on this level or
        // what followed from it.
        if (m_arrStruck[static_cast<std::size_t>(v)][static_cast<std::size_t>(option)] != 0) continue;
        frame.m_nTrailMark = m_arrTrail.size();
        if (!Choose(v, option)) {
            if (!Refute(v, option)) frame.m_nNext = frame.m_arrOrder.size();
            continue;
        }
        frame.m_nVariable = v;
        frame.m_nChosen = option;
        ++placed;
        if (placed > m_nDeepest) {
            m_nDeepest = placed;
            deepestPending = true;
        }
        m_control.SetProgress(placed);
        // A complete placement opens no new level. Its last choice stays in the top frame, and the
        // next round takes it back and tries the alternatives.
        if (placed == m_nOpen)
            complete();
        else
            push();
    }
    // Leave the counters as they were before the search.
    unwind();
    return m_dBestCost >= 0.0;
}

// Takes over a complete placement found outside the search. It is put in the assignments only
// while the cost is read from them, then they are cleared; as this goes past SetAssigned, the
// order is built anew.
void CExhaustiveSearch::KeepComplete(const std::vector<int>& options) {
    m_arrAssigned = options;
    m_arrAssigned.resize(static_cast<std::size_t>(m_model.VariableCount()), -1);
    m_dBestCost = CostOfCurrent();
    m_arrBest = m_arrAssigned;
    std::fill(m_arrAssigned.begin(), m_arrAssigned.end(), -1);
    m_order.Build(m_model, m_arrSearched, m_arrAssigned);
    m_sink.OnImproved(0, static_cast<long long>(m_dBestCost));
}

// One dive without going back: each entry gets the first option that leaves the others a choice,
// else any that fits, else none. A stop leaves the remaining entries at -1. The failures met on
// the way stay counted and steer later choices.
std::vector<int> CExhaustiveSearch::GreedyPlacement(std::optional<SolverStage> stoppable) {
    std::vector<std::pair<int, int>> chosen;
    std::vector<int> result(m_arrAssigned.size(), -1);
    std::vector<std::pair<int, int>> order;
    for (;;) {
        if (stoppable && !m_control.GoesOn(*stoppable)) break;
        const int v = ChooseVariable();
        if (v < 0) break;
        // Every option listed fits, also after a choice that failed and was taken back.
        OrderOptions(v, order, true);
        int taken = -1;
        for (const auto& [w, option] : order) {
            if (Choose(v, option)) {
                taken = option;
                break;
            }
        }
        if (taken < 0) {
            // Nothing fits without leaving another entry empty: the first option that fits at
            // all, else none; either way the entry is decided.
            if (!order.empty()) {
                taken = order.front().second;
                // Placed without forward checking, so other entries may keep live options that no
                // longer fit; this is why the options are listed with the fitting test above.
                Occupy(v, taken);
            } else {
                // Nothing is placed, but the entry's options and need have to leave the counts, or
                // the units would seem short for those still open.
                Release(v, -1);
            }
            SetAssigned(v, taken >= 0 ? taken : -2);
        }
        result[static_cast<std::size_t>(v)] = taken;
        chosen.emplace_back(v, taken);
    }
    // Take everything back so that the search could still run from the start.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        // Only the model is unloaded here; the unit counts are left stale and rebuilt below in one
        // go.
        if (it->second >= 0) m_model.Unplace(it->first, it->second);
        SetAssigned(it->first, -1);
    }
    m_arrTrail.clear();
    for (std::size_t v = 0; v < m_arrStruck.size(); ++v) {
        int live = 0;
        for (int& s : m_arrStruck[v]) {
            // Strikes of the dive are positive and go back to live, while the permanent -1 stays.
            if (s > 0) s = 0;
            live += s == 0;
        }
        if (m_arrLive[v] == live) continue;
        m_arrLive[v] = live;
        m_order.Touch(static_cast<int>(v));
    }
    m_nDepth = 0;
    // Comes last, as it reads the assignments, struck marks and loads put back above.
    RecountUnits();
    return result;
}

// Keeps the given options that still fit and finds places for the rest greedily. It works on the
// model's loads alone, leaving assignments and strikes as they are, and expects an empty model,
// which it leaves empty again. A stop skips the remaining entries but still unloads what was
// placed.
std::vector<int> CExhaustiveSearch::RepairPlacement(std::vector<int> options, std::optional<SolverStage> stoppable) {
    options.resize(m_arrAssigned.size(), -1);
    std::vector<int> placed(options.size(), -1);
    std::vector<int> moving;
    for (int v = 0; v < m_model.VariableCount(); ++v) {
        const int o = options[static_cast<std::size_t>(v)];
        // Tested in the order of the variables against what is placed so far: of two that clash,
        // the one with the lower index keeps its option and the other has to move.
        if (o >= 0 && m_model.Fits(v, o)) {
            m_model.Place(v, o);
            placed[static_cast<std::size_t>(v)] = o;
        } else {
            moving.push_back(v);
        }
    }
    // The variables with the fewest options first, as the search takes them; each to a start its
    // link has already, else to the lightest.
    std::stable_sort(moving.begin(), moving.end(), [&](int a, int b) {
        return m_arrLive[static_cast<std::size_t>(a)] < m_arrLive[static_cast<std::size_t>(b)];
    });
    std::vector<std::pair<int, int>> order;
    for (int v : moving) {
        if (stoppable && !m_control.GoesOn(*stoppable)) break;
        // The first of the options that fit.
        OrderOptions(v, order, true);
        // An entry whose options are all struck for good ends up here too and stays at -1.
        if (order.empty()) continue;
        const int option = order.front().second;
        m_model.Place(v, option);
        placed[static_cast<std::size_t>(v)] = option;
    }
    for (int v = 0; v < m_model.VariableCount(); ++v)
        if (placed[static_cast<std::size_t>(v)] >= 0) m_model.Unplace(v, placed[static_cast<std::size_t>(v)]);
    return placed;
}

// Returns true when a placement, complete or partial, stands in the data, and false when the
// starts from before the run were put back.
bool RunExhaustiveSearch(CScheduleData& data, CSolverWork& work, CSolverControl& control, ISolverSink& sink,
                         int limit) {
    CExhaustiveSearch search(data, work, control, sink, limit);
    if (search.Stopped()) {
        // Stopped before anything was searched: as a stop before the first placement.
        sink.AddLogLine(LoadResString(IDS_SOLVER_SEARCH_FAILED));
        RestoreUnsolvedEntries(data, work);
        return false;
    }
    const int entries = search.Model().VariableCount();
    control.m_nProgressRange.store(search.Model().VariableCount() - search.m_nUnplaceable);
    control.SetProgress(0);
    sink.AddLogLine(LoadResString(IDS_SOLVER_SEARCH_STARTED));
    sink.AddLogLine(FormatLogLine(IDS_SOLVER_SEARCH_ENTRIES, entries));
    const auto entriesPlaced = &CPartialPlacements::Placed;
    // The partial placement the run goes on from when the search finds no complete one.
    CPartialPlacements partials(entries, CExhaustiveSearch::kDescentEntries);
    const CPartialPlacements::Steps steps{
        [&] {
            // After a stop the repair gets no stage to ask about, so it runs to its end and the
            // deepest placement is still filled up; while the run goes on it can be interrupted.
            const std::optional<SolverStage> stage =
                control.IsRunning() ? std::optional<SolverStage>(SolverStage::Partial) : std::nullopt;
            return search.RepairPlacement(search.m_arrDeepest, stage);
        },
        [&] { return search.RepairPlacement(search.GreedyPlacement(SolverStage::Partial), SolverStage::Partial); },
        [&] { return control.IsRunning(); }};
    const auto bestPartial = [&] {
        // Without a restart the options are ordered with no random part, so a single greedy pass
        // is asked for then.
        return partials.Best(search.m_nDeepest, search.m_nRestarts > 0 ? CExhaustiveSearch::kGreedyPasses : 1, steps);
    };
    std::mt19937 random(static_cast<unsigned>(entries));
    // When the units cannot suffice, the conflict walk below is not tried, so the search gets no
    // node mark to hand over at.
    bool found = search.SolverBranchAndBound(!search.m_bUnitsSuffice ? -1
                                             : search.m_bUnitsExact ? CExhaustiveSearch::kNodesBeforeConflictsWhenExact
                                                                    : CExhaustiveSearch::kNodesBeforeConflicts);
    if (!found && search.m_bUnitsSuffice && control.IsRunning()) {
        // A search that finds nothing complete soon is mostly one where every participant is
        // busy nearly all week: there a walk over complete placements from the best
        // partial one does better, and the search goes on only when it fails. After a stop
        // neither sets out: the partial placement is kept for the result.
        std::vector<int> partial = bestPartial();
        if (control.IsRunning()) {
            const std::vector<int> complete =
                RepairByConflicts(search.Model(), std::move(partial),
                                  CExhaustiveSearch::kConflictMovesPerLimit * std::max(limit, 1), random,
                                  [&] { return control.GoesOn(SolverStage::Search); });
            // The walk may come back with entries missing, so its result is counted: of 40 entries
            // with 2 unplaceable, 38 have to be placed.
            found = entriesPlaced(complete) == entries - search.m_nUnplaceable;
            if (found)
                search.KeepComplete(complete);
            else
                found = search.SolverBranchAndBound();
        }
    }
    sink.AddLogLine(LoadResString(IDS_SOLVER_SEARCH_FINISHED));
    if (found) {
        search.Model().WriteStarts(search.m_arrBest);
        sink.AddLogLine(FormatLogLine(IDS_SOLVER_SEARCH_APPLIED, FormatNow(L"%d/%m/%Y %H:%M").GetString()));
        return true;
    }
    // Without a complete placement a partial one is better than nothing. A run stopped before it
    // placed anything changes nothing.
    if (search.m_nDeepest > 0 || control.IsRunning()) {
        // Nothing was written yet: the entries stand as before the run.
        const int faultsBefore = CPlacementModel::CountHardFaults(data);
        // Entries left out push placed ones out of their way for a while; the run page shows how
        // many the best placement so far places. A stopped run keeps the partial placement as it
        // is, which is what the walk would give back at once.
        std::vector<int> partial = bestPartial();
        if (control.IsRunning())
            partial = RepairByEjection(search.Model(), std::move(partial),
                                       CExhaustiveSearch::kEjectionsPerLimit * std::max(limit, 1), random,
                                       [&] { return control.GoesOn(SolverStage::Partial); },
                                       [&](int placed) { control.SetProgress(placed); }, true);
        const int placed = entriesPlaced(partial);
        if (placed > 0) {
            // The old starts left on unplaced entries can clash with the new ones. The result is
            // kept only if the plan has no more hard faults than before the run; otherwise the old
            // starts return.
            if (WritePlacement(data, work, search.Model(), partial) <= faultsBefore) {
                sink.AddLogLine(FormatLogLine(IDS_SOLVER_SEARCH_PARTIAL, placed, entries - placed));
                return true;
            }
            RestoreUnsolvedEntries(data, work);
            sink.AddLogLine(LoadResString(IDS_SOLVER_RESULT_REFUSED));
            return false;
        }
    }
    sink.AddLogLine(LoadResString(IDS_SOLVER_SEARCH_FAILED));
    RestoreUnsolvedEntries(data, work);
    return false;
}

// Writes the options into the entries and returns the hard faults of the whole plan after it. A
// list shorter than the variables counts as leaving the rest out.
int WritePlacement(CScheduleData& data, const CSolverWork& work, const CPlacementModel& model,
                   const std::vector<int>& options) {
    model.WriteStarts(options);
    std::unordered_map<std::uint64_t, const CEntryBefore*> before;
    for (const CEntryBefore& b : work.m_arrBefore) before.emplace(b.m_nSerial, &b);
    for (int v = 0; v < model.VariableCount(); ++v) {
        if (static_cast<std::size_t>(v) < options.size() && options[static_cast<std::size_t>(v)] >= 0) continue;
        CTimetableEntry* entry = model.GetVariable(v).m_pEntry;
        const auto it = before.find(entry->GetSerial());
        // An entry left out gets the start it had before the run, found by its serial; without
        // such a record it keeps what WriteStarts left.
        if (it != before.end()) entry->m_dtStart = it->second->m_dtStart;
    }
    return CPlacementModel::CountHardFaults(data);
}

// Puts both the start and the unmoved start back where a record from before the run exists. The
// erasing has to follow, because it judges entries by the restored dates.
void RestoreUnsolvedEntries(CScheduleData& data, const CSolverWork& work) {
    const auto befores = IndexBefores(work);
    for (CTimetableEntry& entry : data.m_arrEntries) {
        const auto found = befores.find(entry.GetSerial());
        if (found == befores.end()) continue;
        entry.m_dtStart = found->second->m_dtStart;
        entry.m_dtUnmovedStart = found->second->m_dtUnmovedStart;
    }
    EraseUnplacedCreatedEntries(data, work);
}

void EraseUnplacedCreatedEntries(CScheduleData& data, const CSolverWork& work) {
    const std::unordered_set<std::uint64_t> created(work.m_arrCreated.begin(), work.m_arrCreated.end());
    data.m_arrEntries.EraseIf([&](const CTimetableEntry& entry) {
        // Both conditions are needed: a created entry that has a date stays, and so does an
        // unplaced one that was there before the run.
        return created.count(entry.GetSerial()) != 0 && IsUnplacedDate(entry.m_dtStart);
    });
}
