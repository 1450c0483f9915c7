#!/usr/bin/env bash
# Runs one fuzz target on its seeds for FUZZ_SECONDS (else SECONDS).
#   run.sh BINARY NAME SECONDS WORKDIR
# The inputs it finds go to WORKDIR/found/NAME, never into the committed corpus; a crash, a leak
# or an input slower than 30 s is kept as WORKDIR/artifacts/NAME-crash-* (or -timeout-*) and
# fails the run. Replay one with `BINARY FILE`.
set -euo pipefail
binary=$1 name=$2 seconds=${FUZZ_SECONDS:-$3} work=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work/found/$name" "$work/artifacts"
exec "$binary" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
  -dict="$here/$name.dict" -artifact_prefix="$work/artifacts/$name-" \
  "$work/found/$name" "$here/corpus/$name"
