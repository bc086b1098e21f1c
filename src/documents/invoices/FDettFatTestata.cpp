// The invoice header's controls, named as the window's code reaches them.
#include "documents/invoices/FDettFatTestata.h"

#include "documents/linetools/InvoiceNumbering.h"
#include "documents/linetools/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::documents {

// Every control is created first and placed afterwards, because the layout calls copy the pointer
// values as they stand. Qt's default tab order also follows creation order, so moving a creation
// line moves that control in the keyboard order unless the window sets another.
FDettFatTestata::FDettFatTestata(QWidget* parent) : QWidget(parent) {
    DbCmbCli = named<QComboBox>(this, "DbCmbCli");
    CmbTipoDoc = named<QComboBox>(this, "CmbTipoDoc");
    CmbTipoDoc->addItems(tipiDocumentoFattura());
    btConvInFatt = named<QPushButton>(this, "btConvInFatt");
    btConvInFatt->setText("Converti.in Fatt.");
    // An explicit hide() outlasts the parent being shown, so the button stays out of sight until
    // something shows it.
    btConvInFatt->hide();
    makeFirmControls(this);
    TxtNum = named<QLineEdit>(this, "TxtNum");
    TxtData = named<QLineEdit>(this, "TxtData");
    TxtCodCliDit = named<QLineEdit>(this, "TxtCodCliDit");
    TxtCodCliDit->setReadOnly(true);
    Text1 = named<QLineEdit>(this, "Text1");
    ChkDest = named<QCheckBox>(this, "ChkDest");
    ChkDest->setText("Destinazione");
    DbCmbDest = named<QComboBox>(this, "DbCmbDest");
    // Starts disabled to match ChkDest, which starts unticked.
    DbCmbDest->setEnabled(false);
    DbCmbList = named<QComboBox>(this, "DbCmbList");
    LValList = named<QLabel>(this, "LValList");
    DbCmbStag = named<QComboBox>(this, "DbCmbStag");
    makeAddressLabels(this);
    LLibera = named<QLabel>(this, "LLibera");
    TxtCmpLibero = named<QLineEdit>(this, "TxtCmpLibero");
    makeRelButton(this);
    ChkMod = named<QCheckBox>(this, "ChkMod");
    ChkMod->setText("Modifica");
    ChkMod->setToolTip("Modifica intestazione fattura (Num.,Data,Agente...)");
    PulsAnnulla = named<QPushButton>(this, "PulsAnnulla");
    PulsAnnulla->setText("Annulla");
    // In a dialog an auto-default button can be pressed by Enter from a field; switched off, Enter
    // while typing does not trigger Annulla.
    PulsAnnulla->setAutoDefault(false);

    auto* g = new QGridLayout(this);
    // The twelve pairs go to the helper in this order. The calls after it use fixed positions from
    // column 6 and from row 4, so a further pair has to be checked against them.
    const std::pair<const char*, QWidget*> cells[] = {
        {"Cliente", DbCmbCli},    {"Tipo documento", CmbTipoDoc}, {"Ditta", DbCmbDit},
        {"Valuta", DbCmbVal},     {"Agenzia", DbCmbAgenzia},      {"Agente", DbCmbAge},
        {"Numero", TxtNum},       {"Data", TxtData},              {"Listino", DbCmbList},
        {"Cod. cliente ditta", TxtCodCliDit}, {"Rif. cliente", Text1}, {"Stagione", DbCmbStag}};
    addLabelledCells(g, this, cells);
    g->addWidget(btConvInFatt, 0, 6);
    g->addWidget(LMultiDitta, 0, 7);
    g->addWidget(LValList, 2, 6);
    g->addWidget(ChkMultiDitta, 4, 0, 1, 2);
    g->addWidget(ChkDest, 4, 2);
    g->addWidget(DbCmbDest, 4, 3);
    g->addWidget(LLibera, 4, 4);
    g->addWidget(TxtCmpLibero, 4, 5);
    g->addWidget(PulsRelDitte, 4, 6);
    // The address row shares out six columns: LInd takes 0 to 2, LLoc 3 and 4, LPr 5.
    g->addWidget(LInd, 5, 0, 1, 3);
    g->addWidget(LLoc, 5, 3, 1, 2);
    g->addWidget(LPr, 5, 5);
    g->addWidget(NoIva, 6, 0, 1, 2);
    g->addWidget(ChkMod, 6, 4);
    g->addWidget(PulsAnnulla, 6, 5);
}

}  // namespace ordivo::documents
