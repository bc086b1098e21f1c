// The script's lines end only at a carriage return: a line feed alone belongs to a value.
#include "exchange/ipad/GeneraArchivioIPad.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Error.h"
#include "platform/vb/Windows1252.h"

#include <QFile>

namespace ordivo::exchange::ipad {

namespace {

// The rows between two ticks.
constexpr int kRigheTraTick = 200;

[[noreturn]] void fallito(const QString& testo) {
    throw Error(vb::err::InvalidProcedureCall, testo.toStdString());
}

QStringList righeScript(const QString& script) {
    QFile f(script);
    if (!f.open(QIODevice::ReadOnly))
        fallito(QStringLiteral("Impossibile leggere lo script %1").arg(script));
    QStringList righe;
    const QByteArray testo = f.readAll();
    qsizetype inizio = 0;
    while (inizio < testo.size()) {
        qsizetype fine = testo.indexOf('\r', inizio);
        if (fine < 0) fine = testo.size();
        righe << vb::fromWindows1252(QByteArrayView(testo).sliced(inizio, fine - inizio));
        inizio = fine + 1;
        if (inizio < testo.size() && testo.at(inizio) == '\n') ++inizio;
    }
    return righe;
}

}  // namespace

void GeneraArchivioIPad(const QString& copiaLavoro, const QString& script,
                        const ParametriIPad& parametri, const QString& archivio,
                        const std::function<void()>& tick) {
    const QStringList righe = righeScript(script);
    db::OpenOptions semplice;
    semplice.plainFile = true;
    db::Database db = db::Database::open(copiaLavoro, semplice);
    db.executeAsWritten(QStringLiteral("PRAGMA busy_timeout = 1000"));
    db.executeAsWritten(QStringLiteral("PRAGMA synchronous = NORMAL"));
    db.executeAsWritten(QStringLiteral("VACUUM"));
    {
        db::Transaction tx(db);
        for (int i = 0; i < righe.size(); ++i) {
            if (righe.at(i).trimmed().isEmpty()) continue;
            try {
                db.executeAsWritten(righe.at(i));
            } catch (const db::Error& e) {
                fallito(QStringLiteral("Riga %1 dello script %2 non eseguita:\r\n%3")
                            .arg(i + 1).arg(script, QString::fromStdString(e.what())));
            }
            if (tick && (i + 1) % kRigheTraTick == 0) tick();
        }
        try {
            db.executeAsWritten(QStringLiteral("DELETE FROM PARAMETRI"));
            db.executeAsWritten(QStringLiteral("INSERT INTO PARAMETRI VALUES(?, ?, ?, ?, ?, ?)"),
                                {parametri.host, parametri.utente, parametri.password,
                                 parametri.cartella, parametri.nomeUtente, parametri.codAge});
        } catch (const db::Error& e) {
            fallito(QStringLiteral("Impossibile scrivere i parametri di connessione:\r\n%1")
                        .arg(QString::fromStdString(e.what())));
        }
        tx.commit();
    }
    db.close();
    QFile::remove(archivio);
    if (!QFile::copy(copiaLavoro, archivio))
        fallito(QStringLiteral("Impossibile copiare %1 in %2").arg(copiaLavoro, archivio));
}

}  // namespace ordivo::exchange::ipad
