// The card's prints, user scripts and legal seat, without windows.
#include "masterdata/clients/FClientiLogicMenu.h"
#include "masterdata/clients/SedeLegaleFornLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/script/FScripting.h"
#include "platform/script/ScriptControl.h"
#include "platform/settings/ProgramFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::masterdata {
namespace {

const QDateTime kAdesso(QDate(2024, 6, 3), QTime(10, 0), Qt::UTC);

// Creates the missing folders and then the file; without text the file is empty, which is enough
// for the listing test. A failed assertion here leaves only this helper, so the calling test is
// marked as failed but goes on.
void scrivi(const QString& percorso, const QByteArray& testo = {}) {
    QDir().mkpath(QFileInfo(percorso).path());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
}

TEST(StampeCliente, LayoutByKindAndQuotedSelection) {
    struct Caso {
        int tipo;
        const char* report;
    };
    // Only 0 and 1 have a layout of their own; the other values tried, the negative one included,
    // fall back to the privacy print.
    for (const Caso& c : {Caso{0, "TotCli.rpt"}, Caso{1, "TotCliDe.rpt"}, Caso{2, "StPrivacy.rpt"},
                          Caso{-1, "StPrivacy.rpt"}, Caso{7, "StPrivacy.rpt"}})
        EXPECT_EQ(ReportSchedaCliente(c.tipo), c.report) << c.tipo;
    // An apostrophe in the code stays inside the literal.
    EXPECT_EQ(SelezioneCliente("D'A"), "{CLIENTI.CODICE} = 'D''A'");
}

class ScriptClientiTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_spediti = m_dir.path() + "/share";
        // Sets the path without creating the folder, so a test can start with no shipped scripts
        // at all.
        settings::setShippedFolder(m_spediti);
    }
    void TearDown() override {
        // The shipped folder is a program-wide setting, so it is cleared here to keep later tests
        // from looking into this test's folder.
        settings::setShippedFolder({});
        test::ArchiveTest::TearDown();
    }
    QString m_spediti;
};

TEST_F(ScriptClientiTest, ListsVbsFilesOwnBeforeShipped) {
    EXPECT_TRUE(ScriptClienti().isEmpty());  // no folder at all
    const QString propria = settings::PathProgramma + "scripting/clienti/";
    scrivi(propria + "Esporta.vbs");
    scrivi(propria + "ALFA.VBS");
    scrivi(propria + "leggimi.txt");
    scrivi(m_spediti + "/scripting/clienti/esporta.vbs");  // overridden by the own copy
    scrivi(m_spediti + "/scripting/clienti/Zeta.vbs");
    // Both folders are merged into one sorted list. The extension is matched without regard to
    // case, the text file is left out, and a name present in both folders appears once, in the
    // spelling of the own copy.
    EXPECT_EQ(ScriptClienti(), QStringList({"ALFA.VBS", "Esporta.vbs", "Zeta.vbs"}));
    EXPECT_EQ(DidascaliaScript("Esporta.vbs"), "Esporta");
    // A name is looked up in the own folder first and in the shipped one only when it is not
    // there: Zeta.vbs comes from the shipped folder, Esporta.vbs from the own one.
    EXPECT_EQ(PercorsoScriptCliente("Zeta.vbs"), m_spediti + "/scripting/clienti/Zeta.vbs");
    EXPECT_EQ(PercorsoScriptCliente("Esporta.vbs"), propria + "Esporta.vbs");
}

TEST_F(ScriptClientiTest, MainGetsTheCodeFieldAndAFailureNamesItsLine) {
    // The doubled quote stores the code C'1, so running Main also shows that an apostrophe does
    // not break the lookup of the client.
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C''1', 'Alfa')");
    const QString file = settings::PathProgramma + "scripting/clienti/Prova.vbs";
    // The variable visto is declared outside Main and set before the division, so it can still be
    // read after Main has failed. Joining campo to a string uses the field's value, while
    // campo.Name gives the column's name.
    scrivi(file, "Prova\r\n[INIZIO CODICE]\r\nDim visto\r\nSub Main(campo)\r\n  visto = campo & \"|\" & campo.Name\r\n"
                 "  x = 1 / 0\r\nEnd Sub\r\n");
    script::ScriptControl wsc;
    QString descrizione;
    ASSERT_TRUE(script::FScripting::instance().PreparaScripting(wsc, file, nullptr, descrizione));
    try {
        EseguiMainCliente(wsc, m_db, "C'1");
        // Reached only if Main returned normally, so a swallowed script error cannot pass
        // unnoticed.
        FAIL() << "the division by zero did not stop Main";
    } catch (const script::ScriptError& e) {
        const QString messaggio = MessaggioErroreScript(e);
        EXPECT_TRUE(messaggio.startsWith("VB-ERR: " + e.description() + "\r\nSCRIPT-ERR: ")) << messaggio.toStdString();
        // The message ends with the line number on a line of its own. The check below that it is
        // above zero rules out a match on an unset line.
        EXPECT_TRUE(messaggio.endsWith("\r\n" + QString::number(e.line()))) << messaggio.toStdString();
        EXPECT_GT(e.line(), 0) << messaggio.toStdString();
    }
    // The value before the bar is the code, the name after it the column: Main received the field
    // itself and not just its text.
    EXPECT_EQ(wsc.eval("visto").variant().toQVariant().toString(), "C'1|CODICE");
}

class SedeLegaleTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        // Client and firm share the code X1 but differ in name and address, so reading or writing
        // the wrong table shows at once.
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, INDIR_L, CAP_L) VALUES ('X1', 'Alfa', 'Via Roma', '20100')");
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, INDIR_L) VALUES ('X1', 'Ditta', 'Via Po')");
    }
    QVariant stored(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
};

TEST_F(SedeLegaleTest, ClientOrFirmByMode) {
    struct Caso {
        const char* modo;
        const char* ragSoc;
        const char* indirizzo;
        const char* titolo;
    };
    // An empty mode is treated as the client.
    for (const Caso& c : {Caso{"C", "Alfa", "Via Roma", "Sedele legale del cliente"},
                          Caso{"", "Alfa", "Via Roma", "Sedele legale del cliente"},
                          Caso{"F", "Ditta", "Via Po", "Sedele legale del fornitore"}}) {
        const auto sede = LeggiSedeLegale(m_db, "X1", c.modo);
        ASSERT_TRUE(sede) << c.modo;
        EXPECT_EQ(sede->ragSoc, c.ragSoc);
        // The values and lengths share one field order, which the tests rely on by index: 0
        // address, 1 town, 2 postal code, 3 telephone, 4 fax.
        EXPECT_EQ(sede->valori[0], c.indirizzo);
        EXPECT_EQ(sede->lunghezze[2], 5);  // CAP_L
        EXPECT_EQ(TitoloSedeLegale(c.modo), c.titolo);
    }
    // An unknown code gives an empty result, so callers have to test it before reading from it.
    EXPECT_FALSE(LeggiSedeLegale(m_db, "NONE", "C"));
}

TEST_F(SedeLegaleTest, WritesOnlyWhatChangedWithItsStamp) {
    // The values as read are kept as the baseline: the save compares the typed values with them to
    // decide what to write.
    const SedeLegale letta = *LeggiSedeLegale(m_db, "X1", "C");
    // Nothing typed: no write, no stamp.
    EXPECT_FALSE(SalvaSedeLegale(m_db, "X1", "C", letta, letta.valori, kAdesso));
    EXPECT_TRUE(stored("SELECT LASTUPDATE FROM CLIENTI").isNull());
    auto scritti = letta.valori;
    scritti[0] = "";             // emptied: Null
    scritti[3] = "02 123";       // telephone
    ASSERT_TRUE(SalvaSedeLegale(m_db, "X1", "C", letta, scritti, kAdesso));
    EXPECT_TRUE(stored("SELECT INDIR_L FROM CLIENTI").isNull());
    EXPECT_EQ(stored("SELECT TEL_L FROM CLIENTI").toString(), "02 123");
    // The postal code was left as read, so it keeps its value while the two fields around it
    // change.
    EXPECT_EQ(stored("SELECT CAP_L FROM CLIENTI").toString(), "20100");
    EXPECT_EQ(stored("SELECT LASTUPDATE FROM CLIENTI").toDateTime(), kAdesso);
    // The firm with the same code keeps its row.
    EXPECT_EQ(stored("SELECT INDIR_L FROM FORNIT").toString(), "Via Po");
    EXPECT_TRUE(stored("SELECT LASTUPDATE FROM FORNIT").isNull());
}

TEST_F(SedeLegaleTest, AValueTheFieldCannotHoldWritesNothing) {
    const SedeLegale letta = *LeggiSedeLegale(m_db, "X1", "F");
    auto scritti = letta.valori;
    scritti[1] = "Milano";
    // The town alone would be acceptable. The fax, one character over its limit, comes later in
    // the field order, so a save that stored fields one at a time would already have written
    // Milano.
    scritti[4] = QString(31, u'9');  // the firm's fax holds 30
    try {
        SalvaSedeLegale(m_db, "X1", "F", letta, scritti, kAdesso);
        FAIL() << "a 31-character fax was written";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::FieldTooSmall);
    }
    // The town is still Null, so the refused fax stopped the whole save and not just its own
    // field.
    EXPECT_TRUE(stored("SELECT LOC_L FROM FORNIT").isNull());
}

}  // namespace
}  // namespace ordivo::masterdata
