#!/usr/bin/env bash
# The extractor in a real terminal (tmux, 80 x 26), as a person uses it: type-ahead to Cs-137 in
# the list box, Enter, Yes to the daughters question, file names for both files, a key, Esc.
# Usage: extractorInTerminal.sh <pellam32> <sample data directory>
set -euo pipefail
pellam=$1 sample=$2
work=$(mktemp -d)
. "$(dirname "$0")/tmuxDrive.sh"
trap 'tmuxStop; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; tmuxScreen >&2 || true; exit 1; }

mkdir -p "$work/set"
cp "$sample"/* "$work/set/"
tmuxStart "$work/set" "$pellam"
tmuxWaitFor "Select nuclide..."
$T send-keys "Cs-1"
tmuxWaitFor "Cs-137"
$T send-keys Enter
tmuxWaitFor "Add daughters to list?"
$T send-keys y
tmuxWaitFor "Provide name for radiation file; ext RAD assumed ->"
tmuxScreen | grep -qx "Cs-137  Ba-137m" || fail "daughters of Cs-137 not listed"
$T send-keys "extract.txt" Enter
tmuxWaitFor "Provide name for beta spectrum file; ext BET assumed ->"
$T send-keys "extract" Enter
tmuxWaitFor "Press any key to exit"
$T send-keys x
tmuxWaitFor "Select nuclide..."
$T send-keys Escape
[ "$(tmuxWaitExit)" = 0 ] || fail "exit status after Esc in the list box"
tmuxTerminalRestored || fail "terminal not restored"

rad="$work/set/extract.rad" bet="$work/set/extract.bet"
[ -f "$rad" ] && [ -f "$bet" ] || fail "extracted files missing"
head -1 "$rad" | grep -q "^This is PELLAM32 radiation data file EXTRACT.RAD" || fail "radiation header"
head -1 "$bet" | grep -q "^This is PELLAM32 beta spectra file EXTRACT.BET" || fail "beta header"
grep -q "^Cs-137 " "$rad" && grep -q "^Ba-137m " "$rad" || fail "nuclide blocks in the radiation file"
grep -q "^Cs-137 " "$bet" || fail "Cs-137 spectrum in the beta file"
[ "$(head -c 200 "$rad" | tr -cd '\r' | wc -c)" -ge 2 ] || fail "lines do not end in CR LF"
echo "extractor in a terminal: all checks passed"
