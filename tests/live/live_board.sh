#!/usr/bin/env bash
# glyphkiln-cli live against a library's live sketch on a simulated Uno (simavr, the patched HD44780 model,
# behind the simulated PCF8574 backpack for the I2C libraries, simavr's pty serial part): the controller's
# character RAM and display RAM are compared byte for byte after showing files, --text, saves under
# --watch (in place and by rename), a reset of the board, a board that stops answering and comes back, and
# the 5 x 10 sketch; Ctrl+C while waiting for a quiet board ends at once. For the I2C libraries also: the
# backpack at another address and no backpack at all (an error naming the address and what answers), and
# the display unplugged and plugged in again under --watch. For LiquidCrystal also: frames damaged on the
# way (the host must say so and send again), and frames sent damaged straight to the board (answered with
# errors, the display unchanged).
#
# Usage: live_board.sh CLI AVR_WORK LIVE_SIM [WHY_MISSING [LIBRARY]]; exits 77 (skipped) naming what is
# missing.
set -euo pipefail
cli=$1
avr_work=$2
sim=$3
missing=${4:-"the simulation host live_sim"}
library=${5:-liquidcrystal}
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "SKIPPED: $1 (tools/deps.sh installs it)"
  exit 77
}
[[ -n $sim && -x $sim ]] || skip "$missing"
command -v python3 >/dev/null || skip "python3"
source "$here/../support/avr_uno.sh"
avr_require

tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  board_stop || true
  rm -rf "$tmp"
}
trap cleanup EXIT
source "$here/board.sh"


# A glyph file from NAME:HEX pairs, one hex byte per row.
glyphs() {
  python3 - "$@" <<'PY'
import sys
for item in sys.argv[1:]:
    name, rows = item.split(":")
    print("glyph " + name)
    for i in range(0, len(rows), 2):
        value = int(rows[i:i + 2], 16)
        print("".join("#" if value >> (4 - c) & 1 else "." for c in range(5)))
    print()
PY
}

spaces() { printf '20%.0s' $(seq 1 "$1"); }

# Expected RAM: the characters at slots 0.. over what character RAM held at boot; line 1 and line 2 of
# display RAM (0x00 and 0x40, 40 bytes each), the rest spaces as Clear display leaves them.
expect_ram() { # name cgram-prefix line1-hex [line2-hex]
  local name=$1 want_cgram=$2 line1=$3 line2=${4:-}
  want_cgram=$want_cgram${boot_cgram:${#want_cgram}}
  local want_ddram=$line1$(spaces $((64 - ${#line1} / 2)))$line2$(spaces $((64 - ${#line2} / 2)))
  board_dump
  if [[ $cgram != "$want_cgram" ]]; then
    fail "$name: character RAM $cgram, expected $want_cgram"
  elif [[ $ddram != "$want_ddram" ]]; then
    fail "$name: display RAM $ddram, expected $want_ddram"
  else
    echo "controller as expected: $name"
  fi
}

a=0e11111f11111100
b=1e11111e11111e00
c=0e11101010110e00
d=040e1f040404040400
d=${d:0:16}
b2=1f1f1f1f1f1f1f1f

board_start "$cli" "$avr_work" "$sim" "$tmp" 8 "$library" ||
  { cat "$tmp/sim.log"; fail "the simulated board did not start"; exit 1; }
echo "$library live sketch for the simulated Uno: $(tr '\n' ' ' <"$tmp/size.txt")"
wait_for_greeting() { # the board's first greeting, in its traffic (LiquidCrystal_I2C's start takes a second)
  local i
  for ((i = 0; i < 200; i++)); do
    grep -q '^out' "$tmp/traffic" 2>/dev/null && return 0
    sleep 0.05
  done
}
wait_count() { # FILE TEXT COUNT: waits until FILE holds TEXT COUNT times
  local i
  for ((i = 0; i < 400; i++)); do
    [[ $(grep -cF -- "$2" "$1" 2>/dev/null) -ge $3 ]] && return 0
    sleep 0.05
  done
  return 1
}
wait_for_greeting
sleep 0.5
board_dump
boot_cgram=$cgram
ready=$(printf 'glyphkiln live' | od -An -tx1 | tr -d ' \n')
[[ ${ddram:0:${#ready}} == "$ready" ]] && echo "ready line shown at boot" || fail "no ready line at boot: $ddram"
[[ $library == liquidcrystal || $backlight == on ]] || fail "the backlight is $backlight after the start"

glyphs a:$a b:$b c:$c >"$tmp/set.glyphs"

# Once: the characters in order on line 1.
if "$cli" live "$tmp/set.glyphs" --port "$board_port" 2>"$tmp/once.log"; then
  expect_ram "three characters" "$a$b$c" 000102
else
  fail "live on the simulated board: $(cat "$tmp/once.log")"
fi

# --text with escapes and a character of the ROM (° is 0xDF in A00), one per line.
if "$cli" live "$tmp/set.glyphs" --port "$board_port" --text 'A\0B°' --text '\2\1' 2>"$tmp/text.log"; then
  expect_ram "--text on two lines" "$a$b$c" 410042df 0201
else
  fail "live --text: $(cat "$tmp/text.log")"
fi

# --watch: a save by rename and a save in place, each sending what changed; then a reset of the board.
"$cli" live "$tmp/set.glyphs" --port "$board_port" --watch -v 2>"$tmp/watch.log" &
watcher=$!
pids+=("$watcher")
wait_for "$tmp/watch.log" "following" || fail "--watch did not start"
glyphs a:$a b:$b2 c:$c >"$tmp/set.glyphs.new"
mv "$tmp/set.glyphs.new" "$tmp/set.glyphs"
if wait_for "$tmp/watch.log" "sent 1 change(s)"; then
  expect_ram "a character changed, saved by rename" "$a$b2$c" 000102
else
  fail "--watch missed a rename-save"
fi
glyphs a:$a b:$b2 c:$c d:$d >"$tmp/set.glyphs"
if wait_for "$tmp/watch.log" "sent 2 change(s)"; then
  expect_ram "a character added, saved in place" "$a$b2$c$d" 00010203
else
  fail "--watch missed a save in place"
fi
# Each recovery below is told by one more "everything sent again" than before it.
recovered() { grep -c "everything sent again" "$tmp/watch.log" || true; }
before=$(recovered)
kill -USR2 "$board_pid"
if wait_count "$tmp/watch.log" "everything sent again" $((before + 1)); then
  expect_ram "after the board's reset" "$a$b2$c$d" 00010203
else
  fail "--watch did not send everything again after the board's reset"
fi
# A board that stops answering (its simulation stopped, as a hung board is) and comes back: waited for,
# said, and everything sent again.
before=$(recovered)
kill -STOP "$board_pid"
glyphs a:$a b:$b c:$c d:$d >"$tmp/set.glyphs"
if wait_for "$tmp/watch.log" "no answer from the board on '$board_port' for 1 s; waiting (Ctrl+C ends)"; then
  sleep 1.5
  kill -CONT "$board_pid"
  if wait_count "$tmp/watch.log" "is back: everything sent again" $((before + 1)); then
    expect_ram "a board that stopped answering and came back" "$a$b$c$d" 00010203
  else
    fail "--watch did not send everything again when the board answered again"
  fi
else
  kill -CONT "$board_pid"
  fail "--watch did not say that the board stopped answering"
fi
grep -q "has started again" "$tmp/watch.log" && [[ $(grep -c "has started again" "$tmp/watch.log") -gt 1 ]] &&
  fail "a board that stopped answering was taken for one that started again"
if [[ $library != liquidcrystal ]]; then
  # The display unplugged under --watch (nothing answers at its address) and plugged in again: the board
  # says so with the next frame, the host waits, and the board starts the display again when it is back.
  before=$(recovered)
  kill -HUP "$board_pid"
  glyphs a:$a b:$b2 c:$c d:$d >"$tmp/set.glyphs"
  if wait_for "$tmp/watch.log" "does not answer (unplugged?); waiting for it"; then
    kill -HUP "$board_pid"
    if wait_count "$tmp/watch.log" "is back: everything sent again" $((before + 1)); then
      expect_ram "the display plugged in again" "$a$b2$c$d" 00010203
    else
      fail "--watch did not send everything again to the display plugged in again"
    fi
  else
    kill -HUP "$board_pid"
    fail "--watch did not say that the display was unplugged: $(tail -n 3 "$tmp/watch.log")"
  fi
fi
kill "$watcher"
wait "$watcher" 2>/dev/null || true

# Ctrl+C while waiting for a board that does not answer ends at once, closing the port.
kill -STOP "$board_pid"
"$cli" live "$tmp/set.glyphs" --port "$board_port" --wait 60 2>"$tmp/interrupted.log" &
waiting=$!
sleep 1
kill -INT "$waiting"
interrupted=$(date +%s%N)
status=0
wait "$waiting" || status=$?
took=$((($(date +%s%N) - interrupted) / 1000000))
kill -CONT "$board_pid"
if [[ $status == 1 && $took -lt 500 ]] && grep -q "stopped while waiting for the board on '$board_port'" "$tmp/interrupted.log"; then
  echo "Ctrl+C while waiting: ended in $took ms"
else
  fail "Ctrl+C while waiting: status $status after $took ms: $(cat "$tmp/interrupted.log")"
fi
glyphs a:$a b:$b c:$c >"$tmp/set.glyphs"

if [[ $library == liquidcrystal ]]; then
# Frames damaged on the way (after the greeting and the clear, three loads and a write sent at once: a bit
# flipped in the first load, the second losing its end with the third right behind it, the write cut in half): the
# board refuses them, the host says so and sends them again, and the display ends as it should, with no
# wait for an answer that does not come.
python3 "$here/live_peer.py" proxy "$board_port" "$tmp/proxy" 1 4 2 &
pids+=($!)
wait_for_link() { local i; for ((i = 0; i < 100; i++)); do [[ -e $1 ]] && return 0; sleep 0.05; done; return 1; }
wait_for_link "$tmp/proxy" || fail "the proxy did not start"
if "$cli" live "$tmp/set.glyphs" --port "$tmp/proxy" 2>"$tmp/proxy.log"; then
  grep -q "the board got a damaged frame (checksum); sent again" "$tmp/proxy.log" ||
    fail "the host did not report the flipped bit: $(cat "$tmp/proxy.log")"
  grep -q "the board got a frame cut short; sent again" "$tmp/proxy.log" ||
    fail "the host did not report the cut frame: $(cat "$tmp/proxy.log")"
  [[ $(grep -c "the board got a damaged frame (checksum); sent again" "$tmp/proxy.log") -ge 2 ]] ||
    fail "the host did not report the frame that lost its end: $(cat "$tmp/proxy.log")"
  grep -q "no answer from the board" "$tmp/proxy.log" &&
    fail "a frame behind one that lost its end was lost with it: $(cat "$tmp/proxy.log")"
  expect_ram "after damaged frames, sent again" "$a$b$c$d" 000102
else
  fail "live through the damaging proxy: $(cat "$tmp/proxy.log")"
fi
kill "${pids[-1]}"

# Damaged and refused frames straight to the board: each answered with its error, nothing changed.
if python3 "$here/live_peer.py" frames "$board_port"; then
  expect_ram "unchanged by refused frames" "$a$b$c$d" 000102
else
  fail "the board answered a damaged frame wrongly"
fi
# A frame cut by a reset: the board refuses commands until greeted; the host greets and shows again.
if python3 "$here/live_peer.py" frames "$board_port" "$board_pid" >"$tmp/reset.log"; then
  tail -n 2 "$tmp/reset.log"
else
  cat "$tmp/reset.log"
  fail "a frame cut by a reset"
fi
if "$cli" live "$tmp/set.glyphs" --port "$board_port" 2>"$tmp/again.log"; then
  expect_ram "shown again after a reset" "$a$b$c$d" 000102
else
  fail "live after a reset: $(cat "$tmp/again.log")"
fi
fi

# The 5 x 10 live sketch: one line in the 5 x 10 font, each character 16 bytes of character RAM.
board_stop
mkdir -p "$tmp/tall"
board_start "$cli" "$avr_work" "$sim" "$tmp/tall" 10 "$library" || { fail "the 5 x 10 board did not start"; exit 1; }
tmp=$tmp/tall wait_for_greeting
board_dump
boot_cgram=$cgram
tall_a=0e1111111f1111111111
tall_b=1f101010101e10101010
glyphs t1:$tall_a t2:$tall_b >"$tmp/tall.glyphs"
if "$cli" live "$tmp/tall.glyphs" --port "$board_port" 2>"$tmp/tall.log"; then
  expect_ram "5 x 10 characters" "${tall_a}000000000000${tall_b}000000000000" 0002
  [[ $function == "1 lines, 5x10" ]] || fail "the 5 x 10 sketch set the function to $function"
else
  fail "live on the 5 x 10 board: $(cat "$tmp/tall.log")"
fi
# 5 x 8 characters on the 5 x 10 board: rows 8 and 9 blank.
glyphs a:$a >"$tmp/short.glyphs"
if "$cli" live "$tmp/short.glyphs" --port "$board_port" 2>"$tmp/short.log"; then
  expect_ram "5 x 8 characters on the 5 x 10 board" "${a}0000000000000000${tall_b}000000000000" 00
else
  fail "5 x 8 characters on the 5 x 10 board: $(cat "$tmp/short.log")"
fi
glyphs t1:$tall_a t2:$tall_a t3:$tall_a t4:$tall_a t5:$tall_a >"$tmp/five.glyphs"
"$cli" live "$tmp/five.glyphs" --port "$board_port" 2>"$tmp/five.log" && fail "five 5 x 10 characters were sent"
grep -q "5 characters, but the display holds 4 of 5 x 10" "$tmp/five.log" || fail "five 5 x 10 characters: $(cat "$tmp/five.log")"

# The backpack at another address than the sketch's (a PCF8574A board at 0x3F), and no backpack at all: the
# error names the address, says what answers and what to pass to sketch --live. hd44780_I2Cexp finds the
# backpack itself: its sketch is told 0x27 here; without an address and a backpack its begin() fails.
if [[ $library != liquidcrystal ]]; then
  board_stop
  given=()
  [[ $library == hd44780-i2cexp ]] && given=(--address 0x27)
  for case in away none; do
    mkdir -p "$tmp/$case"
    backpack=0x3f
    [[ $case == none ]] && backpack=none
    options=("${given[@]}")
    [[ $case == none ]] && options=()
    board_start "$cli" "$avr_work" "$sim" "$tmp/$case" 8 "$library" "$backpack" "${options[@]}" ||
      { fail "the board without its display did not start"; continue; }
    got=0
    "$cli" live "$tmp/set.glyphs" --port "$board_port" 2>"$tmp/$case.log" || got=$?
    if [[ $case == away ]]; then
      want="drives a display at I2C address 0x27, but nothing answers there; what answers is 0x3F. Upload the sketch for that address: glyphkiln-cli sketch --live --library $library --size 16x2 --address 0x3F"
    elif [[ $library == hd44780-i2cexp ]]; then
      want="could not start it (status -4: no such device or address); nothing answers on its I2C bus"
    else
      want="drives a display at I2C address 0x27, but nothing answers there; nothing answers on its I2C bus"
    fi
    if [[ $got == 1 ]] && grep -qF -- "$want" "$tmp/$case.log"; then
      echo "as expected: the display at no address the sketch reaches ($case)"
    else
      fail "$case: status $got, $(cat "$tmp/$case.log")"
    fi
    board_stop
  done
fi

finish "all as expected"
