// The repair window's task list: the task records, the catalogue of checks built from the
// master's tables and the fixed checks, the rows with their ticks and states.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ordivo::mendalo {

struct DatiTask {
    QString Tipo;  // "ST", "EN", "ENC", "ENP"
    QString Stato;
    QStringList P;
    QString Correggibile;  // "N" when the last check could not run
    QString Dettaglio;

    QString parametro(int i) const { return i < P.size() ? P.at(i) : QString(); }
};

// One row of the list; the task it shows is Id(key).
struct RigaTask {
    QString key;
    QString testo;
    bool spuntata = true;
};

QString didascaliaStato(const QString& stato);
// The image-list key of the state's icon.
QString iconaStato(const QString& stato);

class ElencoTask {
public:
    // The "ST" tasks of the master's tables, then the fixed checks.
    void CaricaTask(db::Database& master);
    void AggiungiTask(const QString& DESCR, const QString& Tipo, const QStringList& P);
    static int Id(const QString& Vk);
    static QString chiave(int numero);

    int NumTask = 0;
    DatiTask& task(int numero) { return m_task.at(numero); }
    DatiTask& taskDellaRiga(int riga) { return task(Id(righe.at(riga).key)); }
    std::vector<RigaTask> righe;

    // Sets the state of the row's task; "VER_OK" also sets its detail text.
    void ImpostaStato(int riga, const QString& Valore);
    bool qualcunaSpuntata() const;

    void selezionaTutti();
    void selezionaSoloQuesto(int riga);
    void invertiFinoInFondo(int riga);

private:
    std::vector<DatiTask> m_task{1};  // index 0 is never a task
};

}  // namespace ordivo::mendalo
