// Loading the rows of another price list into the current one.
#include "pricing/pricelists/TrasferisciListino.h"

#include "pricing/pricelists/FGestListiniLogic.h"

#include "common/ArrotondaValore.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/LeggiValoreNumerico.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Interrupt.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QFileInfo>
#include <QList>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace ordivo::pricing {

namespace {

constexpr auto kCr = "\r";
constexpr const char* kImporti[] = {"PREZZO", "SCONTOLIRE", "COSTO", "IMPFAB"};
constexpr const char* kSconti[] = {"SCONTO", "SC2", "SC3", "SC4", "SC5"};
constexpr const char* kNumeri[] = {"IVA",    "PROVV",          "PROVSUB",       "CONFEZIONE",
                                   "PESO",   "PALLET",         "STRATI",        "COMP",
                                   "TRASPORTO_PERC", "PROVV_PESO_AGZ", "PROVV_PESO_AGE"};
// Column positions of the selection (see Selezione).
enum { ColCodice, ColFornitore, ColDescr, ColCodproListino, ColImporti };
constexpr int ColSconti = ColImporti + 4;
constexpr int ColNumeri = ColSconti + 5;

bool InVigore(const QString& codice) { return !codice.isEmpty(); }

QString PercorsoCanonico(const db::Database& d) {
    const QFileInfo f(d.name());
    const QString c = f.canonicalFilePath();
    return c.isEmpty() ? f.absoluteFilePath() : c;
}

// The copied fields under the source's row prefix, in the column order above. The product's
// description only where it is written (the main list): reading it makes the join fetch every
// product card, where the key alone is found in the index.
QString Selezione(const QString& idSorgente, const QString& condizione, bool descrizione) {
    const QString p = PrefissoRiga(idSorgente);
    QStringList campi = {p + "CODICE", p + "FORNITORE",
                         descrizione ? QStringLiteral("PRODOTTI.DESCR") : QStringLiteral("Null"),
                         p + "CODPRO_LISTINO"};
    for (const char* c : kImporti) campi << p + c;
    for (const char* c : kSconti) campi << p + c;
    for (const char* c : kNumeri) campi << p + c;
    return "SELECT " + campi.join(',') + " FROM " + ParteSorgente(idSorgente) + " AND " +
           SostituisciTabella(condizione, idSorgente);
}

QString NotaValuta(double fattore) {
    return QStringLiteral("La valuta del listino da importare è diversa da quella del listino "
                          "corrente. Nell' importazione verrà applicato un fattore di "
                          "conversione pari a: ") +
           vb::Format(vb::Variant(fattore), QStringLiteral("###,###,##0.#####")) + kCr;
}

const QString kNotaLire = QStringLiteral(
    "In base all'art.3 del Dlgs 213/98 gli importi convertiti in Euro manterranno un numero di "
    "decimali in base a :\r\rMigliaia di Lire (oltre 999) -----> 2 decimali\rCentinaia di Lire "
    "(100<999) -----> 3 decimali\rDecine di Lire (10<99) -----> 4 decimali\rUnità di Lire "
    "(1<9) -----> 5 decimali\r\r");

struct Conversione {
    bool lireEuro = false;
    double fattore = 1;
};

// The destination fields written, resolved once: a run writes every one of them per row.
struct CampiDestinazione {
    int idInterno = -1, codice, fornitore, descr = -1, scontoTesto, codproListino, lastUpdate;
    int importi[4], numeri[std::size(kNumeri)];

    CampiDestinazione(const db::Recordset& dest, bool principale) {
        const auto i = [&](const char* nome) {
            const int n = dest.fieldIndex(QLatin1String(nome));
            if (n < 0) throw db::Error(3265, QStringLiteral("Campo mancante: ") + QLatin1String(nome));
            return n;
        };
        if (!principale) idInterno = i("ID_INTERNO");
        codice = i("CODICE");
        fornitore = i("FORNITORE");
        if (principale) descr = i("DESCR");
        scontoTesto = i("SCONTOTESTO");
        codproListino = i("CODPRO_LISTINO");
        lastUpdate = i("LASTUPDATE");
        for (int k = 0; k < 4; ++k) importi[k] = i(kImporti[k]);
        for (size_t k = 0; k < std::size(kNumeri); ++k) numeri[k] = i(kNumeri[k]);
    }
};

// A number read from the source: Null counts as nothing, a word or a blob is refused by name
// rather than loaded as 0. Null and plain numbers, nearly every figure, are read with no
// QVariant made.
vb::Variant Numero(const db::Recordset& src, int col, const char* campo) {
    QVariant v;
    switch (const db::PlainValue p = src.plainValue(col, v); p.kind) {
    case db::PlainValue::Null: return vb::Variant::null();
    case db::PlainValue::Int: return vb::Variant(int(p.number));
    case db::PlainValue::Double: return vb::Variant(p.number);
    case db::PlainValue::Other: break;
    }
    const bool testo = v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
    if (!testo || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return vb::Variant::fromQVariant(v);
    const vb::Variant n = vb::Variant::fromQVariant(v);
    if (v.typeId() == QMetaType::QString && vb::IsNumeric(n)) return n;
    throw vb::Error(vb::err::TypeMismatch,
                    QStringLiteral("Valore non numerico nel campo %1")
                        .arg(QLatin1String(campo))
                        .toStdString());
}

// The key fields of the selection's current row, read once for the lookup and the write.
struct Chiave {
    QString codice, ditta;
    explicit Chiave(const db::Recordset& righe)
        : codice(righe.value(ColCodice).toString()), ditta(righe.value(ColFornitore).toString()) {}
};

// Writes the copied values of the selection's current row (whose key is chiave) into the open
// destination row.
void ScriviRiga(db::Recordset& src, const Chiave& chiave, db::Recordset& dest,
                const CampiDestinazione& f, const Conversione& conv, const QVariant& adesso) {
    // The key of a found row is written only where its spelling differs: rewriting an equal key
    // would make the engine rewrite the row's index entries too.
    for (const auto& [campo, v] :
         {std::pair{f.codice, &chiave.codice}, {f.fornitore, &chiave.ditta}}) {
        if (dest.editMode() == db::EditMode::Add || dest.value(campo).toString() != *v)
            dest.setValue(campo, *v);
    }
    if (f.descr >= 0) dest.setValue(f.descr, src.value(ColDescr).toString());
    for (int i = 0; i < 4; ++i) {
        const double v = common::readNumberExact(Numero(src, ColImporti + i, kImporti[i]), 0);
        dest.setValue(f.importi[i], conv.lireEuro ? common::ConvertiLireInEuro(v) : v * conv.fattore);
    }
    float sconti[5];
    for (int i = 0; i < 5; ++i)
        sconti[i] = common::LeggiValoreNumerico(Numero(src, ColSconti + i, kSconti[i]), 0);
    dest.setValue(f.scontoTesto, CatenaSconti(sconti));
    // Handed over as the double the single stands for: the field takes a double as it is,
    // where a single would go through Qt's conversion first.
    for (size_t i = 0; i < std::size(kNumeri); ++i)
        dest.setValue(f.numeri[i], double(common::LeggiValoreNumerico(
                                       Numero(src, ColNumeri + int(i), kNumeri[i]), 0)));
    dest.setValue(f.codproListino, src.value(ColCodproListino).toString());
    dest.setValue(f.lastUpdate, adesso);
}

void Avanza(const Avanzamento& avanza, int fatte, int totale) {
    if (avanza) avanza(fatte, totale);
}

// What one pass over the selection writes, and what it leaves out.
struct Passata {
    bool principale = false, soloAggiorna = false;
    QString idDest;
    int opzione = ImportaTutto;
    Conversione conv;
    QDateTime adesso;
    QSet<int> saltate;  // positions of rows the user chose to leave out
    int ferma = -1;     // the position the pass stops at; -1 runs to the end
};

struct Rifiuto {
    int posizione;
    QString testo;
};

struct EsitoPassata {
    int aggiunti = 0, aggiornati = 0;
    QList<Rifiuto> rifiuti;
    QSet<int> posizioniRifiutate() const {
        QSet<int> p;
        for (const Rifiuto& r : rifiuti) p.insert(r.posizione);
        return p;
    }
};

// The question asked once for every refused row: which rows, and why.
QString DomandaRifiuti(const QList<Rifiuto>& rifiuti) {
    constexpr int kMostrati = 10;
    QString testo = QStringLiteral("Attenzione ");
    for (int i = 0; i < rifiuti.size() && i < kMostrati; ++i) testo += rifiuti[i].testo + kCr;
    if (rifiuti.size() > kMostrati)
        testo += "... e altri " + QString::number(rifiuti.size() - kMostrati) +
                 " articoli non importabili." + kCr;
    return testo + "Continuare ?";
}

// The destination rows of the rows a pass writes. A server archive is asked for those of many
// keys in one statement rather than one round trip a row, their keys read ahead of the pass; a
// file takes one key an ask, so each row's key is sought as it comes.
class RicercaAvanti {
public:
    RicercaAvanti(const db::Database& db, const db::Recordset& righe, const Passata& p) : m_p(p) {
        if (!db::isServerLocation(db.name())) return;
        m_avanti = righe.clone();
        m_avanti->moveFirst();
    }
    // The destination row of the next row the pass writes, whose key is chiave (the rows it
    // skips read no key), as seek finds it now.
    bool Trova(db::Recordset& dest, const Chiave& chiave) {
        if (!m_avanti) return dest.seek(QStringLiteral("="), Valori(chiave));
        if (m_dato == m_presi) Chiedi(dest);
        ++m_primo;
        return dest.seekFound(m_dato++);
    }

private:
    // Each ask sends the rows written since the last one first, so fewer asks mean fewer,
    // longer statements of rows. The caller waits for every ask, and the server then waits
    // for the first rows written after it: at 1,024 keys that cost a server load a tenth.
    static constexpr int kChiavi = 4096;

    // The key in the order of the destination's index.
    QVariantList Valori(const Chiave& c) const {
        return m_p.principale ? QVariantList{c.codice, c.ditta}
                              : QVariantList{m_p.idDest, c.ditta, c.codice};
    }

    void Chiedi(db::Recordset& dest) {
        // The keys sought go now and then, and the ask reads the others where they are.
        if (m_primo >= size_t(kChiavi)) {
            const auto sought = std::ptrdiff_t(m_primo);
            m_chiavi.erase(m_chiavi.begin(), m_chiavi.begin() + sought);
            m_primo = 0;
        }
        for (; m_chiavi.size() - m_primo < size_t(kChiavi) && !m_avanti->eof() &&
               m_pos != m_p.ferma;
             m_avanti->moveNext(), ++m_pos) {
            if (m_p.saltate.contains(m_pos)) continue;
            m_chiavi.push_back(Valori(Chiave(*m_avanti)));
        }
        m_presi = dest.seekAhead(std::span<const QVariantList>(m_chiavi).subspan(m_primo));
        m_dato = 0;
    }

    const Passata& m_p;
    std::optional<db::Recordset> m_avanti;  // at the first row whose key is not read yet
    int m_pos = 0;
    // Keys read ahead; from m_primo on, not sought yet.
    std::vector<QVariantList> m_chiavi;
    size_t m_primo = 0;
    int m_presi = 0, m_dato = 0;  // keys the last ask took, and of those the ones sought
};

// The destination's keys on a file, read once in index order: a row whose key is neither among
// them nor among the rows the pass added has no destination row, and is added with no seek.
// They are kept case-folded, so no key the archive takes for one of them (it ignores the case of
// ASCII letters) is missed; keys folding alike only cost the seek. A destination of many more
// rows than the selection is not read to the end: its keys would cost more than the seeks.
class ChiaviDestinazione {
public:
    ChiaviDestinazione(db::Database& db, const Passata& p, int righe) {
        if (db::isServerLocation(db.name())) return;  // asked for many keys at a time there
        db::Recordset rs =
            p.principale
                ? db.openRecordset(QStringLiteral("SELECT CODICE, FORNITORE FROM PRODOTTI"),
                                   db::RecordsetType::ForwardOnly)
                : db.openRecordset(QStringLiteral("SELECT CODICE, FORNITORE FROM LISTINI_DETT "
                                                  "WHERE ID_INTERNO=?"),
                                   db::RecordsetType::ForwardOnly, {p.idDest});
        QSet<QString> chiavi;
        for (int lette = 0; !rs.eof(); rs.moveNext(), ++lette) {
            if (lette == 2 * righe) return;
            chiavi.insert(Piega(rs.value(0).toString(), rs.value(1).toString()));
        }
        m_chiavi = std::move(chiavi);
        m_lette = true;
    }
    // Whether the destination may hold a row of chiave: where it may, seek tells.
    bool Forse(const Chiave& c) {
        if (!m_lette) return true;
        m_ultima = Piega(c.codice, c.ditta);
        return m_chiavi.contains(m_ultima);
    }
    // The key Forse was last asked about now has a row.
    void Aggiunta() {
        if (m_lette) m_chiavi.insert(m_ultima);
    }

private:
    static QString Piega(const QString& codice, const QString& ditta) {
        QString k(codice.size() + 1 + ditta.size(), Qt::Uninitialized);
        QChar* c = k.data();
        const auto piega = [](QChar x) {
            const char16_t u = x.unicode();
            if (u >= 0x80) return x.toCaseFolded();
            return QChar(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
        };
        for (const QChar x : codice) *c++ = piega(x);
        *c++ = QChar(0);
        for (const QChar x : ditta) *c++ = piega(x);
        return k;
    }

    bool m_lette = false;
    QSet<QString> m_chiavi;
    QString m_ultima;
};

// Writes the selection's rows in one transaction, committed only when no row was refused: a
// refused row leaves nothing behind and is listed with the product it names.
EsitoPassata ScriviPassata(db::Database& db, db::Recordset& righe, const Passata& p, int n,
                           const Avanzamento& avanza) {
    EsitoPassata esito;
    Avanza(avanza, 0, n);
    db::Transaction tutto(db, db::TransactionUse::ManyRowWrites);
    db::Recordset dest = db.openRecordset(
        p.principale ? QStringLiteral("PRODOTTI") : QStringLiteral("LISTINI_DETT"),
        db::RecordsetType::Table);
    dest.setIndex(p.principale ? QStringLiteral("PROCOD2") : QStringLiteral("ID_KEY"));
    const CampiDestinazione campi(dest, p.principale);
    RicercaAvanti ricerca(db, righe, p);
    ChiaviDestinazione presenti(db, p, n);
    const QVariant adesso(p.adesso);
    int fatte = 0;
    for (righe.moveFirst(); !righe.eof() && fatte != p.ferma;
         righe.moveNext(), Avanza(avanza, ++fatte, n)) {
        if (db::Interrupt* annulla = db.interrupt()) annulla->check();
        if (p.saltate.contains(fatte)) continue;
        const Chiave chiave(righe);
        // Where keys are read ahead (a server), every row written is sought.
        const bool trovato = presenti.Forse(chiave) && ricerca.Trova(dest, chiave);
        const bool nuovo = !trovato;
        if (trovato ? p.opzione == SoloNuovi : (p.opzione == SoloEsistenti || p.soloAggiorna))
            continue;
        if (nuovo) presenti.Aggiunta();
        // A row of one table is written by one statement: a row that fails leaves nothing.
        try {
            if (nuovo) dest.addNew();
            else dest.edit();
            if (!p.principale && (nuovo || dest.value(campi.idInterno).toString() != p.idDest))
                dest.setValue(campi.idInterno, p.idDest);
            ScriviRiga(righe, chiave, dest, campi, p.conv, adesso);
            dest.update();
            ++(nuovo ? esito.aggiunti : esito.aggiornati);
        } catch (const ordivo::Error& e) {
            if (e.number() == db::err::Cancelled) throw;  // the whole load stops
            if (dest.editMode() != db::EditMode::None) dest.cancelUpdate();
            esito.rifiuti.append({fatte, "Articolo " + chiave.codice + " (" + chiave.ditta +
                                             "): " + QString::fromUtf8(e.what())});
        }
    }
    if (esito.rifiuti.isEmpty()) tutto.commit();
    return esito;
}

}  // namespace

QString CatenaSconti(const float (&sconti)[5]) {
    // Written in one buffer: the chain is made for every row a transfer writes.
    char buf[5 * 64];
    char* fine = buf;
    for (float s : sconti) {
        if (fine != buf) *fine++ = '+';
        char* termine = fine;
        fine = std::to_chars(fine, buf + sizeof buf, s, std::chars_format::fixed).ptr;
        std::replace(termine, fine, '.', ',');
    }
    return QString::fromLatin1(buf, int(fine - buf));
}

EsitoTrasferimento TrasferisciListino(db::Database& db, db::Database& sorgente,
                                      const db::Recordset& listinoSorgente,
                                      const ListinoCorrente& corrente, int opzione,
                                      const QString& condizione, ui::Prompter& prompter,
                                      const Avanzamento& avanza, db::Interrupt* annulla) {
    EsitoTrasferimento esito;
    const auto ok = [&](const QString& testo) { prompter.msgBox(testo, ui::vbInformation); };
    const db::InterruptScope fermaSorgente(sorgente, annulla);
    const db::InterruptScope fermaDestinazione(db, annulla);
    const auto annullato = [](const ordivo::Error& e) {
        return e.number() == db::err::Cancelled;
    };
    const bool estero = PercorsoCanonico(sorgente) != PercorsoCanonico(db);
    const QString idDest = corrente.idInterno;
    const QString idSorg = listinoSorgente.value(QStringLiteral("ID_INTERNO")).toString();
    const bool principale = Principale(idDest);

    QString nota;
    QString associazione;
    if (InVigore(corrente.cdDitta) || InVigore(corrente.cdLinea)) {
        nota += QStringLiteral("Nel listino corrente è impostata una associazione per ditta e/o "
                               "linea, pertanto saranno importati solo gli articoli appartenenti "
                               "a questa/e.") + kCr;
        if (InVigore(corrente.cdDitta))
            associazione = "#TAB#FORNITORE=" + db::jetText(corrente.cdDitta) + " ";
        if (InVigore(corrente.cdLinea)) {
            if (!associazione.isEmpty()) associazione += " AND ";
            associazione += "PRODOTTI.LINEA=" + db::jetText(corrente.cdLinea) + " ";
        }
    }
    QString cond = condizione.isEmpty() ? QStringLiteral("TRUE") : condizione;
    if (!associazione.isEmpty()) cond += " AND " + associazione;

    db::Recordset righe;
    try {
        righe = sorgente.openRecordset(Selezione(idSorg, cond, principale),
                                       db::RecordsetType::Snapshot);
    } catch (const db::Error& e) {
        ok(annullato(e) ? QString::fromUtf8(kTrasferimentoAnnullato)
                        : QStringLiteral("Impossibile leggere il listino da importare.") + kCr +
                              e.what());
        return esito;
    }
    if (righe.eof()) {
        ok(nota + kCr + QString::fromUtf8(kNessunArticolo));
        return esito;
    }
    if (idDest == idSorg && !estero) {
        ok(QStringLiteral("Impossibile eseguire il trasferimento con lo stesso listino."));
        esito.stessoListino = true;
        return esito;
    }

    const QString valDest = corrente.valuta;
    const QString valSorg = listinoSorgente.value(QStringLiteral("VALUTA")).toString();
    Conversione conv;
    if (valDest != valSorg) {
        if (valSorg == u"Lire" && valDest == u"Euro") {
            conv.lireEuro = true;
            nota = kNotaLire;
        } else {
            double fDest = 0;
            try {
                fDest = common::RicavaFattoreConversione(db, valDest);
                conv.fattore = common::RicavaFattoreConversione(db, valSorg) / fDest;
            } catch (const ordivo::Error& e) {
                ok(QStringLiteral("Fattore di conversione mancante.") + kCr + e.what());
                return esito;
            }
            if (fDest == 0) {
                ok("La valuta " + valDest + " ha fattore di conversione 0: impossibile convertire "
                   "gli importi.");
                return esito;
            }
            nota = NotaValuta(conv.fattore);
        }
        if (principale) {
            ok(QStringLiteral("Il listino principale puo' essere caricato solo da listini con la "
                              "stessa valuta."));
            return esito;
        }
    }

    righe.moveLast();
    const int n = righe.recordCount();
    QString domanda = "Verranno importati " + QString::number(n) + " articoli dal listino << " +
                      listinoSorgente.value(QStringLiteral("DESCR")).toString() + " >>";
    if (estero) domanda += " contenuto nel file [" + sorgente.name() + "]";
    domanda += QStringLiteral(".") + kCr + kCr + nota + kCr + "Proseguire ?";
    if (prompter.msgBox(domanda, ui::vbYesNo + ui::vbInformation) != ui::vbYes) return esito;

    Passata passata;
    passata.principale = principale;
    // The main list takes no new product cards from a list of its own archive.
    passata.soloAggiorna = principale && !estero;
    passata.idDest = idDest;
    passata.opzione = opzione;
    passata.conv = conv;
    passata.adesso = vb::Clock::instance().now();
    ui::WaitCursor clessidra;
    try {
        // The rows are written once; rows refused on the way are undone with the rest and the
        // user decides once, with no transaction open, before they are written again.
        EsitoPassata scritte = ScriviPassata(db, righe, passata, n, avanza);
        if (!scritte.rifiuti.isEmpty()) {
            if (prompter.msgBox(DomandaRifiuti(scritte.rifiuti), ui::vbYesNo + ui::vbInformation)
                == ui::vbYes)
                passata.saltate = scritte.posizioniRifiutate();
            else
                passata.ferma = scritte.rifiuti.first().posizione;
            scritte = ScriviPassata(db, righe, passata, n, avanza);
            if (!scritte.rifiuti.isEmpty())  // the same rows, once more: nothing else changed
                throw ordivo::Error(0, scritte.rifiuti.first().testo.toStdString());
        }
        esito.aggiunti = scritte.aggiunti;
        esito.aggiornati = scritte.aggiornati;
    } catch (const ordivo::Error& e) {
        Avanza(avanza, n, n);
        ok(annullato(e) ? QString::fromUtf8(kTrasferimentoAnnullato)
                        : QStringLiteral("Impossibile completare il trasferimento: nessun "
                                         "articolo è stato importato.") + kCr + e.what());
        return esito;
    }
    Avanza(avanza, n, n);
    esito.eseguito = true;
    ok(QStringLiteral("Trasferimento completato.") + kCr + "Articoli aggiunti : " +
       QString::number(esito.aggiunti) + kCr + "Articoli aggiornati : " +
       QString::number(esito.aggiornati));
    return esito;
}

EsitoTrasferimento CaricaDaFile(db::Database& db, const QString& percorso,
                                const ListinoCorrente& corrente, int opzione,
                                const QString& condizione, ui::Prompter& prompter,
                                const Avanzamento& avanza, db::Interrupt* annulla) {
    db::Database file;
    try {
        file = db::Database::open(percorso, {.readOnly = true, .outsideFile = true});
    } catch (const ordivo::Error&) {
        prompter.msgBox(QString::fromUtf8(kFileNonValido), ui::vbInformation);
        return {};
    }
    for (const char* t : {"PRODOTTI", "LISTINI", "LISTINI_DETT"}) {
        if (file.hasTable(QLatin1String(t))) continue;
        file.close();
        prompter.msgBox(QString::fromUtf8(kListinoNonValido), ui::vbInformation);
        return {};
    }
    EsitoTrasferimento esito;
    {
        db::Recordset listini = file.openRecordset(QStringLiteral("LISTINI"), db::RecordsetType::Table);
        if (listini.eof()) {
            prompter.msgBox(QString::fromUtf8(kNessunListino), ui::vbInformation);
        } else {
            esito = TrasferisciListino(db, file, listini, corrente, opzione, condizione, prompter,
                                       avanza, annulla);
        }
    }
    file.close();
    return esito;
}

}  // namespace ordivo::pricing
