#!/usr/bin/env bash
# The packed demo fits its category: one file of at most 4096 bytes.
set -euo pipefail
limit=4096
size=$(stat -c %s "$OMBRIVEL_PACKED")
echo "the packed demo is $size bytes"
[ "$size" -le "$limit" ] || { echo "FAIL: $size bytes, over the $limit of the category" >&2; exit 1; }
