/*
 * Keeps an append-only journal of unsaved steps beside a data file and reads it back. Beginnen
 * writes a fixed header with the data file's on-disk identity and an encrypted flag. Anhaengen
 * then adds one block per step, each holding a length, an FNV-1a checksum and the entry bytes from
 * EintragBytes, sealed with the key when there is one, and syncs after every block. Records inside
 * an entry use the data file's own value encoding (Schreiber/Leser), prefixed by variant index and
 * length. WiederherstellungLesen rebuilds the header from the current identity and compares it
 * byte for byte, then checks, decrypts and parses every block, so any mismatch discards the whole
 * file. Anwendbar replays only the list sizes to check positions before the entries are applied.
 */
#include "wiederherstellung.h"

#include "dateisystem.h"
#include "datenspeicher.h"
#include "verschluesselung.h"
#include "wertstrom.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace kontorix {
namespace {

// "KXWIEDER" | version | encrypted (0/1) | device, inode, size, mtime of the data file (8 bytes each, LE)
constexpr std::string_view kKennung = "KXWIEDER";
// A header with any other version byte is reported as damaged, not as belonging to another state.
constexpr std::uint8_t kVersion = 1;
// 42 bytes: identifier (8), version (1), encrypted flag (1), then device, inode, size and mtime at
// 8 bytes each.
constexpr std::size_t kKopf = 8 + 1 + 1 + 4 * 8;
// A block: length (4 bytes LE) | checksum of the content (4 bytes LE) | content.
constexpr std::size_t kHoechstBlock = 1u << 30;

// Appends the low `bytes` bytes of `w`, least significant first, and drops higher bits: w = 0x0102
// with bytes = 2 pushes 0x02 then 0x01.
void zahl(std::string& z, std::uint64_t w, int bytes) {
    for (int i = 0; i < bytes; ++i)
        z.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
}

/// Reads little-endian numbers and throws at the end of the bytes.
class Zahlen {
public:
    explicit Zahlen(std::string_view b) : b_(b) {}
    // pos_ never passes b_.size(), so the subtraction cannot wrap. Bytes 0x34 0x12 read with bytes
    // = 2 give 0x1234.
    std::uint64_t lesen(int bytes) {
        if (b_.size() - pos_ < static_cast<std::size_t>(bytes)) throw std::runtime_error("zu kurz");
        std::uint64_t w = 0;
        for (int i = 0; i < bytes; ++i)
            w |=
                static_cast<std::uint64_t>(static_cast<unsigned char>(b_[pos_ + static_cast<std::size_t>(i)]))
                << (8 * i);
        pos_ += static_cast<std::size_t>(bytes);
        return w;
    }
    // The returned view points into the buffer given to the constructor and is valid only while
    // that buffer lives.
    std::string_view stueck(std::size_t n) {
        if (b_.size() - pos_ < n) throw std::runtime_error("zu kurz");
        const std::string_view s = b_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    // Ends the block loop of WiederherstellungLesen and rejects trailing bytes after an entry.
    [[nodiscard]] bool amEnde() const { return pos_ == b_.size(); }

private:
    std::string_view b_;
    std::size_t pos_ = 0;
};

// An empty block hashes to the starting value 2166136261, so a zero-length block needs exactly
// that checksum.
std::uint32_t pruefsumme(std::string_view b) {
    // FNV-1a: enough to tell a block cut short or overwritten from one written whole.
    std::uint32_t h = 2166136261u;
    for (const char c : b) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Built the same way for writing and for reading, so one comparison of the first kKopf bytes
// checks identifier, version, encrypted flag and all four identity numbers. Size and mtime keep
// their bit patterns when cast to unsigned.
std::string kopf(const DateiKennung& k, bool verschluesselt) {
    std::string z(kKennung);
    z.push_back(static_cast<char>(kVersion));
    z.push_back(static_cast<char>(verschluesselt ? 1 : 0));
    zahl(z, k.geraet, 8);
    zahl(z, k.inode, 8);
    zahl(z, static_cast<std::uint64_t>(k.groesse), 8);
    zahl(z, static_cast<std::uint64_t>(k.geaendertNs), 8);
    return z;
}

// A record as the data file writes it, so that a restored record is what saving and reading gives.
void satzSchreiben(std::string& z, const Datensatz& d) {
    // The body goes to its own buffer first because its length must be written before it.
    std::string r;
    Schreiber s(r);
    std::visit(
        [&](const auto& satz) {
            using T = std::decay_t<decltype(satz)>;
            // The period list is derived and never recorded; it has no form in a file.
            if constexpr (!std::is_same_v<T, std::monostate> && !std::is_same_v<T, TMonatsObject>) {
                T kopie = satz; // the writer takes its records by reference to visit their fields
                s.satz(kopie);
            }
        },
        d);
    // Layout is kind byte (the variant index), 4-byte length, body. A monostate and the period
    // list write length 0 with no body.
    zahl(z, static_cast<std::uint8_t>(d.index()), 1);
    zahl(z, r.size(), 4);
    z += r;
}

// Reads one record from exactly its own slice. Leser errors propagate to the caller, and bytes
// left over after the fields throw, so a body and its length must agree.
template <class T> Datensatz satzAus(std::string_view bytes, Listenart liste) {
    T satz{};
    // As the data file reads them: a filter starts from the fields a new filter has.
    if constexpr (std::is_same_v<T, TBuchungObject>)
        if (liste == Listenart::Filter) satz.daten = NeuerFilter();
    Leser l(bytes);
    l.satz(satz);
    if (l.Rest() != 0) throw std::runtime_error("Satz zu lang");
    // The analysis part's account number is set from the record's number after reading, not taken
    // from the bytes.
    if constexpr (std::is_same_v<T, TKontoObject>) satz.analyse.kontonr = satz.daten.nr;
    return satz;
}

// The body slice is taken before the switch, so a length running past the entry throws before any
// field is parsed. The cases are the variant indexes that satzSchreiben writes.
Datensatz satzLesen(Zahlen& z, Listenart liste) {
    const auto art = z.lesen(1);
    const auto laenge = z.lesen(4);
    const std::string_view b = z.stueck(laenge);
    switch (art) {
    case 0:
        // An empty record may carry no body.
        if (laenge != 0) throw std::runtime_error("leerer Satz mit Inhalt");
        return std::monostate{};
    case 1:
        return satzAus<TKontoObject>(b, liste);
    case 2:
        return satzAus<TTBSObject>(b, liste);
    case 3:
        return satzAus<TKStelleObject>(b, liste);
    case 4:
        return satzAus<TBuchungObject>(b, liste);
    case 5:
        return satzAus<TMWSTObject>(b, liste);
    case 6:
        return satzAus<TDruckObject>(b, liste);
    case 7:
        return satzAus<TNutzerObject>(b, liste);
    case 8:
        return satzAus<TNotizObject>(b, liste);
    case 10:
        return satzAus<stammdatentyp>(b, liste);
    case 11:
        return satzAus<versionstyp>(b, liste);
    case 12:
        return satzAus<TRegelObject>(b, liste);
    case 13:
        return satzAus<TBudgetObject>(b, liste);
    default:
        throw std::runtime_error("unbekannte Satzart");
    }
}

// The record kind each list holds: a block that puts another kind into a list is no block of ours.
std::size_t satzartVon(Listenart l) {
    // Gives the variant index a record of this list must have, matching the cases of satzLesen.
    // Filters, bookings, templates, scheduled and Rgm bookings all hold kind 4.
    switch (l) {
    case Listenart::Konten:
        return 1;
    case Listenart::Textbausteine:
        return 2;
    case Listenart::Kostenstellen:
        return 3;
    case Listenart::Filter:
    case Listenart::Buchungen:
    case Listenart::Vorlagen:
    case Listenart::Terminbuchungen:
    case Listenart::Rgmbuchungen:
        return 4;
    case Listenart::Mwstsaetze:
        return 5;
    case Listenart::Druckeinstellungen:
        return 6;
    case Listenart::Nutzereinstellungen:
        return 7;
    case Listenart::Notizen:
        return 8;
    case Listenart::Zeitraeume:
        return 9;
    case Listenart::Stammdaten:
        return 10;
    case Listenart::Versionsdaten:
        return 11;
    case Listenart::Zuordnungsregeln:
        return 12;
    case Listenart::Budgets:
        return 13;
    }
    // Reached only for a value outside the enumeration. No record has index 0 here, so a change
    // carrying a record then fails the check in EintragLesen.
    return 0;
}

// write may take fewer bytes than given, so the loop continues from where it stopped. EINTR is
// retried, and a return of 0 counts as failure so the loop cannot spin forever.
bool allesSchreiben(int fd, std::string_view b) {
    while (!b.empty()) {
        const ssize_t n = ::write(fd, b.data(), b.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        b.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The master data and version data are single records. Their size is 1, so only position 0 passes
// Anwendbar.
std::size_t listengroesse(const Datenspeicher& dm, Listenart l) {
    switch (l) {
    case Listenart::Konten:
        return dm.konten.Anzahl();
    case Listenart::Textbausteine:
        return dm.textbausteine.Anzahl();
    case Listenart::Kostenstellen:
        return dm.kostenstellen.Anzahl();
    case Listenart::Filter:
        return dm.filter.Anzahl();
    case Listenart::Mwstsaetze:
        return dm.mwstsaetze.Anzahl();
    case Listenart::Druckeinstellungen:
        return dm.druckeinstellungen.Anzahl();
    case Listenart::Nutzereinstellungen:
        return dm.nutzereinstellungen.Anzahl();
    case Listenart::Buchungen:
        return dm.buchungen.Anzahl();
    case Listenart::Vorlagen:
        return dm.vorlagen.Anzahl();
    case Listenart::Terminbuchungen:
        return dm.terminbuchungen.Anzahl();
    case Listenart::Rgmbuchungen:
        return dm.rgmbuchungen.Anzahl();
    case Listenart::Notizen:
        return dm.notizen.Anzahl();
    case Listenart::Zeitraeume:
        return dm.zeitraeume.Anzahl();
    case Listenart::Zuordnungsregeln:
        return dm.zuordnungsregeln.Anzahl();
    case Listenart::Budgets:
        return dm.budgets.Anzahl();
    case Listenart::Stammdaten:
    case Listenart::Versionsdaten:
        return 1;
    }
    return 0;
}

} // namespace

// Changes are turned round in reverse order so that each one meets the list as its later changes
// left it. Example: "insert at 2, remove at 0" becomes "insert the removed record at 0, remove at
// 2". Inserts and removals keep their position and record and swap kind. A replacement swaps new
// and old record. A move swaps source and target.
Schritt UmgekehrterSchritt(const Schritt& s) {
    Schritt u;
    u.name = s.name;
    u.aenderungen.reserve(s.aenderungen.size());
    for (auto it = s.aenderungen.rbegin(); it != s.aenderungen.rend(); ++it) {
        Aenderung a;
        a.liste = it->liste;
        a.art = it->art;
        a.pos = it->pos;
        switch (it->art) {
        case Aenderungsart::Einfuegen:
            a.art = Aenderungsart::Entfernen;
            a.satz = it->satz;
            break;
        case Aenderungsart::Entfernen:
            a.art = Aenderungsart::Einfuegen;
            a.satz = it->satz;
            break;
        case Aenderungsart::Ersetzen:
            if (it->alt) a.satz = *it->alt;
            a.alt = std::make_unique<Datensatz>(it->satz);
            break;
        case Aenderungsart::Verschieben:
            a.pos = it->nach;
            a.nach = it->pos;
            break;
        case Aenderungsart::Keine:
            break;
        }
        u.aenderungen.push_back(std::move(a));
    }
    return u;
}

// Checks positions only, not contents. Each list starts at its current size and grows or shrinks
// with every insert or removal. Example: with 3 accounts, inserting at 3 passes and makes 4, and
// then removing at 4 fails. The first failing change makes the whole set inapplicable.
bool Anwendbar(const std::vector<Protokolleintrag>& eintraege, const Datenspeicher& dm) {
    std::array<std::size_t, kListenarten> n{};
    for (int i = 0; i < kListenarten; ++i)
        n[static_cast<std::size_t>(i)] = listengroesse(dm, static_cast<Listenart>(i));
    for (const Protokolleintrag& e : eintraege)
        for (const Aenderung& a : e.schritt.aenderungen) {
            std::size_t& g = n[static_cast<std::size_t>(a.liste)];
            // Single-record lists accept only replacements, and changes of kind Keine.
            const bool einzeln = a.liste == Listenart::Stammdaten || a.liste == Listenart::Versionsdaten;
            switch (a.art) {
            case Aenderungsart::Einfuegen:
                if (einzeln || a.pos > g) return false;
                ++g;
                break;
            case Aenderungsart::Entfernen:
                if (einzeln || a.pos >= g) return false;
                --g;
                break;
            case Aenderungsart::Ersetzen:
                if (a.pos >= g) return false;
                break;
            case Aenderungsart::Verschieben:
                // A move leaves the size unchanged, but both ends must exist.
                if (einzeln || a.pos >= g || a.nach >= g) return false;
                break;
            case Aenderungsart::Keine:
                break;
            }
        }
    return true;
}

// The link is resolved first, so the journal lies beside the real file. A link pointing at /b/data
// gives /b/.data.wiederherstellung.
std::string Wiederherstellungspfad(const std::string& datei) {
    const std::string ziel = plattform::LinkAufgeloest(datei);
    return PfadVerbinden(Verzeichnis(ziel), "." + Dateiname(ziel) + ".wiederherstellung");
}

// Layout: entry kind (1), name length (4) and name, change count (4), then per change list (1),
// kind (1), pos (8), nach (8), record, old-record flag (1) and the old record when present.
// Lengths and counts keep only their low 32 bits.
std::string EintragBytes(const Schritt& s) {
    std::string z;
    zahl(z, static_cast<std::uint8_t>(Protokolleintrag::Art::Schritt), 1);
    zahl(z, s.name.size(), 4);
    z += s.name;
    zahl(z, s.aenderungen.size(), 4);
    for (const Aenderung& a : s.aenderungen) {
        zahl(z, static_cast<std::uint8_t>(a.liste), 1);
        zahl(z, static_cast<std::uint8_t>(a.art), 1);
        zahl(z, a.pos, 8);
        zahl(z, a.nach, 8);
        satzSchreiben(z, a.satz);
        zahl(z, a.alt ? 1 : 0, 1);
        if (a.alt) satzSchreiben(z, *a.alt);
    }
    return z;
}

// Throws std::runtime_error on short data, an unknown entry kind, list or change kind, a record of
// the wrong kind, or bytes left after the entry.
Protokolleintrag EintragLesen(std::string_view bytes) {
    Zahlen z(bytes);
    Protokolleintrag e;
    if (z.lesen(1) != static_cast<std::uint8_t>(Protokolleintrag::Art::Schritt))
        throw std::runtime_error("unbekannter Eintrag");
    {
        e.schritt.name = std::string(z.stueck(z.lesen(4)));
        const auto n = z.lesen(4);
        for (std::uint64_t i = 0; i < n; ++i) {
            Aenderung a;
            const auto liste = z.lesen(1);
            const auto aart = z.lesen(1);
            // The change kind must be below Keine's value, so Keine itself never comes from a
            // file.
            if (liste >= static_cast<std::uint64_t>(kListenarten) ||
                aart >= static_cast<std::uint8_t>(Aenderungsart::Keine))
                throw std::runtime_error("unbekannte Änderung");
            a.liste = static_cast<Listenart>(liste);
            a.art = static_cast<Aenderungsart>(aart);
            a.pos = static_cast<std::size_t>(z.lesen(8));
            a.nach = static_cast<std::size_t>(z.lesen(8));
            a.satz = satzLesen(z, a.liste);
            if (z.lesen(1) != 0) a.alt = std::make_unique<Datensatz>(satzLesen(z, a.liste));
            // Each kind of change carries exactly the records applying it both ways needs.
            const std::size_t soll = satzartVon(a.liste);
            const bool mitSatz = a.art != Aenderungsart::Verschieben;
            const bool mitAlt = a.art == Aenderungsart::Ersetzen;
            // Example: a move must carry an empty record (index 0) and no old one. A replacement
            // in the account list needs both records of kind 1. An insert or a removal needs its
            // record and no old one.
            if ((mitSatz ? a.satz.index() != soll : a.satz.index() != 0) ||
                (mitAlt ? !a.alt || a.alt->index() != soll : a.alt != nullptr))
                throw std::runtime_error("Satz passt nicht zur Liste");
            e.schritt.aenderungen.push_back(std::move(a));
        }
    }
    if (!z.amEnde()) throw std::runtime_error("Rest nach dem Eintrag");
    return e;
}

std::unique_ptr<Wiederherstellungsdatei>
Wiederherstellungsdatei::Beginnen(const std::string& datei, const DateiKennung& kennung,
                                  std::shared_ptr<const Dateischluessel> schluessel) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Wiederherstellungsdatei> w(new Wiederherstellungsdatei);
    w->pfad_ = Wiederherstellungspfad(datei);
    w->schluessel_ = std::move(schluessel);
    // Only the user may read it: it holds the data as the file does.
    w->fd_ = ::open(w->pfad_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    // nullptr when the file cannot be opened.
    if (w->fd_ < 0) return nullptr;
    // The header is synced before returning, so a crash right after leaves a header that can be
    // matched. On failure the half-written file is removed.
    if (!allesSchreiben(w->fd_, kopf(kennung, w->schluessel_ != nullptr)) || ::fdatasync(w->fd_) != 0) {
        w->Entfernen();
        return nullptr;
    }
    return w;
}

// Closes without removing: a journal still present at the next start is what
// WiederherstellungLesen finds.
Wiederherstellungsdatei::~Wiederherstellungsdatei() {
    if (fd_ >= 0) ::close(fd_);
}

// The checksum covers the sealed bytes, so damage is found before any decryption. Syncing after
// every block puts each finished step on disk before it returns true.
bool Wiederherstellungsdatei::Anhaengen(const Schritt& s) {
    if (fd_ < 0) return false;
    std::string inhalt = EintragBytes(s);
    if (schluessel_) inhalt = Verschluesseln(*schluessel_, inhalt);
    std::string block;
    zahl(block, inhalt.size(), 4);
    zahl(block, pruefsumme(inhalt), 4);
    block += inhalt;
    return allesSchreiben(fd_, block) && ::fdatasync(fd_) == 0;
}

// With fd_ at -1, later Anhaengen calls return false and the destructor does not close twice.
void Wiederherstellungsdatei::Entfernen() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    plattform::Entfernen(pfad_);
}

// No journal means Stand::Keiner with no entries and no note.
Wiederherstellungsinhalt WiederherstellungLesen(const std::string& datei, const DateiKennung& kennung,
                                                const Dateischluessel* schluessel) {
    Wiederherstellungsinhalt w;
    const std::string pfad = Wiederherstellungspfad(datei);
    if (!DateiExistiert(pfad)) return w;
    std::string bytes;
    auto beschaedigt = [&pfad] {
        Wiederherstellungsinhalt b;
        b.stand = Wiederherstellungsinhalt::Stand::Beschaedigt;
        b.hinweis = "Die Wiederherstellungsdatei " + pfad +
                    " ist beschädigt und wird nicht verwendet; keine ihrer Änderungen wird übernommen.";
        return b;
    };
    // The size check comes before reading bytes[8] and bytes[9].
    if (!DateiEinlesen(pfad, bytes) || bytes.size() < kKopf || !bytes.starts_with(kKennung) ||
        static_cast<std::uint8_t>(bytes[8]) != kVersion)
        return beschaedigt();
    const bool verschluesselt = bytes[9] != 0;
    // The key presence must match the file's flag. An encrypted journal read without a key, or the
    // reverse, counts as another state.
    if (bytes.compare(0, kKopf, kopf(kennung, verschluesselt)) != 0 ||
        verschluesselt != (schluessel != nullptr)) {
        w.stand = Wiederherstellungsinhalt::Stand::Fremd;
        w.hinweis = "Die Wiederherstellungsdatei " + pfad +
                    " gehört zu einem anderen Stand der Datei (sie wurde seither gespeichert oder anderswo "
                    "geändert) und wird nicht verwendet.";
        return w;
    }
    // Every throw from Zahlen or EintragLesen ends in the damaged result, so no entries are kept
    // in part.
    try {
        Zahlen z(std::string_view(bytes).substr(kKopf));
        std::set<std::int32_t> buchungen;
        while (!z.amEnde()) {
            const auto laenge = z.lesen(4);
            const auto summe = z.lesen(4);
            // An oversized length is rejected before any slice is taken.
            if (laenge > kHoechstBlock) return beschaedigt();
            const std::string_view block = z.stueck(laenge);
            if (pruefsumme(block) != summe) return beschaedigt();
            std::optional<std::string> klar;
            if (schluessel) {
                // A block that cannot be decrypted with the key counts as damaged.
                klar = MitSchluesselEntschluesseln(*schluessel, block);
                if (!klar) return beschaedigt();
            }
            Protokolleintrag e = EintragLesen(klar ? std::string_view(*klar) : block);
            // A set keeps each booking number once, whether it appears as the new or the old
            // record. A booking inserted and then replaced counts as 1.
            for (const Aenderung& a : e.schritt.aenderungen)
                if (a.liste == Listenart::Buchungen)
                    for (const Datensatz* d :
                         {static_cast<const Datensatz*>(&a.satz), static_cast<const Datensatz*>(a.alt.get())})
                        if (const auto* b = d ? std::get_if<TBuchungObject>(d) : nullptr)
                            buchungen.insert(b->nr());
            w.eintraege.push_back(std::move(e));
        }
        w.buchungen = buchungen.size();
    } catch (const std::exception&) {
        return beschaedigt();
    }
    // A journal holding only its header reads as Keiner, not Brauchbar.
    w.stand = w.eintraege.empty() ? Wiederherstellungsinhalt::Stand::Keiner
                                  : Wiederherstellungsinhalt::Stand::Brauchbar;
    return w;
}

} // namespace kontorix
