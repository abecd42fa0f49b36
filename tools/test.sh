#!/usr/bin/env bash
# Checks the sources' layout with the project's .clang-format; builds Glyphkiln with warnings as errors
# (installing what is missing) and runs every test; then runs them all again in the sanitizer build
# (address and undefined behaviour, leaks included: any report fails); then runs each fuzz target for a
# bounded time from its committed seeds.
# FUZZ_SECONDS=<n> sets the time per fuzz target (default 60; 0 skips the fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh clang libclang-rt-14-dev clang-format
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}
start=$SECONDS

echo "== Layout of the sources (.clang-format)"
# Sketches and seeds that tests and fuzzers read are inputs written as users write them, not our sources.
git ls-files -z -- '*.cpp' '*.h' ':!:fuzz/corpus/**' ':!:tests/fixtures/**' ':!:tests/*/sketches/**' ':!:bench/corpus/**' |
  xargs -0 clang-format --dry-run -Werror

echo "== Build and tests"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYPHKILN_WERROR=ON >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

echo "== Sanitizer build and tests ($((SECONDS - start)) s so far)"
cmake --preset asan -DGLYPHKILN_WERROR=ON >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

if [[ "$fuzz_seconds" -gt 0 ]]; then
  echo "== Fuzzing, ${fuzz_seconds} s per target ($((SECONDS - start)) s so far)"
  cmake --preset fuzz -DGLYPHKILN_WERROR=ON >/dev/null
  cmake --build --preset fuzz -j"$jobs"
  # New inputs go to a scratch folder, so the committed seeds stay as they are. A failing input is kept
  # in build-fuzz/artifacts to reproduce with: build-fuzz/fuzz/fuzz_<target> <input>
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p build-fuzz/artifacts
  # Each target's seeds: its folder under fuzz/corpus; the checker takes the sketches its tests read.
  targets=(check)
  declare -A seeds=([check]=tests/check/sketches)
  for folder in fuzz/corpus/*/; do
    target=$(basename "$folder")
    targets+=("$target")
    seeds[$target]=fuzz/corpus/$target
  done
  pids=()
  for target in "${targets[@]}"; do
    mkdir -p "$work/$target"
    # A small quarantine keeps the window-building target fast; a stuck input fails after 30 s.
    ASAN_OPTIONS=quarantine_size_mb=16 build-fuzz/fuzz/fuzz_"$target" -max_total_time="$fuzz_seconds" \
      -timeout=30 -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" \
      "$work/$target" "${seeds[$target]}" >"$work/$target.log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
      runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
      echo "fuzz_$target: ${runs:-?} executions, no failure"
    else
      failed=1
      echo "fuzz_$target FAILED:"
      grep -v '^#[0-9]' "$work/$target.log" | tail -n 60
    fi
  done
  [[ $failed -eq 0 ]] || exit 1
fi
echo "== All passed in $((SECONDS - start)) s"
