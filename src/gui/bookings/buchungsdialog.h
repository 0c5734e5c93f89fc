#pragma once
// The booking dialog: one modal dialog for bookings, templates, scheduled, recurring and imported
// records. Every rule lives in the core model (TBuchungDatenModell); the dialog shows its values,
// forwards each edit and asks the questions the model returns.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kontorix {
// Forward declarations only: moc cannot parse the standard headers the core model pulls in.
class Datenspeicher;
class IniDatei;
class TBuchungDatenModell;
struct buchungstyp;
enum class BuchungsModus : int;
} // namespace kontorix

namespace kontorix::gui {

class TAuswahlPanel;
class TRechnerPanel;

class BuchungsDialog : public QDialog {
    Q_OBJECT
public:
    explicit BuchungsDialog(Datenspeicher& dm, QWidget* parent = nullptr);
    ~BuchungsDialog() override;

    /// The settings file the template picker keeps its layout in; none in tests.
    void EinstellungsdateiSetzen(IniDatei* ini) noexcept { ini_ = ini; }

    /// Puts a record in and shows the dialog modally (`FormShow`); true when it closed with OK. The
    /// caller then stores the record with `Modell().Speichern()` (imported lines: `Modell().Satz()`).
    /// `ausSatz`: date and number come from the record, not today and the list's next number.
    bool Ausfuehren(BuchungsModus modus, const buchungstyp& satz, bool neu, bool ausSatz = false);
    /// Loads the record and fills the fields without showing the dialog (`Ausfuehren` does this first).
    void Vorbereiten(BuchungsModus modus, const buchungstyp& satz, bool neu, bool ausSatz = false);

    [[nodiscard]] TBuchungDatenModell& Modell() noexcept { return *modell_; }

    /// The journal's check boxes below the fields, hidden unless offered: "Ne&u wiederholen" and
    /// "Buchungstext beibehalten" (imported lines: the repeat box reads "Alle Ignorieren").
    void WiederholenAnbieten(bool sichtbar, bool an);
    [[nodiscard]] bool Wiederholen() const;
    void TextBehaltenAnbieten(bool sichtbar, bool an);
    [[nodiscard]] bool TextBehalten() const;

    /// OK: the model's checks, warnings and confirmations; closes with OK when they all pass.
    void OkBtnClick();

    // The buttons of the dialog, as a click on them.
    void Konto1CBoxButtonClick();
    void Konto2CBoxButtonClick();
    void MWSTCBoxButtonClick();
    void KstelleCBoxButtonClick();
    void VorlageOpenBtnClick();
    void VorlageSaveBtnClick();
    void ResetBtnClick();
    void ClipBoardInsertBtnClick();
    void ClipBoardInsertSteuerBtnClick();
    void CalcBtnClick();

    // The controls, for the tests.
    [[nodiscard]] QLineEdit* DatumEdit() const;
    [[nodiscard]] QLineEdit* NameEdit() const;
    [[nodiscard]] QLineEdit* BelegnrEdit() const;
    [[nodiscard]] QLineEdit* Konto1CBox() const;
    [[nodiscard]] QLineEdit* Konto2CBox() const;
    [[nodiscard]] QLineEdit* BetragEdit() const; // gross, or the only amount without VAT handling
    [[nodiscard]] QLineEdit* NettoEdit() const;
    [[nodiscard]] QLineEdit* MWSTCBox() const;
    [[nodiscard]] QLineEdit* SteuerEdit() const;
    [[nodiscard]] QLineEdit* KStelleCBox() const;
    [[nodiscard]] QComboBox* BtextCBox() const;
    [[nodiscard]] QComboBox* BemerkungCBox() const;
    [[nodiscard]] QCheckBox* StorniertBox() const;
    [[nodiscard]] QCheckBox* TerminCBox() const;
    [[nodiscard]] QLineEdit* FaelligEdit() const;
    [[nodiscard]] QComboBox* ZeitCBox() const;
    [[nodiscard]] QCheckBox* MonatBox(int monat) const; // 0..11
    [[nodiscard]] QCheckBox* UnbegrenztBox() const;
    [[nodiscard]] QLineEdit* EndeEdit() const;
    [[nodiscard]] QLabel* Konto1Label() const;
    [[nodiscard]] QLabel* Konto2Label() const;
    [[nodiscard]] QLabel* ArtLabel() const;
    [[nodiscard]] QLabel* ZeilenartLabel() const;
    [[nodiscard]] QLabel* SatzLabel() const;
    [[nodiscard]] QLabel* KStelleLabel() const;
    [[nodiscard]] QLabel* RueckbuchungLabel() const;
    [[nodiscard]] QLabel* HinweisLabel() const;
    [[nodiscard]] QLabel* VorlageLabel() const;
    [[nodiscard]] QLabel* WarnungLabel() const;
    [[nodiscard]] QLabel* KopfLabel() const;
    [[nodiscard]] QLabel* BetragLabel() const;
    [[nodiscard]] QToolButton* BBtn() const;
    [[nodiscard]] QToolButton* NBtn() const;
    [[nodiscard]] QToolButton* SBtn() const;
    [[nodiscard]] QPushButton* OkBtn() const;
    [[nodiscard]] QPushButton* AbbrechenBtn() const;
    [[nodiscard]] QPushButton* VorlageOpenBtn() const;
    [[nodiscard]] QPushButton* VorlageSaveBtn() const;
    [[nodiscard]] QPushButton* ResetBtn() const;
    [[nodiscard]] QPushButton* CalcBtn() const;
    [[nodiscard]] QCheckBox* WiederholenBox() const;
    [[nodiscard]] TRechnerPanel* Rechner() const;
    /// The open picker or quick list, if any.
    [[nodiscard]] TAuswahlPanel* Auswahlpanel() const;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Teile;
    void aufbauen();
    void FormShow();
    /// The size the shown fields need, at the dialog's width.
    void Einpassen();
    /// Shows the model's values; `ausser` is the field being typed in, whose text stays as typed.
    void Anzeigen(QObject* ausser = nullptr);
    void feldVerlassen(QObject* feld);
    void feldBearbeitet(QObject* feld, const QString& text);
    void auswahlOeffnen(int feld);
    void NettoEditBtnClick(bool netto);
    void SteuerEditBtnClick(bool an);
    void vorlageUebernehmen(std::int32_t nr);
    void weitereVorlagen();

    Datenspeicher& dm_;
    IniDatei* ini_ = nullptr;
    std::unique_ptr<TBuchungDatenModell> modell_;
    std::unique_ptr<Teile> t_;
    bool fuellen_ = false; // the fields are being filled from the model: no edits to forward
};

} // namespace kontorix::gui
