// The import reads the file in a connection of its own for its checks and counts, and moves
// the rows with INSERT … SELECT … IN the file on the archive, inside the caller's transaction.
#include "exchange/transfer/TrasfAgeLogic.h"

#include "schema/VersioneDB.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <QFileInfo>

#include <optional>

namespace ordivo::exchange {

namespace {

// Replaces an archive's tables with those of an agent's file. ImportaDatiAgente drives the work:
// puoImportare first vets the file through motivoRifiuto and may ask the user, then one
// transaction saves the order numbering, refills the tables listed by CaricaElencoTabelle and puts
// the numbering back. Tables of kind 'T' go first, then those of kind 'F', where AGENTI is merged
// row by row and the others pass through sostituisci. The list rifiutate travels through both
// passes and ends as the text of messaggio.
constexpr struct { const char* tabella; int valore; } kValoriAgente[] = {
    {"AGENTI", 3}, {"CLIDITT", 4}, {"CLIENTI", 5}, {"DESTINAZ", 6}, {"PRODINT", 7},
    {"STORCLI", 8}, {"DETT_FAT", 9}, {"DETT_ORD", 10}, {"FATTURE", 11}, {"VENDITE", 12},
    {"OFFERTE", 13}, {"PAGAM", 14}, {"PAGAM_RISOLTI", 15}, {"RISOLTI", 16}, {"SCADENZE", 17},
    {"ORDIVO", 18}};

// Gives the progress value for a table. Case is ignored, so "Clienti" gives 5 just as "CLIENTI"
// does, and a name outside the list gives 0.
int valoreAgente(const QString& tabella)
{
    for (const auto& v : kValoriAgente)
        if (tabella.compare(QLatin1String(v.tabella), Qt::CaseInsensitive) == 0) return v.valore;
    return 0;
}

db::Database apriFile(const QString& percorso)
{
    db::OpenOptions o;
    o.readOnly = true;
    o.outsideFile = true;
    return db::Database::open(percorso, o);
}

// The fields of the file's table that the archive's has too, in the file's order.
QStringList campiComuni(db::Database& main, db::Database& file, const QString& tabella)
{
    const db::TableDef destinazione = main.tableDef(tabella);
    QStringList campi;
    // With A, B, C in the file and C, A, X in the archive the result is A, C: B has no column to
    // go to, and X is not named in the insert.
    for (const db::Field& f : file.tableDef(tabella).fields)
        if (destinazione.field(f.name)) campi << f.name;
    return campi;
}

// The brackets let a name that holds a space or is a reserved word stand in the SQL: CODAGE and
// RAGSOC give [CODAGE],[RAGSOC].
QString elenco(const QStringList& campi)
{
    QStringList tra;
    for (const QString& c : campi) tra << u'[' + c + u']';
    return tra.join(u',');
}

int conta(db::Database& file, const QString& tabella)
{
    db::Recordset rs = file.openRecordset("SELECT Count(*) FROM " + tabella,
                                          db::RecordsetType::Snapshot);
    // Count(*) gives one row even for an empty table, so the value is read without testing eof.
    return rs.value(0).toInt();
}

void annota(QList<RigheRifiutate>& rifiutate, const QString& tabella, int righe)
{
    if (righe > 0) rifiutate.append({tabella, righe});
}

// The archive's table emptied and refilled with the file's rows; those it refuses counted.
void sostituisci(db::Database& main, db::Database& file, const QString& percorso,
                 const QString& tabella, QList<RigheRifiutate>& rifiutate)
{
    // A delete that fails must stop the import, because the refill counts on an empty table; only
    // the insert below is lenient.
    main.execute("DELETE * FROM " + tabella, db::ExecuteMode::FailOnError);
    const int righe = conta(file, tabella);
    // A table that is empty in the file leaves the archive's one empty too.
    if (righe == 0) return;
    const QString campi = elenco(campiComuni(main, file, tabella));
    // The same list stands on both sides of the insert, so values pair by name even where the two
    // tables order their fields differently. Lenient lets the statement go on past refused rows,
    // and its result is the number written: with 120 rows in the file and 117 written, 3 are noted
    // as refused.
    const int scritte = main.execute("INSERT INTO " + tabella + " (" + campi + ") SELECT " +
                                         campi + " FROM " + tabella + " IN " +
                                         db::jetText(percorso),
                                     db::ExecuteMode::Lenient);
    annota(rifiutate, tabella, righe - scritte);
}

// Separates an error caused by one row's data from trouble with the database itself. For the first
// kind unisciAgenti counts the row and goes on; any other number ends the import.
bool rifiutoDiRegola(int numero)
{
    switch (numero) {
    case db::err::DuplicateKey: case db::err::FieldTooSmall: case db::err::FieldRequired:
    case db::err::ZeroLengthNotAllowed: case db::err::RelatedRecordRequired:
    case db::err::NumericOverflow: case db::err::TypeMismatch: case db::err::ConversionError:
        return true;
    default:
        return false;
    }
}

// The file's agents into AGENTI by CODAGE: found, the row takes the file's values; else added.
void unisciAgenti(db::Database& main, db::Database& file, QList<RigheRifiutate>& rifiutate)
{
    // Nothing is deleted here, unlike in sostituisci: agents that the file lacks stay in the
    // archive.
    const QString tabella = QStringLiteral("AGENTI");
    const QStringList campi = campiComuni(main, file, tabella);
    db::Recordset origine = file.openRecordset(tabella, db::RecordsetType::Snapshot);
    int rifiutati = 0;
    for (; !origine.eof(); origine.moveNext()) {
        // The key goes in as a parameter, so a quote inside a code needs no escaping. An empty
        // result means the agent is new to the archive.
        db::Recordset dest = main.openRecordset("SELECT * FROM AGENTI WHERE CODAGE=?",
                                                db::RecordsetType::Dynaset,
                                                {origine.value(QStringLiteral("CODAGE"))});
        // The handler sits inside the loop, so one refused agent does not keep the following ones
        // out.
        try {
            if (dest.eof()) dest.addNew();
            else dest.edit();
            // Only the shared fields are set; on an edited row, those that only the archive has
            // keep their values.
            for (const QString& c : campi) dest.setValue(c, origine.value(c));
            dest.update();
        } catch (const db::Error& e) {
            if (!rifiutoDiRegola(e.number())) throw;
            ++rifiutati;  // the archive keeps its row as it was
        }
    }
    annota(rifiutate, tabella, rifiutati);
}

QString primoValore(db::Database& file, const QString& sql)
{
    db::Recordset rs = file.openRecordset(sql, db::RecordsetType::Snapshot);
    return rs.eof() ? QString() : rs.value(0).toString();
}

// Why the file cannot be imported into this archive; nothing when it can.
std::optional<QString> motivoRifiuto(db::Database& main, db::Database& file)
{
    // Both sides are checked for every listed table before any is touched, since the import later
    // empties and refills them by name. The first failure found is the one reported.
    for (const VoceElenco& v : CaricaElencoTabelle()) {
        if (!file.hasTable(v.tabella))
            return "Il file dati agente non contiene la tabella " + v.tabella +
                   ". Importazione annullata.";
        if (!main.hasTable(v.tabella))
            return "L'archivio non contiene la tabella " + v.tabella +
                   ". Importazione annullata.";
    }
    db::Recordset agenti = file.openRecordset(QStringLiteral("SELECT CODAGE FROM AGENTI"),
                                              db::RecordsetType::Snapshot);
    // This refusal also lets puoImportare read the first agent without testing eof.
    if (agenti.eof())
        return QStringLiteral("Il file dati agente non contiene alcun agente. "
                              "Importazione annullata.");
    // "0" stands for a file without the VERSDB field, without a row in AGENZIA or with a null
    // there. It passes only if the archive's version also reads "0".
    QString versioneFile = QStringLiteral("0");
    if (file.hasField(QStringLiteral("AGENZIA"), QStringLiteral("VERSDB"))) {
        db::Recordset rs = file.openRecordset(QStringLiteral("SELECT VERSDB FROM AGENZIA"),
                                              db::RecordsetType::Snapshot);
        if (!rs.eof() && !rs.value(0).isNull()) versioneFile = rs.value(0).toString();
    }
    const QString versioneArchivio = schema::LeggiVersioneDB(main);
    // The versions are compared as text, so they must be spelt alike: "1.0" and "1.00" would
    // differ.
    if (versioneFile != versioneArchivio)
        return "Il file dati agente è della versione " + versioneFile +
               " dell'archivio, questo archivio è della versione " + versioneArchivio +
               ". Importazione annullata.";
    return std::nullopt;
}

// The checks that refuse a file, then the question on another agent's file: whether the
// import may go on (messaggio says why not, empty when the user answered No).
bool puoImportare(db::Database& main, const QString& percorso, const QString& codAge,
                  ui::Prompter& prompter, QString& messaggio)
{
    db::Database file = apriFile(percorso);
    if (const auto motivo = motivoRifiuto(main, file)) {
        messaggio = *motivo;
        return false;
    }
    db::Recordset agenti = file.openRecordset(QStringLiteral("SELECT CODAGE,RAGSOC FROM AGENTI"),
                                              db::RecordsetType::Snapshot);
    if (agenti.value(QStringLiteral("CODAGE")).toString() == codAge) return true;
    const QString domanda = "Il file contiene dati dell'agente " +
                            agenti.value(QStringLiteral("RAGSOC")).toString().trimmed() +
                            ". Non corrisponde a quello selezionato. Importare ugualmente?";
    // On No, messaggio stays empty as ImportaDatiAgente cleared it, which tells the caller's
    // user's choice from a refusal with a reason.
    return prompter.msgBox(domanda, ui::vbYesNo, QStringLiteral("Attenzione")) == ui::vbYes;
}

QString descriviRifiutate(const QList<RigheRifiutate>& rifiutate)
{
    // No refusals give an empty text, so a full import ends with an empty messaggio. Two rows
    // refused by CLIENTI give the heading and then "CLIENTI: 2".
    if (rifiutate.isEmpty()) return {};
    QString testo = QStringLiteral("Righe non accettate dall'archivio:");
    for (const RigheRifiutate& r : rifiutate)
        testo += "\r\n" + r.tabella + ": " + QString::number(r.righe);
    return testo;
}

}  // namespace

QList<AgenteElenco> CaricaAgenti(db::Database& main)
{
    QList<AgenteElenco> agenti;
    db::Recordset rs = main.openRecordset(QStringLiteral("SELECT * FROM AGENTI ORDER BY RAGSOC"),
                                          db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        agenti.append({rs.value(QStringLiteral("CODAGE")).toString(),
                       rs.value(QStringLiteral("RAGSOC")).toString()});
    return agenti;
}

void SalvaNumerazioneOrdini(db::Database& main)
{
    // Rows left by an earlier import have to go first, or old numbers would mix with the current
    // ones.
    main.execute(QStringLiteral("DELETE * FROM SAVENUMORDAGE"), db::ExecuteMode::FailOnError);
    main.execute(QStringLiteral("INSERT INTO SAVENUMORDAGE (COD, NUMORD) SELECT COD, ULTNUM "
                                "FROM FORNIT"),
                 db::ExecuteMode::FailOnError);
}

void RipristinaNumerazioneOrdini(db::Database& main)
{
    // The inner join touches only firms present in both tables. If the import turned a firm's
    // ULTNUM from 57 to 40, it is 57 again; a firm with no saved row keeps the number it has now.
    main.execute(QStringLiteral("UPDATE FORNIT INNER JOIN SAVENUMORDAGE ON FORNIT.COD = "
                                "SAVENUMORDAGE.COD SET FORNIT.ULTNUM = SAVENUMORDAGE.NUMORD"),
                 db::ExecuteMode::FailOnError);
}

void CopiaTabelleBaseDaFile(db::Database& main, const QString& percorso,
                            QList<RigheRifiutate>& rifiutate)
{
    db::Database file = apriFile(percorso);
    // The handle serves to count rows and compare fields, while the path is needed as well because
    // the insert names the file in its SQL.
    for (const VoceElenco& v : CaricaElencoTabelle())
        if (v.tipo == u'T') sostituisci(main, file, percorso, v.tabella, rifiutate);
}

void ImportaTabelleAgente(db::Database& main, const QString& percorso,
                          const TransferProgress& av, QList<RigheRifiutate>& rifiutate)
{
    db::Database file = apriFile(percorso);
    for (const VoceElenco& v : CaricaElencoTabelle()) {
        if (v.tipo != u'F') continue;
        av.mostra("Copia tabella " + v.tabella);
        // The listed values run from 3 to 18, between the 2 set before this call and the 20 set at
        // the end.
        av.imposta(valoreAgente(v.tabella));
        if (v.tabella == QLatin1String("AGENTI")) unisciAgenti(main, file, rifiutate);
        else sostituisci(main, file, percorso, v.tabella, rifiutate);
    }
}

bool ImportaDatiAgente(db::Database& main, const QString& cartella, const QString& codAge,
                       ui::Prompter& prompter, const TransferProgress& av, QString& messaggio)
{
    messaggio.clear();
    const QString percorso = PercorsoArchivioAgente(cartella);
    // isFile is also false for a folder of that name, which gets the same message.
    if (!QFileInfo(percorso).isFile()) {
        messaggio = kNessunFileAgente;
        return false;
    }
    QList<RigheRifiutate> rifiutate;
    try {
        // The checks and the question come before the transaction opens, so no change is held
        // pending while the user decides. Being inside the try, an error on opening the file is
        // reported through messaggio too.
        if (!puoImportare(main, percorso, codAge, prompter, messaggio)) return false;
        // From the saved numbering to its return, all or nothing.
        db::Transaction tx(main);
        // This must come before the tables are refilled, because the numbers to keep are those the
        // archive holds now.
        SalvaNumerazioneOrdini(main);
        av.imposta(1);
        av.mostra(QStringLiteral("Copia tabelle di base"));
        CopiaTabelleBaseDaFile(main, percorso, rifiutate);
        av.imposta(2);
        ImportaTabelleAgente(main, percorso, av, rifiutate);
        // This has to follow both copies and precede the commit; otherwise a refill could
        // overwrite the numbers again, or the file's numbers could be committed.
        RipristinaNumerazioneOrdini(main);
        tx.commit();
    } catch (const ordivo::Error& e) {
        messaggio = QString::fromUtf8(e.what());
        return false;
    }
    av.imposta(20);
    messaggio = descriviRifiutate(rifiutate);
    return true;
}

}  // namespace ordivo::exchange
