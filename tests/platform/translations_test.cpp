#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "platform/translations.h"

namespace brelvane::platform {
namespace {

// The mnemonic Qt adds to a button text, "(&Y)" after Chinese words, is not
// what the pupil reads.
QString without_mnemonic(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&'));
  return text;
}

TEST(QtTranslations, StandardButtonsAndFileQuestionsSpeakChinese) {
  ASSERT_TRUE(use_chinese_for_qt(*QCoreApplication::instance()));
  QMessageBox box(QMessageBox::Question, QStringLiteral("询问："), QStringLiteral("是否保存？"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
  EXPECT_EQ(without_mnemonic(box.button(QMessageBox::Yes)->text()), QStringLiteral("是"));
  EXPECT_EQ(without_mnemonic(box.button(QMessageBox::No)->text()), QStringLiteral("否"));
  EXPECT_EQ(without_mnemonic(box.button(QMessageBox::Cancel)->text()), QStringLiteral("取消"));
  EXPECT_EQ(without_mnemonic(box.button(QMessageBox::Ok)->text()), QStringLiteral("确定"));
  // The file dialog's question before it replaces a file.
  const QString replace = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
  EXPECT_FALSE(replace.contains(QStringLiteral("replace")));
  EXPECT_TRUE(replace.contains(QStringLiteral("%1")));
}

}  // namespace
}  // namespace brelvane::platform
