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

# An X display of its own for the session folder `session`, its number in `session`/display.
wine_start_display() {  # session
  setsid -f sh -c 'echo $$ >"$1/xvfb.pid"; exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display.new" </dev/null >/dev/null 2>&1' sh "$1"
  local _
  for _ in $(seq 1200); do  # a busy machine may take a while to start it
    [ -s "$1/display.new" ] && break
    sleep 0.05
  done
  [ -s "$1/display.new" ] || return 1
  tr -d '\n' <"$1/display.new" >"$1/display"
  rm -f "$1/display.new"
}

# Ends everything of the session folder `session`: its prefix's server and programs, the mounts
# below it, the server's folder, and its display.
wine_end_session() {  # session
  local server pid
  (wine_env "$1/prefix"; wineserver -k; wineserver -w) </dev/null >/dev/null 2>&1
  wine_unmount_under "$1"
  # Debian's wine names the server's folder in the prefix.
  server=$(cat "$1/prefix/wineserver" 2>/dev/null)
  case $server in wine-*) rm -rf "/tmp/$server" ;; esac
  # Only the display this session started: a stale file's PID may be another program's by now.
  pid=$(cat "$1/xvfb.pid" 2>/dev/null)
  if [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q '^Xvfb '; then kill "$pid" 2>/dev/null; fi
  rm -f "$1/xvfb.pid"
}
