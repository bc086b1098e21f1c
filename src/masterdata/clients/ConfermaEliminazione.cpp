/*
 * Asks for a typed word before a client is deleted, in a group box that starts hidden. mostra()
 * opens it, and the Ok button runs ok(), which compares the word and reports the result through
 * chiuso. Nothing is deleted here: whoever receives the signal acts on its flag.
 */
#include "masterdata/clients/ConfermaEliminazione.h"

#include "masterdata/clients/FClientiLogicElimina.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

ConfermaEliminazione::ConfermaEliminazione(QWidget* parent) : QGroupBox(QStringLiteral("Attenzione"), parent) {
    setObjectName(QStringLiteral("ConfermaEliminazione"));
    // The text spells the word out while ok() compares with kParolaConferma, so a change to either
    // needs the same change in the other.
    auto* testo = new QLabel(
        QStringLiteral("La cancellazione del cliente comporta la perdita definitva di tutti i documenti ad "
                       "esso associati (ordini, fatture, scadenze, offerte ecc.).  Per confermare la "
                       "cancellazione digitare BRIVEL nella casella sottostante. Altrimenti premi Ok ed il "
                       "cliente non verrà cancellato"),
        this);
    testo->setObjectName(QStringLiteral("Label2"));
    testo->setWordWrap(true);
    m_txElimina = new QLineEdit(this);
    m_txElimina->setObjectName(QStringLiteral("TxElimina"));
    m_txElimina->installEventFilter(this);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("btOkElimina"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(testo);
    l->addWidget(m_txElimina);
    l->addWidget(m_ok, 0, Qt::AlignRight);
    connect(m_ok, &QPushButton::clicked, this, &ConfermaEliminazione::ok);
    hide();
}

void ConfermaEliminazione::mostra() {
    show();
    m_txElimina->setFocus();
}

// The word may be typed in any case: the box shows it upper-cased once left.
bool ConfermaEliminazione::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txElimina && event->type() == QEvent::FocusOut)
        m_txElimina->setText(m_txElimina->text().toUpper());
    return QGroupBox::eventFilter(watched, event);
}

void ConfermaEliminazione::ok() {
    // A click without a focus change (a shortcut, a test) still upper-cases the word first.
    const bool giusta = m_txElimina->text().toUpper() == QLatin1String(kParolaConferma);
    // The word was read above because clear() wipes it. The signal goes last, so a slot that calls
    // mostra() again is not undone by hide().
    hide();
    m_txElimina->clear();
    emit chiuso(giusta);
}

}  // namespace ordivo::masterdata
