// The map is read once when the window opens; RIGA sorts as a number.
#include "exchange/ipad/StrutturaIPad.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace ordivo::exchange::ipad {

// Loads the field map and answers lookups in it. carica reads the rows of STRUTTURA and hands them
// to daRighe, which groups them by table, sorts each group and builds the column index; righe and
// campoOrdivo then only read these two hashes. Names are upper-cased both when stored and when
// looked up, and the two sides have to stay alike.
StrutturaIPad StrutturaIPad::carica(db::Database& ipadstruct) {
    QList<RigaStruttura> righe;
    db::Recordset rs = ipadstruct.openRecordset(
        QStringLiteral("SELECT TABELLA, RIGA, CAMPOORDIVO, CAMPOIPAD FROM STRUTTURA "
                       "ORDER BY TABELLA, RIGA"),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        righe.append({rs.value(0).toString(), rs.value(1).toInt(), rs.value(2).toString(),
                      rs.value(3).toString()});
    return daRighe(righe);
}

StrutturaIPad StrutturaIPad::daRighe(const QList<RigaStruttura>& righe) {
    StrutturaIPad s;
    for (const RigaStruttura& r : righe) s.m_tabelle[r.tabella.toUpper()].append(r);
    for (QList<RigaStruttura>& t : s.m_tabelle)
        std::stable_sort(t.begin(), t.end(),
                         [](const RigaStruttura& a, const RigaStruttura& b) { return a.riga < b.riga; });
    // Indexed once, so the import's copy finds each column without walking the map.
    for (const QList<RigaStruttura>& t : s.m_tabelle)
        for (const RigaStruttura& r : t) {
            const QString chiave = r.tabella.toUpper() + QLatin1Char('\n') + r.campoIPad.toUpper();
            // The groups are already sorted, so when two rows map the same column the one with the
            // lower RIGA stays.
            if (!s.m_colonne.contains(chiave)) s.m_colonne.insert(chiave, r.campoOrdivo);
        }
    return s;
}

QList<RigaStruttura> StrutturaIPad::righe(const QString& tabella) const {
    return m_tabelle.value(tabella.toUpper());
}

// A column mapped to the marker gives "***", not an empty string, so a caller has to tell it from
// a field name.
QString StrutturaIPad::campoOrdivo(const QString& tabella, const QString& campoIPad) const {
    return m_colonne.value(tabella.toUpper() + QLatin1Char('\n') + campoIPad.toUpper());
}

}  // namespace ordivo::exchange::ipad
