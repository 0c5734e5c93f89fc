#pragma once
// The page control of the main window: three pages ("Buchen", "Auswertungen", "Stammdaten"), each
// with a tab row of its own, a title and one panel per tab into which the tab's window is placed.
// Three evaluation tabs hold several windows each, chosen by a row of buttons.

#include "gui/shell/datenfenster.h"
#include "shell/farbschemata.h"

#include <QTabWidget>

#include <span>
#include <vector>

class QButtonGroup;
class QLabel;
class QStackedWidget;
class QTabBar;

namespace kontorix::gui {

class TReiterleiste;
class TSeitenReiter;
class TTitelleiste;

struct ReiterEintrag {
    Reiter reiter;
    int seite;
    const char* text;  ///< caption of the tab
    const char* titel; ///< the page title while the tab is active
};

struct UnterseitenEintrag {
    Reiter reiter;
    int nr;             ///< 1, 2, ...
    const char* knopf;  ///< caption of the button
    const char* zusatz; ///< appended to the tab's title
};

std::span<const ReiterEintrag> Reitertabelle();
std::span<const UnterseitenEintrag> Unterseitentabelle();

class TSeitenbereich : public QTabWidget {
    Q_OBJECT
public:
    static constexpr int kBuchen = 0;
    static constexpr int kAuswertungen = 1;
    static constexpr int kStammdaten = 2;

    explicit TSeitenbereich(QWidget* parent = nullptr);

    /// 0 left, 1 top, 2 right, 3 bottom (other values: left).
    void ReiterAusrichten(int tabalign);
    /// Colours the pages, their tabs, tab strips, titles, panels and buttons from a scheme.
    void FarbenSetzen(const Farbschema& s);
    /// The scheme page group of page `seite` (0 "Buchen", 1 "Auswertungen", 2 "Stammdaten").
    [[nodiscard]] static Seitengruppe Gruppe(int seite);
    /// Adds or removes the tab "MWST-Satz".
    void MwstReiter(bool anzeigen);
    [[nodiscard]] bool HatReiter(Reiter r) const;

    /// Activates the page, the tab and, when `unterseite` > 0, the sub-page, then reports the
    /// active tab once through `aktiviert` (also when nothing changed, so that the window refreshes).
    void Zeigen(Reiter r, int unterseite = 0);
    /// Activates a page with the tab it had.
    void SeiteZeigen(int seite);
    /// Moves the active page's tab by `schritt`, wrapping around at the ends.
    void ReiterWeiter(int schritt);

    [[nodiscard]] Reiter AktiverReiter() const;
    [[nodiscard]] int AktiveUnterseite(Reiter r) const;
    [[nodiscard]] QTabBar* Reiterleiste(int seite) const;
    [[nodiscard]] QString Titel(int seite) const;
    /// The panel that holds the window of a tab (and sub-page, for the evaluation tabs).
    [[nodiscard]] QWidget* Panel(Reiter r, int unterseite = 0) const;

signals:
    /// The active tab changed or was chosen again: its window should exist and be current.
    void aktiviert(Reiter r, int unterseite);

private:
    struct Seite {
        QWidget* widget = nullptr;
        TReiterleiste* reiter = nullptr;
        TTitelleiste* titel = nullptr;
        QStackedWidget* panels = nullptr;
    };
    struct Unterseiten {
        Reiter reiter;
        QButtonGroup* knoepfe = nullptr;
        QStackedWidget* panels = nullptr;
        int seite = 0;
    };

    QWidget* PanelAnlegen(const ReiterEintrag& e, Seite& s);
    void ReiterEinfuegen(const ReiterEintrag& e);
    void Anpassen(int seite);
    void KnopffarbenSetzen(const Unterseiten& u);
    void Melden();
    [[nodiscard]] int ReiterIndex(Reiter r) const;
    [[nodiscard]] const Unterseiten* UnterseitenVon(Reiter r) const;

    Seite seiten_[3];
    std::vector<QWidget*> panels_; // by Reiter
    std::vector<Unterseiten> unterseiten_;
    bool melden_ = true;
    TSeitenReiter* seitenReiter_ = nullptr;
    Farbschema farben_{};
};

} // namespace kontorix::gui
