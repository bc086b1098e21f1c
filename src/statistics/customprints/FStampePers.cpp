// The custom prints window.
#include "statistics/customprints/FStampePers.h"

#include "statistics/customprints/FStampePersLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// Installs and removes customized report files, for general use or for one firm, and packages
// listed on a second tab. Apri loads the firms and both lists, then runs the shared window
// modally. The radio buttons and the firm combo decide CartellaStampe, which AggiornaStatoStampe
// recomputes and which importing or removing a report then uses; packages work on CartellaBase
// instead. InApertura holds back status updates until opening is complete. Toolbar keys arrive in
// premuto, which chooses the report or package action by the current tab.
const QList<common::TastoScheda> kTasti{
    {"Carica", "Carica", "Carica stampe personalizzate"},
    {"Rimuovi", "Elimina", "Rimuovi stampe personalizzate"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};

QIcon icona(bool si)
{
    return QApplication::style()->standardIcon(si ? QStyle::SP_DialogYesButton
                                                  : QStyle::SP_DialogNoButton);
}

QTreeWidget* lista(const QString& nome, const QString& prima, QWidget* parent)
{
    auto* l = Nominato(new QTreeWidget(parent), nome);
    l->setRootIsDecorated(false);
    l->setHeaderLabels({prima, QStringLiteral("Stato")});
    // Holds only until larghezze recalculates it from the real width.
    l->setColumnWidth(0, 400);
    return l;
}

// Columns 0.8 and 0.2 of the list's width less the scroll bar's room.
void larghezze(QTreeWidget* l)
{
    // The bound stops a list narrower than 20 pixels from giving negative widths. A viewport of
    // 420 leaves 400, split into 320 and 80.
    const int netta = std::max(0, l->viewport()->width() - 20);
    l->setColumnWidth(0, netta * 8 / 10);
    l->setColumnWidth(1, netta * 2 / 10);
}

}  // namespace

FStampePers& FStampePers::instance() { return ui::SharedInstance<FStampePers>::get(); }

void FStampePers::Apri(const QString& pCodDit)
{
    FStampePers& w = instance();
    // While this is set, OptTipo_Click skips its refresh, so the status is worked out once, after
    // the folder, lists and firm are all in place.
    w.InApertura = true;
    w.m_ditte->carica(LeggiVoci(common::DbPrincipale,
                                QStringLiteral("SELECT COD,RAGSOC FROM FORNIT ORDER BY RAGSOC"),
                                QStringLiteral("COD"), QStringLiteral("RAGSOC")));
    common::CentraForm(w);
    // Must be set before InizializzaListe, which looks for the packages in this folder.
    w.CartellaBase = statistics::CartellaBase();
    w.InizializzaListe();
    const int tipo = pCodDit.isEmpty() ? 0 : 1;
    // setChecked does not emit clicked, so the handler is called by hand to set up the tabs.
    w.OptTipo[tipo]->setChecked(true);
    w.OptTipo_Click(tipo);
    if (!pCodDit.isEmpty())
        w.m_ditte->posiziona(pCodDit);  // a code no firm has leaves the combo as it was
    // Cleared before the first refresh, so that later clicks update the status themselves.
    w.InApertura = false;
    w.AggiornaStatoStampe();
    w.exec();
}

FStampePers::FStampePers()
{
    setObjectName(QStringLiteral("FStampePers"));
    // Closing deletes the window, so a reference from instance() must not be used once exec has
    // returned.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gestione stampe personalizzate"));
    QToolBar* barra = common::createKeyedToolbar(
        this, kTasti, [](const QString&) { return true; },
        [this](const QString& chiave) { premuto(chiave); });
    auto* testa = Nominato(new QLabel(QStringLiteral("Menu stampe personalizzate"), this),
                           QStringLiteral("LTitolo"));
    OptTipo[0] = Nominato(new QRadioButton(QStringLiteral("Generali"), this),
                          QStringLiteral("OptTipo0"));
    OptTipo[1] = Nominato(new QRadioButton(QStringLiteral("Ditta"), this),
                          QStringLiteral("OptTipo1"));
    auto* combo = Nominato(new QComboBox(this), QStringLiteral("DbCmbForn"));
    m_ditte = new FiltroLista(OptTipo[1], combo, this);
    // clicked reports user action only, not setChecked. The index is captured by value because the
    // loop variable is gone when the lambda runs.
    for (int i = 0; i < 2; ++i)
        connect(OptTipo[i], &QRadioButton::clicked, this, [this, i] { OptTipo_Click(i); });
    // activated also fires only for a choice made by the user, so positioning the combo in code
    // needs an explicit refresh.
    connect(combo, &QComboBox::activated, this, [this] {
        if (!InApertura)
            AggiornaStatoStampe();
    });
    SSTab = Nominato(new QTabWidget(this), QStringLiteral("SSTab"));
    LvwStampe = lista(QStringLiteral("LvwStampe"), QStringLiteral("Tipo Stampa"), SSTab);
    LVwStat = lista(QStringLiteral("LVwStat"), QStringLiteral("Nome Stampa"), SSTab);
    SSTab->addTab(LvwStampe, QStringLiteral("Standard"));
    // The doubled ampersand shows as one; a single one would mark a shortcut key.
    SSTab->addTab(LVwStat, QStringLiteral("Statistiche && altro"));
    auto* riga = new QHBoxLayout;
    riga->addWidget(OptTipo[0]);
    riga->addWidget(OptTipo[1]);
    riga->addWidget(combo, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(testa);
    l->addLayout(riga);
    l->addWidget(SSTab, 1);
    resize(560, 420);
}

void FStampePers::InizializzaListe()
{
    LvwStampe->clear();
    // Rows follow the order of kStampeSostituibili, and ImportaStampa uses the row number as an
    // index into that table, so this list must not be sorted or filtered.
    for (const StampaSostituibile& s : kStampeSostituibili) {
        auto* it = new QTreeWidgetItem(LvwStampe, {QString::fromUtf8(s.testo), QString()});
        // The file name is kept in the item's data, where the status check and the removal read it
        // back.
        it->setData(0, Qt::UserRole, QString::fromLatin1(s.file));
    }
    LVwStat->clear();
    for (const Pacchetto& p : ElencoPacchetti(CartellaBase, ui::prompter())) {
        auto* it = new QTreeWidgetItem(LVwStat, {p.descrizione, QStringLiteral("Attiva")});
        it->setIcon(0, icona(true));
        // RimuoviPacchetto takes the folder to delete from here, not from the visible description.
        it->setData(0, Qt::UserRole, p.cartella);
    }
    larghezze(LvwStampe);
    larghezze(LVwStat);
}

void FStampePers::OptTipo_Click(int i)
{
    // Packages belong to the general choice only. For a firm the first tab is brought forward, so
    // premuto cannot act on the disabled one.
    SSTab->setTabEnabled(1, i == 0);
    if (i == 1)
        SSTab->setCurrentIndex(0);
    if (!InApertura)
        AggiornaStatoStampe();
}

void FStampePers::segna(int riga, bool attiva)
{
    QTreeWidgetItem* it = LvwStampe->topLevelItem(riga);
    // The word "Assente" is also read back by RimuoviStampa to tell whether there is a file to
    // delete, so both places must use the same text.
    it->setText(1, attiva ? QStringLiteral("Attiva") : QStringLiteral("Assente"));
    it->setIcon(0, icona(attiva));
}

void FStampePers::AggiornaStatoStampe()
{
    // May hold nothing when no firm is current; an empty key is then passed on.
    const auto ditta = m_ditte->corrente();
    // The namespace is spelled out because the member of the same name would hide the function.
    // This assignment has to precede the loop, which tests each file against the new folder.
    CartellaStampe = OptTipo[0]->isChecked()
                         ? CartellaBase
                         : statistics::CartellaStampe(CartellaBase,
                                                      ditta ? ditta->chiave : QString());
    for (int r = 0; r < LvwStampe->topLevelItemCount(); ++r)
        segna(r, StampaAttiva(CartellaStampe,
                              LvwStampe->topLevelItem(r)->data(0, Qt::UserRole).toString()));
    // Gives the toolbar a current row, without which premuto ignores the commands of the first
    // tab. Each refresh therefore moves the selection back to the top.
    if (LvwStampe->topLevelItemCount())
        LvwStampe->setCurrentItem(LvwStampe->topLevelItem(0));
}

void FStampePers::premuto(const QString& chiave)
{
    // Handled before the selection check, so the window can be closed even when no row is current.
    if (chiave == u"Exit") {
        close();
        return;
    }
    const bool standard = SSTab->currentIndex() == 0;
    // Ensures the report actions have a current item, which they use without checking. It also
    // stops Help on this tab, while the package tab passes through and does its own check.
    if (standard && !LvwStampe->currentItem())
        return;
    if (chiave == u"Help")
        common::ApriGuida(QStringLiteral("Manuale2008/mandanti.htm"));
    else if (chiave == u"Carica")
        standard ? ImportaStampa() : ImportaPacchetto();
    else if (chiave == u"Rimuovi")
        standard ? RimuoviStampa() : RimuoviPacchetto();
}

void FStampePers::ImportaStampa()
{
    const int riga = LvwStampe->indexOfTopLevelItem(LvwStampe->currentItem());
    // The row is a valid index only because the list was filled from this table in order and
    // premuto has ruled out a missing selection.
    const StampaSostituibile& s = kStampeSostituibili[std::size_t(riga)];
    ui::FileDialogRequest r;
    r.title = QStringLiteral("Scegliere il file contenente la stampa personalizzata.");
    r.filter = QStringLiteral("File Crystal Report (*.rpt)|*.rpt|Tutti i file (*.*)|*.*");
    r.fileName = QString::fromLatin1(s.file);
    r.mustExist = true;
    const auto scelto = ui::prompter().openFile(r);
    // Cancelling the dialog leaves everything as it was.
    if (!scelto)
        return;
    QString errore;
    // Qualified because this method hides the free function of the same name. Only Importata marks
    // the row as active; Annullata ends without a message, and the text in errore is shown only
    // for Fallita.
    switch (statistics::ImportaStampa(*scelto, CartellaStampe, s, ui::prompter(), errore)) {
    case EsitoImportazione::Coincidenti:
        ui::prompter().msgBox(QString::fromUtf8(kMsgCoincidenti));
        break;
    case EsitoImportazione::Fallita:
        ui::prompter().msgBox(QString::fromUtf8(kMsgProblemiImportazione) + errore);
        break;
    case EsitoImportazione::Importata:
        segna(riga, true);
        ui::prompter().msgBox(QString::fromUtf8(s.testo) + QStringLiteral(" correttamente importata."),
                              ui::vbInformation);
        break;
    case EsitoImportazione::Annullata: break;
    }
}

void FStampePers::RimuoviStampa()
{
    QTreeWidgetItem* it = LvwStampe->currentItem();
    // A report without a file has nothing to delete, so the question is not asked.
    if (it->text(1) == u"Assente")
        return;
    const int riga = LvwStampe->indexOfTopLevelItem(it);
    // Any answer other than Yes leaves the file in place.
    if (ui::prompter().msgBox(QStringLiteral("Eliminare definitivamente la ") + it->text(0)
                                  + QStringLiteral(" personalizzata ?"),
                              ui::vbInformation | ui::vbYesNo)
        != ui::vbYes)
        return;
    QFile file(FileInCartella(CartellaStampe, it->data(0, Qt::UserRole).toString()));
    // Owner write permission is added to the existing ones first, because Windows can refuse to
    // delete a read-only file.
    QFile::setPermissions(file.fileName(), file.permissions() | QFileDevice::WriteOwner);
    // After a failed removal the row stays "Attiva".
    if (!file.remove()) {
        ui::prompter().msgBox(QStringLiteral("Problemi durante l'eliminazione del file: ")
                              + file.errorString());
        return;
    }
    // The row itself remains, since the list shows every replaceable report whether or not its
    // file is present.
    segna(riga, false);
}

void FStampePers::ImportaPacchetto()
{
    ui::FileDialogRequest r;
    r.title = QStringLiteral("Scegliere il file contenente la stampa personalizzata.");
    r.filter = QStringLiteral("File stampe personalizzate (*.ovk)|*.ovk|Tutti i file (*.*)|*.*");
    r.mustExist = true;
    const auto scelto = ui::prompter().openFile(r);
    if (!scelto)
        return;
    ui::ImpostaClessidra(true);
    const Installazione esito = InstallaPacchetto(CartellaBase, *scelto);
    // The wait cursor is switched off before any message box appears.
    ui::ImpostaClessidra(false);
    // Two outcomes are tested and the rest count as success, so a new failure value in
    // EsitoPacchetto would need its own branch here.
    if (esito.esito == EsitoPacchetto::SlotEsauriti) {
        ui::prompter().msgBox(QString::fromUtf8(kMsgLimitePacchetti));
    } else if (esito.esito == EsitoPacchetto::Corrotto) {
        ui::prompter().msgBox(QString::fromUtf8(kMsgPacchettoCorrotto) + u'\r' + esito.errore);
    } else {
        // Adds the package at the end without reading the folder again, so text, icon and stored
        // folder must match what InizializzaListe sets.
        auto* it = new QTreeWidgetItem(LVwStat, {esito.pacchetto.descrizione,
                                                 QStringLiteral("Attiva")});
        it->setIcon(0, icona(true));
        it->setData(0, Qt::UserRole, esito.pacchetto.cartella);
    }
}

void FStampePers::RimuoviPacchetto()
{
    QTreeWidgetItem* it = LVwStat->currentItem();
    // Needed here because premuto checks the selection for the first tab only.
    if (!it)
        return;
    if (ui::prompter().msgBox(QStringLiteral("Eliminare la personalizzazione selezionata ?"),
                              ui::vbInformation | ui::vbYesNo)
        != ui::vbYes)
        return;
    const QString cartella = it->data(0, Qt::UserRole).toString();
    // A row without a folder name causes no deletion and stays in the list.
    if (!cartella.isEmpty()) {
        if (!CancellaCartella(CartellaBase, cartella))
            ui::prompter().msgBox(QStringLiteral("Problemi durante l'eliminazione di ") + cartella,
                                  ui::vbInformation);
        // Destroying the item also takes it out of its tree, so no separate removal is needed; the
        // pointer is invalid afterwards.
        delete it;
    }
}

}  // namespace ordivo::statistics
