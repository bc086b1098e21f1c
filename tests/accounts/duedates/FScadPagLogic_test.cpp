// The due-date list's conditions, query, caption, totals and the "Seleziona" condition.
#include "accounts/duedates/FScadPagLogic.h"

#include "DueDatesFixture.h"

#include "support/QStringPrinter.h"

#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <set>

namespace ordivo::accounts {
namespace {

using test::DueDatesTest;

// Builds a state with the given selections ticked and the periods of 2026 in place. An empty key
// stands for a tick whose list has no current row, because haRiga is derived from it.
StatoScadPag statoCon(std::initializer_list<std::pair<int, QString>> scelte) {
    StatoScadPag s;
    s.valutaRiferimento = QStringLiteral("EUR");
    s.periodi = PeriodiVista(QStringLiteral("S"), 2026);
    for (const auto& [i, chiave] : scelte) {
        s.sel[i].spuntata = true;
        s.sel[i].haRiga = !chiave.isEmpty();
        s.sel[i].chiave = chiave;
        s.sel[i].mostrato = QStringLiteral("Nome ") + chiave;
    }
    return s;
}

// The position decides the use: the first five columns follow the selection indexes, and the next
// ones are the date columns of the periods, so period 0 filters SCADENZA and period 2 DATFAT.
const CampiSelezione kCampi{"CODCLI", "DITTA", "AGENTE", "PAGAM.AGENZIA", "PAGAM.VALUTA",
                            "SCADENZA", "DATPAG", "DATFAT", ""};

// The condition starts from TRUE so that every piece can be appended with AND and a state without
// selections still gives valid SQL.
TEST(CondizioniSelezione, BuildsOnePieceEachActiveSelectionAndPeriod) {
    StatoScadPag nessuna = statoCon({});
    EXPECT_EQ(CondizioniSelezione(nessuna, kCampi), "TRUE");

    StatoScadPag apostrofo = statoCon({{kSelCliente, "C'2"}, {kSelValuta, "USD"}});
    EXPECT_EQ(CondizioniSelezione(apostrofo, kCampi),
              "TRUE AND CODCLI='C''2'  AND PAGAM.VALUTA='USD' ");

    // A tick whose list has no current row is cleared and adds nothing.
    StatoScadPag senzaRiga = statoCon({{kSelDitta, ""}});
    // The call changes the state it is given. The tick is removed there, so anything that reads
    // the state later sees the selection as inactive.
    EXPECT_EQ(CondizioniSelezione(senzaRiga, kCampi), "TRUE");
    EXPECT_FALSE(senzaRiga.sel[kSelDitta].spuntata);

    StatoScadPag periodi = statoCon({});
    periodi.periodi[0].selezionato = true;
    periodi.periodi[2].selezionato = true;
    // Date literals are written month first, as the database's SQL expects, and both ends of the
    // period are included.
    EXPECT_EQ(CondizioniSelezione(periodi, kCampi),
              "TRUE AND SCADENZA>=#01/01/2026# AND SCADENZA <=#12/31/2026# AND "
              "DATFAT>=#01/01/2026# AND DATFAT <=#12/31/2026#");
    // A field left empty skips its piece (the collections view passes no agent).
    CampiSelezione senzaAgente = kCampi;
    senzaAgente[kSelAgente] = "";
    StatoScadPag agente = statoCon({{kSelAgente, "A1"}});
    EXPECT_EQ(CondizioniSelezione(agente, senzaAgente), "TRUE");
}

// The pieces are joined with OR after a starting FALSE, so no option ticked selects no rows. All
// four payment options together give plain TRUE, which also lets through rows that none of the
// four pieces would match. The fifth option replaces the other four whatever their values.
TEST(CondizioniStato, FollowsTheStateOptions) {
    struct Caso {
        // In order, the options are: paid by the due date, open and not yet due, paid late, open
        // and overdue, and without a commission invoice number.
        std::array<bool, 5> opz;
        const char* atteso;
    } casi[] = {
        {{false, true, false, true, false},
         " (FALSE  OR (ABS(PAGATO)<ABS(IMPORTO) AND NOW<=SCADENZA) OR (ABS(PAGATO)<ABS(IMPORTO) "
         "AND SCADENZA<NOW)) "},
        {{true, true, true, true, false}, " (TRUE) "},
        {{true, false, false, false, false},
         " (FALSE  OR (ABS(PAGATO)>=ABS(IMPORTO) AND DATPAG<=SCADENZA) ) "},
        {{false, false, false, false, false}, " (FALSE ) "},
        {{true, true, true, true, true}, " (NUMFAT_PROVV IS NULL) "},
        {{false, false, false, false, true}, " (NUMFAT_PROVV IS NULL) "},
    };
    for (const Caso& c : casi) {
        StatoScadPag s;
        s.opz = c.opz;
        EXPECT_EQ(CondizioniStato(s), QString::fromLatin1(c.atteso));
    }
}

// A single selection is named in the caption, while two or more are only called filtered. The
// period comes between the selection and the count, which explains the double space when no period
// is chosen. A count of 0 has its own wording.
TEST(Didascalia, NamesTheSelectionsThePeriodAndTheCount) {
    struct Caso {
        const char* vista;
        std::vector<int> selezioni;
        bool annoIntero;
        bool filtro;
        int documenti;
        const char* atteso;
    } casi[] = {
        {"S", {}, false, false, 3, "Scadenze pagamento totali  - Totale Documenti: 3"},
        {"S", {kSelCliente}, false, false, 1,
         "Scadenze pagamento del cliente (Nome K0)  - Totale Documenti: 1"},
        {"S", {kSelDitta}, false, false, 0, "Scadenze pagamento della ditta (Nome K1)  - Nessun Documento"},
        {"S", {kSelAgente}, false, false, 2,
         "Scadenze pagamento dell'agente (Nome K2)  - Totale Documenti: 2"},
        {"S", {kSelAgenzia}, true, false, 2,
         "Scadenze pagamento dell'agenzia (Nome K3) nell'anno 2026 - Totale Documenti: 2"},
        {"S", {kSelCliente, kSelDitta}, false, true, 2,
         "Scadenze pagamento filtrate  - Totale Documenti: 2 - !!!Filtrati!!! -"},
        {"I", {kSelCliente, kSelDitta}, false, false, 2, "Incassi filtrati  - Totale Documenti: 2"},
        // Hidden agent selection and the currency never count.
        {"I", {kSelAgente, kSelValuta}, false, false, 0, "Incassi totali  - Nessun Documento"},
    };
    for (const Caso& c : casi) {
        StatoScadPag s = statoCon({});
        s.TipoVista = QString::fromLatin1(c.vista);
        // The selections are filled in directly, so each has a tick, a key and a shown name, and
        // the caption can be traced to the index that produced it.
        for (int i : c.selezioni) {
            s.sel[i] = {true, true, true, QStringLiteral("K%1").arg(i), QStringLiteral("Nome K%1").arg(i)};
        }
        s.periodi[0].selezionato = c.annoIntero;
        if (c.filtro) s.FiltroSelezione = QStringLiteral("(TIPO='x')");
        // The two amounts in the totals are fillers, since the caption uses only the document
        // count.
        EXPECT_EQ(Didascalia(s, Totali{1, 1, c.documenti}), QString::fromUtf8(c.atteso)) << c.atteso;
    }
}

TEST(Ordinamento, OneColumnIndexServesBothViews) {
    StatoScadPag s;
    // The index is kept when the view changes but is read against the other view's columns: 6 is
    // the invoice date among the due dates and the amount among the collections. Showing the
    // original currency switches the amount to its _VAL column.
    s.ColonnaOrdine = 6;
    EXPECT_EQ(CampoOrdine(s), "DATFAT");
    s.TipoVista = "I";
    EXPECT_EQ(CampoOrdine(s), "IMPORTO");
    s.valutaOriginale = true;
    EXPECT_EQ(CampoOrdine(s), "IMPORTO_VAL");
    s.ColonnaOrdine = 16;
    // Column 16 cannot be sorted in the collections view, so the order falls back to the client's
    // name. The call also sets the stored index to 1, so the state matches the order in use.
    EXPECT_EQ(CampoOrdine(s), "CLIENTI.RAGSOC");
    EXPECT_EQ(s.ColonnaOrdine, 1);
    s.ColonnaOrdine = 9;
    EXPECT_EQ(CampoOrdine(s), "RISOLTI.BANCA");
    s.TipoVista = "S";
    s.ColonnaOrdine = 16;
    EXPECT_EQ(CampoOrdine(s), "NUMFAT_PROVV");

    // Clicking the current column reverses the direction. Clicking another column only moves the
    // order there and keeps the direction, so column 3 starts out descending and needs a second
    // click to become ascending.
    ClickIntestazione(s, 16);
    EXPECT_EQ(s.DirezioneOrdine, "DESC");
    ClickIntestazione(s, 3);
    EXPECT_EQ(s.ColonnaOrdine, 3);
    EXPECT_EQ(s.DirezioneOrdine, "DESC");
    ClickIntestazione(s, 3);
    EXPECT_EQ(s.DirezioneOrdine, "ASC");
}

// The cell's text is turned into a literal of the field's type. 05-03-2026 is read day first and
// written month first, and 1.234,50 loses its thousands point and becomes 1234.5. An unreadable
// date gives FALSE, which selects nothing, while an unreadable number is compared as 0.
TEST(Seleziona, ComparesByTheFieldsType) {
    using db::FieldType;
    struct Caso {
        const char* campo;
        const char* testo;
        FieldType tipo;
        const char* atteso;
    } casi[] = {
        {"TIPO", "Ri.Ba. 30 gg", FieldType::Text, "(TIPO='Ri.Ba. 30 gg')"},
        {"NUMFAT", "12'A", FieldType::Text, "(NUMFAT='12''A')"},
        {"ANNOT", "", FieldType::Memo, "(ISNULL(ANNOT) OR ANNOT='')"},
        {"SCADENZA", "05-03-2026", FieldType::Date, "(SCADENZA=#03/05/2026#)"},
        {"SCADENZA", "non data", FieldType::Date, "(FALSE)"},
        {"DATPAG", "", FieldType::Date, "(ISNULL(DATPAG) OR FALSE)"},
        {"IMPORTO", "1.234,50", FieldType::Double, "(IMPORTO=1234.5)"},
        {"IMPORTO", "abc", FieldType::Double, "(IMPORTO=0)"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CondizioneSeleziona(c.campo, c.testo, c.tipo), QString::fromUtf8(c.atteso));
    // Firm and client columns select by the row's codes; payment descriptions filter themselves.
    EXPECT_EQ(SelezioneDiColonna("S", 1), kSelDitta);
    // An index means that the click can set the selection for the row's code, and nullopt that the
    // column has no such selection. The numbers differ by view: the firm is column 1 among the due
    // dates and 0 among the collections.
    EXPECT_EQ(SelezioneDiColonna("S", 3), kSelCliente);
    EXPECT_EQ(SelezioneDiColonna("S", 7), std::nullopt);
    EXPECT_EQ(SelezioneDiColonna("I", 0), kSelDitta);
    EXPECT_EQ(SelezioneDiColonna("I", 5), std::nullopt);
}

TEST(Colonne, AgentBoundUsersNeverSeeTheAgencysCommissions) {
    StatoScadPag s;
    EXPECT_EQ(ColonneFisse(s), "*8|*9|");
    s.utenteLimitato = true;
    // The string marks hidden columns with an X, and ColonneVista must agree with it: for a
    // limited user columns 12 and 14 are invisible while 13, between them, stays.
    EXPECT_EQ(ColonneFisse(s), "*8|*9|*12X*14X");
    const QList<ui::GridColumn> c = ColonneVista(s);
    EXPECT_FALSE(c[12].visible);
    EXPECT_FALSE(c[14].visible);
    EXPECT_TRUE(c[13].visible);
    s.TipoVista = "I";
    EXPECT_EQ(ColonneFisse(s), "*15X*16X*17X*18X*19X*20X");
    EXPECT_EQ(ColonneVista(s).size(), 21);
}

class ElencoTest : public DueDatesTest {
protected:
    // Collecting into a set makes the comparison independent of the sort order, but it would also
    // hide a row listed twice. The state is passed by reference because building the query can
    // correct it, for instance by clearing a tick.
    std::set<int> righe(StatoScadPag& s) {
        db::Recordset rs = m_db.openRecordset(QueryElenco(s), db::RecordsetType::Snapshot);
        std::set<int> id;
        for (; !rs.eof(); rs.moveNext())
            id.insert(rs.value(s.vistaScadenze() ? "IDPAG" : "IDRIS").toInt());
        return id;
    }
};

TEST_F(ElencoTest, StateOptionsPickTheirDueDates) {
    // The conditions compare with NOW inside the database, so the rows are placed relative to the
    // real current day.
    const QDate oggi = QDate::currentDate();
    const int saldata = scadenza({{"SCADENZA", oggi.addDays(-5)}, {"PAGATO", 100.0},
                                  {"DATPAG", oggi.addDays(-6)}});
    const int aperta = scadenza({{"SCADENZA", oggi.addDays(3)}, {"PAGATO", 40.0}});
    const int tardi = scadenza({{"SCADENZA", oggi.addDays(-9)}, {"PAGATO", 100.0},
                                {"DATPAG", oggi.addDays(-2)}});
    const int oggiScade = scadenza({{"SCADENZA", oggi}});
    // Paid but without a payment date: comparing null with the due date is neither early nor late,
    // so this row appears only when all four options are on and the condition is TRUE.
    const int senzaData = scadenza({{"PAGATO", 100.0}});
    // A credit note has negative amounts. The ABS in the conditions makes -100 paid on -100 count
    // as settled, and payment on the due date itself counts as on time.
    const int nota = scadenza({{"SCADENZA", oggi.addDays(-5)}, {"IMPORTO", -100.0},
                               {"PAGATO", -100.0}, {"DATPAG", oggi.addDays(-5)}});
    const int fatturata = scadenza({{"SCADENZA", oggi.addDays(3)}, {"NUMFAT_PROVV", "F9"}});

    StatoScadPag s = statoCon({});
    // The default options list the rows not fully paid, including the one due today.
    EXPECT_EQ(righe(s), (std::set<int>{aperta, oggiScade, fatturata}));
    s.opz = {true, false, false, false, false};
    EXPECT_EQ(righe(s), (std::set<int>{saldata, nota}));
    s.opz = {false, false, true, false, false};
    EXPECT_EQ(righe(s), (std::set<int>{tardi}));
    s.opz = {true, true, true, true, false};
    EXPECT_EQ(righe(s).size(), 7u);
    EXPECT_TRUE(righe(s).count(senzaData));
    s.opz = {false, false, false, false, true};
    // This option looks only at the missing commission invoice number, so the other six rows
    // appear whether paid or not.
    EXPECT_EQ(righe(s).count(fatturata), 0u);
    EXPECT_EQ(righe(s).size(), 6u);
}

TEST_F(ElencoTest, ListTotalsAndCreditFollowTheSelections) {
    scadenza({{"IMPORTO", 100.0}, {"PAGATO", 30.0}, {"IMPORTO_VAL", 50.0}, {"FATTCONV", 2.0}});
    scadenza({{"IMPORTO", 250.0}, {"PAGATO", 0.0}, {"DITTA", "F2"}});
    scadenza({{"IMPORTO", 999.0}, {"CODCLI", "C'2"}});
    StatoScadPag s = statoCon({{kSelCliente, "C1"}});
    s.opz = {true, true, true, true, false};
    // Client C1 has two rows, so the amounts are 100 + 250 = 350 and the paid part 30 + 0 = 30.
    // The 999 belongs to another client. The third text is the difference, 320, which is not
    // stored in the totals.
    const Totali t = LeggiTotali(m_db, s);
    EXPECT_DOUBLE_EQ(t.primo, 350);
    EXPECT_DOUBLE_EQ(t.secondo, 30);
    EXPECT_EQ(t.documenti, 2);
    EXPECT_EQ(TestiTotali(s, t), (QStringList{"350,00", "30,00", "320,00"}));

    // The list reads its rows qualified where the joined tables share a name.
    s.valutaOriginale = true;
    db::Recordset rs = m_db.openRecordset(QueryElenco(s), db::RecordsetType::Dynaset);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("pagam.VALUTA").toString(), "EUR");
    EXPECT_EQ(rs.value("DESCR_VALUTA").toString(), "EUR");
    EXPECT_EQ(rs.value("CLIENTI.RAGSOC").toString(), "Rossi");

    // The credit limit belongs to a pair of client and firm, so both are selected here. "?" means
    // that CLIDITT has no row for the pair, which is different from a limit of 0. The collections
    // view does not show it even with the same selections.
    StatoScadPag fido = statoCon({{kSelCliente, "C1"}, {kSelDitta, "F2"}});
    EXPECT_TRUE(MostraFido(fido));
    EXPECT_EQ(TestoFido(m_db, fido), "?");
    riga("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F2"}, {"FIDOBASE", 12500.5}});
    EXPECT_EQ(TestoFido(m_db, fido), "12.500,50");
    fido.TipoVista = "I";
    EXPECT_FALSE(MostraFido(fido));

    StatoScadPag vuoto = statoCon({{kSelCliente, "C9"}});
    // A sum over no rows is null in SQL. It has to come out as 0 so that the texts read "0,00".
    const Totali zero = LeggiTotali(m_db, vuoto);
    EXPECT_EQ(zero.documenti, 0);
    EXPECT_EQ(TestiTotali(vuoto, zero), (QStringList{"0,00", "0,00", "0,00"}));
}

TEST_F(ElencoTest, AnAgentBoundUserSeesOnlyTheAgentsDueDatesAndTheirCollections) {
    const int sua = scadenza({{"AGENTE", "A1"}});
    const int altra = scadenza({{"AGENTE", "A2"}});
    const int incSua = incasso({{"IMPORTO_VAL", 10.0}, {"FATTCONV", 1.0}});
    const int incAltra = incasso({{"IMPORTO_VAL", 20.0}, {"FATTCONV", 1.0}});
    collega(sua, incSua, 10);
    collega(altra, incAltra, 20);
    StatoScadPag s = statoCon({});
    EXPECT_EQ(righe(s), (std::set<int>{sua, altra}));
    // The first list shows both agents' rows; the restriction starts only once the user is marked
    // as limited and has an agent code.
    s.utenteLimitato = true;
    s.agenteUtente = "A1";
    EXPECT_EQ(righe(s), (std::set<int>{sua}));
    s.TipoVista = "I";
    s.ColonnaOrdine = 2;
    // A collection is tied to an agent through the due date it settles, so the same limit carries
    // over to this view by way of the links.
    EXPECT_EQ(righe(s), (std::set<int>{incSua}));
    // The total must follow the same limit as the list: 10, not 10 + 20 = 30, which would reveal
    // the other agent's amount.
    EXPECT_DOUBLE_EQ(LeggiTotali(m_db, s).primo, 10);
    s.utenteLimitato = false;
    EXPECT_EQ(righe(s), (std::set<int>{incSua, incAltra}));
}

TEST_F(ElencoTest, TheCurrencySelectionKeepsTheRowsOwnCurrency) {
    scadenza({{"VALUTA", "USD"}});
    const int eur = scadenza({});
    // EUR is also the reference currency of the state, yet the selection still compares each row's
    // own VALUTA, so the USD row is left out rather than shown converted.
    StatoScadPag s = statoCon({{kSelValuta, "EUR"}});
    EXPECT_EQ(righe(s), (std::set<int>{eur}));
}

}  // namespace
}  // namespace ordivo::accounts
