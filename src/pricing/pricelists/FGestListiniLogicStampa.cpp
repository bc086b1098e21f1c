// The list and catalogue print: layout, sort field and option formulas.
#include "pricing/pricelists/FGestListiniLogicStampa.h"

#include "pricing/pricelists/FGestListiniLogic.h"
#include "reports/FpreviewReportLogic.h"

#include "platform/vb/Convert.h"

namespace ordivo::pricing {

namespace {

// Prepares the report of a price list or catalogue from the grid's sort column and the print
// options. The entry that touches the report adds one sort field first, then assigns the formulas
// one by one from a list of name and value pairs. The other functions only build strings, so they
// can be checked without a report open.
QString Costante(const QString& testo) { return '"' + testo + '"'; }
QString SiNo(bool spuntata) { return Costante(spuntata ? QStringLiteral("S") : QStringLiteral("N")); }

}  // namespace

QString ReportStampaListino(bool catalogo) {
    return QLatin1String(catalogo ? kReportCatalogo : kReportListino);
}

QString CampoOrdinamentoStampa(const QString& idInterno, int colonna) {
    const QString campo = QLatin1String(ColonneListino().at(colonna).campo);
    // Firm, code, sort code, line, detail, season, stock and type read the product card.
    static const int kColonneProdotto[] = {0, 1, 2, 3, 5, 25, 26, 28};
    // Any one test is enough: the main list, a field the product check accepts, or a column in the
    // table. On another list, column 5 gives PRODOTTI through the table, while column 6 gives
    // LISTINI_DETT unless the product check accepts its field.
    bool prodotto = Principale(idInterno) || VerificaCampoProdotto(campo);
    for (int c : kColonneProdotto) prodotto = prodotto || c == colonna;
    return "{" + QLatin1String(prodotto ? "PRODOTTI" : "LISTINI_DETT") + "." + campo + "}";
}

QString DecimaliStampa(const QString& testo) {
    return vb::IsNumeric(vb::Variant(testo)) ? testo : QStringLiteral("2");
}

std::vector<std::pair<QString, QString>> FormuleStampaListino(const OpzioniStampaListino& o) {
    std::vector<std::pair<QString, QString>> out;
    // A list yields five pairs, a catalogue the last two.
    if (!o.catalogo) {
        out.emplace_back(QStringLiteral("Ext_StampaCaratteristiche"), SiNo(o.caratteristiche));
        out.emplace_back(QStringLiteral("Ext_StampaProvv"), SiNo(o.provvigioni));
        out.emplace_back(QStringLiteral("Ext_StampaSconti"), SiNo(o.sconti));
    }
    out.emplace_back(QStringLiteral("Ext_NoGiacNull"), SiNo(o.soloGiacenze));
    out.emplace_back(QStringLiteral("Ext_NumDec"), Costante(o.decimali));
    return out;
}

void ImpostaStampaListino(reports::FpreviewReportLogic& rpt, const QString& idInterno,
                          int colonnaOrdine, bool discendente, const OpzioniStampaListino& o) {
    rpt.Rpt_AggiungiCampoOrdinamento(CampoOrdinamentoStampa(idInterno, colonnaOrdine),
                                     discendente ? 1 : 0);
    for (const auto& [nome, valore] : FormuleStampaListino(o)) rpt.Rpt_AssegnaFormula(nome, valore);
}

}  // namespace ordivo::pricing
