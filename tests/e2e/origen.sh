#!/usr/bin/env bash
# The real Quelmaro.exe under Wine and Xvfb, given a folder as its one argument, as Explorer gives
# it one (a folder dragged onto the program, "Abrir con", its context menu): the window is titled
# after the folder, and Alt+C exports it, byte for byte the page the mode for scripts writes for
# it with /carpeta. Then a wrong argument with no console to write to, as when started from
# Explorer: the usage in a box, read off the screen, and exit code 64.
#   origen.sh BUILD_DIR QUELMARO_EXE
set -euo pipefail
build=$1 exe=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/tests/support/page.sh"
source "$source_dir/tests/support/failures.sh"
run=$build/wine/run
prefix=${QUELMARO_TEST_PREFIX:?run it through wine/test in the build tree}
shots=$build/e2e
mkdir -p "$shots"
: "${DISPLAY:?run it through wine/test in the build tree}"

work=$prefix/drive_c/tests/origen
rm -rf "$work"
small_tree "$work/Copia de Ελένη 😀/Favorites"
carpeta='C:\tests\origen\Copia de Ελένη 😀\Favorites'

"$run" "$exe" "$carpeta" </dev/null >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 300 xdotool search --sync --onlyvisible --name '^Favorites - Quelmaro$' | head -n 1) ||
  fail_now "no window titled after the folder"
timeout 60 xdotool windowfocus --sync "$window" || fail_now "cannot focus the window"
xdotool mousemove 0 0
sleep 0.5
import -window "$window" "$shots/window-folder.png"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 'C:\tests\origen\salida.html'
xdotool key --clearmodifiers Tab Tab space  # the check box off: this test opens nothing
xdotool key --clearmodifiers alt+c
box=$(timeout 300 xdotool search --sync --onlyvisible --name '^Informaci' | head -n 1) || fail_now "no information box"
timeout 60 xdotool windowfocus --sync "$box" || fail_now "cannot focus the box"
xdotool key Return
sleep 0.5
timeout 60 xdotool windowfocus --sync "$window" || fail_now "cannot focus the window again"
xdotool key Escape
for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" || fail_now "the program exited with an error"
trap - EXIT

out=$("$run" "$exe" /exportar 'C:\tests\origen\script.html' /carpeta "$carpeta" </dev/null 2>&1 | tr -d '\r') ||
  fail_now "the mode for scripts: $out"
small_tree_page_matches "$work/salida.html" || fail_now "the window's page differs"
cmp "$work/salida.html" "$work/script.html" || fail_now "the window's page is not the mode for scripts' page"
echo "ok: a folder given to the program is exported from its window"

# No console and no standard streams: the usage is said in a box, which a user reads and closes.
"$run" "$build/tests/sin_consola.exe" "\"Z:${exe//\//\\}\" /importar C:\x.html" </dev/null >/dev/null 2>&1 &
pid=$!
said=$("$run" "$build/tests/dialog_text.exe" 60 2>&1 | tr -d '\r') || true
rc=0
wait "$pid" || rc=$?
[ "$rc" = 64 ] || fail_now "exit code $rc for a wrong argument without a console, not 64"
grep -qx 'Quelmaro' <<<"$said" || fail_now "the box is not titled Quelmaro: $said"
grep -q '^Uso: Quelmaro.exe /exportar FICHERO \[/carpeta CARPETA\]' <<<"$said" || fail_now "the box shows no usage: $said"
echo "PASS: the folder given as the argument is shown and exported; wrong usage without a console gets its box"
