// The export run of the due-date and collection window: the work file built in the program
// folder, the destination chosen and checked, the copy. No widgets.
#pragma once

#include "exchange/duedates/FTrasfScadenzeLogic.h"

#include "platform/db/Forward.h"

#include <QString>

#include <functional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::exchange {

// What the window shows of a run: its wait panel, status line and bar.
class AvanzamentoTrasf {
public:
    virtual ~AvanzamentoTrasf() = default;
    virtual void inizio(int massimo) = 0;  // panel up, window disabled, bar at 0
    virtual void stato(const QString& testo) = 0;
    virtual void avanza(int passi) = 0;
    virtual void fine() = 0;               // panel hidden, window enabled
};

struct RichiestaTrasf {
    StatoTrasfScadenze stato;
    int NumRecord = 0;
    QString note;              // TxtNote as typed
    QString cartellaProgramma; // PathProgramma
    // Free bytes on a folder's disk (common::RicavaSpazioDisco unless a test gives another).
    std::function<double(const QString&)> spazioDisco;
};

// "scadenze.ovy" / "incassi.ovy".
QString NomeFileTrasf(int tipo);

// True when the drive of cartella has room for file, where liberabili bytes (an older copy the
// new one replaces) count as free; otherwise tells the user the bytes missing.
bool VerificaSpazioDestinazione(const QString& cartella, const QString& file, double liberabili,
                                const std::function<double(const QString&)>& spazioDisco,
                                ui::Prompter& prompter);

// "Esporta" whole; true when the file reached its destination (the completion told).
bool EseguiEsportazione(db::Database& main, const RichiestaTrasf& r, AvanzamentoTrasf& video,
                        ui::Prompter& prompter);

}  // namespace ordivo::exchange
