// Sheets held in memory for the import analyses: cells by row, the range over them, the link
// table, and the outcome a row got.
#pragma once

#include "exchange/spreadsheet/ImportWizardLogicStaging.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/Worksheet.h"

#include <QDateTime>
#include <QVariant>

#include <initializer_list>
#include <vector>

namespace ordivo::exchange::test {

inline sheet::Cell testo(const QString& t) { return {sheet::CellType::Text, t}; }
inline sheet::Cell numero(double n) { return {sheet::CellType::Number, n}; }
inline sheet::Cell vuota() { return {}; }

inline CampoCollegato colonna(const char* campo, int c, bool listino = false) {
    return {QString::fromLatin1(campo), {}, c, listino};
}
inline CampoCollegato fisso(const char* campo, const QString& valore, bool listino = false) {
    return {QString::fromLatin1(campo), valore, 0, listino};
}

// The sheet's rows from its first row (A1), the range over all of them and every column given;
// outcomes go into column H.
struct FoglioProva {
    sheet::Worksheet foglio;
    int righe = 0;
    int colonne = 0;

    void riga(std::initializer_list<sheet::Cell> celle) {
        int c = 0;
        for (const sheet::Cell& cella : celle) foglio.setCell(righe, c++, cella);
        colonne = std::max(colonne, c);
        ++righe;
    }
    DatiAnalisi dati(std::vector<CampoCollegato> campi, bool intestazioni = false) {
        DatiAnalisi d;
        d.foglio = &foglio;
        d.area = {sheet::CellArea{{0, 0}, {righe - 1, colonne - 1}}};
        d.intestazioni = intestazioni;
        d.colonnaRisultati = 8;
        campi.insert(campi.begin(), CampoCollegato{});
        d.campi = std::move(campi);
        campiAnalisi = d.campi;
        return d;
    }
    // The link table of the last analysis data made, as the transfers take it.
    std::vector<CampoCollegato> campiAnalisi;
    // The outcome of sheet row r (from 1).
    QString esito(int r) const { return foglio.text(r - 1, 7); }
};

// The rows of a table, field by field, ordered as given.
inline std::vector<QVariantList> righeTabella(db::Database& db, const QString& sql,
                                              const QVariantList& parametri = {}) {
    std::vector<QVariantList> out;
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList row;
        for (int i = 0; i < rs.fieldCount(); ++i) row << rs.value(i);
        out.push_back(row);
    }
    return out;
}

}  // namespace ordivo::exchange::test
