// A printer whose page goes to a PDF file, for a caller that puts the file in place its own way
// (the command line).
#pragma once

#include <string>

#include "printing/PagePrinter.h"

namespace vorta {

class PageFilePrinter : public PagePrinter {
 public:
  // Ends a document printed to a PDF file as EndDocument does, but hands back the complete page
  // and leaves the file itself alone. Throws FileError when the page is not whole.
  virtual std::string EndFileDocument() = 0;
};

}  // namespace vorta
