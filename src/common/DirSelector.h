// The folder picker a window sites once as DirSel.
#pragma once

#include <QString>

namespace ordivo::common {

class DirSelector {
public:
    // The chosen folder without a trailing separator (the root stays "/"); "" on cancel.
    QString Apri(const QString& Titolo) const;
};

}  // namespace ordivo::common
