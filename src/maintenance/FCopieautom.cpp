// Automatic-copy settings: a switch, a folder and an interval, written when the window closes.
#include "maintenance/FCopieautom.h"

#include "maintenance/FCopieautomLogic.h"

#include "common/DirSelector.h"
#include "common/WidgetColour.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::maintenance {

namespace {

// Edits the settings of the automatic copies through one CopieAutom value. The constructor builds
// the widgets, connects them and lets Form_Load fill them from CaricaCopieAutom; reject gathers
// them again and hands them to SalvaCopieAutom. The interval lives in m_intervallo rather than in
// the radio buttons, because a stored number may match none of them. This colour is the background
// of the window and its fields.
const QColor kSfondo(158, 200, 245);

}  // namespace

FCopieautom::FCopieautom(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCopieautom"));
    setWindowTitle(QStringLiteral("Copie automatiche"));
    setModal(true);
    auto* titolo = new QLabel(
        QStringLiteral("Impostazioni per la funzione di esecuzione automatica delle copie"), this);
    Check1 = new QCheckBox(QStringLiteral("Attiva le copie automatiche"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    auto* etichetta = new QLabel(QStringLiteral("Percorso dove effettuare il salvataggio:"), this);
    TxtPercorso = new QLineEdit(this);
    TxtPercorso->setObjectName(QStringLiteral("TxtPercorso"));
    btSfoglia = new QPushButton(QStringLiteral("Sfoglia"), this);
    btSfoglia->setObjectName(QStringLiteral("btSfoglia"));
    btSfoglia->setAutoDefault(false);
    const QString opzioni[] = {QStringLiteral("Giornaliere"), QStringLiteral("Ogni 3 giorni"),
                               QStringLiteral("Settimanali")};
    auto* righe = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(opzioni[i], this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // toggled fires for the button going off as well as for the one going on; only the latter
        // may set the interval, to its own index as text, so "Settimanali" gives "2".
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_intervallo = QString::number(i);
        });
        righe->addWidget(Option1[i]);
    }
    auto* btChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btChiudi->setObjectName(QStringLiteral("btChiudi"));
    btChiudi->setAutoDefault(false);

    auto* percorso = new QHBoxLayout;
    percorso->addWidget(TxtPercorso, 1);
    percorso->addWidget(btSfoglia);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titolo);
    layout->addWidget(Check1);
    layout->addWidget(etichetta);
    layout->addLayout(percorso);
    layout->addLayout(righe);
    auto* fondo = new QHBoxLayout;
    fondo->addStretch();
    fondo->addWidget(btChiudi);
    layout->addLayout(fondo);

    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(titolo),
                       static_cast<QWidget*>(etichetta), static_cast<QWidget*>(Check1),
                       static_cast<QWidget*>(TxtPercorso), static_cast<QWidget*>(Option1[0]),
                       static_cast<QWidget*>(Option1[1]), static_cast<QWidget*>(Option1[2])}) {
        common::setWidgetColour(w, QPalette::Window, kSfondo);
        w->setAutoFillBackground(true);
    }
    // A line edit paints its text area with the Base role, so the Window colour set in the loop
    // would not show there.
    common::setWidgetColour(TxtPercorso, QPalette::Base, kSfondo);

    connect(Check1, &QCheckBox::toggled, this, &FCopieautom::abilita);
    connect(btSfoglia, &QPushButton::clicked, this, &FCopieautom::btSfoglia_Click);
    connect(btChiudi, &QPushButton::clicked, this, &FCopieautom::reject);
    // Runs last because it needs the widgets built and the signals connected.
    Form_Load();
}

void FCopieautom::Apri()
{
    ui::SharedInstance<FCopieautom>::get().exec();
}

void FCopieautom::Form_Load()
{
    const CopieAutom stato = CaricaCopieAutom();
    Check1->setChecked(stato.attive);
    TxtPercorso->setText(stato.cartella);
    m_intervallo = stato.intervallo;
    // A stored number other than 0, 1 or 2 selects no option and is written back unchanged.
    if (const int opzione = OpzioneIntervallo(stato.intervallo); opzione >= 0)
        Option1[opzione]->setChecked(true);
    // setChecked emits toggled only on a change. Check1 starts unticked, so with the copies off no
    // signal comes and the folder and interval would stay enabled without this call.
    abilita(stato.attive);
}

void FCopieautom::abilita(bool on)
{
    TxtPercorso->setEnabled(on);
    btSfoglia->setEnabled(on);
    for (QRadioButton* option : Option1)
        option->setEnabled(on);
}

void FCopieautom::btSfoglia_Click()
{
    const QString cartella = common::DirSelector().Apri(
        QStringLiteral("Scegliere la cartella contenente il DB di Ordivo"));
    // An empty answer keeps the path already in the field.
    if (!cartella.isEmpty())
        TxtPercorso->setText(cartella);
}

void FCopieautom::reject()
{
    // The folder text goes in as typed; its check is left to SalvaCopieAutom, which makes it only
    // while the copies are on.
    CopieAutom stato;
    stato.attive = Check1->isChecked();
    stato.cartella = TxtPercorso->text();
    stato.intervallo = m_intervallo;
    // A refusal returns before the base reject, so the window stays open. The user gets out by
    // giving an existing folder or by unticking Check1, since with the copies off no folder is
    // needed.
    if (!SalvaCopieAutom(stato)) {
        ui::prompter().msgBox(QStringLiteral("Percorso impostato per i salvataggi non corretto"),
                              ui::vbOKOnly);
        return;
    }
    QDialog::reject();
}

}  // namespace ordivo::maintenance
