// Start-up window: release caption and picture; the start-up work itself is in SplashLogic.
#include "shell/Splash.h"

#include "shell/PasswordStore.h"
#include "common/ProgramState.h"
#include "shell/SplashLogic.h"

#include "common/CentraForm.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::shell {

Splash::Splash()
{
    setObjectName(QStringLiteral("Splash"));
    setWindowTitle(QStringLiteral("Ordivo Win Agenti "));
    Picture1 = new QLabel(QStringLiteral("Ordivo Win Agenti"), this);
    QFont big = Picture1->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    Picture1->setFont(big);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setMinimumSize(420, 160);
    Label2 = new QLabel(versionCaption(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Ok = new QPushButton(QStringLiteral("OK"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addWidget(Label2);
    layout->addWidget(Ok, 0, Qt::AlignRight);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    // The size is settled before CentraForm gets the window; centring first would work from the
    // size before the layout was applied.
    adjustSize();
    common::CentraForm(*this);
}

void Splash::mostraAvvio()
{
    Ok->hide();
    show();
    // Paints at once instead of waiting for the event loop, because the start-up steps that follow
    // run on this same thread and would leave the window blank meanwhile.
    repaint();
}

void Splash::Informazioni()
{
    // ModoApertura is 1 only while the store check and the box run, and goes back to 0 once exec()
    // returns. The box is a second Splash on the stack whose OK button stays visible, and that
    // button's accept() ends exec().
    common::ModoApertura = 1;
    VerificaPassword_Qel(settings::PathProgramma, ui::prompter());
    Splash box;
    box.exec();
    common::ModoApertura = 0;
}

}  // namespace ordivo::shell
