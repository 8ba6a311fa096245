/*
 * Shows the created form, then lets the event loop run for five rounds of 10 ms before returning
 * it.
 */
#include "VortaFixture.h"

#include <QApplication>
#include <QTest>

namespace vorta::testing {

TFormVorta& VortaFixture::Start() {
  TFormVorta& form = Create();
  form.show();
  Settle();
  return form;
}

void VortaFixture::Settle() const {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QTest::qWait(10);
  }
}

}  // namespace vorta::testing
