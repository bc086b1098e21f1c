// "Aggiornamento Conteggio": the recount of the documents a browser lists.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

namespace ordivo::documents {

class FConteggiaDoc : public QDialog {
    Q_OBJECT
public:
    explicit FConteggiaDoc(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FConteggiaDoc& instance();
    // Recounts the recordset's documents as kind pTipo; an empty list opens nothing.
    void Apri(db::Recordset* recordset, const QString& pTipo);

private:
    db::Database& db();
    void AvviaConteggio();

    db::Database* m_db = nullptr;
    db::Recordset* m_documenti = nullptr;
    QString m_tipo;
    QProgressBar* m_pBar = nullptr;
};

}  // namespace ordivo::documents
