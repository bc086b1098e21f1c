// The invoice's "Pagamenti": the due-date window opens modal on the client, once at a time.
#include "documents/invoices/FDettFatLogicPagamenti.h"

#include "common/DueDateHooks.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Checks that ApriPagamentiFattura opens the due-date window through the global hooks in common;
// Ganci fills them with recorders and must clear them when it ends, because the lambdas hold its
// address.
struct Ganci {
    QStringList chiamate;
    bool caricata = false;
    Ganci() {
        common::ApriScadPag = [this](const QString& t, const QString& c, const QString& d,
                                     const QString& a, const QString& z, const QString& m) {
            chiamate << QStringList{t, c, d, a, z, m}.join('|');
        };
        common::ScadPagCaricata = [this] { return caricata; };
    }
    ~Ganci() {
        common::ApriScadPag = nullptr;
        common::ScadPagCaricata = nullptr;
    }
};

TEST(ApriPagamentiFattura, OpensModalOnTheClientUnlessAlreadyOpen) {
    Ganci g;
    test::ScriptedPrompter p;
    EXPECT_TRUE(ApriPagamentiFattura("C1", p));
    // The six arguments joined by bars: "S", the client, three empty ones and "1".
    EXPECT_EQ(g.chiamate, QStringList{"S|C1||||1"});
    g.caricata = true;
    p.expectMsgBox(ui::vbOK, "E' già attiva una visualizzazione delle scadenze.");
    EXPECT_FALSE(ApriPagamentiFattura("C1", p));
    // Still one call: the second attempt only showed the message.
    EXPECT_EQ(g.chiamate.size(), 1);
}

}  // namespace
}  // namespace ordivo::documents
