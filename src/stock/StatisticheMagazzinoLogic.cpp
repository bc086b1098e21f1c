#include "stock/StatisticheMagazzinoLogic.h"

#include "stock/StockRecords.h"

#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/vb/Convert.h"

namespace ordivo::stock {

namespace {

QString letterale(const QString& v) { return common::FormulaTextLiteral(v); }

}  // namespace

QString NomeReportMovimentati(const SceltaMovimentati& s) {
    QString nome = QStringLiteral("MovM");
    nome += s.giornaliero ? u'S' : u'N';
    nome += s.perDitta ? u'F' : s.perInteressato ? u'I' : u'N';
    if (!s.perDitta && s.perInteressato) nome += s.interessato == 0 || s.interessato == 2 ? u'C' : u'F';
    return nome + QStringLiteral(".rpt");
}

QString FormulaMovimentati(const SceltaMovimentati& s) {
    QString f = QStringLiteral(
        "{DETT_MAG.DATADOC} >= {CONFIG.DATA1} and {DETT_MAG.DATADOC} <= {CONFIG.DATA2} ");
    if (!(s.scarichi && s.carichi))
        f += s.scarichi ? QStringLiteral("and {DETT_MAG.SEGNO}='-' ")
                        : QStringLiteral("and {DETT_MAG.SEGNO}='+' ");
    if (s.perDitta && s.unaDitta) {
        f += "and {FORNIT.COD}=" + letterale(s.ditta) + " ";
        if (s.unProdotto) f += "and {PRODOTTI.CODICE}=" + letterale(s.prodotto) + " ";
    }
    if (s.perInteressato && !s.perDitta) {
        if (s.interessato >= 2) f += "and {DETT_MAG.COD}=" + letterale(s.codInteressato) + " ";
        const QString lettera = s.interessato == 0 || s.interessato == 2 ? "c" : "f";
        f += "and ({MOVMAG.CF}='" + lettera.toUpper() + "' or {MOVMAG.CF}='" + lettera + "') ";
    }
    return f;
}

void ScriviPeriodo(db::Database& scratch, const QDate& dal, const QDate& al) {
    scratch.execute(QStringLiteral("DELETE * FROM CONFIG"), db::ExecuteMode::FailOnError);
    scratch.execute(QStringLiteral("INSERT INTO CONFIG (DATA1, DATA2) VALUES (?, ?)"),
                    db::ExecuteMode::FailOnError, {valoreData(dal), valoreData(al)});
}

QString NumeroFormula(double valore) {
    // Str leaves out the zero before the point: " .5", "-.5".
    QString t = vb::Str(vb::Variant(valore));
    if (t.startsWith(QLatin1String(" 0."))) t.remove(1, 1);
    else if (t.startsWith(QLatin1String("-0."))) t.remove(1, 1);
    return t;
}

QString NomeReportGiacenze(const SceltaGiacenze& s) {
    return s.ultimoMovimento ? QStringLiteral("giapros.rpt") : QStringLiteral("giapron.rpt");
}

QString FormulaGiacenze(const SceltaGiacenze& s) {
    QString f = QStringLiteral("{PRODOTTI.GIACENZA}<=");
    if (s.percentuale)
        f += "({PRODOTTI.SCMIN}*" + NumeroFormula(vb::Val(s.testoPercentuale) / 100) + ")";
    else
        f += QStringLiteral("{PRODOTTI.SCMIN} AND {PRODOTTI.SCMIN}<>0");
    if (s.ultimoMovimento) f += QStringLiteral(" and {DETT_MAG.COD}={FORNIT.COD}");
    if (s.unaDitta) f += " and {PRODOTTI.FORNITORE}=" + letterale(s.ditta);
    return f;
}

QString ControllaApostrofo(int n) {
    QString articolo;
    if (n == 0) articolo = QStringLiteral("lo");
    else if (n == 1 || n == 11 || (n >= 80 && n <= 89) || (n >= 800 && n <= 899))
        articolo = QStringLiteral("l'");
    return articolo + NumeroFormula(n);
}

QString FormulaSituazione(const SceltaSituazione& s) {
    QString f;
    if (s.ditta) f = "{PRODOTTI.FORNITORE}=" + letterale(s.codDitta);
    if (s.linea) {
        if (!f.isEmpty()) f += QStringLiteral(" AND ");
        f += " {PRODOTTI.LINEA}=" + letterale(s.codLinea);
    }
    if (s.soloGiacenze) {
        if (!f.isEmpty()) f += QStringLiteral(" AND ");
        f += QStringLiteral(" {PRODOTTI.GIACENZA}>0");
    }
    return f;
}

}  // namespace ordivo::stock
