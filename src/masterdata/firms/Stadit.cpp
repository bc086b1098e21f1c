/*
 * Sets up the shared list-print window for the firms: it passes on the window's name, its texts,
 * the page mandanti.htm and the SelezioneStadit function, and adds no behaviour of its own.
 */
#include "masterdata/firms/Stadit.h"

#include "masterdata/firms/StaditLogic.h"

namespace ordivo::masterdata {

Stadit::Stadit(QWidget* parent)
    : reports::FinestraStampaElenco(
          {QStringLiteral("Stadit"), QStringLiteral("Stampa ditte mandanti"),
           QStringLiteral("Stampa per Ragione sociale"), QStringLiteral("Menu stampa ditte mandanti"),
           QStringLiteral("Stampa scheda Dettagliata per ogni mandante."),
           QStringLiteral("mandanti.htm")},
          SelezioneStadit, parent) {}

}  // namespace ordivo::masterdata
