// Due test, period, print set-up and run record of the automatic operations.
#include "statistics/orderreports/FOpAutoLogic.h"

#include "statistics/orderreports/OpAutoFile.h"

#include "common/ArrotondaValore.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ErrorNumbers.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

namespace ordivo::statistics {

namespace {

// Decides when an automatic operation is due, which days it covers and what its report receives.
// Each group's Config text is read by position: character 0 switches the group on, 1 sets the
// schedule, 2 the unit of the period and 3 its position relative to today. OpDaEseguire uses the
// first two, PeriodoOperazione the last two. RegistraEsecuzione writes the date that
// ultimaEsecuzione later reads, which is how a run today keeps most schedules from coming due
// again the same day. This constant stands in for a missing date.
const QDate kMaiEseguita(1900, 1, 1);
const QDate kDataZero(1899, 12, 30);

QChar carattere(const QString& config, int posizione)
{
    // A position past the end gives a null character, which equals none of the digits tested, so a
    // short Config falls into the default branches instead of reading out of range.
    return posizione < config.size() ? config.at(posizione) : QChar();
}

QDate ultimaEsecuzione(const QString& codOp)
{
    const QString testo = OpAutoFile::read(codOp, QStringLiteral("DataEsecuzione"),
                                           OpAutoFile::kMaxData);
    const std::optional<double> serial = vb::parseDate(testo);
    // Text that does not parse as a date counts as never run, so it cannot hold a group back.
    return serial ? vb::dateOf(*serial) : kMaiEseguita;
}

QDate fineMese(const QDate& giorno)
{
    return QDate(giorno.year(), giorno.month(), giorno.daysInMonth());
}

QDate inizioMese(const QDate& giorno)
{
    return QDate(giorno.year(), giorno.month(), 1);
}

Periodo periodoCorrente(QChar unita, const QDate& oggi)
{
    if (unita == u'0')
        return {oggi, oggi};
    if (unita == u'1') {
        // Qt numbers the days from Monday 1 to Sunday 7. Thursday 7 March 2024 is day 4, so three
        // days are taken off and the week runs from Monday 4 to Sunday 10 March.
        const QDate lunedi = oggi.addDays(1 - oggi.dayOfWeek());
        return {lunedi, lunedi.addDays(6)};
    }
    if (unita == u'2')
        return {inizioMese(oggi), fineMese(oggi)};
    return {kDataZero, kDataZero};
}

// A report-formula date literal: Date(2024,3,7).
QString dataFormula(const QDate& d)
{
    return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

QString dataTitolo(const QDate& d)
{
    return vb::Format(vb::Variant::date(d), QStringLiteral("dd/mmm/yyyy"));
}

QString tra(const QString& campo, const Periodo& p, const char* congiunzione)
{
    // Both ends are included. The result has no outer parentheses, so callers may join it to other
    // conditions with AND, but an OR beside it would need its own.
    return QLatin1Char('{') + campo + QStringLiteral("} >= ") + dataFormula(p.inizio)
        + QLatin1Char(' ') + QLatin1String(congiunzione) + QStringLiteral(" {") + campo
        + QStringLiteral("} <= ") + dataFormula(p.fine);
}

QString descrValuta(const ValutaStampa& valuta)
{
    // The currency's name is the user's text: an apostrophe in it must stay text.
    return common::FormulaTextLiteral(QStringLiteral("Tutti gli importi sono espressi in ")
                                      + valuta.valuta);
}

}  // namespace

QDate DataOdierna()
{
    return vb::dateOf(vb::Date());
}

bool OpDaEseguire(const QString& codOp, const QDate& oggi)
{
    try {
        const QString config = OpAutoFile::read(codOp, QStringLiteral("Config"));
        // A group that is switched off, or has no Config, stops here before its last run date is
        // read.
        if (carattere(config, 0) != u'1')
            return false;
        const bool nonOggi = ultimaEsecuzione(codOp) != oggi;
        // '0' is due at every check, even after a run today; '1' once a day; '2' on Mondays and
        // '3' on the first of the month, both until that day's run is recorded.
        switch (carattere(config, 1).unicode()) {
        case u'0': return true;
        case u'1': return nonOggi;
        case u'2': return nonOggi && oggi.dayOfWeek() == Qt::Monday;
        case u'3': return nonOggi && oggi.day() == 1;
        default: return false;
        }
    } catch (const std::exception&) {
        return false;  // an unreadable file is no reason to stop the start
    }
}

Periodo PeriodoOperazione(const QString& config, const QDate& oggi)
{
    // Only an empty Config gets this default, which means yesterday: on 7 March both ends are 6
    // March.
    const QString testo = config.isEmpty() ? QStringLiteral("0000") : config;
    const QChar unita = carattere(testo, 2);
    Periodo p = periodoCorrente(unita, oggi);
    // '0' moves the period back by one unit and '2' forward by one; any other character keeps the
    // current one.
    const QChar riferimento = carattere(testo, 3);
    if (riferimento == u'0') {
        if (unita == u'0') {
            p = {oggi.addDays(-1), oggi.addDays(-1)};
        } else if (unita == u'1') {
            p = {p.inizio.addDays(-7), p.fine.addDays(-7)};
        } else {
            // Months differ in length, so the new end is taken from the old start, and the start
            // from that new end. March 2024 gives 29 February, then 1 February; swapping the two
            // lines would lose the old start.
            p.fine = p.inizio.addDays(-1);
            p.inizio = inizioMese(p.fine);
        }
    } else if (riferimento == u'2') {
        if (unita == u'0') {
            p = {oggi.addDays(1), oggi.addDays(1)};
        } else if (unita == u'1') {
            p = {p.inizio.addDays(7), p.fine.addDays(7)};
        } else {
            // The mirror of the step back: the end of March plus one day is 1 April, and that date
            // gives 30 April.
            p.inizio = p.fine.addDays(1);
            p.fine = fineMese(p.inizio);
        }
    }
    return p;
}

ValutaStampa ValutaDiRiferimento(db::Database& db)
{
    ValutaStampa v;
    v.valuta = common::RicavaValutaRiferimento(db);
    // The factor is looked up by the currency's name, so the name has to be read first.
    v.fattore = static_cast<float>(common::RicavaFattoreConversione(db, v.valuta));
    return v;
}

StampaOperazione StampaOrdCons(const Periodo& periodo, const ValutaStampa& valuta)
{
    StampaOperazione s;
    s.report = QStringLiteral("StatVe02.rpt");
    // The text ends in "AND " with its space because the period condition from tra follows
    // directly.
    s.selezione = QStringLiteral("{VENDITE.TIPODEP} = 'Ordine' AND {VENDITE.STATO} = 'A'"
                                 " AND {DETT_ORD.QTA} > {DETT_ORD.LIB2} AND ")
        + tra(QStringLiteral("DETT_ORD.DATCONS"), periodo, "AND");
    s.titolo = QStringLiteral("Stampa ordini da consegnare alla data odierna");
    s.formule = {
        {QStringLiteral("ExtFattConv"),
         QLatin1Char('\'') + common::FormattaNumeroFormula(valuta.fattore) + QLatin1Char('\'')},
        {QStringLiteral("DescrValuta"), descrValuta(valuta)},
        {QStringLiteral("ExtPeriodo"), QStringLiteral("'Periodo dal ") + dataTitolo(periodo.inizio)
                                           + QStringLiteral(" al ") + dataTitolo(periodo.fine)
                                           + QLatin1Char('\'')},
    };
    return s;
}

StampaOperazione StampaScadPag(const Periodo& periodo, const ValutaStampa& valuta)
{
    StampaOperazione s;
    s.report = QStringLiteral("Stascad.rpt");
    // ScriviPeriodoConfig must have filled this table before the report is delivered;
    // FOpAuto::StampaScadPag does so.
    s.tabelleStampe = QStringLiteral("CONFIG|");
    // A due date whose paid amount was never filled in is unpaid, not unknown.
    s.selezione = tra(QStringLiteral("PAGAM.SCADENZA"), periodo, "and")
        + QStringLiteral(" AND (IsNull({PAGAM.PAGATO}) OR ABS({PAGAM.PAGATO}) < "
                         "ABS({PAGAM.IMPORTO}))");
    s.titolo = QStringLiteral("Stampa scadenze di pagamento dei clienti");
    s.formule = {
        {QStringLiteral("ExtFattConv"),
         QLatin1Char('"') + common::FormattaNumeroFormula(valuta.fattore) + QLatin1Char('"')},
        {QStringLiteral("DescrValuta"), descrValuta(valuta)},
    };
    return s;
}

StampaOperazione StampaClientiRicontattare(const Periodo& periodo)
{
    StampaOperazione s;
    s.report = QStringLiteral("StaClid2.rpt");
    // The period is used twice, here to select the records and below as words in the heading.
    s.selezione = tra(QStringLiteral("CLIENTI.DATA_RICH"), periodo, "and");
    s.titolo = QStringLiteral("Stampa clienti selezionati per data richiamare");
    s.formule = {{QStringLiteral("Ext_Intest"),
                  QStringLiteral("'Clienti da ricontattare (periodo dal ")
                      + dataTitolo(periodo.inizio) + QStringLiteral(" al ")
                      + dataTitolo(periodo.fine) + QStringLiteral(")'")}};
    return s;
}

void ScriviPeriodoConfig(db::Database& scratch, const Periodo& periodo)
{
    db::Recordset rs = scratch.openRecordset(QStringLiteral("CONFIG"));
    // An empty table first gets a blank row, and moveFirst makes it current, so the edit below
    // always has a row to work on. Where rows exist, only the first is changed.
    if (rs.eof()) {
        rs.addNew();
        rs.update();
        rs.moveFirst();
    }
    rs.edit();
    rs.setValue(QStringLiteral("DATA1"), periodo.inizio);
    rs.setValue(QStringLiteral("DATA2"), periodo.fine);
    rs.update();
    rs.close();
}

void RegistraEsecuzione(const QString& codOp, const QDate& oggi)
{
    try {
        // Day and month are padded to two digits, so 7 March 2024 is stored as 07/03/2024.
        OpAutoFile::write(codOp, QStringLiteral("DataEsecuzione"),
                          oggi.toString(QStringLiteral("dd/MM/yyyy")));
    } catch (const ordivo::Error& e) {
        // Only a denied or locked file is tolerated; any other error goes on to the caller.
        if (e.number() != settings::err::FileAccess && e.number() != settings::err::FileLocked)
            throw;
    }
}

}  // namespace ordivo::statistics
