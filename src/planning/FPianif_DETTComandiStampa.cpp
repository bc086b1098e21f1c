// The activity list's prints and the detail panel's document buttons: the choices are read from
// the widgets, the texts and the files are the logic's, the report window shows the print.
#include "planning/FPianif_DETT.h"

#include "planning/FPianif_DETTDettaglio.h"
#include "planning/FPianif_DETTLogicEntry.h"
#include "planning/FPianif_DETTLogicStampa.h"
#include "planning/FPianif_DETTStampa.h"

#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

namespace ordivo::planning {

namespace {

// Runs inside a catch block and keeps the error from going further; the exception's own text
// follows on a new line.
void mostraProblema(const std::exception& e)
{
    ui::prompter().msgBox(QStringLiteral("Problemi durante la creazione del report.\r")
                              + QString::fromUtf8(e.what()),
                          ui::vbInformation);
}

// The viewer is tested because it may not be there. Both prints call this after Apri and before
// Mostra, so the tree is already hidden when the window appears.
void nascondiAlbero(reports::FpreviewReport& anteprima)
{
    if (anteprima.CrVW())
        anteprima.CrVW()->hideGroupTree();
}

}  // namespace

// Prints the list as loaded: its rows are copied to a temporary database and the report is opened
// on the tables named in the plan.
void FPianif_DETT::Stampa()
{
    if (!m_dtLista.isOpen())
        return;  // a list that failed to load: nothing listed, nothing to print
    ui::WaitCursor clessidra;
    RichiestaStampa r = m_stampa->richiesta();
    // An empty type and "C" both give false; another type, such as "D", gives true.
    r.ditte = !m_stato.TipoAttElenco.isEmpty() && m_stato.TipoAttElenco != u"C";
    r.unaScheda = m_stato.Modalita == kModoCliente;
    const PianoStampa p = ComponiStampaElenco(r);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    try {
        // The copy comes before Apri, so the rows are in place when the report is opened.
        CreaDbTemp(m_dtLista.recordset(), schema::scratchPath(), p.riempi,
                   vb::Clock::instance().now());
        // When the report does not open, the method ends without a message of its own.
        if (!anteprima.Apri(p.report, p.tabelle))
            return;
        // The plan's settings go onto the report state after Apri and before Mostra, so the first
        // display already has them.
        ImpostaReport(reports::FpreviewReport::state(), p, db());
        nascondiAlbero(anteprima);
        anteprima.Mostra();
    } catch (const ordivo::Error& e) {
        mostraProblema(e);
    }
}

// Prints the activity in the panel straight from the database through a selection formula, with no
// temporary copy.
void FPianif_DETT::StampaAttivita()
{
    const StampaSingola s = ComponiStampaAttivita(db(), m_idDettaglio);
    // A text in messaggio means there is nothing to print; this return comes before the window is
    // disabled.
    if (!s.messaggio.isEmpty()) {
        ui::prompter().msgBox(s.messaggio, ui::vbInformation);
        return;
    }
    setEnabled(false);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    try {
        if (const auto rpt = anteprima.Apri(QStringLiteral("StaAttiv.rpt"))) {
            // Must be set before Mostra, because it is what limits the report to this activity.
            rpt->layout().selectionFormula = s.selezione;
            anteprima.Rpt_Titolo(QString());
            nascondiAlbero(anteprima);
            anteprima.Mostra({}, {}, 0, s.agente, s.agenzia);
        }
    } catch (const ordivo::Error& e) {
        mostraProblema(e);
    }
    // Placed after the try block so that the window is enabled again also when the report did not
    // open or an ordivo::Error was caught.
    setEnabled(true);
}

// Uses the values on screen, so a date, type or agent changed but not yet saved is what the
// document gets. Without a result, the earlier link and the buttons stay as they were.
void FPianif_DETT::btAssocia_Click()
{
    const DettaglioAttivita d = m_frmDett->leggi();
    const auto doc = AssociaDocumento(
        db(), ui::prompter(),
        {m_idDettaglio, LeggiData(d.data), ProprietariDaElenco(m_stato), d.tipo, d.agente});
    if (!doc)
        return;
    m_documento = doc;
    m_frmDett->statoDocumento(true);
}

void FPianif_DETT::BtVisualizzaDoc_Click()
{
    if (m_documento)
        VisualizzaDocumento(ui::prompter(), *m_documento);
}

// With no linked file the deletion is not attempted. If EliminaDocumento returns false the link is
// kept, so the buttons still match m_documento.
void FPianif_DETT::btEliminaDoc_Click()
{
    if (!m_documento || !EliminaDocumento(db(), ui::prompter(), *m_documento))
        return;
    m_documento.reset();
    m_frmDett->statoDocumento(false);
}

}  // namespace ordivo::planning
