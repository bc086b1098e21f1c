// Linking the columns of the chosen range to database fields: the rows of the source,
// destination and summary lists, their marks and states, fixed values, the step-2 check and the
// link table the analyses read.
#pragma once

#include "exchange/spreadsheet/ImportWizardLogic.h"

#include "platform/db/Field.h"

#include <QString>

#include <functional>
#include <vector>

namespace ordivo::db {
class Database;
}
namespace ordivo::sheet {
class Worksheet;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::exchange {

// One row of a list. The mark is the state: empty (free), another row's key (linked) or "*"
// followed by the value (fixed).
struct LinkRow {
    QString key;
    QString text;
    QString tipo;       // destination rows: the type's name
    QString associato;  // "Campo Excel Associato" / "Campo Listino Associato"
    QString campo;      // destination rows: the field name (CmpDB)
    QString mark;
    bool bold = false;
    bool icon = false;  // no icon until the links are first cleared

    bool free() const { return mark.isEmpty(); }
    bool fixed() const { return mark.startsWith(u'*'); }
    bool linked() const { return !free() && !fixed(); }
};

// One record of the link table: the column (from 1 within the range) or the fixed value.
struct CampoCollegato {
    QString NomeCampo;
    QString ValoreFisso;
    int ColonnaExcel = 0;
    bool ListinoSecondario = false;
};

// Where the pop-up menu was opened.
enum class MenuTag { S, DA, DB };

// The small prompts of the code tables and of free text (the shared modal window): the chosen
// code and its description, or the typed text; empty when cancelled.
struct LinkRequests {
    std::function<QString(const QString& title, const QString& table, const QString& descrField,
                          const QString& codeField, QString& descr)>
        richiestaCodice;
    std::function<QString(const QString& prompt)> richiestaTesto;
};

class LinkModel {
public:
    // The price list's firm and line, preset on FORNITORE and LINEA; ignored for clients.
    explicit LinkModel(WizardKind kind, QString dittaListino = {}, QString lineaListino = {});
    virtual ~LinkModel() = default;

    WizardKind kind() const { return m_kind; }
    int destinationCount() const { return m_kind == WizardKind::Clients ? 1 : 2; }
    const std::vector<LinkRow>& destination(int list) const { return m_dest[size_t(list)]; }
    const std::vector<LinkRow>& source() const { return m_source; }
    const std::vector<LinkRow>& summary() const { return m_summary; }

    // Appends the field as the database defines it in table ("A"n in list 0, "B"n in list 1).
    void AggiungiCampoLista(int list, db::Database& database, const QString& table,
                            const QString& field, bool settoreTessile);
    void aggiungiCampo(int list, const QString& table, const db::Field& field,
                       bool settoreTessile);

    // Lists the range's columns ("K"1 for its first) and clears every link; without a range the
    // source list is emptied and the destination lists are left as they are.
    void CaricaCampiExcel(const sheet::Worksheet* sheet, const SheetArea& area, bool headings);

    bool trascinabile(int sourceRow) const;
    bool accettaDrop(int list, int row) const;  // a free destination row
    // Links when both rows exist and the destination is free; false when nothing changed.
    bool CreaAssociazione(int list, int destRow, int sourceRow);
    // A column dropped on a destination row; a wizard may refuse it with a message.
    virtual bool rilascia(int list, int destRow, int sourceRow, ui::Prompter& prompter);

    // What the pop-up menu offers on that row: removal, fixing.
    virtual bool puoEliminare(MenuTag tag, int row) const;
    virtual bool puoFissare(MenuTag tag, int row) const;
    virtual void eliminaAssociazione(MenuTag tag, int row, ui::Prompter& prompter);
    virtual void fissaValore(MenuTag tag, int row, db::Database& database,
                             const LinkRequests& requests, ui::Prompter& prompter);

    virtual void CancellaCollegamenti();
    virtual bool ValidaAssociazioni(ui::Prompter& prompter) const;
    virtual void CaricaListaRiepilogo();
    // Index 0 is kept unused, as the analyses count from 1.
    std::vector<CampoCollegato> CaricaCampi() const;

protected:
    std::vector<LinkRow>* listOf(MenuTag tag);
    LinkRow* rowAt(MenuTag tag, int row);
    static void libera(LinkRow& row);
    static void segna(LinkRow& row, const QString& mark, const QString& associato);

    std::vector<LinkRow> m_dest[2];
    std::vector<LinkRow> m_source;
    std::vector<LinkRow> m_summary;

private:
    bool presetRefused(const LinkRow& row, ui::Prompter& prompter) const;

    WizardKind m_kind;
    QString m_ditta;
    QString m_linea;
};

// Reads a typed fixed value by the field's type name: numbers under the Italian settings
// ("1.500,50" gives "1500,5"), dates as "dd/mm/yyyy", yes/no as "Vero"/"Falso"; nothing and
// the refusal's text when it does not read.
struct ValoreVagliato {
    bool ok = false;
    QString value;
    QString refusal;
};
ValoreVagliato vagliaValoreFisso(const QString& tipo, const QString& typed);

}  // namespace ordivo::exchange
