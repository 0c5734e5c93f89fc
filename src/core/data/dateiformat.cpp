#include "dateiformat.h"

#include "data/altdateien.h"
#include "dateisperre.h"
#include "kennwort.h"
#include "sicherungen.h"
#include "verschluesselung.h"
#include "wertstrom.h"

#include <algorithm>

namespace kontorix {
namespace {

bool istAktuellesFormat(const versionstyp& v) {
    return v.versionsnr > 500 && (v.programmkennung.empty() || v.programmkennung.starts_with("ZKX"));
}

void punktZuKomma(KText& t) {
    if (t.view().find('.') == std::string_view::npos) return;
    std::string s = t.str();
    std::replace(s.begin(), s.end(), '.', ',');
    t = s;
}

// Smallest possible size of one record in the file; bounds the memory a hostile count can claim.
constexpr std::size_t kMindestSatzgroesse = 22;

// A value that cannot be read names the record it stands in ("Eintrag 3"), counted from 1.
[[noreturn]] void eintragFehler(const UngueltigeDatei& e, std::int32_t i) {
    throw UngueltigeDatei(std::string(e.what()) + ", Eintrag " + std::to_string(i + 1));
}

template <class E, class Vorbereiten>
void abschnittLesen(Leser& l, Liste<E>& liste, Vorbereiten vorbereiten) {
    const std::int32_t n = l.anzahl();
    liste.Reservieren(std::min<std::size_t>(static_cast<std::size_t>(n), l.Rest() / kMindestSatzgroesse + 1));
    std::int32_t i = 0;
    try {
        for (; i < n; ++i)
            liste.AnfuegenMit([&](E& e) {
                vorbereiten(e);
                l.satz(e);
            });
    } catch (const UngueltigeDatei& e) {
        eintragFehler(e, i);
    }
}

template <class E> void abschnittLesen(Leser& l, Liste<E>& liste) {
    abschnittLesen(l, liste, [](E&) {});
}

// Bookings: read and fixed up; with `verwerfen` (a template) they are read and dropped.
void buchungsabschnittLesen(Leser& l, Liste<TBuchungObject>& liste, bool verwerfen, bool nettoAuch,
                            bool datumPruefen) {
    const std::int32_t n = l.anzahl();
    if (!verwerfen)
        liste.Reservieren(
            std::min<std::size_t>(static_cast<std::size_t>(n), l.Rest() / kMindestSatzgroesse + 1));
    const TDatum heute = Heute();
    auto lesen = [&](TBuchungObject& b) {
        l.satz(b);
        if (datumPruefen && b.daten.datum < 0) b.daten.datum = heute;
        punktZuKomma(b.daten.brutto);
        if (nettoAuch) punktZuKomma(b.daten.netto);
    };
    std::int32_t i = 0;
    try {
        for (; i < n; ++i) {
            if (verwerfen) {
                TBuchungObject b{};
                lesen(b);
            } else {
                liste.AnfuegenMit(lesen);
            }
        }
    } catch (const UngueltigeDatei& e) {
        eintragFehler(e, i);
    }
}

void textbausteinFEinfuegen(Datenspeicher& dm) {
    if (dm.textbausteine.Leer()) return;
    for (const auto& t : dm.textbausteine)
        if (t.daten.kuerzel == "#F") return;
    TTBSObject f{dm.EingebauterTextbaustein("#F", "[nächster Monat]")};
    // A list of two cannot take position 3; the block then goes to the end.
    const std::size_t pos =
        dm.textbausteine.Anzahl() < 2 ? 0 : std::min<std::size_t>(3, dm.textbausteine.Anzahl());
    dm.textbausteine.Einfuegen(pos, std::move(f));
}

template <class S, class E> void abschnittSchreiben(S& s, const Liste<E>& liste) {
    s.anzahl(static_cast<std::int32_t>(liste.Anzahl()));
    for (const E& e : liste)
        s.satz(const_cast<E&>(e)); // the writer only reads the fields
}

// ---- The extension block -----------------------------------------------------------------------
// After the master data: the text "KONTORIX-ERWEITERUNGEN", the block's version, a raw count of
// parts, and per part its kind (an integer) and the raw byte length of its contents. A part's length
// lets a damaged part be told from the next one; an unknown kind within a known version is damage,
// since a later build that adds a kind raises the version.

constexpr std::string_view kErweiterungsKennung = "KONTORIX-ERWEITERUNGEN";
constexpr std::int32_t kTeilZuordnungsregeln = 1;

/// A block of a version this build does not know; the file is refused, not read in part.
struct UnbekannteErweiterung {
    std::int32_t version;
};

bool erweiterungFolgt(std::string_view rest) {
    return rest.size() >= 2 + kErweiterungsKennung.size() &&
           static_cast<std::uint8_t>(rest[0]) == kTagKurztext &&
           static_cast<std::uint8_t>(rest[1]) == kErweiterungsKennung.size() &&
           rest.substr(2, kErweiterungsKennung.size()) == kErweiterungsKennung;
}

/// Reads the block at the start of `rest` into the store; returns the bytes it took.
std::size_t erweiterungenLesen(std::string_view rest, Datenspeicher& dm) {
    Leser kopf(rest);
    std::string kennung;
    kopf.text(kennung);
    std::int32_t version = 0;
    kopf.ganz(version);
    if (version > kErweiterungsVersion) throw UnbekannteErweiterung{version};
    if (version < 1)
        throw UngueltigeDatei("Erweiterungsversion " + std::to_string(version) + " ist ungültig");
    const std::int32_t teile = kopf.anzahl();
    std::size_t pos = kopf.Position();
    bool regelnGelesen = false;
    for (std::int32_t t = 0; t < teile; ++t) {
        Leser l(rest.substr(pos));
        std::int32_t art = 0;
        l.ganz(art);
        const std::int32_t laenge = l.anzahl();
        pos += l.Position();
        if (static_cast<std::size_t>(laenge) > rest.size() - pos) throw UngueltigeDatei("Dateiende");
        const std::string_view inhalt = rest.substr(pos, static_cast<std::size_t>(laenge));
        pos += inhalt.size();
        if (art != kTeilZuordnungsregeln || regelnGelesen)
            throw UngueltigeDatei("Erweiterungsteil " + std::to_string(art) +
                                  (regelnGelesen ? " doppelt" : " ist unbekannt"));
        regelnGelesen = true;
        Leser r(inhalt);
        abschnittLesen(r, dm.zuordnungsregeln);
        if (r.Rest() != 0)
            throw UngueltigeDatei("die Zuordnungsregeln enden " + std::to_string(r.Rest()) +
                                  " Bytes vor ihrem Teil");
    }
    return pos;
}

template <class S, class Ziel> void erweiterungenSchreiben(S& s, Ziel& z, const Datenspeicher& dm) {
    if (dm.zuordnungsregeln.Leer()) return; // a file without extensions keeps the plain format
    s.text(kErweiterungsKennung);
    s.ganz(kErweiterungsVersion);
    s.anzahl(1);
    s.ganz(kTeilZuordnungsregeln);
    std::string teil;
    Schreiber t(teil);
    abschnittSchreiben(t, dm.zuordnungsregeln);
    s.anzahl(static_cast<std::int32_t>(teil.size()));
    z.append(teil.data(), teil.size());
}

// Reads the sections of a file in the current format into the store. A damaged file names the
// list it broke in and how far it was read, so that the user can tell a cut-off copy from garbage.
// Returns the bytes left after the file's end.
// The header and the lists before the bookings: what a look at a file (its booking count) needs too.
void vorBuchungenLesen(Leser& l, Datenspeicher& dm, bool alsVorlage, const char*& abschnitt) {
    l.satz(dm.versionsdaten);
    if (alsVorlage) dm.versionsdaten.vorlagentext.clear();
    abschnitt = "Konten und Rubriken";
    abschnittLesen(l, dm.konten, [](TKontoObject&) {});
    dm.konten.AlleBearbeiten([](TKontoObject& k) { k.analyse.kontonr = k.daten.nr; });
    abschnitt = "Textbausteine";
    abschnittLesen(l, dm.textbausteine);
    textbausteinFEinfuegen(dm);
    abschnitt = "Kostenstellen";
    abschnittLesen(l, dm.kostenstellen);
    abschnitt = "Filter";
    abschnittLesen(l, dm.filter, [](TBuchungObject& f) { f.daten = NeuerFilter(); });
    abschnitt = "Mehrwertsteuersätze";
    abschnittLesen(l, dm.mwstsaetze);
    abschnitt = "Druckeinstellungen";
    abschnittLesen(l, dm.druckeinstellungen);
    while (dm.druckeinstellungen.Anzahl() < kEinstellungsIndizesGeladen)
        dm.druckeinstellungen.Anfuegen(
            {StandardDruckeinstellung(static_cast<int>(dm.druckeinstellungen.Anzahl()))});
    abschnitt = "Ansichtseinstellungen";
    abschnittLesen(l, dm.nutzereinstellungen);
    while (dm.nutzereinstellungen.Anzahl() < kEinstellungsIndizesGeladen)
        dm.nutzereinstellungen.Anfuegen(
            {StandardNutzereinstellung(static_cast<int>(dm.nutzereinstellungen.Anzahl()))});
}

std::size_t inhaltLesen(Datenspeicher& dm, std::string_view bytes, bool alsVorlage) {
    Leser l(bytes);
    const char* abschnitt = "Dateikopf";
    try {
        vorBuchungenLesen(l, dm, alsVorlage, abschnitt);
        abschnitt = "Buchungen";
        buchungsabschnittLesen(l, dm.buchungen, alsVorlage, true, true);
        abschnitt = "Vorlagen";
        buchungsabschnittLesen(l, dm.vorlagen, false, false, false);
        abschnitt = "Terminbuchungen";
        buchungsabschnittLesen(l, dm.terminbuchungen, alsVorlage, false, false);
        abschnitt = "regelmäßige Buchungen";
        buchungsabschnittLesen(l, dm.rgmbuchungen, alsVorlage, false, false);
        abschnitt = "Stammdaten";
        l.satz(dm.stammdaten);
        const std::string_view rest = bytes.substr(bytes.size() - l.Rest());
        if (!erweiterungFolgt(rest)) return rest.size();
        abschnitt = "Erweiterungen";
        try {
            return rest.size() - erweiterungenLesen(rest, dm);
        } catch (const UngueltigeDatei& e) {
            std::string grund = e.what();
            if (grund.starts_with("Dateiende")) grund.replace(0, 9, "die Datei endet vorzeitig");
            throw UngueltigeDatei(grund + " (im Abschnitt \"Erweiterungen\" ab Byte " +
                                  std::to_string(bytes.size() - rest.size()) + " von " +
                                  std::to_string(bytes.size()) + ")");
        }
    } catch (const UngueltigeDatei& e) {
        std::string grund = e.what();
        if (grund.starts_with("Dateiende")) grund.replace(0, 9, "die Datei endet vorzeitig");
        throw UngueltigeDatei(grund + " (im Abschnitt \"" + abschnitt + "\", Byte " +
                              std::to_string(bytes.size() - l.Rest()) + " von " +
                              std::to_string(bytes.size()) + ")");
    }
}

VersionErgebnis versionAusBytes(std::string_view bytes) {
    VersionErgebnis r;
    try {
        Leser l(bytes);
        l.satz(r.version);
        r.erfolg = true;
    } catch (const UngueltigeDatei&) {
        r.version = versionstyp{};
        r.version.versionsnr = -1;
    }
    return r;
}

} // namespace

std::string UeberhangMeldung(const std::string& pfad, std::size_t bytes) {
    return "Die Datei " + pfad + " enthält nach ihrem Ende noch " + std::to_string(bytes) +
           " Bytes, die nicht gelesen wurden. Beim nächsten Speichern fallen sie weg.";
}

VersionErgebnis VersionLesen(const std::string& pfad) {
    if (!DateiExistiert(pfad)) {
        VersionErgebnis r;
        r.erfolg = true;
        r.version.versionsnr = -1;
        return r;
    }
    std::string bytes;
    if (!DateiEinlesen(pfad, bytes)) {
        VersionErgebnis r;
        r.version.versionsnr = -1;
        return r;
    }
    return versionAusBytes(bytes);
}

std::optional<std::size_t> BuchungenZaehlen(const std::string& pfad) {
    // The count stands after the master lists, which are small: the file's start mostly holds it.
    std::string bytes;
    for (std::size_t n = std::size_t{1} << 20;; n *= 16) {
        if (!DateiAnfangLesen(pfad, bytes, n)) return std::nullopt;
        try {
            Datenspeicher dm;
            Leser l(bytes);
            const char* abschnitt = "";
            vorBuchungenLesen(l, dm, false, abschnitt);
            if (!istAktuellesFormat(dm.versionsdaten)) return std::nullopt;
            return static_cast<std::size_t>(l.anzahl());
        } catch (const UngueltigeDatei&) {
            if (bytes.size() < n) return std::nullopt; // the whole file was read
        }
    }
}

bool DatenbestandVorhanden(const std::string& pfad) {
    // The version record is the first of a few hundred bytes.
    std::string anfang;
    if (!DateiAnfangLesen(pfad, anfang, 64 * 1024)) return false;
    if (IstVerschluesselt(anfang)) return true;
    const VersionErgebnis v = versionAusBytes(anfang);
    return v.erfolg && istAktuellesFormat(v.version);
}

std::string UnbekannteErweiterungMeldung(const std::string& pfad, std::int32_t version) {
    return "Die Datei " + pfad + " enthält Erweiterungen der Version " + std::to_string(version) +
           ", die dieses Programm nicht kennt (es liest Erweiterungen bis Version " +
           std::to_string(kErweiterungsVersion) +
           ").\rBitte öffnen Sie die Datei mit einer neueren Version von Kontorix. Die Datei wurde nicht "
           "geöffnet und bleibt unverändert.";
}

std::string BeschaedigtMeldung(const std::string& pfad, const std::string& grund) {
    return "Die Datei " + pfad + " ist beschädigt und kann nicht gelesen werden:\r" + grund + ".";
}

int DateiLaden(Datenspeicher& dm, const std::string& pfad, bool alsVorlage, IRueckfragen& fragen,
               DateiKennung* kennung) {
    const Datenspeicher::Neuaufbau neuaufbau(dm);
    DateiPuffer puffer;
    if (kennung) *kennung = DateiKennung{};
    if (!DateiEinlesen(pfad, puffer, kennung)) {
        dm.schreibgeschuetzt = false;
        dm.versionsdaten = versionstyp{};
        dm.versionsdaten.versionsnr = -1;
        dm.DateilistenLeeren();
        return kNichtGeladen; // the callers report a missing file themselves
    }
    return DateiLadenAusSpeicher(dm, puffer.view(), pfad, alsVorlage, fragen);
}

int DateiLadenAusSpeicher(Datenspeicher& dm, std::string_view bytes, const std::string& pfad, bool alsVorlage,
                          IRueckfragen& fragen) {
    if (IstVerschluesselt(bytes)) {
        // What can be said without the password is said first; the password opens the seal or not.
        if (const Entschluesselt e = VerschluesseltenKopfPruefen(bytes); e != Entschluesselt::Ok) {
            fragen.Fehler(EntschluesselungsMeldung(pfad, e));
            return kNichtGeladen;
        }
        std::string klartext;
        std::shared_ptr<const Dateischluessel> schluessel;
        const KennwortAntwort antwort =
            fragen.Kennwort(KennwortArt::Verschluesselung, [&](const std::string& eingabe) {
                return Entschluesseln(bytes, eingabe, klartext, schluessel) == Entschluesselt::Ok;
            });
        if (antwort != KennwortAntwort::Richtig) return kNichtGeladen;
        // A sealed file that holds another sealed file is no file of ours.
        if (IstVerschluesselt(klartext)) {
            fragen.Fehler(BeschaedigtMeldung(pfad, "verschlüsselter Inhalt in verschlüsselter Datei"));
            return kNichtGeladen;
        }
        const int r = DateiLadenAusSpeicher(dm, klartext, pfad, alsVorlage, fragen);
        if (r != kNichtGeladen) dm.schluessel = std::move(schluessel);
        return r;
    }
    const Datenspeicher::Neuaufbau neuaufbau(dm);
    dm.schluessel.reset();
    dm.schreibgeschuetzt = false;
    dm.versionsdaten = versionstyp{};
    dm.DateilistenLeeren();
    dm.versionsdaten = versionAusBytes(bytes).version;

    int ergebnis = kNichtGeladen;
    if (istAktuellesFormat(dm.versionsdaten)) {
        std::size_t rest = 0;
        try {
            rest = inhaltLesen(dm, bytes, alsVorlage);
        } catch (const UngueltigeDatei& e) {
            // What was read stays, the caller opens nothing; the user learns which file and why.
            fragen.Fehler(BeschaedigtMeldung(pfad, e.what()));
            return kNichtGeladen;
        } catch (const UnbekannteErweiterung& e) {
            // Opening it in part and saving would lose what a later version stored there.
            fragen.Fehler(UnbekannteErweiterungMeldung(pfad, e.version));
            return kNichtGeladen;
        }
        // Whatever follows the end was not read and would be gone after the next save.
        if (rest > 0) {
            Meldungsanfrage m;
            m.text = UeberhangMeldung(pfad, rest);
            m.typ = MeldungsTyp::Warnung;
            m.knoepfe = knopf::Ok;
            fragen.Melden(m);
        }
        dm.TextvorschlaegeNeu(dm.einstellungen.textvorschlaege);
        const std::string ext = Erweiterung(pfad);
        if (ext == ".zk_") {
            ergebnis = kSicherungGeladen;
        } else {
            ergebnis = kGeladen;
            if (ext == ".zkx") dm.einstellungen.letztedatei = pfad;
        }
    } else if (dm.versionsdaten.versionsnr <= 500) {
        dm.versionsdaten.versionsnr = -1;
    } else {
        dm.versionsdaten.versionsnr = -2;
        fragen.Fehler(kFremdeDateiMeldung);
    }

    if (dm.versionsdaten.versionsnr == -1 && !alsVorlage) {
        dm.NeuerDatenbestand(false);
        if (AltdateiKonvertieren(dm, pfad, fragen)) ergebnis = kKonvertiert;
    }

    if (ergebnis != kNichtGeladen) {
        const std::string dateikennwort = dm.stammdaten.dateikennwort;
        if (!dateikennwort.empty()) {
            const auto antwort = fragen.Kennwort(KennwortArt::Dateikennwort, [&](const std::string& eingabe) {
                return KennwortPasst(dateikennwort, eingabe);
            });
            if (antwort != KennwortAntwort::Richtig) ergebnis = kNichtGeladen;
        }
        const std::string schutz = dm.stammdaten.schreibschutzkennwort;
        if (ergebnis != kNichtGeladen && !schutz.empty()) {
            const auto antwort =
                fragen.Kennwort(KennwortArt::Schreibschutzkennwort,
                                [&](const std::string& eingabe) { return KennwortPasst(schutz, eingabe); });
            // Giving up on the write-protection password still opens the file, but only for reading.
            if (antwort != KennwortAntwort::Richtig) dm.schreibgeschuetzt = true;
        }
    }
    return ergebnis;
}

namespace {

template <class Ziel> void bytesSchreiben(const Datenspeicher& dm, Ziel& z) {
    z.reserve(4096 + 200 * (dm.buchungen.Anzahl() + dm.vorlagen.Anzahl() + dm.terminbuchungen.Anzahl() +
                            dm.rgmbuchungen.Anzahl()));
    SchreiberT<Ziel> s(z);
    s.satz(const_cast<versionstyp&>(dm.versionsdaten)); // the writer only reads the fields
    abschnittSchreiben(s, dm.konten);
    abschnittSchreiben(s, dm.textbausteine);
    abschnittSchreiben(s, dm.kostenstellen);
    abschnittSchreiben(s, dm.filter);
    abschnittSchreiben(s, dm.mwstsaetze);
    abschnittSchreiben(s, dm.druckeinstellungen);
    abschnittSchreiben(s, dm.nutzereinstellungen);
    abschnittSchreiben(s, dm.buchungen);
    abschnittSchreiben(s, dm.vorlagen);
    abschnittSchreiben(s, dm.terminbuchungen);
    abschnittSchreiben(s, dm.rgmbuchungen);
    s.satz(const_cast<stammdatentyp&>(dm.stammdaten));
    erweiterungenSchreiben(s, z, dm);
}

} // namespace

std::string DateiBytes(const Datenspeicher& dm) {
    std::string z;
    bytesSchreiben(dm, z);
    return z;
}

SpeicherErgebnis DateiSpeichern(Datenspeicher& dm, const std::string& pfad, DateiKennung* kennung) {
    if (kennung && kennung->vorhanden && plattform::Kennung(pfad) != *kennung) {
        SpeicherErgebnis abgelehnt{false, FremdGeaendertMeldung(pfad), {}};
        abgelehnt.fremdGeaendert = true;
        return abgelehnt;
    }
    Dateibytes bytes;
    bytesSchreiben(dm, bytes);
    // The new file replaces the name, not the file: other hard links would keep the old contents.
    const bool weitereNamen = plattform::Verknuepfungen(plattform::LinkAufgeloest(pfad)) > 1;
    // The version on disk is kept before it is replaced (a backup copy of its own is not).
    std::string sicherung;
    if (Erweiterung(pfad) != ".zk_" && DatenbestandVorhanden(pfad))
        sicherung = SicherungAnlegen(pfad, SicherungsregelAus(dm.einstellungen));
    SpeicherErgebnis r =
        dm.schluessel ? AtomarSchreiben(pfad, Verschluesseln(*dm.schluessel,
                                                             std::string_view(bytes.data(), bytes.size())))
                      : AtomarSchreiben(pfad, std::string_view(bytes.data(), bytes.size()));
    if (!r.erfolg) return r;
    if (weitereNamen)
        r.hinweis =
            "Die Datei " + pfad +
            " hat weitere Namen (harte Verknüpfungen). Gespeichert wurde unter diesem Namen; die anderen "
            "Namen zeigen weiter den vorigen Stand.";
    if (!sicherung.empty()) r.hinweis = r.hinweis.empty() ? sicherung : r.hinweis + "\r" + sicherung;
    if (kennung) *kennung = plattform::Kennung(pfad);
    if (Erweiterung(pfad) == ".zkx") dm.einstellungen.letztedatei = pfad;
    dm.schreibgeschuetzt = false;
    return r;
}

bool NotizenLaden(Datenspeicher& dm, const std::string& pfad) {
    dm.notizen.Leeren();
    std::string bytes;
    if (!DateiEinlesen(pfad, bytes)) return false;
    try {
        Leser l(bytes);
        abschnittLesen(l, dm.notizen);
    } catch (const UngueltigeDatei&) {
        return false; // notes read so far are kept
    }
    return true;
}

SpeicherErgebnis NotizenSpeichern(const Datenspeicher& dm, const std::string& pfad) {
    std::string z;
    Schreiber s(z);
    abschnittSchreiben(s, dm.notizen);
    return AtomarSchreiben(pfad, z);
}

bool AltdateiKonvertieren(Datenspeicher& dm, const std::string& pfad, IRueckfragen& fragen) {
    if (!DateiExistiert(pfad)) {
        fragen.Fehler(kAltdateiNichtGefunden);
        return false;
    }
    std::string bytes;
    if (!DateiEinlesen(pfad, bytes)) {
        fragen.Fehler(kAltdateiUngueltig);
        return false;
    }
    return AltdateiLesen(dm, bytes, fragen);
}

} // namespace kontorix
