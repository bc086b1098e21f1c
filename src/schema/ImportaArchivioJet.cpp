#include "schema/ImportaArchivioJet.h"

namespace ordivo::schema {

EsitoImportazioneJet ImportaArchivioJetSeServe(const QString&, ui::Prompter&,
                                               const ImportaJetHooks&)
{
    return {};
}

}  // namespace ordivo::schema
