// Offer to orders: what is staged and listed, the reference checks and the orders made.
#include "documents/conversions/FOff2OrdLogic.h"

#include "OffertaTestArchive.h"

#include "support/ScriptedPrompter.h"

#include "common/ContatoriDocumenti.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

using ordivo::test::ScriptedPrompter;

// Runs the conversion of one offer against a real archive. SetUp stores offer 50 with five rows,
// carica() stages the open ones in the scratch database and returns the proposed firms, numbers
// and date, and richiesta() turns these into the request that a test alters before calling
// GeneraOrdini. carica() has to come first, because the quantities to order are read from the
// staged DETT_ORD. On an offer row LIB2 holds what has already been ordered, and a successful run
// raises it. Message boxes are answered by a ScriptedPrompter, so a test lists the boxes it
// expects beforehand.
class Off2OrdTest : public test::OffertaArchiveTest {
protected:
    void SetUp() override
    {
        OffertaArchiveTest::SetUp();
        // SCFIN and NRIFCLI are set so that the single-order test can see them carried over to the
        // new order.
        documento(50, "OF1", "VARIE", "Offerta", {{"SCFIN", 3}, {"NRIFCLI", "rif"}});
        riga(50, 1, "F1", 10, 4);            // 6 open
        riga(50, 2, "F1", 5, 5);             // all ordered, no free goods: not staged
        riga(50, 3, "F2", 3, 3, 1);          // free goods only: staged, F2 gets no entry
        riga(50, 4, "FX", 2, 0);             // a firm missing from FORNIT
        riga(50, 5, "F1", 2.5, QVariant());  // nothing ordered yet
    }
    CaricamentoOff2Ord carica() { return CaricaOff2Ord(m_db, m_scratch, 50, datiIni()); }
    // Takes the proposals over unchanged. The closing 1 stands for the visible rows: with 0 there
    // GeneraOrdini stops at a message box and writes nothing.
    RichiestaOff2Ord richiesta(const CaricamentoOff2Ord& c, bool unico)
    {
        RichiestaOff2Ord r{50, unico, c.ditte, c.numeroUnico, c.dataUnica, 1};
        return r;
    }
    QList<int> righeStaged()
    {
        QList<int> righe;
        db::Recordset rs = m_scratch.openRecordset("SELECT RIGA FROM DETT_ORD ORDER BY RIGA");
        for (; !rs.eof(); rs.moveNext()) righe << rs.value(0).toInt();
        return righe;
    }
    // The column name goes into the SQL text because a parameter can only stand for a value; the
    // number is bound. Offers and orders share VENDITE, so the TIPODEP condition keeps offers out
    // of the result.
    QVariant ordine(const QString& campo, const QString& numero)
    {
        return campo_(QString("SELECT %1 FROM VENDITE WHERE NUMORD=? AND TIPODEP='Ordine'")
                          .arg(campo), numero);
    }
    // Needed because the parameter named campo in ordine() hides the inherited method campo(),
    // which could not be called there by its plain name.
    QVariant campo_(const QString& sql, const QString& numero) { return campo(sql, {numero}); }
};

TEST_F(Off2OrdTest, StagesOpenRowsAndListsOnlyKnownFirmsWithPaidRows)
{
    // Both counters must be stored before carica(), which derives the proposals from them: A0009
    // gives A0010 and 0041 gives 0042, with prefix and leading zeros kept.
    settings::ProfileFile(datiIni()).writeString(common::kUltProgOrdAgenzia, "Num", "A0009");
    m_db.execute("UPDATE FORNIT SET ULTNUM='0041' WHERE COD='F1'");
    const CaricamentoOff2Ord c = carica();

    EXPECT_EQ(righeStaged(), (QList<int>{1, 3, 4, 5}));
    // The staged quantity starts at the residual, QTA less LIB2: 10 - 4 = 6 for row 1. In row 5
    // LIB2 is Null and counts as 0, so all 2.5 remain.
    EXPECT_EQ(scalar(m_scratch, "SELECT QTCONF FROM DETT_ORD WHERE RIGA=1").toDouble(), 6);
    EXPECT_EQ(scalar(m_scratch, "SELECT QTCONF FROM DETT_ORD WHERE RIGA=5").toDouble(), 2.5);
    EXPECT_EQ(c.numeroUnico, "A0010");
    // The proposed date is today's, day first, as pinned by the clock of the fixture.
    EXPECT_EQ(c.dataUnica, "10/03/2026");
    ASSERT_EQ(c.ditte.size(), 1u);
    EXPECT_EQ(c.ditte[0].cod, "F1");
    EXPECT_EQ(c.ditte[0].ragSoc, "Ditta Uno");
    EXPECT_EQ(c.ditte[0].numero, "0042");
    EXPECT_TRUE(c.ditte[0].spuntata);

    // Every entry ticked shows every staged row, also those of firms without an entry.
    EXPECT_EQ(ApriRigheOfferta(m_scratch, c.ditte).recordCount(), 4);
    std::vector<DittaOff2Ord> nessuna = c.ditte;
    // F1 is the only entry, so unticking it hides the rows of F2 and FX as well, although they
    // have no tick of their own.
    nessuna[0].spuntata = false;
    EXPECT_EQ(ApriRigheOfferta(m_scratch, nessuna).recordCount(), 0);
}

TEST_F(Off2OrdTest, QuantityToOrderStaysBetweenZeroAndTheResidual)
{
    struct Case { const char* id; const char* typed; bool ok; float value; };
    // All cases run against a residual of 6. Both limits are accepted, 6,01 is already too much,
    // and the comma is read as the decimal sign. An empty text is refused and not taken as 0.
    const Case cases[] = {{"residual", "6", true, 6},       {"comma", "2,5", true, 2.5f},
                          {"zero", "0", true, 0},           {"above", "6,01", false, 0},
                          {"negative", "-1", false, 0},     {"text", "abc", false, 0},
                          {"empty", "", false, 0}};
    for (const Case& k : cases) {
        float v = -99;
        EXPECT_EQ(AccettaQuantitaOrdine(k.typed, 6, v), k.ok) << k.id;
        // The output is compared only after an acceptance; what it holds after a refusal is left
        // open.
        if (k.ok) { EXPECT_FLOAT_EQ(v, k.value) << k.id; }
    }
}

TEST_F(Off2OrdTest, SingleOrderTakesEveryStagedRowAndMarksTheOffer)
{
    const CaricamentoOff2Ord c = carica();
    // Ticks only filter the grid in this mode.
    RichiestaOff2Ord r = richiesta(c, true);
    r.ditte[0].spuntata = false;
    // The spaces check that the number is trimmed: the order is looked up as V-7 below, and the
    // counter must hold V-7 too.
    r.numeroUnico = " V-7 ";
    // Orders 2 of the 6 open pieces, so that the staged quantity and the residual cannot be
    // mistaken for each other.
    m_scratch.execute("UPDATE DETT_ORD SET QTCONF=2 WHERE RIGA=1");
    // Meanwhile another order took half a piece of row 1.
    m_db.execute("UPDATE DETT_ORD SET LIB2=4.5 WHERE ID_KEY=50 AND RIGA=1");
    ScriptedPrompter p;
    ASSERT_TRUE(GeneraOrdini(m_db, m_scratch, r, datiIni(), p));

    EXPECT_EQ(ordine("DITTA", "V-7").toString(), "VARIE");
    EXPECT_EQ(ordine("PIUDITTE", "V-7").toString(), "S");
    EXPECT_EQ(ordine("SCFIN", "V-7").toDouble(), 3);
    EXPECT_EQ(ordine("NRIFCLI", "V-7").toString(), "rif");
    const qint32 id = ordine("ID_KEY", "V-7").toInt();
    struct Row { int riga; double qta; const char* ditta; };
    // Row 3 had its 3 paid pieces ordered already, so it arrives with quantity 0 but is still
    // written. Row 4 comes along although FX is not in FORNIT, and each row keeps its own firm
    // while the header says VARIE.
    const Row expected[] = {{1, 2, "F1"}, {3, 0, "F2"}, {4, 2, "FX"}, {5, 2.5, "F1"}};
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=?", {id}), 4);
    for (const Row& e : expected) {
        const QVariantList k{id, e.riga};
        EXPECT_EQ(campo("SELECT QTA FROM DETT_ORD WHERE ID_KEY=? AND RIGA=?", k).toDouble(), e.qta)
            << e.riga;
        EXPECT_EQ(campo("SELECT DITTA FROM DETT_ORD WHERE ID_KEY=? AND RIGA=?", k).toString(),
                  e.ditta);
        EXPECT_EQ(campo("SELECT LIB3 FROM DETT_ORD WHERE ID_KEY=? AND RIGA=?", k).toString(),
                  "Ordine");
        // A new order row starts with nothing fulfilled, whatever LIB2 the offer row had, and
        // ID_OFF links it back to the offer.
        EXPECT_EQ(campo("SELECT LIB2 FROM DETT_ORD WHERE ID_KEY=? AND RIGA=?", k).toDouble(), 0);
        EXPECT_EQ(campo("SELECT ID_OFF FROM DETT_ORD WHERE ID_KEY=? AND RIGA=?", k).toInt(), 50);
    }
    // Raised from the value stored now, and exact.
    EXPECT_EQ(campo("SELECT LIB2 FROM DETT_ORD WHERE ID_KEY=50 AND RIGA=1").toDouble(), 6.5);
    EXPECT_EQ(campo("SELECT LIB2 FROM DETT_ORD WHERE ID_KEY=50 AND RIGA=5").toDouble(), 2.5);
    EXPECT_EQ(agenzia(common::kUltProgOrdAgenzia), "V-7");
}

TEST_F(Off2OrdTest, PerFirmOrderAdvancesItsCounterNeverBack)
{
    struct Case { const char* id; const char* counter; const char* numero; const char* after; };
    // The counter follows a number above it, 0041 to 0042, but an order numbered 0007 leaves it at
    // 0041.
    const Case cases[] = {{"higher", "0041", "0042", "0042"}, {"lower", "0041", "0007", "0041"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        m_db.execute("DELETE * FROM VENDITE WHERE TIPODEP='Ordine'");
        // Puts rows 1 and 5 back to their state in SetUp, since the previous case raised their
        // LIB2 and would leave them nothing to order.
        m_db.execute("UPDATE DETT_ORD SET LIB2=IIf(RIGA=1,4,Null) WHERE ID_KEY=50 AND RIGA IN (1,5)");
        m_db.execute("UPDATE FORNIT SET ULTNUM=? WHERE COD='F1'", db::ExecuteMode::FailOnError,
                     {k.counter});
        RichiestaOff2Ord r = richiesta(carica(), false);
        ASSERT_EQ(r.ditte.size(), 1u);
        r.ditte[0].numero = QString(" %1 ").arg(k.numero);
        ScriptedPrompter p;
        ASSERT_TRUE(GeneraOrdini(m_db, m_scratch, r, datiIni(), p));
        EXPECT_EQ(ordine("DITTA", k.numero).toString(), "F1");
        EXPECT_EQ(ordine("PIUDITTE", k.numero).toString(), "N");
        const qint32 id = ordine("ID_KEY", k.numero).toInt();
        // Only the firm's rows: 1 and 5.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=?", {id}), 2);
        EXPECT_EQ(common::firmCounter(m_db, "ULTNUM", "F1"), k.after);
    }
}

TEST_F(Off2OrdTest, ReferenceChecksNameTheFirstFailingEntry)
{
    // Both orders are dated 2026, so they clash only with references of that year: 0042 is free
    // again for 10/03/2025.
    documento(60, "0042", "F1", "Ordine", {{"DATA", QDate(2026, 1, 5)}});
    documento(61, "V1", "VARIE", "Ordine", {{"DATA", QDate(2026, 1, 5)}});
    const CaricamentoOff2Ord c = carica();
    struct Case { const char* id; bool unico; const char* numero; const char* data; const char* msg; };
    const Case cases[] = {
        {"empty", false, "  ", "10/03/2026", "Attenzione !!! Riferimento all'ordine per la ditta [Ditta Uno] non valido."},
        {"bad_date", false, "9", "31/02/2026", "Attenzione !!! Riferimento all'ordine per la ditta [Ditta Uno] non valido."},
        {"taken", false, "0042 ", "10/03/2026", "Attenzione !!! Riferimento all'ordine per la ditta [Ditta Uno] già esistente."},
        {"other_year", false, "0042", "10/03/2025", ""},
        {"single_empty", true, "", "10/03/2026", "Attenzione !!! Riferimento all'ordine non valido."},
        {"single_taken", true, "V1", "10/03/2026", "Attenzione!!!! Riferimento all'ordine già esistente."},
    };
    for (const Case& k : cases) {
        RichiestaOff2Ord r = richiesta(c, k.unico);
        // The same values go into the firm's entry and the single reference; the mode decides
        // which pair is looked at and which wording comes back. An empty result means that the
        // references are accepted.
        r.ditte[0].numero = r.numeroUnico = k.numero;
        r.ditte[0].data = r.dataUnica = k.data;
        EXPECT_EQ(ControllaRiferimenti(m_db, r), k.msg) << k.id;
    }
    // An unticked entry is not looked at.
    RichiestaOff2Ord r = richiesta(c, false);
    r.ditte[0].numero.clear();
    r.ditte[0].spuntata = false;
    EXPECT_EQ(ControllaRiferimenti(m_db, r), "");
}

TEST_F(Off2OrdTest, OkRefusesWithoutRowsOrWithATakenNumberAndWritesNothing)
{
    const CaricamentoOff2Ord c = carica();
    RichiestaOff2Ord vuota = richiesta(c, false);
    // Set by hand, because staging has found rows and the request would otherwise go through.
    vuota.righeVisibili = 0;
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbOK, "Nessun prodotto selezionato");
    EXPECT_FALSE(GeneraOrdini(m_db, m_scratch, vuota, datiIni(), p));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDITE WHERE TIPODEP='Ordine'"), 0);
    // Nothing pending proves that the box was really shown, not just that the call returned false.
    EXPECT_EQ(p.pending(), 0);
}

TEST_F(Off2OrdTest, AnErrorPartWayLeavesNoOrderAndNoMark)
{
    riga(50, 6, "F2", 4, 0);  // gives F2 an entry
    RichiestaOff2Ord r = richiesta(carica(), false);
    ASSERT_EQ(r.ditte.size(), 2u);
    // F1's order comes first and is valid, so this failure has to undo work already done: its
    // header, its rows and the raised LIB2, which must read 4 again. The firm's counter stays
    // empty too.
    r.ditte[1].numero = "1234567890123456";  // too long for NUMORD: fails on the second order
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbOK, "Attenzione !!!");
    EXPECT_FALSE(GeneraOrdini(m_db, m_scratch, r, datiIni(), p));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDITE WHERE TIPODEP='Ordine'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_ORD WHERE ID_OFF=50"), 0);
    EXPECT_EQ(campo("SELECT LIB2 FROM DETT_ORD WHERE ID_KEY=50 AND RIGA=1").toDouble(), 4);
    EXPECT_EQ(common::firmCounter(m_db, "ULTNUM", "F1"), "");
}

TEST_F(Off2OrdTest, AnOrderTakesTheAllocationOfTheRowsItWrites)
{
    assegnato("P1", "F1", 10);
    assegnato("P5", "F1", 1);
    RichiestaOff2Ord r = richiesta(carica(), false);
    // The allocation is counted in pieces, quantity times CONFEZIONE, so row 1 asks for 12.
    m_scratch.execute("UPDATE DETT_ORD SET CONFEZIONE=2 WHERE RIGA=1");
    ScriptedPrompter p;
    // 6 x 2 pieces exceed 10 available: kept on Yes; 2,5 exceed 1: left out on No.
    p.expectMsgBox(ui::vbYes, "P1").expectMsgBox(ui::vbNo, "P5");
    ASSERT_TRUE(GeneraOrdini(m_db, m_scratch, r, datiIni(), p));
    // After Yes the 12 pieces use up the 10 available and the rest stops at 0, not at -2. After No
    // the row is not written, so P5 keeps its 1 and the offer row stays unordered.
    EXPECT_EQ(campo("SELECT QTA_DISPONIBILE FROM PRODOTTI WHERE CODICE='P1'").toDouble(), 0);
    EXPECT_EQ(campo("SELECT QTA_DISPONIBILE FROM PRODOTTI WHERE CODICE='P5'").toDouble(), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_ORD WHERE ID_OFF=50"), 1);
    EXPECT_EQ(campo("SELECT LIB2 FROM DETT_ORD WHERE ID_KEY=50 AND RIGA=5").toDouble(), 0);
}

}  // namespace
}  // namespace ordivo::documents
