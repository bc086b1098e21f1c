// Currency change of documents: amounts in document currency follow a change of currency, base
// amounts follow the factor, and due dates, links and collections come along.
#include "documents/conversions/FModValuteLogic.h"

#include "OffertaTestArchive.h"

#include "support/ScriptedPrompter.h"

#include "documents/engine/RicalcolaDocumento.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

using ordivo::test::ScriptedPrompter;

// Sets up an invoice with its due date and collection. Each test stages a changed copy in the
// scratch database, applies it and compares the amounts in the archive, which are scaled by the
// old factor over the new one when the currency changes.
class ModValuteTest : public test::OffertaArchiveTest {
protected:
    void SetUp() override
    {
        OffertaArchiveTest::SetUp();
        m_db.execute("UPDATE VALUTE SET RIF=True, TIPO='F' WHERE VALUTA='Euro'");
        insert("VALUTE", {{"VALUTA", "USD"}, {"NDEC", 2}, {"CONV", 0.8}});
        // This currency exists but has no usable factor, which the check of typed currencies has
        // to refuse.
        insert("VALUTE", {{"VALUTA", "ZERO"}, {"NDEC", 2}, {"CONV", 0}});
        insert("FATTURE", {{"ID_KEY", 100}, {"NUMFAT", "F1"}, {"CODDITTA", "F1"},
                           {"CODCLI", "C1"}, {"DATA", QDate(2026, 3, 2)}, {"VALUTA", "Euro"},
                           {"FATTCONV", 1}, {"SPTRASPORTO_VAL", 8}, {"MODPAG", "RB"}});
        insert("DETT_FAT", {{"ID_KEY", 100}, {"RIGA", 1}, {"CODPRO", "P1"}, {"DITTA", "F1"},
                            {"QTA", 2}, {"PREZZO_VAL", 10}, {"LIB1", 22}, {"CONFEZIONE", 1}});
        // The recount fills the base amounts, so a test can tell whether they were kept or
        // recomputed.
        ricalcola("F", "FATTURE", 100);
        // The three tables are linked step by step: the due date points to the invoice by ID_FAT,
        // its settlement shares IDPAG 1, and the collection shares IDRIS 7.
        insert("PAGAM", {{"IDPAG", 1}, {"ID_FAT", 100}, {"VALUTA", "Euro"}, {"FATTCONV", 1},
                         {"IMPORTO_VAL", 100}, {"IMPORTO", 100}});
        insert("PAGAM_RISOLTI", {{"IDPAG", 1}, {"IDRIS", 7}, {"VALUTA", "Euro"},
                                 {"FATTCONV", 1}, {"IMPORTO_VAL", 40}, {"IMPORTO", 40}});
        // The collection has a factor of 0 where the other two have 1, which makes it follow a
        // different path below.
        insert("RISOLTI", {{"IDRIS", 7}, {"VALUTA", "Euro"}, {"FATTCONV", 0},
                           {"IMPORTO_VAL", 40}, {"IMPORTO", 40}});
    }
    void ricalcola(const QString& tipo, const QString& tabella, qint32 id)
    {
        // The table name goes into the text because it cannot be bound; the key is passed as a
        // parameter.
        db::Recordset h = m_db.openRecordset(QString("SELECT * FROM %1 WHERE ID_KEY=?").arg(tabella),
                                             db::RecordsetType::Dynaset, {id});
        double a = 0, b = 0, c = 0;
        RicalcolaDocumento(m_db, tipo, &h, nullptr, a, b, c);
    }
    // What the browser does before opening the window.
    void stage(const QString& tabella, qint32 id, const QString& valuta, const QVariant& fattore)
    {
        // Emptying the table first leaves a single staged document, which is why the update below
        // needs no WHERE.
        m_scratch.execute("DELETE * FROM " + tabella);
        m_db.execute("INSERT INTO " + tabella + " IN " + db::jetText(m_scratch.name())
                         + " SELECT * FROM " + tabella + " WHERE ID_KEY=?",
                     db::ExecuteMode::FailOnError, {id});
        // Only the staged copy takes the new values. The archive keeps the old currency and
        // factor, and the change is worked out from the difference.
        m_scratch.execute("UPDATE " + tabella + " SET VALUTA=?, FATTCONV=?",
                          db::ExecuteMode::FailOnError, {valuta, fattore});
    }
    double num(const QString& sql) { return campo(sql).toDouble(); }
};

TEST_F(ModValuteTest, ANewCurrencyScalesDocumentAmountsAndKeepsTheBaseOnes)
{
    const double prezzo = num("SELECT PREZZO FROM DETT_FAT WHERE ID_KEY=100");
    ASSERT_EQ(prezzo, 10);
    stage("FATTURE", 100, "USD", 0.8);
    ScriptedPrompter p;
    // Starting at -1 tells a callback that was not called from one that reported 0.
    int ultimo = -1;
    ASSERT_TRUE(ApplicaModificheValuta(m_db, m_scratch, "F", false,
                                       [&](int v, int) { ultimo = v; }, p));
    EXPECT_EQ(ultimo, 1);
    EXPECT_EQ(campo("SELECT VALUTA FROM FATTURE WHERE ID_KEY=100").toString(), "USD");
    // The price of 10 goes from factor 1 to 0.8: 10 x 1 / 0.8 = 12.5. The transport cost goes from
    // 8 to 10 in the same way.
    EXPECT_DOUBLE_EQ(num("SELECT PREZZO_VAL FROM DETT_FAT WHERE ID_KEY=100"), 12.5);
    EXPECT_DOUBLE_EQ(num("SELECT SPTRASPORTO_VAL FROM FATTURE WHERE ID_KEY=100"), 10);
    // The two changes cancel out in the base currency: 12.5 x 0.8 is again 10.
    EXPECT_DOUBLE_EQ(num("SELECT PREZZO FROM DETT_FAT WHERE ID_KEY=100"), prezzo);
    // The box unticked: due dates stay as they were.
    EXPECT_EQ(campo("SELECT VALUTA FROM PAGAM WHERE IDPAG=1").toString(), "Euro");
}

TEST_F(ModValuteTest, OnlyTheFactorRecomputesBaseAmountsAndDueDatesFollow)
{
    // The currency stays Euro, so the amounts in document currency are kept and the base ones
    // follow the factor: 10 x 0.5 = 5.
    stage("FATTURE", 100, "Euro", 0.5);
    ScriptedPrompter p;
    // An empty progress callback is accepted, so a caller need not supply one.
    ASSERT_TRUE(ApplicaModificheValuta(m_db, m_scratch, "F", true, {}, p));
    EXPECT_DOUBLE_EQ(num("SELECT PREZZO_VAL FROM DETT_FAT WHERE ID_KEY=100"), 10);
    EXPECT_DOUBLE_EQ(num("SELECT PREZZO FROM DETT_FAT WHERE ID_KEY=100"), 5);
    for (const char* t : {"PAGAM", "PAGAM_RISOLTI", "RISOLTI"}) {
        SCOPED_TRACE(t);
        EXPECT_DOUBLE_EQ(num(QString("SELECT FATTCONV FROM %1").arg(t)), 0.5);
        const double val = num(QString("SELECT IMPORTO_VAL FROM %1").arg(t));
        // The base amount is recomputed from the document amount in all three tables: 100 gives 50
        // for the due date and 40 gives 20 for the others.
        EXPECT_DOUBLE_EQ(num(QString("SELECT IMPORTO FROM %1").arg(t)), val * 0.5);
    }
    EXPECT_DOUBLE_EQ(num("SELECT IMPORTO_VAL FROM PAGAM"), 100);
}

TEST_F(ModValuteTest, DueDatesTakeTheNewCurrencyByTheirOwnFactor)
{
    stage("FATTURE", 100, "USD", 0.8);
    ScriptedPrompter p;
    ASSERT_TRUE(ApplicaModificheValuta(m_db, m_scratch, "F", true, {}, p));
    // The due date scales like the invoice, 100 / 0.8 = 125, and its base amount stays at 100. The
    // settlement goes from 40 to 50.
    EXPECT_DOUBLE_EQ(num("SELECT IMPORTO_VAL FROM PAGAM"), 125);
    EXPECT_DOUBLE_EQ(num("SELECT IMPORTO FROM PAGAM"), 100);
    EXPECT_DOUBLE_EQ(num("SELECT IMPORTO_VAL FROM PAGAM_RISOLTI"), 50);
    // A collection with no factor of its own keeps its amount in document currency.
    EXPECT_DOUBLE_EQ(num("SELECT IMPORTO_VAL FROM RISOLTI"), 40);
    // As the document amount of 40 is kept, the base amount has to move instead: 40 x 0.8 = 32.
    EXPECT_DOUBLE_EQ(num("SELECT IMPORTO FROM RISOLTI"), 32);
    EXPECT_EQ(campo("SELECT VALUTA FROM RISOLTI").toString(), "USD");
}

TEST_F(ModValuteTest, AStoredFactorOfZeroCountsAsOne)
{
    // Dividing by or scaling with 0 would lose the price, so the old factor is read as 1 and the
    // result is the same 10 / 0.8.
    m_db.execute("UPDATE FATTURE SET FATTCONV=0");
    stage("FATTURE", 100, "USD", 0.8);
    ScriptedPrompter p;
    ASSERT_TRUE(ApplicaModificheValuta(m_db, m_scratch, "F", false, {}, p));
    EXPECT_DOUBLE_EQ(num("SELECT PREZZO_VAL FROM DETT_FAT WHERE ID_KEY=100"), 12.5);
}

TEST_F(ModValuteTest, RefusalsWriteNothing)
{
    // A document with no usable factor is named before anything is written.
    for (const QVariant& fattore : {QVariant(0), QVariant()}) {
        stage("FATTURE", 100, "USD", fattore);
        ScriptedPrompter p;
        // The message names the invoice by number and date, so the user can find it in the list.
        p.expectMsgBox(ui::vbOK, "F1 del 02/03/2026");
        EXPECT_FALSE(ApplicaModificheValuta(m_db, m_scratch, "F", true, {}, p));
        EXPECT_EQ(campo("SELECT VALUTA FROM FATTURE").toString(), "Euro");
        // Nothing pending means that the box was really shown, not just that the call returned
        // false.
        EXPECT_EQ(p.pending(), 0);
    }
    // The collections warning answered No.
    stage("FATTURE", 100, "USD", 0.8);
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbNo, "Proseguire comunque ?");
    EXPECT_FALSE(ControllaIncassiCollegati(m_db, m_scratch, "F", true, p));
    // Only one answer was queued. With the box unticked, or for orders, the check passes without
    // asking.
    EXPECT_TRUE(ControllaIncassiCollegati(m_db, m_scratch, "F", false, p));
    EXPECT_TRUE(ControllaIncassiCollegati(m_db, m_scratch, "O", true, p));
    EXPECT_EQ(p.pending(), 0);
}

TEST_F(ModValuteTest, TypedCurrenciesAndFactorsAreChecked)
{
    struct Case { const char* id; const char* text; bool ok; const char* msg; };
    // The decimal sign is a comma here. Zero and negative factors share one message, while text
    // gets its own.
    const Case fattori[] = {{"number", "0,75", true, ""},
                            {"text", "x", false, "Occorre immettere un valore numerico."},
                            {"zero", "0", false, "Il fattore di conversione non puo' essere nullo o negativo."},
                            {"negative", "-2", false, "Il fattore di conversione non puo' essere nullo o negativo."}};
    for (const Case& k : fattori) {
        ScriptedPrompter p;
        // A box is queued only for the refused cases; the valid ones must pass without any.
        if (!k.ok) p.expectMsgBox(ui::vbOK, k.msg);
        EXPECT_EQ(ValidaFattoreConversione(k.text, p), k.ok) << k.id;
        EXPECT_EQ(p.pending(), 0) << k.id;
    }
    // ZERO is in the table but has a factor of 0, so it gets the same refusal as a code that is
    // missing.
    const Case valute[] = {{"known", "USD", true, ""},
                           {"zero_factor", "ZERO", false, "Valuta non valida."},
                           {"missing", "XYZ", false, "Valuta non valida."}};
    for (const Case& k : valute) {
        ScriptedPrompter p;
        if (!k.ok) p.expectMsgBox(ui::vbOK, k.msg);
        EXPECT_EQ(ValidaValutaDocumento(m_db, k.text, p), k.ok) << k.id;
        EXPECT_EQ(p.pending(), 0) << k.id;
    }
}

TEST_F(ModValuteTest, OrdersConvertLikeInvoicesWithoutDueDates)
{
    documento(50, "0001", "F1", "Ordine", {{"SPTRASPORTO_VAL", 4}});
    riga(50, 1, "F1", 2, 0);
    // The order was inserted without base amounts, so it is recounted before it is staged.
    ricalcola("O", "VENDITE", 50);
    stage("VENDITE", 50, "USD", 0.8);
    ScriptedPrompter p;
    // Due dates are requested, but an order has none: the Euro due date of the invoice must stay
    // untouched.
    ASSERT_TRUE(ApplicaModificheValuta(m_db, m_scratch, "O", true, {}, p));
    EXPECT_DOUBLE_EQ(num("SELECT PREZZO_VAL FROM DETT_ORD WHERE ID_KEY=50"), 12.5);
    EXPECT_DOUBLE_EQ(num("SELECT PREZZO FROM DETT_ORD WHERE ID_KEY=50"), 10);
    EXPECT_EQ(campo("SELECT VALUTA FROM PAGAM").toString(), "Euro");
    // "Esegui" sets every staged document at once.
    ImpostaTuttiDocumenti(m_scratch, "O", "Euro", 1.25);
    // The value is read from the scratch database, since this step changes the staged copies and
    // not the archive.
    EXPECT_EQ(scalar(m_scratch, "SELECT FATTCONV FROM VENDITE").toDouble(), 1.25);
}

TEST_F(ModValuteTest, AmountsWithoutACurrentRecordOrEmptyStayPut)
{
    db::Recordset vuoto = m_db.openRecordset("SELECT * FROM PAGAM WHERE IDPAG=-1");
    // Without a current record there is nothing to scale, which is reported as false.
    EXPECT_FALSE(ModificaImporti_VAL(vuoto, 2, 2));
    m_db.execute("UPDATE PAGAM SET PAGATO_VAL=Null, PAGATO=5");
    db::Recordset rs = m_db.openRecordset("SELECT * FROM PAGAM");
    // The first factor scales the document amounts, 100 x 2 = 200. The second would recompute the
    // base amounts, and 0 switches that off.
    ASSERT_TRUE(ModificaImporti_VAL(rs, 2, 0));
    EXPECT_DOUBLE_EQ(num("SELECT IMPORTO_VAL FROM PAGAM"), 200);
    EXPECT_DOUBLE_EQ(num("SELECT IMPORTO FROM PAGAM"), 100);  // no factor: base left alone
    EXPECT_TRUE(campo("SELECT PAGATO_VAL FROM PAGAM").isNull());
    // The base amount of 5 survives although its document amount is Null.
    EXPECT_DOUBLE_EQ(num("SELECT PAGATO FROM PAGAM"), 5);
}

}  // namespace
}  // namespace ordivo::documents
