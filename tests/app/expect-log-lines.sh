#!/bin/sh
# expect-log-lines.sh TEXT... -- PROGRAM ARGS...
# Runs the program with a fresh data folder and fails unless it exits 0 and
# its output holds every TEXT.
set -u
expected=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  expected="$expected$1
"
  shift
done
[ $# -gt 1 ] || { echo "usage: $0 TEXT... -- PROGRAM ARGS..." >&2; exit 2; }
shift
data=$(mktemp -d) || exit 1
trap 'rm -rf "$data"' EXIT
output=$("$@" --data-dir "$data" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || { echo "exit status $status" >&2; exit 1; }
missing=0
printf '%s' "$expected" | while IFS= read -r text; do
  printf '%s\n' "$output" | grep -qF -- "$text" || { echo "missing from the output: $text" >&2; exit 1; }
done || missing=1
exit $missing
