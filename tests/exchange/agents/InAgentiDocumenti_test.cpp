// The received documents on a real main archive (file or server): which headers are added and
// under which number, what their rows and links become, the refusal that undoes the receive,
// and when the summary is shown.
#include "exchange/agents/InAgentiDocumenti.h"

#include "ReceivedFixture.h"

#include "support/QStringPrinter.h"


#include <gtest/gtest.h>

#include <functional>

namespace ordivo::exchange {
namespace {

using test::addRow;
using test::anInvoice;
using test::anOrder;
using test::countOf;
using test::day;
using test::valueOf;

// Checks the receive of orders, offers and invoices from a package archive by running it and
// reading the main archive back. The table of cases goes through importa, which imports one
// document type with a fresh key map, so a second run can recognise a document only by what the
// archive holds. The tests on links, refusals and the summary go through IntegraArchivi instead,
// with the groups to receive switched on in its options. F1's order counter stands at 0099 before
// a run, so its first renumbered order becomes 0100.
DocumentImportCount importa(db::Database& package, db::Database& main, const char* tipo,
                            bool renumber)
{
    ReceivedDocumentKeys keys;
    DocumentImportOptions o;
    o.renumber = renumber;
    return ImportaDocumentiRicevuti(package, main, tipo, o, keys);
}

// One import and its expected result. The seed prepares both archives and may itself run an
// import; added counts what the case's own run adds after that. number is compared only when added
// is above zero. id becomes part of the test's name, so it must be unique and fit for a C++
// identifier.
struct ImportCase {
    const char* id;
    const char* tipo;
    bool renumber;
    std::function<void(db::Database& package, db::Database& main)> seed;
    int added;
    const char* number;  // the added header's number field
    const char* ultnum;  // F1's counter afterwards
};
// GoogleTest finds this overload through the argument's namespace and prints the id in place of
// the struct's raw bytes.
void PrintTo(const ImportCase& c, std::ostream* out)
{
    *out << c.id;
}

// Seeds one order as anOrder builds it, with number 0007. It has the seed's signature, so it can
// stand in the table directly.
void order(db::Database& package, db::Database&)
{
    addRow(package, "VENDITE", "ID_KEY", anOrder());
}

// The package comes in once before the case's own run.
std::function<void(db::Database&, db::Database&)> receivedBefore(const char* tipo, bool renumber,
                                                                 const QVariantMap& fields)
{
    // Captured by copy, since the function is kept in the table and runs after receivedBefore has
    // returned. tipo is copied as a pointer, which holds for the string literals passed here.
    return [=](db::Database& package, db::Database& main) {
        if (QLatin1String(tipo) == QLatin1String(kTipoFatture))
            addRow(package, "FATTURE", "ID_KEY", anInvoice(fields));
        else
            addRow(package, "VENDITE", "ID_KEY", anOrder(fields));
        importa(package, main, tipo, renumber);
    };
}

// With renumbering, an added order takes the number after F1's ULTNUM and moves it: 0099 gives
// 0100 for both. A document already found in the archive takes none, so the renumbered order met
// twice leaves the counter at 0100, not 0101.
const ImportCase kCases[] = {
    {"TwiceAddsNothingTheSecondTime", "O", false, receivedBefore("O", false, {}), 0, "", "0099"},
    {"RenumberedTwiceIsFoundByItsAmount", "O", true, receivedBefore("O", true, {}), 0, "",
     "0100"},
    {"InvoiceTwice", "F", false, receivedBefore("F", false, {}), 0, "", "0099"},
    {"RenumberedFromTheFirmsCounter", "O", true, order, 1, "0100", "0100"},
    {"KeptNumberWithoutRenumbering", "O", false, order, 1, "0007", "0099"},
    {"OfferTakesTheOrderCounter", "O", true,
     [](db::Database& package, db::Database&) {
         // The offer draws from ULTNUM like an order; the test body checks that ULTOFF stays at
         // 0500.
         addRow(package, "VENDITE", "ID_KEY", anOrder({{"TIPODEP", "Offerta"}}));
     },
     1, "0100", "0100"},
    {"InvoiceNeverRenumbered", "F", true,
     [](db::Database& package, db::Database&) {
         addRow(package, "FATTURE", "ID_KEY", anInvoice());
     },
     1, "12", "0099"},
    {"AmountChangedByTheAgentComesAgainUnderANewNumber", "O", true,
     [](db::Database& package, db::Database& main) {
         // The first run stores the order as 0100. With its amount then changed to 120 in the
         // package it no longer matches, so the second run adds it as 0101.
         receivedBefore("O", true, {})(package, main);
         package.execute("UPDATE VENDITE SET IMPORTO = 120");
     },
     1, "0101", "0101"},
    // Sums that differ only past the cent as binary numbers are the same amount.
    {"AmountComparedToTheCent", "O", false,
     [](db::Database& package, db::Database& main) {
         // In binary 0.1 + 0.2 is 0.30000000000000004, not 0.3, so an exact comparison would add
         // the order again. The stored number 0100 differs from the package's 0007, so the number
         // cannot be what matches.
         addRow(main, "VENDITE", "ID_KEY", anOrder({{"NUMORD", "0100"}, {"IMPORTO", 0.1 + 0.2}}));
         addRow(package, "VENDITE", "ID_KEY", anOrder({{"IMPORTO", 0.3}}));
     },
     0, "", "0099"},
    {"OrderBesideAnOfferOfTheSameNumber", "O", false,
     [](db::Database& package, db::Database& main) {
         // Without renumbering the document type takes part in the match: a stored offer 0007 does
         // not stand for the order 0007.
         addRow(main, "VENDITE", "ID_KEY", anOrder({{"TIPODEP", "Offerta"}, {"IMPORTO", 5.0}}));
         order(package, main);
     },
     1, "0007", "0099"},
    {"RenumberingTakesTheOfferForTheOrder", "O", true,
     [](db::Database& package, db::Database& main) {
         // The same seed as in the case before, with the opposite result: when renumbering, the
         // stored offer 0007 passes for the order, which is not added and uses up no number.
         addRow(main, "VENDITE", "ID_KEY", anOrder({{"TIPODEP", "Offerta"}, {"IMPORTO", 5.0}}));
         order(package, main);
     },
     0, "", "0099"},
    {"RenumberingFindsTheAgentsNumberAsCodAgente", "O", true,
     [](db::Database& package, db::Database& main) {
         // The package order carries A3 in COD_AGENTE and the stored one has A3 as its own NUMORD.
         // That is enough for a match although the package's number is 0007.
         addRow(main, "VENDITE", "ID_KEY", anOrder({{"NUMORD", "A3"}, {"IMPORTO", 5.0}}));
         addRow(package, "VENDITE", "ID_KEY", anOrder({{"COD_AGENTE", "A3"}}));
     },
     0, "", "0099"},
    {"EmptyDateIsSkipped", "O", false,
     [](db::Database& package, db::Database&) {
         addRow(package, "VENDITE", "ID_KEY", anOrder({{"DATA", QVariant()}}));
     },
     0, "", "0099"},
    {"EmptyFirmIsSkipped", "F", false,
     [](db::Database& package, db::Database&) {
         // An empty string and a Null both count as no firm.
         addRow(package, "FATTURE", "ID_KEY", anInvoice({{"CODDITTA", ""}}));
         addRow(package, "FATTURE", "ID_KEY", anInvoice({{"CODDITTA", QVariant()}}));
     },
     0, "", "0099"},
    {"UnknownFirmKeptWithoutRenumbering", "O", false,
     [](db::Database& package, db::Database&) {
         // Without renumbering no counter is needed, so an unknown firm does not hold the order
         // back.
         addRow(package, "VENDITE", "ID_KEY", anOrder({{"DITTA", "ZZ"}}));
     },
     1, "0007", "0099"},
    {"UnknownFirmSkippedWhenRenumbering", "O", true,
     [](db::Database& package, db::Database&) {
         // Here ZZ has no counter to take a number from; the order is passed over and the run ends
         // normally.
         addRow(package, "VENDITE", "ID_KEY", anOrder({{"DITTA", "ZZ"}}));
     },
     0, "", "0099"},
};

class ImportTest : public test::ReceivedTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportTest, AddsWhatTheMainArchiveLacksUnderItsNumber)
{
    const ImportCase& c = GetParam();
    c.seed(m_package, m_db);
    const bool invoices = QLatin1String(c.tipo) == QLatin1String(kTipoFatture);
    const QString header = invoices ? "FATTURE" : "VENDITE";
    // Counted after the seed, which may have added headers of its own.
    const int before = countOf(m_db, header);
    const DocumentImportCount n = importa(m_package, m_db, c.tipo, c.renumber);
    EXPECT_EQ(n.added, c.added);
    EXPECT_EQ(countOf(m_db, header), before + c.added);
    // RIEPORD must hold the last run's additions alone. In the cases that import twice the seed's
    // run has added one too, so its row must be gone by now.
    EXPECT_EQ(countOf(m_db, "RIEPORD"), c.added);
    if (c.added > 0) {
        const QString number = invoices ? "NUMFAT" : "NUMORD";
        EXPECT_EQ(valueOf(m_db, "SELECT " + number + " FROM " + header + " ORDER BY ID_KEY DESC")
                      .toString(),
                  c.number);
        // Every header keeps the number it had in the package, an invoice its order's.
        EXPECT_EQ(valueOf(m_db, "SELECT COD_AGENTE FROM " + header + " ORDER BY ID_KEY DESC")
                      .toString(),
                  "0007");
    }
    // Checked also where nothing was added, since a skipped document must not use up a number.
    EXPECT_EQ(valueOf(m_db, "SELECT ULTNUM FROM FORNIT WHERE COD = 'F1'").toString(), c.ultnum);
    EXPECT_EQ(valueOf(m_db, "SELECT ULTOFF FROM FORNIT WHERE COD = 'F1'").toString(), "0500");
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.id); });

using ReceivedDocumentsTest = test::ReceivedTest;

TEST_F(ReceivedDocumentsTest, RenumberedOrderTakesItsRowsAndTheAgentsNumberAsCodAgente)
{
    // COD_AGENTE X9 is there to be replaced by 0007, the number the order had in the package. The
    // three Nulls tell the texts, which come out empty, from SC1, which stays Null.
    const qint64 key = addRow(m_package, "VENDITE", "ID_KEY",
                              anOrder({{"IBAN", QVariant()}, {"NOTE", QVariant()},
                                       {"SC1", QVariant()}, {"COD_AGENTE", "X9"}}));
    for (int riga : {1, 2})
        test::RigaTabella(m_package, "DETT_ORD",
                          {{"ID_KEY", key}, {"RIGA", riga}, {"NUMORD", "0007"},
                           {"CODPRO", QString("P%1").arg(riga)}, {"DESCR", QVariant()}});
    // A second order of the same firm gets the counter's next number, 0101.
    addRow(m_package, "VENDITE", "ID_KEY", anOrder({{"CODCLI", "C2"}, {"IBAN", "IT60X05"}}));
    // A key already taken in the main archive: the added order must not take its rows.
    const qint64 other = addRow(m_db, "VENDITE", "ID_KEY", anOrder({{"CODCLI", "C9"}}));
    ASSERT_EQ(importa(m_package, m_db, kTipoOrdini, true).added, 2);

    db::Recordset h = m_db.openRecordset(
        "SELECT * FROM VENDITE WHERE CODCLI = 'C1' AND ID_KEY <> ?", db::RecordsetType::Snapshot,
        {other});
    ASSERT_FALSE(h.eof());
    EXPECT_EQ(h.value("NUMORD").toString(), "0100");
    EXPECT_EQ(h.value("COD_AGENTE").toString(), "0007");
    // Texts never Null, IBAN included; other fields as they came.
    for (const char* f : {"IBAN", "NOTE"}) {
        EXPECT_FALSE(h.value(f).isNull()) << f;
        EXPECT_EQ(h.value(f).toString(), "") << f;
    }
    EXPECT_TRUE(h.value("SC1").isNull());
    const qint64 added = h.value("ID_KEY").toLongLong();
    db::Recordset r = m_db.openRecordset("SELECT NUMORD, DESCR FROM DETT_ORD WHERE ID_KEY = ? "
                                         "ORDER BY RIGA",
                                         db::RecordsetType::Snapshot, {added});
    ASSERT_EQ(r.recordCount(), 2);
    EXPECT_EQ(r.value("NUMORD").toString(), "0100");
    EXPECT_EQ(r.value("DESCR").toString(), "");
    // Rows copied under the package's key would turn up here.
    EXPECT_EQ(countOf(m_db, "DETT_ORD WHERE ID_KEY = ?", {other}), 0);
    EXPECT_EQ(valueOf(m_db, "SELECT IBAN FROM VENDITE WHERE CODCLI = 'C2'").toString(),
              "IT60X05");
    EXPECT_EQ(valueOf(m_db, "SELECT NUMORD FROM VENDITE WHERE CODCLI = 'C2'").toString(), "0101");
    EXPECT_EQ(countOf(m_db, "DETT_ORD WHERE NUMORD = '0101'"), 0);  // a header alone
    EXPECT_EQ(valueOf(m_db, "SELECT ULTNUM FROM FORNIT WHERE COD = 'F1'").toString(), "0101");
}

// Every run of the receive, links between orders and invoices carried over to the keys the
// documents got here: the orders' and invoices' keys of the package are taken in the main
// archive by unrelated documents.
TEST_F(ReceivedDocumentsTest, LinksBetweenOrderAndInvoiceRowsFollowTheNewKeys)
{
    // Three documents per table fill the low keys, so the package's documents cannot keep theirs.
    // A link copied unchanged would then point to a C9 document.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        addRow(m_db, "VENDITE", "ID_KEY", anOrder({{"CODCLI", "C9"}, {"NUMORD", n}}));
        addRow(m_db, "FATTURE", "ID_KEY", anInvoice({{"CODCLI", "C9"}, {"NUMFAT", n}}));
    }
    // The offer stands after the order made from it: its key is known only at the run's end.
    const qint64 order = addRow(m_package, "VENDITE", "ID_KEY", anOrder());
    const qint64 offer = addRow(m_package, "VENDITE", "ID_KEY",
                                anOrder({{"TIPODEP", "Offerta"}, {"IMPORTO", 7.0}}));
    const qint64 invoice = addRow(m_package, "FATTURE", "ID_KEY", anInvoice());
    // Row 1 links to documents in the package; row 2 names invoice 999, which is not there, and
    // has 0 for the offer. The invoice rows below do the same with the order and 998.
    test::RigaTabella(m_package, "DETT_ORD",
                      {{"ID_KEY", order}, {"RIGA", 1}, {"ID_FAT", invoice}, {"ID_OFF", offer},
                       {"ID_KEY_GREGGIO", -1}});
    test::RigaTabella(m_package, "DETT_ORD",
                      {{"ID_KEY", order}, {"RIGA", 2}, {"ID_FAT", 999}, {"ID_OFF", 0}});
    test::RigaTabella(m_package, "DETT_FAT",
                      {{"ID_KEY", invoice}, {"RIGA", 1}, {"ID_ORD", order}});
    test::RigaTabella(m_package, "DETT_FAT", {{"ID_KEY", invoice}, {"RIGA", 2}, {"ID_ORD", 998}});

    OpzioniRicezione o;
    o.gruppi[kOrdini] = o.gruppi[kFatture] = true;
    o.rinumera = true;
    const EsitoIntegrazione esito = IntegraArchivi(m_package, m_db, o, passiIntegrazione(), {});
    ASSERT_TRUE(esito.ok) << esito.messaggio.toStdString();

    const qint64 newOrder = valueOf(m_db, "SELECT ID_KEY FROM VENDITE WHERE CODCLI = 'C1' AND "
                                          "TIPODEP = 'Ordine'").toLongLong();
    const qint64 newOffer = valueOf(m_db, "SELECT ID_KEY FROM VENDITE WHERE CODCLI = 'C1' AND "
                                          "TIPODEP = 'Offerta'").toLongLong();
    const qint64 newInvoice =
        valueOf(m_db, "SELECT ID_KEY FROM FATTURE WHERE CODCLI = 'C1'").toLongLong();
    // Keys above 3 prove that the documents got new ones; otherwise old and new could agree and
    // the link checks would pass by chance.
    ASSERT_GT(newOrder, 3);
    ASSERT_GT(newInvoice, 3);
    db::Recordset r = m_db.openRecordset(
        "SELECT ID_FAT, ID_OFF, ID_KEY_GREGGIO FROM DETT_ORD WHERE ID_KEY = ? ORDER BY RIGA",
        db::RecordsetType::Snapshot, {newOrder});
    ASSERT_EQ(r.recordCount(), 2);
    EXPECT_EQ(r.value("ID_FAT").toLongLong(), newInvoice);
    EXPECT_EQ(r.value("ID_OFF").toLongLong(), newOffer);
    EXPECT_EQ(r.value("ID_KEY_GREGGIO").toInt(), -1);  // names no order
    r.moveNext();
    EXPECT_TRUE(r.value("ID_FAT").isNull());  // an invoice the package does not hold
    // Zero stays zero, while an unmatched key such as 999 becomes Null.
    EXPECT_EQ(r.value("ID_OFF").toInt(), 0);
    db::Recordset f = m_db.openRecordset("SELECT ID_ORD FROM DETT_FAT WHERE ID_KEY = ? "
                                         "ORDER BY RIGA",
                                         db::RecordsetType::Snapshot, {newInvoice});
    ASSERT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.value(0).toLongLong(), newOrder);
    f.moveNext();
    EXPECT_TRUE(f.value(0).isNull());
}

TEST_F(ReceivedDocumentsTest, OrderRowsNameNoInvoiceWhenInvoicesAreNotReceived)
{
    // This invoice stays behind because just kOrdini is switched on below. Its key also exists in
    // the main archive for C9, so a kept link would tie the order row to that customer's invoice.
    const qint64 invoice = addRow(m_package, "FATTURE", "ID_KEY", anInvoice());
    addRow(m_db, "FATTURE", "ID_KEY", anInvoice({{"CODCLI", "C9"}}));  // the package's key
    const qint64 order = addRow(m_package, "VENDITE", "ID_KEY", anOrder());
    test::RigaTabella(m_package, "DETT_ORD",
                      {{"ID_KEY", order}, {"RIGA", 1}, {"ID_FAT", invoice}});
    OpzioniRicezione o;
    o.gruppi[kOrdini] = true;
    ASSERT_TRUE(IntegraArchivi(m_package, m_db, o, passiIntegrazione(), {}).ok);
    EXPECT_EQ(countOf(m_db, "DETT_ORD WHERE ID_FAT IS NULL"), 1);
}

// A counter with no number after it would give the order no number at all.
TEST_F(ReceivedDocumentsTest, ACounterWithoutANextNumberStopsTheReceive)
{
    // ABCDEFGH has no digits to count up from. Unlike an unknown firm, which is passed over, this
    // ends the whole receive with an error.
    test::RigaTabella(m_db, "FORNIT", {{"COD", "F3"}, {"RAGSOC", "F3"}, {"ULTNUM", "ABCDEFGH"}});
    addRow(m_package, "VENDITE", "ID_KEY", anOrder({{"DITTA", "F3"}}));
    OpzioniRicezione o;
    o.gruppi[kOrdini] = true;
    const EsitoIntegrazione esito = IntegraArchivi(m_package, m_db, o, passiIntegrazione(), {});
    EXPECT_FALSE(esito.ok);
    // The message must lead to the counter: table, firm, field and the value found there.
    for (const char* part : {"FORNIT", "F3", "ULTNUM", "ABCDEFGH"})
        EXPECT_TRUE(esito.messaggio.contains(part)) << part;
    EXPECT_EQ(countOf(m_db, "VENDITE"), 0);
}

TEST_F(ReceivedDocumentsTest, ARefusedValueUndoesTheWholeReceiveNamingTableRowAndField)
{
    // This order is valid by itself and shows that the invoice's failure takes it back too.
    addRow(m_package, "VENDITE", "ID_KEY", anOrder());
    // The package's field is wider than the main archive's.
    db::Field wide = *m_package.tableDef("FATTURE").field("NRIFCLI");
    wide.size = 120;
    m_package.alterField("FATTURE", "NRIFCLI", wide);
    const qint64 invoice = addRow(m_package, "FATTURE", "ID_KEY",
                                  anInvoice({{"NRIFCLI", QString(80, 'x')}}));
    OpzioniRicezione o;
    o.gruppi[kOrdini] = o.gruppi[kFatture] = true;
    const EsitoIntegrazione esito = IntegraArchivi(m_package, m_db, o, passiIntegrazione(), {});
    EXPECT_FALSE(esito.ok);
    for (const QString& part : {QString("FATTURE"), "ID_KEY " + QString::number(invoice),
                                QString("NRIFCLI")})
        EXPECT_TRUE(esito.messaggio.contains(part))
            << part.toStdString() << "\n" << esito.messaggio.toStdString();
    EXPECT_EQ(countOf(m_db, "VENDITE"), 0);
    EXPECT_EQ(countOf(m_db, "RIEPORD"), 0);
    // The counter is undone with the rest; one spent on the order would read 0100.
    EXPECT_EQ(valueOf(m_db, "SELECT ULTNUM FROM FORNIT WHERE COD = 'F1'").toString(), "0099");
}

// orders and invoices switch on the two document groups, shown tells whether the summary is due,
// and text is the exact count line, empty when neither group is on.
struct SummaryCase {
    const char* id;
    bool orders, invoices;
    bool shown;
    const char* text;
};
void PrintTo(const SummaryCase& c, std::ostream* out)
{
    *out << c.id;
}
// The package holds one invoice and no order, and the totals count just the chosen groups:
// invoices give 1 of 1, orders 0 of 0.
const SummaryCase kSummaries[] = {
    {"InvoicesAloneStillShowTheirs", false, true, true, "\r\rImportati 1 documenti su 1."},
    {"OrdersAloneAddingNothingShowNothing", true, false, false, "\r\rImportati 0 documenti su 0."},
    {"NoDocumentBoxNoSummary", false, false, false, ""},
};

class SummaryTest : public test::ReceivedTest,
                    public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(SummaryTest, ShownWhenADocumentBoxAddedADocument)
{
    const SummaryCase& c = GetParam();
    // Stands for a row left by an earlier receive: the summary must not appear because of it when
    // this run adds nothing.
    test::RigaTabella(m_db, "RIEPORD", {{"CODCLI", "VECCHIO"}});
    addRow(m_package, "FATTURE", "ID_KEY", anInvoice());
    OpzioniRicezione o;
    o.gruppi[kOrdini] = c.orders;
    o.gruppi[kFatture] = c.invoices;
    ASSERT_TRUE(IntegraArchivi(m_package, m_db, o, passiIntegrazione(), {}).ok);
    EXPECT_EQ(riepilogoDaMostrare(m_db, o), c.shown);
    EXPECT_EQ(testoImportati(m_package, m_db, o), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryTest, ::testing::ValuesIn(kSummaries),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::exchange
