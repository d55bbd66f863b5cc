#pragma once
// Qt's own texts (standard buttons, file dialogs, their questions, the sizes,
// dates and kinds of files they list) in Chinese, like every other text of the
// program, whatever the system's language.
class QCoreApplication;

namespace brelvane::platform {

// Makes Chinese (China) the default locale and installs Qt's Simplified Chinese
// translations into the application; false when the translations are not
// installed (Qt then keeps its English texts).
bool use_chinese_for_qt(QCoreApplication& application);

}  // namespace brelvane::platform
