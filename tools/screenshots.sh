#!/usr/bin/env bash
# Pictures of the demo till as a cashier meets it (the closed-till screen, the sale screen in
# the middle of a sale, the help screen, the payment, the change, the next customer) at
# 1366x768 and 1024x768, written to build/screenshots/ to look at after a change to the screens.
# The windows are drawn by Qt's offscreen platform: no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh test_gui
OUT="$PWD/build/screenshots"
rm -rf "$OUT"
mkdir -p "$OUT"
for width in 1366 1024; do
  VARELO_SHOTS="$OUT" QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/gui/screens/$width-768.json" \
    build/tests/test_gui --gtest_filter='DemoTill.*' --gtest_brief=1
done
ls "$OUT"
