#include "masterdata/agents/Listage.h"

#include "masterdata/agents/AGENTILogic.h"
#include "masterdata/firms/ListaForLogic.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

// The number a refused row carries from the check to the grid's error hook.
constexpr int kRigaRifiutata = 3316;

}  // namespace

Listage::Listage(db::Database& db, const QString& campoOrd, const QString& codice, QWidget* parent)
    : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("Listage"));
    setWindowTitle(QStringLiteral("Lista agenti"));
    resize(900, 500);
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setToolTip(QStringLiteral("Lista agenti"));
    m_dataL.setRecordset(ApriListage(m_db, campoOrd));
    m_griglia->setDataSource(&m_dataL);
    m_griglia->setColumns(ColonneListage());
    m_griglia->setAllowUpdate(true);
    m_griglia->setAllowAddNew(!common::Login.UtenteLimitato);
    m_griglia->setAllowDelete(false);
    auto& hooks = m_griglia->hooks();
    hooks.beforeColUpdate = [this](ui::CellUpdate& c) {
        const QString campo = ColonneListage().value(c.column).field;
        if (c.row >= 0 && campo == u"CODAGE") {
            ui::prompter().msgBox(QString::fromUtf8(kCodiceNonVariabile));
            c.cancel = true;
            return;
        }
        c.newValue = TagliaCella(m_dataL.recordset().field(campo), c.newValue);
    };
    hooks.beforeUpdate = [this](db::Recordset& riga) {
        const QString messaggio = ControllaRigaListage(m_db, riga, vb::Clock::instance().now());
        if (messaggio.isEmpty()) return;
        ui::prompter().msgBox(messaggio);
        throw db::Error(kRigaRifiutata, messaggio);
    };
    hooks.error = [](int numero, const QString&) { return numero == kRigaRifiutata; };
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
    if (!codice.isEmpty() && rs.recordCount() > 0 &&
        rs.findFirst(QStringLiteral("[CODAGE] = ") + db::jetText(codice)))
        m_dataL.setPosition(rs.absolutePosition());
    else if (rs.recordCount() > 0)
        m_dataL.setPosition(0);
    aggiornaNavigatore();
    common::CentraForm(*this);
}

void Listage::aggiornaNavigatore() {
    m_navigatore->setText(QStringLiteral("%1/%2")
                              .arg(m_dataL.position() + 1)
                              .arg(m_dataL.recordset().recordCount()));
}

QString Listage::codiceCorrente() const {
    auto& sorgente = const_cast<db::DataSource&>(m_dataL);
    if (sorgente.position() < 0 ||
        m_griglia->currentIndex().row() >= sorgente.recordset().recordCount())
        return {};
    return sorgente.recordset().value(QStringLiteral("CODAGE")).toString();
}

}  // namespace ordivo::masterdata
