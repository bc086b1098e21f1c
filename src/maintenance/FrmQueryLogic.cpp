// Each statement stands or falls whole, in its own transaction: a row the engine refuses undoes
// the rows it had changed. They run only after the archive was copied aside.
#include "maintenance/FrmQueryLogic.h"

#include "maintenance/ProfileValue.h"
#include "maintenance/SostituisciConCompattato.h"

#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/script/DatabaseObject.h"
#include "platform/script/FScripting.h"
#include "platform/script/ScriptControl.h"
#include "platform/script/ScriptError.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

namespace ordivo::maintenance {

namespace {

// Reads and runs archive correction files of two kinds. TipoDelFile tells them apart: a standard
// file goes through CaricaLista, which turns its sections into a list, and EseguiCorrezioni, which
// executes that list and writes each outcome back into the entries. An advanced file goes through
// PreparaCorrezioneAvanzata and then EseguiScript on the same script host, which carries the
// loaded script between the two calls. CopiaSicurezzaCorrezioni belongs before either run, and
// nothing here calls it, so the order is up to the caller.
constexpr int kMaxNumero = 9;
constexpr int kMaxTitolo = 254;
constexpr int kMaxSql = 1023;

// What the engine said of an empty statement.
const char* const kIstruzioneMancante =
    "Istruzione SQL non valida; prevista 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' o 'UPDATE'.";

// The empty test comes first, so an entry without SQL fails with a readable message before a
// transaction is opened. If execute throws, commit is not reached.
void esegui(db::Database& db, const QString& sql)
{
    if (sql.isEmpty())
        throw db::Error(db::err::InvalidStatement, QString::fromUtf8(kIstruzioneMancante));
    db::Transaction tx(db);
    db.execute(sql, db::ExecuteMode::FailOnError);
    tx.commit();
}

}  // namespace

TipoFile TipoDelFile(const QString& nomeFile)
{
    const QString fine = nomeFile.right(3).toUpper();
    if (fine == QLatin1String("OVC"))
        return TipoFile::Standard;
    if (fine == QLatin1String("OVZ"))
        return TipoFile::Avanzato;
    return TipoFile::Nessuno;
}

// A return before valida is set leaves voci empty, so a file with a broken ID section yields no
// statements to run.
CorrezioneStandard CaricaLista(const QString& nomeFile)
{
    const settings::ProfileFile ini(nomeFile);
    CorrezioneStandard file;
    const QString id = QStringLiteral("ID");
    file.numero = readTrimmedValue(ini, id, QStringLiteral("Numero"), kMaxNumero);
    if (file.numero.isEmpty())
        return file;
    file.data = readTrimmedValue(ini, id, QStringLiteral("Data"), kMaxNumero);
    if (file.data.isEmpty())
        return file;
    file.titolo = readTrimmedValue(ini, id, QStringLiteral("Titolo"), kMaxTitolo);
    if (file.titolo.isEmpty())
        return file;
    file.valida = true;
    // Numbering starts at 1 and stops at the first gap. With Query1, Query2 and Query4 in the
    // file, the list holds 1 and 2, and Query4 is not read.
    for (int n = 1;; ++n) {
        const QString sezione = QStringLiteral("Query") + QString::number(n);
        VoceCorrezione voce;
        voce.numero = n;
        voce.descrizione =
            readTrimmedValue(ini, sezione, QStringLiteral("Descrizione"), kMaxTitolo);
        if (voce.descrizione.isEmpty())
            break;
        voce.sql = readTrimmedValue(ini, sezione, QStringLiteral("SQL"), kMaxSql);
        // Appended before the SQL is tested, so an entry without SQL still appears in the list and
        // later ends in kStatoErrore.
        file.voci.append(voce);
        if (voce.sql.isEmpty())
            break;
    }
    return file;
}

QString CopiaSicurezzaCorrezioni(db::Database& db)
{
    const QString oldData =
        settings::fileInFolder(settings::PathArchivi, QString::fromLatin1(kOldDataName));
    // The transaction keeps other writers out while the file is copied.
    db::Transaction tx(db);
    const QString errore = copiaSicurezza(schema::mainArchivePath(), oldData);
    // Nothing was written through db; the commit just ends the transaction, and does so whether or
    // not the copy succeeded.
    tx.commit();
    if (errore.isEmpty())
        return {};
    return QStringLiteral("Impossibile fare la copia di sicurezza ") + oldData
           + QStringLiteral(": ") + errore
           + QStringLiteral("\rLe correzioni non sono state eseguite.");
}

EsitoCorrezioni EseguiCorrezioni(db::Database& db, QList<VoceCorrezione>& voci,
                                 ui::Prompter& prompter,
                                 const std::function<void(int voce)>& statoCambiato)
{
    EsitoCorrezioni esito;
    // Stores the state before telling the callback, so a window that reads voci from inside it
    // sees the new text. The callback may be empty.
    const auto stato = [&](int i, const char* testo) {
        voci[i].stato = QString::fromLatin1(testo);
        if (statoCambiato)
            statoCambiato(i);
    };
    // Each entry is reported twice, first as running and then with its outcome. If the second of
    // three fails, the states end as OK, Errore, OK and esito.ok is false, since no later success
    // sets it back.
    for (int i = 0; i < voci.size(); ++i) {
        stato(i, kInCorso);
        try {
            esegui(db, voci.at(i).sql);
            stato(i, kStatoOK);
        } catch (const ordivo::Error& e) {
            esito.ok = false;
            esito.ultimoErrore = QString::fromUtf8(e.what());
            // The box comes before the state change, so the entry still reads kInCorso while the
            // message is up.
            prompter.msgBox(QStringLiteral("Errore durante l'esecuzione:\r") + esito.ultimoErrore,
                            ui::vbInformation);
            stato(i, kStatoErrore);
        }
    }
    return esito;
}

bool PreparaCorrezioneAvanzata(script::ScriptControl& wsc, const QString& nomeFile,
                               const std::shared_ptr<script::ScriptObject>& frm,
                               QString& descrizione, db::Database& db)
{
    script::FScripting& scripting = script::FScripting::instance();
    const QString nome = QStringLiteral("Db");
    // The lambda holds its own Database object rather than a reference to the parameter, so it
    // does not depend on the caller's variable.
    scripting.setProvider(nome, [db] {
        return script::ObjectRef(std::make_shared<script::DatabaseObject>(db));
    });
    // The host holds its Db from here; no later script of another window gets this handle.
    struct Ripristino {
        script::FScripting& scripting;
        QString nome;
        ~Ripristino() { scripting.setProvider(nome, {}); }
    } ripristino{scripting, nome};
    // The result is computed before ripristino is destroyed, so the provider is still in place
    // while the script loads. It is cleared on success, on failure and on an exception alike.
    return scripting.PreparaScripting(wsc, nomeFile, frm, descrizione);
}

// Only a ScriptError becomes a return value; any other exception passes through to the caller.
std::optional<script::ScriptError> EseguiScript(script::ScriptControl& wsc)
{
    try {
        wsc.run(QStringLiteral("Main"));
    } catch (const script::ScriptError& e) {
        return e;
    }
    return std::nullopt;
}

QString MessaggioRiuscita()
{
    return QStringLiteral("Esecuzione correzione archivi terminata.");
}

// Both parts are optional. With the text "X" and a null scriptError the message reads "Problemi
// durante l'esecuzione.", "X", "Linea:0", "Colonna:0" and "Istr:...", each on its own line.
QString MessaggioFallimento(const QString& errore, const script::ScriptError* scriptError)
{
    QString testo = QStringLiteral("Problemi durante l'esecuzione.\r");
    if (!errore.isEmpty())
        testo += errore + u'\r';
    testo += QStringLiteral("Linea:") + QString::number(scriptError ? scriptError->line() : 0)
             + QStringLiteral("\rColonna:")
             + QString::number(scriptError ? scriptError->column() : 0)
             + QStringLiteral("\rIstr:...") + (scriptError ? scriptError->source() : QString());
    return testo;
}

}  // namespace ordivo::maintenance
