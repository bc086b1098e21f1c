// Campaign objectives without the window: the kind packed from the card and shown back, pages,
// positions and ranges as tables; the writes on a real archive.
#include "statistics/campaigns/FBudgetLogic.h"

#include "support/ArchiveFixture.h"
#include "support/RigaTabella.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::statistics {
namespace {

// Builds a card with no criterion ticked, value 1500 and factor 1. With misura 0, 1 or 2 it packs
// to kind 128, 256 or 512, so a test adds just the ticks it is about.
SchedaObiettivo scheda(int misura = 0)
{
    SchedaObiettivo s;
    s.misura = misura;
    s.valore = QStringLiteral("1500");
    s.conv = QStringLiteral("1");
    return s;
}

// Ticks criterion i with its code and its description together. The description is not decoration:
// ValoriDaScheda takes an empty one as a code that was not found, which the PX case below relies
// on.
void spunta(SchedaObiettivo& s, int i, const char* codice, const char* descrizione)
{
    s.spunta[i] = true;
    s.codice[i] = QString::fromLatin1(codice);
    s.descrizione[i] = QString::fromLatin1(descrizione);
}

// ValoriDaScheda packs criterion i as bit 1 shifted left by i, and the measure as 128 shifted left
// by misura. Client (4) and category (5) with misura 0 give 16 + 32 + 128 = 176.
TEST(FBudgetKind, FromTheCard)
{
    struct Caso {
        const char* nome;
        std::function<void(SchedaObiettivo&)> prepara;
        int tipo;
        // Expected codes at indexes 0, 2, 4 and 5 of codici. The line, the agent and the zone are
        // not compared here.
        QString codprod, ditta, cliente, categoria;
    };
    const Caso casi[] = {
        {"product found, its firm written although firm is not ticked",
         [](SchedaObiettivo& s) {
             // dittaProdotto is the firm that comes with the product, not the firm criterion. The
             // kind therefore stays 1 + 128 = 129, without bit 4, while codici[2] still receives
             // F1.
             spunta(s, 0, "P1", "Lana");
             s.dittaProdotto = QStringLiteral("F1");
         },
         1 + 128, "P1", "F1", "", ""},
        {"product ticked but not found: dropped",
         [](SchedaObiettivo& s) {
             // A dropped product takes its firm with it: the kind falls back to plain 128 and
             // codici[2] stays empty although dittaProdotto holds F1.
             spunta(s, 0, "PX", "");
             s.dittaProdotto = QStringLiteral("F1");
         },
         128, "", "", "", ""},
        {"client with category ticked",
         [](SchedaObiettivo& s) {
             // Packing does not apply the rule that a client fixes its category. It takes the
             // ticks as they stand, and keeping them consistent is left to RegolaCriterio.
             spunta(s, 4, "C1", "Aurora");
             spunta(s, 5, "Bar", "Bar");
         },
         16 + 32 + 128, "", "", "C1", "Bar"},
        {"firm alone", [](SchedaObiettivo& s) { spunta(s, 2, "F2", "Beta"); }, 4 + 128, "", "F2",
         "", ""},
        {"quantity", [](SchedaObiettivo& s) { s.misura = 1; }, 256, "", "", "", ""},
        {"weight", [](SchedaObiettivo& s) { s.misura = 2; }, 512, "", "", "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        SchedaObiettivo s = scheda();
        c.prepara(s);
        const ValoriObiettivo v = ValoriDaScheda(s);
        EXPECT_EQ(v.tipo, c.tipo);
        EXPECT_EQ(v.codici[0], c.codprod);
        EXPECT_EQ(v.codici[2], c.ditta);
        EXPECT_EQ(v.codici[4], c.cliente);
        EXPECT_EQ(v.codici[5], c.categoria);
    }
}

// The two boxes fall back differently. An empty or unreadable value counts as 0, but an empty,
// unreadable or zero factor becomes 1, because the analysis divides by the factor.
TEST(FBudgetKind, ValueAndFactorFromTheirBoxes)
{
    struct Caso {
        const char* valore;
        const char* conv;
        double attesoValore;
        double attesoConv;
    };
    // Numbers are read the Italian way: in "1.234,56" the dot groups thousands and the comma
    // starts the decimals, giving 1234.56. A fraction such as "0,5" is a valid factor and is kept.
    const Caso casi[] = {
        {"1500", "12", 1500, 12},
        {"abc", "0", 0, 1},
        {"1.234,56", "", 1234.56, 1},
        {"2,5", "x", 2.5, 1},
        {"", "0,5", 0, 0.5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        SchedaObiettivo s = scheda();
        s.valore = QString::fromLatin1(c.valore);
        s.conv = QString::fromLatin1(c.conv);
        const ValoriObiettivo v = ValoriDaScheda(s);
        EXPECT_DOUBLE_EQ(v.valore, c.attesoValore);
        EXPECT_DOUBLE_EQ(v.conv, c.attesoConv);
    }
    // The same fallback applied to the text of the factor box: what cannot serve as a factor turns
    // into "1", and a good number comes back unchanged.
    EXPECT_EQ(ConvCorretto("0"), "1");
    EXPECT_EQ(ConvCorretto("kg"), "1");
    EXPECT_EQ(ConvCorretto("6"), "6");
}

TEST(FBudgetKind, ShownBack)
{
    // 17 is 1 + 16, product and client, with no measure bit. It unpacks to ticks 0 and 4.
    const StatoCriteri s = CriteriDaTipo(17);
    const bool spuntati[kCriteri] = {true, false, false, false, true, false, false};
    // A ticked product closes line and firm (1, 2), a ticked client closes category and zone (5,
    // 6). The agent (3) belongs to neither, so it can still be ticked.
    const bool abilitati[kCriteri] = {true, false, false, true, true, false, false};
    for (int i = 0; i < kCriteri; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.spunta[i], spuntati[i]);
        EXPECT_EQ(s.spuntaAbilitata[i], abilitati[i]);
        EXPECT_EQ(s.campiAbilitati[i], spuntati[i]);
    }
    // A kind without a measure bit is shown as weight, index 2. The criteria bits do not disturb
    // the choice: 128 + 8 is still an amount and 256 + 64 still a quantity.
    EXPECT_EQ(MisuraDaTipo(0), 2);
    EXPECT_EQ(MisuraDaTipo(128 + 8), 0);
    EXPECT_EQ(MisuraDaTipo(256 + 64), 1);
    EXPECT_EQ(MisuraDaTipo(512), 2);
}

TEST(FBudgetKind, TickingProductOrClientFixesTheirParts)
{
    // Each triple holds the deciding criterion and the two it fixes: product over line and firm,
    // client over category and zone.
    for (auto [scelto, a, b] : {std::array{0, 1, 2}, std::array{4, 5, 6}}) {
        SCOPED_TRACE(scelto);
        StatoCriteri s = StatoIniziale();
        // The two parts start ticked so that the rule has something to undo. RegolaCriterio reads
        // the tick already stored in s, so the tick must be changed before the call, as a checkbox
        // does before its click is handled.
        s.spunta[a] = s.spunta[b] = true;
        RegolaCriterio(s, a);
        RegolaCriterio(s, b);
        s.spunta[scelto] = true;
        RegolaCriterio(s, scelto);
        EXPECT_FALSE(s.spunta[a]);
        EXPECT_FALSE(s.spunta[b]);
        EXPECT_FALSE(s.spuntaAbilitata[a]);
        EXPECT_FALSE(s.spuntaAbilitata[b]);
        EXPECT_TRUE(s.svuotato[a]);
        // The svuotato marks are reset here, so that the check after the next call sees what
        // unticking marked and not what is left from ticking.
        s.svuotato = {};
        s.spunta[scelto] = false;
        // Unticking makes the parts available again but does not bring their old ticks back. The
        // criterion just unticked is itself marked as emptied, and its fields close.
        RegolaCriterio(s, scelto);
        EXPECT_TRUE(s.spuntaAbilitata[a]);
        EXPECT_TRUE(s.spuntaAbilitata[b]);
        EXPECT_FALSE(s.spunta[a]);
        EXPECT_TRUE(s.svuotato[scelto]);
        EXPECT_FALSE(s.campiAbilitati[scelto]);
    }
}

TEST(FBudgetPages, LabelsPositionsAndPaging)
{
    // Positions count from 0, the texts from 1, and a page holds five. Position 5 of 7 falls on
    // the second page, which shows 6 and 7 and three blanks, and the lit label is 5 - 5 = 0.
    const EtichettePagina sesto = Etichette(5, 7);
    EXPECT_EQ(sesto.testo, (std::array<QString, 5>{"6", "7", "", "", ""}));
    EXPECT_EQ(sesto.accesa, 0);
    const EtichettePagina terzo = Etichette(2, 7);
    EXPECT_EQ(terzo.testo, (std::array<QString, 5>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(terzo.accesa, 2);
    // Position -1 means no current objective, so no label is lit.
    EXPECT_EQ(Etichette(-1, 7).accesa, -1);

    // The arguments are the position deleted, counted from 0, and the count before the deletion.
    // The place is kept unless the last objective went, since it would then point past the end.
    EXPECT_EQ(PosizioneDopoEliminazione(2, 3), 1);  // 3 of 3: the 2nd
    EXPECT_EQ(PosizioneDopoEliminazione(1, 3), 1);  // 2 of 3: the new 2nd

    // Last argument 0 goes back five and 1 goes forward five. Back from 7 gives 2, but from 2
    // there is no earlier page and the position stays. Forward from 1 gives 6, while 6 + 5 = 11 is
    // held at the last position, 8.
    EXPECT_EQ(PosizionePagina(2, 9, 0), 2);
    EXPECT_EQ(PosizionePagina(7, 9, 0), 2);
    EXPECT_EQ(PosizionePagina(6, 9, 1), 8);  // from n - 2 to n
    EXPECT_EQ(PosizionePagina(1, 9, 1), 6);

    // Grid column to criterion: the agent is shown after the zone; unit, value, factor and no
    // column have none.
    const std::pair<int, int> colonne[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 6},
                                           {6, 3}, {7, -1}, {8, -1}, {9, -1}, {-1, -1}};
    for (auto [colonna, criterio] : colonne)
        EXPECT_EQ(CriterioDiColonna(colonna), criterio) << colonna;
}

TEST(FBudgetRange, BoxesStayValid)
{
    struct Caso {
        const char* nome;
        const char* da;
        const char* a;
        // The box just edited, 0 for the start and 1 for the end. It wins when the two cross: 4
        // and 2 become 4 and 4 after an edit of the start, but 2 and 2 after an edit of the end.
        int indice;
        const char* attesoDa;
        const char* attesoA;
    };
    // The count is 5 in these cases. Text that is no number, zero and negatives become 1, and 9
    // becomes 5, so both boxes end up naming an existing objective.
    const Caso casi[] = {
        {"a letter", "a", "3", 0, "1", "3"},
        {"beyond the count", "2", "9", 1, "2", "5"},
        {"start above end pulls the end up", "4", "2", 0, "4", "4"},
        {"end below start pulls the start down", "4", "2", 1, "2", "2"},
        {"below the first", "-2", "3", 0, "1", "3"},
        {"zero end", "1", "0", 1, "1", "1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QString da = QString::fromLatin1(c.da);
        QString a = QString::fromLatin1(c.a);
        // da and a are corrected in place, which is why each case works on its own copies.
        CorreggiIntervallo(da, a, c.indice, 5);
        EXPECT_EQ(da, c.attesoDa);
        EXPECT_EQ(a, c.attesoA);
    }
}

TEST(FBudgetRange, DeletionPlan)
{
    // The boxes count from 1 and the plan from 0: "2" to "3" of 5 becomes start 1 and two
    // objectives to delete.
    const PianoIntervallo centro = Intervallo("2", "3", 5);
    EXPECT_FALSE(centro.rifiutato);
    EXPECT_EQ(centro.da, 1);
    EXPECT_EQ(centro.quanti, 2);
    // Afterwards the objective before the range becomes current, or the first one when the range
    // began at the top. For 4 to 5 the start is 3, so the final position is 2 and the box shows
    // "3", which is also the new count.
    EXPECT_EQ(centro.posizioneFinale, 0);
    EXPECT_EQ(centro.fineIntervallo, "1");
    const PianoIntervallo testa = Intervallo("1", "2", 5);
    EXPECT_EQ(testa.da, 0);
    EXPECT_EQ(testa.posizioneFinale, 0);
    EXPECT_EQ(testa.fineIntervallo, "1");
    const PianoIntervallo coda = Intervallo("4", "5", 5);
    EXPECT_EQ(coda.posizioneFinale, 2);
    EXPECT_EQ(coda.fineIntervallo, "3");
    // A range that covers the whole campaign is refused, because a campaign has to keep at least
    // one objective. The second check is the smallest such case, one of one.
    EXPECT_TRUE(Intervallo("1", "5", 5).rifiutato);
    EXPECT_TRUE(Intervallo("1", "1", 1).rifiutato);
    EXPECT_EQ(DomandaIntervallo(2), "Verranno eliminati 2 obiettivi/o.\rProseguire ?");
}

// Runs the write functions against the tables of a real archive, starting from no campaigns and no
// objectives, so the counts in the tests come from their own writes.
class FBudgetArchive : public test::ArchiveTest {
protected:
    int obiettivi(const char* campagna)
    {
        db::Recordset r = m_db.openRecordset("SELECT COUNT(*) FROM ORDIVO WHERE IDCAMPAGNA=?",
                                             db::RecordsetType::Snapshot,
                                             {QString::fromLatin1(campagna)});
        return r.value(0).toInt();
    }
    Campagna campagna(const char* codice)
    {
        Campagna c;
        c.codice = QString::fromLatin1(codice);
        c.descrizione = QStringLiteral("Estate");
        c.dal = QDate(2026, 6, 1);
        c.al = QDate(2026, 5, 1);  // saved whatever the order
        return c;
    }
    // The base class must run first, since it provides m_db. Objectives are deleted before the
    // campaigns they belong to.
    void SetUp() override
    {
        ArchiveTest::SetUp();
        m_db.execute("DELETE * FROM ORDIVO");
        m_db.execute("DELETE * FROM CAMPAGNE");
    }
};

TEST_F(FBudgetArchive, NewCampaignHasOneObjectiveAndARepeatedCodeIsRefused)
{
    // An empty last argument saves a new campaign; otherwise it is the code under which the
    // campaign is stored now. Saving a new one also writes its first objective.
    SalvaCampagna(m_db, campagna("E26"), {});
    db::Recordset o = m_db.openRecordset(SqlObiettivi(), db::RecordsetType::Snapshot,
                                         {QStringLiteral("E26")});
    ASSERT_EQ(o.recordCount(), 1);
    // The first objective is of kind 128: an amount with no criterion ticked.
    EXPECT_EQ(o.value("TIPO").toInt(), 128);
    // "e26" differs from the stored code in case alone and must be refused as well, so codes are
    // unique regardless of case.
    for (const char* doppio : {"E26", "e26"}) {
        try {
            SalvaCampagna(m_db, campagna(doppio), {});
            // Reached when the save did not throw. Without it a duplicate that was accepted would
            // pass unnoticed, because the check on the error number sits in the catch block.
            ADD_FAILURE() << doppio;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::err::DuplicateKey);
        }
    }
    // The refused saves must not have added another first objective to the campaign that already
    // owns the code.
    EXPECT_EQ(obiettivi("E26"), 1);
    // Changing the saved campaign to another's code is refused too; keeping its own is not.
    SalvaCampagna(m_db, campagna("I26"), {});
    EXPECT_THROW(SalvaCampagna(m_db, campagna("E26"), "I26"), db::Error);
    // Code "i26" saved over "I26" matches its own row, not another campaign's. It must pass, so
    // the duplicate check has to leave out the campaign being changed.
    Campagna stessa = campagna("i26");
    stessa.note = QStringLiteral("nota");
    SalvaCampagna(m_db, stessa, "I26");
    db::Recordset c = m_db.openRecordset(SqlCampagne(), db::RecordsetType::Snapshot);
    EXPECT_EQ(c.recordCount(), 2);
}

TEST_F(FBudgetArchive, CodeChangeCarriesObjectivesAndDeletionTakesThem)
{
    SalvaCampagna(m_db, campagna("E26"), {});
    AggiungiObiettivo(m_db, "E26");
    // The result equals the number of objectives the campaign now has: the first one from
    // SalvaCampagna plus the two added here.
    EXPECT_EQ(AggiungiObiettivo(m_db, "E26"), 3);
    // Objectives refer to their campaign by its code, so a change of code has to move them too.
    // Otherwise the three would stay behind under E26.
    SalvaCampagna(m_db, campagna("E27"), "E26");
    EXPECT_EQ(obiettivi("E26"), 0);
    EXPECT_EQ(obiettivi("E27"), 3);
    // X is there as a witness: its objective must survive the deletion of E27, which shows that
    // the deletion is limited to one campaign.
    SalvaCampagna(m_db, campagna("X"), {});
    EliminaCampagna(m_db, "E27");
    EXPECT_EQ(obiettivi("E27"), 0);
    EXPECT_EQ(obiettivi("X"), 1);
    db::Recordset c = m_db.openRecordset(SqlCampagne(), db::RecordsetType::Snapshot);
    EXPECT_EQ(c.recordCount(), 1);
}

TEST_F(FBudgetArchive, FirstObjectiveOnlyWhereNoneAndOnlyOnce)
{
    SalvaCampagna(m_db, campagna("E26"), {});
    // Written straight into the table, past SalvaCampagna, so OLD is a campaign with no objective
    // at all.
    m_db.execute("INSERT INTO CAMPAGNE (IDCAMPAGNA, DESCR) VALUES ('OLD', 'vecchia')");
    // A second connection to the same archive file plays the other workstation. The two take turns
    // in the loop: the first call adds an objective to OLD, and the second must see it and add
    // nothing.
    db::Database altra = db::Database::open(mainPath());
    // Two workstations view both campaigns.
    for (db::Database* d : {&m_db, &altra}) {
        // E26 got its first objective when it was saved, so the call has nothing to add and
        // answers false on either connection.
        EXPECT_FALSE(AssicuraPrimoObiettivo(*d, "E26"));
        AssicuraPrimoObiettivo(*d, "OLD");
    }
    EXPECT_EQ(obiettivi("E26"), 1);
    EXPECT_EQ(obiettivi("OLD"), 1);
}

TEST_F(FBudgetArchive, ConfirmAndDeletionsWriteByTheStableOrder)
{
    SalvaCampagna(m_db, campagna("E26"), {});
    // Four more on top of the first one make five objectives.
    for (int k = 0; k < 4; ++k)
        AggiungiObiettivo(m_db, "E26");
    // The keys are collected in the order SqlObiettivi returns, the order the user sees. From here
    // on the writes address an objective by its IDOVD and not by its position, which shifts with
    // deletions.
    QList<int> id;
    for (db::Recordset r = m_db.openRecordset(SqlObiettivi(), db::RecordsetType::Snapshot,
                                              {QStringLiteral("E26")});
         !r.eof(); r.moveNext())
        id << r.value("IDOVD").toInt();
    ASSERT_EQ(id.size(), 5);
    SchedaObiettivo s = scheda(1);
    // The apostrophe would end a quoted text in a statement put together by hand, so the zone has
    // to reach the archive intact.
    spunta(s, 6, "Nord'Est", "Nord'Est");
    s.unMis = QStringLiteral("Kg");
    s.note = QStringLiteral("nota");
    // The third objective is changed, and then the two before it are deleted. It becomes the first
    // record, so the checks below can read it without searching.
    ConfermaObiettivo(m_db, id[2], ValoriDaScheda(s));
    int passi = 0;
    // The callback receives the running number of the deletion, so the last value seen equals the
    // number of objectives deleted.
    EliminaObiettivi(m_db, {id[0], id[1]}, [&](int k) { passi = k; });
    EXPECT_EQ(passi, 2);
    db::Recordset r = m_db.openRecordset(SqlObiettivi(), db::RecordsetType::Snapshot,
                                         {QStringLiteral("E26")});
    ASSERT_EQ(r.recordCount(), 3);
    EXPECT_EQ(r.value("IDOVD").toInt(), id[2]);
    // Zone is index 6, bit 64, and misura 1 is 256, together 320. Every field of the card must
    // arrive in the same row, with the unticked product left empty.
    EXPECT_EQ(r.value("TIPO").toInt(), 64 + 256);
    EXPECT_EQ(r.value("ZONA").toString(), "Nord'Est");
    EXPECT_EQ(r.value("CODPROD").toString(), "");
    EXPECT_DOUBLE_EQ(r.value("VALOVD").toDouble(), 1500);
    EXPECT_EQ(r.value("UNMISOVD").toString(), "Kg");
    // With the fifth gone too, id[2] and id[3] are left.
    EliminaObiettivo(m_db, id[4]);
    EXPECT_EQ(obiettivi("E26"), 2);
}

TEST_F(FBudgetArchive, CodesFoundByTheirIndex)
{
    // The product code carries an apostrophe, so the lookup must pass the code as a value and not
    // as part of the statement's text.
    test::RigaTabella(m_db, "PRODOTTI", {{"CODICE", "P'1"}, {"FORNITORE", "F1"},
                                         {"DESCR", "Lana"}});
    test::RigaTabella(m_db, "ZONE", {{"DESCR", "Nord'Est"}});
    test::RigaTabella(m_db, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Aurora"}});
    // The index picks the table: 0 searches products, 4 clients and 6 zones. A product also brings
    // its firm, taken from FORNITORE. A zone has no separate code, so its description serves as
    // both.
    const VoceCriterio p = CercaCodice(m_db, 0, "P'1");
    EXPECT_TRUE(p.trovata);
    EXPECT_EQ(p.descrizione, "Lana");
    EXPECT_EQ(p.ditta, "F1");
    EXPECT_EQ(CercaCodice(m_db, 6, "Nord'Est").descrizione, "Nord'Est");
    EXPECT_EQ(CercaCodice(m_db, 4, "C1").descrizione, "Aurora");
    EXPECT_FALSE(CercaCodice(m_db, 4, "C9").trovata);
    // An empty code counts as not found, the same answer as for an unknown one like C9.
    EXPECT_FALSE(CercaCodice(m_db, 0, "").trovata);
}

TEST(FBudgetSplit, KindAndMembersStatement)
{
    struct Caso {
        int indice;
        int tipo;
        int atteso;
    };
    // Splitting by client sets bit 16 and clears category and zone, which the client implies: 192
    // - 64 + 16 = 144. Splitting by product sets bit 1 and clears line and firm: 262 - 2 - 4 + 1 =
    // 257. Measure, agent and the other side's criteria stay.
    const Caso casi[] = {
        {kSviluppoCliente, 192, 144},            // zone, amount
        {kSviluppoCliente, 128 + 8 + 32, 152},   // agent kept, category dropped
        {kSviluppoCliente, 256 + 1 + 64, 273},   // product kept
        {kSviluppoProdotto, 262, 257},           // line and firm dropped
        {kSviluppoProdotto, 512 + 16 + 8, 537},  // client and agent kept
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TipoSviluppo(c.indice, c.tipo), c.atteso) << c.tipo;

    // Zone, category, line and firm are filled in for all the statements below. A field enters the
    // WHERE clause through its bit in tipo, not because it has a value.
    ObiettivoSviluppo o;
    o.zona = QStringLiteral("Nord'Est");
    o.categoria = QStringLiteral("Bar");
    o.linea = QStringLiteral("L1");
    o.ditta = QStringLiteral("F1");
    struct Sql {
        int indice;
        int tipo;
        const char* sql;
        QVariantList parametri;
    };
    // Clients are narrowed by zone and category, products by line and firm. The agent does not
    // narrow the clients, and a criterion of the other side is ignored: 128 + 32 + 2 filters on
    // the category alone. The parameters follow the order of the question marks.
    const Sql sqls[] = {
        {kSviluppoCliente, 128 + 64 + 32,
         "SELECT CODICE FROM CLIENTI WHERE ZONA=? AND CATEG=? ORDER BY CODICE",
         {"Nord'Est", "Bar"}},
        {kSviluppoCliente, 128 + 32 + 2,
         "SELECT CODICE FROM CLIENTI WHERE CATEG=? ORDER BY CODICE", {"Bar"}},
        {kSviluppoCliente, 128 + 8, "SELECT CODICE FROM CLIENTI ORDER BY CODICE", {}},
        {kSviluppoProdotto, 256 + 2 + 4,
         "SELECT CODICE, FORNITORE FROM PRODOTTI WHERE LINEA=? AND FORNITORE=? ORDER BY CODICE",
         {"L1", "F1"}},
        {kSviluppoProdotto, 256 + 64, "SELECT CODICE, FORNITORE FROM PRODOTTI ORDER BY CODICE", {}},
    };
    for (const Sql& c : sqls) {
        o.tipo = c.tipo;
        // Declared inside the loop, so that each statement fills an empty list and no parameter of
        // the case before is left in it.
        QVariantList parametri;
        EXPECT_EQ(SqlMembriSviluppo(c.indice, o, parametri), c.sql);
        EXPECT_EQ(parametri, c.parametri) << c.sql;
    }
    EXPECT_EQ(MsgNessunMembro(0), "Attenzione lo sviluppo richiesto non contiene nessun cliente.");
    EXPECT_EQ(MsgNessunMembro(1), "Attenzione lo sviluppo richiesto non contiene nessun prodotto");
    EXPECT_EQ(DomandaSviluppo(3), "Lo sviluppo richiesto creera' 3 nuovi obiettivi.\rProseguire ?");
    EXPECT_DOUBLE_EQ(QuattroDecimali(1.234567), 1.2346);
}

// Adds a small set of clients and products to split over, and campaign E26 with its first
// objective already in place.
class FBudgetSplitArchive : public FBudgetArchive {
protected:
    void SetUp() override
    {
        FBudgetArchive::SetUp();
        for (const char* t : {"CLIENTI", "PRODOTTI"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        // Code, zone, category, agent. C1 and C2 share a zone but neither category nor agent, so a
        // filter wrongly applied on either would change the result.
        const char* clienti[][4] = {{"C1", "Nord'Est", "Bar", "A1"}, {"C2", "Nord'Est", "", "A2"},
                                    {"C3", "Sud", "Bar", "A1"}};
        for (auto& c : clienti)
            test::RigaTabella(m_db, "CLIENTI", {{"CODICE", c[0]}, {"RAGSOC", c[0]},
                                                {"ZONA", c[1]}, {"CATEG", c[2]},
                                                {"CODAGE", c[3]}});
        // Code, firm, line. The three products share the line, and P3 differs by its firm, so a
        // split on both must leave it out.
        const char* prodotti[][3] = {{"P1", "F1", "L1"}, {"P2", "F1", "L1"}, {"P3", "F2", "L1"}};
        for (auto& p : prodotti)
            test::RigaTabella(m_db, "PRODOTTI", {{"CODICE", p[0]}, {"FORNITORE", p[1]},
                                                 {"LINEA", p[2]}, {"DESCR", p[0]}});
        SalvaCampagna(m_db, campagna("E26"), {});
    }
    // One column of the objectives made by a split, in the order they were created. The condition
    // leaves out the first objective of E26, of kind 128. A split one carries bit 16 or bit 1 as
    // well, so it cannot be mistaken for it.
    QStringList creati(const char* campo)
    {
        QStringList v;
        for (db::Recordset r = m_db.openRecordset(
                 QStringLiteral("SELECT %1 FROM ORDIVO WHERE TIPO<>128 ORDER BY IDOVD")
                     .arg(QString::fromLatin1(campo)),
                 db::RecordsetType::Snapshot);
             !r.eof(); r.moveNext())
            v << r.value(0).toString();
        return v;
    }
};

TEST_F(FBudgetSplitArchive, PerClientOfTheZone)
{
    ObiettivoSviluppo o;
    // 128 + 64 + 8 = 200: amount, zone and agent. The split turns it into 200 - 64 + 16 = 152.
    o.tipo = 128 + 64 + 8;
    o.zona = QStringLiteral("Nord'Est");
    o.agente = QStringLiteral("A1");
    o.valore = 1000;
    o.conv = QuattroDecimali(1.234567);
    o.unMis = QStringLiteral("Pz");
    const QList<MembroSviluppo> membri = MembriSviluppo(m_db, kSviluppoCliente, o);
    ASSERT_EQ(membri.size(), 2);  // the clients of every agent
    // The result counts the objective that E26 already had along with the two new ones.
    EXPECT_EQ(CreaObiettiviSviluppo(m_db, "E26", kSviluppoCliente, o, membri), 3);
    EXPECT_EQ(creati("CLIENTE"), QStringList({"C1", "C2"}));
    EXPECT_EQ(creati("TIPO"), QStringList({"152", "152"}));
    EXPECT_EQ(creati("ZONA"), QStringList({"", ""}));
    EXPECT_EQ(creati("CATEGORIA"), QStringList({"", ""}));
    // The agent comes from the objective being split, not from the client: C2 belongs to A2 in the
    // archive and still gets A1.
    EXPECT_EQ(creati("AGENTE"), QStringList({"A1", "A1"}));
    EXPECT_EQ(creati("VALOVD"), QStringList({"1000", "1000"}));
    // conv was rounded to four decimals before the split, and the row has to hold exactly that
    // number.
    db::Recordset r = m_db.openRecordset("SELECT CONV FROM ORDIVO WHERE CLIENTE='C1'");
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 1.2346);
}

TEST_F(FBudgetSplitArchive, PerProductOfTheLineAndFirm)
{
    ObiettivoSviluppo o;
    // 262 is 256 + 4 + 2: quantity, firm and line. P3 is on line L1 but of firm F2, so two
    // products match.
    o.tipo = 262;
    o.linea = QStringLiteral("L1");
    o.ditta = QStringLiteral("F1");
    // No client bit is set and C9 is not in the archive, yet the code is carried onto the new
    // objectives as it stands.
    o.cliente = QStringLiteral("C9");
    const QList<MembroSviluppo> membri = MembriSviluppo(m_db, kSviluppoProdotto, o);
    CreaObiettiviSviluppo(m_db, "E26", kSviluppoProdotto, o, membri);
    EXPECT_EQ(creati("CODPROD"), QStringList({"P1", "P2"}));
    EXPECT_EQ(creati("DITTA"), QStringList({"F1", "F1"}));
    EXPECT_EQ(creati("LINEA"), QStringList({"", ""}));
    EXPECT_EQ(creati("TIPO"), QStringList({"257", "257"}));
    EXPECT_EQ(creati("CLIENTE"), QStringList({"C9", "C9"}));
    // An unknown line, and below it an unknown zone, give an empty list rather than an error.
    o.linea = QStringLiteral("L9");
    EXPECT_TRUE(MembriSviluppo(m_db, kSviluppoProdotto, o).isEmpty());
    o.tipo = 128 + 64;
    o.zona = QStringLiteral("Ovest");
    EXPECT_TRUE(MembriSviluppo(m_db, kSviluppoCliente, o).isEmpty());
}

TEST_F(FBudgetSplitArchive, AFailureLeavesNoNewObjective)
{
    ObiettivoSviluppo o;
    // With no criterion set, the split takes in the three clients of the fixture.
    o.tipo = 128;
    const QList<MembroSviluppo> membri = MembriSviluppo(m_db, kSviluppoCliente, o);
    ASSERT_EQ(membri.size(), 3);
    EXPECT_THROW(CreaObiettiviSviluppo(m_db, "E26", kSviluppoCliente, o, membri,
                                       [](int k) {
                                           // The error is raised from the progress callback at the
                                           // third step, after the first two members have had
                                           // their turn. The count of 1 afterwards shows that the
                                           // whole split is undone, not just the step that failed.
                                           if (k == 3)
                                               throw db::Error(3163, "campo troppo piccolo");
                                       }),
                 db::Error);
    EXPECT_EQ(obiettivi("E26"), 1);
}

TEST_F(FBudgetArchive, SentenceOfAnObjective)
{
    // The objective holds codes while the sentence shows names, so FraseObiettivo has to look
    // these rows up.
    test::RigaTabella(m_db, "CLIENTI", {{"CODICE", "C1"}, {"RAGSOC", "Aurora"}});
    test::RigaTabella(m_db, "AGENTI", {{"CODAGE", "A1"}, {"RAGSOC", "Rossi Mario"}});
    test::RigaTabella(m_db, "LINEE", {{"LINEA", "L1"}, {"DESCR", "Lana"}});
    test::RigaTabella(m_db, "FORNIT", {{"COD", "F1"}, {"RAGSOC", "Alfa"}});
    // The wording shared by the cases with no product, line, firm or agent: everything is
    // included, and the documents of all the agents count.
    const QString tutti = "per tutti gli articoli di tutte le linee di tutte le ditte. I Documenti "
                          "validi sono quelli di tutti gli agenti";
    struct Caso {
        const char* nome;
        std::function<void(ObiettivoSviluppo&)> prepara;
        QString frase;
    };
    const Caso casi[] = {
        {"quantity, no unit", [](ObiettivoSviluppo&) {},
         "Raggiungimento della quota di 1.500,0 Unita' " + tutti + ". "},
        {"quantity in Kg, factor 12",
         [](ObiettivoSviluppo& o) {
             // The last clause appears because the factor is not 1, and it names the unit given
             // here in place of "Unita'".
             o.unMis = "Kg";
             o.conv = 12;
         },
         "Raggiungimento della quota di 1.500,0 Kg " + tutti
             + ". Fattore di conversione (Kg/Unita' di vendita) = 12."},
        {"value with a unit: two blanks",
         [](ObiettivoSviluppo& o) {
             o.tipo = 128;
             o.valore = 2500.5;
             o.unMis = "Euro";
         },
         "Raggiungimento dell'importo di 2.500,5 Euro  " + tutti + ". "},
        {"value without a unit: two blanks",
         [](ObiettivoSviluppo& o) {
             // Amounts show at least one decimal and at most two: 1234567.891 becomes
             // 1.234.567,89, while 1500 is written 1.500,0.
             o.tipo = 128;
             o.valore = 1234567.891;
         },
         "Raggiungimento dell'importo di 1.234.567,89  " + tutti + ". "},
        {"weight, zone and category",
         [](ObiettivoSviluppo& o) {
             // A weight is stated in Kg although unMis is left empty. Zone and category go into
             // one closing clause, joined by "e".
             o.tipo = 512 + 64 + 32;
             o.zona = "Nord'Est";
             o.categoria = "Bar";
         },
         "Raggiungimento del peso di 1.500,0 Kg " + tutti
             + " relativi ai clienti della zona Nord'Est e della categoria Bar. "},
        {"category alone",
         [](ObiettivoSviluppo& o) {
             o.tipo = 256 + 32;
             o.categoria = "Bar";
         },
         "Raggiungimento della quota di 1.500,0 Unita' " + tutti
             + " relativi ai clienti della categoria Bar. "},
        {"client and agent named, a line and a firm",
         [](ObiettivoSviluppo& o) {
             // 256 + 16 + 8 + 4 + 2 = 286. An agent changes the wording to "sono solo quelli", and
             // the client is added to the same clause.
             o.tipo = 256 + 16 + 8 + 4 + 2;
             o.cliente = "C1";
             o.agente = "A1";
             o.linea = "L1";
             o.ditta = "F1";
         },
         "Raggiungimento della quota di 1.500,0 Unita' per tutti gli articoli della linea Lana "
         "della ditta Alfa. I Documenti validi sono solo quelli dell'agente Rossi Mario relativi "
         "al cliente Aurora. "},
        {"a product code no product has",
         [](ObiettivoSviluppo& o) {
             // The lookup finds no product, so the name is blank and the sentence keeps its shape,
             // with the space before the full stop.
             o.tipo = 256 + 1;
             o.codprod = "PX";
         },
         "Raggiungimento della quota di 1.500,0 Unita' per l'articolo . I Documenti validi sono "
         "quelli di tutti gli agenti. "},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Starts each case from a quantity of 1500 with no criterion; prepara then overrides just
        // what its case is about.
        ObiettivoSviluppo o;
        o.tipo = 256;
        o.valore = 1500;
        c.prepara(o);
        EXPECT_EQ(FraseObiettivo(m_db, o), c.frase);
    }
}

// Fills orders and invoices with rows that differ in one respect each, so that an objective
// counting a row too many or too few shows up in the list that analisi returns.
class FBudgetAnalysis : public FBudgetArchive {
protected:
    void SetUp() override
    {
        FBudgetArchive::SetUp();
        for (const char* t : {"VENDITE", "DETT_ORD", "FATTURE", "DETT_FAT", "CLIENTI", "PRODOTTI",
                              "OVD_ANALISI"})
            m_db.execute(QStringLiteral("DELETE * FROM ") + QString::fromLatin1(t));
        test::RigaTabella(m_db, "CLIENTI", {{"CODICE", "C1"}, {"CATEG", "Bar"},
                                            {"ZONA", "Nord'Est"}});
        test::RigaTabella(m_db, "CLIENTI", {{"CODICE", "C2"}, {"CATEG", "Bar"}, {"ZONA", "Sud"}});
        test::RigaTabella(m_db, "PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"},
                                             {"LINEA", "L1"}});
        // Two firms' orders of one number and day, by two agents.
        testata("VENDITE", "NUMORD", 1, "F1", "A1");
        testata("VENDITE", "NUMORD", 2, "F2", "A2");
        const QDate giorno(2026, 6, 10);
        // Quantity is 3 x 6 = 18. The weight also takes in the 2 of QOMAG: (18 + 2) x 0.5 = 10.
        // The net 100 times the header's factor 2 gives 200.
        riga("DETT_ORD", "NUMORD", 1, giorno, "C1", "F1", 3, 6, 2, 0.5, 100, "Ordine");
        // Shares number, date and product with the row above, but has its own header, client and
        // firm. It has no weight, and the analysis must keep that as null instead of making it 0.
        riga("DETT_ORD", "NUMORD", 2, giorno, "C2", "F2", 1, 1, 0, QVariant(), 50, "Ordine");
        // The campaign ends on this day, and the end is included. The next row, one day later,
        // falls outside.
        riga("DETT_ORD", "NUMORD", 1, QDate(2026, 8, 31), "C1", "F1", 1, 1, 0, 1, 10, "Ordine");
        riga("DETT_ORD", "NUMORD", 1, QDate(2026, 9, 1), "C1", "F1", 1, 1, 0, 1, 10, "Ordine");
        // An offer, not an order: it fits the dates and the client and must still be left out.
        riga("DETT_ORD", "NUMORD", 1, giorno, "C1", "F1", 5, 1, 0, 1, 10, "Offerta");
        testata("FATTURE", "NUMFAT", 1, "F1", "A1");
        riga("DETT_FAT", "NUMFAT", 1, giorno, "C1", "F1", -2, 1, 0, 1, -20, "");
    }
    void testata(const char* t, const char* numero, int id, const char* ditta, const char* agente)
    {
        // The number is "1" in every header, so rows cannot be matched to headers by number and
        // date alone. FATTCONV 2 doubles the amounts. The firm's column is called DITTA in VENDITE
        // and CODDITTA in FATTURE.
        test::RigaTabella(m_db, t, {{"ID_KEY", id}, {numero, "1"}, {"DATA", QDate(2026, 6, 10)},
                                    {"CODAGE", agente}, {"FATTCONV", 2.0},
                                    {t == std::string("VENDITE") ? "DITTA" : "CODDITTA", ditta}});
    }
    void riga(const char* t, const char* numero, int id, const QDate& data, const char* cli,
              const char* ditta, double qta, double conf, double qomag, const QVariant& peso,
              double netto, const char* tipo)
    {
        QVariantMap c{{"ID_KEY", id}, {numero, "1"}, {"DATA", data}, {"CODCLI", cli},
                      {"CODPRO", "P1"}, {"DESCR", "Lana"}, {"DITTA", ditta}, {"QTA", qta},
                      {"CONFEZIONE", conf}, {"QOMAG", qomag}, {"PESO", peso},
                      {"IMPNETTO_VAL", netto}};
        // LIB3 tells orders from offers. The invoice row passes an empty text, and the column is
        // then not written at all.
        if (*tipo)
            c.insert("LIB3", tipo);
        test::RigaTabella(m_db, t, c);
    }
    // QTA, PESO and QTACONV of the rows counted, in date and quantity order; "-" for null.
    QStringList analisi(const char* modo, const ObiettivoSviluppo& o)
    {
        // The results of the call before are cleared, since a test runs several analyses on one
        // archive.
        m_db.execute("DELETE * FROM OVD_ANALISI");
        Campagna c = campagna("E26");
        c.modo = QString::fromLatin1(modo);
        // campagna() sets an end earlier than the start, which would match no row, so both dates
        // are replaced.
        c.dal = QDate(2026, 6, 1);
        c.al = QDate(2026, 8, 31);
        QVariantList par;
        // The statement inserts the counted rows itself. The 7 is the objective's number and must
        // come back as NMOB in every row.
        m_db.execute(SqlAnalisiObiettivo(c, o, 7, {}, par), db::ExecuteMode::FailOnError, par);
        QStringList v;
        for (db::Recordset r = m_db.openRecordset(
                 "SELECT * FROM OVD_ANALISI ORDER BY DATADOC, QTA", db::RecordsetType::Snapshot);
             !r.eof(); r.moveNext()) {
            EXPECT_EQ(r.value("NMOB").toInt(), 7);
            QStringList campi;
            for (const char* f : {"QTA", "PESO", "IMP", "QTACONV"})
                campi << (r.value(f).isNull() ? QStringLiteral("-")
                                              : QString::number(r.value(f).toDouble()));
            v << campi.join(' ');
        }
        return v;
    }
};

TEST_F(FBudgetAnalysis, RowsCountedForAnObjective)
{
    struct Caso {
        const char* nome;
        const char* modo;
        int tipo;
        double conv;
        QStringList righe;  // QTA PESO IMP QTACONV
    };
    // QTACONV is the objective's own measure divided by the factor: 18 / 6 = 3 for a quantity, 200
    // / 2 = 100 for an amount, the weight 10 / 1 = 10. A null weight stays null.
    const Caso casi[] = {
        {"weight, factor 1: offers and the day after the end left out", "O", 512, 1,
         {"1 - 100 -", "18 10 200 10", "1 1 20 1"}},
        {"quantity by 6, agent of the row's own header", "O", 256 + 8, 6,
         {"18 10 200 3", "1 1 20 0.166667"}},
        {"amount, zone and category", "O", 128 + 32 + 64, 1, {"18 10 200 200", "1 1 20 20"}},
        {"category alone takes both zones", "O", 128 + 32, 2,
         {"1 - 100 50", "18 10 200 100", "1 1 20 10"}},
        {"line", "O", 128 + 2, 1, {"1 - 100 100", "18 10 200 200", "1 1 20 20"}},
        {"product and its firm", "O", 256 + 1, 1, {"18 10 200 18", "1 1 20 1"}},
        {"invoices: a credit note with its stored values", "F", 128, 1, {"-2 -2 -40 -40"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ObiettivoSviluppo o;
        o.tipo = c.tipo;
        o.conv = c.conv;
        // The codes are filled in for every case, so a row is excluded because of a bit in tipo.
        // The product case has no firm bit, and still F1 shuts out the F2 row.
        o.agente = "A1";
        o.categoria = "Bar";
        o.zona = "Nord'Est";
        o.linea = "L1";
        o.codprod = "P1";
        o.ditta = "F1";
        EXPECT_EQ(analisi(c.modo, o), c.righe);
    }
}

// Three objectives numbered 1, 2, 3 into the user's scratch file; a characteristics print leaves
// the counted rows of the last analysis; another user's scratch file keeps its own.
TEST_F(FBudgetAnalysis, EachUserScratchHoldsItsOwnAnalysis)
{
    db::Database mio = db::Database::open(scratchFile());
    const QString altroFile = m_dir.file("altro.db");
    // The copy gives the second user a scratch file with the same tables, still empty because no
    // analysis has run yet.
    ASSERT_TRUE(QFile::copy(scratchFile(), altroFile));
    db::Database altro = db::Database::open(altroFile);
    Campagna c = campagna("E26");
    c.modo = "O";
    c.dal = QDate(2026, 6, 1);
    c.al = QDate(2026, 8, 31);
    QList<ObiettivoSviluppo> ob(3);
    ob[0].tipo = 512;
    ob[1].tipo = 256 + 8;
    ob[1].agente = "A9";  // counts nothing
    ob[2].tipo = 128 + 1;
    ob[2].codprod = "P1";
    ob[2].ditta = "F1";
    int passi = 0;
    // The list {1, 2, 3} holds the numbers the objectives get as NMOB, in the same order as ob.
    // The 1 after it asks for the rows as well as the sentences.
    AnalisiCampagna(m_db, mio, c, ob, {1, 2, 3}, 1, [&](int k) { passi = k; });
    EXPECT_EQ(passi, 3);
    AnalisiCampagna(m_db, altro, c, {ob[0]}, {1}, 1);
    const auto conta = [](db::Database& d, const char* sql) {
        return d.openRecordset(QString::fromLatin1(sql), db::RecordsetType::Snapshot)
            .value(0)
            .toInt();
    };
    // The second objective counts no rows but still has its sentence, so a report can show it as
    // not reached.
    EXPECT_EQ(conta(mio, "SELECT COUNT(*) FROM OVD_DESCR WHERE NMOB IN (1, 2, 3)"), 3);
    // Objective 1 has no criterion, so it takes in the three valid order rows. Objective 3 is held
    // to product P1 of firm F1, which drops the F2 row and leaves two.
    EXPECT_EQ(conta(mio, "SELECT COUNT(*) FROM OVD_ANALISI WHERE NMOB=1"), 3);
    EXPECT_EQ(conta(mio, "SELECT COUNT(*) FROM OVD_ANALISI WHERE NMOB=2"), 0);
    EXPECT_EQ(conta(mio, "SELECT COUNT(*) FROM OVD_ANALISI WHERE NMOB=3"), 2);
    EXPECT_EQ(conta(altro, "SELECT COUNT(*) FROM OVD_DESCR"), 1);
    EXPECT_EQ(conta(altro, "SELECT COUNT(*) FROM OVD_ANALISI"), 3);
    // The rows were read from the main archive, but none may be written into its table of the same
    // name.
    EXPECT_EQ(conta(m_db, "SELECT COUNT(*) FROM OVD_ANALISI"), 0);

    // With 0 the sentences are replaced, three by one, while the 3 + 2 rows of the earlier
    // analysis are still there.
    AnalisiCampagna(m_db, mio, c, {ob[2]}, {3}, 0);
    EXPECT_EQ(conta(mio, "SELECT COUNT(*) FROM OVD_DESCR"), 1);
    EXPECT_EQ(conta(mio, "SELECT COUNT(*) FROM OVD_ANALISI"), 5);
    db::Recordset d = mio.openRecordset("SELECT * FROM OVD_DESCR");
    EXPECT_EQ(d.value("IDCMP").toString(), "E26");
    // ob[2] was never given a value, so its sentence speaks of 0,0.
    EXPECT_TRUE(d.value("DESCR").toString().startsWith("Raggiungimento dell'importo di 0,0"));
}

}  // namespace
}  // namespace ordivo::statistics
