#!/usr/bin/env bash
# Renders the real demo on a private X server and writes docs/screenshot.png: the first
# knot of a pinned seed, three seconds in, at rest with the backdrop taking its colour.
# shellcheck source=scripts/private-display.sh
source "$(dirname "$0")/private-display.sh"
start_demo
rest_until 3
import -window "$window" docs/screenshot.png
key Escape
expect_exit 0 5
echo "wrote docs/screenshot.png"
