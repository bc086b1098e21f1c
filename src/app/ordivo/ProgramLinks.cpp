// The windows of one subsystem that windows of a lower one open: the hooks the program sets
// before its start-up, so the program and the tests that walk it get the same links.
#include "app/ordivo/ProgramLinks.h"

#include "accounts/collections/Eleinc.h"
#include "accounts/collections/PrNota.h"
#include "accounts/collections/RDistInc.h"
#include "accounts/collections/SendAss2.h"
#include "accounts/commissions/ClassiPr.h"
#include "accounts/commissions/FF_Provv.h"
#include "accounts/duedates/FBanche.h"
#include "accounts/duedates/FScadPag.h"
#include "correspondence/FLinkDocumenti.h"
#include "correspondence/FTesti_Clienti.h"
#include "correspondence/TestoOff.h"
#include "documents/browser/FVisDoc.h"
#include "documents/bytotals/FDettFatTot.h"
#include "documents/bytotals/FDettFatTotLogicConteggio.h"
#include "documents/conversions/FModValRif.h"
#include "documents/engine/RicalcolaDocumento.h"
#include "documents/conversions/FOff2Ord.h"
#include "documents/invoices/FDettFat.h"
#include "documents/linetools/FCampiPers.h"
#include "documents/orders/FDettOrd.h"
#include "documents/textile/FDettOrdT.h"
#include "exchange/spreadsheet/FImpFatExcel.h"
#include "exchange/transfer/FEsportaClienti.h"
#include "masterdata/clients/CLIDITT.h"
#include "masterdata/clients/ClientCardLinks.h"
#include "masterdata/clients/FClientiMenuRicerca.h"
#include "masterdata/clients/Invio_Testi.h"
#include "masterdata/clientsearch/FRicercaCli.h"
#include "masterdata/products/Prod.h"
#include "pricing/pricelists/FGestListini.h"
#include "pricing/promotions/FControlloPromozioni.h"
#include "pricing/promotions/FNewPromo.h"
#include "pricing/rules/FRegole.h"
#include "planning/FPianif_DETT.h"
#include "planning/FPianificazione.h"
#include "planning/FTabAttivita.h"
#include "pricing/surveys/FRilPrezzi.h"
#include "shell/AAMainCopie.h"
#include "shell/Paramgen.h"
#include "stock/FAutoGenBolla.h"
#include "sending/FFaxingXP.h"
#include "sending/FInvioOrd.h"
#include "masterdata/agency/Agenzie.h"
#include "statistics/orderreports/Rivisite.h"
#include "statistics/orderreports/StaAgenzia.h"
#include "statistics/customprints/FStampePers.h"
#include "statistics/campaigns/FBudget.h"
#include "statistics/sales/FEtichForn.h"
#include "statistics/sales/FFornCli.h"
#include "statistics/sales/Staordcli.h"
#include "statistics/sales/TotVF.h"
#include "common/ArchiveSwapHooks.h"
#include "common/SpreadsheetImportHooks.h"
#include "exchange/spreadsheet/FImpListExcel.h"
#include "common/ProgramState.h"
#include "common/CashBookHooks.h"
#include "common/CollectionHooks.h"
#include "common/CommissionHooks.h"
#include "common/ControlloPromozioni.h"
#include "common/CorrespondenceHooks.h"
#include "common/PlanningHooks.h"
#include "common/PromotionHooks.h"
#include "common/RecountHooks.h"
#include "common/SpreadsheetImportHooks.h"
#include "common/StatisticsHooks.h"
#include "common/DocumentBrowserHooks.h"
#include "common/DueDateHooks.h"
#include "common/FaxingHooks.h"
#include "common/GestioneDocumentoHooks.h"
#include "common/ValutaHooks.h"
#include "common/TransferHooks.h"
#include "common/ProgramState.h"
#include "archivecopy/ServerDump.h"
#include "platform/ui/Prompter.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

namespace ordivo::app {

void collegaFinestre()
{
    // The agent package receive swaps the archive inside the restore's close and reopen.
    ordivo::common::SostituisciArchivioPrincipale = [](const std::function<bool()>& step) {
        return ordivo::shell::SostituisciArchivio(ordivo::ui::prompter(),
                                                  ordivo::common::DbPrincipale, step);
    };
    ordivo::shell::Paramgen::mostraCampiPers = [] {
        ordivo::documents::FCampiPers::instance().Apri();
    };
    ordivo::masterdata::FClientiMenuRicerca::ApriRicercaAvanzata = [] {
        ordivo::masterdata::FRicercaCli::instance().RicercaCliente();
    };
    // The client search's "Salva su file (ovy)" writes its clients into a transfer file.
    ordivo::masterdata::FRicercaCli::ApriEsportaClienti = [](const QString& note) {
        ordivo::exchange::FEsportaClienti::Apri(note);
    };
    // The textile sector's order window, opened by the document browser and the invoice window.
    ordivo::common::ApriDettOrdT = [](const QString& modo, qint32 chiave, const QString& cli,
                                      qint16 dest, const QString& dit, const QString& agz,
                                      const QString& tipo, bool impedisci, const QString& valuta,
                                      bool eseiva) {
        ordivo::documents::FDettOrdT::instance().Apri(modo, chiave, cli, dest, dit, agz, tipo,
                                                      impedisci, valuta, eseiva);
    };
    // The invoice entered by totals, opened by the document browser.
    ordivo::common::ApriDettFatTot = [](const QString& modo, qint32 chiave, const QString& cli,
                                        qint16 dest, const QString& dit, const QString& agz,
                                        bool impedisci, const QString& valuta, bool eseiva) {
        ordivo::documents::FDettFatTot::instance().Apri(modo, chiave, cli, dest, dit, agz,
                                                        impedisci, valuta, eseiva);
    };
    // Every recount of documents (the browser's, a currency change, a copy) leaves an invoice
    // by totals to its own recount.
    ordivo::common::ContaFatturaPerTotali = [](ordivo::db::Database& db, qint32 idFattura) {
        ordivo::documents::bytotals::ContaFattura(db, idFattura);
    };
    ordivo::common::RicalcolaDocumentoMemorizzato = [](ordivo::db::Database& db,
                                                       const QString& kind,
                                                       ordivo::db::Recordset& header) {
        double sconti = 0, spese = 0, pezzi = 0;
        ordivo::documents::RicalcolaDocumento(db, kind, &header, nullptr, sconti, spese, pezzi);
    };
    // The order window shows an invoice made from it; that invoice opens no order in turn.
    ordivo::documents::FDettOrd::ApriFattura = [](qint32 idFattura, bool eseIva) {
        ordivo::documents::FDettFat::instance().Apri(QString(), idFattura, QString(), 0,
                                                     QString(), QString(), true, QString(),
                                                     eseIva);
    };
    ordivo::documents::FDettOrdT::ApriFattura = [](qint32 idFattura, bool eseIva) {
        ordivo::documents::FDettFat::instance().Apri(QString(), idFattura, QString(), 0,
                                                     QString(), QString(), true, QString(),
                                                     eseIva);
    };
    // The due dates, opened by the cards and the invoice window below them.
    // A bank window lives only while shown, as the list it edits.
    ordivo::common::ApriBancheAgenzia = [](ordivo::db::Database* db, const QString& agenzia,
                                           QWidget* parent) {
        ordivo::accounts::FBanche banche(db, parent);
        banche.Apri(ordivo::accounts::kTipoAgenzia, agenzia, 0);
    };
    ordivo::common::ApriScadPag = [](const QString& tipo, const QString& cli, const QString& dit,
                                     const QString& age, const QString& agz, const QString& modo) {
        ordivo::accounts::FScadPag::instance().Apri(tipo, cli, dit, age, agz, modo);
    };
    ordivo::common::ScadPagCaricata = [] {
        return ordivo::ui::SharedInstance<ordivo::accounts::FScadPag>::loaded();
    };
    ordivo::masterdata::ClientCardLinks::FScadPag = ordivo::common::ApriScadPag;
    // The activity types and plans, opened by the cards and the main menu.
    ordivo::common::ApriTipiAttivita = [] { ordivo::planning::FTabAttivita::instance().Apri(); };
    ordivo::common::ApriPianificazione = [] {
        ordivo::planning::FPianificazione::instance().Apri();
    };
    // The activity list, opened by the cards and the plans window.
    ordivo::common::ApriPianifDett = [](const QString& piano, const QString& cli,
                                        const QString& age, const QString& ditta,
                                        const QString& tipo) {
        ordivo::planning::FPianif_DETT::instance().Apri(piano, cli, age, ditta, tipo);
    };
    ordivo::masterdata::ClientCardLinks::FTabAttivita = ordivo::common::ApriTipiAttivita;
    // The commission-invoice register, opened by the agency card below it.
    ordivo::common::ApriFattProv = [](const QString& agenzia) {
        ordivo::accounts::FF_Provv::instance().Apri(agenzia);
    };
    // The commission classes, opened by the firm card below them.
    ordivo::common::ApriClassiPr = [](ordivo::db::Recordset& ditta) {
        ordivo::accounts::ClassiPr::instance().Apri(ditta);
    };
    // The cash book, opened by the agency card below it.
    ordivo::common::ApriPrimaNota = [] { ordivo::accounts::PrNota::Apri(); };
    // The statistics the document browser and the firm card open.
    ordivo::common::ApriStaordcli = [](const QString& tipo, const QString& valuta,
                                       const QString& cli) {
        ordivo::statistics::Staordcli::Apri(tipo, valuta, cli);
    };
    ordivo::common::ApriTotVF = [](const QString& tipo, const QString& valuta, const QString& cli) {
        ordivo::statistics::TotVF::Apri(tipo, valuta, cli);
    };
    ordivo::common::ApriFFornCli = [] { ordivo::statistics::FFornCli::Apri(); };
    ordivo::common::ApriStaAgenzia = [] { ordivo::statistics::StaAgenzia::Apri(); };
    ordivo::masterdata::ClientCardLinks::Rivisite = [] { ordivo::statistics::Rivisite::Apri(); };
    ordivo::common::AgenziaMostrata = []() -> std::optional<QString> {
        if (!ordivo::ui::SharedInstance<ordivo::masterdata::Agenzie>::loaded())
            return std::nullopt;
        return ordivo::masterdata::Agenzie::instance().codiceMostrato();
    };
    ordivo::common::ApriFEtichForn = [] { ordivo::statistics::FEtichForn::Apri(); };
    // The custom prints: the firm card's "C6" with the firm's code, the settings with none.
    ordivo::common::ApriStampePers = [](const QString& codice) {
        ordivo::statistics::FStampePers::Apri(codice);
    };
    ordivo::shell::Paramgen::apriStampePers = ordivo::common::ApriStampePers;
    // The firm card's "C5": the invoices of that firm from a workbook.
    ordivo::common::ApriImportFattureExcel = [](const QString& ditta, const QString& ragSoc) {
        ordivo::exchange::FImpFatExcel::Apri(ditta, ragSoc);
    };
    ordivo::common::ApriFBudget = [](const QString& codCli) {
        ordivo::statistics::FBudget::Apri(codCli);
    };
    // The cheque dispatch lists and the collections of a period, opened by the firm card.
    ordivo::common::ApriSendAss2 = [] { ordivo::accounts::SendAss2::Apri(); };
    ordivo::common::ApriEleinc = [] { ordivo::accounts::Eleinc::Apri(); };
    ordivo::common::ApriRDistInc = [] { ordivo::accounts::RDistInc::Apri(); };
    ordivo::common::ApriFLinkDocumenti = [](const QString& cli, const QString& dit,
                                            const QString& age) {
        ordivo::correspondence::FLinkDocumenti::instance().Apri(cli, dit, age);
    };
    ordivo::common::ApriTestoOff = [](ordivo::db::Recordset& Data1,
                                      const ordivo::common::CorrespondenceOwner& owner) {
        ordivo::correspondence::TestoOff::instance().Apri(Data1, owner);
    };
    // The mailing wizard, opened by the client card's "Invio testi".
    ordivo::common::ApriFTesti_Clienti = [] {
        ordivo::correspondence::FTesti_Clienti::instance().Apri();
    };
    // Who a mailing template was sent to, from the wizard's template list.
    ordivo::common::ApriInvio_Testi = [](const QString& nomeFile) {
        ordivo::masterdata::Invio_Testi finestra;
        finestra.Apri(nomeFile);
    };
    // The document browser, opened by the client, firm, agent and agency cards.
    ordivo::common::ApriVisDoc = [](const QString& tipo, const QString& cli, const QString& dit,
                                    const QString& age, const QString& agz) {
        ordivo::documents::FVisDoc::instance().Apri(tipo, cli, dit, age, agz);
    };
    ordivo::masterdata::Prod::ApriGestListini = [](QString& pro, QString& ditta, QString& lista) {
        return ordivo::pricing::FGestListini::instance().Apri(pro, ditta, lista);
    };
    ordivo::masterdata::CLIDITT::ApriRegole = [](const QString& cliente, const QString& ditta) {
        ordivo::pricing::FRegole::instance().Apri(cliente, ditta);
    };
    ordivo::masterdata::ClientCardLinks::FRilPrezzi = [](const QString& cli, const QString& valuta,
                                                         const QString& ragSoc, const QString& indir,
                                                         const QString& loc) {
        ordivo::pricing::FRilPrezzi::Apri(cli, valuta, {cli, ragSoc, indir, loc});
    };
    // The order windows' promotion check.
    ordivo::common::ControlloPromozioni = [](const QString& codCli, qint16 dest,
                                             ordivo::db::Recordset& rows) {
        return ordivo::pricing::FControlloPromozioni::instance().Controlla(codCli, dest, rows);
    };
    // The promotion manager, from the main menu and from the client card.
    ordivo::common::ApriNewPromo = [](const QString& cli) {
        ordivo::pricing::FNewPromo::instance().Apri(cli);
    };
    ordivo::masterdata::ClientCardLinks::FNewPromo = ordivo::common::ApriNewPromo;
    ordivo::common::GeneraBolla = [](ordivo::db::Database& locale, ordivo::db::Recordset& righe,
                                     ordivo::db::Recordset& testata, bool piuDitte,
                                     const QString& tipo, int x, int y) {
        ordivo::stock::FAutoGenBolla::GeneraBolla(locale, righe, testata, piuDitte, tipo, x, y);
    };
    // Sending the orders the browser staged, and the fax window the report window hands faxes to.
    ordivo::common::ApriInvioOrd = [] { ordivo::sending::FInvioOrd::Apri(); };
    ordivo::common::TestInstallazioneFax = [](ordivo::ui::Prompter& p) {
        return ordivo::sending::FFaxingXP::TestInstallazione(p);
    };
    ordivo::common::MostraFaxingXP = [](int annunciati,
                                        const std::vector<ordivo::common::FaxDaInviare>& faxes) {
        ordivo::sending::FFaxingXP& finestra = ordivo::sending::FFaxingXP::instance();
        finestra.Inizializza(annunciati);
        for (const ordivo::common::FaxDaInviare& f : faxes)
            finestra.Aggiungi(f.descrizione, f.numero, f.file);
        finestra.Mostra();
    };
    ordivo::common::ApriModValRif = [] { ordivo::documents::FModValRif::instance().Apri(); };
    ordivo::common::ApriOff2Ord = [](qint32 idOfferta) {
        ordivo::documents::FOff2Ord::instance().Apri(idOfferta);
    };
    ordivo::common::CopiaArchivioServer = [](const QString& location, const QString& target) {
        return ordivo::archivecopy::copyArchive(location, target);
    };
    ordivo::common::RipristinaArchivioDaBackUp = [](const QString& backup) {
        return ordivo::shell::RipristinaBackUp(ordivo::ui::prompter(),
                                               ordivo::common::DbPrincipale, backup);
    };
    ordivo::common::ApriImportListinoExcel = [](ordivo::db::DataSource& pListini) {
        ordivo::exchange::FImpListExcel::Apri(pListini);
    };
}

}  // namespace ordivo::app
