// "Attività su ordinato (Campionature,Produzione...)": what each client and group member asked
// of each firm in a season, sample material or production, printed from TMP_TESSUTI.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>
#include <functional>

namespace ordivo::statistics {

class FTess_St_Camp : public QDialog {
    Q_OBJECT
public:
    FTess_St_Camp();
    static FTess_St_Camp& instance();
    static void Apri();

    void CaricaTabelle();
    void Stampa();

    // The client search as a picker ({"S", code...} when confirmed); the client search window
    // unless set, so tests can answer it.
    std::function<QStringList(QString& descrizione)> RichiestaClienti;

private:
    void MostraAgenzia();
    void PulsCambiaAgz_Click();
    void ChkOpt0_Click();
    void PulsSelCli_Click();
    void MnSel_Click(int i);
    void FineEstrazione();

    QComboBox* DbCmbSel = nullptr;
    QPlainTextEdit* txtAgz = nullptr;
    std::array<QCheckBox*, 2> ChkOpt{};
    QPlainTextEdit* txtSelCli = nullptr;
    QPushButton* PulsSelCli = nullptr;
    QTreeWidget* LvwDitte = nullptr;
    QMenu* MnPU = nullptr;
    QLabel* LStato = nullptr;
    std::array<QProgressBar*, 2> PBar{};
    QStringList m_agenzie;
    int m_agenzia = -1;
};

}  // namespace ordivo::statistics
