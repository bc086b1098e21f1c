// The automatic-operations file opauto.ini in the program folder: its groups and its access.
#pragma once

#include <QString>

#include <array>

namespace ordivo::statistics {

// One reminder print the program can run by itself at start.
struct GruppoOperazione {
    const char* codice;         // section of opauto.ini
    const char* voceAlbero;     // the node of the settings dialog
    const char* voceElenco;     // the line of the operations window
};

inline constexpr std::array<GruppoOperazione, 3> kGruppiOperazioni = {{
    {"S0", "Ordini in Consegna", "Stampa Ordini in Consegna"},
    {"S1", "Scadenze Pagamenti Fatture", "Stampa Scadenze Pagamenti Fatture"},
    {"S2", "Clienti da ricontattare", "Stampa Clienti da ricontattare"},
}};

// Sections and keys are matched without regard to case; a missing file, section or key reads
// as an empty text.
class OpAutoFile {
public:
    static constexpr int kMaxConfig = 9;
    static constexpr int kMaxData = 19;

    // PathProgramma + "opauto.ini", whatever the case of the name on disk.
    static QString path();

    // The stored value, at most maxChars characters, blanks trimmed at both ends.
    static QString read(const QString& section, const QString& key, int maxChars = kMaxConfig);
    // Throws ordivo::Error when the file cannot be written.
    static void write(const QString& section, const QString& key, const QString& value);

    // Attivo/Valore is exactly "1".
    static bool attivo();
};

}  // namespace ordivo::statistics
