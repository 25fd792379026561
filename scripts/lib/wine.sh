# shellcheck shell=bash
# Running Windows programs without a display.

readonly WINE_DIR=/usr/lib/wine
readonly EMULATOR_DIR=$DEPS_DIR/emulator
readonly WINESERVER_IDLE_SECONDS=60

# wine_packages TARGET: prints the packages that running the target's programs takes.
wine_packages() {
    printf '%s\n' wine wine64
    [[ $1 != win32 ]] || echo wine32:i386
}

# program_target FILE: prints the target that a Windows program was built for.
program_target() {
    local pe_header machine=
    pe_header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null) &&
        machine=$(od -An -tx1 -j$((pe_header)) -N6 "$1" 2>/dev/null)
    case ${machine// /} in
        504500004c01) echo win32 ;; # "PE\0\0", IMAGE_FILE_MACHINE_I386
        504500006486) echo win64 ;; # "PE\0\0", IMAGE_FILE_MACHINE_AMD64
        *) die "$1 is not a Windows program" ;;
    esac
}

# path_for_wine FILE: prints the path under which a Windows program finds the very file that the shell means, or ends
# the script if there is none. Wine reads ".." without regard to links, ignores case and drops a name's final dots.
path_for_wine() {
    local name=${1##*/} folder path sibling
    folder=$(realpath -m -- "${1%"$name"}.")
    path=${folder%/}/$name

    # Wine's server opens the files, so the names of descriptors would mean its own.
    if [[ -z $name || $path =~ ^/(dev/std|proc/) || (-e $path && ! -f $path) ]]; then
        die "$1 is not a regular file"
    fi
    local forbidden='[\*?"<>|[:cntrl:]]|[. ](/|$)'
    [[ ! $path =~ $forbidden ]] || die "$path is not a path that Windows allows"
    if [[ ! -e $path ]]; then
        for sibling in "$folder"/*; do
            [[ ${sibling,,} != "${path,,}" || $sibling == "$path" ]] ||
                die "$1 and ${sibling##*/} are one file to Windows"
        done
    fi
    printf '%s\n' "$path"
}

# For kernels that start no 32-bit program: QEMU, and a copy of Wine's loader that starts its children through it.
unpack_emulator() {
    # The release's own QEMU takes most of a minute to start each Wine process.
    private_apt_get backports download "qemu-user/$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)-backports"
    dpkg-deb --extract qemu-user_*.deb qemu

    rm -rf "$EMULATOR_DIR"
    install -D -t "$EMULATOR_DIR/lib/wine" qemu/usr/bin/qemu-i386 "$WINE_DIR/wine"
    ln -s "$WINE_DIR/wineserver64" "$EMULATOR_DIR/lib/wine/wineserver"
    ln -s /usr/lib/i386-linux-gnu "$EMULATOR_DIR/lib/i386-linux-gnu"
    ln -s /usr/share "$EMULATOR_DIR/share"
    # Wine starts every process through the program of this name beside its loader.
    # shellcheck disable=SC2016 # Expanded when that script runs.
    printf '%s\n' '#!/bin/sh' 'exec "${0%/*}/qemu-i386" "$@"' >"$EMULATOR_DIR/lib/wine/wine-preloader"
    chmod +x "$EMULATOR_DIR/lib/wine/wine-preloader"
}

# start_wine TARGET BUILD_FOLDER: sets up what is missing and brings up that folder's Wine prefix.
# Afterwards "${WINE[@]}" PROGRAM runs a program in it.
start_wine() {
    local target=$1 folder=$2 packages
    mapfile -t packages < <(wine_packages "$target")
    need_packages "${packages[@]}"

    if [[ $target == win64 ]]; then
        WINE=("$WINE_DIR/wine64")
    elif [[ ${TAV2_EMULATE_WIN32:-0} == 0 ]] && "$WINE_DIR/wine" --version &>/dev/null; then
        WINE=("$WINE_DIR/wine")
    else
        [[ ${TAV2_EMULATE_WIN32:-0} =~ ^[01]$ ]] || die "TAV2_EMULATE_WIN32 is 0 or 1, not '$TAV2_EMULATE_WIN32'"
        provide "an emulator, for 32-bit programs" unpack_emulator
        WINE=("$EMULATOR_DIR/lib/wine/qemu-i386" "$EMULATOR_DIR/lib/wine/wine")
    fi

    export WINEARCH=$target WINEPREFIX=$folder/wine
    # Silent, except about a DLL that keeps a program from starting.
    export WINEDEBUG=${WINEDEBUG:--all,err+module}
    # No installers for .NET and HTML, no entries in the user's menus, and no debugger that would wait after a crash.
    export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe,winedbg.exe=d'
    # Wine converts arguments and file names with the locale's encoding.
    export LC_ALL=C.UTF-8
    # What a program sends to the recycle bin stays in the prefix, out of the user's own trash.
    export XDG_DATA_HOME=$WINEPREFIX
    unset DISPLAY WAYLAND_DISPLAY WINELOADER WINESERVER

    locked "$folder/wine.lock" boot_prefix "$folder/wine.log"
}

boot_prefix() {
    if [[ ! -e $WINEPREFIX/.complete ]]; then
        say "preparing the Wine prefix for $WINEARCH"
        logged "$1" "could not prepare the Wine prefix" create_prefix 9>&-
    fi
    # A second server refuses to start. A new one gets its background services here: started by the first program,
    # they would inherit its output and hold the caller's pipes open.
    if "$WINE_DIR/wineserver64" -p"$WINESERVER_IDLE_SECONDS" </dev/null &>/dev/null 9>&-; then
        logged "$1" "could not start Wine" "${WINE[@]}" wineboot 9>&-
    fi
}

create_prefix() {
    stop_wine "$WINEPREFIX"
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$WINE_DIR/wineserver64" -p"$WINESERVER_IDLE_SECONDS"
    "${WINE[@]}" wineboot --init
    # The null driver gives windows and timers without a display.
    "${WINE[@]}" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
    stop_wine "$WINEPREFIX"
    touch "$WINEPREFIX/.complete"
}

# start_desktop_for PID: starts Wine's desktop process apart from the caller, for the program that will run as PID.
#
# The desktop starts with a prefix's first window and quits a second after the last program that used it. Started by
# the program, it would inherit the caller's output and hold it open for that second. Started here, it holds nothing;
# and once the program has ended, a program that briefly joins the desktop lets it quit even if no window used it.
start_desktop_for() {
    local desktop='C:\windows\system32\explorer.exe' joiner='C:\windows\system32\rundll32.exe'
    "${WINE[@]}" "$desktop" /desktop </dev/null &>/dev/null 9>&- &
    (
        tail --pid="$1" -f /dev/null
        "${WINE[@]}" "$joiner" user32.dll,GetDesktopWindow
    ) </dev/null &>/dev/null 9>&- &
}

# stop_wine PREFIX: ends the prefix's server and programs, if there are any.
stop_wine() {
    [[ -d $1 ]] || return 0
    WINEPREFIX=$1 "$WINE_DIR/wineserver64" --kill || true
    WINEPREFIX=$1 "$WINE_DIR/wineserver64" --wait
}
