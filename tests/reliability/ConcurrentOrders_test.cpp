// Several workstations entering orders for the same firm at the same moment, each a process of
// its own on one archive and one data folder: every order must be kept, numbered once in its
// year, with the counters at the highest number used and totals equal to the sum of the rows.
#include "ConcurrentWorkstations.h"
#include "CrashLoop.h"

#include "documents/orders/FDettOrdLogicAggiungi.h"
#include "documents/orders/FDettOrdLogicHeader.h"
#include "documents/orders/FDettOrdLogicOpen.h"
#include "documents/orders/FDettOrdLogicSave.h"
#include "documents/orders/FDettOrdState.h"

#include "documents/engine/RicalcolaDocumento.h"
#include "documents/linetools/HeaderLists.h"

#include "common/ContatoriDocumenti.h"
#include "common/ProgramState.h"

#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QHash>
#include <QSet>

#include <cstdio>
#include <memory>

namespace ordivo::documents {
namespace {

using ordivo::test::Workstation;
using ordivo::test::WorkstationReport;

constexpr const char* kFirm = "F1";
constexpr int kRowsPerOrder = 3;
// Every fourth order holds products of several firms and is numbered from Dati.INI.
bool isMultiFirm(int order) { return order % 4 == 3; }
// Row r of a workstation's orders: quantity r at this price, so an order's net is 6 x price.
double priceOf(int workstation) { return 2.5 * (workstation + 1); }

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
        m_tag = QString("ws%1-%2").arg(m_ws.index).arg(order);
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
        picker::Risultato picks = picker::risultatoVuoto();
        for (int r = 1; r <= kRowsPerOrder; ++r)
            picks << picker::ProdottoScelto{QString("P%1").arg(r), kFirm, "PRINCIPALE",
                                            QString::number(priceOf(m_ws.index)), "",
                                            QString("prodotto %1").arg(r), "", QString::number(r)};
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
        if (AggiungiScelte(rows, t, RicavaProgressivoRiga(rows), picks, passi) != kRowsPerOrder)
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

// In a child: the workstation's user entering its orders, then leaving without running tests.
const bool s_child = [] {
    ::testing::AddGlobalTestEnvironment(new ordivo::test::WorkstationEnvironment(
        [](const Workstation& ws, db::Database& main, db::Database& scratch) {
            return OrderClerk(ws, main, scratch).run();
        }));
    return true;
}();

QVariant scalar(db::Database& db, const QString& sql, const QVariantList& parameters = {})
{
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, parameters);
    return rs.eof() ? QVariant() : rs.value(0);
}

// The archive the workstations share, with the few master rows an order needs.
void seedMasterData(db::Database& main)
{
    for (const char* t : {"AGENZIA", "FORNIT", "AGENTI", "CLIENTI", "MODPAGAM", "VALUTE",
                          "STAGIONI", "CLIDITT", "LISTINI", "DESTINAZ", "VENDITE", "DETT_ORD"})
        main.execute(QString("DELETE * FROM %1").arg(t));
    using ordivo::test::insertRow;
    insertRow(main, "AGENZIA", {{"COD", "AG1"}, {"RAG", "Agenzia Uno"}});
    insertRow(main, "FORNIT", {{"COD", kFirm}, {"RAGSOC", "Ditta Uno"}, {"INATTIVO", 0}});
    insertRow(main, "AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Agente Uno"}});
    insertRow(main, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Cliente Uno"}, {"INATTIVO", 0},
                                {"VALUTA", "Euro"}});
    insertRow(main, "MODPAGAM", {{"COD", "RB"}, {"DES", "Ricevuta bancaria"}, {"SCF", 2}});
    insertRow(main, "VALUTE", {{"VALUTA", "Euro"}, {"NDEC", 2}, {"CONV", 1}});
    insertRow(main, "LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"DESCR", "Listino base"},
                                {"CD_DITTA", kFirm}, {"VALUTA", "Euro"}});
}

struct Numbering {
    QStringList firm;   // numbers of the firm's orders
    QStringList multi;  // numbers of the orders of several firms
};

// The highest of the numbers as the counters compare them.
QString highest(const QStringList& numbers)
{
    QString top;
    for (const QString& n : numbers)
        if (top.isEmpty() || common::numberAdvancesCounter(top, n)) top = n;
    return top;
}

class ConcurrentOrders : public ::testing::TestWithParam<ordivo::test::SharedArchive> {
protected:
    void SetUp() override
    {
        m_location = GetParam().prepare(m_dir);
        m_main = db::Database::open(m_location);
        seedMasterData(m_main);
    }
    void TearDown() override { m_main.close(); }

    // Every order once, by the tag its workstation gave it, with its rows and its totals.
    Numbering checkOrders(int workstations, int orders)
    {
        Numbering numbering;
        QSet<QString> tags;
        db::Recordset rs = m_main.openRecordset(
            "SELECT ID_KEY, NUMORD, NOTE, DITTA, PIUDITTE, IMPORTO_VAL, DATA FROM VENDITE",
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const QString tag = rs.value("NOTE").toString();
            EXPECT_FALSE(tags.contains(tag)) << "stored twice: " << tag.toStdString();
            tags.insert(tag);
            const bool multi = rs.value("PIUDITTE").toString() == "S";
            EXPECT_EQ(rs.value("DITTA").toString(), multi ? QString(kVarie) : QString(kFirm));
            (multi ? numbering.multi : numbering.firm) << rs.value("NUMORD").toString();
            const int ws = tag.section('-', 0, 0).mid(2).toInt();
            const QVariant key = rs.value("ID_KEY");
            EXPECT_EQ(scalar(m_main, "SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=? AND NUMORD=?",
                             {key, rs.value("NUMORD")}).toInt(), kRowsPerOrder)
                << tag.toStdString();
            const double rows =
                scalar(m_main, "SELECT SUM(IMPORTO_VAL) FROM DETT_ORD WHERE ID_KEY=?", {key})
                    .toDouble();
            EXPECT_NEAR(rs.value("IMPORTO_VAL").toDouble(), rows, 0.005) << tag.toStdString();
            EXPECT_NEAR(rows, 6 * priceOf(ws), 0.005) << tag.toStdString();
        }
        for (int ws = 0; ws < workstations; ++ws)
            for (int order = 0; order < orders; ++order)
                EXPECT_TRUE(tags.contains(QString("ws%1-%2").arg(ws).arg(order)))
                    << "lost: ws" << ws << "-" << order;
        EXPECT_EQ(tags.size(), workstations * orders);
        return numbering;
    }

    ordivo::test::TempFolder m_dir;
    QString m_location;
    db::Database m_main;
};

TEST_P(ConcurrentOrders, EveryOrderKeptNumberedOnceWithTheCountersAtTheTop)
{
    const int workstations = 4;
    const int orders = 20;
    m_main.close();
    const std::vector<WorkstationReport> reports = ordivo::test::runWorkstations(
        m_dir, m_location, workstations, orders, QDate(2025, 6, 10));
    m_main = db::Database::open(m_location);
    int refusals = 0;
    for (const WorkstationReport& r : reports) {
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.lines("salvato").size(), orders) << r.output.toStdString();
        EXPECT_TRUE(r.lines("abbandonato").isEmpty());
        refusals += r.lines("rifiutato").size() + r.lines("non aggiunto").size();
        // A refusal always says why: the number is taken.
        for (const QString& line : r.lines("rifiutato") + r.lines("non aggiunto"))
            EXPECT_TRUE(line.contains(QString::fromUtf8("già esistente"))) << line.toStdString();
    }
    RecordProperty("refusals", refusals);

    const Numbering numbering = checkOrders(workstations, orders);
    EXPECT_EQ(QSet<QString>(numbering.firm.begin(), numbering.firm.end()).size(),
              numbering.firm.size())
        << "a firm's order number repeats: " << numbering.firm.join(",").toStdString();
    EXPECT_EQ(QSet<QString>(numbering.multi.begin(), numbering.multi.end()).size(),
              numbering.multi.size())
        << "an agency order number repeats: " << numbering.multi.join(",").toStdString();
    EXPECT_EQ(common::firmCounter(m_main, "ULTNUM", kFirm), highest(numbering.firm));
    EXPECT_EQ(common::agencyCounter(QDir(m_dir.path()).filePath("dati/Dati.INI"),
                                    common::kUltProgOrdAgenzia),
              highest(numbering.multi));
}

INSTANTIATE_TEST_SUITE_P(Archives, ConcurrentOrders,
                         ::testing::Values(ordivo::test::sqliteArchive()),
                         [](const auto& i) { return std::string(i.param.id); });

}  // namespace
}  // namespace ordivo::documents
