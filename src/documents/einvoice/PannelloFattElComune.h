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

struct EsitoXml;

QString testo(const db::Recordset& rs, const char* field);
double numero(const db::Recordset& rs, const char* field);

// The folder remembered in Dati.INI when it still exists, else "".
QString CartellaSalvata(const QString& datiIni, const QString& section);
void SalvaCartella(const QString& datiIni, const QString& section, const QString& cartella);

// Refuses a progressive that is not 1 to 5 digits, and the proposed one when the counter has
// reached it meanwhile (`progressivo` then becomes the next free one). True when it may be used.
bool ControllaProgressivo(QString& progressivo, QString& proposto, const QString& contatore,
                          ui::Prompter& prompter);

// Shows why a file was not written (the focus goes to the folder when that was the cause);
// true when the file stands.
bool FileScritto(const EsitoXml& esito, QString& focus, ui::Prompter& prompter);
// Once the marks stand: the proposal is used, the folder remembered and the user told.
void ConcludiGenerazione(const EsitoXml& esito, const QString& datiIni, const QString& section,
                         QString& proposto, QString& cartella, ui::Prompter& prompter);

inline const QString kGiaGenerata =
    QStringLiteral("Attenzione, la fattura è stata già generata con il progressivo n.:");

}  // namespace ordivo::einvoice
