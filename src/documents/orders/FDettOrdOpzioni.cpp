// The options tab's check boxes.
#include "documents/orders/FDettOrdOpzioni.h"

#include "documents/linetools/NamedWidget.h"
#include "documents/linetools/ucCampiPers.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace ordivo::documents {

// Makes the check boxes through one helper, which is handed the object name, the caption and the
// column layout, and puts the custom fields below them. No signal is connected and no box is
// ticked here.
FDettOrdOpzioni::FDettOrdOpzioni(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    auto box = [&](const char* name, const char* text) {
        return captioned<QCheckBox>(this, name, text, layout);
    };
    ChkScontiLP = box("ChkScontiLP", "Sconto in Euro calcolato prima di quello %");
    ChkPeso = box("ChkPeso", "Utilizza il peso per il calcolo del prezzo");
    ChkImmManuale = box("ChkImmManuale", "Consenti l'immissione manuale dell' imponibile");
    ChkIVAOmaggi = box("ChkIVAOmaggi", "Calcola IVA  sui prodotti in omaggio.");
    ChkIVAFabb = box("ChkIVAFabb", "Calcola IVA su Imposte di Fabbricazione");
    ChkFabbOmaggi = box("ChkFabbOmaggi", "Calcola Imposte di Fabbricazione sugli omaggi");
    // The doubled ampersand shows as one; a single one would be taken as the mark of a keyboard
    // shortcut.
    ChkTaglieColori = box("ChkTaglieColori", "Abilita Immissione Taglie && Colori");
    ChkScProd = box("ChkScProd", "Cumula gli sconti % sui singoli prodotti )");
    Notrasp = box("Notrasp", "Non calcolare per quest'ordine");
    ChkProv = box("ChkProv", "Visualizza provvigioni");
    ucCmpPers = new ucCampiPers(this);
    // Stretch 1 gives the custom fields the spare height, so the check boxes stay together at the
    // top.
    layout->addWidget(ucCmpPers, 1);
}

}  // namespace ordivo::documents
