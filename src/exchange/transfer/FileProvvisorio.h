// A transfer file built under a name of its own beside its place and moved in when complete,
// so a run that fails leaves no file and an earlier file stays as it was until then.
#pragma once

#include <QString>

namespace ordivo::exchange {

// A hidden name beside percorso, on the same disk, that nothing else uses.
QString NomeProvvisorio(const QString& percorso);
// Puts the complete file provvisorio at percorso, replacing what stood there (found without
// regard to case as esistente); raises 3051 naming percorso when it cannot.
void SpostaAlSuoPosto(const QString& provvisorio, const QString& percorso,
                      const QString& esistente);
// Takes away a file left by a failed run, with its lock file.
void EliminaProvvisorio(const QString& provvisorio);

}  // namespace ordivo::exchange
