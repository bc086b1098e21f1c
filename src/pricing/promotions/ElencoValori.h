// A value list in a combo box over a data source: the stored code is the query's first column,
// the box shows another, and the rows reach the box in chunks as its list scrolls (a client list
// of a large archive is not copied into the box at opening).
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QString>
#include <QVariantList>

namespace ordivo::pricing {

class ElencoValori {
public:
    explicit ElencoValori(QComboBox* box);

    // Fills the list from the query and stands on its first row (none when it is empty); the
    // box's own signals stay quiet meanwhile.
    void carica(db::Database& db, const QString& sql, const QVariantList& parametri = {},
                int colonnaTesto = 0);
    void svuota();
    bool vuoto() const;
    // The code of the box's current row; empty without one.
    QString codice();
    // Moves the box to the row of that code; false (and the box as it was) when none has it.
    bool posiziona(const QString& codice);

private:
    QComboBox* m_box;
    db::DataSource m_fonte;
};

}  // namespace ordivo::pricing
