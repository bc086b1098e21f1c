/*
 * Checks the transfer of price rows into a list, from another list of the same archive through
 * TrasferisciListino or from an exported file through CaricaDaFile. The fixture builds currencies,
 * lists and products with round prices; a test then queues the expected boxes, runs one load and
 * compares its counts with the rows found afterwards. Test files come from the manager's own
 * export and are then altered, or are built table by table. The main list keeps its prices in
 * PRODOTTI and the other lists in LISTINI_DETT, so many cases run against both. Several tests also
 * hold that a load leaves its file unchanged byte for byte.
 */
#include "pricing/pricelists/TrasferisciListino.h"

#include "pricing/pricelists/EsportaListino.h"
#include "pricing/pricelists/PannelloCarica.h"
#include "schema/SvuotaLogic.h"
#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TestBackend.h"

#include "platform/db/Database.h"
#include "platform/db/Interrupt.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <algorithm>

#include "support/RawSqlite.h"

#include <gtest/gtest.h>

namespace ordivo::pricing {
namespace {

// L1 is the usual source with P1, P2 and P3 at 10, 20 and 30. L2 is the usual destination with P1
// alone at price 1, and the main list has the three products at 7. From the price found, a test
// can tell whether a row was overwritten (10) or left alone (1 or 7).
class TrasferisciListinoTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // Leaves only the four currencies below, so the factors are known.
        m_db.execute("DELETE * FROM VALUTE");
        // Name, factor and whether it is the reference currency. One lira is 1/1936.27 of a euro,
        // and the zero factor is there for the refusal of a conversion that cannot be computed.
        const std::tuple<const char*, double, bool> valute[] = {
            {"Euro", 1, true}, {"Lire", 1 / 1936.27, false}, {"USD", 1.1, false},
            {"ZERO", 0, false}};
        for (const auto& [v, conv, rif] : valute)
            m_db.execute("INSERT INTO VALUTE (VALUTA, CONV, TIPO, NDEC, RIF) VALUES (?, ?, 'F', 2, ?)",
                         db::ExecuteMode::FailOnError, {v, conv, rif});
        const char* listini[][2] = {{"PRINCIPALE", "Euro"}, {"L1", "Euro"}, {"L2", "Euro"},
                                    {"LIRE", "Lire"}, {"USD", "USD"}, {"ZERO", "ZERO"}};
        for (const auto& l : listini)
            m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, NUMDEC) VALUES (?, ?, ?, 2)",
                         db::ExecuteMode::FailOnError, {l[0], QString("Listino ") + l[0], l[1]});
        const char* prodotti[][3] = {{"P1", "D1", "LA"}, {"P2", "D1", "LB"}, {"P3", "D2", "LA"}};
        int i = 0;
        for (const auto& p : prodotti) {
            ++i;
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, LINEA, DESCR, PREZZO) "
                         "VALUES (?, ?, ?, 'Vite', 7)", db::ExecuteMode::FailOnError, {p[0], p[1], p[2]});
            // The prices follow i: 10, 20, 30. Discounts 10 and 5 must come out of a load as the
            // chain "10+5+0+0+0".
            m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO, SCONTO, "
                         "SC2, IVA) VALUES ('L1', ?, ?, ?, 10, 5, 22)",
                         db::ExecuteMode::FailOnError, {p[0], p[1], i * 10});
        }
        m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                     "VALUES ('L2', 'P1', 'D1', 1)");
    }
    // Returns the first column of the first row. A query without rows gives a null value, the same
    // as a Null field, and the tests use isNull on this result to show that a row is absent.
    QVariant valore(const QString& sql, const QVariantList& par = {}) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, par);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // Reads one field of a product in a list, from the table that list lives in. A column name
    // cannot be a bound parameter, so nome is joined into the text while code and list are bound.
    // The firm is not part of the search.
    QVariant campo(const QString& lista, const QString& codice, const QString& nome = "PREZZO") {
        if (lista == "PRINCIPALE")
            return valore("SELECT " + nome + " FROM PRODOTTI WHERE CODICE=?", {codice});
        return valore("SELECT " + nome + " FROM LISTINI_DETT WHERE ID_INTERNO=? AND CODICE=?",
                      {lista, codice});
    }
    // Counts LISTINI_DETT only, so it is of use for lists other than the main one.
    int righe(const QString& lista) {
        return valore("SELECT COUNT(*) FROM LISTINI_DETT WHERE ID_INTERNO=?", {lista}).toInt();
    }
    ListinoCorrente corrente(const QString& id) {
        db::Recordset rs = m_db.openRecordset("SELECT * FROM LISTINI WHERE ID_INTERNO=?",
                                              db::RecordsetType::Snapshot, {id});
        return LeggiListinoCorrente(rs);
    }
    // Source and destination are the same archive here; loads from a file go through CaricaDaFile
    // instead. The condition "TRUE" selects every row of the source.
    EsitoTrasferimento trasferisci(const QString& da, const QString& a, int opzione = ImportaTutto,
                                   const QString& cond = "TRUE") {
        db::Recordset sorgente = m_db.openRecordset("SELECT * FROM LISTINI WHERE ID_INTERNO=?",
                                                    db::RecordsetType::Snapshot, {da});
        return TrasferisciListino(m_db, m_db, sorgente, corrente(a), opzione, cond, m_boxes);
    }
    // L1 exported by the manager's own export, with a product P9 the archive then loses.
    QString fileEsportato() {
        // P9 is added, exported and deleted again, in that order, so the file holds four rows
        // while the archive knows three products. A load from this file can therefore add a
        // product the archive lacks.
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES ('P9', 'D1', 'Nuovo')");
        m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                     "VALUES ('L1', 'P9', 'D1', 90)");
        const QString file = m_dir.file("estate.ovy");
        EXPECT_EQ(EsportaOvy(m_db, "L1", "TRUE", file), 4);
        m_db.execute("DELETE * FROM LISTINI_DETT WHERE CODICE='P9'");
        m_db.execute("DELETE * FROM PRODOTTI WHERE CODICE='P9'");
        return file;
    }
    // Hash of the whole file; taken before and after a load it shows that the source was not
    // written to, whatever the outcome of the load.
    static QByteArray impronta(const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // Unmet expectations stay in pending(), so a check for 0 at the end of a test proves that the
    // queued boxes were shown.
    test::ScriptedPrompter m_boxes;
};

// One load and its result. For example "list_all" takes P1, P2 and P3 into L2, which has P1 only:
// 2 added, 1 updated, and P1 goes from 1 to 10. With SoloNuovi the same load adds 2, updates 0 and
// leaves P1 at 1.
struct CasoOpzione {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* nome;
    const char* destinazione;
    bool daFile;
    int opzione;
    int aggiunti, aggiornati;
    double prezzoP1;  // afterwards, in the destination
};
// L2 holds P1 (price 1) of L1's P1-P3 (10, 20, 30); the main list holds P1-P3 (7); the file
// holds L1 and P9 besides.
const CasoOpzione kOpzioni[] = {
    {"list_all", "L2", false, ImportaTutto, 2, 1, 10},
    {"list_update_only", "L2", false, SoloEsistenti, 0, 1, 10},
    {"list_new_only", "L2", false, SoloNuovi, 2, 0, 1},
    {"main_all_same_archive", "PRINCIPALE", false, ImportaTutto, 0, 3, 10},
    {"main_update_only", "PRINCIPALE", false, SoloEsistenti, 0, 3, 10},
    {"main_new_only_same_archive", "PRINCIPALE", false, SoloNuovi, 0, 0, 7},
    {"file_list_all", "L2", true, ImportaTutto, 3, 1, 10},
    {"file_list_update_only", "L2", true, SoloEsistenti, 0, 1, 10},
    {"file_main_all_gains_card", "PRINCIPALE", true, ImportaTutto, 1, 3, 10},
    {"file_main_new_only", "PRINCIPALE", true, SoloNuovi, 1, 0, 7},
    {"file_same_list_accepted", "L1", true, ImportaTutto, 1, 3, 10},
};

class OpzioniImportTest : public TrasferisciListinoTest,
                          public ::testing::WithParamInterface<CasoOpzione> {};

// Runs a row of the table from the file or inside the archive and checks the message, the returned
// counts and the stored price against the same figures.
TEST_P(OpzioniImportTest, AddsAndUpdatesAsTheOptionSays) {
    const CasoOpzione& c = GetParam();
    const QString dest = c.destinazione;
    const QString file = c.daFile ? fileEsportato() : QString();
    const QByteArray prima = c.daFile ? impronta(file) : QByteArray();
    // The question names the file only when the load comes from one; otherwise the text ends right
    // after the list's name.
    const QString fonte = c.daFile ? " >> contenuto nel file [" : " >>.";
    m_boxes.expectMsgBox(ui::vbYes, "dal listino << Listino L1" + fonte)
        .expectMsgBox(ui::vbOK, QString("Trasferimento completato.\rArticoli aggiunti : %1\r"
                                        "Articoli aggiornati : %2").arg(c.aggiunti).arg(c.aggiornati));
    const EsitoTrasferimento e =
        c.daFile ? CaricaDaFile(m_db, file, corrente(dest), c.opzione, "TRUE", m_boxes)
                 : trasferisci("L1", dest, c.opzione);
    EXPECT_TRUE(e.eseguito);
    EXPECT_EQ(e.aggiunti, c.aggiunti);
    EXPECT_EQ(e.aggiornati, c.aggiornati);
    EXPECT_NEAR(campo(dest, "P1").toDouble(), c.prezzoP1, 1e-6);
    // A price of 10 means P1 was written, and the discounts must have come along with it. In the
    // new-only cases P1 is skipped and its chain is not checked.
    if (c.prezzoP1 == 10) { EXPECT_EQ(campo(dest, "P1", "SCONTOTESTO").toString(), "10+5+0+0+0"); }
    // P9 is the only product a load can add to the main list here. It must arrive as a card with
    // its description, not just as a price.
    if (dest == "PRINCIPALE" && c.aggiunti) {
        EXPECT_EQ(campo(dest, "P9", "DESCR").toString(), "Nuovo");
    }
    if (dest == "PRINCIPALE" && !c.daFile) {
        EXPECT_EQ(valore("SELECT COUNT(*) FROM PRODOTTI").toInt(), 3);  // no new cards
    }
    if (c.daFile) { EXPECT_EQ(impronta(file), prima); }
    EXPECT_EQ(m_boxes.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpzioniImportTest, ::testing::ValuesIn(kOpzioni),
                         [](const auto& info) { return std::string(info.param.nome); });

// The main list loaded from a file takes the file's card descriptions, for cards it updates
// as for those it adds; a list's rows loaded from it leave the cards as they are.
TEST_F(TrasferisciListinoTest, OnlyTheMainListTakesTheSourceCardsDescriptions) {
    const QString file = fileEsportato();
    // Changed after the export, so the file still says "Vite" and the two descriptions can be told
    // apart.
    m_db.execute("UPDATE PRODOTTI SET DESCR='Altra' WHERE CODICE='P1'");
    // The order matters: L2 goes first, while the card still reads "Altra", and the load of the
    // main list then turns it into "Vite".
    for (const char* dest : {"L2", "PRINCIPALE"}) {
        m_boxes.expectMsgBox(ui::vbYes, "Proseguire ?")
            .expectMsgBox(ui::vbOK, "Trasferimento completato.");
        EXPECT_TRUE(CaricaDaFile(m_db, file, corrente(dest), ImportaTutto, "TRUE", m_boxes).eseguito);
        EXPECT_EQ(campo("PRINCIPALE", "P1", "DESCR").toString(),
                  QString(dest) == "L2" ? "Altra" : "Vite") << dest;
    }
    EXPECT_EQ(campo("PRINCIPALE", "P9", "DESCR").toString(), "Nuovo");
    // This row was added on the first pass, when the archive had no card for P9 yet.
    EXPECT_EQ(campo("L2", "P9").toDouble(), 90);
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(TrasferisciListinoTest, LireIntoEuroRoundByTheAmountsSize) {
    // The smaller the amount in lire, the more decimals are kept. 10000 / 1936.27 = 5.1646 becomes
    // 5.16, 999 gives 0.51594 and becomes 0.516, 99 gives 0.05113 and becomes 0.0511, and 9 gives
    // 0.004648 and becomes 0.00465. Large amounts keep two decimals, as 12345678 shows.
    const std::pair<double, double> casi[] = {
        {10000, 5.16}, {999, 0.516}, {99, 0.0511}, {50, 0.0258}, {9, 0.00465},
        {12345678, 6376.01}};
    // The row gets its price and cost in the loop. L2 already has P1, so each pass is an update
    // and the count stays at 1.
    m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE) VALUES ('LIRE', 'P1', 'D1')");
    for (const auto& [lire, euro] : casi) {
        m_db.execute("UPDATE LISTINI_DETT SET PREZZO=?, COSTO=? WHERE ID_INTERNO='LIRE'",
                     db::ExecuteMode::FailOnError, {lire, lire});
        m_boxes.expectMsgBox(ui::vbYes, "Dlgs 213/98").expectMsgBox(ui::vbOK, "aggiornati : 1");
        EXPECT_TRUE(trasferisci("LIRE", "L2").eseguito);
        EXPECT_DOUBLE_EQ(campo("L2", "P1").toDouble(), euro) << lire;
        // The cost is converted by the same rule as the price.
        EXPECT_DOUBLE_EQ(campo("L2", "P1", "COSTO").toDouble(), euro) << lire;
    }
    // The main list takes only its own currency.
    m_boxes.expectMsgBox(ui::vbOK, "Il listino principale puo' essere caricato solo da listini "
                                   "con la stessa valuta.");
    EXPECT_FALSE(trasferisci("LIRE", "PRINCIPALE").eseguito);
    // Still the price from SetUp: the refusal came before any write.
    EXPECT_DOUBLE_EQ(campo("PRINCIPALE", "P1").toDouble(), 7);
}

TEST_F(TrasferisciListinoTest, OtherCurrenciesMultiplyByTheFactorInDoublePrecision) {
    // 12345678 * 1.1 is 13580245.8. A single has steps of 1 at that size and would lose the .8, so
    // the exact comparison below fails if the amount passes through one.
    m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                 "VALUES ('USD', 'P1', 'D1', 12345678)");
    // The \r right after "1,1" makes sure the factor is shown without further digits.
    m_boxes.expectMsgBox(ui::vbYes, "conversione pari a: 1,1\r")
        .expectMsgBox(ui::vbOK, "aggiornati : 1");
    EXPECT_TRUE(trasferisci("USD", "L2").eseguito);
    EXPECT_DOUBLE_EQ(campo("L2", "P1").toDouble(), 12345678 * 1.1);
    // The currency note replaces the association note.
    EXPECT_FALSE(m_boxes.shown()[0].prompt.contains("associazione"));
}

TEST_F(TrasferisciListinoTest, AssociationRestrictsTheSourceAndIsNoted) {
    // Only P1 is of both firm D1 and line LA: P2 is of line LB and P3 of firm D2. The fixture sets
    // the line on the product cards alone, so for L1 the restriction has to reach the card of each
    // row.
    m_db.execute("UPDATE LISTINI SET CD_DITTA='D1', CD_LINEA='LA' WHERE ID_INTERNO='L2'");
    for (const char* fonte : {"L1", "PRINCIPALE"}) {
        // Emptied on each pass, so that P1 counts as added for both sources.
        m_db.execute("DELETE * FROM LISTINI_DETT WHERE ID_INTERNO='L2'");
        m_boxes.expectMsgBox(ui::vbYes, "Verranno importati 1 articoli")
            .expectMsgBox(ui::vbOK, "aggiunti : 1");
        EXPECT_TRUE(trasferisci(fonte, "L2").eseguito) << fonte;
        // The list of boxes shown grows over both passes. The last one is the result, so the
        // question is the one before it.
        EXPECT_TRUE(m_boxes.shown()[m_boxes.shown().size() - 2].prompt.contains(
            "è impostata una associazione per ditta e/o linea"));
        EXPECT_EQ(valore("SELECT CODICE FROM LISTINI_DETT WHERE ID_INTERNO='L2'").toString(), "P1");
        EXPECT_EQ(righe("L2"), 1);
    }
}

// Each load here ends before its first write, on a refusal or on a No to the question. L2 must
// still have its one row at price 1.
TEST_F(TrasferisciListinoTest, RefusalsWriteNothing) {
    struct Rifiuto {
        const char* da;
        const char* a;
        const char* condizione;
        const char* messaggio;
        // Expected value of stessoListino, which is set only when source and destination are the
        // same list, so that a caller can tell this refusal from the others.
        bool stesso;
    };
    const Rifiuto casi[] = {
        // an empty selection is reported before the same-list refusal
        {"L1", "L1", "(#TAB#CODICE='ZZ')", "\rNessun articolo soddisfa le condizioni impostate.", false},
        {"L1", "L1", "TRUE", "Impossibile eseguire il trasferimento con lo stesso listino.", true},
        {"L1", "ZERO", "TRUE", "fattore di conversione 0", false},
        {"L1", "L2", "(#TAB#NONESISTE=1)", "Impossibile leggere il listino da importare.", false},
    };
    for (const Rifiuto& r : casi) {
        m_boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(r.messaggio));
        // The last case names a column that does not exist. The failed read must end in a message
        // and a result, not in an exception that leaves the load.
        const EsitoTrasferimento e = trasferisci(r.da, r.a, ImportaTutto, r.condizione);
        EXPECT_FALSE(e.eseguito) << r.messaggio;
        EXPECT_EQ(e.stessoListino, r.stesso) << r.messaggio;
    }
    // With a valid selection the user's No has to be as harmless as a refusal.
    m_boxes.expectMsgBox(ui::vbNo, "Proseguire ?");
    EXPECT_FALSE(trasferisci("L1", "L2").eseguito);
    EXPECT_EQ(righe("L2"), 1);
    EXPECT_EQ(righe("ZERO"), 0);
    EXPECT_DOUBLE_EQ(campo("L2", "P1").toDouble(), 1);
    EXPECT_EQ(m_boxes.pending(), 0);
}

// The chain has five terms in every case, joined by "+", so a negative term after the first reads
// "+-2". The terms are singles: 0.1f is really 0.100000001490116..., yet it must be written as
// "0,1".
TEST_F(TrasferisciListinoTest, DiscountChainsUseTheCommaAndFiveTerms) {
    const std::pair<std::array<float, 5>, const char*> casi[] = {
        {{10, 5, 0, 0, 0}, "10+5+0+0+0"},
        {{0, 0, 0, 0, 0}, "0+0+0+0+0"},
        {{12.5f, 0, 0, 0, 3.25f}, "12,5+0+0+0+3,25"},
        {{0.1f, 0, 0, 0, 0}, "0,1+0+0+0+0"},
        // Every term written out in full, however long: no exponent, no term cut short.
        {{-2.5f, 100, 33.3f, 1e10f, 1e-7f}, "-2,5+100+33,3+10000000000+0,0000001"},
        {{3.4028235e38f, 1.17549435e-38f, 0, 0, 0},
         "340282346638528859811704183484516925440+0,000000000000000000000000000000000000011754944"
         "+0+0+0"},
    };
    for (const auto& [s, atteso] : casi) {
        // The table uses std::array because it can be copied into a pair; the function is given a
        // plain array of five.
        const float sconti[5] = {s[0], s[1], s[2], s[3], s[4]};
        EXPECT_EQ(CatenaSconti(sconti), atteso);
    }
}

// A row the destination refuses (a list code too long for it, from a file of a wider layout):
// Yes goes on without it, No keeps what was saved before; the counts name saved rows only.
// A list longer than the keys a load reads ahead at once, a third of it already in the
// destination: across the asks every row finds its own and takes the source's price.
TEST_F(TrasferisciListinoTest, ALongListFindsEveryRowAcrossTheAsks) {
    constexpr int kRighe = 9000;
    {
        // One transaction for thousands of inserts, so they are not committed one at a time. The
        // block ends it before the load starts.
        db::Transaction tx(m_db);
        for (int i = 0; i < kRighe; ++i) {
            // Padded to four digits, Q0000 to Q8999.
            const QString c = QString("Q%1").arg(i, 4, 10, QChar('0'));
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR) VALUES (?, 'D1', 'Vite')",
                         db::ExecuteMode::FailOnError, {c});
            // The price is i + 1 and so never 0, while the rows put in L2 start at 0. Equal prices
            // after the load can then come only from the load itself.
            m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                         "VALUES ('L1', ?, 'D1', ?)", db::ExecuteMode::FailOnError, {c, i + 1});
            if (i % 3 == 0)
                m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                             "VALUES ('L2', ?, 'D1', 0)", db::ExecuteMode::FailOnError, {c});
        }
        tx.commit();
    }
    // Multiples of 3 below 9000 are 3000, as (9000 + 2) / 3 gives in whole numbers, and P1 makes
    // 3001. L1 has 9003 rows with P1, P2 and P3, so 6002 must be added.
    const int esistenti = 1 + (kRighe + 2) / 3;  // P1 and every third Q
    m_boxes.expectMsgBox(ui::vbYes, QString("Verranno importati %1 articoli").arg(kRighe + 3))
        .expectMsgBox(ui::vbOK, QString("Articoli aggiunti : %1\rArticoli aggiornati : %2")
                                    .arg(kRighe + 3 - esistenti).arg(esistenti));
    const EsitoTrasferimento e = trasferisci("L1", "L2");
    EXPECT_TRUE(e.eseguito);
    EXPECT_EQ(e.aggiornati, esistenti);
    EXPECT_EQ(righe("L2"), kRighe + 3);
    // Pairs the two lists by product and firm and counts the pairs with the same price. The total
    // of 9003 is reached only if every source row found its own destination row.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM LISTINI_DETT a INNER JOIN LISTINI_DETT b ON "
                     "a.CODICE = b.CODICE AND a.FORNITORE = b.FORNITORE WHERE a.ID_INTERNO = "
                     "'L1' AND b.ID_INTERNO = 'L2' AND a.PREZZO = b.PREZZO").toInt(), kRighe + 3);
    EXPECT_EQ(m_boxes.pending(), 0);
}

// A destination of many more rows than the selection, its row of the selected key spelt in
// lower case and standing after the others: the load still finds it and adds nothing.
TEST_F(TrasferisciListinoTest, ALargerDestinationStillFindsItsRow) {
    // L2 is rebuilt with A0 to A9 and then "p1", eleven rows against a selection of one. The count
    // must stay at 11: a twelfth row would mean that the key was compared with its case.
    m_db.execute("DELETE * FROM LISTINI_DETT WHERE ID_INTERNO='L2'");
    for (int i = 0; i < 10; ++i)
        m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                     "VALUES ('L2', ?, 'D1', 0)", db::ExecuteMode::FailOnError,
                     {QString("A%1").arg(i)});
    m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                 "VALUES ('L2', 'p1', 'D1', 1)");
    m_boxes.expectMsgBox(ui::vbYes, "Verranno importati 1 articoli")
        .expectMsgBox(ui::vbOK, "Articoli aggiunti : 0\rArticoli aggiornati : 1");
    EXPECT_TRUE(trasferisci("L1", "L2", ImportaTutto, "(#TAB#CODICE='P1')").eseguito);
    EXPECT_EQ(righe("L2"), 11);
    // The row is stored as "p1" or "P1"; the archive's own comparison finds it under either
    // spelling.
    EXPECT_EQ(campo("L2", "P1").toDouble(), 10);
    EXPECT_EQ(m_boxes.pending(), 0);
}

TEST_F(TrasferisciListinoTest, AFailingRowIsUndoneAloneAndTheCountsNameSavedRows) {
    const QString file = fileEsportato();
    {
        // The column is widened in the file only, so 80 characters fit there but not in the
        // archive, and the write of P2 fails while the other rows are good. The block closes the
        // file before the load opens it.
        db::Database f = db::Database::open(file);
        db::Field largo = *f.tableDef("LISTINI_DETT").field("CODPRO_LISTINO");
        largo.size = 255;
        f.alterField("LISTINI_DETT", "CODPRO_LISTINO", largo);
        f.execute("UPDATE LISTINI_DETT SET CODPRO_LISTINO=? WHERE CODICE='P2'",
                  db::ExecuteMode::FailOnError, {QString(80, 'x')});
    }
    // Of the four rows P1 is updated, P3 and P9 are added and P2 is refused, hence 2 and 1 and
    // three rows in L2.
    m_boxes.expectMsgBox(ui::vbYes, "Verranno importati 4")
        .expectMsgBox(ui::vbYes, "Attenzione ")
        .expectMsgBox(ui::vbOK, "Articoli aggiunti : 2\rArticoli aggiornati : 1");
    EXPECT_TRUE(CaricaDaFile(m_db, file, corrente("L2"), ImportaTutto, "TRUE", m_boxes).eseguito);
    EXPECT_TRUE(m_boxes.shown()[1].prompt.endsWith("\rContinuare ?"));
    EXPECT_EQ(righe("L2"), 3);
    EXPECT_TRUE(campo("L2", "P2").isNull());

    // The second run starts from an empty L2, so every saved row counts as added and none as
    // updated.
    m_db.execute("DELETE * FROM LISTINI_DETT WHERE ID_INTERNO='L2'");
    m_boxes.expectMsgBox(ui::vbYes, "Verranno importati 4")
        .expectMsgBox(ui::vbNo, "Attenzione ")
        .expectMsgBox(ui::vbOK, "Trasferimento completato.");
    const EsitoTrasferimento e = CaricaDaFile(m_db, file, corrente("L2"), ImportaTutto, "TRUE", m_boxes);
    // Stopping at the question is not a failed load: the rows saved before it stay and the result
    // still says the load was carried out.
    EXPECT_TRUE(e.eseguito);
    EXPECT_EQ(e.aggiornati, 0);
    EXPECT_EQ(righe("L2"), e.aggiunti);  // the rows before the failure stay, nothing after it
    EXPECT_TRUE(campo("L2", "P2").isNull());
    // The test does not fix the order in which the file is read, so it asks only that the count
    // match the table and that fewer than four rows went in.
    EXPECT_LT(e.aggiunti, 4);
}

// A transfer file written by another program: values stored as it pleases, past the layer.
void scriviGrezzo(const QString& file, const char* sql) { test::runRawSqlite(file, sql); }

// A price that is a word or a blob is refused by its row and field, never loaded as 0.
TEST_F(TrasferisciListinoTest, APriceThatIsNoNumberIsRefusedByName) {
    const QString file = fileEsportato();
    // SQLite lets a numeric column hold text or a blob, so a file can arrive with either. P2 gets
    // a word as its price and P3 a blob as its cost.
    scriviGrezzo(file, "UPDATE LISTINI_DETT SET PREZZO = 'dieci' WHERE CODICE = 'P2';"
                       "UPDATE LISTINI_DETT SET COSTO = x'00ff' WHERE CODICE = 'P3'");
    m_boxes.expectMsgBox(ui::vbYes, "Verranno importati 4")
        .expectMsgBox(ui::vbYes, "Articolo P2 (D1): Valore non numerico nel campo PREZZO")
        .expectMsgBox(ui::vbOK, "Articoli aggiunti : 1\rArticoli aggiornati : 1");
    // Both bad rows are listed in one question, which is why a single Yes covers them. P1 is then
    // updated and P9 added.
    EXPECT_TRUE(CaricaDaFile(m_db, file, corrente("L2"), ImportaTutto, "TRUE", m_boxes).eseguito);
    EXPECT_TRUE(m_boxes.shown()[1].prompt.contains(
        "Articolo P3 (D2): Valore non numerico nel campo COSTO"));
    // Null here means that the row is absent, not that it was stored with an empty price.
    EXPECT_TRUE(campo("L2", "P2").isNull());
    EXPECT_TRUE(campo("L2", "P3").isNull());
    EXPECT_EQ(campo("L2", "P9").toDouble(), 90);
}

// Figures as another program stores them (whole numbers, fractions, text with the comma, Null),
// into a row found (P1) and rows added: an amount keeps its double, a figure read as a single
// is written as that single, into a Double field (PESO) too, and Null is 0.
TEST_F(TrasferisciListinoTest, EachKindOfStoredFigureIsWrittenAsItReads) {
    // The stored values are SQL literals put into the file as they are; the other fields are what
    // must be read in L2 afterwards.
    struct Cifre {
        const char* codice;
        const char* valori;  // PREZZO, IVA, PESO, SCONTO, SC2
        double prezzo, iva, peso;
        const char* sconti;
    };
    const Cifre casi[] = {
        {"P1", "7, 22, 3, 7, 2", 7, 22, 3, "7+2+0+0+0"},
        {"P2", "0.1, 0.1, 0.1, 0.1, 1e-7", 0.1, double(0.1f), double(0.1f), "0,1+0,0000001+0+0+0"},
        {"P3", "'12,5', 5, '0,3', 1.5, '-2'", 12.5, 5, double(0.3f), "1,5+-2+0+0+0"},
        {"P9", "NULL, NULL, NULL, NULL, NULL", 0, 0, 0, "0+0+0+0+0"},
    };
    const QString file = fileEsportato();
    for (const Cifre& c : casi)
        scriviGrezzo(file, QString("UPDATE LISTINI_DETT SET (PREZZO, IVA, PESO, SCONTO, SC2) = "
                                   "(%1) WHERE CODICE = '%2'").arg(c.valori, c.codice)
                               .toUtf8().constData());
    m_boxes.expectMsgBox(ui::vbYes, "Verranno importati 4")
        .expectMsgBox(ui::vbOK, "Articoli aggiunti : 3\rArticoli aggiornati : 1");
    EXPECT_TRUE(CaricaDaFile(m_db, file, corrente("L2"), ImportaTutto, "TRUE", m_boxes).eseguito);
    for (const Cifre& c : casi) {
        // Compared exactly and not within a tolerance, because the difference between 0.1 and
        // double(0.1f) is the point of the test.
        EXPECT_EQ(campo("L2", c.codice).toDouble(), c.prezzo) << c.codice;
        EXPECT_EQ(campo("L2", c.codice, "IVA").toDouble(), c.iva) << c.codice;
        EXPECT_EQ(campo("L2", c.codice, "PESO").toDouble(), c.peso) << c.codice;
        EXPECT_EQ(campo("L2", c.codice, "SCONTOTESTO").toString(), c.sconti) << c.codice;
        EXPECT_EQ(campo("L2", c.codice, "PROVV").toDouble(), 0) << c.codice;  // Null everywhere
    }
    EXPECT_EQ(m_boxes.pending(), 0);
}

// A transfer file whose rows are a view that never ends is refused at once, never read.
TEST_F(TrasferisciListinoTest, AFileWhoseRowsAreAnEndlessViewIsRefused) {
    const QString file = fileEsportato();
    // The real table is renamed and a view takes its name, joining the rows to a recursion without
    // end. Even counting its rows would never finish, so the load has to look at what LISTINI_DETT
    // is before it queries it.
    scriviGrezzo(file, "ALTER TABLE LISTINI_DETT RENAME TO VERE;"
                       "CREATE VIEW LISTINI_DETT AS WITH RECURSIVE N(X) AS (SELECT 1 UNION ALL "
                       "SELECT X + 1 FROM N) SELECT VERE.* FROM N, VERE");
    // The only box: the file is refused before the question with the number of rows.
    m_boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(kFileNonValido));
    EXPECT_FALSE(CaricaDaFile(m_db, file, corrente("L2"), ImportaTutto, "TRUE", m_boxes).eseguito);
    EXPECT_EQ(righe("L2"), 1);
}

// The progress window's cancel, while the transfer file is read (a condition made to read a
// billion rows) and while the rows are written: the load ends with its message and nothing
// of it written.
TEST_F(TrasferisciListinoTest, ACancelledLoadStopsAndWritesNothing) {
    const QString file = fileEsportato();
    {
        db::Database f = db::Database::open(file);
        db::TableDef n;
        n.name = "N";
        db::Field v;
        v.name = "V";
        v.type = db::FieldType::Long;
        n.fields = {v};
        f.createTable(n);
        f.execute("INSERT INTO N (V) VALUES (1)");
        // Each pass doubles the table by adding 1, 2, 4 and so on to the values present, so ten
        // passes turn one row into 1024. Three copies joined make 1024 * 1024 * 1024, just over a
        // billion combinations.
        for (int i = 0; i < 10; ++i)
            f.execute(QString("INSERT INTO N (V) SELECT V + %1 FROM N").arg(1 << i));
    }
    const QString lunga = "(SELECT COUNT(*) FROM N AS A, N AS B, N AS C WHERE A.V + B.V + C.V "
                          "> 0) > 0";
    db::Interrupt annulla;
    int chiamate = 0;
    // Called again and again while a statement runs. The request is made on the third call, so it
    // arrives in the middle of the query and not before it.
    annulla.whileRunning = [&] {
        if (++chiamate == 3) annulla.request();
    };
    // Only the message of the cancel is expected: the condition is evaluated before there is a
    // number of articles to ask about.
    m_boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(kTrasferimentoAnnullato));
    EXPECT_FALSE(CaricaDaFile(m_db, file, corrente("L2"), ImportaTutto, lunga, m_boxes, {},
                              &annulla)
                     .eseguito);
    EXPECT_EQ(m_boxes.pending(), 0);

    // Cancelled after two rows were written: they go with the rest.
    db::Interrupt aMeta;
    // The progress callback gets the rows done so far and asks for the cancel at the second one.
    // The load must notice it and undo both rows.
    const auto avanza = [&](int fatte, int) {
        if (fatte == 2) aMeta.request();
    };
    m_boxes.expectMsgBox(ui::vbYes, "Verranno importati 4")
        .expectMsgBox(ui::vbOK, QString::fromUtf8(kTrasferimentoAnnullato));
    EXPECT_FALSE(CaricaDaFile(m_db, file, corrente("L2"), ImportaTutto, "TRUE", m_boxes, avanza,
                              &aMeta)
                     .eseguito);
    EXPECT_EQ(m_boxes.pending(), 0);
    EXPECT_EQ(righe("L2"), 1);
    // P1 was already in L2, so its old price shows that updates are undone as well as added rows.
    EXPECT_EQ(campo("L2", "P1").toDouble(), 1);
    // The load must let go of the interrupt when it ends, since the one it was given is a local of
    // the caller.
    EXPECT_EQ(m_db.interrupt(), nullptr);
}

// Values past a Single's range in every row: one question for the whole load, not one a row.
TEST_F(TrasferisciListinoTest, ValuesPastTheirRangeAskOnceForTheLoad) {
    const QString file = fileEsportato();
    // 1e300 fits a double but not a single, so all four rows fail for the same reason.
    scriviGrezzo(file, "UPDATE LISTINI_DETT SET PROVV = 1e300");
    m_boxes.expectMsgBox(ui::vbYes, "Verranno importati 4")
        .expectMsgBox(ui::vbNo, "Attenzione Articolo P1 (D1): ")
        .expectMsgBox(ui::vbOK, "Articoli aggiunti : 0\rArticoli aggiornati : 0");
    // The load counts as carried out although no row could be saved. There are three boxes in all,
    // and the second one names the four articles.
    EXPECT_TRUE(CaricaDaFile(m_db, file, corrente("L2"), ImportaTutto, "TRUE", m_boxes).eseguito);
    EXPECT_EQ(m_boxes.shown().size(), 3);
    EXPECT_EQ(m_boxes.shown()[1].prompt.count("Articolo "), 4);
    EXPECT_EQ(righe("L2"), 1);
}

// Another workstation, saving while the load waits on its question.
class SecondaPostazione : public test::ScriptedPrompter {
public:
    // Takes the path and not a connection, because the second workstation has to open the archive
    // on its own.
    explicit SecondaPostazione(QString archivio) : m_archivio(std::move(archivio)) {}
    // When the question about refused rows appears, writes to the archive over a second
    // connection, then lets the scripted answer follow. If the load held its write transaction
    // open while waiting, this insert would be locked out.
    int msgBox(const QString& prompt, int style, const QString& title) override {
        if (prompt.contains("Continuare ?")) {
            db::Database altra = db::Database::open(m_archivio);
            // The exception is kept as text instead of passing through the load that called this
            // method; the test prints it if the save failed.
            try {
                altra.execute("INSERT INTO VALUTE (VALUTA, CONV, NDEC) VALUES ('CHF', 1.05, 2)");
                salvato = true;
            } catch (const std::exception& e) {
                errore = QString::fromUtf8(e.what());
            }
        }
        return ScriptedPrompter::msgBox(prompt, style, title);
    }
    bool salvato = false;
    QString errore;

private:
    QString m_archivio;
};

TEST_F(TrasferisciListinoTest, NoTransactionStaysOpenAcrossTheQuestion) {
    const QString file = fileEsportato();
    scriviGrezzo(file, "UPDATE LISTINI_DETT SET PREZZO = 'dieci' WHERE CODICE = 'P2'");
    // Used in place of the fixture's prompter, so the boxes are queued on this object.
    SecondaPostazione boxes(m_db.name());
    // The first box does not contain "Continuare ?", so the second connection is opened only at
    // the question about the bad price of P2.
    boxes.expectMsgBox(ui::vbYes, "Verranno importati 4")
        .expectMsgBox(ui::vbYes, "Continuare ?")
        .expectMsgBox(ui::vbOK, "Trasferimento completato.");
    EXPECT_TRUE(CaricaDaFile(m_db, file, corrente("L2"), ImportaTutto, "TRUE", boxes).eseguito);
    EXPECT_TRUE(boxes.salvato) << boxes.errore.toStdString();
    // Read through the first connection, to show that the other one's row was really committed.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM VALUTE WHERE VALUTA = 'CHF'").toInt(), 1);
}

TEST_F(TrasferisciListinoTest, AFileOfSeveralHeadsLoadsItsFirst) {
    const QString file = fileEsportato();
    {
        db::Database f = db::Database::open(file);
        // The second head is in Lire. Had the load taken it, the question would carry the note on
        // the conversion, so the missing "Dlgs" shows that the first head was used.
        f.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA) VALUES ('ALTRO', 'Altro', 'Lire')");
    }
    m_boxes.expectMsgBox(ui::vbYes, "Verranno importati 4 articoli dal listino << Listino L1 >>")
        .expectMsgBox(ui::vbOK, "Articoli aggiunti : 3");
    EXPECT_TRUE(CaricaDaFile(m_db, file, corrente("L2"), ImportaTutto, "TRUE", m_boxes).eseguito);
    EXPECT_FALSE(m_boxes.shown()[0].prompt.contains("Dlgs"));
}

// Three files, three messages: plain text that is no database, an archive with a head but no table
// of rows, and one with all the tables but no head.
TEST_F(TrasferisciListinoTest, FilesThatHoldNoListAreRefused) {
    const QString testo = m_dir.file("testo.ovy");
    {
        QFile f(testo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("non sono un archivio");
    }
    const QString senzaRighe = m_dir.file("senzarighe.ovy");
    const QString vuoto = m_dir.file("vuoto.ovy");
    for (const QString& percorso : {senzaRighe, vuoto}) {
        db::Database f = db::Database::create(percorso);
        // Only the structure is copied, so the tables start empty.
        for (const char* t : {"PRODOTTI", "LISTINI"}) schema::CopiaTabella(m_db, f, t);
        if (percorso == vuoto) schema::CopiaTabella(m_db, f, "LISTINI_DETT");
        else f.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR) VALUES ('X', 'X')");
        // Closed before the hash is taken, so that the file on disk is complete.
        f.close();
    }
    const std::pair<QString, const char*> casi[] = {
        {testo, kFileNonValido}, {senzaRighe, kListinoNonValido}, {vuoto, kNessunListino}};
    for (const auto& [percorso, messaggio] : casi) {
        // A refused file must also come out unchanged, as the load may have opened it before it
        // could tell.
        const QByteArray prima = impronta(percorso);
        m_boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(messaggio));
        EXPECT_FALSE(CaricaDaFile(m_db, percorso, corrente("L2"), ImportaTutto, "TRUE", m_boxes).eseguito);
        EXPECT_EQ(impronta(percorso), prima) << messaggio;
    }
    EXPECT_EQ(m_boxes.pending(), 0);
    EXPECT_EQ(righe("L2"), 1);
}

// The main list of a file, 600 products read in the order written: among generic ones (a third
// of them already in the destination), keys met twice in a row, far apart and about the 256th
// row, keys differing by case or accent alone, a letter written with its combining mark, and
// a row the destination refuses (a list code too long) between two rows of its key.
struct CasoCaricoLungo {
    // Each case is one load of the long file; where two values are given, the first is for an
    // archive in a file and the second for a server.
    const char* nome;
    const char* destinazione;
    int opzione;
    int risposta;  // to the refused row's question; 0: none asked
    int aggiunti[2], aggiornati[2];      // on a file, on a server
    // The text also shows which spelling of a key was left. An update takes over the source's
    // spelling, so the "dup2" of the destination becomes "DUP2" with the price of row 300.
    const char* speciali[2];             // CODICE|PREZZO of the rows not generic, sorted
};
// The first case in figures: the destination has 195 generic keys and dup2, which Dup2 and DUP2
// both find, so 197 updates. The rows dup1, Rif and bordo find rows added earlier in the same load
// and make it 200. One row of the 600 is refused, leaving 399 added. On a server the accented
// pairs match too, which moves 2 from added to updated. When the load stops at row 128, only the
// 128 rows before it count: 85 and 43.
const CasoCaricoLungo kCarichiLunghi[] = {
    {"all_skip_refused", "L2", ImportaTutto, ui::vbYes, {399, 397}, {200, 202},
     {"CAF\xC3\x89|20,DUP2|300,NAI\xCC\x88" "F|40,Rif|129,bordo|256,cafe|30,caf\xC3\xA9|21,"
      "dup1|11,na\xC3\xAF" "f|41",
      "DUP2|300,Rif|129,bordo|256,cafe|30,caf\xC3\xA9|21,dup1|11,na\xC3\xAF" "f|41"}},
    {"all_stop_at_refused", "L2", ImportaTutto, ui::vbNo, {85, 83}, {43, 45},
     {"CAF\xC3\x89|20,Dup2|100,NAI\xCC\x88" "F|40,RIF|127,cafe|30,caf\xC3\xA9|21,dup1|11,"
      "na\xC3\xAF" "f|41",
      "Dup2|100,RIF|127,cafe|30,caf\xC3\xA9|21,dup1|11,na\xC3\xAF" "f|41"}},
    {"new_only", "L2", SoloNuovi, 0, {399, 397}, {0, 0},
     {"BORDO|255,CAF\xC3\x89|20,DUP1|10,NAI\xCC\x88" "F|40,RIF|127,cafe|30,caf\xC3\xA9|21,dup2|1,"
      "na\xC3\xAF" "f|41",
      "BORDO|255,CAF\xC3\x89|20,DUP1|10,NAI\xCC\x88" "F|40,RIF|127,cafe|30,dup2|1"}},
    {"existing_only", "L2", SoloEsistenti, 0, {0, 0}, {197, 197}, {"DUP2|300", "DUP2|300"}},
    {"main_all_skip_refused", "PRINCIPALE", ImportaTutto, ui::vbYes, {399, 397}, {200, 202},
     {"CAF\xC3\x89|20,DUP2|300,NAI\xCC\x88" "F|40,Rif|129,bordo|256,cafe|30,caf\xC3\xA9|21,"
      "dup1|11,na\xC3\xAF" "f|41",
      "DUP2|300,Rif|129,bordo|256,cafe|30,caf\xC3\xA9|21,dup1|11,na\xC3\xAF" "f|41"}},
    {"main_all_stop_at_refused", "PRINCIPALE", ImportaTutto, ui::vbNo, {85, 83}, {43, 45},
     {"CAF\xC3\x89|20,Dup2|100,NAI\xCC\x88" "F|40,RIF|127,cafe|30,caf\xC3\xA9|21,dup1|11,"
      "na\xC3\xAF" "f|41",
      "Dup2|100,RIF|127,cafe|30,caf\xC3\xA9|21,dup1|11,na\xC3\xAF" "f|41"}},
    {"main_new_only", "PRINCIPALE", SoloNuovi, 0, {399, 397}, {0, 0},
     {"BORDO|255,CAF\xC3\x89|20,DUP1|10,NAI\xCC\x88" "F|40,RIF|127,cafe|30,caf\xC3\xA9|21,dup2|1,"
      "na\xC3\xAF" "f|41",
      "BORDO|255,CAF\xC3\x89|20,DUP1|10,NAI\xCC\x88" "F|40,RIF|127,cafe|30,dup2|1"}},
    {"main_existing_only", "PRINCIPALE", SoloEsistenti, 0, {0, 0}, {197, 197},
     {"DUP2|300", "DUP2|300"}},
};

// Builds the long file and the destination, and reads back the keys that are not generic. Generic
// keys are checked through the counts alone.
class CaricoLungoTest : public TrasferisciListinoTest,
                        public ::testing::WithParamInterface<CasoCaricoLungo> {
protected:
    static constexpr int kProdotti = 600;
    // Gives the key of a row: a special one where the table has it, otherwise G and three digits,
    // such as G007. The literals are split before "F" and "f" because those letters are hex digits
    // and would be read as part of the escape.
    static QString codice(int i) {
        static const QHash<int, QString> speciali = {
            {10, "DUP1"}, {11, "dup1"}, {20, QString::fromUtf8("CAF\xC3\x89")},
            {21, QString::fromUtf8("caf\xC3\xA9")}, {30, "cafe"},
            {40, QString::fromUtf8("NAI\xCC\x88" "F")}, {41, QString::fromUtf8("na\xC3\xAF" "f")},
            {100, "Dup2"}, {300, "DUP2"}, {127, "RIF"}, {128, "rif"}, {129, "Rif"},
            {255, "BORDO"}, {256, "bordo"}};
        return speciali.value(i, QString("G%1").arg(i, 3, 10, QChar('0')));
    }
    // No special key starts with G or P, so the first letter is enough. P covers the cards that
    // SetUp puts in the main list.
    static bool generico(const QString& c) { return c.startsWith('G') || c.startsWith('P'); }
    QString fileLungo() {
        const QString file = m_dir.file("lungo.ovy");
        db::Database f = db::Database::create(file);
        for (const char* t : {"PRODOTTI", "LISTINI", "LISTINI_DETT"}) schema::CopiaTabella(m_db, f, t);
        // Wider in the file than in the archive, so that row 128 can be stored here with 80
        // characters and is then refused by the destination.
        db::Field largo = *f.tableDef("PRODOTTI").field("CODPRO_LISTINO");
        largo.size = 255;
        f.alterField("PRODOTTI", "CODPRO_LISTINO", largo);
        f.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA) VALUES ('PRINCIPALE', "
                  "'Principale', 'Euro')");
        {
            db::Transaction tx(f);
            // The price is the row number. Among the special keys it tells which row was the last
            // one written: Rif|129 comes from row 129 and not from row 127.
            for (int i = 0; i < kProdotti; ++i)
                f.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PREZZO, "
                          "CODPRO_LISTINO) VALUES (?, 'D1', 'Articolo', ?, ?)",
                          db::ExecuteMode::FailOnError,
                          {codice(i), i, i == 128 ? QString(80, 'x') : QString("L%1").arg(i)});
            tx.commit();
        }
        f.close();
        return file;
    }
    // A third of the generic keys and the lower-case dup2 are in the destination, price 1.
    void destinazione(const QString& lista) {
        QStringList chiavi{"dup2"};
        // Steps over the special keys that fall on a multiple of 3, such as 21 and 300, so of
        // those only the "dup2" added by hand is present beforehand.
        for (int i = 0; i < kProdotti; i += 3)
            if (generico(codice(i))) chiavi << codice(i);
        db::Transaction tx(m_db);
        for (const QString& c : chiavi) {
            if (lista == "PRINCIPALE")
                m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PREZZO) VALUES "
                             "(?, 'D1', 'Vecchio', 1)", db::ExecuteMode::FailOnError, {c});
            else
                m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE, PREZZO) "
                             "VALUES (?, ?, 'D1', 1)", db::ExecuteMode::FailOnError, {lista, c});
        }
        tx.commit();
    }
    QString speciali(const QString& lista) {
        const QString sql = lista == "PRINCIPALE"
            ? QStringLiteral("SELECT CODICE, PREZZO FROM PRODOTTI")
            : QStringLiteral("SELECT CODICE, PREZZO FROM LISTINI_DETT WHERE ID_INTERNO='L2'");
        QStringList righe;
        for (db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot); !rs.eof();
             rs.moveNext())
            if (!generico(rs.value(0).toString()))
                righe << rs.value(0).toString() + '|' + QString::number(rs.value(1).toDouble());
        // Sorted here by character code and not by the query, because the two engines may order
        // case and accents differently and the expected text is fixed.
        std::sort(righe.begin(), righe.end());
        return righe.join(',');
    }
};

// On a server the rows a load writes are looked up many at a time; each row still finds what
// it would find after the rows before it were written, as the archive compares keys (accents
// count on both engines, case of accented letters on a server only).
TEST_P(CaricoLungoTest, RowsMetTwiceAndRefusedRowsComeOutAsOneRowAtATime) {
    // A key may repeat inside the file, so a row must also find what the load itself wrote shortly
    // before, even when the lookups are done in groups.
    const CasoCaricoLungo& c = GetParam();
    // Picks the column of expected values, since the engine decides whether accented letters in
    // different case are the same key.
    const int motore = test::archivesOnServer() ? 1 : 0;
    const QString file = fileLungo();
    destinazione(c.destinazione);
    m_boxes.expectMsgBox(ui::vbYes, "Verranno importati 600 articoli");
    // Only the ImportaTutto cases ask. With SoloNuovi row 128 finds the RIF just added and is
    // skipped, and with SoloEsistenti it finds nothing to update, so in neither case is its long
    // code written.
    if (c.risposta) m_boxes.expectMsgBox(c.risposta, "Attenzione Articolo rif (D1): ");
    m_boxes.expectMsgBox(ui::vbOK, QString("Trasferimento completato.\rArticoli aggiunti : %1\r"
                                           "Articoli aggiornati : %2")
                                       .arg(c.aggiunti[motore]).arg(c.aggiornati[motore]));
    const EsitoTrasferimento e =
        CaricaDaFile(m_db, file, corrente(c.destinazione), c.opzione, "TRUE", m_boxes);
    EXPECT_TRUE(e.eseguito);
    EXPECT_EQ(e.aggiunti, c.aggiunti[motore]);
    EXPECT_EQ(e.aggiornati, c.aggiornati[motore]);
    // Compares the spelling and price of the special keys, which the counts alone would not
    // reveal.
    EXPECT_EQ(speciali(c.destinazione).toStdString(), QString::fromUtf8(c.speciali[motore]).toStdString());
    EXPECT_EQ(m_boxes.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaricoLungoTest, ::testing::ValuesIn(kCarichiLunghi),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace ordivo::pricing
