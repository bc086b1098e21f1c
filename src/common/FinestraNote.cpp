#include "common/FinestraNote.h"

#include "common/CentraForm.h"

#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::common {

FinestraNote::FinestraNote(const QString& nome, Lettore leggi, Scrittore scrivi, QWidget* parent)
    : QDialog(parent), m_leggi(std::move(leggi)), m_scrivi(std::move(scrivi)) {
    setObjectName(nome);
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
    CentraForm(*this);
}

void FinestraNote::Apri(const QString& codice) {
    const std::optional<QString> nota = m_leggi(codice);
    if (!nota) return;
    m_codice = codice;
    m_letta = *nota;
    m_testo->setPlainText(m_letta);
    exec();
}

// "Ok" and the close box both write; a refused write is shown with the engine's text and the
// window stays, so the note is not lost.
void FinestraNote::done(int risultato) {
    try {
        m_scrivi(m_codice, m_letta, m_testo->toPlainText());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    QDialog::done(risultato);
}

}  // namespace ordivo::common
