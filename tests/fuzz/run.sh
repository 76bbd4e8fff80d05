#!/usr/bin/env bash
# Fuzzes one target for a bounded time and fails on any finding (a crash, a broken property,
# a leak, a hang). New inputs go to a temporary folder given first, so the seeds in the
# source tree stay as they are; what failed is kept in FINDINGS for a look and a regression.
# Usage: run.sh FUZZER SECONDS FINDINGS SEEDS...
set -euo pipefail
fuzzer="$1" seconds="$2" findings="$3"
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"
"$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$findings/" "$work" "$@"
