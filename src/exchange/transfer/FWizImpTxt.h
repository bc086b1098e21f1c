// "Importazione dati in formato testo": the modal three-step wizard that imports one table from
// a text file described by the user's schema.ini, through the merge.
#pragma once

#include "platform/ui/Forward.h"

#include <QDialog>
#include <QString>

namespace ordivo::exchange {

class FWizImpTxt : public QDialog {
    Q_OBJECT
public:
    // The table Tb from Tb.txt; Fl the import flags (bit 2: merge), handed to the merge as they
    // are. Returns when the wizard is closed.
    static void Importa(const QString& Tb, int Fl);

private:
    FWizImpTxt(const QString& nomeFileTxt, int flag);
    QWidget* creaPasso(int passo);
    void Form_Load();
    void VaiAlPasso(int passo);
    void Puls(int i);
    void PulsPath();
    void PulsPathFile();
    void PulsImp();
    void ImpostaSchemaTrovato();
    void ImpostaFileTrovato();

    QString m_cartellaTrasf;
    QString m_nomeFileTxt;
    int m_flagImport = 0;
    int m_passoCorrente = 0;
    bool m_avantiAbilitato = false;

    QStackedWidget* m_frmWiz = nullptr;
    QPushButton* m_puls[3] = {};
    QLabel* m_lPathSchema = nullptr;
    QLabel* m_lPathFile = nullptr;
    QLabel* m_lDescr4 = nullptr;
    QPushButton* m_pulsImp = nullptr;
};

}  // namespace ordivo::exchange
