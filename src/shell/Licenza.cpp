// Agreement window: the text beside the program, accept or refuse.
#include "shell/Licenza.h"

#include "platform/rtf/RtfReader.h"
#include "platform/settings/ProgramFolders.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ordivo::shell {

// Shows the licence text with two buttons and records a refusal in m_refused, which Accetta reads
// once the modal window has closed. A file that cannot be opened is replaced by a notice, and both
// buttons keep working.
Licenza::Licenza()
{
    setObjectName(QStringLiteral("Licenza"));
    setWindowTitle(QStringLiteral("Accettazione della licenza d'uso"));
    setSizeGripEnabled(true);
    auto* text = new QTextEdit(this);
    text->setReadOnly(true);
    QFile file(settings::programFile(QStringLiteral("licenza.rtf")));
    if (file.open(QIODevice::ReadOnly))
        rtf::readRtf(file.readAll(), *text->document());
    else
        text->setPlainText(QStringLiteral("Il testo della licenza d'uso (licenza.rtf) non è "
                                          "presente nella cartella del programma."));
    auto* btOk = new QPushButton(QStringLiteral("Accetto il contratto"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    auto* btNo = new QPushButton(QStringLiteral("Non Accetto il contratto"), this);
    btNo->setObjectName(QStringLiteral("btNo"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btOk);
    buttons->addWidget(btNo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    resize(640, 480);
    // The flag is set before accept() or reject() ends the modal loop, so Accetta finds it ready.
    connect(btOk, &QPushButton::clicked, this, [this] { m_refused = false; accept(); });
    connect(btNo, &QPushButton::clicked, this, [this] { m_refused = true; reject(); });
}

bool Licenza::Accetta()
{
    Licenza window;
    window.exec();
    // The answer comes from the flag, not from the result of exec(): Esc rejects the dialog too,
    // but leaves m_refused false and so returns true.
    return !window.m_refused;
}

}  // namespace ordivo::shell
