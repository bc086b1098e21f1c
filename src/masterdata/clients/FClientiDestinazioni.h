// The card's "Destinazioni" tab: the client's destinations with their buttons and search.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QWidget>

namespace ordivo::masterdata {

class GrigliaDestinazioni;

class FClientiDestinazioni : public QWidget {
    Q_OBJECT
public:
    FClientiDestinazioni(db::Database& db, QWidget* parent = nullptr);

    // The client's destinations in number order; an empty code closes the list.
    void Carica(const QString& codCli);
    void abilitaPulsanti(bool abilita);
    GrigliaDestinazioni* griglia() const { return m_griglia; }

private:
    GrigliaDestinazioni* m_griglia = nullptr;
    QPushButton* m_aggiungi = nullptr;
    QPushButton* m_elimina = nullptr;
    QLineEdit* m_ricerca = nullptr;
    QRadioButton* m_perLocalita = nullptr;
};

}  // namespace ordivo::masterdata
