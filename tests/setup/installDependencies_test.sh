#!/usr/bin/env bash
# cmake/installDependencies.sh against stand-ins for dpkg-query, apt-get, id and sudo: it installs
# exactly the missing packages of the set asked for, as root or through sudo, and when it cannot,
# names them and fails without calling apt-get.
#
#     installDependencies_test.sh <repository>
set -u
script="$1/cmake/installDependencies.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Stand-ins, driven by STUB_MISSING (packages not installed), STUB_UID, STUB_SUDO (none, nopasswd,
# password) and STUB_APT_FAILS; every call of apt-get and sudo is logged to $work/log.
stubs="$work/bin"
mkdir -p "$stubs"
ln -s "$(command -v env)" "$stubs/env"
ln -s "$(command -v grep)" "$stubs/grep"
cat >"$stubs/dpkg-query" <<'EOF'
#!/bin/bash
for p in $STUB_MISSING; do [ "$p" = "${!#}" ] && exit 1; done
printf 'install ok installed'
EOF
cat >"$stubs/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get $* [DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}]" >>"$STUB_LOG"
[[ " $* " == *" install "* ]] && [ -n "${STUB_APT_FAILS:-}" ] && exit 100
exit 0
EOF
cat >"$stubs/id" <<'EOF'
#!/bin/bash
echo "$STUB_UID"
EOF
cat >"$stubs/sudo.stub" <<'EOF'
#!/bin/bash
line="sudo $*"
[ "$1" = -n ] && { [ "$STUB_SUDO" = nopasswd ] || exit 1; shift; }
[ "$1" = true ] && exit 0
echo "${line%% env DEBIAN_FRONTEND=*}" >>"$STUB_LOG"
exec "$@"
EOF
chmod +x "$stubs"/*

# check LABEL ARGUMENT MISSING UID SUDO APT_FAILS EXPECTED_STATUS EXPECTED_LOG OUTPUT_PATTERN
check() {
  local label=$1 argument=$2 missing=$3 uid=$4 sudo=$5 aptFails=$6 status=$7 log=$8 pattern=$9
  rm -f "$stubs/sudo" "$work/log"
  touch "$work/log"
  [ "$sudo" != none ] && cp "$stubs/sudo.stub" "$stubs/sudo"
  local output actual
  output=$(PATH="$stubs" STUB_LOG="$work/log" STUB_MISSING="$missing" STUB_UID="$uid" \
    STUB_SUDO="$sudo" STUB_APT_FAILS="$aptFails" "$BASH" "$script" $argument </dev/null 2>&1)
  actual=$?
  local calls
  calls=$(cat "$work/log")
  if [ "$actual" != "$status" ] || [ "$calls" != "$log" ] || ! grep -qF -- "$pattern" <<<"$output"; then
    echo "FAIL: $label"
    echo "  status $actual (expected $status)"
    echo "  calls:    ${calls//$'\n'/ | }"
    echo "  expected: ${log//$'\n'/ | }"
    echo "  output:"
    sed 's/^/    /' <<<"$output"
    failures=$((failures + 1))
  fi
}

update='apt-get -q update [DEBIAN_FRONTEND=noninteractive]'
install() { echo "apt-get -q install -y --no-install-recommends $* [DEBIAN_FRONTEND=noninteractive]"; }

check "all installed: nothing to do" \
  "" "" 0 none "" 0 "" "are installed"
check "root installs only what is missing" \
  test "libxrl-dev tmux" 0 none "" 0 "$update"$'\n'"$(install libxrl-dev tmux)" "installed: libxrl-dev tmux"
check "the build set leaves the tests' packages alone" \
  build "tmux clang" 0 none "" 0 "" "are installed"
check "the build set installs the build's packages" \
  build "libgsl-dev tmux" 0 none "" 0 "$update"$'\n'"$(install libgsl-dev)" "installed: libgsl-dev"
check "the windows set installs the cross compiler and Wine, not the fuzzing tools" \
  windows "clang wine64 g++-mingw-w64-x86-64-posix" 0 none "" 0 \
  "$update"$'\n'"$(install g++-mingw-w64-x86-64-posix wine64)" "installed: g++-mingw-w64-x86-64-posix wine64"
check "a package of two sets is installed once" \
  test "libgtest-dev" 0 none "" 0 "$update"$'\n'"$(install libgtest-dev)" "installed: libgtest-dev"
check "no root, no sudo: the packages are named" \
  test "libxrl-dev" 1000 none "" 1 "" "apt-get install libxrl-dev"
check "sudo without a password" \
  test "libxrl-dev" 1000 nopasswd "" 0 \
  "sudo -n"$'\n'"$update"$'\n'"sudo -n"$'\n'"$(install libxrl-dev)" "installed: libxrl-dev"
check "sudo wants a password and no one is at a terminal" \
  test "libgsl-dev libxrl-dev" 1000 password "" 1 "" "apt-get install libgsl-dev libxrl-dev"
check "apt-get fails: the packages are named" \
  test "libxrl-dev" 0 none yes 1 "$update"$'\n'"$(install libxrl-dev)" "apt-get install libxrl-dev"
check "an unknown set is refused" \
  tests "" 0 none "" 2 "" "usage:"

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "installDependencies: all cases passed"
