#!/usr/bin/env bash
# The Windows programs against the Linux ones on one data set, through pipes (plain mode):
# orvane32 and brenmoor over every nuclide of the index must print the same screens byte for byte,
# and pellam32 must write the same extracted files for nuclides spread over the index, with and
# without their daughters (line 2, the run stamp, and line 3, the program file's size and time,
# differ by nature and are left out of the comparison).
#
#     compareWithLinux.sh <linux programs dir> <windows programs dir> <data set dir>
#
# The Windows programs dir holds scripts named like the programs that run the .exe files.
set -u
linux=$1 windows=$2 data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

if [ ! -f "$data/orvane.ini" ]; then
  echo "compareWithLinux: no data set in $data"
  exit 1
fi
index=$(sed -n "s/^'index.dat', *'\([^']*\)'.*/\1/p" "$data/orvane.ini" | head -1)
# Record 1 gives the first and last nuclide records (columns 1-4 and 5-8).
header=$(head -c 8 "$data/$index")
first=$(tr -d ' ' <<<"${header:0:4}") last=$(tr -d ' ' <<<"${header:4:4}")
if ! [[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ ]]; then
  echo "compareWithLinux: record 1 of $data/$index names no nuclide records: '$header'"
  exit 1
fi
sed -n "${first},${last}p" "$data/$index" | cut -c1-7 | sed 's/ *$//' >"$work/names"
count=$(wc -l <"$work/names")
echo "compareWithLinux: $count nuclides of $data/$index"

# run LABEL PROGRAM INPUT: both builds in copies of the data set; screens and status compared.
run() {
  local label=$1 program=$2 input=$3
  for side in linux windows; do
    rm -rf "$work/$side" && cp -r "$data" "$work/$side"
    local dir=$linux
    [ "$side" = windows ] && dir=$windows
    (cd "$work/$side" && "$dir/$program" <"$input" >"$work/$side.out" 2>"$work/$side.err"
     echo $? >"$work/$side.status")
  done
  if ! cmp -s "$work/linux.out" "$work/windows.out" ||
     ! cmp -s "$work/linux.status" "$work/windows.status" ||
     ! cmp -s "$work/linux.err" "$work/windows.err"; then
    echo "FAIL: $label: the Windows program prints other screens than the Linux one"
    diff "$work/linux.out" "$work/windows.out" | head -20
    diff "$work/linux.err" "$work/windows.err" | head -5
    echo "status: linux $(cat "$work/linux.status"), windows $(cat "$work/windows.status")"
    failures=$((failures + 1))
    return 1
  fi
  echo "compareWithLinux: $label: $(wc -l <"$work/linux.out") lines alike, status $(cat "$work/linux.status")"
}

{ cat "$work/names"; echo; } >"$work/all"
run "orvane32, every nuclide" orvane32 "$work/all"
run "brenmoor, every nuclide" brenmoor "$work/all"

# extract LABEL PICKS DAUGHTERS: pellam32 of both builds extracts into extract.rad and
# extract.bet; the files must be alike but for lines 2 and 3.
extract() {
  local label=$1 picks=$2 daughters=$3
  printf '%s\n%s\nextract\nextract\n\n' "$picks" "$daughters" >"$work/pellam"
  run "pellam32, $label" pellam32 "$work/pellam" || return
  for file in extract.rad extract.bet; do
    if [ ! -s "$work/linux/$file" ]; then
      echo "FAIL: pellam32, $label: the Linux pellam32 wrote no $file"
      failures=$((failures + 1))
    elif ! cmp -s <(sed '2,3d' "$work/linux/$file") <(sed '2,3d' "$work/windows/$file"); then
      echo "FAIL: pellam32, $label: $file of the Windows pellam32 differs from the Linux one"
      diff <(sed '2,3d' "$work/linux/$file") <(sed '2,3d' "$work/windows/$file") | head -20
      failures=$((failures + 1))
    else
      echo "compareWithLinux: pellam32, $label: $file alike ($(wc -c <"$work/linux/$file") bytes)"
    fi
  done
}

# 200 nuclides spread over the index (the most one selection marks), and 40 with their daughters
# (an extraction holds at most 400 names).
spread() { awk -v s="$(( (count + $1 - 1) / $1 ))" 'NR % s == 1' "$work/names" | head -"$1" | tr '\n' ' '; }
extract "200 nuclides" "$(spread 200)" n
extract "40 nuclides with their daughters" "$(spread 40)" y

[ "$failures" -eq 0 ] || { echo "$failures comparison(s) failed"; exit 1; }
echo "compareWithLinux: the Windows programs print and write what the Linux ones do"
