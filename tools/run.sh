#!/usr/bin/env bash
# Installs what is needed, builds a release build and starts Tandrel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTANDREL_BUILD_TESTS=OFF -DTANDREL_BUILD_BENCH=OFF > /dev/null
cmake --build build/release --parallel
exec build/release/runner/tandrel "$@"
