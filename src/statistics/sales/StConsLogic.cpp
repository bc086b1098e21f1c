// The ordered-against-delivered selection.
#include "statistics/sales/StConsLogic.h"

#include "common/CompletaData.h"
#include "common/IntervDataLogic.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/vb/Convert.h"

#include <cmath>

namespace ordivo::statistics {

namespace {

// Translates the choices of the ordered-against-delivered window into a report selection with its
// title and formulas. StampaStCons starts from the order rows and adds one AND condition for each
// choice in use, taking the delivery test from condizioneStato. Three lists work by position:
// these date fields follow PeriodiStCons, and the cases of condizioneStato follow
// StatiConsegnaStCons.
const char* const kCampiPeriodo[] = {"DETT_ORD.DATA", "DETT_ORD.DATCONS", "DETT_ORD.DATCONF"};

QString condizioneStato(int indice, std::int16_t perc)
{
    switch (indice) {
    case 0: return QStringLiteral(" AND {DETT_ORD.LIB2} <> 0 ");
    case 1: return QStringLiteral(" AND {DETT_ORD.LIB2} = 0 ");
    // The zero test comes before the division, and rows with no ordered quantity drop out of both
    // percentage cases. With 50 percent, a row with QTA 10 and LIB2 5 gives 0.5 and falls here,
    // while LIB2 4 falls in case 3.
    case 2:
        return QStringLiteral(" AND ({DETT_ORD.QTA}<>0 AND ({DETT_ORD.LIB2}/{DETT_ORD.QTA})>=(%1/100))")
            .arg(perc);
    case 3:
        return QStringLiteral(" AND ({DETT_ORD.QTA}<>0 AND ({DETT_ORD.LIB2}/{DETT_ORD.QTA})<(%1/100))")
            .arg(perc);
    // Reached by entry 4, and by -1 when the list has no current entry. Rows with LIB2 equal to
    // QTA are left out; those with nothing or only part delivered stay in.
    default: return QStringLiteral(" AND {DETT_ORD.LIB2}<{DETT_ORD.QTA} ");
    }
}

}  // namespace

std::array<common::Periodo, 3> PeriodiStCons(const QDate& oggi)
{
    const QString inizio = common::TestoCellaData(QDate(oggi.year(), 1, 1));
    const QString fine = common::TestoCellaData(oggi);
    std::array<common::Periodo, 3> p{common::Periodo{QStringLiteral("Data Ordine"), inizio, fine},
                                     common::Periodo{QStringLiteral("Data Consegna"), inizio, fine},
                                     common::Periodo{QStringLiteral("Data Conferma"), inizio, fine}};
    // Only the order date starts ticked; the other two carry dates ready for use but add no
    // condition until selected.
    p[0].selezionato = true;
    return p;
}

QStringList StatiConsegnaStCons()
{
    return {QStringLiteral("totalmente o parzialmente consegnati"),
            QStringLiteral("non consegnati"), QStringLiteral("consegnati almeno al "),
            QStringLiteral("consegnati a meno del "),
            QStringLiteral("non consegnati e parzialmente consegnati")};
}

std::optional<std::int16_t> LeggiPercentuale(const QString& testo)
{
    const std::optional<double> n = vb::parseNumber(testo);
    if (!n)
        return std::nullopt;
    const double r = std::nearbyint(*n);  // halves to the even neighbour, as CInt rounds
    // Checked after rounding, because converting a value outside the 16-bit range would not be
    // defined: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and is refused. Negative
    // values within the range are accepted.
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return std::int16_t(r);
}

StampaOperazione StampaStCons(const SceltaStCons& s)
{
    using common::FormulaTextLiteral;
    QString sel = QStringLiteral("{VENDITE.TIPODEP} = 'Ordine'");
    for (int i = 0; i < 3; ++i) {
        const common::Periodo& p = s.periodi[std::size_t(i)];
        const auto ini = common::LeggiData(p.inizio);
        const auto fine = common::LeggiData(p.fine);
        // A period that is not ticked or lacks a readable date is skipped on its own. The others
        // still apply, and a row must satisfy all of them together.
        if (!p.selezionato || !ini || !fine)
            continue;
        const QString campo = QString::fromLatin1(kCampiPeriodo[i]);
        sel += QStringLiteral(" AND {%1}>=").arg(campo) + common::CreaFormulaData(*ini)
               + QStringLiteral(" AND {%1}<=").arg(campo) + common::CreaFormulaData(*fine) + u' ';
    }
    if (s.cliente)
        sel += QStringLiteral(" AND {DETT_ORD.CODCLI} = ") + FormulaTextLiteral(*s.cliente) + u' ';
    // usato() guarantees that voce holds a value before it is read.
    if (s.ditta.usato())
        sel += QStringLiteral(" AND {DETT_ORD.DITTA} = ") + FormulaTextLiteral(s.ditta.voce->chiave);
    if (s.stagione)
        sel += QStringLiteral(" AND {VENDITE.STAGIONE} = ") + FormulaTextLiteral(*s.stagione);
    // Without the tick, neither the chosen state nor the percentage has any effect.
    if (s.escludi)
        sel += condizioneStato(s.statoConsegna, s.percentuale);

    StampaOperazione out;
    out.report = QStringLiteral("Stcons.rpt");
    out.selezione = sel;
    out.titolo = QStringLiteral("Stampa raffronto ordinato / consegnato");
    out.formule = FormuleValuta(s.fattore, s.valuta);
    // The season is also passed as a text for the report, with "Tutte" standing for no season
    // filter.
    out.formule.push_back({QStringLiteral("Stagione"),
                           FormulaTextLiteral(s.stagione ? *s.stagione : QStringLiteral("Tutte"))});
    return out;
}

}  // namespace ordivo::statistics
