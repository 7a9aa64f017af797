#!/usr/bin/env bash
# Installs what is needed, builds, lays out the demo store and runs the till on it.
# A window opens when a display is available; otherwise the till says how to run it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
# A fresh copy of the demo store at every run.
ROOT="$PWD/build/demo-root"
rm -rf "$ROOT"
mkdir -p "$ROOT"
cp -r demo/root/. "$ROOT"/
exec build/varelo --root "$ROOT" "$@"
