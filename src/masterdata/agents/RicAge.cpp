/*
 * Lets the user choose the card's order and jump to an agent, handing both requests to the AGENTI
 * card it was opened from.
 */
#include "masterdata/agents/RicAge.h"

#include "masterdata/agents/AGENTI.h"

#include "common/CardDialogs.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/ui/WaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

RicAge::RicAge(AGENTI& scheda) : QDialog(&scheda), m_scheda(scheda) {
    setObjectName(QStringLiteral("RicAge"));
    setWindowTitle(QStringLiteral("Indice di ordinamento"));
    m_cerca = common::layOutOrderSearch(
        *this, QStringLiteral("Ricerca per:"),
        {{"Ccod", "Codice", "CODAGE"}, {"CRag", "Ragione sociale", "RAGSOC"}}, {},
        [this](const QString& campo) { ordina(campo); }, [this] { ok(); });
    common::CentraForm(*this);
}

void RicAge::ordina(const QString& campo) {
    if (common::CampoRicercaAgenti != campo) {
        ui::WaitCursor clessidra;
        // Remembered only when the card really changed order; after a refusal the same choice can
        // be tried again.
        if (m_scheda.Ordina(campo)) common::CampoRicercaAgenti = campo;
    }
    m_cerca->setFocus();
}

void RicAge::ok() {
    // Blank text just closes the dialog. The result of Cerca is not used, so the dialog also
    // closes without a match.
    if (!m_cerca->text().trimmed().isEmpty()) m_scheda.Cerca(m_cerca->text().toUpper());
    accept();
}

}  // namespace ordivo::masterdata
