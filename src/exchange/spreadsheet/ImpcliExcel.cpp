// The client wizard: its fields, analysis and transfer plugged into the frame.
#include "exchange/spreadsheet/ImpcliExcel.h"

#include "exchange/spreadsheet/ImpcliExcelLogic.h"

#include "common/ProgramState.h"
#include "platform/db/Database.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QProgressBar>

namespace ordivo::exchange {

// Runs the client import as a modal wizard, supplying the frame with fields, analysis and
// transfer. Analisi stages the rows in the work database and keeps its link table in m_campi; the
// transfer reopens that database and copies with those same fields. The return value is false
// however the wizard ends.
bool ImpcliExcel::Apri() {
    ImpcliExcel w(QApplication::activeWindow());
    w.exec();
    return false;
}

ImpcliExcel::ImpcliExcel(QWidget* parent)
    : ImportWizard(WizardKind::Clients, LinkModel(WizardKind::Clients), parent) {
    setObjectName(QStringLiteral("ImpcliExcel"));
    carica(testiWizard(WizardKind::Clients).caption);
}

void ImpcliExcel::PreparaListeCampi() {
    PreparaListeCampiClienti(collegamenti(), common::DbPrincipale);
}

void ImpcliExcel::Analisi() {
    const DatiAnalisi dati = preparaAnalisi();
    // Kept so that the transfer names the fields the staged rows really hold, even if the links
    // are changed afterwards.
    m_campi = dati.campi;
    db::Database lavoro = apriDatabaseLavoro();
    ui::WaitCursor busy;
    AnalisiClienti(dati, common::DbPrincipale, lavoro, avanzamento());
}

QList<ImportWizard::Trasferimento> ImpcliExcel::trasferimenti() {
    Trasferimento t;
    t.etichetta = QStringLiteral("1 ) Trasferimento tabella clienti");
    t.problemi = QStringLiteral("Problemi con il trasferimento nellatabella clienti.");
    t.esegui = [this] {
        db::Database lavoro = apriDatabaseLavoro();
        QProgressBar* bar = barraTrasferimenti();
        const EsitoTrasferimentoClienti e =
            TrasferisciClienti(common::DbPrincipale, lavoro, m_campi, [bar](int fatte, int totale) {
                bar->setMaximum(totale);
                bar->setValue(fatte);
            });
        // Stored for dettaglio, which has text only after a failed run; a successful one clears
        // it.
        m_problema = e.problema;
        return e.ok;
    };
    t.dettaglio = [this] { return m_problema ? m_problema->testo() : QString(); };
    return {t};
}

}  // namespace ordivo::exchange
