#!/usr/bin/env bash
# Runs the real Quelmaro.exe in its mode for scripts, "/exportar FICHERO", under Wine with no
# display at all, so that any window it created would be reported. Checks each exit code, what it
# writes to standard output and error, the page's bytes, and that a failed write keeps the
# earlier page.
#   exportar.sh BUILD_DIR QUELMARO_EXE
set -euo pipefail
build=$(cd "$1" && pwd) exe=$2
prefix=$build/wine/prefix
work=$prefix/drive_c/tests/cli
rm -rf "$work"
mkdir -p "$work"
failures=0
source "$(dirname "$0")/../support/page.sh"

wine_() {
  (unset DISPLAY; WINEPREFIX=$prefix WINEDEBUG=-all,err+winediag LANG=C.UTF-8 \
     WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" wine "$@")
}
favorites() {  # value [type]
  wine_ reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v Favorites \
    /t "${2:-REG_SZ}" /d "$1" /f >/dev/null 2>&1
}
shortcut() {  # path url
  mkdir -p "$(dirname "$1")"
  printf '[InternetShortcut]\r\nURL=%s\r\n' "$2" >"$1"
}

# Runs the program with the arguments given; then checks its code, standard output and error.
check() {  # name code stdout stderr -- args...
  local name=$1 code=$2 want_out=$3 want_err=$4
  shift 5
  local out err rc=0
  out=$(wine_ "$exe" "$@" 2>"$work/stderr" | tr -d '\r') || rc=$?
  err=$(tr -d '\r' <"$work/stderr")
  if [ "$rc" != "$code" ] || [ "$out" != "$want_out" ] || [ "$err" != "$want_err" ]; then
    echo "FAIL: $name: code $rc (want $code)" >&2
    echo "  stdout: $out" >&2
    echo "  want:   $want_out" >&2
    echo "  stderr: $err" >&2
    echo "  want:   $want_err" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

shortcut "$work/Favoritos/Buscador.url" 'http://buscador.example/'
shortcut "$work/Favoritos/Música/Canción.url" 'http://cancion.example/?a=1&b=2'
favorites 'C:\tests\cli\Favoritos'

usage_text=$(cat <<'USAGE'
Uso: Quelmaro.exe /exportar FICHERO
Exporta los Favoritos de IE del usuario actual a FICHERO sin mostrar la ventana y escribe la ruta completa del fichero guardado.
Códigos de salida: 0 guardado, 1 no hay carpeta de Favoritos, 2 no se puede crear el fichero, 3 otro fallo, 64 uso incorrecto.
Sin argumentos, Quelmaro abre su ventana.
USAGE
)

check "saved" 0 'C:\tests\cli\salida.html' "" -- /exportar 'C:\tests\cli\salida.html'
check "dash, any case, spaces and any script; the full path is printed" 0 \
  'C:\tests\cli\Página Ωmega 日本.html' "" -- -ExPoRtAr 'C:\tests\cli\.\Página Ωmega 日本.html'
check "the file name can't be created" 2 "" "El nombre de archivo especificado para la exportación no es correcto." \
  -- /exportar 'C:\tests\cli\missing\salida.html'
check "usage text" 0 "$usage_text" "" -- '/?'
check "unknown switch" 64 "" "$usage_text" -- /importar 'C:\tests\cli\x.html'
check "no file name" 64 "" "$usage_text" -- /exportar
check "one file name too many" 64 "" "$usage_text" -- /exportar 'C:\tests\cli\a.html' 'C:\tests\cli\b.html'
check "a file name alone" 64 "" "$usage_text" -- 'C:\tests\cli\a.html'

for page in "$work/salida.html" "$work/Página Ωmega 日本.html"; do
  page_matches "$page" <<'BODY' || { echo "FAIL: the page $page differs" >&2; failures=$((failures + 1)); }
    <DT><A HREF="http://buscador.example/">Buscador</A><BR>

    <DT><H3>Música</H3>
    <DL><P>
        <DT><A HREF="http://cancion.example/?a=1&amp;b=2">Canción</A><BR>
    </DL><P>

BODY
done

favorites 'C:\tests\cli\gone'
check "no Favorites folder" 1 "" "No se ha encontrado la carpeta de Favoritos de IE." -- /exportar 'C:\tests\cli\otra.html'
favorites 1 REG_DWORD
check "a registry value of the wrong type" 3 "" "Invalid data type for 'Favorites'" -- /exportar 'C:\tests\cli\otra.html'
[ -e "$work/otra.html" ] && { echo "FAIL: a page was written without Favorites" >&2; failures=$((failures + 1)); }

# A page past the file size limit the program runs under: the write fails for real.
shortcut "$work/Grande/grande.url" "http://grande.example/$(head -c 600000 /dev/zero | tr '\0' q)"
favorites 'C:\tests\cli\Grande'
printf 'earlier page\r\n' >"$work/grande.html"
wine_() {
  (unset DISPLAY; trap '' XFSZ; ulimit -f 256; WINEPREFIX=$prefix WINEDEBUG=-all,err+winediag LANG=C.UTF-8 \
     WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" wine "$@")
}
check "a failed write" 3 "" "Stream write error." -- /exportar 'C:\tests\cli\grande.html'
if [ "$(cat "$work/grande.html")" != $'earlier page\r' ] || ls "$work" | grep -q '^qlm'; then
  echo "FAIL: the earlier page did not survive the failed write, or a temporary file was left" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "PASS: every exit code, output and page of the mode for scripts, without a window"
