#!/usr/bin/env bash
# The screens sketch on the simulated board: glyphkiln-cli plan writes the sketch and each screen's
# expected cells and slots; the sketch, built for an Uno, steps through every screen twice on the data
# sheet's HD44780 while screens_sim traces every character-RAM write against display RAM. A sketch changed
# to load a slot before its cells are blanked must be caught by the same trace.
#
#   screens_board.sh CLI SCREENS_SIM AVR_SKETCHES WORK [WHY_MISSING]
set -uo pipefail
cli=$1
sim=$2
avr_sketches=$3
work=$4
missing=${5:-"the simulation host screens_sim"}
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z $sim || ! -x $sim ]]; then
  echo "SKIPPED: $missing"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

screens=$here/fixtures/four.screens
"$cli" plan "$screens" --format cells >"$dir/expected" || fail "plan --format cells"
for order in listed any; do
  "$cli" plan "$screens" --order "$order" --format cells >"$dir/expected-$order" || fail "plan --order $order"
  "$cli" plan "$screens" --order "$order" --sketch "$dir/$order.ino" --library liquidcrystal --seconds 1 \
    >/dev/null || fail "plan --sketch ($order)"
  bash "$avr_sketches" elf "$cli" "$work" "$dir/$order.ino" liquidcrystal >"$dir/$order.size"
  status=$?
  [[ $status == 77 ]] && exit 77
  [[ $status == 0 ]] || fail "the $order sketch does not build"
  if "$sim" "$dir/$order.elf" 16 2 1 "$dir/expected-$order" >/dev/null 2>"$dir/$order.log"; then
    echo "on the simulated board, planned for $order order: $(tail -n 1 "$dir/$order.log")"
  else
    fail "the $order sketch on the simulated board:"
    cat "$dir/$order.log"
  fi
done

# The same sketch without its first step: a cell keeps showing a slot while the slot is loaded.
sed -e "s/lcd.write((uint8_t)(code < 8 \&\& (changing >> code \& 1) ? ' ' : code));/lcd.write(code);/" \
  "$dir/listed.ino" >"$dir/unsafe.ino"
if cmp -s "$dir/listed.ino" "$dir/unsafe.ino"; then
  fail "the change that makes the sketch unsafe did not apply"
elif ! bash "$avr_sketches" elf "$cli" "$work" "$dir/unsafe.ino" liquidcrystal >/dev/null; then
  fail "the unsafe sketch does not build"
elif "$sim" "$dir/unsafe.elf" 16 2 1 "$dir/expected-listed" >/dev/null 2>"$dir/unsafe.log"; then
  fail "a slot rewritten while shown went unseen"
elif ! grep -q "rewritten while line" "$dir/unsafe.log"; then
  fail "the unsafe sketch failed otherwise than by rewriting a shown slot:"
  cat "$dir/unsafe.log"
else
  echo "caught: $(head -n 1 "$dir/unsafe.log")"
fi

if [[ $failures -gt 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
