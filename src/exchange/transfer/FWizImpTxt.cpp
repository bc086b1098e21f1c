// The steps sit stacked; Next is enabled by what the transfer folder holds, so files left by an
// earlier import let the user walk straight through.
#include "exchange/transfer/FWizImpTxt.h"

#include "exchange/transfer/FImpTabella.h"
#include "exchange/transfer/FWizImpTxtLogic.h"
#include "exchange/transfer/ImportLog.h"

#include "common/CentraForm.h"
#include "common/DirSelector.h"
#include "common/ProgramState.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ordivo::exchange {

namespace {
const QString kSfondoPallido = QStringLiteral("background-color: #e0e0e0;");
// Indexed by step number in creaPasso, so there must be one title for each of the three pages the
// constructor adds.
const char* const kTitoli[] = {
    "Definizione del file descrittore del formato delle tabelle da importare <Schema.ini>.",
    "Definizione del file di importazione.", "Importazione dati"};
const QString kPronto = QStringLiteral(
    "I File richiesti sono stati correttamente individuati. E' ora possibile proseguire con "
    "l' importazione ...");
}  // namespace

// Turns the table name into the file name that the wizard looks for throughout: Clienti becomes
// Clienti.txt, and ImportaFileTesto later cuts the last four characters to get Clienti back. The
// constructor already prepares the folder and shows the first step, so a message about the folder
// appears before the wizard itself.
void FWizImpTxt::Importa(const QString& Tb, int Fl) {
    FWizImpTxt w(Tb + QStringLiteral(".txt"), Fl);
    w.setWindowTitle(QStringLiteral("Importazione dati in formato testo. Tabella < ") + Tb +
                     QStringLiteral(" >"));
    w.exec();
}

// Pages and buttons must exist before Form_Load, because entering step 0 writes to the schema
// label and enables or disables the buttons.
FWizImpTxt::FWizImpTxt(const QString& nomeFileTxt, int flag)
    : m_nomeFileTxt(nomeFileTxt), m_flagImport(flag) {
    setObjectName(QStringLiteral("FWizImpTxt"));
    setWindowTitle(QStringLiteral("Importazione dati in formato testo"));
    auto* l = new QVBoxLayout(this);
    m_frmWiz = new QStackedWidget(this);
    m_frmWiz->setObjectName(QStringLiteral("FrmWiz"));
    // Pages are added in step order, so the stack index equals the step number; VaiAlPasso relies
    // on this when it calls setCurrentIndex.
    for (int p = 0; p < 3; ++p) m_frmWiz->addWidget(creaPasso(p));
    l->addWidget(m_frmWiz);
    auto* pulsanti = new QHBoxLayout;
    const char* const testi[] = {"&Avanti ---->", "<----  &Indietro", "A&nnulla"};
    // The order sets the layout from left to right, back, next, cancel, while the indices keep
    // their meaning for Puls: 0 next, 1 back, 2 cancel.
    for (int i : {1, 0, 2}) {
        m_puls[i] = new QPushButton(QString::fromUtf8(testi[i]), this);
        m_puls[i]->setObjectName(QStringLiteral("Puls%1").arg(i));
        m_puls[i]->setAutoDefault(false);
        connect(m_puls[i], &QPushButton::clicked, this, [this, i] { Puls(i); });
        pulsanti->addWidget(m_puls[i]);
    }
    l->addLayout(pulsanti);
    resize(560, 320);
    Form_Load();
}

// Builds one page: picture and title are common to all, the rest depends on the step. The label
// and button members are set only by the step that owns them, so they are null until all three
// pages have been made. The page has no parent here; the stack takes it over when it is added.
QWidget* FWizImpTxt::creaPasso(int passo) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("FrmWiz%1").arg(passo));
    auto* riga = new QHBoxLayout(w);
    auto* immagine = new QLabel(w);
    immagine->setPixmap(QPixmap(QStringLiteral(":/transfer/sfondo.png"))
                            .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    riga->addWidget(immagine, 0, Qt::AlignTop);
    auto* l = new QVBoxLayout;
    riga->addLayout(l, 1);
    auto* titolo = new QLabel(QString::fromUtf8(kTitoli[passo]), w);
    titolo->setWordWrap(true);
    QFont f = titolo->font();
    f.setBold(true);
    titolo->setFont(f);
    l->addWidget(titolo);
    const auto etichetta = [w](const char* nome, const QString& testo) {
        auto* e = new QLabel(testo, w);
        e->setObjectName(QString::fromLatin1(nome));
        e->setStyleSheet(kSfondoPallido);
        e->setWordWrap(true);
        return e;
    };
    // Takes the slot as a member pointer, so the browse and import buttons of the different steps
    // share the same set-up.
    const auto pulsante = [this, w](const char* nome, const char* testo, void (FWizImpTxt::*f)()) {
        auto* b = new QPushButton(QString::fromUtf8(testo), w);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, f);
        return b;
    };
    if (passo == 0) {
        const QString suggerimento =
            QStringLiteral("Inserire il percorso della cartella contenente il file richiesto ...");
        l->addWidget(new QLabel(suggerimento, w));
        m_lPathSchema = etichetta("LPathSchema", suggerimento);
        l->addWidget(m_lPathSchema);
        l->addWidget(pulsante("PulsPath", "&Sfoglia ...", &FWizImpTxt::PulsPath), 0,
                     Qt::AlignRight);
    } else if (passo == 1) {
        l->addWidget(new QLabel(QStringLiteral("Nome File:"), w));
        m_lPathFile = etichetta("LPathFile", QString());
        l->addWidget(m_lPathFile);
        l->addWidget(pulsante("PulsPathFile", "&Nuovo ...", &FWizImpTxt::PulsPathFile), 0,
                     Qt::AlignRight);
    } else {
        m_lDescr4 = new QLabel(kPronto, w);
        m_lDescr4->setObjectName(QStringLiteral("LDescr4"));
        m_lDescr4->setWordWrap(true);
        l->addWidget(m_lDescr4);
        m_pulsImp = pulsante("PulsImp", "Importa", &FWizImpTxt::PulsImp);
        l->addWidget(m_pulsImp, 0, Qt::AlignRight);
    }
    l->addStretch(1);
    return w;
}

// A folder that cannot be created is reported but does not close the wizard. The schema is then
// not found in it, so the next button stays disabled on step 0.
void FWizImpTxt::Form_Load() {
    common::CentraForm(*this);
    m_cartellaTrasf = CartellaTrasfTesto();
    if (!PreparaCartellaTrasf(m_cartellaTrasf))
        ui::prompter().msgBox(QStringLiteral("Impossibile creare la cartella ") + m_cartellaTrasf,
                              ui::vbCritical);
    VaiAlPasso(0);
}

// Looks in the transfer folder itself, so a schema kept from an earlier import is enough to go on.
// When none is found the label keeps its present text, at first the hint.
void FWizImpTxt::ImpostaSchemaTrovato() {
    m_avantiAbilitato = SchemaTrovato(m_cartellaTrasf);
    if (m_avantiAbilitato) m_lPathSchema->setText(m_cartellaTrasf);
}

// The same test for the data file. On re-entering the step the label shows the fixed name in the
// transfer folder, not the path the user once picked.
void FWizImpTxt::ImpostaFileTrovato() {
    m_avantiAbilitato = FileTrovato(m_cartellaTrasf, m_nomeFileTxt);
    if (m_avantiAbilitato) m_lPathFile->setText(m_nomeFileTxt);
}

// The one place where the step changes. Whether the user may go on is worked out again from the
// files on each entry to steps 0 and 1, so changes made on disk in the meantime are noticed.
void FWizImpTxt::VaiAlPasso(int passo) {
    if (passo == 0) {
        ImpostaSchemaTrovato();
    } else if (passo == 1) {
        // Checked on every entry to step 1, also when coming back from step 2. Without a section
        // for this file the wizard returns to step 0, where another schema can be picked; the
        // nested call ends there because step 0 makes no such check.
        if (!ControllaSezioneSchema(m_cartellaTrasf, m_nomeFileTxt)) {
            ui::prompter().msgBox(MessaggioSezioneMancante(m_nomeFileTxt), ui::vbCritical);
            VaiAlPasso(0);
            return;
        }
        ImpostaFileTrovato();
    }
    // The last step has no next, so the value of m_avantiAbilitato left over from step 1 has no
    // effect there.
    m_puls[0]->setEnabled(passo < 2 && m_avantiAbilitato);
    m_puls[1]->setEnabled(passo > 0);
    m_passoCorrente = passo;
    m_frmWiz->setCurrentIndex(passo);
}

void FWizImpTxt::Puls(int i) {
    // The bounds keep the step within 0 to 2 whatever button sends the click.
    if (i == 0 && m_passoCorrente < 2) VaiAlPasso(m_passoCorrente + 1);
    else if (i == 1 && m_passoCorrente > 0) VaiAlPasso(m_passoCorrente - 1);
    else if (i == 2) close();
}

void FWizImpTxt::PulsPath() {
    const QString cartella =
        common::DirSelector().Apri(QStringLiteral("Indicare la directory contenente il file "
                                                  "<Schema.ini>"));
    // An empty path is tested first, so SchemaTrovato is asked only about a real choice. Both
    // cases give the same message and leave the transfer folder untouched.
    if (cartella.isEmpty() || !SchemaTrovato(cartella)) {
        ui::prompter().msgBox(QStringLiteral("La cartella selezionata non contiene il file "
                                             "richiesto."),
                              ui::vbCritical);
        return;
    }
    const QString schema = QStringLiteral("schema.ini");
    // The schema is copied because the import reads from the transfer folder alone, not from the
    // folder picked here.
    const EsitoCopiaTrasf esito = CopiaFileTrasferimento(
        m_cartellaTrasf, settings::fileInFolder(cartella, schema), schema, ui::prompter());
    // Copiato enables the next button directly; the content of the schema is examined only when
    // step 1 is entered. After a refusal to overwrite, the button keeps its state, since the file
    // already present still serves.
    if (esito == EsitoCopiaTrasf::Errore)
        ui::prompter().msgBox(QStringLiteral("Errore durante la copia del file."), ui::vbCritical);
    else if (esito == EsitoCopiaTrasf::Copiato)
        m_puls[0]->setEnabled(true);
    m_lPathSchema->setText(cartella);
}

void FWizImpTxt::PulsPathFile() {
    ui::FileDialogRequest richiesta;
    richiesta.title = QStringLiteral("Selezionare il file di importazione");
    richiesta.filter = QStringLiteral("Tutti i file (*.*)|*.*");
    richiesta.filterIndex = 1;
    const std::optional<QString> scelto = ui::prompter().openFile(richiesta);
    if (!scelto || scelto->isEmpty()) return;
    // Whatever its own name, the chosen file is stored as m_nomeFileTxt. For the table Clienti,
    // dati.csv becomes Clienti.txt, the name under which the schema section and the import look
    // for it.
    const EsitoCopiaTrasf esito =
        CopiaFileTrasferimento(m_cartellaTrasf, *scelto, m_nomeFileTxt, ui::prompter());
    if (esito == EsitoCopiaTrasf::Errore) {
        ui::prompter().msgBox(QStringLiteral("Errore durante la copia del file."), ui::vbCritical);
        return;
    }
    if (esito == EsitoCopiaTrasf::Copiato) m_puls[0]->setEnabled(true);
    m_lPathFile->setText(*scelto);
}

// Runs the import synchronously and shows its result on this last page instead of closing the
// wizard.
void FWizImpTxt::PulsImp() {
    ImportLog log;
    QString messaggio;
    EsitoTesto esito = EsitoTesto::FileRifiutato;
    const bool eseguito = ui::runReportingError(
        [&] {
            esito = ImportaFileTesto(
                common::DbPrincipale, m_cartellaTrasf, m_nomeFileTxt, m_flagImport, log,
                [](const LavoroTabella& lavoro) { return FImpTabella::Importa(lavoro); },
                vb::Clock::instance().now(), messaggio);
        },
        ui::prompter());
    // No outcome was obtained, so esito still holds its starting value and must not be read as a
    // refusal of the file.
    if (!eseguito) return;
    // Hiding the import and step buttons prevents a second run from the same window. The remaining
    // button gets a new text but still goes through Puls(2), which closes the wizard.
    if (esito == EsitoTesto::Importato) {
        m_puls[0]->hide();
        m_puls[1]->hide();
        m_puls[2]->setText(QStringLiteral("Chiudi"));
        m_pulsImp->hide();
        m_lDescr4->setText(QStringLiteral("Importazione Tabella correttamente eseguita."));
        return;
    }
    // The file or the merge refused the rows: the reason, then the wizard as it was.
    ui::prompter().msgBox(messaggio, ui::vbCritical);
    // The advice to restore the database appears only when the merge step itself reported failure.
    // In both failures the buttons stay, so the user can go back and choose other files.
    if (esito == EsitoTesto::UnioneFallita)
        m_lDescr4->setText(QStringLiteral("Attenzione ! Si sono verificati degli errori durante "
                                          "l'importazione della tabella.") +
                           QStringLiteral("E' consigliabile ripristinare il Database prima di "
                                          "continuare ad utilizzare il programma."));
}

}  // namespace ordivo::exchange
