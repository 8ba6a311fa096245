// A push button with a picture left of its caption, the picture a fixed margin from the left
// edge and the caption a few pixels after it. The glyph has a normal and a disabled state
// (QIcon::Normal and QIcon::Disabled).
#pragma once

#include <QIcon>
#include <QPushButton>
#include <QSize>

namespace vorta {

class GlyphButton : public QPushButton {
 public:
  GlyphButton(const QString& caption, const QIcon& glyph, QSize glyph_size, int margin,
              QWidget* parent = nullptr);

  // Where the glyph and the caption are drawn, in the button's own coordinates.
  QRect GlyphRect() const;
  QRect CaptionRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QIcon glyph_;
  QSize glyph_size_;
  int margin_;
};

}  // namespace vorta
