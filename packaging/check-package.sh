#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The Orvex developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks a built Debian package of Orvex: lintian (no errors), the desktop entry, the AppStream
# metadata, the files the package holds, its dependencies, the man pages against the installed
# programs, and that the installed programs run: orvex copies its shipped files from share/orvex,
# orvex-cli reads quotes from orvex-quoted.
# usage: check-package.sh PATH/orvex_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."

[ -f "${1:-}" ] || { echo "check-package: no package ${1:-} (usage: check-package.sh PATH/orvex_VERSION_ARCH.deb)" >&2; exit 2; }
deb=$(realpath "$1")
app_id=org.orvex.Corvane
version=$(sed -n 's/^project(Orvex VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
failed=0
fail() {
    echo "check-package: $*" >&2
    failed=1
}

source scripts/quote-service.sh
# The installed programs are checked against simulated quotes, whatever source the environment names.
unset ORVEX_QUOTE_SOURCE
work=$(mktemp -d)
orvex_pid=""
cleanup() {
    [ -n "$orvex_pid" ] && kill "$orvex_pid" 2>/dev/null
    stop_quote_service
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The package itself.
[ "$(dpkg-deb -f "$deb" Package)" = orvex ] || fail "the package is not named orvex"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libcurl4 libqt6widgets6 libqt6webenginewidgets6 libqt6multimedia6 libcpp-httplib; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
if grep -qE -- '-dev\b|build-essential|cmake|ninja' <<<"$depends"; then
    fail "Depends names a build tool or a -dev package: $depends"
fi

# lintian: errors fail; warnings and notes are shown.
lintian_status=0
lintian_out=$(lintian --display-info --fail-on error "$deb" 2>&1) || lintian_status=$?
lintian_out=$(grep -v '^running with root privileges' <<<"$lintian_out" || true)
echo "${lintian_out:-lintian: no errors, warnings or notes}"
[ $lintian_status -eq 0 ] || fail "lintian found errors"

# What the build needs, as scripts/install-deps.sh installs it for our own builds, is what the package
# declares it needs (the test, benchmark and fuzzing libraries aside, and the stall probe's X library:
# the package builds none of them; dpkg-dev is build-essential, which Build-Depends leaves out).
build_depends=$(awk '/^Build-Depends:/ { f = 1; sub(/^Build-Depends:/, "") } f && /^[A-Za-z-]+:/ { f = 0 } f' debian/control |
    tr ', ' '\n\n' | sed 's/(.*//' | grep .)
for package in $(sed -n '/^packages=(/,/^)/p' scripts/install-deps.sh | tr ' ' '\n' | grep -E -- '-dev(-tools)?$'); do
    case $package in libgtest-dev | libgmock-dev | libbenchmark-dev | libclang-rt-14-dev | libxcb1-dev | dpkg-dev) continue ;; esac
    grep -qx -- "$package" <<<"$build_depends" ||
        fail "scripts/install-deps.sh installs $package for the build, but debian/control's Build-Depends lacks it"
done

# The files, unpacked into a scratch root as an install would place them.
root=$work/root
dpkg -x "$deb" "$root"
expected=(
    usr/bin/orvex usr/bin/orvex-cli usr/bin/orvex-quoted
    usr/share/orvex/corvane.htm usr/share/orvex/tips.txt usr/share/orvex/alert.wav
    usr/share/applications/$app_id.desktop
    usr/share/metainfo/$app_id.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/$app_id.svg
    usr/share/man/man1/orvex.1.gz usr/share/man/man1/orvex-cli.1.gz usr/share/man/man1/orvex-quoted.1.gz
    usr/share/bash-completion/completions/orvex-cli
    usr/lib/systemd/user/orvex-alerts.service
    usr/share/doc/orvex/copyright usr/share/doc/orvex/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for file in "${expected[@]}"; do
    [ -s "$root/$file" ] || fail "the package lacks $file"
done
# The browser engine's module, in the program's own directory under the multiarch library directory.
[ -n "$(find "$root/usr/lib" -path '*/orvex/liborvex_engine.so' -type f 2>/dev/null)" ] ||
    fail "the package lacks the browser engine's module usr/lib/<arch>/orvex/liborvex_engine.so"
for size in 16 22 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    # Width and height sit at bytes 16 to 23 of a PNG's header.
    [ "$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | tr -s ' ')" = " 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] ||
        fail "the ${size}x${size} icon is not ${size} pixels square"
done
for program in orvex orvex-cli orvex-quoted; do
    [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
    [ "$("$root/usr/bin/$program" --version)" = "$program $version" ] || fail "$program --version is not $version"
done

grep -qx 'ExecStart=/usr/bin/orvex-cli alerts --watch' "$root/usr/lib/systemd/user/orvex-alerts.service" ||
    fail "the alerts unit does not start /usr/bin/orvex-cli alerts --watch"
# Disabled until a user enables it: the maintainer scripts enable the unit again on an upgrade only where a
# user had enabled it (dh_installsystemduser --no-enable), never on a first install.
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO 2>/dev/null)
if grep -q -- '--user enable' <<<"$scripts" && ! grep -q -- "--user debian-installed 'orvex-alerts.service'" <<<"$scripts"; then
    fail "the package enables orvex-alerts.service"
fi

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli refused the metainfo"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo has no release $version"

for program in orvex orvex-cli orvex-quoted; do
    bash tests/packaging/check-man-page.sh "$root/usr/bin/$program" "$root/usr/share/man/man1/$program.1.gz" ||
        fail "the man page of $program does not match the program"
done

# The installed completion offers the commands and options of the installed orvex-cli.
completion_words() {
    # $@: the words of the command line, the last one being completed
    bash -c 'source /usr/share/bash-completion/bash_completion && source "$0" &&
        COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) COMP_LINE="$*" COMP_POINT=${#COMP_LINE} &&
        _orvex_cli && printf "%s\n" "${COMPREPLY[@]}"' \
        "$root/usr/share/bash-completion/completions/orvex-cli" "$@" | sort
}
cli_help=$("$root/usr/bin/orvex-cli" --help)
[ "$(completion_words "$root/usr/bin/orvex-cli" "")" = \
    "$(awk '/^commands:/ { l = 1; next } /^[^ ]/ { l = 0 } l && /^  [a-z]/ { print $1 }' <<<"$cli_help" | sort)" ] ||
    fail "the bash completion does not offer the commands of orvex-cli --help"
[ "$(completion_words "$root/usr/bin/orvex-cli" alerts --)" = "$(printf '%s\n' --decimal --delayed --export --interval --watch)" ] ||
    fail "the bash completion does not offer the options of orvex-cli alerts"

# The installed orvex copies its shipped files from share/orvex: marked here, so the copy shows where
# it came from.
echo "Installed copy." >>"$root/usr/share/orvex/tips.txt"
home=$work/home
mkdir -p "$work/config"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config ORVEX_BROWSER=older \
    "$root/usr/bin/orvex" --home "$home" >"$work/orvex.log" 2>&1 &
orvex_pid=$!
for _ in $(seq 100); do
    [ -s "$home/alert.wav" ] && break
    sleep 0.1
done
kill "$orvex_pid" 2>/dev/null || true
wait "$orvex_pid" 2>/dev/null || true
orvex_pid=""
for file in corvane.htm tips.txt alert.wav; do
    cmp -s "$root/usr/share/orvex/$file" "$home/$file" ||
        fail "the installed orvex did not copy $file from share/orvex (log: $(tail -n 3 "$work/orvex.log"))"
done

# The installed command-line tool reads quotes from the installed quote service.
if ! start_quote_service "$root/usr/bin/orvex-quoted" "$work"; then
    fail "the installed orvex-quoted did not start"
else
    cli=("$root/usr/bin/orvex-cli" --home "$home" --yahoo-host "$quote_host")
    "$root/usr/bin/orvex-cli" fetch "$("${cli[@]}" csv-url IBM MSFT)" "$work/quotes.csv" 2>/dev/null ||
        fail "orvex-cli could not fetch quotes from orvex-quoted"
    [ "$("${cli[@]}" read-csv "$work/quotes.csv" IBM MSFT | head -n 1)" = 2 ] ||
        fail "orvex-cli did not read two quotes from orvex-quoted"
fi

[ $failed -eq 0 ] && echo "check-package: $(basename "$deb") is sound"
exit $failed
