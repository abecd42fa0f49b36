#!/usr/bin/env bash
# glyphkiln-cli on large sources: wall time and peak resident memory of `show` (and `convert --to glyphs`)
# on generated Arduino-like files of 1 and 10 MB holding few or many glyphs, against the program doing
# nothing (--version). Prints the figures; fails on none of them.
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

measure() { # label, then the command; prints the median time and the largest peak memory of $runs runs
  local label=$1
  shift
  local times=() peak=0
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || { cat "$work/err"; exit 1; }
    read -r seconds kib <"$work/time"
    times+=("$seconds")
    ((kib > peak)) && peak=$kib
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  awk -v l="$label" -v t="$median" -v k="$peak" 'BEGIN { printf "%-44s %8.2f s %8.1f MiB\n", l, t, k / 1024 }'
}

generate "$work/small.ino" 1 100
generate "$work/few.ino" 10 100
generate "$work/many.ino" 10 10000
printf '%-44s %10s %12s\n' "" "time" "peak memory"
measure "glyphkiln-cli --version" "$cli" --version
measure "show, 1 MB source, 100 glyphs" "$cli" show --ascii "$work/small.ino"
measure "show, 10 MB source, 100 glyphs" "$cli" show --ascii "$work/few.ino"
measure "show, 10 MB source, 10000 glyphs" "$cli" show --ascii "$work/many.ino"
measure "convert --to glyphs, 10 MB, 10000 glyphs" "$cli" convert --to glyphs "$work/many.ino"
measure "show, 10 MB from standard input, 100 glyphs" sh -c "\"$cli\" show --ascii - <\"$work/few.ino\""
