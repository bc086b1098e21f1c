/*
 * Holds the rules and SQL behind the variant windows, with no window code of its own. One table of
 * field names and lengths, indexed by grid column, feeds the grid headings, the length checks, the
 * sort clause and the print staging. Pickers load rows into a list in memory, flip picks on that
 * list, then either insert the picked rows or turn them into joined text. The functions that write
 * several rows do so in one transaction.
 */
#include "masterdata/products/FVariantiLogic.h"

#include "masterdata/codetables/FTabellaLogicStampa.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <array>

namespace ordivo::masterdata {

namespace {

// A field of the variant tables and the longest text it takes, in characters.
struct ColonnaVariante {
    const char* campo;
    int lunghezza;
};
// The position is the grid column number and, plus one, the TESTO number on the printed page;
// reordering entries changes both.
constexpr std::array<ColonnaVariante, kColonneVarianti> kColonne{{
    {"CODVAR", 2}, {"DESCR", 30}, {"TIPO", 10}}};

// Reads from the current row to the end, with no row picked. The stored FLAG is carried along but
// does not become a pick.
ElencoScelte leggiScelte(db::Recordset rs) {
    ElencoScelte elenco;
    for (; !rs.eof(); rs.moveNext()) {
        elenco.push_back({rs.value("CODVAR").toString(), rs.value("DESCR").toString(),
                          rs.value("TIPO").toString(), rs.value("FLAG"), false});
    }
    return elenco;
}

}  // namespace

// An unknown column has length 0, so TestoTroppoAmpio refuses any non-empty text for it.
int LunghezzaCampoVariante(int colonna) {
    return colonna >= 0 && colonna < kColonneVarianti ? kColonne[colonna].lunghezza : 0;
}

QString CampoVariante(int colonna) {
    return colonna >= 0 && colonna < kColonneVarianti ? QString(kColonne[colonna].campo)
                                                      : QString();
}

QList<ui::GridColumn> ColonneVarianti(const std::array<const char*, 3>& titoli,
                                      const std::array<int, 3>& larghezze) {
    QList<ui::GridColumn> colonne;
    for (int c = 0; c < kColonneVarianti; ++c) {
        ui::GridColumn g;
        g.caption = QString::fromUtf8(titoli[c]);
        g.field = CampoVariante(c);
        g.width = larghezze[c];
        colonne << g;
    }
    return colonne;
}

// From ascending code, a click on column 0 gives descending code; a click on column 1 then gives
// descending description. A column outside the table is ignored, which keeps QueryVarianti from
// building a sort with no field name.
void OrdinamentoVarianti::clic(int c) {
    if (c < 0 || c >= kColonneVarianti) return;
    if (c == colonna) discendente = !discendente;
    else colonna = c;
}

// A field name cannot be a query parameter, so it is put into the text; it comes from the fixed
// table, never from typed input.
QString QueryVarianti(const OrdinamentoVarianti& ordine) {
    return QStringLiteral("SELECT * FROM VARIANTI WHERE CODPRO=? ORDER BY %1 %2")
        .arg(CampoVariante(ordine.colonna), ordine.discendente ? "DESC" : "ASC");
}

// The limit itself fits: a code of 2 characters passes, one of 3 does not. Spaces count.
bool TestoTroppoAmpio(int colonna, const QString& testo) {
    return testo.size() > LunghezzaCampoVariante(colonna);
}

void AggiungiVariante(db::Database& principale, const QString& codiceProdotto) {
    principale.execute("INSERT INTO VARIANTI (CODPRO, CODVAR) VALUES (?, '')",
                       db::ExecuteMode::FailOnError, {codiceProdotto});
}

void ImportaVariantiSuTutti(db::Database& principale,
                            const std::function<void(int, int)>& avanzamento) {
    const auto passo = [&](int n) { if (avanzamento) avanzamento(n, 2); };
    db::Transaction t(principale);
    passo(0);
    principale.execute("DELETE FROM VARIANTI", db::ExecuteMode::FailOnError);
    passo(1);
    // The join has no condition, so each product is paired with each base variant: 3 product codes
    // and 4 base variants give 12 rows. With an empty base table the products are left with no
    // variants.
    principale.execute("INSERT INTO VARIANTI (CODPRO, CODVAR, DESCR, TIPO) "
                       "SELECT P.CODICE, B.CODVAR, B.DESCR, B.TIPO "
                       "FROM (SELECT DISTINCT CODICE FROM PRODOTTI) AS P, VARIANTIBASE AS B",
                       db::ExecuteMode::FailOnError);
    t.commit();
    // The last step is reported only after the commit, so a full bar means the new rows are
    // stored.
    passo(2);
}

void PreparaStampaVarianti(db::Database& principale, const QString& fileStampe,
                           const QString& codiceProdotto) {
    QStringList campi;
    // Fields go in grid column order, which the sort field chosen by StampaVarianti depends on.
    for (int i = 0; i < kColonneVarianti; ++i) campi << CampoVariante(i);
    PreparaDatiStampa(principale, fileStampe, "VARIANTI", campi, "CODPRO=?", {codiceProdotto});
}

QString FormulaTitoloVarianti(const QString& codice, const QString& descrizione) {
    return common::FormulaTextLiteral("Tabella varianti del prodotto:" + codice + " " +
                                      descrizione);
}

// False means either an unpicked row or a row outside the list, in which case nothing changes.
bool InvertiScelta(ElencoScelte& elenco, int riga) {
    if (riga < 0 || riga >= elenco.size()) return false;
    elenco[riga].scelta = !elenco[riga].scelta;
    return elenco[riga].scelta;
}

ElencoScelte CaricaVariantiBase(db::Database& principale) {
    return leggiScelte(principale.openRecordset("SELECT * FROM VARIANTIBASE ORDER BY DESCR",
                                                db::RecordsetType::Snapshot));
}

int AggiungiVariantiScelte(db::Database& principale, const QString& codiceProdotto,
                           const ElencoScelte& elenco) {
    db::Transaction t(principale);
    int aggiunte = 0;
    for (const VoceScelta& v : elenco) {
        if (!v.scelta) continue;
        // The search cannot fail, since v itself is in the list. If two rows share a code and both
        // are picked, two variants are added, both with the first row's data.
        const auto base = std::find_if(elenco.begin(), elenco.end(),
                                       [&](const VoceScelta& b) { return b.codice == v.codice; });
        principale.execute("INSERT INTO VARIANTI (CODPRO, CODVAR, DESCR, FLAG, TIPO) "
                           "VALUES (?, ?, ?, ?, ?)",
                           db::ExecuteMode::FailOnError,
                           {codiceProdotto, base->codice, base->descrizione, base->flag,
                            base->tipo});
        ++aggiunte;
    }
    t.commit();
    return aggiunte;
}

ElencoScelte CaricaVariantiProdotto(db::Database& principale, const QString& codiceProdotto) {
    return leggiScelte(principale.openRecordset("SELECT * FROM VARIANTI WHERE CODPRO=?",
                                                db::RecordsetType::Snapshot, {codiceProdotto}));
}

// Picks are set, not flipped, so a code repeated in the text, as in "A|A", leaves its row picked.
void PreselezionaVarianti(ElencoScelte& elenco, const QString& elencoCodici) {
    for (const QString& parte : elencoCodici.split('|')) {
        for (VoceScelta& v : elenco) {
            if (v.codice == parte) {
                v.scelta = true;
                break;
            }
        }
    }
}

void SpuntaVariante(ElencoScelte& elenco, int riga) {
    // Stops on an untick and on a row outside the list, so the index below is valid.
    if (!InvertiScelta(elenco, riga)) return;
    const QString codice = elenco[riga].codice;
    for (VoceScelta& v : elenco) {
        if (v.codice != codice) v.scelta = false;
    }
}

// Follows list order, not the order of the ticks: picked rows A of type X and B of type Y give
// "A|B" and "XY".
RisultatoVarianti CostruisciRisultato(const ElencoScelte& elenco) {
    RisultatoVarianti r;
    // A flag rather than a test for empty text: a first code that is empty still gets its
    // separator, giving "|B".
    bool primo = true;
    for (const VoceScelta& v : elenco) {
        if (!v.scelta) continue;
        if (!primo) r.codici += '|';
        primo = false;
        r.codici += v.codice;
        const auto prima = std::find_if(elenco.begin(), elenco.end(),
                                        [&](const VoceScelta& b) { return b.codice == v.codice; });
        r.tipi += prima->tipo;
    }
    return r;
}

// The bar is among them because it separates the codes in a row's variant text.
bool CarattereNonValido(QChar c) { return QStringView(u"/*<>?\\|").contains(c); }

CellaVariante ControllaCellaBase(int colonna, const QString& testo) {
    CellaVariante cella{testo, {}};
    if (testo.trimmed().size() > LunghezzaCampoVariante(colonna))
        cella.valore = testo.left(LunghezzaCampoVariante(colonna));
    // Only the code column can be refused, and a code made of spaces counts as empty; a blank
    // description or type passes.
    if (colonna == 0 && cella.valore.trimmed().isEmpty()) cella.errore = kCodiceNullo;
    return cella;
}

}  // namespace ordivo::masterdata
