// The first window of the check-and-repair program: the data folder, the archive opened and
// closed, its schema version read or set, and the repair window.
#pragma once

#include "tools/mendalo/FrmPrincLogic.h"

#include "common/DirSelector.h"

#include "platform/db/Database.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::mendalo {

class FrmPrinc : public QWidget {
    Q_OBJECT
public:
    // cartella is the data folder of the settings; versioneMaster the master's version.
    FrmPrinc(const QString& cartella, const QString& versioneMaster, QWidget* parent = nullptr);
    ~FrmPrinc() override;

private:
    QString VersioneDb();
    void ImpostaStatoArchivio(bool aperto);
    void onPulsDir();
    void onPathLasciato();
    void onPulsApri();
    void onAnalisiStruttura();
    void onImpostaVersione();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString CartellaArchivi;
    QString VersioneMaster;
    db::Database DbArchivio;
    db::Database DbMaster;
    bool ArchivioAperto = false;
    GuardiaModifiche m_guardia;
    common::DirSelector DirSel;

    QLineEdit* TxtPath = nullptr;
    QPushButton* PulsDir = nullptr;
    QPushButton* PulsApri = nullptr;
    QLabel* LDescr1 = nullptr;
    QPushButton* Puls0 = nullptr;
    QPushButton* Puls1 = nullptr;
    QPushButton* PulsFine = nullptr;
};

}  // namespace ordivo::mendalo
