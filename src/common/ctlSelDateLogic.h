// The period picker's periods and the texts hosts build from them: database and report-formula
// conditions, descriptions and checks; no widgets here.
#pragma once

#include "common/IntervDataLogic.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace ordivo::common {

// One row of the picker; dates are kept as the texts the row shows.
struct Periodo {
    QString nome;
    QString inizio;
    QString fine;
    bool selezionato = false;
    bool attivo = true;
};

// Arguments come in triples (name, start, end); a start or end may be a date or a text. The
// number of periods is n / 3 rounded half to even; a missing piece of the last triple is empty.
QList<Periodo> CreaPeriodi(const QVariantList& arguments);
// A date as a cell shows it: "dd/mm/yyyy", empty for the zero date (30/12/1899) or no date.
QString TestoCellaData(const QDate& date);

bool SelPeriodoOk(const Periodo& p);
// Both periods valid and `contenuto` wholly inside `contenitore`.
bool PeriodoContenuto(const Periodo& contenitore, const Periodo& contenuto);
// Ticked, 1 January to 31 December of one year.
bool InteroAnno(const Periodo& p);

// "CAMPO>=#mm/dd/yyyy# AND CAMPO <=#mm/dd/yyyy#"; a text that is not a date stands unchanged.
QString QuerySqlPeriodo(const Periodo& p, const QString& campo);
// Inclusion 0: the record's interval inside the period; 1: either end inside; others: "".
QString QuerySqlPeriodoEx(const Periodo& p, const QString& campoIni, const QString& campoFine,
                          int tipoInclusione);
// "{CAMPO} >= Date(y,m,d) AND {CAMPO} <= Date(y,m,d)"; empty when a text is not a date.
QString QueryCrystalPeriodo(const Periodo& p, const QString& campo);
QString Descrizione_Periodo(const Periodo& p);

// The month entry of the quick menu: year of the row's start when it is a date, else this year.
DateRange PeriodoMeseRiga(const Periodo& p, int month, const QDate& today);
// The five years the year submenu offers: this year - 3 .. this year + 1.
QList<int> AnniMenu(const QDate& today);

}  // namespace ordivo::common
