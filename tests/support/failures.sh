# For the test scripts: fail says what went wrong and counts it, so that a script that checks many
# things tells every failure before it ends; finish ends the script, passed or failed; fail_now
# says what went wrong and ends the script at once, where nothing after it could be checked.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {  # what passed
  [ "$failures" = 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
  echo "PASS: $1"
}
fail_now() {
  echo "FAIL: $*" >&2
  exit 1
}
# A step that fails where the script did not expect it (set -e ends the script there) is told
# too, with its line and command: otherwise the script would end with no word of why.
trap '__status=$?; echo "FAIL: ${BASH_SOURCE[0]##*/}, line $LINENO: \"$BASH_COMMAND\" ended with $__status" >&2' ERR

# A step that does not end in its time ends the script at once, saying which step, what of the
# prefix ($WINEPREFIX) was still running, which windows were showing on `display` (or DISPLAY),
# and the end of `wine_log` where the script keeps what Wine wrote: a box nobody answers, or a
# Wine program that never ends, would otherwise hold the test until CTest kills it, telling
# nothing. It says so on the script's own error output (3), whatever the step's went to, and from
# a command substitution too.
exec 3>&2
trap 'exit 1' USR1
hung() {  # what
  local process
  {
    echo "FAIL: $1 did not end in its time; still running in the prefix:"
    for process in $(pgrep -f 'wine|\.exe'); do
      { tr '\0' '\n' <"/proc/$process/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=${WINEPREFIX:-}" &&
        echo "  $process $(tr '\0' ' ' <"/proc/$process/cmdline" 2>/dev/null)"
    done
    echo "windows on the display:"
    DISPLAY=${display:-${DISPLAY:-}} timeout 10 xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sed 's/^/  /'
    if [ -n "${wine_log:-}" ]; then
      echo "what Wine wrote (the end of $wine_log):"
      tail -n 60 "$wine_log"
    fi
  } >&3
  [ "$BASH_SUBSHELL" = 0 ] && exit 1
  kill -s USR1 $$
  exit 1
}
# Runs a step, which must end within SECONDS.
bounded() {  # seconds what command...
  local seconds=$1 what=$2 rc=0
  shift 2
  timeout -k 5 "$seconds" "$@" || rc=$?
  case $rc in 124 | 137) hung "$what" ;; esac
  return "$rc"
}
