// Several workstations entering invoices for the same firm at the same moment, each a process of
// its own on one archive and one data folder: an invoice number never repeats within a year.
#include "ConcurrentDocuments.h"

#include "documents/invoices/FDettFatLogicAggiunta.h"
#include "documents/invoices/FDettFatLogicApertura.h"
#include "documents/invoices/FDettFatLogicChiusura.h"
#include "documents/invoices/FDettFatLogicFinestra.h"
#include "documents/invoices/FDettFatLogicNumerazione.h"
#include "documents/invoices/FDettFatLogicState.h"
#include "documents/invoices/FDettFatLogicTestata.h"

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

constexpr const char* kKind = "fatture";
constexpr const char* kFirm = ordivo::test::kSharedFirm;

// One workstation's user: opens a new invoice, takes the proposed number, adds the products (the
// first one stores the header), recounts and closes the window. A refused number is met as a
// user meets it: the message, then a new proposal.
class InvoiceClerk {
public:
    InvoiceClerk(const Workstation& ws, db::Database& main, db::Database& scratch)
        : m_ws(ws), m_main(main), m_scratch(scratch) {}

    int run()
    {
        if (!ordivo::test::waitForStartSignal(m_ws.startSignal)) return 3;
        for (int invoice = 0; invoice < m_ws.orders; ++invoice)
            if (!enterInvoice(invoice)) return 4;
        return 0;
    }

private:
    bool enterInvoice(int invoice)
    {
        const bool multi = isMultiFirm(invoice);
        for (int attempt = 0; attempt < 200; ++attempt) {
            openNew(multi, invoice);
            const QString numero = numeroFatturaProposto(m_main, multi, Fattura,
                                                         multi ? "" : kFirm, "", m_ws.datiIni());
            if (!storeHeader(numero)) continue;
            return addRowsAndClose(invoice);
        }
        m_ws.say("abbandonato", QString::number(invoice));
        return false;
    }

    void openNew(bool multi, int invoice)
    {
        NuovaFattura nuova;
        nuova.CodiceCliente = "C1";
        nuova.CodiceDitta = multi ? ordivo::test::kSeveralFirms : kFirm;
        nuova.ValutaDocumento = "Euro";
        nuova.ivaBase = "22";
        nuova.oggi = m_ws.date;
        m_lists = HeaderLists{};
        const QString refused = CaricaElenchi(m_main, "C1", m_lists);
        if (!refused.isEmpty()) throw std::runtime_error(refused.toStdString());
        InizializzaFattura(m_main, m_scratch, nuova, m_lists);
        m_st = FatturaState{};
        m_st.CodiceCliente = nuova.CodiceCliente;
        m_st.CodiceDitta = nuova.CodiceDitta;
        m_st.ValutaDocumento = nuova.ValutaDocumento;
        m_st.CodiceAgenziaIniziale = nuova.CodiceAgenziaIniziale;
        m_st.FatturaMultiDitta = nuova.FatturaMultiDitta;
        m_st.ModoInserimento = true;
        m_st.ModificaTestata = true;
        m_tag = ordivo::test::documentTag(m_ws.index, invoice);
    }

    // "Aggiungi" on the new header: validation, the header's fields, the first storage.
    bool storeHeader(const QString& numero)
    {
        HeaderEntry entry;
        entry.TxtNum = numero;
        entry.TxtData = m_ws.date;
        entry.agenzia = "Agenzia Uno";
        entry.ditta = m_st.FatturaMultiDitta ? QString() : QString("Ditta Uno");
        entry.agente = "Agente Uno";
        entry.cliente = "Cliente Uno";
        entry.listino = "PRINCIPALE";
        entry.valuta = "Euro";
        entry.dittaTestata = m_st.CodiceDitta;
        const Verdict v = ValidaTestata(m_main, m_st, common::Login, entry, Fattura);
        if (!v.ok) {
            m_ws.say("rifiutato", numero + " " + v.message);
            return false;
        }
        CampiFattura campi;
        campi.VALUTA = "Euro";
        campi.CmbTipoDoc = Fattura;
        campi.LISTINO = "PRINCIPALE";
        campi.TxtNum = numero;
        campi.TxtData = m_ws.date;
        campi.ChkMultiDitta = m_st.FatturaMultiDitta;
        db::Recordset header = testataStaged(m_scratch, 0);
        SalvaCampi(header, m_st, campi, nullptr, [this](db::Recordset& h) {
            h.setValue("NOTEM", m_tag);
        });
        header.close();
        try {
            SalvaTestata(m_main, m_scratch, m_st, m_ws.datiIni());
        } catch (const ordivo::Error& e) {
            m_ws.say("non aggiunto", numero + " " + QString::fromUtf8(e.what()));
            return false;
        }
        m_numero = numero;
        return true;
    }

    bool addRowsAndClose(int invoice)
    {
        db::Recordset rows = righeStaged(m_scratch, m_st.IdFattura);
        NuovaRiga n;
        n.IdFattura = m_st.IdFattura;
        n.CodiceCliente = "C1";
        n.TxtNum = m_numero;
        n.TxtData = m_ws.date.toString("dd/MM/yyyy");
        // What the product's completion takes from the price list.
        const auto completa = [&](const ProdottoDaCompletare& p) {
            rows.edit();
            rows.setValue("CODPRO", p.codice);
            rows.setValue("DITTA", p.ditta);
            rows.setValue("CONFEZIONE", 1);
            rows.setValue("PREZZO_VAL", priceOf(m_ws.index));
            rows.update();
        };
        if (aggiungiProdottiScelti(rows, ordivo::test::picksOf(m_ws.index), n, 1, completa)
            != ordivo::test::kRowsPerDocument)
            return false;
        rows.close();
        db::Recordset header = testataStaged(m_scratch, m_st.IdFattura);
        double sconti = 0, spese = 0, pezzi = 0;
        RicalcoloAmbiente ambiente;
        ambiente.archivio = &m_main;
        RicalcolaDocumento(m_scratch, "F", &header, nullptr, sconti, spese, pezzi, ambiente);
        header.close();
        return close(invoice);
    }

    // Closing the window writes the staged copy back; a failure is shown and the user, who
    // stays in the window, closes it again.
    bool close(int invoice)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            ordivo::test::ScriptedPrompter prompter;
            prompter.expectMsgBox(ui::vbNo);
            if (RiportaInArchivio(m_main, m_scratch, m_st.IdFattura, prompter)
                == EsitoChiusura::Chiudi) {
                m_ws.say("salvato", QString("%1 %2").arg(invoice).arg(m_numero));
                return true;
            }
            m_ws.say("non riportato", prompter.messages().join(" | "));
        }
        return false;
    }

    const Workstation& m_ws;
    db::Database& m_main;
    db::Database& m_scratch;
    FatturaState m_st;
    HeaderLists m_lists;
    QString m_tag;
    QString m_numero;
};

// In a child: the workstation's user entering its invoices.
const auto* const s_child = ::testing::AddGlobalTestEnvironment(
    new ordivo::test::WorkstationEnvironment(
        kKind, [](const Workstation& ws, db::Database& main, db::Database& scratch) {
            return InvoiceClerk(ws, main, scratch).run();
        }));

class ConcurrentInvoices : public ordivo::test::ConcurrentDocumentsTest {};

TEST_P(ConcurrentInvoices, EveryInvoiceKeptNumberedOnceWithTheCountersAtTheTop)
{
    const int workstations = 4;
    const int invoices = 20;
    ordivo::test::checkReports(ordivo::test::runWorkstations(m_dir, m_location, kKind,
                                                             workstations, invoices,
                                                             QDate(2025, 6, 10)),
                               invoices);
    db::Database main = db::Database::open(m_location);
    const ordivo::test::Numbering numbering = ordivo::test::checkDocuments(
        main, {"FATTURE", "DETT_FAT", "NUMFAT", "CODDITTA", "IMP1_VAL", "NOTEM"}, workstations,
        invoices);
    ordivo::test::expectUnique(numbering.firm, "a firm's invoice number");
    ordivo::test::expectUnique(numbering.multi, "an agency invoice number");
    EXPECT_EQ(common::firmCounter(main, "ULTFAT", kFirm),
              ordivo::test::highestNumber(numbering.firm));
    EXPECT_EQ(common::agencyCounter(datiIni(), common::kUltProgFatAgenzia),
              ordivo::test::highestNumber(numbering.multi));
}

INSTANTIATE_TEST_SUITE_P(Archives, ConcurrentInvoices,
                         ::testing::Values(ordivo::test::sqliteArchive()),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::documents
