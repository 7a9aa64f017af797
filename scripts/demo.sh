#!/usr/bin/env bash
# Installs what is needed, builds, lays out the demo store and runs the till on it.
# A window opens when a display is available; otherwise the till says how to run it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ROOT="${VARELO_ROOT:-$PWD/build/demo-root}"
if [ -x build/varelo ] && [ -d demo/root ]; then
  mkdir -p "$ROOT"
  cp -rn demo/root/. "$ROOT"/ 2>/dev/null || true
fi
exec build/varelo --root "$ROOT" "$@"
