#pragma once
// The help window: the program's German help pages (built into the program) with their contents,
// an index of keywords and a full-text search. One window at a time; a request for a page shows
// the open one.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace kontorix::gui {

/// One help page as the contents, the index and the search know it.
struct Hilfeseitendaten {
    QString datei; ///< "notizen.html"
    QString titel;
    QString kapitel;
    QStringList stichworte;
    QString text; ///< the page as plain text, for the search
};

/// Every page, in the order of the contents.
const std::vector<Hilfeseitendaten>& Hilfeseiten();
/// The pages whose title or text holds every word of `suche` (case ignored); pages whose title
/// holds them come first.
QStringList HilfeSuchen(const QString& suche);

class THilfeFenster final : public QWidget {
    Q_OBJECT
public:
    enum Reiter { Inhalt = 0, Index = 1, Suche = 2 };

    /// Shows `seite` in the help window, creating it when none is open. While a modal dialog is
    /// up (or `dialog`, the dialog asking for help, is one) the window belongs to it, so that it
    /// can be used beside the dialog.
    static THilfeFenster* Zeigen(const QString& seite, int reiter = Inhalt, QWidget* dialog = nullptr);
    /// The open help window, or null.
    static THilfeFenster* Offen();

    void SeiteZeigen(const QString& seite);
    /// The file name of the page shown ("rechner.html").
    [[nodiscard]] QString Seite() const;
    [[nodiscard]] QTextBrowser* Browser() const { return browser_; }
    [[nodiscard]] QTabWidget* Reiterfeld() const { return reiter_; }
    [[nodiscard]] QTreeWidget* Inhaltsbaum() const { return inhalt_; }
    [[nodiscard]] QLineEdit* Suchfeld() const { return suchFeld_; }
    [[nodiscard]] QListWidget* Trefferliste() const { return treffer_; }
    [[nodiscard]] QLineEdit* Indexfeld() const { return indexFeld_; }
    [[nodiscard]] QListWidget* Indexliste() const { return index_; }

private:
    explicit THilfeFenster(QWidget* parent);
    void InhaltAufbauen();
    void IndexAufbauen();
    void SucheAusfuehren();
    void InhaltMarkieren(const QString& seite);

    QTabWidget* reiter_ = nullptr;
    QTreeWidget* inhalt_ = nullptr;
    QLineEdit* indexFeld_ = nullptr;
    QListWidget* index_ = nullptr;
    QLineEdit* suchFeld_ = nullptr;
    QListWidget* treffer_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

} // namespace kontorix::gui
