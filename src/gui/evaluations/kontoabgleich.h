#pragma once
// "Kontoabgleich": the balances of the asset accounts on a key date with sub-totals and a total;
// reconciling one account or every listed one against the bank statements (each an undoable step),
// editing an account's data and printing. The rows come from `KontostandTabelle`.

#include "gui/evaluations/auswertungsfenster.h"

#include <QDialog>

#include <functional>

class QAction;
class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLineEdit;
class QMenu;

namespace kontorix::gui {

class EintragBearbeitenDialog;

/// What the confirmation "Kontenabgleich" shows.
struct Abgleichanfrage {
    QString betrag; // the balance on the key date and the currency (one account)
    QString konto;  // the account's name, or "für alle Konten" / "... Bestandskonten" / "... Sparkonten"
    QString stichtag;
    QString spaeter; // the later reconciliation date that calls for the warning; empty: no warning
    bool alle = false;
};

/// "Kontenabgleich": confirm that a balance agrees with the statement ("Bestätigen", "Abbrechen").
class TktoAbgleichDatenDlg final : public QDialog {
public:
    TktoAbgleichDatenDlg(const Abgleichanfrage& a, QWidget* parent = nullptr);
    /// Every text the dialog shows, line by line.
    [[nodiscard]] QStringList Texte() const;
    [[nodiscard]] bool Warnung() const noexcept { return warnung_; }

    /// Asks; true on "Bestätigen".
    static bool Bestaetigen(const Abgleichanfrage& a, QWidget* parent);

private:
    bool warnung_ = false;
};

class KontoabgleichFenster final : public TAuswertungsfenster {
public:
    explicit KontoabgleichFenster(Datenspeicher& dm, QWidget* parent = nullptr);
    ~KontoabgleichFenster() override;

    /// After an account was edited or reconciled: the windows that show reconciliation dates refresh
    /// through the change notice; this one keeps its selected row.
    void AbgleichBtnClick();
    void AlleAbgleichenBtnClick();
    void BearbeitenClick();
    void DruckBtnClick();
    /// "&<", "Heu&te", "&>".
    void TagZurueck();
    void HeuteClick();
    void TagVor();

    /// Selects the row of an account or a total (5000..5003); false when it is not listed.
    bool ZeileWaehlen(std::int32_t id);

    [[nodiscard]] QLineEdit* Stichtag() const noexcept { return stichtag_; }
    [[nodiscard]] QComboBox* Kontenanzeige() const noexcept { return anzeige_; }
    [[nodiscard]] QCheckBox* Zwischensummen() const noexcept { return zwischen_; }
    [[nodiscard]] QCheckBox* Gesamtsummen() const noexcept { return gesamt_; }
    [[nodiscard]] QPushButton* AbgleichBtn() const noexcept { return abgleich_; }
    [[nodiscard]] QPushButton* AlleBtn() const noexcept { return alle_; }
    [[nodiscard]] QPushButton* ZurueckBtn() const noexcept { return zurueck_; }
    [[nodiscard]] QPushButton* HeuteBtn() const noexcept { return heute_; }
    [[nodiscard]] QPushButton* VorBtn() const noexcept { return vor_; }
    [[nodiscard]] QMenu* Popup() const noexcept { return menue_; }

protected:
    void Neuberechnen() override;
    void AnsichtUebernehmen() override;
    void AnsichtMerken() override;
    void SpaltenbreitenLesen() override;
    void SpaltenbreitenSchreiben() override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Zustand();
    void DatumSetzen(std::int32_t tag);
    [[nodiscard]] std::int32_t GewaehlteId() const;
    [[nodiscard]] int AnzeigeIndex() const;

    std::vector<std::int32_t> ids_;
    QString letzterStichtag_;
    /// The date controls and the display choices: side by side, or one below the other when the page
    /// is too narrow for both in a row (nothing is cut off).
    QBoxLayout* kopf_ = nullptr;
    QHBoxLayout* datumsteil_ = nullptr;
    QHBoxLayout* anzeigeteil_ = nullptr;
    QLineEdit* stichtag_ = nullptr;
    QPushButton* zurueck_ = nullptr;
    QPushButton* heute_ = nullptr;
    QPushButton* vor_ = nullptr;
    QComboBox* anzeige_ = nullptr;
    QCheckBox* zwischen_ = nullptr;
    QCheckBox* gesamt_ = nullptr;
    QPushButton* abgleich_ = nullptr;
    QPushButton* alle_ = nullptr;
    QMenu* menue_ = nullptr;
    QAction* menueAbgleich_ = nullptr;
    QAction* menueBearbeiten_ = nullptr;
    std::unique_ptr<EintragBearbeitenDialog> eintrag_;
};

} // namespace kontorix::gui
