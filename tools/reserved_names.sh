#!/usr/bin/env bash
# Prints the names a glyph cannot take in a sketch for an Arduino Uno, grouped by the header that declares
# them, as the body of arduino/ReservedNames.cpp's table. Candidates are every macro and every identifier
# that Arduino.h and Wire.h bring in (Debian's arduino-core-avr and avr-libc); a candidate is reserved when
# `byte NAME[8] = {0};` after those includes does not compile with avr-g++.
#
#   tools/reserved_names.sh > names.txt
set -euo pipefail
avr=${ARDUINO_AVR_DIR:-/usr/share/arduino/hardware/arduino/avr}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
flags=(-mmcu=atmega328p -DF_CPU=16000000L -DARDUINO=10819 -DARDUINO_AVR_UNO -DARDUINO_ARCH_AVR -std=gnu++11
  -Os -w -I"$avr/cores/arduino" -I"$avr/variants/standard" -I"$avr/libraries/Wire/src")
printf '#include <Arduino.h>\n#include <Wire.h>\n' >"$work/include.cpp"
keywords=$(printf '%s\n' alignas alignof and and_eq asm auto bitand bitor bool break case catch char char16_t \
  char32_t class compl const constexpr const_cast continue decltype default delete do double dynamic_cast else \
  enum explicit export extern false float for friend goto if inline int long mutable namespace new noexcept not \
  not_eq nullptr operator or or_eq private protected public register reinterpret_cast return short signed \
  sizeof static static_assert static_cast struct switch template this thread_local throw true try typedef \
  typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq)
# Names starting with '_' are the implementation's own and never made by the name rules.
{
  avr-g++ "${flags[@]}" -dM -E "$work/include.cpp" | awk '{print $2}' | sed 's/(.*//'
  avr-g++ "${flags[@]}" -E -P "$work/include.cpp" | grep -o '\b[A-Za-z][A-Za-z0-9_]*\b'
} | grep -v '^_' | sort -u | grep -vxF -f <(echo "$keywords") >"$work/left"

# Rounds of one compile each drop the names whose line fails, until the rest compiles; a declaration that
# derails the parser can hide the lines after it, which the next round tries again.
: >"$work/suspect"
while [[ -s $work/left ]]; do
  { cat "$work/include.cpp"; sed 's/.*/byte &[8] = {0};/' "$work/left"; } >"$work/try.cpp"
  avr-g++ "${flags[@]}" -fmax-errors=0 -fsyntax-only "$work/try.cpp" 2>"$work/errors" || true
  grep -Eo "^$work/try.cpp:[0-9]+:[0-9]+: (error|note: in expansion of macro)" "$work/errors" | cut -d: -f2 | sort -un >"$work/lines" || true
  [[ -s $work/lines ]] || break
  awk 'NR==FNR{bad[$1-2]=1;next} bad[FNR]' "$work/lines" "$work/left" >>"$work/suspect"
  awk 'NR==FNR{bad[$1-2]=1;next} !bad[FNR]' "$work/lines" "$work/left" >"$work/rest"
  mv "$work/rest" "$work/left"
done
# A failure caused by the line before is no failure of its own: each suspect alone, after a precompiled
# header of the includes.
cp "$work/include.cpp" "$work/include.h"
avr-g++ "${flags[@]}" -x c++-header "$work/include.h" -o "$work/include.h.gch"
check() {
  printf 'byte %s[8] = {0};\n' "$1" >"$work/one-$1.cpp"
  avr-g++ "${flags[@]}" -fsyntax-only -include "$work/include.h" "$work/one-$1.cpp" 2>/dev/null || echo "$1"
  rm -f "$work/one-$1.cpp"
}
export -f check
export work
flagsText=$(printf '%q ' "${flags[@]}")
export flagsText
xargs -P2 -I{} bash -c 'flags=($flagsText); check "$1"' _ {} <"$work/suspect" >"$work/reserved"

# A class a glyph is named after compiles, but hides the type from the code after it: reserved too.
mapfile -t headers < <(avr-g++ "${flags[@]}" -H -E "$work/include.cpp" 2>&1 >/dev/null | grep '^\.' |
  awk '{print $2}' | awk '!seen[$0]++')
for h in "${headers[@]}"; do
  # Comments removed, nothing expanded: what the header itself declares and defines.
  avr-g++ -fpreprocessed -dD -E -P -x c++ "$h" 2>/dev/null >"$work/bare-$(basename "$h")" || true
done
cat "$work"/bare-* | grep -E '^\s*(class|struct)\s+[A-Za-z][A-Za-z0-9_]*\s*([:{].*)?$' |
  awk '{print $2}' | tr -d ':{' >>"$work/reserved"

# The header that defines or declares each name: the first included header that #defines it, else the
# first that holds it outside comments.
for h in "${headers[@]}"; do echo "$h"; done >"$work/order"
sort -u "$work/reserved" >"$work/names"
{
  while read -r h; do
    sed "s|^|$h\t|" "$work/bare-$(basename "$h")"
  done <"$work/order"
} | awk -F '\t' -v names="$work/names" '
  BEGIN { while ((getline name < names) > 0) wanted[name] = 1 }
  {
    header = $1; line = $2
    if (match(line, /^[ \t]*#[ \t]*define[ \t]+[A-Za-z0-9_]+/)) {
      defined = substr(line, RSTART, RLENGTH); sub(/.*[ \t]/, "", defined)
      if ((defined in wanted) && !(defined in definedIn)) definedIn[defined] = header
    }
    n = split(line, words, /[^A-Za-z0-9_]+/)
    for (i = 1; i <= n; ++i)
      if ((words[i] in wanted) && !(words[i] in usedIn)) usedIn[words[i]] = header
  }
  END {
    for (name in wanted) {
      from = (name in definedIn) ? definedIn[name] : (name in usedIn) ? usedIn[name] : "~command-line"
      print from, name
    }
  }' | sort -k1,1 -k2,2 | awk '
  # The table body of arduino/ReservedNames.cpp: a comment naming each header, then its names.
  $1 != header {
    header = $1; short = header; sub("^/usr/", "", short)
    if (short == "~command-line") short = "the compiler command line of platform.txt (-DARDUINO...)"
    printf "    // %s\n", short
  }
  { printf "    \"%s\",\n", $2 }'
