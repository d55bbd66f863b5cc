#pragma once
// The program's own mouse pointers, from its pictures; the default pointer
// stands in for a picture that is missing.
#include <QCursor>

namespace brelvane::interaction {

QCursor brush_cursor();   // a paint brush, hot spot at its tip
QCursor eraser_cursor();  // an eraser

}  // namespace brelvane::interaction
