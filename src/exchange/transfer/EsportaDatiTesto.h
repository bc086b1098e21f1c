// One table of the archive written as a text file, fixed width or separated, for programs that
// read text; read back through the text import wizard.
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace ordivo::db {
class Database;
struct Field;
}  // namespace ordivo::db

namespace ordivo::exchange {

// The layout of the window's OptFmtTesto and TxtChSep.
struct FormatoTesto {
    bool separatore = false;  // false: fixed width
    QString carattere;        // the separator text
};

// A field's text in a line of the file, before padding or quoting, and its width.
struct PezzoTesto {
    QString testo;
    int larghezza = 0;
    bool aDestra = false;  // numbers and the other types align right in fixed width
};
PezzoTesto PezzoCampo(const db::Field& campo, const QVariant& valore);

// The line of one row, without its CR LF.
QString RigaTesto(const std::vector<PezzoTesto>& pezzi, const FormatoTesto& formato);

// Writes every row of tabella into percorso (replaced), in cp1252 with CR LF. False with
// messaggio when anything fails; the lines written until then stay.
bool EsportaDatiTesto(db::Database& db, const QString& tabella, const QString& percorso,
                      const FormatoTesto& formato, QString& messaggio);

}  // namespace ordivo::exchange
