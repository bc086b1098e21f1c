// "Gestione listini": "Carica Prodotti da ..." from another list or a transfer file.
#include "pricing/pricelists/FGestListini.h"

#include "pricing/pricelists/PannelloCarica.h"

#include "common/SpreadsheetImportHooks.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/ProgressCancel.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace ordivo::pricing {

void FGestListini::carica() {
    if (m_frmCarica->sorgenteExcel()) return caricaDaExcel();
    const auto cond = condizione();
    if (!cond) return;
    // The load's statements let the window repaint: the rows grid, which reads its pages as it
    // paints, stays off the connection until they are done.
    m_grigliaProdotti->setDataSource(nullptr);
    const auto riattacca = qScopeGuard([this] { m_grigliaProdotti->setDataSource(&m_prodotti); });
    ui::ProgressCancel annulla(m_annullaCarica);
    const auto avanza = [this, &annulla](int fatte, int totale) {
        m_pBar->setMaximum(totale);
        m_pBar->setValue(fatte);
        m_pBar->setVisible(fatte < totale);
        annulla.poll();
    };
    const EsitoTrasferimento e =
        m_frmCarica->Carica(db(), LeggiListinoCorrente(m_listini.recordset()), *cond,
                            ui::prompter(), avanza, annulla.interrupt());
    m_pBar->hide();
    if (e.stessoListino) m_frmCarica->DbCmbList()->setFocus();
    if (e.eseguito) m_prodotti.refresh();
}

void FGestListini::caricaDaExcel() {
    if (!common::ApriImportListinoExcel) return;
    m_grigliaProdotti->setDataSource(nullptr);
    const auto riattacca = qScopeGuard([this] { m_grigliaProdotti->setDataSource(&m_prodotti); });
    common::ApriImportListinoExcel(m_listini);
    m_prodotti.refresh();
    // The wizard was the whole operation.
    m_frmAgg->hide();
    m_frmList->show();
}

}  // namespace ordivo::pricing
