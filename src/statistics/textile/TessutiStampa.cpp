// The textile prints' showing step.
#include "statistics/textile/TessutiStampa.h"

#include "statistics/textile/FStatOrdTessutiLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace ordivo::statistics {

bool MostraStampaTessuti(QWidget* window, const std::function<StampaOperazione()>& prepara)
{
    bool ok = false;
    QString errore;
    ui::ImpostaClessidra(true);
    // Disabled while the print is prepared, so a second click cannot start another one.
    window->setEnabled(false);
    try {
        const StampaOperazione op = prepara();
        ok = ConsegnaReport(op);
    } catch (const ordivo::Error& e) {
        // This error leaves `errore` null, so the caller gets false and no message is shown.
        if (e.number() != kErroreOggettoRichiesto)
            errore = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        errore = QString::fromUtf8(e.what());
    }
    // Restored after the catches, so every handled failure passes here, and before the message, so
    // the user answers it with a normal cursor.
    ui::ImpostaClessidra(false);
    window->setEnabled(true);
    // Null means nothing to tell. An exception with an empty text still gives a non-null string,
    // and so still shows the message.
    if (!errore.isNull())
        ui::prompter().msgBox(QString::fromLatin1(kMsgProblemiStampa) + u'\r' + errore,
                              ui::vbInformation);
    return ok;
}

QFrame* CreaFrmPuls(QWidget* window, const std::function<void()>& stampa, QWidget* aSinistra)
{
    auto* puls = Nominato(new QFrame(window), QStringLiteral("FrmPuls"));
    auto* lp = new QHBoxLayout(puls);
    auto* anteprima = Nominato(new QPushButton(QStringLiteral("&Anteprima"), puls),
                               QStringLiteral("Puls0"));
    auto* chiudi = Nominato(new QPushButton(QStringLiteral("&Chiudi"), puls),
                            QStringLiteral("Puls1"));
    // Buttons in a dialog are auto-default; without this, Enter in another field could start the
    // print or close the window.
    anteprima->setAutoDefault(false);
    chiudi->setAutoDefault(false);
    QObject::connect(anteprima, &QPushButton::clicked, window, stampa);
    QObject::connect(chiudi, &QPushButton::clicked, window, &QWidget::close);
    // Added before the stretch, which pushes the two buttons to the right.
    if (aSinistra)
        lp->addWidget(aSinistra);
    lp->addStretch();
    lp->addWidget(anteprima);
    lp->addWidget(chiudi);
    return puls;
}

}  // namespace ordivo::statistics
