#!/usr/bin/env bash
# Builds the Debian package from a release build: build/release/tandrel_VERSION_amd64.deb.
# Installs what the build and the package's checks need first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
missing=()
for p in dpkg-dev file librsvg2-bin; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTANDREL_BUILD_TESTS=OFF \
  -DTANDREL_BUILD_BENCH=OFF > /dev/null
cmake --build build/release --parallel
(cd build/release && cpack -G DEB)
ls build/release/tandrel_*.deb
