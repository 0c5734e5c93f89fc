#pragma once
// An ordered list of elements keyed by their identity number, in insertion order (= file order).
// The key text of an element is its `nr` in decimal. Duplicate numbers may coexist when a file holds
// them; a look-up finds the first. The look-up index is kept up to date on append and rebuilt lazily
// after inserts and removals, so that evaluations resolve numbers in O(1).

#include "grossspeicher.h"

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

    [[nodiscard]] std::size_t Anzahl() const noexcept { return elemente_.size(); }
    [[nodiscard]] bool Leer() const noexcept { return elemente_.empty(); }
    T& operator[](std::size_t pos) { return elemente_[pos]; }
    const T& operator[](std::size_t pos) const { return elemente_[pos]; }
    [[nodiscard]] std::string Schluessel(std::size_t pos) const { return std::to_string(elemente_[pos].nr()); }

    void Anfuegen(T element) {
        elemente_.push_back(std::move(element));
        const std::int32_t nr = elemente_.back().nr();
        if (indexGueltig_) index_.try_emplace(nr, elemente_.size() - 1);
        if (groessteGueltig_ && (!groesste_ || nr > *groesste_)) groesste_ = nr;
    }
    void Einfuegen(std::size_t pos, T element) {
        if (pos >= elemente_.size()) {
            Anfuegen(std::move(element));
            return;
        }
        elemente_.insert(elemente_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(element));
        IndexVerwerfen();
    }
    void Entfernen(std::size_t pos) {
        elemente_.erase(elemente_.begin() + static_cast<std::ptrdiff_t>(pos));
        IndexVerwerfen();
    }
    /// Moves the element at `von` to position `nach`.
    void Verschieben(std::size_t von, std::size_t nach) {
        if (von == nach || von >= elemente_.size() || nach >= elemente_.size()) return;
        T e = std::move(elemente_[von]);
        elemente_.erase(elemente_.begin() + static_cast<std::ptrdiff_t>(von));
        elemente_.insert(elemente_.begin() + static_cast<std::ptrdiff_t>(nach), std::move(e));
        IndexVerwerfen();
    }
    void Leeren() noexcept {
        elemente_.clear();
        elemente_.shrink_to_fit();
        IndexVerwerfen();
    }
    void Reservieren(std::size_t n) { elemente_.reserve(n); }

    /// Position of the first element with this number, or -1.
    [[nodiscard]] std::int64_t Position(std::int32_t nr) const {
        if (!indexGueltig_) IndexAufbauen();
        auto it = index_.find(nr);
        return it == index_.end() ? -1 : static_cast<std::int64_t>(it->second);
    }
    T* NachNr(std::int32_t nr) {
        auto p = Position(nr);
        return p < 0 ? nullptr : &elemente_[static_cast<std::size_t>(p)];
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

    auto begin() noexcept { return elemente_.begin(); }
    auto end() noexcept { return elemente_.end(); }
    auto begin() const noexcept { return elemente_.begin(); }
    auto end() const noexcept { return elemente_.end(); }

    bool operator==(const Liste& o) const { return elemente_ == o.elemente_; }

private:
    void IndexAufbauen() const {
        index_.clear();
        index_.reserve(elemente_.size());
        for (std::size_t i = 0; i < elemente_.size(); ++i) index_.try_emplace(elemente_[i].nr(), i);
        indexGueltig_ = true;
    }

    std::vector<T, GrossAllocator<T>> elemente_;
    mutable std::unordered_map<std::int32_t, std::size_t> index_;
    mutable bool indexGueltig_ = false;
    mutable std::optional<std::int32_t> groesste_;
    mutable bool groessteGueltig_ = false;
};

} // namespace kontorix
