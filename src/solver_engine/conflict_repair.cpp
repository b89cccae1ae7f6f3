#include "solver_engine/conflict_repair.h"

#include <algorithm>
#include <limits>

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

// The cells of a placement: how many entries each takes now, the room what stays leaves there,
// and the cells over their room.
class CConflictCells {
public:
    explicit CConflictCells(const CPlacementModel& model)
        : m_model(model),
          m_nSteps(static_cast<int>(model.StepCount())),
          m_nStartBase(model.ResourceCount() * m_nSteps),
          m_nDayBase(m_nStartBase + model.ActivityCount() * m_nSteps) {
        const int days = model.DayCount();
        m_arrRoom.resize(static_cast<std::size_t>(m_nDayBase + model.ActivityCount() * days));
        for (int r = 0; r < model.ResourceCount(); ++r)
            for (int k = 0; k < m_nSteps; ++k) m_arrRoom[static_cast<std::size_t>(r * m_nSteps + k)] = model.Free(r, k);
        for (int a = 0; a < model.ActivityCount(); ++a) {
            for (int k = 0; k < m_nSteps; ++k)
                m_arrRoom[static_cast<std::size_t>(m_nStartBase + a * m_nSteps + k)] = model.Starts(a, k) ? 0 : 1;
            for (int d = 0; d < days; ++d)
                m_arrRoom[static_cast<std::size_t>(m_nDayBase + a * days + d)] = model.DayLimit(a) - model.DayLoad(a, d);
        }
        m_arrLoad.assign(m_arrRoom.size(), 0);
        m_arrOccupants.resize(static_cast<std::size_t>(m_nStartBase));
    }

    void CellsOf(int v, int o, std::vector<int>& out) const {
        out.clear();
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
    bool Over(int cell) const { return Load(cell) > Room(cell); }
    int Load(int cell) const { return m_arrLoad[static_cast<std::size_t>(cell)]; }
    int Room(int cell) const { return m_arrRoom[static_cast<std::size_t>(cell)]; }

    // Adds (+1) or takes away (-1) one entry in the cells; returns the change of the clashes.
    int Shift(const std::vector<int>& cells, int sign) {
        int change = 0;
        for (int cell : cells) change += Step(cell, sign);
        return change;
    }
    // Shift for the variable, which also joins or leaves the cells' occupants.
    int Move(int v, const std::vector<int>& cells, int sign) {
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
            change += Step(cell, sign);
            if (over == Over(cell)) continue;
            if (over)
                std::erase(m_arrOver, cell);
            else
                m_arrOver.push_back(cell);
        }
        return change;
    }
    const std::vector<int>& OverCells() const { return m_arrOver; }
    // The variables in the cell, of those whose option `current` holds.
    const std::vector<int>& Occupants(int cell, const std::vector<int>& current) {
        if (cell < m_nStartBase) return m_arrOccupants[static_cast<std::size_t>(cell)];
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
    int Step(int cell, int sign) {
        int& load = m_arrLoad[static_cast<std::size_t>(cell)];
        return sign > 0 ? (++load > Room(cell)) : -(load-- > Room(cell));
    }

    const CPlacementModel& m_model;
    int m_nSteps;
    int m_nStartBase;
    int m_nDayBase;
    std::vector<int> m_arrRoom;
    std::vector<int> m_arrLoad;
    std::vector<int> m_arrOver;  // the cells over their room
    std::vector<std::vector<int>> m_arrOccupants;  // per resource cell
    std::vector<int> m_arrFound;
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
    std::vector<std::vector<int>> choices(static_cast<std::size_t>(count));
    std::vector<int> entries;
    for (int v = 0; v < count; ++v) {
        if (!moving[static_cast<std::size_t>(v)]) continue;
        for (int o = 0; o < static_cast<int>(model.GetVariable(v).m_arrOptions.size()); ++o)
            if (model.Fits(v, o)) choices[static_cast<std::size_t>(v)].push_back(o);
        if (!choices[static_cast<std::size_t>(v)].empty()) entries.push_back(v);
    }
    CConflictCells cells(model);
    std::vector<int> current(static_cast<std::size_t>(count), -1);
    std::vector<std::vector<int>> cellsAt(static_cast<std::size_t>(count));  // of the current option
    int clashes = 0;
    const auto place = [&](int v, int o) {
        current[static_cast<std::size_t>(v)] = o;
        cells.CellsOf(v, o, cellsAt[static_cast<std::size_t>(v)]);
        clashes += cells.Move(v, cellsAt[static_cast<std::size_t>(v)], +1);
    };
    // A move: each entry of it to a new option.
    using Move = std::vector<std::pair<int, int>>;
    std::vector<std::vector<int>> probes;
    // The change of the clashes that the move makes, tried on the loads and taken back.
    const auto change = [&](const Move& move) {
        if (probes.size() < move.size()) probes.resize(move.size());
        int d = 0;
        for (const auto& [v, o] : move) d += cells.Shift(cellsAt[static_cast<std::size_t>(v)], -1);
        for (std::size_t i = 0; i < move.size(); ++i) {
            cells.CellsOf(move[i].first, move[i].second, probes[i]);
            d += cells.Shift(probes[i], +1);
        }
        for (std::size_t i = 0; i < move.size(); ++i) cells.Shift(probes[i], -1);
        for (const auto& [v, o] : move) cells.Shift(cellsAt[static_cast<std::size_t>(v)], +1);
        return d;
    };
    std::vector<int> left;
    for (int v : entries) {
        const int o = options[static_cast<std::size_t>(v)];
        if (o >= 0)
            place(v, o);
        else
            left.push_back(v);
    }
    // Each entry left out goes where it clashes least.
    std::shuffle(left.begin(), left.end(), random);
    for (int v : left) {
        int take = -1;
        CLowestDraw lowest(random);
        for (int o : choices[static_cast<std::size_t>(v)])
            if (lowest.Offer(change({{v, o}}))) take = o;
        place(v, take);
    }
    std::vector<std::vector<char>> possible(static_cast<std::size_t>(count));
    for (int v : entries) {
        possible[static_cast<std::size_t>(v)].assign(model.GetVariable(v).m_arrOptions.size(), 0);
        for (int o : choices[static_cast<std::size_t>(v)]) possible[static_cast<std::size_t>(v)][static_cast<std::size_t>(o)] = 1;
    }
    const int stepCount = static_cast<int>(model.StepCount());
    const auto stepOf = [&](int v, int o) { return model.GetVariable(v).m_arrOptions[static_cast<std::size_t>(o)].m_nStep; };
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
        const int a = stepOf(v, current[static_cast<std::size_t>(v)]);
        inChain[static_cast<std::size_t>(v)] = mark;
        queue.assign(1, v);
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const int x = queue[i];
            const int from = stepOf(x, current[static_cast<std::size_t>(x)]);
            const int to = from == a ? b : a;
            const int o = model.OptionAt(x, to);
            if (o < 0 || !possible[static_cast<std::size_t>(x)][static_cast<std::size_t>(o)] || queue.size() > kLongestChain) {
                move.clear();
                break;
            }
            move.emplace_back(x, o);
            for (const auto& use : model.GetVariable(x).m_arrUses) {
                if (model.ResourceKind(use.m_nResource) == soft) continue;
                for (int y : cells.Occupants(use.m_nResource * stepCount + to, current)) {
                    if (inChain[static_cast<std::size_t>(y)] == mark || stepOf(y, current[static_cast<std::size_t>(y)]) != to) continue;
                    inChain[static_cast<std::size_t>(y)] = mark;
                    queue.push_back(y);
                }
            }
        }
    };
    // Tabu search: per variable and option the step up to which a move there is barred.
    std::vector<std::vector<long long>> barred(static_cast<std::size_t>(count));
    for (int v : entries) barred[static_cast<std::size_t>(v)].assign(model.GetVariable(v).m_arrOptions.size(), -1);
    const auto barredAt = [&](int v, int o) -> long long& {
        return barred[static_cast<std::size_t>(v)][static_cast<std::size_t>(o)];
    };
    int fewest = clashes;
    long long improvedAt = 0;
    long long tenureBase = kTenure;
    std::vector<int> clashing, kinds;
    std::vector<long long> seen(static_cast<std::size_t>(count), -1);
    Move best, tried;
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
            for (const auto& [v, o] : move) tabu = tabu || barredAt(v, o) >= step;
            const int delta = change(move);
            if (tabu && clashes + delta >= fewest) return;
            if (lowest.Offer(delta)) best = move;
        };
        for (int v : clashing) {
            const int now = current[static_cast<std::size_t>(v)];
            kinds.clear();
            for (const auto& use : model.GetVariable(v).m_arrUses)
                if (std::find(kinds.begin(), kinds.end(), model.ResourceKind(use.m_nResource)) == kinds.end())
                    kinds.push_back(model.ResourceKind(use.m_nResource));
            for (int o : choices[static_cast<std::size_t>(v)]) {
                if (o == now) continue;
                tried.assign(1, {v, o});
                consider(tried);
                for (int soft : kinds) {
                    if (soft != softKind && softKind != kAnyKind) continue;
                    chain(v, stepOf(v, o), soft, tried);
                    if (tried.size() > 1) consider(tried);
                }
            }
        }
        if (best.empty()) {
            // Every move is barred: a clashing entry goes anywhere it may.
            const int v = clashing[random() % clashing.size()];
            const auto& its = choices[static_cast<std::size_t>(v)];
            best.assign(1, {v, its[random() % its.size()]});
        }
        const long long tenure = step + tenureBase + static_cast<long long>(random() % 10) +
                                 static_cast<long long>(0.6 * static_cast<double>(clashing.size()));
        for (const auto& [v, o] : best) {
            barredAt(v, current[static_cast<std::size_t>(v)]) = tenure;
            clashes += cells.Move(v, cellsAt[static_cast<std::size_t>(v)], -1);
        }
        for (const auto& [v, o] : best) place(v, o);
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
                const auto& its = choices[static_cast<std::size_t>(v)];
                clashes += cells.Move(v, cellsAt[static_cast<std::size_t>(v)], -1);
                place(v, its[random() % its.size()]);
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
