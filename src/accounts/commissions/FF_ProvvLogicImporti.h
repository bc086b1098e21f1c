// The commission invoice's figures: box texts recomputed, the key filter of the figure boxes,
// the Enasarco ceiling and the FIRR and indemnity calculator; no widgets here.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace ordivo::db {
class Database;
}

namespace ordivo::accounts {

// The amount boxes TxtImp(0..7), the rate boxes TxtPerc(0..2) and TxtImpTot, as typed or shown.
enum ImportoFattura { kImpon, kVal3, kVal4, kEnasarco, kIva, kRitenuta, kVal1, kVal2, kNumImporti };
enum AliquotaFattura { kAlEna, kAlIva, kAlRit, kNumAliquote };

struct ImportiFattura {
    QString importi[kNumImporti];
    QString aliquote[kNumAliquote];
    QString totale;
};

// The rate box text that marks an Enasarco amount no longer following its rate.
inline const QString kAliquotaLibera = QStringLiteral("?");
// The largest value an amount box and a rate box take.
inline constexpr double kMassimoImporto = 1000000000.0;
inline constexpr double kMassimoAliquota = 100.0;

// A box's number (Italian comma, thousands dots); empty or not a number gives the fallback.
double LeggiImporto(const QString& testo, double predefinito = 0);
bool ENumero(const QString& testo);

// "###,###,##0" for a currency without decimals, else with its decimals, at most two.
QString FormatoImportiDecimali(int decimali);
QString ImpostaFormatoImporti(db::Database& db, const QString& valuta);

// Recomputes Enasarco, VAT, withholding and total from the taxable amounts and the rates. A
// manual Enasarco is taken as typed; "?" as the Enasarco rate keeps the amount; an exempt firm
// has its VAT rate forced to "0".
void RicalcolaImporti(ImportiFattura& f, const QString& formato, bool enasarcoManuale,
                      bool dittaEsente);

// The key typed into a figure box with the given text (the selection already taken out) at the
// cursor position: the key to insert (a full stop becomes a comma), or a null QChar when refused.
QChar FiltraTastoNumerico(QChar tasto, const QString& testo, int posizione, double massimo);

// The yearly ceiling and the Enasarco rate of an invoice: the previous year's when its
// competence year is earlier than its issue year.
struct MassimaleAnno {
    double aliquota = 0;
    double massimale = 0;
};
MassimaleAnno MassimaleEnasarcoAnno(bool monomand, const QDate& competenza, const QDate& emissione);

// What the ceiling check needs of the invoice on the page.
struct VerificaMassimale {
    qint64 idRiga = 0;        // 0 for an invoice not stored yet
    QString ditta, agenzia;   // codes
    QString nomeDitta, nomeAgenzia;
    QDate competenza, emissione;
    QString valuta;
    bool monomand = false;
};
// The Enasarco already counted for the recipient, agency and competence year, in the base
// currency, leaving out the invoice itself and pro-forma invoices.
double EnasarcoConteggiato(db::Database& db, const VerificaMassimale& v);
// Caps the Enasarco box at the room left under the ceiling: the message to show, with the
// figures already in the boxes ("?" as rate, the total recomputed); nothing when within it.
std::optional<QString> ControllaMassimaleEnasarco(db::Database& db, const VerificaMassimale& v,
                                                  ImportiFattura& f, const QString& formato,
                                                  bool enasarcoManuale, bool dittaEsente);

// FIRR and supplementary indemnity over the invoices of one agency to one firm.
struct FatturaFirr {
    QDate emissione;
    double imponibile = 0;  // (IMPON + VAL3 + VAL4) x FATTCONV
};
struct RisultatoFirr {
    double imponibile = 0;
    double firr = 0;
    double indennita = 0;
};
RisultatoFirr CalcolaFirr(const QList<FatturaFirr>& fatture, bool monomand);
// An empty amount counts 0 and an empty factor 1.
QList<FatturaFirr> LeggiFattureFirr(db::Database& db, const QString& agenzia, const QString& ditta);

}  // namespace ordivo::accounts
