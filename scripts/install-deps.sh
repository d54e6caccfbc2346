#!/usr/bin/env bash
# Installs the Debian packages the build, the game, the tests and the benchmarks need.
# Only packages that are missing are installed; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libx11-dev libxext-dev libxtst-dev libxdamage-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libxml2-dev libpng-dev libjpeg-dev zlib1g-dev libstb-dev libjansson-dev
  libsdl2-dev libsdl2-mixer-dev libasound2-dev libsfml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool openbox lame sox
  fonts-play fonts-dejavu-core
  dpkg-dev fakeroot file lintian appstream desktop-file-utils groff man-db librsvg2-bin
)
# The fuzz targets (scripts/fuzz.sh) need clang and its libFuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
