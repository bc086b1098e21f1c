// The textile sampling and production choices window.
#include "statistics/textile/FTess_St_Camp.h"

#include "statistics/textile/FTess_St_CampLogic.h"
#include "statistics/textile/TessutiStampa.h"
#include "statistics/frame/StatisticsFrame.h"

#include "masterdata/clientsearch/FRicercaCli.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::statistics {

FTess_St_Camp& FTess_St_Camp::instance() { return ui::SharedInstance<FTess_St_Camp>::get(); }

// CaricaTabelle runs at each opening, so the lists are fresh and the client selection starts
// empty. Nothing may use w after exec(): with WA_DeleteOnClose, Qt destroys the dialog as exec
// returns.
void FTess_St_Camp::Apri()
{
    FTess_St_Camp& w = instance();
    common::CentraForm(w);
    w.CaricaTabelle();
    w.exec();
}

FTess_St_Camp::FTess_St_Camp()
{
    setObjectName(QStringLiteral("FTess_St_Camp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Attività su ordinato (Campionature,Produzione...)"));
    // PulsSelCli_Click reaches the client search through this callable. The contract is a list
    // whose first item is "S" when confirmed, followed by the client codes, with the readable text
    // left in descrizione.
    RichiestaClienti = [](QString& descrizione) {
        return masterdata::FRicercaCli::instance().RichiestaCodice(descrizione);
    };
    auto* sel = Nominato(new QGroupBox(this), QStringLiteral("FrmSel"));
    auto* g = new QGridLayout(sel);
    g->addWidget(new QLabel(QStringLiteral("Stagione"), sel), 0, 0);
    DbCmbSel = Nominato(new QComboBox(sel), QStringLiteral("DbCmbSel"));
    g->addWidget(DbCmbSel, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Intestazione agenzia"), sel), 1, 0);
    txtAgz = Nominato(new QPlainTextEdit(sel), QStringLiteral("txtAgz"));
    txtAgz->setFixedHeight(60);
    g->addWidget(txtAgz, 1, 1);
    auto* cambia = Nominato(new QToolButton(sel), QStringLiteral("PulsCambiaAgz"));
    cambia->setText(QStringLiteral("…"));
    cambia->setToolTip(QStringLiteral("Cambia agenzia"));
    connect(cambia, &QToolButton::clicked, this, [this] { PulsCambiaAgz_Click(); });
    g->addWidget(cambia, 1, 2);
    ChkOpt[0] = Nominato(new QCheckBox(QStringLiteral("Seleziona clienti"), sel),
                         QStringLiteral("ChkOpt0"));
    ChkOpt[1] = Nominato(new QCheckBox(QStringLiteral("Crea tabella completa "), sel),
                         QStringLiteral("ChkOpt1"));
    ChkOpt[1]->setToolTip(
        QStringLiteral("Inserisce anche i riferimenti a clienti/linee/ditte senza ordini"));
    // clicked fires on the user's action, not on setChecked, so ticking the box from code would
    // not run the handler that shows the button and empties the selection.
    connect(ChkOpt[0], &QCheckBox::clicked, this, [this] { ChkOpt0_Click(); });
    g->addWidget(ChkOpt[0], 2, 0);
    g->addWidget(ChkOpt[1], 2, 1);
    txtSelCli = Nominato(new QPlainTextEdit(sel), QStringLiteral("txtSelCli"));
    txtSelCli->setReadOnly(true);
    txtSelCli->setFixedHeight(50);
    // The disabled box and the hidden button below match the unticked ChkOpt[0]; the handler that
    // keeps them in step runs only after a click.
    txtSelCli->setEnabled(false);
    g->addWidget(txtSelCli, 3, 0, 1, 2);
    PulsSelCli = Nominato(new QPushButton(QStringLiteral(">>"), sel), QStringLiteral("PulsSelCli"));
    PulsSelCli->setToolTip(QStringLiteral("Richiama ricerca avanzata"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then open
    // the client search.
    PulsSelCli->setAutoDefault(false);
    PulsSelCli->setVisible(false);
    connect(PulsSelCli, &QPushButton::clicked, this, [this] { PulsSelCli_Click(); });
    g->addWidget(PulsSelCli, 3, 2);

    LvwDitte = Nominato(new QTreeWidget(this), QStringLiteral("LvwDitte"));
    LvwDitte->setRootIsDecorated(false);
    LvwDitte->setContextMenuPolicy(Qt::CustomContextMenu);
    MnPU = Nominato(new QMenu(this), QStringLiteral("MnPU"));
    const QString voci[2] = {QStringLiteral("Solo questa"), QStringLiteral("Tutte")};
    for (int i = 0; i < 2; ++i) {
        QAction* a = MnPU->addAction(voci[i]);
        a->setObjectName(QStringLiteral("MnSel") + QString::number(i));
        // The index is captured by value because the handler runs long after the loop; 0 means
        // only the current firm, 1 all of them.
        connect(a, &QAction::triggered, this, [this, i] { MnSel_Click(i); });
    }
    connect(LvwDitte, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { MnPU->popup(LvwDitte->viewport()->mapToGlobal(p)); });

    LStato = Nominato(new QLabel(QStringLiteral("Estrazione dati in corso ..."), this),
                      QStringLiteral("LStato"));
    LStato->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        PBar[i] = Nominato(new QProgressBar(this), QStringLiteral("PBar") + QString::number(i));
        PBar[i]->setVisible(false);
    }
    // Comes after LStato has been created, since the pointer is handed over here.
    auto* puls = CreaFrmPuls(this, [this] { Stampa(); }, LStato);

    auto* l = new QVBoxLayout(this);
    l->addWidget(sel);
    l->addWidget(new QLabel(QStringLiteral("Ditte Selezionate"), this));
    l->addWidget(LvwDitte, 1);
    l->addWidget(PBar[0]);
    l->addWidget(PBar[1]);
    l->addWidget(puls);
    resize(560, 560);
}

// Refills seasons, agency headings and firms, then empties the stored client selection together
// with the box that describes it. Ticks and agency edits from before are lost.
void FTess_St_Camp::CaricaTabelle()
{
    db::Database& db = common::DbPrincipale;
    DbCmbSel->clear();
    for (const VoceLista& v : LeggiVoci(db, QStringLiteral("SELECT DESCR FROM STAGIONI ORDER BY DESCR"),
                                        QStringLiteral("DESCR"), QStringLiteral("DESCR")))
        DbCmbSel->addItem(v.nome);
    DbCmbSel->setCurrentIndex(DbCmbSel->count() ? 0 : -1);
    m_agenzie.clear();
    {
        db::Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM AGENZIA ORDER BY COD"),
                             db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            m_agenzie << TestoAgenzia(rs.value("RAG").toString(), rs.value("IND").toString(),
                                      rs.value("CAP").toString(), rs.value("LOC").toString(),
                                      rs.value("PR").toString());
    }
    // -1 stands for no agency, which MostraAgenzia shows as an empty box; otherwise the first by
    // COD is current.
    m_agenzia = m_agenzie.isEmpty() ? -1 : 0;
    MostraAgenzia();
    LvwDitte->clear();
    LvwDitte->setHeaderLabels({QStringLiteral("Ragione Sociale")});
    for (const VoceLista& v : LeggiVoci(db, QStringLiteral("SELECT RAGSOC,COD FROM FORNIT ORDER BY RAGSOC"),
                                        QStringLiteral("COD"), QStringLiteral("RAGSOC"))) {
        auto* it = new QTreeWidgetItem(LvwDitte, {v.nome});
        // The K in front of the firm's key is taken off again by mid(1) in Stampa: 12 is stored as
        // K12 and read back as 12. Change both together.
        it->setData(0, Qt::UserRole, QStringLiteral("K") + v.chiave);
        it->setCheckState(0, Qt::Checked);
    }
    // The selection lives in the scratch archive, outside this window, so rows from an earlier use
    // would otherwise limit the next extraction.
    SvuotaSelezioneClienti(schema::scratchPath());
    txtSelCli->clear();
}

// Shows the current agency, replacing whatever was typed in the box. The line ends are changed on
// a copy, so m_agenzie keeps its CR LF.
void FTess_St_Camp::MostraAgenzia()
{
    // The box shows lines; the heading is read back with CR LF between them.
    txtAgz->setPlainText(m_agenzia < 0 ? QString()
                                       : QString(m_agenzie[m_agenzia]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void FTess_St_Camp::PulsCambiaAgz_Click()
{
    // Besides having nothing to show, an empty list would make the remainder below a division by
    // zero.
    if (m_agenzie.isEmpty())
        return;
    // Steps forward and wraps: with three agencies, index 2 goes to (2 + 1) % 3 = 0.
    m_agenzia = (m_agenzia + 1) % int(m_agenzie.size());
    MostraAgenzia();
}

void FTess_St_Camp::ChkOpt0_Click()
{
    const bool on = ChkOpt[0]->isChecked();
    PulsSelCli->setVisible(on);
    txtSelCli->setEnabled(on);
    // Unticking drops the selection in both places, the box and the scratch archive, so they keep
    // describing the same clients. Ticking again starts from nothing.
    if (!on) {
        txtSelCli->clear();
        SvuotaSelezioneClienti(schema::scratchPath());
    }
}

void FTess_St_Camp::PulsSelCli_Click()
{
    QString descrizione;
    const QStringList scelta = RichiestaClienti(descrizione);
    // An empty answer or a first item other than "S" leaves the earlier selection untouched.
    if (scelta.isEmpty() || scelta.first() != u"S")
        return;
    const QStringList codici = scelta.mid(1);
    // With no codes the old selection is dropped without asking. Otherwise only Yes keeps it, and
    // the question appears even when nothing was selected before.
    if (codici.isEmpty()
        || ui::prompter().msgBox(
               QStringLiteral("Si desidera aggiungere la selezione a quella precedente ?"),
               ui::vbInformation | ui::vbYesNo)
               != ui::vbYes) {
        SvuotaSelezioneClienti(schema::scratchPath());
        txtSelCli->clear();
    }
    AggiungiSelezioneClienti(schema::scratchPath(), codici);
    // After a replacement the box is empty and takes the description alone; after an addition the
    // new description goes on its own line below the old.
    QString testo = txtSelCli->toPlainText();
    if (!testo.isEmpty())
        testo += QStringLiteral("\r\n");
    txtSelCli->setPlainText(testo + descrizione);
}

void FTess_St_Camp::MnSel_Click(int i)
{
    QTreeWidgetItem* scelto = LvwDitte->currentItem();
    if (i == 0 && !scelto)
        return;
    for (int r = 0; r < LvwDitte->topLevelItemCount(); ++r) {
        QTreeWidgetItem* it = LvwDitte->topLevelItem(r);
        // i == 1 has to be tested first: "Tutte" also works with no current row, and scelto is
        // then null. Rows are compared by key, so firms with an equal key are ticked together.
        const bool su = i == 1 || it->data(0, Qt::UserRole) == scelto->data(0, Qt::UserRole);
        it->setCheckState(0, su ? Qt::Checked : Qt::Unchecked);
    }
}

// Puts the window back to rest. Stampa calls it after success and after a caught error alike,
// before a message box can open under the wait cursor.
void FTess_St_Camp::FineEstrazione()
{
    for (QProgressBar* p : PBar)
        p->setVisible(false);
    LStato->setVisible(false);
    ui::ImpostaClessidra(false);
}

// Gathers the choices, has CompilaTmpTessuti fill the temporary data, and opens the print only
// when that reports Pronta.
void FTess_St_Camp::Stampa()
{
    ui::ImpostaClessidra(true);
    LStato->setVisible(true);
    // The extraction runs inside this handler and holds up the event loop, so the status label has
    // to be painted now.
    repaint();
    QList<DittaSpuntata> ditte;
    for (int r = 0; r < LvwDitte->topLevelItemCount(); ++r) {
        QTreeWidgetItem* it = LvwDitte->topLevelItem(r);
        ditte.push_back({it->data(0, Qt::UserRole).toString().mid(1),
                         it->checkState(0) == Qt::Checked});
    }
    SceltaTessCamp s{DbCmbSel->currentText(), RicavaDitteSelezionate(ditte),
                     ChkOpt[0]->isChecked(), ChkOpt[1]->isChecked()};
    EsitoTessCamp esito = EsitoTessCamp::NessunaDitta;
    QString errore;
    PBar[0]->setRange(0, 3);
    PBar[0]->setValue(0);
    // With no firm ticked the bar stays hidden, as there is no extraction to follow.
    PBar[0]->setVisible(!s.ditte.isEmpty());
    try {
        // The callback moves the first bar over its 0 to 3 range; step 2 also brings up the second
        // bar, at zero.
        esito = CompilaTmpTessuti(common::DbPrincipale, schema::scratchPath(), s, [this](int n) {
            PBar[0]->setValue(n);
            if (n == 2) {
                PBar[1]->setRange(0, 1);
                PBar[1]->setValue(0);
                PBar[1]->setVisible(true);
            }
        });
    } catch (const std::exception& e) {
        errore = QString::fromUtf8(e.what());
    }
    FineEstrazione();
    // Tests for null, not for empty: an exception with an empty text still gives a non-null string
    // and must not be taken for success.
    if (!errore.isNull()) {
        ui::prompter().msgBox(errore, ui::vbCritical);
        return;
    }
    if (esito == EsitoTessCamp::NessunaDitta)
        ui::prompter().msgBox(QString::fromLatin1(kMsgSelezionareDitta), ui::vbInformation);
    if (esito != EsitoTessCamp::Pronta)
        return;
    const QString stagione = DbCmbSel->currentText();
    // The box separates lines with a bare LF, while the print heading takes CR LF. Reading the
    // box, not m_agenzie, lets the user's edits reach the print.
    const QString intestazione = txtAgz->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    // The lambda holds the two local strings by reference, so it must be called before this method
    // returns.
    MostraStampaTessuti(this, [&] { return StampaTessCampProd(stagione, intestazione); });
}

}  // namespace ordivo::statistics
