// Tables, value rules and saving of the general settings dialog.
#include "shell/ParamgenLogic.h"

#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ErrorNumbers.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <limits>

namespace ordivo::shell {

namespace {

using enum TipoControllo;

// Converts the general settings between stored text, widget state and database fields, driven by
// the rows of kParametri. LeggiValori reads the texts and statoDaValore turns each into a state;
// on the way back ControllaValori judges the states and testoDaSalvare makes the text to store.
// Lists of values and states follow the order of the table. ControllaValori must have passed
// before SalvaDati or ScriviParametriFiscali, as both take converted numbers for granted. The
// fiscal functions work on the first record of the table parametri.
constexpr const char* kSez = "Parametri";
// The maker's addresses offered until the installation sets its own.
constexpr const char* kUrlBrivel = "https://www.brivel.it";
constexpr const char* kEmailBrivel = "info@brivel.it";

QString latin(const char* text) { return QString::fromUtf8(text); }

// Only the first letter counts, in either case: "Si", "yes", "1" and "True" mean yes, while "N",
// "on" and an empty text mean no.
bool primoSi(const QString& valore)
{
    const QString primo = valore.left(1).toUpper();
    return primo == u"S" || primo == u"Y" || primo == u"1" || primo == u"T";
}

// The VAT rate and the other whole numbers must fit the 16-bit integer they are stored as.
std::optional<std::int16_t> intero(const QString& testo)
{
    // Text that is no number is sorted out first, so that the conversion below is left with
    // overflow as the expected error.
    if (!vb::IsNumeric(vb::Variant(testo)))
        return std::nullopt;
    try {
        return vb::CInt(vb::Variant(testo));
    } catch (const vb::Error& e) {
        // A number such as "40000" exceeds 32767 and counts as not valid; other errors are passed
        // on.
        if (e.number() != vb::err::Overflow)
            throw;
        return std::nullopt;
    }
}

// The ranges a typed number must fall in, where a value outside makes no sense: rates are
// percentages, ceilings are amounts, ports are those of the network.
struct Limiti {
    // Matched against Chiave in kParametri; a misspelt key here would leave that setting without
    // limits.
    const char* chiave;
    double minimo;
    double massimo;  // infinity: no upper bound
};
constexpr double kSenzaLimite = std::numeric_limits<double>::infinity();
constexpr Limiti kLimiti[] = {
    {"IVA", 0, 100},        {"PENASAC", 0, 100},      {"PENASAP", 0, 100},
    {"ENAS1", 0, kSenzaLimite}, {"ENAS2", 0, kSenzaLimite}, {"ENAS1P", 0, kSenzaLimite},
    {"ENAS2P", 0, kSenzaLimite}, {"PORTASMTP", 1, 65535},  {"PORTAPOP3", 1, 65535},
};

// Null means that the setting has no range, which nelLimite takes as accepted.
const Limiti* limitiDi(const DescrittoreParametro& d)
{
    for (const Limiti& l : kLimiti) {
        if (QLatin1String(l.chiave) == QLatin1String(d.Chiave))
            return &l;
    }
    return nullptr;
}

bool nelLimite(const DescrittoreParametro& d, double valore)
{
    const Limiti* l = limitiDi(d);
    // Both bounds are included: for PENASAC 0 and 100 pass, 100.5 does not.
    return !l || (valore >= l->minimo && valore <= l->massimo);
}

// Ports go up to 65535 and would overflow the 16-bit conversion of intero. The whole trimmed text
// must be an integer: " 587 " gives 587, "58.7" gives nothing.
std::optional<int> porta(const QString& testo)
{
    bool ok = false;
    const int numero = testo.trimmed().toInt(&ok);
    return ok ? std::optional<int>(numero) : std::nullopt;
}

bool numeroAccettabile(const DescrittoreParametro& d, const QString& testo)
{
    if (!vb::IsNumeric(vb::Variant(testo)))
        return false;
    return nelLimite(d, vb::CDbl(vb::Variant(testo)));
}

// Decides by the type of the setting, and for some types also by the control: a list or check box
// cannot hold a mistyped number, so only text boxes are parsed for kIntero and kTreDecimali.
bool accettabile(const DescrittoreParametro& d, const StatoControllo& s)
{
    const bool testo = d.controllo == Testo;
    switch (d.Tipo) {
    case kIntero: {
        if (!testo)
            return true;
        const std::optional<std::int16_t> n = intero(s.testo);
        return n && nelLimite(d, *n);
    }
    case kTreDecimali: return !testo || numeroAccettabile(d, s.testo);
    case kImporto: return numeroAccettabile(d, s.testo);
    case kData: return vb::IsDate(vb::Variant(s.testo));
    case kPorta: {
        const std::optional<int> n = porta(s.testo);
        // An empty port is allowed and means that none is set; "0" is refused because the range
        // starts at 1.
        return s.testo.trimmed().isEmpty() || (n && nelLimite(d, *n));
    }
    default: return true;
    }
}

// Brings accepted text into its stored form. The results of intero and porta are used unchecked,
// so text that accettabile would refuse must not get here. Ports lose spaces and leading zeros: "
// 0587 " becomes "587".
QString testoCasella(const DescrittoreParametro& d, const QString& testo)
{
    switch (d.Tipo) {
    case kIntero: return QString::number(*intero(testo));
    case kImporto: return vb::Format(vb::Variant(testo), QStringLiteral("###,##0.00"));
    case kTreDecimali: return vb::Format(vb::Variant(testo), QStringLiteral("##0.000"));
    case kPorta: return testo.trimmed().isEmpty() ? QString() : QString::number(*porta(testo));
    default: return testo;
    }
}

}  // namespace

// The position of a row is the index used in every list of states, and the number of rows has to
// agree with kNumeroParametri. Changing a key cuts the link to values already stored under it.
// Keys must stay unique, because indiceParametro returns the first match. AUTENTICAZIONE and
// CHKOUTLOOK are typed as text but are still saved as "S" or "N", since testoDaSalvare goes by the
// control.
const std::array<DescrittoreParametro, kNumeroParametri> kParametri = {{
    {0, "ChkPar0", Casella, kSez, "MULTIDITTA", "", kSiNo},
    {0, "ChkPar1", Casella, kSez, "DISVAR", "", kSiNo},
    {0, "ChkPar3", Casella, kSez, "INCRAUTPROD", "", kSiNo},
    {0, "ChkPar9", Casella, kSez, "APPLICA_SEMPRE_PROMO", "N", kSiNo},
    {0, "ChkPar4", Casella, kSez, "CUMULA_SC_TRASP", "N", kSiNo},
    {0, "ChkPar5", Casella, kSez, "NOTIFICA_MAX_QTA_ORD", "S", kSiNo},
    {0, "ChkPar7", Casella, kSez, "NOTIFICA_CODESISTENTE", "S", kSiNo},
    {0, "ChkPar8", Casella, kSez, "Fatture a totale", "N", kSiNo},
    {0, "ChkPar10", Casella, kSez, "CLOUD", "N", kSiNo},
    {0, "ChkPar11", Casella, kSez, "OrdiniFido", "N", kSiNo},
    {1, "TxtPar0", Testo, kSez, "IVA", "22", kIntero},
    {1, "TxtPar1", Testo, kSez, "ENAS1", "2108,21", kImporto},
    {1, "TxtPar2", Testo, kSez, "ENAS2", "2108,21", kImporto},
    {1, "TxtPar5", Testo, kSez, "ENAS1P", "2746,88", kImporto},
    {1, "TxtPar6", Testo, kSez, "ENAS2P", "1831,25", kImporto},
    {1, "TxtPar7", Testo, kSez, "PENASAC", "8,50", kTreDecimali},
    {1, "TxtPar8", Testo, kSez, "PENASAP", "8,25", kTreDecimali},
    {1, "OptPar0", Opzione, kSez, "MONOMAND", "", kSiNo},
    {2, "chkNuoviTesti", Casella, kSez, "NUOVI_TESTI", "", kSiNo},
    {4, "ChkPar2", Casella, kSez, "REDIM_FINESTRE", "", kSiNo},
    {4, "CmbTipoVis", Elenco, kSez, "TIPO_VIS", "", kIntero},
    {4, "CmbModVis", Elenco, kSez, "MOD_VIS", "", kIntero},
    {4, "ChkPar6", Casella, kSez, "VIS_PROVV", "", kSiNo},
    {4, "TxtBrivel0", Testo, kSez, "URL_BRIVEL", kUrlBrivel, kTesto},
    {4, "TxtBrivel1", Testo, kSez, "EMAIL_BRIVEL", kEmailBrivel, kTesto},
    {5, "cmbEmail", Elenco, kSez, "EMAIL_CLIENT", "", kIntero},
    {5, "TxtPar3", Testo, kSez, "EMAIL_OGGETTO", "", kTesto},
    {5, "TxtPar4", Testo, kSez, "EMAIL_TESTO", "", kTesto},
    {6, "TxInd", Testo, kSez, "EMAIL", "", kTesto},
    {6, "TxSMTP", Testo, kSez, "SMTP", "", kTesto},
    {6, "TxPOP3", Testo, kSez, "POP3", "", kTesto},
    {6, "TxUser", Testo, kSez, "USER", "", kTesto},
    {6, "ChkAutentic", Casella, kSez, "AUTENTICAZIONE", "", kTesto},
    {6, "TxUt", Testo, kSez, "UT", "", kTesto},
    {6, "Txpw", Testo, kSez, "PW", "", kTesto},
    {6, "TxPortaSMTP", Testo, kSez, "PORTASMTP", "", kPorta},
    {6, "TxPortaPop", Testo, kSez, "PORTAPOP3", "", kPorta},
    {6, "ChkOutlook", Casella, kSez, "CHKOUTLOOK", "", kTesto},
}};

// Category keys are not among the entries and give -1, which the caller takes as "stay on this
// page".
int PaginaDaChiave(const QString& chiave)
{
    for (const VoceParametri& v : kVoci) {
        if (chiave == QLatin1String(v.chiave))
            return v.pagina;
    }
    return -1;
}

// Callers pass the result straight to at(), so an unknown key ends in an out-of-range exception
// rather than in a wrong field.
int indiceParametro(const char* chiave)
{
    for (int i = 0; i < kNumeroParametri; ++i) {
        if (QLatin1String(kParametri[i].Chiave) == QLatin1String(chiave))
            return i;
    }
    return -1;
}

StatoControllo statoDaValore(const DescrittoreParametro& d, const QString& valore,
                             const StatoControllo& attuale, int righe)
{
    // Starting from the present state lets the branches below leave it alone when the value gives
    // nothing to set.
    StatoControllo s = attuale;
    switch (d.controllo) {
    case Testo:
        s.testo = valore;
        break;
    case Opzione:
        // An option is only ever switched on here. An empty value selects it too, unlike a check
        // box, which an empty value clears.
        if (valore.isEmpty() || primoSi(valore))
            s.scelto = true;
        break;
    case Casella:
        s.scelto = primoSi(valore);
        break;
    case Elenco:
        if (d.Tipo != kIntero) {
            s.testo = valore;
        } else if (valore.isEmpty()) {
            // Nothing stored selects the first row, provided the list has rows.
            s.riga = righe > 0 ? 0 : s.riga;
        } else if (const auto riga = intero(valore); riga && *riga >= 0 && *riga < righe) {
            // With three rows, "2" selects the last one, while "3", "-1" or "abc" keep the present
            // row.
            s.riga = *riga;
        }
        break;
    }
    return s;
}

// Stops at the first refused value in table order, so the user is led to one field at a time. The
// result is an index into kParametri; nothing means that all values passed.
std::optional<int> ControllaValori(const std::vector<StatoControllo>& stati)
{
    for (int i = 0; i < kNumeroParametri; ++i) {
        if (!accettabile(kParametri[i], stati.at(i)))
            return i;
    }
    return std::nullopt;
}

QString messaggioValoreNonValido(const DescrittoreParametro& d)
{
    if (d.Tipo == kData)
        return QStringLiteral("Attenzione !!!\rData non valida");
    QString testo = QStringLiteral("Attenzione !!!\rNumero non valido");
    if (const Limiti* l = limitiDi(d)) {
        // For PORTASMTP the message asks for "un numero intero da 1 a 65535"; for ENAS1, which has
        // no upper bound, for "un valore non negativo".
        const bool interi = d.Tipo == kPorta;
        testo += QStringLiteral(": indicare ")
            + (interi ? QStringLiteral("un numero intero") : QStringLiteral("un valore"));
        testo += l->massimo == kSenzaLimite
            ? QStringLiteral(" non negativo")
            : QStringLiteral(" da %1 a %2").arg(l->minimo).arg(l->massimo);
    }
    return testo + u'.';
}

QString testoDaSalvare(const DescrittoreParametro& d, const StatoControllo& stato)
{
    switch (d.controllo) {
    case Testo: return testoCasella(d, stato.testo);
    case Opzione:
    case Casella: return stato.scelto ? QStringLiteral("S") : QStringLiteral("N");
    // Lists of type kIntero store the row number, so reordering their items would change the
    // meaning of values already saved.
    case Elenco: return d.Tipo == kIntero ? QString::number(stato.riga) : stato.testo;
    }
    return {};
}

std::vector<QString> LeggiValori()
{
    std::vector<QString> valori;
    for (const DescrittoreParametro& d : kParametri) {
        QString valore;
        try {
            valore = settings::LeggiParametro(latin(d.Sezione), latin(d.Chiave), latin(d.Default));
        } catch (const ordivo::Error& e) {
            // A password sealed for another user leaves its box empty, the rest still shows.
            if (e.number() != settings::err::SecretUnreadable)
                throw;
        }
        // An unreadable value is added as empty text; leaving it out would shift the following
        // values onto the wrong controls.
        valori.push_back(valore);
    }
    return valori;
}

QString LeggiModoEmail()
{
    return settings::LeggiParametro(QStringLiteral("Parametri"), QStringLiteral("ModoEmailOffice"),
                                    QStringLiteral("0"));
}

// Writes each row of the table, changed or not, from states that ControllaValori has accepted.
void SalvaDati(const std::vector<StatoControllo>& stati, int modoEmail)
{
    for (int i = 0; i < kNumeroParametri; ++i) {
        const DescrittoreParametro& d = kParametri[i];
        settings::ScriviParametro(latin(d.Sezione), latin(d.Chiave),
                                  testoDaSalvare(d, stati.at(i)));
    }
    if (modoEmail >= 0)
        settings::ScriviParametro(QStringLiteral("Parametri"), QStringLiteral("ModoEmailOffice"),
                                  QString::number(modoEmail));
    // Reloads the settings held in memory once all values, including the mail mode, are written.
    settings::CaricaParametri();
}

std::array<QString, kCampiFiscali.size()> LeggiParametriFiscali(db::Database& db)
{
    db::Recordset rs = db.openRecordset(QStringLiteral("Select * from parametri"),
                                        db::RecordsetType::Snapshot);
    // The table must hold a record: without one the fields have nothing to show, and the caller
    // gets an error instead of empty boxes.
    if (rs.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
    std::array<QString, kCampiFiscali.size()> testi;
    for (std::size_t i = 0; i < kCampiFiscali.size(); ++i) {
        const QVariant v = rs.value(latin(kCampiFiscali[i].campo));
        // A null field becomes an empty box. The texts keep the order of kCampiFiscali, by which
        // the dialog assigns them.
        testi[i] = v.isNull() ? QString() : vb::CStr(vb::Variant::fromQVariant(v));
    }
    return testi;
}

void ScriviParametriFiscali(db::Database& db, const std::vector<StatoControllo>& stati)
{
    // Dereferenced without a test, so the IVA text must already have passed ControllaValori. It is
    // converted before the record is opened for editing.
    const std::int16_t iva = *intero(stati.at(indiceParametro("IVA")).testo);
    db::Recordset rs = db.openRecordset(QStringLiteral("Select * from parametri"));
    if (rs.eof())
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("Nessun record corrente."));
    rs.edit();
    for (const CampoFiscale& c : kCampiFiscali) {
        const vb::Variant testo(stati.at(indiceParametro(c.chiave)).testo);
        // singolo chooses between single and double precision for the field.
        rs.setValue(latin(c.campo),
                    c.singolo ? QVariant(vb::CSng(testo)) : QVariant(vb::CDbl(testo)));
    }
    rs.setValue(QStringLiteral("IVA"), iva);
    rs.update();
    rs.close();
    // The copies in memory change only after update() has succeeded; if it throws, the program
    // goes on with the previous rate.
    common::ParametriFiscali.IVA = QString::number(iva);
    common::ParametriFiscali.IVAIntero = iva;
}

}  // namespace ordivo::shell
