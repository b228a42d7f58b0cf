#!/usr/bin/env bash
# Drives the real Quelmaro.exe from the keyboard under Wine and Xvfb: types a file name, Alt+C,
# Enter on the "Información" box, Esc to quit. Checks the page, that the page was handed to the
# shell, and that the program ended; keeps screenshots in the build tree.
#   keyboard.sh BUILD_DIR QUELMARO_EXE RECORDER_EXE
set -euo pipefail
build=$1 exe=$2 recorder=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
run=$build/wine/run
prefix=$build/wine/prefix
shots=$build/e2e
mkdir -p "$shots"
rm -f "$shots"/*.png
export DISPLAY=":$(cat "$build/wine/display")"

fail() { echo "FAIL: $*" >&2; exit 1; }
winpath() { "$run" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# A Favorites tree of the prefix's own, named by the registry as Windows would.
work=$prefix/drive_c/tests/e2e
rm -rf "$work"
"$source_dir/scripts/demo-favorites" "$work/Favoritos"
"$run" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v Favorites \
  /d 'C:\tests\e2e\Favoritos' /f >/dev/null 2>&1
# The page "opens" in a recorder instead of a browser.
"$run" reg add 'HKCR\.html' /ve /d htmlfile /f >/dev/null 2>&1
"$run" reg add 'HKCR\htmlfile\shell\open\command' /ve /d "\"$(winpath "$recorder")\" \"%1\"" /f >/dev/null 2>&1
export QUELMARO_RECORDER_LOG='C:\tests\e2e\opened.txt'

"$run" "$exe" </dev/null >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --name '^Quelmaro$' | head -n 1) || fail "the window did not appear"
timeout 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
xdotool mousemove 0 0  # away from the controls, so that no tool tip covers them
sleep 0.5
import -window "$window" "$shots/window.png"

xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 'C:\tests\e2e\salida.html'
xdotool key --clearmodifiers alt+c

box=$(timeout 30 xdotool search --sync --name '^Informaci' | head -n 1) || fail "no information box"
sleep 0.5
import -window root "$shots/message.png"
timeout 10 xdotool windowfocus --sync "$box" || fail "cannot focus the box"
xdotool key Return

for _ in $(seq 100); do [ -s "$work/opened.txt" ] && break; sleep 0.1; done
grep -qF 'C:\tests\e2e\salida.html' "$work/opened.txt" 2>/dev/null || fail "the page was not handed to the shell"

timeout 10 xdotool windowfocus --sync "$window" || fail "cannot focus the window again"
xdotool key Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Esc did not end the program"
wait "$pid" || fail "the program exited with an error"
trap - EXIT

page=$work/salida.html
[ -f "$page" ] || fail "no page written"
expected=$(cat <<'PAGE'

<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1252">
<TITLE>Favoritos exportados (Quelmaro)</TITLE>
<H1></H1>

<DL><P>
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

<br><br><br>
Por <a href="http://quelmaro.example">Quelmaro</a>
</DL><P>
PAGE
)
head -c 21 "$page" | grep -qx 'FAVORITOS EXPORTADOS ' || fail "first line: $(head -n 1 "$page")"
# Every line ends in CR LF, and the bytes are code page 1252.
[ "$(grep -c $'\r$' "$page")" = "$(wc -l <"$page")" ] || fail "a line does not end in CR LF"
actual=$(tail -n +2 "$page" | tr -d '\r' | iconv -f CP1252 -t UTF-8)
[ "$actual" = "$expected" ] || { diff <(echo "$expected") <(echo "$actual") >&2; fail "the page differs"; }
echo "PASS: page written, opened, program ended; screenshots in $shots"
