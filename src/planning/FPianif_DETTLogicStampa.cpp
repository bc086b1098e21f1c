// The activity list's prints: layouts, formula texts and selections.
#include "planning/FPianif_DETTLogicStampa.h"

#include "planning/FPianif_DETTLogic.h"

#include "common/ctlSelExtraLogic.h"
#include "reports/FpreviewReportLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::planning {

namespace {

// Passed on as the condition of the date group. The daily one is 0, so "no group" has to be an
// empty optional in PianoStampa and cannot be 0.
constexpr int kGruppoAnno = 7, kGruppoMese = 4, kGruppoGiorno = 0;

// The three texts are formula source, not plain text: a fixed caption carries its own single
// quotes inside the C++ string.
struct DateGruppo {
    int condizione;
    const char* intestazione;
    const char* descrData;
    const char* data;
};

// Indexed directly by TipoStampa 0 to 2, so the rows must keep the order yearly, monthly, daily.
// The daily heading already shows the full date, which is why its rows print the time alone.
const DateGruppo kDateGruppo[] = {
    {kGruppoAnno, "'Anno: '+totext({NOTECLI.DATA},'yyyy')", "'Data - Ora'",
     "totext({NOTECLI.DATA},'dd/MMM HH:mm')"},
    {kGruppoMese, "'Mese: '+totext({NOTECLI.DATA},'MMMM yyyy')", "'Data - Ora'",
     "totext({NOTECLI.DATA},'dd/MMM HH:mm')"},
    {kGruppoGiorno, "totext({NOTECLI.DATA},'dddd dd/MMM yyyy')", "'Ora'",
     "totext({NOTECLI.DATA},'HH:mm')"},
};

// A report text literal in double quotes; a double quote inside is doubled.
QString traVirgolette(QString testo)
{
    // Inner quotes are doubled before the outer pair is added, so the outer ones stay single: Bar
    // "Sole" becomes "Bar ""Sole""". The parameter is a copy, so the caller's text does not
    // change.
    return u'"' + testo.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Adds a caption formula and a value formula for each of the four free columns, numbered 1 to 4 to
// match the names Ext_CmpDescr1 and Ext_Cmp1 onwards.
void colonne(const RichiestaStampa& r, PianoStampa& p)
{
    for (int n = 1; n <= 4; ++n) {
        // A choice outside 0 to 12, such as the -1 of a picker with nothing selected, falls back
        // to entry 12, whose caption and values are empty.
        const int scelta = r.colonne[size_t(n - 1)];
        const ColonnaStampa& c =
            ColonneStampa()[size_t(scelta >= 0 && scelta < kColonneStampa ? scelta : 12)];
        // On a firms' list a column without a firm field loses its caption too: choice 5 gives ''
        // twice there, but 'Zona' and {CLIENTI.ZONA} on a clients' list. The caption is put
        // between single quotes as it is, so a caption added to the table must not contain an
        // apostrophe.
        p.formule.append({QStringLiteral("Ext_CmpDescr%1").arg(n),
                          u'\'' + QString::fromUtf8(r.ditte && !*c.ditte ? "" : c.intestazione)
                              + u'\''});
        const char* valore = r.ditte ? c.ditte : c.clienti;
        // An empty value is sent as the formula '' so that the column evaluates to an empty text.
        p.formule.append({QStringLiteral("Ext_Cmp%1").arg(n),
                          *valore ? QString::fromUtf8(valore) : QStringLiteral("''")});
    }
}

}  // namespace

// The positions are the TipoStampa values, so the order here and in the enum must change together.
QStringList VociTipoStampa()
{
    return {QStringLiteral("Annuale"), QStringLiteral("Mensile"), QStringLiteral("Giornaliero"),
            QStringLiteral("Planning Settimanale"), QStringLiteral("Etichette")};
}

// The positions are the StatoStampa values 0 to 2.
QStringList VociStatoStampa()
{
    return {QStringLiteral("Tutte le attività"), QStringLiteral("Attività da svolgere"),
            QStringLiteral("Attività svolte")};
}

// RichiestaStampa::colonne and ColonneIniziali hold positions in this table, so moving an entry
// changes what they select. The empty entry must stay at 12, the fallback used by colonne().
const std::array<ColonnaStampa, kColonneStampa>& ColonneStampa()
{
    // An empty firms' value: the firm has no such field, the column prints empty.
    static const std::array<ColonnaStampa, kColonneStampa> colonne = {{
        {"Rag.Soc. Agente", "Agente", "{AGENTI.RAGSOC}", "{AGENTI.RAGSOC}"},
        {"Rag.Soc. Cliente", "Cliente", "{CLIENTI.RAGSOC}", "{FORNIT.RAGSOC}"},
        {"Indirizzo ", "Indirizzo",
         "{CLIENTI.INDIR}+',  '+{CLIENTI.CAP} +',  '+{CLIENTI.LOC} +' ('+{CLIENTI.PROV} +')'",
         "{FORNIT.INDIR}+',  '+{FORNIT.CAP} +',  '+{FORNIT.LOC} +' ('+{FORNIT.PROV} +')'"},
        {"Cap ", "Cap", "{CLIENTI.CAP}", "{FORNIT.CAP}"},
        {"Telefoni ", "Telefoni", "{CLIENTI.TEL_UF}+'  '+{CLIENTI.FAX}+'  '+{CLIENTI.PORT}",
         "{FORNIT.TEL_UFF}+'  '+{FORNIT.FAX}+'  '+{FORNIT.PORT}"},
        {"Zona", "Zona", "{CLIENTI.ZONA}", ""},
        {"Categoria", "Categoria", "{CLIENTI.CATEG}", ""},
        {"Tipo Attività", "Attività", "{TIPOINT.DESCR}", "{TIPOINT.DESCR}"},
        {"Pianificazione", "Piano", "{PIANIFICAZIONI.DESCR}", "{PIANIFICAZIONI.DESCR}"},
        {"Costo", "Costo", "cstr({NOTECLI.COSTO})", "cstr({NOTECLI.COSTO})"},
        {"E-mail", "E-mail", "{CLIENTI.EMAIL}", "{CLIENTI.EMAIL}"},
        {"Esito", "Esito", "{CLIENTI.ESITO}", "{CLIENTI.ESITO}"},
        {"- Niente -", "", "", ""},
    }};
    return colonne;
}

// Positions in ColonneStampa: client mode starts with Agente, Attività, Costo, Telefoni; agent
// mode with Attività, Cliente, Indirizzo, Agente; other modes with the first four entries.
std::array<int, 4> ColonneIniziali(int modalita)
{
    if (modalita == kModoCliente)
        return {0, 7, 9, 4};
    if (modalita == kModoAgente)
        return {7, 1, 2, 0};
    return {0, 1, 2, 3};
}

// Works from the request alone and touches no report; ImpostaReport applies the result. A monthly
// print of a clients' list gets Appuntamenti.rpt, its sub-report, group condition 4 and 13
// formulas: the print kind, eight for the columns, three for the date and the title.
PianoStampa ComponiStampaElenco(const RichiestaStampa& r)
{
    PianoStampa p;
    p.tabelle = QStringLiteral("NOTECLI|");
    p.riempi = r.tipo == kStampaPlanning;
    if (r.tipo == kStampaEtichette) {
        p.report = QStringLiteral("Stnoteet.rpt");
    } else if (r.tipo == kStampaPlanning) {
        p.report = r.ditte ? QStringLiteral("AppSettimD.rpt") : QStringLiteral("AppSettim.rpt");
    } else {
        p.report = r.ditte ? QStringLiteral("AppuntamentiD.rpt")
                           : QStringLiteral("Appuntamenti.rpt");
        p.sottoReport = QStringLiteral("contatti_cliente");
        p.formule.append({QStringLiteral("Ext_TipoStampa"),
                          r.unaScheda ? QStringLiteral("\"CLI\"") : QStringLiteral("\"NOCLI\"")});
    }
    // Labels get no formulas and no group, but the done/open selection further down still applies
    // to them.
    if (r.tipo != kStampaEtichette) {
        colonne(r, p);
        // Keeps the index into kDateGruppo in range. The weekly planning, type 3, skips this block
        // and has columns and a title but no date group.
        if (r.tipo >= kStampaAnnuale && r.tipo <= kStampaGiornaliero) {
            const DateGruppo& g = kDateGruppo[r.tipo];
            p.condizioneGruppo = g.condizione;
            p.formule.append({QStringLiteral("Ext_IntestGrp"), QString::fromUtf8(g.intestazione)});
            p.formule.append({QStringLiteral("Ext_DescrData"), QString::fromUtf8(g.descrData)});
            p.formule.append({QStringLiteral("Ext_Data"), QString::fromUtf8(g.data)});
        }
        // The title is free text, so its quotes need escaping, unlike the fixed captions.
        p.formule.append({QStringLiteral("Ext_Titolo"), traVirgolette(r.titolo)});
    }
    // Only 'S' counts as done, so the rows CreaRipetizione inserts with an empty STATO fall under
    // "to do". For kStampaTutte the optional stays unset.
    if (r.stato == kStampaDaSvolgere)
        p.selezione = QStringLiteral("{NOTECLI.STATO} <> 'S'");
    else if (r.stato == kStampaSvolte)
        p.selezione = QStringLiteral("{NOTECLI.STATO} = 'S'");
    return p;
}

QString TestoDataOra(const QDateTime& data)
{
    // Plain arg() writes the numbers without group separators; a year written as 2,025 would read
    // as two arguments. Seconds are always sent as 00.
    const QDate d = data.date();
    const QTime t = data.time();
    return QStringLiteral("%1,%2,%3,%4,%5,00")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute());
}

QString SelezioneAttivita(const QString& codCli, const QDateTime& data)
{
    // ID_ATTIV is not part of the condition, so two activities of the same party at the same time
    // are both selected. The code becomes formula source and therefore goes through
    // FormulaTextLiteral.
    return QStringLiteral("{NOTECLI.CODCLI} = ") + common::FormulaTextLiteral(codCli)
           + QStringLiteral(" and {NOTECLI.DATA} = DateTime(") + TestoDataOra(data) + u')';
}

// The first failing check sets the message: activity, then agency, then agent. The agent may
// already be filled in when a message is returned, so callers must test messaggio and not the
// other fields.
StampaSingola ComponiStampaAttivita(db::Database& db, int idAttiv)
{
    StampaSingola s;
    db::Recordset agenzia = db.openRecordset(QStringLiteral("SELECT TOP 1 COD FROM AGENZIA"),
                                             db::RecordsetType::Snapshot);
    db::Recordset a = db.openRecordset(
        QStringLiteral("SELECT CODCLI, DATA, AGENTE FROM NOTECLI WHERE ID_ATTIV = ?"),
        db::RecordsetType::Snapshot, {idAttiv});
    // A missing row and a row without a date get the same message, since the selection cannot be
    // built without DATA.
    if (a.eof() || a.value(QStringLiteral("DATA")).isNull()) {
        s.messaggio = QStringLiteral("Nessuna attività da stampare.");
        return s;
    }
    s.agente = a.value(QStringLiteral("AGENTE")).toString();
    if (agenzia.eof()) {
        s.messaggio = QStringLiteral("Dati dell'agenzia non inseriti: impossibile stampare "
                                     "l'attività.");
        return s;
    }
    if (s.agente.isEmpty()) {
        s.messaggio = QStringLiteral("Agente non definito");
        return s;
    }
    s.agenzia = agenzia.value(QStringLiteral("COD")).toString();
    s.selezione = SelezioneAttivita(a.value(QStringLiteral("CODCLI")).toString(),
                                    a.value(QStringLiteral("DATA")).toDateTime());
    return s;
}

// Does not use report, tabelle or riempi: those are left to the caller, and the report must
// already be open here.
void ImpostaReport(reports::FpreviewReportLogic& anteprima, const PianoStampa& p,
                   db::Database& db)
{
    if (!p.sottoReport.isEmpty())
        anteprima.AgganciaSottoReport(p.sottoReport, QString(), db);
    for (const FormulaStampa& f : p.formule)
        anteprima.Rpt_AssegnaFormula(f.nome, f.testo);
    // Tests whether a condition is present, not its value: the daily print's condition is 0 and
    // must still be assigned.
    if (p.condizioneGruppo)
        anteprima.Rpt_AssegnaGroupCondition(QStringLiteral("GH1"), QStringLiteral("{NOTECLI.DATA}"),
                                            *p.condizioneGruppo, 0);
    if (p.selezione)
        anteprima.report().layout().selectionFormula = *p.selezione;
}

}  // namespace ordivo::planning
