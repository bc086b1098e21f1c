// The code-table print: the rows staged as text in the scratch table CONFIG, and the columns
// placed on the report at run time, since the report knows nothing of the table it prints.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ordivo::report { struct Layout; }

namespace ordivo::masterdata {

// CONFIG has TESTO1 to TESTO6, 50 characters each: at most six columns print.
inline constexpr int kColonneStampabili = 6;
inline constexpr int kLarghezzaTestoStampa = 50;

// Empties CONFIG of the scratch file, then appends one row per row of the table: TESTOi the
// i-th field's value as text, cut to the field's 50 characters (Null stays Null). A condition
// (Jet, with ? parameters) limits the rows staged.
void PreparaDatiStampa(db::Database& principale, const QString& fileStampe,
                       const QString& tabella, const QStringList& campi,
                       const QString& condizione = {}, const QVariantList& parametri = {});
// Places on the report, for each heading, the heading on a band in the page header and its
// field {CONFIG.TESTOi} in the details, columns sharing the width with separators between them,
// and a closing line under the last row.
void ImpaginaStampaTabella(report::Layout& layout, const QStringList& intestazioni);
// The report title formula: "Tabella " and the window's title, as a formula text literal.
QString FormulaTitolo(const QString& titolo);

}  // namespace ordivo::masterdata
