// The invoice window's e-invoice panel on a staged invoice: opening, checks, marks and counters.
#include "EInvoiceArchive.h"

#include "documents/einvoice/EInvoiceCommon.h"
#include "documents/einvoice/FrFattElLogic.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

namespace ordivo::einvoice {
namespace {

// Drives the two steps of the e-invoice panel, ApriFattEl and GeneraFattEl, against an archive
// with one staged invoice. Opening fills m_v with proposals or refuses; a test may then edit m_v
// as the user would, and generating checks it, writes the file and marks the invoice. m_ctx points
// at both databases, which are members of the fixture. A message has to be queued in m_prompter
// before the call that shows it. The parameterized classes further down run the same two steps
// over tables of cases.
class FattEl : public test::EInvoiceArchiveTest {
protected:
    void SetUp() override
    {
        EInvoiceArchiveTest::SetUp();
        stageInvoice();
        m_ctx.db = &m_db;
        m_ctx.stampe = &m_scratch;
        m_ctx.tipoDocumento = QStringLiteral("Fattura");
        m_ctx.datiIni = datiIni();
        // The folder is stored in the settings file under a key that opening reads, so
        // m_v.cartella is filled without the test setting it.
        settings::ProfileFile(datiIni()).writeString(QStringLiteral("Path_xml2"), QStringLiteral("Path"),
                                                     m_folder);
    }
    // Applies one change to the archive and to the staged copy alike, so the two headers do not
    // drift apart. There is no WHERE clause because each database holds a single invoice.
    void header(const QString& set, const QVariantList& params = {})
    {
        for (db::Database* d : {&m_db, &m_scratch})
            d->execute(QStringLiteral("UPDATE FATTURE SET ") + set, db::ExecuteMode::FailOnError, params);
    }
    QString staged(const char* field)
    {
        return scalarIn(m_scratch, QStringLiteral("SELECT %1 FROM FATTURE").arg(QLatin1String(field))).toString();
    }
    QString stored(const char* field)
    {
        return scalar(QStringLiteral("SELECT %1 FROM FATTURE").arg(QLatin1String(field))).toString();
    }
    bool apri()
    {
        // Starting from empty values keeps an earlier opening in the same test from leaving a
        // folder, a payment mode or a flag that this one did not set.
        m_v = {};
        return ApriFattEl(m_ctx, m_v, m_prompter);
    }

    ContestoFattEl m_ctx;
    ValoriFattEl m_v;
};

TEST_F(FattEl, OpeningProposesProgressiveFolderPaymentAndType)
{
    ASSERT_TRUE(apri());
    EXPECT_EQ(m_v.progressivo, QStringLiteral("00042"));
    EXPECT_EQ(m_v.codDest, QStringLiteral("ABC1234"));
    EXPECT_EQ(m_v.cartella, m_folder);
    EXPECT_EQ(m_v.modPag, QStringLiteral("MP12-RIBA"));  // the client's terms with the firm
    EXPECT_TRUE(m_v.modPagDaCliDitta);
    EXPECT_EQ(m_v.tipoDocumento, QStringLiteral("TD01 Fattura"));
    EXPECT_FALSE(m_v.causaleVisibile);

    // Index 1 turns the proposal into a credit note, TD04, even though the document name in m_ctx
    // still says "Fattura".
    m_ctx.tipoDocIndice = 1;
    header(QStringLiteral("NUMBOL = '45', DATBOL = ?, BolloVirtuale = True, NaturaIvaBollo = 'N2.2'"),
           {QDate(2026, 3, 10)});
    // A firm that has never numbered an e-invoice has Null here, and the proposal then starts at
    // 00001 instead of following 00041.
    m_db.execute(QStringLiteral("UPDATE FORNIT SET ULTPROGR = Null"));
    ASSERT_TRUE(apri());
    EXPECT_EQ(m_v.tipoDocumento, QStringLiteral("TD04 Nota di Credito"));
    EXPECT_EQ(m_v.progressivo, QStringLiteral("00001"));
    EXPECT_TRUE(m_v.ddt);
    EXPECT_EQ(m_v.dataDDT, QDate(2026, 3, 10));
    EXPECT_TRUE(m_v.bollo);
    EXPECT_EQ(m_v.naturaBollo, QStringLiteral("N2.2"));
    EXPECT_EQ(m_v.importoBollo, 2.0);
}

TEST_F(FattEl, OpeningRecipientRules)
{
    struct Case {
        const char* id;
        // A QVariant can carry a database Null, which plain text cannot, so the table covers both
        // a Null code and an empty one.
        QVariant codDest;
        const char* pec;
        const char* cfisc;
        const char* codExpected;
        const char* pecExpected;
    };
    const Case cases[] = {
        {"pec_nine_chars_is_no_pec", QStringLiteral("ABC1234"), "a@pec.it1", "09876543210", "ABC1234", ""},
        {"no_pec_no_code", QVariant(), "", "09876543210", "0000000", ""},
        {"pec_and_empty_code", QStringLiteral(""), "bianchi@pec.it", "09876543210", "0000000",
         "bianchi@pec.it"},
        {"foreign_without_tax_code", QStringLiteral("XXXXXXX"), "", "", "XXXXXXX", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_db.execute(QStringLiteral("UPDATE CLIENTI SET COD_DEST = ?, PEC = ?, CFISC = ?"),
                     db::ExecuteMode::FailOnError,
                     {c.codDest, QString::fromLatin1(c.pec), QString::fromLatin1(c.cfisc)});
        ASSERT_TRUE(apri());
        EXPECT_EQ(m_v.codDest, QString::fromLatin1(c.codExpected));
        EXPECT_EQ(m_v.pec, QString::fromLatin1(c.pecExpected));
    }
}

struct OpenCase {
    const char* id;
    // The callback takes the base fixture because FattElApertura, which needs this struct as its
    // parameter type, is declared after it. The cases cast back down, which is valid since the
    // test passes its own object.
    std::function<void(FattEl&)> prepare;
    const char* message;
};

// The lambdas of the cases are not members of the fixture and cannot reach its protected parts, so
// this class makes header, the context and the database public for them.
class FattElApertura : public FattEl, public ::testing::WithParamInterface<OpenCase> {
public:
    using FattEl::header;
    ContestoFattEl& ctx() { return m_ctx; }
    db::Database& db() { return m_db; }
};

TEST_P(FattElApertura, RefusesWithItsMessage)
{
    // The change must be in place before the panel opens, because the refusals tested here come
    // from ApriFattEl itself and not from the later generation.
    GetParam().prepare(*this);
    m_prompter.expectMsgBox(ui::vbOK, QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(apri());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, FattElApertura,
    ::testing::Values(
        OpenCase{"debit_note_names_its_type",
                 [](FattEl& t) {
                     auto& f = static_cast<FattElApertura&>(t);
                     f.ctx().tipoDocIndice = 2;
                     f.ctx().tipoDocumento = QStringLiteral("Nota di debito");
                 },
                 "Questo tipo documento (Nota di debito) non consente"},
        OpenCase{"public_sector",
                 [](FattEl& t) {
                     static_cast<FattElApertura&>(t).db().execute(
                         QStringLiteral("UPDATE CLIENTI SET PA = True"));
                 },
                 "Pubblica Amministrazione"},
        OpenCase{"client_tax_code_short",
                 [](FattEl& t) {
                     // Ten digits, one fewer than the client's 09876543210, are enough to stop the
                     // opening.
                     static_cast<FattElApertura&>(t).db().execute(
                         QStringLiteral("UPDATE CLIENTI SET CFISC = '0123456789'"));
                 },
                 "non ha un codice fiscale valido"},
        OpenCase{"firm_withholding_type_short",
                 [](FattEl& t) {
                     auto& f = static_cast<FattElApertura&>(t);
                     f.header(QStringLiteral("RITIMP = -10"));  // a credit note's withholding counts too
                     f.db().execute(QStringLiteral("UPDATE FORNIT SET TIPORITENUTA = 'RT0'"));
                 },
                 "non ha impostato il Tipo Ritenuta"}),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(FattEl, AlreadyGeneratedAsksFirst)
{
    // State G means a file was already produced, and the question quotes the progressive stored
    // with it, 00017, not the next free one. Answering no makes the opening return false.
    header(QStringLiteral("STATO_FATT_EL = 'G', PROGRESSIVO = '00017'"));
    m_prompter.expectMsgBox(ui::vbNo, QStringLiteral("progressivo n.:00017. Vuoi rigenerarla?"));
    EXPECT_FALSE(apri());
}

// The fields are applied at different moments: stagedSql before the panel opens, mainSql and boxes
// between opening and generating. A case thus decides whether the opening or just the generation
// sees its change.
struct GenCase {
    const char* id;
    const char* mainSql;     // a change of the archive, or nullptr
    const char* stagedSql;   // a change of the staged copy, or nullptr
    std::function<void(ValoriFattEl&)> boxes;
    const char* message;
    const char* focus;
};

class FattElGenera : public FattEl, public ::testing::WithParamInterface<GenCase> {};

TEST_P(FattElGenera, ChecksInOrderBeforeAnyFile)
{
    // The withholding case would otherwise be refused on opening, since a withheld amount needs a
    // type on the firm's record. For the other cases the value makes no difference.
    m_db.execute(QStringLiteral("UPDATE FORNIT SET TIPORITENUTA = 'RT01'"));
    if (GetParam().stagedSql)
        header(QString::fromLatin1(GetParam().stagedSql));
    ASSERT_TRUE(apri());
    // Changing the archive after a successful opening shows that generation checks the issuer's
    // current record and does not rely on what the opening found.
    if (GetParam().mainSql)
        m_db.execute(QString::fromLatin1(GetParam().mainSql));
    if (GetParam().boxes)
        GetParam().boxes(m_v);
    m_prompter.expectMsgBox(ui::vbOK, QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(GeneraFattEl(m_ctx, m_v, m_prompter));
    // The focus names the control the user has to correct. It stays empty for the firm's own data,
    // which no box of the panel can put right.
    EXPECT_EQ(m_v.focus, QString::fromLatin1(GetParam().focus));
    EXPECT_TRUE(xmlFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, FattElGenera,
    ::testing::Values(
        GenCase{"firm_tax_code", "UPDATE FORNIT SET CODFISCALE = '123'", nullptr, {},
                "Manca IL CODICE FISCALE della ditta mittente", ""},
        GenCase{"firm_regime", "UPDATE FORNIT SET REGFISC = 'RF01'", nullptr, {},
                "Manca regime fiscale della ditta mittente", ""},
        GenCase{"payment_mode", nullptr, nullptr,
                [](ValoriFattEl& v) { v.modPag = QStringLiteral("contanti"); },
                "Manca la modalità di pagamento", "Combo1"},
        GenCase{"folder", nullptr, nullptr, [](ValoriFattEl& v) { v.cartella.clear(); },
                "Non è stata definita la cartella di destinazione", "txtPath"},
        GenCase{"withholding_reason", nullptr, "RITIMP = 20",
                [](ValoriFattEl& v) { v.causale.clear(); },
                "obbligatorio selezionare una casuale", "Combo2"}),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(FattEl, ZeroRateRowNeedsANatureOfTwoCharacters)
{
    ASSERT_TRUE(apri());
    // The rows are read from the staged database, so that is where the rate is changed, after the
    // opening. One character, "N", is refused; "N1" passes, and the same m_v serves for the second
    // attempt without opening again.
    m_scratch.execute(QStringLiteral("UPDATE DETT_FAT SET IVA = 0, NATURAESIVA = 'N'"));
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("aliquota IVA = 0 senza che sia indicata la natura"));
    EXPECT_FALSE(GeneraFattEl(m_ctx, m_v, m_prompter));
    m_scratch.execute(QStringLiteral("UPDATE DETT_FAT SET NATURAESIVA = 'N1'"));
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("Fattura generata"));
    EXPECT_TRUE(GeneraFattEl(m_ctx, m_v, m_prompter));
}

TEST_F(FattEl, GenerationMarksBothCopiesAdvancesCounterAndStoresPaymentMode)
{
    ASSERT_TRUE(apri());
    m_v.modPag = QStringLiteral("MP05-bonifico");
    m_v.ddt = true;
    m_v.numDDT = QStringLiteral("DDT 9");
    m_v.dataDDT = QDate(2026, 3, 1);
    // The message shows the folder with its final separator, although m_folder was stored without
    // one.
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("Fattura generata nella cartella ") + m_folder + "/");
    ASSERT_TRUE(GeneraFattEl(m_ctx, m_v, m_prompter));
    EXPECT_EQ(xmlFiles(), QStringList{QStringLiteral("IT05556667778_00042.Xml")});
    for (db::Database* d : {&m_scratch, &m_db}) {
        db::Recordset h = d->openRecordset(QStringLiteral("SELECT * FROM FATTURE"), db::RecordsetType::Snapshot);
        EXPECT_EQ(h.value(QStringLiteral("STATO_FATT_EL")).toString(), QStringLiteral("G"));
        EXPECT_EQ(h.value(QStringLiteral("PROGRESSIVO")).toString(), QStringLiteral("00042"));
        // The panel holds "TD01 Fattura", but just the leading code is stored in the header.
        EXPECT_EQ(h.value(QStringLiteral("TipoDocFE")).toString(), QStringLiteral("TD01"));
        EXPECT_EQ(h.value(QStringLiteral("NUMBOL")).toString(), QStringLiteral("DDT 9"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT ULTPROGR FROM FORNIT")).toString(), QStringLiteral("00042"));
    // The payment mode goes back to where it was proposed from, the client's terms with the firm.
    // The client's own MP01 must stay as it was, or other firms' invoices to that client would
    // inherit this choice.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MODPAGFE FROM CLIDITT")).toString(), QStringLiteral("MP05-bonifico"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT MODPAGFE FROM CLIENTI")).toString(), QStringLiteral("MP01-contanti"));
    // The folder is remembered with the separator added, so the stored text differs from the one
    // SetUp wrote.
    EXPECT_EQ(settings::ProfileFile(datiIni()).readString(QStringLiteral("Path_xml2"), QStringLiteral("Path"), {}),
              m_folder + "/");
}

TEST_F(FattEl, MultiFirmInvoiceUsesTheAgency)
{
    m_ctx.multiDitta = true;
    // With these fields Null the firm could not issue an invoice itself. Success below therefore
    // shows that the issuer's data come from the agency.
    m_db.execute(QStringLiteral("UPDATE FORNIT SET CODFISCALE = Null, REGFISC = Null"));
    ASSERT_TRUE(apri());
    EXPECT_EQ(m_v.progressivo, QStringLiteral("00042"));  // the agency's counter
    EXPECT_FALSE(m_v.modPagDaCliDitta);
    // The terms between C1 and D1 still say MP12, yet they are passed over for an invoice of
    // several firms and the client's own mode is proposed.
    EXPECT_EQ(m_v.modPag, QStringLiteral("MP01-contanti"));
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("Fattura generata"));
    ASSERT_TRUE(GeneraFattEl(m_ctx, m_v, m_prompter));
    EXPECT_EQ(xmlFiles(), QStringList{QStringLiteral("IT11122233344_00042.Xml")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT ULTPROGR FROM AGENZIA")).toString(), QStringLiteral("00042"));
    // Both counters started at 00041, so the proposed number alone could not tell whose was used.
    // The firm's standing still while the agency's moved to 00042 settles it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ULTPROGR FROM FORNIT")).toString(), QStringLiteral("00041"));

    m_db.execute(QStringLiteral("UPDATE AGENZIA SET REGFISC = 'RF'"));  // checked as a firm's is
    // The generation above left the invoice in state G, so opening it again asks first. Only after
    // this yes can the shortened regime be reached by the generation's check.
    m_prompter.expectMsgBox(ui::vbYes, QStringLiteral("Vuoi rigenerarla?"));
    ASSERT_TRUE(apri());
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("Manca regime fiscale"));
    EXPECT_FALSE(GeneraFattEl(m_ctx, m_v, m_prompter));
}

// The withholding type of an invoice of several firms is its firm's, though the agency issues
// it: the firm its header names, or under "VARIE" (no firm record) its first row's firm; the
// agency's only when no firm can be found.
struct RitenutaCase {
    const char* id;
    const char* ditta;        // the header's CODDITTA
    const char* dittaRiga;    // the rows' DITTA
    const char* tipoDitta;    // D1's TIPORITENUTA
    const char* tipoAgenzia;  // the agency's
    const char* scritto;      // TipoRitenuta written, or nullptr when the panel refuses
};

// In the last case the rows lead to D1, which has no type. The agency's RT01 must not fill the
// gap: a firm that was found decides, even when that means a refusal.
const RitenutaCase kRitenute[] = {
    {"header_firm_not_the_agency", "D1", "", "RT02 persone giuridiche", nullptr, "RT02"},
    {"varie_takes_the_rows_firm", "VARIE", "D1", "RT02 persone giuridiche", "RT01", "RT02"},
    {"varie_without_a_firm_takes_the_agency", "VARIE", "", nullptr, "RT01 persone fisiche", "RT01"},
    {"firm_without_a_type_refuses", "VARIE", "D1", nullptr, "RT01 persone fisiche", nullptr},
};

class FattElRitenuta : public FattEl, public ::testing::WithParamInterface<RitenutaCase> {};

TEST_P(FattElRitenuta, SeveralFirmsTakeTheFirmsWithholdingType)
{
    const RitenutaCase& k = GetParam();
    m_ctx.multiDitta = true;
    // A nullptr in the table becomes an invalid QVariant, which is bound as Null, so a missing
    // type can be told from an empty text.
    const auto valore = [](const char* t) {
        return t ? QVariant(QString::fromLatin1(t)) : QVariant();
    };
    const auto esegui = [](db::Database& d, const char* sql, const QVariant& v) {
        d.execute(QLatin1String(sql), db::ExecuteMode::FailOnError, {v});
    };
    // The header total is what remains after the withholding: 122 less 20 gives 102. The file must
    // show both figures, 122.00 as the document total and 102.00 as the payment.
    header(QStringLiteral("CODDITTA = ?, PIUDITTE = 'S', RITIMP = 20, RITPERC = 20, "
                          "IMP2_VAL = 102"),
           {valore(k.ditta)});
    esegui(m_scratch, "UPDATE DETT_FAT SET DITTA = ?", valore(k.dittaRiga));
    esegui(m_db, "UPDATE FORNIT SET TIPORITENUTA = ?", valore(k.tipoDitta));
    esegui(m_db, "UPDATE AGENZIA SET TIPORITENUTA = ?", valore(k.tipoAgenzia));
    // The missing type is noticed on opening, so for this case there is no file to look at and the
    // test ends here.
    if (!k.scritto) {
        m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("non ha impostato il Tipo Ritenuta"));
        EXPECT_FALSE(apri());
        return;
    }
    ASSERT_TRUE(apri());
    EXPECT_TRUE(m_v.causaleVisibile);
    // Once an amount is withheld the reason becomes compulsory, and generation would stop at
    // Combo2 if it were empty.
    m_v.causale = QStringLiteral("R - provvigioni corrisposte ad agente plurimandatario;");
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("Fattura generata"));
    ASSERT_TRUE(GeneraFattEl(m_ctx, m_v, m_prompter));
    QFile file(QDir(m_folder).filePath(QStringLiteral("IT11122233344_00042.Xml")));  // the agency's
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_TRUE(xml.contains("<TipoRitenuta>" + QByteArray(k.scritto) + "</TipoRitenuta>"));
    EXPECT_TRUE(xml.contains("<ImportoTotaleDocumento>122.00<"));
    EXPECT_TRUE(xml.contains("<ImportoPagamento>102.00<"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FattElRitenuta, ::testing::ValuesIn(kRitenute),
                         [](const auto& info) { return std::string(info.param.id); });

// A file the schema would refuse is not written, so the invoice keeps its state and the issuer
// its counter: a document with no line at all, and one broken after it was composed.
TEST_F(FattEl, AFileTheSchemaRefusesIsNeverMarked)
{
    struct Case {
        const char* id;
        std::function<void()> prepare;
        const char* message;
    };
    const Case cases[] = {
        {"no_line", [&] { m_scratch.execute(QStringLiteral("UPDATE DETT_FAT SET QTA = 0")); },
         "non ha righe da trasmettere"},
        {"broken_file",
         [&] {
             // The hook receives the composed bytes by reference and can alter them before they
             // are checked. EURO in place of EUR stands for a composer error that no check of the
             // input data would notice.
             composedFileProbe = [](QByteArray& xml) {
                 xml.replace("<Divisa>EUR</Divisa>", "<Divisa>EURO</Divisa>");
             };
         },
         "Elemento Divisa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The first case sets the quantity to 0; restoring it keeps the second from failing for
        // having no rows. The staged header needs no reset, because a refused file leaves it
        // unmarked.
        m_scratch.execute(QStringLiteral("UPDATE DETT_FAT SET QTA = 2"));
        c.prepare();
        ASSERT_TRUE(apri());
        m_prompter.expectMsgBox(ui::vbOK, QString::fromUtf8(c.message));
        EXPECT_FALSE(GeneraFattEl(m_ctx, m_v, m_prompter));
        // The hook lives outside the fixture and would outlast this case, spoiling the files of
        // whatever runs next, so it is cleared straight after the call.
        composedFileProbe = nullptr;
        EXPECT_TRUE(xmlFiles().isEmpty());
        EXPECT_TRUE(staged("STATO_FATT_EL").isEmpty());
        EXPECT_TRUE(stored("STATO_FATT_EL").isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("SELECT ULTPROGR FROM FORNIT")).toString(), QStringLiteral("00041"));
        // A message still pending would mean that generation failed without telling the user why.
        EXPECT_EQ(m_prompter.pending(), 0);
    }
}

TEST_F(FattEl, FailedWriteLeavesNoFileNoMarkNoCounter)
{
    ASSERT_TRUE(apri());
    // The folder is changed in the panel's values after opening, as a user could type it. The path
    // lies inside the test's own temporary directory but is never created.
    m_v.cartella = m_out.file(QStringLiteral("manca"));
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("non esiste o non è scrivibile"));
    EXPECT_FALSE(GeneraFattEl(m_ctx, m_v, m_prompter));
    EXPECT_TRUE(xmlFiles().isEmpty());
    EXPECT_TRUE(staged("STATO_FATT_EL").isEmpty());
    // The counter must stay at 00041 so that the next attempt can use 00042 again; advancing it on
    // a failed write would leave a gap in the numbering.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ULTPROGR FROM FORNIT")).toString(), QStringLiteral("00041"));

    m_v.cartella = m_folder;
    // This second failure comes from the data, not the disk: the folder is good again, but row 1
    // has no description. The message names the row, and again neither file nor mark may remain.
    m_scratch.execute(QStringLiteral("UPDATE DETT_FAT SET DESCR = Null"));
    m_prompter.expectMsgBox(ui::vbOK, QStringLiteral("(descrizione della riga 1)"));
    EXPECT_FALSE(GeneraFattEl(m_ctx, m_v, m_prompter));
    EXPECT_TRUE(xmlFiles().isEmpty());
    EXPECT_TRUE(stored("STATO_FATT_EL").isEmpty());
}

}  // namespace
}  // namespace ordivo::einvoice
