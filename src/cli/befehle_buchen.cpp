// Commands on the chart and on single bookings: list the chart, post one booking through the checks
// of the booking dialog.

#include "bookings/buchungdialog.h"
#include "cli_gemeinsam.h"

#include <iostream>

namespace kontorix::cli {
namespace {

std::string einzeilig(std::string_view text) {
    std::string r;
    for (char c : text) {
        if (c == '\r') c = ' ';
        if (c != ' ' || r.empty() || r.back() != ' ') r.push_back(c);
    }
    return r;
}

int konten(Argumente& a) {
    const std::string pfad = a.positionen(1)[0];
    DatModul dm;
    laden(dm, pfad);
    for (const Baumzeile& z : Kontenbaum(dm, Baumauswahl::Alle)) {
        std::string zeile = std::string(static_cast<std::size_t>(z.ebene) * 2, ' ') + z.text;
        while (!zeile.empty() && zeile.back() == ' ') zeile.pop_back();
        std::cout << zeile << "\n";
    }
    return 0;
}

// The dialog's questions without a user: errors are reported by the dialog's result; a question
// counts as Yes only when the caller said so beforehand (--yes), and nothing is ever ticked.
class BuchungsRueckfragen : public KonsolenRueckfragen {
public:
    explicit BuchungsRueckfragen(bool ja) : ja_(ja) {}
    int Melden(const Meldungsanfrage& anfrage) override {
        if (!(anfrage.knoepfe & knopf::Ja)) return Vorgabeergebnis(anfrage.knoepfe);
        return ja_ ? mrJa : mrNein;
    }

private:
    bool ja_;
};

int buchen(Argumente& a) {
    auto pflicht = [&](const char* name) {
        auto w = a.wert(name);
        if (!w) fehler(std::string("Zu book fehlt ") + name + ".");
        return *w;
    };
    const std::string datum = pflicht("--date");
    const std::string konto = pflicht("--account");
    const std::string rubrik = pflicht("--category");
    const std::string betrag = pflicht("--amount");
    const auto text = a.wert("--text");
    const auto beleg = a.wert("--receipt");
    const auto bemerkung = a.wert("--remark");
    const auto kostenstelle = a.wert("--costcentre");
    const auto satz = a.wert("--rate");
    const auto ausgabe = a.wert("--out");
    const bool netto = a.option("--net");
    const bool ja = a.option("--yes");
    const std::string pfad = a.positionen(1)[0];
    const std::string ziel = ausgabe.value_or(pfad);

    // Load, post and save under the lock: a second writer started at the same time waits for this one
    // and then loads what it saved.
    const Dateisperre sperre = sperren(ziel);
    const bool selbst = !ausgabe || gleicheDatei(pfad, ziel);
    Dokument dok;
    DatModul& dm = dok.Daten();
    DateiKennung kennung;
    laden(dok, pfad, Zugriff::Schreiben, &kennung);
    // The dialog would put today in place of an unreadable date; a script wants to hear of it.
    if (!DatumLesen(datum)) fehler("Ungültiges Datum für --date: " + datum);

    TBuchungDatenModell dialog(dm);
    dialog.Laden(BuchungsModus::Buchung, NeueBuchung(), true);
    dialog.DatumSetzen(datum);
    dialog.Konto1Setzen(konto);
    dialog.Konto1Verlassen();
    dialog.Konto2Setzen(rubrik);
    dialog.Konto2Verlassen();
    if (netto && !dialog.NettoEingabeSetzen(true))
        fehler("--net ist hier nicht möglich (Datei ohne Mehrwertsteuer oder reine Steuerbuchung).");
    if (satz) {
        dialog.SatzSetzen(*satz);
        dialog.SatzVerlassen();
    }
    if (!dialog.BetragSetzen(betrag))
        fehler("Ungültiger Betrag für --amount: " + betrag + " (Dezimalkomma, höchstens " +
               std::to_string(dm.stammdaten.dezimalstellen) + " Nachkommastellen)");
    if (text) {
        dialog.BuchungstextSetzen(*text);
        dialog.BuchungstextVerlassen();
    }
    if (bemerkung) {
        dialog.BemerkungSetzen(*bemerkung);
        dialog.BemerkungVerlassen();
    }
    // After the category, whose choice proposes a receipt number that a given one replaces.
    if (beleg) dialog.BelegnrSetzen(*beleg);
    if (kostenstelle) dialog.KostenstelleSetzen(*kostenstelle);

    BuchungsRueckfragen fragen(ja);
    const OkErgebnis ok = dialog.OkKlick(fragen);
    if (!ok.ok) {
        const bool verneint = dialog.Pruefen().gueltig() || dialog.Pruefen().warnung != Warnung::Keine;
        fehler(einzeilig(ok.meldung) + (verneint ? " (Rückfrage ohne --yes verneint)" : ""));
    }
    const buchungstyp s = dialog.Satz();
    const auto gebucht = dialog.Speichern();
    if (!gebucht) fehler("Keine weitere Buchungsnummer frei.");
    speichern(dok, ziel, selbst ? &kennung : nullptr);

    const int stellen = dm.stammdaten.dezimalstellen;
    std::cout << (gebucht->termin ? "Terminbuchung " : "Buchung ") << gebucht->nr << " gebucht: " << DatumText(s.datum)
              << ", " << KontoAbk(dm, s.konto1) << " -> " << KontoAbk(dm, s.konto2) << ", Brutto "
              << FeldBetragText(BetragOderNull(s.brutto), stellen);
    if (dm.stammdaten.mwstaktiv && s.typ != kUmbuchung)
        std::cout << ", Netto " << FeldBetragText(BetragOderNull(s.netto), stellen) << ", Satz "
                  << SatzText(s.mwstsatz);
    if (!s.belegnr.empty()) std::cout << ", Beleg " << s.belegnr.view();
    std::cout << "\n";
    return 0;
}

} // namespace

std::vector<Befehl> BuchungsBefehle() {
    return {
        {"accounts", "accounts DATEI                      Konten und Rubriken wie im Kontenplan", konten},
        {"book",
         "book DATEI --date TT.MM.JJJJ --account ABK --category ABK --amount BETRAG [--text T] [--receipt R]\n"
         "       [--remark B] [--costcentre ABK] [--rate SATZ] [--net] [--out AUSGABE] [--yes]\n"
         "                                      eine Buchung mit den Prüfungen des Buchungsdialogs;\n"
         "                                      Rückfragen gelten nur mit --yes als bejaht",
         buchen},
    };
}

} // namespace kontorix::cli
