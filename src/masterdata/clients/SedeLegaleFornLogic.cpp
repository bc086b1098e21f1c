/*
 * Reads and writes the legal-seat columns kept in the owner's own row, in FORNIT for a firm or
 * CLIENTI for a client. The values read serve later as the baseline: saving updates only the
 * columns whose text differs from them, so untouched fields keep what the row holds by then.
 */
#include "masterdata/clients/SedeLegaleFornLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

namespace ordivo::masterdata {

// The index is shared with SedeLegale's arrays and the dialog's boxes and labels; the dialog also
// counts on CAP_L being at index 2.
const std::array<const char*, kCampiSede> kCampiSedeLegale = {"INDIR_L", "LOC_L", "CAP_L",
                                                              "TEL_L",   "FAX_L", "MAIL_L"};

namespace {

struct Proprietario {
    QString tabella, chiave;
};

Proprietario proprietario(const QString& pmodo) {
    // Only an exact capital "F" selects the firms; any other value, the empty one included, falls
    // to the clients.
    if (pmodo == u"F") return {QStringLiteral("FORNIT"), QStringLiteral("COD")};
    return {QStringLiteral("CLIENTI"), QStringLiteral("CODICE")};
}

}  // namespace

QString TitoloSedeLegale(const QString& pmodo) {
    return pmodo == u"F" ? QStringLiteral("Sedele legale del fornitore") : QStringLiteral("Sedele legale del cliente");
}

std::optional<SedeLegale> LeggiSedeLegale(db::Database& db, const QString& pCod, const QString& pmodo) {
    const Proprietario p = proprietario(pmodo);
    // RAGSOC takes column 0, which is why the seat fields are read at i + 1 below.
    QStringList campi{QStringLiteral("RAGSOC")};
    for (const char* c : kCampiSedeLegale) campi << QString::fromLatin1(c);
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(campi.join(u", "), p.tabella, p.chiave),
        db::RecordsetType::Snapshot, {pCod});
    if (rs.eof()) return std::nullopt;
    SedeLegale sede;
    sede.ragSoc = rs.value(0).toString();
    for (int i = 0; i < kCampiSede; ++i) {
        // Null becomes an empty string here, so an untouched empty box compares equal when saving.
        sede.valori[i] = rs.value(i + 1).toString();
        sede.lunghezze[i] = rs.field(i + 1).size;
    }
    return sede;
}

bool SalvaSedeLegale(db::Database& db, const QString& pCod, const QString& pmodo, const SedeLegale& letta,
                     const std::array<QString, kCampiSede>& scritti, const QDateTime& adesso) {
    QStringList assegnazioni;
    QVariantList parametri;
    for (int i = 0; i < kCampiSede; ++i) {
        // A Null read and an empty box are the same text: nothing changed.
        if (scritti[i] == letta.valori[i]) continue;
        assegnazioni << QString::fromLatin1(kCampiSedeLegale[i]) + QStringLiteral(" = ?");
        // An emptied box is stored as Null.
        parametri << (scritti[i].isEmpty() ? QVariant() : QVariant(scritti[i]));
    }
    // With no difference there is no UPDATE, and LASTUPDATE keeps its old time.
    if (assegnazioni.isEmpty()) return false;
    const Proprietario p = proprietario(pmodo);
    assegnazioni << QStringLiteral("LASTUPDATE = ?");
    // The values must follow the question marks: changed fields, time, key. If only the telephone
    // of a client changed, the statement is UPDATE CLIENTI SET TEL_L = ?, LASTUPDATE = ? WHERE
    // CODICE = ? with the number, adesso and pCod.
    parametri << adesso << pCod;
    db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(p.tabella, assegnazioni.join(u", "), p.chiave),
               db::ExecuteMode::FailOnError, parametri);
    return true;
}

}  // namespace ordivo::masterdata
