#pragma once
// "Buchungsdaten importieren": the file, the field assignment with the first lines of the file in
// view (a bank statement is recognised and read in its own layout), the default account and the
// answer for unclear lines; then the import list "Importierte Buchungen", from which entries are
// edited, deleted and posted.

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;
class QStandardItemModel;

namespace kontorix {
class Datenspeicher;
class IniDatei;
class IRueckfragen;
class ImportListe;
struct ImportEintrag;
struct buchungstyp;
} // namespace kontorix

namespace kontorix::gui {

class BuchungsDialog;
class TImportlistenModell;

/// The booking dialog on an unclear or listed line: true when it was kept (the record edited in
/// place); `alleIgnorieren` receives the "Alle Ignorieren" box when given. `eintrag` is the list's
/// entry when the line came from a bank statement: the dialog shows its side and holds to it.
using ImportEditor =
    std::function<bool(buchungstyp& satz, bool* alleIgnorieren, const ImportEintrag* eintrag)>;

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    /// The booking fields a slot can take, in the dialog's order.
    enum Slot { Datum, Betrag, Netto, Satz, Konto1, Konto2, Text, Beleg, Bemerkung, Kostenstelle, kSlots };

    ImportDialog(Datenspeicher& dm, IniDatei* ini, ImportEditor editor, QWidget* parent = nullptr);
    ~ImportDialog() override;

    /// Reads the header (and recognises a bank statement) of the file named in the field.
    void DateinameGeaendert();
    void DateiBtnClick();
    /// "<<" or ">>" of a slot.
    void SlotBtnClick(int slot);
    /// "Start": reads the file into the list; closes with OK when there is something to list.
    void StartBtnClick();

    /// What "Start" read (empty until then); taken by the import list.
    [[nodiscard]] ImportListe& Liste() noexcept { return *liste_; }
    /// What the import left out before the list (lines already booked, pending ones), for its hint.
    [[nodiscard]] const QString& Hinweis() const noexcept { return hinweis_; }
    /// Whether the file was read as a bank statement.
    [[nodiscard]] bool Kontoauszug() const;

    [[nodiscard]] QLineEdit* DateinameEdit() const noexcept { return datei_; }
    [[nodiscard]] QListWidget* NamenListe() const noexcept { return namen_; }
    [[nodiscard]] QPushButton* SlotBtn(int slot) const {
        return slots_[static_cast<std::size_t>(slot)].knopf;
    }
    [[nodiscard]] QLineEdit* SlotEdit(int slot) const { return slots_[static_cast<std::size_t>(slot)].feld; }
    [[nodiscard]] QTableView* Vorschau() const noexcept { return vorschau_; }
    [[nodiscard]] QLabel* ErkanntLabel() const noexcept { return erkannt_; }
    [[nodiscard]] QCheckBox* AuszugBox() const noexcept { return auszug_; }
    [[nodiscard]] QRadioButton* BearbeitenBtn() const noexcept { return bearbeiten_; }
    [[nodiscard]] QRadioButton* IgnorierenBtn() const noexcept { return ignorieren_; }
    [[nodiscard]] QComboBox* KontoBox() const noexcept { return konto_; }
    [[nodiscard]] QCheckBox* NegativBox() const noexcept { return negativ_; }
    [[nodiscard]] QLineEdit* TrennzeichenEdit() const noexcept { return trenner_; }
    [[nodiscard]] QPushButton* StartBtn() const noexcept { return start_; }

private:
    struct Slotteile {
        QLabel* titel = nullptr;
        QPushButton* knopf = nullptr;
        QLineEdit* feld = nullptr;
    };
    [[nodiscard]] char Trenner() const;
    void VorschauFuellen(const std::vector<std::vector<QString>>& zeilen, const QStringList& koepfe);
    void AuszugUmschalten();
    bool TextLesen();
    bool AuszugLesen();
    /// Runs the reader with a progress window for long files; false when the user stopped it.
    bool MitFortschritt(std::size_t zeilen,
                        const std::function<bool(const std::function<bool(std::size_t)>&)>& lesen);

    Datenspeicher& dm_;
    IniDatei* ini_;
    ImportEditor editor_;
    std::unique_ptr<ImportListe> liste_;
    std::string bytes_;
    QString hinweis_;
    QString leerText_; // why nothing reached the list, when nothing did
    bool auszugErkannt_ = false;

    QLineEdit* datei_ = nullptr;
    QTableView* vorschau_ = nullptr;
    QStandardItemModel* vorschauModell_ = nullptr;
    QLabel* erkannt_ = nullptr;
    QCheckBox* auszug_ = nullptr;
    QListWidget* namen_ = nullptr;
    std::array<Slotteile, kSlots> slots_{};
    QRadioButton* bearbeiten_ = nullptr;
    QRadioButton* ignorieren_ = nullptr;
    QComboBox* konto_ = nullptr;
    QCheckBox* negativ_ = nullptr;
    QLineEdit* trenner_ = nullptr;
    QPushButton* start_ = nullptr;
};

class ImportListeDialog : public QDialog {
    Q_OBJECT
public:
    ImportListeDialog(Datenspeicher& dm, ImportListe& liste, IniDatei* ini, IRueckfragen& fragen,
                      ImportEditor editor, const QString& hinweis, QWidget* parent = nullptr);
    ~ImportListeDialog() override;

    void BearbeitenBtnClick();
    void LoeschenBtnClick();
    void AusfuehrenBtnClick();
    void AlleAusfuehrenBtnClick();
    void DruckenBtnClick();
    /// Header click: sorts by the column; the sorted column again reverses the direction.
    void SpalteGeklickt(int spalte);
    /// True when anything was posted.
    [[nodiscard]] bool Gebucht() const noexcept { return gebucht_; }

    [[nodiscard]] QTableView* Tabelle() const noexcept { return tabelle_; }
    [[nodiscard]] QPushButton* BearbeitenBtn() const noexcept { return bearbeiten_; }
    [[nodiscard]] QPushButton* LoeschenBtn() const noexcept { return loeschen_; }
    [[nodiscard]] QPushButton* AusfuehrenBtn() const noexcept { return ausfuehren_; }
    [[nodiscard]] QPushButton* AlleBtn() const noexcept { return alle_; }
    [[nodiscard]] QPushButton* DruckenBtn() const noexcept { return drucken_; }
    [[nodiscard]] QPushButton* BeendenBtn() const noexcept { return beenden_; }
    [[nodiscard]] QString Zelltext(int zeile, int spalte) const;
    [[nodiscard]] int Zeilen() const;
    /// "n Zeilen ohne Rubrik ...", hidden while every entry has a category.
    [[nodiscard]] QLabel* OffenLabel() const noexcept { return offen_; }

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    [[nodiscard]] int Aktuell() const;
    void Waehlen(int zeile);
    void Entfernen(int zeile);
    void ZustandAnzeigen();
    /// Running out of memory while posting: nothing of the import stays, and the user is told.
    void SpeicherErschoepft();

    Datenspeicher& dm_;
    ImportListe& liste_;
    IniDatei* ini_;
    IRueckfragen& fragen_;
    ImportEditor editor_;
    bool gebucht_ = false;
    bool schliessen_ = false; // the close question was answered
    TImportlistenModell* modell_ = nullptr;
    QTableView* tabelle_ = nullptr;
    QPushButton* bearbeiten_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QPushButton* ausfuehren_ = nullptr;
    QPushButton* alle_ = nullptr;
    QPushButton* drucken_ = nullptr;
    QPushButton* beenden_ = nullptr;
    QLabel* offen_ = nullptr;
};

} // namespace kontorix::gui
