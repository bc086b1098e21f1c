// "Conversione Valuta di riferimento": the whole archive moved to another reference currency.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::documents {

class FModValRif : public QDialog {
    Q_OBJECT
public:
    explicit FModValRif(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FModValRif& instance();
    // Shows the window modally; returns when it closes.
    void Apri();

private:
    db::Database& db();
    void CaricaLista();
    void avvia();
    void AvviaConversione(const QString& codice);

    db::Database* m_db = nullptr;
    QTreeWidget* m_lvwTab = nullptr;
    QLabel* m_lVal = nullptr;
    QComboBox* m_cmbVal = nullptr;
    QLabel* m_lStato = nullptr;
    QProgressBar* m_pBar[2] = {};
    QPushButton* m_puls[2] = {};
};

}  // namespace ordivo::documents
