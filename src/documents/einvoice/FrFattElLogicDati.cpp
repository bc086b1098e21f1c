// Reading the invoice, its rows and its parties for the client-invoice e-invoice file.
#include "FrFattElLogicDati.h"

#include "PannelloFattElComune.h"

#include "common/EsisteNumeroDocumento.h"
#include "platform/db/Database.h"

namespace ordivo::einvoice {

namespace {

// Reads the staged invoice and its parties and turns them into the plain structures the XML writer
// takes. LeggiRecordFattEl opens the staged header first and uses its codes to find the client,
// the firm, the agency and the client's terms with the firm. IstantaneaFattEl then merges those
// records with the panel's values, using the small converters for the parties and the rows. Header
// and rows come from c.stampe and the parties from c.db, so both pointers must be set.
std::optional<double> facoltativo(const db::Recordset& rs, const char* field)
{
    const QVariant v = rs.value(QLatin1String(field));
    // Null and blank give no value, while a stored 0 comes back as 0, a difference a plain double
    // could not carry.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return v.toDouble();
}

// A stored percentage as the discount routine reads it, with the Italian comma.
QString percentualeTesto(double v)
{
    // 2.5 becomes "2,5" and 0 becomes an empty text, that is, no discount. QString::number keeps
    // six significant digits by default.
    return v == 0 ? QString() : QString::number(v).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The two tables name the same facts differently, RAG against RAGSOC or IND against INDIR. The
// flag must therefore match the record passed in.
SoggettoXml emittente(const db::Recordset& rs, bool agenzia)
{
    SoggettoXml s;
    s.piva = testo(rs, "PIVA");
    s.codiceFiscale = testo(rs, agenzia ? "CFISC" : "CODFISCALE");
    s.denominazione = testo(rs, agenzia ? "RAG" : "RAGSOC");
    s.regimeFiscale = testo(rs, "REGFISC");
    s.indirizzo = testo(rs, agenzia ? "IND" : "INDIR");
    s.cap = testo(rs, "CAP");
    s.comune = testo(rs, "LOC");
    s.provincia = testo(rs, agenzia ? "PR" : "PROV");
    s.ufficioRea = testo(rs, agenzia ? "REC" : "UFFREA");
    s.numeroRea = testo(rs, "REA");
    s.capitaleSociale = numero(rs, "CAPITALESOCIALE");
    s.socioUnico = testo(rs, "SOCIOUNICO");
    return s;
}

// The client's tax regime, company register data and share capital are not read, so those members
// keep their defaults.
SoggettoXml cliente(const db::Recordset& rs)
{
    SoggettoXml s;
    s.piva = testo(rs, "PIVA");
    s.codiceFiscale = testo(rs, "CFISC");
    s.denominazione = testo(rs, "RAGSOC");
    s.indirizzo = testo(rs, "INDIR");
    s.cap = testo(rs, "CAP");
    s.comune = testo(rs, "LOC");
    s.provincia = testo(rs, "PROV");
    s.stato = testo(rs, "STATO");
    return s;
}

std::vector<RigaFatturaXml> righe(db::Database& stampe)
{
    std::vector<RigaFatturaXml> out;
    // There is no filter by invoice: the rows in the staged copy are taken to be those of the one
    // invoice. RIGA fixes their order in the file's data.
    db::Recordset rs = stampe.openRecordset(QStringLiteral("SELECT * FROM DETT_FAT ORDER BY RIGA"),
                                            db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        RigaFatturaXml r;
        r.QTA = numero(rs, "QTA");
        // Read as optional, like SCLIRE_VAL and PRERIF below, so that a box left empty does not
        // turn into a zero.
        r.CONFEZIONE = facoltativo(rs, "CONFEZIONE");
        r.CODPRO = testo(rs, "CODPRO");
        r.DESCR = testo(rs, "DESCR");
        // The staged table may lack this column, so its presence is tested before it is read;
        // without it the unit stays empty.
        r.UNM = rs.fieldIndex(QStringLiteral("UNM")) >= 0 ? testo(rs, "UNM") : QString();
        r.PREZZO_VAL = numero(rs, "PREZZO_VAL");
        r.SCLIRE = facoltativo(rs, "SCLIRE_VAL");
        r.SCONTOTESTO = testo(rs, "SCONTOTESTO");
        r.IMPNETTO_VAL = numero(rs, "IMPNETTO_VAL");
        r.IVA = numero(rs, "IVA");
        r.NATURAESIVA = testo(rs, "NATURAESIVA");
        r.QOMAG = numero(rs, "QOMAG");
        r.PRERIF = facoltativo(rs, "PRERIF");
        out.push_back(r);
    }
    return out;
}

// The withholding type is the firm's, also when the agency issues an invoice of several firms.
// Such a header still names the firm it was begun with, unless it is stored under "VARIE",
// which has no firm record: the firm is then its first row's. Only with no firm at all does
// the issuer, the agency, answer.
QString tipoRitenuta(const ContestoFattEl& c, const RecordFattEl& r)
{
    // A firm record that exists settles the matter, even with an empty type: neither the rows nor
    // the agency are then asked.
    if (!r.ditta.eof())
        return testo(r.ditta, "TIPORITENUTA");
    // The empty type returned here makes proponi refuse the opening if the invoice carries a
    // withholding.
    if (!r.multiDitta)
        return {};
    db::Recordset righe = c.stampe->openRecordset(
        QStringLiteral("SELECT DITTA FROM DETT_FAT ORDER BY RIGA"), db::RecordsetType::Snapshot);
    for (; !righe.eof(); righe.moveNext()) {
        const QString ditta = testo(righe, "DITTA");
        // Rows without a firm are passed over, and so are those whose firm has no FORNIT record.
        // With rows "", an unknown code and a known one, the third row's firm answers.
        if (ditta.isEmpty())
            continue;
        db::Recordset f =
            c.db->openRecordset(QStringLiteral("SELECT TIPORITENUTA FROM FORNIT WHERE COD = ?"),
                                db::RecordsetType::Snapshot, {ditta});
        if (!f.eof())
            return testo(f, "TIPORITENUTA");
    }
    return testo(r.agenzia, "TIPORITENUTA");
}

}  // namespace

RecordFattEl LeggiRecordFattEl(const ContestoFattEl& c)
{
    db::Database& db = *c.db;
    RecordFattEl r;
    r.multiDitta = c.multiDitta;
    // The staged table is read without a filter too, and its first record serves as the header.
    r.testata = c.stampe->openRecordset(QStringLiteral("SELECT * FROM FATTURE"),
                                        db::RecordsetType::Snapshot);
    const auto apri = [&](const char* sql, const QVariantList& p) {
        return db.openRecordset(QLatin1String(sql), db::RecordsetType::Snapshot, p);
    };
    // The party lookups run even on an empty header; ApriFattEl and GeneraFattEl test
    // r.testata.eof() before they use the rest.
    const QString cli = testo(r.testata, "CODCLI");
    const QString dit = testo(r.testata, "CODDITTA");
    r.cliente = apri("SELECT * FROM CLIENTI WHERE CODICE = ?", {cli});
    r.ditta = apri("SELECT * FROM FORNIT WHERE COD = ?", {dit});
    r.agenzia = apri("SELECT * FROM AGENZIA WHERE COD = ?", {testo(r.testata, "CODAGENZIA")});
    r.cliDitta = apri("SELECT * FROM CLIDITT WHERE CODCLI = ? AND CODDIT = ?", {cli, dit});
    // Has to come last, since it looks at r.multiDitta, r.ditta and r.agenzia.
    r.tipoRitenuta = tipoRitenuta(c, r);
    return r;
}

bool RigheSenzaNatura(const ContestoFattEl& c)
{
    db::Recordset rs = c.stampe->openRecordset(QStringLiteral("SELECT IVA, NATURAESIVA FROM DETT_FAT"),
                                               db::RecordsetType::Snapshot);
    // A row at rate 0 needs a nature of two characters or more, such as "N4". A row at 22 passes
    // whatever its nature is.
    for (; !rs.eof(); rs.moveNext())
        if (numero(rs, "IVA") == 0 && testo(rs, "NATURAESIVA").size() < 2)
            return true;
    return false;
}

DatiFatturaElettronica IstantaneaFattEl(const ContestoFattEl& c, const RecordFattEl& r,
                                        const ValoriFattEl& v)
{
    const db::Recordset& h = r.testata;
    DatiFatturaElettronica d;
    d.emittente = emittente(r.emittente(), r.multiDitta);
    d.cliente = cliente(r.cliente);
    d.tipoRitenuta = r.tipoRitenuta;
    d.DATA = h.value(QStringLiteral("DATA")).toDate();
    d.NUMFAT = testo(h, "NUMFAT");
    // Must be set before the gross total further down, which adds it back: an IMP2_VAL of 1020
    // with a withholding of 200 gives 1220.
    d.RITIMP = numero(h, "RITIMP");
    d.RITPERC = numero(h, "RITPERC");
    d.SCONTOTESTO = testo(h, "SCONTOTESTO");
    d.SCFIN = percentualeTesto(numero(h, "SCFIN"));
    d.IVABASE = numero(h, "IVABASE");
    d.IBAN = testo(h, "IBAN");
    const QString valuta = testo(h, "VALUTA").trimmed();
    // A blank currency counts as the reference one, and case is ignored, so "eur" matches "EUR".
    d.valutaDiRiferimento = valuta.isEmpty()
                            || valuta.compare(common::RicavaValutaRiferimento(*c.db), Qt::CaseInsensitive) == 0;
    d.SPIMBALLO_VAL = numero(h, "SPIMBALLO_VAL");
    d.SPTRASPORTO_VAL = numero(h, "SPTRASPORTO_VAL");
    d.SPVARIE_VAL = numero(h, "SPVARIE_VAL");
    d.IMP3_VAL = numero(h, "IMP3_VAL");
    d.notrasp = h.value(QStringLiteral("NOPERC_TRASP")).toBool();
    // IMP2_VAL is what the client owes: the withholding is already taken off.
    d.totaleLordo = numero(h, "IMP2_VAL") + d.RITIMP;
    d.decimaliListino = common::RicavaDecimaliListino(*c.db, testo(h, "LISTINO"));
    d.righe = righe(*c.stampe);
    // The values are assigned by position, so they must follow the order of the members:
    // progressive, recipient code, PEC.
    d.trasmissione = {v.progressivo, v.codDest, v.pec};
    d.cartella = v.cartella;
    d.modPag = v.modPag;
    d.tipoDocumento = v.tipoDocumento;
    d.causaleRitenuta = v.causale;
    d.esigIva = v.esigIva;
    d.bollo = v.bollo;
    d.importoBollo = v.importoBollo;
    d.naturaBollo = v.naturaBollo;
    d.ddt = v.ddt;
    d.numDDT = v.numDDT;
    d.dataDDT = v.dataDDT;
    return d;
}

}  // namespace ordivo::einvoice
