#!/usr/bin/env bash
# The installer that scripts/release made (dist/), in a throwaway Wine prefix of its own: a silent
# install puts the program, its shortcut and its entry in Apps / Programs and Features where they
# belong; the installed program exports; with --upgrade, an installer of a raised version (built
# here from this commit) replaces it and the older one is then refused, silently and, on the test
# display, with its Spanish message; the uninstall leaves the prefix's files and registry as they
# were before the install; the normal interactive install works too.
#   msi.sh BUILD_DIR x64|x86 [--upgrade]
set -euo pipefail
build=$(cd "$1" && pwd) arch=$2 upgrade=${3:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/tests/support/page.sh"
source "$source_dir/tests/support/failures.sh"
version=$("$source_dir/scripts/version")
msi_version=$("$source_dir/scripts/version" --msi)
msi=$source_dir/dist/Quelmaro-$version-$arch.msi
zip=$source_dir/dist/Quelmaro-$version-$arch.zip
if [ ! -f "$msi" ] || [ ! -f "$zip" ]; then
  echo "SKIPPED: no $msi or $zip; scripts/release makes them"
  exit 77
fi

# Beside the test's own prefix, so that two runs never share it, and kept with it when it fails.
session=$(dirname "${QUELMARO_TEST_PREFIX:?run it through wine/test in the build tree}")/msi
prefix=$session/prefix
rm -rf "$session"
mkdir -p "$session"
. "$source_dir/scripts/wine-env"
wine_env "$prefix"
# The interactive runs show their windows on the test's display; the rest run with none.
display=${DISPLAY:?run it through wine/test in the build tree}
unset DISPLAY
# What Wine's programs write, a crash report included.
wine_log=$session/wine.log
quiet() { "$@" </dev/null >>"$wine_log" 2>&1; }
stop() {
  local server=""
  [ -r "$prefix/wineserver" ] && server=/tmp/$(cat "$prefix/wineserver")
  quiet wineserver -k || true
  case $server in /tmp/wine-*) rm -rf "$server" ;; esac
}
trap stop EXIT

if [ -n "${QUELMARO_WINE_TEMPLATE:-}" ]; then
  cp -a "$QUELMARO_WINE_TEMPLATE" "$prefix"  # the 32-bit VM's prefix, made once
  # Its server folder is the template's, shared with the tests' session, which stop would remove.
  rm -f "$prefix/wineserver"
else
  quiet bounded 600 "wineboot" wineboot -i
fi
quiet bounded 300 "the prefix's first programs" wineserver -w
wine_own_folders
# Without a window manager, Wine's own management would keep the keyboard from the verb's window.
quiet wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
# A program that crashes is reported in the log and ends, rather than waiting on a crash box.
quiet wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
quiet bounded 300 "the prefix's set-up" wineserver -w

windows() { printf 'Z:%s' "${1//\//\\}"; }
# The registry is on disk once the server has ended, which it does when the last program has.
settle() { quiet bounded 300 "the prefix's programs" wineserver -w; }

# Every file and folder of the prefix, and every registry key and value, as they stand; less
# what is Wine's own bookkeeping rather than the package's:
# - C:\windows\Installer, Windows Installer's cache folder, which the first install ever makes
#   (the package's own files in it are gone after the uninstall);
# - the empty keys under which Windows Installer files every product, and the 32-bit view's list
#   of installed programs, which the first install ever (of a 32-bit package) makes too (Windows
#   has them from the start);
# - the device classes under System\CurrentControlSet\Control\Class, which Wine's display
#   driver writes again, with its time and without their names, whenever Wine sets devices up.
snapshot() {  # name
  (cd "$prefix" && find drive_c -printf '%y %p\n' | grep -vx 'd drive_c/windows/Installer' | LC_ALL=C sort) \
    >"$session/$1.files"
  python3 "$source_dir/tests/release/wine_registry.py" normal "$prefix" \
    '^Software\\\\Classes\\\\Installer\\\\(Features|Products|UpgradeCodes)$' \
    '^Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer\\\\(UpgradeCodes|UserData\\\\S-1-5-18\\\\(Components|Products))$' \
    '^Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall$' \
    '^System\\\\CurrentControlSet\\\\Control\\\\Class\\\\' >"$session/$1.registry"
}

# Runs msiexec; then checks its exit code (Windows Installer's own: 1603 for a failed install),
# which Wine hands on to Linux as its low eight bits.
msiexec_() {  # name code args...
  local name=$1 code=$2 rc=0 said
  said=$(stat -c %s "$wine_log")
  shift 2
  bounded 600 "msiexec ($name)" wine msiexec "$@" /l*v "$(windows "$session/$name.log")" </dev/null >>"$wine_log" 2>&1 || rc=$?
  settle
  [ "$rc" = $((code % 256)) ] || fail "$name: msiexec ended with $rc, not $code; Wine wrote: $(tail -c +$((said + 1)) "$wine_log")"
}

# Run as a user runs it, an installer that refuses says why in a box, which the user reads and
# dismisses; it ends with 1603.
refused_in_a_box() {  # name msi reason
  local installer said rc=0
  DISPLAY=$display timeout -k 5 600 wine msiexec /i "$(windows "$2")" </dev/null >>"$wine_log" 2>&1 &
  installer=$!
  said=$(DISPLAY=$display bounded 300 "$1's box" wine "$build/tests/dialog_text.exe" 120 2>&1 | tr -d '\r' | tr '\n' ' ') || true
  wait "$installer" || rc=$?
  case $rc in 124 | 137) hung "$1, run interactively, after its box ($said)" ;; esac
  settle
  [ "$rc" = $((1603 % 256)) ] || fail "$1, run interactively, ended with $rc"
  grep -qF "$3" <<<"$said" || fail "$1 did not give its reason in Spanish: $said"
}

# Where an architecture's installer puts the program unless told otherwise.
default_dir() { [ "$1" = x64 ] && echo 'C:\Program Files\Quelmaro' || echo 'C:\Program Files (x86)\Quelmaro'; }
unix() { local p=${1#C:\\}; printf '%s/drive_c/%s' "$prefix" "${p//\\//}"; }

# What one installed release must look like: its files in its folder, the program in them the
# zip's own and no other Quelmaro.exe on the machine, one shortcut leading to it, one entry with
# the release's version naming the folder, and Explorer's menu on folders.
check_installed() {  # zip msi_version [ARCH [FOLDER [sin-menu]]]
  local a=${3:-$arch} listing entries shortcut target
  local where=${4:-$(default_dir "$a")} menu=${5:-}
  local installed
  installed=$(unix "$where")
  listing=$(cd "$installed" 2>/dev/null && ls)
  [ "$listing" = $'LEEME.txt\nLICENSE.txt\nQuelmaro.exe' ] || fail "installed files in $where: $(echo $listing)"
  python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read("Quelmaro.exe"))' "$1" |
    cmp -s - "$installed/Quelmaro.exe" || fail "the installed program is not the one of $1"
  programs=$(find "$prefix/drive_c" -iname Quelmaro.exe -not -path '*/windows/Installer/*' | sort)
  [ "$programs" = "$installed/Quelmaro.exe" ] || fail "programs on the machine: $programs"

  shortcut=$(find "$prefix/drive_c" -path '*Start Menu/Programs/Quelmaro.lnk')
  [ "$(wc -l <<<"$shortcut")" = 1 ] && [ -n "$shortcut" ] || fail "Start-menu shortcuts: ${shortcut:-none}"
  target=$(bounded 300 "lnk_target" wine "$build/tests/lnk_target.exe" "$(windows "$shortcut")" 2>>"$wine_log" |
    tr -d '\r' | head -n 2 | tr '\n' '|')
  [ "$target" = "$where\\Quelmaro.exe|$where\\|" ] || [ "$target" = "$where\\Quelmaro.exe|$where|" ] ||
    fail "the shortcut leads to: $target"

  entries=$(python3 "$source_dir/tests/release/wine_registry.py" entries "$prefix" Quelmaro)
  [ "$(grep -c '^[^ ]' <<<"$entries")" = 1 ] || fail "entries in Apps / Programs and Features: $entries"
  for value in 'DisplayName="Quelmaro"' 'Publisher="Brenvald"' "DisplayVersion=\"$2\"" \
               'HelpLink="http://quelmaro.example"' 'URLInfoAbout="http://quelmaro.example"' 'NoModify=dword:00000001' \
               "InstallLocation=\"${where//\\/\\\\}\\\\\""; do
    grep -qxF "  $value" <<<"$entries" || fail "the entry lacks $value: $entries"
  done
  # Windows names the icon in DisplayIcon; Wine 8 writes no DisplayIcon, but caches the icon
  # the entry and the shortcut show.
  local product
  product=$(sed -n 's/.*\\\\Uninstall\\\\\({[^}]*}\)$/\1/p' <<<"$entries")
  [ -s "$prefix/drive_c/windows/Installer/$product/quelmaro.ico" ] || fail "no icon cached for $product"

  local verb
  verb=$(verb_values '' | tr '\n' '|')
  if [ "$menu" = sin-menu ]; then
    [ -z "$verb" ] || fail "Explorer's menu on folders, left out with MENU_CARPETAS=0: $verb"
  else
    [ "$verb" = "@=Exportar Favoritos con Quelmaro|Icon=\"$where\\Quelmaro.exe\",0|MultiSelectModel=Single|" ] ||
      fail "Explorer's menu on folders: $verb"
  fi
}

# The values of the verb's key, or of its subkey SUBKEY. Windows 7 and later share
# HKLM\Software\Classes\Directory between the 32-bit and 64-bit views; Wine 8 still files the
# x86 installer's values under Software\Classes\Wow6432Node.
verb_values() {  # [\SUBKEY]
  local key
  for key in 'Software\Classes\Directory\shell\Quelmaro' 'Software\Classes\Wow6432Node\Directory\shell\Quelmaro'; do
    python3 "$source_dir/tests/release/wine_registry.py" values "$prefix" "$key$1" | grep . && return
  done
  return 0
}

# Explorer's menu on a folder runs the verb's command with the folder in place of %1, as a
# program with no console: the window opens titled after the folder, and its button exports it.
check_verb() {
  local command line window pid
  command=$(verb_values '\command' | sed -n 's/^@=//p')
  [ "$command" = "\"$(default_dir "$arch")\\Quelmaro.exe\" \"%1\"" ] || fail "the verb's command: $command"
  small_tree "$prefix/drive_c/tests/Copia/Favoritos"
  settle  # Wine's desktop, started without a display by the runs before, would show no window
  line=${command//%1/C:\\tests\\Copia\\Favoritos}
  (
    export DISPLAY=$display
    timeout -k 5 600 wine "$build/tests/sin_consola.exe" "$line" </dev/null >"$session/verb.log" 2>&1 &
    pid=$!
    window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Favoritos - Quelmaro$' | head -n 1) ||
      { kill $pid; exit 1; }
    xdotool windowfocus --sync "$window" && xdotool key --clearmodifiers ctrl+a &&
      xdotool type --delay 20 'C:\tests\verbo.html' && xdotool key --clearmodifiers Tab Tab space alt+c
    box=$(timeout 120 xdotool search --sync --onlyvisible --name '^Informaci' | head -n 1) || { kill $pid; exit 1; }
    xdotool windowfocus --sync "$box" && xdotool key Return
    sleep 0.5
    xdotool windowfocus --sync "$window" && xdotool key Escape
    wait $pid
  ) || fail "the verb's window did not open on the folder, export and close"
  settle
  small_tree_page_matches "$prefix/drive_c/tests/verbo.html" || fail "the verb's window exported another page"
  rm -rf "$prefix/drive_c/tests"
}

# The installed program's export, without a window, of a tree of its own.
check_export() {
  local out rc=0
  small_tree "$prefix/drive_c/tests/Favoritos"
  out=$(bounded 300 "the installed program's export" wine "$(default_dir "$arch")\\Quelmaro.exe" /exportar 'C:\tests\pagina.html' /carpeta 'C:\tests\Favoritos' \
          </dev/null 2>&1 | tr -d '\r') || rc=$?
  [ "$rc" = 0 ] && [ "$out" = 'C:\tests\pagina.html' ] || fail "the installed program's export: $rc, $out"
  small_tree_page_matches "$prefix/drive_c/tests/pagina.html" || fail "the installed program's page differs"
  rm -rf "$prefix/drive_c/tests"
}

# An administrator's folder for tools, where one install goes.
mkdir -p "$prefix/drive_c/Herramientas"
# Wine's first start of a program after its prefix was made writes some of its own keys.
quiet bounded 300 "the first program" wine cmd /c exit
settle
snapshot before
msiexec_ install 0 /i "$(windows "$msi")" /qn
check_installed "$zip" "$msi_version"
check_export
check_verb
last=$msi

if [ "$upgrade" = --upgrade ]; then
  # The same commit with its build number raised by one: only the fourth number grows.
  raised=$session/raised
  git clone -q "$source_dir" "$raised"
  build_number=$(sed -n 's/^#define QUELMARO_VERSION_BUILD \([0-9]*\)$/\1/p' "$raised/resources/version.h")
  sed -i "s/^#define QUELMARO_VERSION_BUILD $build_number\$/#define QUELMARO_VERSION_BUILD $((build_number + 1))/" \
    "$raised/resources/version.h"
  (cd "$raised" && scripts/release --arch "$arch" --test-build) >"$session/raised.log" 2>&1 || { tail -n 20 "$session/raised.log" >&2; exit 1; }
  raised_version=$("$raised/scripts/version") raised_msi_version=$("$raised/scripts/version" --msi)
  newer=$raised/dist/Quelmaro-$raised_version-$arch.msi
  echo "raised: $version ($msi_version) -> $raised_version ($raised_msi_version)"

  msiexec_ upgrade 0 /i "$(windows "$newer")" /qn
  check_installed "$raised/dist/Quelmaro-$raised_version-$arch.zip" "$raised_msi_version"

  msiexec_ downgrade 1603 /i "$(windows "$msi")" /qn
  refused_in_a_box "the older installer" "$msi" \
    'Ya está instalada una versión más reciente de Quelmaro. Para instalar esta, desinstale antes aquella.'
  check_installed "$raised/dist/Quelmaro-$raised_version-$arch.zip" "$raised_msi_version"
  last=$newer
fi

msiexec_ uninstall 0 /x "$(windows "$last")" /qn
snapshot after
diff "$session/before.files" "$session/after.files" >"$session/files.diff" ||
  fail "the uninstall left files behind or took some away: $(head -n 20 "$session/files.diff")"
diff "$session/before.registry" "$session/after.registry" >"$session/registry.diff" ||
  fail "the uninstall left the registry changed: $(head -n 40 "$session/registry.diff")"

if [ "$upgrade" = --upgrade ]; then
  # The normal interactive install, with no switch: its progress, and nothing to answer.
  rc=0
  DISPLAY=$display bounded 600 "the interactive install" wine msiexec /i "$(windows "$msi")" </dev/null >>"$wine_log" 2>&1 || rc=$?
  settle
  [ "$rc" = 0 ] || fail "the interactive install ended with $rc"
  check_installed "$zip" "$msi_version"
  msiexec_ "uninstall again" 0 /x "$(windows "$msi")" /qn

  # A folder of the administrator's, given once: the upgrade and a repair keep the program there,
  # and nothing of the earlier release stays behind.
  elsewhere='C:\Herramientas\Quelmaro'
  msiexec_ "install elsewhere" 0 /i "$(windows "$msi")" /qn "INSTALLDIR=$elsewhere"
  check_installed "$zip" "$msi_version" "$arch" "$elsewhere"
  msiexec_ "upgrade elsewhere" 0 /i "$(windows "$newer")" /qn
  check_installed "$raised/dist/Quelmaro-$raised_version-$arch.zip" "$raised_msi_version" "$arch" "$elsewhere"
  # A repair: what msiexec /f sets, spelled out (Wine's msiexec takes no /f).
  msiexec_ "repair elsewhere" 0 /i "$(windows "$newer")" REINSTALL=ALL REINSTALLMODE=vomus /qn
  check_installed "$raised/dist/Quelmaro-$raised_version-$arch.zip" "$raised_msi_version" "$arch" "$elsewhere"
  msiexec_ "uninstall elsewhere" 0 /x "$(windows "$newer")" /qn

  # One Quelmaro per machine, whichever comes first: the 64-bit installer replaces the 32-bit
  # one; the 32-bit one refuses to go over the 64-bit one, silently and in a box.
  x86_msi=$source_dir/dist/Quelmaro-$version-x86.msi x86_zip=$source_dir/dist/Quelmaro-$version-x86.zip
  msiexec_ "x86 first" 0 /i "$(windows "$x86_msi")" /qn
  check_installed "$x86_zip" "$msi_version" x86
  msiexec_ "x64 over x86" 0 /i "$(windows "$msi")" /qn
  check_installed "$zip" "$msi_version" x64
  msiexec_ "x86 over x64" 1603 /i "$(windows "$x86_msi")" /qn
  refused_in_a_box "the x86 installer over the x64 one" "$x86_msi" \
    'Ya está instalada la versión de 64 bits de Quelmaro, la que corresponde a este equipo.'
  check_installed "$zip" "$msi_version" x64
  msiexec_ "uninstall the x64 one" 0 /x "$(windows "$msi")" /qn

  # The folder an administrator chose for the x86 one is kept by the x64 one that replaces it.
  msiexec_ "x86 elsewhere" 0 /i "$(windows "$x86_msi")" /qn "INSTALLDIR=$elsewhere"
  check_installed "$x86_zip" "$msi_version" x86 "$elsewhere"
  msiexec_ "x64 over x86 elsewhere" 0 /i "$(windows "$msi")" /qn
  check_installed "$zip" "$msi_version" x64 "$elsewhere"
  msiexec_ "uninstall the x64 one elsewhere" 0 /x "$(windows "$msi")" /qn

  # MENU_CARPETAS=0 chosen for the x86 one is kept by the x64 one that replaces it.
  msiexec_ "x86 without the menu" 0 /i "$(windows "$x86_msi")" /qn MENU_CARPETAS=0
  check_installed "$x86_zip" "$msi_version" x86 "$(default_dir x86)" sin-menu
  msiexec_ "x64 over x86 without the menu" 0 /i "$(windows "$msi")" /qn
  check_installed "$zip" "$msi_version" x64 "$(default_dir x64)" sin-menu
  msiexec_ "uninstall the x64 one without the menu" 0 /x "$(windows "$msi")" /qn

  # What an administrator gives on msiexec's command line survives an install that a standard
  # user starts and Windows elevates (UAC), which passes on only secure properties: the table
  # says so, as Wine has no such elevation to try.
  for package in "$msi" "$x86_msi"; do
    secure=$(msiinfo export "$package" Property | tr -d '\r' | sed -n 's/^SecureCustomProperties\t//p')
    for property in INSTALLDIR MENU_CARPETAS; do
      tr ';' '\n' <<<"$secure" | grep -qx "$property" || fail "$(basename "$package"): $property is not a secure property ($secure)"
    done
  done

  # Explorer's menu left out, and kept out by the upgrade.
  msiexec_ "install without the menu" 0 /i "$(windows "$msi")" /qn MENU_CARPETAS=0
  check_installed "$zip" "$msi_version" "$arch" "$(default_dir "$arch")" sin-menu
  msiexec_ "upgrade without the menu" 0 /i "$(windows "$newer")" /qn
  check_installed "$raised/dist/Quelmaro-$raised_version-$arch.zip" "$raised_msi_version" "$arch" "$(default_dir "$arch")" sin-menu
  msiexec_ "uninstall without the menu" 0 /x "$(windows "$newer")" /qn
  snapshot last
  diff "$session/before.files" "$session/last.files" >"$session/files.diff" ||
    fail "the last uninstall left files behind or took some away: $(head -n 20 "$session/files.diff")"
  diff "$session/before.registry" "$session/last.registry" >"$session/registry.diff" ||
    fail "the last uninstall left the registry changed: $(head -n 40 "$session/registry.diff")"
fi

# A program that crashed on the way fails the test, whatever it left behind.
crashes=$(grep -aE -A 12 '^(wine: Unhandled|Unhandled exception)' "$wine_log" | head -n 60) || true
[ -z "$crashes" ] || fail "a program crashed in the prefix: $crashes"
[ "$failures" = 0 ] || { echo "$failures failure(s); msiexec's logs are in $session" >&2; exit 1; }
echo "PASS: the $arch installer installs, exports${upgrade:+, upgrades, refuses the older release, keeps its folder, is one per machine} and leaves nothing behind"
