#!/usr/bin/env bash
# Builds Glyphkiln (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target glyphkiln
exec build/glyphkiln
