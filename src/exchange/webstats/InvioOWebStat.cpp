// The window reads the code and shows the build's progress; the build itself is logic.
#include "exchange/webstats/InvioOWebStat.h"

#include "exchange/webstats/InvioOWebStatLogic.h"
#include "exchange/webstats/OWebStatVuoto.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace ordivo::exchange::webstats {

namespace {
// Runs the modal window that takes the customer code and starts the build of the web-statistics
// copy. Apri reuses one shared instance, and Form_Load brings the stored code into it.
// btInvio_Click checks the code, locks both buttons and calls GeneraOWebStat, whose callback moves
// the progress bar during that call. A finished build closes the window, while a failed one leaves
// it open for another try. Closing goes through done, which stores the code.
template <class T>
T* chiamato(T* w, const char* nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}
}  // namespace

void InvioOWebStat::Apri()
{
    InvioOWebStat& w = ui::SharedInstance<InvioOWebStat>::get();
    // The instance survives its closing, so the code is read again before each showing.
    w.Form_Load();
    w.exec();
}

InvioOWebStat::InvioOWebStat(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InvioOWebStat"));
    setWindowTitle(QStringLiteral("Aggiornamento dati Ordivo WebStat"));
    auto* l = new QGridLayout(this);
    auto* titolo = chiamato(
        new QLabel(QStringLiteral("Preparazione dati per invio a Ordivo WebStat"), this),
        "Label1");
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    l->addWidget(titolo, 0, 0, 1, 3);
    l->addWidget(chiamato(new QLabel(QStringLiteral("Codice cliente:"), this), "Label2"), 1, 0);
    m_codCli = chiamato(new QLineEdit(this), "CodCli");
    // LeggiCodiceCliente reads with the same limit, and the copy's field for the code is 8
    // characters wide.
    m_codCli->setMaxLength(kMaxCodice);
    l->addWidget(m_codCli, 1, 1, 1, 2);
    m_label3 = chiamato(
        new QLabel(QStringLiteral("Elaborazione in corso, attendere..."), this), "Label3");
    m_label3->hide();
    l->addWidget(m_label3, 2, 0, 1, 3);
    m_progressBar1 = chiamato(new QProgressBar(this), "ProgressBar1");
    m_progressBar1->hide();
    l->addWidget(m_progressBar1, 3, 0, 1, 3);
    m_btInvio = chiamato(new QPushButton(QStringLiteral("Genera Dati"), this), "btInvio");
    m_btClose = chiamato(new QPushButton(QStringLiteral("Chiudi"), this), "btClose");
    l->addWidget(m_btInvio, 4, 1);
    l->addWidget(m_btClose, 4, 2);
    connect(m_btInvio, &QPushButton::clicked, this, [this] { btInvio_Click(); });
    connect(m_btClose, &QPushButton::clicked, this, &QDialog::reject);
}

void InvioOWebStat::Form_Load()
{
    common::CentraForm(*this);
    m_codCli->setText(LeggiCodiceCliente(settings::FileIni));
}

void InvioOWebStat::btInvio_Click()
{
    const QString codice = m_codCli->text();
    // GeneraOWebStat requires a code that has passed this check, so a bad one stops here before
    // the window changes.
    if (const auto problema = ControllaCodice(codice)) {
        ui::prompter().msgBox(*problema, ui::vbOKOnly);
        return;
    }
    m_label3->show();
    m_progressBar1->setValue(0);
    m_progressBar1->show();
    m_btInvio->setEnabled(false);
    m_btClose->setEnabled(false);
    // The build runs on this thread and holds up the event loop, so the label and the bar must be
    // painted now to be seen during it.
    repaint();
    try {
        // Its scope is the try block, so the wait cursor is gone before the handler shows its
        // message.
        ui::WaitCursor attesa;
        GeneraOWebStat(common::DbPrincipale,
                       settings::programFile(QString::fromLatin1(kOWebStatVuoto)),
                       settings::PathProgramma, codice, InizioPeriodo(vb::today()),
                       [this](int i, int n) {
                           // The maximum goes first because QProgressBar ignores a value outside
                           // its range.
                           m_progressBar1->setMaximum(n);
                           m_progressBar1->setValue(i);
                           m_progressBar1->repaint();
                       });
    } catch (const std::exception& e) {
        m_label3->hide();
        m_progressBar1->hide();
        m_btInvio->setEnabled(true);
        m_btClose->setEnabled(true);
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    m_label3->hide();
    m_progressBar1->hide();
    // The buttons are enabled even though the window is closing, since the next Apri shows this
    // same object.
    m_btInvio->setEnabled(true);
    m_btClose->setEnabled(true);
    accept();
}

void InvioOWebStat::done(int result)
{
    // ScriviCodiceCliente stores nothing for a code that fails the check, so closing with a
    // half-typed one keeps the earlier code.
    ScriviCodiceCliente(settings::FileIni, m_codCli->text());
    QDialog::done(result);
}

}  // namespace ordivo::exchange::webstats
