// The import/export window's controls, panel by panel, with the names and captions users know,
// and the presses on the mode box's pictures.
#include "exchange/transfer/FImportaEsporta.h"

#include "exchange/transfer/FImportaEsportaLogicLayout.h"

#include "common/IntervData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ordivo::exchange {

namespace {

// Returns the widget with its own type, so that creation, naming and assignment to a typed member
// fit in one expression.
template <class W>
W* nominato(W* w, const QString& nome) {
    w->setObjectName(nome);
    return w;
}

QRadioButton* opzione(const QString& nome, const QString& testo, QWidget* padre) {
    return nominato(new QRadioButton(testo, padre), nome);
}

}  // namespace

// The index of each option button is the verso used by scegliModo and the layout rule: 0 export, 1
// import, 2 information. The order of the captions must therefore stay. Radio buttons that share a
// parent exclude one another in Qt, so this box needs no button group.
QWidget* FImportaEsporta::creaModo() {
    m_frameIO = nominato(new QGroupBox(QStringLiteral("Operaziome da effettuare"), this),
                         "FrameIO");
    auto* l = new QVBoxLayout(m_frameIO);
    const QString testi[] = {QStringLiteral("Esportazione"), QStringLiteral("Importazione "),
                             QStringLiteral("Richiesta Informazioni")};
    for (int i = 0; i < 3; ++i) {
        m_optIo[i] = opzione(QString("OptIo%1").arg(i), testi[i], m_frameIO);
        l->addWidget(m_optIo[i]);
    }
    m_imgSfondo = nominato(new QLabel(m_frameIO), "ImgSfondo");
    m_imgSfondo->setPixmap(QPixmap(QStringLiteral(":/transfer/sfondo.png")));
    // The label is held to the size of its picture, so that the width passed to VersoDaSfondo is
    // the picture's and its middle falls where the user sees it.
    m_imgSfondo->setFixedSize(m_imgSfondo->pixmap().size());
    // A QLabel has no click signal; presses on the pictures reach the window through eventFilter.
    m_imgSfondo->installEventFilter(this);
    l->addWidget(m_imgSfondo, 0, Qt::AlignHCenter);
    // The three arrows lie at one place; the chosen mode's is in front.
    auto* frecce = new QWidget(m_frameIO);
    for (int i = 0; i < 3; ++i) {
        m_imgFreccia[i] = nominato(new QLabel(frecce), QString("ImgFreccia%1").arg(i));
        m_imgFreccia[i]->setPixmap(QPixmap(QString(":/transfer/freccia%1.png").arg(i)));
        // The holder has no layout, so the arrows keep the position given here and can overlap.
        m_imgFreccia[i]->setGeometry(QRect(QPoint(0, 0), m_imgFreccia[i]->pixmap().size()));
        m_imgFreccia[i]->installEventFilter(this);
    }
    // Without a layout the holder has no size of its own to offer the box, so it takes that of the
    // first arrow.
    frecce->setFixedSize(m_imgFreccia[0]->size());
    l->addWidget(frecce, 0, Qt::AlignHCenter);
    l->addStretch();
    return m_frameIO;
}

// Builds the profiles, the file format, the import mode and the text format from top to bottom.
// ImpostaLayout later decides which of these are shown or enabled; here they only get their
// starting choices.
QWidget* FImportaEsporta::creaDettaglio() {
    auto* pannello = nominato(new QWidget(this), "FrmDettaglio0");
    auto* l = new QVBoxLayout(pannello);
    auto* prof = nominato(new QGroupBox(QStringLiteral("Profili di Trasferimento"), pannello),
                          "FrmProf");
    auto* lp = new QGridLayout(prof);
    m_lstProf = nominato(new QListWidget(prof), "LstProf");
    m_lstProfPart = nominato(new QListWidget(prof), "LstProfPart");
    lp->addWidget(m_lstProf, 0, 0, 1, 3);
    const char* pulsanti[] = {"Nuovo", "Elimina", "Imposta"};
    for (int i = 0; i < 3; ++i) {
        m_pulsProf[i] = nominato(new QPushButton(QLatin1String(pulsanti[i]), prof),
                                 QString("PulsProf%1").arg(i));
        lp->addWidget(m_pulsProf[i], 1, i);
    }
    lp->addWidget(m_lstProfPart, 2, 0, 1, 3);
    l->addWidget(prof);
    auto* formato = nominato(new QGroupBox(QStringLiteral("Formato File"), pannello),
                             "FrmFormato");
    auto* lf = new QVBoxLayout(formato);
    // The position in this list is the format number: 0 is the transfer file, which FlagOpz counts
    // as no flag, 1 is text and 2 is Excel.
    const QString formati[] = {QStringLiteral("Ordivo Standard (.ovy)"), QStringLiteral("Testo"),
                               QStringLiteral("Excel (.xls)")};
    for (int i = 0; i < 3; ++i) {
        m_optFmt[i] = opzione(QString("OptFmt%1").arg(i), formati[i], formato);
        lf->addWidget(m_optFmt[i]);
    }
    m_optFmt[0]->setChecked(true);
    l->addWidget(formato);
    m_frmOpz = nominato(new QGroupBox(QString::fromUtf8("Modalità di importazione"), pannello),
                        "FrmOpz");
    auto* lo = new QVBoxLayout(m_frmOpz);
    m_chkNoBackup = nominato(new QCheckBox(QStringLiteral("Per non bloccare altri operatori "
                                                          "escludi il backup database "
                                                          "(sconsigliato)"), m_frmOpz),
                             "ChkNoBackup");
    // Index 0 replaces and 1 merges, the same values that optImp takes in the layout rule and
    // FlagOpz.
    m_optImp[0] = opzione("OptImp0", QStringLiteral("Sostituisci completamente i dati delle "
                                                    "tabelle selezionate"), m_frmOpz);
    m_optImp[1] = opzione("OptImp1", QStringLiteral("Esegui un unione dei dati"), m_frmOpz);
    m_optImp[0]->setChecked(true);
    // The casts give the braced list a single element type; with mixed widget pointers it could
    // not be deduced.
    for (QWidget* w : {static_cast<QWidget*>(m_chkNoBackup), static_cast<QWidget*>(m_optImp[0]),
                       static_cast<QWidget*>(m_optImp[1])})
        lo->addWidget(w);
    l->addWidget(m_frmOpz);
    m_frmModTesto = nominato(new QGroupBox(QStringLiteral("Formato File di Testo"), pannello),
                             "FrmModTesto");
    auto* lt = new QHBoxLayout(m_frmModTesto);
    m_optFmtTesto[0] = opzione("OptFmtTesto0", QStringLiteral("Campi a lunghezza fissa"),
                               m_frmModTesto);
    m_optFmtTesto[1] = opzione("OptFmtTesto1", QStringLiteral("Con carattere separatore"),
                               m_frmModTesto);
    m_optFmtTesto[0]->setChecked(true);
    // Starts with a comma and holds one character at most. It can still be emptied, which
    // ControllaEsportazione refuses when separated text is chosen.
    m_txtChSep = nominato(new QLineEdit(QStringLiteral(","), m_frmModTesto), "TxtChSep");
    m_txtChSep->setMaxLength(1);
    m_txtChSep->setAlignment(Qt::AlignCenter);
    // Hidden because the fixed length option is the one checked at the start.
    m_txtChSep->hide();
    lt->addWidget(m_optFmtTesto[0]);
    lt->addWidget(m_optFmtTesto[1]);
    lt->addWidget(m_txtChSep);
    l->addWidget(m_frmModTesto);
    // Each group of options chooses one of its own.
    for (QRadioButton* const* gruppo : {m_optFmt, m_optImp, m_optFmtTesto}) {
        auto* g = new QButtonGroup(pannello);
        // The id of each button is its index in the array. Only the formats have a third button,
        // so the bound is chosen by comparing the array's address; a group that gains an option
        // needs its bound changed here.
        for (int i = 0; i < (gruppo == m_optFmt ? 3 : 2); ++i) g->addButton(gruppo[i], i);
    }
    return pannello;
}

// The three buttons are kept by index in m_pulsInf, in the order of the captions, so moving a
// caption also changes which action its index stands for.
QWidget* FImportaEsporta::creaInformazioni() {
    auto* pannello = nominato(new QWidget(this), "FrmDettaglio1");
    auto* l = new QVBoxLayout(pannello);
    l->addWidget(new QLabel(QStringLiteral("Richiesta Informazioni"), pannello));
    const QString testi[] = {QStringLiteral("&Visualizza File Log di Importazione (ovdimp.log)"),
                             QStringLiteral("&Analizza File di Importazione"),
                             QStringLiteral("&Recupera Database")};
    for (int i = 0; i < 3; ++i) {
        m_pulsInf[i] = nominato(new QPushButton(testi[i], pannello),
                                QString("PulsInf%1").arg(i));
        l->addWidget(m_pulsInf[i]);
    }
    l->addStretch();
    return pannello;
}

QWidget* FImportaEsporta::creaTabelle() {
    auto* pannello = nominato(new QWidget(this), "FrmListatTab");
    auto* l = new QGridLayout(pannello);
    l->addWidget(new QLabel(QStringLiteral("Tabelle Interessate"), pannello), 0, 0, 1, 2);
    m_lstTabl = nominato(new QListWidget(pannello), "LstTabl");
    // A plain click toggles one row and leaves the others selected, with no modifier key needed.
    m_lstTabl->setSelectionMode(QAbstractItemView::MultiSelection);
    // Rows are ordered by their text, so a row's position does not tell the order in which it was
    // added; find a table by its name.
    m_lstTabl->setSortingEnabled(true);
    // A right click emits customContextMenuRequested instead of opening a menu by itself.
    m_lstTabl->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(m_lstTabl, 1, 0, 1, 2);
    m_chkSel = nominato(new QCheckBox(QStringLiteral("Visualizza Solo Selezionate"), pannello),
                        "ChkSel");
    l->addWidget(m_chkSel, 2, 0, 1, 2);
    m_chkAge2 = nominato(new QCheckBox(QStringLiteral("Filtra per Agente"), pannello), "ChKAge2");
    m_cmbAg2 = nominato(new QComboBox(pannello), "DBCmbAg2");
    m_cmbAg2->setEnabled(false);
    m_chkDitta2 = nominato(new QCheckBox(QStringLiteral("Filtra per Ditta"), pannello),
                           "ChKDitta2");
    m_cmbDitta2 = nominato(new QComboBox(pannello), "DBCmbDitta2");
    l->addWidget(m_chkAge2, 3, 0);
    l->addWidget(m_cmbAg2, 3, 1);
    l->addWidget(m_chkDitta2, 4, 0);
    l->addWidget(m_cmbDitta2, 4, 1);
    return pannello;
}

// The title and period labels are created empty, because their wording depends on orders or
// invoices: ImpostaLayout computes it as lDescrTrasf0 and lTitPeriodo.
QWidget* FImportaEsporta::creaPeriodo() {
    auto* pannello = nominato(new QWidget(this), "FrmImpPart0");
    auto* l = new QGridLayout(pannello);
    m_lDescrTrasf[0] = nominato(new QLabel(pannello), "LDescrTrasf0");
    m_lTitPeriodo = nominato(new QLabel(pannello), "LTitPeriodo");
    m_intData = nominato(new common::IntervData(pannello), "IntData");
    m_chkAg = nominato(new QCheckBox(QStringLiteral("Filtra per Agente"), pannello), "ChkAg");
    m_cmbAg = nominato(new QComboBox(pannello), "DbCmbAg");
    m_chkDit = nominato(new QCheckBox(QStringLiteral("Filtra per Ditta"), pannello), "ChkDit");
    m_cmbDitta = nominato(new QComboBox(pannello), "DbCmbDitta");
    // Both lists start disabled, in step with their check boxes, which start unticked.
    m_cmbAg->setEnabled(false);
    m_cmbDitta->setEnabled(false);
    m_chkNoAgz = nominato(new QCheckBox(QStringLiteral("Ometti provvigioni agenzia"), pannello),
                          "ChkNoAgz");
    m_chkNoAgz->hide();
    m_txtNote = nominato(new QPlainTextEdit(pannello), "TxtNote");
    // With the bar always there, the width left for the text does not change as the notes grow.
    m_txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->addWidget(m_lDescrTrasf[0], 0, 0, 1, 2);
    l->addWidget(m_lTitPeriodo, 1, 0, 1, 2);
    l->addWidget(m_intData, 2, 0, 1, 2);
    l->addWidget(m_chkAg, 3, 0);
    l->addWidget(m_cmbAg, 3, 1);
    l->addWidget(m_chkDit, 4, 0);
    l->addWidget(m_cmbDitta, 4, 1);
    l->addWidget(m_chkNoAgz, 5, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Annotazioni inserite sul file esportato"), pannello),
                 6, 0, 1, 2);
    l->addWidget(m_txtNote, 7, 0, 1, 2);
    return pannello;
}

QWidget* FImportaEsporta::creaImportaDocumenti() {
    auto* pannello = nominato(new QWidget(this), "FrmImpPart1");
    auto* l = new QVBoxLayout(pannello);
    m_lDescrTrasf[1] = nominato(new QLabel(pannello), "LDescrTrasf1");
    m_lDescrizImp = nominato(new QLabel(pannello), "LDescrizImp");
    // Without wrapping, each long sentence would lie on one line and force the panel to that
    // width.
    m_lDescrizImp->setWordWrap(true);
    m_labOrd = nominato(new QLabel(QStringLiteral(
        "Il programma normalmente mantiene il numero di ordine attribuito dal'Agente. Se si "
        "desidera che gli ordini importati vengano riunumerati con la sequenza di questo PC, "
        "cliccare l'opzione sottostante. La numerazione originale viene comunque salvata nel "
        "campo \"Rif. agente\""), pannello), "LabOrd");
    m_labOrd->setWordWrap(true);
    m_checkOrd = nominato(new QCheckBox(QStringLiteral("Rinumera gli ordini"), pannello),
                          "CheckOrd");
    for (QWidget* w : {static_cast<QWidget*>(m_lDescrTrasf[1]),
                       static_cast<QWidget*>(m_lDescrizImp), static_cast<QWidget*>(m_labOrd),
                       static_cast<QWidget*>(m_checkOrd)})
        l->addWidget(w);
    // Hidden from the start, matching the false that checkOrd begins with; the layout rule turns
    // it on when orders are imported.
    m_labOrd->hide();
    m_checkOrd->hide();
    l->addStretch();
    return pannello;
}

QWidget* FImportaEsporta::creaInfFile() {
    m_frmInfFile = nominato(new QWidget(this), "FrmInfFile");
    auto* l = new QGridLayout(m_frmInfFile);
    m_txtInf = nominato(new QPlainTextEdit(m_frmInfFile), "TxtInf");
    // Lines are kept unbroken and scroll sideways, so text laid out in columns stays aligned.
    m_txtInf->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtInf->setReadOnly(true);
    l->addWidget(m_txtInf, 0, 0, 1, 2);
    m_pulsInfFile[0] = nominato(new QPushButton(QStringLiteral("&Stampa"), m_frmInfFile),
                                "PulsInfFile0");
    m_pulsInfFile[1] = nominato(new QPushButton(QStringLiteral("&Chiudi"), m_frmInfFile),
                                "PulsInfFile1");
    l->addWidget(m_pulsInfFile[0], 1, 0);
    l->addWidget(m_pulsInfFile[1], 1, 1);
    // Starts hidden and is kept in a member as well as returned, so the window can bring it up
    // later.
    m_frmInfFile->hide();
    return m_frmInfFile;
}

bool FImportaEsporta::eventFilter(QObject* oggetto, QEvent* evento) {
    // Filters see presses before the widget does, a disabled one's too (box open).
    if (!m_frameIO->isEnabled()) return QDialog::eventFilter(oggetto, evento);
    // The background acts on the press itself, unlike the arrows. The position is relative to the
    // label: on a picture 200 wide, x = 99 chooses import and x = 100 export. Returning true ends
    // the event here.
    if (oggetto == m_imgSfondo && evento->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(evento);
        scegliModo(VersoDaSfondo(int(e->position().x()), m_imgSfondo->width()));
        return true;
    }
    // All the arrows lead to the information mode, whichever is in front.
    for (QLabel* freccia : m_imgFreccia) {
        // Only releases are of interest here; the press on an arrow falls through to the end and
        // is handled as usual.
        if (oggetto != freccia || evento->type() != QEvent::MouseButtonRelease) continue;
        // Qt sends the release to the widget that took the press, even with the pointer elsewhere.
        // The rectangle test thus rejects a press dragged off the arrow, and a release of another
        // button is swallowed without effect.
        const auto* e = static_cast<QMouseEvent*>(evento);
        // A click: released on the arrow it was pressed on.
        if (e->button() == Qt::LeftButton && freccia->rect().contains(e->position().toPoint()))
            scegliModo(2);
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

// As a click on the option button would.
void FImportaEsporta::scegliModo(int verso) {
    // setChecked moves the mark but does not emit clicked, so sceltaModo is called explicitly to
    // carry out the choice. The mark is set first, so the button already shows the new mode when
    // that runs.
    m_optIo[verso]->setChecked(true);
    sceltaModo(verso);
}

}  // namespace ordivo::exchange
