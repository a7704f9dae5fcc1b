#!/usr/bin/env bash
# Installs the Debian packages the build needs that are not installed yet, with apt-get as root or
# through sudo. When it can do neither, it names the packages to install and fails.
#
#     cmake/installDependencies.sh [build | test | windows]
#
# build: what the programs and the data-set builder need (CMake, g++, GSL, xraylib).
# test (the default): also what the tests, the benchmarks and the short fuzzing run use, the
# Windows build's packages included (the tests build and test the Windows programs too).
# windows: the build's packages, the MinGW-w64 cross compiler, Wine, zip and GoogleTest: what the
# Windows build, its tests under Wine and its zip need (the windows preset).
#
# Both configure presets run it before anything is looked for (DECAY_INSTALL_DEPENDENCIES), and
# .ci/run runs it; with every package installed it only checks, quickly.
set -uo pipefail

build_packages=(cmake g++ make pkg-config libgsl-dev libxrl-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libboost-dev tmux clang libclang-rt-14-dev)
windows_packages=(g++-mingw-w64-x86-64-posix wine64 zip libgtest-dev libgmock-dev)

say() { printf 'installDependencies: %s\n' "$*"; }

case "${1:-test}" in
  build) wanted=("${build_packages[@]}"); purpose="the build" ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}")
    purpose="the build and tests" ;;
  windows) wanted=("${build_packages[@]}" "${windows_packages[@]}"); purpose="the Windows build" ;;
  *) say "usage: $0 [build | test | windows]" >&2; exit 2 ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  say "not a Debian system: make sure these (or your system's packages of them) are installed:"
  say "  ${wanted[*]}"
  exit 0
fi

missing=()
for pkg in "${wanted[@]}"; do
  [[ " ${missing[*]} " == *" $pkg "* ]] && continue # named by two sets
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [ ${#missing[@]} -eq 0 ]; then
  say "the Debian packages for $purpose are installed"
  exit 0
fi

cannot() {
  say "$1"
  say "install them as root (or with sudo), then start again:"
  say "  apt-get update && apt-get install ${missing[*]}"
  exit 1
}

# How to run apt-get: as root directly, else through sudo, without a password where sudo allows
# that, or asking for one when someone is at the terminal to type it.
run_as_root=()
if [ "$(id -u)" != 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    cannot "missing: ${missing[*]}; not root and no sudo to install them"
  elif sudo -n true >/dev/null 2>&1; then
    run_as_root=(sudo -n)
  elif [ -t 0 ]; then
    say "sudo asks for your password to install: ${missing[*]}"
    run_as_root=(sudo)
  else
    cannot "missing: ${missing[*]}; sudo needs a password and there is no terminal to ask for it"
  fi
fi

say "installing the missing Debian packages for $purpose: ${missing[*]}"
apt_get=("${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q)
# A fresh machine may have no package lists yet; without a network an earlier list may still do.
"${apt_get[@]}" update || say "apt-get update failed; trying with the package lists there are"
if ! "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"; then
  cannot "apt-get could not install: ${missing[*]}"
fi
say "installed: ${missing[*]}"
