// Fetching and unpacking an agent package: its names, the checks an outside file gets, the
// cloud folder and the exchange server (a real local FTP server).
#include "exchange/agents/InAgentiLogic.h"

#include "PackageFixture.h"

#include "support/FtpTestServer.h"
#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace ordivo::exchange {
namespace {

TEST(PackageName, IsMadeOfVatNumberAndAgentCode)
{
    // Both names are built as Q7, the VAT number, an underscore and the agent code: 321 and AB
    // give Q7321_AB. Only the extension tells the package from the archive inside it.
    EXPECT_EQ(nomePacchetto("321", "AB"), "Q7321_AB.zip");
    EXPECT_EQ(nomeArchivioPacchetto("321", "AB"), "Q7321_AB.mdb");
}

// One pair of inputs and a fragment of the expected refusal. The id becomes the test's name, so it
// must be unique and made of letters, digits and underscores.
struct NameCase {
    const char* id;
    const char* piva;
    const char* agente;
    const char* problem;  // "" when the name can be formed
};
// A VAT number of one blank counts as missing, just like an empty text. The separators are tried
// in either field, since a slash or backslash in any part would turn the name into a path.
const NameCase kNames[] = {
    {"formed", "321", "AB", ""},
    {"no_vat_number", " ", "AB", "partita IVA"},
    {"no_agent", "321", "", "Nessun agente"},
    {"slash_leaves_folder", "../../x", "AB", "non è un nome di file valido"},
    {"backslash", "321", "A\\B", "non è un nome di file valido"},
};

class PackageNameCheck : public ::testing::TestWithParam<NameCase> {};

TEST_P(PackageNameCheck, RefusesWhatCannotNameAFile)
{
    const NameCase& c = GetParam();
    const QString problem = verificaNomePacchetto(c.piva, c.agente);
    // Looks at the first character: for "" that is the terminator, so the case expects no problem
    // at all.
    if (*c.problem) {
        // The expected fragments hold accented letters, as in "non è", hence the explicit UTF-8
        // reading. A fragment is enough, so the rest of the message may change.
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
    } else {
        EXPECT_EQ(problem, QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PackageNameCheck, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.id); });

// --- unpacking ----------------------------------------------------------------------------

enum class Content { Package, TwoEntries, NotZip, TextFile, Newer, NoVersion, Damaged };

// The entry is the name given to the file inside the zip, whatever its content; the bound is the
// size limit passed to the extraction. The problem is a fragment to be found in the message.
struct UnpackCase {
    const char* id;
    Content content;
    const char* entry;
    qint64 bound;
    const char* problem;  // "" when the package is taken
};
// The program's own limit. One case lowers it to 4096 bytes, so an ordinary package is too large
// and no huge file has to be written.
constexpr qint64 kBound = kDimensioneMassimaPacchetto;
// Each refused case departs from the accepted package in one respect, so the message can be traced
// to a single check. A text file and a database without its version row get the same answer, "non
// è un archivio".
const UnpackCase kUnpack[] = {
    {"named_as_expected", Content::Package, "Q7321_AB.mdb", kBound, ""},
    {"letter_case_aside", Content::Package, "q7321_ab.MDB", kBound, ""},
    {"not_a_zip", Content::NotZip, "", kBound, "File copie non trovato nel percorso indicato."},
    {"parent_folder_entry", Content::Package, "../x", kBound, "\"../x\""},
    {"entry_in_a_folder", Content::Package, "dati/Q7321_AB.mdb", kBound, "dati/Q7321_AB.mdb"},
    {"another_archive", Content::Package, "Q7999_ZZ.mdb", kBound, "Q7999_ZZ.mdb"},
    {"two_entries", Content::TwoEntries, "Q7321_AB.mdb", kBound, "contiene 2 voci"},
    {"over_the_size_bound", Content::Package, "Q7321_AB.mdb", 4096, "supera la dimensione"},
    {"not_an_archive", Content::TextFile, "Q7321_AB.mdb", kBound, "non è un archivio"},
    {"no_schema_version", Content::NoVersion, "Q7321_AB.mdb", kBound, "non è un archivio"},
    {"newer_than_the_program", Content::Newer, "Q7321_AB.mdb", kBound, "più recente"},
    {"damaged_database", Content::Damaged, "Q7321_AB.mdb", kBound, "Q7321_AB.mdb"},
};

class UnpackTest : public ::testing::TestWithParam<UnpackCase> {
protected:
    // A subfolder and not the temporary folder itself: an entry named "../x" that escaped would
    // land in m_dir, where the test can look for it and where it is cleaned up.
    QString programma() const { return m_dir.file("programma"); }
    QString zip() const { return programma() + "/Q7321_AB.zip"; }
    QString archivio() const { return programma() + "/Q7321_AB.mdb"; }

    // Builds the source file first, then spoils it as the case asks, then zips it under the case's
    // entry name. It returns void because the ASSERT macros need that.
    void writeCase(const UnpackCase& c)
    {
        QDir().mkpath(programma());
        const QString source = m_dir.file("sorgente.db");
        switch (c.content) {
        case Content::Package:
        case Content::TwoEntries:
        case Content::Newer:
        case Content::NoVersion:
        case Content::Damaged:
            test::writePackageArchive(source, "PKG");
            break;
        case Content::TextFile: {
            // The file object lives in this block only, so it is flushed and closed before the
            // source is zipped.
            QFile f(source);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("ordini di Mario\n");
            break;
        }
        // Goes straight to the zip's path: it starts like a zip but has no readable content. The
        // return matters, as writeZip below would replace it with a valid one.
        case Content::NotZip: {
            QFile f(zip());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("PK\x03\x04 troncato");
            return;
        }
        }
        // The database is edited in its own block, so the handle is gone before the file is
        // zipped. The newer case changes the version, while the other deletes the row that holds
        // it.
        if (c.content == Content::Newer || c.content == Content::NoVersion) {
            db::Database db = db::Database::open(source);
            if (c.content == Content::Newer)
                db.execute("UPDATE AGENZIA SET VERSDB = 'A.Z999'");
            else
                db.execute("DELETE FROM AGENZIA");
        }
        // Overwrites a quarter of the file from its middle on: with 40000 bytes, those from 20000
        // to 29999. The beginning stays intact, so the file still looks like a database at first
        // sight. ReadWrite is needed because WriteOnly alone would empty the file.
        if (c.content == Content::Damaged) {
            QFile f(source);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            const qint64 size = f.size();
            f.seek(size / 2);
            f.write(QByteArray(int(size / 4), '\x5a'));
        }
        // The first entry carries the expected name even when there are two, so the refusal can
        // only be due to their number.
        std::vector<std::pair<QString, QString>> entries = {{source, c.entry}};
        if (c.content == Content::TwoEntries)
            entries.push_back({source, "copia.mdb"});
        test::writeZip(zip(), entries);
    }

    test::TempFolder m_dir;
};

TEST_P(UnpackTest, TakesOnlyTheExpectedSoundArchive)
{
    const UnpackCase& c = GetParam();
    writeCase(c);
    const EsitoRicezione esito = EstraiPacchetto(zip(), archivio(), c.bound);
    if (!*c.problem) {
        EXPECT_TRUE(esito.ok) << esito.messaggio.toStdString();
        // Reading the agent back proves that the extracted file opens as a database and holds the
        // package's data.
        EXPECT_EQ(test::agentOf(archivio()), "PKG");
        return;
    }
    EXPECT_FALSE(esito.ok);
    EXPECT_TRUE(esito.messaggio.contains(QString::fromUtf8(c.problem))) << esito.messaggio.toStdString();
    // A refusal must leave nothing at the destination, even when the fault shows only after the
    // content has been written out.
    EXPECT_FALSE(QFile::exists(archivio()));
    // Where "../x" would end up if the entry's path were followed.
    EXPECT_FALSE(QFile::exists(m_dir.file("x")));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnpackTest, ::testing::ValuesIn(kUnpack),
                         [](const auto& info) { return std::string(info.param.id); });

// --- fetching -----------------------------------------------------------------------------

class FetchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(programma());
        // What an earlier receive left behind goes first.
        test::writePackage(programma() + "/Q7321_AB.zip", "Q7321_AB.mdb", "VEC");
        // The old archive is really a copy of the zip's bytes and no database. A test that later
        // reads an agent from this path can succeed only if the new package was extracted over it.
        QFile::copy(programma() + "/Q7321_AB.zip", programma() + "/Q7321_AB.mdb");
    }
    QString programma() const { return m_dir.file("programma"); }

    test::TempFolder m_dir;
    test::ScopedScriptedPrompter m_boxes;
};

TEST_F(FetchTest, CloudFolderPackageIsCopiedAndKeptThere)
{
    const QString cloud = m_dir.file("Dropbox/scambio");
    // The name differs in letter case from the expected Q7321_AB.zip, so it must be found even
    // where the file system tells the two apart.
    test::writePackage(cloud + "/q7321_ab.ZIP", "Q7321_AB.mdb", "NUO");
    const EsitoRicezione esito = PrelevaPacchettoCloud(cloud, programma(), "321", "AB");
    ASSERT_TRUE(esito.ok) << esito.messaggio.toStdString();
    EXPECT_EQ(test::agentOf(programma() + "/Q7321_AB.mdb"), "NUO");
    // The shared folder keeps its file under its own spelling; the receive works on a copy.
    EXPECT_TRUE(QFile::exists(cloud + "/q7321_ab.ZIP"));
}

TEST_F(FetchTest, CloudFolderWithoutThePackageSaysSoAndKeepsTheOldFiles)
{
    const QString cloud = m_dir.file("Dropbox/scambio");
    QDir().mkpath(cloud);
    const EsitoRicezione esito = PrelevaPacchettoCloud(cloud, programma(), "321", "AB");
    EXPECT_FALSE(esito.ok);
    EXPECT_EQ(esito.messaggio,
              "Il file atteso non è ancora disponibile nella cartella di sincronizzazione");
    // With nothing to fetch, the earlier files stay. The FTP route differs: there they are gone
    // after a missing package.
    EXPECT_TRUE(QFile::exists(programma() + "/Q7321_AB.zip"));
    EXPECT_TRUE(QFile::exists(programma() + "/Q7321_AB.mdb"));
}

class FtpFetchTest : public FetchTest {
protected:
    ConnessioneScambio connessione() { return test::connectionTo(m_server); }
    // The server's folder seen through the local file system, so tests can place and check remote
    // files without an FTP client.
    QString remoto(const QString& name) const { return m_server.root() + "/InOutAgenti/" + name; }

    // Built from m_dir, which belongs to the base class and so exists before the server and
    // outlives it.
    test::FtpTestServer m_server{m_dir.file("server")};
};

TEST_F(FtpFetchTest, DownloadsUnpacksAndDeletesOnRequest)
{
    test::writePackage(remoto("Q7321_AB.zip"), "Q7321_AB.mdb", "NUO");
    QStringList stati;
    const EsitoRicezione esito =
        ScaricaPacchettoFtp(connessione(), programma(), "321", "AB", m_boxes,
                            [&](const QString& s) { stati << s; });
    ASSERT_TRUE(esito.ok) << esito.messaggio.toStdString();
    EXPECT_EQ(test::agentOf(programma() + "/Q7321_AB.mdb"), "NUO");
    // Comparing the whole list fixes both the texts and their order: two for the transfer, then
    // two for the unpacking.
    EXPECT_EQ(stati, QStringList({"Receiving Q7321_AB.zip", "Trasferimento eseguito",
                                  "Elaborazione file ricevuto", "Elaborazione terminata"}));
    // Receiving does not remove the package from the server; that takes the separate call below.
    EXPECT_TRUE(QFile::exists(remoto("Q7321_AB.zip")));

    CancellaPacchettoRemoto(connessione(), "Q7321_AB.zip");
    EXPECT_FALSE(QFile::exists(remoto("Q7321_AB.zip")));
}

TEST_F(FtpFetchTest, MissingPackageShowsTheClientsReportAndLeavesNoOldFiles)
{
    // Creates the remote folder but leaves it empty, so what is missing is the file and not the
    // directory.
    QDir().mkpath(remoto(""));
    // The answer is queued before the call, because the box is shown and answered while the
    // download runs.
    m_boxes.expectMsgBox(ui::vbOK, "Error Msg:");
    const EsitoRicezione esito = ScaricaPacchettoFtp(connessione(), programma(), "321", "AB",
                                                     m_boxes);
    EXPECT_FALSE(esito.ok);
    EXPECT_EQ(esito.messaggio, QString());  // the box was the message
    // Fatal on purpose: the next lines read the first box and need it to exist.
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_EQ(m_boxes.shown().at(0).icon(), ui::vbCritical);
    EXPECT_TRUE(m_boxes.shown().at(0).prompt.endsWith("\r\n\r\n"));
    // The leftovers of SetUp are gone even though nothing arrived, so an old package cannot pass
    // for the one just requested.
    EXPECT_FALSE(QFile::exists(programma() + "/Q7321_AB.zip"));
    EXPECT_FALSE(QFile::exists(programma() + "/Q7321_AB.mdb"));
}

}  // namespace
}  // namespace ordivo::exchange
