#include "dokument.h"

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

int Dokument::Laden(const std::string& pfad, bool alsVorlage, IRueckfragen& fragen, DateiKennung* kennung) {
    const int ergebnis = DateiLaden(dm_, pfad, alsVorlage, fragen, kennung);
    pfad_ = pfad;
    Neuaufbau();
    return ergebnis;
}

void Dokument::Neu(bool mitMwSt) {
    dm_.NeuerDatenbestand(mitMwSt);
    pfad_.clear();
    Neuaufbau();
}

SpeicherErgebnis Dokument::Speichern(const std::string& pfad, DateiKennung* kennung) {
    // Changes made without a closing announcement belong to the file now written.
    dm_.Aenderungsmeldung();
    SpeicherErgebnis r = DateiSpeichern(dm_, pfad, kennung);
    if (r.erfolg) {
        pfad_ = pfad;
        SauberSetzen();
    }
    return r;
}

void Dokument::Neuaufbau() {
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
