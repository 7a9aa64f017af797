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
# The stand-ins of ACBrMonitorPLUS, the printing agent and the scale run beside the till until it exits
# (a headless run has its own, in-process).
case " $* " in
  *" --headless "*) ;;
  *)
    build/varelo-monitor --root "$ROOT" & MONITOR=$!
    build/varelo-print_agent --root "$ROOT" & AGENT=$!
    # The Filizola scale on COM1: a new weight or mode is a line written to scale.txt.
    build/varelo-scale --root "$ROOT" --commands "$ROOT/scale.txt" </dev/null & SCALE=$!
    trap 'kill "$MONITOR" "$AGENT" "$SCALE" 2>/dev/null || true' EXIT
    # Stopped from outside (Ctrl+C, kill): the stand-ins stop too.
    trap 'exit 130' INT TERM
    ;;
esac
build/varelo --root "$ROOT" "$@"
