# shellcheck shell=bash
# Windows builds of the third-party libraries, made once from Debian's sources and shared by all build folders:
#
#   $DEPS_DIR/sources/NAME    the unpacked source packages
#   $DEPS_DIR/TARGET          what cmake/Dependencies.cmake imports

# provide DESCRIPTION RECIPE [ARGUMENT]: runs the function RECIPE in an empty folder, unless it has succeeded
# before. Editing a recipe makes it run again.
provide() {
    local name=$2${3:+-$3} checksum
    checksum=$(declare -f "$2" | cksum)
    local stamp=$DEPS_DIR/stamps/$name-${checksum%% *}
    [[ -e $stamp ]] || locked "$DEPS_DIR/locks/$name" run_recipe "$stamp" "$DEPS_DIR/logs/$name.log" "$@"
}

run_recipe() {
    local stamp=$1 log=$2 description=$3
    [[ ! -e $stamp ]] || return 0 # Another run did the work while this one waited for the lock.

    say "preparing $description"
    # Outside the checkout, whose path may hold blanks that x264's makefile cannot take.
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cd "$scratch" || exit
    logged "$log" "could not prepare $description" "${@:4}"
    mkdir -p "$(dirname "$stamp")"
    touch "$stamp"
}

# need_dependencies TARGET
need_dependencies() {
    provide "the libraries' source packages" fetch_sources
    provide "x264 for $1" build_x264 "$1"
    provide "TinyXML for $1" build_tinyxml "$1"
    provide "GoogleTest for $1" build_googletest "$1"
    if [[ $1 == win64 ]]; then
        provide "Google Benchmark for $1" build_benchmark "$1"
        provide "nlohmann/json for $1" link_nlohmann_json "$1"
    fi
}

fetch_sources() {
    local package packages=(x264 tinyxml benchmark)
    private_apt_get source source --download-only "${packages[@]}"
    rm -rf "$DEPS_DIR/sources"
    mkdir -p "$DEPS_DIR/sources"
    for package in "${packages[@]}"; do
        dpkg-source --no-copy --extract "$package"_*.dsc "$DEPS_DIR/sources/$package"
    done
}

build_x264() {
    local prefix=$DEPS_DIR/$1/x264 host api
    host=$(triplet "$1")
    cp -a "$DEPS_DIR/sources/x264/." .
    api=$(awk '$1 == "#define" && $2 == "X264_BUILD" { print $3 }' x264.h)

    CC=$host-gcc-posix ./configure --host="$host" --cross-prefix="$host-" --enable-shared --enable-strip \
        --disable-opencl --bit-depth=8 --chroma-format=420 \
        --disable-avs --disable-swscale --disable-lavf --disable-ffms --disable-gpac --disable-lsmash
    make -j"$JOBS" SONAME="libx264_nek-$api.dll"

    install -D -t "$prefix/bin" "libx264_nek-$api.dll" x264.exe
    install -D -m 644 -t "$prefix/include" x264.h x264_config.h
    install -D -m 644 -t "$prefix/lib" libx264.dll.a
}

build_tinyxml() {
    local prefix=$DEPS_DIR/$1 host
    host=$(triplet "$1")
    cp -a "$DEPS_DIR/sources/tinyxml/." .
    # Debian forces the std::string interface on; its other patches, security fixes among them, stay.
    patch --reverse --strip=1 <debian/patches/enforce-use-stl.patch

    "$host-g++-posix" -O2 -DNDEBUG -c tinystr.cpp tinyxml.cpp tinyxmlerror.cpp tinyxmlparser.cpp
    "$host-ar" rcs libtinyxml.a ./*.o

    install -D -m 644 -t "$prefix/include" tinystr.h tinyxml.h
    install -D -m 644 -t "$prefix/lib" libtinyxml.a
}

# install_cmake_project TARGET SOURCE [OPTION...]
install_cmake_project() {
    cmake -G Ninja -S "$2" -B . --toolchain "$ROOT/cmake/toolchains/$1.cmake" --install-prefix "$DEPS_DIR/$1" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE='-O2 -DNDEBUG' -DCMAKE_CXX_STANDARD=20 \
        -DCMAKE_INSTALL_LIBDIR=lib "${@:3}"
    cmake --build . --parallel "$JOBS" --target install
}

build_googletest() {
    install_cmake_project "$1" /usr/src/googletest
}

build_benchmark() {
    # Debian's patch expects the library's version from the package build.
    local version
    version=$(dpkg-parsechangelog --file "$DEPS_DIR/sources/benchmark/debian/changelog" --show-field Version)
    install_cmake_project "$1" "$DEPS_DIR/sources/benchmark" -DBENCHMARK_ENABLE_TESTING=OFF \
        -DBENCHMARK_ENABLE_WERROR=OFF -DHAVE_STD_REGEX=1 \
        -DGENERIC_LIB_VERSION="${version%%-*}" -DGENERIC_LIB_SOVERSION="${version%%.*}"
}

# The headers are portable, but their neighbours in /usr/include must stay out of a cross compiler's sight.
link_nlohmann_json() {
    mkdir -p "$DEPS_DIR/$1/include"
    ln -sfn /usr/include/nlohmann "$DEPS_DIR/$1/include/nlohmann"
}
