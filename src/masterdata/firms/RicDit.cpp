/*
 * Lets the user choose the order of the firm card and search in it. The dialog keeps no order of
 * its own: ordina() makes the card reload, and ok() asks the card for its present order field and
 * searches on that. Both the confirm action of the layout and Enter in the search box lead to
 * ok().
 */
#include "masterdata/firms/RicDit.h"

#include "masterdata/firms/insforn.h"
#include "common/CardDialogs.h"
#include "common/CentraForm.h"
#include "common/clsControlloInsTxt.h"

#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

RicDit::RicDit(insforn& scheda) : QDialog(&scheda), m_scheda(scheda) {
    setObjectName(QStringLiteral("RicDit"));
    setWindowTitle(QStringLiteral("Indice di ordinamento"));
    m_cerca = common::layOutOrderSearch(
        *this, {},
        {{"Ccod", "Codice", "COD"},
         {"cLoc", "Località", "LOC"},
         {"CRag", "Ragione sociale", "RAGSOC"}},
        QStringLiteral("RAGSOC"), [this](const QString& campo) { ordina(campo); },
        [this] { ok(); });
    // The filter catches Enter in the search box before the box or the dialog handles it.
    m_cerca->installEventFilter(this);
    (new common::clsControlloInsTxt(this))->InizializzaTxt(m_cerca);
    common::CentraForm(*this);
}

// Opening the dialog puts the card in company-name order, as choosing that option does.
void RicDit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The name must match the one given to layOutOrderSearch() above; findChild() returns null for
    // an unknown name, and the result is used unchecked.
    findChild<QRadioButton*>(QStringLiteral("CRag"))->setChecked(true);
    // The order is also applied by a direct call, so it does not depend on the option's signals;
    // it fires none if already checked.
    ordina(QStringLiteral("RAGSOC"));
}

void RicDit::ordina(const QString& campo) {
    // A card already in this order is not reloaded, so a repeated call costs nothing but the focus
    // change.
    if (m_scheda.CampoOrd() != campo) {
        try {
            m_scheda.Caricadati(campo);
        } catch (const ordivo::Error& e) {
            ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        }
    }
    // Runs after a failed load too, so the user can go on typing in the search box.
    m_cerca->setFocus();
}

void RicDit::ok() {
    // The field comes from the card, not from the checked option, so the search follows the order
    // the card reports. The dialog then closes whatever the search finds.
    m_scheda.Ricerca(m_scheda.CampoOrd(), m_cerca->text(), false, false);
    accept();
}

bool RicDit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_cerca && event->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(event)->key();
        // Qt tells the main key (Return) from the keypad one (Enter). Returning true stops the
        // event there, so the dialog's default button cannot start the search a second time.
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            ok();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::masterdata
