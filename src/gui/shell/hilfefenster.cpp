/*
 * Loads the built-in help pages from the Qt resource, parses each page's title, keywords and plain
 * text once, and serves them to a single help window that has a contents tree, a keyword index, a
 * full-text search and a browser. Hilfeseiten reads the list file inhalt.txt on first use and
 * keeps the parsed pages for the rest of the run. The contents, the index and the search all draw
 * on that one vector and identify a page by its file name. THilfeFenster::Zeigen keeps at most one
 * window alive through a guarded pointer and moves it under a modal dialog when one is up.
 * Choosing an entry anywhere calls SeiteZeigen, and the browser's sourceChanged signal then marks
 * that page in the contents tree.
 */
#include "gui/shell/hilfefenster.h"

#include <QApplication>
#include <QCollator>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

// The pages live in the static library; naming the resource keeps its initialiser in the program.
static void HilfeRessourceLaden() {
    Q_INIT_RESOURCE(kontorix_hilfe);
}

namespace kontorix::gui {
namespace {

const QString kWurzel = QStringLiteral(":/hilfe/");

QString lesen(const QString& datei) {
    // The resource initialiser runs once, on the first read, through a function-local static;
    // later reads skip it.
    static const bool geladen = (HilfeRessourceLaden(), true);
    (void)geladen;
    QFile f(kWurzel + datei);
    // A missing or unreadable file gives an empty string, so its page ends up with an empty title,
    // no keywords and no text instead of an error.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

Hilfeseitendaten seiteLesen(const QString& datei, const QString& kapitel) {
    const QString html = lesen(datei);
    Hilfeseitendaten s;
    s.datei = datei;
    s.kapitel = kapitel;
    // The match is non-greedy with DotMatchesEverything, so a title spread over several lines is
    // taken up to the first closing tag. Without a match, captured(1) is empty and so is the
    // title.
    static const QRegularExpression titel(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // Only a content attribute in double quotes, written right after name="keywords", is found.
    static const QRegularExpression stichworte(
        QStringLiteral("<meta name=\"keywords\" content=\"([^\"]*)\""));
    // Title and keywords pass through an HTML fragment so that entities such as &amp; become plain
    // characters.
    s.titel = QTextDocumentFragment::fromHtml(titel.match(html).captured(1)).toPlainText();
    const QString kw = QTextDocumentFragment::fromHtml(stichworte.match(html).captured(1)).toPlainText();
    // Keywords are separated by semicolons, empty pieces are dropped and each piece is trimmed:
    // "Konto; Buchung;" gives Konto and Buchung.
    s.stichworte = kw.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& w : s.stichworte)
        w = w.trimmed();
    // The whole page without its tags is kept for the full-text search.
    s.text = QTextDocumentFragment::fromHtml(html).toPlainText();
    return s;
}

// Shared by Zeigen and Offen. The QPointer becomes null on its own when the window, deleted on
// close, goes away, so the next request builds a new window.
QPointer<THilfeFenster>& offenesFenster() {
    static QPointer<THilfeFenster> f;
    return f;
}

} // namespace

const std::vector<Hilfeseitendaten>& Hilfeseiten() {
    // Built on the first call and kept. The list file names one page per line in contents order;
    // blank lines and lines starting with # are ignored.
    static const std::vector<Hilfeseitendaten> seiten = [] {
        std::vector<Hilfeseitendaten> r;
        QString kapitel;
        const QStringList zeilen = lesen(QStringLiteral("inhalt.txt")).split(QLatin1Char('\n'));
        for (QString zeile : zeilen) {
            zeile = zeile.trimmed();
            if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#'))) continue;
            // A Kapitel: line sets the chapter for every page line after it until the next such
            // line, and pages before any have an empty chapter. mid(8) skips the eight characters
            // of the prefix.
            if (zeile.startsWith(QLatin1String("Kapitel:"))) {
                kapitel = zeile.mid(8).trimmed();
                continue;
            }
            // Every page line is a file name under the resource root and is read and parsed here,
            // so building the list reads each listed page once.
            r.push_back(seiteLesen(zeile, kapitel));
        }
        return r;
    }();
    return seiten;
}

QStringList HilfeSuchen(const QString& suche) {
    // Whitespace is collapsed first, so "  konto   buchen " gives two words. A search made only of
    // spaces has no words and finds nothing.
    const QStringList woerter = suche.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList imTitel, imText;
    if (woerter.isEmpty()) return {};
    for (const Hilfeseitendaten& s : Hilfeseiten()) {
        const auto alle = [&woerter](const QString& t) {
            return std::all_of(woerter.begin(), woerter.end(),
                               [&t](const QString& w) { return t.contains(w, Qt::CaseInsensitive); });
        };
        // Each page lands in one list only. If its title plus keywords hold every word as a
        // substring, case ignored, it goes into the front list; otherwise it is checked against
        // the full text. Searching "konto buch" lists a page titled Konto buchen before a page
        // that only mentions both in its text. Within each list, pages keep their contents order.
        if (alle(s.titel + QLatin1Char(' ') + s.stichworte.join(QLatin1Char(' '))))
            imTitel << s.datei;
        else if (alle(s.text))
            imText << s.datei;
    }
    return imTitel + imText;
}

// Null when no help window has been opened or the last one was closed.
THilfeFenster* THilfeFenster::Offen() {
    return offenesFenster().data();
}

THilfeFenster* THilfeFenster::Zeigen(const QString& seite, int reiter, QWidget* dialog) {
    QPointer<THilfeFenster>& f = offenesFenster();
    // A modal dialog blocks every other window: the help must be its child to be usable beside it.
    // A message box asks for help between two runs of its loop, when it is not modal for a moment.
    QWidget* modal = QApplication::activeModalWidget();
    // If no modal widget is reported but the asking widget sits in a dialog, that dialog becomes
    // the owner. This covers a message box caught between two runs of its loop.
    if (!modal && dialog && qobject_cast<QDialog*>(dialog->window())) modal = dialog->window();
    // An open window owned by some other widget, or by none, moves under the modal dialog. Its
    // geometry is saved and put back so it keeps its place, and passing the window flags keeps it
    // a separate window. The check against modal itself stops the window from being made its own
    // child when it is the modal widget.
    if (f && modal && f->parentWidget() != modal && f != modal) {
        const QRect ort = f->geometry();
        f->setParent(modal, f->windowFlags());
        f->setGeometry(ort);
    }
    // A new window gets the modal dialog as parent, or no parent when none is up.
    if (!f) f = new THilfeFenster(modal);
    f->SeiteZeigen(seite);
    // reiter is a tab index: Inhalt 0, Index 1, Suche 2.
    f->reiter_->setCurrentIndex(reiter);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

// Qt::Window makes it a top-level window even when a dialog is its parent.
THilfeFenster::THilfeFenster(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HilfeFenster"));
    // Deleted on close, which is what empties the guarded pointer in offenesFenster.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kontorix-Hilfe"));

    reiter_ = new QTabWidget;
    inhalt_ = new QTreeWidget;
    inhalt_->setObjectName(QStringLiteral("HilfeInhalt"));
    inhalt_->setHeaderHidden(true);
    reiter_->addTab(inhalt_, QStringLiteral("&Inhalt"));

    auto* indexSeite = new QWidget;
    auto* indexSpalte = new QVBoxLayout(indexSeite);
    indexFeld_ = new QLineEdit;
    indexFeld_->setObjectName(QStringLiteral("HilfeIndexFeld"));
    indexFeld_->setPlaceholderText(QStringLiteral("Stichwort eingeben"));
    index_ = new QListWidget;
    index_->setObjectName(QStringLiteral("HilfeIndex"));
    indexSpalte->addWidget(indexFeld_);
    indexSpalte->addWidget(index_);
    reiter_->addTab(indexSeite, QStringLiteral("I&ndex"));

    auto* suchSeite = new QWidget;
    auto* suchSpalte = new QVBoxLayout(suchSeite);
    auto* suchZeile = new QHBoxLayout;
    suchFeld_ = new QLineEdit;
    suchFeld_->setObjectName(QStringLiteral("HilfeSuchfeld"));
    suchFeld_->setPlaceholderText(QStringLiteral("Suchbegriffe"));
    auto* suchen = new QPushButton(QStringLiteral("&Suchen"));
    suchZeile->addWidget(suchFeld_);
    suchZeile->addWidget(suchen);
    treffer_ = new QListWidget;
    treffer_->setObjectName(QStringLiteral("HilfeTreffer"));
    suchSpalte->addLayout(suchZeile);
    suchSpalte->addWidget(treffer_);
    reiter_->addTab(suchSeite, QStringLiteral("S&uche"));

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("HilfeBrowser"));
    // Relative links in a page resolve against the resource root, and link clicks are not handed
    // to the desktop.
    browser_->setSearchPaths({kWurzel});
    browser_->setOpenExternalLinks(false);

    auto* teiler = new QSplitter(Qt::Horizontal);
    teiler->addWidget(reiter_);
    teiler->addWidget(browser_);
    // Only the browser grows when the window widens; the starting split is 230 to 570 pixels.
    teiler->setStretchFactor(1, 1);
    teiler->setSizes({230, 570});

    auto* zurueck = new QPushButton(QStringLiteral("&Zurück"));
    auto* vor = new QPushButton(QStringLiteral("&Vorwärts"));
    auto* schliessen = new QPushButton(QStringLiteral("Schl&ießen"));
    // Both buttons start disabled; the browser's history signals enable them once there is a page
    // to go back or forward to.
    zurueck->setEnabled(false);
    vor->setEnabled(false);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(zurueck);
    knoepfe->addWidget(vor);
    knoepfe->addStretch();
    knoepfe->addWidget(schliessen);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(teiler, 1);
    spalte->addLayout(knoepfe);

    // The contents and the index are filled before the connections below exist, so filling them
    // fires none of these handlers.
    InhaltAufbauen();
    IndexAufbauen();

    connect(zurueck, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(vor, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, zurueck, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, vor, &QPushButton::setEnabled);
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // The signal comes before `source()` names the new page: mark the page it carries.
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this](const QUrl& u) { InhaltMarkieren(u.fileName()); });
    // Chapter nodes carry no file name and only open or close; a page node shows its page.
    connect(inhalt_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* e) {
        if (e && !e->data(0, Qt::UserRole).toString().isEmpty())
            SeiteZeigen(e->data(0, Qt::UserRole).toString());
    });
    // Shared by the index and the search hits, which both keep the file name in UserRole. A null
    // item, such as Return in the index field when no row is current, does nothing.
    const auto indexOeffnen = [this](QListWidgetItem* e) {
        if (e) SeiteZeigen(e->data(Qt::UserRole).toString());
    };
    connect(index_, &QListWidget::itemActivated, this, indexOeffnen);
    connect(index_, &QListWidget::itemClicked, this, indexOeffnen);
    // Typing in the index field goes to the first keyword that begins so, as in a printed index.
    connect(indexFeld_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // A linear scan of the sorted list. Typing "bu" selects the first entry that starts with
        // Bu or bu, and an empty text selects the first entry. A prefix found nowhere leaves the
        // selection where it was.
        for (int i = 0; i < index_->count(); ++i)
            if (index_->item(i)->text().startsWith(t, Qt::CaseInsensitive)) {
                index_->setCurrentRow(i);
                index_->scrollToItem(index_->item(i), QAbstractItemView::PositionAtTop);
                return;
            }
    });
    // Return opens whichever entry the typing has selected.
    connect(indexFeld_, &QLineEdit::returnPressed, this,
            [this, indexOeffnen] { indexOeffnen(index_->currentItem()); });
    connect(suchen, &QPushButton::clicked, this, &THilfeFenster::SucheAusfuehren);
    connect(suchFeld_, &QLineEdit::returnPressed, this, &THilfeFenster::SucheAusfuehren);
    connect(treffer_, &QListWidget::itemActivated, this, indexOeffnen);
    connect(treffer_, &QListWidget::itemClicked, this, indexOeffnen);

    resize(820, 600);
    // The window is placed near the top right of the primary screen's free area, 40 pixels from
    // the right edge and 60 below the top. Without a primary screen, the system places it.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect frei = s->availableGeometry();
        move(frei.right() - width() - 40, frei.top() + 60);
    }
}

void THilfeFenster::InhaltAufbauen() {
    // One tree node per chapter name, made with that chapter's first page. Later pages of a
    // chapter hang under the same node even when other chapters come between, and pages without a
    // chapter sit at the top level.
    std::map<QString, QTreeWidgetItem*> kapitel;
    for (const Hilfeseitendaten& s : Hilfeseiten()) {
        QTreeWidgetItem* oben = nullptr;
        if (!s.kapitel.isEmpty()) {
            auto& k = kapitel[s.kapitel];
            if (!k) {
                k = new QTreeWidgetItem(inhalt_, {s.kapitel});
                k->setExpanded(true);
            }
            oben = k;
        }
        auto* e = oben ? new QTreeWidgetItem(oben, {s.titel}) : new QTreeWidgetItem(inhalt_, {s.titel});
        e->setData(0, Qt::UserRole, s.datei);
    }
    // Opens every chapter node once all pages are in.
    inhalt_->expandAll();
}

void THilfeFenster::IndexAufbauen() {
    struct Eintrag {
        QString wort, datei;
    };
    std::vector<Eintrag> eintraege;
    for (const Hilfeseitendaten& s : Hilfeseiten()) {
        // Each page is listed under its title and under every keyword that differs from the title.
        // A keyword entry adds the title in parentheses, for example Saldo (Konto buchen).
        eintraege.push_back({s.titel, s.datei});
        for (const QString& w : s.stichworte)
            if (w.compare(s.titel, Qt::CaseInsensitive) != 0)
                eintraege.push_back({w + QStringLiteral(" (") + s.titel + QLatin1Char(')'), s.datei});
    }
    // German collation with case ignored, so umlauts are placed by the German locale's rules and
    // not by code point.
    QCollator deutsch(QLocale(QLocale::German, QLocale::Germany));
    deutsch.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(eintraege.begin(), eintraege.end(),
              [&deutsch](const Eintrag& a, const Eintrag& b) { return deutsch.compare(a.wort, b.wort) < 0; });
    for (const Eintrag& e : eintraege) {
        auto* z = new QListWidgetItem(e.wort, index_);
        z->setData(Qt::UserRole, e.datei);
    }
}

void THilfeFenster::SucheAusfuehren() {
    treffer_->clear();
    // Results are file names; each is turned back into its title by a scan of all pages.
    const QStringList dateien = HilfeSuchen(suchFeld_->text());
    for (const QString& d : dateien)
        for (const Hilfeseitendaten& s : Hilfeseiten())
            if (s.datei == d) {
                auto* z = new QListWidgetItem(s.titel, treffer_);
                z->setData(Qt::UserRole, s.datei);
            }
    // An empty result shows a single row with no item flags, so it cannot be selected or opened.
    // Otherwise the first hit is made current.
    if (dateien.isEmpty()) {
        auto* z = new QListWidgetItem(QStringLiteral("Keine Seite gefunden."), treffer_);
        z->setFlags(Qt::NoItemFlags);
    } else {
        treffer_->setCurrentRow(0);
    }
}

void THilfeFenster::SeiteZeigen(const QString& seite) {
    // An empty name, or the page already shown, leaves the browser and its history untouched.
    if (seite.isEmpty() || seite == Seite()) return;
    // The URL points under the same root as kWurzel. The browser's sourceChanged signal then marks
    // the page in the contents.
    browser_->setSource(QUrl(QStringLiteral("qrc:/hilfe/") + seite));
}

QString THilfeFenster::Seite() const {
    // Only the file name is returned, so it compares equal to the names stored in the items
    // whatever path the URL has.
    return browser_->source().fileName();
}

void THilfeFenster::InhaltMarkieren(const QString& seite) {
    for (QTreeWidgetItemIterator it(inhalt_); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == seite) {
            // Signals are blocked so that marking the node does not fire currentItemChanged and
            // load the page again. A page that is not in the contents leaves the mark unchanged.
            const QSignalBlocker stumm(inhalt_);
            inhalt_->setCurrentItem(*it);
            return;
        }
}

} // namespace kontorix::gui
