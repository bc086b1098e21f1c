// The activity types window stays thin: the checks, the row written and the deletion are
// FTabAttivitaLogic's.
#include "planning/FTabAttivita.h"

#include "planning/FTabAttivitaLogic.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::planning {

namespace {

const common::TastoScheda kTasti[] = {
    {"Aggiungi", "Aggiungi", "Aggiungi"}, {"Modifica", "Modifica", "Modifica"},
    {"Elimina", "Elimina", "Elimina"},    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"},
};

QList<ui::GridColumn> colonne()
{
    QList<ui::GridColumn> out;
    for (const auto& [caption, field] : {std::pair{"Codice", "COD"}, {"Descrizione", "DESCR"}}) {
        ui::GridColumn g;
        g.caption = QString::fromLatin1(caption);
        g.field = QString::fromLatin1(field);
        g.locked = true;
        out << g;
    }
    return out;
}

}  // namespace

FTabAttivita& FTabAttivita::instance() { return ui::SharedInstance<FTabAttivita>::get(); }

FTabAttivita::FTabAttivita(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database)
{
    setObjectName(QStringLiteral("FTabAttivita"));
    setWindowTitle(QStringLiteral("Definizione attività sui clienti"));
    resize(560, 460);
    m_toolbar = common::createKeyedToolbar(
        this, {std::begin(kTasti), std::end(kTasti)}, [](const QString&) { return true; },
        [this](const QString& chiave) { comando(chiave); });
    auto* titolo = new QLabel(QStringLiteral("Menu Tipi di attività"), this);
    auto* elenco = new QGroupBox(QStringLiteral("Attività definite"), this);
    m_griglia = new ui::BoundGrid(elenco);
    m_griglia->setObjectName(QStringLiteral("DbGAtt"));
    m_griglia->setAllowUpdate(false);
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    m_griglia->setColumns(colonne());
    common::colourBoxes({m_griglia}, common::kColoreConsultazione);
    m_griglia->hooks().rowColChange = [this](int, int) { mostraRiga(); };
    auto* dentro = new QVBoxLayout(elenco);
    dentro->addWidget(m_griglia);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_toolbar);
    layout->addWidget(titolo);
    layout->addWidget(elenco, 1);
    layout->addWidget(costruisciFrame());
    m_parti = {m_toolbar, m_griglia, m_frmDett,
               {m_txtFld[0], m_txtFld[1], m_txtFld[2], m_txtFld[3], m_cmbDur},
               {QStringLiteral("Elimina"), QStringLiteral("Help"), QStringLiteral("Exit")}};
}

QGroupBox* FTabAttivita::costruisciFrame()
{
    m_frmDett = new QGroupBox(this);
    m_frmDett->setObjectName(QStringLiteral("FrmDett"));
    auto* grid = new QGridLayout(m_frmDett);
    const char* const didascalie[] = {"Codice", "Descrizione", "Durata Media",
                                      "Costo Predefinito"};
    const int massimi[] = {10, 30, 0, 0};
    for (int i = 0; i < 4; ++i) {
        m_txtFld[i] = new QLineEdit(m_frmDett);
        m_txtFld[i]->setObjectName(QStringLiteral("TxtFld_%1").arg(i));
        if (massimi[i] > 0)
            m_txtFld[i]->setMaxLength(massimi[i]);
        m_txtFld[i]->installEventFilter(this);
        auto* etichetta = new QLabel(QString::fromUtf8(didascalie[i]), m_frmDett);
        etichetta->setObjectName(QStringLiteral("LDescr_%1").arg(i));
        grid->addWidget(etichetta, i, 0);
        grid->addWidget(m_txtFld[i], i, 1);
    }
    m_cmbDur = new QComboBox(m_frmDett);
    m_cmbDur->setObjectName(QStringLiteral("CmbDur"));
    m_cmbDur->addItems(kUnitaDurata);
    grid->addWidget(m_cmbDur, 2, 2);
    connect(m_cmbDur, &QComboBox::currentIndexChanged, this, [this] { CmbDur_Click(); });
    return m_frmDett;
}

db::Database& FTabAttivita::db() { return m_db ? *m_db : common::DbPrincipale; }

void FTabAttivita::Apri()
{
    common::CentraForm(*this);
    try {
        m_dtAtt.setRecordset(db().openRecordset(QueryTipiAttivita()));
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    m_griglia->setDataSource(&m_dtAtt);
    db::Recordset& rs = m_dtAtt.recordset();
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        m_griglia->setBookmark(rs.bookmark());
    }
    ImpostaModifica(false);
    mostraRiga();
    exec();
}

void FTabAttivita::ImpostaModifica(bool modifica)
{
    common::setCodeWindowEditing(m_parti, modifica);
    m_txtFld[0]->setReadOnly(!modifica);
    m_cmbDur->setEnabled(modifica);
    m_inModifica = modifica;
}

void FTabAttivita::mostraRiga()
{
    if (m_inModifica || !m_dtAtt.isOpen())
        return;
    db::Recordset& rs = m_dtAtt.recordset();
    if (rs.eof() || rs.bof()) {
        for (QLineEdit* box : m_txtFld)
            box->clear();
        m_cmbDur->setCurrentIndex(0);
        CmbDur_Click();
        return;
    }
    m_txtFld[0]->setText(rs.value(QStringLiteral("COD")).toString());
    m_txtFld[1]->setText(rs.value(QStringLiteral("DESCR")).toString());
    m_txtFld[2]->setText(rs.value(QStringLiteral("DURATA_V")).toString());
    const QVariant costo = rs.value(QStringLiteral("COSTO_DEF"));
    m_txtFld[3]->setText(costo.isNull() ? QString()
                                        : vb::CStr(vb::Variant::fromQVariant(costo)));
    m_cmbDur->setCurrentIndex(
        Durata2IdCombo(rs.value(QStringLiteral("DURATA_U")).toString().toUpper()));
    CmbDur_Click();
}

// A type without a unit has no duration either.
void FTabAttivita::CmbDur_Click()
{
    if (m_cmbDur->currentIndex() <= 0) {
        m_txtFld[2]->setText(QStringLiteral("0"));
        m_txtFld[2]->setEnabled(false);
    } else {
        m_txtFld[2]->setEnabled(true);
    }
}

void FTabAttivita::comando(const QString& chiave)
{
    common::pressCodeWindowKey(
        chiave, m_inModifica,
        {[this] { aggiungi(); }, [this] { conferma(); }, [this] { modifica(); },
         [this] { annulla(); }, [this](const QString& altro) {
             if (altro == u"Elimina")
                 elimina();
             else if (altro == u"Help")
                 common::ApriGuida(QStringLiteral("attivita_clienti.htm"));
             else if (altro == u"Exit")
                 reject();
         }});
}

void FTabAttivita::aggiungi()
{
    m_nuovo = true;
    ImpostaModifica(true);
    m_txtFld[0]->clear();
    m_txtFld[1]->clear();
    m_cmbDur->setCurrentIndex(0);
    CmbDur_Click();
    m_txtFld[2]->setText(QStringLiteral("0"));
    m_txtFld[3]->setText(QStringLiteral("0"));
    m_txtFld[0]->setEnabled(true);
    m_txtFld[0]->setFocus();
}

void FTabAttivita::conferma()
{
    DatiTipoAttivita dati{m_txtFld[0]->text(), m_txtFld[1]->text(), m_txtFld[2]->text(),
                          m_txtFld[3]->text(), m_cmbDur->currentIndex()};
    if (const auto problema = ValidaDati(dati)) {
        common::warnAttention(ui::prompter(), problema->messaggio, m_txtFld[problema->casella]);
        return;
    }
    if (dati.unita != m_cmbDur->currentIndex()) {
        m_cmbDur->setCurrentIndex(dati.unita);
        CmbDur_Click();
    }
    db::Recordset& rs = m_dtAtt.recordset();
    if (!common::saveCodeRow(
            rs, m_nuovo, [&](db::Recordset& riga) { ScriviTipoAttivita(riga, dati); },
            [](const ordivo::Error& e) { return messaggioSalvataggio(e, false); },
            ui::prompter()))
        return;
    const db::Bookmark salvato = rs.lastModified();
    ImpostaModifica(false);
    m_griglia->refresh();
    tornaA(salvato);
}

void FTabAttivita::modifica()
{
    db::Recordset& rs = m_dtAtt.recordset();
    if (!m_dtAtt.isOpen() || rs.eof() || rs.bof())
        return;
    m_nuovo = false;
    ImpostaModifica(true);
    m_txtFld[0]->setEnabled(false);  // an existing type keeps its code
}

void FTabAttivita::annulla()
{
    ImpostaModifica(false);
    mostraRiga();
}

void FTabAttivita::elimina()
{
    db::Recordset& rs = m_dtAtt.recordset();
    if (!m_dtAtt.isOpen() || !EliminaTipoAttivita(db(), rs, ui::prompter()))
        return;
    m_griglia->refresh();
    if (!rs.eof() && !rs.bof())
        m_griglia->setBookmark(rs.bookmark());
    mostraRiga();
}

void FTabAttivita::tornaA(db::Bookmark bookmark)
{
    db::Recordset& rs = m_dtAtt.recordset();
    if (rs.recordCount() == 0)
        return;
    rs.setBookmark(bookmark);
    m_griglia->setBookmark(bookmark);
    mostraRiga();
}

bool FTabAttivita::eventFilter(QObject* watched, QEvent* event)
{
    return common::codeBoxEvent(watched, event) || QDialog::eventFilter(watched, event);
}

void FTabAttivita::done(int result)
{
    if (m_inModifica)
        annulla();
    m_griglia->setDataSource(nullptr);
    m_dtAtt.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::planning
