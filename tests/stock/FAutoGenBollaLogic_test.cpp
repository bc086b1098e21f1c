// The delivery note generated from a staged order or invoice: the note's fields, the checks in
// their order, the note a document already has, and all or nothing on a failure.
#include "stock/FAutoGenBollaLogic.h"

#include "StockFixture.h"

#include "platform/settings/ProfileFile.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace ordivo::stock {
namespace {

// Two databases take part: m_db from StockTest receives the note, and m_scratch holds the source
// header and rows under key 7. SetUp seeds an order, and apri points m_testata and m_righe at the
// pair of tables a test wants. origine passes the addresses of those members to
// GeneraBollaDaDocumento, so they must stay open during the call, while dati supplies valid input
// for a test to vary. The results are read back from the note, the source header and the counter
// in the INI file.
class FAutoGenBollaTest : public test::StockTest {
protected:
    void SetUp() override {
        // The base SetUp goes first because the statements below work on tables and products it
        // has put in place.
        StockTest::SetUp();
        // A second causal fit for client delivery notes, so that CausaliBolla returns two and the
        // preparation test can use one that does not come first.
        exec("INSERT INTO CAUSMAG (COD, DESCR, SEGNO, DDT, CLIFOR) VALUES "
             "('VE2', 'Vendita bis', '-', 'S', 'C')");
        // A stock of 3 is below the 5 ordered of P1, which is what raises the warning in the order
        // test.
        exec("UPDATE PRODOTTI SET GIACENZA=3 WHERE CODICE='P1'");
        m_scratch = db::Database::open(scratchFile());
        // With these tables emptied, key 7 is the only document in them, and scratchValue can
        // query without a WHERE clause.
        for (const char* t : {"VENDITE", "DETT_ORD", "FATTURE", "DETT_FAT"})
            m_scratch.execute(QString("DELETE * FROM %1").arg(t));
        m_scratch.execute("INSERT INTO VENDITE (ID_KEY, CODCLI, NUMORD, DITTA, CODAGENZIA, NOTE, "
                          "SCPROD) VALUES (7, 'C1', '0005', 'F1', '0001', 'Fragile', False)");
        // The last two numbers are the charged and the free quantity: 5 and 2 for P1, 1 and 0 for
        // P2.
        for (const auto& [riga, cod, ditta, descr, qta, omaggio] :
             {std::tuple{1, "P1", "F1", "Vite", 5, 2}, {2, "P2", "F2", "Bullone", 1, 0}})
            m_scratch.execute("INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, DITTA, DESCR, QTA, QOMAG, "
                              "PREZZO, SCONTOTESTO) VALUES (7, ?, ?, ?, ?, ?, ?, 10, '5+5')",
                              db::ExecuteMode::FailOnError,
                              {riga, cod, ditta, descr, qta, omaggio});
        m_ini = m_dir.path() + "/Dati.INI";
        apri("VENDITE", "DETT_ORD");
    }
    void TearDown() override {
        // The recordsets are closed before the database they were opened on, and the base teardown
        // comes last, in the reverse order of SetUp.
        m_testata.close();
        m_righe.close();
        m_scratch.close();
        StockTest::TearDown();
    }
    void apri(const QString& testata, const QString& righe) {
        // A dynaset and not a snapshot, because m_testata itself has to show the new NUMBOL once
        // the note is generated.
        m_testata = m_scratch.openRecordset("SELECT * FROM " + testata + " WHERE ID_KEY=7",
                                            db::RecordsetType::Dynaset);
        m_righe = m_scratch.openRecordset("SELECT * FROM " + righe + " WHERE ID_KEY=7 ORDER BY RIGA",
                                          db::RecordsetType::Dynaset);
    }
    // The tipo ends up in the note's TIPODOCORIG. Since the result holds addresses, a call to apri
    // made earlier in the test is picked up here without further work.
    Origine origine(const QString& tipo = "O") { return {&m_scratch, &m_testata, &m_righe, tipo}; }
    DatiBolla dati(const QString& numero = "12", const QString& data = "05/03/2024") {
        DatiBolla d;
        d.numero = numero;
        d.data = data;
        // The fourth text is the client mark, stored in the note as CF, and the fifth the delivery
        // note mark. The INSERT in SetUp names those two columns the other way round.
        d.causale = {"VEN", "Vendita con DDT", "-", "C", "S"};
        d.nColli = "3 colli";
        d.oraIni = "09,30";
        return d;
    }
    QString scratchValue(const QString& sql) {
        db::Recordset rs = m_scratch.openRecordset(sql, db::RecordsetType::Snapshot);
        // No record gives an empty text, just as testo does for a Null, so a comparison with ""
        // does not tell the two apart.
        return rs.eof() ? QString() : testo(rs.value(0));
    }
    db::Database m_scratch;
    db::Recordset m_testata, m_righe;
    QString m_ini;
};

TEST_F(FAutoGenBollaTest, AnOrderBecomesANoteWithItsRowsAndMarks) {
    struct Caso {
        const char* nome;
        int mezzo;
        const char* atteso;  // MEZZOTRASP, "" for Null
    };
    for (const Caso& c : {Caso{"Vettore", 2, "V"}, Caso{"none chosen", -1, ""}}) {
        SCOPED_TRACE(c.nome);
        // The source order stays, but the notes go, since the row count of 2 and the unfiltered
        // queries below must see this pass only.
        exec("DELETE FROM MOVMAG");
        exec("DELETE FROM DETT_MAG");
        // A different number per pass: the source header and the counter still hold 12 from the
        // first one, so only a fresh write can make them read 13.
        DatiBolla d = dati(c.mezzo < 0 ? "13" : "12");
        d.mezzo = c.mezzo;
        const Generazione g = GeneraBollaDaDocumento(m_db, origine(), d, false, m_ini);
        ASSERT_TRUE(g.esito.ok) << g.esito.messaggio.toStdString();
        db::Recordset t = testataDi("VEN", d.numero);
        ASSERT_FALSE(t.eof());
        // The typed text was "3 colli"; the number at its start is what gets stored.
        EXPECT_EQ(t.value("NCOLLI").toDouble(), 3);
        EXPECT_EQ(testo(t.value("MEZZOTRASP")), c.atteso);
        EXPECT_EQ(t.value("DEST").toInt(), 0);
        EXPECT_EQ(testo(t.value("NUMORD")), "0005");
        EXPECT_EQ(testo(t.value("TIPODOCORIG")), "O");
        EXPECT_EQ(testo(t.value("DITTADDT")), "F1");
        EXPECT_EQ(testo(t.value("AGENZIA")), "0001");
        EXPECT_EQ(testo(t.value("NOTE")), "Fragile");
        EXPECT_EQ(testo(t.value("CF")), "C");
        EXPECT_EQ(testo(t.value("DESCR")), "Vendita con DDT");
        // dati leaves the start date empty, and an empty date is stored as Null.
        EXPECT_TRUE(t.value("DATAINI").isNull());
        EXPECT_EQ(testo(t.value("ORAINI")), "09,30");
        // Charged and free pieces leave the stock together: 5 + 2 = 7.
        EXPECT_EQ(valore("SELECT QTA FROM DETT_MAG WHERE CODPRO='P1'"), "7");
        EXPECT_EQ(valore("SELECT STATO FROM DETT_MAG WHERE CODPRO='P1'"), "N");
        // The order row had "5+5", which is not carried into the note. The invoice test below
        // expects its "10" to be carried.
        EXPECT_EQ(valore("SELECT SCONTOTESTO FROM DETT_MAG WHERE CODPRO='P1'"), "");
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_MAG"), 2);
        // 5 asked (free goods aside) over a stock of 3; the bolts are in stock.
        ASSERT_EQ(g.avvisi.size(), 1);
        EXPECT_EQ(g.avvisi[0], "Attenzione !!! La quantità specificata per l'articolo Vite supera "
                               "la giacenza di magazzino che è di 3");
        EXPECT_EQ(scratchValue("SELECT NUMBOL FROM VENDITE"), d.numero);
        EXPECT_EQ(scratchValue("SELECT CAUS FROM VENDITE"), "VEN");
        // Read without a requery, so the generation has to leave the caller's open header showing
        // the new number.
        EXPECT_EQ(testo(m_testata.value("NUMBOL")), d.numero);
        EXPECT_EQ(settings::ProfileFile(m_ini).readString("Deposito", "UltimaBolla", ""), d.numero);
    }
}

TEST_F(FAutoGenBollaTest, AnInvoiceGivesItsNumberAndFirmOrTheAgency) {
    // The invoice names its fields differently: NUMFAT, CODDITTA and NOTEM stand where the order
    // has NUMORD, DITTA and NOTE, and they must reach the same fields of the note.
    m_scratch.execute("INSERT INTO FATTURE (ID_KEY, CODCLI, NUMFAT, CODDITTA, DEST, SCPROD, NOTEM) "
                      "VALUES (7, 'C1', 'F-9', 'F2', 1, True, 'Porto franco')");
    // The free quantity is Null here and must count as zero: the note's row has to read 1, not
    // Null.
    m_scratch.execute("INSERT INTO DETT_FAT (ID_KEY, RIGA, CODPRO, DITTA, DESCR, QTA, QOMAG, "
                      "SCONTOTESTO) VALUES (7, 1, 'P2', 'F2', 'Bullone', 1, NULL, '10')");
    apri("FATTURE", "DETT_FAT");
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        // The first note is not deleted between the passes, so each needs its own number, and the
        // queries on NDOC rely on it.
        const QString numero = multi ? "21" : "20";
        ASSERT_TRUE(GeneraBollaDaDocumento(m_db, origine("F"), dati(numero), multi, m_ini).esito.ok);
        db::Recordset t = testataDi("VEN", numero);
        EXPECT_EQ(testo(t.value("NUMORD")), "F-9");
        EXPECT_EQ(testo(t.value("TIPODOCORIG")), "F");
        // With multi set, the literal AGENZIA takes the place of the invoice's firm F2.
        EXPECT_EQ(testo(t.value("DITTADDT")), multi ? "AGENZIA" : "F2");
        EXPECT_EQ(t.value("DEST").toInt(), 1);
        EXPECT_EQ(testo(t.value("NOTE")), "Porto franco");
        EXPECT_EQ(valore("SELECT SCONTOTESTO FROM DETT_MAG WHERE NDOC=?", {numero}), "10");
        EXPECT_EQ(valore("SELECT QTA FROM DETT_MAG WHERE NDOC=?", {numero}), "1");
        EXPECT_EQ(scratchValue("SELECT NUMBOL FROM FATTURE"), numero);
    }
}

TEST_F(FAutoGenBollaTest, ChecksRunInOrderAndTheNumberIsFreeInItsYearOnly) {
    // Number 12 is taken in 2024 by another causal and another party, number 14 by the same causal
    // but in 2023. The check goes by number and year alone, so 12 is refused for VEN and 14 is
    // free.
    documento("CAR", test::giorno(2024, 1, 10), "F1", "12");
    documento("VEN", test::giorno(2023, 6, 1), "C1", "14");
    struct Caso {
        const char* nome;
        DatiBolla d;
        const char* messaggio;  // "" accepted
    };
    DatiBolla senzaCausale = dati("15");
    senzaCausale.causale = {};
    DatiBolla inizioErrato = dati("15");
    // Well formed but not in the calendar: the check must parse a real date, not just look at the
    // pattern.
    inizioErrato.dataIni = "31/02/2024";
    for (const Caso& c :
         {Caso{"blank number", dati("  "), "Il numero di bolla è un dato necessario"},
          Caso{"bad date", dati("15", "32/01/2024"), "Data bolla non valida"},
          Caso{"bad start", inizioErrato, "Data inizio trasporto non valida"},
          Caso{"no causal", senzaCausale, "Non è stata selezionata una causale !!"},
          Caso{"used this year, other causal", dati("12"),
               "Esiste già una bolla con questo numero nell'anno 2024"},
          Caso{"used last year", dati("14"), ""}}) {
        SCOPED_TRACE(c.nome);
        const EsitoBolla e = ControllaBolla(m_db, c.d);
        // The table has no column for the outcome: an empty message stands for an accepted note.
        EXPECT_EQ(e.ok, QString(c.messaggio).isEmpty());
        EXPECT_EQ(e.messaggio, QString::fromUtf8(c.messaggio));
    }
}

TEST_F(FAutoGenBollaTest, PreparationFindsTheNoteUnderTheHeadersOwnCausal) {
    // The clock is passed in, which makes the proposal predictable: 6 May 2024 at 8:05 must come
    // out as 06/05/2024 and 08,05, with a comma between hour and minute.
    const QDateTime adesso(QDate(2024, 5, 6), QTime(8, 5));
    const QList<Causale> causali = CausaliBolla(m_db);
    ASSERT_EQ(causali.size(), 2);
    // Nothing issued yet, no counter: today, the time, "1".
    Preparazione p = PreparaBolla(m_db, m_testata, causali, m_ini, adesso);
    EXPECT_FALSE(p.esistente);
    EXPECT_EQ(p.dati.numero, "1");
    EXPECT_EQ(p.dati.data, "06/05/2024");
    EXPECT_EQ(p.dati.dataIni, "06/05/2024");
    EXPECT_EQ(p.dati.oraIni, "08,05");
    // A note under the second causal of the list.
    documento("VE2", test::giorno(2024, 3, 5), "C1", "40",
              {{"CAUSTRASP", "Vendita"}, {"MEZZOTRASP", "E"}, {"NCOLLI", 2}});
    // The header now names its note by number, date and causal. The date literal is month first,
    // so #03/05/2024# is 5 March, the day of the note just stored.
    m_scratch.execute("UPDATE VENDITE SET NUMBOL='40', DATBOL=#03/05/2024#, CAUS='VE2'");
    // The UPDATE went past the open recordset, so the header is read again before it is used.
    m_testata.requery();
    p = PreparaBolla(m_db, m_testata, causali, m_ini, adesso);
    EXPECT_TRUE(p.esistente);
    EXPECT_EQ(p.dati.causale.COD, "VE2");
    EXPECT_EQ(p.dati.numero, "40");
    EXPECT_EQ(p.dati.data, "05/03/2024");
    EXPECT_EQ(p.dati.causTrasp, "Vendita");
    // MEZZOTRASP comes back as a list index: E is 1, as V is 2 in the order test.
    EXPECT_EQ(p.dati.mezzo, 1);
    // Its note deleted: a new one.
    exec("DELETE FROM MOVMAG");
    // The header still cites number 40, but that alone is not enough: the note must also be found
    // in MOVMAG.
    EXPECT_FALSE(PreparaBolla(m_db, m_testata, causali, m_ini, adesso).esistente);
    exec("DELETE FROM CAUSMAG WHERE CLIFOR='C'");
    EXPECT_TRUE(CausaliBolla(m_db).isEmpty());
}

TEST_F(FAutoGenBollaTest, NoRowsOrAFailureAtAnyWriteLeaveNothing) {
    m_scratch.execute("DELETE * FROM DETT_ORD");
    m_righe.requery();
    // A document without rows is reported through esito, whereas a failing write comes out as an
    // exception.
    EXPECT_FALSE(GeneraBollaDaDocumento(m_db, origine(), dati(), false, m_ini).esito.ok);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVMAG"), 0);
    m_scratch.execute("INSERT INTO DETT_ORD (ID_KEY, RIGA, CODPRO, DITTA, DESCR, QTA) "
                      "VALUES (7, 1, 'P1', 'F1', 'Vite', 1)");
    m_righe.requery();
    // The failure strikes at write 1, 2 and 3 in turn. Nothing is reset between the passes, so
    // anything left behind by one would also show in the next.
    for (int scrittura = 1; scrittura <= 3; ++scrittura) {
        SCOPED_TRACE(scrittura);
        EXPECT_THROW(GeneraBollaDaDocumento(m_db, origine(), dati(), false, m_ini,
                                            [&](int n) {
                                                if (n == scrittura) throw vb::Error(3045);
                                            }),
                     vb::Error);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVMAG"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DETT_MAG"), 0);
        EXPECT_EQ(scratchValue("SELECT NUMBOL FROM VENDITE"), "");
        // A database rollback cannot undo an INI file, so the counter must still be unwritten at
        // whichever of these writes the failure strikes.
        EXPECT_EQ(settings::ProfileFile(m_ini).readString("Deposito", "UltimaBolla", ""), "");
    }
}

}  // namespace
}  // namespace ordivo::stock
