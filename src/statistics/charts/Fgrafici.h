// "Rappresentazione grafica": draws the chart model with Qt Charts; its handlers change the
// model and draw again.
#pragma once

#include "statistics/charts/FgraficiLogic.h"
#include "platform/ui/Forward.h"

#include <QDialog>
#include <QImage>

#include <memory>

class QChart;
class QChartView;

namespace ordivo::statistics {

class Fgrafici : public QDialog {
    Q_OBJECT
public:
    Fgrafici();
    ~Fgrafici() override;
    static Fgrafici& instance();

    // Kinds 0 (crosstab) and 1 (grouping): pDati is the statement. Shows the window modally.
    static void Apridati(const QString& pDati, int pTipo, int pJ, const QString& PPeriodo,
                         const QString& PTitolo1, const QString& PTitolo2);
    // Any other kind: the pie over the first pJ rows of the table.
    static void Apridati(const QList<RigaTorta>& pDati, int pTipo, int pJ,
                         const QString& PPeriodo, const QString& PTitolo1,
                         const QString& PTitolo2);
    // Stores the statement and kind and shows the window without loading anything.
    static void ApriQuery(const QString& pSql, int pTipo);

    const ModelloGrafico& modello() const { return Modello; }
    // Fills from here on come from r (tests seed it).
    void impostaGeneratore(GeneratoreCasuale r) { Casuale = std::move(r); }
    // The printer "Stampa" draws on: the default one, or a PDF file when none is installed.
    QPrinter& stampante();
    // The chart as drawn on screen.
    QImage Immagine() const;
    int RicavaTipoImmagine() const { return 8; }

private:
    void Form_Load();
    void caricaDaQuery();
    void caricaTorta();
    void apri(int pTipo, const QString& PPeriodo, const QString& PTitolo1,
              const QString& PTitolo2);
    void Disegna();
    void ComboTipo_Click(int indice);
    void Combo1_Click(int indice);
    void ShowLegend_Click(int indice);
    void btColoraPie_Click();
    void btCopia_Click();
    void btSalva_Click();
    void btStampa_Click();
    void ShowPreviewCommand_Click();

    // Window state.
    int TipoGrafico = 0;
    QString TestoQuery;
    QList<RigaTorta> DatiGrafico;
    int NumeroRighe = 0;
    QString TestoPeriodo, Titolo1, Titolo2;
    ModelloGrafico Modello;
    CaricamentoGrafico Caricamento;
    GeneratoreCasuale Casuale;
    std::unique_ptr<QPrinter> Stampante;
    bool Caricando = false;

    QChartView* NChart1 = nullptr;
    QFrame* SSFrame1 = nullptr;
    QWidget* PannelloTipo = nullptr;  // the left part of the bottom panel the pie panel covers
    QComboBox* ComboTipo = nullptr;
    QCheckBox* ShowLegend[2] = {nullptr, nullptr};
    QLineEdit* TitPie = nullptr;
    QCheckBox* JitterCheck = nullptr;
    QCheckBox* RenderGrayscaleCheck = nullptr;
    QPushButton* btColoraPie = nullptr;
    QPushButton* btAvanzate = nullptr;
    QPushButton* btCopia = nullptr;
    QPushButton* btSalva = nullptr;
    QPushButton* btStampa = nullptr;
    QPushButton* ShowPreviewCommand = nullptr;
    QPushButton* btEnd = nullptr;
    QFrame* PanPie = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* MarkTypeCombo = nullptr;
    QComboBox* LegendFormatCombo = nullptr;
};

}  // namespace ordivo::statistics
