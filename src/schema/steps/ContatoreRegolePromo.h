// The client rules of the promotions get their identifier as a counter, rows and numbers kept.
#pragma once

namespace ordivo::schema {

class UpgradeRun;

// PROMO_CLIENTI.IDREC made an AutoNumber by the layer's table rebuild, every row keeping its
// IDREC and the counter going on above the highest; the indexes CODICE_PROMO and IDREC as the
// definition has them. DEF_CLI, kept by the rebuild, is made where the archive never had it
// and every rule's promotion exists; otherwise the rules without one are noted for the end of
// the run. The run's block holds it all: an error leaves the table as it was.
void ContatoreRegolePromo(UpgradeRun& run);

}  // namespace ordivo::schema
