#include "stock/NoteDDT.h"

#include "stock/NoteDDTLogic.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::stock {

NoteDDT::NoteDDT(db::Recordset& testata, QWidget* parent) : QDialog(parent), m_testata(testata) {
    setObjectName(QStringLiteral("NoteDDT"));
    setWindowTitle(QStringLiteral("Note al DDT"));
    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(QStringLiteral("Text1"));
    m_note->setPlainText(LeggiNoteDdt(testata));
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addWidget(ok);
}

void NoteDDT::Apri(db::Recordset& testata, QWidget* parent) {
    NoteDDT finestra(testata, parent);
    finestra.exec();
}

// "Ok" and the close box both store the notes; a refusal says why and keeps the text.
void NoteDDT::done(int result) {
    try {
        SalvaNoteDdt(m_testata, m_note->toPlainText());
    } catch (...) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        return;
    }
    QDialog::done(result);
}

}  // namespace ordivo::stock
