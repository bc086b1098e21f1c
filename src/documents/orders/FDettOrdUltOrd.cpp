/*
 * Builds a framed panel of caption and value labels and fills it from a ready-made
 * UltimeCondizioni. The frame is created once, hidden, and each call to mostra overwrites its
 * labels and brings it up; the close button only hides it again. No query or calculation happens
 * here, as the texts arrive finished.
 */
#include "documents/orders/FDettOrdUltOrd.h"

#include "documents/linetools/NamedWidget.h"
#include "documents/orders/UltimeCondizioni.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace ordivo::documents {

FDettOrdUltOrd::FDettOrdUltOrd(QWidget* parent) : QGroupBox(parent) {
    setObjectName("UltOrd");
    setTitle("Condizioni applicate precedentemente al prodotto");
    auto* g = new QGridLayout(this);
    int riga = 0, colonna = 0;
    // Places a caption and its value label side by side, three pairs to a row, wrapping once
    // column 6 is reached. The position is shared with the constructor, which also moves it by
    // hand.
    const auto campo = [&](const char* didascalia, const char* nome) {
        auto* l = named<QLabel>(this, nome);
        g->addWidget(new QLabel(QString::fromUtf8(didascalia), this), riga, colonna);
        g->addWidget(l, riga, colonna + 1);
        colonna += 2;
        if (colonna >= 6) {
            colonna = 0;
            ++riga;
        }
        return l;
    };
    Pallets = campo("Pallets:", "Pallets");
    Strati = campo("Strati:", "Strati");
    Giacenza = campo("Giacenza attuale:", "Giacenza");
    UltPre = campo("Prezzo:", "UltPre");
    UltQta = campo("Q.tà:", "UltQta");
    UltData = campo("in data:", "UltData");
    UltSco_1 = campo("Sconti %:", "UltSco_1");
    UltScoVal = campo("Sconto €:", "UltScoVal");
    // The eight fields above end in row 2 at column 4, so the row has to be closed by hand. After
    // a full row campo has already moved on, and this step would leave a blank line.
    colonna = 0;
    ++riga;
    g->addWidget(new QLabel("Acq. anno corrente:", this), riga, 0);
    ++riga;
    ValAC = campo("Valore:", "ValAC");
    QAC = campo("Q.tà:", "QAC");
    colonna = 0;
    ++riga;
    g->addWidget(new QLabel("Acq. anno preced.:", this), riga, 0);
    ++riga;
    ValAP = campo("Valore:", "ValAP");
    QAP = campo("Q.tà:", "QAP");
    UltNonTrov = named<QLabel>(this, "UltNonTrov");
    btEndUltOrd = named<QPushButton>(this, "btEndUltOrd");
    btEndUltOrd->setText("Chiudi");
    btEndUltOrd->setAutoDefault(false);
    // Two fields do not fill a row, so riga still points at the last pair and the closing line
    // goes one below it.
    g->addWidget(UltNonTrov, riga + 1, 0, 1, 4);
    g->addWidget(btEndUltOrd, riga + 1, 5);
    connect(btEndUltOrd, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void FDettOrdUltOrd::mostra(const UltimeCondizioni& u) {
    setTitle(u.titolo);
    // An unset optional leaves its label alone. The labels after these three are written on each
    // call, so a result with nothing found blanks prices and yearly totals, and a later hit clears
    // the "not found" text.
    if (u.pallets) Pallets->setText(*u.pallets);
    if (u.strati) Strati->setText(*u.strati);
    if (u.giacenza) Giacenza->setText(*u.giacenza);
    UltPre->setText(u.ultPre);
    UltQta->setText(u.ultQta);
    UltData->setText(u.ultData);
    UltSco_1->setText(u.ultSco);
    UltScoVal->setText(u.ultScoVal);
    ValAC->setText(u.valAC);
    QAC->setText(u.qAC);
    ValAP->setText(u.valAP);
    QAP->setText(u.qAP);
    UltNonTrov->setText(u.ultNonTrov);
    show();
}

}  // namespace ordivo::documents
