#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer (folder build-fuzz) and runs each from its seed
# corpus in fuzz/corpus (the disc image reader's seeds are small images made here
# with xorriso and genisoimage, less the 16 empty sectors every image starts
# with). Without arguments each target runs a short, fixed number
# of inputs; arguments go to libFuzzer instead, for example
#   bash scripts/run-fuzzers.sh -max_total_time=1800
# runs each for half an hour. Inputs that find new paths are kept in
# build-fuzz/corpus, never in the source tree. Skipped when clang is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ > /dev/null; then
  echo "clang++ is not installed: fuzz targets skipped"
  exit 0
fi

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZORVANT_FUZZ=ON -DZORVANT_TESTS=OFF -DZORVANT_BENCH=OFF
cmake --build build-fuzz -j "$(nproc)" --target fuzz_criteria fuzz_property_bag fuzz_disc_image

image_seeds=build-fuzz/seeds/disc_image
if [ ! -d "$image_seeds" ]; then
  work=$(mktemp -d)
  tree="$work/tree"
  mkdir -p "$tree/Tools/Deep" "$tree/empty" "$image_seeds.part"
  touch "$tree/SETUP.EXE" "$tree/Tools/readme.txt" "$tree/Tools/Deep/go.bat"
  echo data > "$tree/Tools/data.no"
  xorriso -as mkisofs -quiet -no-pad -R -J -V SEED -o "$work/rr.iso" "$tree" 2> /dev/null
  genisoimage -quiet -udf -V SEED -o "$work/udf.iso" "$tree" 2> /dev/null
  genisoimage -quiet -V SEED -o "$work/plain.iso" "$tree" 2> /dev/null
  for image in rr udf plain; do
    tail -c +32769 "$work/$image.iso" > "$image_seeds.part/$image"
  done
  rm -rf "$work"
  mv "$image_seeds.part" "$image_seeds"
fi

options=("$@")
if [ ${#options[@]} -eq 0 ]; then
  options=(-runs=20000 -seed=1)
fi
for target in criteria property_bag disc_image; do
  seeds="fuzz/corpus/$target"
  limits=(-max_len=4096)
  if [ "$target" = disc_image ]; then
    seeds="$image_seeds"
    # libarchive sizes its read-ahead buffer from the directory size an image
    # claims (up to 4 GiB) before it finds the image too short and fails; that
    # reserves address space but touches only what the image holds. Such single
    # allocations are let through; the memory really used stays capped by
    # libFuzzer's default limit on the resident size.
    limits=(-max_len=1048576 -malloc_limit_mb=8192)
  fi
  mkdir -p "build-fuzz/corpus/$target"
  echo "fuzz_$target ${limits[*]} ${options[*]}"
  "build-fuzz/fuzz/fuzz_$target" "${limits[@]}" "${options[@]}" \
    "build-fuzz/corpus/$target" "$seeds"
done
