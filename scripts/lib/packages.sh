# shellcheck shell=bash
# Debian's packages: installing them, and downloading those that are only unpacked.

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# One unreachable source fails the whole update; what is really needed is missed by the step that follows.
update_package_lists() {
    as_root apt-get update || true
}

# need_packages PACKAGE...: installs those that are missing.
need_packages() {
    command -v dpkg-query >/dev/null || die "setting up needs Debian's package tools"

    local installed package missing=()
    installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package} ${Package}:${Architecture} \n' \
        "$@" 2>/dev/null | grep '^installed ' || true)
    for package; do
        [[ $installed == *" $package "* ]] || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    ((EUID == 0)) || command -v sudo >/dev/null || die "run as root or install sudo, to install: ${missing[*]}"
    say "installing ${missing[*]}"
    # Each round goes after the earlier ones, so that what an earlier round did stays to be read.
    locked "$DEPS_DIR/locks/install" logged --append "$DEPS_DIR/logs/install.log" "could not install ${missing[*]}" \
        install_packages "${missing[@]}"
}

install_packages() {
    printf '\n== %s: installing %s\n' "$(date -u '+%Y-%m-%d %H:%M:%S UTC')" "$*"
    if [[ $* == *:i386* ]]; then
        as_root dpkg --add-architecture i386
    fi
    update_package_lists
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install --yes --no-install-recommends -o DPkg::Lock::Timeout=600 "$@"
}

# Prints "URI SUITE" for each of the machine's apt sources that is Debian's own.
debian_archives() {
    # shellcheck disable=SC2016 # apt expands these fields.
    apt-get indextargets --format '$(REPO_URI) $(CODENAME)' 'Origin: Debian' 'Identifier: Packages' | sort -u
}

# private_apt_get source|backports ARGUMENT...: runs apt-get on the source packages or the backports of the
# machine's Debian archives. Its state is kept in the current folder, so the machine's set-up stays as it is.
private_apt_get() {
    local kind=$1 state=$PWD/apt release uri suite
    release=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
    [[ -n $(debian_archives) ]] || update_package_lists

    mkdir -p "$state"/{sources,lists/partial,cache/archives/partial}
    debian_archives | while read -r uri suite; do
        if [[ $kind == source && ($suite == "$release" || $suite == "$release-security") ]]; then
            echo "deb-src $uri $suite main"
        elif [[ $kind == backports && $suite == "$release" ]]; then
            echo "deb [arch=$(dpkg --print-architecture)] $uri $suite-backports main"
        fi
    done >"$state/sources/debian.list"

    local options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$state/sources"
        -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache" -o Acquire::Retries=3
        -o Acquire::Languages=none)
    apt-get "${options[@]}" update || true
    apt-get "${options[@]}" "${@:2}"
}
