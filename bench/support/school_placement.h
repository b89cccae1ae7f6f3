#pragma once
// The real schools of the fixtures as the placement benchmark and its test run them: a share of the
// lessons unplaced at random and the entries put in an order drawn from the seed (the fixtures
// list them in the order of a known solution), and the check of a saved result against the rules
// of the plan, read back from the file.
#include <map>
#include <set>
#include <string>
#include <utility>

class CScheduleData;

// A kept lesson: its activity's name and its start in minutes.
using SchoolKept = std::multiset<std::pair<std::wstring, double>>;

struct CSchoolCase {
    SchoolKept kept;
    std::map<int, std::size_t> lessons;  // entries per activity id before the run
    std::size_t entries = 0;
    std::size_t open = 0;
};

// What breaks the plan's rules in a saved plan, by kind, and the entries it holds.
struct CSchoolFaults {
    int overLimit = 0;  // the plan check's people over their OVERLAPS limit
    int rooms = 0;      // rooms booked twice
    int away = 0;       // entries with a participant absent or outside the day window
    int cutOff = 0;     // entries the plan check drops as not within one day
    int links = 0;      // linked lessons apart
    int moved = 0;      // kept lessons not at their start
    int perDay = 0;     // lessons beyond an activity's DISPERSION on a day
    int placed = 0;
    int Total() const { return overLimit + rooms + away + cutOff + links + moved + perDay; }
};

// The fixtures folder: VORN_SHARED_DIR from the environment, else as configured.
std::string SchoolFixturePath(const std::string& file);

// Loads the school and unplaces `percent` percent of its entries (100: all) drawn from the seed,
// then orders the entries by the seed. False when the file cannot be read.
bool PrepareSchool(CScheduleData& data, const std::string& path, int percent, unsigned seed, CSchoolCase& school);

// Loads the school without its entries and makes each activity's lessons anew from its time, as
// the placement wizard does for every activity's missing lessons; seed 0 keeps the order they are
// made in, another shuffles them. No lesson is kept. False when the file cannot be read.
bool PrepareSchoolAnew(CScheduleData& data, const std::string& path, unsigned seed, CSchoolCase& school);

// Saves the plan to a file of its own, reads it into a fresh store and checks it there; the file
// is removed again. cutOff is huge when the plan cannot be saved or read.
CSchoolFaults SaveAndCheckSchool(CScheduleData& data, const CSchoolCase& school);
