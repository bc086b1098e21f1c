// The withholding reasons the panels offer: only codes the FatturaPA schema accepts.
#pragma once

#include <QStringList>

namespace ordivo::einvoice {

// Client-invoice list: "A – ...", letters only. Commission-invoice list: "A - ...", with the
// letter-and-digit codes too.
QStringList VociCausaleFattura();
QStringList VociCausaleProvv();

}  // namespace ordivo::einvoice
