// The document file: what the writer writes and how the reader takes it back.
#include <gtest/gtest.h>

#include "document_test_support.h"
#include <set>

#include "model/time_values.h"
#include "model/xml_document.h"

namespace {

// One chime set, placed ahead of the entities in the test documents. Without such a section the
// reader makes a set from the lessons, which has a test of its own below.
const char* const kChimes = "<CHIMES DEFAULT=\"1\"><CHIME ID=\"1\" TAG=\"Standard\"><INTERVAL START=\"08:00\"/></CHIME></CHIMES>\r\n";

// Writes one entity element. The name goes in unescaped, so a caller who wants an ampersand passes
// "B&amp;n". The extra attributes are added as they are and must begin with a blank.
std::string Entity(int id, const std::string& name, int type, const std::string& extra = "", const std::string& children = "") {
    std::string text = "<ENTITY ID=\"" + std::to_string(id) + "\" TAG=\"" + name + "\" TYPE=\"" + std::to_string(type) + "\"" + extra;
    // Children need an opening and a closing tag; without them the element closes itself.
    return children.empty() ? text + "/>\r\n" : text + ">" + children + "</ENTITY>\r\n";
}

// A class (1), a teacher (2) and a room (3), with one activity (1) of the class and teacher.
std::string SmallPlan(const std::string& timetable = "", const std::string& general = "") {
    // In an enrolement the ID attribute holds the entity's name, and its number is the content of
    // the element. The timetable goes last, after the activity its entries refer to.
    const std::string sections =
        std::string(kChimes) + "<ENTITIES>" + Entity(1, "5a", kEntityClass) + Entity(2, "Anna", kEntityTeacher) +
        Entity(3, "A101", kEntityRoom) +
        "</ENTITIES>\r\n<ACTIVITIES><ACTIVITY ID=\"1\" TAG=\"Maths\">"
        "<ENROLEMENT ID=\"5a\" TYPE=\"0\">1</ENROLEMENT><ENROLEMENT ID=\"Anna\" TYPE=\"1\">2</ENROLEMENT>"
        "<ENROLEMENT ID=\"A101\" TYPE=\"4\">3</ENROLEMENT></ACTIVITY></ACTIVITIES>\r\n" +
        timetable;
    // With no general element given, Document uses its own default. The tests below rely on that
    // being a plan of five days from 3 January 2000.
    return general.empty() ? DocumentFileTest::Document(sections) : DocumentFileTest::Document(sections, general);
}

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

// Returns the first entity of that name, as a reference into the plan's list. Look it up again
// after a load, which fills the list anew.
CEntity& EntityNamed(CScheduleData& data, const wchar_t* name) {
    for (CEntity& e : data.m_arrEntities)
        if (e.m_strName == name) return e;
    // There is no entity to refer to, so the test ends here with an exception, which googletest
    // reports as a failure.
    throw std::runtime_error("no such entity");
}

using DocumentFile = DocumentFileTest;

TEST_F(DocumentFile, DayWindowsReadBackIntoTheSlotTheyWereWrittenFrom) {
    ASSERT_TRUE(LoadText(SmallPlan()));
    CEntity& anna = EntityNamed(m_data, L"Anna");
    // Start and end at 0 mean no window. All slots are cleared first, so that the ones set below,
    // with gaps between them, are the only ones to be written.
    for (int i = 0; i < kMaxPlanDays; ++i) anna.m_tDayStart[i] = anna.m_tDayEnd[i] = 0;
    anna.m_tDayStart[0] = MakeTimeOfDay(8, 0);
    anna.m_tDayEnd[0] = MakeTimeOfDay(12, 0);
    anna.m_tDayStart[2] = MakeTimeOfDay(8, 30);
    anna.m_tDayEnd[2] = MakeTimeOfDay(12, 45);
    anna.m_tDayStart[4] = MakeTimeOfDay(9, 10);
    anna.m_tDayEnd[4] = MakeTimeOfDay(9, 50);
    const std::wstring text = SaveText();
    // A slot is written as the plan's start date plus its index: slot 2 is 3 January plus 2 days,
    // the 5th, and slot 4 is the 7th.
    EXPECT_TRUE(Contains(text, L"<SCHEDULE DAY=\"05/01/2000\" START=\"08:30\" END=\"12:45\"/>")) << WideToUtf8(text);
    EXPECT_TRUE(Contains(text, L"<SCHEDULE DAY=\"07/01/2000\" START=\"09:10\" END=\"09:50\"/>"));

    // SaveText leaves its output in out.xml, and this reads the same file back. The reference to
    // Anna from before must not be used any more.
    ASSERT_TRUE(m_data.Load(Str(PathOf("out.xml")), FALSE));
    const CEntity& read = EntityNamed(m_data, L"Anna");
    struct Slot { int day, startH, startM, endH, endM; };
    for (const Slot& s : {Slot{0, 8, 0, 12, 0}, Slot{2, 8, 30, 12, 45}, Slot{4, 9, 10, 9, 50}}) {
        EXPECT_EQ(read.m_tDayStart[s.day], MakeTimeOfDay(s.startH, s.startM)) << "day " << s.day;
        EXPECT_EQ(read.m_tDayEnd[s.day], MakeTimeOfDay(s.endH, s.endM)) << "day " << s.day;
    }
    // The slots between the windows must still be empty. A window that came back one day off would
    // show up here.
    for (int day : {1, 3}) EXPECT_EQ(read.m_tDayEnd[day], 0) << "day " << day;
}

// A file without SCHEDULE elements leaves a class or teacher with no windows, while a room is open
// from 7:00 to 23:00 on the days of the plan.
TEST_F(DocumentFile, RoomsGetPlanDayWindowsAndOtherEntitiesStartEmpty) {
    ASSERT_TRUE(LoadText(SmallPlan()));
    const CEntity& room = EntityNamed(m_data, L"A101");
    const CEntity& anna = EntityNamed(m_data, L"Anna");
    EXPECT_EQ(room.m_tDayStart[0], MakeTimeOfDay(7, 0));
    EXPECT_EQ(room.m_tDayEnd[4], MakeTimeOfDay(23, 0));
    // The plan has 5 days, so slot 5 is the first beyond it. Equal start and end make the window
    // empty.
    EXPECT_EQ(room.m_tDayEnd[5], room.m_tDayStart[5]);
    EXPECT_EQ(anna.m_tDayStart[0], 0);
    EXPECT_EQ(anna.m_tDayEnd[0], 0);
}

TEST_F(DocumentFile, ScheduleDaysOutsideTheSlotsAreIgnored) {
    // The slots run from 3 January, index 0, to 23 January, index 20. The 2nd would be index -1
    // and the 24th index 21, and "xx" is no date.
    const std::string children = "<SCHEDULE DAY=\"02/01/2000\" END=\"10:00\"/><SCHEDULE DAY=\"24/01/2000\" END=\"11:00\"/>"
                                 "<SCHEDULE DAY=\"23/01/2000\" END=\"12:00\"/><SCHEDULE DAY=\"xx\" END=\"12:00\"/>";
    ASSERT_TRUE(LoadText(Document(std::string(kChimes) + "<ENTITIES>" + Entity(1, "5a", kEntityClass, "", children) + "</ENTITIES>")));
    const CEntity& e = m_data.m_arrEntities.front();
    EXPECT_EQ(e.m_tDayEnd[20], MakeTimeOfDay(12, 0));  // 23 January is day 20
    // A day that cannot be placed must not fall back on some other slot, such as the first.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(e.m_tDayEnd[i], 0) << "day " << i;
}

struct DaysCase {
    // Pasted into the GENERAL element as it stands; the empty text leaves DAYS out.
    const char* attribute;
    int days;
};
// A count that is missing, zero or not a number gives 6 days. Other numbers are held between 1 and
// 21, so 99 gives 21 and -4 gives 1.
TEST_F(DocumentFile, DayCountIsKeptWithinTheDaySlots) {
    static const DaysCase kCases[] = {{"", 6}, {"DAYS=\"0\"", 6}, {"DAYS=\"7\"", 7}, {"DAYS=\"21\"", 21},
                                      {"DAYS=\"99\"", 21}, {"DAYS=\"-4\"", 1}, {"DAYS=\"abc\"", 6}};
    for (const DaysCase& c : kCases) {
        const std::string general = std::string("<GENERAL DATE=\"03/01/2000\" ") + c.attribute + "/>";
        ASSERT_TRUE(LoadText(SmallPlan("", general))) << c.attribute;
        EXPECT_EQ(m_data.m_nDays, c.days) << c.attribute;
        // A room's windows never run past the slots.
        EXPECT_EQ(EntityNamed(m_data, L"A101").m_tDayEnd[c.days - 1], MakeTimeOfDay(23, 0)) << c.attribute;
    }
}

TEST_F(DocumentFile, GeneralDefaultsAndWords) {
    // Leaves out POPULATION and DURATION to get their defaults, and gives a DISPERSION of 9, which
    // reads as 2.
    ASSERT_TRUE(LoadText(SmallPlan("", "<GENERAL DATE=\"03/01/2000\" DAYS=\"5\" DISPERSION=\"9\" TITLE_FORMAT=\"DAYS\"/>")));
    EXPECT_EQ(m_data.m_nPopulation, 250);
    EXPECT_EQ(m_data.m_nDuration, 100);
    EXPECT_EQ(m_data.m_nDispersion, 2);
    EXPECT_EQ(m_data.m_nTitleFormat, 2);
    // WEEK gives the same title format as DAYS, and only DATE, further down, gives 1.
    ASSERT_TRUE(LoadText(SmallPlan("", "<GENERAL DAYS=\"5\" TITLE_FORMAT=\"WEEK\"/>")));
    EXPECT_EQ(m_data.m_nTitleFormat, 2);
    // Without DATE the plan starts on the application's default plan date.
    EXPECT_EQ(m_data.m_dtStartDate, m_settings.m_dtDefaultPlanDate);
    ASSERT_TRUE(LoadText(SmallPlan("", "<GENERAL DATE=\"03/01/2000\" TITLE_FORMAT=\"DATE\"/>")));
    EXPECT_EQ(m_data.m_nTitleFormat, 1);
}

struct SolverLimitCase {
    const char* attributes;
    int population, duration;
};
// Zero counts as not given and yields the defaults 250 and 100, not the lower limits. Other values
// are moved to the nearest limit, 100 to 1000 for the population and 5 to 1000 for the duration:
// 99 becomes 100, and -1 becomes 5.
TEST_F(DocumentFile, SolverLimitsAreHeldToTheirRanges) {
    static const SolverLimitCase kCases[] = {
        {"POPULATION=\"300\" DURATION=\"50\"", 300, 50},
        {"POPULATION=\"0\" DURATION=\"0\"", 250, 100},
        {"POPULATION=\"99\" DURATION=\"3\"", 100, 5},
        {"POPULATION=\"-7\" DURATION=\"-1\"", 100, 5},
        {"POPULATION=\"5000\" DURATION=\"5000\"", 1000, 1000},
    };
    for (const SolverLimitCase& c : kCases) {
        const std::string general = std::string("<GENERAL DATE=\"03/01/2000\" ") + c.attributes + "/>";
        ASSERT_TRUE(LoadText(SmallPlan("", general))) << c.attributes;
        EXPECT_EQ(m_data.m_nPopulation, c.population) << c.attributes;
        EXPECT_EQ(m_data.m_nDuration, c.duration) << c.attributes;
    }
}

TEST_F(DocumentFile, RegistrationDatesBefore2001AreKept) {
    ASSERT_TRUE(LoadText(SmallPlan()));
    // One date before 2001 and one after it, on two entities, so that both attributes make the way
    // through the file.
    EntityNamed(m_data, L"Anna").m_dtRegistration = COleDateTime(1999, 8, 1, 0, 0, 0);
    EntityNamed(m_data, L"5a").m_dtCompletion = COleDateTime(2001, 7, 31, 0, 0, 0);
    const std::wstring text = SaveText();
    EXPECT_TRUE(Contains(text, L"REGISTRATION=\"01/08/1999\""));
    // The date must not be replaced by the start of the Unix epoch.
    EXPECT_FALSE(Contains(text, L"REGISTRATION=\"01/01/1970\""));
    ASSERT_TRUE(m_data.Load(Str(PathOf("out.xml")), FALSE));
    EXPECT_EQ(EntityNamed(m_data, L"Anna").m_dtRegistration, COleDateTime(1999, 8, 1, 0, 0, 0));
    EXPECT_EQ(EntityNamed(m_data, L"5a").m_dtCompletion, COleDateTime(2001, 7, 31, 0, 0, 0));
    // An entity without a date reads back with the value that stands for no date, so compare with
    // GetUnplacedDate() before showing such a date.
    EXPECT_EQ(EntityNamed(m_data, L"A101").m_dtRegistration, GetUnplacedDate());
}

TEST_F(DocumentFile, EntryStartsKeepTheirMinutes) {
    // Start and length are both off the full hour, so rounding either one would show.
    ASSERT_TRUE(LoadText(SmallPlan("<TIMETABLE><ENTRY ACTIVITY=\"1\" STATUS=\"2\" DAY=\"04/01/2000\" START=\"10:45\" DURATION=\"0:45\"/></TIMETABLE>")));
    ASSERT_EQ(m_data.m_arrEntries.size(), 1u);
    EXPECT_EQ(m_data.m_arrEntries.front().m_dtStart, COleDateTime(2000, 1, 4, 10, 45, 0));
    EXPECT_TRUE(Contains(SaveText(), L"START=\"10:45\" DURATION=\"0:45\""));
}

// An entry stays if its activity exists, its day can be read and it lies within the days of the
// plan. From 23:00 on the last day, 1:00 and 1:02 are kept and 1:03 is dropped. The entry on 2
// January ends just as the plan begins and is dropped too.
TEST_F(DocumentFile, EntriesOutsideThePlanDaysAreDropped) {
    ASSERT_TRUE(LoadText(SmallPlan("<TIMETABLE>"
                                   "<ENTRY ACTIVITY=\"1\" DAY=\"02/01/2000\" START=\"23:00\" DURATION=\"1:00\"/>"
                                   "<ENTRY ACTIVITY=\"1\" DAY=\"03/01/2000\" START=\"00:00\" DURATION=\"1:00\"/>"
                                   "<ENTRY ACTIVITY=\"1\" DAY=\"07/01/2000\" START=\"23:00\" DURATION=\"1:00\"/>"
                                   "<ENTRY ACTIVITY=\"1\" DAY=\"07/01/2000\" START=\"23:00\" DURATION=\"1:02\"/>"
                                   "<ENTRY ACTIVITY=\"1\" DAY=\"07/01/2000\" START=\"23:00\" DURATION=\"1:03\"/>"
                                   "<ENTRY ACTIVITY=\"7\" DAY=\"04/01/2000\" START=\"08:00\" DURATION=\"1:00\"/>"
                                   "<ENTRY ACTIVITY=\"1\" DAY=\"bad\" START=\"08:00\" DURATION=\"1:00\"/>"
                                   "</TIMETABLE><TIMETABLE>"
                                   "<ENTRY ACTIVITY=\"1\" DAY=\"04/01/2000\" START=\"08:00\" DURATION=\"1:00\"/>"
                                   "</TIMETABLE>")));
    // Day 0 from midnight, the last day up to midnight (3 minutes' tolerance), and the second section.
    ASSERT_EQ(m_data.m_arrEntries.size(), 4u);
    // The last entry comes from the second TIMETABLE element, so the entries of several sections
    // are put one after another in file order.
    EXPECT_EQ(m_data.m_arrEntries[3].m_dtStart, COleDateTime(2000, 1, 4, 8, 0, 0));
}

TEST_F(DocumentFile, StatusAndMovedEntries) {
    const std::string general = "<GENERAL FIRST_WEEKDAY=\"03/01/2000\" DATE=\"02/09/2024\" DAYS=\"5\"/>";
    ASSERT_TRUE(LoadText(SmallPlan("<TIMETABLE>"
                                   "<ENTRY ACTIVITY=\"1\" STATUS=\"2\" DAY=\"03/09/2024\" START=\"09:00\" ORIGINAL=\"1920\" DURATION=\"1:00\"/>"
                                   "<ENTRY ACTIVITY=\"1\" STATUS=\"2\" DAY=\"04/09/2024\" START=\"09:00\" ORIGINAL=\"0\" DURATION=\"1:00\"/>"
                                   "<ENTRY ACTIVITY=\"1\" STATUS=\"7\" DAY=\"05/09/2024\" START=\"09:00\" DURATION=\"1:00\"/>"
                                   "<ENTRY ACTIVITY=\"1\" STATUS=\"99\" DAY=\"05/09/2024\" START=\"10:00\" DURATION=\"1:00\"/>"
                                   "</TIMETABLE>", general)));
    ASSERT_EQ(m_data.m_arrEntries.size(), 4u);
    const auto& e = m_data.m_arrEntries;
    // ORIGINAL counts minutes from the start of the plan: 1920 minutes are 32 hours, and 2
    // September 0:00 plus 32 hours is 3 September 8:00.
    EXPECT_EQ(e[0].m_dtUnmovedStart, COleDateTime(2024, 9, 3, 8, 0, 0));
    // State 4 is worked out from the entry standing at 9:00 instead of 8:00. The stored state is
    // 2, which is also what the file holds.
    EXPECT_EQ(e[0].GetState(m_data), 4);
    // An ORIGINAL of 0 means that there was no earlier place, not the first minute of the plan.
    EXPECT_EQ(e[1].m_dtUnmovedStart, GetUnplacedDate());
    // STATUS 7 is split on reading into the linked flag and state 2, and the writer joins them to
    // 7 again.
    EXPECT_EQ(e[2].m_bLinked, 1);
    EXPECT_EQ(e[2].m_nState, 2);
    // A status outside the known ones, here 99, reads as 2.
    EXPECT_EQ(e[3].m_nState, 2);

    const std::wstring text = SaveText();
    EXPECT_TRUE(Contains(text, L"STATUS=\"2\" DAY=\"03/09/2024\" START=\"09:00\" ORIGINAL=\"1920\"")) << WideToUtf8(text);
    EXPECT_TRUE(Contains(text, L"ORIGINAL=\"0\""));
    EXPECT_TRUE(Contains(text, L"STATUS=\"7\""));
    EXPECT_EQ(m_data.m_arrEntries[0].m_nState, 2);  // settled
    ASSERT_TRUE(m_data.Load(Str(PathOf("out.xml")), FALSE));
    // The moved state is found again after a round trip, because the file keeps the original start
    // beside the new one.
    EXPECT_EQ(m_data.m_arrEntries[0].GetState(m_data), 4);
}

TEST_F(DocumentFile, EnrolementsMatchByIdThenByNameAndType) {
    // The numbers of the enrolements are partly wrong on purpose. Anna comes with 1, the number of
    // 5a, and A101 with 9, which no entity has, so both must be found by name and type.
    const std::string sections = std::string(kChimes) + "<ENTITIES>" + Entity(1, "5a", kEntityClass) + Entity(2, "Anna", kEntityTeacher) +
        Entity(3, "A101", kEntityRoom) + "</ENTITIES><ACTIVITIES>"
        "<ACTIVITY ID=\"1\" TAG=\"Maths\"><ENROLEMENT ID=\"Anna\" TYPE=\"1\">1</ENROLEMENT>"
        "<ENROLEMENT ID=\"Nobody\" TYPE=\"1\">2</ENROLEMENT><ENROLEMENT ID=\"\" TYPE=\"0\">1</ENROLEMENT>"
        "<ENROLEMENT ID=\"A101\" TYPE=\"4\">9</ENROLEMENT><ASSOCIATION ROOM=\"3\" ENTITY=\"2\"/>"
        "<ASSOCIATION ROOM=\"1\" ENTITY=\"2\"/><ASSOCIATION ROOM=\"3\" ENTITY=\"0\"/></ACTIVITY>"
        "<ACTIVITY ID=\"2\" TAG=\"Rooms only\"><ENROLEMENT ID=\"A101\" TYPE=\"4\">3</ENROLEMENT></ACTIVITY>"
        "</ACTIVITIES>";
    ASSERT_TRUE(LoadText(Document(sections)));
    ASSERT_EQ(m_data.m_arrActivities.size(), 2u);
    const CActivity& a = m_data.m_arrActivities.front();
    // Anna is found by name, and the entry without a name by its number 1. Nobody is dropped,
    // though 2 is the number of an existing teacher. The order is that of the file.
    EXPECT_EQ(a.m_arrMembers, (std::vector<int>{2, 1}));
    EXPECT_EQ(a.m_arrRooms, (std::vector<int>{3}));
    // Of the three associations one stays: in the second the room number belongs to a class, and
    // the third names no entity.
    EXPECT_EQ(a.m_arrPairs, (std::vector<CRoomPair>{CRoomPair{3, 2}}));
    // An activity of rooms alone is one whose members were taken out: it stays.
    const CActivity& roomsOnly = m_data.m_arrActivities.back();
    EXPECT_TRUE(roomsOnly.m_arrMembers.empty());
    EXPECT_EQ(roomsOnly.m_arrRooms, (std::vector<int>{3}));
}

// An enrolement's entity by its number where the name and type written beside it are the
// entity's, else by name and type: each case alone in an activity, with the members it gives.
TEST_F(DocumentFile, EnrolementsTakeTheEntityOfTheirNumberOnlyWhereNameAndTypeAgree) {
    const struct {
        const char* name;
        int type;
        // Number written as the content of the enrolement, which may belong to another entity than
        // the name.
        int number;
        // The ids expected in the activity's members; empty if the enrolement is dropped.
        std::vector<int> members;
    } cases[] = {
        {"Anna", kEntityTeacher, 2, {2}},
        {"", kEntityTeacher, 2, {2}},
        {"Anna", kEntityClass, 2, {}},          // the type differs, and no class has the name
        {"Ann", kEntityTeacher, 2, {}},         // a name shorter than the entity's
        {"Annas", kEntityTeacher, 2, {}},       // a longer one
        {"anna", kEntityTeacher, 2, {}},        // names are told apart by case
        {"Anne", kEntityTeacher, 2, {}},        // the same length
        {"Anna", kEntityTeacher, 4, {2}},       // the number of another entity: by name
        {"Ben", kEntityTeacher, 4, {4}},        // the last entity, written first
        {"5a", kEntityClass, 3, {1}},
        {"A101", kEntityRoom, 3, {}},           // a room is no member
        {"B\u00E9n", kEntityTeacher, 5, {5}},  // beyond ASCII
        {"B&amp;n", kEntityTeacher, 6, {6}},    // a name written with a reference
        {"Anna", kEntityTeacher, 7, {7}},       // the second of two of that name and type
    };
    for (const auto& c : cases) {
        const std::string name = c.name;
        const std::string sections = std::string(kChimes) + "<ENTITIES>" + Entity(4, "Ben", kEntityTeacher) +
            Entity(1, "5a", kEntityClass) + Entity(2, "Anna", kEntityTeacher) + Entity(3, "A101", kEntityRoom) +
            Entity(5, "B\xC3\xA9n", kEntityTeacher) + Entity(6, "B&amp;n", kEntityTeacher) + Entity(7, "Anna", kEntityTeacher) +
            "</ENTITIES><ACTIVITIES><ACTIVITY ID=\"1\" TAG=\"Maths\"><ENROLEMENT ID=\"" + name + "\" TYPE=\"" +
            std::to_string(c.type) + "\">" + std::to_string(c.number) + "</ENROLEMENT></ACTIVITY></ACTIVITIES>";
        ASSERT_TRUE(LoadText(Document(sections))) << name;
        // The activity stays even if its one enrolement is dropped, so the members can be compared
        // in every case.
        ASSERT_EQ(m_data.m_arrActivities.size(), 1u);
        EXPECT_EQ(m_data.m_arrActivities.front().m_arrMembers, c.members) << name << " " << c.number;
    }
}

// Entries in a row at the same day or start as the one before, and at others: each starts at
// its own day and start.
TEST_F(DocumentFile, EntriesStartAtTheirOwnDayAndStart) {
    // Each row differs from the one before in its day, in its start or in neither, and some only
    // in spelling, as with 09:00 and 9:00. Reusing the day or start of the previous entry is right
    // only if the text is the same. An unreadable day must not affect the row after it, and an
    // empty start reads as midnight.
    const struct {
        const char* day;
        const char* start;
        const wchar_t* read;  // the start read, or null where the entry is dropped
    } cases[] = {
        {"03/01/2000", "08:00", L"03/01/2000 08:00"}, {"03/01/2000", "09:00", L"03/01/2000 09:00"},
        {"04/01/2000", "09:00", L"04/01/2000 09:00"}, {"04/01/2000", "09:00", L"04/01/2000 09:00"},
        {"04/01/2000", "9:00", L"04/01/2000 09:00"},  {"03/01/2000", "9:00", L"03/01/2000 09:00"},
        {"3/1/2000", "9:00", L"03/01/2000 09:00"},    {"xx", "9:00", nullptr},
        {"xx", "10:00", nullptr},                     {"05/01/2000", "10:00", L"05/01/2000 10:00"},
        {"05/01/2000", "", L"05/01/2000 00:00"},      {"05/01/2000", "10:00", L"05/01/2000 10:00"},
        {"06/01/2000", "10:00", L"06/01/2000 10:00"},
    };
    std::string timetable = "<TIMETABLE>";
    std::vector<std::wstring> expected;
    for (const auto& c : cases) {
        timetable += std::string("<ENTRY ACTIVITY=\"1\" DAY=\"") + c.day + "\" START=\"" + c.start +
                     "\" DURATION=\"0:30\"/>\r\n";
        // Dropped rows add nothing, so the two lists must agree in number as well as in order.
        if (c.read) expected.push_back(c.read);
    }
    ASSERT_TRUE(LoadText(SmallPlan(timetable + "</TIMETABLE>")));
    std::vector<std::wstring> read;
    // Compared as text, so a failure shows readable dates.
    for (const CTimetableEntry& entry : m_data.m_arrEntries) read.push_back(entry.m_dtStart.Format(L"%d/%m/%Y %H:%M").str());
    EXPECT_EQ(read, expected);
}

// The file names rooms in REPLACE elements too, and the reader sorts them by the kind of entity:
// entity 3 is a room and goes to the rooms, people go to the replacements.
TEST_F(DocumentFile, ReplacementsAndRoomsOfEntries) {
    ASSERT_TRUE(LoadText(SmallPlan("<TIMETABLE><ENTRY ACTIVITY=\"1\" DAY=\"04/01/2000\" START=\"08:00\" DURATION=\"1:00\">"
                                   "<REPLACEMENTS><REPLACE ENTITY=\"3\"/><REPLACE ENTITY=\"3\"/><REPLACE ENTITY=\"0\"/>"
                                   "<REPLACE ENTITY=\"2\" REPLACING=\"1\" PAID=\"TRUE\" FUND=\"F\"/><REPLACE ENTITY=\"2\"/>"
                                   "<REPLACE ENTITY=\"1\" REPLACING=\"999\"/></REPLACEMENTS>"
                                   "<ASSOCIATIONS><ASSOCIATE ROOM=\"3\" ENTITY=\"1\"/><ASSOCIATE ROOM=\"2\" ENTITY=\"1\"/></ASSOCIATIONS>"
                                   "</ENTRY></TIMETABLE>")));
    ASSERT_EQ(m_data.m_arrEntries.size(), 1u);
    const CTimetableEntry& e = m_data.m_arrEntries.front();
    // Room 3 is named twice but listed once.
    EXPECT_EQ(e.m_arrRooms, (std::vector<int>{3}));
    // What is left is entity 2 standing in for 1, and entity 1. The second element for entity 2
    // and the one for entity 0 are dropped.
    ASSERT_EQ(e.m_arrReplacements.size(), 2u);
    EXPECT_EQ(e.m_arrReplacements[0].m_nEntity, 2);
    EXPECT_EQ(e.m_arrReplacements[0].m_nReplacing, 1);
    EXPECT_EQ(e.m_arrReplacements[0].m_bPaid, 1);
    EXPECT_EQ(e.m_arrReplacements[1].m_nReplacing, 0);  // named nobody
    // The second association names entity 2 as its room, which is a teacher, so it is left out.
    EXPECT_EQ(e.m_arrPairs, (std::vector<CRoomPair>{CRoomPair{3, 1}}));
    const std::wstring text = SaveText();
    // The people are written first and the rooms after them, in the same element. REPLACING is
    // left out where nobody is replaced.
    EXPECT_TRUE(Contains(text, L"<REPLACE ENTITY=\"2\" REPLACING=\"1\" PAID=\"TRUE\" FUND=\"F\"/>\r\n<REPLACE ENTITY=\"1\"/>\r\n<REPLACE ENTITY=\"3\"/>"))
        << WideToUtf8(text);
}

// An entry's pair is read only for a participant who takes part in it: a member replaced out by a
// linked entry of the same activity read before it, at an overlapping time, has none.
TEST_F(DocumentFile, PairsOfEntriesFollowWhoTakesPart) {
    const std::string pair =
        "<ASSOCIATIONS><ASSOCIATE ROOM=\"3\" ENTITY=\"2\"/></ASSOCIATIONS>";
    // Builds an entry of one hour on 4 January with the given content.
    const auto entry = [](const char* start, const std::string& inside) {
        return std::string("<ENTRY ACTIVITY=\"1\" DAY=\"04/01/2000\" START=\"") + start + "\" DURATION=\"1:00\">" +
               inside + "</ENTRY>";
    };
    // Names Anna, entity 2, who is a member anyway. In a linked entry this takes her out of
    // another entry at the same time; in the entry itself it keeps her as a participant.
    const std::string standIn = "<REPLACEMENTS><REPLACE ENTITY=\"2\"/></REPLACEMENTS>";
    const auto linked = [&](const char* start) {
        std::string e = entry(start, standIn);
        // STATUS 7 makes the entry a linked one. It is put in before the DAY attribute, so entry()
        // need not know about it.
        e.insert(e.find(" DAY="), " STATUS=\"7\"");
        return e;
    };
    const struct {
        const char* name;
        std::string timetable;
        // Number of pairs the last entry should have after reading.
        std::size_t pairs;
    } cases[] = {
        {"a member", entry("08:00", pair), 1},
        {"a member replaced out at the same time", linked("08:00") + entry("08:00", pair), 0},
        {"a member replaced out at another time", linked("10:00") + entry("08:00", pair), 1},
        {"a stand-in named by the entry", entry("08:00", standIn + pair), 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(LoadText(SmallPlan("<TIMETABLE>" + c.timetable + "</TIMETABLE>"))) << c.name;
        // The linked entry comes first in the text, because it has to be read before the other, so
        // the entry with the pair is the last. An entry from 10:00 does not overlap the hour from
        // 8:00, and the pair stays.
        EXPECT_EQ(m_data.m_arrEntries.back().m_arrPairs.size(), c.pairs) << c.name;
    }
}

// Here the REPLACEMENTS section stands on its own after the timetable, and each element names its
// entry by activity, day and start. The first matches and brings a room. The second asks for 9:00,
// where no entry starts, and is dropped.
TEST_F(DocumentFile, OldReplacementsSectionFindsItsEntry) {
    ASSERT_TRUE(LoadText(SmallPlan("<TIMETABLE><ENTRY ACTIVITY=\"1\" DAY=\"04/01/2000\" START=\"08:00\" DURATION=\"1:00\"/></TIMETABLE>"
                                   "<REPLACEMENTS><REPLACE ACTIVITY=\"1\" DAY=\"04/01/2000\" START=\"08:00\" ENTITY=\"3\"/>"
                                   "<REPLACE ACTIVITY=\"1\" DAY=\"04/01/2000\" START=\"09:00\" ENTITY=\"2\"/></REPLACEMENTS>")));
    EXPECT_EQ(m_data.m_arrEntries.front().m_arrRooms, (std::vector<int>{3}));
    EXPECT_TRUE(m_data.m_arrEntries.front().m_arrReplacements.empty());
}

TEST_F(DocumentFile, WholeDayAbsencesKeepTheirTimes) {
    ASSERT_TRUE(LoadText(SmallPlan("", "<GENERAL DATE=\"02/09/2024\" DAYS=\"5\"/>") +
                         ""));
    // Three absences that differ in what the file has to hold: a whole day with times of its own,
    // a whole day at 1:00 for one hour, and one with times and a reason.
    CAbsence whole;
    whole.m_dtStart = COleDateTime(2024, 9, 3, 8, 0, 0);
    whole.m_tsLength = COleDateTimeSpan(8.0 / 24.0);
    whole.m_bWholeDay = 1;
    CAbsence older = whole;
    older.m_dtStart = COleDateTime(2024, 9, 4, 1, 0, 0);
    older.m_tsLength = COleDateTimeSpan(1.0 / 24.0);
    CAbsence timed = whole;
    timed.m_bWholeDay = 0;
    timed.m_strReason = L"Doctor";
    EntityNamed(m_data, L"Anna").m_arrAbsences = {whole, older, timed};
    const std::wstring text = SaveText();
    // A whole day from 1:00 for one hour is written without start and length, and the reader gives
    // it these times again. The one from 8:00 for eight hours has other times, which must survive
    // as well.
    EXPECT_TRUE(Contains(text, L"<ABSENCE ENTITY=\"2\" DAY=\"04/09/2024\" CATEGORY=\"\" REASON=\"\" FUND=\"\" REMARK=\"\"/>"))
        << WideToUtf8(text);
    ASSERT_TRUE(m_data.Load(Str(PathOf("out.xml")), FALSE));
    const auto& absences = EntityNamed(m_data, L"Anna").m_arrAbsences;
    ASSERT_EQ(absences.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const CAbsence& expected = i == 0 ? whole : i == 1 ? older : timed;
        EXPECT_EQ(absences[i].m_dtStart, expected.m_dtStart) << i;
        // Lengths are compared in whole minutes, because thirds of a day such as 8.0 / 24.0 have
        // no exact form as a floating point number.
        EXPECT_EQ(WholeMinutes(absences[i].m_tsLength.m_span), WholeMinutes(expected.m_tsLength.m_span)) << i;
        EXPECT_EQ(absences[i].m_bWholeDay, expected.m_bWholeDay) << i;
    }
}

TEST_F(DocumentFile, ASingleChimeSetIsWrittenWithIdOne) {
    ASSERT_TRUE(LoadText(SmallPlan()));
    m_data.m_arrChimeSets.front().m_nId = 3;
    // The id was changed directly in the record, so the index by id has to be built again before
    // the next lookup.
    m_data.m_arrChimeSets.InvalidateIndex();
    EntityNamed(m_data, L"5a").m_nChimeSet = 3;
    CXmlDocument doc;
    // Writing changes the plan itself: the only chime set gets id 1, and the entities that use it
    // follow, as the checks below show.
    m_data.WriteXml(doc);
    EXPECT_TRUE(Contains(doc.GetDoc().str(), L"<CHIMES DEFAULT=\"1\">\r\n<CHIME ID=\"1\" TAG=\"Standard\">"));
    EXPECT_EQ(m_data.m_arrChimeSets.front().m_nId, 1);
    EXPECT_EQ(EntityNamed(m_data, L"5a").m_nChimeSet, 1);
}

TEST_F(DocumentFile, AChimeSetIsMadeFromTheLessonsWhenTheFileHasNone) {
    ASSERT_TRUE(LoadText(Document("<ENTITIES>" + Entity(1, "5a", kEntityClass) + "</ENTITIES>")));
    ASSERT_EQ(m_data.m_arrChimeSets.size(), 1u);
    EXPECT_EQ(m_data.m_arrChimeSets.front().m_arrIntervals.size(), 10u);  // nine lessons and the closing bell
}

// A reference to a missing record is handled in two ways. Where it is an optional detail, such as
// the default place or the group, it becomes 0 and the record stays. An entry or key cannot do
// without its target and is dropped.
TEST_F(DocumentFile, RecordsThatReferToNothingAreDroppedOrCleared) {
    const std::string sections = std::string(kChimes) + "<ENTITIES>" + Entity(1, "5a", kEntityClass, " DEFAULT=\"999\"") +
        Entity(2, "Anna", kEntityTeacher) + "</ENTITIES><GROUPS><GROUP ID=\"1\" TAG=\"G\"/></GROUPS><ACTIVITIES>"
        "<ACTIVITY ID=\"1\" GROUP=\"999\" TAG=\"Maths\"><ENROLEMENT ID=\"5a\" TYPE=\"0\">1</ENROLEMENT></ACTIVITY>"
        "</ACTIVITIES><TIMETABLE><ENTRY ACTIVITY=\"999\" DAY=\"04/01/2000\" START=\"08:00\" DURATION=\"1:00\"/>"
        "<ENTRY ACTIVITY=\"0\" DAY=\"04/01/2000\" START=\"08:00\" DURATION=\"1:00\"/></TIMETABLE>"
        "<KEYS><KEY ENTITY=\"1\" ACTIVITY=\"999\" CODE=\"x\"/><KEY ENTITY=\"999\" ACTIVITY=\"1\" CODE=\"y\"/>"
        "<KEY ENTITY=\"1\" ACTIVITY=\"1\" CODE=\"z\"/></KEYS>";
    ASSERT_TRUE(LoadText(Document(sections)));
    EXPECT_EQ(EntityNamed(m_data, L"5a").m_nDefaultPlace, 0);
    EXPECT_EQ(m_data.m_arrActivities.front().m_nGroup, 0);
    EXPECT_TRUE(m_data.m_arrEntries.empty());
    // A key needs both its entity and its activity, so of the three only the one with code z is
    // left.
    ASSERT_EQ(m_data.m_arrKeys.size(), 1u);
    EXPECT_EQ(m_data.m_arrKeys.front().m_strCode, L"z");
}

TEST_F(DocumentFile, IdsAreMadeUniqueAndNonZero) {
    const std::string sections = std::string(kChimes) + "<ENTITIES>" + Entity(1, "5a", kEntityClass) + Entity(1, "5b", kEntityClass) +
        Entity(0, "Anna", kEntityTeacher) + "</ENTITIES><GROUPS><GROUP ID=\"1\" TAG=\"G\"/><GROUP ID=\"1\" TAG=\"H\"/></GROUPS>"
        "<ACTIVITIES><ACTIVITY ID=\"2\" GROUP=\"1\" TAG=\"Maths\"><ENROLEMENT ID=\"5a\" TYPE=\"0\">1</ENROLEMENT></ACTIVITY>"
        "<ACTIVITY ID=\"2\" TAG=\"Art\"><ENROLEMENT ID=\"5b\" TYPE=\"0\">1</ENROLEMENT></ACTIVITY></ACTIVITIES>"
        "<TIMETABLE><ENTRY ACTIVITY=\"2\" DAY=\"04/01/2000\" START=\"08:00\" DURATION=\"1:00\"/></TIMETABLE>";
    ASSERT_TRUE(LoadText(Document(sections)));
    std::set<int> entityIds, activityIds, groupIds;
    // insert().second is false for an id seen before, so each line checks both conditions: above
    // zero and not yet used.
    for (const CEntity& e : m_data.m_arrEntities) EXPECT_TRUE(e.m_nId > 0 && entityIds.insert(e.m_nId).second);
    for (const CActivity& a : m_data.m_arrActivities) EXPECT_TRUE(a.m_nId > 0 && activityIds.insert(a.m_nId).second);
    for (const CActivityGroup& g : m_data.m_arrGroups) EXPECT_TRUE(g.m_nId > 0 && groupIds.insert(g.m_nId).second);
    // References name the first record of their id; the enrolement of 5b is matched by name.
    EXPECT_EQ(m_data.FindActivity(m_data.m_arrEntries.front().m_nActivity)->m_strName, L"Maths");
    // Art shared its id with Maths and had to get a new one. The test does not fix which, so it
    // looks the activity up by name.
    const auto art = std::find_if(m_data.m_arrActivities.begin(), m_data.m_arrActivities.end(),
                                  [](const CActivity& a) { return a.m_strName == L"Art"; });
    EXPECT_EQ(m_data.FindEntity(art->m_arrMembers.front())->m_strName, L"5b");
    // Both groups were written with id 1. Maths must end up in G, the first of them.
    EXPECT_EQ(m_data.FindGroup(m_data.FindActivity(2)->m_nGroup)->m_strName, L"G");
}

// Ids far above the count of records, twice over, below 1 and at the top of the range.
TEST_F(DocumentFile, IdsFarApartAreMadeUniqueAndNonZero) {
    // 2000000000 is close to the top of a 32-bit int, which ends at 2147483647, so new ids cannot
    // simply be reached by adding large steps to the highest one.
    const std::string entities = Entity(2000000000, "5a", kEntityClass) + Entity(2000000000, "5b", kEntityClass) + Entity(-4, "5c", kEntityClass) +
                                 Entity(9000000, "5d", kEntityClass) + Entity(9000000, "5e", kEntityClass);
    ASSERT_TRUE(LoadText(Document(std::string(kChimes) + "<ENTITIES>" + entities + "</ENTITIES>")));
    std::set<int> ids;
    for (const CEntity& e : m_data.m_arrEntities) EXPECT_TRUE(e.m_nId > 0 && ids.insert(e.m_nId).second) << e.m_nId;
    // The first record with an id keeps it, even if it is far above the number of records. Only
    // the later one gets a new id.
    EXPECT_EQ(EntityNamed(m_data, L"5a").m_nId, 2000000000);
    EXPECT_EQ(EntityNamed(m_data, L"5d").m_nId, 9000000);
}

// Groups keep the ids their file gives, in any order, and activities the group they name.
TEST_F(DocumentFile, GroupsKeepTheirIdsAndActivitiesTheirGroups) {
    ASSERT_TRUE(LoadText(Document(std::string(kChimes) + "<ENTITIES>" + Entity(1, "5a", kEntityClass) +
                                  "</ENTITIES><GROUPS><GROUP ID=\"7\" TAG=\"G\"/><GROUP ID=\"3\" TAG=\"H\"/></GROUPS>"
                                  "<ACTIVITIES><ACTIVITY ID=\"1\" GROUP=\"3\" TAG=\"Maths\">"
                                  "<ENROLEMENT ID=\"5a\" TYPE=\"0\">1</ENROLEMENT></ACTIVITY></ACTIVITIES>")));
    ASSERT_EQ(m_data.m_arrGroups.size(), 2u);
    // The ids are neither sorted nor numbered from 1 on loading, although both are unique already
    // and in falling order.
    EXPECT_EQ(m_data.m_arrGroups[0].m_nId, 7);
    EXPECT_EQ(m_data.m_arrGroups[1].m_nId, 3);
    const auto group = m_data.FindGroup(m_data.m_arrActivities.front().m_nGroup);
    // FindGroup returns the end of the list if nothing matches, so this has to be checked before
    // the name is read.
    ASSERT_NE(group, m_data.m_arrGroups.end());
    EXPECT_EQ(group->m_strName, L"H");
}

// Pattern 6 stands for none. Numbers outside the range, 99 and -3, become 6, while 11 is kept.
TEST_F(DocumentFile, HatchesOutsideTheKnownPatternsReadAsNone) {
    ASSERT_TRUE(LoadText(Document(std::string(kChimes) + "<ENTITIES>" + Entity(1, "5a", kEntityClass, " HATCH=\"99\"") +
                                  Entity(2, "5b", kEntityClass, " HATCH=\"-3\"") + Entity(3, "5c", kEntityClass, " HATCH=\"11\"") + "</ENTITIES>")));
    EXPECT_EQ(EntityNamed(m_data, L"5a").m_nHatch, 6);
    EXPECT_EQ(EntityNamed(m_data, L"5b").m_nHatch, 6);
    EXPECT_EQ(EntityNamed(m_data, L"5c").m_nHatch, 11);
}

TEST_F(DocumentFile, RenumberingKeepsEveryReferenceOnItsRecord) {
    ASSERT_TRUE(LoadText(SmallPlan("<TIMETABLE><ENTRY ACTIVITY=\"1\" DAY=\"04/01/2000\" START=\"08:00\" DURATION=\"1:00\">"
                                   "<REPLACEMENTS><REPLACE ENTITY=\"2\" REPLACING=\"1\"/></REPLACEMENTS></ENTRY></TIMETABLE>")));
    // Scatter the ids and add a reference to nothing.
    for (CEntity& e : m_data.m_arrEntities) e.m_nId *= 10;
    m_data.m_arrEntities.InvalidateIndex();
    CActivity& maths = m_data.m_arrActivities.front();
    maths.m_nId = 7;
    m_data.m_arrActivities.InvalidateIndex();
    for (int& id : maths.m_arrMembers) id *= 10;
    for (int& id : maths.m_arrRooms) id *= 10;
    // No entity has id 555. Renumbering must drop this member and the key below that also names
    // it, rather than let them point to whatever record gets that number.
    maths.m_arrMembers.push_back(555);
    CTimetableEntry& entry = m_data.m_arrEntries.front();
    entry.m_nActivity = 7;
    entry.m_arrReplacements.front().m_nEntity = 20;
    entry.m_arrReplacements.front().m_nReplacing = 10;
    m_data.m_nCurrentEntity = 20;
    m_data.m_arrKeys = {CActivityKey{7, 20, L"k"}, CActivityKey{7, 555, L"gone"}};
    m_data.SaveUndo();

    m_data.RenumberIds();
    // The undo snapshot is gone: its records still had the old ids.
    EXPECT_FALSE(m_data.HasUndoSnapshot());
    EXPECT_EQ(m_data.FindEntity(m_data.m_nCurrentEntity)->m_strName, L"Anna");
    const CActivity& a = m_data.m_arrActivities.front();
    EXPECT_EQ(a.m_nId, 1);
    std::vector<CString> members;
    // The ids are new, so the records behind them are compared by name. This also shows that the
    // reference to nothing was removed, as two names are left.
    for (int id : a.m_arrMembers) members.push_back(m_data.FindEntity(id)->m_strName);
    EXPECT_EQ(members, (std::vector<CString>{L"5a", L"Anna"}));
    const CTimetableEntry& e = m_data.m_arrEntries.front();
    EXPECT_EQ(e.m_nActivity, 1);
    EXPECT_EQ(m_data.FindEntity(e.m_arrReplacements.front().m_nEntity)->m_strName, L"Anna");
    EXPECT_EQ(m_data.FindEntity(e.m_arrReplacements.front().m_nReplacing)->m_strName, L"5a");
    ASSERT_EQ(m_data.m_arrKeys.size(), 1u);
    EXPECT_EQ(m_data.FindEntity(m_data.m_arrKeys.front().m_nEntity)->m_strName, L"Anna");
    // The new ids count up from 1 in the order of the list, without gaps.
    int expected = 0;
    for (const CEntity& entity : m_data.m_arrEntities) EXPECT_EQ(entity.m_nId, ++expected);
}

}  // namespace
