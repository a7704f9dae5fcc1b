#!/usr/bin/env bash
# Times decaybuild on the unpacked decay library against `wc -w` over the same files, in one run,
# and prints the best of five of each and their ratio.
#   decaybuild/benchmark.sh <decaybuild program> <unpacked library directory>
set -euo pipefail
program=$1
library=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

best() { # best wall time in seconds of five runs of the command
  local best=""
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    best=$(echo "$start $end $best" | awk '{t = $2 - $1; if ($3 == "" || t < $3) print t; else print $3}')
  done
  echo "$best"
}

files=("$library"/*)
count=$(wc -w "${files[@]}" | tail -1)
build=$(best "$program" "$library" -o "$out")
words=$(best wc -w "${files[@]}")
awk -v b="$build" -v w="$words" -v c="$count" -v n="${#files[@]}" 'BEGIN {
  printf "%d files, %s\ndecaybuild %.2f s, wc -w %.2f s, ratio %.1f\n", n, c, b, w, b / w }'
