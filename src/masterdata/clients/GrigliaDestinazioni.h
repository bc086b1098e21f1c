// The editable grid of a client's destinations, with its rules on the default flag, the name
// and the field sizes; the client card's tab and the Destin window both show it.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Forward.h"

#include <QWidget>

namespace ordivo::ui { class BoundGrid; }

namespace ordivo::masterdata {

class GrigliaDestinazioni : public QWidget {
    Q_OBJECT
public:
    // conAltro: the card's grid shows the "Altre info" column, Destin's does not.
    GrigliaDestinazioni(db::Database& db, bool conAltro, QWidget* parent = nullptr);

    // The client's destinations by number; an empty code closes the list.
    void Carica(const QString& codCli);
    const QString& codCli() const { return m_codCli; }
    void Aggiungi();
    void Elimina();
    bool Cerca(const QString& testo, bool localita);
    // A heading click: another column reorders (ascending), the same one does nothing.
    void Ordina(int colonna);
    int ColOrd() const { return m_colOrd; }
    const QString& CampoOrdDest() const { return m_campoOrdDest; }
    ui::BoundGrid* griglia() const { return m_griglia; }
    db::DataSource& fonte() { return m_fonte; }

private:
    void collegaRegole();
    void mostraRiga(const QVariant& num);
    void apri();

    db::Database& m_db;
    db::DataSource m_fonte;
    ui::BoundGrid* m_griglia = nullptr;
    QString m_codCli;
    QString m_campoOrdDest = QStringLiteral("NUM");
    int m_colOrd = 0;
    bool m_rifiutoMostrato = false;  // a row refusal already told the user
};

}  // namespace ordivo::masterdata
