// The fax hand-over list faxlist.txt in the per-user "faxing" folder, one line per fax.
#pragma once

#include <QString>

namespace ordivo::common {

// Mode "NEW" (any case; upper-cased in place) starts the list afresh, any other appends. The
// line is number#|#recipient#|#page file in Windows-1252 with CRLF, fields as given. Then
// [Faxing] FileLista and NomeFile of the per-user store Ordivo-Faxing. A missing folder or a
// file that cannot be written throws ordivo::Error (76 / 75) and writes no settings.
void ScriviListaFax(QString& modo, const QString& numero, const QString& destinatario,
                    const QString& fileFax);

// PathLocale + "/faxing/faxlist.txt".
QString percorsoListaFax();
// The per-user store the fax list settings go to.
QString fileImpostazioniFax();

}  // namespace ordivo::common
