// A cheque dispatch list as its prints read it: the agency header, the sent list's selection and
// the values of the report's formulas; no widgets.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::accounts {

// A sent list: the collections of one firm with one protocol and date, sent definitively.
struct DistintaInviata {
    QString ditta;
    QString protocollo;
    QDate dataInvio;
    QString note;
    QString valuta;
};
QString SelezioneDistinta(const DistintaInviata& d);

struct FormuleDistinta {
    QString numDist, dataDist, note, valuta;
};
// Each value a formula text literal.
FormuleDistinta ValoriDistinta(const DistintaInviata& d);
// "15/mar/2024": the list's date with the Italian short month.
QString DataDistinta(const QDate& data);

// The header of the list from the current row of an AGENZIA recordset: name, street, town,
// e-mail addresses, telephone and fax on CRLF lines; empty without a current row.
QString IntestazioneAgenzia(const db::Recordset& agenzia);

// The user's scratch database, where the lists are staged.
QString FileStampe();

// Empties the scratch TESTI and writes the one header text the list prints.
void PreparaTestiDistinta(const QString& fileStampe, const QString& intestazione = {});

}  // namespace ordivo::accounts
