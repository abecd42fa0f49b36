# Reporting for the real-display scripts: each check prints PASS or FAIL and is counted.
# Sourced; the script sets passes=0 and failures=0 and exits non-zero when failures > 0.

say() { printf '%s\n' "$*"; }
pass() {
    passes=$((passes + 1))
    say "PASS: $*"
}
fail() {
    failures=$((failures + 1))
    say "FAIL: $*"
}
check_eq() { # description expected actual
    if [[ "$2" == "$3" ]]; then
        pass "$1"
    else
        fail "$1: expected $(printf '%q' "$2"), got $(printf '%q' "$3")"
    fi
}
