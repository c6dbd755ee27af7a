#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Tavelin need (among them
# Qt's own Japanese texts for its standard buttons, menus and dialogs); with
# --tests also the independent readers some tests check written files with (LibreOffice) and the
# exFAT tools some tests keep the data on a real exFAT file system with (as on a USB stick); with
# --fuzz also clang and its sanitizer runtimes for the fuzz targets.
# Safe to run again: packages already present are left alone. Installing needs root: run as root
# or as a user who may use sudo; anyone else is told which packages to install as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-translations-l10n libgl-dev
  libicu-dev libgsf-1-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-noto-cjk poppler-utils python3-xlrd
)
[ "${1:-}" = "--tests" ] && packages+=(libreoffice-writer-nogui exfat-fuse exfatprogs)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Whether this user may install through sudo: asked for the password at a terminal, never
# without one.
can_sudo() {
  command -v sudo >/dev/null || return 1
  if [ -t 0 ]; then sudo -v; else sudo -n true 2>/dev/null; fi
}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! can_sudo; then
    cat >&2 <<EOF
These Debian packages are missing: ${missing[*]}
Installing them needs root, and sudo is not available to this user. Install them as root:
  su -c 'apt-get update && apt-get install --no-install-recommends ${missing[*]}'
then run this command again.
EOF
    exit 1
  fi
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
