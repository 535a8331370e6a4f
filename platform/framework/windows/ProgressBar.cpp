/*
 * Passes the value and maximum straight to a QProgressBar, which holds them.
 */
#include "ProgressBar.h"

#include <QProgressBar>

namespace {
QProgressBar* Bar(const RectControl& control) { return static_cast<QProgressBar*>(control.Widget()); }
}  // namespace

ProgressBar::ProgressBar() : RectControl(new QProgressBar) { Bar(*this)->setTextVisible(false); }

int32_t ProgressBar::Value() const { return Bar(*this)->value(); }
// Qt ignores a value outside the bar's range, so a larger maximum must be set first.
void ProgressBar::SetValue(int32_t value) { Bar(*this)->setValue(value); }
int32_t ProgressBar::Maximum() const { return Bar(*this)->maximum(); }
void ProgressBar::SetMaximum(int32_t maximum) { Bar(*this)->setMaximum(maximum); }
