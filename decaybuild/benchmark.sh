#!/usr/bin/env bash
# Times decaybuild on unpacked decay libraries (one data set per library, built one after the
# other) against `wc -w` over the same files, in one run, and prints the best of five of each and
# their ratio.
#   decaybuild/benchmark.sh <decaybuild program> <unpacked library directory>...
set -euo pipefail
program=$1
shift
libraries=("$@")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

best() { # best wall time in seconds of five runs of the command
  local best=""
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s.%N)
    best=$(echo "$start $end $best" | awk '{t = $2 - $1; if ($3 == "" || t < $3) print t; else print $3}')
  done
  echo "$best"
}

buildAll() {
  local k=0
  for library in "${libraries[@]}"; do
    "$program" "$library" -o "$out/$k"
    k=$((k + 1))
  done
}

files=()
for library in "${libraries[@]}"; do
  files+=("$library"/*)
done
count=$(wc -w "${files[@]}" | tail -1)
build=$(best buildAll)
words=$(best wc -w "${files[@]}")
awk -v b="$build" -v w="$words" -v c="$count" -v n="${#files[@]}" -v l="${#libraries[@]}" 'BEGIN {
  printf "%d libraries, %d files, %s\ndecaybuild %.2f s, wc -w %.2f s, ratio %.1f\n", l, n, c, b, w, b / w }'
