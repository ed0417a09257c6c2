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
export ZVK_REQUIRE_ADIF_CHECK=1

# Every step's failure is kept, so that one failing set does not hide the
# other; the script fails at the end when any failed.
failed=""

echo "== release build: the programs, the end-to-end tests and the benchmarks"
build_dir="$source_dir/build-test"
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZVK_UNIT_TESTS=OFF
cmake --build "$build_dir" -j "$jobs"
(cd "$build_dir" && ctest --output-on-failure -j2) || failed="$failed end-to-end"

echo "== sanitizers: unit tests and fuzz drivers"
# -O1, as the sanitizers advise: the faults they catch are the same, and it
# compiles in a fraction of -O2's time. Line tables name the places.
sanitize_dir="$source_dir/build-sanitize"
cmake -S "$source_dir" -B "$sanitize_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DZVK_SANITIZE=ON -DZVK_E2E_TESTS=OFF -DZVK_BENCH=OFF
cmake --build "$sanitize_dir" -j "$jobs"
(cd "$sanitize_dir" && ctest --output-on-failure -j "$jobs") || failed="$failed unit-and-fuzz"

if [ -n "$failed" ]; then
  echo "== tests failed:$failed"
  exit 1
fi
echo "== all tests passed"
