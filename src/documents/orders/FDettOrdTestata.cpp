// The header's controls, named as the window's code reaches them.
#include "documents/orders/FDettOrdTestata.h"

#include "documents/linetools/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::documents {

namespace {

// Builds a date box with a drop-down calendar. In the format, capital MM is the month; lower-case
// mm would print minutes.
QDateEdit* picker(QWidget* parent, const char* name) {
    auto* d = named<QDateEdit>(parent, name);
    d->setCalendarPopup(true);
    d->setDisplayFormat("dd/MM/yyyy");
    return d;
}

}  // namespace

// Creates the controls, then places them in one grid. Unless setTabOrder changes it, Qt's Tab key
// follows the order of creation and not the grid position, so moving a line in the first half
// changes how the keyboard walks the header.
FDettOrdTestata::FDettOrdTestata(QWidget* parent) : QWidget(parent) {
    DbCmbCli = named<QComboBox>(this, "DbCmbCli");
    CmbTipoDoc = named<QComboBox>(this, "CmbTipoDoc");
    CmbTipoDoc->addItems({"Ordine", "Offerta"});
    // DbCmbDit, DbCmbVal and the other inherited controls used in the grid below are not assigned
    // directly in this constructor, so the make... helpers must run before the layout part.
    makeFirmControls(this);
    TxtNum = named<QLineEdit>(this, "TxtNum");
    // The limit also cuts text set from code, not just typing: a twelve-character number would
    // keep its first ten.
    TxtNum->setMaxLength(10);
    TxtDataVis = named<QLineEdit>(this, "TxtDataVis");
    TxtData = picker(this, "TxtData");
    TRifAge = named<QLineEdit>(this, "TRifAge");
    TxtCodCliDit = named<QLineEdit>(this, "TxtCodCliDit");
    TxtNRifCli = named<QLineEdit>(this, "TxtNRifCli");
    TxtDatConsVis = named<QLineEdit>(this, "TxtDatConsVis");
    TxtDatCons = picker(this, "TxtDatCons");
    TxtNGCons = named<QLineEdit>(this, "TxtNGCons");
    descons = named<QLineEdit>(this, "descons");
    TxtQelFunzInc = named<QLineEdit>(this, "TxtQelFunzInc");
    LLibera = named<QLabel>(this, "LLibera");
    TxtCmpLibero = named<QLineEdit>(this, "TxtCmpLibero");
    ChkDest = named<QCheckBox>(this, "ChkDest");
    ChkDest->setText("Destinazione");
    DbCmbDest = named<QComboBox>(this, "DbCmbDest");
    DbCmbList = named<QComboBox>(this, "DbCmbList");
    DbCmbStag = named<QComboBox>(this, "DbCmbStag");
    ChkSpedito = named<QCheckBox>(this, "ChkSpedito");
    ChkSpedito->setText(QString::fromUtf8("Già spedito il"));
    LDataSpediz = named<QLabel>(this, "LDataSpediz");
    makeAddressLabels(this);
    makeRelButton(this);
    // Safe to dereference only after makeRelButton, since nothing else here assigns the pointer.
    // The button must not react to Enter in the dialog.
    PulsRelDitte->setAutoDefault(false);
    ChkMod = named<QCheckBox>(this, "ChkMod");
    ChkMod->setText("Modifica");
    ChkMod->setToolTip("Modifica intestazione ordine (Num.,Data,Agente...)");
    PulsAnnulla = named<QPushButton>(this, "PulsAnnulla");
    PulsAnnulla->setText("Annulla");

    auto* g = new QGridLayout(this);
    const std::pair<const char*, QWidget*> cells[] = {
        {"Cliente", DbCmbCli},   {"Tipo", CmbTipoDoc},     {"Ditta", DbCmbDit},
        {"Valuta", DbCmbVal},    {"Agenzia", DbCmbAgenzia}, {"Agente", DbCmbAge},
        {"Numero", TxtNum},      {"Data", TxtDataVis},     {"Listino", DbCmbList},
        {"Rif. agente", TRifAge}, {"Cod. cliente ditta", TxtCodCliDit},
        {"Rif. cliente", TxtNRifCli}, {"Data consegna", TxtDatConsVis},
        {"Giorni consegna", TxtNGCons}, {"Descr. consegna", descons},
        {"Stagione", DbCmbStag}, {"Funz. inc.", TxtQelFunzInc}};
    // The result is the first grid row below the labelled cells, and the remaining controls are
    // placed relative to it. A further cell in the table therefore moves them down by themselves.
    const int row = addLabelledCells(g, this, cells);
    g->addWidget(LMultiDitta, 0, 6);
    g->addWidget(TxtData, 2, 6);
    g->addWidget(TxtDatCons, 4, 6);
    g->addWidget(ChkMultiDitta, row, 0, 1, 2);
    g->addWidget(ChkDest, row, 2);
    g->addWidget(DbCmbDest, row, 3);
    g->addWidget(LLibera, row, 4);
    g->addWidget(TxtCmpLibero, row, 5);
    g->addWidget(LInd, row + 2, 0, 1, 3);
    g->addWidget(LLoc, row + 2, 3, 1, 2);
    g->addWidget(LPr, row + 2, 5);
    g->addWidget(ChkSpedito, row + 1, 0);
    g->addWidget(LDataSpediz, row + 1, 1);
    g->addWidget(NoIva, row + 1, 2);
    g->addWidget(PulsRelDitte, row + 1, 3);
    g->addWidget(ChkMod, row + 1, 4);
    g->addWidget(PulsAnnulla, row + 1, 5);
}

}  // namespace ordivo::documents
