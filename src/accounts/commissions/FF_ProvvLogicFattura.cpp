// Commission invoice record: shown, checked, written, deleted.
#include "accounts/commissions/FF_ProvvLogicFattura.h"

#include "common/ArrotondaValore.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

namespace ordivo::accounts {

// Moves a commission invoice between its FATTPROV row and the box texts of FatturaProvv, and
// guards what gets stored. FatturaDaRiga builds the struct from a row; ControllaDatiFattura tests
// it, VerificaDescrizioni may ask about new default descriptions, and SalvaFatturaProvv writes it
// through scriviCampi. Dates and amounts stay as text until they are tested or written, so dataBox
// and LeggiImporto decide what a box means. The column tables here drive both reading and writing,
// so a column added to one of them travels both ways.
const char* const kCampiTesto[16] = {"TESTO",  "BANCA",        "NOTE",         "IBAN",
                                     "BIC",    "DESCR1",       "DESCR2",       "DESCR3",
                                     "DESCR4", "DESCR5",       "DESCR6",       "NATURAESIVA",
                                     "NATURAESIVA2", "NATURAESIVA3", "MODPAG", "MODPAGFE"};

namespace {

// The order has to follow the enum ImportoFattura, because the index links box and column: kVal3
// is 1 and picks VAL3, while kVal1 is 6 and picks VAL1. Swapping two names would silently store
// amounts in each other's column.
const char* const kCampiImporto[kNumImporti] = {"IMPON",    "VAL3", "VAL4", "ENASARCO",
                                                "IVA",      "RITENUTA", "VAL1", "VAL2"};
// Parallel to AliquotaFattura in the same way: kAlEna, kAlIva, kAlRit.
const char* const kCampiAliquota[kNumAliquote] = {"ALENA", "ALIVA", "ALRIT"};

// Turns a typed date into a QDate by counting days from 30 December 1899, the zero of VB date
// serials: serial 45292 gives 1 January 2024. The cast drops any time of day. Text that does not
// parse gives an invalid QDate, which callers test with isValid().
QDate dataBox(const QString& testo)
{
    const std::optional<double> serial = vb::parseDate(testo.trimmed());
    return serial ? QDate(1899, 12, 30).addDays(qint64(*serial)) : QDate();
}

// Pro-forma invoices are stored under the fixed number PF whatever the box holds, which is why
// they need no number and stay out of the duplicate check. Other numbers are trimmed, matching the
// TRIM(NUMERO) comparison in NumeroGiaInserito.
QString numeroFattura(const FatturaProvv& f)
{
    return f.proForma ? QStringLiteral("PF") : f.numero.trimmed();
}

// An unreadable date becomes a null field instead of an invalid date value.
QVariant dataCampo(const QString& testo)
{
    const QDate d = dataBox(testo);
    return d.isValid() ? QVariant(d) : QVariant();
}

// The "?" marker is stored as rate 0. Together with a non-zero ENASARCO, that 0 is what
// FatturaDaRiga recognises to put the marker back, so the two must change together.
double aliquotaScritta(const QString& box)
{
    return box == kAliquotaLibera ? 0 : LeggiImporto(box);
}

// Fills the current edit buffer and leaves the saving to the caller: rs must already be in edit()
// or addNew(), and update() has to follow.
void scriviCampi(db::Database& db, db::Recordset& rs, const FatturaProvv& f)
{
    rs.setValue(QStringLiteral("AGENZIA"), f.agenzia);
    rs.setValue(QStringLiteral("DITTA"), f.ditta);
    rs.setValue(QStringLiteral("TIPO"), f.tipo);
    rs.setValue(QStringLiteral("NUMERO"), numeroFattura(f));
    rs.setValue(QStringLiteral("DATAEMISS"), dataCampo(f.dataEmissione));
    rs.setValue(QStringLiteral("DATA"), dataCampo(f.dataCompetenza));
    rs.setValue(QStringLiteral("VALUTA"), f.valuta);
    // The conversion factor is looked up at each write and kept in the row, so the sums made later
    // multiply by the stored factor and not by a fresh one.
    rs.setValue(QStringLiteral("FATTCONV"), common::RicavaFattoreConversione(db, f.valuta));
    for (int i = 0; i < kNumImporti; ++i)
        rs.setValue(QLatin1String(kCampiImporto[i]), LeggiImporto(f.importi.importi[i]));
    for (int i = 0; i < kNumAliquote; ++i)
        rs.setValue(QLatin1String(kCampiAliquota[i]), aliquotaScritta(f.importi.aliquote[i]));
    rs.setValue(QStringLiteral("NETTO"), LeggiImporto(f.importi.totale));
    rs.setValue(QStringLiteral("FLAG_PROFORMA"), f.proForma);
    rs.setValue(QStringLiteral("IVACASSA"), QStringLiteral("N"));
    rs.setValue(QStringLiteral("ESEIVA"), f.dittaEsente);
    rs.setValue(QStringLiteral("BolloVirtuale"), f.bollo);
    rs.setValue(QStringLiteral("PROVV_PAGATE"), f.provvPagate);
    const QString pagamento = f.dataPagamento.trimmed();
    rs.setValue(QStringLiteral("DATAPAGAM"), pagamento.isEmpty() ? QVariant() : QVariant(pagamento));
    rs.setValue(QStringLiteral("IMPPAGATO"), LeggiImporto(f.importoPagato));
    // Empty texts are stored as null, not as empty strings.
    for (const char* campo : kCampiTesto) {
        const QVariant v = f.testi.value(QLatin1String(campo));
        rs.setValue(QLatin1String(campo), v.toString().isEmpty() ? QVariant() : v);
    }
}

}  // namespace

// Leaves nomeAgenzia and nomeDitta empty; the ceiling message of ControllaMassimaleEnasarco uses
// them, so they have to be filled in before DatiMassimale is called.
FatturaProvv FatturaDaRiga(const db::Recordset& rs)
{
    FatturaProvv f;
    const auto testo = [&](const char* campo) { return rs.value(QLatin1String(campo)).toString(); };
    f.idRiga = rs.value(QStringLiteral("ID_RIGA")).toLongLong();
    f.agenzia = testo("AGENZIA");
    f.ditta = testo("DITTA");
    f.tipo = testo("TIPO");
    f.numero = testo("NUMERO");
    f.dataEmissione = vb::Format(vb::Variant::fromQVariant(rs.value(QStringLiteral("DATAEMISS"))),
                                 QStringLiteral("dd/mm/yyyy"));
    f.dataCompetenza = vb::Format(vb::Variant::fromQVariant(rs.value(QStringLiteral("DATA"))),
                                  QStringLiteral("dd/mm/yyyy"));
    f.valuta = testo("VALUTA");
    f.proForma = rs.value(QStringLiteral("FLAG_PROFORMA")).toBool();
    for (int i = 0; i < kNumImporti; ++i) {
        // A null amount stays an empty box, which RicalcolaImporti leaves empty, whereas a null
        // rate or net total is shown as zero.
        const QVariant v = rs.value(QLatin1String(kCampiImporto[i]));
        f.importi.importi[i] = v.isNull() ? QString()
                               : vb::numberText(common::ArrotondaValore(v.toDouble(), 2));
    }
    for (int i = 0; i < kNumAliquote; ++i)
        f.importi.aliquote[i] = vb::Format(
            vb::Variant(double(common::LeggiValoreNumerico(rs.value(QLatin1String(kCampiAliquota[i])), 0))),
            QStringLiteral("###,###,##0.000"));
    // A capped invoice keeps its Enasarco when edited again, instead of recomputing it from 0.
    if (rs.value(QStringLiteral("ALENA")).toDouble() == 0
        && rs.value(QStringLiteral("ENASARCO")).toDouble() != 0)
        f.importi.aliquote[kAlEna] = kAliquotaLibera;
    f.importi.totale = vb::Format(vb::Variant(common::readNumberExact(rs.value(QStringLiteral("NETTO")), 0)),
                                  QStringLiteral("###,###,##0.00"));
    f.dittaEsente = rs.value(QStringLiteral("ESEIVA")).toBool();
    f.bollo = rs.value(QStringLiteral("BolloVirtuale")).toBool();
    f.provvPagate = rs.value(QStringLiteral("PROVV_PAGATE")).toBool();
    f.dataPagamento = testo("DATAPAGAM");
    const QVariant pagato = rs.value(QStringLiteral("IMPPAGATO"));
    f.importoPagato = pagato.isNull() ? QString() : vb::numberText(pagato.toDouble());
    for (const char* campo : kCampiTesto)
        f.testi.insert(QLatin1String(campo), testo(campo));
    return f;
}

// The year is taken from the issue date, not the competence date, and searched as a half-open
// range from 1 January up to, but excluding, the next 1 January, so a time of day on 31 December
// still falls inside. The row's own ID_RIGA is left out so that an edited invoice does not clash
// with itself. The issue date must be readable, since the range is built from its year.
bool NumeroGiaInserito(db::Database& db, const FatturaProvv& f)
{
    const int anno = dataBox(f.dataEmissione).year();
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT COUNT(*) FROM FATTPROV WHERE AGENZIA = ? AND TRIM(NUMERO) = ? "
                       "AND DATAEMISS >= ? AND DATAEMISS < ? AND ID_RIGA <> ? "
                       "AND FLAG_PROFORMA = False"),
        db::RecordsetType::Snapshot,
        {f.agenzia, f.numero.trimmed(), QDate(anno, 1, 1), QDate(anno + 1, 1, 1), f.idRiga});
    return rs.value(0).toInt() > 0;
}

// The else-if chain stops at the first missing field. The later tests assign over the result, so
// when several fail, the message and focus of the last one are returned.
EsitoControllo ControllaDatiFattura(db::Database& db, const FatturaProvv& f)
{
    EsitoControllo e;
    // A date box that reads as no date counts as empty: it cannot be stored.
    const auto senzaData = [](const QString& t) { return !dataBox(t).isValid(); };
    if (f.agenzia.isEmpty())
        e = {QStringLiteral("Occorre specificare l'agenzia"), QStringLiteral("DbCmb3")};
    else if (f.ditta.isEmpty())
        e = {QStringLiteral("Occorre specificare la ditta"), QStringLiteral("DbCmb0")};
    else if (f.numero.trimmed().isEmpty() && !f.proForma)
        e = {QStringLiteral("Occorre specificare un numero"), QStringLiteral("TxtFld0")};
    else if (senzaData(f.dataCompetenza))
        e = {QStringLiteral("Occorre specificare la data di competenza"), QStringLiteral("TxtFld2")};
    else if (senzaData(f.dataEmissione))
        e = {QStringLiteral("Occorre specificare la data di emissione"), QStringLiteral("TxtFld1")};
    else {
        // Reached only after the issue date has proved readable, which the year search depends on.
        if (!f.proForma && NumeroGiaInserito(db, f))
            e = {kNumeroDuplicato, QStringLiteral("TxtFld0")};
        const QString pagamento = f.dataPagamento.trimmed();
        if (!pagamento.isEmpty() && senzaData(pagamento))
            e = {QStringLiteral(" La data del pagamento non è stata inserita correttamente o non è valida"),
                 QStringLiteral("TxtData")};
    }
    // Stands outside the chain and therefore runs in every case; a virtual stamp without an amount
    // in VAL2 replaces whatever message was set before.
    if (f.bollo && LeggiImporto(f.importi.importi[kVal2]) == 0)
        e = {QStringLiteral("Sì è specificato il bollo virtuale ma non si è indicato l'importo "),
             QStringLiteral("TxtImp7")};
    return e;
}

// The values are matched by position to the fields of VerificaMassimale. Code and name pairs are
// all strings, so a changed order there would still compile and mix up firm and agency.
VerificaMassimale DatiMassimale(const FatturaProvv& f, bool monomand)
{
    return {f.idRiga,         f.ditta,  f.agenzia,
            f.nomeDitta,      f.nomeAgenzia,
            dataBox(f.dataCompetenza), dataBox(f.dataEmissione), f.valuta, monomand};
}

// DESCR3 and DESCR4 of the invoice correspond to descr1 and descr2 of the defaults. No change and
// a refusal both give nullopt, which SalvaFatturaProvv takes as nothing to write.
std::optional<DescrizioniPredefinite> VerificaDescrizioni(const FatturaProvv& f,
                                                          const DescrizioniPredefinite& attuali,
                                                          ui::Prompter& prompter)
{
    // An empty line is compared, and returned, as a single space, so the current defaults have to
    // use the same form to count as equal.
    const auto descrizione = [&](const char* campo) {
        const QString t = f.testi.value(QLatin1String(campo)).toString();
        return t.isEmpty() ? QStringLiteral(" ") : t;
    };
    const DescrizioniPredefinite nuove{descrizione("DESCR3"), descrizione("DESCR4")};
    if (nuove.descr1 == attuali.descr1 && nuove.descr2 == attuali.descr2)
        return std::nullopt;
    if (prompter.msgBox(QStringLiteral("Le descrizioni di default dei campi opzionali sono state "
                                       "modificate.\rSi desidera rendere la modifica permanente ?"),
                        ui::vbYesNo | ui::vbInformation)
        != ui::vbYes)
        return std::nullopt;
    return nuove;
}

EsitoSalvataggio SalvaFatturaProvv(db::Database& db, const FatturaProvv& f,
                                   const std::optional<DescrizioniPredefinite>& descrizioni)
{
    // Opened before the number check so that check and write belong to one transaction. Both
    // refusals below return before anything has been written.
    db::Transaction tx(db);
    // Checked again here: another workstation may have stored the number meanwhile.
    if (!f.proForma && NumeroGiaInserito(db, f))
        return {0, kNumeroDuplicato};
    db::Recordset rs;
    if (f.idRiga != 0) {
        rs = db.openRecordset(QStringLiteral("SELECT * FROM FATTPROV WHERE ID_RIGA = ?"),
                              db::RecordsetType::Dynaset, {f.idRiga});
        if (rs.eof())
            return {0, QStringLiteral("La fattura è stata eliminata da un'altra postazione.")};
        rs.edit();
    } else {
        // The condition matches no row: the recordset just supplies the columns for addNew()
        // without loading the table.
        rs = db.openRecordset(QStringLiteral("SELECT * FROM FATTPROV WHERE FALSE"));
        rs.addNew();
    }
    scriviCampi(db, rs, f);
    rs.update();
    // After addNew() and update() the new record is not the current one, so the bookmark moves to
    // it first; otherwise ID_RIGA would not be read from the row just written.
    rs.setBookmark(rs.lastModified());
    const qint64 id = rs.value(QStringLiteral("ID_RIGA")).toLongLong();
    // Written before the commit, so the invoice and its new defaults are stored together or not at
    // all.
    if (descrizioni)
        ScriviDescrizioniPredefinite(db, *descrizioni);
    tx.commit();
    return {id, {}};
}

// Walks a clone, so the list's own current row does not move during the search. A closed or empty
// recordset gives -1 before any cloning.
int PosizioneRiga(const db::Recordset& rs, qint64 idRiga)
{
    if (!rs.isOpen() || rs.recordCount() == 0)
        return -1;
    db::Recordset copia = rs.clone();
    for (copia.moveFirst(); !copia.eof(); copia.moveNext())
        if (copia.value(QStringLiteral("ID_RIGA")).toLongLong() == idRiga)
            return copia.absolutePosition();
    return -1;
}

// The Enasarco amount is shown in the invoice's own currency, without applying FATTCONV. A null
// amount reads as 0 and adds no warning.
QString DomandaEliminazione(const db::Recordset& rs)
{
    QString domanda = QStringLiteral("Eliminare la fattura selezionata ?");
    const double enasarco = common::readNumberExact(rs.value(QStringLiteral("ENASARCO")), 0);
    if (enasarco != 0)
        domanda += QStringLiteral("\rNella fattura è stata conteggiata una ritenuta ENASARCO pari a ")
                   + rs.value(QStringLiteral("VALUTA")).toString() + QLatin1Char(' ')
                   + vb::Format(vb::Variant(enasarco), QStringLiteral("###,###,##0.00"))
                   + QStringLiteral("\rOccorrerà verificare manualmente se assegnare tale importo "
                                    "ad un altro documento.");
    return domanda;
}

// Asks nothing itself; the question comes from DomandaEliminazione. An ID_RIGA that no longer
// exists deletes no row.
void EliminaFatturaProvv(db::Database& db, qint64 idRiga)
{
    db.execute(QStringLiteral("DELETE * FROM FATTPROV WHERE ID_RIGA = ?"),
               db::ExecuteMode::FailOnError, {idRiga});
}

}  // namespace ordivo::accounts
