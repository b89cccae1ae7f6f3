#include <functional>
#include <map>

#include "import_fixture.h"
#include "model/deletion_toll.h"
#include "options_engine/clean_ups.h"
#include "options_engine/lesson_schedule.h"
#include "options_engine/word_list_edit.h"
#include "platform/core/load_res_string.h"
#include "resource_ids.h"

namespace {

using OptionsCommandsTest = ImportFixture;

TEST(WordListEdit, BlankLinesDroppedAndSeparatorRefused) {
    struct Case {
        std::vector<CString> lines;
        bool ok;
        int refused;
        std::vector<CString> list;
    };
    const std::vector<CString> old = {L"old"};
    const Case cases[] = {
        {{L"B", L"", L"A", L""}, true, -1, {L"B", L"A"}},
        {{}, true, -1, {}},
        {{L"A", L"x;y", L"z;"}, false, 1, old},
    };
    for (const Case& c : cases) {
        std::vector<CString> list = old;
        int refused = -2;
        EXPECT_EQ(StoreWordList(c.lines, list, refused), c.ok);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(list, c.list);
    }
}

TEST_F(OptionsCommandsTest, LessonListReadAndWrittenBack) {
    struct Case {
        std::vector<CString> lessons;
        int startHour, startMinute;
        std::vector<CLessonInterval> intervals;
        std::vector<CString> written;
    };
    const Case cases[] = {
        {{L"08:00", L"!08:45 Break", L"09:00"}, 8, 0, {{45, L""}, {15, L"Break"}},
         {L"08:00", L"!08:45 Break", L"09:00"}},
        {{}, 7, 0, {{480, L""}}, {L"07:00", L"15:00"}},
        // An entry without a readable time is left out.
        {{L"8:05", L"lunch", L"!25:00 x", L"10:00"}, 8, 5, {{115, L""}}, {L"08:05", L"10:00"}},
        // The label follows the time at once or after a blank.
        {{L"09:00", L"!10:00Lunch", L"11:00"}, 9, 0, {{60, L""}, {60, L"Lunch"}},
         {L"09:00", L"!10:00 Lunch", L"11:00"}},
    };
    for (const Case& c : cases) {
        const std::optional<CLessonSchedule> schedule = ParseLessonList(c.lessons, m_data.m_tDayStart);
        ASSERT_TRUE(schedule.has_value());
        EXPECT_EQ(schedule->m_tDayStart, MakeTimeOfDay(c.startHour, c.startMinute));
        EXPECT_EQ(schedule->m_arrIntervals, c.intervals);
        EXPECT_EQ(FormatLessonList(*schedule), c.written);
    }
    // Nothing readable, or times that go back: no schedule to show or to write back.
    const std::vector<std::vector<CString>> refused = {
        {L"lunch"}, {L"", L"x:y"}, {L"09:00", L"08:00"}, {L"08:00", L"!10:00 Break", L"09:30"}};
    for (const auto& lessons : refused) EXPECT_FALSE(ParseLessonList(lessons, m_data.m_tDayStart)) << lessons.size();
}

// A clean-up asks first, naming how many records go: No deletes nothing; Yes deletes them with
// one undo level. One with nothing to delete says so.
TEST_F(OptionsCommandsTest, CleanUpsAskHowManyGoAndTakeTheUndoSnapshot) {
    CScriptedMessageAnswerer answerer;
    ModelServices services;
    services.answerer = &answerer;
    m_data.SetServices(services);
    AddEntity(1, kEntityTeacher, L"Ada");
    AddEntity(2, kEntityClass, L"7a");
    AddActivity(10, L"Maths", {1});
    AddActivity(11, L"Art", {});
    const std::size_t entities = m_data.m_arrEntities.size();
    const std::size_t activities = m_data.m_arrActivities.size();
    struct Case {
        CleanUp kind;
        UINT question;
        int count;       // records that go
        int enrolments;  // places in activities that stay, which go with them
        int emptied;     // activities that stay without members
    };
    const Case cases[] = {
        {CleanUp::ActivitiesWithoutEntries, IDS_CLEAN_UP_ACTIVITIES_WITHOUT_ENTRIES, 2, 0, 0},
        {CleanUp::EntitiesWithoutEntries, IDS_CLEAN_UP_ENTITIES_WITHOUT_ENTRIES, 2, 1, 1},  // Maths loses Ada
        {CleanUp::EntitiesWithoutActivities, IDS_CLEAN_UP_ENTITIES_WITHOUT_ACTIVITIES, 1, 0, 0},
        {CleanUp::ActivitiesWithoutMembers, IDS_CLEAN_UP_ACTIVITIES_WITHOUT_MEMBERS, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        CDeletionToll toll;
        toll.enrolments = c.enrolments;
        CString emptied;
        if (c.emptied) emptied.Format(LoadResString(IDS_TOLL_EMPTIED_ACTIVITIES_NO_LESSONS), c.emptied);
        CString question;
        question.Format(LoadResString(c.question), c.count, (DeletionTollText(toll) + emptied).GetString());
        answerer.m_asked.clear();
        answerer.m_script = {MessageAnswer::No};
        RunCleanUp(m_data, c.kind);
        EXPECT_EQ(answerer.m_asked, std::vector<CString>{question});
        EXPECT_EQ(m_data.m_arrEntities.size() + m_data.m_arrActivities.size(), entities + activities);
        EXPECT_FALSE(m_data.HasUndoSnapshot());

        answerer.m_script = {MessageAnswer::Yes};
        RunCleanUp(m_data, c.kind);
        EXPECT_EQ(m_data.m_arrEntities.size() + m_data.m_arrActivities.size(), entities + activities - c.count);
        m_data.Undo(FALSE);
        EXPECT_EQ(m_data.m_arrEntities.size(), entities);
        EXPECT_EQ(m_data.m_arrActivities.size(), activities);
        m_data.DiscardUndo();
    }
    m_data.m_arrActivities.EraseIf([](const CActivity& a) { return a.m_arrMembers.empty(); });
    answerer.m_asked.clear();
    RunCleanUp(m_data, CleanUp::ActivitiesWithoutMembers);
    EXPECT_EQ(answerer.m_asked, std::vector<CString>{LoadResString(IDS_CLEAN_UP_NOTHING)});
    EXPECT_FALSE(m_data.HasUndoSnapshot());
    ApplyPalette(m_data, L"Math", TRUE, RGB(9, 9, 9), FALSE, 0, FALSE, 0);
    EXPECT_EQ(m_data.FindActivity(10)->m_crBackground, RGB(9, 9, 9));
    m_data.Undo(FALSE);
    EXPECT_NE(m_data.FindActivity(10)->m_crBackground, RGB(9, 9, 9));
}

// What a clean-up's question names as going along is what Yes takes: each kind of record with its
// count, on a plan where every kind has records for one clean-up or another.
TEST_F(OptionsCommandsTest, ACleanUpNamesWhatGoesAlongAsYesTakesIt) {
    CScriptedMessageAnswerer answerer;
    ModelServices services;
    services.answerer = &answerer;
    m_data.SetServices(services);
    // The totals a delete can lower, each kind of the toll by its own count; places in activities
    // by activity, as only those in activities that stay count.
    const auto totals = [this](std::map<int, int>& places) {
        CDeletionToll t;
        for (const CEntity& e : m_data.m_arrEntities) {
            t.absences += static_cast<int>(e.m_arrAbsences.size());
            t.rewards += static_cast<int>(e.m_arrFunds.size());
            t.homeRooms += e.m_nDefaultPlace != 0;
        }
        for (const CActivity& a : m_data.m_arrActivities)
            places[a.m_nId] = static_cast<int>(a.m_arrMembers.size() + a.m_arrRooms.size());
        t.lessons = static_cast<int>(m_data.m_arrEntries.size());
        for (const CTimetableEntry& entry : m_data.m_arrEntries) {
            t.lessonPlaces += static_cast<int>(entry.m_arrRooms.size());
            t.standIns += static_cast<int>(entry.m_arrReplacements.size());
            for (const CReplacement& r : entry.m_arrReplacements) t.standInNames += r.m_nReplacing != 0;
        }
        t.keys = static_cast<int>(m_data.m_arrKeys.size());
        return t;
    };
    struct Case {
        CleanUp kind;
        UINT question;
        int count;
        CDeletionToll toll;
    };
    const auto toll = [](std::function<void(CDeletionToll&)> set) {
        CDeletionToll t;
        set(t);
        return t;
    };
    const Case cases[] = {
        // The room and Bo: Bo's stand-in record, his name where Ada stands in for him, his absence,
        // reward and key; the room's places in two lessons and as 7b's home room.
        {CleanUp::EntitiesWithoutActivities, IDS_CLEAN_UP_ENTITIES_WITHOUT_ACTIVITIES, 2, toll([](CDeletionToll& t) {
             t.standIns = t.standInNames = t.absences = t.rewards = t.homeRooms = t.keys = 1;
             t.lessonPlaces = 2;
         })},
        // The same and Cy, who is only in the club without lessons: his place there and his key.
        {CleanUp::EntitiesWithoutEntries, IDS_CLEAN_UP_ENTITIES_WITHOUT_ENTRIES, 3, toll([](CDeletionToll& t) {
             t.standIns = t.standInNames = t.absences = t.rewards = t.homeRooms = t.enrolments = 1;
             t.lessonPlaces = t.keys = 2;
         })},
        {CleanUp::ActivitiesWithoutEntries, IDS_CLEAN_UP_ACTIVITIES_WITHOUT_ENTRIES, 1,
         toll([](CDeletionToll& t) { t.keys = 1; })},
        {CleanUp::ActivitiesWithoutMembers, IDS_CLEAN_UP_ACTIVITIES_WITHOUT_MEMBERS, 1,
         toll([](CDeletionToll& t) { t.lessons = t.standIns = 1; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        m_data.m_arrEntities.clear();
        m_data.m_arrActivities.clear();
        m_data.m_arrEntries.clear();
        m_data.m_arrKeys.clear();
        AddEntity(1, kEntityTeacher, L"Ada");
        AddEntity(2, kEntityClass, L"7a");
        AddEntity(3, kEntityRoom, L"R1");
        CEntity& bo = AddEntity(4, kEntityTeacher, L"Bo");
        bo.m_arrAbsences.emplace_back();
        bo.m_arrFunds.emplace_back();
        AddEntity(5, kEntityClass, L"7b").m_nDefaultPlace = 3;
        AddEntity(6, kEntityTeacher, L"Cy");
        AddActivity(10, L"Maths", {1, 2});
        AddActivity(11, L"Art", {5});
        AddActivity(12, L"Club", {6, 1});
        AddActivity(13, L"Study", {});
        const auto lesson = [this](int activity, int day, std::vector<int> rooms, std::vector<CReplacement> standIns) {
            CTimetableEntry entry(COleDateTime(2000, 1, 3 + day, 8, 0, 0), COleDateTimeSpan(0, 1, 0, 0));
            entry.m_nActivity = activity;
            entry.m_arrRooms = std::move(rooms);
            entry.m_arrReplacements = std::move(standIns);
            m_data.m_arrEntries.push_back(entry);
        };
        CReplacement boIn, adaForBo;
        boIn.m_nEntity = 4;
        adaForBo.m_nEntity = 1;
        adaForBo.m_nReplacing = 4;
        lesson(10, 0, {3}, {boIn});
        lesson(10, 1, {3}, {});
        lesson(11, 2, {}, {adaForBo});
        CReplacement adaIn;
        adaIn.m_nEntity = 1;
        lesson(13, 3, {}, {adaIn});
        for (const auto& [activity, entity] : {std::pair{10, 4}, std::pair{12, 6}}) {
            CActivityKey key;
            key.m_nActivity = activity;
            key.m_nEntity = entity;
            key.m_strCode = L"K";
            m_data.m_arrKeys.push_back(key);
        }
        m_data.RebuildEntityItems(0);

        answerer.m_asked.clear();
        answerer.m_script = {MessageAnswer::Yes};
        std::map<int, int> placesBefore, placesAfter;
        const CDeletionToll before = totals(placesBefore);
        RunCleanUp(m_data, c.kind);
        CString question;
        question.Format(LoadResString(c.question), c.count, DeletionTollText(c.toll).GetString());
        EXPECT_EQ(answerer.m_asked, std::vector<CString>{question});
        const CDeletionToll after = totals(placesAfter);
        CDeletionToll taken;
        taken.lessons = before.lessons - after.lessons;
        // The records that go name no one they stood in for: a name lost is one on a record that stays.
        taken.standIns = before.standIns - after.standIns;
        taken.standInNames = before.standInNames - after.standInNames;
        taken.absences = before.absences - after.absences;
        taken.rewards = before.rewards - after.rewards;
        for (const auto& [activity, places] : placesAfter) taken.enrolments += placesBefore[activity] - places;
        taken.lessonPlaces = before.lessonPlaces - after.lessonPlaces;
        taken.homeRooms = before.homeRooms - after.homeRooms;
        taken.keys = before.keys - after.keys;
        EXPECT_EQ(taken, c.toll) << "the records Yes took are not those the question named: " << c.count;
        m_data.DiscardUndo();
    }
}

// The palette says how many activities it recoloured, of how many whose names hold the text; a
// second run with the same colours changes nothing, says so and takes no undo step. Each of the
// three parts (background, foreground, fill pattern) counts alone.
TEST_F(OptionsCommandsTest, ThePaletteSaysHowManyActivitiesItRecoloured) {
    CScriptedMessageAnswerer answerer;
    ModelServices services;
    services.answerer = &answerer;
    m_data.SetServices(services);
    AddEntity(1, kEntityTeacher, L"Ada");
    AddActivity(10, L"Maths", {1});
    AddActivity(11, L"Math club", {1});
    AddActivity(12, L"Art", {1});
    const auto said = [](UINT id, auto... values) {
        CString text;
        text.Format(LoadResString(id), values...);
        return text;
    };
    // Each part read and set as a number, with the palette run that sets only that part.
    const struct Part {
        const char* what;
        std::function<long long(const CActivity&)> get;
        std::function<void(CActivity&, long long)> set;
        long long value;
        std::function<int()> apply;
    } parts[] = {
        {"background", [](const CActivity& a) -> long long { return a.m_crBackground; },
         [](CActivity& a, long long v) { a.m_crBackground = static_cast<COLORREF>(v); }, RGB(9, 9, 9),
         [this] { return ApplyPalette(m_data, L"Math", TRUE, RGB(9, 9, 9), FALSE, 0, FALSE, 0); }},
        {"foreground", [](const CActivity& a) -> long long { return a.m_crForeground; },
         [](CActivity& a, long long v) { a.m_crForeground = static_cast<COLORREF>(v); }, RGB(8, 8, 8),
         [this] { return ApplyPalette(m_data, L"Math", FALSE, 0, TRUE, RGB(8, 8, 8), FALSE, 0); }},
        {"fill pattern", [](const CActivity& a) -> long long { return a.m_nHatch; },
         [](CActivity& a, long long v) { a.m_nHatch = static_cast<int>(v); }, 3,
         [this] { return ApplyPalette(m_data, L"Math", FALSE, 0, FALSE, 0, TRUE, 3); }},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.what);
        const long long unset = part.get(*m_data.FindActivity(12));
        ASSERT_NE(unset, part.value);
        part.set(*m_data.FindActivity(10), unset);
        part.set(*m_data.FindActivity(11), part.value);
        const struct {
            const char* what;
            int recoloured;
            CString said;
        } runs[] = {
            {"one of two to recolour", 1, said(IDS_DONE_ACTIVITY_PALETTE, 1, 2, L"Math")},
            {"both coloured already", 0, said(IDS_NONE_ACTIVITY_PALETTE, 2, L"Math")},
        };
        for (const auto& run : runs) {
            SCOPED_TRACE(run.what);
            m_data.DiscardUndo();
            answerer.m_asked.clear();
            EXPECT_EQ(part.apply(), run.recoloured);
            EXPECT_EQ(answerer.m_asked, std::vector<CString>{run.said});
            EXPECT_EQ(m_data.HasUndoSnapshot(), run.recoloured > 0);
            EXPECT_EQ(part.get(*m_data.FindActivity(10)), part.value);
            EXPECT_EQ(part.get(*m_data.FindActivity(12)), unset);
        }
    }
}

}  // namespace
