#include "masterdata/firms/NoteFor.h"

#include "masterdata/firms/NoteForLogic.h"
#include "common/CentraForm.h"

#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

NoteFor::NoteFor(db::Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("NoteFor"));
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

void NoteFor::Apri(const QString& COD) {
    const std::optional<QString> nota = LeggiNoteDitta(m_db, COD);
    if (!nota) return;
    m_codice = COD;
    m_letta = *nota;
    m_testo->setPlainText(m_letta);
    exec();
}

// "Ok" and the close box both write; an error reaches the user and the window stays.
void NoteFor::done(int risultato) {
    try {
        ScriviNoteDitta(m_db, m_codice, m_letta, m_testo->toPlainText(),
                        vb::Clock::instance().now());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    QDialog::done(risultato);
}

}  // namespace ordivo::masterdata
