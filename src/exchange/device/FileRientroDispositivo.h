// The device's return file read into rows: table lines, field lists and value lines, with the
// sizes a file from outside may have checked on the way.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace ordivo::exchange::device {

inline constexpr qint64 kMaxByteRientro = 64 * 1024 * 1024;
inline constexpr int kMaxRigheRientro = 2'000'000;
inline constexpr int kMaxCampiRientro = 255;
inline constexpr int kMaxLunghezzaRiga = 1024 * 1024;

// One value line: the table and field names in force at it, a value per name given (unset
// where the line says NULL).
struct RigaRientro {
    int riga = 0;  // the line's number in the file, from 1
    QString tabella;
    QStringList campi;
    QList<std::optional<QString>> valori;
};

struct LetturaRientro {
    std::vector<RigaRientro> righe;
    std::vector<std::pair<int, QString>> tabelle;  // each table line: its number and name
    int rigaErrore = 0;  // the line that stopped the reading, 0 when none did
    QString errore;
    bool ok() const { return errore.isEmpty(); }
};

// The file's bytes as the device writes them (Windows-1252, lines ending at CR or CRLF).
LetturaRientro LeggiFileRientro(QByteArrayView contenuto);

// "Il file di rientro è danneggiato alla riga n: ..." for a refused line.
QString messaggioRiga(int riga, const QString& dettaglio);

}  // namespace ordivo::exchange::device
