// "Ristampa distinte incassi ": a firm's sent cheque dispatch list printed again.
#pragma once

#include "accounts/collections/RDistIncLogic.h"

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::accounts {

class RDistInc : public QDialog {
    Q_OBJECT
public:
    // Shown modally; with no active firm it tells so and does not open.
    static void Apri(QWidget* parent = nullptr);

    explicit RDistInc(db::Database& db, QWidget* parent = nullptr);

private:
    void scegliDitta();
    void mostraDistinta();
    void muoviAgenzia(int passo);
    void Stampa();

    db::Database& m_db;
    QList<DittaElenco> m_ditte;
    QList<DistintaElencata> m_distinte;
    db::Recordset m_agenzie;
    QPlainTextEdit* TxtAgenz = nullptr;
    QComboBox* DBCombo1 = nullptr;
    QComboBox* DbCmbDist = nullptr;
    QCheckBox* ChkNote = nullptr;
};

}  // namespace ordivo::accounts
