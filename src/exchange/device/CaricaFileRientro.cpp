// Loading the return file: names checked against the return database, values read as the
// device writes them (Italian dates and decimals), the whole file or nothing.
#include "exchange/device/CaricaFileRientro.h"

#include "exchange/device/FileRientroDispositivo.h"
#include "exchange/device/FileVuotoPPC.h"

#include "common/CopiaFileDaDispositivo.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <map>

namespace ordivo::exchange::device {

namespace {

// A refused line: its number and what was wrong.
struct RigaRifiutata {
    // Copied from the line number that LeggiFileRientro recorded, so messaggioRiga can point the
    // user at the line in the text file.
    int riga;
    QString dettaglio;
};

// A number is tried first: 0 gives false and every other number true, so "-1" and "1" mean the
// same. Only then are the words compared, trimmed and in either case. A text that is neither gives
// nothing, which scriviRiga turns into a refused line.
std::optional<QVariant> convertiBooleano(const QString& testo)
{
    if (const std::optional<double> n = vb::parseNumber(testo)) return QVariant(*n != 0);
    const QString t = testo.trimmed();
    for (const char* vero : {"True", "Vero"})
        if (t.compare(QLatin1String(vero), Qt::CaseInsensitive) == 0) return QVariant(true);
    for (const char* falso : {"False", "Falso"})
        if (t.compare(QLatin1String(falso), Qt::CaseInsensitive) == 0) return QVariant(false);
    return std::nullopt;
}

// The text as the field's type, as the Italian settings read it; nothing when it does not read.
std::optional<QVariant> converti(const db::Field& campo, const QString& testo)
{
    switch (campo.type) {
    case db::FieldType::Text:
        // A text that is too long is refused rather than cut: with a size of 20, 20 characters
        // pass and 21 do not. A size of 0 switches the check off.
        if (campo.size > 0 && testo.size() > campo.size) return std::nullopt;
        return QVariant(testo);
    case db::FieldType::Memo:
    case db::FieldType::Guid: return QVariant(testo);
    case db::FieldType::Date:
        if (const std::optional<double> d = vb::parseDate(testo))
            return QVariant(vb::toDateTime(*d));
        return std::nullopt;
    case db::FieldType::Boolean: return convertiBooleano(testo);
    // Types not named above are read as numbers and handed on as a double, whole-number fields
    // included.
    default:
        if (const std::optional<double> n = vb::parseNumber(testo)) return QVariant(*n);
        return std::nullopt;
    }
}

// The table open for writing, by its name in the file.
class TabelleAperte {
public:
    explicit TabelleAperte(db::Database& db) : m_db(db) {}

    // Opens each table once and hands out the same recordset afterwards. The upper-case key makes
    // "Clienti" and "CLIENTI" one entry. The pointer stays good while further tables are opened,
    // because a std::map does not move its elements; a container that relocates them would break
    // callers.
    db::Recordset* apri(const QString& nome)
    {
        const QString chiave = nome.toUpper();
        if (auto it = m_aperte.find(chiave); it != m_aperte.end()) return &it->second;
        if (!m_db.hasTable(nome)) return nullptr;
        // The name is the template's own, not the file's text.
        const QString tabella = m_db.tableDef(nome).name;
        auto [it, nuovo] = m_aperte.emplace(
            chiave, m_db.openRecordset(QStringLiteral("SELECT * FROM ") + tabella,
                                       db::RecordsetType::Dynaset));
        return &it->second;
    }

private:
    db::Database& m_db;
    std::map<QString, db::Recordset> m_aperte;
};

// Adds one record from one line of the file. A refusal before update() leaves the new record
// unfinished, so the caller must stop using the recordset, as carica does by returning at once.
std::optional<RigaRifiutata> scriviRiga(db::Recordset& rs, const RigaRientro& r)
{
    rs.addNew();
    // campi and valori run in parallel, so campi needs at least as many entries as valori.
    for (int i = 0; i < r.valori.size(); ++i) {
        const QString& nome = r.campi.at(i);
        // A name holding a dot is refused even if fieldIndex finds it, so a qualified TABLE.FIELD
        // form does not get through.
        if (rs.fieldIndex(nome) < 0 || nome.contains(QLatin1Char('.')))
            return RigaRifiutata{
                r.riga,
                QStringLiteral("il campo \"%1\" non esiste nella tabella %2").arg(nome, r.tabella)};
        // A value that is absent is not assigned at all, which differs from assigning an empty
        // text.
        if (!r.valori[i]) continue;
        const db::Field& campo = rs.field(nome);
        const std::optional<QVariant> v = converti(campo, *r.valori[i]);
        if (!v)
            return RigaRifiutata{r.riga,
                                 QStringLiteral("il valore \"%1\" non è valido per il campo %2")
                                     .arg(r.valori[i]->left(60), campo.name)};
        try {
            rs.setValue(nome, *v);
        } catch (const db::Error& e) {
            return RigaRifiutata{
                r.riga,
                QStringLiteral("campo %1: %2").arg(campo.name, QString::fromStdString(e.what()))};
        }
    }
    try {
        rs.update();
    } catch (const db::Error& e) {
        rs.cancelUpdate();
        return RigaRifiutata{
            r.riga,
            QStringLiteral("tabella %1: %2").arg(r.tabella, QString::fromStdString(e.what()))};
    }
    return std::nullopt;
}

// Each order row takes its header's client, date and number; a row without header keeps its own.
void completaRigheOrdine(db::Database& db)
{
    db::Recordset righe = db.openRecordset(QStringLiteral("SELECT * FROM DETT_ORD"),
                                           db::RecordsetType::Dynaset);
    // Without order rows there is nothing to complete, and the headers are not read.
    if (righe.eof()) return;
    QHash<qint64, std::array<QVariant, 3>> testate;
    db::Recordset vendite = db.openRecordset(
        QStringLiteral("SELECT ID_KEY, CODCLI, DATA, NUMORD FROM VENDITE"),
        db::RecordsetType::Snapshot);
    for (; !vendite.eof(); vendite.moveNext()) {
        if (vendite.value(0).isNull()) continue;
        const qint64 id = vendite.value(0).toLongLong();
        // If two headers share an ID_KEY, the first one read wins and the later ones are ignored.
        if (!testate.contains(id))
            testate.insert(id, {vendite.value(1), vendite.value(2), vendite.value(3)});
    }
    for (; !righe.eof(); righe.moveNext()) {
        if (righe.value(QStringLiteral("ID_KEY")).isNull()) continue;
        const auto it = testate.constFind(righe.value(QStringLiteral("ID_KEY")).toLongLong());
        if (it == testate.constEnd()) continue;
        righe.edit();
        righe.setValue(QStringLiteral("CODCLI"), (*it)[0]);
        righe.setValue(QStringLiteral("DATA"), (*it)[1]);
        righe.setValue(QStringLiteral("NUMORD"), (*it)[2]);
        righe.update();
    }
}

std::optional<RigaRifiutata> carica(db::Database& db, const LetturaRientro& lettura)
{
    // All table names are checked before the first record is written. This is also what lets the
    // loop below rely on apri never giving a null pointer.
    for (const auto& [riga, nome] : lettura.tabelle)
        if (!db.hasTable(nome))
            return RigaRifiutata{riga, QStringLiteral("la tabella \"%1\" non esiste").arg(nome)};
    // The recordsets live only as long as this call, so they are gone before completaRigheOrdine
    // opens DETT_ORD again and before the commit.
    TabelleAperte tabelle(db);
    for (const RigaRientro& r : lettura.righe) {
        db::Recordset* rs = tabelle.apri(r.tabella);
        Q_ASSERT(rs);
        if (std::optional<RigaRifiutata> rifiuto = scriviRiga(*rs, r)) return rifiuto;
    }
    return std::nullopt;
}

}  // namespace

QString CaricaFileRientro(const QString& percorsoDb, const QString& percorsoModello,
                          const QString& percorsoTesto)
{
    // The old database has to go first, because QFile::copy does not overwrite an existing file.
    QFile::remove(percorsoDb);
    // The template ships read-only; the copy Qt makes is the owner's to write.
    if (!QFile::copy(percorsoModello, percorsoDb)) return {};

    QFile testo(percorsoTesto);
    if (!testo.open(QIODevice::ReadOnly)) return {};
    // The size is checked before readAll, so an oversized file is never brought into memory.
    if (testo.size() > kMaxByteRientro)
        return QStringLiteral("Il file di rientro supera la dimensione massima di %1 MB.")
            .arg(kMaxByteRientro / (1024 * 1024));
    const LetturaRientro lettura = LeggiFileRientro(testo.readAll());
    testo.close();
    if (!lettura.ok()) return lettura.errore;
    db::Database db = db::Database::open(percorsoDb);
    db::Transaction tx(db);
    // Returning here skips the commit, so the rows written before the refused line do not stay.
    if (const std::optional<RigaRifiutata> rifiuto = carica(db, lettura))
        return messaggioRiga(rifiuto->riga, rifiuto->dettaglio);
    // Runs inside the same transaction, so the loaded rows and the values taken from their headers
    // are committed together.
    completaRigheOrdine(db);
    tx.commit();
    db.close();
    return {};
}

bool RiceviDatiDispositivo(db::Database& rientro, ui::Prompter& prompter)
{
    const QString locale = settings::PathProgramma + QString::fromLatin1(kRientroTxt);
    const QString percorsoDb = settings::PathProgramma + QString::fromLatin1(kRientroPPC);
    // The database file is about to be deleted and made again, so the open handle on it is closed
    // first.
    if (rientro.isOpen()) rientro.close();
    // Without this, a copy that brings nothing would leave the text of an earlier session in
    // place, and it would be loaded again.
    QFile::remove(locale);
    common::CopiaFileDaDispositivo(QStringLiteral("\\My Documents\\Rientro.txt"), locale,
                                   prompter);
    const QString errore = CaricaFileRientro(
        percorsoDb, settings::programFile(QString::fromLatin1(kFileVuotoPPC)), locale);
    if (!errore.isEmpty()) prompter.msgBox(errore, ui::vbCritical);
    // The file's presence decides, not the message: after a refused line the database exists and
    // is opened empty. The result is true either way, so callers have to ask rientro.isOpen(), as
    // AnalizzaDatiRientro does.
    if (QFileInfo::exists(percorsoDb)) rientro = db::Database::open(percorsoDb);
    return true;
}

}  // namespace ordivo::exchange::device
