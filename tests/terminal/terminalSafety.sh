#!/usr/bin/env bash
# Terminal safety (tmux, 80 x 28): however a program ends, normally, after an error screen, after
# the too-small-terminal message, by Ctrl-C, SIGTERM or SIGHUP, or writing into a closed pipe, the
# terminal is left as it was found: every terminal mode as before the program, the normal screen
# (not the alternate one), line wrapping on, the cursor shown and the default colours. An
# extraction ended by a signal leaves no temporary file behind.
# Usage: terminalSafety.sh <orvane32> <pellam32> <brenmoor> <sample data directory>
set -euo pipefail
orvane=$1 pellam=$2 brenmoor=$3 sample=$4
work=$(mktemp -d)
. "$(dirname "$0")/tmuxDrive.sh"
trap 'tmuxStop; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; tmuxScreen >&2 || true; exit 1; }
tmuxMarker="terminal handed back"

# restored <what> <expected exit status>: waits for the end and checks the terminal.
restored() {
  local status
  status=$(tmuxWaitExit) || fail "$1: the program did not end"
  [ "$status" = "$2" ] || fail "$1: exit status $status, expected $2"
  tmuxModesRestored || fail "$1: terminal modes differ from those before the program"
  tmuxTerminalRestored || fail "$1: terminal not back in line mode"
  tmuxScreenRestored || fail "$1: screen, cursor or colours not restored"
  echo "terminal safety: $1: restored"
}

mkdir -p "$work/set"
cp "$sample"/* "$work/set/"

# A normal end: an empty answer.
tmuxStart "$work/set" "$orvane"
tmuxWaitFor "Enter nuclide (e.g., P-32, Am-241) or <Enter> to quit -->"
$T send-keys co-60 Enter
tmuxWaitFor "Summary of Decay Data for Co-60"
$T send-keys Enter
restored "normal end" 0

# An error screen at start-up: the radiation file named in the INI file is missing.
mkdir -p "$work/broken"
cp "$sample"/* "$work/broken/"
rm "$work/broken/sample.rad"
tmuxStart "$work/broken" "$orvane"
tmuxWaitFor "appears not to exist."
$T send-keys x
restored "error screen" 1

# A terminal too small for the screen: the message, then Esc.
tmuxStart "$work/set" bash -c "sleep 0.5; exec $(printf %q "$brenmoor")"
$T resize-window -x 60 -y 20
tmuxWaitFor "needs a terminal of at least 80 columns"
$T send-keys Escape
restored "too small terminal, Esc" 1

# Ctrl-C, SIGTERM and SIGHUP at a prompt: the signal's own status (128 + its number).
tmuxStart "$work/set" "$brenmoor"
tmuxWaitFor "Input parent nuclide"
$T send-keys C-c
restored "Ctrl-C" 130
for signal in TERM HUP; do
  tmuxStart "$work/set" "$orvane"
  tmuxWaitFor "Enter nuclide (e.g., P-32, Am-241) or <Enter> to quit -->"
  pid=$(tmuxProgramPid)
  [ -n "$pid" ] || fail "no program process in the terminal"
  kill "-$signal" "$pid"
  restored "SIG$signal" $((128 + $(kill -l "$signal")))
done

# Output into a pipe that closes: plain mode, which never touches the terminal; the program ends
# when it next writes.
tmuxStart "$work/set" bash -c "$(printf %q "$orvane") co-60 | head -c 40 > /dev/null; echo \${PIPESTATUS[0]} > $(printf %q "$work/piped")"
sleep 1
$T send-keys sr-90 Enter
restored "closed pipe" 0
[ "$(cat "$work/piped")" = 141 ] || fail "closed pipe: orvane32 did not end by SIGPIPE"

# A signal while pellam32 asks for the beta file's name, its radiation file in the making: the
# temporary file goes with the program, and no radiation file appears.
for signal in INT TERM HUP; do
  mkdir -p "$work/extract-$signal"
  cp "$sample"/* "$work/extract-$signal/"
  tmuxStart "$work/extract-$signal" "$pellam"
  tmuxWaitFor "Select nuclide..."
  $T send-keys "Cs-1"
  tmuxWaitFor "Cs-137"
  $T send-keys Enter
  tmuxWaitFor "Add daughters to list?"
  $T send-keys y
  tmuxWaitFor "Provide name for radiation file; ext RAD assumed ->"
  $T send-keys "extract" Enter
  tmuxWaitFor "Provide name for beta spectrum file; ext BET assumed ->"
  ls -a "$work/extract-$signal" | grep -q "^\.extract\.rad\.partial-" ||
    fail "SIG$signal: no temporary radiation file while the extraction runs"
  if [ "$signal" = INT ]; then
    $T send-keys C-c
  else
    kill "-$signal" "$(tmuxProgramPid)"
  fi
  restored "SIG$signal during an extraction" $((128 + $(kill -l "$signal")))
  if ls -a "$work/extract-$signal" | grep -q "partial-"; then
    fail "SIG$signal: a temporary file was left behind"
  fi
  [ ! -e "$work/extract-$signal/extract.rad" ] || fail "SIG$signal: an unfinished file appeared"
done

echo "terminal safety: all checks passed"
