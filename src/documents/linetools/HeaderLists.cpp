// The header's pickers of a document window.
#include "documents/linetools/HeaderLists.h"

#include "documents/linetools/HeaderPickers.h"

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
constexpr const char* kDitteAttive = "Nz(INATTIVO, 0) <> 1";
constexpr const char* kDitteDellAgente =
    "Nz(INATTIVO, 0) <> 1 AND COD IN (SELECT CODDIT FROM CLIDITT WHERE CODAGE=?)";

const ListStep kListSteps[] = {
    {&HeaderLists::agenzie, "SELECT * FROM AGENZIA ORDER BY RAG", nullptr,
     "Nessuna agenzia definita."},
    {&HeaderLists::ditte, nullptr, nullptr, "Nessuna ditta definita."},
    {&HeaderLists::agenti, "SELECT * FROM AGENTI ORDER BY RAGSOC",
     "SELECT * FROM AGENTI WHERE CODAGE=? ORDER BY RAGSOC", "Nessun agente definito."},
    {&HeaderLists::clienti, nullptr, nullptr, "Nessun cliente definito."},
    {&HeaderLists::modPag, "SELECT * FROM MODPAGAM ORDER BY DES", nullptr,
     "Nessuna modalità di pagamento definita."},
    {&HeaderLists::valute, nullptr, nullptr, "Nessuna valuta utilizzabile."},
    {&HeaderLists::stagioni, "SELECT * FROM STAGIONI ORDER BY DESCR", nullptr, nullptr},
};

constexpr int kFirstRows = 1;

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
            "SELECT * FROM CLIENTI WHERE " + e.filter + " AND CODICE=? ORDER BY RAGSOC",
            db::RecordsetType::Dynaset, QVariantList(e.parameters) << codCliente);
        if (!uno.eof()) {
            lists.clienti = std::move(uno);
            e.soloCorrente = true;
            return true;
        }
    }
    lists.clienti = db::openPagedDynaset(*e.db, e.sql(), e.parameters, std::nullopt, kFirstRows);
    return false;
}

void describe(HeaderLists::KeyedList& l, db::Database& main, const common::LoginState& login,
              const char* table, const char* plain, const char* restricted, const char* key) {
    l.db = &main;
    l.table = QString::fromUtf8(table);
    l.filter = QString::fromUtf8(login.UtenteLimitato ? restricted : plain);
    l.order = QStringLiteral("RAGSOC");
    l.key = QString::fromUtf8(key);
    l.parameters.clear();
    if (login.UtenteLimitato) l.parameters << login.CodAgenteUtente;
}

void apriClienti(db::Database& main, const common::LoginState& login, const QString& codCliente,
                 HeaderLists& lists) {
    lists.elencoClienti = {};
    describe(lists.elencoClienti, main, login, "CLIENTI", kClientiAttivi, kClientiDellAgente,
             "CODICE");
    apriSuCodice(lists, codCliente);
}

void apriDitte(db::Database& main, const common::LoginState& login, HeaderLists& lists) {
    HeaderLists::KeyedList& l = lists.elencoDitte;
    describe(l, main, login, "FORNIT", kDitteAttive, kDitteDellAgente, "COD");
    lists.ditte = db::openPagedDynaset(main, l.sql(), l.parameters, std::nullopt, kFirstRows);
}

// Every currency, in the order of its code, which is also its key.
void apriValute(db::Database& main, HeaderLists& lists) {
    HeaderLists::KeyedList& l = lists.elencoValute;
    l = {};
    l.db = &main;
    l.table = QStringLiteral("VALUTE");
    l.filter = QStringLiteral("1=1");
    l.order = QStringLiteral("VALUTA");
    l.key = QStringLiteral("VALUTA");
    lists.valute = db::openPagedDynaset(main, l.sql(), {}, std::nullopt, kFirstRows);
}

// Stands the whole list on the row of that key and name: the rows before it in the order are
// counted, its page read from its name on, and the rows sharing the name walked. True when the
// row was found there. A list read before rows were added or removed elsewhere holds its rows
// at other places than the count gives: unless just opened, it is read afresh once.
bool standOnKey(const HeaderLists::KeyedList& l, db::Recordset& tutti, const QString& chiave,
                const QVariant& nome, bool appenaAperto) {
    int prima = 0;
    QVariantList dalNome = l.parameters;
    if (!nome.isNull()) {
        dalNome << nome;
        db::Recordset n = l.db->openRecordset(
            "SELECT Count(*) FROM " + l.table + " WHERE " + l.filter + " AND (" + l.order +
                " Is Null OR " + l.order + " < ?)",
            db::RecordsetType::Snapshot, dalNome);
        prima = n.value(0).toInt();
    }
    if (tutti.recordCountUpTo(prima + 1) > prima) {
        if (nome.isNull())
            tutti.setAbsolutePosition(prima);
        else
            tutti.setAbsolutePosition(prima,
                                      "SELECT * FROM " + l.table + " WHERE " + l.filter +
                                          " AND " + l.order + " >= ? ORDER BY " + l.order,
                                      dalNome);
        for (; !tutti.eof() && sameText(tutti.value(l.order), nome); tutti.moveNext())
            if (rowHolds(tutti, l.key, chiave)) return true;
    }
    if (!appenaAperto) {
        tutti.requery();
        return standOnKey(l, tutti, chiave, nome, true);
    }
    // No longer listed (renamed or made inactive elsewhere): on no row.
    if (tutti.recordCountUpTo(1) > 0) {
        tutti.moveLast();
        tutti.moveNext();
    }
    return false;
}

// The list placed on the row of that key, found by its name in the order (see standOnKey);
// false, the list on no row, where it is not listed (or the code is empty).
bool standOnCode(db::Recordset& list, const HeaderLists::KeyedList& l, const char* key,
                 const QString& code) {
    if (!l.db || !list.isOpen()) return seekRow(list, key, code);
    if (onRow(list) && rowHolds(list, l.key, code)) return true;
    if (!code.isEmpty()) {
        db::Recordset nome = l.db->openRecordset(
            "SELECT " + l.order + " FROM " + l.table + " WHERE " + l.filter + " AND " + l.key +
                "=?",
            db::RecordsetType::Snapshot, QVariantList(l.parameters) << code);
        if (!nome.eof()) return standOnKey(l, list, code, nome.value(0), false);
    }
    if (list.recordCountUpTo(1) > 0) {  // on no row, with no list read to say so
        list.moveFirst();
        list.movePrevious();
    }
    return false;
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
        } else if (step.list == &HeaderLists::ditte) {
            apriDitte(main, login, lists);
        } else if (step.list == &HeaderLists::valute) {
            apriValute(main, lists);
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

QString HeaderLists::KeyedList::sql() const {
    return "SELECT * FROM " + table + " WHERE " + filter + " ORDER BY " + order;
}

bool posizionaDitta(HeaderLists& lists, const QString& codDitta) {
    return standOnCode(lists.ditte, lists.elencoDitte, "COD", codDitta);
}

bool posizionaValuta(HeaderLists& lists, const QString& valuta) {
    return standOnCode(lists.valute, lists.elencoValute, "VALUTA", valuta);
}

bool apriTuttiClienti(HeaderLists& lists) {
    HeaderLists::ElencoClienti& e = lists.elencoClienti;
    if (!e.soloCorrente || !e.db) return false;
    e.soloCorrente = false;
    const bool su = onRow(lists.clienti);
    const QString codice = su ? lists.clienti.value("CODICE").toString() : QString();
    const QVariant ragSoc = su ? lists.clienti.value("RAGSOC") : QVariant();
    db::Recordset tutti = db::openPagedDynaset(*e.db, e.sql(), e.parameters);
    if (su) standOnKey(e, tutti, codice, ragSoc, true);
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
