#!/usr/bin/env bash
# Proves that the .deb installs and runs on a clean Debian 12: builds the package, installs it
# with apt-get into a fresh minimal bookworm root (so that only its declared dependencies come
# along, no recommends) and runs both programs there. Needs root and the network; not a test of
# ctest or CI.
#
#   scripts/deb-pruefen.sh [--neu] [BAUORDNER]
#
# BAUORDNER is a configured build folder (default build/default); the programs are built there
# and packed with `cpack -G DEB`. The root made by debootstrap is kept under /var/cache (or
# $KONTORIX_DEB_CACHE) and only copied for each run, as are the downloaded packages, so a second
# run is fast; --neu makes the root afresh.
set -euo pipefail
cd "$(dirname "$0")/.."

cache=${KONTORIX_DEB_CACHE:-/var/cache/kontorix-deb-pruefen}
spiegel=${KONTORIX_DEB_SPIEGEL:-http://deb.debian.org/debian}
neu=0
if [ "${1:-}" = "--neu" ]; then neu=1; shift; fi
bau=${1:-build/default}

fehler() { echo "deb-pruefen: FEHLER: $*" >&2; exit 1; }
schritt() { echo "deb-pruefen: $*"; }

[ "$(id -u)" -eq 0 ] || fehler "bitte als root ausführen (debootstrap, chroot und mount brauchen root)"
[ -f "$bau/CMakeCache.txt" ] || fehler "$bau ist kein konfigurierter Bauordner (etwa: cmake --preset default)"

# --- the package -------------------------------------------------------------------------------
schritt "Programme bauen und packen in $bau"
cmake --build "$bau" --target kontorix kontorix-cli
rm -f "$bau"/kontorix_*.deb
(cd "$bau" && cpack -G DEB)
pakete=("$bau"/kontorix_*.deb)
[ ${#pakete[@]} -eq 1 ] && [ -f "${pakete[0]}" ] || fehler "cpack hat kein (oder mehr als ein) Paket erzeugt"
paket=$(realpath "${pakete[0]}")
schritt "Paket: $paket"
dpkg-deb --field "$paket" Depends

# --- the clean root, made once ---------------------------------------------------------------
if ! command -v debootstrap >/dev/null 2>&1; then
    schritt "debootstrap installieren"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi
basis=$cache/bookworm-basis
mkdir -p "$cache/apt-archiv/partial"
if [ "$neu" -eq 1 ]; then rm -rf --one-file-system "$basis"; fi
if [ ! -x "$basis/usr/bin/apt-get" ]; then
    schritt "minimales Debian 12 anlegen in $basis (einmalig)"
    rm -rf --one-file-system "$basis.neu"
    debootstrap --variant=minbase bookworm "$basis.neu" "$spiegel"
    mv "$basis.neu" "$basis"
fi

# --- a copy of it for this run -----------------------------------------------------------------
wurzel=$(mktemp -d /var/tmp/kontorix-deb-pruefen.XXXXXX)
eingehaengt=()
aufraeumen() {
    local i
    for ((i = ${#eingehaengt[@]} - 1; i >= 0; i--)); do umount "${eingehaengt[$i]}" || true; done
    # Never delete through a mount that is still there (it would reach into the host).
    if grep -q " $wurzel/" /proc/mounts; then
        echo "deb-pruefen: $wurzel ist noch eingehängt und bleibt liegen" >&2
    else
        rm -rf --one-file-system "$wurzel"
    fi
}
trap aufraeumen EXIT
einhaengen() { mount "$@"; eingehaengt+=("${@: -1}"); }

cp -a "$basis/." "$wurzel/"
cp /etc/resolv.conf "$wurzel/etc/resolv.conf"
einhaengen -t proc proc "$wurzel/proc"
einhaengen -t devpts -o newinstance devpts "$wurzel/dev/pts"
einhaengen --bind "$cache/apt-archiv" "$wurzel/var/cache/apt/archives"
cp "$paket" "$wurzel/tmp/kontorix.deb"

drinnen() {
    chroot "$wurzel" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

schritt "Paket installieren (mit seinen Abhängigkeiten, ohne Empfehlungen)"
drinnen apt-get update -qq
drinnen apt-get install -y -qq --no-install-recommends /tmp/kontorix.deb

schritt "kontorix-cli --help"
drinnen kontorix-cli --help >/dev/null || fehler "kontorix-cli --help ist gescheitert"
schritt "kontorix --help"
drinnen QT_QPA_PLATFORM=offscreen kontorix --help >/dev/null || fehler "kontorix --help ist gescheitert"
# --help answers before Qt starts; the main window on the example file shows that the platform
# plugin, the libraries and the built-in pictures load. It runs until it is stopped.
schritt "kontorix mit der Beispieldatei starten (offscreen, 10 Sekunden)"
rc=0
drinnen QT_QPA_PLATFORM=offscreen timeout 10 kontorix /usr/share/kontorix/beispiel.zkx || rc=$?
[ "$rc" -eq 124 ] || fehler "kontorix ist beim Start mit Status $rc beendet worden"

schritt "kontorix-cli generate und report auf einer kleinen Datei"
drinnen kontorix-cli generate /tmp/probe.zkx --bookings 200 --seed 7 || fehler "generate ist gescheitert"
bericht=$(drinnen kontorix-cli report gvr /tmp/probe.zkx --format csv) || fehler "report ist gescheitert"
[ "$(printf '%s\n' "$bericht" | wc -l)" -ge 2 ] || fehler "report hat keine Zeilen ausgegeben"
drinnen kontorix-cli info /usr/share/kontorix/beispiel.zkx >/dev/null || fehler "die mitgelieferte Beispieldatei lässt sich nicht lesen"

# The pictures of the tool bar are SVG files read by a plugin of Qt SVG; without it they would
# stay empty without an error, so its presence is checked here.
[ -n "$(find "$wurzel/usr/lib" -path '*qt6/plugins/iconengines/libqsvgicon.so' -print -quit)" ] ||
    fehler "das SVG-Symbolmodul von Qt (libqt6svg6) fehlt: die Symbole blieben leer"
[ -n "$(find "$wurzel/usr/lib" -path '*qt6/plugins/platforms/libqoffscreen.so' -print -quit)" ] ||
    fehler "die Qt-Plattformmodule (qt6-qpa-plugins) fehlen"

schritt "alles in Ordnung: das Paket installiert sich auf einem frischen Debian 12 und läuft"
