// The mailing wizard's template page: the register, its two modes and the editing of a template
// in the tool of its kind (the word processor, the desktop's program with the field palette, or
// the template text editor).
#include "correspondence/FTesti_Clienti.h"

#include "correspondence/Editor2.h"
#include "correspondence/FInsCampi.h"
#include "correspondence/FLinkDocumentiLogicFile.h"
#include "correspondence/FTesti_ClientiLogicDestinatari.h"
#include "correspondence/FTesti_ClientiLogicModelli.h"

#include "common/ChiudiFinestraPerTitolo.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/wordproc/DocumentEditing.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace ordivo::correspondence {

namespace {

const QString kGiallo = QStringLiteral("background-color: #FFFFC0;");
const QString kVerde = QStringLiteral("background-color: #C0FFC0;");

bool haRiga(const db::Recordset& rs) { return rs.isOpen() && !rs.eof() && !rs.bof(); }

QString campo(const db::Recordset& rs, const char* nome) {
    return rs.value(QLatin1String(nome)).toString();
}

}  // namespace

QWidget* FTesti_Clienti::creaPaginaModelli() {
    auto* pagina = new QWidget;
    auto* riquadro = new QGroupBox(QStringLiteral("Testi Predefiniti"), pagina);
    m_dtDoc = new db::DataSource(this);
    m_dbgDoc = new ui::BoundGrid(riquadro);
    m_dbgDoc->setObjectName(QStringLiteral("DbGDoc"));
    m_dbgDoc->setAllowUpdate(false);
    m_dbgDoc->setAllowAddNew(false);
    m_dbgDoc->setAllowDelete(false);
    m_dbgDoc->setDataSource(m_dtDoc);
    // "Visualizza invii testo": who the selected template was mailed to.
    m_mnInvii = new QMenu(this);
    m_mnInvii->setObjectName(QStringLiteral("MnInvii"));
    QAction* inviati = m_mnInvii->addAction(QStringLiteral("Visualizza invii testo"));
    inviati->setObjectName(QStringLiteral("MnInviati"));
    connect(inviati, &QAction::triggered, this, [this] { MnInviati_Click(); });
    m_dbgDoc->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_dbgDoc, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_mnInvii->popup(m_dbgDoc->mapToGlobal(at)); });
    m_dbgDoc->setColumns(ui::lockedColumns({{"Titolo", "TITOLO"},
                                            {"Categoria", "CATEGORIA"},
                                            {"Tipo", "TIPO_DOC"},
                                            {"File Esterno", "PATH"}}));
    m_dbgDoc->hooks().headClick = [this](int c) { DbGDoc_HeadClick(c); };
    // The grid's data errors raise no message of its own.
    m_dbgDoc->hooks().error = [](int, const QString&) { return true; };
    connect(m_dbgDoc, &QAbstractItemView::doubleClicked, this, [this] { ApriModello(); });
    connect(m_dtDoc, &db::DataSource::positionChanged, this, [this] { mostraModello(); });
    connect(m_dtDoc, &db::DataSource::recordsetChanged, this, [this] { mostraModello(); });
    (new QVBoxLayout(riquadro))->addWidget(m_dbgDoc);

    auto* campi = new QGridLayout;
    const char* const etichette[] = {"Titolo", "Categoria", "Tipo", "File"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromLatin1(etichette[i]), pagina);
        l->setObjectName(QStringLiteral("LDescr%1").arg(i + 1));
        campi->addWidget(l, i, 0);
    }
    for (int i = 0; i < 2; ++i) {
        m_txtDoc[i] = new QLineEdit(pagina);
        m_txtDoc[i]->setObjectName(QStringLiteral("txtDoc%1").arg(i));
    }
    m_txtDoc[0]->setMaxLength(255);
    m_txtDoc[1]->setMaxLength(255);
    m_dbCmbCat = new QComboBox(pagina);
    m_dbCmbCat->setObjectName(QStringLiteral("DbCmbCat"));
    m_dbCmbCat->setEditable(true);
    m_dbCmbCat->setInsertPolicy(QComboBox::NoInsert);
    m_cmbTipoDoc = new QComboBox(pagina);
    m_cmbTipoDoc->setObjectName(QStringLiteral("CmbTipoDoc"));
    connect(m_cmbTipoDoc, &QComboBox::currentIndexChanged, this, [this] { CmbTipoDoc_Click(); });
    m_btSfoglia = new QPushButton(QStringLiteral("..."), pagina);
    m_btSfoglia->setObjectName(QStringLiteral("btSfoglia"));
    connect(m_btSfoglia, &QPushButton::clicked, this, [this] { btSfoglia_Click(); });
    campi->addWidget(m_txtDoc[0], 0, 1, 1, 2);
    campi->addWidget(m_dbCmbCat, 1, 1, 1, 2);
    campi->addWidget(m_cmbTipoDoc, 2, 1, 1, 2);
    campi->addWidget(m_txtDoc[1], 3, 1);
    campi->addWidget(m_btSfoglia, 3, 2);

    auto* comandi = new QVBoxLayout;
    const char* const didascalie[] = {"Aggiungi", "Modifica", "&Elimina", "&Edit Documento"};
    for (int i = 0; i < 4; ++i) {
        m_pulsDoc[i] = new QPushButton(QString::fromUtf8(didascalie[i]), pagina);
        m_pulsDoc[i]->setObjectName(QStringLiteral("PulsDoc%1").arg(i));
        m_pulsDoc[i]->setAutoDefault(false);
        connect(m_pulsDoc[i], &QPushButton::clicked, this, [this, i] { PulsDoc_Click(i); });
        comandi->addWidget(m_pulsDoc[i]);
    }
    comandi->addStretch();
    auto* sotto = new QHBoxLayout;
    sotto->addLayout(campi, 1);
    sotto->addLayout(comandi);
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(riquadro, 1);
    layout->addLayout(sotto);
    return pagina;
}

void FTesti_Clienti::CaricaModelli() {
    try {
        m_dtDoc->setRecordset(db().openRecordset(SqlModelli(ColonnaOrdModelli, VersoOrdModelli)));
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

void FTesti_Clienti::DbGDoc_HeadClick(int colonna) {
    if (ModificaModello) return;
    OrdinaPerColonna(colonna, ColonnaOrdModelli, VersoOrdModelli);
    CaricaModelli();
}

// The fields follow the register's current row; the edit mode keeps what is being typed.
void FTesti_Clienti::mostraModello() {
    if (ModificaModello) return;
    const db::Recordset& rs = m_dtDoc->recordset();
    if (!haRiga(rs)) {
        m_cmbTipoDoc->setCurrentIndex(-1);
        m_txtDoc[0]->clear();
        m_txtDoc[1]->clear();
        m_dbCmbCat->setEditText(QString());
        return;
    }
    const int tipo = TipoModelloDaCodice(campo(rs, "TIPO_DOC"));
    if (tipo >= 0) m_cmbTipoDoc->setCurrentIndex(tipo);
    m_txtDoc[0]->setText(campo(rs, "TITOLO"));
    m_txtDoc[1]->setText(campo(rs, "PATH"));
    m_dbCmbCat->setEditText(campo(rs, "CATEGORIA"));
    m_allegato->setText(m_txtDoc[1]->text());
}

void FTesti_Clienti::CmbTipoDoc_Click() {
    TipoModello = m_cmbTipoDoc->currentIndex();
    m_pulsDoc[3]->setEnabled(!ModificaModello && TipoModello != kModelloPdf);
    if (ModificaModello && TipoModello == kModelloPdf) m_btSfoglia->show();
}

void FTesti_Clienti::ImpostaModificaModello(bool modifica) {
    ModificaModello = modifica;
    m_pulsDoc[0]->setText(modifica ? QStringLiteral("Ok") : QStringLiteral("Aggiungi"));
    m_pulsDoc[1]->setText(modifica ? QStringLiteral("Annulla") : QStringLiteral("Modifica"));
    m_pulsDoc[2]->setEnabled(!modifica);
    m_pulsDoc[3]->setEnabled(!modifica && TipoModello != kModelloPdf);
    for (QWidget* w : {static_cast<QWidget*>(m_txtDoc[0]), static_cast<QWidget*>(m_txtDoc[1]),
                       static_cast<QWidget*>(m_dbCmbCat), static_cast<QWidget*>(m_cmbTipoDoc)})
        w->setStyleSheet(modifica ? kVerde : kGiallo);
    m_dbgDoc->setEnabled(!modifica);
    m_txtDoc[0]->setReadOnly(!modifica);
    m_txtDoc[1]->setReadOnly(!modifica);
    m_dbCmbCat->setEnabled(modifica);
    m_cmbTipoDoc->setEnabled(modifica && m_nuovoModello);
}

void FTesti_Clienti::PulsDoc_Click(int i) {
    db::Recordset& rs = m_dtDoc->recordset();
    switch (i) {
    case 0:
        if (!ModificaModello) {
            // A new row: its file is made when it is saved.
            m_nuovoModello = true;
            ImpostaModificaModello(true);
            m_txtDoc[0]->clear();
            m_txtDoc[1]->clear();
            m_dbCmbCat->setEditText(QString());
            m_cmbTipoDoc->setCurrentIndex(kModelloTesto);
            m_pulsGen[1]->hide();
            m_pulsDoc[3]->setEnabled(false);
            m_txtDoc[0]->setFocus();
        } else {
            DatiModello dati{m_txtDoc[0]->text(), m_dbCmbCat->currentText(), m_txtDoc[1]->text()};
            // A modified row keeps its own kind, none included.
            const int tipo = m_nuovoModello ? TipoModello
                                            : TipoModelloDaCodice(campo(rs, "TIPO_DOC"));
            if (!SalvaModello(ui::prompter(), rs, CartellaModelli(), dati, tipo, m_nuovoModello)) {
                m_txtDoc[1]->setText(dati.file);
                return;
            }
            const db::Bookmark salvata = rs.lastModified();
            m_nuovoModello = false;
            ImpostaModificaModello(false);
            // The saved row stays current, wherever the order puts it.
            m_dtDoc->refresh();
            try {
                rs.setBookmark(salvata);
                m_dtDoc->setPosition(rs.absolutePosition());
            } catch (const db::Error& e) {
                // Gone meanwhile (bad bookmark): the register stays where the refresh left it.
                if (e.number() != 3159) throw;
            }
            mostraModello();
            m_dbCmbCat->clear();
            m_dbCmbCat->addItems(CategorieModelli(db()));
            mostraModello();
            m_btSfoglia->hide();
            m_pulsGen[1]->show();
            m_pulsDoc[3]->setEnabled(TipoModello != kModelloPdf);
        }
        break;
    case 1:
        if (!ModificaModello) {
            if (!haRiga(rs)) return;
            m_nuovoModello = false;
            ImpostaModificaModello(true);
        } else {
            m_nuovoModello = false;
            ImpostaModificaModello(false);
            mostraModello();
            m_btSfoglia->hide();
            m_pulsGen[1]->show();
        }
        break;
    case 2:
        if (!haRiga(rs)) return;
        if (EliminaModello(ui::prompter(), rs, CartellaModelli())) {
            m_dtDoc->refresh();
            mostraModello();
        }
        break;
    case 3: ApriModello(); break;
    default: break;
    }
}

void FTesti_Clienti::btSfoglia_Click() {
    ui::FileDialogRequest r;
    r.title = QStringLiteral("Specificare il file da aprire ...");
    r.filter = QStringLiteral("Documenti PDF (*.pdf)|*.pdf");
    r.mustExist = true;
    const std::optional<QString> scelto = ui::prompter().openFile(r);
    if (!scelto) return;
    PercorsoFilePdf = *scelto;
    NomeFilePdf = QFileInfo(*scelto).fileName();
    m_txtDoc[1]->setText(NomeFilePdf);
    const QString copia = QDir(CartellaModelli()).filePath(NomeFilePdf);
    // A failing copy is not reported: the row still names the file.
    if (QFileInfo(copia).absoluteFilePath() == QFileInfo(*scelto).absoluteFilePath()) return;
    QFile::remove(copia);
    QFile::copy(*scelto, copia);
}

void FTesti_Clienti::ApriModello() {
    db::Recordset& rs = m_dtDoc->recordset();
    if (ModificaModello || !haRiga(rs)) return;
    const QString tipo = campo(rs, "TIPO_DOC");
    const QString nome = campo(rs, "PATH");
    if (tipo == u"W") {
        ui::WaitCursor clessidra;
        ApriDocumentoWord(nome);
    } else if (tipo == u"T" || tipo == u"R") {
        apriConPalette(CartellaModelli(), nome, tipo);
    } else {
        modificaTestoInterno();
    }
}

// A text or RTF template in the desktop's program, the field palette beside it.
void FTesti_Clienti::apriConPalette(const QString& cartella, const QString& nome, const QString& tipo) {
    if (!NomeNonAmmesso(nome).isEmpty()) {
        ui::prompter().msgBox(NomeNonAmmesso(nome), ui::vbInformation);
        return;
    }
    try {
        std::unique_ptr<wordproc::EditedDocument> editor = wordproc::EditedDocument::open(
            QDir(cartella).filePath(nome), wordproc::EditorKind::Desktop, this);
        common::RegistraFinestraProgramma(
            editor->process(), nome + QStringLiteral(" - ") +
                                   QFileInfo(editor->process()->program()).fileName());
        // The program outlives the palette; its process ends with it or with the window.
        connect(editor.get(), &wordproc::EditedDocument::quit, editor.get(), &QObject::deleteLater);
        editor.release();
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QStringLiteral("Problemi durante l'apertura del file.") +
                                  QStringLiteral("\r\n") + QString::fromUtf8(e.what()),
                              ui::vbInformation);
        return;
    }
    FInsCampi::instance().Apri(cartella, nome, tipo);
}

void FTesti_Clienti::modificaTestoInterno() {
    db::Recordset& rs = m_dtDoc->recordset();
    QString testo = campo(rs, "TESTO");
    if (!Editor2::instance().Apri(testo)) return;
    if (SalvaTestoModello(ui::prompter(), rs, testo)) m_dtDoc->refresh();
}

void FTesti_Clienti::ApriDocumentoWord(const QString& nome) {
    // An earlier editing still open is asked to close first, without a question.
    chiudiWord();
    if (!NomeNonAmmesso(nome).isEmpty()) {
        ui::prompter().msgBox(NomeNonAmmesso(nome), ui::vbInformation);
        return;
    }
    try {
        m_word = wordproc::EditedDocument::open(QDir(CartellaModelli()).filePath(nome),
                                                wordproc::EditorKind::WordProcessor, this);
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QStringLiteral("Problemi durante l'apertura del file.") +
                                  QStringLiteral("\r\n") + QString::fromUtf8(e.what()),
                              ui::vbInformation);
    }
}

// Leaving the template page while the word processor still shows a template.
bool FTesti_Clienti::ChiudiWordAperto() {
    if (!m_word || !m_word->isOpen()) {
        m_word.reset();
        return true;
    }
    if (ui::prompter().msgBox(QStringLiteral("Word è ancora in esecuzione. Si desidera chiudere il "
                                             "documento aperto e proseguire ?"),
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return false;
    chiudiWord();
    return true;
}

void FTesti_Clienti::chiudiWord() {
    if (m_word) m_word->close();
    m_word.reset();
}

}  // namespace ordivo::correspondence
