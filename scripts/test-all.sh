#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice:
# a normal build, and one under AddressSanitizer + UndefinedBehaviorSanitizer.
# The normal build's ODBC and Mabrix tests also run once without any locale;
# last, a short run of each fuzz target (scripts/run-fuzzers.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
# The compiler cache (used by CMake when installed) shares its entries between
# checkouts in different folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZORVANT_SANITIZE=OFF
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Nothing may depend on the shell's locale: the tests that read text through the
# ODBC drivers and the program's library run once more in an empty environment
# (no LANG, so the C locale), given only what they need.
env -i PATH="$PATH" HOME="${HOME:-$PWD}" QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build --output-on-failure -j "$jobs" -L '^test_(odbc|mabrix_.*|record_navigator|search_control)$'

# Line tables are all the sanitizers' reports need to name the file and line of
# every frame; full debug information would only lengthen the build.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZORVANT_SANITIZE=ON -DZORVANT_BENCH=OFF \
  -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

bash scripts/run-fuzzers.sh
