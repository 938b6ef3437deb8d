#!/bin/sh
# A CUPS backend that keeps each job's document as it arrives: the device URI
# names the directory, e.g. zorvexpdf:/tmp/zorvex-cups.abc/out-a.
# Arguments: job-id user title copies options [file]
if [ $# -eq 0 ]; then
    # Device discovery asks backends to list their devices; there are none.
    exit 0
fi
dir=${DEVICE_URI#*:}
[ -d "$dir" ] || { echo "ERROR: no output directory $dir" >&2; exit 1; }
part="$dir/.job-$1.part"
if [ $# -ge 6 ]; then
    cat "$6" >"$part" || exit 1
else
    cat >"$part" || exit 1
fi
chmod 0644 "$part"
mv "$part" "$dir/job-$1.pdf"
