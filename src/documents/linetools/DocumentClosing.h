// How a document window closes: only through its own sequence ("Ok", "Chiudi") or from code,
// and the close box runs that sequence while a document is open, staying open when it refuses.
// The product list's tick is remembered for the user whenever the window closes.
#pragma once

#include "platform/ui/Forward.h"

#include <functional>

namespace ordivo::documents {

class DocumentClosing {
public:
    // sequence: the window's "Ok" steps, true when the window may close.
    DocumentClosing(QWidget* window, std::function<bool()> sequence);
    // The rows tab's "Lista_Prodotti" tick, remembered at closing; none: nothing remembered.
    void setProductList(QCheckBox* box) { m_productList = box; }

    // A document opened afresh: the close box runs the sequence again.
    void reset() { m_closing = false; }
    // The window is closed from code: the next close event passes without the sequence.
    void allow() { m_closing = true; }
    bool closing() const { return m_closing; }

    // The close box: runs the sequence while a document is open (documentOpen) and ignores the
    // event when it refuses; true when the window closes, its product list tick remembered.
    bool accept(QCloseEvent* event, bool documentOpen);
    // Closes the window without the sequence.
    void closeWithoutWriting();
    // "Ok": the sequence, and the window closes when it agrees.
    void ok();
    // "Annulla": asks question (Yes/No) and closes without writing on Yes.
    void cancel(const char* question);

    // The product list's tick the user left last time ("1" unless told otherwise).
    static bool productListRemembered();

private:
    QWidget* m_window;
    QCheckBox* m_productList = nullptr;
    std::function<bool()> m_sequence;
    bool m_closing = false;
};

}  // namespace ordivo::documents
