// The invoice options tab's controls.
#include "documents/invoices/FDettFatOpzioni.h"

#include "documents/linetools/ucCampiPers.h"
#include "documents/linetools/NamedWidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {

// The left column holds the calculation checks and the right one the transport data above the
// custom fields. The widgets get the tab or a panel in it as parent, so Qt deletes them with the
// tab and the public pointers must not be used after that.
FDettFatOpzioni::FDettFatOpzioni(QWidget* parent) : QWidget(parent) {
    auto* options = new QVBoxLayout;
    // Binds the tab and the column layout once, so the order of the calls below is the order of
    // the checks on screen.
    auto check = [this, options](const char* name, const char* caption) {
        return captioned<QCheckBox>(this, name, caption, options);
    };
    ChkScontiLP = check("ChkScontiLP", "Sconto in Euro calcolato prima di quello %");
    ChkPeso = check("ChkPeso", "Utilizza il peso per il calcolo del prezzo");
    ChkImmManuale = check("ChkImmManuale", "Consenti l'immissione manuale dell' imponibile");
    ChkIVAOmaggi = check("ChkIVAOmaggi", "Calcola IVA sui prodotti in omaggio.");
    ChkIVAFabb = check("ChkIVAFabb", "Calcola IVA su Imposte di Fabbricazione");
    ChkFabbOmaggi = check("ChkFabbOmaggi", "Calcola Imposte di Fabbricazione sugli omaggi");
    ChkScProd = check("ChkScProd", "Cumula gli sconti % sui singoli prodotti )");
    Notrasp = check("Notrasp", "Non calcolare per quest'ordine");
    RunRicalc1 = captioned<QPushButton>(this, "RunRicalc_1", "Aggiorna", options);
    options->addStretch(1);

    auto* accompagnatoria =
        new QGroupBox("Dati da inserire nella stampa della fattura accompagnatoria", this);
    SSPanel = accompagnatoria;
    SSPanel->setObjectName("SSPanel");
    auto* form = new QFormLayout(accompagnatoria);
    const char* const captions[] = {"Aspetto esteriore dei beni", "N. colli", "Vettore",
                                    "Data inizio trasporto", "Ora inizio trasporto"};
    // The index is part of the control's name and is 2 ahead of its caption: i = 2 makes Text2
    // with captions[0], i = 6 makes Text6 with captions[4]. Slots 0 and 1 of Text stay null, so a
    // loop over the whole array has to skip them.
    for (int i = 2; i <= 6; ++i) {
        Text[i] = named<QLineEdit>(accompagnatoria, QString("Text%1").arg(i));
        form->addRow(captions[i - 2], Text[i]);
    }
    ButtonPlus1 = captioned<QPushButton>(accompagnatoria, "ButtonPlus1", "Stampa");
    form->addRow(ButtonPlus1);
    ucCmpPers = named<ucCampiPers>(this, "ucCmpPers");
    auto* right = new QVBoxLayout;
    right->addWidget(accompagnatoria);
    right->addWidget(ucCmpPers, 1);
    // Built on the tab itself, this row becomes its main layout and takes ownership of the two
    // columns, which had no parent until now. The right column takes the spare width.
    auto* row = new QHBoxLayout(this);
    row->addLayout(options);
    row->addLayout(right, 1);
}

}  // namespace ordivo::documents
