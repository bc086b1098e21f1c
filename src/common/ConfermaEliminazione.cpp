#include "common/ConfermaEliminazione.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::common {

ConfermaEliminazione::ConfermaEliminazione(const QString& testo, const QString& parola,
                                           QWidget* parent)
    : QGroupBox(QStringLiteral("Attenzione"), parent), m_parola(parola) {
    setObjectName(QStringLiteral("ConfermaEliminazione"));
    auto* etichetta = new QLabel(testo, this);
    etichetta->setObjectName(QStringLiteral("Label2"));
    etichetta->setWordWrap(true);
    m_txElimina = new QLineEdit(this);
    m_txElimina->setObjectName(QStringLiteral("TxElimina"));
    // The box shows what is typed in capitals, so the word matches however it was typed.
    connect(m_txElimina, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t == t.toUpper()) return;
        const int cursore = m_txElimina->cursorPosition();
        m_txElimina->setText(t.toUpper());
        m_txElimina->setCursorPosition(cursore);
    });
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("btOkElimina"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(etichetta);
    l->addWidget(m_txElimina);
    l->addWidget(m_ok, 0, Qt::AlignRight);
    connect(m_ok, &QPushButton::clicked, this, &ConfermaEliminazione::ok);
    hide();
}

void ConfermaEliminazione::mostra() {
    m_txElimina->clear();
    show();
    m_txElimina->setFocus();
}

void ConfermaEliminazione::ok() {
    const bool giusta = m_txElimina->text() == m_parola;
    hide();
    m_txElimina->clear();
    emit chiuso(giusta);
}

}  // namespace ordivo::common
