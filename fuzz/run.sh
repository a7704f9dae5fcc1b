#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in a tree of their own and runs each
# for a fixed time, starting from its seeds in fuzz/corpus/<target>. Inputs the fuzzer finds go to
# <build>/work/<target> (kept, so that repeated runs go deeper); a crash, a broken invariant, a
# leak or a hang stops the run with the input saved under <build>/artifacts/.
#
# Usage: fuzz/run.sh <seconds per target> [build directory] [target...]
#   the build directory defaults to build-fuzz beside this folder; all targets run by default.
# Exit status: 0 all clean, 1 a target failed or did not build, 77 no clang or libFuzzer here.
set -euo pipefail
seconds=${1:?"usage: $0 <seconds per target> [build directory] [target...]"}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$source_dir/build-fuzz}
shift $(( $# >= 2 ? 2 : 1 ))

clang=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$clang" ]; then
  echo "fuzz: clang++ not found (Debian: clang libclang-rt-14-dev); skipped"
  exit 77
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }\n' \
  > "$probe/probe.cpp"
if ! "$clang" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2> "$probe/log"; then
  echo "fuzz: $clang cannot build libFuzzer targets (Debian: libclang-rt-14-dev); skipped"
  cat "$probe/log"
  exit 77
fi

# -O1 keeps the fuzzers fast and their stack traces readable. The configure log goes beside the
# build directory, whose parent may not exist yet.
mkdir -p "$build"
cmake -S "$source_dir" -B "$build" -DCMAKE_CXX_COMPILER="$clang" -DDECAY_FUZZ=ON \
  -DDECAY_TESTS=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" > "$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
rm -f "$build.configure.log"
cmake --build "$build" --target fuzzers -j "$(nproc)" > "$build/fuzz-build.log" 2>&1 ||
  { tail -50 "$build/fuzz-build.log"; echo "fuzz: the targets did not build"; exit 1; }

if [ $# -eq 0 ]; then
  set -- $(cd "$source_dir/fuzz/corpus" && ls)
fi
mkdir -p "$build/artifacts"
failed=()
for target in "$@"; do
  work="$build/work/$target"
  mkdir -p "$work"
  log="$build/work/$target.log"
  start=$(date +%s)
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 \
       "$work" "$source_dir/fuzz/corpus/$target" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    printf 'fuzz: %-20s clean: %s inputs in %d s\n' "$target" "${runs:-?}" $(( $(date +%s) - start ))
  else
    echo "fuzz: $target FAILED; its log ends:"
    tail -40 "$log"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}; the inputs are in $build/artifacts (rerun one with"
  echo "      $build/fuzz/<target> <input>, then keep it as a regression test)"
  exit 1
fi
