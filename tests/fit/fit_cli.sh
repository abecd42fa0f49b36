#!/usr/bin/env bash
# glyphkiln-cli fit on the command line: the report and the outputs of a picture and of a big font, and
# bad input (each a clear error, the right exit status, nothing written).
#   fit_cli.sh CLI EXAMPLES
set -uo pipefail
cli=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A picture of 3 x 1 cells: an exact fit needs 2 slots (the third cell is blank, the ROM's space).
{
  echo P1
  echo 15 8
  for y in 0 1 2 3 4 5 6 7; do
    row=""
    for x in $(seq 0 14); do
      if ((x < 5 && x == y % 5)) || ((x >= 5 && x < 10 && y == 6)); then row+="1 "; else row+="0 "; fi
    done
    echo "$row"
  done
} >three.pbm

expect() { # name status stderr-pattern command...
  local name=$1 status=$2 pattern=$3
  shift 3
  "$@" >"$name.out" 2>"$name.err"
  local got=$?
  if [[ $got != "$status" ]]; then
    fail "$name: exit status $got, expected $status"
    cat "$name.err"
  elif [[ -n $pattern ]] && ! grep -q -- "$pattern" "$name.err"; then
    fail "$name: standard error lacks '$pattern':"
    cat "$name.err"
  fi
}

# The report, and every output; the glyph file reads back as two glyphs.
expect exact 0 "" "$cli" fit three.pbm -o three.glyphs -o three.h -o three.ino -o three.png -o three.pbm.pbm
grep -q "slots used: 1 of 8 (an exact fit needs 1)" exact.out || fail "exact: report: $(cat exact.out)"
grep -q "dots wrong: 0 of 120" exact.out || fail "exact: no dots wrong expected: $(cat exact.out)"
[[ $("$cli" show three.glyphs | grep -c "^slot_0 *three.glyphs:") == 1 ]] || fail "the glyph file does not read back"
grep -q "^;   00 5f 20$" three.glyphs || fail "the glyph file's codes: $(grep '^;' three.glyphs)"
grep -q "PROGMEM" three.h && grep -q "lcd.createChar(slot, rowBuffer)" three.ino || fail "header or sketch"
[[ $(head -c 8 three.png | od -An -c | tr -d ' ') == '211PNG\r\n032\n' ]] || fail "three.png is no PNG"

# One slot fewer than needed: dots are lost and the worst cell named.
expect budget 0 "" "$cli" fit three.pbm --slots 0
grep -q "dots wrong: [1-9][0-9]* of 120 in 1 cells; worst cell: column 0, line 0" budget.out ||
  fail "budget: report: $(cat budget.out)"

# A big font: the budgets and the characters that lose dots at each.
expect font 0 "" "$cli" fit "$examples/clock16x2.bigfont" --slots 5 -o font.ino
grep -q "^  --slots 5: [0-9]* dots wrong: " font.out || fail "font: report: $(cat font.out)"
grep -q 'printBig("12:34", 0);' font.ino || fail "font: the sketch does not show 12:34"

# Bad input: a clear error, and nothing written.
printf 'not a picture' >junk.png
: >empty.png
expect unreadable 1 "cannot read junk.png as a picture" "$cli" fit junk.png -o out.glyphs
expect empty 1 "(the file is empty)" "$cli" fit empty.png -o out.glyphs
expect missing 1 "cannot read" "$cli" fit nowhere.png -o out.glyphs
expect too-large 1 "larger than the 16 x 2 display" "$cli" fit three.pbm --at 14,0 -o out.glyphs
expect too-many-cells 1 "larger than the 8 x 1 display" "$cli" fit three.pbm --cells 9x1 --size 8x1 -o out.glyphs
expect slots 2 "more than the 8 free slots" "$cli" fit three.pbm --slots 9 -o out.glyphs
expect extension 2 "must end in .glyphs, .h, .ino, .png or .pbm" "$cli" fit three.pbm -o out.txt
{
  echo "char 1"
  for i in $(seq 8); do echo "....."; done
  echo "char 2"
  for i in $(seq 16); do echo "....."; done
} >sizes.bigfont
expect sizes 1 "sizes.bigfont:10:1: error: '2' is 1 x 2 cells, but the font's characters are 1 x 1" \
  "$cli" fit sizes.bigfont -o out.ino
expect font-picture 1 "characters of one size side by side" "$cli" fit three.pbm --chars 0123 -o out.ino
ls out.* 2>/dev/null && fail "an output was written after an error"

if [[ $failures -gt 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "fit_cli: all passed"
