#include "screens/WeaponDragHandle.h"

// The canvas reports an Up here only for a press that never became a drag.
void WeaponDragHandle::OnPointerUp(const PointerEvent& /*event*/, bool inside) {
    if (inside) onTap_.Invoke();
}
