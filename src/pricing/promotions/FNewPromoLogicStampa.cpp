// The clients and products a promotion reaches, staged for the print as set statements.
#include "pricing/promotions/FNewPromoLogicStampa.h"

#include "pricing/promotions/FControlloPromozioniLogic.h"

#include "common/PulisciTestoSQL.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace ordivo::pricing {

// Builds the SQL that finds the clients and products a promotion reaches, and fills two scratch
// tables with them. Each builder returns text with question marks and appends one value per mark
// to the caller's parametri, so fragments must be joined in the order they are built.
// ClientiRaggiunti and PreparaTabelleStampa use the same client fragments, so both apply the same
// rules; ProdottiRaggiunti supplies the product table. PreparaTabelleStampa empties both tables
// first, then runs its three inserts in one transaction on the main archive.
QString CondizioneClientiDiretti(const QString& alias, const QString& codice,
                                 QVariantList& parametri)
{
    // Each call adds one copy of the code for the single mark in the subquery it returns. Four
    // calls and the append below give the five values for the five marks.
    auto regola = [&](const char* tipo) {
        parametri << codice;
        return QStringLiteral("(SELECT COD1 FROM PROMO_CLIENTI WHERE CODICE_PROMO=? AND "
                              "TIPO_REGOLA='%1')").arg(QLatin1String(tipo));
    };
    QString c = "(" + alias + ".ZONA IN " + regola("Z");
    c += " OR " + alias + ".INSEGNA IN " + regola("I");
    c += " OR " + alias + ".CATEG IN " + regola("C");
    c += " OR " + alias + ".CODICE IN " + regola("-");
    parametri << codice;
    // This subquery does not mention the client, so one "*" rule makes the condition true for
    // every row of CLIENTI.
    c += QStringLiteral(" OR EXISTS (SELECT * FROM PROMO_CLIENTI WHERE CODICE_PROMO=? AND "
                        "TIPO_REGOLA='*'))");
    return c;
}

QString SorgenteDestinazioni(const QString& codice, QVariantList& parametri)
{
    parametri << codice;
    // COD2 holds the destination number as text, hence CSTR on D.NUM. The inner joins drop a rule
    // whose client or destination does not exist.
    return QStringLiteral(
        "FROM (CLIENTI C INNER JOIN DESTINAZ D ON C.CODICE=D.CODCLI) INNER JOIN PROMO_CLIENTI R "
        "ON (R.COD1=D.CODCLI AND R.COD2=CSTR(D.NUM)) WHERE R.CODICE_PROMO=? AND "
        "R.TIPO_REGOLA='D'");
}

QString ClientiRaggiunti(const QString& codice, QVariantList& parametri)
{
    // The client's key keeps the direct pairs apart; UNION drops a destination rule written
    // twice.
    QString q = "SELECT C.CODICE, '0' AS DEST FROM CLIENTI C WHERE " +
                CondizioneClientiDiretti(QStringLiteral("C"), codice, parametri);
    // The five direct values are already in the list when this sixth is appended. Client 100 with
    // a "-" rule and a rule on destination 2 gives two rows, (100, 0) and (100, 2).
    return q + " UNION SELECT C.CODICE, CSTR(D.NUM) " + SorgenteDestinazioni(codice, parametri);
}

QString ProdottiRaggiunti(const QString& codice, QVariantList& parametri)
{
    // An article is matched on code and firm together, COD2 with CODICE and COD1 with FORNITORE.
    // The "*" part has no join condition, so such a rule pairs with the whole of PRODOTTI.
    static const char* const kParti[][2] = {
        {"D", "PROMO_PRODOTTI R INNER JOIN PRODOTTI P ON P.FORNITORE=R.COD1"},
        {"L", "PROMO_PRODOTTI R INNER JOIN PRODOTTI P ON P.LINEA=R.COD1"},
        {"T", "PROMO_PRODOTTI R INNER JOIN PRODOTTI P ON P.COD_TIPO=R.COD1"},
        {"-", "PROMO_PRODOTTI R INNER JOIN PRODOTTI P ON (P.CODICE=R.COD2 AND "
              "P.FORNITORE=R.COD1)"},
        {"*", "PROMO_PRODOTTI R, PRODOTTI P"},
    };
    QStringList parti;
    for (const auto& [tipo, sorgente] : kParti) {
        parametri << codice;
        parti << QStringLiteral("SELECT P.CODICE, P.FORNITORE, R.IDREC FROM %1 WHERE "
                                "R.CODICE_PROMO=? AND R.TIPO_REGOLA='%2'")
                     .arg(QLatin1String(sorgente), QLatin1String(tipo));
    }
    // The product's key and the rule's number make a pair; UNION keeps a number written twice
    // from doubling it.
    return parti.join(QStringLiteral(" UNION "));
}

QString TabellaScratch(const QString& fileStampe, const QString& tabella)
{
    return TabellaStaged(tabella, fileStampe);
}

std::vector<FormulaReport> FormuleStampa(const std::array<bool, 4>& opzioni)
{
    static const char* const kNomi[] = {"Ext_Stampa_Reg_Cli", "Ext_Stampa_Reg_Cli_Dett",
                                        "Ext_Stampa_Reg_Prod", "Ext_Stampa_Reg_Prod_Dett"};
    std::vector<FormulaReport> out;
    for (size_t i = 0; i < 4; ++i)
        out.push_back({QLatin1String(kNomi[i]), opzioni[i] ? QStringLiteral("'S'")
                                                           : QStringLiteral("'N'")});
    return out;
}

QString SelezioneStampa(const QString& codice)
{
    return "{PROMO_DEFINIZIONI.CODICE}=" + common::FormulaTextLiteral(codice);
}

void PreparaTabelleStampa(db::Database& main, const QString& fileStampe, const QString& codice)
{
    common::SvuotaTabella(fileStampe, QStringLiteral("VOZIVURICA"));
    common::SvuotaTabella(fileStampe, QStringLiteral("CONFIG"));
    // The text stops after a comma: each insert adds its own expression for EXTRA1 and then its
    // FROM. EXTRA1 takes part in DISTINCT, so two destinations of one client stay two rows when
    // their texts differ.
    static const QString kColonne = QStringLiteral(
        " (CODICE, RAGIONE_SOCIALE, INDIRIZZO, CAP, LOCALITA, PROVINCIA, TELEFONO, TELEFONO2, "
        "FAX, EMAIL, EXTRA1) SELECT DISTINCT C.CODICE, C.RAGSOC, C.INDIR, C.CAP, C.LOC, C.PROV, "
        "C.TEL_UF, C.TEL_AB, C.FAX, C.EMAIL, ");
    db::Transaction tx(main);
    QVariantList p;
    const QString diretti = CondizioneClientiDiretti(QStringLiteral("C"), codice, p);
    main.execute("INSERT INTO " + TabellaStaged(QStringLiteral("VOZIVURICA"), fileStampe) +
                     kColonne + "'' FROM CLIENTI C WHERE " + diretti,
                 db::ExecuteMode::FailOnError, p);
    // The next statement has one mark, so the five values of the last one must go first.
    p.clear();
    // A destination row carries the client's own data and names the destination.
    main.execute("INSERT INTO " + TabellaStaged(QStringLiteral("VOZIVURICA"), fileStampe) +
                     kColonne +
                     "'Destinazione [' & D.NUM & '] ' & D.RAG & ' ' & D.LOC & ' ' & D.PROV " +
                     SorgenteDestinazioni(codice, p),
                 db::ExecuteMode::FailOnError, p);
    p.clear();
    const QString prodotti = ProdottiRaggiunti(codice, p);
    // A product reached by rules 12 and 15 gets two rows, with ID_LONG 12 and 15.
    main.execute("INSERT INTO " + TabellaStaged(QStringLiteral("CONFIG"), fileStampe) +
                     " (COD_PRO, COD_DITTA, ID_LONG) SELECT X.CODICE, X.FORNITORE, X.IDREC "
                     "FROM (" + prodotti + ") AS X",
                 db::ExecuteMode::FailOnError, p);
    tx.commit();
}

}  // namespace ordivo::pricing
