// The invoice wizard without windows: its field lists and their rules, the load of a sheet into
// the work table with the seven checks, and the invoices written from it, over a real archive.
#include "exchange/spreadsheet/FImpFatExcelLogic.h"

#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/sheet/Worksheet.h"
#include "platform/vb/Error.h"
#include "schema/ArchiveBuilder.h"
#include "schema/SchemaDefinition.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>

namespace ordivo::exchange {
namespace {

using sheet::Cell;
using sheet::CellType;

// The cell makers below set the type tag and the value together, since the load judges a cell by
// both: a Text cell in a date column is refused, while a Text cell holding a number such as "22,5"
// is converted.
Cell num(double v) { return {CellType::Number, v}; }
Cell txt(const char* v) { return {CellType::Text, QString::fromUtf8(v)}; }
// The date is built as midnight UTC, the same form the tests use for the dates they insert into
// FATTURE, so that no local time zone can shift a day and with it the year of an invoice.
Cell day(int y, int m, int d) { return {CellType::Date, QDate(y, m, d).startOfDay(Qt::UTC)}; }
Cell none() { return {}; }

// Looks a field up by its record name and gives its zero-based place in the list, which is the row
// number the link model's methods take. List 0 is the header and any other value the invoice rows.
// A name that is not found is recorded as a test failure and gives -1, so nome must be a field of
// the chosen list.
int posizione(const FImpFatExcelLinks& m, int list, const char* nome) {
    const auto& campi = list == 0 ? m.CampiTestata() : m.CampiDettaglio();
    for (size_t i = 0; i < campi.size(); ++i)
        if (campi[i].NomeCampo == QLatin1String(nome)) return int(i);
    ADD_FAILURE() << nome;
    return -1;
}

// Builds a link model as the wizard would open it: the lists are prepared with firm F1 and
// currency EUR as presets, and then payment option 0 is applied. The option comes second because
// it puts its marks on fields that the preparation has to create first.
FImpFatExcelLinks preparato() {
    FImpFatExcelLinks m;
    m.PreparaListeCampi("F1", "Tessiture Riunite", "EUR");
    m.CmbModPag_Click(0);
    return m;
}

// Stands in for the two dialogs through which the user fixes a value. The code picker returns
// codice and writes its description through the last parameter, which is how a field can store
// "RD" and show "Rimessa". The strings are captured by value, so the callbacks remain valid after
// this function has returned.
LinkRequests richieste(QString codice, QString descr, QString testo) {
    LinkRequests r;
    r.richiestaCodice = [codice, descr](const QString&, const QString&, const QString&,
                                        const QString&, QString& d) {
        d = descr;
        return codice;
    };
    r.richiestaTesto = [testo](const QString&) { return testo; };
    return r;
}

// The link model on its own: a sheet of three columns to drop.
class InvoiceLinksTest : public ::testing::Test {
protected:
    // The area is given as first and last cell, row before column, both zero-based and inclusive:
    // rows 0 to 3 and columns 0 to 2, with the headings in row 0. Loading the columns leaves the
    // presets from preparato in place, as the first test checks.
    void SetUp() override {
        for (int c = 0; c < 3; ++c) m_sheet.setText(0, c, QStringLiteral("Col%1").arg(c + 1));
        m_links.CaricaCampiExcel(&m_sheet, {{{0, 0}, {3, 2}}}, true);
        m_links.CmbModPag_Click(0);
    }
    const LinkRow& header(const char* nome) {
        return m_links.destination(0)[size_t(posizione(m_links, 0, nome))];
    }
    sheet::Worksheet m_sheet;
    FImpFatExcelLinks m_links = preparato();
    test::ScriptedPrompter m_boxes;
    // A database that is not opened. It can be handed to fissaValore here because the code and its
    // description both come from the scripted picker.
    db::Database m_none;
};

// A mark tells where a field's value comes from: "*" and a value for a preset or fixed one, "-"
// for one taken from the client-firm terms, a column key for a link, and empty for none. A field's
// key is its list letter and its one-based place, so index 6 of the rows is W7.
TEST_F(InvoiceLinksTest, PresetsAndThePaymentOption) {
    EXPECT_EQ(m_links.destination(0).size(), 14u);
    EXPECT_EQ(m_links.destination(1).size(), 7u);
    EXPECT_EQ(header("CODDITTA").associato, "Impostato a [Tessiture Riunite]");
    EXPECT_EQ(header("CODDITTA").mark, "*F1");
    EXPECT_EQ(header("VALUTA").associato, "Impostato a [EUR]");
    EXPECT_EQ(header("CODDITTA").key, "L1");
    EXPECT_EQ(m_links.destination(1)[6].key, "W7");
    for (const char* f : {"CODAGE", "CODMODPAG"}) {
        EXPECT_EQ(header(f).mark, "-") << f;
        EXPECT_EQ(header(f).associato, kDaRelazione) << f;
    }
    const int modPag = posizione(m_links, 0, "CODMODPAG");
    // Under option 0 the payment code is bound to the client-firm terms and cannot be released,
    // while the agent, which carries the same mark, can be removed and linked to a column instead.
    EXPECT_FALSE(m_links.puoEliminare(MenuTag::DA, modPag));
    EXPECT_TRUE(m_links.puoEliminare(MenuTag::DA, posizione(m_links, 0, "CODAGE")));

    m_links.CmbModPag_Click(1);
    for (const char* f : {"CODAGE", "CODMODPAG"}) {
        EXPECT_TRUE(header(f).mark.isEmpty()) << f;
        EXPECT_TRUE(header(f).associato.isEmpty()) << f;
    }
    EXPECT_TRUE(m_links.puoFissare(MenuTag::DA, modPag));
    m_links.fissaValore(MenuTag::DA, modPag, m_none, richieste("RD", "Rimessa", {}), m_boxes);
    EXPECT_EQ(header("CODMODPAG").associato, "Fissato a [Rimessa]");
    // The fixed value is looked for in the field's record after this call, because the analysis
    // works from the records and not from the list rows shown on screen.
    m_links.CaricaListaRiepilogo();
    EXPECT_EQ(m_links.CampiTestata()[size_t(modPag)].ValoreFisso, "RD");
    // Back on the client-firm terms the fixed value goes from the record too.
    m_links.CmbModPag_Click(0);
    EXPECT_EQ(header("CODMODPAG").mark, "-");
    // The summary is not reloaded between the click and this check, so the click itself has to
    // empty the record. A value left there could reach the work table although the list shows "-".
    EXPECT_TRUE(m_links.CampiTestata()[size_t(modPag)].ValoreFisso.isEmpty());
}

// Follows one link from both of its ends. Dropping column 1 on the agent gives the field the
// column's key K2 and the column the field's key L4, and a removal started from either side has to
// clear both marks. Otherwise one list would show a link that the other no longer has.
TEST_F(InvoiceLinksTest, DropsAndRemovals) {
    const int ditta = posizione(m_links, 0, "CODDITTA");
    const int agente = posizione(m_links, 0, "CODAGE");
    // The preset firm takes no drop; once removed, the firm refuses columns with a message.
    EXPECT_FALSE(m_links.rilascia(0, ditta, 0, m_boxes));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    m_links.eliminaAssociazione(MenuTag::DA, ditta, m_boxes);
    EXPECT_TRUE(header("CODDITTA").mark.isEmpty());
    m_boxes.expectMsgBox(ui::vbOK, "Non è possibile importare Cod.Ditta.");
    EXPECT_FALSE(m_links.rilascia(0, ditta, 0, m_boxes));
    // A refused drop has to leave the column free too, so that it can still be dropped on another
    // field.
    EXPECT_TRUE(m_links.source()[0].mark.isEmpty());
    // Fixed again through the picker, shown by its name.
    m_links.fissaValore(MenuTag::DA, ditta, m_none, richieste("F2", "Lanifici", {}), m_boxes);
    EXPECT_EQ(header("CODDITTA").mark, "*F2");
    EXPECT_EQ(header("CODDITTA").associato, "Fissato a [Lanifici]");

    // "-" on the agent removed and replaced by a link; removed from the column side.
    EXPECT_FALSE(m_links.rilascia(0, agente, 1, m_boxes));
    m_links.eliminaAssociazione(MenuTag::DA, agente, m_boxes);
    EXPECT_TRUE(m_links.rilascia(0, agente, 1, m_boxes));
    EXPECT_EQ(header("CODAGE").mark, "K2");
    EXPECT_EQ(m_links.source()[1].mark, "L4");
    m_links.eliminaAssociazione(MenuTag::S, 1, m_boxes);
    EXPECT_TRUE(header("CODAGE").mark.isEmpty());
    EXPECT_TRUE(m_links.source()[1].mark.isEmpty());

    // A row field linked, then freed from the column side.
    EXPECT_TRUE(m_links.rilascia(1, 0, 2, m_boxes));
    EXPECT_EQ(m_links.source()[2].mark, "W1");
    // A field already linked to a column cannot be fixed as well, so a value has one source at a
    // time.
    EXPECT_FALSE(m_links.puoFissare(MenuTag::DB, 0));
    m_links.eliminaAssociazione(MenuTag::S, 2, m_boxes);
    EXPECT_TRUE(m_links.destination(1)[0].mark.isEmpty());
}

// Typed numbers may use a point or a comma for the decimals. The mark keeps the number with a
// comma and no grouping, while the text shown has two decimals and a point for the thousands:
// "1234,5" is stored as "*1234,5" and shown as "1.234,50".
TEST_F(InvoiceLinksTest, FixedNumbers) {
    struct Case {
        const char* typed;
        const char* mark;  // empty: refused
        const char* shown;
    };
    const Case cases[] = {
        {"5.5", "*5,5", "Fissato a [5,50]"},
        {"1234,5", "*1234,5", "Fissato a [1.234,50]"},
        {"abc", "", ""},
    };
    const int provv = posizione(m_links, 0, "PROVV_AGE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The field is freed at the start of every round. Without this the refused "abc" would be
        // checked against the mark left by the case before it, "*1234,5", instead of an empty one.
        m_links.eliminaAssociazione(MenuTag::DA, provv, m_boxes);
        if (!*c.mark) m_boxes.expectMsgBox(ui::vbOK, "Occorre immettere un valore numerico.");
        m_links.fissaValore(MenuTag::DA, provv, m_none, richieste({}, {}, c.typed), m_boxes);
        EXPECT_EQ(header("PROVV_AGE").mark, c.mark);
        EXPECT_EQ(header("PROVV_AGE").associato, c.shown);
    }
    // Fields that only take columns offer no fixing.
    for (const char* f : {"CODCLI", "DATA", "NUMFAT", "IMPORTO"})
        EXPECT_FALSE(m_links.puoFissare(MenuTag::DA, posizione(m_links, 0, f))) << f;
}

TEST_F(InvoiceLinksTest, RequiredFieldsWithAndWithoutRows) {
    m_boxes.expectMsgBox(ui::vbOK,
                         "Occorre importare o impostare necessariamente un valore per Ident. "
                         "cliente !!!");
    EXPECT_FALSE(m_links.ValidaAssociazioni(m_boxes));
    // After a refusal the model keeps the list and the row of the first missing field, which lets
    // the caller lead the user to it. Here it is the client in the header list; further down it is
    // a field of the row list.
    EXPECT_EQ(m_links.rigaMancante(), posizione(m_links, 0, "CODCLI"));
    // Client, agency, date, number linked: the header passes; the rows count only when asked.
    test::ScriptedPrompter quiet;
    sheet::Worksheet wide;
    for (int c = 0; c < 6; ++c) wide.setText(0, c, QStringLiteral("C%1").arg(c));
    m_links.CaricaCampiExcel(&wide, {{{0, 0}, {1, 5}}}, true);
    int col = 0;
    for (const char* f : {"CODCLI", "CODAGENZIA", "DATA", "NUMFAT"})
        ASSERT_TRUE(m_links.rilascia(0, posizione(m_links, 0, f), col++, quiet)) << f;
    EXPECT_TRUE(m_links.ValidaAssociazioni(quiet));
    // With the rows switched on, the same header links are no longer enough: the product code in
    // list 1 becomes required, and no column is linked to it.
    m_links.impostaDettaglio(true);
    m_boxes.expectMsgBox(ui::vbOK, "Codice prodotto !!!");
    EXPECT_FALSE(m_links.ValidaAssociazioni(m_boxes));
    EXPECT_EQ(m_links.listaMancante(), 1);
    // Links cleared: the client-firm marks, presets and fixed values stay.
    m_links.CancellaCollegamenti();
    EXPECT_TRUE(header("CODCLI").mark.isEmpty());
    EXPECT_EQ(header("CODMODPAG").mark, "-");
    EXPECT_EQ(header("CODDITTA").mark, "*F1");
}

// The analysis and the transfer over a small archive.
class InvoiceImportTest : public test::ArchiveTest {
protected:
    // The base class opens the archive that exec writes to, so it has to run first. The data is
    // uneven on purpose for the cases below: client C1 has terms with firm F1 (code X1 there,
    // payment RD, agent S1), while C2 has none and can be found just by its own code or its VAT
    // number.
    void SetUp() override {
        ArchiveTest::SetUp();
        exec("INSERT INTO VALUTE (VALUTA, NDEC, CONV, RIF) VALUES ('EUR', 2, 1, True)");
        exec("INSERT INTO VALUTE (VALUTA, NDEC, CONV) VALUES ('USD', 2, 0.5)");
        exec("INSERT INTO FORNIT (COD, RAGSOC) VALUES ('F1', 'Tessiture Riunite')");
        exec("INSERT INTO AGENZIA (COD, RAG) VALUES ('A1', 'Agenzia')");
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC, PIVA) VALUES ('C1', 'Rossi', '01234567890')");
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC, PIVA) VALUES ('C2', 'Bianchi', '0999')");
        exec("INSERT INTO CLIDITT (CODCLI, CODDIT, CODINT, PAGAM, CODAGE) VALUES "
             "('C1', 'F1', 'X1', 'RD', 'S1')");
        exec("INSERT INTO MODPAGAM (COD, DES, NSCA, IVANT, PRIMA_SOLO_IVA, MODO, GG_EXTRA, "
             "AUTOPAG, RIBA, SC1) VALUES ('RD', 'Rimessa diretta a trenta giorni', 1, False, "
             "False, True, 0, False, False, 30)");
        exec("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PROVV, PROVSUB) VALUES "
             "('P1', 'F1', 'Tessuto', 7, 2)");
        m_links = preparato();
    }
    // FailOnError turns a statement the archive refuses into an error, so a mistake in the test
    // data stops the test at its source instead of showing up later as a wrong count.
    void exec(const QString& sql, const QVariantList& p = {}) {
        m_db.execute(sql, db::ExecuteMode::FailOnError, p);
    }
    int count(const QString& sql) {
        return m_db.openRecordset(sql, db::RecordsetType::Snapshot).value(0).toInt();
    }
    // The sheet: headings, then one row per record; fields linked to its columns in order.
    void foglio(const std::vector<const char*>& campi, const std::vector<std::vector<Cell>>& righe,
                int modPag = 1) {
        // Starts from an empty sheet, so cells and results of an earlier call cannot stay behind.
        // Options that shape the links, such as ChkDett, must be set before foglio is called,
        // because it passes them on to the link model at its end.
        m_sheet = sheet::Worksheet();
        for (size_t c = 0; c < campi.size(); ++c)
            m_sheet.setText(0, int(c), QString::fromLatin1(campi[c]));
        for (size_t r = 0; r < righe.size(); ++r)
            for (size_t c = 0; c < righe[r].size(); ++c)
                m_sheet.setCell(int(r) + 1, int(c), righe[r][c]);
        // The headings take row 0, so the last row index equals the number of records: two records
        // over six columns give the area from (0, 0) to (2, 5).
        m_area = {{{0, 0}, {int(righe.size()), int(campi.size()) - 1}}};
        m_links.CaricaCampiExcel(&m_sheet, m_area, true);
        // The payment option is applied before the drops because it changes which fields accept
        // one: option 0 marks the agent and payment code "-", and a drop on them would then be
        // refused. The value goes to the link model and to the options alike, since the analysis
        // and transfer read the latter. The argument overwrites any CmbModPag a test has set
        // beforehand.
        m_links.CmbModPag_Click(modPag);
        m_opzioni.CmbModPag = modPag;
        test::ScriptedPrompter quiet;
        for (size_t c = 0; c < campi.size(); ++c) {
            // The prefix "W:" sends a column to the row list, and the two characters are skipped
            // to get the field name. "W:QTA" is dropped on QTA of list 1, "DATA" on DATA of list
            // 0. The heading in the sheet keeps the prefix.
            const bool riga = QByteArray(campi[c]).startsWith("W:");
            const char* nome = riga ? campi[c] + 2 : campi[c];
            ASSERT_TRUE(m_links.rilascia(riga ? 1 : 0, posizione(m_links, riga ? 1 : 0, nome),
                                         int(c), quiet))
                << nome;
        }
        // These two calls close the setup in this order: first whether the rows take part, then
        // the reload that brings the links just made into the records handed to the analysis.
        m_links.impostaDettaglio(m_opzioni.ChkDett);
        m_links.CaricaListaRiepilogo();
    }
    // Fixes a header value as the user would, using the one string as code, description and typed
    // text. The removal comes first because a preset such as the firm's has to go before another
    // value can take its place. Call it after foglio, which sets the payment option and would
    // otherwise undo a fixed payment code.
    void fissa(const char* nome, const char* valore) {
        test::ScriptedPrompter quiet;
        const int pos = posizione(m_links, 0, nome);
        m_links.eliminaAssociazione(MenuTag::DA, pos, quiet);
        m_links.fissaValore(MenuTag::DA, pos, m_db, richieste(valore, valore, valore), quiet);
        m_links.CaricaListaRiepilogo();
    }
    // Runs the analysis on the current sheet, links and options. The seven lines are made anew on
    // each call, so states from an earlier run cannot pass for results of this one. The call
    // leaves three things for the tests to read: the lines, the row count in m_righe, and the work
    // table in the scratch file.
    bool analizza() {
        ContestoAnalisi ctx{m_db,
                            scratchFile(),
                            m_sheet,
                            m_area,
                            true,
                            m_links.CampiTestata(),
                            m_links.CampiDettaglio(),
                            m_opzioni,
                            QStringLiteral("F1"),
                            26,
                            {},
                            {},
                            {}};
        m_linee = lineeAnalisiIniziali();
        return AnalisiFatture(ctx, m_linee, m_righe);
    }
    // Takes the row as the user sees it in the sheet, counted from 1 with the headings in row 1,
    // so the first record is row 2. The result column is the 26th, given to the analysis as 26 and
    // read here as index 25.
    QString esito(int rigaFoglio) const { return m_sheet.text(rigaFoglio - 1, 25); }
    EsitoTrasferimento trasferisci() {
        return TrasferisciFatture(m_db, scratchFile(), m_opzioni, m_boxes);
    }
    // Reads one field of the first invoice found with that number. The number alone does not
    // single out an invoice when two years share it, so the test that writes number 18 twice
    // counts the records instead.
    QVariant fattura(const char* campo, const char* numero = "15") {
        return m_db
            .openRecordset(QStringLiteral("SELECT %1 FROM FATTURE WHERE NUMFAT = ?").arg(campo),
                           db::RecordsetType::Snapshot, {QString::fromLatin1(numero)})
            .value(0);
    }

    FImpFatExcelLinks m_links;
    sheet::Worksheet m_sheet;
    SheetArea m_area;
    OpzioniFatture m_opzioni;
    LineeAnalisi m_linee;
    int m_righe = 0;
    test::ScriptedPrompter m_boxes;
};

// The columns of a sheet that gives one amount per line and no products. The cells of the cases
// below follow this order, so their fifth and sixth values are the amount and the VAT.
const std::vector<const char*> kRiepilogo{"CODCLI", "CODAGENZIA", "DATA",
                                          "NUMFAT", "IMPORTO",    "IVA"};

// The work table is built in code from the field lists, and the schema describes it a second time.
// Names are compared without regard to case, types exactly, and the order counts as well. The
// sizes are asserted first so that the loop cannot read past the shorter list.
TEST_F(InvoiceImportTest, WorkTableMatchesTheScratchTemplate) {
    m_opzioni.ChkDett = true;
    const db::TableDef made =
        tabellaImportazione(m_links.CampiTestata(), m_links.CampiDettaglio(), true);
    const schema::TableSpec* spec =
        schema::findTable("TMP_IMPFATTURE", schema::DatabaseFile::Scratch);
    ASSERT_NE(spec, nullptr);
    const db::TableDef shipped = schema::toTableDef(*spec);
    ASSERT_EQ(made.fields.size(), shipped.fields.size());
    for (size_t i = 0; i < made.fields.size(); ++i) {
        EXPECT_EQ(made.fields[i].name.toUpper(), shipped.fields[i].name.toUpper());
        EXPECT_EQ(made.fields[i].type, shipped.fields[i].type) << made.fields[i].name.toStdString();
    }
}

// One sheet with the outcome expected of it. The letters in stati follow the order of the checks:
// the load is the first, then firm, client and agency, with repeated numbers sixth and numbers
// already invoiced seventh. In idCli, 0 looks the client up by its code at the firm, 1 by its own
// code and 2 by its VAT number.
struct CheckCase {
    const char* id;
    std::vector<std::vector<Cell>> righe;
    int idCli;
    bool ckIva;
    const char* stati;      // the seven states, one letter each: O ok, F failed, D not run
    const char* esito2;     // the result cell of sheet row 2
    bool riga2Valida;
    const char* ditta = nullptr;  // the firm fixed instead of the preset one
};

// GoogleTest prints a parameter through this operator. Without it a failing case would be listed
// as the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.id; }

class InvoiceChecks : public InvoiceImportTest,
                      public ::testing::WithParamInterface<CheckCase> {};

TEST_P(InvoiceChecks, LoadAndSevenLines) {
    const CheckCase& c = GetParam();
    // Two invoices of 2026 for firm F1 are in the archive before every case: number 90 for the
    // repeats within a year, and FX7 for the comparison that ignores case.
    exec("INSERT INTO FATTURE (CODDITTA, NUMFAT, DATA, CODCLI) VALUES ('F1', '90', ?, 'C1')",
         {QDate(2026, 2, 1).startOfDay(Qt::UTC)});
    exec("INSERT INTO FATTURE (CODDITTA, NUMFAT, DATA, CODCLI) VALUES ('F1', 'FX7', ?, 'C1')",
         {QDate(2026, 6, 1).startOfDay(Qt::UTC)});
    m_opzioni.CmbIdCli = c.idCli;
    m_opzioni.CkIva = c.ckIva;
    foglio(kRiepilogo, c.righe);
    if (c.ditta) fissa("CODDITTA", c.ditta);
    const bool ok = analizza();
    QString stati;
    // A state that is neither Ok nor Fallito is counted as not run. That is what the later lines
    // show after a failed load, and the seventh after a failed sixth.
    for (const LineaAnalisi& l : m_linee)
        stati += l.stato == u"Ok" ? u'O' : l.stato == u"Fallito" ? u'F' : u'D';
    EXPECT_EQ(stati, c.stati);
    // The result is true when no check has failed. A check left undone follows from a failure
    // before it, so looking for F is enough.
    EXPECT_EQ(ok, !QString(c.stati).contains(u'F'));
    EXPECT_EQ(esito(2), c.esito2);
    db::Database scratch = db::Database::open(scratchFile());
    // RIF_RIGAEXCEL ties a record of the work table to its sheet row, counted from 1.
    // ESITO_VERIFICA is the flag that lets a row into the transfer, and it can be False while the
    // result cell is empty: a repeated number is reported in the line's note and not beside the
    // row.
    EXPECT_EQ(scratch
                  .openRecordset("SELECT ESITO_VERIFICA FROM TMP_IMPFATTURE WHERE "
                                 "RIF_RIGAEXCEL = 2",
                                 db::RecordsetType::Snapshot)
                  .value(0)
                  .toBool(),
              c.riga2Valida);
    if (stati.startsWith(u'F')) {
        EXPECT_EQ(m_linee[0].note, "Errore in fase di importazione");
    }
    if (stati[5] == u'F') {
        EXPECT_EQ(m_linee[5].note, "Il dati importati contengono rif. duplicati");
    }
}

// An invoice is identified by firm, number and year. Number 15 on 1 March and 1 May 2026 is a
// repeat, while 15 in 2026 and in 2025 is not. The client plays no part: 90 for C9 and 90 for C2
// in one year still collide. With ckIva a number may come back, as one line per VAT rate. A rate
// of -100 is refused at the load; it would make 1 + rate / 100 zero, leaving no net to work out
// from a gross amount.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvoiceChecks,
    ::testing::Values(
        CheckCase{"AllGood",
                  {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)}},
                  0, false, "OOOOOOO", "", true},
        CheckCase{"TextInDate",
                  {{txt("X1"), txt("A1"), txt("domani"), txt("15"), num(100), num(22)}},
                  0, false, "FDDDDDD",
                  "Errore - Errore conversione tipo dati per il campo DATA\r", false},
        CheckCase{"NoNumber",
                  {{txt("X1"), txt("A1"), day(2026, 3, 1), none(), num(100), num(22)}},
                  0, false, "FDDDDDD", "Errore - Valore mancante per il campo NUMFAT\r", false},
        CheckCase{"VatRateOfMinus100",
                  {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(-100)}},
                  0, false, "FDDDDDD", "Errore - Aliquota non valida per il campo IVA\r", false},
        CheckCase{"RepeatedReference",
                  {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)},
                   {txt("X1"), txt("A1"), day(2026, 5, 1), txt("15"), num(50), num(10)}},
                  0, false, "OOOOOFD", "", false},
        CheckCase{"RepeatedWithSeveralRates",
                  {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)},
                   {txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(50), num(10)}},
                  0, true, "OOOOOOO", "", true},
        CheckCase{"SameNumberTwoYears",
                  {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)},
                   {txt("X1"), txt("A1"), day(2025, 3, 1), txt("15"), num(50), num(10)}},
                  0, false, "OOOOOOO", "", true},
        CheckCase{"AlreadyInvoicedThatYear",
                  {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("90"), num(100), num(22)},
                   {txt("X1"), txt("A1"), day(2025, 3, 1), txt("90"), num(100), num(22)}},
                  0, false, "OOOOOOF", "Errore - RIFERIMENTO FATTURA NON VALIDO", false},
        CheckCase{"ClientByCode",
                  {{txt("C2"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)}},
                  1, false, "OOOOOOO", "", true},
        CheckCase{"ClientByVatNumber",
                  {{txt("01234567890"), txt("A1"), day(2026, 3, 1), txt("15"), num(1), num(0)}},
                  2, false, "OOOOOOO", "", true},
        CheckCase{"UnknownClientAtTheFirm",
                  {{txt("C1"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)}},
                  0, false, "OOFOOOO", "Errore - RIFERIMENTO CLIENTE NON VALIDO", false},
        CheckCase{"UnknownAgency",
                  {{txt("X1"), txt("A9"), day(2026, 3, 1), txt("15"), num(100), num(22)}},
                  0, false, "OOOFOOO", "Errore - RIFERIMENTO AGENZIA NON VALIDO", false},
        // A good row loaded before a refused one is left unmarked too.
        CheckCase{"LaterRowRefused",
                  {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)},
                   {txt("X1"), txt("A1"), txt("domani"), txt("16"), num(100), num(22)}},
                  0, false, "FDDDDDD", "", false},
        CheckCase{"UnknownFirm",
                  {{txt("C2"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)}},
                  1, false, "OFOOOOO", "Errore - RIFERIMENTO FORNITORE NON VALIDO", false, "F9"},
        CheckCase{"UnknownClientByCode",
                  {{txt("C9"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)}},
                  1, false, "OOFOOOO", "Errore - RIFERIMENTO CLIENTE NON VALIDO", false},
        // Codes compare without regard to case, as the archive compares them.
        CheckCase{"CodesInOtherCase",
                  {{txt("c2"), txt("a1"), day(2026, 3, 1), txt("15"), num(100), num(22)}},
                  1, false, "OOOOOOO", "", true, "f1"},
        CheckCase{"InvoicedNumberInOtherCase",
                  {{txt("C2"), txt("A1"), day(2026, 3, 1), txt("fx7"), num(100), num(22)}},
                  1, false, "OOOOOOF", "Errore - RIFERIMENTO FATTURA NON VALIDO", false},
        CheckCase{"RepeatedInOtherCase",
                  {{txt("C2"), txt("A1"), day(2026, 3, 1), txt("ab15"), num(100), num(22)},
                   {txt("C2"), txt("A1"), day(2026, 9, 1), txt("AB15"), num(50), num(10)}},
                  1, false, "OOOOOFD", "", false},
        // Texts past plain ASCII are told apart by the engine itself.
        CheckCase{"RepeatedPastAscii",
                  {{txt("C2"), txt("A1"), day(2026, 3, 1), txt("N°15"), num(100), num(22)},
                   {txt("C2"), txt("A1"), day(2026, 9, 1), txt("N°15"), num(50), num(10)}},
                  1, false, "OOOOOFD", "", false},
        CheckCase{"NotRepeatedPastAscii",
                  {{txt("C2"), txt("A1"), day(2026, 3, 1), txt("N°15"), num(100), num(22)},
                   {txt("C2"), txt("A1"), day(2026, 9, 1), txt("N°16"), num(50), num(10)}},
                  1, false, "OOOOOOO", "", true},
        // The last failed check's message stands beside the row.
        CheckCase{"UnknownClientAlreadyInvoiced",
                  {{txt("C9"), txt("A1"), day(2026, 3, 1), txt("90"), num(100), num(22)}},
                  1, false, "OOFOOOF", "Errore - RIFERIMENTO FATTURA NON VALIDO", false},
        // Repeated numbers end the checks before the invoices' own, which write nothing.
        CheckCase{"RepeatedEndsBeforeTheInvoices",
                  {{txt("C9"), txt("A1"), day(2026, 3, 1), txt("90"), num(100), num(22)},
                   {txt("C2"), txt("A1"), day(2026, 5, 1), txt("90"), num(50), num(10)}},
                  1, false, "OOFOOFD", "Errore - RIFERIMENTO CLIENTE NON VALIDO", false}),
    [](const auto& info) { return std::string(info.param.id); });

// The comparison is exact on purpose: an amount that passed through a Single or a shortened text
// on its way to the work table would differ. The rate arrives as text with a decimal comma and has
// to be stored as the number 22.5.
TEST_F(InvoiceImportTest, WorkTableKeepsTheCentsOfLargeAmounts) {
    foglio(kRiepilogo,
           {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(1234567.89), txt("22,5")}});
    ASSERT_TRUE(analizza());
    db::Recordset r = db::Database::open(scratchFile())
                          .openRecordset("SELECT IMPORTO, IVA FROM TMP_IMPFATTURE",
                                         db::RecordsetType::Snapshot);
    EXPECT_EQ(r.value(0).toDouble(), 1234567.89);
    EXPECT_EQ(r.value(1).toDouble(), 22.5);
}

// Covers the ways out of the analysis page, one after another on the same work table: no rows
// loaded stops with a message, a good result passes in silence, and a partly good one asks whether
// to go on.
TEST_F(InvoiceImportTest, LeavingTheAnalysis) {
    foglio(kRiepilogo,
           {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)},
            {txt("X1"), txt("A9"), day(2026, 3, 1), txt("16"), num(100), num(22)}});
    EXPECT_FALSE(analizza());
    m_boxes.expectMsgBox(ui::vbOK, "Analisi non effettuata o nulla da importare");
    EXPECT_FALSE(ValidaAnalisiFatture(0, false, scratchFile(), m_boxes));
    EXPECT_TRUE(ValidaAnalisiFatture(2, true, scratchFile(), m_boxes));
    m_boxes.expectMsgBox(ui::vbNo, "Proseguire considerando solo quelle corrette ?");
    // The same call is made twice with a different answer, so its result here depends on the user
    // alone: No keeps the wizard on the page, Yes goes on with the valid rows.
    EXPECT_FALSE(ValidaAnalisiFatture(2, false, scratchFile(), m_boxes));
    m_boxes.expectMsgBox(ui::vbYes, "Alcune fatture non sono state validate.");
    EXPECT_TRUE(ValidaAnalisiFatture(2, false, scratchFile(), m_boxes));
    // Clearing the flag on every row removes the last valid one. There is then nothing to continue
    // with, so a plain refusal takes the place of the question.
    db::Database::open(scratchFile()).execute("UPDATE TMP_IMPFATTURE SET ESITO_VERIFICA = False");
    m_boxes.expectMsgBox(ui::vbOK, "validità dei dati non sono stati superati.");
    EXPECT_FALSE(ValidaAnalisiFatture(2, false, scratchFile(), m_boxes));
}

// One way of reading the two amount columns. In imp, 0 means the amount is net and 1 that it
// includes VAT; in iva, 0 means the VAT column holds a rate and 1 that it holds an amount.
struct WriteCase {
    const char* id;
    int imp;
    int iva;
    double importo;
    double vat;
    double prezzo;   // the row's PREZZO_VAL
    double aliquota; // the row's IVA
};

std::ostream& operator<<(std::ostream& os, const WriteCase& c) { return os << c.id; }

class InvoiceConversion : public InvoiceImportTest,
                          public ::testing::WithParamInterface<WriteCase> {};

TEST_P(InvoiceConversion, AmountAndVat) {
    const WriteCase& c = GetParam();
    m_opzioni.CmbImp = c.imp;
    m_opzioni.CmbIva = c.iva;
    foglio(kRiepilogo,
           {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(c.importo), num(c.vat)}});
    ASSERT_TRUE(analizza());
    ASSERT_TRUE(trasferisci().ok);
    db::Recordset r = m_db.openRecordset(
        "SELECT PREZZO_VAL, IVA, CODPRO, DESCR, QTA, NETTOXSTAT FROM DETT_FAT",
        db::RecordsetType::Snapshot);
    ASSERT_FALSE(r.eof());
    // The tolerances allow for the divisions behind these figures, which need not give an exact
    // binary value.
    EXPECT_NEAR(r.value(0).toDouble(), c.prezzo, 1e-9);
    EXPECT_NEAR(r.value(1).toDouble(), c.aliquota, 1e-6);
    // A summary sheet has no product, so the invoice row gets a fixed code and description in its
    // place.
    EXPECT_EQ(r.value(2).toString(), "IMPORTATO");
    EXPECT_EQ(r.value(3).toString(), "Importo");
    EXPECT_EQ(fattura("TIPOFAT").toInt(), 0);
}

// All but the last case come to a net of 100 at 22 percent: 122 / 1.22 = 100; 122 - 22 = 100 and
// then 22 / 100; or 100 as given and 22 / 100. With a net of zero the rate cannot be found by
// division, so it is written as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvoiceConversion,
    ::testing::Values(WriteCase{"GrossWithRate", 1, 0, 122, 22, 100, 22},
                      WriteCase{"GrossWithVatAmount", 1, 1, 122, 22, 100, 22},
                      WriteCase{"NetWithVatAmount", 0, 1, 100, 22, 100, 22},
                      WriteCase{"ZeroWithVatAmount", 0, 1, 0, 22, 0, 0}),
    [](const auto& info) { return std::string(info.param.id); });

// Four sheet rows become two invoices, as rows with the same number are gathered under one header.
// The header takes its values from the first of them: the agency commission is 40 and the
// transport 12.5, although the following rows have 0 or nothing there.
TEST_F(InvoiceImportTest, DetailRowsMakeInvoicesWithTheirHeaders) {
    m_opzioni.ChkDett = true;
    m_opzioni.CmbIdCli = 0;
    m_opzioni.CmbModPag = 0;
    m_opzioni.CmbProvv = 1;
    // The prices are texts in Italian form, so "1.000,25" has to be read as 1000.25. Product P9 is
    // not in the archive, and its row is written all the same. The last argument repeats payment
    // option 0, because foglio would otherwise put its default of 1 in its place.
    foglio({"CODCLI", "CODAGENZIA", "DATA", "NUMFAT", "IVA", "PROVV_AGZ", "SPTRASPORTO_VAL",
            "W:CODPRO", "W:QTA", "W:PREZZO_VAL"},
           {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(22), num(40), num(12.5),
             txt("P1"), num(2), txt("10,5")},
            {txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(10), num(0), none(),
             txt("P1"), num(1), txt("1.000,25")},
            {txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(4), num(0), none(),
             txt("P9"), num(3), txt("1")},
            {txt("X1"), txt("A1"), day(2026, 3, 2), txt("16"), num(22), num(0), none(),
             txt("P1"), num(1), txt("5")}},
           0);
    ASSERT_TRUE(analizza());
    const EsitoTrasferimento e = trasferisci();
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.fatture, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE"), 2);
    EXPECT_EQ(fattura("CODCLI").toString(), "C1");  // resolved from the code at the firm
    EXPECT_EQ(fattura("CODMODPAG").toString(), "RD");
    EXPECT_EQ(fattura("CODAGE").toString(), "S1");
    // The description has 31 characters, so the cut at 40 leaves it whole here.
    EXPECT_EQ(fattura("MODPAG").toString(), QString("Rimessa diretta a trenta giorni").left(40));
    EXPECT_EQ(fattura("MODO").toString(), "D");
    EXPECT_EQ(fattura("LISTINO").toString(), "PRINCIPALE");
    EXPECT_TRUE(fattura("SCPROD").toBool());
    EXPECT_DOUBLE_EQ(fattura("PROVAGEL_VAL").toDouble(), 40);
    EXPECT_DOUBLE_EQ(fattura("SPTRASPORTO_VAL").toDouble(), 12.5);
    db::Recordset r = m_db.openRecordset(
        "SELECT D.RIGA, D.IVA, D.PREZZO_VAL, D.DESCR, D.CODCLI, D.PROVV "
        "FROM DETT_FAT AS D INNER JOIN FATTURE AS F ON D.ID_KEY = F.ID_KEY "
        "WHERE F.NUMFAT = '15' ORDER BY D.RIGA",
        db::RecordsetType::Snapshot);
    const double prezzi[] = {10.5, 1000.25, 1};
    // Rows are numbered from 1 within their invoice, in sheet order. The check for the end after
    // the loop makes sure that there are three and no more.
    for (int i = 0; i < 3; ++i, r.moveNext()) {
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.value(0).toInt(), i + 1);
        EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 22);  // the first record's rate
        EXPECT_DOUBLE_EQ(r.value(2).toDouble(), prezzi[i]);
        EXPECT_EQ(r.value(4).toString(), "C1");
        EXPECT_DOUBLE_EQ(r.value(5).toDouble(), 0);  // commissions as amounts: no row rate
    }
    EXPECT_TRUE(r.eof());
    // The description comes from the product record: two rows of invoice 15 and the one of invoice
    // 16 are for P1, while the row for the unknown P9 does not get it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT WHERE DESCR = 'Tessuto'"), 3);
    // The totals are the engine's: 2 x 10.5 + 1000.25 + 3 x 1 net.
    EXPECT_NEAR(fattura("IMP1_VAL").toDouble(), 1024.25, 0.005);
    // Due dates are written on request, and ChkScad is not set in this test.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PAGAM"), 0);
}

// Five lines give four invoices: the two lines of 15 differ in their rate and become two rows of
// one invoice, 17 is on its own, and 18 splits by year. An amount below zero makes a credit note,
// TIPOFAT 1, while zero remains an ordinary invoice.
TEST_F(InvoiceImportTest, SummaryRowsCreditNotesAndClients) {
    m_opzioni.CkIva = true;
    m_opzioni.CmbIdCli = 2;
    foglio(kRiepilogo,
           {{txt("01234567890"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)},
            {txt("01234567890"), txt("A1"), day(2026, 3, 1), txt("15"), num(50), num(10)},
            {txt("0999"), txt("A1"), day(2026, 3, 1), txt("17"), num(-30), num(22)},
            {txt("0999"), txt("A1"), day(2026, 3, 1), txt("18"), num(0), num(22)},
            {txt("0999"), txt("A1"), day(2025, 3, 1), txt("18"), num(5), num(22)}});
    fissa("CODMODPAG", "ZZ");
    ASSERT_TRUE(analizza());
    ASSERT_TRUE(trasferisci().ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE"), 4);  // 18 of two years is two invoices
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT AS D INNER JOIN FATTURE AS F ON "
                    "D.ID_KEY = F.ID_KEY WHERE F.NUMFAT = '15' AND D.CODPRO = 'IMPORTATO'"),
              2);
    EXPECT_EQ(fattura("CODCLI").toString(), "C1");
    // The VAT number serves to find the client and must not remain as its code. The invoice rows
    // hold a client code of their own, so they are checked apart from the header.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT WHERE CODCLI = '01234567890'"), 0);
    EXPECT_EQ(fattura("TIPOFAT", "17").toInt(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE WHERE NUMFAT = '18' AND TIPOFAT = 0"), 2);
    // A payment code missing from MODPAGAM does not stop the transfer: the code is kept as given
    // and its description is left empty.
    EXPECT_EQ(fattura("CODMODPAG").toString(), "ZZ");
    EXPECT_EQ(fattura("MODPAG").toString(), "");
    db::Recordset r = m_db.openRecordset(
        "SELECT D.RIGA, D.PREZZO_VAL, D.IVA FROM DETT_FAT AS D INNER JOIN FATTURE AS F ON "
        "D.ID_KEY = F.ID_KEY WHERE F.NUMFAT = '15' ORDER BY D.RIGA",
        db::RecordsetType::Snapshot);
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 100);
    EXPECT_DOUBLE_EQ(r.value(2).toDouble(), 22);
    r.moveNext();
    EXPECT_EQ(r.value(0).toInt(), 2);
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 50);
    EXPECT_DOUBLE_EQ(r.value(2).toDouble(), 10);
    // Each rate is applied to its own row before the sum: 100 at 22 percent is 122 and 50 at 10
    // percent is 55, so 177 in all.
    EXPECT_NEAR(fattura("IMP2_VAL").toDouble(), 122 + 55, 0.005);
}

// Client C2 has no record in CLIDITT, so option 0 finds no payment or agent to take over. The
// invoice is still written, with both left empty. The agent may be Null or an empty text, and the
// test accepts either.
TEST_F(InvoiceImportTest, ClientFirmTermsMissingKeepSheetValues) {
    m_opzioni.CmbIdCli = 1;
    m_opzioni.CmbModPag = 0;
    foglio(kRiepilogo,
           {{txt("C2"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)}}, 0);
    ASSERT_TRUE(analizza());
    ASSERT_TRUE(trasferisci().ok);
    EXPECT_EQ(fattura("CODCLI").toString(), "C2");
    EXPECT_EQ(fattura("CODMODPAG").toString(), "");
    EXPECT_TRUE(fattura("CODAGE").isNull() || fattura("CODAGE").toString().isEmpty());
}

// A due-date refusal differs from an error: the invoice stays, the transfer counts as done, and
// the refusal is listed by invoice number and date so that the final message can name it.
TEST_F(InvoiceImportTest, DueDatesAfterTheTransferNameTheRefusals) {
    m_opzioni.ChkScad = true;
    foglio(kRiepilogo,
           {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)},
            {txt("X1"), txt("A1"), day(2026, 3, 1), txt("16"), num(100), num(22)}});
    fissa("CODMODPAG", "RD");
    // Invoice 16 has a payment code the archive does not know.
    ASSERT_TRUE(analizza());
    // The code is changed in the work table between analysis and transfer, because a fixed value
    // is the same for every row and could not give the two invoices different payment codes.
    db::Database::open(scratchFile())
        .execute("UPDATE TMP_IMPFATTURE SET CODMODPAG = 'ZZ' WHERE NUMFAT = '16'");
    const EsitoTrasferimento e = trasferisci();
    ASSERT_TRUE(e.ok);
    EXPECT_GT(count("SELECT COUNT(*) FROM PAGAM AS P INNER JOIN FATTURE AS F ON "
                    "P.ID_FAT = F.ID_KEY WHERE F.NUMFAT = '15'"),
              0);
    ASSERT_EQ(e.scadenzeRifiutate.size(), 1);
    EXPECT_TRUE(e.scadenzeRifiutate[0].startsWith("Fattura 16 del 01/03/2026: "))
        << e.scadenzeRifiutate[0].toStdString();
    EXPECT_TRUE(messaggioTrasferimento(e).contains(e.scadenzeRifiutate[0]));
    EXPECT_EQ(messaggioTrasferimento({true, 1, {}}), "Trasferimento completato con successo.");
}

// One set of payment terms with three instalments. The days are SQL text put straight into the
// INSERT, which lets a case write Null as easily as a number.
struct TermsCase {
    const char* id;
    const char* giorni;  // SC1, SC2, SC3 of three instalments
    int rate;            // due dates per invoice; -1 when the routine fails
};

std::ostream& operator<<(std::ostream& os, const TermsCase& c) { return os << c.id; }

const TermsCase kTerms[] = {
    {"three_instalments", "30, 60, 90", 3},
    // The due-date routine reads no days as the run time's Null error, for any document.
    {"three_instalments_without_days", "Null, Null, Null", -1},
};

class InvoiceDueDates : public InvoiceImportTest,
                        public ::testing::WithParamInterface<TermsCase> {};

// The invoices and their due dates are one run: each invoice with all of them, or nothing.
TEST_P(InvoiceDueDates, InvoicesAndTheirDueDatesStandOrFallTogether) {
    const TermsCase& c = GetParam();
    exec(QStringLiteral("INSERT INTO MODPAGAM (COD, DES, NSCA, MODO, SC1, SC2, SC3) "
                        "VALUES ('R3', 'Rimessa in tre rate', 3, True, %1)")
             .arg(QLatin1String(c.giorni)));
    m_opzioni.ChkScad = true;
    foglio(kRiepilogo,
           {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)},
            {txt("X1"), txt("A1"), day(2026, 3, 1), txt("16"), num(200), num(22)}});
    fissa("CODMODPAG", "R3");
    ASSERT_TRUE(analizza());
    if (c.rate < 0) {
        // The error is caught by hand, as EXPECT_THROW would confirm its type but not its number.
        // The number shows that the failure is the Null days and not some other error of the
        // archive.
        try {
            trasferisci();
            ADD_FAILURE() << "the due dates' failure must reach the caller";
        } catch (const ordivo::Error& e) {
            EXPECT_EQ(e.number(), vb::err::InvalidUseOfNull);
        }
        // Invoices, rows and due dates are counted apart, since any one of them left behind would
        // mean that part of the run had been kept.
        EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM PAGAM"), 0);
        return;
    }
    const EsitoTrasferimento e = trasferisci();
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(e.scadenzeRifiutate.isEmpty()) << e.scadenzeRifiutate.join('|').toStdString();
    for (const char* numero : {"15", "16"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PAGAM AS P INNER JOIN FATTURE AS F "
                                       "ON P.ID_FAT = F.ID_KEY WHERE F.NUMFAT = '%1'")
                            .arg(QLatin1String(numero))),
                  c.rate)
            << numero;
        // An invoice whose due dates have been written is flagged "S", and both invoices must have
        // it, not just the first one handled.
        EXPECT_EQ(fattura("FLAG1", numero).toString(), "S") << numero;
    }
}

// GoogleTest accepts letters, digits and underscores in these names and wants them unique within
// the suite, so the id of a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Terms, InvoiceDueDates, ::testing::ValuesIn(kTerms),
                         [](const auto& info) { return std::string(info.param.id); });

// A Single price holds 1,234,567.89 as 1,234,567.875: the invoice's figures come from the
// sheet's amount whole, to the cent.
TEST_F(InvoiceImportTest, ALargeAmountByTotalsKeepsEveryCent) {
    foglio(kRiepilogo,
           {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(1234567.89), num(22)}});
    ASSERT_TRUE(analizza());
    ASSERT_TRUE(trasferisci().ok);
    // VAT is 1234567.89 x 0.22 = 271604.9358, rounded to 271604.94, and the total is their sum,
    // 1506172.83. Starting from the Single's 1234567.875 the VAT would round to 271604.93, so a
    // loss of precision shows up here as a cent.
    EXPECT_DOUBLE_EQ(fattura("IMP1_VAL").toDouble(), 1234567.89);
    EXPECT_DOUBLE_EQ(fattura("IVA1_VAL").toDouble(), 271604.94);
    EXPECT_DOUBLE_EQ(fattura("IMP2_VAL").toDouble(), 1506172.83);
    db::Recordset r = m_db.openRecordset("SELECT NETTOXSTAT FROM DETT_FAT",
                                         db::RecordsetType::Snapshot);
    ASSERT_FALSE(r.eof());
    // The margin of 0.001 is well below the 0.015 that separates the sheet's amount from its value
    // as a Single, so a rounded net would still be noticed.
    EXPECT_NEAR(r.value(0).toDouble(), 1234567.89, 0.001);
}

// The first two invoices are good and the error comes on the third. Finding no invoice and no row
// afterwards shows that the transfer is one unit, and that what had been written before the error
// is taken back.
TEST_F(InvoiceImportTest, AFailureInTheThirdInvoiceWritesNothing) {
    foglio(kRiepilogo,
           {{txt("X1"), txt("A1"), day(2026, 3, 1), txt("15"), num(100), num(22)},
            {txt("X1"), txt("A1"), day(2026, 3, 1), txt("16"), num(100), num(22)},
            {txt("X1"), txt("A1"), day(2026, 3, 1), txt("17"), num(100), num(22)}});
    ASSERT_TRUE(analizza());
    // A number too long for FATTURE.NUMFAT is refused by the archive on the third invoice.
    db::Database::open(scratchFile())
        .execute("UPDATE TMP_IMPFATTURE SET NUMFAT = '17-000000000000000' WHERE NUMFAT = '17'");
    EXPECT_THROW(trasferisci(), ordivo::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DETT_FAT"), 0);
}

// The one row fails on its agency, so the work table has a record but none that may be
// transferred. The transfer reports this through ok being false and does not throw, unlike a write
// that the archive refuses.
TEST_F(InvoiceImportTest, NoValidRowWritesNothing) {
    foglio(kRiepilogo,
           {{txt("X1"), txt("A9"), day(2026, 3, 1), txt("15"), num(100), num(22)}});
    EXPECT_FALSE(analizza());
    EXPECT_FALSE(trasferisci().ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FATTURE"), 0);
}

}  // namespace
}  // namespace ordivo::exchange
