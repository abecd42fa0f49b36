#!/usr/bin/env bash
# glyphkiln-cli on large sources: wall time, processor time and peak resident memory of `show` (and
# `convert --to glyphs`) on generated Arduino-like files of 1 and 10 MB holding few or many glyphs, against
# the program doing nothing (--version); its time beside `grep -c '{'` on the same 10 MB file, runs taken in
# turn so that the shared machine's load falls on both; peak memory on inputs made to grow it (100 MB of
# blanks, of one line, of one comment line, of NUL bytes). Prints the figures; fails on none of them.
# Usage: bash bench/cli_bench.sh [path/to/glyphkiln-cli]   (default: builds build-bench-cli/ in Release)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}

cli=${1:-}
if [[ -z $cli ]]; then
  cmake -S . -B build-bench-cli -DCMAKE_BUILD_TYPE=Release -DGLYPHKILN_TESTS=OFF >/dev/null
  cmake --build build-bench-cli --target glyphkiln-cli -j"$(nproc)" >/dev/null
  cli=build-bench-cli/cli/glyphkiln-cli
fi
[[ -x /usr/bin/time ]] || { echo "error: GNU time (/usr/bin/time) is needed: apt-get install time" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A file of `megabytes` MB: sketch code with comments, strings, directives and other arrays, and `glyphs`
# glyph arrays spread through it.
generate() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
path, megabytes, glyphs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
block = ('// Menu page: one entry per line, values from the sensor table { not a brace }\n'
         '#define ENTRY(n) { #n, n }\n'
         'static const char* const kLabels[] = {"temp {C}", "humidity", R"x(raw "string" })x"};\n'
         'int pins[6] = {12, 11, 5, 4, 3, 2};\n'
         '/* a block comment with byte fake[8] = {1, 2, 3, 4, 5, 6, 7, 8}; inside it */\n'
         'void Show(int page) {\n  lcd.setCursor(0, page % 2);\n  lcd.print(kLabels[page]);\n}\n')
size = megabytes * 1024 * 1024
blocks = size // len(block)
every = max(1, blocks // max(1, glyphs))
with open(path, 'w') as out:
    made = 0
    for i in range(blocks):
        out.write(block)
        if made < glyphs and i % every == 0:
            out.write('const byte g%d[8] PROGMEM = {0x%02X, B01010, 31, 0b10001, 017, 4, 0, %d};\n'
                      % (made, made % 32, made % 32))
            made += 1
PY
}

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

# One run: wall and processor seconds (user + system) and peak KiB into $work/time. A command that fails
# stops the benchmark, unless its status is the one given after --status.
run_once() {
  local status=0
  if [[ $1 == --status ]]; then
    status=$2
    shift 2
  fi
  local got=0
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || got=$?
  if ((got != status)); then
    cat "$work/err"
    exit 1
  fi
  # GNU time puts "Command exited with non-zero status N" before the figures.
  tail -n 1 "$work/time" | awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' >"$work/run"
}

measure() { # label, then the command; prints the median times and the largest peak memory of $runs runs
  local label=$1
  shift
  local walls=() cpus=() peak=0
  for ((i = 0; i < runs; i++)); do
    run_once "$@"
    read -r seconds cpu kib <"$work/run"
    walls+=("$seconds")
    cpus+=("$cpu")
    ((kib > peak)) && peak=$kib
  done
  local wall cpu
  wall=$(printf '%s\n' "${walls[@]}" | median)
  cpu=$(printf '%s\n' "${cpus[@]}" | median)
  awk -v l="$label" -v t="$wall" -v c="$cpu" -v k="$peak" \
    'BEGIN { printf "%-50s %8.2f s %8.2f s %8.1f MiB\n", l, t, c, k / 1024 }'
}

# Milliseconds of one command, from the clock with nanoseconds (the shell's own fork included).
millis() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

generate "$work/small.ino" 1 100
generate "$work/few.ino" 10 100
generate "$work/many.ino" 10 10000
printf '%-50s %10s %10s %12s\n' "" "wall" "processor" "peak memory"
measure "glyphkiln-cli --version" "$cli" --version
measure "show, 1 MB source, 100 glyphs" "$cli" show --ascii "$work/small.ino"
measure "show, 10 MB source, 100 glyphs" "$cli" show --ascii "$work/few.ino"
measure "show, 10 MB source, 10000 glyphs" "$cli" show --ascii "$work/many.ino"
measure "convert --to glyphs, 10 MB, 10000 glyphs" "$cli" convert --to glyphs "$work/many.ino"
measure "show, 10 MB from standard input, 100 glyphs" sh -c "\"$cli\" show --ascii - <\"$work/few.ino\""

# Beside grep on the same file: processor milliseconds (perf stat's task-clock, mean of 3 x RUNS runs, which
# the shared machine's load moves little) where perf is at hand, else medians of the wall clock, runs in
# turn. Reading alone is show's time less the program's start (--version).
echo
if command -v perf >/dev/null && perf stat -e task-clock -o /dev/null true 2>/dev/null; then
  clock="processor"
  cost() {
    perf stat -x, -e task-clock -r $((3 * runs)) -o "$work/perf" -- "$@" >/dev/null 2>&1 || true
    awk -F, '/task-clock/ { printf "%.1f\n", $1 }' "$work/perf"
  }
  g=$(cost grep -c '{' "$work/few.ino")
  s=$(cost "$cli" show --ascii "$work/few.ino")
  v=$(cost "$cli" --version)
else
  clock="wall"
  grep_ms=() show_ms=() start_ms=()
  for ((i = 0; i < 3 * runs; i++)); do
    grep_ms+=("$(millis grep -c '{' "$work/few.ino")")
    show_ms+=("$(millis "$cli" show --ascii "$work/few.ino")")
    start_ms+=("$(millis "$cli" --version)")
  done
  g=$(printf '%s\n' "${grep_ms[@]}" | runs=$((3 * runs)) median)
  s=$(printf '%s\n' "${show_ms[@]}" | runs=$((3 * runs)) median)
  v=$(printf '%s\n' "${start_ms[@]}" | runs=$((3 * runs)) median)
fi
awk -v g="$g" -v s="$s" -v v="$v" -v c="$clock" 'BEGIN {
  printf "10 MB sketch, %s ms: grep -c { %.1f, show %.1f, program start (--version) %.1f\n", c, g, s, v
  printf "show / grep: %.1f times; reading alone (show - start) / grep: %.1f times\n", s / g, (s - v) / g
}'

# Inputs that grow a reader that keeps what it passes over: memory should stay near the program's own.
echo
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
size = 100 * 1000 * 1000
with open(work + '/blanks.ino', 'w') as out:
    out.write((' ' * 99 + '\n') * (size // 100))
with open(work + '/line.ino', 'w') as out:
    out.write('int x = 1; ' * (size // 11) + '\n')
with open(work + '/comment.ino', 'w') as out:
    out.write('// ' + 'c' * size + '\n')
PY
measure "show, 100 MB of blanks" "$cli" show "$work/blanks.ino"
measure "show, 100 MB on one line" "$cli" show "$work/line.ino"
measure "show, 100 MB comment line" "$cli" show "$work/comment.ino"
head -c 100000000 /dev/zero >"$work/zero.ino"
measure "show, 100 MB of NUL bytes (head -c /dev/zero)" --status 1 "$cli" show "$work/zero.ino"
measure "show -, 10 MB of NUL bytes (head -c /dev/zero |)" --status 1 \
  sh -c "head -c 10000000 /dev/zero | \"$cli\" show -"
