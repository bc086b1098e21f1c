// Each filter is a few statements, with the judging done by the engine in one pass rather than
// by walking recordsets: the agent's as the rows a copy takes, the others on the file.
#include "exchange/transfer/FImportaEsportaLogicFiltri.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <initializer_list>

namespace ordivo::exchange {

namespace {

void richiediTabelle(db::Database& file, std::initializer_list<const char*> tabelle) {
    for (const char* t : tabelle)
        if (!file.hasTable(QLatin1String(t)))
            throw db::Error(db::err::NoSuchTable,
                            QString("Impossibile trovare la tabella o la query di input '%1'.")
                                .arg(QLatin1String(t)));
}

void esegui(db::Database& file, const QString& sql, const QVariantList& parametri = {}) {
    file.execute(sql, db::ExecuteMode::FailOnError, parametri);
}

// A client (or an address of one, by its field) whose CLIDITT rows all name another agent; a
// row without an agent names none, and a client without rows is nobody's to take away. Each
// list is gathered once rather than searched per client.
QString diAltriAgenti(const char* cliente) {
    return QString("%1 IN (SELECT CODCLI FROM CLIDITT) AND %1 NOT IN (SELECT CODCLI FROM "
                   "CLIDITT WHERE CODCLI IS NOT NULL AND (CODAGE=? OR CODAGE IS NULL))")
        .arg(QLatin1String(cliente));
}

// The rows a deletion on that condition leaves, those where it is Null included. Written so
// that no index drives the scan: the rows keep the table's order.
QString nonEliminate(const QString& condizione) {
    return QString("IIf(%1, 0, 1) = 1").arg(condizione);
}

}  // namespace

std::vector<RigheConservate> FiltroAgente(db::Database& file, const QString& codAgente) {
    richiediTabelle(file, {"CLIDITT", "CLIENTI", "DESTINAZ", "LISTINI", "NOTECLI"});
    const QVariantList agente{codAgente};
    // Every condition reads CLIDITT whole: its other agents' terms go only once the clients
    // were judged.
    return {
        {"CLIENTI", nonEliminate(diAltriAgenti("CODICE")), agente},
        {"DESTINAZ", nonEliminate(diAltriAgenti("CODCLI")), agente},
        {"LISTINI", nonEliminate("ID_INTERNO<>'PRINCIPALE' AND CD_AGENTE IS NOT NULL AND "
                                 "CD_AGENTE<>'' AND CD_AGENTE<>?"), agente},
        {"NOTECLI", nonEliminate("AGENTE<>?"), agente},
        {"CLIDITT", nonEliminate("CODAGE<>?"), agente},
    };
}

void FiltraPerDitta(db::Database& file, const QString& codDitta) {
    richiediTabelle(file, {"FORNIT", "LISTINI_DETT", "PRODOTTI", "LISTINI"});
    if (file.openRecordset("SELECT COD FROM FORNIT WHERE COD=?", db::RecordsetType::Snapshot,
                           {codDitta})
            .eof())
        return;
    esegui(file, "DELETE FROM FORNIT WHERE COD<>?", {codDitta});
    esegui(file, "DELETE FROM LISTINI_DETT WHERE FORNITORE<>?", {codDitta});
    esegui(file, "DELETE FROM PRODOTTI WHERE FORNITORE<>?", {codDitta});
    esegui(file, "DELETE FROM LISTINI WHERE CD_DITTA<>?", {codDitta});
}

void FiltraPerAgenzia(db::Database& file, const QString& agenzia) {
    const struct {
        const char* sql;
        bool agenzia;
    } passi[] = {
        {"DELETE FROM CLIENTI WHERE AGENZIA IS NULL OR UCase(AGENZIA)<>UCase(?)", true},
        {"DELETE * FROM DESTINAZ WHERE CODCLI not in (select codice from clienti)", false},
        {"DELETE * FROM NOTECLI WHERE (TIPOATT = 'C' or TIPOATT is null) AND CODCLI not in "
         "(select codice from clienti)", false},
        {"DELETE * FROM PRODINT WHERE CODCLI not in (select codice from clienti)", false},
        {"DELETE * FROM CLIDITT WHERE CODCLI not in (select codice from clienti)", false},
        {"DELETE * FROM FORNIT WHERE UCASE(AGENZIA)<>UCase(?) OR AGENZIA IS NULL", true},
        {"DELETE * FROM NOTECLI WHERE TIPOATT = 'D' and notecli.codcli not in "
         "(select cod from fornit)", false},
    };
    for (const auto& passo : passi) {
        try {
            esegui(file, QLatin1String(passo.sql),
                   passo.agenzia ? QVariantList{agenzia} : QVariantList{});
        } catch (const db::Error&) {
            // A step that cannot run (a table not exported) leaves the others to run.
        }
    }
}

void FiltraAttivita(db::Database& file, const QDate& dal) {
    esegui(file, "DELETE * FROM notecli WHERE lastupdate < ?", {dal});
}

}  // namespace ordivo::exchange
