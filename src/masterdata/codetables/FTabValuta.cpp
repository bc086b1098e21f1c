// The currency window stays thin: checks, saves and deletions are FTabValutaLogic's.
#include "masterdata/codetables/FTabValuta.h"

#include "masterdata/codetables/FTabValutaLogic.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/OpenOnDesktop.h"
#include "common/ProgramState.h"
#include "common/ValutaHooks.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"

#include <QAction>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

const common::TastoScheda kTasti[] = {
    {"Aggiungi", "Aggiungi", "Aggiungi nuova valuta"},
    {"Modifica", "Modifica", "Modifica valuta selezionata"},
    {"Elimina", "Elimina", "Elimina valuta selezionata"},
    {"ModValuta", "Predefinita", "Modifica la valuta di riferimento"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};

QList<ui::GridColumn> colonne() {
    return ui::lockedColumns({{"Rif", "RIFERIMENTO"}, {"Valuta", "VALUTA"},
                              {"Conversione", "CONV", "General Number"}, {"Tipo", "TIPO"},
                              {"Num.Decimali", "NDEC"}, {"Simbolo", "SIMBOLO"},
                              {"Ult.Mod.", "DATA_MOD", "Short Date"}});
}

}  // namespace

FTabValuta& FTabValuta::instance() { return ui::SharedInstance<FTabValuta>::get(); }

FTabValuta::FTabValuta(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("Valute"));
    resize(620, 460);
    m_toolbar = costruisciToolbar();
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setAllowUpdate(false);
    m_griglia->setColumns(colonne());
    QPalette p = m_griglia->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 192));
    m_griglia->setPalette(p);
    m_griglia->hooks().rowColChange = [this](int, int) { mostraRiga(); };
    m_posizione = new QLabel(this);
    m_posizione->setObjectName(QStringLiteral("Data1Caption"));
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_toolbar);
    layout->addWidget(m_griglia, 1);
    layout->addWidget(m_posizione);
    layout->addWidget(costruisciFrame());
    common::CentraForm(*this);
}

QToolBar* FTabValuta::costruisciToolbar() {
    // The reference-currency window is plugged in by the program's start-up.
    return common::createKeyedToolbar(
        this, {std::begin(kTasti), std::end(kTasti)},
        [](const QString& chiave) {
            return chiave != u"ModValuta" || static_cast<bool>(common::ApriModValRif);
        },
        [this](const QString& chiave) { comando(chiave); }, std::nullopt);
}

QGroupBox* FTabValuta::costruisciFrame() {
    m_frmEdit = new QGroupBox(this);
    m_frmEdit->setObjectName(QStringLiteral("FrmEdit"));
    m_descr = new QLineEdit(m_frmEdit);
    m_descr->setObjectName(QStringLiteral("TxtDescr"));
    m_fisso = new QRadioButton(QStringLiteral("Cambio Fisso"), m_frmEdit);
    m_fisso->setObjectName(QStringLiteral("OptTipo_0"));
    m_variabile = new QRadioButton(QStringLiteral("Cambio Variabile"), m_frmEdit);
    m_variabile->setObjectName(QStringLiteral("OptTipo_1"));
    m_conv = new QLineEdit(m_frmEdit);
    m_conv->setObjectName(QStringLiteral("txtConv"));
    m_lConv = new QLabel(m_frmEdit);
    m_lConv->setObjectName(QStringLiteral("LConv"));
    m_valPrin = new QLabel(m_frmEdit);
    m_valPrin->setObjectName(QStringLiteral("LValPrin"));
    m_ndec = new QLineEdit(m_frmEdit);
    m_ndec->setObjectName(QStringLiteral("TxtNDec"));
    m_simb = new QLineEdit(m_frmEdit);
    m_simb->setObjectName(QStringLiteral("TxtSimb"));
    connect(m_descr, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_lConv->setText(QStringLiteral("1 ") + t); });
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(m_fisso);
    tipo->addWidget(m_variabile);
    auto* conv = new QHBoxLayout;
    conv->addWidget(m_lConv);
    conv->addWidget(m_conv, 1);
    conv->addWidget(m_valPrin);
    auto* form = new QFormLayout(m_frmEdit);
    form->addRow(QStringLiteral("Descrizione"), m_descr);
    form->addRow(QStringLiteral("Tipo"), tipo);
    form->addRow(QStringLiteral("Fattore Conversione ..."), conv);
    form->addRow(QStringLiteral("Numero Decimali"), m_ndec);
    form->addRow(QStringLiteral("Simbolo"), m_simb);
    return m_frmEdit;
}

db::Database& FTabValuta::db() { return m_db ? *m_db : common::DbPrincipale; }

void FTabValuta::Apri() {
    carica();
    AbilitaModifica(false);
    m_valPrin->setText(common::RicavaValutaRiferimento(db()));
    exec();
}

void FTabValuta::carica() {
    m_dati.setRecordset(db().openRecordset(QueryValute()));
    m_griglia->setDataSource(&m_dati);
    if (m_dati.recordset().recordCount() > 0) {
        m_dati.recordset().moveFirst();
        m_griglia->setBookmark(m_dati.recordset().bookmark());
    }
    mostraRiga();
}

void FTabValuta::AbilitaModifica(bool modifica) {
    m_inModifica = modifica;
    m_frmEdit->setVisible(modifica);
    m_toolbar->findChild<QAction*>("Aggiungi")->setText(modifica ? "Conferma" : "Aggiungi");
    m_toolbar->findChild<QAction*>("Elimina")->setText(modifica ? "Annulla" : "Elimina");
    for (const char* k : {"Modifica", "ModValuta", "Help", "Exit"})
        m_toolbar->findChild<QAction*>(k)->setVisible(!modifica);
    m_griglia->setEnabled(!modifica);
    if (!modifica) return;
    m_frmEdit->setFocus();
    const bool fissoSalvato = !m_nuova && m_fisso->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_fisso), static_cast<QWidget*>(m_variabile),
                       static_cast<QWidget*>(m_conv)})
        w->setEnabled(!fissoSalvato);
    m_descr->setFocus();
}

void FTabValuta::mostraRiga() {
    if (m_inModifica || !m_dati.isOpen()) return;
    db::Recordset& rs = m_dati.recordset();
    const int riga = m_griglia->row();
    if (riga < 0 || rs.eof() || rs.bof()) return;
    m_posizione->setText(QStringLiteral("%1/%2").arg(riga + 1).arg(rs.recordCount()));
    m_descr->setText(rs.value("VALUTA").toString());
    (rs.value("TIPO").toString() == "F" ? m_fisso : m_variabile)->setChecked(true);
    const QVariant conv = rs.value("CONV");
    m_conv->setText(conv.isNull() ? "1" : vb::CStr(vb::Variant::fromQVariant(conv)));
    m_ndec->setText(QString::number(rs.value("NDEC").toInt()));
    m_simb->setText(rs.value("SIMBOLO").toString());
}

void FTabValuta::comando(const QString& chiave) {
    try {
        if (chiave == u"Aggiungi") m_inModifica ? conferma() : aggiungi();
        else if (chiave == u"Modifica") modifica();
        else if (chiave == u"Elimina") m_inModifica ? annulla() : elimina();
        else if (chiave == u"ModValuta") valutaRiferimento();
        else if (chiave == u"Help") ApriGuida();
        else if (chiave == u"Exit") reject();
    } catch (const db::Error& e) {
        ui::prompter().msgBox(e.what(), ui::vbCritical);
    }
}

// After a change of the reference currency the list and its label show the new state.
void FTabValuta::valutaRiferimento() {
    if (!common::ApriModValRif) return;
    common::ApriModValRif();
    carica();
    m_valPrin->setText(common::RicavaValutaRiferimento(db()));
}

void FTabValuta::aggiungi() {
    m_nuova = true;
    m_vecchioNome.clear();
    AbilitaModifica(true);  // the fields keep the current currency's values as a start
}

void FTabValuta::modifica() {
    if (m_griglia->row() < 0) return;
    m_nuova = false;
    m_vecchioNome = m_dati.recordset().value("VALUTA").toString();
    AbilitaModifica(true);
}

void FTabValuta::conferma() {
    const DatiValuta dati{m_descr->text(), m_fisso->isChecked(), m_conv->text(), m_ndec->text(),
                          m_simb->text()};
    if (!ControllaDatiValuta(dati, m_fisso->isEnabled(), m_valPrin->text(), ui::prompter()))
        return;
    db::Recordset& rs = m_dati.recordset();
    try {
        if (m_nuova) rs.addNew();
        else rs.edit();
        CopiaDatiValuta(rs, dati, vb::today());
        SalvaValuta(db(), rs, m_vecchioNome, dati.descrizione);
    } catch (const db::Error&) {
        // The edit stays open with what was typed, so nothing typed is lost.
        if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
        ui::prompter().msgBox(QLatin1String(kSalvataggioFallito), ui::vbInformation);
        return;
    }
    if (!m_nuova && m_vecchioNome == m_valPrin->text()) m_valPrin->setText(dati.descrizione);
    m_ultimoSalvato = dati.descrizione;
    AbilitaModifica(false);
    m_griglia->refresh();
    tornaAlSalvato();
}

void FTabValuta::annulla() {
    AbilitaModifica(false);
    tornaAlSalvato();
}

void FTabValuta::tornaAlSalvato() {
    db::Recordset& rs = m_dati.recordset();
    if (rs.recordCount() == 0) return;
    if (m_ultimoSalvato.isEmpty() ||
        !rs.findFirst(QStringLiteral("VALUTA = ") + db::jetText(m_ultimoSalvato)))
        rs.moveFirst();
    m_griglia->setBookmark(rs.bookmark());
    mostraRiga();
}

void FTabValuta::elimina() {
    if (m_griglia->row() < 0) return;
    ui::WaitCursor clessidra;
    db::Recordset& rs = m_dati.recordset();
    if (!EliminaValuta(db(), rs, ui::prompter())) return;
    m_griglia->refresh();
    if (rs.recordCount() > 0) {
        rs.movePrevious();
        if (rs.bof()) rs.moveFirst();
        m_griglia->setBookmark(rs.bookmark());
    }
    mostraRiga();
}

void FTabValuta::ApriGuida() {
    const QString pdf = settings::programFile(QStringLiteral("manuale.pdf"));
    common::openGuidePage({QFileInfo::exists(pdf) ? QStringLiteral("manuale.pdf")
                                                  : QStringLiteral("manuale.htm")},
                          ui::prompter());
}

void FTabValuta::done(int result) {
    if (m_inModifica) annulla();
    m_griglia->setDataSource(nullptr);
    m_dati.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::masterdata
