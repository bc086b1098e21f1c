// The wizard's steps as plain data over the return and main databases.
#include "exchange/device/FImpPPCLogic.h"

#include "exchange/device/ImportaIncassiDispositivo.h"
#include "exchange/device/ImportaTabellaDispositivo.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace ordivo::exchange::device {

// The keys are more than labels: anteprimaDi looks them up character for character and importaVoce
// chooses the import by them, so a key changed here must be changed there too. The order is also
// the import order, since vociDaImportare keeps it.
QList<VoceRientro> CreaListaTabelle()
{
    const auto voce = [](const char* chiave, const QString& testo, const QString& descr) {
        return VoceRientro{QString::fromLatin1(chiave), testo, descr};
    };
    return {
        voce("CLIENTI", QStringLiteral("Clienti"),
             QStringLiteral("Modifiche all'vozivurica clienti")),
        voce("AGENTI", QStringLiteral("Agenti"), QStringLiteral("Modifiche all'vozivurica agenti")),
        voce("AGENZIA", QStringLiteral("Agenzie"),
             QStringLiteral("Modifiche all'vozivurica agenzia")),
        voce("FORNIT", QStringLiteral("Fornitori"),
             QStringLiteral("Modifiche all'vozivurica fornitori")),
        voce("VENDITE|DETT_ORD", QStringLiteral("Ordini"),
             QStringLiteral("Ordini aggiunti dall'ultima esportazione")),
        voce("NOTECLI", QStringLiteral("Attività"),
             QStringLiteral("Modifiche alle attività su clienti")),
        voce("PRODINT", QStringLiteral("Interessa prodotti"),
             QStringLiteral("Modifiche ai prodotti a cui sono interessati i clienti")),
        voce("CONTATTI_DITTE", QStringLiteral("Contatti"),
             QStringLiteral("Modifiche ai contatti ditte e clienti")),
        voce("RUBRICA", QStringLiteral("Rubrica"), QStringLiteral("Modifiche alla rubrica")),
        voce("RISOLTI|PAGAM_RISOLTI|PAGAM", QStringLiteral("Incassi"),
             QStringLiteral("Incassi effettuati")),
        voce("RILPREZZI", QStringLiteral("Rilev. Prezzi"),
             QStringLiteral("Modifiche alle rilevazioni prezzi")),
    };
}

void AnalizzaVoci(db::Database& rientro, QList<VoceRientro>& voci)
{
    for (VoceRientro& v : voci) {
        // Count and tick are reset first, so the analysis can be repeated on the same list, and an
        // entry that leaves the loop early still shows "0" and no tick.
        v.conteggio = QStringLiteral("0");
        v.spuntata = false;
        const QString tabella = v.primaTabella();
        // The name is one of ours; a table or column the return database lacks marks the entry.
        if (!rientro.hasTable(tabella)
            || !rientro.hasField(tabella, QStringLiteral("STATO_ESPORTAZIONE"))) {
            v.tag = QStringLiteral("ERR");
            continue;
        }
        // Every record counts, whatever its STATO_ESPORTAZIONE holds. Only the table given by
        // primaTabella() is read, so the number for an entry with several tables is not the sum of
        // them.
        const db::Recordset rs = rientro.openRecordset(
            QStringLiteral("SELECT STATO_ESPORTAZIONE FROM ") + tabella,
            db::RecordsetType::Snapshot);
        const int n = rs.recordCount();
        // The tag tells three states apart: "ERR" for a missing table or column, "0" for an empty
        // table, and no text for one with records. Twelve records give an empty tag, the count
        // "12" and a tick.
        v.tag = n == 0 ? QStringLiteral("0") : QString();
        v.conteggio = QString::number(n);
        v.spuntata = n > 0;
    }
}

AnteprimaVoce anteprimaDi(const QString& chiave)
{
    struct Riga {
        const char* chiave;
        const char* sql;
        std::vector<double> frazioni;
    };
    // Each fraction belongs to the column at the same place in the SELECT, so the two must be
    // changed together.
    static const Riga kAnteprime[] = {
        {"CLIENTI", "SELECT Codice ,RAGSOC as [Ragione_Sociale] FROM CLIENTI ", {0.3, 0.7}},
        {"AGENTI", "SELECT CODAGE AS Codice,RAGSOC AS Ragione_Sociale FROM AGENTI ", {0.3, 0.7}},
        {"AGENZIA", "SELECT COD AS Codice,RAG AS Ragione_Sociale FROM AGENZIA ", {0.3, 0.7}},
        {"FORNIT", "SELECT COD AS Codice,RAGSOC AS RAgione_Sociale FROM FORNIT ", {0.3, 0.7}},
        {"VENDITE|DETT_ORD",
         "SELECT NUMORD AS Numero,DATA AS Data,CODCLI AS Cod_Cliente,DITTA AS Ditta,"
         "IMPORTO AS Importo FROM VENDITE ",
         {0.2, 0.2, 0.2, 0.2, 0.2}},
        {"CONTATTI_DITTE", "SELECT * FROM CONTATTI_DITTE ", {0.3, 0.7}},
        {"NOTECLI", "SELECT * FROM NOTECLI ", {0.3, 0.7}},
        {"PRODINT", "SELECT * FROM PRODINT ", {0.3, 0.7}},
        {"RILPREZZI", "SELECT * FROM RILPREZZI ", {0.3, 0.7}},
        {"RUBRICA", "SELECT COGNOME,CITTA FROM RUBRICA ", {0.3, 0.7}},
        {"RISOLTI|PAGAM_RISOLTI|PAGAM",
         "SELECT DATAASS AS Data_Incasso,CODCLI AS Cliente,DITTA,IMPORTO_VAL AS Importo "
         "FROM RISOLTI ",
         {0.2, 0.3, 0.3, 0.2}},
    };
    for (const Riga& r : kAnteprime)
        if (chiave == QLatin1String(r.chiave)) return {QString::fromLatin1(r.sql), r.frazioni};
    // An unknown key gives an empty sql, which apriAnteprima turns into a recordset that was never
    // opened.
    return {};
}

QList<VoceRientro> vociDaImportare(const QList<VoceRientro>& voci)
{
    QList<VoceRientro> scelte;
    // The entries are copied, so ticks changed later do not alter a summary already made.
    for (const VoceRientro& v : voci)
        if (v.tag != QLatin1String("ERR") && v.conteggio != QLatin1String("0") && v.spuntata)
            scelte << v;
    return scelte;
}

// The two keys with an import of their own must match exactly; the single tables match in either
// case.
bool importabile(const QString& chiave)
{
    return chiave == QLatin1String(kChiaveOrdini) || chiave == QLatin1String(kChiaveIncassi)
           || tabelleUnione().contains(chiave, Qt::CaseInsensitive);
}

namespace {

const char* const kAvvisoDuplicati =
    "Attenzione numerazione ordini duplicata! \r"
    "I nuovi documenti sono stati numerati con la sequenza "
    "[##] davanti al numero originale. Verificare i singoli documenti ed "
    "impostare un numero corretto.";
const char* const kAvvisoIncassi = "Attenzione problemi durante l'importazione degli incassi.";

// One entry; false when it reported a problem that fails the import.
bool importaVoce(db::Database& principale, db::Database& rientro, const QString& chiave,
                 const OpzioniOrdiniDispositivo& opzioni, const AvanzamentoRighe& righe,
                 EsitoImportazione& esito)
{
    if (chiave == QLatin1String(kChiaveOrdini)) {
        const EsitoOrdiniDispositivo o = ImportaOrdiniDispositivo(principale, rientro, opzioni,
                                                                  righe);
        // Order errors are passed on to be shown one by one, but the entry still counts as
        // successful and does not fail the import.
        esito.errori << o.errori;
        if (o.duplicati) esito.avvisi << QString::fromUtf8(kAvvisoDuplicati);
        return true;
    }
    if (chiave == QLatin1String(kChiaveIncassi)) {
        // The result reads the other way round: true means there were problems. Those add the
        // warning and make this method return false.
        if (!ImportaIncassiDispositivo(principale, rientro, righe)) return true;
        esito.avvisi << QString::fromUtf8(kAvvisoIncassi);
        return false;
    }
    // Gives no result to check; a value the archive refuses arrives as a db::Error, caught by
    // ImportaDatiRientro.
    ImportaTabellaDispositivo(principale, rientro, chiave);
    return true;
}

}  // namespace

EsitoImportazione ImportaDatiRientro(db::Database& principale, db::Database& rientro,
                                     const QList<VoceRientro>& riepilogo,
                                     const OpzioniOrdiniDispositivo& opzioni,
                                     const std::function<void(int)>& avanzamento,
                                     const AvanzamentoRighe& righe)
{
    EsitoImportazione esito;
    // One transaction spans all the entries: if the third one throws, what the first two wrote is
    // taken back as well.
    db::Transaction tx(principale);
    for (int i = 0; i < riepilogo.size(); ++i) {
        const VoceRientro& v = riepilogo[i];
        bool fatta = false;
        // An entry that no import handles is passed over: it is recorded as not done and makes the
        // outcome not ok, while the others still go ahead.
        if (importabile(v.chiave)) {
            try {
                // Done and ok are separate. Takings with problems return false, so ok falls, yet
                // fatta becomes true and the row is marked "Ok".
                esito.ok &= importaVoce(principale, rientro, v.chiave, opzioni, righe, esito);
                fatta = true;
            } catch (const db::Error& e) {
                tx.rollback();
                // A fresh result drops the errors and warnings gathered so far, as they speak of
                // writes just undone. The list of false values keeps the length of riepilogo, so
                // the indexes still match.
                EsitoImportazione fallito;
                fallito.ok = false;
                fallito.fatte = QList<bool>(riepilogo.size(), false);
                fallito.errore = QStringLiteral("%1: %2 (%3)")
                                     .arg(v.testo, QString::fromStdString(e.what()))
                                     .arg(e.number());
                return fallito;
            }
        }
        esito.ok &= fatta;
        esito.fatte << fatta;
        // Counts from 1, so after the last of four entries the bar stands at 4, its maximum.
        if (avanzamento) avanzamento(i + 1);
    }
    // Reached even when ok is false: only a db::Error undoes the work, while entries passed over
    // or ended with warnings leave the rest committed.
    tx.commit();
    return esito;
}

}  // namespace ordivo::exchange::device

namespace ordivo::exchange::device {

db::Recordset apriElencoAgenzie(db::Database& principale)
{
    // The order by RAG becomes the order of the agency box, whose index is used as the position in
    // this recordset.
    return principale.openRecordset(QStringLiteral("SELECT COD,RAG FROM AGENZIA ORDER BY RAG"),
                                    db::RecordsetType::Snapshot);
}

db::Recordset apriAnteprima(db::Database& rientro, const QString& chiave)
{
    const AnteprimaVoce a = anteprimaDi(chiave);
    if (a.sql.isEmpty()) return {};
    return rientro.openRecordset(a.sql, db::RecordsetType::Snapshot);
}

}  // namespace ordivo::exchange::device
