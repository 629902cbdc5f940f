// Accessible names in Japanese, as the player reads the window.
#include "accessibility.h"

#include <QAccessibleWidget>

#include "board.h"
#include "palette.h"
#include "box_widget.h"
#include "element_factory.h"
#include "puzzle_game.h"
#include "qt_colour.h"
#include "window_layout.h"

namespace kuorina {
namespace {

// The role of a box, kept on the widget so the accessibility factory can
// read it without knowing the layout.
constexpr char ROLE_PROPERTY[] = "kuorinaAccessibleRole";

// Accessibility factory for box widgets. Returning null leaves the object to the other factories
// and to Qt's own handling, so other widget classes are unaffected. The isWidgetType test is what
// permits the static_cast below.
QAccessibleInterface* boxInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("kuorina::BoxWidget") || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(ROLE_PROPERTY);
    // A box on which describe stored no role is reported as a Graphic.
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessible::Graphic);
}

// Looks the widget up by its element object name; an element without a widget in this window is
// skipped silently. Leaving the role at NoRole stores no property, so only the name is set.
void describe(QWidget& window, std::string_view name, int index, const QString& accessibleName,
              QAccessible::Role role = QAccessible::NoRole) {
    QWidget* widget = window.findChild<QWidget*>(elementObjectName(name, index));
    if (widget == nullptr) return;
    // The role first: naming the widget may create its interface, which
    // then keeps the role it found.
    if (role != QAccessible::NoRole) widget->setProperty(ROLE_PROPERTY, static_cast<int>(role));
    widget->setAccessibleName(accessibleName);
}

// Rows and columns count from zero in the code but from one in speech: row 0, column 2 is read as
// 1行3列のマス.
QString cellName(int cell) {
    return QStringLiteral("%1行%2列のマス").arg(rowOf(cell) + 1).arg(columnOf(cell) + 1);
}

}  // namespace

void describeForAssistiveTechnology(QWidget& window) {
    // The static initialiser runs once per process, so describing a second window does not install
    // the factory again. It comes before any describe call because naming a widget may already
    // create its interface.
    static const bool installed = [] {
        QAccessible::installFactory(boxInterface);
        return true;
    }();
    (void)installed;

    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        describe(window, BOARD_CELL, cell, cellName(cell), QAccessible::Cell);
        describe(window, ANSWER_SQUARE, cell, cellName(cell) + QStringLiteral("の解答"), QAccessible::Graphic);
    }
    for (int slot = 0; slot < PALETTE_SIZE; ++slot) {
        const ElementSpec* box = findElement(PALETTE_BOX, slot);
        describe(window, PALETTE_BOX, slot, QStringLiteral("使用する色：") + colourName(box->background),
                 QAccessible::Button);
    }
    // The name stays fixed; the colour currently held is reported through the description that
    // describeSwatch sets.
    describe(window, PALETTE_BOX, SWATCH_SLOT, QStringLiteral("選択色"), QAccessible::Button);
    describe(window, COVER_PICTURE, NO_INDEX, QStringLiteral("パズル集の表紙"), QAccessible::Graphic);
    describe(window, NUMBER_BOX, NO_INDEX, QStringLiteral("問題番号"));
    describe(window, MISS_BOX, NO_INDEX, QStringLiteral("お手つき回数"));
    describe(window, TIME_BOX, NO_INDEX, QStringLiteral("時間"));
    describe(window, STEP_UP_BUTTON, NO_INDEX, QStringLiteral("問題番号を増やす"));
    describe(window, STEP_DOWN_BUTTON, NO_INDEX, QStringLiteral("問題番号を減らす"));
    describe(window, STATUS_LABEL, NO_INDEX, QStringLiteral("メッセージ"));
    // This pass runs last and clears the name of every box it does not exclude, so a box that must
    // keep a name given above has to be listed in the condition.
    for (const ElementSpec& element : windowElements()) {
        // The grid bars only draw the board's lines.
        if (element.kind == ElementKind::Box && element.name != BOARD_CELL && element.name != ANSWER_SQUARE &&
            element.name != PALETTE_BOX) {
            describe(window, element.name, element.index, QString(), QAccessible::Separator);
        }
    }
}

// Only the description changes with the colour; the name keeps the cell's position.
void describeCell(QWidget& cell, ColourValue colour) {
    cell.setAccessibleDescription(colour == EMPTY_COLOUR ? QStringLiteral("空き") : colourName(colour));
}

// The test is on the name, so any value for which colourName gives an empty string reads as 未選択.
void describeSwatch(QWidget& swatch, ColourValue colour) {
    const QString name = colourName(colour);
    swatch.setAccessibleDescription(name.isEmpty() ? QStringLiteral("未選択") : name);
}

}  // namespace kuorina
