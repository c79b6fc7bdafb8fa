#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tools and its tests need.
# Quiet when everything is already present; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libfreetype-dev fonts-noto-cjk fonts-noto-color-emoji
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libspdlog-dev libfmt-dev
  libhiredis-dev redis-server
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
