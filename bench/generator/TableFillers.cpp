// The rows of the default archive: code tables, clients, products, orders with their rows,
// invoices with their rows and due dates, and activities. The one list of fillers is at the
// end of the file.
#include "FillContext.h"
#include "TableWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace ordivo::bench {

namespace {

constexpr int kHistoryDays = 5 * 365;  // orders, invoices and activities reach this far back
constexpr int kPlannedDays = 365;      // activities planned this far ahead

std::string code(const char* prefix, int width, int i)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%0*d", prefix, width, i + 1);
    return buffer;
}

constexpr std::array<const char*, 12> kTowns = {
    "Milano", "Bergamo", "Brescia", "Verona", "Padova", "Bologna",
    "Modena", "Parma", "Torino", "Firenze", "Roma", "Napoli"};
constexpr std::array<const char*, 12> kProvinces = {
    "MI", "BG", "BS", "VR", "PD", "BO", "MO", "PR", "TO", "FI", "RM", "NA"};

void fillCurrencyAndPayment(FillContext& c)
{
    TableWriter valute(c.db, "VALUTE", {"VALUTA", "NDEC", "CONV", "SIMBOLO", "TIPO"});
    valute.insert({"Euro", 2, 1.0, "€", "Euro"});
    TableWriter modpagam(c.db, "MODPAGAM", {"COD", "DES", "NSCA", "SC1", "SC2", "TIPO"});
    modpagam.insert({"RB 30-60 DF", "Ricevuta bancaria 30-60 gg data fattura", 2, 30, 60,
                     "Ricevuta bancaria"});
}

void fillAgents(FillContext& c)
{
    TableWriter w(c.db, "AGENTI", {"CODAGE", "RAGSOC", "LOC", "PROV", "EMAIL"});
    for (int i = 0; i < c.shape.agents; ++i)
        w.insert({agentCode(i), "Agente " + std::to_string(i + 1), townOf(i), provinceOf(i),
                  "agente" + std::to_string(i + 1) + "@agenzia.example"});
}

void fillFirms(FillContext& c)
{
    TableWriter w(c.db, "FORNIT", {"COD", "RAGSOC", "INDIR", "LOC", "PROV", "PIVA", "INATTIVO",
                                   "PROVV", "SCONTO"});
    for (int i = 0; i < c.shape.firms; ++i)
        w.insert({firmCode(i), "Ditta mandante " + std::to_string(i + 1) + " S.p.A.",
                  "Via Industria " + std::to_string(i + 1), townOf(i + 3), provinceOf(i + 3),
                  code("", 11, 50000000 + i), 0, single(5 + i % 4), 0.0});
}

void fillActivityTypes(FillContext& c)
{
    static const char* const kKinds[] = {"Visita", "Telefonata", "Sollecito", "Consegna",
                                         "Preventivo", "Reclamo", "Campionatura", "Riunione"};
    TableWriter w(c.db, "TIPOINT", {"COD", "DESCR", "COSTO_DEF", "DURATA_V", "DURATA_U"});
    for (int i = 0; i < c.shape.activityTypes; ++i)
        w.insert({activityTypeCode(i), std::string(kKinds[i % 8]) + " " + std::to_string(i + 1),
                  double(10 * (i % 5)), 1, "h"});
}

void fillClients(FillContext& c)
{
    TableWriter w(c.db, "CLIENTI",
                  {"CODICE", "RAGSOC", "INDIR", "CAP", "LOC", "PROV", "PIVA", "TEL_UF", "PORT",
                   "EMAIL", "CODAGE", "MODPAGFE", "VALUTA", "INATTIVO", "FIDO", "SC1", "PROVAGE",
                   "DATA_ULT", "LASTUPDATE"});
    for (int i = 0; i < c.shape.clients; ++i) {
        const std::string n = std::to_string(i + 1);
        const double last = jetDay(c.dayAround(kHistoryDays, 0));
        w.insert({clientCode(i), "Cliente " + n + (i % 3 ? " S.r.l." : " S.n.c."),
                  "Via Garibaldi " + std::to_string(1 + i % 200), code("", 5, 20000 + i % 900),
                  townOf(i), provinceOf(i), code("", 11, 10000000 + i),
                  code("0", 1, 1 + i % 8) + " " + code("", 7, i), code("3", 9, 300000000 + i),
                  "cliente" + n + "@esempio.example",
                  agentCode(agentOfClient(c, i)), "MP12", "Euro", i % 50 == 0 ? 1 : 0,
                  double(1000 * (1 + i % 20)), single(i % 4 * 2.5), single(3 + i % 3), last,
                  last});
    }
}

// Documents linked to clients, most also to a firm and the client's agent, a tenth to a firm
// or an agent alone; categories share prefixes so a prefix filter has work to do.
void fillLinkedDocuments(FillContext& c)
{
    static const char* const kCategorie[] = {"Offerte", "Offerte speciali", "Listini",
                                             "Contratti", "Corrispondenza", "Cataloghi"};
    TableWriter w(c.db, "LINK_DOCUMENTI",
                  {"ID_LINK", "DATA", "TITOLO", "CODCLI", "CODDIT", "CODAGE", "CATEGORIA", "TIPO",
                   "NOME_FILE", "PATH", "KEY1", "KEY2", "KEY3", "KEY4", "KEY5", "KEY6"});
    for (int i = 0; i < c.shape.linkedDocuments; ++i) {
        const int client = c.random.below(c.shape.clients);
        const bool soloDitta = i % 10 == 0, soloAgente = i % 10 == 5;
        const std::string cli = soloDitta || soloAgente ? "" : clientCode(client);
        const std::string dit = soloAgente ? "" : firmCode(c.random.below(c.shape.firms));
        const std::string age = soloDitta ? "" : agentCode(agentOfClient(c, client));
        w.insert({i + 1, jetDay(c.dayAround(kHistoryDays, 0)),
                  "Documento " + std::to_string(i + 1), cli, dit, age, kCategorie[i % 6], "PDF",
                  "doc" + std::to_string(i + 1) + ".pdf", "", "", "", "", "", "", ""});
    }
}

// Each client has two destinations (the first its default), a default contact and, for half
// of them, a second one, and terms with two firms through its agent.
void fillClientSatellites(FillContext& c)
{
    TableWriter dest(c.db, "DESTINAZ",
                     {"CODCLI", "NUM", "DEFAULT", "RAG", "IND", "LOC", "PROV", "CAP", "LASTUPDATE"});
    TableWriter cont(c.db, "CONTATTI_DITTE",
                     {"TIPO", "COD_DITTA", "FILIALE", "NOMINATIVO", "TEL", "EMAIL",
                      "PREDEFINITO", "LASTUPDATE"});
    TableWriter rel(c.db, "CLIDITT", {"CODCLI", "CODDIT", "CODAGE", "PAGAM", "SC1", "FIDOBASE",
                                      "LASTUPDATE"});
    const double stamp = jetDay(c.today);
    for (int i = 0; i < c.shape.clients; ++i) {
        const std::string cli = clientCode(i), n = std::to_string(i + 1);
        for (int d = 1; d <= 2; ++d)
            dest.insert({cli, d, d == 1 ? -1 : 0, "Destinazione " + std::to_string(d) + " cliente " + n,
                         "Via Roma " + std::to_string(d + i % 90), townOf(i + d), provinceOf(i + d),
                         code("", 5, 30000 + i % 700), stamp});
        for (int k = 0; k < (i % 2 ? 2 : 1); ++k)
            cont.insert({"C", cli, k ? "Amministrazione" : "Acquisti",
                         (k ? "Rag. Bianchi " : "Sig. Rossi ") + n, "02 " + code("", 7, i + k),
                         "contatto" + std::to_string(k) + "." + n + "@esempio.example",
                         k ? 0 : -1, stamp});
        for (int f = 0; f < 2; ++f)
            rel.insert({cli, firmCode((i + f * 7) % c.shape.firms), agentCode(agentOfClient(c, i)),
                        "RB 30-60 DF", single(i % 3 * 5), double(5000), stamp});
    }
}

void fillProducts(FillContext& c)
{
    TableWriter w(c.db, "PRODOTTI",
                  {"CODICE", "DESCR", "FORNITORE", "UNM", "TIPOCONF", "CONFEZIONE", "PREZZO",
                   "PREZZO1", "COSTO", "IVA", "PROVV", "PESO", "CODBAR", "LINEA", "GIACENZA"});
    const int count =
        std::max({c.shape.products, c.shape.priceListProducts, c.shape.largeListRows});
    for (int i = 0; i < count; ++i) {
        const double price = single(1 + i % 400 + (i % 4) * 0.25);
        w.insert({productCode(i), "Articolo " + std::to_string(i + 1) + " confezione standard",
                  firmCode(i % c.shape.firms), "PZ", "Confezioni", double(1 + i % 6 * 2), price,
                  price, single(price * 0.5), single(i % 10 == 0 ? 10 : 22), single(5 + i % 3),
                  0.5 + i % 10, code("80", 11, i), "Linea " + std::to_string(1 + i % 30),
                  double(i % 500)});
    }
}

// Two stock causals and the stock documents of the history: incoming documents from firms and
// delivery notes to clients, their rows spread over the documents.
void fillStock(FillContext& c)
{
    TableWriter causali(c.db, "CAUSMAG", {"COD", "DESCR", "SEGNO", "DDT", "CLIFOR"});
    causali.insert({"CAR", "Carico da ditta", "+", "N", "F"});
    causali.insert({"DDT", "Vendita con documento di trasporto", "-", "S", "C"});
    TableWriter testate(c.db, "MOVMAG",
                        {"DATA", "CAUS", "COD", "NDOC", "CF", "DESCR", "SEGNO", "STATO", "DATADOC",
                         "DEST", "AGENZIA", "CAUSTRASP", "NCOLLI", "PIUDITTE", "DITTADDT"});
    TableWriter righe(c.db, "DETT_MAG",
                      {"DATA", "CAUS", "COD", "NDOC", "DATADOC", "SEGNO", "STATO", "CODPRO",
                       "DESCR", "DITTA", "QTA", "PREZZO", "PRERIF", "COSTO"});
    const int products = std::max(c.shape.products, 1);
    int written = 0;
    for (int d = 0; d < c.shape.stockDocuments; ++d) {
        const bool carico = d % 4 == 0;
        const int firm = d % c.shape.firms;
        const std::string cod = carico ? firmCode(firm) : clientCode(c.random.below(c.shape.clients));
        const double day = jetDay(c.dayAround(kHistoryDays, 0));
        const std::string caus = carico ? "CAR" : "DDT", segno = carico ? "+" : "-";
        const std::string ndoc = std::to_string(d + 1);
        testate.insert({day, caus, cod, ndoc, carico ? "F" : "C",
                        carico ? "Carico da ditta" : "Vendita con documento di trasporto", segno,
                        "N", day, 0, "0001", carico ? "Acquisto" : "Vendita", 1 + d % 5, "N",
                        firmCode(firm)});
        const int rows = int((long long)(d + 1) * c.shape.stockRows / c.shape.stockDocuments) - written;
        for (int r = 0; r < rows; ++r) {
            const int p = (d * 7 + r * 13) % products;
            righe.insert({day, caus, cod, ndoc, day, segno, d % 3 ? "S" : "N", productCode(p),
                          "Articolo " + std::to_string(p + 1), firmCode(p % c.shape.firms),
                          double(1 + r % 9), single(1 + p % 400), 1.0, single(0.5 + p % 200)});
        }
        written += rows;
    }
}

// Ten base variants, offered to every product.
void fillBaseVariants(FillContext& c)
{
    TableWriter w(c.db, "VARIANTIBASE", {"CODVAR", "DESCR", "TIPO"});
    for (int i = 0; i < 10; ++i)
        w.insert({"V" + std::to_string(i), "Variante di base " + std::to_string(i + 1),
                  "T" + std::to_string(i % 3)});
}

// The list "GENERALE" in euro: every product at a tenth off its own price, with discounts.
void fillPriceList(FillContext& c)
{
    TableWriter list(c.db, "LISTINI", {"ID_INTERNO", "DESCR", "VALUTA", "NUMDEC"});
    list.insert({std::string("GENERALE"), std::string("Listino generale"), std::string("Euro"),
                 2.0});
    TableWriter w(c.db, "LISTINI_DETT",
                  {"ID_INTERNO", "CODICE", "FORNITORE", "PREZZO", "SCONTO", "SC2", "IVA",
                   "PROVV", "CONFEZIONE", "PESO", "COSTO"});
    for (int i = 0; i < c.shape.priceListProducts; ++i) {
        const double price = single((1 + i % 400 + (i % 4) * 0.25) * 0.9);
        w.insert({std::string("GENERALE"), productCode(i), firmCode(i % c.shape.firms), price,
                  single(10), single(i % 3 == 0 ? 5 : 0), single(22), single(5 + i % 3),
                  double(1 + i % 6 * 2), 0.5 + i % 10, single(price * 0.5)});
    }
}

// The list "GRANDE": one row per product of the first largeListRows, priced apart from the card.
void fillLargePriceList(FillContext& c)
{
    TableWriter list(c.db, "LISTINI", {"ID_INTERNO", "DESCR", "VALUTA", "NUMDEC"});
    list.insert({std::string("GRANDE"), std::string("Listino grande"), std::string("Euro"), 2.0});
    TableWriter w(c.db, "LISTINI_DETT",
                  {"ID_INTERNO", "CODICE", "FORNITORE", "PREZZO", "SCONTO", "IVA", "COSTO"});
    for (int i = 0; i < c.shape.largeListRows; ++i) {
        const double price = single((1 + (i * 7) % 900) * 0.75);
        w.insert({std::string("GRANDE"), productCode(i), firmCode(i % c.shape.firms), price,
                  single(i % 5), single(22), single(price * 0.6)});
    }
}

// The picker firm: its own products, each in up to three of its lists.
void fillPickerFirm(FillContext& c)
{
    TableWriter firm(c.db, "FORNIT", {"COD", "RAGSOC"});
    firm.insert({std::string(kPickerFirm), std::string("Ditta del catalogo grande")});
    TableWriter products(c.db, "PRODOTTI",
                         {"CODICE", "DESCR", "FORNITORE", "UNM", "TIPOCONF", "PREZZO", "COSTO",
                          "IVA", "QTAMIN", "GIACENZA"});
    const int count = c.shape.pickerFirmProducts;
    for (int i = 0; i < count; ++i)
        products.insert({code("PK", 6, i), "Articolo ditta " + std::to_string(i + 1),
                         std::string(kPickerFirm), "PZ", "Confezioni",
                         single(1 + i % 300 + 0.5), single(1 + i % 150), single(22),
                         double(i % 7 == 0 ? 6 : 0), double(i % 40)});
    TableWriter lists(c.db, "LISTINI", {"ID_INTERNO", "DESCR", "VALUTA", "NUMDEC", "CD_DITTA"});
    for (int l = 0; l < kPickerLists; ++l)
        lists.insert({pickerListId(l), "Listino ditta " + std::to_string(l + 1),
                      std::string("Euro"), 2.0, std::string(kPickerFirm)});
    TableWriter rows(c.db, "LISTINI_DETT",
                     {"ID_INTERNO", "CODICE", "FORNITORE", "PREZZO", "SCONTO", "PROVV", "COSTO"});
    for (int r = 0; r < c.shape.pickerFirmListRows && count > 0; ++r) {
        const int p = r % count;
        rows.insert({pickerListId(r / count % kPickerLists), code("PK", 6, p),
                      std::string(kPickerFirm), single(1 + p % 300), single(r % 4 * 5),
                      single(5), single(1 + p % 150)});
    }
}

struct OrderRow {
    int product;
    double qty;
    double price;
    long long amountCents;
    double amount() const { return cents(amountCents); }
};

// An order's rows with their amounts: prices are the product's own price, in cents.
std::vector<OrderRow> orderRows(FillContext& c, int count)
{
    std::vector<OrderRow> rows;
    for (int r = 0; r < count; ++r) {
        const int p = c.random.below(c.shape.products);
        const double qty = double(1 + c.random.below(24));
        const double price = single(1 + p % 400 + (p % 4) * 0.25);
        rows.push_back({p, qty, price, std::llround(qty * price * 100)});
    }
    return rows;
}

// Rows spread over the orders so the total comes out exactly: n*rows/orders per header.
int rowsOfOrder(const ArchiveShape& s, int order)
{
    const long long r = s.orderRows, o = s.orders;
    return int((order + 1) * r / o - order * r / o);
}

// Who a document is for and from, and its number: the i-th document of its kind.
struct DocumentParties {
    std::string cli, firm, num, agent;
};

DocumentParties partiesOf(FillContext& c, int i)
{
    const int client = c.random.below(c.shape.clients);
    return {clientCode(client), firmCode(i % c.shape.firms), code("", 6, i),
            agentCode(agentOfClient(c, client))};
}

void fillOrders(FillContext& c)
{
    TableWriter head(c.db, "VENDITE",
                     {"ID_KEY", "CODCLI", "NUMORD", "DATA", "DITTA", "CODAGE", "VALUTA",
                      "FATTCONV", "MODPAG", "IMPORTO_VAL", "IMPORTO", "IVA_VAL", "IVA", "IVABASE",
                      "SCFIN", "TIPO", "TIPODEP"});
    TableWriter rows(c.db, "DETT_ORD",
                     {"ID_KEY", "RIGA", "CODCLI", "NUMORD", "DATA", "DITTA", "CODPRO", "DESCR",
                      "UNM", "TIPOCONF", "CONFEZIONE", "QTA", "PREZZO_VAL", "PREZZO",
                      "IMPORTO_VAL", "IMPORTO", "IMPNETTO_VAL", "NETTOXSTAT", "LIB1", "PROVV",
                      "NOSCONTO", "PESO"});
    for (int o = 0; o < c.shape.orders; ++o) {
        const auto [cli, firm, num, agent] = partiesOf(c, o);
        const QDate data = c.dayAround(kHistoryDays, 0);
        const double day = jetDay(data);
        c.orders.push_back({cli, firm, num, data});
        long long net = 0;
        int riga = 0;
        for (const OrderRow& r : orderRows(c, rowsOfOrder(c.shape, o))) {
            const double a = r.amount();
            rows.insert({o + 1, ++riga, cli, num, day, firm, productCode(r.product),
                         "Articolo " + std::to_string(r.product + 1), "PZ", "Confezioni", 1.0,
                         r.qty, r.price, r.price, a, a, a, a, 22.0, single(5), 0, 0.5});
            net += r.amountCents;
        }
        const double vat = cents((net * 22 + 50) / 100);
        head.insert({o + 1, cli, num, day, firm, agent, "Euro", 1.0,
                     "RB 30-60 DF", cents(net), cents(net), vat, vat, 22, 0.0, "O", "Ordine"});
    }
}

constexpr const char* kZonaAnalisi = "Zona Analisi";
constexpr const char* kTipoAnalisi = "TANALISI";

// Promotions, half of them in their Sell In today: client rules of every client kind (one in
// four for all clients), and product rules of articles, lines, firms and all, some of them
// conditional on quantities.
void fillPromotions(FillContext& c)
{
    constexpr int kPromotions = 200, kRulesEach = 50;
    TableWriter def(c.db, "PROMO_DEFINIZIONI",
                    {"CODICE", "DESCR", "DINAMICA", "SI_DATA_INI", "SI_DATA_FINE",
                     "GG_TOLLERANZA", "FLAG_CUMULA_SCONTI", "DATARIFPROMO"});
    TableWriter cli(c.db, "PROMO_CLIENTI",
                    {"IDREC", "CODICE_PROMO", "TIPO_REGOLA", "COD1", "COD2"});
    TableWriter prod(c.db, "PROMO_PRODOTTI",
                     {"IDREC", "CODICE_PROMO", "TIPO_REGOLA", "COD1", "COD2", "SC1", "SC2", "SC3",
                      "SC1_EXTRA", "SC2_EXTRA", "SC3_EXTRA", "SC_MERCE_OMAGGI", "SC_MERCE_BASE",
                      "SC_MERCE_PERC", "SC_MERCE_PERC_MIN", "SC_MERCE_VAL", "SC_MERCE_VAL_MIN",
                      "P_NETTO", "P_NETTO_QTAMIN"});
    const int products = std::max(1, c.shape.products);
    int idCli = 0, idProd = 0;
    for (int p = 0; p < kPromotions; ++p) {
        const std::string codice = code("PR", 4, p);
        const QDate start = c.today.addDays(-60 - p % 30);
        // Four in a row active, four not: every client rule kind below has both.
        const bool active = p % 8 < 4;
        def.insert({codice, "Promozione " + std::to_string(p + 1), "DN", jetDay(start),
                    jetDay(c.today.addDays(active ? 60 : -1)), p % 7, p % 3 == 0 ? -1 : 0,
                    jetDay(start)});
        const std::string client = clientCode(p % std::max(1, c.shape.clients / 100));
        if (p % 4 == 0) cli.insert({++idCli, codice, "*", "", ""});
        else if (p % 4 == 1) cli.insert({++idCli, codice, "-", client, ""});
        else if (p % 4 == 2) cli.insert({++idCli, codice, "D", client, "1"});
        else cli.insert({++idCli, codice, "Z", "Zona " + std::to_string(p % 5), ""});
        for (int k = 0; k < kRulesEach; ++k) {
            const int product = (p * kRulesEach + k) * 7 % products;
            std::string kind = "-", cod1 = firmCode(product % c.shape.firms),
                        cod2 = productCode(product);
            if (k == 0) {
                kind = "*", cod1 = cod2 = "";
            } else if (k % 10 == 1) {
                kind = "D", cod2 = "";
            } else if (k % 10 == 2) {
                kind = "L", cod1 = "Linea " + std::to_string(1 + k % 30), cod2 = "";
            }
            const bool conditional = k % 4 == 3;
            const bool goods = k % 5 == 4;
            prod.insert({++idProd, codice, kind, cod1, cod2, single(5 + k % 10), single(k % 3),
                         0.0, single(10 + k % 5), 0.0, 0.0, goods ? 1.0 : 0.0, goods ? 10.0 : 0.0,
                         conditional ? 3.0 : 0.0, conditional ? single(12 * (1 + k % 4)) : 0.0,
                         0.0, 0.0, k % 9 == 8 ? single(1 + product % 50) : 0.0, 0.0});
        }
    }
    // The promotion the analysis expands: a zone of 2,000 clients (every 25th, the first client
    // left out) and product rules reaching 500 products, its Sell In over so no order check
    // sees it. A firm holds a twentieth of the whole catalogue (thousands of products), so the
    // rules are a type given to 400 products and 100 articles.
    const std::string analisi = "PRANALISI";
    const QDate start = c.today.addDays(-400);
    def.insert({analisi, std::string("Promozione da analizzare"), "DN", jetDay(start),
                jetDay(start.addDays(90)), 0, 0, jetDay(start)});
    cli.insert({++idCli, analisi, "Z", kZonaAnalisi, ""});
    for (int i = 1; i <= 2000 && i * 25 < c.shape.clients; ++i)
        execOrThrow(c.db, "UPDATE CLIENTI SET ZONA = '" + std::string(kZonaAnalisi) +
                              "' WHERE CODICE = '" + clientCode(i * 25) + "'");
    const int catalogue = std::max(
        {1, c.shape.products, c.shape.priceListProducts, c.shape.largeListRows});
    std::string typed;
    for (int k = 0; k < 400; ++k)
        typed += (k ? ",'" : "'") + productCode(k * 37 % catalogue) + "'";
    execOrThrow(c.db, "UPDATE PRODOTTI SET COD_TIPO = '" + std::string(kTipoAnalisi) +
                          "' WHERE CODICE IN (" + typed + ")");
    prod.insert({++idProd, analisi, "T", std::string(kTipoAnalisi), "", 5.0, 0.0, 0.0, 0.0, 0.0,
                 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    for (int k = 0; k < 100; ++k) {
        const int product = (k * 37 + 18) % catalogue;
        prod.insert({++idProd, analisi, "-", firmCode(product % c.shape.firms),
                     productCode(product), 5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                     0.0, 0.0, 0.0});
    }
}

// What the document browser tells apart besides plain orders: the orders' states and sent
// dates, offers, and orders of several firms ("VARIE") whose rows are of three firms each.
void fillBrowserDocuments(FillContext& c)
{
    // A third each invoiced, partly invoiced and not; two in three sent the day after.
    execOrThrow(c.db, "UPDATE VENDITE SET STATO = CASE ID_KEY % 3 WHEN 0 THEN 'C' WHEN 1 THEN 'P' "
                      "ELSE 'A' END, SPEDITO = CASE WHEN (ID_KEY / 3) % 3 <> 0 THEN DATA + 1 END");
    TableWriter head(c.db, "VENDITE",
                     {"ID_KEY", "CODCLI", "NUMORD", "DATA", "DITTA", "CODAGE", "VALUTA",
                      "FATTCONV", "MODPAG", "IMPORTO_VAL", "IMPORTO", "IVABASE", "TIPO", "TIPODEP",
                      "STATO"});
    TableWriter rows(c.db, "DETT_ORD",
                     {"ID_KEY", "RIGA", "CODCLI", "NUMORD", "DATA", "DITTA", "CODPRO", "DESCR",
                      "QTA", "PREZZO_VAL", "PREZZO", "IMPORTO_VAL", "IMPORTO", "LIB1"});
    TableWriter(c.db, "FORNIT", {"COD", "RAGSOC", "INATTIVO"}).insert({"VARIE", "Ditte varie", 0});
    const int offers = c.shape.offers;
    const int varie = c.shape.severalFirmOrders;
    for (int k = 0; k < offers + varie; ++k) {
        const bool offerta = k < offers;
        const int id = c.shape.orders + k + 1;
        const auto [cli, firm, num, agent] = partiesOf(c, id - 1);
        const double day = jetDay(c.dayAround(kHistoryDays, 0));
        const std::string ditta = offerta ? firm : std::string("VARIE");
        long long net = 0;
        int riga = 0;
        for (const OrderRow& r : orderRows(c, offerta ? 1 : 3)) {
            // A "VARIE" order's rows go to three firms.
            const std::string dittaRiga =
                offerta ? firm : firmCode((id + 7 * riga) % c.shape.firms);
            rows.insert({id, ++riga, cli, num, day, dittaRiga, productCode(r.product),
                         "Articolo " + std::to_string(r.product + 1), r.qty, r.price, r.price,
                         r.amount(), r.amount(), 22.0});
            net += r.amountCents;
        }
        head.insert({id, cli, num, day, ditta, agent, "Euro", 1.0, "RB 30-60 DF", cents(net),
                     cents(net), 22, "O", offerta ? "Offerta" : "Ordine", offerta ? "A" : "P"});
    }
}

// Order rows' delivery: due 20 to 109 days after the order (one row in ten not dated yet),
// a quarter fulfilled in full, a quarter in part.
void fillDeliveries(FillContext& c)
{
    execOrThrow(c.db, "UPDATE DETT_ORD SET "
                      "DATCONS = CASE WHEN RIGA % 10 = 0 THEN NULL ELSE DATA + 20 + ID_KEY % 90 END, "
                      "LIB2 = CASE (ID_KEY + RIGA) % 4 WHEN 0 THEN QTA WHEN 1 THEN QTA / 2 "
                      "ELSE 0 END");
}

// The textile kinds: every order row takes its document's kind and, as its request type, the
// same; then the greige-fabric commitments of a few clients, each row scheduled over three
// lines and disposed of by three orders of 30 to 49 metres.
void fillGreigeCommitments(FillContext& c)
{
    execOrThrow(c.db, "UPDATE DETT_ORD SET LIB3 = (SELECT TIPODEP FROM VENDITE AS V "
                      "WHERE V.ID_KEY = DETT_ORD.ID_KEY), RICHIESTA = (SELECT TIPODEP FROM "
                      "VENDITE AS V WHERE V.ID_KEY = DETT_ORD.ID_KEY)");
    TableWriter head(c.db, "VENDITE",
                     {"ID_KEY", "CODCLI", "NUMORD", "DATA", "DITTA", "CODAGE", "VALUTA",
                      "FATTCONV", "MODPAG", "IMPORTO_VAL", "IMPORTO", "IVABASE", "TIPO",
                      "TIPODEP", "STATO"});
    TableWriter rows(c.db, "DETT_ORD",
                     {"ID_KEY", "RIGA", "CODCLI", "NUMORD", "DATA", "DITTA", "CODPRO", "DESCR",
                      "COD_AGENTE", "QTA", "PREZZO_VAL", "PREZZO", "IMPORTO_VAL", "IMPORTO",
                      "IMPNETTO_VAL", "LIB1", "LIB3", "RICHIESTA", "ID_KEY_GREGGIO",
                      "NUM_ORD_GREGGIO", "DATA_ORD_GREGGIO", "RIGA_GREGGIO"});
    TableWriter schedule(c.db, "IMPGREG",
                         {"ID_KEY", "RIGA", "METRO1", "ENTRO1", "METRO2", "ENTRO2", "METRO3",
                          "ENTRO3", "CONS1"});
    const int catalogue = std::max(1, c.shape.priceListProducts);
    const int clients = std::max(1, std::min(c.shape.textileClients, c.shape.clients));
    int id = c.shape.orders + c.shape.offers + c.shape.severalFirmOrders;
    const char* impegno = "Impegno di greggio";
    for (int k = 0; k < c.shape.greigeCommitments; ++k) {
        const int commitment = ++id;
        const std::string cli = clientCode(k % clients * 37 % c.shape.clients);
        const std::string num = code("IG", 6, k);
        const QDate data = c.dayAround(kHistoryDays, 0);
        // The product's own firm, as its list row has it.
        const int first = c.random.below(catalogue);
        const std::string firm = firmCode(first % c.shape.firms);
        head.insert({commitment, cli, num, jetDay(data), firm, agentCode(k % c.shape.agents),
                     "Euro", 1.0, "RB 30-60 DF", 0.0, 0.0, 22, "O", impegno, "A"});
        for (int riga = 1; riga <= 2; ++riga) {
            const int product = (first + (riga - 1) * c.shape.firms * 7) % catalogue;
            const std::string codpro = productCode(product);
            const std::string articolo = code("ART", 6, product);
            const double metri = 300.0 + 10 * (k % 20);
            rows.insert({commitment, riga, cli, num, jetDay(data), firm, codpro,
                         "Greggio " + std::to_string(product + 1), articolo, metri, 0.0, 0.0,
                         0.0, 0.0, 0.0, 22.0, impegno, impegno, Value(), Value(), Value(),
                         Value()});
            schedule.insert({commitment, double(riga), metri / 2, jetDay(data.addDays(30)),
                             metri / 4, jetDay(data.addDays(60)), metri / 4,
                             jetDay(data.addDays(90)), jetDay(data.addDays(28))});
            for (int d = 0; d < 3; ++d) {
                const int order = ++id;
                const std::string numOrd = code("DG", 7, order);
                // Never after today: the archive's history ends there.
                const QDate day = std::min(data.addDays(10 + 20 * d), c.today);
                const double qta = double(30 + c.random.below(20));
                const double price = single(1 + product % 400 + (product % 4) * 0.25);
                const double amount = std::round(qta * price * 100) / 100;
                head.insert({order, cli, numOrd, jetDay(day), firm,
                             agentCode(k % c.shape.agents), "Euro", 1.0, "RB 30-60 DF", amount,
                             amount, 22, "O", "Ordine", "A"});
                rows.insert({order, 1, cli, numOrd, jetDay(day), firm, codpro,
                             "Greggio " + std::to_string(product + 1), articolo, qta, price,
                             price, amount, amount, amount, 22.0, "Ordine", "Disp. Ordine",
                             commitment, num, jetDay(data), double(riga)});
            }
        }
    }
}

// Two due dates per invoice, 30 and 60 days on; those past are mostly paid.
void writeDueDates(FillContext& c, TableWriter& w, int invoice, const DocumentParties& p,
                   const QDate& day, long long totalCents)
{
    const long long first = totalCents / 2;
    for (int k = 0; k < 2; ++k) {
        const QDate due = day.addDays(30 * (k + 1));
        const double amount = cents(k == 0 ? first : totalCents - first);
        const bool paid = due < c.today && c.random.chance(85);
        // A paid due date has no open part left and its collection date, so an invoice with
        // both paid is fully settled.
        w.insert({2 * invoice + k + 1, invoice + 1, p.cli, p.num, jetDay(day), jetDay(due), amount,
                  amount, paid ? amount : 0.0, paid ? amount : 0.0, paid ? "S" : "",
                  "Ricevuta bancaria", "Euro", 1.0, p.firm, p.agent, paid ? 0.0 : amount,
                  paid ? 0.0 : amount, paid ? Value(jetDay(due)) : Value()});
    }
}

void fillInvoices(FillContext& c)
{
    TableWriter head(c.db, "FATTURE",
                     {"ID_KEY", "NUMFAT", "DATA", "CODCLI", "CODDITTA", "CODAGE", "VALUTA",
                      "FATTCONV", "MODPAG", "IMP1_VAL", "IMP1", "IVA1_VAL", "IVA1", "IVABASE",
                      "TIPOFAT", "SCFIN"});
    TableWriter rows(c.db, "DETT_FAT",
                     {"ID_KEY", "RIGA", "NUMFAT", "DATA", "CODCLI", "DITTA", "CODPRO", "DESCR",
                      "QTA", "PREZZO_VAL", "PREZZO", "IMPORTO_VAL", "IMPORTO", "IVA", "PROVV",
                      "NETTOXSTAT", "IMPPAGE", "PREMIOAGE", "NUMORD", "DATORD"});
    TableWriter due(c.db, "PAGAM",
                    {"IDPAG", "ID_FAT", "CODCLI", "NUMFAT", "DATFAT", "SCADENZA", "IMPORTO_VAL",
                     "IMPORTO", "PAGATO_VAL", "PAGATO", "SALDATA", "TIPO", "VALUTA", "FATTCONV",
                     "DITTA", "AGENTE", "PARTEAPERTA_VAL", "PARTEAPERTA", "DATPAG"});
    for (int f = 0; f < c.shape.invoices; ++f) {
        DocumentParties parti = partiesOf(c, f);
        QDate day = c.dayAround(kHistoryDays, 0);
        // Two invoices in three fulfil an order: its client and firm, ten days after it.
        const OrderRef* ordine = nullptr;
        if (f % 3 != 2 && !c.orders.empty()) {
            ordine = &c.orders[std::size_t(f) * 7 % c.orders.size()];
            parti.cli = ordine->cli;
            parti.firm = ordine->firm;
            day = std::min(ordine->day.addDays(10), c.today);
        }
        const auto& [cli, firm, num, agent] = parti;
        long long net = 0;
        int riga = 0;
        // Rows spread so the total comes out exactly.
        const long long perInvoice =
            (f + 1LL) * c.shape.invoiceRows / c.shape.invoices -
            1LL * f * c.shape.invoiceRows / c.shape.invoices;
        for (const OrderRow& r : orderRows(c, int(perInvoice))) {
            // The row carries its product's firm, so a client's rows of a product are found;
            // a row fulfilling an order carries the order's firm and reference.
            const double a = r.amount();
            rows.insert({f + 1, ++riga, num, jetDay(day), cli,
                         ordine ? firm : firmCode(r.product % c.shape.firms),
                         productCode(r.product), "Articolo " + std::to_string(r.product + 1),
                         r.qty, r.price, r.price, a, a, 22.0, single(5), a, cents(r.amountCents / 20),
                         0.0, ordine ? Value(ordine->num) : Value(),
                         ordine ? Value(jetDay(ordine->day)) : Value()});
            net += r.amountCents;
        }
        const long long vat = (net * 22 + 50) / 100;
        head.insert({f + 1, num, jetDay(day), cli, firm, agent, "Euro", 1.0, "RB 30-60 DF",
                     cents(net), cents(net), cents(vat), cents(vat), 22, 0, 0.0});
        writeDueDates(c, due, f, parti, day, net + vat);
    }
}

// Each paid due date settled by a collection of its own on its payment day, with the link
// between them: the collection lists and the due-date and collection transfers read them.
void fillCollections(FillContext& c)
{
    execOrThrow(c.db, "INSERT INTO RISOLTI (IDRIS, CODCLI, DITTA, VALUTA, FATTCONV, DATA, DATAASS, "
                      "IMPORTO, IMPORTO_VAL, CODICE, DESCRTIPO, CONTANTI, FLAG, MULTIPLA, NFATTURA, "
                      "DATAFATTURA) SELECT IDPAG, CODCLI, DITTA, VALUTA, FATTCONV, DATPAG, DATPAG, "
                      "IMPORTO, IMPORTO_VAL, 'BON', 'Bonifico', 'N', 'N', 'N', NUMFAT, DATFAT "
                      "FROM PAGAM WHERE SALDATA = 'S'");
    execOrThrow(c.db, "INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS, IMPORTO, IMPORTO_VAL, VALUTA, "
                      "FATTCONV, TIPO) SELECT IDPAG, IDPAG, IMPORTO, IMPORTO_VAL, VALUTA, FATTCONV, "
                      "'Saldo' FROM PAGAM WHERE SALDATA = 'S'");
}

// The agency's code and VAT number: the agent package is named by them.
void fillAgency(FillContext& c)
{
    execOrThrow(c.db, "UPDATE AGENZIA SET COD = 'AG01', RAG = 'Agenzia di rappresentanza', "
                      "PIVA = '01234567890'");
}

// Invoices entered by totals, one in fifty besides the others: MODO "T" and the one summary
// row that carries their amounts.
void fillTotalsInvoices(FillContext& c)
{
    TableWriter head(c.db, "FATTURE",
                     {"ID_KEY", "MODO", "NUMFAT", "DATA", "CODCLI", "CODDITTA", "CODAGE",
                      "CODAGENZIA", "VALUTA", "FATTCONV", "MODPAG", "CODMODPAG", "IMP1_VAL", "IMP1",
                      "IVA1_VAL", "IVA1", "IMP2_VAL", "IMP2", "IVABASE", "TIPOFAT", "SCFIN",
                      "SPIMBALLO_VAL", "SPTRASPORTO_VAL", "SPVARIE_VAL", "PROVPERC", "PROVSUBP",
                      "PROVAGEL_VAL", "PROVSUBL_VAL", "PREMIOAGE_VAL", "PREMIOSUB_VAL", "ESEIVA",
                      "LISTINO", "PIUDITTE", "TIPO_CALCOLO_PROVV"});
    TableWriter rows(c.db, "DETT_FAT",
                     {"ID_KEY", "RIGA", "NUMFAT", "DATA", "CODCLI", "DITTA", "CODPRO", "DESCR",
                      "UNM", "QTA", "PREZZO_VAL", "PREZZO", "IMPORTO_VAL", "IMPORTO", "IVA",
                      "PROVV", "PROVSUBP"});
    const int count = c.shape.totalsInvoices();
    for (int t = 0; t < count; ++t) {
        const int key = c.shape.invoices + t + 1;
        const DocumentParties p = partiesOf(c, c.shape.invoices + t);
        const QDate day = c.dayAround(kHistoryDays, 0);
        const double taxable = cents(100000 + 137LL * t);
        const double vat = cents((100000 + 137LL * t) * 22 / 100);
        head.insert({key, "T", "T" + p.num, jetDay(day), p.cli, p.firm, p.agent, "AG1", "Euro",
                     1.0, "RB 30-60 DF", "RB 30-60 DF", taxable, taxable, vat, vat,
                     taxable + vat, taxable + vat, "22", 0, 0.0, 0.0, 0.0, 0.0, 5.0, 0.0, 0.0,
                     0.0, 0.0, 0.0, 0, "PRINCIPALE", "N", ""});
        rows.insert({key, 1, "T" + p.num, jetDay(day), p.cli, p.firm, "$$TOT$$",
                     "Fattura inserita a totale", "totfat", 1.0, taxable, taxable, taxable,
                     taxable, "22", 0.0, 0.0});
    }
}

// Activities of clients (and some of firms) from years back to a year ahead; about half of
// those already past are done.
void fillActivities(FillContext& c)
{
    static const char* const kOutcomes[] = {"Positivo", "Negativo", "Da richiamare", "Ordine"};
    TableWriter w(c.db, "NOTECLI",
                  {"ID_ATTIV", "CODCLI", "TIPOATT", "DATA", "TIPO", "AGENTE", "TESTO2", "COSTO",
                   "STATO", "DATAESEC", "ESITO", "GIORNI", "PRIORITA", "CREATOR"});
    for (int a = 0; a < c.shape.activities; ++a) {
        const bool ofFirm = a % 10 == 9;
        const int client = c.random.below(c.shape.clients);
        const QDate day = c.dayAround(kHistoryDays, kPlannedDays);
        const int minutes = 8 * 60 + 30 * c.random.below(20);
        const bool done = day < c.today ? c.random.chance(50) : day == c.today && a % 4 == 0;
        w.insert({a + 1, ofFirm ? firmCode(a % c.shape.firms) : clientCode(client),
                  ofFirm ? "D" : "C", jetDay(day, minutes),
                  activityTypeCode(a % c.shape.activityTypes), agentCode(agentOfClient(c, client)),
                  "Nota dell'attività " + std::to_string(a + 1), double(10 * (a % 5)),
                  done ? "S" : "", done ? Value(jetDay(day)) : Value(),
                  done ? Value(kOutcomes[a % 4]) : Value(), std::to_string(a % 30), "N", "admin"});
    }
}

// A few plans of the current year, each holding one activity in every fifty (one in twelve of
// those per plan).
void fillPlans(FillContext& c)
{
    constexpr int kPlans = 12;
    TableWriter w(c.db, "PIANIFICAZIONI",
                  {"COD", "TIPO_ATT", "DESCR", "CODAGE", "DATA_INI", "DATA_FINE"});
    const QDate start(c.today.year(), 1, 1);
    for (int p = 0; p < kPlans; ++p)
        w.insert({code("PIANO", 2, p), activityTypeCode(p % c.shape.activityTypes),
                  "Piano " + std::to_string(p + 1), agentCode(p % c.shape.agents),
                  jetDay(start), jetDay(QDate(c.today.year(), 12, 31))});
    execOrThrow(c.db, "UPDATE NOTECLI SET ID_PIANO = printf('PIANO%02d', (ID_ATTIV / 50) % "
                          + std::to_string(kPlans) + ") WHERE ID_ATTIV % 50 = 0");
}

}  // namespace

std::string agentCode(int i) { return code("A", 3, i); }
std::string firmCode(int i) { return code("F", 4, i); }
std::string activityTypeCode(int i) { return code("T", 2, i); }
std::string clientCode(int i) { return code("C", 7, i); }
std::string productCode(int i) { return code("P", 6, i); }

int agentOfClient(const FillContext& c, int client)
{
    return client % c.shape.agents;
}

std::string pickerListId(int i) { return "DITTA" + std::to_string(i + 1); }

const char* townOf(int i) { return kTowns[std::size_t(i) % kTowns.size()]; }
const char* provinceOf(int i) { return kProvinces[std::size_t(i) % kProvinces.size()]; }

// Textile seasons: orders spread over three seasons, one in four for a client's line
// (sub-client), the order rows' request types varied, and client groups of a head (every 50th
// client) with the three clients after it as members.
void fillTextileSeasons(FillContext& c)
{
    TableWriter seasons(c.db, "STAGIONI", {"DESCR"});
    for (const char* s : {"E24", "I24", "E25"})
        seasons.insert({std::string(s)});
    execOrThrow(c.db, "UPDATE VENDITE SET STAGIONE = CASE ID_KEY % 3 WHEN 0 THEN 'E24' "
                      "WHEN 1 THEN 'I24' ELSE 'E25' END, SUBCODCLI = CASE WHEN ID_KEY % 4 = 0 "
                      "THEN 'C' || substr('0000000' || ((ID_KEY / 4) % 1000 + 1), -7) END");
    execOrThrow(c.db, "UPDATE DETT_ORD SET RICHIESTA = CASE (ID_KEY + RIGA) % 8 "
                      "WHEN 0 THEN 'Tipo/c.c.' WHEN 1 THEN 'Tirelle' WHEN 2 THEN 'Tagli' "
                      "WHEN 3 THEN 'Pz./Tipo' WHEN 4 THEN 'Opzione' ELSE RICHIESTA END "
                      "WHERE RICHIESTA = 'Ordine'");
    execOrThrow(c.db, "UPDATE CLIENTI SET CPG = CASE WHEN (rowid - 1) % 50 = 0 THEN 1 ELSE 0 END, "
                      "INSEGNA = CASE WHEN (rowid - 1) % 50 < 4 THEN 'G' || ((rowid - 1) / 50) END");
}

// Visits: a last visit within the past year and an interval in days for most clients, a
// tenth with an empty interval, a tenth with "0" and a tenth with text after the number. No
// Null: the window's opening turns it into "0" before any search, whose Val() refuses it.
void fillVisits(FillContext& c)
{
    const std::string today = std::to_string(jetDay(c.today));
    execOrThrow(c.db, "UPDATE CLIENTI SET DATA_ULT = " + today +
                          " - ((rowid * 37) % 365), PERIODICITA = CASE rowid % 10 "
                          "WHEN 0 THEN '' WHEN 1 THEN '0' WHEN 2 THEN '15' WHEN 3 THEN '30' "
                          "WHEN 4 THEN '45' WHEN 5 THEN '60' WHEN 6 THEN '90' WHEN 7 THEN '120' "
                          "WHEN 8 THEN '180' ELSE '30g' END");
}

std::span<const TableFiller> tableFillers()
{
    static const TableFiller kFillers[] = {
        {"VALUTE, MODPAGAM", fillCurrencyAndPayment},
        {"AGENTI", fillAgents},
        {"FORNIT", fillFirms},
        {"TIPOINT", fillActivityTypes},
        {"CLIENTI", fillClients},
        {"LINK_DOCUMENTI", fillLinkedDocuments},
        {"DESTINAZ, CONTATTI_DITTE, CLIDITT", fillClientSatellites},
        {"PRODOTTI", fillProducts},
        {"CAUSMAG, MOVMAG, DETT_MAG", fillStock},
        {"VARIANTIBASE", fillBaseVariants},
        {"LISTINI, LISTINI_DETT", fillPriceList},
        {"LISTINI, LISTINI_DETT (GRANDE)", fillLargePriceList},
        {"PRODOTTI, LISTINI, LISTINI_DETT of one firm", fillPickerFirm},
        {"VENDITE, DETT_ORD", fillOrders},
        {"PROMO_DEFINIZIONI, PROMO_CLIENTI, PROMO_PRODOTTI, CLIENTI.ZONA", fillPromotions},
        {"VENDITE, DETT_ORD (states, offers, VARIE)", fillBrowserDocuments},
        {"DETT_ORD.DATCONS, LIB2", fillDeliveries},
        {"DETT_ORD.LIB3, RICHIESTA, IMPGREG (greige commitments)", fillGreigeCommitments},
        {"FATTURE, DETT_FAT, PAGAM", fillInvoices},
        {"FATTURE, DETT_FAT (by totals)", fillTotalsInvoices},
        {"RISOLTI, PAGAM_RISOLTI", fillCollections},
        {"AGENZIA.COD/PIVA", fillAgency},
        {"NOTECLI", fillActivities},
        {"PIANIFICAZIONI, NOTECLI.ID_PIANO", fillPlans},
        {"STAGIONI, VENDITE.STAGIONE/SUBCODCLI, DETT_ORD.RICHIESTA, CLIENTI.CPG/INSEGNA",
         fillTextileSeasons},
        {"CLIENTI.DATA_ULT/PERIODICITA", fillVisits},
    };
    return kFillers;
}

std::uint64_t Random::next()
{
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace ordivo::bench
