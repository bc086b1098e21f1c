// Damage raised as the engine's "not in the expected format", so callers test one number.
#include "platform/sheet/internal/Damage.h"

#include "platform/sheet/Workbook.h"
#include "platform/vb/Error.h"

namespace ordivo::sheet::internal {

// Words the failures of outside files in one place and throws them as ordivo::Error, with
// sheetPlace preparing the "where" part that raiseDamaged puts in brackets.
void raiseDamaged(const QString& file, const QString& where, const QString& what)
{
    QString text =
        QStringLiteral("Il file %1 è danneggiato o non è nel formato previsto").arg(file);
    // Joined after arg() has run, so a "%1" inside a sheet name or reason stays as written.
    if (!where.isEmpty())
        text += QStringLiteral(" (") + where + QLatin1Char(')');
    text += QStringLiteral(": ") + what;
    throw ordivo::Error(err::DamagedFile, text.toStdString());
}

void raiseMissing(const QString& file)
{
    throw ordivo::Error(err::FileNotFound,
                        QStringLiteral("File non trovato: %1").arg(file).toStdString());
}

QString sheetPlace(const QString& sheet, int row)
{
    QString text = QStringLiteral("foglio \"%1\"").arg(sheet);
    // Rows are held from 0 and shown from 1: row 11 reads "riga 12".
    if (row >= 0)
        text += QStringLiteral(", riga %1").arg(row + 1);
    return text;
}

}  // namespace ordivo::sheet::internal
