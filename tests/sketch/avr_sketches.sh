#!/usr/bin/env bash
# Generated sketches on the real AVR toolchain: built for an Arduino Uno with avr-g++ against Debian's
# Arduino AVR core (compiled here with the flags of its platform.txt, the Wire library with it) and the
# stand-ins of the LCD libraries in standins/, one folder per record of arduino/LcdLibraries.cpp; to run on
# the simulated board, the four libraries of glyphkiln-cli sketch are linked with the drivers in sim/.
#
#   avr_sketches.sh compile  CLI WORK LIBRARIES
#                                              every storage and both heights compile cleanly for each
#                                              library that LIBRARIES (sketch_libraries) prints; the
#                                              mistakes users make fail as they do for users
#   avr_sketches.sh live-elf CLI WORK OUT.elf [HEIGHT [LIBRARY [SKETCH OPTIONS...]]]
#                                              a library's live sketch (LiquidCrystal by default) built for
#                                              the simulated board
#   avr_sketches.sh elf CLI WORK SKETCH.ino LIBRARY
#                                              any sketch for a library linked for the simulated board, beside
#                                              it as SKETCH.elf, with avr-size's figures (the live
#                                              benchmark's sketches of the library alone, plan's sketches)
#   avr_sketches.sh simulate CLI WORK LCD_SIM [WHY_MISSING [LIBRARY]]
#                                              a library's sketches (LiquidCrystal by default) linked with its
#                                              driver in sim/ and run on simavr's HD44780 model (behind the
#                                              simulated PCF8574 backpack for the I2C libraries); the
#                                              controller's character RAM, display RAM and font are checked;
#                                              for LiquidCrystal also: a sketch without its begin() or its
#                                              setCursor() must be caught, text printed after clear() must
#                                              land on the display, a sketch --text line must fill
#                                              display RAM with its codes, and lines in Polish, German,
#                                              Russian and Greek load their letters into character RAM;
#                                              for LiquidCrystal_PCF8574: a sketch that never starts the
#                                              display shows nothing, and a helper that loads a character
#                                              before begin() loses that one, where check reports it
#
# WORK holds the compiled core (shared between the tests, built once under a lock) and each test's files.
# Exits 77 (skipped) with the missing package named when a tool is not installed.
set -euo pipefail

mode=$1
cli=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/avr_uno.sh"
avr_require
command -v avr-gcc-ar >/dev/null || avr_skip "avr-gcc-ar (Debian package gcc-avr)"
command -v flock >/dev/null || avr_skip "flock (Debian package util-linux)"

common=(-g -Os -ffunction-sections -fdata-sections -flto "${uno[@]}")
cflags=(-c -w -std=gnu11 -fno-fat-lto-objects "${common[@]}")
# Debian's avr-gcc 5.4 has no DECIMAL_DIG in <float.h>, which WString.cpp needs.
cxxflags=(-c -std=gnu++11 -fpermissive -fno-exceptions -fno-threadsafe-statics -Wno-error=narrowing
  -DDECIMAL_DIG=__DECIMAL_DIG__ "${common[@]}")
sflags=(-c -x assembler-with-cpp -flto "${common[@]}")
linkflags=(-w -Os -g -flto -fuse-linker-plugin -Wl,--gc-sections -mmcu=atmega328p)
# Sketches and the driver are held to more than the IDE's default (no warnings at all): a warning fails,
# so a conversion that -fpermissive lets through (a const array where RAM is written) fails too.
strict=(-Wall -Wextra -Werror)
# The stand-in folder (a record's Key) of each library the simulated board runs (compile takes its list
# from sketch_libraries).
standin_for() {
  case $1 in
  hd44780-i2cexp) echo hd44780 ;;
  liquidcrystal-pcf8574) echo liquidcrystal-pcf8574-v2 ;;
  *) echo "$1" ;;
  esac
}
libraries=(-I"$here/standins/liquidcrystal" -I"$avr/libraries/Wire/src")

# The driver in sim/ that does on the simulated board what each library's code does.
driver_for() {
  case $1 in
  liquidcrystal) echo LiquidCrystalDriver.cpp ;;
  liquidcrystal-i2c) echo LiquidCrystalI2CDriver.cpp ;;
  hd44780-i2cexp) echo Hd44780I2CexpDriver.cpp ;;
  liquidcrystal-pcf8574) echo LiquidCrystalPcf8574Driver.cpp ;;
  esac
}

core=$work/core/core.a
build_core() {
  mkdir -p "$work/core"
  exec 9>"$work/core/lock"
  flock 9
  if [[ ! -f $core || ! -f $work/core/Wire.cpp.o ]]; then
    local objects=() f o
    # The Wire library rides along: the I2C libraries' drivers need it, and the linker takes only what is used.
    for f in "$avr"/cores/arduino/*.c "$avr"/cores/arduino/*.cpp "$avr"/cores/arduino/*.S \
      "$avr"/libraries/Wire/src/Wire.cpp "$avr"/libraries/Wire/src/utility/twi.c; do
      o=$work/core/$(basename "$f").o
      case $f in
        *.c) avr-gcc "${cflags[@]}" "$f" -o "$o" ;;
        *.cpp) avr-g++ -w "${cxxflags[@]}" -I"$avr/libraries/Wire/src" "$f" -o "$o" ;;
        *.S) avr-gcc "${sflags[@]}" "$f" -o "$o" ;;
      esac
      objects+=("$o")
    done
    avr-gcc-ar rcs "$core.tmp" "${objects[@]}"
    mv "$core.tmp" "$core"
    echo "built the Arduino AVR core from $avr"
  fi
  exec 9>&-
}

# The fixtures fill the controller's whole character RAM; what it must hold is written out here, one group
# of bytes per character, rather than taken from the generator.
short_set=$here/fixtures/eight.glyphs
short_cgram=(000a1f1f0e040000 00000a00110e0000 040e0e0e1f000400 0203020e1e0c0000
  0e11111f1b1b1f00 040e150404040400 000103161c080000 1f1111111111111f)
# 5 x 10: rows 0-9, then the cursor row and 5 unused bytes, all 0.
tall_set=$here/fixtures/four_tall.glyphs
tall_cgram=(0e040e1111111111110e000000000000 111f11111f11111f1111000000000000
  0102040810080402011f000000000000 04040e0e1f1f1f1f0e00000000000000)

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

generate() { # library storage height output
  local size=16x2 set=$short_set
  if [[ $3 == 10 ]]; then
    size=16x1
    set=$tall_set
  fi
  "$cli" sketch "$set" --library "$1" --storage "$2" --size "$size" -o "$4"
}

compile_sketch() { # sketch object [extra flags]
  local sketch=$1 object=$2
  shift 2
  avr-g++ "${cxxflags[@]}" "${strict[@]}" "${libraries[@]}" "$@" -x c++ -include Arduino.h "$sketch" -o "$object"
}

# DIR/NAME.ino from the command after NAME (the file's path added last), then compiled; a failure says
# which of the two failed.
build_sketch() {
  local name=$1
  shift
  if ! "$@" "$dir/$name.ino"; then
    fail "$name: glyphkiln-cli sketch failed"
  elif ! compile_sketch "$dir/$name.ino" "$dir/$name.o" 2>"$dir/$name.log"; then
    fail "$name does not compile:"
    cat "$dir/$name.log"
  else
    echo "compiles: $name"
  fi
}

# A generated sketch changed so that it differs from a mistake only in what the library accepts must compile.
expect_accepted() { # name sketch sed-expression
  local changed=$dir/$1.ino
  sed -e "$3" "$2" >"$changed"
  if cmp -s "$changed" "$2"; then
    fail "$1: the change '$3' did not apply to $2"
  elif compile_sketch "$changed" "$dir/$1.o" >"$dir/$1.log" 2>&1; then
    echo "accepted as for users: $1"
  else
    fail "$1 does not compile; the library accepts it:"
    cat "$dir/$1.log"
  fi
}

# A generated sketch changed into a mistake must fail to compile with the given message.
expect_rejected() { # name sketch sed-expression message
  local bad=$dir/$1.ino
  sed -e "$3" "$2" >"$bad"
  if cmp -s "$bad" "$2"; then
    fail "$1: the change '$3' did not apply to $2"
  elif compile_sketch "$bad" "$dir/$1.o" >"$dir/$1.log" 2>&1; then
    fail "$1 compiled; users get an error there"
  elif ! grep -q "$4" "$dir/$1.log"; then
    fail "$1 failed otherwise than with '$4':"
    cat "$dir/$1.log"
  else
    echo "rejected as for users: $1"
  fi
}

build_core

case $mode in
compile)
  # Each line: the command-line name and the stand-in folder (the record's Key).
  targets=$("$4") || { echo "FAIL: $4 did not list the libraries"; exit 1; }
  [[ -n $targets ]] || { echo "FAIL: $4 listed no library"; exit 1; }
  while read -r library standin <&3; do
    dir=$work/$library
    mkdir -p "$dir"
    libraries=(-I"$here/standins/$standin" -I"$avr/libraries/Wire/src")
    for height in 8 10; do
      for storage in plain const progmem; do
        build_sketch "$library-$storage-$height" generate "$library" "$storage" "$height"
      done
    done
    # The live sketch (sketch --live), both heights, held to the same warnings.
    for height in 8 10; do
      size=16x2
      [[ $height == 10 ]] && size=16x1
      build_sketch "$library-live-$height" "$cli" sketch --live --library "$library" --height "$height" \
        --size "$size" -o
    done
    # The bus at 400 kHz where asked (a PCA8574 backpack).
    [[ $library != liquidcrystal ]] &&
      build_sketch "$library-live-400khz" "$cli" sketch --live --library "$library" --i2c-clock 400 -o
    # The usual mistakes fail where the library rejects them (tst_standins holds every record to the table).
    plain=$dir/$library-plain-8.ino
    case $library in
    liquidcrystal)
      expect_rejected write-zero "$plain" 's/write(byte(0))/write(0)/' "ambiguous"
      expect_rejected const-in-ram "$plain" 's/^byte /const byte /' "invalid conversion"
      ;;
    liquidcrystal-i2c)
      # Only write(uint8_t), which hides Print's write(const char *).
      expect_accepted write-zero "$plain" 's/write(byte(0))/write(0)/'
      expect_rejected const-in-ram "$plain" 's/^byte /const byte /' "invalid conversion"
      ;;
    hd44780-i2cexp | liquidcrystal-pcf8574)
      # write(0) is accepted; a RAM array made const compiles too but is read from program memory, which the
      # generated sketch avoids by copying.
      expect_accepted write-zero "$plain" 's/write(byte(0))/write(0)/'
      ;;
    esac
    # LiquidCrystal_PCF8574's 5 x 8 sketches serve 1.x too; its 5 x 10 ones need 2.x's public command().
    if [[ $library == liquidcrystal-pcf8574 ]]; then
      for storage in plain const progmem; do
        if bash "$here/compile_against.sh" liquidcrystal-pcf8574-v1 "$dir/$library-$storage-8.ino"; then
          echo "compiles with 1.x too: $library-$storage-8"
        else
          fail "$library-$storage-8 does not compile with LiquidCrystal_PCF8574 1.x"
        fi
      done
      if bash "$here/compile_against.sh" liquidcrystal-pcf8574-v1 "$dir/$library-plain-10.ino" 2>/dev/null; then
        fail "$library-plain-10 compiles with 1.x, which has no public command()"
      fi
    fi
  done 3<<<"$targets"
  ;;

simulate)
  lcd_sim=$4
  missing=${5:-"the simulation host lcd_sim"}
  library=${6:-liquidcrystal}
  [[ -n $lcd_sim && -x $lcd_sim ]] || avr_skip "$missing"
  dir=$work/simulate-$library
  mkdir -p "$dir"
  libraries=(-I"$here/standins/$(standin_for "$library")" -I"$avr/libraries/Wire/src")
  # The I2C libraries' displays sit behind the simulated backpack at the sketches' address.
  wiring=()
  [[ $library != liquidcrystal ]] && wiring=(--backpack 0x27)
  avr-g++ "${cxxflags[@]}" "${strict[@]}" "${libraries[@]}" "$here/sim/$(driver_for "$library")" -o "$dir/driver.o"
  for height in 8 10; do
    if [[ $height == 8 ]]; then
      rows=2
      cgram=$(printf %s "${short_cgram[@]}")
      codes=0001020304050607
    else
      rows=1
      cgram=$(printf %s "${tall_cgram[@]}")
      codes=00020406
    fi
    for storage in plain const progmem; do
      name=$library-$storage-$height
      if ! generate "$library" "$storage" "$height" "$dir/$name.ino"; then
        fail "$name: glyphkiln-cli sketch failed"
        continue
      fi
      if ! compile_sketch "$dir/$name.ino" "$dir/$name.o" ||
        ! avr-gcc "${linkflags[@]}" "$dir/$name.o" "$dir/driver.o" "$core" -lm -o "$dir/$name.elf"; then
        fail "$name does not build"
        continue
      fi
      # The model reports every byte on standard output; the verdict comes on standard error.
      if "$lcd_sim" "${wiring[@]}" "$dir/$name.elf" "$rows" "$height" "$cgram" "$codes" >"$dir/$name.sim.log" 2>"$dir/$name.err"; then
        echo "on the simulated controller: $name"
      else
        fail "$name on the simulated controller: $(cat "$dir/$name.err")"
      fi
    done
  done
  # A backpack at 0x3F (a PCF8574A): a sketch for 0x27 reaches nothing there; hd44780_I2Cexp, given no
  # address, finds it.
  name=$library-plain-8
  cgram=$(printf %s "${short_cgram[@]}")
  if [[ $library == hd44780-i2cexp ]]; then
    "$lcd_sim" --backpack 0x3f "$dir/$name.elf" 2 8 "$cgram" 0001020304050607 >"$dir/$name.away.log" 2>&1 &&
      echo "found at 0x3F by itself: $name" || fail "$name did not find the backpack at 0x3F"
  elif [[ $library != liquidcrystal ]]; then
    "$lcd_sim" --backpack 0x3f "$dir/$name.elf" 2 8 "$cgram" 0001020304050607 >"$dir/$name.away.log" 2>&1 &&
      fail "$name: the characters reached a backpack at another address" ||
      echo "nothing shown through a backpack at another address: $name"
  fi
  # A sketch that never starts the display, on a library whose constructor does not: the controller is in
  # its state of power-on (the 8-bit interface), so the characters sent in halves do not land.
  if [[ $library == liquidcrystal-pcf8574 ]]; then
    name=never-started
    sed -e '/lcd.begin(16, 2);/d' "$dir/$library-plain-8.ino" >"$dir/$name.ino"
    if cmp -s "$dir/$name.ino" "$dir/$library-plain-8.ino"; then
      fail "$name: the change did not apply"
    elif compile_sketch "$dir/$name.ino" "$dir/$name.o" &&
      avr-gcc "${linkflags[@]}" "$dir/$name.o" "$dir/driver.o" "$core" -lm -o "$dir/$name.elf" &&
      ! "$lcd_sim" "${wiring[@]}" "$dir/$name.elf" 2 8 "$cgram" 0001020304050607 >"$dir/$name.sim.log" 2>&1; then
      echo "on the controller at power-on, nothing lands: $name"
    else
      fail "$name: the characters landed on a display that nothing started"
    fi
    # A helper that loads a character and only then starts the display, called from setup(): the
    # character sent before begin() does not land, and check reports it at that createChar.
    name=helper-loads-before-begin
    sed -e 's/^  lcd.begin(16, 2);$/  initDisplay();/' -e '/^  lcd.createChar(0, heart);$/d' \
      -e 's/^void setup() {$/void initDisplay() {\n  lcd.createChar(0, heart);\n  lcd.begin(16, 2);\n}\n\nvoid setup() {/' \
      "$dir/$library-plain-8.ino" >"$dir/$name.ino"
    if ! grep -q '^  initDisplay();$' "$dir/$name.ino" || grep -q '^  lcd.createChar(0, heart);$' <(sed -n '/^void setup/,$p' "$dir/$name.ino"); then
      fail "$name: the change did not apply"
    elif [[ $("$cli" check "$dir/$name.ino" 2>&1 || true) != *"$name.ino:21:3: warning: "*"[create-before-begin]"* ]]; then
      fail "$name: check does not report the createChar before begin()"
    elif compile_sketch "$dir/$name.ino" "$dir/$name.o" &&
      avr-gcc "${linkflags[@]}" "$dir/$name.o" "$dir/driver.o" "$core" -lm -o "$dir/$name.elf" &&
      ! "$lcd_sim" "${wiring[@]}" "$dir/$name.elf" 2 8 "$cgram" 0001020304050607 >"$dir/$name.sim.log" 2>&1 &&
      grep -q '(code 0, row' "$dir/$name.sim.log" && ! grep -q '(code [1-7], row' "$dir/$name.sim.log"; then
      echo "on the simulated controller, the helper's character is lost, as check says: $name"
    else
      fail "$name: not the character loaded before begin() alone is lost"
    fi
  fi
  if [[ $library == liquidcrystal ]]; then
  # clear() after createChar: the controller's Clear display puts the address counter back at DDRAM address
  # 0, so the text lands on line 1 and the character stays in character RAM.
  name=clear-after-createchar
  if compile_sketch "$here/sim/$name.ino" "$dir/$name.o" &&
    avr-gcc "${linkflags[@]}" "$dir/$name.o" "$dir/driver.o" "$core" -lm -o "$dir/$name.elf" &&
    "$lcd_sim" "$dir/$name.elf" 2 8 040e0e0e1f000400 "$(printf %s Clear | od -An -tx1 | tr -d ' \n')" \
      >"$dir/$name.sim.log"; then
    echo "on the simulated controller: $name"
  else
    fail "$name: the text after clear() is not on line 1"
  fi
  # createChar before begin() is no mistake with this library: its constructor has started the controller,
  # and begin()'s Clear display leaves character RAM as it is.
  cgram=$(printf %s "${short_cgram[@]}")
  name=create-before-begin
  sed -e '/lcd.begin(16, 2);/d' -e 's/^  lcd.setCursor(0, 0);$/  lcd.begin(16, 2);\n  lcd.setCursor(0, 0);/' \
    "$dir/liquidcrystal-plain-8.ino" >"$dir/$name.ino"
  if [[ $(grep -n 'lcd.begin(16, 2);' "$dir/$name.ino" | cut -d: -f1) -le $(grep -n 'lcd.createChar(7' "$dir/$name.ino" | cut -d: -f1) ]]; then
    fail "$name: the change did not apply"
  elif compile_sketch "$dir/$name.ino" "$dir/$name.o" &&
    avr-gcc "${linkflags[@]}" "$dir/$name.o" "$dir/driver.o" "$core" -lm -o "$dir/$name.elf" &&
    "$lcd_sim" "$dir/$name.elf" 2 8 "$cgram" 0001020304050607 >"$dir/$name.sim.log"; then
    echo "on the simulated controller: $name"
  else
    fail "$name: the characters loaded before begin() are lost"
  fi
  # Text beside the characters: print() runs and write(byte(n)) for the custom characters and the ROM's
  # codes beyond ASCII; display RAM must hold exactly the line's codes (° is 0xDF in ROM A00, the quote and
  # "??" are escaped in the string, 0x10 comes through write, never a string).
  name=text-beside-characters
  if "$cli" sketch "$short_set" --library liquidcrystal --text 'T \0\1 21°C "??"' --text '\7→ αｱ\x10 end\2' \
    -o "$dir/$name.ino" && compile_sketch "$dir/$name.ino" "$dir/$name.o" &&
    avr-gcc "${linkflags[@]}" "$dir/$name.o" "$dir/driver.o" "$core" -lm -o "$dir/$name.elf" &&
    "$lcd_sim" "$dir/$name.elf" 2 8 "$(printf %s "${short_cgram[@]}")" 54200001203231df4320223f3f22 \
      077e20e0b11020656e6402 >"$dir/$name.sim.log"; then
    echo "on the simulated controller: $name"
  else
    fail "$name: display RAM does not hold the text's codes"
  fi
  # The two ordering mistakes, made in a generated sketch, must show on the simulated controller: without
  # begin(16, 2) the display stays on the constructor's one line.
  for mistake in "no-cursor|/lcd.setCursor(0, 0);/d" "no-begin|/lcd.begin(16, 2);/d"; do
    name=${mistake%%|*}
    sed -e "${mistake#*|}" "$dir/liquidcrystal-plain-8.ino" >"$dir/$name.ino"
    if cmp -s "$dir/$name.ino" "$dir/liquidcrystal-plain-8.ino"; then
      fail "$name: the change did not apply"
    elif compile_sketch "$dir/$name.ino" "$dir/$name.o" &&
      avr-gcc "${linkflags[@]}" "$dir/$name.o" "$dir/driver.o" "$core" -lm -o "$dir/$name.elf" &&
      ! "$lcd_sim" "$dir/$name.elf" 2 8 "$cgram" 0001020304050607 >"$dir/$name.sim.log" 2>&1; then
      echo "caught on the simulated controller: $name"
    else
      fail "$name was not caught on the simulated controller"
    fi
  done
  # Text in four languages beside one glyph (fixtures/languages.txt, which live_text reads too): the letters
  # the ROM lacks are loaded into the slots after it and written by their codes, the rest are the ROM's.
  heart=000a1f1f0e040000
  while IFS='|' read -r -u 3 name text codes letters; do
    [[ -z $name || $name == '#'* ]] && continue
    name=text-$name
    if "$cli" sketch "$here/fixtures/heart.glyphs" --library liquidcrystal --text "$text" -o "$dir/$name.ino" &&
      compile_sketch "$dir/$name.ino" "$dir/$name.o" &&
      avr-gcc "${linkflags[@]}" "$dir/$name.o" "$dir/driver.o" "$core" -lm -o "$dir/$name.elf" &&
      "$lcd_sim" "$dir/$name.elf" 2 8 "$heart${letters// /}" "${codes// /}" >"$dir/$name.sim.log"; then
      echo "on the simulated controller: $name"
    else
      fail "$name: character RAM or display RAM does not hold the text's letters and codes"
    fi
  done 3<"$here/fixtures/languages.txt"
  fi
  ;;
elf)
  sketch=$4
  library=$5
  libraries=(-I"$here/standins/$(standin_for "$library")" -I"$avr/libraries/Wire/src")
  compile_sketch "$sketch" "${sketch%.ino}.o"
  avr-g++ "${cxxflags[@]}" "${strict[@]}" "${libraries[@]}" "$here/sim/$(driver_for "$library")" -o "${sketch%.ino}.driver.o"
  avr-gcc "${linkflags[@]}" "${sketch%.ino}.o" "${sketch%.ino}.driver.o" "$core" -lm -o "${sketch%.ino}.elf"
  avr-size -C --mcu=atmega328p "${sketch%.ino}.elf" 2>/dev/null || avr-size "${sketch%.ino}.elf"
  ;;
fit)
  # glyphkiln-cli fit's sketches: a picture and a big-font clock, compiled for every library; the
  # LiquidCrystal ones run on the simulated controller, and its RAM, drawn, must be the fit's own picture of
  # the display (fit -o x.pbm) dot for dot: avr_sketches.sh fit CLI WORK LCD_SIM WHY_MISSING RAM_PICTURE EXAMPLES
  lcd_sim=$4
  missing=${5:-"the simulation host lcd_sim"}
  ram_picture=$6
  examples=$7
  dir=$work/fit
  mkdir -p "$dir"
  fit_inputs=("picture|$examples/ring.pbm --at 4,0" "clock|$examples/clock16x2.bigfont --show 12:34")
  for entry in "${fit_inputs[@]}"; do
    name=${entry%%|*}
    read -r -a args <<<"${entry#*|}"
    for library in liquidcrystal liquidcrystal-i2c hd44780-i2cexp liquidcrystal-pcf8574; do
      libraries=(-I"$here/standins/$(standin_for "$library")" -I"$avr/libraries/Wire/src")
      build_sketch "fit-$name-$library" "$cli" fit "${args[@]}" --library "$library" -o
    done
  done
  [[ -n $lcd_sim && -x $lcd_sim ]] || skip "$missing"
  libraries=(-I"$here/standins/liquidcrystal" -I"$avr/libraries/Wire/src")
  avr-g++ "${cxxflags[@]}" "${strict[@]}" "${libraries[@]}" "$here/sim/LiquidCrystalDriver.cpp" -o "$dir/driver.o"
  for entry in "${fit_inputs[@]}"; do
    name=${entry%%|*}
    read -r -a args <<<"${entry#*|}"
    sketch=fit-$name-liquidcrystal
    if ! "$cli" fit "${args[@]}" -o "$dir/$name.fit.pbm" >/dev/null ||
      ! avr-gcc "${linkflags[@]}" "$dir/$sketch.o" "$dir/driver.o" "$core" -lm -o "$dir/$sketch.elf"; then
      fail "$sketch does not build"
      continue
    fi
    if LCD_SIM_DUMP=$dir/$name.ram "$lcd_sim" "$dir/$sketch.elf" 2 8 "" "" >"$dir/$name.sim.log" &&
      "$ram_picture" "$dir/$name.ram" "$dir/$name.ram.pbm" && cmp "$dir/$name.ram.pbm" "$dir/$name.fit.pbm"; then
      echo "the simulated controller shows the fit dot for dot: $name"
    else
      fail "$name: the simulated controller's RAM, drawn, differs from the fit"
    fi
  done
  ;;
live-elf)
  # A library's live sketch linked for the simulated board, and its flash and RAM as avr-size gives them:
  # avr_sketches.sh live-elf CLI WORK OUT.elf HEIGHT [LIBRARY [SKETCH OPTIONS...]]
  out=$4
  height=${5:-8}
  library=${6:-liquidcrystal}
  shift $(($# < 6 ? $# : 6))
  size=16x2
  [[ $height == 10 ]] && size=16x1
  dir=$(dirname "$out")
  mkdir -p "$dir"
  base=${out%.elf}
  libraries=(-I"$here/standins/$(standin_for "$library")" -I"$avr/libraries/Wire/src")
  "$cli" sketch --live --library "$library" --height "$height" --size "$size" "$@" -o "$base.ino"
  compile_sketch "$base.ino" "$base.o"
  avr-g++ "${cxxflags[@]}" "${strict[@]}" "${libraries[@]}" "$here/sim/$(driver_for "$library")" -o "$base.driver.o"
  avr-gcc "${linkflags[@]}" "$base.o" "$base.driver.o" "$core" -lm -o "$out"
  avr-size -C --mcu=atmega328p "$out" 2>/dev/null || avr-size "$out"
  ;;
*)
  echo "usage: avr_sketches.sh compile CLI WORK LIBRARIES | simulate CLI WORK LCD_SIM [WHY_MISSING [LIBRARY]] | live-elf CLI WORK OUT.elf [HEIGHT [LIBRARY [OPTIONS...]]]" >&2
  exit 2
  ;;
esac

if [[ $failures -gt 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
