#pragma once
// "Konto- und Rubrikendaten": the one entry dialog of accounts, categories, cost centres, VAT rates
// and text blocks. The window that opens it sets up the form (the core says how) and the check of
// "OK"; a refused input leaves the dialog open with the focus on the field the core names.

#include "masterdata/kontenplan.h"
#include "masterdata/stammlisten.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace kontorix::gui {

class EintragBearbeitenDialog : public QDialog {
    Q_OBJECT
public:
    explicit EintragBearbeitenDialog(QWidget* parent = nullptr);

    /// An account or category.
    void KontoFormular(const KontoDialog& d, const KontoEingabe& werte);
    /// A cost centre, VAT rate or text block; `abkuerzung` is the rate text for a VAT rate.
    void ListenFormular(const EintragDialog& d, const QString& name, const QString& abkuerzung, bool aktiv);

    /// Runs on "OK": nothing = accepted, else the field the focus goes back to (the message was shown).
    using Pruefung = std::function<std::optional<EintragFeld>()>;
    void PruefungSetzen(Pruefung p) { pruefung_ = std::move(p); }
    /// A write-protected file: everything can be looked at, "OK" stays off.
    void SchreibschutzSetzen(bool an);

    [[nodiscard]] KontoEingabe KontoWerte() const;
    [[nodiscard]] QString Name() const;
    [[nodiscard]] QString Abkuerzung() const;
    [[nodiscard]] QString Satz() const;
    [[nodiscard]] bool Aktiv() const;

    // The controls, for the tests.
    [[nodiscard]] QLineEdit* NameEdit() const noexcept { return name_; }
    [[nodiscard]] QLineEdit* AbkEdit() const noexcept { return abk_; }
    [[nodiscard]] QLineEdit* SatzEdit() const noexcept { return satz_; }
    [[nodiscard]] QLineEdit* AnfangsstandEdit() const noexcept { return anfangsstand_; }
    [[nodiscard]] QLineEdit* BlzEdit() const noexcept { return blz_; }
    [[nodiscard]] QCheckBox* AktivBox() const noexcept { return aktiv_; }
    [[nodiscard]] QLabel* Ortlabel() const noexcept { return ort_; }
    [[nodiscard]] QLabel* Hinweislabel() const noexcept { return hinweis_; }
    [[nodiscard]] QLabel* Namelabel() const noexcept { return nameLabel_; }
    [[nodiscard]] QWidget* Kontopanel() const noexcept { return kontoPanel_; }
    [[nodiscard]] QPushButton* OkBtn() const noexcept { return ok_; }

    void OkBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void SatzSchritt(int schritt);
    QLineEdit* Feld(EintragFeld f) const;

    QLabel* ort_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* abkLabel_ = nullptr;
    QLineEdit* abk_ = nullptr;
    QLabel* satzLabel_ = nullptr;
    QWidget* satzZeile_ = nullptr;
    QLineEdit* satz_ = nullptr;
    QCheckBox* aktiv_ = nullptr;
    QWidget* kontoPanel_ = nullptr;
    QLineEdit* blz_ = nullptr;
    QLineEdit* kontonr_ = nullptr;
    QLineEdit* anfangsstand_ = nullptr;
    QLabel* waehrung_ = nullptr;
    QLineEdit* institut_ = nullptr;
    QLineEdit* inhaber_ = nullptr;
    QDateEdit* abgleich_ = nullptr;
    QPushButton* ok_ = nullptr;
    int hilfethema_ = 0;
    bool schreibschutz_ = false;
    Pruefung pruefung_;
};

} // namespace kontorix::gui
