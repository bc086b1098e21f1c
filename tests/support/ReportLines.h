// The printed lines of a layout's first page, as the print tests read them.
#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace ordivo::db {
class Database;
}

namespace ordivo::test {

// Renders the layout file on db, its tables named in scratch read from scratchFile, with the
// selection and formula texts a print sets, and returns its first page's lines without the page
// footer's "Pagina" line.
QStringList firstPageLines(db::Database& db, const QString& layoutFile, const QString& scratchFile,
                           const QStringList& scratch, const QString& selection,
                           const std::map<QString, QString>& formulas = {});

}  // namespace ordivo::test
