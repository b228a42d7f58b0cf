#!/usr/bin/env bash
# Exports Favorites trees under Wine and has a real Firefox import each page: the bookmarks it
# ends up with must be the tree, in the page's order, plus the footer's maker link. The first page
# is the shipped program's mode for scripts'; the second keeps what IE showed (made by
# exportar_iconos.exe, which reads favicons from files beside the shortcuts, as Wine keeps no
# streams): there Firefox must show IE's order, the Favorites Bar's links on its toolbar, each
# date added as the page gives it, and the icon made from real icon bytes.
#   firefox_import.sh BUILD_DIR QUELMARO_EXE EXPORTAR_ICONOS_EXE
set -euo pipefail
build=$1 exe=$2 con_iconos=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/../support/failures.sh"

if [ -n "${QUELMARO_VM32:-}" ]; then
  # The VM holds no browser: under software emulation Firefox alone would take minutes. The bytes
  # it would import are the ones the 32-bit page tests check byte for byte.
  echo "SKIPPED in the 32-bit VM: no browser there"
  exit 77
fi
run=$build/wine/run
prefix=${QUELMARO_TEST_PREFIX:?run it through wine/test in the build tree}
work=$build/browser
rm -rf "$work"
mkdir -p "$work"

shortcut() {  # path url
  mkdir -p "$(dirname "$1")"
  printf '[InternetShortcut]\r\nURL=%s\r\n' "$2" >"$1"
}

# Firefox, headless and with no network, imports PAGE into a fresh profile of its own, replacing
# every bookmark, as its first start with those prefs does; then its bookmarks database is copied
# to DB/ (and its icons' too).
import() {  # page name
  local page=$1 profile=$work/$2/profile pid
  mkdir -p "$profile" "$work/$2/home" "$work/$2/db"
  cat >"$profile/user.js" <<PREFS
user_pref("browser.places.importBookmarksHTML", true);
user_pref("browser.bookmarks.file", "$page");
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
PREFS
  # A home of its own: Firefox keeps caches and a downloads folder there.
  HOME=$work/$2/home XDG_CACHE_HOME=$work/$2/home/.cache XDG_CONFIG_HOME=$work/$2/home/.config \
    setsid unshare --net firefox-esr --headless --no-remote --profile "$profile" about:blank \
    >"$work/$2/firefox.log" 2>&1 &
  pid=$!
  trap 'kill -- -$pid 2>/dev/null || kill $pid 2>/dev/null || true' EXIT
  for _ in $(seq 1200); do
    grep -q 'user_pref("browser.places.importBookmarksHTML", false);' "$profile/prefs.js" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/$2/firefox.log" >&2; fail_now "Firefox ended before importing $page"; }
    sleep 0.1
  done
  grep -q 'user_pref("browser.places.importBookmarksHTML", false);' "$profile/prefs.js" || fail_now "Firefox did not import within 120 s"
  # The icons land a moment after the bookmarks: the first page's has none to wait for.
  for _ in $(seq 100); do
    [ "$2" = plain ] && break
    cp "$profile"/favicons.sqlite* "$work/$2/db/" 2>/dev/null || true
    [ -n "$(sqlite3 "$work/$2/db/favicons.sqlite" 'SELECT 1 FROM moz_icons LIMIT 1' 2>/dev/null)" ] && break
    sleep 0.1
  done
  sleep 1  # let the last write of the bookmarks land
  kill -- -"$pid" 2>/dev/null || kill "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 -- -"$pid" 2>/dev/null || true
  trap - EXIT
  cp "$profile"/places.sqlite* "$profile"/favicons.sqlite* "$work/$2/db/" 2>/dev/null || true
}

# The bookmarks under ROOT (a Firefox root's guid), depth first in their order: depth, kind, title,
# address, and the date added in seconds.
bookmarks() {  # db root
  sqlite3 -separator '|' "$1/places.sqlite" <<SQL
WITH RECURSIVE tree(id, depth, sortkey) AS (
  SELECT id, 0, '' FROM moz_bookmarks WHERE guid = '$2'
  UNION ALL
  SELECT b.id, tree.depth + 1, tree.sortkey || printf('%06d.', b.position)
  FROM moz_bookmarks b JOIN tree ON b.parent = tree.id
)
SELECT tree.depth, CASE b.type WHEN 1 THEN 'link' WHEN 2 THEN 'folder' ELSE 'separator' END,
       IFNULL(b.title, ''), IFNULL(p.url, ''), b.dateAdded / 1000000
FROM tree JOIN moz_bookmarks b ON b.id = tree.id LEFT JOIN moz_places p ON p.id = b.fk
WHERE tree.depth > 0 ORDER BY tree.sortkey;
SQL
}

expect() {  # what actual expected
  if [ "$2" != "$3" ]; then
    diff <(echo "$3") <(echo "$2") >&2 || true
    fail "$1"
  fi
}

# The plain page, as the export writes it without the choice.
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
import "$page" plain
expect "Firefox's bookmarks differ from the Favorites tree" "$(bookmarks "$work/plain/db" menu________ | cut -d'|' -f1-4)" "$(cat <<'TREE'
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
)"

# The page as IE showed the tree: the orders of the hive beside it (support/colmenas.py's ie.dat),
# the Favorites Bar ("Links"), dates of a past day, and one favicon, the program's own icon.
ie=$prefix/drive_c/tests/browser/ie/Favorites
for link in Buscador Zoo Zaragoza ayuntamiento Álbumes/foto Noticias/Diario Noticias/Radio Noticias/Sub/a Noticias/Sub/b \
            Links/barra Viejo/Queda Viejo/Alfa Música/Alfa Música/Zeta; do
  shortcut "$ie/$link.url" "http://$(basename "$link" | tr -d 'ú' | tr 'A-Z' 'a-z').example/"
done
mkdir -p "$ie/Noticias/Deportes"
cp "$build/colmenas/ie.dat" "$prefix/drive_c/tests/browser/ie/NTUSER.DAT"
cp "$source_dir/resources/quelmaro.ico" "$ie/Buscador.url.favicon"
find "$ie" -exec touch -d '2015-06-15 10:30:00 UTC' {} +
"$run" "$con_iconos" 'C:\tests\browser\ie\Favorites' 'C:\tests\browser\ie.html' </dev/null
ie_page=$prefix/drive_c/tests/browser/ie.html
[ -f "$ie_page" ] || fail_now "no page written with the choice on"
import "$ie_page" ie
actual=$(bookmarks "$work/ie/db" menu________)
expect "Firefox's bookmarks are not in IE's order" "$(cut -d'|' -f1-4 <<<"$actual")" "$(cat <<'TREE'
1|folder|Noticias|
2|link|Diario|http://diario.example/
2|link|Radio|http://radio.example/
2|folder|Sub|
3|link|b|http://b.example/
3|link|a|http://a.example/
2|folder|Deportes|
1|link|Buscador|http://buscador.example/
1|folder|Álbumes|
2|link|foto|http://foto.example/
1|folder|Música|
2|link|Zeta|http://zeta.example/
2|link|Alfa|http://alfa.example/
1|folder|Viejo|
2|link|Queda|http://queda.example/
2|link|Alfa|http://alfa.example/
1|link|ayuntamiento|http://ayuntamiento.example/
1|link|Zaragoza|http://zaragoza.example/
1|link|Zoo|http://zoo.example/
1|link|Quelmaro|http://quelmaro.example/
TREE
)"
expect "the Favorites Bar's links are not on Firefox's toolbar" "$(bookmarks "$work/ie/db" toolbar_____ | cut -d'|' -f1-4)" \
  "1|link|barra|http://barra.example/"
# Each bookmark's date added is the ADD_DATE the page gives its heading or link.
dates=$(iconv -f CP1252 -t UTF-8 "$ie_page" |
  sed -n 's/.*<DT><\(H3\|A HREF="[^"]*"\) ADD_DATE="\([0-9]*\)"[^>]*>\([^<]*\)<.*/\3|\2/p' | sort -u)
[ "$(wc -l <<<"$dates")" -ge 20 ] || fail "the page gives too few dates: $dates"
grep -q '|1434364200$' <<<"$dates" || fail "the page's dates are not the files' own: $dates"
while IFS='|' read -r depth kind title url added; do
  [ "$title" = Quelmaro ] && continue
  grep -qxF "$title|$added" <<<"$dates" || fail "$title was added on $added, not on the page's date"
done < <(bookmarks "$work/ie/db" menu________; bookmarks "$work/ie/db" toolbar_____)
# The icon of the one page that carries one, a PNG of 16 by 16.
icon=$(sqlite3 -separator '|' "$work/ie/db/favicons.sqlite" \
  "SELECT i.width, substr(hex(i.data), 1, 16) FROM moz_icons i JOIN moz_icons_to_pages ip ON ip.icon_id = i.id
   JOIN moz_pages_w_icons p ON p.id = ip.page_id WHERE p.page_url = 'http://buscador.example/'" 2>&1)
[ "$icon" = "16|89504E470D0A1A0A" ] || fail "Buscador's icon in Firefox: '$icon'"
[ "$(sqlite3 "$work/ie/db/favicons.sqlite" 'SELECT count(*) FROM moz_icons' 2>&1)" = 1 ] || fail "icons where the page gives none"
finish "$(firefox-esr --version 2>/dev/null) imported both pages: the Favorites tree, and IE's order, bar, dates and icon"
