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
# The demo pays by card through the card client stand-in: TEF on (SETUP2[19]) and the modality
# grid (SETUP0[113], line 114 after the stamp), whose card rows start the card screen.
sed -i '19s/^N\r$/S\r/' "$ROOT/c/VARELO/DADOS/SETUP2.CFG"
sed -i '114s/^N\r$/S\r/' "$ROOT/unc/SERVIDOR/TRIVANO/DADOS/SETUP0.CFG"
# The stand-ins of ACBrMonitorPLUS, of the printing agent and of the card client run beside the
# till until it exits (a headless run has its own, in-process).
case " $* " in
  *" --headless "*) ;;
  *)
    build/varelo-monitor --root "$ROOT" & MONITOR=$!
    build/varelo-print_agent --root "$ROOT" & AGENT=$!
    build/varelo-card_client --root "$ROOT" & CARD=$!
    trap 'kill "$MONITOR" "$AGENT" "$CARD" 2>/dev/null || true' EXIT
    # Stopped from outside (Ctrl+C, kill): the stand-ins stop too.
    trap 'exit 130' INT TERM
    ;;
esac
build/varelo --root "$ROOT" "$@"
