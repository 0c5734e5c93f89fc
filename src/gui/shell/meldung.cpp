#include "gui/shell/meldung.h"

#include "gui/shell/texte.h"

#include <QAbstractButton>
#include <QCheckBox>

#include <utility>

namespace kontorix::gui {

namespace {

HakenAntwort& HakenAntwortgeber() {
    static HakenAntwort antwort;
    return antwort;
}

MeldungsAntwort& Antwortgeber() {
    static MeldungsAntwort antwort;
    return antwort;
}

QString ArtTitel(MeldungsArt art) {
    switch (art) {
    case MeldungsArt::Fehler: return QStringLiteral("Fehler");
    case MeldungsArt::Information: return QStringLiteral("Information");
    case MeldungsArt::Bestaetigung: return QStringLiteral("Bestätigung");
    case MeldungsArt::Warnung: return QStringLiteral("Warnung");
    }
    return {};
}

QMessageBox::Icon ArtSymbol(MeldungsArt art) {
    switch (art) {
    case MeldungsArt::Fehler: return QMessageBox::Critical;
    case MeldungsArt::Information: return QMessageBox::Information;
    case MeldungsArt::Bestaetigung: return QMessageBox::Question;
    case MeldungsArt::Warnung: return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// Qt's own button texts are English unless a translation happens to be installed.
void KnopftexteSetzen(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> texte[] = {
        {QMessageBox::Ok, "OK"},         {QMessageBox::Cancel, "Abbrechen"}, {QMessageBox::Yes, "&Ja"},
        {QMessageBox::No, "&Nein"},      {QMessageBox::Abort, "Abbrechen"},  {QMessageBox::Retry, "&Wiederholen"},
        {QMessageBox::Ignore, "&Ignorieren"}, {QMessageBox::YesToAll, "&Alle"},
    };
    for (const auto& [knopf, text] : texte)
        if (QAbstractButton* b = box.button(knopf)) b->setText(QString::fromUtf8(text));
}

} // namespace

HakenAntwort HakenAntwortSetzen(HakenAntwort antwort) { return std::exchange(HakenAntwortgeber(), std::move(antwort)); }

MeldungsAntwort MeldungsAntwortSetzen(MeldungsAntwort antwort) {
    return std::exchange(Antwortgeber(), std::move(antwort));
}

QMessageBox::StandardButton Meldung(QWidget* parent, MeldungsArt art, const QString& text,
                                    QMessageBox::StandardButtons knoepfe, const QString& titel, const QString& haken,
                                    bool* angehakt) {
    MeldungsAnfrage anfrage{art, titel.isEmpty() ? ArtTitel(art) : titel, MeldungsText(text), knoepfe, haken};
    if (angehakt) *angehakt = false;
    if (!haken.isEmpty() && HakenAntwortgeber()) {
        const MeldungsErgebnis e = HakenAntwortgeber()(anfrage);
        if (angehakt) *angehakt = e.angehakt;
        return e.knopf;
    }
    if (Antwortgeber()) return Antwortgeber()(anfrage);

    QMessageBox box(ArtSymbol(art), anfrage.titel, anfrage.text, knoepfe, parent);
    KnopftexteSetzen(box);
    // Enter takes OK, else Yes; Escape backs out with Cancel, else No.
    if (knoepfe & QMessageBox::Ok) box.setDefaultButton(QMessageBox::Ok);
    else if (knoepfe & QMessageBox::Yes) box.setDefaultButton(QMessageBox::Yes);
    if (knoepfe & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
    else if (knoepfe & QMessageBox::No) box.setEscapeButton(QMessageBox::No);
    QCheckBox* box_haken = nullptr;
    if (!haken.isEmpty()) {
        box_haken = new QCheckBox(QString(haken), &box);
        box.setCheckBox(box_haken);
    }
    const auto gewaehlt = static_cast<QMessageBox::StandardButton>(box.exec());
    if (angehakt && box_haken) *angehakt = box_haken->isChecked();
    return gewaehlt;
}

} // namespace kontorix::gui
