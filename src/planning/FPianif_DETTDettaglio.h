// The activity list's detail panel: one activity's date, time, type, parties, note, cost,
// state with its execution date and day count, priority and outcome, floating over the grid.
#pragma once

#include "planning/FPianif_DETTLogic.h"
#include "planning/FPianif_DETTLogicEntry.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QFrame>

#include <functional>

namespace ordivo::planning {

class FPianif_DETTDettaglio : public QFrame {
    Q_OBJECT
public:
    explicit FPianif_DETTDettaglio(QWidget* parent = nullptr);

    // The pickers' lists (the window's lookup lists).
    void caricaPicker(db::Database& db, const common::LoginState& login);
    void impostaModo(const ImpostazioniModo& modo);
    // The row's values into the boxes, its day count worked out again on oggi.
    void mostra(const db::Recordset& rs, const QDate& oggi);
    void mostraDitta(const QString& codice);
    DettaglioAttivita leggi() const;
    // The focus to the box a check names, when it can take it.
    void focalizza(int casella);
    QPushButton* PulsAnnullaDett() const { return m_annulla; }
    std::function<void()> conferma, annulla;
    // The document buttons follow whether the activity shown has a linked file.
    void statoDocumento(bool collegato);
    std::function<void()> btAssocia_Click, BtVisualizzaDoc_Click, btEliminaDoc_Click,
        btStampa_Click;

private:
    QComboBox* picker(const char* nome, bool libero = false);
    QLineEdit* casella(int i);
    void ChkStato_Click();
    void aggiornaGiorni();

    QDate m_oggi;
    QString m_codcli;  // the party: the last client or firm picked
    QLineEdit* m_txtFld[6] = {};
    QCheckBox* m_chkStato = nullptr;
    QComboBox* m_tipo = nullptr;
    QComboBox* m_prior = nullptr;
    QComboBox* m_esito = nullptr;
    QComboBox* m_picker[4] = {};
    QLabel* m_etichetta[4] = {};
    QLabel* m_label2 = nullptr;
    QPushButton* m_conferma = nullptr;
    QPushButton* m_annulla = nullptr;
    QPushButton* m_btAssocia = nullptr;
    QPushButton* m_btVisualizzaDoc = nullptr;
    QPushButton* m_btEliminaDoc = nullptr;
    QPushButton* m_btStampa = nullptr;
};

}  // namespace ordivo::planning
