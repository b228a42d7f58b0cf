#!/usr/bin/env bash
# The portable zip that scripts/release made (dist/), unpacked into a folder of the test prefix as
# a user unpacks it onto a USB stick: it holds the program and its two texts, which Notepad reads
# right (UTF-8 with its mark, CR LF), and the program exports from there.
#   zip.sh BUILD_DIR x64|x86
set -euo pipefail
build=$(cd "$1" && pwd) arch=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/tests/support/page.sh"
version=$("$source_dir/scripts/version")
zip=$source_dir/dist/Quelmaro-$version-$arch.zip
[ -f "$zip" ] || { echo "SKIPPED: no $zip; scripts/release makes it"; exit 77; }
run=$build/wine/run
work=${QUELMARO_TEST_PREFIX:?run it through wine/test in the build tree}/drive_c/tests/zip-$arch
rm -rf "$work"
mkdir -p "$work/USB"
source "$source_dir/tests/support/failures.sh"

listing=$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip")
[ "$listing" = $'Quelmaro.exe\nLEEME.txt\nLICENSE.txt' ] || fail "the zip holds: $(echo $listing)"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work/USB"

# Notepad before Windows 10 takes UTF-8 without its mark for the ANSI code page; LICENSE.txt is
# ASCII alone.
[ "$(head -c 3 "$work/USB/LEEME.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "LEEME.txt has no UTF-8 mark"
LC_ALL=C grep -qP '[^\x20-\x7E\r]' "$work/USB/LICENSE.txt" && fail "LICENSE.txt is not plain ASCII"
for text in LEEME.txt LICENSE.txt; do
  file=$work/USB/$text
  iconv -f UTF-8 -t UTF-8 "$file" >/dev/null || fail "$text is not UTF-8"
  [ "$(grep -c $'\r$' "$file")" = "$(wc -l <"$file")" ] || fail "$text has lines that don't end in CR LF"
done
[ "$(head -n 1 "$work/USB/LEEME.txt" | tail -c +4)" = "Quelmaro $version"$'\r' ] || fail "LEEME.txt doesn't start with version $version"
grep -q 'Desinstalar' "$work/USB/LEEME.txt" || fail "LEEME.txt doesn't say how to remove the program"
grep -q '/exportar FICHERO \[/carpeta CARPETA\]' "$work/USB/LEEME.txt" || fail "LEEME.txt doesn't show /exportar"
grep -q '/perfiles CARPETA \[/desde RAIZ\]' "$work/USB/LEEME.txt" || fail "LEEME.txt doesn't show /perfiles"
other=$([ "$arch" = x64 ] && echo x86 || echo x64)
grep -q "Quelmaro-$version-$arch.msi" "$work/USB/LEEME.txt" && ! grep -q "Quelmaro-$version-$other.msi" "$work/USB/LEEME.txt" ||
  fail "LEEME.txt of the $arch zip does not name the $arch installer alone"
grep -q '^Copyright (c) [0-9]* Brenvald'$'\r$' "$work/USB/LICENSE.txt" || fail "LICENSE.txt isn't Brenvald's"
grep -q '^MIT License'$'\r$' "$work/USB/LICENSE.txt" || fail "LICENSE.txt isn't the MIT licence"

small_tree "$work/Favoritos"
rc=0
out=$(cd "$work/USB" && "$run" 'Quelmaro.exe' /exportar pagina.html /carpeta "C:\\tests\\zip-$arch\\Favoritos" \
        </dev/null 2>&1 | tr -d '\r') || rc=$?
[ "$rc" = 0 ] && [ "$out" = "C:\\tests\\zip-$arch\\USB\\pagina.html" ] || fail "the portable program's export: $rc, $out"
small_tree_page_matches "$work/USB/pagina.html" || fail "the portable program's page differs"

finish "the $arch zip holds the program, LEEME.txt and LICENSE.txt, and the program exports from its folder"
