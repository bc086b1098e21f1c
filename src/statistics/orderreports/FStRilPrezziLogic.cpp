// The merchandising analysis: lists, tree and the selection formula.
#include "statistics/orderreports/FStRilPrezziLogic.h"

#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>

namespace ordivo::statistics {
namespace {

// A missing name is an empty item so the lists stay aligned with their codes.
QString Testo(const db::Recordset& rs, const QString& campo)
{
    const QVariant v = rs.value(campo);
    return v.isNull() ? QString() : v.toString();
}

db::Recordset Apri(db::Database& db, const char* sql)
{
    return db.openRecordset(QString::fromLatin1(sql), db::RecordsetType::Snapshot);
}

// "A|B|" as A','B, an apostrophe in a code doubled so it cannot end the text early.
QString SenzaUltimaBarra(QString testo)
{
    testo.chop(1);
    testo.replace(QLatin1Char('\''), QStringLiteral("''"));
    return testo.replace(QLatin1Char('|'), QStringLiteral("','"));
}

}  // namespace

ElenchiRilPrezzi CaricaElenchiRilPrezzi(db::Database& db)
{
    ElenchiRilPrezzi e;
    // Name and code are appended in the same pass, so an item's index in ditte finds its code in
    // codiciDitte. A null in either column still adds an empty string, which keeps the two lists
    // the same length.
    for (auto rs = Apri(db, "SELECT COD,RAGSOC FROM FORNIT ORDER BY RAGSOC"); !rs.eof();
         rs.moveNext()) {
        e.ditte << Testo(rs, QStringLiteral("RAGSOC"));
        e.codiciDitte << Testo(rs, QStringLiteral("COD"));
    }
    for (auto rs = Apri(db, "SELECT * FROM CATEG ORDER BY CATEGORIA"); !rs.eof(); rs.moveNext())
        e.categorie << Testo(rs, QStringLiteral("CATEGORIA"));
    for (auto rs = Apri(db, "SELECT CODICE,RAGSOC FROM CLIENTI ORDER BY RAGSOC"); !rs.eof();
         rs.moveNext()) {
        e.clienti << Testo(rs, QStringLiteral("RAGSOC"));
        e.codiciClienti << Testo(rs, QStringLiteral("CODICE"));
    }
    for (auto rs = Apri(db, "SELECT * FROM ZONE ORDER BY DESCR"); !rs.eof(); rs.moveNext())
        e.zone << Testo(rs, QStringLiteral("DESCR"));

    // Lines come sorted by description and that order becomes the order of the tree's roots. Each
    // starts unticked, with no products, and its code is kept behind the "L" of its tag.
    for (auto rs = Apri(db, "SELECT LINEA,DESCR FROM LINEE ORDER BY DESCR"); !rs.eof();
         rs.moveNext()) {
        e.albero.push_back({Testo(rs, QStringLiteral("DESCR")),
                            QStringLiteral("L") + Testo(rs, QStringLiteral("LINEA")), false, {}});
    }
    if (e.albero.empty())
        return e;
    // The node for products without a line has to be the last root: the code below finds it by
    // position, not by its text. Its tag is a bare "L", so the code taken from it is empty.
    e.albero.push_back({QString::fromLatin1(kLineaIndefinita), QStringLiteral("L"), false, {}});

    // One statement for every product instead of one per line; a blank line code goes to the
    // last node, a code no line has is left out.
    QHash<QString, std::size_t> posizione;
    // The bound i + 1 < size leaves out the last node, which stands for no row of LINEE. mid(1)
    // drops the "L", so a root tagged "L10" is found under "10". If two roots had one code, the
    // later would replace the earlier in the hash.
    for (std::size_t i = 0; i + 1 < e.albero.size(); ++i)
        posizione.insert(e.albero[i].tag.mid(1), i);
    const std::size_t indefinita = e.albero.size() - 1;
    for (auto rs = Apri(db, "SELECT CODICE,DESCR,LINEA FROM PRODOTTI ORDER BY DESCR"); !rs.eof();
         rs.moveNext()) {
        const QString linea = Testo(rs, QStringLiteral("LINEA"));
        // Three outcomes: a null, empty or all-space line keeps the default last node, a known
        // code moves to its own root, and an unknown code skips the product. The trimmed text
        // serves just for the blank test; the lookup uses the code exactly as stored.
        std::size_t dove = indefinita;
        if (!linea.trimmed().isEmpty()) {
            const auto it = posizione.constFind(linea);
            if (it == posizione.constEnd())
                continue;
            dove = *it;
        }
        e.albero[dove].figli.push_back({Testo(rs, QStringLiteral("DESCR")),
                                        QStringLiteral("P") + Testo(rs, QStringLiteral("CODICE")),
                                        false, {}});
    }
    return e;
}

LineeProdotti RicavaLineeProdotti(const std::vector<NodoRilPrezzi>& radici)
{
    LineeProdotti r;
    for (const NodoRilPrezzi& linea : radici) {
        if (!linea.spuntato)
            continue;
        // Tells whether this line adds products or itself. With "L10" ticked and its children "P7"
        // and "P9" ticked, prodotti gains "7|9|" and linee gains nothing; with no child ticked,
        // linee gains "10|".
        bool prodotti = false;
        for (const NodoRilPrezzi& p : linea.figli) {
            if (p.spuntato) {
                r.prodotti += p.tag.mid(1) + QLatin1Char('|');
                prodotti = true;
            }
        }
        if (!prodotti)
            r.linee += linea.tag.mid(1) + QLatin1Char('|');
    }
    // A ticked node with the bare "L" tag adds just "|", so linee is not empty and the choice
    // still counts as found.
    r.trovati = !r.linee.isEmpty() || !r.prodotti.isEmpty();
    return r;
}

// Run this before FormulaRilPrezzi, which takes the flags as they are: an active list without
// values would be written as an empty array, and an active tree without codes as "()". The choice
// is changed in place.
std::array<bool, 5> AzzeraCriteriVuoti(SceltaRilPrezzi& s)
{
    std::array<bool, 5> azzerati{};
    for (std::size_t k = 0; k < s.liste.size(); ++k) {
        if (s.liste[k].attivo && s.liste[k].valori.isEmpty()) {
            s.liste[k].attivo = false;
            azzerati[k] = true;
        }
    }
    if (s.lineeProdotti && !s.albero.trovati) {
        s.lineeProdotti = false;
        azzerati[4] = true;
    }
    return azzerati;
}

// Works in two passes over the same flags: first a declaration for each active criterion, then the
// conditions that use those arrays. The declarations must come first, and both passes must test
// the same flags, or a condition could name an array that was not declared.
QString FormulaRilPrezzi(const SceltaRilPrezzi& s)
{
    static const char* const kAperture[] = {
        "stringVar array MatDitte := [", "stringVar array MatTipiClienti := [",
        "stringVar array MatClienti := [", "stringVar array MatZone:= ["};
    static const char* const kCondizioni[] = {
        "({RILPREZZI.CODDITTA} in MatDitte) ", "({CLIENTI.CATEG} in MatTipiClienti) ",
        "({RILPREZZI.CODCLI} in MatClienti) ", "({CLIENTI.ZONA} in MatZone) "};
    const QChar cr(13);

    QString f;
    for (std::size_t k = 0; k < s.liste.size(); ++k) {
        if (!s.liste[k].attivo)
            continue;
        QStringList valori;
        for (const QString& v : s.liste[k].valori)
            valori << common::FormulaTextLiteral(v);
        f += QLatin1String(kAperture[k]) + valori.join(QLatin1Char(',')) + QStringLiteral("];") +
             cr;
    }
    if (s.lineeProdotti) {
        // Lines and products are declared separately, as either may be empty. The stored codes end
        // in "|", so "7|9|" becomes ['7','9'] once the outer quotes are added here.
        if (!s.albero.linee.isEmpty())
            f += QStringLiteral("stringVar array MatLinee:= ['") +
                 SenzaUltimaBarra(s.albero.linee) + QStringLiteral("'];") + cr;
        if (!s.albero.prodotti.isEmpty())
            f += QStringLiteral("stringVar array MatProdotti:= ['") +
                 SenzaUltimaBarra(s.albero.prodotti) + QStringLiteral("'];") + cr;
    }

    // True once a condition has been written, so that " AND " goes between conditions and not
    // before the first.
    bool scritto = false;
    // Year, month and day are written as plain numbers, so 5 March 2024 gives "Date (2024,3,5) "
    // whatever the regional date format.
    const auto data = [](const QDate& d) {
        return QStringLiteral("Date (%1,%2,%3) ").arg(d.year()).arg(d.month()).arg(d.day());
    };
    // Both ends of the period are included, through >= and <=.
    if (s.periodo) {
        f += QStringLiteral("{RILPREZZI.DATARIL}>=") + data(s.dal) +
             QStringLiteral("AND {RILPREZZI.DATARIL}<=") + data(s.al);
        scritto = true;
    }
    for (std::size_t k = 0; k < s.liste.size(); ++k) {
        if (!s.liste[k].attivo)
            continue;
        if (scritto)
            f += QStringLiteral(" AND ");
        // "not" goes straight before the bracketed condition, so excluding zones gives
        // "not({CLIENTI.ZONA} in MatZone) ".
        if (!s.liste[k].seleziona)
            f += QStringLiteral("not");
        f += QLatin1String(kCondizioni[k]);
        scritto = true;
    }
    if (s.lineeProdotti) {
        if (scritto)
            f += QStringLiteral(" AND ");
        // The outer brackets keep the OR between lines and products together. Without them the
        // conditions joined by AND would bind to the line test alone, and a chosen product would
        // get past the other criteria.
        f += QLatin1Char('(');
        if (!s.albero.linee.isEmpty())
            f += QStringLiteral("({PRODOTTI.LINEA} in MatLinee)");
        if (!s.albero.linee.isEmpty() && !s.albero.prodotti.isEmpty())
            f += QStringLiteral(" OR ");
        if (!s.albero.prodotti.isEmpty())
            f += QStringLiteral("({RILPREZZI.CODPROD} in MatProdotti)");
        f += QLatin1Char(')');
    }
    return f;
}

StampaOperazione StampaRilPrezzi(const QString& formula)
{
    StampaOperazione op;
    op.report = QStringLiteral("strilprezzi.rpt");
    op.selezione = formula;
    op.titolo = QStringLiteral("Analisi Merchandising");
    return op;
}

}  // namespace ordivo::statistics
