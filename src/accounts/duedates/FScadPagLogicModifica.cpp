/*
 * Applies a value typed into a grid cell to the current database row and keeps the dependent
 * figures in step. For a due date, the refusals and questions come first, then the row enters edit
 * mode, the typed column is written in both currencies, the commissions are adjusted, and
 * CompletaScadenza derives the remaining fields just before the save. The _VAL fields are the base
 * of those derivations, so they have to be current before it runs. For a collection, the checked
 * value mostly goes back to the caller in EsitoModifica, which also carries the cancel flag.
 */
#include "accounts/duedates/FScadPagLogicModifica.h"

#include "accounts/duedates/ScadenzaCampi.h"

#include "common/ArrotondaValore.h"
#include "common/CompletaData.h"
#include "common/LeggiValoreNumerico.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <QDate>

namespace ordivo::accounts {

namespace {

constexpr int kInfo = ui::vbInformation;

using campi::cent;
using campi::num;

// Text in another layout or an impossible day such as 31/02/2024 gives an invalid date, which the
// callers test with isValid().
QDate dataDa(const QString& testo) { return QDate::fromString(testo, QStringLiteral("dd/MM/yyyy")); }

// The shown side takes v, the twin side its conversion; both to the cent.
void scriviCoppia(db::Recordset& rs, const QString& campo, double v, double f, bool originale) {
    // With f = 2, typing 50 in the original currency stores 50 in the _VAL field and 100 in its
    // twin; typing 100 in the reference currency stores 100 and 50.
    const QString val = campo + QStringLiteral("_VAL");
    if (originale) {
        rs.setValue(val, v);
        rs.setValue(campo, cent(v * f));
    } else {
        rs.setValue(campo, v);
        rs.setValue(val, cent(v / f));
    }
}

}  // namespace

double FattoreConversione(const db::Recordset& rs) {
    const double f = num(rs, QStringLiteral("FATTCONV"));
    // The factor is also a divisor in scriviCoppia, so 0 must never leave here.
    return f == 0 ? 1.0 : f;
}

// Needs IMPORTO_VAL and PAGATO_VAL already final and the row in edit mode; saving is left to the
// caller. Amount 100 with 40 paid gives an open part of 60 and a settled part of 40.
void CompletaScadenza(db::Recordset& rs, double fattore) {
    const double importo = num(rs, QStringLiteral("IMPORTO_VAL"));
    const double pagato = num(rs, QStringLiteral("PAGATO_VAL"));
    rs.setValue(QStringLiteral("PARTEAPERTA_VAL"), cent(importo - pagato));
    rs.setValue(QStringLiteral("PARTESALDATA_VAL"), pagato);
    rs.setValue(QStringLiteral("SALDATA"), common::StatoSaldata(importo, pagato));
    static const QStringList gemelli = {"PARTEAPERTA", "PARTESALDATA", "IMPORTO", "PAGATO",
                                        "VALPROV", "VALPROVSUB", "TOTPROV", "TOTPROVSUB"};
    common::ConvertiCampiValuta(rs, fattore, gemelli);
    // A null twin stays null; rounding it would turn a missing amount into a number.
    for (const QString& c : gemelli)
        if (!rs.value(c).isNull()) rs.setValue(c, cent(num(rs, c)));
}

// Refusals return before rs.edit(), so a rejected value leaves the row untouched. A column outside
// 8 to 15, or no current row, hands the typed value back with nothing checked or saved.
EsitoModifica ModificaCellaScadenza(db::Database& db, db::Recordset& rs, int colonna,
                                    const QVariant& digitato, const QVariant& vecchio,
                                    bool valutaOriginale, ui::Prompter& prompter) {
    EsitoModifica esito{false, digitato};
    if (colonna < 8 || colonna > 15 || rs.eof() || rs.bof()) return esito;
    const double f = FattoreConversione(rs);
    auto rifiuta = [&](const char* messaggio) {
        prompter.msgBox(QString::fromUtf8(messaggio), kInfo);
        esito.annulla = true;
        return esito;
    };
    // Dates and amounts (8 to 11) are locked once a registered collection settles the due date;
    // the commission columns 12 to 15 stay editable.
    if (colonna < 12 &&
        common::ControllaPagamentoRisolto(db, rs.value(QStringLiteral("IDPAG")).toInt()))
        return rifiuta("La scadenza e' stata saldata con un incasso registrato.\r"
                       "Non sara' piu' modificabile finche' questo non sara' eliminato.");
    const QString testo = digitato.toString().trimmed();
    QDate data;
    double v = 0;
    if (colonna == 8 || colonna == 11) {
        const QString completa = common::CompletaData(testo);
        data = dataDa(completa);
        if (completa.isEmpty() || !data.isValid()) return rifiuta("Errore!!! Data non valida.");
        esito.valoreCella = data;
    } else {
        const vb::Variant t(testo);
        if (testo.isEmpty() || !vb::IsNumeric(t)) return rifiuta("Errore!!! Valore non numerico.");
        v = vb::CDbl(t);
        esito.valoreCella = v;
    }
    const bool automatiche = !rs.value(QStringLiteral("FLAG_PROVV_MANUALI")).toBool();
    // Paid share of the amount, read from the row at the moment of the call: 50 paid on 200 gives
    // 0.25, and an amount of 0 gives 0.
    auto quota = [&] {
        const double importo = num(rs, QStringLiteral("IMPORTO_VAL"));
        return importo == 0 ? 0.0 : num(rs, QStringLiteral("PAGATO_VAL")) / importo;
    };
    // Matured commission is the maturable one times the paid share: 30 at 0.25 gives 7.50.
    auto matura = [&](const char* maturata, const char* maturabile) {
        rs.setValue(QString::fromLatin1(maturata),
                    cent(num(rs, QString::fromLatin1(maturabile)) * quota()));
    };
    if (colonna == 9 && v == 0)
        return rifiuta("Impossibile inserire una scadenza con importo nullo. Se si desidera "
                       "eliminarla cliccare su [Elimina]");
    // Asked only while the calculation is automatic; a row already switched to manual takes the
    // new value without a question.
    if ((colonna == 12 || colonna == 13) && automatiche) {
        if (prompter.msgBox(QString::fromUtf8("Attenzione!!! La modifica manuale delle provvigioni "
                                              "maturate ne disattiverà il calcolo automatico.\r"
                                              "Proseguire ?"),
                            ui::vbYesNo | kInfo) != ui::vbYes) {
            esito.annulla = true;
            return esito;
        }
    }
    rs.edit();
    switch (colonna) {
    case 8:
        rs.setValue(QStringLiteral("SCADENZA"), data);
        break;
    case 9: {
        // Old and new amounts are in the same shown currency, so their ratio also fits the _VAL
        // commissions: from 100 to 150, a maturable 10 becomes 15. The matured part needs no
        // change, because the paid share shrinks by the same ratio.
        const double prima = common::readNumberExact(vecchio, 0);
        scriviCoppia(rs, QStringLiteral("IMPORTO"), v, f, valutaOriginale);
        // An amount that was 0 gives no ratio: the maturable commissions stay as they are.
        if (automatiche && prima != 0)
            for (const char* c : {"TOTPROV_VAL", "TOTPROVSUB_VAL"})
                rs.setValue(QString::fromLatin1(c), cent(num(rs, QString::fromLatin1(c)) * v / prima));
        break;
    }
    case 10:
        // A first payment is dated today, while a date already present is kept; a payment of 0
        // removes it.
        if (v != 0 && rs.value(QStringLiteral("DATPAG")).isNull())
            rs.setValue(QStringLiteral("DATPAG"), vb::today());
        if (v == 0) rs.setValue(QStringLiteral("DATPAG"), QVariant());
        // Has to precede matura, which reads the new PAGATO_VAL through quota.
        scriviCoppia(rs, QStringLiteral("PAGATO"), v, f, valutaOriginale);
        if (automatiche) {
            matura("VALPROV_VAL", "TOTPROV_VAL");
            matura("VALPROVSUB_VAL", "TOTPROVSUB_VAL");
        }
        break;
    case 11:
        rs.setValue(QStringLiteral("DATPAG"), data);
        break;
    case 12:
    case 13:
        // From here on, changes to the amount, the payment or the maturable commissions no longer
        // recalculate commissions on this row.
        rs.setValue(QStringLiteral("FLAG_PROVV_MANUALI"), true);
        scriviCoppia(rs, colonna == 12 ? QStringLiteral("VALPROV") : QStringLiteral("VALPROVSUB"),
                     v, f, valutaOriginale);
        break;
    case 14:
    case 15:
        scriviCoppia(rs, colonna == 14 ? QStringLiteral("TOTPROV") : QStringLiteral("TOTPROVSUB"),
                     v, f, valutaOriginale);
        if (automatiche)
            colonna == 14 ? matura("VALPROV_VAL", "TOTPROV_VAL")
                          : matura("VALPROVSUB_VAL", "TOTPROVSUB_VAL");
        break;
    }
    // A failure while deriving or saving drops the pending edit, then reaches the caller.
    try {
        CompletaScadenza(rs, f);
        rs.update();
    } catch (...) {
        rs.cancelUpdate();
        throw;
    }
    return esito;
}

// Column 13 is only checked here, and its date goes back in valoreCella without a write to the
// row.
EsitoModifica ModificaCellaIncasso(db::Recordset& rs, int colonna, const QVariant& digitato,
                                   ui::Prompter& prompter) {
    EsitoModifica esito{false, digitato};
    if ((colonna != 12 && colonna != 13) || rs.eof() || rs.bof()) return esito;
    // "No" is the preselected button, so a plain Enter cancels the change.
    if (prompter.msgBox(QStringLiteral("Attenzione si sta modificando un riferimento alla distinta.\r"
                                       "Proseguire ?"),
                        ui::vbYesNo | kInfo | ui::vbDefaultButton2) != ui::vbYes) {
        esito.annulla = true;
        return esito;
    }
    const QString testo = digitato.toString().trimmed();
    if (colonna == 13) {
        const QString completa = common::CompletaData(testo);
        const QDate data = dataDa(completa);
        if (completa.isEmpty() || !data.isValid()) {
            prompter.msgBox(QStringLiteral("Inserimento non valido."), kInfo);
            esito.annulla = true;
            return esito;
        }
        esito.valoreCella = data;
        return esito;
    }
    // Emptying the list number also clears the dispatch date, saved at once; the empty number
    // itself is returned to the caller.
    if (testo.isEmpty()) {
        rs.edit();
        rs.setValue(QStringLiteral("DATAINVIO"), QVariant());
        rs.update();
    }
    esito.valoreCella = testo;
    return esito;
}

}  // namespace ordivo::accounts
