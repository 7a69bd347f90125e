#!/usr/bin/env bash
# jobs_test.sh SCRIPT: the number of jobs that the scripts take from
# ZEPH_JOBS: a positive number as given, the processors when unset or
# empty, anything else refused with a message and status 2.
set -u
script=$1
bad=0
# jobs_for VALUE|-: what sourcing the script gives, "status N" on a refusal.
jobs_for() {
  (
    if [ "$1" = - ]; then unset ZEPH_JOBS; else export ZEPH_JOBS=$1; fi
    . "$script" 2>/dev/null
    echo "$jobs"
  ) || echo "status $?"
}
while read -r value expected; do
  [ "$expected" = nproc ] && expected=$(nproc)
  [ "$expected" = refused ] && expected="status 2"
  got=$(jobs_for "$value")
  if [ "$got" != "$expected" ]; then
    echo "FAILED ZEPH_JOBS=$value: expected '$expected', got '$got'"
    bad=1
  fi
done <<'CASES'
-    nproc
3    3
1    1
12   12
0    refused
-2   refused
x    refused
3x   refused
03   refused
CASES
[ "$(jobs_for '')" = "$(nproc)" ] || { echo "FAILED an empty ZEPH_JOBS"; bad=1; }
message=$(ZEPH_JOBS=two bash -c ". '$script'" 2>&1)
[ "$message" = "ZEPH_JOBS must be a number of jobs (1 or more), not 'two'" ] || { echo "FAILED message: $message"; bad=1; }
exit $bad
