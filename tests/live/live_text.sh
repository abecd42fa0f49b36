#!/usr/bin/env bash
# glyphkiln-cli live --text in Polish, German, Russian and Greek against the LiquidCrystal live sketch on
# the simulated Uno: character RAM must hold the glyph, then the letters the ROM lacks, byte for byte, and
# display RAM the line's codes (the same letters and codes as the sketch --text proof in
# tests/sketch/avr_sketches.sh).
#
# Usage: live_text.sh CLI AVR_WORK LIVE_SIM [WHY_MISSING]; exits 77 (skipped) naming what is missing.
set -euo pipefail
cli=$1
avr_work=$2
sim=$3
missing=${4:-"the simulation host live_sim"}
here=$(cd "$(dirname "$0")" && pwd)

source "$here/board.sh"
board_script "$sim" "$missing"

board_start "$cli" "$avr_work" "$sim" "$tmp" || { cat "$tmp/sim.log"; fail "the simulated board did not start"; exit 1; }
sleep 0.5
board_dump
spaces() { printf '20%.0s' $(seq 1 "$1"); }

heart=000a1f1f0e040000
while IFS='|' read -r -u 3 name text codes letters; do
  [[ -z $name || $name == '#'* ]] && continue
  codes=${codes// /}
  letters=$heart${letters// /}
  if ! "$cli" live "$here/../sketch/fixtures/heart.glyphs" --port "$board_port" --text "$text" 2>"$tmp/$name.log"; then
    fail "live --text in $name: $(cat "$tmp/$name.log")"
    continue
  fi
  board_dump
  want_ddram=$codes$(spaces $((64 - ${#codes} / 2)))$(spaces 64)
  # Slots the text leaves alone keep what the last language put there.
  if [[ ${cgram:0:${#letters}} != "$letters" ]]; then
    fail "$name: character RAM ${cgram:0:${#letters}}, expected $letters"
  elif [[ $ddram != "$want_ddram" ]]; then
    fail "$name: display RAM $ddram, expected $want_ddram"
  else
    echo "controller as expected: live --text in $name"
  fi
done 3<"$here/../sketch/fixtures/languages.txt"
finish "live --text: every language's letters and codes on the simulated controller"
