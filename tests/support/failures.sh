# For the test scripts that check many things and tell every failure before they end: fail says
# what went wrong and counts it; finish ends the script, passed or failed.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {  # what passed
  [ "$failures" = 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
  echo "PASS: $1"
}
