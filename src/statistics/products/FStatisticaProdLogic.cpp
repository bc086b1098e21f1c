// The product statistics' lists and rules.
#include "statistics/products/FStatisticaProdLogic.h"

#include "common/CompletaData.h"

namespace ordivo::statistics {

namespace {

// Supplies the product statistics window with its lists, captions and rules, without touching
// widgets or the database. The document type steers most of it: "O" means orders, "F" invoices,
// and the branches here treat other values as offers. Several lists are addressed by position from
// the window and from the rules below, so the order of their entries is part of the contract.
// Normalizza and Controlli work as a pair: the first settles the ticks, the second derives from
// them which controls are visible.
bool ordini(const QString& tipoDoc) { return tipoDoc == u"O"; }

// Three formula lines, each ended by a carriage return alone, as the report engine reads them.
QString preludioValuta()
{
    // Opens the amount formulas, which divide by FCExt: a factor of 0 becomes 1, so the division
    // cannot fail. The closing semicolon lets the caller append the expression itself.
    return QStringLiteral("Numbervar FCExt;\rFCExt:=tonumber({@ExtFattConv});\r"
                          "if FCExt=0 then FCExt:=1 ;\r");
}

}  // namespace

bool FattureProd(const QString& tipoDoc) { return tipoDoc == u"F"; }

QString TabellaRigheProd(const QString& tipoDoc) { return RigheDocumenti(tipoDoc); }

QString TabellaTestataProd(const QString& tipoDoc) { return TestataDocumenti(tipoDoc); }

// The order counts: the window starts its levels on the first three groups and its summary on the
// fourth. An entry with empty coding table and field names no lookup, while CATEG, for example, is
// paired with the CATEGORIA field of the CATEG table.
QList<CategoriaExtra> CategorieStatisticaProd(const QString& tipoDoc, const QString& h,
                                              const common::CampiPers& campi,
                                              bool settoreTessile)
{
    QList<CategoriaExtra> out{
        {"FORNIT", "RAGSOC", "Ditta", {}, {}, false},
        {"AGENTI", "RAGSOC", "Agente", {}, {}, false},
        {"AGENZIA", "RAG", "Agenzia", {}, {}, false},
        {"CLIENTI", "RAGSOC", "Cliente", {}, {}, false},
        {"CLIENTI", "INSEGNA", "Insegna", {}, {}, true},
        {"CLIENTI", "CATEG", "Categoria Cliente", "CATEG", "CATEGORIA", true},
        {"CLIENTI", "CAT_LISTINO", "Categoria Listino", "CATEG", "CATEGORIA", true},
        {"CLIDITT", "CAT_CLI", "Categoria Cli.-Ditta", "CATEG", "CATEGORIA", false},
        {"CLIENTI", "ZONA", "Zona Cliente", {}, {}, true},
        {"FORNIT", "ZONA", "Zona Ditta", {}, {}, true},
        {"CLIENTI", "CAP", "C.A.P.", {}, {}, true},
        {"CLIENTI", "PROV", "Provincia", {}, {}, true},
        {"DESTINAZ", "RAG", "Destinazione", {}, {}, true},
        {h, "STAGIONE", "Stagione", "STAGIONI", "DESCR", true},
        {h, "VALUTA", "Valuta", "VALUTE", "VALUTA", true},
    };
    // The textile setting has an effect for orders only.
    AggiungiCategorieFinali(out, h, campi, true, ordini(tipoDoc) && settoreTessile);
    return out;
}

// Groups the window appends after the filter categories: they can be grouped on but are not
// offered in the filter's chooser. The two promotion groups are left out for invoices.
QList<CategoriaExtra> GruppiSoloRaggruppamento(const QString& tipoDoc)
{
    QList<CategoriaExtra> out{
        {"LINEE", "DESCR", "Linea prodotto", {}, {}, false},
        {"TIPI_PRODOTTO", "DESCR", "Tipo prodotto", {}, {}, false},
        {"DESTINAZ", "RAG", "Destinazione", {}, {}, true},
    };
    if (!FattureProd(tipoDoc))
        out << CategoriaExtra{"PROMO_DEFINIZIONI", "DESCR", "Promozione", {}, {}, false}
            << CategoriaExtra{"PROMO_DINAMICHE", "DESCR", "Dinamica promozionale", {}, {}, false};
    return out;
}

// Invoices get four columns, offers five and orders seven. The first four keep their places for
// all types, because ColonnaConsentita and the saved positions refer to them by number; r is the
// row table and h the header table.
QList<ColonnaPers> ColonnePersProd(const QString& tipoDoc, const QString& r, const QString& h)
{
    // Converts a row amount through the document's factor and then the print currency's: 100 with
    // FATTCONV 1 and FCExt 2 prints as 50.
    const QString cambio = QStringLiteral("{") + h + QStringLiteral(".FATTCONV}/FCExt");
    QList<ColonnaPers> out{
        {QStringLiteral("Importo"),
         preludioValuta() + u'{' + r + QStringLiteral(".NETTOXSTAT}*") + cambio},
        {QStringLiteral("Peso"), u'{' + r + QStringLiteral(".PESO}*{@tq}")},
        {QStringLiteral("Pr.Agenzia"), preludioValuta() + QStringLiteral("({") + r
                                           + QStringLiteral(".IMPPAGE}+{") + r
                                           + QStringLiteral(".PREMIOAGE})*") + cambio},
        {QStringLiteral("Pr.Agente"), preludioValuta() + QStringLiteral("({") + r
                                          + QStringLiteral(".IMPPSUBAGE}+{") + r
                                          + QStringLiteral(".PREMIOSUBAGE})*") + cambio},
    };
    if (FattureProd(tipoDoc))
        return out;
    // One field under two captions: LIB2 is titled as delivered quantity for orders and as ordered
    // quantity for offers.
    out.push_back({ordini(tipoDoc) ? QStringLiteral("Q.Cons.") : QStringLiteral("Q.Ord"),
                   u'{' + r + QStringLiteral(".LIB2}")});
    if (ordini(tipoDoc)) {
        out.push_back({QStringLiteral("Q.Conf."), u'{' + r + QStringLiteral(".QTCONF}")});
        out.push_back({QStringLiteral("Diff. ord.-cons."),
                       u'{' + r + QStringLiteral(".QTA}-{") + r + QStringLiteral(".LIB2}")});
    }
    return out;
}

// Position 2 is the agency commission, which a restricted user may not show; he gets position 3,
// the agent's commission, instead. Both exist for all document types, so the result stays within
// the list.
int ColonnaConsentita(int posizione, bool utenteLimitato)
{
    return utenteLimitato && posizione == 2 ? 3 : posizione;
}

// With four columns and fallback 1, "3" gives 3, while "6", "-1" and "abc" give 1. The fallback is
// not range-checked, so it must be a valid position, and it passes the restriction too: fallback 2
// becomes 3 for a restricted user.
int PosizioneColonna(const QString& salvato, int conteggio, int ripiego, bool utenteLimitato)
{
    bool ok = false;
    int v = salvato.trimmed().toInt(&ok);
    if (!ok || v < 0 || v > conteggio - 1)
        v = ripiego;
    return ColonnaConsentita(v, utenteLimitato);
}

// Each period runs from 1 January of the year of oggi up to oggi itself. The document's own date
// comes first, since the window may tick period 1 on its own before printing.
QList<common::Periodo> PeriodiStatisticaProd(const QString& tipoDoc, const QDate& oggi)
{
    QStringList nomi;
    if (ordini(tipoDoc))
        nomi = {QStringLiteral("Data Ordine"), QStringLiteral("Data Consegna"),
                QStringLiteral("Data Conferma")};
    else if (FattureProd(tipoDoc))
        nomi = {QStringLiteral("Data Fattura"), QStringLiteral("Pag.Provv.Agenzia")};
    else
        nomi = {QStringLiteral("Data Offerta")};
    QList<common::Periodo> out;
    const QString inizio = QStringLiteral("01/01/") + QString::number(oggi.year());
    for (const QString& n : nomi)
        out.push_back({n, inizio, common::TestoCellaData(oggi)});
    return out;
}

// The positions are the livDett values that Normalizza and Controlli test: 0 simple, 1 summary, 2
// document detail. Only the last caption depends on the type.
QStringList LivelliDettaglioProd(const QString& tipoDoc)
{
    return {QStringLiteral("Stampa semplice"), QStringLiteral("Riepilogativa per ..."),
            ordini(tipoDoc)        ? QStringLiteral("Dettaglio Ordini")
            : FattureProd(tipoDoc) ? QStringLiteral("Dettaglio Fatture")
                                   : QStringLiteral("Dettaglio Offerte")};
}

// The three numbers are the red, green and blue of the window background: a light green for
// orders, blue for invoices and red for offers.
AspettoProd AspettoStatisticaProd(const QString& tipoDoc)
{
    if (ordini(tipoDoc))
        return {QStringLiteral("Ordinato con dettaglio prodotti"),
                QStringLiteral("Menu statistiche di vendita - Ordini con dettaglio prodotti"), 128,
                255, 128};
    if (FattureProd(tipoDoc))
        return {QStringLiteral("Fatturato con dettaglio prodotti"),
                QStringLiteral("Menu statistiche di vendita - Fatture con dettaglio prodotti"),
                128, 128, 255};
    return {QStringLiteral("Offerto con dettaglio prodotti"),
            QStringLiteral("Menu statistiche di vendita - Offerte con dettaglio prodotti"), 255,
            128, 128};
}

QString GuidaStatisticaProd(const QString& tipoDoc)
{
    return QString::fromLatin1(ordini(tipoDoc)        ? kGuidaOrdini
                               : FattureProd(tipoDoc) ? kGuidaFatture
                                                      : kGuidaOfferte);
}

// Product detail belongs to the summary print alone. Its box is hidden at other levels, so the
// tick is cleared there; otherwise an invisible choice would still reach the print.
TickProd Normalizza(TickProd t)
{
    static_cast<TickLivelli&>(t) = NormalizzaLivelli(t);
    if (t.livDett != 1)
        t.dettPro = false;
    return t;
}

// Level 0 shows only the sort choice, level 1 the summary group with product detail and the
// summary statistics box, level 2 only that box. With no level selected (-1) none of them shows.
ControlliProd Controlli(const TickProd& t)
{
    ControlliProd c;
    static_cast<ControlliLivelli&>(c) = StatoLivelli(t);
    c.riepilogo = t.livDett == 1;
    c.chkRiep = t.livDett == 1 || t.livDett == 2;
    c.ordina = t.livDett == 0;
    return c;
}

}  // namespace ordivo::statistics
