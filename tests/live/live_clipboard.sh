#!/usr/bin/env bash
# glyphkiln-cli live --clipboard on a real X display (Xvfb): each declaration line copied with xclip reaches a
# fake board (live_peer.py) at once; a new name takes the next slot, a known one replaces its character.
# Exits 77 (skipped) naming what is missing.
# Usage: live_clipboard.sh CLI
set -euo pipefail
cli=$1
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xclip python3; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (tools/deps.sh installs it)"; exit 77; }
done

tmp=$(mktemp -d)
pids=()
cleanup() {
  # The display goes last, so no client sees it vanish.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[$i]}" 2>/dev/null || true
    wait "${pids[$i]}" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
source "$here/board.sh"

exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp 2>"$tmp/xvfb.log" &
pids+=($!)
for ((i = 0; i < 100; i++)); do [[ -s $tmp/display ]] && break; sleep 0.05; done
export DISPLAY=:$(head -n 1 "$tmp/display")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

link=$tmp/port-clipboard-$$
python3 "$here/live_peer.py" fake board "$link" "$tmp/frames" &
pids+=($!)
for ((i = 0; i < 100; i++)); do [[ -e $link ]] && break; sleep 0.05; done

"$cli" live --clipboard --port "$link" 2>"$tmp/live.log" &
pids+=($!)
wait_for "$tmp/live.log" "following the clipboard" 20 || fail "live --clipboard did not start"

copy() { printf '%s\n' "$1" | xclip -selection clipboard -i 2>/dev/null; }
copy 'byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};'
wait_for "$tmp/frames" " 00000a1f1f0e040000" 10 || fail "the first line copied did not reach slot 0"
copy 'byte bell[8] = {4, 14, 14, 14, 31, 0, 4, 0};'
wait_for "$tmp/frames" " 01040e0e0e1f000400" 10 || fail "a second name did not take slot 1"
copy 'byte heart[8] = {31, 17, 17, 17, 17, 17, 17, 31};'
wait_for "$tmp/frames" " 001f1111111111111f" 10 || fail "the heart copied again did not replace slot 0"
grep -q '^W [0-9]* 00000001$' "$tmp/frames" || fail "the two characters were not written on line 1: $(cat "$tmp/frames")"

finish "all as expected: the clipboard followed"
