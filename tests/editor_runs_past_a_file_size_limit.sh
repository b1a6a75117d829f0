#!/bin/sh
# The editor under a file size limit of no bytes, with its error output sent to a regular file: its first
# word there is a write past the limit. It runs on and quits by itself as usual, where the signal such a
# write raises would end it (status 153). A first run without the limit shows that it writes there at
# all: without a word there, the limit would never be met.
# Usage: editor_runs_past_a_file_size_limit.sh <editor> <folder for its error output>
set -u
editor=$1
out=$2
mkdir -p "$out" || exit 1
# The first word comes while the window is made, before the quit is timed.
export KORVALIS_QUIT_AFTER_MS=200

"$editor" 2>"$out/without-a-limit.txt"
status=$?
if [ "$status" -ne 0 ]; then
    echo "Without a limit the editor ended with status $status"
    exit 1
fi
if [ ! -s "$out/without-a-limit.txt" ]; then
    echo "Without a limit the editor wrote nothing to its error output: the limit would not be met"
    exit 1
fi

(ulimit -f 0 && exec "$editor" 2>"$out/under-a-limit.txt")
status=$?
if [ "$status" -ne 0 ]; then
    echo "Under a file size limit the editor ended with status $status"
    exit 1
fi
if [ -s "$out/under-a-limit.txt" ]; then
    echo "The limit did not hold: the error output took a write"
    exit 1
fi
echo "The editor ran on past the limit"
