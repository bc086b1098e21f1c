// The copy window stays thin: checks and the copy are FCopiaDocLogic's.
#include "documents/conversions/FCopiaDoc.h"

#include "documents/conversions/ConversionWindowParts.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/RecordsetModel.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QAbstractItemModel>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ordivo::documents {
namespace {

// Runs the copy dialog: it fills the fields from the source document, collects the user's choices
// and hands them over as one RichiestaCopia. Apri stores the document and its kind, refuses what
// cannot be copied, then lets PreparaCopia reset every field before exec. From there ok checks the
// input and performs the copy, and m_risultato carries the outcome back to Apri. The two recordset
// members serve both to fill the combos and to turn the chosen row back into a code.
QString datiIni() { return settings::fileInFolder(settings::PathArchivi, "Dati.INI"); }

// A long list loads as it scrolls; the model fetches only what the combo shows.
void riempi(QComboBox* combo, db::Recordset& rs) {
    // The combo is the model's parent, and QComboBox::setModel deletes a previous model that the
    // combo owns, so reopening the window does not pile up models.
    auto* model = new db::RecordsetModel(combo);
    model->setRecordset(rs);
    combo->setModel(model);
    combo->setModelColumn(rs.fieldIndex("RAGSOC"));
}

}  // namespace

FCopiaDoc& FCopiaDoc::instance() { return ui::SharedInstance<FCopiaDoc>::get(); }

FCopiaDoc::FCopiaDoc(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("Copia Documento"));
    auto* descr = new QLabel(QStringLiteral("Verrà creata una copia del documento selezionato "
                                            "contenente gli stessi articoli alle stesse condizioni "
                                            "di vendita."),
                             this);
    descr->setObjectName("LDescr_0");
    descr->setWordWrap(true);
    m_cmbCli = new QComboBox(this);
    m_cmbCli->setObjectName("DbCmbCli");
    m_optDitta[0] = new QRadioButton(this);
    m_optDitta[0]->setObjectName("OptDitta_0");
    m_optDitta[1] = new QRadioButton(QStringLiteral("VARIE"), this);
    m_optDitta[1]->setObjectName("OptDitta_1");
    // clicked fires on a user's action and not on setChecked, so PreparaCopia has to call
    // scegliDitta itself after setting the option.
    connect(m_optDitta[0], &QRadioButton::clicked, this, [this] { scegliDitta(false); });
    connect(m_optDitta[1], &QRadioButton::clicked, this, [this] { scegliDitta(true); });
    m_check1 = new QCheckBox(QStringLiteral("Preleva solo prodotti di una ditta"), this);
    m_check1->setObjectName("Check1");
    m_cmbDit = new QComboBox(this);
    m_cmbDit->setObjectName("DbCmbDit");
    connect(m_check1, &QCheckBox::toggled, m_cmbDit, &QWidget::setEnabled);
    m_txtNum = new QLineEdit(this);
    m_txtNum->setObjectName("TxtNum");
    m_txtData = new QLineEdit(this);
    m_txtData->setObjectName("TxtData");
    auto* ditta = new QHBoxLayout;
    ditta->addWidget(m_optDitta[0]);
    ditta->addWidget(m_optDitta[1]);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cliente"), m_cmbCli);
    form->addRow(QStringLiteral("Ditta"), ditta);
    form->addRow(m_check1, m_cmbDit);
    form->addRow(QStringLiteral("Numero"), m_txtNum);
    form->addRow(QStringLiteral("Data"), m_txtData);
    auto* okBtn = new QPushButton(QStringLiteral("OK"), this);
    okBtn->setObjectName("Puls_1");
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName("Puls_0");
    connect(okBtn, &QPushButton::clicked, this, [this] { protetto([this] { ok(); }); });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    auto* puls = new QHBoxLayout;
    puls->addStretch();
    puls->addWidget(okBtn);
    puls->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(descr);
    layout->addLayout(form);
    layout->addLayout(puls);
}

// Falls back to the program's main database when the constructor was given none; the pointer is
// not owned here.
db::Database& FCopiaDoc::db() { return m_db ? *m_db : common::DbPrincipale; }

// Returns false without showing the window when the document cannot be copied. Otherwise it blocks
// in exec and returns m_risultato, which becomes true solely in ok; closing with Annulla leaves it
// false.
bool FCopiaDoc::Apri(qint32 IdDoc, const QString& pTipoDoc) {
    m_tipo = pTipoDoc;
    m_idDoc = IdDoc;
    if (!CopiaPossibile(db(), IdDoc, pTipoDoc)) return false;
    PreparaCopia();
    common::CentraForm(*this);
    exec();
    return m_risultato;
}

// Must run before each exec, because the shared window keeps the previous document's texts and
// choices. m_prep is loaded first, as the fields below and scegliDitta read from it.
void FCopiaDoc::PreparaCopia() {
    m_risultato = false;
    m_prep = documents::PreparaCopia(db(), m_idDoc, m_tipo, datiIni());
    m_clienti = ApriClientiCopia(db());
    riempi(m_cmbCli, m_clienti);
    mostraCodice(m_cmbCli, m_clienti, "CODICE", m_prep.codCli);
    m_dittaLista = ApriDitteCopia(db());
    riempi(m_cmbDit, m_dittaLista);
    m_cmbDit->setCurrentIndex(m_cmbDit->count() > 0 ? 0 : -1);
    m_check1->setChecked(false);
    // Needed besides setChecked(false): a box that is already unchecked emits no toggled signal,
    // so the combo would stay enabled at the first opening.
    m_cmbDit->setEnabled(false);
    m_txtData->setText(m_prep.data);
    // A single-firm source can be copied for its firm or as VARIE; a VARIE source has no firm to
    // offer, so that option is disabled and the one-firm filter becomes available instead.
    m_optDitta[0]->setEnabled(!m_prep.sorgenteVarie);
    m_check1->setEnabled(m_prep.sorgenteVarie);
    m_optDitta[0]->setText(m_prep.sorgenteVarie ? QStringLiteral("?????") : m_prep.ragSocDitta);
    m_optDitta[m_prep.sorgenteVarie ? 1 : 0]->setChecked(true);
    scegliDitta(m_prep.sorgenteVarie);
}

// Number and firm change together, since each choice proposes the number from its own counter. A
// number typed by hand is overwritten when an option is clicked.
void FCopiaDoc::scegliDitta(bool varie) {
    m_txtNum->setText(varie ? m_prep.prossimoAgenzia : m_prep.prossimoDitta);
    m_sceltaDitta = varie ? QStringLiteral("VARIE") : m_prep.dittaSorgente;
}

// Reads the code from the model's hidden column at the chosen row, as the combo displays RAGSOC.
// Gives an empty string when nothing is selected.
QString FCopiaDoc::codiceScelto(QComboBox* combo, const db::Recordset& rs,
                                const char* campo) const {
    const int riga = combo->currentIndex();
    if (riga < 0) return {};
    return combo->model()->index(riga, rs.fieldIndex(campo)).data().toString();
}

// Shows the record of the code, fetching the lazy list up to it.
void FCopiaDoc::mostraCodice(QComboBox* combo, db::Recordset& rs, const char* campo,
                             const QString& codice) {
    // The search runs on a clone, so the cursor of the list's own recordset is not moved by
    // findFirst.
    db::Recordset cerca = rs.clone();
    if (!cerca.findFirst(QString::fromUtf8(campo) + "=" + db::jetText(codice))) {
        combo->setCurrentIndex(-1);
        return;
    }
    // The record's position serves as the combo's row. Position 300 needs at least 301 loaded rows
    // before it can be selected, hence the fetching loop.
    const int posizione = cerca.absolutePosition();
    QAbstractItemModel* model = combo->model();
    while (model->rowCount() <= posizione && model->canFetchMore({})) model->fetchMore({});
    combo->setCurrentIndex(posizione);
}

// A failed check or copy leaves the window open with the input intact, so the user can correct it
// and try again.
void FCopiaDoc::ok() {
    RichiestaCopia r{m_idDoc,
                     m_tipo,
                     m_txtNum->text(),
                     m_txtData->text(),
                     codiceScelto(m_cmbCli, m_clienti, "CODICE"),
                     m_sceltaDitta,
                     m_check1->isChecked(),
                     codiceScelto(m_cmbDit, m_dittaLista, "COD")};
    // EseguiCopia repeats this check, but returns just a bool; here the result also tells which
    // field should get the focus.
    const VerificaCopia v = ControllaDatiCopia(db(), r.tipo, r.numero, r.data, r.sceltaDitta);
    if (!v.messaggio.isEmpty()) {
        ui::prompter().msgBox(v.messaggio, ui::vbOKOnly | ui::vbInformation);
        QLineEdit* box = v.campo == VerificaCopia::Data ? m_txtData : m_txtNum;
        if (box->isVisible() && box->isEnabled()) box->setFocus();
        return;
    }
    if (!EseguiCopia(db(), r, datiIni(), ui::prompter())) return;
    m_risultato = true;
    accept();
}

}  // namespace ordivo::documents
