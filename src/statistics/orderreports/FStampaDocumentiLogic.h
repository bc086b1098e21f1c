// The document lists without a window: the grouping list of a kind, the texts and periods of
// the kind, the choices a restricted user may not keep and the controls that hang together.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "common/CampiPers.h"
#include "common/ctlSelDateLogic.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace ordivo::statistics {

// "F" invoices, "P" offers, "O" orders.

// The grouping list in entry order: the fixed entries on the header table `testata` (its name
// as the archive spells it) and the kind's rows table, the promotions for offers and orders,
// the free fields in use, the textile pair for orders in the textile sector.
QList<CategoriaExtra> CampiRaggDocumenti(const QString& tipo, const QString& testata,
                                         const common::CampiPers& campi, bool settoreTessile);

// The kind's periods, each from 1 January of oggi's year to oggi, none ticked.
QList<common::Periodo> PeriodiDocumenti(const QString& tipo, const QDate& oggi);
// The invoices' last period, usable only with the fully settled invoices ticked.
inline constexpr int kPeriodoSaldo = 4;

struct AspettoDocumenti {
    QString titolo;
    QString intestazione;  // Label1
    QString guida;         // page of the manual folder
};
AspettoDocumenti AspettoStampaDocumenti(const QString& tipo);

// ComboP and CmbOrdivo, in their order.
QStringList VociProvvigioni();
QStringList VociMisura();
QStringList VociTipoFattura();
QStringList VociPagamentoProvvigioni();
// CmbPeriodo's units and separator; the grouping captions follow.
QStringList VociPeriodoRiepilogo();
inline constexpr int kSeparatorePeriodo = 4;
// The entry CmbPeriodo moves to: the separator stands for the first grouping caption.
int PeriodoRiepilogoScelto(int indice);
// A summary breakdown past the separator names grouping entry indice - 5.
inline constexpr int kPrimoCampoPeriodo = 5;

// What a restricted user may keep: no agency commission columns, no agency measure.
int ProvvigioniConsentite(int indice, bool utenteLimitato);
int MisuraConsentita(int indice, bool utenteLimitato);
// ComboP at opening: "Solo Agente" for a restricted user, "Entrambe" for the others.
int ProvvigioniIniziali(bool utenteLimitato);
// The currency is chosen only for amounts and commissions.
bool ValutaAbilitata(int misura);

// What a layout sets; the list with destinations changes nothing.
struct ControlliLayout {
    QString descrizione;       // LDescr(0)
    bool riepilogo = false;    // CmbPeriodo and CmbOrdivo enabled
    bool provvigioni = true;   // ComboP and CmbPagProv(0..1) enabled
    bool dettaglioFatture = true;  // ChkDettFatt shown
    bool subtotali = true;     // ChkTot(0..2) shown (hidden ones are unticked)
    friend bool operator==(const ControlliLayout&, const ControlliLayout&) = default;
};
std::optional<ControlliLayout> LayoutDocumenti(int layout, const QString& tipo);

}  // namespace ordivo::statistics
