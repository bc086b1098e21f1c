// common::Login window: gathers the typed password and hands it to the login rules.
#include "shell/Abilita.h"

#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::shell {

Abilita::Abilita(const LoginData& data, QWidget* parent) : QDialog(parent), m_attempts(data)
{
    setObjectName(QStringLiteral("Abilita"));
    setWindowTitle(QStringLiteral("Ordivo - Password di accesso"));
    setModal(true);
    auto* Label1 = new QLabel(QStringLiteral("  Inserire la password di accesso:"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setMaxLength(kPasswordMaxLength);
    Text1->installEventFilter(this);
    cmdClose = new QPushButton(QStringLiteral("Ok"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);  // Enter anywhere in the box presses Ok
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto* row = new QHBoxLayout;
    row->addWidget(Text1);
    row->addWidget(cmdClose);
    layout->addLayout(row);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

QString Abilita::Ingresso(const LoginData& data, bool ctrlMod, const QString& markerFile)
{
    controllaMarcatore(markerFile, ctrlMod, ui::prompter());
    Abilita window(data);
    window.exec();
    common::Login.AmministratoreRidotto = window.m_attempts.amministratoreRidotto();
    return window.m_result;
}

bool Abilita::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Text1 || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QChar typed;
    if (key->key() == Qt::Key_Backspace)
        typed = u'\b';
    else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        typed = u'\r';
    else if (!key->text().isEmpty())
        typed = key->text().at(0);
    else
        return false;  // arrows, Home, Tab: the box's own handling
    const QChar accepted = filtraTastoPassword(typed, static_cast<int>(Text1->text().size()));
    if (accepted == u'\b')
        return false;
    if (accepted == u'\r')
        cmdClose->click();
    else if (!accepted.isNull())
        Text1->insert(QString(accepted));
    return true;
}

void Abilita::cmdClose_Click()
{
    switch (m_attempts.submit(Text1->text(), ui::prompter())) {
    case LoginAttempts::Next::Success:
        m_result = m_attempts.result();
        accept();
        break;
    case LoginAttempts::Next::TryAgain:
        Text1->selectAll();
        Text1->setFocus();
        break;
    case LoginAttempts::Next::Refused:
        m_result.clear();
        reject();
        break;
    }
}

}  // namespace ordivo::shell
