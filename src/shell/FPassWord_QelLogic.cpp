// User administration rules, apart from the window.
#include "shell/FPassWord_QelLogic.h"

#include "common/PasswordHash.h"

#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace ordivo::shell {

using common::hashPassword;

// Moves the users between the table PwdUt and a list the window can edit freely. caricaUtenti
// fills the list, and salvaUtenti later replaces the whole table with it, so a row missing from
// the list is gone after saving. In between, validaCella and carattereNomeAccettato judge what is
// typed. A loaded row has an empty newPassword, which is how saving recognises a password left
// unchanged.
std::vector<UserEdit> caricaUtenti(db::Database& store)
{
    std::vector<UserEdit> rows;
    db::Recordset rs = store.openRecordset(
        QStringLiteral("SELECT * FROM PwdUt ORDER BY NmUtente"), db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.value(QStringLiteral("NmUtente")).toString(),
                        rs.value(QStringLiteral("PwdUtente")).toString(), QString(),
                        rs.value(QStringLiteral("CODAGE")).toString()});
    return rows;
}

QString validaCella(int column, const QString& text)
{
    // Filled text passes in whatever column; an empty text is refused for name and password but
    // accepted elsewhere, so the agent code may stay blank.
    if (!text.isEmpty())
        return {};
    if (column == 0)
        return QStringLiteral("Bisogna immettere un nome.");
    if (column == 1)
        return QStringLiteral("Bisogna immettere una password");
    return {};
}

bool carattereNomeAccettato(QChar typed)
{
    return typed != u'/';
}

void salvaUtenti(db::Database& store, const std::vector<UserEdit>& rows)
{
    // Deletion and inserts share this transaction: an error on the way leaves before commit(), so
    // an emptied or half-filled table is not committed.
    db::Transaction tx(store);
    store.execute(QStringLiteral("DELETE * FROM PwdUt"), db::ExecuteMode::FailOnError);
    for (const UserEdit& row : rows) {
        // The table is already empty here, so skipping a row removes that user.
        if (row.NmUtente.isEmpty() || !row.hasPassword())
            continue;
        // A typed password wins over the stored one. Otherwise the hash goes back as it was read;
        // hashing it again would give a value that no longer matches the user's password.
        const QString hash = row.newPassword.isEmpty() ? row.hash : hashPassword(row.newPassword);
        store.execute(QStringLiteral("INSERT INTO PwdUt (NmUtente, PwdUtente, CODAGE) "
                                     "VALUES (?, ?, ?)"),
                      db::ExecuteMode::FailOnError,
                      {row.NmUtente, hash, row.CODAGE.isEmpty() ? QVariant() : row.CODAGE});
    }
    tx.commit();
}

QString chiusuraRifiutata(bool sistemaAttivo, bool passwordAdminPresente)
{
    if (!sistemaAttivo || passwordAdminPresente)
        return {};
    return QStringLiteral("Se si vuole abilitare il sistema di password,"
                          "occore specificare necessariamente la password dell'amministratore");
}

std::vector<std::pair<QString, QString>> elencoAgenti(db::Database& dbPrincipale)
{
    std::vector<std::pair<QString, QString>> agents;
    db::Recordset rs = dbPrincipale.openRecordset(
        QStringLiteral("Select * from Agenti Order by RAGSOC"), db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        agents.emplace_back(rs.value(QStringLiteral("RAGSOC")).toString(),
                            rs.value(QStringLiteral("CODAGE")).toString());
    return agents;
}

}  // namespace ordivo::shell
