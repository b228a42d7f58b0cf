#!/usr/bin/env bash
# Exports a Favorites tree under Wine with the shipped program's mode for scripts, and has a real
# Firefox import the page: the bookmarks it ends up with must be the tree, in the page's order,
# plus the footer's maker link.
#   firefox_import.sh BUILD_DIR QUELMARO_EXE
set -euo pipefail
build=$1 exe=$2
source "$(dirname "$0")/../support/failures.sh"

if [ -n "${QUELMARO_VM32:-}" ]; then
  # The VM holds no browser: under software emulation Firefox alone would take minutes. The bytes
  # it would import are the ones the 32-bit page tests check byte for byte.
  echo "SKIPPED in the 32-bit VM: no browser there"
  exit 77
fi
run=$build/wine/run
prefix=$build/wine/prefix
work=$build/browser
rm -rf "$work"
mkdir -p "$work"

shortcut() {  # path url
  mkdir -p "$(dirname "$1")"
  printf '[InternetShortcut]\r\nURL=%s\r\n' "$2" >"$1"
}

fav=$prefix/drive_c/tests/browser/Favoritos
rm -rf "$prefix/drive_c/tests/browser"
shortcut "$fav/Buscador.url" 'http://buscador.example/'
shortcut "$fav/Tom & Jerry.url" 'http://tv.example/?a=1&b="2"'
shortcut "$fav/Música/Canción ñ.url" 'http://cancion.example/'
shortcut "$fav/N1/N2/N3/N4/N5/N6/Hondo.url" 'http://hondo.example/'
shortcut "$fav/News/Diario.url" 'http://diario.example/?x=1&y=2'
shortcut "$fav/News/Local/Barrio.url" 'http://barrio.example/'
shortcut "$fav/News Sites/Sitio.url" 'http://sitio.example/'
shortcut "$fav/Sistema/Ayuda.url" 'http://ayuda.example/'
setfattr -n user.DOSATTRIB -v '"0x4"' "$fav/Sistema"
mkdir -p "$fav/Vacía"

"$run" "$exe" /exportar 'C:\tests\browser\page.html' /carpeta 'C:\tests\browser\Favoritos' </dev/null | tr -d '\r'
page=$prefix/drive_c/tests/browser/page.html
[ -f "$page" ] || fail_now "no page written"

profile=$work/profile
mkdir -p "$profile"
cat >"$profile/user.js" <<PREFS
user_pref("browser.places.importBookmarksHTML", true);
user_pref("browser.bookmarks.file", "$page");
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
PREFS

# No network at all for the browser: a namespace of its own with nothing in it.
# A home of its own, too: Firefox keeps caches and a downloads folder there.
mkdir -p "$work/home"
HOME=$work/home XDG_CACHE_HOME=$work/home/.cache XDG_CONFIG_HOME=$work/home/.config \
  setsid unshare --net firefox-esr --headless --no-remote --profile "$profile" about:blank \
  >"$work/firefox.log" 2>&1 &
pid=$!
trap 'kill -- -$pid 2>/dev/null || kill $pid 2>/dev/null || true' EXIT
for _ in $(seq 1200); do
  grep -q 'user_pref("browser.places.importBookmarksHTML", false);' "$profile/prefs.js" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/firefox.log" >&2; fail_now "Firefox ended before importing"; }
  sleep 0.1
done
grep -q 'user_pref("browser.places.importBookmarksHTML", false);' "$profile/prefs.js" || fail_now "Firefox did not import within 120 s"
sleep 1  # let the last write of the bookmarks land
kill -- -"$pid" 2>/dev/null || kill "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -9 -- -"$pid" 2>/dev/null || true
trap - EXIT

mkdir -p "$work/db"
cp "$profile"/places.sqlite* "$work/db/"
actual=$(sqlite3 -separator '|' "$work/db/places.sqlite" <<'SQL'
WITH RECURSIVE tree(id, depth, sortkey) AS (
  SELECT id, 0, '' FROM moz_bookmarks WHERE guid = 'menu________'
  UNION ALL
  SELECT b.id, tree.depth + 1, tree.sortkey || printf('%06d.', b.position)
  FROM moz_bookmarks b JOIN tree ON b.parent = tree.id
)
SELECT tree.depth, CASE b.type WHEN 1 THEN 'link' WHEN 2 THEN 'folder' ELSE 'separator' END,
       IFNULL(b.title, ''), IFNULL(p.url, '')
FROM tree JOIN moz_bookmarks b ON b.id = tree.id LEFT JOIN moz_places p ON p.id = b.fk
WHERE tree.depth > 0 ORDER BY tree.sortkey;
SQL
)
expected=$(cat <<'TREE'
1|link|Buscador|http://buscador.example/
1|link|Tom & Jerry|http://tv.example/?a=1&b=%222%22
1|folder|Música|
2|link|Canción ñ|http://cancion.example/
1|folder|N1|
2|folder|N2|
3|folder|N3|
4|folder|N4|
5|folder|N5|
6|folder|N6|
7|link|Hondo|http://hondo.example/
1|folder|News|
2|link|Diario|http://diario.example/?x=1&y=2
2|folder|Local|
3|link|Barrio|http://barrio.example/
1|folder|News Sites|
2|link|Sitio|http://sitio.example/
1|link|Ayuda|http://ayuda.example/
1|folder|Vacía|
1|link|Quelmaro|http://quelmaro.example/
TREE
)
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  fail_now "Firefox's bookmarks differ from the Favorites tree"
fi
echo "PASS: $(firefox-esr --version 2>/dev/null) imported the page as the Favorites tree"
