# Shell helpers for the tests that read a page the real program wrote in code page 1252.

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
