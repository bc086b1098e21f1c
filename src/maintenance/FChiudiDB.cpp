// Closing the archives: other windows unloaded, the archive closed, the lock file proving that
// no other workstation holds it.
#include "maintenance/FChiudiDB.h"

#include "maintenance/FChiudiDBLogic.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "common/ScaricaFormAperte.h"
#include "schema/ArchivePaths.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::maintenance {

// Asks for consent and then takes the main archive out of use, reporting whether that worked.
// ChiudiArchivi clears the result, runs the window modally and returns what Puls_Click stored. Ok
// unloads the open windows before closing and testing the archive, and the window ends only if the
// test passes. Annulla, which reject also leads to, opens the archive again if it was closed and
// answers false.
FChiudiDB::FChiudiDB(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FChiudiDB"));
    setModal(true);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* text = new QLabel(
        QStringLiteral("Prima di effettuare qualsiasi operazione sul file dati, verranno chiuse "
                       "tutte le finestre attive. L'uso degli archivi verrà temporaneamente "
                       "sospeso anche agli utenti collegati da altre postazioni."),
        frame);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    text->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString captions[] = {QStringLiteral("&Ok"), QStringLiteral("&Annulla")};
    for (int index = 0; index < 2; ++index) {
        auto* button = new QPushButton(captions[index], frame);
        button->setObjectName(QStringLiteral("Puls%1").arg(index));
        button->setAutoDefault(index == 0);
        connect(button, &QPushButton::clicked, this, [this, index] { Puls_Click(index); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

bool FChiudiDB::ChiudiArchivi()
{
    FChiudiDB& window = ui::SharedInstance<FChiudiDB>::get();
    window.m_result = false;
    window.exec();
    return window.m_result;
}

void FChiudiDB::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    common::CentraForm(*this);
}

void FChiudiDB::reject()
{
    Puls_Click(1);
}

void FChiudiDB::Puls_Click(int index)
{
    const QString archive = schema::mainArchivePath();
    if (index == 1) {
        m_result = false;
        RiapriSeChiuso(common::DbPrincipale, archive);
        // The qualified call goes straight to the base class; a plain reject() would reach the
        // override, which calls this method again without end.
        QDialog::reject();
        return;
    }
    common::ScaricaFormAperte(objectName());
    // A failed test leaves the archive closed and the window open. Another Ok then skips the
    // closing and only repeats the test, while Annulla opens the archive again, so the user has to
    // end with one or the other.
    if (!ChiudiEVerifica(common::DbPrincipale, archive)) {
        // No network broadcast on this system: the user asks the others in person and retries.
        ui::prompter().msgBox(testoArchiviInUso(), ui::vbInformation);
        return;
    }
    m_result = true;
    accept();
}

}  // namespace ordivo::maintenance
