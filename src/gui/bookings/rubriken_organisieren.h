#pragma once
// "Kontenplan organisieren": the bookings of one category (and of its sub-categories) by account
// and period, several marked at once and moved to another category, or the category itself moved
// under another main category or to the top. "Zielrubrik auswählen" picks the target by the
// core's rules (rubrikenorganisation.h); each move is one undoable step.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;
class QTreeView;

namespace kontorix {
class Datenspeicher;
class IniDatei;
struct RubrikAuswahl;
} // namespace kontorix

namespace kontorix::gui {

class TBaumModell;
class TJournalModell;

class RubrikAuswahlDialog : public QDialog {
    Q_OBJECT
public:
    RubrikAuswahlDialog(const Datenspeicher& dm, const RubrikAuswahl& a, QWidget* parent = nullptr);
    ~RubrikAuswahlDialog() override;

    /// Selects a target as the user would (0: the root).
    void ZielWaehlen(std::int32_t nr);
    /// The chosen target after OK (0: the top level).
    [[nodiscard]] std::int32_t Ziel() const;
    [[nodiscard]] QTreeView* Baum() const noexcept { return baum_; }
    [[nodiscard]] QLabel* Hinweis() const noexcept { return hinweis_; }
    [[nodiscard]] QPushButton* OkBtn() const noexcept { return ok_; }

    void accept() override;

private:
    void Gewaehlt();

    const Datenspeicher& dm_;
    std::unique_ptr<RubrikAuswahl> a_;
    TBaumModell* modell_ = nullptr;
    QTreeView* baum_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QPushButton* ok_ = nullptr;
};

class RubrikenOrganisierenDialog : public QDialog {
    Q_OBJECT
public:
    RubrikenOrganisierenDialog(Datenspeicher& dm, std::int32_t rubrik, IniDatei* ini,
                               QWidget* parent = nullptr);
    ~RubrikenOrganisierenDialog() override;

    void AlleMarkierenClick();
    void BuchungVerschiebenClick();
    void RubrikVerschiebenClick();
    /// Selects tree nodes as the user would.
    void KontoWaehlen(std::int32_t nr);
    void ZeitraumWaehlen(const QString& bezeichnung);
    /// Marks the rows of these bookings (and only them).
    void Markieren(std::initializer_list<std::int32_t> nrn);
    /// Whether the category tree changed while the window was open.
    [[nodiscard]] bool KontenplanGeaendert() const noexcept { return kontenplanGeaendert_; }

    [[nodiscard]] QTableView* BuchgListView() const noexcept { return liste_; }
    [[nodiscard]] TJournalModell* Modell() const noexcept { return modell_; }
    [[nodiscard]] QLabel* PfadLabel() const noexcept { return pfad_; }
    [[nodiscard]] QLabel* Markiert() const noexcept { return markiert_; }
    [[nodiscard]] QPushButton* BuchungVerschiebenBtn() const noexcept { return buchungVerschieben_; }
    [[nodiscard]] QPushButton* RubrikVerschiebenBtn() const noexcept { return rubrikVerschieben_; }

    void done(int r) override;

private:
    struct Baeume;
    void BaeumeAufbauen();
    void ListeNeuAufbauen();
    void MarkiertZeigen();
    void PfadZeigen();
    void SpaltenkopfClick(int spalte);

    Datenspeicher& dm_;
    std::int32_t rubrik_;
    IniDatei* ini_;
    std::unique_ptr<Baeume> b_;
    int sortSpalte_ = 0;
    bool absteigend_ = false;
    bool baut_ = false;
    bool kontenplanGeaendert_ = false;

    TBaumModell* kontenModell_ = nullptr;
    TBaumModell* zeitraumModell_ = nullptr;
    QTreeView* konten_ = nullptr;
    QTreeView* zeitraum_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* pfad_ = nullptr;
    TJournalModell* modell_ = nullptr;
    QTableView* liste_ = nullptr;
    QLabel* markiert_ = nullptr;
    QPushButton* beenden_ = nullptr;
    QPushButton* rubrikVerschieben_ = nullptr;
    QPushButton* buchungVerschieben_ = nullptr;
    QPushButton* alleMarkieren_ = nullptr;
};

/// Opens the window modally for a category; true when the category tree changed.
bool RubrikOrganisieren(Datenspeicher& dm, std::int32_t rubrik, IniDatei* ini, QWidget* parent);

} // namespace kontorix::gui
