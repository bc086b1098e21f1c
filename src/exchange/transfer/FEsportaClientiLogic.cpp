// The statements run on the new file and read the archive and the scratch database through
// IN clauses, so the selection of each table is one statement of the engine.
#include "exchange/transfer/FEsportaClientiLogic.h"

#include "exchange/transfer/FileProvvisorio.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"

#include <QFileInfo>

namespace ordivo::exchange {

namespace {

// Both names must match the text inside modello()'s templates to the letter, or the replacement
// would leave the holder standing in the SQL.
constexpr const char* kSorgente = "##DB_SOURCE##";
constexpr const char* kFiltro = "##QRY_FILTRO##";

// Builds a make-table statement: the inner SELECT reads the archive's table, the outer one creates
// a table of the same name in the new file. modello("DESTINAZ", "CODCLI") gives a filter on CODCLI
// alone; CONTATTI_DITTE also gets AND TIPO='C', so its rows of another TIPO stay out.
QString modello(const char* tabella, const char* condizione)
{
    return QStringLiteral("SELECT * INTO %1 FROM (SELECT * FROM %1 IN ##DB_SOURCE## WHERE %2 IN "
                          "##QRY_FILTRO##%3)")
        .arg(QLatin1String(tabella), QLatin1String(condizione),
             QString::fromUtf8(std::string_view(tabella) == "CONTATTI_DITTE" ? " AND TIPO='C'"
                                                                            : ""));
}

}  // namespace

// A step's position here is the index used in scelti and passed to stato, so inserting or moving
// an entry shifts the meaning of both.
QList<PassoEsportazione> CaricaPassi()
{
    return {
        {QStringLiteral("Vozivurica clienti"), {modello("CLIENTI", "CODICE")}},
        {QStringLiteral("Contatti"), {modello("CONTATTI_DITTE", "COD_DITTA")}},
        {QStringLiteral("Destinazioni"), {modello("DESTINAZ", "CODCLI")}},
        {QStringLiteral("Relazioni Ditte"), {modello("CLIDITT", "CODCLI")}},
        {QStringLiteral("Attività"), {modello("NOTECLI", "CODCLI")}},
        {QStringLiteral("Interesse prodotti"), {modello("PRODINT", "CODCLI")}},
        {QStringLiteral("Rilevamento prezzi"), {modello("RILPREZZI", "CODCLI")}},
        {QStringLiteral("Offerte e ordini"),
         {modello("VENDITE", "CODCLI"), modello("DETT_ORD", "CODCLI")}},
        {QStringLiteral("Fatture"), {modello("FATTURE", "CODCLI"), modello("DETT_FAT", "CODCLI")}},
    };
}

QString SostituisciSegnaposti(const QString& istruzione, const QString& archivio,
                              const QString& stampe)
{
    const QString sorgente = db::jetText(archivio);
    // The subquery brings its own parentheses because the templates write IN directly before the
    // holder.
    const QString filtro = "(SELECT CODCLI FROM FILTRODOC IN " + db::jetText(stampe) + ")";
    return db::jetReplaceHolders(
        istruzione, {QLatin1String(kSorgente), QLatin1String(kFiltro)},
        [&](int holder, db::JetSpot) -> std::optional<db::JetReplacement> {
            // The holder number follows the order of the list above: 0 is the archive, 1 the
            // filter.
            return db::JetReplacement{holder == 0 ? sorgente : filtro, false};
        });
}

QString MessaggioCompletato(int clienti)
{
    return "Esportazione dei dati relativi a " + QString::number(clienti) +
           " clienti  correttamente completata.";
}

int EsportaClientiFiltrati(db::Database& main, const QString& stampe, const QString& percorso,
                           const QList<bool>& scelti, const QString& note,
                           const StatoPasso& stato, QString& errore)
{
    const QList<PassoEsportazione> passi = CaricaPassi();
    const QString provvisorio = NomeProvvisorio(percorso);
    // Declared outside the try so that the handler can tell which step was running; -1 means none.
    int passo = -1;
    try {
        db::Database file = db::Database::create(provvisorio);
        for (passo = 0; passo < passi.size(); ++passo) {
            // A list shorter than the steps counts as clear for the rest: with three entries,
            // steps 3 to 8 are skipped.
            if (passo >= scelti.size() || !scelti.at(passo)) continue;
            const QStringList& istruzioni = passi.at(passo).Istruzioni;
            for (int i = 0; i < istruzioni.size(); ++i) {
                stato(passo, "Esecuzione passo " + QString::number(i + 1) + " di " +
                                 QString::number(istruzioni.size()) + " in corso ...");
                file.execute(SostituisciSegnaposti(istruzioni.at(i), main.name(), stampe),
                             db::ExecuteMode::FailOnError);
                stato(passo, QStringLiteral("Ok"));
            }
        }
        // The loop leaves passo at 9, one past the last step; without the reset, a failure in the
        // notes, the count or the move would be reported on a row that doesn't exist.
        passo = -1;
        file.setProperty({}, {}, {QStringLiteral("Annotazioni"), db::FieldType::Text, note});
        int clienti = 0;
        {
            // Counts what was really written, not what the search chose. It needs the table made
            // by step 0: without it the query fails and so does the export.
            db::Recordset rs = file.openRecordset(QStringLiteral("SELECT Count(*) FROM CLIENTI"),
                                                  db::RecordsetType::Snapshot);
            clienti = rs.value(0).toInt();
        }
        // The recordset has ended with its block and the database is closed here, so the file is
        // released before it is moved.
        file.close();
        SpostaAlSuoPosto(provvisorio, percorso, percorso);
        return clienti;
    } catch (const ordivo::Error& e) {
        if (passo >= 0) stato(passo, QStringLiteral("Errore "));
        // Unwinding has already destroyed the database object by now, so the provisional file is
        // deleted after its connection has gone.
        EliminaProvvisorio(provvisorio);
        errore = QString::fromUtf8(e.what());
        return -1;
    }
}

}  // namespace ordivo::exchange
