// A laptop receiving its agent package from the cloud folder, from the main window's menu: the
// archive is replaced inside the restore's close and reopen, and the dashboard shows the
// received archive without a restart. On a server archive the replacement is refused.
#include "RoadWalk.h"

#include "exchange/agents/InAgentiLogic.h"
#include "schema/ArchiveBuilder.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/zip/ZipWriter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace ordivo::test {
namespace {

class AgentPackageRoad : public RoadWalk {
protected:
    // The package an agency sends this laptop: an empty archive of its own VAT number.
    void preparaPacchetto(const QString& cloud, const QString& piva, const QString& agente)
    {
        QDir().mkpath(cloud);
        const QString archivio = QDir(cloud).filePath("pacchetto.db");
        schema::createMainArchive(archivio);
        {
            // The inner block closes the database before its file is zipped.
            db::Database db = db::Database::open(archivio);
            db.execute("UPDATE AGENZIA SET COD = '01', PIVA = '99999999999'");
        }
        zip::ZipWriter zip(QDir(cloud).filePath(exchange::nomePacchetto(piva, agente)));
        zip.addFile(archivio, exchange::nomeArchivioPacchetto(piva, agente));
        // An empty string from write means success.
        ASSERT_EQ(zip.write(), QString());
        QFile::remove(archivio);
    }
    int righeDashboard()
    {
        auto* grid = finestraPrincipale()->findChild<QTableView*>("DbgStat");
        EXPECT_NE(grid, nullptr);
        // -1 can never equal a real row count, so a missing grid also fails the comparisons made
        // later.
        return grid ? grid->model()->rowCount() : -1;
    }
};

TEST_F(AgentPackageRoad, FullReplacementFromTheCloudFolderShowsTheReceivedArchive)
{
    const QString cloud = m_folders.dati() + "../cloud-agenti";
    settings::ProfileFile ini(settings::FileIni);
    ini.writeString("Parametri", "Cloud", "S");
    ini.writeString("Parametri", "CloudPath", cloud);
    const QString piva = valore("SELECT PIVA FROM AGENZIA ORDER BY COD").toString();
    const QString agente = valore("SELECT CODAGE FROM AGENTI ORDER BY RAGSOC").toString();
    ASSERT_FALSE(piva.isEmpty());
    ASSERT_FALSE(agente.isEmpty());
    preparaPacchetto(cloud, piva, agente);
    ASSERT_TRUE(avvia());
    const int prima = righeDashboard();
    // The received archive must bring the dashboard to 0 rows, which would prove nothing if it
    // started empty.
    ASSERT_GT(prima, 0) << "the sample's dashboard lists nothing";

    const bool suServer = archivesOnServer();
    if (suServer) {
        m_boxes.expectMsgBox(ui::vbOK, "sul server");
    } else {
        // The handlers are registered before the menu entry is triggered, since the form is modal
        // and holds the test until it closes.
        quandoModale("InAgenti", [&](QWidget& w) {
            figlio<QRadioButton>(w, "Option1_1")->click();
            figlio<QPushButton>(w, "BtRicevi")->click();
            // The closing form opens from within the BtOkTutti click, so its handler has to be in
            // place before that click.
            quandoModale("FChiudiDB", [](QWidget& chiudi) {
                figlio<QPushButton>(chiudi, "Puls0")->click();
            });
            figlio<QPushButton>(w, "BtOkTutti")->click();
        });
        m_boxes.expectMsgBox(ui::vbOK, "Ripristino completo database terminato.");
    }
    if (suServer) {
        // On a server the refusal replaces nothing, so no closing form is handled here, and the
        // test closes the window itself.
        quandoModale("InAgenti", [&](QWidget& w) {
            figlio<QRadioButton>(w, "Option1_1")->click();
            figlio<QPushButton>(w, "BtRicevi")->click();
            figlio<QPushButton>(w, "BtOkTutti")->click();
            w.close();
        });
    }
    auto* voce = finestraPrincipale()->findChild<QAction*>("MnInAgenti");
    ASSERT_NE(voce, nullptr);
    ASSERT_TRUE(voce->isEnabled());
    voce->trigger();
    QCoreApplication::processEvents();
    // Nothing may remain pending: the completion or refusal message must really have been shown.
    EXPECT_EQ(m_boxes.pending(), 0);
    ASSERT_TRUE(common::DbPrincipale.isOpen());
    // Receiving leaves the package in the cloud folder, in both cases.
    EXPECT_TRUE(QFile::exists(QDir(cloud).filePath(exchange::nomePacchetto(piva, agente))));
    if (suServer) {
        EXPECT_EQ(righeDashboard(), prima);
        return;
    }
    EXPECT_EQ(valore("SELECT PIVA FROM AGENZIA").toString(), "99999999999");
    // The agency number held in memory must change too, not only the one in the archive.
    EXPECT_EQ(common::PIvaAgenzia, "99999999999");
    EXPECT_EQ(righeDashboard(), 0);  // the received archive holds no activity or document
    esci();
}

}  // namespace
}  // namespace ordivo::test
