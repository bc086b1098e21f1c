// The client import over real archives: how each sheet row is judged and staged in the scratch
// CLIENTI, what the sheet is told, and the transfer into the main CLIENTI.
#include "exchange/spreadsheet/ImpcliExcelLogic.h"

#include "WizardSheetFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/Clock.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <set>

namespace ordivo::exchange {
namespace {

using test::colonna;
using test::fisso;
using test::numero;
using test::testo;
using test::vuota;

// Two archives are in play: the analysis looks codes up in m_db and stages rows in m_lavoro, and
// the transfer then carries the staged rows back into m_db. The two seeded clients are the known
// codes against which the sheets are judged.
class ImpcliExcelLogicTest : public ::ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_lavoro = db::Database::open(scratchFile());
        // C1 starts inactive and in Roma, so the tests can see which of its fields an import
        // changes and which it leaves.
        cliente("C1", "Vecchia ragione", "Roma", 1);
        // Set to True so that a transfer that cleared unlinked yes/no fields would show. They read
        // back as -1.
        m_db.execute(
            QStringLiteral("UPDATE CLIENTI SET ESEIVA = True, PA = True WHERE CODICE='C1'"),
            db::ExecuteMode::FailOnError);
        // A code made of digits, to be matched by a cell that holds a number instead of text.
        cliente("123", "Numerico", "Bari", 0);
    }
    void TearDown() override {
        // The scratch archive is closed first, while the base fixture that names its file is still
        // up.
        m_lavoro.close();
        ArchiveTest::TearDown();
    }
    // PROV is always RM and LASTUPDATE is not given. The transfer tests rely on both: RM must
    // survive when PROV is not linked, and a Null date marks a client that no transfer touched.
    void cliente(const char* codice, const char* ragsoc, const char* loc, int inattivo) {
        m_db.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, LOC, PROV, INATTIVO) "
                                    "VALUES (?, ?, ?, 'RM', ?)"),
                     db::ExecuteMode::FailOnError,
                     {QString::fromLatin1(codice), QString::fromLatin1(ragsoc),
                      QString::fromLatin1(loc), inattivo});
    }
    // Code, company name, town and first-visit date linked to columns A to D.
    static std::vector<CampoCollegato> campi() {
        // Columns count from 1 here, unlike in the window tests, where the driver counts them from
        // 0.
        return {colonna("CODICE", 1), colonna("RAGSOC", 2), colonna("LOC", 3),
                colonna("DATA_1", 4)};
    }
    // The tests index these columns by position: 0 code, 1 name, 2 town, 3 date, 4 inactive flag,
    // 5 province. Rows come in code order, not in sheet order.
    std::vector<QVariantList> staged() {
        return test::righeTabella(m_lavoro, QStringLiteral(
            "SELECT CODICE, RAGSOC, LOC, DATA_1, INATTIVO, PROV FROM CLIENTI ORDER BY CODICE"));
    }
    // The sheet stays with the caller because it is read again afterwards: esito gives the text
    // written beside a row, and campiAnalisi is what the transfer tests pass on.
    Contatori analizza(test::FoglioProva& f, bool intestazioni = false,
                       std::vector<CampoCollegato> links = campi()) {
        return AnalisiClienti(f.dati(std::move(links), intestazioni), m_db, m_lavoro);
    }

    db::Database m_lavoro;
};

// One sheet row and what must come of it. The three cells are the ones that vary, the company name
// being the same in each case; contatore is the index of the counter that must rise to 1 beside
// Analizzate.
struct RigaCaso {
    const char* id;
    sheet::Cell codice;
    sheet::Cell loc;
    sheet::Cell data;
    const char* esito;
    const char* codiceStaged;  // nullptr: nothing staged
    int contatore;
};

// A readable date for the cases that are about something else. It has to be defined above the
// table, since objects at this level are initialised in the order they are written and kRighe
// copies it.
const sheet::Cell kData = testo("01/01/2020");

// A blank code and an unreadable value end differently. Three blanks count as no code: the row is
// rejected and nothing is staged. With "domani" as the date, the row is staged under N1 without it
// and counts as a problem, not as an addition. "c1" finds C1 whatever its case, but is staged as
// the sheet spells it. Each refused field adds its own text, closed by a carriage return.
const RigaCaso kRighe[] = {
    {"blank_code", testo("   "), testo("Milano"), kData, "Scartato - Codice cliente non valido",
     nullptr, Scartate},
    {"existing", testo("C1"), testo("Milano"), kData, "Ok - Modificato", "C1", Modificate},
    {"existing_other_case", testo("c1"), testo("Milano"), kData, "Ok - Modificato", "c1",
     Modificate},
    {"new", testo("N1"), testo("Milano"), kData, "Ok - Aggiunto", "N1", Aggiunte},
    // Looked up as it is staged, without its trailing blank.
    {"trailing_blank", testo("C1 "), testo("Milano"), kData, "Ok - Modificato", "C1",
     Modificate},
    {"leading_blank_kept", testo(" C1"), testo("Milano"), kData, "Ok - Aggiunto", " C1",
     Aggiunte},
    // A number cell, whatever its format shows, is the text of the number.
    {"number_code", numero(123), testo("Milano"), kData, "Ok - Modificato", "123", Modificate},
    {"date_as_text", testo("N1"), testo("Milano"), testo("domani"),
     "Errore - Errore conversione tipo dati per il campo DATA_1\r", "N1", ConProblemi},
    {"date_read", testo("N1"), testo("Milano"), testo("03/02/2025"), "Ok - Aggiunto", "N1",
     Aggiunte},
    // An empty cell of a date field is a refused value; of a text field, an empty text.
    {"empty_date", testo("N1"), vuota(), vuota(),
     "Errore - Errore conversione tipo dati per il campo DATA_1\r", "N1", ConProblemi},
    // A code longer than its field must not reach CLIENTI cut or without a code.
    {"code_too_long", testo("ABCDEFGHIJ"), testo("Milano"), kData,
     "Errore - Errore conversione tipo dati per il campo CODICE\r", nullptr, ConProblemi},
};

// Each case runs on a fresh archive holding just C1 and 123, so no case sees what another staged.
class RigaClienteTest : public ImpcliExcelLogicTest,
                        public ::testing::WithParamInterface<RigaCaso> {};

TEST_P(RigaClienteTest, IsJudgedStagedAndReported) {
    const RigaCaso& k = GetParam();
    test::FoglioProva f;
    // No headings are declared, so the first sheet row is already data and its outcome is read at
    // row 1.
    f.riga({k.codice, testo("Ditta nuova"), k.loc, k.data});
    const Contatori c = analizza(f);
    EXPECT_EQ(f.esito(1), QString::fromUtf8(k.esito));
    EXPECT_EQ(c[k.contatore], 1);
    EXPECT_EQ(c[Analizzate], 1);
    const auto rows = staged();
    // Without a usable code the row must leave no trace in the work table. The return also keeps
    // the checks below from indexing an empty result.
    if (!k.codiceStaged) {
        EXPECT_TRUE(rows.empty());
        return;
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), QString::fromLatin1(k.codiceStaged));
    EXPECT_EQ(rows[0][1].toString(), "Ditta nuova");
    EXPECT_EQ(rows[0][4].toInt(), 0);       // every staged client is active
    EXPECT_TRUE(rows[0][5].isNull());       // PROV not linked: no default creeps in
    if (QString(k.id) == u"date_as_text") {
        // The refused date becomes Null, while the rest of the row is kept.
        EXPECT_TRUE(rows[0][3].isNull());
    }
    if (QString(k.id) == u"date_read") {
        // Dates are read day first: 03/02/2025 is 3 February, not 2 March.
        EXPECT_EQ(rows[0][3].toDateTime().date(), QDate(2025, 2, 3));
    }
}

// The ids become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Casi, RigaClienteTest, ::testing::ValuesIn(kRighe),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ImpcliExcelLogicTest, HeadingsAreSkippedAndTheCountersAddUp) {
    test::FoglioProva f;
    f.riga({testo("Codice"), testo("Ragione"), testo("Località"), testo("Data")});
    f.riga({testo("C1"), testo("Uno"), testo("Milano"), kData});
    f.riga({testo(""), testo("Due"), testo("Milano"), kData});
    f.riga({testo("N2"), testo("Tre"), testo("Milano"), testo("mai")});
    f.riga({testo("N3"), testo("Quattro"), vuota(), kData});
    const Contatori c = analizza(f, true);
    EXPECT_EQ(f.esito(1), "");
    // The order is analysed, added, modified, rejected, with problems. The four data rows give one
    // of each: N3 is added, C1 modified, the blank code rejected, and N2 has "mai" for a date.
    EXPECT_EQ(c, (Contatori{4, 1, 1, 1, 1}));
    EXPECT_EQ(c[Analizzate], c[Aggiunte] + c[Modificate] + c[Scartate] + c[ConProblemi]);
    // An empty cell of a text field is staged as an empty text.
    const auto rows = staged();
    // C1, N2 and N3 are staged, the problem row included; in code order N3 comes last.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][0].toString(), "N3");
    EXPECT_FALSE(rows[2][2].isNull());
    EXPECT_EQ(rows[2][2].toString(), "");
}

// The codes are looked up a block of rows at a time: clients of the archive on either side of
// a block's edge, one typed in lower case, and a blank code there are each judged as alone.
TEST_F(ImpcliExcelLogicTest, ALongSheetIsJudgedRowByRowAcrossTheLookups) {
    // Besides the first and last data rows, the known clients sit on both sides of 64 and 128.
    const std::set<int> noti{1, 63, 64, 65, 128, 129, 150};  // data rows of known clients
    for (int r : noti)
        cliente(QStringLiteral("K%1").arg(r).toLatin1().constData(), "Nota", "Roma", 0);
    test::FoglioProva f;
    f.riga({testo("Codice"), testo("Ragione"), testo("Località"), testo("Data")});
    for (int r = 1; r <= 150; ++r) {
        // The order of the tests matters: 65 is also among the known rows, so its lower-case
        // spelling has to be chosen before the general one. Row 66 has no code at all.
        const QString codice = r == 66    ? QString()
                               : r == 65  ? QStringLiteral("k65")
                               : noti.count(r) ? QStringLiteral("K%1").arg(r)
                                               : QStringLiteral("N%1").arg(r);
        f.riga({testo(codice), testo("Ragione"), testo("Milano"), kData});
    }
    const Contatori c = analizza(f, true);
    for (int r = 1; r <= 150; ++r) {
        const QString atteso = r == 66 ? QStringLiteral("Scartato - Codice cliente non valido")
                               : noti.count(r) ? QStringLiteral("Ok - Modificato")
                                               : QStringLiteral("Ok - Aggiunto");
        // esito counts sheet rows and the heading is row 1, so data row r reports at r + 1.
        EXPECT_EQ(f.esito(r + 1), atteso) << "data row " << r;
    }
    // Seven known clients and one blank code leave 150 - 7 - 1 = 142 new ones.
    EXPECT_EQ(c, (Contatori{150, 142, 7, 1, 0}));
}

// The main archive knows neither row, so the clash appears only when the second is inserted in the
// work table beside the first. It counts as a problem, not as a modification.
TEST_F(ImpcliExcelLogicTest, ASecondRowWithTheSameNewCodeIsRefusedAndTheFirstWins) {
    test::FoglioProva f;
    f.riga({testo("N1"), testo("Prima"), testo("Milano"), kData});
    f.riga({testo("N1"), testo("Seconda"), testo("Torino"), kData});
    const Contatori c = analizza(f);
    EXPECT_EQ(f.esito(1), "Ok - Aggiunto");
    EXPECT_TRUE(f.esito(2).startsWith("Errore - Errore in fase di inserimento "))
        << f.esito(2).toStdString();
    EXPECT_TRUE(f.esito(2).endsWith(u'\r'));
    EXPECT_EQ(c, (Contatori{2, 1, 0, 0, 1}));
    const auto rows = staged();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1].toString(), "Prima");
}

TEST_F(ImpcliExcelLogicTest, AFixedValueReachesEveryRowAndTheProgressIsCalledAfterTheLast) {
    test::FoglioProva f;
    for (int i = 0; i < 5; ++i)
        f.riga({testo(QStringLiteral("N%1").arg(i)), testo("Ditta"), testo("X"), vuota()});
    int ultimaVista = 0;
    Contatori visti{};
    // PROV is tied to a constant instead of a column. The progress function returns false, so no
    // stop is requested and the second function, which would confirm one, can stay empty.
    const Contatori c = AnalisiClienti(
        f.dati({colonna("CODICE", 1), colonna("RAGSOC", 2), fisso("PROV", "MI")}), m_db,
        m_lavoro, {[&](int r, const Contatori& k) {
                       ultimaVista = r;
                       visti = k;
                       return false;
                   },
                   {}});
    // Each call overwrites what was seen, so these are the values of the last one: it must carry
    // the last row and the final counters, or a display fed by it would stop short of the totals.
    EXPECT_EQ(ultimaVista, 5);
    EXPECT_EQ(visti, c);
    for (const auto& row : staged()) EXPECT_EQ(row[5].toString(), "MI");
}

TEST_F(ImpcliExcelLogicTest, AStopKeepsTheRowsStagedSoFar) {
    test::FoglioProva f;
    for (int i = 0; i < 3; ++i)
        f.riga({testo(QStringLiteral("N%1").arg(i)), testo("Ditta"), testo("X"), kData});
    // Stopped at the first call: what was analysed by then stays staged and marked, and the
    // question comes with the staged rows written.
    int righeAllaDomanda = -1;
    // The first function asks to stop and the second answers yes. How many rows are done by the
    // first call is left open, so the checks below compare with the counter instead of a fixed
    // number.
    const Contatori c = AnalisiClienti(
        f.dati(campi()), m_db, m_lavoro,
        {[](int, const Contatori&) { return true; },
         [&] {
             // A second connection to the same file sees what has really been written, which the
             // analysis's own connection could not prove.
             db::Database altra = db::Database::open(scratchFile());
             righeAllaDomanda =
                 int(test::righeTabella(altra, "SELECT CODICE FROM CLIENTI").size());
             return true;
         }});
    EXPECT_EQ(righeAllaDomanda, c[Analizzate]);
    ASSERT_GE(c[Analizzate], 1);
    EXPECT_EQ(int(staged().size()), c[Analizzate]);
    EXPECT_EQ(f.esito(c[Analizzate]), "Ok - Aggiunto");
    // The row after the last one analysed has no outcome, so the marks on the sheet end where the
    // staging ended.
    EXPECT_EQ(f.esito(c[Analizzate] + 1), "");
}

// The transfer.

TEST_F(ImpcliExcelLogicTest, TheTransferAddsAndEditsKeepingUnlinkedFieldsAndTouchingNothingElse) {
    // LASTUPDATE is compared to the second, so the clock stands still for the whole test.
    vb::PinnedClock clock(QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC));
    // Counts the rows of two tables the client import has no business with, to be compared before
    // and after.
    const auto altre = [this] {
        return test::righeTabella(m_db, QStringLiteral("SELECT COUNT(*) FROM PRODOTTI")).front()
               << test::righeTabella(m_db, QStringLiteral("SELECT COUNT(*) FROM CLIDITT")).front();
    };
    const QVariantList prima = altre();
    test::FoglioProva f;
    f.riga({testo("C1"), testo("Nuova ragione"), vuota(), vuota()});
    f.riga({testo("N1"), testo("Cliente nuovo"), vuota(), vuota()});
    // Just code and name are linked, so town and province of C1 must come out as they were.
    analizza(f, false, {colonna("CODICE", 1), colonna("RAGSOC", 2)});
    const EsitoTrasferimentoClienti e = TrasferisciClienti(m_db, m_lavoro, f.campiAnalisi);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.copiati, 2);
    const auto rows = test::righeTabella(
        m_db, QStringLiteral("SELECT CODICE, RAGSOC, LOC, PROV, INATTIVO, LASTUPDATE, ESEIVA, PA "
                             "FROM CLIENTI ORDER BY CODICE"));
    // In code order the rows are 123, C1 and N1: the untouched client, the edited one and the
    // added one.
    ASSERT_EQ(rows.size(), 3u);
    // Yes/no fields are never Null in the work table: one the sheet did not bring stays.
    EXPECT_EQ(rows[1], (QVariantList{"C1", "Nuova ragione", "Roma", "RM", 0,
                                     QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC), -1,
                                     -1}));
    EXPECT_EQ(rows[2][0], "N1");
    EXPECT_EQ(rows[2][4], 0);
    EXPECT_EQ(rows[0][1], "Numerico");  // absent from the sheet: untouched
    // The update time is stamped on transferred clients alone.
    EXPECT_TRUE(rows[0][5].isNull());
    EXPECT_EQ(altre(), prima);
}

// N1 could be saved by itself, yet it must not remain once C1 fails: the transfer is all or
// nothing, and the result names the client and field at fault.
TEST_F(ImpcliExcelLogicTest, AClientThatCannotBeSavedUndoesTheWholeTransferAndIsNamed) {
    // A work table wider than the main one lets a value through that CLIENTI refuses.
    db::Field prov = m_lavoro.tableDef("CLIENTI").fields[size_t(
        m_lavoro.tableDef("CLIENTI").fieldPosition("PROV"))];
    // "TROPPO LUNGA" has 12 characters: with room for 20 the analysis stages it without complaint,
    // and the refusal comes from the main table during the transfer.
    prov.size = 20;
    m_lavoro.alterField("CLIENTI", "PROV", prov);
    test::FoglioProva f;
    f.riga({testo("N1"), testo("Nuovo"), testo("MI")});
    f.riga({testo("C1"), testo("Cambiato"), testo("TROPPO LUNGA")});
    analizza(f, false, {colonna("CODICE", 1), colonna("RAGSOC", 2), colonna("PROV", 3)});
    const auto prima = test::righeTabella(m_db, "SELECT * FROM CLIENTI ORDER BY CODICE");
    const EsitoTrasferimentoClienti e = TrasferisciClienti(m_db, m_lavoro, f.campiAnalisi);
    EXPECT_FALSE(e.ok);
    // The details must be present before they are read through the arrow, so this one check ends
    // the test on failure.
    ASSERT_TRUE(e.problema);
    EXPECT_EQ(e.problema->chiave, "C1");
    EXPECT_EQ(e.problema->campo, "PROV");
    EXPECT_TRUE(e.problema->testo().startsWith("Codice C1, campo PROV: "));
    // Comparing whole rows covers both halves of the undoing: N1 is absent and C1 still has its
    // old name.
    EXPECT_EQ(test::righeTabella(m_db, "SELECT * FROM CLIENTI ORDER BY CODICE"), prima);
}

TEST_F(ImpcliExcelLogicTest, AnEmptyWorkTableTransfersNothingAndSucceeds) {
    test::FoglioProva f;
    // The only row has a blank code and is rejected, which leaves the work table empty. That is a
    // success with zero copied, not a failure.
    f.riga({testo(" "), testo("Nessuno"), vuota(), vuota()});
    analizza(f);
    const auto prima = test::righeTabella(m_db, "SELECT * FROM CLIENTI ORDER BY CODICE");
    const EsitoTrasferimentoClienti e = TrasferisciClienti(m_db, m_lavoro, f.campiAnalisi);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.copiati, 0);
    EXPECT_EQ(test::righeTabella(m_db, "SELECT * FROM CLIENTI ORDER BY CODICE"), prima);
}

// INATTIVO is not linked, yet it changes from 1 to 0. It is the exception to the rule that
// unlinked fields are kept, because the analysis itself stages clients as active.
TEST_F(ImpcliExcelLogicTest, AnInactiveClientInTheSheetIsActiveAfterTheImport) {
    test::FoglioProva f;
    f.riga({testo("C1"), testo("Vecchia ragione"), vuota(), vuota()});
    analizza(f, false, {colonna("CODICE", 1), colonna("RAGSOC", 2)});
    ASSERT_TRUE(TrasferisciClienti(m_db, m_lavoro, f.campiAnalisi).ok);
    EXPECT_EQ(test::righeTabella(m_db, "SELECT INATTIVO FROM CLIENTI WHERE CODICE='C1'")[0][0], 0);
}

// The staged copies carry no default values, so a field the analysis leaves alone stays Null.
TEST_F(ImpcliExcelLogicTest, TheWorkTablesHaveNoDefaults) {
    for (const char* t : {"CLIENTI", "PRODOTTI", "LISTINI_DETT"}) {
        const db::TableDef def = m_lavoro.tableDef(QString::fromLatin1(t));
        const db::TableDef main = m_db.tableDef(QString::fromLatin1(t));
        EXPECT_EQ(def.fields.size(), main.fields.size()) << t;
        for (const db::Field& field : def.fields) {
            // A default would give an unlinked field a value that the sheet never brought, and it
            // could no longer be told from an imported one.
            EXPECT_TRUE(field.defaultValue.isEmpty()) << t << "." << field.name.toStdString();
            EXPECT_FALSE(field.autoIncrement) << t << "." << field.name.toStdString();
        }
    }
    // The unique index on the work table is what turns away a second row with the same new code.
    EXPECT_TRUE(m_lavoro.tableDef("CLIENTI").index("CLICOD")->unique);
}

}  // namespace
}  // namespace ordivo::exchange
