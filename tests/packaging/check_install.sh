#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks that a desktop finds the program there: the
# executable, the desktop entry and metainfo (validated together), and the icon the entry names in every
# size folder, each picture of its folder's size.
# Usage: check_install.sh <build-dir> <application-id>
set -euo pipefail
build=$1
id=$2
for tool in appstreamcli file; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (tools/deps.sh installs it)"; exit 77; }
done

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
usr=$dest/usr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[[ -x $usr/bin/glyphkiln ]] || fail "no executable usr/bin/glyphkiln"
[[ -x $usr/bin/glyphkiln-cli && -f $usr/share/man/man1/glyphkiln-cli.1 ]] || fail "no glyphkiln-cli or its man page"
[[ -f $usr/share/doc/glyphkiln/copyright ]] || fail "no usr/share/doc/glyphkiln/copyright"
desktop=$usr/share/applications/$id.desktop
[[ -f $desktop ]] || fail "no desktop entry $id.desktop"
[[ -f $usr/share/metainfo/$id.metainfo.xml ]] || fail "no metainfo $id.metainfo.xml"

icon=$(sed -n 's/^Icon=//p' "$desktop" 2>/dev/null)
exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop" 2>/dev/null)
[[ -x $usr/bin/$exec ]] || fail "the desktop entry starts '$exec', which is not in usr/bin"
for size in 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [[ ! -f $png ]]; then
        fail "no ${size}x${size} icon '$icon'"
    elif ! file -b "$png" | grep -q "^PNG image data, $size x $size,"; then
        fail "${size}x${size}/apps/$icon.png is $(file -b "$png")"
    fi
done
[[ -f $usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon '$icon'"

# Checks the metainfo against the installed tree (its launchable's desktop entry must be there).
appstreamcli validate-tree --no-net "$usr" || fail "appstreamcli validate-tree"

[[ $failures -eq 0 ]] && echo "installed tree complete"
exit $((failures > 0))
