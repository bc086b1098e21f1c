// User and password administration window: widgets in, the store's rules out.
#include "shell/FPassWord_Qel.h"

#include "shell/AbilitaLogic.h"
#include "common/OpenOnDesktop.h"
#include "common/ProgramState.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace ordivo::shell {

namespace {

const QString kMasked = QStringLiteral("********");

// Applies the password key filter to a line edit; false lets the key through unchanged.
bool filterPasswordKey(QLineEdit* edit, QKeyEvent* key)
{
    if (key->key() == Qt::Key_Backspace || key->text().isEmpty())
        return false;
    const QChar typed = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
        ? QChar(u'\r') : key->text().at(0);
    const QChar accepted = filtraTastoPassword(typed, static_cast<int>(edit->text().size()));
    if (!accepted.isNull() && accepted != u'\r')
        edit->insert(QString(accepted));
    return true;
}

// The grid's cell editors: passwords start empty (a new one is typed), names refuse "/".
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setProperty("column", index.column());
        edit->installEventFilter(this->parent());
        Q_UNUSED(option);
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* edit = static_cast<QLineEdit*>(editor);
        edit->setText(index.column() == 1 ? QString() : index.data().toString());
    }
};

}  // namespace

FPassWord_Qel::FPassWord_Qel()
{
    setObjectName(QStringLiteral("FPassWord_Qel"));
    setWindowTitle(QStringLiteral("Gestione Password di Accesso"));
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_aggiungi = toolbar->addAction(QStringLiteral("Aggiungi"), this, [this] { aggiungi(); });
    m_aggiungi->setToolTip(QStringLiteral("Aggiungi nuova password"));
    m_elimina = toolbar->addAction(QStringLiteral("Elimina"), this, [this] { elimina(); });
    m_elimina->setToolTip(QStringLiteral("Elimina password selezionata"));
    toolbar->addAction(QStringLiteral("Help"), this, [] {
        common::openGuidePage({QStringLiteral("Manuale2008"), QStringLiteral("agenti.htm")},
                              ui::prompter());
    });
    toolbar->addAction(QStringLiteral("Exit"), this, [this] { close(); });

    ChkPwd = new QCheckBox(QStringLiteral(" Abilita accesso tramite password"), this);
    ChkMskPwd = new QCheckBox(QStringLiteral(" Maschera password amministratore"), this);
    ChkPwdUt = new QCheckBox(QStringLiteral("Abilta password utenti"), this);
    ModWeb = new QCheckBox(
        QStringLiteral("Modalità di accesso \"restritcted\" (solo lettura per utenti)"), this);
    TxtPwdAdmin = new QLineEdit(this);
    TxtPwdAdminLight = new QLineEdit(this);
    for (QLineEdit* box : {TxtPwdAdmin, TxtPwdAdminLight}) {
        box->setMaxLength(kPasswordMaxLength);
        box->setPlaceholderText(QStringLiteral("(invariata)"));
        box->installEventFilter(this);
    }
    ChkPwd->setObjectName(QStringLiteral("ChkPwd"));
    ChkMskPwd->setObjectName(QStringLiteral("ChkMskPwd"));
    ChkPwdUt->setObjectName(QStringLiteral("ChkPwdUt"));
    ModWeb->setObjectName(QStringLiteral("ModWeb"));
    TxtPwdAdmin->setObjectName(QStringLiteral("TxtPwdAdmin"));
    TxtPwdAdminLight->setObjectName(QStringLiteral("TxtPwdAdminLight"));

    Grid = new QTableWidget(0, 3, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels(
        {QStringLiteral("Nome Utente"), QStringLiteral("Password"), QStringLiteral("Cod.Agente")});
    QFont bold = Grid->horizontalHeader()->font();
    bold.setBold(true);
    Grid->horizontalHeader()->setFont(bold);
    Grid->setItemDelegate(new CellDelegate(this));
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    MnPu = new QMenu(this);

    auto* form = new QFormLayout;
    form->addRow(ChkPwd);
    form->addRow(ChkMskPwd);
    form->addRow(QStringLiteral("accesso completo"), TxtPwdAdmin);
    form->addRow(QStringLiteral("Password admin light"), TxtPwdAdminLight);
    form->addRow(new QLabel(
        QStringLiteral("accesso a tutti i documenti escluse fatture provvigioni"), this));
    form->addRow(ChkPwdUt);
    form->addRow(ModWeb);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(new QLabel(QStringLiteral("Menu password di accesso al programma"), this));
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral(
        "Per immettere un subagente utilizzare il tasto destro del mouse."), this));
    layout->addWidget(Grid);

    connect(ChkPwd, &QCheckBox::clicked, this, [this] { ChkPwd_Click(true); });
    connect(ChkPwdUt, &QCheckBox::clicked, this, [this] { ChkPwdUt_Click(); });
    connect(ChkMskPwd, &QCheckBox::clicked, this, [this] { ChkMskPwd_Click(); });
    connect(Grid, &QTableWidget::cellChanged, this,
            [this](int row, int column) { cellaCambiata(row, column); });
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (Grid->currentRow() != -1)
            MnPu->popup(Grid->viewport()->mapToGlobal(pos));
    });
    Form_Load();
}

FPassWord_Qel& FPassWord_Qel::Apri()
{
    FPassWord_Qel& window = ui::SharedInstance<FPassWord_Qel>::get();
    window.show();
    return window;
}

void FPassWord_Qel::Form_Load()
{
    MnPu->addAction(QStringLiteral("- LISTA SUB_AGENTI -"));
    MnPu->addSeparator();
    if (common::DbPrincipale.isOpen()) {
        for (const auto& [name, code] : elencoAgenti(common::DbPrincipale))
            MnPu->addAction(name, this, [this, name, code] { sottoAgente(name, code); });
    }
    m_store = openStore(settings::PathProgramma);
    CreaFlagAccessoRistretto(m_store);
    m_rows = caricaUtenti(m_store);
    riempiGriglia();
    m_stored = readSwitches(m_store);
    ChkPwd->setChecked(m_stored.MSysAbilitato);
    ChkMskPwd->setChecked(true);
    ChkPwdUt->setChecked(m_stored.MSysPwdUt);
    ModWeb->setChecked(m_stored.MSysWeb);
    ChkMskPwd_Click();
    // The loaded state gets the enabling rules; the reminder comes when the system is off.
    const bool userPasswords = ChkPwdUt->isChecked();
    ChkPwd_Click(true);
    ChkPwdUt->setChecked(userPasswords);
    ChkPwdUt_Click();
}

void FPassWord_Qel::ChkPwd_Click(bool showReminder)
{
    const bool on = ChkPwd->isChecked();
    if (!on && showReminder)
        ui::prompter().msgBox(QString::fromUtf8(kPromemoriaPassword), ui::vbOKOnly,
                              QString());
    for (QWidget* w : {static_cast<QWidget*>(ChkMskPwd), static_cast<QWidget*>(TxtPwdAdmin),
                       static_cast<QWidget*>(ChkPwdUt)})
        w->setEnabled(on);
    ChkPwdUt->setChecked(on);
    ChkPwdUt_Click();
}

void FPassWord_Qel::ChkPwdUt_Click()
{
    const bool on = ChkPwdUt->isChecked();
    Grid->setEnabled(on);
    m_aggiungi->setVisible(on);
    m_elimina->setVisible(on);
}

void FPassWord_Qel::ChkMskPwd_Click()
{
    const auto mode = ChkMskPwd->isChecked() ? QLineEdit::Password : QLineEdit::Normal;
    TxtPwdAdmin->setEchoMode(mode);
    TxtPwdAdminLight->setEchoMode(mode);
}

void FPassWord_Qel::riempiGriglia()
{
    m_filling = true;
    Grid->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        const UserEdit& row = m_rows[static_cast<size_t>(r)];
        const QString cells[] = {row.NmUtente, row.hasPassword() ? kMasked : QString(), row.CODAGE};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c < 2)
                item->setTextAlignment(Qt::AlignCenter);
            Grid->setItem(r, c, item);
        }
    }
    m_filling = false;
}

void FPassWord_Qel::cellaCambiata(int row, int column)
{
    if (m_filling || row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    UserEdit& edit = m_rows[static_cast<size_t>(row)];
    const QString text = Grid->item(row, column)->text();
    if (const QString message = validaCella(column, text); !message.isEmpty()) {
        ui::prompter().msgBox(message, ui::vbOKOnly, QString());
        riempiGriglia();
        return;
    }
    if (column == 0)
        edit.NmUtente = text;
    else if (column == 1)
        edit.newPassword = text;
    else
        edit.CODAGE = text.left(4);
    salvaRighe();
}

void FPassWord_Qel::salvaRighe()
{
    salvaUtenti(m_store, m_rows);
    m_rows = caricaUtenti(m_store);
    riempiGriglia();
}

void FPassWord_Qel::aggiungi()
{
    m_rows.push_back({QStringLiteral("Nome"), QString(), QString::fromLatin1(kPasswordSegnaposto),
                      QString()});
    salvaRighe();
}

void FPassWord_Qel::elimina()
{
    const int row = Grid->currentRow();
    if (m_rows.empty() || row < 0)
        return;
    if (ui::prompter().msgBox(QStringLiteral("Eliminazione Confermata ?"),
                              ui::vbYesNo | ui::vbExclamation, QString()) != ui::vbYes)
        return;
    m_rows.erase(m_rows.begin() + row);
    salvaRighe();
}

void FPassWord_Qel::sottoAgente(const QString& name, const QString& code)
{
    const int row = Grid->currentRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    m_rows[static_cast<size_t>(row)].NmUtente = name;
    m_rows[static_cast<size_t>(row)].CODAGE = code;
    salvaRighe();
    Grid->setCurrentCell(row, 0);
}

bool FPassWord_Qel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return false;
    if (edit == TxtPwdAdmin || edit == TxtPwdAdminLight)
        return filterPasswordKey(edit, key);
    const int column = edit->property("column").toInt();
    if (column == 1)
        return key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter
            && filterPasswordKey(edit, key);
    if (column == 0 && !key->text().isEmpty())
        return !carattereNomeAccettato(key->text().at(0));
    return false;
}

void FPassWord_Qel::closeEvent(QCloseEvent* event)
{
    const bool adminPresent = !TxtPwdAdmin->text().isEmpty() || !m_stored.MSysPwdAdmin.isEmpty();
    if (const QString refusal = chiusuraRifiutata(ChkPwd->isChecked(), adminPresent);
        !refusal.isEmpty()) {
        ui::prompter().msgBox(refusal, ui::vbCritical, QStringLiteral("Attenzione"));
        event->ignore();
        TxtPwdAdmin->setFocus();
        return;
    }
    salvaRighe();
    StoreSwitches switches = m_stored;
    switches.MSysAbilitato = ChkPwd->isChecked();
    switches.MSysPwdUt = ChkPwdUt->isChecked();
    switches.MSysWeb = ModWeb->isChecked();
    writeSwitches(m_store, switches, TxtPwdAdmin->text(), TxtPwdAdminLight->text());
    m_store.close();
    event->accept();
}

}  // namespace ordivo::shell
