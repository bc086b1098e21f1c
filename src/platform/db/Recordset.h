// A set of rows from a table or a Jet SELECT, walked and edited record by record.
//
// Values are QVariant: Null is a null QVariant; Date/Time fields come back as QDateTime (UTC, the
// stored wall-clock reading); Yes/No fields come back as int -1 (True) or 0 (False), the legacy
// engine's own values, so both value.toBool() and a comparison with -1 hold. Writing accepts
// bool, any number (non-zero is True) and dates as QDateTime or QDate.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/PlainValue.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ordivo::db {

namespace internal {
class RowStore;
struct Row;
struct CellCopy;
struct NewRowDefaults;
struct NewRowInsert;
}  // namespace internal

using Bookmark = qint64;

enum class EditMode { None, Edit, Add };

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // For Database::openRecordset.
    Recordset(std::shared_ptr<internal::RowStore> store, RecordsetType type);

    bool isOpen() const { return m_store != nullptr; }
    void close();
    RecordsetType type() const { return m_type; }

    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveLast();
    void moveNext();      // past the last row: EOF; again: 3021
    void movePrevious();
    void move(int rows);
    // Exact: a paged dynaset opened on its first rows asks its count here.
    int recordCount() const;
    // The count or limit, whichever is less: a paged dynaset asks its count only when the
    // rows it knows of end before limit (a grid showing its first screens).
    int recordCountUpTo(int limit) const;
    int absolutePosition() const;   // from 0; -1 at BOF/EOF
    void setAbsolutePosition(int position);
    // The same, where the caller knows which rows stand from position on in a paged dynaset:
    // rowsFrom, the list's own query with a condition keeping those rows (same fields, same
    // order). Their first page is read through it, not by counting every row before them.
    void setAbsolutePosition(int position, const QString& rowsFrom,
                             const QVariantList& parameters);

    int fieldCount() const;
    const Field& field(int index) const;
    const Field& field(const QString& name) const;       // 3265 when missing
    int fieldIndex(const QString& name) const;           // -1 when missing; "TABLE.FIELD" too
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    // The same value as value(index); Other puts it in other, which is left alone otherwise.
    PlainValue plainValue(int index, QVariant& other) const;
    // The UTF-8 bytes a text value(index) is decoded from, as the row holds them, with no
    // QString made: equal bytes are equal texts. Nothing where the value is not a text held
    // so (Null, a number, a field set in this edit, a row read into values).
    std::optional<QByteArrayView> storedText(int index) const;
    // Whether value(index) and other.value(otherIndex) are the same value, of one type, told
    // from the texts' bytes and the plain numbers (Null included) with no value made; nothing
    // where it cannot be told so (a date, a field set in an edit, a text of a number field).
    std::optional<bool> sameValue(int index, const Recordset& other, int otherIndex) const;
    // The field of the row standing at position, as a list shows it: never an error. A row
    // deleted at another workstation drops out when the rows are read again (after a rollback),
    // so its place holds the next row, and a place past the end reads Null until the list is
    // read again.
    QVariant valueShownAt(int position, int index);
    // Only between addNew/edit and update; 3020 otherwise.
    void setValue(int index, const QVariant& value);
    void setValue(const QString& name, const QVariant& value);

    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteRecord();
    EditMode editMode() const { return m_editMode; }
    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);
    Bookmark lastModified() const;

    // A second cursor over the same rows: edits through either show in both.
    Recordset clone() const;
    void requery();

    // Filter and Sort apply to the recordset openRecordset() makes from this one.
    void setFilter(const QString& jetCriterion) { m_filter = jetCriterion; }
    QString filter() const { return m_filter; }
    void setSort(const QString& jetSort) { m_sort = jetSort; }
    QString sort() const { return m_sort; }
    Recordset openRecordset(RecordsetType type = RecordsetType::Dynaset) const;

    // Jet criteria ("CODICE='x'", "GIORNO=#12/31/2024#"); true when found, else the current
    // row stays and noMatch() is true.
    bool findFirst(const QString& jetCriterion);
    bool findLast(const QString& jetCriterion);
    bool findNext(const QString& jetCriterion);
    bool findPrevious(const QString& jetCriterion);
    bool noMatch() const { return m_noMatch; }

    // Table type only: the index that orders the rows and that seek uses.
    void setIndex(const QString& indexName);
    QString index() const;
    // comparison is "=", ">=", ">", "<=" or "<"; keys in the index's field order (a prefix
    // is allowed).
    bool seek(const QString& comparison, const QVariantList& keys);
    // Seeks "=" of many keys in turn (each every field of the index), the rows of the first
    // ones asked of a server in one statement: keyList[0] and each key after it that this
    // side can tell differs, as the archive compares keys, from every one before it, so that a
    // write made for one of them changes nothing another finds. Gives how many keys it took
    // (at least one; one where asking together gains nothing, as on a file). seekFound(i),
    // i below that, then does what seek("=", keyList[i]) would do at that moment, provided
    // nothing but the writes for the keys before it changed the table since.
    int seekAhead(std::span<const QVariantList> keyList);
    bool seekFound(int i);

private:
    internal::RowStore& store() const;
    // The store with its rows read, a row found by seek placed among them.
    internal::RowStore& rows() const;
    int lookupField(const QString& name) const;
    int currentRow() const;  // index into the store; throws 3021 without a current row
    // The row value() reads outside an edit: 3021 without one, 3167 when it was deleted.
    const internal::Row& readableRow() const;
    void requireEditing() const;
    void requireScrollable() const;
    void stepTo(int from, int direction);
    bool find(const QString& jetCriterion, int start, int direction);
    void writeAdd();
    void readCounter(int index) const;
    bool writesSeveralBases() const;
    void writeEdit();
    void writeDetached();
    void bufferDirty();
    void ownBuffer();
    void markSet(int index) {
        if (m_dirty[size_t(index)]) return;
        m_dirty[size_t(index)] = 1;
        m_set.push_back(index);
    }
    void clearSet(std::size_t fields);
    void placeRow(int from, internal::Row&& row);

    std::shared_ptr<internal::RowStore> m_store;
    RecordsetType m_type = RecordsetType::Dynaset;
    mutable int m_lastField = -1;  // the field last found by name
    mutable int m_pos = -1;  // index into the store's rows; -1 = BOF, size = EOF
    // A row seek found while the table's rows were not read yet: current until the next move.
    mutable std::shared_ptr<internal::Row> m_detached;
    qint64 m_lastModifiedRowid = 0;
    EditMode m_editMode = EditMode::None;
    std::vector<QVariant> m_buffer;
    // Editing a compact row: its values stay in this copy (a row of many fields is opened to
    // write a few). Fields written stay in m_stored until the buffer is needed (bufferDirty).
    bool m_copied = false;
    std::shared_ptr<internal::CellCopy> m_copy;
    std::vector<char> m_dirty;
    // The dirty fields in the order first set: an update looks at these, not at every field.
    std::vector<int> m_set;
    std::vector<QVariant> m_stored;  // what a dirty field will store
    // A new row's defaults. Until ownBuffer() the buffer is empty and its fields not set read
    // from here: a new row of many fields copies none it is not given.
    std::shared_ptr<const internal::NewRowDefaults> m_defaults;
    bool m_sharedDefaults = false;
    std::unique_ptr<internal::NewRowInsert> m_insert;  // the values of the last new row's insert
    // AutoNumber fields of a new row whose number is read only when asked for: a recordset
    // adding many rows asks the archive nothing more per row than the insert.
    mutable std::vector<int> m_unreadCounters;
    Bookmark m_lastModified = 0;
    bool m_noMatch = false;
    // The keys seekAhead took and, where it asked them together, the rows they found.
    std::vector<QVariantList> m_aheadKeys;
    std::vector<std::shared_ptr<internal::Row>> m_ahead;
    QString m_filter;
    QString m_sort;
};

}  // namespace ordivo::db
