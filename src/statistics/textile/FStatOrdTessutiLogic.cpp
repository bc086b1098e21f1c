// The four textile order prints.
#include "statistics/textile/FStatOrdTessutiLogic.h"

#include "common/ArrotondaValore.h"
#include "common/CompletaData.h"
#include "common/ctlSelExtraLogic.h"

namespace ordivo::statistics {

namespace {

using common::FormulaTextLiteral;

// One kind of document and the request types it offers. The initializer_list member refers to an
// array it does not own: in kTipi those arrays last as long as the table itself, but a list kept
// from a temporary would dangle.
struct TipoDocumento {
    const char* tipo;
    std::initializer_list<const char*> richieste;
};
// TipiDocumentoTessuti returns the kinds in this order and RichiestePerTipo finds them by exact
// text. The request texts are the same ten that TipiRichiestaTessuti lists in another order, so a
// renamed or added one has to change in both places.
const TipoDocumento kTipi[] = {
    {"Ordine", {"Ordine", "Disp. Ordine", "Opzione"}},
    {"Offerta", {"Offerta"}},
    {"Ord. Campionario", {"Tipo/c.c.", "Tirelle", "Tagli", "Pz./Tipo"}},
    {"Annullamento", {"Annullamento"}},
    {"Impegno di greggio", {"Impegno di greggio"}},
};

// A value between double quotes, a double quote inside doubled.
QString dq(const QString& v)
{
    // A"B becomes "A""B". Left single, the inner quote would end the literal early and break the
    // selection for a name that contains one.
    QString t = v;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

// Sets a formula once: a later value for the same name replaces the earlier one.
void imposta(StampaOperazione& op, const QString& nome, const QString& valore)
{
    // A match keeps its place in the list and takes the new value. Names are compared
    // case-sensitively, so Campogruppo1 and CampoGruppo1 count as two.
    for (auto& [n, v] : op.formule)
        if (n == nome) {
            v = valore;
            return;
        }
    op.formule.push_back({nome, valore});
}

// The words go into a formula as boolean values, so callers pass them on without
// FormulaTextLiteral.
const char* vero(bool b) { return b ? "True" : "False"; }

// Appends the group names to the title and sets the three group levels and their formulas.
QList<std::pair<QString, QString>> passoGruppi(StampaOperazione& op, const SceltaStatOrdTessuti& s,
                                               QString& titolo, const QString& prefisso)
{
    // titolo is extended, not replaced, so text the caller already put there stays in front. The
    // two default entries add "Clienti/Linee - Fornitori - ", closing dash included.
    for (const VoceGruppoTessuti& g : s.gruppi)
        titolo += g.testo + QStringLiteral(" - ");
    // Levels do not match entries one to one: the clients entry makes two, so the defaults give
    // GH1 client, GH2 line and GH3 supplier.
    const auto livelli = LivelliGruppoTessuti(s.gruppi);
    for (int k = 0; k < livelli.size(); ++k) {
        const QString n = QString::number(k + 1);
        op.gruppi.push_back({QStringLiteral("GH") + n, livelli[k].first, 14, 0});
        // The callers spell the prefix in two ways, Campogruppo and CampoGruppo. This formula
        // holds the label, such as Cliente, while NmCmpGrp holds the field name as text, such as
        // {CLIENTI.RAGSOC}.
        imposta(op, prefisso + n, FormulaTextLiteral(livelli[k].second));
        imposta(op, QStringLiteral("NmCmpGrp") + n, FormulaTextLiteral(livelli[k].first));
    }
    return livelli;
}

void passoPagina(StampaOperazione& op, const SceltaStatOrdTessuti& s)
{
    imposta(op, QStringLiteral("IntPagGrp1"), QLatin1String(vero(s.interruzione)));
}

// The conversion factor is set for each print that calls this; the sentence naming the currency is
// left out only by raffronto.
void passoValuta(StampaOperazione& op, const SceltaStatOrdTessuti& s, bool descrizione)
{
    imposta(op, QStringLiteral("FattConv"), common::FormattaNumeroFormula(s.fattore));
    if (descrizione)
        imposta(op, QStringLiteral("DescrValuta"),
                FormulaTextLiteral(QStringLiteral("Gli importi in valuta sono espressi in ")
                                   + s.valuta));
}

// Selects by name, not by code, so clients that share a RAGSOC are all included. An unset optional
// adds nothing, but one holding an empty string still adds its comparison. The text starts with
// AND, so sel must already hold a condition.
void passoClienteDitta(QString& sel, const SceltaStatOrdTessuti& s)
{
    if (s.cliente)
        sel += QStringLiteral(" AND {CLIENTI.RAGSOC}=") + dq(*s.cliente) + u' ';
    if (s.ditta)
        sel += QStringLiteral(" AND {FORNIT.RAGSOC}=") + dq(*s.ditta) + u' ';
}

// Field of level k, counted from 0, or an empty string when the chosen groups give fewer levels.
QString campo(const QList<std::pair<QString, QString>>& livelli, int k)
{
    return k < livelli.size() ? livelli[k].first : QString();
}

// Tutti adds nothing, Senza keeps the rows whose date is null, and Intervallo includes both end
// days. The two dates are read for Intervallo alone.
void passoData(QString& sel, OpzioneData o, const QString& campo, const QDate& dal,
               const QDate& al)
{
    if (o == OpzioneData::Senza)
        sel += QStringLiteral(" AND ISNULL(") + campo + u')';
    else if (o == OpzioneData::Intervallo)
        sel += QStringLiteral(" AND ") + campo + QStringLiteral(">=") + common::CreaFormulaData(dal)
               + QStringLiteral(" AND ") + campo + QStringLiteral("<=")
               + common::CreaFormulaData(al);
}

void raffronto(StampaOperazione& op, const SceltaStatOrdTessuti& s)
{
    op.report = QStringLiteral("StatOrdTess.rpt");
    // Both seasons stand inside one pair of brackets because AND binds tighter than OR: without
    // them the client and firm conditions appended later would restrict the second season only.
    QString sel = QStringLiteral("({VENDITE.STAGIONE}=") + dq(s.stagioni[0])
                  + QStringLiteral(" OR {VENDITE.STAGIONE}=") + dq(s.stagioni[1])
                  + QStringLiteral(") ");
    QString titolo;
    const auto livelli = passoGruppi(op, s, titolo, QStringLiteral("Campogruppo"));
    imposta(op, QStringLiteral("Stagione1"), FormulaTextLiteral(s.stagioni[0]));
    imposta(op, QStringLiteral("Stagione2"), FormulaTextLiteral(s.stagioni[1]));
    passoPagina(op, s);
    imposta(op, QStringLiteral("VisDettaglio"), QLatin1String(vero(s.dettaglio)));
    if (s.dettaglio)
        titolo += QStringLiteral(" (con dettaglio articoli)");
    titolo = QStringLiteral("Raffronto stagionale ordinato raggruppato per ") + titolo;
    imposta(op, QStringLiteral("Titolo"), FormulaTextLiteral(titolo));
    passoValuta(op, s, false);
    const QString f1 = campo(livelli, 0);
    // The sums are taken over the first group level. With clients first, Tagli gives Sum
    // ({@Conta_Tagli},{CLIENTI.RAGSOC})-Sum ({@Conta_Tagli_1}, {CLIENTI.RAGSOC}).
    for (const char* x : {"CC", "Tirelle", "Tagli", "Tipo", "Ordini", "Greggio", "Opzione"}) {
        const QString c = QLatin1String(x);
        imposta(op, QStringLiteral("CalcVar_") + c,
                QStringLiteral("Sum ({@Conta_") + c + QStringLiteral("},") + f1
                    + QStringLiteral(")-Sum ({@Conta_") + c + QStringLiteral("_1}, ") + f1
                    + u')');
    }
    // Divides the CalcVar_ difference by the sum without _1: sums of 200 and 150 differ by 50,
    // which is 25 %. A zero sum shows '-' and avoids the division. CC has a difference above but
    // no percentage.
    for (const char* x : {"Tirelle", "Tagli", "Tipo", "Ordini", "Greggio", "Opzione"}) {
        const QString c = QLatin1String(x);
        imposta(op, QStringLiteral("VarPerc_") + c,
                QStringLiteral("if Sum ({@Conta_") + c + QStringLiteral("},") + f1
                    + QStringLiteral(")=0 then '-' else cstr({@CalcVar_") + c
                    + QStringLiteral("}/Sum ({@Conta_") + c + QStringLiteral("},") + f1
                    + QStringLiteral(")*100)+' %'"));
    }
    // Passed as a bare field, not as quoted text. The default groups give {FORNIT.RAGSOC};
    // suppliers alone make one level and leave this empty.
    imposta(op, QStringLiteral("Ext_NmCmpGrp3"), campo(livelli, 2));
    passoClienteDitta(sel, s);
    op.selezione = sel;
    op.titolo = titolo;
}

void consegnato(StampaOperazione& op, const SceltaStatOrdTessuti& s)
{
    QString titolo;
    // The second request choice picks the report as well as a condition. Without it the article
    // boxes are ignored and no Vis or Int_GrpProd formula is set.
    if (!s.conRichiesta[1]) {
        op.report = QStringLiteral("TessConsCamp.rpt");
    } else {
        op.report = QStringLiteral("TessConsCampR.rpt");
        titolo += QStringLiteral(" [Richiesta: ") + s.richiesta[1] + u']';
        // The article boxes count even while hidden: hiding them does not untick them.
        if (!s.raggrArticolo[0] && !s.raggrArticolo[1]) {
            for (const char* f : {"VisDettaglio", "VisDisegno", "VisVariante"})
                imposta(op, QLatin1String(f), QStringLiteral("True"));
            imposta(op, QStringLiteral("Int_GrpProd"), QStringLiteral("{DETT_ORD.COD_AGENTE}"));
        } else {
            // All three start False and imposta overwrites the ticked ones below, so design alone
            // leaves VisVariante and VisDettaglio False.
            for (const char* f : {"VisDettaglio", "VisDisegno", "VisVariante"})
                imposta(op, QLatin1String(f), QStringLiteral("False"));
            QString articolo = QStringLiteral("{DETT_ORD.COD_AGENTE}");
            titolo += QStringLiteral("\r\nSottogruppo per Articolo ");
            if (s.raggrArticolo[0]) {
                imposta(op, QStringLiteral("VisDisegno"), QStringLiteral("True"));
                articolo += QStringLiteral("+' '+{DETT_ORD.DISEGNO}");
                titolo += QStringLiteral("- Disegno ");
            }
            if (s.raggrArticolo[1]) {
                imposta(op, QStringLiteral("VisVariante"), QStringLiteral("True"));
                articolo += QStringLiteral("+' '+{DETT_ORD.VARIANTE}");
                titolo += QStringLiteral("- Variante ");
            }
            // With both boxes ticked this is {DETT_ORD.COD_AGENTE}+' '+{DETT_ORD.DISEGNO}+'
            // '+{DETT_ORD.VARIANTE}, so rows group by the whole combination.
            imposta(op, QStringLiteral("Int_GrpProd"), articolo);
        }
    }
    QString sel = QStringLiteral("{VENDITE.STAGIONE}=") + dq(s.stagioni[2]);
    if (s.conRichiesta[0])
        sel += QStringLiteral(" AND {VENDITE.TIPODEP}=") + dq(s.richiesta[0]) + u' ';
    if (s.conRichiesta[1])
        sel += QStringLiteral(" AND {DETT_ORD.RICHIESTA}=") + dq(s.richiesta[1]) + u' ';
    passoGruppi(op, s, titolo, QStringLiteral("CampoGruppo"));
    imposta(op, QStringLiteral("Stagione1"), FormulaTextLiteral(s.stagioni[2]));
    passoPagina(op, s);
    titolo = QStringLiteral("Consegne ")
             + (s.conRichiesta[0] ? s.richiesta[0] + u' ' : QString())
             + QStringLiteral("raggruppate per ") + titolo;
    imposta(op, QStringLiteral("Titolo"), FormulaTextLiteral(titolo));
    passoValuta(op, s, true);
    passoClienteDitta(sel, s);
    // The first two dates bound DATCONS and the last two DATCONF; when both options restrict, a
    // row must meet both.
    passoData(sel, s.consegna, QStringLiteral("{DETT_ORD.DATCONS}"), s.date[0], s.date[1]);
    passoData(sel, s.spedizione, QStringLiteral("{DETT_ORD.DATCONF}"), s.date[2], s.date[3]);
    op.selezione = sel;
    op.titolo = titolo;
}

void greggio(StampaOperazione& op, const SceltaStatOrdTessuti& s)
{
    op.report = QStringLiteral("TessImpGreggio.rpt");
    QString sel = QStringLiteral("{VENDITE_GREGGIO.STAGIONE}=") + dq(s.stagioni[3])
                  + QStringLiteral(" AND {DETT_ORD_GREGGIO.LIB3}=")
                  + dq(QStringLiteral("Impegno di greggio")) + u' ';
    QString titolo;
    const auto livelli = passoGruppi(op, s, titolo, QStringLiteral("CampoGruppo"));
    imposta(op, QStringLiteral("Stagione1"), FormulaTextLiteral(s.stagioni[3]));
    passoPagina(op, s);
    // The group names go only into the group formulas here.
    titolo = QStringLiteral("Stampa impegni di greggio con disposizioni ");
    imposta(op, QStringLiteral("Titolo"), FormulaTextLiteral(titolo));
    passoValuta(op, s, true);
    // One difference formula for each level in use: level 1 on clients gives Sum ({@Int_MtTot},
    // {CLIENTI.RAGSOC})-{@Int_SumQtaG1}.
    for (int k = 0; k < livelli.size(); ++k) {
        const QString n = QString::number(k + 1);
        imposta(op, QStringLiteral("Int_DiffG") + n,
                QStringLiteral("Sum ({@Int_MtTot}, ") + livelli[k].first
                    + QStringLiteral(")-{@Int_SumQtaG") + n + u'}');
    }
    passoClienteDitta(sel, s);
    op.selezione = sel;
    op.titolo = titolo;
}

void richiesta(StampaOperazione& op, const SceltaStatOrdTessuti& s)
{
    op.report = QStringLiteral("StatTessRich.rpt");
    QString sel = QStringLiteral("{VENDITE.STAGIONE}=") + dq(s.stagioni[4]);
    QString titolo;
    const auto livelli = passoGruppi(op, s, titolo, QStringLiteral("Campogruppo"));
    imposta(op, QStringLiteral("Stagione1"), FormulaTextLiteral(s.stagioni[4]));
    passoPagina(op, s);
    titolo = QStringLiteral("Analisi richieste ordinato raggruppato per ") + titolo;
    passoValuta(op, s, true);
    imposta(op, QStringLiteral("VisDettaglio"), QLatin1String(vero(s.dettaglio)));
    if (s.dettaglio)
        titolo += QStringLiteral(" (con dettaglio articoli)");
    // Set after the detail suffix is added, because the formula takes the text as it stands now
    // and has to agree with op.titolo.
    imposta(op, QStringLiteral("Titolo"), FormulaTextLiteral(titolo));
    imposta(op, QStringLiteral("Ext_NmCmpGrp3"), campo(livelli, 2));
    // Each ticked type becomes one bracketed term that also demands a non-zero quantity. With
    // nothing ticked no condition is added, so every type passes, zero quantities included.
    QStringList termini;
    for (const auto& [testo, spuntato] : s.tipiRichiesta)
        if (spuntato)
            termini << QStringLiteral(" ({DETT_ORD.RICHIESTA}=") + dq(testo)
                           + QStringLiteral(" AND {DETT_ORD.QTA}<>0) ");
    // The outer brackets keep the OR terms together; without them the season would bind only to
    // the first term.
    if (!termini.isEmpty())
        sel += QStringLiteral(" AND (") + termini.join(QStringLiteral(" OR ")) + u')';
    passoClienteDitta(sel, s);
    op.selezione = sel;
    op.titolo = titolo;
}

}  // namespace

QStringList TipiDocumentoTessuti()
{
    QStringList t;
    for (const TipoDocumento& d : kTipi)
        t << QLatin1String(d.tipo);
    return t;
}

// The match is exact; a text that is not one of the kinds gives an empty list.
QStringList RichiestePerTipo(const QString& tipo)
{
    QStringList r;
    for (const TipoDocumento& d : kTipi)
        if (tipo == QLatin1String(d.tipo))
            for (const char* x : d.richieste)
                r << QLatin1String(x);
    return r;
}

QStringList TipiRichiestaTessuti()
{
    return {QStringLiteral("Tipo/c.c."), QStringLiteral("Tirelle"), QStringLiteral("Tagli"),
            QStringLiteral("Pz./Tipo"), QStringLiteral("Impegno di greggio"),
            QStringLiteral("Ordine"), QStringLiteral("Disp. Ordine"), QStringLiteral("Opzione"),
            QStringLiteral("Offerta"), QStringLiteral("Annullamento")};
}

// Turns the chosen entries into report levels in their order, as pairs of field and label. A code
// other than 0 or 1 adds no level.
QList<std::pair<QString, QString>> LivelliGruppoTessuti(const QList<VoceGruppoTessuti>& gruppi)
{
    QList<std::pair<QString, QString>> livelli;
    for (const VoceGruppoTessuti& g : gruppi) {
        if (g.dato == 0) {
            livelli.push_back({QStringLiteral("{CLIENTI.RAGSOC}"), QStringLiteral("Cliente")});
            livelli.push_back({QStringLiteral("{CLIENTI_SUB.RAGSOC}"), QStringLiteral("Linea")});
        } else if (g.dato == 1) {
            livelli.push_back({QStringLiteral("{FORNIT.RAGSOC}"), QStringLiteral("Fornitore")});
        }
    }
    // Cuts from the bottom: two client entries would make four levels, and the last Linea is
    // dropped.
    while (livelli.size() > 3)
        livelli.removeLast();
    return livelli;
}

// Each tab reads its own season boxes: 0 and 1 for the comparison, then 2, 3 and 4. The chosen
// function fills report, groups, formulas, selection and title; nothing is printed here.
StampaOperazione StampaStatOrdTessuti(const SceltaStatOrdTessuti& s)
{
    StampaOperazione op;
    switch (s.scheda) {
    case SchedaTessuti::Raffronto: raffronto(op, s); break;
    case SchedaTessuti::Consegnato: consegnato(op, s); break;
    case SchedaTessuti::Greggio: greggio(op, s); break;
    case SchedaTessuti::Richiesta: richiesta(op, s); break;
    }
    return op;
}

QString DataLasciata(const QString& testo, const QDate& oggi)
{
    const QString d = common::CompletaData(testo);
    return d.isEmpty() ? oggi.toString(QStringLiteral("dd/MM/yyyy")) : d;
}

}  // namespace ordivo::statistics
