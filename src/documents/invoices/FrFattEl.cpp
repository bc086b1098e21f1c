// The e-invoice data frame's controls; their switches live with the invoice window.
#include "documents/invoices/FrFattEl.h"

#include "documents/orders/FDettOrdWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace ordivo::documents {

QStringList modalitaPagamentoFatturaPA() {
    // The position in this array gives the code number, so an entry inserted or moved renumbers
    // those after it. The two adjacent literals of "Giroconto" join into one entry, the fifteenth,
    // which keeps the total at 22.
    static const char* const kModi[] = {
        "Contanti", "Assegno", "Assegno circolare", "Contanti presso Tesoreria", "Bonifico",
        "Vaglia cambiario", "Bollettino bancario", "Carta di pagamento", "RID", "RID utenze",
        "RID veloce", "RIBA", "MAV", "Quietanza erario", "Giroconto su conti di contabilità "
        "speciale", "Domiciliazione bancaria", "Domiciliazione postale",
        "Bollettino di c/c postale", "SEPA Direct Debit", "SEPA Direct Debit CORE",
        "SEPA Direct Debit B2B", "Trattenuta su somme già riscosse"};
    QStringList modi;
    int n = 0;
    // The number is padded to two digits with zeros: the fifth entry becomes "MP05-Bonifico", the
    // twelfth "MP12-RIBA".
    for (const char* m : kModi) modi << QString("MP%1-").arg(++n, 2, 10, QLatin1Char('0')) +
                                            QString::fromUtf8(m);
    return modi;
}

FrFattEl::FrFattEl(QWidget* parent) : QGroupBox(parent) {
    setObjectName("FrFattEl");
    setTitle("Dati Fattura Elettronica");
    Check1 = named<QCheckBox>(this, "Check1");
    Check1->setText("Bollo Virtuale");
    ImportoBollo = named<QLineEdit>(this, "ImportoBollo");
    CmbNatEsBollo = named<QComboBox>(this, "CmbNatEsBollo");
    // The loops fill in the numbered sub-codes, N3.1 to N3.6 and N6.1 to N6.9, for 21 entries in
    // all.
    QStringList nature{"N1", "N2.1", "N2.2"};
    for (int i = 1; i <= 6; ++i) nature << QString("N3.%1").arg(i);
    nature << "N4" << "N5";
    for (int i = 1; i <= 9; ++i) nature << QString("N6.%1").arg(i);
    nature << "N7";
    CmbNatEsBollo->addItems(nature);
    // Filling an empty combo box selects its first entry; -1 clears that, so N1 is not shown as if
    // chosen. Combo1 below gets no such reset and starts on "MP01-Contanti".
    CmbNatEsBollo->setCurrentIndex(-1);
    Check4 = named<QCheckBox>(this, "Check4");
    Check4->setText("Riferimento DDT");
    NumDDT = named<QLineEdit>(this, "NumDDT");
    DataDDT = named<QLineEdit>(this, "DataDDT");
    Combo1 = named<QComboBox>(this, "Combo1");
    Combo1->addItems(modalitaPagamentoFatturaPA());
    Text7 = named<QLineEdit>(this, "Text7");
    // Kept visible at one pixel because a hidden widget cannot take the focus.
    Text7->setFixedSize(1, 1);  // only a place for the focus
    // These four belong to the two check boxes, which start unticked, so they start disabled as
    // well.
    for (QWidget* w : std::initializer_list<QWidget*>{ImportoBollo, CmbNatEsBollo, NumDDT,
                                                      DataDDT})
        w->setEnabled(false);
    auto* form = new QFormLayout(this);
    form->addRow(Check1);
    form->addRow("Importo bollo", ImportoBollo);
    form->addRow("Natura esenzione bollo", CmbNatEsBollo);
    form->addRow(Check4);
    form->addRow("Numero DDT", NumDDT);
    form->addRow("Data DDT", DataDDT);
    form->addRow("Modalità di pagamento", Combo1);
    form->addRow(Text7);
}

}  // namespace ordivo::documents
