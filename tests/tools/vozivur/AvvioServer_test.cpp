// An office's archive on the server, named by the server keys of ordivo.ini: opened as the
// main program opens it, its sessions reading only.
#include "tools/vozivur/AvvioVozivur.h"

#include "VozivurFixture.h"

#include "support/TestBackend.h"

#include "platform/db/Error.h"

#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace ordivo::vozivur {
namespace {

// Writes an empty program file and the settings of a server connection, then starts through
// AvviaVozivur and checks that the archive opens but refuses a delete. It runs when the test
// archives live on a server and is skipped otherwise.
class AvvioServerTest : public test::VozivurTest {};

TEST_F(AvvioServerTest, TheServerKeysNameTheArchive)
{
    if (!ordivo::test::archivesOnServer())
        GTEST_SKIP() << "the archive is a file";
    const QString bin = m_dir.file(QStringLiteral("bin"));
    const QString prog = m_dir.file(QStringLiteral("prog"));
    QDir().mkpath(bin);
    QDir().mkpath(prog);
    QFile exe(bin + QStringLiteral("/ordivo"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    // The program folder is set before the settings are written, since they are kept there.
    settings::setProgramFolder(prog);
    settings::ProfileFile(settings::FileIni)
        .writeString(QStringLiteral("Path"), QStringLiteral("Archivi"), QString());
    const QUrl url(m_location);
    // The host is read from the URL's query, not from its authority part, and mid(1) drops the
    // leading slash of the path: "/abc" gives "abc".
    settings::writeServerConnection({QUrlQuery(url).queryItemValue(QStringLiteral("host")),
                                     settings::kDefaultServerPort, url.path().mid(1),
                                     url.userName()});
    cliente(QStringLiteral("C1"), QStringLiteral("ROSSI"));
    EsitoAvvio esito = AvviaVozivur(bin);
    ASSERT_EQ(esito.errore, QString());
    EXPECT_THROW(esito.archivio.execute(QStringLiteral("DELETE * FROM CLIENTI"),
                                        db::ExecuteMode::FailOnError),
                 ordivo::Error);
}

}  // namespace
}  // namespace ordivo::vozivur
