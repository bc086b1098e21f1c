// Offer to orders: staging, firm list, reference checks and the orders' creation.
#include "documents/conversions/FOff2OrdLogic.h"

#include "documents/conversions/ConversionRecords.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/ContatoriDocumenti.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/IncrementaCodice.h"
#include "documents/engine/RicalcolaDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QStringList>

namespace ordivo::documents {
namespace {

// Turns an offer's open rows into orders in two stages that meet in the scratch DETT_ORD table.
// CaricaOff2Ord fills that table and proposes numbers and dates, ApriRigheOfferta shows the rows
// of the ticked firms, and the QTCONF left in them decides what is ordered. GeneraOrdini then
// checks the references, plans the orders from the scratch rows with their allocation questions,
// and writes them in one transaction on the main database. LIB2 on the offer row carries the
// quantity already ordered, so a later load offers only the rest.
const QString kVarie = QStringLiteral("VARIE");

// Header fields an order takes unchanged from its offer.
const char* const kCampiTestataOfferta[] = {
    "CODAGE", "PROVPERC", "DATA_CONS", "TIPO", "CLIPAGATO", "PAGATOPRO", "SCFIN", "SCONTOTESTO",
    "SCLIRE", "PREMIOCLI", "PREMIOAGE", "PREMIOSUB", "PROVSUBP", "PROVSUBL", "TOTPROVSUBL",
    "IMPFABB", "MODPAG", "SPEDIZ", "BANCA", "PROVAGEL", "DEST", "NUMBOL", "CAUS", "NGGCONS",
    "FUNZINC", "SCPROD", "STAGIONE", "STATO", "FATTCONV", "VALUTA", "PROVLIRE_VAL",
    "PROVSUBL_VAL", "TOTPROVSUBL_VAL", "PROVAGEL_VAL", "PREMIOCLI_VAL", "PREMIOAGE_VAL",
    "PREMIOSUB_VAL", "IMPFABB_VAL", "PROVVSURICAVO", "SPIMBALLO_VAL", "SPTRASPORTO_VAL",
    "SPVARIE_VAL", "SPDIFFIVA_VAL", "CODAGENZIA", "ABI", "CAB", "CIN", "DESCONS", "SPEDITO",
    "USAPESO", "SCONTILP", "CALC_OMAGGI", "MODMANUALE", "TAGLIECOLORI", "TIPO_CALCOLO_PROVV",
    "TIPO_COND_EC", "LISTINO", "SUBCODCLI", "CALC_IVAFABB", "CAMPO_LIBERO_1", "CAMPO_LIBERO_2",
    "CAMPO_LIBERO_3", "CAMPO_LIBERO_4", "CAMPO_LIBERO_5", "CAMPO_LIBERO_6", "CAMPO_LIBERO_7",
    "CAMPO_LIBERO_8", "CAMPO_LIBERO_9", "CAMPO_LIBERO_10", "NRIFCLI", "CALC_FABB_OMAGGI", "CC"};

// The dates stay text until dataDi converts them, because the user may retype the proposed one.
QString oggi() { return vb::today().toString(QStringLiteral("dd/MM/yyyy")); }

// An order to make: its number, date and firm with the staged rows it takes.
struct PianoOrdine {
    QString numero;
    QDate data;
    // Either a firm's code or VARIE; VARIE sets PIUDITTE to "S" and leaves the firm counters
    // alone.
    QString ditta;
    std::vector<QVariantMap> righe;  // staged rows that passed the allocation questions
    bool vuoto = true;               // no staged row qualified: nothing is made
};

// Reads the scratch rows and writes no order itself. The query has no offer key, so it relies on
// CaricaOff2Ord having left one offer's rows in the table.
PianoOrdine pianifica(db::Database& main, db::Database& scratch, const QString& numero,
                      const QDate& data, const QString& ditta,
                      common::DisponibilitaCorrenti& correnti, ui::Prompter& prompter) {
    // Trimmed as in ControllaRiferimenti, so the number stored is the number that was checked.
    PianoOrdine piano{numero.trimmed(), data, ditta, {}, true};
    // VARIE drops the firm condition, so this single plan reads the staged rows of every firm.
    const bool varie = ditta.compare(kVarie, Qt::CaseInsensitive) == 0;
    db::Recordset rs = scratch.openRecordset(
        QStringLiteral("SELECT * FROM DETT_ORD WHERE (QTCONF>0 OR QOMAG>0)")
            + (varie ? QString() : QStringLiteral(" AND DITTA=?")),
        db::RecordsetType::Snapshot, varie ? QVariantList{} : QVariantList{ditta});
    for (; !rs.eof(); rs.moveNext()) {
        // Cleared before the allocation question, so it tells that a row qualified, not that one
        // was accepted. If two rows qualify and both are refused, righe is empty but scriviOrdini
        // still makes the order's header.
        piano.vuoto = false;
        const QVariantMap riga = valoriRecord(rs);
        // An order takes the pieces it orders from the product's allocation.
        const float pezzi = numero0(riga.value("QTCONF")) * numero0(riga.value("CONFEZIONE"));
        // Uses the row's own DITTA, since a VARIE plan mixes firms. 3 packs with CONFEZIONE 12 ask
        // for 36 pieces; a row kept only for its QOMAG asks for 0. A refusal drops just this row
        // from the order.
        if (common::ProvaAssegnazione(main, testo(riga.value("CODPRO")), testo(riga.value("DITTA")),
                                      QDateTime(data, QTime(0, 0)), pezzi, true, correnti,
                                      prompter))
            piano.righe.push_back(riga);
    }
    return piano;
}

// Adds the order's header to VENDITE, the table that also holds the offer, and returns its new
// ID_KEY. On return nuova stands on that header, which CreaOrdine relies on for the recount.
qint32 scriviTestata(db::Database& main, qint32 idOff, const PianoOrdine& piano,
                     db::Recordset& nuova) {
    db::Recordset offerta = main.openRecordset(QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY=?"),
                                               db::RecordsetType::Snapshot, {idOff});
    // The offer may have gone since it was loaded; the error ends the transaction and GeneraOrdini
    // shows it.
    if (offerta.eof()) throw db::Error(db::err::NoCurrentRecord, "Nessun record corrente.");
    const bool varie = piano.ditta.compare(kVarie, Qt::CaseInsensitive) == 0;
    nuova.addNew();
    nuova.setValue("CODCLI", offerta.value("CODCLI"));
    nuova.setValue("NUMORD", piano.numero);
    nuova.setValue("DATA", QDateTime(piano.data, QTime(0, 0)));
    nuova.setValue("DITTA", piano.ditta);
    nuova.setValue("PIUDITTE", varie ? "S" : "N");
    nuova.setValue("TIPODEP", "Ordine");
    for (const char* campo : kCampiTestataOfferta) {
        const int da = offerta.fieldIndex(campo);
        // A field missing from either recordset is skipped, so one absent column does not stop the
        // order.
        if (da >= 0 && nuova.fieldIndex(campo) >= 0) nuova.setValue(campo, offerta.value(da));
    }
    nuova.update();
    // After an addNew and update the new record is not the current one; without this move ID_KEY
    // could not be read from it.
    nuova.setBookmark(nuova.lastModified());
    return nuova.value("ID_KEY").toInt();
}

void scriviRiga(db::Recordset& righe, const QVariantMap& staged, qint32 idKey, qint32 idOff,
                const PianoOrdine& piano) {
    // Values that belong to the order and not to the offer row. An offer row with QTA 10 and LIB2
    // 4, taken whole, is staged with QTCONF 6: the order row gets QTA 6, with LIB2 and QTCONF back
    // at 0. ID_OFF leads back to the offer.
    const QVariantMap propri{{"ID_KEY", idKey},
                             {"NUMORD", piano.numero},
                             {"DATA", QDateTime(piano.data, QTime(0, 0))},
                             {"LIB3", QStringLiteral("Ordine")},
                             {"LIB2", 0},
                             {"QTCONF", 0},
                             {"QTA", staged.value("QTCONF")},
                             {"ID_OFF", idOff}};
    righe.addNew();
    copiaCampi(staged, righe, propri, {});
    righe.update();
}

// The offer row's ordered quantity rises from what it holds now, exactly.
void marcaRigaOfferta(db::Database& main, qint32 idOff, const QVariantMap& staged) {
    db::Recordset riga = main.openRecordset(
        QStringLiteral("SELECT LIB2 FROM DETT_ORD WHERE ID_KEY=? AND RIGA=?"),
        db::RecordsetType::Dynaset, {idOff, staged.value("RIGA")});
    // An offer row that no longer exists is passed over, and the order row already written stays.
    if (riga.eof()) return;
    riga.edit();
    // With QTA 10, LIB2 4 and 6 ordered now, LIB2 becomes 10 and no ordered quantity is left open
    // at the next load.
    riga.setValue("LIB2", numero0(riga.value("LIB2")) + numero0(staged.value("QTCONF")));
    riga.update();
}

// One order with its rows, the offer rows' marks, the recount and the firm's counter.
void CreaOrdine(db::Database& main, qint32 idOff, const PianoOrdine& piano) {
    // The condition keeps existing documents from being loaded, as the recordset is there to
    // append to.
    db::Recordset testata = main.openRecordset(
        QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY=0"), db::RecordsetType::Dynaset);
    // The header comes first because the rows need its ID_KEY.
    const qint32 idKey = scriviTestata(main, idOff, piano, testata);
    db::Recordset righe = main.openRecordset(
        QStringLiteral("SELECT * FROM DETT_ORD WHERE ID_KEY=0"), db::RecordsetType::Dynaset);
    for (const QVariantMap& staged : piano.righe) {
        const float pezzi = numero0(staged.value("QTCONF")) * numero0(staged.value("CONFEZIONE"));
        // Pieces, firm and date must be worked out as in pianifica, so that the allocation falls
        // by the amount that was asked about.
        common::RiduciAssegnazione(main, testo(staged.value("CODPRO")),
                                   testo(staged.value("DITTA")),
                                   QDateTime(piano.data, QTime(0, 0)), pezzi);
        scriviRiga(righe, staged, idKey, idOff, piano);
        marcaRigaOfferta(main, idOff, staged);
    }
    double sconti = 0, spese = 0, pezzi = 0;
    // Runs after the rows are written, so that the recount can find them, and with testata still
    // on the new header.
    RicalcolaDocumento(main, QStringLiteral("O"), &testata, nullptr, sconti, spese, pezzi);
    // A VARIE order has no firm counter; its number comes from the agency counter, which
    // GeneraOrdini advances. The firm's counter is written through main, inside the transaction.
    if (piano.ditta.compare(kVarie, Qt::CaseInsensitive) != 0)
        common::advanceFirmCounter(main, "ULTNUM", piano.ditta, piano.numero);
}

bool numeroPreso(db::Database& main, const PianoOrdine& piano) {
    return common::EsisteNumeroDocumento(main, common::TipoDocumento::Ordine, piano.numero,
                                         piano.data, piano.ditta, 0);
}

// The firm must be one of the request's entries when unico is off, because callers take an empty
// text to mean that the number is free.
QString messaggioPreso(const RichiestaOff2Ord& r, const QString& ditta) {
    if (r.unico) return QStringLiteral("Attenzione!!!! Riferimento all'ordine già esistente.");
    for (const DittaOff2Ord& d : r.ditte)
        if (d.cod == ditta)
            return QStringLiteral("Attenzione !!! Riferimento all'ordine per la ditta [") + d.ragSoc
                   + QStringLiteral("] ") + QStringLiteral("già esistente.");
    return {};
}

// Writes the planned orders in one transaction; the message of a number taken meanwhile.
QString scriviOrdini(db::Database& main, const RichiestaOff2Ord& r,
                     const std::vector<PianoOrdine>& piani) {
    // Returning before the commit drops the orders already written in this loop, so a number taken
    // for the third firm also undoes the first two.
    db::Transaction tx(main);
    for (const PianoOrdine& piano : piani) {
        // A firm with no qualifying row makes no order and leaves its counter where it was.
        if (piano.vuoto) continue;
        // Checked again here because the allocation questions may have kept the user busy since
        // ControllaRiferimenti ran.
        if (numeroPreso(main, piano)) return messaggioPreso(r, piano.ditta);
        CreaOrdine(main, r.idOff, piano);
    }
    tx.commit();
    return {};
}

// Callers test the text with vb::IsDate first, so only a readable date gets here.
QDate dataDi(const QString& testoData) {
    return vb::dateOf(vb::DateValue(testoData.trimmed()));
}

}  // namespace

// Looks only for existence, not for open quantity: an offer already ordered in full still passes.
bool OffertaConvertibile(db::Database& main, qint32 idOff) {
    db::Recordset testata = main.openRecordset(
        QStringLiteral("SELECT ID_KEY FROM VENDITE WHERE ID_KEY=?"), db::RecordsetType::Snapshot,
        {idOff});
    if (testata.eof()) return false;
    db::Recordset righe = main.openRecordset(
        QStringLiteral("SELECT TOP 1 ID_KEY FROM DETT_ORD WHERE ID_KEY=?"),
        db::RecordsetType::Snapshot, {idOff});
    return !righe.eof();
}

CaricamentoOff2Ord CaricaOff2Ord(db::Database& main, db::Database& scratch, qint32 idOff,
                                 const QString& datiIni) {
    CaricamentoOff2Ord c;
    // Only a proposal; the agency counter is advanced once an order with this number has been
    // committed.
    c.numeroUnico = common::nextAgencyNumber(datiIni, common::kUltProgOrdAgenzia);
    c.dataUnica = oggi();
    // Must come first: the later readers of this table do not filter by offer, so rows of an
    // earlier one would be ordered too.
    scratch.execute(QStringLiteral("DELETE * FROM DETT_ORD"), db::ExecuteMode::FailOnError);
    // A row with no ordered quantity recorded yet is still wholly open.
    main.execute(QStringLiteral("INSERT INTO DETT_ORD IN ") + db::jetText(scratch.name())
                     + QStringLiteral(" SELECT * FROM DETT_ORD WHERE ID_KEY=? AND "
                                      "(QTA-Nz(LIB2,0)>0 OR QOMAG>0)"),
                 db::ExecuteMode::FailOnError, {idOff});
    // QTA 10 with LIB2 4 starts at 6. A row with QTA 10, LIB2 10 and QOMAG 2 was staged for its
    // free goods and starts at 0.
    scratch.execute(QStringLiteral("UPDATE DETT_ORD SET QTCONF=QTA-Nz(LIB2,0)"),
                    db::ExecuteMode::FailOnError);
    // Lists firms by open ordered quantity, so a row staged only for its QOMAG does not put its
    // firm on the list.
    db::Recordset codici = scratch.openRecordset(
        QStringLiteral("SELECT DISTINCT DITTA FROM DETT_ORD WHERE Nz(LIB2,0)<QTA ORDER BY DITTA"),
        db::RecordsetType::Snapshot);
    for (; !codici.eof(); codici.moveNext()) {
        db::Recordset ditta = main.openRecordset(
            QStringLiteral("SELECT COD, RAGSOC, ULTNUM FROM FORNIT WHERE COD=?"),
            db::RecordsetType::Snapshot, {codici.value(0)});
        // A code with no FORNIT record gets no entry, and so no order of its own.
        if (ditta.eof()) continue;
        c.ditte.push_back({testo(ditta.value("RAGSOC")), testo(ditta.value("COD")),
                           common::IncrementaCodice(testo(ditta.value("ULTNUM"))), oggi(), true});
    }
    return c;
}

// Builds the firm filter from the ticks, with one bound parameter for each ticked code.
db::Recordset ApriRigheOfferta(db::Database& scratch, const std::vector<DittaOff2Ord>& ditte) {
    QStringList segni;
    QVariantList codici;
    for (const DittaOff2Ord& d : ditte)
        if (d.spuntata) {
            segni << QStringLiteral("?");
            codici << d.cod;
        }
    QString condizione;
    // No tick needs its own case, since an empty IN list is not valid SQL. With every firm ticked
    // there is no filter at all, so rows of firms that are not on the list show as well.
    if (codici.isEmpty()) condizione = QStringLiteral(" WHERE FALSE");
    else if (codici.size() < static_cast<int>(ditte.size()))
        condizione = QStringLiteral(" WHERE DITTA IN (") + segni.join(',') + ')';
    // RESIDUO is computed from QTA and LIB2, so it keeps the upper limit even after QTCONF has
    // been lowered.
    return scratch.openRecordset(QStringLiteral("SELECT *, QTA-Nz(LIB2,0) AS RESIDUO FROM DETT_ORD")
                                     + condizione + QStringLiteral(" ORDER BY DITTA, RIGA"),
                                 db::RecordsetType::Dynaset, codici);
}

bool AccettaQuantitaOrdine(const QString& testoQta, double residuo, float& valore) {
    const vb::Variant v(testoQta);
    // Text that is not a number leaves valore as it was.
    if (!vb::IsNumeric(v)) return false;
    valore = vb::CSng(v);
    // With a residual of 6, "6" and "0" pass while "7" and "-1" fail; valore is already
    // overwritten in the failing cases, so use it only on true. At 0 the row is left out unless it
    // has QOMAG.
    return !(valore > residuo || valore < 0);
}

// Checks the form of one entry without the database; whether the number is already used is left to
// ControllaRiferimenti.
QString ControllaNumeroDitta(const QString& numero, const QString& data) {
    if (numero.trimmed().isEmpty()) return QStringLiteral("Numero ordine non valido");
    if (!vb::IsDate(vb::Variant(data))) return QStringLiteral("Data non valida");
    return {};
}

// Stops at the first failure. A number is looked up together with its date and firm, with VARIE
// standing as the firm of a single order.
QString ControllaRiferimenti(db::Database& main, const RichiestaOff2Ord& r) {
    if (r.unico) {
        if (r.numeroUnico.trimmed().isEmpty() || !vb::IsDate(vb::Variant(r.dataUnica)))
            return QStringLiteral("Attenzione !!! Riferimento all'ordine non valido.");
        if (common::EsisteNumeroDocumento(main, common::TipoDocumento::Ordine,
                                          r.numeroUnico.trimmed(), dataDi(r.dataUnica), kVarie, 0))
            return messaggioPreso(r, kVarie);
        return {};
    }
    for (const DittaOff2Ord& d : r.ditte) {
        // An unticked firm makes no order, so its number and date may be blank or wrong.
        if (!d.spuntata) continue;
        if (d.numero.trimmed().isEmpty() || !vb::IsDate(vb::Variant(d.data)))
            return QStringLiteral("Attenzione !!! Riferimento all'ordine per la ditta [") + d.ragSoc
                   + QStringLiteral("] non valido.");
        if (common::EsisteNumeroDocumento(main, common::TipoDocumento::Ordine, d.numero.trimmed(),
                                          dataDi(d.data), d.cod, 0))
            return messaggioPreso(r, d.cod);
    }
    return {};
}

// Refusals and database errors are shown here and give false; exceptions other than db::Error pass
// on to the caller.
bool GeneraOrdini(db::Database& main, db::Database& scratch, const RichiestaOff2Ord& r,
                  const QString& datiIni, ui::Prompter& prompter) {
    const int info = ui::vbOKOnly | ui::vbInformation;
    if (r.righeVisibili == 0) {
        prompter.msgBox(QStringLiteral("Nessun prodotto selezionato"), info);
        return false;
    }
    if (const QString m = ControllaRiferimenti(main, r); !m.isEmpty()) {
        prompter.msgBox(m, info);
        return false;
    }
    try {
        // One object serves all the plans of this run, so the questions for a later firm work with
        // the same availability data as the earlier ones.
        common::DisponibilitaCorrenti correnti;
        // All plans are complete before scriviOrdini starts, so no allocation question waits on
        // the user while the transaction is open.
        std::vector<PianoOrdine> piani;
        if (r.unico)
            piani.push_back(pianifica(main, scratch, r.numeroUnico, dataDi(r.dataUnica), kVarie,
                                      correnti, prompter));
        else
            for (const DittaOff2Ord& d : r.ditte)
                if (d.spuntata)
                    piani.push_back(pianifica(main, scratch, d.numero, dataDi(d.data), d.cod,
                                              correnti, prompter));
        if (const QString m = scriviOrdini(main, r, piani); !m.isEmpty()) {
            prompter.msgBox(m, info);
            return false;
        }
        // This counter is kept through datiIni and not in the main database, so a rollback could
        // not undo it; hence it moves only after the commit. The single order mode has exactly one
        // plan, which makes front() valid.
        if (r.unico && !piani.front().vuoto)
            common::advanceAgencyCounter(datiIni, common::kUltProgOrdAgenzia,
                                         piani.front().numero);
    } catch (const db::Error& e) {
        prompter.msgBox(QStringLiteral("Attenzione !!!\r\r") + QString::fromStdString(e.what()),
                        info);
        return false;
    }
    return true;
}

}  // namespace ordivo::documents
