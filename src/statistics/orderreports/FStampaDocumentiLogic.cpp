// The document lists' grouping list, texts and rules.
#include "statistics/orderreports/FStampaDocumentiLogic.h"

namespace ordivo::statistics {

namespace {

// Supplies the fixed data and index rules behind the document lists, with no window or database
// involved. A kind code picks the grouping entries, periods, texts and layout settings; "F" and
// "O" are tested by name and whatever else falls through to offers. The functions keep no state
// and need no order of calls, but they share one convention: choices travel as zero-based
// positions in the lists returned here, so reordering a list changes what a stored index means.
bool fatture(const QString& tipo) { return tipo == u"F"; }
bool ordini(const QString& tipo) { return tipo == u"O"; }

}  // namespace

// Entry positions are what the level and breakdown selectors refer to. The 19 fixed entries hold
// positions 0 to 18 for every kind, with only the header and rows table names changing; additions
// go after them so that those positions stay put. Offers and orders get the promotions at 19 and
// 20, so the final categories start at 21 there and at 19 for invoices.
QList<CategoriaExtra> CampiRaggDocumenti(const QString& tipo, const QString& testata,
                                         const common::CampiPers& campi, bool settoreTessile)
{
    const QString righe = RigheDocumenti(tipo);
    QList<CategoriaExtra> out{
        {"FORNIT", "RAGSOC", "Ditta", {}, {}, false},
        {"AGENTI", "RAGSOC", "Agente", {}, {}, false},
        {"AGENZIA", "RAG", "Agenzia", {}, {}, false},
        {"CLIENTI", "RAGSOC", "Cliente", {}, {}, false},
        {"CLIENTI", "INSEGNA", "Insegna/Gruppo", {}, {}, true},
        {"DESTINAZ", "RAG", "Destinazione", {}, {}, true},
        {"CLIENTI", "CATEG", "Categoria Cliente", "CATEG", "CATEGORIA", false},
        {"CLIENTI", "CAT_LISTINO", "Categoria Listino", "CATEG", "CATEGORIA", false},
        {"CLIDITT", "CAT_CLI", "Categoria Cli.-Ditta", "CATEG", "CATEGORIA", false},
        {"CLIENTI", "LOC", QString::fromUtf8("Località"), {}, {}, true},
        {"ZONE", "DESCR", "Zona Cliente", {}, {}, false},
        {"FORNIT", "ZONA", "Zona Ditta", {}, {}, true},
        {"CLIENTI", "CAP", "C.A.P.", {}, {}, true},
        {"CLIENTI", "PROV", "Provincia", {}, {}, true},
        {"MODPAGAM", "DES", QString::fromUtf8("Modalità di pagamento"), {}, {}, true},
        {testata, "STAGIONE", "Stagione", "STAGIONI", "DESCR", false},
        {testata, "VALUTA", "Valuta", "VALUTE", "VALUTA", false},
        {righe, "LINEA", "Linea", "LINEE", "LINEA", false},
        {righe, "COD_TIPO", "Tipo prod.", "TIPI_PRODOTTO", "COD", false},
    };
    if (!fatture(tipo))
        out << CategoriaExtra{"PROMO_DEFINIZIONI", "DESCR", "Promozione", {}, {}, false}
            << CategoriaExtra{"PROMO_DINAMICHE", "DESCR", "Dinamica promozionale", {}, {}, false};
    AggiungiCategorieFinali(out, testata, campi, false, ordini(tipo) && settoreTessile);
    return out;
}

// The print reads these periods by position, counted from 1, and not by name. The order is
// therefore fixed: for invoices the agency payment must stay second, the agent payment third and
// the settlement fourth.
QList<common::Periodo> PeriodiDocumenti(const QString& tipo, const QDate& oggi)
{
    QStringList nomi;
    if (ordini(tipo))
        nomi = {QStringLiteral("Data Ordine"), QStringLiteral("Data Consegna")};
    else if (fatture(tipo))
        nomi = {QStringLiteral("Data Fattura"), QStringLiteral("Pag.Provv.Agenzia"),
                QStringLiteral("Pag.Provv.Agente"), QStringLiteral("Saldo ultima scadenza")};
    else
        nomi = {QStringLiteral("Data Offerta")};
    QList<common::Periodo> out;
    const QString inizio = QStringLiteral("01/01/") + QString::number(oggi.year());
    for (const QString& n : nomi)
        out.push_back({n, inizio, common::TestoCellaData(oggi)});
    return out;
}

AspettoDocumenti AspettoStampaDocumenti(const QString& tipo)
{
    if (ordini(tipo))
        return {QStringLiteral("Stampa ordini "),
                QStringLiteral("Menu statistiche ordini - Stampa ordini"),
                QString::fromLatin1(kGuidaOrdini)};
    if (fatture(tipo))
        return {QStringLiteral("Stampa fatture"),
                QStringLiteral("Menu statistiche fatture - Stampa fatture"),
                QString::fromLatin1(kGuidaFatture)};
    return {QStringLiteral("Stampa offerte"),
            QStringLiteral("Menu statistiche offerte - Stampa offerte"),
            QString::fromLatin1(kGuidaOfferte)};
}

QStringList VociProvvigioni()
{
    return {QStringLiteral("Nessuna"), QStringLiteral("Solo Agenzia"),
            QStringLiteral("Solo Agente"), QStringLiteral("Entrambe")};
}

QStringList VociMisura()
{
    return {QStringLiteral("Importi"),           QStringLiteral("Pr.Agenzia"),
            QStringLiteral("Pr.Agente"),         QString::fromUtf8("Qtà (Cartoni)"),
            QString::fromUtf8("Qtà (Pezzi)"),    QStringLiteral("Peso")};
}

QStringList VociTipoFattura()
{
    return {QStringLiteral("Tutte"), QStringLiteral("Fatture Semplici"),
            QStringLiteral("Note Credito"), QStringLiteral("Note Debito")};
}

QStringList VociPagamentoProvvigioni()
{
    return {QStringLiteral("Qualsiasi"), QStringLiteral("Da Pagare"), QStringLiteral("Pagate")};
}

QStringList VociPeriodoRiepilogo()
{
    return {QStringLiteral("Settimana"), QStringLiteral("Mese"), QStringLiteral("Trimestre"),
            QStringLiteral("Anno"), QStringLiteral("------------------")};
}

int PeriodoRiepilogoScelto(int indice)
{
    // Index 4 becomes 5, so the dashes never count as a choice; the other indexes pass through.
    return indice == kSeparatorePeriodo ? kPrimoCampoPeriodo : indice;
}

int ProvvigioniConsentite(int indice, bool utenteLimitato)
{
    if (!utenteLimitato)
        return indice;
    // Each agency choice drops to its counterpart without the agency: "Solo Agenzia" (1) becomes
    // "Nessuna" (0) and "Entrambe" (3) becomes "Solo Agente" (2).
    return indice == 1 ? 0 : indice == 3 ? 2 : indice;
}

int MisuraConsentita(int indice, bool utenteLimitato)
{
    return utenteLimitato && indice == 1 ? 2 : indice;
}

int ProvvigioniIniziali(bool utenteLimitato) { return utenteLimitato ? 2 : 3; }

// Relies on the order of VociMisura: 0 to 2 are money, 3 to 5 are cartons, pieces and weight.
bool ValutaAbilitata(int misura) { return misura < 3; }

std::optional<ControlliLayout> LayoutDocumenti(int layout, const QString& tipo)
{
    // The four flags follow the field order of ControlliLayout: riepilogo, provvigioni,
    // dettaglioFatture, subtotali. An empty result tells the caller to leave the controls as they
    // are, which differs from switching them off.
    if (layout == 0)
        return ControlliLayout{QStringLiteral("Nel dettaglio visualizza ..."), false, true,
                               !fatture(tipo), true};
    if (layout == 1)
        return ControlliLayout{QStringLiteral("Riepiloga per ..."), true, false, false, false};
    return std::nullopt;
}

}  // namespace ordivo::statistics
