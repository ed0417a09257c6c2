# The Debian packages that building and running need, those that testing
# adds, and the step that installs the missing ones. Sourced by run.sh
# (the first list) and test.sh (both).

# rigctld (libhamlib-utils) reads a radio on a CAT port for zvklog; hiredis
# is its client of the station's shared log.
ZVK_RUN_PACKAGES="build-essential cmake ninja-build pkg-config libncurses-dev libasound2-dev libhamlib-dev libhamlib-utils libhiredis-dev"
# GoogleTest, Google Benchmark, tmux and strace for the end-to-end tests, a
# redis-server for those of a station of several positions,
# Node for the tests that check files with an outside parser, and for the
# side tone's end-to-end tests a paced virtual sound card (JACK's dummy
# driver), ALSA's jack plugin as its device and a recorder; clang and its
# sanitizer runtimes for the sanitizer build, which it compiles in about
# half of GCC's time; Chromium for the report page's browser test.
ZVK_TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev tmux strace nodejs npm
jackd2 libasound2-plugins jack-capture clang libclang-rt-dev chromium redis-server"
# A build for running only: without tests, fuzz drivers and benchmarks, it
# looks for none of the test packages.
ZVK_RUN_CMAKE_OPTIONS="-DZVK_TESTS=OFF -DZVK_BENCH=OFF"

# A package is present when it is installed, or, for the Node tools, when
# the command is there already (some Node builds bring npm inside nodejs).
zvk_package_present() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed" && return 0
  case "$1" in
    nodejs) command -v node >/dev/null ;;
    npm) command -v npm >/dev/null ;;
    *) return 1 ;;
  esac
}

# Installs the missing ones of the packages given when run as root;
# otherwise prints the line that root runs to install them, and stops. The
# line has no sudo: a minimal Debian has none, and where it is set up the
# user knows to put it in front.
zvk_install_missing_packages() {
  local missing="" package
  for package in "$@"; do
    zvk_package_present "$package" || missing="$missing $package"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    # shellcheck disable=SC2086
    apt-get install -y --no-install-recommends $missing
  else
    echo "These packages are missing:$missing"
    echo "Install them as root (su -, or sudo where it is set up) with this line,"
    echo "then run this script again:"
    echo
    echo "  apt-get update && apt-get install -y --no-install-recommends$missing"
    echo
    exit 1
  fi
}
