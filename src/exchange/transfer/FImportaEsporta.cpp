// The window gathers the choices, asks the layout rule what to show, and hands the export,
// the analysis and the profiles to their logic.
#include "exchange/transfer/FImportaEsporta.h"

#include "exchange/transfer/EsportaDatiTesto.h"
#include "exchange/transfer/FImportaEsportaLogic.h"
#include "exchange/transfer/FImportaEsportaLogicAnalisi.h"
#include "exchange/transfer/FImportaEsportaLogicEsporta.h"
#include "exchange/transfer/FImportaEsportaLogicProfili.h"

#include "common/CentraForm.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"
#include "common/StampaRtf.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextDocument>

namespace ordivo::exchange {

namespace {
constexpr int kPaginaDettaglio = 0, kPaginaInformazioni = 1, kPaginaInfFile = 2;
const QString kTabelleNote = QStringLiteral("NOTECLI");
constexpr int kMargineStampa = 1134;  // twips, every edge of the analysis's print
}  // namespace

FImportaEsporta& FImportaEsporta::instance() {
    return ui::SharedInstance<FImportaEsporta>::get();
}

void FImportaEsporta::Apri() {
    FImportaEsporta& w = instance();
    w.Form_Load();
    w.exec();
}

FImportaEsporta::FImportaEsporta(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("FImportaEsporta"));
    setWindowTitle(QStringLiteral("Importazione - Esportazione Dati"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QGridLayout(this);
    l->addWidget(creaModo(), 0, 0);
    m_destra = new QStackedWidget(this);
    m_destra->addWidget(creaDettaglio());
    m_destra->addWidget(creaInformazioni());
    m_destra->addWidget(creaInfFile());
    l->addWidget(m_destra, 0, 1);
    m_frameTab = new QStackedWidget(this);
    m_frameTab->setObjectName(QStringLiteral("FrameTab"));
    m_frameTab->addWidget(creaTabelle());
    m_frameTab->addWidget(creaPeriodo());
    m_frameTab->addWidget(creaImportaDocumenti());
    l->addWidget(m_frameTab, 1, 0, 1, 2);
    m_chkAb = new QCheckBox(QStringLiteral("Filtra per Agenzia- banca"), this);
    m_chkAb->setObjectName(QStringLiteral("ChkAb"));
    m_agebanca = new QLineEdit(this);
    m_agebanca->setObjectName(QStringLiteral("Agebanca"));
    m_agebanca->setMaxLength(20);
    m_agebanca->hide();
    m_chkAttiv = new QCheckBox(
        QString::fromUtf8("Esporta solo attività modificate o inserite dopo il:"), this);
    m_chkAttiv->setObjectName(QStringLiteral("ChkAttiv"));
    m_chkAttiv->setChecked(true);
    m_dtAttiv = new QDateEdit(this);
    m_dtAttiv->setObjectName(QStringLiteral("DtAttiv"));
    m_dtAttiv->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_pulsTrasf = new QPushButton(QStringLiteral("&Esporta"), this);
    m_pulsTrasf->setObjectName(QStringLiteral("PulsTrasf"));
    auto* esci = new QPushButton(QStringLiteral("&Esci"), this);
    esci->setObjectName(QStringLiteral("PulsEsci"));
    connect(esci, &QPushButton::clicked, this, &QDialog::close);
    l->addWidget(m_chkAb, 2, 0);
    l->addWidget(m_agebanca, 2, 1);
    l->addWidget(m_chkAttiv, 3, 0);
    l->addWidget(m_dtAttiv, 3, 1);
    l->addWidget(m_pulsTrasf, 4, 0);
    l->addWidget(esci, 4, 1);
    collega();
}

FImportaEsporta::~FImportaEsporta() = default;

QPrinter& FImportaEsporta::stampante() {
    if (!m_stampante) m_stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_stampante;
}

db::Database& FImportaEsporta::db() { return m_db ? *m_db : common::DbPrincipale; }

void FImportaEsporta::collega() {
    for (int i = 0; i < 3; ++i)
        connect(m_optIo[i], &QRadioButton::clicked, this, [this, i] { sceltaModo(i); });
    for (QRadioButton* b : m_optFmt)
        connect(b, &QRadioButton::clicked, this, [this] { ImpostaLayout(); });
    connect(m_optFmtTesto[1], &QRadioButton::toggled, m_txtChSep, &QWidget::setVisible);
    connect(m_chkAb, &QCheckBox::toggled, this, [this](bool on) {
        m_agebanca->setVisible(on);
        if (on) m_chkAge2->setChecked(false);
    });
    connect(m_chkAg, &QCheckBox::toggled, m_cmbAg, &QWidget::setEnabled);
    connect(m_chkAg, &QCheckBox::toggled, m_chkNoAgz, &QWidget::setVisible);
    connect(m_chkAge2, &QCheckBox::toggled, m_cmbAg2, &QWidget::setEnabled);
    connect(m_chkDit, &QCheckBox::toggled, m_cmbDitta, &QWidget::setEnabled);
    connect(m_chkAttiv, &QCheckBox::toggled, m_dtAttiv, &QWidget::setEnabled);
    connect(m_txtNote, &QPlainTextEdit::textChanged, this, [this] {
        constexpr int kNoteMax = 255;
        if (m_txtNote->toPlainText().size() > kNoteMax)
            m_txtNote->setPlainText(m_txtNote->toPlainText().left(kNoteMax));
    });
    // The two combos of each source move its current row; the general export's ones also
    // set the filter's code.
    const auto sceglie = [](QComboBox* c, db::DataSource& d) {
        connect(c, &QComboBox::activated, c, [&d](int i) { d.setPosition(i); });
    };
    sceglie(m_cmbAg, m_dataAg);
    sceglie(m_cmbDitta, m_dataDit);
    connect(m_cmbAg2, &QComboBox::activated, this, [this](int i) {
        m_dataAg.setPosition(i);
        m_codAgenteFiltro = m_dataAg.recordset().value("CODAGE").toString();
    });
    connect(m_cmbDitta2, &QComboBox::activated, this, [this](int i) {
        m_dataDit.setPosition(i);
        m_codDittaFiltro = m_dataDit.recordset().value("COD").toString();
    });
    connect(m_chkSel, &QCheckBox::clicked, this, &FImportaEsporta::chkSelCambiato);
    connect(m_lstTabl, &QListWidget::itemSelectionChanged, this, [this] { ImpostaLayout(); });
    connect(m_lstTabl, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("MnPu"));
        menu.addAction(QStringLiteral("Seleziona &Tutte"), this, [this] {
            CaricaTabelle();
            m_lstTabl->selectAll();
        });
        menu.addAction(QStringLiteral("Seleziona &Solo Questa"), this, [this] {
            if (QListWidgetItem* corrente = m_lstTabl->currentItem()) {
                m_lstTabl->clearSelection();
                corrente->setSelected(true);
            }
        });
        menu.exec(m_lstTabl->viewport()->mapToGlobal(p));
    });
    connect(m_lstProf, &QListWidget::itemClicked, this, [this] { clickProfilo(); });
    connect(m_lstProfPart, &QListWidget::itemClicked, this, [this] { clickTipo(); });
    connect(m_pulsProf[0], &QPushButton::clicked, this, &FImportaEsporta::nuovoProfilo);
    connect(m_pulsProf[1], &QPushButton::clicked, this, &FImportaEsporta::eliminaProfilo);
    connect(m_pulsProf[2], &QPushButton::clicked, this, &FImportaEsporta::impostaProfilo);
    connect(m_pulsTrasf, &QPushButton::clicked, this, &FImportaEsporta::pulsTrasf);
    for (int i = 0; i < 3; ++i)
        connect(m_pulsInf[i], &QPushButton::clicked, this, [this, i] { PulsInf(i); });
    for (int i = 0; i < 2; ++i)
        connect(m_pulsInfFile[i], &QPushButton::clicked, this, [this, i] { PulsInfFile(i); });
}

void FImportaEsporta::Form_Load() {
    common::CentraForm(*this);
    const QDate oggi = vb::today();
    m_intData->setDataFinale(oggi);
    m_intData->setDataIniziale(QDate(oggi.year(), 1, 1));
    CaricaProfili();
    scegliModo(2);
    m_lstTabl->clear();
    CaricaTabelle();
}

void FImportaEsporta::riempiCombo(QComboBox* combo, db::DataSource& dati) {
    combo->clear();
    db::Recordset& rs = dati.recordset();
    if (rs.recordCount() == 0) return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) combo->addItem(rs.value("RAGSOC").toString());
    dati.moveFirst();
}

void FImportaEsporta::CaricaProfili() {
    m_lstProf->clear();
    m_lstProfPart->clear();
    for (const auto& [testo, tipo] : {std::pair{"Trasferimento Ordini", kOrdini},
                                      std::pair{"Trasferimento Fatture", kFatture}}) {
        auto* voce = new QListWidgetItem(QLatin1String(testo), m_lstProfPart);
        voce->setData(Qt::UserRole, int(tipo));
    }
    const std::vector<Profilo> profili = exchange::CaricaProfili(db());
    for (const Profilo& p : profili) {
        auto* voce = new QListWidgetItem(p.descr, m_lstProf);
        voce->setData(Qt::UserRole, p.id);
    }
    riapriSorgenti();
    if (!profili.empty()) {
        m_lstProf->setCurrentRow(0);
        clickProfilo();
    }
}

void FImportaEsporta::CaricaTabelle() {
    for (const QString& t : db().tableNames())
        if (m_lstTabl->findItems(t, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
            m_lstTabl->addItem(t);
}

QStringList FImportaEsporta::selezionate() const {
    QStringList nomi;
    for (int i = 0; i < m_lstTabl->count(); ++i)
        if (m_lstTabl->item(i)->isSelected()) nomi << m_lstTabl->item(i)->text();
    return nomi;
}

void FImportaEsporta::ImpostaLayout() {
    IngressiLayout in;
    in.verso = m_verso;
    in.tipo = m_tipo;
    in.generale = !m_lstProfPart->currentItem() || m_lstProf->currentItem();
    const QStringList scelte = selezionate();
    in.selezionate = int(scelte.size());
    in.unibile = FiltraTabMerge(scelte);
    in.haNotecli = !m_lstTabl->findItems(kTabelleNote, Qt::MatchExactly).isEmpty();
    in.notecliSelezionata = scelte.contains(kTabelleNote);
    m_layout.formato = m_optFmt[1]->isChecked() ? 1 : m_optFmt[2]->isChecked() ? 2 : 0;
    m_layout.optImp = m_optImp[1]->isChecked() ? 1 : 0;
    m_layout = exchange::ImpostaLayout(in, m_layout);
    applicaLayout(m_layout);
}

void FImportaEsporta::applicaLayout(const StatoLayout& s) {
    m_optFmt[1]->setEnabled(s.fmtTesto);
    m_optFmt[2]->setEnabled(s.fmtExcel);
    m_optFmt[s.formato]->setChecked(true);
    m_frmModTesto->setVisible(s.frmModTesto);
    m_pulsTrasf->setText(s.captionTrasf);
    m_pulsTrasf->setEnabled(m_verso != 2);
    m_frmOpz->setVisible(s.frmOpz);
    m_optImp[0]->setEnabled(s.optImp0);
    m_optImp[1]->setEnabled(s.optImp1);
    m_optImp[s.optImp]->setChecked(true);
    m_frameTab->setCurrentIndex(int(s.pannello));
    m_chkDitta2->setVisible(s.filtriGenerali);
    m_cmbDitta2->setVisible(s.filtriGenerali);
    m_chkAge2->setVisible(s.filtriGenerali || s.filtroAgente);
    m_cmbAg2->setVisible(s.filtriGenerali || s.filtroAgente);
    m_chkAb->setVisible(s.chkAb);
    m_agebanca->setVisible(s.chkAb && m_chkAb->isChecked());
    m_chkAttiv->setVisible(s.chkAttiv);
    m_dtAttiv->setVisible(s.chkAttiv);
    if (s.dtAttivDaRifare) m_dtAttiv->setDate(vb::today().addDays(-7));
    m_lDescrTrasf[0]->setText(s.lDescrTrasf0);
    m_lTitPeriodo->setText(s.lTitPeriodo);
    m_lDescrTrasf[1]->setText(s.lDescrTrasf1);
    m_lDescrizImp->setText(s.lDescrizImp);
    m_checkOrd->setVisible(s.checkOrd);
    m_labOrd->setVisible(s.checkOrd);
}

void FImportaEsporta::sceltaModo(int verso) {
    m_imgFreccia[verso]->raise();
    m_destra->setCurrentIndex(verso == 2 ? kPaginaInformazioni : kPaginaDettaglio);
    m_verso = verso;
    ImpostaLayout();
}

void FImportaEsporta::chkSelCambiato(bool selezionato) {
    if (!selezionato) {
        CaricaTabelle();
        return;
    }
    for (int i = m_lstTabl->count() - 1; i >= 0; --i)
        if (!m_lstTabl->item(i)->isSelected()) delete m_lstTabl->takeItem(i);
}

void FImportaEsporta::clickProfilo() {
    QListWidgetItem* voce = m_lstProf->currentItem();
    if (!voce) return;
    m_lstProfPart->setCurrentItem(nullptr);
    m_lstProfPart->clearSelection();
    m_tipo = kGenerale;
    const std::optional<ProfiloLetto> letto =
        LeggiProfilo(db(), voce->data(Qt::UserRole).toInt(), db().tableNames());
    if (!letto) {
        ui::prompter().msgBox(QStringLiteral("Il profilo selezionato non esiste più."),
                              ui::vbInformation);
        ImpostaLayout();
        return;
    }
    m_lstTabl->clear();
    for (const QString& t : letto->tabelle) m_lstTabl->addItem(t);
    m_lstTabl->selectAll();
    m_chkSel->setChecked(true);
    ImpostaLayout();
    // The options stored with the profile, where this choice allows them.
    if ((letto->flagOpz & 1) && m_optFmt[1]->isEnabled()) m_optFmt[1]->setChecked(true);
    else if (!(letto->flagOpz & 1)) m_optFmt[0]->setChecked(true);
    if ((letto->flagOpz & 2) && m_optImp[1]->isEnabled()) m_optImp[1]->setChecked(true);
    else if (!(letto->flagOpz & 2) && m_optImp[0]->isEnabled()) m_optImp[0]->setChecked(true);
    ImpostaLayout();
}

void FImportaEsporta::clickTipo() {
    QListWidgetItem* voce = m_lstProfPart->currentItem();
    if (!voce) return;
    m_lstProf->setCurrentItem(nullptr);
    m_lstProf->clearSelection();
    m_tipo = voce->data(Qt::UserRole).toInt();
    ImpostaLayout();
}

void FImportaEsporta::nuovoProfilo() {
    const std::optional<QString> nome = ui::prompter().inputBox(
        QStringLiteral("Immettere il nome del profilo:"),
        QStringLiteral("Immissione profilo di trasferimento"));
    if (!nome || nome->isEmpty()) return;
    const int id = NuovoProfilo(db(), *nome);
    auto* voce = new QListWidgetItem(nome->left(30), m_lstProf);
    voce->setData(Qt::UserRole, id);
    m_lstProf->setCurrentItem(voce);
    clickProfilo();
}

void FImportaEsporta::eliminaProfilo() {
    QListWidgetItem* voce = m_lstProf->currentItem();
    if (!voce) return;
    if (ui::prompter().msgBox("Eliminare definitivamente il profilo \r< " + voce->text() +
                                  " > ?",
                              ui::vbYesNo | ui::vbInformation,
                              QStringLiteral("Eliminazione Profilo")) != ui::vbYes)
        return;
    EliminaProfilo(db(), voce->data(Qt::UserRole).toInt());
    delete m_lstProf->takeItem(m_lstProf->row(voce));
    if (m_lstProf->count() > 0) {
        m_lstProf->setCurrentRow(0);
        clickProfilo();
    } else {
        m_lstProf->setCurrentItem(nullptr);
    }
}

void FImportaEsporta::impostaProfilo() {
    QListWidgetItem* voce = m_lstProf->currentItem();
    if (!voce) return;
    if (ui::prompter().msgBox("Impostare la selezione attuale delle tabelle nel profilo \r< " +
                                  voce->text() + " > ?",
                              ui::vbYesNo | ui::vbInformation,
                              QStringLiteral("Impostazione Profilo")) != ui::vbYes)
        return;
    ImpostaProfilo(db(), voce->data(Qt::UserRole).toInt(),
                   FlagOpz(m_layout.formato, m_optImp[1]->isChecked() ? 1 : 0), selezionate());
}

void FImportaEsporta::pulsTrasf() {
    if (m_verso != 0) {
        if (m_tipo == kGenerale && selezionate().isEmpty()) {
            ui::prompter().msgBox(QStringLiteral("Nessuna tabella selezionata."), ui::vbInformation);
            return;
        }
        EseguiImportazione();
        return;
    }
    ControlliTrasferimento c;
    c.tipo = m_tipo;
    c.selezionate = int(selezionate().size());
    c.statoPeriodo = m_intData->Stato();
    c.testo = m_optFmt[1]->isChecked();
    c.separatore = m_optFmtTesto[1]->isChecked();
    c.carattere = m_txtChSep->text();
    if (const std::optional<QString> errore = ControllaEsportazione(c)) {
        ui::prompter().msgBox(*errore, ui::vbInformation);
        return;
    }
    EseguiEsportazione();
}

SceltaEsportazione FImportaEsporta::leggiScelta() {
    SceltaEsportazione s;
    s.tipo = m_tipo;
    s.tabelle = selezionate();
    s.filtraAgente = m_chkAge2->isChecked();
    s.codAgenteFiltro = m_codAgenteFiltro;
    s.filtraDitta = m_chkDitta2->isChecked();
    s.codDittaFiltro = m_codDittaFiltro;
    s.filtraAgenzia = m_chkAb->isChecked();
    s.agebanca = m_agebanca->text();
    s.filtraAttivita = m_chkAttiv->isVisible() && m_chkAttiv->isChecked();
    s.dtAttiv = m_dtAttiv->date();
    s.dataIniziale = m_intData->DataIniziale();
    s.dataFinale = m_intData->DataFinale();
    s.chkAg = m_chkAg->isChecked();
    if (m_dataAg.position() >= 0)
        s.codAgente = m_dataAg.recordset().value("CODAGE").toString();
    s.chkDit = m_chkDit->isChecked();
    if (m_dataDit.position() >= 0)
        s.codDitta = m_dataDit.recordset().value("COD").toString();
    s.chkNoAgz = m_chkNoAgz->isChecked();
    s.note = m_txtNote->toPlainText();
    return s;
}

void FImportaEsporta::EseguiEsportazione() {
    const bool testo = m_optFmt[1]->isChecked();
    ui::FileDialogRequest richiesta;
    richiesta.filter = testo ? QStringLiteral("Formato Di Esportazione Testo (*.txt)|*.txt")
                             : QStringLiteral("Formato Di Esportazione Ordivo (*.ovy)|*.ovy");
    richiesta.filterIndex = 1;
    const std::optional<QString> nome = ui::prompter().saveFile(richiesta);
    if (!nome || nome->isEmpty()) return;
    if (QFile::exists(*nome)) {
        if (ui::prompter().msgBox("File <" + *nome + "> esistente.\rSovrascriverlo ?",
                                  ui::vbYesNo | ui::vbInformation,
                                  QStringLiteral("Attenzione")) != ui::vbYes)
            return;
        QFile::remove(*nome);
    }
    repaint();
    QString messaggio;
    bool fatto = false;
    {
        ui::WaitCursor attesa;
        if (testo) {
            FormatoTesto formato;
            formato.separatore = m_optFmtTesto[1]->isChecked();
            formato.carattere = m_txtChSep->text();
            fatto = EsportaDatiTesto(db(), selezionate().value(0), *nome, formato, messaggio);
        } else {
            fatto = EsportaDati(db(), *nome, leggiScelta(), messaggio);
        }
    }
    if (fatto)
        ui::prompter().msgBox("Esportazione del file < " + *nome + " > eseguita con successo.",
                              ui::vbInformation, QStringLiteral("Esportazione"));
    else
        ui::prompter().msgBox(messaggio, ui::vbCritical, QStringLiteral("Attenzione"));
}

void FImportaEsporta::PulsInf(int i) {
    if (i == 0) {
        mostraLog();
        return;
    }
    if (i == 2) {
        ripristina();
        return;
    }
    m_destra->setCurrentIndex(kPaginaInfFile);
    m_frmInfFile->show();
    m_frameIO->setEnabled(false);
    m_txtInf->clear();
    ui::FileDialogRequest richiesta;
    richiesta.filter = QStringLiteral("Formato Ordivo Standard(*.ovy)|*.ovy|Tutti i file|*.*");
    richiesta.filterIndex = 1;
    richiesta.fileName = QStringLiteral("*.ovy");
    const std::optional<QString> nome = ui::prompter().openFile(richiesta);
    if (!nome) {
        PulsInfFile(1);
        return;
    }
    if (nome->isEmpty()) return;
    QString testo, messaggio;
    bool fatto = false;
    {
        ui::WaitCursor attesa;
        fatto = AnalizzaFile(*nome, testo, messaggio);
    }
    if (fatto) {
        m_txtInf->setPlainText(ui::displayText(testo));
        return;
    }
    ui::prompter().msgBox(messaggio, ui::vbCritical, QStringLiteral("ATTENZIONE"));
    PulsInfFile(1);
}

void FImportaEsporta::PulsInfFile(int i) {
    if (i == 0) {
        // A document of its own: the box does not wrap its lines, the page must.
        QTextDocument testo;
        testo.setDefaultFont(m_txtInf->font());
        testo.setPlainText(m_txtInf->toPlainText());
        ui::runReportingError(
            [&] {
                QPrinter& p = stampante();
                const QSize carta = common::paperTwips(p);
                common::printRtfDocument(testo, p,
                                         QRect(kMargineStampa, kMargineStampa,
                                               carta.width() - 2 * kMargineStampa,
                                               carta.height() - 2 * kMargineStampa));
            },
            ui::prompter());
        return;
    }
    m_frmInfFile->hide();
    m_destra->setCurrentIndex(m_verso == 2 ? kPaginaInformazioni : kPaginaDettaglio);
    m_frameIO->setEnabled(true);
}

}  // namespace ordivo::exchange
