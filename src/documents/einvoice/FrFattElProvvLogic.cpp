// Commission-invoice e-invoice panel: opening, checks, file and marks.
#include "FrFattElProvvLogic.h"

#include "CausaliRitenuta.h"
#include "PannelloFattElComune.h"
#include "ScriviXmlFatturaProvv.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <QFile>

namespace ordivo::einvoice {

namespace {

// Takes a commission invoice from the panel's opening to a recorded XML file, with the agency as
// issuer. ApriFattElProvv reads the records, checks them and fills the proposals;
// GeneraFattElProvv reads them again, checks what the file needs, passes the writer a snapshot and
// then marks the invoice and moves the agency's counter. Checks stop at the first refusal with a
// message and a false result. The file is written before the database changes, so registra deletes
// it when the update fails.
const QString kSezione = QStringLiteral("Path_xml");

// The three records behind one panel, read together by leggi. ditta may hold a row of CLIENTI
// instead of FORNIT, so columns that differ between the two must be chosen by
// clienteAlPostoDellaDitta.
struct Record {
    db::Recordset fattura;
    db::Recordset agenzia;
    db::Recordset ditta;
};

// Opens the records by the keys in the context and does not judge them; the callers test fattura
// for EOF before going on.
Record leggi(const ContestoFattElProvv& c)
{
    db::Database& db = *c.db;
    Record r;
    r.fattura = db.openRecordset(QStringLiteral("SELECT * FROM FATTPROV WHERE ID_RIGA = ?"),
                                 db::RecordsetType::Snapshot, {c.idRiga});
    r.agenzia = db.openRecordset(QStringLiteral("SELECT * FROM AGENZIA WHERE COD = ?"),
                                 db::RecordsetType::Snapshot, {c.codAgenzia});
    // The two tables have different key columns, CODICE and COD, so the whole statement changes
    // and not just the table name.
    r.ditta = db.openRecordset(c.clienteAlPostoDellaDitta
                                   ? QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE = ?")
                                   : QStringLiteral("SELECT * FROM FORNIT WHERE COD = ?"),
                               db::RecordsetType::Snapshot, {c.codDitta});
    return r;
}

// The client shown in the firm's place keeps its tax code in CFISC.
QString codiceFiscaleDitta(const ContestoFattElProvv& c, const db::Recordset& ditta)
{
    return testo(ditta, c.clienteAlPostoDellaDitta ? "CFISC" : "CODFISCALE");
}

bool avvisa(ui::Prompter& prompter, const QString& text)
{
    prompter.msgBox(text);
    return false;
}

// Opening checks 1 to 5 and the recipient.
bool controllaApertura(const ContestoFattElProvv& c, const Record& r, ValoriFattElProvv& v,
                       ui::Prompter& prompter)
{
    const db::Recordset& f = r.fattura;
    // The question comes before the other checks, so a user who does not want to regenerate is not
    // shown their messages.
    if (testo(f, "STATO_FATT_EL") == QLatin1String("G")
        && prompter.msgBox(kGiaGenerata + testo(f, "PROGRESSIVO") + QStringLiteral(". Vuoi rigenerarla?"),
                           ui::vbYesNo, QStringLiteral("Attenzione"))
               != ui::vbYes)
        return false;
    // With a first amount of 1000, a VAL3 of -100 is refused and 900 must be entered instead. When
    // IMPON is zero or negative, negative values in the other two pass.
    if (numero(f, "IMPON") > 0 && (numero(f, "VAL3") < 0 || numero(f, "VAL4") < 0))
        return avvisa(prompter, QStringLiteral(
            "Non sono ammessi valori negativi a storno o compensazione, indicare il valore netto nel "
            "primo imponibile e specificare i calcoli nella descrizione del testo"));
    const QString codDest = testo(r.ditta, "COD_DEST");
    // The foreign recipient code lifts both the tax code check and the VAT number check.
    if (codDest != QLatin1String(kCodiceEstero)) {
        if (codiceFiscaleDitta(c, r.ditta).size() < 11)
            return avvisa(prompter, QStringLiteral(
                "Attenzione, il cliente destinatario non ha un codice fiscale valido"));
        // Seven zeros lifts the VAT number check, so a recipient with just a tax code passes. An
        // empty code is not the same as seven zeros and still needs the number.
        if (codDest != QLatin1String("0000000") && testo(r.ditta, "PIVA").size() < 11)
            return avvisa(prompter, QStringLiteral(
                "Attenzione, il cliente destinatario non ha una partita IVA ivalida"));
    }
    v.codDest = codDest;
    const QString pec = testo(r.ditta, "PEC");
    // The PEC is dropped for a foreign recipient, and for seven zeros when it is shorter than 10
    // characters. With another code it is passed on as stored, whatever its length.
    const bool senzaPec = codDest == QLatin1String(kCodiceEstero)
                          || (codDest == QLatin1String("0000000") && pec.size() < 10);
    v.pec = senzaPec ? QString() : pec;
    // A zero rate needs a nature of at least two characters, so "N4" passes and a blank does not.
    if (numero(f, "ALIVA") == 0 && testo(f, "NATURAESIVA").trimmed().size() < 2)
        return avvisa(prompter, QStringLiteral(
            "Attenzione l'aliquota IVA è zero ma non è stata specificata la natura dell'esenzione"));
    return true;
}

// Generation checks 1 to 11 (the folder is checked where the file is written).
bool controllaGenerazione(const Record& r, ValoriFattElProvv& v, ui::Prompter& prompter)
{
    // Issuer data come from the agency record and amounts from the invoice row; v is needed just
    // for the focus.
    const db::Recordset& a = r.agenzia;
    const db::Recordset& f = r.fattura;
    struct Requisito {
        const char* field;
        int min;
        const char* message;
    };
    // The order of the table is the order in which the messages appear. The minimum lengths expect
    // more than the bare code: "TC07" has four characters and fails the minimum of 5.
    const Requisito requisiti[] = {
        {"CFISC", 11, "Manca il CODICE FISCALE dell'agenzia"},
        {"PIVA", 11, "Manca la PARTITA IVA dell'agenzia"},
        {"REGFISC", 5, "Manca regime fiscale dell'agenzia"},
        {"TIPORITENUTA", 5, "Manca il tipo ritenuta dell'agenzia"},
        {"TIPOCASSA", 5, "Manca il tipo cassa previdenziale dell'agenzia (TC07 = ENASARCO)"},
    };
    for (const Requisito& q : requisiti)
        if (testo(a, q.field).size() < q.min)
            return avvisa(prompter, QString::fromUtf8(q.message));
    // The payment mode is read from the invoice row, as this panel's values hold none that is set
    // here.
    const QString modPag = testo(f, "MODPAGFE");
    if (modPag.size() < 5 || !modPag.startsWith(QLatin1String("MP"))) {
        v.focus = QStringLiteral("Combo1");
        return avvisa(prompter, QStringLiteral(
            "Manca la modalità di pagamento come da tabelle ministeriale per fattura elettronica"));
    }
    struct Importo {
        const char* amount;
        const char* descr;
        const char* message;
    };
    // Pairs each taxable amount with the column of its description, so a further amount needs one
    // more line here.
    const Importo importi[] = {
        {"IMPON", "TESTO", "Manca il testo descrittivo per l'importo della fattura"},
        {"VAL3", "DESCR3", "Manca il testo descrittivo per il secondo importo imponibile della fattura"},
        {"VAL4", "DESCR4", "Manca il testo descrittivo per il terzo importo imponibile della fattura"},
    };
    // Only an amount above zero demands a description; zero and negative ones pass without it.
    // Spaces alone do not count as text.
    for (const Importo& i : importi)
        if (numero(f, i.amount) > 0 && testo(f, i.descr).trimmed().isEmpty())
            return avvisa(prompter, QString::fromUtf8(i.message));
    const QString senzaNatura = QStringLiteral(
        "Si è inserito un importo esente/non imponibile IVA senza indicare la natura dell'esenzione");
    // VAL1 needs both a nature and a description, while VAL2 below needs just the nature.
    if (numero(f, "VAL1") > 0) {
        if (testo(f, "NATURAESIVA2").trimmed().isEmpty())
            return avvisa(prompter, senzaNatura);
        if (testo(f, "DESCR1").trimmed().isEmpty())
            return avvisa(prompter, QStringLiteral(
                "Si è inserito un importo esente/non imponibile IVA senza indicare la descrizione"));
    }
    if (numero(f, "VAL2") > 0 && testo(f, "NATURAESIVA3").trimmed().isEmpty())
        return avvisa(prompter, senzaNatura);
    return true;
}

// The tax code arrives as a parameter because its column depends on the table the record came
// from. The flag picks the other column names and must match the record.
SoggettoXml soggetto(const db::Recordset& rs, bool agenzia, const QString& codiceFiscale)
{
    SoggettoXml s;
    s.piva = testo(rs, "PIVA");
    s.codiceFiscale = codiceFiscale;
    s.denominazione = testo(rs, agenzia ? "RAG" : "RAGSOC");
    s.indirizzo = testo(rs, agenzia ? "IND" : "INDIR");
    s.cap = testo(rs, "CAP");
    s.comune = testo(rs, "LOC");
    s.provincia = testo(rs, agenzia ? "PR" : "PROV");
    // Tax regime and company register data are read for the agency, and the country for the other
    // party; what is not read keeps its default.
    if (agenzia) {
        s.regimeFiscale = testo(rs, "REGFISC");
        s.ufficioRea = testo(rs, "REC");
        s.numeroRea = testo(rs, "REA");
        s.capitaleSociale = numero(rs, "CAPITALESOCIALE");
        s.socioUnico = testo(rs, "SOCIOUNICO");
    } else {
        s.stato = testo(rs, "STATO");
    }
    return s;
}

ContestoFatturaProvv istantanea(const ContestoFattElProvv& c, const Record& r,
                                const ValoriFattElProvv& v)
{
    const db::Recordset& f = r.fattura;
    ContestoFatturaProvv x;
    // A reference into x, so what is written through p, also by way of the pointers below, is
    // already in the returned structure.
    FatturaProvvXml& p = x.fattura;
    p.NUMERO = testo(f, "NUMERO");
    p.DATAEMISS = f.value(QStringLiteral("DATAEMISS")).toDate();
    const std::pair<double*, const char*> numeri[] = {
        {&p.IMPON, "IMPON"}, {&p.VAL3, "VAL3"}, {&p.VAL4, "VAL4"}, {&p.IVA, "IVA"},
        {&p.RITENUTA, "RITENUTA"}, {&p.ENASARCO, "ENASARCO"}, {&p.VAL1, "VAL1"}, {&p.VAL2, "VAL2"},
        {&p.ALIVA, "ALIVA"}, {&p.ALRIT, "ALRIT"}, {&p.ALENA, "ALENA"}};
    // Must run before NETTO is worked out, since a record without that column has it summed from
    // these fields. IMPON 1000, IVA 220, RITENUTA 115 and ENASARCO 85, with the rest at zero, give
    // 1020.
    for (const auto& [target, field] : numeri)
        *target = numero(f, field);
    const std::pair<QString*, const char*> testi[] = {
        {&p.NATURAESIVA, "NATURAESIVA"}, {&p.NATURAESIVA2, "NATURAESIVA2"},
        {&p.NATURAESIVA3, "NATURAESIVA3"}, {&p.TESTO, "TESTO"}, {&p.DESCR3, "DESCR3"},
        {&p.DESCR4, "DESCR4"}, {&p.DESCR1, "DESCR1"}, {&p.MODPAGFE, "MODPAGFE"}, {&p.IBAN, "IBAN"}};
    for (const auto& [target, field] : testi)
        *target = testo(f, field);
    // The register computes the net to pay rather than storing it.
    p.NETTO = f.fieldIndex(QStringLiteral("NETTO")) >= 0
                  ? numero(f, "NETTO")
                  : p.IMPON + p.VAL3 + p.VAL4 + p.IVA + p.VAL1 + p.VAL2 - p.RITENUTA - p.ENASARCO;
    const double cambio = numero(f, "FATTCONV");
    // A rate of 0 is treated like 1, as the reference currency; a rate such as 1.08 marks a
    // foreign one.
    p.valutaDiRiferimento = cambio == 0 || cambio == 1;
    x.bolloVirtuale = c.bolloVirtuale;
    x.agenzia = soggetto(r.agenzia, true, testo(r.agenzia, "CFISC"));
    x.tipoRitenutaAgenzia = testo(r.agenzia, "TIPORITENUTA");
    // The firm's tax code goes through the helper because its column changes when a client stands
    // in the firm's place.
    x.ditta = soggetto(r.ditta, false, codiceFiscaleDitta(c, r.ditta));
    // Assigned by position: progressive, recipient code, PEC.
    x.trasmissione = {v.progressivo, v.codDest, v.pec};
    x.cartella = v.cartella;
    x.causaleRitenuta = v.causale;
    x.esigIva = v.esigIva;
    x.monomandatario = c.monomand;
    return x;
}

// The invoice's marks and the agency's counter stand or fall together; without them the file
// would claim a progressive nobody recorded, so it goes too.
void registra(const ContestoFattElProvv& c, const QString& progressivo, const QString& percorso)
{
    db::Database& db = *c.db;
    try {
        // Opened before the first update, so that the mark and the counter are committed together.
        db::Transaction tx(db);
        db.execute(QStringLiteral("UPDATE FATTPROV SET STATO_FATT_EL = 'G', PROGRESSIVO = ? "
                                  "WHERE ID_RIGA = ?"),
                   db::ExecuteMode::FailOnError, {progressivo, c.idRiga});
        // Read again inside the transaction, since the value in the records dates from before the
        // file was written.
        db::Recordset contatore = db.openRecordset(
            QStringLiteral("SELECT ULTPROGR FROM AGENZIA WHERE COD = ?"),
            db::RecordsetType::Snapshot, {c.codAgenzia});
        // If ProgressivoAvanza does not accept the step, the counter is left as it is and the
        // invoice is marked all the same.
        if (ProgressivoAvanza(testo(contatore, "ULTPROGR"), progressivo))
            db.execute(QStringLiteral("UPDATE AGENZIA SET ULTPROGR = ? WHERE COD = ?"),
                       db::ExecuteMode::FailOnError, {progressivo, c.codAgenzia});
        tx.commit();
    } catch (...) {
        // The commit is inside the try block, so a failure there removes the file as well.
        QFile::remove(percorso);
        // Rethrown so that GeneraFattElProvv stops before the conclusion and does not return true.
        throw;
    }
}

}  // namespace

bool ApriFattElProvv(const ContestoFattElProvv& c, ValoriFattElProvv& v, ui::Prompter& prompter)
{
    const Record r = leggi(c);
    // Without the invoice row there is nothing to check or propose, so the opening ends here.
    if (r.fattura.eof())
        return false;
    if (!controllaApertura(c, r, v, prompter))
        return false;
    // The proposals are filled after the checks, so a refused opening does not set them.
    v.cartella = CartellaSalvata(c.datiIni, kSezione);
    v.progressivo = ProssimoProgressivo(testo(r.agenzia, "ULTPROGR"));
    // Keeps the proposal beside the editable value, for ControllaProgressivo to compare at the
    // generation.
    v.proposto = v.progressivo;
    // A negative withholding enables the box too, as the test is for a difference from zero.
    v.causaleAbilitata = numero(r.fattura, "RITENUTA") != 0;
    if (v.causaleAbilitata) {
        // monomand selects the entry beginning with "Q - ", otherwise the one with "R - ". The
        // separator is part of the match, so the entries of VociCausaleProvv must keep it.
        const QString codice = c.monomand ? QStringLiteral("Q - ") : QStringLiteral("R - ");
        for (const QString& voce : VociCausaleProvv())
            if (voce.startsWith(codice))
                v.causale = voce;
    }
    return true;
}

bool GeneraFattElProvv(const ContestoFattElProvv& c, ValoriFattElProvv& v, ui::Prompter& prompter)
{
    // Removes the box name left by an earlier refusal, which would otherwise outlive its cause.
    v.focus.clear();
    // The records are read anew, so the checks and the snapshot use the same data rather than
    // those of the opening.
    const Record r = leggi(c);
    if (r.fattura.eof() || !controllaGenerazione(r, v, prompter))
        return false;
    // Runs before the file is written, so a refused progressive leaves neither a file nor a mark.
    if (!ControllaProgressivo(v.progressivo, v.proposto, testo(r.agenzia, "ULTPROGR"), prompter))
        return false;
    const EsitoXml esito = ScriviXmlFatturaProvv(istantanea(c, r, v), prompter);
    // v.focus is handed over as well, so a failed write can also point to a box.
    if (!FileScritto(esito, v.focus, prompter))
        return false;
    // Reached once the file has been accepted; if it throws, the conclusion below is skipped.
    registra(c, v.progressivo, esito.percorso);
    ConcludiGenerazione(esito, c.datiIni, kSezione, v.proposto, v.cartella, prompter);
    return true;
}

}  // namespace ordivo::einvoice
