#!/bin/sh
# Ends the scheduler that cups-start.sh started and removes its directory.
# Usage: cups-stop.sh STATE_FILE
set -u
state=$1
[ -f "$state" ] || exit 0
dir=$(head -n 1 "$state")
rm -f "$state"
case "$dir" in
/tmp/zorvex-cups.*) ;;
*) exit 0 ;;
esac
if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    # Only our own scheduler: its command line names our configuration.
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "$dir/cupsd.conf"; then
        kill "$pid"
        tries=0
        while kill -0 "$pid" 2>/dev/null && [ $tries -lt 50 ]; do
            tries=$((tries + 1))
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    fi
fi
rm -rf "$dir"
echo "cups-stop: done"
