#!/usr/bin/env bash
# Drives the real Quelmaro.exe from the keyboard under Wine and Xvfb: types a file name, Alt+C,
# Enter on the "Información" box, a click on the web label, Esc to quit. Checks the page, that
# the page and the address reached the Linux side's browser through Wine's own hand-over (set up
# as the demo sets it up, with a logging script for the browser), and that the program ended;
# keeps screenshots in the build tree. At another display scale (at-dpi.sh sets it), it finds
# the web label where the program's own layout resource puts it at that scale.
#   keyboard.sh BUILD_DIR QUELMARO_EXE [DPI]
set -euo pipefail
build=$1 exe=$2 dpi=${3:-96}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/tests/support/page.sh"
source "$source_dir/tests/support/failures.sh"
run=$build/wine/run
prefix=${QUELMARO_TEST_PREFIX:?run it through wine/test in the build tree}
shots=$build/e2e
suffix=$([ "$dpi" = 96 ] || echo "-${dpi}dpi")
mkdir -p "$shots"
rm -f "$shots/window$suffix.png" "$shots/message$suffix.png"
: "${DISPLAY:?run it through wine/test in the build tree}"


# A Favorites tree of the prefix's own, named by the registry as Windows would.
work=$prefix/drive_c/tests/e2e
rm -rf "$work"
"$source_dir/scripts/demo-favorites" "$work/Favoritos"
"$run" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v Favorites \
  /d 'C:\tests\e2e\Favoritos' /f >/dev/null 2>&1
# The "browser" logs what it is asked to open.
opened=$prefix/browser-opened.txt
rm -f "$opened"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$opened" >"$prefix/browser.sh"
chmod +x "$prefix/browser.sh"
(. "$source_dir/scripts/wine-env"; wine_env "$prefix"; "$source_dir/scripts/wine-browser" "$prefix/browser.sh")

"$run" "$exe" </dev/null >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

window=$(timeout 300 xdotool search --sync --onlyvisible --name '^Quelmaro$' | head -n 1) || fail_now "the window did not appear"
timeout 60 xdotool windowfocus --sync "$window" || fail_now "cannot focus the window"
xdotool mousemove 0 0  # away from the controls, so that no tool tip covers them
sleep 0.5
import -window "$window" "$shots/window$suffix.png"

xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 'C:\tests\e2e\salida.html'
xdotool key --clearmodifiers alt+c

box=$(timeout 300 xdotool search --sync --onlyvisible --name '^Informaci' | head -n 1) || fail_now "no information box"
sleep 0.5
import -window root "$shots/message$suffix.png"
timeout 60 xdotool windowfocus --sync "$box" || fail_now "cannot focus the box"
xdotool key Return

for _ in $(seq 600); do [ -s "$opened" ] && break; sleep 0.1; done
grep -qx "file://$prefix/dosdevices/c:/tests/e2e/salida.html" "$opened" 2>/dev/null ||
  fail_now "the page did not reach the browser: $(cat "$opened" 2>/dev/null)"

# A click on the web label: the middle of its place in the layout, the frame being as wide at
# the bottom as at the sides.
layout=$(python3 "$source_dir/tests/support/layout.py" "$exe" "$dpi")
read -r _ _ _ client_width client_height < <(grep '^0 ' <<<"$layout")
read -r _ left top right bottom < <(grep "^$(sed -n 's/^#define IDC_LWEB \([0-9]*\)/\1/p' "$source_dir/resources/resource.h") " <<<"$layout")
eval "$(xdotool getwindowgeometry --shell "$window")"
border=$(( (WIDTH - client_width) / 2 ))
xdotool mousemove --window "$window" $((border + (left + right) / 2)) $((HEIGHT - border - client_height + (top + bottom) / 2)) click 1
for _ in $(seq 600); do [ "$(wc -l <"$opened")" -ge 2 ] && break; sleep 0.1; done
grep -qx 'http://quelmaro.example/' "$opened" || fail_now "the maker's address did not reach the browser: $(cat "$opened")"

timeout 60 xdotool windowfocus --sync "$window" || fail_now "cannot focus the window again"
xdotool key Escape
for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail_now "Esc did not end the program"
wait "$pid" || fail_now "the program exited with an error"
trap - EXIT

page=$work/salida.html
page_matches "$page" <<'BODY' || fail_now "the page differs"
    <DT><A HREF="http://buscador.example/">Buscador</A><BR>
    <DT><A HREF="no path">Sin destino</A><BR>
        <DT><A HREF="http://ayuda.example/">Ayuda</A><BR>

    <DT><H3>Música y Diseño</H3>
    <DL><P>
        <DT><A HREF="http://cancion.example/">Canción del día</A><BR>
        <DT><A HREF="http://tipos.example/">Tipografía</A><BR>
    </DL><P>


    <DT><H3>Noticias</H3>
    <DL><P>
        <DT><A HREF="http://diario.example/portada?seccion=1&amp;edicion=2">Diario</A><BR>

        <DT><H3>Local</H3>
        <DL><P>
            <DT><A HREF="http://barrio.example/">Barrio</A><BR>
        </DL><P>

    </DL><P>


    <DT><H3>Noticias Deportivas</H3>
    <DL><P>
        <DT><A HREF="http://marcador.example/">Marcador</A><BR>
    </DL><P>


    <DT><H3>Vacía</H3>
    <DL><P>
    </DL><P>

BODY
echo "PASS: page written, opened, program ended; screenshots in $shots"
