// The browser's texts (period, caption, "Seleziona" condition, list conditions, ordering,
// forced columns) and its queries run on an archive: parties, states, number ranges, free
// fields and totals.
#include "documents/browser/FVisDocLogic.h"

#include "BrowserFixture.h"

#include "common/CondizioneSeleziona.h"

#include "support/QStringPrinter.h"

#include "platform/db/Property.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

using test::BrowserTest;

// Checks the texts and SQL the browser derives from its state, first as exact strings and then by
// running the queries on a seeded archive. statoCon supplies most states: the period is off and
// each given box is ticked, an empty key standing for a ticked box with no current row. The
// columns depend on that state, and both the ordering and the query take them as input, so they
// must be built from the same state. The archive tests read one column of the result and compare
// it in list order.
StatoVisDoc statoCon(const QString& tipo, std::initializer_list<std::pair<int, QString>> scelte) {
    StatoVisDoc s;
    s.TipoDocumento = tipo;
    s.anno = 2024;
    s.opz[kOpzPeriodo] = false;
    s.valutaRiferimento = QStringLiteral("Euro");
    for (const auto& [i, chiave] : scelte) {
        s.sel[i].spuntata = true;
        s.sel[i].haRiga = !chiave.isEmpty();
        s.sel[i].chiave = chiave;
        s.sel[i].mostrato =
            i == kSelCliente ? QStringLiteral("ROSSI SPA [C001]") : QStringLiteral("Nome");
    }
    return s;
}

TEST(DatePeriodo, YearMonthAndLeapFebruary) {
    // A missing month asks for the whole year; otherwise the period runs from the first to the
    // last day of that month.
    struct Caso {
        const char* id;
        int anno;
        std::optional<int> mese;
        const char* inizio;
        const char* fine;
    } casi[] = {
        {"leap_february", 2024, 2, "01/02/2024", "29/02/2024"},
        {"plain_february", 2023, 2, "01/02/2023", "28/02/2023"},
        {"december", 2024, 12, "01/12/2024", "31/12/2024"},
        {"april", 2024, 4, "01/04/2024", "30/04/2024"},
        {"whole_year", 2024, std::nullopt, "01/01/2024", "31/12/2024"},
    };
    for (const Caso& c : casi) {
        // Both ends come back as day/month/year text. For February the last day depends on the
        // year: 29/02/2024 but 28/02/2023.
        const auto [inizio, fine] = DatePeriodo(c.anno, c.mese);
        EXPECT_EQ(inizio, c.inizio) << c.id;
        EXPECT_EQ(fine, c.fine) << c.id;
    }
}

TEST(TitoloVisDoc, ArticlesCountsPeriodAndCellFilter) {
    struct Caso {
        const char* id;
        StatoVisDoc s;
        const char* atteso;
    };
    // One ticked party is named in the caption with its displayed text, and the period is added
    // after it.
    StatoVisDoc cliente = statoCon("O", {{kSelCliente, "C001"}});
    cliente.opz[kOpzPeriodo] = true;
    // With two parties the caption names neither and only says that the list is filtered, in the
    // gender of the document type: Ordini filtrati, Offerte filtrate.
    StatoVisDoc dueOrdini = statoCon("O", {{kSelCliente, "C001"}, {kSelDitta, "F1"}});
    StatoVisDoc dueOfferte = statoCon("P", {{kSelAgente, "A1"}, {kSelAgenzia, "AG1"}});
    // Currency and destination do not count as parties.
    StatoVisDoc agente =
        statoCon("F", {{kSelAgente, "A1"}, {kSelValuta, "USD"}, {kSelDestinazione, "1"}});
    // With no party the caption says totali; the cell filter adds its mark at the end, after the
    // period.
    StatoVisDoc totali = statoCon("F", {});
    totali.opz[kOpzPeriodo] = true;
    totali.FiltroCella = QStringLiteral("(X=1)");
    const Caso casi[] = {
        {"one_client", cliente, "Ordini del cliente (ROSSI SPA [C001]) nell'anno 2024"},
        {"two_orders", dueOrdini, "Ordini filtrati "},
        {"two_offers", dueOfferte, "Offerte filtrate "},
        {"agent", agente, "Fatture dell'agente (Nome) "},
        {"totals_filtered", totali, "Fatture totali nell'anno 2024 - !!!Filtrati!!! -"},
    };
    // The comparison is exact, so the blank that ends the captions without a period is part of the
    // expected text.
    for (const Caso& c : casi) EXPECT_EQ(TitoloVisDoc(c.s), QString::fromUtf8(c.atteso)) << c.id;
}

TEST(CondizioneSeleziona, ByTheFieldsType) {
    // The field's type decides how the typed text is written. Dates turn from day/month to
    // month/day between # signs, with slashes or hyphens alike; a decimal comma becomes a point,
    // and a text that is no number becomes 0. An empty text matches null or ''. An empty date
    // matches null alone, with FALSE in place of a second comparison.
    struct Caso {
        const char* id;
        const char* testo;
        db::FieldType tipo;
        const char* atteso;
    } casi[] = {
        {"text", "abc", db::FieldType::Text, "(N='abc')"},
        {"empty_text", "", db::FieldType::Text, "(ISNULL(N) OR N='')"},
        {"apostrophe", "D'AMICO", db::FieldType::Text, "(N='D''AMICO')"},
        {"date", "31/12/2024", db::FieldType::Date, "(N=#12/31/2024#)"},
        {"grid_date", "31-12-2024", db::FieldType::Date, "(N=#12/31/2024#)"},
        {"empty_date", "", db::FieldType::Date, "(ISNULL(N) OR FALSE)"},
        {"comma_number", "12,5", db::FieldType::Double, "(N=12.5)"},
        {"not_a_number", "abc", db::FieldType::Long, "(N=0)"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(common::CondizioneSeleziona("N", QString::fromUtf8(c.testo), c.tipo),
                  QString::fromUtf8(c.atteso))
            << c.id;
}

TEST(CondizioniVisDoc, StateGroupBindsTheNotSentTermToTheLastAlternative) {
    // AND binds tighter than OR in SQL, so the SPEDITO test applies to the last alternative alone.
    // With C, P and A ticked, sent documents in C or P stay listed and only those in A must be
    // unsent.
    struct Caso {
        const char* id;
        std::array<bool, 3> stati;  // C, P, A
        bool nonInviati;
        const char* gruppo;
    } casi[] = {
        {"all_not_sent",
         {true, true, true},
         true,
         "(FALSE OR VENDITE.STATO='C' OR VENDITE.STATO='P' OR VENDITE.STATO='A' AND "
         "VENDITE.SPEDITO IS NULL)"},
        {"only_a_not_sent",
         {false, false, true},
         true,
         "(FALSE OR VENDITE.STATO='A' AND VENDITE.SPEDITO IS NULL)"},
        {"none", {false, false, false}, false, "(FALSE)"},
    };
    // The group starts with FALSE so that each ticked state can be added with OR. With no state
    // ticked, FALSE is all that remains and the list is empty.
    for (const Caso& c : casi) {
        StatoVisDoc s = statoCon("O", {});
        // The three states take the options from position 1 on, in the order C, P, A.
        for (int i = 0; i < 3; ++i) s.opz[1 + i] = c.stati[i];
        s.opz[kOpzNonInviati] = c.nonInviati;
        EXPECT_EQ(CondizioniVisDoc(s),
                  QStringLiteral("VENDITE.TIPODEP<>'Offerta' AND ") + QString::fromLatin1(c.gruppo))
            << c.id;
    }
    // Invoices have no states, and the invoice conditions stay off the order list.
    StatoVisDoc f = statoCon("F", {});
    // TRUE plays the part that the offer test has for orders, giving the following terms something
    // to be joined to with AND.
    f.noNoteCr = true;
    EXPECT_EQ(CondizioniVisDoc(f), "TRUE AND FATTURE.TIPOFAT=0");
}

TEST(CondizioniVisDoc, PartiesProductPeriodAndRestrictedUser) {
    // The firm code has an apostrophe, doubled wherever it appears in the SQL. The agency is
    // ticked without a current row, and building the conditions unticks it in this very state
    // object.
    StatoVisDoc s = statoCon("F", {{kSelDitta, "F'1"}, {kSelAgenzia, ""}});
    s.opz[kOpzProdotto] = true;
    s.prodotto = QStringLiteral("P'01");
    s.opz[kOpzPeriodo] = true;
    // Not a date, so the lower bound is dropped; the upper one is still applied.
    s.dataDal = QStringLiteral("non data");
    s.dataAl = QStringLiteral("31/12/2024");
    // The restriction adds the user's agent to the conditions although no agent box is ticked.
    s.utenteLimitato = true;
    s.agenteUtente = QStringLiteral("A2");
    // The firm term accepts documents of the firm itself, and those under VARIE only if one of
    // their rows belongs to it. The expected text also fixes the order of the terms: firm, agent,
    // period, product.
    EXPECT_EQ(
        CondizioniVisDoc(s),
        "TRUE AND (FATTURE.CODDITTA='F''1' OR (FATTURE.CODDITTA='VARIE' AND EXISTS (SELECT * "
        "FROM DETT_FAT WHERE DETT_FAT.ID_KEY=FATTURE.ID_KEY AND DETT_FAT.DITTA='F''1'))) AND "
        "FATTURE.CODAGE='A2' AND "
        "FATTURE.DATA<=#12/31/2024# AND FATTURE.ID_KEY IN (SELECT DISTINCT ID_KEY FROM DETT_FAT "
        "WHERE CODPRO='P''01')");
    // The agency box had no current row: it went off and narrowed nothing.
    EXPECT_FALSE(s.sel[kSelAgenzia].spuntata);
}

TEST(OrdinamentoVisDoc, CurrencyNumberAndDateKeys) {
    StatoVisDoc o = statoCon("O", {});
    const QList<ui::GridColumn> ordini = ColonneVisDoc(o);
    // Document numbers are text, so they are ordered through an SQL expression and not by the bare
    // column.
    const QString numero = ChiaveNumeroSql("VENDITE.NUMORD");
    struct Caso {
        const char* id;
        QString tipo;
        int colonna;
        const char* verso;
        QString atteso;
    };
    // Sorting by date adds the number as a second key in the same direction. Column 3 of the
    // invoices also sorts by date. Column 19 of the offers has nothing to sort on, so no ORDER BY
    // is produced.
    const Caso casi[] = {
        {"currency", "O", 8, "ASC", " ORDER BY VENDITE.VALUTA ASC"},
        {"number", "O", 1, "ASC", " ORDER BY " + numero + " ASC"},
        {"date_desc", "O", 2, "DESC", " ORDER BY VENDITE.DATA DESC," + numero + " DESC"},
        {"invoice_order_number_by_date", "F", 3, "ASC",
         " ORDER BY FATTURE.DATA ASC," + ChiaveNumeroSql("FATTURE.NUMFAT") + " ASC"},
        {"client_name", "O", 3, "ASC", " ORDER BY CLIENTI.RAGSOC ASC"},
        {"empty_slot", "P", 19, "ASC", ""},
    };
    for (const Caso& c : casi) {
        StatoVisDoc s = statoCon(c.tipo, {});
        s.ColonnaOrdine = c.colonna;
        s.VersoOrdine = QString::fromLatin1(c.verso);
        // The column index only has meaning within the columns of the case's own document type, so
        // they are rebuilt for each case.
        EXPECT_EQ(OrdinamentoVisDoc(s, ColonneVisDoc(s)), c.atteso) << c.id;
    }
    EXPECT_EQ(ordini.size(), kSlotFissi);
}

TEST(ColonneVisDoc, SlotsSwapWithTheClientAndCaptionsKeepTheirBlanks) {
    // Without a chosen client, slot 3 shows the client's name and slot 5 the firm's code. Once a
    // client is chosen its name would repeat on each row, so slot 3 holds the code and slot 5 the
    // firm's name.
    StatoVisDoc tutti = statoCon("O", {});
    StatoVisDoc cliente = statoCon("O", {{kSelCliente, "C001"}});
    EXPECT_EQ(ColonneVisDoc(tutti)[3].field, "CLIENTI.RAGSOC");
    EXPECT_EQ(ColonneVisDoc(tutti)[5].field, "VENDITE.DITTA");
    EXPECT_EQ(ColonneVisDoc(cliente)[3].field, "VENDITE.CODCLI");
    EXPECT_EQ(ColonneVisDoc(cliente)[5].field, "FORNIT.RAGSOC");
    EXPECT_EQ(ColonneVisDoc(tutti)[19].caption, "Stagione ");
    EXPECT_EQ(ColonneVisDoc(tutti)[20].caption, "Consegna ");
    EXPECT_EQ(ColonneVisDoc(tutti)[16].numberFormat, "\\S\\i;\\N\\o");

    // The invoice list makes the same swap one slot further on, in 4 and 6.
    StatoVisDoc f = statoCon("F", {{kSelCliente, "C001"}});
    const QList<ui::GridColumn> fatture = ColonneVisDoc(f);
    // Slot 21 stays as the order list set it.
    EXPECT_EQ(fatture.size(), 21);
    EXPECT_EQ(fatture[4].field, "FATTURE.CODCLI");
    EXPECT_EQ(fatture[6].field, "FORNIT.RAGSOC");
    EXPECT_EQ(fatture[11].caption, "Provv");
    EXPECT_EQ(fatture[20].caption, "Stagione");
    EXPECT_EQ(fatture[14].numberFormat, "\\N\\o;\\S\\i;\\N\\o");
    EXPECT_FALSE(fatture[16].locked);
    EXPECT_EQ(fatture[10].field, "FATTURE.IMP1_VAL");
    // Leaving the original currency moves the amount column from IMP1_VAL to IMP1.
    f.valutaOriginale = false;
    EXPECT_EQ(ColonneVisDoc(f)[10].field, "FATTURE.IMP1");

    StatoVisDoc offerte = statoCon("P", {});
    EXPECT_EQ(ColonneVisDoc(offerte)[1].caption, "Num.Off.");
    EXPECT_EQ(ColonneVisDoc(offerte)[16].caption, "Stagione ");
    // The offers keep slot 21 but hide it.
    EXPECT_FALSE(ColonneVisDoc(offerte)[21].visible);
}

TEST(ColonneFisseVisDoc, PerTypeAndForARestrictedUser) {
    // For a restricted user the extra entries come first and the type's usual ones follow:
    // *10X*11X, then *0X*1|*2| for orders. The textile setting drops *0X for orders but not for
    // offers.
    struct Caso {
        const char* id;
        const char* tipo;
        bool limitato;
        bool tessile;
        const char* atteso;
    } casi[] = {
        {"orders", "O", false, false, "*0X*1|*2|"},
        {"textile_orders", "O", false, true, "*1|*2|"},
        {"textile_offers", "P", false, true, "*0X*1|*2|"},
        {"invoices", "F", false, false, "*0|*1|"},
        {"restricted_orders", "O", true, false, "*10X*11X*0X*1|*2|"},
        {"restricted_invoices", "F", true, false, "*10X*11X*14X*15X*16X*17X*18X*21X*0|*1|"},
    };
    for (const Caso& c : casi) {
        StatoVisDoc s = statoCon(QString::fromLatin1(c.tipo), {});
        s.utenteLimitato = c.limitato;
        s.settoreTessile = c.tessile;
        EXPECT_EQ(ColonneFisseVisDoc(s), QString::fromLatin1(c.atteso)) << c.id;
    }
}

// The list of one state, run on the archive.
class VisDocArchivio : public BrowserTest {
protected:
    // The state is taken by value because building the conditions can untick boxes, and the
    // caller's state must stay as the test set it. Invoice tests pass their own number column.
    QStringList numeri(StatoVisDoc s, const char* campo = "VENDITE.NUMORD") {
        return colonna(QueryVisDoc(s, ColonneVisDoc(s)), QString::fromLatin1(campo));
    }
};

TEST_F(VisDocArchivio, ClientFilteredOrdersJoinTheFirmsName) {
    ordine({{"NUMORD", "1"}, {"DATA", QDate(2024, 1, 5)}});
    ordine({{"NUMORD", "2"}, {"DITTA", "F2"}, {"DATA", QDate(2024, 1, 6)}});
    ordine({{"NUMORD", "3"}, {"CODCLI", "C'2"}});
    ordine({{"NUMORD", "4"}, {"TIPODEP", "Offerta"}});
    StatoVisDoc s = statoCon("O", {{kSelCliente, "C001"}});
    // Column 2 sorts by date, and the two orders of C001 are dated 5 and 6 January, which fixes
    // the expected sequence.
    s.ColonnaOrdine = 2;
    EXPECT_EQ(numeri(s), (QStringList{"1", "2"}));
    EXPECT_EQ(colonna(QueryVisDoc(s, ColonneVisDoc(s)), "FORNIT.RAGSOC"),
              (QStringList{"ALFA", "BETA"}));
    // Without the client the rows join the clients, apostrophes and all.
    StatoVisDoc tutti = statoCon("O", {{kSelCliente, "C'2"}});
    // The key stays in the selection but the box is off, so it must not narrow the list: all three
    // orders come back and only the offer is missing.
    tutti.sel[kSelCliente].spuntata = false;
    tutti.ColonnaOrdine = 1;
    EXPECT_EQ(colonna(QueryVisDoc(tutti, ColonneVisDoc(tutti)), "CLIENTI.RAGSOC"),
              (QStringList{"ROSSI SPA", "ROSSI SPA", "D'AMICO"}));
    StatoVisDoc offerte = statoCon("P", {});
    EXPECT_EQ(numeri(offerte), QStringList{"4"});
}

TEST_F(VisDocArchivio, ReferenceCurrencyShowsItsCodeOnEveryRow) {
    // The rate 0.5 turns 200 in the document's currency into 100 in the reference one, so the two
    // totals below cannot be confused.
    ordine({{"NUMORD", "1"}, {"VALUTA", "USD"}, {"FATTCONV", 0.5}, {"IMPORTO_VAL", 200.0}});
    StatoVisDoc s = statoCon("O", {});
    EXPECT_EQ(colonna(QueryVisDoc(s, ColonneVisDoc(s)), "DESCR_VALUTA"), QStringList{"USD"});
    s.valutaOriginale = false;
    // The text now comes from the state's reference currency, whatever currency the order was
    // written in.
    EXPECT_EQ(colonna(QueryVisDoc(s, ColonneVisDoc(s)), "DESCR_VALUTA"), QStringList{"Euro"});
    EXPECT_EQ(ColonneVisDoc(s)[9].field, "VENDITE.IMPORTO");
    // The total follows the same switch as the columns: 200 x 0.5 = 100.
    EXPECT_DOUBLE_EQ(LeggiTotaliVisDoc(m_db, s).importo, 100);
    s.valutaOriginale = true;
    EXPECT_DOUBLE_EQ(LeggiTotaliVisDoc(m_db, s).importo, 200);
}

TEST_F(VisDocArchivio, AFirmListsItsVarieDocumentsHoldingItsRows) {
    ordine({{"NUMORD", "1"}});
    // Holds one row of each firm. A single F1 row is enough to bring the order into F1's list, and
    // it must appear there once.
    const int varieDiF1 = ordine({{"NUMORD", "2"}, {"DITTA", "VARIE"}});
    rigaOrdine(varieDiF1, "F2", "P1");
    rigaOrdine(varieDiF1, "F1", "P2");
    // Only an F2 row, so F1's list leaves this VARIE order out.
    const int varieDiF2 = ordine({{"NUMORD", "3"}, {"DITTA", "VARIE"}});
    rigaOrdine(varieDiF2, "F2", "P'3");
    ordine({{"NUMORD", "4"}, {"DITTA", "F2"}});
    StatoVisDoc f1 = statoCon("O", {{kSelDitta, "F1"}});
    f1.ColonnaOrdine = 1;
    EXPECT_EQ(numeri(f1), (QStringList{"1", "2"}));
    // The totals must count the same documents as the list, VARIE order included.
    EXPECT_EQ(LeggiTotaliVisDoc(m_db, f1).documenti, 2);
    // Invoices the same, through their own rows.
    fattura({{"NUMFAT", "1"}});
    const int fattVarie = fattura({{"NUMFAT", "2"}, {"CODDITTA", "VARIE"}});
    riga("DETT_FAT", {{"ID_KEY", fattVarie}, {"RIGA", 1}, {"DITTA", "F1"}, {"CODPRO", "P1"}});
    const int fattAltra = fattura({{"NUMFAT", "3"}, {"CODDITTA", "VARIE"}});
    riga("DETT_FAT", {{"ID_KEY", fattAltra}, {"RIGA", 1}, {"DITTA", "F2"}, {"CODPRO", "P1"}});
    StatoVisDoc fatture = statoCon("F", {{kSelDitta, "F1"}});
    fatture.ColonnaOrdine = 1;
    EXPECT_EQ(numeri(fatture, "FATTURE.NUMFAT"), (QStringList{"1", "2"}));
    EXPECT_EQ(LeggiTotaliVisDoc(m_db, fatture).documenti, 2);
    // A product code with an apostrophe is matched as typed.
    StatoVisDoc prodotto = statoCon("O", {});
    prodotto.opz[kOpzProdotto] = true;
    prodotto.prodotto = QStringLiteral("P'3");
    EXPECT_EQ(numeri(prodotto), QStringList{"3"});
}

TEST_F(VisDocArchivio, NumberRangeAndSortCompareByValue) {
    // The numbers go in unsorted and 007/2024 counts as 7. Compared as text, 10 would come before
    // 5 and 9.
    for (const char* n : {"9", "10", "007/2024", "4", "13", "12", "5"}) ordine({{"NUMORD", n}});
    StatoVisDoc s = statoCon("O", {});
    s.ColonnaOrdine = 1;
    s.opz[kOpzNumero] = true;
    // The blanks around the typed number must not matter. Both bounds are inclusive: 5 and 12 are
    // listed, 4 and 13 are not.
    s.numDal = QStringLiteral(" 5 ");
    s.numAl = QStringLiteral("12");
    EXPECT_EQ(numeri(s), (QStringList{"5", "007/2024", "9", "10", "12"}));
    // An empty box leaves its bound out.
    s.numDal.clear();
    // With the lower bound gone 4 appears, while 13 is still held back by the upper one.
    s.VersoOrdine = QStringLiteral("DESC");
    EXPECT_EQ(numeri(s), (QStringList{"12", "10", "9", "007/2024", "5", "4"}));
}

TEST_F(VisDocArchivio, DateDescendingThenNumberDescending) {
    ordine({{"NUMORD", "9"}, {"DATA", QDate(2024, 5, 1)}});
    ordine({{"NUMORD", "10"}, {"DATA", QDate(2024, 5, 1)}});
    ordine({{"NUMORD", "11"}, {"DATA", QDate(2024, 4, 1)}});
    StatoVisDoc s = statoCon("O", {});
    s.ColonnaOrdine = 2;
    s.VersoOrdine = QStringLiteral("DESC");
    // The two orders of 1 May come first. Within that day the number also runs downwards and by
    // value, so 10 precedes 9; order 11 is older and comes last.
    EXPECT_EQ(numeri(s), (QStringList{"10", "9", "11"}));
}

TEST_F(VisDocArchivio, StatesAndNotSentOnTheArchive) {
    ordine({{"NUMORD", "1"}, {"STATO", "C"}, {"SPEDITO", QDate(2024, 3, 2)}});
    ordine({{"NUMORD", "2"}, {"STATO", "P"}, {"SPEDITO", QDate(2024, 3, 2)}});
    ordine({{"NUMORD", "3"}, {"STATO", "A"}, {"SPEDITO", QDate(2024, 3, 2)}});
    ordine({{"NUMORD", "4"}, {"STATO", "A"}});
    StatoVisDoc s = statoCon("O", {});
    s.ColonnaOrdine = 1;
    // Positions 1 to 3 tick the states C, P and A, and position 5 asks for documents not sent.
    // Orders 1 and 2 stay although sent, because the condition reaches only state A, where it
    // drops order 3.
    s.opz = {false, true, true, true, false, true, false, false};
    EXPECT_EQ(numeri(s), (QStringList{"1", "2", "4"}));
    // With A as the only state, the condition acts on the whole list and leaves just the unsent
    // order 4.
    s.opz = {false, false, false, true, false, true, false, false};
    EXPECT_EQ(numeri(s), QStringList{"4"});
    s.opz = {false, false, false, false, false, false, false, false};
    // No ticked state means an empty list, not an unfiltered one.
    EXPECT_TRUE(numeri(s).isEmpty());
}

TEST_F(VisDocArchivio, InvoiceCommissionLinkAndPeriod) {
    fattura({{"NUMFAT", "1"}, {"NUMFAT_PROVV", "FP/1"}, {"DATA", QDate(2024, 12, 31)}});
    // The link is an empty string here, which must count as no link.
    fattura({{"NUMFAT", "2"}, {"NUMFAT_PROVV", ""}});
    fattura({{"NUMFAT", "3"}, {"TIPOFAT", 1}, {"DATA", QDate(2025, 1, 1)}});
    StatoVisDoc s = statoCon("F", {});
    s.ColonnaOrdine = 1;
    // opzF keeps the invoices that carry a commission link, and opzNF below keeps the others.
    s.opzF = true;
    EXPECT_EQ(numeri(s, "FATTURE.NUMFAT"), QStringList{"1"});
    s.opzF = false;
    s.opzNF = true;
    EXPECT_EQ(numeri(s, "FATTURE.NUMFAT"), (QStringList{"2", "3"}));
    s.opzNF = false;
    // The period includes its last day: invoice 1 of 31 December is in, invoice 3 of the next day
    // is out.
    s.opz[kOpzPeriodo] = true;
    s.dataDal = QStringLiteral("01/01/2024");
    s.dataAl = QStringLiteral("31/12/2024");
    EXPECT_EQ(numeri(s, "FATTURE.NUMFAT"), (QStringList{"1", "2"}));
}

TEST_F(VisDocArchivio, TotalsCountANullAmountAsNothing) {
    fattura({{"NUMFAT", "1"}, {"IMP1_VAL", 100.5}, {"IMP_PR_INCASS", 4.0}, {"FATTCONV", 2.0}});
    // Null amounts in one row must neither fail the reading nor wipe out the sum: 100.5 and
    // nothing give 100.5, and the invoice is still counted.
    fattura({{"NUMFAT", "2"}, {"IMP1_VAL", QVariant()}, {"PROVLIRE_VAL", QVariant()}});
    StatoVisDoc s = statoCon("F", {});
    TotaliVisDoc t = LeggiTotaliVisDoc(m_db, s);
    EXPECT_DOUBLE_EQ(t.importo, 100.5);
    EXPECT_DOUBLE_EQ(t.provvigione, 5);
    EXPECT_DOUBLE_EQ(t.pagate, 4);
    EXPECT_EQ(t.documenti, 2);
    s.valutaOriginale = false;
    // In the reference currency the paid 4.0 is multiplied by the invoice's rate of 2.0.
    EXPECT_DOUBLE_EQ(LeggiTotaliVisDoc(m_db, s).pagate, 8);
    // The texts come as amount, commission, number of documents and paid amount, with a decimal
    // comma and a blank at the end.
    EXPECT_EQ(TestiTotaliVisDoc(t), (QStringList{"100,50 ", "5,00 ", "2 ", "4,00 "}));

    // No document matches this client. An SQL sum over no rows is null, which has to show as zero
    // like any other total.
    StatoVisDoc vuota = statoCon("O", {{kSelCliente, "NESSUNO"}});
    const TotaliVisDoc zero = LeggiTotaliVisDoc(m_db, vuota);
    EXPECT_EQ(zero.documenti, 0);
    EXPECT_EQ(TestiTotaliVisDoc(zero), (QStringList{"0,00 ", "0,00 ", "0 ", "0,00 "}));
}

TEST_F(VisDocArchivio, ActiveFreeFieldsInFieldOrder) {
    EXPECT_TRUE(LeggiColonneExtra(m_db).isEmpty());
    // A free field is described by two properties stored on the table's field: its name and an S
    // or N that switches it on.
    const auto segna = [&](const char* campo, const char* nome, const char* attivo) {
        m_db.setProperty("VENDITE", campo, {QStringLiteral("Nome"), db::FieldType::Text, nome});
        m_db.setProperty("VENDITE", campo, {QStringLiteral("Attivo"), db::FieldType::Text, attivo});
    };
    // Field 7 is marked before field 2, so the result can only start with 2 if it follows the
    // fields and not the order of marking. Field 3 has a name but is switched off and must be
    // missing.
    segna("CAMPO_LIBERO_7", "Colore", "S");
    segna("CAMPO_LIBERO_2", "Reparto", "S");
    segna("CAMPO_LIBERO_3", "Spento", "N");
    const QList<ColonnaExtra> extra = LeggiColonneExtra(m_db);
    ASSERT_EQ(extra.size(), 2);
    EXPECT_EQ(extra[0].campo, "CAMPO_LIBERO_2");
    EXPECT_EQ(extra[0].nome, "Reparto");
    EXPECT_EQ(extra[1].campo, "CAMPO_LIBERO_7");
}

TEST_F(VisDocArchivio, SelectionListsOfARestrictedUser) {
    StatoVisDoc s;
    // An unrestricted user gets all clients, sorted by name and shown with the code in brackets.
    EXPECT_EQ(colonna(QuerySelezione(s, kSelCliente), "RSOC"),
              (QStringList{"D'AMICO [C'2]", "ROSSI SPA [C001]"}));
    // From here on each list shrinks to what belongs to agent A2: one client, one firm and the
    // agent itself.
    s.utenteLimitato = true;
    s.agenteUtente = QStringLiteral("A2");
    EXPECT_EQ(colonna(QuerySelezione(s, kSelCliente), "CODICE"), QStringList{"C'2"});
    EXPECT_EQ(colonna(QuerySelezione(s, kSelDitta), "COD"), QStringList{"F2"});
    EXPECT_EQ(colonna(QuerySelezione(s, kSelAgente), "CODAGE"), QStringList{"A2"});
    EXPECT_EQ(colonna(QueryDestinazioni("C001"), "RAG"), QStringList{"MAGAZZINO NORD"});
}

TEST(SelezioneDiCampo, ByTheColumnsDataField) {
    StatoVisDoc o = statoCon("O", {});
    StatoVisDoc f = statoCon("F", {});
    EXPECT_EQ(SelezioneDiCampo(o, "VENDITE.CODCLI"), kSelCliente);
    EXPECT_EQ(SelezioneDiCampo(o, "VENDITE.DITTA"), kSelDitta);
    EXPECT_EQ(SelezioneDiCampo(f, "FATTURE.CODDITTA"), kSelDitta);
    EXPECT_EQ(SelezioneDiCampo(f, "FATTURE.CODAGE"), kSelAgente);
    EXPECT_EQ(SelezioneDiCampo(o, "VENDITE.CODAGENZIA"), kSelAgenzia);
    // The currency is recognised by the name of its computed column, which has no table prefix.
    EXPECT_EQ(SelezioneDiCampo(o, "DESCR_VALUTA"), kSelValuta);
    // Names filter by cell.
    EXPECT_EQ(SelezioneDiCampo(o, "CLIENTI.RAGSOC"), std::nullopt);
    // A destination selection exists, yet this column is not tied to it and gives no selection.
    EXPECT_EQ(SelezioneDiCampo(o, "VENDITE.DEST"), std::nullopt);
}

}  // namespace
}  // namespace ordivo::documents
