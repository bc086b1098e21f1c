// "Documenti collegati": the detail panel and the toolbar's record commands.
#include "correspondence/FLinkDocumenti.h"

#include "correspondence/FLinkDocumentiLogic.h"
#include "correspondence/FLinkDocumentiLogicFile.h"

#include "common/CompletaData.h"
#include "common/OpenOnDesktop.h"

#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::correspondence {

namespace {
QString testoData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
}  // namespace

void FLinkDocumenti::creaDettaglio(QWidget* pagina) {
    m_txtFld[0] = new QLineEdit(pagina);
    m_txtFld[0]->setObjectName(QStringLiteral("TxtFld_0"));
    connect(m_txtFld[0], &QLineEdit::editingFinished, this,
            [this] { m_txtFld[0]->setText(common::CompletaData(m_txtFld[0]->text())); });
    m_titolo = new QPlainTextEdit(pagina);
    m_titolo->setObjectName(QStringLiteral("TxtFld_1"));
    m_cmbTipo = new QComboBox(pagina);
    m_cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    for (int i = 0; i < TipiDocumento().size(); ++i) m_cmbTipo->addItem(VoceTipoDocumento(i));
    m_cmbTipo->setCurrentIndex(-1);
    connect(m_cmbTipo, &QComboBox::currentIndexChanged, this, [this] { cmbTipo_Click(); });
    m_imgDoc = new QLabel(QStringLiteral("NULLO"), pagina);
    m_imgDoc->setObjectName(QStringLiteral("ImgDoc"));
    m_lModello = new QLabel(QStringLiteral("Modello"), pagina);
    m_cmbModelli = new QComboBox(pagina);
    m_cmbModelli->setObjectName(QStringLiteral("cmbModelli"));
    m_shLock = new QFrame(pagina);
    m_shLock->setObjectName(QStringLiteral("ShLock"));
    m_txtFld[2] = new QLineEdit(m_shLock);
    m_txtFld[2]->setObjectName(QStringLiteral("TxtFld_2"));
    m_txtFld[2]->setMaxLength(255);
    m_txtFld[2]->setToolTip(QStringLiteral("[Doppio click] --> Generazione automatica nome file"));
    m_txtFld[2]->installEventFilter(this);
    auto* lock = new QHBoxLayout(m_shLock);
    lock->setContentsMargins(2, 2, 2, 2);
    lock->addWidget(m_txtFld[2]);
    m_pulsApriDoc = new QPushButton(QStringLiteral("Apri"), pagina);
    m_pulsApriDoc->setObjectName(QStringLiteral("PulsApriDoc"));
    m_pulsApriDoc->setToolTip(QStringLiteral("Apre il documento con il programma predefinito"));
    connect(m_pulsApriDoc, &QPushButton::clicked, this, [this] { ApriDocumento(); });
    const char* const pulsanti[3] = {"&Nuovo", "&Associa esistente", "&Elimina documento"};
    auto* file = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_pulsDoc[i] = new QPushButton(QString::fromUtf8(pulsanti[i]), pagina);
        m_pulsDoc[i]->setObjectName(QStringLiteral("PulsDoc_%1").arg(i));
        connect(m_pulsDoc[i], &QPushButton::clicked, this, [this, i] { PulsDoc_Click(i); });
        file->addWidget(m_pulsDoc[i]);
    }
    auto* destinatari = new QGroupBox(QStringLiteral("Destinatari documento"), pagina);
    auto* dest = new QHBoxLayout(destinatari);
    const char* const chi[3] = {"Cliente", "Ditta", "Agente"};
    for (int i = 0; i < 3; ++i) {
        m_chkDest[i] = new QCheckBox(QString::fromLatin1(chi[i]), destinatari);
        m_chkDest[i]->setObjectName(QStringLiteral("ChkDest_%1").arg(i));
        connect(m_chkDest[i], &QCheckBox::toggled, this, [this, i](bool on) { m_documento.dest[i] = on; });
        dest->addWidget(m_chkDest[i]);
    }
    auto* nomeFile = new QHBoxLayout;
    nomeFile->addWidget(m_shLock, 1);
    nomeFile->addWidget(m_pulsApriDoc);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(m_cmbTipo, 1);
    tipo->addWidget(m_imgDoc);
    auto* form = new QFormLayout(pagina);
    form->addRow(QStringLiteral("Data"), m_txtFld[0]);
    form->addRow(QStringLiteral("Titolo"), m_titolo);
    form->addRow(QStringLiteral("Tipo"), tipo);
    form->addRow(m_lModello, m_cmbModelli);
    form->addRow(QStringLiteral("File"), nomeFile);
    form->addRow(file);
    form->addRow(destinatari);
}

ProprietariDocumento FLinkDocumenti::proprietari() const {
    return {codiceSelettore(FiltroCliente), codiceSelettore(FiltroDitta),
            codiceSelettore(FiltroAgente)};
}

QString FLinkDocumenti::percorsoCorrente() const {
    return PercorsoDocumento(m_documento.nomeFile, m_documento.codAge);
}

void FLinkDocumenti::ImpostaStatoDocumento(int stato) {
    StatoDocumento = stato;
    if (stato != 0 && stato != 1) return;
    const bool collegato = stato == 1;
    m_pulsDoc[0]->setEnabled(!collegato);
    m_pulsDoc[1]->setEnabled(!collegato);
    m_pulsDoc[2]->setEnabled(collegato);
    m_shLock->setFrameShape(collegato ? QFrame::Box : QFrame::NoFrame);
    m_cmbTipo->setEnabled(!collegato);
    m_pulsApriDoc->setVisible(collegato);
    m_txtFld[2]->setReadOnly(collegato);
    m_lModello->setVisible(!collegato);
    m_cmbModelli->setVisible(!collegato);
}

void FLinkDocumenti::cmbTipo_Click() {
    const int i = m_cmbTipo->currentIndex();
    m_cmbModelli->clear();
    if (i < 0) {
        m_imgDoc->setText(QStringLiteral("NULLO"));
        return;
    }
    const TipoDocumento& t = TipiDocumento()[i];
    m_cmbModelli->addItems(ElencoModelli(t.codice));
    if (m_cmbModelli->count() > 0) m_cmbModelli->setCurrentIndex(0);
    m_imgDoc->setText(t.codice);
}

void FLinkDocumenti::PulsDoc_Click(int i) {
    if (i < 2) {
        if (!percorsoCorrente().isEmpty()) {
            ui::prompter().msgBox(QStringLiteral("E' già stato associato un documento. Eliminare "
                                                 "quello esistente e riprovare"),
                                  ui::vbInformation);
            return;
        }
        const int tipo = m_cmbTipo->currentIndex();
        QString nome = m_txtFld[2]->text();
        QString fatto;
        if (i == 0) {
            ui::WaitCursor clessidra;
            fatto = CreaDaModello(db(), ui::prompter(), nome, tipo, m_cmbModelli->currentText(),
                                  proprietari());
            if (!fatto.isEmpty()) m_documento.codAge = proprietari().codAge;
        } else {
            fatto = AssociaFileEsistente(ui::prompter(), tipo);
            // Associated files lie at the folder's root, whoever the agent.
            if (!fatto.isEmpty()) m_documento.codAge = proprietari().codAge;
        }
        if (fatto.isEmpty()) {
            if (tipo < 0) m_cmbTipo->setFocus();
            return;
        }
        m_txtFld[2]->setText(fatto);
        m_documento.nomeFile = fatto;
        m_documento.tipo = TipiDocumento()[tipo].codice;
        ImpostaStatoDocumento(1);
        return;
    }
    const QString p = percorsoCorrente();
    if (p.isEmpty()) return;
    if (ui::prompter().msgBox(QStringLiteral("Eliminare il documento associato ?"),
                              ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2) != ui::vbYes)
        return;
    QString errore;
    if (!EliminaFile(p, errore)) {
        ui::prompter().msgBox(QStringLiteral("Problemi durante l'eliminazione di [") + p +
                                  QStringLiteral("].\r") + errore +
                                  QStringLiteral("\rL'associazione non verrà eliminata."),
                              ui::vbInformation);
        return;
    }
    m_documento.nomeFile.clear();
    m_documento.tipo.clear();
    m_txtFld[2]->clear();
    m_cmbTipo->setCurrentIndex(-1);
    ImpostaStatoDocumento(0);
}

bool FLinkDocumenti::ApriDocumento() {
    QString percorso;
    if (InModifica) {
        percorso = percorsoCorrente();
    } else if (m_dtTesti->isOpen() && m_dtTesti->position() >= 0) {
        const DocumentoCollegato d = DocumentoDaRiga(m_dtTesti->recordset());
        percorso = PercorsoDocumento(d.nomeFile, d.codAge);
    }
    return ApriFile(percorso);
}

void FLinkDocumenti::CaricaDocumento(const DocumentoCollegato& d) {
    m_documento = d;
    m_txtFld[0]->setText(testoData(d.data));
    m_titolo->setPlainText(d.titolo);
    const int i = IndiceTipoDocumento(d.tipo);
    if (m_cmbTipo->currentIndex() == i)
        cmbTipo_Click();
    else
        m_cmbTipo->setCurrentIndex(i);
    ImpostaStatoDocumento(percorsoCorrente().isEmpty() ? 0 : 1);
    m_txtFld[2]->setText(d.nomeFile);
    const std::array<QString, 3> codici = {d.codCli, d.codDit, d.codAge};
    for (int s = 0; s < 3; ++s) mostraCodice(s, codici[s]);
    m_cmbFlt[FiltroCategoria]->setEditText(d.categoria);
    for (int n = 0; n < 6; ++n) {
        m_valori[n] = m_nomi[n] ? d.key[n] : QString();
        mostraParametro(n + 1);
    }
    for (int s = 0; s < 3; ++s) m_chkDest[s]->setChecked(d.dest[s]);
}

DocumentoCollegato FLinkDocumenti::SalvaDocumento() const {
    DocumentoCollegato d = m_documento;
    d.data = LeggiDataDocumento(m_txtFld[0]->text());
    d.titolo = m_titolo->toPlainText();
    const int tipo = m_cmbTipo->currentIndex();
    d.tipo = StatoDocumento == 1 && tipo >= 0 ? TipiDocumento()[tipo].codice : QString();
    d.nomeFile = m_txtFld[2]->text();
    // A code its selector does not hold keeps the record's own.
    const ProprietariDocumento p = proprietari();
    const std::array<QString*, 3> campi = {&d.codCli, &d.codDit, &d.codAge};
    const std::array<QString, 3> scelti = {p.codCli, p.codDit, p.codAge};
    for (int s = 0; s < 3; ++s)
        if (m_cmbFlt[s]->currentIndex() >= 0) *campi[s] = scelti[s];
    d.categoria = m_cmbFlt[FiltroCategoria]->currentText();
    for (int n = 0; n < 6; ++n) d.key[n] = m_nomi[n] ? m_valori[n] : QString();
    return d;
}

void FLinkDocumenti::Toolbar1_ButtonClick(const QString& chiave) {
    try {
        if (chiave == u"Aggiungi")
            InModifica ? Conferma() : Aggiungi();
        else if (chiave == u"Modifica")
            InModifica ? Annulla() : Modifica();
        else if (chiave == u"Elimina" && !InModifica)
            Elimina();
        else if (chiave == u"EliminaAll" && !InModifica)
            EliminaAll();
        else if (chiave == u"Spedizione")
            Spedizione_Premuto();
        else if (chiave == u"Help")
            common::openGuidePage({QStringLiteral("manuale2008"), QStringLiteral("clienti.htm")},
                                  ui::prompter());
        else if (chiave == u"Exit")
            close();
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbExclamation);
    }
}

void FLinkDocumenti::Aggiungi() {
    m_nuovo = true;
    m_documento = {};
    ImpostaStatoDocumento(0);
    m_cmbTipo->setCurrentIndex(-1);
    cmbTipo_Click();
    m_txtFld[0]->setText(testoData(vb::today()));
    m_titolo->clear();
    m_txtFld[2]->setText(NomeFileAutomatico());
    for (QCheckBox* c : m_chkDest) c->setChecked(false);
    // The filters become the new document's owners, category and parameter values.
    ImpostaModifica(true);
    m_txtFld[0]->setFocus();
}

void FLinkDocumenti::Modifica() {
    if (!m_dtTesti->isOpen() || m_dtTesti->position() < 0) return;
    m_nuovo = false;
    CaricaDocumento(DocumentoDaRiga(m_dtTesti->recordset()));
    ImpostaModifica(true);
}

void FLinkDocumenti::Conferma() {
    PannelloDocumento p;
    p.testoData = m_txtFld[0]->text();
    p.titolo = m_titolo->toPlainText();
    p.nuovo = m_nuovo;
    p.fileRaggiungibile = !percorsoCorrente().isEmpty();
    p.nomeFilePresente = !m_txtFld[2]->text().isEmpty();
    switch (ValidaDocumento(ui::prompter(), p)) {
    case EsitoValida::DataNonValida: m_txtFld[0]->setFocus(); return;
    case EsitoValida::MancaTitolo: m_titolo->setFocus(); return;
    case EsitoValida::Rifiutato: return;
    case EsitoValida::SenzaFile:
        m_txtFld[2]->clear();
        m_cmbTipo->setCurrentIndex(-1);
        break;
    case EsitoValida::ConFile: break;
    }
    qint32 id = 0;
    try {
        id = correspondence::SalvaDocumento(db(), SalvaDocumento());
    } catch (const db::Error& e) {
        ui::prompter().msgBox(QStringLiteral("Errore in fase di inserimento.\r") +
                                  QString::fromUtf8(e.what()),
                              ui::vbInformation);
        return;
    }
    ImpostaModifica(false);
    AggiornaElenco();
    db::Recordset& rs = m_dtTesti->recordset();
    if (rs.isOpen() && rs.findFirst(QStringLiteral("ID_LINK=") + QString::number(id)))
        m_dtTesti->setPosition(rs.absolutePosition());
}

void FLinkDocumenti::Annulla() {
    const QString p = percorsoCorrente();
    if (m_nuovo && !p.isEmpty()) {
        if (ui::prompter().msgBox(QStringLiteral("Il file associato:[") + p +
                                      QStringLiteral("] verrà eliminato.\rProseguire ?"),
                                  ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2) != ui::vbYes)
            return;
        QString errore;
        if (!EliminaFile(p, errore))
            ui::prompter().msgBox(QStringLiteral("Non è stato possibile eliminare il file [") + p +
                                      QStringLiteral("].\r") + errore,
                                  ui::vbInformation);
    }
    m_documento = {};
    ImpostaModifica(false);
    AggiornaElenco();
}

void FLinkDocumenti::Elimina() {
    if (!m_dtTesti->isOpen() || m_dtTesti->position() < 0) return;
    const int dove = m_dtTesti->position();
    if (!EliminaDocumento(db(), ui::prompter(), DocumentoDaRiga(m_dtTesti->recordset()))) return;
    AggiornaElenco();
    if (m_dtTesti->recordset().recordCount() > 0) m_dtTesti->setPosition(qMax(0, dove - 1));
}

void FLinkDocumenti::EliminaAll() {
    if (!m_dtTesti->isOpen() || m_dtTesti->position() < 0) return;
    if (ui::prompter().msgBox(QStringLiteral("Attenzione: VERRANNO ELIMINATI TUTTI I DOCUMENTI (ED I "
                                             "TESTI COLLEGATI!!) VISUALIZZATI NELLA LISTA. SEI SICURO?"),
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    m_check1->setChecked(false);
    m_txElimina->clear();
    m_confermaEliminazione->show();
    m_txElimina->setFocus();
}

bool FLinkDocumenti::esci() {
    if (!InModifica) return true;
    return ui::prompter().msgBox(QStringLiteral("Il testo corrente è in fase di modifica: chiudendo "
                                                "ora le modifica apportate verranno perse.\rProseguire ?"),
                                 ui::vbYesNo | ui::vbDefaultButton2) == ui::vbYes;
}

}  // namespace ordivo::correspondence
