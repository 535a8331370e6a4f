/*
 * Raises a control's own Open event, the step containers extend.
 */
#include "Control.h"

#include "RaiseEvent.h"

void Control::RaiseOpen() { RaiseEvent(Open); }
