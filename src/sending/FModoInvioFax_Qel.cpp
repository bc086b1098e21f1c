// The send-mode dialog's widgets; the hand-over is FModoInvioFax_QelLogic's.
#include "sending/FModoInvioFax_Qel.h"

#include "sending/FModoInvioFax_QelLogic.h"

#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::sending {

// Shows a firm and its fax number and lets the user choose between sending at once and at a typed
// moment. ScegliInvio builds the dialog on the stack, fills the two labels and blocks until it
// closes. The radio buttons drive onModo, which opens or locks the date and time boxes. OK goes
// through onOk, which reads the widgets back into a SceltaInvioFax and leaves the checks, the
// files and the program start to ConfermaInvioFax. The widgets are the only state, so the number
// sent is the one the label shows.
FModoInvioFax_Qel::FModoInvioFax_Qel()
{
    setObjectName(QStringLiteral("FModoInvioFax_Qel"));
    setWindowTitle(QStringLiteral("Invio Fax"));
    setModal(true);
    const QString grigio = QStringLiteral("background-color: #E0E0E0");
    LNomeDitta = new QLabel(this);
    LNomeDitta->setObjectName(QStringLiteral("LNomeDitta"));
    LNumFax = new QLabel(this);
    LNumFax->setObjectName(QStringLiteral("LNumFax"));
    LNomeDitta->setStyleSheet(grigio);
    LNumFax->setStyleSheet(grigio);
    OptModoInvio[0] = new QRadioButton(QStringLiteral("&Invio Immediato"), this);
    OptModoInvio[1] = new QRadioButton(QStringLiteral("&Invio Differito"), this);
    MskEData = new QLineEdit(this);
    MskEData->setObjectName(QStringLiteral("MskEData"));
    // The mask's slashes stay in text() even when no digit is typed, so an emptied box reads "//"
    // and fails the later date check instead of arriving as an empty string.
    MskEData->setInputMask(QStringLiteral("99/99/9999"));
    MskEOra = new QLineEdit(this);
    MskEOra->setObjectName(QStringLiteral("MskEOra"));
    MskEOra->setInputMask(QStringLiteral("99:99"));
    // One clock reading fills both boxes, so the date and the time cannot fall on different sides
    // of midnight.
    const QDateTime adesso = QDateTime::currentDateTime();
    MskEData->setText(adesso.date().toString(QStringLiteral("dd/MM/yyyy")));
    MskEOra->setText(adesso.time().toString(QStringLiteral("hh:mm")));
    for (int i = 0; i < 2; ++i) {
        OptModoInvio[size_t(i)]->setObjectName(QStringLiteral("OptModoInvio_%1").arg(i));
        connect(OptModoInvio[size_t(i)], &QRadioButton::clicked, this, [this] { onModo(); });
    }
    // setChecked does not emit clicked, so onModo does not run from here; the call at the end of
    // the constructor sets the boxes' first state.
    OptModoInvio[0]->setChecked(true);
    Puls[0] = new QPushButton(QStringLiteral("&OK"), this);
    Puls[1] = new QPushButton(QStringLiteral("&Annulla"), this);
    Puls[0]->setObjectName(QStringLiteral("Puls_0"));
    Puls[1]->setObjectName(QStringLiteral("Puls_1"));
    connect(Puls[0], &QPushButton::clicked, this, [this] { onOk(); });
    connect(Puls[1], &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {MskEData, MskEOra})
        e->installEventFilter(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Confermare l'invio dei DDT alla ditta:"), LNomeDitta);
    form->addRow(QStringLiteral("Al Numero Fax:"), LNumFax);
    form->addRow(OptModoInvio[0]);
    form->addRow(OptModoInvio[1]);
    form->addRow(QStringLiteral("Data:"), MskEData);
    form->addRow(QStringLiteral("Ora:"), MskEOra);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Puls[0]);
    pulsanti->addWidget(Puls[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(pulsanti);
    onModo();
}

// The result of exec is dropped, so the caller cannot tell OK from Annulla.
void FModoInvioFax_Qel::ScegliInvio(const QString& NmDitta, const QString& NumFax)
{
    FModoInvioFax_Qel dialogo;
    dialogo.LNomeDitta->setText(NmDitta);
    dialogo.LNumFax->setText(NumFax);
    dialogo.exec();
}

void FModoInvioFax_Qel::onModo()
{
    const bool differito = OptModoInvio[1]->isChecked();
    MskEData->setEnabled(differito);
    MskEOra->setEnabled(differito);
    if (differito)
        MskEData->setFocus();
}

bool FModoInvioFax_Qel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter moves from the date to the time and from the time to OK. Returning true keeps the
        // key from the dialog, whose default button would otherwise be pressed from inside a box.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == MskEData ? static_cast<QWidget*>(MskEOra) : Puls[0])->setFocus();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The selection waits for the next turn of the event loop, because the box's own focus and
        // mouse handling would undo it now. The length 14 covers the 10 characters of the date and
        // the 5 of the time.
        QTimer::singleShot(0, box, [box] { box->setSelection(0, 14); });
    }
    return QDialog::eventFilter(watched, event);
}

void FModoInvioFax_Qel::onOk()
{
    const SceltaInvioFax s{LNumFax->text(), OptModoInvio[1]->isChecked(), MskEData->text(),
                           MskEOra->text()};
    // startDetached lets the fax program outlive this one, and the path goes as a single argument
    // without a shell, so spaces in it do no harm.
    const bool avviato = ConfermaInvioFax(
        s, QDateTime::currentDateTime(), ui::prompter(),
        [](const QString& programma) { return QProcess::startDetached(programma, {}); });
    // A deferred send that fails keeps the dialog open for another moment to be typed; an
    // immediate one closes it after the message.
    if (!avviato && s.differito) {
        MskEData->setFocus();
        return;
    }
    QApplication::processEvents();
    accept();
}

}  // namespace ordivo::sending
