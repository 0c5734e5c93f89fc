#!/bin/sh
# Writes the bookings of a data file as an hledger/ledger journal, for timing `hledger bal` against
# `kontorix-cli report gvr` on the same bookings. Cancelled bookings are left out, as every
# evaluation leaves them out.
#   bench/hledger_journal.sh KONTORIX-CLI DATEI.zkx > haushalt.journal
set -eu
cli=$1
datei=$2
"$cli" report overview "$datei" --group number --no-subtotals |
awk -F';' '
NR == 1 { next }
{
    nr = $1; datum = $2; storno = $3; konto = $4; gegen = $5; text = $6; betrag = $7
    if (storno == "x" || datum == "") next
    if (sub(/^[0-9]+ +/, "", nr) == 0) next
    art = substr(nr, 1, 2)
    split(datum, d, ".")
    gsub(",", ".", betrag)
    gsub(/  \\  /, ":", gegen)
    if (art == "E ") {
        printf "%s-%s-%s %s\n    assets:%s  %s EUR\n    income:%s\n\n", d[3], d[2], d[1], text, konto, betrag, gegen
    } else if (art == "A ") {
        printf "%s-%s-%s %s\n    assets:%s  %s EUR\n    expenses:%s\n\n", d[3], d[2], d[1], text, konto, betrag, gegen
    } else if (art == "U+") {
        printf "%s-%s-%s %s\n    assets:%s  %s EUR\n    assets:%s\n\n", d[3], d[2], d[1], text, konto, betrag, gegen
    }
}'
