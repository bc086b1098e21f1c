// The note's rows are read from the caller's staged rows; every write, the caller's header
// included, goes through the archive's connection so that one transaction covers both files.
#include "stock/FAutoGenBollaLogic.h"

#include "stock/MovmagLogicNuovo.h"

#include "common/AggiornaStatoOrdine.h"
#include "documents/conversions/StagedRows.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

namespace ordivo::stock {

namespace {

// The icon travels with the message to the window's message box. Refusals use 0 except the
// duplicate number, which passes the information icon.
EsitoBolla rifiuto(const QString& messaggio, int icona = 0) { return {false, messaggio, icona}; }

// Text made only of spaces counts as empty, like Null.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Indexed by DatiBolla::mezzo: 0 is stored as "C", 1 as "E" and 2 as "V". Reading an existing note
// searches the same array, so a change of order would alter what stored notes show.
const char* const kMezzi[] = {"C", "E", "V"};

// The range runs from 1 January up to, but not including, 1 January of the next year, so a date
// with a time on 31 December still counts. Causal and client play no part: number 15 dated March
// 2024 blocks another 15 in December 2024, but not one in January 2025.
bool numeroUsatoNellAnno(db::Database& main, const QString& numero, int anno) {
    return !main.openRecordset(
                    QStringLiteral("SELECT TOP 1 NDOC FROM MOVMAG WHERE NDOC=? AND DATA>=? AND DATA<?"),
                    db::RecordsetType::Snapshot,
                    {numero, valoreData(QDate(anno, 1, 1)), valoreData(QDate(anno + 1, 1, 1))})
                .eof();
}

QString messaggioAnno(int anno) {
    return QStringLiteral("Esiste già una bolla con questo numero nell'anno ") +
           QString::number(anno);
}

// The quantity and the free goods together; Null only when both are.
QVariant quantitaBolla(const QVariant& qta, const QVariant& omaggio) {
    // A single Null counts as zero: 10 with Null free goods gives 10, and 10 with 2 gives 12.
    if (qta.isNull() && omaggio.isNull()) return {};
    return qta.toDouble() + omaggio.toDouble();
}

}  // namespace

// Any kind other than "F" is taken as an order, the same rule GeneraBollaDaDocumento applies when
// it picks the field names.
std::pair<QString, QString> TabelleOrigine(const QString& tipo) {
    if (tipo == u"F") return {QStringLiteral("FATTURE"), QStringLiteral("DETT_FAT")};
    return {QStringLiteral("VENDITE"), QStringLiteral("DETT_ORD")};
}

// The order matters to PreparaBolla: the first causal is the one proposed for a new note, and the
// one used to look up a note when the header has none.
QList<Causale> CausaliBolla(db::Database& main) {
    QList<Causale> causali;
    db::Recordset rs = main.openRecordset(
        QStringLiteral("select * from CAUSMAG where SEGNO='-' and DDT='S' and CLIFOR='C'"),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) causali << leggiCausale(rs);
    return causali;
}

QString AvvisoGiacenza(const QString& descrizione, double giacenza) {
    return QStringLiteral("Attenzione !!! La quantità specificata per l'articolo ") + descrizione +
           QStringLiteral(" supera la giacenza di magazzino che è di ") + vb::numberText(giacenza);
}

// Tries the document's existing note first and falls back to a proposal. Nothing is written, and
// the proposed number is not reserved: it is checked against the archive when the note is
// generated.
Preparazione PreparaBolla(db::Database& main, const db::Recordset& testata,
                          const QList<Causale>& causali, const QString& ini,
                          const QDateTime& adesso) {
    Preparazione p;
    if (!causali.isEmpty()) p.dati.causale = causali.front();
    const QVariant numBol = testata.value("NUMBOL");
    const QVariant datBol = testata.value("DATBOL");
    // Number and date must both be on the header, since both are part of the key.
    if (!vuoto(numBol) && !datBol.isNull() && !causali.isEmpty()) {
        // The note was issued under the causal the header keeps.
        const QString caus = vuoto(testata.value("CAUS")) ? causali.front().COD
                                                           : testo(testata.value("CAUS"));
        // The values follow the order of the key's placeholders: causal, date, client, number.
        db::Recordset nota = main.openRecordset(
            "SELECT * FROM MOVMAG WHERE " + condizioneChiave(), db::RecordsetType::Snapshot,
            {caus, valoreData(datBol.toDateTime().date()), testo(testata.value("CODCLI")),
             testo(numBol)});
        // A header can name a note the archive no longer has. In that case the code goes on to
        // propose a new one.
        if (!nota.eof()) {
            p.esistente = true;
            DatiBolla& d = p.dati;
            d.numero = testo(numBol);
            d.data = datBol.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
            // Clears the default causal set at the top, so that the test after the loop can tell
            // whether the note's own causal was in the list.
            d.causale = {};
            for (const Causale& c : causali)
                if (c.COD.compare(testo(nota.value("CAUS")), Qt::CaseInsensitive) == 0) d.causale = c;
            // A causal outside the list is still shown, with the code and description the note
            // itself stores.
            if (!d.causale.valida()) d.causale = {testo(nota.value("CAUS")), testo(nota.value("DESCR"))};
            d.causTrasp = testo(nota.value("CAUSTRASP"));
            d.aspetto = testo(nota.value("ASPETTO"));
            d.nColli = testo(nota.value("NCOLLI"));
            d.vettore = testo(nota.value("VETTORE"));
            if (!nota.value("DATAINI").isNull())
                d.dataIni = nota.value("DATAINI").toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
            d.oraIni = testo(nota.value("ORAINI"));
            const QString mezzo = testo(nota.value("MEZZOTRASP")).toUpper();
            // A blank or unknown letter matches nothing and leaves mezzo at -1.
            for (int i = 0; i < 3; ++i)
                if (mezzo == QLatin1String(kMezzi[i])) d.mezzo = i;
            return p;
        }
    }
    p.dati.data = adesso.date().toString(QStringLiteral("dd/MM/yyyy"));
    p.dati.dataIni = p.dati.data;
    // The comma is literal: five past nine in the morning becomes "09,05".
    p.dati.oraIni = adesso.time().toString(QStringLiteral("hh,mm"));
    p.dati.numero = NumeroProposto(ini);
    return p;
}

// The first failing check decides the message, so only one is reported at a time. The archive is
// queried last, once the date is known to be readable, because the query needs its year. An empty
// transport start date is accepted.
EsitoBolla ControllaBolla(db::Database& main, const DatiBolla& d) {
    if (d.numero.trimmed().isEmpty())
        return rifiuto(QStringLiteral("Il numero di bolla è un dato necessario"));
    const std::optional<QDate> data = dataDaTesto(d.data);
    if (!data) return rifiuto(QStringLiteral("Data bolla non valida"));
    if (!d.dataIni.trimmed().isEmpty() && !dataDaTesto(d.dataIni))
        return rifiuto(QStringLiteral("Data inizio trasporto non valida"));
    if (!d.causale.valida())
        return rifiuto(QStringLiteral("Non è stata selezionata una causale !!"));
    if (numeroUsatoNellAnno(main, d.numero, data->year()))
        return rifiuto(messaggioAnno(data->year()), ui::vbInformation);
    return {};
}

// Works in three stages: collect all values in memory, write them in one transaction, then bring
// the counter, the caller's record and the warnings up to date. A refusal comes back in esito,
// while database errors leave as exceptions.
Generazione GeneraBollaDaDocumento(db::Database& main, const Origine& o, const DatiBolla& d,
                                   bool multiDitta, const QString& ini, const WriteProbe& sonda) {
    Generazione g;
    g.esito = ControllaBolla(main, d);
    if (!g.esito.ok) return g;
    db::Recordset& righe = *o.righe;
    db::Recordset& testata = *o.testata;
    if (righe.recordCount() == 0 || (righe.bof() && righe.eof())) {
        g.esito = rifiuto(QStringLiteral("Il documento non contiene righe: bolla non generata."));
        return g;
    }
    const bool ordine = o.tipo != u"F";
    // The date can be dereferenced without a test because ControllaBolla has already refused an
    // unreadable one. The same holds for DATAINI below.
    const QDate data = *dataDaTesto(d.data);
    const QVariant giorno = valoreData(data);
    const QString codCli = testo(testata.value("CODCLI"));
    const QVariant dest = testata.value("DEST");
    const bool scontoTesto = testata.value("SCPROD").toBool();

    // NUMORD receives the invoice number when the source is an invoice, and TIPODOCORIG tells the
    // two apart. A DEST that is Null, zero or negative is stored as 0.
    QVariantMap intestazione{
        {"CAUS", d.causale.COD}, {"DESCR", d.causale.DESCR}, {"COD", codCli},
        {"DEST", !dest.isNull() && dest.toDouble() > 0 ? dest : QVariant(0)},
        {"CF", "C"}, {"SEGNO", "-"}, {"STATO", "N"}, {"DATA", giorno}, {"NDOC", d.numero},
        {"DATADOC", giorno},
        {"NUMORD", testata.value(ordine ? "NUMORD" : "NUMFAT")},
        {"TIPODOCORIG", ordine ? "O" : "F"},
        {"CAUSTRASP", d.causTrasp}, {"ASPETTO", d.aspetto}, {"NCOLLI", NumeroColli(d.nColli)},
        {"VETTORE", d.vettore}, {"AGENZIA", testo(testata.value("CODAGENZIA"))},
        // An invoice keeps its notes as NOTEM.
        {"NOTE", testata.value(testata.fieldIndex("NOTE") >= 0 ? "NOTE" : "NOTEM")},
        {"DITTADDT", multiDitta ? QVariant("AGENZIA")
                                : testata.value(ordine ? "DITTA" : "CODDITTA")},
        {"ORAINI", d.oraIni}};
    // With no start date or means of transport the key is left out of the map, so the insert does
    // not name that column.
    if (!d.dataIni.trimmed().isEmpty()) intestazione["DATAINI"] = valoreData(*dataDaTesto(d.dataIni));
    if (d.mezzo >= 0 && d.mezzo < 3) intestazione["MEZZOTRASP"] = kMezzi[d.mezzo];

    // The rows as the caller holds them, read before anything is written.
    QList<QVariantMap> righeBolla;
    QList<std::pair<QString, double>> verifiche;  // description, quantity without free goods
    QList<std::pair<QString, QString>> prodotti;  // firm, code
    // The note's row takes sold and free goods together, while the stock check keeps the sold
    // quantity alone: 10 sold and 2 free give a row of 12 and a check on 10. The two check lists
    // grow in step, because the warning loop pairs them by index.
    for (righe.moveFirst(); !righe.eof(); righe.moveNext()) {
        QVariantMap r{{"CAUS", d.causale.COD}, {"DATA", giorno}, {"DATADOC", giorno},
                      {"COD", codCli}, {"NDOC", d.numero}, {"SEGNO", "-"}, {"STATO", "N"},
                      {"CODPRO", righe.value("CODPRO")}, {"DESCR", righe.value("DESCR")},
                      {"PREZZO", righe.value("PREZZO")}, {"DITTA", righe.value("DITTA")},
                      {"QTA", quantitaBolla(righe.value("QTA"), righe.value("QOMAG"))}};
        if (scontoTesto) r["SCONTOTESTO"] = righe.value("SCONTOTESTO");
        righeBolla << r;
        verifiche << std::pair{testo(righe.value("DESCR")), righe.value("QTA").toDouble()};
        prodotti << std::pair{testo(righe.value("DITTA")), testo(righe.value("CODPRO"))};
    }
    // Leaves the caller's rows on the first one instead of past the end. The earlier refusal of
    // empty documents ensures there is one.
    righe.moveFirst();

    const qint32 idDocumento = testata.value("ID_KEY").toInt();
    const QString tabTestata =
        documents::stagedTable(*o.scratch, TabelleOrigine(o.tipo).first);
    // The header update further down names the staged table through the archive's connection, so
    // the scratch file has to be attached before it.
    documents::attachStaged(main, tabTestata);
    {
        // The block limits the transaction's life. The early return below leaves it without a
        // commit, before any insert has run.
        db::Transaction tx(main);
        // Another workstation may have stored the number since the checks.
        if (numeroUsatoNellAnno(main, d.numero, data.year())) {
            g.esito = rifiuto(messaggioAnno(data.year()), ui::vbInformation);
            return g;
        }
        probe(sonda, 1);
        documents::insertRow(main, QStringLiteral("MOVMAG"), intestazione);
        // Steps are numbered in writing order for the probe: the header is 1, the rows start at 2
        // and the document's marks come last. With three rows the marks are step 5.
        int scrittura = 2;
        for (const QVariantMap& r : righeBolla) {
            probe(sonda, scrittura++);
            documents::insertRow(main, QStringLiteral("DETT_MAG"), r);
        }
        probe(sonda, scrittura);
        documents::updateRows(main, tabTestata,
                              {{"NUMBOL", d.numero}, {"DATBOL", giorno}, {"CAUS", d.causale.COD}},
                              QStringLiteral("ID_KEY=?"), {idDocumento});
        tx.commit();
    }
    // Runs only after the commit, so a refused or failed note does not move the counter.
    AggiornaUltimaBolla(ini, d.numero);
    // The caller's record shows what the archive now holds.
    if (testata.editMode() != db::EditMode::None) testata.cancelUpdate();
    // An edit already open on the caller's record has been cancelled just before, so only the
    // three marks are stored by this update.
    testata.edit();
    testata.setValue("NUMBOL", d.numero);
    testata.setValue("DATBOL", giorno);
    testata.setValue("CAUS", d.causale.COD);
    testata.update();

    // Each row's sold quantity is compared with the stock level read after the commit. Only a
    // larger quantity warns: 10 against a stock of 10 is silent, 10 against 9 is reported.
    for (int i = 0; i < verifiche.size(); ++i) {
        const float livello = common::LeggiGiacenza(main, prodotti[i].first, prodotti[i].second);
        if (verifiche[i].second > livello) g.avvisi << AvvisoGiacenza(verifiche[i].first, livello);
    }
    g.chiave = {giorno, d.causale.COD, codCli, d.numero};
    return g;
}

}  // namespace ordivo::stock
