#!/usr/bin/env bash
# The packed demo fits its category: one file of at most 4096 bytes.
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../../scripts/lib.sh"
limit=4096
size=$(stat -c %s "$OMBRIVEL_PACKED")
echo "the packed demo is $size bytes"
[ "$size" -le "$limit" ] || fail "$size bytes, over the $limit of the category"
