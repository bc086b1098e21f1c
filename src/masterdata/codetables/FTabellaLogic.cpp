/*
 * Holds the code-table editor's decisions as free functions with no widget, so the window passes
 * in plain values and acts on the results. Opening a table turns the caller's flat list into
 * columns and then into widths and a sorted query. Editing uses the length check, the row stamp
 * and the error text. The functions keep no state: the sort belongs to the caller and is changed
 * through a reference.
 */
#include "masterdata/codetables/FTabellaLogic.h"

#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <cmath>

namespace ordivo::masterdata {

namespace {

// A width "a number, or text read as a number"; anything else is no width.
double percentuale(const QVariant& value) {
    const vb::Variant v = vb::Variant::fromQVariant(value);
    return vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
}

}  // namespace

QList<ColonnaTabella> LeggiColonne(const QVariantList& dati) {
    // Ten values give 2.5, rounded to 2, so the last two are ignored; eleven give 2.75, rounded to
    // 3, with an empty key for the third column.
    const int count = int(vb::Round(dati.size() / 4.0));
    auto at = [&](int i) { return i < dati.size() ? dati[i] : QVariant(); };
    QList<ColonnaTabella> columns;
    for (int i = 0; i < count; ++i)
        columns.append({at(4 * i).toString(), at(4 * i + 1).toString(), percentuale(at(4 * i + 2)),
                        at(4 * i + 3).toString()});
    return columns;
}

std::int16_t LarghezzaUtile(int larghezzaGrigliaTwips) {
    // The result must fit a 16-bit integer, the range of CInt.
    return vb::CInt(larghezzaGrigliaTwips - 750);
}

int LarghezzaColonna(std::int16_t larghezzaUtile, double percentuale) {
    // With 7650 usable twips, 40 percent gives 3060.
    return int(std::lround(larghezzaUtile * percentuale / 100.0));
}

void ClickIntestazione(Ordinamento& ordinamento, int colonna) {
    if (colonna == ordinamento.colonna)
        ordinamento.discendente = !ordinamento.discendente;
    else
        ordinamento.colonna = colonna;
}

QString QueryGriglia(const QString& tabella, const QString& campoOrdinamento, bool discendente) {
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2 %3")
        .arg(tabella, campoOrdinamento, discendente ? "DESC" : "ASC");
}

bool TestoTroppoAmpio(const QString& testo, int dimensioneCampo) {
    return testo.size() > dimensioneCampo;
}

QString MessaggioErroreScrittura(int numero, const QString& descrizione) {
    if (numero == db::err::DuplicateKey) return "Codice già esistente, impossibile duplicarlo.";
    return "Errore inserimento dati: " + descrizione;
}

void TimbraRiga(const QString& tabella, db::Recordset& rs) {
    if (tabella == "LINEE") rs.setValue("LastUpdate", vb::Clock::instance().now());
}

bool HaRicerca(const QString& tabella) { return tabella == "COLORI"; }

bool CercaDescrizione(db::Recordset& rs, const QString& testo) {
    if (rs.recordCount() == 0) return false;
    // The asterisk is Jet's wildcard, so an empty search text matches any description that is not
    // null.
    return rs.findFirst("DESCR LIKE " + db::jetText(testo + "*"));
}

QString DidascaliaPosizione(int posizione, int totale) {
    return QStringLiteral("%1/%2").arg(posizione < 0 ? 0 : posizione + 1).arg(totale);
}

}  // namespace ordivo::masterdata
