// The activity list's detail panel: one activity's date, time, state, day count, priority and
// the client, firm and agent pickers, floating over the grid.
#pragma once

#include "planning/FPianif_DETTLogic.h"

#include <QFrame>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ordivo::db {
class Database;
class Recordset;
}  // namespace ordivo::db

namespace ordivo::planning {

class FPianif_DETTDettaglio : public QFrame {
    Q_OBJECT
public:
    explicit FPianif_DETTDettaglio(QWidget* parent = nullptr);

    // The pickers' lists (the window's lookup lists).
    void caricaPicker(db::Database& db, const common::LoginState& login);
    void impostaModo(const ImpostazioniModo& modo);
    // The current row's values into the boxes, its day count worked out again on oggi.
    void mostra(const db::Recordset& rs, const QDate& oggi);
    void mostraDitta(const QString& codice);
    QPushButton* PulsAnnullaDett() const { return m_annulla; }
    // Either button closes the panel.
    std::function<void()> chiudi;

private:
    QComboBox* picker(const char* nome);

    QLineEdit* m_txtFld[6] = {};
    QCheckBox* m_chkStato = nullptr;
    QComboBox* m_prior = nullptr;
    QComboBox* m_picker[4] = {};
    QLabel* m_etichetta[4] = {};
    QLabel* m_label2 = nullptr;
    QPushButton* m_conferma = nullptr;
    QPushButton* m_annulla = nullptr;
};

}  // namespace ordivo::planning
