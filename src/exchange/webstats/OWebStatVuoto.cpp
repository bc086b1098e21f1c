// The template is written at build time from the schema definition, so every field a selection
// names exists in the copy under the same name and type.
#include "exchange/webstats/OWebStatVuoto.h"

#include "schema/ArchiveBuilder.h"
#include "schema/SchemaDefinition.h"

#include "platform/db/Database.h"

#include <QRegularExpression>

#include <stdexcept>

namespace ordivo::exchange::webstats {

namespace {

// Lists the tables of the web-statistics copy and creates the empty template from that list. Each
// entry joins a table's name, the selection that fills it and a statement to run after the fill,
// empty where none is needed. definizioneCopia takes a table's fields from its selection through
// campiSelezione, so shape and fill come from one text. tabelleWebStat gives the build the same
// list, and its order matters: the updates after FATTURE and VENDITE need the rows of DETT_FAT and
// DETT_ORD already in place. A final # is replaced by the period's start date.
const TabellaWebStat kTabelle[] = {
    {"CATEG", "SELECT CATEGORIA FROM CATEG", ""},
    {"AGENTI", "SELECT CODAGE, RAGSOC FROM AGENTI", ""},
    {"CLIDITT",
     "SELECT CODCLI,CODDIT,CODINT,PAGAM,SPEDIZ,SC1,SC2,SC3,SC4,SC5,PROVAGE,PROVSUB,NOTE,"
     "FIDOBASE,Codage,ABIDEST,CABDEST,CAT_CLI,SPED1,SPED2,BANCADEST,COD_AGENZIA,CCDEST,"
     "TRASPORTO_PERC,CINDEST,IBAN,Stato_IBAN,LASTUPDATE,SCONTOTESTO,CLIDIREZ,BIC,ID_LISTINO,"
     "POSTIT FROM CLIDITT",
     ""},
    {"CLIENTI", "", ""},
    {"CONTATTI_DITTE",
     "SELECT COD_DITTA,FILIALE,LOCALITA,CAP,PROV,NOMINATIVO,UFFICIO,TEL,CELL,FAX,TIPO,"
     "INDIRIZZO,PREDEFINITO,EMAIL,ID_CONTATTO,LASTUPDATE FROM CONTATTI_DITTE",
     ""},
    {"DETT_FAT",
     "SELECT CODCLI,DATA,QTA,PROVV,PROVLIRE,SCONTO,IMPORTO,IVA,LIB1,LIB2,FLAG,Sc2,Sc3,Sc4,Sc5,"
     "Sclire,QOmag,Premio,Provsubp,impfab,Confezione,MODMANUALE,PESO,NOSCONTO,IMPNETTO_VAL,"
     "DITTA,NUMFAT,IMPPAGE,IMPPSUBAGE,PREMIOAGE,PREMIOSUBAGE,CODAGENZIA,UNM,RIGA,NOTE,NUMORD,"
     "DATORD,SCFIN,NettoXStat,PROVLIRE_VAL,IMPORTO_VAL,SCLIRE_VAL,IMPFAB_VAL,Disegno,DESCR,"
     "ID_KEY,ID_ORD,RICHIESTA,CODBAR,QTAMIN,CODPRO,COD_AGENTE,PREZZO,PREZZO_VAL,COSTO_VAL,"
     "TRASPORTO_PERC,COD_TIPO,PROVV_PESO_AGE,PROVV_PESO_AGZ,CODPRO_LISTINO,PRERIF,TAGLIA,"
     "COLORE,NoProvTot,TRASP,VARIANTE,APPOGGIO,SCONTOTESTO,COD_RIFCLI,LINEA,STRATI,PALLET,"
     "TIPOCONF,Margine,DESCR2,NUMBOL,DATBOL,DESTBOL FROM DETT_FAT WHERE DATA >= #",
     "DELETE * FROM DETT_FAT WHERE (CODPRO IS NULL) OR (LEN(CODPRO)=0) OR (CODCLI IS NULL) "
     "OR (DITTA IS NULL)"},
    {"DETT_ORD",
     "SELECT CODCLI,NUMORD,DATA,PROVV,QTA,SCONTO,IMPORTO,LIB1,LIB2,Sc2,Sc3,Sc4,Sc5,Sclire,"
     "QOmag,Premio,Provsubp,impfab,Confezione,MODMANUALE,IMPORTO_VAL,SCLIRE_VAL,IMPFAB_VAL,"
     "PESO,NOSCONTO,IMPNETTO_VAL,DITTA,IMPPAGE,IMPPSUBAGE,PREMIOAGE,PREMIOSUBAGE,TAGLIA,T01,"
     "T02,T03,T04,T05,T06,T07,T08,T09,T10,T11,T12,T13,T14,T15,T16,T17,T18,T19,T20,CODAGENZIA,"
     "UNM,RIGA,NUMFAT,DATAFAT,SCFIN,DatCons,GGCons,NettoXStat,Disegno,QtConf,DatConF,DESCR,"
     "ID_KEY,ID_FAT,RICHIESTA,CODBAR,QTAMIN,LIB3,NOTE,RIFDITTA_NUM,RIFDITTA_DATA,CODPRO,"
     "COD_AGENTE,PREZZO,PREZZO_VAL,COSTO_VAL,ID_KEY_GREGGIO,NUM_ORD_GREGGIO,DATA_ORD_GREGGIO,"
     "RIGA_GREGGIO,ID_OFF,TRASPORTO_PERC,COD_TIPO,PROVV_PESO_AGE,PROVV_PESO_AGZ,"
     "PROMO_FLAG_STATO,PROMO_ID,PROMO_DINAMICA,PROMO_SM_BASE,PROMO_SM_OMAGGI,PROMO_SM_PERC,"
     "PROMO_SM_PERC_MIN,PROMO_P_NETTO_QTAMIN,CODPRO_LISTINO,PROMO_SM_VAL,PROMO_SM_VAL_MIN,"
     "PRERIF,COLORE,NoProvTot,TRASP,VARIANTE,ESPORTATO,APPOGGIO,LINEA,SCONTOTESTO,COD_RIFCLI,"
     "LINK,STRATI,PALLET,TIPOCONF,Margine,DESCR2 FROM DETT_ORD WHERE DATA >= #",
     "DELETE * FROM DETT_ORD WHERE (CODPRO IS NULL) OR (LEN(CODPRO)=0) OR (CODCLI IS NULL) "
     "OR (DITTA IS NULL)"},
    {"FATTURE", "select * FROM FATTURE WHERE DATA >= #",
     "UPDATE DETT_FAT INNER JOIN FATTURE ON DETT_FAT.ID_KEY = FATTURE.ID_KEY "
     "SET DETT_FAT.COD_AGENTE=FATTURE.CODAGE"},
    {"FORNIT",
     "SELECT COD,INDIR,LOC,PIVA,CATEG,CONTATTO,NOTE,PROVV,FATT_ANNO,FATT_PREC,SCONTO,Ultnum,"
     "ProvAge,ProvSub,CAP,FAX,PORT,TEL_AB,TEL_UFF,RESP_VEND,TEL_VEND,RESP_COMM,TEL_COMM,"
     "RESP_AMMI,TEL_AMMI,RESP_CONT,TEL_CONT,RESP_MAGA,TEL_MAGA,FIDOBASE,Classiprov,ABI,CAB,"
     "ZONA,USAPESO,SCONTILP,CALC_OMAGGI,CALC_IVAFABB,COD_ASSEGNATO,CALC_FABB_OMAGGI,"
     "FORNIT.[C/C],URL_WEB,STATO,ULTOFF,EMAIL,EMAIL2,CIN,IBAN,ULTFAT,CODFISCALE,CONS_MEDIA,"
     "DESCR_CONS,LASTUPDATE,RAGSOC,BANCA,AGENZIA,INDIR_L,LOC_L,CAP_L,TEL_L,FAX_L,MAIL_L,PROV,"
     "TAGLIECOLORI,PEC,MODPAGAM_FATT,BANCA_FATT,IBAN_FATT,ESEIVA,DESESEIVA,BIC_FATT,USATAGLIE,"
     "BIC,REA,CODAGE,Inattivo FROM FORNIT",
     ""},
    {"INSEGNE", "SELECT DESCR,CODCAPO FROM INSEGNE", ""},
    {"NOTECLI",
     "SELECT CODCLI,DATA,AGENTE,TESTO,TIPO,DATA_FINE,STATO,ID_PIANO,COSTO,TESTO2,PRIORITA,"
     "TIPOATT,LASTUPDATE,DATAESEC,CODFORCASOAGENTE,ESITO,GIORNI,ID_ATTIV FROM NOTECLI",
     ""},
    {"PAGAM",
     "SELECT CODCLI,DATFAT,SCADENZA,IMPORTO,PAGATO,VALPROV,VALPROVSUB,DATPAG,ANNOT,DITTA,"
     "AGENTE,LOC,ZONA,TOTPROV,TOTPROVSUB,NUMFAT,SALDATA,PARTESALDATA,PARTEAPERTA,IDPAG,"
     "FATTCONV,VALUTA,IMPORTO_VAL,PAGATO_VAL,VALPROV_VAL,VALPROVSUB_VAL,TOTPROV_VAL,"
     "TOTPROVSUB_VAL,PARTESALDATA_VAL,PARTEAPERTA_VAL,AGENZIA,DATAFAT_PROVV,ID_FAT,"
     "DATAPAG_PROVV_AGE,NETTO_FATTURA,TIPO,RIBA,FLAGRIBA,FLAG_PROVV_MANUALI,PAGPROVSUB,BANCA,"
     "AGENZIABANCA,IBAN,NUMFAT_PROVV FROM PAGAM WHERE DATFAT >= #",
     ""},
    {"PAGAM_RISOLTI",
     "SELECT IDPAG,IDRIS,IMPORTO,TIPO,FATTCONV,VALUTA,IMPORTO_VAL FROM PAGAM_RISOLTI", ""},
    {"PRODOTTI",
     "SELECT FORNITORE,UNM,PROVV,GG_CONS,SCONTO,NOTE,IVA,CODBAR,SCONTOT,SC2,SC3,SC4,SC5,"
     "PROVSUB,PREMIN,impfab,GIACENZA,SCMIN,CONFEZIONE,IMMAGINE,PREZZO1,PREZZO2,PREZZO3,PESO,"
     "PALLET,STRATI,COMP,RangeTaglia,COD_CLIENTE,STAGIONE,DESCR,QTAMIN,CODICE,COD_AGENTE,"
     "PREZZO,SCONTOLIRE,COSTO,TRASPORTO_PERC,COD_TIPO,PROVV_PESO_AGE,PROVV_PESO_AGZ,"
     "ASSEGNAZIONE_MAX,DATA_ASSEGNAZIONE,QTA_DISPONIBILE,CODPRO_LISTINO,QPREZ,LINK,TRASP,"
     "LASTUPDATE,TMP,RIPETUTO,LINEA,SCONTOTESTO,Art62,QTAOMAGGIO,TIPOCONF,Margine,DESCR2 "
     "FROM PRODOTTI",
     ""},
    {"RISOLTI",
     "SELECT DITTA,CODCLI,IMPSCAD,SCADENZA,CODICE,BANCA,NUMERO,IMPORTO,FLAG,ANNOT,DATAASS,"
     "DATAFATTURA,MULTIPLA,DESCRTIPO,DATA,S0,F0,I0,S1,F1,I1,S2,F2,I2,S3,F3,I3,S4,F4,I4,S5,F5,"
     "I5,S6,F6,I6,S7,F7,I7,S8,F8,I8,S9,F9,I9,S10,F10,I10,GRUPPOINVIO,NOTEINVIO,DATAINVIO,"
     "PROTOCOLLO,CONTANTI,IMPASS,BANCA2,NUMERO2,DATAASS2,IMPASS2,BANCA3,NUMERO3,DATAASS3,"
     "IMPASS3,BANCA4,NUMERO4,DATAASS4,IMPASS4,BANCA5,NUMERO5,DATAASS5,IMPASS5,T0,T1,T2,T3,T4,"
     "T5,T6,T7,T8,T9,T10,Abbuono,D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,IDRIS,FATTCONV,VALUTA,"
     "IMPORTO_VAL,IMPASS_VAL,ABBUONO_VAL,IMPASS2_VAL,NFATTURA FROM RISOLTI "
     "WHERE DATAFATTURA >= #",
     ""},
    {"TIPOINT", "SELECT DESCR,COD,COSTO_DEF,DURATA_V,DURATA_U FROM TIPOINT", ""},
    {"VARIANTI", "SELECT CODPRO,CODVAR,DESCR,FLAG,TIPO FROM VARIANTI", ""},
    {"VARIANTIBASE", "SELECT CODVAR,DESCR,TIPO,FLAG FROM VARIANTIBASE", ""},
    {"VENDITE",
     "SELECT CODCLI,NUMORD,DATA,DITTA,CODAGE,IMPORTO,IVA,PROVPERC,PROVLIRE,DATA_CONS,CLIPAGATO,"
     "PAGATOPRO,DATFAT,IMPFAT,NOTE,LIB1,LIB2,LIB3,LIB4,ScFin,Sc1,Sc2,Sc3,Sc4,Sc5,Sclire,"
     "Premiocli,Premioage,Premiosub,Provsubp,Provsubl,TotProvsubl,Impfabb,ModPag,Spediz,Banca,"
     "PROVAGEL,DEST,Numbol,caus,datbol,codbol,OffOgg,OffMemo1,OffMemo2,NGGCONS,FUNZINC,SCPROD,"
     "STAGIONE,STATO,FATTCONV,VALUTA,IMPORTO_VAL,IVA_VAL,PROVLIRE_VAL,PROVSUBL_VAL,"
     "TOTPROVSUBL_VAL,PROVAGEL_VAL,PREMIOCLI_VAL,PREMIOAGE_VAL,PREMIOSUB_VAL,IMPFABB_VAL,PESO,"
     "PIUDITTE,PROVVSURICAVO,NUMFAT,SPIMBALLO_VAL,SPTRASPORTO_VAL,SPVARIE_VAL,SPDIFFIVA_VAL,"
     "CODAGENZIA,ABI,CAB,DESCONS,SPEDITO,USAPESO,SCONTILP,CALC_OMAGGI,MODMANUALE,TAGLIECOLORI,"
     "TIPO_CALCOLO_PROVV,TIPO_COND_EC,LISTINO,ID_KEY,SUBCODCLI,TIPODEP,CAMPO_LIBERO_1,"
     "CALC_IVAFABB,CAMPO_LIBERO_2,CAMPO_LIBERO_3,CAMPO_LIBERO_4,CAMPO_LIBERO_5,CAMPO_LIBERO_6,"
     "CAMPO_LIBERO_7,CAMPO_LIBERO_8,CAMPO_LIBERO_9,CAMPO_LIBERO_10,NRIFCLI,CALC_FABB_OMAGGI,"
     "ID_IMPORTAZIONE,CC,CIN,TIPO,COD_AGENTE,ESEIVA,NOPERC_TRASP,IBAN,ESPORTATO,SCONTOTESTO,"
     "IVABASE,BIC,Id_Zotsell FROM VENDITE WHERE DATA >= #",
     "UPDATE DETT_ORD INNER JOIN VENDITE ON DETT_ORD.ID_KEY = VENDITE.ID_KEY "
     "SET DETT_ORD.COD_AGENTE=VENDITE.CODAGE"},
};

// The copy's shape of one archive field: its type and size, no rule of the archive's.
db::Field campoCopia(const db::Field& f)
{
    db::Field c = f;
    // A field that the archive numbers by itself becomes a plain one, so the inserts carry its
    // values over unchanged and links between tables through them still hold.
    c.autoIncrement = false;
    return c;
}

db::TableDef definizioneCopia(const TabellaWebStat& t)
{
    const schema::TableSpec* spec = schema::findTable(t.nome);
    // A table listed above but unknown to the schema stops the creation of the template, with its
    // name in the error.
    if (!spec)
        throw std::runtime_error(std::string("no definition of ") + t.nome);
    // The shape comes from the schema's definition alone, so no archive has to be open.
    const db::TableDef archivio = schema::transferCopyOf(schema::toTableDef(*spec));
    db::TableDef copia;
    copia.name = archivio.name;
    const QStringList campi = campiSelezione(QString::fromLatin1(t.selezione));
    // An empty list has two sources: CLIENTI, whose selection is empty, and FATTURE, which selects
    // *. Both take every field of the definition, but only CLIENTI gets a counter of its own.
    if (campi.isEmpty()) {
        if (qstrcmp(t.nome, "CLIENTI") == 0) {
            db::Field contatore;
            contatore.name = QString::fromLatin1(kContatoreClienti);
            contatore.type = db::FieldType::Long;
            contatore.autoIncrement = true;
            // The counter must be the first field. When the build lists the CLIENTI fields to
            // insert it starts from the second one, so with the counter elsewhere a real field
            // would be left out and the counter written to. It is also the table's only automatic
            // field, as campoCopia clears that setting on the others, and Jet allows just one per
            // table.
            copia.fields.push_back(contatore);
        }
        for (const db::Field& f : archivio.fields)
            copia.fields.push_back(campoCopia(f));
    } else {
        // The fields follow the selection's order but keep the schema's spelling of their names.
        for (const QString& nome : campi) {
            // Case is ignored because the selections mix it freely, with SC2 in one and Sc2 in
            // another, as Jet itself does not tell them apart.
            const auto f = std::find_if(archivio.fields.begin(), archivio.fields.end(),
                [&](const db::Field& a) { return a.name.compare(nome, Qt::CaseInsensitive) == 0; });
            // A misspelt name is caught here, with its table, while the template is being made.
            // Left to the build, Jet would take the unknown name for a parameter without a value
            // and fail there.
            if (f == archivio.fields.end())
                throw std::runtime_error("no field " + nome.toStdString() + " in " + t.nome);
            copia.fields.push_back(campoCopia(*f));
        }
    }
    // This field comes after the archive's own and no selection supplies it: the build stamps the
    // customer code on the rows with an UPDATE once they are in.
    db::Field codUte;
    codUte.name = QString::fromLatin1(kCodUte);
    codUte.type = db::FieldType::Text;
    // The width equals kMaxCodice, the longest code the window accepts. The two must change
    // together, or a longer code would not fit.
    codUte.size = 8;
    codUte.allowZeroLength = true;
    copia.fields.push_back(codUte);
    // The agents of the rows are taken from their headers by ID_KEY.
    const bool conTestata = copia.name == u"DETT_FAT" || copia.name == u"DETT_ORD"
                            || copia.name == u"FATTURE" || copia.name == u"VENDITE";
    // Both sides of each join get the index: DETT_FAT with FATTURE, DETT_ORD with VENDITE. The
    // index needs its field in the copy, so ID_KEY has to stay in the selections of DETT_FAT,
    // DETT_ORD and VENDITE; FATTURE has it through *.
    if (conTestata)
        copia.indexes.push_back({QStringLiteral("ID_KEY"), {{QStringLiteral("ID_KEY")}}});
    return copia;
}

}  // namespace

// The result is a view of the static array, so nothing is copied and it stays valid while the
// program runs. The build fills the tables in the order given here.
std::span<const TabellaWebStat> tabelleWebStat()
{
    return kTabelle;
}

// Takes the field names out of a selection, without table prefix or brackets. An empty result
// means that no fields are named, which definizioneCopia reads as all of them.
QStringList campiSelezione(const QString& selezione)
{
    // The lazy group stops at the first FROM with white space on both sides, so a WHERE clause
    // never gets into the list. Ignoring case is needed for the entry that begins with a lowercase
    // select.
    static const QRegularExpression elenco(
        QStringLiteral("^\\s*SELECT\\s+(.*?)\\s+FROM\\s"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = elenco.match(selezione);
    // An empty selection does not match at all, while "select * FROM FATTURE ..." matches with *
    // as its list; the two end alike.
    if (!m.hasMatch() || m.captured(1).trimmed() == u"*")
        return {};
    QStringList campi;
    // Each comma ends a field, so a selection may hold only plain names. An expression such as
    // IIf(A,B,C) would be cut into three pieces, and definizioneCopia would throw on the first it
    // does not find.
    for (QString c : m.captured(1).split(QLatin1Char(','))) {
        c = c.trimmed();
        // In FORNIT.[C/C] the last dot is at position 6, so the text from 7 on is kept: [C/C].
        // Removing the brackets then gives C/C, the form in which the definition is searched.
        if (const qsizetype punto = c.lastIndexOf(QLatin1Char('.')); punto >= 0)
            c = c.mid(punto + 1);
        c.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        campi << c;
    }
    return campi;
}

void creaOWebStatVuoto(const QString& path)
{
    db::Database target = db::Database::create(path);
    // The tables are created without rows; the build works on a copy of this file and fills that.
    for (const TabellaWebStat& t : kTabelle)
        target.createTable(definizioneCopia(t));
    // The file is closed before returning, so the caller finds it released.
    target.close();
}

}  // namespace ordivo::exchange::webstats
