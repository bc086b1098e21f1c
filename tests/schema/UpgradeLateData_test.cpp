// The steps that carry data forward in the later versions: discount texts, interest firms, the
// report work table, the access switch, saved layouts and the late fix-ups.
#include "OldArchive.h"

#include "schema/ArchivePaths.h"
#include "schema/SchemaEdit.h"
#include "schema/UpgradeFailed.h"
#include "schema/steps/CreaOggetti.h"
#include "schema/steps/DatiTardivi.h"
#include "schema/steps/Impostazioni.h"
#include "schema/steps/ScontoTesto.h"

#include "platform/db/Error.h"
#include "platform/settings/UserStore.h"

#include <QDateTime>

namespace ordivo::schema {
namespace {

// ---- discount texts ---------------------------------------------------------------------

struct DiscountCase {
    // Used as the test's name, so it has to be unique and free of spaces and signs.
    const char* id;
    std::vector<double> discounts;  // NaN for Null
    // When set, a first discount of zero or Null makes the text "0" whatever follows: {0, 5} gives
    // "0" and not "5".
    bool zeroRule;
    const char* text;
};

// A double cannot be Null, so NaN marks it in the tables of this file until asSingles turns it
// into an empty QVariant.
const double kNull = std::numeric_limits<double>::quiet_NaN();

// Goes through float because the archive's columns are Single. That is where the rounding risk
// lies: 0.3 as a float is not the double 0.3, and the text must still read "0,3".
QVariantList asSingles(const std::vector<double>& values)
{
    QVariantList out;
    // isnan is needed, as NaN compares unequal even to itself and v == kNull would never hold.
    for (double v : values)
        out << (std::isnan(v) ? QVariant() : QVariant(float(v)));
    return out;
}

// Terms that are zero, negative or Null drop out and the rest are joined with "+" and a decimal
// comma: {10, 0, 5, 0, 2.25} gives "10+5+2,25". With the zero rule only a zero or Null first term
// forces "0"; a negative one is dropped as usual, so {-2, 5} still gives "5".
const DiscountCase kDiscounts[] = {
    {"two_terms", {10, 5, 0, 0, 0}, false, "10+5"},
    {"zero_between", {10, 0, 5, 0, 2.25}, false, "10+5+2,25"},
    {"first_zero", {0, 5, 3, 0, 0}, false, "5+3"},
    {"decimal_then_nulls", {7.5, kNull, kNull, kNull, kNull}, false, "7,5"},
    {"null_first", {kNull, 4, kNull, kNull, kNull}, false, "4"},
    {"below_one_counts", {0.3, 0, 0, 0, 0}, false, "0,3"},
    {"negative_left_out", {-2, 5, 0, 0, 0}, false, "5"},
    {"all_zero", {0, 0, 0, 0, 0}, false, ""},
    {"order_row_two_terms", {10, 5, 0, 0, 0}, true, "10+5"},
    {"order_row_zero_first", {0, 5, 0, 0, 0}, true, "0"},
    {"order_row_null_first", {kNull, 0, 0, 0, 0}, true, "0"},
    {"order_row_negative_first", {-2, 5, 0, 0, 0}, true, "5"},
};

class DiscountTextTest : public ::testing::TestWithParam<DiscountCase> {};

TEST_P(DiscountTextTest, PositiveDiscountsJoinedInTheItalianForm)
{
    const DiscountCase& c = GetParam();
    EXPECT_EQ(testoSconti(asSingles(c.discounts), true, c.zeroRule), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(Rows, DiscountTextTest, ::testing::ValuesIn(kDiscounts),
    [](const auto& info) { return std::string(info.param.id); });

// Fills the discount columns of the six tables and reads back the text the step composed, with
// helpers that hide the differing column names.
class DiscountTablesTest : public OldArchiveTest {
protected:
    // Invoice headers held five discounts in the archives of those versions.
    void SetUp() override
    {
        // Comes first because it prepares the archive that the loop adds fields to.
        OldArchiveTest::SetUp();
        for (const char* f : {"SC1", "SC2", "SC3", "SC4", "SC5"})
            AggiungiCampoSeManca(m_db, "FATTURE", f, db::FieldType::Single, 0, false, false, {});
    }

    // One row of a table with its five discounts and a stamp the step must not move.
    void row(const char* table, const char* first, const char* keyField, const char* key,
             std::initializer_list<double> discounts)
    {
        // The first discount is called SCONTO in the order and invoice lines and SC1 elsewhere,
        // hence the parameter; the other four have the same names in all six tables. Names and
        // values are built in the same order and must stay so.
        QStringList fields = {QString::fromLatin1(keyField), QString::fromLatin1(first), "SC2",
                              "SC3", "SC4", "SC5"};
        QVariantList values = {QString::fromLatin1(key)};
        values << asSingles(discounts);
        // Not every table need have the stamp, and naming a missing field would make the INSERT
        // fail.
        if (m_db.hasField(table, "LASTUPDATE")) {
            fields << "LASTUPDATE";
            values << m_stamp;
        }
        QStringList marks;
        for (int i = 0; i < fields.size(); ++i)
            marks << "?";
        exec(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, fields.join(','), marks.join(',')),
             values);
    }

    QString textOf(const char* table, const char* keyField, const char* key)
    {
        // The key is written into the statement as a quoted literal, which suits the plain codes
        // used here. A Null text comes back as "(null)", while a row that is not found gives an
        // empty string, so the two cannot be confused.
        return column(m_db, QStringLiteral("SELECT SCONTOTESTO FROM %1 WHERE %2=?")
                                .arg(table, keyField)
                                .replace("?", QStringLiteral("'%1'").arg(key)))
            .value(0);
    }

    // A fixed moment in the past, so any write that renewed LASTUPDATE would show.
    const QVariant m_stamp = QDateTime(QDate(2020, 5, 4), QTime(8, 30));
};

TEST_F(DiscountTablesTest, SixTablesTakeTheirTexts)
{
    row("CLIDITT", "SC1", "CODCLI", "C1", {10, 0, 5, 0, 2.25});
    row("CLIDITT", "SC1", "CODCLI", "C2", {0, 0, 0, 0, 0});
    row("REGOLE", "SC1", "COD_CLIENTE", "C1", {0, 5, 3, 0, 0});
    row("VENDITE", "SC1", "NUMORD", "O1", {7.5, kNull, kNull, kNull, kNull});
    // The zero rule applies to the order lines: {0, 5} gives "0" here, while the same numbers in
    // DETT_FAT further down give "5".
    row("DETT_ORD", "SCONTO", "CODPRO", "P1", {0, 5, 0, 0, 0});
    row("DETT_ORD", "SCONTO", "CODPRO", "P2", {kNull, kNull, kNull, kNull, kNull});
    row("DETT_ORD", "SCONTO", "CODPRO", "P3", {10, 5, 0, 0, 0});
    row("FATTURE", "SC1", "NUMFAT", "F1", {-2, 5, 0, 0, 0});
    row("DETT_FAT", "SCONTO", "CODPRO", "P1", {0, 5, 0, 0, 0});
    row("DETT_FAT", "SCONTO", "CODPRO", "P2", {0, 0, 0, 0, 0});
    // Five terms of eight characters do not fit thirty: no chain that means other discounts.
    row("DETT_FAT", "SCONTO", "CODPRO", "P3", {12.34567, 12.34567, 12.34567, 12.34567, 12.34567});
    // Counts the rows whose text did not fit. Here it is only P3 of DETT_FAT: five terms of 8
    // characters and four "+" make 44, against a width of 30.
    EXPECT_EQ(ComponiScontoTesto(m_db), 1);
    EXPECT_EQ(textOf("CLIDITT", "CODCLI", "C1"), "10+5+2,25");
    // No positive discount leaves the field Null, not an empty text.
    EXPECT_EQ(textOf("CLIDITT", "CODCLI", "C2"), "(null)");
    EXPECT_EQ(textOf("REGOLE", "COD_CLIENTE", "C1"), "5+3");
    EXPECT_EQ(textOf("VENDITE", "NUMORD", "O1"), "7,5");
    EXPECT_EQ(textOf("DETT_ORD", "CODPRO", "P1"), "0");
    EXPECT_EQ(textOf("DETT_ORD", "CODPRO", "P2"), "0");
    EXPECT_EQ(textOf("DETT_ORD", "CODPRO", "P3"), "10+5");
    EXPECT_EQ(textOf("FATTURE", "NUMFAT", "F1"), "5");
    EXPECT_EQ(textOf("DETT_FAT", "CODPRO", "P1"), "5");
    EXPECT_EQ(textOf("DETT_FAT", "CODPRO", "P2"), "(null)");
    EXPECT_EQ(textOf("DETT_FAT", "CODPRO", "P3"), "(null)");
    // The numbers and the stamps stay as they were.
    EXPECT_EQ(column(m_db, "SELECT SC1, SC5 FROM CLIDITT WHERE CODCLI='C1'"),
              QStringList({"10|2.25"}));
    // Both CLIDITT rows still hold the stamp, the one that got a text and the one that did not.
    EXPECT_EQ(m_db.openRecordset("SELECT COUNT(*) FROM CLIDITT WHERE LASTUPDATE=?",
                                 db::RecordsetType::Snapshot, {m_stamp})
                  .value(0)
                  .toInt(),
              2);
    // The step's work table must not stay behind in the users' archive.
    EXPECT_FALSE(m_db.tableNames().contains("TMP_SCONTOTESTO", Qt::CaseInsensitive));
}

TEST_F(DiscountTablesTest, EmptyTablesAndAMissingTextFieldAreNoError)
{
    // REGOLE has a row but nowhere to put its text. The table is passed over without counting as a
    // row left out, and FATTURE still gets its text.
    m_db.dropField("REGOLE", "SCONTOTESTO");
    row("REGOLE", "SC1", "COD_CLIENTE", "C1", {5, 0, 0, 0, 0});
    row("FATTURE", "SC1", "NUMFAT", "F1", {4, 0, 0, 0, 0});
    EXPECT_EQ(ComponiScontoTesto(m_db), 0);
    EXPECT_EQ(textOf("FATTURE", "NUMFAT", "F1"), "4");
}

TEST_F(DiscountTablesTest, ArchiveAt93UpgradedTellsTheRowsLeftWithoutText)
{
    // One row that fits and one that does not: the message must appear for the second without
    // holding back the first or the version.
    row("CLIDITT", "SC1", "CODCLI", "C1", {10, 5, 0, 0, 0});
    row("DETT_ORD", "SCONTO", "CODPRO", "P1", {12.34567, 12.34567, 12.34567, 12.34567, 12.34567});
    setVersion("A.A093");
    m_prompter.expectMsgBox(ui::vbOK, "troppo lunghi");
    upgrade();
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");
    EXPECT_EQ(textOf("CLIDITT", "CODCLI", "C1"), "10+5");
    EXPECT_EQ(textOf("DETT_ORD", "CODPRO", "P1"), "(null)");
}

// ---- interests, report table, switch, layouts -------------------------------------------

TEST_F(OldArchiveTest, InterestsTakeTheirProductsFirm)
{
    // Two products share the code P1 with different firms, F2 stored first, so the result shows
    // which one is picked: F2, although F1 comes first in the alphabet.
    exec(m_db, "INSERT INTO PRODOTTI (CODICE, FORNITORE) VALUES ('P1', 'F2')");
    exec(m_db, "INSERT INTO PRODOTTI (CODICE, FORNITORE) VALUES ('P1', 'F1')");
    // An empty firm and a Null one both count as missing (C1, C2). C3 names no product, C4 already
    // has a firm, and C5 names a product that does not exist.
    for (const auto& [client, product, firm] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"C1", "P1", ""}, {"C2", "P1", nullptr}, {"C3", "", ""}, {"C4", "P1", "F9"},
             {"C5", "NESSUNO", ""}})
        exec(m_db, "INSERT INTO PRODINT (CODCLI, CODPRO, COD_DITTA) VALUES (?, ?, ?)",
             {QString::fromLatin1(client), QString::fromLatin1(product),
              firm ? QVariant(QString::fromLatin1(firm)) : QVariant()});
    AssegnaDittaProdInt(m_db);
    // TIPO_REGOLA becomes P only in the rows that were given a firm; C4 keeps F9 and a Null rule.
    EXPECT_EQ(column(m_db, "SELECT CODCLI, COD_DITTA, TIPO_REGOLA FROM PRODINT ORDER BY CODCLI"),
              QStringList({"C1|F2|P", "C2|F2|P", "C3||(null)", "C4|F9|(null)",
                           "C5||(null)"}));  // the first of P1 in PROCOD order: stored first
}

TEST_F(OldArchiveTest, ReportWorkTableRebuiltEmpty)
{
    const QStringList twelve = {"CODCLI", "LINEA", "COD_TIPO", "STAGIONE", "QORD", "VORD",
                                "QFAT", "VFAT", "CODPRO", "DITTA", "CODAGE", "TIPODOC"};
    // Opens the work archive anew at each call, so it reads what is on disk, and returns the row
    // count with the names because the table must also be empty.
    const auto fieldsOf = [] {
        db::Database scratch = db::Database::open(scratchPath());
        QStringList names;
        for (const db::Field& f : scratch.tableDef("APPO1").fields)
            names << f.name.toUpper();
        const int rows = scratch.openRecordset("SELECT COUNT(*) FROM APPO1").value(0).toInt();
        return std::make_pair(names, rows);
    };
    {
        db::Database scratch = db::Database::open(scratchPath());
        scratch.dropTable("APPO1");
    }
    // Takes no database: the function finds the work archive itself, which is why the tests touch
    // it only inside short blocks of their own. Here the table is missing; next time it exists
    // with another shape and a row, and both must end the same.
    RicreaAppo1Stampe();
    EXPECT_EQ(fieldsOf(), std::make_pair(twelve, 0));
    {
        db::Database scratch = db::Database::open(scratchPath());
        scratch.dropTable("APPO1");
        exec(scratch, "CREATE TABLE APPO1 (ALTRO TEXT(5))");
        exec(scratch, "INSERT INTO APPO1 (ALTRO) VALUES ('x')");
    }
    RicreaAppo1Stampe();
    EXPECT_EQ(fieldsOf(), std::make_pair(twelve, 0));
    // At the end of the run the reset puts the definition's table back: that shape stands.
    setVersion("A.A021");
    upgrade();
    QStringList defined;
    // The name is passed with its length, since the definition's names are not taken to end with a
    // null character.
    for (const FieldSpec& f : findTable("APPO1", DatabaseFile::Scratch)->fields)
        defined << QString::fromLatin1(f.name.data(), int(f.name.size())).toUpper();
    EXPECT_EQ(fieldsOf().first, defined);
}

TEST_F(OldArchiveTest, AccessSwitchBlockCallsTheStoreAndKeepsTheVersion)
{
    int calls = 0;
    UpgradeHooks hooks;
    // The hook only counts its calls, so the test needs no real store behind it.
    hooks.creaFlagAccessoRistretto = [&calls] { ++calls; };
    std::vector<UpgradeStep> upTo;
    // Keeps the blocks up to and with A.A052. Starting from A.A051, that leaves this one block to
    // run.
    for (const UpgradeStep& step : upgradeSteps())
        if (!versionLess("A.A052", step.version))
            upTo.push_back(step);
    setVersion("A.A051");
    AggiornaArchivi(m_db, m_prompter, hooks, upTo);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A051");  // nothing raised it past the last block
}

TEST_F(OldArchiveTest, SavedLayoutSectionsRemoved)
{
    // Points the per-user settings at the test's own directory, so that the sections saved and
    // removed here are not those of whoever runs the tests. It must happen before the store is
    // opened.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    settings::UserStore store = settings::UserStore::forCurrentUser();
    store.save("LC_InsOrdini", "Colonna1", "120");
    // A section of another name, there to show that the removal takes just the one asked for.
    store.save("Parametri", "Altro", "1");
    CancellaSezioneRegistro("LC_InsOrdini");
    CancellaSezioneRegistro("LC_InsOfferte");  // not there: no error
    EXPECT_TRUE(store.values("LC_InsOrdini").isEmpty());
    EXPECT_EQ(store.value("Parametri", "Altro"), "1");
    qputenv("XDG_CONFIG_HOME", saved);
}

// ---- late fix-ups -----------------------------------------------------------------------

TEST_F(OldArchiveTest, DefaultContactReachesTheClientCard)
{
    // 50 characters, more than CLIENTI.CONTATTO takes: the copy is cut to 35 instead of failing.
    const QString longName = QString(50, u'N');
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC, CONTATTO) VALUES ('C1', 'Uno', 'vecchio')");
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC, CONTATTO) VALUES ('C2', 'Due', 'vecchio')");
    exec(m_db, "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO, TEL, EMAIL, PREDEFINITO) "
               "VALUES ('C1', 'C', ?, '0555', 'a@b.it', TRUE)",
         {longName});
    // C2 has two contacts and neither qualifies: this one is a default but of type D, the next is
    // of type C but no default. The card keeps 'vecchio'.
    exec(m_db, "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO, PREDEFINITO) VALUES "
               "('C2', 'D', 'Ditta', TRUE)");
    exec(m_db, "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO, PREDEFINITO) VALUES "
               "('C2', 'C', 'Secondo', FALSE)");
    CopiaContattoPredefinitoClienti(m_db);
    EXPECT_EQ(column(m_db, "SELECT CODICE, CONTATTO, TELCONT, EMAIL_CONTATTO FROM CLIENTI "
                           "WHERE CODICE IN ('C1','C2') ORDER BY CODICE"),
              QStringList({"C1|" + QString(35, u'N') + "|0555|a@b.it", "C2|vecchio|(null)|(null)"}));
}

TEST_F(OldArchiveTest, StockRowsTakeTheirMovementsDate)
{
    const QVariant day = QDateTime(QDate(2024, 3, 7), QTime(0, 0));
    const QVariant before = QDateTime(QDate(2023, 1, 2), QTime(0, 0));
    // Three movements: one complete, one without a number, one without a date. Only the first can
    // date a stock row.
    exec(m_db, "INSERT INTO MOVMAG (CAUS, COD, NDOC, DATA) VALUES ('V', 'C1', '1', ?)", {day});
    exec(m_db, "INSERT INTO MOVMAG (CAUS, COD, NDOC, DATA) VALUES ('V', 'C1', NULL, ?)", {day});
    exec(m_db, "INSERT INTO MOVMAG (CAUS, COD, NDOC, DATA) VALUES ('V', 'C2', '2', NULL)");
    // R1 is undated and takes 2024-03-07; R2 has its own date and keeps it. R3 has no number, and
    // Null does not match Null, so the movement without a number is not found. R4 finds its
    // movement, but that has no date to give.
    for (const auto& [cod, ndoc, code, dated] :
         std::initializer_list<std::tuple<const char*, const char*, const char*, bool>>{
             {"C1", "1", "R1", false}, {"C1", "1", "R2", true}, {"C1", nullptr, "R3", false},
             {"C2", "2", "R4", false}})
        exec(m_db, "INSERT INTO DETT_MAG (CAUS, COD, NDOC, CODPRO, DATADOC) VALUES "
                   "('V', ?, ?, ?, ?)",
             {QString::fromLatin1(cod), ndoc ? QVariant(QString::fromLatin1(ndoc)) : QVariant(),
              QString::fromLatin1(code), dated ? before : QVariant()});
    AllineaDataDocMagazzino(m_db);
    AllineaDataDocMagazzino(m_db);  // again at the next block: the same
    // FORMAT turns a missing date into an empty text, which is why R3 and R4 end with nothing
    // after the bar and not with "(null)".
    EXPECT_EQ(column(m_db, "SELECT CODPRO, FORMAT(DATADOC, 'yyyy-mm-dd') FROM DETT_MAG "
                           "ORDER BY CODPRO"),
              QStringList({"R1|2024-03-07", "R2|2023-01-02", "R3|", "R4|"}));
}

TEST_F(OldArchiveTest, HeadOfficeMarkCarriedToTheTerms)
{
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC, CLIDIREZ) VALUES ('C1', 'Sede', TRUE)");
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC, CLIDIREZ) VALUES ('C2', 'Filiale', FALSE)");
    // Both terms start unmarked, so the mark found on C1 can only come from its client, and C2
    // shows that it is not given to all.
    for (const char* c : {"C1", "C2"})
        exec(m_db, "INSERT INTO CLIDITT (CODCLI, CODDIT, CLIDIREZ) VALUES (?, 'F1', FALSE)",
             {QString::fromLatin1(c)});
    PropagaCliDirez(m_db);
    EXPECT_EQ(column(m_db, "SELECT CODCLI FROM CLIDITT WHERE CLIDIREZ=TRUE"), QStringList({"C1"}));
}

// The agencies in the archive and the code the firms must end with; OLD means they were left
// alone.
struct AgencyCase {
    const char* id;
    std::vector<const char*> agencies;
    const char* firmAgency;  // what every firm holds afterwards
};

class AgencyFirmsTest : public OldArchiveTest, public ::testing::WithParamInterface<AgencyCase> {};

// The code is handed on only when there is exactly one agency and it has a code. With two there is
// no telling which, and an empty code would wipe out what the firms hold.
const AgencyCase kAgencies[] = {
    {"one_agency", {"A1"}, "A1"},
    {"two_agencies", {"A1", "A2"}, "OLD"},
    {"one_agency_without_code", {""}, "OLD"},
};

TEST_P(AgencyFirmsTest, FirmsTakeTheOnlyAgencysCode)
{
    const AgencyCase& c = GetParam();
    // Clears whatever agencies the archive came with, since their number decides the outcome.
    exec(m_db, "DELETE FROM AGENZIA");
    for (const char* code : c.agencies)
        exec(m_db, "INSERT INTO AGENZIA (COD) VALUES (?)", {QString::fromLatin1(code)});
    exec(m_db, "INSERT INTO FORNIT (COD, RAGSOC, CODAGE) VALUES ('F1', 'Una', 'OLD')");
    exec(m_db, "INSERT INTO FORNIT (COD, RAGSOC, CODAGE) VALUES ('F2', 'Due', 'OLD')");
    AssegnaAgenziaDitte(m_db);
    // DISTINCT must give a single row, which shows that both firms were treated alike.
    EXPECT_EQ(column(m_db, "SELECT DISTINCT CODAGE FROM FORNIT"),
              QStringList({QString::fromLatin1(c.firmAgency)}));
}

INSTANTIATE_TEST_SUITE_P(Agencies, AgencyFirmsTest, ::testing::ValuesIn(kAgencies),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(OldArchiveTest, ActivityCounterAddedOnce)
{
    // The index goes first, because it is built on the field dropped next.
    m_db.dropIndex("NOTECLI", "ID_ATTIV");
    m_db.dropField("NOTECLI", "ID_ATTIV");
    for (const char* c : {"C1", "C2"})
        exec(m_db, "INSERT INTO NOTECLI (CODCLI) VALUES (?)", {QString::fromLatin1(c)});
    AggiungiCampoContatore(m_db, "NOTECLI", "ID_ATTIV");
    EXPECT_TRUE(m_db.tableDef("NOTECLI").field("ID_ATTIV")->autoIncrement);
    // The rows were there before the counter, so this checks that each was given a number of its
    // own: two different values, none Null.
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM (SELECT DISTINCT ID_ATTIV FROM NOTECLI "
                           "WHERE NOT ISNULL(ID_ATTIV))"),
              QStringList({"2"}));
    m_db.dropField("NOTECLI", "ID_ATTIV");
    db::Field plain;
    plain.name = "id_attiv";
    plain.type = db::FieldType::Long;
    m_db.addField("NOTECLI", plain);
    AggiungiCampoContatore(m_db, "NOTECLI", "ID_ATTIV");  // there in another case: nothing
    // Still a plain Long: the name was recognised in spite of its case, and the field was neither
    // converted nor added twice.
    EXPECT_FALSE(m_db.tableDef("NOTECLI").field("ID_ATTIV")->autoIncrement);
    AggiungiCampoContatore(m_db, "NESSUNA_TABELLA", "ID_ATTIV");  // no error
}

// A run that fails in a later block does not copy the contact and the agency again over what
// the users changed before the next start.
TEST_F(OldArchiveTest, FixUpsRunOncePerArchive)
{
    // Leaves one agency, since the firms take the code only when there is no choice to make.
    exec(m_db, "DELETE FROM AGENZIA WHERE COD <> (SELECT MIN(COD) FROM AGENZIA)");
    exec(m_db, "UPDATE AGENZIA SET COD='A1'");
    exec(m_db, "INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Una')");
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Uno')");
    exec(m_db, "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO, PREDEFINITO) VALUES "
               "('C1', 'C', 'Rossi', TRUE)");
    m_db.dropField("DESTINAZ", "RAG");  // AllargaRagDestinaz at A.A164 cannot run
    setVersion("A.A096");
    try {
        upgrade();
        // Ends the test at once: without the failure the rest would check nothing.
        FAIL() << "the widening of a missing field must end the run";
    } catch (const UpgradeFailed& e) {
        EXPECT_EQ(e.block(), "A.A164");
    }
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A163");  // the block before A.A164
    // The first run got past the blocks that copy the contact and the agency before it failed, so
    // both copies are already in place.
    EXPECT_EQ(column(m_db, "SELECT CONTATTO FROM CLIENTI WHERE CODICE='C1'"), QStringList({"Rossi"}));
    EXPECT_EQ(column(m_db, "SELECT CODAGE FROM FORNIT"), QStringList({"A1"}));
    // What the users change between the two starts. The next run goes on from A.A163, and
    // repeating either copy would put Rossi and A1 back.
    exec(m_db, "UPDATE CLIENTI SET CONTATTO='Nuovo' WHERE CODICE='C1'");
    exec(m_db, "UPDATE FORNIT SET CODAGE='X'");
    // Gives back the field that was missing, so that A.A164 can run and the upgrade reach its end.
    db::Field rag;
    rag.name = "RAG";
    rag.size = 150;
    rag.allowZeroLength = true;
    m_db.addField("DESTINAZ", rag);
    upgrade();
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");
    EXPECT_EQ(column(m_db, "SELECT CONTATTO FROM CLIENTI WHERE CODICE='C1'"), QStringList({"Nuovo"}));
    EXPECT_EQ(column(m_db, "SELECT CODAGE FROM FORNIT"), QStringList({"X"}));
}

}  // namespace
}  // namespace ordivo::schema
