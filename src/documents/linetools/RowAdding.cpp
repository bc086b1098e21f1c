// Row numbers are never reused or renumbered here: a new row takes one above the highest, so a
// deleted row leaves its gap.
#include "documents/linetools/RowAdding.h"

#include "documents/linetools/HeaderLists.h"

#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"

#include <algorithm>

namespace ordivo::documents {

namespace {

// A pick's record may be shorter than the positions read from it: a missing position gives an
// empty string instead of an index past the end.
QString parte(const picker::ProdottoScelto& e, int i) { return i < e.size() ? e.at(i) : QString(); }

// Only fills fields: the caller must have called addNew before and must save afterwards.
void scriviTestata(db::Recordset& rows, const TestataNuovaRiga& t, qint16 riga) {
    rows.setValue("ID_KEY", t.ID_KEY);
    rows.setValue("RIGA", riga);
    rows.setValue("LIB3", t.LIB3);
    rows.setValue("CODCLI", t.CODCLI);
    rows.setValue("NUMORD", t.NUMORD);
    rows.setValue("DATA", t.DATA);
    if (!t.RICHIESTA.isNull()) rows.setValue("RICHIESTA", t.RICHIESTA);
}

// A closed recordset, one standing on no row and a Null field all give an empty string, so
// contestoPickerOrdine can read header lists that have no current row.
QString campo(const db::Recordset& rs, const char* nome) {
    if (!rs.isOpen() || rs.eof() || rs.bof()) return {};
    const QVariant v = rs.value(nome);
    return v.isNull() ? QString() : v.toString();
}

// Saving a new row does not by itself make it current. Moving to the last modified bookmark does,
// and AggiungiScelte relies on it when it reads CODPRO and hands the row to its steps.
void salvaEPosiziona(db::Recordset& rows) {
    rows.update();
    rows.setBookmark(rows.lastModified());
}

}  // namespace

qint16 RicavaProgressivoRiga(const db::Recordset& rows) {
    if (!rows.isOpen() || rows.recordCount() == 0) return 1;
    // A clone walks the rows, so the grid's current row is never left.
    db::Recordset copia = rows.clone();
    // Null numbers are skipped: rows numbered 1, 2, 5 and Null give 6.
    int massimo = 0;
    for (copia.moveFirst(); !copia.eof(); copia.moveNext()) {
        const QVariant r = copia.value("RIGA");
        if (!r.isNull()) massimo = std::max(massimo, r.toInt());
    }
    return static_cast<qint16>(massimo + 1);
}

std::optional<Scelta> leggiScelta(const picker::ProdottoScelto& e) {
    // An element holding a single empty string counts as empty too, not as a pick with an empty
    // code.
    if (e.isEmpty() || (e.size() == 1 && e.first().isEmpty())) return std::nullopt;
    Scelta s;
    s.codice = parte(e, 0);
    s.ditta = parte(e, 1);
    s.listino = parte(e, 2);
    s.prezzo = parte(e, 3);
    s.descr = parte(e, 5);
    s.qta = parte(e, 7);
    s.codbar = parte(e, 8);
    s.qomag = parte(e, 9);
    s.tipoconf = parte(e, 10);
    return s;
}

// The pick's code, firm and list are not written here. AggiungiScelte passes them to the completa
// step once this row is saved and current.
void scriviRigaScelta(db::Recordset& rows, const TestataNuovaRiga& t, qint16 riga,
                      const Scelta& s) {
    rows.addNew();
    scriviTestata(rows, t, riga);
    const vb::Variant qta(s.qta);
    // The three numbers treat unreadable text differently: QTA becomes Null, QOMAG becomes 0 and
    // PREZZO is not written at all.
    rows.setValue("QTA", vb::IsNumeric(qta) ? QVariant(vb::CDbl(qta)) : QVariant());
    if (t.soloQuantita) {
        salvaEPosiziona(rows);
        return;
    }
    rows.setValue("CODBAR", s.codbar);
    const vb::Variant qomag(s.qomag);
    rows.setValue("QOMAG", vb::IsNumeric(qomag) ? vb::CDbl(qomag) : 0.0);
    const vb::Variant prezzo(s.prezzo);
    if (vb::IsNumeric(prezzo)) rows.setValue("PREZZO", vb::CDbl(prezzo));
    rows.setValue("DESCR", s.descr);
    rows.setValue("TIPOCONF", s.tipoconf);
    salvaEPosiziona(rows);
}

// Outside textile documents the empty row starts at quantity 1; with soloQuantita set, QTA is left
// unwritten.
void scriviRigaVuota(db::Recordset& rows, const TestataNuovaRiga& t, qint16 riga) {
    rows.addNew();
    scriviTestata(rows, t, riga);
    if (!t.soloQuantita) rows.setValue("QTA", 1);
    rows.setValue("QTCONF", 0);
    rows.setValue("CONFEZIONE", 1);
    if (!t.DATCONS.isNull()) rows.setValue("DATCONS", t.DATCONS);
    salvaEPosiziona(rows);
}

picker::PickerContext contestoPickerOrdine(const HeaderLists& l, const db::Recordset& listini,
                                           const QString& codCli, const QString& stagione,
                                           bool multiDitta, const QDate& data, bool nonCaricare,
                                           int dest) {
    picker::PickerContext c;
    c.idList = campo(listini, "ID_INTERNO");
    c.codCli = codCli;
    c.gruppo = campo(l.clienti, "INSEGNA");
    c.zona = campo(l.clienti, "ZONA");
    c.categoria = campo(l.clienti, "CAT_LISTINO");
    c.agente = campo(l.agenti, "CODAGE");
    c.agenzia = campo(l.agenzie, "COD");
    c.ditta = campo(l.ditte, "COD");
    c.stagione = stagione;
    c.multiDitta = multiDitta;
    c.dataDoc = data;
    c.chiamante = "O";
    c.nonCaricare = nonCaricare;
    c.dest = dest;
    return c;
}

int AggiungiScelte(db::Recordset& rows, const TestataNuovaRiga& t, qint16 primaRiga,
                   const picker::Risultato& scelte, const PassiAggiunta& passi) {
    qint16 riga = primaRiga;
    int aggiunte = 0;
    // Element 0 is not read as a pick; the picks start at 1.
    for (int i = 1; i < scelte.size(); ++i) {
        const std::optional<Scelta> s = leggiScelta(scelte.at(i));
        if (!s) continue;
        // The row is saved before any step runs, so each step works on an existing current row,
        // and a refusal has to delete it again.
        scriviRigaScelta(rows, t, riga, *s);
        if (passi.completa) passi.completa(rows, *s);
        // Read after completa, so the duplicate check sees the code the row ended up with, in
        // upper case.
        const QString codice = rows.value("CODPRO").toString().toUpper();
        if (passi.accettaCodice && !passi.accettaCodice(codice, riga)) {
            rows.deleteRecord();
            // Leaves the loop, not the method: the refused pick is not counted, later picks are
            // not tried, and the promotions and recount below still run.
            break;
        }
        if (passi.taglieColori) {
            // The grid numbers its rows above the pick's: the next pick goes above them all.
            const bool resta = passi.taglieColori(rows);
            // Recomputed even when the grid left no row. If the pick took 4 and the grid added 5
            // to 7, the next pick gets 8; if nothing above 3 remains, it gets 4 again.
            riga = RicavaProgressivoRiga(rows);
            if (!resta) continue;
        } else {
            ++riga;
        }
        // The history step needs a current row, and the grid step may have left the rows standing
        // on none.
        if (passi.storico && !rows.eof() && !rows.bof()) passi.storico(rows);
        // Counts one for each pick kept, however many rows the size-by-colour grid made of it.
        ++aggiunte;
    }
    if (passi.promozioni) passi.promozioni(rows);
    if (passi.riconteggia) passi.riconteggia();
    return aggiunte;
}

}  // namespace ordivo::documents
