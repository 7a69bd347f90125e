#!/usr/bin/env bash
# install_deps_test.sh SCRIPT: runs the install step against stand-ins for
# dpkg-query, id and apt-get, and checks that it prints one line per step
# and keeps apt-get's output in the log file it names.
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/tmp"
# Every package is installed but those named in $MISSING.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
for m in $MISSING; do [ "$m" = "${!#}" ] && exit 1; done
printf 'install ok installed'
STUB
printf '#!/bin/sh\necho 0\n' > "$work/bin/id"
# apt-get talks a lot; "install" fails when $APT_FAILS is set.
cat > "$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
for i in $(seq 1 50); do echo "apt-get $1 progress line $i"; done
[ "$1" = install ] && [ -n "${APT_FAILS:-}" ] && exit 100
exit 0
STUB
chmod +x "$work/bin/"*
bad=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf 'FAILED %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3"
    bad=1
  fi
}
run() { PATH="$work/bin:$PATH" TMPDIR="$work/tmp" MISSING="$1" APT_FAILS="${2:-}" bash "$script" 2>&1; }

out=$(run "" ); status=$?
check "nothing missing: silent" "0:" "$status:$out"

out=$(run "cmake xvfb"); status=$?
log=$(ls "$work"/tmp/install-deps.*.log 2>/dev/null | head -1)
check "two missing" "0
install-deps: to install: cmake xvfb
install-deps: apt-get output in $log
install-deps: updating the package lists ... done
install-deps: installing 2 packages ... done" "$status
$out"
check "the log holds apt-get's output" "100" "$(grep -c 'progress line' "$log")"
rm -f "$work"/tmp/*

out=$(run "xvfb" 1); status=$?
log=$(ls "$work"/tmp/install-deps.*.log 2>/dev/null | head -1)
check "apt-get install fails" "1
install-deps: installing 1 packages ... failed (see $log)" "$status
$(echo "$out" | tail -1)"
exit $bad
