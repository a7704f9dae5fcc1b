#!/usr/bin/env bash
# Runs a command with Wine ready for the Windows programs: WINEPREFIX in the build tree (made on
# the first run, which takes a while), no Wine debug output, and one Wine server kept running for
# the whole command, so that each program start does not start a server of its own.
#
#     runUnderWine.sh <wine> <prefix> <command...>
#
# Exits 77 (the tests' "skipped") when Wine is missing, else with the command's status.
set -u
wine=$1 prefix=$2
shift 2
if [ ! -x "$wine" ]; then
  echo "runUnderWine: no Wine ($wine): the Windows programs are not tested (install wine64)"
  exit 77
fi
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
server="$(dirname "$wine")/wineserver"
[ -x "$server" ] || server=$(command -v wineserver64 || command -v wineserver || echo "")
if [ ! -d "$prefix" ]; then
  echo "runUnderWine: making the Wine prefix $prefix (once)"
  "$wine" cmd /c exit >/dev/null 2>&1 </dev/null
fi
[ -n "$server" ] && "$server" -p
"$@"
status=$?
[ -n "$server" ] && "$server" -k >/dev/null 2>&1
exit $status
