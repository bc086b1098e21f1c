// The textile window's document management without windows: the option rules of the shared
// tab, the print plan, the offer turned into an order, and the invoice made from the order.
#include "documents/textile/FDettOrdTLogicGestione.h"

#include "documents/conversions/GeneraRigheFattura.h"
#include "documents/conversions/OkFattLogicCrea.h"
#include "documents/linetools/StagedHeader.h"
#include "documents/linetools/FDettOrdLogicStampa.h"
#include "documents/linetools/GestioneDocumentoLogic.h"
#include "documents/orders/OrderTestArchive.h"

#include "common/ContatoriDocumenti.h"
#include "platform/db/Recordset.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Shared base for the tests below. The archive database m_db holds the stored document and
// m_scratch the staged copy the window logic edits, so a test writes with documento and riga first
// and calls stage afterwards. Document key 5, customer C1 and firm F1 tie header and rows
// together.
class TextileManagementTest : public test::OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        m_db.execute("DELETE * FROM FATTURE");
        m_db.execute("DELETE * FROM DETT_FAT");
        m_db.execute("UPDATE MODPAGAM SET NSCA=1, SC1=30, MODO=0");  // one instalment at 30 days
        // The staging tables are emptied too, so a header or row left there cannot be taken for
        // the document a test stages next.
        for (const char* t : {"VENDITE", "DETT_ORD"}) m_scratch.execute(QString("DELETE * FROM %1").arg(t));
    }
    QString datiIni() const { return dataFolder() + "Dati.INI"; }
    // Inserts the header with key 5. The defaults describe an open Euro document of customer C1
    // with a net of 100 and 22 of tax; a test names the columns that differ in extra.
    void documento(const QString& tipo, const QString& numero, const QVariantMap& extra = {})
    {
        QVariantMap v{{"ID_KEY", 5}, {"NUMORD", numero}, {"TIPODEP", tipo}, {"CODCLI", "C1"},
                      {"DITTA", "F1"}, {"VALUTA", "Euro"}, {"DATA", QDate(2026, 4, 1)},
                      {"CODAGENZIA", "AG1"}, {"STATO", "A"}, {"FATTCONV", 1}, {"MODPAG", "RB"},
                      {"TIPO", "Ricevuta bancaria"}, {"IMPORTO_VAL", 100}, {"IVA_VAL", 22}};
        // Inserting an existing key in a QVariantMap replaces its value, so entries of extra win
        // over the defaults. VALUTA "USD" takes the place of "Euro", for example.
        for (auto it = extra.begin(); it != extra.end(); ++it) v.insert(it.key(), it.value());
        insert("VENDITE", v);
    }
    // Adds row n of document 5 with product code "T" plus n. LIB2 is the quantity already taken
    // from the row and LIB3 repeats the document type. NUMORD is fixed at "0005" whatever number
    // the header has, which matters when a test looks rows up by number.
    void riga(int n, const QVariant& qta, const QVariant& qomag, const QVariant& lib2,
              const QString& tipo = "Ordine")
    {
        insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", n}, {"CODPRO", QString("T%1").arg(n)},
                            {"QTA", qta}, {"QOMAG", qomag}, {"LIB2", lib2}, {"SCONTO", 5},
                            {"LIB1", 22}, {"CODCLI", "C1"}, {"DITTA", "F1"}, {"LIB3", tipo},
                            {"NUMORD", "0005"}, {"DATA", QDate(2026, 4, 1)}});
    }
    // Copies document 5 from the archive to the scratch tables. Rows inserted after this call are
    // not in the staged copy.
    void stage() { stageDocument(m_db, m_scratch, "VENDITE", "DETT_ORD", 5); }
    QVariant archived(const QString& sql) { return scalar(m_db, sql); }
    QVariant staged(const QString& sql) { return scalar(m_scratch, sql); }
};

// The shared tab's choice under the textile rules.
struct OpzioneCase {
    // Names the parameterised test, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* id;
    int opzione;
    const char* tipo;
    bool libera, multi;
    const char* stato;
    // The four expected answers: the option stays selected, the invoice panel shows, its
    // confirmation is enabled, and the operation runs at once. An option can run without staying
    // selected, as printing does.
    bool selezionata, panFatt, abilitata, esegue;
};
// The rows differ by one condition at a time where possible. An order in state "C" still opens the
// invoice panel but with the confirmation disabled, while an offer does not open it. A sample
// order may be invoiced yet gives no delivery note, and a free header refuses even printing.
const OpzioneCase kOpzioni[] = {
    {"free_header", OpStampa, "Ordine", true, false, "A", false, false, false, false},
    {"invoicing_offer", OpFatturazione, "Offerta", false, false, "A", false, false, false, false},
    {"invoicing_sample", OpFatturazione, "Ord. Campionario", false, false, "A", true, true, true, false},
    {"invoicing_fulfilled", OpFatturazione, "Ordine", false, false, "C", true, true, false, false},
    {"conversion_order", OpConversione, "Ordine", false, false, "A", false, false, false, false},
    {"note_sample", OpGeneraBolla, "Ord. Campionario", false, false, "A", false, false, false, false},
    {"note_order", OpGeneraBolla, "Ordine", false, false, "A", false, false, false, true},
    {"promotions_stay", OpPromozioni, "Ordine", false, false, "A", true, false, false, true},
    {"print", OpStampa, "Offerta", false, false, "A", false, false, false, true},
};
class TextileOptions : public TextileManagementTest,
                       public ::testing::WithParamInterface<OpzioneCase> {};
TEST_P(TextileOptions, FollowTheTextileRules)
{
    const OpzioneCase& c = GetParam();
    ContestoGestione g;
    // The rule set is what makes the shared choice behave as the textile window; the remaining
    // context fields come from the table row.
    g.regole = kRegoleTessile;
    g.inserimentoTestata = c.libera;
    g.tipoDocumento = c.tipo;
    g.docMultiDitta = c.multi;
    g.stato = c.stato;
    const SceltaGestione s = ScegliOperazione(c.opzione, g, m_db, datiIni());
    EXPECT_EQ(s.selezionata, c.selezionata);
    EXPECT_EQ(s.panFatt, c.panFatt);
    EXPECT_EQ(s.fatturaAbilitata, c.abilitata);
    EXPECT_EQ(s.esegui, c.esegue);
}
INSTANTIATE_TEST_SUITE_P(Cases, TextileOptions, ::testing::ValuesIn(kOpzioni),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(TextileManagementTest, InvoiceNumberProposedOnlyForSeveralFirmsAndConversionForOffers)
{
    // The stored counter is the last number used. With 41 stored, the proposal expected below is
    // 42.
    common::advanceAgencyCounter(datiIni(), common::kUltProgFatAgenzia, "41");
    ContestoGestione g;
    g.regole = kRegoleTessile;
    g.tipoDocumento = "Ordine";
    g.stato = "A";
    // Without several firms on the document the optional number stays empty, so the window has
    // nothing to propose. Setting docMultiDitta is the single change before the next call.
    EXPECT_FALSE(ScegliOperazione(OpFatturazione, g, m_db, datiIni()).numeroFattura);
    g.docMultiDitta = true;
    EXPECT_EQ(ScegliOperazione(OpFatturazione, g, m_db, datiIni()).numeroFattura, "42");
    g.tipoDocumento = "Offerta";
    // The conversion number comes from the context, not from a counter read here: the 40 set in
    // this field is the 40 expected in the returned conversion data.
    g.numeroConversione = "40";
    const SceltaGestione s = ScegliOperazione(OpConversione, g, m_db, datiIni());
    EXPECT_TRUE(s.selezionata && s.panConvOrd && s.frmConvOff);
    ASSERT_TRUE(s.conversione);
    EXPECT_EQ(s.conversione->numero, "40");
}

TEST(TextilePrintPlan, OfferAndOrderFormulas)
{
    // An offer carries three formulas. The detail flag is passed but adds none, and the last
    // argument "x" must not turn up in the list either. The lists are compared whole, so the order
    // of the formulas counts as well.
    const PianoStampa offerta = pianoStampaTessile(StampaIntest | StampaDett, 2, true, "Euro", "x");
    EXPECT_EQ(offerta.file, "staoff1.rpt");
    EXPECT_EQ(offerta.titolo, "Stampa offerta cliente");
    EXPECT_EQ(offerta.formule, (QList<FormulaStampa>{{"Valuta", "'Euro'"},
                                                     {"Ext_StampaIntest", "'S'"},
                                                     {"Ext_NDec", "'2'"}}));
    // The value 3 gives 'S' for Ext_StampaIntest and Ext_StampaDett and 'N' for the two note
    // formulas. The second argument becomes Ext_NDec, here '3'.
    const PianoStampa ordine = pianoStampaTessile(2 + 1, 3, false, "Euro", "Vettore D'Angelo");
    EXPECT_EQ(ordine.file, "staordtess.rpt");
    EXPECT_EQ(ordine.titolo, "Stampa ordine cliente");
    EXPECT_FALSE(ordine.isOrdine) << "the print marks no order as sent";
    // Formula texts are literals in single quotes, so an apostrophe inside a value has to be
    // doubled. D'Angelo becomes D''Angelo; left single it would end the literal early.
    EXPECT_EQ(ordine.formule, (QList<FormulaStampa>{{"Valuta", "'Euro'"},
                                                    {"Ext_StampaIntest", "'S'"},
                                                    {"Ext_NDec", "'3'"},
                                                    {"Ext_StampaNote", "'N'"},
                                                    {"Ext_StampaDett", "'S'"},
                                                    {"Ext_StampaNoteCliDitt", "'N'"},
                                                    {"Spediz", "'Vettore D''Angelo'"}}));
}

// The conversion: refusals change nothing; a conversion writes header, rows and both counters.
TEST_F(TextileManagementTest, OfferConversion)
{
    documento("Offerta", "12");
    riga(1, 3, 0, 0, "Offerta");
    riga(2, 4, 0, 0, "Offerta");
    // A second document, already an order of the same agency, occupies number 41. It makes the
    // first refusal below possible and stays outside the staged copy, which holds document 5
    // alone.
    insert("VENDITE", {{"ID_KEY", 9}, {"NUMORD", "41"}, {"TIPODEP", "Ordine"}, {"CODCLI", "C1"},
                       {"DITTA", "F1"}, {"DATA", QDate(2026, 2, 1)}, {"CODAGENZIA", "AG1"}});
    stage();
    textile::ConversioneT c{5, "12", "41", "03/05/2026", "AG1", datiIni()};
    struct Rifiuto { const char* numero; const char* data; const char* box; };
    // Each refusal has a single cause: 41 is taken but its date is valid, while 40 is free and 31
    // February does not exist.
    for (const Rifiuto r : {Rifiuto{"41", "03/05/2026", "Riferimento all'ordine gia' esistente"},
                            Rifiuto{"40", "31/02/2026", "Data non valida."}}) {
        SCOPED_TRACE(r.box);
        c.numero = r.numero;
        c.data = r.data;
        // A new prompter for each case keeps the scripts apart. With pending at 0 the expected box
        // was really shown, not merely expected.
        ordivo::test::ScopedScriptedPrompter boxes;
        boxes.expectMsgBox(ui::vbOK, r.box);
        EXPECT_EQ(textile::ConvertiOffertaInOrdine(m_db, m_scratch, c, boxes),
                  EsitoConversione::Rifiutata);
        EXPECT_EQ(boxes.pending(), 0);
        // A refusal must leave three places alone: the archive header, the staged header and the
        // order counter in the ini file. The counter has never been written, so it reads as empty.
        EXPECT_EQ(archived("SELECT TIPODEP FROM VENDITE WHERE ID_KEY=5").toString(), "Offerta");
        EXPECT_EQ(staged("SELECT TIPODEP FROM VENDITE").toString(), "Offerta");
        EXPECT_TRUE(common::agencyCounter(datiIni(), "UltProgOrdAgAG1", "Num").isEmpty());
    }
    // The same request goes through once number and date are both acceptable, which also shows
    // that the two refusals left nothing behind to block it.
    c.numero = "40";
    c.data = "03/05/2026";
    ordivo::test::ScopedScriptedPrompter boxes;
    EXPECT_EQ(textile::ConvertiOffertaInOrdine(m_db, m_scratch, c, boxes),
              EsitoConversione::Convertita);
    EXPECT_EQ(archived("SELECT TIPODEP FROM VENDITE WHERE ID_KEY=5").toString(), "Ordine");
    EXPECT_EQ(archived("SELECT NUMORD FROM VENDITE WHERE ID_KEY=5").toString(), "40");
    // The rows must follow the header in type, number and date. They were inserted with number
    // 0005, so a count of 2 under number 40 proves that both were rewritten. The date is bound as
    // midnight of 3 May.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5 AND LIB3='Ordine' AND "
                           "NUMORD='40' AND DATA=?", {QDateTime(QDate(2026, 5, 3), {})}).toInt(), 2);
    // Both counters move: the offer one records 12, the number the document gives up, and the
    // order one 40, the number it takes.
    EXPECT_EQ(common::agencyCounter(datiIni(), "UltProgOffAgAG1", "Num"), "12");
    EXPECT_EQ(common::agencyCounter(datiIni(), "UltProgOrdAgAG1", "Num"), "40");
}

// Mode All as a table: the open quantity, the free goods, and LIB2 never negative.
struct RigaCase {
    const char* id;
    // QVariant rather than double, because LIB2 may be Null in the database and that case has to
    // differ from zero.
    QVariant qta, qomag, lib2;
    bool fatturata;
    // The expected quantities on the invoice row, then LIB2 on the order row afterwards. A
    // negative lib2Ordine stands for Null, which is free to use because a real LIB2 here is never
    // below zero.
    double qtaFat, qomagFat, lib2Ordine;
};
// LIB2 uses up the ordered quantity first and the free goods next. With 10 ordered, 2 free and 11
// taken, the ordered part is exhausted and one free piece is left, giving QTA 0 and QOMAG 1. After
// invoicing LIB2 reaches 10 + 2 = 12. A Null LIB2 makes no invoice row and stays Null.
const RigaCase kRighe[] = {
    {"ordered_left", 10, 0, 4, true, 6, 0, 10},
    {"free_goods_left", 10, 2, 10, true, 0, 2, 12},
    {"past_ordered", 10, 2, 11, true, 0, 1, 12},
    {"fulfilled", 10, 2, 12, false, 0, 0, 12},
    {"empty_fulfilled", 10, 0, QVariant(), false, 0, 0, -1},
};
class TextileInvoiceRow : public TextileManagementTest,
                          public ::testing::WithParamInterface<RigaCase> {};
TEST_P(TextileInvoiceRow, TakesWhatIsOpen)
{
    const RigaCase& c = GetParam();
    documento("Ordine", "0005");
    riga(1, c.qta, c.qomag, c.lib2);
    // Works straight on the archive rows, so no staging is needed. The 5 and "0005" must match
    // what documento and riga wrote.
    GeneraRigheFattura(m_db, "DETT_ORD",
                       {40, "7", QDateTime(QDate(2026, 5, 2), {}), "C1", 5, "0005", {}},
                       campiRigaTessile());
    db::Recordset fat = m_db.openRecordset("SELECT * FROM DETT_FAT", db::RecordsetType::Snapshot);
    ASSERT_EQ(fat.recordCount(), c.fatturata ? 1 : 0);
    // Checked before the early return, so the rows that are not invoiced are also proved to keep
    // their LIB2.
    const QVariant lib2 = archived("SELECT LIB2 FROM DETT_ORD WHERE RIGA=1");
    if (c.lib2Ordine < 0) EXPECT_TRUE(lib2.isNull());
    else EXPECT_DOUBLE_EQ(lib2.toDouble(), c.lib2Ordine);
    // Without an invoice row the recordset is empty and there are no values to read.
    if (!c.fatturata) return;
    EXPECT_DOUBLE_EQ(fat.value("QTA").toDouble(), c.qtaFat);
    EXPECT_DOUBLE_EQ(fat.value("QOMAG").toDouble(), c.qomagFat);
    EXPECT_DOUBLE_EQ(fat.value("LIB2").toDouble(), c.lib2.toDouble()) << "LIB2 before the invoice";
    // The discount is carried over from the order row, and the invoice's IVA is the 22 held in the
    // order row's LIB1.
    EXPECT_DOUBLE_EQ(fat.value("SCONTO").toDouble(), 5);
    EXPECT_DOUBLE_EQ(fat.value("IVA").toDouble(), 22);
}
INSTANTIATE_TEST_SUITE_P(Rows, TextileInvoiceRow, ::testing::ValuesIn(kRighe),
                         [](const auto& i) { return std::string(i.param.id); });

class TextileInvoice : public TextileManagementTest {
protected:
    // Builds the request as the window would. It reads the staged header, so stage must have run
    // before; the fields set after ordineInFattura are the ones a caller supplies itself.
    OrdineInFattura ordine(const QString& numero, const QString& modPag = "RB")
    {
        db::Recordset testata = m_scratch.openRecordset("SELECT * FROM VENDITE",
                                                        db::RecordsetType::Snapshot);
        StatoCreaFattura s;
        s.fattNum = numero;
        s.fatDate = QDate(2026, 5, 2);
        s.dittaOrdine = "F1";
        s.modPag = modPag;
        OrdineInFattura o = textile::ordineInFattura(testata, s);
        o.codCli = "C1";
        o.idOrdine = 5;
        o.numOrd = "0005";
        o.dataOrd = QDateTime(QDate(2026, 4, 1), {});
        o.fattoreConv = 2;
        o.codDitta = "F1";
        o.datiIni = datiIni();
        return o;
    }
};

TEST_F(TextileInvoice, ModeAllWritesTheInvoiceRowsAndMarks)
{
    documento("Ordine", "0005", {{"IMPORTO_VAL", 100}, {"IVA_VAL", 22}, {"VALUTA", "USD"}});
    // Even rows have 10 of 10 already taken, odd rows none, so rows 1, 3 and 5 are open.
    for (int n = 1; n <= 5; ++n) riga(n, 10, 0, n % 2 == 0 ? 10 : 0);
    stage();
    ordivo::test::ScopedScriptedPrompter boxes;
    // The number has blanks around it on purpose; it must be stored as "7". The empty last
    // argument is the callback for choosing rows, which mode All does not need.
    const EsitoCrea e = CreaFattura(m_db, m_scratch, ordine(" 7 "), boxes, {});
    ASSERT_NE(e.idFattura, 0);
    EXPECT_EQ(archived("SELECT NUMFAT FROM FATTURE").toString(), "7");
    db::Recordset righe = m_db.openRecordset("SELECT RIGA, CODPRO FROM DETT_FAT ORDER BY RIGA",
                                             db::RecordsetType::Snapshot);
    QStringList viste;
    for (; !righe.eof(); righe.moveNext())
        viste << righe.value(0).toString() + ":" + righe.value(1).toString();
    // Invoice rows are numbered consecutively from 1, not with the order's row numbers: order row
    // 3 becomes invoice row 2.
    EXPECT_EQ(viste, (QStringList{"1:T1", "2:T3", "3:T5"}));
    // The gross the header starts from is the staged order's, not a box's text.
    EXPECT_DOUBLE_EQ(ordine("7").totaleLordo, 122);
    // The staged copy is marked along with the archive, header with the number and row with the
    // invoice key, so the open window agrees with what was written.
    EXPECT_EQ(staged("SELECT NUMFAT FROM VENDITE").toString(), "7");
    EXPECT_EQ(staged("SELECT ID_FAT FROM DETT_ORD WHERE RIGA=3").toInt(), e.idFattura);
}

TEST_F(TextileInvoice, RefusalsWriteNothing)
{
    documento("Ordine", "0005");
    riga(1, 10, 0, 0);
    stage();
    // An invoice 7 of the same firm and year. It belongs to customer C9, so the clash below shows
    // that the number is refused even for another customer.
    insert("FATTURE", {{"ID_KEY", 70}, {"NUMFAT", "7"}, {"CODCLI", "C9"}, {"CODDITTA", "F1"},
                       {"DATA", QDate(2026, 1, 9)}});
    struct Caso { const char* numero; const char* modPag; const char* box; };
    // The cases fix the order of the checks. The second one has both a used number and no payment
    // mode, yet only the number box is expected; the third has a free number and so gets as far as
    // the payment check.
    for (const Caso c : {Caso{"   ", "RB", "Il numero di fattura è un dato necessario"},
                         Caso{"7", "", "Riferimento alla fattura  non  univoco"},
                         Caso{"8", "", "Non è stato definita la modalità di pagamento"}}) {
        SCOPED_TRACE(c.box);
        ordivo::test::ScopedScriptedPrompter boxes;
        boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(c.box));
        EXPECT_EQ(CreaFattura(m_db, m_scratch, ordine(c.numero, c.modPag), boxes, {})
                      .idFattura, 0);
        EXPECT_EQ(boxes.pending(), 0);
        // The one invoice left is the one inserted above.
        EXPECT_EQ(archived("SELECT COUNT(*) FROM FATTURE").toInt(), 1);
    }
    // A manual choice cancelled leaves no header.
    ordivo::test::ScopedScriptedPrompter boxes;
    // Number 8 is free and the payment mode defaults to RB, so the request passes the earlier
    // checks and ends at the choice of rows, where the callback returns false.
    OrdineInFattura o = ordine("8");
    o.righe = RigheDaFatturare::Scelte;
    EXPECT_EQ(CreaFattura(m_db, m_scratch, o, boxes, [] { return false; }).idFattura, 0);
    EXPECT_EQ(archived("SELECT COUNT(*) FROM FATTURE").toInt(), 1);
}

}  // namespace
}  // namespace ordivo::documents
