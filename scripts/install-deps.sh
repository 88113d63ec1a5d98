#!/usr/bin/env bash
# Installs the Debian packages that building and testing Tallyform need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkgconf
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  # workbooks: the zip archive and the XML of .xlsx and .ods files
  libzip-dev libxml2-dev
  clang libclang-rt-14-dev
  # the Debian package: its computed dependencies, and the checks of the desktop entry, MIME type
  # and manual pages
  dpkg-dev file desktop-file-utils shared-mime-info man-db
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
