// The invoice wizard's load, checks and transfer.
#include "exchange/spreadsheet/FImpFatExcelLogic.h"

#include "exchange/spreadsheet/FImpFatExcelLogicChecks.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/LeggiValoreNumerico.h"
#include "documents/engine/GeneraScadenzeFattura.h"
#include "documents/engine/RicalcolaDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/Worksheet.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QDateTime>

#include <optional>

namespace ordivo::exchange {

namespace {

// One name serves two views of the same table: plain on the scratch file's own connection, and
// through nelFile in statements run on the archive.
const QString kTabella = QStringLiteral("TMP_IMPFATTURE");
const QString kCr = QStringLiteral("\r");

// Jet's IN clause lets a statement on the archive's connection reach the table in another file, so
// a single UPDATE can join the work table with CLIENTI or CLIDITT. The path goes in as a quoted
// literal.
QString nelFile(const QString& file) { return kTabella + " IN " + db::jetText(file); }

db::Field campo(const QString& nome, db::FieldType tipo, int size = 0) {
    db::Field f;
    f.name = nome;
    f.type = tipo;
    f.size = size;
    // Jet text fields refuse "" unless this is set, and a cell's text or a fixed value may be
    // empty without being null.
    f.allowZeroLength = tipo == db::FieldType::Text;
    return f;
}

// A field's type as the work table keeps it; "Valuta" and "Testo" are texts.
enum class Tipo { Testo, Data, Numerico };

Tipo tipoDi(const CampoImportazione& c) {
    if (c.TipoCampo == u"Data") return Tipo::Data;
    if (c.TipoCampo == u"Numerico") return Tipo::Numerico;
    return Tipo::Testo;
}

// The text width of 255 goes with the length check in valoreCella: change one and the other must
// follow, or a long cell would reach the INSERT instead of being refused beside its row.
db::Field campoDi(const CampoImportazione& c) {
    switch (tipoDi(c)) {
    case Tipo::Data: return campo(c.NomeCampo, db::FieldType::Date);
    case Tipo::Numerico: return campo(c.NomeCampo, db::FieldType::Double);
    case Tipo::Testo: break;
    }
    return campo(c.NomeCampo, db::FieldType::Text, 255);
}

// A cell's value for a column of the work table; nothing when the column cannot take it.
std::optional<QVariant> valoreCella(const sheet::Cell& cell, Tipo tipo) {
    using sheet::CellType;
    // Two kinds of nothing are kept apart here: a null QVariant is a blank cell, which the column
    // accepts, while nullopt is a value it cannot take, which rifiuto turns into a conversion
    // error.
    if (cell.type == CellType::Empty) return QVariant();
    if (cell.type == CellType::Error) return std::nullopt;
    if (tipo == Tipo::Data) {
        if (cell.type == CellType::Date) return cell.value;
        // A date column also accepts a bare number, read as a VB date serial counted in days:
        // 45292 stands for 1 January 2024.
        if (cell.type == CellType::Number) return QVariant(vb::toDateTime(cell.value.toDouble()));
        if (cell.type == CellType::Text) {
            const QString t = cell.value.toString().trimmed();
            if (t.isEmpty()) return QVariant();
            if (const auto serial = vb::parseDate(t)) return QVariant(vb::toDateTime(*serial));
        }
        return std::nullopt;
    }
    if (tipo == Tipo::Numerico) {
        switch (cell.type) {
        case CellType::Number: return cell.value.toDouble();
        // True becomes -1, the numeric value VB and Jet give it, not 1.
        case CellType::Boolean: return cell.value.toBool() ? -1.0 : 0.0;
        case CellType::Date: return vb::toSerial(cell.value.toDateTime());
        case CellType::Text: {
            const QString t = cell.value.toString().trimmed();
            // Text of blanks alone counts as an empty cell, so it loads as null and is no
            // conversion error.
            if (t.isEmpty()) return QVariant();
            if (const auto n = vb::parseNumber(t)) return *n;
            return std::nullopt;
        }
        default: return std::nullopt;
        }
    }
    const QString text = sheet::cellText(cell);
    // Longer text is refused rather than cut, so the user sees the row reported instead of losing
    // characters.
    if (text.size() > 255) return std::nullopt;
    return text;
}

// The counterpart of valoreCella for a value typed in the wizard. It runs once per sheet, and a
// nullopt here is then refused by rifiuto on every row loaded.
std::optional<QVariant> valoreFisso(const QString& value, Tipo tipo) {
    if (tipo == Tipo::Numerico) {
        if (const auto n = vb::parseNumber(value)) return *n;
        return std::nullopt;
    }
    if (tipo == Tipo::Data) {
        if (const auto serial = vb::parseDate(value)) return QVariant(vb::toDateTime(*serial));
        return std::nullopt;
    }
    return value;
}

// Every change of a line's state passes through here, so the list on screen follows the array.
// Calling it without a note clears the one left by an earlier run.
void imposta(ContestoAnalisi& ctx, LineeAnalisi& linee, int n, const QString& stato,
             const QString& note = {}) {
    linee[size_t(n)].stato = stato;
    linee[size_t(n)].note = note;
    if (ctx.mostraLinea) ctx.mostraLinea(n, linee[size_t(n)]);
}

// A reference's line: its rows get its message.
bool segnala(ContestoAnalisi& ctx, LineeAnalisi& linee, const Riferimento& rif,
             const QList<int>& righe) {
    // No rows means the reference holds, and the check passes without touching the sheet.
    if (righe.isEmpty()) return true;
    // A passing state while the messages are written: the false returned below makes esegui
    // replace it with the final "Fallito".
    imposta(ctx, linee, rif.linea, QStringLiteral("Fallito (Scrittura in corso)"));
    if (ctx.barra) ctx.barra(0, int(righe.size()));
    for (int i = 0; i < righe.size(); ++i) {
        // The row goes to ScriviLog unshifted, so righe must use the numbering that valoriRiga
        // passes as r + 1, the one kept in RIF_RIGAEXCEL.
        ScriviLog(ctx.foglio, righe[i], ctx.colonnaRisultati, QStringLiteral("E"),
                  rif.messaggio);
        if (ctx.barra) ctx.barra(i + 1, int(righe.size()));
    }
    return false;
}


}  // namespace

// A name's position is its check's number in AnalisiFatture: 0 is the load, 5 the repeated
// numbers, 6 the last reference. Reordering the names means renumbering the esegui calls, and the
// list needs a name for each element of LineeAnalisi.
LineeAnalisi lineeAnalisiIniziali() {
    const char* nomi[] = {"Importazione Dati",
                          "Validazione Ditta",
                          "Validazione Cliente",
                          "Validazione Agenzia",
                          "Validazione Agente",
                          "Validazione Num. Fattura Interno",
                          "Validazione Num. Fattura Generale"};
    LineeAnalisi linee;
    for (size_t i = 0; i < linee.size(); ++i)
        linee[i] = {QString::fromUtf8(nomi[i]), QStringLiteral("Da Eseguire"), {}};
    return linee;
}

// The layout depends on the options: without detail the row fields are absent, and
// TrasferisciFatture looks for CODPRO to learn which layout it was given. The three closing fields
// are service fields; the load fills the row number and the mark, and leaves RIF_EXTRA null.
db::TableDef tabellaImportazione(const std::vector<CampoImportazione>& testata,
                                 const std::vector<CampoImportazione>& dettaglio,
                                 bool dettaglioOn) {
    db::TableDef def;
    def.name = kTabella;
    for (const CampoImportazione& c : testata) def.fields.push_back(campoDi(c));
    if (dettaglioOn)
        for (const CampoImportazione& c : dettaglio) def.fields.push_back(campoDi(c));
    def.fields.push_back(campo(QStringLiteral("RIF_RIGAEXCEL"), db::FieldType::Long));
    def.fields.push_back(campo(QStringLiteral("RIF_EXTRA"), db::FieldType::Text, 255));
    def.fields.push_back(campo(QStringLiteral("ESITO_VERIFICA"), db::FieldType::Boolean));
    return def;
}

namespace {

// What the load does with one field in every row, decided once for the sheet.
struct CampoCaricato {
    // Points into the context's testata or dettaglio, so those vectors must not be changed while
    // the load runs.
    const CampoImportazione* c = nullptr;
    Tipo tipo = Tipo::Testo;
    // Rows without number or date would be written without their header.
    bool chiave = false;
    // Set when the IVA column holds a rate rather than an amount; rifiuto then checks its range.
    bool iva = false;
    // The first row field: the product's own description and commissions come with it.
    bool prodotto = false;
    // The product's description and commissions, which it writes into the row.
    bool delProdotto = false;
    // Those three fields, unless the sheet links or fixes them.
    bool dalProdotto = false;
    std::optional<QVariant> fisso;  // the fixed value, converted
};

// The position of a field in this list is also its position in the work table, in the INSERT's
// names and in valori: header fields first, then row fields. The order must stay the same in all
// of them.
std::vector<CampoCaricato> campiCaricati(const ContestoAnalisi& ctx, bool dettaglio) {
    std::vector<CampoCaricato> campi;
    for (const CampoImportazione& c : ctx.testata) campi.push_back({&c});
    if (dettaglio)
        for (const CampoImportazione& c : ctx.dettaglio) campi.push_back({&c});
    // Index of the first row field. With 10 header fields the product is at 10, its description at
    // 11 and the commissions at 15 and 16, so the order of dettaglio is part of the contract.
    const int righe = int(ctx.testata.size());
    for (size_t k = 0; k < campi.size(); ++k) {
        CampoCaricato& f = campi[k];
        const CampoImportazione& c = *f.c;
        f.tipo = tipoDi(c);
        f.chiave = c.NomeCampo == u"NUMFAT" || c.NomeCampo == u"DATA";
        f.iva = c.NomeCampo == u"IVA" && ctx.opzioni.CmbIva == 0;
        f.prodotto = dettaglio && int(k) == righe && c.ColonnaExcel > 0;
        f.delProdotto =
            dettaglio && (int(k) == righe + 1 || int(k) == righe + 5 || int(k) == righe + 6);
        // Precedence for a field's source: a linked column, then a fixed value, then the product's
        // data, then null. A fixed value on a linked field is ignored.
        if (c.ColonnaExcel > 0) continue;
        if (!c.ValoreFisso.isEmpty())
            f.fisso = valoreFisso(c.ValoreFisso, f.tipo);
        else if (f.delProdotto)
            f.dalProdotto = true;
        else
            f.fisso = QVariant();
    }
    return campi;
}

// The message of a value the field refuses; empty when it takes it.
QString rifiuto(const CampoCaricato& f, const std::optional<QVariant>& v) {
    const QString& nome = f.c->NomeCampo;
    // This must come first, since the tests below dereference the value.
    if (!v) return QStringLiteral("Errore conversione tipo dati per il campo ") + nome + kCr;
    // A string of blanks counts as missing too, so an invoice number made of spaces is refused
    // like an empty cell.
    const auto vuoto = [&] {
        return v->isNull() ||
               (v->typeId() == QMetaType::QString && v->toString().trimmed().isEmpty());
    };
    if (f.chiave && vuoto()) return QStringLiteral("Valore mancante per il campo ") + nome + kCr;
    // converti divides by 100 plus the rate: -100 would make the divisor zero, and anything lower
    // would turn the amount's sign. A null rate passes and is later read as 0.
    if (f.iva && !v->isNull() && v->toDouble() <= -100)
        return QStringLiteral("Aliquota non valida per il campo ") + nome + kCr;
    return {};
}

// One sheet row's values into valori, the product's looked up where the rows ask for it;
// false when a value was refused, its message written beside the row.
bool valoriRiga(ContestoAnalisi& ctx, const std::vector<CampoCaricato>& campi, int r,
                QVariantList& valori) {
    const sheet::CellArea& block = ctx.area.front();
    // ColonnaExcel counts from 1 inside the chosen range: with a range starting at column index 3,
    // field column 2 is read at 3 + 2 - 1 = 4.
    const auto cella = [&](int colonna) -> const sheet::Cell& {
        return ctx.foglio.cell(r, block.first.column + colonna - 1);
    };
    // The offsets +0, +4 and +5 from here are the same fields campiCaricati marks at +1, +5 and +6
    // from the first row field; the two sets must move together.
    const int indiceDescr = int(ctx.testata.size()) + 1;
    // valori is reused from row to row, so an unknown product would otherwise inherit the last
    // one's description. The test on ChkDett also guards the indices: without row fields, the
    // first would hit the validity mark and the others would run past the end of the list.
    if (ctx.opzioni.ChkDett)  // the product's values of the row before
        for (const int k : {indiceDescr, indiceDescr + 4, indiceDescr + 5}) valori[k] = QVariant();
    bool valido = true;
    QString messaggio;
    // The order of the fields matters: the product comes before its description and commissions,
    // so its lookup has filled their places by the time the loop reaches them.
    for (size_t k = 0; k < campi.size(); ++k) {
        const CampoCaricato& f = campi[k];
        if (f.prodotto) {
            db::Recordset prodotto = ctx.archivio.openRecordset(
                QStringLiteral("SELECT TOP 1 DESCR, PROVV, PROVSUB FROM PRODOTTI "
                               "WHERE CODICE = ?"),
                db::RecordsetType::Snapshot, {sheet::cellText(cella(f.c->ColonnaExcel))});
            // A code not found refuses nothing at this point; the three values simply stay null.
            if (!prodotto.eof()) {
                valori[indiceDescr] = prodotto.value(0);
                valori[indiceDescr + 4] = prodotto.value(1);
                valori[indiceDescr + 5] = prodotto.value(2);
            }
        }
        // A linked cell wins over the looked-up product even when blank, since a blank cell yields
        // a null that is stored like any other value.
        std::optional<QVariant> v = f.c->ColonnaExcel > 0
                                        ? valoreCella(cella(f.c->ColonnaExcel), f.tipo)
                                    : f.dalProdotto ? std::optional<QVariant>(valori[k])
                                                    : f.fisso;
        const QString perche = rifiuto(f, v);
        // A value that cannot be converted becomes null, so that nothing from the previous row
        // stays, but a product field keeps what the lookup gave. A value that converts and is
        // refused for its content is stored all the same.
        if (v)
            valori[k] = std::move(*v);
        else if (!f.delProdotto)
            valori[k] = QVariant();
        if (perche.isEmpty()) continue;
        valido = false;
        // The text grows with each refusal and is logged whole each time, so the last call carries
        // all the messages of the row.
        messaggio += perche;
        ScriviLog(ctx.foglio, r + 1, ctx.colonnaRisultati, QStringLiteral("E"), messaggio);
    }
    return valido;
}

// The load, its rows marked with marca; where a value was refused or the user stopped, every
// row goes unmarked. Each row's values reach dopoRiga once written.
bool caricaFoglio(ContestoAnalisi& ctx, int& righe, bool marca,
                  const std::function<void(const QVariantList&)>& dopoRiga) {
    righe = 0;
    db::Database scratch = db::Database::open(ctx.fileStampe);
    // The table is rebuilt at each load, because its fields depend on the current links and
    // options, and rows of an earlier run must not mix with the new ones.
    if (scratch.hasTable(kTabella)) scratch.dropTable(kTabella);
    const bool dettaglio = ctx.opzioni.ChkDett;
    scratch.createTable(tabellaImportazione(ctx.testata, ctx.dettaglio, dettaglio));

    const std::vector<CampoCaricato> campi = campiCaricati(ctx, dettaglio);
    QStringList nomi;
    QStringList segnaposti;
    for (const CampoCaricato& f : campi) nomi << f.c->NomeCampo;
    // These two names match the last two places of valori, rif and rif + 1.
    nomi << QStringLiteral("RIF_RIGAEXCEL") << QStringLiteral("ESITO_VERIFICA");
    for (int i = 0; i < nomi.size(); ++i) segnaposti << QStringLiteral("?");
    const QString inserisci = "INSERT INTO " + kTabella + " (" + nomi.join(u',') + ") VALUES (" +
                              segnaposti.join(u',') + ")";

    // An empty selection leaves an empty table, a count of zero and a successful result. It must
    // return here, before valoriRiga takes the first area.
    if (ctx.area.isEmpty()) return true;
    const int prima = primaRigaDati(ctx.area, ctx.intestazioni);
    const int ultima = ultimaRigaDati(ctx.area);
    bool fallito = false;
    QVariantList valori(qsizetype(campi.size()) + 2);
    const qsizetype rif = qsizetype(campi.size());
    // The rows and the unmarking below are committed together, so the work table does not show
    // marked rows from a load that failed.
    db::Transaction tr(scratch);
    for (int r = prima; r <= ultima; ++r) {
        // A refused row is still inserted and the loop goes on, so one pass reports the errors of
        // the whole sheet.
        if (!valoriRiga(ctx, campi, r, valori)) fallito = true;
        valori[rif] = r + 1;
        valori[rif + 1] = marca;
        scratch.execute(inserisci, db::ExecuteMode::FailOnError, valori);
        if (dopoRiga) dopoRiga(valori);
        ++righe;
        // A false from the progress callback is the user's stop. It counts as a failure, though
        // the rows loaded so far are kept and counted.
        if (ctx.avanzamento && !ctx.avanzamento(righe)) {
            fallito = true;
            break;
        }
    }
    // One bad row unmarks all: of 500 rows with a single wrong date, none stays valid. With marca
    // false the rows went in unmarked and there is nothing to undo.
    if (fallito && marca)
        scratch.execute("UPDATE " + kTabella + " SET ESITO_VERIFICA = False",
                        db::ExecuteMode::FailOnError);
    tr.commit();
    return !fallito;
}

}  // namespace

// Loads without validating: as no row is marked, TrasferisciFatture would find nothing to transfer
// until AnalisiFatture has loaded the sheet again.
bool CaricaFoglioinRecordset(ContestoAnalisi& ctx, int& righe) {
    return caricaFoglio(ctx, righe, false, {});
}

// Runs the seven checks in order and returns true if all pass. A failed load or repeated invoice
// numbers end the run at once, and later lines stay at "Da effettuare"; a failed reference check
// lets the next ones run, so the user gets their messages together.
bool AnalisiFatture(ContestoAnalisi& ctx, LineeAnalisi& linee, int& righe) {
    for (int n = 0; n < 7; ++n) imposta(ctx, linee, n, QStringLiteral("Da effettuare"));
    const QString tabella = nelFile(ctx.fileStampe);
    bool ok = true;
    const auto esegui = [&](int n, const std::function<bool()>& controllo) {
        imposta(ctx, linee, n, QStringLiteral("In corso ..."));
        const bool passato = controllo();
        if (passato)
            imposta(ctx, linee, n, QStringLiteral("Ok"));
        else
            imposta(ctx, linee, n, QStringLiteral("Fallito"),
                    n == 0 ? QStringLiteral("Errore in fase di importazione")
                    : n == 5 ? QStringLiteral("Il dati importati contengono rif. duplicati")
                             : QStringLiteral("Fallito"));
        ok = ok && passato;
        return passato;
    };
    // Each return goes through here, so the results column is widened to its messages whether the
    // analysis passed or stopped early.
    const auto fine = [&] {
        ctx.foglio.autoFitColumn(ctx.colonnaRisultati - 1);
        return ok;
    };

    // The rows go in marked as valid; a load that fails leaves them all unmarked.
    RiferimentiRipetuti ripetuti(ctx);
    // The repeated numbers are gathered while the rows are being written, which is why ripetuti is
    // created before the load and asked for its result in check 5.
    if (!esegui(0, [&] {
            return caricaFoglio(ctx, righe, true,
                                [&](const QVariantList& valori) { ripetuti.aggiungi(valori); });
        }))
        return fine();

    const std::array<Riferimento, 4> rif = riferimenti(ctx);
    std::array<QList<int>, 4> segnalate;
    esegui(1, [&] {
        // One call finds the rows of all four references, and checks 2, 3 and 6 just read their
        // share. Check 1 must therefore run before them, or they would see empty lists and pass.
        segnalate = righeSegnalate(ctx, tabella, rif);
        return segnala(ctx, linee, rif[0], segnalate[0]);
    });
    esegui(2, [&] { return segnala(ctx, linee, rif[1], segnalate[1]); });
    esegui(3, [&] { return segnala(ctx, linee, rif[2], segnalate[2]); });
    esegui(4, [] { return true; });
    if (!esegui(5, [&] {
            // Several rows of one invoice are allowed with these options.
            if (ctx.opzioni.CkIva || ctx.opzioni.ChkDett) return true;
            // When the rows gathered during the load give no definite answer, the database decides
            // by grouping on year, number and firm: number 15 twice in 2023 is a repeat, once in
            // 2023 and once in 2024 is not.
            std::optional<bool> ripetuto = ripetuti.esito();
            if (!ripetuto)
                ripetuto = !ctx.archivio
                                .openRecordset(
                                    "SELECT TOP 1 Year(DATA) AS ANNO, NUMFAT, CODDITTA FROM " +
                                        tabella +
                                        " GROUP BY Year(DATA), NUMFAT, CODDITTA HAVING "
                                        "COUNT(NUMFAT) > 1",
                                    db::RecordsetType::Snapshot)
                                .eof();
            if (!*ripetuto) return true;
            // The whole table is unmarked, not just the repeated rows, so ValidaAnalisiFatture
            // finds no valid row and cannot offer a partial import.
            ctx.archivio.execute("UPDATE " + tabella + " SET ESITO_VERIFICA = False",
                                 db::ExecuteMode::FailOnError);
            return false;
        }))
        return fine();
    esegui(6, [&] { return segnala(ctx, linee, rif[3], segnalate[3]); });
    return fine();
}

// Decides whether the wizard may go on: no rows analysed stops it, a full pass lets it through
// without a question, and a partial pass leaves the choice to the user if at least one row is
// still marked.
bool ValidaAnalisiFatture(int righeAnalizzate, bool analisiOk, const QString& fileStampe,
                          ui::Prompter& prompter) {
    if (righeAnalizzate == 0) {
        prompter.msgBox(QStringLiteral("Analisi non effettuata o nulla da importare"),
                        ui::vbInformation);
        return false;
    }
    if (analisiOk) return true;
    db::Database scratch = db::Database::open(fileStampe);
    db::Recordset rs = scratch.openRecordset(
        "SELECT COUNT(*) FROM " + kTabella + " WHERE ESITO_VERIFICA = True",
        db::RecordsetType::Snapshot);
    // A COUNT without grouping yields one row even on an empty table, so the value can be read
    // without testing for the end. The question defaults to its second button, No.
    if (rs.value(0).toInt() > 0)
        return prompter.msgBox(QStringLiteral("Alcune fatture non sono state validate.") + kCr +
                                   QStringLiteral("Proseguire considerando solo quelle "
                                                  "corrette ?"),
                               ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2) ==
               ui::vbYes;
    prompter.msgBox(QStringLiteral("Impossibile proseguire con l'importazione fino a quando "
                                   "tutti i controlli di ") +
                        QStringLiteral("validità dei dati non sono stati superati."),
                    ui::vbInformation);
    return false;
}

namespace {

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The amount net of IVA and the IVA rate as a percentage, whatever form the sheet gave them in.
struct Conversione {
    double A = 0;
    double V = 0;
};

Conversione converti(const db::Recordset& r, const OpzioniFatture& o) {
    Conversione c{common::readNumberExact(r.value("IMPORTO"), 0),
                  common::readNumberExact(r.value("IVA"), 0)};
    // CmbImp 1 means the amount includes IVA. With 122 and a rate of 22, A is 122 * 100 / 122 =
    // 100; with 122 and an IVA amount of 22, A is 122 - 22 = 100.
    if (o.CmbImp == 1) {
        if (o.CmbIva == 0)
            c.A = c.A * 100 / (100 + c.V);
        else
            c.A = c.A - c.V;
    }
    // An IVA amount is turned into a rate on the net amount, so this must follow the step above:
    // 22 * 100 / 100 = 22. A zero amount gives rate 0 instead of a division by zero.
    if (o.CmbIva == 1) c.V = c.A != 0 ? c.V * 100 / c.A : 0;
    return c;
}

// Invoices are told apart by firm, number and year.
QString chiaveFattura(const db::Recordset& r) {
    const QVariant data = r.value("DATA");
    const int anno = data.isNull() ? 0 : data.toDateTime().date().year();
    // Upper case makes "a1" and "A1" one invoice, as Jet's own text comparison does. The separator
    // keeps the parts from running together, so firm "1" with number "23" differs from firm "12"
    // with number "3".
    return testo(r.value("CODDITTA")).toUpper() + u'\x1f' + testo(r.value("NUMFAT")).toUpper() +
           u'\x1f' + QString::number(anno);
}

// Rewrites the codes in the work table before the transfer reads it. The client comes first,
// because the payment join needs CODCLI already in the archive's coding. The inner joins leave
// rows without a match as they were.
void risolvi(db::Database& archivio, const QString& file, const OpzioniFatture& o) {
    const QString t = nelFile(file);
    if (o.CmbIdCli == 0)
        archivio.execute("UPDATE " + t +
                             " AS T INNER JOIN CLIDITT AS C ON T.CODDITTA = C.CODDIT AND "
                             "T.CODCLI = C.CODINT SET T.CODCLI = C.CODCLI",
                         db::ExecuteMode::FailOnError);
    else if (o.CmbIdCli == 2)
        archivio.execute("UPDATE " + t +
                             " AS T INNER JOIN CLIENTI AS C ON T.CODCLI = C.PIVA "
                             "SET T.CODCLI = C.CODICE",
                         db::ExecuteMode::FailOnError);
    // The client's agreement with the firm supplies both the payment code and the agent, replacing
    // whatever the sheet had in those two fields.
    if (o.CmbModPag == 0)
        archivio.execute("UPDATE " + t +
                             " AS T INNER JOIN CLIDITT AS C ON T.CODDITTA = C.CODDIT AND "
                             "T.CODCLI = C.CODCLI SET T.CODMODPAG = C.PAGAM, T.CODAGE = C.CODAGE",
                         db::ExecuteMode::FailOnError);
}

struct FatturaScritta {
    int idKey = 0;
    QString numero;
    QVariant data;
};

}  // namespace

// Turns the marked rows into invoices: codes are resolved, then each change of key opens a header,
// its rows are added under it, and the totals are computed once the rows are in. Headers, rows,
// totals and due dates share one transaction on the archive.
EsitoTrasferimento TrasferisciFatture(db::Database& archivio, const QString& fileStampe,
                                      const OpzioniFatture& o, ui::Prompter& prompter) {
    EsitoTrasferimento esito;
    risolvi(archivio, fileStampe, o);

    db::Database scratch = db::Database::open(fileStampe);
    // Both conditions count: the option tells what is wanted now, the field tells how the table
    // was really built.
    const bool dettaglio = scratch.hasField(kTabella, QStringLiteral("CODPRO")) && o.ChkDett;
    // The loop opens a new invoice whenever the key changes, so it relies on this order to bring
    // together a firm's rows with the same number and year. RIF_RIGAEXCEL last keeps rows of equal
    // date in sheet order.
    db::Recordset r = scratch.openRecordset(
        "SELECT * FROM " + kTabella +
            " WHERE ESITO_VERIFICA = True ORDER BY NUMFAT, Year(DATA), DATA, RIF_RIGAEXCEL",
        db::RecordsetType::Snapshot);
    if (r.eof()) return esito;

    // The width of MODPAG is read from the archive, so the payment description can be cut to fit
    // below.
    const int lunghezzaModPag = archivio.tableDef(QStringLiteral("FATTURE"))
                                    .field(QStringLiteral("MODPAG"))
                                    ->size;
    std::vector<FatturaScritta> scritte;
    {
        db::Transaction tr(archivio);
        db::Recordset fatture = archivio.openRecordset(
            QStringLiteral("SELECT * FROM FATTURE WHERE ID_KEY = 0"), db::RecordsetType::Dynaset);
        // Works on the invoice the recordset stands on, and needs its rows already inserted. That
        // is why it runs when the next invoice begins, before addNew, and once more after the
        // loop.
        const auto completa = [&] {
            double sconti = 0, spese = 0, pezzi = 0;
            documents::RicalcolaDocumento(archivio, QStringLiteral("F"), &fatture, nullptr, sconti,
                                          spese, pezzi);
        };
        QString chiave;
        int riga = 0;
        Conversione prima;
        for (; !r.eof(); r.moveNext()) {
            const QString questa = chiaveFattura(r);
            const bool nuova = scritte.empty() || questa != chiave;
            if (nuova) {
                if (!scritte.empty()) completa();
                chiave = questa;
                fatture.addNew();
                for (const char* f :
                     {"CODAGENZIA", "CODDITTA", "CODCLI", "CODAGE", "DATA", "NUMFAT", "VALUTA"})
                    fatture.setValue(QString::fromLatin1(f), r.value(QString::fromLatin1(f)));
                const QString valuta = testo(r.value("VALUTA"));
                fatture.setValue("DEST", 0);
                fatture.setValue("FATTCONV", common::RicavaFattoreConversione(archivio, valuta));
                // A negative amount on an invoice without detail rows gives type 1. The sign is
                // taken from the first row, as the header is written when that row is met.
                fatture.setValue("TIPOFAT",
                                 !dettaglio && common::readNumberExact(r.value("IMPORTO"), 0) < 0
                                     ? 1
                                     : 0);
                fatture.setValue("MODO", QStringLiteral("D"));
                const QString codPag = testo(r.value("CODMODPAG"));
                fatture.setValue("CODMODPAG", codPag);
                db::Recordset pag = archivio.openRecordset(
                    QStringLiteral("SELECT DES FROM MODPAGAM WHERE COD = ?"),
                    db::RecordsetType::Snapshot, {codPag});
                fatture.setValue("MODPAG",
                                 pag.eof() ? QString()
                                           : testo(pag.value(0)).left(lunghezzaModPag));
                fatture.setValue("SCFIN", 0);
                if (dettaglio) fatture.setValue("SCPROD", true);
                fatture.setValue("STAGIONE", testo(r.value("STAGIONE")));
                fatture.setValue("TIPO_COND_EC", QStringLiteral("-"));
                fatture.setValue("TIPO_CALCOLO_PROVV", QString());
                fatture.setValue("LISTINO", QStringLiteral("PRINCIPALE"));
                const float agz = common::LeggiValoreNumerico(r.value("PROVV_AGZ"), 0);
                const float age = common::LeggiValoreNumerico(r.value("PROVV_AGE"), 0);
                // The same two figures go to the percentage fields or to the amount fields,
                // depending on what the user said the columns hold.
                fatture.setValue(o.CmbProvv == 0 ? "PROVPERC" : "PROVAGEL_VAL", agz);
                fatture.setValue(o.CmbProvv == 0 ? "PROVSUBP" : "PROVSUBL_VAL", age);
                if (!r.value("SPTRASPORTO_VAL").isNull())
                    fatture.setValue("SPTRASPORTO_VAL",
                                     common::readNumberExact(r.value("SPTRASPORTO_VAL"), 0));
                fatture.update();
                // After update a DAO recordset does not stand on the row just added. Moving to it
                // makes the new ID_KEY readable and leaves completa on the right invoice.
                fatture.setBookmark(fatture.lastModified());
                scritte.push_back({fatture.value("ID_KEY").toInt(), testo(r.value("NUMFAT")),
                                   r.value("DATA")});
                prima = converti(r, o);
                riga = 1;
            } else {
                ++riga;
            }
            // With detail rows the IVA rate of the invoice's first row holds for all of them.
            // Without detail each row is converted by itself, so one invoice can carry several
            // rates.
            const Conversione c = dettaglio || nuova ? prima : converti(r, o);
            // Names and values are parallel lists: whatever a branch below adds to one it must add
            // to the other, in the same position.
            QStringList nomi{"ID_KEY", "CODCLI", "DITTA", "RIGA", "NUMFAT", "DATA",
                             "CODPRO", "DESCR",  "PREZZO_VAL", "IVA", "QTA", "PESO"};
            QVariantList valori{scritte.back().idKey, r.value("CODCLI"), r.value("CODDITTA"),
                                riga, r.value("NUMFAT"), r.value("DATA")};
            if (dettaglio) {
                // A missing price stays null, while a text that is not a number becomes 0.
                const QVariant prezzo = r.value("PREZZO_VAL").isNull()
                                            ? QVariant()
                                            : QVariant(vb::parseNumber(testo(r.value("PREZZO_VAL")))
                                                           .value_or(0));
                valori << r.value("CODPRO") << r.value("DESCR") << prezzo << prima.V
                       << r.value("QTA") << 1;
                nomi << "PREZZO" << "SCONTOTESTO";
                valori << prezzo << r.value("Scontotesto");
                if (o.CmbProvv == 0) {
                    nomi << "PROVV" << "PROVSUBP";
                    valori << common::LeggiValoreNumerico(r.value("Provv"), 0)
                           << common::LeggiValoreNumerico(r.value("Provsubp"), 0);
                }
                // Commissions as amounts stay on the header; the rows have no amount fields
                // of their own to zero.
            } else {
                // Without detail the row stands for the whole amount: one piece at the net price,
                // with a fixed code and description.
                valori << QStringLiteral("IMPORTATO") << QStringLiteral("Importo") << c.A << c.V
                       << 1 << 1;
                // The Single price cannot hold every cent of a large amount: the amount is kept
                // whole beside it, where the recount takes it from.
                nomi << "NETTOXSTAT" << "IMPORTO_VAL";
                valori << c.A << c.A;
            }
            QStringList segnaposti;
            for (int i = 0; i < nomi.size(); ++i) segnaposti << QStringLiteral("?");
            archivio.execute("INSERT INTO DETT_FAT (" + nomi.join(u',') + ") VALUES (" +
                                 segnaposti.join(u',') + ")",
                             db::ExecuteMode::FailOnError, valori);
        }
        // The last invoice has no following key to trigger its totals. There is at least one here,
        // since an empty selection returned earlier.
        completa();
        // The due dates belong to the same run: an invoice never stands without the ones it
        // was to get, and a failure among them takes the invoices back too.
        if (o.ChkScad)
            for (const FatturaScritta& f : scritte) {
                // A refusal comes back as text and does not stop the run: the invoice stays, and
                // its number and date go into the list shown at the end.
                const QString rifiuto =
                    documents::GeneraScadenzeFattura(archivio, f.idKey, prompter);
                if (!rifiuto.isEmpty())
                    esito.scadenzeRifiutate << QStringLiteral("Fattura ") + f.numero +
                                                   QStringLiteral(" del ") +
                                                   f.data.toDateTime().toString("dd/MM/yyyy") +
                                                   QStringLiteral(": ") + rifiuto;
            }
        tr.commit();
    }
    // Set after the commit, so an exception on the way never yields a result marked as done.
    esito.ok = true;
    esito.fatture = int(scritte.size());
    return esito;
}

// Refused due dates do not make the transfer a failure: the message still says it is complete,
// then lists one invoice per line with its reason.
QString messaggioTrasferimento(const EsitoTrasferimento& esito) {
    if (esito.scadenzeRifiutate.isEmpty())
        return QStringLiteral("Trasferimento completato con successo.");
    return QStringLiteral("Trasferimento completato, ma per le seguenti fatture non è stato "
                          "possibile generare le scadenze:") +
           kCr + esito.scadenzeRifiutate.join(kCr);
}

}  // namespace ordivo::exchange
