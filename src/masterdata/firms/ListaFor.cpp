#include "masterdata/firms/ListaFor.h"

#include "masterdata/firms/ListaForLogic.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

// The number a refused new row carries from the check to the grid's error hook.
constexpr int kRigaRifiutata = 3316;

}  // namespace

ListaFor::ListaFor(db::Database& db, const QString& campoOrd, const QString& codice) : m_db(db) {
    setObjectName(QStringLiteral("ListaFor"));
    setWindowTitle(QStringLiteral("Lista Ditte Mandanti"));
    resize(900, 500);
    ui::WaitCursor clessidra;
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setToolTip(QStringLiteral("Lista fornitori"));
    m_dataL.setRecordset(ApriListaFor(m_db, campoOrd));
    m_griglia->setDataSource(&m_dataL);
    m_griglia->setColumns(ColonneListaFor());
    m_griglia->setAllowUpdate(false);
    m_griglia->setAllowAddNew(true);
    m_griglia->setAllowDelete(false);
    auto& hooks = m_griglia->hooks();
    hooks.beforeColUpdate = [this](ui::CellUpdate& c) {
        const QString campo = ColonneListaFor().value(c.column).field;
        c.newValue = TagliaCella(m_dataL.recordset().field(campo), c.newValue);
    };
    hooks.beforeUpdate = [](db::Recordset& riga) {
        const QString messaggio = ControllaNuovaDittaLista(riga, vb::Clock::instance().now());
        if (messaggio.isEmpty()) return;
        ui::prompter().msgBox(messaggio);
        throw db::Error(kRigaRifiutata, messaggio);
    };
    hooks.error = [](int numero, const QString&) { return numero == kRigaRifiutata; };
    connect(m_griglia, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(&m_dataL, &db::DataSource::positionChanged, this, [this] { aggiornaNavigatore(); });
    m_navigatore = new QLabel(this);
    m_navigatore->setObjectName(QStringLiteral("DataL"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("Command1"));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    auto* pannello = new QHBoxLayout;
    pannello->addWidget(m_navigatore, 1);
    pannello->addWidget(chiudi);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_griglia, 1);
    l->addLayout(pannello);
    db::Recordset& rs = m_dataL.recordset();
    // A code not found leaves the list on its first firm.
    if (!codice.isEmpty() && rs.recordCount() > 0 &&
        rs.findFirst(QStringLiteral("[COD] = ") + db::jetText(codice)))
        m_dataL.setPosition(rs.absolutePosition());
    else if (rs.recordCount() > 0)
        m_dataL.setPosition(0);
    aggiornaNavigatore();
    common::CentraForm(*this);
}

void ListaFor::aggiornaNavigatore() {
    const int conteggio = m_dataL.recordset().recordCount();
    m_navigatore->setText(QStringLiteral("%1/%2").arg(m_dataL.position() + 1).arg(conteggio));
}

QString ListaFor::codiceCorrente() const {
    auto& sorgente = const_cast<db::DataSource&>(m_dataL);
    if (sorgente.position() < 0 ||
        m_griglia->currentIndex().row() >= sorgente.recordset().recordCount())
        return {};
    return sorgente.recordset().value(QStringLiteral("COD")).toString();
}

QString ListaFor::RichiestaCodice(const QString& pCmpOrd, const QString& pCodFor,
                                  db::Database* database) {
    db::Database& db = database ? *database : common::DbPrincipale;
    try {
        ListaFor finestra(db, pCmpOrd, pCodFor);
        finestra.exec();
        return finestra.codiceCorrente();
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return {};
    }
}

}  // namespace ordivo::masterdata
