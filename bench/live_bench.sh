#!/usr/bin/env bash
# glyphkiln-cli live --watch on the simulated Uno (tests/live/live_sim), for each library's live sketch (the
# I2C ones behind the simulated PCF8574 backpack): how long 1 and 8 changed characters take to show, and how
# much of it the library itself needs.
#   floor      the library alone writing the same characters (createChar for each, nothing else), in a
#              sketch of its own, timed on the board between two marks sent on the serial line
#   total      the live sketch, from the first byte of the change reaching the board to its last
#              acknowledgement leaving it (by then the display has the characters)
#   overhead   total - floor: the frames on the serial line, their checks and answers, what the host adds
#   wall       from the save (a rename) to the last acknowledgement, as the host's clock sees it
# All on the board's own clock (simulated time), except wall. simavr 1.6's I2C takes 9 of its microseconds
# per byte whatever the clock (near 1 MHz); the I2C figures are also given for a 100 kHz bus (the
# PCF8574's limit) and a 400 kHz one (a PCA8574), by counting the bus's bytes (address and data, 9 clocks
# each) and its transmissions (start and stop, 2 clocks) and putting their time at that clock in place of
# the simulated one.
# Usage: bench/live_bench.sh [BUILD_DIR] [ROUNDS] [LIBRARY...]
#        (default build, 5 rounds, the median printed; every library)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-5}
shift $(($# < 2 ? $# : 2))
libraries=("$@")
[[ ${#libraries[@]} -gt 0 ]] || libraries=(liquidcrystal liquidcrystal-i2c hd44780-i2cexp liquidcrystal-pcf8574)
cli=$build/cli/glyphkiln-cli
sim=$build/tests/live/live_sim
avr_work=$build/tests/sketch/avr
[[ -x $cli && -x $sim ]] || { echo "build first: $cli and $sim are needed" >&2; exit 1; }
tmp=$(mktemp -d)
watcher=
floor_pid=
trap '[[ -n $watcher ]] && kill $watcher 2>/dev/null; [[ -n $floor_pid ]] && kill $floor_pid 2>/dev/null; board_stop; rm -rf "$tmp"' EXIT
source tests/live/board.sh

set_of() { # COUNT VALUE [GLYPHS]: GLYPHS glyphs (8), the first COUNT of which have rows of VALUE
  local count=$1 value=$2 glyphs=${3:-8} i r
  for ((i = 0; i < glyphs; i++)); do
    echo "glyph g$i"
    for ((r = 0; r < 8; r++)); do
      if ((i < count && (value >> r) & 1)); then echo "#####"; else echo "#...#"; fi
    done
    echo
  done
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Milliseconds on the board for the part of TRAFFIC from the first "in" to the last "out" (or between the
# marks S and E sent out), at the simulated bus and at 100 and 400 kHz: "sim at100 at400".
figures() { # TRAFFIC marks|exchange
  awk -v mode="$2" '
    $1 == "in" && !first { first = $2 }
    $1 == "out" && mode == "marks" && $3 == "53" { from = $2 }
    $1 == "out" && mode == "marks" && $3 == "45" { to = $2 }
    $1 == "out" { last = $2 }
    $1 == "start" { starts[n++] = $2 }
    $1 == "bus" || $1 == "read" { bytes[m++] = $2 }
    END {
      if (mode == "exchange") { from = first; to = last }
      s = 0; b = 0
      for (i = 0; i < n; i++) if (starts[i] >= from && starts[i] <= to) s++
      for (i = 0; i < m; i++) if (bytes[i] >= from && bytes[i] <= to) b++
      sim = (to - from) / 1000
      # Each byte took 9 us in the simulation; at F kHz it takes 9000 / F us, and each transmission adds a
      # start and a stop.
      printf "%.2f %.2f %.2f\n", sim, sim + ((s + b) * (9000 / 100 - 9) + s * 2000 / 100) / 1000,
        sim + ((s + b) * (9000 / 400 - 9) + s * 2000 / 400) / 1000
    }' "$1"
}

# The library alone: a sketch that loads COUNT characters, between the marks S and E on the serial line.
floor() { # LIBRARY COUNT DIR
  local library=$1 count=$2 dir=$3 wiring=()
  mkdir -p "$dir"
  set_of "$count" 85 "$count" >"$dir/floor.glyphs"
  "$cli" sketch "$dir/floor.glyphs" --library "$library" -o "$dir/floor.ino"
  local first last
  first=$(grep -n 'lcd.createChar(' "$dir/floor.ino" | head -n 1 | cut -d: -f1)
  last=$(grep -n 'lcd.createChar(' "$dir/floor.ino" | tail -n 1 | cut -d: -f1)
  sed -i -e "${last}a\\  Serial.write('E');" -e "${first}i\\  Serial.write('S');" \
    -e 's/^void setup() {$/void setup() {\n  Serial.begin(115200);/' "$dir/floor.ino"
  bash tests/sketch/avr_sketches.sh elf "$cli" "$avr_work" "$dir/floor.ino" "$library" >/dev/null
  [[ $library != liquidcrystal ]] && wiring=(--backpack 0x27)
  "$sim" "${wiring[@]}" "$dir/floor.elf" 2 "$dir/pty" "$dir/dump" "$dir/traffic" >/dev/null 2>&1 &
  floor_pid=$!
  local i
  # SIGUSR1 flushes the traffic file, once the simulation has said where its pty is (its handler is set).
  for ((i = 0; i < 200; i++)); do
    [[ -s $dir/pty ]] && break
    sleep 0.05
  done
  for ((i = 0; i < 400; i++)); do
    kill -USR1 "$floor_pid" 2>/dev/null || true
    sleep 0.05
    grep -q '^out [0-9]* 45$' "$dir/traffic" 2>/dev/null && break
  done
  kill "$floor_pid" 2>/dev/null || true
  wait "$floor_pid" 2>/dev/null || true
  floor_pid=
  figures "$dir/traffic" marks
}

printf '%-22s %5s  %-26s  %-26s  %-26s  %s\n' library chars "floor (sim / 100k / 400k)" "overhead" "total" wall
for library in "${libraries[@]}"; do
  dir=$tmp/$library
  mkdir -p "$dir"
  board_start "$cli" "$avr_work" "$sim" "$dir" 8 "$library"
  echo "# $library live sketch: $(tail -n +2 "$dir/size.txt" | grep -E 'Program|Data' | tr -s ' ' | tr '\n' ' ')"
  set_of 0 0 >"$dir/set.glyphs"
  "$cli" live "$dir/set.glyphs" --port "$board_port" --watch -v 2>"$dir/watch.log" &
  watcher=$!
  wait_for "$dir/watch.log" "following" 30 >/dev/null
  value=1
  for count in 1 8; do
    read -r floor_sim floor_100 floor_400 <<<"$(floor "$library" "$count" "$dir/floor-$count")"
    : >"$dir/wall" && : >"$dir/total"
    resent=$(grep -c "sent again" "$dir/watch.log" || true)
    for ((round = 0; round < rounds; round++)); do
      value=$(((value * 7 + 3) % 255 + 1))
      board_dump
      before=$(wc -l <"$dir/traffic")
      acks=$(grep -c "sent .* change" "$dir/watch.log" || true)
      set_of "$count" "$value" >"$dir/next.glyphs"
      saved=$(date +%s.%N)
      mv "$dir/next.glyphs" "$dir/set.glyphs"
      for ((i = 0; i < 400; i++)); do
        [[ $(grep -c "sent .* change" "$dir/watch.log" || true) -gt $acks ]] && break
        sleep 0.01
      done
      done_at=$(grep "sent .* change" "$dir/watch.log" | tail -n 1 | sed -n 's/.*acknowledged at \([0-9.]*\).*/\1/p')
      echo "$done_at $saved" | awk '{ printf "%.1f\n", ($1 - $2) * 1000 }' >>"$dir/wall"
      board_dump
      tail -n +$((before + 1)) "$dir/traffic" >"$dir/exchange"
      figures "$dir/exchange" exchange >>"$dir/total"
    done
    total_sim=$(cut -d' ' -f1 "$dir/total" | median)
    total_100=$(cut -d' ' -f2 "$dir/total" | median)
    total_400=$(cut -d' ' -f3 "$dir/total" | median)
    if [[ $library == liquidcrystal ]]; then
      fl="$floor_sim ms"
      ov=$(awk -v a="$total_sim" -v b="$floor_sim" 'BEGIN { printf "%.2f ms", a - b }')
      to="$total_sim ms"
    else
      fl="$floor_sim / $floor_100 / $floor_400 ms"
      ov=$(awk -v a="$total_sim $total_100 $total_400" -v b="$floor_sim $floor_100 $floor_400" \
        'BEGIN { split(a, x, " "); split(b, y, " "); printf "%.2f / %.2f / %.2f ms", x[1] - y[1], x[2] - y[2], x[3] - y[3] }')
      to="$total_sim / $total_100 / $total_400 ms"
    fi
    resent=$(($(grep -c "sent again" "$dir/watch.log" || true) - resent))
    printf '%-22s %5d  %-26s  %-26s  %-26s  %s ms%s\n' "$library" "$count" "$fl" "$ov" "$to" "$(median <"$dir/wall")" \
      "$([[ $resent -gt 0 ]] && echo " ($resent frame(s) sent again)")"
  done
  kill "$watcher" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true
  watcher=
  board_stop
done
echo "(median of $rounds rounds; floor and total on the board's clock, wall on the host's)"
