// The codes and the period bounds go to the engine as parameters: a code with an apostrophe
// finds its rows, and the bounds need no literal form of any engine.
#include "tools/vozivur/FrmVozivurLogicVista.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <cmath>

namespace ordivo::vozivur {

namespace {

// In Jet SQL, + with a Null operand gives Null, so each nullable field goes through
// IIF(ISNULL(...)) or one missing value would blank the whole address or phone text. The ' # '
// separator comes with the number after it: with no TEL and a CELL of 333 the text is " # 333".
// The string ends without a space, so whatever is appended must begin with one.
const char* const kQueryContatti =
    "SELECT NOMINATIVO,FILIALE,IIF(ISNULL(INDIRIZZO),'',INDIRIZZO) + ' ' + "
    "IIF(ISNULL(CAP),'',CAP) + ' ' +IIF(ISNULL(LOCALITA),'',LOCALITA) +' '+"
    "IIF(ISNULL(PROV),'','('+ PROV + ')') AS CMP_INDIRIZZO,IIF(ISNULL(TEL),'',TEL) + "
    "IIF(ISNULL(CELL),'',' # ' + CELL) + IIF(ISNULL(FAX),'',' # ' + FAX) AS CMP_TELEFONI,"
    "EMAIL AS CMP_EMAIL FROM CONTATTI_DITTE";

// The inner join drops notes whose CODCLI matches no client. The trailing space is needed, because
// ApriAttivita appends its WHERE directly.
const char* const kQueryAttivita =
    "SELECT DATA,CLIENTI.RAGSOC AS CMP_RAGSOC,IIF(ISNULL(CLIENTI.INDIR),'',CLIENTI.INDIR) + ' ' "
    "+ IIF(ISNULL(CLIENTI.CAP),'',CLIENTI.CAP) + ' ' +IIF(ISNULL(CLIENTI.LOC),'',CLIENTI.LOC) "
    "+' '+IIF(ISNULL(CLIENTI.PROV),'','('+ CLIENTI.PROV + ')') AS CMP_INDIRIZZO,"
    "IIF(ISNULL(CLIENTI.TEL_UF),'',CLIENTI.TEL_UF) + IIF(ISNULL(CLIENTI.TEL_AB),'',' # ' + "
    "CLIENTI.TEL_AB) + IIF(ISNULL(CLIENTI.PORT),'',' # ' + CLIENTI.PORT) + "
    "IIF(ISNULL(CLIENTI.FAX),'',' # ' + CLIENTI.FAX) AS CMP_TELEFONI  FROM NOTECLI INNER JOIN "
    "CLIENTI ON  NOTECLI.CODCLI=CLIENTI.CODICE ";

// A box's text as a day/month/year date.
std::optional<QDate> dataDelTesto(const QString& testo)
{
    const std::optional<double> serial = vb::parseDate(testo);
    if (!serial)
        return std::nullopt;
    return vb::dateOf(*serial);
}

// Writes the fallback date back into testo, so the caller's text and the period returned always
// agree.
QDate dataDellaCasella(QString& testo, const QDate& oggi)
{
    if (const std::optional<QDate> d = dataDelTesto(testo); d && d->isValid())
        return *d;
    testo = oggi.toString(QStringLiteral("dd/MM/yyyy"));
    return oggi;
}

ui::GridColumn colonna(const char* caption, const char* field, double larghezza,
                       const char* formato = "", bool visibile = true)
{
    ui::GridColumn c = ui::lockedColumn(QString::fromUtf8(caption), QLatin1String(field),
                                        QLatin1String(formato));
    // Each width is rounded on its own, so the total can miss the grid's width by a few twips: for
    // 1001 the contact columns come to 300, 150, 200, 200 and 150, which is 1000.
    c.width = int(std::lround(larghezza));
    c.visible = visibile;
    return c;
}

}  // namespace

QStringList VociPeriodo()
{
    // The order must follow the kPeriodo constants, since RicavaPeriodo takes the position in this
    // list as its index.
    return {QStringLiteral("Odierne"), QStringLiteral("Questa settimana"),
            QStringLiteral("Questo mese"), QStringLiteral("Dal ...")};
}

Periodo RicavaPeriodo(int indice, const QDate& oggi, QString& dal, QString& al)
{
    switch (indice) {
    case kPeriodoSettimana: {
        // Saturday to Friday, as the agency's week has always run here.
        const QDate inizio = oggi.addDays(-oggi.dayOfWeek() - 1);
        return {inizio, inizio.addDays(6)};
    }
    case kPeriodoMese: {
        const QDate inizio(oggi.year(), oggi.month(), 1);
        // Going to the first of the next month and one day back gives the right end for every
        // month length: 1 February 2024 becomes 1 March, then 29 February.
        return {inizio, inizio.addMonths(1).addDays(-1)};
    }
    case kPeriodoDal: {
        // The two dates are taken as typed and not put in order; a first day after the last
        // matches no activity.
        const QDate inizio = dataDellaCasella(dal, oggi);
        return {inizio, dataDellaCasella(al, oggi)};
    }
    // Today's activities, and also any index outside the list, such as the -1 of a combo box with
    // nothing chosen.
    default:
        return {oggi, oggi};
    }
}

db::Recordset ApriContatti(db::Database& db, const QString& codice, const QString& tipo)
{
    // The values are bound by position, so codice and tipo must stay in the order of the question
    // marks.
    return db.openPagedDynaset(QLatin1String(kQueryContatti)
                                   + QStringLiteral(" WHERE COD_DITTA = ? AND TIPO = ? "
                                                    "ORDER BY NOMINATIVO"),
                               {codice, tipo});
}

db::Recordset ApriAttivita(db::Database& db, const QString& codAgente, const Periodo& periodo)
{
    // UTC has no daylight-saving changes, so both times exist on every date.
    const QDateTime dal(periodo.inizio, QTime(0, 0, 0), Qt::UTC);
    // DATA carries a time as well, so a bound at midnight would lose the last day's activities.
    const QDateTime al(periodo.fine, QTime(23, 59, 59), Qt::UTC);
    return db.openPagedDynaset(
        QLatin1String(kQueryAttivita)
            + QStringLiteral("WHERE NOTECLI.AGENTE = ? AND DATA >= ? AND DATA <= ? "
                             "ORDER BY DATA"),
        {codAgente, dal, al});
}

QList<ui::GridColumn> ColonneContatti(int larghezza)
{
    const double w = larghezza;
    return {colonna("Nominativo", "NOMINATIVO", w * 0.30),
            colonna("Filiale/Settore", "FILIALE", w * 0.15),
            colonna("Indirizzo", "CMP_INDIRIZZO", w * 0.20),
            colonna("Telefoni", "CMP_TELEFONI", w * 0.20),
            colonna("E-Mail", "CMP_EMAIL", w * 0.15)};
}

QList<ui::GridColumn> ColonneAttivita(int larghezza, bool odierne)
{
    const double w = larghezza;
    // With a single day the date is the same on every row: its column stays but is hidden with no
    // width, and the client column takes up the room. DATA is bound twice, once formatted as date
    // and once as time.
    if (odierne)
        return {colonna("Data", "DATA", 0, "dd-mmm-yyyy", false),
                colonna("Ora", "DATA", w * 0.10, "hh:mm"),
                colonna("Cliente", "CMP_RAGSOC", w * 0.40),
                colonna("Indirizzo", "CMP_INDIRIZZO", w * 0.25),
                colonna("Telefoni", "CMP_TELEFONI", w * 0.25)};
    return {colonna("Data", "DATA", w * 0.10, "dd-mmm-yyyy"),
            colonna("Ora", "DATA", w * 0.10, "hh:mm"),
            colonna("Cliente", "CMP_RAGSOC", w * 0.30),
            colonna("Indirizzo", "CMP_INDIRIZZO", w * 0.30),
            colonna("Telefoni", "CMP_TELEFONI", w * 0.20)};
}

QString TitoloContatti(const QString& tipo, const QString& nome)
{
    // Only an exact capital C gives the client caption; any other tipo is captioned as a firm.
    return (tipo == u'C' ? QStringLiteral("Contatti del cliente [")
                         : QStringLiteral("Contatti della ditta ["))
        + nome + u']';
}

QString TitoloAttivita(const QString& nome)
{
    return QStringLiteral("Attivita per l'agente [") + nome + u']';
}

}  // namespace ordivo::vozivur
