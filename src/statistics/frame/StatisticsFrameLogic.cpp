// The statistics windows' shared pieces that need no window.
#include "statistics/frame/StatisticsFrameLogic.h"

#include "common/ArrotondaValore.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::statistics {

std::optional<QString> FormulaDi(const StampaOperazione& s, const QString& nome)
{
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
