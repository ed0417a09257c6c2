#!/usr/bin/env bash
# Builds zvklog, cabadif and zvkreport (in build-release/) and starts zvklog in a
# station folder.
#   scripts/run.sh [STATION_FOLDER]     (default ~/zvklog-station)
# A new station folder gets the sample Texts.lst, DXCC.lst and Stns.lst;
# files the operator already has there are never overwritten.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=packages.sh
. "$source_dir/scripts/packages.sh"
# shellcheck disable=SC2086
zvk_install_missing_packages $ZVK_RUN_PACKAGES

build_dir="$source_dir/build-release"
# shellcheck disable=SC2086
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release $ZVK_RUN_CMAKE_OPTIONS >/dev/null
cmake --build "$build_dir" --target zvklog cabadif zvkreport -j "$(nproc)"

station="${1:-$HOME/zvklog-station}"
mkdir -p "$station"
for sample in "$source_dir"/data/*; do
  name="$(basename "$sample")"
  if [ ! -e "$station/$name" ]; then
    cp "$sample" "$station/$name"
  fi
done

cd "$station"
exec "$build_dir/zvklog"
