// The week agenda's reading, writing and print selection.
#include "planning/WeekLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace ordivo::planning {

namespace {

// Rows are looked up by day range, so a day stored with a time of day still counts as its day.
const QString kRangeWhere = QStringLiteral(" WHERE GIORNO >= ? AND GIORNO < ?");

QString dataReport(const QDate& d, const QString& giorno)
{
    return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(giorno);
}

QString selezione(const QDate& inizio, const QDate& fine, const QString& giornoInizio)
{
    return QStringLiteral("{AGENDA.giorno}>= ") + dataReport(inizio, giornoInizio) +
           QStringLiteral(" AND {AGENDA.giorno}<= ") +
           dataReport(fine, QString::number(fine.day())) + QStringLiteral(" ");
}

// The archive keeps CR LF between lines, as every other text of it; the boxes hold LF.
QString comeArchiviato(const QString& testo)
{
    return QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\n', QStringLiteral("\r\n"));
}

QString comeMostrato(const QString& testo)
{
    return QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

int posizioneNellaSettimana(const QDate& giorno)
{
    return giorno.dayOfWeek() - 1;
}

QDate lunediDellaSettimana(const QDate& giorno)
{
    return giorno.addDays(-posizioneNellaSettimana(giorno));
}

QString togliSpazi(const QString& testo)
{
    qsizetype a = 0;
    qsizetype b = testo.size();
    while (a < b && testo[a] == QLatin1Char(' '))
        ++a;
    while (b > a && testo[b - 1] == QLatin1Char(' '))
        --b;
    return testo.mid(a, b - a);
}

TestiSettimana CaricaSettimana(db::Database& db, const QDate& lunedi)
{
    TestiSettimana testi;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT GIORNO, TESTO FROM AGENDA") +
                                            kRangeWhere + QStringLiteral(" ORDER BY GIORNO"),
                                        db::RecordsetType::Snapshot,
                                        {QDateTime(lunedi, QTime(0, 0)),
                                         QDateTime(lunedi.addDays(7), QTime(0, 0))});
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 i = lunedi.daysTo(rs.value(0).toDateTime().date());
        if (i >= 0 && i < 7 && testi[size_t(i)].isEmpty())
            testi[size_t(i)] = comeMostrato(rs.value(1).toString());
    }
    return testi;
}

QString SalvaSettimana(db::Database& db, const QDate& lunedi, const TestiSettimana& testi)
{
    QString risposta;
    db::Transaction tx(db);
    for (int i = 0; i < 7; ++i) {
        const QDate giorno = lunedi.addDays(i);
        const QString testo = togliSpazi(testi[size_t(i)]);
        db.execute(QStringLiteral("DELETE FROM AGENDA") + kRangeWhere,
                   db::ExecuteMode::FailOnError,
                   {QDateTime(giorno, QTime(0, 0)), QDateTime(giorno.addDays(1), QTime(0, 0))});
        if (testo.isEmpty()) {
            risposta += QLatin1Char('0');
            continue;
        }
        risposta += QLatin1Char('1');
        db.execute(QStringLiteral("INSERT INTO AGENDA (GIORNO, TESTO) VALUES (?, ?)"),
                   db::ExecuteMode::FailOnError, {giorno, comeArchiviato(testo)});
    }
    tx.commit();
    return risposta;
}

std::vector<bool> GiorniConNote(db::Database& db, const QDate& inizio, int n)
{
    std::vector<bool> flags(size_t(std::max(n, 0)), false);
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT GIORNO FROM AGENDA") + kRangeWhere,
                                        db::RecordsetType::Snapshot,
                                        {QDateTime(inizio, QTime(0, 0)),
                                         QDateTime(inizio.addDays(n), QTime(0, 0))});
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 i = inizio.daysTo(rs.value(0).toDateTime().date());
        if (i >= 0 && i < n)
            flags[size_t(i)] = true;
    }
    return flags;
}

int UltimoDelMese(const QString& mese, int anno)
{
    static const QString mesi[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    for (int m = 1; m <= 12; ++m)
        if (mese == mesi[m - 1])
            return QDate(anno, m, 1).daysInMonth();
    return 0;
}

StampaPlanning ComponiStampaPlanning(int tipo, const QDate& lunedi)
{
    StampaPlanning s;
    if (tipo == 0) {
        const QDate domenica = lunedi.addDays(6);
        s.selezione = selezione(lunedi, domenica, QString::number(lunedi.day()));
        const QString formato = QStringLiteral("dd/MM/yyyy");
        s.periodo = QStringLiteral("'Settimana dal ") + lunedi.toString(formato) +
                    QStringLiteral(" al ") + domenica.toString(formato) + QStringLiteral("'");
        s.tipoPlanning = QStringLiteral("'Planning settimanale'");
    } else if (tipo == 1) {
        const int ultimo = UltimoDelMese(QString::number(lunedi.month()), lunedi.year());
        s.selezione = selezione(lunedi, QDate(lunedi.year(), lunedi.month(), ultimo),
                                QStringLiteral("01"));
        s.tipoPlanning = QStringLiteral("'Planning mensile'");
    } else {
        s.tipoPlanning = QStringLiteral("'Planning totale'");
    }
    return s;
}

}  // namespace ordivo::planning
