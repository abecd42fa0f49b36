#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it declares: the Qt and C++ libraries
# that dpkg-shlibdeps finds, the font packages, and the installed files.
# Usage: check_deb.sh <build-dir> <application-id>
set -euo pipefail
build=$1
id=$2
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (tools/deps.sh installs it)"; exit 77; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
debs=("$out"/glyphkiln_*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: no glyphkiln_*.deb in the cpack output"; cat "$out/cpack.log"; exit 1; }
deb=${debs[0]}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=" $(sed 's/ *([^)]*)//g; s/,/ /g' <<<"$depends") "
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation fonts-comfortaa; do
    [[ $names == *" $package "* ]] || fail "Depends lacks $package"
done
for field in Maintainer Section Description; do
    [[ -n $(dpkg-deb -f "$deb" "$field") ]] || fail "no $field"
done
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/glyphkiln ./usr/bin/glyphkiln-cli ./usr/share/man/man1/glyphkiln-cli.1 \
    ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/icons/hicolor/32x32/apps/$id.png ./usr/share/icons/hicolor/scalable/apps/$id.svg; do
    grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
[[ $failures -eq 0 ]] && echo "package $(basename "$deb") complete"
exit $((failures > 0))
