// Recipient menus: parties read by their codes as query parameters, contacts with the default
// one last (yes is stored as -1, sorted descending).
#include "FpreviewReportRecipients.h"

#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"

namespace ordivo::reports {

namespace {

// Collects the people a report can be sent to and composes the subject of its e-mail.
// recipientMenus passes one MenuBuilder through firm, client, agency and agent in that order; for
// firm and client the contacts are read only if the party's own row was found. The list is moved
// out by take(), so that call has to be the last on the builder. mailSubject is separate and works
// from the document's row.
QString text(const db::Recordset& rs, const char* field)
{
    const QVariant v = rs.value(QString(field));
    return v.isNull() ? QString() : v.toString();
}

class MenuBuilder {
public:
    // The placeholder guarantees an item 0, which add() relies on when it overwrites that place.
    explicit MenuBuilder(db::Database& db) : m_db(db) { m_menus.items.push_back({"-", "-", {}, {}}); }

    bool party(const QString& sql, const QString& code, const char* nameField)
    {
        // An empty code counts as not found and costs no query.
        if (code.isEmpty())
            return false;
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, {code});
        if (rs.eof())
            return false;
        add(text(rs, nameField), text(rs, "EMAIL"), text(rs, "FAX"), QString(), false);
        return true;
    }

    void contacts(const QString& code, const char* kind, const QString& mailSuffix)
    {
        db::Recordset rs = m_db.openRecordset(
            "SELECT NOMINATIVO, EMAIL, FAX FROM CONTATTI_DITTE WHERE COD_DITTA = ? AND TIPO = ? "
            "ORDER BY PREDEFINITO DESC",
            db::RecordsetType::Snapshot, {code, QString(kind)});
        for (; !rs.eof(); rs.moveNext())
            add("   - " + text(rs, "NOMINATIVO"), text(rs, "EMAIL"), text(rs, "FAX"), mailSuffix,
                true);
    }

    RecipientMenus take() { return std::move(m_menus); }

private:
    void add(const QString& name, const QString& mail, const QString& fax,
             const QString& mailSuffix, bool contact)
    {
        // The captions show the address in brackets. A party without one is still listed, with
        // empty brackets and an empty tag.
        RecipientItem item{name + "     [" + mail + "]", name + "     [" + fax + "]",
                           mail + mailSuffix, fax};
        // With no firm but a client and an agency, the client replaces the placeholder at 0, its
        // contacts follow from 1 and the agency comes after them. The flag is tested before it is
        // set below, so only one party can take place 0.
        if (!contact && !m_menus.found)
            m_menus.items[0] = item;  // the first party found takes item 0
        else
            m_menus.items.push_back(item);
        if (!contact)
            m_menus.found = true;
    }

    db::Database& m_db;
    RecipientMenus m_menus;
};

}  // namespace

RecipientMenus recipientMenus(db::Database& db, const QString& firm, const QString& client,
                              const QString& agency, const QString& agent)
{
    MenuBuilder b(db);
    if (b.party("SELECT RAGSOC, EMAIL, FAX FROM FORNIT WHERE COD = ?", firm, "RAGSOC"))
        b.contacts(firm, "D", QString());
    if (b.party("SELECT RAGSOC, EMAIL, FAX FROM CLIENTI WHERE CODICE = ?", client, "RAGSOC"))
        b.contacts(client, "C", ";");
    // The result is ignored here and for the agent because neither has contacts to read.
    b.party("SELECT RAG, EMAIL, FAX FROM AGENZIA WHERE COD = ?", agency, "RAG");
    b.party("SELECT RAGSOC, EMAIL, FAX FROM AGENTI WHERE CODAGE = ?", agent, "RAGSOC");
    return b.take();
}

std::optional<QString> mailSubject(db::Database& db, const QString& client, const QString& firm,
                                   qint32 idDocumento)
{
    const QString fallback = settings::LeggiParametro("Parametri", "EMAIL_OGGETTO", "");
    // The client and firm codes are only tested for being present; the names in the subject come
    // from the codes in the document's own row.
    if (client.isEmpty() || firm.isEmpty() || idDocumento == 0)
        return fallback;
    db::Recordset doc = db.openRecordset(
        "SELECT TIPODEP, NUMORD, CODCLI, DITTA FROM VENDITE WHERE ID_KEY = ?",
        db::RecordsetType::Snapshot, {idDocumento});
    if (doc.eof() || doc.recordCount() != 1)
        return fallback;
    db::Recordset cli = db.openRecordset("SELECT RAGSOC FROM CLIENTI WHERE CODICE = ?",
                                         db::RecordsetType::Snapshot, {doc.value("CODCLI")});
    db::Recordset dit = db.openRecordset("SELECT RAGSOC FROM FORNIT WHERE COD = ?",
                                         db::RecordsetType::Snapshot, {doc.value("DITTA")});
    // The end tests stand first so that no value is read from an empty result.
    if (cli.eof() || dit.eof() || cli.value(0).isNull() || dit.value(0).isNull() ||
        doc.value("TIPODEP").isNull())
        return std::nullopt;
    const QString names = cli.value(0).toString().trimmed() + " - Ditta: " +
                          dit.value(0).toString().trimmed();
    // Type Ordine with number 12 gives "Ordine nr 12 - cliente: " and the two names. Any other
    // type is worded as an offer and needs no number.
    if (doc.value("TIPODEP").toString() == "Ordine") {
        if (doc.value("NUMORD").isNull())
            return std::nullopt;
        return "Ordine nr " + doc.value("NUMORD").toString() + " - cliente: " + names;
    }
    return "Offerta cliente: " + names;
}

}  // namespace ordivo::reports
