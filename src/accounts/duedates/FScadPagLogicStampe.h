// The due-date window's prints: the situation of the listed due dates, the clients' economic
// exposure and the reprint of a cheque dispatch list; staging and formula values, no widgets.
#pragma once

#include "accounts/collections/DistintaAssegni.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace ordivo::accounts {

// The selections the situation copy looks at: firm, client, agent, agency, in that order.
struct SelezioneSituazione {
    bool spuntata = false;
    QString codice;
};
using SelezioniSituazione = std::array<SelezioneSituazione, 4>;

// The copy's WHERE field and code: the last ticked selection with a code wins; empty field
// copies every due date.
struct CopiaSituazione {
    QString campo;
    QString codice;
};
CopiaSituazione SceltaCopiaSituazione(const SelezioniSituazione& sel);

// Rebuilds the scratch PAGAM (the chosen superset) and VENDITE (one ID_KEY per listed due date,
// from the list's own FROM ... WHERE text in one statement).
void PreparaSituazione(db::Database& db, const QString& fileStampe, const CopiaSituazione& copia,
                       const QString& corpoLista);

QString ReportSituazione(bool estremiPagamenti, bool unificata);

struct FormuleSituazione {
    QString periodo, fattConv, descrValuta, stampaFido;
};
// periodo: the due-date period's description, empty when not ticked.
FormuleSituazione ValoriSituazione(const QString& periodo, double fattore,
                                   const QString& valuta);

// Stages APPO1 of the scratch database: per client and firm the open share of undelivered order
// rows (QORD), the open part of due dates already due (VORD) and the due dates to come (QFAT);
// avanzamento gets 10 .. 100.
void PreparaEsposizione(db::Database& db, const QString& fileStampe,
                        const QString& condizioneOrdini, const QString& condizioneScadenze,
                        const std::function<void(int)>& avanzamento = {});

}  // namespace ordivo::accounts
