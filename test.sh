#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
source=$PWD
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Two jobs more than processors, as Ninja's own default, for the build and the tests alike: on a
# machine busy with other programs they keep their share of the processors, and a test that waits
# for the browser engine's process or a timer leaves its processor to another meanwhile.
jobs=$(( $(nproc) + 2 ))
# The desktop journeys spend most of their time waiting for a program on an X server of their own,
# so they run beside the rest of the build and the other tests: they start as soon as the program
# and its document tool are built. The rest runs as batch work: a program the journeys drive,
# waking for its input, comes before it, while it keeps its fair share of the processors beside the
# machine's other programs (at a lower priority those would leave it a tenth of each core, and a
# busy machine would take hours to build).
background() { if command -v chrt >/dev/null; then chrt --batch 0 "$@"; else nice -n 10 "$@"; fi; }
cmake --build "$build" -j "$jobs" --target vorn-scheduler vorn-doc
export QT_QPA_PLATFORM=offscreen
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$build"
# A fresh build folder has no times of earlier runs, by which ctest starts the slowest tests first:
# it takes those kept with the tests.
if [ ! -f Testing/Temporary/CTestCostData.txt ]; then
  mkdir -p Testing/Temporary
  cp "$source/tests/test_times.txt" Testing/Temporary/CTestCostData.txt
fi
journeys=$(mktemp)
# In a process group of their own (set -m), so that they are stopped whole when the build fails.
# Three at once at least: on a machine busy with other programs a journey spends most of its time
# waiting for its turn on a processor, and more journeys at once spend those waits together.
# A test that hangs is stopped after 25 minutes: the longest print tests take 3 minutes on eight
# quiet cores and over 10 on two busy ones.
set -m
ctest --output-on-failure -L desktop -j "$(( $(nproc) > 6 ? $(nproc) / 2 : 3 ))" --timeout 1500 >"$journeys" 2>&1 &
journeys_pid=$!
set +m
status=0
if background cmake --build . -j "$jobs"; then
  background ctest --output-on-failure -LE desktop -j "$jobs" --timeout 1500 || status=$?
else
  status=1
  kill -- -"$journeys_pid" 2>/dev/null || true
fi
wait "$journeys_pid" || status=$?
cat "$journeys"
rm -f "$journeys"
exit "$status"
