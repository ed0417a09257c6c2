#!/usr/bin/env bash
# What the run command and the test command install, whether the run
# command's build needs anything that only the tests bring and builds both
# programs, and what a user who is not root is told to run.
#   tests/scripts/run_command_packages.sh SOURCE_DIR
# Each script runs as root on a machine where no package is installed, with
# apt-get and cmake replaced by stand-ins that write down what they were
# asked; the run command's own cmake line is then configured for real with
# GoogleTest and Google Benchmark made unfindable.
set -euo pipefail

source_dir="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A copy of the scripts, so that they take their source folder to be this one.
mkdir -p "$work/src/scripts" "$work/bin"
cp "$source_dir"/scripts/*.sh "$work/src/scripts/"

# Stand-ins. Only these and a few plain tools are on the PATH, so a package
# counts as present only when the stand-in dpkg-query says so (never).
for tool in bash dirname basename grep sed cat mkdir cp find realpath; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
exit 1
EOF
cat >"$work/bin/id" <<'EOF'
#!/bin/sh
echo "${ZVK_UID:-0}"
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
[ "$1" = install ] && echo "$@" >>"$ZVK_LOG/apt-get"
exit 0
EOF
# Configuring succeeds and the build ends the script: what matters here is
# what came before.
cat >"$work/bin/cmake" <<'EOF'
#!/bin/sh
echo "$@" >>"$ZVK_LOG/cmake"
[ "$1" = --build ] && exit 3
exit 0
EOF
cat >"$work/bin/nproc" <<'EOF'
#!/bin/sh
echo 2
EOF
# The stand-ins only: the links lead to the system's own tools.
chmod +x "$work/bin"/{dpkg-query,id,apt-get,cmake,nproc}

run_script() {  # script [uid]
  local log="$work/log-$1"
  mkdir -p "$log"
  ZVK_UID="${2:-0}" ZVK_LOG="$log" PATH="$work/bin" HOME="$work/home" "$work/bin/bash" \
    "$work/src/scripts/$1" >"$log/out" 2>&1 || true
}

installed_by() {  # script
  local log="$work/log-$1"
  run_script "$1"
  if [ -f "$log/apt-get" ]; then
    tr ' ' '\n' <"$log/apt-get" | grep -v -e '^install$' -e '^-' -e '^$' | sort
  fi
}

# shellcheck source=../../scripts/packages.sh
. "$source_dir/scripts/packages.sh"
: "${ZVK_RUN_PACKAGES:?packages.sh has no list of what building and running need}"
: "${ZVK_TEST_PACKAGES:?packages.sh has no list of what testing adds}"
words() { tr ' \n' '\n\n' | grep -v '^$' | sort; }

run_installs="$(installed_by run.sh)"
test_installs="$(installed_by test.sh)"
expected_run="$(echo "$ZVK_RUN_PACKAGES" | words)"
expected_test="$(echo "$ZVK_RUN_PACKAGES $ZVK_TEST_PACKAGES" | words)"

[ "$run_installs" = "$expected_run" ] ||
  fail "run.sh installs [$(echo $run_installs)], not [$(echo $expected_run)]"
[ "$test_installs" = "$expected_test" ] ||
  fail "test.sh installs [$(echo $test_installs)], not [$(echo $expected_test)]"
for tool in tmux strace nodejs npm libgtest-dev libgmock-dev libbenchmark-dev; do
  if echo "$run_installs" | grep -qx "$tool"; then fail "run.sh installs $tool, which only the tests need"; fi
done
for package in $ZVK_RUN_PACKAGES; do
  if echo "$ZVK_TEST_PACKAGES" | words | grep -qx "$package"; then fail "$package is on both lists"; fi
done

# A user who is not root is told the line that root runs, which works where
# there is no sudo; nothing is installed.
mkdir -p "$work/user" && mv "$work/log-test.sh" "$work/user/as-root"
run_script test.sh 1000
told="$(cat "$work/log-test.sh/out")"
echo "$told" | grep -q "as root" || fail "a user is not told to install as root: $told"
echo "$told" | grep -q "^  apt-get update && apt-get install -y" || fail "a user is told no apt-get line: $told"
if echo "$told" | grep -q "sudo apt-get"; then fail "a user is told a line with sudo: $told"; fi
if [ -f "$work/log-test.sh/apt-get" ]; then fail "apt-get install ran for a user who is not root"; fi

# The run command's cmake line, configured for real without the test libraries.
if [ ! -f "$work/log-run.sh/cmake" ]; then
  fail "run.sh did not reach its build: $(cat "$work/log-run.sh/out")"
else
  read -r -a options <"$work/log-run.sh/cmake"
  configure=()
  for ((i = 0; i < ${#options[@]}; i++)); do
    case "${options[i]}" in
      -S | -B) i=$((i + 1)) ;;  # the folders are this check's own
      *) configure+=("${options[i]}") ;;
    esac
  done
  if ! cmake -S "$source_dir" -B "$work/build" "${configure[@]}" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.txt" 2>&1; then
    fail "the run command's build looks for a test package: $(grep -m3 -i error "$work/configure.txt")"
  else
    # Its build line builds both programs, each a target of that build.
    targets="$(sed -n 's/^--build .* --target \([a-z ]*\).*/\1/p' "$work/log-run.sh/cmake")"
    for program in zvklog cabadif; do
      echo " $targets " | grep -q " $program " || fail "run.sh builds [$targets], not $program"
    done
    for target in $targets; do
      grep -q "^build $target:" "$work/build/build.ninja" || fail "the run command's build has no $target target"
    done
  fi
fi

[ "$failures" -eq 0 ] && echo "run and test commands: packages as listed"
exit $((failures > 0))
