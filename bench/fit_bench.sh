#!/usr/bin/env bash
# The fit against the exact-matching baseline (Debian's python3-luma.lcd) on the same pictures, made here by
# fit_pictures.py: dots wrong side by side, and the time of each in the same run.
#   bash bench/fit_bench.sh FIT_BENCH    (FIT_BENCH: the fit_bench binary, built by bench/CMakeLists.txt)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! /usr/bin/python3 -c 'import luma.lcd.device' 2>/dev/null; then
  echo "fit_bench: Debian's python3-luma.lcd is not installed (apt-get install python3-luma.lcd)" >&2
  exit 1
fi
python3 "$here/fit_pictures.py" "$work"
pictures=("$work"/*.pbm)
"$bench" "$here/../docs/examples/clock16x2.bigfont" "${pictures[@]}" >"$work/fit.txt"
/usr/bin/python3 "$here/fit_luma.py" "${pictures[@]}" >"$work/luma.txt"
echo "| picture | cells | luma.lcd: dots wrong | fit, 8 slots: dots wrong | slots used | luma.lcd: ms | fit: ms |"
echo "|---|---|---|---|---|---|---|"
while read -r name wrong slots ms; do
  if [[ $name == font-* ]]; then
    font_line="| big font, ${name#font-} (clock16x2) | 84 | - | $wrong | $slots | - | $ms |"
    continue
  fi
  read -r _ luma_wrong luma_ms < <(grep "^$name " "$work/luma.txt")
  cells=${name##*-}
  echo "| $name | $cells | $luma_wrong | $wrong | $slots | $luma_ms | $ms |"
done <"$work/fit.txt"
echo "$font_line"
