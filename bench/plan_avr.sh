#!/usr/bin/env bash
# The screens sketch on an Uno: bench/plan/ten.screens (10 screens, 4 languages, two icons) planned, written
# for LiquidCrystal and built with avr-g++ against Debian's Arduino core, with flash and RAM as avr-size
# gives them. Needs a build of glyphkiln-cli (CLI, default build-test/cli/glyphkiln-cli).
#   bash bench/plan_avr.sh [CLI]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build-test/cli/glyphkiln-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" plan bench/plan/ten.screens --sketch "$work/ten.ino" --library liquidcrystal | sed -n '1p;/^round/p'
echo "avr-size of the LiquidCrystal sketch on an Uno (ATmega328P, 32 KiB flash, 2 KiB RAM):"
bash tests/sketch/avr_sketches.sh elf "$cli" "$work/avr" "$work/ten.ino" liquidcrystal |
  grep -E '^(Program|Data):'
