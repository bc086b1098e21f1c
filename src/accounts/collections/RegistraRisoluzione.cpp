// A collection, its links to due dates and what a link does to a due date's settlement fields.
#include "accounts/collections/RegistraRisoluzione.h"

#include "common/ArrotondaValore.h"
#include "common/LeggiValoreNumerico.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

namespace ordivo::accounts {

namespace {

using db::RecordsetType;

// Saves a collection as a row of RISOLTI and ties it to a due date of PAGAM by a row of
// PAGAM_RISOLTI. The link needs the IDRIS that RegistraIncasso returns, so the collection has to
// be saved first. AggiungiCollegamento also updates the due date's paid and open amounts, whereas
// IncassoAutomatico records an amount already paid there and leaves the due date unchanged. Fields
// ending in _VAL hold amounts before conversion; their namesakes without it hold amounts after
// conversion by FATTCONV.
double num(const db::Recordset& rs, const char* campo) {
    return common::readNumberExact(rs.value(QString::fromLatin1(campo)), 0);
}

void imposta(db::Recordset& rs, const char* campo, const QVariant& valore) {
    rs.setValue(QString::fromLatin1(campo), valore);
}

// An empty text is stored as no value, as the collection windows leave untouched fields.
QVariant testo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// IMPORTO is worked out here from the unconverted amount, so callers pass only that: 200 at a
// factor of 0.5 is stored as 200 and 100.
void scriviCollegamento(db::Database& db, int idPag, int idRis, const QVariant& valuta,
                        double fattore, double importoVal, const QVariant& tipo) {
    db.execute(QStringLiteral("INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS, VALUTA, FATTCONV, "
                              "IMPORTO_VAL, IMPORTO, TIPO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               db::ExecuteMode::FailOnError,
               {idPag, idRis, valuta, fattore, importoVal, importoVal * fattore, tipo});
}

db::Recordset scadenza(db::Database& db, int idPag) {
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM PAGAM WHERE IDPAG = ?"),
                                        RecordsetType::Dynaset, {idPag});
    // A missing due date throws here, so callers can read and edit the row without checking for
    // one.
    if (rs.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
    return rs;
}

}  // namespace

db::Recordset ApriTipiRisoluzione(db::Database& db) {
    return db.openRecordset(QStringLiteral("SELECT COD, DESCR FROM TIPRISOL ORDER BY DESCR"),
                            RecordsetType::Snapshot);
}

double FattoreConversione(const QVariant& valore) {
    // The factor is narrowed to single precision before use, so 0.1 becomes about 0.1000000015.
    // Taking every due date's factor through here keeps its conversions consistent with each
    // other.
    return static_cast<float>(common::readNumberExact(valore, 0));
}

int RegistraIncasso(db::Database& db, const Incasso& i) {
    // Opened only to append, so the condition avoids fetching the existing collections.
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM RISOLTI WHERE IDRIS = 0"),
                                        RecordsetType::Dynaset);
    rs.addNew();
    imposta(rs, "DITTA", testo(i.ditta));
    imposta(rs, "CODCLI", testo(i.codcli));
    // With testiVuoti an empty text is stored as empty text, and a null QString is made empty
    // first; without it an empty text becomes no value. BANCA and NUMERO differ: without the flag
    // they are passed on as they are, not through testo.
    const auto scritto = [&](const QString& t) {
        return i.testiVuoti ? QVariant(t.isNull() ? QStringLiteral("") : t) : testo(t);
    };
    imposta(rs, "CODICE", scritto(i.codice));
    imposta(rs, "DESCRTIPO", scritto(i.descrTipo));
    imposta(rs, "BANCA", i.testiVuoti ? scritto(i.banca) : QVariant(i.banca));
    imposta(rs, "NUMERO", i.testiVuoti ? scritto(i.numero) : QVariant(i.numero));
    imposta(rs, "VALUTA", testo(i.valuta));
    imposta(rs, "FATTCONV", i.fattConv);
    imposta(rs, "IMPORTO_VAL", i.importoVal);
    // An amount given by the caller wins over the product, which lets IncassoAutomatico keep the
    // due date's own figure.
    imposta(rs, "IMPORTO", i.importo.isNull() ? i.importoVal * i.fattConv : i.importo.toDouble());
    // Without an allowance neither field is set, which is not the same as storing 0.
    if (!i.abbuonoVal.isNull()) {
        imposta(rs, "ABBUONO_VAL", i.abbuonoVal.toDouble());
        imposta(rs, "ABBUONO", i.abbuonoVal.toDouble() * i.fattConv);
    }
    imposta(rs, "CONTANTI", i.contanti);
    // A new collection starts as N; DistinteInviate picks only rows marked S.
    imposta(rs, "FLAG", QStringLiteral("N"));
    imposta(rs, "ANNOT", i.annot);
    imposta(rs, "DATA", i.data);
    imposta(rs, "DATAASS", i.data);
    imposta(rs, "MULTIPLA", i.multipla);
    rs.update();
    // Goes to the row just saved, so that the IDRIS read next is the new one.
    rs.setBookmark(rs.lastModified());
    return rs.value(QStringLiteral("IDRIS")).toInt();
}

void AggiungiCollegamento(db::Database& db, int idPag, int idRis, bool chiude, double importo,
                          const QVariant& data) {
    db::Recordset due = scadenza(db, idPag);
    const double totale = num(due, "IMPORTO_VAL");
    // Taken before any field changes, as both branches need the amount still open. With a total of
    // 100 and 30 paid it is 70.
    const double aperto = totale - num(due, "PAGATO_VAL");
    double collegato = importo;
    due.edit();
    imposta(due, "DATPAG", data);
    if (chiude) {
        // When closing, the importo passed in is not used: the link carries whatever was still
        // open, 70 in the example, and the paid amount becomes the full total.
        collegato = aperto;
        for (const char* c : {"PAGATO_VAL", "PARTESALDATA_VAL"}) imposta(due, c, totale);
        imposta(due, "PARTEAPERTA_VAL", 0.0);
        imposta(due, "SALDATA", QStringLiteral("S"));
        imposta(due, "VALPROV_VAL", num(due, "TOTPROV_VAL"));
        imposta(due, "VALPROVSUB_VAL", num(due, "TOTPROVSUB_VAL"));
    } else {
        // A part payment: with a total of 100, 30 paid and importo 20, paid becomes 50 and open
        // 50. An importo above the open amount is not cut and makes the open part negative.
        const double pagato = num(due, "PAGATO_VAL") + importo;
        imposta(due, "PAGATO_VAL", pagato);
        imposta(due, "PARTESALDATA_VAL", num(due, "PARTESALDATA_VAL") + importo);
        imposta(due, "PARTEAPERTA_VAL", aperto - importo);
        imposta(due, "SALDATA", common::StatoSaldata(totale, pagato));
        // Guards the division. The two amounts follow the share paid so far, not just this
        // payment: 50 of 100 paid turns a TOTPROV_VAL of 8 into 4. With a total of 0 they keep
        // their previous values.
        if (totale != 0) {
            imposta(due, "VALPROV_VAL",
                    common::ArrotondaValore(num(due, "TOTPROV_VAL") * pagato / totale, 4));
            imposta(due, "VALPROVSUB_VAL",
                    common::ArrotondaValore(num(due, "TOTPROVSUB_VAL") * pagato / totale, 4));
        }
    }
    const double fattore = FattoreConversione(due.value(QStringLiteral("FATTCONV")));
    // Must come after both branches, as it reads back the _VAL fields they have just set and
    // rewrites each converted namesake from them.
    for (const char* c : {"PAGATO", "PARTESALDATA", "PARTEAPERTA", "VALPROV", "VALPROVSUB"}) {
        const QString nome = QString::fromLatin1(c);
        due.setValue(nome, common::readNumberExact(due.value(nome + QStringLiteral("_VAL")), 0) *
                               fattore);
    }
    const QVariant valuta = due.value(QStringLiteral("VALUTA"));
    due.update();
    // The link stores collegato, not importo, so that a closing link shows the amount it really
    // settled.
    scriviCollegamento(db, idPag, idRis, valuta, fattore, collegato,
                       chiude ? QStringLiteral("Saldo") : QStringLiteral("Acconto"));
}

int IncassoAutomatico(db::Database& db, int idPag, const QString& codice, const QString& descr,
                      const QVariant& data, bool testiVuoti) {
    const db::Recordset due = scadenza(db, idPag);
    const double fattore = FattoreConversione(due.value(QStringLiteral("FATTCONV")));
    const double pagatoVal = num(due, "PAGATO_VAL");
    Incasso i;
    i.ditta = due.value(QStringLiteral("DITTA")).toString();
    i.codcli = due.value(QStringLiteral("CODCLI")).toString();
    i.codice = codice;
    i.descrTipo = descr;
    i.data = data;
    i.valuta = due.value(QStringLiteral("VALUTA")).toString();
    i.fattConv = fattore;
    // The whole paid amount of the due date becomes the collection, so this is meant for one with
    // no collection behind it yet; RichiedeIncassoAutomatico makes that check.
    i.importoVal = pagatoVal;
    i.importo = num(due, "PAGATO");  // the due date's own base amount, not converted again
    i.annot = QStringLiteral("Documento generato automaticamente su importo inserito manualmente.");
    i.multipla = QStringLiteral("N");
    i.testiVuoti = testiVuoti;
    const int idRis = RegistraIncasso(db, i);
    // The link gets the same unconverted amount as the collection and no TIPO, unlike the links of
    // AggiungiCollegamento.
    scriviCollegamento(db, idPag, idRis, due.value(QStringLiteral("VALUTA")), fattore, pagatoVal,
                       QVariant());
    return idRis;
}

bool RichiedeIncassoAutomatico(db::Database& db, int idPag, double pagato) {
    // With nothing paid the answer is false at once and the database is not asked.
    return pagato != 0 && !common::ControllaPagamentoRisolto(db, idPag);
}

}  // namespace ordivo::accounts
