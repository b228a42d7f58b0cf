#!/usr/bin/env bash
# Runs a command with the test prefix's display scale set to DPI (Wine takes it from LogPixels
# when each program starts), and sets 96 again afterwards, whatever the command did.
#   at-dpi.sh BUILD_DIR DPI COMMAND...
set -euo pipefail
build=$1 dpi=$2
shift 2
set_dpi() {
  "$build/wine/run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
}
trap 'set_dpi 96' EXIT
set_dpi "$dpi"
"$@"
