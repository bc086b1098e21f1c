// The statistics windows' shared pieces that need no window.
#include "statistics/frame/StatisticsFrameLogic.h"

#include "common/ArrotondaValore.h"
#include "common/clsCampiRagg.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::statistics {

// Turns the choices made in a statistics window into plain data: table names, category lists, SQL
// text, tick states and report-formula text. The functions share no state; LeggiVoci alone runs a
// query, on the database it is given. Level ticks go through NormalizzaLivelli before
// StatoLivelli, which takes them as consistent. Document type is matched exactly, so "F" gives the
// invoice tables and any other text, "f" included, the order ones.
QString TestataDocumenti(const QString& tipo)
{
    return tipo == u"F" ? QStringLiteral("FATTURE") : QStringLiteral("VENDITE");
}

// Makes the same test as TestataDocumenti, so header and line tables stay a matching pair; change
// both together.
QString RigheDocumenti(const QString& tipo)
{
    return tipo == u"F" ? QStringLiteral("DETT_FAT") : QStringLiteral("DETT_ORD");
}

void AggiungiCategorieFinali(QList<CategoriaExtra>& out, const QString& testata,
                             const common::CampiPers& campi, bool conNome, bool ordiniTessili)
{
    // In use means ATTIVO is exactly "S"; a field the table lacks is never offered.
    for (int k = 1; k <= 10; ++k) {
        // Custom fields are numbered from 1 but stored from 0: field 1 is campi[0], field 10 is
        // campi[9].
        const common::CampoPers& c = campi[std::size_t(k - 1)];
        if (c.presente && c.ATTIVO && (!conNome || c.conNome))
            out.push_back({testata, common::campoLibero(k), c.NOME, {}, {}, true});
    }
    if (ordiniTessili)
        out << CategoriaExtra{"VENDITE", "TIPODEP", "Tipo Ordine", {}, {}, true}
            << CategoriaExtra{"DETT_ORD", "RICHIESTA", "Richiesta", {}, {}, true};
}

void RiempiElencoGruppi(common::clsCampiRagg& elenco, const QList<CategoriaExtra>& voci)
{
    for (const CategoriaExtra& c : voci)
        elenco.Aggiungi(c.tabella, c.campo, c.descrizione, c.tabellaCodifica, c.campoCodifica,
                        c.distinct);
}

// Tests for an empty code table just as QueryValoriLivello does, so the name returned is a column
// of that query's result.
QString CampoValoriLivello(const common::clsCampiRagg& elenco, int id)
{
    return elenco.Tabella_Codifica(id).isEmpty() ? elenco.Campo_Ordivo(id)
                                                 : elenco.Campo_Codifica(id);
}

QString QueryValoriLivello(const common::clsCampiRagg& elenco, int id, bool codiceDitta)
{
    const QString tabella = elenco.Tabella_Codifica(id).isEmpty() ? elenco.Tabella_Ordivo(id)
                                                                  : elenco.Tabella_Codifica(id);
    // The same column list serves SELECT and ORDER BY, because with DISTINCT a sort column must
    // also be selected. For a field NOME of FORNIT it becomes "NOME, COD", which keeps two firms
    // of the same name apart.
    QString colonne = CampoValoriLivello(elenco, id);
    if (codiceDitta && tabella.compare(u"FORNIT", Qt::CaseInsensitive) == 0)
        colonne += QStringLiteral(", COD");
    return QStringLiteral("SELECT ") + (elenco.Distinct(id) ? QStringLiteral(" DISTINCT ") : QString())
           + colonne + QStringLiteral(" FROM ") + tabella + QStringLiteral(" ORDER BY ") + colonne;
}

QString DidascaliaInterruzione(const QString& primoLivello)
{
    return QStringLiteral("Inserisci interruzioni di pagina per ogni ") + primoLivello.toLower();
}

TickLivelli NormalizzaLivelli(TickLivelli t)
{
    // Level 2 is cleared before the loop, which reads grp[1]. With grp {false, true} and sel all
    // true, grp becomes {false, false} and sel {true, false, false}; sel[0] is left alone because
    // level 0 cannot be switched off.
    if (!t.grp[0])
        t.grp[1] = false;
    for (int n = 0; n < 2; ++n)
        if (!t.grp[n])
            t.sel[n + 1] = false;
    return t;
}

ControlliLivelli StatoLivelli(const TickLivelli& t)
{
    ControlliLivelli c;
    c.livello[1] = t.grp[0];
    c.livello[2] = t.grp[1];
    c.chkGrp1 = t.grp[0];
    for (int n = 0; n < 3; ++n)
        c.filtro[n] = c.livello[n] && t.sel[n];
    return c;
}

std::optional<QString> FormulaDi(const StampaOperazione& s, const QString& nome)
{
    // The first match wins, and a formula set to an empty text still counts as found.
    for (const auto& [n, v] : s.formule)
        if (n == nome)
            return v;
    return std::nullopt;
}

QList<VoceLista> LeggiVoci(db::Database& db, const QString& sql, const QString& campoChiave,
                           const QString& campoNome, const QVariantList& parametri)
{
    QList<VoceLista> voci;
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
    for (; !rs.eof(); rs.moveNext())
        voci.push_back({rs.value(campoChiave).toString(), rs.value(campoNome).toString()});
    return voci;
}

std::optional<QString> FiltroSenzaVoci(std::initializer_list<const FiltroScelto*> filtri)
{
    for (const FiltroScelto* f : filtri)
        if (f->attivo && !f->voce)
            return QStringLiteral("Il filtro \"%1\" è attivo ma il suo elenco è vuoto: "
                                  "toglierlo o inserire almeno una voce.")
                .arg(f->nome);
    return std::nullopt;
}

QString FormulaRighe(QStringList righe)
{
    // Quotes are doubled before joining, so the delimiters added below stay single. Lines A and
    // B"C give "A"+chr(13)+"B""C"; an empty list gives an empty text, not a pair of quotes.
    for (QString& r : righe)
        r.replace(u'"', QStringLiteral("\"\""));
    return righe.isEmpty() ? QString()
                           : u'"' + righe.join(QStringLiteral("\"+chr(13)+\"")) + u'"';
}

QString FormulaFattore(float fattore)
{
    return u'\'' + common::FormattaNumeroFormula(fattore) + u'\'';
}

QString FormulaFattore(double fattore)
{
    return u'\'' + common::FormattaNumeroFormula(fattore) + u'\'';
}

namespace {

// Being a template, it keeps the factor's type and so picks the matching FormulaFattore overload.
// Only the first letter's case tells it from the public FormuleValuta.
template <typename F>
QList<std::pair<QString, QString>> formuleValuta(F fattore, const QString& valuta)
{
    return {{QStringLiteral("ExtFattConv"), FormulaFattore(fattore)},
            {QStringLiteral("DescrValuta"),
             common::FormulaTextLiteral(QStringLiteral("Tutti gli importi sono espressi in ")
                                        + valuta)}};
}

}  // namespace

QList<std::pair<QString, QString>> FormuleValuta(float fattore, const QString& valuta)
{
    return formuleValuta(fattore, valuta);
}

QList<std::pair<QString, QString>> FormuleValuta(double fattore, const QString& valuta)
{
    return formuleValuta(fattore, valuta);
}

}  // namespace ordivo::statistics
