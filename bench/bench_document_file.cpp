// Loading and saving a large generated plan, the modified test, and the undo snapshot; the load
// of the shared large template, and its load with a save straight after, too. Where pugixml is
// installed, its plain parse of the same file is measured beside each load as the reference for
// what reading the file costs, and its parse with a save beside the load with a save.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/schedule_data.h"
#include "model/xml_document.h"
#include "support/growth.h"
#include "support/large_template.h"
#include "support/plan_generator.h"

#ifdef VORN_WITH_PUGIXML
#include <pugixml.hpp>
#endif

namespace fs = std::filesystem;

namespace {

// A large plan (1,500 entities, 5,000 activities, 20,000 entries) saved once to a scratch file.
class CLargePlanFile {
public:
    CLargePlanFile() : m_path(fs::temp_directory_path() / ("vorn-bench-" + std::to_string(::getpid()) + ".xml")) {
        GeneratePlan(m_data, LargePlanOptions());
        m_data.RefreshFileStatus(CString(m_path.c_str()));
        m_data.Save(FALSE);
    }
    ~CLargePlanFile() { fs::remove(m_path); }
    CScheduleData& Data() { return m_data; }
    CString Path() const { return CString(m_path.c_str()); }

private:
    fs::path m_path;
    CScheduleData m_data;
};

CLargePlanFile& LargePlan() {
    static CLargePlanFile plan;
    return plan;
}

// Argument 0: the store as loaded; 1: with the entities' item lists built, as the program has
// them once a plan is open.
void BM_SaveLargePlan(benchmark::State& state) {
    CScheduleData& data = LargePlan().Data();
    if (state.range(0) == 1) data.RebuildEntityItems(0);
    for (auto _ : state) benchmark::DoNotOptimize(data.Save(FALSE));
    state.counters["bytes"] = static_cast<double>(fs::file_size(fs::path(LargePlan().Path().ToUtf8())));
}
BENCHMARK(BM_SaveLargePlan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteXmlLargePlan(benchmark::State& state) {
    CScheduleData& data = LargePlan().Data();
    for (auto _ : state) {
        CXmlDocument doc;
        data.WriteXml(doc);
        benchmark::DoNotOptimize(doc.GetDoc().GetLength());
    }
}
BENCHMARK(BM_WriteXmlLargePlan)->Unit(benchmark::kMillisecond);

void BM_LoadLargePlan(benchmark::State& state) {
    const CString path = LargePlan().Path();
    for (auto _ : state) {
        auto data = std::make_unique<CScheduleData>();
        benchmark::DoNotOptimize(data->Load(path, FALSE));
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    CScheduleData check;
    check.Load(path, FALSE);
    state.counters["entries"] = static_cast<double>(check.m_arrEntries.size());
}
BENCHMARK(BM_LoadLargePlan)->Unit(benchmark::kMillisecond);

std::string LargeTemplatePath() { return std::string(VORN_SHARED_DIR) + "/fixtures/documents/large-template.xml"; }

// The school-like plan of the shared fixtures, as the program opens it (without its pages).
void BM_LoadLargeTemplate(benchmark::State& state) {
    const CString path(LargeTemplatePath());
    for (auto _ : state) {
        auto data = std::make_unique<CScheduleData>();
        if (!data->Load(path, FALSE)) state.SkipWithError("the template did not load");
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLargeTemplate)->Unit(benchmark::kMillisecond);

// How the load grows with the school: files of one, two and four times the large template, as the
// program writes them, each read into a new store.
void BM_LoadGrowth(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("vorn-bench-growth-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    CString paths[3];
    for (std::size_t i = 0; i < 3; ++i) {
        paths[i] = CString((folder / ("plan" + std::to_string(kGrowthTimes[i]) + ".xml")).c_str());
        CScheduleData plan;
        LoadLargeTemplateTimes(plan, kGrowthTimes[i]);
        plan.RefreshFileStatus(paths[i]);
        if (!plan.Save(FALSE)) state.SkipWithError("the plan was not written");
    }
    std::unique_ptr<CScheduleData> loaded[3];
    TimeGrowth(state, [&](std::size_t i) {
        auto data = std::make_unique<CScheduleData>();
        if (!data->Load(paths[i], FALSE)) state.SkipWithError("the plan did not load");
        // Dropped in the next round, outside the time of a load.
        loaded[i] = std::move(data);
    });
    fs::remove_all(folder);
}
BENCHMARK(BM_LoadGrowth)->Unit(benchmark::kMillisecond)->Iterations(5);

// A scratch copy of the template, put back as it came before each round.
class CTemplateCopy {
public:
    CTemplateCopy()
        : m_path(fs::temp_directory_path() / ("vorn-bench-template-" + std::to_string(::getpid()) + ".xml")) {
        Restore();
    }
    ~CTemplateCopy() {
        std::error_code ignored;
        fs::remove(m_path, ignored);
        fs::remove(fs::path(m_path).replace_extension(".bak"), ignored);
    }
    void Restore() const { fs::copy_file(LargeTemplatePath(), m_path, fs::copy_options::overwrite_existing); }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// The template opened and saved straight away, the first save of its store, as a planner's
// Ctrl+S on a plan just opened: the file is written and takes the template's place.
void BM_LoadSaveLargeTemplate(benchmark::State& state) {
    const CTemplateCopy copy;
    const CString path(copy.Path().c_str());
    for (auto _ : state) {
        auto data = std::make_unique<CScheduleData>();
        if (!data->Load(path, FALSE) || !data->Save(FALSE)) state.SkipWithError("the template did not load or save");
        state.PauseTiming();
        data.reset();
        copy.Restore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSaveLargeTemplate)->Unit(benchmark::kMillisecond);

// The parts of a load: the file read into its text with the text's digest, and the text indexed, by the quick scan
// (argument 1) or by the general parser the quick scan leaves unusual texts to (argument 0).
void ReadFileTextOf(benchmark::State& state, const CString& path) {
    for (auto _ : state) {
        CString text;
        std::uint64_t digest = 0;
        benchmark::DoNotOptimize(CXmlDocument::ReadFileText(nullptr, path, text, nullptr, nullptr, &digest));
    }
}
void BM_ReadFileTextLargePlan(benchmark::State& state) { ReadFileTextOf(state, LargePlan().Path()); }
BENCHMARK(BM_ReadFileTextLargePlan)->Unit(benchmark::kMillisecond);
void BM_ReadFileTextLargeTemplate(benchmark::State& state) { ReadFileTextOf(state, CString(LargeTemplatePath())); }
BENCHMARK(BM_ReadFileTextLargeTemplate)->Unit(benchmark::kMillisecond);

void ParseTextOf(benchmark::State& state, const CString& path) {
    CString text;
    CXmlDocument::ReadFileText(nullptr, path, text);
    CXmlDocument::SetQuickScan(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        CString copy = text;
        CXmlDocument doc;
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.SetDocumentText(std::move(copy)));
    }
    CXmlDocument::SetQuickScan(true);
}
void BM_ParseLargePlan(benchmark::State& state) { ParseTextOf(state, LargePlan().Path()); }
BENCHMARK(BM_ParseLargePlan)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
void BM_ParseLargeTemplate(benchmark::State& state) { ParseTextOf(state, CString(LargeTemplatePath())); }
BENCHMARK(BM_ParseLargeTemplate)->Arg(1)->Unit(benchmark::kMillisecond);

#ifdef VORN_WITH_PUGIXML
// The reference for loading: pugixml reads and parses the same file into its own tree.
void BM_PugixmlParseLargePlan(benchmark::State& state) {
    const std::string path = LargePlan().Path().ToUtf8();
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str())) state.SkipWithError("pugixml did not parse the file");
        benchmark::DoNotOptimize(doc.first_child());
    }
}
BENCHMARK(BM_PugixmlParseLargePlan)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseLargeTemplate(benchmark::State& state) {
    const std::string path = LargeTemplatePath();
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str())) state.SkipWithError("pugixml did not parse the file");
        benchmark::DoNotOptimize(doc.first_child());
    }
}
BENCHMARK(BM_PugixmlParseLargeTemplate)->Unit(benchmark::kMillisecond);

// The reference for loading and saving: pugixml parses the template and writes its tree back in
// the template's encoding, indented, over a scratch copy, which is then flushed to the disk as a
// save of the program's is before it reports success.
void BM_PugixmlParseSaveLargeTemplate(benchmark::State& state) {
    const CTemplateCopy copy;
    const std::string path = copy.Path().string();
    for (auto _ : state) {
        pugi::xml_document doc;
        const bool saved = doc.load_file(path.c_str()) &&
                           doc.save_file(path.c_str(), PUGIXML_TEXT("\t"),
                                         pugi::format_default | pugi::format_write_bom, pugi::encoding_utf16_le);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool flushed = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!saved || !flushed) state.SkipWithError("pugixml did not parse or write the file");
        state.PauseTiming();
        copy.Restore();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PugixmlParseSaveLargeTemplate)->Unit(benchmark::kMillisecond);
#endif

void BM_IsModifiedLargePlan(benchmark::State& state) {
    CScheduleData& data = LargePlan().Data();
    for (auto _ : state) benchmark::DoNotOptimize(data.IsModified());
}
BENCHMARK(BM_IsModifiedLargePlan)->Unit(benchmark::kMillisecond);

// The modified test after an edit that neither memo knows: the records' digest and then the
// whole text written in pieces into the text digest.
void BM_IsModifiedAfterEditLargePlan(benchmark::State& state) {
    CScheduleData& data = LargePlan().Data();
    CTimetableEntry& entry = data.m_arrEntries.front();
    const CString remark = entry.m_strRemark;
    int edit = 0;
    for (auto _ : state) {
        entry.m_strRemark.Format(L"edit %d", ++edit);
        benchmark::DoNotOptimize(data.IsModified());
    }
    entry.m_strRemark = remark;
}
BENCHMARK(BM_IsModifiedAfterEditLargePlan)->Unit(benchmark::kMillisecond);

// The snapshot of every edit, with the entities' item lists built as the program has them once a
// plan is open. Argument 0: edit after edit, each snapshot taking the place of the level two
// edits back; 1: the first edit after opening, when no level is held.
void BM_SaveUndoLargePlan(benchmark::State& state) {
    CScheduleData& data = LargePlan().Data();
    data.RebuildEntityItems(0);
    const bool first = state.range(0) == 1;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            data.DiscardUndo();
            state.ResumeTiming();
        }
        data.SaveUndo();
    }
    data.DiscardUndo();
}
BENCHMARK(BM_SaveUndoLargePlan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UndoLargePlan(benchmark::State& state) {
    CScheduleData& data = LargePlan().Data();
    data.SaveUndo();
    for (auto _ : state) data.Undo(FALSE);
    data.DiscardUndo();
}
BENCHMARK(BM_UndoLargePlan)->Unit(benchmark::kMillisecond);

}  // namespace
