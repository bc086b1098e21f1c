// Change of the reference currency over a small archive, and the recount of listed documents.
#include "documents/conversions/FModValRifLogic.h"
#include "documents/conversions/FConteggiaDocLogic.h"

#include "OffertaTestArchive.h"

#include "support/ScriptedPrompter.h"
#include "support/TestBackend.h"

#include "documents/engine/RicalcolaDocumento.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace ordivo::documents {
namespace {

using ordivo::test::ScriptedPrompter;

// The rate also serves as an amount in the test data, so that converted figures come out round:
// 1936.27 / 1936.27 = 1.
constexpr double kLire = 1936.27;

// Sets up Euro as the reference with one fixed and one variable currency beside it, two price
// lists, a due date and a recounted order. The tests convert this archive to LIT or check that it
// stays as it was.
class ModValRifTest : public test::OffertaArchiveTest {
protected:
    void SetUp() override
    {
        OffertaArchiveTest::SetUp();
        m_db.execute("UPDATE VALUTE SET RIF=True, TIPO='F' WHERE VALUTA='Euro'");
        insert("VALUTE", {{"VALUTA", "LIT"}, {"CONV", kLire}, {"TIPO", "F"}, {"RIF", false}});
        // Type V keeps USD out of the choice of reference, though its rate still has to be
        // converted.
        insert("VALUTE", {{"VALUTA", "USD"}, {"CONV", 2}, {"TIPO", "V"}, {"RIF", false}});
        insert("LISTINI", {{"ID_INTERNO", "PRINCIPALE"}, {"VALUTA", "Euro"}});
        insert("LISTINI", {{"ID_INTERNO", "ALTRO"}, {"VALUTA", "USD"}});
        insert("LISTINI_DETT", {{"ID_INTERNO", "ALTRO"}, {"CODICE", "P1"}, {"FORNITORE", "F1"},
                                {"PREZZO", 100}});
        insert("PAGAM", {{"IDPAG", 1}, {"ID_FAT", 5}, {"VALUTA", "Euro"}, {"FATTCONV", 1},
                         {"IMPORTO_VAL", kLire}, {"IMPORTO", kLire}});
        documento(50, "0001", "F1", "Ordine");
        riga(50, 1, "F1", 1, 0, 0, {{"PREZZO_VAL", kLire * 3}});
        // The order is recounted here so that its base amounts are filled in before a test
        // converts them.
        db::Recordset h = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY=50");
        double a = 0, b = 0, c = 0;
        RicalcolaDocumento(m_db, "O", &h, nullptr, a, b, c);
    }
    double num(const QString& sql) { return campo(sql).toDouble(); }
};

TEST_F(ModValRifTest, OnlyFixedRateCurrenciesOtherThanTheReferenceAreOffered)
{
    EXPECT_EQ(ValuteDiRiferimentoPossibili(m_db), QStringList{"LIT"});
    const auto elementi = InizializzaStruct();
    ASSERT_EQ(elementi.size(), 17u);
    // The order of the elements is also the order of the run, so the first and last are pinned
    // down.
    EXPECT_EQ(elementi[0].descrizione, "Definizione Valute");
    EXPECT_EQ(elementi[16].NomeTab, "TIPOINT");
}

TEST_F(ModValRifTest, TheWorkedFiguresWithTheNewReference)
{
    QStringList stati;
    AvanzamentoValRif a;
    // The callback keeps just the text; the element's index is not needed.
    a.elemento = [&](int, const QString& s) { stati << s; };
    AvviaConversione(m_db, "LIT", a);

    ASSERT_EQ(stati.size(), 17);
    EXPECT_EQ(stati.front(), "Aggiornamento Definizione Valute");
    EXPECT_EQ(stati.back(), "Aggiornamento Tabella Attivita");
    EXPECT_DOUBLE_EQ(num("SELECT CONV FROM VALUTE WHERE VALUTA='LIT'"), 1);
    EXPECT_EQ(campo("SELECT RIF FROM VALUTE WHERE VALUTA='LIT'").toBool(), true);
    // The old reference gets the inverse rate, and the other currencies are divided by the same
    // number, so USD goes from 2 to 2 / 1936.27.
    EXPECT_DOUBLE_EQ(num("SELECT CONV FROM VALUTE WHERE VALUTA='Euro'"), 1 / kLire);
    EXPECT_EQ(campo("SELECT RIF FROM VALUTE WHERE VALUTA='Euro'").toBool(), false);
    EXPECT_DOUBLE_EQ(num("SELECT CONV FROM VALUTE WHERE VALUTA='USD'"), 2 / kLire);
    // Documents: the factor divided, base amounts recomputed, "_VAL" amounts untouched.
    EXPECT_NEAR(num("SELECT FATTCONV FROM VENDITE WHERE ID_KEY=50"), 1 / kLire, 1e-9);
    // The prices are compared with less precision than the rates, the base price to within 0.001.
    EXPECT_FLOAT_EQ(num("SELECT PREZZO_VAL FROM DETT_ORD WHERE ID_KEY=50"), kLire * 3);
    // The price of 3 x 1936.27 times the new factor of 1 / 1936.27 gives 3.
    EXPECT_NEAR(num("SELECT PREZZO FROM DETT_ORD WHERE ID_KEY=50"), 3, 0.001);
    // A simple table: listed fields divided, empty ones left empty, "_VAL" left alone.
    EXPECT_DOUBLE_EQ(num("SELECT IMPORTO FROM PAGAM"), 1);
    EXPECT_DOUBLE_EQ(num("SELECT IMPORTO_VAL FROM PAGAM"), kLire);
    EXPECT_DOUBLE_EQ(num("SELECT FATTCONV FROM PAGAM"), 1 / kLire);
    // PAGATO was not filled in by the set-up, and the division must not turn its Null into 0.
    EXPECT_TRUE(campo("SELECT PAGATO FROM PAGAM").isNull());
    // Only the main list takes the new currency; other lists' rows are not converted.
    EXPECT_EQ(campo("SELECT VALUTA FROM LISTINI WHERE ID_INTERNO='PRINCIPALE'").toString(), "LIT");
    EXPECT_EQ(campo("SELECT VALUTA FROM LISTINI WHERE ID_INTERNO='ALTRO'").toString(), "USD");
    EXPECT_DOUBLE_EQ(num("SELECT PREZZO FROM LISTINI_DETT"), 100);
}

TEST_F(ModValRifTest, ACurrencyOutsideTheListRunsNothing)
{
    // USD is of type V, Euro is already the reference and XYZ has no row in VALUTE. Each must
    // throw before the first write.
    for (const char* codice : {"USD", "Euro", "XYZ", ""}) {
        EXPECT_THROW(AvviaConversione(m_db, codice), db::Error) << codice;
        EXPECT_EQ(campo("SELECT RIF FROM VALUTE WHERE VALUTA='Euro'").toBool(), true);
        EXPECT_DOUBLE_EQ(num("SELECT IMPORTO FROM PAGAM"), kLire);
    }
}

// The documents are recalculated in the run's own transaction: a table refusing its change
// after them leaves every document, its rows and the currencies as they were.
TEST_F(ModValRifTest, ARefusalAfterTheDocumentsLeavesThemAsTheyWere)
{
    if (ordivo::test::archivesOnServer())
        GTEST_SKIP() << "the refusal is a trigger put into the archive file";
    // A second order with another factor shows that each document gets its own values back.
    documento(51, "0002", "F1", "Ordine", {{"FATTCONV", 2}});
    riga(51, 1, "F1", 2, 0, 0, {{"PREZZO_VAL", 7}});
    // Reads the base prices and factors of both orders in a fixed order, so that the lists from
    // before and after can be compared whole.
    const auto letti = [&] {
        QVariantList v;
        for (const char* sql : {"SELECT PREZZO FROM DETT_ORD WHERE ID_KEY=50",
                                "SELECT PREZZO FROM DETT_ORD WHERE ID_KEY=51",
                                "SELECT FATTCONV FROM VENDITE WHERE ID_KEY=50",
                                "SELECT FATTCONV FROM VENDITE WHERE ID_KEY=51"})
            v << campo(sql);
        return v;
    };
    const QVariantList prima = letti();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(mainPath().toUtf8().constData(), &raw), SQLITE_OK);
    // The trigger makes an update of PAGAM fail, and that table comes after the documents.
    // RAISE(ABORT) undoes only the failing statement, so the documents can return to their old
    // values only if the run rolls back its own transaction.
    const int rc = sqlite3_exec(raw,
                                "CREATE TRIGGER PAGAM_REFUSED BEFORE UPDATE ON PAGAM "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                                nullptr, nullptr, nullptr);
    // The second connection is closed before the result is checked, so a failed assertion does not
    // leave the file open.
    sqlite3_close(raw);
    ASSERT_EQ(rc, SQLITE_OK);

    QStringList stati;
    AvanzamentoValRif a;
    a.elemento = [&](int, const QString& s) { stati << s; };
    EXPECT_THROW(AvviaConversione(m_db, "LIT", a), db::Error);
    // The list is in memory and survives the rollback, so it shows how far the run came.
    EXPECT_TRUE(stati.contains("Aggiornamento Scadenze Pagamento"));  // the documents ran
    EXPECT_EQ(letti(), prima);
    EXPECT_EQ(campo("SELECT RIF FROM VALUTE WHERE VALUTA='Euro'").toBool(), true);
    EXPECT_DOUBLE_EQ(num("SELECT IMPORTO FROM PAGAM"), kLire);
}

TEST_F(ModValRifTest, RecountWalksEveryListedDocumentOnce)
{
    documento(51, "0002", "F1", "Ordine");
    riga(51, 1, "F1", 2, 0);
    // Zeroing the rows of both orders makes it visible which one was recounted.
    m_db.execute("UPDATE DETT_ORD SET PREZZO=0, IMPORTO=0");
    EXPECT_FALSE(ConteggioPossibile(nullptr));
    db::Recordset vuoto = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY=-1");
    EXPECT_FALSE(ConteggioPossibile(&vuoto));

    // Only order 51 is listed, though the archive also holds 50 from the set-up.
    db::Recordset elenco = m_db.openRecordset("SELECT * FROM VENDITE WHERE ID_KEY=51");
    ASSERT_TRUE(ConteggioPossibile(&elenco));
    QList<QPair<int, int>> passi;
    ScriptedPrompter p;
    ASSERT_TRUE(AvviaConteggio(m_db, elenco, "O",
                               [&](int v, int m) { passi << qMakePair(v, m); }, p));
    // Progress is reported as value and maximum, once before the single document and once after
    // it.
    EXPECT_EQ(passi, (QList<QPair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_DOUBLE_EQ(num("SELECT PREZZO FROM DETT_ORD WHERE ID_KEY=51"), 10);
    // Documents outside the list stay as they were.
    EXPECT_DOUBLE_EQ(num("SELECT PREZZO FROM DETT_ORD WHERE ID_KEY=50"), 0);
}

}  // namespace
}  // namespace ordivo::documents
