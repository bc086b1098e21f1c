// "Trasferimento generale dati di un Agente": one agent's data written to Ordivo.age at the
// agency, read back on the agent's computer; modal.
#pragma once

#include "exchange/transfer/TrasfAgeLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::exchange {

class TrasfAge : public QDialog {
    Q_OBJECT
public:
    // Works on the main archive unless a database is given.
    explicit TrasfAge(db::Database* database = nullptr, QWidget* parent = nullptr);
    static TrasfAge& instance();
    static void Apri();

private:
    db::Database& db();
    void Form_Load();
    void option1Click();
    void abilitaRiga(int i, bool abilitata);
    void btSfogliaClick(int i);
    void btEseguiClick(int i);
    void EsportaDatiAgente();
    void ImportaDatiAgente();
    TransferProgress avanzamento();

    db::Database* m_db = nullptr;
    QList<AgenteElenco> m_agenti;
    int m_agente = -1;  // the chosen agent in m_agenti
    QRadioButton* m_option1[2] = {};
    QComboBox* m_dbCombo1 = nullptr;
    QLineEdit* m_text1[2] = {};
    QPushButton* m_btSfoglia[2] = {};
    QPushButton* m_btEsegui[2] = {};
    QLabel* m_status = nullptr;
    QProgressBar* m_progressBar1 = nullptr;
};

}  // namespace ordivo::exchange
