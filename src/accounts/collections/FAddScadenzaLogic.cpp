// Due dates added or corrected by hand.
#include "accounts/collections/FAddScadenzaLogic.h"

#include "accounts/collections/RegistraRisoluzione.h"

#include "common/ArrotondaValore.h"
#include "common/CalcolaDataScadenza.h"
#include "common/LeggiValoreNumerico.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"

namespace ordivo::accounts {

namespace {

using db::RecordsetType;

// Rows are picked by the kLista constants, so their order must match: row 4 holds the clients
// because kListaCliente is 4. The client row alone also selects MESI_SCADENZE, and shows a built
// name such as "ALFA [12]" so that two clients with the same RAGSOC can be told apart.
const SorgenteLista kSorgenti[kNumListe] = {
    {"SELECT COD, RAGSOC FROM FORNIT ORDER BY RAGSOC", "COD", "RAGSOC"},
    {"SELECT CODAGE, RAGSOC FROM AGENTI ORDER BY RAGSOC", "CODAGE", "RAGSOC"},
    {"SELECT COD, RAG FROM AGENZIA ORDER BY RAG", "COD", "RAG"},
    {"SELECT COD, DES FROM MODPAGAM ORDER BY DES", "COD", "DES"},
    {"SELECT CODICE, RAGSOC, MESI_SCADENZE, RAGSOC & ' [' & CODICE & ']' AS TAG_RAGSOC "
     "FROM CLIENTI ORDER BY RAGSOC",
     "CODICE", "TAG_RAGSOC"},
};

// The caller's list joins clients and firms: PAGAM's own column wherever the names meet.
QString campo(const db::Recordset& rs, const char* nome) {
    const QString n = QString::fromLatin1(nome);
    const QString pieno = QStringLiteral("PAGAM.") + n;
    // A negative index means the list has no column with the prefix, and the bare name is used.
    // Reads and writes both pass through here, so they always reach the same column.
    return rs.fieldIndex(pieno) >= 0 ? pieno : n;
}

QVariant leggi(const db::Recordset& rs, const char* nome) { return rs.value(campo(rs, nome)); }

// Null gives empty text, and a date loses its time and gets a fixed day/month/year form, so 5
// March 2024 reads "05/03/2024". Everything else is left to CStr.
QString testoDi(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return vb::CStr(vb::Variant::fromQVariant(v));
}

// Blank text is refused here before IsDate is asked; eNumero likewise never accepts a blank.
bool eData(const QString& t) { return !t.trimmed().isEmpty() && vb::IsDate(vb::Variant(t)); }
bool eNumero(const QString& t) { return vb::IsNumeric(vb::Variant(t)) && !t.trimmed().isEmpty(); }
// Blank counts as 0. Other text goes straight to the conversion, so it should have passed eNumero
// first.
double numero(const QString& t) { return t.trimmed().isEmpty() ? 0 : vb::CDbl(vb::Variant(t)); }
QDate data(const QString& t) { return vb::dateOf(vb::CDate(vb::Variant(t))); }
// An empty box is stored as Null, not as an empty string. Text made only of spaces is not empty
// and is stored as typed.
QVariant testoOppureNull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// One check: fallisce returns true when the data is bad, and campo tells the window where to put
// the focus. It is a plain function pointer, so a check can look only at the DatiScadenza it is
// given.
struct Controllo {
    CampoScadenza campo;
    const char* messaggio;
    bool (*fallisce)(const DatiScadenza&);
};

// The order of the rows is the order in which the user meets the messages. Amount and factor are
// only tested for being numbers, so an amount of 0 passes and ScriviScadenza has to cope with it.
const Controllo kControlli[] = {
    {CampoScadenza::Scadenza, "Data scadenza non valida",
     [](const DatiScadenza& d) { return !eData(d.scadenza); }},
    {CampoScadenza::Cliente, "Occorre specificare il cliente",
     [](const DatiScadenza& d) { return d.codcli.isEmpty(); }},
    {CampoScadenza::Ditta, "Occorre specificare la ditta",
     [](const DatiScadenza& d) { return d.ditta.isEmpty(); }},
    {CampoScadenza::Agente, "Occorre specificare l'agente",
     [](const DatiScadenza& d) { return d.agente.isEmpty(); }},
    {CampoScadenza::Agenzia, "Occorre specificare l'agenzia",
     [](const DatiScadenza& d) { return d.agenzia.isEmpty(); }},
    {CampoScadenza::Tipo, "Occorre specificare la modalità di pagamento",
     [](const DatiScadenza& d) { return d.tipo.isEmpty(); }},
    {CampoScadenza::NumFat, "Occorre specificare il numero della fattura",
     [](const DatiScadenza& d) { return d.numFat.trimmed().isEmpty(); }},
    {CampoScadenza::DatFat, "Data fattura non valida",
     [](const DatiScadenza& d) { return !eData(d.datFat); }},
    {CampoScadenza::Valuta, "Occorre specificare la valuta",
     [](const DatiScadenza& d) { return d.valuta.isEmpty(); }},
    {CampoScadenza::Fattore, "Fattore di conversione non valido",
     [](const DatiScadenza& d) { return !eNumero(d.fattore); }},
    {CampoScadenza::Importo, "Importo scadenza non valido",
     [](const DatiScadenza& d) { return !eNumero(d.importo); }},
};

}  // namespace

// The number indexes the table directly, so it must lie between 0 and kNumListe - 1. The reference
// points at a constant table and stays valid for the whole run.
const SorgenteLista& SorgenteDi(int lista) { return kSorgenti[lista]; }

db::Recordset ApriSorgente(db::Database& db, int lista) {
    return db.openRecordset(QString::fromLatin1(kSorgenti[lista].sql), RecordsetType::Snapshot);
}

// LeggiValuta relies on the VALUTA, CONV and TIPO columns of these rows.
db::Recordset ApriValute(db::Database& db) {
    return db.openRecordset(QStringLiteral("SELECT * FROM VALUTE ORDER BY VALUTA"),
                            RecordsetType::Snapshot);
}

// The recordset must stand on the row to edit. Amounts come from the _VAL columns, which hold the
// figures before conversion. The factor and the client's excluded months are not filled here and
// stay empty.
DatiScadenza LeggiScadenzaDaModificare(const db::Recordset& rs) {
    DatiScadenza d;
    d.codcli = leggi(rs, "CODCLI").toString();
    d.ditta = leggi(rs, "DITTA").toString();
    d.agente = leggi(rs, "AGENTE").toString();
    d.agenzia = leggi(rs, "AGENZIA").toString();
    d.tipo = leggi(rs, "TIPO").toString();
    d.numFat = leggi(rs, "NUMFAT").toString();
    d.datFat = testoDi(leggi(rs, "DATFAT"));
    d.scadenza = testoDi(leggi(rs, "SCADENZA"));
    d.importo = testoDi(leggi(rs, "IMPORTO_VAL"));
    d.provvAg = testoDi(leggi(rs, "TOTPROV_VAL"));
    d.provvSubAg = testoDi(leggi(rs, "TOTPROVSUB_VAL"));
    d.banca = leggi(rs, "BANCA").toString();
    d.agenziaBanca = leggi(rs, "AGENZIABANCA").toString();
    d.iban = leggi(rs, "IBAN").toString();
    d.note = leggi(rs, "ANNOT").toString();
    d.valuta = leggi(rs, "VALUTA").toString();
    return d;
}

std::optional<ValutaScelta> LeggiValuta(const db::Recordset& valute) {
    if (!valute.isOpen() || valute.eof() || valute.bof()) return std::nullopt;
    ValutaScelta v;
    v.valuta = valute.value(QStringLiteral("VALUTA")).toString();
    // The 0 is the fallback for a CONV that gives no number. The text is made in single precision,
    // the same precision ScriviScadenza uses for the factor.
    v.fattore = vb::singleText(common::LeggiValoreNumerico(valute.value(QStringLiteral("CONV")), 0));
    v.fisso = valute.value(QStringLiteral("TIPO")).toString() == u"F";
    return v;
}

// The data changes only when every check passes; after a failure it is just as the user typed it.
CampoScadenza ControllaDatiScadenza(DatiScadenza& d, ui::Prompter& prompter) {
    for (const Controllo& c : kControlli)
        if (c.fallisce(d)) {
            prompter.msgBox(QStringLiteral("Inserimento errato :\n\n") +
                                QString::fromUtf8(c.messaggio) + QStringLiteral(" !!!"),
                            ui::vbInformation);
            return c.campo;
        }
    // Commissions are optional, so "" or "abc" turns into "0" without a message. This also means
    // numero later receives only numeric text for them.
    for (QString* p : {&d.provvAg, &d.provvSubAg})
        if (!eNumero(*p)) *p = QStringLiteral("0");
    return CampoScadenza::Nessuno;
}

std::optional<QDate> DataFuoriMesiEsclusi(const QDate& scadenza, const QString& mesi,
                                          ui::Prompter& prompter) {
    // If 15/08/2024 were moved to 15/09/2024, Yes would return the September date, No the August
    // one and Cancel nullopt. When the date does not move, no question is asked.
    const QDate proposta = common::PosticipaMesiEsclusi(scadenza, mesi);
    if (proposta == scadenza) return scadenza;
    const int r = prompter.msgBox(
        QString::fromUtf8("Attenzione !!!\nLa data di scadenza impostata si riferisce ad un mese "
                          "in cui il cliente non è disposto a pagare.\nImpostare la data al ") +
            proposta.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" ?"),
        ui::vbYesNoCancel | ui::vbDefaultButton3 | ui::vbInformation);
    if (r == ui::vbCancel) return std::nullopt;
    return r == ui::vbYes ? proposta : scadenza;
}

void ScriviScadenza(db::Database& db, db::Recordset& rs, bool nuova, const DatiScadenza& d,
                    const QDate& scadenza) {
    // The factor is narrowed to single precision before use: "0.1" becomes about 0.10000000149.
    // FATTCONV and all converted amounts share this one value, so they agree with each other.
    const double f = static_cast<float>(numero(d.fattore));
    const double importo = numero(d.importo);
    const double provv = numero(d.provvAg);
    const double provvSub = numero(d.provvSubAg);
    // The commit comes after the update, so an error thrown on the way leaves this function
    // without committing.
    db::Transaction tx(db);
    // What was paid stays; the rest follows the new amount.
    const double pagato = nuova ? 0 : common::readNumberExact(leggi(rs, "PAGATO_VAL"), 0);
    // The paid figures are read from the current row before addNew or edit starts; a new due date
    // begins with 0 for both.
    const double saldato = nuova ? 0 : common::readNumberExact(leggi(rs, "PARTESALDATA_VAL"), 0);
    if (nuova)
        rs.addNew();
    else
        rs.edit();
    const auto metti = [&rs](const char* nome, const QVariant& v) { rs.setValue(campo(rs, nome), v); };
    metti("CODCLI", d.codcli);
    metti("DITTA", d.ditta);
    metti("AGENTE", d.agente);
    metti("AGENZIA", d.agenzia);
    // The payment code is cut to 40 characters before it is written.
    metti("TIPO", d.tipo.left(40));
    metti("NUMFAT", d.numFat);
    metti("DATFAT", data(d.datFat));
    metti("SCADENZA", scadenza);
    metti("VALUTA", d.valuta);
    metti("FATTCONV", f);
    // Writes an amount twice: as given under the _VAL name, and multiplied by the factor under the
    // plain name. With factor 0.5, an IMPORTO of 100 stores 100 in IMPORTO_VAL and 50 in IMPORTO.
    const auto twin = [&](const char* nome, double v) {
        const QString base = campo(rs, nome);
        rs.setValue(campo(rs, (QByteArray(nome) + "_VAL").constData()), v);
        rs.setValue(base, v * f);
    };
    twin("IMPORTO", importo);
    twin("TOTPROV", provv);
    twin("TOTPROVSUB", provvSub);
    // The open part is worked out again from the new amount: raising 500 to 600 with 200 already
    // paid leaves 400 open.
    twin("PARTEAPERTA", importo - pagato);
    twin("PAGATO", pagato);
    twin("PARTESALDATA", saldato);
    // Share of the commission matured by what was paid. With 200 paid out of 500 it is 0.4, so a
    // commission of 50 gives a VALPROV_VAL of 20. The test on importo avoids a division by zero.
    const double q = pagato == 0 || importo == 0 ? 0 : pagato / importo;
    twin("VALPROV", common::ArrotondaValore(provv * q, 4));
    twin("VALPROVSUB", common::ArrotondaValore(provvSub * q, 4));
    // Only an edit recomputes the state, since it depends on the new amount against what was paid.
    // A new row gets no SALDATA value here.
    if (!nuova) metti("SALDATA", common::StatoSaldata(importo, pagato));
    metti("ANNOT", testoOppureNull(d.note));
    metti("BANCA", testoOppureNull(d.banca));
    metti("AGENZIABANCA", testoOppureNull(d.agenziaBanca));
    metti("IBAN", testoOppureNull(d.iban));
    rs.update();
    tx.commit();
}

}  // namespace ordivo::accounts
