// The register's totals over its condition and the set-up of its four prints.
#include "accounts/commissions/FF_ProvvLogicStampa.h"

#include "accounts/commissions/FF_ProvvLogicImporti.h"

#include "common/CompletaData.h"
#include "common/LeggiParametroComando.h"
#include "common/LeggiValoreNumerico.h"
#include "common/PulisciTestoSQL.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"

namespace ordivo::accounts {

// Sums the invoice register for a given condition and prepares the settings of its prints as
// ImpostazioneStampa values. CalcolaTotali gets the raw sums from FATTPROV and TestiTotali turns
// them into panel texts, with the Enasarco ceiling from MassimaleFiltri. The list and pivot prints
// select through the keys in VENDITE, so RiempiChiaviStampa has to fill that table before they
// run; the single invoice and the veline summary select on FATTPROV directly. The label tables are
// read by the same indexes as the field tables inside the functions, so their orders must stay in
// step.
const char* const kVociRaggr[3] = {"Agenzia", "Ditta", "Valuta"};
// Same order as kVis in StampaElencoFatture: the index picks both the field shown and its label.
const char* const kVociVis[3] = {"Agenzia", "Ditta", "Mod. Pag."};
// Same order as kCampi in CampoRiepilogo, which counts from 1 where this table counts from 0:
// "Mese" is 2 here and position 3 there.
const char* const kVociPiv[6] = {"Ditta", "Agenzia", "Mese", "Trimestre", "Quadrimestre", "Anno"};
// Same order as kTermini in ExtTot, so one tick selects both a term of the sum and its name in the
// description.
const char* const kVociChkPiv[5] = {"Imponibile", "Enasarco", "IVA", "Ritenuta", "Altro"};

namespace {

// Keeps the report rows that have a key in VENDITE, which carries the register's filter over to
// the report.
const QString kSelezioneChiavi = QStringLiteral("not isnull({VENDITE.ID_KEY})");

// An amount times its row's factor; an empty amount counts 0 and an empty factor 1, so one
// row missing a figure does not drop out of a sum.
QString perCambio(const QString& termine)
{
    return QStringLiteral("(") + termine + QStringLiteral(") * Nz(FATTCONV, 1)");
}

QString nz(const char* campo)
{
    return QStringLiteral("Nz(%1, 0)").arg(QLatin1String(campo));
}

double somma(const db::Recordset& rs, const char* campo)
{
    return common::readNumberExact(rs.value(QLatin1String(campo)), 0);
}

QString importo(double valore, const QString& formato)
{
    return vb::Format(vb::Variant(valore), formato);
}

QString testoFormula(const QString& testo)
{
    // Report text literals between double quotes, a quote inside doubled.
    return QStringLiteral("\"") + db::jetTextBody(testo, QLatin1Char('"')) + QStringLiteral("\"");
}

// Builds the date from its numbers, so the formula does not depend on regional date formats.
QString dataFormula(const QDate& d)
{
    return QStringLiteral("DATE(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

}  // namespace

// The filter is appended as it stands after WHERE, so it must be a complete, non-empty condition
// on FATTPROV. The amounts are sums in base currency: IMPON 100 with VAL3 and VAL4 null and a
// factor of 0.5 adds 50. If nothing matches, the count is 0 and the null sums read as 0.
TotaliRegistro CalcolaTotali(db::Database& db, const QString& filtro)
{
    const QString sql =
        QStringLiteral("SELECT COUNT(*) AS TOT_DOC, SUM(") +
        perCambio(nz("IMPON") + "+" + nz("VAL3") + "+" + nz("VAL4")) +
        QStringLiteral(") AS TOT_IMPORTO, SUM(") + perCambio(nz("IVA")) +
        QStringLiteral(") AS TOT_IVA, SUM(") + perCambio(nz("RITENUTA")) +
        QStringLiteral(") AS TOT_RITENUTA, SUM(") + perCambio(nz("ENASARCO")) +
        QStringLiteral(") AS TOT_ENASARCO, SUM(") + perCambio(nz("NETTO")) +
        QStringLiteral(") AS TOT_NETTO, SUM(") + perCambio(nz("IMPPAGATO")) +
        QStringLiteral(") AS TOT_IMPPAGATO FROM FATTPROV WHERE ") + filtro;
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot);
    TotaliRegistro t;
    if (rs.eof())
        return t;
    t.documenti = qint64(somma(rs, "TOT_DOC"));
    t.imponibile = somma(rs, "TOT_IMPORTO");
    t.iva = somma(rs, "TOT_IVA");
    t.ritenuta = somma(rs, "TOT_RITENUTA");
    t.enasarco = somma(rs, "TOT_ENASARCO");
    t.netto = somma(rs, "TOT_NETTO");
    t.pagato = somma(rs, "TOT_IMPPAGATO");
    return t;
}

// The ceiling holds for one agency, one firm and one calendar year, so the difference has meaning
// only under exactly those filters. From 1 January to 31 December 2024 counts as a whole year;
// stopping at 30 December, or spanning two years, does not.
bool MostraDifferenzaMassimale(const FiltriRegistro& f)
{
    const bool annoIntero = f.competenza && f.competenzaDa.isValid() &&
                            f.competenzaDa == QDate(f.competenzaDa.year(), 1, 1) &&
                            f.competenzaA == QDate(f.competenzaDa.year(), 12, 31);
    return f.agenzia && f.ditta && !f.proForma && annoIntero;
}

// Uses today as the issue date, so a filter starting in an earlier year gets the previous-year
// ceiling. Without a valid competence filter both dates are null, and MassimaleEnasarcoAnno falls
// back to the current one.
double MassimaleFiltri(const FiltriRegistro& f, bool monomand)
{
    const QDate anno = f.competenza && f.competenzaDa.isValid() ? f.competenzaDa : QDate();
    return MassimaleEnasarcoAnno(monomand, anno, anno.isValid() ? vb::today() : QDate()).massimale;
}

PannelloTotali TestiTotali(const TotaliRegistro& t, double massimale, const QString& formato,
                           bool mostraDifferenza)
{
    PannelloTotali p;
    p.documenti = QString::number(t.documenti);
    p.imponibile = importo(t.imponibile, formato);
    p.iva = importo(t.iva, formato);
    p.ritenuta = importo(t.ritenuta, formato);
    p.enasarco = importo(t.enasarco, formato);
    p.netto = importo(t.netto, formato);
    p.pagato = importo(t.pagato, formato);
    // The room is taken from the figure itself, not from the label read back.
    const double resto = massimale - t.enasarco;
    // A remainder that would vanish at two decimals counts as none: with a ceiling of 1000 and
    // 999.996 withheld, 0.004 is left and the text is "Raggiunto". An exceeded ceiling gives the
    // same text, never a negative figure.
    p.differenza = resto > 0.0049 ? importo(resto, formato) : QStringLiteral("Raggiunto");
    p.mostraDifferenza = mostraDifferenza;
    return p;
}

// Type 0 gives the expression to group by and type 1 the text printed as its heading. Positions
// run from 1 to 6; anything outside these ranges gives an empty string.
QString CampoRiepilogo(int posizione, int tipo)
{
    // The four-month period comes from integer division: April gives 1 + int(3/4) = 1 and May
    // gives 1 + int(4/4) = 2.
    static const char* const kCampi[6][2] = {
        {"{FORNIT.RAGSOC}", "{FORNIT.RAGSOC}"},
        {"{AGENZIA.RAG}", "{AGENZIA.RAG}"},
        {"MONTH({FATTPROV.DATA})", "monthname(MONTH({FATTPROV.DATA}))"},
        {"DATEPART('q',{FATTPROV.DATA})", "'Trim. '+ cstr(DATEPART('q',{FATTPROV.DATA}),0)"},
        {"1+int((month({FATTPROV.DATA})-1)/4)",
         "'Quad. '+cstr(1+int((month({FATTPROV.DATA})-1)/4),0)"},
        {"Year({FATTPROV.DATA})", "cstr(Year({FATTPROV.DATA}),0)"},
    };
    if (posizione < 1 || posizione > 6 || tipo < 0 || tipo > 1)
        return {};
    return QString::fromLatin1(kCampi[posizione - 1][tipo]);
}

// With all five ticks the terms follow the same signs as the total in RicalcolaImporti: Enasarco
// and withholding are subtracted, the rest added.
QString ExtTot(const bool (&chkPiv)[5])
{
    static const char* const kTermini[5] = {
        "+({FATTPROV.IMPON}+{FATTPROV.VAL3}+{FATTPROV.VAL4})*{FATTPROV.Fattconv}",
        "-{FATTPROV.ENASARCO}*{FATTPROV.Fattconv}",
        "+{FATTPROV.IVA}*{FATTPROV.Fattconv}",
        "-{FATTPROV.RITENUTA}*{FATTPROV.Fattconv}",
        "+({FATTPROV.VAL1}+{FATTPROV.VAL2})*{FATTPROV.Fattconv}",
    };
    // Starting from "0" keeps the formula valid when nothing is ticked, and lets every term begin
    // with its own sign.
    QString s = QStringLiteral("0");
    for (int k = 0; k < 5; ++k)
        if (chkPiv[k])
            s += QLatin1String(kTermini[k]);
    return s;
}

// Names the column grouping first and the row grouping second: piv {0, 5} gives "Raggruppato per
// Anno e per Ditta". Both entries index kVociPiv unchecked, so they must lie between 0 and 5.
QString ExtDescrizione(const OpzioniStampaRegistro& o)
{
    const QString testa = QStringLiteral("Raggruppato per ") + QLatin1String(kVociPiv[o.piv[1]]) +
                          QStringLiteral(" e per ") + QLatin1String(kVociPiv[o.piv[0]]);
    // When every amount is included there is nothing to restrict, so the heading stands alone.
    if (std::all_of(std::begin(o.chkPiv), std::end(o.chkPiv), [](bool b) { return b; }))
        return testoFormula(testa);
    QString coda = QStringLiteral("I conteggi sono effettuati solo su");
    for (int k = 0; k < 5; ++k)
        if (o.chkPiv[k])
            coda += QLatin1String(kVociChkPiv[k]) + QStringLiteral(" | ");
    // The line break has to stay outside the quoted literals, because CHR(13) is evaluated by the
    // report.
    return testoFormula(testa) + QStringLiteral(" + CHR(13) + ") + testoFormula(coda);
}

// A zero amount still counts as an invoice; only a negative one turns the title into a credit
// note. The pro-forma flag is tested first and wins over the sign.
QString NomeDocumento(bool proForma, double imponibile)
{
    if (proForma)
        return QStringLiteral("Fattura Pro Forma");
    return imponibile >= 0 ? QStringLiteral("Fattura N.") : QStringLiteral("Nota di credito");
}

// Copies the ID_RIGA of the filtered invoices into the VENDITE table of the print file. The filter
// goes in unchanged after WHERE and must not be empty.
void RiempiChiaviStampa(db::Database& db, const QString& fileStampe, const QString& filtro,
                        bool perDataEmissione)
{
    // Emptied first, otherwise the keys of an earlier print would remain and its invoices would
    // appear again.
    common::SvuotaTabella(fileStampe, QStringLiteral("VENDITE"));
    db.execute(QStringLiteral("INSERT INTO VENDITE IN ") + db::jetText(fileStampe) +
                   QStringLiteral(" (ID_KEY) SELECT ID_RIGA FROM FATTPROV WHERE ") + filtro +
                   (perDataEmissione ? QStringLiteral(" ORDER BY DATAEMISS") : QString()),
               db::ExecuteMode::FailOnError);
}

ImpostazioneStampa StampaFattura(db::Database& db, qint64 idRiga, const OpzioniStampaRegistro& o)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT FLAG_PROFORMA, IMPON, VAL3, VAL4, VALUTA, DITTA FROM FATTPROV "
                       "WHERE ID_RIGA = ?"),
        db::RecordsetType::Snapshot, {idRiga});
    ImpostazioneStampa s;
    const QString file = QStringLiteral("staftp1.rpt");
    // stPers decides whether the report path comes from RicavaPercorsoStampa or from the program's
    // own files.
    s.file = o.stPers ? common::RicavaPercorsoStampa(file, QString()) : settings::programFile(file);
    // For a row that no longer exists just the file name is set; selection, title and formulas
    // stay empty, which the caller can use to tell.
    if (rs.eof())
        return s;
    const double imponibile = common::readNumberExact(rs.value("IMPON"), 0) +
                              common::readNumberExact(rs.value("VAL3"), 0) +
                              common::readNumberExact(rs.value("VAL4"), 0);
    const QString nome = NomeDocumento(rs.value("FLAG_PROFORMA").toBool(), imponibile);
    // Indexed by the options below: 0 gives "N" and 1 gives "S".
    const QString sn[2] = {QStringLiteral("N"), QStringLiteral("S")};
    s.formule = {{QStringLiteral("Cortesia"), testoFormula(sn[o.stCortesia])},
                 {QStringLiteral("Valuta"), testoFormula(rs.value("VALUTA").toString())},
                 {QStringLiteral("Intest"), testoFormula(sn[o.checkInt])},
                 {QStringLiteral("Nome"), testoFormula(nome)}};
    s.selezione = QStringLiteral("{FATTPROV.ID_RIGA}=") + QString::number(idRiga);
    s.titolo = QStringLiteral("Stampa fattura provvigioni");
    s.ditta = rs.value("DITTA").toString();
    return s;
}

// cmbRaggr and cmbVis index three-entry tables without a check, so both must lie between 0 and 2.
ImpostazioneStampa StampaElencoFatture(const QString& valutaRiferimento,
                                       const OrdinamentoRegistro& ordinamento,
                                       const OpzioniStampaRegistro& o)
{
    static const char* const kRaggr[3] = {"{AGENZIA.RAG}", "{FORNIT.RAGSOC}", "{FATTPROV.VALUTA}"};
    static const char* const kVis[3] = {"{AGENZIA.RAG}", "", "{FATTPROV.MODPAG}"};
    ImpostazioneStampa s;
    s.file = QStringLiteral("stafpr1.rpt");
    s.tabelleStampe = QStringLiteral("VENDITE|");
    s.gruppi = {{QStringLiteral("GH1"), QLatin1String(kRaggr[o.cmbRaggr]), 14, 0}};
    // A negative column means no sorting has been chosen, and the list is then ordered by invoice
    // number.
    const int colonna = ordinamento.colonna < 0 ? kColonnaNumero : ordinamento.colonna;
    // The number is sorted through the report's own formula {@Int_NumFatt}; the other columns use
    // their database field directly.
    const QString campo = colonna == kColonnaNumero
                              ? QStringLiteral("{@Int_NumFatt}")
                              : QStringLiteral("{FATTPROV.") +
                                    QLatin1String(kColonneRegistro[colonna].campo) + "}";
    // An empty direction counts as ascending, 0; any text other than "ASC" gives 1.
    s.ordinamenti = {{campo, ordinamento.verso == QLatin1String("ASC") || ordinamento.verso.isEmpty()
                                 ? 0
                                 : 1}};
    s.formule = {{QStringLiteral("Valuta"), testoFormula(valutaRiferimento)},
                 {QStringLiteral("ExtFattConv"), QStringLiteral("1")}};
    // A choice with no field in kVis adds no Ext_CampoVis formula, though its label is still
    // passed below.
    if (*kVis[o.cmbVis])
        s.formule.append({QStringLiteral("Ext_CampoVis"), QLatin1String(kVis[o.cmbVis])});
    s.formule.append({QStringLiteral("Ext_DescrCampoVis"), testoFormula(kVociVis[o.cmbVis])});
    s.formule.append({QStringLiteral("Ext_DescrCampoRagg"), testoFormula(kVociRaggr[o.cmbRaggr])});
    s.selezione = kSelezioneChiavi;
    s.titolo = QStringLiteral("Stampa elenco fatture emesse per ditta");
    return s;
}

ImpostazioneStampa StampaRiepilogoFatture(const OpzioniStampaRegistro& o)
{
    ImpostazioneStampa s;
    s.file = QStringLiteral("StaFP_Piv.rpt");
    s.tabelleStampe = QStringLiteral("VENDITE|");
    // The options count from 0 and CampoRiepilogo from 1: piv[0] = 2 becomes position 3, the
    // month. Without the added 1 the first choice would fall outside the range and give an empty
    // formula.
    const int riga = o.piv[0] + 1, colonna = o.piv[1] + 1;
    s.formule = {{QStringLiteral("Ext_CmpRiga"), CampoRiepilogo(riga, 0)},
                 {QStringLiteral("Ext_DescrCmpRiga"), CampoRiepilogo(riga, 1)},
                 {QStringLiteral("Ext_CmpCol"), CampoRiepilogo(colonna, 0)},
                 {QStringLiteral("Ext_DescrCmpCol"), CampoRiepilogo(colonna, 1)},
                 {QStringLiteral("Ext_Tot"), ExtTot(o.chkPiv)},
                 {QStringLiteral("Ext_Descrizione"), ExtDescrizione(o)}};
    s.selezione = kSelezioneChiavi;
    s.titolo = QStringLiteral("Stampa riepilogo fatt. provvigioni");
    return s;
}

// Selects by competence date with both ends included, and needs no keys in VENDITE. An empty
// dittaVeline leaves out the firm condition, so the summary covers all firms.
ImpostazioneStampa StampaRiepilogoVeline(const OpzioniStampaRegistro& o)
{
    ImpostazioneStampa s;
    s.file = QStringLiteral("stalstfatprv.rpt");
    s.selezione = QStringLiteral("{FATTPROV.DATA} >= ") + dataFormula(o.periodoDa) +
                  QStringLiteral(" AND {FATTPROV.DATA} <= ") + dataFormula(o.periodoA);
    if (!o.dittaVeline.isEmpty())
        s.selezione += QStringLiteral(" AND {FATTPROV.DITTA} =") +
                       common::FormulaTextLiteral(o.dittaVeline);
    s.ordinamenti = {{QStringLiteral("{FATTPROV.NUMERO}"), 0}};
    // The period is also passed as text for printing; these two formulas do not affect which rows
    // are selected.
    s.formule = {{QStringLiteral("dataini"), testoFormula(o.periodoDa.toString("dd/MM/yyyy"))},
                 {QStringLiteral("datafine"), testoFormula(o.periodoA.toString("dd/MM/yyyy"))}};
    s.titolo = QStringLiteral("Stampa riepilogo fatt. emesse/fatt. provvigioni");
    return s;
}

}  // namespace ordivo::accounts
