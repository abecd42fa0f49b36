#!/usr/bin/env bash
# Benchmarks Glyphkiln against a bare Qt window on a virtual X display, then typing at long names and a
# 100 MB settings file, and prints the figures; it fails only when it cannot build or run them, never on
# the figures.
# Usage: bash bench/run.sh [RUNS] [CLICKS]   (25 starts of each, 200 clicks by default)
# GLYPHKILN=path/to/glyphkiln measures another build of the program (an earlier
# commit, say) against the same references.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S bench -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.05
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
# The programs' own run-time folder, so Qt neither warns nor falls back at start.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

echo "Glyphkiln $(git describe --always --dirty 2>/dev/null || echo '(no git)'); $(nproc) cores," \
    "load $(cut -d' ' -f1 /proc/loadavg); Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6); Xvfb"
build-bench/window_bench suite "${GLYPHKILN:-build-bench/glyphkiln/glyphkiln}" build-bench/bare_window \
    "${1:-25}" "${2:-200}"
echo
echo "Typing into the name field, key press to repainted window:"
build-bench/typing_bench
echo
build-bench/settings_bench
echo
echo "Fitting pictures and a big font into the slots, beside exact matching (luma.lcd):"
bash bench/fit_bench.sh build-bench/fit_bench
