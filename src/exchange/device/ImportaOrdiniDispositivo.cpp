// Returned orders: the number, the header from the device and the client's terms, the rows
// from the device and the products, then the totals.
#include "exchange/device/ImportaOrdiniDispositivo.h"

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
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QSet>

#include <utility>
#include <vector>

namespace ordivo::exchange::device {

namespace {

using db::RecordsetType;

const QSet<QString> kCampiTestata = {
    "CODCLI", "NUMORD", "DATA", "DITTA", "CODAGE", "SCFIN", "SC1", "SC2", "SC3", "SC4", "SC5",
    "NOTE", "MODPAG", "TIPO_COND_EC", "SCPROD", "DEST", "USAPESO", "NRIFCLI", "DATA_CONS",
    "LISTINO", "SCONTOTESTO"};

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
float numero(const QVariant& v) { return common::LeggiValoreNumerico(v, 0); }

QVariant campo(const db::Recordset& rs, const char* nome)
{
    return rs.value(QString::fromLatin1(nome));
}

void imposta(db::Recordset& rs, const char* nome, const QVariant& valore)
{
    rs.setValue(QString::fromLatin1(nome), valore);
}

// A device header's identity, which every later step needs: a missing one stops the order.
struct Documento {
    QVariant chiaveDispositivo;
    QString cliente;
    QString ditta;
    QDateTime data;
    QString numero;
    bool duplicato = false;
};

Documento leggiDocumento(const db::Recordset& testata)
{
    for (const char* c : {"ID_KEY", "CODCLI", "DATA", "DITTA"})
        if (campo(testata, c).isNull()) throw vb::Error(vb::err::InvalidUseOfNull);
    return {campo(testata, "ID_KEY"), campo(testata, "CODCLI").toString(),
            campo(testata, "DITTA").toString(), campo(testata, "DATA").toDateTime()};
}

bool dittaEsiste(db::Database& principale, const QString& ditta)
{
    return !principale
                .openRecordset(QStringLiteral("SELECT COD FROM FORNIT WHERE COD = ?"),
                               RecordsetType::ForwardOnly, {ditta})
                .eof();
}

void scegliNumero(db::Database& principale, const db::Recordset& testata,
                  const OpzioniOrdiniDispositivo& o, Documento& d)
{
    d.numero = o.numerazionePda
                   ? testo(campo(testata, "NUMORD"))
                   : common::IncrementaCodice(common::firmCounter(principale, "ULTNUM", d.ditta));
    if (common::EsisteNumeroDocumento(principale, common::TipoDocumento::Ordine, d.numero,
                                      d.data.date(), d.ditta, 0, o.settoreTessile)) {
        d.numero = QStringLiteral("##") + d.numero;
        d.duplicato = true;
    }
}

void impostaValoriFissi(db::Recordset& t, const OpzioniOrdiniDispositivo& o, const Documento& d,
                        const QString& valuta)
{
    imposta(t, "FATTCONV", 1);
    imposta(t, "VALUTA", valuta);
    imposta(t, "TIPODEP", QStringLiteral("Ordine"));
    imposta(t, "NUMORD", d.numero);
    imposta(t, "CODAGENZIA", o.agenzia);
    imposta(t, "LISTINO", QStringLiteral("PRINCIPALE"));
    imposta(t, "ID_IMPORTAZIONE", o.idImportazione);
    imposta(t, "STATO", QStringLiteral("A"));
    imposta(t, "TIPO_CALCOLO_PROVV", QString(""));
    imposta(t, "PROVPERC", 0);
    imposta(t, "PROVSUBP", 0);
}

// The client's terms with the firm; false when there are none.
bool condizioniDitta(db::Database& principale, db::Recordset& t, const Documento& d)
{
    const db::Recordset c = principale.openRecordset(
        QStringLiteral("SELECT * FROM CLIDITT WHERE CODCLI = ? AND CODDIT = ?"),
        RecordsetType::Snapshot, {d.cliente, d.ditta});
    if (c.eof()) return false;
    const std::pair<const char*, const char*> testi[] = {
        {"CODAGE", "CODAGE"},     {"CODAGENZIA", "COD_AGENZIA"}, {"MODPAG", "PAGAM"},
        {"SCONTOTESTO", "SCONTOTESTO"}, {"BANCA", "BANCADEST"}, {"ABI", "ABIDEST"},
        {"CAB", "CABDEST"},       {"CC", "CCDEST"},              {"CIN", "CINDEST"},
        {"SPEDIZ", "SPEDIZ"}};
    for (const auto& [verso, da] : testi) imposta(t, verso, testo(campo(c, da)));
    for (const char* sc : {"SC1", "SC2", "SC3", "SC4", "SC5"})
        imposta(t, sc, numero(campo(c, sc)));
    imposta(t, "TIPO_CALCOLO_PROVV", QStringLiteral("CD"));
    imposta(t, "PROVPERC", numero(campo(c, "PROVAGE")));
    imposta(t, "PROVSUBP", numero(campo(c, "PROVSUB")));
    return true;
}

// The client's bank and own commissions; false when the client is missing.
bool datiCliente(db::Database& principale, db::Recordset& t, const Documento& d)
{
    const db::Recordset c = principale.openRecordset(
        QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = ?"), RecordsetType::Snapshot,
        {d.cliente});
    if (c.eof()) return false;
    imposta(t, "BANCA",
            (testo(campo(c, "BANCA")) + QLatin1Char('-') + testo(campo(c, "AGENZIA"))).left(50));
    for (const char* f : {"ABI", "CAB", "CIN"}) imposta(t, f, testo(campo(c, f)));
    imposta(t, "CC", testo(campo(c, "C/C")));
    const float provAge = numero(campo(c, "PROVAGE"));
    const float provSub = numero(campo(c, "PROVSUB"));
    if (provAge != 0 || provSub != 0) {
        imposta(t, "TIPO_CALCOLO_PROVV", QStringLiteral("C"));
        imposta(t, "PROVPERC", provAge);
        imposta(t, "PROVSUBP", provSub);
    }
    return true;
}

void completaCondizioni(db::Database& principale, db::Recordset& t, const Documento& d)
{
    const bool perDitta = testo(campo(t, "TIPO_COND_EC")) == QLatin1String("D");
    const bool trovate =
        (perDitta && condizioniDitta(principale, t, d)) || datiCliente(principale, t, d);
    if (trovate) {
        if (testo(campo(t, "CIN")).isEmpty()) imposta(t, "CIN", QStringLiteral(" "));
    } else {
        for (const char* sc : {"SC1", "SC2", "SC3", "SC4", "SC5"}) imposta(t, sc, 0);
        for (const char* f : {"SCONTOTESTO", "BANCA", "ABI", "CAB", "CC", "CIN"})
            imposta(t, f, QString(""));
    }
    const db::Recordset pagamento = principale.openRecordset(
        QStringLiteral("SELECT DES FROM MODPAGAM WHERE COD = ?"), RecordsetType::Snapshot,
        {testo(campo(t, "MODPAG"))});
    if (!pagamento.eof()) imposta(t, "TIPO", testo(campo(pagamento, "DES")));
}

// Stores the header and returns its new ID_KEY.
QVariant scriviTestata(db::Database& principale, const db::Recordset& origine,
                       const OpzioniOrdiniDispositivo& o, const Documento& d,
                       const QString& valuta)
{
    db::Recordset t = principale.openRecordset(
        QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY = 0"), RecordsetType::Dynaset);
    t.addNew();
    for (int i = 0; i < origine.fieldCount(); ++i)
        if (kCampiTestata.contains(origine.field(i).name.toUpper()))
            t.setValue(origine.field(i).name, origine.value(i));
    impostaValoriFissi(t, o, d, valuta);
    completaCondizioni(principale, t, d);
    t.update();
    t.setBookmark(t.lastModified());
    return t.value(QStringLiteral("ID_KEY"));
}

void completaProdotto(db::Database& principale, db::Recordset& riga, const Documento& d)
{
    const db::Recordset p = principale.openRecordset(
        QStringLiteral("SELECT PROVV, PROVSUB, UNM, COD_TIPO, LINEA, IMPFAB FROM PRODOTTI "
                       "WHERE CODICE = ? AND FORNITORE = ?"),
        RecordsetType::Snapshot, {testo(campo(riga, "CODPRO")), d.ditta});
    if (p.eof()) return;  // the device's values stand
    imposta(riga, "PROVV", numero(campo(p, "PROVV")));
    imposta(riga, "PROVSUBP", numero(campo(p, "PROVSUB")));
    for (const char* f : {"UNM", "COD_TIPO", "LINEA"}) imposta(riga, f, testo(campo(p, f)));
    imposta(riga, "IMPFAB_VAL", campo(p, "IMPFAB"));
    imposta(riga, "IMPFAB", campo(p, "IMPFAB"));
}

// The device's rows renumbered from 1 under the new header.
void scriviRighe(db::Database& principale, db::Database& rientro, const Documento& d,
                 const QVariant& nuovaChiave)
{
    db::Recordset origine = rientro.openRecordset(
        QStringLiteral("SELECT * FROM DETT_ORD WHERE ID_KEY = ?"), RecordsetType::Snapshot,
        {d.chiaveDispositivo});
    db::Recordset righe = principale.openRecordset(
        QStringLiteral("SELECT * FROM DETT_ORD WHERE ID_KEY = 0"), RecordsetType::Dynaset);
    for (int riga = 1; !origine.eof(); origine.moveNext(), ++riga) {
        righe.addNew();
        std::vector<std::pair<const char*, QVariant>> inValuta;
        for (int i = 0; i < origine.fieldCount(); ++i) {
            const QString nome = origine.field(i).name.toUpper();
            const QVariant valore = origine.value(i);
            if (nome == QLatin1String("STATO_ESPORTAZIONE")) continue;
            if (nome == QLatin1String("ID_KEY")) righe.setValue(nome, nuovaChiave);
            else if (nome == QLatin1String("RIGA")) righe.setValue(nome, riga);
            else if (nome == QLatin1String("NUMORD")) righe.setValue(nome, d.numero);
            else if (nome == QLatin1String("PREZZO")) inValuta.emplace_back("PREZZO_VAL", valore);
            else if (nome == QLatin1String("SCLIRE")) inValuta.emplace_back("SCLIRE_VAL", valore);
            else if (nome == QLatin1String("CODCLI")) righe.setValue(nome, d.cliente);
            else if (nome == QLatin1String("DATA")) righe.setValue(nome, d.data);
            else if (nome == QLatin1String("DITTA")) righe.setValue(nome, d.ditta);
            else righe.setValue(origine.field(i).name, valore);
        }
        // The device prices in PREZZO and SCLIRE; twins of the return database's own, empty
        // there, never hide them.
        for (const auto& [campoValuta, valore] : inValuta) imposta(righe, campoValuta, valore);
        completaProdotto(principale, righe, d);
        imposta(righe, "LIB3", QStringLiteral("Ordine"));
        righe.update();
    }
}

QString comeTesto(const QVariant& v)
{
    return v.isNull() ? QString() : vb::CStr(vb::Variant::fromQVariant(v));
}

QString messaggioErrore(const QString& descrizione, const db::Recordset& testata)
{
    const QString righe[] = {
        QStringLiteral("Errore"), descrizione, QStringLiteral("Impossibile importare documento:"),
        QStringLiteral("Numord:") + comeTesto(campo(testata, "NUMORD")),
        QStringLiteral("Data:") + comeTesto(campo(testata, "DATA")),
        QStringLiteral("Cliente:") + comeTesto(campo(testata, "CODCLI")),
        QStringLiteral("Ditta:") + comeTesto(campo(testata, "DITTA"))};
    QString out;
    for (const QString& r : righe) out += r + QLatin1Char('\r');
    return out;
}

// One order in its own savepoint; the duplicate mark counts even when the order then fails.
void importaDocumento(db::Database& principale, db::Database& rientro,
                      const db::Recordset& testata, const OpzioniOrdiniDispositivo& o,
                      const QString& valuta, bool& duplicati)
{
    Documento d = leggiDocumento(testata);
    // No counter of another firm stands in for a firm the archive lacks.
    if (!dittaEsiste(principale, d.ditta))
        throw db::Error(db::err::NoCurrentRecord,
                        QStringLiteral("Ditta %1 non presente in archivio.").arg(d.ditta));
    db::Transaction documento(principale);
    scegliNumero(principale, testata, o, d);
    duplicati |= d.duplicato;
    const QVariant chiave = scriviTestata(principale, testata, o, d, valuta);
    scriviRighe(principale, rientro, d, chiave);
    db::Recordset stored = principale.openRecordset(
        QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY = ?"), RecordsetType::Dynaset,
        {chiave});
    double sconti = 0, spese = 0, pezzi = 0;
    documents::RicalcolaDocumento(principale, QStringLiteral("O"), &stored, nullptr, sconti,
                                  spese, pezzi);
    if (!d.duplicato) common::advanceFirmCounter(principale, "ULTNUM", d.ditta, d.numero);
    documento.commit();
}

}  // namespace

EsitoOrdiniDispositivo ImportaOrdiniDispositivo(db::Database& principale, db::Database& rientro,
                                                const OpzioniOrdiniDispositivo& opzioni,
                                                const AvanzamentoRighe& avanzamento)
{
    EsitoOrdiniDispositivo esito;
    db::Recordset testate = rientro.openRecordset(
        QStringLiteral("SELECT * FROM VENDITE WHERE STATO_ESPORTAZIONE<>'' ORDER BY DATA"),
        RecordsetType::Snapshot);
    const QString valuta = common::RicavaValutaRiferimento(principale);
    const int totale = testate.recordCount();
    if (avanzamento) avanzamento(0, totale);
    for (int fatti = 1; !testate.eof(); testate.moveNext(), ++fatti) {
        try {
            importaDocumento(principale, rientro, testate, opzioni, valuta, esito.duplicati);
        } catch (const ordivo::Error& e) {
            esito.errori << messaggioErrore(QString::fromStdString(e.what()), testate);
        }
        if (avanzamento) avanzamento(fatti, totale);
    }
    return esito;
}

}  // namespace ordivo::exchange::device
