#!/bin/sh
# Installs every Debian package the build, the tests and the benchmarks need.
# Quick and quiet when everything is already present.
set -e

PACKAGES="
build-essential cmake ninja-build ccache pkg-config
libwxgtk3.2-dev libgtk-3-dev libxtst-dev
libboost1.81-all-dev
libcairo2-dev libpango1.0-dev
libctemplate-dev
libgoogle-glog-dev
libsqlite3-dev
libtinyxml-dev
libexpat1-dev
libyaml-cpp-dev
zlib1g-dev
libhunspell-dev hunspell-en-us
fonts-liberation fonts-dejavu-core
tango-icon-theme
locales-all
xvfb xauth openbox x11-xkb-utils
poppler-utils
libgtest-dev libgmock-dev
libbenchmark-dev
clang libclang-rt-14-dev
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
