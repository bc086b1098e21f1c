// The archive folder window: which folder holds the archive, the recent ones, and the switch.
#pragma once

#include "schema/AggiornaArchivi.h"
#include "schema/ImportaArchivioJet.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <functional>

namespace ordivo::maintenance {

class Path : public QDialog {
    Q_OBJECT

public:
    explicit Path(QWidget* parent = nullptr);

    // Shows the window modally; a switch upgrades the new archive with hooks (a folder holding
    // only an old archive has it imported first, under importaJet's windows), and caricadati
    // runs once the window has closed (the dashboard reads the archive now open).
    static void Apri(const schema::UpgradeHooks& hooks, std::function<void()> caricadati = {},
                     const schema::ImportaJetHooks& importaJet = {});

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void Form_Load();
    void PulsSfoglia_Click();
    void Ok_Click();
    void Label2_DblClick();

    QComboBox* cmbPath = nullptr;
    QLabel* Label2 = nullptr;
    quint16 m_doppiClic = 0;
    schema::UpgradeHooks m_hooks;
    schema::ImportaJetHooks m_importaJet;
};

}  // namespace ordivo::maintenance
