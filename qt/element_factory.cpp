// Widgets for the element kinds of the layout.
#include "element_factory.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <limits>

#include "box_widget.h"
#include "fonts.h"
#include "push_button.h"
#include "qt_colour.h"
#include "window_layout.h"

namespace kuorina {
namespace {

// Where a widget keeps the place of its element in windowElements().
constexpr char ELEMENT_PROPERTY[] = "kuorinaElement";

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

Qt::Alignment alignmentOf(TextAlignment alignment) {
    return alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

void setColours(QWidget* widget, QPalette::ColorRole backgroundRole, QPalette::ColorRole textRole,
                const ElementSpec& element) {
    QPalette colours = widget->palette();
    colours.setColor(backgroundRole, toQColor(element.background, colours));
    colours.setColor(textRole, toQColor(element.foreground, colours));
    widget->setPalette(colours);
}

QWidget* createBox(const ElementSpec& element, QWidget* parent) {
    auto* box = new BoxWidget(element.index, parent);
    box->setColour(element.background);
    return box;
}

QWidget* createLabel(const ElementSpec& element, QWidget* parent) {
    auto* label = new QLabel(fromView(element.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Text starts at the top, as drawn; QLabel would centre it vertically.
    label->setAlignment(alignmentOf(element.alignment) | Qt::AlignTop);
    label->setMargin(0);
    label->setIndent(0);
    label->setAutoFillBackground(true);
    label->setFont(captionFont(element.font.pixelSize, element.font.bold, element.font.italic));
    setColours(label, QPalette::Window, QPalette::WindowText, element);
    return label;
}

QWidget* createTextBox(const ElementSpec& element, QWidget* parent) {
    auto* textBox = new QLineEdit(fromView(element.text), parent);
    textBox->setMaxLength(std::numeric_limits<int>::max());  // Qt's default stops at 32767 characters
    textBox->setAlignment(alignmentOf(element.alignment) | Qt::AlignVCenter);
    textBox->setFont(designFont(element.font.pixelSize, element.font.bold, element.font.italic));
    setColours(textBox, QPalette::Base, QPalette::Text, element);
    // Opaque, so that a tick repainting the time box repaints nothing behind it.
    textBox->setAutoFillBackground(true);
    return textBox;
}

QWidget* createButton(const ElementSpec& element, QWidget* parent) {
    auto* button = new PushButton(fromView(element.text), parent);
    button->setAutoDefault(false);  // the window has no default button
    setColours(button, QPalette::Button, QPalette::ButtonText, element);
    return button;
}

}  // namespace

QString elementObjectName(std::string_view name, int index) {
    QString objectName = fromView(name);
    if (index != NO_INDEX) objectName += QLatin1Char('_') + QString::number(index);
    return objectName;
}

QWidget* createElement(const ElementSpec& element, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (element.kind) {
        case ElementKind::Box:
        case ElementKind::Picture: widget = createBox(element, parent); break;
        case ElementKind::Label: widget = createLabel(element, parent); break;
        case ElementKind::TextBox: widget = createTextBox(element, parent); break;
        case ElementKind::Button: widget = createButton(element, parent); break;
    }
    widget->setObjectName(elementObjectName(element.name, element.index));
    widget->setGeometry(toQRect(element.place));
    widget->setProperty(ELEMENT_PROPERTY, static_cast<qulonglong>(elementPosition(element)));
    return widget;
}

const ElementSpec* elementOf(const QWidget& widget) {
    const QVariant position = widget.property(ELEMENT_PROPERTY);
    if (!position.isValid()) return nullptr;
    return &windowElements()[static_cast<std::size_t>(position.toULongLong())];
}

void buildWindow(QWidget& window) {
    window.setObjectName(elementObjectName(WINDOW_NAME));
    window.setWindowTitle(fromView(WINDOW_CAPTION));
    // The client area's place and size; the frame goes round it.
    window.setGeometry(toQRect(CLIENT_AREA));

    const auto elements = windowElements();
    // Qt stacks later siblings over earlier ones, so create from the back.
    // Answer squares go into their cells afterwards: a child is always in
    // front of its parent.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->name != ANSWER_SQUARE) createElement(*it, &window);
    }
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        auto* box = window.findChild<QWidget*>(elementObjectName(BOARD_CELL, cell));
        QWidget* square = createElement(*findElement(ANSWER_SQUARE, cell), box);
        // The square's place is measured from the cell's interior, inside its border.
        square->move(square->pos() + box->contentsRect().topLeft());
    }
    window.findChild<BoxWidget*>(elementObjectName(COVER_PICTURE))->setImage(QPixmap(QStringLiteral(":/cover.png")));
}

}  // namespace kuorina
