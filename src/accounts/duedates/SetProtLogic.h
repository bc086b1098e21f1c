// The number of the last RiBa batch sent, kept in the installation settings file.
#pragma once

#include <QString>

namespace ordivo::settings { class ProfileFile; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::accounts {

// The platform read it into a 10-character buffer: at most 9 characters come back.
inline constexpr int kCaratteriProtocollo = 9;

// The stored number without surrounding blanks, "0" when the key or the file is missing.
QString LeggiProtocolloRiba(const settings::ProfileFile& ini);

// Stores the text as typed when it reads as a number; otherwise shows the message and stores
// nothing. True when stored.
bool SalvaProtocolloRiba(settings::ProfileFile& ini, const QString& testo,
                         ui::Prompter& prompter);

}  // namespace ordivo::accounts
