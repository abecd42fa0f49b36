#!/usr/bin/env bash
# glyphkiln-cli live --screen against the LiquidCrystal live sketch on the simulated Uno: each screen of a
# screens file, shown in turn, leaves in display RAM the cells plan gives it and in character RAM its
# characters in the slots plan gives them, byte for byte; a screen the file does not have is an error.
#
# Usage: live_screens.sh CLI AVR_WORK LIVE_SIM [WHY_MISSING]; exits 77 (skipped) naming what is missing.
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
screens=$here/../plan/fixtures/four.screens
"$cli" plan "$screens" --format cells >"$tmp/cells"
spaces() { printf '20%.0s' $(seq 1 "$1"); }

for name in clock czech german polish; do
  if ! "$cli" live "$screens" --screen "$name" --port "$board_port" 2>"$tmp/$name.log"; then
    fail "live --screen $name: $(cat "$tmp/$name.log")"
    continue
  fi
  board_dump
  # The screen's block of plan's cells: two lines of 16 codes, then its slots.
  block=$(sed -n "/^screen $name\$/,/^screen /p" "$tmp/cells")
  line1=$(sed -n 's/^line //p' <<<"$block" | sed -n 1p)
  line2=$(sed -n 's/^line //p' <<<"$block" | sed -n 2p)
  want_ddram=$line1$(spaces 48)$line2$(spaces 48)
  if [[ $ddram != "$want_ddram" ]]; then
    fail "$name: display RAM $ddram, expected $want_ddram"
    continue
  fi
  wrong=0
  while read -r _ slot rows; do
    held=${cgram:$((slot * 16)):16}
    [[ $held == "$rows" ]] || { fail "$name: slot $slot holds $held, expected $rows"; wrong=1; }
  done < <(grep '^slot ' <<<"$block")
  [[ $wrong == 0 ]] && echo "controller as expected: live --screen $name"
done

if "$cli" live "$screens" --screen nosuch --port "$board_port" 2>"$tmp/nosuch.log"; then
  fail "live --screen nosuch succeeded"
elif ! grep -q "no screen named 'nosuch' in .*four.screens (it has clock, czech, german, polish)" "$tmp/nosuch.log"; then
  fail "live --screen nosuch: $(cat "$tmp/nosuch.log")"
else
  echo "refused: a screen the file does not have"
fi
finish "live --screen: every screen's cells and characters on the simulated controller"
