// The invoice's bottom bar controls.
#include "documents/invoices/FDettFatTotali.h"

#include "documents/linetools/NamedWidget.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QGridLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::documents {

FDettFatTotali::FDettFatTotali(QWidget* parent) : QWidget(parent) {
    ChkProv = named<QCheckBox>(this, "ChkProv");
    Label16_4 = named<QLabel>(this, "Label16_4");
    Label16_4->setText("Provv.agenzia:");
    Label16_5 = named<QLabel>(this, "Label16_5");
    Label16_5->setText("Provv.sub-ag.:");
    TxtPAgz = named<QLineEdit>(this, "TxtPAgz");
    TxtPAge = named<QLineEdit>(this, "TxtPAge");
    LMediaA = named<QLabel>(this, "LMediaA");
    LMediaS = named<QLabel>(this, "LMediaS");
    TxtNettoMerce = named<QLineEdit>(this, "TxtNettoMerce");
    for (QLineEdit* e : {TxtPAgz, TxtPAge, TxtNettoMerce}) e->setReadOnly(true);
    // Each pair holds the address of a member pointer, not its value, since the boxes do not exist
    // yet: the loop creates each one, stores it through that address and makes it read-only.
    const std::pair<QLineEdit**, const char*> totali[] = {
        {&TxtTotNetto, "TxtTotNetto"}, {&TxtTotIva, "TxtTotIva"}, {&TxtTotSpese, "TxtTotSpese"},
        {&TxtSconti, "TxtSconti"},     {&TxtImpfabb, "TxtImpfabb"}, {&TxtRitAcc, "TxtRitAcc"},
        {&TxtTotLordo, "TxtTotLordo"}, {&TxtPeso, "TxtPeso"}};
    for (const auto& [box, name] : totali) {
        *box = named<QLineEdit>(this, name);
        (*box)->setReadOnly(true);
    }
    // Without tracking, Qt reports mouse moves over the box only while a button is held down.
    TxtTotLordo->setMouseTracking(true);
    // A child of the total box rather than of the bar: its geometry is relative to that box, it
    // moves with it, and no layout manages it.
    PulsImponibile = named<QPushButton>(TxtTotLordo, "PulsImponibile");
    PulsImponibile->setText(">>");
    PulsImponibile->setToolTip("Inserisci importo lordo");
    PulsImponibile->setGeometry(0, 0, 24, 20);
    PulsImponibile->hide();
    // Only prepared here, not started. It is not single-shot, so once started it fires every 1500
    // ms until stopped.
    TmPulsImp = new QTimer(this);
    TmPulsImp->setObjectName("TmPulsImp");
    TmPulsImp->setInterval(1500);
    PulsOk = named<QPushButton>(this, "PulsOk");
    PulsOk->setText("&Chiudi");
    PulsOk->setAutoDefault(false);
    auto* grid = new QGridLayout;
    // Built after the loop above because it copies the pointers, which are set only from there on.
    const std::pair<const char*, QLineEdit*> celle[] = {
        {"Imp.Netto:", TxtTotNetto}, {"IVA:", TxtTotIva},       {"Tot spese:", TxtTotSpese},
        {"Tot. sconti:", TxtSconti}, {"Imp. fabbric.:", TxtImpfabb},
        {"Ritenuta di acconto:", TxtRitAcc}, {"Totale:", TxtTotLordo}, {"Peso Tot.:", TxtPeso}};
    int col = 0;
    for (const auto& [caption, box] : celle) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, col);
        // Caption and box share a column, and the increment comes with the second use: "IVA:" sits
        // at row 0, column 1, and TxtTotIva at row 1, column 1.
        grid->addWidget(box, 1, col++);
    }
    auto* column = new QVBoxLayout(this);
    // The grid was made without a parent; adding it here hands it to the column layout, which then
    // owns it.
    column->addLayout(grid);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    for (QWidget* w : std::initializer_list<QWidget*>{ChkProv, Label16_4, TxtPAgz, LMediaA,
                                                      Label16_5, TxtPAge, LMediaS})
        row->addWidget(w);
    // The stretch takes the spare width, keeping the commissions at the left and the net goods and
    // close button at the right.
    row->addStretch(1);
    row->addWidget(new QLabel("Netto merce", this));
    row->addWidget(TxtNettoMerce);
    row->addWidget(PulsOk);
}

}  // namespace ordivo::documents
