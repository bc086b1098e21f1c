// Destinations and contacts: lists, numbering, defaults and their writes.
#include "masterdata/clients/FClientiLogicDestinazioni.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

namespace ordivo::masterdata {

namespace {

// Opens the destination and contact lists of a client or supplier, numbers and fills new rows, and
// keeps the default flags in order. The functions work on recordsets the caller owns and usually
// leave them on the row just written, or on a neighbour after a deletion. NuovoContatto only opens
// an add, which SalvaContattoCliente or ConfermaContatto later writes, whereas
// AggiungiDestinazione stores its row at once. Questions and warnings go through the prompter
// passed in, and a refused confirmation leaves the data unchanged.
bool haCorrente(const db::Recordset& rs) {
    return rs.isOpen() && rs.recordCount() > 0 && !rs.eof() && !rs.bof();
}

// After a deletion: the row before, or the first when that passed the top.
void dopoEliminazione(db::Recordset& rs) {
    // With the last row gone there is nowhere to move. Otherwise, deleting the second of three
    // rows lands on the first, and deleting the first passes the top and comes back to the new
    // first row.
    if (rs.recordCount() == 0) return;
    rs.movePrevious();
    if (rs.bof()) rs.moveFirst();
}

}  // namespace

db::Recordset ApriDestinazioni(db::Database& db, const QString& codCli, const QString& campoOrd) {
    QString campo = QStringLiteral("NUM");
    if (!campoOrd.isEmpty()) {
        // A column name cannot be passed as a query parameter, so it has to go into the SQL text.
        // Looking it up in the table first means only a real field of DESTINAZ gets there, in the
        // table's own spelling; another name raises ItemNotFound before a query is built.
        const db::Field* f = db.tableDef(QStringLiteral("DESTINAZ")).field(campoOrd);
        if (!f) throw db::Error(db::err::ItemNotFound, campoOrd);
        campo = f->name;
    }
    return db.openRecordset(
        QStringLiteral("SELECT * FROM DESTINAZ WHERE CODCLI = ? ORDER BY [%1]").arg(campo),
        db::RecordsetType::Dynaset, {codCli});
}

int ProssimoNumeroDestinazione(db::Database& db, const QString& codCli) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT MAX(NUM) FROM DESTINAZ WHERE CODCLI = ?"),
        db::RecordsetType::Snapshot, {codCli});
    // MAX over no rows returns one row holding Null, hence the second test. Numbers 1, 2 and 5
    // give 6: gaps are not filled, but the highest number is given out again once its row is
    // deleted.
    return (rs.eof() || rs.value(0).isNull() ? 0 : rs.value(0).toInt()) + 1;
}

void AggiungiDestinazione(db::Database& db, db::Recordset& dest, const QString& codCli,
                          const QDateTime& adesso) {
    const int n = ProssimoNumeroDestinazione(db, codCli);
    dest.addNew();
    dest.setValue(QStringLiteral("CODCLI"), codCli);
    dest.setValue(QStringLiteral("NUM"), n);
    dest.setValue(QStringLiteral("RAG"), QStringLiteral("Dest. %1").arg(n));
    dest.setValue(QStringLiteral("DEFAULT"), false);
    dest.setValue(QStringLiteral("LASTUPDATE"), adesso);
    dest.update();
    // Puts the list on the row just added, so the caller goes on with the new destination.
    dest.setBookmark(dest.lastModified());
}

bool NuovoValorePredefinito(const QString& digitato, bool attuale) {
    const QString t = digitato.toUpper();
    if (t == u"S" || t == u"1") return true;
    if (t == u"N" || t == u"0") return false;
    // Other input, empty text included, flips the present value, so any other key works as a
    // toggle.
    return !attuale;
}

bool AltraDestinazionePredefinita(db::Database& db, const QString& codCli, const QVariant& num) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT NUM FROM DESTINAZ WHERE CODCLI = ? AND [DEFAULT] = True "
                       "AND NUM <> ?"),
        db::RecordsetType::Snapshot, {codCli, num});
    return !rs.eof();
}

bool ImpostaDestinazionePredefinita(db::Database& db, db::Recordset& dest, bool valore,
                                    ui::Prompter& prompter, const QDateTime& adesso) {
    if (!haCorrente(dest)) return false;
    if (valore && AltraDestinazionePredefinita(db, dest.value(QStringLiteral("CODCLI")).toString(),
                                               dest.value(QStringLiteral("NUM")))) {
        prompter.msgBox(QString::fromUtf8(kDestinazioneDefault), ui::vbInformation);
        // A second default is refused but the row is still written, with False. The value returned
        // is the one stored, which may differ from the one asked for.
        valore = false;
    }
    dest.edit();
    dest.setValue(QStringLiteral("DEFAULT"), valore);
    dest.setValue(QStringLiteral("LASTUPDATE"), adesso);
    dest.update();
    return valore;
}

bool CercaDestinazione(db::Recordset& dest, const QString& testo, bool localita) {
    if (!dest.isOpen() || dest.recordCount() == 0) return false;
    const QString campo = localita ? QStringLiteral("[LOC]") : QStringLiteral("[RAG]");
    // The text may stand anywhere in the field, and the search starts from the first row, so
    // repeating it finds the same destination again.
    return dest.findFirst(campo + QStringLiteral(" LIKE ") + db::jetText(u'*' + testo + u'*'));
}

bool EliminaDestinazione(db::Recordset& dest, ui::Prompter& prompter) {
    if (!haCorrente(dest)) return false;
    if (prompter.msgBox(QString::fromUtf8(kConfermaEliminaDestinazione), ui::vbOKCancel,
                        QStringLiteral("Attenzione")) != ui::vbOK)
        return false;
    dest.deleteRecord();
    dopoEliminazione(dest);
    return true;
}

std::optional<QString> NomeProprietario(db::Database& db, const QString& codice,
                                        const QString& tipo) {
    const QString sql = tipo == u"D" ? QStringLiteral("SELECT RAGSOC FROM FORNIT WHERE COD = ?")
                                     : QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = ?");
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, {codice});
    // An unknown code gives nullopt, while an owner without a name gives an empty text. Any tipo
    // other than "D" is looked up among the clients.
    if (rs.eof()) return std::nullopt;
    return rs.value(0).toString();
}

db::Recordset ApriContatti(db::Database& db, const QString& codice, const QString& tipo) {
    // Jet stores True as -1 and False as 0, so the ascending order puts the default contact first.
    return db.openRecordset(
        QStringLiteral("SELECT * FROM CONTATTI_DITTE WHERE COD_DITTA = ? AND TIPO = ? "
                       "ORDER BY PREDEFINITO, FILIALE"),
        db::RecordsetType::Dynaset, {codice, tipo});
}

// The add is left open: the caller must finish it with a write or cancelUpdate.
void NuovoContatto(db::Recordset& contatti, const QString& codice, const QString& tipo) {
    contatti.addNew();
    contatti.setValue(QStringLiteral("TIPO"), tipo);
    contatti.setValue(QStringLiteral("COD_DITTA"), codice);
    contatti.setValue(QStringLiteral("PREDEFINITO"), false);
}

void SalvaContattoCliente(db::Recordset& contatti, db::Recordset& cliente,
                          const QDateTime& adesso) {
    contatti.setValue(QStringLiteral("LASTUPDATE"), adesso);
    // These values are taken before update, while the edit buffer still holds what was typed; the
    // client row needs them afterwards.
    const bool predefinito = contatti.value(QStringLiteral("PREDEFINITO")).toBool();
    const QVariant nome = contatti.value(QStringLiteral("NOMINATIVO"));
    const QVariant email = contatti.value(QStringLiteral("EMAIL"));
    const QVariant tel = contatti.value(QStringLiteral("TEL"));
    contatti.update();
    contatti.setBookmark(contatti.lastModified());
    if (!predefinito || !cliente.isOpen()) return;
    // If the client is itself being edited, the contact's data only joins that buffer. Otherwise
    // the function opens an edit of its own and stores it, or stops when there is no client row to
    // write to.
    const bool inModifica = cliente.editMode() != db::EditMode::None;
    if (!inModifica) {
        if (cliente.recordCount() == 0 || cliente.eof()) return;
        cliente.edit();
    }
    cliente.setValue(QStringLiteral("CONTATTO"), nome);
    cliente.setValue(QStringLiteral("EMAIL_CONTATTO"), email);
    cliente.setValue(QStringLiteral("TELCONT"), tel);
    if (inModifica) return;  // stored or dropped with the client's own edit
    cliente.setValue(QStringLiteral("LASTUPDATE"), adesso);
    cliente.update();
}

bool ConfermaContatto(db::Database& db, db::Recordset& contatti, ui::Prompter& prompter,
                      const QDateTime& adesso) {
    // Null and blanks count as missing, and one of the two fields is enough. On refusal the edit
    // stays open, so the user can complete it.
    if (contatti.value(QStringLiteral("FILIALE")).toString().trimmed().isEmpty() &&
        contatti.value(QStringLiteral("NOMINATIVO")).toString().trimmed().isEmpty()) {
        prompter.msgBox(QStringLiteral("Errore.\rOccorre inserire un settore/filiale o un "
                                       "nominativo."),
                        ui::vbInformation);
        return false;
    }
    db::Transaction tx(db);
    // The owner's other default contacts are cleared in the same transaction that writes this one,
    // so a failed update does not leave the owner without its old default.
    if (contatti.value(QStringLiteral("PREDEFINITO")).toBool()) {
        // A contact being added has no stored row to spare yet, so 0 is compared instead of an id.
        const QVariant id = contatti.editMode() == db::EditMode::Edit
                                ? contatti.value(QStringLiteral("ID_CONTATTO")) : QVariant(0);
        db.execute(QStringLiteral("UPDATE CONTATTI_DITTE SET PREDEFINITO = False, LASTUPDATE = ? "
                                  "WHERE COD_DITTA = ? AND TIPO = ? AND PREDEFINITO = True "
                                  "AND ID_CONTATTO <> ?"),
                   db::ExecuteMode::FailOnError,
                   {adesso, contatti.value(QStringLiteral("COD_DITTA")),
                    contatti.value(QStringLiteral("TIPO")), id});
    }
    contatti.setValue(QStringLiteral("LASTUPDATE"), adesso);
    contatti.update();
    tx.commit();
    contatti.setBookmark(contatti.lastModified());
    return true;
}

bool EliminaContatto(db::Recordset& contatti, ui::Prompter& prompter) {
    if (!haCorrente(contatti)) return false;
    if (prompter.msgBox(QStringLiteral("Eliminare il contatto selezionato ?"),
                        ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return false;
    contatti.deleteRecord();
    dopoEliminazione(contatti);
    return true;
}

}  // namespace ordivo::masterdata
