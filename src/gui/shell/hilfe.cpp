#include "gui/shell/hilfe.h"

#include "gui/shell/checkmessage.h"

namespace kontorix::gui {

void HilfeZeigen(QWidget* parent, int thema) {
    QString text = QStringLiteral("Die Hilfe zu Kontorix finden Sie im Handbuch auf der Internetseite des Programms:\r%1")
                       .arg(QString::fromLatin1(kWebseite));
    if (thema > 0 && thema != kHilfeHauptthema) text += QStringLiteral("\r\rHilfethema %1").arg(thema);
    CheckMessageDlg(parent, text, MeldungsTyp::Information, knopf::Ok, QStringLiteral("Hilfe"));
}

} // namespace kontorix::gui
