// The structure comparison on crafted definitions, the problem codes and their rows, and the
// corrections on real archives of the run's engine compared with a master file.
#include "tools/mendalo/FrmPrincLogic.h"
#include "tools/mendalo/FrmRepairLogicCorrStruttura.h"
#include "tools/mendalo/FrmRepairLogicStruttura.h"
#include "tools/mendalo/FrmRepairLogicTask.h"

#include "MendaloFixture.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::mendalo {
namespace {

using db::FieldType;

// Compares a table of the master with the same table of an archive, turns each difference into a
// short code, and corrects the archive from those codes. A code such as LEN>DESCR#50 travels in
// the task's parameters, AttivaCorrezioneStruttura makes a row from it, and
// GestisciCorrezioneStruttura carries out the ticked rows. The first tests use definitions built
// in memory; the later ones change real tables and compare again to see that the difference is
// gone. Parameter 0 of a task is the table, parameter 1 the last slot in use, and slots 2 to 10
// hold the codes.
db::Field campo(const char* nome, FieldType tipo, int size = 0, bool contatore = false)
{
    db::Field f;
    f.name = QString::fromLatin1(nome);
    f.type = tipo;
    f.size = size;
    f.autoIncrement = contatore;
    // Texts and memos accept an empty string by default here; a case that needs the opposite
    // switches it off itself.
    f.allowZeroLength = tipo == FieldType::Text || tipo == FieldType::Memo;
    return f;
}

// The fields keep the order given and are ascending; a case that needs a descending field or other
// flags sets them afterwards.
db::Index indice(const char* nome, std::initializer_list<const char*> campi, bool unico = false)
{
    db::Index ix;
    ix.name = QString::fromLatin1(nome);
    for (const char* c : campi)
        ix.fields.push_back({QString::fromLatin1(c), false});
    ix.unique = unico;
    return ix;
}

// The master's table of the cases: every kind of item the comparison looks at.
db::TableDef tabellaBase()
{
    db::TableDef t;
    t.name = QStringLiteral("PROVA");
    // The order matters: differences are expected in the order of the master's fields, and several
    // cases remove a field by its position, 4 for NOTE and 5 for DATA.
    t.fields = {campo("ID", FieldType::Long, 4, true), campo("CODCLI", FieldType::Text, 10),
                campo("DESCR", FieldType::Text, 50), campo("NUM", FieldType::Long, 4),
                campo("NOTE", FieldType::Memo), campo("DATA", FieldType::Date, 8)};
    // IDX2 has two fields so that a case can take away its last one and leave an index that exists
    // but is incomplete.
    t.indexes = {indice("IDX1", {"CODCLI"}), indice("IDX2", {"CODCLI", "DATA"})};
    t.properties = {{QStringLiteral("Descrizione"), FieldType::Text, QStringLiteral("Prova")}};
    return t;
}

// One comparison and its expected outcome. cambia receives two equal copies of the base table and
// makes them differ; codici and dettaglio are what the task must then hold, in the same order.
struct CasoConfronto {
    const char* id;
    std::function<void(db::TableDef& master, db::TableDef& archivio)> cambia;
    bool manca = false;  // the archive has no such table
    QStringList codici;
    const char* dettaglio;
};

// The value after # is the master's, the one to restore, while the detail gives both: DESCR cut to
// 30 yields LEN>DESCR#50 and the text 30 instead of 50. With no difference the list stays empty
// and the detail holds the success message.
const CasoConfronto kConfronti[] = {
    {"same", [](db::TableDef&, db::TableDef&) {}, false, {}, "Controllo superato con successo"},
    {"missing_table", [](db::TableDef&, db::TableDef&) {}, true, {"NO-TAB>"},
     "La tabella PROVA è mancante"},
    {"text_shorter", [](db::TableDef&, db::TableDef& a) { a.field("DESCR")->size = 30; }, false,
     {"LEN>DESCR#50"}, "Lunghezza del campo DESCR non è corretta (30 anzichè 50)\r\n"},
    // type, size and attributes all differ: only the type is told
    {"type_only",
     [](db::TableDef&, db::TableDef& a) { *a.field("NUM") = campo("NUM", FieldType::Text, 20); },
     false, {"TIPO>NUM#4"}, "Tipo del campo NUM non è corretto (10 anzichè 4)\r\n"},
    {"len_then_attr",
     [](db::TableDef&, db::TableDef& a) {
         a.field("DESCR")->size = 40;
         // Length and attributes are separate findings, so one field can give two codes. Switching
         // the counter on raises the attribute number by 16, from 34 to 50, just as losing it
         // lowers that of ID from 49 to 33.
         a.field("DESCR")->autoIncrement = true;
     },
     false, {"LEN>DESCR#50", "ATTR>DESCR#34"},
     "Lunghezza del campo DESCR non è corretta (40 anzichè 50)\r\n"
     "Gli attributi del campo DESCR non sono coretti (50 anzichè 34)\r\n"},
    {"counter_lost", [](db::TableDef&, db::TableDef& a) { a.field("ID")->autoIncrement = false; },
     false, {"ATTR>ID#49"}, "Gli attributi del campo ID non sono coretti (33 anzichè 49)\r\n"},
    {"number_memo_other_size",
     [](db::TableDef&, db::TableDef& a) {
         // Only the sizes differ here, 2 against 4 for the number and 100 against 0 for the memo,
         // and neither is reported: a length counts for a text field, not for these two.
         a.field("NUM")->size = 2;
         a.field("NOTE")->size = 100;
     },
     false, {}, "Controllo superato con successo"},
    {"archive_extras",
     [](db::TableDef&, db::TableDef& a) {
         // Put in front, so that every other field moves by one position. The check still passes,
         // which shows that fields are matched by name and that what only the archive has is not a
         // difference.
         a.fields.insert(a.fields.begin(), campo("ALTRO", FieldType::Text, 5));
         a.indexes.push_back(indice("IDX9", {"ALTRO"}));
         a.index("IDX1");
         a.properties.push_back({QStringLiteral("Extra"), FieldType::Text, QStringLiteral("x")});
     },
     false, {}, "Controllo superato con successo"},
    {"missing_field", [](db::TableDef&, db::TableDef& a) { a.fields.erase(a.fields.begin() + 4); },
     false, {"NO-FLD>NOTE"}, "Il Campo NOTE è mancante\r\n"},
    // its fields are not looked at
    {"missing_index",
     [](db::TableDef&, db::TableDef& a) { a.indexes.erase(a.indexes.begin() + 1); },
     false, {"NO-IDX>IDX2"}, "L'indice IDX2 è mancante\r\n"},
    {"index_lacks_field", [](db::TableDef&, db::TableDef& a) { a.indexes[1].fields.pop_back(); },
     false, {"NO-FLDIDX>IDX2#DATA"}, "Il campo DATAdell'indice IDX2 è mancante\r\n"},
    {"missing_property", [](db::TableDef&, db::TableDef& a) { a.properties.clear(); }, false,
     {"NO-PROP>Descrizione"}, "La proprietà Descrizione è mancante\r\n"},
    {"ignored_properties",
     [](db::TableDef& m, db::TableDef&) {
         // These three are missing from the archive, yet give no NO-PROP code, unlike Descrizione
         // in the case above.
         for (const char* p : {"Orientation", "OrderByOn", "RowHeight"})
             m.properties.push_back({QString::fromLatin1(p), FieldType::Long, 0});
     },
     false, {}, "Controllo superato con successo"},
    {"order_kept_across_kinds",
     [](db::TableDef&, db::TableDef& a) {
         // The changes are made from properties back to fields, the reverse of the order expected,
         // so the codes follow the order of the comparison: fields, then indexes, then properties.
         a.properties.clear();
         a.indexes.erase(a.indexes.begin());
         a.fields.erase(a.fields.begin() + 5);
         a.field("DESCR")->size = 20;
     },
     false, {"LEN>DESCR#50", "NO-FLD>DATA", "NO-IDX>IDX1", "NO-PROP>Descrizione"},
     "Lunghezza del campo DESCR non è corretta (20 anzichè 50)\r\nIl Campo DATA è mancante\r\n"
     "L'indice IDX1 è mancante\r\nLa proprietà Descrizione è mancante\r\n"},
};

class Confronto : public ::testing::TestWithParam<CasoConfronto> {};

// Runs the comparison on a task that already carries an old code, then checks the codes, their
// count, the state and the detail together, since later steps read each of them.
TEST_P(Confronto, CodesAndDetailInTheOrderFound)
{
    const CasoConfronto& c = GetParam();
    db::TableDef m = tabellaBase(), a = tabellaBase();
    c.cambia(m, a);
    ElencoTask elenco;
    elenco.AggiungiTask(QStringLiteral("x"), QStringLiteral("ST"), {QStringLiteral("PROVA")});
    // Codes of an earlier comparison never survive a new one.
    DatiTask& task = elenco.taskDellaRiga(0);
    // Lands in slot 2. If the comparison did not reset the task, this code would still be there in
    // the cases that expect none.
    AggiungiErroreStruttura(task, QStringLiteral("NO-FLD>VECCHIO"));
    // A null archive table is how a missing one is passed; the edited copy is then ignored.
    confrontaStruttura(m, c.manca ? nullptr : &a, elenco, 0);
    QStringList codici;
    // Reads one slot more than the codes expected, so that a surplus one is seen: with two
    // expected, slots 2, 3 and 4 are read. Slot 10 is the last that can hold a code.
    for (int i = 2; i < 2 + int(c.codici.size()) + 1 && i <= 10; ++i)
        if (!task.parametro(i).isEmpty())
            codici << task.parametro(i);
    EXPECT_EQ(codici, c.codici);
    // The counter starts at 1, not 0, because it names the last slot in use: no codes give 1, four
    // codes give 5.
    EXPECT_EQ(task.parametro(1), QString::number(c.codici.size() + 1));
    EXPECT_EQ(task.Stato,
              c.codici.isEmpty() ? QStringLiteral("VER_OK") : QStringLiteral("VER_PRB"));
    EXPECT_EQ(task.Dettaglio, QString::fromUtf8(c.dettaglio));
}

INSTANTIATE_TEST_SUITE_P(StrutturaTabella, Confronto, ::testing::ValuesIn(kConfronti),
                         [](const auto& info) { return std::string(info.param.id); });

// Twelve fields are missing, but the slots take nine. F1 to F9 fill slots 2 to 10; F10 finds no
// room, so the comparison ends there without a code or a detail line for it.
TEST(StrutturaTabella, TheTenthDifferenceStopsWithNineCodesAndNineLines)
{
    db::TableDef m = tabellaBase(), a = tabellaBase();
    for (int i = 1; i <= 12; ++i) {
        m.fields.push_back(campo("", FieldType::Long, 4));
        // The name is set afterwards because campo takes a plain C string and the number is built
        // at run time.
        m.fields.back().name = QStringLiteral("F%1").arg(i);
    }
    ElencoTask elenco;
    elenco.AggiungiTask(QStringLiteral("x"), QStringLiteral("ST"), {QStringLiteral("PROVA")});
    confrontaStruttura(m, &a, elenco, 0);
    const DatiTask& task = elenco.taskDellaRiga(0);
    EXPECT_EQ(task.parametro(1), QStringLiteral("10"));
    EXPECT_EQ(task.parametro(10), QStringLiteral("NO-FLD>F9"));
    EXPECT_EQ(task.Stato, QStringLiteral("VER_PRB"));
    EXPECT_EQ(task.Dettaglio.count(QStringLiteral("\r\n")), 9);
    EXPECT_FALSE(task.Dettaglio.contains(QStringLiteral("F10")));
    // A full task refuses a further code by returning false, which tells the comparison to stop.
    EXPECT_FALSE(AggiungiErroreStruttura(elenco.taskDellaRiga(0), QStringLiteral("NO-FLD>X")));
    // Each stored code becomes a row, so one round corrects at most nine differences; the rest
    // show up when the table is compared again.
    EXPECT_EQ(AttivaCorrezioneStruttura(task).size(), 9u);
}

// One question put to a code: cosa names the part wanted, parte is the text expected, empty when
// the code has no such part.
struct CasoCodice {
    const char* id;
    const char* codice;
    const char* cosa;
    const char* parte;
};

// The kind stands before >, and what follows depends on it. In NO-FLDIDX>IDX1#CODCLI the first
// name is the index and the second the field, while in LEN>DESCR#60 the first is the field and the
// second its length. Asking for a part that the kind lacks, or for an unknown one, gives an empty
// text and not a neighbouring part.
const CasoCodice kCodici[] = {
    {"fldidx_index", "NO-FLDIDX>IDX1#CODCLI", "INDICE", "IDX1"},
    {"fldidx_field", "NO-FLDIDX>IDX1#CODCLI", "CAMPO", "CODCLI"},
    {"len_kind", "LEN>DESCR#60", "CODICE", "LEN"},
    {"len_field", "LEN>DESCR#60", "CAMPO", "DESCR"},
    {"len_size", "LEN>DESCR#60", "LUNGHEZZA", "60"},
    {"len_no_type", "LEN>DESCR#60", "TIPO", ""},
    {"len_no_index", "LEN>DESCR#60", "INDICE", ""},
    {"len_no_attr", "LEN>DESCR#60", "ATTRIBUTO", ""},
    {"len_no_prop", "LEN>DESCR#60", "PROPRIETA", ""},
    {"attr", "ATTR>ID#49", "ATTRIBUTO", "49"},
    {"tipo", "TIPO>NUM#4", "TIPO", "4"},
    {"fld", "NO-FLD>NOTE", "CAMPO", "NOTE"},
    {"idx", "NO-IDX>IDX2", "INDICE", "IDX2"},
    {"prop", "NO-PROP>Descrizione", "PROPRIETA", "Descrizione"},
    {"tab_kind_only", "NO-TAB>", "CAMPO", ""},
    {"unknown_part", "LEN>DESCR#60", "ALTRO", ""},
};

class Codici : public ::testing::TestWithParam<CasoCodice> {};

TEST_P(Codici, RicavaDatoDaCodGivesTheNamedPart)
{
    const CasoCodice& c = GetParam();
    EXPECT_EQ(RicavaDatoDaCod(QString::fromLatin1(c.cosa), QString::fromLatin1(c.codice)),
              QString::fromUtf8(c.parte));
}

INSTANTIATE_TEST_SUITE_P(RicavaDatoDaCod, Codici, ::testing::ValuesIn(kCodici),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(AttivaCorrezioneStruttura, RowsReadAsTheCorrectionTheyMake)
{
    DatiTask task;
    // Only the table's name, without the counter, as a task is before its first comparison.
    // Reading the codes must cope with the missing parameter.
    task.P = {QStringLiteral("CLIENTI")};
    EXPECT_TRUE(AttivaCorrezioneStruttura(task).empty());  // never compared
    // The counter at 1 is the state after a comparison that found nothing, so there is still no
    // row to make.
    task.P << QStringLiteral("1");
    EXPECT_TRUE(AttivaCorrezioneStruttura(task).empty());
    // One code of each kind, eight in all, which fits the nine slots; the counter ends at 9.
    for (const char* c : {"NO-TAB>", "NO-FLD>NOTE", "LEN>DESCR#60", "ATTR>ID#49", "TIPO>NUM#12",
                          "NO-IDX>IDX2", "NO-FLDIDX>IDX1#CODCLI", "NO-PROP>Descrizione"})
        ASSERT_TRUE(AggiungiErroreStruttura(task, QString::fromLatin1(c)));
    const std::vector<RigaStruttura> righe = AttivaCorrezioneStruttura(task);
    QStringList testi;
    for (const RigaStruttura& r : righe) {
        testi << r.testo;
        EXPECT_EQ(r.stato, QStringLiteral("Da Eseguire"));
        EXPECT_EQ(r.icona, QStringLiteral("DA_ESEGUIRE"));
        // Rows start ticked, so a run corrects everything found unless the user takes a tick away.
        EXPECT_TRUE(r.spuntata);
    }
    EXPECT_EQ(testi, QStringList({"Aggiunta tabella CLIENTI", "Aggiunta Campo NOTE",
                                  "Correzione Lunghezza Campo DESCR a 60",
                                  "Correzione Attributi Campo ID a 49",
                                  "Correzione Tipo Campo NUM a 12", "Aggiunta Indice IDX2",
                                  "Aggiunta Campo CODCLI all'indice IDX1",
                                  "Aggiunta Proprieta Descrizione"}));
    // The row keeps its code next to the readable text, since the correction is later made from
    // the code.
    EXPECT_EQ(righe.at(2).codice, QStringLiteral("LEN>DESCR#60"));
}

// Corrections on the run's archive, against a master file holding the crafted table.
class CorrezioneStruttura : public test::MendaloTest {
protected:
    void SetUp() override
    {
        // An override replaces the fixture's own SetUp, so it has to be called by hand, and it
        // comes before the master is created in the test's folder.
        MendaloTest::SetUp();
        m_master = db::Database::create(m_dir.file(QStringLiteral("esempio.db")));
    }
    // The table in both, the archive's shaped by cambia, with rows.
    void prepara(const std::function<void(db::TableDef&)>& cambia,
                 const QList<QVariantList>& righe = {})
    {
        db::TableDef t = tabellaBase();
        // IDX1 on CODCLI becomes the primary key in both tables; its value is what a refusal later
        // uses to name a row.
        t.indexes.front().primary = true;
        m_master.createTable(t);
        // Called after the master's table is made, so that only the archive's differs.
        cambia(t);
        m_db.createTable(t);
        // Rows give CODCLI, DESCR and NUM in this order. ID is left to the counter, so a case that
        // switches the counter off has to insert its own rows.
        for (const QVariantList& r : righe)
            m_db.execute(QStringLiteral("INSERT INTO PROVA (CODCLI, DESCR, NUM) VALUES (?, ?, ?)"),
                         db::ExecuteMode::FailOnError, r);
    }
    // The values of one column as texts, in the order of CODCLI. That order does not depend on how
    // the table is stored, so lists taken before and after a rebuild can be compared.
    QStringList valori(const QString& campo)
    {
        QStringList out;
        // The column name goes into the text of the query because a parameter can stand for a
        // value but not for a name.
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT %1 FROM PROVA ORDER BY CODCLI").arg(campo),
            db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
    // The task of PROVA compared once: the codes it found.
    DatiTask confronta()
    {
        ElencoTask elenco;
        elenco.AggiungiTask(QStringLiteral("x"), QStringLiteral("ST"), {QStringLiteral("PROVA")});
        StrutturaTabella(m_master, m_db, elenco, 0);
        // Returned as a copy, since the list that owns the task ends with this function.
        return elenco.taskDellaRiga(0);
    }

    db::Database m_master;
    GuardiaModifiche m_guardia;
    ordivo::test::ScriptedPrompter m_boxes;
};

const QList<QVariantList> kRighe = {{"A1", "Prima", 1}, {"B2", "Seconda", 2}, {"C3", "Terza", 3}};

TEST_F(CorrezioneStruttura, MissingTableMadeFromTheMasterThenTheCheckPasses)
{
    db::TableDef t = tabellaBase();
    t.indexes.front().primary = true;
    t.indexes.back().unique = true;
    // The master's field is given rules that a copied table must not take over: a required value
    // and a default.
    t.fields[2].required = true;
    t.fields[2].defaultValue = QStringLiteral("\"x\"");
    t.properties.clear();  // a table's properties are not copied
    m_master.createTable(t);
    // Gives the master a row, so that the count of 0 further on proves that only the structure was
    // copied. DESCR has to be filled because it is required here.
    m_master.execute(QStringLiteral("INSERT INTO PROVA (CODCLI, DESCR) VALUES ('M', 'riga')"));
    EXPECT_EQ(confronta().parametro(2), QStringLiteral("NO-TAB>"));

    ASSERT_TRUE(AggiungiTabella(m_master, m_db, QStringLiteral("PROVA")));
    const db::TableDef a = m_db.tableDef(QStringLiteral("PROVA"));
    ASSERT_EQ(a.fields.size(), t.fields.size());
    for (size_t i = 0; i < t.fields.size(); ++i) {
        EXPECT_EQ(a.fields[i].name, t.fields[i].name);
        EXPECT_EQ(a.fields[i].type, t.fields[i].type);
        EXPECT_EQ(db::fieldAttributes(a.fields[i]), db::fieldAttributes(t.fields[i]));
    }
    EXPECT_EQ(a.field("DESCR")->size, 50);
    EXPECT_TRUE(a.field("DESCR")->allowZeroLength);
    EXPECT_FALSE(a.field("DESCR")->required);  // the master's rules stay behind
    EXPECT_TRUE(a.field("DESCR")->defaultValue.isEmpty());
    ASSERT_NE(a.primaryIndex(), nullptr);
    EXPECT_EQ(a.primaryIndex()->name, QStringLiteral("IDX1"));
    EXPECT_TRUE(a.index("IDX2")->unique);
    EXPECT_EQ(conta(QStringLiteral("PROVA")), 0);
    // The new table passes although its required flag and default differ from the master's: the
    // comparison does not look at those.
    const DatiTask dopo = confronta();
    EXPECT_EQ(dopo.Stato, QStringLiteral("VER_OK"));
    EXPECT_EQ(dopo.Dettaglio, QStringLiteral("Controllo superato con successo"));

    // A table of that name now there: refused, nothing changed.
    QString motivo;
    // The reason must name the table, because it is what the user gets to read on the failed row.
    EXPECT_FALSE(AggiungiTabella(m_master, m_db, QStringLiteral("PROVA"), &motivo));
    EXPECT_TRUE(motivo.contains(QStringLiteral("PROVA")));
}

TEST_F(CorrezioneStruttura, MissingFieldIndexAndPropertyAdded)
{
    prepara([](db::TableDef& t) {
        t.fields.erase(t.fields.begin() + 4);  // NOTE
        t.indexes.pop_back();                  // IDX2
        t.properties.clear();
    }, kRighe);
    const DatiTask prima = confronta();
    // Three differences plus the starting 1.
    EXPECT_EQ(prima.parametro(1), QStringLiteral("4"));
    ASSERT_TRUE(AggiungiCampo(m_master, m_db, QStringLiteral("PROVA"), QStringLiteral("NOTE")));
    ASSERT_TRUE(AggiungiIndice(m_master, m_db, QStringLiteral("PROVA"), QStringLiteral("IDX2")));
    ASSERT_TRUE(AggiungiProprieta(m_master, m_db, QStringLiteral("PROVA"),
                                  QStringLiteral("Descrizione")));
    const db::TableDef a = m_db.tableDef(QStringLiteral("PROVA"));
    EXPECT_EQ(a.field("NOTE")->type, FieldType::Memo);
    EXPECT_TRUE(a.field("NOTE")->allowZeroLength);
    EXPECT_EQ(a.index("IDX2")->fields.size(), 2u);
    EXPECT_EQ(m_db.property(QStringLiteral("PROVA"), {}, QStringLiteral("Descrizione"))->value,
              QVariant(QStringLiteral("Prova")));
    // The rows were there before the field was added and must come through unchanged.
    EXPECT_EQ(valori(QStringLiteral("DESCR")), QStringList({"Prima", "Seconda", "Terza"}));
    EXPECT_EQ(confronta().Stato, QStringLiteral("VER_OK"));
    // A field there already: refused.
    EXPECT_FALSE(AggiungiCampo(m_master, m_db, QStringLiteral("PROVA"), QStringLiteral("NOTE")));
}

TEST_F(CorrezioneStruttura, UniqueIndexOverDuplicatesKeepsTheOldIndex)
{
    // Both rows hold x and 1 in DESCR and NUM, so the unique index that the master wants over the
    // two fields cannot be built.
    prepara([](db::TableDef&) {}, {{"A1", "x", 1}, {"A2", "x", 1}});
    m_master.execute(QStringLiteral("DROP INDEX IDX2 ON PROVA"));
    m_master.execute(QStringLiteral("CREATE UNIQUE INDEX IDX2 ON PROVA (DESCR, NUM)"));
    m_db.execute(QStringLiteral("DROP INDEX IDX2 ON PROVA"));
    // The archive's index covers DESCR alone, so the comparison finds IDX2 present but lacking
    // NUM.
    m_db.execute(QStringLiteral("CREATE INDEX IDX2 ON PROVA (DESCR)"));
    EXPECT_EQ(confronta().parametro(2), QStringLiteral("NO-FLDIDX>IDX2#NUM"));
    QString motivo;
    EXPECT_FALSE(AggiungiIndice(m_master, m_db, QStringLiteral("PROVA"), QStringLiteral("IDX2"),
                                &motivo));
    EXPECT_FALSE(motivo.isEmpty());
    const db::TableDef a = m_db.tableDef(QStringLiteral("PROVA"));
    ASSERT_NE(a.index("IDX2"), nullptr);
    // An index that lacks a field has to be replaced. When the new one fails, the old one with its
    // single field must still be there, or a failed correction would leave the table worse than
    // before.
    ASSERT_EQ(a.index("IDX2")->fields.size(), 1u);
    EXPECT_EQ(a.index("IDX2")->fields.front().name.toUpper(), QStringLiteral("DESCR"));
}

// A new length is given by rebuilding the column, so whatever hung on the old one has to be put
// back: its values, its flags and the indexes that use it.
TEST_F(CorrezioneStruttura, WideningKeepsValuesIndexFlagsAndEmptyText)
{
    prepara([](db::TableDef& t) {
        t.field("DESCR")->size = 30;
        t.field("DESCR")->allowZeroLength = false;
        // An index with three settings away from the default, each of which the rebuild could
        // lose. The master has no IDX3, but an extra index gives no code, so the length is the
        // first finding.
        db::Index ix = indice("IDX3", {"DESCR"}, true);
        ix.ignoreNulls = true;
        ix.fields.front().descending = true;
        t.indexes.push_back(ix);
    }, kRighe);
    EXPECT_EQ(confronta().parametro(2), QStringLiteral("LEN>DESCR#50"));
    QString motivo;
    ASSERT_TRUE(ModificaLunghezzaCampo(m_db, QStringLiteral("PROVA"), QStringLiteral("DESCR"),
                                       QStringLiteral("50"), &motivo))
        << motivo.toStdString();
    const db::TableDef a = m_db.tableDef(QStringLiteral("PROVA"));
    // The rebuilt column ends up last in the table, where DESCR stood third before. That gives no
    // new difference, as fields are matched by name.
    EXPECT_EQ(a.fields.back().name, QStringLiteral("DESCR"));
    EXPECT_EQ(a.fields.back().size, 50);
    // The archive's own setting is kept, though the master allows empty texts: this correction
    // changes the length and nothing else.
    EXPECT_FALSE(a.fields.back().allowZeroLength);
    const db::Index* ix = a.index("IDX3");
    ASSERT_NE(ix, nullptr);
    EXPECT_TRUE(ix->unique);
    EXPECT_TRUE(ix->ignoreNulls);
    EXPECT_TRUE(ix->fields.front().descending);
    EXPECT_EQ(valori(QStringLiteral("DESCR")), QStringList({"Prima", "Seconda", "Terza"}));
    // Already that length: nothing to do, done.
    EXPECT_TRUE(ModificaLunghezzaCampo(m_db, QStringLiteral("PROVA"), QStringLiteral("DESCR"),
                                       QStringLiteral("50")));
    // A length that is not a number is refused.
    EXPECT_FALSE(ModificaLunghezzaCampo(m_db, QStringLiteral("PROVA"), QStringLiteral("DESCR"),
                                        QStringLiteral("cinquanta")));
}

struct CasoRifiuto {
    const char* id;
    const char* valore;
    std::function<bool(CorrezioneStruttura&, db::Database&, db::Database&, QString*)> correggi;
};

TEST_F(CorrezioneStruttura, AValueThatWouldNotFitStopsTheRebuildNamingItsRow)
{
    // Forty-five characters fit the present 50 but not the 40 asked for, and are no number either,
    // so the same row stops both corrections.
    const QString lungo = QString(45, u'x');
    const CasoRifiuto casi[] = {
        {"narrower_text", "",
         [](CorrezioneStruttura&, db::Database&, db::Database& a, QString* m) {
             return ModificaLunghezzaCampo(a, QStringLiteral("PROVA"), QStringLiteral("DESCR"),
                                           QStringLiteral("40"), m);
         }},
        {"text_to_number", "",
         [](CorrezioneStruttura&, db::Database& ms, db::Database& a, QString* m) {
             return ModificaTipoCampo(ms, a, QStringLiteral("PROVA"), QStringLiteral("DESCR"),
                                      int(FieldType::Long), m);
         }},
    };
    prepara([](db::TableDef&) {}, {{"A1", "Prima", 1}, {"B2", lungo, 2}});
    // Both cases run on the same archive, so the second also depends on the first refusal having
    // changed nothing.
    for (const CasoRifiuto& c : casi) {
        SCOPED_TRACE(c.id);
        QString motivo;
        EXPECT_FALSE(c.correggi(*this, m_master, m_db, &motivo));
        EXPECT_TRUE(motivo.contains(QStringLiteral("PROVA.DESCR"))) << motivo.toStdString();
        // The reason points to the row through its primary key, so that the user can find the
        // value that is in the way.
        EXPECT_TRUE(motivo.contains(QStringLiteral("CODCLI=")) ) << motivo.toStdString();
        const db::TableDef a = m_db.tableDef(QStringLiteral("PROVA"));
        EXPECT_EQ(a.field("DESCR")->type, FieldType::Text);
        EXPECT_EQ(a.field("DESCR")->size, 50);
        // Positions count from 0. Still at 2, the column was not rebuilt, since a rebuild would
        // have moved it to the end.
        EXPECT_EQ(a.fieldPosition(QStringLiteral("DESCR")), 2);
        EXPECT_EQ(valori(QStringLiteral("DESCR")), QStringList({"Prima", lungo}));
    }
}

TEST_F(CorrezioneStruttura, ANumberTooLongForTheMastersTextIsRefused)
{
    prepara([](db::TableDef&) {}, {{"A1", "x", 12345}});
    // Only the master is changed, after both tables were made: it now wants NUM as a text of 3
    // characters, and the archive's 12345 needs 5. A change of type must check the length of the
    // converted value, not just whether it converts.
    db::Field f = *m_master.tableDef(QStringLiteral("PROVA")).field(QStringLiteral("NUM"));
    f.type = FieldType::Text;
    f.size = 3;
    m_master.alterField(QStringLiteral("PROVA"), QStringLiteral("NUM"), f);
    QString motivo;
    EXPECT_FALSE(ModificaTipoCampo(m_master, m_db, QStringLiteral("PROVA"), QStringLiteral("NUM"),
                                   int(FieldType::Text), &motivo));
    EXPECT_FALSE(motivo.isEmpty());
    EXPECT_EQ(m_db.tableDef(QStringLiteral("PROVA")).field(QStringLiteral("NUM"))->type,
              FieldType::Long);
    EXPECT_EQ(valori(QStringLiteral("NUM")), QStringList{QStringLiteral("12345")});
}

TEST_F(CorrezioneStruttura, TypeAndCounterChangesKeepEveryValue)
{
    // No rows are passed to prepara: with the counter off nothing would fill ID, so the loop below
    // inserts the rows with their own numbers.
    prepara([](db::TableDef& t) {
        t.field("NOTE")->type = FieldType::Text;
        t.field("NOTE")->size = 50;
        t.field("ID")->autoIncrement = false;
    });
    int n = 0;
    // ID gets 10, 20 and 30. The gaps matter: numbers given out anew would be 1, 2 and 3, so the
    // check further on can tell kept values from new ones.
    for (const QVariantList& r : kRighe)
        m_db.execute(QStringLiteral("INSERT INTO PROVA (ID, CODCLI, DESCR, NOTE) "
                                    "VALUES (?, ?, ?, ?)"),
                     db::ExecuteMode::FailOnError, {++n * 10, r[0], r[1], r[1]});
    const DatiTask prima = confronta();
    // ID comes before NOTE in the master's fields, so its code is in slot 2. The corrections below
    // are made in the opposite order.
    EXPECT_EQ(prima.parametro(2), QStringLiteral("ATTR>ID#49"));
    EXPECT_EQ(prima.parametro(3), QStringLiteral("TIPO>NOTE#12"));
    QString motivo;
    ASSERT_TRUE(ModificaTipoCampo(m_master, m_db, QStringLiteral("PROVA"), QStringLiteral("NOTE"),
                                  12, &motivo)) << motivo.toStdString();
    ASSERT_TRUE(ModificaAttributoCampo(m_db, QStringLiteral("PROVA"), QStringLiteral("ID"),
                                       QStringLiteral("49"), &motivo)) << motivo.toStdString();
    const db::TableDef a = m_db.tableDef(QStringLiteral("PROVA"));
    EXPECT_EQ(a.field("NOTE")->type, FieldType::Memo);
    EXPECT_TRUE(a.field("NOTE")->allowZeroLength);
    EXPECT_TRUE(a.field("ID")->autoIncrement);
    // Both columns were rebuilt and ID was the second, so it is now the last.
    EXPECT_EQ(a.fields.back().name, QStringLiteral("ID"));
    EXPECT_EQ(valori(QStringLiteral("NOTE")), QStringList({"Prima", "Seconda", "Terza"}));
    EXPECT_EQ(valori(QStringLiteral("ID")), QStringList({"10", "20", "30"}));
    EXPECT_EQ(confronta().Stato, QStringLiteral("VER_OK"));
    // The counter goes on past the numbers kept.
    m_db.execute(QStringLiteral("INSERT INTO PROVA (CODCLI) VALUES ('D4')"));
    // A counter that started again from 1 would sooner or later meet a number already in use.
    EXPECT_GT(valore(QStringLiteral("SELECT ID FROM PROVA WHERE CODCLI='D4'")).toInt(), 30);
    // The attributes must suit the type of the field: 49 was accepted for this one, 50 is not.
    EXPECT_FALSE(ModificaAttributoCampo(m_db, QStringLiteral("PROVA"), QStringLiteral("ID"),
                                        QStringLiteral("50")));  // variable length on a Long
}

// Follows one row through the whole run: refused, skipped, corrected, then failed. The return
// value says whether the run could take place; how each correction ended is found in the rows.
TEST_F(CorrezioneStruttura, TheRunNeedsTheArchiveToItselfAndACopyFirst)
{
    prepara([](db::TableDef& t) { t.fields.erase(t.fields.begin() + 4); });
    const DatiTask task = confronta();
    std::vector<RigaStruttura> righe = AttivaCorrezioneStruttura(task);
    ASSERT_EQ(righe.size(), 1u);
    const ContestoCorrezione ctx{m_db, m_dir.path(), m_guardia, m_boxes};
    {
        // The second connection lives only in this block, so the archive is free again for the
        // runs that follow.
        db::Database altro = db::Database::open(m_location);
        m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("altro programma"));
        EXPECT_FALSE(GestisciCorrezioneStruttura(ctx, m_master, task, righe));
        EXPECT_EQ(righe.front().stato, QStringLiteral("Da Eseguire"));
    }
    righe.front().spuntata = false;
    // With no row ticked there is nothing to change, so no copy is made and no box is scripted.
    EXPECT_TRUE(GestisciCorrezioneStruttura(ctx, m_master, task, righe));  // nothing ticked
    EXPECT_EQ(righe.front().stato, QStringLiteral("Da Eseguire"));
    righe.front().spuntata = true;
    m_boxes.expectMsgBox(ui::vbOK, QStringLiteral("copia"));  // where the copy went
    EXPECT_TRUE(GestisciCorrezioneStruttura(ctx, m_master, task, righe));
    EXPECT_EQ(righe.front().stato, QStringLiteral("OK"));
    EXPECT_EQ(righe.front().icona, QStringLiteral("VERIFICATO_OK"));
    EXPECT_FALSE(m_guardia.copia().isEmpty());
    // The same row again fails: the field is there now.
    EXPECT_TRUE(GestisciCorrezioneStruttura(ctx, m_master, task, righe));
    EXPECT_EQ(righe.front().stato, QString::fromLatin1(kNonCorretto));
    EXPECT_EQ(righe.front().icona, QStringLiteral("PROBLEMI"));
    EXPECT_FALSE(righe.front().dettaglio.isEmpty());
    // The list made again after the check keeps the failure and says why under the detail.
    std::vector<RigaStruttura> dopo = AttivaCorrezioneStruttura(task);
    // A list made again from the codes starts with every row to be done, so the outcomes are
    // carried over from the old rows; without this the failure would vanish from view.
    riportaEsiti(dopo, righe);
    EXPECT_EQ(dopo.front().stato, QString::fromLatin1(kNonCorretto));
    // The failed row adds one line to the detail: its text, its state and its reason, closed by a
    // line break as the lines before it are.
    EXPECT_EQ(dettaglioConEsiti(QStringLiteral("Il Campo NOTE è mancante\r\n"), dopo),
              QStringLiteral("Il Campo NOTE è mancante\r\nAggiunta Campo NOTE: ")
                  + QString::fromLatin1(kNonCorretto) + QStringLiteral(". ")
                  + righe.front().dettaglio + QStringLiteral("\r\n"));
}

// The current archive reads as the master does, on either engine.
TEST_F(CorrezioneStruttura, TheCurrentArchiveMatchesTheMaster)
{
    db::Database master = db::Database::open(test::masterArchive(), {.readOnly = true});
    ElencoTask elenco;
    elenco.CaricaTask(master);
    for (int i = 0; i < int(elenco.righe.size()); ++i) {
        // The list made from the master holds other kinds of task too; only those of type ST
        // compare a structure.
        if (elenco.taskDellaRiga(i).Tipo != QLatin1String("ST"))
            continue;
        StrutturaTabella(master, m_db, elenco, i);
        EXPECT_EQ(elenco.taskDellaRiga(i).Stato, QStringLiteral("VER_OK"))
            << elenco.taskDellaRiga(i).parametro(0).toStdString() << ": "
            << elenco.taskDellaRiga(i).Dettaglio.toStdString();
    }
}

// An archive of an old version, every structure task checked and corrected until nothing is
// left: it ends as the master is, with nothing refused on the way.
struct CasoVersione {
    const char* id;
    const char* versione;
};

class ArchivioVecchio : public ::testing::TestWithParam<CasoVersione> {};

// Repeats comparison and correction as the repair window would, table by table, and asks for two
// things at the end: a round with no difference left and not one refused row on the way.
TEST_P(ArchivioVecchio, IsBroughtToTheMasterByItsStructureTasks)
{
    ordivo::test::TempFolder dir;
    settings::PathArchivi = dir.path() + QLatin1Char('/');
    const QString versione = QString::fromLatin1(GetParam().versione);
    db::Database archivio = db::Database::open(ordivo::test::archiveAtVersion(versione));
    db::Database master = db::Database::open(test::masterArchive(), {.readOnly = true});
    ElencoTask elenco;
    elenco.CaricaTask(master);
    GuardiaModifiche guardia;
    ordivo::test::ScriptedPrompter boxes;
    // One box for the whole test: the guard lives outside the rounds, so only the first correction
    // makes a copy.
    boxes.expectMsgBox(ui::vbOK, QStringLiteral("salvata una copia"));
    const ContestoCorrezione ctx{archivio, dir.path(), guardia, boxes};
    QStringList rifiutate, rimaste;
    // A table with more than nine differences needs several rounds: with twelve missing fields the
    // first adds nine and the second three. The limit of 60 ends the loop when a correction keeps
    // failing.
    for (int giro = 0; giro < 60; ++giro) {  // nine problems a table a round
        // Emptied each round, so that after the loop it describes the last round only.
        rimaste.clear();
        for (int i = 0; i < int(elenco.righe.size()); ++i) {
            // A reference, not a copy: the comparison below writes its state and codes into this
            // same task.
            const DatiTask& task = elenco.taskDellaRiga(i);
            if (task.Tipo != QLatin1String("ST"))
                continue;
            StrutturaTabella(master, archivio, elenco, i);
            if (task.Stato == QLatin1String("VER_OK"))
                continue;
            // Noted before the correction is tried, so a table leaves the list only when a later
            // comparison finds it equal.
            rimaste << task.parametro(0) + QStringLiteral(": ") + task.Dettaglio;
            std::vector<RigaStruttura> righe = AttivaCorrezioneStruttura(task);
            ASSERT_TRUE(GestisciCorrezioneStruttura(ctx, master, task, righe));
            // Refusals add up over the rounds, so one that a later round puts right still fails
            // the test.
            for (const RigaStruttura& r : righe)
                if (r.stato != QLatin1String("OK"))
                    rifiutate << task.parametro(0) + QStringLiteral(" ") + r.testo
                                     + QStringLiteral(": ") + r.dettaglio;
        }
        if (rimaste.isEmpty())
            break;
    }
    EXPECT_EQ(rimaste, QStringList());
    EXPECT_EQ(rifiutate, QStringList());
}

// The ids use underscores because a test name may hold only letters, digits and underscores, not
// the dot of the version.
const CasoVersione kVersioni[] = {{"A_41", "A.41"}, {"A_99", "A.99"}};

INSTANTIATE_TEST_SUITE_P(CorrezioneStruttura, ArchivioVecchio, ::testing::ValuesIn(kVersioni),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::mendalo
