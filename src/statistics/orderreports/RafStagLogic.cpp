// Seasons compared.
#include "statistics/orderreports/RafStagLogic.h"

#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace ordivo::statistics {

namespace {

// Turns the choices of a season comparison into checks, SQL and a print job. ControllaRafStag is
// meant to run first; LeggiTotaliRafStag then runs two statements from TotaleRafStag for each
// season, and StampaRafStag puts the results into report formulas. The client detail skips the
// totals and filters through a selection formula instead. Invoices and orders share the same code,
// which only switches table and file names on s.fatture.
bool vuoto(const QString& t) { return t.trimmed().isEmpty(); }

QString data(const QDate& d)
{
    return vb::Format(vb::Variant::date(d), QStringLiteral("dd/mmm/yyyy"));
}

QString importo(double v) { return vb::Format(vb::Variant(v), QStringLiteral("#,##0.00")); }

}  // namespace

// The rows carry quantity, date, firm and line, while the season and the agent are on the header
// table. The join is therefore needed even when no filter is chosen.
IstruzioneRafStag TotaleRafStag(const SceltaRafStag& s, const QString& stagione, bool pezzi)
{
    const QString righe = s.fatture ? QStringLiteral("DETT_FAT") : QStringLiteral("DETT_ORD");
    const QString testate = s.fatture ? QStringLiteral("FATTURE") : QStringLiteral("VENDITE");
    IstruzioneRafStag q;
    // Each row's amount is multiplied by its header's FATTCONV before it is summed; StampaRafStag
    // later divides the sum by the factor of the chosen currency. Pieces are summed as they are.
    q.sql = pezzi ? QStringLiteral("SELECT SUM (%1.QTA) AS [TOTP] FROM %1 INNER JOIN %2 ON")
                  : QStringLiteral("SELECT SUM (%1.NettoXStat*%2.FATTCONV) AS [TOTL] FROM %1 "
                                   "INNER JOIN %2 ON");
    q.sql += QStringLiteral(" (%1.ID_KEY = %2.ID_KEY)  WHERE %2.STAGIONE = ?"
                            " And %1.DATA >=  %3 and %1.DATA <= %4");
    // The placeholders are filled before any filter is added. The filters below use %1 for a table
    // name of their own and fill it in their own piece of text.
    q.sql = q.sql.arg(righe, testate, db::jetDate(s.dal), db::jetDate(s.al));
    // Values are matched to the ? marks by position, so each condition and its value must be added
    // together and in the same order. With an agent and a line but no firm, the list is season,
    // agent, line.
    q.parametri << stagione;
    // usato() is tested before voce is read; an unused filter adds neither a condition nor a
    // value.
    if (s.ditta.usato()) {
        q.sql += QStringLiteral(" AND %1.DITTA = ?").arg(righe);
        q.parametri << s.ditta.voce->chiave;
    }
    if (s.agente.usato()) {
        q.sql += QStringLiteral(" AND %1.CODAGE = ?").arg(testate);
        q.parametri << s.agente.voce->chiave;
    }
    if (s.linea.usato()) {
        q.sql += QStringLiteral(" AND %1.LINEA = ?").arg(righe);
        q.parametri << s.linea.voce->chiave;
    }
    return q;
}

std::array<TotaliStagione, 3> LeggiTotaliRafStag(db::Database& db, const SceltaRafStag& s)
{
    std::array<TotaliStagione, 3> t;
    // The column read must match the alias TotaleRafStag gives for the same pezzi flag. SUM over
    // no matching rows yields Null, which is kept as an unset value and not turned into zero.
    const auto somma = [&](const QString& stagione, bool pezzi) -> std::optional<double> {
        const IstruzioneRafStag q = TotaleRafStag(s, stagione, pezzi);
        db::Recordset rs = db.openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri);
        const QVariant v = rs.eof() ? QVariant() : rs.value(pezzi ? "TOTP" : "TOTL");
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    };
    for (std::size_t i = 0; i < 3; ++i) {
        // Only the third season may be left out. Its totals then stay unset, and the summary gets
        // no Imp3 or Pez3 formula.
        if (i == 2 && vuoto(s.stagioni[2]))
            break;
        t[i] = {somma(s.stagioni[i], false), somma(s.stagioni[i], true)};
    }
    return t;
}

std::optional<std::pair<QString, int>> ControllaRafStag(int statoPeriodo, const SceltaRafStag& s)
{
    // 2 is the only period state let through; StampaRaffronto takes it from the period control's
    // Stato().
    if (statoPeriodo != 2)
        return std::pair{QStringLiteral("Intervallo date non corretto !"), int(ui::vbCritical)};
    // These are the two positions LeggiTotaliRafStag reads without a blank test of its own. A text
    // of spaces counts as blank.
    if (vuoto(s.stagioni[0]) || vuoto(s.stagioni[1]))
        return std::pair{QStringLiteral("Devono esserci almeno 2 stagioni da confrontare"),
                         int(ui::vbOKOnly)};
    return std::nullopt;
}

StampaOperazione StampaRafStag(const SceltaRafStag& s, const std::array<TotaliStagione, 3>& t)
{
    using common::FormulaTextLiteral;
    StampaOperazione op;
    op.formule << std::pair{s.dettaglio ? QStringLiteral("descrvaluta")
                                        : QStringLiteral("DescrValuta"),
                            FormulaTextLiteral(QStringLiteral("Tutti gli importi sono espressi in ")
                                               + s.valuta)};
    // All three names are sent, even when the third is blank; its formula is then an empty text.
    for (int i = 0; i < 3; ++i)
        op.formule << std::pair{QStringLiteral("Stag%1").arg(i + 1),
                                FormulaTextLiteral(s.stagioni[std::size_t(i)])};
    op.formule << std::pair{QStringLiteral("valuta"), FormulaTextLiteral(s.valuta)};
    // The fixed caption carries its own quotes because it does not pass through
    // FormulaTextLiteral, and a formula needs a quoted text.
    const QString agente = s.agente.attivo ? FormulaTextLiteral(s.testoAgente)
                                           : QStringLiteral("'Agenti: Tutti'");
    if (s.dettaglio) {
        const QString righe = s.fatture ? QStringLiteral("DETT_FAT") : QStringLiteral("DETT_ORD");
        op.report = s.fatture ? QStringLiteral("RafStagdF.rpt") : QStringLiteral("RafStagDO.rpt");
        // Starting from TRUE lets each condition begin with AND, whichever comes first; with no
        // filter in use the selection is simply TRUE.
        QString sel = QStringLiteral("TRUE");
        op.formule << std::pair{QStringLiteral("agente"), agente};
        if (s.agente.usato())
            sel += QStringLiteral(" AND {%1.CODAGE} = ")
                       .arg(s.fatture ? QStringLiteral("FATTURE") : QStringLiteral("VENDITE"))
                   + FormulaTextLiteral(s.agente.voce->chiave);
        if (s.ditta.usato())
            sel += QStringLiteral(" AND {%1.DITTA} = ").arg(righe)
                   + FormulaTextLiteral(s.ditta.voce->chiave);
        op.formule << std::pair{QStringLiteral("linea"),
                                s.linea.attivo ? FormulaTextLiteral(s.testoLinea)
                                               : QStringLiteral("'Linee: Tutte'")};
        if (s.linea.usato())
            sel += QStringLiteral(" AND {%1.LINEA} = ").arg(righe)
                   + FormulaTextLiteral(s.linea.voce->chiave);
        op.selezione = sel;
        // The detail ends here, so t is not looked at and the summary's formulas are not sent to
        // the detail reports.
        return op;
    }
    op.report = QStringLiteral("rafstag.rpt");
    op.formule << std::pair{QStringLiteral("dataIni"), FormulaTextLiteral(data(s.dal))}
               << std::pair{QStringLiteral("dataFine"), FormulaTextLiteral(data(s.al))}
               << std::pair{QStringLiteral("ditta"), s.ditta.attivo
                                                         ? FormulaTextLiteral(s.testoDitta)
                                                         : QStringLiteral("'Ditte: Tutte'")}
               << std::pair{QStringLiteral("agente"), agente}
               << std::pair{QStringLiteral("linea"), s.linea.attivo
                                                         ? FormulaTextLiteral(s.testoLinea)
                                                         : QStringLiteral("'Linee: tutte'")}
               << std::pair{QStringLiteral("Titolo"),
                            s.fatture ? QStringLiteral("'Raffronto del fatturato tra stagioni'")
                                      : QStringLiteral("'Raffronto ordinato tra stagioni'")};
    for (int i = 0; i < 3; ++i) {
        const TotaliStagione& x = t[std::size_t(i)];
        // The test is for a present value, not for a nonzero one: a sum of 0 is printed, an unset
        // one adds no formula. A sum of 300 with a factor of 1.5 is sent as 200 with two decimals.
        if (x.importo)
            op.formule << std::pair{QStringLiteral("Imp%1").arg(i + 1),
                                    FormulaTextLiteral(importo(*x.importo / s.fattore))};
        // Pieces are a count, so the currency factor is not applied to them.
        if (x.pezzi)
            op.formule << std::pair{QStringLiteral("Pez%1").arg(i + 1),
                                    FormulaTextLiteral(vb::CStr(vb::Variant(*x.pezzi)))};
    }
    return op;
}

}  // namespace ordivo::statistics
