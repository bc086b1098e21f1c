// The window gathers the choices and shows the run's progress; the run itself is logic.
#include "exchange/ipad/iPadExport.h"

#include "exchange/ipad/ModelloIPad.h"

#include "common/ProgramState.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ordivo::exchange::ipad {

// Gathers the options of an export in one shared modal window and passes them to
// EseguiEsportazioneIPad. The constructor lays out its own controls together with those inherited
// from FinestraIPad, and Form_Load refills the lists at each opening, before exec() blocks. A
// press of the run button turns the controls into a CorsaIPad, which points at the main database
// and at the window's own field map. Status and progress come back through the hooks of
// avanzamento().
void iPadExport::Apri() {
    iPadExport& w = ui::SharedInstance<iPadExport>::get();
    w.Form_Load();
    w.exec();
}

iPadExport::iPadExport(int portaFtp, QWidget* parent)
    : FinestraIPad(QStringLiteral("iPadExport"),
                   QStringLiteral("Trasferimento dati Agente verso iPad"), QStringLiteral("Invia"),
                   portaFtp, parent) {
    auto* l = new QGridLayout(this);
    auto* label3 = chiamato(new QLabel(QStringLiteral(
        "Questa procedura ha lo scopo di prelevare dal computer dell'agenzia tutti i dati di un "
        "agente per inviarli al suo iPad"), this), "Label3");
    label3->setWordWrap(true);
    auto* picture1 = chiamato(new QLabel(this), "Picture1");
    picture1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
    l->addWidget(picture1, 0, 0);
    l->addWidget(label3, 0, 1, 1, 2);
    l->addWidget(chiamato(new QLabel(QStringLiteral("Nome utente:"), this), "Label6"), 1, 0);
    l->addWidget(m_nomeUt, 1, 1);
    l->addWidget(chiamato(new QLabel(QStringLiteral(
        "(codice cliente brivel, necessario per la connessione)"), this), "Label2"), 1, 2);
    l->addWidget(chiamato(new QLabel(QStringLiteral("Selezionare l'agente:"), this), "Label1"), 2, 0);
    l->addWidget(m_dbCombo1, 2, 1, 1, 2);
    m_combo1 = chiamato(new QComboBox(this), "Combo1");
    m_combo1->setPlaceholderText(QStringLiteral("Ordini degli ultimi..."));
    // The position of an entry is its meaning: scelta() passes on the current index alone, so 0
    // stands for six months and 3 for three years. Reordering or inserting entries changes what
    // the run receives.
    m_combo1->addItems({QStringLiteral("Ordini delgli ultimi 6 mesi"),
                        QStringLiteral("Ordini dell'ultimo anno"),
                        QStringLiteral("Ordini degli ultimi 2 anni"),
                        QStringLiteral("Ordini degli ultimi 3 anni")});
    l->addWidget(m_combo1, 3, 1, 1, 2);
    m_check1 = chiamato(new QCheckBox(QString::fromUtf8(
        "Ordivo è usato da un unico agente voglio esportare tutti i clienti e relativi dati  "
        "(un nome agente va comunque selezionato)"), this), "Check1");
    l->addWidget(m_check1, 4, 0, 1, 3);
    m_btAvanzate = chiamato(new QPushButton(QStringLiteral("Impostazioni avanzate"), this),
                            "btAvanzate");
    l->addWidget(m_btAvanzate, 5, 0);

    m_frame1 = chiamato(new QGroupBox(QStringLiteral("Impostazioni avanzate"), this), "Frame1");
    auto* f = new QVBoxLayout(m_frame1);
    m_check2 = chiamato(new QCheckBox(QStringLiteral("Filtra i dati per le seguenti ditte"),
                                      m_frame1), "Check2");
    m_list1 = chiamato(new QListWidget(m_frame1), "List1");
    m_list1->setSelectionMode(QAbstractItemView::MultiSelection);
    // The list starts disabled to agree with the unticked m_check2. The toggled signal connected
    // below fires on a change of state, so it would not set this first state.
    m_list1->setEnabled(false);
    auto* btChiudiImpAv = chiamato(new QPushButton(QStringLiteral("Chiudi"), m_frame1),
                                   "btChiudiImpAv");
    f->addWidget(m_check2);
    f->addWidget(m_list1);
    f->addWidget(btChiudiImpAv);
    m_frame1->hide();
    l->addWidget(m_frame1, 6, 0, 1, 3);

    l->addWidget(m_status, 7, 0, 1, 3);
    l->addWidget(m_progressBar1, 8, 0, 1, 3);
    l->addWidget(m_btEsegui, 9, 1);
    l->addWidget(m_btChiudi, 9, 2);

    connect(m_check2, &QCheckBox::toggled, m_list1, &QWidget::setEnabled);
    connect(m_btAvanzate, &QPushButton::clicked, m_frame1, &QWidget::show);
    connect(btChiudiImpAv, &QPushButton::clicked, m_frame1, &QWidget::hide);
    connect(m_btEsegui, &QPushButton::clicked, this, [this] { btEsegui_Click(); });
}

iPadExport::~iPadExport() = default;

void iPadExport::Form_Load() {
    caricaComuni();
    // Row 0, the six months, is chosen again at each opening, whatever was picked before.
    m_combo1->setCurrentIndex(0);
    CaricaListaMandanti();
}

void iPadExport::CaricaListaMandanti() {
    // The window is shared between openings, so without the clear the firms would be listed twice
    // the second time. The clear also drops the earlier selection.
    m_list1->clear();
    // The ipad:: prefix is needed: inside the class the member of the same name hides the free
    // function that reads the firms.
    m_list1->addItems(ipad::CaricaListaMandanti(common::DbPrincipale));
}

SceltaIPad iPadExport::scelta() const {
    SceltaIPad s;
    s.codAge = codAgeScelto();
    s.Check1 = m_check1->isChecked();
    s.Check2 = m_check2->isChecked();
    // Each selected row goes in with its whole text, code and name, in list order. Rows are
    // collected even when m_check2 is off, since a disabled list keeps its selection; the flag
    // travels beside them in Check2.
    for (int i = 0; i < m_list1->count(); ++i)
        if (m_list1->item(i)->isSelected()) s.selezionate << m_list1->item(i)->text();
    s.Combo1 = m_combo1->currentIndex();
    s.adesso = QDateTime::currentDateTime();
    return s;
}

void iPadExport::btEsegui_Click() {
    ui::Prompter& prompter = ui::prompter();
    if (!prontaPerCorsa(prompter)) return;
    CorsaIPad corsa;
    // The run holds pointers to the database and the field map, not copies, so both must stay
    // alive until it ends.
    corsa.db = &common::DbPrincipale;
    corsa.struttura = &m_struttura;
    corsa.modello = settings::programFile(QLatin1String(kNomeTemplate));
    corsa.cartellaProgramma = settings::PathProgramma;
    corsa.nomeUtente = m_nomeUt->text();
    corsa.scelta = scelta();
    corsa.porta = m_portaFtp;
    // The callable holds corsa and prompter by reference and is valid only while this method is on
    // the stack. The server settings are read inside it, once eseguiCorsa has called it, and not
    // with the fields above.
    eseguiCorsa([&] {
        corsa.server = settings::ServerScambio::fromSettings();
        return EseguiEsportazioneIPad(corsa, avanzamento(), prompter);
    });
}

}  // namespace ordivo::exchange::ipad
