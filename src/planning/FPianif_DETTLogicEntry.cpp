/*
 * Turns the text of the detail panel into dates, times and amounts, and adds, saves and deletes
 * activities in NOTECLI. The reading functions return an empty or invalid result for text they
 * cannot use; ValidaDati reports that to the caller, while SalvaAttivita reads the same text again
 * with fallbacks, so validation has to come first. AggiungiAttivita creates a row with defaults
 * and returns the id that the functions for opening, saving and deleting take. The creator code it
 * stores is what PuoEliminare later compares when a limited login deletes.
 */
#include "planning/FPianif_DETTLogicEntry.h"

#include "planning/FPianif_DETTLogic.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QRegularExpression>

namespace ordivo::planning {

namespace {

// The value of two characters of a time as the run time reads a number, where the point is the
// thousands separator and passed over (".5" is 5, "9." is 9); nothing when they are no number.
std::optional<double> valoreParte(const QString& due)
{
    if (vb::IsNumeric(vb::Variant(due)))
        return vb::CDbl(vb::Variant(due));
    QString cifre = due;
    cifre.remove(u'.');
    // Text made only of points, such as "..", has no digits left and is not a number.
    if (cifre.isEmpty())
        return std::nullopt;
    for (const QChar c : cifre)
        if (!c.isDigit())
            return std::nullopt;
    return cifre.toDouble();
}

// Two characters of a time; out of range or not a number reads "00". A part kept with its
// point ("9.5" gives "09..5") is refused later as no time.
QString parteOra(const QString& due, int massimo)
{
    const std::optional<double> v = valoreParte(due);
    if (!v)
        return QStringLiteral("00");
    return *v < 0 || *v > massimo ? QStringLiteral("00") : due;
}

// Lets SalvaAttivita store an empty box as null and not as empty text.
QVariant testoONull(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

}  // namespace

QString QueryEsitiElenco()
{
    return QStringLiteral("SELECT * FROM ESITIATT ORDER BY DESCR");
}

// Works by length: "9" gives "09.00", "930" gives "09.30", "1430" and "14:30" give "14.30", and
// empty text gives "00.00". Each half is then checked alone, so "2515" becomes "00.15".
QString FormattaOra(const QString& s)
{
    QString t;
    if (s.size() <= 2)
        t = s.rightJustified(2, u'0') + QStringLiteral(".00");
    else if (s.size() == 3)
        t = u'0' + s.left(1) + u'.' + s.right(2);
    else {
        // Longer text is cut to five characters, which drops the seconds: "14:30:15" is read as
        // "14:30".
        const QString c = s.size() == 4 ? s : s.left(5);
        t = c.left(2) + u'.' + c.right(2);
    }
    return parteOra(t.left(2), 23) + u'.' + parteOra(t.right(2), 59);
}

// Takes a point or a colon and optional seconds, but asks for two digits of minutes: "9.30" and
// "9:30:15" are read, "9.5" and "0930" are not.
std::optional<QTime> LeggiOra(const QString& testo)
{
    static const QRegularExpression kOra(
        QStringLiteral(R"(^\s*(\d{1,2})[.:](\d{2})(?:[.:](\d{2}))?\s*$)"));
    const QRegularExpressionMatch m = kOra.match(testo);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(),
                  m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    // The pattern checks only the digits; QTime refuses values out of range such as 24.00 or
    // 12.60.
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

QString OraRipetizione(const QString& s)
{
    // Two digits alone are taken as a full hour: "14" gives "14.00". A single "9" is not completed
    // and gives empty text, while "9:30" gives "09.30".
    QString t = s;
    if (t.size() == 2 && vb::IsNumeric(vb::Variant(t)))
        t += QStringLiteral(".00");
    const std::optional<QTime> ora = LeggiOra(t);
    return ora ? ora->toString(QStringLiteral("hh.mm")) : QString();
}

// Text that is no date gives an invalid QDate, so callers test isValid before using it.
QDate LeggiData(const QString& testo)
{
    const std::optional<double> serial = vb::parseDate(testo.trimmed());
    return serial ? vb::dateOf(*serial) : QDate();
}

std::optional<double> LeggiImporto(const QString& testo)
{
    return vb::parseNumber(testo);
}

// Unreadable text and zero both become "0"; any other amount stays as typed, without reformatting.
QString CostoLasciato(const QString& testo)
{
    const std::optional<double> v = LeggiImporto(testo);
    return !v || *v == 0 ? QStringLiteral("0") : testo;
}

// The days run from the planned date to today while the activity is open, and to the execution
// date once done. Planned on the 10th and open on the 13th gives 3; planned on the 15th gives -2.
StatoSvolta ChkStato(bool svolta, const QString& data, const QString& dataEsec, const QDate& oggi)
{
    StatoSvolta s;
    s.dataEsec = dataEsec;
    const QDate pianificata = LeggiData(data);
    if (!svolta) {
        s.caption = QStringLiteral("Da svolgere");
        if (pianificata.isValid())
            s.giorni = int(pianificata.daysTo(oggi));
        return s;
    }
    s.caption = QStringLiteral("Svolta");
    // "00:00:00" counts as no date, like empty text, and today is filled in. A date already
    // present is kept, even when it is not today.
    if (s.dataEsec.isEmpty() || s.dataEsec == u"00:00:00")
        s.dataEsec = oggi.toString(QStringLiteral("dd/MM/yyyy"));
    // If either date cannot be read, giorni keeps the initial value of StatoSvolta.
    if (const QDate esec = LeggiData(s.dataEsec); esec.isValid() && pianificata.isValid())
        s.giorni = int(pianificata.daysTo(esec));
    return s;
}

// Reports only the first problem, with the box it belongs to. The client or firm is required only
// for lists of type "C" or "D", and both use codcli.
std::optional<ProblemaDati> ValidaDati(const DettaglioAttivita& d, const QString& TipoAttElenco)
{
    if (!LeggiData(d.data).isValid())
        return ProblemaDati{QStringLiteral("Data non valida"), kCasData};
    if (!LeggiOra(d.ora))
        return ProblemaDati{QStringLiteral("Ora non valida"), kCasOra};
    if (TipoAttElenco == u"C" && d.codcli.isEmpty())
        return ProblemaDati{QStringLiteral("Cliente non definito"), kCasCliente};
    if (TipoAttElenco == u"D" && d.codcli.isEmpty())
        return ProblemaDati{QStringLiteral("Fornitore non definito"), kCasDitta};
    if (d.tipo.isEmpty())
        return ProblemaDati{QStringLiteral("Tipo attivita non definita"), kCasTipo};
    if (d.agente.isEmpty())
        return ProblemaDati{QStringLiteral("Agente non definito"), kCasAgente};
    return std::nullopt;
}

// A limited login signs with its own agent code, the value PuoEliminare looks for; the others
// share kCreatoreAmministratore.
QString CreatoreAttivita(const common::LoginState& login)
{
    return login.UtenteLimitato ? login.CodAgenteUtente : kCreatoreAmministratore;
}

int AggiungiAttivita(db::Database& db, const NuovaRiga& n, const common::LoginState& login,
                     const QDateTime& adesso)
{
    // The condition matches nothing, so no existing rows are loaded: the recordset only supplies
    // the columns for the new one.
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM NOTECLI WHERE FALSE"));
    rs.addNew();
    if (n.TipoAttElenco == u"C")
        rs.setValue(QStringLiteral("CODCLI"), n.DefaultCliente);
    else if (n.TipoAttElenco == u"D")
        rs.setValue(QStringLiteral("CODCLI"), n.CodDitta);
    rs.setValue(QStringLiteral("DATA"), adesso);
    rs.setValue(QStringLiteral("AGENTE"), n.DefaultAgente);
    rs.setValue(QStringLiteral("TIPO"), n.DefaultTipo);
    rs.setValue(QStringLiteral("STATO"), QString());
    rs.setValue(QStringLiteral("ID_PIANO"), n.CodPiano);
    rs.setValue(QStringLiteral("COSTO"), 0.0);
    rs.setValue(QStringLiteral("TIPOATT"), n.TipoAttElenco);
    rs.setValue(QStringLiteral("LastUpdate"), adesso);
    rs.setValue(QStringLiteral("CREATOR"), CreatoreAttivita(login));
    rs.update();
    // After update the new row is not the current one; moving to it is what makes its generated
    // ID_ATTIV readable.
    rs.setBookmark(rs.lastModified());
    return rs.value(QStringLiteral("ID_ATTIV")).toInt();
}

// Expects text that has passed ValidaDati, since nothing is refused here: an unreadable time would
// be saved as midnight and an unreadable cost as 0.
void SalvaAttivita(db::Database& db, int idAttiv, const DettaglioAttivita& d,
                   const QDateTime& adesso)
{
    const QDateTime quando(LeggiData(d.data), LeggiOra(d.ora).value_or(QTime(0, 0)));
    const QDate esec = LeggiData(d.dataEsec);
    // Values follow the order of the placeholders. Seconds are dropped from DATA; priority is cut
    // to 2 characters, days to 6 and outcome to 50.
    db.execute(QStringLiteral(
                   "UPDATE NOTECLI SET DATA = ?, STATO = ?, PRIORITA = ?, LastUpdate = ?, "
                   "TIPO = ?, AGENTE = ?, CODCLI = ?, CODFORCASOAGENTE = ?, TESTO2 = ?, "
                   "COSTO = ?, DATAESEC = ?, GIORNI = ?, ESITO = ? WHERE ID_ATTIV = ?"),
               db::ExecuteMode::FailOnError,
               {QDateTime(quando.date(), QTime(quando.time().hour(), quando.time().minute())),
                d.svolta ? QStringLiteral("S") : QString(), d.priorita.left(2), adesso,
                testoONull(d.tipo), testoONull(d.agente), testoONull(d.codcli),
                testoONull(d.ditta2), d.note, LeggiImporto(d.costo).value_or(0.0),
                esec.isValid() ? QVariant(QDateTime(esec, QTime(0, 0))) : QVariant(),
                d.giorni.left(6), testoONull(d.esito.left(50)), idAttiv});
}

void CancellaAttivita(db::Database& db, int idAttiv)
{
    db.execute(QStringLiteral("DELETE FROM NOTECLI WHERE ID_ATTIV = ?"),
               db::ExecuteMode::FailOnError, {idAttiv});
}

db::Recordset ApriAttivita(db::Database& db, int idAttiv)
{
    return db.openRecordset(QStringLiteral("SELECT * FROM NOTECLI WHERE ID_ATTIV = ?"),
                            db::RecordsetType::Snapshot, {idAttiv});
}

// Activities a limited login may not delete are skipped without a message, so the count returned
// can be lower than the size of the selection.
int EliminaAttivita(db::Database& db, const QList<int>& selezione,
                    const common::LoginState& login)
{
    int tolte = 0;
    db::Transaction tx(db);
    for (int i = int(selezione.size()) - 1; i >= 0; --i) {
        if (login.UtenteLimitato) {
            db::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT CREATOR FROM NOTECLI WHERE ID_ATTIV = ?"),
                db::RecordsetType::Snapshot, {selezione.at(i)});
            // The creator is read from the database at this moment, and a row no longer there is
            // skipped. The value_or only matters for an unlimited login, which does not enter this
            // branch.
            if (rs.eof() || !PuoEliminare(login, rs.value(0)).value_or(true))
                continue;
        }
        CancellaAttivita(db, selezione.at(i));
        ++tolte;
    }
    tx.commit();
    return tolte;
}

}  // namespace ordivo::planning
