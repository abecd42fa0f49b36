#!/usr/bin/env bash
# Installs the Debian packages Glyphkiln needs to build, run and test; does nothing
# when they are all present. Usage: tools/deps.sh [extra-package ...]
set -euo pipefail

packages=(
  build-essential cmake libcli11-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-serialport-dev libicu-dev
  fonts-liberation fonts-comfortaa
  xvfb xauth xdotool xclip x11-utils
  imagemagick libx11-dev
  dpkg-dev file desktop-file-utils appstream
  python3-xlib xfce4-settings dbus-daemon libxtst-dev libxdamage-dev
  gcc-avr avr-libc arduino-core-avr simavr libsimavr-dev libsimavr-examples libsimavrparts1 libelf-dev
  strace
  python3-luma.lcd # bench/fit_bench.sh: the exact-matching baseline
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
elif command -v sudo >/dev/null 2>&1 && [[ -t 0 ]]; then
  as_root=(sudo)
else
  echo "error: these Debian packages are missing and there is no root access to install them:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
