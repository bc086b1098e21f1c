// The order header's boxes as they are left, the client-firm terms brought into the header and
// the client's exposure beside its credit limits.
#include "documents/linetools/HeaderBoxes.h"
#include "documents/linetools/ClientFirmTerms.h"

#include "documents/linetools/HeaderLists.h"

#include "OrderTestArchive.h"

#include "common/ProgramState.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Checks three parts of the order header: the texts its boxes hold when left, the terms agreed
// between a client and a firm, and the client's exposure. The box conversions are plain functions
// from text to text or date and need no database. The terms are looked up in lists loaded from a
// test archive and come back as optional values, where an unset one means that the box is left
// alone. The exposure is summed from due dates and orders, with the current date passed in so that
// the results do not change with the calendar.
const QDate kDocumento(2021, 2, 20);

TEST(CampiTestata, DeliveryDaysFollowTheDateAndTheDateFollowsTheDays)
{
    // 20 February to 1 March 2021 is 8 days to the end of the month plus 1. The date is accepted
    // with or without leading zeros, and a text that is no date gives an empty box.
    EXPECT_EQ(giorniConsegna("01/03/2021", kDocumento), "9");
    EXPECT_EQ(giorniConsegna("1/3/2021", kDocumento), "9");
    EXPECT_EQ(giorniConsegna("prossima", kDocumento), "");
    EXPECT_EQ(giorniConsegna("", kDocumento), "");
    struct Caso {
        const char* giorni;
        std::optional<QDate> consegna;
    };
    // Negative days go back before the document's date, and "2,5" counts as 2 whole days. An empty
    // or unreadable text gives no date at all, which differs from 0 days.
    const Caso casi[] = {{"15", QDate(2021, 3, 7)},  {"-3", QDate(2021, 2, 17)},
                         {"2,5", QDate(2021, 2, 22)}, {"", std::nullopt},
                         {"abc", std::nullopt}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.giorni);
        EXPECT_EQ(consegnaDaGiorni(c.giorni, kDocumento), c.consegna);
    }
}

TEST(CampiTestata, ExpensesBecomeCurrencyAmountsAndTheShortTextIsCut)
{
    // Amounts are rounded to four decimals and lose their trailing zeros. What cannot be read as a
    // number becomes 0, not an empty box.
    const std::pair<const char*, const char*> casi[] = {
        {"12,50", "12,5"}, {"3,14159", "3,1416"}, {"abc", "0"}, {"", "0"}, {"7", "7"}};
    for (const auto& [typed, left] : casi) EXPECT_EQ(importoSpesa(typed), left) << typed;
    EXPECT_EQ(testoFunzInc(QString(45, 'x')), QString(30, 'x'));
    EXPECT_EQ(testoFunzInc("breve"), "breve");
}

class RelazioneTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        insert("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Agente Due"}});
        insert("AGENZIA", {{"COD", "AG2"}, {"RAG", "Agenzia Due"}});
        insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"DESCR", "Base"}});
        insert("LISTINI", {{"ID_INTERNO", "L2"}, {"DESCR", "Concordato"}});
        insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"CODINT", "X-77"},
                           {"CODAGE", "A2"}, {"COD_AGENZIA", "AG2"}, {"ID_LISTINO", "L2"},
                           {"POSTIT", "Chiamare prima"}});
        // Loaded after the inserts so that agent A2 and agency AG2 can be found in the lists. The
        // returned text is empty on success; anything else stops the test, which could not go on
        // without the lists.
        ASSERT_EQ(CaricaElenchiTestata(m_db, common::Login, "C1", m_lists), "");
        // In descending order PRINCIPALE comes before L2, so finding this recordset on L2 later
        // shows that the call moved it there.
        m_listini = m_db.openRecordset("SELECT * FROM LISTINI ORDER BY ID_INTERNO DESC",
                                       db::RecordsetType::Snapshot);
        // The starting case is a new order for a single firm with no agent shown yet. The tests
        // change single fields from here.
        m_c = {"C1", "F1", false, true, false, 2};
    }
    QString rigaAgente(int riga)
    {
        // The result gives the agent as a position in the list, not as a code. Working on a clone
        // leaves the cursor of the shared list where it was.
        db::Recordset c = m_lists.agenti.clone();
        c.setAbsolutePosition(riga);
        return c.value("CODAGE").toString();
    }

    HeaderLists m_lists;
    db::Recordset m_listini;
    ContestoRelazione m_c;
};

TEST_F(RelazioneTest, ANewOrderTakesEverythingTheTermsHold)
{
    const RelazioneOrdine r = AggiornaRelCliDit(m_c, m_lists, &m_listini);
    EXPECT_EQ(r.TxtCodCliDit, "X-77");
    ASSERT_TRUE(r.agente);
    EXPECT_EQ(rigaAgente(*r.agente), "A2");
    ASSERT_TRUE(r.agenzia);
    EXPECT_EQ(r.listino, "L2");
    // Besides returning the code, the call leaves the caller's recordset on the price list it
    // found.
    EXPECT_EQ(m_listini.value("ID_INTERNO").toString(), "L2");
    EXPECT_EQ(r.postit, "Chiamare prima");
}

TEST_F(RelazioneTest, AStoredOrderKeepsItsAgentAndSeveralFirmsTakeNothing)
{
    // With a stored header only the client's code at the firm and the note are taken over. Its
    // agent, agency and price list may differ from today's terms and must not be overwritten.
    m_c.testataAperta = false;
    m_c.agenteMostrato = true;
    RelazioneOrdine r = AggiornaRelCliDit(m_c, m_lists, &m_listini);
    EXPECT_EQ(r.TxtCodCliDit, "X-77");
    EXPECT_FALSE(r.agente);
    EXPECT_FALSE(r.agenzia);
    EXPECT_FALSE(r.listino);  // a stored header keeps its list
    EXPECT_EQ(r.postit, "Chiamare prima");

    m_c.multiDitta = true;
    r = AggiornaRelCliDit(m_c, m_lists, &m_listini);
    // All values are unset, so the boxes keep their content. An empty text would count as set and
    // would clear its box.
    EXPECT_FALSE(r.TxtCodCliDit || r.agente || r.agenzia || r.listino || r.postit);
}

TEST_F(RelazioneTest, NoTermsEmptyTheCodeAndProposeTheOnlyAgent)
{
    // No terms exist for F9. The code is then set to an empty text, which clears what a previous
    // firm left there, and is not merely left unset.
    m_c.codDitta = "F9";
    RelazioneOrdine r = AggiornaRelCliDit(m_c, m_lists, &m_listini);
    EXPECT_EQ(r.TxtCodCliDit, "");
    EXPECT_EQ(r.agente, -1);  // two agents listed: the box is emptied
}

TEST(MultiDitta, SeveralFirmsResetTheFirmsModesAndKeepTheClientsAndWeight)
{
    // Here the reset to 0 is a set value. The EXPECT_FALSE checks below look for an unset one,
    // which leaves the box as it is.
    const ModiMultiDitta m = modiMultiDitta(true, 2, 4);
    EXPECT_EQ(m.CmbCondEc, 0);
    EXPECT_EQ(m.CmbCalc, 0);
    EXPECT_FALSE(modiMultiDitta(true, 1, 5).CmbCalc);   // "su Peso" stays
    EXPECT_FALSE(modiMultiDitta(true, 1, 3).CmbCalc);   // "su Cliente" stays
    EXPECT_FALSE(modiMultiDitta(false, 2, 4).CmbCondEc);
}

class EsposizioneTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        m_db.execute("DELETE * FROM PAGAM");
        // For F1, 500 is unpaid, 300 was paid yesterday and no longer counts, and 200 is paid only
        // from tomorrow and still counts: 700. F2 adds 1000 when all firms are summed.
        scadenza("F1", 500, 0, QVariant());
        scadenza("F1", 300, 300, m_oggi.addDays(-1));
        scadenza("F1", 200, 200, m_oggi.addDays(1));
        scadenza("F2", 1000, 0, QVariant());
    }
    void scadenza(const QString& ditta, double importo, double pagato, const QVariant& datpag)
    {
        insert("PAGAM", {{"CODCLI", "C1"}, {"DITTA", ditta}, {"IMPORTO", importo},
                         {"PAGATO", pagato},
                         {"DATPAG", datpag.isNull() ? QVariant() : datpag.toDate().startOfDay()}});
    }
    void limiteDitta(double fido)
    {
        insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"FIDOBASE", fido}});
    }

    QDate m_oggi{2026, 6, 15};
};

TEST_F(EsposizioneTest, DueDatesPaidLaterStillCountAndOnlyTheFirmsWithoutATotalLimit)
{
    limiteDitta(1000);
    // The null total limit makes the firm's own limit of 1000 apply, and with it only the firm's
    // due dates.
    const Esposizione e = MostraEsposizioneCliente(m_db, "C1", "F1", QVariant(), false, m_oggi);
    EXPECT_TRUE(e.mostra);
    EXPECT_EQ(testoEsposizione(e.esposizione), "700,00");
    EXPECT_EQ(testoEsposizione(e.fidoDitta), "1.000,00");
    EXPECT_FALSE(e.conOrdini);
    // A total limit makes every firm count.
    const Esposizione tutte = MostraEsposizioneCliente(m_db, "C1", "F1", 5000, false, m_oggi);
    EXPECT_EQ(testoEsposizione(tutte.esposizione), "1.700,00");
}

TEST_F(EsposizioneTest, OpenOrdersCountInTheBaseCurrencyWhenTheSettingAsks)
{
    limiteDitta(1000);
    // The open order adds its IMPORTO of 150 to the 700 of due dates, giving 850; using
    // IMPORTO_VAL would give 1000. The second order has another STATO and is left out.
    insert("VENDITE", {{"CODCLI", "C1"}, {"DITTA", "F1"}, {"STATO", "A"}, {"IMPORTO", 150},
                       {"IMPORTO_VAL", 300}, {"NUMORD", "1"}});
    insert("VENDITE", {{"CODCLI", "C1"}, {"DITTA", "F1"}, {"STATO", "C"}, {"IMPORTO", 999},
                       {"NUMORD", "2"}});
    const Esposizione e = MostraEsposizioneCliente(m_db, "C1", "F1", QVariant(), true, m_oggi);
    EXPECT_EQ(testoEsposizione(e.esposizione), "850,00");
    EXPECT_TRUE(e.conOrdini);
}

TEST_F(EsposizioneTest, NoLimitOrNoExposureShowsNothing)
{
    // There are 700 of due dates but no terms row yet, and a total limit of 0 counts as no limit.
    // A firm limit of 0 is treated the same way below.
    EXPECT_FALSE(MostraEsposizioneCliente(m_db, "C1", "F1", 0, true, m_oggi).mostra);
    limiteDitta(0);
    EXPECT_FALSE(MostraEsposizioneCliente(m_db, "C1", "F1", QVariant(), false, m_oggi).mostra);
    m_db.execute("UPDATE CLIDITT SET FIDOBASE = 1000");
    // Fully paid amounts without a payment date count as paid. With a limit present but nothing
    // owed, the exposure stays hidden.
    m_db.execute("UPDATE PAGAM SET PAGATO = IMPORTO, DATPAG = NULL");
    EXPECT_FALSE(MostraEsposizioneCliente(m_db, "C1", "F1", QVariant(), false, m_oggi).mostra);
}

}  // namespace
}  // namespace ordivo::documents
