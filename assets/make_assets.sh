#!/usr/bin/env bash
# Redraws assets/images/*.png and the demo salon's animal pictures
# (assets/demo/*.png) from make_assets.cpp.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -fPIC make_assets.cpp -o "$tmp/make_assets" $(pkg-config --cflags --libs Qt6Gui)
mkdir -p demo
QT_QPA_PLATFORM=offscreen "$tmp/make_assets" images demo
