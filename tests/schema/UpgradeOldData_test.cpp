// Old archives whose keys repeat, whose contacts and deadlines sit in their former places and
// which lack the promotion, linked-document and bank tables, upgraded: keys unique, rows moved
// without loss, new tables as the definition holds them.
#include "OldArchive.h"

#include "schema/SchemaEdit.h"
#include "schema/UpgradeFailed.h"
#include "schema/steps/Allarga.h"
#include "schema/steps/ChiaviUniche.h"
#include "schema/steps/Contatti.h"
#include "schema/steps/CreaOggetti.h"
#include "schema/steps/ImpostaDati.h"
#include "schema/steps/ScadenzeAttivita.h"

#include "platform/db/Error.h"

#include <functional>

namespace ordivo::schema {
namespace {

// Replaces the index called name with one over the given fields in ascending order. It is unique
// only when primary is set, so the default form lets a case store repeated keys that the table's
// own index would refuse.
void plainIndex(db::Database& db, const char* table, const char* name,
                std::initializer_list<const char*> fields, bool primary = false)
{
    // The old index has to go first because the new one takes its name. The test for it lets the
    // helper run on a table without that index too.
    if (db.findIndex(table, name))
        db.dropIndex(table, name);
    db::Index index;
    index.name = QString::fromLatin1(name);
    for (const char* f : fields)
        index.fields.push_back({QString::fromLatin1(f), false});
    index.primary = primary;
    index.unique = primary;
    db.createIndex(table, index);
}

// The contact slots an archive of these versions still has in CLIENTI.
void addClientSlots(db::Database& db)
{
    // The slots come in pairs, contact then phone. The first pair, CONTATTO and TELCONT, is not
    // added here.
    for (const char* f : {"CONTATTO2", "TELCONT2", "CONTATTO3", "TELCONT3", "CONTATTO4", "TELCONT4"})
        AggiungiCampoSeManca(db, "CLIENTI", f, db::FieldType::Text, 50, true, false, {});
}

// ---- keys made unique -------------------------------------------------------------------

struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* id;
    // Puts the table and its rows in the state to upgrade. It runs after SetUp and before the
    // version is set.
    std::function<void(db::Database&)> make;
    // Runs after the upgrade has ended without an exception. It gets the fixture as well, for
    // expectIndexAsDefined.
    std::function<void(OldArchiveTest&, db::Database&)> check;
};

// An upgrade from A.76 also passes through the copying of client contacts, so every key case needs
// the contact slots in CLIENTI even though none of them looks at contacts.
class RepeatedKeyUpgradeTest : public OldArchiveTest,
                               public ::testing::WithParamInterface<KeyCase> {
protected:
    void SetUp() override
    {
        OldArchiveTest::SetUp();
        addClientSlots(m_db);
    }
};

// Stores the rows in list order, which the case about the first stored row depends on. A null code
// pointer is bound as NULL, not as empty text, so the two can be told apart.
void modpagamRows(db::Database& db, std::initializer_list<std::pair<const char*, const char*>> rows)
{
    for (const auto& [code, des] : rows)
        exec(db, "INSERT INTO MODPAGAM (COD, DES) VALUES (?, ?)",
             {code ? QVariant(QString::fromUtf8(code)) : QVariant(), QString::fromLatin1(des)});
}

// Each case covers one starting state of MODPAGAM, DESTINAZ or FORNIT: index already unique, plain
// or absent, with or without repeats. The version reached is checked once in the test body, so
// check looks only at rows and index.
const KeyCase kKeys[] = {
    {"modpagam_primary_left_alone",
     [](db::Database& db) {
         plainIndex(db, "MODPAGAM", "MODPAGAM", {"COD"}, true);
         modpagamRows(db, {{"A", "uno"}, {"B", "due"}});
     },
     [](OldArchiveTest&, db::Database& db) {
         // Looks at the flag set by make rather than comparing with the definition: an index that
         // already keeps codes unique has to come through the upgrade as it was.
         EXPECT_TRUE(db.findIndex("MODPAGAM", "MODPAGAM")->primary);
         EXPECT_EQ(column(db, "SELECT COD FROM MODPAGAM ORDER BY COD"), QStringList({"A", "B"}));
     }},
    {"modpagam_without_index",
     [](db::Database& db) {
         db.dropIndex("MODPAGAM", "MODPAGAM");
         modpagamRows(db, {{"A", "uno"}, {"B", "due"}});
     },
     [](OldArchiveTest& t, db::Database& db) {
         t.expectIndexAsDefined("MODPAGAM", "MODPAGAM");
         EXPECT_EQ(column(db, "SELECT COD FROM MODPAGAM ORDER BY COD"), QStringList({"A", "B"}));
     }},
    {"modpagam_empty_plain_index",
     [](db::Database& db) { plainIndex(db, "MODPAGAM", "MODPAGAM", {"COD"}); },
     [](OldArchiveTest& t, db::Database&) { t.expectIndexAsDefined("MODPAGAM", "MODPAGAM"); }},
    // The first stored of each code stays, codes compared without regard to case.
    {"modpagam_first_stored_kept",
     [](db::Database& db) {
         plainIndex(db, "MODPAGAM", "MODPAGAM", {"COD"});
         // Y is stored before X so that stored order and code order differ. X, X and x count as
         // one code and leave only "primo". D'A carries an apostrophe, which would break a
         // statement that pasted the code in unescaped.
         modpagamRows(db, {{"Y", "ipsilon"}, {"X", "primo"}, {"X", "secondo"}, {"x", "terzo"},
                           {"D'A", "apostrofo 1"}, {"D'A", "apostrofo 2"}});
     },
     [](OldArchiveTest& t, db::Database& db) {
         t.expectIndexAsDefined("MODPAGAM", "MODPAGAM");
         EXPECT_EQ(column(db, "SELECT COD, DES FROM MODPAGAM ORDER BY COD"),
                   QStringList({"D'A|apostrofo 1", "X|primo", "Y|ipsilon"}));
     }},
    {"modpagam_null_codes_stay",
     [](db::Database& db) {
         plainIndex(db, "MODPAGAM", "MODPAGAM", {"COD"});
         modpagamRows(db, {{nullptr, "uno"}, {nullptr, "due"}, {"A", "tre"}});
     },
     [](OldArchiveTest&, db::Database& db) {
         // Two NULL codes are not repeats of each other: both rows stay, and the upgrade still
         // reaches its last version with them in the table.
         EXPECT_EQ(column(db, "SELECT COUNT(*) FROM MODPAGAM WHERE ISNULL(COD)"),
                   QStringList({"2"}));
     }},
    // Each group is numbered above the client's highest number as it stands then.
    {"destinaz_renumbered",
     [](db::Database& db) {
         plainIndex(db, "DESTINAZ", "DESTINAZ", {"CODCLI", "NUM"});
         // RAG gets r1, r2 and so on in order of insertion, so the check can follow each row after
         // its NUM has changed.
         int n = 0;
         for (const auto& [client, num] : std::initializer_list<std::pair<const char*, int>>{
                  {"C", 1}, {"C", 1}, {"C", 2}, {"C", 2}, {"C", 5}, {"D", 3}, {"D", 3},
                  {"D", 3}, {"D", 1}, {nullptr, 2}, {nullptr, 2}, {"C'E", 4}, {"C'E", 4}})
             exec(db, "INSERT INTO DESTINAZ (CODCLI, NUM, RAG) VALUES (?, ?, ?)",
                  {client ? QVariant(QString::fromLatin1(client)) : QVariant(), num,
                   QStringLiteral("r%1").arg(++n)});
     },
     [](OldArchiveTest& t, db::Database& db) {
         t.expectIndexAsDefined("DESTINAZ", "DESTINAZ");
         // For C the highest number is 5, so the second 1 becomes 6 and the second 2, handled
         // next, becomes 7. D goes from 3, 3, 3 to 3, 4, 5 and keeps its 1. Rows with a NULL
         // client form a group of their own: 2, 2 becomes 2, 3. Sorting on the number inside RAG
         // keeps r10 after r9, where a text sort would put it after r1.
         EXPECT_EQ(column(db, "SELECT RAG, NUM FROM DESTINAZ ORDER BY VAL(MID(RAG, 2))"),
                   QStringList({"r1|1", "r2|6", "r3|2", "r4|7", "r5|5", "r6|3", "r7|4", "r8|5",
                                "r9|1", "r10|2", "r11|3", "r12|4", "r13|5"}));
     }},
    {"destinaz_unique_left_alone",
     [](db::Database& db) {
         exec(db, "INSERT INTO DESTINAZ (CODCLI, NUM, RAG) VALUES ('C', 1, 'r1')");
     },
     [](OldArchiveTest& t, db::Database& db) {
         t.expectIndexAsDefined("DESTINAZ", "DESTINAZ");
         EXPECT_EQ(column(db, "SELECT NUM FROM DESTINAZ"), QStringList({"1"}));
     }},
    {"fornit_unique_keeps_empty_codes",
     [](db::Database& db) { exec(db, "INSERT INTO FORNIT (COD, RAGSOC) VALUES ('', 'Vuota')"); },
     [](OldArchiveTest&, db::Database& db) {
         // With the unique index already in place the rows are not touched, so a firm with an
         // empty code stays. The next case shows such a row going when the index is a plain one.
         EXPECT_EQ(column(db, "SELECT RAGSOC FROM FORNIT"), QStringList({"Vuota"}));
     }},
    {"fornit_unused_empty_codes_and_repeats_go",
     [](db::Database& db) {
         // The index is called CODICE but covers the field COD. No order names any of these firms,
         // and that is what allows the empty and NULL codes to be deleted.
         plainIndex(db, "FORNIT", "CODICE", {"COD"});
         for (const auto& [code, name] : std::initializer_list<std::pair<const char*, const char*>>{
                  {"", "Vuota"}, {nullptr, "Nulla"}, {"F1", "Prima"}, {"F1", "Seconda"},
                  {"F2", "Altra"}})
             exec(db, "INSERT INTO FORNIT (COD, RAGSOC) VALUES (?, ?)",
                  {code ? QVariant(QString::fromLatin1(code)) : QVariant(),
                   QString::fromLatin1(name)});
     },
     [](OldArchiveTest& t, db::Database& db) {
         t.expectIndexAsDefined("FORNIT", "CODICE");
         // Five rows become two: the empty and the NULL code go, and of the two F1 rows the first
         // stored one stays.
         EXPECT_EQ(column(db, "SELECT COD, RAGSOC FROM FORNIT ORDER BY COD"),
                   QStringList({"F1|Prima", "F2|Altra"}));
     }},
    // Without its index the table gets it instead of the upgrade stopping.
    {"fornit_without_index",
     [](db::Database& db) {
         db.dropIndex("FORNIT", "CODICE");
         exec(db, "INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Prima')");
     },
     [](OldArchiveTest& t, db::Database& db) {
         t.expectIndexAsDefined("FORNIT", "CODICE");
         EXPECT_EQ(column(db, "SELECT COD FROM FORNIT"), QStringList({"F1"}));
     }},
};

TEST_P(RepeatedKeyUpgradeTest, UpgradeLeavesOneRowPerKeyAndAUniqueIndex)
{
    const KeyCase& c = GetParam();
    // The rows and indexes are prepared before the version is set back to A.76, so the upgrade
    // meets them as old data.
    c.make(m_db);
    setVersion("A.76");
    upgrade();
    // Reaching A.A213 shows that every later block ran on the altered data too, not only the one
    // that repairs keys. The whole-archive test at the end expects the same version, so the two
    // change together.
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");
    c.check(*this, m_db);
}

INSTANTIATE_TEST_SUITE_P(Keys, RepeatedKeyUpgradeTest, ::testing::ValuesIn(kKeys),
    [](const auto& info) { return std::string(info.param.id); });

// A firm without a code that an order still names is not deleted: the block stops whole.
TEST_F(OldArchiveTest, EmptyCodeFirmInUseStopsTheBlock)
{
    addClientSlots(m_db);
    plainIndex(m_db, "FORNIT", "CODICE", {"COD"});
    exec(m_db, "INSERT INTO FORNIT (COD, RAGSOC) VALUES ('', 'Ditta senza codice')");
    exec(m_db, "INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Prima')");
    exec(m_db, "INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Seconda')");
    // This order is the only thing that sets the empty code here apart from the deletable one in
    // the key cases: its DITTA is empty text, the same as the firm's COD.
    exec(m_db, "INSERT INTO VENDITE (NUMORD, DITTA) VALUES ('1', '')");
    // Repeated destinations give the block something to change before the failing step, so that
    // the undoing can be seen in the rows.
    plainIndex(m_db, "DESTINAZ", "DESTINAZ", {"CODCLI", "NUM"});
    exec(m_db, "INSERT INTO DESTINAZ (CODCLI, NUM) VALUES ('C', 1)");
    exec(m_db, "INSERT INTO DESTINAZ (CODCLI, NUM) VALUES ('C', 1)");
    setVersion("A.83");
    try {
        upgrade();
        // FAIL leaves the test at once, so the checks after the catch run only when the upgrade
        // did stop.
        FAIL() << "the upgrade must stop";
    } catch (const UpgradeFailed& e) {
        EXPECT_EQ(e.block(), "A.84");
        EXPECT_EQ(e.step(), "RendiUnicoCodiceDitte");
        // The message has to carry the firm's name, because an empty code would not tell the user
        // which row to mend.
        EXPECT_NE(QString::fromStdString(e.what()).indexOf("Ditta senza codice"), -1) << e.what();
    }
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.83");
    // All three firms are still there, the second F1 included, so no repeat was removed on the way
    // to the failure.
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM FORNIT"), QStringList({"3"}));
    // The destinations renumbered earlier in the block were undone with it.
    EXPECT_EQ(column(m_db, "SELECT NUM FROM DESTINAZ"), QStringList({"1", "1"}));
}

// ---- contacts moved ---------------------------------------------------------------------

class ContactsTest : public OldArchiveTest {
protected:
    void SetUp() override
    {
        OldArchiveTest::SetUp();
        addClientSlots(m_db);
    }
};

TEST_F(ContactsTest, ClientSlotsCopiedOncePerName)
{
    // C1 tries each rule on one slot: a plain contact, a blank name with a phone, a name already
    // used by an earlier slot, and a name with a leading space and no phone.
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC, CONTATTO, TELCONT, CONTATTO2, TELCONT2, "
               "CONTATTO3, TELCONT3, CONTATTO4, TELCONT4) VALUES ('C1', 'Uno', 'Rossi', '111', "
               "'  ', '222', 'Rossi', '333', ' Verdi', NULL)");
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC, CONTATTO) VALUES ('C2', 'Due', 'Bianchi')");
    // The same name for C2 but under type D, to show that a row of another type does not count as
    // the contact being there already.
    exec(m_db, "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES "
               "('C2', 'D', 'Bianchi')");
    const QString rows = "SELECT COD_DITTA, TIPO, NOMINATIVO, TEL FROM CONTATTI_DITTE "
                         "ORDER BY COD_DITTA, TIPO, NOMINATIVO";
    // C1 yields two rows from four slots. The blank name is skipped and its 222 with it, and the
    // second Rossi is skipped, so 333 is not copied and 111 stays. Verdi keeps its leading space,
    // unlike the firm offices, whose names are trimmed. C2 has its C row beside the D row.
    const QStringList expected = {"C1|C| Verdi|(null)", "C1|C|Rossi|111", "C2|C|Bianchi|(null)",
                                  "C2|D|Bianchi|(null)"};
    CopiaContattiClientiInContatti(m_db);
    EXPECT_EQ(column(m_db, rows), expected);
    // The second run must find its own rows and add none, since the slots are still filled.
    CopiaContattiClientiInContatti(m_db);
    EXPECT_EQ(column(m_db, rows), expected);
    // Clients are copied, not moved: the slots in CLIENTI keep their text.
    EXPECT_EQ(column(m_db, "SELECT CONTATTO3 FROM CLIENTI WHERE CODICE='C1'"),
              QStringList({"Rossi"}));
}

TEST_F(ContactsTest, FirmOfficesMovedAndEmptied)
{
    // F1 has a phone without a name, F2 has one office with both and one with a name only, and F3
    // has nothing but spaces.
    exec(m_db, "INSERT INTO FORNIT (COD, RAGSOC, TEL_MAGA) VALUES ('F1', 'Magazzino solo', '0555')");
    exec(m_db, "INSERT INTO FORNIT (COD, RAGSOC, RESP_VEND, TEL_VEND, RESP_CONT) VALUES "
               "('F2', 'Due uffici', ' Neri ', '0666', 'Gialli')");
    exec(m_db, "INSERT INTO FORNIT (COD, RAGSOC, RESP_AMMI, TEL_COMM) VALUES "
               "('F3', 'Vuota', '   ', ' ')");
    const QString rows = "SELECT COD_DITTA, TIPO, FILIALE, NOMINATIVO, TEL FROM CONTATTI_DITTE "
                         "ORDER BY COD_DITTA, FILIALE";
    // Either a name or a phone is enough for a row, and the part left out is stored as empty text,
    // not NULL. Names are trimmed, so " Neri " becomes "Neri". F3 gives no row because blanks
    // count as nothing.
    const QStringList expected = {"F1|D|Magazzino||0555", "F2|D|Contabilità|Gialli|",
                                  "F2|D|Ufficio vendite|Neri|0666"};
    CopiaUfficiDitteInContatti(m_db);
    EXPECT_EQ(column(m_db, rows), expected);
    // Only the offices that gave a row are emptied, both name and phone, and they become empty
    // text. Fields that held NULL stay NULL, and the spaces of F3 stay as they were.
    EXPECT_EQ(column(m_db, "SELECT COD, TEL_MAGA, RESP_VEND, TEL_VEND, RESP_CONT, RESP_AMMI "
                           "FROM FORNIT ORDER BY COD"),
              QStringList({"F1||(null)|(null)|(null)|(null)", "F2|(null)||||(null)",
                           "F3|(null)|(null)|(null)|(null)|   "}));
    // Nothing is added now because the first run emptied what it moved.
    CopiaUfficiDitteInContatti(m_db);
    EXPECT_EQ(column(m_db, rows), expected);
}

// ---- deadlines into activities ----------------------------------------------------------

struct TypeCodeCase {
    const char* id;
    std::vector<const char*> existing;  // TIPOINT codes before
    std::vector<const char*> fresh;     // TIPISCA descriptions
    // Holds fewer codes than fresh has descriptions when one of them is empty.
    QStringList expected;               // the codes of the fresh descriptions, in order
};

class TypeCodeTest : public OldArchiveTest, public ::testing::WithParamInterface<TypeCodeCase> {};

// Numbering goes on from the highest code taken as a number: 012 gives 13 and 14. An empty table
// starts at 01 with two digits, while a table that holds only 000 gives "1" without padding. A
// description repeated among the new ones takes a code for each row, so Visita twice gives 01 and
// 02.
const TypeCodeCase kTypeCodes[] = {
    {"empty_table", {}, {"Visita", "Telefonata", "Scadenza"}, {"01", "02", "03"}},
    {"three_digit_codes", {"000", "001", "002", "012"}, {"Visita", "Telefonata"}, {"13", "14"}},
    {"only_unknown_type", {"000"}, {"Visita"}, {"1"}},
    {"empty_description_takes_no_code", {"000"}, {"", "Visita"}, {"1"}},
    {"same_new_description_twice", {}, {"Visita", "Visita"}, {"01", "02"}},
};

TEST_P(TypeCodeTest, NewDescriptionsNumberedAfterTheHighestCode)
{
    const TypeCodeCase& c = GetParam();
    // Types already in the archive would shift the highest code, so each case starts from an empty
    // table.
    exec(m_db, "DELETE FROM TIPOINT");
    int n = 0;
    for (const char* code : c.existing)
        exec(m_db, "INSERT INTO TIPOINT (COD, DESCR) VALUES (?, ?)",
             {QString::fromLatin1(code), QStringLiteral("esistente %1").arg(++n)});
    if (!c.existing.empty())  // a description some type has takes no code
        exec(m_db, "INSERT INTO TIPISCA (DESCR) VALUES ('esistente 1')");
    for (const char* d : c.fresh)
        exec(m_db, "INSERT INTO TIPISCA (DESCR) VALUES (?)", {QString::fromLatin1(d)});
    ImportaTipiScadenzaInAttivita(m_db);
    // Types the case stored itself are left out by their description, where * is the wildcard of
    // this SQL. Duration and cost are read too, because new types must hold 0 there and not NULL.
    QStringList added = column(m_db, "SELECT COD, DURATA_U, COSTO_DEF FROM TIPOINT "
                                     "WHERE DESCR NOT LIKE 'esistente*' ORDER BY COD");
    QStringList expected;
    for (const QString& code : c.expected)
        expected << code + QStringLiteral("|0|0");
    EXPECT_EQ(added, expected);
    // By now every description has a type, so a second run must leave the count alone.
    ImportaTipiScadenzaInAttivita(m_db);  // again: nothing new
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM TIPOINT WHERE DESCR NOT LIKE 'esistente*'"),
              QStringList({QString::number(c.expected.size())}));
}

INSTANTIATE_TEST_SUITE_P(Codes, TypeCodeTest, ::testing::ValuesIn(kTypeCodes),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(OldArchiveTest, DeadlinesRecodedAndCopiedOnce)
{
    exec(m_db, "DELETE FROM TIPOINT");
    exec(m_db, "INSERT INTO TIPOINT (COD, DESCR) VALUES ('000', 'Attività sconosciuta')");
    exec(m_db, "INSERT INTO TIPOINT (COD, DESCR) VALUES ('01', 'Visita')");
    // All the rows share one date and time, so the deadline and the activity of C3 fall on the
    // same moment.
    const QVariant day = QDateTime(QDate(2024, 3, 7), QTime(10, 0));
    for (const auto& [client, type, text] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"C1", "Visita", "con testo"}, {"C2", nullptr, ""}, {"C3", "Sparita", "altro"}})
        exec(m_db, "INSERT INTO SCADENZE (CODCLI, DATA, TIPO, AGENTE, IMPORTO, TESTO, PRIORITA) "
                   "VALUES (?, ?, ?, 'A1', 12.5, ?, '1')",
             {QString::fromLatin1(client), day,
              type ? QVariant(QString::fromLatin1(type)) : QVariant(), QString::fromLatin1(text)});
    // An activity for C3 with the same date and with the type its deadline will be recoded to. Its
    // text differs on purpose.
    exec(m_db, "INSERT INTO NOTECLI (CODCLI, DATA, TIPO, TESTO2) VALUES ('C3', ?, '000', 'già')",
         {day});
    db::Field testo = *m_db.tableDef("NOTECLI").field("TESTO2");
    // TESTO2 is made to refuse empty text, while the deadline of C2 has an empty one. The transfer
    // has to open the field first, or that row could not be stored.
    testo.allowZeroLength = false;
    m_db.alterField("NOTECLI", "TESTO2", testo);
    TrasferisciScadenzeInAttivita(m_db);
    // The second run meets types that are codes already, such as 01, and must neither recode them
    // nor copy the rows again.
    TrasferisciScadenzeInAttivita(m_db);  // again: nothing new
    // Visita is found in TIPOINT and becomes 01. A NULL type and Sparita, which no type describes,
    // both fall back to 000.
    EXPECT_EQ(column(m_db, "SELECT CODCLI, TIPO FROM SCADENZE ORDER BY CODCLI"),
              QStringList({"C1|01", "C2|000", "C3|000"}));
    // IMPORTO arrives as COSTO, and STATO is empty text in copied rows. C3 still has one row, the
    // one stored by hand: the activity already there stands for the deadline although the texts
    // "già" and "altro" differ.
    EXPECT_EQ(column(m_db, "SELECT CODCLI, TIPO, AGENTE, COSTO, TESTO2, PRIORITA, STATO "
                           "FROM NOTECLI ORDER BY CODCLI"),
              QStringList({"C1|01|A1|12.5|con testo|1|", "C2|000|A1|12.5||1|",
                           "C3|000|(null)|(null)|già|(null)|(null)"}));
}

TEST_F(OldArchiveTest, WithoutTheOldTablesNothingChanges)
{
    m_db.dropTable("TIPISCA");
    m_db.dropTable("SCADENZE");
    db::Field testo = *m_db.tableDef("NOTECLI").field("TESTO2");
    // Set to the value the transfer would otherwise change, so the last check can tell whether the
    // step left NOTECLI alone.
    testo.allowZeroLength = false;
    m_db.alterField("NOTECLI", "TESTO2", testo);
    const QStringList types = column(m_db, "SELECT COD FROM TIPOINT ORDER BY COD");
    ImportaTipiScadenzaInAttivita(m_db);
    TrasferisciScadenzeInAttivita(m_db);
    EXPECT_EQ(column(m_db, "SELECT COD FROM TIPOINT ORDER BY COD"), types);
    EXPECT_FALSE(m_db.tableDef("NOTECLI").field("TESTO2")->allowZeroLength);
}

// ---- promotion, linked-document and bank tables ------------------------------------------

void dropPromotions(db::Database& db)
{
    // The relations go before the tables, since a table still held by a relation cannot be
    // dropped.
    for (const char* r : {"DEF_CLI", "DEF_PROD"})
        db.dropRelation(r);
    for (const char* t : {"PROMO_CLIENTI", "PROMO_PRODOTTI", "PROMO_DEFINIZIONI", "PROMO_DINAMICHE"})
        db.dropTable(t);
}

// The fields these blocks make: the ones of the definition that came at their version.
void expectMadeAsDefined(OldArchiveTest& t, const char* table, std::string_view version)
{
    // Fields are filtered by version because the upgrade runs on to later blocks, which may add
    // fields of their own. The indexes are checked whatever their version.
    const TableSpec* spec = findTable(table);
    // ASSERT_NE returns from this helper only, so the calling test goes on after the failure.
    ASSERT_NE(spec, nullptr);
    for (const FieldSpec& f : spec->fields)
        if (f.since == version)
            t.expectFieldAsDefined(table, std::string(f.name).c_str());
    for (const IndexSpec& ix : spec->indexes)
        t.expectIndexAsDefined(table, std::string(ix.name).c_str());
}

TEST_F(OldArchiveTest, PromotionTablesMadeWithTheirCascadingRules)
{
    dropPromotions(m_db);
    // One version before the block that makes the tables, so it is the first to run.
    setVersion("A.95");
    upgrade();
    for (const char* t : {"PROMO_DINAMICHE", "PROMO_DEFINIZIONI", "PROMO_CLIENTI", "PROMO_PRODOTTI"})
        expectMadeAsDefined(*this, t, "A.96");
    EXPECT_EQ(m_db.tableDef("PROMO_DEFINIZIONI").field("FLAG_CUMULA_SCONTI")->defaultValue
                  .compare("False", Qt::CaseInsensitive),
              0);
    // Three rows the new tables must refuse: a promotion with an empty code, one with an empty
    // description, and a client row naming a promotion that does not exist.
    for (const char* sql : {"INSERT INTO PROMO_DEFINIZIONI (CODICE, DESCR) VALUES ('', 'x')",
                            "INSERT INTO PROMO_DEFINIZIONI (CODICE, DESCR) VALUES ('P0', '')",
                            "INSERT INTO PROMO_CLIENTI (CODICE_PROMO) VALUES ('NESSUNA')"}) {
        try {
            exec(m_db, sql);
            ADD_FAILURE() << "refused: " << sql;
        } catch (const db::Error&) {
        }
    }
    exec(m_db, "INSERT INTO PROMO_DEFINIZIONI (CODICE, DESCR) VALUES ('P1', 'Prima')");
    exec(m_db, "INSERT INTO PROMO_CLIENTI (CODICE_PROMO) VALUES ('P1')");
    exec(m_db, "INSERT INTO PROMO_CLIENTI (CODICE_PROMO) VALUES ('P1')");
    // A NULL code names no promotion, so the relation accepts the row. It later serves to show
    // that the cascade deletes only rows tied to the promotion.
    exec(m_db, "INSERT INTO PROMO_CLIENTI (CODICE_PROMO) VALUES (NULL)");
    exec(m_db, "INSERT INTO PROMO_PRODOTTI (CODICE_PROMO, SC1) VALUES ('P1', 10)");
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM PROMO_DEFINIZIONI WHERE FLAG_CUMULA_SCONTI=FALSE"),
              QStringList({"1"}));
    // Counting distinct values of IDREC, not rows, shows that each of the three rows got a number
    // of its own, although two are otherwise equal.
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM (SELECT DISTINCT IDREC FROM PROMO_CLIENTI)"),
              QStringList({"3"}));
    exec(m_db, "UPDATE PROMO_DEFINIZIONI SET CODICE='P2' WHERE CODICE='P1'");
    // Two client rows and one product row follow the rename from P1 to P2, so both relations
    // cascade updates.
    EXPECT_EQ(column(m_db, "SELECT CODICE_PROMO FROM PROMO_CLIENTI WHERE NOT ISNULL(CODICE_PROMO) "
                           "UNION ALL SELECT CODICE_PROMO FROM PROMO_PRODOTTI"),
              QStringList({"P2", "P2", "P2"}));
    exec(m_db, "DELETE FROM PROMO_DEFINIZIONI WHERE CODICE='P2'");
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM PROMO_PRODOTTI"), QStringList({"0"}));
    // The row with the NULL code is the one that remains.
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM PROMO_CLIENTI"), QStringList({"1"}));
}

TEST_F(OldArchiveTest, PromotionTablesAlreadyThereAreKept)
{
    m_db.dropRelation("DEF_PROD");
    m_db.dropRelation("DEF_CLI");
    m_db.dropTable("PROMO_CLIENTI");
    m_db.dropTable("PROMO_DEFINIZIONI");
    db::TableDef other;
    // A table with the right name but other fields: CODICE, which the relations need, and ALTRO,
    // which the definition lacks.
    other.name = "PROMO_DEFINIZIONI";
    for (const char* name : {"CODICE", "ALTRO"}) {
        db::Field f;
        f.name = name;
        f.size = 10;
        other.fields.push_back(f);
    }
    db::Index key;
    key.name = "CODICE";
    key.fields.push_back({"CODICE", false});
    // The relations tie to CODICE, and the side they refer to must have a unique key.
    key.primary = key.unique = true;
    other.indexes.push_back(key);
    m_db.createTable(other);
    setVersion("A.95");
    upgrade();
    // Its own fields kept, and only the second series' additions beside them.
    const db::TableDef kept = m_db.tableDef("PROMO_DEFINIZIONI");
    // Two fields of its own and four added by later blocks. ASSERT stops the test here on a wrong
    // count, before fields[1] is read.
    ASSERT_EQ(kept.fields.size(), 6u);
    EXPECT_EQ(kept.fields[1].name, "ALTRO");
    expectMadeAsDefined(*this, "PROMO_CLIENTI", "A.96");
    CreaRelazioniPromo(m_db);  // DEF_CLI is there now: nothing more
    QStringList names;
    for (const db::Relation& r : m_db.relations())
        names << r.name.toUpper();
    // Names are compared in upper case, and a count of exactly one rules out both a relation left
    // unmade and one made twice.
    EXPECT_EQ(names.count("DEF_CLI"), 1);
    EXPECT_EQ(names.count("DEF_PROD"), 1);
}

TEST_F(OldArchiveTest, RelationsNotMadeWhenDefCliIsThere)
{
    m_db.dropRelation("DEF_PROD");
    // The presence of DEF_CLI alone decides: the step then makes neither relation, so a DEF_PROD
    // that is not there stays absent.
    CreaRelazioniPromo(m_db);
    for (const db::Relation& r : m_db.relations())
        EXPECT_NE(r.name.toUpper(), "DEF_PROD");
}

TEST_F(OldArchiveTest, LinkedDocumentsTableWithoutPrimaryKey)
{
    m_db.dropTable("LINK_DOCUMENTI");
    setVersion("A.A007");
    upgrade();
    expectMadeAsDefined(*this, "LINK_DOCUMENTI", "A.A008");
    for (const db::Index& ix : m_db.tableDef("LINK_DOCUMENTI").indexes)
        EXPECT_FALSE(ix.primary || ix.unique) << ix.name.toStdString();
    // Two equal rows have to be accepted, and they can be told apart only by ID_LINK, which the
    // table fills in itself.
    for (int i = 0; i < 2; ++i)
        exec(m_db, "INSERT INTO LINK_DOCUMENTI (CODCLI, KEY1, KEY2) VALUES ('C1', 'a', 'b')");
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM (SELECT DISTINCT ID_LINK FROM LINK_DOCUMENTI)"),
              QStringList({"2"}));
}

// The bank table comes before the fields later blocks give it, so its steps run alone here.
TEST_F(OldArchiveTest, AgencyBanksLoadedOnce)
{
    m_db.dropTable("BANCHE");
    // Only the agency with the lowest code is left, so the UPDATE below, which has no WHERE,
    // touches a single row.
    exec(m_db, "DELETE FROM AGENZIA WHERE COD <> (SELECT MIN(COD) FROM AGENZIA)");
    exec(m_db, "UPDATE AGENZIA SET COD='A1', BANCA='Banca Uno', AGBANCA='Centro', ABI='05428', "
               "CAB='11101', CIN='X', NCC='000000123456'");
    exec(m_db, "INSERT INTO AGENZIA (COD, BANCA, NCC) VALUES ('A2', 'Banca Due', '42')");
    CreaTabellaBanche(m_db);
    for (const char* f : {"ID", "BANCA", "AGENZIA", "ABI", "CAB", "CIN", "CC", "PREDEFINITA",
                          "TIPO", "CODICE"})
        expectFieldAsDefined("BANCHE", f);
    expectIndexAsDefined("BANCHE", "ID");
    // Called twice in a row: the second call must not load the same agencies again.
    CaricaBancheAgenzia(m_db);
    CaricaBancheAgenzia(m_db);
    // Each agency gives one row of type AGZ marked as default, with NCC stored as CC. The codes
    // stay text, so 05428 and 000000123456 keep their leading zeros, and empty agency fields stay
    // NULL.
    EXPECT_EQ(column(m_db, "SELECT CODICE, TIPO, PREDEFINITA, BANCA, AGENZIA, ABI, CAB, CIN, CC "
                           "FROM BANCHE ORDER BY CODICE"),
              QStringList({"A1|AGZ|X|Banca Uno|Centro|05428|11101|X|000000123456",
                           "A2|AGZ|X|Banca Due|(null)|(null)|(null)|(null)|42"}));
}

// A bank table that cannot take the agency's row (no CC): the step fails and its block with it,
// so the version stays where it was and the rows come with a later run.
TEST_F(OldArchiveTest, AgencyBankTheTableCannotTakeFailsTheBlock)
{
    m_db.dropTable("BANCHE");
    exec(m_db, "CREATE TABLE BANCHE (ID COUNTER, BANCA TEXT(50), AGENZIA TEXT(50), "
               "ABI TEXT(10), CAB TEXT(10), CIN TEXT(3), PREDEFINITA TEXT(1), TIPO TEXT(3), "
               "CODICE TEXT(10))");
    exec(m_db, "UPDATE AGENZIA SET COD='A1', BANCA='Banca Uno', NCC='42'");
    // The step is first called alone, to show that it throws instead of skipping the row, and then
    // through the upgrade, to show what that does to the block.
    EXPECT_THROW(CaricaBancheAgenzia(m_db), ordivo::Error);
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM BANCHE"), QStringList({"0"}));
    setVersion("A.A017");
    try {
        upgrade();
        ADD_FAILURE() << "the failed block must reach the caller";
    } catch (const ordivo::Error& e) {
        // The message that reaches the caller has to name the failed step.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("CaricaBancheAgenzia")) << e.what();
    }
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A017");
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM BANCHE"), QStringList({"0"}));
}

// ---- a whole old archive ------------------------------------------------------------------

TEST_F(ContactsTest, ArchiveAt76UpgradesWithoutLosingRows)
{
    plainIndex(m_db, "MODPAGAM", "MODPAGAM", {"COD"});
    modpagamRows(m_db, {{"RB", "Ricevuta"}, {"RB", "copia"}});
    plainIndex(m_db, "DESTINAZ", "DESTINAZ", {"CODCLI", "NUM"});
    for (int i = 0; i < 2; ++i)
        exec(m_db, "INSERT INTO DESTINAZ (CODCLI, NUM) VALUES ('C1', 1)");
    plainIndex(m_db, "FORNIT", "CODICE", {"COD"});
    exec(m_db, "INSERT INTO FORNIT (COD, RAGSOC, RESP_COMM) VALUES ('F1', 'Ditta', 'Neri')");
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC, CONTATTO2, TELCONT2) VALUES "
               "('C1', 'Uno', 'Rossi', '111')");
    exec(m_db, "INSERT INTO TIPISCA (DESCR) VALUES ('Visita')");
    exec(m_db, "INSERT INTO SCADENZE (CODCLI, DATA, TIPO) VALUES ('C1', #03/07/2024#, 'Visita')");
    // Counted beforehand because the archive may hold activities already; the check at the end
    // asks for exactly one more.
    const int activities = column(m_db, "SELECT COUNT(*) FROM NOTECLI").value(0).toInt();
    setVersion("A.76");
    upgrade();
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.A213");
    expectIndexAsDefined("MODPAGAM", "MODPAGAM");
    expectIndexAsDefined("DESTINAZ", "DESTINAZ");
    expectIndexAsDefined("FORNIT", "CODICE");
    // The repeated destination is kept and renumbered from 1 to 2, whereas the repeated payment
    // code is deleted.
    EXPECT_EQ(column(m_db, "SELECT NUM FROM DESTINAZ ORDER BY NUM"), QStringList({"1", "2"}));
    EXPECT_EQ(column(m_db, "SELECT COD_DITTA, TIPO, NOMINATIVO FROM CONTATTI_DITTE "
                           "ORDER BY COD_DITTA"),
              QStringList({"C1|C|Rossi", "F1|D|Neri"}));
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM NOTECLI").value(0).toInt(), activities + 1);
    // Follows one deadline through two steps: Visita first becomes a type in TIPOINT, then the
    // deadline takes that type's code and is copied. In the other order the type would not be
    // found and the activity would end up under 000.
    EXPECT_EQ(column(m_db, "SELECT T.DESCR FROM NOTECLI N INNER JOIN TIPOINT T ON N.TIPO=T.COD "
                           "WHERE N.CODCLI='C1'"),
              QStringList({"Visita"}));
}

}  // namespace
}  // namespace ordivo::schema
