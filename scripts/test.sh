#!/usr/bin/env bash
# Builds and runs every test, each set in the build that serves it: the
# end-to-end tests in tmux on release binaries (as the run command builds
# them), the unit tests and fuzz drivers built with AddressSanitizer and
# UndefinedBehaviorSanitizer. Fails on any failure.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=packages.sh
. "$source_dir/scripts/packages.sh"
# shellcheck disable=SC2086
zvk_install_missing_packages $ZVK_RUN_PACKAGES $ZVK_TEST_PACKAGES

jobs="$(nproc)"

# Node packages of the tests that check files with an outside parser.
find "$source_dir/tests" -name package.json -not -path '*/node_modules/*' -print |
  while read -r manifest; do
    folder="$(dirname "$manifest")"
    if [ -f "$folder/package-lock.json" ]; then
      (cd "$folder" && npm ci --no-audit --no-fund)
    else
      (cd "$folder" && npm install --no-audit --no-fund)
    fi
  done

# The packages are installed now: a test that needs them fails rather than
# skipping itself.
export ZVK_REQUIRE_ADIF_CHECK=1 ZVK_REQUIRE_BROWSER_CHECK=1

# Every set's failure is kept, so that one failing set does not hide the
# other; the script fails at the end when any failed.
failed=""

echo "== release build: the programs, the end-to-end tests and the benchmarks"
build_dir="$source_dir/build-test"
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZVK_UNIT_TESTS=OFF
cmake --build "$build_dir" -j "$jobs"

# The end-to-end tests mostly wait for the programs in real time: the
# sanitizer build runs beside them on what they leave of the cores, at the
# lowest priority, so that it does not delay them. Their report follows
# the build's.
echo "== end-to-end tests, and beside them the sanitizer build"
e2e_report="$build_dir/e2e-report.txt"
(cd "$build_dir" && ctest --output-on-failure -j2 >"$e2e_report" 2>&1) &
e2e_tests=$!

# Built by clang at -O1, as the sanitizers advise: they catch the same
# faults, and it compiles in a fraction of GCC's time at -O2 (the release
# build stays GCC's, so both compilers see the code). Line tables name the
# places. The unit tests run in a few processes rather than one per case.
sanitize_dir="$source_dir/build-sanitize"
built=yes
nice -n 19 cmake -S "$source_dir" -B "$sanitize_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DZVK_TEST_SHARDS=$((2 * jobs)) \
  -DZVK_SANITIZE=ON -DZVK_E2E_TESTS=OFF -DZVK_BENCH=OFF &&
  nice -n 19 cmake --build "$sanitize_dir" -j "$jobs" || built=no

wait "$e2e_tests" || failed="$failed end-to-end"
cat "$e2e_report"
[ "$built" = yes ] || { echo "== the sanitizer build failed"; exit 1; }

echo "== sanitizers: unit tests and fuzz drivers"
(cd "$sanitize_dir" && ctest --output-on-failure -j "$jobs") || failed="$failed unit-and-fuzz"

if [ -n "$failed" ]; then
  echo "== tests failed:$failed"
  exit 1
fi
echo "== all tests passed"
