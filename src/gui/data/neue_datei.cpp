/*
 * Shows the choices for a new bookkeeping file as an icon grid with a description panel below.
 * Each list item stores its index into eintraege_ in Qt::UserRole, and every lookup in Auswahl,
 * Starten and Gewaehlt goes through that index rather than the row. Auswahl keeps the Start button
 * and the description in step with the selection. The dialog is accepted by Start, a double click
 * or Starten, and Gewaehlt then reports the entry.
 */
#include "gui/data/neue_datei.h"
#include "gui/shell/dialogdienst.h"

#include "gui/shell/design.h"
#include "gui/shell/symbole.h"
#include "gui/shell/texte.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace kontorix::gui {

NeueDateiDialog::NeueDateiDialog(std::vector<Neuauswahl> eintraege, QWidget* parent)
    : QDialog(parent), eintraege_(std::move(eintraege)) {
    setObjectName(QStringLiteral("NeuauswahlDlg"));
    setWindowTitle(QStringLiteral("Neue Buchungsdatei anlegen"));

    auto* hinweis =
        new QLabel(QStringLiteral("Wählen Sie, womit die neue Buchungsdatei beginnen soll:"), this);

    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("AuswahlListe"));
    // IconMode with Adjust lays the grid out again when the dialog is resized; Static keeps the
    // items from being dragged.
    liste_->setViewMode(QListView::IconMode);
    liste_->setIconSize(QSize(48, 48));
    liste_->setGridSize(QSize(132, 96));
    liste_->setResizeMode(QListView::Adjust);
    liste_->setMovement(QListView::Static);
    liste_->setWordWrap(true);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setMinimumSize(440, 210);
    for (std::size_t i = 0; i < eintraege_.size(); ++i) {
        const Neuauswahl& e = eintraege_[i];
        // The empty entry gets the Neu symbol and its description as tooltip; a template gets the
        // Vorlagen symbol and its file name.
        auto* item = new QListWidgetItem(Symbol(e.leer ? Bild::Neu : Bild::Vorlagen), Qs(e.kurzname), liste_);
        item->setData(Qt::UserRole, static_cast<int>(i));
        item->setToolTip(e.leer ? Qs(e.beschreibung) : Qs(e.dateiname));
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }

    beschreibung_ = new QLabel(this);
    beschreibung_->setObjectName(QStringLiteral("BeschreibungLabel"));
    beschreibung_->setWordWrap(true);
    // Room for three lines, so the dialog does not jump in height as descriptions of different
    // length are shown.
    beschreibung_->setMinimumHeight(beschreibung_->fontMetrics().lineSpacing() * 3);
    beschreibung_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    beschreibung_->setFrameShape(QFrame::StyledPanel);
    beschreibung_->setMargin(6);

    auto* knoepfe = new QDialogButtonBox(this);
    startBtn_ = knoepfe->addButton(QStringLiteral("Start"), QDialogButtonBox::AcceptRole);
    startBtn_->setObjectName(QStringLiteral("StartBtn"));
    startBtn_->setDefault(true);
    QPushButton* abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("AbbrechenBtn"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        // A current item can exist without being selected, e.g. after a Ctrl+click; Start then
        // does nothing.
        if (liste_->currentItem() && liste_->currentItem()->isSelected()) accept();
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(liste_, &QListWidget::itemSelectionChanged, this, &NeueDateiDialog::Auswahl);
    connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(hinweis);
    layout->addWidget(liste_, 1);
    layout->addWidget(beschreibung_);
    layout->addWidget(knoepfe);

    // Selecting the first entry and calling Auswahl once sets the initial state; with an empty
    // list Start stays disabled and the description empty.
    if (liste_->count() > 0) liste_->setCurrentRow(0);
    Auswahl();
    liste_->setFocus();
}

void NeueDateiDialog::Auswahl() {
    const QListWidgetItem* item = liste_->currentItem();
    const bool gewaehlt = item && item->isSelected();
    startBtn_->setEnabled(gewaehlt);
    beschreibung_->setText(
        gewaehlt ? Qs(eintraege_[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())].beschreibung)
                 : QString());
}

void NeueDateiDialog::Starten(int i) {
    for (int zeile = 0; zeile < liste_->count(); ++zeile)
        if (liste_->item(zeile)->data(Qt::UserRole).toInt() == i) {
            liste_->setCurrentRow(zeile);
            accept();
            return;
        }
    reject();
}

std::optional<Neuauswahl> NeueDateiDialog::Gewaehlt() const {
    const QListWidgetItem* item = liste_->currentItem();
    // Nothing unless the dialog was accepted; a cancelled dialog returns nullopt even with an item
    // current.
    if (result() != QDialog::Accepted || !item) return std::nullopt;
    return eintraege_[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())];
}

void NeueDateiDialog::showEvent(QShowEvent* e) {
    // Colours are applied on each show, so the dialog follows the scheme in force at that moment.
    DialogFarbenAnwenden(this, AktuellesFarbschema());
    QDialog::showEvent(e);
}

std::optional<Neuauswahl> NeueDateiDialog::Waehlen(QWidget* parent, const QString& vorlagenpfad) {
    std::vector<Neuauswahl> eintraege = VorlagenSuchen(StdPfad(vorlagenpfad));
    NeueDateiDialog dlg(std::move(eintraege), parent);
    Dialoge().Ausfuehren(dlg);
    return dlg.Gewaehlt();
}

} // namespace kontorix::gui
