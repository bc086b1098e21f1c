// The invoice's "Pagamenti": the due-date window opens modal on the client, once at a time.
#include "documents/linetools/InvoicePayments.h"

#include "support/QStringPrinter.h"
#include "support/ScadPagRecorder.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

TEST(ApriPagamentiFattura, OpensModalOnTheClientUnlessAlreadyOpen) {
    test::ScadPagRecorder g;
    test::ScriptedPrompter p;
    EXPECT_TRUE(ApriPagamentiFattura("C1", p));
    EXPECT_EQ(g.chiamate, QStringList{"S|C1||||1"});
    g.caricata = true;
    p.expectMsgBox(ui::vbOK, "E' già attiva una visualizzazione delle scadenze.");
    EXPECT_FALSE(ApriPagamentiFattura("C1", p));
    EXPECT_EQ(g.chiamate.size(), 1);
}

}  // namespace
}  // namespace ordivo::documents
