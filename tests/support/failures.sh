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
