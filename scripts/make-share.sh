#!/usr/bin/env bash
# Regenerates the files shipped in share/kontorix with our own generator (deterministic).
# Usage: scripts/make-share.sh PATH/TO/kontorix-cli [OUTPUT-DIR]
set -euo pipefail
cli=${1:?kontorix-cli}
out=${2:-"$(dirname "$0")/../share/kontorix"}
mkdir -p "$out"
# Made anew, not saved over: a save over a data file would keep the old one as a backup.
rm -f "$out/ktorahmen.zks" "$out/beispiel.zkx" "$out/haushalt.zkt" "$out/freiberufler.zkt"
"$cli" framework "$out/ktorahmen.zks"
"$cli" generate "$out/beispiel.zkx" --demo --seed 2026
"$cli" generate "$out/haushalt.zkt" --demo --seed 7 \
  --template "Privathaushalt|Girokonto, Bargeld und Sparkonto mit den Rubriken eines Familienhaushalts"
"$cli" generate "$out/freiberufler.zkt" --demo --vat --seed 8 \
  --template "Haushalt mit Nebentätigkeit|Privathaushalt mit Mehrwertsteuer für eine selbständige Nebentätigkeit"
