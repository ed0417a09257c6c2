#!/usr/bin/env bash
# Builds everything and runs every test: unit tests, fuzz drivers and the
# end-to-end tests in tmux; then the unit tests and fuzz drivers again built
# with AddressSanitizer and UndefinedBehaviorSanitizer. Fails on any failure.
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

echo "== build and test"
build_dir="$source_dir/build-test"
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" -j "$jobs"
(cd "$build_dir" && ctest --output-on-failure -j2)

echo "== sanitizers: unit tests and fuzz drivers"
sanitize_dir="$source_dir/build-sanitize"
cmake -S "$source_dir" -B "$sanitize_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZVK_SANITIZE=ON -DZVK_BENCH=OFF
cmake --build "$sanitize_dir" -j "$jobs"
(cd "$sanitize_dir" && ctest --output-on-failure -j2 -L 'unit|fuzz')

echo "== all tests passed"
