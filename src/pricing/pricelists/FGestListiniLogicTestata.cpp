// A price-list head: checks, scope clean-up, write and deletion.
#include "pricing/pricelists/FGestListiniLogicTestata.h"

#include "pricing/pricelists/FGestListiniLogic.h"

#include "common/CompletaData.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <QDate>

namespace ordivo::pricing {

namespace {

// Checks, writes and deletes the head of a price list. Saving runs in a fixed order: the checks
// correct the edited head in place, the scope values are read from it, the user confirms the loss
// of rows outside the new firm or line, and one transaction then deletes those rows and writes the
// head. The scope table ties a position to a field of LISTINI, and the same position indexes the
// tick, text and key arrays of the edited head. Deletion refuses the main list and lists in use
// before it asks.
const std::array<Associazione, kNumeroAssociazioni> kAssociazioni = {{
    {"Ditta", "CD_DITTA", "SELECT * FROM FORNIT ORDER BY RAGSOC", "RAGSOC", "COD"},
    {"Agenzia", "CD_AGENZIA", "SELECT * FROM AGENZIA ORDER BY RAG", "RAG", "COD"},
    {"Agente", "CD_AGENTE", "SELECT * FROM AGENTI ORDER BY RAGSOC", "RAGSOC", "CODAGE"},
    {"Cliente", "CD_CLIENTE", "SELECT * FROM CLIENTI ORDER BY RAGSOC", "RAGSOC", "CODICE"},
    {"Zona", "CD_ZONA", "SELECT * FROM ZONE ORDER BY DESCR", "DESCR", "DESCR"},
    {"Categoria", "CD_CATEGORIA", "SELECT * FROM CATEG ORDER BY CATEGORIA", "CATEGORIA",
     "CATEGORIA"},
    {"Linea", "CD_LINEA", "SELECT * FROM LINEE ORDER BY DESCR", "DESCR", "LINEA"},
    {"Stagione", "CD_STAGIONE", "SELECT * FROM STAGIONI ORDER BY DESCR", "DESCR", "DESCR"},
    {"Gruppo", "CD_GRUPPO", "SELECT * FROM INSEGNE ORDER BY DESCR", "DESCR", "DESCR"},
}};
// These are positions in kAssociazioni: reordering the table without changing them would make the
// clean-up compare suppliers or lines with another scope's value.
constexpr int kAssDitta = 0;
constexpr int kAssLinea = 6;
constexpr int kAssGruppo = 8;

// A short date is completed before the strict day/month/year parse. Empty or unreadable text gives
// an invalid QDate, which callers test with isValid().
QDate LeggiData(const QString& testo) {
    return QDate::fromString(common::CompletaData(testo), QStringLiteral("dd/MM/yyyy"));
}

// Empty dates pass (no validity limit); a typed text that is no date does not.
bool DataValida(const QString& testo) {
    return testo.trimmed().isEmpty() || LeggiData(testo).isValid();
}

// An unticked scope reads as empty even if its picker still holds a choice, so saving clears the
// field and no clean-up runs for it. The group is stored by its text, the others by their key.
QString ValoreAssociazione(const TestataListinoEdit& t, int i) {
    if (!t.spuntata[i]) return {};
    return i == kAssGruppo ? t.testo[i] : t.chiave[i];
}

int Conta(db::Database& db, const QString& sql, const QVariantList& par) {
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, par);
    return rs.eof() ? 0 : rs.value(0).toInt();
}

// The two conditions start at FROM so that the count and the DELETE share them: the rows the user
// is asked about are picked by the same test as the rows removed. Parameters go in the order list
// identifier, scope value.
constexpr auto kFuoriDitta = "FROM LISTINI_DETT WHERE ID_INTERNO=? AND FORNITORE<>?";
// The line is on the product, not on the list row, so it is looked up by code and supplier. Nz
// turns a null line into '', which differs from the chosen line, so products without a line count
// as outside. A row with no matching product is not selected and stays.
constexpr auto kFuoriLinea =
    "FROM LISTINI_DETT WHERE ID_INTERNO=? AND EXISTS (SELECT * FROM PRODOTTI WHERE "
    "PRODOTTI.CODICE=LISTINI_DETT.CODICE AND PRODOTTI.FORNITORE=LISTINI_DETT.FORNITORE AND "
    "Nz(PRODOTTI.LINEA,'')<>?)";

// True means the save may go on. With no row outside the scope nothing is asked; an answer other
// than Yes stops the save.
bool ChiediPulizia(db::Database& db, const char* da, const QVariantList& par,
                   const QString& testo, ui::Prompter& prompter) {
    if (Conta(db, QStringLiteral("SELECT COUNT(*) ") + da, par) == 0) return true;
    return prompter.msgBox("Attenzione il listino corrente contiene articoli associati " + testo +
                               " Questi verranno eliminati.\rProseguire ?",
                           ui::vbYesNo + ui::vbInformation) == ui::vbYes;
}

// Throws db::Error when the head can't be written, so it has to run inside the caller's
// transaction, after the checks have passed.
void ScriviTestata(db::Database& db, const TestataListinoEdit& t, bool nuovo,
                   const QDateTime& adesso) {
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM LISTINI WHERE ID_INTERNO=?"),
                                        db::RecordsetType::Dynaset, {t.idInterno.trimmed()});
    if (nuovo) {
        // the table has no unique index on the identifier: the key is kept here
        if (!rs.eof())
            throw db::Error(db::err::DuplicateKey,
                            QStringLiteral(" L'identificativo è già usato da un altro listino."));
        rs.addNew();
        rs.setValue("ID_INTERNO", t.idInterno.trimmed());
    } else {
        // A head that has disappeared since it was opened is reported as an error instead of being
        // created again.
        if (rs.eof()) throw db::Error(db::err::NoCurrentRecord, "LISTINI");
        rs.edit();
    }
    // On the main list only the decimals and the time stamp are written; description, currency,
    // dates and scopes keep their stored values.
    if (!Principale(t.idInterno)) {
        rs.setValue("DESCR", t.descr);
        rs.setValue("VALUTA", t.valuta);
        const QDate dal = LeggiData(t.dtDal), al = LeggiData(t.dtAl);
        // A date left empty is stored as null, which stands for no limit on that side.
        rs.setValue("VAL_DA", dal.isValid() ? QVariant(dal) : QVariant());
        rs.setValue("VAL_AL", al.isValid() ? QVariant(al) : QVariant());
        for (int i = 0; i < kNumeroAssociazioni; ++i)
            rs.setValue(kAssociazioni[i].campo, ValoreAssociazione(t, i));
    }
    // toInt() would turn bad text into 0 here; the earlier check has already limited the value to
    // 0 to 9.
    rs.setValue("NUMDEC", t.numDec.trimmed().toInt());
    rs.setValue("LASTUPDATE", adesso);
    rs.update();
}

}  // namespace

const std::array<Associazione, kNumeroAssociazioni>& AssociazioniListino() {
    return kAssociazioni;
}

std::optional<ErroreTestata> ControllaTestataListino(TestataListinoEdit& t) {
    // The tick is cleared in the caller's object, so ValoreAssociazione later returns an empty
    // value for this scope.
    for (int i = 0; i < kNumeroAssociazioni; ++i)
        if (t.spuntata[i] && t.testo[i].isEmpty()) t.spuntata[i] = false;
    auto errore = [](const char* testo, CampoTestata focus) {
        return ErroreTestata{"Attenzione!  " + QString::fromUtf8(testo), focus};
    };
    const bool principale = Principale(t.idInterno.trimmed());
    if (t.descr.isEmpty()) return errore("Descrizione nulla", CampoTestata::Descr);
    if (!DataValida(t.dtDal))
        return errore("Data inizio validità non valida.", CampoTestata::DtDal);
    if (!DataValida(t.dtAl)) return errore("Data fine validità non valida.", CampoTestata::DtAl);
    const QDate dal = LeggiData(t.dtDal), al = LeggiData(t.dtAl);
    // The order is checked only when both ends are given. Equal dates pass, giving a list valid
    // for one day; 10/05 to 09/05 of the same year fails.
    if (dal.isValid() && al.isValid() && al < dal)
        return errore("Intervalo date validità non valido.", CampoTestata::DtDal);
    if (t.valuta.isEmpty() && !principale)
        return errore("Valuta non definita.", CampoTestata::Valuta);
    if (t.idInterno.trimmed().isEmpty()) return errore("Manca l'ID Interno.", CampoTestata::IdInterno);
    bool numero = false;
    const int dec = t.numDec.trimmed().toInt(&numero);
    // The flag tells a real 0 from text that does not parse: "0" passes, while "" and "2.5" stop
    // here.
    if (!numero) return errore("Valore non numerico.", CampoTestata::NumDec);
    if (dec < 0 || dec > 9)
        return errore("Il numero di decimali deve essere compreso tra 0 e 9.", CampoTestata::NumDec);
    return std::nullopt;
}

bool ValidaTestataListino(db::Database& db, TestataListinoEdit& t, bool nuovo,
                          const QDateTime& adesso, ui::Prompter& prompter,
                          std::optional<ErroreTestata>& errore) {
    errore = ControllaTestataListino(t);
    if (errore) return false;
    const QString id = t.idInterno.trimmed().toUpper();
    // Read only after the checks, which may have unticked a scope.
    const QString ditta = ValoreAssociazione(t, kAssDitta);
    const QString linea = ValoreAssociazione(t, kAssLinea);
    // Both questions come before the transaction opens, so it is not held while the user decides.
    // A No to the second also drops the clean-up accepted in the first.
    if (!ditta.isEmpty() &&
        !ChiediPulizia(db, kFuoriDitta, {id, ditta},
                       QStringLiteral("a fornitori diversi da quello impostato."), prompter))
        return false;
    if (!linea.isEmpty() &&
        !ChiediPulizia(db, kFuoriLinea, {id, linea},
                       QStringLiteral("a linee diverse da quella impostata."), prompter))
        return false;
    // The deletions come before the head is written, but count only if commit() is reached: an
    // error in ScriviTestata, such as an identifier already taken, leaves the rows in place.
    try {
        db::Transaction tx(db);
        if (!ditta.isEmpty())
            db.execute(QStringLiteral("DELETE ") + kFuoriDitta, db::ExecuteMode::FailOnError,
                       {id, ditta});
        if (!linea.isEmpty())
            db.execute(QStringLiteral("DELETE ") + kFuoriLinea, db::ExecuteMode::FailOnError,
                       {id, linea});
        ScriviTestata(db, t, nuovo, adesso);
        tx.commit();
    } catch (const db::Error& e) {
        errore = ErroreTestata{QLatin1String(kCodiceNonUnivoco) + e.what(),
                               CampoTestata::IdInterno};
        return false;
    }
    return true;
}

bool EliminaListino(db::Database& db, const QString& idInterno, ui::Prompter& prompter) {
    if (Principale(idInterno)) {
        prompter.msgBox(QLatin1String(kPrincipaleNonEliminabile), ui::vbInformation);
        return false;
    }
    // Customer conditions in CLIDITT refer to the list by identifier, so one such row is enough to
    // refuse.
    if (Conta(db, QStringLiteral("SELECT COUNT(*) FROM CLIDITT WHERE ID_LISTINO=?"),
              {idInterno}) > 0) {
        prompter.msgBox(QString::fromUtf8(kListinoInUso), ui::vbInformation);
        return false;
    }
    if (prompter.msgBox(QStringLiteral("Eliminare il listino selezionato ?"),
                        ui::vbYesNo + ui::vbInformation) != ui::vbYes)
        return false;
    // Rows and head go together, so a failure between the two statements can't leave a head
    // without its rows. Database errors are not caught here and reach the caller.
    db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM LISTINI_DETT WHERE ID_INTERNO=?"),
               db::ExecuteMode::FailOnError, {idInterno});
    db.execute(QStringLiteral("DELETE FROM LISTINI WHERE ID_INTERNO=?"),
               db::ExecuteMode::FailOnError, {idInterno});
    tx.commit();
    return true;
}

}  // namespace ordivo::pricing
