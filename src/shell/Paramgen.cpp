// The general settings dialog: tree of categories, pages of controls bound to ordivo.ini keys,
// the PARAMETRI row and the automatic operations; "Chiudi" checks, writes and reloads.
#include "shell/Paramgen.h"

#include "shell/ParamgenOpAuto.h"
#include "shell/ParamgenPagine.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "common/clsRimappaTastiera.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::shell {

namespace {

// Builds the settings dialog and carries values between its widgets and the table kParametri,
// whose index links a widget, its setting and its state. On construction the rules are connected,
// the tree is built and the boxes are filled from the settings, then the fiscal ones again from
// the database. Each toggle or list change runs applicaRegole, which adjusts what is enabled.
// "Chiudi" checks the values, writes settings, automatic operations and fiscal row in that order,
// and closes only if nothing failed.
constexpr int kPaginaOperazioni = 3;

// Reads a widget by its kind and fills only the fields that kind uses: text for edits, scelto for
// check boxes and radio buttons, text and row for lists. Another kind of widget, or null, gives a
// default state.
StatoControllo leggiStato(const QWidget* w)
{
    StatoControllo s;
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        s.testo = edit->text();
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        s.testo = plain->toPlainText();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        s.scelto = button->isChecked();
    else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        s.testo = combo->currentText();
        s.riga = combo->currentIndex();
    }
    return s;
}

// Counterpart of leggiStato, except that a list is set by its row alone and its text is ignored. A
// value that really changes emits the widget's signals, so connected rules run during loading too.
void scriviStato(QWidget* w, const StatoControllo& s)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(s.testo);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(s.testo);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setChecked(s.scelto);
    else if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentIndex(s.riga);
}

// The row count lets statoDaValore reject a stored row the list does not have; 0 stands for
// widgets that are not lists.
int righe(const QWidget* w)
{
    const auto* combo = qobject_cast<const QComboBox*>(w);
    return combo ? combo->count() : 0;
}

QString chiaveNodo(const QTreeWidgetItem* node)
{
    return node->data(0, Qt::UserRole).toString();
}

}  // namespace

Paramgen& Paramgen::instance() { return ui::SharedInstance<Paramgen>::get(); }

void Paramgen::Apri()
{
    Paramgen& window = instance();
    if (window.isVisible()) {
        window.raise();
        window.activateWindow();
        return;
    }
    window.exec();
}

Paramgen::Paramgen()
{
    setObjectName(QStringLiteral("Paramgen"));
    setWindowTitle(QStringLiteral("Parametri generali di configurazione"));
    m_trVwPar = new QTreeWidget(this);
    m_trVwPar->setObjectName(QStringLiteral("TrVwPar"));
    m_trVwPar->setHeaderHidden(true);
    m_trVwPar->setFixedWidth(220);
    auto* fCapt = new QFrame(this);
    fCapt->setObjectName(QStringLiteral("FCapt"));
    fCapt->setFrameShape(QFrame::StyledPanel);
    m_lCapt = new QLabel(fCapt);
    m_lCapt->setObjectName(QStringLiteral("LCapt"));
    QFont bold = m_lCapt->font();
    bold.setBold(true);
    m_lCapt->setFont(bold);
    (new QHBoxLayout(fCapt))->addWidget(m_lCapt);
    m_opAuto = new ParamgenOpAuto(this);
    m_ssTab = creaPagineParamgen(this, m_opAuto);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("Chiudi"));

    auto* right = new QVBoxLayout;
    right->addWidget(fCapt);
    right->addWidget(m_ssTab, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_trVwPar);
    body->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);
    resize(820, 520);

    connect(chiudi, &QPushButton::clicked, this, [this] { Chiudi_Click(); });
    // Both signals are needed: a click on the item that is already current changes nothing and
    // emits no currentItemChanged, while moving by keyboard emits no click.
    connect(m_trVwPar, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { TrVwPar_NodeClick(node); });
    connect(m_trVwPar, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        // The current item can become null, for instance when the tree is emptied.
        if (node)
            TrVwPar_NodeClick(node);
    });
    // Both calls look up page controls by name, so the pages must already exist. Connecting first
    // lets the values set while loading trigger the rules.
    collegaRegole();
    Form_Load();
}

Paramgen::~Paramgen() = default;

// Runs once, from the constructor. If the table of fiscal parameters has no row, reading it throws
// and the window is not built.
void Paramgen::Form_Load()
{
    common::CentraForm(*this);
    m_tastiera = new common::clsRimappaTastiera(this);
    m_tastiera->Aggancia(this, QStringLiteral("110"), QStringLiteral("44"));
    for (const CategoriaParametri& c : kCategorie) {
        auto* root = new QTreeWidgetItem(m_trVwPar, {QString::fromUtf8(c.descrizione)});
        root->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        // The leading star marks a category; TrVwPar_NodeClick relies on it to tell a category
        // from an entry that has a page.
        root->setData(0, Qt::UserRole, QLatin1Char('*') + QLatin1String(c.chiave));
        for (const VoceParametri& v : kVoci) {
            // Entries hang under the category whose key equals their chiavePadre; one that matches
            // no category does not appear in the tree.
            if (QLatin1String(v.chiavePadre) != QLatin1String(c.chiave))
                continue;
            auto* child = new QTreeWidgetItem(root, {QString::fromUtf8(v.descrizione)});
            child->setData(0, Qt::UserRole, QLatin1String(v.chiave));
            child->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        }
        root->setExpanded(true);
    }
    // OptPar1 has no row in kParametri, so nothing loads it. It is chosen beforehand because a
    // stored "N" for MONOMAND leaves OptPar0 as it is, while "S" or an empty value selects
    // OptPar0.
    findChild<QRadioButton*>(QStringLiteral("OptPar1"))->setChecked(true);
    MostraValori();
    m_opAuto->CreaStrutturaAlbero_OPAUTO();
    m_ssTab->setCurrentIndex(0);
    // Selecting the first category fires currentItemChanged, which moves on to its first entry and
    // sets caption and page.
    m_trVwPar->setCurrentItem(m_trVwPar->topLevelItem(0));
    // The bound boxes show the row of PARAMETRI, not the copies kept in ordivo.ini.
    const auto fiscali = LeggiParametriFiscali(common::DbPrincipale);
    // This has to follow MostraValori, which would otherwise overwrite these boxes. Each key in
    // kCampiFiscali must also be in kParametri: a missing one gives index -1, and at() throws.
    for (std::size_t i = 0; i < kCampiFiscali.size(); ++i)
        scriviStato(controllo(indiceParametro(kCampiFiscali[i].chiave)), {fiscali[i]});
}

// The names in kParametri must match the object names given to the page widgets; a name that
// matches none yields null.
QWidget* Paramgen::controllo(int indice) const
{
    return findChild<QWidget*>(QString::fromLatin1(kParametri.at(indice).Controllo));
}

// A click on a category goes on to its first entry and shows both names, as in "Category - Entry".
// An entry shows its own name only.
void Paramgen::TrVwPar_NodeClick(QTreeWidgetItem* node)
{
    QString prefisso;
    if (chiaveNodo(node).startsWith(u'*')) {
        prefisso = node->text(0) + QStringLiteral(" - ");
        if (QTreeWidgetItem* first = node->child(0)) {
            // Without the blocker, setCurrentItem would emit currentItemChanged and run this
            // method again for the child.
            const QSignalBlocker blocker(m_trVwPar);
            m_trVwPar->setCurrentItem(first);
            m_trVwPar->scrollToItem(first);
            node = first;
        }
    }
    m_lCapt->setText(prefisso + node->text(0));
    // A key without a page gives -1 and leaves the shown page alone, as with a category that has
    // no entries.
    if (const int pagina = PaginaDaChiave(chiaveNodo(node)); pagina >= 0)
        m_ssTab->setCurrentIndex(pagina);
}

void Paramgen::MostraValori()
{
    const std::vector<QString> valori = LeggiValori();
    for (int i = 0; i < kNumeroParametri; ++i) {
        QWidget* w = controllo(i);
        // The present state goes in as well, because statoDaValore keeps it when the stored value
        // is unusable.
        scriviStato(w, statoDaValore(kParametri[i], valori[i], leggiStato(w), righe(w)));
    }
    bool ok = false;
    const int modo = LeggiModoEmail().toInt(&ok);
    // Only 0, 1 and 2 have a radio button; with other text or numbers the present choice stays.
    if (ok && modo >= 0 && modo <= 2)
        findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(modo))->setChecked(true);
    // A setter that finds its value already in place emits no signal, so the rules are applied
    // once explicitly.
    applicaRegole();
}

void Paramgen::collegaRegole()
{
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        connect(b, &QAbstractButton::toggled, this, [this] { applicaRegole(); });
    for (QComboBox* c : m_ssTab->findChildren<QComboBox*>())
        connect(c, &QComboBox::currentIndexChanged, this, [this] { applicaRegole(); });
    // Invoices by totals switch the whole program at once, saved or not.
    connect(findChild<QCheckBox*>(QStringLiteral("ChkPar8")), &QCheckBox::toggled, this,
            [](bool on) { settings::ParametriIni.FattureATotale = on; });
    auto* campi = findChild<QPushButton*>(QStringLiteral("PulsOF0"));
    auto* stampe = findChild<QPushButton*>(QStringLiteral("PulsOF1"));
    // The callbacks are tested only here, during construction. They must be set before the dialog
    // is created, or the buttons stay disabled.
    campi->setEnabled(bool(mostraCampiPers));
    stampe->setEnabled(bool(apriStampePers));
    connect(campi, &QPushButton::clicked, this, [] { mostraCampiPers(); });
    connect(stampe, &QPushButton::clicked, this, [] { apriStampePers(QString()); });
}

// Recomputes the enabled state from the current choices and changes no value. A disabled control
// therefore keeps its content, which is still checked and saved.
void Paramgen::applicaRegole()
{
    const auto checked = [this](const char* name) {
        return findChild<QAbstractButton*>(QString::fromLatin1(name))->isChecked();
    };
    const auto enable = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names)
            findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(on);
    };
    enable({"ChkPar0", "ChkPar1", "ChkPar4", "ChkPar5", "ChkPar7"}, !checked("ChkPar8"));
    // OptPar1 opens the boxes of ENAS2 and ENAS2P and closes those of ENAS1 and ENAS1P; without it
    // the reverse holds.
    const bool pluri = checked("OptPar1");
    enable({"TxtPar2", "TxtPar6"}, pluri);
    enable({"TxtPar1", "TxtPar5"}, !pluri);
    // The comparison is with the visible text, so renaming this list item would keep CmbModVis
    // disabled.
    const bool planning =
        findChild<QComboBox*>(QStringLiteral("CmbTipoVis"))->currentText() == u"Planning";
    enable({"CmbModVis", "LblModVis"}, planning);
    const bool outlook = findChild<QComboBox*>(QStringLiteral("cmbEmail"))->currentIndex() == 1;
    enable({"Option1_0", "Option1_1", "Option1_2"}, outlook);
    const bool chkOutlook = checked("ChkOutlook");
    enable({"TxInd", "TxSMTP", "TxPOP3", "TxUser", "ChkAutentic", "TxPortaSMTP", "TxPortaPop"},
           !chkOutlook);
    // The credentials need both conditions: with ChkAutentic ticked they open, but ticking
    // ChkOutlook closes them again.
    enable({"TxUt", "Txpw"}, !chkOutlook && checked("ChkAutentic"));
}

// Element i belongs to kParametri[i]; checking and saving rely on this order, so no control may be
// skipped.
std::vector<StatoControllo> Paramgen::statiControlli() const
{
    std::vector<StatoControllo> stati;
    for (int i = 0; i < kNumeroParametri; ++i)
        stati.push_back(leggiStato(controllo(i)));
    return stati;
}

bool Paramgen::ControllaValori()
{
    // The qualifier selects the free function; the plain name would find this member instead.
    const std::optional<int> errato = shell::ControllaValori(statiControlli());
    if (!errato)
        return true;
    const DescrittoreParametro& d = kParametri.at(*errato);
    ui::prompter().msgBox(messaggioValoreNonValido(d), ui::vbInformation);
    // The page is switched first so that the wrong field is visible when it receives the focus. A
    // disabled field gets the message and the page, but no focus.
    m_ssTab->setCurrentIndex(d.Pannello);
    if (QWidget* w = controllo(*errato); w->isEnabled())
        w->setFocus();
    return false;
}

void Paramgen::SalvaDati()
{
    // Stays -1 when none of the three buttons is checked, which makes the saving function leave
    // the stored mode untouched.
    int modo = -1;
    for (int i = 0; i < 3 && modo < 0; ++i) {
        if (findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(i))->isChecked())
            modo = i;
    }
    shell::SalvaDati(statiControlli(), modo);
}

void Paramgen::Chiudi_Click()
{
    try {
        // Checking comes before every write, since the saving functions unwrap the converted
        // numbers without testing them.
        if (!ControllaValori())
            return;
        SalvaDati();
        m_opAuto->editor().Scrivi();
        // The writes are separate steps: if this one throws, the settings written above stay
        // written, and pressing "Chiudi" again repeats all of them.
        ScriviParametriFiscali(common::DbPrincipale, statiControlli());
    } catch (const std::exception&) {
        // The window stays open, so the user can correct or try again.
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        return;
    }
    accept();
}

}  // namespace ordivo::shell
