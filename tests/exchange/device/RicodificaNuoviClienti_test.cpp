// New clients of the device recoded after the main archive's highest client code, the new code
// carried into every returned table that refers to them.
#include "exchange/device/RicodificaNuoviClienti.h"

#include "RientroFixture.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Recordset.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::exchange::device {
namespace {

class RecodeTest : public ordivo::test::ArchiveTest {
protected:
    void clienti(std::initializer_list<const char*> codici)
    {
        for (const char* c : codici)
            m_db.execute(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES (?, 'x')"),
                         db::ExecuteMode::FailOnError, {QString::fromLatin1(c)});
    }
};

// The device lists T2 before T1: codes follow the device codes' order, not the file's.
const char* const kRientro =
    "[CLIENTI]\r\n(CODICE;RAGSOC;STATO_ESPORTAZIONE)\r\n"
    "T2;Secondo;N;\r\nT1;Primo;N;\r\n00000007;Esistente;;\r\n"
    "[CONTATTI_DITTE]\r\n(ID_CONTATTO;COD_DITTA;TIPO)\r\n1;T1;C;\r\n2;T1;D;\r\n"
    "[VENDITE]\r\n(ID_KEY;CODCLI;STATO_ESPORTAZIONE)\r\n5;T1;N;\r\n6;T2;N;\r\n"
    "[DETT_ORD]\r\n(ID_KEY;RIGA;CODCLI)\r\n5;1;T1;\r\n"
    "[NOTECLI]\r\n(CODCLI;TESTO)\r\nT2;visita;\r\n"
    "[RILPREZZI]\r\n(CODDITTA;CODCLI;CODPROD)\r\nF1;T2;P1;\r\n"
    "[PRODINT]\r\n(CODCLI;CODPRO)\r\nT1;P1;\r\n";

TEST_F(RecodeTest, NewClientsFollowTheHighestNumericCodeEverywhere)
{
    // A code that is not a number sorts above the numbers; it leads no series.
    clienti({"00000123", "00000007", "ZETA"});
    db::Database rientro = test::caricaRientro(m_dir.path(), kRientro);
    ASSERT_EQ(RicodificaNuoviClienti(rientro, m_db), QString());
    EXPECT_EQ(test::colonna(rientro, "SELECT CODICE & '=' & RAGSOC FROM CLIENTI ORDER BY CODICE"),
              QStringList({"00000007=Esistente", "00000124=Primo", "00000125=Secondo"}));
    // The firm's contact whose code equals the old client code keeps it.
    EXPECT_EQ(test::colonna(rientro, "SELECT COD_DITTA FROM CONTATTI_DITTE ORDER BY ID_CONTATTO"),
              QStringList({"00000124", "T1"}));
    EXPECT_EQ(test::colonna(rientro, "SELECT CODCLI FROM VENDITE ORDER BY ID_KEY"),
              QStringList({"00000124", "00000125"}));
    EXPECT_EQ(test::colonna(rientro, "SELECT CODCLI FROM DETT_ORD"), QStringList({"00000124"}));
    EXPECT_EQ(test::colonna(rientro, "SELECT CODCLI FROM NOTECLI"), QStringList({"00000125"}));
    EXPECT_EQ(test::colonna(rientro, "SELECT CODCLI FROM RILPREZZI"), QStringList({"00000125"}));
    EXPECT_EQ(test::colonna(rientro, "SELECT CODCLI FROM PRODINT"), QStringList({"00000124"}));
    // A second analysis gives the same codes.
    ASSERT_EQ(RicodificaNuoviClienti(rientro, m_db), QString());
    EXPECT_EQ(test::colonna(rientro, "SELECT CODCLI FROM VENDITE ORDER BY ID_KEY"),
              QStringList({"00000124", "00000125"}));
}

TEST_F(RecodeTest, EmptyMainClientsStartAtOne)
{
    db::Database rientro = test::caricaRientro(
        m_dir.path(), "[CLIENTI]\r\n(CODICE;STATO_ESPORTAZIONE)\r\nNEW;N;\r\n");
    ASSERT_EQ(RicodificaNuoviClienti(rientro, m_db), QString());
    EXPECT_EQ(test::colonna(rientro, "SELECT CODICE FROM CLIENTI"), QStringList({"00000001"}));
}

// A device code equal to a code handed out earlier in the run keeps its own rows apart.
TEST_F(RecodeTest, DeviceCodeEqualToAGivenCodeKeepsItsRows)
{
    clienti({"00000123"});
    db::Database rientro = test::caricaRientro(
        m_dir.path(),
        "[CLIENTI]\r\n(CODICE;STATO_ESPORTAZIONE)\r\n00000100;N;\r\n00000124;N;\r\n"
        "[VENDITE]\r\n(ID_KEY;CODCLI)\r\n1;00000100;\r\n2;00000124;\r\n");
    ASSERT_EQ(RicodificaNuoviClienti(rientro, m_db), QString());
    EXPECT_EQ(test::colonna(rientro, "SELECT CODCLI FROM VENDITE ORDER BY ID_KEY"),
              QStringList({"00000124", "00000125"}));
}

TEST_F(RecodeTest, CodeThatCannotFollowStopsWithNothingChanged)
{
    clienti({"CODICEAB"});  // no number in it, too long to take a counter
    db::Database rientro = test::caricaRientro(
        m_dir.path(), "[CLIENTI]\r\n(CODICE;STATO_ESPORTAZIONE)\r\nT1;N;\r\n"
                      "[VENDITE]\r\n(ID_KEY;CODCLI)\r\n1;T1;\r\n");
    const QString errore = RicodificaNuoviClienti(rientro, m_db);
    EXPECT_TRUE(errore.contains(QStringLiteral("T1"))) << errore.toStdString();
    EXPECT_EQ(test::colonna(rientro, "SELECT CODICE FROM CLIENTI"), QStringList({"T1"}));
    EXPECT_EQ(test::colonna(rientro, "SELECT CODCLI FROM VENDITE"), QStringList({"T1"}));
}

}  // namespace
}  // namespace ordivo::exchange::device
