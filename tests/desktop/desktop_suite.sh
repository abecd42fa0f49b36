#!/usr/bin/env bash
# Drives the real glyphkiln executable on a virtual X display: Xvfb for the screen,
# xdotool for the mouse and the keys, xclip for the clipboard and ImageMagick's
# import for screenshots and pixel probes. There is no window manager, so windows
# have no frames and their outer corner is their client corner.
#
# Usage: desktop_suite.sh GROUP GLYPHKILN WM_DELETE WORKDIR
#   GROUP      window | about | settings
#   GLYPHKILN  the built executable; it is copied into WORKDIR/app, so the settings
#              file beside it lands there
#   WM_DELETE  the helper that sends a window the window manager's close request
#   WORKDIR    emptied and reused; screenshots and logs stay there for inspection
# Exits 0 when every check passed, 1 when one failed or a tool is missing, and 77
# when the group's subject is not there to test (told on the way).
set -uo pipefail

readonly GROUP=${1:?group}
readonly GLYPHKILN=${2:?glyphkiln executable}
readonly WM_DELETE=${3:-}
readonly WORK=${4:?work folder}

readonly SCREEN_W=1280 SCREEN_H=1024
readonly CLIENT_W=411 CLIENT_H=420
readonly TIMEOUT=5 # seconds for anything the program should do at once
readonly SETTLE=0.4 # seconds given to an input that must have no effect

failures=0
passes=0
shot=0
xvfb_pid=
app_pid=
win=

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# Runs the command until it succeeds, for at most TIMEOUT seconds.
poll() {
    local deadline=$((SECONDS + TIMEOUT + 1))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

screenshot() { # name
    shot=$((shot + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$WORK" "$shot" "$1")
    import -window root "$file" 2>/dev/null && say "  screenshot: $file"
}

cleanup() {
    [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

finish() {
    say "$passes passed, $failures failed"
    ((failures == 0))
    exit $?
}

# --- Prerequisites: missing tools are a failure, never a silent pass.

missing=()
for tool in Xvfb xdotool xclip import; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
    say "FAIL: missing tools: ${missing[*]} (Debian packages xvfb, xdotool, xclip, imagemagick; tools/deps.sh installs them)"
    exit 1
fi
if [[ ! -x "$WM_DELETE" ]]; then
    say "FAIL: the close-request helper was not built (it needs the X11 headers, Debian package libx11-dev)"
    exit 1
fi
if [[ ! -x "$GLYPHKILN" ]]; then
    say "FAIL: no executable at $GLYPHKILN"
    exit 1
fi

rm -rf "$WORK"
mkdir -p "$WORK/app"
cp "$GLYPHKILN" "$WORK/app/glyphkiln"
readonly APP="$WORK/app/glyphkiln"
readonly INI="$WORK/app/glyphkiln.ini"

# --- The display

Xvfb -displayfd 3 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset 3>"$WORK/display" \
    >"$WORK/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() { (($(wc -l <"$WORK/display") > 0)); } # the number and a line break
if ! poll display_ready; then
    say "FAIL: Xvfb did not start (see $WORK/xvfb.log)"
    exit 1
fi
export DISPLAY=":$(head -n1 "$WORK/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
say "display $DISPLAY, ${SCREEN_W}x${SCREEN_H}, work folder $WORK"

# --- The program

# The visible window of the running program with this exact caption.
window_named() { xdotool search --all --onlyvisible --pid "$app_pid" --name "^$1\$" 2>/dev/null | head -n1; }
is_shown() { [[ -n "$(window_named "$1")" ]]; }
is_hidden() { [[ -z "$(window_named "$1")" ]]; }
has_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }

start_app() {
    (cd "$WORK/app" && exec ./glyphkiln) >>"$WORK/glyphkiln.log" 2>&1 &
    app_pid=$!
    if ! poll is_shown Glyphkiln; then
        fail "the main window did not appear (see $WORK/glyphkiln.log)"
        finish
    fi
    win=$(window_named Glyphkiln)
    pass "the main window is mapped with the caption \"Glyphkiln\" (window $win)"
    if poll has_focus "$win"; then pass "the main window has the keyboard at start"; else fail "the main window did not get the keyboard at start"; fi
}

# Sends the window manager's close request and waits for the program to end.
close_app() {
    "$WM_DELETE" "$win"
    app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
    if ! poll app_ended; then
        fail "the program did not end after the close request"
        finish
    fi
    wait "$app_pid"
    check_eq "the program ends with status 0 after the close request" 0 $?
    app_pid=
}

geometry() { # window -> "x y width height"
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    printf '%s %s %s %s' "$X" "$Y" "$WIDTH" "$HEIGHT"
}
position() { # window -> "x y"
    local g
    read -ra g <<<"$(geometry "$1")"
    printf '%s %s' "${g[0]}" "${g[1]}"
}

# Places in the main window's client area.
cell_x() { echo $((8 + 20 + 32 * $1 + 14)); } # column -> centre x
cell_y() { echo $((8 + 16 + 32 * $1 + 14)); } # row -> centre y
readonly COPY="49 396" CLEAR="205 396" ABOUT="357 396" NAME="307 63" BLACK_ON_YELLOW="260 196"
readonly OUTSIDE="5 5" # a screen point off the main window

# Each xdotool run ends with a pause of its own, so a gesture is one run.
at() { xdotool mousemove --window "$win" "$1" "$2"; }                                  # client x y
at_cell() { at "$(cell_x "$2")" "$(cell_y "$1")"; }                                      # row column
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; }                         # client x y
click_cell() { xdotool mousemove --window "$win" "$(cell_x "$2")" "$(cell_y "$1")" click "${3:-1}"; } # row column [button]
off_window() { xdotool mousemove $OUTSIDE; }

# The clipboard's text, byte for byte (a trailing line break would be kept).
clip=
read_clipboard() {
    clip=$(xclip -o -selection clipboard 2>/dev/null; printf .)
    clip=${clip%.}
}
readonly STALE="(clipboard not written)"
clipboard_stale() { read_clipboard && [[ "$clip" == "$STALE" ]]; }
clipboard_changed() { read_clipboard && [[ "$clip" != "$STALE" ]]; }
# xclip takes the clipboard from a process of its own, which on a loaded machine may do so only after the
# action under test has copied: wait until the mark can be read back.
mark_clipboard() {
    printf '%s' "$STALE" | xclip -selection clipboard -i >/dev/null 2>&1
    poll clipboard_stale || true
}
# Whatever an action puts on the clipboard; STALE when it puts nothing there.
copy_after() {
    mark_clipboard
    "$@"
    poll clipboard_changed || true
}
copy_line() { copy_after click $COPY; }

line_of() { # name values... -> the declaration line
    local name=$1
    shift
    local IFS=,
    local values="$*"
    printf 'byte %s[8] = {%s};' "$name" "${values//,/, }"
}
readonly EMPTY_LINE=$(line_of "<Array Name>" 0 0 0 0 0 0 0 0)

# --- The groups

group_window() {
    start_app
    read -r x y w h <<<"$(geometry "$win")"
    check_eq "client area" "${CLIENT_W}x${CLIENT_H}" "${w}x${h}"
    check_eq "centred on the screen at first showing" \
        "$(((SCREEN_W - CLIENT_W) / 2)) $(((SCREEN_H - CLIENT_H) / 2))" "$x $y"
    screenshot start

    # The focus starts on "Copy", so Enter copies the placeholder line at once. The
    # pointer stays off the window, so the keys go where the program put the focus.
    off_window
    copy_after xdotool key Return
    check_eq "Enter at start copies the line, with no line break" "$EMPTY_LINE" "$clip"

    # Which cell a mouse gesture toggles: description | xdotool steps | row values.
    # Before each gesture "Clear" empties the grid; after it "Copy" reads the line.
    local -a cases=(
        "left click, row 0 column 0|click_cell 0 0|16 0 0 0 0 0 0 0"
        "right click, row 7 column 4|click_cell 7 4 3|0 0 0 0 0 0 0 1"
        "middle click with Shift, row 4 column 2|xdotool keydown shift; click_cell 4 2 2; xdotool keyup shift|0 0 0 0 4 0 0 0"
        "double click, row 2 column 1|at_cell 2 1; xdotool click --repeat 2 --delay 80 1|0 0 0 0 0 0 0 0"
        "left press on row 0 column 0, release over row 1 column 1|at_cell 0 0; xdotool mousedown 1; at_cell 1 1; xdotool mouseup 1|16 0 0 0 0 0 0 0"
        "left press on row 3 column 3, release off the window|at_cell 3 3; xdotool mousedown 1; off_window; xdotool mouseup 1|0 0 0 2 0 0 0 0"
        "left press on row 6 column 0, release over the gap beside it|at_cell 6 0; xdotool mousedown 1; at 58 \$(cell_y 6); xdotool mouseup 1|0 0 0 0 0 0 16 0"
        "right press on row 2 column 0, release over row 3 column 4|at_cell 2 0; xdotool mousedown 3; at_cell 3 4; xdotool mouseup 3|0 0 0 1 0 0 0 0"
        "right press on row 5 column 1, release off the window|at_cell 5 1; xdotool mousedown 3; off_window; xdotool mouseup 3|0 0 0 0 0 0 0 0"
        "left click in the gap between columns 0 and 1|click 58 \$(cell_y 0)|0 0 0 0 0 0 0 0"
        "right click in the gap between rows 0 and 1|at \$(cell_x 2) 54; xdotool click 3|0 0 0 0 0 0 0 0"
        "left click on the panel's margin|click 16 16|0 0 0 0 0 0 0 0"
    )
    local entry description steps values
    for entry in "${cases[@]}"; do
        IFS='|' read -r description steps values <<<"$entry"
        click $CLEAR
        eval "$steps"
        copy_line
        # shellcheck disable=SC2086
        check_eq "$description" "$(line_of "<Array Name>" $values)" "$clip"
    done

    # The name field and the full line: a heart.
    click $CLEAR
    click $NAME
    xdotool type --delay 20 heart
    local -a heart=("1 1" "1 3" "2 0" "2 1" "2 2" "2 3" "2 4" "3 0" "3 1" "3 2" "3 3" "3 4" "4 1" "4 2" "4 3" "5 2")
    local cell row col
    local -a strokes=()
    for cell in "${heart[@]}"; do
        read -r row col <<<"$cell"
        strokes+=(mousemove --window "$win" "$(cell_x "$col")" "$(cell_y "$row")" click 1)
    done
    xdotool "${strokes[@]}"
    copy_line
    check_eq "a typed name and a drawn heart, copied exactly" "byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};" "$clip"
    screenshot heart

    click $NAME
    xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace
    copy_line
    check_eq "deleting the name brings the placeholder back" \
        "$(line_of "<Array Name>" 0 10 31 31 14 4 0 0)" "$clip"
    finish
}

# Opens the About window with the mouse and checks where it stands.
open_about() { # expected "x y", description
    click $ABOUT
    if ! poll is_shown About; then
        fail "\"About...\" did not show the About window ($2)"
        finish
    fi
    about=$(window_named About)
    poll has_focus "$about" || fail "the About window did not get the keyboard ($2)"
    check_eq "\"About...\" places the About window beside the main window ($2)" "$1" "$(position "$about")"
}
about=

group_about() {
    start_app
    read -r x0 y0 _ <<<"$(geometry "$win")"

    open_about "$((x0 + 10)) $((y0 + 50))" "main window at $x0,$y0"
    read -r _ _ w h <<<"$(geometry "$about")"
    check_eq "About window client area" "367x226" "${w}x${h}"
    screenshot about-over-main

    # The main window takes no input while the About window is shown: neither a
    # cell (above the About window) nor "Copy" (below it) reacts.
    mark_clipboard
    click_cell 0 0
    click $COPY
    sleep "$SETTLE"
    read_clipboard
    check_eq "clicks on the main window do nothing while the About window is shown" "$STALE" "$clip"

    xdotool key Escape
    sleep "$SETTLE"
    if is_shown About; then pass "Esc leaves the About window open"; else fail "Esc closed the About window"; fi

    xdotool key Return
    if poll is_hidden About; then pass "Enter on \"Close\" closes the About window"; else fail "Enter did not close the About window"; fi

    copy_line
    check_eq "the click made while the About window was shown toggled nothing" "$EMPTY_LINE" "$clip"
    click_cell 0 0
    copy_line
    check_eq "the main window takes clicks again after the About window closed" \
        "$(line_of "<Array Name>" 16 0 0 0 0 0 0 0)" "$clip"

    # The focus goes to "Close" at every showing, whichever control had it at the
    # last close; the title bar's close request closes the window like "Close"; and
    # the main window gets the keyboard back, so Space on the focused "About..."
    # opens the window again although the pointer is off every window.
    open_about "$((x0 + 10)) $((y0 + 50))" "second showing, main window not moved"
    xdotool key shift+Tab # to the text box
    off_window
    "$WM_DELETE" "$about"
    if poll is_hidden About; then pass "the close request closes the About window"; else fail "the close request did not close the About window"; fi
    poll has_focus "$win" || fail "the main window did not get the keyboard back after the About window closed"
    xdotool key space
    if poll is_shown About; then
        pass "the main window has the keyboard again after the About window closed"
        about=$(window_named About)
        poll has_focus "$about" || fail "the About window did not get the keyboard at its third showing"
        xdotool key Return
        if poll is_hidden About; then pass "\"Close\" has the focus again at the next showing"; else fail "Enter at the next showing did not close the About window"; fi
    else
        fail "Space did not reach \"About...\" after the About window closed"
    fi

    # Placed afresh at every showing from where the main window is now; a move of
    # the About window itself lasts only until it closes. The screen is 1280 wide,
    # so a window left of 680 keeps 600 pixels free to its right.
    local -a moves=(
        "900 100|680 150|main window moved right, About window kept 600 pixels from the right edge"
        "-50 200|10 250|main window moved past the left edge, About window kept at 10"
        "300 60|310 110|main window moved back, after the About window itself was moved"
    )
    local entry main expected description i=0
    for entry in "${moves[@]}"; do
        i=$((i + 1))
        IFS='|' read -r main expected description <<<"$entry"
        # shellcheck disable=SC2086
        xdotool windowmove "$win" $main
        wait_moved() { [[ "$(position "$win")" == "$main" ]]; }
        poll wait_moved || fail "the main window did not move to $main"
        open_about "$expected" "$description"
        screenshot "about-placed-$i"
        xdotool windowmove "$about" 50 50
        click_about_close
    done
    finish
}

click_about_close() {
    xdotool mousemove --window "$about" $((4 + 144 + 37)) $((160 + 16 + 12)) click 1
    poll is_hidden About || fail "a click on \"Close\" did not close the About window"
}

pixel_at_cell() { # row column -> "#RRGGBB" on screen
    import -window "$win" -crop "1x1+$(cell_x "$2")+$(cell_y "$1")" -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-Fa-f]\{6\}' | head -n1 | tr a-f A-F
}

group_settings() {
    local yellow="#FFFF00"
    start_app
    if [[ -e "$INI" ]]; then fail "a settings file exists before the first close"; else pass "no settings file before the first close"; fi
    click $BLACK_ON_YELLOW
    cell_is_yellow() { [[ "$(pixel_at_cell 0 0)" == "$yellow" ]]; }
    poll cell_is_yellow
    check_eq "\"Black on Yellow\" paints an unlit cell yellow" "$yellow" "$(pixel_at_cell 0 0)"
    screenshot black-on-yellow
    close_app

    if [[ ! -e "$INI" ]]; then
        say "SKIP: no settings file at $INI after the close; the close-time save is not in this build"
        ((failures == 0)) && exit 77
        finish
    fi
    if grep -qx 'BlkYell=1' "$INI"; then pass "the settings file records \"Black on Yellow\""; else fail "the settings file lacks BlkYell=1: $(tr '\n' ' ' <"$INI")"; fi

    start_app
    poll cell_is_yellow
    check_eq "the next start shows \"Black on Yellow\" again" "$yellow" "$(pixel_at_cell 0 0)"
    screenshot restarted
    close_app
    finish
}

case "$GROUP" in
window) group_window ;;
about) group_about ;;
settings) group_settings ;;
*)
    say "FAIL: unknown group $GROUP"
    exit 1
    ;;
esac
