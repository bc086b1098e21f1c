// Several workstations entering invoices for the same firm at the same moment, each a process of
// its own on one archive and one data folder: an invoice number never repeats within a year,
// whether the invoice is numbered when first stored or when a pro-forma is turned into it.
#include "ConcurrentDocuments.h"

#include "documents/invoices/FDettFatLogicAggiunta.h"
#include "documents/invoices/FDettFatLogicChiusura.h"
#include "documents/linetools/InvoiceHeader.h"
#include "documents/linetools/InvoiceHeaderView.h"
#include "documents/linetools/InvoiceNumbering.h"
#include "documents/linetools/InvoiceOpening.h"
#include "documents/linetools/InvoiceState.h"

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

// Both the parent test and its children run from this code. In a child, an InvoiceClerk is driven
// by DocumentClerk::run(): openNew stages a header in the scratch database and proposes a number,
// check and store put it in the shared archive, addRows adds and recounts the rows, and
// closeWindow writes the result back. These steps depend on that order because they hand the
// invoice id, the number and the several-firms flag to one another through m_st and m_numero. The
// parent starts the children through enterAtOnceAndCheck, then reads the archive and the counters.
constexpr const char* kKind = "fatture";
constexpr const char* kProFormaKind = "proforma";
constexpr const char* kFirm = ordivo::test::kSharedFirm;

// The invoice window's logic as its user drives it. Through a pro-forma, the invoice is first
// stored as one and given its number by the conversion, after its rows.
class InvoiceClerk : public ordivo::test::DocumentClerk {
public:
    InvoiceClerk(const Workstation& ws, db::Database& main, db::Database& scratch,
                 bool viaProForma)
        : DocumentClerk(ws, main, scratch), m_viaProForma(viaProForma) {}

private:
    // check and store both take the type from here, so the type validated is the type stored.
    int tipo() const { return m_viaProForma ? ProForma : Fattura; }

    // Runs again after a refused number, so it has to leave nothing of the previous attempt
    // behind. An exception thrown here is not caught by enterDocument or run().
    QString openNew(bool multi) override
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
        // Filled only after InizializzaFattura: the agency code and the several-firms flag are not
        // set on nuova above, so they are copied as that call leaves them.
        m_st = FatturaState{};
        m_st.CodiceCliente = nuova.CodiceCliente;
        m_st.CodiceDitta = nuova.CodiceDitta;
        m_st.ValutaDocumento = nuova.ValutaDocumento;
        m_st.CodiceAgenziaIniziale = nuova.CodiceAgenziaIniziale;
        m_st.FatturaMultiDitta = nuova.FatturaMultiDitta;
        m_st.ModoInserimento = true;
        m_st.ModificaTestata = true;
        // A pro-forma's number is asked for without the archive or Dati.INI; the contended number
        // comes later, in convert().
        if (m_viaProForma) return numeroPerTipo(ProForma, QString());
        return numeroFatturaProposto(m_main, multi, Fattura, multi ? "" : kFirm, "",
                                     m_ws.datiIni());
    }

    Verdict check(const HeaderEntry& entry) override
    {
        return ValidaTestata(m_main, m_st, common::Login, entry, tipo());
    }

    // An ordivo::Error thrown from here makes storeHeader report "non aggiunto", and the invoice
    // starts over from openNew with a new proposal.
    void store(const QString& numero, const QString& tag) override
    {
        CampiFattura campi;
        campi.VALUTA = "Euro";
        campi.CmbTipoDoc = tipo();
        campi.LISTINO = "PRINCIPALE";
        campi.TxtNum = numero;
        campi.TxtData = m_ws.date;
        campi.ChkMultiDitta = m_st.FatturaMultiDitta;
        db::Recordset header = testataStaged(m_scratch, 0);
        // The tag goes in with the other fields, before SalvaTestata, since checkDocuments later
        // recognises the invoice by NOTEM alone.
        SalvaCampi(header, m_st, campi, nullptr,
                   [&tag](db::Recordset& h) { h.setValue("NOTEM", tag); });
        header.close();
        SalvaTestata(m_main, m_scratch, m_st, m_ws.datiIni());
        m_numero = numero;
    }

    // The caller accepts only kRowsPerDocument as the answer; any other count ends the child's run
    // with code 4.
    int addRows(const picker::Risultato& picks) override
    {
        db::Recordset rows = righeStaged(m_scratch, m_st.IdFattura);
        NuovaRiga n;
        n.IdFattura = m_st.IdFattura;
        n.CodiceCliente = "C1";
        n.TxtNum = m_numero;
        n.TxtData = m_ws.date.toString("dd/MM/yyyy");
        // What the product's completion takes from the price list.
        const auto completa = [&](const ProdottoDaCompletare& p) {
            // Edits the row on which the shared recordset stands, so it relies on being called
            // while the added row is current.
            rows.edit();
            rows.setValue("CODPRO", p.codice);
            rows.setValue("DITTA", p.ditta);
            rows.setValue("CONFEZIONE", 1);
            // With quantities 1, 2 and 3, workstation 1 has price 2.5 x 2 = 5 and a net of 5 + 10
            // + 15 = 30, the 6 x price that checkDocuments expects.
            rows.setValue("PREZZO_VAL", ordivo::test::priceOf(m_ws.index));
            rows.update();
        };
        const int added = aggiungiProdottiScelti(rows, picks, n, 1, completa);
        rows.close();
        db::Recordset header = testataStaged(m_scratch, m_st.IdFattura);
        double sconti = 0, spese = 0, pezzi = 0;
        RicalcoloAmbiente ambiente;
        ambiente.archivio = &m_main;
        // Has to follow the rows, as the header's net is later compared with their sum.
        RicalcolaDocumento(m_scratch, "F", &header, nullptr, sconti, spese, pezzi, ambiente);
        header.close();
        // Conversion is tried only on the pro-forma path, and its failure is turned into 0 rows so
        // that the caller sees it.
        return m_viaProForma && !convert() ? 0 : added;
    }

    // "Converti in fattura", pressed again after a refusal.
    bool convert()
    {
        // Several firms are passed as no firm at all, matching the empty firm openNew gives when
        // it asks for a number.
        const ConversioneProForma c{m_st.FatturaMultiDitta,
                                    m_st.FatturaMultiDitta ? std::nullopt
                                                           : std::optional<QString>(kFirm),
                                    m_numero, m_ws.date};
        // The rows are already in place, so a refusal repeats the conversion alone and not the
        // whole invoice. Reporting it as "rifiutato" makes checkReports count it and require the
        // message to say that the number already exists.
        for (int attempt = 0; attempt < 200; ++attempt) {
            const EsitoConversione e =
                ConvertiInFattura(m_main, m_scratch, m_st.IdFattura, c, m_ws.datiIni());
            if (e.ok) return true;
            m_ws.say("rifiutato", e.numero + " " + e.messaggio);
        }
        return false;
    }

    // An answer other than Chiudi brings another call from the base class, up to 20 in all, with
    // the same staged invoice and a fresh prompter.
    EsitoChiusura closeWindow(ui::Prompter& prompter) override
    {
        return RiportaInArchivio(m_main, m_scratch, m_st.IdFattura, prompter);
    }

    const bool m_viaProForma;
    FatturaState m_st;
    HeaderLists m_lists;
    // The number the header was first stored with; convert() does not replace it with the invoice
    // number.
    QString m_numero;
};

// In a child: the workstation's user entering its invoices, directly or through pro-formas.
const auto* const s_child = ::testing::AddGlobalTestEnvironment(
    new ordivo::test::WorkstationEnvironment(
        kKind, [](const Workstation& ws, db::Database& main, db::Database& scratch) {
            return InvoiceClerk(ws, main, scratch, false).run();
        }));
// A second environment under its own kind, so a child started for "proforma" gets the clerk that
// converts. The test framework owns the registered object; the pointer is not used again.
const auto* const s_proFormaChild = ::testing::AddGlobalTestEnvironment(
    new ordivo::test::WorkstationEnvironment(
        kProFormaKind, [](const Workstation& ws, db::Database& main, db::Database& scratch) {
            return InvoiceClerk(ws, main, scratch, true).run();
        }));

class ConcurrentInvoices : public ordivo::test::ConcurrentDocumentsTest {};

// Of documents 0 to 19, numbers 3, 7, 11, 15 and 19 are for several firms, so four workstations
// leave 60 invoices on the firm's counter and 20 on the agency's.
TEST_P(ConcurrentInvoices, EveryInvoiceKeptNumberedOnceWithTheCountersAtTheTop)
{
    enterAtOnceAndCheck(kKind, {"FATTURE", "DETT_FAT", "NUMFAT", "CODDITTA", "IMP1_VAL", "NOTEM"},
                        "ULTFAT", common::kUltProgFatAgenzia);
}

// Checked against the same table and counters as direct entry, so the numbers given by conversion
// must be unique and the counters must stand at the highest of them.
TEST_P(ConcurrentInvoices, ProFormasTurnedIntoInvoicesAtOnceNeverShareANumber)
{
    enterAtOnceAndCheck(kProFormaKind,
                        {"FATTURE", "DETT_FAT", "NUMFAT", "CODDITTA", "IMP1_VAL", "NOTEM"},
                        "ULTFAT", common::kUltProgFatAgenzia);
}

// Runs both tests on both archives. The id becomes part of the test name, so it must be unique and
// made of characters the framework accepts there.
INSTANTIATE_TEST_SUITE_P(Archives, ConcurrentInvoices,
                         ::testing::Values(ordivo::test::sqliteArchive(),
                                           ordivo::test::serverArchive()),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::documents
