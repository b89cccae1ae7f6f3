#include "solver_engine/ejection_repair.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "solver_engine/ejection_placement.h"
#include "solver_engine/placement_model.h"

namespace {

// A walk that places no more for a while starts again from the best placement: after an eighth
// of its steps, or sooner where the best leaves out many entries. There each entry left out has
// its own chance of a place near the best, so the gains of a walk come in its first few thousand
// steps after a return and the rest of a long walk is spent in vain; the last few entries of a
// school, though, were placed deep in walks of hundreds of thousands of steps.
constexpr long long kStallShare = 8;
constexpr std::size_t kFewLeftOut = 256;
constexpr long long kStallTimesLeftOut = 16000000;
// A walk whose returns to the best gain nothing this many times in a row ends: with the longest
// stall, that is when its steps are spent.
constexpr int kFruitlessReturns = 8;
// How far a chain of entries each pushing out the one in its way goes, and the starts it looks
// at in all for one entry left out.
constexpr int kChainDepth = 6;
constexpr long long kChainLooks = 5000;
// The looks at an entry left out that the compound moves take in all, round after round: on the
// largest plans a round looks at thousands for seconds, and those after the first place only a
// few more each.
constexpr std::size_t kSettleLooks = 6000;
// Far below a thousandth, the least step between two options' costs, and far above the rounding
// of a sum of a few thousand.
constexpr double kCostSlack = 1e-6;

}  // namespace

std::vector<int> RepairByEjection(CPlacementModel& model, const std::vector<int>& from, long long steps,
                                  std::mt19937& random, const std::function<bool()>& running,
                                  const std::function<void(int)>& placedMost, bool compound) {
    const int count = model.VariableCount();
    const int stepCount = static_cast<int>(model.StepCount());
    const auto& variable = [&](int v) -> const CPlacementModel::Variable& { return model.GetVariable(v); };
    // The options of every variable in one table, read at each step: the start of each, and
    // whether it fits with nothing placed (one that does not never will).
    std::vector<int> firstOption(static_cast<std::size_t>(count) + 1, 0);
    std::vector<int> optionStart;
    std::vector<char> optionFits;
    for (int v = 0; v < count; ++v) {
        for (std::size_t o = 0; o < variable(v).m_arrOptions.size(); ++o) {
            optionStart.push_back(variable(v).m_arrOptions[o].m_nStep);
            optionFits.push_back(model.Fits(v, static_cast<int>(o)));
        }
        firstOption[static_cast<std::size_t>(v) + 1] = static_cast<int>(optionStart.size());
    }
    const auto optionsOf = [&](int v) {
        return firstOption[static_cast<std::size_t>(v) + 1] - firstOption[static_cast<std::size_t>(v)];
    };
    const auto startOf = [&](int v, int o) { return optionStart[static_cast<std::size_t>(firstOption[static_cast<std::size_t>(v)] + o)]; };
    const auto possible = [&](int v, int o) { return optionFits[static_cast<std::size_t>(firstOption[static_cast<std::size_t>(v)] + o)] != 0; };
    // The variable's option starting at the step, else -1.
    const auto optionAt = [&](int v, int step) {
        const auto first = optionStart.begin() + firstOption[static_cast<std::size_t>(v)];
        const auto last = optionStart.begin() + firstOption[static_cast<std::size_t>(v) + 1];
        const auto it = std::lower_bound(first, last, step);
        return it != last && *it == step ? static_cast<int>(it - first) : -1;
    };
    // Of each option, the variable's next one on a later day (its options run by start).
    std::vector<int> nextDay(optionStart.size());
    for (int v = 0; v < count; ++v) {
        const auto first = static_cast<std::size_t>(firstOption[static_cast<std::size_t>(v)]);
        for (int o = optionsOf(v) - 1; o >= 0; --o) {
            const std::size_t i = first + static_cast<std::size_t>(o);
            const bool dayGoesOn = o + 1 < optionsOf(v) && optionStart[i] >= 0 && optionStart[i + 1] < stepCount &&
                                   model.DayOf(optionStart[i + 1]) == model.DayOf(optionStart[i]);
            nextDay[i] = dayGoesOn ? nextDay[i + 1] : o + 1;
        }
    }
    // The variable's first option that fits as things stand, else -1. Where its link has all its
    // starts, only an option at one of them that its activity does not hold yet may fit (or one
    // outside the plan's steps, which neither counts); elsewhere a day on which its activity has
    // all the starts its per-day limit allows is passed over whole, as none of its options fits.
    std::vector<int> tried;
    const auto firstFitting = [&](int v) {
        const auto& var = variable(v);
        const int n = optionsOf(v);
        const auto first = static_cast<std::size_t>(firstOption[static_cast<std::size_t>(v)]);
        if (const int link = var.m_nLink;
            link >= 0 && static_cast<int>(model.LinkSteps(link).size()) >= model.GetLink(link).m_nStarts) {
            const auto starts = optionStart.begin() + static_cast<std::ptrdiff_t>(first);
            const int inside = static_cast<int>(std::lower_bound(starts, starts + n, 0) - starts);
            const int beyond = static_cast<int>(std::lower_bound(starts, starts + n, stepCount) - starts);
            tried.clear();
            for (int o = 0; o < inside; ++o) tried.push_back(o);
            for (int step : model.LinkSteps(link))
                if (const int o = optionAt(v, step); o >= 0 && (var.m_nActivity < 0 || !model.Starts(var.m_nActivity, step)))
                    tried.push_back(o);
            std::sort(tried.begin() + inside, tried.end());
            for (int o = beyond; o < n; ++o) tried.push_back(o);
            for (int o : tried)
                if (possible(v, o) && model.Fits(v, o)) return o;
            return -1;
        }
        const int activity = var.m_nActivity;
        const int limit = activity >= 0 ? model.DayLimit(activity) : 0;
        for (int o = 0; o < n;) {
            const int start = optionStart[first + static_cast<std::size_t>(o)];
            if (limit > 0 && start >= 0 && start < stepCount && model.DayLoad(activity, model.DayOf(start)) >= limit) {
                o = nextDay[first + static_cast<std::size_t>(o)];
                continue;
            }
            if (possible(v, o) && model.Fits(v, o)) return o;
            ++o;
        }
        return -1;
    };
    CEjectionPlacement placement(model);
    const std::vector<int>& options = placement.Options();
    std::vector<int> pool;  // the variables left out that could be placed
    // An entry just placed is not put out again at once, so that two entries do not take turns.
    constexpr long long kTenure = 20;
    // What the walk keeps of each variable, side by side as a step reads them together: how often
    // it was put out, the step it was placed at, and the mark of the option weighed when it was
    // found in that option's way.
    struct Tally {
        int m_nEjections = 0;
        std::uint32_t m_nSeen = 0;
        long long m_nPlacedAt = 0;
    };
    std::vector<Tally> tally(static_cast<std::size_t>(count));
    const auto ejections = [&](int w) -> int& { return tally[static_cast<std::size_t>(w)].m_nEjections; };
    const auto placedAt = [&](int w) -> long long& { return tally[static_cast<std::size_t>(w)].m_nPlacedAt; };
    const auto seen = [&](int w) -> std::uint32_t& { return tally[static_cast<std::size_t>(w)].m_nSeen; };
    std::vector<char> placeable(static_cast<std::size_t>(count), 0);
    for (int v = 0; v < count; ++v) {
        const auto first = optionFits.begin() + firstOption[static_cast<std::size_t>(v)];
        placeable[static_cast<std::size_t>(v)] = std::find(first, first + optionsOf(v), 1) != first + optionsOf(v);
    }
    // Lists what is left out that could be placed, in the order of the variables, and forgets
    // who was put out before.
    const auto listLeftOut = [&] {
        pool.clear();
        for (int v = 0; v < count; ++v)
            if (options[static_cast<std::size_t>(v)] < 0 && placeable[static_cast<std::size_t>(v)]) pool.push_back(v);
        for (Tally& t : tally) {
            t.m_nEjections = 0;
            t.m_nPlacedAt = -kTenure;
        }
    };
    const auto returnToBest = [&] {
        placement.ReturnToBest();
        listLeftOut();
    };
    const auto place = [&](int v, int o) { placement.Place(v, o); };
    const auto remove = [&](int v) { placement.Remove(v); };
    placement.Start(from);
    listLeftOut();
    int bestPlaced = placement.Placed();
    if (placedMost) placedMost(bestPlaced);
    // A walk that places no more for a while has weighed its way into a corner: it goes back to
    // the best placement with the weights forgotten.
    const auto stallFor = [&](std::size_t leftOut) {
        const long long longest = std::max(steps / kStallShare, 1LL);
        if (leftOut <= kFewLeftOut) return longest;
        return std::max(std::min(longest, kStallTimesLeftOut / static_cast<long long>(leftOut)), 1LL);
    };
    long long stall = stallFor(pool.size());
    long long gained = 0;  // the step at which the best placement last grew, or of the last return
    int fruitless = 0;     // returns since the best placement last grew
    std::vector<int> victims, chosen, linkVictims;
    // Per step, for the starts of a link: its entries there and what they cost; 0 between steps.
    std::vector<int> linkThere(static_cast<std::size_t>(stepCount), 0);
    std::vector<double> linkCost(static_cast<std::size_t>(stepCount), 0.0);
    // Marks the entries found in the way of the option weighed now.
    std::uint32_t stamp = 0;
    std::vector<std::pair<int, int>> out;  // ejected (variable, option), to put back if need be
    // Of each variable, the first of its activity that loads the model alike (the same uses and
    // link): the one may stand in for the other.
    std::vector<int> loadsAs(static_cast<std::size_t>(count));
    for (int v = 0; v < count; ++v) {
        loadsAs[static_cast<std::size_t>(v)] = v;
        const auto& var = variable(v);
        if (var.m_nActivity < 0) continue;
        for (int w : model.ActivityVariables(var.m_nActivity)) {
            if (w >= v) break;
            const auto& other = variable(w);
            if (loadsAs[static_cast<std::size_t>(w)] != w || other.m_nLink != var.m_nLink) continue;
            if (std::equal(var.m_arrUses.begin(), var.m_arrUses.end(), other.m_arrUses.begin(), other.m_arrUses.end(),
                           [](const auto& a, const auto& b) {
                               return a.m_nResource == b.m_nResource && a.m_nBlock == b.m_nBlock && a.m_nSteps == b.m_nSteps;
                           })) {
                loadsAs[static_cast<std::size_t>(v)] = w;
                break;
            }
        }
    }
    // Of each variable, the first of its activity that loads the model alike and has the same
    // starts: the options of the one fit where the other's do.
    std::vector<int> likeOf(static_cast<std::size_t>(count));
    for (int v = 0; v < count; ++v) {
        likeOf[static_cast<std::size_t>(v)] = v;
        const int activity = variable(v).m_nActivity;
        if (activity < 0) continue;
        const auto starts = optionStart.begin() + firstOption[static_cast<std::size_t>(v)];
        for (int w : model.ActivityVariables(activity)) {
            if (w >= v) break;
            if (likeOf[static_cast<std::size_t>(w)] != w || loadsAs[static_cast<std::size_t>(w)] != loadsAs[static_cast<std::size_t>(v)])
                continue;
            const auto other = optionStart.begin() + firstOption[static_cast<std::size_t>(w)];
            if (std::equal(starts, starts + optionsOf(v), other, other + optionsOf(w))) {
                likeOf[static_cast<std::size_t>(v)] = w;
                break;
            }
        }
    }
    // Entries of one activity differ at most in their rooms: one that is placed may make way for
    // the entry left out, moving to a step free for it while the other takes its start, so that
    // nothing is put out.
    const auto makeWay = [&](int u) {
        const int activity = variable(u).m_nActivity;
        if (activity < 0) return false;
        // The entry left out takes e's start, e moves to its option `to`.
        const auto swapIn = [&](int e, int ou, int to) {
            remove(e);
            place(u, ou);
            place(e, to);
        };
        // The first option that fits as things stand of the variables like the one listed: the
        // model counts the same for every entry tried.
        int listedFor = -1;
        int firstFit = -1;
        for (int e : model.ActivityVariables(activity)) {
            const int oe = options[static_cast<std::size_t>(e)];
            if (e == u || oe < 0) continue;
            const int start = placement.StartOf(e);
            const int ou = optionAt(u, start);
            if (ou < 0 || !possible(u, ou)) continue;
            int to = -1;
            if (loadsAs[static_cast<std::size_t>(e)] == loadsAs[static_cast<std::size_t>(u)]) {
                // With the one in the other's place the model counts as now, so nothing needs to
                // move to try it: the entry left out fits there, as everything placed fits, unless
                // the other holds a start of its link alone and the link has more starts than it
                // may open; the other's options are weighed as things stand, where its own does
                // not fit (its activity starts there).
                const int link = variable(e).m_nLink;
                const bool alone = link >= 0 && model.LinkLoad(link, start) == 1;
                if (!alone || static_cast<int>(model.LinkSteps(link).size()) <= model.GetLink(link).m_nStarts) {
                    if (likeOf[static_cast<std::size_t>(e)] != listedFor) {
                        listedFor = likeOf[static_cast<std::size_t>(e)];
                        firstFit = firstFitting(e);
                    }
                    to = firstFit;
                }
                if (alone) placement.PutBack(e);
                if (to < 0) continue;
                swapIn(e, ou, to);
                return true;
            }
            // Tried in the model alone first: mostly nothing comes of it. Putting an entry back
            // may move its start to the end of its link's starts.
            placement.NoteMove(e);
            model.Unplace(e, oe);
            if (model.Fits(u, ou)) {
                model.Place(u, ou);
                for (int o = 0; o < static_cast<int>(variable(e).m_arrOptions.size()) && to < 0; ++o)
                    if (o != oe && possible(e, o) && model.Fits(e, o)) to = o;
                model.Unplace(u, ou);
            }
            model.Place(e, oe);
            if (to < 0) continue;
            swapIn(e, ou, to);
            return true;
        }
        return false;
    };
    // Visits the placed entries in the way of the variable's option: those holding a resource it
    // needs with no unit left (an entry of its group sharing a class's block is not in the way)
    // and an entry of its activity starting there, maybe twice. Stops, saying false, as soon as
    // `visit` says false.
    const auto visitWay = [&](int v, int o, auto&& visit) {
        const int start = startOf(v, o);
        for (const auto& use : variable(v).m_arrUses)
            for (int k = std::max(start, 0); k < start + use.m_nSteps && k < stepCount; ++k) {
                if (use.m_nBlock >= 0 && model.BlockLoad(use.m_nBlock, k) > 0) continue;
                if (model.Free(use.m_nResource, k) > 0) continue;
                for (int w : placement.At(use.m_nResource, k))
                    if (!visit(w)) return false;
            }
        const int activity = variable(v).m_nActivity;
        if (activity < 0) return true;
        for (int w : model.ActivityVariables(activity)) {
            if (placement.StartOf(w) == start && !visit(w)) return false;
        }
        return true;
    };
    // The moves of a compound step, (variable, option before), so that it is taken back whole.
    std::vector<std::pair<int, int>> journal;
    const auto shift = [&](int v, int o) {
        journal.emplace_back(v, options[static_cast<std::size_t>(v)]);
        if (options[static_cast<std::size_t>(v)] >= 0) remove(v);
        if (o >= 0) place(v, o);
    };
    const auto takeBack = [&](std::size_t mark) {
        while (journal.size() > mark) {
            const auto [v, o] = journal.back();
            journal.pop_back();
            if (options[static_cast<std::size_t>(v)] >= 0) remove(v);
            if (o >= 0) place(v, o);
        }
    };
    // Whether the option of x would not fit with y out either, by its link's starts or its
    // activity's per-day limit: trying it would only take y out and put it back.
    const auto barredWithout = [&](int x, int o, int y) {
        const int step = startOf(x, o);
        if (step < 0 || step >= stepCount) return false;
        const auto& vx = variable(x);
        const auto& vy = variable(y);
        // What y counts at its start goes out with it.
        const int ys = placement.StartOf(y);
        const bool counts = ys >= 0 && ys < stepCount;
        if (const int link = vx.m_nLink; link >= 0) {
            const bool linked = counts && vy.m_nLink == link;
            const int there = model.LinkLoad(link, step) - (linked && ys == step ? 1 : 0);
            const int opened =
                static_cast<int>(model.LinkSteps(link).size()) - (linked && model.LinkLoad(link, ys) == 1 ? 1 : 0);
            if (there == 0 && opened >= model.GetLink(link).m_nStarts) return true;
        }
        if (const int activity = vx.m_nActivity; activity >= 0 && model.DayLimit(activity) > 0) {
            const int day = model.DayOf(step);
            const bool sameDay = counts && vy.m_nActivity == activity && model.DayOf(ys) == day;
            if (model.DayLoad(activity, day) - (sameDay ? 1 : 0) >= model.DayLimit(activity)) return true;
        }
        return false;
    };
    // Places an entry that is out: at a start where it fits, else at one where a single entry is
    // in its way, which then goes the same way, up to `depth` entries on. An entry moves once per
    // chain. False, with everything as before, when no chain ends within the looks left.
    std::vector<char> inChain(static_cast<std::size_t>(count), 0);
    long long looks = 0;
    const auto chain = [&](const auto& self, int x, int depth) -> bool {
        const int n = optionsOf(x);
        if (const int o = firstFitting(x); o >= 0) {
            shift(x, o);
            return true;
        }
        if (depth == 0 || n == 0) return false;
        inChain[static_cast<std::size_t>(x)] = 1;
        const int first = static_cast<int>(random() % static_cast<unsigned>(n));
        bool done = false;
        for (int i = 0; i < n && !done && looks > 0; ++i) {
            const int o = (first + i) % n;
            if (!possible(x, o)) continue;
            --looks;
            // The one entry in the way, if no other is.
            int y = -1;
            if (!visitWay(x, o, [&](int w) { return y < 0 ? (y = w, true) : w == y; }) || y < 0 ||
                inChain[static_cast<std::size_t>(y)])
                continue;
            if (barredWithout(x, o, y)) {
                // Taking y out and back leaves only its link's starts in another order.
                placement.PutBack(y);
                continue;
            }
            const std::size_t mark = journal.size();
            shift(y, -1);
            if (model.Fits(x, o)) {
                shift(x, o);
                done = self(self, y, depth - 1);
            }
            if (!done) takeBack(mark);
        }
        inChain[static_cast<std::size_t>(x)] = 0;
        return done;
    };
    // An entry left out takes a start and what is in its way is placed again elsewhere (by a
    // chain), first at the start that the link's entries left when the entry's link, having all
    // its starts, moves those of one start along to the new one. Made whole or not at all.
    std::vector<int> group, moveTo, blocking, froms;
    const auto moveAlong = [&](int u) {
        const auto& var = variable(u);
        const int n = optionsOf(u);
        if (n == 0) return false;
        const bool linkFull = var.m_nLink >= 0 && static_cast<int>(model.LinkSteps(var.m_nLink).size()) >=
                                                      model.GetLink(var.m_nLink).m_nStarts;
        froms.clear();
        if (linkFull) froms = model.LinkSteps(var.m_nLink);
        const int first = static_cast<int>(random() % static_cast<unsigned>(n));
        for (int i = 0; i < n; ++i) {
            const int ou = (first + i) % n;
            if (!possible(u, ou)) continue;
            const int target = startOf(u, ou);
            const bool joins = !linkFull || model.LinkLoad(var.m_nLink, target) > 0;
            for (std::size_t f = 0; f < (joins ? 1 : froms.size()) && looks > 0; ++f) {
                const int from = joins ? -1 : froms[f];
                group.clear();
                moveTo.clear();
                if (!joins) {
                    if (var.m_nActivity >= 0 && model.Starts(var.m_nActivity, from)) continue;
                    bool along = true;
                    for (int w : model.GetLink(var.m_nLink).m_arrVariables) {
                        if (placement.StartOf(w) != from) continue;
                        const int to = optionAt(w, target);
                        along = to >= 0 && possible(w, to);
                        if (!along) break;
                        group.push_back(w);
                        moveTo.push_back(to);
                    }
                    if (!along) continue;
                }
                --looks;
                // Only a group's own places may give way to it: whatever else is in the way must
                // find a place of its own.
                blocking.clear();
                ++stamp;
                for (int w : group) seen(w) = stamp;
                const auto block = [&](int w) {
                    auto& mark = seen(w);
                    if (mark != stamp) {
                        mark = stamp;
                        blocking.push_back(w);
                    }
                    return blocking.size() <= group.size() + 1;
                };
                bool few = visitWay(u, ou, block);
                for (std::size_t g = 0; few && g < group.size(); ++g) few = visitWay(group[g], moveTo[g], block);
                if (!few) continue;
                std::sort(blocking.begin(), blocking.end());
                journal.clear();
                for (int w : group) shift(w, -1);
                for (int w : blocking) shift(w, -1);
                bool placedAll = model.Fits(u, ou);
                if (placedAll) shift(u, ou);
                for (std::size_t g = 0; placedAll && g < group.size(); ++g) {
                    placedAll = model.Fits(group[g], moveTo[g]);
                    if (placedAll) shift(group[g], moveTo[g]);
                }
                for (std::size_t b = 0; placedAll && b < blocking.size(); ++b) {
                    const int w = blocking[b];
                    const int home = from >= 0 ? optionAt(w, from) : -1;
                    if (home >= 0 && possible(w, home) && model.Fits(w, home))
                        shift(w, home);
                    else
                        placedAll = chain(chain, w, kChainDepth);
                }
                if (placedAll) return true;
                takeBack(0);
            }
        }
        return false;
    };
    // The pool's entry at the index was placed at the step: it leaves the pool, and the placement
    // is kept when it places the most so far.
    const auto placedFromPool = [&](std::size_t index, long long step) {
        placedAt(pool[index]) = step;
        pool[index] = pool.back();
        pool.pop_back();
        if (placement.Placed() > bestPlaced) {
            placement.KeepAsBest();
            bestPlaced = placement.Placed();
            gained = step;
            fruitless = 0;
            if (placedMost) placedMost(bestPlaced);
        }
    };
    // Places what the compound moves can of what is left out, round after round while a round
    // places more and the looks left cover a whole round.
    const auto settle = [&](long long step) {
        std::size_t looked = 0;
        for (bool gained = true; gained && looked + pool.size() <= kSettleLooks;) {
            looked += pool.size();
            gained = false;
            for (std::size_t i = 0; i < pool.size() && running();) {
                looks = kChainLooks;
                journal.clear();
                if (moveAlong(pool[i]) || chain(chain, pool[i], kChainDepth)) {
                    placedFromPool(i, step);
                    gained = true;
                } else {
                    ++i;
                }
            }
        }
    };
    for (long long step = 0; step < steps && !pool.empty() && running(); ++step) {
        if (step - gained >= stall) {
            if (++fruitless >= kFruitlessReturns) break;
            returnToBest();
            stall = stallFor(pool.size());
            gained = step;
        }
        // Of two entries left out, drawn at random, the one put out less often goes first.
        std::size_t index = random() % pool.size();
        if (const std::size_t other = random() % pool.size();
            ejections(pool[other]) < ejections(pool[index]))
            index = other;
        const int u = pool[index];
        const auto& var = variable(u);
        if (makeWay(u)) {
            placedFromPool(index, step);
            continue;
        }
        // A link with all its starts: a new one needs one of them to go, with every entry placed
        // there (none kept).
        static const std::vector<int> kNone;
        const auto& starts = var.m_nLink >= 0 ? model.LinkSteps(var.m_nLink) : kNone;
        linkVictims.clear();
        const bool linkFull = var.m_nLink >= 0 && static_cast<int>(starts.size()) >= model.GetLink(var.m_nLink).m_nStarts;
        if (linkFull) {
            // The entries placed at each start and what they cost, summed in the order of the
            // link's entries, in one pass over them.
            const auto& members = model.GetLink(var.m_nLink).m_arrVariables;
            for (int w : members)
                if (const int s = placement.StartOf(w); s >= 0) {
                    ++linkThere[static_cast<std::size_t>(s)];
                    linkCost[static_cast<std::size_t>(s)] += 1.0 + ejections(w);
                }
            double cheapest = std::numeric_limits<double>::max();
            int gone = -1;
            for (int s : starts) {
                const double cost = linkCost[static_cast<std::size_t>(s)];
                if (linkThere[static_cast<std::size_t>(s)] < model.LinkLoad(var.m_nLink, s) || cost >= cheapest) continue;
                cheapest = cost;
                gone = s;
            }
            for (int w : members) {
                const int s = placement.StartOf(w);
                if (s < 0) continue;
                linkThere[static_cast<std::size_t>(s)] = 0;
                linkCost[static_cast<std::size_t>(s)] = 0.0;
                if (s == gone) linkVictims.push_back(w);
            }
        }
        // The option that puts out the placed entries ejected least so far. An option is passed
        // over as soon as the entries in its way found so far cost more than the cheapest before
        // it; the cost of one that may be cheaper is summed over its entries in order.
        double lowest = std::numeric_limits<double>::max();
        double least = 0.0;  // what the option costs at least, by the entries found so far
        const auto weigh = [&](int w) {
            Tally& t = tally[static_cast<std::size_t>(w)];
            if (t.m_nSeen == stamp) return true;
            t.m_nSeen = stamp;
            victims.push_back(w);
            least += 1.0 + t.m_nEjections;
            if (t.m_nPlacedAt + kTenure > step) least += 1000.0;
            return least <= lowest + kCostSlack;
        };
        int take = -1;
        for (int o = 0; o < static_cast<int>(var.m_arrOptions.size()); ++o) {
            if (!possible(u, o)) continue;
            const int start = startOf(u, o);
            const bool viaLink = linkFull && std::find(starts.begin(), starts.end(), start) == starts.end();
            if (viaLink && linkVictims.empty()) continue;
            const double jitter = static_cast<double>(random() % 1000) / 1000.0;
            ++stamp;
            victims.clear();
            least = jitter;
            const bool within = !viaLink || std::all_of(linkVictims.begin(), linkVictims.end(), weigh);
            if (!within || !visitWay(u, o, weigh)) continue;
            std::sort(victims.begin(), victims.end());
            double cost = jitter;
            for (int w : victims) {
                cost += 1.0 + ejections(w);
                if (placedAt(w) + kTenure > step) cost += 1000.0;
            }
            if (cost < lowest) {
                lowest = cost;
                take = o;
                chosen = victims;
            }
        }
        if (take < 0) continue;
        out.clear();
        for (int w : chosen) {
            out.emplace_back(w, options[static_cast<std::size_t>(w)]);
            remove(w);
        }
        // The per-day limit: another entry of the activity that day goes too.
        bool fits = model.Fits(u, take);
        if (!fits && var.m_nActivity >= 0) {
            const int day = var.m_arrOptions[static_cast<std::size_t>(take)].m_nDay;
            for (int w : model.ActivityVariables(var.m_nActivity)) {
                const int o = options[static_cast<std::size_t>(w)];
                if (o < 0 || variable(w).m_arrOptions[static_cast<std::size_t>(o)].m_nDay != day) continue;
                out.emplace_back(w, o);
                remove(w);
                fits = model.Fits(u, take);
                if (fits) break;
            }
        }
        if (!fits) {
            for (auto it = out.rbegin(); it != out.rend(); ++it) place(it->first, it->second);
            continue;
        }
        place(u, take);
        placedFromPool(index, step);
        for (const auto& [w, o] : out) {
            ++ejections(w);
            pool.push_back(w);
        }
    }
    // The best placement of the walk, settled by compound moves: done only here, as moves of
    // more entries at once steer a walk into other corners more often than they place more.
    if (compound && !pool.empty() && running()) {
        returnToBest();
        settle(steps);
    }
    std::vector<int> best = placement.Best();
    placement.Clear();
    return best;
}
