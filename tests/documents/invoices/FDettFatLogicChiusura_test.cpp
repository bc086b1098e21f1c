// Closing the invoice window: the write-back, an empty invoice deleted with its due dates and
// order links, and the questions of "Chiudi".
#include "documents/invoices/FDettFatLogicChiusura.h"

#include "documents/linetools/InvoiceOpening.h"

#include "documents/linetools/InvoiceTestArchive.h"

#include "platform/db/Error.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Closes an invoice held in two databases: m_db is the archive and m_scratch the staged copy the
// user edits. Many tests first call prepare(), which makes the two copies differ in header, row
// count and quantities, then queue the answers to the message boxes they expect and call
// RiportaInArchivio or ChiudiFattura. Answers have to be queued before the call that asks for
// them. The tests judge both the returned EsitoChiusura and the archive, where version() reduces
// header, rows and the neighbouring invoice to one word, so that a half-done write-back shows as
// "mixed".
class ChiusuraTest : public test::InvoiceArchiveTest {
protected:
    // Invoice 5 in the archive with three rows, staged and edited to four new ones; invoice 6
    // stands beside it untouched.
    void prepare()
    {
        insert("FATTURE", {{"ID_KEY", 5}, {"NUMFAT", "0005"}, {"CODDITTA", "F1"},
                           {"CODCLI", "C1"}, {"NOTEM", "vecchio"}});
        for (int riga : {1, 2, 3}) insert("DETT_FAT", {{"ID_KEY", 5}, {"RIGA", riga}, {"QTA", 1}});
        insert("DETT_FAT", {{"ID_KEY", 6}, {"RIGA", 1}, {"QTA", 1}});
        // The copy has to follow the archive inserts and precede the edits: it takes invoice 5 as
        // stored, and what comes after changes m_scratch only.
        CopiaFatturaInStampe(m_db, m_scratch, 5);
        // Neither statement filters by key, so prepare() relies on the staged tables holding
        // invoice 5 alone.
        m_scratch.execute("UPDATE FATTURE SET NOTEM='nuovo'");
        m_scratch.execute("DELETE * FROM DETT_FAT");
        // Four rows of 7 against three of 1: both the row count and the quantity total tell the
        // new version from the old one.
        for (int riga : {1, 2, 3, 4})
            insertInto(m_scratch, "DETT_FAT", {{"ID_KEY", 5}, {"RIGA", riga}, {"QTA", 7}});
    }
    // "old" or "new" when the archive holds one whole version of invoice 5, else "mixed".
    QString version(db::Database& db)
    {
        const QString note = scalar(db, "SELECT NOTEM FROM FATTURE WHERE ID_KEY=5").toString();
        const int rows = scalar(db, "SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=5").toInt();
        const double qta = scalar(db, "SELECT SUM(QTA) FROM DETT_FAT WHERE ID_KEY=5").toDouble();
        const int others = scalar(db, "SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=6").toInt();
        // Invoice 6 is looked at first, because a delete or insert that reached beyond key 5 must
        // not pass as a whole version.
        if (others != 1) return "mixed";
        // Three rows of quantity 1 add up to 3; the new version's four rows of 7 add up to 28. A
        // new header over old rows matches neither line.
        if (note == "vecchio" && rows == 3 && qta == 3) return "old";
        if (note == "nuovo" && rows == 4 && qta == 28) return "new";
        return "mixed";
    }
    // A collected due date gets a RISOLTI record for its full amount and a PAGAM_RISOLTI link.
    // idPag serves as the key of both sides, so two collected due dates never share a collection.
    void dueDate(int idPag, int idFat, bool collected = false)
    {
        insert("PAGAM", {{"IDPAG", idPag}, {"ID_FAT", idFat}, {"IMPORTO_VAL", 100}});
        if (!collected) return;
        insert("RISOLTI", {{"IDRIS", idPag}, {"IMPORTO_VAL", 100}});
        insert("PAGAM_RISOLTI", {{"IDPAG", idPag}, {"IDRIS", idPag}, {"IMPORTO_VAL", 100}});
    }
    // The number and date are filled along with ID_FAT, so a test can see that freeing the row
    // clears the three together.
    void orderRow(int riga, int idFat)
    {
        insert("DETT_ORD", {{"ID_KEY", 9}, {"RIGA", riga}, {"ID_FAT", idFat}, {"NUMFAT", "0005"},
                            {"DATAFAT", QDate(2025, 3, 10)}});
    }
    int count(const QString& sql) { return scalar(m_db, sql).toInt(); }
};

TEST_F(ChiusuraTest, WriteBackReplacesTheRowsAndKeepsTheKey)
{
    // No answer is queued, since a write-back that succeeds has nothing to ask.
    prepare();
    ordivo::test::ScriptedPrompter prompter;
    EXPECT_EQ(RiportaInArchivio(m_db, m_scratch, 5, prompter), EsitoChiusura::Chiudi);
    EXPECT_EQ(version(m_db), "new");
    // prepare() gives invoice 6 a row but no header, so a count of 1 means that header 5 was not
    // doubled under a new key.
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE"), 1);
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM FATTURE WHERE ID_KEY=5").toString(), "0005");
}

// The e-invoice panel marks the archive first and then the staged copy; when the second commit
// failed, the write-back must not take the mark back.
TEST_F(ChiusuraTest, TheWriteBackKeepsTheArchivesEInvoiceMark)
{
    prepare();
    // The marks are set after staging, so m_scratch does not have them. Copying the staged header
    // over the archive field by field would blank them.
    m_db.execute("UPDATE FATTURE SET STATO_FATT_EL='G', PROGRESSIVO='00042', TipoDocFE='TD01' "
                 "WHERE ID_KEY=5");
    ordivo::test::ScriptedPrompter prompter;
    EXPECT_EQ(RiportaInArchivio(m_db, m_scratch, 5, prompter), EsitoChiusura::Chiudi);
    EXPECT_EQ(version(m_db), "new");
    EXPECT_EQ(scalar(m_db, "SELECT STATO_FATT_EL FROM FATTURE WHERE ID_KEY=5").toString(), "G");
    EXPECT_EQ(scalar(m_db, "SELECT PROGRESSIVO FROM FATTURE WHERE ID_KEY=5").toString(), "00042");
    EXPECT_EQ(scalar(m_db, "SELECT TipoDocFE FROM FATTURE WHERE ID_KEY=5").toString(), "TD01");
}

TEST_F(ChiusuraTest, AFailedWriteBackLeavesTheOldInvoiceAndAsks)
{
    prepare();
    ordivo::test::ScriptedPrompter prompter;
    // The probe receives the number of the write. Throwing at 2 interrupts the write-back partway,
    // so "old" below shows that the writes already made were undone.
    const WriteProbe failAfterDelete = [](int write) {
        if (write == 2) throw db::Error(db::err::FieldTooSmall, "Campo troppo piccolo.");
    };
    // The answer decides the outcome: No keeps the window open (Resta), while Yes, further down,
    // leaves without saving (NonSalvato).
    prompter.expectMsgBox(ui::vbNo, "Campo troppo piccolo.");
    EXPECT_EQ(RiportaInArchivio(m_db, m_scratch, 5, prompter, failAfterDelete),
              EsitoChiusura::Resta);
    EXPECT_EQ(version(m_db), "old");
    // The staged rows outlive the failure, so the user's edits are still there for another
    // attempt.
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_FAT").toInt(), 4);

    // A header gone meanwhile is reported, never passed over in silence.
    m_db.execute("DELETE * FROM FATTURE WHERE ID_KEY=5");
    prompter.expectMsgBox(ui::vbYes, "Il documento non è più presente in archivio.");
    EXPECT_EQ(RiportaInArchivio(m_db, m_scratch, 5, prompter), EsitoChiusura::NonSalvato);
    // The archive keeps its three old rows instead of receiving the four staged ones under a
    // header that no longer exists.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=5"), 3);
}

// The header edit gave invoice 5 a new number, checked free then; at the write-back it is
// checked again, and only a changed number is: what the archive already holds stays as it is.
struct NumberAtWriteBackCase {
    const char* id;
    const char* staged;   // the number invoice 5 is written back with
    const char* other;    // invoice 7's number, stored meanwhile by another workstation
    // When true, the clash is reported in a box answered No, so the window stays and invoice 5
    // keeps its old content.
    bool refused;
};
// Invoice 5 is stored as 0005. Staged as 0006 it meets invoice 7's 0006 and is refused, but passes
// beside 0008. Left at 0005 it passes even though invoice 7 has 0005 too, because the number did
// not change.
const NumberAtWriteBackCase kNumberAtWriteBack[] = {
    {"changed_to_a_number_taken_meanwhile", "0006", "0006", true},
    {"changed_to_a_free_number", "0006", "0008", false},
    {"unchanged_number_already_repeated", "0005", "0005", false},
};
class NumberAtWriteBackTest : public ChiusuraTest,
                              public ::testing::WithParamInterface<NumberAtWriteBackCase> {};
TEST_P(NumberAtWriteBackTest, AChangedNumberIsCheckedAgain)
{
    const NumberAtWriteBackCase& c = GetParam();
    prepare();
    // This runs before invoice 7 exists, so the missing key filter touches invoice 5 only. The
    // literal is month first, 10 March 2025.
    m_db.execute("UPDATE FATTURE SET DATA=#03/10/2025#");
    m_scratch.execute("UPDATE FATTURE SET NUMFAT=?, DATA=#03/10/2025#",
                      db::ExecuteMode::FailOnError, {QString(c.staged)});
    // Same firm and year but another day: two invoices clash without sharing the exact date.
    insert("FATTURE", {{"ID_KEY", 7}, {"NUMFAT", c.other}, {"CODDITTA", "F1"},
                       {"DATA", QDate(2025, 1, 5)}});
    ordivo::test::ScriptedPrompter prompter;
    if (c.refused) prompter.expectMsgBox(ui::vbNo, QString::fromUtf8("già esistente"));
    EXPECT_EQ(RiportaInArchivio(m_db, m_scratch, 5, prompter),
              c.refused ? EsitoChiusura::Resta : EsitoChiusura::Chiudi);
    EXPECT_EQ(version(m_db), c.refused ? "old" : "new");
    EXPECT_EQ(scalar(m_db, "SELECT NUMFAT FROM FATTURE WHERE ID_KEY=5").toString(),
              c.refused ? "0005" : c.staged);
}
// The ids become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Invoices, NumberAtWriteBackTest, ::testing::ValuesIn(kNumberAtWriteBack),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(ChiusuraTest, AnEmptyInvoiceGoesWithItsDueDatesAndFreesItsOrderRows)
{
    prepare();
    // Only the staged rows go; the archive still holds three. Whether the invoice is empty is
    // therefore judged on the staged copy.
    m_scratch.execute("DELETE * FROM DETT_FAT");
    dueDate(1, 5);
    dueDate(2, 5);
    // Due date 3 and order row 2 belong to invoice 6 and must survive, which catches a deletion
    // not limited to key 5.
    dueDate(3, 6);
    orderRow(1, 5);
    orderRow(2, 6);
    ordivo::test::ScriptedPrompter prompter;
    // No at the question stops before the first deletion, so the due dates are still three.
    prompter.expectMsgBox(ui::vbNo, "Il documento è vuoto e verrà eliminato.");
    EXPECT_EQ(RiportaInArchivio(m_db, m_scratch, 5, prompter), EsitoChiusura::Resta);
    EXPECT_EQ(version(m_db), "old");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PAGAM"), 3);

    // The same question, recognised here by another part of its text, now answered Yes.
    prompter.expectMsgBox(ui::vbYes, "Proseguire ?");
    EXPECT_EQ(RiportaInArchivio(m_db, m_scratch, 5, prompter), EsitoChiusura::Eliminato);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE WHERE ID_KEY=5"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=5"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=6"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PAGAM WHERE ID_FAT=5"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PAGAM WHERE ID_FAT=6"), 1);
    // The order row itself stays; only its link, number and date return to Null, so it can be
    // invoiced again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_ORD WHERE ID_FAT IS NULL AND NUMFAT IS NULL "
                    "AND DATAFAT IS NULL AND RIGA=1"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_ORD WHERE ID_FAT=6"), 1);
}

TEST_F(ChiusuraTest, ACollectedDueDateRefusesTheDeletion)
{
    prepare();
    m_scratch.execute("DELETE * FROM DETT_FAT");
    dueDate(1, 5);
    // Only due date 2 is collected, and that is enough: due date 1 and the order link must also
    // stay as they were.
    dueDate(2, 5, true);
    orderRow(1, 5);
    ordivo::test::ScriptedPrompter prompter;
    // The boxes come in this order: the user agrees to the deletion first, and only then learns
    // that collections prevent it.
    prompter.expectMsgBox(ui::vbYes, "Proseguire ?");
    prompter.expectMsgBox(ui::vbNo, "incassi registrati");
    EXPECT_EQ(RiportaInArchivio(m_db, m_scratch, 5, prompter), EsitoChiusura::Resta);
    EXPECT_EQ(version(m_db), "old");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PAGAM WHERE ID_FAT=5"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RISOLTI"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_ORD WHERE ID_FAT=5"), 1);
}

TEST_F(ChiusuraTest, ANewInvoiceLeftEmptyAsksTwiceAndWritesNothing)
{
    // Only a staged header exists. IdFattura is left alone below, since this invoice has no key in
    // the archive.
    stage("1", 0);
    orderRow(1, 0);
    ordivo::test::ScriptedPrompter prompter;
    ChiusuraFattura c;
    c.ModificaTestata = true;  // a new invoice opens in header edit
    bool saved = false, dropped = false;
    // The two callbacks only record that they ran, which shows whether the header edit was saved
    // or dropped.
    c.salvaCampi = [&] { saved = true; };
    c.annullaModifica = [&] { dropped = true; };
    // No here ends the closing at once: the edit is not dropped and the question about the empty
    // invoice does not come.
    prompter.expectMsgBox(ui::vbNo, "E' in corso una modifica dell'intestazione della fattura.");
    EXPECT_EQ(ChiudiFattura(m_db, m_scratch, c, prompter), EsitoChiusura::Resta);
    EXPECT_FALSE(dropped);
    // With Yes the edit is dropped first and the empty invoice is asked about afterwards, so two
    // answers are needed.
    prompter.expectMsgBox(ui::vbYes, "Chiudere comunque ?");
    prompter.expectMsgBox(ui::vbYes, "Il documento è vuoto e verrà eliminato.");
    EXPECT_EQ(ChiudiFattura(m_db, m_scratch, c, prompter), EsitoChiusura::Eliminato);
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(saved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_ORD WHERE ID_FAT=0"), 1);  // key 0 is no link
}

// flag1 is the staged FLAG1 and pagam tells whether the archive holds a due date for invoice 5;
// asked is true only when both are lacking.
struct DueDateCase {
    const char* name;
    QVariant flag1;
    bool pagam;
    bool asked;
};

class DueDateQuestionTest : public ChiusuraTest,
                            public ::testing::WithParamInterface<DueDateCase> {};

TEST_P(DueDateQuestionTest, AskedOnlyForAnInvoiceWithoutDueDates)
{
    const DueDateCase& d = GetParam();
    prepare();
    m_scratch.execute("UPDATE FATTURE SET FLAG1=?", db::ExecuteMode::FailOnError, {d.flag1});
    if (d.pagam) dueDate(1, 5);
    ordivo::test::ScriptedPrompter prompter;
    ChiusuraFattura c;
    c.IdFattura = 5;
    bool saved = false;
    c.salvaCampi = [&] { saved = true; };
    // No declines the due dates, not the closing: the outcome is still Chiudi and the invoice is
    // written back.
    if (d.asked) prompter.expectMsgBox(ui::vbNo, "Generare le scadenze associate alla fattura ?");
    EXPECT_EQ(ChiudiFattura(m_db, m_scratch, c, prompter), EsitoChiusura::Chiudi);
    EXPECT_TRUE(saved);
    EXPECT_EQ(version(m_db), "new");
}

// A Null and an empty flag both count as unset. A flag of "S" silences the question even with no
// due date left, so deleted due dates are not offered again.
const DueDateCase kDueDates[] = {
    {"NullFlagNoDueDates", QVariant(), false, true},
    {"EmptyFlagNoDueDates", QString(""), false, true},
    {"DueDatesPresent", QVariant(), true, false},
    {"FlagSetDueDatesDeleted", QString("S"), false, false},
};
INSTANTIATE_TEST_SUITE_P(Invoices, DueDateQuestionTest, ::testing::ValuesIn(kDueDates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChiusuraTest, AFailedDueDateGenerationIsReportedAfterTheWriteBack)
{
    prepare();  // no payment method: the generation cannot run
    ordivo::test::ScriptedPrompter prompter;
    ChiusuraFattura c;
    c.IdFattura = 5;
    prompter.expectMsgBox(ui::vbYes, "Generare le scadenze");
    prompter.expectMsgBox(ui::vbNo, "Non è stata definita la modalità di pagamento");
    // The window stays because of the due dates only; the invoice was already written back, hence
    // "new".
    EXPECT_EQ(ChiudiFattura(m_db, m_scratch, c, prompter), EsitoChiusura::Resta);
    EXPECT_EQ(version(m_db), "new");
    // Closing again repeats the write-back and the question, since nothing was generated. Yes to
    // "Uscire comunque?" then leaves without due dates.
    prompter.expectMsgBox(ui::vbYes, "Generare le scadenze");
    prompter.expectMsgBox(ui::vbYes, "Uscire comunque?");
    EXPECT_EQ(ChiudiFattura(m_db, m_scratch, c, prompter), EsitoChiusura::Chiudi);
}

TEST_F(ChiusuraTest, ClosingUnsavedAfterAFailureOffersNoDueDates)
{
    prepare();
    m_db.execute("DELETE * FROM FATTURE WHERE ID_KEY=5");
    ordivo::test::ScriptedPrompter prompter;
    ChiusuraFattura c;
    c.IdFattura = 5;
    // Yes means leaving unsaved. The due-date question must not follow, as there is no stored
    // invoice to attach due dates to.
    prompter.expectMsgBox(ui::vbYes, "Il documento non è più presente in archivio.");
    EXPECT_EQ(ChiudiFattura(m_db, m_scratch, c, prompter), EsitoChiusura::NonSalvato);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=5"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PAGAM"), 0);
}

// AnnullaFattura receives only the prompter, so it has no database to write to; its result is true
// for Yes and false for No.
TEST_F(ChiusuraTest, AnnullaAsksAndWritesNothing)
{
    ordivo::test::ScriptedPrompter prompter;
    prompter.expectMsgBox(ui::vbNo, "Annullare l'inserimento della fattura ?");
    EXPECT_FALSE(AnnullaFattura(prompter));
    prompter.expectMsgBox(ui::vbYes, "Annullare l'inserimento della fattura ?");
    EXPECT_TRUE(AnnullaFattura(prompter));
}

}  // namespace
}  // namespace ordivo::documents
