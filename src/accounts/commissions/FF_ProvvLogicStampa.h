// The register's totals panel and its four prints as plain set-ups; no widgets here.
#pragma once

#include "accounts/commissions/FF_ProvvLogic.h"
#include "accounts/commissions/ImpostazioneStampa.h"

#include <QDate>
#include <QString>

namespace ordivo::db {
class Database;
}

namespace ordivo::accounts {

// Sums of the invoices a condition selects, in the base currency.
struct TotaliRegistro {
    qint64 documenti = 0;
    double imponibile = 0, iva = 0, ritenuta = 0, enasarco = 0, netto = 0, pagato = 0;
};
TotaliRegistro CalcolaTotali(db::Database& db, const QString& filtro);

// The texts of the panel "Totali", row by row, and whether the ceiling row shows.
struct PannelloTotali {
    QString documenti, imponibile, iva, ritenuta, enasarco, netto, pagato;
    QString differenza;  // the room left under the ceiling, or "Raggiunto"
    bool mostraDifferenza = false;
};
// The ceiling row is shown for one agency and one firm, pro-forma excluded, over a whole
// competence year.
bool MostraDifferenzaMassimale(const FiltriRegistro& f);
// The ceiling in force for the filters: that of the competence year, else the current one.
double MassimaleFiltri(const FiltriRegistro& f, bool monomand);
PannelloTotali TestiTotali(const TotaliRegistro& t, double massimale, const QString& formato,
                           bool mostraDifferenza);

// The options of the page "Stampa" as the boxes stand.
struct OpzioniStampaRegistro {
    bool stPers = true, stCortesia = true, checkInt = false;
    int cmbRaggr = 0, cmbVis = 1;  // Agenzia / Ditta / Valuta; Agenzia / Ditta / Mod. Pag.
    int piv[2] = {0, 4};          // row and column entries of the summary
    bool chkPiv[5] = {true, true, true, true, true};
    QDate periodoDa, periodoA;    // the statement's period
    QString dittaVeline;          // the statement's firm, empty for all
};
extern const char* const kVociRaggr[3];
extern const char* const kVociVis[3];
extern const char* const kVociPiv[6];
extern const char* const kVociChkPiv[5];

// The report expression of a summary entry (position 1 to 6): the grouping (kind 0) or its
// label (kind 1); empty for any other.
QString CampoRiepilogo(int posizione, int tipo);
// The summary's amount formula and its description.
QString ExtTot(const bool (&chkPiv)[5]);
QString ExtDescrizione(const OpzioniStampaRegistro& o);
// The document's name on the invoice print.
QString NomeDocumento(bool proForma, double imponibile);

// Empties the scratch VENDITE and fills it with the keys the condition selects.
void RiempiChiaviStampa(db::Database& db, const QString& fileStampe, const QString& filtro,
                        bool perDataEmissione);

// The four prints. The current-invoice print throws nothing for a missing row: it is checked
// by the caller ("Selezionare una fattura.").
ImpostazioneStampa StampaFattura(db::Database& db, qint64 idRiga, const OpzioniStampaRegistro& o);
ImpostazioneStampa StampaElencoFatture(const QString& valutaRiferimento,
                                       const OrdinamentoRegistro& ordinamento,
                                       const OpzioniStampaRegistro& o);
ImpostazioneStampa StampaRiepilogoFatture(const OpzioniStampaRegistro& o);
ImpostazioneStampa StampaRiepilogoVeline(const OpzioniStampaRegistro& o);
inline const QString kMsgSelezionareFattura = QStringLiteral("Selezionare una fattura.");

}  // namespace ordivo::accounts
