// Commission-invoice e-invoice panel on a FATTPROV row: opening, checks, marks and counter.
#include "EInvoiceArchive.h"

#include "documents/einvoice/FrFattElProvvLogic.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::einvoice {
namespace {

// Runs ApriFattElProvv and GeneraFattElProvv directly, without a widget, on the archive that
// EInvoiceArchiveTest prepares. A test inserts a FATTPROV row with fattura(), opens it into a
// ValoriFattElProvv, changes a value or a table as the user or another workstation would, then
// generates and reads back marks, counter and files. m_ctx takes the database, the codes and the
// row id to both calls; m_v takes the proposed values from the opening to the generation.
// fattura() must come before the opening, since it sets m_ctx.idRiga, and a box must be scripted
// on m_prompter before the call that shows it.
class FattElProvv : public test::EInvoiceArchiveTest {
protected:
    void SetUp() override
    {
        EInvoiceArchiveTest::SetUp();
        m_ctx.db = &m_db;
        m_ctx.codAgenzia = QStringLiteral("AG");
        m_ctx.codDitta = QStringLiteral("D1");
        m_ctx.datiIni = datiIni();
        // Stores the folder that the opening is expected to propose. The generation test finds the
        // same key rewritten with a trailing slash.
        settings::ProfileFile(datiIni()).writeString(QStringLiteral("Path_xml"), QStringLiteral("Path"),
                                                     m_folder);
    }
    // The default row, 1000.00 plus 220.00 of VAT at 22%, opens without any box. A refusal can
    // therefore be traced to what extra or a later UPDATE changed.
    void fattura(const QVariantMap& extra = {})
    {
        QVariantMap f{{"NUMERO", "7/2026"}, {"DATAEMISS", QDate(2026, 4, 30)}, {"DITTA", "D1"},
                      {"TIPO", "D"}, {"IMPON", 1000.0}, {"IVA", 220.0}, {"ALIVA", 22.0},
                      {"TESTO", "Provvigioni"}, {"MODPAGFE", "MP05-bonifico"}};
        // A key in extra replaces the default of the same name, as ALIVA 0.0 does with 22.0; a new
        // key such as RITENUTA adds a column.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            f[it.key()] = it.value();
        insert(QStringLiteral("FATTPROV"), f);
        // The new row is found as the one with the highest ID_RIGA, so after a second call the
        // test goes on with the second row.
        m_ctx.idRiga = scalar(QStringLiteral("SELECT MAX(ID_RIGA) FROM FATTPROV")).toLongLong();
    }
    // Reads the stored row, not m_v. The column name is put into the text because SQL cannot bind
    // a name as a parameter. A NULL comes back as an empty string, which is why isEmpty() can
    // stand for "not marked".
    QString campo(const char* field)
    {
        return scalar(QStringLiteral("SELECT %1 FROM FATTPROV WHERE ID_RIGA = ?").arg(QLatin1String(field)),
                      {m_ctx.idRiga})
            .toString();
    }
    // Without a WHERE clause the answer is definite only while AGENZIA holds one row; the UPDATE
    // statements on that table rely on the same.
    QString contatore() { return scalar(QStringLiteral("SELECT ULTPROGR FROM AGENZIA")).toString(); }

    ContestoFattElProvv m_ctx;
    ValoriFattElProvv m_v;
};

TEST_F(FattElProvv, OpeningProposesRecipientFolderNextProgressiveAndReason)
{
    fattura({{"RITENUTA", 138.0}});
    // With monomand set the proposed reason is Q. The panel test leaves the flag alone and gets R,
    // also on a row with a RITENUTA.
    m_ctx.monomand = true;
    ASSERT_TRUE(ApriFattElProvv(m_ctx, m_v, m_prompter));
    EXPECT_EQ(m_v.codDest, QStringLiteral("KRRH6B9"));
    EXPECT_EQ(m_v.pec, QStringLiteral("neri@pec.neri.it"));
    // The counter stands at 00041, so the proposal is one more, padded to five digits.
    EXPECT_EQ(m_v.progressivo, QStringLiteral("00042"));
    EXPECT_EQ(m_v.cartella, m_folder);
    EXPECT_TRUE(m_v.causaleAbilitata);
    EXPECT_TRUE(m_v.causale.startsWith(QStringLiteral("Q - ")));
}

TEST_F(FattElProvv, OpeningRecipientRulesAndEmptyCounter)
{
    struct Case {
        const char* id;
        const char* codDest;
        const char* pec;
        const char* cf;
        const char* piva;
        const char* expectedPec;
    };
    const Case cases[] = {{"foreign_no_codes", "XXXXXXX", "x@pec.example.de", "", "", ""},
                          {"private_pec_nine_chars", "0000000", "a@pec.it1", "RSSMRA80A01H501U", "", ""},
                          {"private_with_pec", "0000000", "rossi@pec.it", "RSSMRA80A01H501U", "",
                           "rossi@pec.it"}};
    // A NULL counter counts as zero, so the first number proposed is 00001.
    m_db.execute(QStringLiteral("UPDATE AGENZIA SET ULTPROGR = Null"));
    fattura();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_db.execute(QStringLiteral("UPDATE FORNIT SET COD_DEST = ?, PEC = ?, CODFISCALE = ?, PIVA = ?"),
                     db::ExecuteMode::FailOnError,
                     {QString::fromLatin1(c.codDest), QString::fromLatin1(c.pec),
                      QString::fromLatin1(c.cf), QString::fromLatin1(c.piva)});
        ValoriFattElProvv v;
        // The opening must overwrite what an earlier one left, even when the rule gives no PEC;
        // the first two cases would otherwise still show this text.
        v.pec = QStringLiteral("stale");
        ASSERT_TRUE(ApriFattElProvv(m_ctx, v, m_prompter));
        EXPECT_EQ(v.pec, QString::fromLatin1(c.expectedPec));
        EXPECT_EQ(v.progressivo, QStringLiteral("00001"));
    }
}

// message is only a fragment of the expected text. The anonymous namespace keeps this type apart
// from the RefusalCase of the client-invoice tests, which has other fields.
struct RefusalCase {
    const char* id;
    QVariantMap fattura;
    const char* fornitSql;  // an UPDATE of the firm, or nullptr
    const char* message;
};

// WithParamInterface is used instead of TestWithParam because the fixture already derives from
// ::testing::Test, and a second copy of that base would be ambiguous.
class FattElProvvApertura : public FattElProvv, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FattElProvvApertura, RefusesWithItsMessage)
{
    fattura(GetParam().fattura);
    if (GetParam().fornitSql)
        m_db.execute(QString::fromLatin1(GetParam().fornitSql));
    m_prompter.expectMsgBox(ui::vbOK, QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(ApriFattElProvv(m_ctx, m_v, m_prompter));
}

// The id ends up in the test name, so it must be unique and hold only letters, digits and
// underscores. A VAL3 of -10 is refused although the main amount of 1000 outweighs it, and at rate
// 0 a bare "N" does not count as a nature.
INSTANTIATE_TEST_SUITE_P(
    Checks, FattElProvvApertura,
    ::testing::Values(
        RefusalCase{"negative_second_amount", {{"VAL3", -10.0}, {"DESCR3", "storno"}}, nullptr,
                    "Non sono ammessi valori negativi"},
        RefusalCase{"tax_code_short", {}, "UPDATE FORNIT SET CODFISCALE = '0123456789'",
                    "non ha un codice fiscale valido"},
        RefusalCase{"vat_number_missing", {}, "UPDATE FORNIT SET PIVA = Null",
                    "non ha una partita IVA ivalida"},
        RefusalCase{"zero_rate_without_nature", {{"ALIVA", 0.0}, {"NATURAESIVA", "N"}}, nullptr,
                    "non è stata specificata la natura dell'esenzione"}),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(FattElProvv, AlreadyGeneratedAsksWithStoredProgressive)
{
    fattura({{"STATO_FATT_EL", "G"}, {"PROGRESSIVO", "00017"}});
    m_prompter.expectMsgBox(ui::vbNo, QStringLiteral("progressivo n.:00017. Vuoi rigenerarla?"));
    EXPECT_FALSE(ApriFattElProvv(m_ctx, m_v, m_prompter));
    // The refusal left the row marked G, so the second opening asks again; this time yes lets it
    // go on.
    m_prompter.expectMsgBox(ui::vbYes, QStringLiteral("Vuoi rigenerarla?"));
    EXPECT_TRUE(ApriFattElProvv(m_ctx, m_v, m_prompter));
    EXPECT_EQ(m_v.progressivo, QStringLiteral("00042"));  // the next one, not the stored one
}

TEST_F(FattElProvv, GenerationMarksInvoiceAdvancesCounterAndRemembersFolder)
{
    fattura();
    ASSERT_TRUE(ApriFattElProvv(m_ctx, m_v, m_prompter));
    m_v.cartella = m_folder;  // without a trailing separator
    // The message shows the folder with the slash added, the same form that is written to the
    // settings file.
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("Fattura generata nella cartella ") + m_folder + "/");
    ASSERT_TRUE(GeneraFattElProvv(m_ctx, m_v, m_prompter));
    EXPECT_EQ(xmlFiles(), QStringList{QStringLiteral("IT11122233344_00042.Xml")});
    EXPECT_EQ(campo("STATO_FATT_EL"), QStringLiteral("G"));
    EXPECT_EQ(campo("PROGRESSIVO"), QStringLiteral("00042"));
    EXPECT_EQ(contatore(), QStringLiteral("00042"));
    EXPECT_EQ(settings::ProfileFile(datiIni()).readString(QStringLiteral("Path_xml"), QStringLiteral("Path"), {}),
              m_folder + "/");
}

TEST_F(FattElProvv, ProgressivesCompareByValue)
{
    struct Case {
        const char* counter;
        const char* typed;
        const char* stored;
        const char* counterAfter;
    };
    // As text "99" sorts after "00100", but by value it is lower: the row gets 00099 and the
    // counter stays at 00100. With 00041 in the counter, 120 is higher, so it is stored as 00120
    // and the counter moves there.
    const Case cases[] = {{"00100", "99", "00099", "00100"}, {"00041", "120", "00120", "00120"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_db.execute(QStringLiteral("UPDATE AGENZIA SET ULTPROGR = ?"), db::ExecuteMode::FailOnError,
                     {QString::fromLatin1(c.counter)});
        // Each pass needs a new row, because the one already generated would bring up the question
        // about regenerating.
        fattura();
        ValoriFattElProvv v;
        ASSERT_TRUE(ApriFattElProvv(m_ctx, v, m_prompter));
        v.progressivo = QString::fromLatin1(c.typed);
        m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("Fattura generata"));
        ASSERT_TRUE(GeneraFattElProvv(m_ctx, v, m_prompter));
        EXPECT_EQ(campo("PROGRESSIVO"), QString::fromLatin1(c.stored));
        EXPECT_EQ(contatore(), QString::fromLatin1(c.counterAfter));
    }
}

TEST_F(FattElProvv, ProgressiveTakenMeanwhileIsRefusedAndNextProposed)
{
    fattura();
    ASSERT_TRUE(ApriFattElProvv(m_ctx, m_v, m_prompter));
    m_db.execute(QStringLiteral("UPDATE AGENZIA SET ULTPROGR = '00042'"));  // another workstation
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("Si propone il 00043"));
    EXPECT_FALSE(GeneraFattElProvv(m_ctx, m_v, m_prompter));
    // The refusal hands the new proposal back through m_v, while the row stays unmarked and no
    // file is written.
    EXPECT_EQ(m_v.progressivo, QStringLiteral("00043"));
    EXPECT_TRUE(xmlFiles().isEmpty());
    EXPECT_NE(campo("STATO_FATT_EL"), QStringLiteral("G"));
}

TEST_F(FattElProvv, BadProgressiveOrFolderLeavesNoFileNoMarkNoCounter)
{
    fattura();
    ASSERT_TRUE(ApriFattElProvv(m_ctx, m_v, m_prompter));
    m_v.progressivo = QStringLiteral("123456");
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("da 1 a 5 cifre"));
    EXPECT_FALSE(GeneraFattElProvv(m_ctx, m_v, m_prompter));
    // Puts a valid number back, so that the folder is the only thing left to refuse.
    m_v.progressivo = QStringLiteral("00042");
    m_v.cartella = m_out.file(QStringLiteral("manca"));
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("non esiste o non è scrivibile"));
    EXPECT_FALSE(GeneraFattElProvv(m_ctx, m_v, m_prompter));
    EXPECT_EQ(m_v.focus, QStringLiteral("txtPath"));
    EXPECT_TRUE(xmlFiles().isEmpty());
    EXPECT_TRUE(campo("STATO_FATT_EL").isEmpty());
    EXPECT_EQ(contatore(), QStringLiteral("00041"));
}

TEST_F(FattElProvv, SecondGenerationAsksBeforeReplacingTheFile)
{
    fattura();
    ASSERT_TRUE(ApriFattElProvv(m_ctx, m_v, m_prompter));
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("Fattura generata"));
    ASSERT_TRUE(GeneraFattElProvv(m_ctx, m_v, m_prompter));
    // The same number gives the same file name. The box expected is the question about the
    // existing file, not the proposal of another number.
    m_v.progressivo = QStringLiteral("00042");
    m_prompter.expectMsgBox(ui::vbNo, QStringLiteral("esiste già"));
    EXPECT_FALSE(GeneraFattElProvv(m_ctx, m_v, m_prompter));
    EXPECT_EQ(xmlFiles().size(), 1);
}

struct GenCase {
    const char* id;
    const char* sql;  // the change that breaks the check
    const char* message;
};

class FattElProvvGenera : public FattElProvv, public ::testing::WithParamInterface<GenCase> {};

TEST_P(FattElProvvGenera, ChecksInOrderBeforeAnyFile)
{
    // The extra amount comes with its description and nature, so the row opens and exempt_nature
    // and exempt_text each have one value to remove.
    fattura({{"VAL1", 10.0}, {"DESCR1", "Rimborso"}, {"NATURAESIVA2", "N1"}});
    ASSERT_TRUE(ApriFattElProvv(m_ctx, m_v, m_prompter));
    // The change comes after a successful opening, so the generation has to read the tables again
    // and cannot rely on what the opening checked.
    m_db.execute(QString::fromLatin1(GetParam().sql));
    m_prompter.expectMsgBox(ui::vbOK, QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(GeneraFattElProvv(m_ctx, m_v, m_prompter));
    EXPECT_TRUE(xmlFiles().isEmpty());
}

// Each statement breaks one value and leaves the rest valid. RF01 gets the message of a missing
// regime, "bonifico" fails without its MP code, and a TESTO of one blank counts as empty. The
// four-digit CAP gets past the named checks and is refused as an invalid value.
INSTANTIATE_TEST_SUITE_P(
    Checks, FattElProvvGenera,
    ::testing::Values(
        GenCase{"agency_tax_code", "UPDATE AGENZIA SET CFISC = Null", "Manca il CODICE FISCALE dell'agenzia"},
        GenCase{"agency_vat", "UPDATE AGENZIA SET PIVA = '123'", "Manca la PARTITA IVA dell'agenzia"},
        GenCase{"agency_regime", "UPDATE AGENZIA SET REGFISC = 'RF01'", "Manca regime fiscale dell'agenzia"},
        GenCase{"agency_withholding", "UPDATE AGENZIA SET TIPORITENUTA = ''", "Manca il tipo ritenuta"},
        GenCase{"agency_fund", "UPDATE AGENZIA SET TIPOCASSA = Null", "(TC07 = ENASARCO)"},
        GenCase{"payment_mode", "UPDATE FATTPROV SET MODPAGFE = 'bonifico'", "Manca la modalità di pagamento"},
        GenCase{"first_text", "UPDATE FATTPROV SET TESTO = ' '", "per l'importo della fattura"},
        GenCase{"exempt_nature", "UPDATE FATTPROV SET NATURAESIVA2 = ''", "senza indicare la natura"},
        GenCase{"exempt_text", "UPDATE FATTPROV SET DESCR1 = Null", "senza indicare la descrizione"},
        GenCase{"schema_value", "UPDATE AGENZIA SET CAP = '3712'",
                "dato mancante o non valido (CAP dell'emittente)"}),
    [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::einvoice
