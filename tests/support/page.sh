# Shell helpers for the tests that read a page the real program wrote in code page 1252, and the
# small tree they export.

# page_matches PAGE < BODY: PAGE is the page's header (with any date), BODY's lines and its
# footer, every line ending in CR LF. Prints what differs when it is not.
page_matches() {
  local page=$1 body expected actual
  body=$(cat; echo x)
  body=${body%x}
  expected=$(printf '%s\r\n' '' '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1252">' \
               '<TITLE>Favoritos exportados (Quelmaro)</TITLE>' '<H1></H1>' '' '<DL><P>'
             printf '%s' "$body" | sed 's/$/\r/'
             printf '%s\r\n' '<br><br><br>' 'Por <a href="http://quelmaro.example">Quelmaro</a>' '</DL><P>'; echo x)
  expected=${expected%x}
  [ -f "$page" ] || { echo "no page at $page" >&2; return 1; }
  head -n 1 "$page" | grep -q '^FAVORITOS EXPORTADOS .*'$'\r''$' || { echo "first line: $(head -n 1 "$page")" >&2; return 1; }
  actual=$(tail -n +2 "$page" | iconv -f CP1252 -t UTF-8; echo x)
  actual=${actual%x}
  [ "$actual" = "$expected" ] && return 0
  diff <(printf '%s' "$expected") <(printf '%s' "$actual") >&2 || true
  return 1
}

# The small tree that several tests export: a shortcut in the root, another in an accented folder.
small_tree() {  # folder
  mkdir -p "$1/Música"
  printf '[InternetShortcut]\r\nURL=http://buscador.example/\r\n' >"$1/Buscador.url"
  printf '[InternetShortcut]\r\nURL=http://cancion.example/?a=1&b=2\r\n' >"$1/Música/Canción.url"
}

# small_tree_page_matches PAGE: PAGE is the small tree's page.
small_tree_page_matches() {
  page_matches "$1" <<'BODY'
    <DT><A HREF="http://buscador.example/">Buscador</A><BR>

    <DT><H3>Música</H3>
    <DL><P>
        <DT><A HREF="http://cancion.example/?a=1&amp;b=2">Canción</A><BR>
    </DL><P>

BODY
}
