#!/usr/bin/env bash
# Whole-library sweep: the three programs in plain mode over every nuclide of a data set built
# from the evaluated decay library (normally under the sanitizers):
#   orvane32  the report of every nuclide;
#   brenmoor  the chain of every nuclide;
#   pellam32  every element's nuclides with their daughters, both files written.
# Many answers go to one run (plain mode reads one per line). Each run has a time limit; no run
# may crash or end otherwise than the plain-mode contract says, print inf or nan as a number, or
# write an extracted file that is not complete, and no chain of the library may be refused as
# longer than the chain tables.
#
# Usage: sweepLibrary.sh <orvane32> <pellam32> <brenmoor> <data directory> [figures file]
# The data directory holds the data set, its INI files and the builder's report (*-report.txt);
# without that report (no library here: the sample set) the sweep is skipped (exit status 77).
set -euo pipefail
orvane=$(realpath "$1") pellam=$(realpath "$2") brenmoor=$(realpath "$3") data=$(realpath "$4")
figures=${5:+$(realpath -m "$5")}
batch=500        # answers per orvane32 or brenmoor run
limit=600        # seconds a run may take
if ! ls "$data"/*-report.txt > /dev/null 2>&1; then
  echo "sweep: no data set built from the evaluated library in $data; skipped"
  exit 77
fi
# The index the programs read: the one orvane.ini names (a folder may still hold the files of an
# earlier set under another name).
index="$data/$(sed -n "s/^'index\.dat', *'\([^']*\)'.*/\1/p" "$data/orvane.ini" | head -1)"
[ -f "$index" ] || { echo "sweep: FAIL: no index named in $data/orvane.ini" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "sweep: FAIL: $*" >&2
  failures=$((failures + 1))
}

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
rate() { awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%.0f", (b > a) ? n / (b - a) : 0 }'; }

# Nuclide names (records first to last of the index) and their beta point counts.
awk 'NR == 1 { first = substr($0, 1, 4) + 0; last = substr($0, 5, 4) + 0; next }
     NR >= first && NR <= last {
       name = substr($0, 1, 7); sub(/ +$/, "", name)
       print name, substr($0, 44, 4) + 0
     }' "$index" | tr -d '\r' > "$work/nuclides"
cut -d' ' -f1 "$work/nuclides" > "$work/names"
total=$(wc -l < "$work/names")
[ "$total" -gt 0 ] || { echo "sweep: no nuclides in $index" >&2; exit 1; }

# A number printed as inf or nan, in any case.
garbage='(^|[^A-Za-z])(inf|nan)([^A-Za-z]|$)'

# run <program> <input file> <output file>: one plain-mode run in a scratch copy of the data set
# directory (pellam32 writes there); checks the time limit, the exit status and stderr.
run() {
  local program=$1 input=$2 output=$3 status=0
  timeout -s KILL "$limit" "$program" < "$input" > "$output" 2> "$output.err" || status=$?
  if [ "$status" -eq 137 ]; then
    fail "$(basename "$program") did not end within $limit s (input $input)"
  elif [ "$status" -ne 0 ]; then
    fail "$(basename "$program") ended with status $status (input $input): $(head -c 400 "$output.err")"
  elif [ -s "$output.err" ]; then
    fail "$(basename "$program") wrote to stderr: $(head -c 400 "$output.err")"
  fi
  if grep -Eiq "$garbage" "$output"; then
    fail "$(basename "$program") printed inf or nan: $(grep -Ei "$garbage" "$output" | head -3)"
  fi
}

cp "$data"/*.ini "$work/"
for f in "$data"/*.ndx "$data"/*.rad "$data"/*.bet; do ln -s "$f" "$work/"; done
cd "$work"
split -l "$batch" -d -a 3 names batch.

# --- orvane32: every report ------------------------------------------------------------------
start=$(now)
reports=0 incomplete=0 undefined=0 extrapolated=0
for b in batch.[0-9][0-9][0-9]; do
  { cat "$b"; echo; } > "$b.orvane.in"
  run "$orvane" "$b.orvane.in" "$b.orvane.out"
  # The heading of each report stands on row 1 of the screen written at the next prompt.
  got=$(grep -o "^ *Summary of Decay Data for .*" "$b.orvane.out" | sort -u | wc -l)
  asked=$(wc -l < "$b")
  [ "$got" -eq "$asked" ] || fail "orvane32: $got reports for $asked nuclides ($b)"
  if grep -q "is not in database" "$b.orvane.out"; then
    fail "orvane32: nuclides of the index not found: $(grep -o "Nuclide [^ ]* is not" "$b.orvane.out" | head -3)"
  fi
  if grep -q "^i, irec, ndecay, ic, Freq =" "$b.orvane.out"; then
    fail "orvane32: radiation records of unknown type: $(grep "^i, irec" "$b.orvane.out" | head -3)"
  fi
  n=$(grep -c "Incomplete report:" "$b.orvane.out" || true)
  incomplete=$((incomplete + n))
  n=$(grep -c "not defined (spectrum integral is 0)" "$b.orvane.out" || true)
  undefined=$((undefined + n))
  n=$(grep -c "Ierr = " "$b.orvane.out" || true)
  extrapolated=$((extrapolated + n))
  reports=$((reports + asked))
done
[ "$incomplete" -eq 0 ] || fail "orvane32: $incomplete incomplete reports"
end=$(now)
orvaneLine="orvane32: $reports reports in $(seconds "$start" "$end") s ($(rate "$reports" "$start" "$end") reports/s); $incomplete incomplete, $undefined beta spectra without a mean energy, $extrapolated with photon lines above 10 MeV"
echo "sweep: $orvaneLine"

# --- brenmoor: every chain -------------------------------------------------------------------
start=$(now)
chains=0 built=0 refused=0 truncated=0
: > refused
for b in batch.[0-9][0-9][0-9]; do
  { cat "$b"; echo; } > "$b.chain.in"
  run "$brenmoor" "$b.chain.in" "$b.chain.out"
  # Each answer gets a chain title, or the refusal of a chain beyond the tables.
  titles=$(grep -o "^[A-Z][a-z]*-[0-9]*[a-z]* Decay Chain:" "$b.chain.out" | sort -u | wc -l)
  grep -o "^[A-Z][a-z]*-[0-9]*[a-z]* chain: more than [0-9]* [a-z]* " "$b.chain.out" |
    cut -d' ' -f1 | sort -u > "$b.refused" || true
  cat "$b.refused" >> refused
  n=$(wc -l < "$b.refused")
  asked=$(wc -l < "$b")
  [ $((titles + n)) -eq "$asked" ] || fail "brenmoor: $titles chains and $n refusals for $asked parents ($b)"
  for problem in "the index file is damaged" "is not in data base" "Failure in order" \
                 "No activities for"; do
    if grep -q "$problem" "$b.chain.out"; then
      fail "brenmoor: $(grep -B1 -A1 "$problem" "$b.chain.out" | head -6)"
    fi
  done
  m=$(grep -c "chain can be truncated at member" "$b.chain.out" || true)
  truncated=$((truncated + m))
  built=$((built + titles))
  refused=$((refused + n))
  chains=$((chains + asked))
done
end=$(now)
brenmoorLine="brenmoor: $chains chains in $(seconds "$start" "$end") s ($(rate "$chains" "$start" "$end") chains/s); $built reported ($truncated with a truncation member), $refused refused as longer than the chain tables"
[ "$refused" -eq 0 ] || fail "brenmoor: chains refused as too long: $(tr '\n' ' ' < refused)"
echo "sweep: $brenmoorLine"

# --- pellam32: every element's nuclides with their daughters --------------------------------
# checkBlocks <file> <what>: after the five provenance lines, every block is a heading (a name
# first) and the lines it announces: radiation blocks N emission lines, a fission record giving
# five; spectrum blocks NB points. Prints the names of the blocks.
checkBlocks() {
  tr -d '\r' < "$1" | awk -v what="$2" '
    NR <= 5 { next }
    /^[A-Z]/ {
      if (name != "" && seen != want) { print "BAD " name " " seen " of " want; bad = 1 }
      name = substr($0, 1, 7); sub(/ +$/, "", name); print name
      want = substr($0, 27, 4) + 0; seen = 0; next
    }
    { seen++; if (what == "rad" && substr($0, 1, 2) == " 9") want += 4 }
    END { if (name != "" && seen != want) print "BAD " name " " seen " of " want }'
}

start=$(now)
elements=0 picked=0 extracted=0 spectra=0
grep -vxFf refused names | awk -F- '{ print $1 }' | uniq > elements
while read -r element; do
  grep "^$element-" names | grep -vxFf refused > "pick.$element" || true
  [ -s "pick.$element" ] || continue
  # A list box answer takes at most 200 picks.
  split -l 200 -d -a 2 "pick.$element" "pick.$element."
  for p in "pick.$element".[0-9]*; do
    out="x${p#pick.}"
    out=${out//./_}
    { tr '\n' ' ' < "$p"; printf '\ny\n%s\n%s\n\n' "$out" "$out"; } > "$p.in"
    run "$pellam" "$p.in" "$p.out"
    for problem in "Extraction refused" "Extraction stopped" "Fatal error" "could not" \
                   "was not written"; do
      if grep -qi "$problem" "$p.out"; then
        fail "pellam32 ($element): $(grep -i -A1 "$problem" "$p.out" | head -4)"
      fi
    done
    if [ ! -f "$out.rad" ]; then
      fail "pellam32 ($element): no radiation file $out.rad"
      continue
    fi
    for file in "$out.rad" "$out.bet"; do
      [ -f "$file" ] || continue
      [ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$file does not end in CR LF"
      if [ "$(grep -c $'\r$' "$file")" -ne "$(wc -l < "$file")" ]; then
        fail "$file has lines without CR LF"
      fi
      if grep -Eiq "$garbage" "$file"; then fail "$file holds inf or nan"; fi
    done
    checkBlocks "$out.rad" rad > "$out.radnames"
    if grep -q "^BAD" "$out.radnames"; then fail "$out.rad: $(grep "^BAD" "$out.radnames" | head -3)"; fi
    # Every pick is in the file, and every name in it once.
    if [ -n "$(grep -vxFf "$out.radnames" "$p")" ]; then
      fail "$out.rad misses $(grep -vxFf "$out.radnames" "$p" | head -3 | tr '\n' ' ')"
    fi
    [ "$(sort "$out.radnames" | uniq -d | wc -l)" -eq 0 ] || fail "$out.rad names a nuclide twice"
    # The spectra: every extracted nuclide with 2 to 151 points, in the same order.
    awk 'NR == FNR { points[$1] = $2; next } points[$1] >= 2 && points[$1] <= 151 { print $1 }' \
      nuclides "$out.radnames" > "$out.wantbet"
    if [ -s "$out.wantbet" ]; then
      [ -f "$out.bet" ] || { fail "pellam32 ($element): no beta file $out.bet"; continue; }
      checkBlocks "$out.bet" bet > "$out.betnames"
      if grep -q "^BAD" "$out.betnames"; then fail "$out.bet: $(grep "^BAD" "$out.betnames" | head -3)"; fi
      cmp -s "$out.wantbet" "$out.betnames" || fail "$out.bet does not hold the spectra of $out.rad"
      spectra=$((spectra + $(wc -l < "$out.betnames")))
    fi
    if ls -a | grep -q "partial-"; then fail "pellam32 ($element): a temporary file was left"; fi
    picked=$((picked + $(wc -l < "$p")))
    extracted=$((extracted + $(wc -l < "$out.radnames")))
  done
  elements=$((elements + 1))
done < elements
end=$(now)
pellamLine="pellam32: $elements elements, $picked nuclides picked, $extracted extracted with their daughters ($spectra beta spectra) in $(seconds "$start" "$end") s ($(rate "$extracted" "$start" "$end") nuclides/s)"
echo "sweep: $pellamLine"

if [ -n "$figures" ]; then
  printf '%s\n' "$orvaneLine" "$brenmoorLine" "$pellamLine" > "$figures"
fi
if [ "$failures" -gt 0 ]; then
  echo "sweep: $failures failures" >&2
  exit 1
fi
echo "sweep: all checks passed ($total nuclides)"
