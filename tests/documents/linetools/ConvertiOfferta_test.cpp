// The whole offer turned into an order: counters, allocations, the rows, and nothing changed on
// a refusal or a failed write.
#include "documents/linetools/ConvertiOfferta.h"

#include "documents/linetools/StagedHeader.h"

#include "documents/orders/OrderTestArchive.h"

#include "common/ContatoriDocumenti.h"
#include "common/GestioneDocumentoHooks.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace ordivo::documents {
namespace {

// Converts a staged offer into an order and checks the archive, the scratch copy, the firm's
// counter and the agency's counter in Dati.INI. A conversion first asks for confirmation, then
// checks date and number, then asks about each product short of stock, and only after that writes.
// The scripted boxes must therefore be queued in that order. Refusals and failures are judged by
// comparing a text snapshot of both databases taken before and after. The manual route instead
// writes the staged offer back, opens the conversion window through a hook and stages the result
// again.
constexpr const char* kDomanda = "Convertire l'offerta in ordine ?";

class ConvertiOffertaTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        // Emptied so that the stock total in the snapshot covers just P1 and P2.
        m_db.execute("DELETE * FROM PRODOTTI");
        m_db.execute("UPDATE FORNIT SET ULTNUM='0041' WHERE COD='F1'");
        insert("PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}, {"DATA_ASSEGNAZIONE", QDate(2026, 1, 1)},
                            {"QTA_DISPONIBILE", 30}});
        insert("PRODOTTI", {{"CODICE", "P2"}, {"FORNITORE", "F1"}, {"DATA_ASSEGNAZIONE", QDate(2026, 1, 1)},
                            {"QTA_DISPONIBILE", 5}});
        insert("VENDITE", {{"ID_KEY", 5}, {"NUMORD", "OF-7"}, {"DATA", QDate(2026, 2, 1)}, {"TIPODEP", "Offerta"},
                           {"DITTA", "F1"}, {"CODCLI", "C1"}, {"STATO", "A"}});
        row(1, "P1", 2, 10);  // 20 pieces of 30
        row(2, "P2", 1, 8);   // 8 of 5: asks
        // Staging comes last because it copies the header and the rows, which must already be in
        // the archive.
        stageDocument(m_db, m_scratch, "VENDITE", "DETT_ORD", 5);
    }
    // The pieces taken from stock are qta times conf, so row 1 needs 2 x 10 = 20.
    void row(int riga, const QString& prodotto, double qta, double conf)
    {
        insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", riga}, {"NUMORD", "OF-7"}, {"DATA", QDate(2026, 2, 1)},
                            {"LIB3", "Offerta"}, {"DITTA", "F1"}, {"CODCLI", "C1"}, {"CODPRO", prodotto},
                            {"QTA", qta}, {"CONFEZIONE", conf}});
    }
    QString datiIni() const { return dataFolder() + "/Dati.INI"; }
    // The date travels as day/month/year text, which lets a test pass a day that does not exist.
    RichiestaConversione richiesta(const QString& numero, const QString& data = "10/03/2026", bool piuDitte = false)
    {
        return {5, numero, data, "F1", piuDitte, datiIni()};
    }
    QVariant stored(const QString& sql) { return scalar(m_db, sql); }
    // Joins header, rows, firm counter and stock into one string, so a single comparison covers
    // them. Rows are sorted by RIGA to keep the text stable. The counter in Dati.INI is not part
    // of it and has to be checked separately.
    QString snapshot()
    {
        QStringList s;
        for (db::Database* d : {&m_db, &m_scratch}) {
            s << scalar(*d, "SELECT TIPODEP & '|' & NUMORD & '|' & DATA FROM VENDITE WHERE ID_KEY=5").toString();
            db::Recordset rs = d->openRecordset("SELECT LIB3, NUMORD, QTA FROM DETT_ORD ORDER BY RIGA",
                                                db::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext())
                s << rs.value(0).toString() + "|" + rs.value(1).toString() + "|" + rs.value(2).toString();
        }
        s << stored("SELECT ULTNUM FROM FORNIT WHERE COD='F1'").toString()
          << stored("SELECT SUM(QTA_DISPONIBILE) FROM PRODOTTI").toString();
        return s.join(";");
    }
    // Pinned to 10 March 2026, the date the proposal is expected to offer.
    vb::PinnedClock m_clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
};

TEST_F(ConvertiOffertaTest, ProposalsFollowTheFirmTheAgencyAndTheOffersState)
{
    // Both counters are set to different values, so each proposal shows which one it came from:
    // 0041 on the firm gives 0042, A0099 in the file gives A0100 with its letter and width kept.
    settings::ProfileFile(datiIni()).writeString(common::kUltProgOrdAgenzia, "Num", "A0099");
    PropostaConversione p = ProponiConversione(m_db, "F1", false, "A", datiIni());
    EXPECT_EQ(p.numero, "0042");
    EXPECT_EQ(p.data, "10/03/2026");
    EXPECT_FALSE(p.selezioneManuale);
    EXPECT_TRUE(p.tuttiAbilitato);
    p = ProponiConversione(m_db, "VARIE", true, "A", datiIni());
    EXPECT_EQ(p.numero, "A0100");
    EXPECT_TRUE(p.selezioneManuale);
    // State P allows only the manual selection, even for a single firm whose offer would otherwise
    // convert whole.
    p = ProponiConversione(m_db, "F1", false, "P", datiIni());
    EXPECT_TRUE(p.selezioneManuale);
    EXPECT_FALSE(p.tuttiAbilitato);
}

TEST_F(ConvertiOffertaTest, EveryRowBecomesOrderAndADeclinedAllocationGivesQuantityZero)
{
    ordivo::test::ScriptedPrompter boxes;
    // Only P2 raises a question: its 8 pieces exceed the 5 available, while the 20 of P1 fit into
    // 30.
    boxes.expectMsgBox(ui::vbYes, kDomanda).expectMsgBox(ui::vbNo);  // P2 over its allocation
    ASSERT_EQ(ConvertiOffertaInOrdine(m_db, m_scratch, richiesta("0042"), boxes), EsitoConversione::Convertita);
    EXPECT_EQ(stored("SELECT TIPODEP & '|' & NUMORD FROM VENDITE WHERE ID_KEY=5").toString(), "Ordine|0042");
    // Date literals in this SQL are month first, so #03/10/2026# is 10 March.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5 AND LIB3='Ordine' AND NUMORD='0042' "
                     "AND DATA=#03/10/2026#").toInt(), 2);
    // Answering No keeps the row in the order but empties its quantity, so P2 keeps its 5 pieces
    // below while P1 drops from 30 to 10.
    EXPECT_EQ(stored("SELECT QTA FROM DETT_ORD WHERE RIGA=2").toDouble(), 0.0);
    EXPECT_EQ(stored("SELECT QTA FROM DETT_ORD WHERE RIGA=1").toDouble(), 2.0);
    EXPECT_EQ(stored("SELECT QTA_DISPONIBILE FROM PRODOTTI WHERE CODICE='P1'").toDouble(), 10.0);
    EXPECT_EQ(stored("SELECT QTA_DISPONIBILE FROM PRODOTTI WHERE CODICE='P2'").toDouble(), 5.0);
    EXPECT_EQ(stored("SELECT ULTNUM FROM FORNIT WHERE COD='F1'").toString(), "0042");
    EXPECT_EQ(common::agencyCounter(datiIni(), common::kUltProgOrdAgenzia), "");
}

TEST_F(ConvertiOffertaTest, CountersOfTheFirmOrOfTheAgencyNeverMoveBack)
{
    struct Case { bool piuDitte; const char* numero; const char* ultnum; const char* agenzia; };
    const Case cases[] = {
        {false, "0039", "0041", ""},    // a lower number leaves the firm's counter
        {true, "0050", "0041", "0050"}, // several firms: Dati.INI, the firm's counter untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numero);
        // The stock is restored on each pass so that the same single question comes up. Left at 10
        // by the first pass, P1 would no longer cover its 20 pieces.
        m_db.execute("UPDATE PRODOTTI SET QTA_DISPONIBILE=30 WHERE CODICE='P1'");
        m_db.execute("UPDATE PRODOTTI SET QTA_DISPONIBILE=5 WHERE CODICE='P2'");
        ordivo::test::ScriptedPrompter boxes;
        boxes.expectMsgBox(ui::vbYes, kDomanda).expectMsgBox(ui::vbYes);
        ASSERT_EQ(ConvertiOffertaInOrdine(m_db, m_scratch, richiesta(c.numero, "10/03/2026", c.piuDitte), boxes),
                  EsitoConversione::Convertita);
        EXPECT_EQ(stored("SELECT ULTNUM FROM FORNIT WHERE COD='F1'").toString(), c.ultnum);
        EXPECT_EQ(common::agencyCounter(datiIni(), common::kUltProgOrdAgenzia), c.agenzia);
    }
}

TEST_F(ConvertiOffertaTest, RefusalsAndAFailedWriteChangeNothing)
{
    // Stored before the snapshot, this order is part of the starting state and takes number 0042
    // for the third refusal.
    insert("VENDITE", {{"ID_KEY", 9}, {"NUMORD", "0042"}, {"DATA", QDate(2026, 1, 5)}, {"TIPODEP", "Ordine"},
                       {"DITTA", "F1"}});
    const QString before = snapshot();
    ordivo::test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbNo, kDomanda);
    EXPECT_EQ(ConvertiOffertaInOrdine(m_db, m_scratch, richiesta("0043"), boxes), EsitoConversione::Annullata);
    boxes.expectMsgBox(ui::vbYes, kDomanda).expectMsgBox(ui::vbOK, "Data non valida.");
    // The date and number checks stop the conversion before any question about stock, so only the
    // confirmation and the error box are queued.
    EXPECT_EQ(ConvertiOffertaInOrdine(m_db, m_scratch, richiesta("0043", "31/02/2026"), boxes), EsitoConversione::Rifiutata);
    boxes.expectMsgBox(ui::vbYes, kDomanda).expectMsgBox(ui::vbOK, "Riferimento all'ordine gia' esistente");
    EXPECT_EQ(ConvertiOffertaInOrdine(m_db, m_scratch, richiesta("0042"), boxes), EsitoConversione::Rifiutata);
    EXPECT_EQ(snapshot(), before);

    // Each pass makes a different write fail. Whatever was written before it must be undone, which
    // also gives the next pass the same stock and the same questions.
    for (int failAt : {1, 2, 3}) {
        SCOPED_TRACE(failAt);
        boxes.expectMsgBox(ui::vbYes, kDomanda).expectMsgBox(ui::vbYes).expectMsgBox(ui::vbOK, "Conversione non effettuata.");
        const auto probe = [failAt](int write) {
            if (write == failAt) throw ordivo::Error(0, "disco pieno");
        };
        EXPECT_EQ(ConvertiOffertaInOrdine(m_db, m_scratch, richiesta("0043", "10/03/2026", true), boxes, probe),
                  EsitoConversione::Fallita);
        EXPECT_EQ(snapshot(), before);
        // With several firms a success would store 0043 in Dati.INI. A database rollback cannot
        // undo a file, so the counter must still be empty after a failure.
        EXPECT_EQ(common::agencyCounter(datiIni(), common::kUltProgOrdAgenzia), "");
    }
}

// While the user answers the allocation question, another workstation stores an order with the
// number: the conversion fails with the reason and leaves everything as it was.
TEST_F(ConvertiOffertaTest, ANumberTakenWhileTheQuestionsAreAskedFailsTheConversion)
{
    struct TakenMeanwhile : ordivo::test::ScriptedPrompter {
        std::function<void()> otherWorkstation;
        int msgBox(const QString& prompt, int style, const QString& title) override
        {
            // The first box other than the confirmation is the stock question for P2. The callback
            // is swapped for an empty one before it runs, so the later error box does not insert
            // order 9 a second time.
            if (!prompt.contains(kDomanda) && otherWorkstation) std::exchange(otherWorkstation, {})();
            return ScriptedPrompter::msgBox(prompt, style, title);
        }
    } boxes;
    const QString before = snapshot();
    boxes.otherWorkstation = [this] {
        // A connection of its own plays the other workstation, so the order reaches the archive
        // from outside the conversion's connection.
        db::Database other = db::Database::open(mainPath());
        insertInto(other, "VENDITE", {{"ID_KEY", 9}, {"NUMORD", "0042"}, {"DATA", QDate(2026, 1, 5)},
                                      {"TIPODEP", "Ordine"}, {"DITTA", "F1"}});
    };
    boxes.expectMsgBox(ui::vbYes, kDomanda).expectMsgBox(ui::vbYes)
        .expectMsgBox(ui::vbOK, QString::fromUtf8("già esistente"));
    // The number was free when first checked, so only a further check after the questions can
    // notice it. That is why the outcome is Fallita here and Rifiutata when the number was taken
    // from the start.
    EXPECT_EQ(ConvertiOffertaInOrdine(m_db, m_scratch, richiesta("0042"), boxes), EsitoConversione::Fallita);
    m_db.execute("DELETE * FROM VENDITE WHERE ID_KEY=9");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ConvertiOffertaTest, ManualSelectionWritesTheOfferBackAndStagesWhatTheConversionWindowLeft)
{
    m_scratch.execute("UPDATE VENDITE SET NOTE='modificata'");  // an edit only in the staged copy
    QString seen;
    // The hook stands in for the conversion window. It reads the note from the archive, which
    // holds the edit only if the staged copy was written back first, then changes the state as the
    // window might.
    common::ApriOff2Ord = [&](qint32 id) {
        seen = scalar(m_db, "SELECT NOTE FROM VENDITE WHERE ID_KEY=?", {id}).toString();
        m_db.execute("UPDATE VENDITE SET STATO='P' WHERE ID_KEY=?", db::ExecuteMode::FailOnError, {id});
    };
    ordivo::test::ScriptedPrompter boxes;
    EXPECT_TRUE(ConvertiOffertaManuale(m_db, m_scratch, 5, boxes));
    // The hook is shared beyond this test and its lambda refers to local variables, so it is
    // cleared before they go out of scope.
    common::ApriOff2Ord = {};
    EXPECT_EQ(seen, "modificata");
    // State P was set only in the archive, so finding it here proves the document was staged again
    // after the window closed. Type and number stay those of the offer, since this route converts
    // nothing by itself.
    EXPECT_EQ(scalar(m_scratch, "SELECT STATO & '|' & TIPODEP & '|' & NUMORD FROM VENDITE").toString(), "P|Offerta|OF-7");
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD").toInt(), 2);
}

}  // namespace
}  // namespace ordivo::documents
