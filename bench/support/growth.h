#pragma once
// How a step grows with the plan: the step on plans of one, two and four times a size, each size
// in turn in every iteration, so that a busy machine weighs on all three alike. The counters give
// each size's median in milliseconds and the ratio from one size to the next (2 for a step that
// grows as the plan does), by the clock and, as cpu_, by the processor time of the thread, which
// a machine with more work than cores leaves out of the waits for a core; the iteration's time is
// that of all three.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

inline constexpr int kGrowthTimes[] = {1, 2, 4};

// step(i) runs the step once on the plan of kGrowthTimes[i] times the size.
inline double ThreadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The counters of one clock: the medians of the sizes and their ratios.
inline void CountGrowth(benchmark::State& state, const char* prefix, std::vector<double> (&ms)[3]) {
    double median[3];
    for (std::size_t i = 0; i < 3; ++i) {
        std::sort(ms[i].begin(), ms[i].end());
        median[i] = ms[i].empty() ? 0.0 : ms[i][ms[i].size() / 2];
    }
    const std::string p = prefix;
    state.counters[p + "ms_1x"] = median[0];
    state.counters[p + "ms_2x"] = median[1];
    state.counters[p + "ms_4x"] = median[2];
    state.counters[p + "ratio_2x_1x"] = median[0] > 0 ? median[1] / median[0] : 0.0;
    state.counters[p + "ratio_4x_2x"] = median[1] > 0 ? median[2] / median[1] : 0.0;
}

template <class Step>
void TimeGrowth(benchmark::State& state, Step step) {
    std::vector<double> ms[3], cpu[3];
    for (auto _ : state) {
        for (std::size_t i = 0; i < 3; ++i) {
            const double cpuStart = ThreadCpuMilliseconds();
            const auto start = std::chrono::steady_clock::now();
            step(i);
            ms[i].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            cpu[i].push_back(ThreadCpuMilliseconds() - cpuStart);
        }
    }
    CountGrowth(state, "", ms);
    CountGrowth(state, "cpu_", cpu);
}
