// The client record's rules: unbound fields, masks, dates, next code, defaults and the save.
#include "masterdata/clients/FClientiLogic.h"

#include "common/CompletaData.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Strings.h"

#include <QTimeZone>

namespace ordivo::masterdata {

namespace {

// Turns the client row into the texts and marks the card shows and back again, and holds the rules
// for dates, codes and group heads around it. CaricaCampi reads the fields no control is bound to,
// and SalvaCliente puts them back through ScriviCampi, in one transaction with the group heads and
// the row. The functions keep no state: database, row and current time come in as arguments. Those
// that write into a row expect it to be already in add or edit mode, except
// SalvaNoteConsultazione, which opens and closes its own edit.
bool haRigaCorrente(const db::Recordset& rs) {
    return rs.isOpen() && (rs.editMode() != db::EditMode::None ||
                           (rs.recordCount() > 0 && !rs.eof() && !rs.bof()));
}

// Blank text and text that is no date both give nullopt, so callers cannot tell them apart; a time
// typed with the date is dropped.
std::optional<QDate> dataValida(const QString& testo) {
    if (testo.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> serial = vb::parseDate(testo);
    if (!serial) return std::nullopt;
    return vb::dateOf(*serial);
}

// A box without a valid date is stored as Null. A valid one becomes midnight UTC, so no
// daylight-saving change can make that midnight missing.
QVariant valoreData(const QString& testo) {
    const std::optional<QDate> d = dataValida(testo);
    return d ? QVariant(QDateTime(*d, QTime(0, 0), Qt::UTC)) : QVariant();
}

bool numerico(const QString& testo) {
    return !testo.trimmed().isEmpty() && vb::IsNumeric(vb::Variant(testo));
}

}  // namespace

QVector<bool> LeggiMaschera(const QVariant& valore, int lunghezza) {
    const QString testo = valore.isNull() ? QString() : valore.toString();
    QVector<bool> segni(lunghezza, false);
    if (testo.size() < lunghezza) return segni;
    // Only the character 1 marks a position, and characters beyond the mask's length are ignored.
    for (int i = 0; i < lunghezza; ++i) segni[i] = testo.at(i) == u'1';
    return segni;
}

QString ScriviMaschera(const QVector<bool>& segni) {
    QString testo;
    for (const bool s : segni) testo += s ? u'1' : u'0';
    return testo;
}

// The month asked about (0 for January) is skipped because it is the one about to be marked. With
// eleven months marked and only mese free, no other free month is found and the answer is false.
bool PuoSegnareMese(const QVector<bool>& mesi, int mese) {
    for (int i = 0; i < mesi.size(); ++i)
        if (i != mese && !mesi[i]) return true;
    return false;
}

QString TestoData(const QVariant& valore) {
    if (valore.isNull()) return {};
    const QDateTime d = valore.toDateTime();
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

CampiNonAssociati CaricaCampi(const db::Recordset& riga) {
    CampiNonAssociati campi;
    if (!haRigaCorrente(riga)) return campi;
    campi.giorni = LeggiMaschera(riga.value(QStringLiteral("GGCHIUSURA")), kGiorniChiusura);
    campi.mesi = LeggiMaschera(riga.value(QStringLiteral("MESI_SCADENZE")), kMesiScadenze);
    const QVariant inattivo = riga.value(QStringLiteral("INATTIVO"));
    // Null counts as active, and so does a value other than 1.
    campi.inattivo = !inattivo.isNull() && inattivo.toInt() == 1;
    campi.data1 = TestoData(riga.value(QStringLiteral("DATA_1")));
    campi.dataRich = TestoData(riga.value(QStringLiteral("DATA_RICH")));
    campi.dataUlt = TestoData(riga.value(QStringLiteral("DATA_ULT")));
    return campi;
}

void ScriviCampi(const CampiNonAssociati& campi, db::Recordset& riga, const QDateTime& adesso) {
    riga.setValue(QStringLiteral("DATA_1"), valoreData(campi.data1));
    riga.setValue(QStringLiteral("DATA_RICH"), valoreData(campi.dataRich));
    riga.setValue(QStringLiteral("DATA_ULT"), valoreData(campi.dataUlt));
    riga.setValue(QStringLiteral("GGCHIUSURA"), ScriviMaschera(campi.giorni));
    riga.setValue(QStringLiteral("MESI_SCADENZE"), ScriviMaschera(campi.mesi));
    riga.setValue(QStringLiteral("LASTUPDATE"), adesso);
    riga.setValue(QStringLiteral("INATTIVO"), campi.inattivo ? 1 : 0);
}

QString CompletaCasellaData(const QString& testo, const QDate& oggi) {
    if (testo.isEmpty()) return {};
    if (testo.startsWith(u'+') || testo.startsWith(u'-')) {
        const double giorni = vb::Val(testo);
        // The sign is read as part of the number, and Fix cuts decimals towards zero: with today
        // 25/01/2024, "+10" gives 04/02/2024, and "-1.9" goes back one day.
        return oggi.addDays(qint64(vb::Fix(giorni))).toString(QStringLiteral("dd/MM/yyyy"));
    }
    const QString completa = common::CompletaData(testo);
    // The completed text is parsed again, so a box holding something that is no date is emptied
    // rather than left with it.
    return dataValida(completa) ? completa : QString();
}

QString CalcolaDataRichiamo(const DatiRichiamo& dati, const QDate& oggi) {
    if (!numerico(dati.periodicita)) return {};
    const std::optional<QDate> prima = dataValida(dati.data1);
    const std::optional<QDate> ultima = dataValida(dati.dataUlt);
    // The first visit date only has to be present and valid; the calculation itself starts from
    // the last visit.
    if (!prima || !ultima) return {};
    QDate candidata = ultima->addDays(qint64(vb::CDbl(vb::Variant(dati.periodicita))));
    if (!dati.dataRich.trimmed().isEmpty()) {
        const std::optional<QDate> attuale = dataValida(dati.dataRich);
        // An existing recall date gives way only to a later candidate that is still in the future.
        // With last visit 01/03/2024, periodicity 30 and today 10/03/2024 the candidate is
        // 31/03/2024, so a recall of 15/03/2024 is replaced while one of 05/04/2024 stays. The
        // test uses the candidate before any move off a closing day.
        if (!attuale || !(candidata > oggi && *attuale < candidata)) return {};
    }
    const QVector<bool> chiusura = LeggiMaschera(dati.chiusura, kGiorniChiusura);
    // The closing days count only when exactly one is marked; with two or more, just a Sunday
    // moves the date. In the example above 31/03/2024 is a Sunday, so the result is 01/04/2024.
    int chiusi = 0;
    for (const bool c : chiusura) chiusi += c ? 1 : 0;
    const int giorno = candidata.dayOfWeek();  // Monday 1 .. Sunday 7, as the mask
    // One move only: the day after is not looked at again.
    if (giorno == 7 || (chiusi == 1 && chiusura[giorno - 1])) candidata = candidata.addDays(1);
    return candidata.toString(QStringLiteral("dd/MM/yyyy"));
}

QString MessaggioCodiceDestinatario(bool pubblicaAmministrazione, const QString& codice) {
    if (pubblicaAmministrazione) {
        if (codice.size() < 6)
            return QStringLiteral(
                "ATTENZIONE IL CODICE UNIVOCO (PUBL. AMMININ.) DEVE ESSERE DI 6 CARATTERI");
        return {};
    }
    if (codice.size() < 7)
        return QStringLiteral("ATTENZIONE IL CODICE DESTINAZIONE DEVE ESSERE DI 7 CARATTERI");
    return {};
}

bool CarattereRifiutatoCodice(QChar c) {
    return c == u'"' || c == u'*' || c == u'\'' || c == u'?';
}

QString TitoloOrdinamento(const QString& campoOrd) {
    static const struct { const char* campo; const char* etichetta; } kEtichette[] = {
        {"CODICE", "Codice"}, {"RAGSOC", "Ragione Sociale"}, {"CAP", "C.A.P."},
        {"CATEG", "Categoria"}, {"CONTATTO", "Contatto"}, {"DATA_1", "Data prima visita"},
        {"DATA_RICH", "Data in cui bisogna richiamare"}, {"DATA_ULT", "Data ultima visita"},
        {"DENOMINAZIONE", "Denominazione"}, {"LOC", "Località"}, {"PIVA", "Partita I.V.A."},
        {"PROV", "Provincia"}, {"ZONA", "Zona"}};
    // A field not in the table gives this opening text alone, without a label.
    QString titolo = QStringLiteral("Clienti - ordinati per ");
    for (const auto& e : kEtichette)
        if (campoOrd.compare(QLatin1String(e.campo), Qt::CaseInsensitive) == 0)
            return titolo + QString::fromUtf8(e.etichetta);
    return titolo;
}

QString ProssimoCodiceCliente(db::Database& db) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT TOP 1 CODICE FROM CLIENTI ORDER BY FORMAT(CODICE,'00000000') DESC"),
        db::RecordsetType::Snapshot);
    // With no clients yet the successor is taken from eight zeros, so the first code comes from
    // the same increment as the later ones.
    QString ultimo = QStringLiteral("00000000");
    if (!rs.eof()) ultimo = rs.value(0).toString();
    return common::IncrementaCodice(ultimo);
}

// The row must already be in add mode, and it is not written here. The insert into STATI is
// separate from the row's edit buffer, so cancelling the new client does not take the country
// back.
void InizializzaRecord(db::Database& db, db::Recordset& riga) {
    riga.setValue(QStringLiteral("VALUTA"), common::RicavaValutaRiferimento(db));
    riga.setValue(QStringLiteral("PERIODICITA"), QStringLiteral("0"));
    riga.setValue(QStringLiteral("INATTIVO"), 0);
    const QString italia = QStringLiteral("ITALIA");
    riga.setValue(QStringLiteral("STATO"), italia);
    db::Recordset stati = db.openRecordset(QStringLiteral("SELECT DESCR FROM STATI WHERE DESCR = ?"),
                                           db::RecordsetType::Snapshot, {italia});
    if (stati.eof())
        db.execute(QStringLiteral("INSERT INTO STATI (DESCR) VALUES (?)"),
                   db::ExecuteMode::FailOnError, {italia});
}

void AggiornaCapoGruppo(db::Database& db, const CapoGruppo& gruppo, const QString& codice) {
    // The old group loses its head when the client moves to another group or stops leading. Going
    // from A to B while still head clears A and then sets B; staying head of A only writes the
    // code again. A new client has an empty vecchio, so nothing is cleared.
    if (!gruppo.vecchio.isEmpty() && (gruppo.nuovo != gruppo.vecchio || !gruppo.capo))
        db.execute(QStringLiteral("UPDATE INSEGNE SET CODCAPO = '' WHERE DESCR = ?"),
                   db::ExecuteMode::FailOnError, {gruppo.vecchio});
    if (gruppo.capo)
        db.execute(QStringLiteral("UPDATE INSEGNE SET CODCAPO = ? WHERE DESCR = ?"),
                   db::ExecuteMode::FailOnError, {codice, gruppo.nuovo});
}

void SalvaCliente(db::Database& db, db::Recordset& riga, const CampiNonAssociati& campi,
                  const CapoGruppo& gruppo, const QDateTime& adesso) {
    db::Transaction tx(db);
    ScriviCampi(campi, riga, adesso);
    AggiornaCapoGruppo(db, gruppo, riga.value(QStringLiteral("CODICE")).toString());
    // The group heads are written before the row, so a code already taken is raised here, ahead of
    // the commit, and the changes to INSEGNE are not kept. The client code above is read from the
    // edit buffer, which update closes.
    riga.update();
    tx.commit();
}

QString MessaggioErroreSalvataggio(int numero, const QString& descrizione) {
    if (numero == db::err::DuplicateKey)
        return QStringLiteral("Attenzione !!!\rCodice cliente già esistente.");
    return QStringLiteral("Attenzione !!!\rErrore di inserimento: ") + descrizione;
}

bool SalvaNoteConsultazione(db::Recordset& riga, const QString& note, const QString& trasporto,
                            const QDateTime& adesso) {
    // A row already being added or edited is left alone, because the update below would write that
    // edit before the user confirmed it.
    if (!haRigaCorrente(riga) || riga.editMode() != db::EditMode::None) return false;
    const QString notaOra = riga.value(QStringLiteral("NOTE")).toString();
    const QString trasportoOra = riga.value(QStringLiteral("NOTE_TRASP")).toString();
    // A Null note reads as empty text, so an empty box over a Null field counts as unchanged and
    // LASTUPDATE is not touched.
    if (notaOra == note && trasportoOra == trasporto) return false;
    riga.edit();
    riga.setValue(QStringLiteral("NOTE"), note);
    riga.setValue(QStringLiteral("NOTE_TRASP"), trasporto);
    riga.setValue(QStringLiteral("LASTUPDATE"), adesso);
    riga.update();
    return true;
}

namespace {

struct FonteCombo {
    const char* campo;
    const char* sql;
};
// Sources opened on a table keep the table's own order.
const FonteCombo kFonti[kCombo] = {
    {"INSEGNA", "SELECT DESCR FROM INSEGNE"},
    {"CATEG", "SELECT CATEGORIA FROM CATEG"},
    {"ZONA", "SELECT DESCR FROM ZONE"},
    {"ESITO", "SELECT DESCR FROM ESITI ORDER BY DESCR"},
    {"CAT_LISTINO", "SELECT CATEGORIA FROM CATEG ORDER BY CATEGORIA"},
    {"VALUTA", "SELECT VALUTA FROM VALUTE"},
    {"STATO", "SELECT DESCR FROM STATI"},
};

}  // namespace

// The index is not checked: it must lie between 0 and kCombo - 1 and follows the order of kFonti,
// which ValoriCombo shares.
QString CampoCombo(int indice) { return QString::fromLatin1(kFonti[indice].campo); }

QStringList ValoriCombo(db::Database& db, int indice) {
    db::Recordset rs = db.openRecordset(QString::fromLatin1(kFonti[indice].sql),
                                        db::RecordsetType::Snapshot);
    QStringList valori;
    for (; !rs.eof(); rs.moveNext()) valori << rs.value(0).toString();
    return valori;
}

db::Recordset MembriGruppo(db::Database& db, const QString& gruppo) {
    return db.openRecordset(
        QStringLiteral("SELECT CODICE, RAGSOC, INDIR, LOC, PROV FROM CLIENTI "
                       "WHERE INSEGNA = ? AND CPG = False ORDER BY RAGSOC"),
        db::RecordsetType::Snapshot, {gruppo});
}

}  // namespace ordivo::masterdata
