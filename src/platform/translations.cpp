#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace brelvane::platform {

namespace {

// Qt's catalogue. Qt 6 asks for the kinds of files ("Folder", "Drive") under
// the icon provider's name, while the catalogue still files them under the file
// dialog's, so those are looked up there too.
class QtCatalogue final : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    QString text = QTranslator::translate(context, source, disambiguation, n);
    if (text.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
      text = QTranslator::translate("QFileDialog", source, disambiguation, n);
    return text;
  }
};

}  // namespace

bool use_chinese_for_qt(QCoreApplication& application) {
  // Numbers never pass through QLocale (core/numbers), so only Qt's own texts
  // change: file sizes, dates, and the names of kinds of files.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The translator lives as long as the application that owns it.
  auto* translator = new QtCatalogue(&application);
  // "qt" gathers the catalogues of every Qt module; "qtbase" alone holds the
  // widgets' texts where the gathering one is missing.
  if (!translator->load(QStringLiteral("qt_zh_CN"), folder) && !translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace brelvane::platform
