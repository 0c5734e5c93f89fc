#pragma once
// "Filterdaten bearbeiten": the one dialog in which every window edits a stored filter (the filter
// list, the search window, the booking overview). The caller puts a record in, decides whether the
// name can be edited and whether "Als neuen Filter speichern" is offered, and takes the record out
// after OK. The fields' rules come from the core (filterdaten.h).

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace kontorix {
class Datenspeicher;
struct buchungstyp;
} // namespace kontorix

namespace kontorix::gui {

class FilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit FilterDialog(const Datenspeicher& dm, QWidget* parent = nullptr);
    ~FilterDialog() override;

    /// Fills every field from the record. `neuSpeichernAnbieten` shows the unticked box "Als neuen
    /// Filter speichern" (the search entry); then the name stays disabled until it is ticked.
    void Setzen(const buchungstyp& f, bool neuSpeichernAnbieten = false);
    /// The record as the dialog stored it on OK.
    [[nodiscard]] const buchungstyp& Satz() const;
    [[nodiscard]] bool AlsNeuSpeichern() const;
    /// Whether a name is taken (by another filter); OK refuses it with "Bezeichnung bereits vorhanden!".
    void NamensPruefungSetzen(std::function<bool(const std::string&)> vergeben) {
        vergeben_ = std::move(vergeben);
    }

    // The fields, for tests and for the keyboard.
    [[nodiscard]] QLineEdit* NameEdit() const noexcept { return name_; }
    [[nodiscard]] QButtonGroup* ZeitraumGruppe() const noexcept { return zeitraum_; }
    [[nodiscard]] QComboBox* MonatBox() const noexcept { return monat_; }
    [[nodiscard]] QComboBox* JahrBox() const noexcept { return jahr_; }
    [[nodiscard]] QLineEdit* VonEdit() const noexcept { return von_; }
    [[nodiscard]] QLineEdit* BisEdit() const noexcept { return bis_; }
    [[nodiscard]] QLabel* ZeitraumLabel() const noexcept { return zeitraumText_; }
    [[nodiscard]] QButtonGroup* KontenGruppe() const noexcept { return konten_; }
    [[nodiscard]] QListWidget* KontenListe() const noexcept { return kontenListe_; }
    [[nodiscard]] QButtonGroup* RubrikenGruppe() const noexcept { return rubriken_; }
    [[nodiscard]] QListWidget* RubrikenListe() const noexcept { return rubrikenListe_; }
    [[nodiscard]] QCheckBox* UmbuchungenBox() const noexcept { return umbuchungen_; }
    [[nodiscard]] QLineEdit* TextEdit() const noexcept { return text_; }
    [[nodiscard]] QLineEdit* BemerkungEdit() const noexcept { return bemerkung_; }
    [[nodiscard]] QLineEdit* BetragVonEdit() const noexcept { return betragVon_; }
    [[nodiscard]] QLineEdit* BetragBisEdit() const noexcept { return betragBis_; }
    [[nodiscard]] QLineEdit* NrVonEdit() const noexcept { return nrVon_; }
    [[nodiscard]] QLineEdit* NrBisEdit() const noexcept { return nrBis_; }
    [[nodiscard]] QLineEdit* BelegVonEdit() const noexcept { return belegVon_; }
    [[nodiscard]] QLineEdit* BelegBisEdit() const noexcept { return belegBis_; }
    [[nodiscard]] QCheckBox* StornoBox() const noexcept { return storno_; }
    [[nodiscard]] QCheckBox* NeuBox() const noexcept { return neu_; }

    /// Ticks exactly these entries of the account or category list (free choice), as a user would.
    void Ankreuzen(QListWidget* liste, std::initializer_list<std::int32_t> nrn);

    void accept() override;

private:
    void ZeitraumGewaehlt(int art);
    void GruppeGewaehlt(QListWidget* liste, int art, bool konten);
    void ListenFuellen();

    const Datenspeicher& dm_;
    std::unique_ptr<buchungstyp> satz_;
    std::function<bool(const std::string&)> vergeben_;
    bool fuellt_ = false;
    QString suchName_;

    QLineEdit* name_ = nullptr;
    QCheckBox* neu_ = nullptr;
    QButtonGroup* zeitraum_ = nullptr;
    QStackedWidget* zeitraumSeiten_ = nullptr;
    QComboBox* monat_ = nullptr;
    QComboBox* jahr_ = nullptr;
    QLineEdit* von_ = nullptr;
    QLineEdit* bis_ = nullptr;
    QLabel* zeitraumText_ = nullptr;
    QButtonGroup* konten_ = nullptr;
    QListWidget* kontenListe_ = nullptr;
    QButtonGroup* rubriken_ = nullptr;
    QListWidget* rubrikenListe_ = nullptr;
    QCheckBox* umbuchungen_ = nullptr;
    QLineEdit* text_ = nullptr;
    QLineEdit* bemerkung_ = nullptr;
    QLineEdit* betragVon_ = nullptr;
    QLineEdit* betragBis_ = nullptr;
    QLabel* waehrung_ = nullptr;
    QLineEdit* nrVon_ = nullptr;
    QLineEdit* nrBis_ = nullptr;
    QLineEdit* belegVon_ = nullptr;
    QLineEdit* belegBis_ = nullptr;
    QCheckBox* storno_ = nullptr;
};

} // namespace kontorix::gui
