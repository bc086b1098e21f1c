// A client's monthly totals for one firm and for all firms, this year and the two before, with
// each year's change against the year before it.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace ordivo::statistics {

// Where the amounts of a kind come from: "O" orders, "P" offers, anything else invoices.
struct SorgenteTotVF {
    QString tabella;
    QString campoDitta;
    QString condizione;
    QString campoImporto;
    QString caption;
    QString parola;  // " ordini ", " offerte ", " fatture "
};
SorgenteTotVF SorgentePerTipo(const QString& tipo);

// "Anno 2026 ordini ditta:" for the column of that year.
QString IntestazioneAnno(const QString& tipo, int anno);

// The statement reading the client's documents since 1 January of the year before last.
QString QueryTotVF(const QString& tipo, const QString& codcli, int anno);

struct DocumentoTotVF {
    QDate data;
    QString ditta;
    double importo = 0;  // in the document's currency
    double fattconv = 1;
};
QList<DocumentoTotVF> LeggiDocumentiTotVF(db::Database& db, const QString& tipo,
                                          const QString& codcli, int anno);

// Index 0 the current year, 1 the year before, 2 the one before that; months 0 to 11.
struct TotaliTotVF {
    std::array<std::array<double, 12>, 3> ditta{};
    std::array<std::array<double, 12>, 3> tutte{};
    std::array<double, 3> totDitta{};
    std::array<double, 3> totTutte{};
};

// The same day and month in an earlier year; 29 February counts as 28 there.
QDate StessoGiorno(const QDate& oggi, int anno);

// Sums each document in the reference currency into its month; with stessoPeriodo the earlier
// years stop at today's day and month. Totals add the cells rounded to cents.
TotaliTotVF CalcolaTotali(const QList<DocumentoTotVF>& documenti, const QString& ditta, int anno,
                          const QDate& oggi, bool stessoPeriodo);

// A cell as the window shows it: rounded to cents, "###,###,##0.00;;0".
QString TestoImporto(double valore);
// The change of nuovo against vecchio in whole percent, empty unless vecchio is above 0.
QString TestoScostamento(double nuovo, double vecchio);

}  // namespace ordivo::statistics
