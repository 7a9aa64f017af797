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
# The stand-ins of ACBrMonitorPLUS and of the printing agent run beside the till until it exits
# (a headless run has its own, in-process).
case " $* " in
  *" --headless "*) ;;
  *)
    build/varelo-monitor --root "$ROOT" & MONITOR=$!
    build/varelo-print_agent --root "$ROOT" & AGENT=$!
    trap 'kill "$MONITOR" "$AGENT" 2>/dev/null || true' EXIT
    # Stopped from outside (Ctrl+C, kill): the stand-ins stop too.
    trap 'exit 130' INT TERM
    ;;
esac
build/varelo --root "$ROOT" "$@"
