/*
 * Builds a printable sheet or matrix report from command-line words. kArten fixes the kind names:
 * positions 0 to 3 become a Blattart and 4 to 6 a Matrixart. Optionen copies the options into a
 * string map and parses accounts, cost centres, choices and dates from it, throwing Fehler on bad
 * input. BlattPdfBericht fills a Blattwahl or Matrixwahl from these values. It catches each Fehler
 * and returns null with the message in fehler.
 */
#include "gui/evaluations/blattpdfberichte.h"

#include "basis/datum.h"
#include "evaluations/blattberichte.h"
#include "evaluations/gvr_bericht.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"

#include <QStringList>

#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>

namespace kontorix::gui {

namespace {

const QStringList kArten = {QStringLiteral("overview"),         QStringLiteral("account-sheet"),
                            QStringLiteral("category-sheet"),   QStringLiteral("costcentre-sheet"),
                            QStringLiteral("matrix-account"),   QStringLiteral("matrix-time"),
                            QStringLiteral("matrix-costcentre")};

// A count per option: 2 for the options read with a value below, 1 for those only tested for
// presence. BlattPdfOption gives 0 for names not listed.
const std::map<QString, int> kOptionen = {
    {QStringLiteral("--accounts"), 2},   {QStringLiteral("--categories"), 2},
    {QStringLiteral("--account"), 2},    {QStringLiteral("--category"), 2},
    {QStringLiteral("--costcentre"), 2}, {QStringLiteral("--group"), 2},
    {QStringLiteral("--sort"), 2},       {QStringLiteral("--from"), 2},
    {QStringLiteral("--to"), 2},         {QStringLiteral("--no-subtotals"), 1},
    {QStringLiteral("--real"), 1},       {QStringLiteral("--subcategories"), 1},
    {QStringLiteral("--cancelled"), 1},  {QStringLiteral("--direct-tax"), 1},
    {QStringLiteral("--net"), 1},        {QStringLiteral("--since-reconciliation"), 1},
    {QStringLiteral("--short"), 1},      {QStringLiteral("--no-subcategories"), 1},
    {QStringLiteral("--no-shares"), 1},  {QStringLiteral("--yearly"), 1},
    {QStringLiteral("--average"), 1},
};

// This type separates the input errors raised here from other exceptions, which BlattPdfBericht
// does not catch.
struct Fehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Optionen {
public:
    Optionen(const Datenspeicher& dm, const Pdfoptionen& o) : dm_(dm) {
        for (const auto& [k, v] : o)
            werte_[k.toStdString()] = v.toStdString();
    }
    // an tests presence only and ignores the value.
    bool an(const char* name) const { return werte_.count(name) != 0; }
    std::optional<std::string> wert(const char* name) const {
        const auto it = werte_.find(name);
        return it == werte_.end() ? std::nullopt : std::optional(it->second);
    }
    /// An account or category by number, abbreviation or path; the group keys 5000 and up as they are.
    std::int32_t eintrag(const char* name, std::int32_t vorgabe) const {
        const auto t = wert(name);
        if (!t) return vorgabe;
        char* ende = nullptr;
        const long n = std::strtol(t->c_str(), &ende, 10);
        // Only a whole-string number counts as a number: "12a" is looked up as a path. A number at
        // or above kErsteGruppenNr is taken as a group key without checking. A lower number must
        // be an existing account, and otherwise it is an error without trying a path.
        if (!t->empty() && ende && *ende == '\0') {
            if (n >= kErsteGruppenNr || dm_.konten.Enthaelt(static_cast<std::int32_t>(n)))
                return static_cast<std::int32_t>(n);
        } else if (const std::int32_t nr = KontoNachPfad(dm_, *t); nr != -1 && nr != 0) {
            return nr;
        }
        throw Fehler(std::string("Unbekannter Eintrag für ") + name + ": " + *t);
    }
    std::int32_t kostenstelle(std::int32_t vorgabe) const {
        const auto t = wert("--costcentre");
        if (!t) return vorgabe;
        // "0" selects the bookings without a cost centre and "all" selects all of them. A name is
        // tried before an abbreviation, and a non-positive result from both is an error.
        if (*t == "0") return 0;
        if (*t == "all") return kAlleKostenstellen;
        std::int32_t n = KostenstelleNachName(dm_, *t);
        if (n <= 0) n = KostenstelleNachAbkuerzung(dm_, *t);
        if (n <= 0) throw Fehler("Unbekannte Kostenstelle: " + *t);
        return n;
    }
    template <class T> T wahl(const char* name, const std::map<std::string, T>& moegliche, T vorgabe) const {
        const auto t = wert(name);
        if (!t) return vorgabe;
        // The value must match a key exactly, including case.
        const auto it = moegliche.find(*t);
        if (it == moegliche.end()) throw Fehler(std::string("Ungültiger Wert für ") + name + ": " + *t);
        return it->second;
    }
    TDatum datum(const char* name) const {
        const auto t = wert(name);
        // A missing date means today, so a request with only --to covers today up to that date.
        if (!t) return Heute();
        const auto d = DatumLesen(*t);
        if (!d) throw Fehler(std::string("Ungültiges Datum für ") + name + ": " + *t);
        return *d;
    }

private:
    const Datenspeicher& dm_;
    std::map<std::string, std::string> werte_;
};

Listenwahl Liste(const Optionen& o) {
    // Defaults: grouped by type, sorted by date, subtotals shown, not real, subcategories not
    // shown separately.
    Listenwahl w;
    w.gruppe = o.wahl<Gruppe>("--group", GruppenNamen(), Gruppe::Typ);
    w.sortierung = o.wahl<Sortierung>("--sort", SortierungsNamen(), Sortierung::Datum);
    w.zwischensummen = !o.an("--no-subtotals");
    w.real = o.an("--real");
    w.unterrubrikenEinzeln = o.an("--subcategories");
    return w;
}

} // namespace

bool BlattPdfArt(const QString& art) {
    return kArten.contains(art);
}

int BlattPdfOption(const QString& name) {
    const auto it = kOptionen.find(name);
    return it == kOptionen.end() ? 0 : it->second;
}

std::unique_ptr<IPrint> BlattPdfBericht(const Datenspeicher& dm, const QString& art, const QString& zeitraum,
                                        const Pdfoptionen& optionen, QString& fehler) {
    try {
        const Optionen o(dm, optionen);
        const auto z = ZeitraumAusText(zeitraum.toStdString());
        if (!z) throw Fehler("Ungültiger Zeitraum: " + zeitraum.toStdString());
        // The matrix kind is the position minus 4: "matrix-time", at position 5, gives Matrixart
        // value 1.
        const int i = static_cast<int>(kArten.indexOf(art));
        if (i >= 4) {
            Matrixwahl w;
            w.art = static_cast<Matrixart>(i - 4);
            w.auswahl = o.eintrag("--accounts", kAlleKonten);
            w.zeitraum = *z;
            w.lang = !o.an("--short");
            // These three flags and --yearly are on by default, and their options switch them off.
            w.unterrubrikenEinzeln = !o.an("--no-subcategories");
            w.anteile = !o.an("--no-shares");
            w.monatlich = !o.an("--yearly");
            w.durchschnitt = o.an("--average");
            w.kstelle = o.kostenstelle(kAlleKostenstellen);
            // For the time matrix the matrix is computed here only to read its message; a
            // non-empty message becomes the error instead of a report.
            if (w.art == Matrixart::Zeit)
                if (const std::string m = RubrikMatrix(dm, w).meldung; !m.empty()) throw Fehler(m);
            const std::string knoten = KontenauswahlName(dm, w.auswahl);
            // Only the cost-centre matrix prefixes "Konto: " to the name of the selected node.
            return std::make_unique<TMatrixDruck>(
                dm, w, w.art == Matrixart::Kostenstelle ? "Konto: " + knoten : knoten);
        }
        Blattwahl w;
        w.art = static_cast<Blattart>(i);
        w.liste = Liste(o);
        w.storniert = o.an("--cancelled");
        w.direkteSteuer = o.an("--direct-tax");
        w.brutto = !o.an("--net");
        w.zeitraum = *z;
        switch (w.art) {
        case Blattart::Uebersicht:
            w.auswahl = o.eintrag("--accounts", kAlleKonten);
            w.rubrik = o.eintrag("--categories", kAlleRubriken);
            break;
        case Blattart::Konto:
            // Presence is checked first, because eintrag would otherwise return the default 0.
            if (!o.wert("--account")) throw Fehler("account-sheet braucht --account KONTO.");
            w.auswahl = o.eintrag("--account", 0);
            break;
        case Blattart::Rubrik:
            if (!o.wert("--category")) throw Fehler("category-sheet braucht --category RUBRIK.");
            w.auswahl = o.eintrag("--category", 0);
            break;
        case Blattart::Kostenstelle:
            if (!o.wert("--costcentre"))
                throw Fehler("costcentre-sheet braucht --costcentre NAME (0 für ohne Kostenstelle).");
            // The option is present, so the default 0 is never used here; "all" would give
            // kAlleKostenstellen and is rejected below.
            w.auswahl = o.kostenstelle(0);
            if (w.auswahl == kAlleKostenstellen)
                throw Fehler("costcentre-sheet braucht eine Kostenstelle oder 0.");
            break;
        }
        // Precedence of the sheet period: since the last reconciliation (account sheets only),
        // then --from/--to, else the period z given as text.
        if (w.art == Blattart::Konto && o.an("--since-reconciliation"))
            w.blattzeitraum = AbLetztemAbgleich(dm, w.auswahl);
        else if (o.wert("--from") || o.wert("--to"))
            w.blattzeitraum = FreierZeitraum(o.datum("--from"), o.datum("--to"));
        else
            w.blattzeitraum = BlattzeitraumVon(*z);
        return std::make_unique<TBlattDruck>(dm, w);
    } catch (const Fehler& f) {
        // The message is in German, as thrown above, and the caller gets null.
        fehler = QString::fromStdString(f.what());
        return nullptr;
    }
}

} // namespace kontorix::gui
