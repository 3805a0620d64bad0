#!/usr/bin/env bash
# Sets up the machine, builds the programs and creates a register dictionary on the local server.
# Usage: tools/run.sh <dictionary path> [connection type, default 0 = local server]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: tools/run.sh <dictionary path> [0|1]" >&2; exit 2; }
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target crkorlan-cli >/dev/null
exec ./build/app/crkorlan-cli "$1" "${2:-0}"
