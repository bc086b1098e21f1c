// A product's price-list values: row source, display, write-back and deletion.
#include "masterdata/products/ProdLogicListini.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace ordivo::masterdata {

namespace {

// Ties each list box to its field by position and carries the values between a row and the card.
// LeggiValoriListino turns a row into texts, and those same texts later serve SalvaValoriListino
// as the baseline that tells which boxes changed. RigheListino holds the current row: after
// ImpostaListino has chosen the list, Posiziona finds the row and riga() hands it out. The order
// of kCampi is a contract: the kValore constants and the cases of DecimaliValoreListino are
// indexes into it, so a field inserted in the middle shifts them all.
constexpr std::array<const char*, kNumeroValoriListino> kCampi = {
    "PREZZO",     "IMPFAB", "COSTO",  "IVA",    "SCONTO",         "SC2",
    "SC3",        "SC4",    "SC5",    "SCONTOLIRE", "PROVV",      "PROVSUB",
    "CONFEZIONE", "PESO",   "PALLET", "STRATI", "COMP",           "TRASPORTO_PERC",
    "PROVV_PESO_AGE", "PROVV_PESO_AGZ", "CODPRO_LISTINO", "TRASP", "MARGINE"};

double numeroOZero(const QString& testo) { return vb::parseNumber(testo).value_or(0.0); }

// Columns for a secondary row: the key, QPREZ, the LASTUPDATE that SalvaValoriListino stamps, and
// every field of kCampi, since LeggiValoriListino reads them all. A name listed twice is selected
// once.
QString campiRigaSecondaria() {
    QStringList campi = {"ID_INTERNO", "FORNITORE", "CODICE", "QPREZ", "LASTUPDATE"};
    for (const char* c : kCampi) campi << QString::fromUtf8(c);
    campi.removeDuplicates();
    return campi.join(u',');
}

}  // namespace

// The index must be 0 to 22; at() throws std::out_of_range otherwise, also for a negative index,
// which the cast turns into a huge one.
QString CampoValoreListino(int indice) { return QString::fromUtf8(kCampi.at(size_t(indice))); }

int DecimaliValoreListino(int indice, int decimaliListino) {
    switch (indice) {
    case 1: case 13: case 18: case 19: case 21: return 5;
    // A negative number of decimals counts as 0. With a list at 2 decimals, box 0 shows 2 and box
    // 13 still shows 5.
    default: return std::max(decimaliListino, 0);
    }
}

QString FormattaValoreListino(const QVariant& valore, int decimali) {
    const double numero = vb::IsNumeric(vb::Variant::fromQVariant(valore))
                              ? vb::CDbl(vb::Variant::fromQVariant(valore)) : 0.0;
    QString modello = QStringLiteral("###,###,##0");
    // With 2 decimals the pattern becomes "###,###,##0.00", so 1234.5 shows as "1.234,50"; with 0
    // no decimal point is added.
    if (decimali > 0) modello += u'.' + QString(decimali, u'0');
    return vb::Format(vb::Variant(numero), modello);
}

TestiListino LeggiValoriListino(const db::Recordset& riga, int decimaliListino) {
    TestiListino testi;
    for (int i = 0; i < kNumeroValoriListino; ++i) {
        const QVariant v = riga.value(CampoValoreListino(i));
        // The product's code in the list is text, so it skips the number format, which would show
        // a code with letters as 0.
        testi[size_t(i)] = i == kValoreCodProListino
                               ? v.toString()
                               : FormattaValoreListino(v, DecimaliValoreListino(i, decimaliListino));
    }
    return testi;
}

// Compares texts, not numbers: a stored 10.126 shown as "10,13" stays 10.126 until its box text
// changes. Both arrays must follow the order of kCampi.
int SalvaValoriListino(db::Recordset& riga, const TestiListino& mostrati,
                       const TestiListino& attuali, const QDateTime& adesso) {
    if (mostrati == attuali) return 0;
    // Remembered before edit() because it decides at the end who closes the edit: this function
    // only ends one that it opened itself.
    const bool giaInModifica = riga.editMode() != db::EditMode::None;
    if (!giaInModifica) riga.edit();
    int scritti = 0;
    for (int i = 0; i < kNumeroValoriListino; ++i) {
        if (mostrati[size_t(i)] == attuali[size_t(i)]) continue;
        const QString& testo = attuali[size_t(i)];
        // Text that does not parse as a number is stored as 0; the code goes in as typed, even
        // when empty.
        const QVariant valore = i == kValoreCodProListino ? QVariant(testo)
                                                          : QVariant(numeroOZero(testo));
        try {
            riga.setValue(CampoValoreListino(i), valore);
            ++scritti;
        } catch (const db::Error&) {
            // A value the field refuses is left out; the others still go in.
        }
    }
    if (scritti > 0) riga.setValue(QStringLiteral("LASTUPDATE"), adesso);
    if (giaInModifica) return scritti;
    if (scritti > 0) riga.update();
    else riga.cancelUpdate();
    return scritti;
}

QString TestoNumericoOZero(const QString& testo) {
    return vb::parseNumber(testo) ? testo : QStringLiteral("0");
}

// Empty text and text that is no number count as 0, so they never conflict.
bool ConflittoTrasporto(const QString& percentuale, const QString& unitario) {
    return numeroOZero(percentuale) > 0 && numeroOZero(unitario) > 0;
}

QString QueryListini() {
    return QStringLiteral("SELECT * FROM LISTINI ORDER BY (ID_INTERNO='PRINCIPALE'),DESCR");
}

TestataListino LeggiTestata(const db::Recordset& listini) {
    return {listini.value(QStringLiteral("ID_INTERNO")).toString(),
            listini.value(QStringLiteral("CD_DITTA")).toString(),
            listini.value(QStringLiteral("CD_LINEA")).toString(),
            listini.value(QStringLiteral("VALUTA")).toString()};
}

bool ListinoAccettaProdotto(const TestataListino& testata, const QString& fornitore,
                            const QString& linea) {
    // compare() gives 0 for equal texts, so a nonzero result means another firm. An empty field in
    // the head sets no limit: a head with firm "F01" and no line takes every line of "f01".
    if (!testata.cdDitta.isEmpty() && testata.cdDitta.compare(fornitore, Qt::CaseInsensitive))
        return false;
    return testata.cdLinea.isEmpty() || !testata.cdLinea.compare(linea, Qt::CaseInsensitive);
}

QString MessaggioAssociazioneListino() {
    return QStringLiteral("Attenzione !!! Non è possibile inserire questo articolo nel listino ") +
           QStringLiteral("selezionato in quanto quest'ultimo è associato a una ditta e/o una "
                          "linea non ") +
           QStringLiteral("coincidente con quella/e impostate per l'articolo.");
}

RigheListino::RigheListino(db::Database& db) : m_db(db) {}

// Only the main list gets a recordset here; a secondary list stays closed until Posiziona queries
// it. When prodotti is null or closed, the main list has no rows to find.
void RigheListino::ImpostaListino(const QString& idInterno, const db::Recordset* prodotti) {
    Chiudi();
    m_id = idInterno;
    m_principale = idInterno.compare(QLatin1String(kListinoPrincipale), Qt::CaseInsensitive) == 0;
    if (m_principale && prodotti && prodotti->isOpen()) m_rs = prodotti->clone();
}

// The old clone belongs to the replaced set, so bookmarks of the new one must not be used on it.
// Posiziona has to run again before riga() returns a row.
void RigheListino::Riclona(const db::Recordset& prodotti) {
    if (!m_principale) return;
    m_trovata = false;
    m_rs = prodotti.isOpen() ? prodotti.clone() : db::Recordset();
}

// Drops the row but keeps m_id and m_principale, so the chosen list survives a close.
void RigheListino::Chiudi() {
    m_rs = db::Recordset();
    m_trovata = false;
    m_codice.clear();
}

bool RigheListino::Posiziona(const QString& codice, const QString& fornitore,
                             std::optional<db::Bookmark> prodotto) {
    // Cleared before any early return, so that riga() never hands out the previous product's row
    // after a failed search. The code is remembered even when no row is found.
    m_trovata = false;
    m_codice = codice;
    if (m_id.isEmpty()) return false;
    if (m_principale) {
        if (!m_rs.isOpen() || !prodotto) return false;
        m_rs.setBookmark(*prodotto);
        // The bookmark alone is not trusted: the row counts as found only if its CODICE is exactly
        // the one asked for. The supplier plays no part on the main list.
        m_trovata = !m_rs.eof() && !m_rs.bof() &&
                    m_rs.value(QStringLiteral("CODICE")).toString() == codice;
        return m_trovata;
    }
    m_rs = m_db.openRecordset(
        QStringLiteral("SELECT ") + campiRigaSecondaria() +
            QStringLiteral(" FROM LISTINI_DETT WHERE ID_INTERNO = ? AND CODICE = ? AND "
                           "FORNITORE = ?"),
        db::RecordsetType::Dynaset, {m_id, codice, fornitore});
    m_trovata = !m_rs.eof();
    return m_trovata;
}

db::Recordset* RigheListino::riga() { return m_trovata && m_rs.isOpen() ? &m_rs : nullptr; }

void RigheListino::AggiungiRiga(const QString& codice, const QString& fornitore) {
    db::Recordset tabella = m_db.openRecordset(QStringLiteral("LISTINI_DETT"),
                                               db::RecordsetType::Table);
    tabella.addNew();
    tabella.setValue(QStringLiteral("ID_INTERNO"), m_id);
    tabella.setValue(QStringLiteral("CODICE"), codice);
    tabella.setValue(QStringLiteral("FORNITORE"), fornitore);
    tabella.update();
    // The row was added through a separate recordset, so it is searched again to make it current
    // in m_rs, together with the defaults the table gave it.
    Posiziona(codice, fornitore, std::nullopt);
}

void RigheListino::EliminaRiga() {
    // On the main list the current row is the product itself, so deleting it here would remove the
    // product and not just its prices.
    if (m_principale || !riga()) return;
    m_rs.deleteRecord();
    m_trovata = false;
}

void EliminaProdotto(db::Database& db, const QString& codice, const QString& fornitore,
                     const std::function<void()>& eliminaProdotto) {
    using db::ExecuteMode;
    db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM LISTINI_DETT WHERE CODICE = ? AND FORNITORE = ?"),
               ExecuteMode::FailOnError, {codice, fornitore});
    // The callback runs inside the transaction and must really delete the row, because the count
    // below relies on it being gone.
    if (eliminaProdotto)
        eliminaProdotto();
    else
        db.execute(QStringLiteral("DELETE FROM PRODOTTI WHERE CODICE = ? AND FORNITORE = ?"),
                   ExecuteMode::FailOnError, {codice, fornitore});
    // Counted after the product is deleted, so 0 means nobody else uses the code. With code "A1"
    // under two firms, deleting one leaves 1 and the colours and variants stay; counted earlier,
    // the product would include itself and they would never go.
    db::Recordset altri = db.openRecordset(
        QStringLiteral("SELECT COUNT(*) FROM PRODOTTI WHERE CODICE = ?"),
        db::RecordsetType::Snapshot, {codice});
    if (altri.value(0).toInt() == 0) {
        db.execute(QStringLiteral("DELETE FROM PRODCOL WHERE IDPROD = ?"),
                   ExecuteMode::FailOnError, {codice});
        db.execute(QStringLiteral("DELETE FROM VARIANTI WHERE CODPRO = ?"),
                   ExecuteMode::FailOnError, {codice});
    }
    tx.commit();
}

}  // namespace ordivo::masterdata
