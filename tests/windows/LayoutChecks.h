// A fixed dialog's controls held against the layout table the dialog is built from.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <cstddef>
#include <map>

#include "widgets/ControlLayout.h"

namespace vorta::test {

// Every entry of layout has its control in controls (the dialog's members by role), at the
// entry's place and with its caption; a label without a size in the layout is as large as its
// caption.
template <class Role, std::size_t N>
void ExpectLayout(const ControlPlace<Role> (&layout)[N], const std::map<Role, QWidget*>& controls) {
  ASSERT_EQ(controls.size(), N) << "one control for each entry of the layout";
  for (const ControlPlace<Role>& entry : layout) {
    QWidget* control = controls.at(entry.role);
    SCOPED_TRACE(::testing::Message() << "role " << static_cast<int>(entry.role) << ", a "
                                      << control->metaObject()->className());
    auto* label = qobject_cast<QLabel*>(control);
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (entry.place.isEmpty()) {
      ASSERT_NE(label, nullptr) << "only a label takes the size of its caption";
      EXPECT_EQ(control->geometry(), QRect(entry.place.topLeft(), label->sizeHint()));
    } else {
      EXPECT_EQ(control->geometry(), entry.place);
    }
    if (entry.caption == nullptr) continue;
    ASSERT_TRUE(label != nullptr || button != nullptr) << "a caption on a control without text";
    EXPECT_EQ(label != nullptr ? label->text() : button->text(), QString::fromUtf16(entry.caption));
  }
}

}  // namespace vorta::test
