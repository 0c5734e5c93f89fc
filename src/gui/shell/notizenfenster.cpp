/*
 * Shows the installation's notes in a stay-on-top tool window and edits them through NotizDialog.
 * TNotizenModell reads dm_.notizen directly. After every change the window resets the model with
 * Neu and selects a row again, because a reset drops the selection. A tree list and an icon view
 * show the same model and share one selection model, so Auswahl, Auswaehlen and Aktualisieren work
 * the same whichever view is visible. Aktualisieren keeps the buttons, menu entries and detail
 * panel in step with the selection, and the window's layout and place come from the ini section
 * "Notizen" in the constructor and go back there in closeEvent.
 */
#include "gui/shell/notizenfenster.h"

#include "gui/shell/design.h"
#include "gui/shell/dialogdienst.h"
#include "gui/shell/fensterlage.h"
#include "gui/shell/notizdialog.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/texte.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace kontorix::gui {

namespace {

// Day 0 of note dates, the same as in the note dialog, so the detail panel shows the date the
// dialog edits.
const QDate kNullDatum(1899, 12, 30);
// Width of the list's first column when no width is stored: the default given to
// NotizenFensterLesen and the value used without an ini.
constexpr int kSpaltenbreite = 200;
constexpr const char* kNotizenAbschnitt = "Notizen"; // where the notes window keeps its place

// A note sheet, yellow while open and grey with a green tick when done; an important note
// carries a red exclamation mark in the lower right corner.
QPixmap Notizbild(int symbol, int groesse) {
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn on a 32×32 grid and scaled to fit, e.g. by 0.5 for a 16-pixel
    // picture.
    p.scale(groesse / 32.0, groesse / 32.0);
    // Bit 0 of `symbol` means done, and a value of 2 or more means important: 0 is open, 1 done, 2
    // open and important, 3 done and important.
    const bool erledigt = symbol % 2 == 1;
    QPainterPath blatt;
    // The sheet, with its lower right corner cut off diagonally.
    blatt.moveTo(4, 3);
    blatt.lineTo(26, 3);
    blatt.lineTo(26, 22);
    blatt.lineTo(19, 29);
    blatt.lineTo(4, 29);
    blatt.closeSubpath();
    p.setPen(QPen(QColor(0x44, 0x55, 0x66), 1.5));
    p.setBrush(erledigt ? QColor(0xe4, 0xe6, 0xe8) : QColor(0xfb, 0xe3, 0x6b));
    p.drawPath(blatt);
    p.setPen(QPen(QColor(0x88, 0x99, 0xaa), 1.5));
    for (int y : {9, 13, 17})
        p.drawLine(QPointF(8, y), QPointF(22, y));
    if (erledigt) {
        p.setPen(QPen(QColor(0x2e, 0x8b, 0x3e), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(7, 17), QPointF(12, 23), QPointF(24, 8)}));
    }
    // The red mark for symbols 2 and 3, drawn last so that it covers the corner of the sheet.
    if (symbol >= 2) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(0xc8, 0x3c, 0x32));
        p.drawEllipse(QPointF(24, 24), 7, 7);
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(24, 20), QPointF(24, 25));
        p.drawPoint(QPointF(24, 28.3));
    }
    return bild;
}

const std::array<QIcon, 4>& Notizsymbole() {
    // Built once, on the first call, and kept for the rest of the run; index i holds symbol i at
    // four sizes, so each view takes the size that best fits its own.
    static const std::array<QIcon, 4> symbole = [] {
        std::array<QIcon, 4> r;
        for (int i = 0; i < 4; ++i)
            for (int g : {16, 24, 32, 48})
                r[static_cast<std::size_t>(i)].addPixmap(Notizbild(i, g));
        return r;
    }();
    return symbole;
}

} // namespace

// The notes in their stored order; a humble view of `notizen`.
class TNotizenModell final : public QAbstractListModel {
public:
    explicit TNotizenModell(Datenspeicher& dm, QObject* parent) : QAbstractListModel(parent), dm_(dm) {}
    // A valid parent has no children, which keeps the model a flat list.
    int rowCount(const QModelIndex& p) const override {
        return p.isValid() ? 0 : static_cast<int>(dm_.notizen.Anzahl());
    }
    QVariant data(const QModelIndex& i, int rolle) const override {
        // Rows past the end of dm_.notizen give nothing, for a view that asks before the next
        // reset.
        if (!i.isValid() || static_cast<std::size_t>(i.row()) >= dm_.notizen.Anzahl()) return {};
        const notiztyp& n = dm_.notizen[static_cast<std::size_t>(i.row())].daten;
        switch (rolle) {
        case Qt::DisplayRole:
            return Qs(n.titel);
        case Qt::DecorationRole:
            // NotizSymbol serves as an index into the four icons, so its value has to stay within
            // 0..3.
            return Notizsymbole()[static_cast<std::size_t>(NotizSymbol(n))];
        case Qt::ToolTipRole:
            // The tooltip shows the full title where the icon grid cuts it short.
            return Qs(n.titel);
        default:
            return {};
        }
    }
    QVariant headerData(int, Qt::Orientation o, int rolle) const override {
        if (o == Qt::Horizontal && rolle == Qt::DisplayRole) return QStringLiteral("Notiz");
        return {};
    }
    // Nothing happens between begin and end because the notes have already changed in dm_. The
    // reset makes every view ask for all rows again and clears the shared selection, which is why
    // callers select a row again afterwards.
    void Neu() {
        beginResetModel();
        endResetModel();
    }

private:
    Datenspeicher& dm_;
};

NotizenWerkzeugfenster::NotizenWerkzeugfenster(QWidget* parent, Datenspeicher& dm, IniDatei* ini)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), dm_(dm), ini_(ini) {
    setObjectName(QStringLiteral("NotizenDlg"));
    setWindowTitle(QStringLiteral("Notizen"));
    setAttribute(Qt::WA_DeleteOnClose);

    kopf_ = new QWidget;
    kopf_->setObjectName(QStringLiteral("NotizenKopf"));
    kopf_->setAutoFillBackground(true);
    auto* kopfZeile = new QHBoxLayout(kopf_);
    kopfZeile->setContentsMargins(6, 6, 6, 6);
    neu_ = new QPushButton(QStringLiteral("&Neu"));
    bearbeiten_ = new QPushButton(QStringLiteral("B&earbeiten"));
    loeschen_ = new QPushButton(QStringLiteral("&Löschen"));
    schliessen_ = new QPushButton(QStringLiteral("&Schließen"));
    for (QPushButton* b : {neu_, bearbeiten_, loeschen_, schliessen_})
        kopfZeile->addWidget(b);

    auto* leiste = new QWidget;
    leiste->setObjectName(QStringLiteral("NotizenLeiste"));
    leiste->setAutoFillBackground(true);
    auto* leisteZeile = new QHBoxLayout(leiste);
    leisteZeile->setContentsMargins(6, 2, 6, 2);
    details_ = new QCheckBox(QStringLiteral("Details anzeigen"));
    listeKnopf_ = new QRadioButton(QStringLiteral("L&iste"));
    symboleKnopf_ = new QRadioButton(QStringLiteral("S&ymbole"));
    leisteZeile->addWidget(details_);
    leisteZeile->addStretch();
    leisteZeile->addWidget(listeKnopf_);
    leisteZeile->addWidget(symboleKnopf_);

    modell_ = new TNotizenModell(dm_, this);
    liste_ = new QTreeView;
    liste_->setObjectName(QStringLiteral("NotizenListe"));
    liste_->setModel(modell_);
    liste_->setRootIsDecorated(false);
    liste_->setUniformRowHeights(true);
    liste_->header()->setStretchLastSection(true);
    symbole_ = new QListView;
    symbole_->setObjectName(QStringLiteral("NotizenSymbole"));
    symbole_->setModel(modell_);
    // Both views share the list's selection model: a note selected in one is selected in the
    // other, and Auswahl reads it whichever view is shown.
    symbole_->setSelectionModel(liste_->selectionModel());
    symbole_->setViewMode(QListView::IconMode);
    symbole_->setIconSize(QSize(32, 32));
    // Icons reflow when the window is resized and stay where the layout puts them, and their
    // captions wrap within a 90×64 cell.
    symbole_->setResizeMode(QListView::Adjust);
    symbole_->setMovement(QListView::Static);
    symbole_->setWordWrap(true);
    symbole_->setGridSize(QSize(90, 64));
    ansichten_ = new QStackedWidget;
    ansichten_->addWidget(liste_);
    ansichten_->addWidget(symbole_);

    detail_ = new QWidget;
    detail_->setObjectName(QStringLiteral("NotizenDetail"));
    detail_->setAutoFillBackground(true);
    auto* detailSpalte = new QVBoxLayout(detail_);
    detailSpalte->setContentsMargins(6, 4, 6, 6);
    auto* detailKopf = new QHBoxLayout;
    detailDatum_ = new QLabel;
    detailDatum_->setObjectName(QStringLiteral("NotizDatumLabel"));
    detailWichtig_ = new QLabel;
    detailWichtig_->setObjectName(QStringLiteral("NotizWichtigLabel"));
    detailWichtig_->setToolTip(QStringLiteral("Wichtigkeit hoch"));
    detailKopf->addWidget(detailDatum_);
    detailKopf->addStretch();
    detailKopf->addWidget(detailWichtig_);
    detailText_ = new QPlainTextEdit;
    detailText_->setObjectName(QStringLiteral("NotizDetailText"));
    detailText_->setReadOnly(true);
    detailSpalte->addLayout(detailKopf);
    detailSpalte->addWidget(detailText_);

    teiler_ = new QSplitter(Qt::Vertical);
    teiler_->setChildrenCollapsible(false);
    teiler_->addWidget(ansichten_);
    teiler_->addWidget(detail_);
    teiler_->setStretchFactor(0, 1);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(kopf_);
    spalte->addWidget(leiste);
    spalte->addWidget(teiler_, 1);

    menue_ = new QMenu(this);
    menueBearbeiten_ =
        menue_->addAction(QStringLiteral("Bearbeiten"), this, &NotizenWerkzeugfenster::Bearbeiten);
    menue_->addAction(QStringLiteral("Neu"), this, &NotizenWerkzeugfenster::Neu);
    menueLoeschen_ = menue_->addAction(QStringLiteral("Löschen"), this, &NotizenWerkzeugfenster::Loeschen);
    menueKopieren_ = menue_->addAction(QStringLiteral("Kopieren"), this, &NotizenWerkzeugfenster::Kopieren);
    // Each view opens the context menu at the clicked point, edits on a double-click and passes
    // its key presses through eventFilter.
    for (QAbstractItemView* v : std::initializer_list<QAbstractItemView*>{liste_, symbole_}) {
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(v, &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint& p) { menue_->popup(v->viewport()->mapToGlobal(p)); });
        connect(v, &QAbstractItemView::doubleClicked, this, &NotizenWerkzeugfenster::Bearbeiten);
        v->installEventFilter(this);
    }
    // A double-click in the read-only text arrives at its viewport, where eventFilter turns it
    // into editing.
    detailText_->viewport()->installEventFilter(this);

    connect(neu_, &QPushButton::clicked, this, &NotizenWerkzeugfenster::Neu);
    connect(bearbeiten_, &QPushButton::clicked, this, &NotizenWerkzeugfenster::Bearbeiten);
    connect(loeschen_, &QPushButton::clicked, this, &NotizenWerkzeugfenster::Loeschen);
    connect(schliessen_, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(details_, &QCheckBox::toggled, detail_, &QWidget::setVisible);
    // Only the icon button's signal is connected: checking the list button unchecks it, which
    // emits toggled(false).
    connect(symboleKnopf_, &QRadioButton::toggled, this, [this](bool an) { AnsichtSetzen(an); });
    // Both signals refresh the window, covering a current row that changes without the selection
    // and the reverse.
    connect(liste_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Aktualisieren(); });
    connect(liste_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Aktualisieren(); });

    // Placed at the right edge of the window that opened it, unless the user moved it before.
    const QRect haupt = parent ? parent->geometry() : QRect(0, 0, 800, 600);
    // With an ini, the stored values are read, with defaults taken from the parent's geometry and
    // kSpaltenbreite. Without one, the window starts 250 pixels left of the parent's right edge
    // and 110 below its top, with the other values as NotizenFenster sets them.
    einstellung_ = ini_ ? NotizenFensterLesen(*ini_, haupt.left(), haupt.top(), haupt.width(), kSpaltenbreite)
                        : NotizenFenster{haupt.right() - 250, haupt.top() + 110};
    if (!ini_) einstellung_.spalte0 = kSpaltenbreite;
    resize(einstellung_.breite, einstellung_.hoehe);
    std::optional<QPoint> gespeichert;
    // A stored position is handed on only when the section holds an x value, so on a first opening
    // WerkzeugfensterPlatzieren places the window on its own.
    if (ini_ && ini_->Wert(kNotizenAbschnitt, "x")) gespeichert = QPoint(einstellung_.x, einstellung_.y);
    WerkzeugfensterPlatzieren(this, parent, gespeichert);
    liste_->setColumnWidth(0, einstellung_.spalte0);
    // The list part gets the window height minus the detail height, but at least 100: height 400
    // with detail 120 gives 280 and 120, and height 180 gives 100 and 120.
    teiler_->setSizes(
        {std::max(100, einstellung_.hoehe - einstellung_.detailhoehe), einstellung_.detailhoehe});
    details_->setChecked(einstellung_.details);
    detail_->setVisible(einstellung_.details);
    // The icon view is used only when stored as icons and not as a list; with both flags set, the
    // list wins.
    const bool symbole = einstellung_.symbole && !einstellung_.liste;
    (symbole ? symboleKnopf_ : listeKnopf_)->setChecked(true);
    // Also resets the model and selects the first note, which fills the detail panel.
    AnsichtSetzen(symbole);
    Farben();
}

NotizenWerkzeugfenster::~NotizenWerkzeugfenster() = default;

void NotizenWerkzeugfenster::Farben() {
    const Farbschema& s = AktuellesFarbschema();
    const Seitenfarben& stamm = s.seiten[2];
    // A vertical gradient over the head's first 44 pixels, from the third page color to its light
    // shade; below that the end color continues.
    QLinearGradient verlauf(0, 0, 0, 44);
    verlauf.setColorAt(0, QFarbe(stamm.seite));
    verlauf.setColorAt(1, QFarbe(stamm.hell));
    QPalette kopf = kopf_->palette();
    kopf.setBrush(QPalette::Window, verlauf);
    kopf_->setPalette(kopf);
    // The strip is found by its object name because no member holds it. The strip and the detail
    // panel both paint the first page's light color, since autoFillBackground was set on them.
    for (QWidget* w :
         {static_cast<QWidget*>(findChild<QWidget*>(QStringLiteral("NotizenLeiste"))), detail_}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QFarbe(s.seiten[0].hell));
        w->setPalette(p);
    }
}

QAbstractItemView* NotizenWerkzeugfenster::Liste() const {
    return Symbolansicht() ? static_cast<QAbstractItemView*>(symbole_) : liste_;
}

bool NotizenWerkzeugfenster::Symbolansicht() const {
    return ansichten_->currentWidget() == symbole_;
}

void NotizenWerkzeugfenster::AnsichtSetzen(bool symbole) {
    ansichten_->setCurrentWidget(symbole ? static_cast<QWidget*>(symbole_) : liste_);
    // Sets the radio buttons only when they disagree, as on a direct call; coming from the radio's
    // own toggled signal, they already match.
    if (symboleKnopf_->isChecked() != symbole) (symbole ? symboleKnopf_ : listeKnopf_)->setChecked(true);
    modell_->Neu();
    // A switch of view starts again at the first note, or with no selection when there are no
    // notes.
    Auswaehlen(0);
}

int NotizenWerkzeugfenster::Auswahl() const {
    const QModelIndexList gewaehlt = liste_->selectionModel()->selectedIndexes();
    return gewaehlt.isEmpty() ? -1 : gewaehlt.front().row();
}

void NotizenWerkzeugfenster::Auswaehlen(int pos) {
    // Any position outside the rows, such as -1, or 0 in an empty list, clears the selection.
    if (pos >= 0 && pos < modell_->rowCount({})) {
        const QModelIndex i = modell_->index(pos);
        liste_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        Liste()->scrollTo(i);
    } else {
        liste_->selectionModel()->clear();
    }
    // Refreshes explicitly as well, for a call that leaves the selection as it was and so emits no
    // signal.
    Aktualisieren();
}

int NotizenWerkzeugfenster::Symbolnummer(int pos) const {
    // No range check is made: `pos` has to be a valid row.
    return NotizSymbol(dm_.notizen[static_cast<std::size_t>(pos)].daten);
}

void NotizenWerkzeugfenster::Aktualisieren() {
    const int pos = Auswahl();
    const bool gewaehlt = pos >= 0;
    // Editing, deleting and copying need a selected note; Neu stays available without one.
    for (QPushButton* b : {bearbeiten_, loeschen_})
        b->setEnabled(gewaehlt);
    for (QAction* a : {menueBearbeiten_, menueLoeschen_, menueKopieren_})
        a->setEnabled(gewaehlt);
    if (!gewaehlt) {
        detailText_->clear();
        detailDatum_->clear();
        detailWichtig_->clear();
        return;
    }
    const notiztyp& n = dm_.notizen[static_cast<std::size_t>(pos)].daten;
    // The stored "\r\n" line ends show as single breaks, as in the dialog.
    detailText_->setPlainText(Qs(n.text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    detailDatum_->setText(QLocale().toString(kNullDatum.addDays(n.datum), QLocale::ShortFormat));
    // An important note (art 1) shows the 20-pixel picture of symbol 2 beside its date.
    if (n.art == 1)
        detailWichtig_->setPixmap(Notizbild(2, 20));
    else
        detailWichtig_->clear();
}

void NotizenWerkzeugfenster::Neu() {
    NotizDialog dlg(this);
    // The dialog is prefilled with NeueNotizdaten; cancelling leaves the notes unchanged.
    dlg.Setzen(NeueNotizdaten());
    if (Dialoge().Ausfuehren(dlg) != QDialog::Accepted) return;
    notiztyp n = NeueNotiz();
    NotizdatenUebernehmen(n, dlg.Daten());
    const auto pos = NotizAnfuegen(dm_, std::move(n));
    // No position from NotizAnfuegen means the note was not added: the user gets an error and the
    // list stays as it was.
    if (!pos) {
        CheckMessageDlg(this, QStringLiteral("Es können keine weiteren Notizen angelegt werden."),
                        MeldungsTyp::Fehler, knopf::Ok);
        return;
    }
    modell_->Neu();
    Auswaehlen(static_cast<int>(*pos));
}

void NotizenWerkzeugfenster::Bearbeiten() {
    const int pos = Auswahl();
    if (pos < 0) return;
    NotizDialog dlg(this);
    // The position is taken before the dialog opens and is reused afterwards, both for the change
    // and for the new selection.
    dlg.Setzen(NotizdatenVon(dm_.notizen[static_cast<std::size_t>(pos)].daten));
    if (Dialoge().Ausfuehren(dlg) != QDialog::Accepted) return;
    NotizAendern(dm_, static_cast<std::size_t>(pos), dlg.Daten());
    modell_->Neu();
    Auswaehlen(pos);
}

void NotizenWerkzeugfenster::Kopieren() {
    const int pos = Auswahl();
    if (pos < 0) return;
    // The whole stored record is copied. Then only the fields the dialog edits are overwritten,
    // and the result is appended as a new note.
    notiztyp kopie = dm_.notizen[static_cast<std::size_t>(pos)].daten;
    NotizDialog dlg(this);
    dlg.Setzen(NotizdatenVon(kopie));
    if (Dialoge().Ausfuehren(dlg) != QDialog::Accepted) return;
    NotizdatenUebernehmen(kopie, dlg.Daten());
    const auto neu = NotizAnfuegen(dm_, std::move(kopie));
    // When NotizAnfuegen gives no position, the copy ends here without a message.
    if (!neu) return;
    modell_->Neu();
    Auswaehlen(static_cast<int>(*neu));
}

void NotizenWerkzeugfenster::Loeschen() {
    const int pos = Auswahl();
    if (pos < 0) return;
    const notiztyp& n = dm_.notizen[static_cast<std::size_t>(pos)].daten;
    if (CheckMessageDlg(this, Qs(NotizLoeschfrage(n)), MeldungsTyp::Bestaetigung, knopf::Ja | knopf::Nein) !=
        mrJa)
        return;
    // The note is deleted by its number n.nr, not by its list position.
    NotizLoeschen(dm_, n.nr);
    modell_->Neu();
    // Keeps the same position, or moves to the new last one. Deleting row 4 of 5 selects row 3,
    // and deleting the only note gives -1, which clears the selection.
    Auswaehlen(std::min(pos, modell_->rowCount({}) - 1));
}

bool NotizenWerkzeugfenster::eventFilter(QObject* objekt, QEvent* e) {
    // Return and Enter edit and Delete deletes, in either view; these keys are consumed, so the
    // view does not handle them as well.
    if (e->type() == QEvent::KeyPress && (objekt == liste_ || objekt == symbole_)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Bearbeiten();
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            Loeschen();
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonDblClick && objekt == detailText_->viewport()) {
        Bearbeiten();
        return true;
    }
    return QWidget::eventFilter(objekt, e);
}

void NotizenWerkzeugfenster::closeEvent(QCloseEvent* e) {
    if (ini_) {
        // Starts from the settings read at construction, so values not taken here keep what was
        // loaded.
        NotizenFenster f = einstellung_;
        f.x = pos().x();
        f.y = pos().y();
        f.breite = width();
        f.hoehe = height();
        f.details = details_->isChecked();
        // Both view flags are written, one the negation of the other, so the constructor's test
        // `symbole && !liste` restores the current view.
        f.liste = !Symbolansicht();
        f.symbole = Symbolansicht();
        // The detail height is taken from the splitter only while the panel is shown. A hidden
        // panel, or a splitter without a second size, keeps the loaded height.
        if (detail_->isVisible()) f.detailhoehe = teiler_->sizes().value(1, f.detailhoehe);
        f.spalte0 = liste_->columnWidth(0);
        NotizenFensterSchreiben(*ini_, f);
    }
    QWidget::closeEvent(e);
}

} // namespace kontorix::gui
