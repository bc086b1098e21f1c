// The invoice wizard's field lists and their rules.
#include "exchange/spreadsheet/FImpFatExcelLogicLinks.h"

#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace ordivo::exchange {

namespace {

// The field name is matched against NomeCampo; the other members are handed to richiestaCodice as
// the title, the table and its code and description columns.
struct Richiesta {
    const char* campo;
    const char* titolo;
    const char* tabella;
    const char* codice;
    const char* descrizione;
};

// The code tables a header value is chosen from; any other fixable field is typed.
constexpr Richiesta kRichieste[] = {
    {"CODDITTA", "Scegliere la ditta", "FORNIT", "COD", "RAGSOC"},
    {"CODAGENZIA", "Scegliere l'agenzia", "AGENZIA", "COD", "RAG"},
    {"CODAGE", "Scegliere l'agente", "AGENTI", "CODAGE", "RAGSOC"},
    {"CODMODPAG", "Scegliere il modalita di pagamento", "MODPAGAM", "COD", "DES"},
    {"VALUTA", "Scegliere la valuta", "VALUTE", "VALUTA", "VALUTA"},
};

}  // namespace

FImpFatExcelLinks::FImpFatExcelLinks() : LinkModel(WizardKind::Invoices) {}

// Adds one field to both the visible rows and the records. The two vectors must stay parallel,
// since the other methods use one index for both. The result is the field's position from 1.
int FImpFatExcelLinks::aggiungiCampo(int list, const Definizione& def, const QString& preset,
                                     const QString& presetDescr) {
    auto& rows = m_dest[size_t(list)];
    LinkRow row;
    // The key is taken before the row is added, hence the + 1: the first header field is L1, the
    // third row field W3. Source rows refer back to these keys.
    row.key = QString(list == 0 ? u'L' : u'W') + QString::number(rows.size() + 1);
    row.text = QString::fromUtf8(def.caption);
    row.tipo = QString::fromUtf8(def.tipo);
    row.campo = QString::fromUtf8(def.nome);
    // A preset is an ordinary fixed value: "EUR" gives the mark "*EUR" and the text "Impostato a
    // [EUR]". An empty preset leaves the row unmarked, so a required field still has to be filled.
    if (!preset.isEmpty())
        segna(row, QStringLiteral("*") + preset,
              QStringLiteral("Impostato a [") + (presetDescr.isEmpty() ? preset : presetDescr) +
                  QStringLiteral("]"));
    rows.push_back(row);
    CampoImportazione c;
    c.NomeCampo = row.campo;
    c.TipoCampo = row.tipo;
    c.Obbligatorio = def.obbligatorio;
    c.Collegabile = def.collegabile;
    c.Fissabile = def.fissabile;
    m_campi[size_t(list)].push_back(c);
    return int(rows.size());
}

void FImpFatExcelLinks::PreparaListeCampi(const QString& codiceDitta,
                                          const QString& ragioneSociale,
                                          const QString& valutaRiferimento) {
    // The flags are required, linkable and fixable, in that order. The order of the fields matters
    // too: testata::CODAGE and testata::CODMODPAG are positions in this list, 4 and 11, and must
    // change if a field is inserted before them.
    static constexpr Definizione kTestata[] = {
        {"CODDITTA", "Cod.Ditta", "Testo", true, false, true},
        {"CODCLI", "Ident. cliente", "Testo", true, true, false},
        {"CODAGENZIA", "Cod.Agenzia", "Testo", true, true, true},
        {"CODAGE", "Cod.Agente", "Testo", false, true, true},
        {"DATA", "Data", "Data", true, true, false},
        {"NUMFAT", "Num.Fattura", "Testo", true, true, false},
        {"IMPORTO", "Imponibile", "Numerico", false, true, false},
        {"PROVV_AGZ", "Provv.Agenzia", "Numerico", false, true, true},
        {"PROVV_AGE", "Provv.Agente", "Numerico", false, true, true},
        {"IVA", "IVA", "Numerico", false, true, true},
        {"CODMODPAG", "Mod.Pag.", "Testo", true, true, true},
        {"STAGIONE", "Stagione", "Testo", false, true, true},
        {"VALUTA", "Valuta", "Testo", false, true, true},
        {"SPTRASPORTO_VAL", "Spese trasporto", "Numerico", false, true, true},
    };
    // Every row field can be linked to a column and none can be fixed, as each invoice line needs
    // its own value.
    static constexpr Definizione kDettaglio[] = {
        {"CODPRO", "Codice prodotto", "Testo", true, true, false},
        {"DESCR", "Descrizione prodotto", "Testo", false, true, false},
        {"QTA", "Quantità", "Numerico", true, true, false},
        {"PREZZO_VAL", "Prezzo", "Valuta", true, true, false},
        {"Scontotesto", "Scontistica", "Testo", false, true, false},
        {"Provv", "Provv % agenzia", "Numerico", false, true, false},
        {"Provsubp", "Provv % Sub-ag", "Numerico", false, true, false},
    };
    // Both vectors are emptied together, because aggiungiCampo appends and numbers its keys from
    // the current size.
    for (int list = 0; list < 2; ++list) {
        m_dest[list].clear();
        m_campi[list].clear();
    }
    for (const Definizione& def : kTestata) {
        const QString nome = QString::fromUtf8(def.nome);
        if (nome == u"CODDITTA")
            aggiungiCampo(0, def, codiceDitta, ragioneSociale);
        else if (nome == u"VALUTA")
            aggiungiCampo(0, def, valutaRiferimento, {});
        else
            aggiungiCampo(0, def, {}, {});
    }
    for (const Definizione& def : kDettaglio) aggiungiCampo(1, def, {}, {});
}

void FImpFatExcelLinks::liberaSorgente(const QString& key) {
    for (LinkRow& s : m_source)
        if (s.key == key) libera(s);
}

void FImpFatExcelLinks::CmbModPag_Click(int index) {
    const bool relazione = index == 0;
    // Positions count from 1, so 11 is index 10. Only the payment method loses its link and fix
    // permissions here; the agent is held by its mark alone.
    CampoImportazione& modPag = m_campi[0][size_t(testata::CODMODPAG - 1)];
    modPag.Collegabile = modPag.Fissabile = !relazione;
    if (relazione) modPag.ValoreFisso.clear();
    for (const int pos : {testata::CODAGE, testata::CODMODPAG}) {
        LinkRow& row = m_dest[0][size_t(pos - 1)];
        // A column linked here would otherwise stay marked and could not be dragged again.
        if (row.mark.startsWith(u'K')) liberaSorgente(row.mark);
        // The row is released in both directions, whether it held a link, a fixed value or the "-"
        // of the client-firm terms.
        libera(row);
        if (relazione) {
            // The "-" fills the row without naming a column or a value: rilascia refuses a drop on
            // it, ValidaAssociazioni takes it as given, and CaricaListaRiepilogo reads it as
            // column 0.
            row.mark = QStringLiteral("-");
            row.associato = kDaRelazione;
        }
    }
}

const CampoImportazione* FImpFatExcelLinks::record(MenuTag tag, int row) const {
    // Any tag but DB selects the header list. Source rows have no import record, so S gives a null
    // pointer, as does a row out of range; callers test for it.
    const int list = tag == MenuTag::DB ? 1 : 0;
    if (tag == MenuTag::S || row < 0 || row >= int(m_campi[list].size())) return nullptr;
    return &m_campi[list][size_t(row)];
}

bool FImpFatExcelLinks::rilascia(int list, int destRow, int sourceRow, ui::Prompter& prompter) {
    if (list < 0 || list > 1 || destRow < 0 || destRow >= int(m_dest[list].size())) return false;
    const LinkRow& row = m_dest[list][size_t(destRow)];
    // An occupied row refuses the drop without a message, so its old link or value must be removed
    // first. Only a field that can't be linked at all is explained to the user.
    if (!row.mark.isEmpty()) return false;
    if (!m_campi[list][size_t(destRow)].Collegabile) {
        prompter.msgBox(QStringLiteral("Non è possibile importare ") + row.text +
                            QStringLiteral("."),
                        ui::vbInformation);
        return false;
    }
    return CreaAssociazione(list, destRow, sourceRow);
}

bool FImpFatExcelLinks::puoEliminare(MenuTag tag, int row) const {
    if (tag == MenuTag::S) return LinkModel::puoEliminare(tag, row);
    const CampoImportazione* c = record(tag, row);
    // Under the client-firm terms the payment method is neither linkable nor fixable, which keeps
    // its "-" from being removed by hand.
    return c && LinkModel::puoEliminare(tag, row) && (c->Collegabile || c->Fissabile);
}

bool FImpFatExcelLinks::puoFissare(MenuTag tag, int row) const {
    const CampoImportazione* c = record(tag, row);
    return c && c->Fissabile && LinkModel::puoFissare(tag, row);
}

// A link is marked at both ends, each holding the other's key, and both must be released together.
// With source K5 linked to W3, the source carries "W3" and the destination "K5".
void FImpFatExcelLinks::eliminaAssociazione(MenuTag tag, int row, ui::Prompter&) {
    LinkRow* r = rowAt(tag, row);
    if (!r) return;
    if (tag == MenuTag::S) {
        if (r->mark.isEmpty()) return;
        // The first letter of the stored key tells which list to search: W for the row fields,
        // otherwise the header.
        const int list = r->mark.startsWith(u'W') ? 1 : 0;
        for (LinkRow& d : m_dest[list])
            if (d.key == r->mark) libera(d);
        libera(*r);
        return;
    }
    // Only a "K" mark has a source row at the other end; a fixed value is simply dropped.
    if (r->mark.startsWith(u'K')) liberaSorgente(r->mark);
    libera(*r);
}

void FImpFatExcelLinks::fissaValore(MenuTag tag, int row, db::Database&,
                                    const LinkRequests& requests, ui::Prompter& prompter) {
    if (tag != MenuTag::DA) return;
    LinkRow* r = rowAt(MenuTag::DA, row);
    const CampoImportazione* c = record(MenuTag::DA, row);
    // A marked row is left alone, so a fixed value can't replace a link and leave its source
    // column marked.
    if (!r || !c || !r->mark.isEmpty() || !c->Fissabile) return;

    const Richiesta* code = nullptr;
    for (const Richiesta& q : kRichieste)
        if (c->NomeCampo == QLatin1String(q.campo)) code = &q;
    QString descr;
    QString value = code ? requests.richiestaCodice(
                               QString::fromUtf8(code->titolo), QLatin1String(code->tabella),
                               QLatin1String(code->descrizione), QLatin1String(code->codice),
                               descr)
                         : requests.richiestaTesto(QStringLiteral("Immettere il valore per ") +
                                                   r->text);
    // An empty answer leaves the row as it was.
    if (value.isEmpty()) return;

    QString shown = code && !descr.isEmpty() ? descr : value;
    if (c->TipoCampo == u"Numerico") {
        // A typed point is turned into a comma before parsing, and the mark keeps that form:
        // "12.5" is stored as "*12,5". The two-decimal format touches only the text shown.
        value.replace(u'.', u',');
        const auto number = vb::parseNumber(value);
        if (!number) {
            prompter.msgBox(QStringLiteral("Occorre immettere un valore numerico."),
                            ui::vbInformation);
            return;
        }
        shown = vb::Format(vb::Variant(*number), QStringLiteral("###,###,##0.00"));
    }
    segna(*r, QStringLiteral("*") + value,
          QStringLiteral("Fissato a [") + shown + QStringLiteral("]"));
}

void FImpFatExcelLinks::CancellaCollegamenti() {
    // Fixed values, presets and the client-firm marks survive.
    for (auto& rows : m_dest)
        for (LinkRow& row : rows)
            if (row.mark.isEmpty() || row.mark.startsWith(u'K')) libera(row);
    // No "K" mark is left in either destination list by now, so every source row can be released.
    for (LinkRow& row : m_source) libera(row);
}

bool FImpFatExcelLinks::ValidaAssociazioni(ui::Prompter& prompter) const {
    // The position is reset first, so a passing check leaves -1 in both. These members are mutable
    // because the check is const yet must report where it stopped.
    m_mancante[0] = m_mancante[1] = -1;
    for (int list = 0; list < (m_dettaglio ? 2 : 1); ++list) {
        const auto& rows = m_dest[list];
        for (size_t i = 0; i < rows.size(); ++i) {
            // Any mark satisfies a required field, whether link, fixed value or "-". The check
            // stops at the first gap, so the user gets one message at a time.
            if (!m_campi[list][i].Obbligatorio || !rows[i].mark.isEmpty()) continue;
            m_mancante[0] = list;
            m_mancante[1] = int(i);
            prompter.msgBox(
                QStringLiteral("Occorre importare o impostare necessariamente un valore per ") +
                    rows[i].text + QStringLiteral(" !!!"),
                ui::vbInformation);
            return false;
        }
    }
    return true;
}

// Turns the marks into what the analysis reads. "*EUR" becomes the fixed value EUR with column 0,
// and "K5" becomes column 5. It is a copy: marks changed afterwards don't reach the records until
// this runs again.
void FImpFatExcelLinks::CaricaListaRiepilogo() {
    LinkModel::CaricaListaRiepilogo();
    for (int list = 0; list < 2; ++list) {
        for (size_t i = 0; i < m_dest[list].size(); ++i) {
            CampoImportazione& c = m_campi[list][i];
            const QString& mark = m_dest[list][i].mark;
            // Both values are cleared first, so a field that went from fixed to linked, or lost
            // its mark, keeps nothing from an earlier pass.
            c.ValoreFisso.clear();
            c.ColonnaExcel = 0;
            if (mark.startsWith(u'*'))
                c.ValoreFisso = mark.mid(1);
            else if (!mark.isEmpty())
                c.ColonnaExcel = mark.mid(1).toInt();
        }
    }
}

}  // namespace ordivo::exchange
