// Commission-invoice e-invoice panel: boxes in, logic, boxes out.
#include "FrFattElProvv.h"

#include "CausaliRitenuta.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::einvoice {

FrFattElProvv::FrFattElProvv(QWidget* parent)
    : PannelloFattElDi(parent, QStringLiteral("Scegliere la cartella in cui salvare il file XML"))
{
    auto* form = new QFormLayout;
    CodDest = new QLineEdit;
    CodDest->setMaxLength(7);
    PecDitta = new QLineEdit;
    NumProgr = new QLineEdit;
    NumProgr->setMaxLength(5);
    txtPath = new QLineEdit;
    btSfoglia = new QPushButton(QStringLiteral("Sfoglia"));
    auto* cartella = new QHBoxLayout;
    cartella->addWidget(txtPath);
    cartella->addWidget(btSfoglia);
    CausaleRitenuta = new QComboBox;
    CausaleRitenuta->addItems(VociCausaleProvv());
    CausaleRitenuta->setEnabled(false);
    EsigIva = new QButtonGroup(this);
    auto* esig = new QVBoxLayout;
    const char* const opzioni[] = {"Immediata (caso normale)", "Differita", "Split Payment"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(opzioni[i]));
        EsigIva->addButton(b, i);
        esig->addWidget(b);
    }
    EsigIva->button(0)->setChecked(true);
    form->addRow(QStringLiteral("Codice Destinatario:"), CodDest);
    form->addRow(QStringLiteral("Casella PEC Ditta:"), PecDitta);
    form->addRow(QStringLiteral("Numero progresivo assegnato"), NumProgr);
    form->addRow(QStringLiteral("Cartella di destinazione:"), cartella);
    form->addRow(QStringLiteral("Causale ritenuta acconto :"), CausaleRitenuta);
    form->addRow(QString(), new QLabel(QStringLiteral("modificare solo per casi particolari")));
    form->addRow(QStringLiteral("Esigibilità IVA:"), esig);
    btGenera = new QPushButton(QStringLiteral("Genera"));
    btAnnulla = new QPushButton(QStringLiteral("Annulla"));
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(btGenera);
    bottoni->addWidget(btAnnulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Fattura Elettronica")));
    layout->addLayout(form);
    layout->addLayout(bottoni);
    const std::pair<QWidget*, const char*> nomi[] = {
        {CodDest, "CodDest"}, {PecDitta, "PecDitta"}, {NumProgr, "NumProgr"}, {txtPath, "txtPath"},
        {btSfoglia, "btSfoglia"}, {CausaleRitenuta, "CausaleRitenuta"}, {btGenera, "btGenera"},
        {btAnnulla, "btAnnulla"}};
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QLatin1String(nome));
    collegaPulsanti();
    hide();
}

ValoriFattElProvv FrFattElProvv::leggi() const
{
    ValoriFattElProvv v = m_valori;
    leggiComuni(v);
    v.causaleAbilitata = CausaleRitenuta->isEnabled();
    v.causale = CausaleRitenuta->currentText();
    return v;
}

void FrFattElProvv::mostra(const ValoriFattElProvv& v)
{
    mostraComuni(v);
    CausaleRitenuta->setEnabled(v.causaleAbilitata);
    if (v.causaleAbilitata)
        CausaleRitenuta->setCurrentText(v.causale);
}

}  // namespace ordivo::einvoice
