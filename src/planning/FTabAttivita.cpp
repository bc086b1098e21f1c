// The activity types window stays thin: the checks, the row written and the deletion are
// FTabAttivitaLogic's.
#include "planning/FTabAttivita.h"

#include "planning/FTabAttivitaLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ordivo::planning {

namespace {

common::CodeWindowLook aspetto()
{
    return {QStringLiteral("FTabAttivita"),
            QStringLiteral("Definizione attività sui clienti"),
            {560, 460},
            {{"Aggiungi", "Aggiungi", "Aggiungi"},
             {"Modifica", "Modifica", "Modifica"},
             {"Elimina", "Elimina", "Elimina"},
             {"Help", "Help", "Help"},
             {"Exit", "Exit", "Exit"}},
            [](const QString&) { return true; },
            QStringLiteral("Menu Tipi di attività"),
            QStringLiteral("attivita_clienti.htm")};
}

}  // namespace

FTabAttivita& FTabAttivita::instance() { return ui::SharedInstance<FTabAttivita>::get(); }

FTabAttivita::FTabAttivita(db::Database* database, QWidget* parent)
    : CodeWindow(database, parent, aspetto())
{
    auto* elenco = new QGroupBox(QStringLiteral("Attività definite"), this);
    createList(elenco, QStringLiteral("DbGAtt"));
    common::colourBoxes({m_griglia}, common::kColoreConsultazione);
    auto* dentro = new QVBoxLayout(elenco);
    dentro->addWidget(m_griglia);
    costruisciFrame();
    layOut(elenco, nullptr, {m_cmbDur});
}

void FTabAttivita::costruisciFrame()
{
    createFrame({10, 30, 0, 0});
    auto* grid = new QGridLayout(m_frmDett);
    const char* const didascalie[] = {"Codice", "Descrizione", "Durata Media",
                                      "Costo Predefinito"};
    for (int i = 0; i < 4; ++i) {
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
}

db::Recordset FTabAttivita::openList() { return db().openRecordset(QueryTipiAttivita()); }

void FTabAttivita::setBoxesEditing(bool editing)
{
    m_txtFld[0]->setReadOnly(!editing);
    m_cmbDur->setEnabled(editing);
}

void FTabAttivita::showRow(db::Recordset& rs)
{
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

void FTabAttivita::clearForNew()
{
    m_txtFld[0]->clear();
    m_txtFld[1]->clear();
    m_cmbDur->setCurrentIndex(0);
    CmbDur_Click();
    m_txtFld[2]->setText(QStringLiteral("0"));
    m_txtFld[3]->setText(QStringLiteral("0"));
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
    if (!saveRow([&](db::Recordset& riga) { ScriviTipoAttivita(riga, dati); },
                 [](const ordivo::Error& e) { return messaggioSalvataggio(e, false); }))
        return;
    const db::Bookmark salvato = m_dati.recordset().lastModified();
    ImpostaModifica(false);
    m_griglia->refresh();
    tornaA(salvato);
}

bool FTabAttivita::deleteRow(db::Recordset& rs)
{
    return EliminaTipoAttivita(db(), rs, ui::prompter());
}

void FTabAttivita::tornaA(db::Bookmark bookmark)
{
    db::Recordset& rs = m_dati.recordset();
    if (rs.recordCount() == 0)
        return;
    rs.setBookmark(bookmark);
    m_griglia->setBookmark(bookmark);
    mostraRiga();
}

}  // namespace ordivo::planning
