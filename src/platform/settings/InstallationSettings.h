// The installation settings file ordivo.ini: its two access routines and the loaded options.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace ordivo::settings {

// The options of section "Parametri", fields named after their keys. A flag is true exactly
// when its value begins with a capital "S". Before the first load texts are empty and flags off.
struct InstallationSettings {
    bool FattureATotale = false;
    std::int16_t ModoEmailOffice = 0;
    bool Monomand = false;
    bool MultiDitta = false;
    bool TaglieColori = false;
    bool DisVar = false;
    bool IncrAutProd = false;
    bool CUMULA_SC_TRASP = false;
    bool APPLICA_SEMPRE_PROMO = false;
    bool Redim_Finestre = false;
    QString EMAIL_OGGETTO;
    QString EMAIL_TESTO;
    QString CopieAutomatiche;
    bool Cloud = false;
    QString CloudPath;
    bool OrdiniFido = false;
    // Textile-sector order form, captions and numbering; its own key, off when absent.
    bool SettoreTessile = false;
};

inline InstallationSettings ParametriIni;

// The settings' yes/no reading: a value beginning with a capital "S" is yes, one beginning with
// a capital "N" is no (the program writes "S", "N" and "NO"); anything else is neither.
std::optional<bool> yesNo(const QString& value);

// Reads FileIni. Carriage return, line feed and tab come back from their stored escapes
// "#|013", "#|010", "#|009"; at most 1,023 stored characters are read. An absent key gives the
// default trimmed; a key present with an empty value gives the default as it was passed.
// Parametri/PW, Path/Password and ServerScambio/Password are stored protected and come back in
// plain; a protected value that cannot be opened throws ordivo::Error (err::SecretUnreadable).
QString LeggiParametro(const QString& section, const QString& key, const QString& defaultValue);

// Writes into FileIni, escaping line breaks and tabs (and protecting the passwords). An empty
// value keeps the key. Always returns an empty text. Throws ordivo::Error (err::FileAccess,
// err::FileLocked) when the file cannot be written.
QString ScriviParametro(const QString& section, const QString& key, const QString& value);

// A protected password key (Parametri/PW, Path/Password, ServerScambio/Password) in plain,
// never logged; empty when none is stored. One typed into the file in clear is written back
// protected, unless the file cannot be written, where it still serves as it is.
QString readPassword(const QString& section, const QString& key);

// Writes the default keys into a missing FileIni, then sets PathArchivi from Path/Archivi,
// ServerArchive from the server keys, and loads ParametriIni.
void CaricaParametri();

}  // namespace ordivo::settings
