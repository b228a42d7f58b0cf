#!/usr/bin/env bash
# scripts/run --demo as a newcomer runs it on a machine with no display: it must still show the
# program working, in pictures of its window, of the success box after the export and of the page
# opened in a browser, and say where they are.
#   demo.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
source "$source_dir/tests/support/failures.sh"

out=$(cd "$source_dir" && env -u DISPLAY scripts/run --demo </dev/null 2>&1) || { echo "$out" >&2; fail_now "scripts/run --demo failed"; }
echo "$out" | tail -n 7
for picture in ventana exportada pagina-en-el-navegador; do
  path=$(grep -o "/.*/$picture\.png$" <<<"$out" | head -n 1) || fail_now "it names no picture $picture"
  [ -s "$path" ] || fail_now "no picture at $path"
  read -r kind width height spread < <(convert "$path" -format '%m %w %h %[fx:standard_deviation]\n' info:)
  [ "$kind" = PNG ] && [ "$width" -ge 300 ] && [ "$height" -ge 130 ] || fail_now "$picture: $kind ${width}x$height"
  awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail_now "$picture is blank"
done
echo "PASS: the demo without a display shows the window, the success box and the page in a browser"
