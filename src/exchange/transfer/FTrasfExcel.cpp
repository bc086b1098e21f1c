// The sheet list comes from our reader; the version combo only informs, since the file is read
// by what it is.
#include "exchange/transfer/FTrasfExcel.h"

#include "exchange/transfer/FImpTabella.h"
#include "exchange/transfer/FTrasfExcelLogic.h"
#include "exchange/transfer/ImportLog.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordivo::exchange {

namespace {
// The trailing space matters: PulsSfoglia appends "- Analisi File in corso ..." straight after it
// while the file is being read.
const QString kCaption = QStringLiteral("Importazione dati formato Excel ");
}  // namespace

// Runs the window modally from a local object, so the call returns once the dialog has closed. The
// caller gets no result: an import, a failure and a cancel all look the same from here. Inside,
// PulsSfoglia must pick a file and fill the sheet list before Importa can be reached, and Importa
// hands both to ImportaFoglio.
void FTrasfExcel::Apri(const QString& pNmTab, int pFlag) {
    FTrasfExcel w(pNmTab, pFlag);
    w.exec();
}

// The widgets are created with this window as parent, which deletes them with it. Form_Load comes
// last because it already uses the combos, the path field and the Ok button.
FTrasfExcel::FTrasfExcel(const QString& tabella, int flag)
    : m_nomeTabella(tabella), m_flagImport(flag) {
    setObjectName(QStringLiteral("FTrasfExcel"));
    auto* g = new QGridLayout(this);
    m_txtPath = new QLineEdit(this);
    m_txtPath->setObjectName(QStringLiteral("txtPath"));
    m_txtPath->setReadOnly(true);
    m_pulsSfoglia = new QPushButton(QStringLiteral("Apri"), this);
    m_pulsSfoglia->setObjectName(QStringLiteral("PulsSfoglia"));
    // Push buttons in a QDialog are auto-default unless told otherwise. With this off on each
    // button, Return goes to Ok instead of the button that has the focus.
    m_pulsSfoglia->setAutoDefault(false);
    m_cmbVers = new QComboBox(this);
    m_cmbVers->setObjectName(QStringLiteral("CmbVers"));
    m_cmbVers->addItems(kVersioniExcel);
    m_cmbFoglio = new QComboBox(this);
    m_cmbFoglio->setObjectName(QStringLiteral("CmbFoglio"));
    // Editable so that a sheet name can be typed when the list holds just the reserve names;
    // NoInsert keeps the typed text from becoming a list entry.
    m_cmbFoglio->setEditable(true);
    m_cmbFoglio->setInsertPolicy(QComboBox::NoInsert);
    g->addWidget(new QLabel(QStringLiteral("File Excel"), this), 0, 0);
    g->addWidget(m_txtPath, 0, 1);
    g->addWidget(m_pulsSfoglia, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Versione"), this), 1, 0);
    g->addWidget(m_cmbVers, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Foglio"), this), 2, 0);
    g->addWidget(m_cmbFoglio, 2, 1);
    auto* nota = new QLabel(QStringLiteral("N.B. Il foglio Excel da importare deve avere i nomi "
                                           "dei campi sulla prima riga. Consultare la guida in "
                                           "linea per ottenere la lista dei nomi esatti."),
                            this);
    nota->setWordWrap(true);
    g->addWidget(nota, 3, 0, 1, 3);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    const char* const testi[] = {"Ok", "Annulla"};
    for (int i = 0; i < 2; ++i) {
        m_puls[i] = new QPushButton(QString::fromLatin1(testi[i]), this);
        m_puls[i]->setObjectName(QStringLiteral("Puls%1").arg(i));
        m_puls[i]->setAutoDefault(false);
        m_puls[i]->setDefault(i == 0);  // Return imports, as "Ok" was the default
        pulsanti->addWidget(m_puls[i]);
    }
    g->addLayout(pulsanti, 4, 0, 1, 3);
    connect(m_pulsSfoglia, &QPushButton::clicked, this, &FTrasfExcel::PulsSfoglia);
    connect(m_puls[0], &QPushButton::clicked, this, &FTrasfExcel::Importa);
    connect(m_puls[1], &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 200);
    Form_Load();
}

void FTrasfExcel::Form_Load() {
    common::CentraForm(*this);
    // Preselects the last version, index 4 of the five in kVersioniExcel. The choice is not passed
    // on to ImportaFoglio.
    m_cmbVers->setCurrentIndex(m_cmbVers->count() - 1);
    setWindowTitle(kCaption);
    AbilitaControlli(false);
}

// Switching off also empties the path, so Ok is enabled only while a path is present. The browse
// button is left alone here, which makes picking a file the way back to the enabled state.
void FTrasfExcel::AbilitaControlli(bool abilita) {
    m_puls[0]->setEnabled(abilita);
    m_cmbVers->setEnabled(abilita);
    m_cmbFoglio->setEnabled(abilita);
    if (!abilita) m_txtPath->clear();
}

// Fills the sheet combo from the chosen file. When the file cannot be read, the user is told and
// the reserve names are offered instead, so there is still something to choose.
bool FTrasfExcel::ControllaFoglio() {
    m_cmbFoglio->clear();
    try {
        m_cmbFoglio->addItems(ElencoFogli(m_txtPath->text()));
        return true;
    } catch (const ordivo::Error&) {
        ui::prompter().msgBox(MessaggioAnalisiFallita(), ui::vbInformation);
        m_cmbFoglio->clear();
        m_cmbFoglio->addItems(kFogliRiserva);
        return false;
    }
}

void FTrasfExcel::PulsSfoglia() {
    ui::FileDialogRequest richiesta;
    // The pattern ends in a wildcard, so names such as dati.xlsx are listed along with dati.xls.
    richiesta.filter = QStringLiteral("Formato Excel (*.xls)|*.xls*");
    richiesta.filterIndex = 1;
    const std::optional<QString> scelto = ui::prompter().openFile(richiesta);
    // A cancelled choice returns before anything is changed, so an earlier path and its sheet list
    // remain usable.
    if (!scelto || scelto->isEmpty()) return;
    m_txtPath->setText(*scelto);
    setWindowTitle(kCaption + QStringLiteral("- Analisi File in corso ..."));
    // Paints at once, because the reading that follows runs on this same thread and holds up
    // normal event handling until it returns.
    repaint();
    {
        ui::WaitCursor attesa;
        ControllaFoglio();
    }
    setWindowTitle(kCaption);
    repaint();
    // Enabled even if the analysis failed. The user can then try a sheet name anyway, and Importa
    // reports the file if it still cannot be opened.
    AbilitaControlli(true);
}

// Takes the combo's text, typed or picked, and turns the outcome of ImportaFoglio into a message
// and a decision to stay open or close.
void FTrasfExcel::Importa() {
    const QString foglio = m_cmbFoglio->currentText();
    if (foglio.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Occorre specificare il foglio di lavoro da cui "
                                             "importare i dati."),
                              ui::vbInformation);
        return;
    }
    ImportLog log;
    QString messaggio;
    EsitoFoglio esito = EsitoFoglio::ImportazioneFallita;
    // ImportaFoglio converts ordivo::Error and std::bad_alloc into an outcome while it works on
    // the file, so the wrapper deals with what still escapes. In that case esito has no meaning
    // and the window stays open.
    const bool eseguito = ui::runReportingError(
        [&] {
            esito = ImportaFoglio(
                common::DbPrincipale, m_txtPath->text(), foglio, m_nomeTabella, m_flagImport, log,
                [](const LavoroTabella& lavoro) { return FImpTabella::Importa(lavoro); },
                vb::Clock::instance().now(), messaggio);
        },
        ui::prompter());
    if (!eseguito) return;
    switch (esito) {
    case EsitoFoglio::FoglioIllegibile:  // another sheet may be chosen
        ui::prompter().msgBox(messaggio, ui::vbInformation);
        return;
    case EsitoFoglio::CampiNonValidi:
        ui::prompter().msgBox(messaggio, ui::vbInformation);
        // Drops the path, so the user has to browse again after correcting the headings, which
        // also rereads the sheet list.
        AbilitaControlli(false);
        return;
    case EsitoFoglio::Importato:
        ui::prompter().msgBox(QStringLiteral("Importazione dati terminata con successo."),
                              ui::vbInformation);
        break;
    case EsitoFoglio::ImportazioneFallita:
        ui::prompter().msgBox(messaggio);
        break;
    }
    // Reached after a successful import and after one that failed once staging had begun; the
    // other outcomes have returned above with the window still open.
    accept();
}

}  // namespace ordivo::exchange
