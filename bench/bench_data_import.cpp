// Data imports from files: a staff list of 2,000 lines, a timetable of 5,040 lines (105 staff
// members with 45 lessons each) and the activities of the large plan imported again into a copy
// of it, read from UTF-8 files. Items are lines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "model/schedule_data.h"
#include "options_engine/activity_import.h"
#include "support/growth.h"
#include "support/large_template.h"
#include "support/plan_generator.h"
#include "model/time_values.h"
#include "platform/core/colors.h"
#include "options_engine/entity_import.h"
#include "options_engine/import_options.h"
#include "options_engine/import_text_source.h"
#include "options_engine/timetable_import.h"
#include "platform/core/language_pack.h"
#include "platform/core/string_source.h"

namespace {

// Each benchmark writes its text into a scratch folder before its timed loop, then times reading
// that file back and importing it into a store prepared while the timer is paused. The folder and
// the language pack belong to one shared object, built on the first call of Bench(), so its setup
// stays outside the measurements. A store is rebuilt for each run because an import changes it. It
// is freed at the end of the loop body with the timer running, so the reported times include that.
constexpr int kStaff = 105;
// With 45 lessons spread over 5 classes, each class gets 9 lines. Class numbers run on across the
// staff: staff member 2 has classes 10 to 14.
constexpr int kClassesPerStaff = 5;

class CImportBench {
public:
    // The string source is a global pointer to m_pack, so the pack is loaded first and has to stay
    // alive while imports run. The process id in the folder name keeps simultaneous runs apart.
    CImportBench() {
        m_pack.Load(CString(std::string(VORN_LOCALE_DIR) + "/English.rc"));
        SetStringSource(&m_pack);
        m_folder = std::filesystem::temp_directory_path() / ("bench_data_import_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
    }
    // The global pointer is cleared here because m_pack is destroyed right after this body.
    ~CImportBench() {
        SetStringSource(nullptr);
        std::filesystem::remove_all(m_folder);
    }

    // The temporary stream is closed at the end of its statement, so the file is complete before
    // its path is returned. All benchmarks share the folder: a second text under the same name
    // replaces the first.
    CString Write(const std::wstring& text, const char* name) {
        const std::filesystem::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << WideToUtf8(text);
        return CString(path.string());
    }

    // 3 January 2000 is a Monday, which matches the first name in kDays. This has to run before
    // entities are built, since their constructor takes the day start and the number of days from
    // the store.
    static void SetUp(CScheduleData& data) {
        data.m_dtStartDate = COleDateTime(2000, 1, 3, 0, 0, 0);
        data.m_dtFirstWeekday = data.m_dtStartDate;
        data.m_nDays = 5;
        data.m_tDayStart = MakeTimeOfDay(7, 0);
    }

    CLanguagePack m_pack;
    std::filesystem::path m_folder;
};

CImportBench& Bench() {
    static CImportBench bench;
    return bench;
}

void BM_ImportStaffList(benchmark::State& state) {
    std::wstring text;
    for (int i = 0; i < 2000; ++i)
        text += L"Staff " + std::to_wstring(i) + L",T,Company,555-" + std::to_wstring(i) + L",C" + std::to_wstring(i) +
                L",s" + std::to_wstring(i) + L"@school.example\n";
    CImportOptions options;
    options.m_nSeparator = 1;
    const int columns[] = {1, 2, 3, 4, 5, 6, 0, 0};
    std::copy(std::begin(columns), std::end(columns), options.m_nColumns);
    options.m_bFromFile = 1;
    options.m_strPath = Bench().Write(text, "staff.csv");
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<CScheduleData>();
        CImportBench::SetUp(*data);
        state.ResumeTiming();
        CFileTextSource source(options.m_strPath);
        benchmark::DoNotOptimize(ImportEntities(*data, EntityImportKind::EntityList, options, source));
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_ImportStaffList)->Unit(benchmark::kMillisecond);

void BM_ImportTimetable(benchmark::State& state) {
    static const wchar_t* const kDays[] = {L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday"};
    std::wstring text;
    int lines = 0;
    for (int s = 0; s < kStaff; ++s) {
        text += L"Timetable\nWeek\nStaff " + std::to_wstring(s) + L"\n";
        lines += 3;
        for (int i = 0; i < 45; ++i, ++lines) {
            // For s = 1 and i = 13 the line reads "Tuesday Hr. 4: Lesson Class8": day 13 / 9 = 1,
            // hour 13 % 9 = 4, class 1 * 5 + 13 % 5 = 8.
            const int c = s * kClassesPerStaff + i % kClassesPerStaff;
            text += std::wstring(kDays[i / 9]) + L" Hr. " + std::to_wstring(i % 9) + L": Lesson Class" +
                    std::to_wstring(c) + L"\n";
        }
    }
    CImportOptions options;
    options.m_nSkip = 2;
    // Equal to the line that opens each staff member's block; the staff name stands two lines
    // below it.
    options.m_strText = L"Timetable";
    options.m_bFromFile = 1;
    options.m_strPath = Bench().Write(text, "timetable.txt");
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<CScheduleData>();
        CImportBench::SetUp(*data);
        // Staff and classes share one run of ids: staff member 0 gets 1 and its classes 2 to 6,
        // staff member 1 gets 7. The names must match those written to the file.
        int id = 1;
        for (int s = 0; s < kStaff; ++s) {
            CEntity staff(data->m_tDayStart, data->m_nDays);
            staff.m_nId = id++;
            staff.m_nType = kEntityTeacher;
            staff.m_strName.Format(L"Staff %d", s);
            data->m_arrEntities.push_back(staff);
            for (int c = 0; c < kClassesPerStaff; ++c) {
                CEntity group(data->m_tDayStart, data->m_nDays);
                group.m_nId = id++;
                group.m_strName.Format(L"Class%d", s * kClassesPerStaff + c);
                data->m_arrEntities.push_back(group);
                CActivity activity;
                activity.m_nId = group.m_nId;
                activity.m_strName = L"Lesson";
                activity.m_arrMembers = {staff.m_nId, group.m_nId};
                // Ten hours leave room for the nine lessons the file holds for each class.
                activity.m_tsDuration = COleDateTimeSpan(0, 10, 0, 0);
                activity.m_tsMeeting = COleDateTimeSpan(0, 1, 0, 0);
                data->m_arrActivities.push_back(activity);
            }
        }
        state.ResumeTiming();
        CFileTextSource source(options.m_strPath);
        state.counters["entries"] = ImportTimetable(*data, options, source, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ImportTimetable)->Unit(benchmark::kMillisecond);

// One line per activity and staff member of the large plan (name, group mark, hours, staff
// member, room, classes); the lines of a group follow each other and a line without hours ends
// the group. Imported into the full plan, every line is looked up among 5,000 activities and more.
void BM_ImportActivitiesIntoLargePlan(benchmark::State& state) {
    // Supplies the names and activities for the file only. The runs import into stores generated
    // from the same options, so the lines fit only if the generator repeats itself.
    CScheduleData plan;
    GeneratePlan(plan, LargePlanOptions());
    auto name = [&](int id) {
        const auto entity = plan.FindEntity(id);
        return entity != plan.m_arrEntities.end() ? std::wstring(entity->m_strName.GetString()) : std::wstring();
    };
    std::wstring text;
    int lines = 0;
    // Writes one line per staff member, so an activity without staff leaves none. Each class
    // brings its own leading comma: room R1 with classes 5a and 5b ends the line in "R1,5a,5b",
    // and a missing room still keeps its empty field.
    auto addLines = [&](const CActivity& activity) {
        std::wstring classes;
        std::vector<int> staff;
        for (int id : activity.m_arrMembers) {
            const auto member = plan.FindEntity(id);
            if (member == plan.m_arrEntities.end()) continue;
            if (member->m_nType == kEntityClass) classes += L"," + name(id);
            if (IsStaffEntityType(member->m_nType)) staff.push_back(id);
        }
        // Rounded down to whole hours but at least 1: 90 minutes give 1, and 30 minutes give 1
        // instead of 0, which would read as the end of a group.
        const long long hours = std::max<long long>(1, WholeMinutes(activity.m_tsDuration.m_span) / 60);
        const std::wstring room = activity.m_arrRooms.empty() ? std::wstring() : name(activity.m_arrRooms.front());
        for (int id : staff) {
            text += std::wstring(activity.m_strName.GetString()) + (activity.m_nGroup ? L",x," : L",,") +
                    std::to_wstring(hours) + L"," + name(id) + L"," + room + classes + L"\n";
            ++lines;
        }
    };
    // Marks grouped activities already written with an earlier member. With groups 0, 7, 0, 7,
    // index 1 writes 1 and 3 and then the end line, and index 3 is skipped.
    std::vector<bool> done(plan.m_arrActivities.size());
    for (std::size_t a = 0; a < plan.m_arrActivities.size(); ++a) {
        if (done[a]) continue;
        const CActivity& activity = plan.m_arrActivities[a];
        if (activity.m_nGroup == 0) {
            addLines(activity);
            continue;
        }
        // Starting at a is enough, because an earlier member of the group would have marked this
        // one as done.
        for (std::size_t b = a; b < plan.m_arrActivities.size(); ++b) {
            if (plan.m_arrActivities[b].m_nGroup != activity.m_nGroup) continue;
            addLines(plan.m_arrActivities[b]);
            done[b] = true;
        }
        text += L"-,,0\n";
        ++lines;
    }
    CImportOptions options;
    options.m_nSeparator = 1;
    const int columns[] = {1, 2, 3, 4, 5, 6, 0, 0};
    std::copy(std::begin(columns), std::end(columns), options.m_nColumns);
    options.m_bFromFile = 1;
    options.m_strPath = Bench().Write(text, "activities.csv");
    for (auto _ : state) {
        state.PauseTiming();
        auto data = std::make_unique<CScheduleData>();
        GeneratePlan(*data, LargePlanOptions());
        state.ResumeTiming();
        CFileTextSource source(options.m_strPath);
        state.counters["appended"] = ImportActivities(*data, options, source, nullptr);
    }
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ImportActivitiesIntoLargePlan)->Unit(benchmark::kMillisecond)->Iterations(3);

// A class list of as many classes as the plan has, each with the room of a class of the plan,
// imported into plans of one, two and four times the school-like plan of the shared fixtures.
void BM_ImportClassesGrowth(benchmark::State& state) {
    CScheduleData plans[3];
    CString paths[3];
    for (std::size_t i = 0; i < 3; ++i) {
        LoadLargeTemplateTimes(plans[i], kGrowthTimes[i]);
        std::wstring text;
        int n = 0;
        // Numbering restarts for each plan. A class whose default place is not found gets an empty
        // room field, as in "New 3,".
        for (const CEntity& entity : plans[i].m_arrEntities) {
            if (entity.m_nType != kEntityClass) continue;
            const auto room = plans[i].FindEntity(entity.m_nDefaultPlace);
            text += L"New " + std::to_wstring(++n) + L"," +
                    (room != plans[i].m_arrEntities.end() ? std::wstring(room->m_strName.GetString()) : L"") + L"\n";
        }
        paths[i] = Bench().Write(text, ("classes-" + std::to_string(i) + ".csv").c_str());
    }
    CImportOptions options;
    options.m_nSeparator = 1;
    // The file has just two fields; the 2 in the sixth place points to the second one, the room.
    const int columns[] = {1, 0, 0, 0, 0, 2, 0, 0};
    std::copy(std::begin(columns), std::end(columns), options.m_nColumns);
    options.m_bFromFile = 1;
    std::vector<double> ms[3], cpu[3];
    int appended = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < 3; ++i) {
            state.PauseTiming();
            auto data = std::make_unique<CScheduleData>();
            data->CopyPlanFrom(plans[i]);
            options.m_strPath = paths[i];
            state.ResumeTiming();
            // One iteration covers all three sizes, so the benchmark's own time is their sum and
            // each size is clocked separately here. These clocks stop before the store is freed.
            const double cpuStart = ThreadCpuMilliseconds();
            const auto start = std::chrono::steady_clock::now();
            CFileTextSource source(options.m_strPath);
            appended = ImportEntities(*data, EntityImportKind::Entities, options, source);
            ms[i].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            cpu[i].push_back(ThreadCpuMilliseconds() - cpuStart);
        }
    }
    CountGrowth(state, "", ms);
    CountGrowth(state, "cpu_", cpu);
    // The largest plan comes last in the inner loop, so the value left over is its count.
    state.counters["appended_4x"] = appended;
}
BENCHMARK(BM_ImportClassesGrowth)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
