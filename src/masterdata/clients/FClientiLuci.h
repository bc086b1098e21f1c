// The card's lamps: for each category of the current client's data, a present and an absent
// lamp of which at most one shows.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QList>
#include <QWidget>

namespace ordivo::masterdata {

class FClientiLuci : public QWidget {
    Q_OBJECT
public:
    explicit FClientiLuci(QWidget* parent = nullptr);
    // codice empty: no current client; the activity pair then shows neither lamp.
    void AggiornaLuci(db::Database& db, const QString& codice);

private:
    QList<QLabel*> m_si, m_no;
};

}  // namespace ordivo::masterdata
