#!/usr/bin/env bash
# Installs with apt-get whatever the build needs and is missing. Runs as root on Debian.
# clang and its runtimes (libclang-rt-dev: the sanitizers', libFuzzer) build
# the test tree (make test) and the fuzz harnesses (make fuzz).
# libxcb1-dev and libxcb-shm0-dev let the ND and PFD windows' paint threads
# put their images on an X display themselves (platform/qt); xvfb is the
# display pxqt_x11_test checks them on.
# console-setup-linux brings the Terminus console fonts Glyphterm's font files
# are converted from at build time.
set -euo pipefail
pkgs=(cmake ninja-build g++ lld make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
      qt6-base-dev libpng-dev zlib1g-dev libsqlite3-dev fonts-dejavu-core locales
      console-setup-linux clang libclang-rt-dev libxcb1-dev libxcb-shm0-dev xvfb)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale whose decimal point is a comma: the tests that numbers are read and
# printed with a point whatever the process locale switch to it (they skip
# where none is installed). Listed in /etc/locale.gen, so that a later
# locale-gen keeps it.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale de_DE.UTF-8"
  if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
    if grep -q '^[# ]*de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
      $SUDO sed -i 's/^[# ]*\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    else
      echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
    $SUDO locale-gen >/dev/null
  else
    $SUDO localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
  fi
fi
