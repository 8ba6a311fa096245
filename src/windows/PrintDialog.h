// The print dialog: the selected surface drawn anew on one landscape page, with the selected
// formula's caption as an optional title.
#pragma once

#include <QDialog>

#include "plot/DrawMesh.h"
#include "printing/PagePlot.h"
#include "widgets/ControlLayout.h"
#include "windows/PrintDialogHost.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vorta {

class BarGauge;
class BusyCursor;
class PagePrinter;

// The dialog's controls, by role.
enum class PrintControl { kRowGauge, kPointGauge, kQuestion, kTitle, kSetup, kStampa, kAnnulla };

// The layout the dialog is built from: captions (none for the gauges) and places in the client.
inline constexpr ControlPlace<PrintControl> kPrintLayout[] = {
    {PrintControl::kRowGauge, nullptr, QRect(6, 6, 19, 65)},
    {PrintControl::kPointGauge, nullptr, QRect(27, 6, 19, 65)},
    {PrintControl::kQuestion, u"Inviare il grafico alla stampante?", QRect(54, 6, 344, 22)},
    {PrintControl::kTitle, u"Titolo", QRect(54, 48, 55, 17)},
    {PrintControl::kSetup, u"Set&up", QRect(115, 45, 75, 25)},
    {PrintControl::kStampa, u"&Stampa", QRect(208, 45, 75, 25)},
    {PrintControl::kAnnulla, u"&Annulla", QRect(300, 45, 75, 25)},
};

class PrintDialog : public QDialog, private MeshGauges {
 public:
  // Prints on printer what host would draw, and reports to host; both must outlive the dialog.
  PrintDialog(PrintDialogHost& host, PagePrinter& printer, QWidget* parent = nullptr);

  // Handlers, one per event.
  void BtnAnnullaClick();
  void BtnSetupClick();
  void BtnStampaClick();

  float PageAspect() const { return page_.PageAspect(); }
  float PageScale() const { return page_.PageScale(); }

  // The controls, named by kind and role.
  BarGauge* row_gauge = nullptr;
  BarGauge* point_gauge = nullptr;
  QLabel* question_label = nullptr;
  QCheckBox* title_check = nullptr;
  QPushButton* BtnSetup = nullptr;
  QPushButton* BtnStampa = nullptr;
  QPushButton* BtnAnnulla = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The page as this dialog prints it, a drawing medium.
  class Page;

  void BuildControls();
  // Prints the page: the surface of the formula chosen, and the title when "Titolo" is checked.
  void PrintSurface(BusyCursor& cursor);
  void SetGauge1(int32_t position) override;
  void SetGauge2(int32_t position) override;

  PrintDialogHost& host_;
  PagePrinter& printer_;
  PagePlot page_;
  bool shown_ = false;
};

}  // namespace vorta
