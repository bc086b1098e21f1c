// Saving the order: fields, numbering, the first save, the write-back and the totals.
#include "documents/linetools/HeaderSave.h"

#include "documents/linetools/DocumentOpening.h"

#include "OrderTestArchive.h"

#include "platform/db/Error.h"
#include "platform/settings/ProfileFile.h"
#include "platform/vb/Error.h"
#include "platform/settings/UserStore.h"
#include "support/TestBackend.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ordivo::documents {
namespace {

using test::OrderArchiveTest;

// One comparison of a stored counter with a document's number. advances says whether the number
// should replace the counter, which happens only when it is strictly later.
struct AdvanceCase {
    const char* id;
    const char* counter;
    const char* number;
    bool advances;
};
// As text "9" would come after "10", so the numbers are compared by value. With a year the year
// decides first: 0001/2025 is later than 0012/2024. An empty counter gives way, and text order is
// used when there are no digits, as with ABC and ABD.
const AdvanceCase kAdvance[] = {
    {"next", "0041", "0042", true},
    {"later_one_saved", "0045", "0042", false},
    {"same", "0042", "0042", false},
    {"wider_number_counts", "9", "10", true},
    {"never_back", "12", "7", false},
    {"empty_counter", "", "00000001", true},
    {"with_year", "0012/2024", "0001/2025", true},
    {"earlier_year", "0001/2025", "0012/2024", false},
    {"no_number_compares_as_text", "ABC", "ABD", true},
};
class AdvanceTest : public ::testing::TestWithParam<AdvanceCase> {};
TEST_P(AdvanceTest, CountersCompareAsNumbers)
{
    EXPECT_EQ(numberAdvancesCounter(GetParam().counter, GetParam().number), GetParam().advances);
}
INSTANTIATE_TEST_SUITE_P(Orders, AdvanceTest, ::testing::ValuesIn(kAdvance),
                         [](const auto& i) { return std::string(i.param.id); });

// Fixture for storing a header. The counter of a single firm is a field of FORNIT, while documents
// of several firms count in the Dati.INI file, so the tests look in one place or the other
// depending on the multi flag.
class SaveTest : public OrderArchiveTest {
protected:
    QString datiIni() const { return dataFolder() + "Dati.INI"; }
    // A staged header as SalvaCampi leaves it.
    void stage(const QString& numero, const QString& tipo, bool multi)
    {
        // The table is emptied first, so exactly one staged header is there to be stored.
        m_scratch.execute("DELETE * FROM VENDITE");
        // The key 1 is only the staged one. A first storage replaces it with the key given in the
        // archive.
        insertInto(m_scratch, "VENDITE",
                   {{"ID_KEY", 1}, {"NUMORD", numero}, {"TIPODEP", tipo},
                    {"DITTA", multi ? "VARIE" : "F1"}, {"PIUDITTE", multi ? "S" : "N"},
                    {"CODCLI", "C1"}, {"DATA", QDate(2025, 4, 1)}, {"LISTINO", ""}});
    }
};

TEST_F(SaveTest, ProposalsFromTheCounterOfTheKind)
{
    m_db.execute("UPDATE FORNIT SET ULTNUM='0009', ULTOFF='0100'");
    // The width of the stored counter is kept: 0009 gives 0010, and the offers' own counter 0100
    // gives 0101.
    EXPECT_EQ(proposedNumber(m_db, false, "Ordine", "F1", datiIni()), "0010");
    EXPECT_EQ(proposedNumber(m_db, false, "Offerta", "F1", datiIni()), "0101");
    // Without a counter the numbering starts at 1, filled with zeros to eight digits.
    m_db.execute("UPDATE FORNIT SET ULTNUM=Null");
    EXPECT_EQ(proposedNumber(m_db, false, "Ordine", "F1", datiIni()), "00000001");
    EXPECT_EQ(proposedNumber(m_db, true, "Ordine", "", datiIni()), "00000001");
    // The stored 41 has no leading zeros, so the proposal is 42 and not a padded number.
    settings::ProfileFile(datiIni()).writeString("UltProgOrdAgenzia", "Num", "41");
    EXPECT_EQ(proposedNumber(m_db, true, "Ordine", "", datiIni()), "42");
    // Only the orders' section was written, so offers of several firms still start from the
    // beginning.
    EXPECT_EQ(proposedNumber(m_db, true, "Offerta", "", datiIni()), "00000001");
}

// A first storage: before is the counter beforehand, numero the number of the document and after
// the counter expected afterwards.
struct FirstSaveCase {
    const char* id;
    const char* tipo;
    bool multi;
    const char* before;
    const char* numero;
    const char* after;
};
// The counter ends at the later of before and numero: storing 0042 after 0045 leaves 0045, while
// 10 after 9 moves on to 10. The document itself is stored under its own number either way.
const FirstSaveCase kFirstSaves[] = {
    {"order_advances", "Ordine", false, "0041", "0042", "0042"},
    {"order_after_a_later_one", "Ordine", false, "0045", "0042", "0045"},
    {"ten_after_nine", "Ordine", false, "9", "10", "10"},
    {"offer_counter", "Offerta", false, "0003", "0004", "0004"},
    {"agency_never_back", "Ordine", true, "12", "7", "12"},
    {"agency_advances", "Offerta", true, "12", "13", "13"},
};
// SaveTest is already a test fixture, so only the parameter interface is added to it.
class FirstSaveTest : public SaveTest, public ::testing::WithParamInterface<FirstSaveCase> {};
TEST_P(FirstSaveTest, HeaderAppendedAndCounterOfItsKindRecorded)
{
    const FirstSaveCase& c = GetParam();
    // The kind selects the counter and the multi flag selects where it is kept, so both names are
    // worked out before either is used.
    const char* field = QString(c.tipo) == "Ordine" ? "ULTNUM" : "ULTOFF";
    const char* section = QString(c.tipo) == "Ordine" ? "UltProgOrdAgenzia" : "UltProgOffAgenzia";
    if (c.multi)
        settings::ProfileFile(datiIni()).writeString(section, "Num", c.before);
    else
        m_db.execute(QString("UPDATE FORNIT SET %1=?").arg(field), db::ExecuteMode::FailOnError,
                     {QString(c.before)});
    // A header already in the archive shows that the new key is taken from beyond the existing
    // ones.
    insert("VENDITE", {{"ID_KEY", 30}, {"NUMORD", "X"}});
    stage(c.numero, c.tipo, c.multi);
    // The key 0 says the document has never been stored, so a header is appended. Any other key
    // would update that header.
    const qint32 key = SalvaTestata(m_db, m_scratch, 0, datiIni());
    EXPECT_GT(key, 30);
    EXPECT_EQ(scalar(m_db, "SELECT NUMORD FROM VENDITE WHERE ID_KEY=?", {key}).toString(),
              QString(c.numero));
    EXPECT_EQ(scalar(m_db, "SELECT LISTINO FROM VENDITE WHERE ID_KEY=?", {key}).toString(), "");
    // The staged header takes over the archive's key, which ties it to the stored document from
    // here on.
    EXPECT_EQ(scalar(m_scratch, "SELECT ID_KEY FROM VENDITE").toInt(), key);
    const QString stored = c.multi
        ? settings::ProfileFile(datiIni()).readString(section, "Num", "")
        : scalar(m_db, QString("SELECT %1 FROM FORNIT").arg(field)).toString();
    EXPECT_EQ(stored, QString(c.after));
    // The other kind's counter is left alone.
    EXPECT_TRUE(scalar(m_db, QString("SELECT %1 FROM FORNIT")
                                 .arg(QString(field) == "ULTNUM" ? "ULTOFF" : "ULTNUM"))
                    .isNull());
}
INSTANTIATE_TEST_SUITE_P(Orders, FirstSaveTest, ::testing::ValuesIn(kFirstSaves),
                         [](const auto& i) { return std::string(i.param.id); });

// A number stored by another workstation after the header's check: the first storage refuses
// it only for the same kind, firm and year, and leaves archive and counter as they were.
struct TakenCase {
    const char* id;
    const char* tipo;       // of the document stored meanwhile
    const char* ditta;
    int anno;
    bool refused;
};
// Each accepted case differs from the refused one in a single respect: the year, the kind or the
// firm. VARIE counts as a firm of its own.
const TakenCase kTaken[] = {
    {"same_kind_firm_year", "Ordine", "F1", 2025, true},
    {"other_year", "Ordine", "F1", 2024, false},
    {"offer_numbers_apart", "Offerta", "F1", 2025, false},
    {"other_firm", "Ordine", "F2", 2025, false},
    {"several_firms_apart", "Ordine", "VARIE", 2025, false},
};
class TakenNumberTest : public SaveTest, public ::testing::WithParamInterface<TakenCase> {};
TEST_P(TakenNumberTest, FirstStorageRefusesANumberTakenMeanwhile)
{
    const TakenCase& c = GetParam();
    m_db.execute("UPDATE FORNIT SET ULTNUM='0041'");
    // Dated at the end of the year, while the staged order is of 1 April 2025: only the year has
    // to match for the number to be taken.
    insert("VENDITE", {{"ID_KEY", 30}, {"NUMORD", "0042"}, {"TIPODEP", c.tipo},
                       {"DITTA", c.ditta}, {"DATA", QDate(c.anno, 12, 31)}});
    stage("0042", "Ordine", false);
    if (!c.refused) {
        EXPECT_GT(SalvaTestata(m_db, m_scratch, 0, datiIni()), 30);
        // A number taken elsewhere does not hold back this firm's counter, which moves from 0041
        // to 0042.
        EXPECT_EQ(scalar(m_db, "SELECT ULTNUM FROM FORNIT").toString(), "0042");
        return;
    }
    // Written as try and catch because the error's number and text are checked as well as its
    // type.
    try {
        SalvaTestata(m_db, m_scratch, 0, datiIni());
        ADD_FAILURE() << "stored a number already taken";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
        EXPECT_EQ(QString::fromUtf8(e.what()), "Riferimento al documento già esistente.");
    }
    // The one header left is the one inserted above, so nothing was appended before the refusal.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM VENDITE").toInt(), 1);
    EXPECT_EQ(scalar(m_db, "SELECT ULTNUM FROM FORNIT").toString(), "0041");
    EXPECT_EQ(scalar(m_scratch, "SELECT ID_KEY FROM VENDITE").toInt(), 1);  // staged copy kept
}
INSTANTIATE_TEST_SUITE_P(Orders, TakenNumberTest, ::testing::ValuesIn(kTaken),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(SaveTest, AFailedFirstSaveLeavesNoHeader)
{
    QDir().mkpath(datiIni());  // a folder where the counters file should be: it cannot be written
    // The order is for several firms because only then does the counter go to the file that cannot
    // be written.
    stage("7", "Ordine", true);
    EXPECT_THROW(SalvaTestata(m_db, m_scratch, 0, datiIni()), ordivo::Error);
    // The header and its counter stand or fall together: when the counter cannot be recorded, no
    // header may stay behind.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM VENDITE").toInt(), 0);
}

TEST_F(SaveTest, AStoredHeaderReopenedWithoutRowsIsUpdatedNotAppended)
{
    insert("VENDITE", {{"ID_KEY", 8}, {"NUMORD", "0001"}, {"TIPODEP", "Ordine"}});
    stage("0002", "Ordine", false);
    // A key other than 0 identifies the stored header even though the document has no rows, so
    // that header is overwritten and its key returned.
    EXPECT_EQ(SalvaTestata(m_db, m_scratch, 8, datiIni()), 8);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM VENDITE").toInt(), 1);
    EXPECT_EQ(scalar(m_db, "SELECT NUMORD FROM VENDITE WHERE ID_KEY=8").toString(), "0002");
}

TEST_F(SaveTest, SalvaCampiWritesTheUnboundFieldsAndTheLastOptions)
{
    stage("1", "Ordine", false);
    // The settings file lies in the test's own folder, so the user's real options are not touched.
    settings::UserStore store(m_dir.path() + "/OrdivoWin.ini");
    CampiTestata c;
    c.CODCLI = "C1";
    c.DITTA = "F1";
    c.VALUTA = "Euro";
    c.TIPODEP = "Offerta";
    // The blanks around the number are there on purpose: the field has to be stored exactly as
    // typed.
    c.NUMORD = " 12 ";
    c.DATA = QDate(2025, 2, 3);
    c.DEST = 3;
    // The days are filled in but the delivery date is not, and without the date they must not be
    // stored.
    c.TxtNGCons = "10";
    // The two lists are given as positions, but the header stores letters: 2 becomes D here and 5
    // becomes P below.
    c.CmbCondEc = 2;
    c.CmbCalc = 5;
    c.ChkProvvSuRicavo = true;
    // Several firms take precedence over the F1 set above: the header gets VARIE as its firm and S
    // as its mark.
    c.ChkMultiDitta = true;
    db::Recordset h = m_scratch.openRecordset("SELECT * FROM VENDITE");
    SalvaCampi(h, c, &store);
    db::Recordset r = m_scratch.openRecordset("SELECT * FROM VENDITE");
    EXPECT_EQ(r.value("DITTA").toString(), "VARIE");
    EXPECT_EQ(r.value("PIUDITTE").toString(), "S");
    EXPECT_EQ(r.value("NUMORD").toString(), " 12 ");
    EXPECT_EQ(r.value("TIPO_COND_EC").toString(), "D");
    EXPECT_EQ(r.value("TIPO_CALCOLO_PROVV").toString(), "P");
    // A box that was not ticked is stored as N and not left Null.
    EXPECT_EQ(r.value("PROVVSURICAVOSUB").toString(), "N");
    EXPECT_TRUE(r.value("SPEDITO").isNull());
    EXPECT_TRUE(r.value("DATA_CONS").isNull());
    EXPECT_TRUE(r.value("NGGCONS").isNull());  // no delivery date, no days
    EXPECT_EQ(r.value("DEST").toInt(), 3);
    // The last choices also go to the settings, with the same letters as in the header.
    EXPECT_EQ(store.value("Parametri", "Modo_Calcolo_Provvigioni"), "P");
    EXPECT_EQ(store.value("Parametri", "Flag_Provv_Ricavo"), "S");
    EXPECT_EQ(store.value("Parametri", "Flag_Imm_Manuale"), "N");
}

// The archive and the staged copy hold two versions of one document that differ in note, number of
// rows and total quantity. A write-back that stopped half-way therefore matches neither, and
// version() reports it as mixed.
class WriteBackTest : public SaveTest {
protected:
    // Document 5 in the archive with three rows, staged and edited to four new ones.
    void prepare()
    {
        insert("VENDITE", {{"ID_KEY", 5}, {"NUMORD", "0005"}, {"TIPODEP", "Ordine"},
                           {"NOTE", "vecchio"}});
        for (int riga : {1, 2, 3}) insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", riga}, {"QTA", 1}});
        // A row of another document, to notice a deletion that reaches beyond document 5.
        insert("DETT_ORD", {{"ID_KEY", 6}, {"RIGA", 1}, {"QTA", 1}});
        // The copy has to be made before the edits, so that only the staged side becomes the new
        // version.
        CopiaDocumentoInLocale(m_db, m_scratch, 5);
        m_scratch.execute("UPDATE VENDITE SET NOTE='nuovo'");
        m_scratch.execute("DELETE * FROM DETT_ORD");
        // Four rows of 7 make 28, against three rows of 1 making 3 in the archive, so the count
        // and the sum both tell the versions apart.
        for (int riga : {1, 2, 3, 4})
            insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", 5}, {"RIGA", riga}, {"QTA", 7}});
    }
    // "old" or "new" when the archive holds one whole version of document 5, else "mixed".
    QString version(db::Database& db)
    {
        const QString note = scalar(db, "SELECT NOTE FROM VENDITE WHERE ID_KEY=5").toString();
        const int rows = scalar(db, "SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5").toInt();
        const double qta = scalar(db, "SELECT SUM(QTA) FROM DETT_ORD WHERE ID_KEY=5").toDouble();
        const int others = scalar(db, "SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=6").toInt();
        // A lost or doubled row of document 6 spoils the result whatever document 5 looks like.
        if (others != 1) return "mixed";
        if (note == "vecchio" && rows == 3 && qta == 3) return "old";
        if (note == "nuovo" && rows == 4 && qta == 28) return "new";
        return "mixed";
    }
};

TEST_F(WriteBackTest, ArchiveRowsEqualTheStagedRows)
{
    prepare();
    ordivo::test::ScriptedPrompter prompter;
    EXPECT_EQ(ConsolidaDocumento(m_db, m_scratch, 5, prompter), EsitoChiusura::Chiudi);
    EXPECT_EQ(version(m_db), "new");
    // The number was not edited and comes through the write-back unchanged.
    EXPECT_EQ(scalar(m_db, "SELECT NUMORD FROM VENDITE WHERE ID_KEY=5").toString(), "0005");
}

TEST_F(WriteBackTest, AnEmptyDocumentIsDeletedOnlyAfterYes)
{
    prepare();
    // Only the staged rows are removed. The archive still has its three, which must survive a No.
    m_scratch.execute("DELETE * FROM DETT_ORD");
    ordivo::test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbNo, "Il documento è vuoto e verrà eliminato.");
    EXPECT_EQ(ConsolidaDocumento(m_db, m_scratch, 5, prompter), EsitoChiusura::Resta);
    EXPECT_EQ(version(m_db), "old");
    prompter.expectMsgBox(ui::vbYes, "Proseguire ?");
    EXPECT_EQ(ConsolidaDocumento(m_db, m_scratch, 5, prompter), EsitoChiusura::Chiudi);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM VENDITE WHERE ID_KEY=5").toInt(), 0);
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5").toInt(), 0);
    // The row left is that of document 6.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_ORD").toInt(), 1);
}

TEST_F(WriteBackTest, AFailedWriteBackRollsBackAndAsks)
{
    prepare();
    ordivo::test::ScriptedPrompter prompter;
    // The rows deleted, then the insert fails: nothing of the write-back stays.
    const WriteProbe failAfterDelete = [](int write) {
        // The probe is called with the number of the write, and an error thrown from it counts as
        // a failure of that write.
        if (write == 2) throw db::Error(db::err::FieldTooSmall, "Campo troppo piccolo.");
    };
    prompter.expectMsgBox(ui::vbNo, "Campo troppo piccolo.");
    EXPECT_EQ(ConsolidaDocumento(m_db, m_scratch, 5, prompter, failAfterDelete),
              EsitoChiusura::Resta);
    EXPECT_EQ(version(m_db), "old");
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD").toInt(), 4);  // staged copy kept
    // Yes closes the document and gives up the changes, so the archive keeps the old version just
    // as after No.
    prompter.expectMsgBox(ui::vbYes, "Chiudere senza salvare");
    EXPECT_EQ(ConsolidaDocumento(m_db, m_scratch, 5, prompter, failAfterDelete),
              EsitoChiusura::Chiudi);
    EXPECT_EQ(version(m_db), "old");

    // Gone from the archive meanwhile: nothing is written, the user decides.
    m_db.execute("DELETE * FROM VENDITE WHERE ID_KEY=5");
    prompter.expectMsgBox(ui::vbNo, "Il documento non è più presente in archivio.");
    EXPECT_EQ(ConsolidaDocumento(m_db, m_scratch, 5, prompter), EsitoChiusura::Resta);
    // The header is missed before any row is deleted, so the three old rows are still there.
    EXPECT_EQ(scalar(m_db, "SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5").toInt(), 3);
}

// The integrity check SQLite runs on the file itself.
QString integrity(const QString& path)
{
    sqlite3* handle = nullptr;
    // Opened read-only, so the check cannot alter the file it judges.
    sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &st, nullptr);
    // SQLite answers with a single row reading ok when it finds nothing wrong.
    QString result = sqlite3_step(st) == SQLITE_ROW
        ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
        : QString("no answer");
    // The statement has to be finalized first, as SQLite refuses to close a connection that still
    // has one open.
    sqlite3_finalize(st);
    sqlite3_close(handle);
    return result;
}

// A child process writes the document back and dies at write N; the archive must then hold
// the old document or the new one, never a mix.
TEST_F(WriteBackTest, CrashAtEachWriteLeavesOldOrNew)
{
    if (ordivo::test::archivesOnServer())
        GTEST_SKIP() << "copies the archive file; the server's case is in the reliability tests";
    prepare();
    const QString scratchPath = scratchFile();
    // Both databases are closed before the copy and the fork: the copy must be of a file at rest,
    // and an open SQLite connection must not be carried into a child process.
    m_db.close();
    m_scratch.close();
    const QString backup = m_dir.path() + "/template.db";
    QFile::copy(mainPath(), backup);
    for (int crashAt = 1; crashAt <= 4; ++crashAt) {
        // QFile::copy does not overwrite, so the file of the previous round has to go first. Every
        // round then starts from the old version.
        QFile::remove(mainPath());
        QFile::copy(backup, mainPath());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens connections of its own.
            db::Database main = db::Database::open(mainPath());
            db::Database scratch = db::Database::open(scratchPath);
            ordivo::test::ScriptedPrompter prompter;
            ConsolidaDocumento(main, scratch, 5, prompter, [&](int write) {
                // _exit runs no destructors, so nothing is rolled back or closed in order, and the
                // file stays as a sudden death would leave it.
                if (write == crashAt) _exit(0);
            });
            // Reached when the write number never comes up. The child must still end here and not
            // run on into the parent's tests.
            _exit(0);
        }
        int status = 0;
        // The archive may be opened again only once the child is gone.
        waitpid(child, &status, 0);
        m_db = db::Database::open(mainPath());
        // Dying at writes 1 to 3 must leave the old document, as nothing is committed yet. By the
        // fourth call the new one is already in place.
        EXPECT_EQ(version(m_db), crashAt <= 3 ? "old" : "new") << "crash at write " << crashAt;
        m_db.close();
        EXPECT_EQ(integrity(mainPath()), "ok") << "crash at write " << crashAt;
    }
    // The fixture's databases are open again, as they were before the test closed them.
    m_db = db::Database::open(mainPath());
    m_scratch = db::Database::open(scratchPath);
}

TEST_F(SaveTest, TotalsOfAWorkedOrder)
{
    stage("1", "Ordine", false);
    // CAMPO_LIBERO_10 is a text with a decimal comma, which has to be read as 1234.5.
    m_scratch.execute("UPDATE VENDITE SET IMPORTO_VAL=1000, PROVLIRE_VAL=5, TOTPROVSUBL_VAL=30, "
                      "IVA_VAL=220, IMPFABB_VAL=10, PESO=12.5, LIB4=1.5, CAMPO_LIBERO_10='1234,5'");
    db::Recordset h = m_scratch.openRecordset("SELECT * FROM VENDITE");
    const TotaliTestata t = totaliTestata(h, 40, 15, 12.5);
    // 5 on an amount of 1000 is 0.5 percent, written without the zero before the comma. The 30 for
    // the sub-agent gives 3 percent.
    EXPECT_EQ(t.LMediaA, ",50%");
    EXPECT_EQ(t.LMediaS, "3,00%");
    // The gross total is 1000 + 220 + 10 and the 15 passed in, which makes 1245.
    EXPECT_EQ(t.TxtTotLordo, "1.245,00");
    EXPECT_EQ(t.TxtTotNetto, "1.000,00");
    EXPECT_EQ(t.TxtSconti, "40,00");
    EXPECT_EQ(t.TxtPeso, "12,50");
    EXPECT_EQ(t.TxtPezzi, "12,5");
    EXPECT_EQ(t.TxTPPeso, "1.234,50");  // the recount keeps it as text

    // The amount is the divisor of both percentages, so a Null one must give zero and not a
    // division by zero.
    m_scratch.execute("UPDATE VENDITE SET IMPORTO_VAL=Null, CAMPO_LIBERO_10=Null");
    db::Recordset empty = m_scratch.openRecordset("SELECT * FROM VENDITE");
    const TotaliTestata z = totaliTestata(empty, 0, 15, 0);
    EXPECT_EQ(z.LMediaA, ",00%");
    // Null counts as 0 in the sum, which leaves 220 + 10 + 15.
    EXPECT_EQ(z.TxtTotLordo, "245,00");
    EXPECT_EQ(z.TxTPPeso, "0,00");
}

}  // namespace
}  // namespace ordivo::documents
