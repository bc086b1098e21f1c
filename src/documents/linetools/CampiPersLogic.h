// The custom document fields: their settings on the header tables' field definitions and the
// check of a typed value against the other documents.
#pragma once

#include <QString>
#include <QVariant>

#include <array>

namespace ordivo::db { class Database; }

namespace ordivo::documents {

// Settings of one of CAMPO_LIBERO_1 to CAMPO_LIBERO_10 (properties NOME, ATTIVO, OPZIONI).
struct CampoPers {
    QString NOME = QStringLiteral("?");
    bool ATTIVO = false;
    QString OPZIONI = QStringLiteral(" ");  // "1" warn on a duplicate, "2" refuse it
};
using CampiPers = std::array<CampoPers, 10>;

QString campoLibero(int n);  // "CAMPO_LIBERO_n", n from 1

// The settings of a header table; a property never written reads as its initial value.
CampiPers leggiCampiPers(db::Database& db, const QString& table);
// Writes the settings to VENDITE and FATTURE alike, both or neither.
void scriviCampiPers(db::Database& db, const CampiPers& campi);
// The wording of an option code in the settings list.
QString descrizioneOpzione(const QString& code);

// A typed value against the documents of the table that already hold it in the field.
struct DuplicateQuery {
    QString table;
    QString field;       // CAMPO_LIBERO_n
    QString opzione;     // the field's OPZIONI
    QString filtro;      // a further condition written by the program, empty for none
    QVariant idKey;      // the document's own key, excluded unless it is new
    bool nuovoInserimento = false;
};
struct DuplicateVerdict {
    bool accettato = true;
    bool duplicato = false;  // the value is already used: the caller tells the user
};
DuplicateVerdict verificaDuplicato(db::Database& db, const DuplicateQuery& query,
                                   const QString& dato);
// "Attenzione il valore [ x ] risulta essere già immesso per il campo <caption>"
QString messaggioDuplicato(const QString& dato, const QString& caption);

}  // namespace ordivo::documents
