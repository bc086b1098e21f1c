// "Documenti collegati": building the window, its two modes, the list and its filters.
#include "correspondence/FLinkDocumenti.h"

#include "correspondence/FLinkDocumentiLogic.h"
#include "correspondence/FLinkDocumentiLogicFile.h"

#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/FLGrid.h"
#include "common/ProgramState.h"
#include "common/ctlSelDate.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::correspondence {

namespace {

const QList<common::TastoScheda> kToolbar = {
    {"Aggiungi", "Aggiungi", "Aggiungi nuovo testo"},
    {"Modifica", "Modifica", "Modifica testo"},
    {"Elimina", "Elimina", "Elimina testo"},
    {"EliminaAll", "Elimina tutto", "Elimina "},
    {"Spedizione", "Spedisci", "Spedizione"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};

const char* const kEtichette[4] = {"Cliente", "Ditta", "Agente", "Cat. Doc."};

const QString kGiallo = QStringLiteral("#FFFFC0");
const QString kVerde = QStringLiteral("#C0FFC0");

QString sfondo(const QString& colore) {
    return QStringLiteral("background-color: %1;").arg(colore);
}

QList<ui::GridColumn> colonne(const NomiParametri& nomi) {
    static const char* const didascalie[] = {"Data",   "Cliente", "Ditta", "Agente",
                                             "Categoria", "Titolo", "File", "Tipo",
                                             "C",      "D",       "A"};
    QList<ui::GridColumn> c;
    for (int i = 0; i < 11; ++i)
        c.append(ui::lockedColumn(QString::fromLatin1(didascalie[i]), CampiColonne()[i],
                                  i >= 8 ? QStringLiteral("\\ ;\\X") : QString()));
    for (int n = 0; n < 6; ++n)
        c.append(ui::lockedColumn(nomi[n].value_or(QStringLiteral("???")),
                                  CampiColonne()[11 + n]));
    ui::GridColumn apri = ui::lockedColumn(QStringLiteral("-"), {});
    apri.button = true;
    c.append(apri);
    return c;
}

}  // namespace

FLinkDocumenti& FLinkDocumenti::instance() { return ui::SharedInstance<FLinkDocumenti>::get(); }

FLinkDocumenti::FLinkDocumenti(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("FLinkDocumenti"));
    setWindowTitle(QStringLiteral("Documenti collegati"));
    m_toolbar = common::createKeyedToolbar(
        this, kToolbar, [](const QString&) { return true; },
        [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); });
    m_toolbar->findChild<QAction*>(QStringLiteral("Spedizione"))->setCheckable(true);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("LCaption"));
    m_caption->setAlignment(Qt::AlignCenter);

    // The send panel takes the filter panel's place while "Spedisci" is pressed.
    m_pannelli = new QStackedWidget(this);
    auto* sinistra = new QWidget(m_pannelli);
    sinistra->setObjectName(QStringLiteral("frmRic"));
    creaFiltri(sinistra);
    auto* invio = new QFrame(m_pannelli);
    invio->setObjectName(QStringLiteral("FrmInvio"));
    creaInvio(invio);
    m_pannelli->addWidget(sinistra);
    m_pannelli->addWidget(invio);
    m_tab = new QStackedWidget(this);
    m_tab->setObjectName(QStringLiteral("SSTab"));
    auto* elenco = new QWidget(m_tab);
    creaElenco(elenco);
    auto* dettaglio = new QWidget(m_tab);
    dettaglio->setObjectName(QStringLiteral("FrmDoc"));
    creaDettaglio(dettaglio);
    m_tab->addWidget(elenco);
    m_tab->addWidget(dettaglio);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(m_pannelli, 2);
    corpo->addWidget(m_tab, 5);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_toolbar);
    layout->addWidget(m_caption);
    layout->addLayout(corpo);
    resize(1100, 640);
}

db::Database& FLinkDocumenti::db() { return m_db ? *m_db : common::DbPrincipale; }

void FLinkDocumenti::creaFiltri(QWidget* pannello) {
    auto* griglia = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        m_chkFlt[i] = new QCheckBox(pannello);
        m_chkFlt[i]->setObjectName(QStringLiteral("ChkFlt_%1").arg(i));
        m_lFlt[i] = new QLabel(QString::fromLatin1(kEtichette[i]), pannello);
        m_lFlt[i]->setObjectName(QStringLiteral("LFlt_%1").arg(i));
        m_lFlt[i]->installEventFilter(this);
        if (i == FiltroCategoria) m_lFlt[i]->setToolTip(QStringLiteral("Categoria documento"));
        m_cmbFlt[i] = new QComboBox(pannello);
        m_cmbFlt[i]->setObjectName(QStringLiteral("dbCmbFlt_%1").arg(i));
        m_cmbFlt[i]->setEditable(i == FiltroCategoria);
        m_cmbFlt[i]->setEnabled(false);
        griglia->addWidget(m_chkFlt[i], i, 0);
        griglia->addWidget(m_lFlt[i], i, 1);
        griglia->addWidget(m_cmbFlt[i], i, 2);
        connect(m_chkFlt[i], &QCheckBox::clicked, this, [this, i] { ChkFlt_Click(i); });
        connect(m_cmbFlt[i], &QComboBox::activated, this, [this, i] { dbCmbFlt_Click(i); });
    }
    connect(m_cmbFlt[FiltroCategoria]->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { dbCmbFlt_Click(FiltroCategoria); });
    griglia->setColumnStretch(2, 1);
    m_selDate = new common::ctlSelDate(pannello);
    m_selDate->setObjectName(QStringLiteral("ctlSelDate"));
    connect(m_selDate, &common::ctlSelDate::SelezioneModificata, this, [this] { AggiornaElenco(); });
    auto* layout = new QVBoxLayout(pannello);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(griglia);
    layout->addWidget(m_selDate);
    creaParametri(pannello);
}

void FLinkDocumenti::creaElenco(QWidget* pagina) {
    m_dtTesti = new db::DataSource(this);
    m_grid = new ui::BoundGrid(pagina);
    m_grid->setObjectName(QStringLiteral("DbgTesti"));
    m_grid->setAllowUpdate(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setDataSource(m_dtTesti);
    m_grid->hooks().headClick = [this](int c) { DbgTesti_HeadClick(c); };
    m_grid->hooks().buttonClick = [this](int) { DbgTesti_ButtonClick(); };
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { DbgTesti_DblClick(); });
    m_pulsMenu = new QPushButton(QStringLiteral(">>"), pagina);
    m_pulsMenu->setObjectName(QStringLiteral("PulsMenu"));
    m_pulsMenu->setToolTip(QStringLiteral("Attivazione Colonne"));
    connect(m_pulsMenu, &QPushButton::clicked, this, [this] {
        QString vista;
        common::FLGrid::Apri(m_grid, QStringLiteral("LC_Link_Doc"),
                             CalcolaColonneFisse(ParametriDefiniti(m_nomi)), vista);
    });
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    riga->addWidget(m_pulsMenu);
    auto* layout = new QVBoxLayout(pagina);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(riga);
    layout->addWidget(m_grid);
    creaEliminazione(pagina);
}

void FLinkDocumenti::creaEliminazione(QWidget* pagina) {
    m_confermaEliminazione = new QFrame(pagina);
    m_confermaEliminazione->setObjectName(QStringLiteral("ConfermaEliminazione"));
    m_confermaEliminazione->setFrameShape(QFrame::Box);
    auto* titolo = new QLabel(QStringLiteral("Attenzione"), m_confermaEliminazione);
    auto* testo = new QLabel(
        QStringLiteral("Verranno cancellati TUTTI i documenti presenti nella selezione attuale. "
                       "Se si è scelto di cancellare anche i documenti associati, questi verranno "
                       "eliminati in via definitiva.  Per confermare la cancellazione digitare "
                       "BRIVEL nella casella sottostante. Premendo semplicemente OK tutti i dati "
                       "rimarranno in archivio"),
        m_confermaEliminazione);
    testo->setWordWrap(true);
    m_check1 = new QCheckBox(QStringLiteral("Cancella anche i documenti collegati"),
                             m_confermaEliminazione);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_txElimina = new QLineEdit(m_confermaEliminazione);
    m_txElimina->setObjectName(QStringLiteral("TxElimina"));
    auto* ok = new QPushButton(QStringLiteral("Ok"), m_confermaEliminazione);
    ok->setObjectName(QStringLiteral("btOkElimina"));
    connect(ok, &QPushButton::clicked, this, [this] { btOkElimina_Click(); });
    auto* layout = new QVBoxLayout(m_confermaEliminazione);
    layout->addWidget(titolo);
    layout->addWidget(testo);
    layout->addWidget(m_check1);
    layout->addWidget(m_txElimina);
    layout->addWidget(ok);
    pagina->layout()->addWidget(m_confermaEliminazione);
    m_confermaEliminazione->hide();
}

void FLinkDocumenti::CaricaFiltri() {
    const common::LoginState& login = common::Login;
    for (int i = 0; i < 3; ++i) {
        m_dtTab[i] = db().openRecordset(SqlSelettore(i, login.UtenteLimitato, login.CodAgenteUtente),
                                        db::RecordsetType::Snapshot);
        // A long list loads as it scrolls: the model fetches what the list shows.
        auto* model = new db::RecordsetModel(m_cmbFlt[i]);
        model->setRecordset(m_dtTab[i]);
        m_cmbFlt[i]->setModel(model);
        m_cmbFlt[i]->setModelColumn(m_dtTab[i].fieldIndex(QStringLiteral("RAGSOC")));
        m_cmbFlt[i]->setCurrentIndex(-1);
    }
    m_cmbFlt[FiltroCategoria]->clear();
    db::Recordset categorie = db().openRecordset(SqlSelettore(FiltroCategoria, false, {}),
                                                 db::RecordsetType::Snapshot);
    for (; !categorie.eof(); categorie.moveNext())
        m_cmbFlt[FiltroCategoria]->addItem(categorie.value(0).toString());
    m_cmbFlt[FiltroCategoria]->setCurrentIndex(-1);
    m_cmbFlt[FiltroCategoria]->setEditText({});
    const QDate oggi = vb::today();
    m_selDate->Inizializza({QStringLiteral("Data documento"),
                            QStringLiteral("01/01/") + QString::number(oggi.year()), oggi});
    caricaParametri();
    m_grid->setColumns(colonne(m_nomi));
}

void FLinkDocumenti::Apri(const QString& pcodcli, const QString& pCodDitta,
                          const QString& pCodAge) {
    InCaricamento = true;
    common::CentraForm(*this);
    CaricaFiltri();
    m_tab->setCurrentIndex(0);
    ImpostaModifica(false);
    InizializzaInvio();
    QString vista;
    common::FLGrid::Imposta(m_grid, QStringLiteral("LC_Link_Doc"),
                            CalcolaColonneFisse(ParametriDefiniti(m_nomi)), vista);
    QString agente = pCodAge;
    if (common::Login.UtenteLimitato) agente = common::Login.CodAgenteUtente;
    const std::array<QString, 3> codici = {pcodcli, pCodDitta, agente};
    for (int i = 0; i < 3; ++i) {
        if (codici[i].isEmpty()) continue;
        mostraCodice(i, codici[i]);
        m_chkFlt[i]->setChecked(true);
        ChkFlt_Click(i);
    }
    InCaricamento = false;
    AggiornaElenco();
    exec();
}

bool FLinkDocumenti::mostraCodice(int i, const QString& codice) {
    // Walked here rather than found by a criterion: the list is a UNION, which a find on the
    // server archive cannot wrap.
    db::Recordset cerca = m_dtTab[i].clone();
    const int campo = cerca.fieldIndex(CampoCodiceSelettore(i));
    int posizione = -1;
    for (cerca.moveFirst(); !cerca.eof(); cerca.moveNext()) {
        if (cerca.value(campo).toString().compare(codice, Qt::CaseInsensitive) == 0) {
            posizione = cerca.absolutePosition();
            break;
        }
    }
    if (posizione < 0) {
        m_cmbFlt[i]->setCurrentIndex(-1);
        return false;
    }
    QAbstractItemModel* model = m_cmbFlt[i]->model();
    while (model->rowCount() <= posizione && model->canFetchMore({})) model->fetchMore({});
    m_cmbFlt[i]->setCurrentIndex(posizione);
    return true;
}

QString FLinkDocumenti::codiceSelettore(int i) const {
    if (i == FiltroCategoria) return m_cmbFlt[i]->currentText();
    const int riga = m_cmbFlt[i]->currentIndex();
    if (riga < 0) return {};
    return m_cmbFlt[i]->model()->index(riga, m_dtTab[i].fieldIndex(CampoCodiceSelettore(i))).data().toString();
}

FiltriElenco FLinkDocumenti::filtri() const {
    FiltriElenco f;
    for (int i = 0; i < 4; ++i) f.attivo[i] = m_chkFlt[i]->isChecked();
    f.codCli = codiceSelettore(FiltroCliente);
    f.codDit = codiceSelettore(FiltroDitta);
    f.codAge = codiceSelettore(FiltroAgente);
    f.categoria = codiceSelettore(FiltroCategoria);
    if (m_selDate->NumeroPeriodi() > 0 && m_selDate->Selezionata(1)) {
        common::Periodo p;
        p.selezionato = true;
        p.inizio = common::TestoCellaData(m_selDate->DataIni(1));
        p.fine = common::TestoCellaData(m_selDate->DataFine(1));
        f.periodo = p;
    }
    for (int n = 0; n < m_lvwKey->topLevelItemCount(); ++n) {
        const QTreeWidgetItem* riga = m_lvwKey->topLevelItem(n);
        if (riga->checkState(0) == Qt::Checked && m_nomi[n]) f.parametri.append({n + 1, m_valori[n]});
    }
    f.ColonnaOrdine = ColonnaOrdine;
    f.DirezioneOrdine = DirezioneOrdine;
    return f;
}

void FLinkDocumenti::AggiornaElenco() {
    if (InCaricamento || InModifica) return;
    ui::WaitCursor clessidra;
    try {
        m_dtTesti->setRecordset(db().openPagedDynaset(QueryElenco(filtri())));
    } catch (const db::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbExclamation);
    }
}

void FLinkDocumenti::ImpostaModifica(bool dettaglio) {
    InModifica = dettaglio;
    m_toolbar->findChild<QAction*>(QStringLiteral("Aggiungi"))
        ->setText(dettaglio ? QStringLiteral("Conferma") : QStringLiteral("Aggiungi"));
    m_toolbar->findChild<QAction*>(QStringLiteral("Modifica"))
        ->setText(dettaglio ? QStringLiteral("Annulla") : QStringLiteral("Modifica"));
    for (const char* chiave : {"Elimina", "EliminaAll", "Spedizione"})
        m_toolbar->findChild<QAction*>(QString::fromLatin1(chiave))->setVisible(!dettaglio);
    m_grid->setEnabled(!dettaglio);
    m_tab->setCurrentIndex(dettaglio ? 1 : 0);
    m_caption->setText(dettaglio ? QStringLiteral("Dettaglio documento")
                                 : QStringLiteral("Elenco documenti"));
    m_caption->setStyleSheet(sfondo(dettaglio ? kVerde : QStringLiteral("#FFE0C0")));
    m_selDate->setVisible(!dettaglio);
    for (int i = 0; i < 4; ++i) {
        m_chkFlt[i]->setVisible(!dettaglio);
        m_cmbFlt[i]->setStyleSheet(sfondo(dettaglio ? kVerde : kGiallo));
        m_cmbFlt[i]->setEnabled(dettaglio || m_chkFlt[i]->isChecked());
    }
    m_lvwKey->setStyleSheet(QStringLiteral("QTreeWidget { %1 }").arg(sfondo(dettaglio ? kVerde : kGiallo)));
    m_txtKey->setStyleSheet(sfondo(dettaglio ? QStringLiteral("#80FF80") : QStringLiteral("#FFFF80")));
    nascondiEditore();
    // Ticks filter the list only: in detail mode the rows show no check box.
    m_riempiParametri = true;
    for (int n = 0; n < m_lvwKey->topLevelItemCount(); ++n) {
        QTreeWidgetItem* riga = m_lvwKey->topLevelItem(n);
        if (dettaglio) {
            riga->setData(0, Qt::UserRole + 1, riga->checkState(0));
            riga->setData(0, Qt::CheckStateRole, QVariant());
        } else {
            const QVariant tick = riga->data(0, Qt::UserRole + 1);
            riga->setCheckState(0, tick.isValid() ? Qt::CheckState(tick.toInt()) : Qt::Unchecked);
        }
        mostraParametro(n + 1);
    }
    m_riempiParametri = false;
    m_confermaEliminazione->hide();
    if (dettaglio) Spedizione_Click(false);
}

void FLinkDocumenti::ChkFlt_Click(int i) {
    if (InModifica) return;
    if (i == FiltroAgente && !m_chkFlt[i]->isChecked() && common::Login.UtenteLimitato)
        m_chkFlt[i]->setChecked(true);  // a restricted user keeps his agent filter
    m_cmbFlt[i]->setEnabled(m_chkFlt[i]->isChecked());
    AggiornaElenco();
}

void FLinkDocumenti::dbCmbFlt_Click(int i) {
    if (m_chkFlt[i]->isChecked()) AggiornaElenco();
}

void FLinkDocumenti::DbgTesti_HeadClick(int colonna) {
    if (ClickIntestazione(colonna, ColonnaOrdine, DirezioneOrdine)) AggiornaElenco();
}

void FLinkDocumenti::DbgTesti_DblClick() { Modifica(); }

void FLinkDocumenti::DbgTesti_ButtonClick() {
    if (!ApriDocumento())
        ui::prompter().msgBox(
            QStringLiteral("Il documento richiesto non è stato associato o non è disponibile."),
            ui::vbInformation);
}

void FLinkDocumenti::btOkElimina_Click() {
    m_confermaEliminazione->hide();
    if (!ParolaConfermaEliminazione(m_txElimina->text()) || !m_dtTesti->isOpen()) return;
    const QList<RigaElencata> righe = RigheElencate(m_dtTesti->recordset());
    EsitoEliminazione esito;
    QProgressDialog avanzamento(QStringLiteral("Eliminazione documenti..."), QString(), 0,
                                int(righe.size()), this);
    avanzamento.setWindowModality(Qt::WindowModal);
    avanzamento.setMinimumDuration(0);
    try {
        ui::WaitCursor clessidra;
        esito = EliminaDocumentiElencati(db(), righe, m_check1->isChecked(),
                                         [&avanzamento](int fatti, int) { avanzamento.setValue(fatti); });
    } catch (const db::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbExclamation);
        return;
    }
    QString messaggio = QStringLiteral("Documenti eliminati: ") + QString::number(esito.eliminati);
    if (!esito.fileNonEliminati.isEmpty())
        messaggio += QStringLiteral("\rFile non eliminati:\r") + esito.fileNonEliminati.join(u'\r');
    ui::prompter().msgBox(messaggio, ui::vbInformation);
    AggiornaElenco();
}

bool FLinkDocumenti::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 4; ++i) {
            if (watched != m_lFlt[i] || InModifica) continue;
            m_chkFlt[i]->setChecked(!m_chkFlt[i]->isChecked());
            ChkFlt_Click(i);
            return true;
        }
    }
    if (watched == m_txtFld[2] && event->type() == QEvent::MouseButtonDblClick &&
        !m_txtFld[2]->isReadOnly()) {
        m_txtFld[2]->setText(NomeFileAutomatico());
        return true;
    }
    if (watched == m_txtKey && event->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(event)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            nascondiEditore();
            m_lvwKey->setFocus();
            AggiornaElenco();
            return true;
        }
        if (tasto == Qt::Key_Up || tasto == Qt::Key_Down) {
            spostaEditore(tasto == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The close box, Esc and "Exit" all end here.
void FLinkDocumenti::reject() {
    if (m_invioAttivo) return;  // the run is stopped first, with "Interrompi"
    if (esci()) QDialog::reject();
}

}  // namespace ordivo::correspondence
