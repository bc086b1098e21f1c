/*
 * Carries the widget work that the e-invoice panels have in common, from building the boxes to
 * closing a generation. A derived panel has to create its buttons and boxes before it calls
 * impagina and collegaPulsanti, because both use those pointers without testing them. A click on
 * Genera reaches the virtual onGenera, whose override runs the logic and passes the outcome to
 * concludiGenera. Only a successful outcome emits generata; a refusal leaves the panel open with
 * its boxes updated.
 */
#include "PannelloFattEl.h"

#include "common/DirSelector.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::einvoice {

PannelloFattEl::PannelloFattEl(QWidget* parent, QString titoloSfoglia)
    : QFrame(parent), m_titoloSfoglia(std::move(titoloSfoglia))
{
    setObjectName(QStringLiteral("FrFattEl"));
    setFrameShape(QFrame::StyledPanel);
}

void PannelloFattEl::collegaPulsanti()
{
    connect(btGenera, &QPushButton::clicked, this, [this] { onGenera(); });
    connect(btAnnulla, &QPushButton::clicked, this, [this] { hide(); });
    connect(btSfoglia, &QPushButton::clicked, this, [this] { onSfoglia(); });
}

QBoxLayout* PannelloFattEl::creaEsigIva(Qt::Orientation verso)
{
    EsigIva = new QButtonGroup(this);
    QBoxLayout* esig = verso == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                               : new QVBoxLayout;
    // The position in this list becomes the button id that checkedId returns for esigIva. The
    // codes I, D and S in scriviRiepilogo follow the same order, so both lists must change
    // together.
    const char* const opzioni[] = {"Immediata (caso normale)", "Differita", "Split Payment"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(opzioni[i]));
        EsigIva->addButton(b, i);
        esig->addWidget(b);
    }
    EsigIva->button(0)->setChecked(true);
    return esig;
}

void PannelloFattEl::impagina(QLayout* caselle, QWidget* accanto)
{
    auto* bottoni = new QHBoxLayout;
    if (accanto)
        bottoni->addWidget(accanto);
    bottoni->addStretch();
    bottoni->addWidget(btGenera);
    bottoni->addWidget(btAnnulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Fattura Elettronica")));
    layout->addLayout(caselle);
    layout->addLayout(bottoni);
}

void PannelloFattEl::concludiGenera(bool ok, const QString& progressivo, const QString& cartella,
                                    const QString& focus)
{
    // Written back on a refusal too: the logic may have replaced the progressive, and the user has
    // to see the new one before trying again.
    NumProgr->setText(progressivo);
    txtPath->setText(cartella);
    // Every box a refusal names is named so; a name the panel lacks moves no focus.
    if (!focus.isEmpty())
        if (QWidget* box = findChild<QWidget*>(focus))
            box->setFocus();
    if (!ok)
        return;
    hide();
    emit generata();
}

void PannelloFattEl::onSfoglia()
{
    const QString scelta = common::DirSelector().Apri(m_titoloSfoglia);
    if (!scelta.isEmpty())
        txtPath->setText(scelta);
}

}  // namespace ordivo::einvoice
