// Nothing a household relies on is cut on screen: every window of the page control is opened on the
// example household at three window sizes, with and without the navigation tree, and every date and
// amount in a list, every label and every check box caption is measured with the font's metrics
// against the space the window gives it. The journal is checked again after a run on an empty file,
// whose narrow columns were once kept for every file opened later.

#include "gui/app/hauptfenster.h"
#include "gui/app/seiten.h"
#include "gui/shell/datenfenster.h"
#include "gui_testhilfen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>

namespace kontorix::gui::test {
namespace {

/// A cell that is a date ("01.11.2026"), a period of dates, an amount ("-1.249,95", "12,40 €") or a
/// rate ("7,0 %").
bool DatumOderBetrag(const QString& text) {
    static const QRegularExpression muster(QStringLiteral(
        R"(^\s*(\d{1,2}\.\d{1,2}\.\d{2,4}(\s*-\s*\d{1,2}\.\d{1,2}\.\d{2,4})?|[-+]?(\d{1,3}(\.\d{3})+|\d+),\d+\s*(€|EUR|%)?|[-+]?\d{1,3}(\.\d{3})+\s*(€|EUR)?|[-+]?\d+\s*(€|EUR|%))\s*$)"));
    return muster.match(text).hasMatch();
}

/// Where a widget is, for a message.
QString Name(const QWidget* w) {
    QStringList teile;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) teile.prepend(p->objectName());
        if (p->isWindow()) break;
    }
    return QString::fromUtf8(w->metaObject()->className()) + QStringLiteral(" ") +
           teile.join(QLatin1Char('/'));
}

/// The width of `w` that is not hidden by one of its parents up to `fenster`.
int SichtbareBreite(const QWidget* w, const QWidget* fenster) {
    QRect r = w->rect();
    const QWidget* kind = w;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r.translate(kind->pos());
        r &= p->rect();
        if (p == fenster || p->isWindow()) break;
        kind = p;
    }
    return std::max(0, r.width());
}

class Pruefer {
public:
    explicit Pruefer(QString fall) : fall_(std::move(fall)) {}

    void Fenster(const QWidget* fenster) {
        for (const QAbstractItemView* v : fenster->findChildren<QAbstractItemView*>())
            if (v->isVisibleTo(fenster) && v->model()) Liste(v);
        for (const QLabel* l : fenster->findChildren<QLabel*>())
            if (l->isVisibleTo(fenster) && !l->text().isEmpty()) Beschriftung(l, fenster);
        for (const QAbstractButton* k : fenster->findChildren<QAbstractButton*>())
            if ((qobject_cast<const QCheckBox*>(k) || qobject_cast<const QRadioButton*>(k)) &&
                k->isVisibleTo(fenster))
                Knopf(k, fenster);
    }

private:
    void Melden(const QWidget* w, const QString& text, int braucht, int hat) {
        ADD_FAILURE() << S(fall_) << ": " << S(Name(w)) << " \"" << S(text) << "\" braucht " << braucht
                      << " px, hat " << hat;
    }

    void Zelle(const QAbstractItemView* v, const QModelIndex& i) {
        const QString text = i.data(Qt::DisplayRole).toString();
        if (text.isEmpty() || !DatumOderBetrag(text)) return;
        QStyleOptionViewItem o;
        o.initFrom(v);
        o.font = v->font();
        o.fontMetrics = v->fontMetrics();
        o.widget = v;
        o.features = QStyleOptionViewItem::HasDisplay;
        const QAbstractItemDelegate* delegat = v->itemDelegateForRow(i.row());
        if (!delegat) delegat = v->itemDelegateForColumn(i.column());
        if (!delegat) delegat = v->itemDelegate();
        if (!delegat) return;
        const int braucht = delegat->sizeHint(o, i).width();
        const int hat = v->visualRect(i).width();
        if (braucht > hat) Melden(v, text, braucht, hat);
    }

    void Zeilen(const QAbstractItemView* v, const QModelIndex& eltern, int& rest) {
        const QAbstractItemModel* m = v->model();
        const auto* baum = qobject_cast<const QTreeView*>(v);
        const auto* tabelle = qobject_cast<const QTableView*>(v);
        for (int z = 0; z < m->rowCount(eltern) && rest > 0; ++z, --rest) {
            if (baum && baum->isRowHidden(z, eltern)) continue;
            if (tabelle && tabelle->isRowHidden(z)) continue;
            for (int s = 0; s < m->columnCount(eltern); ++s) {
                if (baum && baum->isColumnHidden(s)) continue;
                if (tabelle && tabelle->isColumnHidden(s)) continue;
                if (baum && baum->isFirstColumnSpanned(z, eltern) && s > 0) break;
                Zelle(v, m->index(z, s, eltern));
            }
            const QModelIndex kind = m->index(z, 0, eltern);
            if (baum && baum->isExpanded(kind)) Zeilen(v, kind, rest);
        }
    }

    void Liste(const QAbstractItemView* v) {
        // Enough rows to meet every kind of row; a long list's further rows look the same.
        int rest = 400;
        Zeilen(v, v->rootIndex(), rest);
    }

    void Beschriftung(const QLabel* l, const QWidget* fenster) {
        if (l->pixmap().isNull() == false) return;
        const int hat = SichtbareBreite(l, fenster);
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height() + 1 || hat < l->width())
                Melden(l, l->text(), l->heightForWidth(l->width()), l->height());
            return;
        }
        const int braucht = l->minimumSizeHint().width();
        if (braucht > hat) Melden(l, l->text(), braucht, hat);
    }

    void Knopf(const QAbstractButton* k, const QWidget* fenster) {
        const int braucht = k->sizeHint().width();
        const int hat = SichtbareBreite(k, fenster);
        if (braucht > hat) Melden(k, k->text(), braucht, hat);
    }

    QString fall_;
};

class Lesbarkeit : public HauptfensterTest {
protected:
    void Oeffnen(const QString& datei, QSize groesse, bool baum) {
        const std::string ini =
            "[Hauptfenster]\r\nBeginnAssistent=0\r\nOrdnerliste=" + std::string(baum ? "1" : "0") + "\r\n";
        Einstellungen(ini.c_str());
        Starten();
        ASSERT_TRUE(Datei().OeffnenPfad(datei, true, false));
        fenster->resize(groesse);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    /// Every window of the page control, each measured once it is laid out in its panel.
    void AllePruefen(const QString& fall) {
        Pruefer p(fall);
        for (const Fensterbeschreibung* e : fenster->Register().Alle()) {
            if (!fenster->Seiten()->HatReiter(e->reiter)) continue;
            fenster->FensterAnzeigen(e->fenster);
            QCoreApplication::processEvents();
            QWidget* w = fenster->Fenster(e->fenster);
            if (!w) {
                ADD_FAILURE() << S(fall) << ": " << e->befehl.name << " zeigte kein Fenster";
                continue;
            }
            p.Fenster(w);
        }
    }
};

TEST_F(Lesbarkeit, BeispielhaushaltInDreiGroessenMitUndOhneBaum) {
    const QString datei = Pfad("beispiel.zkx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KONTORIX_SHARE_DIR "/beispiel.zkx"), datei));
    for (const QSize g : {QSize(950, 720), QSize(1366, 768), QSize(1920, 1080)})
        for (const bool baum : {false, true}) {
            Oeffnen(datei, g, baum);
            AllePruefen(
                QStringLiteral("%1x%2%3").arg(g.width()).arg(g.height()).arg(baum ? " mit Baum" : ""));
            fenster->close();
        }
}

TEST_F(Lesbarkeit, JournalNachEinemLaufMitLeererDatei) {
    const QString leer = Pfad("leer.zkx");
    DatenDatei(leer);
    Oeffnen(leer, QSize(950, 720), false);
    fenster->FensterAnzeigen(Datenfenster::Journal);
    QCoreApplication::processEvents();
    ASSERT_TRUE(fenster->close());

    const QString datei = Pfad("beispiel.zkx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KONTORIX_SHARE_DIR "/beispiel.zkx"), datei));
    // The settings of the first run stay: the journal's widths were written there.
    Starten();
    ASSERT_TRUE(Datei().OeffnenPfad(datei, true, false));
    fenster->resize(QSize(1366, 768));
    fenster->FensterAnzeigen(Datenfenster::Journal);
    QCoreApplication::processEvents();
    Pruefer(QStringLiteral("Journal nach leerer Datei")).Fenster(fenster->Fenster(Datenfenster::Journal));
}

} // namespace
} // namespace kontorix::gui::test
