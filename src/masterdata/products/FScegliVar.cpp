#include "masterdata/products/FScegliVar.h"

#include "masterdata/products/PickGrid.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/ui/SharedInstance.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

PickGrid* costruisci(QDialog& finestra, const QString& titolo, const std::function<void()>& ok) {
    finestra.setWindowTitle(titolo);
    finestra.resize(560, 380);
    auto* griglia = new PickGrid(&finestra);
    griglia->setObjectName(QStringLiteral("DBGrid1"));
    auto* bottone = new QPushButton(QStringLiteral("Ok"), &finestra);
    bottone->setObjectName(QStringLiteral("btOk"));
    bottone->setAutoDefault(false);
    QObject::connect(bottone, &QPushButton::clicked, &finestra, ok);
    auto* layout = new QVBoxLayout(&finestra);
    layout->addWidget(griglia, 1);
    layout->addWidget(bottone, 0, Qt::AlignRight);
    common::CentraForm(finestra);
    return griglia;
}

}  // namespace

FScegliVar2& FScegliVar2::instance() { return ui::SharedInstance<FScegliVar2>::get(); }

FScegliVar2::FScegliVar2(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    m_griglia = costruisci(*this, QStringLiteral("Scelta varianti"), [this] { ok(); });
    m_griglia->onPick = [this](int riga) {
        InvertiScelta(m_elenco, riga);
        m_griglia->mostra(m_elenco);
    };
}

db::Database& FScegliVar2::db() { return m_db ? *m_db : common::DbPrincipale; }

void FScegliVar2::Apri(const QString& pcodpro) {
    m_codiceProdotto = pcodpro;
    m_elenco = CaricaVariantiBase(db());
    m_griglia->mostra(m_elenco);
    exec();
    m_elenco.clear();
}

void FScegliVar2::ok() {
    AggiungiVariantiScelte(db(), m_codiceProdotto, m_elenco);
    accept();
}

FScegliVar& FScegliVar::instance() { return ui::SharedInstance<FScegliVar>::get(); }

FScegliVar::FScegliVar(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    m_griglia = costruisci(*this, QStringLiteral("Scelta variante"), [this] {
        m_risultato = CostruisciRisultato(m_elenco);
        accept();
    });
    m_griglia->onPick = [this](int riga) {
        SpuntaVariante(m_elenco, riga);
        m_griglia->mostra(m_elenco);
    };
}

db::Database& FScegliVar::db() { return m_db ? *m_db : common::DbPrincipale; }

std::optional<RisultatoVarianti> FScegliVar::Apri(const QString& pChiamante,
                                                  const QString& pcodpro,
                                                  const QString& pStringa) {
    m_chiamante = pChiamante;
    m_risultato.reset();
    m_elenco = CaricaVariantiProdotto(db(), pcodpro);
    PreselezionaVarianti(m_elenco, pStringa);
    m_griglia->mostra(m_elenco);
    exec();
    m_elenco.clear();
    return std::exchange(m_risultato, std::nullopt);
}

}  // namespace ordivo::masterdata
