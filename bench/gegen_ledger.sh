#!/bin/bash
# Times our reports against ledger and hledger on the same bookings, in turn, so that both see the
# same state of the machine (page cache, free huge pages, other load).
#
#   bench/gegen_ledger.sh KONTORIX-CLI [ORDNER] [BUCHUNGEN] [PAARE]
#
# Makes a file of BUCHUNGEN generated bookings (default 1,000,000, with VAT), writes them as a journal
# with bench/hledger_journal.sh, and then runs PAARE times (default 3), alternating:
#   kontorix-cli report gvr (including the load)           against  ledger bal
#   kontorix-cli report matrix-time --period all           against  hledger bal -M
# The second pair runs on the first 100,000 bookings' journal as well, since hledger needs minutes for
# a million. Prints every run and the medians with their ratio, and the peak memory of `report gvr`
# in bytes per booking. A program that is not installed is left out (ledger and hledger are in Debian:
# apt-get install ledger hledger).
set -u
cli=$(readlink -f "$1")
hier=$(dirname "$(readlink -f "$0")")
ordner=${2:-$(mktemp -d)}
anzahl=${3:-1000000}
paare=${4:-3}
mkdir -p "$ordner"
cd "$ordner" || exit 1

sekunden() { # runs the command, prints its wall time in seconds
    local a e
    a=$(date +%s%N)
    "$@" > /dev/null 2>&1
    e=$(date +%s%N)
    awk -v d=$((e - a)) 'BEGIN { printf "%.3f", d / 1e9 }'
}
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

if [ ! -e gross.zkx ]; then
    "$cli" generate gross.zkx --bookings "$anzahl" --vat > /dev/null || exit 1
    "$cli" generate klein.zkx --bookings 100000 --vat > /dev/null || exit 1
fi
[ -e gross.journal ] || "$hier/hledger_journal.sh" "$cli" gross.zkx > gross.journal
[ -e klein.journal ] || "$hier/hledger_journal.sh" "$cli" klein.zkx > klein.journal

vergleich() { # NAME, our command ..., "--", their command ...
    local name=$1 wir=() sie=() w s r
    shift
    while [ "$1" != "--" ]; do wir+=("$1"); shift; done
    shift
    sie=("$@")
    if ! command -v "${sie[0]}" > /dev/null; then
        echo "$name: ${sie[0]} fehlt, nur kontorix gemessen"
    fi
    local unsere="" ihre=""
    for ((i = 1; i <= paare; i++)); do
        w=$(sekunden "${wir[@]}")
        unsere="$unsere $w"
        if command -v "${sie[0]}" > /dev/null; then
            s=$(sekunden "${sie[@]}")
            ihre="$ihre $s"
            echo "$name, Paar $i: kontorix $w s, ${sie[0]} $s s"
        else
            echo "$name, Lauf $i: kontorix $w s"
        fi
    done
    w=$(echo "$unsere" | median)
    if [ -n "$ihre" ]; then
        s=$(echo "$ihre" | median)
        r=$(awk -v a="$w" -v b="$s" 'BEGIN { printf "%.1f", b / a }')
        echo "$name, Median: kontorix $w s, ${sie[0]} $s s, Faktor $r"
    else
        echo "$name, Median: kontorix $w s"
    fi
}

vergleich "gvr ($anzahl)" "$cli" report gvr gross.zkx -- ledger -f gross.journal bal
vergleich "matrix-time (100000)" "$cli" report matrix-time klein.zkx --period all -- hledger -f klein.journal bal -M

if command -v /usr/bin/time > /dev/null; then
    kib=$(/usr/bin/time -f %M "$cli" report gvr gross.zkx 2>&1 > /dev/null | tail -n 1)
    awk -v k="$kib" -v n="$anzahl" 'BEGIN { printf "Spitzenspeicher report gvr: %d MiB, %.0f Bytes je Buchung\n", k / 1024, k * 1024 / n }'
fi
