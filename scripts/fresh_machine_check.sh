#!/usr/bin/env bash
# Runs the test command as a newcomer would on a fresh Debian 12: builds a
# minbase chroot with debootstrap, clones this repository (its committed
# HEAD) into /root/project there and runs scripts/test.sh as root, which
# installs the packages; then clones it again for a user of that system and
# runs scripts/test.sh as that user. Prints the time of each stage.
#   scripts/fresh_machine_check.sh [CHROOT_FOLDER]   (default /var/tmp/zvk-fresh-machine)
# Needs root and debootstrap. The chroot fetches its packages from the same
# Debian mirror as this machine's apt sources. Pin it to a few cores with
# taskset: the test command builds with as many jobs as it may use cores.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
root="${1:-/var/tmp/zvk-fresh-machine}"
suite=bookworm
user=newcomer

fail() {
  echo "fresh_machine_check: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "needs root (it builds a chroot)."
command -v debootstrap >/dev/null || fail "needs debootstrap: apt-get install debootstrap"
# A run that was killed may have left this machine's /dev, /sys and /proc
# mounted inside: removing such a folder would remove what they hold.
if [ -d "$root" ] && grep -q " $(realpath "$root")/" /proc/mounts; then
  fail "$root still has mounts inside; umount -R them before removing it."
fi
if [ -e "$root" ] && [ -n "$(ls -A "$root")" ]; then
  fail "$root is not empty; remove it (after the check above) or name another folder."
fi

# The URI of the first entry of this machine's apt sources that serves the
# suite, in the one-line format (sources.list) or the deb822 one (.sources).
source_uri() {
  local wanted="$1"
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  for file in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && files+=("$file")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  awk -v wanted="$wanted" '
    function flush() {
      if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " wanted " ") && uris != "" && !found) {
        split(uris, parts, " "); print parts[1]; found = 1
      }
      types = ""; suites = ""; uris = ""
    }
    FNR == 1 { flush() }
    /^[ \t]*#/ { next }
    FILENAME ~ /\.sources$/ {
      if ($0 ~ /^[ \t]*$/) { flush(); next }
      key = tolower($1); value = $0; sub(/^[^:]*:[ \t]*/, "", value)
      if (key == "types:") types = value
      else if (key == "suites:") suites = value
      else if (key == "uris:") uris = value
      next
    }
    $1 == "deb" {
      n = 2
      if ($n ~ /^\[/) { while ($n !~ /\]$/) n++; n++ }
      if ($(n + 1) == wanted && !found) { print $n; found = 1 }
    }
    END { flush() }
  ' "${files[@]}"
}

mirror="$(source_uri "$suite")"
security="$(source_uri "$suite-security")"
[ -n "$mirror" ] || fail "no apt source of this machine serves $suite."

mounts=()
cleanup() {
  local index
  for ((index = ${#mounts[@]} - 1; index >= 0; index--)); do
    umount -R "${mounts[index]}" 2>/dev/null || umount -l "${mounts[index]}" 2>/dev/null || true
  done
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Each line of a stage's output with the time of day in front.
stamped() {
  local line
  while IFS= read -r line; do printf '[%(%T)T] %s\n' -1 "$line"; done
}

stage_start=0
begin_stage() {
  stage_start=$SECONDS
  printf '[%(%T)T] ==== %s\n' -1 "$1"
}
end_stage() {
  local seconds=$((SECONDS - stage_start))
  printf '[%(%T)T] ==== %s: %dm%02ds\n' -1 "$1" $((seconds / 60)) $((seconds % 60))
  timings+=("$(printf '%-34s %dm%02ds' "$1" $((seconds / 60)) $((seconds % 60)))")
}
timings=()

begin_stage "debootstrap"
mkdir -p "$root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" 2>&1 | stamped
{
  echo "deb $mirror $suite main"
  echo "deb $mirror $suite-updates main"
  [ -n "$security" ] && echo "deb $security $suite-security main"
} >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
end_stage "debootstrap"

# The chroot reaches the network as this machine does: where this machine
# trusts certificate authorities of its own (a proxy's), Node is told of
# them for the npm registry.
node_extra_ca=""
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cat /usr/local/share/ca-certificates/*.crt >"$root/usr/local/share/ca-certificates/host-extra.pem"
  node_extra_ca=/usr/local/share/ca-certificates/host-extra.pem
fi

mount -t proc proc "$root/proc" && mounts+=("$root/proc")
for folder in /sys /dev; do
  mount --rbind "$folder" "$root$folder" && mounts+=("$root$folder")
  mount --make-rslave "$root$folder"
done
# Shared memory of its own: the sound server of the tests (JACK) keeps its
# registry there, and one in the chroot must not meet one of this machine.
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm" && mounts+=("$root/dev/shm")

# Runs scripts/test.sh of the clone in FOLDER (inside the chroot) as USER,
# with a clean environment.
run_test_command() {
  local as_user="$1" folder="$2" home="$3"
  local environment=(HOME="$home" USER="$as_user" LOGNAME="$as_user" LANG=C.UTF-8
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
  [ -n "$node_extra_ca" ] && environment+=(NODE_EXTRA_CA_CERTS="$node_extra_ca")
  chroot "$root" /usr/sbin/runuser -u "$as_user" -- /usr/bin/env -i "${environment[@]}" \
    /bin/bash -c 'cd "$1" && scripts/test.sh' bash "$folder" 2>&1 | stamped
}

begin_stage "test command as root"
git clone --quiet --no-hardlinks "$source_dir" "$root/root/project"
run_test_command root /root/project /root
end_stage "test command as root"

begin_stage "test command as $user"
chroot "$root" /usr/sbin/useradd --create-home --shell /bin/bash "$user"
git clone --quiet --no-hardlinks "$source_dir" "$root/home/$user/project"
chroot "$root" /bin/chown -R "$user:$user" "/home/$user/project"
run_test_command "$user" "/home/$user/project" "/home/$user"
end_stage "test command as $user"

echo
echo "Fresh Debian $suite, both runs passed:"
printf '  %s\n' "${timings[@]}"
