// Several workstations entering orders for the same firm at the same moment, each a process of
// its own on one archive and one data folder: every order must be kept, numbered once in its
// year, with the counters at the highest number used and totals equal to the sum of the rows.
#include "ConcurrentDocuments.h"

#include "documents/orders/FDettOrdLogicAggiungi.h"
#include "documents/orders/FDettOrdLogicHeader.h"
#include "documents/orders/FDettOrdLogicOpen.h"
#include "documents/orders/FDettOrdLogicSave.h"
#include "documents/orders/FDettOrdState.h"

#include "documents/engine/RicalcolaDocumento.h"
#include "documents/linetools/HeaderLists.h"

#include "common/ContatoriDocumenti.h"
#include "common/ProgramState.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDate>

namespace ordivo::documents {
namespace {

using ordivo::test::Workstation;
using ordivo::test::isMultiFirm;
using ordivo::test::priceOf;

constexpr const char* kKind = "ordini";
constexpr const char* kFirm = ordivo::test::kSharedFirm;

// One workstation's user: opens a new order, takes the proposed number, adds the rows (the
// first one stores the header), recounts and closes the window. A refused number is met as a
// user meets it: the message, then the firm picked again for a new proposal.
class OrderClerk {
public:
    OrderClerk(const Workstation& ws, db::Database& main, db::Database& scratch)
        : m_ws(ws), m_main(main), m_scratch(scratch) {}

    int run()
    {
        if (!ordivo::test::waitForStartSignal(m_ws.startSignal)) return 3;
        for (int order = 0; order < m_ws.orders; ++order)
            if (!enterOrder(order)) return 4;
        return 0;
    }

private:
    bool enterOrder(int order)
    {
        const bool multi = isMultiFirm(order);
        for (int attempt = 0; attempt < 200; ++attempt) {
            openNew(multi, order);
            const QString numero = proposedNumber(m_main, multi, kOrdine, multi ? "" : kFirm,
                                                  m_ws.datiIni());
            if (!storeHeader(numero)) continue;
            return addRowsAndClose(order);
        }
        m_ws.say("abbandonato", QString::number(order));
        return false;
    }

    void openNew(bool multi, int order)
    {
        m_state = OrderWindowState{};
        m_state.CodCliente = "C1";
        m_state.CodDitta = multi ? kVarie : kFirm;
        m_state.CodValuta = "Euro";
        m_state.TipoDocumento = kOrdine;
        m_state.InserimentoTestata = true;
        m_state.ModificaTestata = true;
        m_lists = HeaderLists{};
        const QString refused = CaricaElenchiTestata(m_main, common::Login, "C1", m_lists);
        if (!refused.isEmpty()) throw std::runtime_error(refused.toStdString());
        svuotaCopiaLocale(m_scratch);
        InizializzaOrdine(m_main, m_scratch, m_state, m_lists, {"22", false, m_ws.date});
        m_tag = ordivo::test::documentTag(m_ws.index, order);
    }

    // "Aggiungi" on the new header: validation, the header's fields, the first storage.
    bool storeHeader(const QString& numero)
    {
        HeaderEntry entry;
        entry.TxtNum = numero;
        entry.TxtData = m_ws.date;
        entry.agenzia = "Agenzia Uno";
        entry.ditta = m_state.DocMultiDitta ? QString() : QString("Ditta Uno");
        entry.agente = "Agente Uno";
        entry.cliente = "Cliente Uno";
        entry.listino = "PRINCIPALE";
        entry.valuta = "Euro";
        entry.dittaTestata = m_state.CodDitta;
        const Verdict v = ValidaTestata(m_main, m_state, common::Login, entry);
        if (!v.ok) {
            m_ws.say("rifiutato", numero + " " + v.message);
            return false;
        }
        CampiTestata campi;
        campi.CODCLI = "C1";
        campi.DITTA = m_state.CodDitta;
        campi.VALUTA = "Euro";
        campi.TIPODEP = kOrdine;
        campi.LISTINO = "PRINCIPALE";
        campi.NUMORD = numero;
        campi.DATA = m_ws.date;
        campi.ChkMultiDitta = m_state.DocMultiDitta;
        db::Recordset header = apriTestataLocale(m_scratch);
        SalvaCampi(header, campi, nullptr);
        header.edit();
        header.setValue("NOTE", m_tag);
        header.update();
        header.close();
        try {
            m_state.IdDocumento = SalvaTestata(m_main, m_scratch, 0, m_ws.datiIni());
        } catch (const ordivo::Error& e) {
            m_ws.say("non aggiunto", numero + " " + QString::fromUtf8(e.what()));
            return false;
        }
        m_numero = numero;
        return true;
    }

    bool addRowsAndClose(int order)
    {
        db::Recordset rows = CaricaDettaglio(m_scratch, m_state.IdDocumento, "RIGA", "ASC");
        TestataNuovaRiga t;
        t.ID_KEY = m_state.IdDocumento;
        t.LIB3 = kOrdine;
        t.CODCLI = "C1";
        t.NUMORD = m_numero;
        t.DATA = m_ws.date.startOfDay();
        const picker::Risultato picks = ordivo::test::picksOf(m_ws.index);
        PassiAggiunta passi;
        // What the product's completion takes from the price list.
        passi.completa = [this](db::Recordset& row, const Scelta& s) {
            row.edit();
            row.setValue("CODPRO", s.codice);
            row.setValue("DITTA", s.ditta);
            row.setValue("CONFEZIONE", 1);
            row.setValue("PREZZO_VAL", priceOf(m_ws.index));
            row.update();
        };
        passi.riconteggia = [this] { recount(); };
        if (AggiungiScelte(rows, t, RicavaProgressivoRiga(rows), picks, passi) != ordivo::test::kRowsPerDocument)
            return false;
        rows.close();
        return close(order);
    }

    void recount()
    {
        db::Recordset header = apriTestataLocale(m_scratch);
        double sconti = 0, spese = 0, pezzi = 0;
        RicalcoloAmbiente ambiente;
        ambiente.archivio = &m_main;
        RicalcolaDocumento(m_scratch, "O", &header, nullptr, sconti, spese, pezzi, ambiente);
    }

    // Closing the window writes the staged copy back; a failure is shown and the user, who
    // stays in the window, closes it again.
    bool close(int order)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            ordivo::test::ScriptedPrompter prompter;
            prompter.expectMsgBox(ui::vbNo);
            const EsitoChiusura esito =
                ConsolidaDocumento(m_main, m_scratch, m_state.IdDocumento, prompter);
            if (esito == EsitoChiusura::Chiudi) {
                m_ws.say("salvato", QString("%1 %2").arg(order).arg(m_numero));
                return true;
            }
            m_ws.say("non riportato", prompter.messages().join(" | "));
        }
        return false;
    }

    const Workstation& m_ws;
    db::Database& m_main;
    db::Database& m_scratch;
    OrderWindowState m_state;
    HeaderLists m_lists;
    QString m_tag;
    QString m_numero;
};

// In a child: the workstation's user entering its orders.
const auto* const s_child = ::testing::AddGlobalTestEnvironment(
    new ordivo::test::WorkstationEnvironment(
        kKind, [](const Workstation& ws, db::Database& main, db::Database& scratch) {
            return OrderClerk(ws, main, scratch).run();
        }));

class ConcurrentOrders : public ordivo::test::ConcurrentDocumentsTest {};

TEST_P(ConcurrentOrders, EveryOrderKeptNumberedOnceWithTheCountersAtTheTop)
{
    const int workstations = 4;
    const int orders = 20;
    ordivo::test::checkReports(ordivo::test::runWorkstations(m_dir, m_location, kKind,
                                                             workstations, orders,
                                                             QDate(2025, 6, 10)),
                               orders);
    db::Database main = db::Database::open(m_location);
    const ordivo::test::Numbering numbering = ordivo::test::checkDocuments(
        main, {"VENDITE", "DETT_ORD", "NUMORD", "DITTA", "IMPORTO_VAL", "NOTE"}, workstations,
        orders);
    ordivo::test::expectUnique(numbering.firm, "a firm's order number");
    ordivo::test::expectUnique(numbering.multi, "an agency order number");
    EXPECT_EQ(common::firmCounter(main, "ULTNUM", kFirm),
              ordivo::test::highestNumber(numbering.firm));
    EXPECT_EQ(common::agencyCounter(datiIni(), common::kUltProgOrdAgenzia),
              ordivo::test::highestNumber(numbering.multi));
}

INSTANTIATE_TEST_SUITE_P(Archives, ConcurrentOrders,
                         ::testing::Values(ordivo::test::sqliteArchive()),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::documents
