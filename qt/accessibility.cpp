// Hands the window's Japanese names and roles to Qt's accessibility.
#include "accessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>

#include "accessible_names.h"
#include "element_factory.h"
#include "window_layout.h"

namespace kuorina {
namespace {

// The role of a box, kept on the widget so the accessibility factory can
// read it without knowing the layout.
constexpr char ROLE_PROPERTY[] = "kuorinaAccessibleRole";

QAccessibleInterface* boxInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("kuorina::BoxWidget") || !object->isWidgetType()) return nullptr;
    const QVariant role = object->property(ROLE_PROPERTY);
    return new QAccessibleWidget(static_cast<QWidget*>(object),
                                 role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessible::Graphic);
}

// Only boxes take a role from the layout; Qt knows its own controls.
std::optional<QAccessible::Role> boxRole(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Cell: return QAccessible::Cell;
        case AccessibleRole::Graphic: return QAccessible::Graphic;
        case AccessibleRole::Button: return QAccessible::Button;
        case AccessibleRole::Separator: return QAccessible::Separator;
        case AccessibleRole::EditableText:
        case AccessibleRole::PushButton:
        case AccessibleRole::StaticText:
        case AccessibleRole::Status: break;
    }
    return std::nullopt;
}

void describe(QWidget& widget, const AccessibleDescription& description) {
    // The role first: naming the widget may create its interface, which
    // then keeps the role it found.
    if (const auto role = boxRole(description.role)) widget.setProperty(ROLE_PROPERTY, static_cast<int>(*role));
    widget.setAccessibleName(QString::fromStdString(description.name));
}

}  // namespace

void describeForAssistiveTechnology(QWidget& window) {
    static const bool installed = [] {
        QAccessible::installFactory(boxInterface);
        return true;
    }();
    (void)installed;

    // One walk of the widget tree, not one search of it for each element.
    QHash<QString, QWidget*> widgets;
    for (QWidget* widget : window.findChildren<QWidget*>()) widgets.insert(widget->objectName(), widget);
    for (const ElementSpec& element : windowElements()) {
        const std::optional<AccessibleDescription> description = accessibleDescriptionOf(element);
        if (!description) continue;
        if (QWidget* widget = widgets.value(elementObjectName(element.name, element.index))) describe(*widget, *description);
    }
}

void showStatus(QLabel& label, const QString& message) {
    // Naming first: Qt tells assistive technology of every naming, even to
    // the same name, and a label that has a name of its own says nothing when
    // its text changes. So each write is heard exactly once.
    label.setAccessibleName(message);
    label.setText(message);
}

void describeColour(QWidget& box, const ElementSpec& element, ColourValue colour) {
    const std::string description = shownColourDescription(element, colour);
    if (!description.empty()) box.setAccessibleDescription(QString::fromStdString(description));
}

}  // namespace kuorina
