#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
source=$PWD
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# What the tests run is built first; the benchmarks are built while the tests run, on the processor
# time the tests leave.
cmake --build "$build" -j "$(nproc)" --target $(ninja -C "$build" -t query all |
  awk '/^  input:/ { inputs = 1; next } /^  [a-z]+:/ { inputs = 0 } inputs && $1 != "bench/all" { print $1 }')
export QT_QPA_PLATFORM=offscreen
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$build"
bench_log=$(mktemp)
set -m  # a process group of its own, stopped whole if the script ends early
if command -v chrt >/dev/null; then chrt --idle 0 cmake --build . -j "$(nproc)"; else nice -n 19 cmake --build . -j "$(nproc)"; fi \
  >"$bench_log" 2>&1 &
bench_build=$!
set +m
trap 'kill -- -"$bench_build" 2>/dev/null || true; rm -f "$bench_log"' EXIT
# A fresh build folder has no times of earlier runs, by which ctest starts the slowest tests first:
# it takes those kept with the tests.
if [ ! -f Testing/Temporary/CTestCostData.txt ]; then
  mkdir -p Testing/Temporary
  cp "$source/tests/test_times.txt" Testing/Temporary/CTestCostData.txt
fi
# The desktop journeys spend most of their time waiting for a program on an X server of their own,
# so they run beside the other tests instead of after them. The other tests yield the processor to
# them, so that the programs the journeys drive answer their input as promptly as on a quiet desktop.
journeys=$(mktemp)
# A test that hangs is stopped after 25 minutes: the longest print tests take 3 minutes on eight
# quiet cores and over 10 on two busy ones.
ctest --output-on-failure -L desktop -j "$(( $(nproc) > 4 ? $(nproc) / 2 : 2 ))" --timeout 1500 >"$journeys" 2>&1 &
journeys_pid=$!
status=0
nice -n 10 ctest --output-on-failure -LE desktop -j "$(nproc)" --timeout 1500 || status=$?
wait "$journeys_pid" || status=$?
cat "$journeys"
rm -f "$journeys"
if ! wait "$bench_build"; then
  cat "$bench_log"
  status=1
fi
exit "$status"
