/*
 * Runs the agency functions straight on the test archive, without opening the agency card. Most
 * tests empty AGENZIA first and insert the rows they need, so expected codes depend on those rows
 * alone. Order counters live outside the database, in Dati.INI in the data folder, and are checked
 * through ProfileFile. Functions that show messages take a ScriptedPrompter, which must be told of
 * a message before the call that raises it.
 */
#include "masterdata/agency/AgenzieLogic.h"

#include "schema/VersioneDB.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace ordivo::masterdata {
namespace {

class AgenzieTest : public test::ArchiveTest {
protected:
    // Inserts the row directly, past the checks of ValidaNuovaAgenzia, so a test can set up any
    // code it likes.
    void agenzia(const QString& cod, const QString& rag = QStringLiteral("Agenzia")) {
        m_db.execute("INSERT INTO AGENZIA (COD, RAG) VALUES (?, ?)", db::ExecuteMode::FailOnError,
                     {cod, rag});
    }
    // Sorted by COD, so an expected list is written in code order whatever the order of insertion.
    QStringList codici() {
        QStringList l;
        db::Recordset rs = m_db.openRecordset("SELECT COD FROM AGENZIA ORDER BY COD",
                                              db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) l << rs.value(0).toString();
        return l;
    }
    QString datiIni() const { return dataFolder() + QStringLiteral("/Dati.INI"); }
};

struct CodiceCase {
    const char* id;
    std::vector<const char*> codici;
    // nullopt means that no next code can be given.
    std::optional<const char*> atteso;
};
// The codes of after_0003 are inserted highest first, so the result 0004 shows that the highest
// code counts and not the last row added. After 9999 a fourth digit cannot grow further, and no
// code comes back.
const CodiceCase kCodici[] = {
    {"empty_table", {}, "0001"},
    {"by_text_order", {"0001", "0002", "0010"}, "0011"},
    {"after_0003", {"0003", "0001"}, "0004"},
    {"no_room_after_9999", {"9999"}, std::nullopt},
};

class CodiceAgenziaTest : public AgenzieTest, public ::testing::WithParamInterface<CodiceCase> {};

TEST_P(CodiceAgenziaTest, FollowsTheHighestCode) {
    m_db.execute("DELETE FROM AGENZIA");
    for (const char* c : GetParam().codici) agenzia(QString::fromLatin1(c));
    const std::optional<QString> codice = ProssimoCodiceAgenzia(m_db);
    if (GetParam().atteso) {
        // An empty optional never equals a plain QString, so a missing code fails here without
        // being dereferenced.
        EXPECT_EQ(codice, QString::fromLatin1(*GetParam().atteso));
    } else {
        EXPECT_FALSE(codice.has_value());
    }
}

// The id becomes the suffix of the test name, so ids must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Agenzie, CodiceAgenziaTest, ::testing::ValuesIn(kCodici),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(AgenzieTest, AnEmptyTableGetsAgency0001Once) {
    m_db.execute("DELETE FROM AGENZIA");
    EXPECT_TRUE(AssicuraAgenzia(m_db));
    // The second call finds the row made by the first, returns false and adds nothing.
    EXPECT_FALSE(AssicuraAgenzia(m_db));
    EXPECT_EQ(codici(), QStringList{"0001"});
}

struct ValidaCase {
    const char* id;
    const char* codice;
    const char* ragSoc;
    const char* messaggio;  // empty: accepted
};
// The blank cases hold spaces rather than empty strings: white space alone counts as missing. The
// code_taken case relies on agency 0001, which the test inserts before validating.
const ValidaCase kValida[] = {
    {"complete", "0002", "Nuova", ""},
    {"blank_code", "   ", "Nuova", "Manca codice agenzia"},
    {"blank_name", "0002", " ", "Manca la ragione sociale"},
    {"code_taken", "0001", "Nuova", "Codice Agenzia già esistente, sostituirlo con altro"},
};

class ValidaAgenziaTest : public AgenzieTest, public ::testing::WithParamInterface<ValidaCase> {};

TEST_P(ValidaAgenziaTest, ANewAgencyNeedsCodeNameAndAFreeCode) {
    m_db.execute("DELETE FROM AGENZIA");
    agenzia("0001");
    test::ScriptedPrompter prompter;
    const QString messaggio = QString::fromUtf8(GetParam().messaggio);
    // The accepted case scripts no message box; in the others the prompter expects the exact text.
    if (!messaggio.isEmpty()) prompter.expectMsgBox(ui::vbOK, messaggio);
    EXPECT_EQ(ValidaNuovaAgenzia(m_db, GetParam().codice, QString::fromUtf8(GetParam().ragSoc),
                                 prompter),
              messaggio.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Agenzie, ValidaAgenziaTest, ::testing::ValuesIn(kValida),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(AgenzieTest, TheOrderCounterIsWrittenOnlyWhenChanged) {
    settings::ProfileFile dati(datiIni());
    EXPECT_EQ(LeggiContatoreOrdini(dati, "0001"), QString());
    // The last two arguments are the old and the new value. Equal values return false and do not
    // even create the file, while "" to "57" returns true and lands in section UltProgOrdAg0001
    // under key Num.
    EXPECT_FALSE(ScriviContatoreOrdini(dati, "0001", "", ""));
    EXPECT_FALSE(QFileInfo::exists(datiIni()));  // a move without change leaves the file alone
    EXPECT_TRUE(ScriviContatoreOrdini(dati, "0001", "", "57"));
    EXPECT_EQ(dati.readString("UltProgOrdAg0001", "Num", ""), "57");
    EXPECT_EQ(LeggiContatoreOrdini(dati, "0001"), "57");
    EXPECT_EQ(LeggiContatoreOrdini(dati, "0002"), QString());
}

// Two workstations writing the counters of two agencies at once lose neither.
TEST_F(AgenzieTest, TwoProcessesWritingTwoAgenciesLoseNeither) {
    // Both processes rewrite the same file, each for its own section, with 60 changing writes
    // apiece: "0" to "1", "1" to "2", up to "60". A write based on a stale copy of the file could
    // drop the other agency's section.
    constexpr int kPassi = 60;
    std::vector<pid_t> figli;
    for (const char* codice : {"0001", "0002"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must end with _exit: returning would carry on with the loop and the test
        // runner in a second process. An exception is turned into exit status 1 for the parent to
        // see.
        if (pid == 0) {
            int esito = 0;
            try {
                settings::ProfileFile dati(datiIni());
                for (int i = 1; i <= kPassi; ++i)
                    ScriviContatoreOrdini(dati, codice, QString::number(i - 1),
                                          QString::number(i));
            } catch (const std::exception&) {
                esito = 1;
            }
            ::_exit(esito);
        }
        // Waiting starts only after both children are launched, so that their writes can overlap.
        figli.push_back(pid);
    }
    for (const pid_t pid : figli) {
        int stato = 0;
        ::waitpid(pid, &stato, 0);
        // WIFEXITED is false for a child killed by a signal, so a crash fails here as well as a
        // non-zero status.
        EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
    }
    settings::ProfileFile dati(datiIni());
    EXPECT_EQ(LeggiContatoreOrdini(dati, "0001"), QString::number(kPassi));
    EXPECT_EQ(LeggiContatoreOrdini(dati, "0002"), QString::number(kPassi));
}

TEST_F(AgenzieTest, TheOnlyAgencyIsKeptAndTheSchemaVersionSurvivesTheFirstRow) {
    m_db.execute("DELETE FROM AGENZIA");
    agenzia("0001");
    // The version is written while 0001 is the only row. It must read the same after that row is
    // deleted, and again when the table is back to a single agency.
    schema::ScriviVersioneDB(m_db, "A.A213");
    EXPECT_EQ(EliminaAgenzia(m_db, "0001"), EsitoEliminaAgenzia::UnicaAgenzia);
    agenzia("0002");
    agenzia("0003");
    EXPECT_EQ(EliminaAgenzia(m_db, "0001"), EsitoEliminaAgenzia::Eliminata);
    EXPECT_EQ(codici(), (QStringList{"0002", "0003"}));
    EXPECT_EQ(schema::LeggiVersioneDB(m_db), "A.A213");
    EXPECT_EQ(EliminaAgenzia(m_db, "0003"), EsitoEliminaAgenzia::Eliminata);
    EXPECT_EQ(schema::LeggiVersioneDB(m_db), "A.A213");
}

TEST_F(AgenzieTest, BanksListTheDefaultFirstWithTheirBranch) {
    m_db.execute("DELETE FROM AGENZIA");
    agenzia("0001");
    const auto banca = [&](const char* cod, const char* nome, const QVariant& filiale,
                           bool predefinita) {
        // TIPO 'AGZ' marks the rows as agency accounts; the default bank carries "X" in
        // PREDEFINITA and the others NULL.
        m_db.execute(
            "INSERT INTO BANCHE (TIPO, CODICE, BANCA, AGENZIA, PREDEFINITA) "
            "VALUES ('AGZ', ?, ?, ?, ?)",
            db::ExecuteMode::FailOnError,
            {cod, nome, filiale, predefinita ? QVariant("X") : QVariant()});
    };
    EXPECT_TRUE(BancheAgenzia(m_db, "0001").isEmpty());
    banca("0001", "Banca Uno", QVariant(), false);
    banca("0001", "Banca Due", "Filiale 3", true);
    banca("0002", "Altrui", QVariant(), true);
    // Banca Due was inserted second but leads as the default, with its branch joined by a hyphen.
    // Banca Uno has no branch and gets no hyphen, and the bank of agency 0002 stays out.
    EXPECT_EQ(BancheAgenzia(m_db, "0001"), (QStringList{"Banca Due-Filiale 3", "Banca Uno"}));
}

TEST(AgenzieListe, FundTypesKeepTheirTrailingBlanksAndTheShareholderMark) {
    const QStringList& casse = ListaTipiCassa();
    // An ASSERT, because the loop below indexes the first 21 entries and must not run on a shorter
    // list.
    ASSERT_EQ(casse.size(), 22);
    for (int i = 0; i < 21; ++i) EXPECT_TRUE(casse[i].endsWith(u' ')) << i;
    EXPECT_EQ(casse.last(), "TC22 INPS");
    EXPECT_EQ(SocioUnicoDaSpunta(true), "SU");
    EXPECT_EQ(SocioUnicoDaSpunta(false), "SM");
    EXPECT_FALSE(SpuntaDaSocioUnico(""));
    EXPECT_TRUE(SpuntaDaSocioUnico("SU"));
}

}  // namespace
}  // namespace ordivo::masterdata
