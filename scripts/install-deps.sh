#!/usr/bin/env bash
# Installs the build and test dependencies from Debian's packages when missing.
set -euo pipefail
packages=(
    build-essential cmake pkg-config clang libclang-rt-dev
    qtbase5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n
    libqwt-qt5-dev libmodbus-dev nanopb libnanopb-dev protobuf-compiler python3-protobuf
    libqt5sql5-sqlite
    zlib1g-dev xvfb xauth libxcb1-dev
    dpkg-dev help2man lintian desktop-file-utils
    mosquitto libmosquitto-dev mosquitto-clients openssl
    fonts-dejavu-core poppler-utils qpdf graphviz systemd valgrind
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
