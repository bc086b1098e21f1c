// The automatic-copy settings of section Parametri, as the settings window edits them.
#pragma once

#include <QString>

namespace ordivo::maintenance {

// What the window shows and writes back. The interval is the stored text: "0" every day, "1"
// every 3 days, "2" every 7 days.
struct CopieAutom {
    bool attive = false;
    QString cartella;
    QString intervallo = QStringLiteral("1");
};

// The option a stored interval selects: its number when 0, 1 or 2, else none (-1).
int OpzioneIntervallo(const QString& intervallo);

// From ParametriIni.CopieAutomatiche and the installation settings: with the copies off, the
// folder empty and the interval "1". An interval that is not a number reads as "0"; another
// number is kept as stored, and the copy then runs at every start.
CopieAutom CaricaCopieAutom();

// True when the text names an existing folder ("\" taken as the separator too).
bool CartellaValida(const QString& cartella);

// Closing: false, with nothing written, when the copies are on and the folder is not valid.
// On: CopieAutomatiche "S", the folder and the interval; off: "N" alone. ParametriIni follows.
bool SalvaCopieAutom(const CopieAutom& stato);

}  // namespace ordivo::maintenance
