// A card's records in the card's order, whole rows, with the moves of its navigator: the
// record set a card edits in place and its list and notes windows share.
#pragma once

#include "platform/db/Recordset.h"

#include <QString>

namespace ordivo::common {

class ElencoRighe {
public:
    // campoCodice: the field a code lookup compares.
    explicit ElencoRighe(QString campoCodice) : m_campoCodice(std::move(campoCodice)) {}

    db::Recordset& riga() { return m_rs; }
    const db::Recordset& riga() const { return m_rs; }

    int conteggio() const;
    int posizione() const;  // from 0; -1 with no current row
    bool haCorrente() const { return posizione() >= 0; }
    QString codiceCorrente() const;  // the stored code, empty with no current row

    void primo();
    void ultimo();
    bool successivo();  // false (no move) at the end
    bool precedente();  // false (no move) at the beginning
    void vaiA(int posizione);
    bool trovaCodice(const QString& codice);  // false: no move
    // The first row whose campo is >= valore (apostrophes are data); false: no move, and for
    // a blank valore.
    bool cercaDa(const QString& campo, const QString& valore);

protected:
    // Replaces the rows shown and stands on the first.
    void sostituisci(db::Recordset&& rs);

private:
    QString m_campoCodice;
    db::Recordset m_rs;
};

}  // namespace ordivo::common
