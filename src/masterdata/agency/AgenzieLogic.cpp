/*
 * Keeps the rules on agency rows and on the order counter as free functions that hold no state
 * between calls: the caller passes in the database, the settings file and the prompter.
 * ApriAgenzie adds a first agency before opening the list, and EliminaAgenzia refuses to delete
 * the last one, so the card has a row to stand on. ValidaNuovaAgenzia relies on CodiceAgenziaUsato
 * for duplicates. The counter functions work as a pair: what LeggiContatoreOrdini gave is to be
 * passed back to ScriviContatoreOrdini as letto.
 */
#include "masterdata/agency/AgenzieLogic.h"

#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProfileFile.h"
#include "platform/ui/Prompter.h"

namespace ordivo::masterdata {

namespace {

// A prefix, completed with the agency code: agency "0001" has its counter in section
// "UltProgOrdAg0001".
const QString kSezioneOrdini = QStringLiteral("UltProgOrdAg");
const QString kNum = QStringLiteral("Num");
constexpr int kMaxContatore = 10;

int contaAgenzie(db::Database& db) {
    // COUNT(*) gives one row even on an empty table, so the value can be read without an eof test.
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM AGENZIA"),
                                        db::RecordsetType::Snapshot);
    return rs.value(0).toInt();
}

}  // namespace

bool AssicuraAgenzia(db::Database& db) {
    if (contaAgenzie(db) > 0) return false;
    // Only COD is supplied; the other columns take whatever the table gives them by default.
    db.execute(QStringLiteral("INSERT INTO AGENZIA (COD) VALUES (?)"),
               db::ExecuteMode::FailOnError, {QStringLiteral("0001")});
    return true;
}

db::Recordset ApriAgenzie(db::Database& db) {
    // Has to come before the query, so that the added row is in the recordset.
    AssicuraAgenzia(db);
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM AGENZIA ORDER BY COD"),
                                        db::RecordsetType::Dynaset);
    if (rs.recordCount() > 0) rs.moveFirst();
    return rs;
}

std::optional<QString> ProssimoCodiceAgenzia(db::Database& db) {
    // MAX compares text, so a code such as "A001" ranks above "0999" and the next code continues
    // from it.
    return common::nextFourCharCode(db, QStringLiteral("SELECT MAX(COD) FROM AGENZIA"));
}

bool CodiceAgenziaUsato(db::Database& db, const QString& codice, const QString& proprio) {
    db::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM AGENZIA WHERE COD = ?"),
                         db::RecordsetType::Snapshot, {codice});
    // Discounts the agency's own row. With proprio "0003", codice "0003" counts 1 - 1 = 0 and is
    // free, while "0005" held by another agency counts 1 - 0 = 1 and is used. An empty proprio
    // discounts nothing.
    return rs.value(0).toInt() - (!proprio.isEmpty() && codice == proprio ? 1 : 0) > 0;
}

bool ValidaNuovaAgenzia(db::Database& db, const QString& codice, const QString& ragSoc,
                        ui::Prompter& prompter) {
    const QString titolo = QStringLiteral("Attenzione");
    // Trimming serves the test alone: a code of blanks counts as missing, but a code with a
    // leading blank is looked up below as typed.
    if (codice.trimmed().isEmpty()) {
        prompter.msgBox(QStringLiteral("Manca codice agenzia"), ui::vbOKCancel, titolo);
        return false;
    }
    if (ragSoc.trimmed().isEmpty()) {
        prompter.msgBox(QStringLiteral("Manca la ragione sociale"), ui::vbOKCancel, titolo);
        return false;
    }
    // A new agency has no stored row of its own, hence the empty proprio: one match is enough to
    // refuse the code.
    if (CodiceAgenziaUsato(db, codice, {})) {
        prompter.msgBox(QString::fromUtf8(kCodiceAgenziaEsistente));
        return false;
    }
    return true;
}

QString LeggiContatoreOrdini(const settings::ProfileFile& dati, const QString& codice) {
    return dati.readString(kSezioneOrdini + codice, kNum, QString(), kMaxContatore);
}

bool ScriviContatoreOrdini(settings::ProfileFile& dati, const QString& codice,
                           const QString& letto, const QString& nuovo) {
    // The comparison is with the value read earlier, not with the file. If "12" was read and is
    // still in the box while the file has moved on to "15", the file keeps "15"; if the user typed
    // "20", "20" replaces whatever is there.
    if (nuovo == letto) return false;
    dati.update(kSezioneOrdini + codice, kNum, [&](const QString&) { return nuovo; });
    return true;
}

EsitoEliminaAgenzia EliminaAgenzia(db::Database& db, const QString& codice) {
    // An empty table gets the same answer as a single agency. Passing this test also means the
    // moveFirst below has a row to go to.
    if (contaAgenzie(db) < 2) return EsitoEliminaAgenzia::UnicaAgenzia;
    db::Transaction transazione(db);
    // The schema version lives on the first row in table order.
    db::Recordset rs = db.openRecordset(QStringLiteral("AGENZIA"), db::RecordsetType::Table);
    rs.moveFirst();
    QVariant versione;
    // True for the first row examined only; it tells whether the row being deleted is the one that
    // carries the version.
    bool primaRiga = true;
    while (!rs.eof()) {
        if (rs.value(QStringLiteral("COD")).toString() == codice) {
            // Read before deleteRecord(), as the row's fields are no longer available afterwards.
            if (primaRiga) versione = rs.value(QStringLiteral("VERSDB"));
            rs.deleteRecord();
            break;
        }
        primaRiga = false;
        rs.moveNext();
    }
    // Still null when the deleted row was not the first or had no version, and then there is
    // nothing to hand over. With rows A, B, C and version 7 on A, deleting A makes B the first row
    // and writes 7 there; deleting B changes no other row.
    if (!versione.isNull()) {
        rs.moveFirst();
        rs.edit();
        rs.setValue(QStringLiteral("VERSDB"), versione);
        rs.update();
    }
    // Reached only when the deletion and any rewrite of the version raised no exception, so the
    // two are committed together. A code found in no row also gets here, with nothing deleted.
    transazione.commit();
    return EsitoEliminaAgenzia::Eliminata;
}

const QStringList& ListaTipiCassa() {
    // Built on the first call and kept, so the returned reference stays valid for later use. The
    // closing blanks belong to the stored text: trimming them would stop items from equalling
    // saved values.
    static const QStringList lista = {
        QStringLiteral("TC01 Cassa previdenza e assistenza avvocati e procuratori legali "),
        QStringLiteral("TC02 Cassa previdenza dottori commercialisti "),
        QStringLiteral("TC03 Cassa previdenza e assistenza geometri "),
        QStringLiteral(
            "TC04 Cassa previdenza e assistenza ingegneri e architetti liberi professionisti "),
        QStringLiteral("TC05 Cassa nazionale del notariato "),
        QStringLiteral("TC06 Cassa previdenza e assistenza ragionieri e periti commerciali "),
        QStringLiteral(
            "TC07 Ente naz. assistenza agenti e rappresentanti di commercio (ENASARCO) "),
        QStringLiteral("TC08 Ente naz. previdenza e assistenza consulenti del lavoro (ENPACL) "),
        QStringLiteral("TC09 Ente naz. previdenza e assistenza medici (ENPAM) "),
        QStringLiteral("TC10 Ente naz. previdenza e assistenza farmacisti (ENPAF) "),
        QStringLiteral("TC11 Ente naz. previdenza e assistenza veterinari (ENPAV) "),
        QStringLiteral(
            "TC12 Ente naz. previdenza e assistenza impiegati dell'agricoltura (ENPAIA) "),
        QStringLiteral(
            "TC13 Fondo previdenza impiegati imprese di spedizione e agenzie marittime "),
        QStringLiteral("TC14 Istituto nazionale previdenza giornalisti italiani (INPGI) "),
        QStringLiteral("TC15 Opera nazionale assistenza orfani sanitari italiani (ONAOSI) "),
        QStringLiteral(
            "TC16 Cassa autonoma assistenza integrativa giornalisti italiani (CASAGIT) "),
        QStringLiteral(
            "TC17 Ente previdenza periti industriali e periti industriali laureati (EPPI) "),
        QStringLiteral("TC18 Ente previdenza e assistenza pluricategoriale (EPAP) "),
        QStringLiteral("TC19 Ente nazionale previdenza e assistenza biologi (ENPAB) "),
        QStringLiteral(
            "TC20 Ente nazionale previdenza e assistenza professione infermieristica (ENPAPI) "),
        QStringLiteral("TC21 Ente nazionale previdenza e assistenza psicologi (ENPAP) "),
        QStringLiteral("TC22 INPS"),
    };
    return lista;
}

QString SocioUnicoDaSpunta(bool spuntato) {
    return spuntato ? QStringLiteral("SU") : QStringLiteral("SM");
}

// Not a full inverse of SocioUnicoDaSpunta: a stored value other than "SU" or "SM" shows as
// unticked, and converting that box back would give "SM" in its place.
bool SpuntaDaSocioUnico(const QString& valore) { return valore == QStringLiteral("SU"); }

QStringList BancheAgenzia(db::Database& db, const QString& codice) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT BANCA, AGENZIA FROM BANCHE WHERE TIPO = 'AGZ' AND CODICE = ? "
                       "ORDER BY PREDEFINITA DESC"),
        db::RecordsetType::Snapshot, {codice});
    QStringList righe;
    for (; !rs.eof(); rs.moveNext()) {
        QString riga = rs.value(0).toString();
        // Bank "X" with branch "Y" gives "X-Y"; a null branch gives "X" alone, without the dash.
        if (!rs.value(1).isNull()) riga += u'-' + rs.value(1).toString();
        righe << riga;
    }
    return righe;
}

}  // namespace ordivo::masterdata
