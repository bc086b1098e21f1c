// The size-by-colour grid without its window: size types, colours, pieces and stored rows.
#include "documents/linetools/InsTcLogicGriglia.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

namespace ordivo::documents {

namespace {

QString sizeField(int c) { return QString("T%1").arg(c, 2, 10, QChar('0')); }

// A number as the total cells show it: a blank where the sign would go.
QString numberWithSign(double n) {
    const QString text = vb::numberText(n);
    // Zero counts as unsigned and gets the blank too.
    return n < 0 ? text : " " + text;
}

bool exists(db::Database& main, const QString& sql, const QVariantList& params) {
    return !main.openRecordset(sql, db::RecordsetType::Snapshot, params).eof();
}

// Opens no transaction of its own: callers that also write COLORI wrap both inserts in one, while
// associaColore makes this single insert alone.
void addProductColour(db::Database& main, const QString& codpro, const ColoreProdotto& c) {
    main.execute("INSERT INTO PRODCOL (IDPROD, IDCOLORE, DESCOLORE) VALUES (?, ?, ?)",
                 db::ExecuteMode::FailOnError, {codpro, c.id, c.descrizione});
}

}  // namespace

QList<TipoTaglia> caricaTaglie(db::Database& main, const QString& tagliaSorgente) {
    db::Recordset rs = main.openRecordset(
        "SELECT * FROM TAGLIE ORDER BY IIF(IDTAGLIA=?,0,1), IDTAGLIA",
        db::RecordsetType::Snapshot, {tagliaSorgente});
    QList<TipoTaglia> tipi;
    for (; !rs.eof(); rs.moveNext()) {
        TipoTaglia t;
        t.id = rs.value("IDTAGLIA").toString();
        for (int i = 1; i <= 20; ++i) {
            const QString label = rs.value(sizeField(i)).toString();
            // Labels after a gap are ignored: S, M, blank, XL gives just S and M, so the grid gets
            // two size columns.
            if (label.isEmpty()) break;
            t.etichette << label;
        }
        // The description reads the first three fields again on its own and skips a blank one
        // instead of stopping at it.
        QString firstThree;
        for (int i = 1; i <= 3; ++i) {
            const QString label = rs.value(sizeField(i)).toString();
            if (!label.isEmpty()) firstThree += label + (i < 3 ? "," : "");
        }
        t.descrizione = t.id + " - " + firstThree + " ...";
        tipi << t;
    }
    return tipi;
}

QList<ColoreProdotto> coloriProdotto(db::Database& main, const QString& codpro) {
    auto read = [&] {
        db::Recordset rs = main.openRecordset(
            "SELECT IDCOLORE, DESCOLORE FROM PRODCOL WHERE IDPROD=? ORDER BY IDCOLORE",
            db::RecordsetType::Snapshot, {codpro});
        QList<ColoreProdotto> colori;
        for (; !rs.eof(); rs.moveNext())
            colori << ColoreProdotto{rs.value(0).toString(), rs.value(1).toString()};
        return colori;
    };
    QList<ColoreProdotto> colori = read();
    if (!colori.isEmpty()) return colori;
    const ColoreProdotto predefinito{kColorePredefinito, kDescrPredefinito};
    // Keeps the product's link and the colour table entry together: if the second insert fails,
    // the product is not left with a colour that COLORI lacks.
    db::Transaction tx(main);
    addProductColour(main, codpro, predefinito);
    // Another product may have brought the default colour into COLORI earlier, so it is inserted
    // only when absent.
    if (!exists(main, "SELECT IDCOLORE FROM COLORI WHERE IDCOLORE=?", {predefinito.id}))
        main.execute("INSERT INTO COLORI (IDCOLORE, DESCR) VALUES (?, ?)",
                     db::ExecuteMode::FailOnError, {predefinito.id, predefinito.descrizione});
    tx.commit();
    return {predefinito};
}

// The query sets no order, so callers cannot count on one.
QList<ColoreProdotto> tuttiColori(db::Database& main) {
    db::Recordset rs = main.openRecordset("SELECT IDCOLORE, DESCR FROM COLORI",
                                          db::RecordsetType::Snapshot);
    QList<ColoreProdotto> colori;
    for (; !rs.eof(); rs.moveNext())
        colori << ColoreProdotto{rs.value(0).toString(), rs.value(1).toString()};
    return colori;
}

// The pair is looked up first so that it is not stored twice. The description is copied into
// PRODCOL, and coloriProdotto later reads that copy, not the one in COLORI.
bool associaColore(db::Database& main, const QString& codpro, const ColoreProdotto& colore) {
    if (exists(main, "SELECT IDPROD FROM PRODCOL WHERE IDPROD=? AND IDCOLORE=?",
               {codpro, colore.id}))
        return false;
    addProductColour(main, codpro, colore);
    return true;
}

EsitoNuovoColore nuovoColore(db::Database& main, const QString& codpro, const QString& codice,
                             const QString& descrizione) {
    if (codice.isEmpty() || descrizione.isEmpty()) return EsitoNuovoColore::Incompleto;
    // The table compares codes without regard to case, as the archive always did.
    if (exists(main, "SELECT IDCOLORE FROM COLORI WHERE IDCOLORE=?", {codice}))
        return EsitoNuovoColore::Esistente;
    // Opened only after both checks have passed, so the Incompleto and Esistente answers leave the
    // database untouched.
    db::Transaction tx(main);
    main.execute("INSERT INTO COLORI (IDCOLORE, DESCR) VALUES (?, ?)",
                 db::ExecuteMode::FailOnError, {codice, descrizione});
    addProductColour(main, codpro, {codice, descrizione});
    tx.commit();
    return EsitoNuovoColore::Aggiunto;
}

void GrigliaTc::costruisci(const QStringList& etichette, const QList<ColoreProdotto>& colori) {
    // The limit matches the twenty size fields, T01 to T20, that caricaTaglie reads.
    const QStringList sizes = etichette.mid(0, 20);
    // Must be set before any row is built, because colonne() derives from it: labels S, M, L give
    // total column 4 and five columns in all.
    m_colTotale = int(sizes.size()) + 1;
    QStringList heading{"Colore/Var."};
    heading << sizes << " Totale";
    m_celle = {heading};
    m_numColori = 0;
    for (const ColoreProdotto& c : colori) {
        QStringList row(colonne());
        row[0] = c.descrizione;
        m_celle << row;
        ++m_numColori;
    }
    // The total cells are still empty at this point; this fills them in.
    aggiornaTotali();
}

QString GrigliaTc::testo(int row, int col) const {
    if (row < 0 || row >= righe() || col < 0 || col >= colonne()) return {};
    return m_celle[row][col];
}

// A position outside the grid is ignored. The totals are not touched, so aggiornaTotali has to run
// after a change, as it does after tasto and cancellaUltimo.
void GrigliaTc::impostaTesto(int row, int col, const QString& text) {
    if (row < 0 || row >= righe() || col < 0 || col >= colonne()) return;
    m_celle[row][col] = text;
}

double GrigliaTc::valore(const QString& text) { return vb::Val(text); }

// The headings in row 0 and the colour names in column 0 take no keys. Backspace answers true even
// on an empty cell, where it changes nothing.
bool GrigliaTc::tasto(int row, int col, QChar key) {
    if (row < 1 || col < 1 || row >= righe() || col >= colonne()) return false;
    if (key == QChar(8)) {
        cancellaUltimo(row, col);
        return true;
    }
    // With digits alone, no sign or decimal mark can be typed. impostaTesto has no such filter, so
    // texts set by code may hold other characters.
    if (key < '0' || key > '9') return false;
    m_celle[row][col] += key;
    return true;
}

void GrigliaTc::cancellaUltimo(int row, int col) {
    if (row < 1 || col < 1 || row >= righe() || col >= colonne()) return;
    m_celle[row][col].chop(1);
}

// m_numColori is not raised, and this is what keeps the row out of haPezzi and righeDaScrivere;
// aggiornaTotali still counts it.
void GrigliaTc::aggiungiRiga() { m_celle << QStringList(colonne()); }

// Cells 2, empty and 3 give a row total of 5, since an empty cell is worth 0. The grand total adds
// up the numbers themselves, not the texts of the total cells.
void GrigliaTc::aggiornaTotali() {
    m_totale = 0;
    for (int r = 1; r < righe(); ++r) {
        double sum = 0;
        for (int c = 1; c < m_colTotale; ++c) sum += valore(m_celle[r][c]);
        m_celle[r][m_colTotale] = numberWithSign(sum);
        m_totale += sum;
    }
}

QString GrigliaTc::testoTotale() const { return numberWithSign(m_totale); }

bool GrigliaTc::haPezzi() const {
    for (int r = 1; r <= m_numColori && r < righe(); ++r)
        for (int c = 1; c < m_colTotale; ++c)
            if (valore(m_celle[r][c]) > 0) return true;
    return false;
}

QList<RigaColore> GrigliaTc::righeDaScrivere(const QList<ColoreProdotto>& colori) const {
    QList<RigaColore> righe;
    for (int r = 1; r <= m_numColori && r < this->righe(); ++r) {
        const QString descr = m_celle[r][0];
        if (descr.isEmpty()) continue;
        // The grid holds descriptions and no codes, so the code is found again by exact
        // description, the first match winning. The list passed should therefore be the one the
        // grid was built from.
        const auto colore = std::find_if(colori.begin(), colori.end(), [&](const ColoreProdotto& c) {
            return c.descrizione == descr;
        });
        if (colore == colori.end()) continue;
        RigaColore riga{colore->id, {}};
        // Empty cells go in as 0 so that each piece keeps the position of its size. A colour with
        // no pieces is returned too: its total of 0 is what makes ScriviRighe delete the stored
        // row.
        for (int c = 1; c < m_colTotale; ++c) riga.pezzi << valore(m_celle[r][c]);
        righe << riga;
    }
    return righe;
}

void CaricaQuantita(db::Database& doc, const SorgenteRiga& s, const QList<ColoreProdotto>& colori,
                    GrigliaTc& griglia) {
    db::Recordset rows = doc.openRecordset(
        "SELECT * FROM DETT_ORD WHERE CODPRO=? AND ID_KEY=? ORDER BY COLORE",
        db::RecordsetType::Dynaset, {s.CODPRO, s.ID_KEY});
    // Lowered at each deletion so that the last row left is kept: with two rows, both without
    // colour, the first is deleted and the second stays.
    int count = rows.recordCount();
    for (; !rows.eof(); rows.moveNext()) {
        const QString idColore = rows.value("COLORE").toString();
        if (idColore.isEmpty()) {
            if (count > 1) {
                rows.deleteRecord();
                --count;
            }
            continue;
        }
        const auto colore = std::find_if(colori.begin(), colori.end(), [&](const ColoreProdotto& c) {
            // Codes are matched without regard to case, so a row stored as "ab" still finds the
            // colour "AB".
            return c.id.compare(idColore, Qt::CaseInsensitive) == 0;
        });
        if (colore == colori.end()) continue;
        // Starts below the headings; a colour that has no row in the grid is skipped and its
        // stored record left alone.
        int r = 1;
        while (r < griglia.righe() && griglia.testo(r, 0) != colore->descrizione) ++r;
        if (r >= griglia.righe()) continue;
        // Stops before the total column, which is not recomputed here: aggiornaTotali has to
        // follow.
        for (int k = 1; k < griglia.colTotale(); ++k) {
            const QVariant v = rows.value(sizeField(k));
            // A blank field leaves the cell's present text in place instead of writing a 0.
            if (v.isNull() || v.toString().isEmpty()) continue;
            griglia.impostaTesto(r, k, vb::CStr(vb::Variant::fromQVariant(v)));
        }
    }
}

}  // namespace ordivo::documents
