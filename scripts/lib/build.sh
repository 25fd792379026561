# shellcheck shell=bash
# Configuring and building the project.

# build_packages TARGET: prints the packages that building for the target takes.
build_packages() {
    printf '%s\n' cmake ninja-build python3 make nasm dpkg-dev patch xz-utils googletest nlohmann-json3-dev unicode-data
    case $1 in
        win32) echo g++-mingw-w64-i686-posix ;;
        win64) echo g++-mingw-w64-x86-64-posix ;;
    esac
}

# prepare_target TARGET: installs the tools and builds the third-party libraries that are missing.
prepare_target() {
    local packages
    triplet "$1" >/dev/null
    mapfile -t packages < <(build_packages "$1")
    need_packages "${packages[@]}"
    need_dependencies "$1"
}

# build_preset PRESET [NINJA_TARGET...]: sets up what is missing, then builds in build/PRESET.
build_preset() {
    local preset=$1 folder=$ROOT/build/$1
    prepare_target "${preset%%-*}"

    if [[ ! -e $folder/build.ninja ]] || ! grep -qsxF "TAV2_DEPS_DIR:PATH=$DEPS_DIR" "$folder/CMakeCache.txt"; then
        cmake -S "$ROOT" --preset "$preset" --log-level=WARNING -DTAV2_DEPS_DIR:PATH="$DEPS_DIR"
    fi
    cmake --build "$folder" --parallel "$JOBS" -- "${@:2}"
}

# build_quietly PRESET NINJA_TARGET...: the same, with the build's output in a log, and no word when it is up to date.
build_quietly() {
    local folder=$ROOT/build/$1
    prepare_target "${1%%-*}"
    [[ $(ninja -C "$folder" -n "${@:2}" 2>&1) == *'no work to do'* ]] || say "building for $1"
    logged "$folder/build.log" "could not build for $1" build_preset "$@"
}
