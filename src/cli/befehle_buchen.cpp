// Commands on the chart and on single bookings: list the chart, post one booking through the checks
// of the booking dialog.

#include "bookings/buchungdialog.h"
#include "cli_gemeinsam.h"

#include <iostream>

namespace kontorix::cli {
namespace {

// Turns CR into a space and collapses runs of spaces into one, so `"a\r  b"` gives `"a b"`; other
// characters are kept as they are.
std::string einzeilig(std::string_view text) {
    std::string r;
    for (char c : text) {
        if (c == '\r') c = ' ';
        if (c != ' ' || r.empty() || r.back() != ' ') r.push_back(c);
    }
    return r;
}

// Prints the whole chart, two spaces of indent per tree level, with trailing spaces cut so an
// empty entry leaves an empty line.
int konten(Argumente& a) {
    const std::string pfad = a.positionen(1)[0];
    Datenspeicher dm;
    laden(dm, pfad);
    for (const Baumzeile& z : Kontenbaum(dm, Baumauswahl::Alle)) {
        std::string zeile = std::string(static_cast<std::size_t>(z.ebene) * 2, ' ') + z.text;
        while (!zeile.empty() && zeile.back() == ' ')
            zeile.pop_back();
        std::cout << zeile << "\n";
    }
    return 0;
}

// Options are all read before the positional file path; the date is required here, and
// `BuchungsfelderLesen` enforces account, category and amount.
int buchen(Argumente& a) {
    const auto d = a.wert("--date");
    if (!d) fehler("Zu book fehlt --date.");
    const std::string datum = *d;
    const Buchungsfelder felder = BuchungsfelderLesen(a, "book");
    const auto ausgabe = a.wert("--out");
    const bool ja = a.option("--yes");
    const std::string pfad = a.positionen(1)[0];

    // Load, post and save under the lock.
    Schreibauftrag auftrag(pfad, ausgabe);
    Datenspeicher& dm = auftrag.Daten();
    // The dialog would put today in place of an unreadable date; a script wants to hear of it.
    if (!DatumLesen(datum)) fehler("Ungültiges Datum für --date: " + datum);

    TBuchungDatenModell dialog(dm);
    dialog.Laden(BuchungsModus::Buchung, NeueBuchung(), true);
    // The date goes in before the fields, then the whole entry passes the dialog's confirmation
    // with questions answered yes only under `--yes`.
    dialog.DatumSetzen(datum);
    BuchungsfelderSetzen(dialog, felder, dm.stammdaten.dezimalstellen);
    BuchungsRueckfragen fragen(ja);
    DialogBestaetigen(dialog, fragen);
    // The record is taken from the dialog before `Speichern` and is what the closing line
    // describes.
    const buchungstyp s = dialog.Satz();
    const auto gebucht = dialog.Speichern();
    // An empty result means no booking number was left; the command ends there, before
    // `auftrag.Speichern` writes the file.
    if (!gebucht) fehler("Keine weitere Buchungsnummer frei.");
    auftrag.Speichern();

    std::cout << (gebucht->termin ? "Terminbuchung " : "Buchung ") << gebucht->nr
              << " gebucht: " << BuchungsZeile(dm, s) << "\n";
    return 0;
}

} // namespace

// Account, category and amount are required and end the command when missing; `befehl` names the
// command in that message, and every other field stays empty unless given.
Buchungsfelder BuchungsfelderLesen(Argumente& a, const char* befehl) {
    auto pflicht = [&](const char* name) {
        auto w = a.wert(name);
        if (!w) fehler(std::string("Zu ") + befehl + " fehlt " + name + ".");
        return *w;
    };
    Buchungsfelder f;
    f.konto = pflicht("--account");
    f.rubrik = pflicht("--category");
    f.betrag = pflicht("--amount");
    f.text = a.wert("--text");
    f.beleg = a.wert("--receipt");
    f.bemerkung = a.wert("--remark");
    f.kostenstelle = a.wert("--costcentre");
    f.satz = a.wert("--rate");
    f.netto = a.option("--net");
    return f;
}

// Fields are filled in the dialog's order, each `Setzen` followed by its `Verlassen` where it has
// one: accounts first, then the net switch and the rate before the amount. A net flag the dialog
// refuses, or an amount it does not accept, ends the command.
void BuchungsfelderSetzen(TBuchungDatenModell& dialog, const Buchungsfelder& f, int dezimalstellen) {
    dialog.Konto1Setzen(f.konto);
    dialog.Konto1Verlassen();
    dialog.Konto2Setzen(f.rubrik);
    dialog.Konto2Verlassen();
    if (f.netto && !dialog.NettoEingabeSetzen(true))
        fehler("--net ist hier nicht möglich (Datei ohne Mehrwertsteuer oder reine Steuerbuchung).");
    if (f.satz) {
        dialog.SatzSetzen(*f.satz);
        dialog.SatzVerlassen();
    }
    if (!dialog.BetragSetzen(f.betrag))
        fehler("Ungültiger Betrag für --amount: " + f.betrag + " (Dezimalkomma, höchstens " +
               std::to_string(dezimalstellen) + " Nachkommastellen)");
    if (f.text) {
        dialog.BuchungstextSetzen(*f.text);
        dialog.BuchungstextVerlassen();
    }
    if (f.bemerkung) {
        dialog.BemerkungSetzen(*f.bemerkung);
        dialog.BemerkungVerlassen();
    }
    // After the category, whose choice proposes a receipt number that a given one replaces.
    if (f.beleg) dialog.BelegnrSetzen(*f.beleg);
    if (f.kostenstelle) dialog.KostenstelleSetzen(*f.kostenstelle);
}

// When confirmation fails although the entry checks as valid or only carries a warning, the
// failure came from a question answered no, and the message says so; the dialog text is put on one
// line first.
void DialogBestaetigen(TBuchungDatenModell& dialog, BuchungsRueckfragen& fragen) {
    const OkErgebnis ok = dialog.OkKlick(fragen);
    if (ok.ok) return;
    const bool verneint = dialog.Pruefen().gueltig() || dialog.Pruefen().warnung != Warnung::Keine;
    fehler(einzeilig(ok.meldung) + (verneint ? " (Rückfrage ohne --yes verneint)" : ""));
}

// Gives date, both account abbreviations and gross. Net and rate follow only when VAT is active
// and the booking is not a transfer (`kUmbuchung`), and the receipt only when one is set.
std::string BuchungsZeile(const Datenspeicher& dm, const buchungstyp& s) {
    const int stellen = dm.stammdaten.dezimalstellen;
    std::string z = DatumText(s.datum) + ", " + KontoAbk(dm, s.konto1) + " -> " + KontoAbk(dm, s.konto2) +
                    ", Brutto " + FeldBetragText(BetragOderNull(s.brutto), stellen);
    if (dm.stammdaten.mwstaktiv && s.typ != kUmbuchung)
        z += ", Netto " + FeldBetragText(BetragOderNull(s.netto), stellen) + ", Satz " + SatzText(s.mwstsatz);
    if (!s.belegnr.empty()) z += ", Beleg " + s.belegnr.str();
    return z;
}

std::vector<Befehl> BuchungsBefehle() {
    return {
        {"accounts", "accounts DATEI                      Konten und Rubriken wie im Kontenplan", konten},
        {"book",
         "book DATEI --date TT.MM.JJJJ --account ABK --category ABK --amount BETRAG [--text T] [--receipt "
         "R]\n"
         "       [--remark B] [--costcentre ABK] [--rate SATZ] [--net] [--out AUSGABE] [--yes]\n"
         "                                      eine Buchung mit den Prüfungen des Buchungsdialogs;\n"
         "                                      Rückfragen gelten nur mit --yes als bejaht",
         buchen},
    };
}

} // namespace kontorix::cli
