// Hands the window's Japanese names and roles to Qt's accessibility.
#include "accessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

#include "accessible_names.h"
#include "announcer.h"
#include "atspi_description_event.h"
#include "board_row.h"
#include "board_status.h"
#include "box_accessible.h"
#include "box_widget.h"
#include "element_factory.h"
#include "text_box_accessible.h"
#include "window_layout.h"

namespace kuorina {
namespace {

// Qt's plain interface with another role; a label stays read-only, as Qt's
// own interface for labels has it.
class RoleAccessible final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (qobject_cast<const QLabel*>(widget())) state.readOnly = true;
        return state;
    }
};

// Boxes, text boxes and the window get theirs, as do the board's rows and
// status, which only assistive technology meets; a widget of Qt's own given
// a role of another kind (the status label) gets Qt's plain interface with
// that role.
QAccessibleInterface* layoutInterface(const QString& className, QObject* object) {
    if (auto* row = qobject_cast<BoardRow*>(object)) return accessibleInterfaceOf(*row);
    if (auto* status = qobject_cast<BoardStatus*>(object)) return accessibleInterfaceOf(*status);
    if (auto* announcer = qobject_cast<Announcer*>(object)) return accessibleInterfaceOf(*announcer);
    if (!object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("kuorina::BoxWidget")) return new BoxAccessible(static_cast<BoxWidget*>(widget));
    if (className == QLatin1String("QLineEdit")) return new TextBoxAccessible(static_cast<QLineEdit*>(widget));
    const QVariant role = widget->property(BoxAccessible::ROLE_PROPERTY);
    if (!role.isValid()) return nullptr;
    if (role.toInt() == QAccessible::Window) return new WindowAccessible(widget);
    return new RoleAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
}

// Boxes and the status label take a role from the layout; Qt knows its own
// controls. The status is a notification: the one thing screen readers speak
// without the focus moving, as it shows.
std::optional<QAccessible::Role> layoutRole(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Cell: return QAccessible::Cell;
        case AccessibleRole::Graphic: return QAccessible::Graphic;
        case AccessibleRole::Button: return QAccessible::Button;
        case AccessibleRole::Separator: return QAccessible::Separator;
        case AccessibleRole::Status: return QAccessible::Notification;
        case AccessibleRole::EditableText:
        case AccessibleRole::PushButton:
        case AccessibleRole::StaticText: break;
    }
    return std::nullopt;
}

void giveRole(QWidget& widget, QAccessible::Role role) {
    widget.setProperty(BoxAccessible::ROLE_PROPERTY, static_cast<int>(role));
    if (qobject_cast<BoxWidget*>(&widget)) return;  // a box reads its role at each ask
    // While accessibility is on, Qt makes a widget's interface as soon as it
    // changes (a label as its text is set), before the widget had its role:
    // that one goes, and the next ask makes one with the role. While it is
    // off, nothing has made one, and start-up asks for none.
    if (!QAccessible::isActive()) return;
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget); made && made->role() != role) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

// Tells assistive technology that the box's description changed (the
// description itself is read from the box at each ask): with the new text
// where Qt's bridge can be reached, since its own event carries none and Orca
// then says nothing of a colour placed on the focused cell; else Qt's way.
void tellDescription(QWidget& box) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    if (accessible == nullptr) return;
    if (sendDescriptionChange(*accessible, box.property(BoxAccessible::DESCRIPTION_PROPERTY).toString())) return;
    QAccessibleEvent changed(&box, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

// An answer square tells of its new colour only while it shows. Setting a
// puzzle colours all 25 squares as it hides them; told one by one, beside
// the 25 cells, they would make a flood of events in which Orca drops the
// rest, the new game's message among it. A square coloured while hidden
// tells of it as it shows again.
constexpr char UNTOLD_PROPERTY[] = "kuorinaDescriptionUntold";

void tellIfUntold(QWidget& square) {
    if (!square.property(UNTOLD_PROPERTY).toBool()) return;
    square.setProperty(UNTOLD_PROPERTY, false);
    tellDescription(square);
}

class UntoldDescriptions final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent) tellIfUntold(*static_cast<QWidget*>(watched));
        return false;
    }
};

bool isAnswerSquare(const QWidget& box) { return qobject_cast<const BoxWidget*>(box.parentWidget()) != nullptr; }

// A text box's interface, made by Qt's own factory as the box took its
// first text, goes: the next ask makes the window's.
void mendTextBox(QLineEdit& box) {
    tellTextBoxFocusOnce(box);
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&box);
    if (made && dynamic_cast<TextBoxAccessible*>(made) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void describe(QWidget& widget, const ElementSpec& element, const AccessibleDescription& description) {
    if (const auto role = layoutRole(description.role)) giveRole(widget, *role);
    if (accessibleClickTarget(element) != nullptr) widget.setProperty(BoxAccessible::CLICK_PROPERTY, true);
    if (auto* box = qobject_cast<QLineEdit*>(&widget)) mendTextBox(*box);
    widget.setAccessibleName(QString::fromStdString(description.name));
}

}  // namespace

void describeForAssistiveTechnology(QWidget& window) {
    static const bool installed = [] {
        QAccessible::installFactory(layoutInterface);
        return true;
    }();
    (void)installed;

    // A top-level window, not a plain part of one, which Qt takes a widget
    // without a role of its own for.
    giveRole(window, QAccessible::Window);
    // One walk of the widget tree, not one search of it for each element.
    QHash<QString, QWidget*> widgets;
    for (QWidget* widget : window.findChildren<QWidget*>()) widgets.insert(widget->objectName(), widget);
    for (const ElementSpec& element : windowElements()) {
        const std::optional<AccessibleDescription> description = accessibleDescriptionOf(element);
        if (!description) continue;
        if (QWidget* widget = widgets.value(elementObjectName(element.name, element.index))) {
            describe(*widget, element, *description);
        }
    }
    auto* untold = new UntoldDescriptions(&window);
    for (BoxWidget* square : BoxAccessible::innerBoxes(window)) square->installEventFilter(untold);
}

void showStatus(QLabel& label, const QString& message) {
    // Naming first: Qt tells assistive technology of every naming, even to
    // the same name, and a label that has a name of its own says nothing when
    // its text changes. Screen readers speak a name change only for the
    // focused element, but a notification that shows wherever the focus is:
    // so each write also shows the notification again, and is heard once.
    label.setAccessibleName(message);
    label.setText(message);
    QAccessibleEvent shown(&label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

bool describeColour(QWidget& box, const std::string& text) {
    const QString description = QString::fromStdString(text);
    // The game writes all 25 cells at each placement: told of every write, a
    // screen reader would hear of 24 cells that did not change, and drops
    // what follows such a flood (a success message among it).
    if (description.isEmpty() || description == box.property(BoxAccessible::DESCRIPTION_PROPERTY).toString()) {
        return false;
    }
    box.setProperty(BoxAccessible::DESCRIPTION_PROPERTY, description);
    if (!isAnswerSquare(box)) {
        tellDescription(box);
        return true;
    }
    box.setProperty(UNTOLD_PROPERTY, true);
    // Once the operation that coloured the square has run to its end, which
    // may hide it.
    QMetaObject::invokeMethod(
        &box, [&box] { if (!box.isHidden()) tellIfUntold(box); }, Qt::QueuedConnection);
    return true;
}

}  // namespace kuorina
