#!/usr/bin/env bash
# glyphkiln-cli sketch on the command line: its output, the default size for 5 x 10 glyphs, and each error's
# message and exit status (1 bad input, 2 usage), with no file written.
# Usage: cli_sketch.sh GLYPHKILN_CLI FIXTURES_DIR
set -uo pipefail
cli=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

short=$fixtures/eight.glyphs
tall=$fixtures/four_tall.glyphs
nine=$work/nine.glyphs
{
  cat "$short"
  printf '\nglyph ninth\n#....\n.#...\n..#..\n...#.\n....#\n.....\n.....\n.....\n'
} >"$nine"

# name | status | text on standard error | arguments
cases=(
  "unknown library|2|glyphkiln-cli: error: unknown library 'lcd' (expected liquidcrystal, liquidcrystal-i2c, hd44780-i2cexp, liquidcrystal-pcf8574)|$short --library lcd"
  "no library|2|--library is required|$short"
  "malformed size|2|glyphkiln-cli: error: malformed display size '16'|$short --library liquidcrystal --size 16"
  "malformed address|2|glyphkiln-cli: error: malformed I2C address '27'|$short --library liquidcrystal-i2c --address 27"
  "address for parallel wiring|2|glyphkiln-cli: error: --address is for the I2C libraries|$short --library liquidcrystal --address 0x27"
  "malformed pins|2|glyphkiln-cli: error: malformed pin list '12,11,5'|$short --library liquidcrystal --pins 12,11,5"
  "pins for I2C|2|glyphkiln-cli: error: --pins is for liquidcrystal|$short --library hd44780-i2cexp --pins 12,11,5,4,3,2"
  "unknown storage|2|glyphkiln-cli: error: unknown storage 'flash'|$short --library liquidcrystal --storage flash"
  "nine glyphs|1|glyphkiln-cli: error: 9 glyphs, but the controller holds 8|$nine --library liquidcrystal"
  "5 x 10 on two lines|1|glyphkiln-cli: error: 5 x 10 characters need a display driven as one line|$tall --library liquidcrystal --size 16x2"
  "unreadable file|1|cannot read|$work/missing.glyphs --library liquidcrystal"
  "empty size|2|an empty value; leave the option out for the default|$short --library liquidcrystal --size @EMPTY@"
  "empty address|2|an empty value; leave the option out for the default|$short --library liquidcrystal-i2c --address @EMPTY@"
  "empty pins|2|an empty value; leave the option out for the default|$short --library liquidcrystal --pins @EMPTY@"
  "no file|2|glyphkiln-cli: error: FILE is required (or --live|--library liquidcrystal"
  "live with a file|2|glyphkiln-cli: error: sketch --live reads no FILE|$short --library liquidcrystal --live"
  "live with text|2|glyphkiln-cli: error: sketch --live shows no --text|--library liquidcrystal --live --text Hi"
  "bus clock without --live|2|glyphkiln-cli: error: --i2c-clock is for the live sketch|$short --library liquidcrystal-i2c --i2c-clock 400"
  "bus clock for parallel wiring|2|glyphkiln-cli: error: --i2c-clock is for the I2C libraries|--live --library liquidcrystal --i2c-clock 400"
  "bus clock of no chip|2|--i2c-clock: 1000 not in {100,400}|--live --library liquidcrystal-i2c --i2c-clock 1000"
  "live 5 x 10 on two lines|2|glyphkiln-cli: error: 5 x 10 characters need a display driven as one line|--live --library liquidcrystal --height 10 --size 16x2"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name status message arguments <<<"$entry"
  out=$work/out.ino
  rm -f "$out"
  # The arguments are words; @EMPTY@ stands for an empty one.
  read -ra words <<<"$arguments"
  for i in "${!words[@]}"; do
    [[ ${words[$i]} == @EMPTY@ ]] && words[$i]=
  done
  "$cli" sketch "${words[@]}" -o "$out" >"$work/stdout" 2>"$work/stderr"
  got=$?
  [[ $got == "$status" ]] || fail "$name: exit status $got, expected $status"
  grep -qF -- "$message" "$work/stderr" || fail "$name: standard error lacks '$message': $(cat "$work/stderr")"
  [[ ! -e $out ]] || fail "$name: a sketch was written"
  [[ ! -s $work/stdout ]] || fail "$name: output on standard output"
done

# Standard output by default; 5 x 10 glyphs get a one-line display without being asked.
"$cli" sketch "$short" --library liquidcrystal-i2c --address 0x3F >"$work/short.ino" || fail "the 5 x 8 sketch failed"
grep -q '^LiquidCrystal_I2C lcd(0x3F, 16, 2);$' "$work/short.ino" || fail "no 16 x 2 display at 0x3F"
grep -q '^  lcd.write(byte(7)); // frame$' "$work/short.ino" || fail "the eighth glyph is not shown"
"$cli" sketch "$tall" --library liquidcrystal >"$work/tall.ino" || fail "the 5 x 10 sketch failed"
grep -q '^  lcd.begin(16, 1, LCD_5x10DOTS);$' "$work/tall.ino" || fail "5 x 10 glyphs did not get a one-line display"

# The live sketch: the display as asked, the serial port at the protocol's rate, 5 x 10 on one line.
"$cli" sketch --live --library liquidcrystal-pcf8574 --size 20x4 >"$work/live.ino" || fail "sketch --live failed"
grep -q '^const uint8_t kColumns = 20;$' "$work/live.ino" && grep -q '^const uint8_t kLines = 4;$' "$work/live.ino" &&
  grep -q '^  Serial.begin(115200);$' "$work/live.ino" || fail "the live sketch lacks its size or its port"
"$cli" sketch --live --library hd44780-i2cexp --height 10 >"$work/live10.ino" || fail "sketch --live --height 10 failed"
grep -q '^const uint8_t kCharacterBytes = 16;$' "$work/live10.ino" && grep -q 'lcd.begin(16, 1, hd44780::HD44780_5x10DOTS)' "$work/live10.ino" ||
  fail "the 5 x 10 live sketch does not drive one line in the 5 x 10 font"

# -o leaves a file with the same content alone.
"$cli" sketch "$short" --library liquidcrystal -o "$work/kept.ino" || fail "-o failed"
touch -d '2001-02-03 04:05:06' "$work/kept.ino"
"$cli" sketch "$short" --library liquidcrystal -o "$work/kept.ino" || fail "-o failed the second time"
[[ $(stat -c %Y "$work/kept.ino") == $(date -d '2001-02-03 04:05:06' +%s) ]] || fail "-o rewrote an unchanged sketch"

"$cli" sketch --help >"$work/help" 2>&1 || fail "--help failed"
for library in liquidcrystal liquidcrystal-i2c hd44780-i2cexp liquidcrystal-pcf8574; do
  grep -q "  $library  " "$work/help" || fail "--help does not list $library"
done

if [[ $failures -gt 0 ]]; then
  exit 1
fi
echo "glyphkiln-cli sketch: output, defaults and $((${#cases[@]})) errors as expected"
