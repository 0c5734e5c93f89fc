#include "gui/shell/hilfe.h"

#include "gui/shell/hilfefenster.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kontorix::gui {
namespace {

constexpr const char* kHauptseite = "index.html";

// Dialogs and tool windows by object name; the data windows bring their page from their description
// (a topic here serves the dialogs those windows open).
constexpr Hilfeseite kTabelle[] = {
    {"FormMain", kHilfeHauptthema, "index.html"},
    {"WillkommenDlg", 0, "erste_schritte.html"},
    {"BeginnAssistentDlg", 0, "erste_schritte.html"},
    {"NeuauswahlDlg", 0, "erste_schritte.html"},
    {"KennwortDlg", 0, "dateien.html"},
    {"StammdatenDlg", 0, "voreinstellungen.html"},
    {"EintragDatenDlg", 0, "kontenplan.html"},
    {"rubrikOrganisationDlg", 0, "kontenplan.html"},
    {"rubrikAuswahlDlg", 0, "kontenplan.html"},
    {"StammlisteDlg", 0, "stammlisten.html"},
    {"", 211, "stammlisten.html"},
    {"", 212, "stammlisten.html"},
    {"", 203, "stammlisten.html"},
    {"BuchungDatenDlg", 301, "buchungsdialog.html"},
    {"", 308, "vorlagen.html"},
    {"VorlageNeuDlg", 0, "vorlagen.html"},
    {"", 311, "terminbuchungen.html"},
    {"", 309, "regelmaessige_buchungen.html"},
    {"FilterDatenDlg", 0, "filter_suche.html"},
    {"ktoAbgleichDatenDlg", 0, "kontostaende.html"},
    {"KtoStandDlg", 0, "kontostaende.html"},
    {"NotizenDlg", 503, "notizen.html"},
    {"NotizDatenDlg", 0, "notizen.html"},
    {"RechnerDlg", 502, "rechner.html"},
    {"ImportDlg", 0, "import.html"},
    {"ImportListeDlg", 0, "import.html"},
    {"ExportDlg", 0, "export.html"},
    {"AbschlussDlg", 0, "abschluss.html"},
    {"PreviewDlg", 114, "drucken.html"},
    {"DruckEinstellungDlg", 0, "drucken.html"},
    {"EinstellungDlg", 601, "einstellungen.html"},
    {"HilfeFenster", 0, "index.html"},
};

constexpr const char* kEigenschaft = "hilfeseite";

const Hilfeseite* eintragFuer(const QString& name) {
    if (name.isEmpty()) return nullptr;
    for (const Hilfeseite& h : kTabelle)
        if (name.compare(QLatin1String(h.fenster), Qt::CaseInsensitive) == 0) return &h;
    return nullptr;
}

// F1 is taken before any shortcut sees it, so that a dialog's F1 never reaches the main
// window's "Index..." and every window gets its own page.
class THilfetaste final : public QObject {
protected:
    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier || !objekt->isWidgetType())
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return false;
        }
        auto* w = static_cast<QWidget*>(objekt);
        // In the help window itself F1 opens the contents, not a page about the help window.
        if (w->window()->objectName() != QLatin1String("HilfeFenster")) HilfeZumFenster(w);
        return true;
    }
};

} // namespace

std::span<const Hilfeseite> Hilfetabelle() {
    return kTabelle;
}

namespace {
const Hilfeseite* eintragZuThema(int thema) {
    if (thema > 0)
        for (const Hilfeseite& h : kTabelle)
            if (h.thema == thema) return &h;
    return nullptr;
}
} // namespace

QString HilfeseiteZuThema(int thema) {
    const Hilfeseite* h = eintragZuThema(thema);
    return QString::fromLatin1(h ? h->seite : kHauptseite);
}

void HilfeseiteSetzen(QWidget* w, const char* seite) {
    if (w && seite && *seite) w->setProperty(kEigenschaft, QString::fromLatin1(seite));
}

QString HilfeseiteFuer(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (const QVariant seite = w->property(kEigenschaft); seite.isValid()) return seite.toString();
        if (const Hilfeseite* h = eintragFuer(w->objectName())) return QString::fromLatin1(h->seite);
    }
    return QString::fromLatin1(kHauptseite);
}

void HilfeZeigen(QWidget* parent, int thema) {
    // A dialog that names no topic of its own (or only the main one) gets the page of its window.
    const Hilfeseite* h = thema == kHilfeHauptthema ? nullptr : eintragZuThema(thema);
    THilfeFenster::Zeigen(h ? QString::fromLatin1(h->seite) : HilfeseiteFuer(parent), THilfeFenster::Inhalt,
                          parent);
}

void HilfeIndexZeigen() {
    THilfeFenster::Zeigen(QString::fromLatin1(kHauptseite), THilfeFenster::Index);
}

void HilfeZumFenster(const QWidget* w) {
    if (QWidget* fokus = QApplication::focusWidget(); !w && fokus) w = fokus;
    if (!w) w = QApplication::activeWindow();
    THilfeFenster::Zeigen(HilfeseiteFuer(w));
}

void HilfetasteEinrichten() {
    static THilfetaste* taste = nullptr;
    if (taste) return;
    taste = new THilfetaste;
    taste->setParent(qApp);
    qApp->installEventFilter(taste);
}

} // namespace kontorix::gui
