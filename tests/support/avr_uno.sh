# The AVR toolchain and Debian's Arduino AVR core, for the test scripts that build for an Arduino Uno
# (sourced): where the core is, the skip (exit 77, the missing package named) when a part is not installed,
# and the flags of the core's platform.txt recipes for board "uno".
#
#   source tests/support/avr_uno.sh
#   avr_require          exits 77 unless avr-g++, avr-libc and the core are installed
#   "${uno[@]}"          -mmcu, the board's defines and the core's and variant's include folders
#
# ARDUINO_AVR_DIR points at another copy of the core.
avr=${ARDUINO_AVR_DIR:-/usr/share/arduino/hardware/arduino/avr}

avr_skip() {
  echo "SKIPPED: $1 is not installed (tools/deps.sh installs it)"
  exit 77
}

avr_require() {
  command -v avr-g++ >/dev/null || avr_skip "avr-g++ (Debian package gcc-avr)"
  [[ -f /usr/lib/avr/include/avr/io.h ]] || avr_skip "the AVR C library (Debian package avr-libc)"
  [[ -f $avr/cores/arduino/Arduino.h ]] || avr_skip "the Arduino AVR core (Debian package arduino-core-avr)"
}

# platform.txt's recipes for board "uno" (build.mcu, build.f_cpu, build.board, build.variant); ARDUINO is the
# IDE version the recipes are filled in with.
uno=(-mmcu=atmega328p -DF_CPU=16000000L -DARDUINO=10819 -DARDUINO_AVR_UNO -DARDUINO_ARCH_AVR
  -I"$avr/cores/arduino" -I"$avr/variants/standard")
