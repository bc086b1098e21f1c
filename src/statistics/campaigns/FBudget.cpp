// The sales campaign window.
#include "statistics/campaigns/FBudget.h"

#include "statistics/frame/StatisticsFrame.h"

#include "common/IntervData.h"
#include "common/Wait.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ordivo::statistics {

namespace {

// Light yellow marks fields open for editing and light green locked ones (coloraCampi); full
// yellow marks the page label of the current objective and grey the other labels.
const QColor kGialloChiaro(0xFF, 0xFF, 0xC0);
const QColor kVerdeChiaro(0xC0, 0xFF, 0xC0);
const QColor kGiallo(0xFF, 0xFF, 0x00);
const QColor kGrigio(0xE0, 0xE0, 0xE0);
// Private drag format whose payload is the objective's number as text, counted from 1. The range
// boxes refuse drags without it, so text dragged from elsewhere does not land in them.
const char* const kMimeObiettivo = "application/x-ordivo-obiettivo";

// Changes one colour role in a copy of the widget's palette and leaves the others. Input fields
// use Base; labels need Window, which shows only because the constructor turns on their
// autoFillBackground.
void sfondo(QWidget* w, const QColor& c, QPalette::ColorRole ruolo = QPalette::Base)
{
    QPalette p = w->palette();
    p.setColor(ruolo, c);
    w->setPalette(p);
}

// A coloured square inside a transparent 24 by 24 margin, used as the picture that follows the
// mouse during a drag.
QPixmap immagine(const QColor& c)
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setBrush(c);
    painter.drawRect(4, 4, 16, 16);
    return p;
}

QString testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A database NULL shows as an empty box, not as 0, so a missing value can be told from a zero.
QString numero(const QVariant& v)
{
    return v.isNull() ? QString() : vb::Format(vb::Variant::fromQVariant(v), QString());
}

}  // namespace

FBudget& FBudget::instance() { return ui::SharedInstance<FBudget>::get(); }

// Form_Load fills the lists before exec() starts the modal loop. The argument is not used.
void FBudget::Apri(const QString&)
{
    FBudget& w = instance();
    w.Form_Load();
    w.exec();
}

// Builds the controls once and connects them; the data comes later in Form_Load. Handlers capture
// their index by value, since the loop variable is gone when a click arrives. Many boxes also get
// this window as event filter, which is where Enter, label clicks and drags are handled.
FBudget::FBudget()
{
    setObjectName(QStringLiteral("FBudget"));
    // Qt deletes the window after an accepted close, so no reference to it may be used once exec()
    // has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gestione Ordivo"));
    // Drag pictures by state: 0 is a drag under way or back over the list, 1 is over a range box
    // that accepts it, 2 is after leaving a target.
    m_imgDrag[0] = immagine(Qt::blue);
    m_imgDrag[1] = immagine(Qt::green);
    m_imgDrag[2] = immagine(Qt::red);

    m_dataCamp = new db::DataSource(this);
    m_dataOrdivo = new db::DataSource(this);
    for (auto*& d : m_dataodv)
        d = new db::DataSource(this);

    // Campaigns.
    m_frmCampagne = Nominato(new QGroupBox(QStringLiteral("Campagne di vendita"), this),
                             QStringLiteral("FrmCampagne"));
    m_dbGridCamp = Nominato(new ui::BoundGrid(m_frmCampagne), QStringLiteral("DbGridCamp"));
    // The grid only shows and selects campaigns; changes go through the card and SalvaCampagna,
    // which the three settings here keep from being bypassed.
    m_dbGridCamp->setAllowUpdate(false);
    m_dbGridCamp->setAllowAddNew(false);
    m_dbGridCamp->setAllowDelete(false);
    m_dbGridCamp->setColumns(ui::lockedColumns({{"Codice", "IDCAMPAGNA"},
                                                {"Descrizione", "DESCR"},
                                                {"Dal", "DATAINI"},
                                                {"Al", "DATAFINE"},
                                                {"Mod.Calcolo", "MODO"},
                                                {"Note", "NOTE"}}));
    auto* lc = new QGridLayout(m_frmCampagne);
    lc->addWidget(m_dbGridCamp, 0, 0, 1, 6);
    const char* camp[3] = {"&Aggiungi", "&Modifica", "&Elimina"};
    for (int i = 0; i < 3; ++i) {
        m_pulsCamp[i] = Nominato(new QPushButton(QString::fromLatin1(camp[i]), m_frmCampagne),
                                 NomeIndice("PulsCamp", i));
        connect(m_pulsCamp[i], &QPushButton::clicked, this, [this, i] { PulsCamp_Click(i); });
        lc->addWidget(m_pulsCamp[i], 1, i);
    }
    lc->addWidget(new QLabel(QStringLiteral("Report"), m_frmCampagne), 1, 3);
    const char* stampe[2] = {"Caratteristiche", "Analisi Situazione"};
    for (int i = 0; i < 2; ++i) {
        m_pulsStCamp[i] = Nominato(new QPushButton(QString::fromLatin1(stampe[i]), m_frmCampagne),
                                   NomeIndice("PulsStCamp", i));
        lc->addWidget(m_pulsStCamp[i], 1, 4 + i);
    }
    m_chkDett = Nominato(new QCheckBox(QStringLiteral("Includi Dettaglio"), m_frmCampagne),
                         QStringLiteral("ChkDett"));
    lc->addWidget(m_chkDett, 2, 5);

    // Campaign card.
    m_frmInsCamp = Nominato(new QGroupBox(this), QStringLiteral("FrmInsCamp"));
    auto* li = new QGridLayout(m_frmInsCamp);
    m_txtCod = Nominato(new QLineEdit(m_frmInsCamp), QStringLiteral("TxtCod"));
    m_txtCod->setMaxLength(50);
    m_txtDescr = Nominato(new QLineEdit(m_frmInsCamp), QStringLiteral("TxtDescr"));
    m_txtDescr->setMaxLength(100);
    m_intData = Nominato(new common::IntervData(m_frmInsCamp), QStringLiteral("IntData"));
    auto* modo = new QGroupBox(QStringLiteral("Modalita' di Calcolo degli Obiettivi"), m_frmInsCamp);
    auto* lm = new QHBoxLayout(modo);
    const char* modi[2] = {"Ordinato", "Fatturato"};
    for (int i = 0; i < 2; ++i) {
        m_optMod[i] = Nominato(new QRadioButton(QString::fromLatin1(modi[i]), modo),
                               NomeIndice("OptMod", i));
        lm->addWidget(m_optMod[i]);
        m_optMod[i]->installEventFilter(this);
    }
    m_txtNote = Nominato(new QPlainTextEdit(m_frmInsCamp), QStringLiteral("TxtNote"));
    for (QWidget* w : {static_cast<QWidget*>(m_txtCod), static_cast<QWidget*>(m_txtDescr),
                       static_cast<QWidget*>(m_txtNote)})
        w->installEventFilter(this);
    li->addWidget(new QLabel(QStringLiteral("Codice :"), m_frmInsCamp), 0, 0);
    li->addWidget(m_txtCod, 0, 1);
    li->addWidget(new QLabel(QStringLiteral("Descrizione:"), m_frmInsCamp), 1, 0);
    li->addWidget(m_txtDescr, 1, 1);
    li->addWidget(new QLabel(QStringLiteral("Validita'"), m_frmInsCamp), 2, 0);
    li->addWidget(m_intData, 2, 1);
    li->addWidget(modo, 3, 0, 1, 2);
    li->addWidget(new QLabel(QStringLiteral("Note :"), m_frmInsCamp), 4, 0);
    li->addWidget(m_txtNote, 4, 1);
    connect(m_intData, &common::IntervData::Successivo, this, [this] { m_optMod[0]->setFocus(); });

    // Objectives.
    m_frmOb = Nominato(new QGroupBox(QStringLiteral("Obiettivi"), this), QStringLiteral("FrmOb"));
    auto* lo = new QVBoxLayout(m_frmOb);
    auto* comandi = new QHBoxLayout;
    const char* aiuti[5] = {"Aggiunge un Nuovo Obiettivo", "Elimina l'Obiettivo corrente",
                            "Modifica i Parametri dell' Obiettivo corrente",
                            "Conferma Impostazione",
                            "Stampa il report relativo all' obiettivo selezionato."};
    const char* scritte[5] = {"Aggiungi", "Elimina", "Modifica", "Conferma", "Stampa"};
    // Modifica (2) and Conferma (3) share one place in the button row. The stack shows one of them
    // at a time, so the objective cannot be confirmed by button while it is not being edited.
    m_modificaConferma = new QStackedWidget(m_frmOb);
    for (int i = 0; i < 5; ++i) {
        m_pulsAddEl[i] = Nominato(new QPushButton(QString::fromLatin1(scritte[i]), m_frmOb),
                                  NomeIndice("PulsAddEl", i));
        m_pulsAddEl[i]->setToolTip(QString::fromLatin1(aiuti[i]));
        connect(m_pulsAddEl[i], &QPushButton::clicked, this, [this, i] { PulsAddEl_Click(i); });
        if (i == 2 || i == 3)
            m_modificaConferma->addWidget(m_pulsAddEl[i]);
        else
            comandi->addWidget(m_pulsAddEl[i]);
        // The stack joins the row right after Elimina, which gives the order Aggiungi, Elimina,
        // Modifica/Conferma, Stampa.
        if (i == 1)
            comandi->addWidget(m_modificaConferma);
    }
    const char* versi[2] = {"<", ">"};
    for (int i = 0; i < 2; ++i) {
        m_pulsUD[i] = Nominato(new QPushButton(QString::fromLatin1(versi[i]), m_frmOb),
                               NomeIndice("PulsUD", i));
        connect(m_pulsUD[i], &QPushButton::clicked, this, [this, i] { PulsUD_Click(i); });
    }
    comandi->addWidget(m_pulsUD[0]);
    for (int i = 0; i < 5; ++i) {
        m_lOvd[i] = Nominato(new QLabel(m_frmOb), NomeIndice("LOvd", i));
        m_lOvd[i]->setAutoFillBackground(true);
        m_lOvd[i]->setAlignment(Qt::AlignCenter);
        m_lOvd[i]->setMinimumWidth(28);
        m_lOvd[i]->setFrameShape(QFrame::Panel);
        sfondo(m_lOvd[i], kGrigio, QPalette::Window);
        // A QLabel has no clicked signal; eventFilter turns a mouse press on it into LOvd_Click.
        m_lOvd[i]->installEventFilter(this);
        comandi->addWidget(m_lOvd[i]);
    }
    comandi->addWidget(m_pulsUD[1]);
    m_pulsDettOvd = Nominato(new QPushButton(m_frmOb), QStringLiteral("PulsDettOvd"));
    connect(m_pulsDettOvd, &QPushButton::clicked, this,
            [this] { MostraElencoObiettivi(!VistaElenco); });
    comandi->addWidget(m_pulsDettOvd);
    lo->addLayout(comandi);

    // One objective in detail.
    m_frmObGen = Nominato(new QWidget(m_frmOb), QStringLiteral("frmObGen"));
    auto* lg = new QHBoxLayout(m_frmObGen);
    lg->setContentsMargins(0, 0, 0, 0);
    m_frmOvd = Nominato(
        new QGroupBox(QStringLiteral("Criteri di selezione caratteristici dell'obiettivo."),
                      m_frmObGen),
        QStringLiteral("FrmOvd"));
    auto* lk = new QGridLayout(m_frmOvd);
    lk->addWidget(new QLabel(QStringLiteral("Selezione"), m_frmOvd), 0, 0);
    lk->addWidget(new QLabel(QStringLiteral("Codice"), m_frmOvd), 0, 1);
    lk->addWidget(new QLabel(QStringLiteral("Descrizione"), m_frmOvd), 0, 2);
    const char* criteri[kCriteri] = {"Prodotto", "Linea", "Ditta", "Agente", "Cliente",
                                     "Categoria", "Zona"};
    for (int i = 0; i < kCriteri; ++i) {
        m_chkOrdivo[i] = Nominato(new QCheckBox(QString::fromLatin1(criteri[i]), m_frmOvd),
                                  NomeIndice("ChkOrdivo", i));
        m_chkOrdivo[i]->installEventFilter(this);
        // clicked comes from the user alone, not from setChecked. Code that ticks a box must call
        // ChkOrdivo_Click itself, as AggiornaOrdivo and ConfermaObiettivo do; in return,
        // ChkOrdivo_Click can set the boxes without calling itself again.
        connect(m_chkOrdivo[i], &QCheckBox::clicked, this, [this, i] { ChkOrdivo_Click(i); });
        lk->addWidget(m_chkOrdivo[i], i + 1, 0);
        // Only the first kCriteriConCodice criteria have a code box. The arrays of code boxes are
        // shorter than those of check boxes and combos, so a loop up to kCriteri must test the
        // index before touching m_txtOvdCod.
        if (i < kCriteriConCodice) {
            m_txtOvdCod[i] = Nominato(new QLineEdit(m_frmOvd), NomeIndice("TxtOvdCod", i));
            m_txtOvdCod[i]->installEventFilter(this);
            // Unlike clicked, textChanged also fires when code sets the text. MostraCriterio
            // counts on that to start the lookup; where no lookup is wanted the signals are
            // blocked.
            connect(m_txtOvdCod[i], &QLineEdit::textChanged, this,
                    [this, i] { TxtOvdCod_Change(i); });
            lk->addWidget(m_txtOvdCod[i], i + 1, 1);
        }
        m_dbCmbDescr[i] = Nominato(new QComboBox(m_frmOvd), NomeIndice("DbCmbDescr", i));
        m_dbCmbDescr[i]->setEditable(true);
        m_dbCmbDescr[i]->setInsertPolicy(QComboBox::NoInsert);
        // Has to follow setEditable(true), which is what creates the edit line and its completer.
        // Without a completer the combo does not fill in or replace the text by itself.
        m_dbCmbDescr[i]->setCompleter(nullptr);
        // The combo shares the model of the criterion's data source, so a combo row is also a
        // record position; DbCmbDescr_Click relies on this.
        m_dbCmbDescr[i]->setModel(m_dataodv[i]->model());
        connect(m_dbCmbDescr[i], qOverload<int>(&QComboBox::activated), this,
                [this, i](int row) { DbCmbDescr_Click(i, row); });
        lk->addWidget(m_dbCmbDescr[i], i + 1, 2);
    }
    lg->addWidget(m_frmOvd, 2);

    auto* destra = new QVBoxLayout;
    m_valoriNote = new QStackedWidget(m_frmObGen);
    m_frmValOb = Nominato(new QGroupBox(QStringLiteral("Obiettivo da Raggiungere"), m_valoriNote),
                          QStringLiteral("FrmValOb"));
    auto* lv = new QGridLayout(m_frmValOb);
    lv->addWidget(new QLabel(QStringLiteral("Calcolo su ...."), m_frmValOb), 0, 0);
    m_tipoCalc = new QButtonGroup(this);
    const char* misure[3] = {"Importo", "Quantita'", "Peso"};
    for (int i = 0; i < 3; ++i) {
        m_optTipoCalc[i] = Nominato(new QRadioButton(QString::fromLatin1(misure[i]), m_frmValOb),
                                    NomeIndice("OptTipoCalc", i));
        m_optTipoCalc[i]->installEventFilter(this);
        // The button ids 0, 1 and 2 are the measure: ConfermaObiettivo reads them back with
        // checkedId(), and AggiornaOrdivo picks the button by the same number.
        m_tipoCalc->addButton(m_optTipoCalc[i], i);
        lv->addWidget(m_optTipoCalc[i], 0, 1 + i);
    }
    m_txtValOvd = Nominato(new QLineEdit(m_frmValOb), QStringLiteral("TxtValOvd"));
    m_txtUnMis = Nominato(new QLineEdit(m_frmValOb), QStringLiteral("TxtUnMis"));
    m_txtUnMis->setMaxLength(50);
    m_txtUnMis->setToolTip(QStringLiteral(
        "Indica il valore espresso nell'unita' di misura dell'obiettivo di una quantita' "
        "unitaria di prodotto"));
    m_txtConv = Nominato(new QLineEdit(m_frmValOb), QStringLiteral("txtConv"));
    m_txtConv->setToolTip(QStringLiteral(
        "Indica il numero di unita' del prodotto corrispondenti ad una quantita'; unitaria "
        "dell'unita di misura dell'obiettivo."));
    for (QLineEdit* e : {m_txtValOvd, m_txtUnMis, m_txtConv})
        e->installEventFilter(this);
    lv->addWidget(new QLabel(QStringLiteral("Valore"), m_frmValOb), 1, 0);
    lv->addWidget(m_txtValOvd, 1, 1, 1, 3);
    lv->addWidget(new QLabel(QStringLiteral("Unita' Misura"), m_frmValOb), 2, 0);
    lv->addWidget(m_txtUnMis, 2, 1, 1, 3);
    lv->addWidget(new QLabel(QStringLiteral("Fattore di conversione "), m_frmValOb), 3, 0);
    lv->addWidget(m_txtConv, 3, 1, 1, 3);
    m_txtNoteOb = Nominato(new QPlainTextEdit(m_valoriNote), QStringLiteral("TxtNoteOb"));
    m_valoriNote->addWidget(m_frmValOb);
    m_valoriNote->addWidget(m_txtNoteOb);
    destra->addWidget(m_valoriNote);
    m_pulseNoteOb = Nominato(new QPushButton(QStringLiteral("Note"), m_frmObGen),
                             QStringLiteral("PulseNoteOb"));
    connect(m_pulseNoteOb, &QPushButton::clicked, this, [this] { PulseNoteOb_Click(); });
    destra->addWidget(m_pulseNoteOb);
    lg->addLayout(destra, 1);
    lo->addWidget(m_frmObGen);

    // Every objective.
    m_frmGlobOrdivo[0] = Nominato(new QFrame(m_frmOb), NomeIndice("FrmGlobOrdivo", 0));
    auto* lgo = new QVBoxLayout(m_frmGlobOrdivo[0]);
    lgo->setContentsMargins(0, 0, 0, 0);
    m_dbGrdOvd = Nominato(new ui::BoundGrid(m_frmGlobOrdivo[0]), QStringLiteral("DBGrdOvd"));
    m_dbGrdOvd->setAllowUpdate(false);
    m_dbGrdOvd->setAllowAddNew(false);
    m_dbGrdOvd->setAllowDelete(false);
    m_dbGrdOvd->setColumns(ui::lockedColumns({{"Cod.Prod.", "CODPROD"},
                                              {"Cod.Linea", "LINEA"},
                                              {"Cod.Ditta", "DITTA"},
                                              {"Cod.Cli.", "CLIENTE"},
                                              {"Cod.Categ.", "CATEGORIA"},
                                              {"Cod.Zona", "ZONA"},
                                              {"Cod.Age.", "AGENTE"},
                                              {"Un.Mis.", "UNMISOVD"},
                                              {"Valore", "VALOVD"},
                                              {"Conv.", "CONV"}}));
    // Without tracking, Qt reports moves only while a button is held, and the column tooltip would
    // not follow the mouse.
    m_dbGrdOvd->setMouseTracking(true);
    m_dbGrdOvd->viewport()->setMouseTracking(true);
    // Item views receive mouse and drag events on their viewport, so a filter on the grid itself
    // would miss them.
    m_dbGrdOvd->viewport()->installEventFilter(this);
    m_dbGrdOvd->viewport()->setAcceptDrops(true);
    lgo->addWidget(m_dbGrdOvd);
    lo->addWidget(m_frmGlobOrdivo[0], 1);

    m_frmGlobOrdivo[1] = Nominato(new QFrame(m_frmOb), NomeIndice("FrmGlobOrdivo", 1));
    auto* lb = new QGridLayout(m_frmGlobOrdivo[1]);
    lb->addWidget(new QLabel(QStringLiteral(
                      "Sviluppa l'obiettivo selezionato creando un obiettivo per ogni ...."),
                      m_frmGlobOrdivo[1]), 0, 0, 1, 2);
    const char* sud[2] = {"... Cliente", "... Prodotto"};
    for (int i = 0; i < 2; ++i) {
        m_pulsSud[i] = Nominato(new QPushButton(QString::fromLatin1(sud[i]), m_frmGlobOrdivo[1]),
                                NomeIndice("PulsSud", i));
        // Both split buttons wait for DataOrdivo_Reposition, which enables them according to the
        // current objective.
        m_pulsSud[i]->setEnabled(false);
        connect(m_pulsSud[i], &QPushButton::clicked, this, [this, i] { PulsSud_Click(i); });
        lb->addWidget(m_pulsSud[i], 1, i);
    }
    const char* estremi[2] = {"Da", "a"};
    auto* lr = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        lr->addWidget(new QLabel(QString::fromLatin1(estremi[i]), m_frmGlobOrdivo[1]));
        m_txtEl[i] = Nominato(new QLineEdit(QStringLiteral("1"), m_frmGlobOrdivo[1]),
                              NomeIndice("TxtEl", i));
        m_txtEl[i]->setAcceptDrops(true);
        m_txtEl[i]->installEventFilter(this);
        connect(m_txtEl[i], &QLineEdit::textChanged, this, [this, i] { TxtEl_Change(i); });
        lr->addWidget(m_txtEl[i]);
        auto* spin = new QVBoxLayout;
        for (int k = 0; k < 2; ++k) {
            m_upDown1[i][k] = new QToolButton(m_frmGlobOrdivo[1]);
            m_upDown1[i][k]->setObjectName(QStringLiteral("UpDown1(%1)%2").arg(i).arg(k ? "-" : "+"));
            m_upDown1[i][k]->setArrowType(k ? Qt::DownArrow : Qt::UpArrow);
            connect(m_upDown1[i][k], &QToolButton::clicked, this,
                    [this, i, k] { UpDown_Click(i, k ? -1 : 1); });
            spin->addWidget(m_upDown1[i][k]);
        }
        lr->addLayout(spin);
    }
    m_pulsEliminaObiettivi = Nominato(new QPushButton(QStringLiteral("Elimina Obiettivi"),
                                                      m_frmGlobOrdivo[1]),
                                      QStringLiteral("PulsEliminaObiettivi"));
    connect(m_pulsEliminaObiettivi, &QPushButton::clicked, this,
            [this] { PulsEliminaObiettivi_Click(); });
    lr->addWidget(m_pulsEliminaObiettivi);
    lb->addLayout(lr, 2, 0, 1, 2);
    lo->addWidget(m_frmGlobOrdivo[1]);

    // The wait panel of the bulk work.
    m_frmAttesa = Nominato(new QFrame(this), QStringLiteral("FrmAttesa"));
    m_frmAttesa->setFrameShape(QFrame::Box);
    auto* la = new QGridLayout(m_frmAttesa);
    m_lDescrAttesa = Nominato(new QLabel(QStringLiteral("Eliminazione Obiettivi in Corso ...."),
                                         m_frmAttesa), QStringLiteral("LDescrAttesa"));
    m_pBar = Nominato(new QProgressBar(m_frmAttesa), QStringLiteral("PBar"));
    la->addWidget(m_lDescrAttesa, 0, 0, 1, 3);
    la->addWidget(m_pBar, 1, 0, 1, 3);
    la->addWidget(new QLabel(QStringLiteral("0 %"), m_frmAttesa), 2, 0);
    la->addWidget(new QLabel(QStringLiteral("50 %"), m_frmAttesa), 2, 1, Qt::AlignCenter);
    la->addWidget(new QLabel(QStringLiteral("100 %"), m_frmAttesa), 2, 2, Qt::AlignRight);
    la->addWidget(new QLabel(QStringLiteral("( Attendere )"), m_frmAttesa), 3, 1, Qt::AlignCenter);
    // Shown only during the bulk creation and deletion, which repaint it by hand because they do
    // not return to the event loop.
    m_frmAttesa->hide();

    m_pulsChiudi = Nominato(new QPushButton(QStringLiteral("Chiudi"), this),
                            QStringLiteral("PulsChiudi"));
    connect(m_pulsChiudi, &QPushButton::clicked, this, [this] { close(); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(m_frmCampagne, 1);
    l->addWidget(m_frmInsCamp);
    l->addWidget(m_frmOb, 2);
    l->addWidget(m_frmAttesa);
    l->addWidget(m_pulsChiudi, 0, Qt::AlignRight);

    // The button's index is the kind of report passed on: 0 the description, 1 the analysis. Both
    // cover every objective of the campaign.
    for (int i = 0; i < 2; ++i)
        connect(m_pulsStCamp[i], &QPushButton::clicked, this, [this, i] {
            if (campagnaCorrente())
                StampaReport(i, false);
        });

    // Connected after all controls exist, because the two handlers write to most of them. From
    // here on, moving a data source is what refreshes the window: a new campaign position loads
    // its objectives, and a new objective position loads the detail.
    connect(m_dataCamp, &db::DataSource::positionChanged, this, [this] { DataCamp_Reposition(); });
    connect(m_dataOrdivo, &db::DataSource::positionChanged, this,
            [this] { DataOrdivo_Reposition(); });
    resize(900, 720);
}

// Fills the criterion lists first and the campaigns last, since positioning on a campaign already
// shows an objective and uses the other controls. Ends with both edit modes off and the list view
// on.
void FBudget::Form_Load()
{
    // No label is highlighted yet; EvidenziaEtichetta uses -1 for that.
    EtichettaEvidenziata = -1;
    {
        ui::WaitCursor attesa;
        db::Database& db = common::DbPrincipale;
        for (int i = 0; i < kCriteri; ++i) {
            m_dataodv[i]->setRecordset(db.openPagedDynaset(SqlListaCriterio(i)));
            // A field that is not found gives a negative index; qMax then falls back to the first
            // column.
            m_dbCmbDescr[i]->setModelColumn(
                qMax(0, m_dataodv[i]->recordset().fieldIndex(CampoListaCriterio(i))));
            // A combo may show a row of its new model by itself; the text is blanked so that no
            // description appears before an objective is loaded.
            m_dbCmbDescr[i]->setEditText(QString());
        }
        m_dbGridCamp->setDataSource(m_dataCamp);
        m_dbGrdOvd->setDataSource(m_dataOrdivo);
        m_dataCamp->setRecordset(db.openRecordset(SqlCampagne(), db::RecordsetType::Dynaset));
        if (m_dataCamp->recordset().recordCount() > 0)
            m_dataCamp->moveFirst();
    }
    ImpostaModificaCampagna(false);
    ImpostaModificaObiettivo(false);
    MostraElencoObiettivi(true);
}

// The const_cast is needed because recordset() is not const; the campaign is only read.
QString FBudget::codiceCampagna() const
{
    return testo(const_cast<db::DataSource*>(m_dataCamp)->recordset().value(
        QStringLiteral("IDCAMPAGNA")));
}

// An open list can still have no current row, so both tests are needed. Handlers ask this before
// they read a field of the record.
bool FBudget::campagnaCorrente() const { return m_dataCamp->isOpen() && m_dataCamp->position() >= 0; }

bool FBudget::obiettivoCorrente() const
{
    return m_dataOrdivo->isOpen() && m_dataOrdivo->position() >= 0;
}

// Runs at each change of campaign. Without a current one it empties the objective side and
// disables it; otherwise it loads that campaign's objectives and moves to the first, which in turn
// fills the detail.
void FBudget::DataCamp_Reposition()
{
    if (!campagnaCorrente()) {
        m_frmOb->setTitle(QStringLiteral("Obiettivi"));
        for (QLabel* e : m_lOvd)
            e->clear();
        for (QLineEdit* e : m_txtOvdCod)
            e->clear();
        for (QComboBox* c : m_dbCmbDescr)
            c->setEditText(QString());
        for (QLineEdit* e : {m_txtValOvd, m_txtUnMis, m_txtConv})
            e->clear();
        m_dataOrdivo->setRecordset(db::Recordset());
        m_frmOb->setEnabled(false);
        // Called with the unchanged mode just to set the buttons again, because their state also
        // depends on whether there is a current campaign.
        ImpostaModificaCampagna(InModificaCampagna);
        return;
    }
    db::Recordset& rc = m_dataCamp->recordset();
    m_frmOb->setTitle(QStringLiteral("Obiettivi della campagna < ") + testo(rc.value("DESCR"))
                      + QStringLiteral(" >"));
    const QString codice = codiceCampagna();
    db::Database& db = common::DbPrincipale;
    // An old campaign without objectives gets its first one here; a new one has it already.
    AssicuraPrimoObiettivo(db, codice);
    // While this flag is set DataOrdivo_Reposition returns at once. Replacing the recordset then
    // causes no refresh from a half-prepared list; the moveFirst below does it when everything is
    // ready.
    ElaborazioneInCorso = true;
    m_dataOrdivo->setRecordset(
        db.openRecordset(SqlObiettivi(), db::RecordsetType::Dynaset, {codice}));
    ElaborazioneInCorso = false;
    db::Recordset& ro = m_dataOrdivo->recordset();
    NumObiettivi = ro.recordCount();
    m_frmOb->setEnabled(!InModificaCampagna);
    // Both boxes go back to 1 without TxtEl_Change correcting the pair after the first assignment.
    m_correggendoIntervallo = true;
    m_txtEl[0]->setText(QStringLiteral("1"));
    m_txtEl[1]->setText(QStringLiteral("1"));
    m_correggendoIntervallo = false;
    ImpostaModificaCampagna(InModificaCampagna);
    if (NumObiettivi > 0)
        m_dataOrdivo->moveFirst();
    else
        AggiornaOrdivo();
}

// Refreshes the detail, then decides which splits make sense. An objective that already names a
// customer (criterion 4) cannot be split by customer, nor one that names a product (criterion 0)
// by product.
void FBudget::DataOrdivo_Reposition()
{
    if (ElaborazioneInCorso)
        return;
    AggiornaOrdivo();
    const bool c = obiettivoCorrente();
    const int tipo = c ? m_dataOrdivo->recordset().value(QStringLiteral("TIPO")).toInt() : 0;
    m_pulsSud[0]->setEnabled(c && !(tipo & BitCriterio(4)));
    m_pulsSud[1]->setEnabled(c && !(tipo & BitCriterio(0)));
}

// Reads the objectives into plain lists first and then hands them to AnalisiCampagna with the
// scratch archive that receives the result. False means just that a single objective was asked for
// and none is current; database errors go to the caller as exceptions.
bool FBudget::Analisi(int TipoAnalisi, bool SoloCorrente)
{
    const int p = obiettivoCorrente() ? m_dataOrdivo->position() : -1;
    if (p < 0 && SoloCorrente) {
        ui::prompter().msgBox(QStringLiteral("Obiettivo non selezionato."), ui::vbCritical);
        return false;
    }
    db::Recordset& rc = m_dataCamp->recordset();
    Campagna c;
    c.codice = codiceCampagna();
    c.dal = rc.value(QStringLiteral("DATAINI")).toDate();
    c.al = rc.value(QStringLiteral("DATAFINE")).toDate();
    c.modo = testo(rc.value(QStringLiteral("MODO")));
    QList<ObiettivoSviluppo> obiettivi;
    QList<int> numeri;
    // Walked as the list moves, so the detail follows; then back where it stood.
    const int primo = SoloCorrente ? p : 0;
    const int ultimo = SoloCorrente ? p : NumObiettivi - 1;
    for (int k = primo; k <= ultimo; ++k) {
        m_dataOrdivo->setPosition(k);
        obiettivi << LeggiObiettivoSviluppo(m_dataOrdivo->recordset());
        // The numbers are those the user sees, one more than the position: position 0 is objective
        // 1.
        numeri << k + 1;
    }
    if (p >= 0)
        m_dataOrdivo->setPosition(p);
    db::Database scratch = db::Database::open(schema::scratchPath());
    common::Wait& wait = common::Wait::instance();
    wait.Mostra(QStringLiteral("Analisi obiettivi in corso ..."), long(obiettivi.size()));
    // A local guard: its destructor unloads the wait window when the function ends, also when
    // AnalisiCampagna throws.
    struct Chiudi {
        ~Chiudi() { ui::SharedInstance<common::Wait>::unload(); }
    } chiudi;
    AnalisiCampagna(common::DbPrincipale, scratch, c, obiettivi, numeri, TipoAnalisi,
                    [&wait](int passo) { wait.setValore(passo); });
    return true;
}

// The analysis fills the tables and the operation returned by the lambda names the report that
// prints them. Type 0 prints the description; any other type prints the analysis, with or without
// detail depending on ChkDett.
void FBudget::StampaReport(int TipoAnalisi, bool SoloCorrente)
{
    // Tested before StampaConAttesa, whose lambda ignores the result of Analisi and would go on to
    // name a report with nothing chosen.
    if (SoloCorrente && !obiettivoCorrente()) {
        Analisi(TipoAnalisi, SoloCorrente);  // tells that none is chosen
        return;
    }
    StampaConAttesa(this, [&] {
        Analisi(TipoAnalisi, SoloCorrente);
        StampaOperazione s;
        s.tabelleStampe = QStringLiteral("OVD_DESCR|OVD_ANALISI|");
        if (TipoAnalisi == 0) {
            s.titolo = QStringLiteral("Descrizione caratteristiche campagna vendita");
            s.report = QStringLiteral("ovddescr.rpt");
        } else {
            s.titolo = QStringLiteral("Analisi campagna vendita");
            s.report = m_chkDett->isChecked() ? QStringLiteral("ovdan.rpt")
                                              : QStringLiteral("ovdannd.rpt");
        }
        return s;
    });
}

// Replaces nothing by itself: it lists the members (customers for 0, products for 1), asks for
// confirmation, lets CreaObiettiviSviluppo write the objectives and then reloads the list.
void FBudget::PulsSud_Click(int index)
{
    if (!obiettivoCorrente())
        return;
    db::Database& db = common::DbPrincipale;
    const int p = m_dataOrdivo->position();
    const ObiettivoSviluppo o = LeggiObiettivoSviluppo(m_dataOrdivo->recordset());
    const QList<MembroSviluppo> membri = MembriSviluppo(db, index, o);
    if (membri.isEmpty()) {
        ui::prompter().msgBox(MsgNessunMembro(index), ui::vbInformation);
        return;
    }
    if (ui::prompter().msgBox(DomandaSviluppo(int(membri.size())), ui::vbYesNo + ui::vbInformation)
        != ui::vbYes)
        return;
    // Stays 0 when the creation fails, which the last line reads as "go back to the old position".
    int ultimo = 0;
    {
        ui::WaitCursor attesa;
        m_lDescrAttesa->setText(QStringLiteral("Creazione Obiettivi in corso ..."));
        m_pBar->setRange(0, int(membri.size()));
        m_pBar->setValue(0);
        m_frmAttesa->show();
        m_frmAttesa->raise();
        m_frmAttesa->repaint();
        // The window is disabled so that no click can start other work on the same records, and
        // the flag set next stops refreshes until the list has been read again.
        setEnabled(false);
        ElaborazioneInCorso = true;
        try {
            ultimo = CreaObiettiviSviluppo(db, codiceCampagna(), index, o, membri,
                                           [this](int k) { m_pBar->setValue(k); });
        } catch (const db::Error& e) {
            // One transaction: nothing of the split stays.
            ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        }
        ElaborazioneInCorso = false;
        setEnabled(true);
        m_frmAttesa->hide();
    }
    // The recordset is read again before the model is reloaded from it; in the other order the
    // grid would show the old rows.
    m_dataOrdivo->recordset().requery();
    m_dataOrdivo->model()->reload(m_dataOrdivo->recordset());
    // ultimo counts from 1 and positions from 0: a result of 12 selects position 11.
    PosizionaObiettivo(ultimo > 0 ? ultimo - 1 : p);
}

// Copies the current objective into the detail controls. TIPO carries one bit for each criterion
// and also the measure, so both the ticks and the option button come from the same number. With no
// current record only the count is updated.
void FBudget::AggiornaOrdivo()
{
    const int p = obiettivoCorrente() ? m_dataOrdivo->position() : -1;
    NumObiettivi = m_dataOrdivo->isOpen() ? m_dataOrdivo->recordset().recordCount() : 0;
    if (p == -1)
        return;
    db::Recordset& r = m_dataOrdivo->recordset();
    const int t = r.value(QStringLiteral("TIPO")).toInt();
    for (int i = 0; i < kCriteri; ++i) {
        const bool bit = (t & BitCriterio(i)) != 0;
        m_chkOrdivo[i]->setChecked(bit);
        // setChecked does not emit clicked, so the rule that enables and empties the other fields
        // is run by hand. It comes before the value is written, because the rule may empty fields.
        ChkOrdivo_Click(i);
        if (bit)
            MostraCriterio(i, testo(r.value(CampoCriterio(i))));
        else {
            if (i < kCriteriConCodice)
                m_txtOvdCod[i]->clear();
            m_dbCmbDescr[i]->setEditText(QString());
        }
    }
    m_optTipoCalc[MisuraDaTipo(t)]->setChecked(true);
    m_txtValOvd->setText(numero(r.value(QStringLiteral("VALOVD"))));
    m_txtConv->setText(numero(r.value(QStringLiteral("CONV"))));
    m_txtUnMis->setText(testo(r.value(QStringLiteral("UNMISOVD"))));
    m_txtNoteOb->setPlainText(testo(r.value(QStringLiteral("NOTE"))));
    const EtichettePagina e = Etichette(p, NumObiettivi);
    for (int k = 0; k < 5; ++k)
        m_lOvd[k]->setText(e.testo[k]);
    // The page labels are computed from position and count; besides the five texts, Etichette
    // tells which label stands for the current objective.
    EvidenziaEtichetta(e.accesa);
}

// For a criterion with a code, the code goes into its box and the box's change fetches the
// description. A criterion without a code box is looked up here directly, and an unknown value
// leaves the combo empty.
void FBudget::MostraCriterio(int i, const QString& valore)
{
    if (i < kCriteriConCodice) {
        // The code box's own change runs the lookup.
        if (m_txtOvdCod[i]->text() == valore)
            TxtOvdCod_Change(i);
        else
            m_txtOvdCod[i]->setText(valore);
        return;
    }
    const VoceCriterio v = statistics::CercaCodice(common::DbPrincipale, i, valore);
    m_dbCmbDescr[i]->setEditText(v.trovata ? v.descrizione : QString());
}

// Switches between all objectives, with the bulk commands, and the detail of one. The button's
// text names the view that the next click will show, not the present one.
void FBudget::MostraElencoObiettivi(bool pElenco)
{
    VistaElenco = pElenco;
    m_pulsDettOvd->setText(QStringLiteral("Visualizza ")
                           + (pElenco ? QStringLiteral("Dettaglio Obiettivo")
                                      : QStringLiteral("Tutti gli Obiettivi")));
    m_frmGlobOrdivo[0]->setVisible(pElenco);
    m_frmGlobOrdivo[1]->setVisible(pElenco);
    m_frmObGen->setVisible(!pElenco);
    if (pElenco)
        m_dbGrdOvd->setFocus();
}

// Repaints just the label that loses the highlight and the one that gains it. -1 stands for no
// label, so both steps test the index before using it.
void FBudget::EvidenziaEtichetta(int pIndice)
{
    if (pIndice == EtichettaEvidenziata)
        return;
    if (EtichettaEvidenziata >= 0)
        sfondo(m_lOvd[EtichettaEvidenziata], kGrigio, QPalette::Window);
    if (pIndice >= 0)
        sfondo(m_lOvd[pIndice], kGiallo, QPalette::Window);
    EtichettaEvidenziata = pIndice;
}

void FBudget::coloraCampi(bool modifica)
{
    const QColor c = modifica ? kGialloChiaro : kVerdeChiaro;
    for (QLineEdit* e : m_txtOvdCod)
        sfondo(e, c);
    for (QComboBox* e : m_dbCmbDescr)
        sfondo(e, c);
    for (QWidget* e : {static_cast<QWidget*>(m_txtValOvd), static_cast<QWidget*>(m_txtUnMis),
                       static_cast<QWidget*>(m_txtConv), static_cast<QWidget*>(m_txtNoteOb)})
        sfondo(e, c);
}

// Everything that could change the current record is disabled during the edit: paging, the view
// switch, adding, deleting and the whole campaign box. ConfermaObiettivo writes to whatever record
// is current, so a move in between would store the card in the wrong objective.
void FBudget::ImpostaModificaObiettivo(bool pModifica)
{
    InModificaObiettivo = pModifica;
    m_frmOvd->setEnabled(pModifica);
    m_frmValOb->setEnabled(pModifica);
    // Read-only instead of disabled, so long notes can still be scrolled and copied outside an
    // edit.
    m_txtNoteOb->setReadOnly(!pModifica);
    m_modificaConferma->setCurrentWidget(pModifica ? m_pulsAddEl[3] : m_pulsAddEl[2]);
    for (QWidget* w : {static_cast<QWidget*>(m_pulsDettOvd), static_cast<QWidget*>(m_pulsUD[0]),
                       static_cast<QWidget*>(m_pulsUD[1]), static_cast<QWidget*>(m_pulsAddEl[0]),
                       static_cast<QWidget*>(m_pulsAddEl[1]),
                       static_cast<QWidget*>(m_frmCampagne)})
        w->setEnabled(!pModifica);
    for (QLabel* e : m_lOvd)
        e->setEnabled(!pModifica);
    coloraCampi(pModifica);
}

// The first two campaign buttons change meaning with the mode: Aggiungi and Modifica become Ok and
// Annulla while the card is open. PulsCamp_Click tests the same flag, so text and action must
// change together. Objectives stay disabled during the edit and when no campaign is current.
void FBudget::ImpostaModificaCampagna(bool pModifica)
{
    InModificaCampagna = pModifica;
    m_frmInsCamp->setVisible(pModifica);
    if (pModifica)
        m_frmInsCamp->setFocus();
    m_pulsCamp[0]->setText(pModifica ? QStringLiteral("&Ok") : QStringLiteral("&Aggiungi"));
    m_pulsCamp[1]->setText(pModifica ? QStringLiteral("&Annulla") : QStringLiteral("&Modifica"));
    m_pulsCamp[2]->setEnabled(campagnaCorrente() && !pModifica);
    m_frmOb->setEnabled(campagnaCorrente() && !pModifica);
}

// Copies the controls into a plain state, lets RegolaCriterio change it for criterion i, then
// writes all criteria back. One tick can therefore change, disable or empty other criteria, and
// that logic lives in the rule and not here.
void FBudget::ChkOrdivo_Click(int i)
{
    StatoCriteri s = StatoIniziale();
    for (int k = 0; k < kCriteri; ++k) {
        s.spunta[k] = m_chkOrdivo[k]->isChecked();
        s.spuntaAbilitata[k] = m_chkOrdivo[k]->isEnabled();
        s.campiAbilitati[k] = m_dbCmbDescr[k]->isEnabled();
    }
    RegolaCriterio(s, i);
    for (int k = 0; k < kCriteri; ++k) {
        m_chkOrdivo[k]->setChecked(s.spunta[k]);
        m_chkOrdivo[k]->setEnabled(s.spuntaAbilitata[k]);
        m_dbCmbDescr[k]->setEnabled(s.campiAbilitati[k]);
        if (k < kCriteriConCodice)
            m_txtOvdCod[k]->setEnabled(s.campiAbilitati[k]);
        // The rule only marks what must be emptied; the code box and the description are cleared
        // together so that they cannot disagree.
        if (s.svuotato[k]) {
            if (k < kCriteriConCodice)
                m_txtOvdCod[k]->clear();
            m_dbCmbDescr[k]->setEditText(QString());
        }
    }
}

void FBudget::DbCmbDescr_Click(int i, int row)
{
    if (row < 0)
        return;
    // The combo row is the record position, so moving the data source gives access to the other
    // fields of the chosen entry.
    m_dataodv[i]->setPosition(row);
    db::Recordset& r = m_dataodv[i]->recordset();
    // The supplier of the product is remembered here, since no control holds it; ConfermaObiettivo
    // passes it on with the card.
    if (i == 0)
        m_dittaProdotto = testo(r.value(QStringLiteral("FORNITORE")));
    if (i < kCriteriConCodice && m_chkOrdivo[i]->isChecked()) {
        // Signals are blocked so that writing the code does not start a lookup of an entry that
        // has just been chosen.
        const QSignalBlocker b(m_txtOvdCod[i]);
        m_txtOvdCod[i]->setText(testo(r.value(CampoCodiceCriterio(i))));
    }
}

// During an edit the lookup waits for Enter (see eventFilter). CercaCodice empties the box when a
// code is not found, so running it at each key would wipe a code typed only in part.
void FBudget::TxtOvdCod_Change(int i)
{
    if (!InModificaObiettivo)
        CercaCodice(i);
}

// Finds the entry for the typed code and shows its description. An unknown code empties both
// fields, and that empty box is how eventFilter learns that the lookup failed.
void FBudget::CercaCodice(int i)
{
    const VoceCriterio v = statistics::CercaCodice(common::DbPrincipale, i,
                                                   m_txtOvdCod[i]->text());
    if (!v.trovata) {
        m_dbCmbDescr[i]->setEditText(QString());
        // Without the block, clearing the box would emit textChanged and, outside an edit, come
        // back into this method.
        const QSignalBlocker b(m_txtOvdCod[i]);
        m_txtOvdCod[i]->clear();
        return;
    }
    m_dbCmbDescr[i]->setEditText(v.descrizione);
    if (i == 0)
        m_dittaProdotto = v.ditta;
}

// Selects the campaign with this code after a reload, or the first one when the code is not there.
void FBudget::PosizionaCampagna(const QString& codice)
{
    db::Recordset& r = m_dataCamp->recordset();
    if (r.recordCount() == 0) {
        // An empty list has no position to move to, so the handler is called directly to clear the
        // objective side.
        DataCamp_Reposition();
        return;
    }
    r.moveFirst();
    // jetText turns the code into a text literal for the criterion. The search moves the
    // recordset, and its position is then given to the data source, which tells the rest of the
    // window.
    if (r.findFirst(QStringLiteral("IDCAMPAGNA=") + db::jetText(codice)))
        m_dataCamp->setPosition(r.absolutePosition());
    else
        m_dataCamp->moveFirst();
}

void FBudget::PosizionaObiettivo(int posizione)
{
    NumObiettivi = m_dataOrdivo->recordset().recordCount();
    if (NumObiettivi == 0)
        return;
    // Keeps the request inside the list: with five objectives, 7 becomes 4 and -1 becomes 0. The
    // count is read again first because callers have just added or deleted rows.
    m_dataOrdivo->setPosition(qBound(0, posizione, NumObiettivi - 1));
}

// While the card is open only Ok and Annulla are served, so the same indexes cannot start an
// insertion or a change. Otherwise 0 opens an empty card, 1 the card of the current campaign and 2
// deletes it after confirmation.
void FBudget::PulsCamp_Click(int index)
{
    db::Database& db = common::DbPrincipale;
    if (InModificaCampagna) {
        if (index == 0)
            SalvaCampagna();
        else if (index == 1)
            ImpostaModificaCampagna(false);
        return;
    }
    if (index == 0) {
        m_txtCod->clear();
        m_txtDescr->clear();
        m_txtNote->clear();
        m_intData->setDataIniziale(vb::today());
        m_intData->setDataFinale(vb::today());
        m_optMod[0]->setChecked(true);
        // An empty previous code marks a new campaign; for a change it holds the code under which
        // the record is stored, since the user may type a different one.
        m_codicePrecedente.clear();
        ImpostaModificaCampagna(true);
        m_txtCod->setFocus();
    } else if (index == 1 && campagnaCorrente()) {
        db::Recordset& r = m_dataCamp->recordset();
        m_codicePrecedente = codiceCampagna();
        m_txtCod->setText(m_codicePrecedente);
        m_txtDescr->setText(testo(r.value(QStringLiteral("DESCR"))));
        m_intData->setDataIniziale(r.value(QStringLiteral("DATAINI")).toDate());
        m_intData->setDataFinale(r.value(QStringLiteral("DATAFINE")).toDate());
        // Anything other than "O", a NULL included, selects the second option.
        m_optMod[testo(r.value(QStringLiteral("MODO"))) == u"O" ? 0 : 1]->setChecked(true);
        m_txtNote->setPlainText(testo(r.value(QStringLiteral("NOTE"))));
        ImpostaModificaCampagna(true);
        m_txtCod->setFocus();
    } else if (index == 2 && campagnaCorrente()) {
        if (ui::prompter().msgBox(QString::fromLatin1(kMsgEliminaCampagna),
                                  ui::vbYesNo + ui::vbInformation) != ui::vbYes)
            return;
        // Taken before the deletion, because the reload changes positions. The row above is
        // selected afterwards: deleting row 3 selects row 2, and deleting row 0 selects the new
        // row 0.
        const int p = m_dataCamp->position();
        EliminaCampagna(db, codiceCampagna());
        m_dataCamp->recordset().requery();
        m_dataCamp->model()->reload(m_dataCamp->recordset());
        const int n = m_dataCamp->recordset().recordCount();
        if (n == 0)
            m_dataCamp->setRecordset(db.openRecordset(SqlCampagne(), db::RecordsetType::Dynaset));
        else
            m_dataCamp->setPosition(qBound(0, p - 1, n - 1));
    }
}

// On a database error the card stays open with what was typed, so the user can correct it. A
// duplicate key gets its own message and every other error the general one.
void FBudget::SalvaCampagna()
{
    Campagna c;
    c.codice = m_txtCod->text();
    c.descrizione = m_txtDescr->text();
    c.dal = m_intData->DataIniziale();
    c.al = m_intData->DataFinale();
    c.modo = m_optMod[0]->isChecked() ? QStringLiteral("O") : QStringLiteral("F");
    c.note = m_txtNote->toPlainText();
    db::Database& db = common::DbPrincipale;
    try {
        statistics::SalvaCampagna(db, c, m_codicePrecedente);
    } catch (const db::Error& e) {
        ui::prompter().msgBox(QString::fromLatin1(e.number() == db::err::DuplicateKey
                                                      ? kMsgCodiceEsistente
                                                      : kMsgErroreImmissione),
                              ui::vbCritical);
        return;
    }
    // The edit mode must end before the list is reloaded: DataCamp_Reposition reads the flag and
    // would otherwise leave the objectives disabled.
    ImpostaModificaCampagna(false);
    m_dataCamp->setRecordset(db.openRecordset(SqlCampagne(), db::RecordsetType::Dynaset));
    PosizionaCampagna(c.codice);
}

void FBudget::PulsAddEl_Click(int index)
{
    db::Database& db = common::DbPrincipale;
    switch (index) {
    case 0: {
        if (!campagnaCorrente())
            return;
        const int n = AggiungiObiettivo(db, codiceCampagna());
        m_dataOrdivo->recordset().requery();
        m_dataOrdivo->model()->reload(m_dataOrdivo->recordset());
        // AggiungiObiettivo gives a number counted from 1, so the new objective stands at n - 1.
        PosizionaObiettivo(n - 1);
        break;
    }
    case 1: {
        if (!obiettivoCorrente())
            return;
        const int p = m_dataOrdivo->position();
        const int n = m_dataOrdivo->recordset().recordCount();
        // The only objective of a campaign is not deleted; the user is told and nothing changes.
        if (n == 1) {
            ui::prompter().msgBox(QString::fromLatin1(kMsgUnicoObiettivo), ui::vbInformation);
            return;
        }
        if (ui::prompter().msgBox(QString::fromLatin1(kMsgEliminaObiettivo),
                                  ui::vbYesNo + ui::vbInformation) != ui::vbYes)
            return;
        EliminaObiettivo(db, m_dataOrdivo->recordset().value(QStringLiteral("IDOVD")).toInt());
        // Refreshes are held back while the current record no longer exists; PosizionaObiettivo
        // moves to a valid one after the flag is cleared.
        ElaborazioneInCorso = true;
        m_dataOrdivo->recordset().requery();
        m_dataOrdivo->model()->reload(m_dataOrdivo->recordset());
        ElaborazioneInCorso = false;
        PosizionaObiettivo(PosizioneDopoEliminazione(p, n));
        break;
    }
    case 2:
        if (!obiettivoCorrente())
            return;
        // The fields to edit are in the detail view, so the list is left first. This must precede
        // the edit mode, which disables the button that switches views.
        if (VistaElenco)
            MostraElencoObiettivi(false);
        ImpostaModificaObiettivo(true);
        m_chkOrdivo[0]->setFocus();
        break;
    case 3:
        ConfermaObiettivo();
        break;
    case 4:
        if (campagnaCorrente())
            StampaReport(1, true);
        break;
    default:
        break;
    }
}

// Gathers the card, writes it and ends the edit. True also when there is no objective to confirm;
// false only after a database error, which closeEvent uses to keep the window open.
bool FBudget::ConfermaObiettivo()
{
    if (!obiettivoCorrente())
        return true;
    if (!vb::IsNumeric(vb::Variant(m_txtValOvd->text())))
        m_txtValOvd->setText(QStringLiteral("0"));
    SchedaObiettivo s;
    for (int i = 0; i < kCriteri; ++i) {
        // A ticked criterion without a description selects nothing, so it is unticked and its rule
        // run again, just as if the user had clicked it.
        if (m_chkOrdivo[i]->isChecked() && m_dbCmbDescr[i]->currentText().isEmpty()) {
            m_chkOrdivo[i]->setChecked(false);
            ChkOrdivo_Click(i);
        }
        s.spunta[i] = m_chkOrdivo[i]->isChecked();
        s.descrizione[i] = m_dbCmbDescr[i]->currentText();
        // Criteria without a code box pass their description in place of the code.
        s.codice[i] = i < kCriteriConCodice ? m_txtOvdCod[i]->text() : s.descrizione[i];
    }
    // checkedId() is -1 when no option is chosen; the first measure is taken then.
    s.misura = qMax(0, m_tipoCalc->checkedId());
    s.valore = m_txtValOvd->text();
    s.conv = m_txtConv->text();
    s.unMis = m_txtUnMis->text();
    // The notes box has no length limit of its own, so the text is cut to 255 characters here.
    s.note = m_txtNoteOb->toPlainText().left(255);
    s.dittaProdotto = m_dittaProdotto;
    const int p = m_dataOrdivo->position();
    try {
        statistics::ConfermaObiettivo(
            common::DbPrincipale, m_dataOrdivo->recordset().value(QStringLiteral("IDOVD")).toInt(),
            ValoriDaScheda(s));
    } catch (const db::Error& e) {
        // The edit stays open: nothing was written.
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return false;
    }
    ImpostaModificaObiettivo(false);
    ElaborazioneInCorso = true;
    m_dataOrdivo->recordset().requery();
    m_dataOrdivo->model()->reload(m_dataOrdivo->recordset());
    ElaborazioneInCorso = false;
    PosizionaObiettivo(p);
    return true;
}

// Deletes a run of objectives from the two range boxes. Intervallo turns their texts into a plan
// with the start, the count, the text for the end box and the position to select afterwards; a
// plan it refuses is reported and changes nothing.
void FBudget::PulsEliminaObiettivi_Click()
{
    if (!obiettivoCorrente())
        return;
    const PianoIntervallo piano = Intervallo(m_txtEl[0]->text(), m_txtEl[1]->text(), NumObiettivi);
    if (piano.rifiutato) {
        ui::prompter().msgBox(QString::fromLatin1(kMsgTuttiObiettivi), ui::vbInformation);
        return;
    }
    if (piano.quanti < 1)
        return;
    if (ui::prompter().msgBox(DomandaIntervallo(piano.quanti), ui::vbYesNo + ui::vbInformation)
        != ui::vbYes)
        return;
    // Set before the loop, because reading the keys moves the recordset and must not refresh the
    // detail.
    ElaborazioneInCorso = true;
    QList<int> ids;
    db::Recordset& r = m_dataOrdivo->recordset();
    for (int k = 0; k < piano.quanti; ++k) {
        // The keys are collected before anything is deleted, since positions shift with each
        // deletion. With a start of 2 and a count of 3, positions 2, 3 and 4 are read, which the
        // user sees as objectives 3 to 5.
        r.setAbsolutePosition(piano.da + k);
        ids << r.value(QStringLiteral("IDOVD")).toInt();
    }
    setEnabled(false);
    m_lDescrAttesa->setText(QStringLiteral("Eliminazione Obiettivi in corso ..."));
    m_pBar->setRange(0, piano.quanti);
    m_pBar->setValue(0);
    m_frmAttesa->show();
    m_frmAttesa->raise();
    m_frmAttesa->repaint();
    {
        ui::WaitCursor attesa;
        try {
            EliminaObiettivi(common::DbPrincipale, ids, [this](int k) { m_pBar->setValue(k); });
        } catch (const db::Error& e) {
            ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        }
    }
    m_txtEl[1]->setText(piano.fineIntervallo);
    setEnabled(true);
    m_frmAttesa->hide();
    r.requery();
    m_dataOrdivo->model()->reload(r);
    ElaborazioneInCorso = false;
    PosizionaObiettivo(piano.posizioneFinale);
}

// Keeps the two range boxes consistent after each change; index tells the correction which box was
// edited. The flag stops the texts written here from starting the correction again.
void FBudget::TxtEl_Change(int index)
{
    if (m_correggendoIntervallo)
        return;
    QString da = m_txtEl[0]->text();
    QString a = m_txtEl[1]->text();
    CorreggiIntervallo(da, a, index, NumObiettivi);
    m_correggendoIntervallo = true;
    // Written only when different, because setText would move the cursor to the end while the user
    // is typing.
    if (m_txtEl[0]->text() != da)
        m_txtEl[0]->setText(da);
    if (m_txtEl[1]->text() != a)
        m_txtEl[1]->setText(a);
    m_correggendoIntervallo = false;
}

// Steps outside 1 to NumObiettivi are ignored: with eight objectives, up from 8 does nothing. An
// empty box counts as 0, so up gives 1.
void FBudget::UpDown_Click(int index, int passo)
{
    const int v = int(vb::Val(m_txtEl[index]->text())) + passo;
    if (v >= 1 && v <= NumObiettivi)
        m_txtEl[index]->setText(QString::number(v));
}

void FBudget::PulsUD_Click(int index)
{
    if (!obiettivoCorrente())
        return;
    // index 0 is the back button and 1 the forward one; PosizionePagina works out the target from
    // the position and the count.
    m_dataOrdivo->setPosition(PosizionePagina(m_dataOrdivo->position(), NumObiettivi, index));
}

void FBudget::LOvd_Click(int i)
{
    // An empty label stands for no objective. The enabled test is needed because an event filter
    // sees presses on disabled widgets too; Qt drops them only in the widget's own event handling.
    if (m_lOvd[i]->text().isEmpty() || !m_lOvd[i]->isEnabled())
        return;
    // The label shows the number counted from 1: "7" leads to position 6.
    m_dataOrdivo->setPosition(m_lOvd[i]->text().toInt() - 1);
}

// Values and notes share one place; the button names what the next click will show, so it reads
// "Dati" while the notes are visible.
void FBudget::PulseNoteOb_Click()
{
    const bool mostra = m_valoriNote->currentWidget() != m_txtNoteOb;
    m_valoriNote->setCurrentWidget(mostra ? static_cast<QWidget*>(m_txtNoteOb) : m_frmValOb);
    m_pulseNoteOb->setText(mostra ? QStringLiteral("Dati") : QStringLiteral("Note"));
}

// The payload is the number counted from 1, ready for a range box: position 4 travels as "5". The
// caller hands the object to QDrag, which then owns it.
QMimeData* FBudget::DatiTrascinamento() const
{
    auto* dati = new QMimeData;
    dati->setData(QString::fromLatin1(kMimeObiettivo),
                  QByteArray::number(m_dataOrdivo->position() + 1));
    return dati;
}

// One filter for the list, the range boxes, the page labels and the input fields. True means the
// event is used up here; whatever is not recognised goes on to QDialog.
bool FBudget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    // The pointer is tested first because the filter is installed on other widgets before the grid
    // is created.
    if (m_dbGrdOvd && watched == m_dbGrdOvd->viewport()) {
        if (t == QEvent::MouseMove) {
            const auto* m = static_cast<QMouseEvent*>(event);
            const int k = CriterioDiColonna(m_dbGrdOvd->columnAt(int(m->position().x())));
            // The tip is the description loaded for the current objective in that column's
            // criterion; columns that belong to no criterion give a negative index and clear the
            // tip.
            m_dbGrdOvd->setToolTip(k >= 0 ? m_dbCmbDescr[k]->currentText() : QString());
        } else if (t == QEvent::MouseButtonRelease
                   && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton
                   && obiettivoCorrente()) {
            // The drag is a child of the grid, which is how the enter and leave branches find it
            // again to change its picture.
            auto* drag = new QDrag(m_dbGrdOvd);
            drag->setMimeData(DatiTrascinamento());
            drag->setPixmap(m_imgDrag[0]);
            drag->exec(Qt::CopyAction);
            return true;
        } else if (t == QEvent::DragEnter) {
            auto* d = static_cast<QDragEnterEvent*>(event);
            if (d->mimeData()->hasFormat(QString::fromLatin1(kMimeObiettivo)))
                if (auto* drag = m_dbGrdOvd->findChild<QDrag*>())
                    drag->setPixmap(m_imgDrag[0]);
        } else if (t == QEvent::DragLeave) {
            if (auto* drag = m_dbGrdOvd->findChild<QDrag*>())
                drag->setPixmap(m_imgDrag[2]);
        }
        return QDialog::eventFilter(watched, event);
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != m_txtEl[i])
            continue;
        // Moves need an answer as well as the entry. The cast holds for both, since
        // QDragEnterEvent derives from QDragMoveEvent.
        if (t == QEvent::DragEnter || t == QEvent::DragMove) {
            auto* d = static_cast<QDragMoveEvent*>(event);
            if (!d->mimeData()->hasFormat(QString::fromLatin1(kMimeObiettivo))) {
                d->ignore();
                return true;
            }
            if (t == QEvent::DragEnter)
                if (auto* drag = m_dbGrdOvd->findChild<QDrag*>())
                    drag->setPixmap(m_imgDrag[1]);
            d->acceptProposedAction();
            return true;
        }
        if (t == QEvent::DragLeave) {
            if (auto* drag = m_dbGrdOvd->findChild<QDrag*>())
                drag->setPixmap(m_imgDrag[2]);
            return true;
        }
        if (t == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(event);
            const QByteArray n = d->mimeData()->data(QString::fromLatin1(kMimeObiettivo));
            if (!n.isEmpty()) {
                // Setting the text runs TxtEl_Change, so a dropped number is corrected against the
                // other box just like a typed one.
                m_txtEl[i]->setText(QString::fromLatin1(n));
                d->acceptProposedAction();
            }
            return true;
        }
    }
    for (int i = 0; i < 5; ++i) {
        if (watched == m_lOvd[i] && t == QEvent::MouseButtonPress) {
            LOvd_Click(i);
            return true;
        }
    }
    if (t == QEvent::FocusOut && watched == m_txtConv) {
        // The conversion factor is put right when the focus leaves its box, not at each key, so
        // partial input is not disturbed. The event still goes on, as the box needs it itself.
        m_txtConv->setText(ConvCorretto(m_txtConv->text()));
        return QDialog::eventFilter(watched, event);
    }
    if (t != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == m_txtValOvd) {
        // From the value box Enter goes straight to Conferma, skipping the unit and the factor.
        m_pulsAddEl[3]->setFocus();
        return true;
    }
    for (int i = 0; i < kCriteriConCodice; ++i) {
        if (watched == m_txtOvdCod[i]) {
            CercaCodice(i);
            // The focus moves on only when the lookup kept the code; after an unknown code the box
            // is empty and the cursor stays there for another try.
            if (InModificaObiettivo && !m_txtOvdCod[i]->text().isEmpty())
                focusNextChild();
            return true;
        }
    }
    // Enter moves on in the check boxes, options and card boxes, as a Tab would.
    if (qobject_cast<QWidget*>(watched)) {
        // Using up the key also keeps QDialog from pressing a default button. It applies to the
        // campaign notes as well, where Enter adds no line break.
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Esc ends in reject(), which by default hides the dialog without a close event. Going through
// close() makes Esc run the same confirmation as the Chiudi button.
void FBudget::reject() { close(); }

// An open campaign card is dropped without saving, while an open objective edit is confirmed
// first. m_chiuso remembers that this has been settled, so a further close event does not repeat
// it.
void FBudget::closeEvent(QCloseEvent* event)
{
    if (!m_chiuso) {
        if (InModificaCampagna)
            ImpostaModificaCampagna(false);
        else if (InModificaObiettivo && !ConfermaObiettivo()) {
            // The confirm failed and told why: the edit stays open with the window.
            event->ignore();
            return;
        }
        m_chiuso = true;
    }
    event->accept();
    // Ends the modal loop started by exec() in Apri.
    QDialog::done(QDialog::Rejected);
}

}  // namespace ordivo::statistics
