#include "masterdata/clients/FClientiLuci.h"

#include "masterdata/clients/FClientiLogicLuci.h"

#include <QGridLayout>
#include <QLabel>

namespace ordivo::masterdata {

namespace {

struct Categoria {
    const char* nome;       // the lamps' names follow it
    const char* etichetta;
    const char* didascalia;
};

const Categoria kCategorie[] = {
    {"Offerte", "RiepOfferte", "Offerte"}, {"Ordini", "RiepOrdini", "Ordini"},
    {"Fatture", "RiepFatture", "Fatture"}, {"Pagam", "RiepPagam", "Pagamenti"},
    {"Contatti", "RiepContatti", "Contatti"}, {"Note", "RiepNote", "Note"},
    {"Attività", "", "Attività"},
};

QLabel* lampada(QWidget* parent, const QString& nome, const QColor& colore) {
    auto* l = new QLabel(QStringLiteral("●"), parent);
    l->setObjectName(nome);
    l->setStyleSheet(QStringLiteral("color: %1").arg(colore.name()));
    return l;
}

}  // namespace

FClientiLuci::FClientiLuci(QWidget* parent) : QWidget(parent) {
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    int riga = 0;
    for (const Categoria& c : kCategorie) {
        auto* etichetta = new QLabel(QString::fromUtf8(c.didascalia), this);
        etichetta->setObjectName(QString::fromUtf8(c.etichetta));
        const QString nome = QString::fromUtf8(c.nome);
        m_si << lampada(this, QStringLiteral("LuceSi") + nome, QColor(0, 160, 0));
        m_no << lampada(this, QStringLiteral("LuceNo") + nome, QColor(200, 0, 0));
        g->addWidget(etichetta, riga, 0);
        g->addWidget(m_si.last(), riga, 1);
        g->addWidget(m_no.last(), riga, 1);
        ++riga;
    }
}

void FClientiLuci::AggiornaLuci(db::Database& db, const QString& codice) {
    const QVector<bool> luci =
        codice.isEmpty() ? QVector<bool>(int(Luce::Conteggio), false) : masterdata::AggiornaLuci(db, codice);
    for (int i = 0; i < m_si.size(); ++i) {
        m_si.at(i)->setVisible(luci.value(i));
        m_no.at(i)->setVisible(!luci.value(i) && (i != int(Luce::Attivita) || !codice.isEmpty()));
    }
}

}  // namespace ordivo::masterdata
