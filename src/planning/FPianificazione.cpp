// The activity plans window stays thin: the lists, the checks, the row written and the deletion
// are FPianificazioneLogic's.
#include "planning/FPianificazione.h"

#include "planning/FPianificazioneLogic.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/ComandiScheda.h"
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
#include <QVBoxLayout>

namespace ordivo::planning {

namespace {

const common::TastoScheda kTasti[] = {
    {"Aggiungi", "Aggiungi", "Aggiungi nuova pianificazione"},
    {"Modifica", "Modifica", "Modifica pianificazione selezionata"},
    {"Elimina", "Elimina", "Elimina pianificazione selezionata"},
    {"DettAttivita", "Dettaglio", "Dettaglio attività"},
    {"Help", "Help", "Help"},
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
    : QDialog(parent), m_db(database)
{
    setObjectName(QStringLiteral("FPianificazione"));
    setWindowTitle(QStringLiteral("Pianificazione attività da svolgere sui clienti"));
    resize(620, 520);
    m_toolbar = common::createKeyedToolbar(
        this, {std::begin(kTasti), std::end(kTasti)},
        [](const QString& chiave) {
            return chiave != u"DettAttivita" || bool(common::ApriPianifDett);
        },
        [this](const QString& chiave) { comando(chiave); });
    auto* titolo = new QLabel(QStringLiteral("Menu pianificazione attività"), this);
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
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DbgPiani"));
    m_griglia->setAllowUpdate(false);
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    m_griglia->setColumns(colonne());
    m_griglia->hooks().rowColChange = [this](int, int) { mostraRiga(); };
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_toolbar);
    layout->addWidget(titolo);
    layout->addLayout(opzioni);
    layout->addWidget(m_griglia, 1);
    layout->addWidget(costruisciFrame());
    m_parti = {m_toolbar, m_griglia, m_frmDett,
               {m_txtFld[0], m_txtFld[1], m_txtFld[2], m_txtFld[3], m_dbCmbAtt, m_dbCmbAge},
               {QStringLiteral("Elimina"), QStringLiteral("DettAttivita"), QStringLiteral("Help"),
                QStringLiteral("Exit")}};
}

QGroupBox* FPianificazione::costruisciFrame()
{
    m_frmDett = new QGroupBox(this);
    m_frmDett->setObjectName(QStringLiteral("FrmDett"));
    const int massimi[] = {10, 50, 10, 10};
    for (int i = 0; i < 4; ++i) {
        m_txtFld[i] = new QLineEdit(m_frmDett);
        m_txtFld[i]->setObjectName(QStringLiteral("TxtFld_%1").arg(i));
        m_txtFld[i]->setMaxLength(massimi[i]);
        m_txtFld[i]->installEventFilter(this);
    }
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
    return m_frmDett;
}

db::Database& FPianificazione::db() { return m_db ? *m_db : common::DbPrincipale; }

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

void FPianificazione::Apri()
{
    common::CentraForm(*this);
    m_agenteUnico = agenteUnico(common::Login);
    try {
        caricaPicker(m_dbCmbAtt, QueryTipiAttivita(), {}, QStringLiteral("COD"),
                     QStringLiteral("DESCR"));
        const Interrogazione agenti = QueryAgentiPiano(common::Login);
        caricaPicker(m_dbCmbAge, agenti.sql, agenti.parametri, QStringLiteral("CODAGE"),
                     QStringLiteral("RAGSOC"));
        const Interrogazione piani = QueryPiani(common::Login);
        m_dtPiani.setRecordset(
            db().openRecordset(piani.sql, db::RecordsetType::Dynaset, piani.parametri));
    } catch (const std::exception& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    m_griglia->setDataSource(&m_dtPiani);
    db::Recordset& rs = m_dtPiani.recordset();
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        m_griglia->setBookmark(rs.bookmark());
    }
    m_optSel[1]->setChecked(true);
    ImpostaModifica(false);
    OptSel_Click();
    mostraRiga();
    exec();
}

bool FPianificazione::tuttiIPiani() const { return m_optSel[0]->isChecked(); }

void FPianificazione::ImpostaModifica(bool modifica)
{
    common::setCodeWindowEditing(m_parti, modifica);
    for (QLineEdit* box : m_txtFld)
        box->setReadOnly(!modifica);
    for (QRadioButton* o : m_optSel)
        o->setEnabled(!modifica);
    m_dbCmbAtt->setEnabled(modifica);
    m_dbCmbAge->setEnabled(modifica && !m_agenteUnico);
    m_inModifica = modifica;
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

void FPianificazione::mostraRiga()
{
    if (m_inModifica || !m_dtPiani.isOpen())
        return;
    db::Recordset& rs = m_dtPiani.recordset();
    const bool riga = !rs.eof() && !rs.bof();
    m_txtFld[0]->setText(riga ? rs.value(QStringLiteral("COD")).toString() : QString());
    m_txtFld[1]->setText(riga ? rs.value(QStringLiteral("DESCR")).toString() : QString());
    m_txtFld[2]->setText(riga ? testoData(rs.value(QStringLiteral("DATA_INI"))) : QString());
    m_txtFld[3]->setText(riga ? testoData(rs.value(QStringLiteral("DATA_FINE"))) : QString());
    scegli(m_dbCmbAtt, riga ? rs.value(QStringLiteral("TIPO_ATT")).toString() : QString());
    scegli(m_dbCmbAge, riga ? rs.value(QStringLiteral("CODAGE")).toString() : QString());
}

void FPianificazione::comando(const QString& chiave)
{
    common::pressCodeWindowKey(
        chiave, m_inModifica,
        {[this] { aggiungi(); }, [this] { conferma(); }, [this] { modifica(); },
         [this] { annulla(); }, [this](const QString& altro) {
             if (altro == u"Elimina")
                 elimina();
             else if (altro == u"DettAttivita")
                 dettaglio();
             else if (altro == u"Help")
                 common::ApriGuida(QStringLiteral("clienti.htm"));
             else if (altro == u"Exit")
                 reject();
         }});
}

void FPianificazione::aggiungi()
{
    m_nuovo = true;
    ImpostaModifica(true);
    for (QLineEdit* box : m_txtFld)
        box->clear();
    scegli(m_dbCmbAtt, {});
    // The restricted user's list holds their agent only.
    scegli(m_dbCmbAge, m_agenteUnico ? common::Login.CodAgenteUtente : QString());
    m_txtFld[0]->setEnabled(true);
    m_txtFld[0]->setFocus();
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
    db::Recordset& rs = m_dtPiani.recordset();
    if (!common::saveCodeRow(
            rs, m_nuovo, [&](db::Recordset& riga) { ScriviPiano(riga, dati); },
            [](const ordivo::Error& e) { return messaggioSalvataggio(e, true); },
            ui::prompter()))
        return;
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

void FPianificazione::modifica()
{
    db::Recordset& rs = m_dtPiani.recordset();
    if (!m_dtPiani.isOpen() || rs.eof() || rs.bof())
        return;
    m_nuovo = false;
    ImpostaModifica(true);
    m_txtFld[0]->setEnabled(false);  // a plan keeps its code
}

void FPianificazione::annulla()
{
    ImpostaModifica(false);
    m_txtFld[0]->setEnabled(true);
    mostraRiga();
}

void FPianificazione::elimina()
{
    db::Recordset& rs = m_dtPiani.recordset();
    if (!m_dtPiani.isOpen() || !EliminaPiano(db(), rs, ui::prompter()))
        return;
    m_griglia->refresh();
    if (!rs.eof() && !rs.bof())
        m_griglia->setBookmark(rs.bookmark());
    mostraRiga();
}

void FPianificazione::dettaglio()
{
    if (!common::ApriPianifDett)
        return;
    if (tuttiIPiani()) {
        common::ApriPianifDett({}, {}, {}, {}, {});
        return;
    }
    db::Recordset& rs = m_dtPiani.recordset();
    if (!m_dtPiani.isOpen() || rs.eof() || rs.bof())
        return;
    common::ApriPianifDett(rs.value(QStringLiteral("COD")).toString(), {}, {}, {}, {});
}

bool FPianificazione::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusOut && (box == m_txtFld[2] || box == m_txtFld[3])
        && !box->isReadOnly())
        box->setText(common::CompletaData(box->text()));
    return common::codeBoxEvent(watched, event) || QDialog::eventFilter(watched, event);
}

void FPianificazione::done(int result)
{
    if (m_inModifica)
        annulla();
    m_griglia->setDataSource(nullptr);
    m_dtPiani.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::planning
