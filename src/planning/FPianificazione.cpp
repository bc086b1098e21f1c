// The activity plans window stays thin: the lists, the checks, the row written and the deletion
// are FPianificazioneLogic's.
#include "planning/FPianificazione.h"

#include "planning/FPianificazioneLogic.h"

#include "common/CompletaData.h"
#include "common/PlanningHooks.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>

namespace ordivo::planning {

namespace {

common::CodeWindowLook aspetto()
{
    return {QStringLiteral("FPianificazione"),
            QStringLiteral("Pianificazione attività da svolgere sui clienti"),
            {620, 520},
            {{"Aggiungi", "Aggiungi", "Aggiungi nuova pianificazione"},
             {"Modifica", "Modifica", "Modifica pianificazione selezionata"},
             {"Elimina", "Elimina", "Elimina pianificazione selezionata"},
             {"DettAttivita", "Dettaglio", "Dettaglio attività"},
             {"Help", "Help", "Help"},
             {"Exit", "Exit", "Exit"}},
            [](const QString& chiave) {
                return chiave != u"DettAttivita" || bool(common::ApriPianifDett);
            },
            QStringLiteral("Menu pianificazione attività"),
            QStringLiteral("clienti.htm")};
}

QString testoData(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

void scegli(QComboBox* picker, const QString& codice)
{
    picker->setCurrentIndex(codice.isEmpty() ? -1 : picker->findData(codice));
}

QString scelto(const QComboBox* picker)
{
    return picker->currentIndex() < 0 ? QString() : picker->currentData().toString();
}

}  // namespace

FPianificazione& FPianificazione::instance()
{
    return ui::SharedInstance<FPianificazione>::get();
}

FPianificazione::FPianificazione(db::Database* database, QWidget* parent)
    : CodeWindow(database, parent, aspetto())
{
    m_optSel[1] = new QRadioButton(QStringLiteral("Seleziona pianificazione"), this);
    m_optSel[1]->setObjectName(QStringLiteral("OptSel_1"));
    m_optSel[0] = new QRadioButton(QStringLiteral("Tutte le pianificazioni"), this);
    m_optSel[0]->setObjectName(QStringLiteral("OptSel_0"));
    m_optSel[1]->setChecked(true);
    for (QRadioButton* o : m_optSel)
        connect(o, &QRadioButton::clicked, this, [this] { OptSel_Click(); });
    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(m_optSel[1]);
    opzioni->addWidget(m_optSel[0]);
    opzioni->addStretch(1);
    createList(this, QStringLiteral("DbgPiani"));
    costruisciFrame();
    layOut(m_griglia, opzioni, {m_dbCmbAtt, m_dbCmbAge});
}

void FPianificazione::costruisciFrame()
{
    createFrame({10, 50, 10, 10});
    m_dbCmbAtt = new QComboBox(m_frmDett);
    m_dbCmbAtt->setObjectName(QStringLiteral("DbCmbAtt"));
    m_dbCmbAge = new QComboBox(m_frmDett);
    m_dbCmbAge->setObjectName(QStringLiteral("DbCmbAge"));
    auto* grid = new QGridLayout(m_frmDett);
    auto etichetta = [&](const QString& testo, int riga, int colonna) {
        grid->addWidget(new QLabel(testo, m_frmDett), riga, colonna);
    };
    etichetta(QStringLiteral("Codice"), 0, 0);
    grid->addWidget(m_txtFld[0], 0, 1);
    etichetta(QStringLiteral("Descrizione"), 1, 0);
    grid->addWidget(m_txtFld[1], 1, 1, 1, 3);
    etichetta(QStringLiteral("Periodo"), 2, 0);
    grid->addWidget(m_txtFld[2], 2, 1);
    etichetta(QStringLiteral("al"), 2, 2);
    grid->addWidget(m_txtFld[3], 2, 3);
    etichetta(QStringLiteral("Attività"), 3, 0);
    grid->addWidget(m_dbCmbAtt, 3, 1, 1, 3);
    etichetta(QStringLiteral("Agente"), 4, 0);
    grid->addWidget(m_dbCmbAge, 4, 1, 1, 3);
}

void FPianificazione::caricaPicker(QComboBox* picker, const QString& sql,
                                   const QVariantList& parametri, const QString& campoCodice,
                                   const QString& campoTesto)
{
    picker->clear();
    db::Recordset rs = db().openRecordset(sql, db::RecordsetType::Snapshot, parametri);
    for (; !rs.eof(); rs.moveNext())
        picker->addItem(rs.value(campoTesto).toString(), rs.value(campoCodice).toString());
    picker->setCurrentIndex(-1);
}

db::Recordset FPianificazione::openList()
{
    m_agenteUnico = agenteUnico(common::Login);
    caricaPicker(m_dbCmbAtt, QueryTipiAttivita(), {}, QStringLiteral("COD"),
                 QStringLiteral("DESCR"));
    const Interrogazione agenti = QueryAgentiPiano(common::Login);
    caricaPicker(m_dbCmbAge, agenti.sql, agenti.parametri, QStringLiteral("CODAGE"),
                 QStringLiteral("RAGSOC"));
    const Interrogazione piani = QueryPiani(common::Login);
    return db().openRecordset(piani.sql, db::RecordsetType::Dynaset, piani.parametri);
}

void FPianificazione::afterOpen()
{
    m_optSel[1]->setChecked(true);
    OptSel_Click();
}

bool FPianificazione::tuttiIPiani() const { return m_optSel[0]->isChecked(); }

void FPianificazione::setBoxesEditing(bool editing)
{
    for (QLineEdit* box : m_txtFld)
        box->setReadOnly(!editing);
    for (QRadioButton* o : m_optSel)
        o->setEnabled(!editing);
    m_dbCmbAtt->setEnabled(editing);
    m_dbCmbAge->setEnabled(editing && !m_agenteUnico);
}

void FPianificazione::OptSel_Click()
{
    const bool seleziona = !tuttiIPiani();
    m_griglia->setEnabled(seleziona);
    for (const char* chiave : {"Aggiungi", "Modifica", "Elimina"})
        m_toolbar->findChild<QAction*>(QLatin1String(chiave))->setVisible(seleziona);
    QList<QWidget*> tutti = m_parti.boxes;
    tutti << m_griglia;
    common::colourBoxes(tutti, seleziona ? common::kColoreConsultazione
                                         : common::kColoreDisattivo);
}

void FPianificazione::showRow(db::Recordset& rs)
{
    const bool riga = !rs.eof() && !rs.bof();
    m_txtFld[0]->setText(riga ? rs.value(QStringLiteral("COD")).toString() : QString());
    m_txtFld[1]->setText(riga ? rs.value(QStringLiteral("DESCR")).toString() : QString());
    m_txtFld[2]->setText(riga ? testoData(rs.value(QStringLiteral("DATA_INI"))) : QString());
    m_txtFld[3]->setText(riga ? testoData(rs.value(QStringLiteral("DATA_FINE"))) : QString());
    scegli(m_dbCmbAtt, riga ? rs.value(QStringLiteral("TIPO_ATT")).toString() : QString());
    scegli(m_dbCmbAge, riga ? rs.value(QStringLiteral("CODAGE")).toString() : QString());
}

void FPianificazione::otherKey(const QString& chiave)
{
    if (chiave == u"DettAttivita")
        dettaglio();
}

void FPianificazione::clearForNew()
{
    for (QLineEdit* box : m_txtFld)
        box->clear();
    scegli(m_dbCmbAtt, {});
    // The restricted user's list holds their agent only.
    scegli(m_dbCmbAge, m_agenteUnico ? common::Login.CodAgenteUtente : QString());
}

void FPianificazione::conferma()
{
    // A date typed and confirmed without leaving its box is completed as leaving would.
    for (int i : {2, 3})
        m_txtFld[i]->setText(common::CompletaData(m_txtFld[i]->text()));
    const DatiPiano dati{m_txtFld[0]->text(), m_txtFld[1]->text(), scelto(m_dbCmbAtt),
                         m_agenteUnico ? common::Login.CodAgenteUtente : scelto(m_dbCmbAge),
                         m_txtFld[2]->text(), m_txtFld[3]->text()};
    if (const auto problema = ValidaDatiPiano(dati)) {
        common::warnAttention(ui::prompter(), problema->messaggio, m_txtFld[problema->casella]);
        return;
    }
    if (!saveRow([&](db::Recordset& riga) { ScriviPiano(riga, dati); },
                 [](const ordivo::Error& e) { return messaggioSalvataggio(e, true); }))
        return;
    db::Recordset& rs = m_dati.recordset();
    rs.setBookmark(rs.lastModified());
    const QString codice = rs.value(QStringLiteral("COD")).toString();
    ImpostaModifica(false);
    // The refresh reads the list again in its order, where a bookmark taken before names
    // another row: the plan saved is found again by its code.
    m_griglia->refresh();
    if (PosizionaSuPiano(rs, codice))
        m_griglia->setBookmark(rs.bookmark());
    mostraRiga();
}

void FPianificazione::annulla()
{
    ImpostaModifica(false);
    m_txtFld[0]->setEnabled(true);
    mostraRiga();
}

bool FPianificazione::deleteRow(db::Recordset& rs)
{
    return EliminaPiano(db(), rs, ui::prompter());
}

void FPianificazione::dettaglio()
{
    if (!common::ApriPianifDett)
        return;
    if (tuttiIPiani()) {
        common::ApriPianifDett({}, {}, {}, {}, {});
        return;
    }
    if (!hasCurrentRow())
        return;
    common::ApriPianifDett(m_dati.recordset().value(QStringLiteral("COD")).toString(), {}, {},
                           {}, {});
}

bool FPianificazione::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusOut && (box == m_txtFld[2] || box == m_txtFld[3])
        && !box->isReadOnly())
        box->setText(common::CompletaData(box->text()));
    return CodeWindow::eventFilter(watched, event);
}

}  // namespace ordivo::planning
