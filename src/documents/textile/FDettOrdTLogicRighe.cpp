// Amounts from the list are converted once into each currency; a checked cell's failing step
// is skipped, as the grid never stops on one, except for the product code.
#include "documents/textile/FDettOrdTLogicRighe.h"

#include "documents/linetools/UltimaRiga.h"
#include "documents/textile/FDettOrdTLogic.h"

#include "common/CompletaData.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

namespace ordivo::documents::textile {

namespace {

// Fills, checks and totals the rows of a textile document. CompletaInsProdotto copies a product
// into the row and may hand the amounts over to the last-price callback; RicavaUltimoPrezzo takes
// them from an earlier DETT_ORD row. ControllaColonna judges an edited cell, rewrites its text and
// saves the dependent fields, after which riconteggiaDopo and rileggiDopo tell what to refresh.
// The MODMANUALE flag links these steps: a net amount typed by hand sets it, it then blocks price
// and percent discounts, and completion from the list clears it.
QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

float numero(const db::Recordset& r, const char* campo, float predefinito) {
    return common::LeggiValoreNumerico(r.value(campo), predefinito);
}

// Null stays Null, so an amount missing from the source is not stored as 0.
QVariant perFattore(const QVariant& v, double f) {
    if (v.isNull()) return {};
    return v.toDouble() * f;
}

// Only ordivo::Error is swallowed; other exceptions go through. Whatever the step did before it
// failed remains. A return inside the step leaves the step, not the method around it.
template <class F> void passo(F&& f) {
    try {
        f();
    } catch (const ordivo::Error&) {
    }
}

// Opens an edit only when none is open, so values set earlier and not yet saved stay part of the
// same update.
void inModifica(db::Recordset& row) {
    if (row.editMode() == db::EditMode::None) row.edit();
}

std::optional<double> numeroDi(const QString& t) { return vb::parseNumber(t); }

bool in(int c, std::initializer_list<int> l) {
    for (int x : l)
        if (x == c) return true;
    return false;
}

// The position in this table is the column number used by ColonnaT and by the plain ranges in
// ControllaColonna and riconteggiaDopo. Moving or inserting an entry means changing all of them.
const std::array<ColonnaGriglia, 31> kColonne = {{
    {"Riga", "RIGA", "General Number"}, {"Codice", "CODPRO", ""},
    {"Articolo", "COD_AGENTE", ""}, {"h cm.", "T01", ""}, {"Descrizione", "DESCR", ""},
    {"Tipo Richiesta", "RICHIESTA", ""}, {"Disegno", "DISEGNO", ""},
    {"Variante", "VARIANTE", ""}, {"Q.tà  mt.", "QTA", "Standard"},
    {"Prezzo unitario", "PREZZO_VAL", "###,###,##0.0###;;0"},
    {"Data Consegna", "DATCONS", "Medium Date"}, {"Q.tà Minima", "QTAMIN", ""},
    {"Data Conferma", "DATCONF", "Medium Date"}, {"Q. Confer.", "QTCONF", "General Number"},
    {"Q. Cons.", "LIB2", "Standard"}, {"Importo  ", "IMPORTO_VAL", "###,###,##0.0#;;0"},
    {"Importo Netto", "IMPNETTO_VAL", "###,###,##0.0#;;0"},
    {"Conf. pz.", "CONFEZIONE", "Standard"}, {"Sc..1 %", "SCONTO", "Standard"},
    {"Sc. 2 %", "SC2", "Standard"}, {"Sc. 3 %", "SC3", "Standard"},
    {"Sc. 4 %", "SC4", "Standard"}, {"Sc. 5 %", "SC5", "Standard"},
    {"Sc. Assoluto.", "SCLIRE_VAL", "###,###,##0.0###;;0"}, {"IVA %", "LIB1", "General Number"},
    {"Costo", "COSTO_VAL", "###,###,##0.0###;;0"},
    {"Imp. Fabb. ", "IMPFAB_VAL", "###,###,##0.0###;;0"}, {"Prov.age.", "PROVV", ""},
    {"Prov.sub.", "PROVSUBP", ""}, {"Peso Unit.", "PESO", "General Number"},
    {"Calcolo altri dati", "NOSCONTO", "\\S\\I;\\N\\O"},
}};

// A column outside the table gives an empty name, which ControllaColonna accepts without any
// check.
const char* campoColonna(int c) {
    return c >= 0 && c < int(kColonne.size()) ? kColonne[size_t(c)].field : "";
}

// Same order as the five scFisso boxes: index 0 is SCONTO, index 4 is SC5.
const char* const kSconti[] = {"SCONTO", "SC2", "SC3", "SC4", "SC5"};

}  // namespace

const std::array<ColonnaGriglia, 31>& colonneGriglia() { return kColonne; }

// The first entry matters: tipoMostrato falls back to it for a row whose type is not in the list.
QStringList tipiRichiesta(const QString& tipo) {
    if (tipo == QLatin1String(kOrdine)) return {kOrdine, kDispOrdine, "Opzione"};
    if (tipo == QLatin1String(kOfferta)) return {kOfferta};
    if (tipo == QLatin1String(kOrdCampionario)) return {"Tipo/c.c.", "Tirelle", "Tagli", "Pz./Tipo"};
    if (tipo == QLatin1String(kAnnullamento)) return {kAnnullamento};
    if (tipo == QLatin1String(kImpegnoGreggio)) return {kImpegnoGreggio};
    return {};
}

// An empty list also gives 0, so the caller has to know that the list has entries before using the
// position.
int tipoMostrato(const QStringList& tipi, const QVariant& richiesta) {
    const int i = tipi.indexOf(testo(richiesta));
    return i < 0 ? 0 : i;
}

QString richiestaScelta(const QString& tipo, const QString& corrente) {
    if (tipo == QLatin1String(kImpegnoGreggio) || tipo == QLatin1String(kAnnullamento))
        return tipo;
    return corrente;
}

// The key becomes -1, so RicavaDispOrdine no longer counts this row's metres for the commitment it
// was linked to.
void scollegaGreggio(db::Recordset& row) {
    inModifica(row);
    row.setValue("ID_KEY_GREGGIO", -1);
    row.setValue("NUM_ORD_GREGGIO", QString());
    row.setValue("DATA_ORD_GREGGIO", QVariant());
    row.setValue("RIGA_GREGGIO", -1);
    row.update();
}

// Works in two stages: first the fields that identify the product, then the amounts, either from
// the last-price callback or from the list. The lookup is finished before the row is opened for
// editing, which is why a missing product leaves it unchanged.
bool CompletaInsProdotto(db::Database& main, const RsListino& listino, db::Recordset& row,
                         const QString& CdProd, const QString& CdForn, const ContestoRigaT& c,
                         ui::Prompter& prompter) {
    db::Recordset p;
    if (c.multiDitta && CdForn.isEmpty()) {
        // The search carries no firm here, so several firms may answer to one code. The recordset
        // is not moved, and the user is told which product is taken.
        p = cercaProdotti(main, listino, "CODICE", CdProd, QString());
        if (!p.eof() && p.recordCount() > 1)
            prompter.msgBox(QString::fromUtf8(
                                "Attenzione esiste + di un prodotto con il codice immesso.\r"
                                "Di questi ne verrà selezionato il primo. Per includere gli "
                                "altri si consiglia di effettuare una selezione dalla lista "
                                "prodotti."),
                            ui::vbInformation);
    } else {
        p = cercaProdotti(main, listino, "CODICE", CdProd, CdForn);
    }
    if (p.eof()) {
        prompter.msgBox("Prodotto inesistente nel listino <<" + c.descrListino + ">>",
                        ui::vbInformation);
        return false;
    }
    inModifica(row);
    scriviAdattato(row, "CODPRO", p.value("CODICE"));
    scriviAdattato(row, "DESCR", p.value("DESCR"));
    scriviAdattato(row, "DITTA", p.value("FORNITORE"));
    const float confezione = numero(p, "CONFEZIONE", 1);
    // A pack size of 0 in the list is stored as 1.
    row.setValue("CONFEZIONE", confezione == 0 ? 1.0f : confezione);
    scriviAdattato(row, "COD_AGENTE", testo(p.value("COD_AGENTE")));
    row.setValue("QTAMIN", p.value("QTAMIN"));
    scriviAdattato(row, "UNM", p.value("UNM"));
    row.setValue("QTCONF", 0);
    scriviAdattato(row, "RICHIESTA", c.tipoRichiesta);
    // An empty date box leaves the row's own delivery date in place.
    if (!c.txtDatCons.isNull()) row.setValue("DATCONS", c.txtDatCons);
    scriviAdattato(row, "Taglia", p.value("RANGETAGLIA"));
    // Must come after CODPRO and DITTA are set, because RicavaUltimoPrezzo searches by them. On
    // true the method ends without an update(), so the callback must have saved the row; on false
    // it must leave the edit open, as the lines below go on writing into it.
    if (c.ultimoPrezzo && c.ultimoPrezzo(row)) return true;

    // Both prices start from the list amount, each with its own factor. A list price of 10 with
    // fattConvListino 2 and rapportoListinoDoc 0.5 gives PREZZO 20 and PREZZO_VAL 5. The other
    // pairs with and without _VAL work the same way.
    row.setValue("PREZZO", perFattore(p.value("PREZZO"), c.fattConvListino));
    row.setValue("PREZZO_VAL", perFattore(p.value("PREZZO"), c.rapportoListinoDoc));
    row.setValue("T01", p.value("PALLET"));
    for (int i = 0; i < 5; ++i) {
        // With fixed discounts on, all five boxes replace the list's discounts, even a box that
        // reads as 0. RicavaUltimoPrezzo differs: there a 0 lets the earlier row's discount
        // through.
        if (c.scontoFisso)
            row.setValue(kSconti[i], common::LeggiValoreNumerico(QVariant(c.scFisso[size_t(i)]), 0));
        else
            row.setValue(kSconti[i], p.value(kSconti[i]));
    }
    scriviAdattato(row, "LINEA", p.value("LINEA"));
    scriviAdattato(row, "COD_TIPO", p.value("COD_TIPO"));
    row.setValue("SCLIRE", perFattore(p.value("SCONTOLIRE"), c.fattConvListino));
    row.setValue("IMPFAB", perFattore(p.value("IMPFAB"), c.fattConvListino));
    row.setValue("SCLIRE_VAL", perFattore(p.value("SCONTOLIRE"), c.rapportoListinoDoc));
    row.setValue("IMPFAB_VAL", perFattore(p.value("IMPFAB"), c.rapportoListinoDoc));
    row.setValue("LIB1", p.value("IVA"));
    row.setValue("PESO", p.value("PESO"));
    scriviAdattato(row, "CODPRO_LISTINO", testo(p.value("CODPRO_LISTINO")));
    row.setValue("COSTO_VAL", perFattore(p.value("COSTO"), c.rapportoListinoDoc));
    row.setValue("PROVV", numero(p, "PROVV", 0));
    // For a direct client the list's PROVSUB is ignored and 0 is stored.
    row.setValue("PROVSUBP", c.clienteDiretto ? 0.0f : numero(p, "PROVSUB", 0));
    // Lifts the block that a net amount typed by hand puts on price and percent discounts.
    row.setValue("MODMANUALE", false);
    row.update();
    return true;
}

// Reads CODPRO, DITTA and LIB3 from the row, so they must be set before the call. LIB3 holds the
// document kind and is compared with TIPODEP when the earlier header is looked up.
bool RicavaUltimoPrezzo(db::Database& main, db::Recordset& row, const ContestoUltimoPrezzo& c) {
    const QString tipo = testo(row.value("LIB3"));
    QString sql = "SELECT * FROM DETT_ORD WHERE CODCLI = ? AND CODPRO = ? AND DITTA = ? "
                  "AND LIB3 = ?";
    QVariantList params{c.CodCli, testo(row.value("CODPRO")), testo(row.value("DITTA")), tipo};
    // A text that does not read as dd/MM/yyyy, an empty one included, sets no limit and the search
    // covers all dates.
    const QDate limite = QDate::fromString(c.DataUltOrd.trimmed(), "dd/MM/yyyy");
    if (limite.isValid()) {
        sql += " AND DATA >= ?";
        params << QVariant(limite.startOfDay());
    }
    db::Recordset prec = main.openRecordset(sql, db::RecordsetType::Snapshot, params);
    // The query has no ORDER BY, so the order in which rows arrive means nothing; the choice is
    // left to posizioneUltimaRiga.
    const std::optional<int> posizione = posizioneUltimaRiga(prec, c.TxtNum, c.TxtData);
    if (!posizione) return false;
    prec.setAbsolutePosition(*posizione);

    // An earlier header no longer found leaves the amounts as they were: factor 1.
    double f = 1;
    passo([&] {
        db::Recordset h = main.openRecordset(
            "SELECT VALUTA, FATTCONV FROM VENDITE WHERE CODCLI = ? AND NUMORD = ? AND DATA = ? "
            "AND TIPODEP = ?",
            db::RecordsetType::Snapshot,
            {c.CodCli, prec.value("NUMORD"), prec.value("DATA"), tipo});
        // Within one currency the amounts are taken over as they are, even if the two documents
        // have different FATTCONV.
        if (h.eof() || testo(h.value("VALUTA")) == c.valutaDocumento) return;
        const QVariant fc = h.value("FATTCONV");
        // Goes from the earlier document's currency to the base and on to this document's:
        // FATTCONV 2 there and 4 here give 0.5, so an amount of 10 becomes 5. A Null or 0 factor
        // keeps f at 1 and avoids a division by zero.
        if (!fc.isNull() && c.FattConvDocumento != 0) f = fc.toDouble() / c.FattConvDocumento;
    });
    inModifica(row);
    // Each field is a step of its own, so one that cannot be written does not keep the others from
    // being copied. Amounts in base currency are copied, while those ending in _VAL are multiplied
    // by f.
    auto copia = [&](const char* campo) { passo([&] { row.setValue(campo, prec.value(campo)); }); };
    auto converti = [&](const char* campo) {
        passo([&] { row.setValue(campo, perFattore(prec.value(campo), f)); });
    };
    copia("PREZZO");
    converti("PREZZO_VAL");
    for (int i = 0; i < 5; ++i) {
        passo([&] {
            const float fisso = common::LeggiValoreNumerico(QVariant(c.scFisso[size_t(i)]), 0);
            row.setValue(kSconti[i], fisso != 0 ? QVariant(fisso) : prec.value(kSconti[i]));
        });
    }
    copia("QTA");
    copia("LIB1");
    copia("SCLIRE");
    copia("IMPFAB");
    converti("SCLIRE_VAL");
    converti("IMPFAB_VAL");
    copia("PESO");
    passo([&] {
        // A Null in the earlier row keeps the value the row already has.
        if (!prec.value("QOMAG").isNull()) row.setValue("QOMAG", prec.value("QOMAG"));
    });
    converti("COSTO_VAL");
    copia("PROVV");
    copia("PROVSUBP");
    passo([&] { row.setValue("CONFEZIONE", numero(prec, "CONFEZIONE", 1)); });
    copia("NOSCONTO");
    // Outside the skipped steps on purpose of the result: an error while saving reaches the caller
    // instead of passing for success.
    row.update();
    return true;
}

// The accepted value is the text left in cella, so the caller must use that and not what was
// typed. A refusal does not undo a rewritten text: a refused product code stays in upper case. The
// order counts, since the emptied number of step 1 has to be "0" before step 5 tests it, and step
// 5 has to pass before step 7 clears any discount.
bool ControllaColonna(CellaRiga& cella, db::Recordset& rows, const ContestoCellaT& x,
                      ui::Prompter& prompter) {
    const int col = cella.colonna;
    const QString campo = QString::fromLatin1(campoColonna(col));
    if (campo.isEmpty()) return true;
    // 1. An emptied number is 0; texts and dates stay as they are.
    passo([&] {
        const db::FieldType t = rows.field(campo).type;
        if (cella.testo.trimmed().isEmpty() && t != db::FieldType::Text &&
            t != db::FieldType::Memo && t != db::FieldType::Date)
            cella.testo = "0";
    });
    // 2. Texts cut to their field.
    if (col >= 1 && col <= 7) {
        passo([&] {
            // A field that reports no size is left uncut.
            const db::Field& f = rows.field(campo);
            if (f.type == db::FieldType::Text && f.size > 0) cella.testo = cella.testo.left(f.size);
        });
    }
    // 3. A row number typed: the row holding it takes the edited row's old number.
    if (col == cRiga) {
        const std::optional<double> n = numeroDi(cella.testo);
        if (!n) return false;
        // Decimals are dropped, so 2.7 counts as row 2, and the cell's text is rewritten to match.
        const int nuovo = int(*n);
        passo([&] {
            const QVariant vecchio = rows.value("RIGA");
            const db::Bookmark qui = rows.bookmark();
            db::Recordset copia = rows.clone();
            // If row 5 is renumbered 2, the row that held 2 becomes 5 and the numbers stay
            // distinct. The bookmark test skips the edited row itself. The loop runs on a clone,
            // so the grid's current row does not move. When no row holds the number, nothing is
            // swapped.
            for (copia.moveFirst(); !copia.eof(); copia.moveNext()) {
                if (copia.bookmark() == qui || copia.value("RIGA").isNull() ||
                    copia.value("RIGA").toInt() != nuovo)
                    continue;
                copia.edit();
                copia.setValue("RIGA", vecchio);
                copia.update();
                break;
            }
        });
        cella.testo = QString::number(nuovo);
        return true;
    }
    // 4. A product code.
    if (col == cCodice) {
        cella.testo = cella.testo.toUpper();
        bool ok = false;
        try {
            // Here an error refuses the edit, unlike in the skipped steps, and so does a missing
            // callback. storico is called afterwards in either case, and its own errors do not
            // change the answer.
            ok = x.completa && x.completa(rows, cella.testo);
        } catch (const ordivo::Error&) {
            ok = false;
        }
        passo([&] {
            if (x.storico) x.storico(rows);
        });
        return ok;
    }
    // 5. Numbers.
    const bool numerica = col == cQta || col == cPrezzo || col == cQtaMinima ||
                          (col >= cQtaConf && col <= 29);
    if (numerica && !numeroDi(cella.testo)) {
        prompter.msgBox("Il dato deve essere numerico", ui::vbInformation, QString());
        return false;
    }
    // 6. The quantity.
    if (col == cQta) {
        passo([&] {
            // Only Null fields are filled, so quantities already confirmed or delivered are kept,
            // and a row with both present is not opened for editing.
            const bool senzaCons = rows.value("LIB2").isNull();
            const bool senzaConf = rows.value("QTCONF").isNull();
            if (!senzaCons && !senzaConf) return;
            inModifica(rows);
            if (senzaCons) rows.setValue("LIB2", 0);
            if (senzaConf) rows.setValue("QTCONF", 0);
            rows.update();
        });
        const double q = numeroDi(cella.testo).value_or(0);
        passo([&] {
            const float minimo = numero(rows, "QTAMIN", 0);
            // Only a warning: with a minimum of 50, a typed 30 shows the message and is still
            // accepted. A minimum of 0 means there is none to check.
            if (x.tipoDocumento == QLatin1String(kOrdine) && minimo > 0 && minimo > q)
                prompter.msgBox(QString::fromUtf8("Attenzione: la quantità ordinata è al di sotto "
                                                  "della quantità minima ordinabile"),
                                ui::vbOKOnly, QString());
        });
        // Cancellations carry negative quantities: "12" becomes "-12", while 0 and numbers already
        // negative stay as typed.
        if (x.tipoDocumento == QLatin1String(kAnnullamento) && q > 0)
            cella.testo = vb::numberText(-q);
    }
    // 7. A net amount typed by hand replaces every discount.
    if (col == cImportoNetto && cella.testo != testo(cella.precedente)) {
        passo([&] {
            inModifica(rows);
            for (const char* s : kSconti) rows.setValue(s, 0);
            rows.setValue("SCLIRE", 0);
            rows.setValue("SCLIRE_VAL", 0);
            rows.setValue("MODMANUALE", true);
            rows.update();
        });
    }
    // 8. Such a row keeps its price and percent discounts.
    if ((col == cPrezzo || (col >= cSconto1 && col <= cSconto5)) &&
        rows.value("MODMANUALE").toBool()) {
        prompter.msgBox("Per tale prodotto dell'ordine e' gia' stata fatta "
                        "un'immissione manuale dell'imponibile, per cui non e' possibile "
                        "introdurre degli sconti,modificare il prezzo unitario o modificare il "
                        "codice dell'articolo.",
                        ui::vbInformation, "Errore di immisssione");
        return false;
    }
    // 9. Yes or no.
    if (col == cCalcolo)
        cella.testo = cella.testo.startsWith(QLatin1Char('S'), Qt::CaseInsensitive) ? "-1" : "0";
    // 10. Dates, completed; emptied only through the date prompt.
    if (col == cDataConsegna || col == cDataConferma) {
        const QString d = common::CompletaData(cella.testo);
        // A text that cannot be completed to a date refuses the edit and leaves the cell's text as
        // typed.
        if (d.isEmpty()) return false;
        cella.testo = d;
    }
    return true;
}

// True for columns 1, 5, 8, 9 and 14 to 30. Dates, the minimum and the confirmed quantity do not
// trigger a recount.
bool riconteggiaDopo(int c) { return in(c, {cCodice, cRichiesta, cQta, cPrezzo}) || (c >= 14 && c <= 30); }

// A changed row number matters only for a row that already has a product code.
bool rileggiDopo(int c, const db::Recordset& row) {
    if (c == cRichiesta) return true;
    return c == cRiga && !testo(row.value("CODPRO")).isEmpty();
}

// The lone "-" is tested before the leading "-", otherwise it would clear every row: "-" clears
// the current row, "--" clears all of them, and a date such as 05/03/2024 is set on all. An empty
// answer changes nothing.
RispostaData leggiRispostaData(const QString& risposta) {
    RispostaData r;
    const QString t = risposta.trimmed();
    if (t.isEmpty()) return r;
    if (t == QLatin1String("-")) {
        r.tipo = RispostaData::CancellaRiga;
    } else if (t.startsWith(QLatin1Char('-'))) {
        r.tipo = RispostaData::CancellaTutte;
    } else {
        const QString d = common::CompletaData(t);
        r.data = QDate::fromString(d, "dd/MM/yyyy");
        // A text that could not be completed gives an invalid date here and so ends as NonValida.
        r.tipo = r.data.isValid() ? RispostaData::ImpostaTutte : RispostaData::NonValida;
    }
    return r;
}

bool applicaRispostaData(db::Recordset& rows, const QString& campo, const RispostaData& r) {
    if (r.tipo == RispostaData::Niente || r.tipo == RispostaData::NonValida) return false;
    if (r.tipo == RispostaData::CancellaRiga) {
        inModifica(rows);
        rows.setValue(campo, QVariant());
        rows.update();
        return true;
    }
    // Clearing all rows and setting all rows share the loop below; for clearing, the value is
    // Null.
    const QVariant valore = r.tipo == RispostaData::ImpostaTutte
                                ? QVariant(r.data.startOfDay()) : QVariant();
    // Walking a clone leaves the caller's current row where it was. Each row is saved on its own,
    // so an error halfway goes to the caller with the earlier rows already changed.
    db::Recordset copia = rows.clone();
    for (copia.moveFirst(); !copia.eof(); copia.moveNext()) {
        copia.edit();
        copia.setValue(campo, valore);
        copia.update();
    }
    return true;
}

double totaleSpese(const db::Recordset& h) {
    // In double precision: large totals keep their cents.
    double t = 0;
    for (const char* f : {"SPIMBALLO_VAL", "SPTRASPORTO_VAL", "SPVARIE_VAL"}) {
        const QVariant v = h.value(f);
        if (v.isNull()) continue;
        // Amounts held as text go through vb::parseNumber, and text that is no number adds 0. Null
        // amounts are skipped.
        if (v.typeId() == QMetaType::QString)
            t += vb::parseNumber(v.toString()).value_or(0);
        else
            t += v.toDouble();
    }
    return t;
}

// The expenses are summed afresh from the header at each call, so the header must have been
// recounted before.
TotaliTestata totaliPannello(const db::Recordset& h, double totaleSconti) {
    return totaliTestata(h, totaleSconti, totaleSpese(h), 0);
}

}  // namespace ordivo::documents::textile
