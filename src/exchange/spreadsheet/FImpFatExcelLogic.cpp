// The invoice wizard's load, checks and transfer.
#include "exchange/spreadsheet/FImpFatExcelLogic.h"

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

const QString kTabella = QStringLiteral("TMP_IMPFATTURE");
const QString kCr = QStringLiteral("\r");

QString nelFile(const QString& file) { return kTabella + " IN " + db::jetText(file); }

db::Field campo(const QString& nome, db::FieldType tipo, int size = 0) {
    db::Field f;
    f.name = nome;
    f.type = tipo;
    f.size = size;
    f.allowZeroLength = tipo == db::FieldType::Text;
    return f;
}

db::Field campoDi(const CampoImportazione& c) {
    if (c.TipoCampo == u"Data") return campo(c.NomeCampo, db::FieldType::Date);
    if (c.TipoCampo == u"Numerico") return campo(c.NomeCampo, db::FieldType::Double);
    return campo(c.NomeCampo, db::FieldType::Text, 255);
}

// A cell's value for a column of the work table; nothing when the column cannot take it.
std::optional<QVariant> valoreCella(const sheet::Cell& cell, const QString& tipo) {
    using sheet::CellType;
    if (cell.type == CellType::Empty) return QVariant();
    if (cell.type == CellType::Error) return std::nullopt;
    if (tipo == u"Data") {
        if (cell.type == CellType::Date) return cell.value;
        if (cell.type == CellType::Number) return QVariant(vb::toDateTime(cell.value.toDouble()));
        if (cell.type == CellType::Text) {
            const QString t = cell.value.toString().trimmed();
            if (t.isEmpty()) return QVariant();
            if (const auto serial = vb::parseDate(t)) return QVariant(vb::toDateTime(*serial));
        }
        return std::nullopt;
    }
    if (tipo == u"Numerico") {
        switch (cell.type) {
        case CellType::Number: return cell.value.toDouble();
        case CellType::Boolean: return cell.value.toBool() ? -1.0 : 0.0;
        case CellType::Date: return vb::toSerial(cell.value.toDateTime());
        case CellType::Text: {
            const QString t = cell.value.toString().trimmed();
            if (t.isEmpty()) return QVariant();
            if (const auto n = vb::parseNumber(t)) return *n;
            return std::nullopt;
        }
        default: return std::nullopt;
        }
    }
    const QString text = sheet::cellText(cell);
    if (text.size() > 255) return std::nullopt;
    return text;
}

std::optional<QVariant> valoreFisso(const QString& value, const QString& tipo) {
    if (tipo == u"Numerico") {
        if (const auto n = vb::parseNumber(value)) return *n;
        return std::nullopt;
    }
    if (tipo == u"Data") {
        if (const auto serial = vb::parseDate(value)) return QVariant(vb::toDateTime(*serial));
        return std::nullopt;
    }
    return value;
}

void imposta(ContestoAnalisi& ctx, LineeAnalisi& linee, int n, const QString& stato,
             const QString& note = {}) {
    linee[size_t(n)].stato = stato;
    linee[size_t(n)].note = note;
    if (ctx.mostraLinea) ctx.mostraLinea(n, linee[size_t(n)]);
}

// Lines 2, 3, 4 and 7: the rows the condition reports get the message and lose their mark.
bool controlloRiferimenti(ContestoAnalisi& ctx, LineeAnalisi& linee, int n,
                          const QString& condizione, const QVariantList& parametri,
                          const QString& messaggio) {
    const QString tabella = nelFile(ctx.fileStampe);
    db::Recordset rs = ctx.archivio.openRecordset(
        "SELECT T.RIF_RIGAEXCEL FROM " + tabella + " AS T WHERE " + condizione +
            " ORDER BY T.RIF_RIGAEXCEL",
        db::RecordsetType::Snapshot, parametri);
    if (rs.eof()) return true;
    QList<int> righe;
    for (; !rs.eof(); rs.moveNext()) righe << rs.value(0).toInt();
    imposta(ctx, linee, n, QStringLiteral("Fallito (Scrittura in corso)"));
    if (ctx.barra) ctx.barra(0, int(righe.size()));
    ctx.archivio.execute("UPDATE " + tabella + " AS T SET T.ESITO_VERIFICA = False WHERE " +
                             condizione,
                         db::ExecuteMode::FailOnError, parametri);
    for (int i = 0; i < righe.size(); ++i) {
        ScriviLog(ctx.foglio, righe[i], ctx.colonnaRisultati, QStringLiteral("E"), messaggio);
        if (ctx.barra) ctx.barra(i + 1, int(righe.size()));
    }
    return false;
}

}  // namespace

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

bool CaricaFoglioinRecordset(ContestoAnalisi& ctx, int& righe) {
    righe = 0;
    db::Database scratch = db::Database::open(ctx.fileStampe);
    if (scratch.hasTable(kTabella)) scratch.dropTable(kTabella);
    const bool dettaglio = ctx.opzioni.ChkDett;
    const db::TableDef def = tabellaImportazione(ctx.testata, ctx.dettaglio, dettaglio);
    scratch.createTable(def);

    std::vector<const CampoImportazione*> campi;
    for (const CampoImportazione& c : ctx.testata) campi.push_back(&c);
    if (dettaglio)
        for (const CampoImportazione& c : ctx.dettaglio) campi.push_back(&c);
    QStringList nomi;
    QStringList segnaposti;
    for (const CampoImportazione* c : campi) nomi << c->NomeCampo;
    nomi << QStringLiteral("RIF_RIGAEXCEL") << QStringLiteral("ESITO_VERIFICA");
    for (int i = 0; i < nomi.size(); ++i) segnaposti << QStringLiteral("?");
    const QString inserisci = "INSERT INTO " + kTabella + " (" + nomi.join(u',') + ") VALUES (" +
                              segnaposti.join(u',') + ")";
    const int indiceDescr = int(ctx.testata.size()) + 1;
    const int indiceProvv = int(ctx.testata.size()) + 5;
    const int indiceProvsubp = int(ctx.testata.size()) + 6;

    if (ctx.area.isEmpty()) return true;
    const sheet::CellArea& block = ctx.area.front();
    const int prima = primaRigaDati(ctx.area, ctx.intestazioni);
    const int ultima = ultimaRigaDati(ctx.area);
    bool fallito = false;
    db::Transaction tr(scratch);
    for (int r = prima; r <= ultima; ++r) {
        const int rigaFoglio = r + 1;
        QVariantList valori(campi.size());
        QString messaggio;
        const auto cella = [&](int colonna) -> const sheet::Cell& {
            return ctx.foglio.cell(r, block.first.column + colonna - 1);
        };
        for (size_t k = 0; k < campi.size(); ++k) {
            const CampoImportazione& c = *campi[k];
            bool errore = false;
            if (dettaglio && int(k) == int(ctx.testata.size()) && c.ColonnaExcel > 0) {
                // The product's own description and commissions, unless the sheet links them.
                db::Recordset prodotto = ctx.archivio.openRecordset(
                    QStringLiteral("SELECT TOP 1 DESCR, PROVV, PROVSUB FROM PRODOTTI "
                                   "WHERE CODICE = ?"),
                    db::RecordsetType::Snapshot, {sheet::cellText(cella(c.ColonnaExcel))});
                if (!prodotto.eof()) {
                    valori[indiceDescr] = prodotto.value(0);
                    valori[indiceProvv] = prodotto.value(1);
                    valori[indiceProvsubp] = prodotto.value(2);
                }
            }
            std::optional<QVariant> v;
            if (c.ColonnaExcel > 0)
                v = valoreCella(cella(c.ColonnaExcel), c.TipoCampo);
            else if (!c.ValoreFisso.isEmpty())
                v = valoreFisso(c.ValoreFisso, c.TipoCampo);
            else if (!(dettaglio && (int(k) == indiceDescr || int(k) == indiceProvv ||
                                     int(k) == indiceProvsubp)))
                v = QVariant();
            else
                v = valori[k];
            if (!v) {
                errore = true;
                messaggio += QStringLiteral("Errore conversione tipo dati per il campo ") +
                             c.NomeCampo + kCr;
            } else {
                valori[k] = *v;
                // Rows without number or date would be written without their header.
                const bool chiave = c.NomeCampo == u"NUMFAT" || c.NomeCampo == u"DATA";
                const bool vuoto =
                    v->isNull() || (v->typeId() == QMetaType::QString &&
                                    v->toString().trimmed().isEmpty());
                if (chiave && vuoto) {
                    errore = true;
                    messaggio += QStringLiteral("Valore mancante per il campo ") + c.NomeCampo +
                                 kCr;
                } else if (c.NomeCampo == u"IVA" && ctx.opzioni.CmbIva == 0 && !v->isNull() &&
                           v->toDouble() <= -100) {
                    errore = true;
                    messaggio += QStringLiteral("Aliquota non valida per il campo ") +
                                 c.NomeCampo + kCr;
                }
            }
            if (errore) {
                fallito = true;
                ScriviLog(ctx.foglio, rigaFoglio, ctx.colonnaRisultati, QStringLiteral("E"),
                          messaggio);
            }
        }
        valori << rigaFoglio << false;
        scratch.execute(inserisci, db::ExecuteMode::FailOnError, valori);
        ++righe;
        if (ctx.avanzamento && !ctx.avanzamento(righe)) {
            fallito = true;
            break;
        }
    }
    tr.commit();
    return !fallito;
}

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
    const auto fine = [&] {
        ctx.foglio.autoFitColumn(ctx.colonnaRisultati - 1);
        return ok;
    };

    if (!esegui(0, [&] {
            if (!CaricaFoglioinRecordset(ctx, righe)) return false;
            db::Database::open(ctx.fileStampe)
                .execute("UPDATE " + kTabella + " SET ESITO_VERIFICA = True",
                         db::ExecuteMode::FailOnError);
            return true;
        }))
        return fine();

    esegui(1, [&] {
        return controlloRiferimenti(
            ctx, linee, 1,
            QStringLiteral("(T.CODDITTA IS NULL OR T.CODDITTA NOT IN (SELECT COD FROM FORNIT "
                           "WHERE COD IS NOT NULL))"),
            {}, QStringLiteral("RIFERIMENTO FORNITORE NON VALIDO"));
    });
    esegui(2, [&] {
        QString condizione;
        QVariantList parametri;
        switch (ctx.opzioni.CmbIdCli) {
        case 0:
            condizione = QStringLiteral(
                "(T.CODCLI IS NULL OR T.CODCLI NOT IN (SELECT CODINT FROM CLIDITT "
                "WHERE CODDIT = ? AND CODINT IS NOT NULL))");
            parametri << ctx.codiceDitta;
            break;
        case 2:
            condizione = QStringLiteral(
                "(T.CODCLI IS NULL OR T.CODCLI NOT IN (SELECT PIVA FROM CLIENTI "
                "WHERE PIVA IS NOT NULL))");
            break;
        default:
            condizione = QStringLiteral(
                "(T.CODCLI IS NULL OR T.CODCLI NOT IN (SELECT CODICE FROM CLIENTI "
                "WHERE CODICE IS NOT NULL))");
        }
        return controlloRiferimenti(ctx, linee, 2, condizione, parametri,
                                    QStringLiteral("RIFERIMENTO CLIENTE NON VALIDO"));
    });
    esegui(3, [&] {
        return controlloRiferimenti(
            ctx, linee, 3,
            QStringLiteral("(T.CODAGENZIA IS NULL OR T.CODAGENZIA NOT IN (SELECT COD FROM "
                           "AGENZIA WHERE COD IS NOT NULL))"),
            {}, QStringLiteral("RIFERIMENTO AGENZIA NON VALIDO"));
    });
    esegui(4, [] { return true; });
    if (!esegui(5, [&] {
            db::Recordset rs = ctx.archivio.openRecordset(
                "SELECT TOP 1 Year(DATA) AS ANNO, NUMFAT, CODDITTA FROM " + tabella +
                    " GROUP BY Year(DATA), NUMFAT, CODDITTA HAVING COUNT(NUMFAT) > 1",
                db::RecordsetType::Snapshot);
            if (rs.eof() || ctx.opzioni.CkIva || ctx.opzioni.ChkDett) return true;
            ctx.archivio.execute("UPDATE " + tabella + " SET ESITO_VERIFICA = False",
                                 db::ExecuteMode::FailOnError);
            return false;
        }))
        return fine();
    esegui(6, [&] {
        return controlloRiferimenti(
            ctx, linee, 6,
            QStringLiteral("EXISTS (SELECT F.ID_KEY FROM FATTURE AS F WHERE "
                           "F.CODDITTA = T.CODDITTA AND F.NUMFAT = T.NUMFAT AND "
                           "Year(F.DATA) = Year(T.DATA))"),
            {}, QStringLiteral("RIFERIMENTO FATTURA NON VALIDO"));
    });
    return fine();
}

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

struct Conversione {
    double A = 0;
    double V = 0;
};

Conversione converti(const db::Recordset& r, const OpzioniFatture& o) {
    Conversione c{common::readNumberExact(r.value("IMPORTO"), 0),
                  common::readNumberExact(r.value("IVA"), 0)};
    if (o.CmbImp == 1) {
        if (o.CmbIva == 0)
            c.A = c.A * 100 / (100 + c.V);
        else
            c.A = c.A - c.V;
    }
    if (o.CmbIva == 1) c.V = c.A != 0 ? c.V * 100 / c.A : 0;
    return c;
}

// Invoices are told apart by firm, number and year.
QString chiaveFattura(const db::Recordset& r) {
    const QVariant data = r.value("DATA");
    const int anno = data.isNull() ? 0 : data.toDateTime().date().year();
    return testo(r.value("CODDITTA")).toUpper() + u'\x1f' + testo(r.value("NUMFAT")).toUpper() +
           u'\x1f' + QString::number(anno);
}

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

EsitoTrasferimento TrasferisciFatture(db::Database& archivio, const QString& fileStampe,
                                      const OpzioniFatture& o, ui::Prompter& prompter) {
    EsitoTrasferimento esito;
    risolvi(archivio, fileStampe, o);

    db::Database scratch = db::Database::open(fileStampe);
    const bool dettaglio = scratch.hasField(kTabella, QStringLiteral("CODPRO")) && o.ChkDett;
    db::Recordset r = scratch.openRecordset(
        "SELECT * FROM " + kTabella +
            " WHERE ESITO_VERIFICA = True ORDER BY NUMFAT, Year(DATA), DATA, RIF_RIGAEXCEL",
        db::RecordsetType::Snapshot);
    if (r.eof()) return esito;

    const int lunghezzaModPag = archivio.tableDef(QStringLiteral("FATTURE"))
                                    .field(QStringLiteral("MODPAG"))
                                    ->size;
    std::vector<FatturaScritta> scritte;
    {
        db::Transaction tr(archivio);
        db::Recordset fatture = archivio.openRecordset(
            QStringLiteral("SELECT * FROM FATTURE WHERE ID_KEY = 0"), db::RecordsetType::Dynaset);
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
                fatture.setValue(o.CmbProvv == 0 ? "PROVPERC" : "PROVAGEL_VAL", agz);
                fatture.setValue(o.CmbProvv == 0 ? "PROVSUBP" : "PROVSUBL_VAL", age);
                if (!r.value("SPTRASPORTO_VAL").isNull())
                    fatture.setValue("SPTRASPORTO_VAL",
                                     common::readNumberExact(r.value("SPTRASPORTO_VAL"), 0));
                fatture.update();
                fatture.setBookmark(fatture.lastModified());
                scritte.push_back({fatture.value("ID_KEY").toInt(), testo(r.value("NUMFAT")),
                                   r.value("DATA")});
                prima = converti(r, o);
                riga = 1;
            } else {
                ++riga;
            }
            const Conversione c = dettaglio || nuova ? prima : converti(r, o);
            QStringList nomi{"ID_KEY", "CODCLI", "DITTA", "RIGA", "NUMFAT", "DATA",
                             "CODPRO", "DESCR",  "PREZZO_VAL", "IVA", "QTA", "PESO"};
            QVariantList valori{scritte.back().idKey, r.value("CODCLI"), r.value("CODDITTA"),
                                riga, r.value("NUMFAT"), r.value("DATA")};
            if (dettaglio) {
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
        completa();
        // The due dates belong to the same run: an invoice never stands without the ones it
        // was to get, and a failure among them takes the invoices back too.
        if (o.ChkScad)
            for (const FatturaScritta& f : scritte) {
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
    esito.ok = true;
    esito.fatture = int(scritte.size());
    return esito;
}

QString messaggioTrasferimento(const EsitoTrasferimento& esito) {
    if (esito.scadenzeRifiutate.isEmpty())
        return QStringLiteral("Trasferimento completato con successo.");
    return QStringLiteral("Trasferimento completato, ma per le seguenti fatture non è stato "
                          "possibile generare le scadenze:") +
           kCr + esito.scadenzeRifiutate.join(kCr);
}

}  // namespace ordivo::exchange
