// The Info dialog: the program's name, version and notice, and two pictures that hand the
// author's mail and web addresses to the desktop.
#pragma once

#include <QDialog>

#include "info/ShellOpen.h"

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
