#!/usr/bin/env bash
# Runs the real Quelmaro.exe in its mode for scripts, "/exportar FICHERO [/carpeta CARPETA]", under
# Wine with no display at all, so that any window it created would be reported. Checks each exit
# code, what it writes to standard output and error, the page's bytes, that a failed write keeps
# the earlier page, and that any Favorites folder (however written, wherever it lies) gives the
# page the registry's would.
#   exportar.sh BUILD_DIR QUELMARO_EXE
set -euo pipefail
build=$(cd "$1" && pwd) exe=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${QUELMARO_TEST_PREFIX:?run it through wine/test in the build tree}
work=$prefix/drive_c/tests/cli
rm -rf "$work"
mkdir -p "$work"
source "$source_dir/tests/support/page.sh"
source "$source_dir/tests/support/failures.sh"

in_dir=$work  # the program's current folder, as Wine takes it from the Linux one
. "$source_dir/scripts/wine-env"
# Wine's own diagnostics would tell a window it failed to make: none is allowed here.
# `confine`, where set, runs the program without root's read override, as an administrator's run
# is on Windows: paths it may not look into are then ones it can't check.
confine=()
wine_() { (unset DISPLAY; cd "$in_dir"; wine_env "$prefix"; WINEDEBUG=-all,err+winediag "${confine[@]}" wine "$@"); }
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
    fail "$name: code $rc (want $code)"
    echo "  stdout: $out" >&2
    echo "  want:   $want_out" >&2
    echo "  stderr: $err" >&2
    echo "  want:   $want_err" >&2
  else
    echo "ok: $name"
  fi
}

# The pages of two exports are the same but for the date on their first line.
same_page() {  # name page reference
  if [ ! -f "$2" ] || ! cmp -s <(tail -n +2 "$2") <(tail -n +2 "$3"); then
    fail "$1: the page differs from the registry's"
  fi
}

small_tree "$work/Favoritos"
favorites 'C:\tests\cli\Favoritos'

usage_text=$(cat <<'USAGE'
Uso: Quelmaro.exe /exportar FICHERO [/carpeta CARPETA] [/conservar [/registro NTUSER.DAT]]
     Quelmaro.exe /perfiles CARPETA [/desde RAIZ] [/conservar] [/red]
Exporta los Favoritos de IE del usuario actual a FICHERO sin mostrar la ventana y escribe la ruta completa del fichero guardado.
Con /carpeta, exporta en su lugar el árbol de Favoritos que hay en CARPETA: el perfil de otro usuario, una copia de seguridad o una carpeta de red.
Con /conservar, la página conserva lo que mostraba Internet Explorer: el orden que el usuario dio a sus Favoritos, la barra de Favoritos, las fechas y los iconos. El orden se lee del registro del usuario actual o, para otra carpeta, del de su perfil (cargado, si el usuario tiene la sesión iniciada, o su NTUSER.DAT); /registro nombra otro.
Con /perfiles, exporta los Favoritos de cada perfil de usuario de este equipo (con /desde, de cada perfil que hay en RAIZ: la carpeta Users o Documents and Settings de un disco antiguo o de una copia) a CARPETA, una página por perfil, y escribe allí el informe perfiles.csv. Crea CARPETA solo para SYSTEM y los administradores; si ya existe, ha de ser solo suya. Con /red, lee también los Favoritos que el registro de un usuario pone en la red; sin ella, no los lee ni llama a su servidor.
Códigos de salida: 0 guardado, 1 no hay carpeta de Favoritos (o ningún perfil), 2 no se puede crear el fichero, 3 otro fallo, 4 guardado sin lo que no se ha podido leer, 64 uso incorrecto; con /perfiles, el peor de todos.
Sin argumentos, Quelmaro abre su ventana; con una carpeta como único argumento, la abre para exportar esa carpeta.
USAGE
)

check "saved" 0 'C:\tests\cli\salida.html' "" -- /exportar 'C:\tests\cli\salida.html'
check "dash, any case, spaces and any script; the full path is printed" 0 \
  'C:\tests\cli\Página Ωmega 日本.html' "" -- -ExPoRtAr 'C:\tests\cli\.\Página Ωmega 日本.html'
# A wrong usage: one line that says what was wrong, then the usage.
wrong() { printf '%s\n%s' "$1" "$usage_text"; }
check "usage text" 0 "$usage_text" "" -- '/?'
check "unknown switch" 64 "" "$(wrong 'La opción "/export" no existe.')" -- /export 'C:\tests\cli\x.html'
check "no file name" 64 "" "$(wrong 'Falta el fichero después de /exportar.')" -- /exportar
check "one file name too many" 64 "" "$(wrong 'Sobra el argumento "C:\tests\cli\b.html".')" \
  -- /exportar 'C:\tests\cli\a.html' 'C:\tests\cli\b.html'
check "a stray argument before the switches" 64 "" "$(wrong 'Sobra el argumento "C:\tests\cli\a.html".')" \
  -- 'C:\tests\cli\a.html' /exportar 'C:\tests\cli\b.html'
check "/exportar twice" 64 "" "$(wrong 'La opción /exportar aparece dos veces.')" \
  -- /exportar 'C:\tests\cli\a.html' /exportar 'C:\tests\cli\b.html'
check "/carpeta twice" 64 "" "$(wrong 'La opción /carpeta aparece dos veces.')" \
  -- /exportar 'C:\tests\cli\a.html' /carpeta Favoritos /carpeta Favoritos
check "/carpeta without its folder" 64 "" "$(wrong 'Falta la carpeta después de /carpeta.')" \
  -- /exportar 'C:\tests\cli\a.html' /carpeta
check "a switch where the file name goes" 64 "" "$(wrong 'Falta el fichero después de /exportar: "/carpeta" es otra opción.')" \
  -- /exportar /carpeta 'C:\tests\cli\Favoritos'
check "/carpeta without /exportar" 64 "" "$(wrong 'Falta /exportar FICHERO o /perfiles CARPETA: dónde exportar.')" \
  -- /carpeta 'C:\tests\cli\Favoritos'
check "an unknown switch beside the right ones" 64 "" "$(wrong 'La opción "/carpetas" no existe.')" \
  -- /exportar 'C:\tests\cli\a.html' /carpetas Favoritos
check "/conservar twice" 64 "" "$(wrong 'La opción /CONSERVAR aparece dos veces.')" \
  -- /conservar /exportar 'C:\tests\cli\a.html' /CONSERVAR
check "/registro without its file" 64 "" "$(wrong 'Falta el fichero después de /registro.')" \
  -- /exportar 'C:\tests\cli\a.html' /conservar /registro
check "/registro without /conservar" 64 "" "$(wrong 'La opción /registro solo sirve junto a /conservar.')" \
  -- /exportar 'C:\tests\cli\a.html' /registro 'C:\tests\cli\NTUSER.DAT'
check "/registro names no hive" 1 "" \
  'No se puede leer el orden de Internet Explorer en "C:\tests\cli\no-hay.dat": no existe.' \
  -- /exportar 'C:\tests\cli\a.html' /conservar /registro 'C:\tests\cli\no-hay.dat'

# A page that can't be created: the file named, and why.
cannot() { echo "No se puede crear el fichero \"$1\": $2."; }
mkdir -p "$work/cerrada" "$work/Una carpeta.html"
printf 'solo lectura\r\n' >"$work/leer.html"
chmod 444 "$work/leer.html"  # Wine reports a file without write permission as read-only
chmod 555 "$work/cerrada"
check "a folder that isn't there" 2 "" "$(cannot 'C:\tests\cli\missing\salida.html' 'no existe la carpeta "C:\tests\cli\missing"')" \
  -- /exportar 'C:\tests\cli\missing\salida.html'
check "a folder the user can't write in" 2 "" \
  "$(cannot 'C:\tests\cli\cerrada\salida.html' 'no tiene permiso para escribir en la carpeta "C:\tests\cli\cerrada"')" \
  -- /exportar 'C:\tests\cli\cerrada\salida.html'
check "a name Windows refuses" 2 "" "$(cannot 'C:\tests\cli\a<b>.html' 'Windows no admite ese nombre de fichero')" \
  -- /exportar 'C:\tests\cli\a<b>.html'
check "a read-only page" 2 "" "$(cannot 'C:\tests\cli\leer.html' 'es de solo lectura')" -- /exportar 'C:\tests\cli\leer.html'
check "a folder's name" 2 "" "$(cannot 'C:\tests\cli\Una carpeta.html' 'es una carpeta')" \
  -- /exportar 'C:\tests\cli\Una carpeta.html'
# A device's name in any spelling the system takes for the device: page, then the name told.
while IFS='|' read -r page device <&3; do
  check "a device's name: $page" 2 "" "$(cannot "$page" "Windows reserva el nombre \"$device\" para un dispositivo")" \
    -- /exportar "$page"
done 3<<'DEVICES'
C:\tests\cli\con.html|con
C:\tests\cli\LPT1.html|LPT1
C:\tests\cli\nul .txt|nul
C:/tests/cli/nul.html|nul
C:\tests\cli\NUL .html|NUL
C:\tests\cli\aux.html.|aux
nul|nul
\\.\COM1|COM1
DEVICES
chmod 755 "$work/cerrada"
[ -e "$work/a.html" ] && fail "a page was written on wrong usage"

for page in "$work/salida.html" "$work/Página Ωmega 日本.html"; do
  small_tree_page_matches "$page" || fail "the page $page differs"
done
reference=$work/salida.html

# /carpeta: the same tree, wherever it lies and however it is written, gives the registry's page.
# Q: is a drive whose root is the tree, and \\servidor\perfiles$ a share, as Wine maps them.
mkdir -p "$work/perfiles/marta" "$prefix/dosdevices/unc/servidor"
cp -a "$work/Favoritos" "$work/perfiles/marta/Favorites"
cp -a "$work/Favoritos" "$work/Mis Favoritos"
ln -sfn "$work/Favoritos" "$prefix/dosdevices/q:"
ln -sfn "$work/perfiles" "$prefix/dosdevices/unc/servidor/perfiles\$"
# A root named outside the ANSI code page, deeper than MAX_PATH, made from Linux in one step.
deep='Избранное 日本 😀'
for _ in $(seq 12); do deep="$deep/Carpeta con un nombre largo de copia"; done
mkdir -p "$work/$deep"
cp -a "$work/Favoritos" "$work/$deep/Favoritos"
deep_windows='C:\tests\cli\'"${deep//\//\\}"'\Favoritos'
[ ${#deep_windows} -gt 260 ] || fail "the deep root is only ${#deep_windows} characters long"
n=0
for folder in 'C:\tests\cli\Favoritos' 'Favoritos' 'C:\tests\cli\Favoritos\' '\\?\C:\tests\cli\Favoritos' \
              'C:/tests/cli/Favoritos' 'Q:\' '\\servidor\perfiles$\marta\Favorites' \
              '\\servidor\perfiles$\marta\Favorites\' 'C:\tests\cli\Mis Favoritos\' "$deep_windows"; do
  n=$((n + 1))
  check "/carpeta $folder" 0 "C:\\tests\\cli\\carpeta-$n.html" "" -- /exportar "carpeta-$n.html" /carpeta "$folder"
  same_page "/carpeta $folder" "$work/carpeta-$n.html" "$reference"
done
# As cmd passes it: a quoted folder that ends in a backslash, and more after it.
printf '@"C:\\tests\\cli\\Quelmaro.exe" /carpeta "C:\\tests\\cli\\Mis Favoritos\\" /exportar "C:\\tests\\cli\\cmd.html"\r\n' \
  >"$work/barra.bat"
cp "$exe" "$work/Quelmaro.exe"
rc=0
out=$(wine_ cmd /c 'C:\tests\cli\barra.bat' 2>"$work/stderr" | tr -d '\r') || rc=$?
[ "$rc" = 0 ] && [ "$out" = 'C:\tests\cli\cmd.html' ] || fail "a quoted folder with a trailing backslash from cmd: code $rc, $out"
same_page "a quoted folder with a trailing backslash from cmd" "$work/cmd.html" "$reference"
check "/carpeta first, then /exportar" 0 'C:\tests\cli\orden.html' "" \
  -- /carpeta 'C:\tests\cli\Favoritos' /exportar 'C:\tests\cli\orden.html'
same_page "/carpeta first" "$work/orden.html" "$reference"

missing_folder() { echo "No se ha encontrado la carpeta de Favoritos \"$1\"."; }
check "/carpeta names no folder" 1 "" "$(missing_folder 'C:\tests\cli\nada')" -- /exportar otra.html /carpeta nada
check "/carpeta names a file" 1 "" '"C:\tests\cli\Favoritos\Buscador.url" es un fichero, no una carpeta de Favoritos.' \
  -- /exportar otra.html /carpeta 'C:\tests\cli\Favoritos\Buscador.url'
# A folder that can't even be checked says why: the program here may not look into "cerrada2".
mkdir -p "$work/cerrada2/Favoritos"
chmod 000 "$work/cerrada2"
confine=(setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search)
check "/carpeta names a folder that can't be looked into" 1 "" \
  'No se puede comprobar la carpeta "C:\tests\cli\cerrada2\Favoritos": no tiene permiso para verla.' \
  -- /exportar otra.html /carpeta 'C:\tests\cli\cerrada2\Favoritos'
confine=()
chmod 755 "$work/cerrada2"
# Favorites whose only shortcuts lie where they can't be read are not empty: saved, and told.
shortcut "$work/ilegibles/Cerrada/Oculto.url" http://oculto.example/
chmod 000 "$work/ilegibles/Cerrada"
check "/carpeta whose every shortcut can't be read" 4 'C:\tests\cli\ilegibles.html' \
  'No se ha podido leer la carpeta "C:\tests\cli\ilegibles\Cerrada": lo que contiene falta en la página.' \
  -- /exportar ilegibles.html /carpeta 'C:\tests\cli\ilegibles'
chmod 755 "$work/ilegibles/Cerrada"
check "/carpeta names a share that isn't there" 1 "" \
  'No se puede comprobar la carpeta "\\servidor\nada$\luis\Favorites": no se encuentra su recurso compartido en la red (código 67).' \
  -- /exportar otra.html /carpeta '\\servidor\nada$\luis\Favorites'

# A folder whose name ends in a dot or a space is that folder, not its namesake without them.
for name in 'Favoritos.' 'Favoritos '; do
  mkdir -p "$work/Puntos/$name"
  shortcut "$work/Puntos/$name/cual.url" "http://$(printf '%s' "$name" | tr '. ' 'pe')/"
done
small_tree "$work/Puntos/Favoritos"
for name in 'Favoritos.' 'Favoritos '; do
  check "/carpeta \"$name\"" 0 "C:\tests\cli\puntos.html" "" -- /exportar puntos.html /carpeta "C:\tests\cli\Puntos\\$name"
  page_matches "$work/puntos.html" <<BODY || fail "/carpeta \"$name\" exported another folder"
    <DT><A HREF="http://$(printf '%s' "$name" | tr '. ' 'pe')/">cual</A><BR>
BODY
done

# /conservar: a backup as IE showed it, its order from the NTUSER.DAT beside it or the hive named
# (written by support/colmenas.py), its Favorites Bar marked; without one, IE's own order.
colmenas=$build/colmenas
mkdir -p "$work/perfiles/pepe/Favorites/Noticias" "$work/perfiles/pepe/Favorites/Links" "$work/sin-colmena/Favorites"
shortcut "$work/perfiles/pepe/Favorites/Buscador.url" http://buscador.example/
shortcut "$work/perfiles/pepe/Favorites/Noticias/Diario.url" http://diario.example/
shortcut "$work/perfiles/pepe/Favorites/Links/Barra.url" http://barra.example/
cp "$colmenas/ie.dat" "$work/perfiles/pepe/NTUSER.DAT"
cp -a "$work/perfiles/pepe/Favorites/." "$work/sin-colmena/Favorites/"
outline() { sed -n 's/.*<DT><H3[^>]*>\(.*\)<\/H3>.*/\1/p; s/.*<DT><A [^>]*>\(.*\)<\/A>.*/\1/p' "$1" | grep -v '^Quelmaro$' | tr '\n' ' '; }
check "/conservar, the hive beside a backup" 0 'C:\tests\cli\pepe.html' "" \
  -- /exportar pepe.html /carpeta 'C:\tests\cli\perfiles\pepe\Favorites' /conservar
[ "$(outline "$work/pepe.html")" = "Noticias Diario Buscador Links Barra " ] || fail "IE's order from the backup's hive: $(outline "$work/pepe.html")"
grep -q 'PERSONAL_TOOLBAR_FOLDER="true">Links</H3>' "$work/pepe.html" || fail "the Favorites Bar is not marked"
check "/conservar without a hive" 0 'C:\tests\cli\sin.html' "" \
  -- /conservar /exportar sin.html /carpeta 'C:\tests\cli\sin-colmena\Favorites'
[ "$(outline "$work/sin.html")" = "Links Barra Noticias Diario Buscador " ] || fail "IE's own order: $(outline "$work/sin.html")"
check "/conservar /registro" 0 'C:\tests\cli\nombrada.html' "" \
  -- /exportar nombrada.html /carpeta 'C:\tests\cli\sin-colmena\Favorites' /conservar /registro 'C:\tests\cli\perfiles\pepe\NTUSER.DAT'
[ "$(outline "$work/nombrada.html")" = "Noticias Diario Buscador Links Barra " ] || fail "IE's order from the hive named: $(outline "$work/nombrada.html")"
# The hive beside that can't be read is told with its reason, and the page is in IE's own order.
mkdir -p "$work/perfiles/rota"
cp -a "$work/perfiles/pepe/Favorites" "$work/perfiles/rota/Favorites"
head -c 6000 "$colmenas/ie.dat" >"$work/perfiles/rota/NTUSER.DAT"
check "/conservar, the hive beside cut short" 4 'C:\tests\cli\rota.html' \
  'No se ha podido leer el orden de Internet Explorer en "C:\tests\cli\perfiles\rota\NTUSER.DAT": está dañado: le falta una parte, o sus datos no son válidos. La página sigue el orden propio de IE.' \
  -- /exportar rota.html /carpeta 'C:\tests\cli\perfiles\rota\Favorites' /conservar
[ "$(outline "$work/rota.html")" = "Links Barra Noticias Diario Buscador " ] || fail "IE's own order without the hive: $(outline "$work/rota.html")"
check "/conservar, the profile's own folder" 0 'C:\tests\cli\pepe-perfil.html' "" \
  -- /exportar pepe-perfil.html /carpeta 'C:\tests\cli\perfiles\pepe' /conservar
[ "$(outline "$work/pepe-perfil.html")" = "Noticias Diario Buscador Links Barra " ] || fail "a profile's folder: $(outline "$work/pepe-perfil.html")"

# A folder with no shortcut at all is refused, as the window refuses it, and the page stays.
mkdir -p "$work/SinAccesos/Fotos"
printf 'jpeg' >"$work/SinAccesos/Fotos/playa.jpg"
printf 'earlier page\r\n' >"$work/conservada.html"
check "/carpeta holds no shortcut" 1 "" \
  'La carpeta "C:\tests\cli\SinAccesos" no contiene Favoritos de IE: no hay ningún acceso directo .url en ella ni en sus subcarpetas.' \
  -- /exportar conservada.html /carpeta SinAccesos
[ "$(cat "$work/conservada.html")" = $'earlier page\r' ] || fail "the page was replaced for a folder without shortcuts"

# A folder that can't be listed is refused before anything is written, saying why.
mkdir -p "$work/Cerrada"
shortcut "$work/Cerrada/a.url" http://a.example/
chmod 000 "$work/Cerrada"
check "/carpeta can't be listed" 1 "" \
  'No se puede leer la carpeta "C:\tests\cli\Cerrada": no tiene permiso para ver lo que contiene.' \
  -- /exportar conservada.html /carpeta Cerrada
chmod 755 "$work/Cerrada"
[ "$(cat "$work/conservada.html")" = $'earlier page\r' ] || fail "the page was replaced for a folder that can't be listed"

# Another program creates, rewrites, renames and deletes favorites in one part of the tree all
# through the exports: what it deletes meanwhile is no damage, and every other favorite is on
# every page once.
mkdir -p "$work/Vivo/Cambiante" "$work/Vivo/Fija"
for i in $(seq 40); do shortcut "$work/Vivo/Fija/f$i.url" "http://fija$i.example/"; done
(
  i=0
  while [ ! -e "$work/Vivo.stop" ]; do
    i=$((i + 1))
    d="$work/Vivo/Cambiante/d$((i % 4))"
    rm -rf "$d"
    mkdir -p "$d"
    for j in $(seq 50); do printf '[InternetShortcut]\r\nURL=http://c%s.example/\r\n' "$i-$j" >"$d/c$j.url"; done
    for j in 1 2 3; do
      shortcut "$work/Vivo/Cambiante/r$j.url" "http://r$i.example/"
      mv -f "$work/Vivo/Cambiante/r$j.url" "$work/Vivo/Cambiante/m$j.url"
    done
  done
) &
churn=$!
for run in $(seq 12); do
  check "an export while the tree changes ($run)" 0 "C:\tests\cli\vivo.html" "" -- /exportar vivo.html /carpeta Vivo
  for i in $(seq 40); do
    [ "$(grep -c "http://fija$i.example/\"" "$work/vivo.html")" = 1 ] || fail "run $run: fija$i is not on the page once"
  done
done
touch "$work/Vivo.stop"
wait "$churn"

# What can't be read is told, one line each, and the page is saved with the rest: exit 4.
mkdir -p "$work/Parcial/Cerrada"
shortcut "$work/Parcial/a.url" http://a.example/
shortcut "$work/Parcial/Cerrada/b.url" http://b.example/
shortcut "$work/Parcial/ilegible.url" http://c.example/
chmod 000 "$work/Parcial/Cerrada" "$work/Parcial/ilegible.url"
mkfifo "$work/Parcial/tubo.url"  # a pipe, which a read would wait on for ever
check "a folder, a shortcut and a pipe that can't be read" 4 'C:\tests\cli\parcial.html' \
  "$(printf '%s\n' 'No se ha podido leer la carpeta "C:\tests\cli\Parcial\Cerrada": lo que contiene falta en la página.' \
       'No se ha podido leer el acceso directo "C:\tests\cli\Parcial\ilegible.url": está en la página sin su dirección.' \
       'No se ha podido leer el acceso directo "C:\tests\cli\Parcial\tubo.url": está en la página sin su dirección.')" \
  -- /exportar parcial.html /carpeta Parcial
chmod 755 "$work/Parcial/Cerrada"
chmod 644 "$work/Parcial/ilegible.url"

# A deployment tool's account names no Favorites at all: /carpeta still exports.
wine_ reg delete 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' /v Favorites /f >/dev/null 2>&1
check "no Favorites value, /carpeta" 0 'C:\tests\cli\sin-registro.html' "" \
  -- /exportar sin-registro.html /carpeta 'C:\tests\cli\Favoritos'
same_page "no Favorites value, /carpeta" "$work/sin-registro.html" "$reference"
check "no Favorites value" 1 "" "El registro del usuario actual no indica ninguna carpeta de Favoritos de IE." \
  -- /exportar otra.html
favorites 'C:\tests\cli\gone'
check "the registry names no folder that is there" 1 "" "$(missing_folder 'C:\tests\cli\gone')" -- /exportar otra.html
favorites 1 REG_DWORD
check "a registry value of the wrong type" 3 "" \
  'El valor "Favorites" de HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders no es una ruta de carpeta, sino un valor REG_DWORD.' \
  -- /exportar 'C:\tests\cli\otra.html'
[ -e "$work/otra.html" ] && fail "a page was written without Favorites"

# A page past the file size limit the program runs under: the write fails for real.
shortcut "$work/Grande/grande.url" "http://grande.example/$(head -c 600000 /dev/zero | tr '\0' q)"
favorites 'C:\tests\cli\Grande'
printf 'earlier page\r\n' >"$work/grande.html"
wine_() {
  (unset DISPLAY; cd "$in_dir"; trap '' XFSZ; ulimit -f 256; wine_env "$prefix"; WINEDEBUG=-all,err+winediag wine "$@")
}
check "a failed write" 3 "" \
  'No se ha podido escribir entero el fichero "C:\tests\cli\grande.html": no cabe en el disco. El fichero anterior, si lo había, sigue como estaba.' \
  -- /exportar 'C:\tests\cli\grande.html'
if [ "$(cat "$work/grande.html")" != $'earlier page\r' ] || ls "$work" | grep -q '^qlm'; then
  fail "the earlier page did not survive the failed write, or a temporary file was left"
fi

# The same where the folder takes no new file, so the page is written in place: its room is taken
# before a byte of it is, and without room it stands untouched.
mkdir -p "$work/fija"
printf 'earlier page\r\n' >"$work/fija/grande.html"
if chattr +i "$work/fija" 2>/dev/null; then
  check "a failed write in place" 3 "" \
    'No se ha podido escribir entero el fichero "C:\tests\cli\fija\grande.html": no cabe en el disco. El fichero anterior, si lo había, sigue como estaba.' \
    -- /exportar 'C:\tests\cli\fija\grande.html'
  [ "$(cat "$work/fija/grande.html")" = $'earlier page\r' ] || fail "the page written in place was touched without room for it"
  chattr -i "$work/fija"
else
  echo "skipped: a failed write in place (this file system has no immutable folders)"
fi

finish "every exit code, output and page of the mode for scripts, without a window"
