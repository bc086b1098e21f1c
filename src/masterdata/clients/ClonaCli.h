// Copies the card's client to a new client under a code typed here.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::masterdata {

class ClonaCli : public QDialog {
    Q_OBJECT
public:
    explicit ClonaCli(db::Database& db, QWidget* parent = nullptr);
    // Shows the window modally for the client pcodice; returns when it closes.
    void Apri(const QString& pcodice);
    QLineEdit* codice() const { return m_codice; }

private:
    void copia();

    db::Database& m_db;
    QString m_sorgente;
    QLineEdit* m_codice = nullptr;
};

}  // namespace ordivo::masterdata
