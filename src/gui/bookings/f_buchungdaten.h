#pragma once
// The booking dialog: one modal dialog for bookings, templates, scheduled, recurring and imported
// records. Every rule lives in the core model (TBuchungDatenModell); the dialog shows its values,
// forwards each edit and asks the questions the model returns.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kontorix {
// Forward declarations only: moc cannot parse the standard headers the core model pulls in.
class DatModul;
class TBuchungDatenModell;
struct buchungstyp;
enum class BuchungsModus : int;
} // namespace kontorix

namespace kontorix::gui {

class TBuchungDatenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBuchungDatenDlg(DatModul& dm, QWidget* parent = nullptr);
    ~TBuchungDatenDlg() override;

    /// Puts a record in and shows the dialog modally (`FormShow`); true when it closed with OK. The
    /// caller then stores the record with `Modell().Speichern()` (imported lines: `Modell().Satz()`).
    /// `ausSatz`: date and number come from the record, not today and the list's next number.
    bool Ausfuehren(BuchungsModus modus, const buchungstyp& satz, bool neu, bool ausSatz = false);

    [[nodiscard]] TBuchungDatenModell& Modell() noexcept { return *modell_; }

    /// The journal's check boxes below the fields, hidden unless offered: "Ne&u wiederholen" and
    /// "Buchungstext beibehalten" (imported lines: the repeat box reads "Alle Ignorieren").
    void WiederholenAnbieten(bool sichtbar, bool an);
    [[nodiscard]] bool Wiederholen() const;
    void TextBehaltenAnbieten(bool sichtbar, bool an);
    [[nodiscard]] bool TextBehalten() const;

    /// OK: the model's checks, warnings and confirmations; closes with OK when they all pass.
    void OkBtnClick();

private:
    struct Teile;
    DatModul& dm_;
    std::unique_ptr<TBuchungDatenModell> modell_;
    std::unique_ptr<Teile> t_;
};

} // namespace kontorix::gui
