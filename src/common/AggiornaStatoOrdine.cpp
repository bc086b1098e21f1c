// Record and document routines shared by the document, stock, due-date and master-data windows.
#include "AggiornaStatoOrdine.h"

#include "IncrementaCodice.h"
#include "LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

namespace ordivo::common {
namespace {

// A field as the run time joins it into a text: Null gives nothing.
QString testoCampo(const QVariant& value)
{
    const vb::Variant v = vb::Variant::fromQVariant(value);
    return v.isNull() ? QString() : vb::CStr(v);
}

// Opens with a space so it can be joined straight onto a select list. The parameters bind in this
// order, product and then firm, whatever order the calling function takes them in.
const QString kProdottoDitta = QStringLiteral(" FROM PRODOTTI WHERE CODICE = ? AND FORNITORE = ?");

// rs must stand on the product's row and carry CODICE, DESCR and ASSEGNAZIONE_MAX. The available
// quantity comes in as text because ProvaAssegnazione may have to show its running figure instead
// of the stored one.
QString domandaAssegnazione(const db::Recordset& rs, float variazione,
                           const QString& disponibile)
{
    const QString cr = QStringLiteral("\r");
    return QStringLiteral("Attenzione!!!") + cr + cr + QStringLiteral("Per l'articolo [")
           + testoCampo(rs.value(QStringLiteral("CODICE"))) + QStringLiteral(" - ")
           + testoCampo(rs.value(QStringLiteral("DESCR"))) + QStringLiteral("]") + cr
           + QStringLiteral("la variazione alla quantita impostata: [")
           + vb::singleText(variazione) + QStringLiteral(" pezzi] ") + cr
           + QStringLiteral("comporta il superamento dell'assegnazione di [")
           + testoCampo(rs.value(QStringLiteral("ASSEGNAZIONE_MAX")))
           + QStringLiteral(" pezzi].") + cr + QStringLiteral("La quantità disponibile è [")
           + disponibile + QStringLiteral(" pezzi].")
           + cr + cr + QStringLiteral("Inserire comunque ?");
}

}  // namespace

bool RecordNonPosizionato(const db::Recordset* rs)
{
    // Null is tested first so that nothing below goes through a null pointer; a closed recordset
    // counts as having no record.
    if (rs == nullptr || !rs->isOpen())
        return true;
    // A pending edit or add overrides each position test below: the first row being added to an
    // empty recordset has a count of 0 and is still current.
    const bool pending = rs->editMode() != db::EditMode::None;
    if (rs->recordCount() == 0 && !pending)
        return true;
    // A Table recordset is judged by whether its last search failed, the other types by their
    // position, where -1 means no current row.
    if (rs->type() == db::RecordsetType::Table)
        return rs->noMatch() && !pending;
    return rs->absolutePosition() == -1 && !pending;
}

bool confirmOnCurrentRecord(const db::Recordset& rs, const QString& question)
{
    if (RecordNonPosizionato(&rs)) return false;
    // Anything but No counts as consent here, while the allocation questions below go on only with
    // a Yes.
    return ui::prompter().msgBox(question, ui::vbYesNo | ui::vbInformation) != ui::vbNo;
}

bool EsisteTabella(const QString& file, const QString& tabella)
{
    db::Database db = db::Database::open(file);
    const bool esiste = db.hasTable(tabella);
    db.close();
    return esiste;
}

void AzzeraInattiviNulli(db::Database& db)
{
    // Only Null rows match, so running this again changes nothing. No transaction is opened here:
    // an error in the second statement leaves the clients already updated unless the caller wraps
    // both.
    db.execute(QStringLiteral("UPDATE CLIENTI SET INATTIVO = 0 WHERE INATTIVO IS NULL"),
               db::ExecuteMode::FailOnError);
    db.execute(QStringLiteral("UPDATE FORNIT SET INATTIVO = 0 WHERE INATTIVO IS NULL"),
               db::ExecuteMode::FailOnError);
}

float LeggiGiacenza(db::Database& db, const QString& ditta, const QString& prodotto)
{
    // The product is bound first, as kProdottoDitta expects, although the function takes the firm
    // first.
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT GIACENZA") + kProdottoDitta,
                                        db::RecordsetType::Snapshot, {prodotto, ditta});
    return rs.eof() ? 0.0f : LeggiValoreNumerico(rs.value(QStringLiteral("GIACENZA")), 0);
}

void AggiornaStatoOrdine(db::Database& db, const db::Recordset* testata)
{
    if (testata == nullptr)
        return;
    const QVariant chiave = testata->value(QStringLiteral("ID_KEY"));
    const qint32 id = vb::CLng(vb::Variant::fromQVariant(chiave));
    // The status is written through a recordset of its own, so the caller's header is only read
    // and is never put in edit mode.
    db::Recordset ordine = db.openRecordset(
        QStringLiteral("SELECT STATO FROM VENDITE WHERE ID_KEY=?"), db::RecordsetType::Dynaset,
        {id});
    if (ordine.eof())
        return;
    // The shares are averaged row by row, not weighted by quantity: 10 of 10 on one row and 0 of
    // 30 on another give (1 + 0) / 2 = 0.5, hence "P". Leaving out rows with QTA 0 avoids a
    // division by zero; an order with no other rows yields no group at all.
    db::Recordset media = db.openRecordset(
        QStringLiteral("SELECT AVG(LIB2/QTA) AS RISULTATO FROM DETT_ORD WHERE ID_KEY=? "
                       "AND QTA<>0 GROUP BY ID_KEY"),
        db::RecordsetType::Snapshot, {id});
    // No group means no countable row, which is treated as nothing fulfilled and ends in "A".
    const float rapporto =
        media.eof() ? 0.0f : LeggiValoreNumerico(media.value(QStringLiteral("RISULTATO")), 0);
    ordine.edit();
    ordine.setValue(QStringLiteral("STATO"), rapporto == 0 ? QStringLiteral("A")
                                             : rapporto >= 1 ? QStringLiteral("C")
                                                             : QStringLiteral("P"));
    ordine.update();
}

namespace {

// prompter is asked only when chiedi is set.
bool Assegnazione(db::Database& db, const QString& prodotto, const QString& ditta,
                  const QDateTime& data, float variazione, bool chiedi, bool aggiorna,
                  ui::Prompter* prompter)
{
    // A Dynaset, since the row may be edited below; ProvaAssegnazione reads the same fields
    // through a Snapshot because it never writes.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODICE, DESCR, FORNITORE, DATA_ASSEGNAZIONE, QTA_DISPONIBILE, "
                       "ASSEGNAZIONE_MAX")
            + kProdottoDitta,
        db::RecordsetType::Dynaset, {prodotto, ditta});
    // Accepting is the default: a missing product, no allocation date or a date before the
    // allocation starts all pass with no question and no write.
    bool risposta = true;
    if (rs.eof())
        return risposta;
    // The start is inclusive: with an allocation dated 10 March at midnight, a row of 9 March
    // passes untouched and one of 10 March is checked.
    const QVariant assegnazione = rs.value(QStringLiteral("DATA_ASSEGNAZIONE"));
    // Wall-clock readings on both sides: the stored date carries no zone.
    if (assegnazione.isNull() || vb::toSerial(assegnazione.toDateTime()) > vb::toSerial(data))
        return risposta;
    // The change is signed. With 5 available, a change of 8 leaves -3 and goes over the
    // allocation, while a change of -3 gives quantity back and leaves 8.
    const float residuo =
        LeggiValoreNumerico(rs.value(QStringLiteral("QTA_DISPONIBILE")), 0) - variazione;
    if (residuo < 0 && chiedi && prompter) {
        // The second button, No, is the default, so pressing Enter declines.
        risposta = prompter->msgBox(domandaAssegnazione(rs, variazione,
                                                       testoCampo(rs.value(
                                                           QStringLiteral("QTA_DISPONIBILE")))),
                                   ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2)
                   == ui::vbYes;
    }
    // The question comes before edit(), so the row is not in edit mode while the user decides, and
    // a refusal leaves it as it was.
    if (aggiorna && risposta) {
        rs.edit();
        rs.setValue(QStringLiteral("QTA_DISPONIBILE"), residuo < 0 ? 0.0f : residuo);
        rs.update();
    }
    return risposta;
}

}  // namespace

bool ControllaAssegnazione(db::Database& db, const QString& prodotto, const QString& ditta,
                           const QDateTime& data, float variazione, bool chiedi, bool aggiorna,
                           ui::Prompter& prompter)
{
    return Assegnazione(db, prodotto, ditta, data, variazione, chiedi, aggiorna, &prompter);
}

void RiduciAssegnazione(db::Database& db, const QString& prodotto, const QString& ditta,
                        const QDateTime& data, float variazione)
{
    // With chiedi false the answer is always true, so the result carries nothing and is dropped.
    Assegnazione(db, prodotto, ditta, data, variazione, false, true, nullptr);
}

bool ProvaAssegnazione(db::Database& db, const QString& prodotto, const QString& ditta,
                       const QDateTime& data, float variazione, bool chiedi,
                       DisponibilitaCorrenti& correnti, ui::Prompter& prompter)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODICE, DESCR, FORNITORE, DATA_ASSEGNAZIONE, QTA_DISPONIBILE, "
                       "ASSEGNAZIONE_MAX")
            + kProdottoDitta,
        db::RecordsetType::Snapshot, {prodotto, ditta});
    if (rs.eof())
        return true;
    const QVariant assegnazione = rs.value(QStringLiteral("DATA_ASSEGNAZIONE"));
    // This has to stay the same test as in Assegnazione, otherwise the first pass and the write
    // would treat different rows as allocated.
    if (assegnazione.isNull() || vb::toSerial(assegnazione.toDateTime()) > vb::toSerial(data))
        return true;
    // Upper case makes rows that spell the same codes in different case share one running figure.
    const auto chiave = std::make_pair(prodotto.toUpper(), ditta.toUpper());
    const auto trovata = correnti.find(chiave);
    // The stored quantity counts only until the first accepted row. With 10 stored and two rows of
    // 6, the first leaves 4 and the second is checked against 4, giving -2 and a question.
    const float disponibile =
        trovata != correnti.end()
            ? trovata->second
            : LeggiValoreNumerico(rs.value(QStringLiteral("QTA_DISPONIBILE")), 0);
    const float residuo = disponibile - variazione;
    bool risposta = true;
    if (residuo < 0 && chiedi) {
        const QString testo = trovata != correnti.end()
                                  ? vb::singleText(disponibile)
                                  : testoCampo(rs.value(QStringLiteral("QTA_DISPONIBILE")));
        risposta = prompter.msgBox(domandaAssegnazione(rs, variazione, testo),
                                   ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2)
                   == ui::vbYes;
    }
    // A refused row takes nothing, so later rows still see the earlier figure. The floor at 0
    // matches the one in Assegnazione, which keeps both passes on the same numbers.
    if (risposta)
        correnti[chiave] = residuo < 0 ? 0.0f : residuo;
    return risposta;
}

QString CalcolaProtocolloRiba(db::Database& db, const QString& ditta, const QString& data)
{
    const std::optional<double> serial = vb::parseDate(data);
    const int anno =
        serial ? vb::dateOf(*serial).year() : vb::today().year();
    // VAL makes the order numeric: as text "9" would sort above "10" and the highest protocol
    // would be missed.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT TOP 1 VAL(PROTOCOLLO) AS MAX_PROTOCOLLO FROM RISOLTI "
                       "WHERE FLAG = 'S' AND DITTA = ? AND YEAR(DATAINVIO) = ? "
                       "ORDER BY VAL(PROTOCOLLO) DESC"),
        db::RecordsetType::Snapshot, {ditta, anno});
    // With no batch for that firm and year, or no numeric protocol, the sequence starts from "0".
    QString base = QStringLiteral("0");
    if (!rs.eof()) {
        const vb::Variant massimo = vb::Variant::fromQVariant(rs.value(0));
        if (!massimo.isNull() && vb::IsNumeric(massimo))
            base = vb::CStr(massimo);
    }
    return IncrementaCodice(base);
}

bool ControllaScadenzeInviate(db::Database& db, db::Recordset& scadenze)
{
    // The walk starts at the first row wherever the caller left the recordset, which is why at
    // least one row is required.
    scadenze.moveFirst();
    bool inviate = false;
    // Every row is visited, as the caller expects the recordset past its end afterwards.
    while (!scadenze.eof()) {
        db::Recordset legami = db.openRecordset(
            QStringLiteral("SELECT IDRIS, IDPAG FROM PAGAM_RISOLTI WHERE IDPAG = ?"),
            db::RecordsetType::Dynaset, {scadenze.value(QStringLiteral("IDPAG"))});
        if (!legami.eof()) {
            db::Recordset risolto = db.openRecordset(
                QStringLiteral("SELECT DATAINVIO, PROTOCOLLO FROM RISOLTI WHERE IDRIS = ?"),
                db::RecordsetType::Dynaset, {legami.value(QStringLiteral("IDRIS"))});
            if (!risolto.eof()) {
                const QVariant invio = risolto.value(QStringLiteral("DATAINVIO"));
                const vb::Variant protocollo =
                    vb::Variant::fromQVariant(risolto.value(QStringLiteral("PROTOCOLLO")));
                // The numeric test guards the CDbl below, which raises an error on text that is no
                // number.
                const bool numero = !protocollo.isNull() && vb::IsNumeric(protocollo);
                // Sent means both a protocol above 0 and a send date: protocol 12 without a date
                // does not count, nor does protocol 0 with one. Once set, the flag is not cleared
                // by later rows.
                if (numero && vb::CDbl(protocollo) > 0 && !invio.isNull())
                    inviate = true;
            }
        }
        scadenze.moveNext();
    }
    return inviate;
}

}  // namespace ordivo::common
