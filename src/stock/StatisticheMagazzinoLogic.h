// The three stock reports' file names and selection formulas, and the period row the moved
// products report reads from CONFIG.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

namespace ordivo::stock {

// Moved products.
struct SceltaMovimentati {
    bool giornaliero = true;  // "Report giornaliero"
    bool scarichi = true, carichi = false;
    bool perDitta = false, unaDitta = false, unProdotto = false;
    QString ditta, prodotto;
    bool perInteressato = false;
    int interessato = 0;  // 0 all clients, 1 all suppliers, 2 one client, 3 one supplier
    QString codInteressato;
};
QString NomeReportMovimentati(const SceltaMovimentati& s);
QString FormulaMovimentati(const SceltaMovimentati& s);
// CONFIG emptied and given the one row of the period.
void ScriviPeriodo(db::Database& scratch, const QDate& dal, const QDate& al);

// Stock-level analysis.
struct SceltaGiacenze {
    bool percentuale = false;  // "....Al" chosen
    QString testoPercentuale = QStringLiteral("100");
    bool ultimoMovimento = false;
    bool unaDitta = false;
    QString ditta;
};
QString NomeReportGiacenze(const SceltaGiacenze& s);
QString FormulaGiacenze(const SceltaGiacenze& s);
// The number as the formula writes it: " 1", " .5", " 1.5", " 0", "-.5".
QString NumeroFormula(double valore);
// The Italian article before a number and the number: "lo 0", "l' 1", " 50".
QString ControllaApostrofo(int n);

// Stock situation.
struct SceltaSituazione {
    bool ditta = false, linea = false, soloGiacenze = false;
    QString codDitta, codLinea;
};
QString FormulaSituazione(const SceltaSituazione& s);

}  // namespace ordivo::stock
