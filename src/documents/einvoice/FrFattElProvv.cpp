// Commission-invoice e-invoice panel: boxes in, logic, boxes out.
#include "FrFattElProvv.h"

#include "CausaliRitenuta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::einvoice {

// Builds the commission-invoice panel and moves values between its boxes and ValoriFattElProvv.
// The constructor creates the widgets, lays them out, names them and connects the buttons, and
// leaves the panel hidden; mostra fills the boxes and leggi reads them back. The boxes shared with
// the other panel go through mostraComuni and leggiComuni, so the withholding causal is the one
// handled here.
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
    // Stays disabled until mostra receives values for an invoice that has a withholding.
    CausaleRitenuta->setEnabled(false);
    auto* esig = creaEsigIva(Qt::Vertical);
    form->addRow(QStringLiteral("Codice Destinatario:"), CodDest);
    form->addRow(QStringLiteral("Casella PEC Ditta:"), PecDitta);
    form->addRow(QStringLiteral("Numero progresivo assegnato"), NumProgr);
    form->addRow(QStringLiteral("Cartella di destinazione:"), cartella);
    form->addRow(QStringLiteral("Causale ritenuta acconto :"), CausaleRitenuta);
    form->addRow(QString(), new QLabel(QStringLiteral("modificare solo per casi particolari")));
    form->addRow(QStringLiteral("Esigibilità IVA:"), esig);
    btGenera = new QPushButton(QStringLiteral("Genera"));
    btAnnulla = new QPushButton(QStringLiteral("Annulla"));
    impagina(form);
    const std::pair<QWidget*, const char*> nomi[] = {
        {CodDest, "CodDest"}, {PecDitta, "PecDitta"}, {NumProgr, "NumProgr"}, {txtPath, "txtPath"},
        {btSfoglia, "btSfoglia"}, {CausaleRitenuta, "CausaleRitenuta"}, {btGenera, "btGenera"},
        {btAnnulla, "btAnnulla"}};
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QLatin1String(nome));
    // Comes after the buttons have been created, since the members hold no valid pointer before
    // that.
    collegaPulsanti();
    hide();
}

ValoriFattElProvv FrFattElProvv::leggi() const
{
    // Starts from the stored values, so that fields without a box of their own are carried through
    // to the generation.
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
    // For a disabled box the shown entry is left alone. The box is not editable, so a text that
    // matches no entry leaves the selection unchanged.
    if (v.causaleAbilitata)
        CausaleRitenuta->setCurrentText(v.causale);
}

}  // namespace ordivo::einvoice
