#pragma once
// A solver run's budget for the benchmarks: clears the run's running flag once the budget is
// spent, unless the object is destroyed (the run ended) first.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "solver_engine/solver_sink.h"

class CSolverBudget {
public:
    // Seconds of wall-clock time.
    CSolverBudget(CSolverControl& control, double seconds)
        : CSolverBudget(control, std::chrono::duration<double>(seconds), {}) {}
    // Until `spent` says so, asked every millisecond.
    CSolverBudget(CSolverControl& control, std::function<bool()> spent)
        : CSolverBudget(control, std::chrono::milliseconds(1), std::move(spent)) {}
    ~CSolverBudget() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bEnded = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    CSolverBudget(const CSolverBudget&) = delete;
    CSolverBudget& operator=(const CSolverBudget&) = delete;

private:
    // Waits a step at a time; without `spent` the first step spends the budget.
    CSolverBudget(CSolverControl& control, std::chrono::duration<double> step, std::function<bool()> spent)
        : m_thread([this, &control, step, spent = std::move(spent)] {
              std::unique_lock<std::mutex> lock(m_mutex);
              while (!m_done.wait_for(lock, step, [this] { return m_bEnded; })) {
                  if (spent && !spent()) continue;
                  control.m_bRunning.store(0);
                  return;
              }
          }) {}

    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_bEnded = false;
    std::thread m_thread;
};
