// The invoice by totals on a real archive: its new header, the checks and the counter, the
// write-back whole or not at all, "Annulla", the header edit and its due dates.
#include "documents/bytotals/FDettFatTotLogic.h"

#include "documents/bytotals/FDettFatTotLogicConteggio.h"
#include "documents/linetools/InvoiceNumbering.h"

#include "documents/linetools/InvoiceTestArchive.h"

#include "platform/db/Error.h"
#include "platform/settings/UserStore.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ordivo::documents::bytotals {
namespace {

// Runs the invoice-by-totals logic against two databases: the archive m_db, and the staging
// m_scratch, where a header and its summary row are worked on before being written back. A test
// stages a header with create(), or stores and stages a whole invoice with nuova(), changes rows
// by plain SQL, calls the function under test and reads the result from either database. The order
// inside nuova() matters: the key exists once the header is stored in the archive, and the summary
// row is staged under that key. riporto() supplies the matching write-back arguments. ImportoTest,
// near the end, checks plain arithmetic and needs no archive.
class TotaliTest : public documents::test::InvoiceArchiveTest {
protected:
    void SetUp() override
    {
        InvoiceArchiveTest::SetUp();
        // The settings file lives in the fixture's own directory, so a remembered choice comes
        // from the test that saved it and not from the user's settings. The base set-up has to run
        // first.
        m_store = std::make_unique<settings::UserStore>(m_dir.path() + "/OrdivoWin.ini");
    }
    // Stages a header for client C1 and returns an open recordset on it. Resetting m_st keeps
    // values of an earlier call from reaching the new header.
    db::Recordset create(const QString& ditta, const QString& valuta = "Euro")
    {
        HeaderLists lists;
        // EXPECT rather than ASSERT, because ASSERT can be used only in functions that return
        // void. A failed load is recorded and the staging still goes on.
        EXPECT_EQ(CaricaElenchiTestata(m_db, {}, "C1", lists), "");
        m_st = {};
        m_st.CodiceCliente = "C1";
        m_st.CodiceDitta = ditta;
        m_st.CodiceValuta = valuta;
        InizializzaFattura(m_db, m_scratch, m_st, lists, {"22", QDate(2025, 3, 14), m_store.get()});
        return m_scratch.openRecordset("SELECT * FROM FATTURE");
    }
    // A new invoice stored as the window stores it at opening, with its summary row.
    qint32 nuova()
    {
        create("F1");
        // The number and date equal those in riporto(), so that header and write-back arguments
        // describe the same invoice. The #...# date literal is read month first.
        m_scratch.execute("UPDATE FATTURE SET NUMFAT='0013', DATA=#03/14/2025#");
        const qint32 id = SalvaTestata(m_db, m_scratch);
        // This stages the summary row in m_scratch alone. The archive has no DETT_FAT row for the
        // invoice until the first write-back, which the tests on a refused write-back rely on.
        InizializzaFattura2(m_scratch, {id, "C1", "F1", "", "AG1", "22", QDate(2025, 3, 14)});
        return id;
    }
    // Write-back arguments for the invoice made by nuova(). The conversion factor and the counter
    // flag are left at their defaults, so a test that needs factor 2 or an advancing counter sets
    // them itself.
    Riporto riporto(qint32 id, double imponibile = 1000)
    {
        Riporto r;
        r.idFattura = id;
        r.imponibile = imponibile;
        r.codCli = "C1";
        r.ditta = "F1";
        r.numero = "0013";
        r.data = QDate(2025, 3, 14);
        r.iva = "22";
        r.agenzia = "AG1";
        return r;
    }
    std::unique_ptr<settings::UserStore> m_store;
    StatoFatturaTot m_st;
};

// One expectation on one column of a freshly staged header. The type of expected also picks the
// comparison: "7" is compared as text, 2 as a number.
struct NuovaCase {
    const char* id;
    // Takes the base fixture because NuovaTest, which is parameterised on this struct, can be
    // defined only after it. The cast down in the lambdas holds because the test body passes its
    // own NuovaTest. An empty function means nothing to prepare.
    std::function<void(TotaliTest&)> seed;
    const char* ditta;
    const char* valuta;
    const char* field;
    QVariant expected;
};

class NuovaTest : public TotaliTest, public ::testing::WithParamInterface<NuovaCase> {
public:
    // Codes and names sort in opposite ways: 2 is Beta and 7 is Alfa. Expecting 7 therefore shows
    // that the default agency is the first by name and not by code. Existing agencies are deleted
    // so that none can sort before Alfa.
    void seedAgencies()
    {
        m_db.execute("DELETE * FROM AGENZIA");
        insert("AGENZIA", {{"COD", "2"}, {"RAG", "Beta"}});
        insert("AGENZIA", {{"COD", "7"}, {"RAG", "Alfa"}});
    }
    // -1 is how an Access database stores True.
    void seedDest() { insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 2}, {"DEFAULT", -1}}); }
    void seedClass() { m_db.execute("UPDATE FORNIT SET CLASSIPROV='K' WHERE COD='F1'"); }
    void seedTerms() { insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"PROVAGE", 3}}); }
    // Saves the calculation mode where InizializzaFattura looks for a remembered one, through the
    // same store that create() hands it.
    void remember(const char* m) { m_store->save("Parametri", "Modo_Calcolo_Provvigioni", m); }
};

// A class on the firm gives CS and a client-firm row in CLIDITT gives CD. Of the remembered modes,
// P is taken over while CS is not, since no firm class backs it here. VARIE stays in the staged
// CODDITTA as a code, although the window makes the user pick a real firm before confirming.
const NuovaCase kNuove[] = {
    {"agency_first_by_name", [](TotaliTest& t) { static_cast<NuovaTest&>(t).seedAgencies(); },
     "F1", "Euro", "CODAGENZIA", "7"},
    {"varie_one_firm", {}, "VARIE", "Euro", "PIUDITTE", "N"},
    {"varie_code_kept", {}, "VARIE", "Euro", "CODDITTA", "VARIE"},
    {"varie_terms_from_client", {}, "VARIE", "Euro", "TIPO_COND_EC", "C"},
    {"default_destination", [](TotaliTest& t) { static_cast<NuovaTest&>(t).seedDest(); },
     "F1", "Euro", "DEST", 2},
    {"firm_class_cs", [](TotaliTest& t) { static_cast<NuovaTest&>(t).seedClass(); },
     "F1", "Euro", "TIPO_CALCOLO_PROVV", "CS"},
    {"terms_cd", [](TotaliTest& t) { static_cast<NuovaTest&>(t).seedTerms(); },
     "F1", "Euro", "TIPO_CALCOLO_PROVV", "CD"},
    {"remembered_cs_cleared", [](TotaliTest& t) { static_cast<NuovaTest&>(t).remember("CS"); },
     "F1", "Euro", "TIPO_CALCOLO_PROVV", ""},
    {"remembered_p_kept", [](TotaliTest& t) { static_cast<NuovaTest&>(t).remember("P"); },
     "F1", "Euro", "TIPO_CALCOLO_PROVV", "P"},
    {"empty_currency_factor_1", {}, "F1", "", "FATTCONV", 1},
    {"mode_t_at_once", {}, "F1", "Euro", "MODO", "T"},
    {"amounts_zero", {}, "F1", "Euro", "SPTRASPORTO_VAL", 0},
};

TEST_P(NuovaTest, NewHeaderDefaults)
{
    const NuovaCase& c = GetParam();
    // Seeding comes before create(), because the defaults are worked out from the tables and the
    // settings at the moment the header is staged.
    if (c.seed) c.seed(*this);
    db::Recordset h = create(c.ditta, c.valuta);
    ASSERT_FALSE(h.eof());
    const QVariant v = h.value(c.field);
    // A numeric column may come back as an integer or a floating type depending on the field, so
    // everything that is not expected as text is compared as double.
    if (c.expected.typeId() == QMetaType::QString)
        EXPECT_EQ(v.toString(), c.expected.toString());
    else
        EXPECT_DOUBLE_EQ(v.toDouble(), c.expected.toDouble());
}

// The case id becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NuovaTest, ::testing::ValuesIn(kNuove),
                         [](const auto& info) { return std::string(info.param.id); });

// Mode T must be in the archive from the first storage, without waiting for a write-back. The key
// given by the archive must also come back to the staged header and its summary row, as later
// steps find the invoice by it.
TEST_F(TotaliTest, FirstStorageCarriesModeTAndTheKeyReachesTheStaging)
{
    const qint32 id = nuova();
    EXPECT_GT(id, 0);
    EXPECT_EQ(scalar(m_db, "SELECT MODO FROM FATTURE WHERE ID_KEY=?", {id}).toString(), "T");
    EXPECT_EQ(scalar(m_scratch, "SELECT ID_KEY FROM FATTURE").toInt(), id);
    EXPECT_EQ(scalar(m_scratch, "SELECT CODPRO FROM DETT_FAT WHERE ID_KEY=?", {id}).toString(),
              kCodiceTotale);
}

// ULTFAT holds the last number used. The proposal adds one and keeps the leading zeros, 0012
// giving 0013, while a number already in the box comes back as it was.
TEST_F(TotaliTest, NumberProposedOnlyIntoABlankBox)
{
    m_db.execute("UPDATE FORNIT SET ULTFAT='0012' WHERE COD='F1'");
    EXPECT_EQ(numeroFatturaProposto(m_db, false, 0, "F1", "", ""), "0013");
    EXPECT_EQ(numeroFatturaProposto(m_db, false, 0, "F1", "77", ""), "77");
}

// A header entry with its required boxes filled, so a refusal can come only from what the test
// changes. The firm appears twice: ditta is the name shown in the list, dittaTestata the code used
// in the search for a used number.
HeaderEntry entry(const QString& numero)
{
    HeaderEntry e;
    e.TxtNum = numero;
    e.TxtData = QDate(2025, 6, 1);
    e.agenzia = "Agenzia Uno";
    e.ditta = "Ditta Uno";
    e.agente = "Agente Uno";
    e.cliente = "Cliente Uno";
    e.valuta = "Euro";
    e.dittaTestata = "F1";
    return e;
}

// The number is checked at every confirmation, new invoice or header edit, the invoice itself
// apart.
TEST_F(TotaliTest, UsedNumberRefusedNewAndInAHeaderEdit)
{
    // The stored invoice is dated 5 January and the entry 1 June of the same year: the number
    // clashes although the days differ.
    insert("FATTURE", {{"ID_KEY", 40}, {"NUMFAT", "0013"}, {"DATA", QDate(2025, 1, 5)},
                       {"CODDITTA", "F1"}});
    // The last argument is the key of the invoice being confirmed, 0 for a new one. With 0013
    // stored under key 40, both 0 and 41 are refused, while 40 finds only itself and passes.
    const Verdict nuovo = ValidaTestata(m_db, {}, entry("0013"), 0);
    EXPECT_FALSE(nuovo.ok);
    EXPECT_EQ(nuovo.message, "Riferimento al documento già esistente.");
    EXPECT_EQ(nuovo.focus, HeaderFocus::TxtNum);
    EXPECT_FALSE(ValidaTestata(m_db, {}, entry("0013"), 41).ok);
    EXPECT_TRUE(ValidaTestata(m_db, {}, entry("0013"), 40).ok);
    EXPECT_TRUE(ValidaTestata(m_db, {}, entry("0014"), 0).ok);
    EXPECT_EQ(ValidaTestata(m_db, {}, entry(" "), 0).message,
              "Occorre specificare il numero della fattura.");
    // 0014 is free, so the missing firm is the one thing left to refuse.
    HeaderEntry senzaDitta = entry("0014");
    senzaDitta.ditta.clear();
    EXPECT_EQ(ValidaTestata(m_db, {}, senzaDitta, 0).message, "Occorre specificare la ditta.");
}

TEST_F(TotaliTest, CounterAdvancesOnceAndNeverBack)
{
    m_db.execute("UPDATE FORNIT SET ULTFAT='0012' WHERE COD='F1'");
    const qint32 id = nuova();
    Riporto r = riporto(id);
    // The counter moves only on request, and riporto() does not ask for it. The second write-back
    // below also shows that an invoice already in the archive does not clash with its own number.
    r.avanzaContatore = true;
    RiportaFatturaInArchivio(m_db, m_scratch, r);
    EXPECT_EQ(scalar(m_db, "SELECT ULTFAT FROM FORNIT WHERE COD='F1'").toString(), "0013");
    m_db.execute("UPDATE FORNIT SET ULTFAT='0020' WHERE COD='F1'");
    RiportaFatturaInArchivio(m_db, m_scratch, r);  // compared as numbers: 13 does not undo 20
    EXPECT_EQ(scalar(m_db, "SELECT ULTFAT FROM FORNIT WHERE COD='F1'").toString(), "0020");
}

TEST_F(TotaliTest, WriteBackRefusesANumberTakenMeanwhile)
{
    const qint32 id = nuova();
    // The rival invoice arrives after nuova() has stored this one, as when another user confirms
    // the same number in between. The write-back has to check again by itself, and must throw
    // before any summary row reaches the archive.
    insert("FATTURE", {{"NUMFAT", "0013"}, {"DATA", QDate(2025, 2, 1)}, {"CODDITTA", "F1"}});
    EXPECT_THROW(RiportaFatturaInArchivio(m_db, m_scratch, riporto(id)), db::Error);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=?", {id}).toInt(), 0);
}

TEST_F(TotaliTest, WriteBackStoresTheRecountAndBaseAmounts)
{
    const qint32 id = nuova();
    // The factor goes on the staged header, which the recount reads, and below into the Riporto as
    // well. The two must agree, or the amounts in the invoice's currency and in the base currency
    // would be worked out at different rates.
    m_scratch.execute("UPDATE FATTURE SET FATTCONV=2, SPIMBALLO_VAL=100, IVA1_VAL=242, "
                      "ESEIVA=0, VALUTA='Euro'");
    m_scratch.execute("UPDATE DETT_FAT SET PREZZO_VAL=1000");
    ContaFatturaStaged(m_db, m_scratch);
    Riporto r = riporto(id);
    r.fattConv = 2;
    RiportaFatturaInArchivio(m_db, m_scratch, r);
    // The taxable is the summary price plus packing, 1000 + 100 = 1100, and 2200 in the base
    // currency at factor 2. The total adds the VAT, 1100 + 242 = 1342. The row's own price
    // excludes packing, so its base amount is 1000 x 2 = 2000.
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IMP1_VAL FROM FATTURE WHERE ID_KEY=?", {id}).toDouble(), 1100);
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IMP1 FROM FATTURE WHERE ID_KEY=?", {id}).toDouble(), 2200);
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT IMP2_VAL FROM FATTURE WHERE ID_KEY=?", {id}).toDouble(), 1342);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM DETT_FAT WHERE ID_KEY=?", {id}).toString(), "0013");
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT PREZZO FROM DETT_FAT WHERE ID_KEY=?", {id}).toDouble(), 2000);
    // A second recount on the stored result changes nothing.
    ContaFatturaStaged(m_db, m_scratch);
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT IMP1_VAL FROM FATTURE").toDouble(), 1100);
}

// The taxable as typed comes back to the cent through the recount, on the staging and on the
// archive, however often it runs: the summary row's Single PREZZO_VAL cannot hold 200,000.01.
struct DigitatoCase {
    const char* id;
    double digitato;
    double imp1Val, imp1;  // the header's taxable, and in the base currency at factor 2
};
// Near 200,000 a Single moves in steps of 1/64, so 200000.01 would become 200000.015625 and round
// to 200000.02. In the second case the header's taxable is rounded to the cent, 100.00, but the
// base amount comes from the figure as typed: 100.004 x 2 = 200.008, not 200.00.
const DigitatoCase kDigitati[] = {
    {"cents_beyond_a_single", 200000.01, 200000.01, 400000.02},
    {"third_decimal", 100.004, 100.00, 200.008},
};
class DigitatoTest : public TotaliTest, public ::testing::WithParamInterface<DigitatoCase> {};

TEST_P(DigitatoTest, TypedTaxableComesBackToTheCent)
{
    const DigitatoCase& c = GetParam();
    const qint32 id = nuova();
    m_scratch.execute("UPDATE FATTURE SET FATTCONV=2");
    // Records the typed figure on the staged summary row at the same factor as the header;
    // ImponibileRegistrato below reads it back.
    RegistraImponibile(m_scratch, id, c.digitato, 2);
    // The second run starts from what the first one wrote, so any rounding fed back into the
    // summary row would show up here.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ContaFatturaStaged(m_db, m_scratch);
        EXPECT_NEAR(scalar(m_scratch, "SELECT IMP1_VAL FROM FATTURE").toDouble(), c.imp1Val, 1e-9);
        EXPECT_NEAR(scalar(m_scratch, "SELECT IMP1 FROM FATTURE").toDouble(), c.imp1, 1e-9);
        EXPECT_NEAR(scalar(m_scratch, "SELECT IMPORTO FROM DETT_FAT").toDouble(), c.imp1, 1e-9);
        // A missing figure turns into -1, which matches no case and fails the comparison.
        EXPECT_NEAR(ImponibileRegistrato(m_scratch, id).value_or(-1), c.digitato, 1e-9);
    }
    Riporto r = riporto(id, c.digitato);
    r.fattConv = 2;
    RiportaFatturaInArchivio(m_db, m_scratch, r);
    ContaFattura(m_db, id);  // the browser's recount, on the archive
    EXPECT_NEAR(scalar(m_db, "SELECT IMP1_VAL FROM FATTURE WHERE ID_KEY=?", {id}).toDouble(),
                c.imp1Val, 1e-9);
    EXPECT_NEAR(scalar(m_db, "SELECT IMP1 FROM FATTURE WHERE ID_KEY=?", {id}).toDouble(), c.imp1,
                1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, DigitatoTest, ::testing::ValuesIn(kDigitati),
                         [](const auto& info) { return std::string(info.param.id); });

// A summary row whose PREZZO_VAL another writer changed alone is recounted on that price.
TEST_F(TotaliTest, APriceChangedAloneIsWhatTheRecountReads)
{
    nuova();
    // Price and amount disagree by far more than a Single's rounding. Here the price wins and the
    // amount is brought into line with it, whereas in DigitatoTest the typed cents survive a price
    // that cannot hold them. A change to the recount has to keep both behaviours.
    m_scratch.execute("UPDATE DETT_FAT SET PREZZO_VAL=1000, IMPORTO_VAL=800");
    ContaFatturaStaged(m_db, m_scratch);
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT IMP1_VAL FROM FATTURE").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT IMPORTO_VAL FROM DETT_FAT").toDouble(), 1000);
}

TEST_F(TotaliTest, MissingSummaryRowIsRecreated)
{
    const qint32 id = nuova();
    m_scratch.execute("DELETE * FROM DETT_FAT");
    // With no staged row left to copy, the price can come only from the Riporto, hence 500 in
    // place of the usual 1000.
    RiportaFatturaInArchivio(m_db, m_scratch, riporto(id, 500));
    EXPECT_EQ(scalar(m_db, "SELECT CODPRO FROM DETT_FAT WHERE ID_KEY=?", {id}).toString(),
              kCodiceTotale);
    EXPECT_DOUBLE_EQ(scalar(m_db, "SELECT PREZZO_VAL FROM DETT_FAT WHERE ID_KEY=?", {id}).toDouble(),
                     500);
}

// A failure at any write of the write-back leaves the invoice as it was stored.
TEST_F(TotaliTest, CrashLoopLeavesTheOldOrTheNewInvoiceWhole)
{
    const qint32 id = nuova();
    // A first complete write-back gives the archive a known state: one summary row and no note.
    // The note staged next is the mark that tells the new invoice from the old one.
    RiportaFatturaInArchivio(m_db, m_scratch, riporto(id));
    m_scratch.execute("UPDATE FATTURE SET NOTEM='nuovo'");
    for (int point = 1; point <= 3; ++point) {
        SCOPED_TRACE(point);
        // The write-back calls the probe with the number of the write it is at, and the throw
        // stands for a locked database. All three points must be reached, since EXPECT_THROW fails
        // when nothing is thrown.
        auto probe = [point](int write) {
            if (write == point) throw db::Error(3045, "locked");
        };
        EXPECT_THROW(RiportaFatturaInArchivio(m_db, m_scratch, riporto(id, 700), probe),
                     db::Error);
        EXPECT_EQ(scalar(m_db, "SELECT NOTEM FROM FATTURE WHERE ID_KEY=?", {id}).toString(), "");
        // The count must stay at one: zero would mean the old row was deleted and not restored,
        // two that a new row was kept beside it.
        EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=?", {id}).toInt(), 1);
    }
    // The same staging is written again without a probe, so the failed attempts must also have
    // left the staged invoice usable.
    RiportaFatturaInArchivio(m_db, m_scratch, riporto(id, 700));
    EXPECT_EQ(scalar(m_db, "SELECT NOTEM FROM FATTURE WHERE ID_KEY=?", {id}).toString(), "nuovo");
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=?", {id}).toInt(), 1);
}

TEST_F(TotaliTest, HeaderGoneIsReportedAsSuch)
{
    const qint32 id = nuova();
    m_db.execute("DELETE * FROM FATTURE");
    // A plain try block in place of EXPECT_THROW, because the error number matters here: a
    // vanished header has to be told apart from other database errors.
    try {
        RiportaFatturaInArchivio(m_db, m_scratch, riporto(id));
        ADD_FAILURE();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::NoCurrentRecord);
    }
}

TEST_F(TotaliTest, AnnullaRemovesHeaderRowsAndDueDates)
{
    const qint32 id = nuova();
    RiportaFatturaInArchivio(m_db, m_scratch, riporto(id));
    insert("PAGAM", {{"IDPAG", 1}, {"ID_FAT", id}, {"IMPORTO_VAL", 10}});
    // This due date belongs to another invoice and has to survive, which is why one PAGAM row is
    // expected at the end.
    insert("PAGAM", {{"IDPAG", 2}, {"ID_FAT", id + 1}, {"IMPORTO_VAL", 10}});
    AnnullaFattura(m_db, id);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM FATTURE WHERE ID_KEY=?", {id}).toInt(), 0);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=?", {id}).toInt(), 0);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM PAGAM").toInt(), 1);
}

// prima and dopo are the document kinds before and after the edit, 1 being the credit note. qta is
// the quantity expected afterwards.
struct SegnoCase {
    const char* id;
    int prima, dopo;
    double qta;
};
class SegnoTest : public TotaliTest, public ::testing::WithParamInterface<SegnoCase> {};
const SegnoCase kSegni[] = {{"to_credit_note", 0, 1, -1}, {"back_from_credit_note", 1, 0, 1},
                            {"to_debit_note", 0, 2, 1}};

TEST_P(SegnoTest, HeaderEditFlipsQuantitiesAcrossACreditNote)
{
    const SegnoCase& c = GetParam();
    const qint32 id = nuova();
    // Quantities are staged with the sign of the starting kind, negative on a credit note. The
    // sign changes only when the edit enters or leaves kind 1: 0 to 1 turns 1 into -1, 1 to 0
    // turns -1 back into 1, and 0 to 2 leaves 1 alone. QOMAG is staged at twice QTA and must
    // follow it.
    m_scratch.execute("UPDATE DETT_FAT SET QTA=?, QOMAG=?", db::ExecuteMode::FailOnError,
                      {c.prima == 1 ? -1 : 1, c.prima == 1 ? -2 : 2});
    ChiudiModificaTestata(m_db, m_scratch, id, "0013", QDate(2025, 3, 14), c.prima, c.dopo);
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT QTA FROM DETT_FAT").toDouble(), c.qta);
    EXPECT_DOUBLE_EQ(scalar(m_scratch, "SELECT QOMAG FROM DETT_FAT").toDouble(), 2 * c.qta);
}

INSTANTIATE_TEST_SUITE_P(Cases, SegnoTest, ::testing::ValuesIn(kSegni),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(TotaliTest, HeaderEditCarriesANumberWithAnApostrophe)
{
    const qint32 id = nuova();
    insert("PAGAM", {{"IDPAG", 1}, {"ID_FAT", id}, {"NUMFAT", "0013"}});
    insert("DETT_ORD", {{"ID_KEY", 9}, {"RIGA", 1}, {"ID_FAT", id}, {"NUMFAT", "0013"}});
    // Joined into the SQL text, the apostrophe would end the string literal early. The new number
    // and date have to reach the due dates and order rows in the archive and the summary row in
    // the staging. Both kinds are 0, so no sign changes.
    ChiudiModificaTestata(m_db, m_scratch, id, "13'A", QDate(2025, 4, 2), 0, 0);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM PAGAM").toString(), "13'A");
    EXPECT_EQ(scalar(m_db, "SELECT DATFAT FROM PAGAM").toDate(), QDate(2025, 4, 2));
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM DETT_ORD").toString(), "13'A");
    EXPECT_EQ(scalar(m_scratch, "SELECT NUMFAT FROM DETT_FAT").toString(), "13'A");
}

TEST_F(TotaliTest, DueDatesReadOnTheCalendarDayOfTheDate)
{
    // The time of day must not hide this row: 10:30 on 14 March still belongs to the invoice of 14
    // March. The third row has the same number a year earlier and must stay out.
    insert("PAGAM", {{"IDPAG", 1}, {"DITTA", "F1"}, {"CODCLI", "C1"}, {"NUMFAT", "7"},
                     {"DATFAT", QDateTime(QDate(2025, 3, 14), QTime(10, 30))},
                     {"SCADENZA", QDate(2025, 5, 31)}});
    insert("PAGAM", {{"IDPAG", 2}, {"DITTA", "F1"}, {"CODCLI", "C1"}, {"NUMFAT", "7"},
                     {"DATFAT", QDate(2025, 3, 14)}, {"SCADENZA", QDate(2025, 4, 30)}});
    insert("PAGAM", {{"IDPAG", 3}, {"DITTA", "F1"}, {"CODCLI", "C1"}, {"NUMFAT", "7"},
                     {"DATFAT", QDate(2024, 3, 14)}, {"SCADENZA", QDate(2024, 4, 30)}});
    db::Recordset rs = CaricaPagamenti(m_db, "F1", "C1", "7", QDate(2025, 3, 14));
    ASSERT_EQ(rs.recordCount(), 2);
    // Row 2 was inserted after row 1 but falls due earlier, so finding it first shows that the
    // rows come ordered by due date.
    EXPECT_EQ(rs.value("SCADENZA").toDate(), QDate(2025, 4, 30));
}

// The amounts are text as typed in the boxes, because reading that text is part of what is tested.
struct ImportoCase {
    const char* id;
    const char *imp, *iva, *imb, *tra, *art15, *aliquota;
    double proposta;  // -1: none
    double totale;    // -1: the taxable is not a number
};
// VAT is proposed on taxable, packing and transport, (1000 + 100 + 0) x 22% = 242, leaving out
// art15. The total takes in art15 and the VAT as typed, not the proposal: 1000 + 0 + 100 + 0 + 15
// = 1115. Letters in a side amount count as zero, but letters in the taxable leave no result at
// all. In 1.000,50 the point groups thousands and the comma marks the decimals.
const ImportoCase kImporti[] = {
    {"proposal_and_total", "1000", "0", "100", "0", "15", "22", 242, 1115},
    {"rate_with_comma", "1000", "10", "", "", "", "22,5", 225, 1010},
    {"letters_left_out", "1000", "5", "abc", "x", "y", "10", 100, 1005},
    {"taxable_not_a_number", "abc", "5", "", "", "", "22", -1, -1},
    {"regional_comma_amounts", "1.000,50", "0", "", "", "", "10", 100.05, 1000.5},
};
class ImportoTest : public ::testing::TestWithParam<ImportoCase> {};

TEST_P(ImportoTest, VatProposalAndTotal)
{
    const ImportoCase& c = GetParam();
    const auto p = propostaIva(c.imp, c.imb, c.tra, c.aliquota);
    // A negative expectation means no value at all, which is not the same as zero. The -99
    // fallback equals no expected figure, so a missing result cannot pass as a number.
    if (c.proposta < 0) EXPECT_FALSE(p.has_value());
    else EXPECT_NEAR(p.value_or(-99), c.proposta, 1e-9);
    const Totale t = calcolaTotale(c.imp, c.iva, c.imb, c.tra, c.art15);
    if (c.totale < 0) EXPECT_FALSE(t.totale.has_value());
    else EXPECT_NEAR(t.totale.value_or(-99), c.totale, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportoTest, ::testing::ValuesIn(kImporti),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::documents::bytotals
