// The booking dialog's OK: the fields read into the record, the checks in their fixed order (the
// last failing one speaks), the warnings the user may accept, the change test, the confirmations
// the settings ask for, and storing the record where its mode belongs.

#include "bookings/buchungdialog.h"

#include "basis/textcodec.h"
#include "masterdata/stammlisten.h"
#include "masterdata/textbausteine.h"

namespace kontorix {
namespace {

// Builds a yes/no confirmation request around the given text.
Meldungsanfrage frage(std::string text) {
    Meldungsanfrage a;
    a.text = std::move(text);
    a.typ = MeldungsTyp::Bestaetigung;
    a.knoepfe = knopf::Ja | knopf::Nein;
    return a;
}

} // namespace

// Builds the record from the original with the dialog fields laid over it. Pruefen, Geaendert,
// OkKlick and Speichern all go through this method, so they all see the same record.
buchungstyp TBuchungDatenModell::Satz() const {
    buchungstyp b = original_;
    if (modus_ == BuchungsModus::Buchung || modus_ == BuchungsModus::Terminbuchung ||
        modus_ == BuchungsModus::Import)
        b.datum = DatumLesen(datum_).value_or(Heute());
    if (istRgm()) {
        // A recurring booking's due date replaces the booking date, and each date is taken only if
        // it reads.
        if (const auto d = DatumLesen(faellig_)) b.datum = *d;
        if (const auto d = DatumLesen(ende_)) b.endedatum = *d;
        b.unbegrenzt = unbegrenzt_;
        b.intervall = intervall_;
        b.monate = monate_;
    }
    if (modus_ == BuchungsModus::Vorlage || istRgm()) b.name = name_;
    // An unresolved first account (-1) is stored as 0.
    b.konto1 = konto1_ != -1 ? konto1_ : 0;
    b.belegnr = belegnr_;
    b.buchungstext = buchungstext_;
    b.bemerkung = bemerkung_;
    b.storniert = storniert_;
    const bool steuerlos = !dm_.stammdaten.mwstaktiv || istUmbuchung();
    // For a transfer, or when VAT is off, the rate goes in as 0 while the gross and net fields are
    // kept as they are.
    BetraegeSetzen(b, {brutto_, netto_, steuerlos ? 0.0 : SatzWert(satz_)});
    b.eingabeart1 = alsBrutto_ || nurSteuer();
    b.eingabeart2 = steuerVonHand_ && !steuerlos && !nurSteuer();
    const std::int32_t kstelle = KostenstelleNachEingabe(dm_, kostenstelle_);
    // A transfer never carries a cost centre, and an input that matches none stores 0.
    b.kstelle = istUmbuchung() || kstelle < 0 ? 0 : kstelle;
    // When the counter-account resolved to a kind, that kind sets typ and may replace konto2, for
    // example with a sub-category. Otherwise typ stays as in the original.
    if (konto2_.art) {
        b.typ = konto2_.art->typ;
        b.konto2 = konto2_.art->konto2;
    } else {
        b.konto2 = konto2_.gefunden != -1 ? konto2_.gefunden : 0;
    }
    // This runs last because it may swap konto1 and konto2 for a negative transfer, and both must
    // already be set.
    UmbuchungRichten(b);
    return b;
}

// Every failing check assigns p and replaces what came before, so the order below decides which
// message is shown. Warnings W1 to W3 are set as well and are likewise overwritten by a later
// failure.
Pruefung TBuchungDatenModell::Pruefen() const {
    const buchungstyp b = Satz();
    const init_daten& e = dm_.einstellungen;
    Pruefung p;
    auto fehler = [&p](int check, std::string meldung, DialogFeld feld) {
        p = Pruefung{check, std::move(meldung), feld, Warnung::Keine};
    };

    if (istRgm()) {
        const auto faellig = DatumLesen(faellig_);
        const auto ende = DatumLesen(ende_);
        if (!faellig) fehler(1, "Buchen nicht möglich!\rDatum ist ungültig!", DialogFeld::Faellig);
        if (!unbegrenzt_ && !ende)
            fehler(2, "Buchen nicht möglich!\rEnddatum ist ungültig!", DialogFeld::Endedatum);
        // The message ends at its exclamation mark; no quotation mark follows it.
        if (!unbegrenzt_ && faellig && ende && *ende <= *faellig)
            fehler(3, "Buchen nicht möglich!\rEnddatum liegt vor der ersten Fälligkeit!",
                   DialogFeld::Endedatum);
    }
    // A day the file cannot hold would come back as another one after the next load.
    const auto ausserhalb = [](const std::string& text) {
        // Only dates that do read are judged here; unreadable ones fall to checks 1, 2 and 20.
        const auto d = DatumLesen(text);
        return d && !DatumSpeicherbar(*d);
    };
    if (istRgm()) {
        if (ausserhalb(faellig_)) fehler(17, kDatumAusserhalb, DialogFeld::Faellig);
        if (!unbegrenzt_ && ausserhalb(ende_)) fehler(17, kDatumAusserhalb, DialogFeld::Endedatum);
    } else if ((modus_ == BuchungsModus::Buchung || modus_ == BuchungsModus::Terminbuchung ||
                modus_ == BuchungsModus::Import) &&
               ausserhalb(datum_)) {
        fehler(17, kDatumAusserhalb, DialogFeld::Datum);
    }
    if (textZuLang_)
        fehler(18,
               "Buchen nicht möglich!\rDie Textbausteine ergeben einen Text von mehr als " +
                   std::to_string(kTextbausteinHoechstlaenge) + " Zeichen!",
               DialogFeld::Buchungstext);
    bool w1 = false;
    // The receipt-number warning is skipped once the belegnummer setting is on.
    if (mitBelegpruefung() && belegnr_.empty() && !e.belegnummer) {
        w1 = true;
        p = Pruefung{4, kMeldungW1, DialogFeld::Belegnr, Warnung::W1};
    }
    if (mitBelegpruefung() && !dm_.kostenstellen.Leer() && kostenstelleAktiv() && kostenstelle_.empty() &&
        !e.kstelle)
        p = w1 ? Pruefung{5, kMeldungW3, DialogFeld::Belegnr, Warnung::W3}
               : Pruefung{5, kMeldungW2, DialogFeld::Kostenstelle, Warnung::W2};
    if (buchungstext_.empty() && !e.buchungstext)
        fehler(6, "Buchen nicht möglich!\rBuchungstext darf nicht leer sein!", DialogFeld::Buchungstext);
    // Whatever field took the input: a net amount of 0 makes a gross amount of 0 just as well.
    if (modus_ != BuchungsModus::Vorlage && !e.nullbuchung && brutto_.null())
        fehler(7, "Buchen nicht möglich!\rGeldbetrag darf nicht 0,00 sein!",
               alsBrutto_ || nurSteuer() ? DialogFeld::Betrag : DialogFeld::Netto);
    if (satzFeldAktiv() && satz_.empty())
        fehler(8, "Buchen nicht möglich!\rMehrwertsteuersatz wurde nicht angegeben", DialogFeld::Satz);
    if (!kostenstelle_.empty() && KostenstelleNachEingabe(dm_, kostenstelle_) == -1)
        fehler(9, "Buchen nicht möglich!\rKostenstelle unbekannt!", DialogFeld::Kostenstelle);
    // konto2_.art is empty when the counter-account could not be resolved to a booking kind.
    if (!konto2_.art) fehler(10, "Buchen nicht möglich!\rKonto unbekannt oder ungültig!", DialogFeld::Konto2);
    if (konto1_ == -1)
        fehler(11, "Buchen nicht möglich!\rKonto unbekannt oder ungültig!", DialogFeld::Konto1);
    // The compared numbers come from Satz, after any transfer swap; a swap does not change whether
    // the two are equal.
    if (konto1_ != -1 && konto2_.art && b.konto1 == b.konto2)
        fehler(12, "Buchen nicht möglich!\rKonten sind identisch!", DialogFeld::Konto2);

    auto nameVergeben = [&](const Liste<TBuchungObject>& liste) {
        for (const TBuchungObject& o : liste)
            if (o.daten.nr != original_.nr && gleichOhneGross(o.daten.name.view(), name_)) return true;
        return false;
    };
    if (modus_ == BuchungsModus::Vorlage) {
        if (name_.empty()) fehler(13, "Vorlagenname darf nicht leer sein.", DialogFeld::Name);
        if (!name_.empty() && nameVergeben(dm_.vorlagen))
            fehler(14, "Vorlagenname existiert bereits.", DialogFeld::Name);
    }
    if (istRgm()) {
        if (name_.empty())
            fehler(15, "Regelmäßige Buchung anlegen nicht möglich!\rName darf nicht leer sein!",
                   DialogFeld::Name);
        if (!name_.empty() && nameVergeben(dm_.rgmbuchungen))
            fehler(16, "Name für regelmäßige Buchung existiert bereits!", DialogFeld::Name);
    }
    // What the user typed is never replaced by another day or amount: a field that reads as nothing
    // comes before every other check, so that the message names it.
    const int stellen = dm_.stammdaten.dezimalstellen;
    const std::string nicht = "Buchen nicht möglich!\r";
    // Checks 19 and 20 come last so that an unreadable amount or date always gives the message.
    if (!ungueltigeSteuer_.empty())
        fehler(19, nicht + BetragUngueltigMeldung(ungueltigeSteuer_, stellen), DialogFeld::Steuer);
    if (!ungueltigerBetrag_.empty())
        fehler(19, nicht + BetragUngueltigMeldung(ungueltigerBetrag_, stellen),
               alsBrutto_ || nurSteuer() ? DialogFeld::Betrag : DialogFeld::Netto);
    if (!istRgm() &&
        (modus_ == BuchungsModus::Buchung || modus_ == BuchungsModus::Terminbuchung ||
         modus_ == BuchungsModus::Import) &&
        !DatumLesen(datum_))
        fehler(20, nicht + DatumUngueltigMeldung(datum_), DialogFeld::Datum);
    return p;
}

bool TBuchungDatenModell::Geaendert() const {
    if (neu_) return true;
    const buchungstyp b = Satz();
    const buchungstyp& o = original_;
    auto betrag = [](const KText& t) { return BetragOderNull(t); };
    bool anders = b.datum != o.datum || b.endedatum != o.endedatum || b.buchungstext != o.buchungstext ||
                  b.name != o.name || betrag(b.brutto) != betrag(o.brutto) ||
                  betrag(b.netto) != betrag(o.netto) || b.belegnr != o.belegnr ||
                  b.bemerkung != o.bemerkung || SatzText(b.mwstsatz) != SatzText(o.mwstsatz) ||
                  b.kstelle != o.kstelle || b.konto1 != o.konto1 || b.konto2 != o.konto2;
    // Interval and months matter only for recurring bookings.
    if (istRgm()) anders = anders || b.intervall != o.intervall || b.monate != o.monate;
    return anders;
}

bool TBuchungDatenModell::AlsTerminbuchung() const {
    // Only a new record in plain booking mode can be diverted, and only with the box ticked and a
    // date strictly after today.
    if (modus_ != BuchungsModus::Buchung || !neu_) return false;
    const auto d = DatumLesen(datum_);
    return alsTermin_ && d && *d > Heute();
}

OkErgebnis TBuchungDatenModell::OkKlick(IRueckfragen& fragen) {
    if (dm_.schreibgeschuetzt) return {};
    // Text modules are replaced before Pruefen and Satz run, so both work on the state that step
    // leaves.
    textbausteineErsetzen(true, true);
    init_daten& e = dm_.einstellungen;

    const Pruefung p = Pruefen();
    // A hard error is shown with a single OK button; the result names the field for focus.
    if (!p.gueltig() && p.warnung == Warnung::Keine) {
        Meldungsanfrage a;
        a.text = p.meldung;
        a.typ = MeldungsTyp::Eigen;
        a.knoepfe = knopf::Ok;
        a.titel = kFehlerTitel;
        fragen.Melden(a);
        return {false, p.feld, p.meldung};
    }
    // The import's own rule (a bank debit never becomes income) holds even for a record not edited,
    // and comes before the warnings: no question is asked about a record that cannot be kept.
    if (modus_ == BuchungsModus::Import && importPruefen_) {
        // An empty reason means the import accepts the record.
        if (std::string grund = importPruefen_(Satz()); !grund.empty()) {
            Meldungsanfrage a;
            a.text = grund;
            a.typ = MeldungsTyp::Eigen;
            a.knoepfe = knopf::Ok;
            a.titel = kFehlerTitel;
            fragen.Melden(a);
            return {false, DialogFeld::Konto2, std::move(grund)};
        }
    }

    if (p.warnung != Warnung::Keine) {
        int antwort = mrJa;
        if (p.warnung == Warnung::W1) {
            // W1 and W2 each go through their own "do not show again" setting.
            antwort = FrageMitSchalter(fragen, e.belegnummer, frage(p.meldung), true);
        } else if (p.warnung == Warnung::W2) {
            antwort = FrageMitSchalter(fragen, e.kstelle, frage(p.meldung), true);
        } else {
            // W3 covers both warnings, so its tick box sets both settings at once. A negative
            // answer carries the ticked box, and its absolute value is the button: -mrJa switches
            // both off and goes on.
            Meldungsanfrage a = frage(p.meldung);
            a.haken = kNichtMehrAnzeigen;
            antwort = fragen.Melden(a);
            if (antwort < 0) e.belegnummer = e.kstelle = true;
            antwort = antwort < 0 ? -antwort : antwort;
        }
        if (antwort != mrJa) return {false, p.feld, p.meldung};
    }

    // An unchanged record is accepted without further questions.
    if (!Geaendert()) return {true, DialogFeld::Keins, {}};

    const bool buchen = modus_ == BuchungsModus::Buchung || modus_ == BuchungsModus::Terminbuchung;
    // Only the booking modes ask about a reversal; a refusal puts focus on the amount field that
    // was typed.
    if (buchen && IstRueckbuchung(Satz(), dm_.stammdaten.ausgabevorzeichen) &&
        FrageMitSchalter(fragen, e.meldungnegativbuchung, frage(kFrageRueckbuchung)) != mrJa)
        return {false, alsBrutto_ || nurSteuer() ? DialogFeld::Betrag : DialogFeld::Netto,
                kFrageRueckbuchung};
    if (buchen) {
        // A new booking and an overwrite ask different questions, each under its own setting.
        const char* text = neu_ ? kFrageBuchen : kFrageUeberschreiben;
        if (FrageMitSchalter(fragen, neu_ ? e.meldungbuchung : e.meldungueberschreiben, frage(text)) != mrJa)
            return {false, DialogFeld::Keins, text};
    }
    if (modus_ == BuchungsModus::RgmAusFaelligkeit &&
        FrageMitSchalter(fragen, e.meldungeinzelrgm, frage(kFrageEinzelRgm)) != mrJa)
        return {false, DialogFeld::Keins, kFrageEinzelRgm};
    return {true, DialogFeld::Keins, {}};
}

// Import records are never stored here. A new booking goes through BuchungenBuchen, which may file
// it as a scheduled booking. All other cases fall through to append or replace in the list chosen
// by the mode.
std::optional<Gebucht> TBuchungDatenModell::Speichern() {
    buchungstyp b = Satz();
    Buchungsliste liste = Buchungsliste::Buchungen;
    switch (modus_) {
    case BuchungsModus::Import:
        return std::nullopt;
    case BuchungsModus::Buchung:
        // An edited booking leaves the switch with liste still Buchungen.
        if (neu_) {
            const auto gebucht =
                BuchungenBuchen(dm_, std::span<const buchungstyp>(&b, 1), AlsTerminbuchung());
            if (gebucht.empty()) return std::nullopt;
            return gebucht.front();
        }
        break;
    case BuchungsModus::Vorlage:
        liste = Buchungsliste::Vorlagen;
        break;
    case BuchungsModus::Terminbuchung:
        liste = Buchungsliste::Terminbuchungen;
        break;
    case BuchungsModus::RgmBuchung:
    case BuchungsModus::RgmAusFaelligkeit:
        liste = Buchungsliste::Rgmbuchungen;
        break;
    }
    // Only bookings feed the suggestion lists on their own.
    if (liste != Buchungsliste::Buchungen) {
        if (!b.buchungstext.empty()) dm_.buchungstexte.insert(b.buchungstext.str());
        if (!b.bemerkung.empty()) dm_.bemerkungen.insert(b.bemerkung.str());
    }
    // The flag tells the caller which list the stored number belongs to.
    const bool termin = liste == Buchungsliste::Terminbuchungen;
    if (neu_) {
        // A new recurring booking without an id gets one; if none can be made, nothing is stored.
        if (liste == Buchungsliste::Rgmbuchungen && b.kennung.empty()) {
            const auto kennung = dm_.NeueRgmKennung();
            if (!kennung) return std::nullopt;
            b.kennung = *kennung;
        }
        const auto nr = EintragAnfuegen(dm_, liste, std::move(b));
        if (!nr) return std::nullopt;
        return Gebucht{termin, *nr};
    }
    // An edit is found by the original's number, and EintragErsetzen keeps that number.
    const std::int64_t pos = BuchungIndex(dm_, original_.nr, liste);
    if (pos < 0 || !EintragErsetzen(dm_, liste, static_cast<std::size_t>(pos), std::move(b)))
        return std::nullopt;
    return Gebucht{termin, original_.nr};
}

} // namespace kontorix
