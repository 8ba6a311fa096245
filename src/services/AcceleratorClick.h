// A button's accelerator (Alt and the letter after its "&") clicks it at once: Qt's own mnemonic
// holds the button down for a tenth of a second on a timer before the command starts.
#pragma once

class QAbstractButton;

namespace vorta {

// From now on the accelerator of button starts its command within the key press's own event
// handling; the button shows its pressed look first. A letter that several buttons of the
// window share still only moves the focus between them, as Qt has it.
void ClickAtOnceOnAccelerator(QAbstractButton& button);

}  // namespace vorta
