#!/usr/bin/env bash
# Installs what is needed, builds the till and the stand-ins of the outside programs (nothing
# else), lays out the demo store and runs the till on it.
#   scripts/demo.sh [--reset] [till options]
# The demo store is kept between runs (its journals, and the receipt archive the printing agent
# keeps); --reset lays a fresh copy of it first.
# A window opens when a display is available; otherwise the till says how to run it.
set -euo pipefail
cd "$(dirname "$0")/.."
RESET=0
ARGS=()
for a in "$@"; do
  if [ "$a" = "--reset" ]; then RESET=1; else ARGS+=("$a"); fi
done
scripts/setup.sh
scripts/build.sh varelo varelo-monitor varelo-print_agent varelo-card_client varelo-scale
ROOT="$PWD/build/demo-root"
if [ "$RESET" = 1 ] || [ ! -d "$ROOT" ]; then
  rm -rf "$ROOT"
  mkdir -p "$ROOT"
  cp -r demo/root/. "$ROOT"/
  # The demo pays by card through the card client stand-in: TEF on (SETUP2[19]) and the modality
  # grid (SETUP0[113], line 114 after the stamp), whose card rows start the card screen.
  sed -i '19s/^N\r$/S\r/' "$ROOT/c/VARELO/DADOS/SETUP2.CFG"
  sed -i '114s/^N\r$/S\r/' "$ROOT/unc/SERVIDOR/TRIVANO/DADOS/SETUP0.CFG"
fi
# The stand-ins of ACBrMonitorPLUS, of the printing agent, the card client and the scale run beside the
# till until it exits (a headless run has its own, in-process).
case " ${ARGS[*]-} " in
  *" --headless "*) ;;
  *)
    build/varelo-monitor --root "$ROOT" & MONITOR=$!
    build/varelo-print_agent --root "$ROOT" & AGENT=$!
    build/varelo-card_client --root "$ROOT" & CARD=$!
    # The Filizola scale on COM1: a new weight or mode is a line written to scale.txt.
    build/varelo-scale --root "$ROOT" --commands "$ROOT/scale.txt" </dev/null & SCALE=$!
    trap 'kill "$MONITOR" "$AGENT" "$CARD" "$SCALE" 2>/dev/null || true' EXIT
    # Stopped from outside (Ctrl+C, kill): the stand-ins stop too.
    trap 'exit 130' INT TERM
    ;;
esac
build/varelo --root "$ROOT" ${ARGS[@]+"${ARGS[@]}"}
