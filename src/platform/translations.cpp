#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace brelvane::platform {

bool load_qt_translations(QCoreApplication& application) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The translator lives as long as the application that owns it.
  auto* translator = new QTranslator(&application);
  // "qt" gathers the catalogues of every Qt module; "qtbase" alone holds the
  // widgets' texts where the gathering one is missing.
  if (!translator->load(QStringLiteral("qt_zh_CN"), folder) && !translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace brelvane::platform
