// The dispatch table of the main window's menus and toolbar, and the handlers of the entries
// whose windows are built.
#include "shell/AAMainDispatch.h"

#include "shell/AAMainCopie.h"
#include "shell/AAMainDashboardLogic.h"
#include "shell/AAMainLogicDispatch.h"
#include "shell/AAMainPages.h"
#include "shell/FPassWord_Qel.h"
#include "shell/JetImportHooks.h"
#include "shell/Paramgen.h"
#include "shell/Splash.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/FConvertitore.h"
#include "common/OpenOnDesktop.h"
#include "common/ProgramState.h"
#include "common/PromotionHooks.h"
#include "common/StatisticsHooks.h"
#include "accounts/commissions/CalcProInc.h"
#include "accounts/commissions/FRaffrProvv.h"
#include "accounts/commissions/RiepAcq.h"
#include "accounts/duedates/ScadPagam.h"
#include "maintenance/CancOrd.h"
#include "maintenance/FCopieautom.h"
#include "maintenance/FDownload.h"
#include "maintenance/FrmQuery.h"
#include "maintenance/Path.h"
#include "maintenance/PulisciInattivo.h"
#include "maintenance/PulsTor.h"
#include "maintenance/Reindex.h"
#include "maintenance/RicStorcli.h"
#include "maintenance/SistemaId_key.h"
#include "maintenance/Svuota.h"
#include "masterdata/clientgroups/Insegne.h"
#include "masterdata/clients/FClienti.h"
#include "masterdata/clients/Modpag.h"
#include "masterdata/firms/insforn.h"
#include "masterdata/agents/AGENTI.h"
#include "masterdata/agency/Agenzie.h"
#include "masterdata/codetables/ApriTabellaCodici.h"
#include "masterdata/codetables/FTabValuta.h"
#include "planning/FTabAttivita.h"
#include "masterdata/codetables/TabTaglie.h"
#include "masterdata/products/Prod.h"
#include "masterdata/products/TabVarianti.h"
#include "schema/AggiornaArchivi.h"
#include "exchange/agents/OutAgenti.h"
#include "exchange/transfer/FImportaEsporta.h"
#include "exchange/transfer/TrasfAge.h"
#include "exchange/ipad/iPadExport.h"
#include "exchange/ipad/iPadImport.h"
#include "exchange/agents/InAgenti.h"
#include "exchange/duedates/FImpScadInc.h"
#include "exchange/duedates/FTrasfScadenze.h"
#include "exchange/device/FImpPPC.h"
#include "exchange/webstats/InvioOWebStat.h"
#include "exchange/catalogue/RicFalco.h"
#include "planning/RUBRICA.h"
#include "exchange/spreadsheet/ImpcliExcel.h"
#include "statistics/charts/FSelezioneGrafico.h"
#include "statistics/products/FStatisticaProd.h"
#include "statistics/orderreports/OrdToConf.h"
#include "statistics/orderreports/FStRilPrezzi.h"
#include "statistics/orderreports/FStampaDocumenti.h"
#include "statistics/orderreports/PrNoVend.h"
#include "statistics/orderreports/ROrdConf.h"
#include "statistics/orderreports/RafStag.h"
#include "statistics/sales/FRaffPeriodico.h"
#include "statistics/sales/FStaCliInatt.h"
#include "statistics/sales/RaffrOF.h"
#include "statistics/sales/Raffrprod.h"
#include "statistics/sales/RiepCli.h"
#include "statistics/sales/StagLinea.h"
#include "statistics/sales/StCons.h"
#include "statistics/sales/Staordcli.h"
#include "statistics/sales/Statve02.h"
#include "statistics/textile/FStatOrdTessuti.h"
#include "statistics/textile/FTess_St_Camp.h"
#include "stock/Causmag.h"
#include "stock/FGiacenzaProd_Qel.h"
#include "stock/FSitMag.h"
#include "stock/FStatMagaz_Qel.h"
#include "stock/Movmag.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

namespace ordivo::shell {

namespace {

// A handler that does nothing differs from no handler: with nullptr in its row, voceCostruita
// would report the entry as not built. The row of mnRicQuelvar points here, so that entry counts
// as built and running it has no effect. Like the other handlers it has the Gestore signature,
// because the table stores plain function pointers, and it leaves the parameters it does not use
// unnamed.
void nessunaAzione(DispatchHost&, const QString&) {}

void esci(DispatchHost& host, const QString&)
{
    host.esci();
}

void impostaStampante(DispatchHost&, const QString&)
{
    // The printer object is here because choosePrinter needs one to work on; it is dropped at the
    // end of the handler and nothing is printed on it.
    QPrinter printer;
    ui::PrinterDialogRequest request;
    request.setupOnly = true;
    ui::prompter().choosePrinter(printer, request);  // nothing is read back
}

void password(DispatchHost&, const QString&)
{
    FPassWord_Qel::Apri();
}

void parametri(DispatchHost&, const QString&)
{
    Paramgen::Apri();
}

// The toolbar shows the settings without waiting for them, and without Apri.
void parametriToolbar(DispatchHost&, const QString&)
{
    // ModoApertura is one variable shared by the whole program, and stagioneLineaFatture leaves it
    // at 1. It goes back to 0 before instance(), so that code run while the window is made or
    // shown finds 0 whichever entry ran before.
    common::ModoApertura = 0;
    Paramgen& window = Paramgen::instance();
    window.show();
    window.raise();
}

void calcolatrice(DispatchHost&, const QString&)
{
    // The setting is read at each call, and comandoCalcolatrice turns it into a program and a list
    // of arguments, because QProcess takes the two apart and runs no shell to separate them.
    const ComandoProgramma comando = comandoCalcolatrice(settings::LeggiParametro(
        QStringLiteral("Parametri"), QLatin1String(kChiaveCalcolatrice), QString()));
    // Detached, so the calculator keeps running when this program ends. The result tells only
    // whether the process could be started; on failure the message is built from the same command
    // that was tried.
    if (!QProcess::startDetached(comando.programma, comando.argomenti, settings::PathProgramma))
        ui::prompter().msgBox(messaggioCalcolatrice(comando), ui::vbExclamation);
}

void convertitore(DispatchHost&, const QString&)
{
    // The reference currency is read from DbPrincipale at the moment of the call, so once another
    // archive has been opened there the converter gets that archive's currency.
    common::FConvertitore::instance().Apri(
        QStringLiteral("0"), common::RicavaValutaRiferimento(common::DbPrincipale));
}

void manuale(DispatchHost&, const QString&)
{
    // The page is one constant written with slashes and handed over in parts: a text such as
    // a/b.html would arrive as the two parts a and b.html.
    common::openGuidePage(QString::fromLatin1(kManualeHtml).split(u'/'), ui::prompter());
}

void manualePdf(DispatchHost&, const QString&)
{
    common::openGuidePage(QString::fromLatin1(kManualePdf).split(u'/'), ui::prompter());
}

void informazioni(DispatchHost&, const QString&)
{
    Splash::Informazioni();  // sets the opening mode to 1 around the box and back to 0
}

void guide(DispatchHost&, const QString&)
{
    // The address is worked out from the site setting at each press of the key, not kept from an
    // earlier one.
    common::openAddressOnDesktop(QUrl(indirizzoGuide(settings::LeggiParametro(
                                     QStringLiteral("Parametri"), QLatin1String(kChiaveSitoWeb),
                                     QString()))),
                                 ui::prompter());
}

// A table row holds a plain function pointer, which cannot carry a number with it, so the page
// number is a template argument. pagina<0> and pagina<1> are two separate functions with the same
// signature, and a further page needs only a further row.
template <int N>
void pagina(DispatchHost& host, const QString&)
{
    host.mostraPagina(N);
}

// Works like pagina: the rows AttSvolgere0 to AttSvolgere3 use N from 0 to 3, and
// tipoElencoDaIndice turns that index into the list type the pages expect. The number in the
// entry's name is not parsed, so name and N have to be kept in step by hand.
template <int N>
void elenco(DispatchHost& host, const QString&)
{
    host.pagine().ImpostaTipoElenco(tipoElencoDaIndice(N));
}

void clienti(DispatchHost&, const QString&)
{
    common::ModoApertura = 0;
    masterdata::FClienti& scheda = masterdata::FClienti::instance();
    // show() does nothing to a window that is already visible, perhaps behind others. raise() then
    // brings it to the front and activateWindow() asks for the keyboard focus, so choosing the
    // entry twice brings back the same single window.
    scheda.show();
    scheda.raise();
    scheda.activateWindow();
}

void prodotti(DispatchHost&, const QString&)
{
    masterdata::Prod::instance().Apri({}, {}, {});
}

void tipiAttivita(DispatchHost&, const QString&)
{
    planning::FTabAttivita::instance().Apri();
}

void rubrica(DispatchHost&, const QString&)
{
    planning::RUBRICA::Apri();
}

void invioWebStat(DispatchHost&, const QString&)
{
    exchange::webstats::InvioOWebStat::Apri();
}

void valute(DispatchHost&, const QString&)
{
    masterdata::FTabValuta::instance().Apri();
}

void variantiBase(DispatchHost&, const QString&)
{
    masterdata::TabVarianti::instance().Apri();
}

void pagamenti(DispatchHost&, const QString&)
{
    accounts::ScadPagam::instance().Apri();
}

void provvigioniIncassato(DispatchHost&, const QString&)
{
    accounts::CalcProInc::instance().Apri();
}

void raffrontoProvvigioni(DispatchHost&, const QString&)
{
    accounts::FRaffrProvv::instance().Apri();
}

void riepilogoAcquisti(DispatchHost&, const QString&)
{
    accounts::RiepAcq::Apri();
}

// The letter tells a shared window which documents to work on: the handlers pass P for offers, O
// for orders and F for invoices. Staordcli, FStatisticaProd and FStampaDocumenti are opened with
// these three letters, RiepCli with O and F, so a wrong letter opens the right window on the wrong
// documents.
void riepilogoOfferte(DispatchHost&, const QString&)
{
    statistics::Staordcli::Apri(QStringLiteral("P"), QString(), QString());
}

void riepilogoOrdini(DispatchHost&, const QString&)
{
    // Set before Apri, so whatever runs inside it finds 0 and not a value left by an earlier
    // entry.
    common::ModoApertura = 0;
    statistics::Staordcli::Apri(QStringLiteral("O"), QString(), QString());
}

void riepilogoFatture(DispatchHost&, const QString&)
{
    statistics::Staordcli::Apri(QStringLiteral("F"), QString(), QString());
    // Here the reset follows Apri, so the entries chosen afterwards start from 0.
    common::ModoApertura = 0;
}

void ordiniInConsegna(DispatchHost&, const QString&)
{
    statistics::Statve02::Apri();
}

void ordiniConsegnaCliente(DispatchHost&, const QString&)
{
    statistics::StCons::Apri();
}

void ultimiOrdini(DispatchHost&, const QString&)
{
    statistics::FStaCliInatt::Apri();
}

void raffrontoOrdiniFatture(DispatchHost&, const QString&)
{
    statistics::RaffrOF::Apri();
}

void grafici(DispatchHost&, const QString&)
{
    statistics::FSelezioneGrafico::Apri();
}

void riepilogoClientiOrdini(DispatchHost&, const QString&)
{
    statistics::RiepCli::Apri(QStringLiteral("O"));
}

void riepilogoClientiFatture(DispatchHost&, const QString&)
{
    statistics::RiepCli::Apri(QStringLiteral("F"));
}

void stagioneLineaOrdini(DispatchHost&, const QString&)
{
    // StagLinea::Apri takes no argument, unlike the windows that get a letter. The two entries
    // that open it differ only in ModoApertura, 0 for orders and 1 for invoices, so the mode has
    // to be set before the call.
    common::ModoApertura = 0;
    AvvisoFiltroAgente(common::Login, ui::prompter());
    statistics::StagLinea::Apri();
}

void stagioneLineaFatture(DispatchHost&, const QString&)
{
    // The 1 is still there when this handler returns. A handler that depends on 0 therefore has to
    // set it itself and cannot count on the starting value.
    common::ModoApertura = 1;
    // Called before the window opens, with the user now logged in, so that a notice about the
    // agent filter comes ahead of the figures it concerns.
    AvvisoFiltroAgente(common::Login, ui::prompter());
    statistics::StagLinea::Apri();
}

void raffrontoPerProdotto(DispatchHost&, const QString&)
{
    statistics::Raffrprod::Apri();
}

void prodottiOfferte(DispatchHost&, const QString&)
{
    statistics::FStatisticaProd::Apri(QStringLiteral("P"));
}

void prodottiOrdini(DispatchHost&, const QString&)
{
    statistics::FStatisticaProd::Apri(QStringLiteral("O"));
}

void prodottiFatture(DispatchHost&, const QString&)
{
    statistics::FStatisticaProd::Apri(QStringLiteral("F"));
}

void documentiOfferte(DispatchHost&, const QString&)
{
    statistics::FStampaDocumenti::Apri(QStringLiteral("P"));
}

void documentiOrdini(DispatchHost&, const QString&)
{
    statistics::FStampaDocumenti::Apri(QStringLiteral("O"));
}

void documentiFatture(DispatchHost&, const QString&)
{
    statistics::FStampaDocumenti::Apri(QStringLiteral("F"));
}

void raffrontiStagionaliTessuti(DispatchHost&, const QString&)
{
    statistics::FStatOrdTessuti::Apri();
}

void campionatureProduzione(DispatchHost&, const QString&)
{
    statistics::FTess_St_Camp::Apri();
}

void ordiniDaConfermare(DispatchHost&, const QString&)
{
    statistics::OrdToConf::Apri();
}

void raffrontoPerStagione(DispatchHost&, const QString&)
{
    statistics::RafStag::Apri();
}

void ordinatoConfermato(DispatchHost&, const QString&)
{
    statistics::ROrdConf::Apri();
}

void merchandising(DispatchHost&, const QString&)
{
    statistics::FStRilPrezzi::Apri();
}

void prodottiInvenduti(DispatchHost&, const QString&)
{
    statistics::PrNoVend::Apri();
}

void raffrontoPeriodico(DispatchHost&, const QString&)
{
    statistics::FRaffPeriodico::Apri(QStringLiteral("O"));
}

void obiettivi(DispatchHost&, const QString&)
{
    // ApriFBudget is a hook that may be unset, and calling an empty one would fail, hence the
    // test. Without it the click does nothing, yet the entry still counts as built, because its
    // row holds this handler and not nullptr.
    if (common::ApriFBudget) common::ApriFBudget(QString());
}

void promozioni(DispatchHost&, const QString&)
{
    // Same rule as for obiettivi: the hook is tested at each click, so one that is filled later
    // works from then on without a change to the table.
    if (common::ApriNewPromo) common::ApriNewPromo(QString());
}

void causaliMagazzino(DispatchHost&, const QString&)
{
    stock::Causmag::Apri();
}

void situazioneMagazzino(DispatchHost&, const QString&) { stock::FSitMag::Apri(); }

void prodottiMovimentati(DispatchHost&, const QString&) { stock::FStatMagaz_Qel::Apri(); }

void importaEsporta(DispatchHost&, const QString&) { exchange::FImportaEsporta::Apri(); }
void trasfAgeAgente(DispatchHost&, const QString&) { exchange::TrasfAge::Apri(); }
void invioIPad(DispatchHost&, const QString&) { exchange::ipad::iPadExport::Apri(); }
void ricezioneIPad(DispatchHost&, const QString&) { exchange::ipad::iPadImport::Apri(); }
void ordiniCatalogo(DispatchHost&, const QString&) { exchange::catalogue::RicFalco::Apri(); }

// A replaced archive is another archive: the dashboard's lists are filled from it again.
void riceviAgenti(DispatchHost& host, const QString&)
{
    // A false result leaves the lists as they are, and the dashboard is not read again for
    // nothing.
    if (exchange::InAgenti::Apri())
        host.pagine().Caricadati();
}

// One window serves two entries, and the number picks between them: 0 for collections, 1 for due
// dates. importaIncassi and importaScadenze use the same two numbers with FImpScadInc, so export
// and import of one kind carry the same value.
void esportaIncassi(DispatchHost&, const QString&) { exchange::FTrasfScadenze::Apri(0); }

void esportaScadenze(DispatchHost&, const QString&) { exchange::FTrasfScadenze::Apri(1); }

void importaIncassi(DispatchHost&, const QString&) { exchange::FImpScadInc::Apri(0); }

void importaScadenze(DispatchHost&, const QString&) { exchange::FImpScadInc::Apri(1); }

void importazionePda(DispatchHost&, const QString&) { exchange::device::FImpPPC::Apri(); }
void importazioneClientiExcel(DispatchHost&, const QString&) { exchange::ImpcliExcel::Apri(); }
void outAgenti(DispatchHost&, const QString&) { exchange::agents::OutAgenti::Apri(); }

void analisiGiacenze(DispatchHost&, const QString&) { stock::FGiacenzaProd_Qel::Apri(); }

void movimentazioniMagazzino(DispatchHost&, const QString&)
{
    stock::Movmag::Apri();
}

void taglie(DispatchHost&, const QString&)
{
    masterdata::TabTaglie::instance().Apri();
}

void ditte(DispatchHost&, const QString&)
{
    common::ModoApertura = 0;
    // Never read again: the object works through its lifetime, from here to the end of the
    // handler. It stands before instance(), so that the time taken to make the window falls within
    // it.
    ui::WaitCursor clessidra;
    masterdata::insforn& scheda = masterdata::insforn::instance();
    scheda.show();
    scheda.raise();
    scheda.activateWindow();
}

void agenti(DispatchHost&, const QString&)
{
    ui::WaitCursor clessidra;
    masterdata::AGENTI& scheda = masterdata::AGENTI::instance();
    scheda.show();
    scheda.raise();
    scheda.activateWindow();
}

void agenzia(DispatchHost&, const QString&)
{
    // The test is made in the handler because a menu entry arrives through eseguiVoce, which does
    // not look at the user; the refusal by tastoRifiutato covers toolbar keys only. It comes
    // before the wait cursor, so the message box is shown with the normal pointer.
    if (common::Login.UtenteLimitato) {
        ui::prompter().msgBox(QStringLiteral("Funzione non abilitata"));
        return;
    }
    ui::WaitCursor clessidra;
    masterdata::Agenzie& scheda = masterdata::Agenzie::instance();
    scheda.show();
    scheda.raise();
    scheda.activateWindow();
}

void modalitaPagamento(DispatchHost&, const QString&)
{
    masterdata::Modpag::Mostra();
}

void insegne(DispatchHost&, const QString&)
{
    masterdata::Insegne::Mostra();
}

// The one handler that uses the entry name. Rows such as MNZone, MNStagioni and MnColori share it,
// and ApriTabellaCodici picks the table from the name it receives: choosing MNZone calls it with
// MNZone. Renaming such a row therefore also changes what is passed on, and the two sides have to
// be changed together.
void tabellaCodici(DispatchHost&, const QString& voce)
{
    masterdata::ApriTabellaCodici(voce);
}

void salvaArchivi(DispatchHost& host, const QString&)
{
    // The refill is passed as a callback, so SalvaArchivi decides when the dashboard is read again
    // and this handler does not have to know how the copy went.
    SalvaArchivi(ui::prompter(), common::DbPrincipale, [&host] { host.pagine().Caricadati(); });
}

void ripristinaArchivi(DispatchHost& host, const QString&)
{
    // A restored archive may come from an earlier state of the program, so besides the refill the
    // call needs the hooks that let the upgrade work with the main window.
    RipristinaArchivi(ui::prompter(), common::DbPrincipale, host.hooksAggiornamento(),
                      [&host] { host.pagine().Caricadati(); });
}

// Once the updater runs, the program ends the usual way, so the archive and its lock file are
// released and the settings kept before the updater replaces the program.
void aggiornamentoInternet(DispatchHost& host, const QString&)
{
    // Only a true result ends the program; after a false one it goes on as before.
    if (maintenance::FDownload::Apri())
        host.esci();
}

// A folder switch reopens and upgrades the archive as a restore does.
void directoryArchivi(DispatchHost& host, const QString&)
{
    // Takes the import hooks as well as the upgrade hooks, because the folder chosen may hold an
    // archive in the old format that has to be imported first, as in ControllaPathDB.
    maintenance::Path::Apri(host.hooksAggiornamento(), [&host] { host.pagine().Caricadati(); },
                            jetImportHooks());
}

void correzioneArchivi(DispatchHost&, const QString&) { maintenance::FrmQuery::Apri(); }

void copieAutomatiche(DispatchHost&, const QString&) { maintenance::FCopieautom::Apri(); }
void resetStampe(DispatchHost&, const QString&) { maintenance::Svuota::Apri(); }

// Both close and reopen the archive: the dashboard reads it again on the new connection.
void cancellazioneArchivi(DispatchHost& host, const QString&)
{
    maintenance::CancOrd::Apri([&host] { host.pagine().Caricadati(); });
}

void ricostruzioneIndici(DispatchHost& host, const QString&)
{
    // Reindex is modeless, so the callback may run after this handler has returned. host is itself
    // a reference, so the capture refers to the main window's object and not to something local,
    // but that object has to outlive the Reindex window.
    maintenance::Reindex::Apri([&host] { host.pagine().Caricadati(); });
}

void ricostruzioneStorcli(DispatchHost&, const QString&) { maintenance::RicStorcli::Apri(); }
void contatoriInterni(DispatchHost&, const QString&) { maintenance::SistemaId_key::Apri(); }
void pulisciInattivo(DispatchHost&, const QString&) { maintenance::PulisciInattivo::Apri(); }
void puliziaStorico(DispatchHost&, const QString&) { maintenance::PulsTor::Apri(); }

void menuVisualizzazione(DispatchHost& host, const QString&)
{
    host.apriMenuVisualizzazione();
}

void bloccoNote(DispatchHost& host, const QString&)
{
    // popup() returns at once, unlike exec(), and the menu stays open after the handler ends. It
    // therefore has to be a lasting menu of the pages and not one made here.
    host.pagine().MnBloccoNote()->popup(QCursor::pos());
}

// Entries without a handler name, in a comment, the window they are waiting for.
const VoceDispatch kTabella[] = {
    // File
    {"Aggiungi", clienti},
    {"Aggiung", ditte},
    {"Agenz1", agenzia},
    {"MnAgenti", agenti},
    {"PAggiungi", prodotti},
    {"MNModPagam", modalitaPagamento},
    {"MNPosProd", tabellaCodici},
    {"MNCatClienti", tabellaCodici},
    {"MNInsGruppi", insegne},
    {"MNZone", tabellaCodici},
    {"MNStati", tabellaCodici},
    {"MnEsiti", tabellaCodici},
    {"MnEsitiatt", tabellaCodici},
    {"MNTipiAtt", tipiAttivita},
    {"MNDinamichePromo", tabellaCodici},
    {"MNCausMagazzino", causaliMagazzino},
    {"MNStagioni", tabellaCodici},
    {"MNValute", valute},
    {"MnTipiris", tabellaCodici},
    {"MNLinee", tabellaCodici},
    {"MnTipi", tabellaCodici},
    {"MnColori", tabellaCodici},
    {"MNTaglie", taglie},
    {"TBvar", variantiBase},
    {"MnGestBudget", obiettivi},
    {"MnMerc", merchandising},
    {"MnPromo", promozioni},
    {"mmm", movimentazioniMagazzino},
    {"rt", rubrica},
    {"Stampanti", impostaStampante},
    {"Exit", esci},
    // Visualizza
    {"grf1", grafici},
    {"MnOffGen", documentiOfferte},
    {"MnOffProd", prodottiOfferte},
    {"rploff", riepilogoOfferte},
    {"MnRaffrStag", raffrontiStagionaliTessuti},
    {"MnTessCampProd", campionatureProduzione},
    {"MnOrdGen", documentiOrdini},
    {"Ordp", prodottiOrdini},
    {"rplord", riepilogoOrdini},
    {"nonevasi", ordiniInConsegna},
    {"ordc", ordiniDaConfermare},
    {"ordcons", ordiniConsegnaCliente},
    {"OrdStLinea", stagioneLineaOrdini},
    {"MnCliInattivi", ultimiOrdini},
    {"MnRiepAcq", riepilogoAcquisti},
    {"MnRcliOrd", riepilogoClientiOrdini},
    {"MnFatGen", documentiFatture},
    {"MnFattDLP", prodottiFatture},
    {"rpft", riepilogoFatture},
    {"FatStLinea", stagioneLineaFatture},
    {"MnRCliFat", riepilogoClientiFatture},
    {"Rps", raffrontoPerStagione},
    {"rfoc", ordinatoConfermato},
    {"Rf3", raffrontoOrdiniFatture},
    {"rfpr", raffrontoPerProdotto},
    {"MnRaffrPer", raffrontoPeriodico},
    {"StNoVend", prodottiInvenduti},
    {"Scp", pagamenti},
    {"MnRaffProvv", raffrontoProvvigioni},
    {"cpinc", provvigioniIncassato},
    {"sTM", situazioneMagazzino},
    {"MnProdPresenti_Qel", prodottiMovimentati},
    {"MnGiacProd_Qel", analisiGiacenze},
    // Strumenti
    {"pswd2", password},
    {"Parg", parametri},
    {"Internet", aggiornamentoInternet},
    {"calc", calcolatrice},
    {"MnConvValute", convertitore},
    {"dirchange", directoryArchivi},
    {"MnCopieArchivi(0)", salvaArchivi},
    {"MnCopieArchivi(1)", ripristinaArchivi},
    {"impcp", copieAutomatiche},   // FCopieautom, modal
    {"Cof", cancellazioneArchivi}, // CancOrd, modal
    {"reind", ricostruzioneIndici}, // Reindex, modeless
    {"resprint", resetStampe},     // Svuota, modeless
    {"mnricstorcli", ricostruzioneStorcli}, // RicStorcli, modal
    {"ssidk", contatoriInterni},   // SistemaId_key, modal
    {"mninattivo", pulisciInattivo}, // PulisciInattivo, modal
    {"plzs", puliziaStorico},      // PulsTor, modal
    {"MnCorrezioni", correzioneArchivi},
    {"MnTrasGen", importaEsporta},
    {"MnInAgenti", riceviAgenti},
    {"MnImpPPC", importazionePda},
    {"MnOutAgenti", outAgenti},    // OutAgenti, modal
    {"mnricFalco", ordiniCatalogo},
    {"mnRicQuelvar", nessunaAzione},  // hidden and disabled for good
    {"exip", invioIPad},
    {"inip", ricezioneIPad},
    {"Impcl", importazioneClientiExcel},
    {"MnTrasfAgeAgente", trasfAgeAgente},
    {"MnTrasfIncas", esportaIncassi},
    {"MnImportInc", importaIncassi},
    {"MnTrasfInc", esportaScadenze},
    {"MnImpScad", importaScadenze},
    {"mnoweb", invioWebStat},
    // ?
    {"Indice", manuale},
    {"MnManPDF", manualePdf},
    {"Informazioni", informazioni},
    // View-mode pop-up
    {"MnTipoVis(0)", pagina<0>},
    {"MnTipoVis(1)", pagina<1>},
    // Toolbar keys with an action of their own
    {"AttSvolgere0", elenco<0>},
    {"AttSvolgere1", elenco<1>},
    {"AttSvolgere2", elenco<2>},
    {"AttSvolgere3", elenco<3>},
    {"Agenda_Calendario", menuVisualizzazione},
    {"BloccoNote", bloccoNote},
    {"Param", parametriToolbar},
    {"Help", guide},
};

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it and
// the name pointers in its rows.
std::span<const VoceDispatch> tabellaDispatch()
{
    return kTabella;
}

// Looks through the rows in order and returns the first match, so a second row with the same name
// would never be reached. The comparison is exact and sees case: Aggiungi opens the clients and
// Aggiung the firms, and MnCopieArchivi(0) and MnCopieArchivi(1) are two unrelated names. A row
// with a null handler and a name that is not found give the same answer.
Gestore gestoreDi(const QString& nome)
{
    for (const VoceDispatch& row : kTabella) {
        if (nome == QLatin1String(row.nome))
            return row.gestore;
    }
    return nullptr;
}

// True also for mnRicQuelvar, whose handler does nothing; false for a misspelt name, just as for
// an entry still waiting for its window.
bool voceCostruita(const QString& nome)
{
    return gestoreDi(nome) != nullptr;
}

void eseguiVoce(const QString& nome, DispatchHost& host)
{
    // The name goes along with the host because tabellaCodici needs it to choose its table.
    if (const Gestore gestore = gestoreDi(nome))
        gestore(host, nome);
}

// A key takes two steps: pulsanteToolbar finds the button by its key, then the button's azione is
// looked up in the table as an entry name. Key and entry name may differ, and a button can so run
// the same handler as a menu entry.
void eseguiTasto(const QString& key, DispatchHost& host)
{
    const ToolbarButton* button = pulsanteToolbar(key);
    if (!button)
        return;
    // Asked before the lookup, so for a refused user no handler starts and ModoApertura is not
    // touched.
    if (tastoRifiutato(*button, common::Login)) {
        ui::prompter().msgBox(QLatin1String(kFunzioneNonAbilitata), ui::vbOKOnly);
        return;
    }
    eseguiVoce(QLatin1String(button->azione), host);
}

}  // namespace ordivo::shell
