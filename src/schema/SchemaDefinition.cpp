// Joins the table groups into one schema and answers lookups on it.
#include "schema/SchemaDefinition.h"

#include "schema/TableGroups.h"

#include <algorithm>
#include <array>

namespace ordivo::schema {

namespace {

constexpr std::string_view kScratchCopies[] = {
    "VENDITE",
    "FATTURE",
    "DETT_ORD",
    "DETT_FAT",
    "LISTINI_DETT",
    "PRODOTTI",
    "NOTECLI",
    "FILTRODOC",
    "STORCLI",
    "PAGAM",
    "RISOLTI",
    "CLIENTI",
};

char foldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

template <typename Spec> const Spec* findByName(std::span<const Spec> items, std::string_view name)
{
    const auto it = std::find_if(
        items.begin(), items.end(), [name](const Spec& s) { return sameName(s.name, name); });
    return it == items.end() ? nullptr : &*it;
}

std::vector<const TableSpec*> collectTables()
{
    using Group = std::span<const TableSpec> (*)();
    constexpr std::array<Group, 7> groups = {
        internal::tablesAnagrafiche,
        internal::tablesCodici,
        internal::tablesProdotti,
        internal::tablesDocumenti,
        internal::tablesScadenze,
        internal::tablesMagazzino,
        internal::tablesStampe,
    };
    std::vector<const TableSpec*> tables;
    for (const Group group : groups) {
        for (const TableSpec& t : group())
            tables.push_back(&t);
    }
    return tables;
}

} // namespace

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return foldAscii(x) == foldAscii(y);
    });
}

const std::vector<const TableSpec*>& allTables()
{
    static const std::vector<const TableSpec*> tables = collectTables();
    return tables;
}

std::vector<const TableSpec*> tablesOf(DatabaseFile file)
{
    std::vector<const TableSpec*> result;
    std::copy_if(allTables().begin(), allTables().end(), std::back_inserter(result),
        [file](const TableSpec* t) { return t->file == file; });
    return result;
}

std::vector<const TableSpec*> mainTables()
{
    return tablesOf(DatabaseFile::Main);
}

std::vector<const TableSpec*> scratchTables()
{
    return tablesOf(DatabaseFile::Scratch);
}

std::vector<const TableSpec*> queryTables()
{
    return tablesOf(DatabaseFile::Query);
}

std::span<const std::string_view> scratchCopiedTables()
{
    return kScratchCopies;
}

std::span<const RelationSpec> relations()
{
    return internal::relationsProdotti();
}

const TableSpec* findTable(std::string_view name, DatabaseFile file)
{
    for (const TableSpec* t : allTables()) {
        if (t->file == file && sameName(t->name, name))
            return t;
    }
    return nullptr;
}

const FieldSpec* findField(const TableSpec& table, std::string_view name)
{
    return findByName(table.fields, name);
}

const IndexSpec* findIndex(const TableSpec& table, std::string_view name)
{
    return findByName(table.indexes, name);
}

const IndexSpec* primaryIndex(const TableSpec& table)
{
    const auto it = std::find_if(
        table.indexes.begin(), table.indexes.end(), [](const IndexSpec& i) { return i.primary; });
    return it == table.indexes.end() ? nullptr : &*it;
}

} // namespace ordivo::schema
