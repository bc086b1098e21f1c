// An order either stands whole in the archive or not at all; the app's number stays in
// COD_AGENTE, which is how a second reading of the same file knows the order.
#include "exchange/ipad/ImportaOrdiniIPad.h"

#include "exchange/ipad/CopiaCampiIPad.h"
#include "exchange/ipad/StrutturaIPad.h"

#include "common/ContatoriDocumenti.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/IncrementaCodice.h"
#include "common/LeggiValoreNumerico.h"

#include "documents/engine/RicalcolaDocumento.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

namespace ordivo::exchange::ipad {

namespace {

using db::RecordsetType;

const QString kOrdine = QStringLiteral("Ordine");

QString testo(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }
bool pieno(const QVariant& v) { return !testo(v).isEmpty(); }

struct OrdineIPad {
    QString cliente;
    QString ditta;
    QString numeroApp;
    QString dataLetta;  // as the file holds it, for the message
    QDate data;
    QString modpag;
    QString agenzia;
    QVariant idKey;
    QString numero;  // the archive's number, once given
};

OrdineIPad leggiOrdine(const db::Recordset& o) {
    OrdineIPad d;
    d.cliente = testo(o.value(QStringLiteral("codicecliente")));
    d.ditta = testo(o.value(QStringLiteral("codicemandanti")));
    d.numeroApp = testo(o.value(QStringLiteral("numeroordine")));
    const QVariant data = o.value(QStringLiteral("dataordine"));
    d.dataLetta = testo(data);
    d.modpag = testo(o.value(QStringLiteral("modpag")));
    d.agenzia = testo(o.value(QStringLiteral("Codiceagenzia")));
    d.idKey = o.value(QStringLiteral("IDKEY"));
    if (const std::optional<QDate> letta = DataDaIPad(data)) {
        d.data = *letta;
        d.dataLetta = d.data.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return d;
}

// Under its own number (it came from the archive) or under the app's (imported before).
bool giaPresente(db::Database& db, const OrdineIPad& d) {
    return !db.openRecordset(QStringLiteral("SELECT ID_KEY FROM VENDITE WHERE CODCLI = ? AND "
                                            "DITTA = ? AND DATA = ? AND TIPODEP = 'Ordine' AND "
                                            "(NUMORD = ? OR COD_AGENTE = ?)"),
                             RecordsetType::ForwardOnly,
                             {d.cliente, d.ditta, d.data, d.numeroApp, d.numeroApp})
                .eof();
}

// A value of the file into a field, by the copy's rules; Null when it reads as nothing.
void daFile(db::Recordset& rs, const char* campo, const QVariant& valore) {
    const db::Field& f = rs.field(QLatin1String(campo));
    const std::optional<QVariant> v =
        ValoreDaIPad(valore, f.type, f.size, QLatin1String(campo), FuoriLimiti::Rifiuta);
    rs.setValue(QLatin1String(campo), v ? *v : QVariant());
}

void imposta(db::Recordset& rs, const char* campo, const QVariant& valore) {
    rs.setValue(QLatin1String(campo), valore);
}

void valoriFissi(db::Recordset& t, const db::Recordset& o, const OrdineIPad& d,
                 const QString& valuta, const QString& ivaBase) {
    imposta(t, "NUMORD", d.numero);
    imposta(t, "DATA", d.data);
    imposta(t, "COD_AGENTE", d.numeroApp);
    imposta(t, "VALUTA", valuta);
    imposta(t, "FATTCONV", 1);
    imposta(t, "PIUDITTE", QStringLiteral("N"));
    daFile(t, "IVABASE", ivaBase);
    imposta(t, "STATO", QStringLiteral("A"));
    imposta(t, "TIPODEP", kOrdine);
    imposta(t, "LISTINO", QStringLiteral("PRINCIPALE"));
    daFile(t, "IMPORTO_VAL", o.value(QStringLiteral("IMPORTNETTO")));
    daFile(t, "IVA_VAL", o.value(QStringLiteral("IMPORTIVA")));
}

void condizioniCliente(db::Database& db, db::Recordset& t, const OrdineIPad& d) {
    const db::Recordset cd = db.openRecordset(
        QStringLiteral("SELECT PROVAGE, PROVSUB, PAGAM FROM CLIDITT WHERE CODCLI = ? AND "
                       "CODDIT = ?"),
        RecordsetType::Snapshot, {d.cliente, d.ditta});
    if (!cd.eof()) {
        if (!cd.value(0).isNull()) imposta(t, "PROVPERC", cd.value(0));
        if (!cd.value(1).isNull()) imposta(t, "PROVSUBP", cd.value(1));
        imposta(t, "TIPO_COND_EC", QStringLiteral("D"));
        imposta(t, "TIPO_CALCOLO_PROVV", QStringLiteral("CD"));
        if (d.modpag.isEmpty()) imposta(t, "MODPAG", cd.value(2));
        return;
    }
    const db::Recordset c = db.openRecordset(
        QStringLiteral("SELECT PROVAGE, PROVSUB, SCONTOTESTO FROM CLIENTI WHERE CODICE = ?"),
        RecordsetType::Snapshot, {d.cliente});
    if (c.eof()) return;
    if (!c.value(0).isNull()) {
        imposta(t, "PROVPERC", c.value(0));
        if (common::readNumberExact(c.value(0), 0) != 0) {
            imposta(t, "TIPO_COND_EC", QStringLiteral("C"));
            imposta(t, "TIPO_CALCOLO_PROVV", QStringLiteral("C"));
        }
    }
    if (!c.value(1).isNull()) imposta(t, "PROVSUBP", c.value(1));
    if (pieno(c.value(2))) imposta(t, "SCONTOTESTO", c.value(2));
}

void descrizionePagamento(db::Database& db, db::Recordset& t) {
    const QString modpag = testo(t.value(QStringLiteral("MODPAG")));
    if (modpag.isEmpty()) return;
    const db::Recordset p = db.openRecordset(
        QStringLiteral("SELECT DES FROM MODPAGAM WHERE COD = ?"), RecordsetType::Snapshot,
        {modpag});
    if (!p.eof()) imposta(t, "TIPO", p.value(0));
}

QVariant scriviTestata(const LetturaIPad& l, const db::Recordset& o, const OrdineIPad& d,
                       const QString& valuta, const QString& ivaBase) {
    db::Recordset t = l.principale.openRecordset(
        QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY = 0"), RecordsetType::Dynaset);
    t.addNew();
    CopiaCampiIPad(o, t, QStringLiteral("VENDITE"), l.struttura, FuoriLimiti::Rifiuta);
    valoriFissi(t, o, d, valuta, ivaBase);
    condizioniCliente(l.principale, t, d);
    descrizionePagamento(l.principale, t);
    t.update();
    t.setBookmark(t.lastModified());
    return t.value(QStringLiteral("ID_KEY"));
}

void provvigioniProdotto(db::Database& db, db::Recordset& r, const QVariant& codice) {
    // The first product of that code, whatever its firm, as the app knows no firm per row.
    const db::Recordset p = db.openRecordset(
        QStringLiteral("SELECT TOP 1 PROVV, PROVSUB FROM PRODOTTI WHERE CODICE = ?"),
        RecordsetType::Snapshot, {testo(codice)});
    if (p.eof()) return;
    if (!p.value(0).isNull()) imposta(r, "PROVV", p.value(0));
    if (!p.value(1).isNull()) imposta(r, "PROVSUBP", p.value(1));
}

// The engine counts a row's amount as money: a quantity and a price whose product it cannot
// hold would leave the row's amount at 0 without a word.
void importoNeiLimiti(const db::Recordset& r) {
    const double qta = common::readNumberExact(r.value(QStringLiteral("QTA")), 0);
    const double prezzo = common::readNumberExact(r.value(QStringLiteral("PREZZO_VAL")), 0);
    try {
        vb::Currency::fromDouble(qta * prezzo);
    } catch (const Error&) {
        throw vb::Error(vb::err::Overflow,
                        QStringLiteral("importo della quantità QTA %1 per il prezzo PREZZO_VAL %2 "
                                       "fuori dai limiti")
                            .arg(qta)
                            .arg(prezzo)
                            .toStdString());
    }
}

void scriviRighe(const LetturaIPad& l, const OrdineIPad& d, const QVariant& chiave) {
    db::Recordset origine = l.archivio.openRecordset(
        QStringLiteral("SELECT * FROM ORDERSPRODUCT WHERE IDKEY = ?"), RecordsetType::ForwardOnly,
        {common::readNumberExact(d.idKey, 0)});
    db::Recordset righe = l.principale.openRecordset(
        QStringLiteral("SELECT * FROM DETT_ORD WHERE ID_KEY = 0"), RecordsetType::Dynaset);
    for (int riga = 1; !origine.eof(); origine.moveNext(), ++riga) {
        righe.addNew();
        CopiaCampiIPad(origine, righe, QStringLiteral("DETT_ORD"), l.struttura,
                       FuoriLimiti::Rifiuta);
        imposta(righe, "ID_KEY", chiave);
        imposta(righe, "RIGA", riga);
        imposta(righe, "NUMORD", d.numero);
        imposta(righe, "LIB3", kOrdine);
        imposta(righe, "DATA", d.data);
        imposta(righe, "CODAGENZIA", d.agenzia);
        imposta(righe, "CODCLI", d.cliente);
        imposta(righe, "DITTA", d.ditta);
        provvigioniProdotto(l.principale, righe, origine.value(QStringLiteral("CODICEPRODOTTI")));
        importoNeiLimiti(righe);
        righe.update();
        if (l.tick) l.tick();
    }
}

void ricalcola(db::Database& db, const QVariant& chiave) {
    db::Recordset testata = db.openRecordset(
        QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY = ?"), RecordsetType::Dynaset, {chiave});
    double sconti = 0, spese = 0, pezzi = 0;
    documents::RicalcolaDocumento(db, QStringLiteral("O"), &testata, nullptr, sconti, spese, pezzi);
}

enum class Esito { Importato, Presente };

// One order inside its savepoint; throws ordivo::Error when it cannot be imported whole.
Esito importaOrdine(const LetturaIPad& l, const db::Recordset& o, OrdineIPad& d,
                    const QString& valuta, const QString& ivaBase) {
    if (!d.data.isValid())
        throw vb::Error(vb::err::TypeMismatch,
                        QStringLiteral("data dell'ordine non leggibile").toStdString());
    db::Transaction ordine(l.principale);
    if (giaPresente(l.principale, d)) return Esito::Presente;
    const db::Recordset ditta = l.principale.openRecordset(
        QStringLiteral("SELECT ULTNUM FROM FORNIT WHERE COD = ?"), RecordsetType::Snapshot,
        {d.ditta});
    if (ditta.eof())
        throw db::Error(db::err::NoCurrentRecord,
                        QStringLiteral("ditta non presente in archivio"));
    const QString ultimo = testo(ditta.value(0));
    d.numero = common::IncrementaCodice(ultimo.isEmpty() ? QStringLiteral("000") : ultimo);
    const QVariant chiave = scriviTestata(l, o, d, valuta, ivaBase);
    scriviRighe(l, d, chiave);
    ricalcola(l.principale, chiave);
    common::advanceFirmCounter(l.principale, "ULTNUM", d.ditta, d.numero);
    ordine.commit();
    return Esito::Importato;
}

}  // namespace

EsitoOrdiniIPad ImportaOrdiniIPad(const LetturaIPad& lettura, const QString& ivaBase) {
    EsitoOrdiniIPad esito;
    const QString valuta = common::RicavaValutaRiferimento(lettura.principale);
    db::Recordset ordini = lettura.archivio.openRecordset(QStringLiteral("SELECT * FROM ORDERS"),
                                                          RecordsetType::ForwardOnly);
    for (; !ordini.eof(); ordini.moveNext()) {
        OrdineIPad d;
        try {
            d = leggiOrdine(ordini);
            if (importaOrdine(lettura, ordini, d, valuta, ivaBase) == Esito::Importato)
                ++esito.importati;
            else
                ++esito.presenti;
        } catch (const Error& e) {
            esito.esclusi << QStringLiteral("Ordine %1 del %2, cliente %3, ditta %4: %5")
                                 .arg(d.numeroApp, d.dataLetta, d.cliente, d.ditta,
                                      QString::fromStdString(e.what()));
        }
        if (lettura.tick) lettura.tick();
    }
    return esito;
}

}  // namespace ordivo::exchange::ipad
