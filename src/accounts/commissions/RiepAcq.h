// "Riepilogo acquisti per cliente": the invoice rows of one town's clients over a period.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::common { class IntervData; }

namespace ordivo::accounts {

class RiepAcq : public QDialog {
    Q_OBJECT
public:
    explicit RiepAcq(db::Database* database = nullptr, QWidget* parent = nullptr);
    static RiepAcq& instance();

    // Shows the window modeless; an open one comes to the front.
    static void Apri();

private:
    db::Database& db();
    void StampaRiepilogoAcquisti();

    db::Database* m_db = nullptr;
    common::IntervData* m_periodo = nullptr;
    QComboBox* m_localita = nullptr;
};

}  // namespace ordivo::accounts
