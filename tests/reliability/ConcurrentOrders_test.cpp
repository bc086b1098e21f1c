// Several workstations entering orders for the same firm at the same moment, each a process of
// its own on one archive and one data folder: every order must be kept, numbered once in its
// year, with the counters at the highest number used and totals equal to the sum of the rows.
#include "ConcurrentDocuments.h"

#include "documents/linetools/RowAdding.h"
#include "documents/linetools/HeaderChecks.h"
#include "documents/linetools/DocumentOpening.h"
#include "documents/linetools/HeaderSave.h"
#include "documents/linetools/DocumentWindowState.h"

#include "documents/engine/RicalcolaDocumento.h"
#include "documents/linetools/HeaderLists.h"

#include "common/ContatoriDocumenti.h"
#include "common/ProgramState.h"

#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ordivo::documents {
namespace {

using ordivo::test::Workstation;

// In a child process, an OrderClerk supplies the order-specific steps that DocumentClerk::run()
// calls in turn: stage and propose, check, store, add rows, close. The order is built in the
// scratch database and reaches the shared archive through SalvaTestata and ConsolidaDocumento.
// m_state.IdDocumento, set by store, ties the later steps to the stored header, so rows cannot be
// added before it. The parent process only starts the children and checks what they left.
constexpr const char* kKind = "ordini";
constexpr const char* kFirm = ordivo::test::kSharedFirm;

// The order window's logic as its user drives it.
class OrderClerk : public ordivo::test::DocumentClerk {
public:
    using DocumentClerk::DocumentClerk;

private:
    // Called afresh after a refused number, hence the full reset of state and lists. A refusal to
    // load the lists is thrown and ends the run instead of being retried.
    QString openNew(bool multi) override
    {
        m_state = OrderWindowState{};
        m_state.CodCliente = "C1";
        // checkDocuments compares the stored DITTA with kSeveralFirms, so kVarie has to hold the
        // same text.
        m_state.CodDitta = multi ? kVarie : kFirm;
        m_state.CodValuta = "Euro";
        m_state.TipoDocumento = kOrdine;
        m_state.InserimentoTestata = true;
        m_state.ModificaTestata = true;
        m_lists = HeaderLists{};
        const QString refused = CaricaElenchiTestata(m_main, common::Login, "C1", m_lists);
        if (!refused.isEmpty()) throw std::runtime_error(refused.toStdString());
        // The scratch database serves one order after another, so the earlier copy must go before
        // a new header is staged.
        svuotaCopiaLocale(m_scratch);
        InizializzaOrdine(m_main, m_scratch, m_state, m_lists, {"22", false, m_ws.date});
        // An order for several firms passes no firm, as its number comes from Dati.INI and not
        // from a firm's counter.
        return proposedNumber(m_main, multi, kOrdine, multi ? "" : kFirm, m_ws.datiIni());
    }

    Verdict check(const HeaderEntry& entry) override
    {
        return ValidaTestata(m_main, m_state, common::Login, entry);
    }

    void store(const QString& numero, const QString& tag) override
    {
        CampiTestata campi;
        campi.CODCLI = "C1";
        campi.DITTA = m_state.CodDitta;
        campi.VALUTA = "Euro";
        campi.TIPODEP = kOrdine;
        campi.LISTINO = "PRINCIPALE";
        campi.NUMORD = numero;
        campi.DATA = m_ws.date;
        // openNew does not assign this flag itself; it is taken as InizializzaOrdine left it in
        // m_state.
        campi.ChkMultiDitta = m_state.DocMultiDitta;
        db::Recordset header = apriTestataLocale(m_scratch);
        SalvaCampi(header, campi, nullptr);
        // CampiTestata is not given the tag, so it is written in a second edit. That must come
        // before SalvaTestata, or the archived order could not be recognised by its NOTE.
        header.edit();
        header.setValue("NOTE", tag);
        header.update();
        header.close();
        // Passes 0 for an order not yet stored and keeps the id returned, which addRows and
        // closeWindow need. If this throws an ordivo::Error, the base class starts the order
        // again.
        m_state.IdDocumento = SalvaTestata(m_main, m_scratch, 0, m_ws.datiIni());
        m_numero = numero;
    }

    // Unlike the invoice clerk, this one hands completion and recount to AggiungiScelte as
    // callbacks and returns its count, which must be kRowsPerDocument.
    int addRows(const picker::Risultato& picks) override
    {
        db::Recordset rows = CaricaDettaglio(m_scratch, m_state.IdDocumento, "RIGA", "ASC");
        TestataNuovaRiga t;
        t.ID_KEY = m_state.IdDocumento;
        t.LIB3 = kOrdine;
        t.CODCLI = "C1";
        t.NUMORD = m_numero;
        t.DATA = m_ws.date.startOfDay();
        PassiAggiunta passi;
        // What the product's completion takes from the price list.
        passi.completa = [this](db::Recordset& row, const Scelta& s) {
            row.edit();
            row.setValue("CODPRO", s.codice);
            row.setValue("DITTA", s.ditta);
            row.setValue("CONFEZIONE", 1);
            // Workstation 3 has price 2.5 x 4 = 10, so quantities 1, 2 and 3 give 10 + 20 + 30 =
            // 60, the total checked at the end.
            row.setValue("PREZZO_VAL", ordivo::test::priceOf(m_ws.index));
            row.update();
        };
        // Opens the header itself, since store closed its own recordset; the recount needs it to
        // bring the net into line with the rows.
        passi.riconteggia = [this] {
            db::Recordset header = apriTestataLocale(m_scratch);
            double sconti = 0, spese = 0, pezzi = 0;
            RicalcoloAmbiente ambiente;
            ambiente.archivio = &m_main;
            RicalcolaDocumento(m_scratch, "O", &header, nullptr, sconti, spese, pezzi, ambiente);
        };
        return AggiungiScelte(rows, t, RicavaProgressivoRiga(rows), picks, passi);
    }

    // Anything but Chiudi is reported as "non riportato" and the close is tried again on the same
    // order.
    EsitoChiusura closeWindow(ui::Prompter& prompter) override
    {
        return ConsolidaDocumento(m_main, m_scratch, m_state.IdDocumento, prompter);
    }

    OrderWindowState m_state;
    HeaderLists m_lists;
    QString m_numero;
};

// In a child: the workstation's user entering its orders.
const auto* const s_child = ::testing::AddGlobalTestEnvironment(
    new ordivo::test::WorkstationEnvironment(
        kKind, [](const Workstation& ws, db::Database& main, db::Database& scratch) {
            return OrderClerk(ws, main, scratch).run();
        }));

class ConcurrentOrders : public ordivo::test::ConcurrentDocumentsTest {};

// The names follow the field order of DocumentTables: header, rows, number, firm, net, notes.
// Swapping two would still compile, as they are all plain strings.
TEST_P(ConcurrentOrders, EveryOrderKeptNumberedOnceWithTheCountersAtTheTop)
{
    enterAtOnceAndCheck(kKind, {"VENDITE", "DETT_ORD", "NUMORD", "DITTA", "IMPORTO_VAL", "NOTE"},
                        "ULTNUM", common::kUltProgOrdAgenzia);
}

// The same test runs once on each of the two archives, with the archive's id in its name to tell
// the results apart.
INSTANTIATE_TEST_SUITE_P(Archives, ConcurrentOrders,
                         ::testing::Values(ordivo::test::sqliteArchive(),
                                           ordivo::test::serverArchive()),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::documents
