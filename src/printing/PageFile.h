// The printed page as a file: the no-printer PDF, and how a page file is read back and checked.
#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

namespace vorta {

// The most a printed page's file is read back with: far beyond any page, since a page of points
// holds a few megabytes.
constexpr std::size_t kLargestPageFile = std::size_t{1} << 30;

// Whether bytes are a whole PDF file: the header, and at the end the cross-reference's start and
// the end-of-file mark. Qt's PDF writer does not report a short write (a full disk), so a page
// file is looked at before it replaces an earlier one.
bool IsCompletePdf(std::string_view bytes);

// Vorta.pdf in the user's documents folder.
QString DefaultPdfFile();

}  // namespace vorta
