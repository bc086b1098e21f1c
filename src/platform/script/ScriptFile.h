// User script files: a free description, the line "[INIZIO CODICE]", then the VBScript code.
#pragma once

#include <QString>

namespace ordivo::script {

struct ScriptFileParts {
    QString description;  // each line preceded by CR LF, so it starts with a line break
    QString code;         // each line preceded by CR
    bool hasMarker = false;
};

// Only a line that is exactly the marker splits; a later marker line is code.
ScriptFileParts splitScriptFile(const QString& text);
// The file's text: UTF-8 when it reads as such, otherwise the legacy code page. A missing or
// unreadable file is error 53 or 70.
QString readScriptFile(const QString& path);

}  // namespace ordivo::script
