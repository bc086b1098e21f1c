// The step procedures of versions A.56 to A.76 on archives made old by the test.
#include "OldArchive.h"

#include "schema/SchemaEdit.h"
#include "schema/UpgradeSteps.h"
#include "schema/VersioneDB.h"
#include "schema/steps/AttivitaTabelle.h"
#include "schema/steps/CampiAggiunti.h"
#include "schema/steps/ChiaviUniche.h"
#include "schema/steps/ModificaColonne.h"
#include "schema/steps/TestiCampi.h"

#include "platform/db/Error.h"
#include "platform/vb/Error.h"

#include <QDateTime>

namespace ordivo::schema {
namespace {

// Runs the upgrade step procedures on an archive whose tables, fields, indexes or rows each test
// first puts into an older state, then reads the schema and the data back. Most tests call a
// procedure directly on m_db; one goes through AggiornaArchivi to cover the version and the
// messages as well. Many call the procedure twice, because a step that finds its work done must
// change nothing more. Preparation comes in a fixed order: an index goes before the field it
// covers, and before rows it would refuse. Rows are compared as text, with the columns of one row
// joined by '|'.
const QString kAcute = QString(QChar(0x00B4));

struct NameCase {
    const char* id;
    // Read as UTF-8 and bound as a parameter, so a quote in the name cannot end the SQL literal.
    const char* stored;
    QString expected;
};

class NameAccentTest : public OldArchiveTest, public ::testing::WithParamInterface<NameCase> {};

// Built at start-up from kAcute, which therefore has to be defined above it: objects in one file
// are initialised in the order they are written, and a table placed earlier would read the accent
// before it exists.
const NameCase kNames[] = {
    {"apostrophe", "D'Amico & C.", "D" + kAcute + "Amico & C."},
    {"two_apostrophes", "L'Oca d'Oro", "L" + kAcute + "Oca d" + kAcute + "Oro"},
    {"double_quote", "Bar \"Sole\"", "Bar " + kAcute + "Sole" + kAcute},
    {"wildcards_stay", "50% _a* [x]", "50% _a* [x]"},
};

TEST_P(NameAccentTest, QuotesBecomeTheAcuteAccent)
{
    const NameCase& c = GetParam();
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', ?)", {QString::fromUtf8(c.stored)});
    // A name without quotes, which must come through both replacements unchanged.
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'Rossi')");
    // One call for each kind of quote, both giving the same accent. A single call has to replace
    // every occurrence: "L'Oca d'Oro" holds two apostrophes and must keep neither.
    for (const char* old : {"'", "\""})
        SostituisciTestoCampo(m_db, "CLIENTI", "RAGSOC", old, kAcute);
    EXPECT_EQ(column(m_db, "SELECT RAGSOC FROM CLIENTI ORDER BY CODICE"),
              QStringList({c.expected, "Rossi"}));
}

INSTANTIATE_TEST_SUITE_P(Names, NameAccentTest, ::testing::ValuesIn(kNames),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(OldArchiveTest, ContactsTableMadeOnlyWhenMissing)
{
    m_db.dropTable("CONTATTI_DITTE");
    CreaTabellaContattiDitte(m_db);
    const db::TableDef def = m_db.tableDef("CONTATTI_DITTE");
    QStringList names;
    for (const db::Field& f : def.fields)
        names << f.name;
    // The list is compared in order, so a field moved to another position fails here just as a
    // missing one does.
    EXPECT_EQ(names, QStringList({"COD_DITTA", "FILIALE", "INDIRIZZO", "LOCALITA", "CAP", "PROV",
                                  "NOMINATIVO", "UFFICIO", "TEL", "CELL", "FAX", "EMAIL"}));
    EXPECT_FALSE(def.field("COD_DITTA")->allowZeroLength);
    EXPECT_TRUE(def.field("EMAIL")->allowZeroLength);
    ASSERT_NE(def.index("KEY"), nullptr);
    // The index only speeds up the search: being neither unique nor primary, it lets one company
    // have several contacts.
    EXPECT_FALSE(def.index("KEY")->unique || def.index("KEY")->primary);
    m_db.dropTable("CONTATTI_DITTE");
    // A table of the same name but another shape. The single field still counted after the call
    // shows that the procedure goes by the table's existence and neither completes nor replaces
    // it.
    exec(m_db, "CREATE TABLE CONTATTI_DITTE (ALTRO TEXT(5))");
    CreaTabellaContattiDitte(m_db);
    EXPECT_EQ(m_db.tableDef("CONTATTI_DITTE").fields.size(), 1u);
}

TEST_F(OldArchiveTest, AgentCodeWidenedWhereNarrower)
{
    // Makes sure the field exists before the widening is tried; where PRODOTTI already has it,
    // this call adds nothing.
    AggiungiCampoSeManca(m_db, "PRODOTTI", "COD_AGENTE", db::FieldType::Text, 20, true, false, {});
    NewDimCampoIndicizzato(m_db, "COD_AGENTE", "DETT_FAT", 20);  // as an older archive had it
    exec(m_db, "INSERT INTO DETT_FAT (ID_KEY, COD_AGENTE) VALUES (1, 'A1')");
    AllargaCodAgente(m_db);
    // DETT_ORD is not prepared above, so it must come out at 30 from whatever width the fixture
    // gave it.
    for (const char* t : {"PRODOTTI", "DETT_ORD", "DETT_FAT"})
        EXPECT_EQ(m_db.tableDef(t).field("COD_AGENTE")->size, 30) << t;
    // The row was stored while the field was 20 wide; widening must carry its value over.
    EXPECT_EQ(column(m_db, "SELECT COD_AGENTE FROM DETT_FAT"), QStringList({"A1"}));
}

struct CurrencyCase {
    const char* id;
    const char* property;  // nullptr: no VALUTA0
    const char* marked;    // the currency marked, or "" with the message
};

class ReferenceCurrencyTest : public OldArchiveTest,
                              public ::testing::WithParamInterface<CurrencyCase> {};

// The last three cases differ in the cause (a name not in VALUTE, an empty name, no property at
// all) but must all end with no currency marked.
const CurrencyCase kCurrencies[] = {
    {"named_currency_marked", "EUR", "EUR"},
    {"unknown_currency", "XYZ", ""},
    {"empty_property", "", ""},
    {"no_property", nullptr, ""},
};

TEST_P(ReferenceCurrencyTest, MarksTheCurrencyTheProductsName)
{
    const CurrencyCase& c = GetParam();
    // Without RIF the table looks like one the step has not yet reached; the query on RIF further
    // down works only because the step adds the field.
    m_db.dropField("VALUTE", "RIF");
    exec(m_db, "DELETE FROM VALUTE");
    exec(m_db, "INSERT INTO VALUTE (VALUTA) VALUES ('EUR')");
    exec(m_db, "INSERT INTO VALUTE (VALUTA) VALUES ('USD')");
    // The empty field name puts the property on the table itself. An empty text is still set as a
    // property; only nullptr skips the call.
    if (c.property)
        m_db.setProperty("PRODOTTI", {}, {"VALUTA0", db::FieldType::Text,
                                          QString::fromLatin1(c.property)});
    // The first character decides: "EUR" expects true, while "" starts with the terminating zero
    // and expects false.
    EXPECT_EQ(ImpostaValutaRiferimento(m_db), *c.marked != 0);
    EXPECT_EQ(column(m_db, "SELECT VALUTA FROM VALUTE WHERE RIF=TRUE"),
              *c.marked ? QStringList({QString::fromLatin1(c.marked)}) : QStringList());
    // This holds for the failing cases too: with "XYZ" the first call returns false and the second
    // true, so the problem is reported only once.
    EXPECT_TRUE(ImpostaValutaRiferimento(m_db));  // again: nothing to tell, nothing marked anew
}

// The problem is told after the run, never while the block's transaction holds the archive.
TEST_F(OldArchiveTest, CurrencyProblemToldAfterTheBlock)
{
    // No VALUTA0 is set here and RIF is missing, which leads the step to the message expected
    // below.
    m_db.dropField("VALUTE", "RIF");
    std::vector<UpgradeStep> a64;
    for (const UpgradeStep& step : upgradeSteps())
        if (step.version == "A.64")
            a64.push_back(step);
    // Guards the selection above: an empty list would let the run finish without testing anything.
    ASSERT_EQ(a64.size(), 1u);
    setVersion("A.63");
    // Both answers are queued before the run. The first belongs to the request to upgrade, the
    // second to the currency problem; pending() at zero then proves that both were asked for.
    m_prompter.expectMsgBox(ui::vbOK, "richiede un aggiornamento");
    m_prompter.expectMsgBox(ui::vbOK, "Problemi in fase di aggiornamento valute...");
    AggiornaArchivi(m_db, m_prompter, {}, a64);
    EXPECT_EQ(m_prompter.pending(), 0);
    // The currency problem does not hold the upgrade back: the version moves on to A.64 and the
    // new field stays.
    EXPECT_EQ(LeggiVersioneDB(m_db), "A.64");
    EXPECT_TRUE(m_db.hasField("VALUTE", "RIF"));
}

INSTANTIATE_TEST_SUITE_P(Currencies, ReferenceCurrencyTest, ::testing::ValuesIn(kCurrencies),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(OldArchiveTest, FreeFieldsAddedWithTheirProperties)
{
    for (int i = 6; i <= 10; ++i)
        m_db.dropField("FATTURE", QStringLiteral("CAMPO_LIBERO_%1").arg(i));
    // Three starting points: field 1 has all its properties, field 2 only Attivo, field 3 none set
    // here. The step must fill the gaps without overwriting what is there.
    m_db.setProperty("FATTURE", "CAMPO_LIBERO_1", {"Nome", db::FieldType::Text, "Reparto"});
    m_db.setProperty("FATTURE", "CAMPO_LIBERO_1", {"Attivo", db::FieldType::Text, "S"});
    m_db.setProperty("FATTURE", "CAMPO_LIBERO_1", {"Opzioni", db::FieldType::Text, "1"});
    m_db.setProperty("FATTURE", "CAMPO_LIBERO_2", {"Attivo", db::FieldType::Text, "S"});
    CreaCampiLiberi(m_db);
    CreaCampiLiberi(m_db);  // again: nothing more
    const db::TableDef def = m_db.tableDef("FATTURE");
    for (int i = 6; i <= 10; ++i) {
        const db::Field* f = def.field(QStringLiteral("CAMPO_LIBERO_%1").arg(i));
        ASSERT_NE(f, nullptr) << i;
        EXPECT_EQ(f->size, 50);
        EXPECT_TRUE(f->allowZeroLength);
    }
    // Returns "(none)" for a missing property, so that a property never created cannot be mistaken
    // for one holding a blank.
    const auto text = [&](const char* field, const char* name) {
        const std::optional<db::Property> p = m_db.property("FATTURE", field, name);
        return p ? p->value.toString() : QStringLiteral("(none)");
    };
    EXPECT_EQ(text("CAMPO_LIBERO_1", "Nome"), "Reparto");
    EXPECT_EQ(text("CAMPO_LIBERO_2", "Attivo"), "S");
    // Field 2 keeps its own "S" but gains the default name, so each property is filled in
    // separately and not as a set.
    EXPECT_EQ(text("CAMPO_LIBERO_2", "Nome"), "?");
    EXPECT_EQ(text("CAMPO_LIBERO_7", "Nome"), "?");
    EXPECT_EQ(text("CAMPO_LIBERO_7", "Attivo"), "N");
    EXPECT_EQ(text("CAMPO_LIBERO_7", "Opzioni"), " ");
    EXPECT_EQ(text("CAMPO_LIBERO_3", "Opzioni"), " ");
}

TEST_F(OldArchiveTest, ContactKindAndInvoiceRowDates)
{
    // Null and empty are both taken as no kind and become D; the C of the third contact must
    // survive.
    exec(m_db, "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('F1', NULL, 'a')");
    exec(m_db, "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('F1', '', 'b')");
    exec(m_db, "INSERT INTO CONTATTI_DITTE (COD_DITTA, TIPO, NOMINATIVO) VALUES ('C1', 'C', 'c')");
    AggiungiTipoContattiDitte(m_db);
    EXPECT_EQ(column(m_db, "SELECT NOMINATIVO, TIPO FROM CONTATTI_DITTE ORDER BY NOMINATIVO"),
              QStringList({"a|D", "b|D", "c|C"}));

    const QVariant day = QDateTime(QDate(2024, 3, 7), QTime(0, 0));
    exec(m_db, "INSERT INTO FATTURE (NUMFAT, DATA) VALUES ('1', ?)", {day});
    // The key is assigned by the archive, so it is read back to tie the first detail row to this
    // invoice.
    const int invoice = column(m_db, "SELECT ID_KEY FROM FATTURE").value(0).toInt();
    // The date literal is month first: #01/02/2023# is 2 January, which is why the untouched row
    // reads back as 2023-01-02.
    exec(m_db, "INSERT INTO DETT_FAT (ID_KEY, CODPRO, DATA) VALUES (?, 'R1', #01/02/2023#)",
         {invoice});
    // No invoice has this key, so the row has no date to take over and must keep its own.
    exec(m_db, "INSERT INTO DETT_FAT (ID_KEY, CODPRO, DATA) VALUES (?, 'R2', #01/02/2023#)",
         {invoice + 100});
    AllineaDataDettFat(m_db);
    EXPECT_EQ(column(m_db, "SELECT CODPRO, FORMAT(DATA, 'yyyy-mm-dd') FROM DETT_FAT ORDER BY CODPRO"),
              QStringList({"R1|2024-03-07", "R2|2023-01-02"}));
}

TEST_F(OldArchiveTest, ProductCodesUpperCasedEverywhere)
{
    const std::pair<const char*, const char*> kCodes[] = {
        {"PRODOTTI", "CODICE"}, {"LISTINI_DETT", "CODICE"}, {"DETT_FAT", "CODPRO"},
        {"DETT_MAG", "CODPRO"}, {"DETT_ORD", "CODPRO"},     {"PRODCOL", "IDPROD"},
        {"PRODINT", "CODPRO"},  {"PROMOPROD", "CODPRO"},    {"RILPREZZI", "CODPROD"},
        {"STORCLI", "CODPRO"},  {"ORDIVO", "CODPROD"}};
    for (const auto& [table, field] : kCodes) {
        // Tables absent from the archive are made with just the code field, so that each pair in
        // the list is really exercised.
        if (!m_db.hasTable(table))
            exec(m_db, QStringLiteral("CREATE TABLE %1 (%2 TEXT(30))").arg(table, field));
        exec(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES ('ab-12x')").arg(table, field));
        // An accented letter shows that the conversion goes beyond ASCII: "àb" must become "ÀB",
        // not "àB".
        exec(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, field),
             {QStringLiteral("àb")});
    }
    ConvertiCodiciProdottoMaiuscolo(m_db);
    for (const auto& [table, field] : kCodes) {
        // The placeholders are numbered, not positional: %1 is the table and %2 the field, giving
        // for example SELECT CODPRO FROM DETT_FAT.
        QStringList codes = column(m_db, QStringLiteral("SELECT %2 FROM %1").arg(table, field));
        codes.sort();  // the engines order accented letters apart
        EXPECT_EQ(codes, QStringList({"AB-12X", QStringLiteral("ÀB")})) << table;
    }
}

TEST_F(OldArchiveTest, GreigeReferencesAddedOnce)
{
    // Brings DETT_ORD back to the shape before these fields. Indexes naming a field are dropped
    // first, so that none still refers to it when the field goes.
    for (const char* f : {"ID_KEY_GREGGIO", "NUM_ORD_GREGGIO", "DATA_ORD_GREGGIO", "RIGA_GREGGIO"}) {
        for (const db::Index& ix : m_db.tableDef("DETT_ORD").indexes)
            for (const db::IndexField& k : ix.fields)
                if (k.name.compare(f, Qt::CaseInsensitive) == 0)
                    m_db.dropIndex("DETT_ORD", ix.name);
        if (m_db.hasField("DETT_ORD", f))
            m_db.dropField("DETT_ORD", f);
    }
    // One of the four fields is put back by hand, so the step meets a table that is only partly up
    // to date.
    db::Field kept;
    kept.name = "NUM_ORD_GREGGIO";
    kept.size = 20;
    m_db.addField("DETT_ORD", kept);
    // The second round finds all the fields present and must pass over them without an error.
    for (int i = 0; i < 2; ++i) {
        AggiungiRifGreggioDettOrd(m_db);
        AggiungiRigaGreggioDettOrd(m_db);
    }
    const db::TableDef def = m_db.tableDef("DETT_ORD");
    EXPECT_EQ(def.field("ID_KEY_GREGGIO")->type, db::FieldType::Long);
    EXPECT_EQ(def.field("NUM_ORD_GREGGIO")->size, 20);  // there already: left alone
    EXPECT_EQ(def.field("DATA_ORD_GREGGIO")->type, db::FieldType::Date);
    EXPECT_EQ(def.field("RIGA_GREGGIO")->type, db::FieldType::Single);
}


// ---- A.41, A.52 and the type changes ----------------------------------------------------

void dropIndexesOn(db::Database& db, const char* table, const char* field)
{
    // Drops each index that has the field among its columns, at any position, comparing names
    // without regard to case.
    for (const db::Index& ix : db.tableDef(table).indexes)
        for (const db::IndexField& k : ix.fields)
            if (k.name.compare(field, Qt::CaseInsensitive) == 0) {
                db.dropIndex(table, ix.name);
                // Leaves only the inner loop: this index is gone and must not be dropped twice,
                // but other indexes on the same field are still to be visited.
                break;
            }
}

TEST_F(OldArchiveTest, ActivityTypesCodedAndActivitiesFollow)
{
    // The missing KEY index is what tells the step that the types are not yet coded; with it in
    // place the table is left alone, as KeyedActivityTypesLeftAlone checks.
    m_db.dropIndex("TIPOINT", "KEY");
    db::Field cod = *m_db.tableDef("TIPOINT").field("COD");
    exec(m_db, "DELETE FROM TIPOINT");
    // All three rows share the code 'x', which a unique index on the code would refuse, so they
    // can only go in after the drop above.
    for (const char* d : {"Visita", "Telefonata", "Visita"})
        exec(m_db, "INSERT INTO TIPOINT (COD, DESCR) VALUES ('x', ?)", {QString::fromLatin1(d)});
    // Covers each way an activity can refer to a type: one match, two matches, a description that
    // is not in the table, and null.
    for (const auto& [client, type] : std::initializer_list<std::pair<const char*, const char*>>{
             {"C1", "Telefonata"}, {"C2", "Visita"}, {"C3", "Sparita"}, {"C4", nullptr}})
        exec(m_db, "INSERT INTO NOTECLI (CODCLI, TIPO) VALUES (?, ?)",
             {QString::fromLatin1(client), type ? QVariant(QString::fromLatin1(type)) : QVariant()});
    CodificaTipiAttivita(m_db);
    CodificaTipiAttivita(m_db);  // the index is there now: nothing again
    // Codes follow the alphabetical order of the descriptions: Telefonata gets 001 and the two
    // Visita rows 002 and 003. Repeated descriptions are not merged, and 000 is added for the
    // unknown type.
    EXPECT_EQ(column(m_db, "SELECT COD, DESCR FROM TIPOINT ORDER BY COD"),
              QStringList({QStringLiteral("000|Attività sconosciuta"), "001|Telefonata",
                           "002|Visita", "003|Visita"}));
    ASSERT_TRUE(m_db.findIndex("TIPOINT", "KEY"));
    EXPECT_TRUE(m_db.findIndex("TIPOINT", "KEY")->unique);
    const QStringList activities = column(m_db, "SELECT CODCLI, TIPO FROM NOTECLI ORDER BY CODCLI");
    ASSERT_EQ(activities.size(), 4);
    EXPECT_EQ(activities[0], "C1|001");
    // Visita stands under two codes and nothing in the activity tells them apart, so either is
    // accepted.
    EXPECT_TRUE(activities[1] == "C2|002" || activities[1] == "C2|003") << activities[1].toStdString();
    // Both a description without a type and a null end at 000, so no activity is left without a
    // valid code.
    EXPECT_EQ(activities[2], "C3|000");
    EXPECT_EQ(activities[3], "C4|000");
    (void)cod;
}

TEST_F(OldArchiveTest, EmptyActivityTypesGetTheUnknownOne)
{
    m_db.dropIndex("TIPOINT", "KEY");
    exec(m_db, "DELETE FROM TIPOINT");
    exec(m_db, "INSERT INTO NOTECLI (CODCLI, TIPO) VALUES ('C1', 'Visita')");
    CodificaTipiAttivita(m_db);
    // The unknown type is added even when there is nothing to number, because activities without a
    // match need a row to point to.
    EXPECT_EQ(column(m_db, "SELECT COD FROM TIPOINT"), QStringList({"000"}));
    EXPECT_EQ(column(m_db, "SELECT TIPO FROM NOTECLI"), QStringList({"000"}));
}

TEST_F(OldArchiveTest, KeyedActivityTypesLeftAlone)
{
    exec(m_db, "DELETE FROM TIPOINT");
    // KEY is still there, so the code must stay "7"; a step that ran again would renumber it and
    // cut the activities off from it.
    exec(m_db, "INSERT INTO TIPOINT (COD, DESCR) VALUES ('7', 'Visita')");
    CodificaTipiAttivita(m_db);
    EXPECT_EQ(column(m_db, "SELECT COD, DESCR FROM TIPOINT"), QStringList({"7|Visita"}));
}

TEST_F(OldArchiveTest, RepeatedClientCodesMadeUnique)
{
    // Comes before the inserts, which store codes that a unique index would refuse.
    plainClientIndex();
    // C1, C1 and c1 count as the same code, since case is ignored. Only the first row entered,
    // Primo, is kept, and the client with the empty code is removed because nothing uses it.
    for (const auto& [code, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"C1", "Primo"}, {"C1", "Secondo"}, {"c1", "Terzo"}, {"", "Vuoto"}, {"C2", "Altro"}})
        exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES (?, ?)",
             {QString::fromLatin1(code), QString::fromLatin1(name)});
    RendiUnicoCodiceClienti(m_db);
    RendiUnicoCodiceClienti(m_db);  // unique now: nothing again
    EXPECT_EQ(column(m_db, "SELECT CODICE, RAGSOC FROM CLIENTI ORDER BY CODICE"),
              QStringList({"C1|Primo", "C2|Altro"}));
    expectIndexAsDefined("CLIENTI", "CLICOD");
}

TEST_F(OldArchiveTest, EmptyClientCodeInUseStopsTheStep)
{
    plainClientIndex();
    exec(m_db, "INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('', 'Cliente senza codice')");
    // This activity refers to the empty code. Removing the client would leave it without an owner,
    // so the step must stop instead of deleting as in the test above.
    exec(m_db, "INSERT INTO NOTECLI (CODCLI, TIPO) VALUES ('', '000')");
    try {
        RendiUnicoCodiceClienti(m_db);
        // FAIL records the failure and returns; it throws nothing the handler below would catch,
        // so a missing error cannot pass unnoticed.
        FAIL() << "the step must stop";
    } catch (const vb::Error& e) {
        // The message has to name the client, so that the user can find the record and give it a
        // code.
        EXPECT_NE(QString::fromStdString(e.what()).indexOf("Cliente senza codice"), -1);
    }
    // The error must come before anything is deleted.
    EXPECT_EQ(column(m_db, "SELECT COUNT(*) FROM CLIENTI"), QStringList({"1"}));
}

// The field is rebuilt with the old type, given one value, converted, and read back in the new
// type.
struct ConvertCase {
    const char* id;
    const char* table;
    const char* field;
    db::FieldType from;
    // Only text has a length here; the numeric cases pass 0.
    int fromSize;
    db::FieldType to;
    QVariant stored;
    QString expected;  // as the value reads back
};

class ConvertTypeTest : public OldArchiveTest, public ::testing::WithParamInterface<ConvertCase> {};

// 2.5 and 12.25 are exact in binary and must come back unchanged. 1.1 is not: stored as a Single
// it reads back as about 1.1000000238, so its expected text is computed through float instead of
// written as "1.1".
const ConvertCase kConversions[] = {
    {"single_stays", "PRODOTTI", "COSTO", db::FieldType::Single, 0, db::FieldType::Single,
     QVariant(2.5), "2.5"},
    {"double_to_single_rounds_as_float", "DETT_MAG", "PREZZO", db::FieldType::Double, 0,
     db::FieldType::Single, QVariant(1.1), QString::number(double(float(1.1)), 'g', 17)},
    {"text_to_memo_keeps_every_character", "CLIENTI", "MODCHIU", db::FieldType::Text, 255,
     db::FieldType::Memo, QVariant(QString(255, u'x')), QString(255, u'x')},
    {"single_to_double", "NOTECLI", "COSTO", db::FieldType::Single, 0, db::FieldType::Double,
     QVariant(12.25), "12.25"},
};

TEST_P(ConvertTypeTest, ValuesCarriedOverToTheNewType)
{
    const ConvertCase& c = GetParam();
    const QString table = QString::fromLatin1(c.table);
    const QString field = QString::fromLatin1(c.field);
    // The field may be indexed in the current archive, and its indexes have to go before the field
    // is dropped.
    dropIndexesOn(m_db, c.table, c.field);
    m_db.dropField(table, field);
    db::Field old;
    old.name = field;
    old.type = c.from;
    old.size = c.fromSize;
    old.allowZeroLength = true;
    m_db.addField(table, old);
    exec(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, field), {c.stored});
    ConvertiTipoCampo(m_db, table, field, c.to);
    const db::TableDef def = m_db.tableDef(table);
    EXPECT_EQ(def.field(field)->type, c.to);
    const QVariant value = m_db.openRecordset(QStringLiteral("SELECT %1 FROM %2").arg(field, table),
                                              db::RecordsetType::Snapshot).value(0);
    if (c.to == db::FieldType::Memo)
        EXPECT_EQ(value.toString(), c.expected);
    else  // numbers compared to the last digit a double holds
        EXPECT_EQ(QString::number(value.toDouble(), 'g', 17),
                  QString::number(c.expected.toDouble(), 'g', 17));
}

INSTANTIATE_TEST_SUITE_P(Types, ConvertTypeTest, ::testing::ValuesIn(kConversions),
    [](const auto& info) { return std::string(info.param.id); });

TEST_F(OldArchiveTest, ConvertedFieldKeepsItsIndexAndRefusesTextThatIsNoNumber)
{
    // An indexed text field turned into a number: its index made again around the rebuild.
    db::Field code;
    // The type is not set: a new field is text by default, as the last check of this test confirms
    // for its copy ALTRO.
    code.name = "NUMERO";
    code.size = 10;
    code.allowZeroLength = true;
    m_db.addField("RUBRICA", code);
    db::Index ix;
    ix.name = "NUMERO";
    ix.fields.push_back({"NUMERO", false});
    m_db.createIndex("RUBRICA", ix);
    exec(m_db, "INSERT INTO RUBRICA (COGNOME, NUMERO) VALUES ('Rossi', '12')");
    ConvertiTipoCampo(m_db, "RUBRICA", "NUMERO", db::FieldType::Long);
    EXPECT_EQ(m_db.tableDef("RUBRICA").field("NUMERO")->type, db::FieldType::Long);
    // Finding the index after the change shows that the conversion puts it back by itself; the
    // caller does not have to recreate it.
    EXPECT_TRUE(m_db.findIndex("RUBRICA", "NUMERO"));
    EXPECT_EQ(column(m_db, "SELECT NUMERO FROM RUBRICA"), QStringList({"12"}));

    db::Field other = code;
    other.name = "ALTRO";
    m_db.addField("RUBRICA", other);
    // Without a WHERE clause this reaches the Rossi row, giving the conversion a value it cannot
    // turn into a number.
    exec(m_db, "UPDATE RUBRICA SET ALTRO='abc'");
    try {
        ConvertiTipoCampo(m_db, "RUBRICA", "ALTRO", db::FieldType::Double);
        FAIL() << "a text that is no number must stop the change";
    } catch (const vb::Error& e) {
        // The message must carry both the place (RUBRICA.ALTRO) and the offending value, or the
        // user could not find what to correct.
        EXPECT_NE(QString::fromStdString(e.what()).indexOf("RUBRICA.ALTRO"), -1) << e.what();
        EXPECT_NE(QString::fromStdString(e.what()).indexOf("abc"), -1) << e.what();
    }
    // A refused conversion leaves the field in its old type, not half changed.
    EXPECT_EQ(m_db.tableDef("RUBRICA").field("ALTRO")->type, db::FieldType::Text);
}

TEST_F(OldArchiveTest, PlansAndGreigeTablesMadeWhenMissing)
{
    m_db.dropTable("IMPGREG");
    m_db.dropTable("PIANIFICAZIONI");
    // The first round creates both tables; the second finds them and must leave them as they are.
    for (int i = 0; i < 2; ++i) {
        CreaTabellaImpGreg(m_db);
        CreaTabellaPianificazioni(m_db);
    }
    const db::TableDef greige = m_db.tableDef("IMPGREG");
    ASSERT_EQ(greige.fields.size(), 38u);
    // Spot checks on position: METRO1 has index 2 and CONS12 the last of the 38, index 37, so a
    // field inserted or lost between them shows up.
    EXPECT_EQ(greige.fields[2].name, "METRO1");
    EXPECT_EQ(greige.fields[37].name, "CONS12");
    EXPECT_EQ(greige.field("ENTRO7")->type, db::FieldType::Date);
    EXPECT_TRUE(greige.indexes.empty());
    const db::TableDef plans = m_db.tableDef("PIANIFICAZIONI");
    EXPECT_EQ(plans.fields.size(), 7u);
    ASSERT_NE(plans.index("KEY"), nullptr);
    EXPECT_TRUE(plans.index("KEY")->unique);
}

TEST_F(OldArchiveTest, EveryTextAcceptsTheEmptyTextAndHistoryIndexesOnce)
{
    for (const char* t : {"RUBRICA", "TIPISCA"}) {
        for (const db::Field& f : m_db.tableDef(t).fields) {
            if (f.type != db::FieldType::Text)
                continue;
            // alterField takes a whole field definition, so a copy is changed in one flag and
            // keeps its name, type and size.
            db::Field refusing = f;
            refusing.allowZeroLength = false;
            m_db.alterField(t, f.name, refusing);
        }
    }
    ConsentiTestiVuoti(m_db);
    for (const char* t : {"RUBRICA", "TIPISCA"})
        for (const db::Field& f : m_db.tableDef(t).fields)
            if (f.type == db::FieldType::Text) {
                EXPECT_TRUE(f.allowZeroLength) << t << '.' << f.name.toStdString();
            }

    // Only codcli is removed, so the step has an index to make again; the second call then meets
    // both indexes and must not try to create them twice.
    m_db.dropIndex("STORCLI", "codcli");
    CreaIndiciStorCli(m_db);
    CreaIndiciStorCli(m_db);
    EXPECT_TRUE(m_db.findIndex("STORCLI", "codcli"));
    EXPECT_TRUE(m_db.findIndex("STORCLI", "STORCLI2"));
}

}  // namespace
}  // namespace ordivo::schema
