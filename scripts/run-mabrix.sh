#!/usr/bin/env bash
# Installs what is missing, builds Mabrix and starts it on the library file that
# the build placed beside the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZORVANT_SANITIZE=OFF
cmake --build build -j "$(nproc)" --target Mabrix
exec build/mabrix/Mabrix "$@"
