#!/usr/bin/env bash
# Usage: install_test.sh BUILD_FOLDER COMPILER
#
# Installs the build, compiles the example host as the README says, and runs it with nothing but the installed files.

set -euo pipefail

root=$(realpath "$(dirname "$0")/../..")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$1" --prefix "$prefix" >/dev/null
cd "$prefix"

for library in bin/*.dll; do
    if "${2%-g++*}-objdump" --file-headers "$library" | grep HAS_SYMS; then
        echo "$library is not stripped"
        exit 1
    fi
done

"$2" -std=c++20 -Wall -Wextra -Werror -Iinclude "$root/examples/MinimalHost.cpp" -Llib -lvimo -lshlwapi -o bin/host.exe
"$root/scripts/run-windows" bin/host.exe

pictures=$(ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of csv=p=0 grey.264)
echo "the example host encoded $pictures pictures"
((pictures == 25))
