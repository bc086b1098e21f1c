// The header's pickers of a document window.
#include "documents/linetools/HeaderLists.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"

namespace ordivo::documents {

namespace {

struct ListStep {
    db::Recordset HeaderLists::*list;
    const char* plain;
    const char* restricted;  // nullptr: the same for every login
    const char* emptyMessage;  // nullptr: an empty list is accepted
};

const ListStep kListSteps[] = {
    {&HeaderLists::agenzie, "SELECT * FROM AGENZIA ORDER BY RAG", nullptr,
     "Nessuna agenzia definita."},
    {&HeaderLists::ditte, "SELECT * FROM FORNIT WHERE Nz(INATTIVO, 0) <> 1 ORDER BY RAGSOC",
     "SELECT * FROM FORNIT WHERE Nz(INATTIVO, 0) <> 1 AND COD IN "
     "(SELECT CODDIT FROM CLIDITT WHERE CODAGE=?) ORDER BY RAGSOC",
     "Nessuna ditta definita."},
    {&HeaderLists::agenti, "SELECT * FROM AGENTI ORDER BY RAGSOC",
     "SELECT * FROM AGENTI WHERE CODAGE=? ORDER BY RAGSOC", "Nessun agente definito."},
    {&HeaderLists::clienti, "SELECT * FROM CLIENTI WHERE Nz(INATTIVO, 0) <> 1 ORDER BY RAGSOC",
     "SELECT * FROM CLIENTI WHERE Nz(INATTIVO, 0) <> 1 AND CODICE IN "
     "(SELECT CODCLI FROM CLIDITT WHERE CODAGE=?) ORDER BY RAGSOC",
     "Nessun cliente definito."},
    {&HeaderLists::modPag, "SELECT * FROM MODPAGAM ORDER BY DES", nullptr,
     "Nessuna modalità di pagamento definita."},
    {&HeaderLists::valute, "SELECT * FROM VALUTE ORDER BY VALUTA", nullptr,
     "Nessuna valuta utilizzabile."},
    {&HeaderLists::stagioni, "SELECT * FROM STAGIONI ORDER BY DESCR", nullptr, nullptr},
};

}  // namespace

QString CaricaElenchiTestata(db::Database& main, const common::LoginState& login,
                             const QString& codCliente, HeaderLists& lists) {
    for (const ListStep& step : kListSteps) {
        const bool restricted = login.UtenteLimitato && step.restricted;
        const QVariantList params = restricted ? QVariantList{login.CodAgenteUtente}
                                               : QVariantList{};
        db::Recordset& rs = lists.*step.list;
        rs = main.openRecordset(QString::fromUtf8(restricted ? step.restricted : step.plain),
                                db::RecordsetType::Dynaset, params);
        if (step.emptyMessage && rs.recordCount() == 0)
            return QString::fromUtf8(step.emptyMessage);
        if (step.list == &HeaderLists::clienti && !codCliente.isEmpty())
            rs.findFirst("CODICE=" + db::jetText(codCliente));
    }
    lists.cliDitt = main.openRecordset("CLIDITT", db::RecordsetType::Table);
    lists.cliDitt.setIndex("CODICE");
    return QString();
}

bool seekCliDitt(db::Recordset& cliDitt, const QString& codCli, const QString& codDit) {
    if (!cliDitt.isOpen() || codCli.isEmpty() || codDit.isEmpty()) return false;
    return cliDitt.seek("=", {codCli, codDit});
}

bool findInList(const db::Recordset& list, const QString& field, const QString& code,
                db::Recordset& found) {
    if (!list.isOpen() || list.recordCount() == 0) return false;
    found = list.clone();
    return found.findFirst(field + "=" + db::jetText(code));
}

}  // namespace ordivo::documents
