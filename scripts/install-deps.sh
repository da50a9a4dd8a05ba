#!/usr/bin/env bash
# Installs with apt-get whatever the build needs and is missing. Runs as root on Debian.
# clang and its runtimes (libclang-rt-dev: the sanitizers', libFuzzer) build
# the test tree (make test) and the fuzz harnesses (make fuzz).
# console-setup-linux brings the Terminus console fonts Glyphterm's font files
# are converted from at build time.
set -euo pipefail
pkgs=(cmake ninja-build g++ lld make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      qt6-base-dev libpng-dev zlib1g-dev libsqlite3-dev fonts-dejavu-core locales
      console-setup-linux clang libclang-rt-dev)
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
