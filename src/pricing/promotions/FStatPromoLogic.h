// The promotion analysis without its window: the periods it selects promotions by, the reuse of
// the last analysis, the staging of clients and products reached into CONFIG, and the report's
// selection and formulas.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <array>
#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::pricing {

// One period of the picker: Sell In, Sell In (Extra), Sell Out, Consegna, "Dal Al".
struct PeriodoAnalisi {
    bool selezionato = false;
    QDate ini, fine;
    bool valido() const { return ini.isValid() && fine.isValid() && fine >= ini; }
};
using PeriodiAnalisi = std::array<PeriodoAnalisi, 5>;
inline constexpr const char* kNomiPeriodiAnalisi[5] = {"Sell In", "Sell In (Extra)", "Sell Out",
                                                       "Consegna", "Dal Al"};

// The text that tells whether the periods are those of the last analysis: "ini-fine" or "*"
// for each of the first four, each followed by "|"; "Dal Al" only when ticked.
QString ChiavePeriodi(const PeriodiAnalisi& p);
// The promotions the ticked periods select, alias PR: each ticked period shares a day with the
// promotion's pair ("Dal Al" with its Sell In); "TRUE" when none is ticked.
QString CondizionePeriodi(const PeriodiAnalisi& p, QVariantList& parametri);

// The analysis: invalid periods unticked; the last one's rows reused when the periods are
// unchanged; else CONFIG of the scratch file refilled, one row per promotion, client or
// destination ("0" for the client itself) and product reached. avanza gets the progress
// (0-100) and answers whether to go on. True when CONFIG holds rows to print. ultimaChiave is
// the key of the last complete analysis, emptied when this one does not complete.
bool PreparaDatiAnalisi(db::Database& main, const QString& fileStampe, PeriodiAnalisi& periodi,
                        QString& ultimaChiave, ui::Prompter& prompter,
                        const std::function<bool(int)>& avanza);

// The report's record selection: firm, client, and the agent of a restricted user.
QString SelezioneAnalisi(const QString& ditta, const QString& cliente, const QString& agente);
// "Ext_Descr_Filtri": the ticked periods (first four) described, one a line.
QString FormulaDescrizioneFiltri(const PeriodiAnalisi& p);
QString FormulaDescrizionePromo();
// A text as a report-formula literal between double quotes.
QString FormulaTestoVirgolette(const QString& testo);

}  // namespace ordivo::pricing
