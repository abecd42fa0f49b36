#!/usr/bin/env bash
# The README's build recipe for PlatformIO: docs/examples/glyphkiln_header.py regenerates the header from the
# glyph file, leaves it untouched while the glyph file is unchanged (so nothing is rebuilt), and fails the
# build, header untouched, when the glyph file is wrong.
# Usage: build_recipes.sh GLYPHKILN_CLI SCRIPT GLYPH_FILE
set -euo pipefail
cli=$1
script=$2
fixture=$3
command -v python3 >/dev/null || {
  echo "SKIPPED: python3 is not installed (Debian package python3)"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
regenerate() {
  (cd "$work" && GLYPHKILN_CLI=$cli python3 "$script")
}

cp "$fixture" "$work/characters.glyphs"
header=$work/include/characters.h
regenerate || fail "the first run failed"
grep -q 'heart\[8\] = {0, 10, 31, 31, 14, 4, 0, 0};' "$header" || fail "no heart in the new header"

touch -d '2001-02-03 04:05:06' "$header"
regenerate || fail "the run with nothing changed failed"
[[ $(stat -c %Y "$header") == $(date -d '2001-02-03 04:05:06' +%s) ]] || fail "an unchanged glyph file rewrote the header"

# The heart's first row lit.
sed -i '0,/^\.\.\.\.\.$/s//#####/' "$work/characters.glyphs"
regenerate || fail "the run after a change failed"
grep -q 'heart\[8\] = {31, 10, 31, 31, 14, 4, 0, 0};' "$header" || fail "the change did not reach the header"

cp "$header" "$work/before.h"
echo "#####x" >>"$work/characters.glyphs"
if regenerate 2>"$work/error.log"; then
  fail "a wrong glyph file did not fail the build"
fi
grep -q "characters.glyphs:[0-9]*:[0-9]*: error:" "$work/error.log" || fail "no FILE:LINE:COLUMN error: $(cat "$work/error.log")"
cmp -s "$header" "$work/before.h" || fail "a wrong glyph file changed the header"

if [[ $failures -gt 0 ]]; then
  exit 1
fi
echo "the PlatformIO script regenerates the header only when the glyph file changes"
