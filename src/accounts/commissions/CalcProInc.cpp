// "Provvigioni su incassato" window: options, print and final marking.
#include "accounts/commissions/CalcProInc.h"

#include "accounts/commissions/CalcProIncLogic.h"
#include "accounts/commissions/FF_ProvvLogic.h"

#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/IntervData.h"
#include "common/OpenOnDesktop.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Sets the object name and returns the same pointer with its own type, so a control can be
// created, named and assigned in one expression.
template <class T>
T* nominato(T* w, const char* nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

}  // namespace

// One window is shared by the whole program, so its controls keep their state between openings;
// Apri resets them through carica each time.
CalcProInc& CalcProInc::instance() { return ui::SharedInstance<CalcProInc>::get(); }

CalcProInc::CalcProInc(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database)
{
    setObjectName(QStringLiteral("CalcProInc"));
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    creaControlli();
}

// A window built without a database works on the program's main one, looked up at each call and
// not stored.
db::Database& CalcProInc::db() { return m_db ? *m_db : common::DbPrincipale; }

// Creates the controls once and connects them, leaving their values to carica. Those made without
// a parent are taken over by the dialog when the form joins its layout.
void CalcProInc::creaControlli()
{
    auto* layout = new QVBoxLayout(this);
    Toolbar1 = nominato(new QToolBar(this), "Toolbar1");
    for (const char* chiave : {"Stampa", "Help", "Exit"}) {
        QAction* a = Toolbar1->addAction(QLatin1String(chiave));
        a->setObjectName(QLatin1String(chiave));
        const QString k = QLatin1String(chiave);
        // Whatever a command throws is stopped here, because an exception must not travel through
        // Qt's event loop. The cursor and the window are restored before the error is reported, as
        // a command may have failed halfway.
        connect(a, &QAction::triggered, this, [this, k] {
            try {
                if (k == u"Stampa") StampaProvvigioni();
                else if (k == u"Help") ApriManuale();
                else accept();
            } catch (const std::exception&) {
                ui::ImpostaClessidra(false);
                setEnabled(true);
                ui::reportUnhandledError(std::current_exception(), ui::prompter());
            }
        });
    }
    layout->addWidget(Toolbar1);
    auto* titolo = new QLabel(QStringLiteral("Menu statistiche - Calcolo provvigioni"));
    QFont f = titolo->font();
    f.setBold(true);
    titolo->setFont(f);
    layout->addWidget(titolo);

    auto* form = new QFormLayout;
    LDescr = nominato(new QLabel(DescrizionePeriodo(0)), "LDescr1");
    IntData = nominato(new common::IntervData, "IntData");
    form->addRow(LDescr, IntData);
    // Radio buttons with the same parent exclude one another, so the period types and the agent
    // choice each need a group of their own; otherwise choosing an agent option would clear the
    // type.
    auto* tipi = new QButtonGroup(this);
    const char* const voci[3] = {"Incassi effettuati", "Incassi da effettuare",
                                 "Considera solo incassi a saldo completo fattura"};
    for (int i = 0; i < 3; ++i) {
        OptTipoScad[i] = new QRadioButton(QLatin1String(voci[i]));
        OptTipoScad[i]->setObjectName(QStringLiteral("OptTipoScad%1").arg(i));
        tipi->addButton(OptTipoScad[i], i);
        form->addRow(OptTipoScad[i]);
        // clicked fires for the user's action and not for setChecked, which is why carica calls
        // onTipoScad and onAgenti itself after setting the buttons.
        connect(OptTipoScad[i], &QRadioButton::clicked, this, [this, i] { onTipoScad(i); });
    }
    ChkPagAntic = nominato(new QCheckBox(QStringLiteral(" Includi Pag. Anticipati")), "ChkPagAntic");
    form->addRow(ChkPagAntic);
    CmbProv = nominato(new QComboBox, "CmbProv");
    for (const QString& v : kVociCmbProv)
        CmbProv->addItem(v);
    form->addRow(QStringLiteral("Considera provvigioni"), CmbProv);
    DBCmbVal = nominato(new QComboBox, "DBCmbVal");
    form->addRow(QStringLiteral("Valuta:"), DBCmbVal);
    ChkDitta = nominato(new QCheckBox(QStringLiteral("Ditta")), "ChkDitta");
    ComboDitta = nominato(new QComboBox, "ComboDitta");
    form->addRow(ChkDitta, ComboDitta);
    connect(ChkDitta, &QCheckBox::toggled, ComboDitta, &QWidget::setEnabled);
    auto* agenti = new QButtonGroup(this);
    Obtutag = nominato(new QRadioButton(QStringLiteral("Tutti")), "Obtutag");
    Opagente = nominato(new QRadioButton(QStringLiteral("Seleziona sub-agente")), "Opagente");
    agenti->addButton(Obtutag);
    agenti->addButton(Opagente);
    ComboAgente = nominato(new QComboBox, "ComboAgente");
    form->addRow(Obtutag);
    form->addRow(Opagente, ComboAgente);
    connect(Obtutag, &QRadioButton::clicked, this, [this] { onAgenti(); });
    connect(Opagente, &QRadioButton::clicked, this, [this] { onAgenti(); });
    ChAge = nominato(new QCheckBox(QStringLiteral("Stampa anche i dati agenzia")), "ChAge");
    CheckDef = nominato(new QCheckBox(QStringLiteral(
                            "Rendi stampa definitiva (Si considerano pagate le provv. e non "
                            "verranno ristampate successivamente)")),
                        "CheckDef");
    CheckRis = nominato(new QCheckBox(QStringLiteral(
                            "Stampa anche se pagate provvigioni con stampa in definitivo")),
                        "CheckRis");
    form->addRow(ChAge);
    form->addRow(CheckDef);
    form->addRow(CheckRis);
    layout->addLayout(form);
}

// The options are reloaded before the window is shown, as carica also arms the access check that
// showEvent performs.
void CalcProInc::Apri()
{
    carica();
    common::CentraForm(*this);
    exec();
}

// Brings every option back to its default and reads the lists again, so nothing of the previous
// opening carries over.
void CalcProInc::carica()
{
    IntData->setDataIniziale(QDate(vb::today().year(), 1, 1));
    IntData->setDataFinale(vb::today());
    OptTipoScad[0]->setChecked(true);
    onTipoScad(0);
    ChkPagAntic->setChecked(true);
    CmbProv->setCurrentIndex(0);
    DBCmbVal->clear();
    DBCmbVal->addItems(ElencoValuteProvv(db()));
    // Selects the reference currency if the list has it; otherwise the first entry stays chosen.
    DBCmbVal->setCurrentText(common::RicavaValutaRiferimento(db()));
    ComboDitta->clear();
    for (const VoceElenco& v : ElencoDitte(db()))
        ComboDitta->addItem(v.testo, v.codice);
    // With several firms the choice of a single one makes no sense here: the box is unticked and
    // locked together with its list. The list is set explicitly because toggled does not fire when
    // the tick does not change.
    const bool multiDitta = settings::ParametriIni.MultiDitta;
    ChkDitta->setChecked(!multiDitta);
    ChkDitta->setEnabled(!multiDitta);
    ComboDitta->setEnabled(!multiDitta);
    const common::LoginState& login = common::Login;
    ComboAgente->clear();
    // The user's limits and agent code go into the query, so the list itself is restricted. For a
    // limited user the choice of all agents and the agency's data are locked below as well.
    for (const VoceElenco& v : ElencoAgentiProvv(db(), login.UtenteLimitato, login.CodAgenteUtente))
        ComboAgente->addItem(v.testo, v.codice);
    Opagente->setChecked(true);
    Obtutag->setEnabled(!login.UtenteLimitato);
    ChAge->setChecked(false);
    ChAge->setEnabled(!login.UtenteLimitato);
    CheckDef->setChecked(false);
    CheckRis->setChecked(false);
    // Must follow the choice of Opagente, from which it works out whether the agent list and the
    // definitive box are enabled.
    onAgenti();
    m_controlloAccesso = true;
}

// The flag is cleared at the first showing, so the check runs once for each Apri and not again
// when the window is merely shown anew.
void CalcProInc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_controlloAccesso)
        return;
    m_controlloAccesso = false;
    const common::LoginState& login = common::Login;
    // A limited user with no agent code, or one made of spaces, has no agent to print for: the
    // window explains this and closes.
    if (login.UtenteLimitato && login.CodAgenteUtente.trimmed().isEmpty()) {
        // Shown once the window is up, as its activation does; then it closes.
        QTimer::singleShot(0, this, [this] {
            ui::prompter().msgBox(MessaggioNonAutorizzato(), ui::vbCritical,
                                  QStringLiteral("Attenzione"));
            reject();
        });
    }
}

// The prepaid option appears only for collections still to be made, type 1. Hiding it leaves its
// tick unchanged, and scelta reads the tick for every type.
void CalcProInc::onTipoScad(int i)
{
    ChkPagAntic->setVisible(i == 1);
    LDescr->setText(DescrizionePeriodo(i));
}

// A definitive print is allowed for one agent at a time. Switching to all agents must also remove
// the tick, because a disabled box keeps it and scelta would still read it.
void CalcProInc::onAgenti()
{
    const bool uno = Opagente->isChecked();
    ComboAgente->setEnabled(uno);
    CheckDef->setEnabled(uno);
    if (!uno)
        CheckDef->setChecked(false);
}

// Takes a copy of the options, so the print and the later marking work from the same values. The
// firm and agent codes are filled in even when ditta is false or tutti is true; those flags go
// with them.
SceltaProvvInc CalcProInc::scelta()
{
    SceltaProvvInc s;
    for (int i = 0; i < 3; ++i)
        if (OptTipoScad[i]->isChecked())
            s.tipoScad = i;
    s.da = IntData->DataIniziale();
    s.a = IntData->DataFinale();
    s.pagAntic = ChkPagAntic->isChecked();
    // With nothing selected the index is -1, which becomes 0, the first entry.
    s.cmbProv = std::max(0, CmbProv->currentIndex());
    s.valuta = DBCmbVal->currentText();
    s.ditta = ChkDitta->isChecked() && !settings::ParametriIni.MultiDitta;
    s.codDitta = ComboDitta->currentData().toString();
    s.tutti = Obtutag->isChecked();
    s.codAgente = ComboAgente->currentData().toString();
    s.chAge = ChAge->isChecked();
    s.checkDef = CheckDef->isChecked();
    s.checkRis = CheckRis->isChecked();
    return s;
}

// Prints first and marks the commissions as paid only afterwards, with the options taken before
// the print. Errors of the print are handled here; one raised while marking goes to the toolbar
// handler.
void CalcProInc::StampaProvvigioni()
{
    // 2 is the one state of the date interval accepted; any other stops before anything is read.
    if (IntData->Stato() != 2) {
        ui::prompter().msgBox(kMsgDataNonCorretta);
        return;
    }
    const SceltaProvvInc s = scelta();
    ui::ImpostaClessidra(true);
    try {
        MostraStampa(StampaProvvigioniIncassate(db(), s));
    } catch (const ordivo::Error& e) {
        ui::ImpostaClessidra(false);
        ui::prompter().msgBox(QString::fromUtf8(e.what()) +
                              QStringLiteral("\rErrore durante la creazione del report."));
        return;  // nothing is marked after a failed print
    }
    ui::ImpostaClessidra(false);
    // Ticking the definitive box is not enough: the question comes once the print has been shown,
    // and any answer but yes leaves the commissions unmarked, so they can be printed again.
    if (s.checkDef &&
        ui::prompter().msgBox(kDomandaDefinitiva, ui::vbYesNo, QStringLiteral("Conferma")) ==
            ui::vbYes)
        MarcaProvvigioniSaldate(db(), s);
    setEnabled(true);
}

void CalcProInc::ApriManuale()
{
    // The PDF manual is preferred when it is present in the program folder; otherwise the HTML
    // page is opened.
    const QString pdf = settings::programFile(QStringLiteral("manuale.pdf"));
    common::openGuidePage({QFileInfo::exists(pdf) ? QStringLiteral("manuale.pdf")
                                                  : QStringLiteral("manuale.htm")},
                          ui::prompter());
}

}  // namespace ordivo::accounts
