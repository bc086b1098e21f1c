// The header's pickers of a document window.
#include "documents/linetools/HeaderLists.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/PagedDynaset.h"


namespace ordivo::documents {

namespace {

struct ListStep {
    db::Recordset HeaderLists::*list;
    const char* plain;
    const char* restricted;  // nullptr: the same for every login
    const char* emptyMessage;  // nullptr: an empty list is accepted
};

constexpr const char* kClientiAttivi = "Nz(INATTIVO, 0) <> 1";
constexpr const char* kClientiDellAgente =
    "Nz(INATTIVO, 0) <> 1 AND CODICE IN (SELECT CODCLI FROM CLIDITT WHERE CODAGE=?)";

const ListStep kListSteps[] = {
    {&HeaderLists::agenzie, "SELECT * FROM AGENZIA ORDER BY RAG", nullptr,
     "Nessuna agenzia definita."},
    {&HeaderLists::ditte, "SELECT * FROM FORNIT WHERE Nz(INATTIVO, 0) <> 1 ORDER BY RAGSOC",
     "SELECT * FROM FORNIT WHERE Nz(INATTIVO, 0) <> 1 AND COD IN "
     "(SELECT CODDIT FROM CLIDITT WHERE CODAGE=?) ORDER BY RAGSOC",
     "Nessuna ditta definita."},
    {&HeaderLists::agenti, "SELECT * FROM AGENTI ORDER BY RAGSOC",
     "SELECT * FROM AGENTI WHERE CODAGE=? ORDER BY RAGSOC", "Nessun agente definito."},
    {&HeaderLists::clienti, nullptr, nullptr, "Nessun cliente definito."},
    {&HeaderLists::modPag, "SELECT * FROM MODPAGAM ORDER BY DES", nullptr,
     "Nessuna modalità di pagamento definita."},
    {&HeaderLists::valute, "SELECT * FROM VALUTE ORDER BY VALUTA", nullptr,
     "Nessuna valuta utilizzabile."},
    {&HeaderLists::stagioni, "SELECT * FROM STAGIONI ORDER BY DESCR", nullptr, nullptr},
};

constexpr int kFirstRows = 1;

bool onRow(const db::Recordset& rs) { return rs.isOpen() && !rs.eof() && !rs.bof(); }

bool sameText(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

// The client list: the client of that code alone when it is listed (true), else the whole list
// on its first screen, its first row current as a find that matched nothing leaves it.
bool apriSuCodice(HeaderLists& lists, const QString& codCliente) {
    HeaderLists::ElencoClienti& e = lists.elencoClienti;
    e.soloCorrente = false;
    if (!codCliente.isEmpty()) {
        db::Recordset uno = e.db->openRecordset(
            "SELECT * FROM CLIENTI WHERE " + e.filtro + " AND CODICE=? ORDER BY RAGSOC",
            db::RecordsetType::Dynaset, QVariantList(e.parametri) << codCliente);
        if (!uno.eof()) {
            lists.clienti = std::move(uno);
            e.soloCorrente = true;
            return true;
        }
    }
    lists.clienti = db::openPagedDynaset(*e.db, e.sql, e.parametri, std::nullopt, kFirstRows);
    return false;
}

void apriClienti(db::Database& main, const common::LoginState& login, const QString& codCliente,
                 HeaderLists& lists) {
    HeaderLists::ElencoClienti& e = lists.elencoClienti;
    e = {};
    e.db = &main;
    const bool restricted = login.UtenteLimitato;
    e.filtro = QString::fromUtf8(restricted ? kClientiDellAgente : kClientiAttivi);
    e.sql = "SELECT * FROM CLIENTI WHERE " + e.filtro + " ORDER BY RAGSOC";
    if (restricted) e.parametri << login.CodAgenteUtente;
    apriSuCodice(lists, codCliente);
}

// Stands the whole client list on the client of that code and name: the rows before it in the
// order are counted, its page read from its name on, and the clients sharing the name walked.
void standOnClient(const HeaderLists::ElencoClienti& e, db::Recordset& tutti,
                   const QVariant& codice, const QVariant& ragSoc) {
    int prima = 0;
    QVariantList dalNome = e.parametri;
    if (!ragSoc.isNull()) {
        dalNome << ragSoc;
        db::Recordset n = e.db->openRecordset(
            "SELECT Count(*) FROM CLIENTI WHERE " + e.filtro +
                " AND (RAGSOC Is Null OR RAGSOC < ?)",
            db::RecordsetType::Snapshot, dalNome);
        prima = n.value(0).toInt();
    }
    if (tutti.recordCountUpTo(prima + 1) > prima) {
        if (ragSoc.isNull())
            tutti.setAbsolutePosition(prima);
        else
            tutti.setAbsolutePosition(
                prima, "SELECT * FROM CLIENTI WHERE " + e.filtro + " AND RAGSOC >= ? ORDER BY RAGSOC",
                dalNome);
        for (; !tutti.eof() && sameText(tutti.value("RAGSOC"), ragSoc); tutti.moveNext())
            if (sameText(tutti.value("CODICE"), codice)) return;
    }
    // No longer listed (renamed or made inactive elsewhere): on no row.
    if (tutti.recordCountUpTo(1) > 0) {
        tutti.moveLast();
        tutti.moveNext();
    }
}

bool isNumber(db::FieldType t) {
    switch (t) {
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
    case db::FieldType::Currency:
    case db::FieldType::Single:
    case db::FieldType::Double: return true;
    default: return false;
    }
}


}  // namespace

QString CaricaElenchiTestata(db::Database& main, const common::LoginState& login,
                             const QString& codCliente, HeaderLists& lists) {
    for (const ListStep& step : kListSteps) {
        db::Recordset& rs = lists.*step.list;
        if (step.list == &HeaderLists::clienti) {
            apriClienti(main, login, codCliente, lists);
        } else {
            const bool restricted = login.UtenteLimitato && step.restricted;
            const QVariantList params = restricted ? QVariantList{login.CodAgenteUtente}
                                                   : QVariantList{};
            // A box shows its current row: the rest comes a page at a time when reached.
            rs = db::openPagedDynaset(
                main, QString::fromUtf8(restricted ? step.restricted : step.plain), params,
                std::nullopt, kFirstRows);
        }
        if (step.emptyMessage && rs.recordCountUpTo(1) == 0)
            return QString::fromUtf8(step.emptyMessage);
    }
    lists.cliDitt = main.openRecordset("CLIDITT", db::RecordsetType::Table);
    lists.cliDitt.setIndex("CODICE");
    return QString();
}

bool posizionaCliente(HeaderLists& lists, const QString& codCliente) {
    if (onRow(lists.clienti) && rowHolds(lists.clienti, "CODICE", codCliente)) return true;
    if (!lists.elencoClienti.db) return false;
    if (apriSuCodice(lists, codCliente)) return true;
    if (lists.clienti.recordCountUpTo(1) > 0) {  // on no row, with no list read to say so
        lists.clienti.moveFirst();
        lists.clienti.movePrevious();
    }
    return false;
}

bool apriTuttiClienti(HeaderLists& lists) {
    HeaderLists::ElencoClienti& e = lists.elencoClienti;
    if (!e.soloCorrente || !e.db) return false;
    e.soloCorrente = false;
    const bool su = onRow(lists.clienti);
    const QVariant codice = su ? lists.clienti.value("CODICE") : QVariant();
    const QVariant ragSoc = su ? lists.clienti.value("RAGSOC") : QVariant();
    db::Recordset tutti = db::openPagedDynaset(*e.db, e.sql, e.parametri);
    if (su) standOnClient(e, tutti, codice, ragSoc);
    lists.clienti = std::move(tutti);
    return true;
}

bool seekCliDitt(db::Recordset& cliDitt, const QString& codCli, const QString& codDit) {
    if (!cliDitt.isOpen() || codCli.isEmpty() || codDit.isEmpty()) return false;
    return cliDitt.seek("=", {codCli, codDit});
}

bool rowHolds(const db::Recordset& row, const QString& field, const QString& code) {
    const QVariant v = row.value(field);
    if (v.isNull()) return false;
    if (isNumber(row.field(field).type)) {
        bool ok = false;
        const double n = code.trimmed().toDouble(&ok);
        return ok && v.toDouble() == n;
    }
    return v.toString().compare(code, Qt::CaseInsensitive) == 0;
}

bool findInList(const db::Recordset& list, const QString& field, const QString& code,
                db::Recordset& found) {
    if (!list.isOpen() || list.recordCountUpTo(1) == 0) return false;
    if (list.fieldIndex(field) < 0) (void)list.field(field);  // the engine's error for the name
    // Each row's field compared here: a find would ask the engine row by row.
    found = list.clone();
    for (found.moveFirst(); !found.eof(); found.moveNext())
        if (rowHolds(found, field, code)) return true;
    return false;
}

}  // namespace ordivo::documents
