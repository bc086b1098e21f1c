// Change of the reference currency: the element list and the run.
#include "documents/conversions/FModValRifLogic.h"

#include "common/EsisteNumeroDocumento.h"
#include "documents/engine/RicalcolaDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"

namespace ordivo::documents {
namespace {

// Moves the archive to another reference currency by dividing amounts and factors by the
// conversion factor of the new currency. AvviaConversione checks the code, reads the factor, then
// walks the list built by InizializzaStruct inside one transaction. The tipo of an element picks
// its converter: the currency table, the documents with their recount, or a plain division of
// listed fields. The factor has to be read before the loop, because the first element already
// rewrites the CONV values of the currency table.
void AggiungiElementoModifica(std::vector<ElementoModifica>& elementi, int slot,
                              const QString& nomeTab, const QString& descrizione,
                              const QString& tipo, const QString& descrVal,
                              const QStringList& pCmp) {
    Q_ASSERT(slot >= 0 && slot <= 20);
    // The slot is the position in the list and in the run, so the vector grows to fit it. A
    // skipped slot would stay blank, with an empty tipo that no converter takes.
    if (static_cast<int>(elementi.size()) <= slot) elementi.resize(slot + 1);
    elementi[slot] = {nomeTab, descrizione, tipo, descrVal, pCmp};
}

// The callbacks are optional: an empty std::function would throw when called, hence the test.
void segnala(const AvanzamentoValRif& a, int valore, int massimo) {
    if (a.record) a.record(valore, massimo);
}

void convertiValute(db::Database& main, const QString& nuova, double fattore,
                    const AvanzamentoValRif& a) {
    // The new code is matched exactly, as the currency table spells it.
    db::Recordset rs = main.openRecordset(QStringLiteral("SELECT * FROM VALUTE"),
                                          db::RecordsetType::Dynaset);
    int n = 0;
    const int massimo = rs.recordCount();
    for (; !rs.eof(); rs.moveNext()) {
        rs.edit();
        // RIF is written on every row, so the former reference loses the flag in the same pass
        // that gives it to the new one.
        rs.setValue("RIF", rs.value("VALUTA").toString() == nuova);
        // With a factor of 2, the new currency goes from CONV 2 to 1 and a currency at 1 goes to
        // 0.5. A null CONV stays null instead of turning into 0.
        if (!rs.value("CONV").isNull()) rs.setValue("CONV", rs.value("CONV").toDouble() / fattore);
        rs.update();
        segnala(a, ++n, massimo);
    }
    // The main price list takes the new code here; its amounts in PRODOTTI are divided later in
    // the same transaction.
    main.execute(QStringLiteral("UPDATE LISTINI SET VALUTA=? WHERE ID_INTERNO='PRINCIPALE'"),
                 db::ExecuteMode::FailOnError, {nuova});
}

void convertiDocumenti(db::Database& main, const QString& tabella, const QString& tipo,
                       double fattore, const AvanzamentoValRif& a) {
    // The factors are divided in bulk before the recordset is opened, so the headers handed to the
    // recount already carry the new FATTCONV.
    main.execute(QStringLiteral("UPDATE ") + tabella + QStringLiteral(" SET FATTCONV=FATTCONV/?"),
                 db::ExecuteMode::FailOnError, {fattore});
    db::Recordset rs = main.openRecordset(QStringLiteral("SELECT * FROM ") + tabella,
                                          db::RecordsetType::Dynaset);
    const int massimo = rs.recordCount();
    int n = 0;
    RicalcoloAmbiente ambiente;  // one for all: the rows' statement is made once
    ambiente.nellaTransazioneDelChiamante = true;  // the run stands or falls whole
    for (; !rs.eof(); rs.moveNext()) {
        double sconti = 0, spese = 0, pezzi = 0;
        RicalcolaDocumento(main, tipo, &rs, nullptr, sconti, spese, pezzi, ambiente);
        // Progress is reported at each hundredth document and at the last one: 250 documents give
        // 100, 200 and 250.
        if (++n % 100 == 0 || n == massimo) segnala(a, n, massimo);
    }
}

// One statement per table: every listed field divided, an empty value staying empty.
void convertiTabella(db::Database& main, const ElementoModifica& e, double fattore,
                     const AvanzamentoValRif& a) {
    if (!main.hasTable(e.NomeTab)) return;
    const db::TableDef def = main.tableDef(e.NomeTab);
    QStringList assegnazioni;
    QVariantList parametri;
    // A field the table lacks is skipped, and a parameter is added together with its assignment,
    // so the question marks and the values stay equal in number. For DISTINTE with its three
    // fields present the result is "IMPORTOF=IMPORTOF/?,IMPORTOP=IMPORTOP/?,ABBUONO=ABBUONO/?"
    // with the factor bound three times.
    for (const QString& campo : e.pCmp)
        if (def.field(campo) != nullptr) {
            assegnazioni << campo + QStringLiteral("=") + campo + QStringLiteral("/?");
            parametri << fattore;
        }
    // Without a matching field the statement would end at SET and fail.
    if (assegnazioni.isEmpty()) return;
    main.execute(QStringLiteral("UPDATE ") + e.NomeTab + QStringLiteral(" SET ")
                     + assegnazioni.join(','),
                 db::ExecuteMode::FailOnError, parametri);
    segnala(a, 1, 1);
}

}  // namespace

std::vector<ElementoModifica> InizializzaStruct() {
    std::vector<ElementoModifica> e;
    // The first three elements have converters of their own that do not read pCmp, so a single
    // blank entry is enough for them.
    const QStringList vuoto{QString()};
    AggiungiElementoModifica(e, 0, {}, "Definizione Valute", "VALUTE", {}, vuoto);
    AggiungiElementoModifica(e, 1, {}, "Ordini e Offerte", "VENDITE", {}, vuoto);
    AggiungiElementoModifica(e, 2, {}, "Fatture", "FATTURE", {}, vuoto);
    AggiungiElementoModifica(e, 3, "CLASSIPROV", "Gestione classi di sconto", "S", {},
                             {"PRE1", "PRE2", "PRE3", "PRE4", "PRE5"});
    AggiungiElementoModifica(e, 4, "CLIDITT", "Relazione Clienti-Ditte", "S", {}, {"FIDOBASE"});
    AggiungiElementoModifica(e, 5, "DETT_MAG", "Dettaglio movimentazioni di magazzino", "S", {},
                             {"PREZZO"});
    AggiungiElementoModifica(e, 6, "DISTINTE", "Distinte Incassi", "S", {},
                             {"IMPORTOF", "IMPORTOP", "ABBUONO"});
    // FATTCONV counts as an amount here: a factor expressed in the old reference shrinks by the
    // same ratio as the sums.
    AggiungiElementoModifica(e, 7, "FATTPROV", "Fatturazione Provvigioni", "S", "VALUTA",
                             {"FATTCONV"});
    AggiungiElementoModifica(e, 8, "NOTECLI", "Attività Clienti", "S", {}, {"COSTO"});
    AggiungiElementoModifica(e, 9, "PAGAM", "Scadenze Pagamento", "S", "VALUTA",
                             {"IMPORTO", "PAGATO", "VALPROV", "VALPROVSUB", "TOTPROV",
                              "TOTPROVSUB", "PARTESALDATA", "PARTEAPERTA", "FATTCONV"});
    AggiungiElementoModifica(e, 10, "PAGAM_RISOLTI", "Risoluzioni Pagamento", "S", "VALUTA",
                             {"IMPORTO", "FATTCONV"});
    AggiungiElementoModifica(e, 11, "PRODOTTI", "Listino Principale", "S", {},
                             {"PREZZO", "IMPFAB", "PREMIN", "SCONTOLIRE", "COSTO"});
    AggiungiElementoModifica(e, 12, "PROMOZIONI", "Promozioni Clienti", "S", {}, {"SCLIRE"});
    AggiungiElementoModifica(e, 13, "RILPREZZI", "Rilevamento Prezzi", "S", "VALUTA",
                             {"CONV", "PREZZOPUB", "PREZZOPROMO"});
    AggiungiElementoModifica(e, 14, "RISOLTI", "Pagamento Scadenze", "S", "VALUTA",
                             {"IMPASS", "IMPSCAD", "IMPORTO", "FATTCONV", "ABBUONO", "IMPASS2"});
    AggiungiElementoModifica(e, 15, "SCADENZE", "Scadenze Clienti", "S", {}, {"IMPORTO"});
    AggiungiElementoModifica(e, 16, "TIPOINT", "Tabella Attivita", "S", {}, {"COSTO_DEF"});
    return e;
}

QStringList ValuteDiRiferimentoPossibili(db::Database& main) {
    QStringList codici;
    db::Recordset rs = main.openRecordset(
        QStringLiteral("SELECT VALUTA FROM VALUTE WHERE TIPO='F' AND RIF=FALSE"),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) codici << rs.value(0).toString();
    return codici;
}

void AvviaConversione(db::Database& main, const QString& nuovaValuta,
                      const AvanzamentoValRif& avanzamento) {
    // The code is checked again here, whatever the caller offered for choice, and before the
    // transaction opens, so a refusal leaves the archive as it was.
    if (!ValuteDiRiferimentoPossibili(main).contains(nuovaValuta))
        throw db::Error(db::err::NoCurrentRecord, "Valuta non valida.");
    const double fattore = common::RicavaFattoreConversione(main, nuovaValuta);
    // The factor is the divisor of the whole run, so zero has to stop it here.
    if (fattore == 0) throw db::Error(db::err::NoCurrentRecord, "Valuta non valida.");
    const std::vector<ElementoModifica> elementi = InizializzaStruct();
    // An exception from an element leaves the function before the commit, so a half-converted
    // archive is not committed.
    db::Transaction tx(main);
    for (int i = 0; i < static_cast<int>(elementi.size()); ++i) {
        const ElementoModifica& e = elementi[i];
        if (avanzamento.elemento)
            avanzamento.elemento(i, QStringLiteral("Aggiornamento ") + e.descrizione);
        // Sets the record progress back to the start, since the previous element left it at its
        // end.
        segnala(avanzamento, 0, 1);
        if (e.tipo == "VALUTE") convertiValute(main, nuovaValuta, fattore, avanzamento);
        else if (e.tipo == "VENDITE")
            convertiDocumenti(main, "VENDITE", "O", fattore, avanzamento);
        else if (e.tipo == "FATTURE")
            convertiDocumenti(main, "FATTURE", "F", fattore, avanzamento);
        else if (e.tipo == "S") convertiTabella(main, e, fattore, avanzamento);
    }
    tx.commit();
}

}  // namespace ordivo::documents
