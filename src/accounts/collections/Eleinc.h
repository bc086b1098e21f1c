// "Elenco incassi effettuati per periodo": the collections of a period, of all firms or one.
#pragma once

#include "accounts/collections/RDistIncLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class IntervData; }

namespace ordivo::accounts {

class Eleinc : public QDialog {
    Q_OBJECT
public:
    static void Apri(QWidget* parent = nullptr);

    explicit Eleinc(db::Database& db, QWidget* parent = nullptr);

private:
    void StampaElencoIncassi();

    db::Database& m_db;
    QList<DittaElenco> m_ditte;
    int m_ditta = 0;  // the firm list's current row: the first firm until one is picked
    common::IntervData* IntData = nullptr;
    QCheckBox* Check1 = nullptr;
    QComboBox* DBCombo1 = nullptr;
};

}  // namespace ordivo::accounts
