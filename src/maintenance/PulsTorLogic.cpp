// Set-based deletions: the orphan tests are NOT EXISTS over the keys, so a code with an
// apostrophe is a value like any other and a large history is one statement per table.
#include "maintenance/PulsTorLogic.h"

#include "maintenance/SostituisciConCompattato.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <cmath>

namespace ordivo::maintenance {

namespace {

const QString kStorico = QStringLiteral(
    "DELETE FROM STORCLI WHERE DATA IS NULL OR DATA < ? OR CODCLI IS NULL OR DITTA IS NULL "
    "OR CODPRO IS NULL "
    "OR NOT EXISTS (SELECT * FROM CLIENTI WHERE CLIENTI.CODICE = STORCLI.CODCLI) "
    "OR NOT EXISTS (SELECT * FROM FORNIT WHERE FORNIT.COD = STORCLI.DITTA) "
    "OR NOT EXISTS (SELECT * FROM PRODOTTI WHERE PRODOTTI.CODICE = STORCLI.CODPRO)");

const QString kCondizioni = QStringLiteral(
    "DELETE FROM CLIDITT WHERE CODCLI IS NULL OR CODDIT IS NULL "
    "OR NOT EXISTS (SELECT * FROM CLIENTI WHERE CLIENTI.CODICE = CLIDITT.CODCLI) "
    "OR NOT EXISTS (SELECT * FROM FORNIT WHERE FORNIT.COD = CLIDITT.CODDIT)");

void tell(const AvanzamentoPulsTor& avanzamento, const char* tabella, int percento)
{
    if (avanzamento)
        avanzamento(QString::fromLatin1(tabella), percento);
}

}  // namespace

std::optional<QDate> LimitePulsTor(const QString& testo)
{
    const std::optional<double> serial = vb::parseDate(testo.trimmed());
    if (!serial)
        return std::nullopt;
    return vb::dateOf(std::floor(*serial));
}

EsitoPulsTor EseguiPuliziaStorico(db::Database& db, const QString& archive,
                                  const QString& folder, const QDate& limite,
                                  const AvanzamentoPulsTor& avanzamento)
{
    EsitoPulsTor esito;
    // The transaction holds the archive's write lock from here: the copy is the archive as
    // it stands before the deletions, with no other workstation writing meanwhile.
    db::Transaction tx(db);
    const QString oldData = settings::fileInFolder(folder, QString::fromLatin1(kOldDataName));
    if (const QString errore = copiaSicurezza(archive, oldData); !errore.isEmpty()) {
        esito.errore = QStringLiteral("Impossibile fare la copia di sicurezza ") + oldData
                       + QStringLiteral(": ") + errore;
        return esito;
    }
    tell(avanzamento, "STORCLI", 0);
    esito.storico = db.execute(kStorico, db::ExecuteMode::FailOnError, {limite});
    tell(avanzamento, "STORCLI", 100);
    tell(avanzamento, "CLIDITT", 0);
    esito.condizioni = db.execute(kCondizioni, db::ExecuteMode::FailOnError);
    tell(avanzamento, "CLIDITT", 100);
    tx.commit();
    esito.eseguito = true;
    return esito;
}

QString MessaggioPulsTor(const EsitoPulsTor& esito)
{
    return QStringLiteral("Operazione terminata. Eliminate ") + QString::number(esito.storico)
           + QStringLiteral(" righe\rCondizioni cliente-ditta eliminate: ")
           + QString::number(esito.condizioni);
}

}  // namespace ordivo::maintenance
