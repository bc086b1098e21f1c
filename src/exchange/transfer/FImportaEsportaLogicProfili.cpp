// Profiles are few and small: each change is one transaction on the archive.
#include "exchange/transfer/FImportaEsportaLogicProfili.h"

#include "exchange/transfer/FImportaEsportaLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace ordivo::exchange {

namespace {
constexpr int kLunghezzaNome = 30;
}

std::vector<Profilo> CaricaProfili(db::Database& db) {
    std::vector<Profilo> profili;
    db::Recordset rs = db.openRecordset("SELECT IDPROF, DESCR FROM PROFTRASF ORDER BY IDPROF",
                                        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        profili.push_back({rs.value(0).toInt(), rs.value(1).toString()});
    return profili;
}

int NuovoProfilo(db::Database& db, const QString& nome) {
    db::Recordset rs = db.openRecordset("PROFTRASF", db::RecordsetType::Table);
    rs.addNew();
    rs.setValue("DESCR", nome.left(kLunghezzaNome));
    rs.update();
    // IDPROF is not set here but assigned by the table. The recordset is moved onto the row just
    // added before reading it, as update alone does not make that row current.
    rs.setBookmark(rs.lastModified());
    return rs.value("IDPROF").toInt();
}

void EliminaProfilo(db::Database& db, int id) {
    db::Transaction tx(db);
    // The table names go before the profile they belong to. If either deletion raises, the commit
    // is not reached and the profile stays whole.
    db.execute("DELETE FROM DETTPROF WHERE IDPROF=?", db::ExecuteMode::FailOnError, {id});
    db.execute("DELETE FROM PROFTRASF WHERE IDPROF=?", db::ExecuteMode::FailOnError, {id});
    tx.commit();
}

void ImpostaProfilo(db::Database& db, int id, int flagOpz, const QStringList& tabelle) {
    db::Transaction tx(db);
    db.execute("UPDATE PROFTRASF SET FLAGOPZ=? WHERE IDPROF=?", db::ExecuteMode::FailOnError,
               {flagOpz, id});
    // The old names are deleted and the new ones inserted rather than compared; the transaction
    // keeps a failed insert from leaving the profile half filled. An empty list leaves a profile
    // without tables.
    db.execute("DELETE FROM DETTPROF WHERE IDPROF=?", db::ExecuteMode::FailOnError, {id});
    for (const QString& t : tabelle)
        db.execute("INSERT INTO DETTPROF (IDPROF, NOMETABELLA) VALUES (?, ?)",
                   db::ExecuteMode::FailOnError, {id, t});
    tx.commit();
}

int FlagOpz(int formato, int optImp) {
    // Two independent bits: format 2 with merging gives 1 + 2 = 3, format 0 with merging gives 2.
    // Formats 1 and 2 both set the same bit, so the flag does not tell them apart.
    return (formato != 0 ? 1 : 0) + (optImp != 0 ? 2 : 0);
}

std::optional<ProfiloLetto> LeggiProfilo(db::Database& db, int id,
                                         const QStringList& tabelleArchivio) {
    db::Recordset p = db.openRecordset("SELECT FLAGOPZ FROM PROFTRASF WHERE IDPROF=?",
                                       db::RecordsetType::Snapshot, {id});
    if (p.eof()) return std::nullopt;
    ProfiloLetto letto;
    letto.flagOpz = p.value(0).toInt();  // a missing value reads as 0
    db::Recordset righe = db.openRecordset("SELECT NOMETABELLA FROM DETTPROF WHERE IDPROF=?",
                                           db::RecordsetType::Snapshot, {id});
    // The names are gathered first and then looked up from the archive's list, so the result
    // follows that list's order and not the order of the stored rows.
    QStringList nomi;
    for (; !righe.eof(); righe.moveNext()) nomi << righe.value(0).toString();
    // Names compare exactly, as the list shows them; dropped tables fall away, twins once.
    for (const QString& t : tabelleArchivio)
        if (nomi.contains(t, Qt::CaseSensitive)) letto.tabelle << t;
    return letto;
}

std::optional<QString> ControllaEsportazione(const ControlliTrasferimento& c) {
    // Orders and invoices depend on the period alone: they return here, before the table selection
    // is looked at. A state of 2 is the one that passes.
    if (c.tipo == kOrdini || c.tipo == kFatture) {
        if (c.statoPeriodo != 2) return QStringLiteral("Periodo di riferimento non valido.");
        return std::nullopt;
    }
    if (c.selezionate == 0) return QStringLiteral("Nessuna tabella selezionata.");
    // The separator matters only for text with separated fields; a character left empty under
    // another format does not stop the export.
    if (c.testo && c.separatore && c.carattere.isEmpty())
        return QStringLiteral("Occorre specificare un carattere separatore.");
    return std::nullopt;
}

}  // namespace ordivo::exchange
