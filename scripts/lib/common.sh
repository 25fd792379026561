# shellcheck shell=bash
# The one file a script sources: strict mode, locations, messages and the rest of this folder.
#
# TARGET is win32 or win64. PRESET is a CMake preset, whose name starts with its target's.

set -euo pipefail

ROOT=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
DEPS_DIR=$(realpath -m "${TAV2_DEPS_DIR:-$ROOT/build/deps}")
JOBS=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
readonly ROOT DEPS_DIR JOBS

say() {
    printf '%s: %s\n' "${0##*/}" "$*" >&2
}

die() {
    say "$@"
    exit 1
}

# Prints the comment that opens the running script.
usage() {
    sed -n '2,/^[^#]*$/s/^# \?//p' "$0"
}

# triplet TARGET: prints the prefix of the cross tools' names.
triplet() {
    case $1 in
        win32) echo i686-w64-mingw32 ;;
        win64) echo x86_64-w64-mingw32 ;;
        *) die "unknown target '$1' (win32 or win64)" ;;
    esac
}

# locked FILE COMMAND...: runs the command in a subshell while holding the lock FILE.
# The lock is on descriptor 9, which anything that outlives the command must close.
locked() {
    mkdir -p "$(dirname "$1")"
    (
        flock 9
        "${@:2}"
    ) 9>"$1"
}

# logged [--append] FILE FAILURE COMMAND...: runs the command with its output in FILE, or after what FILE holds with
# --append; if any step of it fails, ends the script with the line FAILURE. Do not call it from a condition, where the
# shell ignores failing steps.
logged() {
    local append=false
    if [[ $1 == --append ]]; then
        append=true
        shift
    fi
    local log=$1 failure=$2 status
    mkdir -p "$(dirname "$log")"
    $append || : >"$log"
    set +e
    (
        set -e
        "${@:3}"
    ) </dev/null >>"$log" 2>&1
    status=$?
    set -e
    ((status == 0)) || die "$failure; see $log"
}

# shellcheck source=scripts/lib/packages.sh
source "$ROOT/scripts/lib/packages.sh"
# shellcheck source=scripts/lib/dependencies.sh
source "$ROOT/scripts/lib/dependencies.sh"
# shellcheck source=scripts/lib/build.sh
source "$ROOT/scripts/lib/build.sh"
# shellcheck source=scripts/lib/wine.sh
source "$ROOT/scripts/lib/wine.sh"
