#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
cd "$build"
# The desktop journeys spend most of their time waiting for a program on an X server of their own,
# so they run beside the other tests instead of after them. The other tests yield the processor to
# them, so that the programs the journeys drive answer their input as promptly as on a quiet desktop.
journeys=$(mktemp)
ctest --output-on-failure -L desktop -j "$(( $(nproc) > 4 ? $(nproc) / 2 : 2 ))" --timeout 600 >"$journeys" 2>&1 &
journeys_pid=$!
status=0
nice -n 10 ctest --output-on-failure -LE desktop -j "$(nproc)" --timeout 600 || status=$?
wait "$journeys_pid" || status=$?
cat "$journeys"
rm -f "$journeys"
exit "$status"
