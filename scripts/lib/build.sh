# shellcheck shell=bash
# Configuring and building the project.

# build_packages TARGET: prints the packages that building for the target takes.
build_packages() {
    printf '%s\n' cmake ninja-build make nasm dpkg-dev patch xz-utils googletest nlohmann-json3-dev unicode-data
    case $1 in
        win32) echo g++-mingw-w64-i686-posix ;;
        win64) echo g++-mingw-w64-x86-64-posix ;;
    esac
}

# build_preset PRESET [NINJA_TARGET...]: sets up what is missing, then builds in build/PRESET.
build_preset() {
    local preset=$1 target=${1%%-*} folder=$ROOT/build/$1 packages
    triplet "$target" >/dev/null
    mapfile -t packages < <(build_packages "$target")
    need_packages "${packages[@]}"
    need_dependencies "$target"

    if [[ ! -e $folder/build.ninja ]] || ! grep -qsxF "TAV2_DEPS_DIR:PATH=$DEPS_DIR" "$folder/CMakeCache.txt"; then
        cmake -S "$ROOT" --preset "$preset" --log-level=WARNING -DTAV2_DEPS_DIR:PATH="$DEPS_DIR"
    fi
    cmake --build "$folder" --parallel "$JOBS" -- "${@:2}"
}
