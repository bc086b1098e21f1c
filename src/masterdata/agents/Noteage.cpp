#include "masterdata/agents/Noteage.h"

#include "masterdata/agents/AGENTILogic.h"

#include "common/CentraForm.h"

#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

Noteage::Noteage(db::Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("Noteage"));
    setWindowTitle(QStringLiteral("Note"));
    resize(500, 360);
    m_testo = new QPlainTextEdit(this);
    m_testo->setObjectName(QStringLiteral("Text1"));
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_testo, 1);
    l->addWidget(ok, 0, Qt::AlignRight);
    common::CentraForm(*this);
}

void Noteage::Apri(const QString& CODAGE) {
    const std::optional<QString> nota = LeggiNoteAgente(m_db, CODAGE);
    if (!nota) return;
    m_codice = CODAGE;
    m_letta = *nota;
    m_testo->setPlainText(m_letta);
    exec();
}

// "Ok" and the close box both write; a refused write is shown with the engine's text and the
// window stays, so the note is not lost.
void Noteage::done(int risultato) {
    try {
        ScriviNoteAgente(m_db, m_codice, m_letta, m_testo->toPlainText(), vb::Clock::instance().now());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    QDialog::done(risultato);
}

}  // namespace ordivo::masterdata
