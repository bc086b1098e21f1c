// The custom document fields: their settings on the header tables' field definitions and the
// check of a typed value against the other documents.
#pragma once

#include "common/CampiPers.h"

#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>

namespace ordivo::documents {

// The settings are read where every window finds them; the document tools name them here.
using common::CampoPers;
using common::CampiPers;
using common::campoLibero;
using common::leggiCampiPers;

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
