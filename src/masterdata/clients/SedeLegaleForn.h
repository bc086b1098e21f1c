// The legal seat of a client or a represented firm: its address, telephone, fax and e-mail,
// apart from the operating address the card shows.
#pragma once

#include "masterdata/clients/SedeLegaleFornLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::masterdata {

class SedeLegaleForn : public QDialog {
    Q_OBJECT
public:
    explicit SedeLegaleForn(db::Database& db, QWidget* parent = nullptr);
    // pmodo "F": a firm; anything else a client. Modal; an owner with no row shows nothing.
    void Apri(const QString& pCod, const QString& pmodo);

protected:
    // The close box and Esc end here too.
    void reject() override;

private:
    bool salva();

    db::Database& m_db;
    QString m_cod, m_modo;
    std::optional<SedeLegale> m_letta;
    QLineEdit* m_ragSoc = nullptr;
    std::array<QLineEdit*, kCampiSede> m_campi{};
};

}  // namespace ordivo::masterdata
