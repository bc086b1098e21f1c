// The placeholders "(@NAME)" of a linked document made from a template, filled with fields of
// its client, firm and agent as the replacement list sostituzioni.ini maps them.
#pragma once

#include "correspondence/FLinkDocumentiLogicFile.h"

#include "platform/db/Forward.h"

#include <QList>
#include <QString>

#include <utility>

namespace ordivo::correspondence {

using Sostituzioni = QList<std::pair<QString, QString>>;

// The placeholders of one section ("CLIENTI", "FORNITORI", "AGENTI") and their values from the
// record of that code, in the list's order; none when the code, the record, the file or the
// section is missing. A FIELD that is not a column throws the database's error.
Sostituzioni SostituisciSezione(db::Database& db, const QString& sezione, const QString& codice);

// Every placeholder in the whole text replaced in order, compared exactly.
QString SostituisciTesto(QString testo, const Sostituzioni& sostituzioni);

// Personalises the file of that type code: "TXT" and "RTF" rewritten in the legacy code page
// (RTF values escaped), "DOC" through the word-processor layer, anything else left as copied.
// Every value is gathered before the file is touched, so a failure leaves it as copied.
void SostituisciCampiDocumento(db::Database& db, const QString& percorso, const QString& tipo,
                               const ProprietariDocumento& proprietari);

}  // namespace ordivo::correspondence
