#include "PannelloFattEl.h"

#include "common/DirSelector.h"

#include <QPushButton>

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

void PannelloFattEl::concludiGenera(bool ok, const QString& progressivo, const QString& cartella,
                                    const QString& focus)
{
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
