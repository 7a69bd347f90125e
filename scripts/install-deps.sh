#!/usr/bin/env bash
# Installs the Debian packages the project needs, skipping those already
# installed. Runs apt-get as root, or through sudo. Prints one line per
# step; apt's own output goes to a log file whose name it prints.
set -euo pipefail

packages=(
  build-essential cmake ninja-build gfortran pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libncarg-dev ncl-ncarg libnetcdf-dev netcdf-bin
  libx11-dev libxext-dev libcairo2-dev
  imagemagick xvfb
  python3-matplotlib python3-scipy
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: to install: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These Debian packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
log=$(mktemp "${TMPDIR:-/tmp}/install-deps.XXXXXX.log")
echo "install-deps: apt-get output in $log"
export DEBIAN_FRONTEND=noninteractive
step() {  # step WHAT COMMAND...
  local what=$1; shift
  printf 'install-deps: %s ... ' "$what"
  if "$@" >>"$log" 2>&1; then
    echo "done"
  else
    echo "failed (see $log)"
    exit 1
  fi
}
step "updating the package lists" "${as_root[@]}" apt-get update
step "installing ${#missing[@]} packages" "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
