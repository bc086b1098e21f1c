// The week agenda without a window: one note per day in AGENDA, read and written a week at a
// time, the answer that marks the days holding a note, and the planning print's selection.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace ordivo::planning {

using TestiSettimana = std::array<QString, 7>;  // Monday first

// 0 for Monday to 6 for Sunday, and the Monday of the week holding the day.
int posizioneNellaSettimana(const QDate& giorno);
QDate lunediDellaSettimana(const QDate& giorno);

// Leading and trailing blanks only: a line break is content.
QString togliSpazi(const QString& testo);

// The notes of the seven days from lunedi, lines parted by LF whether stored with CR LF or
// LF; a day without a note reads as empty.
TestiSettimana CaricaSettimana(db::Database& db, const QDate& lunedi);

// Writes the seven days in one transaction: a day whose text is empty after togliSpazi loses
// its row, any other keeps the trimmed text, its lines parted by CR LF as the archive's other
// texts. Returns seven characters, "1" for a day holding a note, "0" otherwise.
QString SalvaSettimana(db::Database& db, const QDate& lunedi, const TestiSettimana& testi);

// Flag i is set when day inizio + i holds a note; n days from inizio.
std::vector<bool> GiorniConNote(db::Database& db, const QDate& inizio, int n);

// Days of the month numbered by mese ("1" to "12") in anno; 0 for any other text.
int UltimoDelMese(const QString& mese, int anno);

// The planning print: 0 the week, 1 the month of its Monday, anything else every day.
struct StampaPlanning {
    QString selezione;     // record selection; empty for every day
    QString periodo;       // the Periodo formula; empty when not set
    QString tipoPlanning;  // the TipoPlanning formula
};
StampaPlanning ComponiStampaPlanning(int tipo, const QDate& lunedi);

}  // namespace ordivo::planning
