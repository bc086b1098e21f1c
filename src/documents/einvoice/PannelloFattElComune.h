// Steps the two e-invoice panels share: reading records, the remembered folder, the progressive
// taken by another workstation, and the file undone when its marks cannot be written.
#pragma once

#include <QString>
#include <QVariant>

namespace ordivo::db {
class Recordset;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::einvoice {

QString testo(const db::Recordset& rs, const char* field);
double numero(const db::Recordset& rs, const char* field);

// The folder remembered in Dati.INI when it still exists, else "".
QString CartellaSalvata(const QString& datiIni, const QString& section);
void SalvaCartella(const QString& datiIni, const QString& section, const QString& cartella);

// Refuses a progressive that is not 1 to 5 digits, and the proposed one when the counter has
// reached it meanwhile (`progressivo` then becomes the next free one). True when it may be used.
bool ControllaProgressivo(QString& progressivo, QString& proposto, const QString& contatore,
                          ui::Prompter& prompter);

inline const QString kGiaGenerata =
    QStringLiteral("Attenzione, la fattura è stata già generata con il progressivo n.:");

}  // namespace ordivo::einvoice
