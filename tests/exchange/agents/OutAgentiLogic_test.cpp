// The agent package built end to end from a real archive and delivered to a real FTP server
// or a cloud folder: names, the one entry of the zip, replacement, and failures that leave no
// package behind.
#include "exchange/agents/OutAgentiLogic.h"

#include "support/ArchiveFixture.h"
#include "support/FtpTestServer.h"
#include "support/QStringPrinter.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ServerScambio.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace ordivo::exchange::agents {
namespace {

// Waits up to 30 seconds and returns the trimmed standard output. A program that does not start
// gives an empty string, which then fails to match an expected text such as "ok".
QString esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The entry names of a zip, as unzip lists them.
QStringList vociZip(const QString& zip) {
    QStringList voci;
    // Splitting an empty output still yields one empty string, hence the test on each line.
    for (const QString& riga : esegui("/usr/bin/unzip", {"-Z1", zip}).split(u'\n'))
        if (!riga.isEmpty()) voci << riga;
    return voci;
}

// Lists plain files and no folders, sorted by name. GuastoTest relies on this: the folder it puts
// in the way does not count as a leftover.
QStringList file(const QString& cartella) {
    return QDir(cartella).entryList(QDir::Files, QDir::Name);
}

class PacchettoTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_db.execute("UPDATE AGENZIA SET COD = 'AG1', PIVA = '123'");
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('12', 'Rossi')");
        m_db.execute("INSERT INTO CLIENTI (CODICE) VALUES ('C1')");
        // C1 belongs to agent 12 through this term, while C2 has neither term nor order. With
        // soloAgente set, C1 alone must reach the package.
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F1', '12')");
        m_db.execute("INSERT INTO CLIENTI (CODICE) VALUES ('C2')");
        QDir().mkpath(cartella());
    }
    QString cartella() const { return m_dir.file("programma-pacchetti"); }
    // The package name is built from these values: Q7, then the VAT number 123, an underscore and
    // the agent 12 give Q7123_12.
    RichiestaPacchetto richiesta(const QString& agente = QStringLiteral("12")) const {
        RichiestaPacchetto r;
        r.archivio = mainPath();
        r.cartella = cartella();
        r.codAgenzia = QStringLiteral("AG1");
        r.piva = QStringLiteral("123");
        r.codAgente = agente;
        r.opzioni.soloAgente = true;
        // A fixed day, so the date limit does not move with the clock.
        r.oggi = QDate(2026, 6, 30);
        return r;
    }
};

TEST_F(PacchettoTest, ZipHoldsOnlyThePrunedDatabaseAndASecondExportReplacesIt) {
    QStringList stati;
    QList<int> percentuali, passi;
    // The three callbacks record what is reported and in which order. The later export passes an
    // empty Avanzamento, so none of them is required.
    Avanzamento a;
    a.stato = [&](const QString& s) { stati << s; };
    a.passo = [&](int p) { passi << p; };
    a.compressione = [&](int p) { percentuali << p; };
    // An earlier package of the same agent written in other cases is the same file.
    for (const char* vecchio : {"Q7123_12.Zip", "q7123_12.mdb"}) {
        QFile f(cartella() + u'/' + QLatin1String(vecchio));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
    }
    const QString zip = GeneraPacchetto(m_db, richiesta(), a);
    EXPECT_EQ(zip, cartella() + "/Q7123_12.zip");
    // Where file names are case-sensitive, the old spellings would stand beside the new ones.
    // Exactly two names show that they were removed and that the working copy APPO.db is gone.
    EXPECT_EQ(file(cartella()), QStringList({"Q7123_12.MDB", "Q7123_12.zip"}));
    EXPECT_EQ(vociZip(zip), QStringList({"Q7123_12.MDB"}));
    EXPECT_EQ(stati, QStringList({"Generazione database", "Copia archivi utente",
                                  "Copia Documenti", "Copia clienti",
                                  "Preparazione database terminata", "Compressione dati"}));
    EXPECT_EQ(passi, QList<int>({2, 11, 13}));  // the window ends the bar at 15
    ASSERT_FALSE(percentuali.isEmpty());
    // The value -1 comes after the percentages as an end signal, so 100 is looked for anywhere in
    // the list and not at its end.
    EXPECT_EQ(percentuali.last(), -1);  // the bar hidden again
    EXPECT_TRUE(percentuali.contains(100));

    const QString estratto = m_dir.file("estratto");
    esegui("/usr/bin/unzip", {"-o", "-q", zip, "-d", estratto});
    const QString mdb = estratto + "/Q7123_12.MDB";
    // Despite its MDB extension the database is an SQLite file, so the sqlite3 tool can check and
    // query it.
    EXPECT_EQ(esegui("/usr/bin/sqlite3", {mdb, "PRAGMA integrity_check"}), "ok");
    EXPECT_EQ(esegui("/usr/bin/sqlite3", {mdb, "SELECT CODICE FROM CLIENTI"}), "C1");

    // A new client of the same agent: finding C3 in the second extraction proves that the zip was
    // rebuilt and not merely kept.
    m_db.execute("INSERT INTO CLIENTI (CODICE) VALUES ('C3')");
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C3', 'F1', '12')");
    GeneraPacchetto(m_db, richiesta(), {});
    EXPECT_EQ(file(cartella()), QStringList({"Q7123_12.MDB", "Q7123_12.zip"}));
    // The -o option overwrites the MDB extracted earlier; without it unzip would stop to ask.
    esegui("/usr/bin/unzip", {"-o", "-q", zip, "-d", estratto});
    EXPECT_EQ(esegui("/usr/bin/sqlite3", {mdb, "SELECT CODICE FROM CLIENTI ORDER BY 1"}),
              "C1\nC3");
}

// A folder standing where a step writes its file makes that step fail.
struct CasoGuasto {
    const char* id;
    // Name of the file, inside the package folder, whose place is taken by a folder.
    const char* ostacolo;
    // A reference, because the table is built during static initialisation: binding it does not
    // read the text, so it does not matter which of the two is initialised first.
    const QString& testo;
};
const CasoGuasto kGuasti[] = {
    {"working_copy", "APPO.db", kGenerazioneFallita},
    {"compression", "Q7123_12.zip", kCompressioneFallita},
};
void PrintTo(const CasoGuasto& c, std::ostream* os) { *os << c.id; }

class GuastoTest : public PacchettoTest, public ::testing::WithParamInterface<CasoGuasto> {};

TEST_P(GuastoTest, AFailedStepEndsTheExportWithNoPackageLeft) {
    // Leaves a complete MDB and zip behind, so the empty listing at the end also proves that stale
    // files are removed.
    GeneraPacchetto(m_db, richiesta(), {});  // an earlier package, stale after the failure
    const QString ostacolo = cartella() + u'/' + QLatin1String(GetParam().ostacolo);
    // For the compression case the zip of the first export holds this name, and mkpath cannot make
    // a folder over a file. For APPO.db there is nothing to remove and the call has no effect.
    QFile::remove(ostacolo);
    QDir().mkpath(ostacolo);
    try {
        GeneraPacchetto(m_db, richiesta(), {});
        // Records the failure without leaving the test, so the checks on the folder still run.
        ADD_FAILURE() << "no error";
    } catch (const ErrorePacchetto& e) {
        // The text tells which step failed; the description carries the cause and must not be
        // empty.
        EXPECT_EQ(e.testo, GetParam().testo);
        EXPECT_FALSE(e.descrizione.isEmpty());
    }
    EXPECT_EQ(file(cartella()), QStringList());
    EXPECT_TRUE(QDir(ostacolo).exists());  // not ours to remove
}

INSTANTIATE_TEST_SUITE_P(Passi, GuastoTest, ::testing::ValuesIn(kGuasti),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(TestoErroreTest, TextBlankLineDescriptionAndNumberWhenThereIsOne) {
    EXPECT_EQ(testoErrore("Errore.", "Disco pieno", 61), "Errore.\n\nDisco pieno (61)");
    // Number 0 drops the brackets and the space before them, while the blank line stays even with
    // no description.
    EXPECT_EQ(testoErrore("Errore.", "", 0), "Errore.\n\n");
}

TEST(VerificaInvioTest, VatNumberFirstThenTheCloudFolderOfNineCharacters) {
    // ferma means that the delivery must stop; verificaInvio says so by returning a message, and
    // an empty string lets it go on.
    struct Caso { const char* piva; bool cloud; const char* cartella; bool ferma; };
    // "/m/Cloud" has eight characters and stops, "/m/Cloud1" has nine and passes. The folder
    // counts in cloud mode alone: the second row passes with an empty one. A missing VAT number
    // stops in either mode.
    const Caso casi[] = {{"", false, "/home/a/Cloud1", true}, {"123", false, "", false},
                         {"123", true, "/m/Cloud", true}, {"123", true, "/m/Cloud1", false}};
    for (const Caso& c : casi)
        EXPECT_EQ(verificaInvio(c.piva, c.cloud, c.cartella).isEmpty(), !c.ferma)
            << c.piva << c.cloud << c.cartella;
    EXPECT_EQ(verificaInvio("", true, "/m/Cloud1"),
              "Manca la partita IVA nei dati dell'agenzia. Questo dato serve ad identificare il "
              "flusso dati, in sua mancanza impossibile procedere");
    // The escaped backslash is one character, so this path has eight and is refused.
    EXPECT_EQ(verificaInvio("123", true, "C:\\Cloud"),
              "non è stata definita una cartella di scambio dati");
}

class ConsegnaTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(locale());
        QFile f(locale() + "/Q7123_12.zip");
        // A fatal failure in SetUp keeps the test body from running without its package.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nuovo pacchetto");
    }
    QString locale() const { return m_dir.file("locale"); }
    // The marker tells a missing file from an empty one in a failure message.
    static QByteArray leggi(const QString& percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
    }
    test::TempFolder m_dir;
};

TEST_F(ConsegnaTest, FtpPackageLandsInTheFolderOverAnOlderOne) {
    test::FtpTestServer server(m_dir.file("server"));
    QDir().mkpath(server.root() + "/Scambio/InOutAgenti");
    QFile vecchio(server.root() + "/Scambio/InOutAgenti/Q7123_12.zip");
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    // The handle lives to the end of the test, so it is closed here to get the old content to disk
    // before the delivery replaces it.
    vecchio.close();
    settings::ServerScambio s{"127.0.0.1", test::FtpTestServer::kUser,
                              test::FtpTestServer::kPassword, "Scambio/InOutAgenti"};
    // An empty report means delivered.
    EXPECT_EQ(consegnaFtp(s, server.port(), locale(), "Q7123_12.zip"), QString());
    EXPECT_EQ(leggi(server.root() + "/Scambio/InOutAgenti/Q7123_12.zip"), "nuovo pacchetto");

    // Host, folder and file stay the same, so the wrong password alone accounts for the error
    // report.
    s.Password = "sbagliata";
    const QString report = consegnaFtp(s, server.port(), locale(), "Q7123_12.zip");
    EXPECT_TRUE(report.contains("Procedure: FTPPut")) << report.toStdString();
    EXPECT_TRUE(report.contains("Error Source: Ordivo.FTP")) << report.toStdString();
}

TEST_F(ConsegnaTest, CloudCopyReplacesAndAMissingFolderIsReported) {
    const QString cloud = m_dir.file("Cloud1");
    QDir().mkpath(cloud);
    QFile vecchio(cloud + "/Q7123_12.zip");
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    vecchio.close();
    EXPECT_EQ(consegnaCloud(locale(), "Q7123_12.zip", cloud), QString());
    EXPECT_EQ(leggi(cloud + "/Q7123_12.zip"), "nuovo pacchetto");
    // The wording is left open here; a non-empty report is enough.
    EXPECT_FALSE(consegnaCloud(locale(), "Q7123_12.zip", m_dir.file("manca")).isEmpty());
}

}  // namespace
}  // namespace ordivo::exchange::agents
