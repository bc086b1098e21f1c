// The program-wide values the start-up settles once and every window reads afterwards.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace ordivo::common {

// Who logged in; before the start-up sets them the texts are empty and the flags false.
struct LoginState {
    bool UtenteLimitato = false;        // a plain user bound to an agent
    QString NomeUtente;                 // "/" for an administrator
    QString CodAgenteUtente;
    bool ModalitaRistretta = false;     // the store's restricted access mode
    bool AmministratoreRidotto = false; // logged in with the light-administrator password
};

// The fiscal parameters, loaded once from the one row of PARAMETRI.
struct FiscalParameters {
    QString IVA;
    QVariant AlCorr;  // as stored, Null included
    double AlPrec = 0;
    QVariant LimMonoCorr;
    QVariant LimPlurCorr;
    QVariant LimMonoPrec;
    double LimPlurPrec = 0;
    std::int16_t IVAIntero = 0;
};

inline LoginState Login;
inline FiscalParameters ParametriFiscali;
inline db::Database DbPrincipale;
// The agency's VAT number, read again each time the dashboard is rebuilt.
inline QString PIvaAgenzia;
// One-shot mode handed to the next window opened: 1 information box or refused agreement,
// 99 while every window closes.
inline int ModoApertura = 0;
// A product code typed into an order's row grid: the row completion then takes the list price
// even over a price the row already held, and clears the flag.
inline bool ProdottoDaGriglia = false;
// Set while the agent or agency card adds its own row, so that its record check stands aside.
inline bool AggiuntaInCorso = false;
// The field the agent card is ordered and searched by, and the text a search-mode opening seeks.
inline QString CampoRicercaAgenti;
inline QString TestoRicercaAgenti;
// The agency whose cash book or commission invoices were last opened from the agency card.
inline QString CodAgenziaCorrente;
// The request type last chosen in the textile order window, given to every new row; the
// calculation engine reads it too.
inline QString TipoRichiestaCorrente;
// Set when the ordered-against-invoiced comparison has filled the scratch FILTRODOC; every
// other writer of that table clears it, so the comparison gathers its rows again.
inline bool FiltroDocRaffronto = false;
// Set when the ordered-against-invoiced comparison by product has filled the scratch APPO1;
// every other writer of that table clears it, so the comparison extracts its rows again.
inline bool Appo1Raffronto = false;

}  // namespace ordivo::common
