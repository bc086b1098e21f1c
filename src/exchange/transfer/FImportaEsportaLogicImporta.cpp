// The import run's engines apart from the window: the driver over a transfer file, and the
// backup that stands behind it.
#include "exchange/transfer/FImportaEsportaLogicImporta.h"

#include "exchange/transfer/FImpTabellaLogic.h"

#include "common/TransferHooks.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Property.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace ordivo::exchange {

namespace {

// Headers go in before the rows that point to them, whatever the file's order.
QStringList conTestatePrima(QStringList tabelle) {
    // Each header table is paired with the table of its rows. A pair is touched only when both
    // names are present and stand in the wrong order.
    for (const auto& [testata, righe] : {std::pair{"VENDITE", "DETT_ORD"},
                                         std::pair{"FATTURE", "DETT_FAT"}}) {
        const qsizetype t = tabelle.indexOf(QLatin1String(testata));
        const qsizetype r = tabelle.indexOf(QLatin1String(righe));
        // A missing name has index -1: without the rows r >= 0 fails, and without the headers t >
        // r does. With DETT_ORD at 1 and VENDITE at 3, VENDITE moves to 1 and DETT_ORD slides to
        // 2; the other tables keep their relative order.
        if (t > r && r >= 0) tabelle.move(t, r);
    }
    return tabelle;
}

}  // namespace

// Control goes from the file's table list, through conTestatePrima, to one call of Importa per
// table that has rows. Each return false inside the loop leaves before tx.commit(), so tables
// already imported are given up with the refused one.
bool ImportaDati(db::Database& db, const QString& path, const QStringList& scelte, int pFlag,
                 const QString& codAgente, ImportLog& log, QString& pMsg,
                 const EsecutoreTabella& esegui) {
    try {
        db::OpenOptions opzioni;
        opzioni.outsideFile = true;
        opzioni.readOnly = true;
        db::Database file = db::Database::open(path, opzioni);
        QStringList tabelle;
        for (const QString& t : file.tableNamesInCreationOrder())
            if (scelte.contains(t, Qt::CaseSensitive)) tabelle << t;
        if (tabelle.isEmpty()) {
            pMsg = QStringLiteral("Il file di importazione non contiene nessuna delle tabelle \r"
                                  "selezionate. Verificarlo con <Analizza File Importazione> in \r"
                                  "<Richiesta Informazioni>");
            return false;
        }
        // Opened only after the selection proved non-empty and kept outside the loop, so that one
        // commit covers all the tables.
        db::Transaction tx(db);
        for (const QString& t : conTestatePrima(tabelle)) {
            db::Recordset rs = file.openRecordset("[" + t + "]", db::RecordsetType::ForwardOnly);
            if (rs.eof()) continue;  // an empty table changes nothing, not even in replace
            // Built from both databases only for tables that righeDiTestata accepts; for others
            // the pointer stays null and Importa receives nullptr.
            std::unique_ptr<TestateLocali> testate;
            if (TestateLocali::righeDiTestata(t))
                testate = std::make_unique<TestateLocali>(file, db, t);
            QString errore;
            // The work captures rs, errore and testate by reference, and they end with this turn
            // of the loop. An executor must therefore have finished calling it before it returns,
            // never keep it for later.
            const LavoroTabella lavoro = [&](const Avanzamento& av) {
                return Importa(db, t, rs, pFlag, codAgente, log, av, errore, testate.get());
            };
            // Without an executor the work runs directly, with a default Avanzamento. An executor
            // must pass on the work's result, because false ends the run.
            if (!(esegui ? esegui(lavoro) : lavoro(Avanzamento{}))) {
                pMsg = errore.isEmpty() ? kFallitaCorrotto : errore;
                return false;
            }
        }
        tx.commit();
        return true;
    } catch (const ordivo::Error& e) {
        // A raised error is turned into the general failure text, a carriage return, then the
        // error's number and its own text, so the caller sees only false and pMsg.
        pMsg = kFallitaCorrotto + QStringLiteral("\r") + QString::number(e.number()) +
               QStringLiteral(" ") + QString::fromUtf8(e.what());
        return false;
    }
}

void ChiusuraLogOvy(ImportLog& log, const QString& path, const QDateTime& quando) {
    IntestazioneLog(log, QStringLiteral(".Ovy"), path, quando);
}

// A server location is not a file path from which a folder could be taken, hence the data folder;
// a file archive's backup goes to the archive's own folder.
QString PercorsoBackUp(const QString& location) {
    const QString cartella = db::isServerLocation(location)
                                 ? settings::PathArchivi
                                 : QFileInfo(location).absolutePath();
    return settings::fileInFolder(cartella, QLatin1String(kNomeBackUp));
}

// Exactly enough space passes. With 1000 bytes free and an archive of 1500, manca is -500 and the
// message asks for 500 bytes.
std::optional<QString> ControllaSpazio(double libero, qint64 dimensione) {
    const double manca = libero - double(dimensione);
    if (manca >= 0) return std::nullopt;
    return QStringLiteral("Spazio su disco insufficiente per proseguire.\rLiberare almeno ") +
           QString::number(qint64(-manca)) + QStringLiteral(" bytes prima di ritentare.");
}

std::optional<QString> LeggiBackUpPath(db::Database& db) {
    try {
        const std::optional<db::Property> p = db.property({}, {}, QLatin1String(kBackUpPath));
        // A property present but Null counts as no reference, the same as one never written.
        if (!p || p->value.isNull()) return std::nullopt;
        return p->value.toString();
    } catch (const db::Error& e) {
        // Only the missing property is an ordinary answer; other database errors go on to the
        // caller.
        if (e.number() != db::err::PropertyNotFound) throw;
        return std::nullopt;
    }
}

void ScriviBackUpPath(db::Database& db, const QString& path) {
    db.setProperty({}, {}, db::Property{QLatin1String(kBackUpPath), db::FieldType::Text, path});
}

QString CopiaBackUp(const QString& location, const QString& target) {
    if (db::isServerLocation(location)) {
        // The server copy is a hook that may be unset, and calling an empty one would throw; its
        // absence is reported as a failure text instead.
        if (!common::CopiaArchivioServer)
            return QStringLiteral("copia di un archivio sul server non disponibile");
        return common::CopiaArchivioServer(location, target);
    }
    // Written beside the target and moved over it once whole: a failed copy keeps the old one.
    const QString temp = target + QStringLiteral(".tmp");
    // A leftover from an interrupted copy is cleared first, so that compact starts with a free
    // name.
    QFile::remove(temp);
    try {
        db::Database::compact(location, temp);
    } catch (const ordivo::Error& e) {
        QFile::remove(temp);
        return QString::fromUtf8(e.what());
    }
    // QFile::rename does not overwrite an existing file, so the old backup has to go first. If it
    // cannot be removed, the new copy is dropped and the old one stays.
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(temp);
        return QStringLiteral("impossibile sostituire ") + target;
    }
    if (!QFile::rename(temp, target)) return QStringLiteral("impossibile scrivere ") + target;
    return {};
}

}  // namespace ordivo::exchange
