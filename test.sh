#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
source=$PWD
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Two jobs more than processors, as Ninja's own default: on a machine busy with other programs the
# build keeps its share of the processors.
cmake --build "$build" -j "$(( $(nproc) + 2 ))"
export QT_QPA_PLATFORM=offscreen
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$build"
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
exit "$status"
