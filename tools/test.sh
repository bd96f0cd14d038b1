#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test suite offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/test --parallel
export QT_QPA_PLATFORM=offscreen
cd build/test
ctest --output-on-failure --timeout 600 -j2
