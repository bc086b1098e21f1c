// The resolution types' drop-down list of the collection windows.
#include "accounts/collections/TipiRisoluzione.h"

#include "accounts/collections/RegistraRisoluzione.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"

#include <QComboBox>

namespace ordivo::accounts {

// The list shows the model of the source itself, so a list index equals a row position in the
// recordset; the functions below depend on that. Call it once per list, since each call adds
// another connection.
void CaricaTipiRisoluzione(db::Database& db, db::DataSource& tipi, QComboBox& lista) {
    tipi.setRecordset(ApriTipiRisoluzione(db));
    {
        // Changing the model moves the current index, so signals are held back until the first row
        // is chosen, and the source is positioned by hand.
        const QSignalBlocker b(&lista);
        lista.setModel(tipi.model());
        lista.setModelColumn(tipi.recordset().fieldIndex(QStringLiteral("DESCR")));
        const bool ci = tipi.recordset().recordCount() > 0;
        lista.setCurrentIndex(ci ? 0 : -1);
        if (ci) tipi.setPosition(0);
    }
    QObject::connect(&lista, qOverload<int>(&QComboBox::currentIndexChanged), &tipi,
                     [&tipi](int i) {
                         if (i >= 0) tipi.setPosition(i);
                     });
}

// Moves the source's own cursor to the chosen row before reading the code and the description.
std::optional<TipoRisoluzione> TipoScelto(db::DataSource& tipi, const QComboBox& lista) {
    db::Recordset& rs = tipi.recordset();
    const int i = lista.currentIndex();
    if (i < 0 || i >= rs.recordCount()) return std::nullopt;
    rs.setAbsolutePosition(i);
    return TipoRisoluzione{rs.value(0).toString(), rs.value(1).toString()};
}

// Walks a clone, so the source's cursor does not move during the search, and counts rows to get
// the list index. Case is ignored and the first match wins; choosing it then moves the source
// through the connection made at loading.
void ScegliTipo(db::DataSource& tipi, QComboBox& lista, const QString& codice) {
    db::Recordset& rs = tipi.recordset();
    if (rs.recordCount() == 0) return;
    db::Recordset giro = rs.clone();
    int i = 0;
    for (giro.moveFirst(); !giro.eof(); giro.moveNext(), ++i)
        if (giro.value(0).toString().compare(codice, Qt::CaseInsensitive) == 0) {
            lista.setCurrentIndex(i);
            return;
        }
}

}  // namespace ordivo::accounts
