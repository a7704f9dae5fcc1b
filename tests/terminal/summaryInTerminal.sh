#!/usr/bin/env bash
# orvane32 in a real terminal (tmux, 80 x 28) as a person uses it: type a nuclide, read the
# report, type a name that is not in the data set, end with an empty answer. The visible screen
# must equal the golden screen of the plain-mode tests (the terminal shows the same rows), the
# rejected name must ring the bell, and the terminal must be restored at the end.
# Usage: summaryInTerminal.sh <orvane32> <writeSummaryFixture> <golden directory>
set -euo pipefail
orvane=$1 writeFixture=$2 golden=$3
work=$(mktemp -d)
. "$(dirname "$0")/tmuxDrive.sh"
trap 'tmuxStop; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; tmuxScreen >&2 || true; exit 1; }

# The last screen of a golden transcript (the text after its last form-feed line), without the
# empty rows at its end.
lastGoldenScreen() {
  awk '/^\f$/ { screen = ""; next } { screen = screen $0 "\n" } END { printf "%s", screen }' "$1" |
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}
visibleScreen() { tmuxScreen | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }

compareScreen() {
  local expected actual
  expected=$(lastGoldenScreen "$golden/$1")
  actual=$(visibleScreen)
  if [ "$expected" != "$actual" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "screen differs from $1"
  fi
}

export LANG=C.UTF-8
"$writeFixture" "$work/run" || fail "fixture not written"
tmuxStart "$work/run" "$orvane"
tmuxWaitFor "Enter nuclide (e.g., P-32, Am-241) or <Enter> to quit -->"
compareScreen titleScreen.txt

$T send-keys es-254 Enter
tmuxWaitFor "Kerma Constant"
tmuxWaitFor "Enter nuclide"
compareScreen threeDaughters.txt

# A name that is not in the data set: message on row 23, bell, a clean prompt on row 24.
$T send-keys xx-1 Enter
tmuxWaitFor "is not in database"
row23=$(tmuxScreen | sed -n 23p)
row24=$(tmuxScreen | sed -n 24p)
[ "$row23" = "Nuclide Xx-1 is not in database. Try again." ] || fail "message row: '$row23'"
[ "$row24" = "Enter nuclide (e.g., P-32, Am-241) or <Enter> to quit -->" ] ||
  fail "prompt row: '$row24'"
[ "$($T display-message -p '#{window_bell_flag}')" = 1 ] || fail "no bell for the rejected name"

# An answer typed past 10000 characters (a paste): the bell rang at the first key not taken (the
# scripted console's tests count it), and Enter refuses the answer whole and asks again.
$T send-keys -l "$(head -c 10001 /dev/zero | tr '\0' a)"
$T send-keys Enter
tmuxWaitFor "Answer refused: it is longer than 10000 characters. Please answer again."
last=$(visibleScreen | tail -1)
[ "$last" = "Enter nuclide (e.g., P-32, Am-241) or <Enter> to quit -->" ] ||
  fail "prompt after the refused answer: '$last'"

$T send-keys Enter
[ "$(tmuxWaitExit)" = 0 ] || fail "exit status after an empty answer"
tmuxTerminalRestored || fail "terminal not restored"

echo "orvane32 in a terminal: all checks passed"
