#!/usr/bin/env bash
# Start-up of the programs in a real terminal (tmux, 80 x 28): the missing-INI screen waits for
# one key and the program ends with status 1; with a data set the program reaches its prompt;
# the terminal is restored after every end.
# Usage: startupInTerminal.sh <orvane32> <brenmoor> <sample data directory>
set -euo pipefail
orvane=$1 brenmoor=$2 sample=$3
work=$(mktemp -d)
. "$(dirname "$0")/tmuxDrive.sh"
trap 'tmuxStop; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; tmuxScreen >&2 || true; exit 1; }

# No INI file: message, one key, status 1.
mkdir -p "$work/empty"
tmuxStart "$work/empty" "$orvane"
tmuxWaitFor "Press any key to exit program"
[ "$(tmuxScreen | head -2)" = "Unable to find the ORVANE.INI file.
Press any key to exit program" ] || fail "missing-INI screen"
$T send-keys x
[ "$(tmuxWaitExit)" = 1 ] || fail "exit status after the missing-INI screen"
tmuxTerminalRestored || fail "terminal not restored"

# With the sample data set: the prompt; an empty answer ends with status 0.
mkdir -p "$work/set"
cp "$sample"/* "$work/set/"
tmuxStart "$work/set" "$orvane"
tmuxWaitFor "Enter nuclide (e.g., P-32, Am-241) or <Enter> to quit -->"
$T send-keys Enter
[ "$(tmuxWaitExit)" = 0 ] || fail "exit status after an empty answer"
tmuxTerminalRestored || fail "terminal not restored"

# Ctrl-C at the prompt ends the program and restores the terminal.
tmuxStart "$work/set" "$brenmoor"
tmuxWaitFor "Input parent nuclide"
$T send-keys C-c
tmuxWaitExit > /dev/null
tmuxTerminalRestored || fail "terminal not restored after Ctrl-C"

echo "terminal start-up: all checks passed"
