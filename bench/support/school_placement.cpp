#include "support/school_placement.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "model/plan_check.h"
#include "model/schedule_data.h"
#include "model/time_values.h"

namespace {

// The wizard's choice of what to place: every activity's missing lessons.
constexpr int kSelectEveryActivity = 3;

std::wstring ActivityName(const CScheduleData& data, int id) {
    const auto activity = data.FindActivity(id);
    return activity == data.m_arrActivities.end() ? std::wstring() : std::wstring(activity->m_strName.GetString());
}

// Puts the entries in an order drawn from the seed.
void ShuffleEntries(CScheduleData& data, unsigned seed) {
    std::map<std::uint64_t, unsigned> key;
    std::mt19937 shuffle(seed + 17u);
    for (const CTimetableEntry& entry : data.m_arrEntries) key[entry.GetSerial()] = shuffle();
    data.m_arrEntries.StableSort([&](const CTimetableEntry& a, const CTimetableEntry& b) {
        return key[a.GetSerial()] < key[b.GetSerial()];
    });
}

double Minute(const COleDateTime& t) { return std::round(COleDateTime::ToLinear(t.m_dt) * 1440.0); }

// Everything is read from the saved file, through the program's own checks where it has them;
// `lessons` holds each activity's number of entries before the run, as the saved file keeps no
// unplaced entry.
CSchoolFaults CheckSavedPlan(const std::string& path, const SchoolKept& kept, const std::map<int, std::size_t>& lessons) {
    CSchoolFaults faults;
    CScheduleData data;
    if (!data.Load(CString(Utf8ToWide(path).c_str()), FALSE)) {
        faults.cutOff = 1000000;
        return faults;
    }
    int placedBefore = 0;
    for (const CTimetableEntry& entry : data.m_arrEntries) placedBefore += !IsUnplacedDate(entry.m_dtStart);
    SchoolKept left = kept;
    for (const CTimetableEntry& entry : data.m_arrEntries) {
        const auto it = left.find({ActivityName(data, entry.m_nActivity), Minute(entry.m_dtStart)});
        if (it != left.end()) left.erase(it);
    }
    faults.moved = static_cast<int>(left.size());
    // The timetable check drops what does not lie within one day of the plan and flags the
    // entries with a participant away.
    CheckTimetableEntries(data, nullptr, true);
    faults.placed = static_cast<int>(data.m_arrEntries.size());
    faults.cutOff = placedBefore - faults.placed;
    for (const CTimetableEntry& entry : data.m_arrEntries) faults.away += entry.m_bState6 != 0;
    faults.overLimit = data.CheckOverlapLimits(FALSE);
    for (CEntity& entity : data.m_arrEntities) {
        if (entity.m_nType != kEntityRoom) continue;
        entity.RebuildItems(data);
        faults.rooms += entity.FindOverlapViolation(data, false) != 0;
    }
    // Linked lessons: the activities of a group with the most lessons (the full ones) start
    // together, the others at some of those starts. A full activity with lessons still unplaced
    // may take the starts it lacks later, unless it lacks more of them than it has unplaced.
    std::map<int, std::vector<int>> groups;
    for (const CActivity& activity : data.m_arrActivities)
        if (activity.m_nGroup != 0) groups[activity.m_nGroup].push_back(activity.m_nId);
    std::map<int, std::multiset<double>> starts;
    for (const CTimetableEntry& entry : data.m_arrEntries) starts[entry.m_nActivity].insert(Minute(entry.m_dtStart));
    const auto lessonsOf = [&](int a) {
        const auto it = lessons.find(a);
        return it == lessons.end() ? std::size_t{0} : it->second;
    };
    for (const auto& [group, activities] : groups) {
        (void)group;
        if (activities.size() < 2) continue;
        std::size_t most = 0;
        for (int a : activities) most = std::max(most, lessonsOf(a));
        std::vector<std::set<double>> broken;  // per full activity that cannot join: the starts it lacks
        for (int b : activities) {
            if (lessonsOf(b) != most) continue;
            std::set<double> lacking;
            for (int a : activities)
                for (double start : starts[a])
                    if (starts[b].count(start) == 0) lacking.insert(start);
            if (lacking.size() > most - std::min(most, starts[b].size())) broken.push_back(std::move(lacking));
        }
        for (int a : activities)
            for (double start : starts[a])
                faults.links += std::any_of(broken.begin(), broken.end(),
                                            [&](const std::set<double>& lacking) { return lacking.count(start) != 0; });
    }
    if (data.m_nSolverOption != 0) {
        std::map<std::pair<int, int>, int> perDay;
        for (const CTimetableEntry& entry : data.m_arrEntries)
            if (!entry.m_bLinked) ++perDay[{entry.m_nActivity, data.GetDayIndex(entry.m_dtStart)}];
        for (const auto& [key, count] : perDay) {
            const auto activity = data.FindActivity(key.first);
            if (activity != data.m_arrActivities.end() && activity->m_nDispersion > 0)
                faults.perDay += std::max(0, count - activity->m_nDispersion);
        }
    }
    return faults;
}

}  // namespace

std::string SchoolFixturePath(const std::string& file) {
    const char* env = std::getenv("VORN_SHARED_DIR");
    return std::string(env ? env : VORN_SHARED_DIR) + "/fixtures/xhstt/" + file;
}

bool PrepareSchool(CScheduleData& data, const std::string& path, int percent, unsigned seed, CSchoolCase& school) {
    if (!data.Load(CString(Utf8ToWide(path).c_str()), FALSE)) return false;
    school = CSchoolCase();
    for (const CTimetableEntry& entry : data.m_arrEntries) ++school.lessons[entry.m_nActivity];
    std::mt19937 random(seed);
    std::vector<std::size_t> order(data.m_arrEntries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    school.entries = order.size();
    school.open = percent >= 100 ? order.size() : order.size() * static_cast<std::size_t>(percent) / 100;
    for (std::size_t i = 0; i < order.size(); ++i) {
        CTimetableEntry& entry = data.m_arrEntries[order[i]];
        if (i < school.open)
            entry.m_dtStart = entry.m_dtUnmovedStart = GetUnplacedDate();
        else
            school.kept.insert({ActivityName(data, entry.m_nActivity), Minute(entry.m_dtStart)});
    }
    // The order of the known solution must not guide the search.
    ShuffleEntries(data, seed);
    return true;
}

bool PrepareSchoolAnew(CScheduleData& data, const std::string& path, unsigned seed, CSchoolCase& school) {
    if (!data.Load(CString(Utf8ToWide(path).c_str()), FALSE)) return false;
    school = CSchoolCase();
    data.m_arrEntries.EraseIf([](const CTimetableEntry&) { return true; });
    data.CreateUnplacedEntries();
    data.m_nSolverSelection = kSelectEveryActivity;
    for (const CTimetableEntry& entry : data.m_arrEntries) ++school.lessons[entry.m_nActivity];
    school.entries = school.open = data.m_arrEntries.size();
    if (seed != 0) ShuffleEntries(data, seed);
    return true;
}

CSchoolFaults SaveAndCheckSchool(CScheduleData& data, const CSchoolCase& school) {
    static int saves = 0;
    const std::string saved =
        "/tmp/school_placement_" + std::to_string(getpid()) + "_" + std::to_string(++saves) + ".xml";
    std::remove(saved.c_str());
    data.m_fileStatus = CFileStatus();
    data.m_fileStatus.m_szFullName = CString(Utf8ToWide(saved).c_str());
    if (!data.Save(FALSE)) {
        CSchoolFaults faults;
        faults.cutOff = 1000000;
        return faults;
    }
    const CSchoolFaults faults = CheckSavedPlan(saved, school.kept, school.lessons);
    std::remove(saved.c_str());
    return faults;
}
