/*
 * Holds a string in 16 bytes: a 32-bit length and a 12-byte area that stores up to 12 characters
 * inline or, for longer texts, a heap pointer at offset 4. The length alone decides which form is
 * active, so every constructor, assignment and freigeben keeps laenge_ in step with speicher_.
 * Moving copies the raw 12 bytes and sets the source length to 0, which hands a heap block over
 * without copying it and leaves the source empty. The characters are not always followed by a zero
 * byte, so data() goes together with size().
 */
#pragma once
// Compact text for records held a million times: 16 bytes, up to 12 bytes inline.
// Amount texts, receipt numbers and short keys stay inline; longer texts live in one heap block.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kontorix {

class KText {
public:
    // speicher_ has no default member initializer, so it is zeroed here.
    KText() noexcept { std::memset(speicher_, 0, sizeof speicher_); }
    KText(std::string_view s) { setzen(s); } // NOLINT(google-explicit-constructor): used like std::string
    KText(const char* s) : KText(std::string_view(s)) {}
    KText(const std::string& s) : KText(std::string_view(s)) {}
    KText(const KText& o) : KText(o.view()) {}
    // With its length at 0 the source no longer counts as holding a heap block, so its destructor
    // leaves the pointer that now belongs to this object alone.
    KText(KText&& o) noexcept : laenge_(o.laenge_) {
        std::memcpy(speicher_, o.speicher_, sizeof speicher_);
        o.laenge_ = 0;
    }
    KText& operator=(const KText& o) {
        if (this != &o) zuweisen(o.view());
        return *this;
    }
    // The own heap block is freed before the source's bytes are taken over; the self-check keeps a
    // text from freeing its own block and then copying the dangling pointer back.
    KText& operator=(KText&& o) noexcept {
        if (this != &o) {
            freigeben();
            laenge_ = o.laenge_;
            std::memcpy(speicher_, o.speicher_, sizeof speicher_);
            o.laenge_ = 0;
        }
        return *this;
    }
    KText& operator=(std::string_view s) {
        zuweisen(s);
        return *this;
    }
    KText& operator=(const char* s) { return *this = std::string_view(s); }
    KText& operator=(const std::string& s) { return *this = std::string_view(s); }
    ~KText() { freigeben(); }

    // Valid only while this object is unchanged; an assignment may free or overwrite the
    // characters.
    [[nodiscard]] std::string_view view() const noexcept { return {daten(), laenge_}; }
    operator std::string_view() const noexcept { return view(); } // NOLINT(google-explicit-constructor)
    [[nodiscard]] std::string str() const { return std::string(view()); }
    [[nodiscard]] bool empty() const noexcept { return laenge_ == 0; }
    [[nodiscard]] std::size_t size() const noexcept { return laenge_; }
    [[nodiscard]] const char* data() const noexcept { return daten(); }

    friend bool operator==(const KText& a, const KText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const KText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const KText& a, const char* b) noexcept { return a.view() == std::string_view(b); }
    friend bool operator==(const KText& a, const std::string& b) noexcept { return a.view() == b; }
    // Equality and ordering compare the characters only, never the storage form.
    friend auto operator<=>(const KText& a, const KText& b) noexcept { return a.view() <=> b.view(); }

private:
    // Twelve bytes also hold an 8-byte pointer at offset 4 behind four zeroed bytes.
    static constexpr std::size_t kInline = 12;
    std::uint32_t laenge_ = 0;
    char speicher_[kInline];

    // Exactly 12 characters still count as inline; 13 or more go to the heap.
    [[nodiscard]] bool aufHalde() const noexcept { return laenge_ > kInline; }
    [[nodiscard]] char* zeiger() const noexcept {
        char* p = nullptr;
        // memcpy reads the pointer from an unaligned place in the char array without breaking the
        // aliasing rules.
        std::memcpy(&p, speicher_ + 4, sizeof p);
        return p;
    }
    [[nodiscard]] const char* daten() const noexcept { return aufHalde() ? zeiger() : speicher_; }
    void freigeben() noexcept {
        if (aufHalde()) delete[] zeiger();
        laenge_ = 0;
    }
    // Called only from a constructor, so there is no previous heap block to free.
    void setzen(std::string_view s) {
        laenge_ = static_cast<std::uint32_t>(s.size());
        if (s.size() > kInline) {
            char* p = new char[s.size()];
            std::memcpy(p, s.data(), s.size());
            std::memcpy(speicher_ + 4, &p, sizeof p);
            std::memset(speicher_, 0, 4);
        } else {
            std::memset(speicher_, 0, sizeof speicher_);
            if (!s.empty()) std::memcpy(speicher_, s.data(), s.size());
        }
    }
    void zuweisen(std::string_view s) {
        // In place only when the object is inline now and the new text fits. Otherwise the text is
        // first copied into a temporary, because s may point into our own heap block, which the
        // move assignment frees.
        if (!aufHalde() && s.size() <= kInline) {
            // memmove: s may point into our own buffer
            if (!s.empty()) std::memmove(speicher_, s.data(), s.size());
            // Zeroes the unused tail, so an inline text shorter than 12 characters is followed by
            // a zero byte.
            std::memset(speicher_ + s.size(), 0, kInline - s.size());
            laenge_ = static_cast<std::uint32_t>(s.size());
            return;
        }
        // s may point into our own buffer
        KText neu(s);
        *this = std::move(neu);
    }
};
// Holds the layout to 4 length bytes plus the 12-byte area with no padding.
static_assert(sizeof(KText) == 16);

// KText converts to std::string_view but not to std::string, so concatenation with a std::string
// needs these.
inline std::string operator+(const std::string& a, const KText& b) {
    return a + b.str();
}
inline std::string operator+(const KText& a, const std::string& b) {
    return a.str() + b;
}

} // namespace kontorix
