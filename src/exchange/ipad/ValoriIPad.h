// The value rules of the iPad script: each value an SQL text literal, numbers included, and the
// INSERT line one archive row gives through the field map.
#pragma once

#include "exchange/ipad/StrutturaIPad.h"

#include "platform/db/FieldType.h"
#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace ordivo::exchange::ipad {

// The value of a field of table, between apostrophes. Throws ordivo::Error for a type the rules
// do not cover.
QString ValoreIPad(const QString& tabella, const QString& campo, db::FieldType tipo,
                   const QVariant& valore);
// The order total of the "***" position: net plus VAT, an empty one counted as 0.
QString TotaleOrdineIPad(const QVariant& importo, const QVariant& iva);

// "DELETE FROM t;" and "INSERT INTO t VALUES('a','b');".
QString RigaSvuotaIPad(const QString& tabellaIPad);
QString RigaInserisciIPad(const QString& tabellaIPad, const QStringList& valori);

// The select list a table's rows are read with: the fields its map rows name, then extra (the
// fields the steps sort and group by), each once. Throws ordivo::Error naming the map row of a
// field the table does not have, or when the table has no map rows.
QString CampiLettiIPad(db::Database& db, const QString& tabella,
                       const QList<RigaStruttura>& righe, const QStringList& extra);

// How the map rows of one archive table read the rows of a recordset over it: fields found
// and their types checked once, before the first line.
class LettoreRigaIPad {
public:
    // Throws ordivo::Error naming the map row when a field is missing or of a type the rules do
    // not cover, or when the table has no map rows.
    LettoreRigaIPad(const QString& tabella, const QList<RigaStruttura>& righe,
                    const db::Recordset& rs, const QString& codAge);
    // The INSERT line of the recordset's current row.
    QString riga(const db::Recordset& rs) const;

private:
    struct Posizione {
        int indice = -1;  // -1: the marker
        db::FieldType tipo = db::FieldType::Text;
        QString campo;
        bool rifila = false;  // an order's text, trimmed of blanks
    };
    QString m_tabella;
    QString m_tabellaIPad;
    QString m_codAge;
    QString m_agente;  // the marker's value in AGENZIA, as written
    bool m_booleanoX = false;
    mutable qsizetype m_lunghezza = 0;  // the longest line so far, for the next one's room
    QList<Posizione> m_posizioni;
    int m_importo = -1, m_iva = -1;  // VENDITE, for the marker
};

}  // namespace ordivo::exchange::ipad
