#!/usr/bin/env bash
# linesearch in a real terminal (tmux, 80 x 26) on the sample data set: the list answers while
# the form is typed into, before any Enter; Enter goes to the list and shows the strongest lines
# of the highlighted nuclide; Esc goes back; an empty energy and Enter end the program with
# status 0 and the terminal restored.
# Usage: lineSearchInTerminal.sh <linesearch> <sample data directory>
set -euo pipefail
linesearch=$1
sample=$2
work=$(mktemp -d)
tmuxRows=26
. "$(dirname "$0")/tmuxDrive.sh"
trap 'tmuxStop; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; tmuxScreen >&2 || true; exit 1; }
row() { tmuxScreen | sed -n "$1p"; }

mkdir "$work/run"
cp "$sample"/sample.ndx "$sample"/sample.rad "$sample"/linesearch.ini "$work/run/"

export LANG=C.UTF-8
tmuxStart "$work/run" "$linesearch"
tmuxWaitFor "Type one energy for its lines"
[ "$(row 1)" = "linesearch: which nuclides emit these lines?                   Data set: SAMPLE" ] ||
  fail "title row"
[ "$(row 26)" = "Tab/Up/Down: field  Enter: to the results  Esc or no energy + Enter: quit" ] ||
  fail "help row"

# Typing alone answers: Ba-137m's line, then with progeny Cs-137's through Ba-137m.
$T send-keys "661.7"
tmuxWaitFor "1 line found."
[ "$(row 11)" = "    661.657  g            89.90  Ba-137m   2.552 m" ] || fail "Ba-137m row"
$T send-keys Tab Tab Tab Tab Tab y
tmuxWaitFor "2 lines found."
[ "$(row 12)" = "    661.657  g            85.14  Cs-137    30.08 y        Ba-137m" ] ||
  fail "Cs-137 row"

# To the list, down to Cs-137, its strongest lines, and back.
$T send-keys Enter Down
tmuxWaitFor "Enter: strongest lines"
$T send-keys Enter
tmuxWaitFor "Strongest lines of Cs-137 (30.08 y), with progeny"
[ "$(row 4)" = "    661.657  g            85.14  Cs-137    30.08 y        Ba-137m" ] ||
  fail "first of the strongest lines"
$T send-keys Escape
tmuxWaitFor "Enter: strongest lines"
$T send-keys Escape
tmuxWaitFor "Esc or no energy + Enter: quit"

# The energies field emptied, then Enter ends the program.
$T send-keys Up Up Up Up Up BSpace BSpace BSpace BSpace BSpace
tmuxWaitFor "Type one energy for its lines"
$T send-keys Enter
[ "$(tmuxWaitExit)" = 0 ] || fail "exit status after an empty energy"
tmuxTerminalRestored || fail "terminal not restored"

echo "linesearch in a terminal: all checks passed"
