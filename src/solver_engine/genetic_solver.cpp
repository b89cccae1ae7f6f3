/*
 * Breeds placements on one shared model used as a scratch board: the options of an individual are
 * loaded, changed, costed and unloaded again, so the model is empty between two individuals. Run
 * takes the starts through Complete and Finish, fills the core with mutated copies of the best,
 * then breeds rounds until the count of offspring in vain reaches its bound. Model, cost object
 * and options vector must agree whenever a local search move is tried, so Finish evaluates the
 * whole individual before Improve costs single moves. Weights from KeepPlaced have to be set
 * before Run, and KeepStartsWherePossible needs the population that Run leaves.
 */
#include "solver_engine/genetic_solver.h"

#include <algorithm>

#include "solver_engine/ejection_repair.h"
#include "solver_engine/placement_model.h"
#include "solver_engine/solver_fitness.h"
#include "solver_engine/solver_sink.h"

namespace {

// The start's completion may take longer than an offspring's: it places what the rest build on.
constexpr long long kStartEjectionsPerVariable = 2000;

// Depends on the order of the variables; the + 1 turns a left out entry (-1) into 0. Two different
// placements may share a hash, so Insert compares the options as well.
std::uint64_t HashOf(const std::vector<int>& options) {
    std::uint64_t h = 1469598103934665603ull;
    for (int o : options) h = (h ^ static_cast<std::uint64_t>(o + 1)) * 1099511628211ull;
    return h;
}

}  // namespace

// The four references are kept, so what they refer to must outlive the solver.
CGeneticSolver::CGeneticSolver(CPlacementModel& model, CSolverFitness& cost, CSolverControl& control,
                               ISolverSink& sink, std::uint32_t seed)
    : m_model(model), m_cost(cost), m_control(control), m_sink(sink), m_random(seed) {}

// Places without asking Fits: the options must already fit together and the model must be empty.
void CGeneticSolver::Load(const std::vector<int>& options) {
    for (int v = 0; v < m_model.VariableCount(); ++v) {
        const int o = options[static_cast<std::size_t>(v)];
        if (o >= 0) m_model.Place(v, o);
    }
}

// Takes the options as they stand now, not as they were loaded. Whatever changes the model in
// between has to change the vector too, or places would stay taken for the next individual.
void CGeneticSolver::Unload(const std::vector<int>& options) {
    for (int v = 0; v < m_model.VariableCount(); ++v) {
        const int o = options[static_cast<std::size_t>(v)];
        if (o >= 0) m_model.Unplace(v, o);
    }
}

// Works in two stages: a cheap first fit over what is left out, then ejection for what still has
// no place. The second is skipped when the entries still out are all known to be unplaceable.
void CGeneticSolver::Complete(std::vector<int>& options, long long ejections) {
    std::vector<int> open;
    for (int v = 0; v < m_model.VariableCount(); ++v)
        if (options[static_cast<std::size_t>(v)] < 0) open.push_back(v);
    // A fixed order would give the same entries first pick of the free places each time.
    std::shuffle(open.begin(), open.end(), m_random);
    bool leftOut = false;
    for (int v : open) {
        const int count = static_cast<int>(m_model.GetVariable(v).m_arrOptions.size());
        // The search for a place begins at a drawn option and wraps round: with 5 options and
        // first = 3 it tries 3, 4, 0, 1, 2. The test for zero keeps the modulo from dividing by
        // zero.
        const int first = count > 0 ? static_cast<int>(m_random() % static_cast<unsigned>(count)) : 0;
        for (int i = 0; i < count; ++i) {
            const int o = (first + i) % count;
            if (!m_model.Fits(v, o)) continue;
            m_model.Place(v, o);
            options[static_cast<std::size_t>(v)] = o;
            break;
        }
        // While the starts are being completed m_arrUnplaceable is empty, so there any entry left
        // out calls for ejection.
        leftOut = leftOut || (options[static_cast<std::size_t>(v)] < 0 && !IsUnplaceable(v));
    }
    if (!leftOut || ejections <= 0) return;
    // Must come before the options are moved into the repair, while they still tell what the model
    // holds. The repair may return other options even for entries that had a place, so the result
    // is loaded as a whole.
    Unload(options);
    options = RepairByEjection(m_model, std::move(options), ejections, m_random, [&] { return m_control.IsRunning(); });
    Load(options);
}

// Makes the change first, costs it, and takes it back if it does not pay. Options are written
// last, so a refused move leaves them untouched.
bool CGeneticSolver::TryMove(std::vector<int>& options, int v, int option) {
    const int old = options[static_cast<std::size_t>(v)];
    if (old == option) return false;
    // Where nothing of it costs, a move lowers no cost: a lesson at its place from before the run stays.
    if (old >= 0 && AtPlaced(v, old) && !m_cost.Costs(v)) return false;
    // Its own old place must be free first, or the entry could be in its own way where old and new
    // place overlap.
    if (old >= 0) m_model.Unplace(v, old);
    if (!m_model.Fits(v, option)) {
        if (old >= 0) m_model.Place(v, old);
        return false;
    }
    m_model.Place(v, option);
    m_cost.SetStart(v, option);
    m_arrMoved.assign(1, v);
    // Differences within 1e-9 count as equal cost. An entry that is not at its place from before
    // the run may move at equal cost, which lets the search drift between equally good placements.
    const double change = m_cost.Recost(m_arrMoved);
    // An entry left out always takes a place: fewer left out comes before any cost. One placed
    // before the run leaves its place only for a lower cost.
    if (old >= 0 && (change > 1e-9 || (change > -1e-9 && AtPlaced(v, old)))) {
        m_model.Unplace(v, option);
        m_model.Place(v, old);
        // The old start is set again before Undo, so that starts and costs both return to the
        // state before the move.
        m_cost.SetStart(v, old);
        m_cost.Undo();
        return false;
    }
    options[static_cast<std::size_t>(v)] = option;
    return true;
}

// Exchanges start steps, not option indexes, which differ between variables: with v at step 4 and
// w at step 9, v needs an option at 9 and w one at 4.
bool CGeneticSolver::TrySwap(std::vector<int>& options, int v, int w) {
    const int ov = options[static_cast<std::size_t>(v)], ow = options[static_cast<std::size_t>(w)];
    if (ov < 0 || ow < 0) return false;
    const int sv = m_model.GetVariable(v).m_arrOptions[static_cast<std::size_t>(ov)].m_nStep;
    const int sw = m_model.GetVariable(w).m_arrOptions[static_cast<std::size_t>(ow)].m_nStep;
    if (sv == sw) return false;
    if ((AtPlaced(v, ov) || AtPlaced(w, ow)) && !m_cost.Costs(v) && !m_cost.Costs(w)) return false;
    const int nv = m_model.OptionAt(v, sw), nw = m_model.OptionAt(w, sv);
    if (nv < 0 || nw < 0) return false;
    // Both leave before either is tested, since each may want the place the other holds.
    m_model.Unplace(v, ov);
    m_model.Unplace(w, ow);
    bool fits = m_model.Fits(v, nv);
    if (fits) {
        m_model.Place(v, nv);
        // Tested with v already at its new place: each could fit alone and still clash with the
        // other there.
        fits = m_model.Fits(w, nw);
        if (!fits) m_model.Unplace(v, nv);
    }
    if (!fits) {
        m_model.Place(v, ov);
        m_model.Place(w, ow);
        return false;
    }
    m_model.Place(w, nw);
    m_cost.SetStart(v, nv);
    m_cost.SetStart(w, nw);
    m_arrMoved = {v, w};
    const double change = m_cost.Recost(m_arrMoved);
    // At equal cost one entry at its place from before the run is enough to refuse the swap, even
    // if the other would gain by it.
    if (change > 1e-9 || (change > -1e-9 && (AtPlaced(v, ov) || AtPlaced(w, ow)))) {
        m_model.Unplace(v, nv);
        m_model.Unplace(w, nw);
        m_model.Place(v, ov);
        m_model.Place(w, ow);
        m_cost.SetStart(v, ov);
        m_cost.SetStart(w, ow);
        m_cost.Undo();
        return false;
    }
    options[static_cast<std::size_t>(v)] = nv;
    options[static_cast<std::size_t>(w)] = nw;
    return true;
}

void CGeneticSolver::Improve(std::vector<int>& options, long long moves) {
    const int count = m_model.VariableCount();
    if (count == 0) return;
    for (long long i = 0; i < moves && m_control.IsRunning(); ++i) {
        // About half the tries aim at a variable that costs something; the other half, and those
        // where none is given (negative), draw from all variables.
        int v = (m_random() & 1) != 0 ? m_cost.CostlyVariable(m_random()) : -1;
        if (v < 0) v = static_cast<int>(m_random() % static_cast<unsigned>(count));
        const CPlacementModel::Variable& var = m_model.GetVariable(v);
        const int optionCount = static_cast<int>(var.m_arrOptions.size());
        if (optionCount == 0) continue;
        if (options[static_cast<std::size_t>(v)] < 0) {
            // An entry left out may try all its options within one move, starting at a drawn one;
            // a placed entry gets one attempt.
            const int first = static_cast<int>(m_random() % static_cast<unsigned>(optionCount));
            for (int k = 0; k < optionCount && !TryMove(options, v, (first + k) % optionCount); ++k) {
            }
        } else if ((m_random() & 1) != 0 || var.m_arrNeighbours.empty()) {
            TryMove(options, v, static_cast<int>(m_random() % static_cast<unsigned>(optionCount)));
        } else {
            TrySwap(options, v, var.m_arrNeighbours[m_random() % var.m_arrNeighbours.size()]);
        }
    }
}

// Leaves the cost object untold, so Finish has to evaluate the individual afterwards. A drawn
// entry that is left out or has a single option uses up its draw, and one entry may be drawn
// twice.
void CGeneticSolver::Mutate(std::vector<int>& options, int count) {
    const int variables = m_model.VariableCount();
    for (int i = 0; i < count && variables > 0; ++i) {
        const int v = static_cast<int>(m_random() % static_cast<unsigned>(variables));
        const int old = options[static_cast<std::size_t>(v)];
        const int optionCount = static_cast<int>(m_model.GetVariable(v).m_arrOptions.size());
        if (old < 0 || optionCount < 2) continue;
        m_model.Unplace(v, old);
        const int option = static_cast<int>(m_random() % static_cast<unsigned>(optionCount));
        // The old option still fits, as nothing else changed since it was taken out.
        const int taken = m_model.Fits(v, option) ? option : old;
        m_model.Place(v, taken);
        options[static_cast<std::size_t>(v)] = taken;
    }
}

// Cost, counts and hash are taken after the local search, because it changes the options they
// describe.
void CGeneticSolver::Finish(CChromosome& individual, long long moves) {
    m_cost.Evaluate(individual.m_arrOptions);
    Improve(individual.m_arrOptions, moves);
    individual.m_dCost = m_cost.Total();
    individual.m_nLeftOut = LeftOut(individual.m_arrOptions);
    individual.m_nMoved = Moved(individual.m_arrOptions);
    individual.m_nHash = HashOf(individual.m_arrOptions);
    m_control.m_nEvaluations.fetch_add(1, std::memory_order_relaxed);
}

// With 10 variables, 3 of them placed before, those 3 weigh 11 each and the other 7 together weigh
// 7, so leaving out a single placed one is worse than leaving out all the others.
void CGeneticSolver::KeepPlaced(const std::vector<int>& placed) {
    m_arrPlaced = placed;
    m_arrLeftOutWeight.assign(static_cast<std::size_t>(m_model.VariableCount()), 1);
    for (std::size_t v = 0; v < m_arrLeftOutWeight.size() && v < placed.size(); ++v)
        if (placed[v] >= 0) m_arrLeftOutWeight[v] = m_model.VariableCount() + 1;
}

// A weighted sum rather than a count, but it is 0 exactly when nothing is left out, which Run
// relies on.
long long CGeneticSolver::LeftOut(const std::vector<int>& options) const {
    long long leftOut = 0;
    for (std::size_t v = 0; v < options.size(); ++v)
        if (options[v] < 0) leftOut += v < m_arrLeftOutWeight.size() ? m_arrLeftOutWeight[v] : 1;
    return leftOut;
}

// An entry placed before the run and now left out counts as moved too, as -1 differs from its
// option.
int CGeneticSolver::Moved(const std::vector<int>& options) const {
    int moved = 0;
    for (std::size_t v = 0; v < options.size() && v < m_arrPlaced.size(); ++v)
        moved += m_arrPlaced[v] >= 0 && options[v] != m_arrPlaced[v];
    return moved;
}

// The window must be at least 1. Both draws may hit the same member, and a tie goes to the first.
std::size_t CGeneticSolver::Tournament(std::size_t window) {
    const std::size_t a = m_random() % window;
    const std::size_t b = m_random() % window;
    return CChromosome::IsBetter(Member(b), Member(a)) ? b : a;
}

// Needs a population that is not empty, since it compares with the best at once.
bool CGeneticSolver::Insert(CChromosome&& child, std::size_t size) {
    const auto same = [&](const CChromosome& individual) {
        return individual.m_nHash == child.m_nHash && individual.m_arrOptions == child.m_arrOptions;
    };
    if (std::any_of(m_arrPopulation.begin(), m_arrPopulation.end(), same) ||
        std::any_of(m_arrReserve.begin(), m_arrReserve.end(), same))
        return false;
    // Both answers are needed after the child has been moved from, so they are taken here.
    const bool better = CChromosome::IsBetter(child, m_arrPopulation[m_nBest]);
    const bool lower = CChromosome::Improves(child, m_arrPopulation[m_nBest]);
    if (m_arrPopulation.size() < size) {
        m_arrPopulation.push_back(std::move(child));
        if (better) m_nBest = m_arrPopulation.size() - 1;
        return lower;
    }
    std::size_t worst = 0;
    for (std::size_t i = 1; i < m_arrPopulation.size(); ++i)
        if (CChromosome::IsBetter(m_arrPopulation[worst], m_arrPopulation[i])) worst = i;
    // The worst is the best only when all are as good: then a better child is the new best.
    if (!CChromosome::IsBetter(child, m_arrPopulation[worst])) {
        Reserve(std::move(child));
        return false;
    }
    // The displaced individual must be saved before its slot is overwritten.
    Reserve(std::move(m_arrPopulation[worst]));
    m_arrPopulation[worst] = std::move(child);
    if (better) m_nBest = worst;
    return lower;
}

void CGeneticSolver::Reserve(CChromosome&& individual) {
    if (m_nReserveSize == 0) return;
    // Goes behind those equally good, so among equals the older one stays when the reserve is
    // full.
    const auto at = std::upper_bound(m_arrReserve.begin(), m_arrReserve.end(), individual,
                                     [](const CChromosome& a, const CChromosome& b) { return CChromosome::IsBetter(a, b); });
    if (m_arrReserve.size() >= m_nReserveSize && at == m_arrReserve.end()) return;
    m_arrReserve.insert(at, std::move(individual));
    if (m_arrReserve.size() > m_nReserveSize) m_arrReserve.pop_back();
}

int CGeneticSolver::Run(const std::vector<std::vector<int>>& starts, int population, int limit) {
    const int count = m_model.VariableCount();
    const std::size_t size = static_cast<std::size_t>(std::max(population, 1));
    const std::size_t core = std::min(size, static_cast<std::size_t>(kCoreSize));
    // With 50 variables an offspring gets 110 moves and 200 ejection steps, a variation 27 moves,
    // and a start up to 100000 ejection steps.
    const long long moves = static_cast<long long>(kMovesPerVariable * count) + 10;
    const long long ejections = kEjectionsPerVariable * count;
    m_arrPopulation.clear();
    m_arrReserve.clear();
    m_arrUnplaceable.clear();
    // A population of 250 gives a core of 100 and a reserve of 150; up to 100 there is no reserve.
    m_nReserveSize = size - core;
    m_nBest = 0;
    for (const std::vector<int>& start : starts) {
        if (!m_control.GoesOn(SolverStage::Search)) break;
        CChromosome first;
        first.m_arrOptions = start;
        first.m_arrOptions.resize(static_cast<std::size_t>(count), -1);
        // Only what fits together is kept of the start.
        for (int v = 0; v < count; ++v) {
            // Where two options of a start clash, the variable with the lower index keeps its
            // place.
            int& o = first.m_arrOptions[static_cast<std::size_t>(v)];
            if (o >= 0 && m_model.Fits(v, o))
                m_model.Place(v, o);
            else
                o = -1;
        }
        // Once a start leaves nothing out, the others need no more than an offspring.
        const bool complete = !m_arrPopulation.empty() && Best().m_nLeftOut == 0;
        Complete(first.m_arrOptions, complete ? ejections : kStartEjectionsPerVariable * count);
        Finish(first, moves);
        Unload(first.m_arrOptions);
        if (m_arrPopulation.empty()) {
            m_arrPopulation.push_back(std::move(first));
            m_sink.OnImproved(0, 0);
        } else if (Insert(std::move(first), core)) {
            m_sink.OnImproved(0, 0);
        }
    }
    if (m_arrPopulation.empty()) return 0;
    // What the starts' long completion left out, an offspring's short one would try to place in
    // vain: only other entries left out call for the ejections.
    m_arrUnplaceable.assign(static_cast<std::size_t>(count), 0);
    for (int v = 0; v < count; ++v)
        m_arrUnplaceable[static_cast<std::size_t>(v)] = Best().m_arrOptions[static_cast<std::size_t>(v)] < 0;
    // Nothing left out at no cost ends the run, once nothing placed before it moved: until then a
    // placement as good that moved fewer may still be found, within the limit.
    const auto perfect = [&] { return Best().m_nLeftOut == 0 && Best().m_dCost <= 0.0 && Best().m_nMoved == 0; };
    // Variations of the start: a few entries moved each, and a shorter local search.
    const int spread = std::max(1, count / 20);
    // Duplicates are not tried again, so the core may stay short here; Insert then lets offspring
    // fill it.
    for (std::size_t i = 1; i < core && m_control.IsRunning() && !perfect(); ++i) {
        CChromosome variant;
        variant.m_arrOptions = Best().m_arrOptions;
        Load(variant.m_arrOptions);
        // With 200 variables the spread is 10, hence 1 to 10 draws.
        Mutate(variant.m_arrOptions, 1 + static_cast<int>(m_random() % static_cast<unsigned>(spread)));
        Complete(variant.m_arrOptions, ejections);
        Finish(variant, moves / 4);
        Unload(variant.m_arrOptions);
        if (Insert(std::move(variant), core)) m_sink.OnImproved(0, 0);
    }
    // Also keeps the divisions by limit below from dividing by zero.
    if (limit <= 0) return 0;
    // Rounds of `core` offspring; the run ends once limit * size offspring in a row brought no
    // better individual.
    long long stalled = 0;
    int since = 0;
    while (m_control.GoesOn(SolverStage::Search)) {
        if (perfect()) return limit;
        ++since;
        bool improved = false;
        // The parents come from the core until it alone has bred `limit` rounds in vain, then
        // from the best stalled / limit individuals.
        const std::size_t window =
            std::min(m_arrPopulation.size() + m_arrReserve.size(),
                     static_cast<std::size_t>(std::clamp(stalled / limit, static_cast<long long>(core),
                                                         static_cast<long long>(size))));
        // With size 300 and limit 50 the window stays at the core's 100 until 5000 offspring in
        // vain; at 6000 it is 120, the core and the best 20 of the reserve. It reaches 300 at
        // 15000, where the run ends.
        for (std::size_t k = 0; k < core && m_control.IsRunning(); ++k) {
            const std::size_t a = Tournament(window);
            const std::size_t b = Tournament(window);
            CChromosome child;
            child.m_arrOptions = Member(a).m_arrOptions;
            Load(child.m_arrOptions);
            // The variables of a drawn entry's participants and activity take the second parent's options.
            const std::vector<int>& other = Member(b).m_arrOptions;
            if (a != b && count > 0) {
                const int u = static_cast<int>(m_random() % static_cast<unsigned>(count));
                std::vector<int> chunk = m_model.GetVariable(u).m_arrNeighbours;
                chunk.push_back(u);
                // The whole group leaves before any of it is placed again, so the first parent's
                // options in it cannot block the second's. What does not fit stays at -1 for
                // Complete.
                for (int v : chunk) {
                    int& o = child.m_arrOptions[static_cast<std::size_t>(v)];
                    if (o >= 0) m_model.Unplace(v, o);
                    o = -1;
                }
                for (int v : chunk) {
                    const int o = other[static_cast<std::size_t>(v)];
                    if (o < 0 || !m_model.Fits(v, o)) continue;
                    m_model.Place(v, o);
                    child.m_arrOptions[static_cast<std::size_t>(v)] = o;
                }
            }
            if (m_random() % 10 < 3) Mutate(child.m_arrOptions, 1 + static_cast<int>(m_random() % 4));
            Complete(child.m_arrOptions, ejections);
            Finish(child, moves);
            Unload(child.m_arrOptions);
            if (Insert(std::move(child), core)) {
                improved = true;
                m_sink.OnImproved(0, since);
                since = 0;
            }
        }
        // A round cut short by a stop must not count as one in vain.
        if (!m_control.IsRunning()) break;
        if (improved) {
            stalled = 0;
            m_control.SetProgress(0);
        } else {
            // Progress counts in generations of `size` offspring: with size 300 three rounds in
            // vain make one, with size 100 each round does.
            stalled += static_cast<long long>(core);
            m_control.SetProgress(static_cast<int>(stalled / static_cast<long long>(size)));
            if (stalled >= static_cast<long long>(limit) * static_cast<long long>(size)) break;
        }
    }
    return perfect() ? limit : static_cast<int>(stalled / static_cast<long long>(size));
}

// Goes through TryMove, so an entry returns under the same terms as in the local search. If A's
// start is held by a later B, A fails in the first pass and can succeed in the second, once B has
// gone back.
void CGeneticSolver::KeepStartsWherePossible(const std::vector<int>& start) {
    CChromosome& best = m_arrPopulation[m_nBest];
    Load(best.m_arrOptions);
    m_cost.Evaluate(best.m_arrOptions);
    // Twice: an entry put back may free the start of another.
    for (int pass = 0; pass < 2; ++pass) {
        for (int v = 0; v < m_model.VariableCount() && static_cast<std::size_t>(v) < start.size(); ++v) {
            const int o = start[static_cast<std::size_t>(v)];
            if (o >= 0) TryMove(best.m_arrOptions, v, o);
        }
    }
    // The options changed in place, so the stored values are taken anew to match them.
    best.m_dCost = m_cost.Total();
    best.m_nLeftOut = LeftOut(best.m_arrOptions);
    best.m_nMoved = Moved(best.m_arrOptions);
    best.m_nHash = HashOf(best.m_arrOptions);
    Unload(best.m_arrOptions);
}
