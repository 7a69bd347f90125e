# Sourced by the scripts: sets `jobs`, the number of jobs they run side by
# side (compilations, tests, test programs, fuzz targets), from ZEPH_JOBS,
# by default the number of processors. On a machine shared with others,
# give fewer: ZEPH_JOBS=3 ./scripts/test.sh
if [ -n "${ZEPH_JOBS:-}" ]; then
  if ! [[ "$ZEPH_JOBS" =~ ^[1-9][0-9]*$ ]]; then
    echo "ZEPH_JOBS must be a number of jobs (1 or more), not '$ZEPH_JOBS'" >&2
    exit 2
  fi
  jobs=$ZEPH_JOBS
else
  jobs=$(nproc 2>/dev/null || echo 4)
fi
