// Starting the program on a fresh sample and steering its modal windows, for the walks.
#include "RoadWalk.h"

#include "shell/ProgramStart.h"
#include "common/ProgramState.h"
#include "schema/SampleArchive.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/WindowRegistry.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>

namespace ordivo::test {

namespace {

// The tool `make run` moves a fresh copy's dates to today with.
void seedToToday(const QString& location)
{
    QProcess tool;
    tool.start(QStringLiteral(ORDIVO_MAKEARCHIVES), {QStringLiteral("--seed"), location});
    // An ASSERT here returns from this helper alone, so both callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The wait also gives false when the tool could not
    // be started.
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

}  // namespace

QWidget* finestra(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible()) return w;
    return nullptr;
}

void quandoModale(const QString& nome, std::function<void(QWidget&)> act)
{
    // The count and the function live behind shared pointers because the timer runs its own copy
    // of the closure each time. For the same reason, clearing *prova below does not destroy the
    // closure that is still running.
    auto attese = std::make_shared<int>(0);
    auto prova = std::make_shared<std::function<void()>>();
    *prova = [nome, act, attese, prova] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != nome) {
            // Polls every 5 ms, so the 1001st miss comes after about five seconds. It records a
            // failure and stops polling.
            if (++*attese > 1000) {
                ADD_FAILURE() << "the window " << nome.toStdString() << " did not open";
                *prova = nullptr;
                return;
            }
            QTimer::singleShot(5, *prova);
            return;
        }
        act(*w);
        if (w->isVisible() && QApplication::activeModalWidget() == w) {
            ADD_FAILURE() << "the window " << nome.toStdString() << " was left open";
            w->close();
        }
        *prova = nullptr;  // breaks the cycle
    };
    // Nothing runs until an event loop turns, so call this before the action that opens the
    // window: exec() blocks its caller, and its own loop then fires the timer.
    QTimer::singleShot(0, *prova);
}

void RoadWalk::SetUp()
{
    app::collegaFinestre();
    settings::setShippedFolder(QStringLiteral(ORDIVO_SHIPPED_FOLDER));
    installaEsempio();
}

void RoadWalk::TearDown()
{
    // Windows are unloaded and their pending events handled before the program is ended. After
    // esci() this reaches chiudiOrdivo() a second time.
    for (QWidget* w : ui::loadedWindows()) ui::unload(w);
    QCoreApplication::processEvents();
    shell::chiudiOrdivo();
    settings::setShippedFolder(QString());
}

void RoadWalk::installaEsempio()
{
    if (!archivesOnServer()) {
        // The copy gets its final name after its dates are moved, so ordivo.db never stands there
        // half prepared. QFile::copy carries the source's permissions over, hence the explicit
        // owner write before the tool changes the file.
        const QString partial = m_folders.dati() + QStringLiteral("ordivo.db.partial");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORDIVO_SHIPPED_FOLDER "/esempio.db"), partial));
        QFile(partial).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_NO_FATAL_FAILURE(seedToToday(partial));
        ASSERT_TRUE(QFile::rename(partial, m_folders.dati() + QStringLiteral("ordivo.db")));
        // With a data folder "/tmp/x/" the command line becomes "PATHDB=/tmp/x/;". On the server
        // branch it stays empty, since the ini keys name the archive.
        m_riga = QStringLiteral("PATHDB=") + m_folders.dati() + u';';
        return;
    }
    // An office's archive: the sample built on its own server database, named by the server
    // keys of ordivo.ini as an installation on a server names it.
    m_server = std::make_unique<PgDatabase>();
    schema::createSampleArchive(m_server->location(), QStringLiteral(ORDIVO_SAMPLE_DATA));
    ASSERT_NO_FATAL_FAILURE(seedToToday(m_server->location()));
    // The host comes from the query part of the location, and mid(1) drops the slash before the
    // database name: "/walk" gives "walk".
    const QUrl url(m_server->location());
    settings::writeServerConnection({QUrlQuery(url).queryItemValue(QStringLiteral("host")),
                                     settings::kDefaultServerPort, url.path().mid(1),
                                     url.userName()});
    settings::ProfileFile(settings::FileIni)
        .writeString(QStringLiteral("Path"), QStringLiteral("Archivi"), m_folders.dati());
}

bool RoadWalk::avvia()
{
    if (!shell::avviaOrdivo(m_riga)) return false;
    QCoreApplication::processEvents();  // the first activation
    return finestraPrincipale() != nullptr;
}

QWidget* RoadWalk::finestraPrincipale() const
{
    return finestra(QStringLiteral("AAMain"));
}

void RoadWalk::esci()
{
    QWidget* main = finestraPrincipale();
    ASSERT_NE(main, nullptr);
    QAction* exit = main->findChild<QAction*>(QStringLiteral("Exit"));
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->isEnabled());
    // The action's effects may be queued, so events are handled before looking for the main window
    // again.
    exit->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(finestraPrincipale(), nullptr) << "Esci left the main window open";
    shell::chiudiOrdivo();
    EXPECT_FALSE(common::DbPrincipale.isOpen());
}

QVariant RoadWalk::valore(const QString& sql, const QVariantList& params) const
{
    const QString location = m_server ? m_server->location()
                                      : m_folders.dati() + QStringLiteral("ordivo.db");
    // Each call opens its own connection, apart from the program's, and returns the first column
    // of the first row, or an invalid QVariant when there is no row.
    db::Database db = db::Database::open(location);
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, params);
    return rs.eof() ? QVariant() : rs.value(0);
}

}  // namespace ordivo::test
