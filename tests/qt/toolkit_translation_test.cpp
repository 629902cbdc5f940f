// Qt's own texts come out in Japanese once the game has installed Qt's
// translation, whatever the locale the player runs it in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <memory>
#include <ostream>

#include "toolkit_translation.h"

// Lets a failure show the entries as text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kuorina {
namespace {

// The entries of a text box's standard context menu, without the shortcuts
// that follow a tab and without the separators.
QStringList contextMenuEntries() {
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) entries << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    return entries;
}

TEST(ToolkitTranslation, PutsATextBoxsContextMenuInJapaneseInAnEnglishLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(installToolkitTranslation(*qApp));
    // As qtbase_ja.qm of Qt 6.4 words them, in the QLineEdit context.
    EXPECT_EQ(contextMenuEntries(), QStringList({QString::fromUtf8("元に戻す(&U)"), QString::fromUtf8("やり直す(&R)"),
                                                 QString::fromUtf8("切り取り(&T)"), QString::fromUtf8("コピー(&C)"),
                                                 QString::fromUtf8("貼り付け(&P)"), QString::fromUtf8("削除"),
                                                 QString::fromUtf8("すべてを選択")}));
}

}  // namespace
}  // namespace kuorina
