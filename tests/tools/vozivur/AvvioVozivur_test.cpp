// The start-up on the files of an installation: the main program beside, its settings in the
// program folder, the data folder they name; only the first failure is told.
#include "tools/vozivur/AvvioVozivur.h"

#include "schema/ArchiveBuilder.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::vozivur {
namespace {

QString modello()
{
    static ordivo::test::TempFolder dir;
    static const QString path = [] {
        const QString p = dir.file(QStringLiteral("ordivo.db"));
        schema::createMainArchive(p);
        return p;
    }();
    return path;
}

struct AvvioCase {
    const char* id;
    bool eseguibile;    // the main program beside
    const char* ini;    // the settings file's text; nullptr: none
    const char* archivioIn;  // "prog", "dati" or "": where an archive file lies, and its name
    const char* nomeArchivio;
    const char* errore; // "" when the archive opens
    const char* aperto; // the folder of the archive opened
};

class AvvioTest : public ::testing::TestWithParam<AvvioCase> {
protected:
    void SetUp() override
    {
        for (const char* f : {"bin", "prog", "dati", "vuota"})
            QDir().mkpath(cartella(f));
        settings::setProgramFolder(cartella("prog"));
    }
    QString cartella(const char* nome) const { return m_dir.file(QLatin1String(nome)); }

    ordivo::test::TempFolder m_dir;
};

TEST_P(AvvioTest, TheChecksStopAtTheFirstFailure)
{
    const AvvioCase& c = GetParam();
    if (c.eseguibile) {
        QFile exe(cartella("bin") + QStringLiteral("/ordivo"));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    }
    if (c.ini) {
        QFile ini(settings::FileIni);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QString::fromUtf8(c.ini).replace(QStringLiteral("%ROOT%"), m_dir.path())
                      .toUtf8());
    }
    if (*c.archivioIn) {
        ASSERT_TRUE(QFile::copy(modello(), cartella(c.archivioIn) + u'/'
                                               + QLatin1String(c.nomeArchivio)));
    }
    EsitoAvvio esito = AvviaVozivur(cartella("bin"));
    EXPECT_EQ(esito.errore, QString::fromUtf8(c.errore));
    EXPECT_EQ(esito.archivio.isOpen(), !*c.errore);
    if (esito.archivio.isOpen()) {
        EXPECT_EQ(QFileInfo(esito.archivio.name()).absolutePath(),
                  QFileInfo(cartella(c.aperto)).absoluteFilePath());
        EXPECT_THROW(esito.archivio.execute(QStringLiteral("DELETE * FROM CLIENTI"),
                                            db::ExecuteMode::FailOnError),
                     ordivo::Error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Avvio, AvvioTest,
    ::testing::Values(
        AvvioCase{"no_program_no_settings", false, nullptr, "", "",
                  "Installazione copia ordivo non rilevata.", ""},
        AvvioCase{"no_settings", true, nullptr, "prog", "ordivo.db",
                  "File configurazione non trovato.", ""},
        AvvioCase{"empty_key_archive_in_program_folder", true, "[Path]\nArchivi=\n", "prog",
                  "ordivo.db", "", "prog"},
        AvvioCase{"no_key_no_archive", true, "[Parametri]\nX=1\n", "", "",
                  "Impossibile individuare gli archivi.", ""},
        AvvioCase{"folder_without_archive", true, "[Path]\nArchivi=%ROOT%/vuota/\n", "prog",
                  "ordivo.db", "Path archivi non valido.", ""},
        AvvioCase{"folder_that_is_missing", true, "[Path]\nArchivi=%ROOT%/manca/\n", "", "",
                  "Path archivi non valido.", ""},
        // Blanks trimmed, the separator added, the name found whatever its case.
        AvvioCase{"key_trimmed_name_in_capitals", true, "[Path]\nArchivi=  %ROOT%/dati  \n",
                  "dati", "ORDIVO.DB", "", "dati"}),
    [](const auto& info) { return std::string(info.param.id); });

TEST(AvvioMessaggio, TheFailureFollowsTwoCarriageReturns)
{
    EXPECT_EQ(MessaggioAvvio(QStringLiteral("File configurazione non trovato.")),
              QStringLiteral("Errore:\r\rFile configurazione non trovato."));
}

TEST(IstanzaUnicaTest, ASecondStartFindsTheLockTaken)
{
    ordivo::test::TempFolder dir;
    {
        const IstanzaUnica prima(dir.path());
        EXPECT_TRUE(prima.acquisita());
        const IstanzaUnica seconda(dir.path());
        EXPECT_FALSE(seconda.acquisita());
    }
    // Once the first run has ended, the next one starts.
    const IstanzaUnica dopo(dir.path());
    EXPECT_TRUE(dopo.acquisita());
}

}  // namespace
}  // namespace ordivo::vozivur
