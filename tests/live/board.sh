# The simulated board for the live tests and the benchmark (sourced): builds a library's live sketch,
# starts live_sim on it and reads the controller's RAM back.
#   board_start CLI AVR_WORK LIVE_SIM DIR [HEIGHT [LIBRARY [BACKPACK [SKETCH OPTIONS...]]]]
#                                           sets board_pid and board_port (the pty), writes DIR/live.elf;
#                                           HEIGHT 10: the 5 x 10 sketch on a display of one line;
#                                           LIBRARY liquidcrystal (the default) on the pins, the others
#                                           behind a backpack at BACKPACK (0x27; none: no backpack)
#   board_dump                              sets cgram, ddram (hex), function and backlight from the
#                                           running board
#   wait_for FILE TEXT [SECONDS]            waits until FILE holds TEXT
#   fail MESSAGE, finish MESSAGE            count a failure; at the end, exit 1 on any, else say MESSAGE
#   board_script LIVE_SIM WHY_MISSING       for a script that drives the board: skips (77) naming what is
#                                           missing, makes tmp, stops the board and removes tmp at exit

board_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
finish() {
  if [[ $failures -gt 0 ]]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "$1"
}

board_script() {
  if [[ -z $1 || ! -x $1 ]]; then
    echo "SKIPPED: $2 (tools/deps.sh installs it)"
    exit 77
  fi
  if ! command -v avr-g++ >/dev/null; then
    echo "SKIPPED: avr-g++ (Debian package gcc-avr; tools/deps.sh installs it)"
    exit 77
  fi
  tmp=$(mktemp -d)
  trap 'board_stop || true; rm -rf "$tmp"' EXIT
}

wait_for() {
  local file=$1 text=$2 seconds=${3:-20} i
  for ((i = 0; i < seconds * 20; i++)); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "waited ${seconds} s for '$text' in $file:"
  cat "$file" 2>/dev/null || true
  return 1
}

board_start() {
  local cli=$1 avr_work=$2 sim=$3 dir=$4 height=${5:-8} library=${6:-liquidcrystal} backpack=${7:-0x27} lines=2
  shift $(($# < 7 ? $# : 7))
  [[ $height == 10 ]] && lines=1
  board_dir=$dir
  bash "$board_here/../sketch/avr_sketches.sh" live-elf "$cli" "$avr_work" "$dir/live.elf" "$height" "$library" "$@" \
    >"$dir/size.txt" || return 1
  local wiring=()
  [[ $library != liquidcrystal ]] && wiring=(--backpack "$backpack")
  rm -f "$dir/pty"
  "$sim" "${wiring[@]}" "$dir/live.elf" "$lines" "$dir/pty" "$dir/dump" "$dir/traffic" >"$dir/model.log" 2>"$dir/sim.log" &
  board_pid=$!
  local i
  for ((i = 0; i < 200; i++)); do
    [[ -s $dir/pty ]] && break
    sleep 0.05
  done
  board_port=$(cat "$dir/pty")
  [[ -e $board_port ]]
}

board_dump() {
  rm -f "$board_dir/dump"
  kill -USR1 "$board_pid"
  local i
  for ((i = 0; i < 200; i++)); do
    [[ -f $board_dir/dump ]] && break
    sleep 0.05
  done
  cgram=$(sed -n 's/^cgram //p' "$board_dir/dump")
  ddram=$(sed -n 's/^ddram //p' "$board_dir/dump")
  function=$(sed -n 's/^function //p' "$board_dir/dump")
  backlight=$(sed -n 's/^backlight //p' "$board_dir/dump")
}

board_stop() {
  [[ -n ${board_pid:-} ]] && kill "$board_pid" 2>/dev/null && wait "$board_pid" 2>/dev/null
  board_pid=
}
