#!/usr/bin/env bash
# glyphkiln-cli live --watch: the time from a save to the board's last acknowledgement, for 1 and for 8
# changed characters, on the simulated Uno (tests/live/live_sim) running the LiquidCrystal live sketch:
#   wall       from the save (the rename) to the last acknowledgement, as the host's clock sees it, and the
#              part of it from the moment the host noticed the save
#   simulated  from the first byte the board receives to the last it sends, in the board's own time
#   115200     the bytes of that exchange both ways at 10 bits each, at 115 200 baud (the line alone)
# Usage: bench/live_bench.sh [BUILD_DIR] [ROUNDS]   (default build, 5 rounds; the median is printed)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-5}
cli=$build/cli/glyphkiln-cli
sim=$build/tests/live/live_sim
[[ -x $cli && -x $sim ]] || { echo "build first: $cli and $sim are needed" >&2; exit 1; }
tmp=$(mktemp -d)
watcher=
trap '[[ -n $watcher ]] && kill $watcher 2>/dev/null; board_stop; rm -rf "$tmp"' EXIT
source tests/live/board.sh
mkdir -p "$build/bench-live"
board_start "$cli" "$build/tests/sketch/avr" "$sim" "$tmp"
echo "live sketch (LiquidCrystal, Uno): $(tail -n +2 "$tmp/size.txt" | grep -E 'Program|Data' | tr -s ' ' | tr '\n' ' ')"

set_of() { # value: 8 glyphs, the first COUNT of which have rows of VALUE
  local count=$1 value=$2 i r
  for ((i = 0; i < 8; i++)); do
    echo "glyph g$i"
    for ((r = 0; r < 8; r++)); do
      if ((i < count && (value >> r) & 1)); then echo "#####"; else echo "#...#"; fi
    done
    echo
  done
}
set_of 0 0 >"$tmp/set.glyphs"
"$cli" live "$tmp/set.glyphs" --port "$board_port" --watch -v 2>"$tmp/watch.log" &
watcher=$!
wait_for "$tmp/watch.log" "following" 20

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
value=1
for count in 1 8; do
  : >"$tmp/wall" && : >"$tmp/host" && : >"$tmp/simulated" && : >"$tmp/line"
  for ((round = 0; round < rounds; round++)); do
    value=$(((value * 7 + 3) % 255 + 1))
    board_dump
    before=$(wc -l <"$tmp/traffic")
    acks=$(grep -c "sent .* change" "$tmp/watch.log" || true)
    set_of "$count" "$value" >"$tmp/next.glyphs"
    saved=$(date +%s.%N)
    mv "$tmp/next.glyphs" "$tmp/set.glyphs"
    for ((i = 0; i < 400; i++)); do
      [[ $(grep -c "sent .* change" "$tmp/watch.log" || true) -gt $acks ]] && break
      sleep 0.01
    done
    done_at=$(grep "sent .* change" "$tmp/watch.log" | tail -n 1 | sed -n 's/.*acknowledged at \([0-9.]*\).*/\1/p')
    echo "$done_at $saved" | awk '{ printf "%.1f\n", ($1 - $2) * 1000 }' >>"$tmp/wall"
    grep "sent .* change" "$tmp/watch.log" | tail -n 1 | sed -n 's/.*: \([0-9.]*\) ms from noticing.*/\1/p' >>"$tmp/host"
    board_dump
    tail -n +$((before + 1)) "$tmp/traffic" >"$tmp/exchange"
    awk '$1 == "in" && !first { first = $2 } $1 == "out" { last = $2 } END { printf "%.2f\n", (last - first) / 1000 }' \
      "$tmp/exchange" >>"$tmp/simulated"
    awk 'END { printf "%.2f\n", NR * 10 / 115200 * 1000 }' "$tmp/exchange" >>"$tmp/line"
  done
  printf '%d character(s): save to last acknowledgement %s ms wall (%s ms of it from the host noticing the save), %s ms simulated, %s ms at 115200 baud (median of %d)\n' \
    "$count" "$(median <"$tmp/wall")" "$(median <"$tmp/host")" "$(median <"$tmp/simulated")" "$(median <"$tmp/line")" "$rounds"
done
