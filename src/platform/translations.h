#pragma once
// Qt's own texts (standard buttons, file dialogs, their questions) in Chinese,
// like every other text of the program, whatever the system's language.
class QCoreApplication;

namespace brelvane::platform {

// Installs Qt's Simplified Chinese translations into the application; false when
// they are not installed (Qt then keeps its English texts).
bool load_qt_translations(QCoreApplication& application);

}  // namespace brelvane::platform
