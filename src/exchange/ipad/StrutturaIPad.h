// The field map STRUTTURA of IPADSTRUCT: which field of an archive table goes to which position
// of the app's table.
#pragma once

#include "platform/db/Forward.h"

#include <QHash>
#include <QList>
#include <QString>

namespace ordivo::exchange::ipad {

struct RigaStruttura {
    QString tabella;      // the archive's table (TABELLA)
    int riga = 0;         // the position (RIGA)
    QString campoOrdivo;  // the field, or the marker "***"
    QString campoIPad;    // the app's column
};

inline constexpr const char* kMarcatore = "***";

class StrutturaIPad {
public:
    StrutturaIPad() = default;
    // Every row of STRUTTURA, each table's in ascending RIGA.
    static StrutturaIPad carica(db::Database& ipadstruct);
    static StrutturaIPad daRighe(const QList<RigaStruttura>& righe);

    // The table's rows in ascending RIGA; none when the map has none for it.
    QList<RigaStruttura> righe(const QString& tabella) const;
    // The field the first row of the table (in ascending RIGA) maps the app's column onto,
    // both names compared without regard to case; empty when no row maps it.
    QString campoOrdivo(const QString& tabella, const QString& campoIPad) const;

private:
    QHash<QString, QList<RigaStruttura>> m_tabelle;  // by upper-cased table name
    QHash<QString, QString> m_colonne;  // upper-cased "TABELLA\nCAMPOIPAD" -> CAMPOORDIVO
};

}  // namespace ordivo::exchange::ipad
