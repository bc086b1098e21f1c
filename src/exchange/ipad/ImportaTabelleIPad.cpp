// One routine reads every master-data table: the tables differ only by their key and by which
// key columns a row needs to be admitted.
#include "exchange/ipad/ImportaTabelleIPad.h"

#include "exchange/ipad/CopiaCampiIPad.h"
#include "exchange/ipad/StrutturaIPad.h"

#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"

#include <span>

namespace ordivo::exchange::ipad {

namespace {

// Merges the app's tables into the archive row by row, driven by kTabelle, whose entries pair the
// two tables with their key columns. For each row importaTabella has chiave build the key values,
// looks the archive row up with the query from ricerca, edits it or adds a new one, and lets
// CopiaCampiIPad fill it through the field map. An error on a row is thrown again by rigaRifiutata
// with the table, row number and key, which ends the import. The two public import functions split
// kTabelle at kPrimoCliente, so the order of its entries is part of the logic.
struct ChiaveIPad {
    const char* campo;    // the archive's field
    const char* colonna;  // the app's column
    bool ammette;         // the row needs it: a text, or a number above 0
    bool numero = false;  // compared as a number
};

struct TabellaImportata {
    const char* ipad;
    const char* principale;  // also the map's table name
    ChiaveIPad chiavi[2];
    // Slots of chiavi in use. The loops stop here, so the second slot of a table with one key,
    // whose pointers are null, is not read.
    int quanteChiavi;
    bool contatto = false;  // client contacts: TIPO "C"
};

constexpr TabellaImportata kTabelle[] = {
    {"CATEGORIE", "CATEG", {{"CATEGORIA", "categorie", true}}, 1},
    {"ZONA", "ZONE", {{"DESCR", "zona", true}}, 1},
    {"ESITI", "ESITI", {{"DESCR", "esiti", true}}, 1},
    {"MODPAGAM", "MODPAGAM", {{"COD", "codice", true}}, 1},
    {"PRODOTTI", "PRODOTTI", {{"CODICE", "codice", true}, {"FORNITORE", "dittamandante", false}}, 2},
    {"CONTATTI", "CONTATTI_DITTE", {{"COD_DITTA", "codice", true}}, 1, true},
    {"MANDANTI", "FORNIT", {{"COD", "codice", true}}, 1},
    {"CLIENTE", "CLIENTI", {{"CODICE", "codice", true}}, 1},
    {"DESTINAZIONI", "DESTINAZ", {{"CODCLI", "codice", true}, {"NUM", "numero", true, true}}, 2},
    {"RELAZIONI", "CLIDITT", {{"CODCLI", "codicecliente", true}, {"CODDIT", "codiceditta", true}}, 2},
};
// Index of CLIENTE in kTabelle: entries 0 to 6 belong to the first step, 7 to 9 to the clients'
// step. A table inserted before CLIENTE has to raise it by one.
constexpr int kPrimoCliente = 7;

bool pieno(const QVariant& v) { return !v.isNull() && v.isValid() && !v.toString().isEmpty(); }

// The key's values as the search binds them; false when the row is not admitted.
bool chiave(const TabellaImportata& t, const db::Recordset& riga, QVariantList& valori) {
    for (int k = 0; k < t.quanteChiavi; ++k) {
        const ChiaveIPad& c = t.chiavi[k];
        const QVariant v = riga.value(QLatin1String(c.colonna));
        if (c.numero) {
            // An empty number counts as 0, so a destination without numero is refused by the next
            // line.
            const double n = pieno(v) ? common::readNumberExact(v, 0) : 0;
            if (c.ammette && n <= 0) return false;
            valori << n;
        } else {
            if (c.ammette && !pieno(v)) return false;
            // A key column that is not required still takes part in the search: a product without
            // dittamandante is looked up with an empty FORNITORE.
            valori << (v.isNull() ? QString() : v.toString());
        }
    }
    return true;
}

// The placeholders follow the order of chiavi, as do the values chiave collects. DESTINAZIONI
// gives "SELECT * FROM DESTINAZ WHERE CODCLI = ? AND NUM = ?".
QString ricerca(const TabellaImportata& t) {
    QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(t.principale) +
                  QStringLiteral(" WHERE ");
    if (t.contatto) sql += QStringLiteral("TIPO = 'C' AND ");
    for (int k = 0; k < t.quanteChiavi; ++k) {
        if (k > 0) sql += QStringLiteral(" AND ");
        sql += QLatin1String(t.chiavi[k].campo) + QStringLiteral(" = ?");
    }
    return sql;
}

[[noreturn]] void rigaRifiutata(const TabellaImportata& t, int numero, const QVariantList& chiave,
                                const Error& e) {
    QStringList valori;
    for (const QVariant& v : chiave) valori << v.toString();
    // Key and reason go in together in the last arg call, so a "%1" inside either is not taken for
    // a placeholder.
    throw Error(e.number(), QStringLiteral("Tabella %1 del file (%2 in archivio), riga %3 (%4): %5")
                                .arg(QLatin1String(t.ipad), QLatin1String(t.principale))
                                .arg(numero)
                                .arg(valori.join(QStringLiteral(", ")),
                                     QString::fromStdString(e.what()))
                                .toStdString());
}

void importaTabella(const LetturaIPad& l, const TabellaImportata& t) {
    db::Recordset righe = l.archivio.openRecordset(
        QStringLiteral("SELECT * FROM ") + QLatin1String(t.ipad), db::RecordsetType::ForwardOnly);
    const QString sql = ricerca(t);
    const QString mappa = QLatin1String(t.principale);
    // A row skipped by continue still raises numero, so the number in an error message is the
    // row's place among all rows read.
    for (int numero = 1; !righe.eof(); righe.moveNext(), ++numero) {
        QVariantList valori;
        try {
            if (!chiave(t, righe, valori)) continue;
            db::Recordset principale = l.principale.openRecordset(sql, db::RecordsetType::Dynaset,
                                                                  valori);
            if (principale.eof()) principale.addNew();
            else principale.edit();
            CopiaCampiIPad(righe, principale, mappa, l.struttura);
            // After the copy: a contact the map gave another kind would never be found again.
            if (t.contatto) principale.setValue(QStringLiteral("TIPO"), QStringLiteral("C"));
            principale.update();
        } catch (const Error& e) {
            rigaRifiutata(t, numero, valori, e);
        }
        if (l.tick) l.tick();
    }
}

}  // namespace

QStringList TabelleNecessarieIPad() {
    QStringList nomi;
    for (int i = 0; i < kPrimoCliente; ++i) nomi << QLatin1String(kTabelle[i].ipad);
    return nomi;
}

void ImportaTabelleIPad(const LetturaIPad& lettura) {
    for (const TabellaImportata& t : std::span(kTabelle).first(kPrimoCliente))
        importaTabella(lettura, t);
}

void ImportaClientiIPad(const LetturaIPad& lettura) {
    for (const TabellaImportata& t : std::span(kTabelle).subspan(kPrimoCliente))
        if (lettura.archivio.hasTable(QLatin1String(t.ipad))) importaTabella(lettura, t);
}

}  // namespace ordivo::exchange::ipad
