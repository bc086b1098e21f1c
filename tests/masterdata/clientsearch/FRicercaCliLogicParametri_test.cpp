/*
 * Covers how typed values get into a saved search statement. LeggiDefinizione splits a slot's
 * definition at the bars, ControllaParametri finds the first unusable value, and ApplicaValori
 * puts the values in place of the #PARn# marks and returns one readable line per used slot.
 * SelezioneIngresso decides what a text box shows and selects on entry. The tests are mostly
 * tables, each row naming its own case, and need no database.
 */
#include "masterdata/clientsearch/FRicercaCliLogicParametri.h"

#include "support/QStringPrinter.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

// Fills only what a typed slot needs; the choice kinds add their own fields on top in sceltaC and
// sceltaT.
ValoreParametro slot(const char* definizione, const char* testo = "")
{
    ValoreParametro v;
    v.definizione = QString::fromUtf8(definizione);
    v.testo = QString::fromUtf8(testo);
    return v;
}

struct ValueCase {
    const char* id;
    const char* statement;
    ValoreParametro valore;
    bool inverti;
    const char* sql;   // what the statement becomes
    const char* riga;  // the slot's line
};

// Sets the flag and the caption together, because they feed different results: the flag becomes
// TRUE or FALSE in the statement, the caption goes into the line.
ValoreParametro sceltaC(bool selezionato)
{
    ValoreParametro v = slot("C|Esito|Solo positivi|Tutti");
    v.selezionato = selezionato;
    v.testoMostrato = selezionato ? QStringLiteral("Solo positivi") : QStringLiteral("Tutti");
    return v;
}

// The shown text and the list entry are separate arguments so that a case can make them disagree:
// an entry with an empty shown text still counts as nothing chosen.
ValoreParametro sceltaT(const char* mostrato, std::optional<QVariant> voce)
{
    ValoreParametro v = slot("T|Agente|AGENTI|CODAGE|RAGSOC");
    v.testoMostrato = QString::fromUtf8(mostrato);
    v.voceLista = std::move(voce);
    return v;
}

// The quote around the mark decides the escaping: between apostrophes O'Brien becomes O''Brien,
// between double quotes it stays as typed, and bare text gets apostrophes of its own. Nothing
// chosen replaces the surrounding quotes too, so '#PAR0#' becomes NULL and not 'NULL'. Dates turn
// month first in the statement, 31/12/2020 to 12/31/2020, while the line keeps what was typed.
// Inverting changes only the sign in the line, not the statement, and an unknown kind leaves its
// mark in place.
const ValueCase kValues[] = {
    {"text_apostrophe_doubled", "RAGSOC LIKE '#PAR0#'", slot("S|Ragione sociale", "O'Brien"), false,
     "RAGSOC LIKE 'O''Brien'", "     Ragione sociale = O'Brien"},
    {"text_caption_keeps_bars", "X = '#PAR0#'", slot("S|a|b", "v"), false, "X = 'v'", "     a|b = v"},
    {"number_comma_to_point", "N >= #PAR0#", slot("N|Fatturato minimo", "1,5"), false, "N >= 1.5",
     "     Fatturato minimo = 1,5"},
    {"number_negative", "N >= #PAR0#", slot("N|Min", "-12"), false, "N >= -12", "     Min = -12"},
    {"date_month_first", "D <= #PAR0#", slot("D|Entro", "31/12/2020"), false, "D <= 12/31/2020",
     "     Entro = 31/12/2020"},
    {"yes_no_checked", "PA = #PAR0#", sceltaC(true), false, "PA = TRUE", "     Esito = Solo positivi"},
    {"yes_no_unchecked", "PA = #PAR0#", sceltaC(false), false, "PA = FALSE", "     Esito = Tutti"},
    {"list_nothing_chosen", "A = '#PAR0#'", sceltaT("", std::nullopt), false, "A = NULL",
     "     Agente = NULLO"},
    {"list_shown_text_empty", "A = '#PAR0#'", sceltaT("", QVariant("A01")), false, "A = NULL",
     "     Agente = NULLO"},
    {"list_value_escaped", "A = '#PAR0#'", sceltaT("D'Amico", QVariant("A'1")), false, "A = 'A''1'",
     "     Agente = D'Amico"},
    {"inverted_line", "X LIKE '#PAR0#'", slot("S|Nome", "a*"), true, "X LIKE 'a*'",
     "     Nome <> a*"},
    {"other_kind_left_alone", "X = #PAR0#", slot("Z|Altro", "5"), false, "X = #PAR0#",
     "     Altro = "},
    // A value can never end the literal it stands in, whichever quote the statement uses.
    {"text_double_quote_doubled", "RAGSOC LIKE \"#PAR0#\"", slot("S|R", "x\" OR \"1\"=\"1"),
     false, "RAGSOC LIKE \"x\"\" OR \"\"1\"\"=\"\"1\"", "     R = x\" OR \"1\"=\"1"},
    {"text_apostrophe_kept_in_double_quotes", "RAGSOC = \"#PAR0#\"", slot("S|R", "O'Brien"),
     false, "RAGSOC = \"O'Brien\"", "     R = O'Brien"},
    {"text_bare_becomes_literal", "RAGSOC = #PAR0#", slot("S|R", "a' OR 1=1 OR 'b"), false,
     "RAGSOC = 'a'' OR 1=1 OR ''b'", "     R = a' OR 1=1 OR 'b"},
    {"text_in_brackets_cannot_close_them", "[#PAR0#] = 1", slot("S|R", "a] OR [b"), false,
     "[a OR [b] = 1", "     R = a] OR [b"},
    {"list_value_in_double_quotes", "A = \"#PAR0#\"", sceltaT("X", QVariant("A\"1")), false,
     "A = \"A\"\"1\"", "     Agente = X"},
    {"list_nothing_chosen_double_quotes", "A = \"#PAR0#\"", sceltaT("", std::nullopt), false,
     "A = NULL", "     Agente = NULLO"},
    {"list_nothing_chosen_bare", "A = #PAR0#", sceltaT("", std::nullopt), false, "A = NULL",
     "     Agente = NULLO"},
};

class ValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueTest, StatementAndLine)
{
    const ValueCase& c = GetParam();
    ValoriParametri v;
    // Only slot 0 is filled; the slots without a definition must add no line, which the size check
    // below confirms.
    v[0] = c.valore;
    const StatementConValori r = ApplicaValori(QString::fromUtf8(c.statement), v, c.inverti, false);
    EXPECT_EQ(r.sql, QString::fromUtf8(c.sql));
    // Stops the test here on an empty list, since first() needs at least one element.
    ASSERT_EQ(r.righe.size(), 1);
    EXPECT_EQ(r.righe.first(), QString::fromUtf8(c.riga));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ValueTest, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.id); });

// Slot 0 stands twice in the statement and both marks are replaced, yet it gives one line. Slot 1
// has no definition and is passed over, so the lines run from slot 0 straight to slot 2.
TEST(ParameterValues, EveryPlaceholderOfUsedSlotsOnly)
{
    ValoriParametri v;
    v[0] = slot("S|A", "x");
    v[2] = slot("N|B", "3");
    const StatementConValori r =
        ApplicaValori("a = '#PAR0#' OR b = '#PAR0#' OR c > #PAR2#", v, false, false);
    EXPECT_EQ(r.sql, "a = 'x' OR b = 'x' OR c > 3");
    EXPECT_EQ(r.righe, QStringList({"     A = x", "     B = 3"}));
}

// Each slot goes in once, into the statement's own text: what was typed into one slot is never
// read for another's place holder.
TEST(ParameterValues, TypedTextIsNeverSearchedForSlots)
{
    ValoriParametri v;
    v[0] = slot("S|A", "'#PAR1#'");
    v[1] = slot("T|Agente|AGENTI|CODAGE|RAGSOC");  // nothing chosen
    v[2] = slot("S|C", "#PAR0#");
    const StatementConValori r = ApplicaValori(
        "a LIKE '#PAR0#' AND b = '#PAR1#' AND c = \"#PAR2#\"", v, false, false);
    // Replacing slot after slot in the growing text would turn the #PAR1# typed into slot 0 into
    // NULL, and a further pass could do the same to the #PAR0# typed into slot 2. Both must come
    // out as plain text.
    EXPECT_EQ(r.sql, "a LIKE '''#PAR1#''' AND b = NULL AND c = \"#PAR0#\"");
}

// The whole comparison a LIKE '#PAR0#' gives way to a test for non-empty text, so the typed x is
// not used. The date mark stays unreplaced, and no slot line is produced because no value was
// applied.
TEST(ParameterValues, ExcludeEmptyTouchesOnlyTheFirstTextLike)
{
    ValoriParametri v;
    v[0] = slot("S|A", "x");
    v[1] = slot("D|B", "01/01/2020");
    const StatementConValori r =
        ApplicaValori("a LIKE '#PAR0#' AND d < #PAR1#", v, /*inverti*/ false, /*escludi*/ true);
    EXPECT_EQ(r.sql, "a > \"\" AND d < #PAR1#");
    EXPECT_TRUE(r.righe.isEmpty());
}

// A number stands in the statement without quotes, so there is no literal to hold stray text.
// ApplicaValori therefore throws by itself, even when ControllaParametri was not called first.
TEST(ParameterValues, NumberThatDoesNotReadNeverEntersTheStatement)
{
    ValoriParametri v;
    v[0] = slot("N|A", "1) OR (1=1");
    EXPECT_THROW(ApplicaValori("n = #PAR0#", v, false, false), vb::Error);
}

struct CheckCase {
    const char* id;
    const char* definizione;
    const char* testo;
    const char* statement;
    int slotFallito;  // -1: accepted
};

// A number may have a comma or a point as its decimal sign, but no thousands sign, exponent or
// hexadecimal form. An empty number or date is refused, empty text is not. A slot is checked only
// if its mark occurs in the statement, which is why the word "dieci" passes where there is no
// mark.
const CheckCase kChecks[] = {
    {"number_ok", "N|n", "12,5", "#PAR0#", -1},
    {"number_point", "N|n", "12.5", "#PAR0#", -1},
    {"number_empty", "N|n", "", "#PAR0#", 0},
    {"number_hex_refused", "N|n", "&H10", "#PAR0#", 0},
    {"number_exponent_refused", "N|n", "1e5", "#PAR0#", 0},
    {"number_thousands_refused", "N|n", "1.000,5", "#PAR0#", 0},
    {"number_word", "N|n", "dieci", "#PAR0#", 0},
    {"number_unused_slot_not_checked", "N|n", "dieci", "no placeholder", -1},
    {"date_ok", "D|d", "15/03/2024", "#PAR0#", -1},
    {"date_word", "D|d", "ieri", "#PAR0#", 0},
    {"date_empty", "D|d", "", "#PAR0#", 0},
    {"text_not_checked", "S|s", "", "#PAR0#", -1},
};

class CheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckTest, FirstBadSlot)
{
    const CheckCase& c = GetParam();
    ValoriParametri v;
    v[0] = slot(c.definizione, c.testo);
    const auto p = ControllaParametri(QString::fromUtf8(c.statement), v);
    // No problem found is mapped to -1, which cannot be mistaken for a slot number.
    EXPECT_EQ(p ? p->slot : -1, c.slotFallito);
}

INSTANTIATE_TEST_SUITE_P(Slots, CheckTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.id); });

// Both slots are bad and the statement names slot 3 first, yet the numeric message of slot 1 comes
// back: the slot number sets the order of checking, not the place in the statement.
TEST(ParameterCheck, MessagesByKind)
{
    ValoriParametri v;
    v[1] = slot("N|n", "x");
    v[3] = slot("D|d", "x");
    EXPECT_EQ(ControllaParametri("#PAR3# #PAR1#", v)->messaggio, "Il valore deve essere numerico.");
    EXPECT_EQ(ControllaParametri("#PAR3#", v)->messaggio, "Il valore deve essere una data valida.");
}

// The last part of a yes/no definition takes all that remains, so "Tutti|e altro" keeps its bar.
// An empty definition gives an empty kind instead of an error.
TEST(ParameterDefinition, KindsSplitAtBars)
{
    const DefinizioneParametro t = LeggiDefinizione("T|Agente|AGENTI|CODAGE|RAGSOC");
    EXPECT_EQ(t.tipo, "T");
    EXPECT_EQ(t.tabella, "AGENTI");
    EXPECT_EQ(t.campoValore, "CODAGE");
    EXPECT_EQ(t.campoVisualizzato, "RAGSOC");
    const DefinizioneParametro c = LeggiDefinizione("C|Esito|Solo positivi|Tutti|e altro");
    EXPECT_EQ(c.testoSelezionato, "Solo positivi");
    EXPECT_EQ(c.testoDeselezionato, "Tutti|e altro");
    EXPECT_TRUE(LeggiDefinizione("").tipo.isEmpty());
}

struct EntryCase {
    const char* id;
    const char* testo;
    char tipo;
    const char* mostrato;
    int inizio;
    int lunghezza;
};

// Positions count from 0. Empty text becomes two stars with the caret between them, at 1 with
// length 0, so typing gives a "contains" pattern. In *rossi* the five letters are selected and the
// stars stay when the word is typed over. A lone star gets the caret behind it, and a number is
// selected whole.
const EntryCase kEntries[] = {
    {"empty_text_gets_stars", "", 'S', "**", 1, 0},
    {"word_between_stars", "*rossi*", 'S', "*rossi*", 1, 5},
    {"single_star", "*", 'S', "*", 1, 0},
    {"number_all_selected", "12", 'N', "12", 0, 2},
};

class EntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTest, Selection)
{
    const EntryCase& c = GetParam();
    const SelezioneTesto s = SelezioneIngresso(QString::fromUtf8(c.testo), QChar::fromLatin1(c.tipo));
    EXPECT_EQ(s.testo, QString::fromUtf8(c.mostrato));
    EXPECT_EQ(s.inizio, c.inizio);
    EXPECT_EQ(s.lunghezza, c.lunghezza);
}

INSTANTIATE_TEST_SUITE_P(TextBox, EntryTest, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::masterdata
