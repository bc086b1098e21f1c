// The start of the lookup program: one instance per user, the main program's installation
// beside it, and the archive its settings name, opened for reading only.
#pragma once

#include "platform/db/Database.h"

#include <QLockFile>
#include <QString>

#include <memory>

namespace ordivo::vozivur {

inline constexpr const char* kTitolo = "Vozivuriche OrdivoWin 2001";
inline constexpr const char* kEseguibileOrdivo = "ordivo";
inline constexpr const char* kArchivioNome = "ordivo.db";

// Held for the whole run: a second start of the same user finds it taken.
class IstanzaUnica {
public:
    // lockFolder: the user's runtime folder (tests pass their own).
    explicit IstanzaUnica(const QString& lockFolder);
    // False when another run of this user holds it.
    bool acquisita() const { return m_presa; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_presa = false;
};
// The user's runtime folder, where the instance lock lies.
QString cartellaLock();

// [Path] Archivi of the settings file as the system reader gives it: at most 255 characters,
// blanks trimmed, no escapes decoded.
QString LeggiArchivi(const QString& fileIni);

struct EsitoAvvio {
    QString errore;           // the first failure's text; empty when the archive is open
    db::Database archivio;    // open read-only when errore is empty
};

// The checks in their order: the main program's executable in cartellaEseguibile, ordivo.ini
// in the program folder (settings::FileIni), the data folder from its key (the program folder
// when the key is empty and it holds the archive), a server archive from the server keys, the
// archive opened read-only. Only the first failure is reported.
EsitoAvvio AvviaVozivur(const QString& cartellaEseguibile);

// The box text of a start-up failure.
QString MessaggioAvvio(const QString& errore);

}  // namespace ordivo::vozivur
