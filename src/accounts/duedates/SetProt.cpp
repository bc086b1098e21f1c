// The RiBa batch number dialog; reading and validating live in SetProtLogic.
#include "accounts/duedates/SetProt.h"

#include "accounts/duedates/SetProtLogic.h"
#include "common/CentraForm.h"

#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/vb/Error.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::accounts {

// Shows the last RiBa batch number in a modal dialog and writes it back on confirmation. Apri
// fills the field from the settings file before each showing, so the shared instance carries over
// no text left by a cancelled one. Confirming hands the text to the logic functions, which check
// and write it; cancelling writes nothing.
SetProt& SetProt::instance() { return ui::SharedInstance<SetProt>::get(); }

SetProt::SetProt(QString fileIni, QWidget* parent) : QDialog(parent), m_fileIni(std::move(fileIni)) {
    setWindowTitle(QStringLiteral("Imposta il protocollo invio distinte RiBa"));
    // The dialog is the Qt parent of its widgets and deletes them, so m_testo stays valid as long
    // as the dialog lives.
    auto* etichetta = new QLabel(QStringLiteral("Ultimo numero di distinta utilizzato:"), this);
    etichetta->setObjectName(QStringLiteral("Label3"));
    m_testo = new QLineEdit(this);
    m_testo->setObjectName(QStringLiteral("Text1"));
    // No more than the reader gives back, so a stored number is never read cut short.
    m_testo->setMaxLength(kCaratteriProtocollo);
    auto* ok = new QPushButton(QStringLiteral("Conferma"), this);
    ok->setObjectName(QStringLiteral("Ok"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("Annulla"));
    connect(ok, &QPushButton::clicked, this, [this] {
        SalvaProtocolloRiba();
        accept();
    });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    auto* l = new QGridLayout(this);
    l->addWidget(etichetta, 0, 0);
    l->addWidget(m_testo, 0, 1);
    l->addWidget(ok, 1, 0);
    l->addWidget(annulla, 1, 1);
}

void SetProt::Apri() {
    LeggiProtocolloRiba();
    common::CentraForm(*this);
    exec();
}

void SetProt::LeggiProtocolloRiba() {
    // An empty m_fileIni is resolved at each call, not in the constructor, so the dialog uses
    // whatever settings::FileIni holds at that moment.
    const settings::ProfileFile ini(m_fileIni.isEmpty() ? settings::FileIni : m_fileIni);
    // The accounts:: prefix is needed: inside the class the bare name finds the member, which
    // takes no arguments.
    m_testo->setText(accounts::LeggiProtocolloRiba(ini));
}

void SetProt::SalvaProtocolloRiba() {
    settings::ProfileFile ini(m_fileIni.isEmpty() ? settings::FileIni : m_fileIni);
    try {
        accounts::SalvaProtocolloRiba(ini, m_testo->text(), ui::prompter());
    } catch (const ordivo::Error&) {
        // A number that did not reach the file must not look stored.
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
}

}  // namespace ordivo::accounts
