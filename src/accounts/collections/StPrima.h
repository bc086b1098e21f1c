// "Stampa prima nota": the cash book of CodAgenziaCorrente printed by period and reason.
#pragma once

#include "accounts/collections/PrNotaLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <array>

namespace ordivo::common { class ctlSelDate; }

namespace ordivo::accounts {

class StPrima : public QDialog {
    Q_OBJECT
public:
    // The four account names that head the bank columns of the next print.
    static void Apri(const QString& pCC1, const QString& pCC2, const QString& pCC3,
                     const QString& pCC4);
    // Shows the window modally, loaded afresh.
    static void Mostra(db::Database& db, QWidget* parent = nullptr);

    explicit StPrima(db::Database& db, QWidget* parent = nullptr);

private:
    void StampaPrimaNota();

    db::Database& m_db;
    QList<CausalePrimaNota> m_causali;
    common::ctlSelDate* m_periodo = nullptr;
    QRadioButton* m_tutte = nullptr;
    QRadioButton* m_perCausale = nullptr;
    QComboBox* m_causale = nullptr;
    static inline std::array<QString, 4> s_nomiConti;
};

}  // namespace ordivo::accounts
