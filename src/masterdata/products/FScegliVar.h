// The variant pickers: the base variants to add to a product (FScegliVar2), and the variant of
// an order row among its product's variants (FScegliVar). Picks are the window's own.
#pragma once

#include "masterdata/products/FVariantiLogic.h"

#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QDialog>

#include <optional>

namespace ordivo::masterdata {

class PickGrid;

class FScegliVar2 : public QDialog {
    Q_OBJECT
public:
    explicit FScegliVar2(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FScegliVar2& instance();

    // Adds the ticked base variants to the product on "Ok"; the close box adds nothing.
    void Apri(const QString& pcodpro);

private:
    db::Database& db();
    void ok();

    db::Database* m_db = nullptr;
    PickGrid* m_griglia = nullptr;
    ElencoScelte m_elenco;
    QString m_codiceProdotto;
};

class FScegliVar : public QDialog {
    Q_OBJECT
public:
    explicit FScegliVar(db::Database* database = nullptr, QWidget* parent = nullptr);
    static FScegliVar& instance();

    // pStringa is the row's variant text ("A|B"). The chosen codes joined by "|" and their
    // types joined with nothing, only when the user pressed "Ok": the caller writes the row
    // then, and leaves it alone otherwise.
    std::optional<RisultatoVarianti> Apri(const QString& pChiamante, const QString& pcodpro,
                                          const QString& pStringa);

private:
    db::Database& db();

    db::Database* m_db = nullptr;
    PickGrid* m_griglia = nullptr;
    ElencoScelte m_elenco;
    QString m_chiamante;
    std::optional<RisultatoVarianti> m_risultato;
};

}  // namespace ordivo::masterdata
