#!/usr/bin/env bash
# The copied line outlives Glyphkiln when a clipboard manager runs.
#
# On X11 the program that copied owns the clipboard and serves every paste itself,
# so its text dies with it. A clipboard manager (the freedesktop CLIPBOARD_MANAGER
# selection) asks for the text when the program exits: Qt does that handover while
# the application object is destroyed (SAVE_TARGETS), and then the manager owns it.
# The manager here is the Xfce settings daemon, a real one that implements the
# handover; it needs a D-Bus session of its own.
#
# Usage: clipboard_after_exit.sh GLYPHKILN
# Exits 0 when every check passed, 1 when one failed, 77 when a tool is missing.
set -uo pipefail

readonly GLYPHKILN=${1:?glyphkiln executable}
readonly TIMEOUT=10 # seconds for the manager to start or the program to act

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
skip() {
    say "SKIP: $*"
    exit 77
}

# Debian's own python3 carries python3-xlib; a python3 earlier on PATH may not.
python=/usr/bin/python3
[[ -x $python ]] || python=$(command -v python3 || true)
for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/deps.sh installs it)"
done
[[ -n $python ]] && "$python" -c 'import Xlib' 2>/dev/null ||
    skip "python3-xlib is not installed (tools/deps.sh installs it)"
command -v xfsettingsd >/dev/null && command -v dbus-run-session >/dev/null ||
    skip "no clipboard manager can run here: install xfce4-settings and dbus-daemon (tools/deps.sh does)"

work=$(mktemp -d)
failures=0
passes=0
pids=()
manager=
stop_manager() {
    [[ -n $manager ]] || return 0
    timeout 5 bash -c 'echo >"$0"' "$work/stop-manager"
    wait "$manager" 2>/dev/null
    manager=
}
cleanup() {
    local pid
    stop_manager
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT


# X requests that neither xdotool nor xclip make: who owns a selection, and the
# window manager's close request (there is no window manager on Xvfb).
xrequest() {
    "$python" - "$@" <<'EOF'
import sys
from Xlib import X, display
from Xlib.protocol import event
d = display.Display()
if sys.argv[1] == "owner":
    print(d.get_selection_owner(d.intern_atom(sys.argv[2])))
elif sys.argv[1] == "close":
    w = d.create_resource_object("window", int(sys.argv[2]))
    protocols, delete = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("WM_DELETE_WINDOW")
    w.send_event(event.ClientMessage(window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
    d.flush()
EOF
}

poll() { # runs the command until it succeeds, for at most TIMEOUT seconds
    local deadline=$((SECONDS + TIMEOUT))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
poll test -s "$work/display" || {
    say "FAIL: Xvfb did not start"
    exit 1
}
export DISPLAY=":$(cat "$work/display")"
# The X11 platform whatever the test run sets (CTest runs on the offscreen platform): the clipboard
# hand-over at exit is an X11 matter.
export QT_QPA_PLATFORM=xcb
mkdir "$work/app"
cp "$GLYPHKILN" "$work/app/glyphkiln"

readonly line="byte heart[8] = {0, 8, 0, 0, 0, 0, 0, 0};"
manager_ready() { [[ "$(xrequest owner CLIPBOARD_MANAGER)" != 0 ]]; }
clipboard() { timeout 5 xclip -o -selection clipboard "$@" 2>/dev/null; }

# Starts Glyphkiln, draws a dot, names the array, copies, and closes the window at
# once. Leaves the offered targets in $targets, the program's output in
# $work/app.log and its exit status in $work/app.status.
copy_and_close() {
    "$work/app/glyphkiln" >"$work/app.log" 2>&1 &
    local app=$! win=
    pids+=("$app")
    find_window() { win=$(xdotool search --all --onlyvisible --pid "$app" --name '^Glyphkiln$' 2>/dev/null | head -n1); [[ -n $win ]]; }
    if ! poll find_window; then
        fail "the main window did not appear"
        return
    fi
    # Client coordinates of the designed layout: the cell at row 1, column 1 (weight
    # 8), the name field, and "Copy".
    xdotool mousemove --window "$win" 74 70 click 1 mousemove --window "$win" 307 63 click 1
    xdotool type --delay 20 heart
    xdotool mousemove --window "$win" 49 396 click 1
    has_line() { [[ "$(clipboard)" == "$line" ]]; }
    poll has_line || fail "Copy puts the line on the clipboard: got $(printf '%q' "$(clipboard)")"
    targets=$(clipboard -t TARGETS | tr '\n' ' ')
    xrequest close "$win"
    local deadline=$((SECONDS + TIMEOUT))
    while kill -0 "$app" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
    if kill -0 "$app" 2>/dev/null; then
        fail "Glyphkiln did not end after its window was closed"
        kill "$app"
    fi
    wait "$app"
    echo $? >"$work/app.status"
}

say "-- with a clipboard manager running"
# The daemon runs until a line arrives on the fifo; then its D-Bus session ends too.
mkfifo "$work/stop-manager"
dbus-run-session -- bash -c 'xfsettingsd --disable-wm-check & read -r _ <"$0"; kill $!; wait' \
    "$work/stop-manager" >"$work/manager.log" 2>&1 &
manager=$!
if ! poll manager_ready; then
    say "FAIL: the clipboard manager did not start (see its log below)"
    cat "$work/manager.log"
    exit 1
fi
targets=
copy_and_close
check_eq "Glyphkiln ends normally after its window is closed" 0 "$(cat "$work/app.status" 2>/dev/null)"
offers() { [[ " $targets " == *" $1 "* ]]; }
if offers UTF8_STRING && offers text/plain; then
    pass "the copy is offered as text/plain and UTF8_STRING"
else
    fail "the copy is offered as text/plain and UTF8_STRING: targets were: $targets"
fi
if offers text/html; then
    fail "the copy is plain text only: targets were: $targets"
else
    pass "the copy is plain text only"
fi
check_eq "the copied line still pastes after Glyphkiln ended" "$line" "$(clipboard)"
if grep -q "clipboard manager" "$work/app.log"; then
    fail "the manager answered the handover: $(grep "clipboard manager" "$work/app.log")"
else
    pass "the manager answered the handover"
fi
stop_manager
manager_ready && fail "the clipboard manager did not stop"

# Without a manager nobody keeps the line: this is what the README tells users, and
# it shows that the pass above came from the handover.
say "-- without a clipboard manager"
copy_and_close
check_eq "without a manager the line is gone once Glyphkiln ended" "" "$(clipboard)"

say "$passes passed, $failures failed"
((failures == 0))
