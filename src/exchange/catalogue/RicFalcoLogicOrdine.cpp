// The header's values come from the file, the client's terms with the firm and the payment
// method; the rows' from the file and the product. The amounts written here are provisional:
// the recalculation after the file gives the final ones.
#include "exchange/catalogue/RicFalcoLogicOrdine.h"

#include "exchange/catalogue/OrdiniCatalogo.h"
#include "exchange/catalogue/RicFalcoLogicClienti.h"

#include "common/ArrotondaValore.h"
#include "common/ContatoriDocumenti.h"
#include "common/IncrementaCodice.h"

#include "documents/linetools/RowProductCode.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>

namespace ordivo::exchange::catalogue {

namespace {

using db::RecordsetType;

// Header fields, numbered as the file numbers them.
constexpr int kOrdinante = 1, kIdOrdine = 2, kDataOrdine = 3, kDataConsegna = 4;
constexpr int kDescrConsegna = 5, kNoteOrdine = 6, kPagamento = 7, kScontoTestata = 12;
constexpr int kDitta = 15, kTipoOrdinante = 19;
// Client fields.
constexpr int kPec = 14, kCodDest = 17;
// Row fields.
constexpr int kNumeroRiga = 1, kProdotto = 2, kDescrizione = 3, kQuantita = 6, kPrezzo = 7;
constexpr int kSconto = 8, kNoteRiga = 11;

// Turns the file's numbering from 1 into the list's from 0, so n must lie between 1 and the number
// of fields. The result refers to the list itself: a reader that changes the text changes it for
// later users of the same list.
QString& campo(QStringList& campi, int n) { return campi[n - 1]; }

// A stored 0 is not empty, since its text is "0".
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().isEmpty(); }

void imposta(db::Recordset& rs, const char* nome, const QVariant& valore)
{
    rs.setValue(QLatin1String(nome), valore);
}

QVariant valore(const db::Recordset& rs, const char* nome)
{
    return rs.value(QLatin1String(nome));
}

// A step the legacy import let fail alone: the row keeps what the other steps wrote.
template <class Passo>
void seRiesce(Passo&& passo)
{
    // Only ordivo::Error is absorbed; any other exception still ends the import of the row.
    try {
        passo();
    } catch (const ordivo::Error&) {
        // The field stays empty; the recalculation and the user work on what was stored.
    }
}

QString mostrato(const QString& testo)
{
    return QLatin1Char('"') + testo + QLatin1Char('"');
}

// The text must convert as a whole request of the caller: without a number the error names field n
// and quotes the text, and the file is refused instead of storing 0.
float numero(QStringList& campi, int n, const char* cosa)
{
    QString& c = campo(campi, n);
    const std::optional<float> v = ConvertiNumero(c);
    if (!v)
        throw ErroreCampo(n, QStringLiteral("%1 %2 non è un numero.")
                                 .arg(QLatin1String(cosa), mostrato(c)));
    return *v;
}

QDate data(const QString& testo, int n, const char* cosa)
{
    const std::optional<QDate> d = ConvertiData(testo);
    if (!d)
        throw ErroreCampo(n, QStringLiteral("%1 %2 non è una data aaaammgg.")
                                 .arg(QLatin1String(cosa), mostrato(testo)));
    return *d;
}

// COD_DEST and PEC of the client, where empty, from the record; false without the client.
bool completaCliente(db::Database& db, const QString& codCli, const QString& cliente)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODICE, COD_DEST, PEC FROM CLIENTI WHERE CODICE = ?"),
        RecordsetType::Dynaset, {codCli});
    if (rs.eof())
        return false;
    QStringList c = SeparaCampi(cliente, kCampiCliente);
    // The archive wins over the file: a value already stored is never replaced. From the file a
    // destination code counts only with exactly 7 characters and a PEC only with more than 3, so a
    // client with a PEC but no code gets just the code.
    const bool codDest = vuoto(valore(rs, "COD_DEST")) && campo(c, kCodDest).size() == 7;
    const bool pec = vuoto(valore(rs, "PEC")) && campo(c, kPec).size() > 3;
    // The row is opened for editing only when there is something to write, so a complete client is
    // not touched.
    if (codDest || pec) {
        rs.edit();
        if (codDest)
            imposta(rs, "COD_DEST", campo(c, kCodDest));
        if (pec)
            imposta(rs, "PEC", campo(c, kPec));
        rs.update();
    }
    return true;
}

// Three outcomes: no destination record gives 0; a record starting with a number such as 12 gives
// that number as it stands; one whose number is 0 is searched by name, address and town, and
// created if not found.
int numeroDestinazione(db::Database& db, const QString& destinazione, const QString& codCli)
{
    if (destinazione.isEmpty())
        return 0;
    const qint64 numero = NumeroIniziale(CampoGrezzo(destinazione));
    if (numero != 0)
        return static_cast<int>(numero);
    return TrovaOCreaDestinazione(db, destinazione, codCli);
}

struct Ditta {
    QString cod;
    QString agenzia;
    QString numero;  // the order's, the counter already moved to it
};

// Finds the firm and takes its next order number. The counter moves here, before the header's
// dates and discount have been checked, so the caller needs a transaction around it: undoing the
// file is what gives the number back when a later step refuses the order.
Ditta numeraSuDitta(db::Database& db, const QString& campoDitta)
{
    Ditta d;
    // The firm's code is the part before the first space: "ABC Rossa" gives "ABC", and a field
    // without spaces is taken whole.
    d.cod = campoDitta.section(QLatin1Char(' '), 0, 0);
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT CODAGE FROM FORNIT WHERE COD = ?"),
                                        RecordsetType::ForwardOnly, {d.cod});
    if (rs.eof())
        throw ErroreCampo(kDitta, QStringLiteral("la ditta %1 non è in archivio.")
                                      .arg(mostrato(d.cod)));
    // A firm without an agency of its own gets "0001", so the order's CODAGENZIA is not left
    // empty.
    d.agenzia = vuoto(rs.value(0)) ? QStringLiteral("0001") : rs.value(0).toString();
    const QString ultimo = common::firmCounter(db, "ULTNUM", d.cod);
    d.numero = common::IncrementaCodice(ultimo);
    // An empty successor means that the last number cannot be increased. It is tested before the
    // counter moves, so an empty number is never stored as the firm's last.
    if (d.numero.isEmpty())
        throw ErroreCampo(kDitta,
                          QStringLiteral("il numero %1 della ditta %2 non ha un successivo.")
                              .arg(mostrato(ultimo), mostrato(d.cod)));
    common::advanceFirmCounter(db, "ULTNUM", d.cod, d.numero);
    return d;
}

db::Recordset pagamento(db::Database& db, const QString& cod)
{
    return db.openRecordset(QStringLiteral("SELECT COD, DES, SCF FROM MODPAGAM WHERE COD = ?"),
                            RecordsetType::Snapshot, {cod});
}

// Agent, payment and commissions from the file and the client's terms with the firm.
void condizioni(db::Database& db, db::Recordset& v, QStringList& t, const QString& codCli,
                const QString& ditta, int metodoProvv)
{
    const db::Recordset termini = db.openRecordset(
        QStringLiteral("SELECT CODAGE, PAGAM, PROVAGE, PROVSUB FROM CLIDITT "
                       "WHERE CODCLI = ? AND CODDIT = ?"),
        RecordsetType::Snapshot, {codCli, ditta});
    const QString tipo = campo(t, kTipoOrdinante);
    // For these two kinds the agent comes from the client's terms with the firm; without terms
    // CODAGE stays as CreaTestataOrdine left it.
    if ((tipo == QLatin1String("T") || tipo == QLatin1String("C")) && !termini.eof())
        imposta(v, "CODAGE", valore(termini, "CODAGE"));
    if (!campo(t, kPagamento).isEmpty()) {
        // Cut to 4 characters like the MODPAG stored by CreaTestataOrdine, so that the description
        // and discount belong to the code the order holds.
        const db::Recordset p = pagamento(db, campo(t, kPagamento).left(4));
        if (!p.eof()) {
            imposta(v, "TIPO", valore(p, "DES"));
            if (!valore(p, "SCF").isNull())
                imposta(v, "SCFIN", valore(p, "SCF"));
        }
        return;
    }
    if (termini.eof())
        return;
    // Reached only when the file names no payment. The method from the terms then replaces the
    // MODPAG written before, and "D" replaces "C" in TIPO_COND_EC; a code not found in MODPAGAM
    // leaves both as they were.
    if (!vuoto(valore(termini, "PAGAM"))) {
        const db::Recordset p = pagamento(db, valore(termini, "PAGAM").toString());
        if (!p.eof()) {
            imposta(v, "MODPAG", valore(p, "COD"));
            imposta(v, "TIPO", valore(p, "DES"));
            imposta(v, "TIPO_COND_EC", QStringLiteral("D"));
        }
    }
    // Commissions on the header belong to the client's terms; those on the rows are written by
    // valoriProdotto from the product. kEntrambi enables both places.
    if (metodoProvv == kRelazioneClienteDitta || metodoProvv == kEntrambi) {
        imposta(v, "PROVPERC", valore(termini, "PROVAGE"));
        imposta(v, "PROVSUBP", valore(termini, "PROVSUB"));
    }
}

void dateOrdine(db::Recordset& v, const QStringList& t)
{
    // The order date is required: a text that is not a date refuses the file.
    const QDate giorno = data(t[kDataOrdine - 1], kDataOrdine, "la data dell'ordine");
    imposta(v, "DATA", giorno);
    const QString consegna = t[kDataConsegna - 1];
    // A delivery date is optional, so a text of any other length counts as none. One of 8
    // characters that is not a date is refused, while a valid one before the order date is dropped
    // without an error; the same day is kept.
    if (consegna.size() != 8)
        return;
    const QDate d = data(consegna, kDataConsegna, "la data di consegna");
    if (d >= giorno)
        imposta(v, "DATA_CONS", d);
}

double scontoTestata(QStringList& t)
{
    // No header discount is none, not a number refused.
    if (campo(t, kScontoTestata).trimmed().isEmpty())
        return 0;
    return numero(t, kScontoTestata, "lo sconto di testata");
}

}  // namespace

// The field is counted from 1, with 0 for an error that belongs to no single field. The line is
// not kept here: FileOrdini knows it and the run adds it to the report.
ErroreCampo::ErroreCampo(int campo, const QString& descrizione)
    : vb::Error(vb::err::TypeMismatch, descrizione.toStdString()), m_campo(campo)
{
}

// Stores the header and returns its key. The steps depend on each other: the client's code must be
// final before the destination and the terms are searched with it, and the firm must be known
// before the number is taken. codCli is changed in place when it comes in as "0", so the caller
// goes on with the real code.
qint32 CreaTestataOrdine(db::Database& db, const QString& testata, QString& codCli,
                         const QString& cliente, const QString& destinazione,
                         OrdineCatalogo& ordine)
{
    if (codCli == QLatin1String("0"))
        codCli = TrovaOCreaCliente(db, cliente);
    // An order for a client the archive does not know is refused, never dropped unseen.
    if (!completaCliente(db, codCli, cliente))
        throw ErroreCampo(1, QStringLiteral("il cliente %1 del record \"02\" non è in archivio.")
                                 .arg(codCli));
    const int dest = numeroDestinazione(db, destinazione, codCli);
    QStringList t = SeparaCampi(testata, kCampiTestata);
    const Ditta ditta = numeraSuDitta(db, campo(t, kDitta));
    const bool perCliente = campo(t, kTipoOrdinante) == QLatin1String("C");

    // Opened for its columns only, to add one row; no existing order is wanted here.
    db::Recordset v = db.openRecordset(QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY = 0"),
                                       RecordsetType::Dynaset);
    v.addNew();
    imposta(v, "CODCLI", codCli);
    imposta(v, "CODAGENZIA", ditta.agenzia);
    imposta(v, "DEST", dest);
    imposta(v, "DITTA", ditta.cod);
    // In an order of kind "C" the first field is a client's code, not an agent's, so it must not
    // reach CODAGE; there the agent can only come from the terms, in condizioni.
    if (!perCliente)
        imposta(v, "CODAGE", campo(t, kOrdinante));
    imposta(v, "NUMORD", ditta.numero);
    dateOrdine(v, t);
    imposta(v, "NOTE", campo(t, kNoteOrdine));
    imposta(v, "DESCONS", campo(t, kDescrConsegna).left(50));
    imposta(v, "SCONTOTESTO", PulisciSconto(campo(t, kScontoTestata)));
    // Kept in ordine as a number because the rows need it for their provisional amounts, while the
    // header itself stores the discount as text.
    ordine.scontoTestata = scontoTestata(t);
    imposta(v, "MODPAG", campo(t, kPagamento).left(4));
    imposta(v, "TIPO_COND_EC", QStringLiteral("C"));
    condizioni(db, v, t, codCli, ditta.cod, ordine.metodoProvv);
    imposta(v, "TIPODEP", QStringLiteral("Ordine"));
    imposta(v, "VALUTA", QStringLiteral("Euro"));
    imposta(v, "IVABASE", ordine.ivaBase.isEmpty() ? QVariant() : QVariant(ordine.ivaBase));
    for (const char* f : {"PROVVSURICAVO", "PROVVSURICAVOSUB", "PIUDITTE"})
        imposta(v, f, QStringLiteral("N"));
    imposta(v, "SCPROD", true);
    imposta(v, "LISTINO", QStringLiteral("PRINCIPALE"));
    // This is the value FileOrdini::testata searches for. Without it a file read again would not
    // be recognised and its orders would be imported twice.
    imposta(v, "ID_ZOTSELL", campo(t, kIdOrdine));
    // Read before storing: moving to the stored row would read the whole table.
    const qint32 chiave = valore(v, "ID_KEY").toInt();
    v.update();
    return chiave;
}

namespace {

// Accepts digits with spaces around them only: " 12 " gives 12, while "1.5", "-3" and an empty
// field are refused.
int numeroRiga(const QString& testo)
{
    static const QRegularExpression intero(QStringLiteral("^ *[0-9]+ *$"));
    if (!intero.match(testo).hasMatch())
        throw ErroreCampo(kNumeroRiga, QStringLiteral("il numero di riga %1 non è un numero "
                                                      "intero.").arg(mostrato(testo)));
    return testo.trimmed().toInt();
}

// The values of the file and the header that a row starts from.
void valoriFile(db::Recordset& d, QStringList& r, const db::Recordset& h, qint32 chiave,
                const QString& codPro)
{
    imposta(d, "RIGA", numeroRiga(campo(r, kNumeroRiga)));
    // Copied from the stored header, not from the file, so that the row carries the number and the
    // codes the order really received.
    for (const char* f : {"CODCLI", "DITTA", "NUMORD", "DATA"})
        imposta(d, f, valore(h, f));
    imposta(d, "CONFEZIONE", 1);
    imposta(d, "ID_KEY", chiave);
    imposta(d, "CODPRO", codPro);
    imposta(d, "DESCR", campo(r, kDescrizione));
    // A discount of exactly "100" marks a gift: with quantity 5 the row gets QTA 0, QOMAG 5 and
    // discount "0". The price stays, and the zero quantity is what brings the amount to 0.
    const bool omaggio = campo(r, kSconto) == QLatin1String("100");
    // Both numbers are read outside seRiesce: a wrong quantity or price refuses the file, unlike a
    // failure among the product's values.
    const float quantita = numero(r, kQuantita, "la quantità");
    const float prezzo = numero(r, kPrezzo, "il prezzo");
    imposta(d, "QTA", omaggio ? 0.0f : quantita);
    if (omaggio)
        imposta(d, "QOMAG", quantita);
    imposta(d, "PREZZO", prezzo);
    imposta(d, "PREZZO_VAL", prezzo);
    imposta(d, "SCONTOTESTO",
            omaggio ? QStringLiteral("0") : PulisciSconto(campo(r, kSconto)));
}

// Each value is a step of its own, so one that fails with an ordivo::Error leaves just its own
// field unwritten and the row is still stored.
void valoriProdotto(db::Recordset& d, QStringList& r, const db::Recordset& p, int metodoProvv)
{
    seRiesce([&] { imposta(d, "LIB1", valore(p, "IVA")); });
    seRiesce([&] { imposta(d, "NOTE", campo(r, kNoteRiga)); });
    seRiesce([&] { imposta(d, "LIB3", QStringLiteral("Ordine")); });
    seRiesce([&] { imposta(d, "TIPOCONF", QStringLiteral("Confezioni")); });
    for (const char* f : {"STRATI", "PALLET", "LINEA"})
        seRiesce([&] { imposta(d, f, valore(p, f)); });
    if (metodoProvv == kProdotti || metodoProvv == kEntrambi) {
        seRiesce([&] { imposta(d, "PROVV", valore(p, "PROVV")); });
        seRiesce([&] { imposta(d, "PROVSUBP", valore(p, "PROVSUB")); });
    }
}

// Works from QTA, PREZZO and SCONTOTESTO as the row now holds them, so valoriFile must come first.
void importoProvvisorio(db::Recordset& d, double scontoTestata)
{
    seRiesce([&] {
        double a = valore(d, "QTA").toDouble() * valore(d, "PREZZO").toDouble();
        // The discounts follow one another and are not added: quantity 10 at 2.50 is 25, a header
        // discount of 10 makes it 22.50, and a row discount of 20 makes it 18. If a step fails
        // before the loop, none of the three amounts is written.
        a = a * (100 - scontoTestata) / 100;
        const double sconto = common::CalcolaScontoComposto(valore(d, "SCONTOTESTO").toString());
        a = a * (100 - sconto) / 100;
        for (const char* f : {"IMPORTO", "IMPORTO_VAL", "NETTOXSTAT"})
            imposta(d, f, a);
    });
    for (const char* f : {"PROMO_FLAG_STATO", "PROVV_PESO_AGE", "PROVV_PESO_AGZ"})
        seRiesce([&] { imposta(d, f, 0); });
    seRiesce([&] { imposta(d, "PRERIF", 1); });
}

}  // namespace

void CreaRigaOrdine(db::Database& db, const QString& riga, qint32 chiave,
                    const OrdineCatalogo& ordine)
{
    QStringList r = SeparaCampi(riga, kCampiRiga);
    // The header is read back by its key, so it must already be stored when the first row is
    // created.
    const db::Recordset h = db.openRecordset(
        QStringLiteral("SELECT CODCLI, DITTA, NUMORD, DATA, DEST FROM VENDITE WHERE ID_KEY = ?"),
        RecordsetType::Snapshot, {chiave});
    const QString ditta = valore(h, "DITTA").toString();
    // The product field holds the firm's code, one separator and the product's code: with firm
    // "ABC", "ABC 123" gives "123". The length of the stored firm code sets the cut; the separator
    // itself is not looked at.
    const QString codPro = campo(r, kProdotto).mid(ditta.size() + 1);
    const db::Recordset p = db.openRecordset(
        QStringLiteral("SELECT TOP 1 IVA, STRATI, PALLET, LINEA, PROVV, PROVSUB FROM PRODOTTI "
                       "WHERE CODICE = ?"),
        RecordsetType::Snapshot, {codPro});

    db::Recordset d = db.openRecordset(QStringLiteral("SELECT * FROM DETT_ORD WHERE ID_KEY = 0"),
                                       RecordsetType::Dynaset);
    d.addNew();
    valoriFile(d, r, h, chiave, codPro);
    valoriProdotto(d, r, p, ordine.metodoProvv);
    importoProvvisorio(d, ordine.scontoTestata);
    d.update();

    // Filled after the row is stored, from the same header. A gift is passed on differently from
    // its row: with the file's full quantity and the discount "100", not with QTA 0 and "0".
    documents::TestataStorico storico;
    storico.CODCLI = valore(h, "CODCLI").toString();
    storico.DEST = static_cast<qint16>(valore(h, "DEST").toInt());
    storico.DATA = valore(h, "DATA").toDate();
    // The history takes the quantity and discount fields as the number readers left them.
    documents::AggiornaStoricoCliente(
        db, {ditta, codPro, ValoreCampo(campo(r, kQuantita)).value_or(0), campo(r, kSconto)},
        storico);
}

}  // namespace ordivo::exchange::catalogue
