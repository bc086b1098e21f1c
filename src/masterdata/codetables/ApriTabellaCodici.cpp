#include "masterdata/codetables/ApriTabellaCodici.h"

#include "masterdata/codetables/FTabella.h"
#include "masterdata/codetables/TabelleCodici.h"

namespace ordivo::masterdata {

bool ApriTabellaCodici(const QString& voceMenu) {
    const std::optional<VoceTabellaCodici> voce = TrovaVoceTabellaCodici(voceMenu);
    if (!voce) return false;
    FTabella::instance().Apri(voce->tabella, voce->colore, voce->titolo, voce->colonne);
    return true;
}

}  // namespace ordivo::masterdata
