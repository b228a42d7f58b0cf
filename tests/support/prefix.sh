# Per-test Wine prefixes, for the test wrapper (cmake/wine-test.in); sourced.

# A copy of the prepared prefix `template` at the new folder `copy`. Wine's own programs and
# libraries, which no test writes, are hard links to the template's, so a copy costs a few
# megabytes and no time; every other file (the registry, the ini files, the user's folders) is a
# copy of its own, since Wine rewrites some of them in place.
wine_copy_prefix() {  # template copy
  local template=$1 copy=$2
  rmdir "$copy" 2>/dev/null
  cp -al "$template" "$copy" || return 1
  (cd "$template" && find . -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.nls' -o -iname '*.sys' \
      -o -iname '*.drv' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.tlb' -o -iname '*.ttf' \
      -o -iname '*.fon' -o -iname '*.msstyles' \) -print0 |
    xargs -0 -r cp -a --parents --remove-destination -t "$copy")
  # Its server is its own: the copy must not name the template's.
  rm -f "$copy/wineserver"
}

# Removes every mount below `folder`, deepest first, so that nothing a test mounted outlives it
# and removing the folder never reaches through a mount into what it shows.
wine_unmount_under() {  # folder
  local target
  findmnt -rn -o TARGET 2>/dev/null | awk -v d="$1/" 'index($0, d) == 1' | sort -r |
    while IFS= read -r target; do umount --lazy "$target" 2>/dev/null; done
}
