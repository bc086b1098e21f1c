// The invoice conditions tab's controls with their captions.
#include "documents/invoices/FDettFatCondizioni.h"

#include "documents/linetools/HeaderControls.h"
#include "documents/linetools/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::documents {

namespace {

// Builds the conditions tab: it creates the controls, gives them their captions and lays them out
// in two columns, general conditions on the left and commissions on the right. It reads no data
// and connects no signals; the invoice window does that through the members set here. The numbered
// arrays have gaps, and only the indexes filled in the constructor receive a control.
QLineEdit* box(QWidget* parent, const char* name, int index) {
    return named<QLineEdit>(parent, QString("%1_%2").arg(name).arg(index));
}

}  // namespace

FDettFatCondizioni::FDettFatCondizioni(QWidget* parent) : QWidget(parent) {
    CmbCondEc = makeCondEcBox(this);
    for (int i : {0, 5}) TxtScontoG[i] = box(this, "TxtScontoG", i);
    for (int i = 0; i < 8; ++i) TxtBanca[i] = box(this, "TxtBanca", i);
    DbCmbModPag = named<QComboBox>(this, "DbCmbModPag");
    CmbCalc = makeCalcBox(this);
    for (int i = 0; i < 7; ++i) TxtProvv[i] = box(this, "TxtProvv", i);
    // Index 2 is skipped: 0 is packing, 1 transport and 3 other expenses, as the captions below
    // show.
    for (int i : {0, 1, 3}) txtSpese[i] = box(this, "txtSpese", i);
    RitAcc[2] = box(this, "RitAcc", 2);
    TraspPerc = named<QLabel>(this, "TraspPerc");
    RunRicalc0 = named<QPushButton>(this, "RunRicalc_0");
    RunRicalc0->setText("Aggiorna");
    IVAB = named<QLineEdit>(this, "IVAB");
    ChkProvvSuRicavo = named<QCheckBox>(this, "ChkProvvSuRicavo");
    ChkProvvSuRicavo->setText("Provvigioni agenzia calcolate su ricavo");
    ChkProvvSubSuRicavo = named<QCheckBox>(this, "ChkProvvSubSuRicavo");
    ChkProvvSubSuRicavo->setText("Provvigioni sub-agente calcolate su ricavo");
    // Starts disabled to match the unticked agency option above; the window enables it when that
    // option is on.
    ChkProvvSubSuRicavo->setEnabled(false);

    // Puts a currency label beside a box and keeps it in LValuta[i]. Each i may be used once only,
    // or the earlier label's pointer is overwritten: the commissions take 0 to 4 and the expenses
    // 5 to 7.
    auto withCurrency = [this](QLineEdit* edit, int i) {
        LValuta[i] = named<QLabel>(this, QString("LValuta_%1").arg(i));
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(LValuta[i]);
        return row;
    };
    auto* cond = new QFormLayout;
    cond->addRow("Applica condizioni economiche da", CmbCondEc);
    cond->addRow("Sconti sul totale merce della fattura (", TxtScontoG[0]);
    cond->addRow("Sconto finanziario:", TxtScontoG[5]);
    cond->addRow(QString::fromUtf8("Modalità di pagamento"), DbCmbModPag);
    // The order must follow the TxtBanca indexes, since the loop pairs them by position: entry 6
    // is the IBAN and entry 7 the Swift code, which the window binds to the BIC field.
    const char* const bank[] = {"Banca / Agenzia", "Abi:", "Cab:", "C/C N.:", "Spedizione:",
                                "Cin:", "IBAN:", "Swift:"};
    for (int i = 0; i < 8; ++i) cond->addRow(bank[i], TxtBanca[i]);
    // Box and label numbers differ here: expense boxes 0, 1 and 3 go with labels 5, 6 and 7.
    cond->addRow("Spese imballo", withCurrency(txtSpese[0], 5));
    cond->addRow("Spese trasporto", withCurrency(txtSpese[1], 6));
    cond->addRow("Spese varie", withCurrency(txtSpese[3], 7));
    cond->addRow("Ritenuta d'acconto %", RitAcc[2]);
    cond->addRow("IVA base", IVAB);
    cond->addRow("Trasporto :", TraspPerc);
    cond->addRow(RunRicalc0);

    auto* premi = new QGroupBox("Premi e Provvigioni", this);
    auto* provv = new QFormLayout(premi);
    provv->addRow(QString::fromUtf8("Modalità calcolo provvigioni"), CmbCalc);
    // Also paired by position, with TxtProvv; moving a caption would name the wrong box.
    const char* const captions[] = {"Premio cliente", "Premio agenzia", "Premio sub-agente",
                                    "Provv. sub-agente", "Provv. agenzia ", "Provv. agenzia %",
                                    "Provv. sub-agente %"};
    for (int i = 0; i < 7; ++i) {
        // Entries 0 to 4 are amounts and get a currency label; 5 and 6 are percentages and stand
        // alone. So the agency commission appears twice, as amount 4 and as percentage 5.
        if (i < 5) provv->addRow(captions[i], withCurrency(TxtProvv[i], i));
        else provv->addRow(captions[i], TxtProvv[i]);
    }
    provv->addRow(ChkProvvSuRicavo);
    provv->addRow(ChkProvvSubSuRicavo);
    // Giving the layout this widget as parent installs it as the tab's layout, and adding cond,
    // created without a parent, hands over its ownership.
    auto* row = new QHBoxLayout(this);
    row->addLayout(cond);
    row->addWidget(premi);
}

}  // namespace ordivo::documents
