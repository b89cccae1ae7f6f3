/*
 * Turns a timetable into counters per time step and answers from them whether an entry can start
 * at a given time. The constructor derives the step length from the data, loads the entries that
 * stay, and gives each open entry a variable with its possible starts as options. A search then
 * asks Fits and moves the counters with Place and Unplace, which have to be paired on the same
 * option. ReadStarts and WriteStarts carry starts from and to the document. FindHardFaults builds
 * the same counters with nothing open and reads the excesses off them.
 */
#include "solver_engine/placement_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "model/availability_interval.h"
#include "model/schedule_data.h"
#include "model/time_values.h"

namespace {

bool IsPlaced(const CTimetableEntry& entry) {
    return entry.m_dtStart.GetStatus() == COleDateTime::valid && !IsUnplacedDate(entry.m_dtStart);
}

// Whether the entry occupies its participants: placed and not called off.
bool TakesUpTime(const CTimetableEntry& entry) { return IsPlaced(entry) && !entry.m_bLinked; }

// Packs a into the upper and b into the lower 32 bits. The cast to unsigned keeps a negative b
// from spreading into the upper half, so key >> 32 gives a back.
long long KeyOf(int a, int b) { return (static_cast<long long>(a) << 32) | static_cast<unsigned>(b); }

}  // namespace

// What the constructor learns of the document before it builds variables.
struct CPlacementModel::Tally {
    std::unordered_map<int, int> activityIndex;  // activity id -> dense index
    std::unordered_map<int, int> resourceIndex;  // entity id -> resource
    std::unordered_map<long long, int> blockIndex;  // (resource, group) -> block
};

// The order of the parts matters: the step length needs every start and length, the counters need
// the number of blocks, and the variables are tested against counters that already hold what
// stays. With open false there are no variables or links, and every placed entry within the plan's
// days is loaded. A stop returns at once and leaves the model partly built with m_bStopped set.
CPlacementModel::CPlacementModel(CScheduleData& data, bool open, const std::function<bool()>& running)
    : m_data(data) {
    // On a large plan the build takes seconds; a stop request ends it at the next entry.
    const auto stopped = [&] {
        if (running && !running()) m_bStopped = true;
        return m_bStopped;
    };
    Tally tally;
    for (std::size_t a = 0; a < data.m_arrActivities.size(); ++a) {
        const CActivity& activity = data.m_arrActivities[a];
        // With a repeated id the first activity keeps the index, since emplace does not overwrite.
        // The dispersion list still grows by one per activity, so it stays parallel to
        // m_arrActivities.
        tally.activityIndex.emplace(activity.m_nId, static_cast<int>(a));
        // A limit of 0 means no limit per day. Solver option 0 gives that to every activity, and a
        // negative dispersion is treated the same way.
        m_arrDispersion.push_back(data.m_nSolverOption != 0 ? std::max(activity.m_nDispersion, 0) : 0);
    }
    for (const CEntity& entity : data.m_arrEntities) {
        // An entity left out here gets no resource number, so usesOf passes over it and it never
        // limits a placement.
        if (entity.m_bUnavailable || entity.m_nOverlaps <= 0) continue;
        // Capacity and kind are added only when the id is new, which keeps both lists in line with
        // the resource numbers.
        if (tally.resourceIndex.emplace(entity.m_nId, static_cast<int>(m_arrCapacity.size())).second) {
            m_arrCapacity.push_back(entity.m_nOverlaps);
            m_arrResourceKind.push_back(entity.m_nType);
        }
    }
    m_nDays = std::clamp(data.m_nDays, 0, kMaxPlanDays);
    const COleDateTime first = data.GetStartDate();
    // Midnight of the first day is minute 0, so minutes / 1440 is the day and a negative value
    // lies before the plan.
    m_dBase = COleDateTime::ToLinear(COleDateTime(first.GetYear(), first.GetMonth(), first.GetDay(), 0, 0, 0).m_dt);

    // The step divides every start and length that is counted, so loads are exact.
    auto minutesOf = [&](const COleDateTime& t) {
        // Times are fractions of a day in floating point, where a minute has no exact value;
        // rounding gives the whole minute back.
        return std::llround((COleDateTime::ToLinear(t.m_dt) - m_dBase) * 1440.0);
    };
    // Starting from a whole day keeps the step a divisor of 1440. With starts at 08:00 and 08:45
    // and a length of 45 minutes it goes from 1440 to gcd(1440, 480) = 480, then to gcd(480, 525)
    // = 15, and 45 leaves it there: 96 steps a day.
    long long step = 1440;
    // Whole days can be dropped before the division because the step divides 1440, so the
    // remainder has the same common divisors with it.
    auto divide = [&](long long minutes) {
        // Mostly the step divides it already: one division then, not a whole gcd.
        const long long rest = std::llabs(minutes) % 1440;
        if (rest % step != 0) step = std::gcd(step, rest);
    };
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        for (const CCandidateSlot& slot : entry.m_arrSlots)
            if (slot.m_dtStart.GetStatus() == COleDateTime::valid) divide(minutesOf(slot.m_dtStart));
        // An entry that neither takes up time nor has slots is left out, so its length cannot make
        // the grid finer. Slots count whether or not the model is open.
        if (TakesUpTime(entry) || !entry.m_arrSlots.empty()) {
            divide(WholeMinutes(entry.m_tsLength.m_span));
            if (TakesUpTime(entry)) divide(minutesOf(entry.m_dtStart));
        }
    }
    m_nStepMinutes = static_cast<int>(std::max<long long>(step, 1));
    m_nStepsPerDay = 1440 / m_nStepMinutes;

    // The participants of an entry that have a limit, each once, with the block of its group for
    // a type-0 participant: another activity of the same group may run beside it.
    auto usesOf = [&](const CTimetableEntry& entry, std::vector<std::pair<int, int>>& out) {
        out.clear();
        const auto activity = data.FindActivity(entry.m_nActivity);
        const int group = activity != data.m_arrActivities.end() ? activity->m_nGroup : 0;
        auto add = [&](int id) {
            // An id without a resource number has no limit to keep, so it makes no use.
            const auto r = tally.resourceIndex.find(id);
            if (r == tally.resourceIndex.end()) return;
            int block = -1;
            const auto entity = data.FindEntity(id);
            if (group != 0 && entity != data.m_arrEntities.end() && entity->m_nType == kEntityClass) {
                // The number offered is the map's size before the insertion, so new blocks are
                // numbered without gaps; a known pair of resource and group returns the number it
                // already has.
                block = tally.blockIndex.emplace(KeyOf(r->second, group), static_cast<int>(tally.blockIndex.size()))
                            .first->second;
            }
            const std::pair<int, int> use(r->second, block);
            // Someone named twice, say as a member and as a replacement, must load the counters
            // once, or the entry would clash with itself at capacity 1.
            if (std::find(out.begin(), out.end(), use) == out.end()) out.push_back(use);
        };
        if (activity != data.m_arrActivities.end())
            for (int id : activity->m_arrMembers) add(id);
        for (const CReplacement& replacement : entry.m_arrReplacements) add(replacement.m_nEntity);
        // The rooms the entry books as the room roles read them: its own, else its activity's;
        // every room of a list counts, as each may be the one taken.
        if (activity == data.m_arrActivities.end() || !activity->m_strLocation.IsEmpty()) return;
        for (const CRoomPair& pair : entry.m_arrPairs) add(pair.m_nRoom);
        for (int id : entry.m_arrRooms) add(id);
        // An entry with a room list of its own does not also book the rooms of its activity.
        if (!entry.m_arrRooms.empty()) return;
        for (const CRoomPair& pair : activity->m_arrPairs) add(pair.m_nRoom);
        for (int id : activity->m_arrRooms) add(id);
    };
    auto stepsOf = [&](const CTimetableEntry& entry) {
        // A length of zero is taken as one minute, so each entry occupies at least one step; with
        // a step of 15 that is (1 + 14) / 15 = 1.
        const int minutes = std::max(WholeMinutes(entry.m_tsLength.m_span), 1);
        return (minutes + m_nStepMinutes - 1) / m_nStepMinutes;
    };

    // The links: per dense activity its link and whether it is one of the link's full ones.
    std::vector<int> linkOf(data.m_arrActivities.size(), -1);
    std::vector<bool> fullOf(data.m_arrActivities.size(), false);
    // Links exist only in an open model. Otherwise linkOf stays -1 throughout, and link faults are
    // counted by CountLinkFaults instead.
    if (open) {
        std::unordered_map<int, int> entriesOf;
        for (const CTimetableEntry& entry : data.m_arrEntries)
            if (!entry.m_bLinked) ++entriesOf[entry.m_nActivity];
        for (const auto& activities : LinkedActivities(data)) {
            Link link;
            // The activity with the most entries sets how many different starts the link may have.
            // For activities with 3, 3 and 2 entries that is 3; the first two are full, and the
            // third has to use starts out of those three.
            for (int id : activities) link.m_nStarts = std::max(link.m_nStarts, entriesOf[id]);
            const int index = static_cast<int>(m_arrLinks.size());
            for (int id : activities) {
                // The lookup cannot fail, as LinkedActivities takes its ids from the same
                // activities that filled the index.
                const int a = tally.activityIndex.at(id);
                linkOf[static_cast<std::size_t>(a)] = index;
                fullOf[static_cast<std::size_t>(a)] = entriesOf[id] == link.m_nStarts;
                if (fullOf[static_cast<std::size_t>(a)]) link.m_arrFull.push_back(a);
            }
            m_arrLinks.push_back(std::move(link));
        }
    }
    const auto activityOf = [&](const CTimetableEntry& entry) {
        const auto a = tally.activityIndex.find(entry.m_nActivity);
        return a != tally.activityIndex.end() ? a->second : -1;
    };
    const auto linkOfEntry = [&](const CTimetableEntry& entry) {
        const int a = activityOf(entry);
        // An entry that is called off belongs to no link, in line with entriesOf, which does not
        // count it either.
        return a >= 0 && !entry.m_bLinked ? linkOf[static_cast<std::size_t>(a)] : -1;
    };

    // Everything that stays loads the counters as it stands.
    struct Staying {
        std::vector<Use> uses;
        int activity = -1;
        int link = -1;
        int step = 0;
    };
    // The loads are collected first and applied later, because the block counters cannot be sized
    // until every entry has been through usesOf.
    std::vector<Staying> staying;
    std::vector<std::pair<int, int>> uses;
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        if (stopped()) return;
        usesOf(entry, uses);  // makes every block known before the counters are sized
        // In an open model an entry with slots becomes a variable even if it is placed now, so its
        // current start must not be loaded. An entry without slots stays where it is.
        if ((open && !entry.m_arrSlots.empty()) || !TakesUpTime(entry)) continue;
        const long long minutes = minutesOf(entry.m_dtStart);
        // What starts outside the plan's days has no step to load.
        if (minutes < 0 || minutes / 1440 >= m_nDays) continue;
        Staying fixed;
        fixed.activity = activityOf(entry);
        fixed.link = linkOfEntry(entry);
        const int day = static_cast<int>(minutes / 1440);
        // With a step of 15, a start at 23:00 on the second day is minute 2820, so day 1 and step
        // 188. Two hours would be 8 steps, but only 192 - 188 = 4 are left in that day.
        fixed.step = static_cast<int>(minutes / m_nStepMinutes);
        // A fixed entry that runs past midnight loads its own day to the end.
        const int length = std::min(stepsOf(entry), (day + 1) * m_nStepsPerDay - fixed.step);
        for (const auto& [resource, block] : uses) fixed.uses.push_back({resource, block, length});
        staying.push_back(std::move(fixed));
    }
    // The blocks are all known now.
    m_arrBlockResource.resize(tally.blockIndex.size());
    for (const auto& [key, block] : tally.blockIndex) m_arrBlockResource[static_cast<std::size_t>(block)] = static_cast<int>(key >> 32);
    const std::size_t steps = StepCount();
    // Each table is one flat array with a row per resource, block, activity or link; the cell for
    // row r and step k is r * steps + k. Only m_arrPerDay has a column per day instead of per
    // step.
    m_arrLoad.assign(m_arrCapacity.size() * steps, 0);
    m_arrBlock.assign(tally.blockIndex.size() * steps, 0);
    m_arrPerDay.assign(m_arrDispersion.size() * static_cast<std::size_t>(std::max(m_nDays, 1)), 0);
    m_arrStarts.assign(m_arrDispersion.size() * steps, 0);
    m_arrLinkLoad.assign(m_arrLinks.size() * steps, 0);
    m_arrLinkSteps.assign(m_arrLinks.size(), {});
    // Nothing is tested here, so staying entries may already exceed a capacity or a daily limit.
    for (const Staying& fixed : staying) AddLoad(fixed.uses, fixed.activity, fixed.link, fixed.step, +1, false);

    // Each open entry: a slot at which it alone already clashes with what stays is no choice.
    m_arrActivityVariables.assign(data.m_arrActivities.size(), {});
    for (CTimetableEntry& entry : data.m_arrEntries) {
        if (!open || entry.m_arrSlots.empty()) continue;
        if (stopped()) return;
        Variable var;
        // The variable points into the document's entry list, so that list must not be resized
        // while the model is in use.
        var.m_pEntry = &entry;
        var.m_nActivity = activityOf(entry);
        var.m_nLink = linkOfEntry(entry);
        var.m_bLinkFull = var.m_nLink >= 0 && fullOf[static_cast<std::size_t>(var.m_nActivity)];
        var.m_dPressure = entry.m_dWorkWeight;
        const int length = stepsOf(entry);
        usesOf(entry, uses);
        for (const auto& [resource, block] : uses) var.m_arrUses.push_back({resource, block, length});
        // This shortens the slot list of the document's own entry, so it has to come before the
        // options store slot indexes. Link -1 leaves link limits out of the test, so a slot that
        // only its link refuses is kept. Slots off the grid or outside the days are kept as well,
        // but the loop below makes no option of them.
        std::erase_if(entry.m_arrSlots, [&](const CCandidateSlot& slot) {
            const long long minutes = minutesOf(slot.m_dtStart);
            if (minutes < 0 || minutes % m_nStepMinutes != 0 || minutes / 1440 >= m_nDays) return false;
            return !AddLoad(var.m_arrUses, var.m_nActivity, -1, static_cast<int>(minutes / m_nStepMinutes), 0, true);
        });
        // One option per start, the first slot there; only starts that leave the lesson inside its day.
        for (std::size_t s = 0; s < entry.m_arrSlots.size(); ++s) {
            const CCandidateSlot& slot = entry.m_arrSlots[s];
            if (slot.m_dtStart.GetStatus() != COleDateTime::valid) continue;
            const long long minutes = minutesOf(slot.m_dtStart);
            if (minutes < 0 || minutes % m_nStepMinutes != 0 || minutes / 1440 >= m_nDays) continue;
            Option option;
            option.m_nStep = static_cast<int>(minutes / m_nStepMinutes);
            option.m_nDay = option.m_nStep / m_nStepsPerDay;
            // With 96 steps a day and a length of 4, a start at step 94 would end at 98 and is
            // dropped, while step 92 ends exactly at midnight and is kept.
            if ((option.m_nStep % m_nStepsPerDay) + length > m_nStepsPerDay) continue;
            option.m_dtStart = slot.m_dtStart;
            // WriteStarts uses this index to find the slot again, so the slots must keep their
            // order from here on.
            option.m_nSlot = static_cast<int>(s);
            option.m_dWeight = slot.m_dScore;
            var.m_arrOptions.push_back(std::move(option));
        }
        // The stable sort keeps slots with the same start in list order, so the first of them is
        // the one that unique leaves. OptionAt's binary search and the comparison of classes both
        // depend on the ascending steps.
        std::stable_sort(var.m_arrOptions.begin(), var.m_arrOptions.end(),
                         [](const Option& a, const Option& b) { return a.m_nStep < b.m_nStep; });
        var.m_arrOptions.erase(std::unique(var.m_arrOptions.begin(), var.m_arrOptions.end(),
                                           [](const Option& a, const Option& b) { return a.m_nStep == b.m_nStep; }),
                               var.m_arrOptions.end());
        // The number is the variable's position once it is appended. Variables are numbered in
        // entry order, so the lists of activities and links are ascending.
        const int v = VariableCount();
        if (var.m_nActivity >= 0) m_arrActivityVariables[static_cast<std::size_t>(var.m_nActivity)].push_back(v);
        if (var.m_nLink >= 0) m_arrLinks[static_cast<std::size_t>(var.m_nLink)].m_arrVariables.push_back(v);
        m_arrVariables.push_back(std::move(var));
    }

    // Classes: an entry joins the first entry of its activity with the same uses and starts.
    const auto sameUses = [](const Use& a, const Use& b) {
        return a.m_nResource == b.m_nResource && a.m_nBlock == b.m_nBlock && a.m_nSteps == b.m_nSteps;
    };
    // Only the steps are compared, not the weights, so members of one class may still score the
    // same start differently. Uses are compared in order: the same uses listed differently make
    // separate classes.
    const auto sameStep = [](const Option& a, const Option& b) { return a.m_nStep == b.m_nStep; };
    for (int v = 0; v < VariableCount(); ++v) {
        if (stopped()) return;
        Variable& var = m_arrVariables[static_cast<std::size_t>(v)];
        var.m_nClass = v;
        // A variable without a known activity stays alone in its class.
        if (var.m_nActivity < 0) continue;
        for (int w : m_arrActivityVariables[static_cast<std::size_t>(var.m_nActivity)]) {
            // The list is ascending, so reaching v means that no earlier variable matched and v
            // keeps its own number.
            if (w >= v) break;
            const Variable& other = m_arrVariables[static_cast<std::size_t>(w)];
            // Comparing with the first variable of each class is enough. If 3, 5 and 8 are alike,
            // 5 takes class 3, and 8 is compared with 3 only.
            if (other.m_nClass != w) continue;
            if (std::equal(var.m_arrUses.begin(), var.m_arrUses.end(), other.m_arrUses.begin(), other.m_arrUses.end(),
                           sameUses) &&
                std::equal(var.m_arrOptions.begin(), var.m_arrOptions.end(), other.m_arrOptions.begin(),
                           other.m_arrOptions.end(), sameStep)) {
                var.m_nClass = w;
                break;
            }
        }
    }

    // Neighbours: the variables that share a resource or an activity.
    std::unordered_map<long long, std::vector<int>> sharing;
    for (int v = 0; v < VariableCount(); ++v) {
        const Variable& var = m_arrVariables[static_cast<std::size_t>(v)];
        // The leading 0 or 1 keeps resource 7 and activity 7 under different keys in the one map.
        for (const Use& use : var.m_arrUses) sharing[KeyOf(0, use.m_nResource)].push_back(v);
        if (var.m_nActivity >= 0) sharing[KeyOf(1, var.m_nActivity)].push_back(v);
    }
    for (const auto& [key, list] : sharing) {
        (void)key;
        for (int v : list) {
            // A list of n variables adds n - 1 neighbours to each, so a much used resource makes
            // this the quadratic part; a stop is asked for at each variable.
            if (stopped()) return;
            auto& neighbours = m_arrVariables[static_cast<std::size_t>(v)].m_arrNeighbours;
            for (int w : list)
                if (w != v) neighbours.push_back(w);
        }
    }
    for (Variable& var : m_arrVariables) {
        // Two variables that share several resources were added once for each of them. Sorting
        // makes the doubles adjacent for unique and also removes the map's arbitrary order from
        // the result.
        std::sort(var.m_arrNeighbours.begin(), var.m_arrNeighbours.end());
        var.m_arrNeighbours.erase(std::unique(var.m_arrNeighbours.begin(), var.m_arrNeighbours.end()),
                                  var.m_arrNeighbours.end());
    }
}

// Searches the options by step in their ascending order and returns the index, or -1 when the
// variable cannot start there.
int CPlacementModel::OptionAt(int v, int step) const {
    const auto& options = m_arrVariables[static_cast<std::size_t>(v)].m_arrOptions;
    const auto it = std::lower_bound(options.begin(), options.end(), step,
                                     [](const Option& option, int s) { return option.m_nStep < s; });
    return it != options.end() && it->m_nStep == step ? static_cast<int>(it - options.begin()) : -1;
}

bool CPlacementModel::Starts(int activity, int step) const {
    return m_arrStarts[static_cast<std::size_t>(activity) * StepCount() + static_cast<std::size_t>(step)] > 0;
}

// The result is negative where staying entries already take more than the capacity.
int CPlacementModel::Free(int resource, int step) const {
    return m_arrCapacity[static_cast<std::size_t>(resource)] -
           m_arrLoad[static_cast<std::size_t>(resource) * StepCount() + static_cast<std::size_t>(step)];
}

std::size_t CPlacementModel::StepCount() const {
    return static_cast<std::size_t>(m_nDays) * static_cast<std::size_t>(m_nStepsPerDay);
}

// A time inside a step gives that step: with a step of 15, 08:50 is minute 530 and gives 35, the
// same as 08:45. ReadStarts therefore compares the times as well.
int CPlacementModel::StepOf(const COleDateTime& t) const {
    return static_cast<int>(std::llround((COleDateTime::ToLinear(t.m_dt) - m_dBase) * 1440.0) / m_nStepMinutes);
}

// With check set it changes nothing, ignores sign and returns false at the first limit that the
// entry would break. Without check it applies the load untested and returns true. A load must be
// taken away with the same arguments it was added with, or the unsigned counters would wrap below
// zero.
bool CPlacementModel::AddLoad(const std::vector<Use>& uses, int activity, int link, int step, int sign,
                              bool check) const {
    const std::size_t steps = StepCount();
    const int day = step / m_nStepsPerDay;
    for (const Use& use : uses) {
        const std::size_t row = static_cast<std::size_t>(use.m_nResource) * steps;
        const std::size_t blockRow = use.m_nBlock >= 0 ? static_cast<std::size_t>(use.m_nBlock) * steps : 0;
        const int cap = m_arrCapacity[static_cast<std::size_t>(use.m_nResource)];
        for (int k = step; k < step + use.m_nSteps; ++k) {
            // Steps outside the plan are passed over, so a use that reaches beyond its end loads
            // only the part inside.
            if (k < 0 || static_cast<std::size_t>(k) >= steps) continue;
            std::uint16_t& load = m_arrLoad[row + static_cast<std::size_t>(k)];
            if (use.m_nBlock >= 0) {
                // Entries of one group share a type-0 participant's block.
                std::uint16_t& block = m_arrBlock[blockRow + static_cast<std::size_t>(k)];
                // A block counts the group's entries at a step, while the participant's load rises
                // only for the first and falls only with the last. At capacity 1, two entries of
                // one group give block 2 and load 1; a third still passes, and an entry of another
                // group is refused.
                if (check) {
                    if (block == 0 && load + 1 > cap) return false;
                } else if (sign > 0) {
                    if (block++ == 0) ++load;
                } else if (--block == 0) {
                    --load;
                }
            } else if (check) {
                if (load + 1 > cap) return false;
            } else {
                load = static_cast<std::uint16_t>(load + sign);
            }
        }
    }
    // The counters below have one cell for the start itself, so they need a step inside the plan.
    if (step < 0 || static_cast<std::size_t>(step) >= steps) return true;
    if (activity >= 0) {
        std::uint16_t& starts = m_arrStarts[static_cast<std::size_t>(activity) * steps + static_cast<std::size_t>(step)];
        std::uint16_t& perDay = m_arrPerDay[static_cast<std::size_t>(activity) * static_cast<std::size_t>(m_nDays) +
                                            static_cast<std::size_t>(day)];
        const int limit = m_arrDispersion[static_cast<std::size_t>(activity)];
        if (check) {
            // An activity may not start twice at one step, and with a limit of 2 a day that holds
            // 2 refuses the next, as 2 + 1 > 2.
            if (starts > 0 || (limit > 0 && perDay + 1 > limit)) return false;
        } else {
            starts = static_cast<std::uint16_t>(starts + sign);
            perDay = static_cast<std::uint16_t>(perDay + sign);
        }
    }
    if (link >= 0) {
        // A start the link does not have yet counts against its full activities' entries.
        std::uint16_t& load = m_arrLinkLoad[static_cast<std::size_t>(link) * steps + static_cast<std::size_t>(step)];
        std::vector<int>& linkSteps = m_arrLinkSteps[static_cast<std::size_t>(link)];
        if (check) {
            // With 3 starts allowed and steps 10, 20 and 30 in use, a start at 40 is refused,
            // while another entry at 20 passes because the link already has that step.
            if (load == 0 && static_cast<int>(linkSteps.size()) >= m_arrLinks[static_cast<std::size_t>(link)].m_nStarts)
                return false;
        } else if (sign > 0) {
            // A step enters the list with its first entry and leaves with its last, so each is
            // listed once and the list's size is the number of different starts.
            if (load++ == 0) linkSteps.push_back(step);
        } else if (--load == 0) {
            std::erase(linkSteps, step);
        }
    }
    return true;
}

// Has to give the same answer as AddLoad with check set, so a change to a limit belongs in both.
// The variable must not be placed when this is asked, as its own load would count against it.
bool CPlacementModel::Fits(int v, int option) const {
    // AddLoad's test, the counters of the start first: one look each, and on a full plan the
    // per-day limit turns away most starts.
    const Variable& var = m_arrVariables[static_cast<std::size_t>(v)];
    const int step = var.m_arrOptions[static_cast<std::size_t>(option)].m_nStep;
    const std::size_t steps = StepCount();
    if (step >= 0 && static_cast<std::size_t>(step) < steps) {
        if (var.m_nActivity >= 0) {
            const std::size_t activity = static_cast<std::size_t>(var.m_nActivity);
            const int limit = m_arrDispersion[activity];
            if (m_arrStarts[activity * steps + static_cast<std::size_t>(step)] > 0 ||
                (limit > 0 && m_arrPerDay[activity * static_cast<std::size_t>(m_nDays) +
                                          static_cast<std::size_t>(step / m_nStepsPerDay)] + 1 > limit))
                return false;
        }
        if (var.m_nLink >= 0 && LinkLoad(var.m_nLink, step) == 0 &&
            static_cast<int>(LinkSteps(var.m_nLink).size()) >= m_arrLinks[static_cast<std::size_t>(var.m_nLink)].m_nStarts)
            return false;
    }
    for (const Use& use : var.m_arrUses) {
        const std::size_t row = static_cast<std::size_t>(use.m_nResource) * steps;
        const int cap = m_arrCapacity[static_cast<std::size_t>(use.m_nResource)];
        // The same clipping to the plan as in AddLoad, done in the loop's bounds.
        for (int k = std::max(step, 0); k < step + use.m_nSteps && static_cast<std::size_t>(k) < steps; ++k) {
            if (m_arrLoad[row + static_cast<std::size_t>(k)] + 1 <= cap) continue;
            // A full step still takes an entry of a group whose block holds it.
            if (use.m_nBlock < 0 || m_arrBlock[static_cast<std::size_t>(use.m_nBlock) * steps + static_cast<std::size_t>(k)] == 0)
                return false;
        }
    }
    return true;
}

// Does not test the option; the caller has to ask Fits first if the limits are to hold.
void CPlacementModel::Place(int v, int option) {
    const Variable& var = m_arrVariables[static_cast<std::size_t>(v)];
    AddLoad(var.m_arrUses, var.m_nActivity, var.m_nLink, var.m_arrOptions[static_cast<std::size_t>(option)].m_nStep,
            +1, false);
}

// The option must be the one the variable was placed with, as the model does not remember it.
void CPlacementModel::Unplace(int v, int option) {
    const Variable& var = m_arrVariables[static_cast<std::size_t>(v)];
    AddLoad(var.m_arrUses, var.m_nActivity, var.m_nLink, var.m_arrOptions[static_cast<std::size_t>(option)].m_nStep,
            -1, false);
}

// Rebuilds the order of a link's steps from the placement alone, whatever order they were added
// in: steps that hold a staying entry come first in their present order, then the others in the
// order of the variables. With a staying entry at step 10 and variables at 30, 20 and 30, the list
// becomes 10, 30, 20. The starts are steps per variable, negative for unplaced ones, and must
// match the loaded counters.
void CPlacementModel::RelistLinkSteps(int link, const std::vector<int>& starts) {
    const auto& members = m_arrLinks[static_cast<std::size_t>(link)].m_arrVariables;
    const auto stepOf = [&](int w) { return starts[static_cast<std::size_t>(w)]; };
    // The scratch counts are all zero between calls; this only brings them to size, and the loops
    // below clear each cell they have filled.
    m_arrRelisted.resize(StepCount(), 0);
    // The placed variables at each step; a step with more entries than that has some that stay.
    for (int w : members)
        if (const int step = stepOf(w); step >= 0) ++m_arrRelisted[static_cast<std::size_t>(step)];
    std::vector<int>& steps = m_arrLinkSteps[static_cast<std::size_t>(link)];
    // When the variables account for the whole load of a step, nothing that stays is there, so the
    // step is taken out and listed again below.
    std::erase_if(steps, [&](int step) { return LinkLoad(link, step) == m_arrRelisted[static_cast<std::size_t>(step)]; });
    for (int step : steps) m_arrRelisted[static_cast<std::size_t>(step)] = 0;
    for (int w : members) {
        const int step = stepOf(w);
        if (step < 0 || m_arrRelisted[static_cast<std::size_t>(step)] == 0) continue;
        // Clearing the count at the first variable of a step keeps later ones from listing it
        // again.
        m_arrRelisted[static_cast<std::size_t>(step)] = 0;
        steps.push_back(step);
    }
}

void CPlacementModel::ListLinkStepLast(int link, int step) {
    std::vector<int>& steps = m_arrLinkSteps[static_cast<std::size_t>(link)];
    const auto it = std::find(steps.begin(), steps.end(), step);
    // Moves the step to the end and keeps the order of the rest: 10, 20, 30 becomes 20, 30, 10 for
    // step 10. A step that is not listed changes nothing.
    if (it != steps.end()) std::rotate(it, it + 1, steps.end());
}

void CPlacementModel::WriteStarts(const std::vector<int>& options) const {
    for (std::size_t v = 0; v < m_arrVariables.size() && v < options.size(); ++v) {
        // An entry without an option is passed over and keeps the start it had in the document.
        if (options[v] < 0) continue;
        const Variable& var = m_arrVariables[v];
        const Option& option = var.m_arrOptions[static_cast<std::size_t>(options[v])];
        var.m_pEntry->m_dtStart = var.m_pEntry->m_arrSlots[static_cast<std::size_t>(option.m_nSlot)].m_dtStart;
    }
}

// Gives the option that matches each entry's present start, or -1 when it is unplaced or starts at
// a time that is no option. The counters are not touched, so the caller has to place the options
// itself.
std::vector<int> CPlacementModel::ReadStarts() const {
    std::vector<int> options(m_arrVariables.size(), -1);
    for (std::size_t v = 0; v < m_arrVariables.size(); ++v) {
        const CTimetableEntry& entry = *m_arrVariables[v].m_pEntry;
        if (!IsPlaced(entry)) continue;
        const int o = OptionAt(static_cast<int>(v), StepOf(entry.m_dtStart));
        if (o >= 0 && CompareTimesApprox(entry.m_dtStart, m_arrVariables[v].m_arrOptions[static_cast<std::size_t>(o)].m_dtStart) == 0)
            options[v] = o;
    }
    return options;
}

// Loads every placed entry without testing and then measures how far each counter lies above its
// limit.
CHardFaults CPlacementModel::FindHardFaults(CScheduleData& data) {
    const CPlacementModel model(data, false);
    CHardFaults faults;
    const auto add = [](int& kind, long long n) {
        // The cap of a thousand million keeps the sum within an int.
        kind = static_cast<int>(std::min<long long>(kind + n, 1000000000LL));
    };
    const std::size_t steps = static_cast<std::size_t>(model.m_nDays) * static_cast<std::size_t>(model.m_nStepsPerDay);
    for (std::size_t r = 0; r < model.m_arrCapacity.size(); ++r)
        for (std::size_t k = 0; k < steps; ++k)
            add(faults.m_nDoubleBooked, std::max(0, model.m_arrLoad[r * steps + k] - model.m_arrCapacity[r]));
    // Three entries of one activity at the same start count as two faults.
    for (const std::uint16_t count : model.m_arrStarts) add(faults.m_nSameStart, std::max(0, count - 1));
    for (std::size_t a = 0; a < model.m_arrDispersion.size(); ++a) {
        const int limit = model.m_arrDispersion[a];
        if (limit <= 0) continue;
        for (std::size_t d = 0; d < static_cast<std::size_t>(model.m_nDays); ++d) {
            const int lessons = model.m_arrPerDay[a * static_cast<std::size_t>(model.m_nDays) + d];
            // A day with 4 lessons and a limit of 2 adds 2 to the total and one record with the
            // details.
            if (lessons <= limit) continue;
            add(faults.m_nPerDay, lessons - limit);
            faults.m_arrDayExcess.push_back({data.m_arrActivities[a].m_nId, static_cast<int>(d), lessons, limit});
        }
    }
    // The closed model has no links, so these faults are counted from the document's start times.
    faults.m_nLinks = CountLinkFaults(data);
    // The time zone setting is read once for the availability of every entry's participants.
    const CDayWindowZoneHold zone;
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        if (!TakesUpTime(entry)) continue;
        const COleDateTime end = entry.GetEndTime();
        std::vector<int> participants;
        const auto activity = data.FindActivity(entry.m_nActivity);
        if (activity != data.m_arrActivities.end()) participants = activity->m_arrMembers;
        participants.insert(participants.end(), entry.m_arrRooms.begin(), entry.m_arrRooms.end());
        for (const CReplacement& replacement : entry.m_arrReplacements) participants.push_back(replacement.m_nEntity);
        const bool away = std::any_of(participants.begin(), participants.end(), [&](int id) {
            const auto entity = data.FindEntity(id);
            return entity != data.m_arrEntities.end() && !entity->m_bUnavailable &&
                   !entity->IsAvailable(data, entry.m_dtStart, end);
        });
        // An entry counts once, however many of its participants are away.
        add(faults.m_nAway, away);
    }
    return faults;
}

int CPlacementModel::CountHardFaults(CScheduleData& data) { return FindHardFaults(data).Total(); }

std::vector<std::vector<int>> CPlacementModel::LinkedActivities(const CScheduleData& data) {
    // The ordered map yields the groups by ascending number, so the links come out in the same
    // order on each call. Group 0 means no group.
    std::map<int, std::vector<int>> groups;
    for (const CActivity& activity : data.m_arrActivities)
        if (activity.m_nGroup != 0) groups[activity.m_nGroup].push_back(activity.m_nId);
    std::vector<std::vector<int>> linked;
    for (auto& [group, activities] : groups)
        if (activities.size() > 1) linked.push_back(std::move(activities));
    return linked;
}

// Compares the start times themselves rather than steps, so it needs no model and also works on a
// timetable that is only partly placed.
int CPlacementModel::CountLinkFaults(const CScheduleData& data) {
    std::unordered_map<int, std::vector<const CTimetableEntry*>> entriesOf;
    for (const CTimetableEntry& entry : data.m_arrEntries)
        if (!entry.m_bLinked) entriesOf[entry.m_nActivity].push_back(&entry);
    int faults = 0;
    for (const auto& activities : LinkedActivities(data)) {
        std::size_t most = 0;
        for (int id : activities) most = std::max(most, entriesOf[id].size());
        // Each placed entry whose start a full activity of the group does not have, nor could
        // still get from an entry of its own that is not placed yet.
        std::vector<std::vector<COleDateTime>> full;
        for (int id : activities) {
            // Only activities with as many entries as the largest of the group can demand a start
            // from the others.
            if (entriesOf[id].size() != most) continue;
            std::vector<COleDateTime> starts;
            for (const CTimetableEntry* entry : entriesOf[id])
                if (IsPlaced(*entry)) starts.push_back(entry->m_dtStart);
            // An activity with an entry still unplaced is left out, as that entry could yet take
            // the start in question.
            if (starts.size() == most) full.push_back(std::move(starts));
        }
        for (int id : activities) {
            for (const CTimetableEntry* entry : entriesOf[id]) {
                if (!IsPlaced(*entry)) continue;
                // Each entry adds at most one, however many full activities lack its start. If one
                // has starts at 9 and 10 and the other at 9 and 11, the entries at 10 and 11 each
                // count, so the total is 2.
                faults += std::any_of(full.begin(), full.end(), [&](const std::vector<COleDateTime>& starts) {
                    return std::none_of(starts.begin(), starts.end(),
                                        [&](const COleDateTime& t) { return CompareTimesApprox(t, entry->m_dtStart) == 0; });
                });
            }
        }
    }
    return faults;
}
