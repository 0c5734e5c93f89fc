#include "dokument.h"

#include "wiederherstellung.h"

#include <cassert>
#include <memory>
#include <utility>

namespace kontorix {

namespace {

std::size_t saetzeIn(const Schritt& s) {
    return s.aenderungen.size();
}

Aenderungsart umgekehrt(Aenderungsart a) {
    switch (a) {
    case Aenderungsart::Einfuegen:
        return Aenderungsart::Entfernen;
    case Aenderungsart::Entfernen:
        return Aenderungsart::Einfuegen;
    default:
        return a;
    }
}

} // namespace

Dokument::Dokument() {
    dm_.Protokoll().Einschalten(true);
    dm_.ProtokollNeuBeginnen();
    dm_.SchrittablageSetzen([this](Schritt&& s) { Ablegen(std::move(s)); });
    dm_.NebenaenderungSetzen([this] { EinstellungGeaendert(); });
}

Dokument::~Dokument() = default;

int Dokument::Laden(const std::string& pfad, bool alsVorlage, IRueckfragen& fragen, DateiKennung* kennung) {
    WiederherstellungEntfernen();
    const int ergebnis = DateiLaden(dm_, pfad, alsVorlage, fragen, kennung);
    sperre_.Freigeben();
    kennung_ = kennung ? *kennung : DateiKennung{};
    pfad_ = pfad;
    Neuaufbau();
    wiederherstellungGestoert_ = false;
    return ergebnis;
}

SperrErgebnis Dokument::SperreFuer(const std::string& pfad) const {
    if (!sperrt_ || (sperre_.Gehalten() && sperre_.Datei() == plattform::LinkAufgeloest(pfad))) {
        SperrErgebnis r;
        r.stand = SperrErgebnis::Stand::Genommen; // nothing to take: the caller guards, or we hold it
        return r;
    }
    return DateiSperren(pfad, wartenMs_);
}

Oeffnungsergebnis Dokument::Oeffnen(const std::string& pfad, IRueckfragen& fragen, const Oeffnungswunsch& w) {
    Oeffnungsergebnis r;
    SperrErgebnis sperre = SperreFuer(pfad);
    if (sperre.stand == SperrErgebnis::Stand::Belegt) {
        r.belegt = true;
        r.sperrMeldung = sperre.meldung;
        if (w.belegtAblehnen) return r;
    }
    // Read beside the open file, so that nothing of it is lost when this one cannot be had.
    auto gelesen = std::make_unique<Datenspeicher>();
    gelesen->einstellungen = dm_.einstellungen;
    DateiKennung kennung;
    r.ergebnis = DateiLaden(*gelesen, pfad, false, fragen, &kennung);
    if (r.ergebnis == kNichtGeladen) return r;
    // Reading is safe while another writer has it; saving over it would lose that writer's changes.
    if (r.belegt) gelesen->schreibgeschuetzt = true;
    if (w.vorTausch) w.vorTausch();
    // The changes of the file open until now were given up for this one.
    WiederherstellungEntfernen();
    {
        const Datenspeicher::Neuaufbau neu(dm_);
        dm_.DateiinhaltTauschen(*gelesen);
        dm_.einstellungen.letztedatei = gelesen->einstellungen.letztedatei;
    }
    if (!sperrt_ || sperre.stand != SperrErgebnis::Stand::Genommen)
        sperre_ = Dateisperre{};
    else if (sperre.sperre.Gehalten())
        sperre_ = std::move(sperre.sperre);
    kennung_ = kennung;
    pfad_ = pfad;
    Neuaufbau();
    wiederherstellungGestoert_ = false;
    r.konfliktkopien = Konfliktkopien(pfad);
    // What a crash left behind is ours to offer only while we hold the file: another program that
    // has it open may be writing its recovery file right now.
    if (wiederherstellungAn_ && !r.belegt) {
        auto gefunden = std::make_unique<Wiederherstellungsinhalt>(
            WiederherstellungLesen(pfad, kennung_, dm_.schluessel.get()));
        r.wiederherstellungHinweis = gefunden->hinweis;
        if (gefunden->stand == Wiederherstellungsinhalt::Stand::Brauchbar &&
            !Anwendbar(gefunden->eintraege, dm_))
            r.wiederherstellungHinweis = "Die Wiederherstellungsdatei " + Wiederherstellungspfad(pfad) +
                                         " passt nicht zu dieser Datei und wird nicht verwendet.";
        else if (gefunden->stand == Wiederherstellungsinhalt::Stand::Brauchbar) {
            r.wiederherstellbareSchritte = gefunden->eintraege.size();
            r.wiederherstellbareBuchungen = gefunden->buchungen;
            gefunden_ = std::move(gefunden);
        }
    }
    return r;
}

bool Dokument::Wiederherstellen() {
    if (!gefunden_) return false;
    const std::unique_ptr<Wiederherstellungsinhalt> inhalt = std::move(gefunden_);
    for (Protokolleintrag& e : inhalt->eintraege) {
        dm_.Anwenden(e.schritt, false);
        Ablegen(std::move(e.schritt)); // a step of the history again, and of the new recovery file
    }
    dm_.ProtokollNeuBeginnen();
    Aenderungsereignis e;
    e.herkunft = Aenderungsereignis::Herkunft::Neuaufbau;
    dm_.Melden(e);
    ZustandMelden();
    return true;
}

void Dokument::WiederherstellungVerwerfen() {
    gefunden_.reset();
    WiederherstellungEntfernen();
}

void Dokument::Protokollieren(const Schritt& s) {
    if (!wiederherstellungAn_ || wiederherstellungGestoert_ || pfad_.empty() || !kennung_.vorhanden ||
        !sperre_.Gehalten() || dm_.schreibgeschuetzt)
        return;
    if (!wiederherstellung_) {
        // The first unsaved step: the recovery file starts from the file as it is on disk.
        wiederherstellung_ = Wiederherstellungsdatei::Beginnen(pfad_, kennung_, dm_.schluessel);
        if (!wiederherstellung_) {
            wiederherstellungGestoert_ = true;
            return;
        }
    }
    if (!wiederherstellung_->Anhaengen(s)) {
        wiederherstellung_->Entfernen();
        wiederherstellung_.reset();
        wiederherstellungGestoert_ = true;
    }
}

void Dokument::WiederherstellungEntfernen() {
    gefunden_.reset();
    wiederherstellungGestoert_ = false;
    if (wiederherstellung_) {
        wiederherstellung_->Entfernen();
        wiederherstellung_.reset();
    } else if (wiederherstellungAn_ && !pfad_.empty() && sperre_.Gehalten()) {
        // One a crash left and the user did not take, or one that was of no use.
        plattform::Entfernen(Wiederherstellungspfad(pfad_));
    }
}

void Dokument::Neu(bool mitMwSt) {
    dm_.NeuerDatenbestand(mitMwSt);
    Unbenannt();
}

void Dokument::Unbenannt() {
    WiederherstellungEntfernen();
    sperre_.Freigeben();
    kennung_ = {};
    pfad_.clear();
    Neuaufbau();
}

void Dokument::Schliessen() {
    WiederherstellungEntfernen();
    sperre_.Freigeben();
    kennung_ = {};
    pfad_.clear();
    Neuaufbau(); // no step of a closed file can be undone in the next one
}

bool Dokument::IstOffeneDatei(const std::string& pfad) const {
    if (pfad_.empty() || pfad.empty()) return false;
    if (pfad == pfad_) return true;
    const DateiKennung a = plattform::Kennung(pfad);
    const DateiKennung b = plattform::Kennung(pfad_);
    return a.vorhanden && b.vorhanden && a.geraet == b.geraet && a.inode == b.inode;
}

bool Dokument::AufDerPlatteGeaendert() const {
    return !pfad_.empty() && kennung_.vorhanden && plattform::Kennung(pfad_) != kennung_;
}

SpeicherErgebnis Dokument::Speichern(const std::string& pfad, const Speicherwunsch& w) {
    const bool eigene = IstOffeneDatei(pfad);
    if (eigene && dm_.schreibgeschuetzt)
        return {false, "Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen.", {}};
    SperrErgebnis sperre;
    if (!eigene) {
        // Saved under another name, the file is held from now on under that one.
        sperre = SperreFuer(pfad);
        if (sperre.stand == SperrErgebnis::Stand::Belegt) return {false, sperre.meldung, {}};
    }
    // Changes made without a closing announcement belong to the file now written.
    dm_.Aenderungsmeldung();
    DateiKennung kennung = eigene && !w.fremdAenderungUeberschreiben ? kennung_ : DateiKennung{};
    SpeicherErgebnis r = DateiSpeichern(dm_, pfad, &kennung);
    if (!r.erfolg) return r; // the store, the path and the modified state stay; the old file too
    // Saved: nothing is left to recover. Under another name the old file's recovery file goes too.
    WiederherstellungEntfernen();
    kennung_ = kennung;
    if (!eigene && sperrt_ && (sperre.sperre.Gehalten() || sperre.stand != SperrErgebnis::Stand::Genommen))
        sperre_ = std::move(sperre.sperre);
    pfad_ = pfad;
    SauberSetzen();
    return r;
}

SpeicherErgebnis Dokument::KopieSpeichern(const std::string& pfad) {
    // The copy must not take the place of the open file in anything: its write protection and its
    // last-file entry stay as they were.
    const bool schreibgeschuetzt = dm_.schreibgeschuetzt;
    const std::string letzte = dm_.einstellungen.letztedatei;
    SpeicherErgebnis r = DateiSpeichern(dm_, pfad);
    dm_.schreibgeschuetzt = schreibgeschuetzt;
    dm_.einstellungen.letztedatei = letzte;
    return r;
}

bool Dokument::BefehlBeendet() const {
    const bool offen = dm_.SchrittOffen();
    assert(!offen && "a command left changes without Aenderungsmeldung");
    return !offen;
}

void Dokument::Neuaufbau() {
    // The store no longer follows from the file on disk by steps: a recovery file would restore a
    // wrong state. Opening and loading, where store and disk agree again, start it anew.
    if (wiederherstellung_) {
        wiederherstellung_->Entfernen();
        wiederherstellung_.reset();
    }
    wiederherstellungGestoert_ = true;
    dm_.ProtokollNeuBeginnen();
    VerlaufLeeren();
    einstellungGeaendert_ = false;
    sauber_ = 0;
    Aenderungsereignis e;
    e.herkunft = Aenderungsereignis::Herkunft::Neuaufbau;
    dm_.Melden(e);
    ZustandMelden();
}

bool Dokument::Geaendert() const noexcept {
    return einstellungGeaendert_ || sauber_ != stand_;
}

void Dokument::SauberSetzen() {
    sauber_ = stand_;
    einstellungGeaendert_ = false;
    ZustandMelden();
}

void Dokument::EinstellungGeaendert() {
    if (einstellungGeaendert_) return;
    einstellungGeaendert_ = true;
    ZustandMelden();
}

std::string Dokument::RueckgaengigName() const {
    return KannRueckgaengig() ? verlauf_[stand_ - 1].name : std::string();
}
std::string Dokument::WiederholenName() const {
    return KannWiederholen() ? verlauf_[stand_].name : std::string();
}

void Dokument::Ablegen(Schritt&& s) {
    // A new step after an undo drops the steps that could have been redone.
    while (verlauf_.size() > stand_) {
        saetze_ -= saetzeIn(verlauf_.back());
        verlauf_.pop_back();
    }
    if (sauber_ && *sauber_ > stand_) sauber_.reset();
    saetze_ += saetzeIn(s);
    Protokollieren(s);
    verlauf_.push_back(std::move(s));
    ++stand_;
    while (verlauf_.size() > 1 && (verlauf_.size() > tiefe_ || saetze_ > kHoechstSaetze)) {
        saetze_ -= saetzeIn(verlauf_.front());
        verlauf_.pop_front();
        --stand_;
        if (sauber_)
            sauber_ = *sauber_ == 0 ? std::optional<std::size_t>() : std::optional<std::size_t>(*sauber_ - 1);
    }
    ZustandMelden();
}

void Dokument::Anwenden(bool rueckwaerts) {
    const Schritt& s = verlauf_[rueckwaerts ? stand_ - 1 : stand_];
    dm_.Anwenden(s, rueckwaerts);
    if (rueckwaerts)
        Protokollieren(UmgekehrterSchritt(s));
    else
        Protokollieren(s);
    if (rueckwaerts)
        --stand_;
    else
        ++stand_;
    Aenderungsereignis e;
    e.herkunft =
        rueckwaerts ? Aenderungsereignis::Herkunft::Rueckgaengig : Aenderungsereignis::Herkunft::Wiederholen;
    e.orte.reserve(s.aenderungen.size());
    if (rueckwaerts) {
        for (auto it = s.aenderungen.rbegin(); it != s.aenderungen.rend(); ++it)
            e.orte.push_back({it->liste, umgekehrt(it->art),
                              it->art == Aenderungsart::Verschieben ? it->nach : it->pos,
                              it->art == Aenderungsart::Verschieben ? it->pos : it->nach});
    } else {
        for (const auto& a : s.aenderungen)
            e.orte.push_back({a.liste, a.art, a.pos, a.nach});
    }
    dm_.Melden(e);
    ZustandMelden();
}

bool Dokument::Rueckgaengig() {
    // What a command changed without announcing it becomes a step of its own first, so that the
    // positions of the step taken back are still right.
    dm_.Aenderungsmeldung();
    if (!KannRueckgaengig()) return false;
    Anwenden(true);
    return true;
}

bool Dokument::Wiederholen() {
    dm_.Aenderungsmeldung();
    if (!KannWiederholen()) return false;
    Anwenden(false);
    return true;
}

void Dokument::VerlaufLeeren() {
    verlauf_.clear();
    stand_ = 0;
    saetze_ = 0;
    sauber_ = 0;
    ZustandMelden();
}

void Dokument::ZustandMelden() {
    for (const auto& b : zustandsbeobachter_)
        b();
}

} // namespace kontorix
