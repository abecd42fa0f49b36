#!/usr/bin/env bash
# glyphkiln-cli live's errors against boards faked on ptys this test opens (live_peer.py fake): a missing port,
# a busy one, no permission, a silent board, another sketch, another protocol version, an I2C display that
# does not answer where several addresses do, more characters than slots, --rom as the other commands take
# it, a board that starts again, and a port that goes away under --watch and comes back. Each: the message,
# the exit status, and what reached the board.
#
# Usage: live_fakes.sh CLI; exits 77 (skipped) without python3.
set -euo pipefail
cli=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v python3 >/dev/null || { echo "SKIPPED: python3 is not installed"; exit 77; }

tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
source "$here/board.sh"


glyph() { # name: a glyph file of one character per name
  local name
  for name in "$@"; do
    printf 'glyph %s\n.....\n.#.#.\n#####\n#####\n.###.\n..#..\n.....\n.....\n\n' "$name"
  done
}
glyph one two >"$tmp/two.glyphs"
glyph c1 c2 c3 c4 c5 c6 c7 c8 c9 >"$tmp/nine.glyphs"

# A fake board of MODE behind a link of a name no other test uses (QtSerialPort locks ports by name).
fake() { # mode
  link=$tmp/port-$1-$$
  log=$tmp/$1.frames
  python3 "$here/live_peer.py" fake "$1" "$link" "$log" &
  pids+=($!)
  local i
  for ((i = 0; i < 100; i++)); do [[ -e $link ]] && return 0; sleep 0.05; done
  fail "the fake board '$1' did not start"
}

# expect NAME STATUS MESSAGE -- ARGUMENTS: glyphkiln-cli live ARGUMENTS exits STATUS saying MESSAGE.
expect() {
  local name=$1 status=$2 message=$3
  shift 4
  local got=0
  timeout 30 "$cli" live "$@" >"$tmp/out" 2>"$tmp/err" || got=$?
  if [[ $got != "$status" ]]; then
    fail "$name: status $got, expected $status: $(cat "$tmp/err")"
  elif ! grep -qF -- "$message" "$tmp/err"; then
    fail "$name: no '$message' in: $(cat "$tmp/err")"
  else
    echo "as expected: $name"
  fi
}

expect "no such port" 1 "no serial port '$tmp/none'" -- "$tmp/two.glyphs" --port "$tmp/none"
expect "no port given" 2 "--port is required" -- "$tmp/two.glyphs"
expect "nothing to show" 2 "nothing to show" -- --port "$tmp/none"

fake silent
expect "a silent board" 1 "no answer on '$link' within 1 s: is the live sketch on the board?" -- \
  "$tmp/two.glyphs" --port "$link" --wait 1
grep -q '^H ' "$log" || fail "no greeting was asked of the silent board"
[[ $(grep -c '^H ' "$log") -ge 2 ]] || fail "the greeting was not asked again while the board might boot"

fake chatter
expect "another sketch" 1 "answers, but not as glyphkiln's live sketch" -- "$tmp/two.glyphs" --port "$link" --wait 1

fake version
expect "another version" 1 "speaks protocol version 9, this glyphkiln-cli version 2" -- "$tmp/two.glyphs" --port "$link"
grep -q '^L ' "$log" && fail "characters were sent to a board of another version"

fake away
expect "a display at another address" 1 "drives a display at I2C address 0x27, but nothing answers there; what answers (one is the backpack): 0x3F, 0x50. Upload the sketch for that address: glyphkiln-cli sketch --live --library liquidcrystal-i2c --size 16x2 --address ADDRESS" -- \
  "$tmp/two.glyphs" --port "$link"
grep -q '^[LCW] ' "$log" && fail "commands were sent to a board whose display does not answer"

fake board
expect "more characters than slots" 1 "9 characters, but the display holds 8" -- "$tmp/nine.glyphs" --port "$link"
grep -q '^L ' "$log" && fail "characters were sent although they do not fit"
expect "shown" 0 "2 character(s) on the 16 x 2 display" -- "$tmp/two.glyphs" --port "$link"
heart=000a1f1f0e040000
[[ $(grep '^cgram' "$log" | tail -n 1) == "cgram $heart$heart"* && $(grep -c '^W ' "$log") == 1 ]] ||
  fail "the board got: $(cat "$log")"
# --rom as show and render take it, in capitals too (é is 0xE9 in A02); an unknown ROM is a usage error.
expect "--rom A02" 0 "2 character(s) on the 16 x 2 display" -- "$tmp/two.glyphs" --port "$link" --rom A02 --text 'é\1'
grep -q '^W [0-9]* 0000e901$' "$log" || fail "--rom A02: the board got $(grep '^W' "$log" | tail -n 1)"
expect "--rom of no ROM" 2 "unknown ROM 'a01'" -- "$tmp/two.glyphs" --port "$link" --rom a01

# Busy: the port held by a watching live, then asked for by another.
"$cli" live "$tmp/two.glyphs" --port "$link" --watch 2>"$tmp/holder.log" &
pids+=($!)
wait_for "$tmp/holder.log" "following" 10 || fail "the first live did not start"
expect "a busy port" 1 "'$link' is busy: another program has it open" -- "$tmp/two.glyphs" --port "$link"
kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null || true

# No permission: the pty as a user who may not open it (needs root to switch user, as CI has).
if [[ $(id -u) == 0 ]] && command -v setpriv >/dev/null; then
  cp "$cli" "$tmp/cli" && chmod 755 "$tmp" "$tmp/cli" "$tmp/two.glyphs"
  got=0
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$tmp/cli" live "$tmp/two.glyphs" --port "$(readlink "$link")" \
    2>"$tmp/err" || got=$?
  if [[ $got == 1 ]] && grep -qE "no permission to open '.*': it belongs to the group [a-z_]*; join it \(sudo usermod -aG" "$tmp/err"; then
    echo "as expected: no permission"
  else
    fail "no permission: status $got: $(cat "$tmp/err")"
  fi
else
  echo "not run: no permission (needs root to run as another user)"
fi

# A board that starts again (a greeting unasked, then refusals until greeted): everything is sent again.
fake reboot
"$cli" live "$tmp/two.glyphs" --port "$link" --watch 2>"$tmp/reboot.log" &
pids+=($!)
if wait_for "$tmp/reboot.log" "everything sent again" 10; then
  [[ $(grep -c '^W ' "$log") -ge 2 ]] && echo "as expected: a board that starts again" ||
    fail "not everything was sent again: $(cat "$log")"
else
  fail "the restart of the board was not noticed"
fi
kill "${pids[-1]}"

# The cable pulled under --watch: said, waited for, everything sent again to the port that came back.
fake vanish
"$cli" live "$tmp/two.glyphs" --port "$link" --watch 2>"$tmp/vanish.log" &
pids+=($!)
if wait_for "$tmp/vanish.log" "went away (cable pulled?); waiting for it to come back" 10 &&
  wait_for "$tmp/vanish.log" "is back: everything sent again" 20; then
  after=$(sed -n '/^--$/,$p' "$log")
  if [[ $(grep -c '^H ' <<<"$after") -ge 1 && $(grep -c '^C ' <<<"$after") == 1 &&
    $(grep '^cgram' <<<"$after" | tail -n 1) == "cgram $heart$heart"* && $(grep -c '^W ' <<<"$after") == 1 ]]; then
    echo "as expected: a port that goes away and comes back"
  else
    fail "after the port came back the board got: $after"
  fi
else
  fail "a port that goes away"
fi
kill "${pids[-1]}"

# --watch on a sketch folder follows the files in it.
fake board
mkdir -p "$tmp/sk"
echo 'byte one[8] = {1, 1, 1, 1, 1, 1, 1, 1};' >"$tmp/sk/sk.ino"
"$cli" live "$tmp/sk" --port "$link" --watch 2>"$tmp/folder.log" &
pids+=($!)
wait_for "$tmp/folder.log" "following" 10 || fail "--watch on a folder did not start"
echo 'byte one[8] = {2, 2, 2, 2, 2, 2, 2, 2};' >"$tmp/sk/sk.ino"
if wait_for "$log" "cgram 0202020202020202" 10; then
  echo "as expected: a save in a watched sketch folder"
else
  fail "a save in a watched sketch folder was not sent"
fi
kill "${pids[-1]}"

# Declaration lines on standard input, as 'wl-paste --watch' gives them: new names take the next slots.
fake board
{
  printf 'byte one[8] = {1, 2, 3, 4, 5, 6, 7, 8};\nbyte two[8] = {8, 7, 6, 5, 4, 3, 2, 1};\n'
  sleep 1
  printf 'byte one[8] = {31, 0, 0, 0, 0, 0, 0, 31};\n'
} |
  timeout 30 "$cli" live --lines - --port "$link" 2>"$tmp/lines.log" || fail "--lines -: $(cat "$tmp/lines.log")"
if grep -q '^cgram 01020304050607080807060504030201' "$log" &&
  [[ $(grep '^cgram' "$log" | tail -n 1) == "cgram 1f0000000000001f0807060504030201"* ]]; then
  echo "as expected: declaration lines on standard input"
else
  fail "--lines -: the board got $(cat "$log")"
fi

finish "all as expected"
