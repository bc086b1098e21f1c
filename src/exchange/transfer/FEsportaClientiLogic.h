// The clients of a client search written with their related rows into a transfer file, one
// statement a table, each step of the list left out when its box is clear.
#pragma once

#include "platform/db/Forward.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ordivo::exchange {

struct PassoEsportazione {
    QString DescrPasso;
    QStringList Istruzioni;  // one or two statement templates, run in order
};

// The nine steps, the clients first (a step the list never lets the user clear).
QList<PassoEsportazione> CaricaPassi();

// The template with ##DB_SOURCE## (the archive) and ##QRY_FILTRO## (the codes the search left
// in the scratch database's FILTRODOC) replaced in one pass; both locations are literals.
QString SostituisciSegnaposti(const QString& istruzione, const QString& archivio,
                              const QString& stampe);

// A step's status as the list shows it.
using StatoPasso = std::function<void(int passo, const QString& stato)>;

// Runs the chosen steps (scelti[i] for step i) into a new file at percorso, which appears there
// (replacing an earlier file) only when complete, with the notes as "Annotazioni". The count of
// the file's clients, or -1 with the engine's text in errore and no file left.
int EsportaClientiFiltrati(db::Database& main, const QString& stampe, const QString& percorso,
                           const QList<bool>& scelti, const QString& note,
                           const StatoPasso& stato, QString& errore);

// The closing notice of a complete run.
QString MessaggioCompletato(int clienti);

}  // namespace ordivo::exchange
