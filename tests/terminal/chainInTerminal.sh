#!/usr/bin/env bash
# brenmoor in a real terminal (tmux, 80 x 28) on a chain of 40 members: both tables are longer
# than the screen, so each comes page by page. No row may scroll out of sight before it was on a
# screen the user saw: the first page holds the title, the column heads and members 1 to 25 with
# "Press any key for more" on the last row; after a key the table goes on, and so on to the
# verdict and the prompt. The terminal must be restored at the end.
# Usage: chainInTerminal.sh <brenmoor>
set -euo pipefail
brenmoor=$1
work=$(mktemp -d)
. "$(dirname "$0")/tmuxDrive.sh"
trap 'tmuxStop; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; tmuxScreen >&2 || true; exit 1; }
row() { tmuxScreen | sed -n "$1p"; }

# A linear chain Pg-01 -> Pg-02 -> ... -> Pg-40, index records of 150 characters, CR LF.
mkdir "$work/run"
{
  printf '%4d%4d%142s\r\n' 2 41 ''
  for i in $(seq 1 40); do
    next=$((i < 40 ? i + 2 : 0))
    printf '%-7s%8s%-2s%s%4d%11.4E%4d%11.4E%4d%11.4E%s\r\n' "$(printf 'Pg-%02d' "$i")" "$i.0" d \
      'B-            0    0     0   0' "$next" 1 0 0 0 0 \
      '0.000000.1000000.000000   0   0   0    0   0  0     1.0000'
  done
} > "$work/run/long.ndx"
printf "'index.dat', 'long.ndx', 150\r\n" > "$work/run/chain.ini"

export LANG=C.UTF-8
tmuxStart "$work/run" "$brenmoor" pg-01
tmuxWaitFor "Press any key for more"
[ "$(row 1)" = "Pg-01 Decay Chain: Half-lives and Branching Fractions" ] || fail "title row"
[ "$(row 3)" = " 1 Pg-01        1.0d  1.000E+00 Pg-02" ] || fail "first member row"
[ "$(row 27)" = "25 Pg-25       25.0d  1.000E+00 Pg-26" ] || fail "last row of page 1"
[ "$(row 28)" = "Press any key for more" ] || fail "pause row"

# The rest of the half-life table: members 26 to 40, then the wait before the activities.
$T send-keys x
tmuxWaitFor "Press any key to continue calculations."
tmuxScreen | grep -qx "26 Pg-26       26.0d  1.000E+00 Pg-27" || fail "member 26 not shown"
tmuxScreen | grep -qx "40 Pg-40       40.0d" || fail "member 40 not shown"

# The activity table: the heads and members 1 to 25, then a pause.
$T send-keys x
tmuxWaitFor "Press any key for more"
[ "$(row 1)" = "Pg-01: Activity, Transformations, & Cumulative Energies (MeV) at 100y" ] ||
  fail "activity title row"
[ "$(row 3 | cut -c1-31)" = " 1 Pg-01        1.0d  0.000E+00" ] || fail "first activity row"
[ "$(row 27 | cut -c1-8)" = "25 Pg-25" ] || fail "last activity row of page 1"

$T send-keys x
tmuxWaitFor "Input parent nuclide"
tmuxScreen | grep -q "^26 Pg-26" || fail "activity row 26 not shown"
tmuxScreen | grep -q "^40 Pg-40" || fail "activity row 40 not shown"
tmuxScreen | grep -q "For dosimetric purposes" || fail "no verdict"

$T send-keys Enter
[ "$(tmuxWaitExit)" = 0 ] || fail "exit status after an empty answer"
tmuxTerminalRestored || fail "terminal not restored"

echo "brenmoor in a terminal: all checks passed"
