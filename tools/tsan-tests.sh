#!/usr/bin/env bash
# Builds the tests of the code that runs beside the user interface on other threads with
# ThreadSanitizer, in a build of their own, and runs them: the solver wizard's worker searches its
# own copy of the plan while a main frame with its pages paints and refreshes from the plan, and a
# save writes the long record lists on helper threads. A data race must fail the run. Only the
# targets these tests need are built; with --build-only nothing is run (CI builds them beside the
# other tests and runs them afterwards).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TSAN_BUILD_DIR:-build-tsan}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_WITH_TSAN=ON -DVORN_WITH_BENCH=OFF >/dev/null
cmake --build "$build" -j "${TSAN_JOBS:-$(nproc)}" --target solver_tests model_thread_tests
[ "${1:-}" != "--build-only" ] || exit 0
# ThreadSanitizer ends the program with status 66 when it reported anything.
QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="suppressions=$PWD/tests/solver/tsan.supp" "$build/bin/solver_tests"
# The pieces themselves and whole documents saved and loaded again (one time zone is enough here).
bin=$(cd "$build" && pwd)/bin
(cd tests/model && "$bin/model_thread_tests" --gtest_filter='RecordTextPieces.*:*DocumentRoundTrip*UTC*')
