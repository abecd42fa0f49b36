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
for language in \
  "polish|Zażółć gęślą|5a 61 01 02 03 04 20 67 05 06 6c 07|04001f0204081f00 02040e1111110e00 0c04060c04040e00 02040e1010110e00 00000e111f100e03 02040e100e011e00 00000e010f110f03" \
  "german|Größe Äpfel Übel|47 72 ef 01 65 20 02 70 66 65 6c 20 03 62 65 6c|0c12121412111600 0a0e11111f111100 0a11111111110e00" \
  "russian|Привет, мир!|01 70 02 03 65 04 2c 20 05 02 70 21|1f11111111111100 0000111315191100 00001e111e111e00 00001f0404040400 0000111b15111100" \
  "greek|Καλημέρα κόσμε|4b e0 01 02 e4 03 e6 e0 20 04 05 e5 e4 e3|100808040a111100 0000161911110100 02040e100c110e00 0000121418141200 02040e1111110e00"; do
  IFS='|' read -r name text codes letters <<<"$language"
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
done
finish "live --text: every language's letters and codes on the simulated controller"
