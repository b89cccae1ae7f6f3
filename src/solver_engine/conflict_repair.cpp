#include "solver_engine/conflict_repair.h"

#include <algorithm>
#include <limits>
#include <span>

#include "solver_engine/placement_model.h"

namespace {

// Steps a move back stays barred at least, at first; steps without fewer clashes before a few
// entries are moved at random, and the tenure is drawn anew (the best differs from plan to plan);
// how many; the most entries of a chain.
constexpr long long kTenure = 20;
constexpr long long kShortestTenure = 10;
constexpr long long kTenureSpread = 60;
constexpr long long kStall = 2000;
constexpr int kKicks = 3;
constexpr std::size_t kLongestChain = 64;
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
          m_arrAtFirst(static_cast<std::size_t>(model.VariableCount()) + 1, 0),
          m_arrAtLow(static_cast<std::size_t>(model.VariableCount()), 0) {
        m_arrCellsFirst.push_back(0);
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
    CConflictCells cells(model);
    const CChoices choices(model, cells, moving);
    std::vector<int> entries;
    for (int v = 0; v < count; ++v)
        if (choices.End(v) > choices.First(v)) entries.push_back(v);
    const auto choiceCount = [&](int v) { return static_cast<unsigned>(choices.End(v) - choices.First(v)); };
    std::vector<int> current(static_cast<std::size_t>(count), -1);  // the option of each entry
    std::vector<int> chosen(static_cast<std::size_t>(count), -1);   // and its choice
    int clashes = 0;
    std::vector<int> startOf(static_cast<std::size_t>(count), -1);  // and its start
    const auto place = [&](int v, int c) {
        current[static_cast<std::size_t>(v)] = choices.Option(c);
        startOf[static_cast<std::size_t>(v)] = choices.Step(c);
        chosen[static_cast<std::size_t>(v)] = c;
        clashes += cells.Move(v, choices.Cells(c), +1);
    };
    const auto lift = [&](int v) { clashes += cells.Move(v, choices.Cells(chosen[static_cast<std::size_t>(v)]), -1); };
    // A move: each entry of it to a new choice.
    using Move = std::vector<std::pair<int, int>>;
    // The change of the clashes that the move makes, tried on the cells and taken back.
    const auto change = [&](const Move& move) {
        int d = 0;
        for (const auto& [v, c] : move) d += cells.Shift(choices.Cells(chosen[static_cast<std::size_t>(v)]), -1);
        for (const auto& [v, c] : move) d += cells.Shift(choices.Cells(c), +1);
        for (const auto& [v, c] : move) cells.Shift(choices.Cells(c), -1);
        for (const auto& [v, c] : move) cells.Shift(choices.Cells(chosen[static_cast<std::size_t>(v)]), +1);
        return d;
    };
    std::vector<int> left;
    for (int v : entries) {
        const int o = options[static_cast<std::size_t>(v)];
        const int c = o < 0 ? -1 : choices.At(v, model.GetVariable(v).m_arrOptions[static_cast<std::size_t>(o)].m_nStep);
        if (c >= 0 && choices.Option(c) == o)
            place(v, c);
        else
            left.push_back(v);
    }
    // Each entry left out goes where it clashes least.
    std::shuffle(left.begin(), left.end(), random);
    Move tried;
    for (int v : left) {
        int take = -1;
        CLowestDraw lowest(random);
        for (int c = choices.First(v); c < choices.End(v); ++c) {
            // Not placed yet: only the cells of the choice count.
            const int d = cells.Shift(choices.Cells(c), +1);
            cells.Shift(choices.Cells(c), -1);
            if (lowest.Offer(d)) take = c;
        }
        place(v, take);
    }
    const int stepCount = static_cast<int>(model.StepCount());
    const auto stepOf = [&](int v) { return startOf[static_cast<std::size_t>(v)]; };
    // Each entry's resources, one after another: the first cell of the resource and its kind.
    std::vector<int> usesFirst(static_cast<std::size_t>(count) + 1, 0);
    std::vector<std::pair<int, int>> uses;
    for (int v = 0; v < count; ++v) {
        if (choices.End(v) > choices.First(v))
            for (const auto& use : model.GetVariable(v).m_arrUses)
                uses.emplace_back(use.m_nResource * stepCount, model.ResourceKind(use.m_nResource));
        usesFirst[static_cast<std::size_t>(v) + 1] = static_cast<int>(uses.size());
    }
    // A Kempe chain: the entry goes from its start a to the start b; what starts at b and shares
    // a resource with it, other than one of the given kind, goes to a, and so on both ways. Where
    // only that kind clashes, the chain keeps every other resource as free as it was. Empty when
    // an entry of the chain has no choice at its new start or the chain grows too long.
    std::vector<long long> inChain(static_cast<std::size_t>(count), -1);
    long long chains = 0;
    std::vector<int> queue;
    const auto chain = [&](int v, int b, int soft, Move& move) {
        move.clear();
        const long long mark = ++chains;
        const int a = stepOf(v);
        inChain[static_cast<std::size_t>(v)] = mark;
        queue.assign(1, v);
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const int x = queue[i];
            const int to = stepOf(x) == a ? b : a;
            const int c = choices.At(x, to);
            if (c < 0 || queue.size() > kLongestChain) {
                move.clear();
                break;
            }
            move.emplace_back(x, c);
            for (int u = usesFirst[static_cast<std::size_t>(x)]; u < usesFirst[static_cast<std::size_t>(x) + 1]; ++u) {
                const auto [cell, kind] = uses[static_cast<std::size_t>(u)];
                if (kind == soft) continue;
                for (int y : cells.Occupants(cell + to)) {
                    if (inChain[static_cast<std::size_t>(y)] == mark || stepOf(y) != to) continue;
                    inChain[static_cast<std::size_t>(y)] = mark;
                    queue.push_back(y);
                }
            }
        }
    };
    // Tabu search: per choice the step up to which a move there is barred.
    std::vector<long long> barred(static_cast<std::size_t>(choices.Count()), -1);
    int fewest = clashes;
    long long improvedAt = 0;
    long long tenureBase = kTenure;
    std::vector<int> clashing, kinds;
    std::vector<long long> seen(static_cast<std::size_t>(count), -1);
    Move best;
    for (long long step = 0; clashes > 0 && step < steps && running(); ++step) {
        clashing.clear();
        // The entries in a cell over its room, drawn at random; a chain keeps all but the kind of
        // that cell's resource as it is (every kind for an activity's cell).
        int softKind = kAnyKind;
        {
            const auto& over = cells.OverCells();
            const int cell = over[random() % over.size()];
            if (cell < model.ResourceCount() * stepCount) softKind = model.ResourceKind(cell / stepCount);
            for (int v : cells.Occupants(cell, current))
                if (seen[static_cast<std::size_t>(v)] != step) {
                    seen[static_cast<std::size_t>(v)] = step;
                    clashing.push_back(v);
                }
        }
        best.clear();
        CLowestDraw lowest(random);
        const auto consider = [&](const Move& move) {
            bool tabu = false;
            for (const auto& [v, c] : move) tabu = tabu || barred[static_cast<std::size_t>(c)] >= step;
            const int delta = change(move);
            if (tabu && clashes + delta >= fewest) return;
            if (lowest.Offer(delta)) best = move;
        };
        for (int v : clashing) {
            const int now = chosen[static_cast<std::size_t>(v)];
            kinds.clear();
            for (const auto& use : model.GetVariable(v).m_arrUses)
                if (std::find(kinds.begin(), kinds.end(), model.ResourceKind(use.m_nResource)) == kinds.end())
                    kinds.push_back(model.ResourceKind(use.m_nResource));
            for (int c = choices.First(v); c < choices.End(v); ++c) {
                if (c == now) continue;
                tried.assign(1, {v, c});
                consider(tried);
                for (int soft : kinds) {
                    if (soft != softKind && softKind != kAnyKind) continue;
                    chain(v, choices.Step(c), soft, tried);
                    if (tried.size() > 1) consider(tried);
                }
            }
        }
        if (best.empty()) {
            // Every move is barred: a clashing entry goes anywhere it may.
            const int v = clashing[random() % clashing.size()];
            best.assign(1, {v, choices.First(v) + static_cast<int>(random() % choiceCount(v))});
        }
        const long long tenure = step + tenureBase + static_cast<long long>(random() % 10) +
                                 static_cast<long long>(0.6 * static_cast<double>(clashing.size()));
        for (const auto& [v, c] : best) {
            barred[static_cast<std::size_t>(chosen[static_cast<std::size_t>(v)])] = tenure;
            lift(v);
        }
        for (const auto& [v, c] : best) place(v, c);
        if (clashes < fewest) {
            fewest = clashes;
            improvedAt = step;
        } else if (step - improvedAt > kStall && clashes > 0) {
            // Long without fewer clashes: a few clashing entries go anywhere they may, and the
            // search goes on from there.
            for (int i = 0; i < kKicks && clashes > 0; ++i) {
                const auto& over = cells.OverCells();
                const auto& here = cells.Occupants(over[random() % over.size()], current);
                const int v = here[random() % here.size()];
                lift(v);
                place(v, choices.First(v) + static_cast<int>(random() % choiceCount(v)));
            }
            fewest = clashes;
            improvedAt = step;
            tenureBase = kShortestTenure + static_cast<long long>(random() % kTenureSpread);
        }
    }
    // Only a placement without a clash counts, and it must fit the model's rules entry by entry.
    std::vector<int> result = options;
    bool fits = clashes == 0;
    std::vector<int> placed;
    for (int v : entries) {
        if (!fits) break;
        const int o = current[static_cast<std::size_t>(v)];
        fits = model.Fits(v, o);
        if (!fits) break;
        model.Place(v, o);
        placed.push_back(v);
        result[static_cast<std::size_t>(v)] = o;
    }
    for (int v : placed) model.Unplace(v, current[static_cast<std::size_t>(v)]);
    for (int v = 0; v < count; ++v)
        if (!moving[static_cast<std::size_t>(v)] && options[static_cast<std::size_t>(v)] >= 0)
            model.Unplace(v, options[static_cast<std::size_t>(v)]);
    return fits ? result : options;
}
