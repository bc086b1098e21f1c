// The import log ovdimp.log: appended by every import run and every engine, read by the viewer.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace ordivo::exchange {

inline constexpr const char* kNomeLogImp = "ovdimp.log";

// The log of the program folder.
QString PercorsoLogImp();

// Opened for appending once per run; every write is one text plus CR LF, in the legacy code
// page, flushed at once so the lines written before a failure stay.
class ImportLog {
public:
    explicit ImportLog(const QString& path = PercorsoLogImp());
    const QString& path() const { return m_path; }
    void write(const QString& text);

private:
    QString m_path;
};

// The whole log as text; empty when the file is empty or missing.
QString LeggiLogImp(const QString& path = PercorsoLogImp());

// "dd/mmm/yyyy hh:mm:ss", as the log's "Data:" lines stand.
QString DataLog(const QDateTime& when);

// The block an import writes before its merge (after it, for a transfer file): the format
// (".Ovy", "Testo", ".xls"), the file and the date.
void IntestazioneLog(ImportLog& log, const QString& formato, const QString& file,
                     const QDateTime& quando);

// What an engine reports while it works: its description once, then rows done of a total.
struct Avanzamento {
    std::function<void(const QString& descr)> inizio;
    std::function<void(int valore, int massimo)> passo;
    void descrivi(const QString& d) const { if (inizio) inizio(d); }
    void avanza(int valore, int massimo) const { if (passo) passo(valore, massimo); }
};

}  // namespace ordivo::exchange
