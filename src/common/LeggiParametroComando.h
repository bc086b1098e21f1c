// Small file, settings and text routines: file names, profile values, text files, command-line
// options, the system version, e-mail addresses and the report file to use.
#pragma once

#include <QString>
#include <QStringList>

namespace ordivo::common {

// The part after the last separator ("\" or "/"); the whole text when it has none.
QString EstraiNomeFile(const QString& percorso);

// One value of a profile file; a missing or empty value gives the default. dimensione is the
// reader's buffer (0 means 1024), so values are cut to dimensione - 1 characters.
QString LeggiChiaveIni(const QString& file, const QString& sezione, const QString& chiave,
                       const QString& predefinito, int dimensione = 0);

// The whole file in the legacy code page; a missing file is created empty and gives "".
// A file that cannot be opened raises the run time's file error (75, or 76 for a missing folder).
QString LeggiFileTesto(const QString& percorso);

// The value of option NAME=value; from the program's command line (arguments only). The name is
// found without regard to case, also inside a longer word; the value keeps its case (paths are
// case-sensitive here). Empty when the option, its value or the closing ";" is missing.
QString LeggiParametroComando(const QString& nome);
QString LeggiParametroComando(const QString& nome, const QString& rigaComando);
// The arguments joined by blanks, as the program's command line without the program name.
QString rigaComandoProgramma(const QStringList& argomenti);

// "major.minor-" and the system's version text, or "Versione Windows non rilevata".
QString LeggiVersioneWindows();

// Trimmed, not empty, and its first "@" neither first nor last.
bool EmailValida(const QString& testo);

// The firm's customised report (Stampe_Personalizzate/<firm>/file), else the customised one,
// else the standard one of the program folder or, failing that, the shipped one. Folder and
// file names are found without regard to case.
QString RicavaPercorsoStampa(const QString& file, const QString& ditta);

}  // namespace ordivo::common
