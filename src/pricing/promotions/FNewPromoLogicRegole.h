// The client and product rules of a promotion in the manager: their lists, the provisional rule
// of "Aggiungi", the rewrite on "Conferma", the deletions and the bulk rules.
#pragma once

#include "pricing/promotions/FNewPromoLogic.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <optional>
#include <vector>

namespace ordivo::pricing {

// The kinds in the order of their combos; a code's kind is its position less one.
inline constexpr const char* kTipiRegolaCliente = "*ZIC-D";
inline constexpr const char* kTipiRegolaProdotto = "*DLT-";
// 0 ("Tutti") for a code not in the string.
int IndiceTipo(const char* tipi, const QString& codice);
QString CodiceTipo(const char* tipi, int indice);

// The rule lists: TAG_DESCR, TIPO_REGOLA, COD1, COD2, IDREC (client rules) and, for product
// rules, the values too. Rules whose client, destination, firm, line, type or article is gone
// are not listed.
QueryPromo QueryRegoleClienti(const QString& codice);
QueryPromo QueryRegoleProdotti(const QString& codice);
// The value list a client-rule kind offers (none for "Tutti"), its first column stored in COD1.
QString QueryValoriCliente(int tipo);
// The subject list of a product-rule kind (none for "Tutti"; firms for articles).
QString QueryValoriProdotto(int tipo);

// A value list's rows: the stored code (first column) and the shown text.
struct VoceLista {
    QString codice, testo;
};
std::vector<VoceLista> LeggiValori(db::Database& db, const QString& sql,
                                   const QVariantList& parametri = {}, int colonnaTesto = 0);
// Every row of a query, field by field.
std::vector<QVariantMap> LeggiRighe(db::Database& db, const QueryPromo& q);
// The current record of a list, field by field as LeggiRighe gives them; empty without one.
QVariantMap RecordCorrente(db::DataSource& lista);
// Moves the list to the first record whose field holds the value; false when none does.
bool PosizionaSu(db::DataSource& lista, const QString& campo, const QVariant& valore);
// The dynamics ("SELECT * FROM PROMO_DINAMICHE ORDER BY DESCR"), a client's destinations
// (NUM, "n] name town") and a firm's articles (CODICE, "code - description").
QString QueryDinamiche();
QString QueryDestinazioniCliente();
QString QueryArticoliDitta();

// The fourteen value fields of a product rule, in the order of the editor's boxes 0-13.
inline constexpr const char* kCampiValore[14] = {
    "SC1", "SC2", "SC3", "SC1_EXTRA", "SC2_EXTRA", "SC3_EXTRA", "P_NETTO",
    "SC_MERCE_OMAGGI", "SC_MERCE_BASE", "SC_MERCE_PERC", "SC_MERCE_PERC_MIN",
    "P_NETTO_QTAMIN", "SC_MERCE_VAL", "SC_MERCE_VAL_MIN"};
struct ValoriRegolaPromo {
    std::array<double, 14> v{};  // empty fields read as 0
    QVariant dataRif;            // DATARIFPROMO, carried into copies
};
// The values of a stored rule (by IDREC), or zeros and no date when there is none.
ValoriRegolaPromo CopiaValoriRegolaProdotto(db::Database& db, std::optional<qint32> idRec);
// The five option boxes of the editor: discounts, net price, free goods, percent, value.
std::array<bool, 5> OpzioniRegola(const ValoriRegolaPromo& r);
// The boxes each option governs.
extern const std::vector<int> kBoxOpzione[5];
// A value as its box shows it ("##0.00", Italian comma).
QString TestoValorePromo(double v);
// The boxes as confirmed: a text that is no number is emptied (and stored as 0).
void ValidaValori(std::array<QString, 14>& testi);
ValoriRegolaPromo ValoriDaTesti(const std::array<QString, 14>& testi);

// A provisional rule of kind "Tutti" ("Aggiungi"), stored at once; its IDREC.
qint32 AggiungiRegolaCliente(db::Database& db, const QString& codice);
qint32 AggiungiRegolaProdotto(db::Database& db, const QString& codice, const QString& tipo,
                              const QString& cod1, const QString& cod2, const ValoriRegolaPromo& r);
// "Conferma": the kind and the codes given (an absent code keeps the stored one). False when
// the rule is not found.
bool ScriviRegolaCliente(db::Database& db, qint32 idRec, const QString& tipo,
                         const std::optional<QString>& cod1, const std::optional<QString>& cod2);
bool ScriviRegolaProdotto(db::Database& db, qint32 idRec, const QString& tipo,
                          const std::optional<QString>& cod1, const std::optional<QString>& cod2,
                          const ValoriRegolaPromo& r);
// Deletes rules by IDREC (a rule deleted meanwhile is skipped), in one transaction.
void EliminaRegole(db::Database& db, const QString& tabella, const QList<qint32>& idRec);
// Every rule of the promotion in tabella (PROMO_CLIENTI or PROMO_PRODOTTI).
void EliminaTutteRegole(db::Database& db, const QString& tabella, const QString& codice);
void EliminaPromozione(db::Database& db, const QString& codice);

// "Importa da ricerca avanzata": one client rule per code, in the order given.
void ImportaClienti(db::Database& db, const QString& codice, const QStringList& clienti);
qint16 ContaDestinazioni(db::Database& db, const QString& cliente);
// "Crea una regola per ogni destinazione": a destination rule for each of the client's
// destinations; the client rule idRec goes when given.
void RegolePerDestinazione(db::Database& db, const QString& codice, const QString& cliente,
                           std::optional<qint32> eliminaRegola);

// "Importa da listino": one article rule per chosen product (firm, code, list price), values
// from base and the net price from the list; the IDREC of the last one (0 when none).
struct ArticoloScelto {
    QString ditta, codice;
    double prezzo = 0;
};
qint32 ImportaArticoli(db::Database& db, const QString& codice,
                       const std::vector<ArticoloScelto>& articoli, const ValoriRegolaPromo& base);
// "Crea una regola per ogni articolo": the products of the kind (0 all, 1 firm, 2 line, 3 type)
// and subject; nothing for an article kind.
std::optional<int> ContaArticoliRegola(db::Database& db, int tipo, const QString& cod1);
void CreaRegolePerArticolo(db::Database& db, const QString& codice, int tipo, const QString& cod1,
                           const ValoriRegolaPromo& valori, bool prezziListino);

}  // namespace ordivo::pricing
