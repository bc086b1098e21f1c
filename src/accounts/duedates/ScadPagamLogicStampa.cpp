// The due-date report reshaped on its open layout, as the print window's choices ask.
#include "accounts/duedates/ScadPagamLogicStampa.h"

#include "accounts/duedates/ScadPagamLogicSelezione.h"
#include "common/ArrotondaValore.h"

#include "platform/report/ReportLayout.h"

#include "common/ctlSelExtraLogic.h"

#include <QRegularExpression>

#include <algorithm>

namespace ordivo::accounts {

namespace {

using report::Layout;
using report::ObjectKind;
using report::ReportObject;
using report::Section;
using report::SectionKind;

// Reshapes an open report layout in place: it adds groups, subtotals and tables, and fills named
// formulas with text built from the chosen entries. ImpostaReportScadenze drives the work and the
// other functions each change one aspect. Choices travel as plain indexes into fixed lists, so the
// order of those lists is shared knowledge between captions, fields and formulas. Outer groups
// have to be added before anything that addresses a group by number, because each insertion
// renumbers the existing ones. Positions are written in twips, 1440 to the inch, and stored in
// millimetres.
double mm(int twips) { return twips * 25.4 / 1440.0; }

// Positions are the entry numbers that FormulaColonna and ImpostaSaldoScalare switch on. Entries 1
// to 6 must stay in agency and sub-agent pairs, since AllineaConteggio steps between neighbours.
const QStringList kConteggio = {
    "Differenza", "Provv. Agenzia", "Provv. SubAgente", "Provv. Agz. (maturate)",
    "Provv. SubAg. (maturate)", "Provv. Agz. (da maturare)", "Provv. SubAg. (da maturare)",
    "Imp. Pagato", "Imp. Netto", "Giorni Ritardo"};

// Mixed units: left, top and height are twips, but width is already in millimetres, so callers
// convert it themselves or pass a width taken from the layout.
ReportObject oggetto(ObjectKind kind, int left, int top, double width, int height, double punti,
                     bool bold) {
    ReportObject o;
    o.kind = kind;
    o.rect = QRectF(mm(left), mm(top), width, mm(height));
    o.fontFamily = QStringLiteral("Arial");
    o.fontSize = punti;
    o.bold = bold;
    return o;
}

// A detail field that can be summed: one printed with a number pattern.
bool sommabile(const ReportObject& o) {
    // The format decides: "#,##0.00" qualifies, while "dd/MM/yyyy" is ruled out by its d and y. A
    // field without a format is treated as text.
    if (o.kind != ObjectKind::Field || o.format.isEmpty()) return false;
    const QString f = o.format.toLower();
    return !f.contains(u'd') && !f.contains(u'y') && (f.contains(u'0') || f.contains(u'#'));
}

// Raises the height but never lowers it, so objects already in the section keep their room.
void alzaSezione(Section& s, double altezza) { s.height = std::max(s.height, altezza); }

}  // namespace

// Gives the field in report syntax, such as {FORNIT.RAGSOC}. The same text serves as group field,
// object source and part of the selection formula.
QString VoceRaggruppamento::campoCR() const {
    return "{" + QString::fromLatin1(tabella) + "." + QString::fromLatin1(campo) + "}";
}

// The index in this list is the entry number used throughout, and CampoElenco and testoElenco
// number their extra entries from its end. Inserting a row therefore shifts the later choices. The
// last three values name the lookup table and column that supply the filter values, if there is
// one, and whether duplicates must be removed.
const QList<VoceRaggruppamento>& VociRaggruppamento() {
    static const QList<VoceRaggruppamento> voci = {
        {"FORNIT", "RAGSOC", "Ditta", "", "", false},
        {"AGENTI", "RAGSOC", "Agente", "", "", false},
        {"AGENZIA", "RAG", "Agenzia", "", "", false},
        {"CLIENTI", "RAGSOC", "Cliente", "", "", false},
        {"CLIENTI", "INSEGNA", "Insegna/Gruppo", "", "", true},
        {"CLIENTI", "CATEG", "Categoria Cliente", "CATEG", "CATEGORIA", false},
        {"CLIENTI", "CAT_LISTINO", "Categoria Listino", "CATEG", "CATEGORIA", false},
        {"CLIDITT", "CAT_CLI", "Categoria Cli.-Ditta", "CATEG", "CATEGORIA", false},
        {"CLIENTI", "ZONA", "Zona Cliente", "", "", true},
        {"FORNIT", "ZONA", "Zona Ditta", "", "", true},
        {"CLIENTI", "CAP", "C.A.P.", "", "", true},
        {"CLIENTI", "PROV", "Provincia", "", "", true},
        {"CLIENTI", "LOC", "Città cliente", "", "", true},
        {"PAGAM", "VALUTA", "Valuta", "VALUTE", "VALUTA", false},
        {"PAGAM", "TIPO", "Tipo scadenza", "Modpagam", "Des", false},
    };
    return voci;
}

// Runs parallel to the field list in CampoElenco: caption and field at the same position belong
// together.
QStringList VociElencoExtra() {
    return {"Indirizzo Cliente", "Telefoni Cliente",        "Data Pagamento",
            "Rif. Fattura Provvigioni", "Data Pagamento Provv.", "E-Mail",
            "Annotazioni",       "PEC aziendale",           "PEC Fattura elettronica"};
}

// Returns a copy, so the two renamed entries of the second column leave the shared list as it is.
// The positions mean the same in both columns.
QStringList VociConteggio(bool secondaColonna) {
    QStringList v = kConteggio;
    if (secondaColonna) {
        v[7] = QStringLiteral("Importo Pagato");
        v[8] = QStringLiteral("Importo Netto");
    }
    return v;
}

// Entry numbers run on from the 15 grouping entries into the extra ones: 3 gives {CLIENTI.RAGSOC},
// 15 gives {@Int_Indirizzo} and 17 gives {PAGAM.DATPAG}. A number beyond both lists gives an empty
// text.
QString CampoElenco(int voce) {
    const auto& voci = VociRaggruppamento();
    if (voce >= 0 && voce < voci.size()) return voci[voce].campoCR();
    static const char* const extra[] = {
        "{@Int_Indirizzo}",
        "{@Int_Telefoni}",
        "{PAGAM.DATPAG}",
        "('N.' + {PAGAM.NUMFAT_PROVV} + '  emessa il  ' + totext({PAGAM.DATAFAT_PROVV}))",
        "{PAGAM.DATAPAG_PROVV_AGE}",
        "{CLIENTI.EMAIL}",
        "{PAGAM.ANNOT}",
        "{CLIENTI.PEC2}",
        "{CLIENTI.PEC}"};
    const int i = voce - int(voci.size());
    return i >= 0 && i < 9 ? QString::fromLatin1(extra[i]) : QString();
}

// Entries 1 and 2 depend on what the two list columns currently show, so elenca must hold at least
// two values. The result can be an expression or empty; ImpostaReportScadenze filters such keys
// out.
QString CampoOrdinamento(int voceOrdina, const int elenca[4]) {
    switch (voceOrdina) {
    case 0: return QStringLiteral("{PAGAM.SCADENZA}");
    case 1: return CampoElenco(elenca[0]);
    case 2: return CampoElenco(elenca[1]);
    case 3: return QStringLiteral("{@Int_NumFattura}");
    case 4: return QStringLiteral("{PAGAM.DATFAT}");
    case 5: return QStringLiteral("{@C_IMPSCAD}");
    case 6: return QStringLiteral("{@Ext_Conteggio}");
    case 7: return QStringLiteral("{@Ext_Conteggio2}");
    default: return {};
    }
}

// Keeps the two amount columns on the same kind of commission, because both write their letter
// into the single formula Ext_Tipo_Provv. Choosing 3 moves the other column to 4, and choosing 4
// moves it to 3. If either choice lies outside 1 to 6, the other column stays as it is.
int AllineaConteggio(int scelta, int altra) {
    if (scelta < 1 || scelta > 6 || altra < 1 || altra > 6) return altra;
    return scelta % 2 == 1 ? scelta + 1 : scelta - 1;
}

// Maps a column to its case in CampoOrdinamento: columns 0 and 1 become 1 and 2, columns 2 and 3
// become 6 and 7.
int VoceOrdinamentoColonna(int colonna) { return colonna < 2 ? colonna + 1 : colonna + 4; }

// A level with a lookup table lists that table's values instead of those in use: "Categoria
// Cliente" reads CATEGORIA from CATEG. The entry must be a valid index.
QString QueryValoriLivello(int voce) {
    const VoceRaggruppamento& g = VociRaggruppamento().at(voce);
    const bool codifica = *g.tabellaCodifica != 0;
    const QString campo = QString::fromLatin1(codifica ? g.campoCodifica : g.campo);
    const QString tabella = QString::fromLatin1(codifica ? g.tabellaCodifica : g.tabella);
    return "SELECT " + QString(g.distinto ? " DISTINCT " : "") + campo + " FROM " + tabella +
           " ORDER BY " + campo;
}

// Other entries give an empty text, which clears the formula when it is assigned.
QString CampoExtraGruppo(int voce) {
    return voce == kVoceCliente ? QStringLiteral("{@Int_Indirizzo}+ ' Tel.' + {@Int_Telefoni}")
                                : QString();
}

// Entries 1, 3 and 5 share one formula, as do 2, 4 and 6; just the letter returned beside it tells
// them apart. In the reduced layout entry 0 stays blank in both columns, entry 7 in the first one.
FormulaConteggio FormulaColonna(int voce, bool ridotta, bool primaColonna) {
    switch (voce) {
    case 0: return {ridotta ? QString() : QStringLiteral("{@diff}"), {}};
    case 1: return {QStringLiteral("{@Int_ProvvAgenzia}"), QStringLiteral("T")};
    case 2: return {QStringLiteral("{@Int_ProvvAgente}"), QStringLiteral("T")};
    case 3: return {QStringLiteral("{@Int_ProvvAgenzia}"), QStringLiteral("M")};
    case 4: return {QStringLiteral("{@Int_ProvvAgente}"), QStringLiteral("M")};
    case 5: return {QStringLiteral("{@Int_ProvvAgenzia}"), QStringLiteral("D")};
    case 6: return {QStringLiteral("{@Int_ProvvAgente}"), QStringLiteral("D")};
    case 7: return {ridotta && primaColonna ? QString() : QStringLiteral("{@C_Pagato}"), {}};
    case 8: return {QStringLiteral("{PAGAM.NETTO_FATTURA}"), {}};
    case 9:
        // Positive when paid late: due on the 10th and paid on the 15th gives 5. The null test
        // keeps unpaid due dates at 0.
        return {QStringLiteral("if not isnull({PAGAM.DATPAG}) then "
                               "{PAGAM.DATPAG}-{PAGAM.SCADENZA} else 0"),
                {}};
    default: return {};
    }
}

void AggiungiGruppiEsterni(Layout& layout, const QList<int>& vociEsterne) {
    // Printable width in millimetres; the group value runs from its left edge to the right margin.
    const double larghezza =
        layout.page.width() - layout.page.marginLeft - layout.page.marginRight;
    // Walks from the innermost outer level outwards. Each round puts its group in front of the
    // others, so the finished order equals that of vociEsterne.
    for (auto it = vociEsterne.rbegin(); it != vociEsterne.rend(); ++it) {
        const VoceRaggruppamento& g = VociRaggruppamento().at(*it);
        layout.groups.insert(layout.groups.begin(), report::GroupDef{g.campoCR(), 14, 0});
        // The existing sections move up one number first, which leaves number 1 free for the new
        // header and footer.
        for (Section& s : layout.sections)
            if (s.kind == SectionKind::GroupHeader || s.kind == SectionKind::GroupFooter) ++s.group;
        Section testa;
        testa.kind = SectionKind::GroupHeader;
        testa.group = 1;
        testa.height = mm(500);
        ReportObject descr = oggetto(ObjectKind::Text, 100, 100, mm(3000), 300, 12, true);
        descr.text = (QString::fromUtf8(g.descr) + ":").toUpper();
        ReportObject campo =
            oggetto(ObjectKind::Field, 3100, 100, larghezza - mm(3100), 300, 12, true);
        campo.source = g.campoCR();
        testa.objects = {descr, campo};
        Section piede;
        piede.kind = SectionKind::GroupFooter;
        piede.group = 1;
        piede.height = 0;
        // The new header goes before the first group header, or before the details if there is
        // none, so that the outermost group opens first.
        const auto primaTesta = std::find_if(layout.sections.begin(), layout.sections.end(),
                                             [](const Section& s) {
                                                 return s.kind == SectionKind::GroupHeader ||
                                                        s.kind == SectionKind::Details;
                                             });
        layout.sections.insert(primaTesta, testa);
        // Footers mirror the headers: the new one goes behind the existing group footers, just
        // before the page or report footer, so that the outermost group closes last.
        const auto dopoPiedi = std::find_if(layout.sections.begin(), layout.sections.end(),
                                            [](const Section& s) {
                                                return s.kind == SectionKind::PageFooter ||
                                                       s.kind == SectionKind::ReportFooter;
                                            });
        layout.sections.insert(dopoPiedi, piede);
    }
}

// n counts from 1 and is the innermost group. It replaces the group field the layout brought along
// and keeps its sections; the formula Int_Gruppo has to follow the same field. A number without a
// group changes nothing.
void ImpostaGruppoInterno(Layout& layout, int n, int voce) {
    if (n < 1 || n > int(layout.groups.size())) return;
    layout.groups[n - 1] = {VociRaggruppamento().at(voce).campoCR(), 14, 0};
    AssegnaFormula(layout, QStringLiteral("Int_Gruppo"), VociRaggruppamento().at(voce).campoCR());
}

void ImpostaInterruzioni(Layout& layout, bool ogniGruppo) {
    // GF1 is the footer of the outermost group once the outer groups are in place, so the page
    // breaks there and not at inner levels.
    if (Section* gf = layout.area(QStringLiteral("GF1"))) gf->newPageAfter = ogniGruppo;
}

// The reduced layout has less room for captions: "Categoria Cliente" becomes "Totale Categoria" at
// 8 points, while "Agente" is short enough to stay whole at 9.
DidascaliaTotale DidascaliaSubtotale(const QString& descrLivello, bool ridotta) {
    if (ridotta && descrLivello.size() > 9) return {"Totale " + descrLivello.left(9), 8};
    return {"Totale " + descrLivello, 9};
}

void AggiungiSubtotali(Layout& layout, int livello, const QString& descrLivello, bool ridotta,
                       bool saltaConteggio2) {
    // Levels count from 0, group footers from 1. The footer must already carry its final number,
    // so the outer groups have to be added before this call.
    Section* piede = layout.area("GF" + QString::number(livello + 1));
    const Section* dettaglio = layout.area(QStringLiteral("D"));
    if (!piede || !dettaglio) return;
    const DidascaliaTotale d = DidascaliaSubtotale(descrLivello, ridotta);
    ReportObject testo = oggetto(ObjectKind::Text, 200, 100, mm(5670), 240, d.punti, true);
    testo.text = d.testo;
    std::vector<ReportObject> nuovi{testo};
    for (const ReportObject& o : dettaglio->objects) {
        if (o.kind != ObjectKind::Field) continue;
        // In balance mode the second column holds a running value. Lines of 100 and 50 print 100
        // and 150, and a sum of 250 would mean nothing.
        if (saltaConteggio2 && o.source.compare("{@Ext_Conteggio2}", Qt::CaseInsensitive) == 0)
            continue;
        if (!sommabile(o)) continue;  // texts and dates get no subtotal
        ReportObject s = oggetto(ObjectKind::Summary, 0, 100, o.rect.width(), 240, 9, false);
        // The left edge is set here because the detail field's position is already in millimetres,
        // whereas oggetto expects twips. The sum then stands exactly under its column.
        s.rect.moveLeft(o.rect.left());
        s.source = o.source;
        s.op = report::SummaryOp::Sum;
        s.summaryGroup = livello + 1;
        s.format = o.format;
        s.align = report::Align::Right;
        nuovi.push_back(s);
    }
    piede->objects.insert(piede->objects.end(), nuovi.begin(), nuovi.end());
    // Top offset, text height and a small gap make 400 twips, about 7 mm.
    alzaSezione(*piede, mm(100 + 240 + 60));
}

// Turns the second amount column into a running balance of the first. The return value is the
// letter for Ext_Tipo_Provv, empty when the first column shows no commission.
QString ImpostaSaldoScalare(Layout& layout, int n, int voceConteggio) {
    if (Section* rf = layout.area(QStringLiteral("RF"))) {
        auto& o = rf->objects;
        // The grand total of the second column goes for the same reason as its subtotals: it would
        // add up values that are already accumulated.
        o.erase(std::remove_if(o.begin(), o.end(),
                               [](const ReportObject& x) {
                                   return x.name.compare("SumofExtConteggio21",
                                                         Qt::CaseInsensitive) == 0;
                               }),
                o.end());
    }
    // Shares the global variable Saldo with Int_SaldoScalare below. Both are evaluated while
    // records print, so the balance follows the printed order.
    layout.formulas.push_back(
        {QStringLiteral("Int_AzzeraSS"),
         QStringLiteral("Whileprintingrecords;\rGlobal Numbervar Saldo:=0;\r")});
    // Placed in the innermost group's footer, so the balance starts again from 0 after each such
    // group. The field is hidden because it is there for its effect alone.
    if (Section* piede = layout.area("GF" + QString::number(n))) {
        ReportObject azzera = oggetto(ObjectKind::Field, 0, 0, mm(100), 100, 9, false);
        azzera.source = QStringLiteral("{@Int_AzzeraSS}");
        azzera.hidden = true;
        piede->objects.push_back(azzera);
    }
    QString riga;
    QString tipo;
    // The cases must match those of FormulaColonna, so that the balance adds what the first column
    // shows.
    switch (voceConteggio) {
    case 0: riga = "Saldo := Saldo + ToNumber({@diff});"; break;
    case 1: case 3: case 5: riga = "Saldo := Saldo + ToNumber({@Int_ProvvAgenzia});"; break;
    case 2: case 4: case 6: riga = "Saldo := Saldo + ToNumber({@Int_ProvvAgente});"; break;
    case 7: riga = "Saldo := Saldo + ToNumber({@C_Pagato});"; break;
    case 8: riga = "Saldo := Saldo + ToNumber({PAGAM.NETTO_FATTURA});"; break;
    default: break;  // days late: nothing is added
    }
    if (voceConteggio >= 1 && voceConteggio <= 6) tipo = FormulaColonna(voceConteggio, false, true).tipoProvv;
    layout.formulas.push_back({QStringLiteral("Int_SaldoScalare"),
                               "Whileprintingrecords;\rGlobal Numbervar Saldo;\r" + riga +
                                   "\rSaldo"});
    // Redirects the existing column to the balance, so the detail field itself needs no change.
    AssegnaFormula(layout, QStringLiteral("Ext_Conteggio2"), QStringLiteral("{@Int_SaldoScalare}"));
    return tipo;
}

namespace {
const QString kTabellaQuote = QStringLiteral("FATTURE_RIF");
}  // namespace

// Makes the commissions and paid amounts count just the share collected in the period. Call it
// once per open layout: the replaced text still contains the original field, so a second call
// would multiply by the share again.
void ImpostaModalitaIncasso(Layout& layout, const QString& fileStampe) {
    // The scratch table FATTURE enters under the alias that the replaced formulas use; the alias
    // and the field names below must agree.
    layout.tables.push_back({kTabellaQuote, QStringLiteral("FATTURE"), fileStampe, {}});
    layout.joins.push_back({false, kTabellaQuote, QStringLiteral("ID_KEY"),
                            QStringLiteral("PAGAM"), QStringLiteral("IDPAG")});
    const auto sostituisci = [&](const char* nome, const char* da, const char* a) {
        if (report::FormulaDef* f = layout.formula(QString::fromLatin1(nome)))
            f->text.replace(QString::fromLatin1(da), QString::fromLatin1(a), Qt::CaseSensitive);
    };
    sostituisci("Int_ProvvAgente", "{PAGAM.VALPROVSUB_VAL}",
                "({PAGAM.VALPROVSUB_VAL}*{FATTURE_RIF.QTA})");
    sostituisci("Int_ProvvAgenzia", "{PAGAM.VALPROV_VAL}",
                "({PAGAM.VALPROV_VAL}*{FATTURE_RIF.QTA})");
    // A due date of 1000 with a share of 0.25 shows 250 as paid, whatever was paid outside the
    // period.
    sostituisci("C_Pagato", "{PAGAM.PAGATO_VAL}", "({PAGAM.IMPORTO_VAL}*{FATTURE_RIF.QTA})");
    AssegnaFormula(layout, QStringLiteral("Ext_Avviso"),
                   TestoVirgolette("Le scadenze visualizzate, gli importi pagati e le provvigioni "
                                   "maturate si basano sullo sugli incassi effettuati nel periodo "
                                   "specificato."));
}

// Each table name ends with a bar, the last one too. The collected mode names the alias, not the
// underlying table.
QString TabelleStampeScadenze(bool incasso) {
    return incasso ? "PAGAM|" + kTabellaQuote + "|" : QStringLiteral("PAGAM|");
}

void AssegnaFormula(Layout& layout, const QString& nome, const QString& testo) {
    // A name the layout does not have is skipped silently, so a misspelt formula name shows up
    // only as an unchanged report.
    if (report::FormulaDef* f = layout.formula(nome)) f->text = testo;
}

QString TestoVirgolette(const QString& testo) {
    // Quotes inside the text are doubled so that they do not end the literal: Bar "Sole" becomes
    // "Bar ""Sole""".
    return "\"" + QString(testo).replace(u'"', QStringLiteral("\"\"")) + "\"";
}

namespace {

QString testoConteggio(const OpzioniReport& o, int colonna) {
    const int voce = o.elenca[colonna];
    if (colonna == 3 && voce == kVociConteggio)
        return "Progr. " + testoConteggio(o, 2);
    const QStringList voci = VociConteggio(colonna == 3);
    return voce >= 0 && voce < voci.size() ? voci[voce] : QString();
}

// Must resolve entry numbers exactly as CampoElenco does, or the heading would not match the
// column under it.
QString testoElenco(int voce) {
    const auto& voci = VociRaggruppamento();
    if (voce >= 0 && voce < voci.size()) return QString::fromUtf8(voci[voce].descr);
    const QStringList extra = VociElencoExtra();
    const int i = voce - int(voci.size());
    return i >= 0 && i < extra.size() ? extra[i] : QString();
}

// A sort key is a table field or a formula, never an expression.
bool chiaveOrdinamento(const QString& campo) {
    // Accepts {PAGAM.SCADENZA} and {@Int_NumFattura}. The invoice reference built from several
    // parts and an empty text both fail.
    static const QRegularExpression chiave(QStringLiteral(R"(^\{@?[A-Za-z0-9_]+(\.[A-Za-z0-9_]+)?\}$)"));
    return chiave.match(campo).hasMatch();
}

}  // namespace

// Needs at least one group and an open layout whose named formulas can be filled. The texts it
// returns are also written into the layout, so the caller and the report work with the same
// selection and title.
EsitoReport ImpostaReportScadenze(report::Layout& layout, const OpzioniReport& o,
                                  db::Database& db, const QString& fileStampe) {
    const int n = int(o.gruppi.size());
    QStringList didascalie;
    for (int voce : o.gruppi) didascalie << QString::fromUtf8(VociRaggruppamento().at(voce).descr);
    // Comes first because the later steps address groups by their final numbers. The chosen levels
    // except the last become outer groups; the last takes over the layout's own group.
    if (n > 1) {
        AggiungiGruppiEsterni(layout, o.gruppi.mid(0, n - 1));
        AssegnaFormula(layout, QStringLiteral("Ext_Extra1"), CampoExtraGruppo(o.gruppi.last()));
    }
    if (o.incasso) {
        // The shares are written before the layout is given the table that reads them.
        PreparaQuoteIncassate(db, fileStampe, o.periodoIncasso);
        ImpostaModalitaIncasso(layout, fileStampe);
    }
    ImpostaGruppoInterno(layout, n, o.gruppi.last());
    ImpostaInterruzioni(layout, o.interruzioni);
    const bool saldo = o.elenca[3] == kVociConteggio;
    SceltaSelezione scelta;
    scelta.ometteNulli = o.ometteNulli;
    QString selezione = QStringLiteral("TRUE");
    for (int i = 0; i < n; ++i) {
        const VoceRaggruppamento& g = VociRaggruppamento().at(o.gruppi[i]);
        // A level without an entry in these lists counts as not restricted, since value() falls
        // back to a default.
        selezione += CondizioniLivello({g.campoCR(), o.solo.value(i), o.valori.value(i)},
                                       o.ometteNulli);
        if (o.subtotali.value(i))
            AggiungiSubtotali(layout, i, QString::fromUtf8(g.descr), o.ridotta, saldo);
    }
    AssegnaFormula(layout, "ExtDescrGrp1", TestoVirgolette(didascalie.last()));
    AssegnaFormula(layout, "ExtTitPeriodo", o.testoPeriodo);
    AssegnaFormula(layout, "ExtCampoElenco", CampoElenco(o.elenca[0]));
    AssegnaFormula(layout, "ExtDescrCampoElenco", TestoVirgolette(testoElenco(o.elenca[0])));
    AssegnaFormula(layout, "ExtCampoElenco2", CampoElenco(o.elenca[1]));
    AssegnaFormula(layout, "ExtDescrCampoElenco2", TestoVirgolette(testoElenco(o.elenca[1])));
    AssegnaFormula(layout, "ExtFattConv",
                   TestoVirgolette(common::FormattaNumeroFormula(float(o.fattore))));
    AssegnaFormula(layout, "ExtDescrValuta",
                   TestoVirgolette("Tutti gli importi sono espressi in " + o.valuta));
    AssegnaFormula(layout, "Ext_DescrConteggio", TestoVirgolette(testoConteggio(o, 2)));
    const FormulaConteggio primo = FormulaColonna(o.elenca[2], o.ridotta, true);
    AssegnaFormula(layout, "Ext_Conteggio", primo.testo);
    // The letter is written just for commission entries; otherwise the formula keeps its text.
    if (!primo.tipoProvv.isEmpty())
        AssegnaFormula(layout, "Ext_Tipo_Provv", TestoVirgolette(primo.tipoProvv));
    if (saldo) {
        AssegnaFormula(layout, "Ext_DescrConteggio2",
                       TestoVirgolette(testoConteggio(o, 2) + " scalare"));
        // Runs after the first column is set up, since the balance accumulates that column's
        // entry.
        const QString tipo = ImpostaSaldoScalare(layout, n, o.elenca[2]);
        if (!tipo.isEmpty()) AssegnaFormula(layout, "Ext_Tipo_Provv", TestoVirgolette(tipo));
    } else {
        AssegnaFormula(layout, "Ext_DescrConteggio2", TestoVirgolette(testoConteggio(o, 3)));
        const FormulaConteggio secondo = FormulaColonna(o.elenca[3], o.ridotta, false);
        AssegnaFormula(layout, "Ext_Conteggio2", secondo.testo);
        // Overwrites the letter set by the first column. The two agree when the choices were
        // paired by AllineaConteggio.
        if (!secondo.tipoProvv.isEmpty())
            AssegnaFormula(layout, "Ext_Tipo_Provv", TestoVirgolette(secondo.tipoProvv));
    }
    scelta.ometteNulliConteggio = o.ometteNulliConteggio;
    // The balance depends on the records already printed, so it cannot decide which ones are
    // selected.
    scelta.ometteNulliConteggio2 = o.ometteNulliConteggio2 && !saldo;
    scelta.stati = o.stati;
    scelta.filtroAttivo = o.filtroAttivo;
    scelta.formulaFiltro = o.formulaFiltro;
    selezione += CondizioniStati(scelta);
    if (o.filtroAttivo)
        AssegnaFormula(layout, "ExtDescrGruppoSel",
                       "'Gruppo Selezionato per :'+chr(13)+" +
                           common::FormulaTextLiteral(o.descrizioneFiltro));
    EsitoReport esito;
    for (int voce : o.ordina) {
        const QString campo = CampoOrdinamento(voce, o.elenca);
        // Unsuitable keys are left out without a message; the remaining ones keep their order of
        // priority.
        if (chiaveOrdinamento(campo)) esito.ordinamento << campo;
    }
    esito.titolo = TitoloScadenze(didascalie, o.stati);
    AssegnaFormula(layout, "ExtTitolo", TestoVirgolette(esito.titolo));
    esito.selezione = selezione;
    layout.selectionFormula = selezione;
    return esito;
}

}  // namespace ordivo::accounts
