// The link lists of step 2, their pop-up menu and the link table.
#include "exchange/spreadsheet/ImportWizardLogicLinks.h"

#include "exchange/spreadsheet/Traduz_campi.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/sheet/Worksheet.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <optional>

namespace ordivo::exchange {

namespace {

const QString kCr = QStringLiteral("\r");

QString messaggioPreset(const QString& what) {
    return QStringLiteral("Nel listino è impostata una associazione per ") + what +
           QStringLiteral(", pertanto tale valore non può essere modificato.");
}

// Folds the accepted spellings into the two stored texts: " si " gives "Vero", "n" gives "Falso".
// Words are tried before numbers. An empty result means the text could not be read, and
// vagliaValoreFisso relies on it to refuse.
QString testoLogico(const QString& typed) {
    const QString t = typed.trimmed();
    // The list holds a non-ASCII letter, so the literals are decoded as UTF-8 before comparing.
    for (const char* yes : {"Sì", "Si", "S", "Vero", "True", "Yes"})
        if (t.compare(QString::fromUtf8(yes), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Vero");
    for (const char* no : {"No", "N", "Falso", "False"})
        if (t.compare(QString::fromUtf8(no), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Falso");
    if (const auto n = vb::parseNumber(t))
        return *n != 0 ? QStringLiteral("Vero") : QStringLiteral("Falso");
    return {};
}

// The code tables a fixed value is chosen from, by field; a season is fixed by its description.
struct CodeRequest {
    QString title;
    QString table;
    QString descrField;
    QString codeField;
    // When false, fissaValore stores the chosen text as it came, with neither a query nor a check
    // by type.
    bool lookup = true;  // looked up again once chosen
};

// Compares exactly, so campo must already be in upper case, as fissaValore passes it. LINEA has a
// table in every wizard, the other two only in the price list. No result means the value is typed
// freely and then vetted by the field's type.
std::optional<CodeRequest> codeRequest(WizardKind kind, const QString& campo) {
    const bool prices = kind == WizardKind::PriceList;
    if (prices && campo == u"FORNITORE")
        return CodeRequest{QStringLiteral("Scegliere la ditta"), QStringLiteral("FORNIT"),
                           QStringLiteral("RAGSOC"), QStringLiteral("COD")};
    if (campo == u"LINEA")
        return CodeRequest{QStringLiteral("Scegliere la linea"), QStringLiteral("LINEE"),
                           QStringLiteral("DESCR"), QStringLiteral("LINEA")};
    if (prices && campo == u"STAGIONE")
        return CodeRequest{QStringLiteral("Scegliere la stagione"), QStringLiteral("STAGIONI"),
                           QStringLiteral("DESCR"), QStringLiteral("DESCR"), false};
    return std::nullopt;
}

// The row of the code in its table: the stored code and its description; false when none.
bool cercaCodice(db::Database& database, const CodeRequest& code, QString& value, QString& shown) {
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // constants of codeRequest; only the code is bound. For a line this reads SELECT LINEA, DESCR
    // FROM LINEE WHERE LINEA = ?.
    db::Recordset rs =
        database.openRecordset(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?")
                                   .arg(code.codeField, code.descrField, code.table),
                               db::RecordsetType::Snapshot, {value});
    if (rs.eof()) return false;
    // The stored code replaces the one passed in, so what gets fixed is what the table holds. When
    // no row is found both arguments keep their values.
    value = rs.value(0).toString();
    shown = rs.value(1).toString();
    return true;
}

}  // namespace

ValoreVagliato vagliaValoreFisso(const QString& tipo, const QString& typed) {
    // Text is taken exactly as typed, outer spaces included.
    if (tipo == u"Testo" || tipo == u"Memo") return {true, typed, {}};
    if (tipo == u"Data") {
        if (const auto serial = vb::parseDate(typed)) return {true, vb::dateText(*serial), {}};
        return {false, {}, QStringLiteral("Occorre immettere una data (gg/mm/aaaa).")};
    }
    if (tipo == u"Logico") {
        const QString value = testoLogico(typed);
        if (!value.isEmpty()) return {true, value, {}};
        return {false, {}, QStringLiteral("Occorre immettere Sì o No.")};
    }
    // Every other type name ends here, so a name not handled above is read as a number.
    if (const auto n = vb::parseNumber(typed)) return {true, vb::numberText(*n), {}};
    return {false, {}, QStringLiteral("Occorre immettere un valore numerico.")};
}

LinkModel::LinkModel(WizardKind kind, QString dittaListino, QString lineaListino)
    : m_kind(kind), m_ditta(std::move(dittaListino)), m_linea(std::move(lineaListino)) {
    // Emptying the presets here lets presetRefused and CancellaCollegamenti test only for an empty
    // string, without looking at the wizard kind again.
    if (m_kind != WizardKind::PriceList) m_ditta.clear(), m_linea.clear();
}

// Looks the field up in the table's definition ignoring case, and the row then carries the
// database's own spelling. A field the table does not have adds no row and gives no message.
void LinkModel::AggiungiCampoLista(int list, db::Database& database, const QString& table,
                                   const QString& field, bool settoreTessile) {
    const db::TableDef def = database.tableDef(table);
    for (const db::Field& f : def.fields)
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            return aggiungiCampo(list, table, f, settoreTessile);
}

void LinkModel::aggiungiCampo(int list, const QString& table, const db::Field& field,
                              bool settoreTessile) {
    auto& rows = m_dest[size_t(list)];
    LinkRow row;
    // The number is the row's position from 1, unique because rows are only appended: the third
    // field of list 1 is "B3". The letter matters too: eliminaAssociazione and CaricaCampi tell
    // the list from it.
    row.key = QString(list == 0 ? u'A' : u'B') + QString::number(rows.size() + 1);
    row.text = TraduciCampo(table, field.name);
    // Must follow the translation, whose text it replaces.
    if (settoreTessile && field.name.compare(u"COD_AGENTE", Qt::CaseInsensitive) == 0)
        row.text = QStringLiteral("Articolo");
    row.tipo = DescrizioneTipoDato(field.type);
    row.campo = field.name;
    rows.push_back(row);
}

void LinkModel::CaricaCampiExcel(const sheet::Worksheet* sheet, const SheetArea& area,
                                 bool headings) {
    m_source.clear();
    if (area.isEmpty()) return;
    // Only the first area of the selection supplies columns; further areas are ignored.
    const sheet::CellArea& block = area.front();
    // Both ends belong to the range, hence the + 1. Sheet columns 2 to 4 give K1, K2 and K3, with
    // K1 reading its heading from column 2. The number in the key is therefore relative to the
    // range, and CaricaCampi later returns it as ColonnaExcel.
    for (int i = 1; i <= block.last.column - block.first.column + 1; ++i) {
        LinkRow row;
        row.key = QStringLiteral("K") + QString::number(i);
        if (headings && sheet)
            row.text = sheet->text(block.first.row, block.first.column + i - 1).trimmed();
        // Also covers a heading cell that is blank or holds only spaces, so each column has a
        // visible name.
        if (row.text.isEmpty()) row.text = QStringLiteral("Colonna ") + QString::number(i);
        row.icon = true;
        m_source.push_back(row);
    }
    // Destination marks made before still name keys such as "K2", which now belong to the new
    // columns, so they must be dropped. The call is virtual: a derived wizard's own clearing runs
    // here as well.
    CancellaCollegamenti();
}

bool LinkModel::trascinabile(int sourceRow) const {
    return sourceRow >= 0 && sourceRow < int(m_source.size()) &&
           m_source[size_t(sourceRow)].associato.isEmpty();
}

bool LinkModel::accettaDrop(int list, int row) const {
    if (list < 0 || list >= destinationCount()) return false;
    const auto& rows = m_dest[size_t(list)];
    return row >= 0 && row < int(rows.size()) && rows[size_t(row)].associato.isEmpty();
}

// Sets mark and associato together because the checks are split between them: trascinabile,
// accettaDrop and the menu tests look at associato, while CreaAssociazione, ValidaAssociazioni and
// the summary look at mark.
void LinkModel::segna(LinkRow& row, const QString& mark, const QString& associato) {
    row.mark = mark;
    row.associato = associato;
    row.bold = true;
    row.icon = true;
}

// Frees this row only. For a link, the caller must also free the row at the other end, or that one
// would keep pointing here.
void LinkModel::libera(LinkRow& row) {
    row.mark.clear();
    row.associato.clear();
    row.bold = false;
    row.icon = true;
}

// A link is written at both ends, each row taking the other's key: K2 dropped on A1 gives A1 the
// mark "K2" and K2 the mark "A1". Since the source must be free too, a column feeds at most one
// field. All checks come before the first write, so a refusal leaves both rows as they were.
bool LinkModel::CreaAssociazione(int list, int destRow, int sourceRow) {
    if (!trascinabile(sourceRow) || list < 0 || list >= destinationCount()) return false;
    auto& rows = m_dest[size_t(list)];
    if (destRow < 0 || destRow >= int(rows.size()) || !rows[size_t(destRow)].free()) return false;
    LinkRow& dest = rows[size_t(destRow)];
    LinkRow& src = m_source[size_t(sourceRow)];
    segna(dest, src.key, src.text);
    segna(src, dest.key, dest.text);
    return true;
}

bool LinkModel::rilascia(int list, int destRow, int sourceRow, ui::Prompter&) {
    return CreaAssociazione(list, destRow, sourceRow);
}

std::vector<LinkRow>* LinkModel::listOf(MenuTag tag) {
    switch (tag) {
    case MenuTag::S: return &m_source;
    case MenuTag::DA: return &m_dest[0];
    case MenuTag::DB: return destinationCount() > 1 ? &m_dest[1] : nullptr;
    }
    return nullptr;
}

// The pointer goes into the list's vector, so it holds only until rows are added to or removed
// from that list.
LinkRow* LinkModel::rowAt(MenuTag tag, int row) {
    std::vector<LinkRow>* rows = listOf(tag);
    if (!rows || row < 0 || row >= int(rows->size())) return nullptr;
    return &(*rows)[size_t(row)];
}

bool LinkModel::puoEliminare(MenuTag tag, int row) const {
    // The cast only reuses the non-const lookup; the row is read, not changed.
    LinkRow* r = const_cast<LinkModel*>(this)->rowAt(tag, row);
    return r && !r->associato.isEmpty();
}

bool LinkModel::puoFissare(MenuTag tag, int row) const {
    LinkRow* r = const_cast<LinkModel*>(this)->rowAt(tag, row);
    return tag != MenuTag::S && r && r->associato.isEmpty();
}

// Shows the message itself, so callers just stop on true. They ask only for the first destination
// list, the one where CancellaCollegamenti sets the presets.
bool LinkModel::presetRefused(const LinkRow& row, ui::Prompter& prompter) const {
    if (row.campo.compare(u"FORNITORE", Qt::CaseInsensitive) == 0 && !m_ditta.isEmpty()) {
        prompter.msgBox(messaggioPreset(QStringLiteral("ditta")), ui::vbInformation);
        return true;
    }
    if (row.campo.compare(u"LINEA", Qt::CaseInsensitive) == 0 && !m_linea.isEmpty()) {
        prompter.msgBox(messaggioPreset(QStringLiteral("linea")), ui::vbInformation);
        return true;
    }
    return false;
}

void LinkModel::eliminaAssociazione(MenuTag tag, int row, ui::Prompter& prompter) {
    LinkRow* r = rowAt(tag, row);
    if (!r) return;
    if (tag == MenuTag::S) {
        if (!r->linked()) return;
        // A source row's mark is the key of its destination, whose first letter selects the list
        // to search.
        const int list = r->mark.startsWith(u'B') && destinationCount() > 1 ? 1 : 0;
        for (LinkRow& d : m_dest[size_t(list)])
            if (d.key == r->mark) libera(d);
        // Comes after the loop, which still needs this row's mark to find the other end.
        libera(*r);
        return;
    }
    if (tag == MenuTag::DA && presetRefused(*r, prompter)) return;
    // A fixed value cannot be mistaken for a link here: even the value "K2" is marked "*K2".
    if (r->mark.startsWith(u'K'))
        for (LinkRow& s : m_source)
            if (s.key == r->mark) libera(s);
    libera(*r);
}

void LinkModel::fissaValore(MenuTag tag, int row, db::Database& database,
                            const LinkRequests& requests, ui::Prompter& prompter) {
    LinkRow* r = rowAt(tag == MenuTag::DB ? MenuTag::DB : MenuTag::DA, row);
    // A linked or fixed row has to be freed before it can take another value.
    if (!r || !r->free()) return;
    const QString campo = r->campo.toUpper();
    // With fixing ruled out, CODICE can only be filled by linking a column.
    if (campo == u"CODICE") {
        prompter.msgBox(QStringLiteral("Impossibile fissare il codice."), ui::vbInformation);
        return;
    }
    if (tag == MenuTag::DA && presetRefused(*r, prompter)) return;

    const std::optional<CodeRequest> code = codeRequest(m_kind, campo);
    QString descr;
    QString value =
        code ? requests.richiestaCodice(code->title, code->table, code->descrField,
                                        code->codeField, descr)
             : requests.richiestaTesto(QStringLiteral("Immettere il valore per ") + r->text);
    if (value.isEmpty()) return;

    QString shown = value;
    // From here value is what is stored and shown is what the user sees. A looked-up code 12
    // described as ABC becomes the mark "*12" with the text "Fissato a [ABC]".
    if (code && code->lookup) {
        // The chosen code may have gone meanwhile: look it up again.
        if (!cercaCodice(database, *code, value, shown)) {
            prompter.msgBox(QStringLiteral("Impossibile assegnare il valore impostato.") + kCr +
                                QStringLiteral("Il codice ") + r->text +
                                QStringLiteral(" immesso non esiste."),
                            ui::vbInformation);
            return;
        }
    } else if (!code) {
        const ValoreVagliato vetted = vagliaValoreFisso(r->tipo, value);
        if (!vetted.ok) {
            prompter.msgBox(vetted.refusal, ui::vbInformation);
            return;
        }
        // Both take the normalised form, so the list shows what will be stored rather than what
        // was typed.
        value = shown = vetted.value;
    }
    // The leading asterisk is what fixed() tests, and CaricaCampi strips it again.
    segna(*r, QStringLiteral("*") + value,
          QStringLiteral("Fissato a [") + shown + QStringLiteral("]"));
}

void LinkModel::CancellaCollegamenti() {
    for (LinkRow& row : m_dest[0]) {
        libera(row);
        // Presets are put back right after the row is freed, so clearing the links never leaves a
        // preset firm or line open to linking. Only the first list has them.
        if (row.campo.compare(u"FORNITORE", Qt::CaseInsensitive) == 0 && !m_ditta.isEmpty())
            segna(row, QStringLiteral("*") + m_ditta, QStringLiteral("Fissato a ") + m_ditta);
        if (row.campo.compare(u"LINEA", Qt::CaseInsensitive) == 0 && !m_linea.isEmpty())
            segna(row, QStringLiteral("*") + m_linea, QStringLiteral("Fissato a ") + m_linea);
    }
    for (LinkRow& row : m_dest[1]) libera(row);
    for (LinkRow& row : m_source) libera(row);
}

// Looks at the first destination list only and stops at the first required field still free, so
// the user sees one message at a time. A fixed value satisfies the check as well as a link. A
// required field that is not in the list at all raises no message.
bool LinkModel::ValidaAssociazioni(ui::Prompter& prompter) const {
    struct Required {
        const char* field;
        QString message;
    };
    const QString fix = kCr + kCr +
                        QStringLiteral(
                            "Se lo si vuole fissare cliccare con il tasto destro del "
                            "mouse sulla relativa voce.") +
                        kCr +
                        QStringLiteral(
                            "Se lo si vuole importare effettuare un collegamento con "
                            "una colonna del foglio di lavoro.");
    std::vector<Required> required;
    if (m_kind == WizardKind::PriceList) {
        required = {
            {"CODICE", QStringLiteral("Occorre importare necessariamente il codice articolo.")},
            {"FORNITORE", QStringLiteral("Occorre impostare necessariamente il codice "
                                         "della ditta mandante.") +
                              fix},
            {"DESCR", QStringLiteral("Occorre importare necessariamente la descrizione.")}};
    } else {
        required = {
            {"CODICE", QStringLiteral("Occorre importare necessariamente il codice CLIENTE.")},
            {"RAGSOC", QStringLiteral("Occorre impostare necessariamente La Ragione "
                                      "Sociale del cliente") +
                           fix}};
    }
    for (const Required& req : required) {
        for (const LinkRow& row : m_dest[0]) {
            if (row.campo.compare(QLatin1String(req.field), Qt::CaseInsensitive) != 0) continue;
            if (row.free()) {
                prompter.msgBox(req.message, ui::vbInformation);
                return false;
            }
            break;
        }
    }
    return true;
}

// Copies the occupied rows, first list before second. CaricaCampi reads these copies, so this must
// run again after links change for the table to follow.
void LinkModel::CaricaListaRiepilogo() {
    m_summary.clear();
    for (int list = 0; list < destinationCount(); ++list)
        for (const LinkRow& row : m_dest[size_t(list)])
            if (!row.free()) {
                m_summary.push_back(row);
                m_summary.back().bold = true;
            }
}

std::vector<CampoCollegato> LinkModel::CaricaCampi() const {
    // Turns a mark into a record by dropping its first character: "*12" gives the fixed value
    // "12", "K3" gives column 3.
    const auto record = [](const LinkRow& row) {
        CampoCollegato c;
        c.NomeCampo = row.campo;
        if (row.fixed())
            c.ValoreFisso = row.mark.mid(1);
        else
            c.ColonnaExcel = row.mark.mid(1).toInt();
        c.ListinoSecondario = !row.key.startsWith(u'A');
        return c;
    };
    std::vector<CampoCollegato> table(m_summary.size() + 1);
    if (m_kind != WizardKind::PriceList) {
        for (size_t k = 0; k < m_summary.size(); ++k) {
            table[k + 1] = record(m_summary[k]);
            // Outside the price list, rows of a second list are not told apart from those of the
            // first.
            table[k + 1].ListinoSecondario = false;
        }
        return table;
    }
    // The analyses read the code from record 1 and the firm from record 2.
    size_t next = 3;
    for (const LinkRow& row : m_summary) {
        const QString campo = row.campo.toUpper();
        if (campo == u"CODICE") {
            // The first one wins, and the summary puts the first list ahead, so a CODICE linked in
            // the second list does not displace it.
            if (table[1].NomeCampo.isEmpty()) table[1] = record(row);
        } else if (campo == u"FORNITORE") {
            if (table.size() > 2 && table[2].NomeCampo.isEmpty()) table[2] = record(row);
        } else if (next < table.size()) {
            table[next++] = record(row);
        }
    }
    // The names are set even when no row supplied them; such a record then has column 0 and no
    // fixed value. The size tests cover a summary with fewer than two rows.
    if (table.size() > 1) table[1].NomeCampo = QStringLiteral("CODICE");
    if (table.size() > 2) table[2].NomeCampo = QStringLiteral("FORNITORE");
    return table;
}

}  // namespace ordivo::exchange
