#!/usr/bin/env bash
# The Windows build as the windows preset makes it, in a folder of the Linux test tree: cross
# build, its tests under Wine (windows/CMakeLists.txt), and the zip. Says what it took and how
# large the zip is.
#
#     testWindowsBuild.sh <source dir> <build dir>
#
# Exits 77 (skipped) when the cross compiler or Wine is missing.
set -u
source=$1 build=$2
compiler=x86_64-w64-mingw32-g++-posix
if ! command -v "$compiler" >/dev/null 2>&1; then
  echo "testWindowsBuild: skipped: no $compiler (cmake/installDependencies.sh windows installs it)"
  exit 77
fi
if ! command -v wine64 >/dev/null 2>&1 && [ ! -x /usr/lib/wine/wine64 ]; then
  echo "testWindowsBuild: skipped: no wine64 (cmake/installDependencies.sh windows installs it)"
  exit 77
fi
start=$(date +%s)
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
  -DDECAY_HOST_CXX_COMPILER_LAUNCHER=ccache)
set -e
cmake -S "$source" -B "$build" -G "Unix Makefiles" \
  -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DDECAY_TESTS=OFF "${launcher[@]}"
cmake --build "$build" -j 2
ctest --test-dir "$build" --output-on-failure --no-tests=error
(cd "$build" && cpack -G ZIP)
set +e
zip=$(ls "$build"/package/*.zip)
echo "testWindowsBuild: $(basename "$zip"), $(du -k "$zip" | cut -f1) KB;" \
  "cross build, tests under Wine and zip took $(( $(date +%s) - start )) s"
