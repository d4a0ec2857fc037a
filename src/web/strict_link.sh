#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the page's link and fails it where Asyncify finds a name in its lists that the module
# does not have (binaryen only warns): a stale name in NEVER_WAIT would hide a wrong one.
# Usage: strict_link.sh LINK-COMMAND...
log=$(mktemp)
"$@" 2>"$log"
status=$?
cat "$log" >&2
if grep -q "Asyncify [a-z]*list contained a non-" "$log"; then
    echo "strict_link: a name in the Asyncify lists matches no function in the module" >&2
    status=1
fi
rm -f "$log"
exit $status
