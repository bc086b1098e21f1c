// Rows added to a staged order: their numbers, the fields a pick or an empty row writes, and the
// chain each pick runs through.
#include "documents/linetools/RowAdding.h"

#include "OrderTestArchive.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Runs the code that appends rows to a staged order against a real scratch database. Each test
// starts from an empty DETT_ORD and one fixed header, and the rows go through a recordset limited
// to that header's key. The steps that AggiungiScelte calls are replaced by lambdas that write to
// the current row or note their name in a list, so a test can check both the rows left behind and
// the order of the calls. The stored rows are read back through a new recordset, apart from the
// cursor under test.
class AggiungiTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        m_scratch.execute("DELETE * FROM DETT_ORD");
        // The key 7 has to match the one in righe() and in the filter of apri(). With another key
        // the added rows would be stored but not found by codiciRighe().
        m_t = {7, "Ordine", "C1", "0042", QDate(2026, 3, 2).startOfDay(), QVariant()};
    }
    void righe(std::initializer_list<int> numeri)
    {
        for (int n : numeri)
            insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", 7}, {"RIGA", n},
                                               {"CODPRO", QString("P%1").arg(n)}});
    }
    db::Recordset apri()
    {
        return m_scratch.openRecordset("SELECT * FROM DETT_ORD WHERE ID_KEY = 7 ORDER BY RIGA");
    }
    // Numbers are passed as the text a picker hands over, with a decimal comma. The "3" is the
    // quantity that ends up in QTA.
    static picker::ProdottoScelto scelta(const QString& codice, const QString& prezzo = "12,5",
                                         const QString& qomag = "1")
    {
        return {codice, "F1", "PRINCIPALE", prezzo, "Euro", "Descr " + codice, "1", "3",
                "800" + codice, qomag, "Confezioni", "2"};
    }
    // Opens its own recordset, so the result does not depend on where the tested cursor stands. A
    // row 8 with code A comes back as "8:A".
    QStringList codiciRighe()
    {
        QStringList out;
        db::Recordset rs = apri();
        for (; !rs.eof(); rs.moveNext())
            out << QString("%1:%2").arg(rs.value("RIGA").toInt()).arg(rs.value("CODPRO").toString());
        return out;
    }

    TestataNuovaRiga m_t;
};

TEST_F(AggiungiTest, TheNextNumberIsOneAboveTheHighestAndTheCursorStays)
{
    db::Recordset vuoto = apri();
    EXPECT_EQ(RicavaProgressivoRiga(vuoto), 1);
    // The highest number is neither the last inserted nor equal to the row count: counting would
    // give 4, the maximum plus one gives 6.
    righe({1, 5, 3});
    db::Recordset rows = apri();
    rows.moveFirst();
    rows.moveNext();  // on row 3
    EXPECT_EQ(RicavaProgressivoRiga(rows), 6);
    // Read through the same recordset, so a search for the maximum that left the cursor on the
    // last row would give 5 here.
    EXPECT_EQ(rows.value("RIGA").toInt(), 3);
}

TEST_F(AggiungiTest, APickWritesItsFieldsAndAnEmptyRowItsDefaults)
{
    db::Recordset rows = apri();
    // The result of leggiScelta is dereferenced without a check, so the pick must be one it
    // accepts. The bad price and the empty free quantity do not make it refuse.
    scriviRigaScelta(rows, m_t, 4, *leggiScelta(scelta("P1", "abc", "")));
    EXPECT_EQ(rows.value("RIGA").toInt(), 4);  // the new row is current
    EXPECT_EQ(rows.value("ID_KEY").toInt(), 7);
    EXPECT_EQ(rows.value("LIB3").toString(), "Ordine");
    EXPECT_EQ(rows.value("NUMORD").toString(), "0042");
    EXPECT_EQ(rows.value("QTA").toDouble(), 3);
    EXPECT_EQ(rows.value("QOMAG").toDouble(), 0);       // an empty free quantity is 0
    EXPECT_TRUE(rows.value("PREZZO").isNull());          // a price that is no number: left
    EXPECT_EQ(rows.value("CODBAR").toString(), "800P1");
    EXPECT_EQ(rows.value("DESCR").toString(), "Descr P1");
    EXPECT_EQ(rows.value("TIPOCONF").toString(), "Confezioni");

    // Set only after the pick's row was written, so the date found below can only come from the
    // header as it stands at the second call.
    m_t.DATCONS = QDate(2026, 4, 1).startOfDay();
    scriviRigaVuota(rows, m_t, 5);
    EXPECT_EQ(rows.value("RIGA").toInt(), 5);
    EXPECT_EQ(rows.value("QTA").toDouble(), 1);
    EXPECT_EQ(rows.value("QTCONF").toDouble(), 0);
    EXPECT_EQ(rows.value("CONFEZIONE").toDouble(), 1);
    EXPECT_EQ(rows.value("DATCONS").toDate(), QDate(2026, 4, 1));
    // The product code stays null, not an empty text, until somebody fills it in.
    EXPECT_TRUE(rows.value("CODPRO").isNull());
}

TEST_F(AggiungiTest, EmptyPicksUseNoNumberAndEachPickRunsTheChainOnce)
{
    QStringList passi;
    PassiAggiunta p;
    p.completa = [&](db::Recordset& rows, const Scelta& s) {
        rows.edit();
        rows.setValue("CODPRO", s.codice);
        rows.update();
        passi << "completa " + s.codice;
    };
    // Takes the code from the current row and not from the pick, so "storico A" also shows that
    // the row just added is still the current one at this step.
    p.storico = [&](db::Recordset& rows) { passi << "storico " + rows.value("CODPRO").toString(); };
    p.promozioni = [&](db::Recordset&) { passi << "promozioni"; };
    p.riconteggia = [&] { passi << "riconteggia"; };
    db::Recordset rows = apri();
    // The first and third picks are empty. They take no number and are not counted: A gets the
    // starting number 8, B gets 9, and the result is 2.
    const picker::Risultato r{{}, scelta("A"), {}, scelta("B")};
    EXPECT_EQ(AggiungiScelte(rows, m_t, 8, r, p), 2);
    EXPECT_EQ(codiciRighe(), (QStringList{"8:A", "9:B"}));
    // The first two steps run per pick, in this order. The promotions and the recount run once,
    // after the last pick.
    EXPECT_EQ(passi, (QStringList{"completa A", "storico A", "completa B", "storico B",
                                  "promozioni", "riconteggia"}));
}

TEST_F(AggiungiTest, ARefusedRepeatedCodeRemovesOnlyItsRowAndStillRecounts)
{
    // Row 1 already holds P1, so the refused pick has a twin with the same code. Removing by code
    // instead of by row would delete this one too.
    righe({1});
    QStringList passi;
    PassiAggiunta p;
    p.completa = [](db::Recordset& rows, const Scelta& s) {
        rows.edit();
        rows.setValue("CODPRO", s.codice);
        rows.update();
    };
    // Asked after the row has its number: X is row 2 and P1 is row 3. Returning false refuses the
    // code.
    p.accettaCodice = [&](const QString& codice, qint16 riga) {
        passi << QString("%1@%2").arg(codice).arg(riga);
        return codice != "P1";
    };
    p.promozioni = [&](db::Recordset&) { passi << "promozioni"; };
    p.riconteggia = [&] { passi << "riconteggia"; };
    db::Recordset rows = apri();
    const picker::Risultato r{{}, scelta("X"), scelta("P1"), scelta("Y")};
    // Only X counts. Y is neither asked about nor added, so a refusal ends the batch, yet the
    // closing steps still run for what was added before it.
    EXPECT_EQ(AggiungiScelte(rows, m_t, 2, r, p), 1);
    EXPECT_EQ(codiciRighe(), (QStringList{"1:P1", "2:X"}));
    EXPECT_EQ(passi, (QStringList{"X@2", "P1@3", "promozioni", "riconteggia"}));
}

TEST_F(AggiungiTest, ACancelledPickerAddsNothingButStillRecounts)
{
    int conteggi = 0;
    PassiAggiunta p;
    // The only step that is set. The recount must happen even when there is nothing to add.
    p.riconteggia = [&] { ++conteggi; };
    db::Recordset rows = apri();
    EXPECT_EQ(AggiungiScelte(rows, m_t, 1, picker::risultatoVuoto(), p), 0);
    EXPECT_EQ(rows.recordCount(), 0);
    EXPECT_EQ(conteggi, 1);
}


// The size grid replaces a pick's row by its colour rows numbered above it, or by nothing.
TEST_F(AggiungiTest, TheSizeGridsRowsAreNumberedPastAndACancelledGridLeavesNoRow)
{
    QStringList storico;
    PassiAggiunta p;
    p.completa = [](db::Recordset& rows, const Scelta& s) {
        rows.edit();
        rows.setValue("CODPRO", s.codice);
        rows.update();
    };
    p.taglieColori = [&](db::Recordset& rows) {
        // The code and the next number are both taken before the delete, while the pick's row
        // still exists. For A on row 1 the next number is 2, so its colour rows become 2 and 3 and
        // row 1 disappears.
        const QString codice = rows.value("CODPRO").toString();
        const qint16 da = RicavaProgressivoRiga(rows);
        rows.deleteRecord();
        // The pick's row is already gone here, so false leaves nothing behind. Unlike a refused
        // code, it does not stop the batch: B is still added.
        if (codice == "NO") return false;
        for (int i = 0; i < 2; ++i)
            scriviRigaScelta(rows, m_t, qint16(da + i), *leggiScelta(scelta(codice + "c")));
        return true;
    };
    p.storico = [&](db::Recordset& rows) { storico << rows.value("RIGA").toString(); };
    db::Recordset rows = apri();
    const picker::Risultato r{{}, scelta("A"), scelta("NO"), scelta("B")};
    // Counts picks and not rows: A and B give 2, although each of them leaves two colour rows, 4
    // in all.
    EXPECT_EQ(AggiungiScelte(rows, m_t, 1, r, p), 2);
    EXPECT_EQ(codiciRighe().size(), 4);
    QStringList numeri;
    for (const QString& c : codiciRighe()) numeri << c.section(':', 0, 0);
    numeri.removeDuplicates();
    EXPECT_EQ(numeri.size(), 4);  // no number used twice
    // One call for each pick that went through. A call per colour row would give 4, and one for
    // the cancelled grid would give 3.
    EXPECT_EQ(storico.size(), 2);
}

}  // namespace
}  // namespace ordivo::documents
