// The print-options frame of the client search: kind, options, sort, heading and the fields of
// the custom list; "&Ok" writes the found-client list and shows the print.
#pragma once

#include "masterdata/clientsearch/FRicercaCliLogicStampa.h"
#include "platform/ui/Forward.h"

#include <QGroupBox>

#include <functional>
#include <memory>

namespace ordivo::masterdata {

class FRicercaCliStampa : public QGroupBox {
    Q_OBJECT
public:
    // risultato: the search result, whose fields give the width codes.
    FRicercaCliStampa(const db::Recordset& risultato, QWidget* parent);

    // The saved fields and sort; called once by the window's load.
    void CaricaLayoutStampa();
    // Shown by "Stampa": an empty heading becomes "Elenco clienti ..." when there are rows.
    void Mostra(bool conRighe);

    std::function<void()> caricaClienti;  // CaricaClienti of the window
    std::function<void()> chiuso;         // "&Annulla"

private:
    QWidget* creaCampi();
    void cmbTipoStampa_Click();
    void PulsTrasf_Click(int indice);
    void riempiListe();
    OrdinamentoStampa ordinamento() const;
    OpzioneStampa opzione() const;
    void PulsStampa_Click(int indice);

    ListeCampiStampa m_liste;
    QComboBox* m_cmbTipoStampa = nullptr;
    QRadioButton* m_chkEtic[3] = {};
    QComboBox* m_cmbOrd[2] = {};
    QLineEdit* m_txtIntest = nullptr;
    QListWidget* m_lvw[2] = {};  // 0 printed, 1 available
    QPushButton* m_pulsTrasf[3] = {};
};

}  // namespace ordivo::masterdata
