// Jet DDL: CREATE TABLE/INDEX, ALTER TABLE, with the legacy type names and index options.
#include "platform/db/internal/sql/Parser.h"

#include "platform/db/internal/sql/SqlError.h"

#include <string>

namespace ordivo::db::internal::sql {

// Reads the bodies of CREATE TABLE, CREATE INDEX and ALTER TABLE into plan objects, after
// statement() has consumed the leading keywords. It shares the token cursor and the accept and
// expect helpers with the rest of the parser, and nothing is executed here. Table and column
// definitions meet in columnDef(), which adds constraints written beside a column to the same list
// that constraint() fills. The number handed to the helpers selects the error that a mistake
// raises. Each statement method ends with expectEnd(), so a plan is returned only when the whole
// text has been read.
CreateTablePlan Parser::createTable() {
    CreateTablePlan p;
    p.table = toQString(name(code::CreateTable));
    expectSymbol("(", code::CreateTable);
    do {
        // PRIMARY, UNIQUE, FOREIGN and CONSTRAINT begin a constraint only as plain words. A column
        // with such a name has to be bracketed, as in [Primary] TEXT.
        if (isWord("CONSTRAINT") || isWord("PRIMARY") || isWord("UNIQUE") || isWord("FOREIGN"))
            p.constraints.push_back(constraint(code::Constraint));
        else
            p.columns.push_back(columnDef(p.constraints, code::FieldDefinition));
    } while (acceptSymbol(","));
    expectSymbol(")", code::CreateTable);
    expectEnd(code::CreateTable);
    return p;
}

// Reads name, type and then attributes in any order. The loop ends at the first token that is no
// attribute, normally the comma or closing bracket that the caller expects.
ColumnDef Parser::columnDef(std::vector<ConstraintDef>& constraints, int number) {
    ColumnDef c;
    c.name = toQString(name(number));
    c.type = fieldType(c.size, c.autoIncrement, number);
    for (;;) {
        // Both words are checked before either is consumed, so a NOT without NULL is left for the
        // caller to reject.
        if (isWord("NOT") && isWordAt(m_peek, "NULL")) {
            advance();
            advance();
            c.notNull = true;
        } else if (acceptWord("NULL")) {
        } else if (isWord("CONSTRAINT") || isWord("PRIMARY") || isWord("UNIQUE") ||
                   isWord("REFERENCES")) {
            ConstraintDef k;
            if (acceptWord("CONSTRAINT")) k.name = toQString(name(code::Constraint));
            if (acceptWord("PRIMARY")) {
                expectWord("KEY", code::Constraint);
                k.kind = ConstraintDef::Kind::PrimaryKey;
            } else if (acceptWord("UNIQUE")) {
                k.kind = ConstraintDef::Kind::Unique;
            } else {
                // Also reached by CONSTRAINT and a name followed by some other word, which this
                // call rejects.
                expectWord("REFERENCES", code::Constraint);
                k.kind = ConstraintDef::Kind::ForeignKey;
                k.refTable = toQString(name(code::Constraint));
                // The referenced columns are optional, and the list stays empty when none are
                // written.
                if (isSymbol("(")) k.refColumns = nameList(code::Constraint);
            }
            // A constraint beside a column is stored like a table constraint over that one column:
            // "id LONG PRIMARY KEY" yields the column id and a primary key with columns {id}.
            k.columns.push_back(c.name);
            constraints.push_back(std::move(k));
        } else {
            break;
        }
    }
    return c;
}

// Returns the type and fills size and autoIncrement, but only once the name has been found in the
// table. An unknown name throws and leaves both untouched.
FieldType Parser::fieldType(int& size, bool& autoIncrement, int number) {
    if (m_tok.kind != TokenKind::Word) fail(number, "Atteso il tipo del campo");
    const std::string_view t = m_tok.text;
    advance();
    struct Name {
        const char* word;
        FieldType type;
    };
    static constexpr Name kTypes[] = {
        {"TEXT", FieldType::Text},
        {"CHAR", FieldType::Text},
        {"VARCHAR", FieldType::Text},
        {"STRING", FieldType::Text},
        {"ALPHANUMERIC", FieldType::Text},
        {"CHARACTER", FieldType::Text},
        {"NVARCHAR", FieldType::Text},
        {"MEMO", FieldType::Memo},
        {"LONGTEXT", FieldType::Memo},
        {"NOTE", FieldType::Memo},
        {"LONGCHAR", FieldType::Memo},
        {"LONG", FieldType::Long},
        {"INTEGER", FieldType::Long},
        {"INT", FieldType::Long},
        {"INTEGER4", FieldType::Long},
        {"SHORT", FieldType::Integer},
        {"SMALLINT", FieldType::Integer},
        {"INTEGER2", FieldType::Integer},
        {"BYTE", FieldType::Byte},
        {"TINYINT", FieldType::Byte},
        {"INTEGER1", FieldType::Byte},
        {"SINGLE", FieldType::Single},
        {"REAL", FieldType::Single},
        {"FLOAT4", FieldType::Single},
        {"IEEESINGLE", FieldType::Single},
        {"DOUBLE", FieldType::Double},
        {"FLOAT", FieldType::Double},
        {"FLOAT8", FieldType::Double},
        {"NUMBER", FieldType::Double},
        {"NUMERIC", FieldType::Double},
        {"IEEEDOUBLE", FieldType::Double},
        {"CURRENCY", FieldType::Currency},
        {"MONEY", FieldType::Currency},
        {"DATETIME", FieldType::Date},
        {"DATE", FieldType::Date},
        {"TIME", FieldType::Date},
        {"TIMESTAMP", FieldType::Date},
        {"YESNO", FieldType::Boolean},
        {"BIT", FieldType::Boolean},
        {"LOGICAL", FieldType::Boolean},
        {"LOGICAL1", FieldType::Boolean},
        {"BOOLEAN", FieldType::Boolean},
        {"COUNTER", FieldType::Long},
        {"AUTOINCREMENT", FieldType::Long},
        {"BINARY", FieldType::Binary},
        {"VARBINARY", FieldType::Binary},
        {"LONGBINARY", FieldType::LongBinary},
        {"OLEOBJECT", FieldType::LongBinary},
        {"GENERAL", FieldType::LongBinary},
        {"IMAGE", FieldType::LongBinary},
        {"GUID", FieldType::Guid},
        {"UNIQUEIDENTIFIER", FieldType::Guid},
    };
    for (const Name& n : kTypes) {
        if (!equalsNoCase(t, n.word)) continue;
        // The counter names map to the Long type, so this flag is all that tells them from an
        // ordinary LONG column.
        autoIncrement = equalsNoCase(t, "COUNTER") || equalsNoCase(t, "AUTOINCREMENT");
        // Default sizes for a type written without brackets. Types other than Text and Binary keep
        // 0, even if a number in brackets follows.
        size = n.type == FieldType::Text ? 255 : n.type == FieldType::Binary ? 510 : 0;
        if (acceptSymbol("(")) {
            if (m_tok.kind != TokenKind::Number) fail(number, "Attesa la dimensione del campo");
            // The copy is needed because atoi() wants a terminating zero, which a view into the
            // SQL text doesn't have.
            const int value = std::atoi(std::string(m_tok.text).c_str());
            advance();
            if (autoIncrement && acceptSymbol(",")) {  // COUNTER(seed, increment)
                if (m_tok.kind != TokenKind::Number) fail(number, "Atteso l'incremento");
                advance();
            } else if (n.type == FieldType::Text || n.type == FieldType::Binary) {
                // A written size replaces the default and must lie between 1 and 255: TEXT(50)
                // gives 50, while TEXT(0) and TEXT(256) raise an error. For LONG(10) the number is
                // read but not checked.
                if (value < 1 || value > 255)
                    throwSyntax(number, "Dimensione del campo non valida", m_text, m_tok.pos);
                size = value;
            }
            expectSymbol(")", number);
        }
        return n.type;
    }
    // The current token has moved past the type name, so its position is worked out from where the
    // name lies inside the SQL text. This relies on word tokens being slices of that text and not
    // copies.
    throwSyntax(number, "Tipo di campo sconosciuto", m_text,
                static_cast<std::size_t>(t.data() - m_text.data()));
}

// Handles constraints that stand on their own in CREATE TABLE or ALTER TABLE ADD. They must list
// their columns, unlike the ones in columnDef(), which take the column they follow.
ConstraintDef Parser::constraint(int number) {
    ConstraintDef k;
    if (acceptWord("CONSTRAINT")) k.name = toQString(name(number));
    if (acceptWord("PRIMARY")) {
        expectWord("KEY", number);
        k.kind = ConstraintDef::Kind::PrimaryKey;
        k.columns = nameList(number);
    } else if (acceptWord("UNIQUE")) {
        k.kind = ConstraintDef::Kind::Unique;
        k.columns = nameList(number);
    } else if (acceptWord("FOREIGN")) {
        expectWord("KEY", number);
        k.kind = ConstraintDef::Kind::ForeignKey;
        k.columns = nameList(number);
        expectWord("REFERENCES", number);
        k.refTable = toQString(name(number));
        if (isSymbol("(")) k.refColumns = nameList(number);
        // ON UPDATE and ON DELETE may come in either order. "ON UPDATE CASCADE ON DELETE NO
        // ACTION" sets cascadeUpdate to true and cascadeDelete to false. If the same event is
        // given twice, the later one counts.
        while (acceptWord("ON")) {
            const bool onUpdate = acceptWord("UPDATE");
            if (!onUpdate) expectWord("DELETE", number);
            const bool cascade = acceptWord("CASCADE");
            if (!cascade) {
                if (acceptWord("SET"))
                    expectWord("NULL", number);
                else {
                    expectWord("NO", number);
                    expectWord("ACTION", number);
                }
            }
            (onUpdate ? k.cascadeUpdate : k.cascadeDelete) = cascade;
        }
    } else {
        fail(number, "Errore di sintassi nella clausola CONSTRAINT");
    }
    return k;
}

// Needs at least one name, so "()" is an error. A sort direction after a name is read and dropped,
// because the result holds names only.
std::vector<QString> Parser::nameList(int number) {
    std::vector<QString> names;
    expectSymbol("(", number);
    do {
        names.push_back(toQString(name(number)));
        if (!acceptWord("ASC")) acceptWord("DESC");
    } while (acceptSymbol(","));
    expectSymbol(")", number);
    return names;
}

// UNIQUE stands before INDEX and is consumed by statement(), which is why it arrives as a
// parameter.
CreateIndexPlan Parser::createIndex(bool unique) {
    CreateIndexPlan p;
    p.unique = unique;
    p.index = toQString(name(code::CreateIndex));
    expectWord("ON", code::CreateIndex);
    p.table = toQString(name(code::CreateIndex));
    expectSymbol("(", code::CreateIndex);
    do {
        IndexColumn c;
        c.name = toQString(name(code::CreateIndex));
        if (acceptWord("DESC"))
            c.descending = true;
        else
            acceptWord("ASC");
        p.columns.push_back(c);
    } while (acceptSymbol(","));
    expectSymbol(")", code::CreateIndex);
    if (acceptWord("WITH")) {
        do {
            // PRIMARY implies the other two properties, so the index is unique and refuses nulls
            // even without UNIQUE or DISALLOW NULL in the text.
            if (acceptWord("PRIMARY")) {
                p.primary = true;
                p.unique = true;
                p.disallowNull = true;
            } else if (acceptWord("DISALLOW")) {
                expectWord("NULL", code::CreateIndex);
                p.disallowNull = true;
            } else if (acceptWord("IGNORE")) {
                expectWord("NULL", code::CreateIndex);
                p.ignoreNull = true;
            } else
                fail(code::CreateIndex, "Opzione dell'indice sconosciuta");
        } while (!isSymbol(";") && m_tok.kind != TokenKind::End);
    }
    expectEnd(code::CreateIndex);
    return p;
}

AlterTablePlan Parser::alterTable() {
    AlterTablePlan p;
    p.table = toQString(name(code::AlterTable));
    using A = AlterTablePlan::Action;
    if (acceptWord("ADD")) {
        // Checked before the optional word COLUMN, so that ADD PRIMARY KEY is not read as a column
        // called PRIMARY.
        if (isWord("CONSTRAINT") || isWord("PRIMARY") || isWord("UNIQUE") || isWord("FOREIGN")) {
            p.action = A::AddConstraint;
            p.constraints.push_back(constraint(code::Constraint));
        } else {
            p.action = A::AddColumn;
            acceptWord("COLUMN");
            // Several columns may follow one ADD. Constraints written beside them land in
            // p.constraints, so an AddColumn plan can carry constraints as well.
            do p.columns.push_back(columnDef(p.constraints, code::FieldDefinition));
            while (acceptSymbol(","));
        }
    } else if (acceptWord("DROP")) {
        if (acceptWord("CONSTRAINT"))
            p.action = A::DropConstraint;
        else {
            // COLUMN may be left out, so "DROP Price" drops the column Price. In both cases p.name
            // holds what is to be dropped, and p.action tells which kind it is.
            acceptWord("COLUMN");
            p.action = A::DropColumn;
        }
        p.name = toQString(name(code::AlterTable));
    } else if (acceptWord("ALTER")) {
        acceptWord("COLUMN");
        p.action = A::AlterColumn;
        // Takes one full definition. The type has to be written again even when only the size or
        // NOT NULL changes, because columnDef() always reads one.
        p.columns.push_back(columnDef(p.constraints, code::FieldDefinition));
    } else {
        fail(code::AlterTable, "Errore di sintassi nell'istruzione ALTER TABLE");
    }
    expectEnd(code::AlterTable);
    return p;
}

}  // namespace ordivo::db::internal::sql
