#pragma once
// A solver sink for the benchmarks that keeps the time of the first placement stored as the best.
#include <chrono>

#include "solver_engine/solver_sink.h"

class CTimingSink : public ISolverSink {
public:
    using Clock = std::chrono::steady_clock;
    void OnImproved(int, long long) override {
        if (m_dFirst < 0) m_dFirst = std::chrono::duration<double>(Clock::now() - m_start).count();
    }
    Clock::time_point m_start = Clock::now();
    double m_dFirst = -1.0;  // seconds from m_start, -1 until the first
};
