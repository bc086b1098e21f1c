// The close box never drops edits silently: while a document is open it goes through the same
// steps as "Ok", which write the document back or say why not.
#include "documents/linetools/DocumentClosing.h"

#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QString>
#include <QWidget>

namespace ordivo::documents {

DocumentClosing::DocumentClosing(QWidget* window, std::function<bool()> sequence)
    : m_window(window), m_sequence(std::move(sequence)) {}

bool DocumentClosing::accept(QCloseEvent* event, bool documentOpen) {
    if (!m_closing && documentOpen && !m_sequence()) {
        event->ignore();
        return false;
    }
    m_closing = true;
    if (m_productList)
        settings::UserStore::forCurrentUser().save("Parametri", "Lista_Prodotti",
                                                   m_productList->isChecked() ? "1" : "0");
    return true;
}

void DocumentClosing::closeWithoutWriting() {
    m_closing = true;
    m_window->close();
}

void DocumentClosing::ok() {
    if (m_sequence()) closeWithoutWriting();
}

void DocumentClosing::cancel(const char* question) {
    if (ui::prompter().msgBox(QString::fromUtf8(question), ui::vbInformation + ui::vbYesNo,
                              QString()) == ui::vbNo)
        return;
    closeWithoutWriting();
}

bool DocumentClosing::productListRemembered() {
    return settings::UserStore::forCurrentUser().value("Parametri", "Lista_Prodotti", "1") == "1";
}

}  // namespace ordivo::documents
