/*
 * Turns the texts of the repeat panel into dated NOTECLI rows. VerificaRipetizione and
 * CreaRipetizione read the dates and the interval with the same readers, so an empty message list
 * means the series gets valid dates and a step of at least 1. CreaRipetizione does not repeat the
 * checks: unreadable dates or interval give an empty series, no insert and a return of 0.
 */
#include "planning/FPianif_DETTLogicRepeat.h"

#include "planning/FPianif_DETTLogicEntry.h"

#include "common/GiornoFestivo.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace ordivo::planning {

namespace {

// Returns 0 for no usable interval, as the accepted range starts at 1. Three digits at most keep
// toInt from overflowing; "400" passes the pattern but not the range, and gives 0.
int intervallo(const QString& testo)
{
    static const QRegularExpression kIntero(QStringLiteral(R"(^\s*\d{1,3}\s*$)"));
    if (!kIntero.match(testo).hasMatch())
        return 0;
    const int n = testo.trimmed().toInt();
    return n >= 1 && n <= 365 ? n : 0;
}

}  // namespace

QList<QDate> SerieRipetuta(const QDate& inizio, const QDate& fine, int giorni, bool saltaSabato,
                           bool saltaDomenica)
{
    QList<QDate> out;
    if (!inizio.isValid() || !fine.isValid() || giorni < 1)
        return out;
    QDate d = inizio;
    for (;;) {
        d = d.addDays(giorni);
        // The end is exclusive and is tested before the holiday shift. From 3 to 12 March by 3
        // days, with no holidays, 6 and 9 are kept and 12 ends the loop.
        if (fine <= d)
            break;
        // Works on d itself, so the next step counts from the moved date: with both weekend flags
        // set and a step of 7, Saturday 8 March 2025 becomes Monday 10, and the next date is the
        // 17th.
        while (common::GiornoFestivo(d, saltaSabato, saltaDomenica))
            d = d.addDays(1);
        out << d;
    }
    return out;
}

QStringList VerificaRipetizione(const Ripetizione& r)
{
    QStringList out;
    if (!LeggiData(r.dataIni).isValid())
        out << QStringLiteral("Data di inizio non valida");
    if (!LeggiData(r.dataFin).isValid())
        out << QStringLiteral("Data di fine non valida");
    if (r.tipo.isEmpty())
        out << QStringLiteral("Attività non definita");
    if (r.agente.isEmpty())
        out << QStringLiteral("Agente non definito");
    if (intervallo(r.giorni) == 0)
        out << QStringLiteral("Giorni per ripetere attività non definiti o non validi");
    return out;
}

int CreaRipetizione(db::Database& db, const Ripetizione& r, const QString& codcli,
                    const QString& tipoAtt, const QDateTime& adesso)
{
    const QList<QDate> date = SerieRipetuta(LeggiData(r.dataIni), LeggiData(r.dataFin),
                                            intervallo(r.giorni), r.saltaSabato,
                                            r.saltaDomenica);
    // A time that cannot be read becomes midnight; VerificaRipetizione has no message for it.
    const QTime ora = LeggiOra(r.ora).value_or(QTime(0, 0));
    db::Transaction tx(db);
    for (const QDate& d : date)
        db.execute(QStringLiteral("INSERT INTO NOTECLI (CODCLI, STATO, DATA, AGENTE, TIPO, TESTO2, "
                                  "TIPOATT, LastUpdate) VALUES (?, '', ?, ?, ?, ?, ?, ?)"),
                   db::ExecuteMode::FailOnError,
                   {codcli, QDateTime(d, ora), r.agente, r.tipo,
                    QStringLiteral("Attività periodica automatica"), tipoAtt, adesso});
    tx.commit();
    return int(date.size());
}

}  // namespace ordivo::planning
