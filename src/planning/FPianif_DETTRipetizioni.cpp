#include "planning/FPianif_DETTRipetizioni.h"

#include "planning/CaselleAttivita.h"
#include "planning/FPianif_DETTLogic.h"
#include "planning/FPianif_DETTLogicEntry.h"
#include "planning/FTabAttivitaLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace ordivo::planning {

namespace {

template <typename W>
W* nominato(W* w, const char* nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

QString codice(const QComboBox* c)
{
    return c->currentIndex() < 0 ? QString() : c->currentData().toString();
}

}  // namespace

FPianif_DETTRipetizioni::FPianif_DETTRipetizioni(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabRipetizioni"));
    setToolTip(QStringLiteral("Consente di impostare per il cliente corrente la ripetizione "
                              "automatica di un'attività, a partire da una data e fino ad "
                              "un'altra"));
    m_dataIni = nominato(new QLineEdit(this), "DataIni");
    m_dataFin = nominato(new QLineEdit(this), "DataFin");
    m_giorni = nominato(new QLineEdit(this), "Giorni");
    m_tipo = nominato(new QComboBox(this), "DBCombo1");
    m_agente = nominato(new QComboBox(this), "DBComboAge");
    m_ore = nominato(new QLineEdit(this), "Ore");
    RegolaCasella::applica(m_ore, testoDa(&OraRipetizione), false);
    m_check1[1] = nominato(new QCheckBox(QStringLiteral("Escludi  sabati"), this), "Check1_1");
    m_check1[0] = nominato(new QCheckBox(QStringLiteral("Escludi domeniche"), this), "Check1_0");
    auto* esegui = nominato(new QPushButton(QStringLiteral("Esegui"), this), "Command1");
    esegui->setAutoDefault(false);
    connect(esegui, &QPushButton::clicked, this, [this] { if (Command1_Click) Command1_Click(); });
    connect(m_tipo, &QComboBox::currentIndexChanged, this, [this] {
        if (tipoScelto)
            tipoScelto(codice(m_tipo));
    });
    auto* g = new QGridLayout(this);
    const auto etichetta = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    g->addWidget(etichetta("A partire dal"), 0, 0);
    g->addWidget(m_dataIni, 0, 1);
    g->addWidget(etichetta("e fino al"), 0, 2);
    g->addWidget(m_dataFin, 0, 3);
    g->addWidget(etichetta("ripetendola ogni"), 0, 4);
    g->addWidget(m_giorni, 0, 5);
    g->addWidget(etichetta("giorni"), 0, 6);
    g->addWidget(etichetta("imposta la seguente operazione"), 1, 0);
    g->addWidget(m_tipo, 1, 1, 1, 3);
    g->addWidget(etichetta("per l'agente"), 1, 4);
    g->addWidget(m_agente, 1, 5, 1, 2);
    g->addWidget(etichetta("Alle ore"), 2, 0);
    g->addWidget(m_ore, 2, 1);
    g->addWidget(m_check1[1], 2, 2);
    g->addWidget(m_check1[0], 2, 3);
    g->addWidget(esegui, 2, 6);
}

void FPianif_DETTRipetizioni::caricaPicker(db::Database& db, const common::LoginState& login)
{
    const QSignalBlocker fermo(m_tipo);
    riempiPicker(m_tipo, db, {QueryTipiAttivita(), {}}, "COD", "DESCR");
    riempiPicker(m_agente, db, QueryAgentiElenco(login), "CODAGE", "RAGSOC");
}

void FPianif_DETTRipetizioni::proponi(const QDate& oggi)
{
    m_dataIni->setText(oggi.toString(QStringLiteral("dd/MM/yyyy")));
    m_dataFin->setText(QStringLiteral("31/12/") + QString::number(oggi.year()));
}

Ripetizione FPianif_DETTRipetizioni::ripetizione() const
{
    Ripetizione r;
    r.dataIni = m_dataIni->text();
    r.dataFin = m_dataFin->text();
    r.giorni = m_giorni->text();
    r.ora = m_ore->text();
    r.tipo = codice(m_tipo);
    r.agente = codice(m_agente);
    r.saltaSabato = m_check1[1]->isChecked();
    r.saltaDomenica = m_check1[0]->isChecked();
    return r;
}

}  // namespace ordivo::planning
