// The import mode of the window: the run with its backup and log, the log viewer and the
// restore of the backup.
#include "exchange/transfer/FImportaEsporta.h"

#include "exchange/transfer/FImpTabella.h"
#include "exchange/transfer/FImportaEsportaLogic.h"
#include "exchange/transfer/FImportaEsportaLogicImporta.h"
#include "exchange/transfer/FTrasfExcel.h"
#include "exchange/transfer/FWizImpTxt.h"
#include "exchange/transfer/ImportLog.h"

#include "common/PulisciTestoSQL.h"
#include "common/TransferHooks.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>

namespace ordivo::exchange {

namespace {
// Carries an import from the choices made in the window to its outcome message. The run first
// takes a backup unless that is switched off, then goes to the text wizard, the Excel window or an
// .ovy file, according to the format chosen. The backup path recorded before a run is what a later
// restore reads back, so the two meet only through that record. A restore also has to release and
// reopen the agent and firm lists, which read from the archive being replaced.
constexpr int kPaginaInfFile = 2;
constexpr int kFinestreAmmesse = 2;  // the main window and this one
}  // namespace

// True only once the copy has been made. A refusal at the prompt, too little disk space or a
// failed copy gives false, and EseguiImportazione then stops before importing.
bool FImportaEsporta::GestisciBackUpDb() {
    // Two loaded windows pass silently, a third brings up the question. The default button is No,
    // so a hasty Enter stops the run.
    if (ui::loadedWindows().size() > kFinestreAmmesse &&
        ui::prompter().msgBox(QStringLiteral("Non tutti i moduli di Ordivo sono chiusi. "
                                             "Effettuare comunque il backup e proseguire?"),
                              ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2) != ui::vbYes)
        return false;
    const QString archivio = db().name();
    const QString backup = PercorsoBackUp(archivio);
    const bool server = db::isServerLocation(archivio);
    // An archive on a server has no local file to measure, so the space check gets 0 for its size.
    const qint64 dimensione = server ? 0 : QFileInfo(archivio).size();
    if (const std::optional<QString> manca = ControllaSpazio(
            common::RicavaSpazioDisco(QFileInfo(backup).absolutePath()), dimensione)) {
        ui::prompter().msgBox(*manca, ui::vbCritical, QStringLiteral("Attenzione"));
        return false;
    }
    // Recorded before the copy is made; ripristina looks the path up later and checks that the
    // file really exists.
    ScriviBackUpPath(db(), backup);
    QString errore;
    {
        // The block ends the wait cursor before a message box can open.
        ui::WaitCursor attesa;
        errore = CopiaBackUp(archivio, backup);
    }
    // CopiaBackUp answers with an error text; an empty one means success.
    if (errore.isEmpty()) return true;
    ui::prompter().msgBox(QStringLiteral("Impossibile eseguire il backup del database:\r") +
                              errore + QStringLiteral("\rL'importazione non è stata eseguita."),
                          ui::vbCritical, QStringLiteral("Attenzione"));
    return false;
}

void FImportaEsporta::EseguiImportazione() {
    bool backup = false;
    if (!m_chkNoBackup->isChecked()) {
        // A backup that was asked for but not made ends the run here, before a log is opened.
        if (!GestisciBackUpDb()) return;
        backup = true;
    }
    // Bit 1 is the text format, bit 2 the second import option: text with that option gives 3,
    // Excel or .ovy with it gives 2.
    const int flags = (m_optFmt[1]->isChecked() ? 1 : 0) + (m_optImp[1]->isChecked() ? 2 : 0);
    ImportLog log;
    ui::runReportingError([&] { importaFile(log, flags, backup); }, ui::prompter());
}

// The text and Excel branches hand over and return at once, so the closing of the log, the outcome
// message and the offer to restore belong to .ovy files alone.
void FImportaEsporta::importaFile(ImportLog& log, int flags, bool backup) {
    // Written before the format is looked at, so even a run cancelled at the file dialog leaves
    // this rule in the log.
    log.write(QString(50, QLatin1Char('=')));
    if (m_optFmt[1]->isChecked()) {
        // value(0) gives an empty name when no table is selected, where indexing would go out of
        // range.
        FWizImpTxt::Importa(selezionate().value(0), flags);
        return;
    }
    if (m_optFmt[2]->isChecked()) {
        FTrasfExcel::Apri(selezionate().value(0), flags);
        return;
    }
    ui::FileDialogRequest richiesta;
    richiesta.filter = QStringLiteral("Formato Ordivo Standard (*.ovy)|*.ovy");
    richiesta.filterIndex = 1;
    const std::optional<QString> nome = ui::prompter().openFile(richiesta);
    if (!nome || nome->isEmpty()) return;
    QString messaggio;
    bool fatto = false;
    if (m_tipo == kGenerale) {
        if (ui::prompter().msgBox(QStringLiteral("Proseguire con l'importazione ?\r(NB: "
                                                 "L'importazione avverra' solo per le tabelle "
                                                 "selezionate.)"),
                                  ui::vbYesNo | ui::vbInformation,
                                  QStringLiteral("Importazione Dati")) != ui::vbYes)
            return;
        // With the box unchecked an empty agent code goes in, whatever code the filter still
        // holds.
        const QString agente = m_chkAge2->isChecked() ? m_codAgenteFiltro : QString();
        // The step for a single table is passed in as a function, which keeps the FImpTabella call
        // here in the window's code.
        fatto = ImportaDati(db(), *nome, selezionate(), flags, agente, log, messaggio,
                            [](const LavoroTabella& lavoro) { return FImpTabella::Importa(lavoro); });
    } else {
        // Kind 2 passes "O"; whatever else is not general, such as kind 3, passes "F".
        fatto = FImpTabella::Importa_OF(db(), m_tipo == kOrdini ? "O" : "F", *nome, messaggio,
                                        m_checkOrd->isChecked(), log);
    }
    // Reached after success and failure alike, but not after a cancelled dialog or an error thrown
    // by the import.
    ChiusuraLogOvy(log, *nome, vb::Clock::instance().now());
    if (fatto) {
        ui::prompter().msgBox(QStringLiteral("Importazione dati eseguita con successo.") + messaggio,
                              ui::vbInformation, QStringLiteral("Importazione"));
        return;
    }
    if (!backup) {  // no backup of this run to go back to
        ui::prompter().msgBox(messaggio, ui::vbCritical, QStringLiteral("ATTENZIONE"));
        return;
    }
    // Asked only when this run took its own backup, so Yes goes back to the state just before it.
    if (ui::prompter().msgBox(
            messaggio + QStringLiteral("\rRipristinare il database ?\r(NB: Scegliendo SI e' "
                                       "possibile ripristinare il database nella situazione "
                                       "precedente l'importazione selezionando il comando da "
                                       "<Richiesta Informazioni>.)"),
            ui::vbYesNo | ui::vbCritical, QStringLiteral("ATTENZIONE")) == ui::vbYes)
        PulsInf(2);
}

void FImportaEsporta::mostraLog() {
    const QString percorso = PercorsoLogImp();
    if (!QFile::exists(percorso)) {
        ui::prompter().msgBox(QStringLiteral("File ovdimp.log non trovato. Eseguire "
                                             "un'importazione prima !"),
                              ui::vbCritical);
        return;
    }
    m_destra->setCurrentIndex(kPaginaInfFile);
    m_frmInfFile->show();
    // The mode box is disabled while the log page is up.
    m_frameIO->setEnabled(false);
    m_txtInf->clear();
    ui::WaitCursor attesa;
    m_txtInf->setPlainText(ui::displayText(LeggiLogImp(percorso)));
}

void FImportaEsporta::ripristina() {
    // Either no path was ever recorded or the file has since gone; both end with the same message.
    const std::optional<QString> backup = LeggiBackUpPath(db());
    if (!backup || !QFileInfo::exists(*backup)) {
        ui::prompter().msgBox(QStringLiteral("Impossibile recuperare i dati !\rRiferimento al "
                                             "File di BackUp inesistente o errato!"),
                              ui::vbCritical, QStringLiteral("Attenzione"));
        return;
    }
    if (ui::prompter().msgBox(QStringLiteral("File di BackUp individuato. Procedere con il "
                                             "ripristino del DB ?\r(NB: Tutti i dati verranno "
                                             "ripristinati alla situazione dell'ultimo BackUp.)"),
                              ui::vbYesNo | ui::vbInformation,
                              QStringLiteral("Ripristino DB")) != ui::vbYes)
        return;
    // The restore is a hook that must have been set before this point.
    Q_ASSERT(common::RipristinaArchivioDaBackUp);
    // Both recordsets are let go first, so that neither still reads the archive while it is being
    // replaced.
    m_dataAg.setRecordset({});
    m_dataDit.setRecordset({});
    const bool fatto = common::RipristinaArchivioDaBackUp(*backup);
    // Needed after a failed restore too, since both sources were emptied above.
    riapriSorgenti();
    if (fatto)
        ui::prompter().msgBox(QStringLiteral("Database Recuperato Correttamente !"),
                              ui::vbInformation, QStringLiteral("Recupero DB"));
}

void FImportaEsporta::riapriSorgenti() {
    m_dataAg.setRecordset(db().openRecordset("SELECT * FROM AGENTI ORDER BY RAGSOC"));
    m_dataDit.setRecordset(db().openRecordset("SELECT * FROM FORNIT ORDER BY RAGSOC"));
    // Each source fills two combos, one for the period page and one for the table filters.
    riempiCombo(m_cmbAg, m_dataAg);
    riempiCombo(m_cmbAg2, m_dataAg);
    riempiCombo(m_cmbDitta, m_dataDit);
    riempiCombo(m_cmbDitta2, m_dataDit);
    // The agent filter starts from the current row, or empty when there are no agents; the firm
    // filter starts with nothing chosen.
    m_codAgenteFiltro = m_dataAg.position() >= 0
                            ? m_dataAg.recordset().value("CODAGE").toString() : QString();
    m_cmbDitta2->setCurrentIndex(-1);
    m_codDittaFiltro.clear();
}

}  // namespace ordivo::exchange
