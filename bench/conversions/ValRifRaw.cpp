// The floor of the change of the reference currency, by hand over the raw SQLite API.
#include "ValRifRaw.h"

#include "common/ArrotondaValore.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ordivo::bench {
namespace {

using common::ArrotondaValore;

// The message belongs to the latest failed call on db, so this must run before another call
// replaces it.
[[noreturn]] void fail(sqlite3* db) { throw std::runtime_error(sqlite3_errmsg(db)); }

void exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db);
}

// A statement prepared once and reset after every run.
class Stmt {
public:
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept for many runs. When
    // preparing fails SQLite leaves the handle null, so throwing here leaks nothing although the
    // destructor won't run.
    Stmt(sqlite3* db, const std::string& sql) : m_db(db)
    {
        if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &m_st, nullptr)
            != SQLITE_OK)
            fail(db);
    }
    ~Stmt() { sqlite3_finalize(m_st); }
    // Two copies would finalize the same handle, so copying is barred.
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return m_st; }
    // True means a row is ready to be read, false means the statement has finished; every other
    // result throws with the connection's message.
    bool step()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail(m_db);
        return false;
    }
    // For statements that return no rows: a single step carries out the whole write. Resetting
    // keeps the bound values, so a caller must bind again whatever changes between runs.
    void run()
    {
        step();
        sqlite3_reset(m_st);
    }
    void reset() { sqlite3_reset(m_st); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

// A stored number; Null reads fail as the program's reads do.
struct Num {
    // Null is the default, so an empty initializer and an unread field both mean Null, and v stays
    // 0.
    bool null = true;
    double v = 0;
};

// Deliberately unrelated to std::runtime_error: ricalcolaRiga swallows this one, while SQLite
// errors and unsupported paths still end the run.
struct StepFailed {};

double need(const Num& n)
{
    if (n.null)
        throw StepFailed{};
    return n.v;
}

Num num(sqlite3_stmt* st, int c)
{
    // sqlite3_column_double gives 0 for a Null, so the type has to be asked first to keep the two
    // apart.
    if (sqlite3_column_type(st, c) == SQLITE_NULL)
        return {};
    return {false, sqlite3_column_double(st, c)};
}

std::string text(sqlite3_stmt* st, int c, bool* isNull = nullptr)
{
    // SQLite owns this buffer and may drop it at the next step, hence the copy into a std::string.
    // Null and empty text both return an empty string; only isNull tells them apart.
    const unsigned char* t = sqlite3_column_text(st, c);
    if (isNull)
        *isNull = t == nullptr;
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

bool flag(const Num& n) { return !n.null && n.v != 0; }
// Rounds to single precision but stays in a double: 0.1 becomes 0.10000000149011612.
double single(double v) { return double(float(v)); }
double orZeroSingle(const Num& n) { return n.null ? 0.0 : single(n.v); }
double toCurrency(double v) { return vb::Currency::fromDouble(v).toDouble(); }

void bindNum(sqlite3_stmt* st, int i, const Num& n)
{
    if (n.null)
        sqlite3_bind_null(st, i);
    else
        sqlite3_bind_double(st, i, n.v);
}

void bindText(sqlite3_stmt* st, int i, const std::string& t, bool null)
{
    // Null and empty text are stored differently, so the caller passes the distinction along.
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    if (null)
        sqlite3_bind_null(st, i);
    else
        sqlite3_bind_text(st, i, t.data(), int(t.size()), SQLITE_TRANSIENT);
}

// Every listed field of each table divided, in one statement per table, as far as the table has
// the field.
void convertiTabelle(sqlite3* db, double fattore)
{
    // The document headers' FATTCONV is absent here because convertiDocumenti divides it; listing
    // FATTURE or VENDITE as well would divide it twice.
    static const std::vector<std::pair<const char*, std::vector<const char*>>> kTabelle = {
        {"CLASSIPROV", {"PRE1", "PRE2", "PRE3", "PRE4", "PRE5"}},
        {"CLIDITT", {"FIDOBASE"}},
        {"DETT_MAG", {"PREZZO"}},
        {"DISTINTE", {"IMPORTOF", "IMPORTOP", "ABBUONO"}},
        {"FATTPROV", {"FATTCONV"}},
        {"NOTECLI", {"COSTO"}},
        {"PAGAM", {"IMPORTO", "PAGATO", "VALPROV", "VALPROVSUB", "TOTPROV", "TOTPROVSUB",
                   "PARTESALDATA", "PARTEAPERTA", "FATTCONV"}},
        {"PAGAM_RISOLTI", {"IMPORTO", "FATTCONV"}},
        {"PRODOTTI", {"PREZZO", "IMPFAB", "PREMIN", "SCONTOLIRE", "COSTO"}},
        {"PROMOZIONI", {"SCLIRE"}},
        {"RILPREZZI", {"CONV", "PREZZOPUB", "PREZZOPROMO"}},
        {"RISOLTI", {"IMPASS", "IMPSCAD", "IMPORTO", "FATTCONV", "ABBUONO", "IMPASS2"}},
        {"SCADENZE", {"IMPORTO"}},
        {"TIPOINT", {"COSTO_DEF"}},
    };
    for (const auto& [tabella, campi] : kTabelle) {
        std::vector<std::string> presenti;
        {
            Stmt info(db, std::string("PRAGMA table_info(\"") + tabella + "\")");
            while (info.step()) {
                const std::string nome = text(info.get(), 1);
                // Names are matched without regard to ASCII case, and the spelling from the list
                // is what enters the SQL.
                for (const char* c : campi)
                    if (sqlite3_stricmp(c, nome.c_str()) == 0)
                        presenti.push_back(c);
            }
        }
        if (presenti.empty())
            continue;
        std::string sql = std::string("UPDATE \"") + tabella + "\" SET ";
        // With IMPORTOF and ABBUONO present this builds SET IMPORTOF=IMPORTOF/?1,
        // ABBUONO=ABBUONO/?1. All the fields share one parameter, bound as a double, so an integer
        // 5 divided by 2 gives 2.5; a Null stays Null.
        for (std::size_t i = 0; i < presenti.size(); ++i)
            sql += (i ? ", " : "") + presenti[i] + "=" + presenti[i] + "/?1";
        Stmt st(db, sql);
        sqlite3_bind_double(st.get(), 1, fattore);
        st.run();
    }
}

// Read once per document.
struct Testata {
    sqlite3_int64 rowid = 0;
    int key = 0;
    bool perTotali = false;
    Num fattconv;  // already divided
    // Turns the _VAL amounts into those of the matching columns without the suffix; 1 when
    // FATTCONV is Null.
    double conv = 1;
    // This default survives only when the currency is found with a Null NDEC; an unknown currency
    // gets 0.
    int decimaliValuta = 2;
    int decimaliPrezzi = 2;
    bool lire = false;
    bool usaPeso = false, scontiLp = false, calcOmaggi = false, calcIvaFabb = false,
         calcFabbOmaggi = false, scProd = false, eseIva = true;
    std::string modo;
    // The discounts are held as multipliers (10 percent off is 0.9) and the commission rates as
    // fractions (5 percent is 0.05).
    double fattoreSconto = 0, fattoreFinanziario = 1, aliqAgenzia = 0, aliqSub = 0;
    bool noPercTrasp = false;
    bool scfinVuoto = false;
    Num noPercTraspStored;
    // Amounts for the whole document, which scriviRiga spreads over the rows by their share of the
    // net.
    double provAgel = 0, provSubl = 0, premioAge = 0, premioSub = 0;
    double spImballo = 0, spTrasporto = 0, spVarie = 0, spDiffIva = 0;
    Num ivaBase, ritPerc, arrotondamento;
};

// Sums gathered row by row in ricalcolaRiga and read by scriviTestata. The righe flag is set by
// any row, even one without a product.
struct Totali {
    double pezzi = 0, peso = 0, netto = 0, percTrasporto = 0,
           trasporto = 0, fabb = 0, ivaFabb = 0, agenzia = 0, sub = 0, extraPeso = 0, iva = 0;
    bool righe = false;
};

// The row fields the recalculation reads and writes.
enum RowCol {
    // These are result column indexes counted from 0, so their order must match the SELECT in the
    // Documenti constructor. kAliquota reads IVA for invoices and LIB1 otherwise.
    kRowid, kCodpro, kNosconto, kModmanuale, kPrezzoVal, kImportoVal, kPrerif, kSclireVal,
    kScontotesto, kConfezione, kPeso, kQta, kQomag, kLib2, kTipoconf, kStrati, kPallet,
    kImpfabVal, kAliquota, kTrasp, kTraspPerc, kProvv, kProvsubp, kProvvPesoAgz,
    kProvvPesoAge, kNoprovtot, kImpnettoVal, kNettoxstat, kImppage, kImppsubage
};

// Keeps a row between the two passes: the shares written in the second need the document's net,
// which is known only after the last row of the first.
struct Riga {
    sqlite3_int64 rowid = 0;
    bool prodotto = false;
    Num prezzoVal, importoVal, confezione, peso, qta, qomag, lib2, trasp, traspPerc, provv,
        provsubp, impnettoVal, nettoxstat, imppage, imppsubage, importo, prezzo;
    std::string tipoconf, scontotesto;
    bool tipoconfNull = true, scontotestoNull = true;
};

// A row's first pass, as the program's steps run it; a step that meets a Null it cannot read
// changes nothing.
void ricalcolaRiga(sqlite3_stmt* r, const Testata& h, Totali& t, Riga& out)
{
    // Each step calls need before it changes a total or an outer variable, so a Null leaves
    // nothing half done. Keep that order when adding a step.
    auto attempt = [](auto&& step) {
        try {
            step();
        } catch (const StepFailed&) {
        }
    };
    const Num nosconto = num(r, kNosconto);
    if (flag(num(r, kModmanuale)))
        throw std::runtime_error("manual rows are not in the floor's plan");
    // Only an explicit 0 lets the row take the header discount; a Null NOSCONTO counts as no
    // discount.
    const bool prendeSconto = !nosconto.null && nosconto.v == 0;
    // With a 10 percent discount and a 2 percent financial one, a row that takes the discount gets
    // 0.9 * 0.98 = 0.882, another just 0.98. The statistical factor below leaves the financial
    // part out.
    const double fattNetto = prendeSconto ? h.fattoreSconto * h.fattoreFinanziario
                                          : h.fattoreFinanziario;
    const double fattStat = prendeSconto ? h.fattoreSconto : 1.0;
    if (out.prezzoVal.null)
        out.prezzoVal = {false, 0};
    // PREZZO_VAL is stored in single precision, so when IMPORTO_VAL equals it as a float, the
    // fuller double is used: 0.10000000149011612 beside 0.1 gives 0.1. It has to be called before
    // importoVal is overwritten with the row's amount.
    auto prezzoIntero = [&] {
        const double p = out.prezzoVal.v;
        return !out.importoVal.null && float(out.importoVal.v) == float(p) ? out.importoVal.v
                                                                           : p;
    };
    double netto = prezzoIntero();
    const Num prerif = num(r, kPrerif);
    if (!prerif.null && prerif.v != 0)
        netto = prezzoIntero() / prerif.v;
    const Num sclire = num(r, kSclireVal);
    auto scontoValore = [&] {
        if (!sclire.null) {
            netto -= sclire.v;
        }
    };
    // Exactly one of the two scontoValore calls runs, and the order changes the result. On a price
    // of 100 with 10 off by value and 10 percent, subtracting first gives 90 and then 81;
    // subtracting last gives 90 and then 80.
    if (h.scontiLp)
        scontoValore();
    if (h.scProd) {
        // The "0" is also written back to the row, but only when product discounts are on;
        // otherwise a Null stays Null.
        if (out.scontotestoNull) {
            out.scontotesto = "0";
            out.scontotestoNull = false;
        }
        const double p = common::CalcolaScontoComposto(QString::fromStdString(out.scontotesto));
        if (p != 0) {
            netto -= netto * p / 100;
        }
    }
    if (!h.scontiLp)
        scontoValore();

    // A pack of 0 would wipe out every piece count below, so it counts as 1. This and the defaults
    // that follow are stored by scriviRiga too.
    if (out.confezione.null || out.confezione.v == 0)
        out.confezione = {false, 1};
    for (Num* n : {&out.peso, &out.qta, &out.qomag, &out.lib2})
        if (n->null)
            *n = {false, 0};
    if (out.tipoconfNull || out.tipoconf.empty()) {
        out.tipoconf = "Confezioni";
        out.tipoconfNull = false;
    }
    double pezzi = 0;
    // Two units in packs of 6 with 8 in STRATI make 2 * 6 * 8 = 96 pieces for "Strati". If the
    // multiplier is Null the step fails and pezzi stays 0, so the amount is 0 too.
    attempt([&] {
        const double conf = out.qta.v * out.confezione.v;
        if (out.tipoconf == "Strati")
            pezzi = conf * need(num(r, kStrati));
        else if (out.tipoconf == "Pallet" || out.tipoconf == "Forme")
            pezzi = conf * need(num(r, kPallet));
        else
            pezzi = conf;
    });
    // Free goods count by pack alone, without the STRATI or PALLET multiplier. They enter the
    // piece and weight totals but not the amount.
    const double omaggi = out.qomag.v * out.confezione.v;
    t.pezzi += pezzi + omaggi;
    t.peso += out.peso.v * (pezzi + omaggi);

    // With usaPeso the price is per unit of weight, so the piece weight comes in as a factor.
    double importo = h.usaPeso ? pezzi * netto * out.peso.v : pezzi * netto;
    out.prezzo = {false, single(out.prezzoVal.v * h.conv)};
    const Num impfab = num(r, kImpfabVal);
    const Num aliquota = num(r, kAliquota);
    if (!impfab.null) {
        double unita = out.qta.v * out.confezione.v;
        if (h.calcFabbOmaggi)
            unita += out.qomag.v * out.confezione.v;
        const double fabb = unita * impfab.v;
        // When tax on this charge is wanted and the rate is Null, the step fails before either
        // total moves, so the charge itself is left out as well.
        attempt([&] {
            if (h.calcIvaFabb) {
                const double iva = fabb * need(aliquota) / 100;
                // In lire the tax goes up to the next whole unit once its fraction reaches 0.1:
                // 10.2 becomes 11, while 10.05 stays 10.
                t.ivaFabb += h.lire ? vb::Int(iva + 0.9) : iva;
            }
            t.fabb += fabb;
        });
    }
    // The _VAL amount is kept unrounded and without the header discounts. The three values after
    // it are each rounded from it separately, so no rounding feeds another.
    out.importoVal = {false, importo};
    out.importo = {false, ArrotondaValore(importo * h.conv, h.decimaliValuta)};
    out.impnettoVal = {false, ArrotondaValore(importo * fattNetto, h.decimaliValuta)};
    const double stat = ArrotondaValore(importo * fattStat, h.decimaliValuta);
    out.nettoxstat = {false, stat};

    if (out.traspPerc.null)
        out.traspPerc = {false, 0};
    if (out.trasp.null)
        out.trasp = {false, 0};
    // The percentage is held within -100 and 100, so 150 becomes 100, and the limited value is
    // what gets stored.
    if (std::abs(out.traspPerc.v) > 100)
        out.traspPerc = {false, out.traspPerc.v > 0 ? 100.0 : -100.0};
    const double perPezzo = out.trasp.v != 0 ? out.trasp.v * pezzi : 0;
    // The header can switch the percentage off for the calculation; the row keeps its stored
    // figure.
    const double perc = h.noPercTrasp ? 0 : out.traspPerc.v;
    const double perPerc = stat * perc / 100;
    // The running totals are rounded after every row, not once at the end. At 2 decimals, three
    // rows of 0.004 leave the total at 0, where rounding their sum would give 0.01.
    t.percTrasporto = ArrotondaValore(t.percTrasporto + perPerc, h.decimaliPrezzi);
    t.trasporto = ArrotondaValore(t.trasporto + perPerc + perPezzo, h.decimaliPrezzi);
    // Narrowed only now, so that the transport sum above worked on the full value.
    out.traspPerc.v = single(out.traspPerc.v);

    if (out.provv.null)
        out.provv = {false, 0};
    if (out.provsubp.null)
        out.provsubp = {false, 0};
    // A row without the header discount ignores the document's mode and falls to the last branch
    // below, where the header rates are left out too.
    const std::string modo = prendeSconto ? h.modo : "S";
    const double base = importo * fattStat;
    double agenzia = 0, sub = 0;
    if (modo == "CS")
        throw std::runtime_error("commission classes are not in the floor's plan");
    attempt([&] {
        const Num noprovtot = num(r, kNoprovtot);
        double a = 0, b = 0;
        // C and D use the header rates alone. CD uses them only when NOPROVTOT is exactly 0; any
        // other value, Null included, takes the row's own percentages.
        if (modo == "C" || modo == "D" || (modo == "CD" && !noprovtot.null && noprovtot.v == 0)) {
            a = base * h.aliqAgenzia;
            b = base * h.aliqSub;
        } else if (modo == "CD") {
            a = base * out.provv.v / 100;
            b = base * out.provsubp.v / 100;
        } else if (modo == "P") {
            // Commission by weight: both rates must be present, or the step fails and both
            // commissions stay 0.
            const double w = pezzi * out.peso.v;
            a = w * need(num(r, kProvvPesoAgz));
            b = w * need(num(r, kProvvPesoAge));
        } else {
            // Row and header rates add up here: on a base of 200 with 5 percent on the row and 2
            // in the header, the agency gets 200 * 0.07 = 14. A row without the discount gets 200
            // * 0.05 = 10.
            a = base * (out.provv.v / 100 + (prendeSconto ? h.aliqAgenzia : 0));
            b = base * (out.provsubp.v / 100 + (prendeSconto ? h.aliqSub : 0));
        }
        agenzia = a;
        sub = b;
    });
    // A supplement by weight, or by piece when the weight isn't positive. It is skipped in mode P,
    // which has already used these rates. A Null second rate cancels both supplements and their
    // total.
    attempt([&] {
        const Num agz = num(r, kProvvPesoAgz);
        if (agz.null || agz.v == 0 || modo == "P")
            return;
        const double per = out.peso.v > 0 ? pezzi * out.peso.v : pezzi;
        const double extraAge = per * agz.v;
        const double extraSub = per * need(num(r, kProvvPesoAge));
        agenzia += extraAge;
        sub += extraSub;
        t.extraPeso += extraAge;
    });
    // These are not final yet: scriviRiga adds the row's share of the header commissions.
    out.imppage = {false, agenzia};
    out.imppsubage = {false, sub};
    t.agenzia += agenzia;
    t.sub += sub;

    // From here importo is the rounded net, the same figure as impnettoVal. Summing rounded rows
    // makes the shares taken in scriviRiga add up to the whole.
    importo = ArrotondaValore(importo * fattNetto, h.decimaliValuta);
    t.netto += importo;
    attempt([&] {
        const double aliq = need(aliquota);
        if (h.eseIva)
            return;
        double iva = importo * aliq / 100;
        if (h.calcOmaggi) {
            if (importo != 0 && pezzi == 0)
                return;  // the unit value divides by no pieces: the step fails whole
            // Free goods are taxed at the unit value of the paid ones. With a net of 100 for 10
            // pieces, 2 free and a rate of 20, the tax is 20 + 2 * 10 * 20 / 100 = 24. A zero net
            // falls back to the discounted unit price.
            const double unita = importo != 0 ? importo / pezzi : netto * fattNetto;
            iva += omaggi * unita * aliq / 100;
        }
        t.iva += iva;
    });
}

Riga leggiRiga(sqlite3_stmt* r)
{
    Riga g;
    g.rowid = sqlite3_column_int64(r, kRowid);
    bool nullCode = true;
    // A Null and an empty code both mean a row without a product. It keeps just its rowid, is not
    // recalculated and only has its premiums zeroed.
    g.prodotto = !text(r, kCodpro, &nullCode).empty();
    if (!g.prodotto)
        return g;
    g.prezzoVal = num(r, kPrezzoVal);
    g.importoVal = num(r, kImportoVal);
    g.confezione = num(r, kConfezione);
    g.peso = num(r, kPeso);
    g.qta = num(r, kQta);
    g.qomag = num(r, kQomag);
    g.lib2 = num(r, kLib2);
    g.trasp = num(r, kTrasp);
    g.traspPerc = num(r, kTraspPerc);
    g.provv = num(r, kProvv);
    g.provsubp = num(r, kProvsubp);
    g.impnettoVal = num(r, kImpnettoVal);
    g.nettoxstat = num(r, kNettoxstat);
    g.imppage = num(r, kImppage);
    g.imppsubage = num(r, kImppsubage);
    g.tipoconf = text(r, kTipoconf, &g.tipoconfNull);
    g.scontotesto = text(r, kScontotesto, &g.scontotestoNull);
    return g;
}

// What the header's own fields and the lookups tables give the run.
void leggiTestata(sqlite3_stmt* st, bool fattura, const std::map<std::string, Num>& decimali,
                  const std::map<std::string, int>& decimaliListini, Testata& h)
{
    auto col = [&](int c) { return num(st, c); };
    h.rowid = sqlite3_column_int64(st, 0);
    h.key = sqlite3_column_int(st, 1);
    bool nullValuta = true;
    const std::string valuta = text(st, 2, &nullValuta);
    // Upper case, because the map's keys come from upper(VALUTA) in SQL.
    std::string chiave = valuta;
    for (char& c : chiave)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // An unknown currency rounds to whole units, while a known one with a Null NDEC keeps the
    // default of 2.
    if (const auto it = decimali.find(chiave); it == decimali.end())
        h.decimaliValuta = 0;
    else if (!it->second.null)
        h.decimaliValuta = int(std::nearbyint(it->second.v));
    // This compares the stored spelling, not the upper-case key, so "LIRE" doesn't count as lire.
    h.lire = valuta == "Lire" || valuta == "L." || valuta == "l.";
    std::string listino = text(st, 3);
    for (char& c : listino)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const auto li = decimaliListini.find(listino);
    // Prices never get fewer decimals than the currency: 2 for the currency and 3 for the list
    // give 3, and an unknown list gives 2.
    h.decimaliPrezzi = std::max(h.decimaliValuta, li == decimaliListini.end() ? 0 : li->second);
    h.fattconv = col(4);
    h.conv = h.fattconv.null ? 1.0 : h.fattconv.v;
    h.usaPeso = flag(col(5));
    h.scontiLp = flag(col(6));
    h.calcOmaggi = flag(col(7));
    h.calcIvaFabb = flag(col(8));
    h.calcFabbOmaggi = flag(col(9));
    h.scProd = flag(col(10));
    h.modo = text(st, 11);
    if (text(st, 12) == "S")
        throw std::runtime_error("commissions on the margin are not in the floor's plan");
    const Num eseIva = col(13);
    // Null counts as exempt, so only an explicit 0 makes the document bear tax.
    h.eseIva = eseIva.null || eseIva.v != 0;
    bool nullSconto = true;
    const std::string sconto = text(st, 14, &nullSconto);
    if (nullSconto)
        h.fattoreSconto = 1.0;
    else
        h.fattoreSconto = 1 - common::CalcolaScontoComposto(QString::fromStdString(sconto)) / 100;
    const Num scfin = col(15);
    h.scfinVuoto = scfin.null;
    h.fattoreFinanziario = 1 - (scfin.null ? 0 : scfin.v) / 100;
    const Num provPerc = col(16), provSubp = col(17);
    h.aliqAgenzia = provPerc.null ? 0 : provPerc.v / 100;
    h.aliqSub = provSubp.null ? 0 : provSubp.v / 100;
    h.noPercTraspStored = col(18);
    if (h.noPercTraspStored.null)
        h.noPercTraspStored = {false, 0};
    h.noPercTrasp = h.noPercTraspStored.v != 0;
    // The amounts pass through single precision first and Currency second, which can give another
    // result than converting the stored double directly.
    h.provAgel = toCurrency(orZeroSingle(col(19)));
    h.provSubl = toCurrency(orZeroSingle(col(20)));
    h.premioAge = toCurrency(orZeroSingle(col(21)));
    h.premioSub = toCurrency(orZeroSingle(col(22)));
    h.spImballo = orZeroSingle(col(23));
    h.spTrasporto = orZeroSingle(col(24));
    h.spVarie = orZeroSingle(col(25));
    h.spDiffIva = orZeroSingle(col(26));
    // Left Null on purpose, since scriviTestata puts 20 in its place.
    h.ivaBase = col(27);
    // The SELECT on VENDITE ends at column 27, so these three exist for invoices alone.
    if (fattura) {
        h.perTotali = text(st, 28) == "T";
        h.ritPerc = col(29);
        h.arrotondamento = col(30);
    }
}

// A document's rows and header, in the tables of kind fattura.
class Documenti {
public:
    // Every statement is prepared once here and serves all documents of the kind. The column list
    // must stay in step with RowCol, and the parameter numbers with the binds in scriviRiga.
    Documenti(sqlite3* db, bool fattura)
        : m_fattura(fattura),
          m_righe(db, std::string("SELECT rowid, CODPRO, NOSCONTO, MODMANUALE, PREZZO_VAL, "
                                  "IMPORTO_VAL, PRERIF, SCLIRE_VAL, SCONTOTESTO, CONFEZIONE, "
                                  "PESO, QTA, QOMAG, LIB2, TIPOCONF, STRATI, PALLET, "
                                  "IMPFAB_VAL, ")
                          + (fattura ? "IVA" : "LIB1")
                          + ", TRASP, TRASPORTO_PERC, PROVV, PROVSUBP, PROVV_PESO_AGZ, "
                            "PROVV_PESO_AGE, NOPROVTOT, IMPNETTO_VAL, NETTOXSTAT, IMPPAGE, "
                            "IMPPSUBAGE FROM "
                          + (fattura ? "DETT_FAT" : "DETT_ORD") + " WHERE ID_KEY = ?1"),
          m_scriviRiga(db, std::string("UPDATE ") + (fattura ? "DETT_FAT" : "DETT_ORD")
                               + " SET PREZZO_VAL=?1, IMPORTO_VAL=?2, SCONTOTESTO=?3, "
                                 "CONFEZIONE=?4, PESO=?5, QTA=?6, QOMAG=?7, LIB2=?8, "
                                 "TIPOCONF=?9, PREZZO=?10, IMPORTO=?11, IMPNETTO_VAL=?12, "
                                 "NETTOXSTAT=?13, TRASP=?14, TRASPORTO_PERC=?15, PROVV=?16, "
                                 "PROVSUBP=?17, IMPPAGE=?18, IMPPSUBAGE=?19, PREMIOAGE=?20, "
                                 "PREMIOSUBAGE=?21 WHERE rowid=?22"),
          m_azzeraPremi(db, std::string("UPDATE ") + (fattura ? "DETT_FAT" : "DETT_ORD")
                                + " SET PREMIOAGE=0.0, PREMIOSUBAGE=0.0 WHERE rowid=?1"),
          m_scriviTestata(db, testata(fattura, false)),
          m_scriviTestataScfin(db, testata(fattura, true)),
          m_soloFattore(db, std::string("UPDATE ") + (fattura ? "FATTURE" : "VENDITE")
                                + " SET FATTCONV=?1 WHERE rowid=?2")
    {
    }

    // The header's write; SCFIN only where it was empty, as naming it fires the table's
    // rounding trigger.
    static std::string testata(bool fattura, bool scfin)
    {
        // The numbers are fixed across all four variants and simply skip what a variant lacks, so
        // scriviTestata can bind the same value at the same index and ?20 is always the rowid.
        return std::string("UPDATE ") + (fattura ? "FATTURE" : "VENDITE")
               + " SET FATTCONV=?1, " + (scfin ? "SCFIN=?2, " : "")
               + "NOPERC_TRASP=?3, IMPFABB_VAL=?4, IMPFABB=?5, PESO=?6, "
               + (fattura ? "IMP1_VAL=?7, IMP1=?8, IVA1_VAL=?9, IVA1=?10, "
                          : "IMPORTO_VAL=?7, IMPORTO=?8, IVA_VAL=?9, IVA=?10, ")
               + "PROVLIRE_VAL=?11, TOTPROVSUBL_VAL=?12, PROVLIRE=?13, TOTPROVSUBL=?14, "
                 "CAMPO_LIBERO_10=?15, "
               + (fattura ? "RITIMP=?16, IMP2_VAL=?17, IMP2=?18, IMP3_VAL=?19" : "LIB4=?16")
               + " WHERE rowid=?20";
    }

    // Runs in two passes: the first reads and recalculates every row while summing the totals, the
    // second writes the rows with their shares, then the header.
    void ricalcola(const Testata& h)
    {
        if (h.perTotali) {  // its own recount takes it: only the factor changes here
            bindNum(m_soloFattore.get(), 1, h.fattconv);
            sqlite3_bind_int64(m_soloFattore.get(), 2, h.rowid);
            m_soloFattore.run();
            return;
        }
        Totali t;
        m_lette.clear();
        sqlite3_stmt* r = m_righe.get();
        sqlite3_bind_int(r, 1, h.key);
        while (m_righe.step()) {
            t.righe = true;
            m_lette.push_back(leggiRiga(r));
            if (m_lette.back().prodotto)
                ricalcolaRiga(r, h, t, m_lette.back());
        }
        // The reset closes the read before the same table is updated. It also lets the next
        // document bind its key, which SQLite refuses on a statement that was stepped and not
        // reset.
        m_righe.reset();
        // The financial discount reaches transport once, on the total; percTrasporto is stored
        // without it.
        t.trasporto = ArrotondaValore(t.trasporto * h.fattoreFinanziario, 2);
        for (Riga& g : m_lette)
            scriviRiga(g, h, t.netto);
        scriviTestata(h, t);
    }

private:
    void scriviRiga(Riga& g, const Testata& h, double netto)
    {
        if (!g.prodotto) {
            sqlite3_bind_int64(m_azzeraPremi.get(), 1, g.rowid);
            m_azzeraPremi.run();
            return;
        }
        // A row with a net of 25 in a document of 100 has a share of 0.25, so a header commission
        // of 8 adds 2 to it. A zero net gives no share, which also avoids the division.
        const double quota =
            !g.impnettoVal.null && netto != 0 ? g.impnettoVal.v / netto : 0;
        sqlite3_stmt* w = m_scriviRiga.get();
        // Storing the price in single precision is what makes the comparison in prezzoIntero
        // necessary.
        bindNum(w, 1, {false, single(g.prezzoVal.v)});
        bindNum(w, 2, g.importoVal);
        bindText(w, 3, g.scontotesto, g.scontotestoNull);
        bindNum(w, 4, g.confezione);
        bindNum(w, 5, g.peso);
        bindNum(w, 6, g.qta);
        bindNum(w, 7, g.qomag);
        bindNum(w, 8, g.lib2);
        bindText(w, 9, g.tipoconf, g.tipoconfNull);
        bindNum(w, 10, g.prezzo);
        bindNum(w, 11, g.importo);
        bindNum(w, 12, g.impnettoVal);
        bindNum(w, 13, g.nettoxstat);
        bindNum(w, 14, g.trasp);
        bindNum(w, 15, g.traspPerc);
        bindNum(w, 16, {false, single(g.provv.v)});
        bindNum(w, 17, {false, single(g.provsubp.v)});
        sqlite3_bind_double(w, 18, g.imppage.v + h.provAgel * quota);
        sqlite3_bind_double(w, 19, g.imppsubage.v + h.provSubl * quota);
        sqlite3_bind_double(w, 20, h.premioAge * quota);
        sqlite3_bind_double(w, 21, h.premioSub * quota);
        sqlite3_bind_int64(w, 22, g.rowid);
        m_scriviRiga.run();
    }

    void scriviTestata(const Testata& h, const Totali& t)
    {
        const double spese = h.spImballo + h.spTrasporto + t.trasporto;
        double iva = 0;
        if (!h.eseIva) {
            // Only the tax summed from the rows is rounded before the other parts are added.
            // Expenses are then taxed at the base rate: 50 of expenses with a Null rate add 10.
            iva = ArrotondaValore(t.iva, h.decimaliPrezzi) + t.ivaFabb + h.spDiffIva;
            iva += spese * (h.ivaBase.null ? 20 : h.ivaBase.v) / 100;
            if (h.lire)
                iva = vb::Int(iva + 0.9);
            iva = ArrotondaValore(iva, 2);
        }
        // The header's own commissions count only if the document has at least one row.
        const double agenzia = toCurrency(t.agenzia) + (t.righe ? h.provAgel : 0);
        const double sub = toCurrency(t.sub) + (t.righe ? h.provSubl : 0);
        const double netto = ArrotondaValore(t.netto, h.decimaliValuta);
        const double ivaArr = ArrotondaValore(iva, 2);
        // The variant that names SCFIN is chosen when the field was Null, and then stores 0 in it.
        Stmt& scrivi = h.scfinVuoto ? m_scriviTestataScfin : m_scriviTestata;
        sqlite3_stmt* w = scrivi.get();
        bindNum(w, 1, h.fattconv);
        if (h.scfinVuoto)
            sqlite3_bind_double(w, 2, 0.0);
        sqlite3_bind_int64(w, 3, sqlite3_int64(std::nearbyint(h.noPercTraspStored.v)));
        sqlite3_bind_double(w, 4, t.fabb);
        sqlite3_bind_double(w, 5, t.fabb * h.conv);
        sqlite3_bind_double(w, 6, t.peso);
        sqlite3_bind_double(w, 7, netto);
        // The converted amount starts from the unrounded sum, not from the rounded net bound just
        // before.
        sqlite3_bind_double(w, 8, t.netto * h.conv);
        sqlite3_bind_double(w, 9, ivaArr);
        sqlite3_bind_double(w, 10, iva * h.conv);
        sqlite3_bind_double(w, 11, agenzia);
        sqlite3_bind_double(w, 12, sub);
        sqlite3_bind_double(w, 13, agenzia * h.conv);
        sqlite3_bind_double(w, 14, sub * h.conv);
        // This field is text, so the total goes in as a formatted number.
        const QByteArray extra =
            vb::numberText(ArrotondaValore(t.extraPeso, 2)).toUtf8();
        sqlite3_bind_text(w, 15, extra.constData(), int(extra.size()), SQLITE_TRANSIENT);
        if (m_fattura) {
            double rit = 0;
            // Withheld on net plus expenses, without tax: (100 + 10) at 20 percent gives 22. A
            // Null, zero or negative rate withholds nothing.
            if (!h.ritPerc.null && h.ritPerc.v > 0)
                rit = ArrotondaValore((netto + spese) * h.ritPerc.v / 100, 2);
            const double dovuto = netto + ivaArr + t.fabb + spese + h.spVarie - rit
                                  + orZeroSingle(h.arrotondamento);
            sqlite3_bind_double(w, 16, rit);
            sqlite3_bind_double(w, 17, dovuto);
            sqlite3_bind_double(w, 18, dovuto * h.conv);
            sqlite3_bind_double(w, 19, t.percTrasporto);
        } else {
            // Index 16 is LIB4 here but RITIMP for invoices, which take the same transport total
            // at index 19.
            sqlite3_bind_double(w, 16, t.percTrasporto);
        }
        sqlite3_bind_int64(w, 20, h.rowid);
        scrivi.run();
    }

    bool m_fattura;
    Stmt m_righe, m_scriviRiga, m_azzeraPremi, m_scriviTestata, m_scriviTestataScfin,
        m_soloFattore;
    std::vector<Riga> m_lette;
};

void convertiDocumenti(sqlite3* db, bool fattura, double fattore,
                       const std::map<std::string, Num>& decimali,
                       const std::map<std::string, int>& decimaliListini)
{
    // All headers are read and the SELECT is finalized before the first write, so no update
    // changes a table that is still being read.
    std::vector<Testata> testate;
    {
        Stmt st(db, std::string("SELECT rowid, ID_KEY, VALUTA, LISTINO, FATTCONV/?1, USAPESO, "
                                "SCONTILP, CALC_OMAGGI, CALC_IVAFABB, CALC_FABB_OMAGGI, SCPROD, "
                                "TIPO_CALCOLO_PROVV, PROVVSURICAVO, ESEIVA, SCONTOTESTO, SCFIN, "
                                "PROVPERC, PROVSUBP, NOPERC_TRASP, PROVAGEL_VAL, PROVSUBL_VAL, "
                                "PREMIOAGE_VAL, PREMIOSUB_VAL, SPIMBALLO_VAL, SPTRASPORTO_VAL, "
                                "SPVARIE_VAL, SPDIFFIVA_VAL, IVABASE")
                        + (fattura ? ", MODO, RITPERC, ARROTONDAMENTO FROM FATTURE"
                                   : " FROM VENDITE"));
        sqlite3_bind_double(st.get(), 1, fattore);
        while (st.step()) {
            testate.emplace_back();
            leggiTestata(st.get(), fattura, decimali, decimaliListini, testate.back());
        }
    }
    Documenti documenti(db, fattura);
    for (const Testata& h : testate)
        documenti.ricalcola(h);
}

}  // namespace

void cambiaValutaRaw(sqlite3* db, const char* nuova, double fattore)
{
    exec(db, "BEGIN");
    {
        // RIF becomes -1 only on an exact, case-sensitive match. CONV is divided on every row:
        // with a factor of 4, a currency at 4 goes to 1 and one at 2 goes to 0.5.
        Stmt valute(db, "UPDATE VALUTE SET RIF = CASE WHEN VALUTA = ?1 COLLATE BINARY THEN -1 "
                        "ELSE 0 END, CONV = CONV / ?2");
        sqlite3_bind_text(valute.get(), 1, nuova, -1, SQLITE_STATIC);
        sqlite3_bind_double(valute.get(), 2, fattore);
        valute.run();
        Stmt listino(db, "UPDATE LISTINI SET VALUTA = ?1 WHERE ID_INTERNO = 'PRINCIPALE'");
        sqlite3_bind_text(listino.get(), 1, nuova, -1, SQLITE_STATIC);
        listino.run();
    }
    std::map<std::string, Num> decimali;
    std::map<std::string, int> decimaliListini;
    {
        // If two names differ only in case, emplace keeps the first one read.
        Stmt st(db, "SELECT upper(VALUTA), NDEC FROM VALUTE WHERE VALUTA IS NOT NULL");
        while (st.step())
            decimali.emplace(text(st.get(), 0), num(st.get(), 1));
        // The typeof filter drops Null and text values, so a list without a numeric NUMDEC counts
        // as unknown and gives 0 decimals.
        Stmt li(db, "SELECT upper(ID_INTERNO), NUMDEC FROM LISTINI "
                    "WHERE ID_INTERNO IS NOT NULL AND typeof(NUMDEC) IN ('integer', 'real')");
        while (li.step())
            decimaliListini.emplace(text(li.get(), 0),
                                    int(std::nearbyint(sqlite3_column_double(li.get(), 1))));
    }
    convertiDocumenti(db, false, fattore, decimali, decimaliListini);
    convertiDocumenti(db, true, fattore, decimali, decimaliListini);
    convertiTabelle(db, fattore);
    // Every statement has been finalized by its scope at this point, so none is still open when
    // the transaction closes.
    exec(db, "COMMIT");
}

}  // namespace ordivo::bench
