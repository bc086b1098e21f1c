// The client totals by firm and year, computed over plain document rows.
#include "statistics/sales/TotVFLogic.h"

#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace ordivo::statistics {

// Maps the document type to table, column names, extra condition and wording, so the query and the
// captions cannot disagree about the source. Orders and offers share VENDITE and differ by
// TIPODEP. The condition starts with its own AND because QueryTotVF appends it directly after the
// client code.
SorgenteTotVF SorgentePerTipo(const QString& tipo)
{
    if (tipo == u"O")
        return {QStringLiteral("VENDITE"), QStringLiteral("DITTA"),
                QStringLiteral(" AND TIPODEP = 'Ordine'"), QStringLiteral("IMPORTO_VAL"),
                QStringLiteral("Totale venduto al cliente"), QStringLiteral(" ordini ")};
    if (tipo == u"P")
        return {QStringLiteral("VENDITE"), QStringLiteral("DITTA"),
                QStringLiteral(" AND TIPODEP = 'Offerta'"), QStringLiteral("IMPORTO_VAL"),
                QStringLiteral("Totale offerte fatte al cliente"), QStringLiteral(" offerte ")};
    return {QStringLiteral("FATTURE"), QStringLiteral("CODDITTA"), QString(),
            QStringLiteral("IMP1_VAL"), QStringLiteral("Totale fatturato al cliente"),
            QStringLiteral(" fatture ")};
}

QString IntestazioneAnno(const QString& tipo, int anno)
{
    // parola brings the spaces on both sides, so none are added around it here.
    return QStringLiteral("Anno ") + QString::number(anno) + SorgentePerTipo(tipo).parola
           + QStringLiteral("ditta:");
}

QString QueryTotVF(const QString& tipo, const QString& codcli, int anno)
{
    const SorgenteTotVF s = SorgentePerTipo(tipo);
    // The aliases CDITTA and IMPORTO give both tables the same result columns, which lets
    // LeggiDocumentiTotVF read them without knowing the type. There is no upper date limit;
    // CalcolaTotali drops documents dated after anno.
    return QStringLiteral("SELECT DATA, FATTCONV, %1 AS CDITTA, %2 AS IMPORTO FROM %3 WHERE CODCLI=")
               .arg(s.campoDitta, s.campoImporto, s.tabella)
           + db::jetText(codcli) + s.condizione + QStringLiteral(" AND DATA >=")
           + db::jetDate(QDate(anno - 2, 1, 1));
}

QList<DocumentoTotVF> LeggiDocumentiTotVF(db::Database& db, const QString& tipo,
                                          const QString& codcli, int anno)
{
    QList<DocumentoTotVF> out;
    db::Recordset rs = db.openRecordset(QueryTotVF(tipo, codcli, anno), db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant data = rs.value("DATA");
        if (data.isNull())
            continue;  // a document without a date belongs to no month
        DocumentoTotVF d;
        d.data = data.toDate();
        d.ditta = rs.value("CDITTA").toString();
        d.importo = rs.value("IMPORTO").toDouble();
        // A document without a factor is in the reference currency, as its due dates take it.
        d.fattconv = common::readNumberExact(rs.value("FATTCONV"), 1);
        out.push_back(d);
    }
    return out;
}

QDate StessoGiorno(const QDate& oggi, int anno)
{
    // The day is capped at the length of the target month, since QDate would be invalid otherwise:
    // 29 February 2024 taken to 2023 gives min(29, 28) = 28.
    const int giorno = std::min(oggi.day(), QDate(anno, oggi.month(), 1).daysInMonth());
    return QDate(anno, oggi.month(), giorno);
}

TotaliTotVF CalcolaTotali(const QList<DocumentoTotVF>& documenti, const QString& ditta, int anno,
                          const QDate& oggi, bool stessoPeriodo)
{
    TotaliTotVF t;
    // The entry for the current year is a null date and is never compared, because the loop tests
    // i > 0 first.
    const QDate taglio[3] = {QDate(), StessoGiorno(oggi, anno - 1), StessoGiorno(oggi, anno - 2)};
    for (const DocumentoTotVF& d : documenti) {
        // With anno 2026, a document of 2025 gives 1 and one of 2027 gives -1. The range check
        // must come before i is used as an index.
        const int i = anno - d.data.year();
        if (i < 0 || i > 2)
            continue;
        if (i > 0 && stessoPeriodo && d.data > taglio[i])
            continue;
        const int m = d.data.month() - 1;
        const double valore = d.importo * d.fattconv;
        t.tutte[i][m] += valore;
        // The chosen firm's documents count in both tables, so tutte includes ditta. The isEmpty
        // test keeps documents without a firm from matching when no firm is chosen.
        if (!ditta.isEmpty() && d.ditta.compare(ditta, Qt::CaseInsensitive) == 0)
            t.ditta[i][m] += valore;
    }
    // Cells are rounded before adding so that the total agrees with the figures on screen: two
    // months of 10.004 show as 10.00 each and total 20.00, whereas rounding the raw sum of 20.008
    // would show 20.01.
    for (int i = 0; i < 3; ++i)
        for (int m = 0; m < 12; ++m) {
            t.totDitta[i] += common::ArrotondaValore(t.ditta[i][m], 2);
            t.totTutte[i] += common::ArrotondaValore(t.tutte[i][m], 2);
        }
    return t;
}

QString TestoImporto(double valore)
{
    // Rounding comes before formatting, so an amount of 0.004 is already zero when the format
    // section is picked.
    return vb::Format(vb::Variant(common::ArrotondaValore(valore, 2)),
                      QStringLiteral("###,###,##0.00;;0"));
}

QString TestoScostamento(double nuovo, double vecchio)
{
    // Written as a negation so that NaN is turned away too, along with zero, which would divide by
    // zero, and negative bases.
    if (!(vecchio > 0))
        return {};
    const double p = common::ArrotondaValore((nuovo - vecchio) * 100 / vecchio, 0);
    // A small decrease can round to negative zero, which would print as "-0". Going from 1000 to
    // 997 is -0.3 percent and shows as "0".
    return QString::number(p == 0 ? 0.0 : p, 'f', 0);
}

}  // namespace ordivo::statistics
