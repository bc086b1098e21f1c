// What the copy and the restore routines share: progress reports and the groups' folders.
#pragma once

#include "maintenance/FCopyLogic.h"

namespace ordivo::maintenance::internal {

void notifica(const CopyContext& ctx, int percent);
void stato(const CopyContext& ctx, const QString& text);

// The folder a group lives in: the data folder given, or the program folder.
QString casaDelGruppo(const CopyContext& ctx, const GruppoDocumenti& gruppo,
                      const QString& cartellaDati);
// The group's folder inside home, found without regard to case (home/folder when missing).
QString cartellaGruppo(const QString& home, const GruppoDocumenti& gruppo);

}  // namespace ordivo::maintenance::internal
