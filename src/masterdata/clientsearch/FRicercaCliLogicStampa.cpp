// The client list print: field lists, saved layout, heading, sort and custom columns.
#include "masterdata/clientsearch/FRicercaCliLogicStampa.h"

#include "platform/report/ReportLayout.h"
#include "platform/settings/UserStore.h"

#include <cmath>

namespace ordivo::masterdata {

namespace {

// Carries the client list print from the choice of fields to the objects drawn on a report.
// CampiDisponibili gives the fields their keys, ListeCampiStampa moves them between the available
// and the printed list, and the layout functions save those keys with the sort and replay them
// later. ColonnePersonalizzate turns the printed list into positions in twips, which
// CreaStampaPersonalizzata converts to millimetres. The order of kColonne fixes both the keys and
// the sort positions, so inserting a column in the middle changes what saved layouts mean.
constexpr double kMmPerTwip = 25.4 / 1440.0;

// Sort positions count from 0 and keys from 1: RAGSOC is position 1 but key K2.
const QList<ColonnaRisultato> kColonne = {
    {"Codice", "CODICE"}, {"Ragione Sociale", "RAGSOC"}, {"Indirizzo", "INDIR"},
    {"Località", "LOC"}, {"Cap", "CAP"}, {"Prov.", "PROV"}, {"Tel. ufficio", "TEL_UF"},
    {"Richiamare", "DATA_RICH"}, {"Prima vis.", "DATA_1"}, {"Ultima vis.", "DATA_ULT"},
    {"Cod. Fiscale", "CFISC"}, {"Partita Iva", "PIVA"}, {"Categoria", "CATEG"},
    {"Tel. abit.", "TEL_AB"}, {"Fax", "FAX"}, {"Portatile", "PORT"}, {"Contatto", "CONTATTO"},
    {"Banca", "BANCA"}, {"Agenzia", "AGENZIA"}, {"CAB", "CAB"}, {"ABI", "ABI"},
    {"C/C numero", "C/C"}, {"Zona", "ZONA"}, {"Esito ", "ESITO"}, {"E-Mail", "EMAIL"},
    {"Note", "NOTE"}, {"Denominazione", "DENOMINAZIONE"}, {"Stato", "STATO"},
    {"Insegna/Gruppo", "INSEGNA"}, {"E-mail Certificata (pec)", "PEC"},
    {"Cod. Destin. Fatt. elettronica", "COD_DEST"},
};

// Builds a formula that tests the seven characters of GGCHIUSURA, counted from 1. "1000001" prints
// "LUN-DOM-", with the trailing dash kept.
QString formulaChiusura()
{
    static const char* const kGiorni[] = {"LUN", "MAR", "MER", "GIO", "VEN", "SAB", "DOM"};
    QString f = QStringLiteral("stringvar Risp:='';");
    for (int i = 0; i < 7; ++i)
        f += QStringLiteral("IF {CLIENTI.GGCHIUSURA}[%1]='1' THEN Risp:=Risp + '%2-';")
                 .arg(i + 1)
                 .arg(QString::fromLatin1(kGiorni[i]));
    return f + QStringLiteral("Risp");
}

// "K12" gives 12; the separator's empty key gives 0.
int numeroChiave(const VoceCampoStampa& v)
{
    return v.chiave.mid(1).toInt();
}

// The place a field takes in the available list: its kind's group, by building order.
qsizetype postoNelGruppo(const QList<VoceCampoStampa>& lista, const VoceCampoStampa& v)
{
    // Relies on the list being ordered by kind and then by number. Keys are compared as numbers
    // because as text K10 would come before K9.
    qsizetype i = 0;
    while (i < lista.size()
           && (lista[i].tipo < v.tipo
               || (lista[i].tipo == v.tipo && numeroChiave(lista[i]) < numeroChiave(v))))
        ++i;
    return i;
}

report::ReportObject oggetto(report::ObjectKind kind, const QRectF& rect)
{
    report::ReportObject o;
    o.kind = kind;
    o.rect = rect;
    o.fontFamily = QStringLiteral("Arial");
    o.fontSize = 8;
    return o;
}

int twip(double mm)
{
    // Rounds to the nearest whole twip: 25.4 mm gives 1440.
    return int(std::lround(mm / kMmPerTwip));
}

}  // namespace

const QList<ColonnaRisultato>& ColonneRisultato()
{
    return kColonne;
}

QString CodiceLarghezza(const db::Recordset& risultato, const QString& campo)
{
    // A closed result or an absent field gives the shared width "-" rather than an error, so the
    // field lists can be built before any search has run.
    const int i = risultato.isOpen() ? risultato.fieldIndex(campo) : -1;
    if (i < 0) return QStringLiteral("-");
    const db::Field& f = risultato.field(i);
    if (f.type == db::FieldType::Boolean) return QStringLiteral("1");
    if (f.type != db::FieldType::Text) return QStringLiteral("-");
    // Size 2 gives "1", size 5 gives "2", size 50 gives "5", and size 100 falls through to "-".
    if (f.size < 5) return QStringLiteral("1");
    if (f.size < 10) return QStringLiteral("2");
    if (f.size < 100) return QStringLiteral("5");
    return QStringLiteral("-");
}

QList<VoceCampoStampa> CampiDisponibili(const db::Recordset& risultato)
{
    QList<VoceCampoStampa> voci;
    int pos = 0;
    for (const ColonnaRisultato& c : kColonne) {
        const QString campo = QString::fromUtf8(c.campo);
        voci << VoceCampoStampa{QString::fromUtf8(c.didascalia), QStringLiteral("K%1").arg(++pos),
                                QStringLiteral("{CLIENTI.%1}").arg(campo), QStringLiteral("A"),
                                CodiceLarghezza(risultato, campo)};
    }
    ++pos;  // the separator has a place but no key
    // The "*" tag is what Aggiungi tests to keep the separator from being moved to the printed
    // list.
    voci << VoceCampoStampa{QString(16, u'-'), QString(), QStringLiteral("*"), QStringLiteral("B"),
                            QString()};
    const std::pair<const char*, QString> calcolati[] = {
        {"Indirizzo Completo",
         "{CLIENTI.INDIR}+' '+{CLIENTI.CAP}+' '+{CLIENTI.LOC}+' ('+{CLIENTI.PROV}+')'"},
        {"Recapiti Telefonici",
         "{CLIENTI.TEL_UF}+' | '+{CLIENTI.TEL_AB}+' | '+{CLIENTI.FAX}+' | '+{CLIENTI.PORT}"},
        {"Giorni di Chiusura", formulaChiusura()},
    };
    // Kind "C" makes CreaStampaPersonalizzata register the tag as a formula instead of using it as
    // a field name.
    for (const auto& [testo, formula] : calcolati)
        voci << VoceCampoStampa{QString::fromUtf8(testo), QStringLiteral("K%1").arg(++pos), formula,
                                QStringLiteral("C"), QStringLiteral("-")};
    return voci;
}

ListeCampiStampa::ListeCampiStampa(QList<VoceCampoStampa> disponibili)
    : m_disp(std::move(disponibili))
{
}

void ListeCampiStampa::Aggiungi()
{
    // The range tests come first because the selection is set from outside unchecked, and m_disp
    // is indexed in the same condition.
    if (m_selDisp < 0 || m_selDisp >= m_disp.size() || m_disp[m_selDisp].tag == u"*") return;
    const VoceCampoStampa v = m_disp.takeAt(m_selDisp);
    // With A, B, C printed and B selected, the new field goes between B and C and becomes the
    // selection, so repeated calls keep their order. With no valid selection it goes to the end.
    const int dove = (m_selStamp >= 0 && m_selStamp < m_stamp.size()) ? m_selStamp + 1
                                                                        : int(m_stamp.size());
    m_stamp.insert(dove, v);
    m_selStamp = dove;
    if (m_selDisp >= m_disp.size()) m_selDisp = -1;  // the field that followed, when there is one
}

void ListeCampiStampa::Rimuovi()
{
    if (m_selStamp < 0 || m_selStamp >= m_stamp.size()) return;
    const VoceCampoStampa v = m_stamp.takeAt(m_selStamp);
    // The field returns to its building order rather than to the end, which keeps the order that
    // postoNelGruppo depends on.
    const qsizetype dove = postoNelGruppo(m_disp, v);
    m_disp.insert(dove, v);
    m_selDisp = int(dove);
    // The index now points at the field that followed; when the last one was removed the selection
    // is cleared.
    if (m_selStamp >= m_stamp.size()) m_selStamp = -1;
}

void ListeCampiStampa::SpostaSu()
{
    if (m_selStamp <= 0 || m_selStamp >= m_stamp.size()) return;
    m_stamp.swapItemsAt(m_selStamp, m_selStamp - 1);
    --m_selStamp;
}

void ListeCampiStampa::SpostaGiu()
{
    // The last row has nothing below it and stays put. Otherwise the selection follows the moved
    // field, so the call can be repeated.
    if (m_selStamp < 0 || m_selStamp + 1 >= m_stamp.size()) return;
    m_stamp.swapItemsAt(m_selStamp, m_selStamp + 1);
    ++m_selStamp;
}

QString ListeCampiStampa::chiavi() const
{
    QStringList k;
    for (const VoceCampoStampa& v : m_stamp) k << v.chiave;
    return k.join(u'|');
}

void ListeCampiStampa::Ripristina(const QString& chiaviSalvate)
{
    // Replays the keys through Aggiungi, each field landing after the one before. The saved order
    // comes back whole when the printed list starts empty. A repeated key finds nothing the second
    // time, because its field has already left m_disp.
    for (const QString& k : chiaviSalvate.split(u'|', Qt::SkipEmptyParts)) {
        for (qsizetype i = 0; i < m_disp.size(); ++i) {
            if (m_disp[i].chiave == k) {
                m_selDisp = int(i);
                Aggiungi();
                // Aggiungi has just changed m_disp, so the scan must stop here.
                break;
            }
        }
    }
}

OrdinamentoStampa LeggiOrdinamento(const QString& valore, int colonne)
{
    if (valore.isEmpty()) return {0, 1};
    const qsizetype bar = valore.indexOf(u'|');
    const QString pezzi[] = {bar < 0 ? valore : valore.left(bar),
                             bar < 0 ? QString() : valore.mid(bar + 1)};
    auto posizione = [colonne](const QString& p) -> std::optional<int> {
        bool ok = false;
        const int n = p.trimmed().toInt(&ok);
        // The upper bound matters later, when CampiOrdinamento uses the position to index
        // kColonne. "3|x" gives 3 and no second sort; "5" alone does the same with 5.
        if (!ok || n < 0 || n >= colonne) return std::nullopt;
        return n;
    };
    return {posizione(pezzi[0]), posizione(pezzi[1])};
}

void SalvaLayoutStampa(settings::UserStore& store, const ListeCampiStampa& liste,
                       const OrdinamentoStampa& ordinamento)
{
    const QString sezione = QString::fromLatin1(kSezioneParametri);
    store.save(sezione, QString::fromLatin1(kChiaveCampi), liste.chiavi());
    // A missing selection is saved as an empty piece. With neither set the value is "|", which is
    // not empty and so does not bring back the default 0 and 1.
    const auto testo = [](const std::optional<int>& p) { return p ? QString::number(*p) : QString(); };
    store.save(sezione, QString::fromLatin1(kChiaveOrdinamento),
               testo(ordinamento.primo) + u'|' + testo(ordinamento.secondo));
}

OrdinamentoStampa CaricaLayoutStampa(const settings::UserStore& store, ListeCampiStampa& liste)
{
    const QString sezione = QString::fromLatin1(kSezioneParametri);
    // Ripristina adds to what liste already holds, so a freshly built object is expected here.
    liste.Ripristina(store.value(sezione, QString::fromLatin1(kChiaveCampi)));
    return LeggiOrdinamento(store.value(sezione, QString::fromLatin1(kChiaveOrdinamento)),
                            int(kColonne.size()));
}

QString TitoloEsterno(const QString& intestazione)
{
    QString t = intestazione.trimmed();
    // An apostrophe becomes an acute accent, so it cannot act as a quote mark inside the formula.
    t.replace(u'\'', QChar(0x00B4));
    // The CR LF pair must go first so that it yields a single space. A lone LF is then removed
    // without one: "a\nb" becomes "ab".
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.remove(u'\n');
    t.replace(u'\r', u' ');
    t.replace(u'\t', u' ');
    // Inner quotes are doubled before the outer pair is added: Lista "A" becomes "Lista ""A""".
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QStringList CampiOrdinamento(const OrdinamentoStampa& o)
{
    QStringList campi;
    const auto campo = [](int i) {
        return QStringLiteral("{CLIENTI.%1}").arg(QString::fromUtf8(kColonne.at(i).campo));
    };
    if (o.primo) campi << campo(*o.primo);
    // With no first column the second becomes the only sort field. Equal positions give the field
    // once.
    if (o.secondo && o.secondo != o.primo) campi << campo(*o.secondo);
    return campi;
}

ReportStampa ReportPerTipo(TipoStampa tipo, OpzioneStampa opzione)
{
    switch (tipo) {
    case TipoStampa::Personalizzata:
        return {QStringLiteral("elenco_clienti.rpt"), {}};
    case TipoStampa::Etichette:
        return {QStringLiteral("staetic.rpt"), {}};
    case TipoStampa::Standard:
        break;
    }
    // An option hidden for the standard list has no effect on it.
    if (opzione == OpzioneStampa::Contatti)
        return {QStringLiteral("stacli_Contatti.rpt"), QStringLiteral("Contatti")};
    if (opzione == OpzioneStampa::Destinazioni) return {QStringLiteral("stacli_dest.rpt"), {}};
    // Both Nessuna and Stato use this file.
    return {QStringLiteral("stacli1.rpt"), {}};
}

QList<ColonnaStampa> ColonnePersonalizzate(int x, int larghezzaUtile,
                                           const QList<VoceCampoStampa>& stampati)
{
    int w = larghezzaUtile;
    int variabili = 0;
    // Each column costs its centimetres at 567 twips plus a gap of 50, and what remains is shared
    // by the "-" columns. With 10000 twips and widths 1, 5, "-", "-", 6398 remain and each shared
    // column gets 3199. When nothing remains, each takes 2835, that is 5 cm, and the list runs
    // past the usable width.
    for (const VoceCampoStampa& v : stampati) {
        const int cm = v.dim.toInt();  // "-" reads as 0
        w -= 567 * cm + 50;
        if (cm == 0) ++variabili;
    }
    // Halves go to the even neighbour, as the legacy rounding did.
    const int condivisa = variabili == 0 ? 0
                          : w < 1        ? 2835
                                         : int(std::nearbyint(double(w) / variabili));
    QList<ColonnaStampa> colonne;
    for (const VoceCampoStampa& v : stampati) {
        const int cm = v.dim.toInt();
        // The text starts 50 twips after its line, and the next line stands where the text ends.
        // From x = 0 a 1 cm column has its line at 0, its text from 50 to 617 and the next line at
        // 617.
        ColonnaStampa c{x, x + 50, (cm == 1 || cm == 2 || cm == 5) ? 567 * cm : condivisa};
        x = c.sinistra + c.larghezza;
        colonne << c;
    }
    return colonne;
}

void CreaStampaPersonalizzata(report::Layout& layout, const QList<VoceCampoStampa>& stampati)
{
    auto& sezioni = layout.sections;
    // The object tests protect the front() calls below, which need at least one object in the
    // third and fifth sections.
    if (sezioni.size() < 5 || sezioni[2].objects.empty() || sezioni[4].objects.empty()) return;
    // This object's left and right edges give the usable width, while the first object of the
    // third section gives the starting x. Both rectangles are normalized because one drawn
    // backwards would swap its edges.
    const QRectF limite = sezioni[4].objects.front().rect.normalized();
    const QList<ColonnaStampa> colonne =
        ColonnePersonalizzate(twip(sezioni[2].objects.front().rect.normalized().left()),
                              twip(limite.right()) - twip(limite.left()), stampati);
    const double alto = 100 * kMmPerTwip;
    for (qsizetype i = 0; i < colonne.size(); ++i) {
        const VoceCampoStampa& v = stampati.at(i);
        const ColonnaStampa& c = colonne.at(i);
        const double xl = c.xLinea * kMmPerTwip;
        // A line as high as its section in each of the three makes one continuous separator down
        // the page.
        for (int s : {2, 3, 4})
            sezioni[s].objects.push_back(oggetto(
                report::ObjectKind::Line, QRectF(QPointF(xl, 0), QPointF(xl, sezioni[s].height))));
        // Heading and value share this rectangle, so they line up in their own sections. It starts
        // 100 twips from the top and is 4 mm high.
        const QRectF cella(c.sinistra * kMmPerTwip, alto, c.larghezza * kMmPerTwip, 4);
        report::ReportObject titolo = oggetto(report::ObjectKind::Text, cella);
        titolo.text = v.testo;
        sezioni[2].objects.push_back(titolo);
        report::ReportObject valore = oggetto(report::ObjectKind::Field, cella);
        valore.source = v.tag;
        if (v.tipo == u"C") {
            const QString nome = QStringLiteral("Int_") + v.chiave;
            // A computed field needs a named formula that the object refers to: K34 adds Int_K34
            // and reads {@Int_K34}. A second call on the same layout would add the columns and
            // these names again, so it is meant for a freshly opened one.
            layout.formulas.push_back({nome, v.tag});
            valore.source = QStringLiteral("{@") + nome + u'}';
        }
        sezioni[3].objects.push_back(valore);
    }
}

}  // namespace ordivo::masterdata
