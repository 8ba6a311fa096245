// GoogleTest printers for the Qt types the window tests compare, so that a failed check shows
// their values instead of their bytes ("24-byte object <B0-64 ...>"). Qt's types live in the
// global namespace, so the printers do too. Every translation unit of the window test programs
// sees this header (tests/support/CMakeLists.txt forces it in): gtest's printer templates must
// print a type the same way in all of them.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& value, std::ostream* os) {
  *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QStringList& value, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (i > 0) *os << ", ";
    PrintTo(value[i], os);
  }
  *os << '}';
}

// Printable bytes as they are, the others escaped; long arrays cut, with their size.
inline void PrintTo(const QByteArray& value, std::ostream* os) {
  constexpr qsizetype kShown = 200;
  *os << '"';
  for (qsizetype i = 0; i < value.size() && i < kShown; ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    if (byte == '\r') {
      *os << "\\r";
    } else if (byte == '\n') {
      *os << "\\n";
    } else if (byte == '"' || byte == '\\') {
      *os << '\\' << static_cast<char>(byte);
    } else if (byte >= 0x20 && byte < 0x7f) {
      *os << static_cast<char>(byte);
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      *os << "\\x" << kHex[byte >> 4] << kHex[byte & 15];
    }
  }
  *os << '"';
  if (value.size() > kShown) *os << "... (" << value.size() << " bytes)";
}

inline void PrintTo(const QSize& value, std::ostream* os) {
  *os << value.width() << 'x' << value.height();
}

inline void PrintTo(const QPoint& value, std::ostream* os) {
  *os << '(' << value.x() << ", " << value.y() << ')';
}

inline void PrintTo(const QRect& value, std::ostream* os) {
  *os << value.width() << 'x' << value.height() << " at (" << value.x() << ", " << value.y() << ')';
}

inline void PrintTo(const QColor& value, std::ostream* os) {
  if (!value.isValid()) {
    *os << "invalid colour";
    return;
  }
  *os << value.name(QColor::HexArgb).toStdString();
}

// A summary: size, format, the top-left pixel and a hash of the pixels, enough to tell two
// pictures apart at a glance.
inline void PrintTo(const QImage& value, std::ostream* os) {
  if (value.isNull()) {
    *os << "null image";
    return;
  }
  *os << "image " << value.width() << 'x' << value.height() << ", format " << value.format()
      << ", top-left " << QColor::fromRgba(value.pixel(0, 0)).name(QColor::HexArgb).toStdString();
  // Row by row: the padding at the end of a line is no part of the picture.
  size_t hash = 0;
  const auto line_bytes = static_cast<size_t>((value.width() * value.depth() + 7) / 8);
  for (int y = 0; y < value.height(); ++y) {
    hash = qHashBits(value.constScanLine(y), line_bytes, hash * 31);
  }
  *os << ", pixel hash " << std::hex << hash << std::dec;
}
