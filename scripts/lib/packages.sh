# Sourced by the scripts that need Debian packages; defines install_packages.
#
# install_packages WHO PACKAGE...
#   Installs those of the packages that are missing, through apt-get (with sudo unless root),
#   and says so on stderr under the name WHO. When nothing is missing it does nothing and says
#   nothing, so a second run of a script is quiet.
install_packages() {
    local who=$1
    shift
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "$who: installing ${missing[*]}" >&2
    local sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    # Through env, because sudo drops the caller's environment.
    # Another script's install may hold the package lock (two builds started side by side): wait
    # for it rather than fail.
    local apt=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
    "${apt[@]}" update -qq
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
