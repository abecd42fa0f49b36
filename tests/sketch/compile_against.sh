#!/usr/bin/env bash
# Compiles sketches for an Arduino Uno with avr-g++ against one LCD library's stand-in, as avr_sketches.sh
# does, so that a finding about a library (write(0), a const array to createChar) can be shown to be a real
# compile error, or not one.
#
#   compile_against.sh [--ide] RECORD FILE...
#
# RECORD is a record's Key in arduino/LcdLibraries.cpp, the folder of its stand-in under standins/. Each FILE
# is compiled on its own, with Arduino.h included first as the IDE does for an .ino; a .h or .cpp beside it
# is found through -I of its folder. Warnings are errors (-Wall -Wextra -Werror), which turns what the IDE's
# -fpermissive lets through with a warning (a const array where createChar takes a plain one) into an error;
# --ide compiles exactly as the IDE does with its default "no warnings" instead (-fpermissive -w).
#
# Exit status: 0 when every FILE compiles, 1 when one does not (the compiler's messages on standard error),
# 2 on bad use, 77 when the AVR toolchain or the Arduino core is not installed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/avr_uno.sh"

warnings=(-Wall -Wextra -Werror)
if [[ ${1-} == --ide ]]; then
  warnings=(-w)
  shift
fi
if [[ $# -lt 2 ]]; then
  echo "usage: compile_against.sh [--ide] RECORD FILE..." >&2
  exit 2
fi
record=$1
shift
standin=$here/standins/$record
if [[ -z $record || $record == */* || ! -d $standin ]]; then
  echo "compile_against.sh: no stand-in for '$record' (expected one of: $(ls "$here/standins" | tr '\n' ' '))" >&2
  exit 2
fi

avr_require

# The IDE's recipe for board "uno" (platform.txt), as in avr_sketches.sh; syntax only: nothing is linked.
flags=(-fsyntax-only -std=gnu++11 -fpermissive -fno-exceptions -fno-threadsafe-statics -Os
  -DDECIMAL_DIG=__DECIMAL_DIG__ "${uno[@]}" -I"$standin" -I"$avr/libraries/Wire/src")

status=0
for file in "$@"; do
  if [[ ! -f $file ]]; then
    echo "compile_against.sh: cannot read $file" >&2
    exit 2
  fi
  if ! avr-g++ "${flags[@]}" "${warnings[@]}" -I"$(dirname "$file")" -x c++ -include Arduino.h "$file"; then
    status=1
  fi
done
exit $status
