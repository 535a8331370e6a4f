#!/usr/bin/env bash
# Builds the picture maker in a temporary folder and redraws every interface picture of
# resources/ and the program's icons of desktop/icons/. The pictures are committed; run this
# only after changing a drawing.
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$tools/make-interface-pictures" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/make-interface-pictures" "$tools/.." "$tools/../../desktop/icons"
