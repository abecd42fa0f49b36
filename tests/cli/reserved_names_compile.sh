#!/usr/bin/env bash
# Every name of arduino/ReservedNames.cpp's table given to glyphs, from a glyph file and from a sketch: the
# headers glyphkiln-cli writes compile with avr-g++ against Debian's Arduino AVR core and Wire, so each
# reserved name was renamed to one the core leaves free, and no glyph hides the core's classes.
#
#   reserved_names_compile.sh CLI TABLE WORK
#
# Exits 77 (skipped) with the missing package named when the toolchain or the core is not installed.
set -euo pipefail
cli=$(realpath "$1")
table=$(realpath "$2")
work=$3
source "$(dirname "$0")/../support/avr_uno.sh"
avr_require

rm -rf "$work"
mkdir -p "$work"
cd "$work"
# Serial and Serial_ both become Serial__: one glyph set cannot hold both, so the second is left out.
grep -Eo '^    "[A-Za-z0-9_]+",' "$table" | tr -d ' ",' |
  awk '{ names[NR] = $0; seen[$0] = 1 } END { for (i = 1; i <= NR; ++i) { stem = names[i]; sub(/_+$/, "", stem);
    if (stem == names[i] || !(stem in seen)) print names[i] } }' >names.txt
count=$(wc -l <names.txt)
[[ $count -gt 1000 ]] || { echo "FAIL: only $count names read from $table"; exit 1; }

rows=$'#....\n#....\n#....\n#....\n#....\n#....\n#....\n#....'
while read -r name; do printf 'glyph %s\n%s\n' "$name" "$rows"; done <names.txt >all.glyphs
sed 's/.*/byte &[8] = {16, 16, 16, 16, 16, 16, 16, 16};/' names.txt >all.ino

flags=("${uno[@]}" -std=gnu++11 -Os -I"$avr/libraries/Wire/src" -I. -Wall -Werror -fsyntax-only)
for input in all.glyphs all.ino; do
  "$cli" convert "$input" --to header --table icons -o "${input%.*}.h" 2>warnings.txt
  renamed=$(grep -c "read as '" warnings.txt || true)
  if [[ $renamed -ne $count ]]; then
    echo "FAIL: $input: $renamed of $count reserved names renamed"
    grep -v "read as '" warnings.txt | head
    exit 1
  fi
  cat >"sketch-${input%.*}.cpp" <<CPP
#include <Arduino.h>
#include <Wire.h>
#include "${input%.*}.h"
// The core's own types and objects stay usable after the glyphs.
String text;
Print* out = &Serial;
TwoWire* bus = &Wire;
int Sum() {
    int sum = 0;
    for (int i = 0; i < ICONS_COUNT; ++i)
        sum += icons[i][0];
    return sum;
}
CPP
  if ! avr-g++ "${flags[@]}" "sketch-${input%.*}.cpp" 2>errors.txt; then
    echo "FAIL: the header made from $input does not compile:"
    grep error errors.txt | head -20
    exit 1
  fi
done
echo "PASS: $count reserved names renamed and compiled, from a glyph file and from a sketch"
