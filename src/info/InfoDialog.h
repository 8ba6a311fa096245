// The Info dialog: the program's name, version and notice, and two pictures that hand the
// author's mail and web addresses to the desktop.
#pragma once

#include <QDialog>

#include "info/InfoPictures.h"
#include "info/ShellOpen.h"
#include "widgets/ControlLayout.h"

class QFrame;
class QLabel;

namespace vorta {

class CaptionBar;
class EmbossedLabel;
class GlyphButton;
class Picture;

// The author's addresses: reserved example names, so that they reach no real person.
inline constexpr char16_t kAuthorMailAddress[] = u"autore@example.org";
inline constexpr char16_t kAuthorWebAddress[] = u"https://example.org";

// The dialog's controls, by role.
enum class InfoControl {
  kContentPanel,
  kName,
  kVersion,
  kIconFrame,
  kIcon,
  kDescription,
  kMailPicture,
  kMailAddress,
  kWebPicture,
  kWebAddress,
  kOk,
};

// The layout the dialog is built from: captions (none for frames and pictures) and places, left and
// top in the client for the panel and the button, in the panel for the rest; a label of width and
// height 0 is as large as its caption.
inline constexpr ControlPlace<InfoControl> kInfoLayout[] = {
    {InfoControl::kContentPanel, nullptr, QRect(8, 8, 349, 217)},
    {InfoControl::kName, u"Vorta", QRect(23, 2, 0, 0)},
    // The version line, two blanks, and the credit to the author (N. N., the name nobody bears).
    {InfoControl::kVersion, u"Ver. 1.2  1999  di N. N.", QRect(215, 50, 0, 0)},
    {InfoControl::kIconFrame, nullptr, QRect(15, 60, 48, 47)},
    {InfoControl::kIcon, nullptr, QRect(24, 67, 32, 32)},
    {InfoControl::kDescription, u"Superfici Z = f(X, Y) a fil di ferro", QRect(72, 74, 0, 0)},
    {InfoControl::kMailPicture, nullptr, QRect(QPoint(10, 110), kMailPictureSize)},
    {InfoControl::kMailAddress, kAuthorMailAddress, QRect(82, 133, 239, 24)},
    {InfoControl::kWebPicture, nullptr, QRect(QPoint(16, 164), kWebPictureSize)},
    {InfoControl::kWebAddress, kAuthorWebAddress, QRect(82, 185, 236, 24)},
    {InfoControl::kOk, u"OK", QRect(144, 232, 77, 27)},
};

// A window without the window manager's frame: it draws its own caption and border, so that the
// rounded outline takes in the whole window, title area included.
class InfoDialog : public QDialog {
 public:
  // The outline's corners: ellipses this wide and high.
  static constexpr int kCornerEllipse = 30;
  static constexpr int kFrameWidth = 3;
  static constexpr int kCaptionHeight = 18;
  static constexpr QSize kClientSize{365, 264};

  explicit InfoDialog(QWidget* parent, ShellOpener shell_open = ShellOpen);

  // Handlers, one per event.
  void OKButtonClick();
  void ImagePostaClick();
  void ImageWebClick();

  // The window's own title area and the client area beneath it.
  CaptionBar* Caption = nullptr;
  QWidget* Client = nullptr;
  // The controls, named by kind and role.
  QFrame* content_panel = nullptr;
  QLabel* name_label = nullptr;
  QLabel* version_label = nullptr;
  QFrame* icon_frame = nullptr;
  Picture* icon = nullptr;
  QLabel* description_label = nullptr;
  Picture* ImagePosta = nullptr;
  EmbossedLabel* LabelPosta = nullptr;
  Picture* ImageWeb = nullptr;
  EmbossedLabel* LabelWeb = nullptr;
  GlyphButton* OKButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void FormCreate();
  void BuildControls();
  void ApplyOutline();

  ShellOpener shell_open_;
  bool shown_ = false;
};

}  // namespace vorta
