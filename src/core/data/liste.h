#pragma once
// An ordered list of elements keyed by their identity number, in insertion order (= file order).
// The key text of an element is its `nr` in decimal. Duplicate numbers may coexist when a file holds
// them; a look-up finds the first. The look-up index is kept up to date on append and rebuilt lazily
// after inserts and removals, so that evaluations resolve numbers in O(1).

#include "aenderung.h"
#include "basis/grossspeicher.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kontorix {

template <class T> class Liste {
public:
    using value_type = T;

    Liste() = default;
    // A copy is a plain list: it records into nobody's protocol.
    Liste(const Liste& o) : elemente_(o.elemente_) {}
    Liste& operator=(const Liste& o) {
        if (this != &o) {
            AbschliessenIntern();
            elemente_ = o.elemente_;
            IndexVerwerfen();
        }
        return *this;
    }

    /// Ties the list to the recorder of its store; changes are recorded while it records.
    void Verdrahten(Aenderungsprotokoll* protokoll, Listenart art) noexcept {
        protokoll_ = protokoll;
        art_ = art;
    }

    [[nodiscard]] std::size_t Anzahl() const noexcept { return elemente_.size(); }
    [[nodiscard]] bool Leer() const noexcept { return elemente_.empty(); }
    const T& operator[](std::size_t pos) const { return elemente_[pos]; }
    [[nodiscard]] std::string Schluessel(std::size_t pos) const {
        return std::to_string(elemente_[pos].nr());
    }

    void Anfuegen(T element) {
        AbschliessenIntern();
        elemente_.push_back(std::move(element));
        Angefuegt();
    }
    /// Appends an element that `fuellen` fills where it stays: a file's million records are read
    /// into place instead of being built beside the list and moved in. Nothing is appended when
    /// `fuellen` throws.
    template <class F> void AnfuegenMit(F&& fuellen) {
        AbschliessenIntern();
        elemente_.emplace_back();
        try {
            fuellen(elemente_.back());
        } catch (...) {
            elemente_.pop_back();
            throw;
        }
        Angefuegt();
    }
    void Einfuegen(std::size_t pos, T element) {
        if (pos >= elemente_.size()) {
            Anfuegen(std::move(element));
            return;
        }
        AbschliessenIntern();
        elemente_.insert(elemente_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(element));
        IndexVerwerfen();
        if (Aufzeichnend())
            protokoll_->Aufzeichnen({art_, Aenderungsart::Einfuegen, pos, 0, elemente_[pos], {}});
    }
    void Entfernen(std::size_t pos) {
        AbschliessenIntern();
        if (Aufzeichnend())
            protokoll_->Aufzeichnen({art_, Aenderungsart::Entfernen, pos, 0, elemente_[pos], {}});
        elemente_.erase(elemente_.begin() + static_cast<std::ptrdiff_t>(pos));
        IndexVerwerfen();
    }
    /// Puts `element` in place of the one at `pos`.
    void Ersetzen(std::size_t pos, T element) {
        if (elemente_[pos] == element) return;
        AbschliessenIntern();
        if (Aufzeichnend())
            protokoll_->Aufzeichnen({art_, Aenderungsart::Ersetzen, pos, 0, element,
                                     std::make_unique<Datensatz>(elemente_[pos])});
        if (elemente_[pos].nr() != element.nr()) IndexVerwerfen();
        elemente_[pos] = std::move(element);
    }
    /// The element at `pos` for changing in place. The change is recorded when the step closes, so
    /// that many fields may be set one by one; a changed `nr` needs `IndexVerwerfen`.
    T& Bearbeiten(std::size_t pos) {
        if (Aufzeichnend() && !bearbeitet_.contains(pos)) {
            const std::size_t i = protokoll_->Aufzeichnen(
                {art_, Aenderungsart::Ersetzen, pos, 0, {}, std::make_unique<Datensatz>(elemente_[pos])});
            bearbeitet_.emplace(pos, i);
        }
        return elemente_[pos];
    }
    /// Calls `f` with every element for changing in place.
    template <class F> void AlleBearbeiten(F&& f) {
        for (std::size_t i = 0; i < elemente_.size(); ++i)
            f(Bearbeiten(i));
    }
    /// The element with this number for changing in place, or null.
    T* NachNrBearbeiten(std::int32_t nr) {
        const auto p = Position(nr);
        return p < 0 ? nullptr : &Bearbeiten(static_cast<std::size_t>(p));
    }
    /// Moves the element at `von` to position `nach`.
    void Verschieben(std::size_t von, std::size_t nach) {
        if (von == nach || von >= elemente_.size() || nach >= elemente_.size()) return;
        AbschliessenIntern();
        T e = std::move(elemente_[von]);
        elemente_.erase(elemente_.begin() + static_cast<std::ptrdiff_t>(von));
        elemente_.insert(elemente_.begin() + static_cast<std::ptrdiff_t>(nach), std::move(e));
        IndexVerwerfen();
        if (Aufzeichnend()) protokoll_->Aufzeichnen({art_, Aenderungsart::Verschieben, von, nach, {}, {}});
    }
    void Leeren() {
        AbschliessenIntern();
        if (Aufzeichnend())
            for (std::size_t i = elemente_.size(); i-- > 0;)
                protokoll_->Aufzeichnen({art_, Aenderungsart::Entfernen, i, 0, elemente_[i], {}});
        elemente_.clear();
        elemente_.shrink_to_fit();
        IndexVerwerfen();
    }
    void Reservieren(std::size_t n) { elemente_.reserve(n); }
    /// Exchanges the elements with another list; each keeps its tie to its own recorder. Nothing is
    /// recorded: a whole file is exchanged, not a step of the user.
    void Tauschen(Liste& o) noexcept {
        elemente_.swap(o.elemente_);
        IndexVerwerfen();
        o.IndexVerwerfen();
    }

    /// Writes the new values of the elements changed in place into their recorded changes; an edit
    /// that changed nothing is dropped. The store calls it before a step closes.
    void Abschliessen() { AbschliessenIntern(); }

    /// Applies a recorded change of this list forwards or backwards, without recording it.
    void Anwenden(const Aenderung& a, bool rueckwaerts) {
        switch (a.art) {
        case Aenderungsart::Einfuegen:
            if (rueckwaerts)
                EntfernenRoh(a.pos);
            else
                EinfuegenRoh(a.pos, std::get<T>(a.satz));
            break;
        case Aenderungsart::Entfernen:
            if (rueckwaerts)
                EinfuegenRoh(a.pos, std::get<T>(a.satz));
            else
                EntfernenRoh(a.pos);
            break;
        case Aenderungsart::Ersetzen:
            elemente_[a.pos] = rueckwaerts ? std::get<T>(*a.alt) : std::get<T>(a.satz);
            IndexVerwerfen();
            break;
        case Aenderungsart::Verschieben: {
            const std::size_t von = rueckwaerts ? a.nach : a.pos;
            const std::size_t nach = rueckwaerts ? a.pos : a.nach;
            T e = std::move(elemente_[von]);
            elemente_.erase(elemente_.begin() + static_cast<std::ptrdiff_t>(von));
            elemente_.insert(elemente_.begin() + static_cast<std::ptrdiff_t>(nach), std::move(e));
            IndexVerwerfen();
            break;
        }
        case Aenderungsart::Keine:
            break;
        }
    }

    /// Position of the first element with this number, or -1.
    [[nodiscard]] std::int64_t Position(std::int32_t nr) const {
        if (!indexGueltig_) IndexAufbauen();
        auto it = index_.find(nr);
        return it == index_.end() ? -1 : static_cast<std::int64_t>(it->second);
    }
    const T* NachNr(std::int32_t nr) const {
        auto p = Position(nr);
        return p < 0 ? nullptr : &elemente_[static_cast<std::size_t>(p)];
    }
    [[nodiscard]] bool Enthaelt(std::int32_t nr) const { return Position(nr) >= 0; }

    /// Largest `nr` in the list, or nothing when empty. Kept up to date on append, so that posting
    /// line after line into a large list does not rescan it each time.
    [[nodiscard]] std::optional<std::int32_t> GroessteNr() const {
        if (!groessteGueltig_) {
            groesste_.reset();
            for (const T& e : elemente_)
                if (!groesste_ || e.nr() > *groesste_) groesste_ = e.nr();
            groessteGueltig_ = true;
        }
        return groesste_;
    }

    /// Call after changing the `nr` of an element in place.
    void IndexVerwerfen() const noexcept {
        indexGueltig_ = false;
        index_.clear();
        groessteGueltig_ = false;
    }

    auto begin() const noexcept { return elemente_.begin(); }
    auto end() const noexcept { return elemente_.end(); }

    bool operator==(const Liste& o) const { return elemente_ == o.elemente_; }

private:
    void Angefuegt() {
        const std::int32_t nr = elemente_.back().nr();
        if (indexGueltig_) index_.try_emplace(nr, elemente_.size() - 1);
        if (groessteGueltig_ && (!groesste_ || nr > *groesste_)) groesste_ = nr;
        if (Aufzeichnend())
            protokoll_->Aufzeichnen(
                {art_, Aenderungsart::Einfuegen, elemente_.size() - 1, 0, elemente_.back(), {}});
    }
    [[nodiscard]] bool Aufzeichnend() const noexcept { return protokoll_ && protokoll_->Aufzeichnend(); }
    void AbschliessenIntern() {
        if (bearbeitet_.empty()) return;
        for (const auto& [pos, i] : bearbeitet_) {
            Aenderung& a = (*protokoll_)[i];
            if (pos < elemente_.size() && !(std::get<T>(*a.alt) == elemente_[pos])) {
                a.satz = elemente_[pos];
                if (std::get<T>(*a.alt).nr() != elemente_[pos].nr()) IndexVerwerfen();
            } else {
                a.art = Aenderungsart::Keine;
            }
        }
        bearbeitet_.clear();
    }
    void EinfuegenRoh(std::size_t pos, const T& e) {
        elemente_.insert(elemente_.begin() + static_cast<std::ptrdiff_t>(pos), e);
        IndexVerwerfen();
    }
    void EntfernenRoh(std::size_t pos) {
        elemente_.erase(elemente_.begin() + static_cast<std::ptrdiff_t>(pos));
        IndexVerwerfen();
    }

    void IndexAufbauen() const {
        index_.clear();
        index_.reserve(elemente_.size());
        for (std::size_t i = 0; i < elemente_.size(); ++i)
            index_.try_emplace(elemente_[i].nr(), i);
        indexGueltig_ = true;
    }

    std::vector<T, GrossAllocator<T>> elemente_;
    mutable std::unordered_map<std::int32_t, std::size_t> index_;
    mutable bool indexGueltig_ = false;
    mutable std::optional<std::int32_t> groesste_;
    mutable bool groessteGueltig_ = false;
    Aenderungsprotokoll* protokoll_ = nullptr;
    Listenart art_ = Listenart::Buchungen;
    std::unordered_map<std::size_t, std::size_t> bearbeitet_; // position -> its recorded change
};

} // namespace kontorix
