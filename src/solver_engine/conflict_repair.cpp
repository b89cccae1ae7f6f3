#include "solver_engine/conflict_repair.h"

#include <algorithm>
#include <limits>
#include <span>

#include "solver_engine/placement_model.h"

namespace {

// The most entries of a chain; the chance of keeping a move that adds one clash (in 10,000ths;
// it is this again smaller for each further clash); one move in so many takes the entry alone,
// without its chain; the moves between two looks at whether the run goes on.
constexpr std::size_t kLongestChain = 64;
constexpr unsigned kUphill = 100;
constexpr unsigned kAloneEvery = 8;
constexpr long long kRound = 1024;
constexpr int kAnyKind = std::numeric_limits<int>::min();

// Keeps the lowest of the values offered, and of equal ones each with the same chance.
class CLowestDraw {
public:
    explicit CLowestDraw(std::mt19937& random) : m_random(random) {}
    // Whether the value offered is the one kept now.
    bool Offer(int value) {
        if (value < m_nLowest) {
            m_nLowest = value;
            m_nTies = 1;
            return true;
        }
        return value == m_nLowest && m_random() % static_cast<unsigned>(++m_nTies) == 0;
    }

private:
    std::mt19937& m_random;
    int m_nLowest = std::numeric_limits<int>::max();
    int m_nTies = 0;
};

// The cells of a placement: the room each has left once what stays and the entries in it now are
// counted (below zero: over), and the cells over their room.
class CConflictCells {
public:
    explicit CConflictCells(const CPlacementModel& model)
        : m_model(model),
          m_nSteps(static_cast<int>(model.StepCount())),
          m_nStartBase(model.ResourceCount() * m_nSteps),
          m_nDayBase(m_nStartBase + model.ActivityCount() * m_nSteps) {
        const int days = model.DayCount();
        m_arrSlack.resize(static_cast<std::size_t>(m_nDayBase + model.ActivityCount() * days));
        for (int r = 0; r < model.ResourceCount(); ++r)
            for (int k = 0; k < m_nSteps; ++k) m_arrSlack[static_cast<std::size_t>(r * m_nSteps + k)] = model.Free(r, k);
        for (int a = 0; a < model.ActivityCount(); ++a) {
            for (int k = 0; k < m_nSteps; ++k)
                m_arrSlack[static_cast<std::size_t>(m_nStartBase + a * m_nSteps + k)] = model.Starts(a, k) ? 0 : 1;
            for (int d = 0; d < days; ++d)
                m_arrSlack[static_cast<std::size_t>(m_nDayBase + a * days + d)] = model.DayLimit(a) - model.DayLoad(a, d);
        }
        m_arrOccupants.resize(static_cast<std::size_t>(m_nStartBase));
    }

    void CellsOf(int v, int o, std::vector<int>& out) const {
        const auto& var = m_model.GetVariable(v);
        const auto& option = var.m_arrOptions[static_cast<std::size_t>(o)];
        for (const auto& use : var.m_arrUses)
            for (int k = std::max(option.m_nStep, 0); k < option.m_nStep + use.m_nSteps && k < m_nSteps; ++k)
                out.push_back(use.m_nResource * m_nSteps + k);
        if (var.m_nActivity < 0) return;
        out.push_back(m_nStartBase + var.m_nActivity * m_nSteps + option.m_nStep);
        if (m_model.DayLimit(var.m_nActivity) > 0)
            out.push_back(m_nDayBase + var.m_nActivity * m_model.DayCount() + option.m_nDay);
    }
    bool Over(int cell) const { return m_arrSlack[static_cast<std::size_t>(cell)] < 0; }

    // Adds (+1) or takes away (-1) one entry in the cells; returns the change of the clashes.
    int Shift(std::span<const int> cells, int sign) {
        int change = 0;
        if (sign > 0)
            for (int cell : cells) change += --m_arrSlack[static_cast<std::size_t>(cell)] < 0;
        else
            for (int cell : cells) change -= m_arrSlack[static_cast<std::size_t>(cell)]++ < 0;
        return change;
    }
    // Shift for the variable, which also joins or leaves the cells' occupants.
    int Move(int v, std::span<const int> cells, int sign) {
        int change = 0;
        for (int cell : cells) {
            const bool over = Over(cell);
            if (cell < m_nStartBase) {
                std::vector<int>& here = m_arrOccupants[static_cast<std::size_t>(cell)];
                if (sign > 0)
                    here.push_back(v);
                else
                    std::erase(here, v);
            }
            change += Shift({&cell, 1}, sign);
            if (over == Over(cell)) continue;
            if (over)
                std::erase(m_arrOver, cell);
            else
                m_arrOver.push_back(cell);
        }
        return change;
    }
    const std::vector<int>& OverCells() const { return m_arrOver; }
    // The variables in a resource's cell.
    const std::vector<int>& Occupants(int cell) const { return m_arrOccupants[static_cast<std::size_t>(cell)]; }
    // The variables in the cell, of those whose option `current` holds.
    const std::vector<int>& Occupants(int cell, const std::vector<int>& current) {
        if (cell < m_nStartBase) return Occupants(cell);
        // An activity's cell: its variables that start at the step or on the day.
        const bool start = cell < m_nDayBase;
        const int a = start ? (cell - m_nStartBase) / m_nSteps : (cell - m_nDayBase) / m_model.DayCount();
        const int at = start ? (cell - m_nStartBase) % m_nSteps : (cell - m_nDayBase) % m_model.DayCount();
        m_arrFound.clear();
        for (int w : m_model.ActivityVariables(a)) {
            const int o = current[static_cast<std::size_t>(w)];
            if (o < 0) continue;
            const auto& option = m_model.GetVariable(w).m_arrOptions[static_cast<std::size_t>(o)];
            if ((start ? option.m_nStep : option.m_nDay) == at) m_arrFound.push_back(w);
        }
        return m_arrFound;
    }

private:
    const CPlacementModel& m_model;
    int m_nSteps;
    int m_nStartBase;
    int m_nDayBase;
    std::vector<int> m_arrSlack;
    std::vector<int> m_arrOver;  // the cells over their room
    std::vector<std::vector<int>> m_arrOccupants;  // per resource cell
    std::vector<int> m_arrFound;
};

// The options of the moving entries that fit beside what stays, numbered one after another, each
// with its start and the cells it takes, so that a step looks them up without a search through
// the model's options.
class CChoices {
public:
    CChoices(const CPlacementModel& model, const CConflictCells& cells, const std::vector<char>& moving)
        : m_arrFirst(static_cast<std::size_t>(model.VariableCount()) + 1, 0),
          m_arrCellsFirst(1, 0),
          m_arrAtFirst(static_cast<std::size_t>(model.VariableCount()) + 1, 0),
          m_arrAtLow(static_cast<std::size_t>(model.VariableCount()), 0),
          m_arrUsesFirst(1, 0) {
        for (int v = 0; v < model.VariableCount(); ++v) {
            if (moving[static_cast<std::size_t>(v)])
                for (int o = 0; o < static_cast<int>(model.GetVariable(v).m_arrOptions.size()); ++o) {
                    if (!model.Fits(v, o)) continue;
                    m_arrOption.push_back(o);
                    m_arrStep.push_back(model.GetVariable(v).m_arrOptions[static_cast<std::size_t>(o)].m_nStep);
                    cells.CellsOf(v, o, m_arrCells);
                    m_arrCellsFirst.push_back(static_cast<int>(m_arrCells.size()));
                }
            const int first = m_arrFirst[static_cast<std::size_t>(v)];
            const int end = static_cast<int>(m_arrOption.size());
            m_arrFirst[static_cast<std::size_t>(v) + 1] = end;
            // The choice at each step from the variable's first start to its last (-1 none).
            if (end > first) {
                const int low = Step(first);
                m_arrAtLow[static_cast<std::size_t>(v)] = low;
                m_arrAt.resize(m_arrAt.size() + static_cast<std::size_t>(Step(end - 1) - low + 1), -1);
                for (int c = first; c < end; ++c)
                    m_arrAt[static_cast<std::size_t>(m_arrAtFirst[static_cast<std::size_t>(v)] + Step(c) - low)] = c;
            }
            m_arrAtFirst[static_cast<std::size_t>(v) + 1] = static_cast<int>(m_arrAt.size());
            if (end > first)
                for (const auto& use : model.GetVariable(v).m_arrUses)
                    m_arrUses.emplace_back(use.m_nResource * static_cast<int>(model.StepCount()),
                                           model.ResourceKind(use.m_nResource));
            m_arrUsesFirst.push_back(static_cast<int>(m_arrUses.size()));
        }
    }

    int First(int v) const { return m_arrFirst[static_cast<std::size_t>(v)]; }
    int End(int v) const { return m_arrFirst[static_cast<std::size_t>(v) + 1]; }
    int Count() const { return static_cast<int>(m_arrOption.size()); }
    int Option(int c) const { return m_arrOption[static_cast<std::size_t>(c)]; }
    int Step(int c) const { return m_arrStep[static_cast<std::size_t>(c)]; }
    std::span<const int> Cells(int c) const {
        const auto first = static_cast<std::size_t>(m_arrCellsFirst[static_cast<std::size_t>(c)]);
        const auto end = static_cast<std::size_t>(m_arrCellsFirst[static_cast<std::size_t>(c) + 1]);
        return {m_arrCells.data() + first, end - first};
    }
    // The variable's resources: the cell of each at step 0 and its kind.
    std::span<const std::pair<int, int>> Uses(int v) const {
        const auto first = static_cast<std::size_t>(m_arrUsesFirst[static_cast<std::size_t>(v)]);
        const auto end = static_cast<std::size_t>(m_arrUsesFirst[static_cast<std::size_t>(v) + 1]);
        return {m_arrUses.data() + first, end - first};
    }
    // The variable's choice that starts at the step, else -1.
    int At(int v, int step) const {
        const int first = m_arrAtFirst[static_cast<std::size_t>(v)];
        const auto k = static_cast<unsigned>(step - m_arrAtLow[static_cast<std::size_t>(v)]);
        return k < static_cast<unsigned>(m_arrAtFirst[static_cast<std::size_t>(v) + 1] - first)
                   ? m_arrAt[static_cast<std::size_t>(first) + k]
                   : -1;
    }

private:
    std::vector<int> m_arrFirst;  // per variable, and one past the last
    std::vector<int> m_arrOption;
    std::vector<int> m_arrStep;
    std::vector<int> m_arrCellsFirst;  // per choice, and one past the last
    std::vector<int> m_arrCells;
    std::vector<int> m_arrAtFirst;  // per variable, and one past the last
    std::vector<int> m_arrAtLow;    // per variable: the step of m_arrAt's first
    std::vector<int> m_arrAt;
    std::vector<int> m_arrUsesFirst;  // per variable, and one past the last
    std::vector<std::pair<int, int>> m_arrUses;
};

// A walk over complete placements from a placement of what moves: each move draws a cell over
// its room, one of its entries and another start for it.
class CConflictWalk {
public:
    // A move: each entry of it to a new choice.
    using Move = std::vector<std::pair<int, int>>;

    CConflictWalk(const CPlacementModel& model, const CChoices& choices, const CConflictCells& cells,
                  const std::vector<int>& entries, const std::vector<int>& options, std::mt19937& random)
        : m_model(model),
          m_choices(choices),
          m_cells(cells),
          m_random(random),
          m_nStepCount(static_cast<int>(model.StepCount())),
          m_arrCurrent(options.size(), -1),
          m_arrChosen(options.size(), -1),
          m_arrStart(options.size(), -1),
          m_arrInChain(options.size(), -1) {
        std::vector<int> left;
        for (int v : entries) {
            const int o = options[static_cast<std::size_t>(v)];
            const int c = o < 0 ? -1 : choices.At(v, model.GetVariable(v).m_arrOptions[static_cast<std::size_t>(o)].m_nStep);
            if (c >= 0 && choices.Option(c) == o)
                Place(v, c);
            else
                left.push_back(v);
        }
        // Each entry left out goes where it clashes least.
        std::shuffle(left.begin(), left.end(), m_random);
        for (int v : left) {
            int take = -1;
            CLowestDraw lowest(m_random);
            for (int c = choices.First(v); c < choices.End(v); ++c) {
                // Not placed yet: only the cells of the choice count.
                const int d = m_cells.Shift(choices.Cells(c), +1);
                m_cells.Shift(choices.Cells(c), -1);
                if (lowest.Offer(d)) take = c;
            }
            Place(v, take);
        }
    }

    // Tries up to `moves` more moves, fewer when the clashes are gone.
    void Walk(long long moves) {
        for (long long i = 0; i < moves && m_nClashes > 0; ++i) Try();
    }
    int Clashes() const { return m_nClashes; }
    // The option of each variable (-1 none).
    const std::vector<int>& Current() const { return m_arrCurrent; }

private:
    void Place(int v, int c) {
        m_arrCurrent[static_cast<std::size_t>(v)] = m_choices.Option(c);
        m_arrStart[static_cast<std::size_t>(v)] = m_choices.Step(c);
        m_arrChosen[static_cast<std::size_t>(v)] = c;
        m_nClashes += m_cells.Move(v, m_choices.Cells(c), +1);
    }
    void Lift(int v) { m_nClashes += m_cells.Move(v, CellsNow(v), -1); }
    std::span<const int> CellsNow(int v) const { return m_choices.Cells(m_arrChosen[static_cast<std::size_t>(v)]); }

    // The change of the clashes that the move makes, tried on the cells and taken back.
    int Change(const Move& move) {
        int d = 0;
        for (const auto& [v, c] : move) d += m_cells.Shift(CellsNow(v), -1);
        for (const auto& [v, c] : move) d += m_cells.Shift(m_choices.Cells(c), +1);
        for (const auto& [v, c] : move) m_cells.Shift(m_choices.Cells(c), -1);
        for (const auto& [v, c] : move) m_cells.Shift(CellsNow(v), +1);
        return d;
    }

    // A Kempe chain: the entry goes from its start a to the start b; what starts at b and shares
    // a resource with it, other than one of the given kind, goes to a, and so on both ways. Where
    // only that kind clashes, the chain keeps every other resource as free as it was. Empty when
    // an entry of the chain has no choice at its new start or the chain grows too long.
    void Chain(int v, int b, int soft, Move& move) {
        move.clear();
        const long long mark = ++m_nChains;
        const int a = m_arrStart[static_cast<std::size_t>(v)];
        m_arrInChain[static_cast<std::size_t>(v)] = mark;
        m_arrQueue.assign(1, v);
        for (std::size_t i = 0; i < m_arrQueue.size(); ++i) {
            const int x = m_arrQueue[i];
            const int to = m_arrStart[static_cast<std::size_t>(x)] == a ? b : a;
            const int c = m_choices.At(x, to);
            if (c < 0 || m_arrQueue.size() > kLongestChain) {
                move.clear();
                break;
            }
            move.emplace_back(x, c);
            for (const auto& [cell, kind] : m_choices.Uses(x)) {
                if (kind == soft) continue;
                for (int y : m_cells.Occupants(cell + to)) {
                    if (m_arrInChain[static_cast<std::size_t>(y)] == mark || m_arrStart[static_cast<std::size_t>(y)] != to)
                        continue;
                    m_arrInChain[static_cast<std::size_t>(y)] = mark;
                    m_arrQueue.push_back(y);
                }
            }
        }
    }

    // One move: an entry of a cell over its room, both drawn at random, goes to another start
    // drawn at random with its chain that keeps all but the kind of that cell's resource as it is
    // (a kind drawn at random for an activity's cell), or now and then alone. A move that adds no
    // clash is made; one that adds some only seldom, so that the walk crosses the wide plains
    // of equal placements and still climbs out of a dead end now and then.
    void Try() {
        const auto& over = m_cells.OverCells();
        const int cell = over[m_random() % over.size()];
        const auto& here = m_cells.Occupants(cell, m_arrCurrent);
        const int v = here[m_random() % here.size()];
        const int now = m_arrChosen[static_cast<std::size_t>(v)];
        const auto others = static_cast<unsigned>(m_choices.End(v) - m_choices.First(v) - 1);
        if (others == 0) return;
        int c = m_choices.First(v) + static_cast<int>(m_random() % others);
        if (c >= now) ++c;
        int soft = kAnyKind;
        if (cell < m_model.ResourceCount() * m_nStepCount) {
            soft = m_model.ResourceKind(cell / m_nStepCount);
        } else {
            const auto uses = m_choices.Uses(v);
            if (!uses.empty()) soft = uses[m_random() % uses.size()].second;
        }
        Chain(v, m_choices.Step(c), soft, m_arrMove);
        if (m_arrMove.size() <= 1 || m_random() % kAloneEvery == 0) m_arrMove.assign(1, {v, c});
        const int delta = Change(m_arrMove);
        if (delta > 0) {
            unsigned chance = kUphill;
            for (int k = 1; k < delta; ++k) chance = chance * kUphill / 10000;
            if (m_random() % 10000 >= chance) return;
        }
        for (const auto& [x, to] : m_arrMove) Lift(x);
        for (const auto& [x, to] : m_arrMove) Place(x, to);
    }

    const CPlacementModel& m_model;
    const CChoices& m_choices;
    CConflictCells m_cells;
    std::mt19937& m_random;
    int m_nStepCount;
    std::vector<int> m_arrCurrent;  // the option of each entry
    std::vector<int> m_arrChosen;   // and its choice
    std::vector<int> m_arrStart;    // and its start
    std::vector<long long> m_arrInChain;  // the chain that took the entry last
    std::vector<int> m_arrQueue;
    Move m_arrMove;
    int m_nClashes = 0;
    long long m_nChains = 0;
};

}  // namespace

std::vector<int> RepairByConflicts(CPlacementModel& model, std::vector<int> options, long long steps,
                                   std::mt19937& random, const std::function<bool()>& running) {
    const int count = model.VariableCount();
    options.resize(static_cast<std::size_t>(count), -1);
    const auto moves = [&](int v) {
        const auto& var = model.GetVariable(v);
        return var.m_nLink < 0 &&
               std::none_of(var.m_arrUses.begin(), var.m_arrUses.end(), [](const auto& use) { return use.m_nBlock >= 0; });
    };
    std::vector<char> moving(static_cast<std::size_t>(count), 0);
    for (int v = 0; v < count; ++v) {
        moving[static_cast<std::size_t>(v)] = moves(v);
        if (!moving[static_cast<std::size_t>(v)] && options[static_cast<std::size_t>(v)] >= 0)
            model.Place(v, options[static_cast<std::size_t>(v)]);
    }
    // What does not move is placed now: the options that fit beside it are the moving entries' choices.
    const CConflictCells cells(model);
    const CChoices choices(model, cells, moving);
    std::vector<int> entries;
    for (int v = 0; v < count; ++v)
        if (choices.End(v) > choices.First(v)) entries.push_back(v);
    // The walk draws from an engine of its own, so that what comes after it does not depend on
    // how long it walked.
    std::mt19937 draws(static_cast<unsigned>(random()));
    CConflictWalk walk(model, choices, cells, entries, options, draws);
    for (long long done = 0; walk.Clashes() > 0 && done < steps && running(); done += kRound)
        walk.Walk(std::min(kRound, steps - done));
    // Only a placement without a clash counts, and it must fit the model's rules entry by entry.
    std::vector<int> result = options;
    bool fits = walk.Clashes() == 0;
    std::vector<int> placed;
    for (std::size_t i = 0; fits && i < entries.size(); ++i) {
        const int v = entries[i];
        const int o = walk.Current()[static_cast<std::size_t>(v)];
        fits = model.Fits(v, o);
        if (!fits) break;
        model.Place(v, o);
        placed.push_back(v);
        result[static_cast<std::size_t>(v)] = o;
    }
    for (int v : placed) model.Unplace(v, result[static_cast<std::size_t>(v)]);
    for (int v = 0; v < count; ++v)
        if (!moving[static_cast<std::size_t>(v)] && options[static_cast<std::size_t>(v)] >= 0)
            model.Unplace(v, options[static_cast<std::size_t>(v)]);
    return fits ? result : options;
}
