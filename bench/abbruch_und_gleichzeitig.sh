#!/bin/bash
# Saves that are killed, and writers that run at the same time, against one data file.
#
#   bench/abbruch_und_gleichzeitig.sh KONTORIX-CLI [ORDNER] [BUCHUNGEN] [ABBRUECHE] [VERSUCHE]
#
# 1. ABBRUECHE times (default 40): `book` on a file of BUCHUNGEN bookings (default 1,000,000) is
#    killed with SIGKILL: every odd time at a random moment between the end of its load and the end
#    of its run, every even time at a random moment while its temporary file is being written.
#    Afterwards the file must be the old one (same bytes) or the new one (loads, one booking more);
#    the next save, a `book` that runs to its end, must leave no temporary file and no lock file.
# 2. VERSUCHE times (default 30): two `book` commands started together on a file of 100,000
#    bookings. Every booking that a command reports as posted must be in the file afterwards.
# Prints the figures; exit status 1 when any check failed.
set -u
cli=$(readlink -f "$1")
ordner=${2:-$(mktemp -d)}
anzahl=${3:-1000000}
abbrueche=${4:-40}
versuche=${5:-30}
mkdir -p "$ordner"
cd "$ordner" || exit 1
fehler=0
buchen=(--today 15.06.2026 book)
art=(--date 15.06.2026 --account GIRO --category TAGG --amount 1 --text Abbruch --yes)

zahl() { "$cli" info "$1" 2>&1 | sed -n 's/^Buchungen: //p'; }
tempdateien() { find . -maxdepth 1 -name ".$1.??????" | wc -l; }
jetzt() { date +%s%N; }

if [ -e gross.zkx ]; then
    echo "Vorhandene gross.zkx wird weiter benutzt."
else
    echo "Datei mit $anzahl Buchungen erzeugen ..."
    "$cli" generate gross.zkx --bookings "$anzahl" --seed 7 || exit 1
fi

# how long loading alone and a whole `book` take, to aim the kills at the save
t0=$(jetzt); "$cli" info gross.zkx > /dev/null; t1=$(jetzt)
"$cli" "${buchen[@]}" gross.zkx "${art[@]}" > /dev/null || exit 1; t2=$(jetzt)
laden=$(( (t1 - t0) / 1000000 )); gesamt=$(( (t2 - t1) / 1000000 ))
echo "Laden $laden ms, book (laden, buchen, speichern) $gesamt ms"

alt=0; neu=0; waehrendSchreiben=0; liegenGeblieben=0; aufgeraeumt=0
for ((i = 1; i <= abbrueche; i++)); do
    vorher=$(zahl gross.zkx)
    summe=$(sha256sum < gross.zkx)
    "$cli" "${buchen[@]}" gross.zkx "${art[@]}" > /dev/null 2>&1 &
    pid=$!
    if ((i % 2 == 1)); then
        warte=$(( laden + RANDOM % (gesamt - laden + 1) ))
    else
        # wait for the temporary file, then a random part of a second into the write
        while kill -0 "$pid" 2> /dev/null && [ "$(tempdateien gross.zkx)" -eq 0 ]; do sleep 0.01; done
        warte=$(( RANDOM % 700 ))
    fi
    sleep "$(awk -v ms="$warte" 'BEGIN { printf "%.3f", ms / 1000 }')"
    kill -9 "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    temp=$(tempdateien gross.zkx)
    [ "$temp" -gt 0 ] && waehrendSchreiben=$((waehrendSchreiben + 1))
    nachher=$(zahl gross.zkx)
    if [ "$(sha256sum < gross.zkx)" = "$summe" ]; then
        alt=$((alt + 1))
    elif [ "$nachher" = $((vorher + 1)) ] && ! "$cli" info gross.zkx 2>&1 | grep -q Warnung; then
        neu=$((neu + 1))
    else
        echo "Abbruch $i nach $warte ms: Datei weder alt noch neu ($vorher -> $nachher Buchungen)"
        fehler=1
    fi
    # the next save clears what the killed one left
    if "$cli" "${buchen[@]}" gross.zkx "${art[@]}" > /dev/null 2>&1; then
        rest=$(tempdateien gross.zkx)
        if [ "$rest" -eq 0 ] && [ ! -e .gross.zkx.lock ]; then
            [ "$temp" -gt 0 ] && aufgeraeumt=$((aufgeraeumt + 1))
        else
            liegenGeblieben=$((liegenGeblieben + 1)); fehler=1
            echo "Abbruch $i: nach dem nächsten Speichern liegen noch $rest Temporärdateien"
        fi
    else
        echo "Abbruch $i: das nächste Speichern schlug fehl"; fehler=1
    fi
done
echo "Abbrüche: $abbrueche; danach alte Datei: $alt, neue Datei: $neu, weder noch: $((abbrueche - alt - neu))"
echo "Abbrüche während des Schreibens der Temporärdatei: $waehrendSchreiben; beim nächsten Speichern entfernt: $aufgeraeumt; liegen geblieben: $liegenGeblieben"

((versuche > 0)) || exit $fehler
echo "Zwei Schreiber gleichzeitig auf einer Datei mit 100000 Buchungen ..."
"$cli" generate klein.zkx --bookings 100000 --seed 8 || exit 1
gemeldet=0; verloren=0; abgelehnt=0
for ((i = 1; i <= versuche; i++)); do
    vorher=$(zahl klein.zkx)
    "$cli" "${buchen[@]}" klein.zkx "${art[@]}" > a.txt 2>&1 &
    "$cli" "${buchen[@]}" klein.zkx "${art[@]}" > b.txt 2>&1 &
    wait
    n=$(cat a.txt b.txt | grep -c ' gebucht: ')
    abgelehnt=$((abgelehnt + 2 - n))
    gemeldet=$((gemeldet + n))
    nachher=$(zahl klein.zkx)
    if [ "$nachher" -ne $((vorher + n)) ]; then
        verloren=$((verloren + vorher + n - nachher)); fehler=1
        echo "Versuch $i: $n gemeldet, aber $((nachher - vorher)) in der Datei"
    fi
done
echo "Versuche: $versuche; als gebucht gemeldet: $gemeldet; abgelehnt: $abgelehnt; verloren: $verloren"
exit $fehler
